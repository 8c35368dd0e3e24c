// The tuning panel handed a component: a row per mark of the five kinds, in order, loading
// the stored values over the authored ones and writing every change to the field and the
// store; damaged stored values, marks on fields of the wrong type, marks in content; the two
// faces, the pause and the restart; F2 and three fingers.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/UITestKit.h"
#include "parameters_editor/ConfiguratorAttributes.h"
#include "parameters_editor/RegisterParametersEditor.h"
#include "parameters_editor/TunableFields.h"
#include "parameters_editor/UIConfigurator.h"

namespace parameters_editor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const FloatFromConfiguratorAttribute gripRow{"Grip"};
const IntFromConfiguratorAttribute gearsRow{};  // no title: the field's name
const SliderFloatFromConfiguratorAttribute balanceRow{"Balance", -1.0f, 1.0f};
const BoolFromConfiguratorAttribute nitroRow{"Nitro"};
const Vector3FromConfiguratorAttribute dragRow{"Drag XYZ"};
const FloatFromConfiguratorAttribute gripAgainRow{"Grip again"};
const IntFromConfiguratorAttribute wrongRow{"Wrong"};

// A component with one marked field of each kind, the first with two marks, one mark on a
// field of the wrong type, and fields left for content to mark.
class Tuned : public engine::Component {
public:
    DOWNRUSH_TYPE(Tuned)
    void Reflect(engine::Reflector& r) override {
        r.Field("grip", grip, {.attributes = {&gripRow, &gripAgainRow}});
        r.Field("gears", gears, {.attributes = {&gearsRow}});
        r.Field("wrongKind", wrongKind, {.attributes = {&wrongRow}});
        r.Field("balance", balance, {.attributes = {&balanceRow}});
        r.Field("nitro", nitro, {.attributes = {&nitroRow}});
        r.Field("drag", drag, {.attributes = {&dragRow}});
        r.Field("unmarked", unmarked);
        r.Field("fromContent", fromContent);
    }
    float grip = 1.5f;
    int32_t gears = 5;
    float wrongKind = 2.0f;
    float balance = 0.25f;
    bool nitro = true;
    glm::vec3 drag{0.5f, 0.0f, 0.5f};
    float unmarked = 7.0f;
    float fromContent = 3.0f;
};

constexpr const char* TextRow = R"({"root": {"components": [{"type": "%s", "title": "Title", "inputField": "Input"}],
  "children": [{"name": "Title", "components": [{"type": "Label"}]},
               {"name": "Input", "components": [{"type": "TextInput", "textComponent": "Input"},
                                                {"type": "Label"}]}]}})";

std::string Row(const char* type) {
    std::string text = TextRow;
    text.replace(text.find("%s"), 2, type);
    return text;
}

