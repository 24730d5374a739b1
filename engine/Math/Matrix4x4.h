#pragma once
// 4x4 matrix, column-major like OpenGL expects (m[column * 4 + row]); points are columns.

#include <array>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    std::array<float, 16> m{};

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }
    /// Left-handed view-to-clip projection (camera looks down +z), clip depth in [-1, 1].
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// World-to-view matrix of a camera at eye looking at target (left-handed, +z forward).
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

    float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    Vector4 GetColumn(int c) const { return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)}; }
    Vector4 GetRow(int r) const { return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    /// Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform of a point (ignores the projective row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    const float* data() const { return m.data(); }
};

}  // namespace Engine
