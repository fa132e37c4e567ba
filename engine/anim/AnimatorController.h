#pragma once
// The animator's asset: layers of states, each playing a clip (length, looping, tracks, events),
// transitions between states on parameter conditions or at an exit time, and the parameters.
// Built in code or from JSON content:
//
//   {"parameters": [{"name": "open", "type": "trigger"|"bool"|"int"|"float", "default": 0}],
//    "layers": [{"name": "Base", "default": "Idle", "weight": 1,
//      "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1, "next": null,
//                  "tracks": [{"path": "Lid", "property": "localPosition.y", "interpolation": "linear"|"step",
//                              "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}],
//                  "cycleOffsetParameter": "offset",
//                  "events": [{"time": 0.5, "function": "OnHit", "string": "arg",
//                              "clip": {"pack": "demo", "path": "sounds/hit.wav"}}]}],
//      "transitions": [{"from": "Idle" or "Any", "to": "Open", "exitTime": null or normalised,
//                       "conditions": [{"param": "open", "mode": "trigger"|"true"|"false"|"greater"|
//                                       "less"|"equals"|"notEqual", "value": 1}]}]}]}
//
// A state whose "next" is set moves there when its clip has played once (an exit-time transition
// at 1). A state with a cycle-offset parameter starts at the normalised time that float parameter
// holds when the state is entered (characters idling side by side are out of step). A text-keyed
// track (a picture) gives its keys as strings: {"time": 0, "value": "door_open"}.
#include "engine/base/Json.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM_NAMES(AnimatorParameterType, {AnimatorParameterType::Float, "float"}, {AnimatorParameterType::Int, "int"},
                  {AnimatorParameterType::Bool, "bool"}, {AnimatorParameterType::Trigger, "trigger"})

enum class AnimatorConditionMode { Trigger, True, False, Greater, Less, Equals, NotEqual };
ENGINE_ENUM_NAMES(AnimatorConditionMode, {AnimatorConditionMode::Trigger, "trigger"},
                  {AnimatorConditionMode::True, "true"}, {AnimatorConditionMode::False, "false"},
                  {AnimatorConditionMode::Greater, "greater"}, {AnimatorConditionMode::Less, "less"},
                  {AnimatorConditionMode::Equals, "equals"}, {AnimatorConditionMode::NotEqual, "notEqual"})

struct AnimationKey {
    float time = 0;
    float value = 0;
    std::string text; // text-keyed properties only
};

// Values over time of one property of one object below the animator.
struct AnimationTrack {
    std::string path;     // relative to the animator's object ("a/b"); empty for the object itself
    std::string property; // an AnimatedProperty name
    bool step = false;    // hold each key until the next one instead of blending
    std::vector<AnimationKey> keys; // ascending time

    // The value at `time`: the first and last keys hold beyond the ends; linear between keys, or
    // the earlier key with step. 0 without keys.
    float Sample(float time) const;
    // The text of the last key at or before `time` (the first key before it); empty without keys.
    const std::string& SampleText(float time) const;
};

// A sound clip that an animation event hands its receivers, by pack and path; the pack "resources"
// names the built-in resources. No path: no clip.
struct EventClip {
    std::string pack;
    std::string path;

    bool IsSet() const { return !path.empty(); }
    ENGINE_STRUCT_FIELDS(EventClip, ENGINE_FIELD(pack) ENGINE_FIELD(path))
};

// Calls the message `function` on the animator's object when the clip passes `time` (seconds), with
// its string and, when it names one, its sound clip.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    EventClip clip;
};

struct AnimationClip {
    std::string name;
    float length = 0; // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop);
    // "length", "loop", "tracks", "events" as in a state above; bad entries are logged and skipped.
    static std::shared_ptr<AnimationClip> FromJson(std::string name, const Json& data);
};

