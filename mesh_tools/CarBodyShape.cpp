#include "mesh_tools/CarBodyShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mesh_tools/CollisionMesh.h"
#include "mesh_tools/MeshGenerator.h"

namespace mesh_tools {
namespace {

using glm::vec3;

constexpr int WheelSides = 10;

// A side view (z, y) swept across x from `x0` to `x1`. Sweeping along +x puts the profile's x
// along −z, hence the negated z.
struct SideView {
    Profile profile;
    SideView& Add(float z, float y, const engine::Color& side) {
        profile.Add(-z, y, side);
        return *this;
    }
};

void Across(const Profile& profile, float x0, float x1, const vec3& offset = vec3(0.0f)) {
    Prism(profile, FrameFacing(offset + vec3(x0, 0.0f, 0.0f), vec3(1, 0, 0), vec3(0, 1, 0)), x1 - x0);
}

}  // namespace

void CarBodyShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("width", width);
    r.Field("height", height);
    r.Field("cabin", cabin);
    r.Field("cabinHeight", cabinHeight);
    r.Field("cabinOffset", cabinOffset);
    r.Field("spoiler", spoiler);
    r.Field("wheelRadius", wheelRadius);
    r.Field("wheelWidth", wheelWidth);
    r.Field("body", body);
    r.Field("glass", glass);
    r.Field("trim", trim);
    r.Field("tyre", tyre);
    r.Field("headlight", headlight);
    r.Field("taillight", taillight);
}

void CarBodyShape::CheckValues(engine::FieldProblems& problems) {
    const CarBodyShape d;
    ShapeChecks check(problems);
    check.Positive("length", length, d.length);
    check.Positive("width", width, d.width);
    check.Positive("height", height, d.height, "a height");
    check.Within("cabin", cabin, 0.0f, 0.75f, d.cabin, "");
    check.Within("cabinHeight", cabinHeight, 0.0f, 3.0f, d.cabinHeight);
    check.Within("cabinOffset", cabinOffset, -0.3f, 0.3f, d.cabinOffset, "");
    check.Within("spoiler", spoiler, 0.0f, 2.0f, d.spoiler);
    check.Within("wheelRadius", wheelRadius, 0.05f, length / 4.0f, std::min(d.wheelRadius, length / 4.0f));
    check.Within("wheelWidth", wheelWidth, 0.02f, width / 2.0f, std::min(d.wheelWidth, width / 2.0f));
}

ShapeBuild CarBodyShape::Build() const {
    const float L = length, W = width, H = height, r = wheelRadius;
    const float floor = r * 0.55f, deck = floor + H;  // underside and bonnet line
    const float tailTop = -0.42f * L, bonnetEdge = 0.36f * L;
    MeshGenerator::StartNewMesh();

    // Body: bumpers, a sloped bonnet and tail.
    SideView bodyView;
    bodyView.Add(-L / 2, floor, tyre)
        .Add(L / 2, floor, body)
        .Add(L / 2, floor + 0.55f * H, body)
        .Add(bonnetEdge, deck, body)
        .Add(tailTop, deck, body)
        .Add(-L / 2, floor + 0.75f * H, body);
    bodyView.profile.capColor = body;
    Across(bodyView.profile, -W / 2, W / 2);

    // Cabin: raked windscreen, roof, rear window; its sides are the side windows.
    if (cabin > 0.0f && cabinHeight > 0.0f) {
        const float cabinLength = cabin * L;
        const float front = std::min(cabinOffset * L + cabinLength / 2, bonnetEdge);
        const float rear = std::max(front - cabinLength, tailTop);
        const float run = front - rear, top = deck + cabinHeight;
        SideView cabinView;
        cabinView.Add(rear, deck, body)
            .Add(front, deck, glass)
            .Add(front - 0.35f * run, top, body)
            .Add(rear + 0.18f * run, top, glass);
        cabinView.profile.capColor = glass;
        Across(cabinView.profile, -0.43f * W, 0.43f * W);
    }
    const size_t collidable = MeshGenerator::Triangles().size() / 3;

    // Wheels with hubs, their outer faces a little outside the body.
    const float axle = L / 2 - std::max(1.3f * r, 0.2f * L);
    const Profile wheel = PolygonProfile(WheelSides, r, tyre, tyre);
    const Profile hub = PolygonProfile(WheelSides, r * 0.55f, trim, trim);
    // The wheel's flat bottom face, not its corners, rests on the ground.
    const float hubHeight = r * std::cos(std::numbers::pi_v<float> / WheelSides);
    for (const float z : {axle, -axle}) {
        for (const float sideSign : {-1.0f, 1.0f}) {
            const float outer = W / 2 + 0.04f, inner = outer - wheelWidth;
            const float x0 = sideSign < 0 ? -outer : inner, x1 = sideSign < 0 ? -inner : outer;
            Across(wheel, x0, x1, vec3(0.0f, hubHeight, z));
            const float hx0 = sideSign < 0 ? -outer - 0.02f : outer - 0.01f;
            Across(hub, hx0, hx0 + 0.03f, vec3(0.0f, hubHeight, z));
        }
    }

    // Lights on the bumpers.
    for (const float sideSign : {-1.0f, 1.0f}) {
        const float xa = sideSign * 0.2f * W, xb = sideSign * 0.4f * W;
        const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
        Box(vec3(x0, floor + 0.25f * H, L / 2 - 0.02f), vec3(x1, floor + 0.42f * H, L / 2 + 0.03f), headlight);
        Box(vec3(x0, floor + 0.45f * H, -L / 2 - 0.03f), vec3(x1, floor + 0.62f * H, -L / 2 + 0.02f), taillight);
    }

    // The rear wing on two posts.
    if (spoiler > 0.0f) {
        for (const float sideSign : {-1.0f, 1.0f}) {
            const float x = sideSign * 0.28f * W;
            Box(vec3(x - 0.03f, deck - 0.02f, -0.41f * L), vec3(x + 0.03f, deck + spoiler, -0.38f * L), trim);
        }
        Box(vec3(-0.47f * W, deck + spoiler, -0.47f * L), vec3(0.47f * W, deck + spoiler + 0.06f, -0.35f * L), trim);
    }

    ShapeBuild built;
    built.render = MeshGenerator::BuildMesh();
    built.collision = WeldedCollisionMesh(*built.render, collidable);
    return built;
}

}  // namespace mesh_tools
