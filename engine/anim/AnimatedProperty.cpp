/*
 * Keeps one table from property name to the object that reads or writes that property on a scene
 * object. The table is filled with the built-in properties on first use, and registering a name
 * adds an entry or replaces the one there. Number properties wrap a getter and a setter, text
 * properties a setter alone.
 */
#include "engine/anim/AnimatedProperty.h"

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <map>

namespace engine {
namespace {

class NumberProperty final : public AnimatedProperty {
public:
    NumberProperty(std::function<bool(const SceneObject&, float&)> get, std::function<void(SceneObject&, float)> set)
        : get(std::move(get)), set(std::move(set)) {}
    bool GetNumber(const SceneObject& target, float& value) const override { return get(target, value); }
    void SetNumber(SceneObject& target, float value) override {
        float current = 0;
        // The getter runs first for two reasons: a target that lacks the property is skipped, and
        // an equal value is not written again.
        if (get(target, current) && current != value) set(target, value);
    }
private:
    std::function<bool(const SceneObject&, float&)> get;
    std::function<void(SceneObject&, float)> set;
};

class TextProperty final : public AnimatedProperty {
public:
    explicit TextProperty(std::function<void(SceneObject&, const std::string&)> set) : set(std::move(set)) {}
    bool TakesText() const override { return true; }
    // Unlike SetNumber, this compares nothing: each call reaches the setter, which has to skip
    // unchanged keys itself.
    void SetText(SceneObject& target, const std::string& key) override { set(target, key); }
private:
    std::function<void(SceneObject&, const std::string&)> set;
};

using Registry = std::map<std::string, std::shared_ptr<AnimatedProperty>, std::less<>>;

void AddNumber(Registry& r, std::string name, std::function<bool(const SceneObject&, float&)> get,
               std::function<void(SceneObject&, float)> set) {
    r[std::move(name)] = std::make_shared<NumberProperty>(std::move(get), std::move(set));
}

// The member pointers let one routine serve position and scale. The setter reads the whole vector
// first so the other axes keep their values: y set to 5 on (1, 2, 3) writes (1, 5, 3).
void AddVectorAxis(Registry& r, const std::string& name, int axis, Vector3 (Transform::*get)() const,
                   void (Transform::*set)(Vector3)) {
    AddNumber(
        r, name,
        [get, axis](const SceneObject& o, float& out) {
            Vector3 v = (o.GetTransform()->*get)();
            out = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
            return true;
        },
        [get, set, axis](SceneObject& o, float value) {
            Vector3 v = (o.GetTransform()->*get)();
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
            (o.GetTransform()->*set)(v);
        });
}

Registry MakeBuiltIns() {
    Registry r;
    const char* axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        AddVectorAxis(r, std::string("localPosition.") + axes[axis], axis, &Transform::LocalPosition,
                      &Transform::SetLocalPosition);
        AddVectorAxis(r, std::string("localScale.") + axes[axis], axis, &Transform::LocalScale,
                      &Transform::SetLocalScale);
    }
    AddNumber(
        r, "localEulerAngles.z",
        [](const SceneObject& o, float& out) {
            out = o.GetTransform()->LocalEulerAngles().z;
            return true;
        },
        [](SceneObject& o, float value) {
            // An angle of 350 read back against a sampled -10 passes SetNumber's exact test, yet
            // the two are one turn apart, so nothing is written.
            Vector3 e = o.GetTransform()->LocalEulerAngles();
            // Angles read back from the rotation may differ by whole turns; those are no change.
            if (std::fabs(Mathf::DeltaAngle(e.z, value)) < 1e-4f) return;
            e.z = value;
            o.GetTransform()->SetLocalEulerAngles(e);
        });
    AddNumber(
        r, "active",
        [](const SceneObject& o, float& out) {
            out = o.ActiveSelf() ? 1.0f : 0.0f;
            return true;
        },
        [](SceneObject& o, float value) {
            bool active = value >= 0.5f;
            // SetNumber alone can't catch this: the getter gives 0 or 1, so a sampled 0.7 differs
            // from an active object's 1 each time. Comparing the flags avoids repeated SetActive
            // calls.
            if (o.ActiveSelf() != active) o.SetActive(active);
        });
    return r;
}

Registry& Properties() {
    // Built on the first call, so registrations made during static initialisation find it ready
    // whatever their order, with the built-ins already in place to be replaced.
    static Registry registry = MakeBuiltIns();
    return registry;
}

} // namespace

void AnimatedProperty::Register(std::string name, std::shared_ptr<AnimatedProperty> property) {
    // Null is ignored, so an entry that Find reaches holds a real property.
    if (property) Properties()[std::move(name)] = std::move(property);
}

void AnimatedProperty::RegisterNumber(std::string name, std::function<bool(const SceneObject&, float&)> get,
                                      std::function<void(SceneObject&, float)> set) {
    // Both functions are required, since calling an empty std::function throws.
    if (get && set) AddNumber(Properties(), std::move(name), std::move(get), std::move(set));
}

void AnimatedProperty::RegisterText(std::string name, std::function<void(SceneObject&, const std::string&)> set) {
    if (set) Properties()[std::move(name)] = std::make_shared<TextProperty>(std::move(set));
}

// The table keeps ownership: registering the same name again releases its hold on the old
// property, so a pointer found earlier may no longer be valid.
AnimatedProperty* AnimatedProperty::Find(std::string_view name) {
    auto& r = Properties();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.get();
}

} // namespace engine
