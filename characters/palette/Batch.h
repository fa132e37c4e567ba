#pragma once
// One page of the character palette: its slots, left to right, each a placeholder or a real
// character. A page's characters are made one after the other, 0.1 s apart in a random order, when
// it comes into view, and go back to placeholders (their records kept) when it leaves.
#include "characters/palette/PaletteObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

class BatchPaletteContent;
class CharacterDatabase;
class CharacterPalette;

class Batch : public engine::Behaviour {
    ENGINE_COMPONENT(Batch, engine::Behaviour)
public:
    static constexpr float LOAD_INTERVAL = 0.1f;

    // Goes under the content with one placeholder per non-empty guid, put in place at once.
    void Init(const std::vector<std::string>& guids, CharacterPalette* palette, BatchPaletteContent* content);
    // A new placeholder for guid under the palette entity, in this page; none without its template.
    PaletteObject* GetPlaceHolder(const std::string& guid);
    // Slot i of n at x = gap (i - (n - 1) / 2), its collider's bottom on restLine (1 lower while the
    // palette is not shown), z = zOrder; with lerp 0.2 of the way per call.
    void UpdatePositions(bool lerp);
    // Timed routine: the placeholders, in GetRandomOrder, become their characters LOAD_INTERVAL apart;
    // slots that hold a character, or whose character is not made, are passed over without waiting.
    engine::Routine Load(std::shared_ptr<CharacterDatabase> database);
    // 0 .. count - 1 after count to 2 count - 1 random swaps.
    static std::vector<int> GetRandomOrder(int count);
    // False for an object in the scene. Otherwise it joins the palette's system with its touch
    // collider withdrawn, goes into this page (a slot at the end unless it has one) and eases to
    // scaleFactor; true.
    bool AddObjectInBatch(PaletteObject* paletteObject);
    // Each character is unloaded (record stored, destroyed); without dispose a placeholder takes its
    // slot, with it the page and its placeholders go too.
    void Unload(bool dispose);
    // The first character whose touch collider holds the point; none.
    PaletteObject* GetDragCharacter(engine::Vector2 worldPoint) const;
    void RemoveObjectFromBatch(PaletteObject* paletteObject);
    // Joins the page before the first slot lying right of it (page frame), else at the end.
    void OnCharacterDropped(PaletteObject* paletteObject);
    std::vector<PaletteObject*> GetCharactersLoadedInPalette() const;
    float Width() const { return gap * (static_cast<float>(paletteObjects.size()) + 1); }

    engine::Ref<CharacterPalette> palette;
    engine::Ref<BatchPaletteContent> content;
    std::vector<engine::Ref<PaletteObject>> paletteObjects;
    float scaleFactor = 0.6f;
    float gap = 4;
    float restLine = -2.14f;
    float zOrder = 0;
    bool IsLoaded = false;
};
