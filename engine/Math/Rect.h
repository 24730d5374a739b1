/*
 * Answers point and overlap queries for a rectangle that may be stored with a negative width or
 * height. The edge accessors sort the two sides and the queries go through them, while position,
 * size and NormalizedToPoint use the raw fields and so keep the stored direction.
 */
#pragma once
// Axis-aligned rectangle from (x, y) with a width and height; y grows upwards.

#include "engine/Math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        // Corners are not sorted, so an xmax below xmin stores a negative width.
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return Mathf::Min(x, x + width); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    /// Inclusive of the lower edges, exclusive of the upper ones.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Overlaps(const Rect& o) const {
        // The comparisons are strict, so rectangles that only share an edge do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    /// The point of normalised coordinates (0..1, 0..1) inside the rectangle.
    Vector2 NormalizedToPoint(Vector2 n) const {
        // With x 10 and width 20, n.x 0.25 gives 15; with width -20 it gives 5.
        return {Mathf::LerpUnclamped(x, x + width, n.x), Mathf::LerpUnclamped(y, y + height, n.y)};
    }
    // Compares stored fields, not the area covered, so the same area stored with opposite signs
    // differs.
    bool operator==(const Rect& o) const { return position() == o.position() && size() == o.size(); }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace Engine
