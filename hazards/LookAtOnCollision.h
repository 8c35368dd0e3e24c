// LookAtOnCollision: a slow-motion close-up of a prop hit far down the road — when it is hit
// more than 50 m ahead of the player's car, the game slows to `timeScale`, the race camera
// swings its aim onto the prop over `fadeIn` seconds and narrows its view to 30 degrees, holds
// for `duration` real seconds, then swings back over `fadeOut`; the close-up plays once. Hit
// any nearer, it never plays (the component goes). If the prop goes mid-effect (its chunk
// cleared for the next level) or is switched off, the speed, the aim and the view come back at
// once. Hits during the close-up are ignored.
//
// When it acts: when it collides; the close-up is a routine of this component, in real time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace hazards {

class LookAtOnCollision : public engine::Component {
public:
    DOWNRUSH_TYPE(LookAtOnCollision)

    static constexpr float AheadOfPlayer = 50.0f;   // metres (world z)
    static constexpr float CloseUpFieldOfView = 30.0f;  // degrees

    float duration = 0.0f;  // real seconds
    float fadeIn = 0.0f;    // seconds
    float fadeOut = 0.0f;   // seconds
    float timeScale = 1.0f;

    bool Playing() const { return playing; }

    void Reflect(engine::Reflector& r) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine CloseUp();

    bool playing = false;
};

}  // namespace hazards
