// SteeringChoice: the player's choice of steering — the swipe stick (dragging anywhere, the
// default) or the on-screen joystick — kept with the other settings ("Settings.JoystickSteering",
// yes/no), and what the screens show of it: the joystick shows only while it steers, and a
// toggle (optional) shows the choice and changes it.
//
//   first frame   shows the stored choice; listens to the toggle
//   every frame   follows a choice made elsewhere (another screen, the settings)
//
// The player's drivers read the choice through PlayerSteering (PlayerSteering.h).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Toggle.h"

namespace race {

class SteeringChoice : public engine::Component {
public:
    DOWNRUSH_TYPE(SteeringChoice)
    // The setting's id in the "Settings" bucket (StorageIds::Settings_ + this).
    static constexpr std::string_view SettingId = "JoystickSteering";

    void Reflect(engine::Reflector& r) override {
        r.Field("joystick", joystick, {.tooltip = "shown while the joystick steers"});
        r.Field("toggle", toggle, {.tooltip = "on: the joystick steers"});
        r.Method<&SteeringChoice::SetJoystickSteering>("SetJoystickSteering", this);
    }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stores the choice (with no storage, nothing is kept) and shows it.
    void SetJoystickSteering(bool value);

    // The stored choice; the swipe stick (false) without storage or a stored choice.
    static bool JoystickSteering();
    static void StoreJoystickSteering(bool value);

    engine::Ref<engine::SceneObject> joystick;
    engine::Ref<engine::Toggle> toggle;

private:
    void Show(bool value);
    void OnToggle(bool value) { SetJoystickSteering(value); }

    bool shown = false;
    bool listening = false;
};

}  // namespace race
