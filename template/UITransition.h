// UITransition: how a screen (UIBehaviour.h) comes in and goes out. Start a transition with a
// callback; it is called once the transition has finished. The base finishes at once.
// UITransitionBasic switches the transition's scene object on (show) or off (hide), then
// finishes. SnapHidden puts a screen where its hide ends without playing it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace game_template {

class UITransition : public engine::Component {
public:
    DOWNRUSH_TYPE(UITransition)
    using Callback = std::function<void()>;

    virtual void StartTransitionHide(Callback callback = {}) {
        if (callback) callback();
    }
    virtual void StartTransitionShow(Callback callback = {}) {
        if (callback) callback();
    }
    // Puts the screen at once where its hide ends, without playing it (a screen that starts
    // hidden). By default the hide itself.
    virtual void SnapHidden() { StartTransitionHide(); }
};

class UITransitionBasic : public UITransition {
public:
    DOWNRUSH_TYPE(UITransitionBasic)
    void StartTransitionHide(Callback callback = {}) override;
    void StartTransitionShow(Callback callback = {}) override;
};

}  // namespace game_template
