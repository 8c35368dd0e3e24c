// HapticInterface: the vibration patterns (Modules::Haptic()). Each pattern does nothing
// while vibration is switched off by the player.
#pragma once

#include "toolkit/Module.h"

namespace toolkit {

class HapticInterface : public Module {
public:
    virtual void Warning() = 0;
    virtual void Failure() = 0;
    virtual void Success() = 0;
    virtual void Light() = 0;
    virtual void Medium() = 0;
    virtual void Heavy() = 0;
    virtual void Selection() = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
};

}  // namespace toolkit
