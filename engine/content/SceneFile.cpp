/*
 * Builds scene objects and templates from JSON and writes them back in the same form. Reading goes
 * in steps whose order matters: FileReader::Build creates the tree and notes each reference,
 * ResolveRefs sets the references once their targets exist, and for scene objects
 * World::ActivateTogether then wakes the roots, which were held inactive. Field reading calls back
 * into the reader for references and assets, which may load further packs and templates, each
 * template with a reader of its own. FileWriter goes the other way, turning pointers into paths
 * that the reader can look up again.
 */
#include "engine/content/SceneFile.h"

#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kResourcesPrefix = "resources:";

std::string FileLabel(const std::shared_ptr<ContentPack>& pack, std::string_view file) {
    return (pack ? pack->Name() : std::string("resources")) + "/" + std::string(file);
}

// Builds objects from the nodes of one file and resolves what its fields name.
class FileReader final : public ReadContext {
public:
    FileReader(std::shared_ptr<ContentPack> pack, std::string label) : pack(std::move(pack)), label(std::move(label)) {}

    // A file root (depth 0) outside a template is left inactive; its wanted state goes to rootActive.
    SceneObject* Build(const Json& node, Transform* parent, Scene* scene, bool asTemplate, int depth = 0);
    // Sets every deferred reference, now that the whole tree exists.
    void ResolveRefs();

    // The location is saved too, because by the time the reference is resolved the reader has
    // moved on and a warning would name the wrong object.
    void DeferRef(const Json& named, const TypeInfo* wanted, std::function<void(Object*)> assign) override {
        pending.push_back({named, wanted, std::move(assign), where});
    }
    std::shared_ptr<void> LoadAsset(std::type_index type, const Json& named) override;
    void Warn(const std::string& text) override {
        LogLine(LogLevel::Warning) << "SceneFile " << label << ": " << (where.empty() ? "" : where + ": ") << text;
    }

    std::vector<std::pair<SceneObject*, bool>> rootActive;
    // Set between Build and ResolveRefs, since a template root is not in rootActive.
    SceneObject* templateRoot = nullptr;

private:
    struct PendingRef {
        Json named;
        const TypeInfo* wanted;
        std::function<void(Object*)> assign;
        std::string where;
    };
    Object* ResolveRef(const Json& named, const TypeInfo* wanted);
    SceneObject* FindPath(const std::string& path) const;
    std::shared_ptr<ContentPack> PackOf(const Json& named);
    void ReadComponents(SceneObject* o, const Json& list, const std::string& path);

    std::shared_ptr<ContentPack> pack;
    std::string label;
    std::string where; // the object (and component) being read, for log lines
    std::string path;  // of the object being built; one buffer shared by every level
    std::vector<PendingRef> pending;
    int objects = 0;
    bool tooDeepTold = false, tooManyTold = false;
};

