/*
 * Hands the registry the component types of these screens in one call, so that scene data naming
 * them can be resolved; a new component here needs its own line in the list.
 */
#include "screens/RegisterScreensComponents.h"

#include "screens/SceneGraphicSettings.h"
#include "screens/SliderHandler.h"
#include "screens/StarReward.h"
#include "screens/StarsDisplayTransition.h"
#include "screens/StepsBarHandler.h"
#include "screens/TutorialDisplayTransition.h"

namespace screens {

void RegisterScreensComponents(engine::ComponentRegistry& registry) {
    registry.Register<SceneGraphicSettings>();
    registry.Register<StepsBarHandler>();
    registry.Register<SliderHandler>();
    registry.Register<StarReward>();
    registry.Register<StarsDisplayTransition>();
    registry.Register<TutorialDisplayTransition>();
}


}  // namespace screens
