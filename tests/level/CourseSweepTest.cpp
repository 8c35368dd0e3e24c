// The real chunk library over levels 1 to 10,000: every course has one start chunk with a
// full grid, one end chunk with a finish, no open exit, no two chunks' roads running into each
// other, and no road through a game-over net. Prints the spread of course lengths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "level/CourseGeometry.h"
#include "level/CourseRules.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "level/RegisterLevelTypes.h"
#include "level/StartingPositions.h"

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
// Chunks joined at an exit may meet at a slight angle: their boxes overlap a little at the seam.
constexpr float SeamTolerance = 0.6f;
constexpr float Tolerance = 0.05f;
constexpr float CarClearance = 3.0f;  // headroom a car needs above the road, metres

struct Aabb {
    glm::vec3 lo;
    glm::vec3 hi;
};

Aabb BoundsOf(const CourseBox& box) {
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) extent += glm::abs(box.axes[i]) * box.half[i];
    return {box.center - extent, box.center + extent};
}

bool Touch(const Aabb& a, const Aabb& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
           b.lo.z <= a.hi.z;
}

class RealCourses : public ::testing::TestWithParam<int32_t> {
protected:
    static void SetUpTestSuite() {
        engine::RegisterPhysicsComponents(*components);
        RegisterLevelTypes(*components, *assets);
        // The course's own files only: the rest of the content names types of other folders.
        std::vector<engine::ContentError> unreadable;
        std::vector<engine::ContentSource> sources = engine::ReadContentDirectory(DOWNRUSH_CONTENT_DIR, unreadable);
        std::erase_if(sources, [](const engine::ContentSource& source) {
            return !source.id.starts_with("chunks/") && !source.id.starts_with("sets/") && source.id != "course";
        });
        library = new engine::ContentLibrary(*components, *assets);
        library->Load(std::move(sources));
        course = library->FindAsset<CourseSettings>("course");
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }

    // Every fault of one course, as readable lines.
    std::vector<std::string> Faults(const LevelGenerator& generator) {
        std::vector<std::string> faults;
        const auto& chunks = generator.Chunks();
        auto name = [&](size_t i) { return chunks[i].source->Id(); };
        if (chunks.empty()) return {"no chunks"};

        const std::vector<CourseBox> boxes = CourseBoxes(generator);
        std::vector<bool> finishes(chunks.size(), false);
        std::vector<bool> road(chunks.size(), false);
        for (const CourseBox& box : boxes) {
            if (box.trigger && box.object->CompareTag("Finish")) finishes[box.chunk] = true;
            if (!box.trigger && box.object->Layer() == 8) road[box.chunk] = true;
        }
        // The checks below see the road as box colliders on the Ground layer.
        for (size_t i = 0; i < chunks.size(); ++i)
            if (!road[i]) faults.push_back(name(i) + ": no road (no box collider on the Ground layer)");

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
        std::vector<int> parent(chunks.size(), -1);
        size_t exits = 0;
        for (size_t i = 0; i < chunks.size(); ++i) {
            for (const ConnectionPoint* exit : chunks[i].instance->GetComponent<LevelChunk>()->GetPoints(false, true)) {
                ++exits;
                const glm::vec3 at = exit->GetTransform().Position();
                int taken = 0;
                for (size_t j = 1; j < chunks.size(); ++j)
                    if (parent[j] < 0 && glm::distance(chunks[j].joint, at) < 1e-3f) {
                        parent[j] = static_cast<int>(i);
                        ++taken;
                        break;
                    }
                if (taken == 0) faults.push_back(name(i) + ": exit \"" + exit->PointId + "\" left open");
            }
        }
        if (exits != chunks.size() - 1)
            faults.push_back(std::to_string(exits) + " exits for " + std::to_string(chunks.size()) + " chunks");

        // Roads of different chunks keep apart, and no road runs through a game-over net.
        std::vector<size_t> roads;
        std::vector<size_t> nets;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!boxes[i].trigger && boxes[i].object->Layer() == 8) roads.push_back(i);
            if (boxes[i].trigger && boxes[i].object->CompareTag("GameOver")) nets.push_back(i);
        }
        std::vector<Aabb> bounds(boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) bounds[i] = BoundsOf(boxes[i]);
        for (size_t a = 0; a < roads.size(); ++a) {
            const CourseBox& ra = boxes[roads[a]];
            for (size_t b = a + 1; b < roads.size(); ++b) {
                const CourseBox& rb = boxes[roads[b]];
                if (ra.chunk == rb.chunk || !Touch(bounds[roads[a]], bounds[roads[b]])) continue;
                const bool joined =
                    parent[ra.chunk] == static_cast<int>(rb.chunk) || parent[rb.chunk] == static_cast<int>(ra.chunk);
                if (BoxesOverlap(ra, rb, joined ? SeamTolerance : Tolerance))
                    faults.push_back(name(ra.chunk) + " and " + name(rb.chunk) + ": roads overlap");
            }
            CourseBox raised = ra;
            raised.center += ra.axes[1] * (CarClearance / 2.0f);
            raised.half.y += CarClearance / 2.0f;
            Aabb raisedBounds = BoundsOf(raised);
            for (size_t n : nets)
                if (Touch(raisedBounds, bounds[n]) && BoxesOverlap(raised, boxes[n], 0.0f))
                    faults.push_back(name(ra.chunk) + ": road runs through the game-over net of " +
                                     name(boxes[n].chunk));
        }
        std::sort(faults.begin(), faults.end());
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        return faults;
    }

    static inline engine::ComponentRegistry* components = new engine::ComponentRegistry;
    static inline engine::DataAssetRegistry* assets = new engine::DataAssetRegistry;
    static inline engine::ContentLibrary* library = nullptr;
    static inline const CourseSettings* course = nullptr;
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
        std::vector<std::string> faults = Faults(*generator);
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
