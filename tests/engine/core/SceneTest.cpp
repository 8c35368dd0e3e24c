/*
 * Pins down when a scene calls the hooks of its components and systems, and in which order.
 * Recorder components append entries such as "a.Update" to a shared Journal, StepRecorder adds the
 * scene-wide steps to the same list, and the tests compare whole sequences after driving the scene
 * with RunFrame. The journal is usually cleared between setup and frame, so that a list shows one
 * stage of life alone. Later tests cover the fixed step grid, activation, deferred destruction and
 * lookups in the hierarchy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "tests/engine/core/RecordingComponent.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::Journal;
using testing::Recorder;

// At about 0.0167 s this is shorter than the fixed step of 0.02 s. A scene's first such frame
// therefore runs no physics step, and the second, at 0.0333 s in total, runs one. That is why
// FixedUpdate appears only in the lists of second frames.
constexpr float Frame = 1.0f / 60.0f;

// Takes the place of physics, input and rendering. Each call adds one word, so several physics
// steps in one frame show up as repeated entries, which the grid tests count. The journal is only
// referred to and must outlive the scene.
class StepRecorder : public SceneSystem {
public:
    explicit StepRecorder(Journal& journal) : journal(journal) {}
    void PhysicsStep(float) override { journal.push_back("physics"); }
    void SampleInput() override { journal.push_back("input"); }
    void Render() override { journal.push_back("render"); }
    Journal& journal;
};

TEST(Scene, CreationHooksRunAtOnceAndStartWaitsForTheFrame) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    journal.clear();
    scene.RunFrame(Frame);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

struct FrameWaiter : Component {
    // Set after AddComponent, which is called without arguments here. It must point somewhere
    // before the routine first resumes, since Run uses it without a check.
    Journal* journal = nullptr;
    Routine Run() {
        for (;;) {
            // Waiting comes before writing, so each resume gives one entry and starting the
            // routine gives none.
            co_await NextFrame{};
            journal->push_back("routine");
        }
    }
};

TEST(Scene, FrameOrderIsPhysicsInputStartUpdateRoutinesLateRenderDestruction) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    scene.AddSystem<StepRecorder>(journal);
    auto* a = scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    auto* b = scene.CreateObject("B").AddComponent<Recorder>(journal, "b");
    auto* waiter = a->Owner().AddComponent<FrameWaiter>();
    waiter->journal = &journal;
    waiter->StartRoutine(waiter->Run());
    journal.clear();

    // The lambda runs in the middle of the update stage, with b already started but not yet
    // updated.
    a->onUpdate = [&](Recorder& self) { self.GetScene().Destroy(b->Owner()); };
    scene.RunFrame(Time::DefaultFixedStep);  // exactly one physics step
    // There is a physics step but no a.FixedUpdate, because a is started only later in the same
    // frame. b gets its Start, since all starts come before the first update, but neither Update
    // nor LateUpdate once it is marked. Its last hooks wait until after rendering.
    EXPECT_THAT(journal, ElementsAre("physics", "input", "a.Start", "b.Start", "a.Update", "routine",
                                     "a.LateUpdate", "render", "b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(scene.Find("B"), nullptr);

    journal.clear();
    // Cleared because b no longer exists, and the lambda would go on using the pointer.
    a->onUpdate = nullptr;
    scene.RunFrame(Time::DefaultFixedStep);
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "physics", "input", "a.Update", "routine",
                                     "a.LateUpdate", "render"));
}

TEST(Scene, ComponentCreatedDuringUpdateStartsNextFrame) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    auto* a = scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    a->onUpdate = [&](Recorder& self) {
        self.Owner().AddComponent<Recorder>(journal, "late");
        // Runs once only, or the next frame would add another component.
        self.onUpdate = nullptr;
    };
    scene.RunFrame(Frame);
    // Awake and OnEnable run inside AddComponent, in the middle of a's update. Start, Update and
    // even LateUpdate have to wait for the next frame.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "late.Awake",
                                     "late.OnEnable", "a.LateUpdate"));
    journal.clear();
    scene.RunFrame(Frame);
    // The new component misses this frame's fixed step as well, since that comes before the
    // starts.
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "late.Start", "a.Update", "late.Update", "a.LateUpdate",
                                     "late.LateUpdate"));
}

// What a tap sets up (during the frame) and what a first frame's Start sets up begin at the
// same moment once started now: inactive objects keep waiting, others outside stay queued.
TEST(Scene, StartNowStartsWhatWaitsUnderTheRootAtOnce) {
    Journal journal;
    Scene scene;
    SceneObject& course = scene.CreateObject("Course");
    SceneObject& other = scene.CreateObject("Other");
    auto* a = scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    a->onUpdate = [&](Recorder& self) {
        SceneObject& chunk = scene.CreateObject("Chunk", &course);
        // Added in the reverse of their execution order, so a start in order of creation would be
        // noticed.
        chunk.AddComponent<Recorder>(journal, "second", 5);
        chunk.AddComponent<Recorder>(journal, "first", -5);
        SceneObject& hidden = scene.CreateObject("Hidden", &course);
        hidden.AddComponent<Recorder>(journal, "hidden");
        // The component was added while its object was active, so it is already awake and only its
        // Start is pending. Switching the object off must hold that back.
        hidden.SetActive(false);
        other.AddComponent<Recorder>(journal, "outside");
        // Drops the Awake and OnEnable entries, so what follows begins with the effect of
        // StartNow.
        journal.clear();
        scene.StartNow(course);
        self.onUpdate = nullptr;
    };
    // LateUpdate goes through the whole scene by execution order, which puts a, at 0, between
    // first at -5 and second at 5.
    scene.RunFrame(Frame);
    // In execution order, at once; their first Update is the next frame's, as for anything made
    // during the updates, and their LateUpdate already this frame's.
    EXPECT_THAT(journal, ElementsAre("first.Start", "second.Start", "first.LateUpdate", "a.LateUpdate",
                                     "second.LateUpdate"));
    journal.clear();
    scene.RunFrame(Frame);
    EXPECT_THAT(journal, Contains("outside.Start"));
    EXPECT_THAT(journal, Contains("first.Update"));
    EXPECT_THAT(journal, Not(Contains("hidden.Start")));
    // A component started early must leave the queue of pending starts, or it would start twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first.Start"), 0);
}

TEST(Scene, ExecutionOrderPutsLowerFirstThenCreationOrder) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    scene.CreateObject("A").AddComponent<Recorder>(journal, "plain");
    scene.CreateObject("B").AddComponent<Recorder>(journal, "first", -100);
    scene.CreateObject("C").AddComponent<Recorder>(journal, "plain2");
    journal.clear();
    // Each stage finishes for all components before the next begins. The one at -100 leads every
    // stage although it was created second, and the two with equal order keep the order of
    // creation.
    scene.RunFrame(Frame);
    EXPECT_THAT(journal, ElementsAre("first.Start", "plain.Start", "plain2.Start", "first.Update",
                                     "plain.Update", "plain2.Update", "first.LateUpdate",
                                     "plain.LateUpdate", "plain2.LateUpdate"));
}

// Components that act in only some of the frame hooks, as most of a race's do.
struct UpdatesOnly : Component {
    // The order is part of the entry, as in "updates.-1", so several instances can be told apart
    // in one list.
    explicit UpdatesOnly(Journal& journal, int order = 0) : journal(journal), order(order) {}
    int ExecutionOrder() const override { return order; }
    void Update() override { journal.push_back("updates." + std::to_string(order)); }
    Journal& journal;
    int order;
};
// The override is private. A call through the Component base still reaches it, but outside code
// that names it through this type does not compile, so finding out which hooks a type has must not
// depend on access.
struct StepsPrivately : Component {
    explicit StepsPrivately(Journal& journal) : journal(journal) {}
    Journal& journal;

private:
    void FixedUpdate() override { journal.push_back("steps.FixedUpdate"); }
};
// Inherits a late hook from a base below Component, and declares nothing itself.
struct LateByBase : StepsPrivately {
    using StepsPrivately::StepsPrivately;

protected:
    void LateUpdate() override { journal.push_back("late.LateUpdate"); }
};
// Has to be called in two stages although it declares no hook: FixedUpdate comes from two levels
// up and LateUpdate from one.
struct LateHeir : LateByBase {
    using LateByBase::LateByBase;
};

TEST(Scene, ComponentsActingInSomeHooksRunInTheSameOrderAsWhenEveryHookRan) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    SceneObject& object = scene.CreateObject("A");
    object.AddComponent<Recorder>(journal, "a");
    object.AddComponent<UpdatesOnly>(journal, 0);
    object.AddComponent<LateHeir>(journal);
    object.AddComponent(std::make_unique<UpdatesOnly>(journal, 5));  // made without its type known
    object.AddComponent<Recorder>(journal, "b");
    // This frame starts everything, so that the next one has fixed steps to record.
    scene.RunFrame(Time::DefaultFixedStep);
    journal.clear();
    // Joining lists that already run, one of them ahead of everything.
    object.AddComponent<UpdatesOnly>(journal, -1);
    // Order -2 has to go in front of lists that are already in use, rather than at their end.
    object.AddComponent<Recorder>(journal, "first", -2);
    journal.clear();
    // The update order is -2, -1, then the three at 0 as they were added (a, updates.0, b), then
    // 5. The last was added before b but runs after it. "first" has no FixedUpdate, since it
    // starts after the physics step.
    scene.RunFrame(Time::DefaultFixedStep);
    EXPECT_THAT(journal,
                ElementsAre("a.FixedUpdate", "steps.FixedUpdate", "b.FixedUpdate", "first.Start", "first.Update",
                            "updates.-1", "a.Update", "updates.0", "b.Update", "updates.5", "first.LateUpdate",
                            "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"));
}

TEST(Scene, PhysicsStepsFollowTheFixedGrid) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    scene.AddSystem<StepRecorder>(journal);
    // Counts over the whole journal, which is not cleared here, so the expected numbers are
    // running totals.
    auto count = [&] { return std::count(journal.begin(), journal.end(), "physics"); };
    // The scene's time adds up to 0.01, 0.02, 0.07 and 0.08 s over the next four frames. Divided
    // by the step of 0.02 s and rounded down, that gives 0, 1, 3 and 4 steps.
    scene.RunFrame(0.01f);
    EXPECT_EQ(count(), 0);
    scene.RunFrame(0.01f);
    EXPECT_EQ(count(), 1);
    scene.RunFrame(0.05f);  // 2.5 steps: two now, the half carries over
    EXPECT_EQ(count(), 3);
    scene.RunFrame(0.01f);
    EXPECT_EQ(count(), 4);
    // With the scale at zero game time stands still, so even 0.1 s, five steps' worth, adds no
    // step. Only the unscaled time still reports it.
    Time::SetTimeScale(0.0f);
    scene.RunFrame(0.1f);
    EXPECT_EQ(count(), 4);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
}

TEST(Scene, ALevelStartBeginsAFreshStepGridAndCountsItsFrames) {
    Journal journal;
    Scene scene;
    scene.AddSystem<StepRecorder>(journal);
    auto count = [&] { return std::count(journal.begin(), journal.end(), "physics"); };
    scene.RunFrame(0.015f);
    Time::MarkLevelLoaded();  // 0.015 s owed towards a step: forgotten
    EXPECT_EQ(Time::FramesSinceLevelLoad(), 0);
    // Had the earlier 0.015 s been kept, this frame would reach 0.03 s and run a step. From a
    // fresh grid it takes the next 0.005 s to reach 0.02 s.
    scene.RunFrame(0.015f);
    EXPECT_EQ(count(), 0);
    scene.RunFrame(0.005f);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(Time::FramesSinceLevelLoad(), 2);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.02, 1e-6);
}

TEST(Scene, ActivationCascadesThroughChildren) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    SceneObject& hidden = scene.CreateObject("H", &child);
    // Switched off before it gets its component, so that component has not even had its Awake.
    hidden.SetActive(false);
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    hidden.AddComponent<Recorder>(journal, "h");
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));

    journal.clear();
    parent.SetActive(false);
    // "h" is silent: it was never enabled, so there is nothing to disable.
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the object's own switch and stays on. ActiveInHierarchy also depends on the
    // parents.
    EXPECT_TRUE(child.ActiveSelf());

    journal.clear();
    hidden.SetActive(true);  // still under an inactive parent
    EXPECT_THAT(journal, IsEmpty());
    parent.SetActive(true);
    // The pending Awake runs before any OnEnable in the subtree, even the parent's. "p" and "c"
    // are only enabled again, as Awake happens once.
    EXPECT_THAT(journal, ElementsAre("h.Awake", "p.OnEnable", "c.OnEnable", "h.OnEnable"));

    journal.clear();
    auto* c = child.GetComponent<Recorder>();
    // The component's own switch and its object's are separate. While "c" is off, switching the
    // object off and on reaches only "h" below it, and "c" hears OnEnable only when both are on
    // again.
    c->SetEnabled(false);
    child.SetActive(false);
    child.SetActive(true);
    c->SetEnabled(true);
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "h.OnDisable", "h.OnEnable", "c.OnEnable"));
}

TEST(Scene, DestructionIsDeferredAndRefsEmptyAfterwards) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    auto* recorder = child.AddComponent<Recorder>(journal, "c");
    // A Ref does not keep its target alive. It turns empty once the target is destroyed, where a
    // plain pointer would dangle.
    Ref<SceneObject> parentRef(&parent);
    Ref<Recorder> recorderRef(recorder);
    journal.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(recorderRef);
    scene.RunFrame(Frame);
    // The object was never started, and after being marked it gets no Start or Update in this
    // frame, only its closing hooks.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    // The child was not named in the call but goes with its parent.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Scene, DestroyingOneComponentKeepsTheObject) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    SceneObject& object = scene.CreateObject("O");
    auto* first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    scene.RunFrame(Frame);
    journal.clear();
    // Marks the component alone, so its object and the other component live on.
    scene.Destroy(*first);
    scene.RunFrame(Frame);
    // From the moment it is marked, "first" misses every stage of the frame, the fixed step
    // included, and is removed at the end.
    EXPECT_THAT(journal, ElementsAre("second.FixedUpdate", "second.Update", "second.LateUpdate", "first.OnDisable",
                                     "first.OnDestroy"));
    EXPECT_EQ(object.Components().size(), 1u);
}

// Many roots destroyed in one frame (the chunks of the last course) go in one pass, with
// every hook in the order each was destroyed; a child queued before its parent goes once.
TEST(Scene, ManyRootsDestroyedInOneFrameEachHearTheirHooksOnce) {
    Journal journal;
    Scene scene;
    std::vector<SceneObject*> roots;
    for (const char* name : {"a", "b", "c", "d"}) {
        SceneObject& root = scene.CreateObject(name);
        root.AddComponent<Recorder>(journal, name);
        scene.CreateObject(std::string(name) + "1", &root).AddComponent<Recorder>(journal, std::string(name) + "1");
        roots.push_back(&root);
    }
    SceneObject& keeper = scene.CreateObject("keeper");
    SceneObject& kept = scene.CreateObject("kept", &keeper);
    SceneObject& dropped = scene.CreateObject("dropped", &keeper);
    dropped.AddComponent<Recorder>(journal, "dropped");
    // Starts everything, so that the survivors take part in all stages of the frame at the end.
    scene.RunFrame(Frame);
    journal.clear();

    scene.Destroy(*roots[2]->Children()[0]);  // before its parent
    scene.Destroy(*roots[2]);
    scene.Destroy(*roots[0]);
    scene.Destroy(dropped);
    scene.Destroy(*roots[3]);
    // Carries out the queued destruction without running a frame, so no update hooks mix into the
    // list.
    scene.FlushDestruction();
    // Each subtree hears all its OnDisable calls, parent first, and then all its OnDestroy calls.
    // c1 was queued first but goes as part of c, so it is neither handled ahead of its parent nor
    // told twice.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c1.OnDisable", "c.OnDestroy", "c1.OnDestroy",  //
                                     "a.OnDisable", "a1.OnDisable", "a.OnDestroy", "a1.OnDestroy",  //
                                     "dropped.OnDisable", "dropped.OnDestroy",                      //
                                     "d.OnDisable", "d1.OnDisable", "d.OnDestroy", "d1.OnDestroy"));
    // Eleven objects were made, four roots with a child each plus three for the keeper. Seven are
    // gone: c, c1, a, a1, dropped, d and d1.
    EXPECT_EQ(scene.ObjectCount(), 4u);  // b, b1, keeper, kept
    ASSERT_EQ(scene.Roots().size(), 2u);
    // The remaining roots keep their order when the ones between them are taken out.
    EXPECT_EQ(scene.Roots()[0], roots[1]);
    EXPECT_EQ(scene.Roots()[1], &keeper);
    EXPECT_THAT(keeper.Children(), ElementsAre(&kept));
    journal.clear();
    // The survivors must still be in every stage's list after the removal. The keeper and its
    // child have no components and stay silent.
    scene.RunFrame(Frame);
    EXPECT_THAT(journal, ElementsAre("b.FixedUpdate", "b1.FixedUpdate", "b.Update", "b1.Update", "b.LateUpdate",
                                     "b1.LateUpdate"));
}

// OnDestroy may destroy more objects and components; they go in the same flush.
TEST(Scene, DestructionCausedByOnDestroyGoesInTheSameFlush) {
    // Asks for more destruction from inside its own OnDestroy, while the flush is running. It
    // holds Refs and tests each one, as a target may be gone by then.
    struct Chain : Component {
        std::vector<Ref<SceneObject>> next;
        Ref<Component> alsoComponent;
        void OnDestroy() override {
            for (const auto& object : next)
                if (object) GetScene().Destroy(*object.Get());
            if (alsoComponent) GetScene().Destroy(*alsoComponent.Get());
        }
    };
    Journal journal;
    Scene scene;
    SceneObject& first = scene.CreateObject("first");
    SceneObject& second = scene.CreateObject("second");
    SceneObject& third = scene.CreateObject("third");
    auto* spare = third.AddComponent<Recorder>(journal, "spare");
    third.AddComponent<Recorder>(journal, "stays");
    auto* chain = first.AddComponent<Chain>();
    chain->next = {Ref<SceneObject>(&second)};
    chain->alsoComponent = Ref<Component>(spare);
    second.AddComponent<Recorder>(journal, "second");
    scene.RunFrame(Frame);
    journal.clear();

    scene.Destroy(first);
    scene.FlushDestruction();
    // Chain asks for "second" before "spare", yet the spare component goes first: what was queued
    // as a component is taken ahead of what was queued as an object.
    EXPECT_THAT(journal, ElementsAre("spare.OnDisable", "spare.OnDestroy", "second.OnDisable", "second.OnDestroy"));
    // Only the third object is left, with the component that stays.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(third.Components().size(), 1u);
}

TEST(Scene, FindsComponentsInHierarchyOrderIncludingInactive) {
    Journal journal;  // outlives the scene, whose teardown still reports hooks
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& a = scene.CreateObject("A", &root);
    SceneObject& a1 = scene.CreateObject("A1", &a);
    SceneObject& b = scene.CreateObject("B", &root);
    // Added in the order b, a1, root, so a result in order of creation would differ from the
    // expected walk, which takes a parent first and then its children in turn.
    b.AddComponent<Recorder>(journal, "b");
    a1.AddComponent<Recorder>(journal, "a1");
    root.AddComponent<Recorder>(journal, "root");
    // A1's own switch stays on, but it now lies under an inactive parent, which is enough to leave
    // it out of the default search.
    a.SetActive(false);
    auto labels = [](const std::vector<Recorder*>& found) {
        std::vector<std::string> out;
        for (auto* r : found) out.push_back(r->label);
        return out;
    };
    EXPECT_THAT(labels(root.GetComponentsInChildren<Recorder>(true)), ElementsAre("root", "a1", "b"));
    EXPECT_THAT(labels(root.GetComponentsInChildren<Recorder>()), ElementsAre("root", "b"));
    // The scene's Find takes a path that begins with a root's name and also reaches inactive
    // objects. An object's Find begins with the names of its children.
    EXPECT_EQ(scene.Find("Root/A/A1"), &a1);
    EXPECT_EQ(root.Find("B"), &b);
    EXPECT_EQ(root.Find("A/Missing"), nullptr);
    // The search begins at the object itself, so it finds A1's own component before the root's.
    EXPECT_EQ(a1.GetComponentInParent<Recorder>()->label, "a1");
}

}  // namespace
}  // namespace engine
