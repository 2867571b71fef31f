#pragma once

#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace kz {

// A linked vertex + fragment program (GLSL 330 core). Needs a current context.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with `error` naming the stage and the compiler's log.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return program_; }
    void use() const { glUseProgram(program_); }
    // -1 when the program has no such uniform (the compiler may drop unused ones).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace kz