class TuningPanel : public engine::testing::UITest {
protected:
    TuningPanel() {
        engine::RegisterUITypes(components, assets);
        RegisterParametersEditorComponents(components);
        components.Register<Tuned>();
        library.Load({
            {"rows/float", "rows/float.json", Row("FloatValue")},
            {"rows/int", "rows/int.json", Row("IntValue")},
            {"rows/slider", "rows/slider.json", R"({"root": {"components": [
                {"type": "SliderFloatValue", "title": "Title", "slider": "Slider", "text": "Value"}],
                "children": [{"name": "Title", "components": [{"type": "Label"}]},
                             {"name": "Slider", "components": [{"type": "Slider"}]},
                             {"name": "Value", "components": [{"type": "Label"}]}]}})"},
            {"rows/bool", "rows/bool.json", R"({"root": {"components": [
                {"type": "BoolValue", "title": "Title", "inputField": "Switch"}],
                "children": [{"name": "Title", "components": [{"type": "Label"}]},
                             {"name": "Switch", "components": [{"type": "Toggle"}]}]}})"},
            {"rows/vector3", "rows/vector3.json", R"({"root": {"components": [
                {"type": "Vector3Value", "title": "Title", "inputFields": ["X", "Y", "Z"]}],
                "children": [{"name": "Title", "components": [{"type": "Label"}]},
                             {"name": "X", "components": [{"type": "TextInput"}]},
                             {"name": "Y", "components": [{"type": "TextInput"}]},
                             {"name": "Z", "components": [{"type": "TextInput"}]}]}})"},
            {"panel", "panel.json", R"({"root": {"components": [
                {"type": "UIConfigurator", "pauseTimescale": true, "configurationsHolder": "Rows",
                 "idleHolder": "Idle", "propertiesContainer": "Rows/List",
                 "floatValueTemplate": "@rows/float", "intValueTemplate": "@rows/int",
                 "sliderFloatTemplate": "@rows/slider", "boolValueTemplate": "@rows/bool",
                 "vector3ValueTemplate": "@rows/vector3"},
                {"type": "UIConfiguratorShortcut"}],
                "children": [{"name": "Idle"},
                             {"name": "Rows", "children": [{"name": "List", "children": [{"name": "Placeholder"}]}]}]}})"},
        });
        EXPECT_THAT(library.Errors(), IsEmpty());
    }
    ~TuningPanel() override { engine::Time::SetTimeScale(1.0f); }

    UIConfigurator& MakePanel() {
        engine::SceneObject& object = engine::Instantiate(scene, *library.FindTemplate("panel"), root);
        auto* configurator = object.GetComponent<UIConfigurator>();
        configurator->SetPreferences(store);
        return *configurator;
    }
    Tuned& MakeTuned() { return *scene.CreateObject("Car").AddComponent<Tuned>(); }

    // The rows under the panel's list, as "title: shown value" in order.
    std::vector<std::string> Rows(UIConfigurator& panel) {
        std::vector<std::string> rows;
        for (engine::SceneObject* row : panel.propertiesContainer->Children()) {
            if (row->IsDestroying()) continue;
            std::string text = row->Find("Title")->GetComponent<engine::Label>()->Text() + ":";
            for (const char* part : {"Input", "X", "Y", "Z"})
                if (engine::SceneObject* input = row->Find(part)) text += " " + input->GetComponent<engine::TextInput>()->Text();
            if (engine::SceneObject* value = row->Find("Value")) text += " " + value->GetComponent<engine::Label>()->Text();
            if (engine::SceneObject* toggle = row->Find("Switch"))
                text += toggle->GetComponent<engine::Toggle>()->IsOn() ? " on" : " off";
            rows.push_back(text);
        }
        return rows;
    }
    template <class W>
    W& Widget(UIConfigurator& panel, size_t row, const char* part) {
        std::vector<engine::SceneObject*> rows;
        for (engine::SceneObject* r : panel.propertiesContainer->Children())
            if (!r->IsDestroying()) rows.push_back(r);
        return *rows.at(row)->Find(part)->GetComponent<W>();
    }

    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    engine::ContentLibrary library{components, assets};
    engine::MemoryDataDirectory saves;
    engine::Preferences store{saves};
};

TEST_F(TuningPanel, MakesARowPerMarkInOrderStartingFromTheAuthoredValues) {
    engine::LogCapture log;
    Tuned& car = MakeTuned();
    UIConfigurator& panel = MakePanel();
    panel.ExtractConfigurations(car);
    panel.ExtractConfigurations(car);  // a second time adds nothing
    EXPECT_THAT(Rows(panel), ElementsAre("Grip: 1.5", "Grip again: 1.5", "gears: 5", "Balance: 0.25", "Nitro: on",
                                         "Drag XYZ: 0.5 0 0.5"));
    // The int mark on a float field is reported and skipped; the rows after it are made.
    EXPECT_THAT(log.Errors(), ElementsAre("Tuning panel: Car (Tuned) has no int32 field \"wrongKind\" for its Int row"));
    EXPECT_FALSE(store.HasKey("grip"));  // nothing is stored until it is tuned
}

TEST_F(TuningPanel, StoredValuesOverrideTheAuthoredOnesAtOnce) {
    store.SetFloat("grip", 2.25f);
    store.SetInt("gears", 7);
    store.SetFloat("balance", -0.5f);
    store.SetInt("nitro", 0);
    store.SetString("drag", "1,5|0|-2");  // written where the decimal mark is a comma
    Tuned& car = MakeTuned();
    UIConfigurator& panel = MakePanel();
    panel.ExtractConfigurations(car);
    EXPECT_EQ(car.grip, 2.25f);
    EXPECT_EQ(car.gears, 7);
    EXPECT_EQ(car.balance, -0.5f);
    EXPECT_FALSE(car.nitro);
    EXPECT_EQ(car.drag, glm::vec3(1.5f, 0.0f, -2.0f));
    EXPECT_THAT(Rows(panel), ElementsAre("Grip: 2.25", "Grip again: 2.25", "gears: 7", "Balance: -0.50", "Nitro: off",
                                         "Drag XYZ: 1.5 0 -2"));
}

