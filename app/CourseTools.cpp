/*
 * Builds one level's course without a window and either prints it as text with its fingerprint or
 * draws it to an image file. Both commands go through BuildCourse, which loads the checked
 * content, finds the course settings and runs a generator placed in a scene of its own. A null
 * generator means nothing was built and the reason is already on stderr. A course built with
 * problems is still printed or drawn, but the exit code is then 1.
 */
#include "app/CourseTools.h"

#include <cstdio>
#include <memory>

#include "app/CourseMap.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "level/CourseReport.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"

namespace app {
namespace {

// What the race builds its courses from.
constexpr const char* CourseSettingsId = "course";

// A course built headless from the content's course settings.
struct BuiltCourse {
    // The order matters on destruction: members go in reverse, so the scene, which owns the
    // generator, is gone before the content it was built from.
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::Scene> scene;
    level::LevelGenerator* generator = nullptr;
    bool complete = false;  // built without an error line
};

BuiltCourse BuildCourse(const Options& options) {
    BuiltCourse course;
    engine::Log::SetQuiet(options.quiet);
    course.library = LoadGameContent(options.contentDir);
    if (!course.library) return course;
    const auto* settings = course.library->FindAsset<level::CourseSettings>(CourseSettingsId);
    if (!settings) {
        std::fprintf(stderr, "downrush: the content has no course settings \"%s\" (a CourseSettings asset)\n",
                     CourseSettingsId);
        return course;
    }
    course.scene = std::make_unique<engine::Scene>();
    course.generator = course.scene->CreateObject("Course").AddComponent<level::LevelGenerator>();
    course.generator->Generate(settings->sets, options.courseLevel, settings->primaryChunksCount, false, 0.0f);
    // Problems do not discard the course: the generator stays set, so the caller can still show
    // what was built, and `complete` affects just the exit code.
    course.complete = course.generator->ProblemCount() == 0;
    return course;
}

}  // namespace

int RunCourse(const Options& options) {
    BuiltCourse course = BuildCourse(options);
    if (!course.generator) return 1;
    const level::CourseReport report = level::ReportCourse(*course.generator);
    for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
    std::printf("%s\n", report.FingerprintLine().c_str());
    return course.complete ? 0 : 1;
}

int RunCourseMap(const Options& options) {
    BuiltCourse course = BuildCourse(options);
    if (!course.generator) return 1;
    std::string error;
    if (!WriteCourseMap(*course.generator, options.courseLevel, options.mapFile, error)) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    std::printf("downrush: level %d drawn in %s\n", options.courseLevel, options.mapFile.c_str());
    return course.complete ? 0 : 1;
}

}  // namespace app
