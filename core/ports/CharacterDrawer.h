#pragma once
// What the characters fill: the character drawer of a scene with its page, database and placement tab,
// and the scene builder's hold on it. The characters' CharacterPalette, BatchPaletteContent,
// CharacterDatabase and ISystemTab derive from these. Tests put recording fakes in their place.
#include "core/interaction/IObject.h" // the drawer is a movable object itself
#include "core/ports/AnimationPicker.h"
#include "core/ports/PaletteItem.h"
#include "core/ports/PaletteState.h"

#include "engine/base/Json.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <vector>

class InteractiveSystem;

// The character palette's page of characters, to which a character thrown away in create mode goes back.
class PalettePage : public engine::Behaviour {
    ENGINE_COMPONENT(PalettePage, engine::Behaviour)
public:
    // False for none; otherwise the object joins the palette's current tab and page (placed among the
    // page's objects by its x), leaves the scene's placement and the play-mode handler's list, and the
    // answer is true. The caller puts it where it should appear first.
    virtual bool OnCharacterDropped(PaletteItem* paletteObject) = 0;
};

// The characters and their saved states, which the palette writes to "CharacterPalette.json".
class CharacterStore {
public:
    virtual ~CharacterStore() = default;
    // Keeps the object's full record under its preferred guid, in memory only.
    virtual void SaveCharacterState(PaletteItem* paletteObject) = 0;
};

// The character placement of one scene.
class PlacementTab {
public:
    virtual ~PlacementTab() = default;
    // Puts the characters saved for this scene (and those arriving through its portal) into it;
    // characters the database cannot supply are skipped.
    virtual std::vector<engine::Ref<PaletteItem>> ApplyPlacement() = 0;
    // Keeps the object's scene state under its preferred guid, in memory only.
    virtual void SaveObjectData(PaletteItem* paletteObject) = 0;
};

// The character drawer of a scene: a movable object on the camera that slides between hidden and shown.
class CharacterDrawer : public IObject {
    ENGINE_COMPONENT(CharacterDrawer, IObject)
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
    std::shared_ptr<CharacterStore> database;
    engine::Ref<AnimationPicker> animationSelector;
    // The palette's page of characters.
    engine::Ref<PalettePage> content;
};

// The scene builder's hold on the current scene's character palette. The core owns the slot, since
// the play-mode handler sets and clears it; the shell's SceneBuilder exposes it as its characterPalette.
struct SceneBuilderSlot {
    static inline engine::Ref<CharacterDrawer> characterPalette;
};
