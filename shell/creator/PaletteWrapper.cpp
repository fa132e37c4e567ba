/*
 * Builds one display copy over several frames, eases it into place on the strip and clones it for
 * the room. LoadAsync settles scale and Position first and sets width last, and IUpdate stays idle
 * while width is 0, so a half-loaded copy is not moved. GetNewInstance clones that same display
 * copy rather than the template, so it hands out nothing until one exists. Unload ends the slot
 * for good: its flag is not cleared again, and a waiting LoadAsync checks it after each frame.
 */
#include "shell/creator/PaletteWrapper.h"

#include "shell/creator/CreatorContent.h"
#include "shell/creator/SceneCreatorDrawer.h"

#include "core/ports/CoreAssets.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <utility>

PaletteWrapper::PaletteWrapper(SceneCreatorDrawer* palette, IEntityContainer container)
    : palette(palette), container(std::move(container)) {
    // Without a drawer or a strip the rest line stays 0; LoadAsync looks for the strip again and
    // skips the slot if there is still none.
    CreatorContent* strip = palette ? palette->content.Get() : nullptr;
    restLine = strip ? strip->restLine : 0;
}

// The offset is in the copy's own unscaled units, so both callers multiply it by scale.
float PaletteWrapper::ColliderOffsetY() const {
    IObject* copy = loadedObject.Get();
    engine::BoxCollider2D* collider = copy ? copy->MainCollider() : nullptr;
    return collider ? collider->offset.y : 0;
}

// The slot must already be held by a shared_ptr, as SceneCreatorDB makes it, because
// shared_from_this throws otherwise.
engine::Routine PaletteWrapper::LoadAsync() {
    // The category may change while this waits: the slot stays alive for the routine, which then stops.
    std::shared_ptr<PaletteWrapper> self = shared_from_this();
    if (loadedObject || unloaded || skipped) co_return;
    SceneCreatorDrawer* drawer = palette.Get();
    CreatorContent* strip = drawer ? drawer->content.Get() : nullptr;
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> prefab =
        assets && !container.guid.empty() ? assets->LoadTemplateByGUID(container.guid) : nullptr;
    IObject* original = prefab ? prefab->GetComponent<IObject>() : nullptr;
    if (!strip || !original) {
        engine::Log::Warning("PaletteWrapper: no movable-object template \"" + container.guid + "\" (" +
                             container.path + "); the slot is skipped");
        skipped = true;
        co_return;
    }
    IObject* copy = engine::World::Instantiate(original, strip->GetTransform(), false);
    if (!copy) {
        skipped = true;
        co_return;
    }
    copy->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    copy->SetGUID(container.guid);
    loadedObject = copy;

    // Only frames in which the copy is shown count: the drawer may be switched off while it loads.
    int shownFrames = 0;
    for (;;) {
        // At least one frame per slot, so a category never makes all its copies at once.
        co_await engine::WaitForNextFrame();
        IObject* c = loadedObject.Get();
        // The copy can also vanish without Unload, for instance with its parent; the routine then
        // ends without marking the slot as skipped.
        if (unloaded || !c) co_return;
        if (c->MainCollider() && c->Height() > 0) break;
        // The order of the two tests matters: a hidden frame stops at the first and leaves the
        // count alone. The eleventh shown frame without a collider and a height gives the slot up.
        if (c->GetSceneObject()->ActiveInHierarchy() && ++shownFrames > HEIGHT_WAIT_FRAMES) {
            engine::Log::Warning("PaletteWrapper: " + c->GetSceneObject()->Name() + " (" + container.guid +
                                 ") has no height to show; the slot is skipped");
            engine::World::Destroy(c->GetSceneObject());
            loadedObject = nullptr;
            skipped = true;
            co_return;
        }
    }
    IObject* c = loadedObject.Get();
    float height = c->Height();
    scale = 1;
    // Copies are only ever shrunk. A height of 6 gives scale 0.5; with a collider offset of 0.4
    // the place is restLine + 0.5 * (3 - 0.4), 1.3 above the rest line, and the copy starts at 3.7
    // below it.
    if (height > MAX_HEIGHT) {
        scale = MAX_HEIGHT / height;
        c->GetTransform()->SetLocalScale({scale, scale, scale});
    }
    Position.y = restLine + scale * (height * 0.5f - ColliderOffsetY());
    c->GetTransform()->SetLocalPosition({Position.x, Position.y - RISE, Position.z});
    width = c->Width() + 2;
}

void PaletteWrapper::Unload() {
    unloaded = true;
    if (IObject* c = loadedObject.Get()) engine::World::Destroy(c->GetSceneObject());
    loadedObject = nullptr;
    width = 0;
}

void PaletteWrapper::IUpdate() {
    IObject* c = loadedObject.Get();
    if (!c || width <= 0) return;
    // Height() is taken here as already scaled, so only the collider offset needs the factor.
    // Recomputing it per frame keeps the bottom on the line when the copy's height changes.
    Position.y = restLine + (c->Height() * 0.5f - ColliderOffsetY() * scale);
    engine::Transform* t = c->GetTransform();
    engine::Vector3 at = t->LocalPosition();
    t->SetLocalPosition(at + (Position - at) * 0.05f);
}

bool PaletteWrapper::IsOverlapPoint(engine::Vector2 worldPoint) const {
    IObject* c = loadedObject.Get();
    return c && c->IsOverlapPoint(worldPoint);
}

IObject* PaletteWrapper::GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition) {
    IObject* shown = loadedObject.Get();
    if (!shown) return nullptr;
    IObject* copy = engine::World::Instantiate(shown, parent, false);
    if (!copy) return nullptr;
    copy->GetSceneObject()->SetName(shown->GetSceneObject()->Name());
    copy->SetGUID(container.guid);
    copy->GetTransform()->SetPosition(worldPosition);
    SceneCreatorDrawer* drawer = palette.Get();
    copy->SetISystem(drawer ? drawer->GetISystem() : nullptr);
    // The clone starts at the display copy's strip scale, so furniture that was shrunk to 0.5
    // grows back to 1 from there.
    if (copy->id != ID::WALLPAPER && copy->id != ID::FLOORPAPER) copy->SetLocalScaleLerped({1, 1, 1});
    return copy;
}
