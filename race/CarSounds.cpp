/*
 * Turns the state of the player's car into sound. LateUpdate polls the CarController for the
 * engine voice and the crash, while the two physics callbacks start one-off effects through Play.
 * They share two values: LateUpdate raises fallSpeed in the air and a ground contact reads and
 * clears it, and a knock sets hitQuiet, which LateUpdate counts down.
 */
#include "race/CarSounds.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "race/CarController.h"
#include "race/GameController.h"
#include "race/ModelLayer.h"
#include "toolkit/AudioInterface.h"
#include "toolkit/Modules.h"

namespace race {
namespace {

constexpr float HitQuietSeconds = 0.25f;  // a scrape along a wall is one knock, not sixty

}  // namespace

void CarSounds::Reflect(engine::Reflector& r) {
    r.Field("engine", engine);
    r.Field("engineVolume", engineVolume);
    r.Field("idlePitch", idlePitch);
    r.Field("topPitch", topPitch);
    r.Field("idleVolume", idleVolume, {.tooltip = "share of engineVolume while the grid waits"});
    r.Field("hitSpeed", hitSpeed, {.tooltip = "m/s; softer knocks make no sound"});
    r.Field("landSpeed", landSpeed, {.tooltip = "m/s of falling; softer landings make no sound"});
}

void CarSounds::Play(std::string_view sound, float volume) {
    if (toolkit::AudioInterface* audio = toolkit::Modules::Audio()) audio->PlaySfx(sound, volume, 0.95f, 1.05f);
}

float CarSounds::EnginePitch(float speed, float topSpeed, float idle, float top) {
    // Speeds outside 0..topSpeed are clamped, and a top speed of zero gives idle instead of a
    // division by zero. With pitches 0.8 and 1.7, half of top speed gives 0.8 + 0.9 * 0.5 = 1.25.
    const float share = topSpeed > 0.0f ? std::clamp(speed / topSpeed, 0.0f, 1.0f) : 0.0f;
    return idle + (top - idle) * share;
}

void CarSounds::Start() { car = Owner().GetComponent<CarController>(); }

bool CarSounds::IsPlayers() const {
    const CarController* c = car.Get();
    return c && c->playerCar;
}

void CarSounds::LateUpdate() {
    engine::AudioSource* voice = engine.Get();
    const CarController* c = car.Get();
    if (!c || !c->playerCar) {
        if (voice && voice->IsPlaying()) voice->Stop();
        return;
    }
    const float dt = engine::Time::UnscaledDeltaTime();
    hitQuiet = std::max(hitQuiet - dt, 0.0f);
    // Keeps the peak of the fall for OnCollisionEnter to judge; a y velocity of -12 counts as 12,
    // and a climb leaves the peak alone.
    if (!c->grounded) fallSpeed = std::max(fallSpeed, -c->lastVelocity.y);

    const bool out = c->DNF();
    // Sounds only on the frame the car goes out, not on each frame it stays out.
    if (out && !wasOut) Play("crash");
    wasOut = out;

    // Idling on the grid, pulling in the race, quiet once it is over or the car is out.
    const GameController* race = toolkit::Modules::Get<GameController>();
    const bool waiting = race && race->readyToDrive;
    const bool racing = !CarController::AllHeld();
    const toolkit::AudioInterface* audio = toolkit::Modules::Audio();
    const bool allowed = audio && audio->SfxEnabled();
    float target = 0.0f;
    if (allowed && !out && (racing || waiting)) target = racing ? engineVolume : engineVolume * idleVolume;
    // Eased, so the engine comes and goes without a click.
    volumeNow += (target - volumeNow) * std::min(1.0f, dt * 6.0f);
    if (!voice) return;
    voice->SetPitch(racing ? EnginePitch(c->currentVelocity, c->maxSpeed, idlePitch, topPitch) : idlePitch);
    voice->SetVolume(volumeNow);
    if (volumeNow > 0.001f && !voice->IsPlaying()) voice->Play();
    // Easing nears zero without reaching it, hence the threshold; the target test spares a voice
    // that is just fading in.
    if (volumeNow <= 0.001f && target == 0.0f && voice->IsPlaying()) voice->Stop();
}

void CarSounds::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlayers() || !collision.object) return;
    if (collision.object->Layer() == GroundLayer) {
        // With landSpeed at 9, a fall of 13.5 m/s plays at 13.5 / 27 = 0.5 and full volume comes
        // at 27.
        if (fallSpeed > landSpeed) Play("land", std::clamp(fallSpeed / (landSpeed * 3.0f), 0.35f, 1.0f));
        fallSpeed = 0.0f;
        return;
    }
    const float impact = glm::length(collision.relativeVelocity);
    if (impact < hitSpeed || hitQuiet > 0.0f) return;
    hitQuiet = HitQuietSeconds;
    Play("hit", std::clamp(impact / (hitSpeed * 3.0f), 0.3f, 1.0f));
}

void CarSounds::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayers()) return;
    static constexpr const char* Gates[] = {"x1", "x2", "x3", "x4", "x5"};
    for (const char* gate : Gates)
        if (other.Owner().CompareTag(gate)) {
            Play("gate");
            return;
        }
}

}  // namespace race
