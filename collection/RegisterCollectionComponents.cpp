/*
 * Registers component types with the component registry so that content can create them. This
 * two-argument overload puts nothing in the data asset registry, and its list lacks CarsManager,
 * CarSelectionButton and LevelProgressBar, which the one-argument overload has.
 */
#include "collection/RegisterCollectionComponents.h"

#include "collection/AdPanelCountdown.h"
#include "collection/CoinReward.h"
#include "collection/ProgressCarBar.h"
#include "collection/ShopCamera.h"
#include "collection/UI.h"
#include "collection/WatchAdButton.h"
#include "collection/Window.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace collection {

void RegisterCollectionTypes(engine::ComponentRegistry& components, engine::DataAssetRegistry&) {
    components.Register<UI>();
    components.Register<Window>();
    components.Register<WatchAdButton>();
    components.Register<ShopCamera>();
    components.Register<CoinReward>();
    components.Register<ProgressCarBar>();
    components.Register<AdPanelCountdown>();
}

}  // namespace collection
