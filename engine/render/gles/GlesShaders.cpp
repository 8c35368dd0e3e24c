/*
 * Holds the GLSL text for one vertex shader and five fragment shaders and hands it out by kind.
 * Each fragment shader is the shared Common text followed by a short body that gets its colour
 * from surfaceColor, changes it and passes it through applyFog. Uniform names decide how a value
 * arrives: GlesProgram looks up those starting with "u_" by fixed role, and treats the others as
 * material or global parameters. Renaming one here therefore cuts it off from its value without a
 * compile error.
 */
#include "engine/render/gles/GlesShaders.h"

#include <string>

namespace engine::gles {
namespace {

// Attribute locations are fixed, so every vertex layout binds the same way. The model and
// normal matrices are attributes: one value for a whole draw (set without an array), or one
// per copy of an instanced draw.
const char* const Vertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMatrix;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = a_normalMatrix * a_normal;
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_viewProjection * world;
}
)";

// What every fragment shader shares: the material's colour and the scene's fog.
const char* const Common = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

uniform vec4 _BaseColor;
uniform float u_fog;   // 1 when the material takes fog
uniform float u_road;  // 1: the road colour instead of _BaseColor
uniform vec3 u_cameraPosition;

// The scene's look, set by name as global parameters (unset: zero, so no fog).
uniform vec4 Fog_Color;
uniform vec4 Fog_Far_Color;
uniform float Fog_Distance;
uniform float Fog_Hue_Offset;
uniform vec4 Road_Color;
uniform vec4 Vertical_Fog_Color;
uniform float Vertical_Fog_Fade;
uniform float Vertical_Fog_Height;

// Turns the hue by `turns` of the colour wheel (a rotation about the grey axis).
vec3 hueShift(vec3 color, float turns) {
    const vec3 grey = vec3(0.57735027);
    float angle = turns * 6.2831853;
    float c = cos(angle);
    return color * c + cross(grey, color) * sin(angle) + grey * dot(grey, color) * (1.0 - c);
}

vec3 applyFog(vec3 color) {
    if (u_fog < 0.5) return color;
    // Distance fog: the near colour at the camera turning into the far colour at
    // Fog_Distance, each as strong as its alpha; hues drift by Fog_Hue_Offset on the way.
    float t = Fog_Distance > 0.0 ? clamp(distance(v_world, u_cameraPosition) / Fog_Distance, 0.0, 1.0) : 0.0;
    color = clamp(hueShift(color, Fog_Hue_Offset * t), 0.0, 1.0);
    vec4 fog = mix(Fog_Color, Fog_Far_Color, t);
    color = mix(color, fog.rgb, smoothstep(0.0, 1.0, t) * fog.a);
    // Height fog: what lies more than Vertical_Fog_Height below the camera sinks into
    // Vertical_Fog_Color, fully so 1 / Vertical_Fog_Fade metres further down.
    float below = (u_cameraPosition.y - v_world.y) - Vertical_Fog_Height;
    float sink = clamp(below * Vertical_Fog_Fade, 0.0, 1.0) * Vertical_Fog_Color.a;
    return mix(color, Vertical_Fog_Color.rgb, sink);
}

vec4 surfaceColor() {
    vec4 base = _BaseColor;
    if (u_road > 0.5) {
        base = Road_Color;
        // A road colour written in bytes (any channel above 1) reads as 0..255.
        if (max(max(base.r, base.g), base.b) > 1.0) base /= 255.0;
    }
    return base * v_color;
}
)";

// The normal is normalized again because interpolation and scaled models change its length;
// u_toLight is used as it comes, so it must be of unit length. Back faces flip their normal so
// double-sided surfaces are lit from either side, which depends on the clockwise winding set in
// Init. With ambient 0.2, light 0.8 and a dot product of 0.5, the surface colour is multiplied by
// 0.6.
const char* const Lit = R"(
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;
void main() {
    vec4 surface = surfaceColor();
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) normal = -normal;
    float diffuse = max(dot(normal, u_toLight), 0.0);
    vec3 lit = surface.rgb * (u_ambientColor + u_lightColor * diffuse);
    o_color = vec4(applyFog(lit), surface.a);
}
)";

// Declares no light uniforms, so their locations stay -1 and Use skips them.
const char* const Unlit = R"(
void main() {
    vec4 surface = surfaceColor();
    o_color = vec4(applyFog(surface.rgb), surface.a);
}
)";

// Maps uv from 0..1 to -1..1, so r is the distance from the quad's centre. Alpha is full up to
// 0.55 and gone at 1, which leaves the corners, at about 1.41, empty; at u 0.8875 and v 0.5, r is
// 0.775 and alpha is halved.
const char* const Particle = R"(
void main() {
    vec4 surface = surfaceColor();
    float r = length(v_uv * 2.0 - 1.0);
    float soft = 1.0 - smoothstep(0.55, 1.0, r);
    o_color = vec4(applyFog(surface.rgb), surface.a * soft);
}
)";

// Glyphs are distance fields: 0.5 is the edge, less is outside (the outline's room).
const char* const Text = R"(
uniform sampler2D u_texture;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
void main() {
    vec4 surface = surfaceColor();
    float d = texture(u_texture, v_uv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float rim = smoothstep(0.5 - _OutlineWidth - w, 0.5 - _OutlineWidth + w, d);
    vec3 rgb = mix(_OutlineColor.rgb, surface.rgb, fill);
    float alpha = max(fill * surface.a, rim * _OutlineColor.a * surface.a);
    o_color = vec4(applyFog(rgb), alpha);
}
)";

// The texture is multiplied by the material and vertex colours, alpha included, so white in both
// shows the picture unchanged apart from fog.
const char* const Image = R"(
uniform sampler2D u_texture;
void main() {
    vec4 surface = surfaceColor() * texture(u_texture, v_uv);
    o_color = vec4(applyFog(surface.rgb), surface.a);
}
)";

// Common has to come first: the #version line must open the source, and GLSL needs functions
// declared before they are used.
std::string Join(const char* body) { return std::string(Common) + body; }

}  // namespace

// Every program gets this same text and so the same attribute locations, which lets a vertex array
// work with whichever program is current.
const char* VertexShaderSource() { return Vertex; }

// The joined texts are built on the first call and live until the program exits, so the returned
// pointers stay valid.
const char* FragmentShaderSource(ShaderKind kind) {
    static const std::string lit = Join(Lit), unlit = Join(Unlit), particle = Join(Particle), text = Join(Text),
                             image = Join(Image);
    switch (kind) {
        case ShaderKind::Lit: return lit.c_str();
        case ShaderKind::Unlit: return unlit.c_str();
        case ShaderKind::Particle: return particle.c_str();
        case ShaderKind::Text: return text.c_str();
        case ShaderKind::Image: return image.c_str();
    }
    // Reached only by a value outside the five kinds, which draws as unlit.
    return unlit.c_str();
}

}  // namespace engine::gles
