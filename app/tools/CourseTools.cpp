#include "app/tools/CourseTools.h"

#include <cstdio>
#include <memory>

#include "app/tools/CourseMap.h"
#include "app/tools/CoursePieces.h"
#include "app/Game.h"
#include "app/SceneRunner.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/StaticBatcher.h"
#include "level/CourseReport.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "toolkit/Modules.h"
#include "toolkit/Storage.h"

namespace app {
namespace {

// The look a course picture is drawn in.
constexpr const char* CourseViewId = "course_view";

// Where a course picture's camera stands and what it looks at, in the frame of the chunk it
// shows (metres; +z along the course): behind and above the grid, like the race camera a
// little higher, or behind a chunk's entry, off to its left, looking along it.
struct ViewPose {
    glm::vec3 eye;
    glm::vec3 target;
};
constexpr ViewPose GridView{{0.0f, 6.0f, 1.0f}, {0.0f, 0.0f, 48.0f}};
constexpr ViewPose ChunkView{{-26.0f, 9.0f, 12.0f}, {0.0f, -2.0f, 46.0f}};
// The land lies this far under the lowest joint of the course, deep in the haze.
constexpr float LandDepth = 60.0f;

// A course built headless from the content's course settings.
struct BuiltCourse {
    std::unique_ptr<engine::ContentLibrary> library;
    // The storage's folder, in memory: the generator stores the level number there, and the
    // chunks' orbs read it to know whether they show, as they do in a race.
    engine::MemoryDataDirectory saves;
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
    toolkit::Modules::Install<toolkit::StorageInterface>(std::make_unique<toolkit::Storage>(course.saves));
    course.generator = course.scene->CreateObject("Course").AddComponent<level::LevelGenerator>();
    course.generator->Generate(settings->sets, options.courseLevel, settings->primaryChunksCount, false, 0.0f);
    course.complete = course.generator->ProblemCount() == 0;
    return course;
}

}  // namespace

int RunCourse(const Options& options) {
    BuiltCourse course = BuildCourse(options);
    if (!course.generator) return 1;
    const level::CourseReport report = level::ReportCourse(*course.generator);
    const auto& chunks = course.generator->Chunks();
    for (size_t i = 0; i < report.lines.size(); ++i) {
        std::printf("%s\n", report.lines[i].c_str());
        // What the cars drive through in it, under the chunk's line (not in the fingerprint).
        if (i < chunks.size() && chunks[i].instance) {
            const std::string pieces = PiecesOf(*chunks[i].instance).Describe();
            if (!pieces.empty()) std::printf("    %s\n", pieces.c_str());
        }
    }
    std::printf("%s\n", report.FingerprintLine().c_str());
    return course.complete ? 0 : 1;
}

int RunCourseView(const Options& options) {
    BuiltCourse course = BuildCourse(options);
    if (!course.generator) return 1;
    const auto& chunks = course.generator->Chunks();
    if (options.viewChunk >= chunks.size() || !chunks[options.viewChunk].instance) {
        std::fprintf(stderr, "downrush: --view %zu: level %d's course has %zu chunks (0 to %zu)\n", options.viewChunk,
                     options.courseLevel, chunks.size(), chunks.empty() ? size_t{0} : chunks.size() - 1);
        return 1;
    }
    const engine::ObjectTemplate* look = course.library->FindTemplate(CourseViewId);
    if (!look) {
        std::fprintf(stderr, "downrush: the content has no course view \"%s\" (a template with a MainCamera)\n",
                     CourseViewId);
        return 1;
    }
    engine::SceneObject& view = engine::Instantiate(*course.scene, *look);
    engine::SceneObject* camera = view.Find("Main Camera");
    if (!camera || !camera->CompareTag("MainCamera")) {
        std::fprintf(stderr, "downrush: %s: no \"Main Camera\" tagged MainCamera to draw the course with\n",
                     look->Id().c_str());
        return 1;
    }
    const engine::Transform& shown = chunks[options.viewChunk].instance->GetTransform();
    const ViewPose& pose = options.viewChunk == 0 ? GridView : ChunkView;
    const glm::vec3 eye = shown.TransformPoint(pose.eye);
    camera->GetTransform().SetPositionAndRotation(
        eye, engine::Transform::LookRotation(shown.TransformPoint(pose.target) - eye, glm::vec3(0.0f, 1.0f, 0.0f)));
    float lowest = 0.0f;
    for (const level::PlacedChunk& chunk : chunks) lowest = std::min(lowest, chunk.joint.y);
    if (engine::SceneObject* land = view.Find("Land"))
        land->GetTransform().SetPosition({eye.x, lowest - LandDepth, eye.z});
    // One draw per material of a chunk, as a race would draw it.
    for (const level::PlacedChunk& chunk : chunks)
        if (engine::SceneObject* instance = chunk.instance.Get()) engine::MergeStaticMeshes(*instance);
    const int drawn = RunScene(options, *course.scene);
    if (drawn == 0) std::printf("downrush: level %d drawn in %s\n", options.courseLevel, options.screenshot.c_str());
    return drawn != 0 ? drawn : course.complete ? 0 : 1;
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
