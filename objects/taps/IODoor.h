#pragma once
// The two-state tap object of cupboards and rooms (0 closed, 1 open): its touch box follows the state,
// its taps are silent, and its record keeps the records of its direct child entities by scene-object
// name, so what stands inside comes back.
#include "objects/taps/IOSimpleTap.h"

class IODoor : public IOSimpleTap {
    ENGINE_COMPONENT(IODoor, IOSimpleTap)
public:
    // None of the bases' set-up runs: the kind id and sound keys stay as the template has them. The
    // filter, the own animator, the two state objects and the closed touch box.
    void Init() override;
    // Steps the state and switches the touch box; no sound, audio3D untouched. What the new state
    // shows (a drawer hidden while the door was shut) joins the door's system the first time it shows.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The tap record (or name, position and rotation for an object of the scene itself) and
    // "children": the records of the direct child entities, inactive ones too.
    engine::Json ToJSON(engine::Json node) override;
    // The state, then each child record to the direct child of that name; unknown names are skipped.
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::SceneObject> Open;
    engine::Ref<engine::SceneObject> Close;
    engine::Vector2 OpenColliderOffset;
    engine::Vector2 openSize{1, 1};
    engine::Vector2 CloseColliderOffset;
    engine::Vector2 closeSize{1, 1};

private:
    engine::BoxCollider2D* TouchBox() const;
    void JoinShownEntities();
};
