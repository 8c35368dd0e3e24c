// Small chunk templates written inline for the generator's tests, a library that loads them
// with the course's types, and a scene with a generator to build courses in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "level/LevelChunksSet.h"
#include "level/LevelGenerator.h"
#include "level/RegisterLevelTypes.h"

namespace level::testing {

inline std::string Vec(const glm::vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// A child object carrying one connection point. `fields` adds ConnectionPoint fields.
inline std::string Point(const std::string& name, const std::string& type, const std::string& id,
                         const glm::vec3& position = {}, const glm::vec3& rotation = {},
                         const std::string& fields = "") {
    std::string text = R"({"name": ")" + name + R"(", "position": )" + Vec(position) + R"(, "rotation": )" +
                       Vec(rotation) + R"(, "components": [{"type": "ConnectionPoint", "Type": ")" + type + "\"";
    if (!id.empty()) text += R"(, "PointId": ")" + id + "\"";
    if (!fields.empty()) text += ", " + fields;
    return text + "}]}";
}
inline std::string Entry(const std::string& id, const std::string& fields = "", const std::string& name = "In") {
    return Point(name, "Entry", id, {}, {}, fields);
}
inline std::string Exit(const std::string& id, const glm::vec3& position, const std::string& order = "Primary",
                        const std::string& name = "Out", const glm::vec3& rotation = {}) {
    return Point(name, "Exit", id, position, rotation, R"("Order": ")" + order + "\"");
}

// A chunk template: LevelChunk fields (e.g. R"("StartChunk": true)"), its children, and
// more root components.
inline std::string Chunk(const std::string& name, const std::string& chunkFields,
                         const std::vector<std::string>& children, const std::string& rootComponents = "") {
    std::string text = R"({"root": {"name": ")" + name + R"(", "components": [{"type": "LevelChunk")";
    if (!chunkFields.empty()) text += ", " + chunkFields;
    text += "}";
    if (!rootComponents.empty()) text += ", " + rootComponents;
    text += R"(], "children": [)";
    for (size_t i = 0; i < children.size(); ++i) text += (i ? ", " : "") + children[i];
    return text + "]}}";
}

// A start chunk with a two-slot grid and one primary exit 10 m ahead.
inline std::string StartChunk(const std::string& exitId = "road", const std::string& chunkFields = "") {
    return Chunk("Start", std::string(R"("StartChunk": true)") + (chunkFields.empty() ? "" : ", " + chunkFields),
                 {Exit(exitId, {0, 0, 10}), R"({"name": "Slot0", "position": [-2, 0, 2]})",
                  R"({"name": "Slot1", "position": [2, 0, 2]})"},
                 R"({"type": "StartingPositions", "Positions": ["Slot0", "Slot1"]})");
}

// A straight piece `length` metres long from entry to exit.
inline std::string Straight(const std::string& name, const std::string& entryId, const std::string& exitId,
                            float length = 10.0f, const std::string& chunkFields = "") {
    std::vector<std::string> children{Entry(entryId)};
    if (!exitId.empty()) children.push_back(Exit(exitId, {0, 0, length}));
    return Chunk(name, chunkFields, children);
}

inline std::string Set(const std::vector<std::string>& chunkIds) {
    std::string text = R"({"asset": "LevelChunksSet", "chunks": [)";
    for (size_t i = 0; i < chunkIds.size(); ++i) text += (i ? ", " : "") + std::string("\"@") + chunkIds[i] + "\"";
    return text + "]}";
}

class CourseFixture {
public:
    // The generator's information lines stay off stderr; captures still see them.
    CourseFixture() {
        RegisterLevelTypes(components, assets);
        engine::Log::SetQuiet(true);
    }
    ~CourseFixture() { engine::Log::SetQuiet(false); }

    void Add(const std::string& id, std::string text) { sources.push_back({id, id + ".json", std::move(text)}); }
    // Loads what was added; a test fixture must load cleanly.
    void Load() {
        library = std::make_unique<engine::ContentLibrary>(components, assets);
        library->Load(std::move(sources));
        for (const auto& error : library->Errors()) ADD_FAILURE() << error.ToString();
        generator = scene.CreateObject("Generator").AddComponent<LevelGenerator>();
    }
    const LevelChunksSet* SetOf(const std::string& id) const { return library->FindAsset<LevelChunksSet>(id); }
    const ChunkTemplate& TemplateOf(const std::string& setId, size_t index) const {
        return SetOf(setId)->Templates()[index];
    }

    void Generate(int32_t levelNumber, int32_t primaryChunksCount, const std::string& setId = "sets/main") {
        generator->Generate({SetOf(setId)}, levelNumber, primaryChunksCount, false);
    }
    // Root names of the placed chunks, in placement order.
    std::vector<std::string> Placed() const {
        std::vector<std::string> names;
        for (const PlacedChunk& chunk : generator->Chunks()) names.push_back(chunk.instance->Name());
        return names;
    }

    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    std::vector<engine::ContentSource> sources;
    std::unique_ptr<engine::ContentLibrary> library;
    engine::Scene scene;
    LevelGenerator* generator = nullptr;
};

// How many 32-bit draws the shared generator made since it was seeded with `seed`; -1 when
// more than `limit`.
inline int DrawsSince(int32_t seed, int limit = 10000) {
    const engine::Random now = engine::Random::Shared();
    engine::Random reference(seed);
    for (int draws = 0; draws <= limit; ++draws) {
        engine::Random a = now;
        engine::Random b = reference;
        bool same = true;
        for (int k = 0; k < 4 && same; ++k) same = a.NextUInt() == b.NextUInt();
        if (same) return draws;
        reference.NextUInt();
    }
    return -1;
}

}  // namespace level::testing
