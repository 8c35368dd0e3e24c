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
constexpr float MinWheelRadius = 0.05f;  // metres
constexpr float MinWheelWidth = 0.02f;

// A side view (z, y) swept across x from `x0` to `x1`. Sweeping along +x puts the profile's x
// along −z, hence the negated z.
struct SideView {
    Profile profile;
    // The colour belongs to the side running from this corner to the next one added, the last side
    // closing back to the first corner. The outlines in Build all go round the same way: forwards
    // along the bottom, up the front, back along the top.
    SideView& Add(float z, float y, const engine::Color& side) {
        profile.Add(-z, y, side);
        return *this;
    }
};

}  // namespace

void CarBodyShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("width", width);
    r.Field("height", height);
    r.Field("clearance", clearance);
    r.Field("noseHeight", noseHeight);
    r.Field("tailHeight", tailHeight);
    r.Field("bonnet", bonnet);
    r.Field("tail", tail);
    r.Field("cabin", cabin);
    r.Field("cabinHeight", cabinHeight);
    r.Field("cabinOffset", cabinOffset);
    r.Field("openCabin", openCabin);
    r.Field("roof", roof);
    r.Field("spoiler", spoiler);
    r.Field("wheelRadius", wheelRadius);
    r.Field("wheelWidth", wheelWidth);
    r.Field("wheels", wheels);
    r.Field("stripeWidth", stripeWidth);
    r.Field("rollBar", rollBar);
    r.Field("frontWing", frontWing);
    r.Field("scoop", scoop);
    r.Field("lightBar", lightBar);
    r.Field("tracks", tracks);
    r.Field("barrel", barrel);
    r.Field("cargo", cargo);
    r.Field("body", body);
    r.Field("cabinColor", cabinColor);
    r.Field("glass", glass);
    r.Field("trim", trim);
    r.Field("stripe", stripe);
    r.Field("tyre", tyre);
    r.Field("headlight", headlight);
    r.Field("taillight", taillight);
}

void CarBodyShape::CheckValues(engine::FieldProblems& problems) {
    const CarBodyShape d;
    ShapeChecks check(problems);
    // The wheels' ranges follow the length and width (a quarter of the one, half of the other),
    // so each must leave them room: a car of 1e-45 m once passed, and its wheels took the blame.
    check.Within("length", length, 4.0f * MinWheelRadius, ShapeChecks::MaxSize, d.length);
    check.Within("width", width, 2.0f * MinWheelWidth, ShapeChecks::MaxSize, d.width);
    check.Positive("height", height, d.height, "a height");
    check.Within("clearance", clearance, 0.0f, 4.0f, d.clearance, "");
    check.Within("noseHeight", noseHeight, 0.05f, 1.0f, d.noseHeight, "");
    check.Within("tailHeight", tailHeight, 0.05f, 1.0f, d.tailHeight, "");
    check.Within("bonnet", bonnet, 0.0f, 0.49f, d.bonnet, "");
    check.Within("tail", tail, 0.0f, 0.49f, d.tail, "");
    check.Within("cabin", cabin, 0.0f, 0.75f, d.cabin, "");
    check.Within("cabinHeight", cabinHeight, 0.0f, 3.0f, d.cabinHeight);
    check.Within("cabinOffset", cabinOffset, -0.3f, 0.3f, d.cabinOffset, "");
    check.Within("spoiler", spoiler, 0.0f, 2.0f, d.spoiler);
    check.Within("wheelRadius", wheelRadius, MinWheelRadius, length / 4.0f, std::min(d.wheelRadius, length / 4.0f));
    check.Within("wheelWidth", wheelWidth, MinWheelWidth, width / 2.0f, std::min(d.wheelWidth, width / 2.0f));
    check.Within("stripeWidth", stripeWidth, 0.0f, width, 0.0f);
    check.Within("rollBar", rollBar, 0.0f, 2.0f, 0.0f);
    check.Within("scoop", scoop, 0.0f, 1.0f, 0.0f);
    check.Within("barrel", barrel, 0.0f, 2.0f * length, 0.0f);
    check.Within("cargo", cargo, 0.0f, 4.0f, 0.0f);
}

