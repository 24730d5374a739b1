/*
 * Turns paths into camera-facing triangle strips for trails and lines. TrailPath::Update records
 * an emitter's samples, and BuildPoints turns them into points with width and colour by age;
 * BuildLinePoints does the same for fixed positions by share of length. BuildRibbon widens such
 * points into triangles, appending to its output, whereas the two point builders clear theirs
 * first.
 */
#include "engine/Rendering/Ribbon.h"

#include <algorithm>

namespace Engine {

void BuildRibbon(const std::vector<RibbonPoint>& points, Vector3 view, std::vector<RibbonVertex>& out) {
    size_t n = points.size();
    if (n < 2) return;
    // Cumulative length for u.
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vector3::Distance(points[i].position, points[i - 1].position);
    // When all points coincide the length is 0; dividing by 1 instead keeps u at 0.
    float total = along.back() > 0.0f ? along.back() : 1.0f;

    std::vector<Vector3> left(n), right(n);
    Vector3 lastSide = Vector3::right();
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = points[i].position;
        // Runs from the previous to the next point, so a corner's edge averages both segments; the
        // end points use their single neighbour.
        Vector3 tangent = points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position;
        Vector3 toView = view - p;
        Vector3 side = Vector3::Cross(tangent, toView).normalized();
        // Reusing the previous side keeps the ribbon's width here, where the cross product gives
        // no direction.
        if (side.sqrMagnitude() == 0.0f) side = lastSide;  // looking straight down the ribbon
        lastSide = side;
        float h = points[i].width * 0.5f;
        left[i] = p - side * h;
        right[i] = p + side * h;
    }
    out.reserve(out.size() + (n - 1) * 6);
    for (size_t i = 0; i + 1 < n; ++i) {
        float u0 = along[i] / total, u1 = along[i + 1] / total;
        RibbonVertex a{left[i], points[i].color, {u0, 0.0f}};
        RibbonVertex b{right[i], points[i].color, {u0, 1.0f}};
        RibbonVertex c{right[i + 1], points[i + 1].color, {u1, 1.0f}};
        RibbonVertex d{left[i + 1], points[i + 1].color, {u1, 0.0f}};
        // Both sides are drawn (culling off), so the winding only has to be consistent.
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void TrailPath::Update(Vector3 position, float now) {
    // Runs even when not emitting, so a stopped trail goes on shrinking until it is empty.
    std::erase_if(_points, [&](const Sample& s) { return now - s.time >= time; });
    if (!emitting) return;
    // Two samples are needed first: a fixed one and the moving head after it.
    if (_points.size() < 2) {
        _points.push_back({position, now});
        return;
    }
    // The head follows the emitter; once it is far enough from the previous point it stays.
    Sample& head = _points.back();
    const Sample& previous = _points[_points.size() - 2];
    head = {position, now};
    // The old head becomes fixed and a new one starts on the same spot. With a minimum of 0.5, a
    // head 0.3 from the previous point just moves on; at 0.6 it is left behind.
    if (Vector3::Distance(head.position, previous.position) >= minVertexDistance)
        _points.push_back({position, now});
}

void TrailPath::BuildPoints(float now, std::vector<RibbonPoint>& out) const {
    out.clear();
    float life = time > 0.0f ? time : 1e-3f;
    // Newest first, so t rises from 0 at the emitter towards 1 at the tail.
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) {
        // Drops the twin left when a head has just been split, which would make a segment of no
        // length.
        if (!out.empty() && Vector3::Distance(out.back().position, it->position) < 1e-5f) continue;
        float t = Mathf::Clamp01((now - it->time) / life);
        out.push_back({it->position, widthCurve.Evaluate(t) * widthMultiplier, colorGradient.Evaluate(t)});
    }
}

void BuildLinePoints(const std::vector<Vector3>& positions, const AnimationCurve& widthCurve,
                     float widthMultiplier, const Gradient& colors, bool loop,
                     std::vector<RibbonPoint>& out) {
    out.clear();
    std::vector<Vector3> path = positions;
    // Repeating the first point closes the loop; with two points it would only retrace the line.
    if (loop && path.size() > 2) path.push_back(path.front());
    size_t n = path.size();
    if (n == 0) return;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(path[i], path[i - 1]);
    float total = along.back();
    for (size_t i = 0; i < n; ++i) {
        // Points at lengths 0, 1 and 4 get t of 0, 0.25 and 1. If they all coincide, t is spread
        // by index instead: 0, 0.5 and 1 for three points.
        float t = total > 0.0f ? along[i] / total
                               : (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        out.push_back({path[i], widthCurve.Evaluate(t) * widthMultiplier, colors.Evaluate(t)});
    }
}

}  // namespace Engine
