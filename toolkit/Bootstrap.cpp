/*
 * Brings up the modules beneath this object, announces that they are done, then initialises a
 * hand-ordered list of objects. Modules come first because the later steps may look them up. A
 * setup that never becomes ready is logged and does not stop the rest.
 */
#include "toolkit/Bootstrap.h"

#include <string>

#include "engine/core/Log.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/InitializableInterface.h"
#include "toolkit/ModuleSetupBase.h"
#include "toolkit/Modules.h"

namespace toolkit {

void Bootstrap::Awake() {
    RegisterModules();
    ManualOrderedInitialization();
}

void Bootstrap::RegisterModules() {
    const std::vector<ModuleSetupBase*> setups = Owner().GetComponentsInChildren<ModuleSetupBase>(false);
    const size_t total = setups.size();
    size_t count = 0;

    // A setup waiting on a module registered by a later entry is picked up by the next pass.
    bool progressed = true;
    // If A needs B but is listed first, pass one runs B, pass two runs A and pass three finds
    // nothing and ends the loop. This relies on Initialize() making Initialized() true; otherwise
    // a ready setup would run again in every pass.
    while (progressed) {
        progressed = false;
        for (ModuleSetupBase* setup : setups) {
            if (setup->Initialized() || !setup->AreAllRequiredModulesReady()) continue;
            ++count;
            if (debug)
                engine::Log::Info("Initializing " + std::to_string(count) + " / " + std::to_string(total) + ": " +
                                  setup->Owner().Name());
            setup->Initialize();
            progressed = true;
        }
    }

    if (count == total) {
        if (debug) engine::Log::Info("All modules initialized!");
    } else {
        for (ModuleSetupBase* setup : setups)
            if (!setup->Initialized())
                engine::Log::Error("Module: " + setup->Owner().Name() +
                                   " could not be initialized! Missing required modules!");
    }

    // Raised even when some setups failed, and before the manual list runs, so a listener added by
    // that list misses it.
    Modules::EventsOrNone().InvokeEvent(postInitializationEvent);
}

void Bootstrap::ManualOrderedInitialization() {
    for (const engine::Ref<engine::SceneObject>& target : manualOrderedInitialization) {
        engine::SceneObject* object = target.Get();
        if (!object) continue;
        for (engine::Component* component : object->GetComponents<engine::Component>()) {
            // InitializableInterface is not a Component, so only a run-time cast can find it. An
            // object listed twice is initialised twice.
            auto* initializable = dynamic_cast<InitializableInterface*>(component);
            if (!initializable) continue;
            if (debug) engine::Log::Info("Initializing " + component->DisplayText());
            initializable->Initialize();
        }
    }
}

}  // namespace toolkit