// Creates the object for one node, then its components, then its children by recursion. Null means
// the node was left out with its subtree; the loop over children ignores that and goes on with the
// next sibling. The early returns come before path is extended, so they have nothing to restore.
SceneObject* FileReader::Build(const Json& node, Transform* parent, Scene* scene, bool asTemplate, int depth) {
    // With path at "Kitchen" (7 characters), the child "Cup" makes it "Kitchen/Cup"; cutting back
    // to 7 at the end lets the next child become "Kitchen/Pan".
    const size_t parentLength = path.size();
    where = path;
    if (!node.is_object()) {
        Warn("an object is not a JSON object");
        return nullptr;
    }
    // Depths 0 to MaxDepth - 1 are built, which bounds the recursion. The flag keeps a file with
    // thousands of such nodes to one warning.
    if (depth >= SceneFile::MaxDepth) {
        if (!std::exchange(tooDeepTold, true))
            Warn("objects nested deeper than " + std::to_string(SceneFile::MaxDepth) + " levels are left out");
        return nullptr;
    }
    if (objects >= SceneFile::MaxObjects) {
        if (!std::exchange(tooManyTold, true))
            Warn("more than " + std::to_string(SceneFile::MaxObjects) + " objects; the rest are left out");
        return nullptr;
    }
    ++objects;
    std::string name = json::AsString(json::Get(node, "name"), "New Object");
    if (name.size() > SceneFile::MaxNameLength) {
        Warn("a name of " + std::to_string(name.size()) + " bytes is cut to " +
             std::to_string(SceneFile::MaxNameLength));
        name.resize(SceneFile::MaxNameLength);
    }
    if (depth > 0) path += '/';
    path += name;
    where = path;
    bool fileRoot = depth == 0;
    // A template parent makes the whole subtree a template, whatever the caller asked for.
    if (parent && parent->GetSceneObject()->IsTemplate()) asTemplate = true;

    SceneObject* o = nullptr;
    if (asTemplate) {
        o = SceneObject::CreateTemplate(name);
    } else {
        o = SceneObject::Create(name, parent ? parent->GetSceneObject()->GetScene() : scene);
        // Nothing below wakes until the whole file is read: the root stays inactive until then.
        if (fileRoot) o->SetActive(false);
    }
    Transform* t = o->GetTransform();
    if (parent) t->SetParent(parent, false);

    if (node.contains("tag")) o->SetTag(json::AsString(node["tag"], o->Tag()));
    // A layer may be a name or a number. One that is unknown or out of range, such as 40, is
    // reported and the object keeps the layer it was created with.
    const Json& layer = json::Get(node, "layer");
    if (layer.is_string()) {
        int l = LayerMask::NameToLayer(layer.get<std::string>());
        if (l < 0)
            Warn("unknown layer \"" + layer.get<std::string>() + "\"");
        else
            o->SetLayer(l);
    } else if (layer.is_number()) {
        int l = json::AsInt(layer, -1);
        if (l < 0 || l > 31)
            Warn("layer " + json::AsString(layer) + " is not in 0..31");
        else
            o->SetLayer(l);
    }
    Vector3 position{0, 0, 0}, euler{0, 0, 0}, scale{1, 1, 1};
    FieldTraits<Vector3>::Read(position, json::Get(node, "position"), *this);
    FieldTraits<Vector3>::Read(euler, json::Get(node, "rotation"), *this);
    FieldTraits<Vector3>::Read(scale, json::Get(node, "scale"), *this);
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);

    bool active = json::AsBool(json::Get(node, "active"), true);
    // Children can take their state at once because the inactive root above keeps them asleep. The
    // root's own state waits in rootActive, as turning it on here would wake objects whose
    // references are still unset.
    if (fileRoot && !asTemplate)
        rootActive.emplace_back(o, active);
    else
        o->SetActive(active);

    ReadComponents(o, json::Get(node, "components"), path);

    const Json& children = json::Get(node, "children");
    if (children.is_array())
        for (const Json& child : children) Build(child, t, scene, asTemplate, depth + 1);
    path.resize(parentLength);
    where.clear();
    return o;
}

// path is the reader's shared buffer passed by reference, so nothing called from here may alter
// it; templates loaded on the way use their own FileReader.
void FileReader::ReadComponents(SceneObject* o, const Json& list, const std::string& path) {
    if (list.is_null()) return;
    if (!list.is_array()) {
        Warn("\"components\" is not a list");
        return;
    }
    // Components already matched to an entry. If adding a first component brings in a B, the first
    // B entry configures that one and a second B entry adds another.
    std::set<const Component*> claimed;
    if (list.size() > SceneFile::MaxComponents)
        Warn(std::to_string(list.size()) + " components; only the first " + std::to_string(SceneFile::MaxComponents) +
             " are read");
    size_t read = 0;
    for (const Json& entry : list) {
        if (read++ == SceneFile::MaxComponents) break;
        where = path;
        std::string typeName = json::AsString(json::Get(entry, "type"));
        const TypeInfo* type =
            typeName == Transform::StaticType().name ? &Transform::StaticType() : TypeRegistry::Find(typeName);
        if (!type) {
            Warn("unknown component type \"" + typeName + "\"");
            continue;
        }
        where = path + " " + type->name;
        Component* c = nullptr;
        if (type->IsA(Transform::StaticType())) {
            c = o->GetTransform();
        } else {
            // A component that an earlier one required is already there: this entry configures it.
            for (const auto& existing : o->Components())
                if (&existing->GetType() == type && !claimed.count(existing.get())) {
                    c = existing.get();
                    break;
                }
            // Called after the loop has ended, as adding can grow the list it walks.
            if (!c) c = o->AddComponent(*type);
        }
        if (!c) {
            Warn("cannot be added");
            continue;
        }
        // New components are claimed too, or a second entry of the same type would overwrite the
        // first.
        claimed.insert(c);
        if (auto* b = dynamic_cast<Behaviour*>(c); b && entry.contains("enabled"))
            b->SetEnabled(json::AsBool(entry["enabled"], true));
        const Json& fields = json::Get(entry, "fields");
        if (fields.is_object()) {
            std::set<std::string, std::less<>> known;
            for (const auto* f : type->AllFields()) known.insert(f->name);
            for (const auto& [key, value] : fields.items())
                if (!known.count(key)) Warn("no field \"" + key + "\"");
            ReadFields(*c, fields, *this);
        } else if (!fields.is_null()) {
            Warn("\"fields\" is not an object");
        }
    }
    where = path;
}

