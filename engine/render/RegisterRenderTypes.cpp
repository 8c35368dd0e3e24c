/*
 * Enters the rendering types in the two registries it is given, components in one and data assets
 * in the other.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"

namespace engine {

void RegisterRenderTypes(ComponentRegistry& components, DataAssetRegistry& assets) {
    components.Register<MeshFilter>();
    components.Register<MeshRenderer>();
    components.Register<Camera>();
    components.Register<CameraNoise>();
    components.Register<Light>();
    components.Register<ParticleSystem>();
    components.Register<TrailRenderer>();
    components.Register<LineRenderer>();
    components.Register<WorldLabel>();
    // Material and PrimitiveMesh are shared data, not parts of a scene object, so they go to the
    // asset registry; each call here names only the type, and the registry does the rest.
    assets.Register<Material>();
    assets.Register<PrimitiveMesh>();
}

}  // namespace engine
