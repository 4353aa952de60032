#pragma once
#include <string_view>

#include "engine/render/GlApi.h"

namespace engine {

// A linked GL program built from one source text for both context kinds: the version line
// ("#version 330 core" or "#version 300 es" with default precisions) is put in front when the
// program is compiled, so a shader never needs two copies.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with one error line naming `name` and the compiler's message, when either stage
    // fails; the program then stays empty and draws nothing.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    static std::string_view VersionLine(bool gles);

    bool Valid() const { return program_ != 0; }
    void Use() const { Gl().UseProgram(program_); }
    GLint Uniform(const char* name) const { return Gl().GetUniformLocation(program_, name); }
    GLuint Id() const { return program_; }
    // The context that held the program is gone: drop its name without deleting it.
    void Forget() { program_ = 0; }

private:
    GLuint Compile(std::string_view name, GLenum stage, std::string_view source);

    GLuint program_ = 0;
    unsigned context_ = 0;  // the GL context it was built in
};

}  // namespace engine
