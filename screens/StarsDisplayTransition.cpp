/*
 * Runs the rating as a timed sequence over the stars' own Reset and Show. A show clears
 * everything, reads the number and lets ShowRewards queue the reveal; a hide only clears. Both go
 * through seq, which is killed before the pieces are put away, because a waiting step would
 * otherwise bring them back.
 */
#include "screens/StarsDisplayTransition.h"

#include "engine/core/Log.h"
#include "screens/LevelContext.h"
#include "template/GameContextBase.h"

namespace screens {

std::string StarsDisplayTransition::Verdict(int32_t number) {
    switch (number) {
        case 0: return "Try Again?";
        case 1: return "Nice";
        case 2: return "Good";
        case 3: return "Perfect!";
        // A number above 3 still reveals all three stars, but with an empty verdict.
        default: return {};
    }
}

void StarsDisplayTransition::StartTransitionShow(Callback callback) {
    Owner().SetActive(true);
    Reset();  // from a clean slate, whatever the stars showed before
    int32_t number = 0;
    // Without a readable "Stars" no reveal is queued and the pieces stay hidden, yet the callback
    // below still runs, so the caller is not kept waiting.
    if (WithContext(DisplayText(), [&](game_template::GameContextBase& context) { number = context.GetInt("Stars"); }))
        ShowRewards(number);
    if (callback) callback();
}

void StarsDisplayTransition::StartTransitionHide(Callback callback) {
    // The transition's own object stays active; only its pieces are put away.
    Reset();
    if (callback) callback();
}

void StarsDisplayTransition::Reset() {
    seq.Kill();
    if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
    if (engine::SceneObject* effects = effectHolder.Get()) effects->SetActive(false);
    if (engine::SceneObject* banner = bannerGraphic.Get()) banner->SetActive(false);
    for (const engine::Ref<StarReward>& star : stars)
        if (StarReward* s = star.Get()) s->Reset();
}

void StarsDisplayTransition::ShowStar(size_t index, bool earned) {
    // A missing star is passed over, so a short list does not stop the steps for the others.
    if (index < stars.size())
        if (StarReward* star = stars[index].Get()) star->Show(earned);
}

void StarsDisplayTransition::ShowRewards(int32_t number) {
    // The text is set straight away, ahead of the first star.
    if (engine::Label* verdict = label.Get()) verdict->SetText(Verdict(number));
    if (stars.size() < 3) engine::Log::Error(DisplayText() + ": needs three stars, has " + std::to_string(stars.size()));
    // Needed besides the one in Reset, as ShowRewards is public and may be called without it.
    seq.Kill();
    seq = engine::TweenSequence::Create(*this);
    // The times count from the start of the sequence, not from the step before.
    seq.SetUnscaledTime(true)
        .InsertCallback(1.0f,
                        [this, number] {
                            // All stars come in empty together; the earned ones then get a second
                            // Show that switches their animator on.
                            for (const engine::Ref<StarReward>& star : stars)
                                if (StarReward* s = star.Get()) s->Show(false);
                            if (engine::SceneObject* effects = effectHolder.Get()) effects->SetActive(true);
                            if (engine::Animator* animator = anim.Get()) {
                                // Enabled first, so that the trigger goes to a running animator.
                                animator->SetEnabled(true);
                                animator->SetTrigger("Show");
                            }
                            // With number 2, 2 > 0 here and 2 > 1 in the next step reveal two
                            // stars; 2 > 2 fails in the last, so the third stays empty.
                            ShowStar(0, number > 0);
                        })
        .InsertCallback(1.4f, [this, number] { ShowStar(1, number > 1); })
        .InsertCallback(1.8f, [this, number] { ShowStar(2, number > 2); });
}

}  // namespace screens
