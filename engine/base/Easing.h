#pragma once
// The standard easing curves. Each maps progress t (limited to 0..1) to start + (end - start) * curve(t);
// curve(0) = 0 and curve(1) = 1 for all but Punch, which swings out and returns to start at both ends.
#include <optional>
#include <string_view>

namespace engine {

enum class EaseType {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    Spring,
    Punch,
};

// A curve as game code passes it around: (start, end, progress) -> value.
using EasingFunction = float (*)(float start, float end, float value);

namespace Easing {

// Progress at which EaseOutBounce first reaches end (4/11): where a falling object first lands.
inline constexpr float BounceFirstContact = 1.0f / 2.75f;

float Linear(float start, float end, float value);
float EaseInQuad(float start, float end, float value);
float EaseOutQuad(float start, float end, float value);
float EaseInOutQuad(float start, float end, float value);
float EaseInCubic(float start, float end, float value);
float EaseOutCubic(float start, float end, float value);
float EaseInOutCubic(float start, float end, float value);
float EaseInQuart(float start, float end, float value);
float EaseOutQuart(float start, float end, float value);
float EaseInOutQuart(float start, float end, float value);
float EaseInQuint(float start, float end, float value);
float EaseOutQuint(float start, float end, float value);
float EaseInOutQuint(float start, float end, float value);
float EaseInSine(float start, float end, float value);
float EaseOutSine(float start, float end, float value);
float EaseInOutSine(float start, float end, float value);
float EaseInExpo(float start, float end, float value);
float EaseOutExpo(float start, float end, float value);
float EaseInOutExpo(float start, float end, float value);
float EaseInCirc(float start, float end, float value);
float EaseOutCirc(float start, float end, float value);
float EaseInOutCirc(float start, float end, float value);
float EaseInBounce(float start, float end, float value);
float EaseOutBounce(float start, float end, float value);
float EaseInOutBounce(float start, float end, float value);
float EaseInBack(float start, float end, float value);
float EaseOutBack(float start, float end, float value);
float EaseInOutBack(float start, float end, float value);
float EaseInElastic(float start, float end, float value);
float EaseOutElastic(float start, float end, float value);
float EaseInOutElastic(float start, float end, float value);
// Overshoots end a little and wobbles back onto it.
float Spring(float start, float end, float value);
// A decaying swing towards end and back; start at both ends.
float Punch(float start, float end, float value);

} // namespace Easing

// The curve of a type; Linear (with a warning) for a value outside the enumeration.
EasingFunction GetEasingFunction(EaseType type);
// Applies the curve of type.
float Ease(EaseType type, float start, float end, float t);
// The member name ("EaseOutBounce"); "Linear" for a value outside the enumeration.
const char* EaseTypeName(EaseType type);
// The type of a member name, ignoring ASCII case ("easeOutBounce" also works); nullopt when unknown.
std::optional<EaseType> EaseTypeFromName(std::string_view name);

} // namespace engine
