// Screens written in content: widgets whose authored events call the operations of other
// objects, driven by fingers; sprites from PNG files beside their assets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RegisterUITypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/MarkdownBlocks.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Stands in for a game component that widgets call from content. It notes each call as text, so
// one list shows which operation ran, with what argument and in what order.
class Recorder : public Component {
public:
    DOWNRUSH_TYPE(Recorder)
    std::vector<std::string> calls;
    void Play() { calls.push_back("play"); }
    // A stream prints 0.75 as "0.75", where std::to_string would give "0.750000".
    void Volume(float value) {
        std::ostringstream text;
        text << "volume " << value;
        calls.push_back(text.str());
    }
    void Sound(bool on) { calls.push_back(on ? "sound on" : "sound off"); }
    void Name(std::string name) { calls.push_back("name " + name); }
    // The strings are the names that "operation" holds in the authored events. Renaming one here
    // without changing the JSON breaks the link between widget and recorder.
    void Reflect(Reflector& r) override {
        r.Method<&Recorder::Play>("Play", this);
        r.Method<&Recorder::Volume>("Volume", this);
        r.Method<&Recorder::Sound>("Sound", this);
        r.Method<&Recorder::Name>("Name", this);
    }
};

// Four widgets in a column, 1080 wide, each 200 high from the bottom: a button, a slider, a
// toggle and a text input, each telling the recorder; the button also hides the title.
constexpr const char* Menu = R"({"root": {"name": "Menu", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Recorder", "components": [{"type": "Recorder"}]},
    {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 200]},
                                     {"type": "Label", "text": "Menu", "fontSize": 80, "alignment": "Center"}]},
    {"name": "Play", "position": [540, 100, 0],
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [1080, 200]},
                    {"type": "UIImage", "color": "#3D5AFE", "cornerRadius": 40},
                    {"type": "Button", "onClick": [{"target": "Recorder", "type": "Recorder", "operation": "Play"},
                                                   {"target": "Title", "type": "SceneObject", "operation": "SetActive", "argument": false}]}]},
    {"name": "Volume", "position": [540, 300, 0],
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [1080, 200]},
                    {"type": "UIImage"},
                    {"type": "Slider", "value": 0.5, "onValueChanged": [{"target": "Recorder", "type": "Recorder", "operation": "Volume"}]}]},
    {"name": "Sound", "position": [540, 500, 0],
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [1080, 200]},
                    {"type": "UIImage"},
                    {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": "Recorder", "type": "Recorder", "operation": "Sound"}]}]},
    {"name": "Name", "position": [540, 700, 0],
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [1080, 200]},
                    {"type": "UIImage"},
                    {"type": "TextInput", "textComponent": "Name/Text", "characterLimit": 8,
                     "onSubmit": [{"target": "Recorder", "type": "Recorder", "operation": "Name"}]}],
     "children": [{"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]},
                                                  {"type": "Label", "verticalAlignment": "Middle"}]}]}
  ]}})";

// Holds a registry of component types, one of asset types and the library that reads content
// through them, on top of the canvas and finger helpers of the UI kit.
class UIContentTest : public testing::UITest {
protected:
    // Types must be registered before a test loads content that names them; Recorder is added by
    // hand because it exists just for these tests.
    UIContentTest() {
        RegisterUITypes(components, assets);
        components.Register<Recorder>();
    }
    SceneObject& LoadMenu() {
        library.Load({{"menu", "menu.json", Menu}});
        EXPECT_THAT(library.Errors(), IsEmpty());
        // Both canvases would cover the same screen, so the taps are meant to meet the authored
        // one alone.
        canvas->SetEnabled(false);  // the kit's own canvas stays out of the way
        return Instantiate(scene, *library.FindTemplate("menu"));
    }
    ComponentRegistry components;
    DataAssetRegistry assets;
    // Declared after the two registries because it is built from them: members are made in the
    // order of declaration and destroyed in reverse.
    ContentLibrary library{components, assets};
};

TEST_F(UIContentTest, AuthoredEventsOfWidgetsCallTheirListenersWhenFingersUseThem) {
    SceneObject& menu = LoadMenu();
    Tap({540, 100});                 // the button
    // The slider is 1080 wide and centred on 540, so it runs from 0 to 1080, and 810 / 1080 gives
    // the expected 0.75. It starts at 0.5, so a press that did nothing would not pass. The finger
    // comes up at the same place, and the value is reported once.
    Down({810, 300});                // three quarters along the slider
    Step();
    Up({810, 300});
    Step();
    Tap({540, 500});                 // the toggle, from on to off
    // Typed text goes to the input that has the keyboard, so this tap must come before the two
    // keyboard events.
    Tap({540, 700});                 // the text input takes the keyboard
    PlatformEvent typed;
    typed.type = PlatformEventType::TextInput;
    typed.text = "Rocket Racer";      // past its limit of 8
    Send(typed);
    PlatformEvent enter;
    enter.type = PlatformEventType::KeyDown;
    enter.key = Key::Enter;
    // Text and Enter are sent in the same frame and handled in that order, so the submitted name
    // already holds what was typed.
    Send(enter);
    Step();
    // The limit cuts "Rocket Racer" after 8 characters, the space included, which leaves "Rocket
    // R". The submit listener gets the shortened text, and the label below shows the same.
    EXPECT_THAT(menu.Find("Recorder")->GetComponent<Recorder>()->calls,
                ElementsAre("play", "volume 0.75", "sound off", "name Rocket R"));
    // Hidden by the button's second listener, which passes the authored argument false to
    // SetActive. One click therefore runs both entries of onClick.
    EXPECT_FALSE(menu.Find("Title")->ActiveSelf());
    EXPECT_EQ(menu.Find("Name/Text")->GetComponent<Label>()->Text(), "Rocket R");
}

