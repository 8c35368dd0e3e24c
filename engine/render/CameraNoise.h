// CameraNoise: the camera rig's noise stage, a smooth hand-held wobble of the object it sits
// on. Put it on the lens (the object carrying the Camera, a child of the rig that gameplay
// moves): each LateUpdate it sets the lens's local position and rotation afresh from its
// pose at Awake plus the wobble, never adding to what was there, so the rig's own motion is
// untouched and a gain of 0 leaves the lens exactly at rest.
//
// Shakes drive it through two gains: `amplitudeGain` scales how far it wobbles (0: still)
// and `frequencyGain` how fast. The wobble is a sum of sines of scaled time per axis, the
// same on every platform and frame rate, and draws nothing from the shared generator.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine {

class CameraNoise : public Component {
public:
    DOWNRUSH_TYPE(CameraNoise)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;

    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
    float positionAmplitude = 0.08f;  // metres at amplitude gain 1
    float rotationAmplitude = 0.8f;   // degrees at amplitude gain 1
    float frequency = 1.5f;           // wobbles a second at frequency gain 1

    // The wobble at a phase (in wobbles): position in metres and Euler angles in degrees, at
    // amplitude gain 1.
    glm::vec3 PositionAt(float phase) const;
    glm::vec3 AnglesAt(float phase) const;

private:
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float phase = 0.0f;
};

}  // namespace engine
