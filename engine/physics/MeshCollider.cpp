#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/Reflector.h"
#include "engine/physics/MeshTree.h"

namespace engine {
namespace {

// A scaled view of a shared tree that keeps the tree alive while Bullet uses the view.
class ScaledMeshShape final : public btScaledBvhTriangleMeshShape {
public:
    ScaledMeshShape(std::shared_ptr<const MeshTree> tree, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(tree->Shape(), scale), tree(std::move(tree)) {
        setMargin(MeshTree::Margin);
    }

private:
    std::shared_ptr<const MeshTree> tree;
};

}  // namespace

MeshCollider::MeshCollider() { WatchShape(); }

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(const Mesh* value) {
    mesh = value;
    ShapeChanged();
}

size_t MeshCollider::TriangleCount() const { return tree ? tree->TriangleCount() : 0; }

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("mesh", mesh);
}

void MeshCollider::PrepareCopies(const std::string& where) const {
    if (mesh) MeshTree::Of(mesh->CollisionMesh(), where);
}

bool MeshCollider::ShapeOutdated() const {
    if (!mesh) return false;
    const Mesh& solid = mesh->CollisionMesh();
    // A shape rebuilt with a new twin bumps its own version too, so a twin that happens to
    // carry the old one's version number is still caught.
    return !tree || treeSource != &solid || tree->Version() != solid.Version() || meshVersion != mesh->Version();
}

std::shared_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) {
    treeSource = mesh ? &mesh->CollisionMesh() : nullptr;
    meshVersion = mesh ? mesh->Version() : 0;
    tree = treeSource ? MeshTree::Of(*treeSource, DisplayText()) : nullptr;
    if (!tree || !tree->Shape()) return std::make_shared<btEmptyShape>();
    // At unit scale the tree's own shape is used, shared by every collider of the mesh.
    if (scale == glm::vec3(1.0f)) return std::shared_ptr<btCollisionShape>(tree, tree->Shape());
    // A scaled view's contacts are smoothed by Bullet's own code, from the whole seam map.
    tree->CompleteSeams();
    return std::make_shared<ScaledMeshShape>(tree, btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine
