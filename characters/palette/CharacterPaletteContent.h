#pragma once
// The single-row form of the palette's content: every character in one row that the finger drags,
// pulled back inside soft limits half a view inside its ends when let go. Pull-out, fling and
// drops work as on the pages; there is no paging. The palette uses the pages (BatchPaletteContent).
#include "characters/palette/PaletteObject.h"

#include "core/ports/CharacterDrawer.h"

#include <vector>

class CharacterPalette;

class CharacterPaletteContent : public PalettePage {
    ENGINE_COMPONENT(CharacterPaletteContent, PalettePage)
public:
    static constexpr float DRAG_THRESHOLD = 0.5f;
    static constexpr int EMPTY = -999;

    void Init(CharacterPalette* owner);
    // Clears the row, destroying its characters.
    void SetObjects();
    // The characters glide to their places; the row heads for its target (0.1 of the way, inside
    // the soft limits, with no finger held; all of it otherwise), inside the hard limits.
    void UpdatePositions(bool lerp);
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);
    // False for none; otherwise it leaves the scene and joins the row by its x; true.
    bool OnCharacterDropped(PaletteItem* paletteObject) override;
    float Width() const { return gap * static_cast<float>(toInclude.size()) + 1; }

    // Centre-out: the last element in the middle (index count / 2), then the ones before it
    // alternately to its left and to its right.
    template <typename T> static std::vector<T> RearrangeElements(const std::vector<T>& list) {
        const size_t n = list.size();
        std::vector<T> arranged(list);
        if (n == 0) return arranged;
        const size_t middle = n / 2;
        arranged[middle] = list[n - 1];
        size_t left = middle, right = middle;
        bool toLeft = true;
        for (size_t k = n - 1; k-- > 0;) {
            if ((toLeft && left > 0) || right + 1 >= n) arranged[--left] = list[k];
            else arranged[++right] = list[k];
            toLeft = !toLeft;
        }
        return arranged;
    }

    std::vector<engine::Ref<PaletteObject>> toInclude;
    float scaleFactor = 0.5f;
    float gap = 2;
    float restLine = 0;
    float zOrder = 0;

private:
    PaletteObject* CharacterAt(engine::Vector2 worldPoint) const;
    float PaletteLocalX(engine::Vector2 worldPoint) const;
    float ViewWidth() const;

    engine::Ref<CharacterPalette> palette;
    float targetPosition = 0;
    int dragPointerId = EMPTY;
    engine::Ref<PaletteObject> dragObject;
    engine::Vector2 dragStart;
    float offset = 0, lastTouchX = 0, currentTouchX = 0;
};
