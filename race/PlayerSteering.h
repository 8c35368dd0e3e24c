// PlayerSteering: where the player's car takes its controls from each frame — the swipe stick
// of touch input, or, when the player chose the on-screen joystick (SteeringChoice.h), the
// joystick's virtual dual axis "Steering" (its deflection, each part −1..1) and its release
// button "SteeringHeld" (held while a finger is on it, which spins a stunt as holding the
// screen does). Owned by a driver, read from its Update.
#pragma once

#include <glm/vec2.hpp>

namespace virtual_input {
class VirtualButton;
class VirtualDualAxis;
}  // namespace virtual_input

namespace race {

struct SteeringSample {
    glm::vec2 stick{0.0f};  // x steers (−1 left .. 1 right), y pitches in the flight modes
    bool held = false;      // the player holds the screen (or the joystick)
};

class PlayerSteering {
public:
    static constexpr const char* JoystickAxisId = "Steering";
    static constexpr const char* JoystickButtonId = "SteeringHeld";

    SteeringSample Read();
    // The joystick's button went down since the last call: a press, which a hold carried
    // over from before is not. Always false while the swipe stick steers.
    bool JoystickPressed();

private:
    void LookUp();

    virtual_input::VirtualDualAxis* axis = nullptr;  // values live as long as the process
    virtual_input::VirtualButton* button = nullptr;
    bool lookedUp = false;
    bool wasHeld = false;
};

}  // namespace race
