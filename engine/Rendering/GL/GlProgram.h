#pragma once
// One linked GLSL program with cached uniform locations. Needs a current GL context.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/Math/Color.h"
#include "engine/Math/Matrix4x4.h"

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (with the compiler's log written to the engine log) on failure.
    bool Build(const char* vertexSource, const char* fragmentSource, const std::string& label);
    /// The source with the defines inserted after its first line (the #version line).
    static std::string WithDefines(const char* source, const std::string& defines);
    void Use() const { glUseProgram(_id); }
    bool valid() const { return _id != 0; }

    GLint Location(const char* name);
    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, Vector2 v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, Vector4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
    /// rgb only.
    void SetRgb(const char* name, Color c) { glUniform3f(Location(name), c.r, c.g, c.b); }
    void Set(const char* name, Color c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4x4& m) {
        glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.data());
    }

    /// Deletes the program without GL calls (its context is gone).
    void Forget() { _id = 0; }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace Engine
