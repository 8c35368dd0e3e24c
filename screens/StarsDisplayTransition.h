// StarsDisplayTransition: the end-of-level star rating, as a screen's transition. Showing
// reads the context's "Stars", writes the verdict ("Try Again?", "Nice", "Good", "Perfect!";
// nothing for any other number) and, from 1 s on, brings in the three stars empty and reveals
// each earned one in turn, 0.4 s apart (real time: a slowed game does not slow the screen).
// A second show restarts the reveal (the first one's steps never come); hiding puts every
// star, the banner and the effects away. The screen is told at once that the transition is
// over, so it takes touches while the stars come in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TweenSequence.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Label.h"
#include "screens/StarReward.h"
#include "template/UITransition.h"

namespace screens {

class StarsDisplayTransition : public game_template::UITransition {
public:
    DOWNRUSH_TYPE(StarsDisplayTransition)
    void Reflect(engine::Reflector& r) override {
        r.Field("stars", stars);
        r.Field("bannerGraphic", bannerGraphic);
        r.Field("label", label);
        r.Field("anim", anim);
        r.Field("effectHolder", effectHolder);
    }
    void StartTransitionShow(Callback callback = {}) override;
    void StartTransitionHide(Callback callback = {}) override;

    // The verdict for a rating.
    static std::string Verdict(int32_t stars);
    void ShowRewards(int32_t number);
    void Reset();

    std::vector<engine::Ref<StarReward>> stars;
    engine::Ref<engine::SceneObject> bannerGraphic;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> effectHolder;

private:
    void ShowStar(size_t index, bool earned);

    engine::TweenSequence seq;
};

}  // namespace screens
