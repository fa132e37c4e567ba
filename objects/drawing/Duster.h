#pragma once
// A chalk board's duster: lifted and dragged, it wipes the board 1.7 units above the finger with a
// 35-pixel patch; let go, it slides home and the board's chalk comes back as it was, width 3.
#include "objects/drawing/Drawable.h"

class Duster : public IOSimple {
    ENGINE_COMPONENT(Duster, IOSimple)
public:
    // Height of the wiping point above the finger.
    static constexpr float WIPE_ABOVE = 1.7f;

    // Static, its place, its board. Replaces the plain object's set-up.
    void Init() override;
    // The plain record at its own place: a raised marker or a duster on its way home is saved where it rests.
    engine::Json ToJSON(engine::Json node) override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;

    engine::Ref<Drawable> drawables;
    engine::Color originalColor;
    engine::Vector3 startPos;

private:
    void Wipe();
};
