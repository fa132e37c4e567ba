#pragma once
// The camera scroller of a scene: it owns the camera's x and y inside the room's limits. A finger on
// empty room drags the room sideways (a fling runs out by friction after a quick release), a finger
// dragging an object near the screen edge scrolls it, the camera steps between fixed heights
// (tracks), decorations tagged "Parallax" shift with the camera, pans run on request, and the camera
// x of each room is remembered for the rest of the run. It is the last listener of every touch and
// tap, a static object that is never drawn, dragged or registered as touchable.
#include "core/interaction/IObject.h"

#include "engine/base/Json.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

#include <map>
#include <string>
#include <vector>

// A decoration that moves with the camera by its depth.
struct ParallaxObject {
    engine::Vector3 position; // world position when the scroller was initialised
    engine::Ref<engine::Transform> transform;
};

class IOScrollingObject : public IObject {
    ENGINE_COMPONENT(IOScrollingObject, IObject)
public:
    // Horizontal auto-scroll step per call, world units.
    static constexpr float AUTO_SCROLL_STEP = 0.15f;

    // Static; takes the camera position, the tracks, the room's limits and the parallax decorations.
    // Every run recomputes everything.
    void Init() override;
    // The scroller joins neither the object nor the touch-collider registry.
    void OnRegistered() override {}
    void OnUnRegistered() override {}
    // Never stops a drop, although its collider covers the room.
    bool OnObstructInteractee(IObject* interactee) override { return false; }
    // Fling, limits, camera follow and parallax, once a frame after the objects' updates.
    void IUpdate() override;
    // Starts a room drag (a second finger is claimed and ignored).
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Moves the room with the dragging finger.
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    // Ends the room drag: fling speed and track choice.
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // A tap on empty room: closes the open palette; always consumed.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The edge scroll for a finger at viewportNormalized (viewport point minus 0.5 on each axis);
    // true when the finger lies in an edge band.
    virtual bool AutoScroll(engine::Vector2 viewportNormalized, int pointerId);

    int MultiTrackIndex() const { return multiLevelIndex; }
    void SetMultiTrackIndex(int value) { SetMultilevelIndex(value, false); }
    float LeftLimit() const { return leftLimit; }
    float RightLimit() const { return rightLimit; }
    // The track heights: the system's multilevelCameraTracks itself (empty without a system).
    const std::vector<float>& MultiLevels() const;
    // Clamps index to the tracks, makes it current and heads the camera there (snap: at once).
    void SetMultilevelIndex(int index, bool snap);
    // The track nearest the system's camera y (the first of equals); the current one without tracks.
    int GetNearestLevelIndex() const;
    void HorizontalScrollIncrement(float dx) { targetPosition.x += dx; }
    // Heads the camera to newPosition.x within the hard limits; y and z are ignored.
    void ChangeCameraPosition(engine::Vector3 newPosition);
    // Pans from start to end (both clamped to the soft limits) with a quadratic ease-out over about
    // 100 frames; a room drag stops it.
    void StartPanning(float start, float end);
    void StopPanning();
    // A one-second critically damped pan toward end, regardless of fingers; run it as a nested routine.
    engine::Routine PanCameraSmoothly(float start, float end, float velocity);
    // The camera x remembered for this room in this run, else the left limit.
    void InitializeCameraPosition(const engine::Json& configData);
    // Remembers the camera x for this room for the rest of the run.
    void SaveCameraPosition(const engine::Json& configData);
    // The key of a room in the camera memory: the active scene's name and the scene id.
    static std::string CameraKey(const engine::Json& configData);

    float autoScrollThreshold = 0.4f; // edge band, in half-screens from the centre
    bool lockX = false;
    bool lockY = true;
    bool multiLevelScroll = false;    // the drag also moves vertically
    float multiLevelScrolThreshold = 1; // vertical finger travel that turns multiLevelScroll on
    int pointerId = EMPTY;            // the finger dragging the room
    int autoScrollPointerId = EMPTY;  // the finger whose held object keeps auto-scrolling
    int multiLevelIndex = 0;
    float autoMultiLevelScrollingTime = 1; // seconds in the top or bottom band before a track change
    float autoMultiLevelScrollingTimeCount = 0;
    engine::Vector3 dragStartTouch;
    engine::Vector3 lastTouch;        // the grabbed world point of the room drag
    engine::Vector3 currentTouch;
    engine::Vector3 draggedDistance;
    engine::Vector3 targetPosition;   // where the camera heads (x and y)
    float lastTouchTime = 0;          // game time of the press or the latest drag event
    float dragVelocity = 0;           // fling speed of the target, world units per second
    // The camera position this scroller hands out (x and y; the mode supplies the depth).
    engine::Vector3 camPosition;
    float leftLimit = 0, rightLimit = 0;         // hard limits of the camera x
    float leftLimitSoft = 0, rightLimitSoft = 0; // bounds of the target x while no finger drags
    float topLimit = 0, bottomLimit = 0;
    float topLimitSoft = 0, bottomLimitSoft = 0;
    int startFrameCount = 0;
    engine::Vector2 startViewport;
    std::vector<ParallaxObject> parallaxObjects;
    float D = 100;                    // parallax depth scale: a decoration at z D travels with the camera
    engine::RoutineHandle panCameraCoroutine;
    std::vector<float> dragVelocities; // the last five horizontal drag speeds
    float friction = 0.05f;           // share of the fling speed lost per frame

protected:
    // The room-drag pan started by StartPanning.
    engine::Routine PanCameraCoroutine(float start, float end);
    // While no finger drags the room: keeps a held object's edge scroll going.
    void UpdateAutoScroll();
    void UpdateParallax();

    static inline std::map<std::string, float> _camPositions;
};
