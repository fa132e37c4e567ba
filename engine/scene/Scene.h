#pragma once
// A scene: a named set of root scene objects. Scenes are made and unloaded through World.
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    const std::string& Path() const { return path; }
    bool IsLoaded() const { return loaded; }
    int Handle() const { return handle; }
    // Root objects in their order.
    const std::vector<SceneObject*>& RootObjects() const { return roots; }
    int RootCount() const { return static_cast<int>(roots.size()); }

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;
    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
    bool loaded = true;
    std::vector<SceneObject*> roots;
};

} // namespace engine
