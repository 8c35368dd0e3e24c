// PhysicsLayers: which of the 32 object layers collide with which (a symmetric matrix), and
// the layer masks queries take. Every pair collides until told otherwise. The matrix belongs
// to the scene's PhysicsWorld; changes apply from the next physics step on.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

using LayerMask = uint32_t;

constexpr LayerMask AllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
template <class... Layers>
constexpr LayerMask MaskOf(Layers... layers) {
    return (LayerBit(layers) | ... | 0u);
}

class PhysicsLayers {
public:
    static constexpr int Count = 32;

    // Layers outside 0..31 are reported and ignored.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const;

    // Grows with every change; the world re-filters its pairs when it moves.
    uint64_t Revision() const { return revision; }

private:
    std::array<LayerMask, Count> masks = Filled();
    uint64_t revision = 0;

    static constexpr std::array<LayerMask, Count> Filled() {
        std::array<LayerMask, Count> all{};
        all.fill(AllLayers);
        return all;
    }
};

}  // namespace engine
