/*
 * Forwards a component's lookups and routine calls through its owner to the object and its scene,
 * so `owner` must be set before they are used, and turns changes of the enabled flag into paired
 * OnEnable and OnDisable calls.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Scene& Component::GetScene() const { return owner->GetScene(); }

std::string Component::DisplayText() const { return owner->Name() + " (" + TypeName() + ")"; }

bool Component::IsActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The new flag is kept even when no hook may run.
    if (!awoken || destroying || !owner->ActiveInHierarchy()) return;
    if (enabled && !enableCalled) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enableCalled = true;
        OnEnable();
    } else if (!enabled && enableCalled) {
        enableCalled = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) { return GetScene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetScene().StopRoutine(id); }
void Component::StopAllRoutines() { GetScene().StopRoutinesOf(*this); }

}  // namespace engine
