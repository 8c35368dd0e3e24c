// CarsManager: the rules of the car collection. The player owns some of the 60 cars, one of
// them is selected, and there is a coin balance; all of it lives in the storage. The manager
// pays a won race's coins (ten times the race multiplier, at least once), unlocks the next
// progress car every N races, sells a random locked regular car for 100 coins or rare car
// for 1000 when the purchase events arrive, and builds the collection screen's three pages
// of car buttons. The player's car finds the selected model in its list (GetCarsList).
//
// Frame moments: when created — registers (under its own type and as the race's
// CarCollectionInterface), listens to BuyRegular, BuyRare, LevelWon and the stored level
// number, fills the pages, unlocks the starter car and selects it on a first start. After
// that it acts only on those events and on the level number changing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Label.h"
#include "race/CarCollectionInterface.h"
#include "race/CarVisuals.h"

namespace collection {

class CarSelectionButton;

class CarsManager : public engine::Component, public race::CarCollectionInterface {
public:
    DOWNRUSH_TYPE(CarsManager)

    static constexpr int32_t RegularPrice = 100;
    static constexpr int32_t RarePrice = 1000;
    static constexpr int32_t WinReward = 10;  // coins per multiplier step

    using CarList = std::vector<engine::TemplateRef<race::CarVisuals>>;

    // Authored.
    CarList regularCars;   // sold for 100 coins, in page order; the first is the starter car
    CarList rareCars;      // sold for 1000 coins
    CarList progressCars;  // unlocked by playing, in unlock order
    engine::TemplateRef<CarSelectionButton> buttonTemplate;
    engine::Ref<engine::SceneObject> regularCarsPage;
    engine::Ref<engine::SceneObject> rareCarsPage;
    engine::Ref<engine::SceneObject> progressCarsPage;
    int32_t newUnlockEveryNRaces = 10;  // at least 1
    engine::Ref<engine::Label> progressCarsShopLabel;
    engine::Ref<engine::Label> progressCarsWinLabel;
    engine::Ref<engine::Label> cashWonLabel;   // the multiplier: "3 x 10"
    engine::Ref<engine::Label> coinsWonLabel;  // what the win paid, in words: "+30 coins"


    // Filled when created: regular, then rare, then progress cars.
    CarList allCars;

    void LevelWon();
    void UnlockRegular();
    void UnlockRare();
    void RewardCarsUnlockCheck();
    void UnlockNextProgressCar();
    void FillScreen(engine::SceneObject* screen, const CarList& list);
    const CarList& GetCarsList() const override { return allCars; }
    bool IsLocked(const engine::TemplateRef<race::CarVisuals>& car) const;
    bool IsUnlocked(const engine::TemplateRef<race::CarVisuals>& car) const { return !IsLocked(car); }
    void Unlock(const engine::TemplateRef<race::CarVisuals>& car, int32_t price);
    void Unlock(const CarList& list, int32_t price);

    // Races until the next progress car, as the labels show it (N when one just unlocked).
    static int32_t RacesToNextCar(int32_t levelNumber, int32_t everyN);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

private:
    int32_t EveryN() const;
    void ShowProgress(const std::string& text);

    // The level number the last progress check saw: a progress car unlocks when the level
    // number moves to a new value, never because a check ran again (at start-up, or when
    // another listener of the level number subscribed).
    int32_t checkedLevel = 0;
};

}  // namespace collection