// Takes the example straight from the guide, so the guide cannot drift from what the engine loads.
// The section heading is matched as text, and the section must hold exactly one JSON block.
TEST_F(UIContentTest, TheGuidesExampleScreenLoadsAndItsButtonHidesTheTitle) {
    const std::vector<std::string> blocks = testsupport::JsonBlocksOfSection(
        std::string(DOWNRUSH_CONTENT_DIR) + "/../docs/content.md", "## Screens: canvases and widgets");
    ASSERT_EQ(blocks.size(), 1u);
    library.Load({{"screens/menu", "screens/menu.json", blocks[0]}});
    ASSERT_THAT(library.Errors(), IsEmpty());
    canvas->SetEnabled(false);
    SceneObject& menu = Instantiate(scene, *library.FindTemplate("screens/menu"));
    // This point has to lie on the button of the guide's example; moving the button there means
    // moving the tap here.
    Tap({540, 230});
    EXPECT_FALSE(menu.Find("Title")->ActiveSelf());
}

TEST(SpriteContentTest, ASpriteReadsThePngBesideItsAssetAndNamesWhatIsWrong) {
    testsupport::TemporaryFolder folder;
    Image picture;
    picture.width = 2;
    picture.height = 1;
    // Four bytes a pixel, red, green, blue and alpha, so 2 by 1 pixels take 8 bytes. The clear
    // pixel is stored as black, which is what the last checks depend on.
    picture.rgba = {255, 0, 0, 255, 0, 0, 0, 0};  // red, then a clear pixel
    std::string error;
    ASSERT_TRUE(WritePng(picture, folder.File("car.png"), &error)) << error;
    folder.Write("car.json", R"({"asset": "Sprite", "file": "car.png", "smooth": false})");
    // The name ends in .png but the content does not match, so the error must come from reading
    // the bytes and not from the file name.
    folder.Write("text.png", "not a picture");
    folder.Write("broken.json", R"({"asset": "Sprite", "file": "text.png"})");
    folder.Write("missing.json", R"({"asset": "Sprite", "file": "nowhere.png"})");
    folder.Write("absolute.json", R"({"asset": "Sprite", "file": "/etc/car.png"})");

    ComponentRegistry components;
    DataAssetRegistry assets;
    RegisterUITypes(components, assets);
    ContentLibrary library(components, assets);
    // Loads the four JSON files in one go. Three fail, each with its own error, and must not keep
    // the good one from loading.
    library.LoadDirectory(folder.Path());
    std::vector<std::string> errors;
    for (const ContentError& e : library.Errors()) errors.push_back(e.ToString());
    // The order in which files are read is left open. Each message names the JSON file, the field
    // at fault as /file, and the reason, so an author can find the mistake.
    EXPECT_THAT(errors, ::testing::UnorderedElementsAre(
                            HasSubstr("broken.json: /file: " + folder.File("text.png") + " is not a PNG picture"),
                            HasSubstr("missing.json: /file: " + folder.File("nowhere.png") + ": cannot be read"),
                            HasSubstr("absolute.json: /file: \"/etc/car.png\" must be relative")));

    // An asset is found by its file name without the .json ending.
    const Sprite* sprite = library.FindAsset<Sprite>("car");
    // Stops the test here if the sprite or its texture is absent, since the lines below go through
    // both pointers.
    ASSERT_TRUE(sprite && sprite->GetTexture());
    EXPECT_EQ(sprite->Size(), glm::vec2(2, 1));
    EXPECT_FALSE(sprite->GetTexture()->smooth);
    EXPECT_EQ(sprite->PixelAt(0, 0), (Color32{255, 0, 0, 255}));
    // The clear pixel took its neighbour's colour, so smooth scaling leaves no dark edge.
    EXPECT_EQ(sprite->PixelAt(1, 0), (Color32{255, 0, 0, 0}));
    // Valid columns are 0 and 1, so this one is past the right edge and reads as fully clear
    // black, unlike the clear pixel beside it, which carries red.
    EXPECT_EQ(sprite->PixelAt(2, 0), (Color32{0, 0, 0, 0}));
}

}  // namespace
}  // namespace engine
