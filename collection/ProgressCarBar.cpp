/*
 * Turns the stored level number into a bar fill: Initialize hooks Refresh to changes of that
 * number, and Refresh reads it, with 1 as the default, and passes it through Fill.
 */
#include "collection/ProgressCarBar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace collection {

float ProgressCarBar::Fill(int levelNumber, int everyN) {
    const int n = std::max(1, everyN);
    const long long races = static_cast<long long>(levelNumber) - 1;
    // Races left, as the progress message counts them: N on the level that unlocks a car.
    const long long left = n - races % n;
    // A zero remainder has two meanings: with n = 10, level 1 (0 races) is empty and level 11 (10
    // races) is full. Level 4 goes on to the division: left is 7, fill 0.3.
    if (left == n) return races >= 2 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(n - left) / static_cast<float>(n), 0.0f, 1.0f);
}

void ProgressCarBar::Initialize() {
    if (initialized) return;
    toolkit::StorageInterface* storage = toolkit::Modules::Storage();
    if (!storage) {
        engine::Log::Error(DisplayText() + ": no storage is registered; the bar stays as it is");
        return;
    }
    // Set only once storage is found, so a call that failed can be repeated.
    initialized = true;
    storage->AddOnValueChangedAction(toolkit::StorageIds::CurrentLevelNumber, engine::Handler::Of<&ProgressCarBar::Refresh>(this));
}

void ProgressCarBar::Refresh() {
    toolkit::StorageInterface* storage = toolkit::Modules::Storage();
    engine::UIImage* image = bar.Get();
    if (!storage || !image) return;
    image->fillAmount = Fill(storage->GetValue(toolkit::StorageIds::CurrentLevelNumber, 1), newUnlockEveryNRaces);
}

}  // namespace collection
