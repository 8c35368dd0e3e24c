// FieldWriter: reflected fields → content JSON, the inverse of loading (docs/content.md).
// Tools, tests and the tuning panel use it to show or save authored values.
//
// References to scene objects and components are written as paths from `root` ("." for the
// root itself); a target outside `root`, or any target without a root, is written as null.
// Assets and templates are written as their ids ("@sets/basic"), inline assets inline.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Reflector.h"

namespace engine {

class SceneObject;

nlohmann::json WriteValue(const FieldRef& field, const SceneObject* root = nullptr);
nlohmann::json WriteFields(const std::function<void(Reflector&)>& reflect, const SceneObject* root = nullptr);

template <Reflectable T>
nlohmann::json WriteFields(T& object, const SceneObject* root = nullptr) {
    return WriteFields([&object](Reflector& r) { object.Reflect(r); }, root);
}

}  // namespace engine
