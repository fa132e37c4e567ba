/*
 * Makes a paper released by a finger cover the room's wall or floor, wherever it was let go, and
 * then destroys it. OnPointerUp marks the release, OnReleased reads that mark, and each subclass
 * names its surface through Target.
 */
#include "shell/creator/IOWallpaper.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOPaper)
ENGINE_REGISTER(IOWallpaper)
ENGINE_REGISTER(IOFloorpaper)

std::shared_ptr<engine::Sprite> IOPaper::GetSprite() const {
    const auto* r = GetComponent<engine::SpriteRenderer>();
    return r ? r->sprite : nullptr;
}

IObject* IOPaper::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    // The mark is up just during the base call, so releases from elsewhere get the ordinary
    // handling in OnReleased.
    droppedByFinger = true;
    IObject* answer = IObject::OnPointerUp(worldPoint, pointerId);
    droppedByFinger = false;
    return answer;
}

void IOPaper::OnReleased() {
    if (!droppedByFinger) {
        IObject::OnReleased();
        return;
    }
    // This path skips the base release, so the hover has to be ended here, before its reference is
    // cleared.
    if (IEntity* hover = HoverInteractor()) OnHoverExit(hover);
    hoverInteractor = nullptr;
    // A room without the target would leave the paper with nothing to do: it goes all the same.
    if (IEntity* target = Target()) OnHandleInteractor(target);
    else engine::Log::Warning(GetSceneObject()->Name() + ": the room has nothing to paper; the paper is thrown away");
    // Destruction comes last, because the surface reads the guid and sprite from this paper.
    DestroySceneObject();
}

void IOWallpaper::Init() {
    id = ID::WALLPAPER;
    onReleaseFilter.AddInteractors({ID::WALL, ID::GROUND, ID::WALL});
}

IEntity* IOWallpaper::Target() const {
    InteractiveSystem* system = GetISystem();
    // Null without a system or a skinned wall, which OnReleased answers with a warning.
    return system ? system->creator.skinnedWall.Get() : nullptr;
}

void IOFloorpaper::Init() {
    id = ID::FLOORPAPER;
    onReleaseFilter.AddInteractors({ID::FLOOR, ID::GROUND, ID::WALL});
    // Replaces whatever scale the template gave the touch collider's object.
    if (engine::Collider2D* touch = TouchCollider()) touch->GetTransform()->SetLocalScale({1, 1, 1});
}

IEntity* IOFloorpaper::Target() const {
    InteractiveSystem* system = GetISystem();
    return system ? system->creator.skinnedFloor.Get() : nullptr;
}
