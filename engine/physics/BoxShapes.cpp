#include "engine/physics/BoxShapes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include <btBulletCollisionCommon.h>

#include "engine/core/FloatBits.h"

namespace engine {
namespace {

// The exact half extents: boxes of equal floats are one shape.
using Key = std::array<uint32_t, 3>;

// Unused shapes stay until the cache has grown past this many sizes (a few hundred bytes of
// Bullet data each, plus the features); then those no collider holds go.
constexpr size_t KeptSizes = 256;

struct Cache {
    std::map<Key, std::shared_ptr<btBoxShape>> shapes;
    size_t sweepAt = KeptSizes;

    void SweepUnused() {
        std::erase_if(shapes, [](const auto& entry) { return entry.second.use_count() == 1; });
        sweepAt = std::max(KeptSizes, shapes.size() * 2);
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::shared_ptr<btBoxShape> MakeBox(const glm::vec3& half) {
    auto box = std::make_shared<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box; thin boards need a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
    box->initializePolyhedralFeatures();
    return box;
}

}  // namespace

std::shared_ptr<btBoxShape> SharedBoxShape(const glm::vec3& halfExtents) {
    Cache& cache = TheCache();
    // +0 and -0 are one size.
    const glm::vec3 half = halfExtents + glm::vec3(0.0f);
    const Key key{FloatBits(half.x), FloatBits(half.y), FloatBits(half.z)};
    auto found = cache.shapes.find(key);
    if (found != cache.shapes.end()) return found->second;
    if (cache.shapes.size() >= cache.sweepAt) cache.SweepUnused();
    return cache.shapes.emplace(key, MakeBox(half)).first->second;
}

size_t SharedBoxShapeCount() { return TheCache().shapes.size(); }

}  // namespace engine
