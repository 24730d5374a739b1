/*
 * Builds and applies transforms for column points, so in a product the right-hand matrix acts
 * first. The builders start from a zeroed or identity matrix and fill in only the entries that
 * differ. LookAt builds the camera's own placement with TRS and inverts it to get the view, whose
 * +z depth Perspective and Ortho then map to -1 to 1.
 */
#include "engine/Math/Matrix4x4.h"

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    // Each of the first three columns is the image of a local axis, so scale acts before rotation.
    Vector3 cx = q * Vector3::right() * s.x;
    Vector3 cy = q * Vector3::up() * s.y;
    Vector3 cz = q * Vector3::forward() * s.z;
    r(0, 0) = cx.x; r(1, 0) = cx.y; r(2, 0) = cx.z;
    r(0, 1) = cy.x; r(1, 1) = cy.y; r(2, 1) = cy.z;
    r(0, 2) = cz.x; r(1, 2) = cz.y; r(2, 2) = cz.z;
    r(0, 3) = p.x;  r(1, 3) = p.y;  r(2, 3) = p.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float f = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 the two terms are 2 and -3: z 1 gives -1 over w 1, and z 3 gives 3
    // over w 3, so -1 and 1. zNear and zFar must differ.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies view z into w, so the later divide shrinks distant things.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    Quaternion q = Quaternion::LookRotation(target - eye, up);
    return TRS(eye, q, Vector3::one()).inverse();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, c);
            r(row, c) = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    for (int row = 0; row < 4; ++row) {
        r[row] = (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A w of 0 has no finite image; using 1 avoids the division by zero.
    float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // A w of 0 cancels the translation column.
    Vector4 r = *this * Vector4(v, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    glm::mat4 g = glm::make_mat4(m.data());
    glm::mat4 inv = glm::inverse(g);
    Matrix4x4 r;
    // Both types store column after column, so the floats copy across without a transpose. A
    // singular matrix is not detected.
    std::memcpy(r.m.data(), glm::value_ptr(inv), sizeof(float) * 16);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(c, row) = (*this)(row, c);
    return r;
}

}  // namespace Engine
