// CarBodyShape: a low-poly car, the base of the game's 60 car models: a body with a sloped
// bonnet and tail, a glass cabin, four wheels, head and tail lights and an optional rear wing.
//   {"shape": "carBody", "length": 4.2, "cabin": 0.45, "spoiler": 0.35, "body": "#2E7DD7"}
// It faces +z with its wheels on y = 0, centred on x = 0 and z = 0. The collision mesh is the
// body and the cabin; wheels, lights and the wing are paint only.
#pragma once

#include "engine/core/Reflector.h"
#include "mesh_tools/ShapeMesh.h"
#include "mesh_tools/ShapeWriter.h"

namespace mesh_tools {

class CarBodyShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(CarBodyShape)
    float length = 4.2f;
    float width = 1.9f;
    float height = 0.7f;        // the body's own height, from its underside to the bonnet line
    float cabin = 0.45f;        // cabin length as a share of the body's; 0: an open car
    float cabinHeight = 0.55f;  // metres above the bonnet line
    float cabinOffset = -0.08f; // cabin centre, as a share of the length (negative: rearwards)
    float spoiler = 0.0f;       // wing height above the tail; 0: none
    float wheelRadius = 0.38f;
    float wheelWidth = 0.32f;
    engine::Color body = Hex(0xE8413C);
    engine::Color glass = Hex(0x23324D);
    engine::Color trim = Hex(0xF4F4F4);  // wing, bumpers' lights rims, hubs
    engine::Color tyre = Hex(0x222226);
    engine::Color headlight = Hex(0xFFF1B8);
    engine::Color taillight = Hex(0xC0182A);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

}  // namespace mesh_tools
