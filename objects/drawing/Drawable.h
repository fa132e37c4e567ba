#pragma once
// A chalk board the child paints on with a finger. It paints into the pixels of its own copy of its
// picture: a touch stamps a square, a moving finger fills the gap from the last point with stamps
// along the line, and painting with the board's clean colour wipes a tall patch instead. Each stroke
// step reads the texture once and writes it once. Its markers choose the chalk colour, its duster
// wipes; chalk and duster sounds play while painting. The drawing is never saved.
#include "core/interaction/IOSimple.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DrawingSettings;

// The markers' chalk colours.
enum class colors { RED = 0, BLUE = 1, GREEN = 2, WHITE = 3 };
ENGINE_ENUM_NAMES(colors, {colors::RED, "RED"}, {colors::BLUE, "BLUE"}, {colors::GREEN, "GREEN"}, {colors::WHITE, "WHITE"})

class Drawable : public IOSimple {
    ENGINE_COMPONENT(Drawable, IOSimple)
public:
    // Paints at a world position.
    using Brush_Function = std::function<void(engine::Vector2)>;
    // Half size of the duster's patch, in pixels, while it wipes.
    static constexpr int DUSTER_WIDTH = 35;

    // The chalk colour of a marker, alpha 1.
    static engine::Color ColourOf(colors colour);

    // The pen brush, a copy of the picture to paint on, a clean canvas when asked, the sound keys.
    // Replaces the plain object's set-up.
    void Init() override;
    // Paint at the primary pointer (the first press only), then take the pointer as a static object does.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Paint at the primary pointer for the owning finger, then the base drag.
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    // Any finger lifted ends the stroke; the owning one is freed.
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;

    // Paints at pos when it lies strictly inside the board, with its sound; outside, the sound stops and
    // the stroke ends there.
    void Drawing(engine::Vector2 pos);
    // One stroke step: a stamp, or a line of stamps from the last point.
    void PenBrush(engine::Vector2 world_point);
    void SetPenBrush();
    // The pixel under a world point, rounded halves to even; (0, 0) is the picture's lower left pixel.
    engine::Vector2 WorldToPixelCoordinates(engine::Vector2 world_position) const;
    // A pen square of half size pen_thickness, or the wiping patch when the colour is the clean one.
    void MarkPixelsToColour(engine::Vector2 center_pixel, int pen_thickness, engine::Color color_of_pen);
    // Stamps one pixel into cur_colors; outside the picture nothing happens.
    void MarkPixelToChange(int x, int y, engine::Color color);
    // Stamps at every pixel step from start_point to end_point.
    void ColourBetween(engine::Vector2 start_point, engine::Vector2 end_point, int width, engine::Color color);
    // Writes cur_colors to the texture.
    void ApplyMarkedPixelChanges();
    // The clean board (also a named message, for a clear control).
    void ResetCanvas();

    engine::Color Pen_Colour{1, 0, 0, 1};
    colors penColor = colors::RED;
    int Pen_Width = 3;
    std::string drawingSound;
    std::string defaultDrawingSound = "chalk writing sound_1Sec";
    std::string dusterSound;
    engine::Ref<engine::Collider2D> mainCollid;
    std::string defaultDusterSound = "duster sound01sec";
    std::vector<engine::Ref<DrawingSettings>> drawingSetting;
    Brush_Function current_brush;
    bool Reset_Canvas_On_Play = true;
    engine::Color Reset_Colour{0.16f, 0.26f, 0.2f, 1};
    std::shared_ptr<engine::Sprite> drawable_sprite;
    std::shared_ptr<engine::Texture> drawable_texture;
    engine::Vector2 previous_drag_position;
    std::vector<engine::Color> clean_colours_array;
    std::vector<engine::Color32> cur_colors;

    // The primary pointer's world position through the scene camera ((0, 0) without a camera).
    engine::Vector2 PrimaryPointerWorld() const;
    // Whether a colour is the board's clean colour (within 0.00001).
    bool IsCleanColour(engine::Color colour) const;

private:
    int width = 0, height = 0; // the picture's size in pixels
};

// The record of a board tool (a marker, the duster) as if it stood at its resting place: a raised
// marker or a duster in use would otherwise come back where it was at the leave. Before the tool has
// joined its system it stands where it was put.
engine::Json RecordAtRest(IOSimple& tool, engine::Vector3 rest, engine::Json node);

