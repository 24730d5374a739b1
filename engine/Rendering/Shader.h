#pragma once
// Shader: values every program of the frame reads under one name (the plane's position for the
// grass, the time for its wind). They live for the process and go with ResetGlobals.

#include <string_view>

#include "engine/Math/Vector4.h"

namespace Engine {

class Shader {
public:
    static void SetGlobalVector(std::string_view name, Vector4 value);
    /// Zero when never set.
    static Vector4 GetGlobalVector(std::string_view name);
    static void ResetGlobals();
};

}  // namespace Engine
