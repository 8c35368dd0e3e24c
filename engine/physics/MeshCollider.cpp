#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

namespace engine {
namespace {

// A triangle mesh shape that owns its triangles, so a replaced shape and the data it points
// at go away together.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
public:
    struct Data {
        std::vector<glm::vec3> vertices;
        std::vector<int32_t> indices;
        btTriangleIndexVertexArray array;
        Data(std::vector<glm::vec3> v, std::vector<int32_t> i)
            : vertices(std::move(v)), indices(std::move(i)),
              array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int32_t),
                    static_cast<int>(vertices.size()), &vertices[0].x, sizeof(glm::vec3)) {}
    };

    explicit OwnedMeshShape(std::unique_ptr<Data> owned)
        : btBvhTriangleMeshShape(&owned->array, true), data(std::move(owned)) {}

private:
    std::unique_ptr<Data> data;
};

class OwnedScaledMeshShape final : public btScaledBvhTriangleMeshShape {
public:
    OwnedScaledMeshShape(std::unique_ptr<OwnedMeshShape> unit, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(unit.get(), scale), unit(std::move(unit)) {}

private:
    std::unique_ptr<OwnedMeshShape> unit;
};

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int32_t> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    Validate();
    ShapeChanged();
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("vertices", vertices);
    r.Field("indices", indices);
}

void MeshCollider::Validate() {
    if (indices.size() % 3 != 0) {
        Log::Error(DisplayText() + ": indices has " + std::to_string(indices.size()) +
                   " entries, not whole triangles; the last " + std::to_string(indices.size() % 3) +
                   " left out");
        indices.resize(indices.size() - indices.size() % 3);
    }
    const auto count = static_cast<int64_t>(vertices.size());
    size_t dropped = 0;
    std::vector<int32_t> kept;
    kept.reserve(indices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const bool inRange = indices[t] >= 0 && indices[t] < count && indices[t + 1] >= 0 &&
                             indices[t + 1] < count && indices[t + 2] >= 0 && indices[t + 2] < count;
        if (!inRange) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    if (dropped > 0) {
        Log::Error(DisplayText() + ": indices of " + std::to_string(dropped) + " triangles are outside the " +
                   std::to_string(vertices.size()) + " vertices; those triangles left out");
        indices = std::move(kept);
    }
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) {
    if (indices.empty()) return std::make_unique<btEmptyShape>();
    auto unit = std::make_unique<OwnedMeshShape>(std::make_unique<OwnedMeshShape::Data>(vertices, indices));
    if (scale == glm::vec3(1.0f)) return unit;
    return std::make_unique<OwnedScaledMeshShape>(std::move(unit), btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine
