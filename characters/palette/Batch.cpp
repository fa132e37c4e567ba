/*
 * Takes one page of characters through its life: placeholders first, then real characters, then
 * placeholders again or nothing. Init fills the slot list, Load swaps its slots over time, Unload
 * swaps them back, and the drop and removal calls edit the same list in between. The order of that
 * list is the left to right order on screen, which UpdatePositions turns into coordinates. Since
 * Load waits between characters while others may edit the list, it looks each slot up afresh after
 * a wait.
 */
#include "characters/palette/Batch.h"

#include "characters/palette/BatchPaletteContent.h"
#include "characters/palette/CharacterDatabase.h"
#include "characters/palette/CharacterPalette.h"
#include "characters/palette/PalettePlaceHolder.h"

#include "core/ports/CoreAssets.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

ENGINE_REGISTER(Batch)

namespace {

bool IsPlaceHolder(const PaletteObject* object) { return dynamic_cast<const PalettePlaceHolder*>(object) != nullptr; }

// The local y that puts the main collider's bottom on restLine, at the object's own scale.
float RestingY(const PaletteObject* object, float restLine) {
    // Without a main collider the object's origin goes on the rest line. Otherwise, with size.y 2,
    // offset.y 0.5, scale 0.6 and rest line -2.14, the result is -2.14 + (1 - 0.5) * 0.6 = -1.84;
    // the scaled bottom edge lies 0.3 below that, on the line.
    const engine::BoxCollider2D* box = object->MainCollider();
    if (!box) return restLine;
    float scale = object->GetTransform()->LocalScale().y;
    return restLine + (box->size.y * 0.5f - box->offset.y) * scale;
}

} // namespace

void Batch::Init(const std::vector<std::string>& guids, CharacterPalette* owner, BatchPaletteContent* row) {
    // Stored before the slots are made: GetPlaceHolder parents them through palette, and
    // UpdatePositions asks it whether it is showing.
    palette = owner;
    content = row;
    if (row) GetTransform()->SetParent(row->GetTransform(), false);
    paletteObjects.clear();
    for (const std::string& guid : guids)
        if (!guid.empty())
            if (PaletteObject* slot = GetPlaceHolder(guid)) paletteObjects.emplace_back(slot);
    UpdatePositions(false);
    IsLoaded = false;
}

PaletteObject* Batch::GetPlaceHolder(const std::string& guid) {
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> found = assets ? assets->LoadTemplateByPath(PalettePlaceHolder::TEMPLATE_PATH) : nullptr;
    auto* original = found ? found->GetComponent<PalettePlaceHolder>() : nullptr;
    if (!original) {
        engine::Log::Warning(std::string("Batch: no placeholder template at ") + PalettePlaceHolder::TEMPLATE_PATH);
        return nullptr;
    }
    PalettePlaceHolder* placeHolder = engine::World::Instantiate(original);
    if (!placeHolder) return nullptr;
    placeHolder->SetParent(palette.Get(), GetTransform());
    placeHolder->guid = guid;
    placeHolder->Init();
    return placeHolder;
}

void Batch::UpdatePositions(bool lerp) {
    CharacterPalette* owner = palette.Get();
    float lowered = owner && owner->IsShowing == State::Visible ? 0.0f : 1.0f;
    const float n = static_cast<float>(paletteObjects.size());
    for (size_t i = 0; i < paletteObjects.size(); ++i) {
        PaletteObject* slot = paletteObjects[i].Get();
        // An empty reference is not moved but still counts in n and i, so its gap stays open.
        if (!slot) continue;
        // With gap 4, three slots stand at -4, 0 and 4 and two at -2 and 2, so the row stays
        // centred on the page.
        engine::Vector3 target{gap * (static_cast<float>(i) - (n - 1) * 0.5f), RestingY(slot, restLine) - lowered, zOrder};
        engine::Transform* t = slot->GetTransform();
        t->SetLocalPosition(lerp ? t->LocalPosition() + (target - t->LocalPosition()) * 0.2f : target);
    }
}