// For "Kitchen/Shelf/Cup" the root named "Kitchen" is picked and its transform searched for
// "Shelf/Cup". The first root with that name decides: if it lacks the rest, a later one of the
// same name is not tried.
SceneObject* FileReader::FindPath(const std::string& path) const {
    auto slash = path.find('/');
    std::string_view first = std::string_view(path).substr(0, slash);
    std::vector<SceneObject*> roots;
    for (auto& [o, active] : rootActive) roots.push_back(o);
    if (templateRoot) roots.push_back(templateRoot);
    for (SceneObject* root : roots) {
        if (root->Name() != first) continue;
        if (slash == std::string::npos) return root;
        Transform* found = root->GetTransform()->Find(std::string_view(path).substr(slash + 1));
        return found ? found->GetSceneObject() : nullptr;
    }
    return nullptr;
}

// No name means the pack the file came from. The resources pack is not kept in the registry, so
// its name is handled apart. Naming another pack opens it if it was not retrieved before.
std::shared_ptr<ContentPack> FileReader::PackOf(const Json& named) {
    std::string name = json::AsString(json::Get(named, "pack"));
    if (name.empty()) return pack ? pack : Resources::Pack();
    if (name == "resources") return Resources::Pack();
    auto found = ContentPacks::RetrieveNow(name);
    if (!found) Warn("no pack \"" + name + "\"");
    return found;
}

// Takes the two forms AssetToJson writes and a bare path: "resources:icons/cup.png" comes from the
// resources, "icons/cup.png" from the file's own pack, and {"pack": "demo", "path": "cup.png"}
// from the pack demo.
std::shared_ptr<void> FileReader::LoadAsset(std::type_index type, const Json& named) {
    std::shared_ptr<ContentPack> from;
    std::string path;
    if (named.is_string()) {
        path = named.get<std::string>();
        if (path.rfind(kResourcesPrefix, 0) == 0) {
            from = Resources::Pack();
            path.erase(0, kResourcesPrefix.size());
        } else {
            from = pack ? pack : Resources::Pack();
        }
        if (path.empty()) return nullptr; // "" names no asset
    } else if (named.is_object() && named.contains("path")) {
        from = PackOf(named);
        path = json::AsString(named["path"]);
    } else {
        Warn("an asset is neither a path nor {\"pack\", \"path\"}: " + json::Dump(named));
        return nullptr;
    }
    if (!from) return nullptr;
    // Resources::Load also tries extensions, so a path into the resources may omit its own; other
    // packs need the exact file name.
    auto asset = from == Resources::Pack() ? Resources::Load(type, path) : from->LoadAsset(type, path);
    if (!asset) Warn("asset not loaded: " + from->Name() + "/" + path);
    return asset;
}

// A reference names an object of this file by "ref", or the root of a template by "path". Either
// can add "component" to pick a component; otherwise wanted decides, and when that is null too the
// object itself is the answer.
Object* FileReader::ResolveRef(const Json& named, const TypeInfo* wanted) {
    SceneObject* target = nullptr;
    if (named.is_object() && named.contains("ref")) {
        std::string path = json::AsString(named["ref"]);
        target = FindPath(path);
        if (!target) {
            Warn("no object \"" + path + "\" in the file for a reference");
            return nullptr;
        }
    } else if (named.is_object() && named.contains("path")) {
        auto from = PackOf(named);
        if (!from) return nullptr;
        std::string path = json::AsString(named["path"]);
        // This goes to the pack directly, so the path needs its extension even for a template in
        // the resources.
        auto prefab = from->LoadAsset<Prefab>(path); // the pack's cache keeps templates for the run
        target = prefab ? prefab->Root() : nullptr;
        if (!target) {
            Warn("no template " + from->Name() + "/" + path + " for a reference");
            return nullptr;
        }
    } else {
        Warn("a reference is not {\"ref\": path}: " + json::Dump(named));
        return nullptr;
    }
    const TypeInfo* type = wanted;
    std::string componentName = json::AsString(json::Get(named, "component"));
    if (!componentName.empty()) {
        type = componentName == Transform::StaticType().name ? &Transform::StaticType()
                                                             : TypeRegistry::Find(componentName);
        if (!type) {
            Warn("unknown component type \"" + componentName + "\" in a reference");
            return nullptr;
        }
        // For a field that takes a base type, the named component must be of that type or derive
        // from it; the lookup below then asks for the named type, not the base.
        if (wanted && !type->IsA(*wanted)) {
            Warn("a reference to " + componentName + " where a " + wanted->name + " is wanted");
            return nullptr;
        }
    }
    if (!type) return target;
    Component* c = target->GetComponent(*type);
    if (!c) Warn("no " + type->name + " on \"" + target->Name() + "\" for a reference");
    return c;
}

