#pragma once
// The geometry a Graphic draws, in its RectTransform's local space: vertices, triangle indices
// and the runs of indices that share a texture. The canvas moves it to screen pixels when it
// hands it to the renderer.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::white();
};

struct UIMeshPart {
    /// Borrowed; null draws untextured.
    const Texture2D* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UIMesh {
public:
    void Clear();
    /// Corners bottom-left, top-left, top-right, bottom-right, with their uvs.
    void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                 const Texture2D* texture);
    /// An axis-aligned quad; uv rectangle with v up.
    void AddQuad(const Rect& rect, const Rect& uv, Color color, const Texture2D* texture);
    /// Triangles by index into vertices (relative to the first of them); a bad index drops them all.
    void AddTriangles(std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                      const Texture2D* texture);

    const std::vector<UIVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<UIMeshPart>& parts() const { return _parts; }
    bool empty() const { return _indices.empty(); }
    /// Multiplies every vertex colour (tints applied after building).
    void Tint(Color c);

private:
    void Extend(const Texture2D* texture, uint32_t count);

    std::vector<UIVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<UIMeshPart> _parts;
};

}  // namespace Engine::UI
