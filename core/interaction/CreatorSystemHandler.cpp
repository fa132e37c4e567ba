/*
 * Runs create mode for a room: loading prepares the palette and the papered surfaces, entering and
 * leaving show and hide the editing tools, and the back key leads to a thumbnail and then out of
 * the room. OnSceneLoaded comes first, since it fills palette and animator and sets IsActive.
 * IsActive and captureRoutine gate the back key together: the first admits one capture, the second
 * swallows presses while it runs. The routines fetch their references again after a wait, because
 * the objects may be gone by then.
 */
#include "core/interaction/CreatorSystemHandler.h"

#include "core/ports/CoreAssets.h"
#include "core/ports/CoreStorage.h"
#include "core/interaction/IEntity.h"
#include "core/ports/IGameManager.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/SceneCreatorPalette.h"
#include "core/ports/PaletteState.h"
#include "core/util/Utilities.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

engine::Routine CreatorSystemHandler::OnSceneLoaded(engine::Json configData, engine::Json sceneData) {
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> paletteTemplate = assets ? assets->LoadTemplateByPath(PALETTE_PATH) : nullptr;
    SceneCreatorPalette* original = paletteTemplate ? paletteTemplate->GetComponent<SceneCreatorPalette>() : nullptr;
    InteractiveSystem* system = iSystem.Get();
    if (!original) {
        engine::Log::Warning(std::string("CreatorSystemHandler: no ") + PALETTE_PATH +
                             "; the room is furnished without the scene-creator palette");
    } else {
        engine::Camera* camera = system ? system->Camera() : nullptr;
        // Under the camera the palette travels with the view. Without a camera it goes under the
        // system's transform, and without a system it gets no parent.
        engine::Transform* parent = camera ? camera->GetTransform() : system ? system->GetTransform() : nullptr;
        if (SceneCreatorPalette* copy = engine::World::Instantiate(original, parent, false)) {
            // palette holds the scene's own copy, not the template's component. The copy stays
            // inactive until OnEnter shows it.
            palette = copy;
            copy->GetSceneObject()->SetActive(false);
        }
    }
    const engine::Json& wall = engine::json::Get(sceneData, "SkinnedWall");
    // With no record for the wall FromJSON is not called, so the wall stays as the scene has it;
    // the floor is treated alike.
    if (IEntity* w = skinnedWall.Get(); w && !wall.is_null()) w->FromJSON(wall);
    const engine::Json& floor = engine::json::Get(sceneData, "SkinnedFloor");
    if (IEntity* f = skinnedFloor.Get(); f && !floor.is_null()) f->FromJSON(floor);
    // Set even when the palette is missing, so the back key still takes the thumbnail in such a
    // room.
    IsActive = true;
    engine::SceneObject* switchObject = creatorSwitch.Get();
    animator = switchObject ? switchObject->GetComponent<engine::Animator>() : nullptr;
    co_return;
}

engine::Routine CreatorSystemHandler::OnSceneUnload(engine::Json& data) {
    // The keys are added to an existing object only; any other value, null included, is left as it
    // is.
    if (data.is_object()) {
        if (IEntity* w = skinnedWall.Get()) data["SkinnedWall"] = w->ToJSON(engine::Json());
        if (IEntity* f = skinnedFloor.Get()) data["SkinnedFloor"] = f->ToJSON(engine::Json());
    }
    co_return;
}

// x follows the scroller whenever there is one, but y needs the palette too. With the scroller at
// (3, 1) and camOffsetY 2 the camera goes to (3, 3); without the palette it goes to x 3 and keeps
// its own y.
engine::Vector3 CreatorSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr;
    float x = scroller ? scroller->camPosition.x : cameraPosition.x;
    float y = cameraPosition.y;
    if (SceneCreatorPalette* p = palette.Get(); p && scroller) y = scroller->camPosition.y + p->camOffsetY;
    return {x, y, InteractiveSystem::CAMERA_Z};
}

