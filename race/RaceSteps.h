// RaceSteps: the race's course in steps for the level screens. A step is one joint of the
// main course passed: each chunk after the start, the finish included. When a race is ready
// (ReadyToDrive) it writes the game context's "CurrentLevel" (the stored level, from 0) and
// "StepsInLevel" (the joints), then fires onLevelStart; every frame, for each joint the
// player's car has passed (its world z beyond the joint's), it fires onStep with whether the
// car passed it in one of the first `goodPlaces` places. Content hooks these to the steps bar
// (StepsBarHandler.On_LevelStart, AddProgress), which rates the stars.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace race {

class RaceSteps : public engine::Component {
public:
    DOWNRUSH_TYPE(RaceSteps)
    void Reflect(engine::Reflector& r) override {
        r.Field("goodPlaces", goodPlaces, {.tooltip = "a step passed in one of these places is a good one"});
        r.Field("onLevelStart", onLevelStart);
        r.Field("onStep", onStep);
    }
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnReady();
    int32_t StepsInLevel() const { return static_cast<int32_t>(joints.size()); }
    int32_t StepsPassed() const { return static_cast<int32_t>(next); }

    int32_t goodPlaces = 3;
    engine::AuthoredEvent<> onLevelStart;
    engine::AuthoredEvent<bool> onStep;

private:
    std::vector<float> joints;  // world z of each joint, in course order
    size_t next = 0;
    bool subscribed = false;
};

}  // namespace race
