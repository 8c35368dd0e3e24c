// CarSounds: what the player's car sounds like. It sits on every race car and acts on the
// player's only (CarController::playerCar, known from the car's first frame): the engine, a
// looping voice whose pitch follows the speed (idling on the grid, silent once the race is
// over or the car is knocked out), and the one-off sounds of the Audio module — a knock to
// something solid ("hit"), a landing from a fall ("land"), the crash of a stunt landed
// wrong ("crash"), a multiplier gate passed ("gate"). Everything follows the player's sound
// switch. Boosts and knock-outs sound where they happen (CarController::Boost,
// OpponentCarKiller), through Play.
//
// Frame moments:
//   after the updates  the engine's volume and pitch; a knock-out that began this frame
//   collides          a landing or a knock (not the ground's touch in between)
//   trigger           a gate ("x1" … "x5")
#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace race {

class CarController;

class CarSounds : public engine::Component {
public:
    DOWNRUSH_TYPE(CarSounds)

    // Authored.
    engine::Ref<engine::AudioSource> engine;  // the engine's voice (a looping clip), on the car
    float engineVolume = 0.35f;
    float idlePitch = 0.8f;    // standing still
    float topPitch = 1.7f;     // at the car's top speed
    float idleVolume = 0.45f;  // a share of engineVolume while the grid waits
    float hitSpeed = 7.0f;     // m/s of impact; softer knocks make no sound
    float landSpeed = 9.0f;    // m/s of falling; softer landings make no sound

    // A sound effect of the Audio module, a little varied in pitch; nothing without one.
    static void Play(std::string_view sound, float volume = 1.0f);
    // The engine's pitch at `speed` of `topSpeed`.
    static float EnginePitch(float speed, float topSpeed, float idle, float top);

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool IsPlayers() const;

    engine::Ref<CarController> car;
    float volumeNow = 0.0f;  // the engine's, eased towards its target
    float fallSpeed = 0.0f;  // the fastest fall since the car last touched the ground
    float hitQuiet = 0.0f;   // seconds until the next knock may sound
    bool wasOut = false;
};

}  // namespace race
