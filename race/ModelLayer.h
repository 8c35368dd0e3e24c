// The layer rule for a worn car model: the race moves the player's model to the CarModel layer
// (so the cameras that show only the player's car can pick it out), keeping the labels above
// the car and the effects on their own layers. The race controller's
// GameController::RecursiveLayerChange is this function.
#pragma once

#include <string_view>

#include "engine/core/SceneObject.h"

namespace race {

inline constexpr int CarModelLayer = 16;
inline constexpr int UILayer = 5;
inline constexpr int EffectsLayer = 11;
// The courses' road and ground, which the cars' landings and knocks listen for.
inline constexpr int GroundLayer = 8;
// The position label's object, which keeps its layer.
inline constexpr std::string_view RacePositionName = "RacePosition";

// Moves `go` and, in child order, everything below it to `layer` — except objects on the UI
// or Effects layers and an object named `except`, which keep their layers, as does
// everything below them.
void RecursiveLayerChange(engine::SceneObject& go, int layer, std::string_view except);

}  // namespace race
