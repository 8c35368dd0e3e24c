/*
 * Takes a run of the game from options to exit code: the data folder is opened first, then the
 * content is loaded and checked, a scene is built from a template, and RunScene drives it through
 * the hooks set here. Content loading gathers problems in a list and hands out a library only when
 * that list is empty, so callers need test nothing but the pointer. The content check uses the
 * same loading and adds the slower sample courses. The data directory is handed to the engine as a
 * raw pointer, so RunGame clears it on the way out.
 */
#include "app/Game.h"

#include <cstdio>
#include <memory>

#include <iostream>

#include "app/ContentVersion.h"
#include "app/GhostKeeper.h"
#include "app/LockedLevels.h"
#include "app/RaceMoments.h"
#include "app/Registration.h"
#include "app/ReplayRecorder.h"
#include "app/SceneRunner.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "level/CourseRules.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/Storage.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

// Without a storage module the line about the saves is left out. The fallbacks 1 and 0 are what
// gets printed when the level or the coins have no stored value.
void PrintSummary(const engine::Scene& scene, const engine::DiskDataDirectory& dataDirectory) {
    std::printf("downrush: %lld frames, %.2f s of game time, %lld physics steps, %zu objects\n",
                static_cast<long long>(engine::Time::FrameCount()), engine::Time::ScaledTime(),
                static_cast<long long>(engine::Time::StepCount()), scene.ObjectCount());
    if (const toolkit::StorageInterface* storage = toolkit::Modules::Storage()) {
        std::printf("downrush: saves in %s: level %d, %d coins\n", dataDirectory.Path().c_str(),
                    storage->GetValue(toolkit::StorageIds::CurrentLevelNumber, 1),
                    storage->GetValue(toolkit::StorageIds::Coins, 0));
    }
}

}  // namespace

std::unique_ptr<engine::DiskDataDirectory> OpenDataDirectory(const Options& options) {
    std::string path = options.dataDir.empty() ? engine::DiskDataDirectory::PlatformPath() : options.dataDir;
    if (path.empty()) {
        std::fprintf(stderr, "downrush: no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir DIR\n");
        return nullptr;
    }
    auto directory = std::make_unique<engine::DiskDataDirectory>(path);
    if (!directory->Ok()) {
        std::fprintf(stderr, "downrush: %s\n", directory->OpenError().c_str());
        return nullptr;
    }
    // A save the game cannot read is not damaged: start over it and every later save is lost.
    if (const std::vector<std::string> problems = toolkit::Storage::UnusableFiles(*directory); !problems.empty()) {
        for (const std::string& problem : problems) std::fprintf(stderr, "downrush: %s\n", problem.c_str());
        std::fprintf(stderr, "downrush: the saves in %s are left as they are and the game does not start: "
                     "fix or move away what is named above\n", directory->Path().c_str());
        return nullptr;
    }
    return directory;
}

engine::CheckedContent LoadCheckedGameContent(const std::string& contentDir) {
    RegisterGameTypes();
    engine::CheckedContent checked = engine::LoadCheckedContent(contentDir, {SceneTemplateId});
    // The checks below read the library, so a load that gave none returns here with just the
    // problems the loading itself found.
    if (!checked.library) return checked;
    // Sound files; now the game's own rules: courses that close, grids, entry points.
    for (const engine::ContentError& error : level::CheckCourseContent(*checked.library, checked.directory))
        checked.problems.push_back(error.ToString());
    // The text's glyphs are content too: the atlas of the folder the game reads.
    if (std::string error; !engine::Font::LoadDefault(checked.directory, error)) checked.problems.push_back(error);
    // One problem of any kind drops the library, while `directory` stays set so that the caller
    // can still name the folder.
    if (!checked.problems.empty()) checked.library.reset();
    return checked;
}

GameContent LoadGameContentFrom(const std::string& contentDir) {
    RegisterGameTypes();
    engine::CheckedContent checked = LoadCheckedGameContent(contentDir);
    if (checked.library) return {std::move(checked.library), checked.directory};
    for (const std::string& problem : checked.problems) std::fprintf(stderr, "downrush: %s\n", problem.c_str());
    // The hint needs a folder to name, so it is left out when `directory` is empty.
    if (!checked.directory.empty())
        std::fprintf(stderr, "downrush: the content in %s has problems; run downrush --check-content %s\n",
                     checked.directory.c_str(), checked.directory.c_str());
    return {};
}

std::unique_ptr<engine::ContentLibrary> LoadGameContent(const std::string& contentDir) {
    return LoadGameContentFrom(contentDir).library;
}

// `templateId` must be in the content, since the lookup's result is dereferenced at once. RunGame
// looks its template up before calling here.
engine::SceneObject& BuildGameScene(engine::Scene& scene, const engine::ContentLibrary& content,
                                    const char* templateId) {
    RegisterGameTypes();
    return engine::Instantiate(scene, *content.FindTemplate(templateId));
}

