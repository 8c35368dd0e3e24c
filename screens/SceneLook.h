// SceneLook: a scene's look as a data asset — the light direction, the two-colour distance
// fog with its hue offset, the height fog and the road colour — that a scene publishes to the
// renderer's global shader parameters (Publish), and that a chunk set carries so the course
// can change its look along the way (the race's CourseLook blends between two with Blend).
//
//   {"asset": "SceneLook", "LightDirection": [0.6, 1, -0.8], "RoadColor": [78, 84, 102, 255],
//    "FogColor": [0.85, 0.93, 1, 0.2], "FogFarColor": [0.66, 0.83, 0.97, 1], "FogDistance": 260}
//
// Values are published as authored: the direction is not normalised, the road colour stays in
// the scale it is written in (the shaders read one above 1 as bytes). `SkyColor` is the
// background the camera clears to under this look (not a shader parameter).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace screens {

struct LookValues {
    glm::vec3 LightDirection{1.0f, 1.0f, -1.0f};
    engine::Color RoadColor{240.0f, 240.0f, 240.0f, 255.0f};
    engine::Color FogColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color FogFarColor{0.0f, 0.0f, 0.0f, 0.0f};
    float FogDistance = 750.0f;
    float FogHueOffset = 0.0f;
    engine::Color VerticalFogColor{1.0f, 1.0f, 1.0f, 1.0f};
    float VerticalFogFade = 0.1f;
    float VerticalFogHeight = 33.0f;
    engine::Color SkyColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: leave the camera's own

    void Reflect(engine::Reflector& r);
    // The nine shader parameters ("Light_Direction", "Fog_Color", ...), in their order.
    void Publish() const;
    // From a (t = 0) to b (t = 1), every value straight across.
    static LookValues Blend(const LookValues& a, const LookValues& b, float t);
};

class SceneLook : public engine::DataAsset {
public:
    DOWNRUSH_TYPE(SceneLook)
    void Reflect(engine::Reflector& r) override { values.Reflect(r); }

    LookValues values;
};

}  // namespace screens
