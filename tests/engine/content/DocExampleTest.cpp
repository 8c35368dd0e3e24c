// docs/content.md stays true: its example chunk loads without a problem, with stand-ins for
// the game's chunk types declared with the fields the chunks use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "tests/support/MarkdownBlocks.h"

namespace engine::doc_example {

// The tests take JSON blocks out of the documentation by section heading, load them under fixed
// ids, and require that the library reports no problem. The types declared here give the loader
// the names it may meet: Reflect supplies field and method names, and EnumTraits supplies enum
// names. The chunk test then inspects the loaded set and its templates, while the events test
// instantiates a screen and invokes its events to see their effects.
enum class ConnectionPointType : int32_t { Entry = 0, Exit = 1 };
enum class ConnectionPointOrder : int32_t { Primary = 0, Secondary = 1, Tertiary = 2 };

}  // namespace engine::doc_example

// A specialisation has to be declared in a namespace that encloses the template, and before
// anything uses it. That is why the example's namespace closes after the enums and opens again
// below, ahead of the components that reflect them.
template <>
struct engine::EnumTraits<engine::doc_example::ConnectionPointType> {
    static constexpr std::string_view TypeName = "ConnectionPointType";
    // The names and numbers repeat the enum by hand and the compiler does not compare them, so a
    // change to one needs the same change to the other.
    static constexpr EnumMember Members[] = {{"Entry", 0}, {"Exit", 1}};
};
template <>
struct engine::EnumTraits<engine::doc_example::ConnectionPointOrder> {
    static constexpr std::string_view TypeName = "ConnectionPointOrder";
    static constexpr EnumMember Members[] = {{"Primary", 0}, {"Secondary", 1}, {"Tertiary", 2}};
};

