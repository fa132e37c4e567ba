#pragma once
// Scene and template files: JSON trees of scene objects. A scene is {"objects": [node...]}, a template is
// one node:
//   {"name": "Cup", "tag": "Untagged", "layer": "Layer_8" or 8, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],     (all local)
//    "components": [{"type": "SpriteRenderer", "enabled": true, "fields": {...}}],
//    "children": [node...]}
// Every key is optional. Fields are read by name through the reflection:
//   objects of the file  {"ref": "Room/Table/Top"}, a component on one  {"ref": "Room/Table", "component": "Box"}
//   (paths start at the file's root objects), a template of a pack  {"pack": "demo", "path": "cup.json"};
//   assets  {"pack": "demo", "path": "sprites/cup.png"}, "sprites/cup.png" (the file's own pack) or
//   "resources:icons/cup" (built-in resources).
// Problems (broken file, missing asset, unknown component, unresolved reference) are logged with the file's
// name; the rest still loads.
#include "engine/base/Json.h"
#include "engine/content/ContentPack.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Prefab;
class Scene;
class SceneObject;
class Transform;

class SceneFile {
public:
    // What one file may hold; beyond these the rest is left out with a log line naming the file.
    static constexpr int MaxDepth = 64;              // levels of objects below a file root
    static constexpr int MaxObjects = 100000;        // objects in one file
    static constexpr size_t MaxComponents = 256;     // components on one object
    static constexpr size_t MaxNameLength = 1024;    // bytes of an object's name (longer ones are cut)

    // Builds the objects of a scene or template file into scene (or under parent) and wakes them once every
    // field and reference is set; answers the root objects.
    static std::vector<SceneObject*> Instantiate(const std::shared_ptr<ContentPack>& pack, std::string_view path,
                                                 Scene* scene, Transform* parent = nullptr);
    // Same from a parsed document; pack resolves plain asset paths and, with fileName, names the file in logs.
    static std::vector<SceneObject*> Instantiate(const Json& document, const std::shared_ptr<ContentPack>& pack,
                                                 std::string_view fileName, Scene* scene, Transform* parent = nullptr);

    // A new template (never wakes) from a template file; the caller owns it. Null and a log line on failure.
    static SceneObject* LoadTemplate(const std::shared_ptr<ContentPack>& pack, std::string_view path);
    static SceneObject* LoadTemplate(const Json& node, const std::shared_ptr<ContentPack>& pack,
                                     std::string_view fileName);
    // The Prefab loader of content packs.
    static std::shared_ptr<Prefab> LoadPrefab(const LoadRequest& request);

    // The parsed file; none and a log line when it is missing or not JSON.
    static std::optional<Json> ReadDocument(const std::shared_ptr<ContentPack>& pack, std::string_view path);

    // One node for the object and its subtree: references inside it as paths, assets as pack and path.
    static Json Write(const SceneObject* root);
    // A scene document {"objects": [...]} for the roots; references between them as paths.
    static Json Write(const std::vector<SceneObject*>& roots);
    static Json WriteScene(const Scene* scene);
};

} // namespace engine
