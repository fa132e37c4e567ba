#pragma once
// The per-scene hub of play, a component on the scene's root object. It owns the registries of the
// scene's entities, movable objects and touch colliders, holds the two mode handlers and the current
// one, and answers the camera queries. Every registry is a map sorted by engine instance id, so each
// walk runs in creation order, the same from frame to frame. The scene routines settle, restore and
// start the scene when it is loaded and save it when it is left, in the room file "<sceneId>.json"
// of the game's storage.
#include "core/interaction/CreatorSystemHandler.h"
#include "core/interaction/GameSystemHandler.h"
#include "core/interaction/IOScrollingObject.h"
#include "core/interaction/IObject.h"
#include "core/ports/IPointerInput.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Routine.h"

// Dropping: the main ground and the combination, merge and trash systems.
#include "core/combine/IComboSystem.h" // the hub holds the room's tables and its ground
#include "core/ground/IEMainGround.h" // the hub holds the room's ground
#include "core/combine/MergerSystem.h" // the hub holds the room's tables
#include "core/combine/TrashSystem.h" // the hub holds the room's trash

#include <map>
#include <memory>
#include <vector>
#include <string>
#include <vector>

class IInputSystem;

class InteractiveSystem : public engine::Behaviour, public engine::IPointerReceiver {
    ENGINE_COMPONENT(InteractiveSystem, engine::Behaviour)
public:
    // Depth of an object while a finger holds it.
    static constexpr float DRAG_Z_ORDER = -45;

    // Raised at the end of every system's Init: the core cannot see the rate-us prompt, which takes
    // the scene's system through this.
    static inline engine::UiEvent<InteractiveSystem*> Initialized;
    // Scene-wide hooks of the toy cameras: a shot was taken, a photo was thrown away. Listeners remove
    // themselves when their object goes.
    static inline engine::UiEvent<> Click;
    static inline engine::UiEvent<> Dump;

    // Registries (entities call these through SetISystem, enabling and disabling).

    // Adds the entity under its key unless the key is taken: InitIEntity, then OnRegistered.
    // An entity whose Init failed is registered all the same.
    void RegisterIEntity(IEntity* iEntity);
    // Init once per entity for the life of the scene (instanceID EMPTY: the entity's own key), then
    // the current handler's preparation. False, with a log line, when either throws; an entity whose
    // Init threw is tried again at its next registration.
    bool InitIEntity(IEntity* iEntity, int instanceID);
    // Removes a registered entity and calls its OnUnRegistered; nothing when it is not registered.
    void UnRegisterIEntity(IEntity* iEntity);
    // Adds the object under its touch collider's id unless that key is taken.
    void RegisterIObject(IObject* iObject);
    void UnRegisterIObject(IObject* iObject);
    // Maps the touch collider to its object for hit tests; the first registration of a collider wins.
    virtual void RegisterTouchCollider(engine::Collider2D* touchCollider, IObject* iObject);
    void UnRegisterTouchCollider(engine::Collider2D* touchCollider);
    // The registered entity whose main collider has that instance id, or none.
    IEntity* GetIEntityByInstanceId(int instanceId) const;
    // Timed routine that finishes at once: every active entity below the system (its own object
    // included), in child order, joins this system.
    engine::Routine FetchAll();
    // Timed routine that finishes at once: every registered movable object is released where it lies,
    // farthest from the camera first (ties in key order).
    engine::Routine StartIObjects();

    // Queries and small operations.

