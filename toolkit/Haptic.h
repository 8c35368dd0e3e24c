// Haptic: the vibration patterns (Modules::Haptic()), played when the player allows
// vibration. The flag follows the stored setting Settings.HapticEnabled (default true): it is
// read when the module is created and again at once whenever that setting is written.
// SetEnabled changes the flag for this run only, without storing it. Acts only when called.
#pragma once

#include <functional>
#include <string_view>

#include "toolkit/HapticInterface.h"

namespace toolkit {

class StorageInterface;

class Haptic final : public HapticInterface {
public:
    static constexpr std::string_view HapticSettingsSaveId = "HapticEnabled";

    // Looks storage up in Modules and follows the stored setting from then on; like every
    // module it lives for the whole process, and the storage must outlive it.
    Haptic();

    void Warning() override;
    void Failure() override;
    void Success() override;
    void Light() override;
    void Medium() override;
    void Heavy() override;
    void Selection() override;
    bool Enabled() const override { return enabled; }
    // Logs "Haptic.SetEnabled: True" or "... False".
    void SetEnabled(bool value) override;

    // Calls `action` only while vibration is allowed.
    void InvokeIfEnabled(const std::function<void()>& action) const;
    // Reads the stored setting into the flag (the storage change handler).
    void UpdateHapticEnabled();

private:
    bool enabled = true;
    StorageInterface* storage = nullptr;
};

}  // namespace toolkit