TEST_F(TuningPanel, FollowingANewComponentMovesTheRowsToIt) {
    store.SetFloat("grip", 2.25f);
    Tuned& first = MakeTuned();
    Tuned& second = MakeTuned();
    UIConfigurator& panel = MakePanel();
    panel.Follow(first);
    panel.Follow(first);  // the same one again adds nothing
    EXPECT_EQ(Rows(panel).size(), 6u);

    // The rows are the second's now (the stored value taking hold on it), and the first,
    // still there, is tuned no more.
    panel.Follow(second);
    EXPECT_EQ(panel.Followed(), &second);
    EXPECT_EQ(second.grip, 2.25f);
    EXPECT_EQ(Rows(panel).size(), 6u);
    Widget<engine::TextInput>(panel, 0, "Input").SetText("3");
    EXPECT_EQ(second.grip, 3.0f);
    EXPECT_EQ(first.grip, 2.25f);

    // A followed component gone with its object leaves no rows behind for the next one.
    scene.Destroy(second.Owner());
    Step();
    panel.Follow(MakeTuned());
    EXPECT_EQ(Rows(panel).size(), 6u);
    EXPECT_EQ(Rows(panel).front(), "Grip: 3");
}

TEST_F(TuningPanel, EveryKindOfRowWritesItsChangesToTheFieldAndTheStore) {
    Tuned& car = MakeTuned();
    UIConfigurator& panel = MakePanel();
    panel.ExtractConfigurations(car);

    Widget<engine::TextInput>(panel, 0, "Input").SetText("3.75");
    EXPECT_EQ(car.grip, 3.75f);
    EXPECT_EQ(store.GetFloat("grip"), 3.75f);
    Widget<engine::TextInput>(panel, 2, "Input").SetText("-2");
    EXPECT_EQ(car.gears, -2);
    EXPECT_EQ(store.GetInt("gears"), -2);
    Widget<engine::Slider>(panel, 3, "Slider").SetValue(0.75f);
    EXPECT_EQ(car.balance, 0.75f);
    EXPECT_EQ(store.GetFloat("balance"), 0.75f);
    EXPECT_EQ(Widget<engine::Label>(panel, 3, "Value").Text(), "0.75");
    Widget<engine::Toggle>(panel, 4, "Switch").SetIsOn(false);
    EXPECT_FALSE(car.nitro);
    EXPECT_EQ(store.GetInt("nitro", 1), 0);
    Widget<engine::TextInput>(panel, 5, "Y").SetText("0.25");
    EXPECT_EQ(car.drag, glm::vec3(0.5f, 0.25f, 0.5f));
    EXPECT_EQ(store.GetString("drag"), "0.5|0.25|0.5");

    // Text that is not a number changes nothing; an emptied vector part is 0.
    Widget<engine::TextInput>(panel, 0, "Input").SetText("3.");
    Widget<engine::TextInput>(panel, 0, "Input").SetText("fast");
    EXPECT_EQ(car.grip, 3.0f);  // "3." is a number
    Widget<engine::TextInput>(panel, 0, "Input").SetText("");
    EXPECT_EQ(car.grip, 3.0f);
    Widget<engine::TextInput>(panel, 2, "Input").SetText("2.5");
    EXPECT_EQ(car.gears, -2);
    Widget<engine::TextInput>(panel, 5, "X").SetText("");
    EXPECT_EQ(car.drag, glm::vec3(0.0f, 0.25f, 0.5f));

    // The tuned values come back the next time the same car is handed over.
    Tuned& next = MakeTuned();
    MakePanel().ExtractConfigurations(next);
    EXPECT_EQ(next.grip, 3.0f);
    EXPECT_EQ(next.drag, glm::vec3(0.0f, 0.25f, 0.5f));
}

