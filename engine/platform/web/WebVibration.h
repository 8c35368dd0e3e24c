// WebVibration: haptic patterns as the phone's vibration, through navigator.vibrate where the
// browser has it (Android's browsers; not iOS Safari, not desktops: there a pattern does
// nothing). A phone's motor has one strength, so each pattern is one buzz of its length.
#pragma once

#include <string>

#include "engine/input/Vibration.h"

namespace engine {

class WebVibration final : public VibrationBackend {
public:
    void Play(HapticPattern pattern) override;
    std::string Describe() const override;
};

}  // namespace engine