ShapeBuild CarBodyShape::Build() const {
    const float L = length, W = width, H = height, r = wheelRadius;
    // With the defaults the underside is at 0.38 * 0.55 = 0.209 and the deck at 0.909. Nearly
    // every part below is placed from these two heights.
    const float floor = r * clearance, deck = floor + H;  // underside and bonnet line
    const float tailTop = -tail * L, bonnetEdge = bonnet * L;
    const float noseTop = floor + noseHeight * H, tailBack = floor + tailHeight * H;
    // Zero alpha means no cabin colour was chosen, so the roof and pillars take the body's.
    const engine::Color roofColor = cabinColor.a > 0.0f ? cabinColor : body;
    MeshGenerator::StartNewMesh();

    // Body: bumpers, a sloped bonnet and tail.
    SideView bodyView;
    // The first colour paints the underside, which is why it is the dark tyre colour while the
    // other sides use the body's.
    bodyView.Add(-L / 2, floor, tyre)
        .Add(L / 2, floor, body)
        .Add(L / 2, noseTop, body)
        .Add(bonnetEdge, deck, body)
        .Add(tailTop, deck, body)
        .Add(-L / 2, tailBack, body);
    bodyView.profile.capColor = body;
    AcrossX(bodyView.profile, -W / 2, W / 2);

    // Cabin: raked windscreen, roof, rear window.
    const bool hasCabin = cabin > 0.0f && cabinHeight > 0.0f;
    const float cabinLength = cabin * L;
    // The front is held behind the bonnet edge first, and the rear is measured from that result,
    // so a cabin too far forward slides back before it is shortened. With cabin 0.75 and the other
    // defaults, front is 1.239 and rear would be -1.911, but it stops at the tail's break, -1.764.
    const float front = std::min(cabinOffset * L + cabinLength / 2, bonnetEdge);
    const float rear = std::max(front - cabinLength, tailTop);
    const float run = front - rear, top = deck + cabinHeight;
    const float frontTop = front - 0.35f * run, rearTop = rear + 0.18f * run;
    // A closed cabin has a roof whatever `roof` says; the flag only counts for an open one. The
    // stripe and the light bar rely on this too.
    const bool hasRoof = hasCabin && (roof || !openCabin);
    if (hasCabin && !openCabin) {
        // A glass box; its sides are the side windows.
        SideView cabinView;
        cabinView.Add(rear, deck, body).Add(front, deck, glass).Add(frontTop, top, roofColor).Add(rearTop, top, glass);
        cabinView.profile.capColor = glass;
        AcrossX(cabinView.profile, -0.43f * W, 0.43f * W);
    } else if (hasCabin) {
        // A frame the driver shows through: windscreen, A-pillars and, with a roof, the roof on
        // its rear pillars. Without a roof the windscreen stops low.
        const float screenTop = hasRoof ? top : deck + 0.55f * cabinHeight;
        // The point on the raked line from front to frontTop at the height where the screen stops.
        // Without a roof, the defaults give 0.609 - 0.6615 * 0.55 = 0.245. The division is sound
        // because hasCabin requires a cabinHeight above zero.
        const float screenFront = front + (frontTop - front) * (screenTop - deck) / cabinHeight;
        // A leaning slab: its front face runs from (z0, y0) to (z1, y1), and the thickness is
        // measured backwards along z, not square to the face.
        const auto slab = [&](float z0, float y0, float z1, float y1, float thickness, float x0, float x1,
                              const engine::Color& color) {
            SideView view;
            view.Add(z0, y0, color).Add(z1, y1, color).Add(z1 - thickness, y1, color).Add(z0 - thickness, y0, color);
            view.profile.capColor = color;
            AcrossX(view.profile, x0, x1);
        };
        slab(front, deck - 0.02f, screenFront, screenTop, 0.04f, -0.43f * W, 0.43f * W, glass);
        for (const float sideSign : {-1.0f, 1.0f}) {
            // Multiplying by the sign reverses the order on the left side, so min and max put the
            // smaller x first for the sweep. The pillar spans 0.41 to 0.46 of the width and so
            // encloses the glass edge at 0.43.
            const float xa = sideSign * 0.41f * W, xb = sideSign * 0.46f * W;
            slab(front + 0.01f, deck - 0.02f, screenFront + 0.01f, screenTop, 0.07f, std::min(xa, xb),
                 std::max(xa, xb), roofColor);
            // The 0.09 shift equals the slab's thickness, so the pillar's back face lies on the
            // cabin's rear line. Its top ends inside the 0.06 thick roof.
            if (hasRoof)
                slab(rear + 0.09f, deck - 0.02f, rearTop + 0.09f, top - 0.02f, 0.09f, std::min(xa, xb),
                     std::max(xa, xb), roofColor);
        }
        if (hasRoof) {
            SideView roofView;
            roofView.Add(frontTop + 0.01f, top, roofColor)
                .Add(rearTop, top, roofColor)
                .Add(rearTop, top - 0.06f, roofColor)
                .Add(frontTop + 0.01f, top - 0.06f, roofColor);
            roofView.profile.capColor = roofColor;
            AcrossX(roofView.profile, -0.46f * W, 0.46f * W);
        }
    }
    // The inset leaves at least 0.3 of a radius between the wheel and the end of the body. By
    // default 0.2 * 4.2 = 0.84 wins over 0.494, which puts the axles at z = 1.26 and -1.26.
    const float axle = L / 2 - std::max(1.3f * r, 0.2f * L);
    // The wheel's flat bottom face, not its corners, rests on the ground.
    const float hubHeight = r * std::cos(std::numbers::pi_v<float> / WheelSides);
    // Treads are solid: they count as body.
    if (tracks) {
        // Treads round both axles, wheel-high, just inside the wheels' outer faces.
        const float zf = axle + r, zr = -axle - r, h = 2.0f * hubHeight;
        SideView tread;
        tread.Add(zr + 0.3f * r, 0.0f, tyre)
            .Add(zf - 0.3f * r, 0.0f, tyre)
            .Add(zf, 0.5f * h, tyre)
            .Add(zf - 0.3f * r, h, tyre)
            .Add(zr + 0.3f * r, h, tyre)
            .Add(zr, 0.5f * h, tyre);
        tread.profile.capColor = Mix(tyre, trim, 0.15f);
        for (const float sideSign : {-1.0f, 1.0f}) {
            const float xa = sideSign * (W / 2 - 0.2f * W), xb = sideSign * (W / 2 + 0.02f);
            AcrossX(tread.profile, std::min(xa, xb), std::max(xa, xb));
        }
    }

    // A cargo box from the tail to just behind the cabin: solid, so body too.
    if (cargo > 0.0f) {
        // The box ends 0.06 short of the cabin's rear, or runs to 0.2 of the length ahead of
        // centre when there is no cabin. A space of 0.1 or less gets no box.
        const float back = -L / 2 + 0.02f, ahead = hasCabin ? rear - 0.06f : 0.2f * L;
        if (ahead > back + 0.1f) Box(vec3(-0.48f * W, deck - 0.02f, back), vec3(0.48f * W, deck + cargo, ahead), trim);
    }
    // Everything appended so far is solid and everything after is not, so moving a part across
    // this line changes what cars collide with. The list holds three entries per triangle.
    const size_t collidable = MeshGenerator::Triangles().size() / 3;

    // Wheels with hubs, their outer faces a little outside the body.
    if (wheels) {
        const Profile wheel = PolygonProfile(WheelSides, r, tyre, tyre);
        const Profile hub = PolygonProfile(WheelSides, r * 0.55f, trim, trim);
        for (const float z : {axle, -axle}) {
            for (const float sideSign : {-1.0f, 1.0f}) {
                const float outer = W / 2 + 0.04f, inner = outer - wheelWidth;
                // On the left the two distances swap as well as change sign, keeping x0 below x1.
                // By default the wheels span 0.67 to 0.99 on the right and -0.99 to -0.67 on the
                // left.
                const float x0 = sideSign < 0 ? -outer : inner, x1 = sideSign < 0 ? -inner : outer;
                AcrossX(wheel, x0, x1, vec3(0.0f, hubHeight, z));
                // Either way the hub is 0.03 thick, sunk 0.01 into the tyre and standing 0.02
                // proud of its outer face.
                const float hx0 = sideSign < 0 ? -outer - 0.02f : outer - 0.01f;
                AcrossX(hub, hx0, hx0 + 0.03f, vec3(0.0f, hubHeight, z));
            }
        }
    }
    // Lights on the bumpers.
    for (const float sideSign : {-1.0f, 1.0f}) {
        const float xa = sideSign * 0.2f * W, xb = sideSign * 0.4f * W;
        const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
        // The lights stay 0.02 below the bumper's top edge, and their lower edge gives way to keep
        // them at least 0.06 tall. At noseHeight 0.3 the top drops from 0.503 to 0.399 and the
        // bottom from 0.384 to 0.339.
        const float headTop = std::min(floor + 0.42f * H, noseTop - 0.02f);
        const float tailLightTop = std::min(floor + 0.62f * H, tailBack - 0.02f);
        Box(vec3(x0, std::min(floor + 0.25f * H, headTop - 0.06f), L / 2 - 0.02f), vec3(x1, headTop, L / 2 + 0.03f),
            headlight);
        Box(vec3(x0, std::min(floor + 0.45f * H, tailLightTop - 0.06f), -L / 2 - 0.03f),
            vec3(x1, tailLightTop, -L / 2 + 0.02f), taillight);
    }

    // The rear wing on two posts.
    if (spoiler > 0.0f) {
        for (const float sideSign : {-1.0f, 1.0f}) {
            const float x = sideSign * 0.28f * W;
            Box(vec3(x - 0.03f, deck - 0.02f, -0.41f * L), vec3(x + 0.03f, deck + spoiler, -0.38f * L), trim);
        }
        Box(vec3(-0.47f * W, deck + spoiler, -0.47f * L), vec3(0.47f * W, deck + spoiler + 0.06f, -0.35f * L), trim);
    }

    // A stripe over the bonnet, the deck and the tail, and over the roof.
    if (stripeWidth > 0.0f) {
        constexpr float Lift = 0.012f, Depth = 0.06f;
        SideView strip;
        // The strip repeats the body's break points, so a change to the body outline must be made
        // here too. It stands 0.012 above the paint, since faces in the same plane would flicker,
        // and reaches below the surface so no gap shows.
        strip.Add(L / 2 - 0.01f, noseTop + Lift, stripe)
            .Add(bonnetEdge, deck + Lift, stripe)
            .Add(tailTop, deck + Lift, stripe)
            .Add(-L / 2 + 0.01f, tailBack + Lift, stripe)
            .Add(-L / 2 + 0.01f, tailBack - Depth, stripe)
            .Add(tailTop, deck - Depth, stripe)
            .Add(bonnetEdge, deck - Depth, stripe)
            .Add(L / 2 - 0.01f, noseTop - Depth, stripe);
        strip.profile.capColor = stripe;
        AcrossX(strip.profile, -stripeWidth / 2, stripeWidth / 2);
        if (hasRoof)
            Box(vec3(-stripeWidth / 2, top - 0.03f, rearTop + 0.02f), vec3(stripeWidth / 2, top + Lift, frontTop - 0.01f),
                stripe);
    }

    // A roll hoop behind the seat.
    if (rollBar > 0.0f) {
        // The hoop stands 0.35 behind the cabin's rear, or behind the cabin's nominal centre when
        // there is none.
        const float z = (hasCabin ? rear : cabinOffset * L) - 0.35f;
        for (const float sideSign : {-1.0f, 1.0f}) {
            const float x = sideSign * 0.32f * W;
            Box(vec3(x - 0.04f, deck - 0.02f, z - 0.04f), vec3(x + 0.04f, deck + rollBar, z + 0.04f), trim);
        }
        Box(vec3(-0.32f * W - 0.04f, deck + rollBar - 0.08f, z - 0.04f), vec3(0.32f * W + 0.04f, deck + rollBar, z + 0.04f),
            trim);
    }

    // A low wing across the nose, with end plates.
    if (frontWing) {
        // Hangs 0.12 below the underside but never lower than 0.04, so it clears the ground on a
        // low car.
        const float y0 = std::max(0.04f, floor - 0.12f);
        Box(vec3(-W / 2 - 0.1f, y0, L / 2 - 0.1f), vec3(W / 2 + 0.1f, y0 + 0.05f, L / 2 + 0.35f), trim);
        for (const float sideSign : {-1.0f, 1.0f}) {
            const float x = sideSign * (W / 2 + 0.08f);
            Box(vec3(x - 0.02f, y0, L / 2 - 0.1f), vec3(x + 0.02f, y0 + 0.18f, L / 2 + 0.35f), body);
        }
    }

    // An air scoop on the flat of the bonnet, its dark mouth forwards.
    if (scoop > 0.0f) {
        // Because z1 is at least 0.05 of the length and the tail's break is at or behind the
        // centre, z0 always stays behind z1.
        const float z1 = std::max(0.05f * L, bonnetEdge - 0.04f * L), z0 = std::max(z1 - 0.22f * L, tailTop);
        Box(vec3(-0.17f * W, deck - 0.02f, z0), vec3(0.17f * W, deck + scoop, z1), body, glass);
    }

    // Police lights on the roof (or on the deck of an open car).
    if (lightBar) {
        const float y = hasRoof ? top : deck;
        const float z = hasRoof ? 0.5f * (frontTop + rearTop) : cabinOffset * L - 0.3f;
        Box(vec3(-0.3f * W, y - 0.01f, z - 0.1f), vec3(-0.02f, y + 0.12f, z + 0.1f), Hex(0xE8202A));
        Box(vec3(0.02f, y - 0.01f, z - 0.1f), vec3(0.3f * W, y + 0.12f, z + 0.1f), Hex(0x2A6CF0));
    }

    // A gun barrel out of the cabin's front.
    if (barrel > 0.0f) {
        const float y = hasCabin ? deck + 0.5f * cabinHeight : deck + 0.15f;
        // Midway between the windscreen's foot and top matches the barrel's height at half the
        // cabin, so its centre line starts 0.05 behind the glass. The length is counted from
        // there.
        const float z0 = hasCabin ? 0.5f * (front + frontTop) - 0.05f : 0.0f;
        Box(vec3(-0.07f, y - 0.07f, z0), vec3(0.07f, y + 0.07f, z0 + barrel), tyre);
    }

    ShapeBuild built;
    built.render = MeshGenerator::BuildMesh();
    // Reads the finished render mesh, so it has to come after BuildMesh. The count works only
    // while that mesh keeps the triangles in the order they were added.
    built.collision = WeldedCollisionMesh(*built.render, collidable);
    return built;
}

}  // namespace mesh_tools
