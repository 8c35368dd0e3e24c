/*
 * Builds the Bullet shape for a mesh's triangles and keeps it attached to the mesh until the
 * mesh's version changes. The constructor drops unusable triangles, then makes the index array,
 * the shape, the seam finder and the columns, each resting on the one before. Contact data is made
 * on demand: Faces fills in one triangle and its seams, CompleteSeams the whole map. Both are
 * const yet write to mutable members without a lock, so callers must not run them on one tree from
 * several threads.
 */
#include "engine/physics/MeshTree.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/core/Log.h"
#include "engine/physics/MeshColumns.h"
#include "engine/physics/MeshSeams.h"
#include "engine/physics/TriangleFaces.h"

namespace engine {
namespace {

struct MeshTreeAttachment final : MeshAttachment {
    std::shared_ptr<const MeshTree> tree;
};

// Metres a side of the columns ground rays look up (MeshColumns): a road piece's bands are 2 m.
constexpr float ColumnSize = 2.0f;

bool FinitePoint(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

std::shared_ptr<const MeshTree> MeshTree::Of(const Mesh& mesh, const std::string& user) {
    auto* attachment = mesh.Attachment<MeshTreeAttachment>();
    // A tree of an older version is passed over. One without usable triangles is attached as well,
    // so it is not rebuilt at each request.
    if (attachment && attachment->version == mesh.Version()) return attachment->tree;
    auto fresh = std::make_unique<MeshTreeAttachment>();
    fresh->version = mesh.Version();
    fresh->tree = std::make_shared<const MeshTree>(mesh, user);
    return mesh.Attach(std::move(fresh)).tree;
}

MeshTree::MeshTree(const Mesh& mesh, const std::string& user) : version(mesh.Version()), positions(mesh.positions) {
    const std::string name = mesh.Id().empty() ? user : user + ": mesh \"" + mesh.Id() + "\"";
    // Rounds down to whole triangles: 10 indices give 9.
    size_t whole = mesh.indices.size() - mesh.indices.size() % 3;
    if (whole != mesh.indices.size())
        Log::Error(name + ": indices has " + std::to_string(mesh.indices.size()) +
                   " entries, not whole triangles; the last " + std::to_string(mesh.indices.size() % 3) +
                   " left out");
    size_t outside = 0, broken = 0;
    indices.reserve(whole);
    for (size_t t = 0; t < whole; t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Must come before the finite check, which reads the positions at these indices.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            ++outside;
            continue;
        }
        if (!FinitePoint(positions[a]) || !FinitePoint(positions[b]) || !FinitePoint(positions[c])) {
            ++broken;
            continue;
        }
        indices.insert(indices.end(), {a, b, c});
    }
    if (outside > 0)
        Log::Error(name + ": indices of " + std::to_string(outside) + " triangles are outside the " +
                   std::to_string(positions.size()) + " vertices; those triangles left out");
    if (broken > 0)
        Log::Error(name + ": " + std::to_string(broken) +
                   " triangles have corners that are not numbers; those triangles left out");
    // The shape, the seam map and the columns all stay null for such a mesh.
    if (indices.empty()) return;

    // Bullet reads straight from these two vectors and copies nothing, so neither may change or
    // move from here on.
    array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), reinterpret_cast<int*>(indices.data()), 3 * sizeof(uint32_t),
        static_cast<int>(positions.size()), &positions[0].x, sizeof(glm::vec3));
    // `true` asks for the quantized tree that the seam finder and the columns need.
    shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    shape->setMargin(Margin);
    // OfShape reads this back, so the tree must stay at one address.
    shape->setUserPointer(this);
    edges = std::make_unique<btTriangleInfoMap>();
    // Seams are found triangle by triangle as bodies meet them (Faces); a mesh the finder
    // cannot take gets Bullet's whole map now.
    seams = physics_detail::SeamFinder::For(*shape);
    if (!seams) physics_detail::GenerateSeams(*shape, *edges);
    faceSlots.assign(indices.size() / 3, 0);
    columns = std::make_unique<physics_detail::MeshColumns>(*shape, ColumnSize);
}

MeshTree::~MeshTree() = default;

void MeshTree::CompleteSeams() const {
    if (!seams || !shape) return;
    // Finding a triangle again writes what it wrote before: the map is Bullet's whole one.
    for (int t = 0; t < static_cast<int>(seams->Triangles()); ++t) seams->Find(t, *edges);
    shape->setTriangleInfoMap(edges.get());
    // Without a finder, Faces reads the finished map and further calls here return at once.
    seams.reset();
}

const MeshTree* MeshTree::OfShape(const btCollisionShape* shape) {
    if (!shape || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return nullptr;
    // The cast is unchecked: a mesh shape's user pointer must be null or a MeshTree.
    return static_cast<const MeshTree*>(shape->getUserPointer());
}

const physics_detail::TriangleFaces& MeshTree::Faces(int index) const {
    uint32_t& slot = faceSlots[static_cast<size_t>(index)];
    if (slot) return *faces[slot - 1];
    // The corners as Bullet's mesh interface hands them to the contacts (scale 1).
    const size_t first = 3 * static_cast<size_t>(index);
    const auto corner = [&](size_t i) {
        const glm::vec3& p = positions[indices[first + i]];
        return btVector3(p.x, p.y, p.z);
    };
    // Each entry has its own allocation, so references handed out earlier survive the growth of
    // `faces`.
    physics_detail::TriangleFaces& made = *faces.emplace_back(
        std::make_unique<physics_detail::TriangleFaces>(physics_detail::MakeTriangleFaces(corner(0), corner(1), corner(2))));
    // Has to run before the lookup below, which would otherwise find no entry.
    if (seams) seams->Find(index, *edges);
    // Bullet's key for part 0 is the triangle's index.
    if (const btTriangleInfo* info = edges->find(btHashInt(index))) {
        made.seams = *info;
        made.hasSeams = true;
    }
    // The size after adding is the place plus one: the first triangle met gets 1 and is read from
    // faces[0].
    slot = static_cast<uint32_t>(faces.size());
    return made;
}

}  // namespace engine
