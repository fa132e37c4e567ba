#pragma once
// The animator component: plays the states of its controller, one per layer, moving on by scaled frame
// time times `speed` in the frame's Animation phase. Each frame, per layer: transitions whose
// conditions hold (triggers are used up), then the time advances, the clip's events in the passed
// span call their messages on this object's components (once per pass of a looping clip), exit-time
// transitions and "next" follow, and finally the tracks write their values to the objects below.
// Only the playing states' tracks write: a property keeps its last value when its state ends, so
// states key every property they show.
//
// Disabling the animator or its object resets it: layers go back to their default states and
// parameters to their defaults when it plays again. A disabled animator does not advance.
// Changing `controller` resets it the same way at the next call or frame.
//
// A clip's events are shared by every object using the controller, so what an event does to other
// objects of a scene is said beside the animator in the scene or template file: each entry of
// `eventActions` sends its message (with its argument, else the event's string, and its sound clip,
// else the event's) to its target when a clip event of that name fires. A clip that does not load
// sends nothing and writes a log line:
//
//   "eventActions": [{"event": "TileTurned", "target": {"ref": "Room/Puzzle"}, "message": "CheckPattern"},
//                    {"event": "Step", "target": {"ref": "Rig"}, "message": "PlaySoundClip",
//                     "clip": {"pack": "demo", "path": "sounds/step.wav"}}]
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/SmallVector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// One content binding of a clip event to a message for another scene object.
struct AnimationEventAction {
    std::string event;    // the clip event's function name
    Ref<SceneObject> target;
    std::string message;
    std::string argument; // empty: the event's own string
    EventClip clip;       // none: the event's own clip

    ENGINE_STRUCT_FIELDS(AnimationEventAction, ENGINE_FIELD(event) ENGINE_FIELD(target) ENGINE_FIELD(message)
                                                   ENGINE_FIELD(argument) ENGINE_FIELD(clip))
};

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator, Behaviour)
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1; // negative counts as 0
    std::vector<AnimationEventAction> eventActions;

    static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    // Plays a state on `layer` (-1: the first layer that has it). Without a normalised time, playing
    // the state the layer is already in lets it continue; with one, the state (re)starts there.
    // Takes effect at once: the state info and clip length answer for the new state right away.
    void Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    void Play(int stateHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);

    // Parameters by name or by StringToHash(name). An unknown name logs a line; getters answer 0/false.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(int hash);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int hash);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int hash);

    // The state a layer is in; an empty info without controller or layer.
    AnimatorStateInfo GetCurrentStateInfo(int layer);
    // Seconds of the clip the layer is playing; 0 without one.
    float GetCurrentClipLength(int layer = 0);
    // Whether the layer (-1: any layer) has a state of that name or hash.
    bool HasState(std::string_view state, int layer = -1);
    bool HasState(int stateHash, int layer = -1);

    int LayerCount();
    // Index of the layer of that name, -1 when none.
    int GetLayerIndex(std::string_view layerName);
    float GetLayerWeight(int layer);
    // Weight of a layer above layer 0: its tracks blend over the layers below by it.
    void SetLayerWeight(int layer, float weight);

    // Moves the animator on by `seconds` (times `speed`); nothing while not active and enabled.
    // The frame loop calls it with the scaled frame time.
    void Advance(float seconds);

    ~Animator() override;
    void OnEnable() override;
    void OnDisable() override;

    // Evaluates every active and enabled animator, in creation order (the Animation frame hook).
    static void AdvanceAll(float seconds);

private:
    struct LayerRun {
        int state = -1;
        double time = 0;       // seconds into the state, in clip time
        bool fresh = true;     // the next span includes its start (events at the entry time)
        unsigned serial = 0;   // new on every entry, so event calls see a switch
        float weight = 1;
    };

    // One track of a playing state, bound when the state starts: its property and its target.
    struct TrackSlot {
        const AnimationTrack* track = nullptr;
        AnimatedProperty* property = nullptr;
        Ref<SceneObject> target; // empty for the animator's own object, or while the path finds nothing
        bool own = false;        // the track drives the animator's own object
        bool found = false;      // the path found its object
        int output = 0;          // the slot in `outputs` of its path and property
    };
    // The tracks of the state one layer plays, as bound.
    struct LayerTracks {
        int state = -1;
        unsigned serial = 0;
        std::shared_ptr<AnimationClip> clip; // held, so the slots' tracks and texts stay put
        const AnimationTrack* tracksData = nullptr;
        std::size_t trackCount = 0;
        SmallVector<TrackSlot, 2> slots;
    };
    // One path and property the layers drive: the value of the frame, blended over the layers.
    struct Output {
        const AnimationTrack* track = nullptr; // the first bound track of its path and property
        float number = 0;
        const std::string* text = nullptr;
        float* rest = nullptr; // its entry in restValues, once a partial layer blended it
        TrackSlot* first = nullptr; // the slot that set it first this frame: its target and property
        bool set = false;
        bool seen = false;
    };

    // Tells a call further down the stack whether the animator was destroyed meanwhile, as a handle
    // would, without a handle's counted token (an atomic on another cache line, every frame).
    struct Guard {
        explicit Guard(Animator& a);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        explicit operator bool() const { return animator && animator->IsAlive(); }
        Animator* animator; // cleared by the animator's destructor
    };
    // The guards alive on the stack, innermost last.
    static std::vector<Guard*>& Guards();

    bool Bind();
    void PlayState(int stateHash, std::string_view name, int layer, std::optional<float> normalizedTime);
    int ParameterIndex(int hash, std::string_view name);
    void SetParameter(int hash, std::string_view name, float value);
    float GetParameter(int hash, std::string_view name);
    int FindStateIndex(int layer, int stateHash) const;
    const AnimatorState* CurrentState(int layer) const;
    AnimatorStateInfo Info(int layer) const;
    bool Enter(int layer, int state, double time);
    double StartTime(int layer, int state) const;
    bool Conditions(const AnimatorTransition& t) const;
    void UseTriggers(const AnimatorTransition& t);
    int ParameterSlot(const std::string& name) const;
    int TryTransition(int layer, bool exitPhase, double* overflow);
    bool FireEvents(int layer, double from, double to, bool inclusive);
    bool AdvanceLayer(int layer, double dt);
    bool TracksCurrent() const;
    void BindTracks();
    SceneObject* SlotTarget(TrackSlot& slot);
    void ApplyTracks();
    void ResetPlay();

    // What every frame reads lies here, in the animator's own memory: a big room has thousands.
    std::shared_ptr<AnimatorController> bound;
    int guarded = 0; // live guards on this animator
    bool tracksStale = true;
    bool applying = false;
    SmallVector<LayerRun, 1> runs;
    SmallVector<float, 4> values;         // one per controller parameter
    SmallVector<int, 4> parameterHashes;  // of the parameters' names, as values joined
    SmallVector<LayerTracks, 1> layerTracks;
    SmallVector<Output, 2> outputs;
    SmallVector<int, 4> written;          // the outputs of this frame, in the order they were first set
    std::map<std::string, float, std::less<>> restValues; // values before a partial layer first blended them
    unsigned nextSerial = 1;
    int enterDepth = 0;
};

} // namespace engine
