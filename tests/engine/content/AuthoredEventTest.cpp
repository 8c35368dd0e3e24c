// Authored events: listeners written in content call their operations with the right
// argument, each copy of a template calls its own targets, destroyed targets are skipped,
// and every listener mistake is a content error naming the file and JSON path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldWriter.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/TestTypes.h"

namespace engine::event_test {
namespace {

using content_test::Source;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lamps are built by the content library, so a test cannot hand them a log; they write through
// this pointer instead. The fixture points it at its own list for the length of a test and clears
// it afterwards.
std::vector<std::string>* journal = nullptr;

void Write(const std::string& line) {
    // Without a journal the line is dropped, so a lamp may be called outside a test.
    if (journal) journal->push_back(line);
}

// Records every operation called on it: "<label>.<operation>(<argument>)".
class Lamp : public Component {
public:
    DOWNRUSH_TYPE(Lamp)
    std::string label;

    void On() { Write(label + ".On"); }
    void SetLevel(int32_t level) { Write(label + ".SetLevel(" + std::to_string(level) + ")"); }
    void SetBrightness(float brightness) {
        // A stream writes 0.5 as "0.5" and 2 as "2", where std::to_string would give "0.500000";
        // the expected lines depend on the short form.
        std::ostringstream text;
        text << label << ".SetBrightness(" << brightness << ")";
        Write(text.str());
    }
    void SetLit(bool lit) { Write(label + ".SetLit(" + (lit ? "true" : "false") + ")"); }
    void SetCaption(const std::string& caption) { Write(label + ".SetCaption(" + caption + ")"); }
    void Aim(glm::vec2 at) {
        std::ostringstream text;
        text << label << ".Aim(" << at.x << ", " << at.y << ")";
        Write(text.str());
    }

    // Only what is declared here can be named in content. The order counts too: the error for an
    // unknown operation lists them as declared, and a case below compares that whole text.
    void Reflect(Reflector& r) override {
        r.Field("label", label);
        r.Method<&Lamp::On>("On", this);
        r.Method<&Lamp::SetLevel>("SetLevel", this);
        r.Method<&Lamp::SetBrightness>("SetBrightness", this);
        r.Method<&Lamp::SetLit>("SetLit", this);
        r.Method<&Lamp::SetCaption>("SetCaption", this);
        r.Method<&Lamp::Aim>("Aim", this);
    }
};

// One event of every kind.
class Switch : public Component {
public:
    // The type of each event decides what it can pass on: a listener without an argument of its
    // own needs an operation that takes the same kind, or none at all.
    DOWNRUSH_TYPE(Switch)
    AuthoredEvent<> onPress;
    AuthoredEvent<int32_t> onLevel;
    AuthoredEvent<float> onValue;
    AuthoredEvent<bool> onToggle;
    AuthoredEvent<glm::vec2> onAim;

    void Reflect(Reflector& r) override {
        // These names are the keys used in the boards below and appear in the paths of the
        // expected errors.
        r.Field("onPress", onPress);
        r.Field("onLevel", onLevel);
        r.Field("onValue", onValue);
        r.Field("onToggle", onToggle);
        r.Field("onAim", onAim);
    }
};

// The asset among the targets. It has an event of its own as well, so that one asset can listen to
// another.
class Counter : public DataAsset {
public:
    DOWNRUSH_TYPE(Counter)
    int32_t count = 0;
    AuthoredEvent<> onCount;

    // Changes the count without raising onCount, so two counters that call each other do not go
    // round in circles.
    void Increment() { ++count; }
    void Reflect(Reflector& r) override {
        r.Field("count", count);
        r.Field("onCount", onCount);
        r.Method<&Counter::Increment>("Increment", this);
    }
};

struct Registries {
    ComponentRegistry components;
    DataAssetRegistry assets;
    // The types must be known before a library loads content that names them.
    Registries() {
        components.Register<Lamp>();
        components.Register<Switch>();
        assets.Register<Counter>();
    }
};

const Registries& Types() {
    // Built at the first use and shared by all the tests, since registering the types once is
    // enough. Being static, it outlives the libraries that are built with it.
    static const Registries registries;
    return registries;
}

// A switch on the root with `fields`, and two lamps "A" and "B" beneath it.
std::string Board(const std::string& fields) {
    // The fields are pasted in as bare JSON members, without braces, and there must be at least
    // one, since a comma stands before them. The switch is the root's first component, so errors
    // about it begin with /root/components/0. The labels are in small letters to tell a lamp from
    // its object in the journal, and Empty has no components, for the case where the wanted one is
    // missing.
    return R"({"root": {"name": "Board", "components": [{"type": "Switch", )" + fields +
           R"(}], "children": [
        {"name": "A", "components": [{"type": "Lamp", "label": "a"}]},
        {"name": "B", "components": [{"type": "Lamp", "label": "b"}]},
        {"name": "Empty"}
    ]}})";
}

