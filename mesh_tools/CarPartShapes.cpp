/*
 * Builds three separate car parts, a wheel, a seated driver and a helmet, each around its own
 * origin so it can be placed and turned by itself. Each Build starts a new mesh, appends swept
 * polygons or boxes to it and returns the result through GeneratorShape; unlike the car body, none
 * of them marks off a solid share of the triangles.
 */
#include "mesh_tools/CarPartShapes.h"

#include <cmath>
#include <numbers>

#include "mesh_tools/MeshGenerator.h"

namespace mesh_tools {
using glm::vec3;

void CarWheelShape::Reflect(engine::Reflector& r) {
    r.Field("radius", radius);
    r.Field("width", width);
    r.Field("hub", hub);
    r.Field("sides", sides);
    r.Field("tyre", tyre);
    r.Field("rim", rim);
}

void CarWheelShape::CheckValues(engine::FieldProblems& problems) {
    const CarWheelShape d;
    ShapeChecks check(problems);
    check.Within("radius", radius, 0.05f, 3.0f, d.radius);
    check.Within("width", width, 0.02f, 3.0f, d.width);
    // Below 1 the hub's outline stays inside the tyre's, as both have the same number of sides; 0
    // leaves the hubs out.
    check.Within("hub", hub, 0.0f, 0.95f, d.hub, "");
    check.Within("sides", sides, 5, 32, d.sides);
}

ShapeBuild CarWheelShape::Build() const {
    MeshGenerator::StartNewMesh();
    AcrossX(PolygonProfile(sides, radius, tyre, tyre), -width / 2, width / 2);
    if (hub > 0.0f) {
        const Profile disc = PolygonProfile(sides, radius * hub, rim, rim);
        // Each disc sinks 0.01 into the tyre and stands 0.02 proud. At the least width, 0.02, the
        // two just meet in the middle.
        AcrossX(disc, width / 2 - 0.01f, width / 2 + 0.02f);
        AcrossX(disc, -width / 2 - 0.02f, -width / 2 + 0.01f);
    }
    return GeneratorShape();
}

void DriverShape::Reflect(engine::Reflector& r) {
    r.Field("shoulders", shoulders);
    r.Field("height", height);
    r.Field("suit", suit);
    r.Field("gloves", gloves);
    r.Field("seat", seat);
}

void DriverShape::CheckValues(engine::FieldProblems& problems) {
    const DriverShape d;
    ShapeChecks check(problems);
    check.Within("shoulders", shoulders, 0.2f, 2.0f, d.shoulders);
    check.Within("height", height, 0.2f, 2.0f, d.height);
}

ShapeBuild DriverShape::Build() const {
    MeshGenerator::StartNewMesh();
    // Widths are measured from the centre, so w is half the shoulders: 0.25 by default.
    const float w = shoulders / 2, h = height;
    // The seat's back, the torso narrowing a little to the waist, the neck.
    Box(vec3(-w - 0.03f, -0.02f, -0.24f), vec3(w + 0.03f, 0.9f * h, -0.15f), seat);
    Box(vec3(-0.85f * w, 0.0f, -0.15f), vec3(0.85f * w, 0.55f * h, 0.13f), suit);
    Box(vec3(-w, 0.55f * h, -0.14f), vec3(w, h, 0.12f), suit);
    // The neck starts 0.01 inside the chest so that no seam shows.
    Box(vec3(-0.09f, h - 0.01f, -0.07f), vec3(0.09f, h + 0.06f, 0.07f), Mix(suit, gloves, 0.5f));
    // Arms out to the steering wheel, gloved hands on it.
    for (const float sideSign : {-1.0f, 1.0f}) {
        // Set in by 0.06 with a half-width of 0.055, the arms end just inside the shoulders: 0.135
        // to 0.245 by default.
        const float x = sideSign * (w - 0.06f);
        Box(vec3(x - 0.055f, h - 0.2f, -0.05f), vec3(x + 0.055f, h - 0.08f, 0.38f), suit);
        Box(vec3(x - 0.06f, h - 0.21f, 0.38f), vec3(x + 0.06f, h - 0.07f, 0.48f), gloves);
    }
    return GeneratorShape();
}

void HelmetShape::Reflect(engine::Reflector& r) {
    r.Field("radius", radius);
    r.Field("color", color);
    r.Field("visor", visor);
    r.Field("stripe", stripe);
}

void HelmetShape::CheckValues(engine::FieldProblems& problems) {
    ShapeChecks check(problems);
    check.Within("radius", radius, 0.05f, 1.0f, HelmetShape{}.radius);
}

ShapeBuild HelmetShape::Build() const {
    MeshGenerator::StartNewMesh();
    const float r = radius, depth = 1.9f * r;
    // An octagon seen from behind (the race camera's view), a visor on its face, a stripe over
    // its crown from front to back.
    Prism(PolygonProfile(8, r, color, color), Frame{vec3(0.0f, r, -depth / 2)}, depth);
    Box(vec3(-0.72f * r, 0.85f * r, depth / 2 - 0.01f), vec3(0.72f * r, 1.4f * r, depth / 2 + 0.02f), visor);
    // The top is a flat face, not a corner, so it lies at r * cos(22.5°) above the centre: 0.327
    // for a radius of 0.17. Using 2 * r would leave the stripe floating.
    const float crown = r + r * std::cos(std::numbers::pi_v<float> / 8);
    Box(vec3(-0.16f * r, crown - 0.02f, -depth / 2 - 0.01f), vec3(0.16f * r, crown + 0.012f, depth / 2 + 0.01f), stripe);
    return GeneratorShape();
}

}  // namespace mesh_tools
