/*
 * Copies the component's fields into global shader parameters when it wakes, so the fields must
 * hold their authored values by then. The parameter names are plain strings and must match those
 * the shaders read.
 */
#include "screens/SceneGraphicSettings.h"

#include <glm/vec4.hpp>

#include "engine/render/ShaderGlobals.h"

namespace screens {

void SceneGraphicSettings::Awake() {
    using engine::ShaderGlobals;
    // A w of 0 marks a direction, which a matrix's translation leaves unchanged.
    ShaderGlobals::SetVector("Light_Direction", glm::vec4(LightDirection, 0.0f));
    ShaderGlobals::SetColor("Fog_Color", FogColor);
    ShaderGlobals::SetColor("Fog_Far_Color", FogFarColor);
    ShaderGlobals::SetFloat("Fog_Distance", FogDistance);
    ShaderGlobals::SetFloat("Fog_Hue_Offset", FogHueOffset);
    ShaderGlobals::SetColor("Road_Color", RoadColor);
    ShaderGlobals::SetColor("Vertical_Fog_Color", VerticalFogColor);
    ShaderGlobals::SetFloat("Vertical_Fog_Fade", VerticalFogFade);
    ShaderGlobals::SetFloat("Vertical_Fog_Height", VerticalFogHeight);
}

}  // namespace screens
