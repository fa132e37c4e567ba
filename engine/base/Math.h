#pragma once
// Value types of the engine: vectors, rotations, matrices, bounds, colours, rectangles, and the scalar
// helpers in Mathf. Plain data, passed by value. Angles are in degrees unless a name says otherwise.
#include <cstdint>
#include <limits>

namespace engine {

struct Vector3;

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

// value limited to min..max.
constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
// a + b held at the int range instead of overflowing (counters read from saved files may be at the limit).
constexpr int AddSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
// value limited to 0..1; NaN gives 0.
constexpr float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }
// a + (b - a) * t, t not limited.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// a + (b - a) * t with t limited to 0..1.
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies between a and b, limited to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// current moved towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring towards target reaching it in about smoothTime; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
// True when a and b differ by less than a millionth of the larger of them (or are both about zero).
bool Approximately(float a, float b);
// Nearest whole number; halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
float RoundHalfToEven(float value);
// RoundHalfToEven as an int, saturated to the int range; NaN gives 0.
int RoundHalfToEvenInt(float value);
// t wrapped into 0..length (a saw-tooth with period length).
float Repeat(float t, float length);
// Shortest signed difference target - current in degrees, in -180..180.
float DeltaAngle(float current, float target);
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

// Quadratic Bezier point at t (limited to 0..1), by de Casteljau.
Vector3 EvaluateQuadratic(Vector3 a, Vector3 b, Vector3 c, float t);
// Cubic Bezier point at t (limited to 0..1): the mix of the two quadratic points of (a, b, c) and (b, c, d).
Vector3 EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t);

} // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const;
    // Unit vector in the same direction; zero for a (near) zero vector.
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // t limited to 0..1.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // current moved in a straight line towards target by at most maxDistance.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const;
    // Unit vector in the same direction; zero for a (near) zero vector.
    Vector3 Normalized() const;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // t limited to 0..1.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // current moved in a straight line towards target by at most maxDistance.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
};

// Rotation as a unit quaternion. Default-constructed it is the identity.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation about z first, then x, then y (q = qy * qx * qz), angles in degrees.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation about z only: the one a 2D scene uses.
    static Quaternion FromEulerZ(float degrees);
    // The Euler angles (order as in Euler) that give this rotation, each in 0..360.
    Vector3 EulerAngles() const;

    // Applies o first, then this.
    Quaternion operator*(Quaternion o) const;
    // v rotated by this rotation.
    Vector3 operator*(Vector3 v) const;

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Inverse(Quaternion q);
    // q scaled to unit length; the identity for a zero quaternion.
    static Quaternion Normalize(Quaternion q);
    // Normalised linear blend from a to b along the shorter way, t limited to 0..1.
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t);
    // The rotation whose z axis points along forward and whose y axis lies as near up as forward allows;
    // the identity when forward is zero, or up is zero or along forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // from turned towards to by at most maxDegrees (at a constant angular rate); never past to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    // Angle in degrees (0..180) of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
};

// 4x4 matrix stored column-major: element (row, col) is m[col * 4 + row]. Default-constructed it is the identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    constexpr bool operator==(const Matrix4x4&) const = default;

    static constexpr Matrix4x4 Identity() { return {}; }
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    // Applies o first, then this.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Full projective transform of a point (divided by w; left undivided when w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction transform: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix (bottom row (0, 0, 0, 1)); all zeros when singular (e.g. a zero scale).
    Matrix4x4 Inverse() const;
};

// Axis-aligned 3D box given by its center and half size (extents).
struct Bounds {
    Vector3 center, extents;
    constexpr Bounds() = default;
    // Note: takes the full size, as game code reads it; it keeps half of it.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}
    constexpr bool operator==(const Bounds&) const = default;

    static Bounds FromMinMax(Vector3 min, Vector3 max);
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr Vector3 size() const { return extents * 2.0f; }

    // True when the point lies inside or on the surface.
    bool Contains(Vector3 point) const;
    // True when the boxes share any point: touching faces count as intersecting.
    bool Intersects(const Bounds& other) const;
    // Grows to include the point.
    void Encapsulate(Vector3 point);
    // Grows to include the other box.
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (extents by half of it).
    void Expand(float amount);
    void Expand(Vector3 amount);
};

struct Color32;

// Colour with float channels in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Component-wise product (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Channel-wise blend, t limited to 0..1.
    static Color Lerp(Color a, Color b, float t);
    // Channels limited to 0..1 and rounded to the nearest of 0..255.
    Color32 ToColor32() const;
};

// Colour with 8-bit channels.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr bool operator==(const Color32&) const = default;

    // Channels divided by 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Axis-aligned rectangle; (x, y) is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : x(x), y(y), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool operator==(const Rect&) const = default;

    // True for points on the minimum edges and inside; the maximum edges are outside.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // True when the interiors overlap; rectangles that only touch do not.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

} // namespace engine
