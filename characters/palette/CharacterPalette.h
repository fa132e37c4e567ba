#pragma once
// The slide-up drawer of characters at the bottom of every game scene (kind CHARACTER_PALETTE). It
// hangs under the scene camera and slides between a hidden and a shown height while the camera takes
// a matching offset; a toggle button opens and closes it, a world button cycles the worlds and a type
// button the adults, kids, babies and pets. It owns the scene's character database, and moves palette
// objects between itself and the scene's placement tab. Its guid list shows as pages of characters
// (BatchPaletteContent), to which it hands its fingers, taps and drops.
#include "characters/palette/BatchPaletteContent.h"
#include "characters/palette/CharacterDatabase.h"
#include "characters/palette/CharacterPaletteData.h"
#include "characters/palette/ISystemTab.h"
#include "characters/palette/PaletteTab.h"

#include "core/ports/CharacterDrawer.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <string>
#include <vector>

class GameSystemHandler;

// The palette's world button: where its icon goes and the x it takes shown and hidden.
struct CategoryButton {
    engine::Ref<engine::Transform> transform;
    float showX = 0;
    float hideX = 0;
    // The icon instance shown now.
    engine::Ref<engine::SceneObject> animation;

    // Destroys the icon shown; with a template, shows a copy under transform at local (0, 0, -2).
    void SetAnimation(const std::shared_ptr<engine::Prefab>& icon);
    // Local x = showX + clamp01(visibility) x (hideX - showX); the icon shows above visibility 0.5.
    void UpdatePosition(float visibility);

    ENGINE_STRUCT_FIELDS(CategoryButton, ENGINE_FIELD(transform) ENGINE_FIELD(showX) ENGINE_FIELD(hideX))
};

class CharacterPalette : public CharacterDrawer {
    ENGINE_COMPONENT(CharacterPalette, CharacterDrawer)
public:
    // Nothing: the drawer keeps the layer of its template and makes no interactee collider.
    void Awake() override {}
    // Kind CHARACTER_PALETTE; the first canvas and page among its descendants.
    void Init() override;
    // While shown, a character is handed to the page, whose answer counts; anything else is refused.
    bool OnHandleInteractee(IObject* interactee) override;
    // The pages slide and their slots glide.
    void IUpdate() override;
    // The pages'; none without them.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // Never picked, never dropped.
    void OnSelected() override {}
    void OnReleased() override {}
    // The pages hand the tap to the shown character under the finger; true when there was one.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Closes an open animation picker (true); otherwise false.
    bool OnBackButton() override;

    // Loads the database, joins iSystem under its camera; in the character creator ("CharacterCreator")
    // shows the custom characters with the world area hidden, otherwise places the scene's tab and shows
    // the configuration's world ("worldName") and the adults. Ends hidden, buttons placed.
    engine::Routine OnSceneLoaded(InteractiveSystem* iSystem, engine::Json configData) override;
    // One guarded block: closes, saves the files, gives back the placed objects (unloaded and
    // destroyed; those already gone are skipped), leaves the system. A failure is logged and ends it.
    void OnSceneUnload() override;
    // The state; the toggle's child "on" shows exactly when Visible, "off" exactly when Hidden.
    void TogglePalette(State newState) override;
    using CharacterDrawer::TogglePalette;
    // Nothing while loading; else the visibility moves clamp01(8 dt) of the way to the state, the drawer
    // to its height (unclamped: NA takes it below the hidden one) and the camera offset with it.
    void UpdatePositions() override;
    // The next world, its icon and its list; the type stays.
    void ToggleWorld();
    // The next type with characters and its list; nothing when the type stays.
    void ToggleCharacters();
    // The custom-character entry and its list.
    void ToggleFavourites();
    void SetCurrentTab(std::shared_ptr<PaletteTab> tab);
    // The toggle 2 units inside the right edge of the view; the world button's shown x there, hidden 2
    // further; the page arrows 1 unit inside either edge.
    void SetButtonPositions();
    // The scale characters take when they leave the pages.
    void ChangeCharacterScaling(float value);
    // True when the scene's play-mode handler holds the object (or one of that guid).
    bool IsObjectInCurrentScene(const PaletteItem* paletteObject) const;
    bool IsObjectInCurrentScene(const std::string& guid) const;
    // Pulled out of the palette: its guid leaves the shown list, it joins the handler's list and the
    // scene's tab. Back into it: the reverse.
    void TransferObjectToCurrentScene(PaletteObject* paletteObject);
    void TransferObjectFromCurrentScene(PaletteObject* paletteObject);
    // The objects of the shown page (none without pages).
    std::vector<PaletteObject*> GetCharacterLoadedInPalette() const;
    IslandNames GetCurrentIslandName() const;
    // Writes the character files.
    void SaveState();

    BatchPaletteContent* Content() const { return dynamic_cast<BatchPaletteContent*>(content.Get()); }
    CharacterDatabase* Database() const { return dynamic_cast<CharacterDatabase*>(database.get()); }
    GameSystemHandler* CurrentGameSystem() const;
    InteractiveSystem* CharacterCreator() const { return characterCreator.Get(); }
    float PaletteVisiblity() const { return paletteVisiblity; }
    engine::Vector3 CharacterScale() const { return characterScale; }

    // Set on the template.
    float paletteHidePosition = 0, paletteShowPosition = 0;
    float cameraHidePosition = 0, cameraShowPosition = 0;
    std::vector<std::shared_ptr<CharacterPaletteData>> data;
    engine::Ref<engine::UiImage> worldTypeImage;
    std::shared_ptr<engine::Prefab> customCharacterAnim;
    CategoryButton worldBtn;
    engine::Ref<engine::UiButton> toggleButton;

    // Set at run time.
    engine::Ref<engine::Canvas> uiLayer;
    std::shared_ptr<PaletteTab> currentTab;
    // True while OnSceneLoaded runs: nothing slides meanwhile.
    bool IsLoading = false;

private:
    engine::Ref<InteractiveSystem> currentSystem; // its gameplay is CurrentGameSystem
    engine::Ref<InteractiveSystem> characterCreator;
    float paletteVisiblity = 0;
    engine::Vector3 characterScale{1, 1, 1};
};

// Placed in scenes whose characters take another scale: once the scene's palette exists, it gives it
// the scene's character scale.
class PalleteModifier : public engine::Behaviour {
    ENGINE_COMPONENT(PalleteModifier, engine::Behaviour)
public:
    void Start() override { flag = true; }
    void Update() override;
    // Deactivates the scene's palette.
    void HidePallete();

    bool flag = false;
    engine::Ref<CharacterPalette> abc;
};
