/*
 * Keeps a material's settings and named parameters and flattens the parameters into the list a
 * backend uploads. Setters and Reflect raise the version; Parameters compares it with the version
 * it last built from and rebuilds the list only when they differ. The base colour has a field of
 * its own, so the colour methods check for its name before they search the list.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {

uint32_t NextRenderId() {
    static uint32_t next = 0;
    return ++next;
}

// The entry of `list` named `name`, or null.
template <class List>
auto* FindNamed(List& list, std::string_view name) {
    for (auto& entry : list)
        if (entry.name == name) return &entry;
    // The cast gives this return the same deduced type as the one above, const or not. front() is
    // not evaluated inside decltype, so an empty list does no harm.
    return static_cast<decltype(&list.front())>(nullptr);
}

}  // namespace

Material::Material() : renderId(NextRenderId()) {}

Material::Material(ShaderKind shader, BlendMode blend, Color baseColor)
    : shader(shader), blend(blend), baseColor(baseColor), renderId(NextRenderId()) {}

void Material::Reflect(Reflector& r) {
    r.Field("shader", shader);
    r.Field("blend", blend);
    r.Field("_BaseColor", baseColor);
    r.Field("road", road, {.tooltip = "draw with the scene's Road_Color instead of _BaseColor"});
    r.Field("fog", fog);
    r.Field("doubleSided", doubleSided);
    r.Field("depthTest", depthTest);
    r.Field("renderQueue", renderQueue, {.tooltip = "0: 2000 when opaque, 3000 when transparent"});
    r.Field("colors", colors);
    r.Field("floats", floats);
    // A reflector gets the fields themselves and can write them past the setters, so the version
    // rises whatever it did.
    Changed();
}

// Goes through the constructor, so the copy gets its own render id, a version starting at 1 and no
// built list. A field added to the class must be copied here by hand.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(shader, blend, baseColor);
    copy->road = road;
    copy->fog = fog;
    copy->doubleSided = doubleSided;
    copy->depthTest = depthTest;
    copy->renderQueue = renderQueue;
    copy->colors = colors;
    copy->floats = floats;
    return copy;
}

int Material::RenderQueue() const {
    // A set queue wins over the blend mode: 2500 stays 2500 for an Alpha material, while 0 gives
    // it 3000.
    if (renderQueue != 0) return renderQueue;
    return Transparent() ? TransparentQueue : OpaqueQueue;
}

void Material::SetShader(ShaderKind value) {
    shader = value;
    Changed();
}

void Material::SetBlend(BlendMode value) {
    blend = value;
    Changed();
}

void Material::SetRoad(bool value) {
    road = value;
    Changed();
}

void Material::SetFog(bool value) {
    fog = value;
    Changed();
}

void Material::SetDoubleSided(bool value) {
    doubleSided = value;
    Changed();
}

void Material::SetDepthTest(bool value) {
    depthTest = value;
    Changed();
}

void Material::SetRenderQueue(int value) {
    renderQueue = value;
    Changed();
}


// Replaces the entry of that name or appends one, so a name occurs once among those added here.
// The version rises even when the value stays the same.
void Material::SetColor(std::string_view name, const Color& value) {
    Changed();
    if (name == BaseColor)
        baseColor = value;
    else if (NamedColor* entry = FindNamed(colors, name))
        entry->value = value;
    else
        colors.push_back(NamedColor{std::string(name), value});
}

void Material::SetFloat(std::string_view name, float value) {
    Changed();
    if (NamedFloat* entry = FindNamed(floats, name))
        entry->value = value;
    else
        floats.push_back(NamedFloat{std::string(name), value});
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    // The base colour always has a value, so the fallback plays no part for it.
    if (name == BaseColor) return baseColor;
    const NamedColor* entry = FindNamed(colors, name);
    return entry ? entry->value : fallback;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const NamedFloat* entry = FindNamed(floats, name);
    return entry ? entry->value : fallback;
}

bool Material::HasColor(std::string_view name) const { return name == BaseColor || FindNamed(colors, name); }
bool Material::HasFloat(std::string_view name) const { return FindNamed(floats, name) != nullptr; }

const std::vector<MaterialParameter>& Material::Parameters() const {
    // version starts at 1 and builtVersion at 0, so the first call builds the list. The caller
    // gets a reference to the cache, whose contents change at the next rebuild.
    if (builtVersion == version) return parameters;
    builtVersion = version;
    parameters.clear();
    auto color = [](const Color& c) { return glm::vec4(c.r, c.g, c.b, c.a); };
    parameters.push_back({ShaderParameter::Id(BaseColor), ShaderValueKind::Color, color(baseColor)});
    for (const NamedColor& entry : colors)
        parameters.push_back({ShaderParameter::Id(entry.name), ShaderValueKind::Color, color(entry.value)});
    // A float travels in the first component, with the other three at 0.
    for (const NamedFloat& entry : floats)
        parameters.push_back({ShaderParameter::Id(entry.name), ShaderValueKind::Float, {entry.value, 0, 0, 0}});
    return parameters;
}

}  // namespace engine
