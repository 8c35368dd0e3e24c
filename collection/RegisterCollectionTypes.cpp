/*
 * Makes the collection's component types known to the engine's registry in one call, so that
 * content can name them.
 */
#include "collection/RegisterCollectionTypes.h"

#include "collection/AdPanelCountdown.h"
#include "collection/CarSelectionButton.h"
#include "collection/CarsManager.h"
#include "collection/CoinReward.h"
#include "collection/GameStateOnEvents.h"
#include "collection/LevelProgressBar.h"
#include "collection/ProgressCarBar.h"
#include "collection/ProgressCarsUnlock.h"
#include "collection/RaceEndText.h"
#include "collection/ShopCamera.h"
#include "collection/UI.h"
#include "collection/WatchAdButton.h"
#include "collection/Window.h"

namespace collection {

// Register gets each type as a template argument alone, so the class's header has to be included
// above. A component that content should be able to name needs its own line here as well as that
// include.
void RegisterCollectionTypes(engine::ComponentRegistry& components) {
    components.Register<CarsManager>();
    components.Register<CarSelectionButton>();
    components.Register<UI>();
    components.Register<GameStateOnEvents>();
    components.Register<ProgressCarsUnlock>();
    components.Register<Window>();
    components.Register<WatchAdButton>();
    components.Register<ShopCamera>();
    components.Register<CoinReward>();
    components.Register<ProgressCarBar>();
    components.Register<AdPanelCountdown>();
    components.Register<LevelProgressBar>();
    components.Register<RaceEndText>();
}

}  // namespace collection
