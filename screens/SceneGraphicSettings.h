// SceneGraphicSettings: publishes a scene's look to the renderer — the light direction, a
// two-colour distance fog with a hue offset, a height fog and the road colour — as global
// shader parameters, once, when it is created (Awake). The values outlive it until another
// one writes them (the next scene's); changing a field later has no effect. Values are
// passed as authored: the direction is not normalised, the road colour stays in whatever
// scale it is written (the shaders read a road colour above 1 as bytes).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace screens {

class SceneGraphicSettings : public engine::Component {
public:
    DOWNRUSH_TYPE(SceneGraphicSettings)
    void Reflect(engine::Reflector& r) override {
        r.Field("LightDirection", LightDirection);
        r.Field("RoadColor", RoadColor);
        r.Field("FogColor", FogColor);
        r.Field("FogFarColor", FogFarColor);
        r.Field("FogDistance", FogDistance);
        r.Field("FogHueOffset", FogHueOffset);
        r.Field("VerticalFogColor", VerticalFogColor);
        r.Field("VerticalFogFade", VerticalFogFade);
        r.Field("VerticalFogHeight", VerticalFogHeight);
    }

    void Awake() override;

    glm::vec3 LightDirection{1.0f, 1.0f, -1.0f};
    engine::Color RoadColor{240.0f, 240.0f, 240.0f, 255.0f};
    engine::Color FogColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color FogFarColor{0.0f, 0.0f, 0.0f, 0.0f};
    float FogDistance = 750.0f;
    float FogHueOffset = 0.0f;
    engine::Color VerticalFogColor{1.0f, 1.0f, 1.0f, 1.0f};
    float VerticalFogFade = 0.1f;
    float VerticalFogHeight = 33.0f;
};

}  // namespace screens
