#include "toolkit/EventsSystemSetup.h"

#include <memory>

#include "toolkit/EventsSystem.h"
#include "toolkit/Modules.h"

namespace toolkit {

void EventsSystemSetup::Initialization() {
    auto events = std::make_unique<EventsSystem>();
    Modules::Register<EventsSystemInterface>(events.get());
    Modules::Adopt(std::move(events));
}

}  // namespace toolkit
