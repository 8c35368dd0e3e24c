/*
 * Draws frames on OpenGL ES in a fixed order: BeginFrame picks the framebuffer and sends changed
 * global parameters, BeginPass sets the viewport, clears and fills the stream buffers, Draw issues
 * one command, and EndFrame resolves the offscreen picture for ReadPixels. Redundant GL calls are
 * skipped by comparing with remembered state: the current program, texture, vertex array and
 * fixed-function switches here, and the last pass, material and globals in each program. That
 * memory must match the real GL state, so code that changes one has to change the other. Restore
 * rebuilds everything when the context generation moves.
 */
#include "engine/render/gles/GlesRenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/gles/GlesShaders.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"

namespace engine {

// The generation is recorded before Init, so the first BeginFrame does not take the starting
// context for a new one. If Init fails, the destructor clears up whatever was made.
std::unique_ptr<GlesRenderBackend> GlesRenderBackend::Create(GraphicsSurface& surface, std::string* error) {
    std::unique_ptr<GlesRenderBackend> backend(new GlesRenderBackend(surface));
    backend->contextGeneration = surface.ContextGeneration();
    if (!backend->Init(error)) return nullptr;
    return backend;
}

// Runs for a new backend and again from Restore, so it writes fresh names over the members without
// deleting old ones.
bool GlesRenderBackend::Init(std::string* error) {
    for (size_t kind = 0; kind < programs.size(); ++kind)
        if (!programs[kind].Build(static_cast<ShaderKind>(kind), error)) return false;
    glGenVertexArrays(1, &dynamicArray);
    glGenBuffers(1, &dynamicVertices);
    glGenBuffers(1, &dynamicIndices);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices);
    // The index buffer binding is stored in the bound vertex array, unlike the GL_ARRAY_BUFFER
    // binding, which each glVertexAttribPointer call captures for its own attribute.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices);
    const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DynamicVertex, position)));
    glDisableVertexAttribArray(1);
    glVertexAttrib3f(1, 0.0f, 0.0f, -1.0f);  // camera-facing geometry faces back along the view
    glEnableVertexAttribArray(2);
    // Normalized bytes: 255 reaches the shader as 1.0 and 0 as 0.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(DynamicVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DynamicVertex, uv)));
    glBindVertexArray(0);
    // Front faces wind clockwise on screen: the left-handed meshes' outward side (Primitives.h).
    glFrontFace(GL_CW);
    // glGetError also reports errors left from before Init, which is why Restore drains them
    // first.
    if (const GLenum problem = glGetError(); problem != GL_NO_ERROR) {
        if (error) *error = "the GL driver refused the renderer's set-up (error " + std::to_string(problem) + ")";
        return false;
    }
    return true;
}

// The new generation is stored first, so a failed rebuild is not tried again every frame, only
// after the generation moves once more. Old names must be dropped before Init and
// SetOffscreenTarget run, because the new context can reuse the same numbers.
void GlesRenderBackend::Restore() {
    contextGeneration = surface.ContextGeneration();
    // The meshes' and textures' copies belonged to the old objects: with those gone they are
    // inert, and each is made afresh the next time it is drawn.
    objects = std::make_shared<gles::GlesObjects>();
    for (gles::GlesProgram& program : programs) program.Forget();
    dynamicArray = dynamicVertices = dynamicIndices = 0;
    // Zeroed so that the ReleaseTarget call inside SetOffscreenTarget deletes nothing in the new
    // context.
    drawFramebuffer = drawColor = drawDepth = resolveFramebuffer = resolveColor = 0;
    // What the old context left; bounded, as a context lost again reports forever.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    std::string error;
    if (!Init(&error)) {
        Log::Error("Renderer: the graphics context came back but " + error);
        return;
    }
    if (offscreenSize.x > 0) SetOffscreenTarget(offscreenSize.x, offscreenSize.y, offscreenSamples);
    Log::Info("Renderer: the graphics context came back; programs made again, meshes and textures upload as drawn");
}

// GL ignores the name 0 in its delete calls, so this also works after an Init that stopped half
// way. The programs delete themselves afterwards as members, so the context must still be current
// then.
GlesRenderBackend::~GlesRenderBackend() {
    ReleaseTarget();
    if (dynamicArray) glDeleteVertexArrays(1, &dynamicArray);
    const GLuint buffers[3] = {dynamicVertices, dynamicIndices, instanceBuffer};
    glDeleteBuffers(3, buffers);
    objects->DeleteAll();
}

