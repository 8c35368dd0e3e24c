/*
 * Switches the owning scene object off or on and calls back within the same call, so nothing
 * waits.
 */
#include "template/UITransition.h"

#include "engine/core/SceneObject.h"

namespace game_template {

void UITransitionBasic::StartTransitionHide(Callback callback) {
    Owner().SetActive(false);
    if (callback) callback();
}

void UITransitionBasic::StartTransitionShow(Callback callback) {
    Owner().SetActive(true);
    if (callback) callback();
}

}  // namespace game_template
