// The user interface's share of a frame, on a busy screen: a shop-like canvas of 20 rows (a
// rounded panel, a label and a button with its caption each), a slider, a toggle and a grid
// of 24 car icons — 150 elements. Measured: drawing the canvas into the screen batch, the
// ray test of one point (what touch input asks every frame), and a whole frame of the scene
// while a finger drags a slider (input sampling, pointer events, layout, drawing with the
// null backend). Aim: well under a millisecond, nothing allocated per frame once warm.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/ScreenBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

struct ShopScreen {
    Scene scene;
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    std::array<uint8_t, 64 * 64 * 4> pixels{};
    Sprite icon{64, 64, pixels};

    static SceneObject& Element(Scene& scene, const std::string& name, SceneObject& parent, glm::vec2 min,
                                glm::vec2 max) {
        SceneObject& object = scene.CreateObject(name, &parent);
        object.AddComponent<RectTransform>()->SetRect(min, max);
        return object;
    }

    ShopScreen() {
        Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);
        SceneObject& root = scene.CreateObject("UI");
        canvas = root.AddComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            const float y = 40.0f + 46.0f * static_cast<float>(i);
            SceneObject& row = Element(scene, "Row", root, {40, y}, {1040, y + 40});
            row.AddComponent<UIImage>()->cornerRadius = 16;
            Element(scene, "Name", row, {20, 0}, {600, 40}).AddComponent<Label>()->text = "Car number " + std::to_string(i);
            SceneObject& buy = Element(scene, "Buy", row, {760, 4}, {980, 36});
            buy.AddComponent<UIImage>()->cornerRadius = 16;
            buy.AddComponent<Button>();
            Element(scene, "Caption", buy, {0, 0}, {220, 32}).AddComponent<Label>()->text = "100 coins";
        }
        SceneObject& volume = Element(scene, "Volume", root, {40, 1000}, {1040, 1060});
        volume.AddComponent<UIImage>();
        slider = volume.AddComponent<Slider>();
        slider->fillRect = Element(scene, "Fill", volume, {0, 0}, {0, 0}).GetComponent<RectTransform>();
        slider->fillRect->Owner().AddComponent<UIImage>();
        SceneObject& sound = Element(scene, "Sound", root, {40, 1100}, {140, 1200});
        sound.AddComponent<UIImage>();
        sound.AddComponent<Toggle>();
        SceneObject& cars = Element(scene, "Cars", root, {40, 1240}, {1040, 1880});
        auto* grid = cars.AddComponent<GridLayoutGroup>();
        grid->cellSize = {150, 150};
        grid->spacing = {10, 10};
        for (int i = 0; i < 24; ++i) {
            SceneObject& cell = Element(scene, "Cell", cars, {0, 0}, {1, 1});
            cell.AddComponent<UIImage>()->sprite = &icon;
        }
        for (int i = 0; i < 3; ++i) scene.RunFrame(1.0f / 60.0f);  // glyphs baked, lists grown
    }
};

void BM_UIDrawCanvas(benchmark::State& state) {
    ShopScreen shop;
    ScreenBatch batch(Font::Default());
    batch.Clear();
    shop.canvas->DrawScreen(batch);
    const long before = AllocationCount();
    for (auto _ : state) {
        batch.Clear();
        shop.canvas->DrawScreen(batch);
        benchmark::DoNotOptimize(batch.Geometry().vertices.data());
    }
    state.counters["allocations"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(batch.Segments().size());
    state.counters["vertices"] = static_cast<double>(batch.Geometry().vertices.size());
}
BENCHMARK(BM_UIDrawCanvas)->Unit(benchmark::kMicrosecond);

void BM_UIRaycast(benchmark::State& state) {
    ShopScreen shop;
    UISystem& ui = UISystem::Of(shop.scene);
    std::vector<UIRaycastHit> hits;
    ui.Raycast({450, 400}, hits);
    const long before = AllocationCount();
    for (auto _ : state) {
        ui.Raycast({450, 400}, hits);  // over a row's button
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["allocations"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

void BM_UIFrameWithADrag(benchmark::State& state) {
    ShopScreen shop;
    InputSystem& input = InputSystem::Of(shop.scene);
    PlatformEvent event;
    event.type = PlatformEventType::TouchDown;
    event.position = {100, 960 - 515};  // on the slider
    std::vector<PlatformEvent> events{event};
    input.Deliver(events);
    shop.scene.RunFrame(1.0f / 60.0f);
    events[0].type = PlatformEventType::TouchMove;
    float x = 100.0f;
    for (auto _ : state) {
        x = x >= 500.0f ? 40.0f : x + 3.0f;
        events[0].position.x = x;
        input.Deliver(events);
        shop.scene.RunFrame(1.0f / 60.0f);
    }
    state.counters["slider_value"] = shop.slider->Value();
}
BENCHMARK(BM_UIFrameWithADrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
