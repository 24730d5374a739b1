#pragma once
// Sprites drawn in code at start-up: white shapes with anti-aliased edges (tint them through the
// image colour). Rounded rectangles and circles come with borders so they slice cleanly.

#include <memory>

#include "engine/UI/Sprite.h"

namespace Engine::UI {

class ProceduralSprites {
public:
    enum class Icon {
        Check,
        Cross,
        Plus,
        Minus,
        ArrowLeft,
        ArrowRight,
        ArrowUp,
        ArrowDown,
        Star,
        Play,
        Pause
    };

    /// A width x height pixel rounded rectangle; the border is the radius.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius);
    /// A filled circle of the given diameter in pixels.
    static std::shared_ptr<Sprite> Circle(int diameter);
    /// A ring (circle outline) of the given thickness.
    static std::shared_ptr<Sprite> Ring(int diameter, float thickness);
    /// A square icon of size pixels.
    static std::shared_ptr<Sprite> MakeIcon(Icon icon, int size);
    /// One white pixel (a plain colour image that still has a sprite).
    static std::shared_ptr<Sprite> White();
};

}  // namespace Engine::UI
