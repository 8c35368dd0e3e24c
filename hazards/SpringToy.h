// SpringToy: a coiled spring toy that walks — a stack of rings (SpringCell) that flips over end
// to end on each hop, every ring along a half-circle arc of its own, and lands as a new stack
// at the target; the next hop leaves from the other end. The rings are coloured along
// m_colorGradient from the bottom of the first stack to its top; a spare ring marks where the
// hop lands, an aim marker (with a trail) can show a chosen target. In random mode
// (m_random) it picks a new spot after every hop and walks on by itself.
//
// Where it walks: positions are taken in the space of the toy's parent (the world for a toy at
// the top of the scene), with the parent's +y as up; targets lie on its y = 0 plane, and
// random ones within m_maxRandomDistance / 2 of the parent's origin, at least
// m_minRandomDistance from where the toy stands. So a toy placed under a spot beside the road
// in a chunk hops about that spot, wherever the chunk goes.
//
// Its random spots come from a generator of its own, seeded with one draw from the shared one
// when the toy is made (while the course is built): the toy hops once a frame's worth of time
// has passed, so draws from the shared generator after every hop would make the rest of a race
// (a cone's kick, a knock-out's tumble) depend on the frame rate.
//
// A hop of `duration` seconds (game time): ring slot i starts at duration / 2 × i / (count − 1)
// and takes duration / 2; its arc rises half the distance from the ring's start to the slot
// above its landing slot.
//
// Frame moments: created — makes the rings and the markers, then resets; enabled — resets and,
// in random mode, hops; first frame — in random mode asks for a hop again (refused: one is
// under way; its random draws are still made). The hop is a routine of this component, once a
// frame; deactivating the toy stops it, enabling it again resets.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Gradient.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "hazards/SpringCell.h"

namespace hazards {

class SpringToy : public engine::Component {
public:
    DOWNRUSH_TYPE(SpringToy)

    static constexpr int32_t MinCells = 2;
    // A random spot is drawn at most this often to find one far enough; then the last draw serves.
    static constexpr int32_t MaxRandomDraws = 32;
    static constexpr float HopAccepted = 10.0f;
    static constexpr float HopRefused = -1.0f;

    // Authored.
    engine::TemplateRef<SpringCell> cellTemplate;  // one ring; the landing marker too
    int32_t cellsCount = 0;                        // at least 2
    float cellDistance = 0.0f;                     // metres between rings in a stack
    engine::Gradient colorGradient;
    const engine::ObjectTemplate* aimTemplate = nullptr;  // a renderer and a trail renderer
    bool random = false;
    float minRandomDistance = 0.0f;  // metres: the shortest random hop
    float maxRandomDistance = 0.0f;  // metres: twice the radius of the random spots' disc

    // State.
    std::vector<engine::Ref<SpringCell>> cells;  // index 0 at the bottom of the first stack
    std::vector<glm::vec3> positions;            // the rings' places when the hop began (parent space)
    bool swinging = false;
    bool reversed = true;
    engine::Ref<engine::SceneObject> aim;
    engine::Ref<SpringCell> landSpotPreview;
    glm::vec3 goToPosition{0.0f};  // the current hop's target (parent space, y = 0)

    // Starts a hop to `position` (its y ignored) over `duration` seconds, `timeProgress`
    // seconds in; HopRefused while a hop is under way. middlePoint and rotation are taken and
    // play no part.
    float GoTo(const glm::vec3& position, const glm::vec3& middlePoint, const glm::quat& rotation, float duration,
               float timeProgress = 0.0f);
    // A random spot (see above), hopped to in one second.
    void RandomGoTo();
    // Stops a hop and stacks the rings afresh under the toy.
    void ResetSpring();

    glm::vec3 AimPosition() const;  // world
    void SetAimPosition(const glm::vec3& position);
    glm::vec3 GoToPosition() const { return goToPosition; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Hop(float duration, float timeProgress);
    // Points in the space of the toy's parent, to and from the world.
    glm::vec3 ToWorld(const glm::vec3& point) const;
    glm::vec3 FromWorld(const glm::vec3& point) const;
    glm::vec3 HomePosition() const;  // the toy's place in its parent's space
    void Colour(SpringCell* cell, float at) const;
    void ColourAim(float at) const;
    void TurnRings(const glm::vec3& hopDirection);

    engine::RoutineId hop;
    engine::Random walk;  // the random spots' own generator
    bool made = false;    // the rings exist
};

}  // namespace hazards
