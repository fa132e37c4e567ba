#pragma once
// A drop scene with the kitchen: advanced foods and their templates, a holder with a slot, the pad.
#include "core/DropTestScene.h"

#include "objects/food/IOEatableAdvanced.h"
#include "objects/kitchen/IEChoppingPad.h"

#include "engine/render/SpriteRenderer.h"

#include <string>

namespace kitchentest {

class KitchenScene : public droptest::DropScene {
protected:
    // A registered advanced food with a picture and a 1 x 1 box; fields set before it registers.
    IOEatableAdvanced* AddFood(const std::string& name, engine::Vector3 position = {},
                               const std::function<void(IOEatableAdvanced*)>& before = nullptr,
                               engine::Transform* parent = nullptr) {
        return Add<IOEatableAdvanced>(name, position, {1, 1}, [&](IOEatableAdvanced* food) {
            food->GetSceneObject()->AddComponent<engine::SpriteRenderer>();
            if (before) before(food);
        }, parent);
    }
    // A template of an advanced food with a picture.
    std::shared_ptr<engine::Prefab> FoodTemplate(const std::string& name,
                                                 const std::function<void(IOEatableAdvanced*)>& set = nullptr) {
        auto prefab = Template<IOEatableAdvanced>(name, "guid-" + name);
        prefab->Root()->AddComponent<engine::SpriteRenderer>();
        if (set) set(prefab->GetComponent<IOEatableAdvanced>());
        return prefab;
    }
    IEChoppingPad* AddPad(engine::Vector3 position = {0, -3, 0}, float delay = 1) {
        return Add<IEChoppingPad>("pad", position, {3, 1}, [&](IEChoppingPad* pad) {
            pad->baseline = {0, 0.5f, -0.1f};
            pad->delay = delay;
        });
    }
    // The registered objects with that scene-object name, alive.
    std::vector<IOEatableAdvanced*> Named(const std::string& name) const {
        std::vector<IOEatableAdvanced*> found;
        for (IOEatableAdvanced* f : room->GetComponentsInChildren<IOEatableAdvanced>(true))
            if (f->GetSceneObject()->Name() == name && f->GetSceneObject()->IsAlive()) found.push_back(f);
        return found;
    }
    IOEatableAdvanced* One(const std::string& name) const {
        auto all = Named(name);
        return all.size() == 1 ? all.front() : nullptr;
    }
    static bool Shown(IOEatableAdvanced* food) {
        return food->GetComponent<engine::SpriteRenderer>()->Enabled() && food->TouchCollider()->Enabled();
    }
};

} // namespace kitchentest
