#pragma once
// The play-mode handler. It loads the scene's character palette, which places the scene's saved
// characters, lifts the camera with the palette's slide, shows the palette in play mode and hides it
// when play mode is left, and saves the characters and their placement when the scene is left. It
// also keeps the mannequin template that dragged clothes copy.
#include "core/interaction/ISystemHandler.h"

#include <memory>
#include <vector>

class CharacterDrawer;
class PlacementTab;
class MannequinFigure;
class PaletteItem;

class GameSystemHandler : public ISystemHandler {
public:
    // Keeps the "Mannequin" template's component; makes a copy of the "CharacterPalette" template,
    // which the scene builder's slot holds too, waits for the copy's own scene load (which calls
    // SetCharacterPalette) and deactivates it until OnEnter. A missing template is logged: without a
    // palette the scene plays without characters. sceneData is not used.
    engine::Routine OnSceneLoaded(engine::Json configData, engine::Json sceneData) override;
    // Called back by the palette's scene load: the scene's placement tab (none in the character
    // creator) and the palette; the tab puts the scene's saved characters into it.
    void SetCharacterPalette(std::shared_ptr<PlacementTab> tab, CharacterDrawer* characterPalette);
    // Finishes at once: each placed object's full record goes to the slot's palette database and its
    // place to the tab, then the palette unloads and the slot is cleared. data is not used.
    engine::Routine OnSceneUnload(engine::Json& data) override;
    // The scroller's x; with a palette (after its slide step) the scroller's y lifted by the palette's
    // offset, without one the given y; depth -50.
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    // Finishes at once: the palette closed (Hidden) and shown.
    engine::Routine OnEnter(ISystemHandler* prev) override;
    // The palette slides away (NA) and is deactivated 0.5 s later.
    engine::Routine OnExit(ISystemHandler* next) override;
    // The entity's InitInPlayMode.
    void InitIEntity(IEntity* iEntity) override;

    // The mannequin template's component, or none.
    engine::Ref<MannequinFigure> mannequin;
    // This scene's character palette, or none.
    engine::Ref<CharacterDrawer> palette;
    // The characters, pets and creatures the palette placed in this scene; the room file leaves them
    // out, since the placement brings them back.
    std::vector<engine::Ref<PaletteItem>> paletteObjects;
    // This scene's placement tab, or none.
    std::shared_ptr<PlacementTab> Tab;
};
