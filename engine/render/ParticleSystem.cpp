/*
 * Keeps a pool of live particles that Spawn fills, Simulate ages and moves, and BuildGeometry
 * turns into camera-facing quads. Spawn is reached in two ways: at once from Emit, or from
 * Simulate with the whole particles owed by time and distance. Simulate also refreshes the
 * world-space box that DrawBounds hands out, so the box is as old as the last step. Positions and
 * velocities stay in the chosen simulation space, and local ones are taken to world space only for
 * the box and the quads. Emitting and playing are separate states: a system that has stopped
 * emitting still plays until its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinMaterials.h"
#include "engine/render/ColorBytes.h"

namespace engine {
namespace {

constexpr float Gravity = 9.81f;  // m/s², the world's down

// Each system draws from its own generator; seeds follow creation order, so a run's effects
// are the same every time it is played with the same input.
int32_t NextSeed() {
    static int32_t seed = 0x5eed;
    return seed++;
}

}  // namespace

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("playOnAwake", playOnAwake);
    r.Field("looping", looping);
    r.Field("duration", duration);
    r.Field("maxParticles", maxParticles);
    r.Field("rateOverTime", rateOverTime);
    r.Field("rateOverDistance", rateOverDistance);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startColors", startColors);
    r.Field("colorOverLifetime", colorOverLifetime);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    r.Field("gravityModifier", gravityModifier);
    r.Field("drag", drag);
    r.Field("simulationSpace", simulationSpace);
    r.Field("shape", shape);
    r.Field("shapeAngle", shapeAngle);
    r.Field("shapeRadius", shapeRadius);
    r.Field("shapeBox", shapeBox);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("material", material);
}

void ParticleSystem::Awake() {
    random.Seed(NextSeed());
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play on a system that is still emitting does not restart its duration; one that has
    // stopped emitting starts again from zero, even with particles alive.
    if (!playing || !emitting) playTime = 0.0f;
    playing = emitting = true;
    // Forgets the old position, so distance covered while stopped yields no particles.
    hasLastPosition = false;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) Clear();
    // With particles left, playing stays true and Simulate clears it once the last one dies.
    if (particles.empty()) playing = false;
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
    if (count < 1) return;
    emittedCount += count;
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    // Particles beyond the cap are dropped, not queued. The max with 0 covers a cap lowered below
    // the number alive: 50 alive with a cap of 40 gives room 0, not -10.
    const int room = std::max(0, maxParticles - static_cast<int>(particles.size()));
    count = std::min(count, room);
    if (count == 0) return;
    const Transform& transform = GetTransform();
    const bool world = simulationSpace == SimulationSpace::World;
    const glm::mat4 toWorld = transform.LocalToWorld();
    for (int i = 0; i < count; ++i) {
        glm::vec3 position(0.0f);
        glm::vec3 direction(0.0f, 0.0f, 1.0f);
        switch (shape) {
            case ParticleShape::Cone: {
                const float turn = random.Range(0.0f, glm::two_pi<float>());
                // The root evens out the density, as half the radius holds a quarter of the area:
                // a draw of 0.25 gives spread 0.5. The same spread sets the tilt, so particles at
                // the rim lean out by the full angle and those at the centre fly straight.
                const float spread = std::sqrt(random.Value());  // uniform over the disc
                const float off = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * spread;
                const glm::vec2 around(std::cos(turn), std::sin(turn));
                direction = glm::vec3(around * std::sin(off), std::cos(off));
                position = glm::vec3(around * (shapeRadius * spread), 0.0f);
                break;
            }
            case ParticleShape::Sphere: {
                glm::vec3 inside = random.InsideUnitSphere();
                const float length = glm::length(inside);
                // A point almost at the centre has no usable direction, and dividing by its length
                // could give NaN, so it flies up instead.
                direction = length > 1e-5f ? inside / length : glm::vec3(0.0f, 1.0f, 0.0f);
                position = inside * shapeRadius;
                break;
            }
            case ParticleShape::Box: {
                // One draw per statement: argument order is the compiler's choice.
                const float x = random.Range(-0.5f, 0.5f);
                const float y = random.Range(-0.5f, 0.5f);
                const float z = random.Range(-0.5f, 0.5f);
                position = glm::vec3(x, y, z) * shapeBox;
                break;
            }
        }
        Particle p;
        p.velocity = direction * random.Range(startSpeed.x, startSpeed.y);
        p.position = position;
        if (world) {
            p.position = glm::vec3(toWorld * glm::vec4(position, 1.0f));
            // The w of 0 leaves out the object's translation but keeps its rotation and scale, so
            // a scaled object also scales the start speed.
            p.velocity = glm::vec3(toWorld * glm::vec4(p.velocity, 0.0f));
        }
        p.age = 0.0f;
        // The floor keeps the lifetime above zero, because BuildGeometry divides by it.
        p.lifetime = std::max(random.Range(startLifetime.x, startLifetime.y), 1e-3f);
        p.size = random.Range(startSize.x, startSize.y);
        p.color = startColors.empty()
                      ? Color{1, 1, 1, 1}
                      : startColors[static_cast<size_t>(random.Range(0, static_cast<int32_t>(startColors.size())))];
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime, float unscaledDeltaTime) {
    const float dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
    const Transform& transform = GetTransform();

    if (emitting && dt > 0.0f) {
        playTime += dt;
        float span = dt;
        if (!looping && playTime >= duration) {
            // Only the part of the step before the end emits: with duration 5, playTime 4.99 and
            // dt 0.02, playTime becomes 5.01 and span 0.01.
            span = std::max(0.0f, dt - (playTime - duration));
            emitting = false;
        }
        timeCarry += rateOverTime * span;
        const glm::vec3 here = transform.Position();
        if (hasLastPosition) distanceCarry += rateOverDistance * glm::length(here - lastPosition);
        lastPosition = here;
        hasLastPosition = true;
        // Whole particles are spawned now and the fractions wait: at 10 a second and steps of
        // 0.016 s the carry grows by 0.16, reaches 1.12 on the seventh step, spawns one and keeps
        // 0.12.
        const int owed = static_cast<int>(timeCarry) + static_cast<int>(distanceCarry);
        timeCarry -= std::floor(timeCarry);
        distanceCarry -= std::floor(distanceCarry);
        Spawn(owed);
    }

    glm::vec3 fall(0.0f, -Gravity * gravityModifier, 0.0f);
    // Local velocities turn with the object when drawn, so world down is first expressed in its
    // axes; otherwise a tilted object's particles would fall sideways.
    if (simulationSpace == SimulationSpace::Local) fall = transform.InverseTransformDirection(fall);
    // Clamped at 0 so that strong drag or a long step stops a particle instead of reversing it:
    // drag 2 and dt 0.1 keep 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still stepped
            // this frame. Removal is cheap, but the particles' order is not kept.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + fall * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting && particles.empty()) playing = false;

    // The box for culling, in world space.
    if (particles.empty()) return;
    const bool world = simulationSpace == SimulationSpace::World;
    const glm::mat4 toWorld = transform.LocalToWorld();
    bounds.min = glm::vec3(std::numeric_limits<float>::max());
    bounds.max = glm::vec3(std::numeric_limits<float>::lowest());
    float largest = 0.0f;
    for (const Particle& p : particles) {
        const glm::vec3 at = world ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        bounds.min = glm::min(bounds.min, at);
        bounds.max = glm::max(bounds.max, at);
        largest = std::max(largest, p.size);
    }
    const float reach = largest * std::max(sizeOverLifetime.x, sizeOverLifetime.y) * 0.5f;
    bounds.min -= glm::vec3(reach);
    bounds.max += glm::vec3(reach);
}

bool ParticleSystem::DrawBounds(Bounds& out) const {
    if (particles.empty()) return false;
    out = bounds;
    return true;
}

const Material& ParticleSystem::DrawMaterial() const { return material ? *material : BuiltinMaterials::Particle(); }

Color ParticleSystem::ColorAt(float life) const {
    if (colorOverLifetime.empty()) return Color{1, 1, 1, 1};
    const ColorKey* before = &colorOverLifetime.front();
    // Before the first key its colour holds, and after the last key that one's does. Keys must be
    // in ascending time for the search below to find the right pair.
    if (life <= before->time) return before->color;
    for (const ColorKey& key : colorOverLifetime) {
        if (key.time >= life) {
            const float span = key.time - before->time;
            // With keys at 0.2 and 0.6, a life of 0.3 gives t = 0.25, a quarter of the way to the
            // later colour.
            const float t = span > 0.0f ? (life - before->time) / span : 1.0f;
            const Color& a = before->color;
            const Color& b = key.color;
            return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        }
        before = &key;
    }
    return before->color;
}

void ParticleSystem::BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const {
    const bool world = simulationSpace == SimulationSpace::World;
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    out.vertices.reserve(out.vertices.size() + particles.size() * 4);
    out.indices.reserve(out.indices.size() + particles.size() * 6);
    for (const Particle& p : particles) {
        const float life = p.age / p.lifetime;
        // Half the side, since the corners lie that far from the centre along each view axis: size
        // 0.5 with factors 1 to 3 at half life gives 0.5 * 2 * 0.5 = 0.5.
        const float half = p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * life) * 0.5f;
        const glm::vec3 at = world ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        const Color tint = ColorAt(life);
        const Color32 color = ToColor32(Color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a});
        const glm::vec3 right = view.right * half;
        const glm::vec3 up = view.up * half;
        out.Quad(at - right + up, at + right + up, at + right - up, at - right - up, color);
    }
}

}  // namespace engine