// Takes the list by value and gives it back longer, so it can wrap the sources right in the call
// to Load. The counters are there for targets such as "@counters/a".
std::vector<ContentSource> WithCounters(std::vector<ContentSource> sources) {
    sources.push_back(Source("counters/a", R"({"asset": "Counter"})"));
    sources.push_back(Source("counters/b", R"({"asset": "Counter"})"));
    return sources;
}

// Errors as text, so that file, path and message are compared together.
std::vector<std::string> Lines(const ContentLibrary& library) {
    std::vector<std::string> lines;
    for (const ContentError& error : library.Errors()) lines.push_back(error.ToString());
    return lines;
}

// Shared by the plain and the parameterised tests: a library over the shared types, a scene to
// build in, and the journal of calls.
class AuthoredEvents : public ::testing::Test {
protected:
    void SetUp() override { journal = &calls; }
    void TearDown() override { journal = nullptr; }

    // Loads the board with `fields` and returns its switch, instantiated.
    Switch& Load(const std::string& fields) {
        library.Load(WithCounters({Source("board", Board(fields))}));
        // EXPECT and not ASSERT, which can only be used in functions that return void.
        EXPECT_THAT(Lines(library), IsEmpty());
        // The switch belongs to the scene, so the reference is good only until its object is
        // destroyed.
        return *Instantiate(scene, *library.FindTemplate("board")).GetComponent<Switch>();
    }

    std::vector<std::string> calls;
    ContentLibrary library{Types().components, Types().assets};
    // Declared after the library and therefore destroyed before it, so the built objects go while
    // the assets their listeners call still exist.
    Scene scene;
};

// The fields go into the board, fire raises one of the switch's events, and calls is the whole
// journal expected afterwards, in order. An empty list means that nothing may be called.
struct CallCase {
    const char* name;
    std::string fields;
    std::function<void(Switch&)> fire;
    std::vector<std::string> calls;
};

// Found by GoogleTest when it prints a parameter; a failure then shows the case's name and not its
// raw bytes.
void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

// The cases settle where an argument comes from. One written in the listener wins: with 2
// authored, an event passing 7 calls SetLevel(2). Without one, the event's value goes through, so
// -7 arrives as -7. An operation that takes nothing drops it. Listeners run in the order they were
// written, and a repeated one runs again.
const CallCase CallCases[] = {
    {"no argument", R"("onPress": [{"target": "A", "type": "Lamp", "operation": "On"}])",
     [](Switch& s) { s.onPress.Invoke(); }, {"a.On"}},
    {"fixed int", R"("onPress": [{"target": "A", "type": "Lamp", "operation": "SetLevel", "argument": 3}])",
     [](Switch& s) { s.onPress.Invoke(); }, {"a.SetLevel(3)"}},
    {"the event's int", R"("onLevel": [{"target": "A", "type": "Lamp", "operation": "SetLevel"}])",
     [](Switch& s) { s.onLevel.Invoke(-7); }, {"a.SetLevel(-7)"}},
    {"a fixed argument wins over the event's",
     R"("onLevel": [{"target": "A", "type": "Lamp", "operation": "SetLevel", "argument": 2}])",
     [](Switch& s) { s.onLevel.Invoke(7); }, {"a.SetLevel(2)"}},
    {"an operation without argument drops the event's",
     R"("onLevel": [{"target": "A", "type": "Lamp", "operation": "On"}])", [](Switch& s) { s.onLevel.Invoke(7); },
     {"a.On"}},
    {"the event's float", R"("onValue": [{"target": "B", "type": "Lamp", "operation": "SetBrightness"}])",
     [](Switch& s) { s.onValue.Invoke(0.5f); }, {"b.SetBrightness(0.5)"}},
    {"the event's bool", R"("onToggle": [{"target": "B", "type": "Lamp", "operation": "SetLit"}])",
     [](Switch& s) { s.onToggle.Invoke(true); }, {"b.SetLit(true)"}},
    {"the event's vector", R"("onAim": [{"target": "A", "type": "Lamp", "operation": "Aim"}])",
     [](Switch& s) { s.onAim.Invoke({1.5f, -2.0f}); }, {"a.Aim(1.5, -2)"}},
    {"fixed text and vector, bool, float",
     R"("onPress": [{"target": "A", "type": "Lamp", "operation": "SetCaption", "argument": "go"},
                    {"target": "A", "type": "Lamp", "operation": "Aim", "argument": [0, 4]},
                    {"target": "B", "type": "Lamp", "operation": "SetLit", "argument": false},
                    {"target": "B", "type": "Lamp", "operation": "SetBrightness", "argument": 2}])",
     [](Switch& s) { s.onPress.Invoke(); },
     {"a.SetCaption(go)", "a.Aim(0, 4)", "b.SetLit(false)", "b.SetBrightness(2)"}},
    {"authored order, duplicates kept",
     R"("onPress": [{"target": "B", "type": "Lamp", "operation": "On"},
                    {"target": "A", "type": "Lamp", "operation": "On"},
                    {"target": "B", "type": "Lamp", "operation": "On"}])",
     [](Switch& s) { s.onPress.Invoke(); }, {"b.On", "a.On", "b.On"}},
    {"no listeners", "\"onPress\": []", [](Switch& s) { s.onPress.Invoke(); }, {}},
};

