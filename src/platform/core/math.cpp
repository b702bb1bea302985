/*
 * Holds the longer quaternion, matrix and colour operations. Matrices act on column vectors with
 * the translation in column 3, so in a product the right-hand matrix applies first. The rotation
 * code expects unit quaternions, and inverse() expects an affine matrix such as TRS or Ortho
 * builds.
 */
#include "platform/core/math.h"

#include <cstdlib>
#include <cstring>

namespace zv {

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): yaw about y, pitch about x, roll about z; degrees in [0, 360).
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push sinX just past 1, where asin gives NaN; the pitch is then set to exactly
    // 90 degrees up or down.
    float ex = std::fabs(sinX) >= 1.f ? std::copysign(Mathf::PI / 2.f, sinX) : std::asin(sinX);
    float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
    float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
    // Moves negative angles into range: -30 becomes 330.
    auto wrap = [](float rad) { return Mathf::Repeat(rad * Mathf::Rad2Deg, 360.f); };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Near-equal rotations, under about 3.6 degrees apart, make sin(th) tiny and the division
    // below imprecise, so plain linear weights are used.
    if (d > 0.9995f) {
        wa = 1.f - t;
        wb = t;
    } else {
        float th = std::acos(d), s = std::sin(th);
        // For rotations 90 degrees apart, th is 45 degrees, and t = 0.5 gives both weights
        // sin(22.5)/sin(45), about 0.541.
        wa = std::sin((1.f - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                 a.w * wa + b.w * wb};
    // Linear weights shorten the result slightly, so it is brought back to unit length.
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Scales first, then rotates, then translates: each rotation column is multiplied by its own axis
// scale. The bottom row stays as the identity left it.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Maps the given box to -1..1: with l = 0 and rt = 800, x = 400 lands on 0. z is negated. Opposite
// edges must differ, or the divisions have a zero divisor.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t) {
    Matrix4x4 r;
    r.at(0, 0) = 2.f / (rt - l);
    r.at(1, 1) = 2.f / (t - b);
    r.at(2, 2) = -1.f;
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

// Takes p as a point with w = 1 and ignores the bottom row, which is enough for affine matrices.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// For directions and offsets: the translation column is left out.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r;
    // A matrix too flat to invert gives the identity. A uniform scale of 0.00005 already does,
    // with a determinant of 1.25e-13.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.f / det;
    r.at(0, 0) = (e * i - f * h) * inv;
    r.at(0, 1) = (c * h - b * i) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = (f * g - d * i) * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = (c * d - a * f) * inv;
    r.at(2, 0) = (d * h - e * g) * inv;
    r.at(2, 1) = (b * g - a * h) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
    // Undoing p' = A p + t gives A⁻¹p' - A⁻¹t, so the new translation is the old one passed
    // through the inverted 3x3 part and negated.
    Vector3 it = r.MultiplyVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return white();
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return white();
    char* end = nullptr;
    unsigned long v = std::strtoul(hex + 1, &end, 16);
    // Any character that strtoul could not use makes the whole string invalid.
    if (*end != '\0') return white();
    // Six digits get an opaque alpha, so both forms unpack alike: "#ff8000" becomes ff8000ff,
    // about (1, 0.502, 0, 1).
    if (n == 6) v = (v << 8) | 0xff;
    return {((v >> 24) & 0xff) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f,
            (v & 0xff) / 255.f};
}

}  // namespace zv
