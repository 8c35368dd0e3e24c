// Instantiating a 200-object template: objects, components, authored fields (numbers,
// vectors, colours, enumerations, references resolved inside the copy) and creation hooks.
// Reports microseconds per object; the template is loaded once, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

enum class Mode : int32_t { Idle, Spin, Bob };

}  // namespace

template <>
struct engine::EnumTraits<Mode> {
    static constexpr std::string_view TypeName = "Mode";
    static constexpr EnumMember Members[] = {{"Idle", 0}, {"Spin", 1}, {"Bob", 2}};
};

namespace {

struct Spinner : Component {
    DOWNRUSH_TYPE(Spinner)
    float speed = 0.0f;
    glm::vec3 axis{0, 1, 0};
    Color tint;
    Mode mode = Mode::Idle;
    int32_t phase = 0;
    Ref<SceneObject> pivot;
    void Reflect(Reflector& r) override {
        r.Field("speed", speed);
        r.Field("axis", axis);
        r.Field("tint", tint);
        r.Field("mode", mode);
        r.Field("phase", phase);
        r.Field("pivot", pivot);
    }
    void Awake() override { phase += 1; }
};

struct Group : Component {
    DOWNRUSH_TYPE(Group)
    std::vector<Ref<Spinner>> spinners;
    float spacing = 1.0f;
    void Reflect(Reflector& r) override {
        r.Field("spinners", spinners);
        r.Field("spacing", spacing);
    }
};

constexpr int ObjectCount = 200;

// Root → groups of up to 19 leaves each, 200 objects in all; every leaf carries a Spinner
// pointing at its group, every group a Group listing three of its spinners.
std::string TemplateText() {
    std::ostringstream text;
    text << R"({"root": {"name": "Bench", "layer": "Ground", "children": [)";
    int total = 1;
    for (int g = 0; total < ObjectCount; ++g) {
        ++total;
        const int count = std::min(19, ObjectCount - total);
        text << (g ? "," : "") << R"({"name": "G)" << g << R"(", "components": [{"type": "Group", "spacing": 2, )"
             << R"("spinners": [)";
        for (int i = 0; i < std::min(count, 3); ++i) text << (i ? ", " : "") << "\"G" << g << "/L" << i << "\"";
        text << R"(]}], "children": [)";
        for (int i = 0; i < count; ++i, ++total) {
            text << (i ? "," : "") << R"({"name": "L)" << i << R"(", "position": [)" << i
                 << R"(, 0, 1], "rotation": [0, 15, 0], "components": [{"type": "Spinner", "speed": 2.5, )"
                 << R"("axis": [0, 1, 0], "tint": "#FF8000", "mode": "Spin", "phase": 3, "pivot": "G)" << g
                 << R"("}]})";
        }
        text << "]}";
    }
    text << "]}}";
    return text.str();
}

struct Fixture {
    ComponentRegistry components;
    DataAssetRegistry assets;
    ContentLibrary library{components, assets};
    const ObjectTemplate* source = nullptr;
    Fixture() {
        components.Register<Spinner>();
        components.Register<Group>();
        library.Load({{"bench", "bench.json", TemplateText()}});
        source = library.FindTemplate("bench");
    }
};

// A counter that reads as microseconds per object, for `objects` objects made every iteration.
benchmark::Counter MicrosecondsEach(const benchmark::State& state, size_t objects) {
    const double made = static_cast<double>(objects) * static_cast<double>(state.iterations());
    return benchmark::Counter(made / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Instantiate200Objects(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.source || !fixture.library.Errors().empty() || fixture.source->ObjectCount() != ObjectCount) {
        state.SkipWithError("the bench template did not load");
        return;
    }
    Scene scene;
    for (auto _ : state) {
        SceneObject& root = Instantiate(scene, *fixture.source);
        benchmark::DoNotOptimize(&root);
        state.PauseTiming();
        scene.Destroy(root);
        scene.FlushDestruction();
        state.ResumeTiming();
    }
    state.counters["per_object_us"] = MicrosecondsEach(state, fixture.source->ObjectCount());
}
BENCHMARK(BM_Instantiate200Objects)->Unit(benchmark::kMicrosecond);

// The same with the destruction of each copy inside the timing.
void BM_InstantiateAndDestroy200Objects(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.source || !fixture.library.Errors().empty()) {
        state.SkipWithError("the bench template did not load");
        return;
    }
    Scene scene;
    for (auto _ : state) {
        SceneObject& root = Instantiate(scene, *fixture.source);
        scene.Destroy(root);
        scene.FlushDestruction();
    }
    state.counters["per_object_us"] = MicrosecondsEach(state, fixture.source->ObjectCount());
}
BENCHMARK(BM_InstantiateAndDestroy200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
