/*
 * Moves a look between authored data, blends and the renderer: Reflect ties the fields to their
 * data names, Blend makes a look part-way between two, and Publish writes one to the global shader
 * parameters. Blend only computes, so its result shows once Publish is called on it. The sky
 * colour is reflected and blended but not published, and has to be applied separately.
 */
#include "screens/SceneLook.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "engine/render/ShaderGlobals.h"

namespace screens {
namespace {

// Linear from a to b: Mix(750, 250, 0.5) is 750 + (-500) * 0.5 = 500.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
// Alpha is mixed like the other channels. Both colours should be in the same scale, since nothing
// is converted here.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

}  // namespace

void LookValues::Reflect(engine::Reflector& r) {
    r.Field("LightDirection", LightDirection);
    r.Field("RoadColor", RoadColor);
    r.Field("FogColor", FogColor);
    r.Field("FogFarColor", FogFarColor);
    r.Field("FogDistance", FogDistance);
    r.Field("FogHueOffset", FogHueOffset);
    r.Field("VerticalFogColor", VerticalFogColor);
    r.Field("VerticalFogFade", VerticalFogFade);
    r.Field("VerticalFogHeight", VerticalFogHeight);
    r.Field("SkyColor", SkyColor, {.tooltip = "the camera's background under this look; alpha 0 leaves it"});
}

// The strings must match the names the shaders declare. The parameters are global, so the last
// look published wins.
void LookValues::Publish() const {
    using engine::ShaderGlobals;
    // The fourth component is 0, as for a direction rather than a point.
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

LookValues LookValues::Blend(const LookValues& a, const LookValues& b, float t) {
    // A t outside 0 to 1 gives one of the end looks, so no value runs past the authored ones.
    t = std::clamp(t, 0.0f, 1.0f);
    LookValues out;
    // The length is not restored: halfway between (1, 0, 0) and (0, 1, 0) is (0.5, 0.5, 0), about
    // 0.71 long.
    out.LightDirection = a.LightDirection + (b.LightDirection - a.LightDirection) * t;
    out.RoadColor = Mix(a.RoadColor, b.RoadColor, t);
    out.FogColor = Mix(a.FogColor, b.FogColor, t);
    out.FogFarColor = Mix(a.FogFarColor, b.FogFarColor, t);
    out.FogDistance = Mix(a.FogDistance, b.FogDistance, t);
    out.FogHueOffset = Mix(a.FogHueOffset, b.FogHueOffset, t);
    out.VerticalFogColor = Mix(a.VerticalFogColor, b.VerticalFogColor, t);
    out.VerticalFogFade = Mix(a.VerticalFogFade, b.VerticalFogFade, t);
    out.VerticalFogHeight = Mix(a.VerticalFogHeight, b.VerticalFogHeight, t);
    out.SkyColor = Mix(a.SkyColor, b.SkyColor, t);
    return out;
}

}  // namespace screens
