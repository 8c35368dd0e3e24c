// The storage-bound widgets: labels, choice buttons, the step button and the visibility
// switch, each on a small scene over an in-memory save.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/ButtonValueChange.h"
#include "toolkit/ButtonValuesChildrenNames.h"
#include "toolkit/ButtonValuesIconSprite.h"
#include "toolkit/LabelStorage.h"
#include "toolkit/Modules.h"
#include "toolkit/NumberFormat.h"
#include "toolkit/Storage.h"
#include "toolkit/StorageIntValueBasedVisibility.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives each test a new Storage over an in-memory directory and registers it in Modules as the
// StorageInterface. The tests hand no store to the widgets, so the registration must come before a
// widget is initialized.
class StorageWidgetsTest : public testing::ModulesTest {
protected:
    void SetUp() override {
        // The base class sets up first, so the registration below is made on its prepared state.
        testing::ModulesTest::SetUp();
        storage = std::make_unique<Storage>(files);
        Modules::Register<StorageInterface>(storage.get());
    }
    // A settings-like switch: an object whose children are the choices.
    ButtonValuesChildrenNames& Choices(std::vector<std::string> names, ButtonSaveValueType type,
                                       StorageIds id = StorageIds::Settings_, std::string subId = "Quality") {
        engine::SceneObject& object = scene.CreateObject("Switch");
        // The children are created in the order of the names, so a name's position is its choice
        // index.
        for (const std::string& name : names) scene.CreateObject(name, &object);
        // The component is returned configured but not initialized, so a test can still change
        // fields such as defaultIndex.
        auto* values = object.AddComponent<ButtonValuesChildrenNames>();
        values->storageId = id;
        values->subId = std::move(subId);
        values->saveValueType = type;
        return *values;
    }
    // Reads each child's own active flag in child order, so position i tells whether choice i is
    // shown.
    static std::vector<bool> Shown(const ButtonValuesChildrenNames& values) {
        std::vector<bool> shown;
        for (const engine::SceneObject* child : values.Owner().Children()) shown.push_back(child->ActiveSelf());
        return shown;
    }

    // Members are destroyed in reverse order: the scene with its widgets goes first, then the
    // store, then the directory the store refers to.
    engine::MemoryDataDirectory files;
    std::unique_ptr<Storage> storage;
    engine::Scene scene;
};

TEST_F(StorageWidgetsTest, ACoinsLabelShowsTheAmountAsSoonAsItIsWritten) {
    engine::SceneObject& object = scene.CreateObject("Coins");
    auto* label = object.AddComponent<engine::Label>();
    auto* coins = object.AddComponent<LabelStorageInt>();
    coins->storageId = StorageIds::Coins;
    coins->prefix = "$ ";
    coins->postfix = " coins";
    coins->format = "#,##0";
    // Initialize comes after the fields are set, as it already writes the text with the prefix,
    // postfix and format.
    coins->Initialize();
    EXPECT_EQ(label->Text(), "$ 0 coins");  // a fresh install

    storage->SetValue(StorageIds::Coins, 12345);
    EXPECT_EQ(label->Text(), "$ 12,345 coins");
    storage->SetValue(StorageIds::Coins, -40);
    // The sign belongs to the number, so it stands after the prefix.
    EXPECT_EQ(label->Text(), "$ -40 coins");
    // Only its own key refreshes it: a write through a sub-id is another value.
    storage->SetValue(StorageIds::Coins, 7, 99);
    // That write went to the key "Coins7", while this label listens to "Coins".
    EXPECT_EQ(label->Text(), "$ -40 coins");
}

