// Running the game: data folder, content, the scene, and the platform that drives it.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/CourseFingerprints.h"  // CourseSettingsId
#include "app/RaceLog.h"
#include "app/SceneRunner.h"
#include "engine/content/ContentCheck.h"

namespace engine {
class ContentLibrary;
class DiskDataDirectory;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

// The template the race scene is built from (content/scene.json).
inline constexpr const char* SceneTemplateId = "scene";
// What --screens plays: the game's screens alone on a stage (content/screens/preview.json).
inline constexpr const char* ScreensTemplateId = "screens/preview";

// The data folder (--data-dir, else the platform's); null after printing why it cannot be used,
// a save in it the game cannot read included (toolkit::Storage::UnusableFiles).
std::unique_ptr<engine::DiskDataDirectory> OpenDataDirectory(const Options& options);

// What a tool adds to a run of the game (the autopilot, app/tools/Autopilot.h), made once the
// scene is set up from the game's root; it may change the run's options (its frames).
// `afterFrame` runs after every frame and ends the run by returning true; `failed`, asked at
// the end of a run that went well, makes it exit 1 without the summary.
// Every run of the game keeps a race log (RaceLog.h: a line per race) and the last race as a
// replay (ReplayRecorder.h); the add-on sees the log.
struct RunAddOn {
    AfterFrame afterFrame;
    std::function<bool()> failed;
};
using MakeRunAddOn = std::function<RunAddOn(engine::SceneObject& game, Options& run, RaceLog& races)>;

// Returns the process exit code: 0, or 1 after printing one clear message.
int RunGame(const Options& options, const MakeRunAddOn& makeAddOn = {});
// --check-content: what the game's loading checks, and a sample course of every span of levels
// (level::CheckSampleCourses), which the game's start cannot afford to build.
int RunContentCheck(const Options& options);

// The game's content in `contentDir` (found without flags when empty): the format checks, the
// scene template, the course rules (level/CourseRules.h), then the font's atlas (the
// folder's, else the game's own). No library when any fails.
engine::CheckedContent LoadCheckedGameContent(const std::string& contentDir);
// The checked game content and the folder it came from; null library after printing every problem.
struct GameContent {
    std::unique_ptr<engine::ContentLibrary> library;
    std::string directory;
};
GameContent LoadGameContentFrom(const std::string& contentDir);
// The game's content in `contentDir` (found without flags when empty), checked exactly as
// --check-content checks it; null after printing every problem to stderr.
std::unique_ptr<engine::ContentLibrary> LoadGameContent(const std::string& contentDir);
// The race scene from the content's scene template: its bootstrap sets up the modules.
// Registers the game's types first. The content must outlive the scene.
engine::SceneObject& BuildGameScene(engine::Scene& scene, const engine::ContentLibrary& content,
                                    const char* templateId = SceneTemplateId);

}  // namespace app
