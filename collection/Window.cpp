#include "collection/Window.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace collection {

using toolkit::EventsIds;

void Window::Initialize() {
    if (initialized) return;
    toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem();
    if (!events) {
        // Left uninitialised: a later call, once the bus exists, still subscribes.
        engine::Log::Error(DisplayText() + ": no event bus is registered; it cannot show or hide on events");
        return;
    }
    initialized = true;
    for (EventsIds id : showAtEvents) events->AddAction(id, engine::Handler::Of<&Window::Show>(this));
    for (EventsIds id : hideAtEvents) events->AddAction(id, engine::Handler::Of<&Window::Hide>(this));
}

void Window::OnDestroy() {
    toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem();
    if (!initialized || !events) return;
    for (EventsIds id : showAtEvents) events->RemoveAction(id, engine::Handler::Of<&Window::Show>(this));
    for (EventsIds id : hideAtEvents) events->RemoveAction(id, engine::Handler::Of<&Window::Hide>(this));
}

void Window::Show() { Owner().SetActive(true); }
void Window::Hide() { Owner().SetActive(false); }

}  // namespace collection
