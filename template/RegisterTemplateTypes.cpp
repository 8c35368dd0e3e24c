/*
 * Fills two registries with the template's concrete types: components, which live on scene
 * objects, and data assets, which other objects refer to. It keeps no state of its own and works
 * only on the registries the caller passes in. A new component or asset class of the template
 * needs its own line here to be registered with the others.
 */
#include "template/RegisterTemplateTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"
#include "template/Condition.h"
#include "template/ContextPropertyEventTrigger.h"
#include "template/DragThresholdUtil.h"
#include "template/GameContextPropertiesCollection.h"
#include "template/GameManagerBase.h"
#include "template/GameStateBinding.h"
#include "template/GameStatesManager.h"
#include "template/RandomRotation.h"
#include "template/SerializedAction.h"
#include "template/SetGameStateCommand.h"
#include "template/SimpleCameraShake.h"
#include "template/TimeManager.h"
#include "template/UIBehaviour.h"
#include "template/UITransitionAnimation.h"
#include "template/UITransitionAnimatorTrigger.h"

namespace game_template {

void RegisterTemplateTypes(engine::ComponentRegistry& components, engine::DataAssetRegistry& assets) {
    components.Register<GameManagerBase>();
    components.Register<GameStateBinding>();
    components.Register<SetGameStateCommand>();
    // A derived class is registered separately from its base, since each call names exactly one
    // type.
    components.Register<SetGameStateButton>();
    components.Register<ContextPropertyEventTrigger>();
    components.Register<TimeManager>();
    components.Register<UIBehaviour>();
    components.Register<UITransitionBasic>();
    components.Register<UITransitionAnimation>();
    components.Register<UITransitionAnimatorTrigger>();
    components.Register<DragThresholdUtil>();
    components.Register<RandomRotation>();
    components.Register<SimpleCameraShake>();
    assets.Register<GameContextPropertiesCollection>();
    assets.Register<ConditionCompareBoolValue>();
    assets.Register<ConditionCompareFloatValue>();
    assets.Register<ConditionCompareIntValue>();
    assets.Register<GameState>();
    // Differs from GameState only by the flag its constructor sets, which makes it report ids
    // without the offset of 100.
    assets.Register<ReservedGameState>();
    assets.Register<GameStateTransitionsCollection>();
    assets.Register<GameStatesManager>();
    assets.Register<SerializedAction>();
    // Overrides the empty Invoke of SerializedAction, so the two entries are not interchangeable.
    assets.Register<ResetContextAction>();
}

}  // namespace game_template
