/*
 * Keeps a slider in step with the context instead of setting it from the game events. AddProgress
 * and On_LevelStart only write context properties; the change event subscribed to in Start leads
 * back to UpdateSlider, which reads "Completion" afresh.
 */
#include "screens/SliderHandler.h"

#include <string>

#include "screens/LevelContext.h"
#include "template/GameManagerBase.h"

namespace screens {
namespace {

using Listener = engine::BasicHandler<game_template::GameContextBase&>;

}  // namespace

void SliderHandler::Start() {
    if (game_template::GameManagerBase* manager = game_template::GameManagerBase::Instance()) {
        listened = &manager->Context();
        listened->OnContextChanged.Add(Listener::Of<&SliderHandler::ContextChanged>(this));
    }
    // Shows the present value at once, since changes made before the subscription were not heard.
    UpdateSlider();
}

void SliderHandler::OnDestroy() {
    // Uses the context kept from Start, so the handler is taken off the same event it was added
    // to, whatever the manager is by now. It is null when Start found no manager.
    if (listened) listened->OnContextChanged.RemoveLast(Listener::Of<&SliderHandler::ContextChanged>(this));
}

void SliderHandler::ContextChanged(game_template::GameContextBase&) { UpdateSlider(); }

void SliderHandler::UpdateSlider() {
    WithContext(DisplayText(), [this](game_template::GameContextBase& context) {
        const float completion = context.GetFloat("Completion");
        if (engine::Slider* control = slider.Get()) control->SetValue(completion);
    });
}

void SliderHandler::AddProgress(bool isGood) {
    // Counted outside the context call, so a good step counts even when there is no context.
    if (isGood) ++roundGoodSteps;
    WithContext(DisplayText(), [](game_template::GameContextBase& context) {
        // Read before the count is raised, so an error on this property leaves "StepIndex" as it
        // was. With 5 steps and "StepIndex" going from 1 to 2, the completion becomes 2 / 5 = 0.4.
        const int32_t steps = context.GetInt("StepsInLevel");
        context.AddToInt("StepIndex", 1);
        const float completion =
            steps > 0 ? static_cast<float>(context.GetInt("StepIndex")) / static_cast<float>(steps) : 0.0f;
        context.SetValue("Completion", completion);
    });
}

void SliderHandler::On_LevelStart() {
    roundGoodSteps = 0;
    WithContext(DisplayText(), [this](game_template::GameContextBase& context) {
        const int32_t level = context.GetInt("CurrentLevel");
        // "CurrentLevel" counts from 0: level 0 is shown as "Level 1", with "2" as the next.
        if (engine::Label* label = currentLevelText.Get()) label->SetText("Level " + std::to_string(level + 1));
        if (engine::Label* label = nextLevelText.Get()) label->SetText(std::to_string(level + 2));
        context.SetValue("Completion", 0.0f);
        context.SetValue("StepIndex", 0);
        context.SetValue("Stars", 0);
    });
}

}  // namespace screens
