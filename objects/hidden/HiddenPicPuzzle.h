#pragma once
// A picture puzzle of tap pieces that opens a hidden door. Content calls CheckPattern after a piece
// has turned (an animation event of the piece): every piece on its first face (state 0) steps the door
// on; otherwise a door away from its state at the start steps on (back, for a two-state door).
#include "objects/taps/IOSimpleTap.h"

#include "core/interaction/IObject.h"

#include <vector>

class HiddenPicPuzzle : public IObject {
    ENGINE_COMPONENT(HiddenPicPuzzle, IObject)
public:
    // Keeps the door's state at the start.
    void Init() override;
    // A missing piece counts as unsolved.
    void CheckPattern();
    bool IsSolved() const;

    std::vector<engine::Ref<IOSimpleTap>> puzzlePieces;
    engine::Ref<IOSimpleTap> hiddenDoor; // the monster house's tap door, held by its base
    int hiddenDoorInitState = 0;
};
