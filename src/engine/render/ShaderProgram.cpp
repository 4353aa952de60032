/*
 * Compiles a vertex and a fragment source into one linked GL program and holds it with the context
 * it was made in. Build runs Compile for each stage, links, and replaces the held program only
 * after the link succeeds, so a failed rebuild leaves an earlier program in use. A program is
 * deleted only while Gl() still reports the context that made it.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include "engine/log/DebugLog.h"

namespace engine {

std::string_view ShaderProgram::VersionLine(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" : "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() {
    if (program_ && Gl().loaded && context_ == Gl().context) Gl().DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(std::string_view name, GLenum stage, std::string_view source) {
    auto& gl = Gl();
    std::string_view version = VersionLine(gl.gles);
    // The version line is a string of its own because #version has to precede the code. Lengths
    // are passed since a string_view need not end in a zero.
    const GLchar* parts[2] = {version.data(), source.data()};
    const GLint lengths[2] = {static_cast<GLint>(version.size()), static_cast<GLint>(source.size())};
    GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 2, parts, lengths);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    DebugLog::Error("Shader {} ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    gl.DeleteShader(shader);
    return 0;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    auto& gl = Gl();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // A failed vertex stage skips the fragment one, so a Build logs at most one error.
    GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        return false;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Detached, the shader objects and their compiled text are freed now, not with the program.
    gl.DetachShader(program, vs);
    gl.DetachShader(program, fs);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        DebugLog::Error("Shader {}: link failed: {}", name, log);
        gl.DeleteProgram(program);
        return false;
    }
    // A program from another context is left alone: its number may name a different object in this
    // one.
    if (program_ && context_ == gl.context) gl.DeleteProgram(program_);
    program_ = program;
    context_ = gl.context;
    return true;
}

}  // namespace engine
