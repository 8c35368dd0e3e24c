/*
 * Ties an object's active state to two lists of events on the bus. Initialize subscribes Show and
 * Hide, and OnDestroy takes the same handlers off, so both lists must stay unchanged in between.
 */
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
    // Show is added before Hide; keep this order, since an event in both lists has to end with the
    // window hidden.
    events->AddActions(showAtEvents, engine::Handler::Of<&Window::Show>(this));
    events->AddActions(hideAtEvents, engine::Handler::Of<&Window::Hide>(this));
}

void Window::OnDestroy() {
    toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem();
    // A window that never subscribed has nothing to remove.
    if (!initialized || !events) return;
    events->RemoveActions(showAtEvents, engine::Handler::Of<&Window::Show>(this));
    events->RemoveActions(hideAtEvents, engine::Handler::Of<&Window::Hide>(this));
}

void Window::Show() { Owner().SetActive(true); }
void Window::Hide() { Owner().SetActive(false); }

}  // namespace collection
