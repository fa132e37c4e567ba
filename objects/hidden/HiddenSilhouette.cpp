/*
 * Opens a scene by a dropped piece instead of a tap: OnHandleInteractee checks the piece, swaps
 * the outlines and starts OpenAfterFill, which changes the scene after a second. The opening
 * handle ties the two together and blocks another drop while that second runs.
 */
#include "objects/hidden/HiddenSilhouette.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(HiddenSilhouette, ENGINE_FIELD(puzzlePiece) ENGINE_FIELD(emptySilhouette) ENGINE_FIELD(filledSilhouette))

namespace {
constexpr int kSilhouetteFilter[] = {ID::GROUND,     ID::WALL, ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                                     ID::BOUNDARIES, ID::SIMPLE, ID::GAP};
} // namespace

void HiddenSilhouette::Init() {
    id = ID::BASKET;
    onReleaseFilter.AddInteractors(kSilhouetteFilter);
    // Settled at the scene's start it would fall off its wall.
    isStatic = true;
    // Each set-up starts from the empty outline, whichever of the two was left visible in the
    // scene.
    if (engine::SceneObject* empty = emptySilhouette.Get()) empty->SetActive(true);
    if (engine::SceneObject* filled = filledSilhouette.Get()) filled->SetActive(false);
}

bool HiddenSilhouette::OnHandleInteractee(IObject* interactee) {
    // Compared by identity, so a lookalike piece is refused; with puzzlePiece unset, everything
    // is.
    if (!interactee || interactee != puzzlePiece.Get()) return false;
    // A respawning piece could be dropped again within the second and would start a second change
    // of scene.
    if (opening.IsRunning()) return false;
    // A piece that opened nothing would be lost for good.
    if (!isHiddenScene && !CanOpen()) return false;
    if (engine::SceneObject* empty = emptySilhouette.Get()) empty->SetActive(false);
    if (engine::SceneObject* filled = filledSilhouette.Get()) filled->SetActive(true);
    interactee->OnDump();
    opening = StartRoutine(OpenAfterFill());
    return true;
}

engine::Routine HiddenSilhouette::OpenAfterFill() {
    // Leaves the filled outline on view before the scene changes.
    co_await engine::WaitForSeconds(1);
    if (isHiddenScene) {
        GoBack();
        co_return;
    }
    TriggerHiddenScene(std::string(engine::json::EnumName(islandName())), sceneName, sceneID, bundleName);
}
