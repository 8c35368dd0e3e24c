/*
 * Creates the bus and hands it to Modules, which registers and keeps it.
 */
#include "toolkit/EventsSystemSetup.h"

#include <memory>

#include "toolkit/EventsSystem.h"
#include "toolkit/Modules.h"

namespace toolkit {

void EventsSystemSetup::Initialization() {
    Modules::Install<EventsSystemInterface>(std::make_unique<EventsSystem>());
}

}  // namespace toolkit
