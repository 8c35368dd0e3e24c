// StarReward: one star of the end-of-level rating. Reset hides it whole; Show(active) brings
// it in empty and, when earned, switches on its animator, whose reveal (its default state)
// brings in the full image and the effects.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace screens {

class StarReward : public engine::Component {
public:
    DOWNRUSH_TYPE(StarReward)
    void Reflect(engine::Reflector& r) override {
        r.Field("efectsHolder", efectsHolder);
        r.Field("imageFull", imageFull);
        r.Field("imageEmpty", imageEmpty);
        r.Field("anim", anim);
    }
    void Reset();
    void Show(bool active);

    engine::Ref<engine::SceneObject> efectsHolder;
    engine::Ref<engine::SceneObject> imageFull;
    engine::Ref<engine::SceneObject> imageEmpty;
    engine::Ref<engine::Animator> anim;
};

}  // namespace screens
