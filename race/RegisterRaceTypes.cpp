#include "race/RegisterRaceTypes.h"

#include "race/LevelProgress.h"

namespace race {

void RegisterRaceTypes(engine::ComponentRegistry& components) { components.Register<LevelProgress>(); }

}  // namespace race
