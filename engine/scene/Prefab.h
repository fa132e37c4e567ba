#pragma once
// A scene-object template loaded from a content file. The template lives as long as the asset:
// it is destroyed when the last holder lets go.
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Prefab {
public:
    // Takes over a template root (SceneObject::CreateTemplate).
    explicit Prefab(SceneObject* root) : root(root) {}
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    // The template root; null once it was destroyed (engine reset).
    SceneObject* Root() const { return root.Get(); }
    // The component of kind T on the template root, or null.
    template <typename T> T* GetComponent() const {
        SceneObject* r = Root();
        return r ? r->GetComponent<T>() : nullptr;
    }

private:
    Ref<SceneObject> root;
};

} // namespace engine
