#pragma once
// Padding of a layout group: distances from each edge, in canvas units.

namespace Engine::UI {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

}  // namespace Engine::UI
