#include "app/Game.h"

#include <cstdio>
#include <memory>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace app {
namespace {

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
    return directory;
}

// In a window when one can be opened (and not --headless), else headless.
void RunFrames(const Options& options, engine::Scene& scene) {
    if (!options.headless) {
        std::string error;
        if (auto window = engine::SdlPlatform::Create({}, &error)) {
            engine::Log::Info("Window: " + window->Describe());
            window->Run(scene, options.frames);
            return;
        }
        engine::Log::Info("No window (" + error + "); running headless");
    }
    const int64_t frames = options.frames >= 0 ? options.frames : Options::DefaultHeadlessFrames;
    engine::HeadlessPlatform(options.frameTime).Run(scene, frames);
}

}  // namespace

int RunGame(const Options& options) {
    engine::Log::SetQuiet(options.quiet);
    auto dataDirectory = OpenDataDirectory(options);
    if (!dataDirectory) return 1;
    engine::SetCurrentDataDirectory(dataDirectory.get());

    int exitCode = 0;
    {
        engine::Scene scene;
        RunFrames(options, scene);
        std::printf("downrush: %lld frames, %.2f s of game time, %lld physics steps, %zu objects\n",
                    static_cast<long long>(engine::Time::FrameCount()), engine::Time::ScaledTime(),
                    static_cast<long long>(engine::Time::StepCount()), scene.ObjectCount());
    }
    engine::SetCurrentDataDirectory(nullptr);
    return exitCode;
}

int RunContentCheck(const Options&) {
    std::fprintf(stderr, "downrush: --check-content is not available in this build\n");
    return 1;
}

}  // namespace app
