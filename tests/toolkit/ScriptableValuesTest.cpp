// Scriptable values: authored values load, and listeners of authored events write them and
// start timers through their operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Scene.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/RegisterAssets.h"
#include "toolkit/ScriptableFloat.h"
#include "toolkit/ScriptableInt.h"
#include "toolkit/ScriptableString.h"
#include "toolkit/TimerScriptable.h"
#include "toolkit/WallClock.h"

namespace toolkit {
namespace {

using ::testing::IsEmpty;

// A control with a value event and a plain one, as a slider and a button have.
class Control : public engine::Component {
public:
    DOWNRUSH_TYPE(Control)
    engine::AuthoredEvent<float> changed;
    engine::AuthoredEvent<> clicked;
    // These names are the keys under which the panel's JSON lists its listeners, so renaming one
    // here means renaming it there.
    void Reflect(engine::Reflector& r) override {
        r.Field("changed", changed);
        r.Field("clicked", clicked);
    }
};

// Pins the wall clock on top of the module fixture, so that the timer's remaining time does not
// depend on how long the test takes.
class ScriptableValues : public testing::ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        // The clock stands at noon on 1 July 2026, local time, 120 minutes ahead of universal
        // time. FromParts returns an optional, and dereferencing it relies on these parts forming
        // a valid date.
        WallClock::SetSource([] { return *DateTime::FromParts(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local, 120); });
    }
    void TearDown() override {
        // Clears the pinned source before the base class tears down, the reverse of the set-up
        // order, so the frozen time does not leak into later tests.
        WallClock::SetSource({});
        ModulesTest::TearDown();
    }
};

TEST_F(ScriptableValues, LoadTheirAuthoredValuesAndTakeListenerWrites) {
    engine::ComponentRegistry components;
    // Content names its types as text, such as "Control" or "ScriptableFloat", so both registries
    // are filled before the library loads anything.
    components.Register<Control>();
    engine::DataAssetRegistry assets;
    RegisterToolkitAssets(assets);
    engine::ContentLibrary library(components, assets);
    // Each entry holds an id, a path and the JSON text. Listeners refer to an asset by "@" and its
    // id, so "@values/lives" reaches the second entry.
    library.Load({
        {"values/volume", "values/volume.json", R"({"asset": "ScriptableFloat", "Value": 0.8})"},
        {"values/lives", "values/lives.json", R"({"asset": "ScriptableInt", "Value": 3})"},
        {"values/name", "values/name.json", R"({"asset": "ScriptableString", "Value": "Ace"})"},
        {"values/empty", "values/empty.json", R"({"asset": "ScriptableString"})"},
        {"timers/bonus", "timers/bonus.json", R"({"asset": "TimerScriptable", "uniqueId": "bonus"})"},
        {"panel", "panel.json", R"({"root": {"components": [{"type": "Control",
            "changed": [{"target": "@values/volume", "operation": "SetValue"}],
            "clicked": [{"target": "@values/lives", "operation": "SetValue", "argument": 5},
                        {"target": "@values/name", "operation": "SetValue", "argument": "Bolt"},
                        {"target": "@timers/bonus", "operation": "CountDown", "argument": 30}]}]}})"},
    });
    // Stops the test here if loading failed, because the lookups below dereference their results
    // unchecked.
    ASSERT_THAT(library.Errors(), IsEmpty());
    EXPECT_EQ(library.FindAsset<ScriptableFloat>("values/volume")->Value(), 0.8f);
    EXPECT_EQ(library.FindAsset<ScriptableInt>("values/lives")->Value(), 3);
    EXPECT_EQ(library.FindAsset<ScriptableString>("values/name")->Value(), "Ace");
    // The asset leaves out "Value", which is no load error: the string is simply empty.
    EXPECT_EQ(library.FindAsset<ScriptableString>("values/empty")->Value(), "");

    engine::Scene scene;
    auto& control = *engine::Instantiate(scene, *library.FindTemplate("panel")).GetComponent<Control>();
    // The listener on "changed" has no authored argument, so the event's own 0.25 is what SetValue
    // receives. "clicked" carries no value, so its listeners bring theirs: 5, "Bolt" and 30.
    control.changed.Invoke(0.25f);
    control.clicked.Invoke();
    // Looking the assets up again by id shows that the listeners wrote to the library's own
    // objects and not to copies made for the panel.
    EXPECT_EQ(library.FindAsset<ScriptableFloat>("values/volume")->Value(), 0.25f);
    EXPECT_EQ(library.FindAsset<ScriptableInt>("values/lives")->Value(), 5);
    EXPECT_EQ(library.FindAsset<ScriptableString>("values/name")->Value(), "Bolt");
    auto& bonus = *library.FindAsset<TimerScriptable>("timers/bonus");
    EXPECT_TRUE(bonus.IsCounting());
    // Exactly the authored 30, since no time passes on the pinned clock between CountDown and this
    // call.
    EXPECT_EQ(bonus.GetSeconds(false), 30);
}

}  // namespace
}  // namespace toolkit
