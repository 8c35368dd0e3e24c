#include "collection/UI.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "template/UIBehaviour.h"

namespace collection {

void UI::Initialize() {
    for (engine::Component* component : Owner().GetComponentsInChildren<engine::Component>(true)) {
        if (component == this) continue;
        if (auto* initializable = dynamic_cast<toolkit::InitializableInterface*>(component)) initializable->Initialize();
    }
    // A copy: hiding a screen may run code that changes the children. Screens that come and go
    // through their transitions (UIBehaviour) put themselves away on their first frame.
    const std::vector<engine::SceneObject*> screens = Owner().Children();
    for (engine::SceneObject* screen : screens)
        if (!screen->GetComponent<game_template::UIBehaviour>()) screen->SetActive(false);
}

}  // namespace collection
