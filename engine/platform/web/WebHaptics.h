// WebHaptics: haptic patterns as the phone's vibration, through navigator.vibrate where the
// browser has it (Android's browsers; not iOS Safari, not desktops: there a pattern does
// nothing). A phone's motor has one strength, so each pattern is one buzz of its length.
#pragma once

#include <string>

#include "engine/input/Haptics.h"

namespace engine {

class WebHaptics final : public HapticsBackend {
public:
    void Play(HapticPattern pattern) override;
    std::string Describe() const override;
};

}  // namespace engine
