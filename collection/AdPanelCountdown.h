// AdPanelCountdown: the simulated ad's wait. Each time its object is shown it hides the
// collect button, counts `seconds` down on its label in real time ("Reward in 3", "2", "1"),
// then shows the button, whose press ends the ad. Hidden before the end, it starts afresh next
// time. Acts when enabled and in its routine.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Label.h"

namespace collection {

class AdPanelCountdown final : public engine::Component {
public:
    DOWNRUSH_TYPE(AdPanelCountdown)
    void Reflect(engine::Reflector& r) override {
        r.Field("seconds", seconds, {.tooltip = "real seconds before the reward can be collected"});
        r.Field("label", label);
        r.Field("prefix", prefix);
        r.Field("doneText", doneText);
        r.Field("collectButton", collectButton);
    }
    void OnEnable() override;

    int32_t seconds = 3;
    engine::Ref<engine::Label> label;
    std::string prefix = "Reward in ";
    std::string doneText = "Thanks for watching!";
    engine::Ref<engine::SceneObject> collectButton;

private:
    engine::Routine CountDown();
};

}  // namespace collection
