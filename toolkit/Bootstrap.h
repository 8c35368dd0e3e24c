// Bootstrap: where the scene's start enters the game. When its component is created it
// creates the modules of the setups beneath it, in passes until every setup whose needs are
// met has run, raises postInitializationEvent, then initialises manualOrderedInitialization
// in array order. Nothing else in any frame.
//
// It must act before any other component looks a module up: it has the lowest execution
// order, and the scene data puts its object first so that its creation-time work (which
// runs in hierarchy order) comes before everyone else's.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "toolkit/EventsIds.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class Bootstrap : public engine::Component {
public:
    DOWNRUSH_TYPE(Bootstrap)
    static constexpr int Order = std::numeric_limits<int>::min();

    int ExecutionOrder() const override { return Order; }
    void Reflect(engine::Reflector& r) override {
        r.Field("debug", debug);
        r.Field("manualOrderedInitialization", manualOrderedInitialization);
        r.Field("postInitializationEvent", postInitializationEvent);
    }
    void Awake() override;

    void RegisterModules();
    void ManualOrderedInitialization();

    bool debug = false;  // information lines of the start-up log
    std::vector<engine::Ref<engine::SceneObject>> manualOrderedInitialization;
    EventsIds postInitializationEvent = EventsIds::None;
};

}  // namespace toolkit
