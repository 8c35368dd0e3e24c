// ForceRelation: the axes an EffectsZone's force is written in.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

#define RACE_FORCE_RELATION(X) X(Body, 0) X(Global, 1) X(ZoneLocal, 2)

namespace race {

// Body: each body's own axes; Global: the world's; ZoneLocal: the zone's.
enum class ForceRelation : int32_t { RACE_FORCE_RELATION(DOWNRUSH_ENUM_MEMBER) };

}  // namespace race

DOWNRUSH_ENUM_TRAITS(race, ForceRelation, RACE_FORCE_RELATION)