// The fixture is a Test already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class AuthoredEventCalls : public AuthoredEvents, public ::testing::WithParamInterface<CallCase> {};

// Load has already checked that the fields give no content errors, so a difference here lies in
// the call itself.
TEST_P(AuthoredEventCalls, CallTheOperationWithTheRightArgument) {
    Switch& board = Load(GetParam().fields);
    GetParam().fire(board);
    EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AuthoredEventCalls, ::testing::ValuesIn(CallCases));

// A target that begins with "@" is an asset and not an object of the template. Its type may be
// left out, because the id alone finds it, or given as well; both listeners reach the same
// counter, hence a count of 2.
TEST_F(AuthoredEvents, ListenersReachSceneObjectsAndAssets) {
    Switch& board = Load(R"("onPress": [{"target": "B", "type": "SceneObject", "operation": "SetActive", "argument": false},
                                        {"target": "@counters/a", "operation": "Increment"},
                                        {"target": "@counters/a", "type": "Counter", "operation": "Increment"}])");
    board.onPress.Invoke();
    // The listener's own argument, false, does the switching here, as onPress passes nothing.
    EXPECT_FALSE(board.Owner().Find("B")->ActiveSelf());
    EXPECT_EQ(library.FindAsset<Counter>("counters/a")->count, 2);
}

// Load builds the first copy and the next line a second one from the same template. Only the
// second copy's lamp gets a new label, so a listener still bound to the template or to the first
// copy would write "a.On".
TEST_F(AuthoredEvents, EachCopyCallsItsOwnTargets) {
    Load(R"("onPress": [{"target": "A", "type": "Lamp", "operation": "On"}])");
    SceneObject& second = Instantiate(scene, *library.FindTemplate("board"));
    second.Find("A")->GetComponent<Lamp>()->label = "second";
    second.GetComponent<Switch>()->onPress.Invoke();
    EXPECT_THAT(calls, ElementsAre("second.On"));
}

TEST_F(AuthoredEvents, ADestroyedTargetIsSkipped) {
    Switch& board = Load(R"("onPress": [{"target": "A", "type": "Lamp", "operation": "On"},
                                        {"target": "B", "type": "Lamp", "operation": "On"}])");
    // The object must really be gone before the event is raised, hence the flush.
    scene.Destroy(*board.Owner().Find("A"));
    scene.FlushDestruction();
    board.onPress.Invoke();
    EXPECT_THAT(calls, ElementsAre("b.On"));
    // The dead listener keeps its place in the list and is only passed over when the event is
    // raised, so the positions of the others do not move.
    EXPECT_FALSE(board.onPress.Listeners()[0].IsLive());
}

// Both assets are loaded together, so one of them must name the other before it has been read.
// Calling each other this way must not be reported as a cycle.
TEST_F(AuthoredEvents, AssetsMayCallEachOtherWithoutACycle) {
    library.Load({Source("counters/a", R"({"asset": "Counter", "onCount": [{"target": "@counters/b", "operation": "Increment"}]})"),
                  Source("counters/b", R"({"asset": "Counter", "onCount": [{"target": "@counters/a", "operation": "Increment"}]})")});
    EXPECT_THAT(Lines(library), IsEmpty());
    // Raises the event of counter a directly. That increments b and goes no further, since an
    // increment raises nothing, so a stays at 0.
    library.FindAsset<Counter>("counters/a")->onCount.Invoke();
    EXPECT_EQ(library.FindAsset<Counter>("counters/b")->count, 1);
    EXPECT_EQ(library.FindAsset<Counter>("counters/a")->count, 0);
}

