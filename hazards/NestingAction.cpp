/*
 * Reports empty nested entries when the action is created, leaving them in the array so that the
 * reported indices keep matching it.
 */
#include "hazards/NestingAction.h"

#include "engine/core/Log.h"

namespace hazards {

void NestingAction::Awake() {
    for (size_t i = 0; i < nestedActions.size(); ++i)
        if (!nestedActions[i]) engine::Log::Error(EntryText(i) + " names no action; the entry is skipped");
}

std::string NestingAction::EntryText(size_t index) const {
    return DisplayText() + ": nestedActions/" + std::to_string(index);
}

}  // namespace hazards
