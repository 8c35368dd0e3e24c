// StepsBarHandler: the in-game bar of steps — one marker per finished step of the level, good
// or bad — with the level's number at its start and the next one's at its end; it also rates
// the level: ⌈3 × good steps ÷ "StepsInLevel"⌉ stars, into the context's "Stars" (0 with no
// step to count). Authored events call On_LevelStart (clears the markers and "StepIndex",
// sizes the bar for the level's steps) and AddProgress(isGood). It reads "CurrentLevel" (from
// 0) and "StepsInLevel" from the game context (GameManagerBase). A singleton of the scene.
#pragma once

#include <cstdint>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "template/Singleton.h"

namespace screens {

class StepsBarHandler : public game_template::Singleton<StepsBarHandler> {
public:
    DOWNRUSH_TYPE(StepsBarHandler)
    void Reflect(engine::Reflector& r) override {
        r.Field("stepGood", stepGood);
        r.Field("stepBad", stepBad);
        r.Field("currentLevelText", currentLevelText);
        r.Field("nextLevelText", nextLevelText);
        r.Field("stepsGrid", stepsGrid);
        r.Method<&StepsBarHandler::AddProgress>("AddProgress", this);
        r.Method<&StepsBarHandler::On_LevelStart>("On_LevelStart", this);
    }
    void Awake() override;

    void AddProgress(bool isGood);
    void On_LevelStart();
    // ⌈3 × good ÷ steps⌉ in 32-bit float, as the bar rates; 0 for steps ≤ 0.
    static int32_t Rating(int32_t good, int32_t steps);

    const engine::ObjectTemplate* stepGood = nullptr;
    const engine::ObjectTemplate* stepBad = nullptr;
    engine::Ref<engine::Label> currentLevelText;
    engine::Ref<engine::Label> nextLevelText;
    engine::Ref<engine::GridLayoutGroup> stepsGrid;
    int32_t roundGoodSteps = 0;

private:
    engine::Ref<engine::RectTransform> rectTransform;
};

}  // namespace screens
