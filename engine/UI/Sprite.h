#pragma once
// A picture for images and inline text icons: a rectangle of a texture in pixels, with a pivot,
// the pixels per unit it was authored at and a border (left, bottom, right, top, in pixels) that
// sliced images keep unstretched. Sprites are shared through std::shared_ptr. A sprite without a
// texture is a named placeholder for one that could not be found; it draws nothing.

#include <memory>
#include <string>

#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector4.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class Sprite {
public:
    /// rect in texture pixels (origin bottom-left, like texture rows); clamped to the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    /// The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    /// The placeholder for a sprite that could not be found.
    static std::shared_ptr<Sprite> Missing(std::string name);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    bool isMissing() const { return _texture == nullptr; }
    /// Pixels of the texture.
    Rect rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    /// Left, bottom, right, top in pixels.
    Vector4 border() const { return _border; }
    /// The rectangle in normalised texture coordinates (v up).
    Rect uv() const;
    /// The uv of a point given in the sprite's own pixels from its lower-left corner.
    Vector2 UvAt(Vector2 spritePixels) const;

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
};

}  // namespace Engine::UI
