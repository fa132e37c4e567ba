#pragma once
// An outline on the wall that opens a secret scene when its one puzzle piece is dropped on it: the
// outline fills at once, the piece is thrown away (a respawning piece comes back), and a second later
// the secret scene loads (or, inside one, the game goes back). Taps do nothing; every other object is
// refused and dropped as usual.
#include "objects/hidden/HiddenScene.h"

class HiddenSilhouette : public HiddenScene {
    ENGINE_COMPONENT(HiddenSilhouette, HiddenScene)
public:
    // Kind BASKET with its filter; static; the empty outline shown and the filled one hidden.
    void Init() override;
    // True for puzzlePiece only (when its scene can be opened): fills the outline, dumps the piece and
    // starts the load a second later.
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override { return false; }

    engine::Ref<IObject> puzzlePiece;
    engine::Ref<engine::SceneObject> emptySilhouette;
    engine::Ref<engine::SceneObject> filledSilhouette;

private:
    engine::Routine OpenAfterFill();

    engine::RoutineHandle opening;
};
