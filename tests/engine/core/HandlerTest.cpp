/*
 * Checks how handlers, which pair a receiver with one of its methods, compare, run and sit in a
 * handler list. Plain listeners append to a shared vector of strings, so the order of the calls
 * can be compared as a whole. Component receivers live in a scene and are destroyed before their
 * handlers are called again, which must then do nothing. The list tests cover order, duplicates,
 * removal, and changes made while the list is being invoked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Handler.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Records its calls in a vector owned by the test, prefixed with its name. RemoveOther and
// AddOther dereference the list, so a listener that uses them must be given one; the others leave
// it null.
struct Listener {
    Listener(std::vector<std::string>* calls, std::string name, HandlerList* list = nullptr)
        : calls(calls), name(std::move(name)), list(list) {}
    std::vector<std::string>* calls;
    std::string name;
    HandlerList* list;
    Handler toRemove;
    Handler toAdd;

    void A() { calls->push_back(name + ".A"); }
    void B() { calls->push_back(name + ".B"); }
    void RemoveOther() {
        calls->push_back(name + ".RemoveOther");
        list->RemoveLast(toRemove);
    }
    void AddOther() {
        calls->push_back(name + ".AddOther");
        list->Add(toAdd);
    }
};

TEST(Handler, EqualityIsReceiverAndOperation) {
    std::vector<std::string> calls;
    Listener x{&calls, "x"};
    Listener y{&calls, "y"};
    EXPECT_EQ(Handler::Of<&Listener::A>(&x), Handler::Of<&Listener::A>(&x));
    EXPECT_NE(Handler::Of<&Listener::A>(&x), Handler::Of<&Listener::B>(&x));
    EXPECT_NE(Handler::Of<&Listener::A>(&x), Handler::Of<&Listener::A>(&y));
}

// One row of the table: what is subscribed, then what is removed, and the calls a single Invoke
// must make afterwards.
struct ListCase {
    const char* name;
    std::vector<char> subscribe;  // 'A' or 'B' on one listener
    std::vector<char> remove;
    std::vector<std::string> calls;
};

class HandlerListTable : public ::testing::TestWithParam<ListCase> {};

TEST_P(HandlerListTable, KeepsOrderAllowsDuplicatesAndRemovesTheLastEqual) {
    std::vector<std::string> calls;
    Listener x{&calls, "x"};
    HandlerList list;
    // Builds a new handler at each use, so RemoveLast has to find its match by equality, not by
    // identity.
    auto make = [&](char which) {
        return which == 'A' ? Handler::Of<&Listener::A>(&x) : Handler::Of<&Listener::B>(&x);
    };
    for (char c : GetParam().subscribe) list.Add(make(c));
    for (char c : GetParam().remove) list.RemoveLast(make(c));
    list.Invoke();
    EXPECT_EQ(calls, GetParam().calls);
}

// ABAthenRemoveA tells the last match from the first: removing the last A leaves A, B, while
// removing the first would leave B, A. In RemoveAllThenAgain the second removal finds nothing and
// must be harmless.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandlerListTable,
    ::testing::Values(ListCase{"Twice", {'A', 'A'}, {}, {"x.A", "x.A"}},
                      ListCase{"TwiceRemoveOnce", {'A', 'A'}, {'A'}, {"x.A"}},
                      ListCase{"ABAthenRemoveA", {'A', 'B', 'A'}, {'A'}, {"x.A", "x.B"}},
                      ListCase{"RemoveMissing", {'B'}, {'A'}, {"x.B"}},
                      ListCase{"RemoveAllThenAgain", {'A'}, {'A', 'A'}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(HandlerList, ChangesDuringACallApplyToLaterCalls) {
    std::vector<std::string> calls;
    HandlerList list;
    Listener first{&calls, "1", &list};
    Listener second{&calls, "2"};
    Listener third{&calls, "3"};
    first.toRemove = Handler::Of<&Listener::A>(&second);
    list.Add(Handler::Of<&Listener::RemoveOther>(&first));
    list.Add(Handler::Of<&Listener::A>(&second));
    // The first call removes the second listener while the list is running, yet "2.A" still
    // follows in that round. The next Invoke runs RemoveOther alone, and its removal then finds no
    // match.
    list.Invoke();
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre("1.RemoveOther", "2.A", "1.RemoveOther"));

    calls.clear();
    HandlerList adding;
    Listener adder{&calls, "1", &adding};
    adder.toAdd = Handler::Of<&Listener::A>(&third);
    adding.Add(Handler::Of<&Listener::AddOther>(&adder));
    // The handler added during this call must not run in it. The adder is then taken out, so the
    // last Invoke shows that the new one did stay in the list.
    adding.Invoke();
    EXPECT_THAT(calls, ElementsAre("1.AddOther"));
    calls.clear();
    adding.RemoveLast(Handler::Of<&Listener::AddOther>(&adder));
    adding.Invoke();
    EXPECT_THAT(calls, ElementsAre("3.A"));
}

struct CountingComponent : Component {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST(Handler, DoesNothingOnceItsComponentIsDestroyed) {
    Scene scene;
    auto* component = scene.CreateObject("C").AddComponent<CountingComponent>();
    const Handler handler = Handler::Of<&CountingComponent::Hit>(component);
    handler();
    EXPECT_EQ(component->calls, 1);
    // The count is checked before this point because the component must not be read once
    // destruction has been flushed.
    scene.Destroy(component->Owner());
    scene.FlushDestruction();
    EXPECT_FALSE(handler.IsLive());
    handler();  // must not touch freed memory (the sanitizer build checks)
}

struct Sum : Component {
    float total = 0.0f;
    void Add(float value) { total += value; }
    void Subtract(float value) { total -= value; }
};

TEST(BasicHandler, PassesItsArgumentsAndKeepsTheListRules) {
    Scene scene;
    auto* sum = scene.CreateObject("A").AddComponent<Sum>();
    auto* gone = scene.CreateObject("B").AddComponent<Sum>();
    BasicHandlerList<float> list;
    list.Add(BasicHandler<float>::Of<&Sum::Add>(sum));
    list.Add(BasicHandler<float>::Of<&Sum::Subtract>(sum));
    list.Add(BasicHandler<float>::Of<&Sum::Add>(sum));
    list.Add(BasicHandler<float>::Of<&Sum::Add>(gone));
    EXPECT_TRUE(list.RemoveLast(BasicHandler<float>::Of<&Sum::Subtract>(sum)));
    scene.Destroy(gone->Owner());
    scene.FlushDestruction();
    // Subtract has been removed and the owner of the last handler is destroyed, so the two Adds on
    // the live component give 1.5 + 1.5 = 3.
    list.Invoke(1.5f);
    EXPECT_EQ(sum->total, 3.0f);
    // Two live handlers and the dead one: Invoke skips a handler whose component is gone but
    // leaves it counted in the list.
    EXPECT_EQ(list.Size(), 3u);
}

}  // namespace
}  // namespace engine
