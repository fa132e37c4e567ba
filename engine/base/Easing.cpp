/*
 * Maps a progress value to a point between start and end along a chosen curve. The curves are
 * plain functions of progress in double; Apply wraps each one with clamping and scaling, and the
 * functions in Easing give these wrappers one common signature. The kCurves table ties each
 * EaseType to its name and function, and the lookups at the end by type or name go through it.
 * Adding a curve takes a formula, a wrapper, an enumerator and a table row in the same position.
 */
#include "engine/base/Easing.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // overshoot of the back curves: about 10 %

// Normalised curves: progress in 0..1 to 0..1 (the back, elastic and spring ones leave that range in between).
double InQuad(double t) { return t * t; }
// Equals 1 - (1 - t)^2: halfway in time it has covered 0.75 of the way.
double OutQuad(double t) { return -t * (t - 2); }
// The InOut curves run the In shape at half size, then its mirror image; the factor is chosen so
// that both halves meet at 0.5, here 2 * 0.25.
double InOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
double InCubic(double t) { return t * t * t; }
// The Out forms shift t to -1..0, so the flat part of the power falls at the end.
double OutCubic(double t) { t -= 1; return t * t * t + 1; }
double InOutCubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); }
double InQuart(double t) { return t * t * t * t; }
double OutQuart(double t) { t -= 1; return 1 - t * t * t * t; }
double InOutQuart(double t) { return t < 0.5 ? 8 * t * t * t * t : 1 - 8 * std::pow(1 - t, 4); }
double InQuint(double t) { return t * t * t * t * t; }
double OutQuint(double t) { t -= 1; return t * t * t * t * t + 1; }
double InOutQuint(double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - 16 * std::pow(1 - t, 5); }
double InSine(double t) { return 1 - std::cos(t * kPi / 2); }
double OutSine(double t) { return std::sin(t * kPi / 2); }
double InOutSine(double t) { return -0.5 * (std::cos(kPi * t) - 1); }
// The exponential curves never reach 0 (or 1) by formula, so the ends are pinned.
double InExpo(double t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)); }
// Without the pin the end would be 1 - 2^-10, about 0.999, and an animation would stop just short.
// The start needs none, as 1 - 2^0 is 0.
double OutExpo(double t) { return t == 1 ? 1 : 1 - std::exp2(-10 * t); }
double InOutExpo(double t) {
    if (t == 0 || t == 1) return t;
    return t < 0.5 ? 0.5 * std::exp2(20 * t - 10) : 1 - 0.5 * std::exp2(-20 * t + 10);
}
// A quarter circle. The root needs t within 0..1, which Apply's clamp ensures; beyond that it
// would be NaN.
double InCirc(double t) { return 1 - std::sqrt(1 - t * t); }
double OutCirc(double t) { t -= 1; return std::sqrt(1 - t * t); }
// Doubling t gives each half a full quarter circle. At t = 0.5 the second half takes over with t =
// -1 and yields 0.5 * (0 + 1).
double InOutCirc(double t) {
    t *= 2;
    if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
    t -= 2;
    return 0.5 * (std::sqrt(1 - t * t) + 1);
}
double OutBounce(double t) {
    // Four parabolas of width 1, 1/2, 1/4 and 1/8 of 2.75; the first ends on the ground at 1/2.75. That one
    // includes the float nearest 1/2.75 and is capped at 1, so the contact hits end exactly.
    constexpr double k = 7.5625;
    if (t <= double(Easing::BounceFirstContact)) return std::min(1.0, k * t * t);
    // Centred on 1.5/2.75, where the height is lowest at 0.75. At the edge 2/2.75 the offset is
    // 0.5/2.75, adding 0.25 to reach 1 again. The next two arcs dip only to 0.9375 and 0.984375 in
    // the same way.
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return k * t * t + 0.75; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return k * t * t + 0.9375; }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}
// The Out curve reversed in both time and height, so the small bounces come first.
double InBounce(double t) { return 1 - OutBounce(1 - t); }
double InOutBounce(double t) { return t < 0.5 ? 0.5 * InBounce(2 * t) : 0.5 * OutBounce(2 * t - 1) + 0.5; }
// The back curves as t^3 + s t^2 (t - 1), which is exact at both ends.
double InBack(double t) { return t * t * t + kBack * t * t * (t - 1); }
// Rises to about 1.1 before settling at 1.
double OutBack(double t) { t -= 1; return t * t * t + kBack * t * t * (t + 1) + 1; }
double InOutBack(double t) {
    // Each half covers only half the distance, so the overshoot constant is enlarged to keep about
    // 10 % of the whole way.
    constexpr double s = kBack * 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * t + s * t * t * (t - 1));
    t -= 2;
    return 0.5 * (t * t * t + s * t * t * (t + 1) + 2);
}
// A sine of period 0.3 whose swing grows as 2^(10t). The quarter-period shift s puts a crest at
// the end, where the formula gives 1; at the start a remainder of up to 2^-10 could be left, hence
// the pins.
double InElastic(double t) {
    if (t == 0 || t == 1) return t;
    constexpr double p = 0.3, s = p / 4;
    t -= 1;
    return -std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / p);
}
double OutElastic(double t) {
    if (t == 0 || t == 1) return t;
    constexpr double p = 0.3, s = p / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
double InOutElastic(double t) {
    if (t == 0 || t == 1) return t;
    constexpr double p = 0.45, s = p / 4;
    // Progress becomes -1..1 with the middle at 0, where the sine is -1 and both branches give
    // 0.5.
    t = 2 * t - 1;
    if (t < 0) return -0.5 * std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / p);
    return 0.5 * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
// A sine that quickens with t while (1 - t)^2.2 damps it, added to plain progress and stretched by
// a factor falling from 2.2 to 1. At t = 0 the sum is 0, and at t = 1 the sine term vanishes,
// leaving 1. The power needs 1 - t not to be negative.
double SpringCurve(double t) {
    return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}
// Unlike the others this ends where it began: a fading swing around 0, about 0.59 at t = 0.075,
// that is back at 0 when t is 1.
double PunchCurve(double t) {
    if (t == 0 || t == 1) return 0;
    constexpr double period = 0.3;
    return std::exp2(-10 * t) * std::sin(t * 2 * kPi / period);
}

template <double (*Curve)(double)> float Apply(float start, float end, float value) {
    // NaN needs its own test, as its comparisons are all false and clamp would let it through; it
    // counts as progress 0. Infinities clamp to the ends.
    double t = std::isnan(value) ? 0.0 : std::clamp(double(value), 0.0, 1.0);
    // Only progress is clamped, not the result, so back, elastic and spring curves can pass beyond
    // start or end.
    return static_cast<float>(double(start) + (double(end) - double(start)) * Curve(t));
}

double LinearCurve(double t) { return t; }

struct Entry {
    EaseType type;
    const char* name;
    EasingFunction function;
};

// A row's position must equal its enumerator's value, because Find indexes the table directly.
constexpr Entry kCurves[] = {
    {EaseType::Linear, "Linear", Easing::Linear},
    {EaseType::EaseInQuad, "EaseInQuad", Easing::EaseInQuad},
    {EaseType::EaseOutQuad, "EaseOutQuad", Easing::EaseOutQuad},
    {EaseType::EaseInOutQuad, "EaseInOutQuad", Easing::EaseInOutQuad},
    {EaseType::EaseInCubic, "EaseInCubic", Easing::EaseInCubic},
    {EaseType::EaseOutCubic, "EaseOutCubic", Easing::EaseOutCubic},
    {EaseType::EaseInOutCubic, "EaseInOutCubic", Easing::EaseInOutCubic},
    {EaseType::EaseInQuart, "EaseInQuart", Easing::EaseInQuart},
    {EaseType::EaseOutQuart, "EaseOutQuart", Easing::EaseOutQuart},
    {EaseType::EaseInOutQuart, "EaseInOutQuart", Easing::EaseInOutQuart},
    {EaseType::EaseInQuint, "EaseInQuint", Easing::EaseInQuint},
    {EaseType::EaseOutQuint, "EaseOutQuint", Easing::EaseOutQuint},
    {EaseType::EaseInOutQuint, "EaseInOutQuint", Easing::EaseInOutQuint},
    {EaseType::EaseInSine, "EaseInSine", Easing::EaseInSine},
    {EaseType::EaseOutSine, "EaseOutSine", Easing::EaseOutSine},
    {EaseType::EaseInOutSine, "EaseInOutSine", Easing::EaseInOutSine},
    {EaseType::EaseInExpo, "EaseInExpo", Easing::EaseInExpo},
    {EaseType::EaseOutExpo, "EaseOutExpo", Easing::EaseOutExpo},
    {EaseType::EaseInOutExpo, "EaseInOutExpo", Easing::EaseInOutExpo},
    {EaseType::EaseInCirc, "EaseInCirc", Easing::EaseInCirc},
    {EaseType::EaseOutCirc, "EaseOutCirc", Easing::EaseOutCirc},
    {EaseType::EaseInOutCirc, "EaseInOutCirc", Easing::EaseInOutCirc},
    {EaseType::EaseInBounce, "EaseInBounce", Easing::EaseInBounce},
    {EaseType::EaseOutBounce, "EaseOutBounce", Easing::EaseOutBounce},
    {EaseType::EaseInOutBounce, "EaseInOutBounce", Easing::EaseInOutBounce},
    {EaseType::EaseInBack, "EaseInBack", Easing::EaseInBack},
    {EaseType::EaseOutBack, "EaseOutBack", Easing::EaseOutBack},
    {EaseType::EaseInOutBack, "EaseInOutBack", Easing::EaseInOutBack},
    {EaseType::EaseInElastic, "EaseInElastic", Easing::EaseInElastic},
    {EaseType::EaseOutElastic, "EaseOutElastic", Easing::EaseOutElastic},
    {EaseType::EaseInOutElastic, "EaseInOutElastic", Easing::EaseInOutElastic},
    {EaseType::Spring, "Spring", Easing::Spring},
    {EaseType::Punch, "Punch", Easing::Punch},
};
constexpr std::size_t kCurveCount = sizeof kCurves / sizeof kCurves[0];

// Checked while compiling: an enumerator inserted before Punch without its row stops the build.
// Punch stands for the last enumerator, so one added after it must take its place here.
constexpr bool TableMatchesEnum() {
    if (kCurveCount != static_cast<std::size_t>(EaseType::Punch) + 1) return false;
    for (std::size_t i = 0; i < kCurveCount; ++i)
        if (static_cast<std::size_t>(kCurves[i].type) != i) return false;
    return true;
}
static_assert(TableMatchesEnum(), "kCurves must list every EaseType in enumeration order");

const Entry* Find(EaseType type) {
    // A negative value turns into a huge index, so the one comparison below refuses both ends.
    auto index = static_cast<std::size_t>(type);
    return index < kCurveCount ? &kCurves[index] : nullptr;
}

// Folds only ASCII letters, whatever the locale. Sizes are compared first because std::equal reads
// b for the whole length of a.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

} // namespace

