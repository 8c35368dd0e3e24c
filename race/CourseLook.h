// CourseLook: the course's look follows the player down the course. Each chunk is seen in the
// look of the chunk set that holds it (the first of the race's sets that lists it, for the
// level being raced: LevelChunksSet::LookFor); when the player's car enters a chunk of
// another look, the fog, light and road colours blend over to it in `blendSeconds` of real
// time. When a race is ready (ReadyToDrive) the start chunk's look is put on at once. Chunks
// whose set has no look keep the scene's own (SceneGraphicSettings). A look with a sky colour
// clears `camera` to it. Acts after every frame's updates (LateUpdate), writing the renderer's
// global shader parameters only while a blend runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/Camera.h"
#include "screens/SceneLook.h"

namespace race {

class CourseLook : public engine::Component {
public:
    DOWNRUSH_TYPE(CourseLook)
    void Reflect(engine::Reflector& r) override {
        r.Field("blendSeconds", blendSeconds, {.tooltip = "real seconds from one look to the next"});
        r.Field("camera", camera);
    }
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void OnReady();
    // The look of the chunk the player's car is in (null: none of the sets has one).
    const screens::SceneLook* LookHere() const;
    const screens::SceneLook* Target() const { return target; }

    float blendSeconds = 1.5f;
    engine::Ref<engine::Camera> camera;

private:
    void Apply(const screens::LookValues& look);

    const screens::SceneLook* target = nullptr;
    screens::LookValues from, shown;
    float progress = 1.0f;  // of the blend towards target
    bool subscribed = false;
};

}  // namespace race