std::string GlesRenderBackend::Describe() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

// Zeroing the names makes a second call harmless, and SetOffscreenTarget relies on that when no
// target exists yet.
void GlesRenderBackend::ReleaseTarget() {
    const GLuint framebuffers[2] = {drawFramebuffer, resolveFramebuffer};
    const GLuint renderbuffers[3] = {drawColor, drawDepth, resolveColor};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    drawFramebuffer = drawColor = drawDepth = resolveFramebuffer = resolveColor = 0;
}

// Replaces any earlier target. If either side is zero or negative, offscreen drawing is switched
// off: -5 by 600 becomes 0 by 600 and then 0 by 0, so testing x alone is enough elsewhere.
void GlesRenderBackend::SetOffscreenTarget(int width, int height, int samples) {
    ReleaseTarget();
    offscreenSize = glm::ivec2(std::max(width, 0), std::max(height, 0));
    if (offscreenSize.x == 0 || offscreenSize.y == 0) {
        offscreenSize = glm::ivec2(0);
        return;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver allows 4 gives 4; asking for 1 gives 0, plain storage.
    offscreenSamples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (offscreenSamples == 1) offscreenSamples = 0;

    glGenRenderbuffers(1, &drawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, offscreenSamples, GL_RGBA8, offscreenSize.x, offscreenSize.y);
    glGenRenderbuffers(1, &drawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, offscreenSamples, GL_DEPTH_COMPONENT24, offscreenSize.x,
                                     offscreenSize.y);
    glGenFramebuffers(1, &drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth);

    // GL ES cannot read pixels straight from a multisampled framebuffer, so EndFrame copies into
    // this single-sampled one. It has no depth because only colour is copied.
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, offscreenSize.x, offscreenSize.y);
    glGenFramebuffers(1, &resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Neither side is ever below 1, so callers can divide by them for an aspect ratio.
glm::ivec2 GlesRenderBackend::TargetSize() const {
    if (offscreenSize.x > 0) return offscreenSize;
    return {std::max(surface.DrawableWidth(), 1), std::max(surface.DrawableHeight(), 1)};
}

void GlesRenderBackend::BeginFrame(const FrameSetup& frame) {
    // This comes before any other GL work, since every name used below belongs to the context that
    // made it.
    if (surface.ContextGeneration() != contextGeneration) Restore();
    objects->DeleteDead();
    frameSize = glm::ivec2(frame.width, frame.height);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenSize.x > 0 ? drawFramebuffer : 0);
    currentProgram = nullptr;
    boundTexture = 0;
    // Minus one matches no real setting, so the first ApplyState of the frame sends all four and
    // GL changes made between frames do no harm.
    blendState = depthTestState = depthWriteState = cullState = -1;
    // Forces a fresh upload each frame, so a new material at a freed one's address, with an equal
    // version, is not mistaken for it.
    for (gles::GlesProgram& program : programs) program.lastMaterial = nullptr;

    // The scene's global parameters, to every program that declares them.
    const uint64_t globalsVersion = ShaderGlobals::Version();
    for (gles::GlesProgram& program : programs) {
        // Uniform values stay in the program object between frames, so an unchanged version needs
        // no upload.
        if (program.lastGlobals == globalsVersion) continue;
        program.lastGlobals = globalsVersion;
        // This bypasses currentProgram, which is still null here, so the first Use binds its
        // program again.
        glUseProgram(program.Id());
        // Unset parameters read as zero, also after ShaderGlobals::Clear.
        for (const gles::GlesUniform& uniform : program.Globals()) program.Set(uniform, glm::vec4(0.0f));
        // A global the program does not declare resolves to location -1, and Set drops it.
        for (const ShaderGlobal& global : ShaderGlobals::All()) program.Set(program.Parameter(global.id), global.value);
    }
}

void GlesRenderBackend::BeginPass(const PassSetup& setup) {
    pass = setup;
    // The serial is at least 1 from here on, so it never equals a fresh program's lastPass of 0,
    // and each program gets the camera and light on its first use in the pass.
    ++passSerial;
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.clear.r, pass.clear.g, pass.clear.b, pass.clear.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // glClear obeys the depth mask, and a transparent draw may have left it off. The
        // remembered state is updated too, so ApplyState does not skip a change it needs.
        glDepthMask(GL_TRUE);
        depthWriteState = 1;
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) {
        // Clear only this camera's part of the target.
        glEnable(GL_SCISSOR_TEST);
        // The viewport does not limit glClear; the scissor rectangle does.
        glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        glClear(clear);
        glDisable(GL_SCISSOR_TEST);
    }
    dynamicBound = false;
    if (!pass.dynamicIndices.empty()) {
        // Orphan and refill: the driver never waits for last frame's draws from these buffers.
        glBindVertexArray(dynamicArray);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.dynamicVertices.size_bytes()),
                     pass.dynamicVertices.data(), GL_STREAM_DRAW);
        // This fills the index buffer stored in dynamicArray, so that array has to be bound by
        // now.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.dynamicIndices.size_bytes()),
                     pass.dynamicIndices.data(), GL_STREAM_DRAW);
        dynamicBound = true;
    }
}

