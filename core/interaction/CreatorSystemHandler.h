#pragma once
// The create-mode handler, for rooms the child furnishes. It makes the scene-creator palette under
// the camera, hands the room file's wallpaper and floor paper to the skinnable wall and floor and
// writes them back, shows the palette, the trash bin and the mode switch's create state while create
// mode is current, and on the back key of a room opened in create mode closes the palettes, stores a
// square picture of the room as its thumbnail "<sceneId>.png" and asks the game manager to go back.
#include "core/interaction/ISystemHandler.h"

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>

class SceneCreatorPalette;
class SceneCreatorPaletteData;

class CreatorSystemHandler : public ISystemHandler {
public:
    // The scene-creator palette's template.
    static constexpr const char* PALETTE_PATH = "Assets/SceneCreator/CreatorPalette.prefab";
    static constexpr int THUMBNAIL_WIDTH = 500;
    static constexpr int THUMBNAIL_HEIGHT = 500;
    // The switch animator's bool "isCreator".
    static inline const int IsCreator = engine::Animator::StringToHash("isCreator");

    // Finishes at once: a deactivated copy of the palette template under the camera (a missing one is
    // logged and the room is furnished without it), a non-null "SkinnedWall" / "SkinnedFloor" of the
    // room file to the wall / floor, IsActive, and the switch's animator. configData is not used.
    engine::Routine OnSceneLoaded(engine::Json configData, engine::Json sceneData) override;
    // Finishes at once: "SkinnedWall" and "SkinnedFloor" of data from the wall's and the floor's
    // records (JSON null when never papered), each only when the handler has that entity, in any mode.
    engine::Routine OnSceneUnload(engine::Json& data) override;
    // The scroller's x; the scroller's y lifted by the palette's offset with a palette, else the given
    // y; depth -50.
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    // Finishes at once: the switch to create, the palette closed (Hidden) and shown, the trash shown.
    // A room opened in play mode has no palette and may have no switch: those steps are logged and
    // skipped.
    engine::Routine OnEnter(ISystemHandler* prev) override;
    // The trash hidden, the switch to play, the palette slid away (NA) and deactivated 0.5 s later.
    engine::Routine OnExit(ISystemHandler* next) override;
    // The entity's InitInCreateMode.
    void InitIEntity(IEntity* iEntity) override;
    // The back key when no object took it. While IsActive it starts CaptureThumbnailAndExit on the
    // system, clears IsActive and answers true; while that routine runs it takes the key and does
    // nothing more; otherwise false.
    bool OnBack();
    // True while CaptureThumbnailAndExit runs.
    bool IsCapturing() const { return captureRoutine.IsRunning(); }
    // Trash and switch hidden; an open scene-creator palette, else an open character palette, closed
    // with 1 s for its slide; the scene-creator palette deactivated; at the end of the frame the centred
    // square of the screen scaled to 500 x 500 and stored as "<sceneId>.png"; one frame later the game
    // manager goes back.
    engine::Routine CaptureThumbnailAndExit();

    // True from the create-mode scene load until the back key was taken.
    bool IsActive = false;
    // Set in the editor: the templates the palette shows, the skinnable wall and floor, the trash bin
    // and the mode switch (with its animator).
    std::shared_ptr<SceneCreatorPaletteData> sceneCreatorPaletteData;
    engine::Ref<SceneCreatorPalette> palette;
    engine::Ref<IEntity> skinnedWall;
    engine::Ref<IEntity> skinnedFloor;
    engine::Ref<engine::SceneObject> trash;
    engine::Ref<engine::SceneObject> creatorSwitch;
    engine::Ref<engine::Animator> animator;

    // Reads a screen rectangle (pixels, origin bottom left) of the frame just drawn; none: the
    // renderer's. Tests put a fake screen here.
    static inline std::function<std::shared_ptr<engine::Texture>(engine::Rect)> captureScreen;

    ENGINE_STRUCT_FIELDS(CreatorSystemHandler, ENGINE_FIELD(skinnedWall) ENGINE_FIELD(skinnedFloor) ENGINE_FIELD(trash)
                                                   ENGINE_FIELD(creatorSwitch))

private:
    engine::RoutineHandle captureRoutine;
};
