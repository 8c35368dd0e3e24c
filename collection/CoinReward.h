// CoinReward: pays `coins` coins into the stored balance each time one of rewardAtEvents is
// raised — what a watched ad pays out. Subscribes in Initialize() (once; later calls do
// nothing) and unsubscribes when destroyed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventsIds.h"
#include "toolkit/InitializableInterface.h"

namespace collection {

class CoinReward final : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(CoinReward)
    void Reflect(engine::Reflector& r) override {
        r.Field("rewardAtEvents", rewardAtEvents);
        r.Field("coins", coins);
        r.Method<&CoinReward::Pay>("Pay", this);
    }
    void Initialize() override;
    void OnDestroy() override;
    void Pay();

    std::vector<toolkit::EventsIds> rewardAtEvents;
    int32_t coins = 100;

private:
    bool initialized = false;
};

}  // namespace collection
