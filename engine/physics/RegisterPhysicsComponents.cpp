/*
 * Enters the physics components and the physics material into the registries the caller passes in,
 * which is how content loading comes to know these types.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Only the concrete colliders and joints are listed, not their base classes; a new type needs its
// own line here.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<PhysicsBody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<ConvexHullCollider>();
    registry.Register<FixedJoint>();
    registry.Register<HingeJoint>();
}

void RegisterPhysicsAssets(DataAssetRegistry& registry) { registry.Register<PhysicsMaterial>(); }

}  // namespace engine
