// UITransitionAnimation: a screen comes in and goes out by a clip of the clip player
// (engine/anim/Animation.h) on its own scene object. Show switches the object on and plays
// the clip forwards; hide plays it backwards (`playBackwardsForHide`) or forwards, and leaves
// the object on. Each finishes when the clip stops. Without `animationName` it plays the
// player's default clip and hides by playing it backwards; with one, forwards plays at that
// clip's authored speed. A clip that cannot be found finishes at once, with an error.
#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "template/UITransition.h"

namespace game_template {

class UITransitionAnimation : public UITransition {
public:
    DOWNRUSH_TYPE(UITransitionAnimation)
    void Reflect(engine::Reflector& r) override {
        r.Field("animationName", animationName);
        r.Field("playBackwardsForHide", playBackwardsForHide);
        r.Field("initialSpeed", initialSpeed);
    }
    void Awake() override;
    void StartTransitionHide(Callback callback = {}) override;
    void StartTransitionShow(Callback callback = {}) override;
    void SnapHidden() override;

    std::string animationName;
    bool playBackwardsForHide = false;
    float initialSpeed = 1.0f;

private:
    void PlayAnimation(bool backwards, Callback callback);

    engine::Ref<engine::Animation> animation;
    engine::RoutineId polling;
};

}  // namespace game_template