TEST_F(StorageWidgetsTest, LabelsOfEachKindShowTheirValueAndInitializeOnce) {
    engine::SceneObject& levelObject = scene.CreateObject("Level");
    auto* levelLabel = levelObject.AddComponent<engine::Label>();
    auto* level = levelObject.AddComponent<LabelStorageInt>();
    level->storageId = StorageIds::CurrentLevelNumber;
    // The offset is added for display only: a stored 6 is shown as 7, and the stored number stays
    // 6.
    level->valueOffset = 1;  // the next level
    level->format = "000";
    level->defaultValue = 1;  // a fresh install is on level 1
    engine::SceneObject& carObject = scene.CreateObject("Car");
    auto* carLabel = carObject.AddComponent<engine::Label>();
    auto* car = carObject.AddComponent<LabelStorageString>();
    car->storageId = StorageIds::SelectedCar;
    car->prefix = "Driving ";
    engine::SceneObject& multiplierObject = scene.CreateObject("Multiplier");
    auto* multiplierLabel = multiplierObject.AddComponent<engine::Label>();
    auto* multiplier = multiplierObject.AddComponent<LabelStorageFloat>();
    multiplier->storageId = StorageIds::Multiplier;
    multiplier->format = "0.0";

    storage->SetValue(StorageIds::SelectedCar, std::string("Car07"));
    storage->SetValue(StorageIds::Multiplier, 2.25f);
    for (LabelStorage* label : std::vector<LabelStorage*>{level, car, multiplier}) {
        label->Initialize();
        // The second call must not subscribe again or change what is shown.
        label->Initialize();
    }
    // Nothing is stored yet, so the default 1 plus the offset 1 gives 2, padded to three digits by
    // the format.
    EXPECT_EQ(levelLabel->Text(), "002");
    storage->SetValue(StorageIds::CurrentLevelNumber, 6);
    EXPECT_EQ(levelLabel->Text(), "007");
    EXPECT_EQ(carLabel->Text(), "Driving Car07");
    // 2.25 is exact in binary and lies halfway between 2.2 and 2.3; halves round away from zero.
    EXPECT_EQ(multiplierLabel->Text(), "2.3");
    // One handler each despite the second call.
    int calls = 0;
    struct Counter {
        int* calls;
        void Count() { ++*calls; }
    } counter{&calls};
    storage->AddOnValueChangedAction(StorageIds::CurrentLevelNumber, engine::Handler::Of<&Counter::Count>(&counter));
    storage->SetValue(StorageIds::CurrentLevelNumber, 7);
    EXPECT_EQ(levelLabel->Text(), "008");
    // One call from adding the handler and one from the change to 7.
    EXPECT_EQ(calls, 2);
}

TEST_F(StorageWidgetsTest, LabelsWithoutALabelOrWithABadFormatSaySo) {
    engine::LogCapture log;
    engine::SceneObject& bare = scene.CreateObject("Bare");
    // With no Label on the object there is nowhere to put the text, so this logs an error and
    // names the value that is not shown.
    bare.AddComponent<LabelStorageInt>()->Initialize();
    engine::SceneObject& odd = scene.CreateObject("Odd");
    auto* oddLabel = odd.AddComponent<engine::Label>();
    auto* oddCoins = odd.AddComponent<LabelStorageInt>();
    // The letter makes the pattern invalid. The label then falls back to the plain number, so a
    // bad format costs the layout but not the value.
    oddCoins->format = "0.0x";
    storage->SetValue(StorageIds::Coins, 5);
    oddCoins->Initialize();
    EXPECT_EQ(oddLabel->Text(), "5");
    EXPECT_THAT(log.Errors(), ElementsAre("Bare (LabelStorageInt): its object has no Label; Coins is not shown",
                                          HasSubstr("Odd (LabelStorageInt): format: \"0.0x\" is not a number pattern")));
}

TEST(NumberFormatTest, PatternsShowNumbersAsWritten) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // Halves round away from zero, so -2.5 gives -3. The value 2.005 is slightly less than that in
    // binary, yet gives 2.01, so rounding must follow the decimal digits as written. A result that
    // rounds to zero loses its minus sign, as with -0.04. A "#" shows a digit only if it is
    // needed, so 0.5 under "#.#" has no leading zero.
    const Case cases[] = {
        {"", 42, "42"},           {"", 2.5, "2.5"},          {"0", 3.6, "4"},       {"000", 7, "007"},
        {"#,##0", 1234567, "1,234,567"}, {"#,##0", 999, "999"}, {"0.00", 3.456, "3.46"}, {"0.00", 2.005, "2.01"},
        {"0.##", 2.5, "2.5"},     {"0.##", 2, "2"},          {"0.0", -0.04, "0.0"}, {"#,##0.0", -1234.55, "-1,234.6"},
        {"#.#", 0.5, ".5"},       {"0", -2.5, "-3"},
    };
    for (const Case& c : cases) {
        std::optional<NumberFormat> format = NumberFormat::Parse(c.pattern);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(format) << c.pattern;
        EXPECT_EQ(format->Format(c.value), c.text) << c.pattern << " " << c.value;
    }
    // Rejected are a second point, letters, a required digit after an optional one, a comma after
    // the point, and a printf format.
    for (const char* bad : {"0.0.0", "x", "0.#0", "0.0,0", "%d"}) EXPECT_FALSE(NumberFormat::Parse(bad)) << bad;
}

