#include "toolkit/RegisterComponents.h"

#include "toolkit/AdsFakeSetup.h"
#include "toolkit/Bootstrap.h"
#include "toolkit/ButtonEvent.h"
#include "toolkit/ConfigurationSetup.h"
#include "toolkit/EventBasedVisibility.h"
#include "toolkit/EventsSystemSetup.h"
#include "toolkit/Initializer.h"
#include "toolkit/OnEventParticleBurst.h"
#include "toolkit/StorageSetup.h"

namespace toolkit {

void RegisterToolkitComponents(engine::ComponentRegistry& registry) {
    registry.Register<Bootstrap>("Bootstrap");
    registry.Register<Initializer>("Initializer");
    registry.Register<StorageSetup>("StorageSetup");
    registry.Register<EventsSystemSetup>("EventsSystemSetup");
    registry.Register<AdsFakeSetup>("AdsFakeSetup");
    registry.Register<ConfigurationSetup>("ConfigurationSetup");
    registry.Register<EventBasedVisibility>("EventBasedVisibility");
    registry.Register<OnEventParticleBurst>("OnEventParticleBurst");
    registry.Register<ButtonEvent>("ButtonEvent");
}

}  // namespace toolkit
