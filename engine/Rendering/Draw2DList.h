#pragma once
// The 2D layer drawn over every camera: what the UI canvas (and screen-space particles) submit
// each frame. Coordinates are game-screen pixels, origin bottom-left, the same space as the
// cameras' screen points and the input's pointer positions. Shapes are drawn in sortingOrder,
// ties in submission order, with alpha blending; each may carry a clip rectangle (masks, scroll
// views). The backend merges neighbours that share a texture into one draw call whatever their
// clip rectangles, so a canvas that keeps its images on one atlas costs a few calls.
// Textures are borrowed: they must stay alive until the frame is drawn.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"

namespace Engine {

class Texture2D;

struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color = Color::white();
};

/// One vertex as the backend uploads it: the shape's clip rectangle travels with every vertex.
struct BatchVertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
    /// xMin, yMin, xMax, yMax in pixels.
    float clip[4];
};

struct Batch2D {
    /// Null draws untextured (white).
    const Texture2D* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Draw2DList {
public:
    /// Unclipped shapes use this rectangle (far larger than any screen).
    static constexpr Rect NoClip{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};

    void Clear();
    /// An axis-aligned rectangle with a sub-rectangle of the texture (uv 0..1, v up).
    void AddQuad(const Rect& rect, Color color, const Texture2D* texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1}, const Rect& clip = NoClip, int sortingOrder = 0);
    /// Any four corners, in the order bottom-left, top-left, top-right, bottom-right (rotated images).
    void AddQuad(const std::array<Vertex2D, 4>& corners, const Texture2D* texture = nullptr,
                 const Rect& clip = NoClip, int sortingOrder = 0);
    /// Triangles by index into vertices (radial fills, sliced images); bad indices drop the shape,
    /// and so does a shape that cannot show (every vertex fully transparent, or wholly outside
    /// its clip rectangle).
    void AddTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                      const Texture2D* texture = nullptr, const Rect& clip = NoClip, int sortingOrder = 0);

    bool empty() const { return _shapes.empty(); }
    size_t shapeCount() const { return _shapes.size(); }

    /// Sorts the shapes and merges neighbours with the same texture: the vertices, indices and
    /// batches of one draw, in drawing order.
    void Build(std::vector<BatchVertex2D>& vertices, std::vector<uint32_t>& indices,
               std::vector<Batch2D>& batches) const;

private:
    struct Shape {
        const Texture2D* texture;
        int sortingOrder;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        Rect clip;
    };
    std::vector<Shape> _shapes;
    std::vector<Vertex2D> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace Engine