namespace engine::doc_example {
namespace {

struct LevelChunk : Component {
    DOWNRUSH_TYPE(LevelChunk)
    float Weight = 1;
    int32_t MinDifficultyValue = 0;
    // With neither limit given, the range runs from 0 to the largest int32_t.
    int32_t MaxDifficultyValue = std::numeric_limits<int32_t>::max();
    bool StartChunk = false;
    bool EndChunk = false;
    int32_t MaxInstances = 0;
    // The strings are the keys that content uses. A member can be renamed freely, but changing its
    // string breaks the documents that use it. A key left out keeps the member's initial value.
    void Reflect(Reflector& r) override {
        r.Field("Weight", Weight);
        r.Field("MinDifficultyValue", MinDifficultyValue);
        r.Field("MaxDifficultyValue", MaxDifficultyValue);
        r.Field("StartChunk", StartChunk);
        r.Field("EndChunk", EndChunk);
        r.Field("MaxInstances", MaxInstances);
    }
};

struct ConnectionPoint : Component {
    DOWNRUSH_TYPE(ConnectionPoint)
    ConnectionPointOrder Order = ConnectionPointOrder::Primary;
    std::string PointId;
    ConnectionPointType Type = ConnectionPointType::Entry;
    // lowest() is the most negative float; min() would be the smallest positive normal one, and
    // would leave negative positions outside the default range.
    float MinX = std::numeric_limits<float>::lowest(), MaxX = std::numeric_limits<float>::max();
    float MinY = std::numeric_limits<float>::lowest(), MaxY = std::numeric_limits<float>::max();
    Ref<ConnectionPoint> connectedTo;
    void Reflect(Reflector& r) override {
        r.Field("Order", Order);
        r.Field("PointId", PointId);
        r.Field("Type", Type);
        r.Field("MinX", MinX);
        r.Field("MaxX", MaxX);
        r.Field("MinY", MinY);
        r.Field("MaxY", MaxY);
        r.Field("connectedTo", connectedTo);
    }
};

struct BoxCollider : Component {
    DOWNRUSH_TYPE(BoxCollider)
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    void Reflect(Reflector& r) override {
        r.Field("isTrigger", isTrigger);
        r.Field("center", center);
        r.Field("size", size);
    }
};

// Refers to whole templates rather than to components in a scene; each entry gives access both to
// the template and to the default values of its LevelChunk.
struct LevelChunksSet : DataAsset {
    DOWNRUSH_TYPE(LevelChunksSet)
    std::vector<TemplateRef<LevelChunk>> chunks;
    void Reflect(Reflector& r) override { r.Field("chunks", chunks); }
};

// The events example's types, with the operations it calls.
struct Window : Component {
    DOWNRUSH_TYPE(Window)
    bool shown = true;
    void Show() { shown = true; }
    void Hide() { shown = false; }
    // Only the two operations are exposed, bound to this instance. The shown flag is not
    // reflected, so content cannot set it, and in the test it can change only through these calls.
    void Reflect(Reflector& r) override {
        r.Method<&Window::Show>("Show", this);
        r.Method<&Window::Hide>("Hide", this);
    }
};

struct Button : Component {
    DOWNRUSH_TYPE(Button)
    AuthoredEvent<> onClick;
    void Reflect(Reflector& r) override { r.Field("onClick", onClick); }
};

// The event carries a float, which is handed on to a method taking one, such as
// ScriptableFloat::SetValue.
struct Slider : Component {
    DOWNRUSH_TYPE(Slider)
    AuthoredEvent<float> onValueChanged;
    void Reflect(Reflector& r) override { r.Field("onValueChanged", onValueChanged); }
};

struct ScriptableFloat : DataAsset {
    DOWNRUSH_TYPE(ScriptableFloat)
    float Value = 0.0f;
    void SetValue(float value) { Value = value; }
    void Reflect(Reflector& r) override {
        r.Field("Value", Value);
        r.Method<&ScriptableFloat::SetValue>("SetValue", this);
    }
};

// The JSON blocks of the section that starts with `heading`.
std::vector<std::string> JsonBlocks(const std::string& heading) {
    // The path climbs from the content folder to its sibling docs folder. The document is read
    // when the test runs, so an edit to it is checked without rebuilding.
    return testsupport::JsonBlocksOfSection(std::string(DOWNRUSH_CONTENT_DIR) + "/../docs/content.md", heading);
}

// Every problem the library reported, as the check prints them.
std::vector<std::string> Problems(const ContentLibrary& library) {
    std::vector<std::string> problems;
    for (const ContentError& error : library.Errors()) problems.push_back(error.ToString());
    return problems;
}

TEST(DocExample, TheNewChunkLoadsAndTheSetListsIt) {
    const std::vector<std::string> blocks = JsonBlocks("## Example: a new chunk");
    // Stops the test here if the section has gained or lost a block, since the code below picks
    // blocks by position: the chunk first, then the set.
    ASSERT_EQ(blocks.size(), 2u);
    ComponentRegistry components;
    components.Register<LevelChunk>();
    components.Register<ConnectionPoint>();
    components.Register<BoxCollider>();
    DataAssetRegistry assets;
    assets.Register<LevelChunksSet>();
    ContentLibrary library(components, assets);
    // Each source is an id, a file name for messages, and the text. The start and straight chunks
    // are minimal stubs, one root object with a LevelChunk at its defaults, present so that the
    // set's references can resolve.
    library.Load({{"chunks/jump", "chunks/jump.json", blocks[0]},
                  {"chunks/start", "chunks/start.json", R"({"root": {"components": [{"type": "LevelChunk"}]}})"},
                  {"chunks/straight", "chunks/straight.json", R"({"root": {"components": [{"type": "LevelChunk"}]}})"},
                  {"sets/basics", "sets/basics.json", blocks[1]}});
    EXPECT_THAT(Problems(library), ::testing::IsEmpty());
    const auto* set = library.FindAsset<LevelChunksSet>("sets/basics");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->chunks.size(), 3u);
    // The stubs keep the default weight of 1, so a weight of 2 shows both that the third entry is
    // the documented chunk and that its field was read. The value comes from the template itself;
    // nothing is instantiated.
    EXPECT_EQ(set->chunks[2].Defaults()->Weight, 2.0f);
    EXPECT_EQ(set->chunks[2]->ObjectCount(), 5u);
}

TEST(DocExample, TheEventsExampleHidesThePanelAndFollowsTheSlider) {
    const std::vector<std::string> blocks = JsonBlocks("## Events");
    ASSERT_EQ(blocks.size(), 2u);
    ComponentRegistry components;
    components.Register<Window>();
    components.Register<Button>();
    components.Register<Slider>();
    DataAssetRegistry assets;
    assets.Register<ScriptableFloat>();
    ContentLibrary library(components, assets);
    library.Load({{"screens/settings", "screens/settings.json", blocks[0]},
                  {"values/musicVolume", "values/musicVolume.json", blocks[1]}});
    EXPECT_THAT(Problems(library), ::testing::IsEmpty());

    // Declared after the library, so the scene and its objects are destroyed while the templates
    // and assets they came from still exist.
    Scene scene;
    SceneObject& settings = Instantiate(scene, *library.FindTemplate("screens/settings"));
    // Invoking the event directly stands in for a click, so no input or interface code is needed.
    settings.Find("Close")->GetComponent<Button>()->onClick.Invoke();
    // The flag starts out true, so false here means that the authored call reached Hide on the
    // root's Window.
    EXPECT_FALSE(settings.GetComponent<Window>()->shown);
    EXPECT_FALSE(settings.Find("Close")->ActiveSelf());
    settings.Find("Volume")->GetComponent<Slider>()->onValueChanged.Invoke(0.25f);
    // The slider's event writes to the asset the library holds, not to a copy belonging to the
    // scene. Since 0.25 is exact in binary, plain equality is enough.
    EXPECT_EQ(library.FindAsset<ScriptableFloat>("values/musicVolume")->Value, 0.25f);
}

}  // namespace
}  // namespace engine::doc_example
