/*
 * Disposes of objects dropped on the bin and tints it while something hovers there. Both reactions
 * depend on the system being in create mode. RecycleOrDestroy works from the inside out, so
 * characters standing on a piece of furniture are moved away before it is destroyed.
 */
#include "shell/creator/IETrash.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/PaletteItem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/SceneCreatorPalette.h"
#include "core/ports/PaletteState.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <vector>

ENGINE_REGISTER(IETrash, ENGINE_FIELD(onHoverColor))

namespace {
// How far below the character palette a rescued character is put before the palette takes it.
constexpr float kBelowPalette = 10;
} // namespace

void IETrash::Init() {
    id = ID::TRASH;
    renderer = GetComponent<engine::SpriteRenderer>();
    normalColor = engine::Color32(0, 0, 0, 0);
    // Alpha 0 makes the bin invisible until a hover tints it.
    Tint(normalColor);
}

void IETrash::Tint(engine::Color32 colour) {
    if (engine::SpriteRenderer* r = renderer.Get())
        r->color = engine::Color(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
}

bool IETrash::OnHoverInteractee(IObject* interactee) {
    InteractiveSystem* system = GetISystem();
    if (!system || !system->IsCreateMode()) return false;
    Tint(onHoverColor);
    return true;
}

// The mode isn't checked here, so the tint also clears if create mode ended during the hover.
void IETrash::OnHoverInteracteeExit(IObject* interactee) { Tint(engine::Color32(0, 0, 0, 0)); }

bool IETrash::OnHandleInteractee(IObject* interactee) {
    InteractiveSystem* system = GetISystem();
    if (!interactee || !system || !system->IsCreateMode()) return false;
    if (SceneCreatorPalette* p = system->creator.palette.Get(); p && p->IsShowing == State::Visible) return false;
    RecycleOrDestroy(interactee);
    Tint(engine::Color32(0, 0, 0, 0));
    return true;
}

void IETrash::RecycleOrDestroy(IObject* interactee) {
    if (!interactee) return;
    // Handles first: a rescue moves the object out of the tree being walked.
    std::vector<engine::Ref<PaletteItem>> inside;
    // The object itself is left out of its own list, or the recursion would never end. Inactive
    // children are not collected.
    for (PaletteItem* o : interactee->GetSceneObject()->GetComponentsInChildren<PaletteItem>(false))
        if (o != interactee) inside.emplace_back(o);
    // Each handle is resolved just before use, because an earlier nested call may already have
    // destroyed a deeper item.
    for (const auto& o : inside)
        if (PaletteItem* p = o.Get()) RecycleOrDestroy(p);

    auto* character = interactee->id == ID::CHARACTER ? dynamic_cast<PaletteItem*>(interactee) : nullptr;
    if (!character) {
        // Destroying takes the remaining children along, so this has to come after the loop.
        interactee->DestroySceneObject();
        return;
    }
    InteractiveSystem* system = GetISystem();
    CharacterDrawer* palette = system ? system->gameplay.palette.Get() : nullptr;
    PalettePage* content = palette ? palette->content.Get() : nullptr;
    if (!content) {
        // A character is the child's own: without a palette to take it back it stays in the room.
        engine::Log::Warning("IETrash: no character palette to take back " + character->GetSceneObject()->Name() +
                             "; it stays in the room");
        // Detaching matters when the character stood on furniture: the caller destroys that
        // furniture next, and the character would go with it.
        character->SetParent(nullptr);
        return;
    }
    engine::Vector3 at = palette->GetTransform()->Position();
    // The character is placed before it is handed over: a palette at y = 3 puts it at y = -7.
    character->SetPosition({at.x, at.y - kBelowPalette, at.z});
    content->OnCharacterDropped(character);
}
