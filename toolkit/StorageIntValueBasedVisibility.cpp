/*
 * Ties an object's visibility to one stored number: Initialize subscribes once, and the storage
 * then calls CheckCondition on each change.
 */
#include "toolkit/StorageIntValueBasedVisibility.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {

void StorageIntValueBasedVisibility::Initialize() {
    if (initialized) return;
    StorageInterface* storage = Modules::Storage();
    if (!storage) {
        // Left uninitialised: a later call, once the storage exists, still subscribes.
        engine::Log::Error(DisplayText() + ": no storage is registered; it cannot follow " + engine::EnumName(valueId));
        return;
    }
    // Set before subscribing, because adding the handler runs CheckCondition at once; a nested
    // Initialize call then returns early instead of subscribing twice.
    initialized = true;
    storage->AddOnValueChangedAction(valueId, engine::Handler::Of<&StorageIntValueBasedVisibility::CheckCondition>(this));
}

void StorageIntValueBasedVisibility::CheckCondition() {
    StorageInterface* storage = Modules::Storage();
    if (!storage) return;
    // A missing or unreadable value counts as 0, so Less with value 1 shows the object before
    // anything is stored.
    const int stored = storage->GetValue(valueId, 0);
    // Stays false, hiding the object, if condition matches no case.
    bool show = false;
    switch (condition) {
        case eCondition::Less: show = stored < value; break;
        case eCondition::EqualOrLess: show = stored <= value; break;
        case eCondition::Equal: show = stored == value; break;
        case eCondition::EqualOrGreater: show = stored >= value; break;
        case eCondition::Greater: show = stored > value; break;
    }
    Owner().SetActive(show);
}

}  // namespace toolkit