// Brings the material's program up to date in three steps: make it current, send the pass values
// once per pass, then send the material if it changed. The order matters, because glUniform calls
// act on the current program.
gles::GlesProgram& GlesRenderBackend::Use(const Material& material) {
    gles::GlesProgram& program = programs[static_cast<size_t>(material.Shader())];
    if (currentProgram != &program) {
        glUseProgram(program.Id());
        currentProgram = &program;
    }
    if (program.lastPass != passSerial) {
        program.lastPass = passSerial;
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
        glUniform3fv(program.cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
        if (program.toLight >= 0) glUniform3fv(program.toLight, 1, glm::value_ptr(pass.toLight));
        if (program.lightColor >= 0) glUniform3fv(program.lightColor, 1, glm::value_ptr(pass.lightColor));
        if (program.ambientColor >= 0) glUniform3fv(program.ambientColor, 1, glm::value_ptr(pass.ambientColor));
        // Unit 0 is the one Draw binds its texture to.
        if (program.texture >= 0) glUniform1i(program.texture, 0);
    }
    // Both address and version count: a material drawn twice in a row at version 3 uploads once,
    // and at version 4 it uploads again.
    if (program.lastMaterial != &material || program.lastMaterialVersion != material.Version()) {
        program.lastMaterial = &material;
        program.lastMaterialVersion = material.Version();
        // Parameters this material does not set go back to zero rather than keep another's.
        for (const gles::GlesUniform& extra : program.MaterialExtras()) program.Set(extra, glm::vec4(0.0f));
        for (const MaterialParameter& parameter : material.Parameters())
            program.Set(program.Parameter(parameter.id), parameter.value);
        if (program.fog >= 0) glUniform1f(program.fog, material.Fog() ? 1.0f : 0.0f);
        if (program.road >= 0) glUniform1f(program.road, material.Road() ? 1.0f : 0.0f);
    }
    return program;
}

// Sends only the switches that differ from the last ones sent, so runs of draws with like
// materials cost no state calls.
void GlesRenderBackend::ApplyState(const Material& material) {
    const int blend = static_cast<int>(material.Blend());
    if (blend != blendState) {
        blendState = blend;
        if (material.Blend() == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            // Additive blending leaves the target's alpha as it was. The other mode builds up
            // coverage: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where weighting the
            // source alpha by itself would give 0.5.
            glEnable(GL_BLEND);
            if (material.Blend() == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    // With the depth test off GL writes no depth either, whatever the depth mask says.
    const int depthTest = material.DepthTest() ? 1 : 0;
    if (depthTest != depthTestState) {
        depthTestState = depthTest;
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
            // Less-or-equal lets a later draw at exactly the same depth show, where GL's default
            // of less would reject it.
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    // Transparent surfaces do not hide what is drawn after them.
    const int depthWrite = material.Transparent() ? 0 : 1;
    if (depthWrite != depthWriteState) {
        depthWriteState = depthWrite;
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    }
    const int cull = material.DoubleSided() ? 0 : 1;
    if (cull != cullState) {
        cullState = cull;
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
}

// Takes one of three paths: a whole mesh once, a mesh once per instance, or a range of the pass's
// stream buffers when there is no mesh. A command without a material draws nothing.
void GlesRenderBackend::Draw(const DrawCommand& command) {
    if (!command.material) return;
    const Material& material = *command.material;
    gles::GlesProgram& program = Use(material);
    ApplyState(material);
    // The inverse transpose keeps normals at right angles to their surface under uneven scale.
    // With x scaled by 2, the slope (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes
    // (0.5, 1, 0), whose dot product is still 0.
    const auto normalOf = [](const glm::mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); };
    if (command.instances.empty()) {
        // One value for every vertex: the attributes' current values, no array.
        const glm::mat3 normalMatrix = normalOf(command.model);
        // A matrix attribute takes one location per column. These values count only while the
        // arrays at those locations are disabled, which is why the instanced path disables them
        // when done.
        for (unsigned c = 0; c < 4; ++c) glVertexAttrib4fv(gles::ModelLocation + c, glm::value_ptr(command.model[c]));
        for (unsigned c = 0; c < 3; ++c) glVertexAttrib3fv(gles::NormalMatrixLocation + c, glm::value_ptr(normalMatrix[c]));
    }
    if (command.texture && program.texture >= 0) {
        const GLuint name = gles::UploadTexture(*command.texture, objects);
        if (name != boundTexture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, name);
            boundTexture = name;
        }
    }
    if (command.mesh) {
        const gles::GlesMesh& gpu = gles::UploadMesh(*command.mesh, objects);
        glBindVertexArray(gpu.vertexArray);
        // The mesh's vertex array has replaced the dynamic one, so the next stream draw must bind
        // its own again.
        dynamicBound = false;
        // Flat copies may renumber a mesh; only whole-mesh draws are asked of meshes here.
        if (command.instances.empty()) {
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            return;
        }
        // Each copy's model matrix and normal matrix, side by side, read once per copy.
        constexpr GLsizei Floats = 16 + 9;
        // Each copy takes 25 floats, or 100 bytes, so 3 copies need 75 floats. The vector is a
        // member so its memory is reused from draw to draw.
        instanceData.resize(command.instances.size() * Floats);
        float* out = instanceData.data();
        for (const glm::mat4& model : command.instances) {
            const glm::mat3 normalMatrix = normalOf(model);
            out = std::copy_n(glm::value_ptr(model), 16, out);
            out = std::copy_n(glm::value_ptr(normalMatrix), 9, out);
        }
        // Must be bound before attach runs, because glVertexAttribPointer records the buffer bound
        // at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
                     GL_STREAM_DRAW);
        const auto attach = [](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, Floats * sizeof(float),
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            // Divisor 1 moves to the next matrix once per copy instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        };
        for (unsigned c = 0; c < 4; ++c) attach(gles::ModelLocation + c, 4, 4 * c);
        // The model's columns start at floats 0, 4, 8 and 12, the normal matrix's at 16, 19 and
        // 22, which are bytes 64, 76 and 88.
        for (unsigned c = 0; c < 3; ++c) attach(gles::NormalMatrixLocation + c, 3, 16 + 3 * c);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(command.instances.size()));
        // The mesh's other draws take one matrix again.
        for (unsigned c = 0; c < 7; ++c) glDisableVertexAttribArray(gles::ModelLocation + c);
        return;
    }
    // Skips empty ranges and ones that run past the uploaded indices: with 600 indices, 6 from 594
    // are drawn but 9 from 594 are not.
    if (command.indexCount == 0 || command.firstIndex + command.indexCount > pass.dynamicIndices.size()) return;
    if (!dynamicBound) {
        glBindVertexArray(dynamicArray);
        dynamicBound = true;
    }
    // With a bound index buffer the last argument is an offset in bytes, so firstIndex 6 becomes
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
}

// Unbinding the vertex array keeps later index buffer bindings from changing it. The offscreen
// picture is then resolved, so ReadPixels sees a frame only after this call.
void GlesRenderBackend::EndFrame() {
    glBindVertexArray(0);
    if (offscreenSize.x > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        // GL ES resolves multisampled colour only between equal rectangles and equal formats, so
        // both targets are GL_RGBA8 of one size.
        glBlitFramebuffer(0, 0, offscreenSize.x, offscreenSize.y, 0, 0, offscreenSize.x, offscreenSize.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Reads the resolved offscreen picture, or the screen at the size given to the last BeginFrame.
// Returns false before any sized frame, leaving `out` untouched.
bool GlesRenderBackend::ReadPixels(Image& out) {
    const glm::ivec2 size = offscreenSize.x > 0 ? offscreenSize : frameSize;
    if (size.x <= 0 || size.y <= 0) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreenSize.x > 0 ? resolveFramebuffer : 0);
    out.width = size.x;
    out.height = size.y;
    out.rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows start at the bottom; pictures start at the top.
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> swap(row);
    // Each row in the upper half trades places with its mirror. At height 5, rows 0 and 4 swap,
    // then 1 and 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* top = out.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = out.rgba.data() + static_cast<size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    // An error still pending from earlier drawing makes this false as well, even if the read
    // itself worked.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