// Runs after the last Build, as a reference may point at any object of the file. assign is called
// for failed lookups too, with null.
void FileReader::ResolveRefs() {
    auto list = std::move(pending);
    pending.clear();
    for (auto& p : list) {
        where = p.where;
        p.assign(ResolveRef(p.named, p.wanted));
    }
    where.clear();
}

// Writes nodes; references inside the written roots become paths.
class FileWriter final : public WriteContext {
public:
    explicit FileWriter(std::vector<const SceneObject*> roots) : roots(std::move(roots)) {}

    Json Node(const SceneObject* o);
    Json RefToJson(const Object* target) override;
    Json AssetToJson(std::type_index type, const void* asset) override;

private:
    std::string PathOf(const SceneObject* o) const;
    std::vector<const SceneObject*> roots;
};

Json Vec3(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

// The keys here are those Build reads, so a change to one needs the other. The transform is
// written as position, rotation and scale on the node, not as a component. WriteFields comes back
// through RefToJson and AssetToJson.
Json FileWriter::Node(const SceneObject* o) {
    Json n = Json::object();
    const Transform* t = o->GetTransform();
    n["name"] = o->Name();
    n["tag"] = o->Tag();
    n["layer"] = o->Layer();
    n["active"] = o->ActiveSelf();
    n["position"] = Vec3(t->LocalPosition());
    n["rotation"] = Vec3(t->LocalEulerAngles());
    n["scale"] = Vec3(t->LocalScale());
    Json components = Json::array();
    for (const auto& c : o->Components()) {
        // Components no longer alive can still be listed; writing them would bring them back on
        // load.
        if (c.get() == t || !c->IsAlive()) continue;
        Json entry = Json::object();
        entry["type"] = c->GetType().name;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->Enabled();
        entry["fields"] = WriteFields(*c, *this);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) n["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t->Children()) children.push_back(Node(child->GetSceneObject()));
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}

// Climbs from the object until it meets a written root: "Cup", "Shelf/Cup", "Kitchen/Shelf/Cup".
// That is the form FindPath reads. Reaching the top without meeting one gives an empty path.
std::string FileWriter::PathOf(const SceneObject* o) const {
    std::string path;
    for (const SceneObject* at = o; at;) {
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
        if (std::find(roots.begin(), roots.end(), at) != roots.end()) return path;
        const Transform* parent = at->GetTransform()->Parent();
        at = parent ? parent->GetSceneObject() : nullptr;
    }
    return {}; // outside the written roots
}

// A target inside the written roots wins over a template. Outside them, just a template's root
// object and its components can be named, so a pointer to a template's child is written as null.
Json FileWriter::RefToJson(const Object* target) {
    if (!target) return nullptr;
    const auto* component = dynamic_cast<const Component*>(target);
    const auto* object = component ? component->GetSceneObject() : dynamic_cast<const SceneObject*>(target);
    if (!object) return nullptr;
    Json out;
    if (std::string path = PathOf(object); !path.empty()) {
        out = Json{{"ref", path}};
    } else {
        auto packs = ContentPacks::Loaded();
        packs.push_back(Resources::Pack());
        for (const auto& p : packs)
            if (std::string path = p->CachedTemplatePathOf(object); !path.empty()) {
                out = Json{{"pack", p->Name()}, {"path", path}};
                break;
            }
    }
    if (out.is_null()) return nullptr; // neither in the file nor a template of a pack
    if (component) out["component"] = component->GetType().name;
    return out;
}

// The caches are the only record used here of where an asset came from, so one made in code, or
// already dropped from its cache, is written as null.
Json FileWriter::AssetToJson(std::type_index type, const void* asset) {
    for (const auto& p : ContentPacks::Loaded())
        if (std::string path = p->CachedPathOf(type, asset); !path.empty())
            return Json{{"pack", p->Name()}, {"path", path}};
    if (std::string path = Resources::Pack()->CachedPathOf(type, asset); !path.empty())
        return std::string(kResourcesPrefix) + path;
    return nullptr;
}

} // namespace

// ---- reading ----

std::optional<Json> SceneFile::ReadDocument(const std::shared_ptr<ContentPack>& pack, std::string_view path) {
    auto from = pack ? pack : Resources::Pack();
    auto bytes = from->ReadBytes(path);
    if (!bytes) return std::nullopt;
    auto doc = json::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!doc)
        LogLine(LogLevel::Warning) << "SceneFile " << FileLabel(from, path) << ": not valid JSON (or nested deeper than "
                                   << json::MaxDepth << ")";
    return doc;
}

