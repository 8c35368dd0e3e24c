/*
 * Generates the levels one by one with a single LevelGenerator in a private scene and notes each
 * course's fingerprint, length and problems. Each round clears the shared problem list, generates,
 * measures, then runs one frame before the next level.
 */
#include "app/CourseFingerprints.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "level/CourseReport.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"

namespace app {

std::optional<std::vector<BuiltCourseFacts>> BuildCourses(const engine::ContentLibrary& content, int32_t first,
                                                          int32_t last, std::string& error) {
    const auto* settings = content.FindAsset<level::CourseSettings>(CourseSettingsId);
    if (!settings) {
        error = std::string("the content has no course settings \"") + CourseSettingsId + "\" (a CourseSettings asset)";
        return std::nullopt;
    }
    // The generator's information lines are many and say nothing here.
    const bool quiet = engine::Log::Quiet();
    // Holds beyond this function, so the old value is put back after the loop. The scene's block
    // ends before that, which hushes anything its teardown logs too.
    engine::Log::SetQuiet(true);
    std::vector<BuiltCourseFacts> built;
    {
        engine::Scene scene;
        auto* generator = scene.CreateObject("Course").AddComponent<level::LevelGenerator>();
        std::vector<std::string> problems;
        generator->problemSink = &problems;
        // The counter has 64 bits because with `last` at 2147483647 an int32_t would overflow on
        // the final ++.
        for (int64_t level = first; level <= last; ++level) {
            problems.clear();
            generator->Generate(settings->sets, static_cast<int32_t>(level), settings->primaryChunksCount, false);
            BuiltCourseFacts facts;
            facts.fingerprint = level::ReportCourse(*generator).fingerprint;
            glm::vec3 from{0.0f};
            for (const level::PlacedChunk& chunk : generator->Chunks()) {
                if (!chunk.atExit || !chunk.OnMainCourse()) continue;
                // Adds straight lines from joint to joint: joints 30 m and 70 m along a straight
                // give 30 + 40 = 70.
                facts.length += glm::length(chunk.joint - from);
                from = chunk.joint;
            }
            facts.problems = problems;
            built.push_back(std::move(facts));
            scene.RunFrame(0.0f);  // the course goes, as it would before the next level
        }
    }
    engine::Log::SetQuiet(quiet);
    return built;
}

}  // namespace app
