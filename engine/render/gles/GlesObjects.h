// The GPU copies of meshes and textures, kept beside them (MeshAttachment, TextureAttachment)
// and made again when their version moves. GL names may only be deleted while the context
// lives, but a mesh may outlive the backend (content outlives the window) or die first (a
// merged batch goes with its chunk). So every name is listed in the backend's GlesObjects:
// a copy that dies hands its names back to be deleted at the next frame, and the backend,
// when it goes, deletes all that are left while the context is still current; copies whose
// backend is gone are then inert.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::gles {

struct GlesObjects {
    std::set<GLuint> buffers, vertexArrays, textures;  // alive
    std::vector<GLuint> deadBuffers, deadVertexArrays, deadTextures;

    void DeleteDead();
    void DeleteAll();
};

struct GlesMesh final : MeshAttachment {
    ~GlesMesh() override;
    std::weak_ptr<GlesObjects> owner;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

struct GlesTexture final : TextureAttachment {
    ~GlesTexture() override;
    std::weak_ptr<GlesObjects> owner;
    GLuint name = 0;
};

// The mesh's GPU copy for this backend, uploaded (again) when missing or out of date.
const GlesMesh& UploadMesh(const Mesh& mesh, const std::shared_ptr<GlesObjects>& objects);
GLuint UploadTexture(const Texture& texture, const std::shared_ptr<GlesObjects>& objects);

}  // namespace engine::gles
