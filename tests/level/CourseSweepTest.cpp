// The real chunk library over levels 1 to 10,000: every course has one start chunk with a
// full grid, one end chunk with a finish, no open exit, ground in every chunk, no two chunks'
// roads running into each other (or one passing too close above the other), no road through a
// game-over net, and no scenery standing in a road. Prints the spread of course lengths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "level/CourseGeometry.h"
#include "level/CourseRules.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "level/StartingPositions.h"
#include "race/Collectible.h"
#include "race/PickupBoost.h"
#include "tests/level/CourseContent.h"
#include "tests/level/LevelFixtures.h"

namespace level {
namespace {

// Levels 1 to 10,000 in shards of 1,000, so that the shards run side by side. The sanitizer
// and clang builds look for memory and portability faults, which any level shows, not for
// content faults, which do not depend on the build: they sweep the first 100 of each shard.
constexpr int32_t Shards = 10;
constexpr int32_t LevelsPerShard = 1000;
#if defined(__SANITIZE_ADDRESS__) || defined(__clang__)
constexpr int32_t SweptPerShard = 100;
#else
constexpr int32_t SweptPerShard = LevelsPerShard;
#endif
constexpr size_t GridSize = 12;
constexpr float Cell = 1.0f;         // metres: the grid the road surfaces are sampled on
constexpr float Inset = 0.05f;       // samples this close to a triangle's edge do not count: seams touch
constexpr float CarClearance = 3.0f;  // headroom a car needs above the road, metres
constexpr float DeckDepth = 1.0f;     // a road's thickness under its surface
constexpr float FlatProp = 0.1f;      // scenery this low over a road is paint on it (a start line)

// One sample per road cell, with the chunk it belongs to.
struct RoadSample {
    SurfaceSample at;
    size_t chunk;
};

glm::vec3 CentreOf(const RoadSample& s) {
    return {(static_cast<float>(s.at.column) + 0.5f) * Cell, s.at.y, (static_cast<float>(s.at.row) + 0.5f) * Cell};
}

// The road samples bucketed by cell over the course's bounding grid: a counting sort, which
// stays quick in debug builds where a comparison sort of some 25,000 samples a course was the
// sweep's largest cost.
class RoadGrid {
public:
    explicit RoadGrid(const std::vector<RoadSample>& unsorted) {
        if (unsorted.empty()) return;
        int32_t column1 = unsorted[0].at.column, row1 = unsorted[0].at.row;
        column0 = column1;
        row0 = row1;
        for (const RoadSample& s : unsorted) {
            column0 = std::min(column0, s.at.column);
            column1 = std::max(column1, s.at.column);
            row0 = std::min(row0, s.at.row);
            row1 = std::max(row1, s.at.row);
        }
        columns = column1 - column0 + 1;
        rows = row1 - row0 + 1;
        starts.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows) + 1, 0);
        for (const RoadSample& s : unsorted) ++starts[CellOf(s.at.column, s.at.row) + 1];
        for (size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
        std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
        samples.resize(unsorted.size());
        for (const RoadSample& s : unsorted) samples[next[CellOf(s.at.column, s.at.row)]++] = s;
    }

    // Calls visit(first, last) with the samples of each cell that has any.
    template <class Visit>
    void ForEachCell(Visit visit) const {
        for (size_t c = 0; c + 1 < starts.size(); ++c)
            if (starts[c] < starts[c + 1]) visit(&samples[starts[c]], &samples[starts[c + 1]]);
    }

    // The samples whose cells lie within [lo, hi] seen from above.
    template <class Visit>
    void ForCellsIn(const glm::vec3& lo, const glm::vec3& hi, Visit visit) const {
        if (samples.empty()) return;
        const auto cell = [](float v) { return static_cast<int32_t>(std::floor(v / Cell)); };
        const int32_t c0 = std::max(cell(lo.x), column0), c1 = std::min(cell(hi.x), column0 + columns - 1);
        const int32_t r0 = std::max(cell(lo.z), row0), r1 = std::min(cell(hi.z), row0 + rows - 1);
        for (int32_t column = c0; column <= c1; ++column)
            for (int32_t row = r0; row <= r1; ++row) {
                const size_t c = CellOf(column, row);
                for (uint32_t k = starts[c]; k < starts[c + 1]; ++k) visit(samples[k]);
            }
    }

private:
    size_t CellOf(int32_t column, int32_t row) const {
        return static_cast<size_t>(column - column0) * static_cast<size_t>(rows) + static_cast<size_t>(row - row0);
    }

