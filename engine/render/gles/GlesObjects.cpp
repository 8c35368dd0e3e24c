/*
 * Makes and refreshes the GPU copies of meshes and textures, and tracks the GL names they own. An
 * upload function returns the attached copy when its owner and version still match; otherwise it
 * refills it, first making new names if there is no copy for this backend. Each new name enters
 * the shared set of living names. A dying copy moves its names to the dead lists, and the GL
 * deletion waits for DeleteDead or DeleteAll.
 */
#include "engine/render/gles/GlesObjects.h"

#include <cstddef>

#include <glm/geometric.hpp>

namespace engine::gles {
namespace {

// The vertex of static meshes on the GPU: 36 bytes, attributes at fixed locations 0–3.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    // Four bytes that the shader receives as floats from 0 to 1, because the attribute is set up
    // as normalized.
    Color32 color;
    glm::vec2 uv;
};

// Moves a name from the living set to the dead list. Only a name still in the set is queued, so
// none is queued twice, and zero, which stands for no object, is passed over.
template <class List>
void Forget(std::set<GLuint>& alive, List& dead, GLuint name) {
    if (name && alive.erase(name)) dead.push_back(name);
}

GLuint MakeBuffer(GlesObjects& objects) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    objects.buffers.insert(name);
    return name;
}

}  // namespace

// Needs the GL context to be current. The lists are cleared afterwards because GL may hand out the
// same numbers again, and a stale entry would then delete a living object.
void GlesObjects::DeleteDead() {
    if (!deadBuffers.empty()) glDeleteBuffers(static_cast<GLsizei>(deadBuffers.size()), deadBuffers.data());
    if (!deadVertexArrays.empty())
        glDeleteVertexArrays(static_cast<GLsizei>(deadVertexArrays.size()), deadVertexArrays.data());
    if (!deadTextures.empty()) glDeleteTextures(static_cast<GLsizei>(deadTextures.size()), deadTextures.data());
    deadBuffers.clear();
    deadVertexArrays.clear();
    deadTextures.clear();
}

// Treats every living name as dead. The sets are emptied too, so a copy destroyed later finds its
// names gone from them and queues nothing.
void GlesObjects::DeleteAll() {
    deadBuffers.insert(deadBuffers.end(), buffers.begin(), buffers.end());
    deadVertexArrays.insert(deadVertexArrays.end(), vertexArrays.begin(), vertexArrays.end());
    deadTextures.insert(deadTextures.end(), textures.begin(), textures.end());
    buffers.clear();
    vertexArrays.clear();
    textures.clear();
    DeleteDead();
}

// Makes no GL call, so a mesh can be destroyed while no context is current. If the owner has
// expired there is no list to report to, and the names are simply dropped.
GlesMesh::~GlesMesh() {
    if (auto objects = owner.lock()) {
        Forget(objects->buffers, objects->deadBuffers, vertexBuffer);
        Forget(objects->buffers, objects->deadBuffers, indexBuffer);
        Forget(objects->vertexArrays, objects->deadVertexArrays, vertexArray);
    }
}

GlesTexture::~GlesTexture() {
    if (auto objects = owner.lock()) Forget(objects->textures, objects->deadTextures, name);
}

// Three cases: a current copy is returned untouched, one with an old version keeps its GL names
// and gets new contents, and a missing copy or one of another backend is replaced by a new one.
// The vertex array binding is zero after an upload but unchanged on the early return, so a caller
// must bind the array itself.
const GlesMesh& UploadMesh(const Mesh& mesh, const std::shared_ptr<GlesObjects>& objects) {
    GlesMesh* gpu = mesh.Attachment<GlesMesh>();
    if (gpu && gpu->owner.lock() == objects && gpu->version == mesh.Version()) return *gpu;
    if (!gpu || gpu->owner.lock() != objects) {
        auto made = std::make_unique<GlesMesh>();
        made->owner = objects;
        glGenVertexArrays(1, &made->vertexArray);
        objects->vertexArrays.insert(made->vertexArray);
        made->vertexBuffer = MakeBuffer(*objects);
        made->indexBuffer = MakeBuffer(*objects);
        gpu = &mesh.Attach(std::move(made));
    }
    gpu->version = mesh.Version();

    // A mesh without normals is drawn faceted: each triangle gets its own corners.
    const bool flat = mesh.normals.size() != mesh.positions.size();
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    // Colours and texture coordinates may be shorter than the positions: corners without them
    // become white and get (0, 0).
    auto vertex = [&](uint32_t i, const glm::vec3& normal) {
        const Color32 color = i < mesh.colors.size() ? mesh.colors[i] : Color32{255, 255, 255, 255};
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        return GpuVertex{mesh.positions[i], normal, color, uv};
    };
    const size_t count = mesh.positions.size();
    if (flat) {
        vertices.reserve(mesh.indices.size());
        // The bound leaves out an incomplete triangle at the end: with 7 indices, t takes 0 and 3,
        // and the seventh index is ignored.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            if (a >= count || b >= count || c >= count) continue;  // a broken index draws nothing
            glm::vec3 normal = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
            const float length = glm::length(normal);
            // A triangle without area has a zero cross product; dividing by its length would give
            // NaN, so it gets a fixed up normal.
            normal = length > 0.0f ? normal / length : glm::vec3(0, 1, 0);
            for (uint32_t i : {a, b, c}) {
                // The index is taken before the push, so it is the place the new vertex will have.
                // A quad of 4 positions and 6 indices thus becomes 6 vertices numbered 0 to 5.
                indices.push_back(static_cast<uint32_t>(vertices.size()));
                vertices.push_back(vertex(i, normal));
            }
        }
    } else {
        vertices.reserve(count);
        for (uint32_t i = 0; i < count; ++i) vertices.push_back(vertex(i, mesh.normals[i]));
        indices.reserve(mesh.indices.size());
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            if (mesh.indices[t] < count && mesh.indices[t + 1] < count && mesh.indices[t + 2] < count)
                indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    }
    // Counts the indices kept, which can be fewer than the mesh has when triangles were dropped;
    // draws must use this number.
    gpu->indexCount = static_cast<GLsizei>(indices.size());

    const GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The vertex array must be bound before the index buffer: the element buffer binding is stored
    // in the array, and so is the buffer each attribute pointer reads from.
    glBindVertexArray(gpu->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 usage);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
    // Unbinding keeps later element buffer or attribute calls from altering this mesh's array.
    glBindVertexArray(0);
    return *gpu;
}

// Follows the same reuse rules as UploadMesh. When it uploads, it leaves the texture bound on the
// active unit; when the copy is current, it binds nothing.
GLuint UploadTexture(const Texture& texture, const std::shared_ptr<GlesObjects>& objects) {
    auto* gpu = static_cast<GlesTexture*>(texture.Attachment());
    if (gpu && gpu->owner.lock() == objects && gpu->version == texture.Version()) return gpu->name;
    const bool fresh = !gpu || gpu->owner.lock() != objects;
    if (fresh) {
        auto made = std::make_unique<GlesTexture>();
        made->owner = objects;
        glGenTextures(1, &made->name);
        objects->textures.insert(made->name);
        // The raw pointer is taken before the move empties the unique_ptr. Attaching destroys any
        // earlier copy, whose destructor hands its name back to its own owner.
        gpu = made.get();
        texture.Attach(std::move(made));
    }
    gpu->version = texture.Version();
    glBindTexture(GL_TEXTURE_2D, gpu->name);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-byte format 5 pixels wide
    // would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = texture.Format() == TextureFormat::R8;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
    const GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gpu->name;
}

}  // namespace engine::gles
