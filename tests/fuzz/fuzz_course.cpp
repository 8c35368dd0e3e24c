// The course loaders: chunk templates, a chunk set and the course settings as content files
// (up to five, NUL apart: chunks/a, chunks/b, chunks/c, sets/main, course), loaded and checked
// as the content check does; a course that passes is built for a few levels.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "level/CourseRules.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "level/RegisterLevelTypes.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::ComponentRegistry components;
    static engine::DataAssetRegistry assets;
    static const bool registered = [] {
        level::RegisterLevelTypes(components, assets);
        engine::Log::SetQuiet(true);
        return true;
    }();
    (void)registered;
    const engine::LogCapture quiet;  // the loader's and generator's lines
    const char* ids[] = {"chunks/a", "chunks/b", "chunks/c", "sets/main", "course"};
    const std::vector<std::string_view> parts = fuzz::Parts(data, size, 5);
    std::vector<engine::ContentSource> sources;
    for (size_t i = 0; i < parts.size(); ++i)
        sources.push_back({ids[i], std::string(ids[i]) + ".json", std::string(parts[i])});
    engine::ContentLibrary library(components, assets);
    if (!library.Load(std::move(sources))) return 0;
    if (!level::CheckCourseContent(library, "content").empty()) return 0;
    const auto* course = library.FindAsset<level::CourseSettings>("course");
    if (!course) return 0;
    engine::Scene scene;
    auto* generator = scene.CreateObject("Course").AddComponent<level::LevelGenerator>();
    std::vector<std::string> problems;
    generator->problemSink = &problems;
    for (int32_t level : {1, 7, 100}) {
        generator->Generate(course->sets, level, course->primaryChunksCount, false, 0.0f);
        scene.RunFrame(0.0f);
    }
    return 0;
}
