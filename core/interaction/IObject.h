#pragma once
// An entity the child can pick up and move. It owns two child colliders (one hit-tested for
// touches, one that finds what the object overlaps), answers the pointer protocol through which the
// input system hands it a finger, follows the finger each frame while held and looks for a hover
// target on every move. The drop resolution and the timed motions live in IObjectRelease.cpp.
#include "core/interaction/IEntity.h"
#include "core/util/LerpFunction.h"

#include "engine/base/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class IObject : public IEntity {
    ENGINE_COMPONENT(IObject, IEntity)
public:
    // Size of the overlap query's result buffer; further hits are not reported.
    static constexpr int COLLIDER_BUFFER = 50;
    // Rate per second of a LocalScaleLerped change.
    static constexpr float scalingLerpSpeed = 5;

    // Creation hook: the entity's, then the touch and interactee colliders, then StartPosition.
    void Awake() override;
    // Nothing to prepare for create mode.
    void InitInCreateMode() override {}
    // Joins the system's object and touch-collider registries; overlap queries report triggers.
    void OnRegistered() override;
    // Leaves both registries.
    void OnUnRegistered() override;
    // The movable object's base record (name, guid, path, world position and rotation).
    engine::Json ToJSON(engine::Json node) override;
    // Reads nothing: the position is applied when the object is recreated.
    void FromJSON(const engine::Json& node) override;

    // 1 when other lies farther from the camera (greater world z), -1 when nearer, else 0,
    // so that sorting puts the farthest first.
    virtual int CompareTo(const IObject* other) const;
    // Per-frame update while registered: the drag follow. The system calls it on an object of a
    // class that overrides it every frame, on one of a class that does not only while it is held.
    virtual void IUpdate();
    // OwnCallsOf bit: the class overrides IUpdate.
    static constexpr std::uint8_t kIUpdateCall = 1;
    // Which of the calls above class C overrides, worked out when C registers; an override C does not
    // let this class name (a private one) counts as one.
    template <typename C> static constexpr std::uint8_t OwnCallsOf() {
        if constexpr (requires { &C::IUpdate; }) {
            if constexpr (std::is_same_v<decltype(&C::IUpdate), void (IObject::*)()>) return 0;
        }
        return kIUpdateCall;
    }
    // True when this object's class overrides IUpdate, or is not registered itself (nothing is known).
    bool HasOwnIUpdate() const;
    // Runs with every write of Position: reports the xy step to OnMoved, returns newPosition.
    virtual engine::Vector3 OnPositionUpdate(engine::Vector3 newPosition);
    // The touch collider's instance id: the key in the object and touch-collider registries
    // (EMPTY without one).
    virtual int GetTouchableInstanceID() const;
    // A finger came down on the object: the object itself when it takes the pointer, else none.
    virtual IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    // The object was picked up: event, detach, drag depth, lift and pick sound.
    virtual void OnSelected();
    // The holding finger moved: the object itself, or none for another pointer.
    virtual IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    // The camera scrolled for the held object: it eases 30 % of the way to the finger.
    virtual void AutoScrolled();
    // The holding finger lifted: the object itself, or none for another pointer.
    virtual IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);
    // Hides the object at its start position for timeToWait seconds, then settles it there.
    virtual engine::Routine ResetPosition(float timeToWait);
    // Runs before each write of Position takes effect: bubbles and the hover checks.
    virtual void OnMoved(engine::Vector2 moveVector);
    // The drop resolution; called directly it settles the object where it stands.
    virtual void OnReleased();
    // The held object came over interactor; true to make it the hover target.
    virtual bool OnHoverEnter(IEntity* interactor);
    // The held object is still over its hover target; false to leave it.
    virtual bool OnHover(IEntity* interactor);
    // The hover over interactor ended.
    virtual void OnHoverExit(IEntity* interactor);
    // A tap on the object; true when consumed.
    virtual bool OnTap(engine::Vector2 worldPos, int pointerId);
    // Offers the object to interactor; true when it took it.
    virtual bool OnHandleInteractor(IEntity* interactor);
    // Destroys the object's scene object.
    virtual void DestroySceneObject();
    // The landing sound.
    virtual void PlayGroundHitSound();
    // The pick-up sound.
    virtual void PlayPickSound();
    // The object was thrown away; true when it dealt with that itself.
    virtual bool OnDump();
    // The back key is offered to the object; true consumes it.
    virtual bool OnBackButton();

    // Timed motions.

    // Moves to newPos (parent coordinates when isLocal) with a motion record (none: linear).
    void MoveTo(engine::Vector3 newPos, std::shared_ptr<LerpFunction> lerpFunction = nullptr, bool isLocal = false);
    // Puts the object's bottom on worldBotton at depth zOrder, falling with a bounce when far.
    void DropTo(float worldBotton, float zOrder);

    // The registered entities the interactee collider overlaps, in resolution order; each call runs a
    // fresh overlap query. visit answers false to stop the walk there.
    void GetCastedInteractors(const std::function<bool(IEntity*)>& visit);
    // Orders the first count results: each run of near-equal depth by distance to the object.
    void SortColliders(int count, std::array<engine::Collider2D*, COLLIDER_BUFFER>& results) const;
    // Orders the slots from..to (inclusive) by increasing squared distance to the object.
    void SortList(std::array<engine::Collider2D*, COLLIDER_BUFFER>& results, int from, int to) const;

    // Properties.

    // World position; writing goes through OnPositionUpdate.
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 value);
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 value);
    engine::Quaternion LocalRotation() const;
    void SetLocalRotation(engine::Quaternion value);
    engine::Vector3 LocalScale() const;
    // Stops a running scale change first.
    void SetLocalScale(engine::Vector3 value);
    // Reading gives the local scale; writing eases to it (at once when the object is inactive).
    engine::Vector3 LocalScaleLerped() const { return LocalScale(); }
    void SetLocalScaleLerped(engine::Vector3 value);
    bool IsStatic() const { return isStatic; }
    void SetIsStatic(bool value) { isStatic = value; }
    // True while a pointer holds the object.
    bool IsSelected() const { return draggingPointerId != EMPTY; }
    engine::Vector3 StartPosition() const { return startPosition; }
    void SetStartPosition(engine::Vector3 value) { startPosition = value; }
    // The collider hit-tested for touches; found or made on the "TouchCollider" child at first use.
    engine::Collider2D* TouchCollider() const;
    void SetTouchCollider(engine::Collider2D* collider) { touchCollider = collider; }
    // The collider that finds overlapping entities; found or made on the "InteracteeCollider" child.
    engine::Collider2D* InteracteeCollider() const;
    // The current hover target, or none (also when it was destroyed).
    IEntity* HoverInteractor() const { return hoverInteractor.Get(); }
    int DraggingPointerId() const { return draggingPointerId; }

    std::string Category;      // category text of the template
    bool isWallMount = false;  // may stay where dropped on a wall

    // The configuration that opens a secret scene: "playMode" true, "sceneId", "bundleName",
    // "worldName" (a world's member name) and "nextSceneType" GAME_SCENE, in that order.
    static engine::Json HiddenSceneConfiguration(const std::string& islandName, const std::string& sceneID,
                                                 const std::string& bundleName);

