// Action trees from content: authored parameters and nested paths resolve inside each copy,
// and broken entries are reported — at load with file and field, or when the copy is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "hazards/DelayAction.h"
#include "hazards/LookAtTargetAction.h"
#include "hazards/RegisterHazardsComponents.h"
#include "hazards/SequentialAction.h"
#include "hazards/Turning.h"
#include "tests/hazards/ActionTestKit.h"

namespace hazards::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAre;

// A turret: turn the barrel towards the target, wait, fire; twice.
constexpr const char* Turret = R"({"root": {
  "name": "Turret",
  "components": [{"type": "SequentialAction", "nestedActions": ["Aim", "Wait", "Fire"], "parameters": {"Loops": 1}}],
  "children": [
    {"name": "Aim", "components": [{"type": "LookAtTargetAction",
      "parameters": {"Instant": true, "UseRoot": false, "TargetTransform": "Barrel"}}]},
    {"name": "Wait", "components": [{"type": "DelayAction", "parameters": {"Delay": 0.5, "RealTime": true}}]},
    {"name": "Fire", "components": [{"type": "RecordingAction"}]},
    {"name": "Barrel"}
  ]
}})";

// Puts a content library beside the scene of ActionTest, so a test can go from JSON text to a
// running copy: Load fills the library, Instantiate makes the copy, and RunFrames or RunSeconds
// drives it.
class ActionContentTest : public ActionTest {
protected:
    ActionContentTest() {
        // The types are registered before a test body can call Load, because the JSON refers to
        // components by type name. RecordingAction belongs to the test kit, so it is registered
        // separately.
        RegisterHazardsComponents(components);
        components.Register<RecordingAction>();
    }
    // Loads one template file, "hazards/<name>.json", from `text`.
    engine::ContentLibrary& Load(const std::string& name, const std::string& text) {
        // The first string is the key that FindTemplate takes, such as "hazards/turret"; the
        // second is the path that content errors start with.
        library.Load({{"hazards/" + name, "content/hazards/" + name + ".json", text}});
        return library;
    }
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        // Each text reads as file, JSON path and message, so one string comparison checks all
        // three.
        for (const engine::ContentError& e : library.Errors()) texts.push_back(e.ToString());
        return texts;
    }
    // The turret with `authored` replaced by `instead`.
    static std::string Changed(const std::string& authored, const std::string& instead) {
        // `authored` must match the turret's text character for character, spaces included. If it
        // is not found, find returns npos and replace throws std::out_of_range, so an edit to
        // Turret that breaks a test's search text ends that test instead of leaving the JSON
        // unchanged.
        std::string text = Turret;
        return text.replace(text.find(authored), authored.size(), instead);
    }
    // `entries` is the whole JSON array, brackets included, because the search text includes them
    // too.
    static std::string WithEntries(const std::string& entries) { return Changed(R"(["Aim", "Wait", "Fire"])", entries); }

    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    // Members are built in declaration order, so the library stays below the two registries its
    // initializer uses.
    engine::ContentLibrary library{components, assets};
};

TEST_F(ActionContentTest, AuthoredTreeRunsInsideEachCopy) {
    ASSERT_TRUE(Load("turret", Turret).Errors().empty()) << ::testing::PrintToString(ErrorTexts());
    const engine::ObjectTemplate& source = *library.FindTemplate("hazards/turret");
    engine::SceneObject& first = engine::Instantiate(scene, source);
    // The second copy is never triggered. It is there to show at the end that the first copy's
    // paths did not resolve to objects in this one.
    engine::SceneObject& second = engine::Instantiate(scene, source, nullptr, glm::vec3(0, 0, 50));
    engine::SceneObject& target = scene.CreateObject("Target");
    // The target lies along +x while the barrel starts facing +z, so aiming has to turn it by 90
    // degrees.
    target.GetTransform().SetPosition({10, 0, 0});

    auto* sequence = first.GetComponent<SequentialAction>();
    ASSERT_NE(sequence, nullptr);
    // Loops counts the passes after the first, so 1 means two passes and two shots.
    EXPECT_EQ(sequence->parameters.Loops, 1);
    ASSERT_THAT(sequence->NestedActions(), SizeIs(3));
    EXPECT_EQ(sequence->NestedActions()[1]->Owner().Name(), "Wait");
    EXPECT_TRUE(first.Find("Wait")->GetComponent<DelayAction>()->parameters.RealTime);

    sequence->Trigger(&first, nullptr, &target, {});
    // No origin is passed in, yet the shots must name the turret as theirs, because a composite
    // puts its own object there. The two passes need 0.5 s each, so 1.5 s leaves room to spare.
    RunSeconds(1.5);

    const auto& fired = first.Find("Fire")->GetComponent<RecordingAction>()->fired;
    ASSERT_THAT(fired, SizeIs(2));
    EXPECT_EQ(fired[0].origin, &first);
    // The delay runs in real time while `time` is scaled, so comparing them relies on a time scale
    // of 1.
    EXPECT_NEAR(fired[1].time - fired[0].time, 0.5, 1e-4);
    EXPECT_LT(turning::AngleBetween(first.Find("Barrel")->GetTransform().Forward(), {1, 0, 0}), 1e-3f);
    EXPECT_THAT(second.Find("Fire")->GetComponent<RecordingAction>()->fired, IsEmpty());
    EXPECT_EQ(second.Find("Barrel")->GetTransform().Forward(), glm::vec3(0, 0, 1));
}

