// UITransition: how a screen (UIBehaviour.h) comes in and goes out. Start a transition with a
// callback; it is called once the transition has finished. The base finishes at once.
// UITransitionBasic switches the transition's scene object on (show) or off (hide), then
// finishes.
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
};

class UITransitionBasic : public UITransition {
public:
    DOWNRUSH_TYPE(UITransitionBasic)
    void StartTransitionHide(Callback callback = {}) override;
    void StartTransitionShow(Callback callback = {}) override;
};

}  // namespace game_template
