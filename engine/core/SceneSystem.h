// A scene system is an engine service that takes part in the frame: physics, rendering,
// input sampling. The scene owns its systems and calls them at their moments of the frame.
#pragma once

namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After every FixedUpdate of a physics step: step the world, deliver callbacks.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Once a frame after the physics steps, before Start and Update.
    virtual void SampleInput() {}
    // After LateUpdate.
    virtual void Render() {}
    // Right before objects destroyed this frame go away; they are still reachable.
    virtual void BeforeDestruction() {}
};

}  // namespace engine
