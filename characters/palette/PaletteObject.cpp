/*
 * Turns an object's place into scene-state text and back, and takes the object out of a scene
 * along one of two paths. GetSceneStateData writes the three coordinates that PlaceInsideScene
 * later reads through ReadScenePosition. UnloadObject stores the record and raises a flag before
 * it destroys the object, so the OnDestroy that follows leaves the handler's list and the scene's
 * tab alone. A destruction without that flag takes the object out of both.
 */
#include "characters/palette/PaletteObject.h"

#include "characters/palette/ISystemTab.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <optional>

ENGINE_REGISTER(PaletteObject, ENGINE_FIELD(customizedGuid) ENGINE_FIELD(inPalette))

namespace {

std::string Without(std::string text, std::string_view characters) {
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

// One coordinate from a pair of halves: the first one's text, ".", then the second's digits
// ([1, 25] gives 1.25).
std::optional<float> FromHalves(const engine::Json& whole, const engine::Json& fraction) {
    // The second half is dumped and loses its points and commas, so the joined text has one
    // decimal point: 1 and 2.5 also give "1.25".
    return engine::NumberText::ParseFloat(engine::json::AsString(whole) + "." +
                                          Without(engine::json::Dump(fraction), ",."));
}

std::optional<float> FromText(const engine::Json& value) {
    // A null coordinate counts as unreadable and is never parsed as a number.
    if (value.is_null()) return std::nullopt;
    return engine::NumberText::ParseFloat(Without(engine::json::AsString(value), "\""));
}

} // namespace

void PaletteObject::InitInCreateMode() {
    InteractiveSystem* system = GetISystem();
    CharacterDrawer* palette = system ? system->gameplay.palette.Get() : nullptr;
    if (AnimationPicker* picker = palette ? palette->animationSelector.Get() : nullptr) picker->HideUI();
}

bool PaletteObject::OnHandleInteractee(IObject* interactee) { return !inPalette; }

// The qualified call bypasses virtual dispatch: a derived class that overrides OnHandleInteractee
// does not change what obstructs, and its handling is not run by a mere obstruction test.
bool PaletteObject::OnObstructInteractee(IObject* interactee) { return PaletteObject::OnHandleInteractee(interactee); }

bool PaletteObject::IsReadyToUnload() {
    engine::Log::Info("Refused to unload " + GetSceneObject()->Name());
    return false;
}

std::string PaletteObject::PreferredGuid() const { return customizedGuid.empty() ? PrefabGuid() : customizedGuid; }

engine::Vector3 PaletteObject::ReadScenePosition(const engine::Json& node) {
    std::optional<float> x, y, z;
    const engine::Json& pos = engine::json::Get(node, "pos");
    // An array under "pos" takes precedence; the three separate keys are read only when "pos" is
    // not an array.
    if (pos.is_array()) {
        if (pos.size() == 3) {
            x = FromText(pos[0]), y = FromText(pos[1]), z = FromText(pos[2]);
        } else if (pos.size() == 6) {
            x = FromHalves(pos[0], pos[1]), y = FromHalves(pos[2], pos[3]), z = FromHalves(pos[4], pos[5]);
        } else {
            return {};
        }
    } else {
        x = FromText(engine::json::Get(node, "pos_x"));
        y = FromText(engine::json::Get(node, "pos_y"));
        z = FromText(engine::json::Get(node, "pos_z"));
    }
    // One unreadable coordinate discards all three, so an object never lands on a mix of saved and
    // default values.
    if (!x || !y || !z) {
        engine::Log::Warning("PaletteObject: no readable position in " + engine::json::Dump(node) + "; the origin");
        return {};
    }
    return {*x, *y, *z};
}

void PaletteObject::PlaceInsideScene(const engine::Json& node) {
    SetPosition(ReadScenePosition(node));
    InteractiveSystem* system = GetISystem();
    // The position takes effect at once while the scale eases. Without a system the scale is 1,
    // and z stays 1 in either case.
    float scale = system ? system->CharScale : 1;
    SetLocalScaleLerped({scale, scale, 1});
}

engine::Json PaletteObject::GetSceneStateData(ISystemTab*) {
    engine::Vector3 at = Position();
    engine::Json record = engine::Json::object();
    record["pos_x"] = engine::NumberText::FormatFloat(at.x);
    record["pos_y"] = engine::NumberText::FormatFloat(at.y);
    record["pos_z"] = engine::NumberText::FormatFloat(at.z);
    return record;
}

void PaletteObject::UnloadObject() {
    CharacterDrawer* palette = SceneBuilderSlot::characterPalette.Get();
    if (palette && palette->database) palette->database->SaveCharacterState(this);
    else engine::Log::Warning("PaletteObject: no character palette keeps the record of " + GetSceneObject()->Name());
    // Must be set before DestroySceneObject, because OnDestroy reads it to tell an unload from a
    // loss in the scene.
    unloading = true;
    GetSceneObject()->SetActive(false);
    if (InteractiveSystem* system = GetISystem()) system->UnRegisterIEntity(this);
    DestroySceneObject();
}

void PaletteObject::OnDestroy() {
    PaletteItem::OnDestroy();
    // An unload is treated like having no system, so only the base class's clean-up runs.
    InteractiveSystem* system = unloading ? nullptr : GetISystem();
    if (!system) return;
    GameSystemHandler& handler = system->gameplay;
    auto it = std::find_if(handler.paletteObjects.begin(), handler.paletteObjects.end(),
                           [this](const auto& ref) { return ref.Get() == this; });
    // An object missing from the list leaves the tab untouched too. Portal::SaveTeleporter relies
    // on this: it takes the travelling character off the list first.
    if (it == handler.paletteObjects.end()) return;
    handler.paletteObjects.erase(it);
    // The cast gives null when the handler has no tab or one of another kind, and RemoveObjectFrom
    // accepts null.
    ISystemTab::RemoveObjectFrom(this, dynamic_cast<ISystemTab*>(handler.Tab.get()));
}

void PaletteObject::EnableTouchCollider(bool enable) {
    InteractiveSystem* system = GetISystem();
    if (!system) return;
    // Changed before the collider is looked up, so an object without a touch collider still
    // switches between taking interactees and refusing them.
    inPalette = !enable;
    engine::Collider2D* touch = TouchCollider();
    if (!touch) return;
    if (enable) system->RegisterTouchCollider(touch, this);
    else system->UnRegisterTouchCollider(touch);
}
