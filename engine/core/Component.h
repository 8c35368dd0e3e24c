// Component: the base of every behaviour attached to a scene object.
//
// The frame, in order (Scene::RunFrame):
//   1. time advances (frame time, scaled by the time scale, capped at MaxFrameTime)
//   2. physics steps, 0..n per frame at the fixed step (0.02 s); each step:
//        FixedUpdate of every started, enabled component → the physics world steps →
//        trigger and collision callbacks → routines waiting for the step
//   3. platform input is sampled
//   4. Start of components that have not started (enabled, object active in hierarchy)
//   5. Update
//   6. routines resume
//   7. LateUpdate
//   8. render
//   9. deferred destruction: objects and components destroyed this frame go away now
//
// Creation: Awake runs when the component is created on an object active in the hierarchy,
// or later, when the object first becomes active; OnEnable follows whenever the component is
// enabled on an active object. A component created during Update starts in the next frame.
// Within a phase, components run by ExecutionOrder (lower first), then by creation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Reflector;
struct Collision;
class Collider;

// The hooks the scene calls on every component every frame or step, as bits.
enum FrameHook : uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllFrameHooks = 7 };

template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

class Component : public Object {
public:
    ~Component() override;

    // Lower runs first in every phase; the bootstrap and the input sampler go first.
    virtual int ExecutionOrder() const { return 0; }
    // The type's name as content and logs know it.
    virtual std::string TypeName() const;
    // Declares the authored fields once; content loading and the tuning panel use it.
    virtual void Reflect(Reflector&) {}
    // Called once on a template's authored copy (attached to nothing: it reads its own fields
    // only) when its content has loaded, `where` naming the file and place it was written:
    // a component prepares here what all its copies share, so that the first copy made in
    // play waits for nothing (a mesh collider builds its mesh's collision tree).
    virtual void PrepareCopies(const std::string& where) const { (void)where; }

    SceneObject& Owner() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    // "<object name> (<type name>)", as logs show a component.
    std::string DisplayText() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying; }
    bool HasStarted() const { return started; }

    // Runs `routine` at once up to its first wait; it then belongs to this component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The hooks. Each runs only while the component is alive; see the frame order above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    // Every later step the two still touch, then once when they part (or either leaves the world).
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

private:
    friend class SceneObject;
    friend class Scene;
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    SceneObject* owner = nullptr;
    uint64_t sequence = 0;     // creation order, breaks ties within an execution order
    int order = 0;             // ExecutionOrder() captured when added
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool destroying = false;
    bool freeing = false;      // set just before the scene frees it
    bool listed = false;       // in the scene's update list
    uint8_t frameHooks = AllFrameHooks;  // the hooks the scene calls; see MakeComponent
};

namespace component_detail {
// True when T leaves the hook as Component's empty one (an override anywhere below
// Component, or one T hides, makes &T::Hook another type or inaccessible).
template <class T>
concept KeepsEmptyFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
concept KeepsEmptyUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
concept KeepsEmptyLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
}  // namespace component_detail

// A new T that the scene's frame skips for the frame hooks T does not override: a race has
// thousands of components and most of them act only on events. Components made otherwise
// are called for every hook.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    uint8_t hooks = AllFrameHooks;
    if constexpr (component_detail::KeepsEmptyFixedUpdate<T>) hooks &= ~FixedUpdateHook;
    if constexpr (component_detail::KeepsEmptyUpdate<T>) hooks &= ~UpdateHook;
    if constexpr (component_detail::KeepsEmptyLateUpdate<T>) hooks &= ~LateUpdateHook;
    component->frameHooks = hooks;
    return component;
}

}  // namespace engine