engine::Routine Batch::Load(std::shared_ptr<CharacterDatabase> database) {
    engine::Ref<Batch> self(this);
    // Drawn once for the slots there are now; a slot added during the waits has no index of its
    // own in it.
    std::vector<int> order = GetRandomOrder(static_cast<int>(paletteObjects.size()));
    for (int index : order) {
        // The slots may have changed while waiting: a character pulled out or dropped in.
        if (!self || !database) co_return;
        if (index >= static_cast<int>(paletteObjects.size())) continue;
        auto* placeHolder = dynamic_cast<PalettePlaceHolder*>(paletteObjects[static_cast<size_t>(index)].Get());
        if (!placeHolder) continue;
        PaletteObject* object = placeHolder->LoadOriginalObject<PaletteObject>(*database);
        if (!object) continue;
        // The parent comes first, so that the placeholder's local position is applied in the
        // page's frame. The position must be read before the placeholder is unloaded.
        object->SetParent(palette.Get(), GetTransform());
        object->GetTransform()->SetLocalPosition(placeHolder->GetTransform()->LocalPosition());
        placeHolder->UnloadObject();
        // The slot is taken over before AddObjectInBatch, which would otherwise not find the
        // object in the list and would append a second slot for it.
        paletteObjects[static_cast<size_t>(index)] = object;
        object->GetSceneObject()->SetActive(true);
        AddObjectInBatch(object);
        object->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
        co_await engine::WaitForSeconds(LOAD_INTERVAL);
    }
    // Reached only when the whole order has been gone through; the early exit above leaves
    // IsLoaded false.
    if (self) IsLoaded = true;
}

std::vector<int> Batch::GetRandomOrder(int count) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    if (count < 2) return order;
    int swaps = engine::Random::Range(count, 2 * count);
    for (int s = 0; s < swaps; ++s) {
        // The upper bound is exclusive, so both are valid indices. Swapping keeps each index in
        // the list exactly once, whatever the number of swaps.
        int a = engine::Random::Range(0, count), b = engine::Random::Range(0, count);
        if (a != b) std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
    }
    return order;
}

bool Batch::AddObjectInBatch(PaletteObject* paletteObject) {
    CharacterPalette* owner = palette.Get();
    if (!paletteObject || (owner && owner->IsObjectInCurrentScene(paletteObject))) return false;
    if (owner) paletteObject->SetISystem(owner->GetISystem());
    paletteObject->EnableTouchCollider(false);
    paletteObject->SetParent(owner, GetTransform());
    if (std::none_of(paletteObjects.begin(), paletteObjects.end(), [&](const auto& ref) { return ref.Get() == paletteObject; }))
        paletteObjects.emplace_back(paletteObject);
    paletteObject->SetLocalScaleLerped({scaleFactor, scaleFactor, scaleFactor});
    return true;
}

void Batch::Unload(bool dispose) {
    for (auto& slot : paletteObjects) {
        PaletteObject* object = slot.Get();
        if (!object || IsPlaceHolder(object)) continue;
        // Made while the object still exists, because its guid and local position are read from
        // it.
        PaletteObject* placeHolder = dispose ? nullptr : GetPlaceHolder(object->PreferredGuid());
        if (placeHolder) placeHolder->GetTransform()->SetLocalPosition(object->GetTransform()->LocalPosition());
        object->UnloadObject();
        slot = placeHolder;
    }
    if (dispose) {
        paletteObjects.clear();
        engine::World::Destroy(GetSceneObject());
    } else {
        // A slot is empty here when no placeholder could be made for it; it is dropped and the
        // remaining ones are centred again.
        std::erase_if(paletteObjects, [](const auto& ref) { return !ref; });
        UpdatePositions(false);
    }
    IsLoaded = false;
}

PaletteObject* Batch::GetDragCharacter(engine::Vector2 worldPoint) const {
    for (const auto& slot : paletteObjects) {
        PaletteObject* object = slot.Get();
        if (!object || IsPlaceHolder(object)) continue;
        engine::Collider2D* touch = object->TouchCollider();
        if (touch && touch->OverlapPoint(worldPoint)) return object;
    }
    return nullptr;
}

void Batch::RemoveObjectFromBatch(PaletteObject* paletteObject) {
    std::erase_if(paletteObjects, [&](const auto& ref) { return ref.Get() == paletteObject; });
}

void Batch::OnCharacterDropped(PaletteObject* paletteObject) {
    if (!AddObjectInBatch(paletteObject)) return;
    // AddObjectInBatch may have put the object at the end, or it may have had a slot already.
    // Taking it out again keeps its own position out of the search and avoids a duplicate on
    // insertion.
    RemoveObjectFromBatch(paletteObject);
    float x = paletteObject->GetTransform()->LocalPosition().x;
    auto at = std::find_if(paletteObjects.begin(), paletteObjects.end(), [&](const auto& ref) {
        PaletteObject* slot = ref.Get();
        return slot && slot->GetTransform()->LocalPosition().x > x;
    });
    paletteObjects.insert(at, engine::Ref<PaletteObject>(paletteObject));
}

std::vector<PaletteObject*> Batch::GetCharactersLoadedInPalette() const {
    std::vector<PaletteObject*> slots;
    for (const auto& slot : paletteObjects)
        if (PaletteObject* object = slot.Get()) slots.push_back(object);
    return slots;
}
