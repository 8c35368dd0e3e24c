/*
 * Hands out six shared materials, each a function-local static built on the first call and
 * returned by reference from then on. MakeScreen sets up the two for the screen layer; the others
 * are configured where they are declared. Callers share one object, so a change through a returned
 * reference reaches every user of that material.
 */
#include "engine/render/BuiltinMaterials.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<Material> MakeScreen(ShaderKind shader) {
    auto material = std::make_unique<Material>(shader, BlendMode::Alpha);
    // Without the depth test, scene geometry already drawn cannot hide text or pictures on the
    // screen layer.
    material->SetDepthTest(false);
    material->SetFog(false);
    material->SetDoubleSided(true);
    return material;
}

}  // namespace

Material& BuiltinMaterials::Lit() {
    static Material material(ShaderKind::Lit);
    return material;
}

Material& BuiltinMaterials::Particle() {
    // The lambda runs once, as the static's initialiser, so the settings are complete before any
    // caller sees the material.
    static const std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>(ShaderKind::Particle, BlendMode::Alpha);
        m->SetDoubleSided(true);
        return m;
    }();
    return *material;
}

Material& BuiltinMaterials::Line() {
    static const std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>(ShaderKind::Unlit, BlendMode::Alpha);
        m->SetDoubleSided(true);
        return m;
    }();
    return *material;
}

Material& BuiltinMaterials::LabelText() {
    static const std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>(ShaderKind::Text, BlendMode::Alpha);
        m->SetDoubleSided(true);
        // A dark rim keeps "2nd" readable over sky, road and fog alike.
        m->SetColor("_OutlineColor", Color{0.08f, 0.08f, 0.12f, 0.9f});
        m->SetFloat("_OutlineWidth", 0.18f);
        return m;
    }();
    return *material;
}

Material& BuiltinMaterials::ScreenText() {
    static const std::unique_ptr<Material> material = MakeScreen(ShaderKind::Text);
    return *material;
}

Material& BuiltinMaterials::ScreenImage() {
    static const std::unique_ptr<Material> material = MakeScreen(ShaderKind::Image);
    return *material;
}

}  // namespace engine
