/*
 * Walks the template's node list once, building each node's matrix and active state from its
 * parent's, and collects a mesh, matrix and tint for every node that has something to draw. The
 * picture is then rendered from that list alone.
 */
#include "engine/render/TemplatePicture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/TemplateData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::vector<PictureMesh> TemplatePictureMeshes(const ObjectTemplate& source) {
    const detail::TemplateData& data = source.Data();
    // Both lists are filled in node order, so a parent must come before its children; a child
    // listed first would read these defaults instead.
    std::vector<glm::mat4> world(data.nodes.size(), glm::mat4(1.0f));
    std::vector<bool> active(data.nodes.size(), true);
    std::vector<PictureMesh> meshes;
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const detail::NodeDesc& node = data.nodes[i];
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.position) * glm::mat4_cast(node.rotation) *
                                glm::scale(glm::mat4(1.0f), node.scale);
        // The root's own pose is where it was authored, not part of the portrait.
        const bool isRoot = node.parent < 0;
        // The root keeps only its scale; its position and rotation are dropped, and its
        // descendants are posed relative to that.
        world[i] = isRoot ? glm::scale(glm::mat4(1.0f), node.scale) : world[static_cast<size_t>(node.parent)] * local;
        // An inactive node hides its whole subtree, since the flag passes down through each
        // parent.
        active[i] = node.active && (isRoot || active[static_cast<size_t>(node.parent)]);
        if (!active[i]) continue;
        const MeshFilter* filter = nullptr;
        const MeshRenderer* renderer = nullptr;
        for (const detail::ComponentDesc& component : node.components) {
            if (!component.enabled || !component.prototype) continue;
            // The first enabled component of each kind wins. The cast gives null for other types,
            // so the search goes on.
            if (!filter) filter = dynamic_cast<const MeshFilter*>(component.prototype.get());
            if (!renderer) renderer = dynamic_cast<const MeshRenderer*>(component.prototype.get());
        }
        if (!filter || !renderer || !filter->GetMesh()) continue;
        // Without a material the mesh is still drawn, in white and single-sided.
        const Material* material = renderer->SharedMaterial(0);
        meshes.push_back({filter->GetMesh(), world[i],
                          material ? material->GetColor(Material::BaseColor, {1, 1, 1, 1}) : Color{1, 1, 1, 1},
                          material && material->DoubleSided()});
    }
    return meshes;
}

Image RenderTemplatePicture(const ObjectTemplate& source, const PictureView& view) {
    const std::vector<PictureMesh> meshes = TemplatePictureMeshes(source);
    return RenderMeshPicture(meshes, view);
}

}  // namespace engine
