// ParticleSystem: a particle effect on a scene object (exhaust, turbo, smoke, impact, sparks,
// confetti). Particles are born at the object — over time, per metre the object travels, or
// in bursts of Emit(n) — live a random lifetime, fly at a random start speed, fall with
// gravity, and change colour and size as they age. They are drawn as soft round sprites
// facing the camera (or with any material given), all of one system in one draw call.
//
// Frame moments: Emit/Play/Stop/Clear act at once, whenever they are called. The particles
// advance once a frame in the render step, by scaled time (unscaled with useUnscaledTime),
// while the component is enabled on an active object. "playOnAwake" starts it when created.
// Its random draws come from a generator of its own, never the shared gameplay one, so
// effects cannot change a course.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/DynamicRenderer.h"

#define ENGINE_SIMULATION_SPACES(X) X(Local, 0) X(World, 1)
#define ENGINE_PARTICLE_SHAPES(X) X(Cone, 0) X(Sphere, 1) X(Box, 2)

namespace engine {

enum class SimulationSpace : int32_t { ENGINE_SIMULATION_SPACES(DOWNRUSH_ENUM_MEMBER) };
enum class ParticleShape : int32_t { ENGINE_PARTICLE_SHAPES(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, SimulationSpace, ENGINE_SIMULATION_SPACES)
DOWNRUSH_ENUM_TRAITS(engine, ParticleShape, ENGINE_PARTICLE_SHAPES)

namespace engine {

class Material;

// A colour at a point of a particle's life (0 born, 1 gone).
struct ColorKey {
    float time = 0.0f;
    Color color{1, 1, 1, 1};
    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("color", color);
    }
};

class ParticleSystem : public DynamicRenderer {
public:
    DOWNRUSH_TYPE(ParticleSystem)
    void Reflect(Reflector& r) override;

    // Authored settings; ranges are [min, max], drawn uniformly per particle.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;  // seconds of emission when not looping
    int32_t maxParticles = 1000;
    float rateOverTime = 10.0f;      // particles a second while playing
    float rateOverDistance = 0.0f;   // particles a metre the object travels while playing
    glm::vec2 startLifetime{1.0f, 1.0f};  // seconds
    glm::vec2 startSpeed{5.0f, 5.0f};     // metres a second
    glm::vec2 startSize{0.5f, 0.5f};      // metres across
    // Each particle takes one of these at random (confetti); empty means white.
    std::vector<Color> startColors{Color{1, 1, 1, 1}};
    // Multiplies the start colour over the particle's life; empty: no change.
    std::vector<ColorKey> colorOverLifetime;
    glm::vec2 sizeOverLifetime{1.0f, 1.0f};  // size factor at birth and at death
    float gravityModifier = 0.0f;            // × 9.81 m/s² down
    float drag = 0.0f;                        // fraction of speed lost a second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;   // cone: degrees off the object's +z
    float shapeRadius = 0.0f;   // cone: disc the particles start on; sphere: its radius
    glm::vec3 shapeBox{1.0f};   // box: size
    bool useUnscaledTime = false;
    Material* material = nullptr;  // null: soft white sprites, alpha-blended

    void Play();
    // Stops emitting; the particles alive live on unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    // Particles born at once, now, playing or not; a count below 1 emits nothing.
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Every particle asked for since creation (also those refused at maxParticles).
    int64_t EmittedCount() const { return emittedCount; }

    void Awake() override;
    void Simulate(float deltaTime, float unscaledDeltaTime) override;
    bool DrawBounds(Bounds& out) const override;
    const Material& DrawMaterial() const override;
    void BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const override;

private:
    struct Particle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    void Spawn(int count);
    Color ColorAt(float life) const;

    std::vector<Particle> particles;
    Random random;
    bool playing = false;
    bool emitting = false;
    float playTime = 0.0f;
    float timeCarry = 0.0f;      // fractions of a particle owed by rateOverTime
    float distanceCarry = 0.0f;  // …and by rateOverDistance
    glm::vec3 lastPosition{0.0f};
    bool hasLastPosition = false;
    int64_t emittedCount = 0;
    Bounds bounds;
};

}  // namespace engine
