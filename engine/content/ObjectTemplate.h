// ObjectTemplate: a stored scene-object hierarchy that can be instantiated — the checked,
// in-memory form of one template file of a ContentLibrary (format: docs/content.md).
//
// Instantiate builds a fresh copy, in this order:
//   1. the scene objects, parents before children (name, tag, layer, active flag, local pose);
//   2. every component, attached without hooks (SceneObject::AttachComponent), in authored order;
//   3. the authored field values; references to objects and components resolve inside the new
//      copy, so every copy refers to itself;
//   4. the root's world pose, when a position or rotation is given;
//   5. the creation hooks: Awake of every component in hierarchy order (an object, its
//      components in order, then each child's subtree in order), then OnEnable in the same
//      order (Scene::Activate). Objects inactive in the hierarchy wait until they are activated.
// Start runs on the next frame, as for any new component.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class SceneObject;
namespace detail {
struct TemplateData;
}

class ObjectTemplate {
public:
    ObjectTemplate(std::string id, std::string file);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // The content id ("chunks/ramp") and the file it came from.
    const std::string& Id() const { return id; }
    const std::string& File() const { return file; }
    // The root object's name.
    const std::string& Name() const;
    // Objects and components in one copy.
    size_t ObjectCount() const;
    size_t ComponentCount() const;

    // The first component on the root for which `matches` holds, as authored: a copy attached
    // to no scene object, holding the authored values (references to scene objects stay empty).
    // Read its fields; never call anything that reaches its scene object. Null when none.
    const Component* FindRootComponent(bool (*matches)(const Component&)) const;
    template <class T>
    const T* RootDefaults() const {
        return dynamic_cast<const T*>(
            FindRootComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    }

    // The loader's and Instantiate's view of the description.
    detail::TemplateData& Data() { return *data; }
    const detail::TemplateData& Data() const { return *data; }

private:
    std::string id;
    std::string file;
    std::unique_ptr<detail::TemplateData> data;
};

// Builds a fresh copy of `source` under `parent` (a root when null). Without a position or
// rotation the root keeps its authored local pose under the parent; with them, they are the
// root's world position and world rotation. Returns the new root.
SceneObject& Instantiate(Scene& scene, const ObjectTemplate& source, SceneObject* parent = nullptr,
                         const std::optional<glm::vec3>& position = std::nullopt,
                         const std::optional<glm::quat>& rotation = std::nullopt);
// The same in the parent's scene, or in Scene::Current() without a parent.
SceneObject& Instantiate(const ObjectTemplate& source, SceneObject* parent = nullptr,
                         const std::optional<glm::vec3>& position = std::nullopt,
                         const std::optional<glm::quat>& rotation = std::nullopt);

}  // namespace engine