engine::Routine CreatorSystemHandler::OnEnter(ISystemHandler* prev) {
    if (engine::Animator* a = animator.Get()) a->SetBool(IsCreator, true);
    else engine::Log::Info("CreatorSystemHandler: no mode switch animator to show create mode");
    if (SceneCreatorPalette* p = palette.Get()) {
        // OnExit leaves the palette in NA, so it is put into Hidden before it is activated and is
        // already closed when it appears.
        p->TogglePalette(State::Hidden);
        p->GetSceneObject()->SetActive(true);
    } else {
        engine::Log::Info("CreatorSystemHandler: no scene-creator palette to show");
    }
    if (engine::SceneObject* t = trash.Get()) t->SetActive(true);
    co_return;
}

engine::Routine CreatorSystemHandler::OnExit(ISystemHandler* next) {
    if (engine::SceneObject* t = trash.Get()) t->SetActive(false);
    if (engine::Animator* a = animator.Get()) a->SetBool(IsCreator, false);
    if (!palette) co_return;
    palette->TogglePalette(State::NA);
    co_await engine::WaitForSeconds(0.5f); // the slide away
    // Deactivated only after the delay, since doing it at once would cut off the slide.
    if (SceneCreatorPalette* p = palette.Get()) p->GetSceneObject()->SetActive(false);
}

void CreatorSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInCreateMode();
}

bool CreatorSystemHandler::OnBack() {
    // A second press during the capture would leave at once and picture the loading screen.
    if (IsCapturing()) return true;
    InteractiveSystem* system = iSystem.Get();
    if (!IsActive || !system) return false;
    // The routine waits at least once before it ends, so the handle is stored here before the
    // routine clears it.
    captureRoutine = system->StartRoutine(CaptureThumbnailAndExit(), "CaptureThumbnailAndExit");
    // With this false and the handle cleared at the end of the capture, the next key offered here
    // is answered with false and is free to leave the room.
    IsActive = false;
    return true;
}

engine::Routine CreatorSystemHandler::CaptureThumbnailAndExit() {
    // The trash and the switch lie on the screen and would show in the picture.
    if (engine::SceneObject* t = trash.Get()) t->SetActive(false);
    if (engine::SceneObject* s = creatorSwitch.Get()) s->SetActive(false);
    InteractiveSystem* system = iSystem.Get();
    CharacterDrawer* characters = system ? system->gameplay.palette.Get() : nullptr;
    if (SceneCreatorPalette* p = palette.Get(); p && p->IsShowing == State::Visible) {
        p->TogglePalette();
        co_await engine::WaitForSeconds(1);
    } else if (characters && characters->IsShowing == State::Visible) {
        characters->TogglePalette();
        co_await engine::WaitForSeconds(1);
    }
    if (SceneCreatorPalette* p = palette.Get()) p->GetSceneObject()->SetActive(false);
    // The picture is read from the drawn frame, so a frame without the hidden tools has to be
    // finished first.
    co_await engine::WaitForEndOfFrame();

    // The centred square of the screen, also on a screen taller than wide.
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    const int side = std::min(width, height);
    // On a 1920 x 1080 screen side is 1080 and the square starts at x 420, y 0; on 1080 x 1920 it
    // starts at x 0, y 420.
    engine::Rect square{(width - side) * 0.5f, (height - side) * 0.5f, float(side), float(side)};
    std::shared_ptr<engine::Texture> shot =
        captureScreen ? captureScreen(square) : engine::RenderSystem::CaptureNow(square);
    system = iSystem.Get();
    std::string fileName = (system ? system->sceneId : std::string()) + ".png";
    // A failed picture or a failed write is only logged. The steps after it still run, so the room
    // can be left either way.
    if (!shot || shot->Width() <= 0 || shot->Height() <= 0) {
        engine::Log::Error("CaptureThumbnailAndExit: the screen could not be read; " + fileName + " is not written");
    } else {
        // The source is square like the target, so the scaling does not distort the picture.
        std::vector<std::uint8_t> png = Utilities::ScaleTexture(*shot, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT)->EncodeToPNG();
        CoreStorage* storage = CoreStorage::Instance();
        if (png.empty() || !storage || !storage->WriteBytes(fileName, png))
            engine::Log::Error("CaptureThumbnailAndExit: " + fileName + " could not be written");
    }
    co_await engine::WaitForNextFrame();
    // The game manager's back offers the key to the room again, which must not take it this time.
    captureRoutine = {};
    if (IGameManager* manager = IGameManager::Instance()) manager->OnBack();
    else engine::Log::Warning("CaptureThumbnailAndExit: no game manager to go back");
}