    int32_t column0 = 0, row0 = 0, columns = 0, rows = 0;
    std::vector<uint32_t> starts;  // per cell, the first of its samples; one more at the end
    std::vector<RoadSample> samples;
};

// Scenery: what is drawn without a collider, unless it is mounted on a wall or barrier (an
// ancestor inside the chunk with a solid collider), where it stands where that stands, or is
// the look of a pickup (under a trigger that carries a pickup: a pad's paint, an orb's gem),
// which cars are meant to drive through.
bool IsScenery(const engine::SceneObject& object, const engine::SceneObject& chunk) {
    if (object.GetComponent<engine::Collider>()) return false;
    for (const engine::SceneObject* o = object.Parent(); o && o != &chunk; o = o->Parent()) {
        const auto* c = o->GetComponent<engine::Collider>();
        if (c && !c->IsTrigger()) return false;
        if (c && (o->GetComponent<race::PickupBoost>() || o->GetComponent<race::Collectible>())) return false;
    }
    return true;
}

// Every fault of one course, as readable lines.
std::vector<std::string> CourseFaults(const LevelGenerator& generator) {
    std::vector<std::string> faults;
    const auto& chunks = generator.Chunks();
    auto name = [&](size_t i) { return chunks[i].source->Id(); };
    if (chunks.empty()) return {"no chunks"};

    const std::vector<CourseShape> shapes = CourseShapes(generator, ShapeTriangles::BoxesAndGroundTops);
    std::vector<RoadSample> road;
    road.reserve(1 << 15);  // a course has some 25,000 road cells
    std::vector<SurfaceSample> scratch;
    std::vector<bool> finishes(chunks.size(), false);
    std::vector<bool> ground(chunks.size(), false);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const CourseShape& shape = shapes[i];
        if (shape.trigger && shape.object->CompareTag("Finish")) finishes[shape.chunk] = true;
        if (!IsGround(shape)) continue;
        scratch.clear();
        SampleSurface(shape, static_cast<uint32_t>(i), Cell, Inset, scratch);
        if (!scratch.empty()) ground[shape.chunk] = true;
        for (const SurfaceSample& s : scratch) road.push_back({s, shape.chunk});
    }
    const RoadGrid cells(road);
    // The checks below see the road as mesh or box colliders on the Ground layer.
    for (size_t i = 0; i < chunks.size(); ++i)
        if (!ground[i]) faults.push_back(name(i) + ": no ground (no collider on the Ground layer to drive on)");

