/*
 * Carries a tree of scene objects through its frames: components are awakened, enabled, started,
 * called once per hook pass and finally torn down. A registered component waits in two queues, one
 * feeding the sorted per-hook lists and one holding it until its Start. RunFrame sets the order:
 * clocks, physics steps, input, starts, updates, routines, late updates, rendering, destruction.
 * Destroy only flags and queues; FlushDestruction runs the hooks and frees memory, so the raw
 * pointers in the lists stay usable while frame hooks run. Routines live in heap records that link
 * each coroutine to its owner and current wait.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times are floats summed in doubles; a microsecond of slack keeps a 0.1 s wait from
// slipping a frame because 5 × 0.02f falls a hair short of 0.1f.
constexpr double WaitSlack = 1e-6;

Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}

}  // namespace

// Ties in order fall back to the registration sequence, so the result is the same each time
// although std::sort is not stable. Order 0, sequence 7 runs before order 1, sequence 3.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
}

Scene::Scene() {
    // The clock is static, so it is reset here; creating a second scene while one lives also
    // restarts the first one's time and takes over as the current scene.
    Time::state = Time::State{};
    CurrentScene() = this;
}

Scene::~Scene() {
    // Routine frames go first, while the components and objects their locals may refer to still
    // exist.
    for (auto& record : routines)
        if (record->root) record->root.destroy();
    routines.clear();
    // Tear down as a frame end would, while the systems the hooks talk to still exist.
    const std::vector<SceneObject*> allRoots = roots;
    for (SceneObject* root : allRoots) Destroy(*root);
    FlushDestruction();
    systemsByType.clear();
    systems.clear();
    // A scene created later may have taken the slot already; it must keep it.
    if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene* Scene::Current() { return CurrentScene(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    // The flat `objects` list owns every object, while parent, child and root links are raw
    // pointers. Each object has its own allocation, so its address survives growth of the list.
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects.back();
    if (parent) {
        object.parent = parent;
        parent->children.push_back(&object);
        object.activeInHierarchy = parent->activeInHierarchy;
        // A child made under a dying parent is dying from birth: Destroy on it returns at once,
        // and it is freed with the parent's subtree.
        object.destroying = parent->destroying;
    } else {
        roots.push_back(&object);
    }
    return object;
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // Names may repeat, so a miss under one root moves on to the next. With two roots named
        // "A" of which only the second has a child "B", "A/B" is found in the second.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Register(Component& component) {
    component.sequence = nextSequence++;
    component.listed = true;
    // The hook lists are not touched here, because one of them may be in the middle of a pass;
    // MergePending moves the component over before the next one.
    pendingAdds.push_back(&component);
    toStart.push_back(&component);
    toStartSorted = false;
}

// ---- activation -------------------------------------------------------------------------

void Scene::AwakenTree(SceneObject& object, std::vector<Component*>& awoken) {
    if (!object.activeInHierarchy || object.destroying) return;
    // Walked by index with the size read again each time, since Awake may add components and so
    // reallocate the vector.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i].get();
        if (c->awoken || c->destroying) continue;
        // Set before the call, so that an activation triggered from inside Awake does not awaken
        // the component twice.
        c->awoken = true;
        c->Awake();
        awoken.push_back(c);
    }
    for (size_t i = 0; i < object.children.size(); ++i) AwakenTree(*object.children[i], awoken);
}

void Scene::EnableTree(SceneObject& object) {
    if (!object.activeInHierarchy || object.destroying) return;
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i].get();
        // `enableCalled` pairs the hooks: OnEnable is not repeated until SwitchOff has cleared the
        // flag.
        if (!c->awoken || c->destroying || !c->enabled || c->enableCalled) continue;
        c->enableCalled = true;
        c->OnEnable();
        if (!object.activeInHierarchy) return;  // a hook switched the object off again
    }
    for (size_t i = 0; i < object.children.size(); ++i) EnableTree(*object.children[i]);
}

void Scene::Activate(SceneObject& root) {
    std::vector<Component*> awoken;
    // Two full passes: every component reached in the subtree has had Awake before the first
    // OnEnable runs, so OnEnable can use its neighbours.
    AwakenTree(root, awoken);
    EnableTree(root);
}

void Scene::StartNow(SceneObject& root) {
    std::vector<Component*> due;
    // Due components leave the queue before any Start runs, because a Start may register more
    // components and grow `toStart`. Those not ready stay queued for RunStarts.
    std::erase_if(toStart, [&](Component* c) {
        const bool ready = !c->destroying && c->awoken && c->enabled && c->owner->activeInHierarchy &&
                           (c->owner == &root || c->owner->IsDescendantOf(root));
        if (ready) due.push_back(c);
        return ready;
    });
    std::sort(due.begin(), due.end(), RunsBefore);
    for (Component* c : due) {
        // An earlier Start in this batch may have destroyed this component.
        if (c->destroying || c->started) continue;
        c->started = true;
        c->Start();
    }
}

void Scene::OnActivityChanged(SceneObject& object, bool nowActive) {
    if (nowActive) {
        // Switch on the subtree where each object's own flag allows, then run the hooks.
        std::vector<SceneObject*> stack{&object};
        // A child whose own flag is off is not pushed, so everything below it stays inactive too.
        // All flags are set before the first hook runs, so hooks see the finished state.
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->activeInHierarchy = true;
            for (SceneObject* child : o->children)
                if (child->activeSelf) stack.push_back(child);
        }
        Activate(object);
        return;
    }
    std::vector<SceneObject*> subtree;
    // Collected up front, so an OnDisable that rearranges children does not disturb the walk.
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        // Already off, for example under a child that was switched off by itself: its components
        // have left play before.
        if (!o->activeInHierarchy) continue;
        o->activeInHierarchy = false;
        for (size_t i = 0; i < o->components.size(); ++i) SwitchOff(*o->components[i]);
    }
}

// A component leaving play (its object switched off or going away): its routines end and,
// if it had been enabled, it hears OnDisable.
void Scene::SwitchOff(Component& component) {
    StopRoutinesOf(component);
    if (component.enableCalled) {
        // Cleared first, so that OnDisable switching the object off again does not call it a
        // second time.
        component.enableCalled = false;
        component.OnDisable();
    }
}

void Scene::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.children.size(); ++i) CollectSubtree(*object.children[i], out);
}

// ---- destruction ------------------------------------------------------------------------

void Scene::Destroy(SceneObject& object) {
    if (object.destroying) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is flagged now, so the hook passes skip it for the rest of the frame, but
    // only its top is queued. A descendant destroyed afterwards returns early above; one destroyed
    // before stays queued and is sorted out in DestroyObjectsNow.
    for (SceneObject* o : subtree) {
        o->destroying = true;
        for (auto& c : o->components) c->destroying = true;
    }
    destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying) return;
    component.destroying = true;
    componentDestroyQueue.push_back(&component);
}

void Scene::FlushDestruction() {
    if (destroyQueue.empty() && componentDestroyQueue.empty()) return;
    for (auto& system : systems) system->BeforeDestruction();
    // OnDestroy hooks may destroy more; keep going until nothing is queued. Each round frees
    // what was queued in one pass over the scene's lists, however many roots went.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Component*> components;
        // Swapped out so that hooks queue into an empty vector, which the next round picks up, and
        // not into the one being walked.
        components.swap(componentDestroyQueue);
        DestroyComponentsNow(components);
        std::vector<SceneObject*> queued;
        queued.swap(destroyQueue);
        DestroyObjectsNow(queued);
    }
}

void Scene::DestroyComponentsNow(const std::vector<Component*>& components) {
    bool any = false;
    for (Component* c : components) {
        // `freeing` stays false here, so the lists below keep the component and DestroyObjectsNow
        // runs its hooks once.
        if (c->owner->destroying) continue;  // goes with its object
        SwitchOff(*c);
        if (c->awoken) c->OnDestroy();
        c->freeing = true;
        any = true;
    }
    if (!any) return;
    auto freed = [](const Component* c) { return c->freeing; };
    // These lists hold raw pointers and must let go before the owning pointers are erased below.
    std::erase_if(fixedUpdates, freed);
    std::erase_if(updates, freed);
    std::erase_if(lateUpdates, freed);
    std::erase_if(pendingAdds, freed);
    std::erase_if(toStart, freed);
    std::vector<SceneObject*> owners;
    for (Component* c : components) {
        // `marked` keeps each owner in the list once: two components freed from one object mean a
        // single filtering of its list. It is cleared again for the next user of the flag.
        if (!c->freeing || c->owner->marked) continue;
        c->owner->marked = true;
        owners.push_back(c->owner);
    }
    for (SceneObject* owner : owners) {
        owner->marked = false;
        std::erase_if(owner->components, [](const auto& owned) { return owned->freeing; });
    }
}

void Scene::DestroyObjectsNow(std::vector<SceneObject*>& queued) {
    if (queued.empty()) return;
    // An object queued before one of its ancestors goes with that ancestor's subtree.
    for (SceneObject* o : queued) o->marked = true;
    // If A and its child B are both queued, only A enters the batch; treating B as well would run
    // its hooks twice.
    auto coveredByAncestor = [](const SceneObject* o) {
        for (const SceneObject* p = o->parent; p; p = p->parent)
            if (p->marked) return true;
        return false;
    };
    std::vector<SceneObject*> batch;
    batch.reserve(queued.size());
    for (SceneObject* o : queued)
        if (!coveredByAncestor(o)) batch.push_back(o);
    // The same flag is used again below to collect parents, so it has to be clear by then.
    for (SceneObject* o : queued) o->marked = false;

    // The hooks, subtree by subtree: every component switched off, then every OnDestroy.
    std::vector<SceneObject*> subtree;
    for (SceneObject* object : batch) {
        subtree.clear();
        CollectSubtree(*object, subtree);
        for (SceneObject* o : subtree)
            for (size_t i = 0; i < o->components.size(); ++i) SwitchOff(*o->components[i]);
        for (SceneObject* o : subtree)
            for (size_t i = 0; i < o->components.size(); ++i)
                if (o->components[i]->awoken) o->components[i]->OnDestroy();
    }

    // Hooks above may have created children under a dying object; they go too.
    for (SceneObject* object : batch) {
        subtree.clear();
        CollectSubtree(*object, subtree);
        for (SceneObject* o : subtree) {
            o->destroying = true;
            o->freeing = true;
            for (auto& c : o->components) c->destroying = true;
        }
    }
    // Unlink the batch's roots from what stays: each parent's child list and the scene's
    // roots are filtered once.
    bool rootsChanged = false;
    std::vector<SceneObject*> parents;
    for (SceneObject* object : batch) {
        if (!object->parent) {
            rootsChanged = true;
        } else if (!object->parent->marked) {
            // Three roots under one parent add that parent once, so its child list is filtered a
            // single time.
            object->parent->marked = true;
            parents.push_back(object->parent);
        }
    }
    for (SceneObject* parent : parents) {
        std::erase_if(parent->children, [](const SceneObject* child) { return child->freeing; });
        parent->marked = false;
    }
    if (rootsChanged) std::erase_if(roots, [](const SceneObject* o) { return o->freeing; });

    // Reads through the owner, so these lists must be filtered while the objects still exist;
    // erasing `objects` comes last.
    auto freed = [](const Component* c) { return c->owner->freeing; };
    std::erase_if(fixedUpdates, freed);
    std::erase_if(updates, freed);
    std::erase_if(lateUpdates, freed);
    std::erase_if(pendingAdds, freed);
    std::erase_if(toStart, freed);
    // SwitchOff ended their routines, and a dying component cannot start new ones.
    assert(std::none_of(routines.begin(), routines.end(),
                        [](const auto& r) { return !r->stopped && r->owner->owner->freeing; }));
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->freeing; });
}

// ---- the frame --------------------------------------------------------------------------

void Scene::MergePending() {
    if (pendingAdds.empty()) return;
    std::sort(pendingAdds.begin(), pendingAdds.end(), RunsBefore);
    auto merge = [this](std::vector<Component*>& list, uint8_t hook) {
        const size_t middle = list.size();
        for (Component* c : pendingAdds)
            if (c->frameHooks & hook) list.push_back(c);
        // Both halves are sorted already, so merging is needed only if the first newcomer belongs
        // before the last old entry. Orders 0, 5 joined by 3 are merged; joined by 6 they are left
        // as they are.
        if (middle > 0 && list.size() > middle && RunsBefore(list[middle], list[middle - 1]))
            std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle), list.end(),
                               RunsBefore);
    };
    merge(fixedUpdates, FixedUpdateHook);
    merge(updates, UpdateHook);
    merge(lateUpdates, LateUpdateHook);
    pendingAdds.clear();
}

template <class Hook>
void Scene::RunHook(const std::vector<Component*>& list, Hook hook) {
    MergePending();
    // Components added while this runs wait in pendingAdds, so the list is stable here.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // Tested at the moment of the call, so a component disabled or destroyed by an earlier
        // hook is skipped in the same pass. One started by RunStarts gets Update that frame but
        // FixedUpdate only in a later one, as steps run before starts.
        if (c->started && c->enabled && !c->destroying && c->owner->activeInHierarchy) (c->*hook)();
    }
}

void Scene::RunStarts() {
    MergePending();
    if (toStart.empty()) return;
    // Components waiting to be enabled stay queued for many frames: the queue is sorted only
    // when something joined it, and the batch's buffer is kept from frame to frame.
    std::vector<Component*>& candidates = startBatch;
    candidates.clear();  // left over only if a Start() threw
    // A Start that registers components fills the now empty `toStart`, so they wait for the next
    // RunStarts.
    candidates.swap(toStart);
    if (!toStartSorted) std::sort(candidates.begin(), candidates.end(), RunsBefore);
    toStartSorted = true;  // those left waiting keep their order; a Start() that adds one clears it
    for (Component* c : candidates) {
        if (c->destroying) continue;
        if (c->awoken && c->enabled && c->owner->activeInHierarchy) {
            c->started = true;
            c->Start();
        } else {
            toStart.push_back(c);  // starts on the first frame it is enabled and active
        }
    }
    candidates.clear();
}

void Scene::RunPhysicsStep() {
    auto& state = Time::state;
    state.inFixedStep = true;
    state.fixedTime += state.fixedDeltaTime;
    // Counted before routines resume: a NextPhysicsStep wait begun at count 4 is ready at 5, while
    // one begun inside this step's FixedUpdate records 5 and waits for 6.
    ++state.stepCount;
    RunHook(fixedUpdates, &Component::FixedUpdate);
    for (auto& system : systems) system->PhysicsStep(state.fixedDeltaTime);
    ResumeRoutines(true);
    state.inFixedStep = false;
}

void Scene::RunFrame(float realDeltaTime) {
    auto& state = Time::state;
    // Keeps the clocks from running backwards.
    if (realDeltaTime < 0.0f) realDeltaTime = 0.0f;
    ++state.frameCount;
    state.unscaledDeltaTime = realDeltaTime;
    state.unscaledTime += realDeltaTime;
    // Only the scaled side is capped, so after a long stall the number of catch-up steps stays
    // bounded while unscaled time still advances in full.
    state.deltaTime = std::min(realDeltaTime, Time::MaxFrameTime) * state.timeScale;
    state.scaledTime += state.deltaTime;

    // Steps land on the fixed grid; the tiny slack absorbs float rounding of 1/60 frames.
    state.fixedAccumulator += state.deltaTime;
    // With a 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 s over. A step taken on
    // the slack leaves the accumulator a hair below zero, which the next frame makes up.
    while (state.fixedAccumulator + 1e-7 >= state.fixedDeltaTime) {
        state.fixedAccumulator -= state.fixedDeltaTime;
        RunPhysicsStep();
    }

    for (auto& system : systems) system->SampleInput();
    RunStarts();
    RunHook(updates, &Component::Update);
    ResumeRoutines(false);
    RunHook(lateUpdates, &Component::LateUpdate);
    for (auto& system : systems) system->Render();
    FlushDestruction();
}

// ---- routines ---------------------------------------------------------------------------

RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    // On refusal the `routine` parameter still owns the coroutine, so its frame is destroyed on
    // return without having run.
    if (!owner.owner->activeInHierarchy || owner.destroying) {
        Log::Error("Routine not started: " + owner.DisplayText() + " is inactive or being destroyed");
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = RoutineId{nextRoutineId++};
    record->owner = &owner;
    record->root = routine.Release();
    record->root.promise().record = record.get();
    record->leaf = record->root;
    // The record lives on the heap, so this reference holds even if the routine starts others and
    // `routines` reallocates.
    RoutineRecord& ref = *record;
    routines.push_back(std::move(record));
    // Runs up to the first wait, so the routine may be finished already, or its exception may
    // leave StartRoutine.
    Resume(ref);
    return ref.id;
}

void Scene::Resume(RoutineRecord& record) {
    record.wait = WaitState{};
    record.running = true;
    // The leaf is the innermost suspended routine. When a nested one finishes, its final suspend
    // resumes the parent within this same call, and the parent's next wait makes itself the leaf.
    record.leaf.resume();
    record.running = false;
    if (!record.root) return;
    if (record.root.done()) {
        // Copied out before the frame that stores it is destroyed.
        std::exception_ptr error = record.root.promise().exception;
        record.stopped = true;
        record.root.destroy();
        record.root = {};
        if (error) std::rethrow_exception(error);  // errors in routines are not swallowed
    } else if (record.stopped) {
        // Stopped from within its own run; DestroyRecord left the frame alone then, and now that
        // it has suspended it can be freed.
        record.root.destroy();
        record.root = {};
    }
}

void Scene::DestroyRecord(RoutineRecord& record) {
    record.stopped = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so Resume finishes the
    // job.
    if (record.running || !record.root) return;  // a running routine is freed when it yields
    // Nested routines go too, since each awaiting frame owns its child through the awaiter.
    record.root.destroy();
    record.root = {};
}

void Scene::StopRoutine(RoutineId id) {
    for (auto& record : routines)
        if (record->id == id) DestroyRecord(*record);
}

void Scene::StopRoutinesOf(const Component& owner) {
    for (auto& record : routines)
        if (record->owner == &owner && !record->stopped) DestroyRecord(*record);
}

size_t Scene::RunningRoutineCount() const {
    // Finished records linger until CompactRoutines, so the size of the list would count too many.
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                             [](const auto& r) { return !r->stopped; }));
}

void Scene::ResumeRoutines(bool physicsStep) {
    const int64_t frame = Time::FrameCount();
    // The count is fixed up front: routines started during this pass have already run to their
    // first wait and are not looked at until a later one.
    for (size_t i = 0, n = routines.size(); i < n; ++i) {
        RoutineRecord& record = *routines[i];
        if (record.stopped || record.running) continue;
        const WaitState& wait = record.wait;
        bool ready = false;
        if (physicsStep) {
            ready = wait.kind == WaitKind::PhysicsStep && Time::StepCount() > wait.afterFrame;
        } else if (frame > wait.afterFrame) {
            switch (wait.kind) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::ScaledSeconds: ready = Time::ScaledTime() + WaitSlack >= wait.until; break;
                case WaitKind::RealSeconds: ready = Time::UnscaledTime() + WaitSlack >= wait.until; break;
                // An empty condition counts as met, since calling an empty std::function would
                // throw.
                case WaitKind::Until: ready = !wait.condition || wait.condition(); break;
                default: break;
            }
        }
        if (ready) Resume(record);
    }
    // Records are erased only after the loop, so its indexes and references hold throughout; the
    // physics pass leaves stopped ones for the frame's pass.
    if (!physicsStep) CompactRoutines();
}

void Scene::CompactRoutines() {
    // A record still running is kept even if stopped, because Resume goes on using it once the
    // coroutine yields.
    std::erase_if(routines, [](const auto& r) { return r->stopped && !r->running && !r->root; });
}

}  // namespace engine
