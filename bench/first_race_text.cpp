// What the first race pays for its text, in a fresh process each time (the font and its
// glyphs are process-wide, so only a new process sees a first use): the font's loading (the
// first Font::Default()), and the race scene's first drawn frames with the null backend, where
// the screens and the cars' labels lay their text out. Medians of the runs.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/RenderWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// In the child: the font's first use, the first drawn frame, and the median of the next nine.
std::array<double, 3> FirstUse() {
    engine::Log::SetQuiet(true);
    std::array<double, 3> figures{};
    Clock::time_point start = Clock::now();
    engine::Font::Default();
    figures[0] = Milliseconds(start);
    const auto content = app::LoadGameContent(DOWNRUSH_CONTENT_DIR);
    if (!content) return figures;
    engine::Screen::Set(540, 960, engine::Screen::DefaultDotsPerInch);
    engine::Scene scene;
    app::BuildGameScene(scene, *content, app::SceneTemplateId);
    engine::RenderWorld::Of(scene).SetDrawing(true);
    start = Clock::now();
    scene.RunFrame(1.0f / 60.0f);
    figures[1] = Milliseconds(start);
    std::vector<double> later;
    for (int i = 0; i < 9; ++i) {
        start = Clock::now();
        scene.RunFrame(1.0f / 60.0f);
        later.push_back(Milliseconds(start));
    }
    std::sort(later.begin(), later.end());
    figures[2] = later[later.size() / 2];
    return figures;
}

void BM_FirstRaceText(benchmark::State& state) {
    std::vector<double> load, first, later;
    for (auto _ : state) {
        int channel[2];
        if (::pipe(channel) != 0) state.SkipWithError("no pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            const std::array<double, 3> figures = FirstUse();
            const ssize_t written = ::write(channel[1], figures.data(), sizeof figures);
            ::_exit(written == sizeof figures ? 0 : 1);
        }
        ::close(channel[1]);
        std::array<double, 3> figures{};
        const ssize_t got = ::read(channel[0], figures.data(), sizeof figures);
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (got != sizeof figures || status != 0) state.SkipWithError("the run failed");
        load.push_back(figures[0]);
        first.push_back(figures[1]);
        later.push_back(figures[2]);
    }
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["font_load_ms"] = median(load);
    state.counters["first_frame_ms"] = median(first);
    state.counters["later_frame_ms"] = median(later);
}
BENCHMARK(BM_FirstRaceText)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
