// Light: the scene's one directional light, shining along its scene object's +z, and the
// ambient colour that lights what faces away from it. Read by the render world every frame
// (the first enabled light wins). When the scene's look sets the global "Light_Direction"
// (SceneGraphicSettings), that direction — towards the light — is used instead of the
// object's; colour, intensity and ambient still come from here.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine {

class Light : public Component {
public:
    DOWNRUSH_TYPE(Light)
    void Reflect(Reflector& r) override {
        r.Field("color", color);
        r.Field("intensity", intensity);
        r.Field("ambientColor", ambientColor);
    }

    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 0.6f;
    // Bright by design: the low-poly look keeps faces turned away from the light colourful.
    Color ambientColor{0.55f, 0.58f, 0.65f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
