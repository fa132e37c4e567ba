#pragma once
// What the core asks of the layers above it: of the characters (palette and its page, database,
// placement tab, palette objects, the character, the mannequin, the animation picker), of the shell (the
// scene-creator palette, the scene builder's hold on the character palette) and of the world packs
// (the monster-house table). Those layers derive their classes from these and fill them in; tests put
// recording fakes in their place.
#include "core/interaction/IObject.h" // the palettes filled above are movable objects themselves

#include "engine/anim/AnimatorController.h"
#include "engine/base/Json.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>
#include <vector>

class InteractiveSystem;

// Requested visibility of a slide-up palette.
enum class State { NA = -1, Hidden = 0, Visible = 1 };
ENGINE_ENUM_NAMES(State, {State::NA, "NA"}, {State::Hidden, "Hidden"}, {State::Visible, "Visible"})

// A movable object that the character palette holds and places in scenes: characters, pets, creatures.
class PaletteObject : public IObject {
    ENGINE_COMPONENT(PaletteObject, IObject)
public:
    // The guid under which the palette and the placement tabs keep this object.
    virtual std::string PreferredGuid() const = 0;
};

// The character entity (kind CHARACTER).
class CharacterBehaviour : public PaletteObject {
    ENGINE_COMPONENT(CharacterBehaviour, PaletteObject)
};

// The preview figure that dragged clothes show; the play-mode handler keeps the template's component.
class Mannequin : public engine::Behaviour {
    ENGINE_COMPONENT(Mannequin, engine::Behaviour)
};

// One entry of the animation catalogue: the clip (its name, "." written "_", is the animator state
// that plays it) and its picture.
struct AnimationInfo {
    std::shared_ptr<engine::AnimationClip> clip;
    std::shared_ptr<engine::Sprite> thumbnail;

    ENGINE_STRUCT_FIELDS(AnimationInfo, ENGINE_FIELD(clip) ENGINE_FIELD(thumbnail))
};

// The catalogue and picker of character animations. Each list keeps a fixed order; its first entry
// is one that the animation boards never choose.
class AnimationSelector : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationSelector, engine::Behaviour)
public:
    // Hides the picker window when it exists and shows; otherwise nothing.
    virtual void HideUI() = 0;
    // The list of that field name ("danceAnimations", ...), or none.
    const std::vector<AnimationInfo>* List(std::string_view name) const;

    std::vector<AnimationInfo> danceAnimations;
    std::vector<AnimationInfo> exerciseAnimations;
    std::vector<AnimationInfo> fightAnimations;
    std::vector<AnimationInfo> musicalAnimations;
    std::vector<AnimationInfo> superHeroAnimations;
    std::vector<AnimationInfo> expressionAnimations;
};

// The character palette's page of characters, to which a character thrown away in create mode goes back.
class BatchPaletteContent : public engine::Behaviour {
    ENGINE_COMPONENT(BatchPaletteContent, engine::Behaviour)
public:
    // False for none; otherwise the object joins the palette's current tab and page (placed among the
    // page's objects by its x), leaves the scene's placement and the play-mode handler's list, and the
    // answer is true. The caller puts it where it should appear first.
    virtual bool OnCharacterDropped(PaletteObject* paletteObject) = 0;
};

// The characters and their saved states, which the palette writes to "CharacterPalette.json".
class CharacterDatabase {
public:
    virtual ~CharacterDatabase() = default;
    // Keeps the object's full record under its preferred guid, in memory only.
    virtual void SaveCharacterState(PaletteObject* paletteObject) = 0;
};

// The character placement of one scene.
class ISystemTab {
public:
    virtual ~ISystemTab() = default;
    // Puts the characters saved for this scene (and those arriving through its portal) into it;
    // characters the database cannot supply are skipped.
    virtual std::vector<engine::Ref<PaletteObject>> ApplyPlacement() = 0;
    // Keeps the object's scene state under its preferred guid, in memory only.
    virtual void SaveObjectData(PaletteObject* paletteObject) = 0;
};

// The character drawer of a scene: a movable object on the camera that slides between hidden and shown.
class CharacterPalette : public IObject {
    ENGINE_COMPONENT(CharacterPalette, IObject)
public:
    // Loads the characters, joins iSystem, goes under the camera and places the scene's characters.
    virtual engine::Routine OnSceneLoaded(InteractiveSystem* iSystem, engine::Json configData) = 0;
    // Closes and saves the palette, takes back the placed characters and leaves the system.
    virtual void OnSceneUnload() = 0;
    // Requests a visibility; the drawer slides there in its own update.
    virtual void TogglePalette(State newState) = 0;
    // Visible becomes Hidden, anything else Visible.
    void TogglePalette() { TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible); }
    // One slide step, which sets camOffsetY; the play-mode camera runs it each frame.
    virtual void UpdatePositions() = 0;

    State IsShowing = State::NA;
    // The camera's vertical offset for the palette's current slide.
    float camOffsetY = 0;
    std::shared_ptr<CharacterDatabase> database;
    engine::Ref<AnimationSelector> animationSelector;
    // The palette's page of characters.
    engine::Ref<BatchPaletteContent> content;
};

// The scene builder's hold on the current scene's character palette. The core owns the slot, since
// the play-mode handler sets and clears it; the shell's SceneBuilder exposes it as its characterPalette.
struct SceneBuilderSlot {
    static inline engine::Ref<CharacterPalette> characterPalette;
};

// The catalogue of templates that the scene-creator palette hands out; the shell defines it.
class SceneCreatorPaletteData;

// The create-mode drawer of furniture, wallpapers and floor papers: a movable object on the camera
// that slides between hidden and shown in its own update.
class SceneCreatorPalette : public IObject {
    ENGINE_COMPONENT(SceneCreatorPalette, IObject)
public:
    // Requests a visibility; the drawer slides there.
    virtual void TogglePalette(State newState) = 0;
    // Visible becomes Hidden, anything else Visible.
    void TogglePalette() { TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible); }

    State IsShowing = State::NA;
    // The camera's vertical offset for the drawer's current slide.
    float camOffsetY = 0;
};

namespace MonsterHouse {
// The monster-house table: in create mode a furniture wrapper keeps it, and what lies below it, registered.
class IETable : public IEntity {
    ENGINE_COMPONENT(IETable, IEntity)
};
} // namespace MonsterHouse
