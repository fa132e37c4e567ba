/*
 * Lets a wall and a floor take on the picture of a paper offered to them and carry that choice
 * through JSON. OnHandleInteractee stores the paper's template guid and shows its sprite; ToJSON
 * writes the guid under the surface's own key. FromJSON makes a fresh paper from that guid and
 * offers it to the surface, so loading and dropping share one path. The two classes differ in base
 * class, paper type and key, and share the helpers below.
 */
#include "shell/creator/IESkinnedWall.h"

#include "shell/creator/IOWallpaper.h"

#include "core/ports/CoreAssets.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(IESkinnedWall, ENGINE_FIELD(renderer) ENGINE_FIELD(currentWallpaperGuid))
ENGINE_REGISTER(IESkinnedFloor, ENGINE_FIELD(currentFloorpaperGuid))

namespace {
engine::Json WithGuid(engine::Json node, const char* key, const std::string& guid) {
    // An empty guid adds no key. A null node becomes an object, so "g1" under "wallpaper" gives
    // {"wallpaper": "g1"}; a node of another kind, such as an array, comes back unchanged.
    if (guid.empty()) return node;
    if (node.is_null()) node = engine::Json::object();
    if (node.is_object()) node[key] = guid;
    return node;
}

// Rebuilds the paper template of node[key] under owner and offers it there, which applies it. The
// copy stays under its owner switched off: it has done its work, and a live one would lie in the
// middle of the wall as a second paper to pick up.
template <typename Paper> void Rebuild(IEntity& owner, const engine::Json& node, const char* key) {
    std::string guid = engine::json::AsString(engine::json::Get(node, key));
    if (guid.empty()) return;
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> prefab = assets ? assets->LoadTemplateByGUID(guid) : nullptr;
    Paper* original = prefab ? prefab->GetComponent<Paper>() : nullptr;
    // A missing asset service, an unknown guid and a template of the wrong paper type all end
    // here, before the owner has been changed.
    if (!original) {
        engine::Log::Warning(owner.GetSceneObject()->Name() + ": no " + Paper::StaticType().name + " template " + guid +
                             "; it keeps its picture");
        return;
    }
    Paper* paper = engine::World::Instantiate(original, owner.GetTransform(), false);
    if (!paper) return;
    // The paper joins the owner's system before it is offered, and is switched off after the owner
    // has taken its guid and sprite.
    paper->SetISystem(owner.GetISystem());
    paper->OnHandleInteractor(&owner);
    paper->GetSceneObject()->SetActive(false);
}
} // namespace

bool IESkinnedWall::OnHandleInteractee(IObject* interactee) {
    // Both the kind and the class must match; a mismatch in either goes to the plain wall's
    // handling.
    auto* paper = interactee && interactee->id == ID::WALLPAPER ? dynamic_cast<IOWallpaper*>(interactee) : nullptr;
    if (!paper) return IEWall::OnHandleInteractee(interactee);
    // The guid is stored before the renderer is checked, so the choice is still saved when there
    // is nothing to show it on.
    currentWallpaperGuid = paper->PrefabGuid();
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = paper->GetSprite();
    else engine::Log::Warning(GetSceneObject()->Name() + ": no renderer to show the wallpaper");
    return true;
}

engine::Json IESkinnedWall::ToJSON(engine::Json node) {
    return WithGuid(IEWall::ToJSON(std::move(node)), "wallpaper", currentWallpaperGuid);
}

void IESkinnedWall::FromJSON(const engine::Json& node) { Rebuild<IOWallpaper>(*this, node, "wallpaper"); }

void IESkinnedFloor::Init() {
    id = ID::FLOOR;
    // Needed before a paper arrives: with no renderer the floor would remember the guid but show
    // no picture.
    renderer = GetComponent<engine::SpriteRenderer>();
}

bool IESkinnedFloor::OnHandleInteractee(IObject* interactee) {
    auto* paper = interactee && interactee->id == ID::FLOORPAPER ? dynamic_cast<IOFloorpaper*>(interactee) : nullptr;
    if (!paper) return IEntity::OnHandleInteractee(interactee);
    currentFloorpaperGuid = paper->PrefabGuid();
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = paper->GetSprite();
    else engine::Log::Warning(GetSceneObject()->Name() + ": no renderer to show the floor paper");
    return true;
}

engine::Json IESkinnedFloor::ToJSON(engine::Json node) {
    return WithGuid(IEntity::ToJSON(std::move(node)), "floorpaper", currentFloorpaperGuid);
}

void IESkinnedFloor::FromJSON(const engine::Json& node) { Rebuild<IOFloorpaper>(*this, node, "floorpaper"); }
