// SliderHandler: the other form of the in-game progress: a slider showing the context's
// "Completion" ("StepIndex" ÷ "StepsInLevel"; 0 with no step to count), with "Level N" and
// the next number beside it (both labels may be left out). It follows every change of the
// context from its first frame until it is destroyed. On_LevelStart clears "Completion",
// "StepIndex" and "Stars"; AddProgress counts a step (good steps are counted too, for a game
// that wants them, but rate nothing). A singleton of the scene.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "template/GameContextBase.h"
#include "template/Singleton.h"

namespace screens {

class SliderHandler : public game_template::Singleton<SliderHandler> {
public:
    DOWNRUSH_TYPE(SliderHandler)
    void Reflect(engine::Reflector& r) override {
        r.Field("slider", slider);
        r.Field("currentLevelText", currentLevelText);
        r.Field("nextLevelText", nextLevelText);
        r.Method<&SliderHandler::AddProgress>("AddProgress", this);
        r.Method<&SliderHandler::On_LevelStart>("On_LevelStart", this);
    }
    void Start() override;
    void OnDestroy() override;

    void AddProgress(bool isGood);
    void On_LevelStart();
    void UpdateSlider();
    void ContextChanged(game_template::GameContextBase& context);

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Label> currentLevelText;
    engine::Ref<engine::Label> nextLevelText;
    int32_t roundGoodSteps = 0;

private:
    game_template::GameContextBase* listened = nullptr;
};

}  // namespace screens
