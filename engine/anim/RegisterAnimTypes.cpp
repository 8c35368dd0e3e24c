/*
 * Adds the clip player, the state machine and the clip asset to the registries passed in; a
 * further animation type needs its own line here.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace engine {

void RegisterAnimTypes(ComponentRegistry& components, DataAssetRegistry& assets) {
    components.Register<Animation>();
    components.Register<Animator>();
    assets.Register<AnimationClip>();
}

}  // namespace engine
