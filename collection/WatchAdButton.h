// WatchAdButton: asks the ads module for the rewarded advertisement adId when the Button on
// its object is clicked, with a selection haptic; once the ad has been watched to the end the
// ads module raises eventIdOnCompletion, the reward. Initialize() (once; later calls do
// nothing) adds the click listener; then it acts on clicks.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventsIds.h"
#include "toolkit/InitializableInterface.h"

namespace collection {

class WatchAdButton final : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(WatchAdButton)
    void Reflect(engine::Reflector& r) override {
        r.Field("adId", adId);
        r.Field("eventIdOnCompletion", eventIdOnCompletion, {.tooltip = "the reward, raised once the ad is watched"});
    }
    void Initialize() override;
    void OnClick();

    std::string adId;
    toolkit::EventsIds eventIdOnCompletion = toolkit::EventsIds::None;

private:
    bool initialized = false;
};

}  // namespace collection
