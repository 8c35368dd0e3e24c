// The driver's screens over a drive: a frame of the game's joystick screen with a finger
// dragging it (input, pointer events, the joystick writing its axis, layout, drawing with the
// null backend; allocations per frame), and the tuning panel handed the car: its eleven rows
// made from the content's templates, stored values read. Aim: the joystick's frame well
// under a millisecond and allocation-free once warm; opening the panel's rows a one-off of
// a few milliseconds at most.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/Game.h"
#include "bench/AllocationCount.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "parameters_editor/UIConfigurator.h"
#include "race/CarController.h"
#include "race/SteeringChoice.h"
#include "virtual_input/VirtualInput.h"

namespace {

using namespace engine;

const ContentLibrary& Content() {
    static const std::unique_ptr<ContentLibrary> content = app::LoadGameContent(DOWNRUSH_CONTENT_DIR);
    return *content;
}

void BM_JoystickFrameWithADrag(benchmark::State& state) {
    Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);
    Scene scene;
    SceneObject& root = Instantiate(scene, *Content().FindTemplate("screens/joystick"));
    root.Find("Joystick")->SetActive(true);
    scene.Destroy(*root.GetComponent<race::SteeringChoice>());  // no storage here to choose the joystick
    InputSystem& input = InputSystem::Of(scene);
    PlatformEvent event;
    event.type = PlatformEventType::TouchDown;
    event.position = {270, 860};
    std::vector<PlatformEvent> events{event};
    input.Deliver(events);
    scene.RunFrame(1.0f / 60.0f);
    events[0].type = PlatformEventType::TouchMove;
    float x = 270.0f;
    const auto frame = [&] {
        x = x >= 420.0f ? 120.0f : x + 3.0f;
        events[0].position.x = x;
        input.Deliver(events);
        scene.RunFrame(1.0f / 60.0f);
    };
    for (int i = 0; i < 100; ++i) frame();  // lists grown
    const long before = AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocations"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["stick"] = virtual_input::VirtualInput::GetDualAxis("Steering")->Value().x;
}
BENCHMARK(BM_JoystickFrameWithADrag)->Unit(benchmark::kMicrosecond);

void BM_TuningPanelRowsForTheCar(benchmark::State& state) {
    MemoryDataDirectory saves;
    Preferences store(saves);
    store.SetString("groundDrag", "0.5|0|0.5");
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        auto* car = Instantiate(*scene, *Content().FindTemplate("cars/car")).GetComponent<race::CarController>();
        auto* panel = Instantiate(*scene, *Content().FindTemplate("screens/tuning"))
                          .GetComponent<parameters_editor::UIConfigurator>();
        panel->SetPreferences(store);
        state.ResumeTiming();
        panel->ExtractConfigurations(*car);
        state.PauseTiming();
        rows = 0;
        for (const SceneObject* row : panel->propertiesContainer->Children()) rows += row->IsDestroying() ? 0 : 1;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TuningPanelRowsForTheCar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
