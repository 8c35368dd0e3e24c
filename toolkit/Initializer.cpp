/*
 * Passes set-up on to components below one object, picking them by a cast to
 * InitializableInterface.
 */
#include "toolkit/Initializer.h"

#include "engine/core/SceneObject.h"
#include "toolkit/InitializableInterface.h"

namespace toolkit {

void Initializer::Awake() {
    // True includes inactive objects.
    for (engine::Component* component : Owner().GetComponentsInChildren<engine::Component>(true))
        if (auto* initializable = dynamic_cast<InitializableInterface*>(component)) initializable->Initialize();
}

}  // namespace toolkit
