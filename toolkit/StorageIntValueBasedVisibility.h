// StorageIntValueBasedVisibility: shows its object while a stored number compares to
// `value` as `condition` says (CurrentLevelNumber Greater 3: from level 4 on) and hides it
// otherwise, following every write of valueId through its own key, hidden or not. Subscribes
// when its component is created, or earlier through Initialize() (once).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/InitializableInterface.h"
#include "toolkit/StorageIds.h"
#include "toolkit/eCondition.h"

namespace toolkit {

class StorageIntValueBasedVisibility final : public engine::Component, public InitializableInterface {
public:
    DOWNRUSH_TYPE(StorageIntValueBasedVisibility)
    void Reflect(engine::Reflector& r) override {
        r.Field("valueId", valueId);
        r.Field("condition", condition);
        r.Field("value", value);
    }
    void Awake() override { Initialize(); }
    void Initialize() override;
    void CheckCondition();

    StorageIds valueId = StorageIds::CurrentLevelNumber;
    eCondition condition = eCondition::Equal;
    int32_t value = 0;

private:
    bool initialized = false;
};

}  // namespace toolkit