namespace Easing {

// Start may lie above end: Linear(10, 0, 0.25) gives 7.5.
float Linear(float s, float e, float v) { return Apply<LinearCurve>(s, e, v); }
float EaseInQuad(float s, float e, float v) { return Apply<InQuad>(s, e, v); }
float EaseOutQuad(float s, float e, float v) { return Apply<OutQuad>(s, e, v); }
float EaseInOutQuad(float s, float e, float v) { return Apply<InOutQuad>(s, e, v); }
float EaseInCubic(float s, float e, float v) { return Apply<InCubic>(s, e, v); }
float EaseOutCubic(float s, float e, float v) { return Apply<OutCubic>(s, e, v); }
float EaseInOutCubic(float s, float e, float v) { return Apply<InOutCubic>(s, e, v); }
float EaseInQuart(float s, float e, float v) { return Apply<InQuart>(s, e, v); }
float EaseOutQuart(float s, float e, float v) { return Apply<OutQuart>(s, e, v); }
float EaseInOutQuart(float s, float e, float v) { return Apply<InOutQuart>(s, e, v); }
float EaseInQuint(float s, float e, float v) { return Apply<InQuint>(s, e, v); }
float EaseOutQuint(float s, float e, float v) { return Apply<OutQuint>(s, e, v); }
float EaseInOutQuint(float s, float e, float v) { return Apply<InOutQuint>(s, e, v); }
float EaseInSine(float s, float e, float v) { return Apply<InSine>(s, e, v); }
float EaseOutSine(float s, float e, float v) { return Apply<OutSine>(s, e, v); }
float EaseInOutSine(float s, float e, float v) { return Apply<InOutSine>(s, e, v); }
float EaseInExpo(float s, float e, float v) { return Apply<InExpo>(s, e, v); }
float EaseOutExpo(float s, float e, float v) { return Apply<OutExpo>(s, e, v); }
float EaseInOutExpo(float s, float e, float v) { return Apply<InOutExpo>(s, e, v); }
float EaseInCirc(float s, float e, float v) { return Apply<InCirc>(s, e, v); }
float EaseOutCirc(float s, float e, float v) { return Apply<OutCirc>(s, e, v); }
float EaseInOutCirc(float s, float e, float v) { return Apply<InOutCirc>(s, e, v); }
float EaseInBounce(float s, float e, float v) { return Apply<InBounce>(s, e, v); }
float EaseOutBounce(float s, float e, float v) { return Apply<OutBounce>(s, e, v); }
float EaseInOutBounce(float s, float e, float v) { return Apply<InOutBounce>(s, e, v); }
float EaseInBack(float s, float e, float v) { return Apply<InBack>(s, e, v); }
float EaseOutBack(float s, float e, float v) { return Apply<OutBack>(s, e, v); }
float EaseInOutBack(float s, float e, float v) { return Apply<InOutBack>(s, e, v); }
float EaseInElastic(float s, float e, float v) { return Apply<InElastic>(s, e, v); }
float EaseOutElastic(float s, float e, float v) { return Apply<OutElastic>(s, e, v); }
float EaseInOutElastic(float s, float e, float v) { return Apply<InOutElastic>(s, e, v); }
float Spring(float s, float e, float v) { return Apply<SpringCurve>(s, e, v); }
// Here end sets the strength, not the destination: Punch(10, 20, v) swings to about 15.9 at v =
// 0.075 and is back at 10 at v = 1.
float Punch(float s, float e, float v) { return Apply<PunchCurve>(s, e, v); }

} // namespace Easing

// Never null, so callers can call the result unchecked. An unknown type logs a warning on each
// call.
EasingFunction GetEasingFunction(EaseType type) {
    if (const Entry* entry = Find(type)) return entry->function;
    LogLine(LogLevel::Warning) << "unknown ease type " << static_cast<int>(type) << ", using Linear";
    return Easing::Linear;
}

// Looks the curve up on every call; code easing many values can keep the pointer from
// GetEasingFunction instead.
float Ease(EaseType type, float start, float end, float t) { return GetEasingFunction(type)(start, end, t); }

const char* EaseTypeName(EaseType type) {
    const Entry* entry = Find(type);
    // Names the same fallback that GetEasingFunction uses, but without a warning.
    return entry ? entry->name : "Linear";
}

// Searches the table in order, ignoring case, so "easeinquad" finds EaseInQuad. An unknown name
// gives none rather than Linear, leaving the choice to the caller.
std::optional<EaseType> EaseTypeFromName(std::string_view name) {
    for (const Entry& entry : kCurves)
        if (EqualsIgnoringCase(entry.name, name)) return entry.type;
    return std::nullopt;
}

} // namespace engine
