// ActivateOnCollision: shows what was hidden when something touches the prop — a lamp post
// that lights up when a car clips it: every object of activateObjects is activated, then every
// component of activateComponents enabled, in list order. Later touches do it again, to no
// further effect.
//
// When it acts: when it collides.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace hazards {

class ActivateOnCollision : public engine::Component {
public:
    DOWNRUSH_TYPE(ActivateOnCollision)

    std::vector<engine::Ref<engine::SceneObject>> activateObjects;
    // Paths to objects: each entry enables the first component on its object.
    std::vector<engine::Ref<engine::Component>> activateComponents;

    void Reflect(engine::Reflector& r) override {
        r.Field("activateObjects", activateObjects);
        r.Field("activateComponents", activateComponents);
    }
    void OnCollisionEnter(const engine::Collision&) override {
        for (const auto& object : activateObjects)
            if (object) object->SetActive(true);
        for (const auto& component : activateComponents)
            if (component) component->SetEnabled(true);
    }
};

}  // namespace hazards