TEST_F(StorageWidgetsTest, ClicksStepThroughTheChoicesAndWrapBothWays) {
    struct Case {
        int offset;
        std::vector<int> indices;
    };
    // With three choices the index wraps at both ends. From 0, a step of -1 gives 2, 1, 0, and a
    // step of 4 acts like a step of 1, since 4 leaves 1 when divided by 3.
    for (const Case& c : {Case{1, {1, 2, 0}}, Case{-1, {2, 1, 0}}, Case{4, {1, 2, 0}}}) {
        // Each case adds another switch on the same key. Three clicks end at index 0, so the next
        // case starts from a stored 0 again.
        ButtonValuesChildrenNames& values = Choices({"Low", "Mid", "High"}, ButtonSaveValueType::Integer);
        auto* button = values.Owner().AddComponent<engine::Button>();
        auto* change = values.Owner().AddComponent<ButtonValueChange>();
        change->onClickValueOffset = c.offset;
        values.Initialize();
        change->Initialize();
        change->Initialize();  // still one step per click
        std::vector<int> seen;
        for (size_t i = 0; i < c.indices.size(); ++i) {
            button->Click();
            seen.push_back(values.GetValueIndex());
        }
        EXPECT_EQ(seen, c.indices) << "offset " << c.offset;
        EXPECT_EQ(Shown(values), (std::vector<bool>{true, false, false}));
        // The default of -1 is no valid index, so a missing value cannot pass for the expected 0.
        EXPECT_EQ(storage->GetValue(StorageIds::Settings_, "Quality", -1), 0);
    }
}

TEST_F(StorageWidgetsTest, AStoredChoiceIsLoadedAndWrittenBackAndAnUnknownOneIsTheFirst) {
    struct Case {
        ButtonSaveValueType type;
        const char* stored;  // the stored text, as the save holds it; null: nothing stored
        int index;
        // The text expected in the save after Initialize, which writes the choice back even if
        // nobody clicked.
        const char* written;
    };
    // A string is matched against the child names, an integer is used as the index, and a boolean
    // selects 0 or 1. Whatever matches no child becomes index 0, and the save is corrected to it:
    // "Ultra" is replaced by "Low", and 3 by 0.
    const Case cases[] = {
        {ButtonSaveValueType::String, "\"High\"", 2, "\"High\""},
        {ButtonSaveValueType::String, "\"Ultra\"", 0, "\"Low\""},  // no such child
        {ButtonSaveValueType::String, nullptr, 0, "\"Low\""},
        {ButtonSaveValueType::Integer, "1", 1, "1"},
        {ButtonSaveValueType::Integer, "3", 0, "0"},  // past the last child
        {ButtonSaveValueType::Integer, "-2", 0, "0"},
        {ButtonSaveValueType::Integer, "2147483647", 0, "0"},
        {ButtonSaveValueType::Boolean, "true", 1, "true"},
        {ButtonSaveValueType::Boolean, "false", 0, "false"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(engine::EnumName(c.type)) + " " + (c.stored ? c.stored : "(none)");
        if (c.stored)
            files.Write("Settings", std::string("{\"Quality\":") + nlohmann::json(c.stored).dump() + "}");
        else
            files.Delete("Settings");
        // The list has to agree with the file: it names the bucket just when the file was written
        // above.
        files.Write("bucketsList", c.stored ? "[\"Settings\"]" : "[]");
        // The old registration is dropped before the assignment below destroys the Storage it
        // refers to. A new Storage is needed so that the files just written are loaded.
        Modules::ResetForTests();
        storage = std::make_unique<Storage>(files);
        Modules::Register<StorageInterface>(storage.get());

        ButtonValuesChildrenNames& values = Choices({"Low", "Mid", "High"}, c.type);
        values.Initialize();
        EXPECT_EQ(values.GetValueIndex(), c.index) << what;
        std::vector<bool> shown(3, false);
        // Exactly one child is shown, the chosen one.
        shown[c.index] = true;
        EXPECT_EQ(Shown(values), shown) << what;
        EXPECT_EQ(files.Read("Settings").value_or(""), std::string("{\"Quality\":") + nlohmann::json(c.written).dump() + "}")
            << what;
    }
}

TEST_F(StorageWidgetsTest, WithNothingStoredTheDefaultChoiceIsShownAndWritten) {
    for (ButtonSaveValueType type : {ButtonSaveValueType::String, ButtonSaveValueType::Integer, ButtonSaveValueType::Boolean}) {
        // The type's name serves as the sub-id, so the three switches keep separate values in one
        // bucket and do not load each other's choice.
        ButtonValuesChildrenNames& values = Choices({"Off", "On"}, type, StorageIds::Settings_, engine::EnumName(type));
        values.defaultIndex = 1;
        values.Initialize();
        EXPECT_EQ(values.GetValueIndex(), 1) << engine::EnumName(type);
    }
    // The ids appear in the order of the loop, because a bucket keeps the order of first storing.
    EXPECT_EQ(files.Read("Settings").value_or(""), R"({"String":"\"On\"","Integer":"1","Boolean":"true"})");
}

