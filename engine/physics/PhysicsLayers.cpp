/*
 * Keeps a symmetric table of layer pairs, one bit mask per layer, and a revision number that moves
 * only when a pair really changes.
 */
#include "engine/physics/PhysicsLayers.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::Count; }

}  // namespace

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("Layer collision " + std::to_string(a) + " x " + std::to_string(b) +
                   ": layers must be in 0..31");
        return;
    }
    const LayerMask before = masks[a];
    if (collide) {
        // Both rows are written to keep the table symmetric: layers 2 and 5 set bit 5 of masks[2]
        // and bit 2 of masks[5].
        masks[a] |= LayerBit(b);
        masks[b] |= LayerBit(a);
    } else {
        masks[a] &= ~LayerBit(b);
        masks[b] &= ~LayerBit(a);
    }
    // Comparing one row is enough, since both rows change together.
    if (masks[a] != before) ++revision;
}

bool PhysicsLayers::LayersCollide(int a, int b) const {
    return InRange(a) && InRange(b) && (masks[a] & LayerBit(b)) != 0;
}

LayerMask PhysicsLayers::CollisionMask(int layer) const { return InRange(layer) ? masks[layer] : 0u; }

}  // namespace engine
