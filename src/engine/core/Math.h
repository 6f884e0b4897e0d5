// Small value types and helpers for 2D game maths: vectors, colours, angles in degrees.
#pragma once

#include <algorithm>
#include <cmath>

namespace rk {

inline constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr Vec2& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vec2&) const = default;
};
constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}  // NOLINT: implicit widening
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
};
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

// Colours are stored unclamped; renderers clamp when they draw.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour channels, so halving a colour also halves its opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

constexpr float Deg2Rad(float deg) {
  return deg * (kPi / 180.0f);
}
constexpr float Rad2Deg(float rad) {
  return rad * (180.0f / kPi);
}

constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
constexpr float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The z component of the 3D cross product: positive when b lies counter-clockwise of a, negative
// when clockwise, zero when they are parallel. For (1, 0) and (0, 1) it is 1.
constexpr float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
constexpr float LengthSquared(Vec2 v) {
  return Dot(v, v);
}
constexpr float LengthSquared(Vec3 v) {
  return Dot(v, v);
}
inline float Length(Vec2 v) {
  return std::sqrt(LengthSquared(v));
}
inline float Length(Vec3 v) {
  return std::sqrt(LengthSquared(v));
}
inline float Distance(Vec2 a, Vec2 b) {
  return Length(a - b);
}
inline float Distance(Vec3 a, Vec3 b) {
  return Length(a - b);
}
// Unit vector along v, or the zero vector when v is (nearly) zero.
inline Vec2 Normalized(Vec2 v) {
  float l = Length(v);
  // Below this length the division is skipped, which keeps a zero vector from giving NaN
  // components.
  return l > 1e-9f ? v / l : Vec2{};
}
inline Vec3 Normalized(Vec3 v) {
  float l = Length(v);
  return l > 1e-9f ? v / l : Vec3{};
}

// Expects lo <= hi. A NaN v fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
// t is not clamped: Lerp(10, 20, 0.5) is 15 and Lerp(10, 20, 1.5) runs on to 25. Pass t through
// Clamp01 to stay between the ends.
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
constexpr Color Lerp(Color a, Color b, float t) {
  return a + (b - a) * t;
}

// Rotates v counter-clockwise by deg degrees.
inline Vec2 Rotate(Vec2 v, float deg) {
  float c = std::cos(Deg2Rad(deg)), s = std::sin(Deg2Rad(deg));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Angle wrapped into [0, 360).
inline float WrapAngle360(float deg) {
  // fmod keeps the sign of deg, so -90 stays -90 and needs one turn added to become 270.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder such as -1e-8 rounds to exactly 360 in float, which
  // the half-open range excludes.
  return r >= 360.0f ? 0.0f : r;
}

// Shortest signed difference from `from` to `to`, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it wraps to 340, which
  // becomes -20. Exactly 180 stays positive.
  float d = WrapAngle360(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

// Turns `from` towards `to` the shortest way by at most maxDegrees (result not wrapped).
inline float TurnTowards(float from, float to, float maxDegrees) {
  float d = DeltaAngle(from, to);
  // Landing on the target when it is within reach prevents overshoot. From 350 to 10, a limit of 5
  // gives 355, while a limit of 30 gives 370, not 10.
  if (std::fabs(d) <= maxDegrees) return from + d;
  return from + (d > 0 ? maxDegrees : -maxDegrees);
}

// Signed angle in degrees from a to b, counter-clockwise positive, in (-180, 180].
inline float SignedAngle(Vec2 a, Vec2 b) {
  // A zero vector has no direction, so the angle is 0; 1e-18 is the square of the length limit in
  // Normalized.
  if (LengthSquared(a) < 1e-18f || LengthSquared(b) < 1e-18f) return 0.0f;
  // Cross and Dot are the sine and cosine scaled by the same product of lengths, so neither vector
  // needs normalizing first.
  float r = Rad2Deg(std::atan2(Cross(a, b), Dot(a, b)));
  // For opposite vectors atan2 gives -180 when the cross product is a negative zero; folding it to
  // 180 keeps one answer for a half turn.
  return r <= -180.0f ? 180.0f : r;
}

// Unsigned angle in degrees between a and b, in [0, 180].
inline float Angle(Vec2 a, Vec2 b) {
  return std::fabs(SignedAngle(a, b));
}

}  // namespace rk