// Accepts a document with an "objects" list or a single bare object. Roots come back in file
// order, those that stay inactive included.
std::vector<SceneObject*> SceneFile::Instantiate(const Json& document, const std::shared_ptr<ContentPack>& pack,
                                                 std::string_view fileName, Scene* scene, Transform* parent) {
    FileReader reader(pack, FileLabel(pack, fileName));
    if (document.is_object() && document.contains("objects")) {
        const Json& objects = document["objects"];
        if (!objects.is_array())
            reader.Warn("\"objects\" is not a list");
        else
            for (const Json& node : objects) reader.Build(node, parent, scene, false);
    } else if (document.is_object()) {
        reader.Build(document, parent, scene, false);
    } else {
        reader.Warn("the file holds no objects");
    }
    // Has to come before waking, so that code run by Awake finds its references set.
    reader.ResolveRefs();

    std::vector<SceneObject*> wake;
    std::vector<std::pair<SceneObject*, TokenRef>> roots;
    for (auto& [o, active] : reader.rootActive) {
        if (!o) continue;
        // The token is taken while the object surely exists: after waking, the pointer may dangle
        // and only the token can be asked.
        roots.emplace_back(o, o->Token());
        if (active) wake.push_back(o);
    }
    World::ActivateTogether(wake);
    std::vector<SceneObject*> out;
    for (auto& [o, token] : roots)
        if (token->alive) out.push_back(o); // an Awake may have destroyed one
    return out;
}

std::vector<SceneObject*> SceneFile::Instantiate(const std::shared_ptr<ContentPack>& pack, std::string_view path,
                                                 Scene* scene, Transform* parent) {
    auto doc = ReadDocument(pack, path);
    if (!doc) return {};
    return Instantiate(*doc, pack, path, scene, parent);
}

SceneObject* SceneFile::LoadTemplate(const Json& node, const std::shared_ptr<ContentPack>& pack,
                                     std::string_view fileName) {
    FileReader reader(pack, FileLabel(pack, fileName));
    const Json* root = &node;
    if (node.is_object() && node.contains("objects")) {
        const Json& objects = node["objects"];
        if (!objects.is_array() || objects.empty()) {
            reader.Warn("the template file holds no object");
            return nullptr;
        }
        if (objects.size() > 1) reader.Warn("a template file holds one object; the first is used");
        root = &objects[0];
    }
    SceneObject* o = reader.Build(*root, nullptr, nullptr, true);
    // FindPath needs this to resolve references within the template. When Build failed it is null
    // and nothing is pending.
    reader.templateRoot = o;
    reader.ResolveRefs();
    return o;
}

SceneObject* SceneFile::LoadTemplate(const std::shared_ptr<ContentPack>& pack, std::string_view path) {
    auto doc = ReadDocument(pack, path);
    if (!doc) return nullptr;
    return LoadTemplate(*doc, pack, path);
}

// The built-in loader for Prefab. It parses the bytes of the request instead of reading the file
// again, and passes the pack on so that paths inside the template are looked up there.
std::shared_ptr<Prefab> SceneFile::LoadPrefab(const LoadRequest& request) {
    auto doc = json::Parse(request.Text());
    if (!doc) {
        LogLine(LogLevel::Warning) << "SceneFile " << FileLabel(request.pack, request.path)
                                   << ": not valid JSON (or nested deeper than " << json::MaxDepth << ")";
        return nullptr;
    }
    SceneObject* root = LoadTemplate(*doc, request.pack, request.path);
    return root ? std::make_shared<Prefab>(root) : nullptr;
}

// ---- writing ----

Json SceneFile::Write(const SceneObject* root) {
    if (!root) return nullptr;
    FileWriter writer({root});
    return writer.Node(root);
}

// One writer gets the full list, so references between roots are written as paths. Null entries
// are skipped.
Json SceneFile::Write(const std::vector<SceneObject*>& roots) {
    std::vector<const SceneObject*> list(roots.begin(), roots.end());
    FileWriter writer(list);
    Json objects = Json::array();
    for (const SceneObject* o : list)
        if (o) objects.push_back(writer.Node(o));
    return Json{{"objects", std::move(objects)}};
}

// No scene gives an empty list, which Instantiate reads back as no objects without a warning.
Json SceneFile::WriteScene(const Scene* scene) {
    return scene ? Write(scene->RootObjects()) : Json{{"objects", Json::array()}};
}

} // namespace engine