TEST_F(ActionContentTest, EntryThatLeadsToNoActionIsAContentErrorNamingFileAndField) {
    // The two bad entries fail differently: "Nowhere" matches no object, while "Barrel" is an
    // object without an action. "Aim" stays valid, so the errors carry the zero-based indices 1
    // and 2.
    Load("turret", WithEntries(R"(["Aim", "Nowhere", "Barrel"])"));
    EXPECT_THAT(ErrorTexts(),
                ElementsAre("content/hazards/turret.json: /root/components/0/nestedActions/1: no object \"Nowhere\" in "
                            "this template",
                            "content/hazards/turret.json: /root/components/0/nestedActions/2: \"Barrel\" has no "
                            "TriggerableAction component"));

    // The game goes on with the broken entries empty: the copy says so and runs the rest.
    engine::LogCapture log;
    engine::SceneObject& turret = engine::Instantiate(scene, *library.FindTemplate("hazards/turret"));
    EXPECT_THAT(log.Errors(), ElementsAre("Turret (SequentialAction): nestedActions/1 names no action; the entry is "
                                          "skipped",
                                          "Turret (SequentialAction): nestedActions/2 names no action; the entry is "
                                          "skipped"));
    // Only Aim is left to run, and it gets no target. Getting through the frames is the whole
    // check here.
    turret.GetComponent<SequentialAction>()->Trigger(&turret, nullptr, nullptr, {});
    RunFrames(3);
}

TEST_F(ActionContentTest, ParameterMistakesNameTheirRecord) {
    // One record holds two mistakes, a misspelt key and a number where a bool belongs, and the
    // first one found must not hide the other.
    Load("turret", Changed(R"({"Delay": 0.5, "RealTime": true})", R"({"Dealy": 0.5, "RealTime": 1})"));
    // The order of the two reports is left open. In both paths children/1 is the Wait object, the
    // second child.
    EXPECT_THAT(ErrorTexts(),
                UnorderedElementsAre("content/hazards/turret.json: /root/children/1/components/0/parameters/RealTime: expected "
                            "true or false, got 1",
                            "content/hazards/turret.json: /root/children/1/components/0/parameters/Dealy: unknown field "
                            "\"Dealy\" of DelayActionParameters (did you mean \"Delay\"?)"));
}

TEST_F(ActionContentTest, EntryAuthoredAsNullIsReportedWhenTheCopyIsMade) {
    // A null entry loads without an error, unlike a path that leads nowhere, so the report has to
    // come from Instantiate. The log capture therefore starts before the copy is made.
    ASSERT_TRUE(Load("turret", WithEntries(R"(["Aim", null, "Fire"])")).Errors().empty());
    engine::LogCapture log;
    engine::SceneObject& turret = engine::Instantiate(scene, *library.FindTemplate("hazards/turret"));
    EXPECT_THAT(log.Errors(),
                ElementsAre("Turret (SequentialAction): nestedActions/1 names no action; the entry is skipped"));

    turret.GetComponent<SequentialAction>()->Trigger(&turret, nullptr, nullptr, {});
    // With the delay skipped nothing in a pass waits, so the second pass comes one frame after the
    // first and three frames are enough for both shots.
    RunFrames(3);
    EXPECT_THAT(turret.Find("Fire")->GetComponent<RecordingAction>()->fired, SizeIs(2));
}

TEST_F(ActionContentTest, EntryThatWouldRunTheCompositeAgainIsDropped) {
    // "." is the turret's own sequence; "Loop" holds a sequence that runs the turret's again.
    Load("turret", R"({"root": {
      "name": "Turret",
      "components": [{"type": "SequentialAction", "nestedActions": [".", "Fire", "Loop"], "parameters": {"Loops": 1}}],
      "children": [
        {"name": "Fire", "components": [{"type": "RecordingAction"}]},
        {"name": "Loop", "components": [{"type": "SequentialAction", "nestedActions": ["."]}]}
      ]
    }})");
    // Each path leads to an existing action, so loading finds nothing wrong; the cycle is only
    // reported when the copy is made. The "." inside Loop means the root of the template, not the
    // Loop object.
    ASSERT_THAT(ErrorTexts(), IsEmpty());

    engine::LogCapture log;
    engine::SceneObject& turret = engine::Instantiate(scene, *library.FindTemplate("hazards/turret"));
    // The reported indices are the authored ones: Loop is still entry 2 although entry 0 has been
    // dropped.
    EXPECT_THAT(log.Errors(),
                ElementsAre("Turret (SequentialAction): nestedActions/0 is this action itself; the entry is dropped",
                            "Turret (SequentialAction): nestedActions/2 runs this action again; the entry is dropped"));

    turret.GetComponent<SequentialAction>()->Trigger(&turret, nullptr, nullptr, {});
    RunFrames(3);
    // Fire alone remains, and Loops 1 runs it twice. A cycle left in place would show up as a
    // different count or as a call that never returns.
    EXPECT_THAT(turret.Find("Fire")->GetComponent<RecordingAction>()->fired, SizeIs(2));
}

}  // namespace
}  // namespace hazards::test
