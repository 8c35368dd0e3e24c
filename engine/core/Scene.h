// Scene: the world. Owns every scene object, the update lists, the routines and the
// engine systems, and runs the frame (order at the top of Component.h).
// There is one live scene at a time; Scene::Current() reaches it: the scene constructed
// last, until it is destroyed. Constructing a Scene also resets the clock (Time.h).
// Ending a scene destroys its objects as a frame end would (OnDisable, OnDestroy), then its
// systems. Everything here is main-thread only, like the whole frame loop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineRecord {
    RoutineId id;
    Component* owner = nullptr;
    Routine::Handle root;
    coro::coroutine_handle<> leaf;  // the innermost running nested routine
    WaitState wait;
    bool running = false;
    bool stopped = false;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object and its subtree; they go away at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Runs the creation hooks (Awake, in hierarchy order, then OnEnable) of components that
    // were attached without them, for objects active in the hierarchy.
    void Activate(SceneObject& root);
    // Runs now, in the usual order, the Start of every component under `root` (itself
    // included) that is waiting for its first frame and could start: what was made during the
    // frame then begins at the same moment wherever in the frame it was made (the race sets up
    // each level so, and a level set up by a tap plays as one set up in a Start).
    void StartNow(SceneObject& root);

    const std::vector<SceneObject*>& Roots() const { return roots; }
    // A root by name, or a path below it ("Race/Camera").
    SceneObject* Find(std::string_view path) const;
    size_t ObjectCount() const { return objects.size(); }

    // One frame of `realDeltaTime` seconds.
    void RunFrame(float realDeltaTime);
    // Runs the physics steps alone (for tools); normal play uses RunFrame.
    void RunPhysicsStep();
    // Applies pending destruction now (also done at the end of every frame).
    void FlushDestruction();

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemsByType[std::type_index(typeid(T))] = system.get();
        systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType.find(std::type_index(typeid(T)));
        return it == systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Routines (used by Component).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    size_t RunningRoutineCount() const;

private:
    friend class SceneObject;
    friend class Component;

    static bool RunsBefore(const Component* a, const Component* b);
    void Register(Component& component);
    void AwakenTree(SceneObject& object, std::vector<Component*>& awoken);
    void EnableTree(SceneObject& object);
    void OnActivityChanged(SceneObject& object, bool nowActive);
    void SwitchOff(Component& component);
    void MergePending();
    void RunStarts();
    template <class Hook>
    void RunHook(const std::vector<Component*>& list, Hook hook);
    void ResumeRoutines(bool physicsStep);
    void Resume(RoutineRecord& record);
    void DestroyRecord(RoutineRecord& record);
    void CompactRoutines();
    void DestroyComponentsNow(const std::vector<Component*>& components);
    void DestroyObjectsNow(std::vector<SceneObject*>& queued);
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<SceneObject*> roots;
    // The components that run each frame hook, sorted by (order, sequence).
    std::vector<Component*> fixedUpdates;
    std::vector<Component*> updates;
    std::vector<Component*> lateUpdates;
    std::vector<Component*> pendingAdds;  // merged into the hook lists between phases
    std::vector<Component*> toStart;     // sorted by (order, sequence) while toStartSorted
    std::vector<Component*> startBatch;  // RunStarts' working list, kept for its buffer
    bool toStartSorted = true;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    uint64_t nextSequence = 1;

    std::vector<std::unique_ptr<RoutineRecord>> routines;
    uint64_t nextRoutineId = 1;

    std::vector<std::unique_ptr<SceneSystem>> systems;
    std::unordered_map<std::type_index, SceneSystem*> systemsByType;
};

}  // namespace engine
