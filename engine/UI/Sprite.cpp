/*
 * Builds sprites as pixel rectangles over a shared texture and converts those pixels to texture
 * coordinates. The full Create limits its input once, so uv and UvAt need only divide by the
 * texture's size. Sprites without a texture skip both the clamping and the division.
 */
#include "engine/UI/Sprite.h"

#include <algorithm>

#include "engine/Rendering/Texture2D.h"

namespace Engine::UI {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        const float x0 = std::clamp(rect.xMin(), 0.0f, w);
        const float y0 = std::clamp(rect.yMin(), 0.0f, h);
        // The far edges are clamped from the near ones, so the size can't turn negative: a span of
        // 50 to 80 on a texture 40 wide becomes 40 to 40, an empty width.
        const float x1 = std::clamp(rect.xMax(), x0, w);
        const float y1 = std::clamp(rect.yMax(), y0, h);
        rect = Rect::MinMaxRect(x0, y0, x1, y1);
        sprite->name = texture->name;
    }
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // Zero and negative densities fall back to 100.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->_border = Vector4(std::max(0.0f, border.x), std::max(0.0f, border.y), std::max(0.0f, border.z),
                              std::max(0.0f, border.w));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit,
                                       Vector4 border) {
    // Measured in its own statement, before the return moves the texture pointer away.
    Rect r = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                            static_cast<float>(texture->height()))
                     : Rect();
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Missing(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->_rect = Rect(0.0f, 0.0f, 100.0f, 100.0f);
    return sprite;
}

Rect Sprite::uv() const {
    if (!_texture) return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const float w = static_cast<float>(_texture->width());
    const float h = static_cast<float>(_texture->height());
    return Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

// Offsets the point by the rectangle's corner before dividing: x = 16 in a sprite starting at 32
// on a texture 128 wide gives 48 / 128 = 0.375.
Vector2 Sprite::UvAt(Vector2 p) const {
    if (!_texture) return {0.0f, 0.0f};
    return {(_rect.x + p.x) / static_cast<float>(_texture->width()),
            (_rect.y + p.y) / static_cast<float>(_texture->height())};
}

}  // namespace Engine::UI