// A round trip: authored JSON becomes live listeners, and writing them out must give the same
// JSON. All five events are listed, the empty one too, because the writer gives back each
// reflected field.
TEST_F(AuthoredEvents, TheWriterGivesBackWhatWasAuthored) {
    const json authored = json::parse(R"({
        "onPress": [{"target": "A", "type": "Lamp", "operation": "Aim", "argument": [0.5, 4]},
                    {"target": ".", "type": "SceneObject", "operation": "SetActive", "argument": true}],
        "onLevel": [{"target": "B", "type": "Lamp", "operation": "SetLevel"}],
        "onValue": [{"target": "@counters/b", "type": "Counter", "operation": "Increment"}],
        "onToggle": [{"target": "A", "type": "Lamp", "operation": "SetLevel", "argument": -3}],
        "onAim": []})");
    std::string fields = authored.dump();
    // The dumped text is a whole object, while Board wants bare members, so the outer braces are
    // cut off.
    Switch& board = Load(fields.substr(1, fields.size() - 2));
    // JSON objects compare by key whatever the order of the keys, but the listeners in a list must
    // come back in their order. The target "." is the object the switch itself sits on.
    EXPECT_EQ(WriteFields(board, &board.Owner()), authored);
}

// One mistake in the fields and the one line it must produce.
struct BrokenCase {
    const char* name;
    std::string fields;
    std::string expected;  // the one problem; a trailing "..." compares a prefix
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Each path points at the smallest part that is wrong: at the key when its value is bad, and at
// the listener itself when a key is missing or the kinds do not fit. The number in the range case,
// 3000000000, is a valid JSON integer but lies above 2147483647, the largest a 32-bit one can
// hold.
const BrokenCase BrokenCases[] = {
    {"unknown operation", R"("onPress": [{"target": "A", "type": "Lamp", "operation": "Of"}])",
     "board.json: /root/components/0/onPress/0/operation: Lamp has no operation \"Of\" (did you mean \"On\"?); it "
     "has: On, SetLevel, SetBrightness, SetLit, SetCaption, Aim"},
    {"an asset declaring none", R"("onPress": [{"target": "@counters/a", "operation": "Reset"}])",
     "board.json: /root/components/0/onPress/0/operation: Counter has no operation \"Reset\"; it has: Increment"},
    {"argument to an operation without one",
     R"("onPress": [{"target": "A", "type": "Lamp", "operation": "On", "argument": 1}])",
     "board.json: /root/components/0/onPress/0/argument: Lamp.On takes no argument"},
    {"argument of the wrong kind",
     R"("onPress": [{"target": "A", "type": "Lamp", "operation": "SetLevel", "argument": "x"}])",
     "board.json: /root/components/0/onPress/0/argument: expected an integer, got \"x\""},
    {"argument out of range",
     R"("onPress": [{"target": "A", "type": "Lamp", "operation": "SetLevel", "argument": 3000000000}])",
     "board.json: /root/components/0/onPress/0/argument: expected an integer from -2147483648 to 2147483647, got "
     "3000000000"},
    {"the event passes another kind", R"("onValue": [{"target": "A", "type": "Lamp", "operation": "SetLevel"}])",
     "board.json: /root/components/0/onValue/0: Lamp.SetLevel takes an integer: give the listener an \"argument\" "
     "(this event passes a number)"},
    {"the event passes nothing", R"("onPress": [{"target": "A", "type": "Lamp", "operation": "SetLit"}])",
     "board.json: /root/components/0/onPress/0: Lamp.SetLit takes true or false: give the listener an \"argument\" "
     "(this event passes nothing)"},
    {"no such object", R"("onPress": [{"target": "Lmp", "type": "Lamp", "operation": "On"}])",
     "board.json: /root/components/0/onPress/0/target: no object \"Lmp\" in this template"},
    {"no such component", R"("onPress": [{"target": "Empty", "type": "Lamp", "operation": "On"}])",
     "board.json: /root/components/0/onPress/0/target: \"Empty\" has no Lamp component"},
    {"asset of another type", R"("onPress": [{"target": "@counters/a", "type": "Lamp", "operation": "On"}])",
     "board.json: /root/components/0/onPress/0/type: \"@counters/a\" is a Counter, not a Lamp"},
    {"no such asset", R"("onPress": [{"target": "@counters/c", "operation": "Increment"}])",
     "board.json: /root/components/0/onPress/0/target: no asset \"@counters/c\"..."},
    {"no type", R"("onPress": [{"target": "A", "operation": "On"}])",
     "board.json: /root/components/0/onPress/0: a listener needs \"type\": the type of the component whose operation "
     "it calls, or \"SceneObject\""},
    {"no operation", R"("onPress": [{"target": "A", "type": "Lamp"}])",
     "board.json: /root/components/0/onPress/0: a listener needs \"operation\": the name of the operation it calls"},
    {"not text", R"("onPress": [{"target": 4, "type": "Lamp", "operation": "On"}])",
     "board.json: /root/components/0/onPress/0/target: expected a string, got 4"},
    {"unknown key (the listener stays)",
     R"("onLevel": [{"target": "A", "type": "Lamp", "operation": "On", "argumnet": 1}])",
     "board.json: /root/components/0/onLevel/0/argumnet: unknown key \"argumnet\" of a listener (did you mean "
     "\"argument\"?)"},
    {"not a listener", R"("onPress": [3])",
     "board.json: /root/components/0/onPress/0: expected a listener ({\"target\": \"Panel\", \"type\": \"Window\", "
     "\"operation\": \"Show\"}), got 3"},
    {"not a list", R"("onPress": {"target": "A"})",
     "board.json: /root/components/0/onPress: expected a list of listeners ([{\"target\": \"Panel\", \"type\": "
     "\"Window\", \"operation\": \"Show\"}]), got {\"target\":\"A\"}"},
};

// Built like the class for the calls, with broken cases as its parameter.
class BrokenListeners : public AuthoredEvents, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenListeners, AreReportedByFileAndPath) {
    library.Load(WithCounters({Source("board", Board(GetParam().fields))}));
    const std::vector<std::string> lines = Lines(library);
    // Exactly one: a mistake must not bring further errors after it. ASSERT, because the first
    // line is read below.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    const std::string& expected = GetParam().expected;
    // The three dots are cut off before comparing, and whatever follows the prefix is left open.
    if (expected.ends_with("..."))
        EXPECT_THAT(lines[0], ::testing::StartsWith(expected.substr(0, expected.size() - 3)));
    else
        EXPECT_EQ(lines[0], expected);
    // The game goes on: the copy builds and its events call nothing.
    Switch& board = *Instantiate(scene, *library.FindTemplate("board")).GetComponent<Switch>();
    // onLevel is not raised on purpose: the listener with the unknown key is kept there and would
    // call its lamp. The other broken listeners sit on the two events raised here.
    board.onPress.Invoke();
    board.onValue.Invoke(1.0f);
    EXPECT_THAT(calls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryMistake, BrokenListeners, ::testing::ValuesIn(BrokenCases));

// Lamp has no operation "Off", so the middle listener alone is dropped. The calls of its
// neighbours show that they survive and keep their order.
TEST_F(AuthoredEvents, ABrokenListenerIsLeftOutAndTheOthersStay) {
    library.Load(WithCounters({Source("board", Board(R"("onPress": [
        {"target": "A", "type": "Lamp", "operation": "On"},
        {"target": "A", "type": "Lamp", "operation": "Off"},
        {"target": "B", "type": "Lamp", "operation": "On"}])"))}));
    EXPECT_EQ(Lines(library).size(), 1u);
    Instantiate(scene, *library.FindTemplate("board")).GetComponent<Switch>()->onPress.Invoke();
    EXPECT_THAT(calls, ElementsAre("a.On", "b.On"));
}

// An asset belongs to no template or scene, so there is no object an "A" could mean. The error is
// placed at the target, with a path that starts at the asset's own fields.
TEST_F(AuthoredEvents, AnAssetCannotListenOnASceneObject) {
    library.Load({Source("counters/a", R"({"asset": "Counter", "onCount": [{"target": "A", "type": "Lamp", "operation": "On"}]})")});
    EXPECT_THAT(Lines(library), ElementsAre("counters/a.json: /onCount/0/target: a data asset cannot refer to scene "
                                            "objects (only template components can)"));
}

}  // namespace
}  // namespace engine::event_test
