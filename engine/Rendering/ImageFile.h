#pragma once
// Writing pictures to disk (screenshots).

#include <span>
#include <string>

#include "engine/Rendering/Texture2D.h"

namespace Engine {

struct ImageFile {
    /// Writes pixels (rows bottom to top, as read back from the screen) as a PNG, creating the
    /// folder when needed. False, with a log line naming the path, when it cannot.
    static bool WritePng(const std::string& path, std::span<const Color32> pixels, int width, int height);
};

}  // namespace Engine