TEST_F(StorageWidgetsTest, ABooleanChoiceStoresFalseOnlyForTheFirst) {
    ButtonValuesChildrenNames& values = Choices({"Off", "On", "Loud"}, ButtonSaveValueType::Boolean);
    values.Initialize();
    // Index 0 stores false and both later choices store true, so the save cannot tell "On" from
    // "Loud".
    const bool expected[] = {false, true, true};
    for (int i : {0, 1, 2}) {
        values.SetValueIndex(i);
        // The default passed is the opposite of the expected value, so a missing or unreadable
        // entry fails the check.
        EXPECT_EQ(storage->GetValue(StorageIds::Settings_, "Quality", !expected[i]), expected[i]) << i;
    }
}

TEST_F(StorageWidgetsTest, PictureChoicesShowTheirSpriteAndStoreItsName) {
    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    // The UI types are registered before the content is loaded, so that the sprite files can be
    // turned into assets.
    engine::RegisterUITypes(components, assets);
    engine::ContentLibrary content(components, assets);
    // An assertion, because the lookups below are dereferenced without a check.
    ASSERT_TRUE(content.LoadDirectory(DOWNRUSH_FIXTURES_DIR "/choices"));
    const engine::Sprite& on = *content.FindAsset<engine::Sprite>("ui/music_on");
    const engine::Sprite& off = *content.FindAsset<engine::Sprite>("ui/music_off");
    engine::SceneObject& object = scene.CreateObject("Music");
    auto* image = object.AddComponent<engine::UIImage>();
    auto* values = object.AddComponent<ButtonValuesIconSprite>();
    // The order sets the indices: 0 is the sprite for on, 1 the one for off.
    values->sprites = {&on, &off};
    values->icon = engine::Ref<engine::UIImage>(image);
    values->storageId = StorageIds::Settings_;
    values->subId = "Icon";
    // The stored name is the last part of the asset's path, "music_off" for "ui/music_off".
    storage->SetValue(StorageIds::Settings_, "Icon", std::string("music_off"));
    values->Initialize();
    EXPECT_EQ(image->sprite, &off);
    // A step of 1 from index 1 wraps to 0 among two sprites, and the picture and the stored name
    // change together.
    values->SetValueOffset(1);
    EXPECT_EQ(image->sprite, &on);
    EXPECT_EQ(storage->GetValue(StorageIds::Settings_, "Icon", std::string()), "music_on");
}

TEST_F(StorageWidgetsTest, AChoiceButtonWithoutChoicesSaysSoAndStoresNothing) {
    engine::LogCapture log;
    ButtonValuesChildrenNames& values = Choices({}, ButtonSaveValueType::Integer);
    values.Initialize();
    // A step wraps by the number of choices, which is zero here, so the empty case must end with a
    // message before an index is worked out.
    values.SetValueOffset(1);
    EXPECT_FALSE(files.Exists("Settings"));
    EXPECT_THAT(log.Errors(), ElementsAre("Switch (ButtonValuesChildrenNames): its object has no children to choose from",
                                          "Switch (ButtonValuesChildrenNames): it has no choices; nothing is chosen or stored"));
}

TEST_F(StorageWidgetsTest, AVisibilitySwitchFollowsTheStoredNumberWhileHidden) {
    struct Case {
        eCondition condition;
        // Position 0 belongs to level 1, so each row reads as the levels 1 to 5 compared with the
        // value 3.
        std::vector<bool> shownAtLevels1To5;
    };
    // The last row uses a number outside the listed conditions; it counts as not met, so the
    // object stays hidden.
    const Case cases[] = {
        {eCondition::Less, {true, true, false, false, false}},
        {eCondition::EqualOrLess, {true, true, true, false, false}},
        {eCondition::Equal, {false, false, true, false, false}},
        {eCondition::EqualOrGreater, {false, false, true, true, true}},
        {eCondition::Greater, {false, false, false, true, true}},
        {static_cast<eCondition>(9), {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Returns to level 1, since the case before ended at 5 and the new object takes its first
        // state from the stored number.
        storage->SetValue(StorageIds::CurrentLevelNumber, 1);
        // Built and configured before it joins the object, because it subscribes on being added
        // and evaluates its fields from then on.
        auto visibility = std::make_unique<StorageIntValueBasedVisibility>();
        visibility->valueId = StorageIds::CurrentLevelNumber;
        visibility->condition = c.condition;
        visibility->value = 3;
        engine::SceneObject& badge = scene.CreateObject("Badge");
        badge.AddComponent(std::move(visibility));  // subscribes when created
        std::vector<bool> shown;
        for (int level = 1; level <= 5; ++level) {
            // For level 1 the number is unchanged and no handler runs, so the first entry shows
            // the state set when subscribing. Later levels must also reach an object that is
            // hidden by then: "Greater" hides it up to 3 and has to show it at 4.
            storage->SetValue(StorageIds::CurrentLevelNumber, level);
            shown.push_back(badge.ActiveSelf());
        }
        EXPECT_EQ(shown, c.shownAtLevels1To5) << static_cast<int>(c.condition);
    }
}

}  // namespace
}  // namespace toolkit