// What the animator reports about the state a layer is in.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0; // of "Layer.State"
    // Time in the state over the clip's length: beyond 1 after the end; a looping state counts its
    // passes (2.25 is a quarter into the third pass). 1 for a clip of length 0.
    float normalizedTime = 0;
    float length = 0; // the clip's seconds
    float speed = 1;
    bool loop = false;

    // True for the state's own name or "Layer.State".
    bool IsName(std::string_view name) const;
};

// Code attached to a state; called when a layer enters or leaves it. Shared by every animator that
// plays the controller.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // never null in a controller
    float speed = 1;  // times the animator's speed; negative counts as 0
    std::string next; // entered when the clip has played once; empty for none
    // A float parameter holding the normalised time the state starts at; empty: it starts at 0.
    std::string cycleOffsetParameter;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0;
};

// Fires when every condition holds and, with an exit time, once the state's normalised time has
// reached it. A transition with neither conditions nor exit time counts as exit time 1. "Any"
// transitions are tried first and never lead into the state already playing.
struct AnimatorTransition {
    std::string from; // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState; // empty or unknown: the first state
    std::vector<AnimatorTransition> transitions;
    float weight = 1; // the starting weight; layer 0 always counts as 1

    AnimatorState* FindState(std::string_view stateName);
    const AnimatorState* FindState(std::string_view stateName) const;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;
};

class AnimatorController {
public:
    // What a controller file may list; the rest of a longer list is left out with a log line.
    static constexpr size_t MaxLayers = 16;
    static constexpr size_t MaxParameters = 256;
    static constexpr size_t MaxStates = 256;         // per layer
    static constexpr size_t MaxTransitions = 1024;   // per layer
    static constexpr size_t MaxConditions = 16;      // per transition
    static constexpr size_t MaxTracks = 256;         // per clip
    static constexpr size_t MaxKeys = 10000;         // per track
    static constexpr size_t MaxEvents = 256;         // per clip

    virtual ~AnimatorController() = default;

    // An empty controller; AddState adds a first layer "Base" when there is none.
    static std::shared_ptr<AnimatorController> Create(std::string name);
    // Never null: what cannot be read is logged and left out.
    static std::shared_ptr<AnimatorController> FromJson(std::string name, const Json& data);
    // A JSON file, named after the file; null and a log line when it is missing or not JSON.
    static std::shared_ptr<AnimatorController> LoadFromFile(const std::string& path);
    // The hash the animator uses for parameter and state names (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    // Builders for code; each answers a reference valid until the next addition to the same list.
    AnimatorLayer& AddLayer(std::string layerName, float weight = 1);
    AnimatorState& AddState(std::string stateName, float length, bool loop, int layer = 0);
    AnimatorTransition& AddTransition(std::string from, std::string to, int layer = 0);
    AnimatorParameter& AddParameter(std::string parameterName, AnimatorParameterType type, float defaultValue = 0);
    // False (and a log line) when the layer has no such state.
    bool AddStateBehaviour(std::string_view state, std::shared_ptr<StateBehaviour> behaviour, int layer = 0);

    const AnimatorParameter* FindParameter(int hash) const;

    std::string name;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;
};

// A controller that plays another's states with some clips replaced, by state name.
class AnimatorOverride : public AnimatorController {
public:
    // A copy of base's layers and parameters (later changes to base are not seen).
    static std::shared_ptr<AnimatorOverride> Create(std::shared_ptr<AnimatorController> base, std::string name = {});
    // {"clips": {"<state>": {"length": 2, "loop": false, "tracks": [...], "events": [...]}}} over base.
    static std::shared_ptr<AnimatorOverride> FromJson(std::string name, std::shared_ptr<AnimatorController> base,
                                                      const Json& data);

    // The clip every state of that name plays, in every layer; null puts base's clip back. False
    // (and a log line) when no state has that name.
    bool SetClip(std::string_view state, std::shared_ptr<AnimationClip> clip);
    const std::shared_ptr<AnimatorController>& Base() const { return base; }

private:
    std::shared_ptr<AnimatorController> base;
};

} // namespace engine
