/*
 * Compares the pieces with the solved pattern and steps the door's state on, using the state
 * stored by Init to tell whether an unsolved puzzle still has a door to put back.
 */
#include "objects/hidden/HiddenPicPuzzle.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"

ENGINE_REGISTER(HiddenPicPuzzle, ENGINE_FIELD(puzzlePieces) ENGINE_FIELD(hiddenDoor) ENGINE_FIELD(hiddenDoorInitState))
ENGINE_MESSAGES(HiddenPicPuzzle, ENGINE_MESSAGE(CheckPattern))

void HiddenPicPuzzle::Init() {
    if (IOSimpleTap* door = hiddenDoor.Get()) hiddenDoorInitState = door->currentState;
    else engine::Log::Warning("HiddenPicPuzzle " + GetSceneObject()->Name() + ": no hidden door");
}

bool HiddenPicPuzzle::IsSolved() const {
    for (const auto& piece : puzzlePieces)
        if (!piece || piece->currentState != 0) return false;
    return true;
}

void HiddenPicPuzzle::CheckPattern() {
    IOSimpleTap* door = hiddenDoor.Get();
    if (!door) return;
    // With a start state of 0, an unsolved puzzle leaves a door at 0 alone but steps a door at 1
    // on to 2 before UpdateState.
    if (!IsSolved() && door->currentState == hiddenDoorInitState) return;
    door->currentState = engine::Mathf::AddSaturated(door->currentState, 1);
    door->UpdateState();
}
