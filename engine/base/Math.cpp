/*
 * Does the heavier scalar, vector, rotation, matrix, box and colour arithmetic. The functions
 * share no mutable state: they work on values, and only the Bounds growers and SmoothDamp's
 * velocity change something in place. Euler conversion, quaternion normalising and matrix
 * inversion work in double and narrow to float at the end to limit rounding error. Degenerate
 * input often gets a fixed answer, and other code builds on that: LookRotation tests the result of
 * Normalized against exact zero, and RotateTowards turns the result of Angle into the blend factor
 * for Slerp.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Below this length a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;

// Degrees wrapped into 0..360 as a float; never returns -0 or 360 itself.
float Wrap360(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs one more turn to become 330.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative angle such as -1e-10 becomes just under 360 in double and rounds to 360 as a
    // float, so the check comes after narrowing. Comparing with 0 also catches -0.
    if (f >= 360.0f || f == 0.0f) return 0.0f;
    return f;
}

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Spherical blend; t in 0..1, shorter way round.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    double cosTheta = Quaternion::Dot(a, b);
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter arc.
    if (cosTheta < 0) {
        b = Negated(b);
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations sinTheta approaches 0 and the divisions below lose their meaning;
    // a linear blend is practically the same there.
    if (cosTheta > 0.9995) return Quaternion::Nlerp(a, b, t);
    double theta = std::acos(cosTheta);
    double sinTheta = std::sin(theta);
    double wa = std::sin((1 - t) * theta) / sinTheta;
    double wb = std::sin(t * theta) / sinTheta;
    return Quaternion::Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                                  static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

} // namespace

// ---- Mathf ----

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids 0 / 0. With a > b the formula still works: a = 10, b = 0, value = 8 gives -2 / -10 =
    // 0.2.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A zero, negative or NaN step leaves both position and velocity untouched.
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial fit of exp(-x), good for the small x of a frame step.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    // Limits the gap the spring sees, which caps its speed. With maxSpeed 10 and smoothTime 0.5, a
    // gap of 20 is treated as 5, and target is moved to 5 units from current. originalTarget keeps
    // the real goal for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: land on the target and stop.
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the values: near 1000000 it is about 1. The denormal floor is
    // needed because the comparison is strict, so two zeros would otherwise not count as equal.
    return std::fabs(b - a) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
}

float Mathf::RoundHalfToEven(float value) {
    // Infinity must leave here, since infinity minus its own floor would be NaN.
    if (!std::isfinite(value)) return value;
    float lower = std::floor(value);
    float diff = value - lower;  // exact for floats
    if (diff > 0.5f) return lower + 1;
    if (diff < 0.5f) return lower;
    // Exactly halfway: 2.5 has the even floor 2 and keeps it, while -2.5 has the odd floor -3 and
    // goes up to -2.
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

int Mathf::RoundHalfToEvenInt(float value) {
    if (std::isnan(value)) return 0;
    float r = RoundHalfToEven(value);
    // The largest int has no exact float, so the test uses 2^31, the first float too big to cast.
    // On the negative side -2^31 is itself a valid int, hence the strict comparison.
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0) return 0.0f;
    // floor makes negative input wrap upwards: t = -30 with length 360 gives -30 + 360 = 330. The
    // clamp holds results that rounding pushes slightly outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it wraps to 340 and
    // becomes -20. Exactly half a turn stays +180.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

Vector3 Mathf::EvaluateQuadratic(Vector3 a, Vector3 b, Vector3 c, float t) {
    t = Clamp01(t);
    return Vector3::LerpUnclamped(Vector3::LerpUnclamped(a, b, t), Vector3::LerpUnclamped(b, c, t), t);
}

Vector3 Mathf::EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    // The outer blend is unclamped, so t must be limited here and not just inside
    // EvaluateQuadratic.
    t = Clamp01(t);
    return Vector3::LerpUnclamped(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

// ---- Vectors ----

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    float length = Magnitude();
    // Returns an exact zero vector at or below the threshold, which callers can compare with ==.
    return length > kNormalizeEpsilon ? *this / length : Zero();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 delta = target - current;
    float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0) return target;
    return current + delta / distance * maxDistance;
}

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    float length = Magnitude();
    return length > kNormalizeEpsilon ? *this / length : Zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = delta.Magnitude();
    // The zero test matters when maxDistance is negative: the first test then fails and the
    // division would be by 0. A negative maxDistance otherwise moves away from target.
    if (distance <= maxDistance || distance == 0) return target;
    return current + delta / distance * maxDistance;
}

// ---- Quaternion ----

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Quaternions use half angles, so degrees are multiplied by pi / 360: 90 becomes pi / 4.
    double hx = xDegrees * kPi / 360.0, hy = yDegrees * kPi / 360.0, hz = zDegrees * kPi / 360.0;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz written out.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::FromEulerZ(float degrees) {
    double half = degrees * kPi / 360.0;
    return {0, 0, static_cast<float>(std::sin(half)), static_cast<float>(std::cos(half))};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n == 0) return {};
    // Dividing by the squared length makes the result independent of the quaternion's scale.
    double s = 2.0 / n;
    // The rotation matrix entries that the z-x-y order exposes.
    double m00 = 1 - s * (qy * qy + qz * qz), m02 = s * (qx * qz + qy * qw);
    double m10 = s * (qx * qy + qz * qw), m11 = 1 - s * (qx * qx + qz * qz), m12 = s * (qy * qz - qx * qw);
    double m20 = s * (qx * qz - qy * qw), m22 = 1 - s * (qx * qx + qy * qy);
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    double sinX = std::clamp(-m12, -1.0, 1.0);
    // asin covers only -90..90, so x comes back in 0..90 or 270..360. Euler(100, 0, 0) therefore
    // reads back as about (80, 180, 180), the same rotation in other angles.
    double ax = std::asin(sinX), ay, az;
    if (std::fabs(sinX) < 0.999999) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all in y.
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    constexpr double toDeg = 180.0 / kPi;
    return {Wrap360(ax * toDeg), Wrap360(ay * toDeg), Wrap360(az * toDeg)};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u(x, y, z);
    // Equals q * v * inverse(q) for a unit quaternion, with two cross products instead of two full
    // quaternion products. A quaternion of another length would also distort the vector.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n == 0) return Identity();
    // Dividing the conjugate by the squared length gives the true inverse even when q is not of
    // unit length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    double length = std::sqrt(static_cast<double>(Dot(q, q)));
    // Written as a negated comparison so that a NaN length also gives the identity.
    if (!(length > 1e-12)) return Identity();
    return {static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length),
            static_cast<float>(q.w / length)};
}

Quaternion Quaternion::Nlerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = Negated(b);
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // up need not be perpendicular to forward: this cross product drops the part of up along f,
    // and u is rebuilt below from f and r.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (f == Vector3::Zero() || r == Vector3::Zero()) return Identity();
    Vector3 u = Vector3::Cross(f, r);
    // The basis (r, u, f) as the columns of a rotation matrix, turned into a quaternion from its largest
    // diagonal term, which keeps the division well away from zero.
    double m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Without rotation the trace is 3, s is 4 and qw is 1. A half turn about z has trace -1 and
    // m22 largest, so the last branch gives qz = 1 with qw = 0, where dividing by qw would fail.
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        qw = 0.25 * s, qx = (m21 - m12) / s, qy = (m02 - m20) / s, qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        qw = (m21 - m12) / s, qx = 0.25 * s, qy = (m01 + m10) / s, qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        qw = (m02 - m20) / s, qx = (m01 + m10) / s, qy = 0.25 * s, qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        qw = (m10 - m01) / s, qx = (m02 + m20) / s, qy = (m12 + m21) / s, qz = 0.25 * s;
    }
    return Normalize({static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. A negative or NaN t returns from
    // unchanged, so a negative step does not turn away.
    float t = maxDegrees / angle;
    if (t >= 1) return to;
    if (!(t > 0)) return from;
    return Slerp(from, to, t);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The relative rotation's half angle by atan2 stays accurate near 0, where acos of the dot does not.
    Quaternion d = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    // Both atan2 arguments scale with the quaternions' lengths, so the ratio needs no normalising.
    // Taking the absolute value of w treats q and -q alike and keeps the angle within 180.
    double vectorPart = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    return static_cast<float>(2.0 * std::atan2(vectorPart, std::fabs(double(d.w))) * 180.0 / kPi);
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Starts as the identity, so the bottom row is already (0, 0, 0, 1). Each column below is a
    // rotated axis times its own scale; q must be of unit length for the rotation part to hold.
    Matrix4x4 r;
    r(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
    r(1, 0) = 2 * (xy + wz) * scale.x;
    r(2, 0) = 2 * (xz - wy) * scale.x;
    r(0, 1) = 2 * (xy - wz) * scale.y;
    r(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
    r(2, 1) = 2 * (yz + wx) * scale.y;
    r(0, 2) = 2 * (xz + wy) * scale.z;
    r(1, 2) = 2 * (yz - wx) * scale.z;
    r(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The product goes into a separate matrix because every entry of both operands is still needed
    // while it is built.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    const Matrix4x4& a = *this;
    float wv = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    return wv == 0 ? r : r / wv;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return MultiplyVector(p) + Vector3(a(0, 3), a(1, 3), a(2, 3));
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    double m[3][3];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) m[row][col] = a(row, col);
    // Cofactors of the upper 3x3, transposed (the adjugate).
    double c[3][3] = {
        {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][1] * m[1][2] - m[0][2] * m[1][1]},
        {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2]},
        {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1], m[0][0] * m[1][1] - m[0][1] * m[1][0]},
    };
    // The first row times the first column of the adjugate gives the determinant, reusing
    // cofactors already computed.
    double det = m[0][0] * c[0][0] + m[0][1] * c[1][0] + m[0][2] * c[2][0];
    Matrix4x4 r;
    if (det == 0 || !std::isfinite(det)) {
        // The loop also clears the identity's diagonal, bottom-right 1 included, so the result is
        // recognisably all zeros.
        for (float& v : r.m) v = 0;
        return r;
    }
    double t[3] = {a(0, 3), a(1, 3), a(2, 3)};
    for (int row = 0; row < 3; ++row) {
        double translated = 0;
        for (int col = 0; col < 3; ++col) {
            double v = c[row][col] / det;
            r(row, col) = static_cast<float>(v);
            // The inverse translation is -(inverse 3x3) * t, summed from the unrounded double
            // entries. For a scale of 2 and a translation of 6 it is -3.
            translated -= v * t[col];
        }
        r(row, 3) = static_cast<float>(translated);
    }
    return r;
}

// ---- Bounds ----

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    // Sets the fields directly, because the two-argument constructor expects a full size and would
    // halve the extents again.
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(Vector3 p) {
    // Both corners are read before the box is overwritten. A default box is a point at the origin,
    // so growing one keeps the origin inside.
    Vector3 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

void Bounds::Encapsulate(const Bounds& o) {
    // Two opposite corners are enough, since they hold the box's extremes on every axis.
    Encapsulate(o.min());
    Encapsulate(o.max());
}

// The amount is shared between both sides: 2 adds 1 to each extent. The center stays put.
void Bounds::Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

// ---- Color ----

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color32 Color::ToColor32() const {
    // Clamping first keeps the rounded value within a byte and turns NaN into 0. lround sends
    // halves away from zero, so 0.5 gives 127.5 and then 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(r), channel(g), channel(b), channel(a)};
}

} // namespace engine
