// The car models' other parts: a wheel, the driver's body and the driver's helmeted head.
//   {"shape": "carWheel", "radius": 0.38, "width": 0.32}
//   {"shape": "driver", "suit": "#2E7DD7"}
//   {"shape": "helmet", "color": "#F4F4F4", "stripe": "#E8413C"}
// A wheel turns about x and is centred on its origin, its flat bottom face r·cos(180°/sides)
// below it, with a hub on both faces. The driver sits on its origin facing +z, arms reaching
// forward to the wheel. The helmet's origin is its neck, so turning it nods the head; the
// visor faces +z.
#pragma once

#include <cstdint>

#include "engine/core/Reflector.h"
#include "mesh_tools/ShapeMesh.h"
#include "mesh_tools/ShapeWriter.h"

namespace mesh_tools {

class CarWheelShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(CarWheelShape)
    float radius = 0.38f;
    float width = 0.32f;
    float hub = 0.55f;  // hub radius as a share of the wheel's
    int32_t sides = 10;
    engine::Color tyre = Hex(0x222226);
    engine::Color rim = Hex(0xF4F4F4);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

class DriverShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(DriverShape)
    float shoulders = 0.5f;  // width, metres
    float height = 0.42f;    // seat to shoulders
    engine::Color suit = Hex(0x2E7DD7);
    engine::Color gloves = Hex(0x222226);
    engine::Color seat = Hex(0x2B2D42);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

class HelmetShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(HelmetShape)
    float radius = 0.17f;
    engine::Color color = Hex(0xF4F4F4);
    engine::Color visor = Hex(0x1B2236);
    engine::Color stripe = Hex(0xE8413C);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

}  // namespace mesh_tools
