// Authored events: what firing one costs (four listeners on components, the event's float
// handed on), and what binding listeners adds to Instantiate (a panel of 50 buttons, each
// with two listeners, against the same panel without them). The templates load once,
// outside the timing.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

// Receives the events. Only scale and caption are reflected as fields, so a template cannot set
// level or clicks; they change through the two methods.
struct Gauge : Component {
    DOWNRUSH_TYPE(Gauge)
    float level = 0.0f;
    int32_t clicks = 0;
    float scale = 1.0f;
    std::string caption;
    void SetLevel(float value) { level = value; }
    void Click() { ++clicks; }
    void Reflect(Reflector& r) override {
        r.Field("scale", scale);
        r.Field("caption", caption);
        // The registered names must match the "operation" strings that Panel writes, since the
        // listeners are authored by name.
        r.Method<&Gauge::SetLevel>("SetLevel", this);
        r.Method<&Gauge::Click>("Click", this);
    }
};

struct Knob : Component {
    DOWNRUSH_TYPE(Knob)
    AuthoredEvent<float> onValue;
    void Reflect(Reflector& r) override { r.Field("onValue", onValue); }
};

// Two listeners per button make the 100 in the benchmark name below, so a change here makes that
// name wrong.
constexpr int Buttons = 50;

// Writes the panel as JSON text. Both variants have the same objects and components and differ
// only in the onValue lists, so a timing difference comes from the listeners.
std::string Panel(bool withListeners) {
    std::ostringstream text;
    text << R"({"root": {"name": "Panel", "components": [{"type": "Gauge"}], "children": [)";
    for (int i = 0; i < Buttons; ++i) {
        text << (i ? "," : "") << R"({"name": "B)" << i << R"(", "components": [{"type": "Gauge"}, {"type": "Knob")";
        if (withListeners)
            text << R"(, "onValue": [{"target": ".", "type": "Gauge", "operation": "SetLevel"},
                                     {"target": "B)"
                 << i << R"(", "type": "Gauge", "operation": "Click"}])";
        // Closes the Knob, the component list and the button, whether or not a listener list was
        // written.
        text << "}]}";
    }
    text << "]}}";
    return text.str();
}

// The library is built from references to both registries, so they must stay declared before it.
// The types are registered before Load because the templates name them.
struct Fixture {
    ComponentRegistry components;
    DataAssetRegistry assets;
    ContentLibrary library{components, assets};
    Fixture() {
        components.Register<Gauge>();
        components.Register<Knob>();
        library.Load({{"with", "with.json", Panel(true)}, {"without", "without.json", Panel(false)}});
    }
};

void BM_InvokeFourListeners(benchmark::State& state) {
    Fixture fixture;
    // Must come before FindTemplate's result is dereferenced, as a failed load may leave no
    // template.
    if (!fixture.library.Errors().empty()) return state.SkipWithError("the bench panel did not load");
    Scene scene;
    SceneObject& panel = Instantiate(scene, *fixture.library.FindTemplate("with"));
    Knob& knob = *panel.Find("B0")->GetComponent<Knob>();
    // Four listeners: the authored two, twice.
    auto& listeners = knob.onValue.MutableListeners();
    listeners.push_back(listeners[0]);
    listeners.push_back(listeners[1]);
    float value = 0.0f;
    for (auto _ : state) {
        knob.onValue.Invoke(value);
        value += 1.0f;
    }
    benchmark::DoNotOptimize(panel.GetComponent<Gauge>()->level);
    // The inverted rate turns the total into nanoseconds per listener: 1,000,000 iterations in
    // 0.02 s give 0.004 / 0.02 = 0.2, inverted to 5 ns.
    state.counters["per_listener_ns"] = benchmark::Counter(
        4e-9 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvokeFourListeners);

void Instantiating(benchmark::State& state, const char* id) {
    Fixture fixture;
    if (!fixture.library.Errors().empty()) return state.SkipWithError("the bench panel did not load");
    const ObjectTemplate& source = *fixture.library.FindTemplate(id);
    Scene scene;
    for (auto _ : state) {
        SceneObject& root = Instantiate(scene, source);
        benchmark::DoNotOptimize(&root);
        // Removal is kept out of the timing, yet must happen every round, or the scene would grow
        // by one panel per iteration.
        state.PauseTiming();
        scene.Destroy(root);
        scene.FlushDestruction();
        state.ResumeTiming();
    }
}

void BM_InstantiatePanelWith100Listeners(benchmark::State& state) { Instantiating(state, "with"); }
BENCHMARK(BM_InstantiatePanelWith100Listeners)->Unit(benchmark::kMicrosecond);

// The baseline: the time above minus this one, divided by 100, is the cost of binding one
// listener. For instance, 300 and 200 microseconds would mean 1 microsecond each.
void BM_InstantiatePanelWithoutListeners(benchmark::State& state) { Instantiating(state, "without"); }
BENCHMARK(BM_InstantiatePanelWithoutListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
