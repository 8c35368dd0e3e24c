/*
 * Keeps the car collection's state in the storage and changes it in answer to events. Awake wires
 * the handlers, fills the pages and grants the first regular car. After that, purchase events
 * reach the list version of Unlock, which picks a locked car, and a change of the level number
 * reaches the progress check, which takes the next locked progress car. Both paths end in the
 * single-car Unlock, where ownership, coins and selection are written together. A car counts as
 * locked while its stored number is 0.
 */
#include "collection/CarsManager.h"

#include "collection/CarSelectionButton.h"
#include "engine/core/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "level/Tools.h"
#include "toolkit/AudioInterface.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"
#include "toolkit/StorageValues.h"

namespace collection {
namespace {

using race::CarVisuals;
using toolkit::StorageIds;
using CarRef = engine::TemplateRef<CarVisuals>;

toolkit::StorageInterface& Storage() { return toolkit::Modules::StorageOrNone(); }

int32_t Stored(StorageIds id, int32_t fallback) { return Storage().GetValue(id, fallback); }

void Store(StorageIds id, int32_t value) { Storage().SetValue(id, value); }

// The car's id as its template authors it; Car01 for an empty entry.
StorageIds IdOf(const CarRef& car) {
    const CarVisuals* defaults = car.Defaults();
    return defaults ? defaults->CarStorageId() : StorageIds::Car01;
}

std::string ListText(const CarsManager::CarList& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i)
        text += (i ? ", " : "") + toolkit::StorageValues::GetValue(IdOf(list[i]));
    return text + "]";
}

}  // namespace

void CarsManager::Reflect(engine::Reflector& r) {
    r.Field("regularCars", regularCars);
    r.Field("rareCars", rareCars);
    r.Field("progressCars", progressCars);
    r.Field("buttonTemplate", buttonTemplate);
    r.Field("regularCarsPage", regularCarsPage);
    r.Field("rareCarsPage", rareCarsPage);
    r.Field("progressCarsPage", progressCarsPage);
    r.Field("newUnlockEveryNRaces", newUnlockEveryNRaces);
    r.Field("progressCarsShopLabel", progressCarsShopLabel);
    r.Field("progressCarsWinLabel", progressCarsWinLabel);
    r.Field("cashWonLabel", cashWonLabel);
    r.Field("coinsWonLabel", coinsWonLabel);
}

void CarsManager::Awake() {
    toolkit::Modules::Register<CarsManager>(this);
    toolkit::Modules::Register<race::CarCollectionInterface>(this);
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    events.AddAction(toolkit::EventsIds::BuyRegular, engine::Handler::Of<&CarsManager::UnlockRegular>(this));
    events.AddAction(toolkit::EventsIds::BuyRare, engine::Handler::Of<&CarsManager::UnlockRare>(this));
    events.AddAction(toolkit::EventsIds::LevelWon, engine::Handler::Of<&CarsManager::LevelWon>(this));
    if (newUnlockEveryNRaces < 1)
        engine::Log::Error(DisplayText() + ": newUnlockEveryNRaces is " + std::to_string(newUnlockEveryNRaces) +
                           "; a progress car unlocks every race instead (it must be at least 1)");
    // Taken before subscribing, so a handler run during the subscription sees this level as
    // already checked: it refreshes the labels but unlocks nothing.
    checkedLevel = Stored(StorageIds::CurrentLevelNumber, 1);
    Storage().AddOnValueChangedAction(StorageIds::CurrentLevelNumber,
                                      engine::Handler::Of<&CarsManager::RewardCarsUnlockCheck>(this));
    FillScreen(regularCarsPage.Get(), regularCars);
    FillScreen(rareCarsPage.Get(), rareCars);
    FillScreen(progressCarsPage.Get(), progressCars);

    // SelectedCar holds text, the StorageValues name of a car's id, while each car's own id holds
    // a number. Empty text means no car has been chosen yet.
    const std::string selected = Storage().GetValue(StorageIds::SelectedCar, std::string());
    engine::Log::Info("Selected Car: " + selected);
    // An empty first entry is refused too, because IdOf would turn it into Car01 and that car
    // would be unlocked. The pages are already filled at this point.
    if (regularCars.empty() || !regularCars.front()) {
        engine::Log::Error(DisplayText() + ": regularCars is empty; there is no starter car to unlock");
        return;
    }
    // The starter car is unlocked on every start.
    const StorageIds starter = IdOf(regularCars.front());
    Store(starter, 1);
    if (selected.empty()) Storage().SetValue(StorageIds::SelectedCar, toolkit::StorageValues::GetValue(starter));
}

void CarsManager::OnDestroy() {
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    events.RemoveAction(toolkit::EventsIds::BuyRegular, engine::Handler::Of<&CarsManager::UnlockRegular>(this));
    events.RemoveAction(toolkit::EventsIds::BuyRare, engine::Handler::Of<&CarsManager::UnlockRare>(this));
    events.RemoveAction(toolkit::EventsIds::LevelWon, engine::Handler::Of<&CarsManager::LevelWon>(this));
    Storage().RemoveOnValueChangedAction(StorageIds::CurrentLevelNumber,
                                         engine::Handler::Of<&CarsManager::RewardCarsUnlockCheck>(this));
}

