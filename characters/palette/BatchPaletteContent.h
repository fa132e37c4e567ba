#pragma once
// The row of pages inside the character palette: the palette's guid list as pages of a few
// characters, one page per camera width side by side. Only the shown page holds real characters. A
// finger held on the drawer drags the row; a fling or a swipe of more than 5 units turns the page; a
// finger that moves up DRAG_THRESHOLD over a character pulls it out into the scene; a character
// dropped on the drawer joins the shown page where it was let go.
#include "characters/palette/Batch.h"
#include "characters/palette/PaletteTab.h"

#include "core/ports/CharacterDrawer.h"

#include "engine/scene/Routine.h"

#include <memory>
#include <string>
#include <vector>

class CharacterPalette;
class PaletteObject;

class BatchPaletteContent : public PalettePage {
    ENGINE_COMPONENT(BatchPaletteContent, PalettePage)
public:
    static constexpr float DRAG_THRESHOLD = 0.5f;
    static constexpr int EMPTY = -999;
    static constexpr int MAX_BATCH_SIZE = 7;
    static constexpr int LOW_MEMORY_BATCH_SIZE = 4;
    static constexpr int LOW_MEMORY_MB = 2000;
    static constexpr float SWIPE_DISTANCE = 5;
    static constexpr float FLING = 5;

    void Init(CharacterPalette* owner);
    // Characters per page: the view width / gap, at most 7 (4 on a device of 2000 MB or less), at least 1.
    void SetBatchSize();
    // Disposes every page and makes new ones from the tab (none for none); the middle page (the left
    // of two) is shown a frame later by a switch that runs on the scene builder.
    void SetObjects(std::shared_ptr<PaletteTab> tab);
    // The guids in groups of batchSize, leaving out empty guids and those of objects in the scene.
    std::vector<std::vector<std::string>> GetNextBatch(const std::vector<std::string>& guids, int batchSize) const;
    // The row is a view width per page, centred; the pages are put side by side on it.
    void UpdateBounds();
    // Timed routine: a frame later the page at index (clamped) replaces the shown one, its characters
    // made; then the arrows show where there is a page to go to.
    engine::Routine SetBatch(int index);
    // Each page's slots glide; with no finger held the row heads for the targeted page, whose switch
    // starts once the row is within 0.1 of it; the row moves 0.3 of the way (all of it with a finger
    // held or without lerp), inside its limits.
    void UpdatePositions(bool lerp);
    // The palette while it holds the finger; a pulled-out character's answer when it takes the finger.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);
    // The next page to the right for a swipe to the left, else the previous one, within the pages.
    void OnSwipe(bool isLeft);
    // The shown page's character under the point gets the tap; answers it, or none.
    IObject* OnTap(engine::Vector2 worldPos, int pointerId);
    PaletteObject* GetDragCharacter(engine::Vector2 worldPoint) const;
    // False for none. Otherwise it leaves the scene and joins the shown page by its x; with no page
    // shown the pages are made again from the tab and it joins them. True.
    bool OnCharacterDropped(PaletteItem* paletteObject) override;
    // Out of the shown page, back in the scene's hit tests, easing to scaleFactor.
    void RemoveObjectFromPalette(PaletteObject* paletteObject);
    void UnloadCurrentBatch();
    std::vector<PaletteObject*> GetCharactersLoadedInPalette() const;
    void ChangeCharacterScaling(float value) { scaleFactor = {value, value, 1}; }

    // The page shown, or none.
    Batch* ShownBatch() const;
    int PageCount() const { return static_cast<int>(batches.size()); }
    CharacterPalette* Palette() const { return palette.Get(); }
    bool IsHeld() const { return dragPointerId != EMPTY; }

    int BatchSize = 5;
    engine::Vector3 scaleFactor{1, 1, 1};
    float gap = 2;
    float restLine = 0;
    float zOrder = 0;
    engine::Ref<engine::Transform> leftScroll, rightScroll;

    std::shared_ptr<PaletteTab> currentTab;
    std::vector<engine::Ref<Batch>> batches;
    int batchIndex = -1;
    int nextBatchIndex = -1;
    float targetPosition = 0;
    float width = 0, leftLimit = 0, rightLimit = 0;

    // The left arrow shows when a page lies left of the one targeted, the right one likewise.
    void UpdateArrows();

private:
    float PaletteLocalX(engine::Vector2 worldPoint) const;
    engine::Vector3 LocalPos() const;

    engine::Ref<CharacterPalette> palette;
    int dragPointerId = EMPTY;
    engine::Ref<PaletteObject> dragObject;
    engine::Vector2 dragStart;
    float offset = 0, lastTouchX = 0, currentTouchX = 0;
    // The switch the row started on arriving at a page: one at a time, so a page fills at its pace.
    engine::RoutineHandle arriving;
};
