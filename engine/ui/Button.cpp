#include "engine/ui/Button.h"

namespace engine {

void Button::Click() { listeners.Invoke(); }

}  // namespace engine
