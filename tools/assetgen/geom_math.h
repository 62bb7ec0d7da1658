// Small vector and affine-matrix maths for building models. Y is up; angles
// are in degrees and turn the way glRotatef does (rot_y(90) takes +X to -Z).
#pragma once

#include <cmath>

namespace geom {

constexpr float kPi = 3.14159265358979f;

inline float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

struct V2 {
    float x = 0, y = 0;
};

struct V3 {
    float x = 0, y = 0, z = 0;
};

inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline V3 operator*(float s, V3 a) {
    return a * s;
}
inline float dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(V3 a) {
    return std::sqrt(dot(a, a));
}
// A zero vector comes back unchanged instead of causing a division by zero, so displace leaves a
// position that sits on its centre where it is.
inline V3 normalized(V3 a) {
    const float len = length(a);
    return len > 0 ? a * (1.0f / len) : a;
}

// Affine transform: a 3x3 linear part and a translation, applied as M * p + t.
struct Mat {
    // Starts as the identity, so the builders below write just the entries that differ from it.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    V3 t;

    V3 point(V3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    // Leaves out t, because a direction does not change when its two end points are moved
    // together.
    V3 vector(V3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    // The sign tells whether the linear part mirrors: scale(-1, 1, 1) gives -1, and mirroring a
    // second axis gives +1 again. append relies on it to decide whether triangles need turning
    // over.
    float determinant() const {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
};

// a * b: b applied first.
inline Mat operator*(const Mat& a, const Mat& b) {
    Mat r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    // Expanding a * (b * p + b.t) + a.t leaves a * b.t + a.t as the constant part, which is what
    // point returns for b.t. Order matters: translate(1, 0, 0) * scale(2) takes (1, 0, 0) to (3,
    // 0, 0), while the reverse product takes it to (4, 0, 0).
    r.t = a.point(b.t);
    return r;
}

inline Mat translate(V3 t) {
    Mat r;
    r.t = t;
    return r;
}
inline Mat translate(float x, float y, float z) {
    return translate(V3{x, y, z});
}
inline Mat scale(float x, float y, float z) {
    Mat r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}
inline Mat scale(float s) {
    return scale(s, s, s);
}

// Rotation about one axis, counter-clockwise when looking down the axis.
inline Mat rot_x(float degrees) {
    // Rounding leaves c tiny but not exactly 0 at 90 degrees, so turned coordinates should not be
    // compared for equality.
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Mat r;
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    return r;
}
// The minus sign sits below the diagonal here, unlike in rot_x and rot_z, because a positive turn
// about Y carries +Z towards +X: at 90 degrees s is 1 and (0, 0, 1) becomes (1, 0, 0).
inline Mat rot_y(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Mat r;
    r.m[0][0] = c;
    r.m[0][2] = s;
    r.m[2][0] = -s;
    r.m[2][2] = c;
    return r;
}
inline Mat rot_z(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Mat r;
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

} // namespace geom