protected:
    // Opens a secret scene through the game manager: "Scene_Opened" with "scene_id" = islandName "_"
    // sceneName, then the load with the configuration above. Reads nothing of this object.
    void TriggerHiddenScene(const std::string& islandName, const std::string& sceneName, const std::string& sceneID,
                            const std::string& bundleName);

    bool isStatic = false; // set in content too: a fixed object of the scene that only takes taps
    engine::Vector2 offset;    // object position minus touch point; the lift raises its y
    engine::Vector2 speed;     // last follow target minus reference position
    engine::Vector2 prevPos;   // reference position of the follow
    engine::Vector2 currPos;   // last follow target
    engine::Vector2 touchPoint; // the finger's latest world position

public:
    engine::Vector2 speedMultiplier{10, 10}; // follow gain per axis; 0 locks an axis

protected:
    // Reads as the holding pointer's id (EMPTY when none); a write that takes a pointer asks the system
    // to update the object every frame while it is held, so subclasses may assign it as an int.
    class HoldingPointer {
    public:
        explicit HoldingPointer(IObject* owner) : owner(owner) {}
        HoldingPointer(const HoldingPointer&) = delete;
        HoldingPointer& operator=(const HoldingPointer&) = delete;
        HoldingPointer& operator=(int pointerId) {
            value = pointerId;
            if (pointerId != EMPTY) owner->KeepUpdatingWhileHeld();
            return *this;
        }
        operator int() const { return value; }

    private:
        IObject* owner;
        int value = EMPTY;
    };
    HoldingPointer draggingPointerId{this};
    engine::ContactFilter2D contactFilter;
    engine::RoutineHandle moveCoroutine;
    engine::RoutineHandle localScaleCoroutine;
    engine::RoutineHandle elevateCoroutine; // the running lift, so a new selection lifts once
    mutable engine::Ref<engine::Collider2D> touchCollider;
    mutable engine::Ref<engine::Collider2D> interacteeCollider;
    engine::Vector3 startPosition;
    engine::Ref<IEntity> hoverInteractor;
    float distanceCount = 0; // squared travel left before the next bubble

    void KeepUpdatingWhileHeld();
    // The lift after a pick.
    engine::Routine Elevate();
    // One scale change towards target.
    engine::Routine LocalScaleRoutine(engine::Vector3 target);
    // The move of MoveTo.
    engine::Routine MoveRoutine(engine::Vector3 newPos, std::shared_ptr<LerpFunction> lerpFunction, bool isLocal);
    // The long fall of DropTo, with one bounce.
    engine::Routine FallFromAbove(float x, float y, float zOrder);
};
