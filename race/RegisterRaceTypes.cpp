/*
 * Enters the race's component types in the registry that content creates them from. Register takes
 * no name, only the type, so a new component needs both its header and its own line here.
 */
#include "race/RegisterRaceTypes.h"

#include "race/AICar.h"
#include "race/CameraController.h"
#include "race/CarController.h"
#include "race/CarModelSwitcher.h"
#include "race/CarShadow.h"
#include "race/CarSounds.h"
#include "race/CarVisuals.h"
#include "race/CharacterController.h"
#include "race/Collectible.h"
#include "race/CourseLook.h"
#include "race/CustomGravity.h"
#include "race/EffectsZone.h"
#include "race/GameController.h"
#include "race/GameOverDetector.h"
#include "race/LevelProgress.h"
#include "race/Multiplier.h"
#include "race/SteeringChoice.h"
#include "race/OpponentCarKiller.h"
#include "race/PickupBoost.h"
#include "race/PlayerCar.h"
#include "race/PlayerPosition.h"
#include "race/RandomRotator.h"
#include "race/Rotator.h"
#include "race/TestDriveCar.h"
#include "race/RaceSteps.h"

namespace race {

void RegisterRaceTypes(engine::ComponentRegistry& components) {
    components.Register<LevelProgress>();
    components.Register<RaceSteps>();
    components.Register<CourseLook>();
    components.Register<CarController>();
    components.Register<CameraController>();
    components.Register<CarVisuals>();
    components.Register<CarModelSwitcher>();
    components.Register<CharacterController>();
    components.Register<CarShadow>();
    // The two player's drivers, this one and PlayerCar, are registered as concrete types. Their
    // shared base PlayerDriver is left out: its Kill is pure virtual, so no object of it can be
    // created.
    components.Register<TestDriveCar>();
    components.Register<SteeringChoice>();
    components.Register<GameController>();
    components.Register<PlayerCar>();
    components.Register<CarSounds>();
    components.Register<AICar>();
    components.Register<PlayerPosition>();
    components.Register<GameOverDetector>();
    components.Register<OpponentCarKiller>();
    // Registered apart from its base Rotator because it declares a type name of its own. It
    // inherits Reflect, and with it the "rotation" field.
    components.Register<RandomRotator>();
    components.Register<Rotator>();
    components.Register<Collectible>();
    components.Register<PickupBoost>();
    components.Register<Multiplier>();
    components.Register<EffectsZone>();
    components.Register<CustomGravity>();
}

}  // namespace race
