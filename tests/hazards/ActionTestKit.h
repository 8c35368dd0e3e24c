// Test kit for the action system: a recording action, a runner that awaits an action's
// routine, and a scene fixture that builds small trees in C++ and runs whole seconds of frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "hazards/TriggerableAction.h"

namespace hazards::test {

constexpr float Frame = 0.02f;  // seconds, every test frame

// One trigger an action saw.
struct Fired {
    double time = 0.0;   // scaled seconds since the scene began
    int64_t frame = 0;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* origin = nullptr;
    engine::SceneObject* target = nullptr;
    ExtraData extraData;
};

// Writes down every trigger, then waits `frames` frames (0: ends at once, like the game's
// damage and spawn actions).
class RecordingAction : public TriggerableAction {
public:
    DOWNRUSH_TYPE(RecordingAction)

    void Reflect(engine::Reflector& r) override { r.Field("frames", frames); }
    std::span<const engine::Ref<TriggerableAction>> NestedActions() const override { return {}; }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        fired.push_back({engine::Time::ScaledTime(), engine::Time::FrameCount(), root.Get(), origin.Get(), target.Get(),
                         std::move(extraData)});
        for (int32_t i = 0; i < frames; ++i) co_await engine::NextFrame{};
    }

    int32_t frames = 0;
    std::vector<Fired> fired;
};

// Awaits one action's TriggerAsync as a nested routine and notes when it ended.
class Runner : public engine::Component {
public:
    void Run(TriggerableAction& action, ObjectRef root = {}, ObjectRef target = {}, ExtraData extraData = {}) {
        StartRoutine(Await(action, std::move(root), std::move(target), std::move(extraData)));
    }
    bool ended = false;
    double endTime = -1.0;  // scaled seconds

private:
    engine::Routine Await(TriggerableAction& action, ObjectRef root, ObjectRef target, ExtraData extraData) {
        co_await action.TriggerAsync(root, ObjectRef(&Owner()), target, std::move(extraData));
        ended = true;
        endTime = engine::Time::ScaledTime();
    }
};

class ActionTest : public ::testing::Test {
protected:
    template <class T>
    T& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return *scene.CreateObject(name, parent).AddComponent<T>();
    }
    template <class T>
    T& Nest(std::vector<engine::Ref<TriggerableAction>>& into, const std::string& name) {
        T& action = Make<T>(name);
        into.emplace_back(&action);
        return action;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) scene.RunFrame(Frame);
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / Frame))); }

    engine::Scene scene;
    Runner& runner = Make<Runner>("Runner");
};

}  // namespace hazards::test
