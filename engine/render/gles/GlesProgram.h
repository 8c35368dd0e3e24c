// One linked shader program of the GPU backend, with its uniforms looked up once: the fixed
// ones by role, every other by shader parameter id (material parameters such as "_BaseColor"
// and the global ones such as "Fog_Color"), so a draw sets them without string lookups.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/ShaderParameter.h"

namespace engine::gles {

struct GlesUniform {
    GLint location = -1;
    GLenum type = 0;  // GL_FLOAT, GL_FLOAT_VEC3, GL_FLOAT_VEC4…
};

class GlesProgram {
public:
    GlesProgram() = default;
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Compiles and links; false with `error` naming the shader and the driver's log.
    bool Build(ShaderKind kind, std::string* error);
    // Drops the program's name without deleting it: its context is gone.
    void Forget();
    GLuint Id() const { return id; }

    // The uniform for a parameter; location -1 when the program has none of that name.
    const GlesUniform& Parameter(ShaderParameterId parameter) const;
    void Set(const GlesUniform& uniform, const glm::vec4& value) const;
    // The parameters named with a leading "_" that are not "_BaseColor": reset between materials.
    const std::vector<GlesUniform>& MaterialExtras() const { return extras; }
    // The other named parameters: the global ones ("Fog_Color").
    const std::vector<GlesUniform>& Globals() const { return globals; }

    GLint viewProjection = -1, cameraPosition = -1;
    GLint toLight = -1, lightColor = -1, ambientColor = -1, fog = -1, road = -1, texture = -1;

    // What was last uploaded, so unchanged uniforms are not sent again.
    const Material* lastMaterial = nullptr;
    uint64_t lastMaterialVersion = 0;
    uint64_t lastPass = 0;
    uint64_t lastGlobals = 0;

private:
    GLuint id = 0;
    std::vector<GlesUniform> byParameter;  // indexed by ShaderParameterId
    std::vector<GlesUniform> extras;
    std::vector<GlesUniform> globals;
};

}  // namespace engine::gles
