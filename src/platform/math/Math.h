// Engine math: vectors, quaternions, 4x4 matrices, colours and the scalar helpers of Mathf.
// Conventions: left-handed world (x right, y up, z forward), angles in degrees at the API.
#pragma once

#include <algorithm>
#include <cmath>

namespace Pellix::Engine {

// Used for screen points and their deltas; starts at zero.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison of the components, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Serves for positions, directions, scales and Euler angles alike. Dividing by a scalar does not
// check for zero; Normalized does.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        const float l = Length();
        // Vectors too short to have a direction give the zero vector instead of dividing by nearly
        // nothing, so the result is not always of length 1.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the factors sets the sign: Cross(Right, Up) is Forward, and swapping them gives its
// negative.
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Multiplies component by component, unlike Dot, which adds the products up.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped here, unlike in Mathf::Lerp: 1.5 goes half the distance beyond b.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Homogeneous coordinates: w = 1 lets a matrix's translation act on the point, w = 0 switches it
// off.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4&) const = default;
};

// Unit quaternion (x, y, z, w).
struct Quat {
    // The default is no rotation; all four at zero would not be a rotation at all.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    // Rotation by `degrees` around `axis` (need not be normalised).
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation z, then x, then y (degrees), as editors show Euler angles.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    Vec3 EulerAngles() const;
    // a * b turns by b first and then by a. Swapping the factors generally gives another rotation.
    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Short form of q * v * inverse(q), valid for unit quaternions only. Turning Forward by 90
    // degrees around up: t is (1.414, 0, 0), t * w is (1, 0, 0), Cross(u, t) is (0, 0, -1), and
    // the sum with v is (1, 0, 0), which is Right.
    Vec3 operator*(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // Negating the axis part undoes the rotation only at unit length, as there is no division by
    // the squared length. Call Normalized first if rounding may have built up.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        const float l = std::sqrt(x * x + y * y + z * z + w * w);
        // Falls back to the identity, so even a quaternion near zero gives a usable rotation.
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // Compares components, so q and -q count as different though they rotate alike.
    constexpr bool operator==(const Quat&) const = default;
    // t is clamped to 0..1, so this never turns past either end.
    static Quat Slerp(Quat a, Quat b, float t);
};

// Column-major 4x4 matrix: m[column * 4 + row].
struct Mat4 {
    // Starts as the identity. Mat4::Inverse relies on this for its result when there is no
    // inverse.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Perspective projection (OpenGL clip space), vertical field of view in degrees.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    // View matrix for a camera at `eye` with rotation `rot` looking along its local +z.
    static Mat4 View(Vec3 eye, Quat rot);
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
};

// Starts as opaque white. Channels normally run from 0 to 1, but nothing here clamps them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // The operators treat alpha like the other channels. Results may leave 0..1, which Lerp needs,
    // since b - a can be negative.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
    // "#RRGGBB" or "#RRGGBBAA"; returns false on anything else.
    static bool FromHex(const char* text, Color& out);
};

// Scalar helpers without state; the angle functions of the standard library take radians, hence
// the two conversion factors.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Expects lo <= hi. A NaN fails both comparisons and comes through unchanged.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works for a falling range: from 10 to 0, the value 4 gives -6 / -10 = 0.6. Equal ends
    // give 0 instead of a division by zero.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        // An empty or negative range has nothing to wrap into; returning 0 also avoids the
        // division.
        if (length <= 0) return 0;
        // floor rounds down for negative t too: Repeat(-1, 4) is -1 + 4 = 3. The clamp catches
        // results that rounding pushes just outside.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        // One round trip is twice the length. With length 4, t = 5 gives 4 - |5 - 4| = 3, on the
        // way back.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Within reach it returns the target itself, so repeated calls land on it exactly and do
        // not swing around it.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
        const Vec3 d = target - current;
        const float l = d.Length();
        // The second test keeps the division below away from a zero length even when maxDelta is
        // negative.
        if (l <= maxDelta || l < 1e-9f) return target;
        // Steps along the straight line to the target, so maxDelta limits the whole distance and
        // not each axis.
        return current + d / l * maxDelta;
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value but never falls below 1e-6: around 1000 it is
        // about 0.001, and for values up to 1 it stays at 1e-6.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    // t is a fraction of the way, not a value between a and b. The curve is flat at both ends: t =
    // 0.25 becomes 0.0625 * 2.5, about 0.156, while 0.5 stays 0.5.
    static float SmoothStep(float a, float b, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return a + (b - a) * t;
    }
};

} // namespace Pellix::Engine
