/*
 * Adds the toolkit's four data asset types to the registry it is given; a further type takes an
 * include and a line here.
 */
#include "toolkit/RegisterAssets.h"

#include "toolkit/ScriptableFloat.h"
#include "toolkit/ScriptableInt.h"
#include "toolkit/ScriptableString.h"
#include "toolkit/TimerScriptable.h"

namespace toolkit {

void RegisterToolkitAssets(engine::DataAssetRegistry& registry) {
    registry.Register<ScriptableFloat>();
    registry.Register<ScriptableInt>();
    registry.Register<ScriptableString>();
    registry.Register<TimerScriptable>();
}

}  // namespace toolkit
