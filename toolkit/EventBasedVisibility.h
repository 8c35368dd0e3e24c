// EventBasedVisibility: shows its scene object on the events of showAt and hides it on those
// of hideAt. Subscribes when its component is created, or earlier through Initialize()
// (an Initializer or the bootstrap's list reach it while its object is still inactive);
// unsubscribes when destroyed. An id in both lists runs Show then Hide: the object ends hidden.
// The shop's screens (collection/Window.h) are built on it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "toolkit/EventsIds.h"
#include "toolkit/InitializableInterface.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class EventBasedVisibility : public engine::Component, public InitializableInterface {
public:
    DOWNRUSH_TYPE(EventBasedVisibility)
    void Reflect(engine::Reflector& r) override {
        r.Field("showAt", showAt);
        r.Field("hideAt", hideAt);
    }
    void Awake() override { Initialize(); }
    void OnDestroy() override;

    // Subscribes once; later calls do nothing. Without an event bus it says so and stays
    // unsubscribed, so that a later call, once the bus exists, still subscribes.
    void Initialize() override;
    void Show();
    void Hide();

    bool IsInitialized() const { return initialized; }

    std::vector<EventsIds> showAt;
    std::vector<EventsIds> hideAt;

private:
    bool initialized = false;
};

}  // namespace toolkit
