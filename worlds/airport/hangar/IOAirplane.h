#pragma once
// The airplane in the hangar: a movable object that only slides along its floor line between two
// bound markers, at its own height and depth, and goes back under its group (the furniture wrapper
// the shutter made) after every drop. It carries a dust layer that the water fades and a foam layer
// that the foam spray raises; neither is saved. Its record keeps the records of the entities on it
// (stains, panels, tyres) by their place among its children.
#include "core/interaction/IOSimple.h"
#include "core/interaction/IOWrapper.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Routine.h"

#include <vector>

class IOAirplane : public IOSimple {
    ENGINE_COMPONENT(IOAirplane, IOSimple)
public:
    // Its depth in the world whatever it is given.
    static constexpr float PLANE_Z = -15;
    // Foam alpha lost per second while the water fades the dust over it.
    static constexpr float FOAM_THINNING = 0.3f;

    // Kind AIRPLANE only: no plain-object set-up, so its filter stays empty and no sound key is
    // resolved. initPos is where it stands (at PLANE_Z), planeParent the nearest wrapper up from it,
    // and the foam hidden.
    void Init() override;
    // The plain object's record and "children": the record of the entity on each direct child, in
    // child order (none that write nothing); always an array when there is a record.
    engine::Json ToJSON(engine::Json node) override;
    // Back at the world position of its record, set directly (not through the bounds); then the k-th
    // direct child carrying an entity joins the system and reads element k of "children" (a missing
    // element reads as an empty record).
    void FromJSON(const engine::Json& node) override;
    // x held between the bounds' x (a missing bound holds nothing on its side), y and z those of initPos.
    engine::Vector3 OnPositionUpdate(engine::Vector3 newPosition) override;
    // The drop resolution, then back under its group.
    void OnReleased() override;

    // Every foam sprite shown or hidden with its object; hiding also clears its alpha.
    void ShowFoam(bool show);
    // Timed routine of the water spray: while the dust level is above 0.001 or the foam is on, a pass
    // sets each dust sprite in turn (one frame each) to the level, or to 0 once it is 0.1 or less,
    // then lowers the level by the frame time; with the foam on every foam sprite loses
    // FOAM_THINNING x the frame time (0 at 0.1 or less) and a frame passes; then one frame more.
    engine::Routine FadeOut();
    // Timed routine of the foam spray: the foam is on, each foam sprite shown a frame apart, then
    // raised by the frame time per frame each (1 from 0.9) until the foam level reaches 0.99. A new
    // start keeps the level, so after that it only shows the sprites again.
    engine::Routine FoamAlpha();
    // Timed routine: the foam is on, and the hover time counts up at twice the frame time to 40,
    // giving how many foam sprites would show (1; 4 above 10; 8 above 20; all above 30, which ends it).
    engine::Routine EnablingFoam();

    engine::Ref<engine::SceneObject> leftSide;
    engine::Ref<engine::SceneObject> RightSide; // the departure moves it to the main exit
    std::vector<engine::Ref<engine::SpriteRenderer>> dustSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> foamSprite;
    engine::Ref<IOWrapper> planeParent;
    engine::Vector3 initPos;
    float dirtAlpha = 1;   // not saved
    float foamAlpha = 0;   // not saved
    bool isFoamOn = false;
    float foamHovering = 0;
    bool isAllFoam = false;
    int prevCoun = 0;
};
