#include "collection/UI.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace collection {

void UI::Initialize() {
    for (engine::Component* component : Owner().GetComponentsInChildren<engine::Component>(true)) {
        if (component == this) continue;
        if (auto* initializable = dynamic_cast<toolkit::InitializableInterface*>(component)) initializable->Initialize();
    }
    // A copy: hiding a screen may run code that changes the children.
    const std::vector<engine::SceneObject*> screens = Owner().Children();
    for (engine::SceneObject* screen : screens) screen->SetActive(false);
}

}  // namespace collection
