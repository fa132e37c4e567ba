#pragma once
// One marker of a chalk board: a tap chooses its chalk colour, raises it by half a unit and lowers
// the marker chosen before. The board's template is static, and so is the marker's.
#include "objects/drawing/Drawable.h"

class DrawingSettings : public IOSimple {
    ENGINE_COMPONENT(DrawingSettings, IOSimple)
public:
    // How far the chosen marker stands above its place.
    static constexpr float RAISE = 0.5f;

    // Kind DRAW_COLOR; its place, its board (the editor's or the first beside it), raised when its colour
    // is the board's, the tap sound key. Replaces the plain object's set-up.
    void Init() override;
    // The plain record at its own place: a raised marker or a duster on its way home is saved where it rests.
    engine::Json ToJSON(engine::Json node) override;
    // Chooses the marker's colour; always taken.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Moves to its place, raised when its colour is the board's.
    void Deselect();
    // The chalk's alpha until the next colour is chosen.
    void SetTransparency(float amount);

    engine::Ref<Drawable> drawables;
    colors marker_color = colors::RED;
    std::string tapSound;
    std::string defaultTapSound = "number click sound";
    engine::Vector3 startPos;
    float Transparency = 1;

    // The message form of SetTransparency: the amount as number text.
    void SetTransparencyText(const std::string& amount);
};
