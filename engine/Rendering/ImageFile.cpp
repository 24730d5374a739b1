/*
 * Flips a bottom-up picture and writes it as a four-channel PNG through stb_image_write.
 */
#include "engine/Rendering/ImageFile.h"

#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Core/Debug.h"

namespace Engine {

bool ImageFile::WritePng(const std::string& path, std::span<const Color32> pixels, int width, int height) {
    // The exact size match is what keeps the row copies below inside both arrays.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Debug::LogError("Screenshot: no picture to write to " + path);
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // Passing an error code keeps a failed folder creation from throwing; the write below then
    // fails and is logged.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // PNG rows run top to bottom.
    std::vector<Color32> flipped(pixels.size());
    size_t row = static_cast<size_t>(width);
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 takes source row 2, row 1 stays, and row 2 takes row 0.
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row * sizeof(Color32));
    }
    if (stbi_write_png(path.c_str(), width, height, 4, flipped.data(), width * 4) == 0) {
        Debug::LogError("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
