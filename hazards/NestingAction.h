// NestingAction: an action that carries an authored array of nested actions, the field
// "nestedActions" (paths inside the template, to objects carrying an action). The composites
// run them; the delay and the game's single-shot actions only hold them.
//
// When it acts: when created (Awake) it reports every empty entry — one authored as null, or
// whose path led nowhere — as an error naming the action and the entry. Empty entries are
// skipped wherever the array is used.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Reflector.h"
#include "hazards/TriggerableAction.h"

namespace hazards {

class NestingAction : public TriggerableAction {
public:
    std::span<const engine::Ref<TriggerableAction>> NestedActions() const override { return nestedActions; }
    void Awake() override;

    std::vector<engine::Ref<TriggerableAction>> nestedActions;

protected:
    void ReflectNestedActions(engine::Reflector& r) { r.Field("nestedActions", nestedActions); }
    // "<object> (<type>): nestedActions/<index>", how errors name an entry.
    std::string EntryText(size_t index) const;
};

}  // namespace hazards
