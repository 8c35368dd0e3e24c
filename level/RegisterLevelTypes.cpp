/*
 * Fills two registries the caller owns, one with the component types that sit on course objects,
 * the other with the data asset types, and keeps no state of its own.
 */
#include "level/RegisterLevelTypes.h"

#include "screens/SceneLook.h"

#include "level/ConnectionPoint.h"
#include "level/CourseSettings.h"
#include "level/LevelChunk.h"
#include "level/LevelChunksSet.h"
#include "level/LevelGenerator.h"
#include "level/MixPositions.h"
#include "level/RandomObject.h"
#include "level/StartingPositions.h"

namespace level {

// Nothing here discovers types by itself: a new component or asset type needs its own line, in the
// registry that matches its kind.
void RegisterLevelTypes(engine::ComponentRegistry& components, engine::DataAssetRegistry& assets) {
    components.Register<LevelChunk>();
    components.Register<ConnectionPoint>();
    components.Register<StartingPositions>();
    components.Register<RandomObject>();
    components.Register<MixPositions>();
    components.Register<LevelGenerator>();
    assets.Register<LevelChunksSet>();
    assets.Register<CourseSettings>();
    assets.Register<screens::SceneLook>();  // the looks the sets carry
}

}  // namespace level
