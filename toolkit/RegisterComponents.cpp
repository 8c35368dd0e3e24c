/*
 * Enters the toolkit's component classes in the registry it is given, one call per concrete type.
 * It runs straight through, keeps no state of its own and creates no component.
 */
#include "toolkit/RegisterComponents.h"

#include "toolkit/PersistAcrossScenes.h"

#include "toolkit/AdsFakeSetup.h"
#include "toolkit/AudioSetup.h"
#include "toolkit/Bootstrap.h"
#include "toolkit/ButtonEvent.h"
#include "toolkit/ButtonSound.h"
#include "toolkit/ButtonValueChange.h"
#include "toolkit/ButtonValuesChildrenNames.h"
#include "toolkit/ButtonValuesIconSprite.h"
#include "toolkit/ConfigurationSetup.h"
#include "toolkit/EasyInputSetup.h"
#include "toolkit/EventBasedVisibility.h"
#include "toolkit/EventsSystemSetup.h"
#include "toolkit/HapticSetup.h"
#include "toolkit/Initializer.h"
#include "toolkit/LabelStorage.h"
#include "toolkit/OnEventParticleBurst.h"
#include "toolkit/SoundOnEvent.h"
#include "toolkit/StorageIntValueBasedVisibility.h"
#include "toolkit/StorageSetup.h"

namespace toolkit {

// Each type is passed as a template argument, so a new component needs its include above as well
// as a line here. RoutineHost has no line; its pInstance adds it to an object from code.
void RegisterToolkitComponents(engine::ComponentRegistry& registry) {
    registry.Register<Bootstrap>();
    registry.Register<PersistAcrossScenes>();
    registry.Register<Initializer>();
    registry.Register<StorageSetup>();
    registry.Register<EventsSystemSetup>();
    registry.Register<AdsFakeSetup>();
    registry.Register<ConfigurationSetup>();
    registry.Register<AudioSetup>();
    registry.Register<HapticSetup>();
    registry.Register<EasyInputSetup>();
    registry.Register<EventBasedVisibility>();
    registry.Register<OnEventParticleBurst>();
    registry.Register<SoundOnEvent>();
    registry.Register<ButtonSound>();
    registry.Register<ButtonEvent>();
    // Only the three final kinds are entered. LabelStorage and LabelStorageNumber leave
    // ValueChanged pure, so no object of either can be created.
    registry.Register<LabelStorageInt>();
    registry.Register<LabelStorageFloat>();
    registry.Register<LabelStorageString>();
    registry.Register<ButtonValuesChildrenNames>();
    registry.Register<ButtonValuesIconSprite>();
    registry.Register<ButtonValueChange>();
    registry.Register<StorageIntValueBasedVisibility>();
}

}  // namespace toolkit
