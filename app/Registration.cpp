/*
 * Fills the two global registries, one for components and one for data assets, by calling the
 * register function of each module in turn. Content can name a type only once it is registered, so
 * this has to run before content is loaded.
 */
#include "app/Registration.h"

#include "collection/RegisterCollectionTypes.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUITypes.h"
#include "hazards/RegisterHazardsComponents.h"
#include "level/RegisterLevelTypes.h"
#include "mesh_tools/RegisterMeshTools.h"
#include "parameters_editor/RegisterParametersEditor.h"
#include "race/RegisterRaceTypes.h"
#include "toolkit/RegisterAssets.h"
#include "screens/RegisterScreensComponents.h"
#include "template/RegisterTemplateTypes.h"
#include "toolkit/RegisterComponents.h"
#include "virtual_input/RegisterVirtualInput.h"

namespace app {

void RegisterGameTypes() {
    // Makes a second call do nothing, so each caller may ask for the types without knowing who
    // came first. It is a plain bool: calls must not run at the same time on several threads.
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a call made from within a register function would return at once.
    registered = true;
    // A new module needs its own line below. Some modules take both registries in one call, while
    // physics and the toolkit register their components and their assets by separate calls.
    auto& components = engine::ComponentRegistry::Global();
    engine::RegisterPhysicsComponents(components);
    engine::RegisterPhysicsAssets(engine::DataAssetRegistry::Global());
    engine::RegisterAudioTypes(components, engine::DataAssetRegistry::Global());
    engine::RegisterRenderTypes(components, engine::DataAssetRegistry::Global());
    engine::RegisterUITypes(components, engine::DataAssetRegistry::Global());
    engine::RegisterAnimTypes(components, engine::DataAssetRegistry::Global());
    game_template::RegisterTemplateTypes(components, engine::DataAssetRegistry::Global());
    toolkit::RegisterToolkitComponents(components);
    hazards::RegisterHazardsComponents(components);
    toolkit::RegisterToolkitAssets(engine::DataAssetRegistry::Global());
    virtual_input::RegisterVirtualInputComponents(components);
    parameters_editor::RegisterParametersEditorComponents(components);
    screens::RegisterScreensComponents(components);
    level::RegisterLevelTypes(components, engine::DataAssetRegistry::Global());
    race::RegisterRaceTypes(components);
    collection::RegisterCollectionTypes(components);
    mesh_tools::RegisterMeshToolsAssets(engine::DataAssetRegistry::Global());
}

}  // namespace app