    // One start (first), one end on the main course with a finish volume.
    size_t ends = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const LevelChunk* chunk = chunks[i].instance->GetComponent<LevelChunk>();
        if (chunk->StartChunk != (i == 0)) faults.push_back(name(i) + ": a start chunk out of place");
        if (!chunk->EndChunk) continue;
        ++ends;
        if (!chunks[i].OnMainCourse()) faults.push_back(name(i) + ": an end chunk on a side branch");
        if (!finishes[i]) faults.push_back(name(i) + ": an end chunk without a finish volume");
    }
    if (ends != 1) faults.push_back(std::to_string(ends) + " end chunks");
    const auto* grid = chunks[0].instance->GetComponent<StartingPositions>();
    if (!grid || grid->Positions.size() != GridSize) faults.push_back("the start chunk's grid is not 12 slots");

    // Every exit took exactly one chunk: pair each chunk's joint with the exit it sits on.
    size_t exits = 0;
    std::vector<bool> joined(chunks.size(), false);
    for (size_t i = 0; i < chunks.size(); ++i) {
        for (const ConnectionPoint* exit : chunks[i].instance->GetComponent<LevelChunk>()->GetPoints(false, true)) {
            ++exits;
            const glm::vec3 at = exit->GetTransform().Position();
            bool taken = false;
            for (size_t j = 1; j < chunks.size() && !taken; ++j)
                if (!joined[j] && glm::distance(chunks[j].joint, at) < 1e-3f) taken = joined[j] = true;
            if (!taken) faults.push_back(name(i) + ": exit \"" + exit->PointId + "\" left open");
        }
    }
    if (exits != chunks.size() - 1)
        faults.push_back(std::to_string(exits) + " exits for " + std::to_string(chunks.size()) + " chunks");

    // Roads of different chunks keep apart: no cell of one under or over another's closer
    // than a car's headroom and a deck.
    cells.ForEachCell([&](const RoadSample* first, const RoadSample* last) {
        for (const RoadSample* a = first; a < last; ++a)
            for (const RoadSample* b = a + 1; b < last; ++b)
                if (a->chunk != b->chunk && std::abs(a->at.y - b->at.y) < CarClearance + DeckDepth)
                    faults.push_back(name(std::min(a->chunk, b->chunk)) + " and " + name(std::max(a->chunk, b->chunk)) +
                                     ": roads overlap");
    });

    // No road runs through a game-over net (a car on it would be out), and the nets are
    // where a falling car would meet them: under the road.
    for (const CourseShape& net : shapes) {
        if (!net.trigger || !net.box || !net.object->CompareTag("GameOver")) continue;
        cells.ForCellsIn(net.lo, net.hi, [&](const RoadSample& s) {
            if (s.at.y > net.hi.y || s.at.y + CarClearance < net.lo.y) return;
            const glm::vec3 p = CentreOf(s);
            for (float up = 0.0f; up <= CarClearance; up += 1.0f)
                if (net.box->Contains(p + glm::vec3(0.0f, up, 0.0f))) {
                    faults.push_back(name(s.chunk) + ": road runs through the game-over net of " + name(net.chunk));
                    return;
                }
        });
    }

    // Scenery stands clear of every road (its own chunk's too); paint on a road is fine.
    for (size_t i = 0; i < chunks.size(); ++i) {
        const engine::SceneObject& instance = *chunks[i].instance;
        for (const engine::MeshRenderer* renderer : instance.GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::SceneObject& prop = renderer->Owner();
            const auto* filter = prop.GetComponent<engine::MeshFilter>();
            if (!filter || !filter->GetMesh() || !IsScenery(prop, instance)) continue;
            const engine::Bounds& local = filter->GetMesh()->GetBounds();
            const glm::mat4 world = prop.GetTransform().LocalToWorld();
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner((k & 1) ? local.max.x : local.min.x, (k & 2) ? local.max.y : local.min.y,
                                       (k & 4) ? local.max.z : local.min.z);
                const glm::vec3 p(world * glm::vec4(corner, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            bool blocks = false;
            cells.ForCellsIn(lo, hi, [&](const RoadSample& s) {
                blocks = blocks || (hi.y > s.at.y + FlatProp && lo.y < s.at.y + CarClearance);
            });
            if (blocks) faults.push_back(name(i) + ": scenery \"" + prop.Name() + "\" stands in a road");
        }
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

// The checks themselves, on a three-chunk fixture course whose middle chunk has one fault.
std::string Road(const std::string& name, float length, const std::string& layer = "Ground", float z = 0.0f) {
    const std::string shape = R"({"shape": "road", "length": )" + std::to_string(length) + R"(, "width": 16})";
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": [0, 0, )" + std::to_string(z) +
           R"(], "components": [{"type": "MeshFilter", "mesh": )" + shape +
           R"(}, {"type": "MeshRenderer"}, {"type": "MeshCollider", "mesh": )" + shape + "}]}";
}

std::string Net(float y) {
    return R"({"name": "Net", "tag": "GameOver", "position": [0, )" + std::to_string(y) +
           R"(, 10], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [40, 2, 16]}]})";
}

TEST(CourseFaults, EachCheckFindsItsFault) {
    using namespace testing;
    struct Case {
        const char* what;
        std::vector<std::string> piece;  // the middle chunk's children besides its entry
        std::vector<std::string> faults;
    };
    const std::string out = Exit("road", {0, 0, 20});
    const Case cases[] = {
        {"a sound course", {Road("Road", 20), Net(-12), out}, {}},
        {"a road on the wrong layer", {Road("Road", 20, "Default"), Net(-12), out},
         {"chunks/piece: no ground (no collider on the Ground layer to drive on)"}},
        {"a net where the road is", {Road("Road", 20), Net(0.5f), out},
         {"chunks/piece: road runs through the game-over net of chunks/piece"}},
        {"a rock drawn in the road",
         {Road("Road", 20), Net(-12), out,
          R"({"name": "Rock", "position": [3, 0, 10], "components": [{"type": "MeshFilter", "mesh": {"shape": "block"}}, {"type": "MeshRenderer"}]})"},
         {"chunks/piece: scenery \"Rock\" stands in a road"}},
        {"the next chunk placed on top of this one's road", {Road("Road", 20), Net(-12), Exit("road", {0, 0, 8})},
         {"chunks/piece and chunks/end: roads overlap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseFixture f;
        RegisterChunkBodyTypes(f.components, f.assets);
        std::vector<std::string> slots;
        std::string positions;
        for (int i = 0; i < 12; ++i) {
            slots.push_back(R"({"name": "Slot)" + std::to_string(i) + R"(", "position": [0, 0.6, 2]})");
            positions += (i ? ", " : "") + std::string("\"Slot") + std::to_string(i) + "\"";
        }
        std::vector<std::string> start{Road("Road", 20), Net(-12), out};
        start.insert(start.end(), slots.begin(), slots.end());
        f.Add("chunks/start", Chunk("Start", R"("StartChunk": true)", start,
                                    R"({"type": "StartingPositions", "Positions": [)" + positions + "]}"));
        std::vector<std::string> piece{Entry("road")};
        piece.insert(piece.end(), c.piece.begin(), c.piece.end());
        f.Add("chunks/piece", Chunk("Piece", "", piece));
        f.Add("chunks/end",
              Chunk("End", R"("EndChunk": true)",
                    {Entry("road"), Road("Road", 20), Net(-12),
                     R"({"name": "Line", "tag": "Finish", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 6, 2]}]})"}));
        f.Add("sets/main", Set({"chunks/start", "chunks/piece", "chunks/end"}));
        f.Load();
        f.Generate(1, 2);
        ASSERT_EQ(f.Placed(), (std::vector<std::string>{"Start", "Piece", "End"}));
        EXPECT_EQ(CourseFaults(*f.generator), c.faults);
    }
}

class RealCourses : public testing::RealCourseContent<::testing::TestWithParam<int32_t>> {
protected:
    void SetUp() override { course = library->FindAsset<CourseSettings>("course"); }
    const CourseSettings* course = nullptr;
};

class RealContent : public RealCourses {};

TEST_F(RealContent, PassesItsOwnCheck) {
    for (const auto& error : library->Errors()) ADD_FAILURE() << error.ToString();
    for (const auto& error : CheckCourseContent(*library, DOWNRUSH_CONTENT_DIR)) ADD_FAILURE() << error.ToString();
    ASSERT_NE(course, nullptr);
}

TEST_P(RealCourses, EveryLevelBuildsACompleteCourse) {
    const int32_t firstLevel = 1 + GetParam() * LevelsPerShard;
    const int32_t lastLevel = firstLevel + SweptPerShard - 1;
    ASSERT_NE(course, nullptr);
    engine::Log::SetQuiet(true);
    engine::Scene scene;
    auto* generator = scene.CreateObject("Course").AddComponent<LevelGenerator>();
    std::vector<float> lengths;
    int failures = 0;
    for (int32_t level = firstLevel; level <= lastLevel && failures < 10; ++level) {
        engine::LogCapture log;
        generator->Generate(course->sets, level, course->primaryChunksCount, false);
        std::vector<std::string> faults = CourseFaults(*generator);
        for (const std::string& error : log.Errors()) faults.push_back("logged: " + error);
        if (!faults.empty()) {
            ++failures;
            ADD_FAILURE() << "level " << level << ":\n  " << ::testing::PrintToString(faults);
        }
        lengths.push_back(MainCourseLength(*generator));
        scene.RunFrame(0.0f);  // as the game would: the old course goes, finished routines are dropped
    }
    engine::Log::SetQuiet(false);
    std::sort(lengths.begin(), lengths.end());
    std::printf("main course length over levels %d-%d: min %.0f m, median %.0f m, max %.0f m\n", firstLevel, lastLevel,
                lengths.front(), lengths[lengths.size() / 2], lengths.back());
}

INSTANTIATE_TEST_SUITE_P(Levels, RealCourses, ::testing::Range(0, Shards));

}  // namespace
}  // namespace level
