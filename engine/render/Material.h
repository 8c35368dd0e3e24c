// Material: how a surface is drawn — a shader, a blend mode and named parameters such as
// "_BaseColor" — authored as a data asset ({"asset": "Material", ...}, docs/rendering.md) or
// made in code. Every renderer using one material asset shares it: a colour set on it shows
// on all of them. For one object alone, ask its renderer for its own copy
// (MeshRenderer::MaterialInstance).
//
// Shaders: Lit (flat-shaded, the directional light, fog), Unlit (colour and fog), Particle
// (soft round sprites), Text (the glyph atlas: labels and screen text), Image (a picture, on
// screen). Every shader multiplies "_BaseColor" by the vertex colours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/ShaderGlobals.h"

#define ENGINE_SHADER_KINDS(X) X(Lit, 0) X(Unlit, 1) X(Particle, 2) X(Text, 3) X(Image, 4)
#define ENGINE_BLEND_MODES(X) X(Opaque, 0) X(Alpha, 1) X(Additive, 2)

namespace engine {

enum class ShaderKind : int32_t { ENGINE_SHADER_KINDS(DOWNRUSH_ENUM_MEMBER) };
enum class BlendMode : int32_t { ENGINE_BLEND_MODES(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, ShaderKind, ENGINE_SHADER_KINDS)
DOWNRUSH_ENUM_TRAITS(engine, BlendMode, ENGINE_BLEND_MODES)

namespace engine {

struct NamedColor {
    std::string name;
    Color value;
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("value", value);
    }
};

struct NamedFloat {
    std::string name;
    float value = 0.0f;
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("value", value);
    }
};

// One parameter as a backend uploads it.
struct MaterialParameter {
    ShaderParameterId id = 0;
    ShaderValueKind kind = ShaderValueKind::Float;
    glm::vec4 value{0.0f};
};

class Material : public DataAsset {
public:
    DOWNRUSH_TYPE(Material)
    static constexpr int OpaqueQueue = 2000;
    static constexpr int TransparentQueue = 3000;
    static constexpr std::string_view BaseColor = "_BaseColor";

    Material();
    explicit Material(ShaderKind shader, BlendMode blend = BlendMode::Opaque, Color baseColor = {1, 1, 1, 1});

    void Reflect(Reflector& r) override;

    // A separate copy with the same values, for one renderer alone.
    std::unique_ptr<Material> Clone() const;

    ShaderKind Shader() const { return shader; }
    BlendMode Blend() const { return blend; }
    bool Transparent() const { return blend != BlendMode::Opaque; }
    // Draws with the road colour ("Road_Color") instead of its base colour.
    bool Road() const { return road; }
    bool Fog() const { return fog; }
    bool DoubleSided() const { return doubleSided; }
    bool DepthTest() const { return depthTest; }
    // Lower draws first; opaque materials default to 2000, transparent ones to 3000.
    int RenderQueue() const;

    void SetShader(ShaderKind value);
    void SetBlend(BlendMode value);
    void SetRoad(bool value);
    void SetFog(bool value);
    void SetDoubleSided(bool value);
    void SetDepthTest(bool value);
    void SetRenderQueue(int value);

    // Named parameters: "_BaseColor" and any other the shader declares ("_OutlineColor").
    void SetColor(std::string_view name, const Color& value);
    void SetFloat(std::string_view name, float value);
    // White for an unset "_BaseColor"; otherwise the default when the material has no such parameter.
    Color GetColor(std::string_view name, Color fallback = {0, 0, 0, 0}) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    // Every parameter, for the backend; rebuilt after changes.
    const std::vector<MaterialParameter>& Parameters() const;
    // Grows with every change; backends re-upload parameters when it moves.
    uint64_t Version() const { return version; }
    // A number for this material alone, in creation order (draw sorting, caches).
    uint32_t RenderId() const { return renderId; }

private:
    void Changed() { ++version; }

    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    Color baseColor{1, 1, 1, 1};
    bool road = false;
    bool fog = true;
    bool doubleSided = false;
    bool depthTest = true;
    int32_t renderQueue = 0;  // 0: by blend mode
    std::vector<NamedColor> colors;
    std::vector<NamedFloat> floats;

    uint64_t version = 1;
    uint32_t renderId;
    mutable uint64_t builtVersion = 0;
    mutable std::vector<MaterialParameter> parameters;
};

}  // namespace engine
