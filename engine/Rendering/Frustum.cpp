/*
 * Turns a world-to-clip matrix into six inward-facing planes and tests boxes and points by their
 * signed distances to them; TransformBounds builds the axis-aligned box around a moved local box,
 * the form Intersects takes.
 */
#include "engine/Rendering/Frustum.h"

namespace Engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    Frustum f;
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside where -w <= x <= w, so the left plane is row 3 plus row 0 and the right
    // one row 3 minus row 0.
    std::array<Vector4, 6> raw = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (size_t i = 0; i < raw.size(); ++i) {
        Vector3 n{raw[i].x, raw[i].y, raw[i].z};
        float len = n.magnitude();
        // A zero normal stays undivided instead of producing NaN.
        if (len < 1e-12f) len = 1.0f;
        f._planes[i] = {n / len, raw[i].w / len};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& p : _planes) {
        // The box corner furthest along the plane's normal.
        Vector3 e = b.extents;
        float reach =
            Mathf::Abs(p.normal.x) * e.x + Mathf::Abs(p.normal.y) * e.y + Mathf::Abs(p.normal.z) * e.z;
        if (p.GetDistanceToPoint(b.center) + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : _planes) {
        if (p.GetDistanceToPoint(point) < 0.0f) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    for (int row = 0; row < 3; ++row) {
        out.extents[row] =
            Mathf::Abs(m(row, 0)) * e.x + Mathf::Abs(m(row, 1)) * e.y + Mathf::Abs(m(row, 2)) * e.z;
    }
    return out;
}

}  // namespace Engine
