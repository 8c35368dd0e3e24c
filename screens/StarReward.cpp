/*
 * Switches a star's pieces on and off. Show leaves the full image and the effects as they are, so
 * a star revealed before needs Reset first.
 */
#include "screens/StarReward.h"

namespace screens {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void StarReward::Reset() {
    // Left enabled, the animator could bring the hidden pieces back.
    if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
    SetActive(efectsHolder, false);
    SetActive(imageFull, false);
    SetActive(imageEmpty, false);
    Owner().SetActive(false);
}

void StarReward::Show(bool active) {
    SetActive(imageEmpty, true);
    // Set before the object is activated, so the star appears with its animator already in the
    // right state.
    if (engine::Animator* animator = anim.Get()) animator->SetEnabled(active);
    Owner().SetActive(true);
}

}  // namespace screens
