/*
 * Builds and combines 4x4 transforms for column vectors, with the translation in m[12] to m[14].
 * Several builders set only the entries that differ from a default-constructed matrix and rely on
 * it for the rest. View turns world space into a camera space that looks along -Z, which the two
 * projections then map to clip space.
 */
#include "engine/render/Mat4.h"

#include <cmath>

#include "engine/math/Angle.h"

namespace engine {

Mat4 Mat4::Translation(const Vec3& t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Scale multiplies whole columns, so a point is scaled, then rotated, then moved. The quaternion
// must have unit length, or the rotation part brings its own scaling.
Mat4 Mat4::FromTrs(const Vec3& p, const Quat& q, const Vec3& s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::View(const Pose& pose) {
    // Inverse of a rigid pose: transposed rotation, rotated negative translation; then Z mirrored.
    Mat4 rot = FromTrs(Vec3::Zero(), pose.rotation, Vec3::One());
    Mat4 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.At(row, col) = rot.At(col, row);
    Vec3 t = r.TransformDirection(-pose.position);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    // Must come after the translation is stored, so that it is mirrored too. For an unrotated
    // camera at z = -5 the world origin gets z = 5, then -5, which is in front of the camera.
    for (int col = 0; col < 4; ++col) r.At(2, col) = -r.At(2, col);
    return r;
}

// `fieldOfView` is the full vertical angle in degrees. Depth runs from -1 at `n` to 1 at `f`: with
// n = 1 and f = 3, m[10] is -2 and m[14] is -3, so z = -3 gives 3, divided by w = 3.
Mat4 Mat4::Perspective(float fieldOfView, float aspect, float n, float f) {
    const float t = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
    Mat4 r;
    r.m[0] = t / aspect;
    r.m[5] = t;
    r.m[10] = (f + n) / (n - f);
    r.m[11] = -1;
    r.m[14] = 2 * f * n / (n - f);
    r.m[15] = 0;
    return r;
}

Mat4 Mat4::Orthographic(float halfWidth, float halfHeight, float n, float f) {
    Mat4 r;
    r.m[0] = 1 / halfWidth;
    r.m[5] = 1 / halfHeight;
    r.m[10] = -2 / (f - n);
    r.m[14] = -(f + n) / (f - n);
    return r;
}

// The right-hand matrix acts first on a point.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
            r.At(row, col) = sum;
        }
    return r;
}

Vec3 Mat4::TransformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformDirection(const Vec3& d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z, m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

void Mat4::NormalMatrix(float out[9]) const {
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    const float c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
    const float det = a * c00 + b * c01 + c * c02;
    // A flattened matrix yields all zeros instead of infinities.
    const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Inverse transpose = cofactor matrix / det; stored column-major.
    const float cof[3][3] = {{c00, c01, c02},
                             {c * h - b * i, a * i - c * g, b * g - a * h},
                             {b * f - c * e, c * d - a * f, a * e - b * d}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * inv;
}

// Holds only for a bottom row of 0, 0, 0, 1, so not for a perspective matrix. A zero determinant
// returns the default matrix.
Mat4 Mat4::AffineInverse() const {
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), k = At(2, 2);
    const float det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    Mat4 r;
    if (det == 0) return r;
    const float s = 1 / det;
    r.At(0, 0) = (e * k - f * h) * s, r.At(0, 1) = (c * h - b * k) * s, r.At(0, 2) = (b * f - c * e) * s;
    r.At(1, 0) = (f * g - d * k) * s, r.At(1, 1) = (a * k - c * g) * s, r.At(1, 2) = (c * d - a * f) * s;
    r.At(2, 0) = (d * h - e * g) * s, r.At(2, 1) = (b * g - a * h) * s, r.At(2, 2) = (a * e - b * d) * s;
    // The offset has to be undone in the inverted axes: scale 2 with offset 6 becomes scale 0.5
    // with offset -3.
    const Vec3 t = r.TransformDirection(-Translation());
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

}  // namespace engine
