/*
 * Pays a fixed number of coins into the stored balance when one of the chosen events arrives.
 * Initialize subscribes Pay to them and OnDestroy takes it off again.
 */
#include "collection/CoinReward.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace collection {

void CoinReward::Initialize() {
    if (initialized) return;
    toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem();
    if (!events) {
        engine::Log::Error(DisplayText() + ": no event bus is registered; no reward is ever paid");
        return;
    }
    // Set once a bus has been found, so a call that came too early can be repeated, while later
    // calls do not subscribe Pay twice.
    initialized = true;
    events->AddActions(rewardAtEvents, engine::Handler::Of<&CoinReward::Pay>(this));
}

void CoinReward::OnDestroy() {
    toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem();
    if (!initialized || !events) return;
    events->RemoveActions(rewardAtEvents, engine::Handler::Of<&CoinReward::Pay>(this));
}

void CoinReward::Pay() {
    toolkit::StorageInterface* storage = toolkit::Modules::Storage();
    if (!storage) {
        engine::Log::Error(DisplayText() + ": no storage is registered; " + std::to_string(coins) + " coins are lost");
        return;
    }
    // Added in a wider type: 2147483600 plus 100 gives 2147483700, which the clamp then stores as
    // 2147483647.
    const long long balance = static_cast<long long>(storage->GetValue(toolkit::StorageIds::Coins, 0)) + coins;
    // Clamped to the stored int's range rather than wrapping round to a debt.
    storage->SetValue(toolkit::StorageIds::Coins, static_cast<int>(std::clamp<long long>(balance, INT32_MIN, INT32_MAX)));
    engine::Log::Info("Reward: " + std::to_string(coins) + " coins");
}

}  // namespace collection
