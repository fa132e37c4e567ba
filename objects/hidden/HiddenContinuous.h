#pragma once
// A scene with a second, hidden area beside its main one: the system's own box (which bounds the
// camera) is switched between the boxes of the two areas by SwitchScene, reached from content (an
// animation event of a ladder, say), and each switch gives the scene a fresh camera scroller that takes
// its limits from the changed box. The area is not saved: every visit starts in the editor's area.
#include "core/interaction/InteractiveSystem.h"

#include "engine/physics/Collider2D.h"

class HiddenContinuous : public InteractiveSystem {
    ENGINE_COMPONENT(HiddenContinuous, InteractiveSystem)
public:
    // Takes the system's own box.
    void Start() override;
    // The other area's offset and size into the own box, the old scroller gone, a new "ScrollingObject"
    // at (0, 0, 100) registered and set up, and isHiddenScene flipped. Without the own box or the other
    // area's box it logs and changes nothing.
    void SwitchScene();

    bool isHiddenScene = false;
    engine::Ref<engine::BoxCollider2D> thisColl;
    engine::Ref<engine::BoxCollider2D> parentCollider;
    engine::Ref<engine::BoxCollider2D> hiddenCollider;
};
