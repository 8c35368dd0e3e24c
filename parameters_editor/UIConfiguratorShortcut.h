// UIConfiguratorShortcut: opens and closes the scene's tuning panel (UIConfigurator.h) from
// anywhere over a running game — F2 on a keyboard, a third finger landing while two are on
// the screen. Every frame (game time may be paused: it reads the frame's input only).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace parameters_editor {

class UIConfiguratorShortcut : public engine::Component {
public:
    DOWNRUSH_TYPE(UIConfiguratorShortcut)
    static constexpr int Fingers = 3;

    void Update() override;

private:
    int fingersBefore = 0;
};

}  // namespace parameters_editor
