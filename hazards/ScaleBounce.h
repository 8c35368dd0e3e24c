// ScaleBounce: a prop that bounces — its scale swells and settles along m_bounceCurve: over
// `duration` seconds (game time) the local scale is the scale it had when the bounce began plus
// diff × the curve at the time's share (0..1); the curve should end at 0, where the prop is
// back to its size. A bounce started during another takes the scale of the moment as its base.
//
// Hit, it bounces by itself with bounceOnCollision over bounceDuration (a zero vector: it does
// not), so a mushroom by the road wobbles when a car bumps it.
//
// When it acts: Bounce (code) or when it collides; the bounce is a routine of this component,
// once a frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace hazards {

class ScaleBounce : public engine::Component {
public:
    DOWNRUSH_TYPE(ScaleBounce)

    engine::AnimationCurve bounceCurve;   // over 0..1
    glm::vec3 bounceOnCollision{0.0f};    // the diff of a bounce when hit
    float bounceDuration = 0.5f;          // seconds

    void Bounce(const glm::vec3& diff, float duration) { StartRoutine(Bouncing(diff, duration)); }

    void Reflect(engine::Reflector& r) override;
    void OnCollisionEnter(const engine::Collision&) override;

private:
    engine::Routine Bouncing(glm::vec3 diff, float duration);
};

}  // namespace hazards
