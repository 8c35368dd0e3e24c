// CarBodyShape: a low-poly car, the base of the game's 60 car models: a body with a sloped
// bonnet and tail, a cabin, four wheels, head and tail lights and an optional rear wing, plus
// the trimmings that tell the models apart (stripes, a roll bar, a front wing, a bonnet scoop,
// a roof light bar, tank treads, a gun barrel and a cargo box).
//   {"shape": "carBody", "length": 4.2, "cabin": 0.45, "spoiler": 0.35, "body": "#2E7DD7"}
// It faces +z with its wheels on y = 0, centred on x = 0 and z = 0. The collision mesh is the
// body and the cabin; wheels, lights and the trimmings are paint only.
//
// Cabins: a closed glass cabin by default; `openCabin` makes it a frame of pillars, a roof and
// a windscreen, with open side and rear windows, so the driver shows; without a `roof` it is
// a windscreen only (a roadster). `wheels` false leaves the wheels out, for models whose
// wheels are objects of their own (carWheel).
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
    float clearance = 0.55f;    // the underside's height, as a share of the wheel radius
    float noseHeight = 0.55f;   // the front bumper's top, as a share of the height
    float tailHeight = 0.75f;   // the rear bumper's top, as a share of the height
    float bonnet = 0.36f;       // where the bonnet's slope ends, share of the length from the centre
    float tail = 0.42f;         // where the tail's slope starts, share of the length from the centre
    float cabin = 0.45f;        // cabin length as a share of the body's; 0: an open car
    float cabinHeight = 0.55f;  // metres above the bonnet line
    float cabinOffset = -0.08f; // cabin centre, as a share of the length (negative: rearwards)
    bool openCabin = false;     // pillars, roof and windscreen instead of a glass box
    bool roof = true;           // an open cabin without a roof is a windscreen only
    float spoiler = 0.0f;       // wing height above the tail; 0: none
    float wheelRadius = 0.38f;
    float wheelWidth = 0.32f;
    bool wheels = true;
    float stripeWidth = 0.0f;   // a stripe down the middle, metres; 0: none
    float rollBar = 0.0f;       // a hoop behind the seat, metres above the bonnet line; 0: none
    bool frontWing = false;     // a low wing across the nose
    float scoop = 0.0f;         // an air scoop on the bonnet, metres high; 0: none
    bool lightBar = false;      // red and blue lights on the roof
    bool tracks = false;        // treads along both sides instead of bare wheels
    float barrel = 0.0f;        // a gun barrel out of the cabin's front, metres long; 0: none
    float cargo = 0.0f;         // a box on the deck behind the cabin, metres high, trim-coloured; 0: none
    engine::Color body = Hex(0xE8413C);
    engine::Color cabinColor = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};  // roof and pillars; clear: the body's
    engine::Color glass = Hex(0x23324D);
    engine::Color trim = Hex(0xF4F4F4);  // wing, bumpers' lights rims, hubs
    engine::Color stripe = Hex(0xF4F4F4);
    engine::Color tyre = Hex(0x222226);
    engine::Color headlight = Hex(0xFFF1B8);
    engine::Color taillight = Hex(0xC0182A);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

}  // namespace mesh_tools
