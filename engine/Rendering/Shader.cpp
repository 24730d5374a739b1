/*
 * Keeps one table from name to Vector4 for the whole process, which the setter fills, the getter
 * searches and the reset empties.
 */
#include "engine/Rendering/Shader.h"

#include <map>
#include <string>

namespace Engine {

namespace {

// The transparent std::less<> lets find take a string_view as it is; a std::string is built just
// for a new name.
std::map<std::string, Vector4, std::less<>>& Globals() {
    static std::map<std::string, Vector4, std::less<>> globals;
    return globals;
}

}  // namespace

void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    auto& globals = Globals();
    auto it = globals.find(name);
    if (it != globals.end()) {
        it->second = value;
    } else {
        globals.emplace(std::string(name), value);
    }
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    const auto& globals = Globals();
    auto it = globals.find(name);
    return it != globals.end() ? it->second : Vector4();
}

void Shader::ResetGlobals() {
    Globals().clear();
}

}  // namespace Engine
