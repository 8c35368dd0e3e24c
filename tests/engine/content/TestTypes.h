// Test-only component and data asset types for the content tests: one component with a field
// of every kind, a small target component, a hook recorder, and two data assets.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DataAsset.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine::content_test {

enum class Speed : int32_t { Slow = 0, Fast = 1, Ludicrous = 7 };

}  // namespace engine::content_test

template <>
struct engine::EnumTraits<engine::content_test::Speed> {
    static constexpr std::string_view TypeName = "Speed";
    static constexpr EnumMember Members[] = {{"Slow", 0}, {"Fast", 1}, {"Ludicrous", 7}};
};

namespace engine::content_test {

// An interface some components carry (fields may refer to components by interface).
class Tagged {
public:
    virtual ~Tagged() = default;
    virtual int TagNumber() const = 0;
};

// A component other fields point at.
class Marker : public Component, public Tagged {
public:
    DOWNRUSH_TYPE(Marker)
    int TagNumber() const override { return id; }
    int32_t id = 0;
    float Weight = 1.0f;
    void SetWeight(float value) { Weight = value; }
    void Reflect(Reflector& r) override {
        r.Field("id", id);
        r.Field("Weight", Weight);
        r.Method<&Marker::SetWeight>("SetWeight", this);
    }
};

class Note : public DataAsset {
public:
    DOWNRUSH_TYPE(Note)
    std::string text;
    Ref<SceneObject> owner;  // not allowed in content: assets cannot point at scene objects
    void SetText(const std::string& value) { text = value; }
    void Reflect(Reflector& r) override {
        r.Field("text", text);
        r.Field("owner", owner);
        r.Method<&Note::SetText>("SetText", this);
    }
};

class TestSet : public DataAsset {
public:
    DOWNRUSH_TYPE(TestSet)
    std::string title;
    float weight = 1.0f;
    std::vector<TemplateRef<Marker>> chunks;
    std::vector<const TestSet*> includes;
    const Note* note = nullptr;
    int loadedCalls = 0;
    void Reflect(Reflector& r) override {
        r.Field("title", title);
        r.Field("weight", weight);
        r.Field("chunks", chunks);
        r.Field("includes", includes);
        r.Field("note", note);
    }
    void OnLoaded() override { ++loadedCalls; }
};

// An embedded record, like the tuning records the game embeds in its components.
struct Tuning {
    static constexpr std::string_view StaticTypeName = "Tuning";
    float gain = 1.0f;
    int32_t steps = 0;
    std::vector<std::string> labels;
    Ref<SceneObject> target;
    void Reflect(Reflector& r) {
        r.Field("gain", gain);
        r.Field("steps", steps);
        r.Field("labels", labels);
        r.Field("target", target);
    }
};

// A field attribute, as the parameters editor's markers will be.
struct Range : FieldAttribute {
    Range(float min, float max) : min(min), max(max) {}
    float min;
    float max;
};

class AllKinds : public Component {
public:
    DOWNRUSH_TYPE(AllKinds)
    bool flag = false;
    int32_t count = 0;
    uint32_t mask = 0;
    int64_t big = 0;
    float ratio = 0.0f;
    std::string label;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint;
    Color32 tint32;
    Speed speed = Speed::Slow;
    std::array<int32_t, 3> triple{};
    std::vector<float> weights;
    std::vector<glm::vec3> points;
    Ref<SceneObject> anchor;
    Ref<Marker> marker;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Tagged>> tagged;
    const Note* note = nullptr;
    std::vector<const Note*> notes;
    const ObjectTemplate* spawn = nullptr;
    TemplateRef<Marker> chunk;
    Tuning tuning;
    std::vector<Tuning> tunings;
    AuthoredEvent<float> changed;

    void Reflect(Reflector& r) override {
        r.Field("flag", flag);
        r.Field("count", count, {.markers = {"Tunable"}, .tooltip = "how many"});
        r.Field("mask", mask);
        r.Field("big", big);
        static const Range unit{0.0f, 1.0f};
        r.Field("ratio", ratio, {.attributes = {&unit}});
        r.Field("label", label);
        r.Field("v2", v2);
        r.Field("v3", v3);
        r.Field("v4", v4);
        r.Field("turn", turn);
        r.Field("tint", tint);
        r.Field("tint32", tint32);
        r.Field("speed", speed);
        r.Field("triple", triple);
        r.Field("weights", weights);
        r.Field("points", points);
        r.Field("anchor", anchor);
        r.Field("marker", marker);
        r.Field("objects", objects);
        r.Field("tagged", tagged);
        r.Field("note", note);
        r.Field("notes", notes);
        r.Field("spawn", spawn);
        r.Field("chunk", chunk);
        r.Field("tuning", tuning);
        r.Field("tunings", tunings);
        r.Field("changed", changed);
    }
};

// Writes "<label>.Awake" / "<label>.OnEnable" into the journal, and whether its reference was
// already set when Awake ran.
class HookLog : public Component {
public:
    DOWNRUSH_TYPE(HookLog)
    static inline std::vector<std::string>* journal = nullptr;
    std::string label;
    Ref<HookLog> next;
    void Reflect(Reflector& r) override {
        r.Field("label", label);
        r.Field("next", next);
    }
    void Awake() override {
        if (journal) journal->push_back(label + ".Awake" + (next ? "(next " + next->label + ")" : ""));
    }
    void OnEnable() override {
        if (journal) journal->push_back(label + ".OnEnable");
    }
};

inline void RegisterTestTypes(ComponentRegistry& components, DataAssetRegistry& assets) {
    components.Register<AllKinds>();
    components.Register<Marker>();
    components.Register<HookLog>();
    assets.Register<Note>();
    assets.Register<TestSet>();
}

// Registries holding the test types, shared by the content tests.
struct TestRegistries {
    ComponentRegistry components;
    DataAssetRegistry assets;
    TestRegistries() { RegisterTestTypes(components, assets); }
};

inline const TestRegistries& Registries() {
    static const TestRegistries registries;
    return registries;
}

inline std::string FixturePath(const std::string& relative) {
    return std::string(DOWNRUSH_FIXTURES_DIR) + "/content/" + relative;
}

// The valid fixture library, its files named "valid/<id>.json" in messages.
inline std::vector<ContentSource> ValidSources() {
    std::vector<ContentError> errors;
    std::vector<ContentSource> sources = ReadContentDirectory(FixturePath("valid"), errors);
    for (ContentSource& source : sources) source.file = "valid/" + source.id + ".json";
    return sources;
}

// One template from JSON text, loaded alone with the test types.
inline ContentSource Source(std::string id, std::string text) { return {id, id + ".json", std::move(text)}; }

}  // namespace engine::content_test