    // True when a mode is current and it is play mode / create mode.
    bool IsPlayMode() const;
    bool IsCreateMode() const;
    // True when the x of position lies strictly inside the camera view; y is not looked at.
    bool IsInsideCamera(engine::Vector3 position) const;
    // The camera position without a mode: the scroller's x and y at depth -50 (without a scroller,
    // the given x and y).
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) const;
    // Pans the camera from 20 units right of it back to where it stands (content binds it by name);
    // nothing without a scroller.
    void StartPanning();
    // Every transform of the subtree, the parent first, depth first in child order, inactive ones too.
    static std::vector<engine::Transform*> GetChildTransforms(engine::Transform* parentTransform);
    engine::Vector2 CameraPosition() const { return {cameraPosition.x, cameraPosition.y}; }

    // The current mode handler; none until a scene configuration chooses a mode.
    ::ISystemHandler* ISystemHandler() const { return iSystemHandler; }
    void SetISystemHandler(::ISystemHandler* handler) { iSystemHandler = handler; }

    // Movable objects by touch-collider id; changed only through RegisterIObject / UnRegisterIObject,
    // which the frame update relies on.
    std::map<int, engine::Ref<IObject>> iObjects;
    // Puts a registered object on the frame's update list while a pointer holds it (the base IUpdate
    // has work only then); IObject calls it when a pointer takes it.
    void KeepUpdating(IObject* iObject);
    // Entities by main-collider id.
    std::map<int, engine::Ref<IEntity>> iEntities;
    // Hit-test table: touch-collider id -> the object that owns it.
    std::map<int, engine::Ref<IObject>> touchColliders;
    // Width and height of the camera view in world units.
    engine::Vector2 cameraSize;
    // The camera local position applied last.
    engine::Vector3 cameraPosition;
    engine::Ref<IOScrollingObject> scrollingListner;
    GameSystemHandler gameplay;
    CreatorSystemHandler creator;

    // Dropping: the floor that takes what nobody else takes, the combination, merge and trash
    // systems (found or made by the creation step, which runs their Init), and one saved object rebuilt.
    engine::Ref<IEMainGround> mainGround;
    engine::Ref<IComboSystem> ComboSystem;
    engine::Ref<MergerSystem> mergerSystem;
    engine::Ref<TrashSystem> Trash;
    // The scene routines, which the scene builder runs and waits for.

    // Keeps the configuration and its trimmed "sceneId", chooses the mode ("createMode" before
    // "playMode"), restores the camera x, joins and settles every active entity, restores the room
    // file when there is a scene id, enters the mode, and stamps gameStartTime.
    virtual engine::Routine OnSceneLoaded(engine::Json configData);
    // Remembers the camera x; with a current mode exports the room, runs both handlers' unloads and
    // writes the room file; always sends "Scene_Closed".
    virtual engine::Routine OnSceneUnload();
    // The back key: the first registered object in key order that takes it, else the create-mode
    // handler while it is active or taking the room's thumbnail. True when taken.
    virtual bool OnBackButton();
    // Starts ToggleSystemHandlerCoroutine unless a switch is running (then the toggle is ignored).
    void ToggleSystemHandler();
    // Play to create mode or back: the switch animator's "isCreator", the current handler's SwitchTo,
    // and only then the other handler current. Nothing without a current handler.
    engine::Routine ToggleSystemHandlerCoroutine();

    // The room file.

    // {"items": [...]}: the records of the movable objects directly under the system, in child order,
    // without characters and the play-mode handler's palette objects; then the records of the last
    // load that could not be rebuilt, unchanged, so a missing template loses nothing.
    engine::Json ExportJSON();
    // Appends the records of the active movable objects directly under parentTransform, characters
    // left out, records that are none skipped; a children serializer gives its children's in its place.
    static void SerializeChildren(engine::Transform* parentTransform, engine::Json& children);
    // Writes data compact to "<sceneId>.json", whole or not at all; false, with a log line, when
    // nothing was written, also when the last load found a damaged room file it could not set aside.
    bool SaveAll(const engine::Json& data);
    // Reads the room file (a file that is not a room file is set aside as "<sceneId>.json.corrupt" and
    // the next source read; one that cannot be set aside stays as it is, the sources after it are read
    // and the room is not saved over it), rebuilds its objects two frames each, settles them farthest
    // first one per frame, shows the back button and runs the handlers' scene-loaded routines.
    engine::Routine LoadAll(engine::Json configData);
    // The room file's text when there is none.
    static constexpr const char* DEFAULT_ROOM = "{\"items\":[]}";

    // The trimmed "sceneId" of the current configuration; names the room file.
    std::string sceneId;
    // The configuration of the current load.
    engine::Json _configData;
    // Local time at which the latest scene-loaded routine of any scene finished.
    static inline engine::DateTime gameStartTime;

    // Rebuilds the object of one saved record: its template by "guid", at "pos_x", "pos_y", "pos_z"
    // (numbers or number text) with the rotation "rot", named as the template, under this system,
    // registered and released where it lies. None, with a log line, when the guid finds no
    // movable-object template or a coordinate is missing. While a room file loads, at most
    // maxRoomRecords records are rebuilt in all, holders' "children" included; past that it answers
    // none and the holders keep the records as they are.
    IObject* GenerateIObject(const engine::Json& node);
    // False once the room file being loaded has used up its records.
    bool CanRebuild() const { return recordsLeft != 0; }
    static inline int maxRoomRecords = 10000; // tests lower it

    // What movable objects use while held: the sound player, the touch input, underwater bubbles.
    SoundManager* Audio() const { return audio.Get(); }
    void SetAudio(SoundManager* soundManager) { audio = soundManager; }
    // The scene's touch input as held objects see it; none until the input system exists.
    IPointerInput* PointerInput() const { return pointerInput; }
    void SetPointerInput(IPointerInput* input) { pointerInput = input; }
    bool IsUnderwaterScene() const { return isUnderwaterScene; }
    void SetIsUnderwaterScene(bool value) { isUnderwaterScene = value; }
    // One bubble at position when the scene has a bubble emitter; otherwise nothing.
    void SpawnBubble(engine::Vector3 position);
    engine::Ref<SoundManager> audio;
    engine::Ref<engine::ParticleSystem> bubbleSpawner;
    engine::ParticleSystem::EmitParams emitParams; // reused for each bubble