void CarsManager::FillScreen(engine::SceneObject* screen, const CarList& list) {
    for (const CarRef& car : list) {
        // Added before the button template is tested, so the combined list is complete and in
        // order even when no buttons can be made. Empty entries are kept as well.
        allCars.push_back(car);
        if (!buttonTemplate) continue;
        CarSelectionButton* button = buttonTemplate.Instantiate();
        if (!button) continue;
        button->Setup(IdOf(car));
        // The page's layout places it.
        if (screen) button->Owner().SetParent(screen, false);
    }
}

// Keeps the divisor in RacesToNextCar at 1 or more, since a remainder by 0 is undefined.
int32_t CarsManager::EveryN() const { return newUnlockEveryNRaces < 1 ? 1 : newUnlockEveryNRaces; }

int32_t CarsManager::RacesToNextCar(int32_t levelNumber, int32_t everyN) {
    const int32_t races = levelNumber - 1;
    // With everyN 10, level 1 gives 10, level 12 gives 10 - 11 % 10 = 9 and level 20 gives 1. A
    // multiple gives everyN, not 0: level 11 is 10 - 0 = 10. Level 0 has races at -1 and gives 11.
    return everyN - races % everyN;  // the remainder takes the sign of races, as it always has
}

void CarsManager::ShowProgress(const std::string& text) {
    if (engine::Label* label = progressCarsShopLabel.Get()) label->SetText(text);
    if (engine::Label* label = progressCarsWinLabel.Get()) label->SetText(text);
}

void CarsManager::RewardCarsUnlockCheck() {
    const int32_t level = Stored(StorageIds::CurrentLevelNumber, 1);
    const int32_t races = level - 1;
    const int32_t n = EveryN();
    const int32_t c = RacesToNextCar(level, n);
    engine::Log::Info("Race Number: " + std::to_string(races) + " C: " + std::to_string(c));
    // Must be compared before checkedLevel is overwritten. A repeated check at the same level
    // still rewrites the labels but finds this false, so it unlocks no second car.
    const bool advanced = level != checkedLevel;
    checkedLevel = level;
    // c equals n when races is a multiple of n, so with n 10 level 11 qualifies. Level 1 has c ==
    // n as well, with 0 races, and the first test keeps it out. With n 1, level 3 is the first to
    // qualify.
    if (races >= 2 && c == n) {
        if (advanced) UnlockNextProgressCar();
        ShowProgress("New car unlocked!");
    } else {
        ShowProgress("New car in " + std::to_string(c) + " races");
    }
}

// Walks the list in its authored order and stops at the first locked car; with none left it does
// nothing. Price 0 leaves the coin balance as it was and skips the purchase sound.
void CarsManager::UnlockNextProgressCar() {
    for (const CarRef& car : progressCars)
        if (car && IsLocked(car)) {
            Unlock(car, 0);
            return;
        }
}

void CarsManager::LevelWon() {
    // A missing or zero multiplier still pays one step: 0 gives 1 x 10 = 10 coins, 3 gives 30.
    const int32_t m = std::max(1, Stored(StorageIds::Multiplier, 0));
    Store(StorageIds::Coins, Stored(StorageIds::Coins, 0) + WinReward * m);
    if (engine::Label* label = cashWonLabel.Get()) label->SetText(std::to_string(m) + " x 10");
    if (engine::Label* label = coinsWonLabel.Get()) label->SetText("+" + std::to_string(WinReward * m) + " coins");
    Store(StorageIds::Multiplier, 0);
}

void CarsManager::UnlockRegular() {
    engine::Log::Info("Unlock Regular Method");
    Unlock(regularCars, RegularPrice);
    engine::Analytics::TrackDesignEvent("BuyRegularCar", 0);
}

void CarsManager::UnlockRare() {
    engine::Log::Info("Unlock Rare Method");
    Unlock(rareCars, RarePrice);
    engine::Analytics::TrackDesignEvent("BuyPremiumCar", 0);
}

bool CarsManager::IsLocked(const CarRef& car) const { return Stored(IdOf(car), 0) == 0; }

void CarsManager::Unlock(const CarList& list, int32_t price) {
    engine::Log::Info("Unlock " + ListText(list));
    // Settled before a car is picked, so an empty or fully unlocked list costs no coins.
    bool anyLocked = false;
    for (const CarRef& car : list) anyLocked = anyLocked || (car && IsLocked(car));
    if (!anyLocked) return;
    const std::vector<int32_t> indices = level::Tools::GetRandomizedIndices(static_cast<int32_t>(list.size()), 5);
    for (const int32_t i : indices) {
        const CarRef& car = list[static_cast<size_t>(i)];
        if (car && IsLocked(car)) {
            Unlock(car, price);
            return;
        }
    }
}

void CarsManager::Unlock(const CarRef& car, int32_t price) {
    const StorageIds id = IdOf(car);
    Store(id, 1);
    // No test of the balance: it may go below zero.
    Store(StorageIds::Coins, Stored(StorageIds::Coins, 0) - price);
    Storage().SetValue(StorageIds::SelectedCar, toolkit::StorageValues::GetValue(id));
    // A car bought (a progress car comes with the win's own jingle).
    if (price > 0)
        if (toolkit::AudioInterface* audio = toolkit::Modules::Audio()) audio->PlaySfx("buy");
}

}  // namespace collection
