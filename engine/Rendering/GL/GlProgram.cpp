/*
 * Compiles a vertex and a fragment shader, links them into one program and looks its uniforms up
 * by name, caching the answers. Build must succeed before the setters have a program to act on,
 * and Use must make it current first, since glUniform calls write to the program in use.
 */
#include "engine/Rendering/GL/GlProgram.h"

#include <vector>

#include "engine/Core/Debug.h"

namespace Engine {

namespace {

GLuint Compile(GLenum type, const char* source, const std::string& label) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Debug::LogError("Renderer: shader " + label +
                        (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id != 0) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& label) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, label);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    // Both stages are compiled before this test, so a single Build logs the errors of both.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are just flagged here; GL frees them when the program that holds them is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Debug::LogError("Renderer: program " + label + " does not link: " + log.data());
        glDeleteProgram(program);
        return false;
    }
    _id = program;
    // Locations belong to one linked program, so those cached from an earlier build are dropped.
    _locations.clear();
    return true;
}

std::string GlProgram::WithDefines(const char* source, const std::string& defines) {
    std::string text = source;
    size_t line = text.find('\n');
    text.insert(line == std::string::npos ? text.size() : line + 1, defines);
    return text;
}

GLint GlProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    // A name the linked program does not use yields -1, which is cached too; glUniform ignores
    // that location, so setting it has no effect.
    GLint location = glGetUniformLocation(_id, name);
    _locations.emplace(name, location);
    return location;
}

}  // namespace Engine
