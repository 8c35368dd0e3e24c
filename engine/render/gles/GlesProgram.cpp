/*
 * Builds a program from the shared vertex shader and one kind's fragment shader, then sorts its
 * active uniforms into a table by parameter id and two lists, so later uploads need only a
 * location and a type. Set writes to whichever program is current in GL, so the caller must make
 * this one current with glUseProgram first. The render backend compares and updates the
 * last-uploaded fields; here they are only cleared.
 */
#include "engine/render/gles/GlesProgram.h"

#include <string_view>

#include "engine/render/gles/GlesShaders.h"

namespace engine::gles {
namespace {

// Returns 0 on failure, after copying the driver's log into `error` and deleting the shader; on
// success the caller owns the shader.
GLuint Compile(GLenum stage, const char* source, const char* what, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("the ") + what + " shader does not compile: " + log;
    glDeleteShader(shader);
    return 0;
}

const GlesUniform NoUniform{};

}  // namespace

GlesProgram::~GlesProgram() {
    if (id) glDeleteProgram(id);
}

// With id at 0 the destructor deletes nothing, so a number the new context may have handed out
// again is left alone.
void GlesProgram::Forget() {
    id = 0;
    lastMaterial = nullptr;
    lastMaterialVersion = lastPass = lastGlobals = 0;
}

bool GlesProgram::Build(ShaderKind kind, std::string* error) {
    const std::string name = EnumName(kind);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShaderSource(), "vertex", error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShaderSource(kind), (name + " fragment").c_str(), error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        if (error) *error = "the " + name + " shader does not link: " + log;
        // The id stays set, so the destructor deletes the unlinked program.
        return false;
    }

    // A uniform the linker dropped gets location -1, which GL ignores on upload.
    viewProjection = glGetUniformLocation(id, "u_viewProjection");
    cameraPosition = glGetUniformLocation(id, "u_cameraPosition");
    toLight = glGetUniformLocation(id, "u_toLight");
    lightColor = glGetUniformLocation(id, "u_lightColor");
    ambientColor = glGetUniformLocation(id, "u_ambientColor");
    fog = glGetUniformLocation(id, "u_fog");
    road = glGetUniformLocation(id, "u_road");
    texture = glGetUniformLocation(id, "u_texture");

    // Every other uniform is a parameter by name.
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[128] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        const std::string_view uniform(buffer, static_cast<size_t>(length));
        if (uniform.starts_with("u_") || uniform.starts_with("gl_")) continue;
        const ShaderParameterId parameter = ShaderParameter::Id(uniform);
        // Ids index the table directly: id 7 in an empty table grows it to 8 entries, and the gaps
        // keep location -1.
        if (byParameter.size() <= parameter) byParameter.resize(parameter + 1);
        byParameter[parameter] = GlesUniform{glGetUniformLocation(id, buffer), type};
        if (!uniform.starts_with("_"))
            globals.push_back(byParameter[parameter]);
        else if (uniform != Material::BaseColor)
            extras.push_back(byParameter[parameter]);
    }
    return true;
}

const GlesUniform& GlesProgram::Parameter(ShaderParameterId parameter) const {
    return parameter < byParameter.size() ? byParameter[parameter] : NoUniform;
}

// Narrower types take the leading components, so a float uniform gets only x, and an int gets x
// cut towards zero.
void GlesProgram::Set(const GlesUniform& uniform, const glm::vec4& value) const {
    if (uniform.location < 0) return;
    switch (uniform.type) {
        case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
        case GL_FLOAT_VEC2: glUniform2f(uniform.location, value.x, value.y); break;
        case GL_FLOAT_VEC3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
        case GL_FLOAT_VEC4: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); break;
        case GL_INT: glUniform1i(uniform.location, static_cast<GLint>(value.x)); break;
        default: break;  // a kind no parameter can hold
    }
}

}  // namespace engine::gles
