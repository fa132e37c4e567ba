#pragma once
// What an animation track drives: a named property of a scene object below the animator, set from the
// track's sampled value. Transform and active-flag properties are built in; other modules register
// theirs at start-up (a sprite renderer's colour channels and picture, for example).
//
// Built in: "localPosition.x" ".y" ".z", "localEulerAngles.z", "localScale.x" ".y" ".z", "active"
// (active while the value is 0.5 or more).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class AnimatedProperty {
public:
    virtual ~AnimatedProperty() = default;

    // True for properties keyed by text (a picture's name); the others take numbers.
    virtual bool TakesText() const { return false; }
    // The current value; false when the object lacks what the property reads.
    virtual bool GetNumber(const SceneObject& target, float& value) const { return false; }
    // Sets the value (setters skip unchanged values, so a resting animation marks nothing changed).
    virtual void SetNumber(SceneObject& target, float value) {}
    virtual void SetText(SceneObject& target, const std::string& key) {}

    // Adds or replaces the property of that name.
    static void Register(std::string name, std::shared_ptr<AnimatedProperty> property);
    // A number property from a getter (false when the object lacks what it reads) and a setter.
    static void RegisterNumber(std::string name, std::function<bool(const SceneObject&, float&)> get,
                               std::function<void(SceneObject&, float)> set);
    // A text property from a setter.
    static void RegisterText(std::string name, std::function<void(SceneObject&, const std::string&)> set);
    // The property of that name, or null.
    static AnimatedProperty* Find(std::string_view name);
};

} // namespace engine