TEST_F(TuningPanel, ADamagedStoredVectorIsReportedAndTheOtherRowsGoOn) {
    engine::LogCapture log;
    store.SetString("drag", "0.5|fast|0.5");
    store.SetFloat("grip", 4.0f);
    Tuned& car = MakeTuned();
    UIConfigurator& panel = MakePanel();
    panel.ExtractConfigurations(car);
    EXPECT_EQ(car.drag, glm::vec3(0.5f, 0.0f, 0.5f));  // its own value
    EXPECT_EQ(car.grip, 4.0f);
    EXPECT_EQ(Rows(panel).size(), 6u);
    EXPECT_TRUE(log.Contains("Tuning panel: the stored value of \"drag\" is damaged, so it keeps its own: Float parse "
                             "error while trying to parse Vector3 element \"fast\"."));
    EXPECT_EQ(store.GetString("drag"), "0.5|fast|0.5");  // kept until it is tuned again
}

TEST_F(TuningPanel, ContentMarksAnyReflectedField) {
    engine::LogCapture log;
    UIConfigurator& panel = MakePanel();
    Tuned& car = MakeTuned();
    auto* marks = car.Owner().AddComponent<TunableFields>();
    marks->component = "Tuned";
    marks->fields = {{"fromContent", RowKind::SliderFloat, "From content", 0.0f, 10.0f},
                     {"unmarked", RowKind::Float, "", 0.0f, 1.0f},
                     {"missing", RowKind::Float, "", 0.0f, 1.0f}};
    store.SetFloat("fromContent", 9.0f);
    Step();  // its first frame hands the car to the panel
    EXPECT_TRUE(panel.Extracted(car));
    EXPECT_EQ(car.fromContent, 9.0f);
    const std::vector<std::string> rows = Rows(panel);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[6], "From content: 9.00");
    EXPECT_EQ(rows[7], "unmarked: 7");
    EXPECT_EQ(Widget<engine::Slider>(panel, 6, "Slider").maxValue, 10.0f);
    EXPECT_TRUE(log.Contains("Tuning panel: Car (Tuned) has no float field \"missing\" for its Float row"));
}

TEST_F(TuningPanel, OpeningPausesTheGameAndClosingOrRestartingResumesIt) {
    UIConfigurator& panel = MakePanel();
    EXPECT_THAT(Rows(panel), IsEmpty());  // the placeholder row is gone
    int restarts = 0;
    panel.OnRestartLevel = [&restarts] { ++restarts; };
    Step();
    EXPECT_TRUE(panel.idleHolder->ActiveSelf());
    EXPECT_FALSE(panel.configurationsHolder->ActiveSelf());

    panel.ShowConfigurations();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(panel.idleHolder->ActiveSelf());
    EXPECT_TRUE(panel.configurationsHolder->ActiveSelf());
    panel.ShowIdle();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // Slow motion before opening is what closing gives back.
    engine::Time::SetTimeScale(0.5f);
    panel.ShowConfigurations();
    panel.RestartLevel();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(panel.idleHolder->ActiveSelf());
}

TEST_F(TuningPanel, F2AndAThirdFingerOpenAndClose) {
    UIConfigurator& panel = MakePanel();
    Step();
    engine::PlatformEvent f2;
    f2.type = engine::PlatformEventType::KeyDown;
    f2.key = engine::Key::F2;
    Send(f2);
    Step();
    EXPECT_TRUE(panel.ShowingConfigurations());
    f2.type = engine::PlatformEventType::KeyUp;
    Send(f2);
    Step();

    // Two fingers do nothing; the third landing closes it, and lifting them does not reopen it.
    Down({100, 100}, 0);
    Down({300, 100}, 1);
    Step();
    EXPECT_TRUE(panel.ShowingConfigurations());
    Down({500, 100}, 2);
    Step();
    EXPECT_FALSE(panel.ShowingConfigurations());
    for (int finger = 0; finger < 3; ++finger) Up({100.0f + 200.0f * static_cast<float>(finger), 100}, finger);
    Step();
    Step();
    EXPECT_FALSE(panel.ShowingConfigurations());
}

}  // namespace
}  // namespace parameters_editor
