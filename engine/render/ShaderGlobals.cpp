/*
 * Keeps one process-wide list of values keyed by interned parameter id, plus a counter that lets a
 * reader notice changes without comparing values. The typed setters go through Set and the typed
 * getters through Find. Each kind is stored in the same four floats, and the getters don't check
 * which kind was written.
 */
#include "engine/render/ShaderGlobals.h"

namespace engine {
namespace {

struct State {
    std::vector<ShaderGlobal> values;
    uint64_t version = 1;
};

State& Globals() {
    static State state;
    return state;
}

}  // namespace

void ShaderGlobals::Set(std::string_view name, ShaderValueKind kind, const glm::vec4& value) {
    State& state = Globals();
    const ShaderParameterId id = ShaderParameter::Id(name);
    // Counts every write, even one that stores the same value again.
    ++state.version;
    for (ShaderGlobal& global : state.values)
        if (global.id == id) {
            global.kind = kind;
            global.value = value;
            return;
        }
    // A new name may reallocate the list, so pointers and references into it last only until then.
    state.values.push_back(ShaderGlobal{id, kind, value});
}

const ShaderGlobal* ShaderGlobals::Find(std::string_view name) {
    // Looking up a name interns it, so asking for an unset parameter still gives it an id.
    const ShaderParameterId id = ShaderParameter::Id(name);
    for (const ShaderGlobal& global : Globals().values)
        if (global.id == id) return &global;
    return nullptr;
}

void ShaderGlobals::SetFloat(std::string_view name, float value) { Set(name, ShaderValueKind::Float, {value, 0, 0, 0}); }
void ShaderGlobals::SetVector(std::string_view name, const glm::vec4& value) { Set(name, ShaderValueKind::Vector, value); }
void ShaderGlobals::SetColor(std::string_view name, const Color& c) {
    Set(name, ShaderValueKind::Color, {c.r, c.g, c.b, c.a});
}

std::optional<float> ShaderGlobals::GetFloat(std::string_view name) {
    const ShaderGlobal* global = Find(name);
    return global ? std::optional<float>(global->value.x) : std::nullopt;
}

std::optional<glm::vec4> ShaderGlobals::GetVector(std::string_view name) {
    const ShaderGlobal* global = Find(name);
    return global ? std::optional<glm::vec4>(global->value) : std::nullopt;
}

std::optional<Color> ShaderGlobals::GetColor(std::string_view name) {
    const ShaderGlobal* global = Find(name);
    if (!global) return std::nullopt;
    return Color{global->value.x, global->value.y, global->value.z, global->value.w};
}

const std::vector<ShaderGlobal>& ShaderGlobals::All() { return Globals().values; }
uint64_t ShaderGlobals::Version() { return Globals().version; }

void ShaderGlobals::Clear() {
    Globals().values.clear();
    // Counts on instead of restarting, so a reader holding an older number still sees a change.
    ++Globals().version;
}

}  // namespace engine