int RunGame(const Options& options, const MakeRunAddOn& makeAddOn) {
    engine::Log::SetQuiet(options.quiet);
    // A bad --input script stops the run before anything starts (RunScene plays it).
    if (std::optional<engine::PointerScript> script; !LoadInputScript(options, script)) return 2;
    auto dataDirectory = OpenDataDirectory(options);
    if (!dataDirectory) return 1;
    // The engine holds this as a raw pointer, so each return below sets it back to null before
    // `dataDirectory` is destroyed.
    engine::SetCurrentDataDirectory(dataDirectory.get());

    GameContent loaded = LoadGameContentFrom(options.contentDir);
    std::unique_ptr<engine::ContentLibrary>& content = loaded.library;
    if (!content) {
        engine::SetCurrentDataDirectory(nullptr);
        return 1;
    }
    std::string versionError;
    // A failure here does not stop the game: the recorder below gets a null directory and version
    // 0, and the races are played without being kept.
    const std::optional<uint64_t> contentVersion = ContentVersion(loaded.directory, versionError);
    if (!contentVersion) engine::Log::Error("Replay: races are not kept: " + versionError);

    int exitCode = 0;
    {
        // The scene, and with it the modules (the storage on `dataDirectory`), ends first.
        engine::Scene scene;
        const char* templateId = options.screens ? ScreensTemplateId : SceneTemplateId;
        // The loading above asks for SceneTemplateId but not for the --screens template, so that
        // one can still be absent here.
        if (!content->FindTemplate(templateId)) {
            std::fprintf(stderr, "downrush: the content has no template \"%s\" to play\n", templateId);
            engine::SetCurrentDataDirectory(nullptr);
            return 1;
        }
        engine::SceneObject& game = BuildGameScene(scene, *content, templateId);
        // A copy, because the add-on may change the options and `options` is const. RunScene gets
        // this copy, so it must be called after the add-on is made.
        Options run = options;
        RaceLog races;
        ReplayRecorder recorder(contentVersion ? dataDirectory.get() : nullptr, contentVersion.value_or(0));
        const RunAddOn addOn = makeAddOn ? makeAddOn(game, run, races) : RunAddOn{};
        GhostKeeper ghosts(scene, dataDirectory.get());
        RaceMoments moments;
        // The events asked for go out after the first frame, once the scene has set itself up
        // (the race its first level, the game its first state), so the screen they open stays.
        bool eventsRaised = options.events.empty();
        // The hooks capture the locals above by reference, so they are valid just inside this
        // block, where RunScene calls them.
        RunHooks hooks;
        hooks.beforeFrame = [&](float seconds, std::span<const engine::PlatformEvent> events) {
            recorder.BeforeFrame(seconds, events);
        };
        hooks.afterFrame = [&](engine::Platform& platform) {
            // The race log goes first: whether a race ended on this frame is its answer, and the
            // recorder and the ghosts are both given that answer together with the log.
            const bool ended = races.AfterFrame();
            recorder.AfterFrame(races, ended);
            ghosts.AfterFrame(races, ended);
            moments.AfterFrame(platform);
            if (!eventsRaised) {
                eventsRaised = true;
                for (const std::string& name : options.events)
                    toolkit::Modules::EventsOrNone().InvokeEvent(*engine::EnumFromName<toolkit::EventsIds>(name));
            }
            // The add-on comes last, so it sees a frame that the log, recorder and ghosts have
            // already handled. Without an add-on the result is false and never ends the run.
            return addOn.afterFrame && addOn.afterFrame(platform);
        };
        hooks.atEnd = [&](int code) {
            // `failed` is asked only when the run's code is 0, so an earlier error code is kept as
            // it is. A yes turns 0 into 1, which also skips the summary.
            if (code == 0 && addOn.failed && addOn.failed()) code = 1;
            if (code == 0) PrintSummary(scene, *dataDirectory);  // else RunScene said what went wrong
            return code;
        };
        exitCode = RunScene(run, scene, hooks);
    }
    engine::SetCurrentDataDirectory(nullptr);
    return exitCode;
}

int RunContentCheck(const Options& options) {
    RegisterGameTypes();
    engine::CheckedContent checked = LoadCheckedGameContent(options.contentDir);
    // What the game's start does not afford: building a course for each span of levels.
    if (checked.library)
        for (const engine::ContentError& error : level::CheckSampleCourses(*checked.library, checked.directory))
            checked.problems.push_back(error.ToString());
    std::string lockNote;
    // The lock check waits until the content has no problems, sample courses included, so its
    // complaint is never mixed with theirs. `lockNote` is printed just when the whole check
    // passes.
    if (checked.library && checked.problems.empty())
        if (const std::optional<std::string> problem = CheckLockedLevels(*checked.library, checked.directory, lockNote))
            checked.problems.push_back(*problem);
    if (!checked.problems.empty()) {
        for (const std::string& problem : checked.problems) std::cout << problem << "\n";
        return 1;
    }
    std::cout << checked.library->TemplateCount() << " templates, " << checked.library->AssetCount() << " assets\n";
    std::cout << lockNote << "\n";
    return 0;
}

}  // namespace app