private:
    IPointerInput* pointerInput = nullptr;
    bool isUnderwaterScene = false;

public:
    // Touch input, the frame update and the pause. The system is the scene's receiver in the engine's
    // pointer routing while enabled (the UI's event system is offered each press first).
    static constexpr int ROUTER_PRIORITY = 0;
    // Depth of the scene camera.
    static constexpr float CAMERA_Z = -50;
    ~InteractiveSystem() override;
    // The scene camera, or none.
    engine::Camera* Camera() const { return camera.Get(); }
    void SetCamera(engine::Camera* sceneCamera) { camera = sceneCamera; }
    // The input system, or none before the creation step made it; setting it also makes it the
    // touch input that held objects ask.
    IInputSystem* InputSystem() const { return iInputSystem.get(); }
    void SetInputSystem(std::unique_ptr<IInputSystem> inputSystem);
    // Hands the input system over and leaves none, so touches do nothing until it is set again.
    std::unique_ptr<IInputSystem> TakeInputSystem();
    // The pointer entry points: each hands the event to the input system and does nothing before
    // it exists. The system takes every press it is offered then, so an ownerless pointer's drags
    // still reach the objects under it. With other systems enabled (a loft with its own system in
    // the room) a press goes to the one with a thing under the finger, else to the one whose room (its
    // box) holds the press, the smaller room first; the others let it go by.
    bool OnPointerDown(engine::PointerEventData& eventData) override;
    virtual void OnDrag(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDrag(engine::PointerEventData& eventData) override { OnDrag(eventData); }
    // The frame update: every registered movable object in key order, the scroller, then the camera.
    void Update() override;
    // Going into the background lets every held pointer go (coming back changes nothing).
    void OnApplicationPause(bool paused) override;
    void OnEnable() override;
    void OnDisable() override;

    // Camera heights for multi-level scrolling, ascending; the scroller reads this array itself.
    std::vector<float> multilevelCameraTracks;
    // The scale the palette's characters take in this scene (set by the scene).
    float CharScale = 1;

    // Creation: hides the "Scene" child, finds the camera, sizes the view, finds or makes the sound
    // player, the combination table and the merge resolver, then SortOnInitialize and Init. Runs when
    // the system's object is created (colliders below that are not awake yet join the physics world
    // when they are first measured).
    void Awake() override;
    // Registers the main ground and gives scenery tagged "SortOnInitialize" its depth from its bottom.
    void SortOnInitialize();
    // Makes the scroller (when missing) and the trash, releases every registered object where it lies,
    // and makes the input system.
    void Init();
    bool IsInitialized() const { return isInitialized; }

private:
    // The press at that screen point belongs to this system (see OnPointerDown).
    bool IsOwnPress(engine::Vector2 screen) const;
    // Systems enabled now, in the order they were enabled.
    static inline std::vector<InteractiveSystem*> enabledSystems;
    bool isInitialized = false;
    engine::Ref<engine::Camera> camera;
    std::unique_ptr<IInputSystem> iInputSystem;

private:
    // True when iObject is the object registered under its key.
    bool IsRegistered(const IObject* iObject) const;

    // Records of the last load that could not be rebuilt, written back after the live ones.
    std::vector<engine::Json> unrestoredItems;
    // Records the room file being loaded may still rebuild; negative outside a load.
    int recordsLeft = -1;
    // The last load found a damaged room file that could not be set aside: its bytes stay for a grown-up.
    bool keepDamagedRoomFile = false;
    // Length of the room file last written: the next one is written into a buffer of about that size.
    std::size_t lastSavedLength = 0;
    // Appends the records of SerializeChildren, leaving out the objects in leaveOut.
    static void AppendRecords(engine::Transform* parentTransform, engine::Json& children,
                              const std::vector<const IObject*>& leaveOut);

    // Bumped by every change of iObjects, so the frame update notices one made during its walk.
    unsigned iObjectsVersion = 0;
    // The registered objects whose IUpdate has work, in key order like iObjects: those whose class
    // overrides IUpdate, for as long as they are registered, and held ones until they are let go. The
    // frame walks only these, so a room's idle objects cost nothing per frame.
    struct IUpdater {
        int key;
        bool ownUpdate;
        engine::Ref<IObject> object;
    };
    std::vector<IUpdater> iUpdaters;
    // Bumped by every change of iUpdaters, for the same reason.
    unsigned iUpdatersVersion = 0;
    void AddIUpdater(int key, IObject* iObject, bool ownUpdate);
    void RemoveIUpdater(int key);
    // Entities whose one-time Init has run, by main-collider id.
    std::map<int, engine::Ref<IEntity>> initializedEntities;
    ::ISystemHandler* iSystemHandler = nullptr;
    engine::RoutineHandle toggleRoutine;
};
