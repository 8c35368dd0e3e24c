// ProgressCarBar: fills a bar with the way to the next progress car — empty on the race after
// one unlocks, a tenth more each race (with a car every 10), full on the level that brings
// it. Follows the stored level number from Initialize() (once; later calls do nothing).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/UIImage.h"
#include "toolkit/InitializableInterface.h"

namespace collection {

class ProgressCarBar final : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(ProgressCarBar)
    void Reflect(engine::Reflector& r) override {
        r.Field("bar", bar);
        r.Field("newUnlockEveryNRaces", newUnlockEveryNRaces, {.tooltip = "as the cars manager's"});
    }
    void Initialize() override;
    void Refresh();
    // The bar's fill at a level number: 0 to 1.
    static float Fill(int levelNumber, int everyN);

    engine::Ref<engine::UIImage> bar;
    int32_t newUnlockEveryNRaces = 10;

private:
    bool initialized = false;
};

}  // namespace collection
