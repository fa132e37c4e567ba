#include "objects/drawing/Drawable.h"

#include "objects/drawing/DrawingSettings.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Messages.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(Drawable, ENGINE_FIELD(Pen_Colour) ENGINE_FIELD(penColor) ENGINE_FIELD(Pen_Width)
                              ENGINE_FIELD(drawingSound) ENGINE_FIELD(defaultDrawingSound) ENGINE_FIELD(dusterSound)
                                  ENGINE_FIELD(defaultDusterSound) ENGINE_FIELD(drawingSetting)
                                      ENGINE_FIELD(Reset_Canvas_On_Play) ENGINE_FIELD(Reset_Colour))
ENGINE_MESSAGES(Drawable, ENGINE_MESSAGE(ResetCanvas))

namespace {
constexpr float kColourEpsilon = 0.00001f;

SoundManager* AudioOf(const IObject& object) {
    InteractiveSystem* system = object.GetISystem();
    return system ? system->Audio() : nullptr;
}

// Halves to even, as the board's pixel maths has it.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

engine::Color Drawable::ColourOf(colors colour) {
    switch (colour) {
    case colors::RED: return {1, 0, 0, 1};
    case colors::BLUE: return {0, 0, 1, 1};
    case colors::GREEN: return {0, 1, 0, 1};
    case colors::WHITE: return {1, 1, 1, 1};
    }
    return {1, 0, 0, 1};
}

bool Drawable::IsCleanColour(engine::Color c) const {
    const float dr = c.r - Reset_Colour.r, dg = c.g - Reset_Colour.g, db = c.b - Reset_Colour.b, da = c.a - Reset_Colour.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da) < kColourEpsilon;
}

void Drawable::Init() {
    SetPenBrush();
    mainCollid = MainCollider();
    auto* renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* shown = renderer ? renderer->sprite.get() : nullptr;
    if (!shown || !shown->texture) {
        engine::Log::Warning(GetSceneObject()->Name() + ": a drawing board without a picture cannot be painted");
        drawable_sprite = nullptr;
        drawable_texture = nullptr;
        width = height = 0;
        return;
    }
    // The board paints its own copy: the picture asset is shared by every board and every visit.
    width = static_cast<int>(shown->rect.width);
    height = static_cast<int>(shown->rect.height);
    drawable_texture = std::make_shared<engine::Texture>(width, height, shown->texture->name + " (board)");
    drawable_texture->filterMode = shown->texture->filterMode;
    const int x0 = static_cast<int>(shown->rect.x), y0 = static_cast<int>(shown->rect.y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) drawable_texture->SetPixel(x, y, shown->texture->GetPixel(x0 + x, y0 + y));
    drawable_texture->Apply();
    drawable_sprite = engine::Sprite::Create(drawable_texture, engine::Rect(0, 0, float(width), float(height)),
                                             shown->pivot, shown->pixelsPerUnit);
    renderer->sprite = drawable_sprite;
    clean_colours_array.assign(static_cast<size_t>(width) * height, Reset_Colour);
    if (Reset_Canvas_On_Play) ResetCanvas();
    if (SoundManager* audio = AudioOf(*this)) {
        drawingSound = audio->GetAudioKey(drawingSound, defaultDrawingSound);
        dusterSound = audio->GetAudioKey(dusterSound, defaultDusterSound);
    }
}

void Drawable::SetPenBrush() {
    current_brush = [this](engine::Vector2 p) { PenBrush(p); };
}

void Drawable::ResetCanvas() {
    if (!drawable_texture) return;
    std::vector<engine::Color32> clean;
    clean.reserve(clean_colours_array.size());
    for (const engine::Color& c : clean_colours_array) clean.emplace_back(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    drawable_texture->SetPixels(clean);
    drawable_texture->Apply();
}

engine::Vector2 Drawable::WorldToPixelCoordinates(engine::Vector2 world_position) const {
    if (!drawable_sprite) return {};
    engine::Vector3 local = GetTransform()->InverseTransformPoint({world_position.x, world_position.y, 0});
    // The local point is already free of the board's scale, so one k from the sprite's own width serves
    // both axes at any scale.
    const float k = width / drawable_sprite->Bounds().size().x;
    const float px = std::nearbyint(width / 2.0f + local.x * k);
    const float py = std::nearbyint(height / 2.0f + local.y * k);
    return {px, py};
}

void Drawable::PenBrush(engine::Vector2 world_point) {
    if (!drawable_texture) return;
    const engine::Vector2 p = WorldToPixelCoordinates(world_point);
    cur_colors = drawable_texture->GetPixels();
    if ((previous_drag_position - engine::Vector2{}).Magnitude() < kColourEpsilon)
        MarkPixelsToColour(p, Pen_Width, Pen_Colour);
    else
        ColourBetween(previous_drag_position, p, Pen_Width, Pen_Colour);
    ApplyMarkedPixelChanges();
    previous_drag_position = p;
}

void Drawable::MarkPixelsToColour(engine::Vector2 center_pixel, int pen_thickness, engine::Color color_of_pen) {
    const int cx = static_cast<int>(center_pixel.x), cy = static_cast<int>(center_pixel.y);
    int x0 = cx - pen_thickness, x1 = cx + pen_thickness, y0 = cy - pen_thickness, y1 = cy + pen_thickness;
    if (IsCleanColour(color_of_pen)) {
        // The duster's tall patch.
        x0 = cx - 7, x1 = cx + 5, y0 = cy - (pen_thickness + 15), y1 = cy + (pen_thickness + 10);
    }
    for (int x = x0; x <= x1; ++x) {
        if (x < 0 || x >= width) continue;
        for (int y = y0; y <= y1; ++y) MarkPixelToChange(x, y, color_of_pen);
    }
}

void Drawable::MarkPixelToChange(int x, int y, engine::Color color) {
    const long index = x + static_cast<long>(y) * width;
    if (index < 0 || index >= static_cast<long>(cur_colors.size())) return;
    cur_colors[static_cast<size_t>(index)] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void Drawable::ColourBetween(engine::Vector2 start_point, engine::Vector2 end_point, int width_, engine::Color color) {
    const float d = (end_point - start_point).Magnitude();
    if (d <= 0) {
        MarkPixelsToColour(start_point, width_, color);
        return;
    }
    // Whole steps so that the end is reached exactly, without a sum of fractions drifting past it.
    for (int i = 0; static_cast<float>(i) / d <= 1.0f; ++i) {
        const float s = std::clamp(static_cast<float>(i) / d, 0.0f, 1.0f);
        MarkPixelsToColour(start_point + (end_point - start_point) * s, width_, color);
    }
}

void Drawable::ApplyMarkedPixelChanges() {
    if (!drawable_texture) return;
    drawable_texture->SetPixels(cur_colors);
    drawable_texture->Apply();
}

void Drawable::Drawing(engine::Vector2 pos) {
    engine::Collider2D* board = mainCollid.Get();
    if (!board) return;
    const engine::Bounds b = board->GetBounds();
    SoundManager* audio = AudioOf(*this);
    if (pos.x > b.min().x && pos.x < b.max().x && pos.y > b.min().y && pos.y < b.max().y) {
        if (current_brush) current_brush(pos);
        if (audio && !audio->IsPlaying()) {
            const std::string& key = IsCleanColour(Pen_Colour) ? dusterSound : drawingSound;
            if (!key.empty()) audio->PlayOneShot(key, 1);
        }
        return;
    }
    if (audio) audio->Stop();
    previous_drag_position = {};
}

engine::Vector2 Drawable::PrimaryPointerWorld() const {
    InteractiveSystem* system = GetISystem();
    engine::Camera* camera = system ? system->Camera() : nullptr;
    if (!camera) return {};
    const engine::Vector2 screen = engine::Input::PrimaryPointerPosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

IObject* Drawable::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (draggingPointerId == EMPTY) Drawing(PrimaryPointerWorld());
    return IOSimple::OnPointerDown(worldPoint, pointerId);
}

IObject* Drawable::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId == draggingPointerId) Drawing(PrimaryPointerWorld());
    return IOSimple::OnPointerDrag(worldPoint, pointerId);
}

IObject* Drawable::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    previous_drag_position = {};
    return IOSimple::OnPointerUp(worldPoint, pointerId);
}

engine::Json RecordAtRest(IOSimple& tool, engine::Vector3 rest, engine::Json node) {
    if (!tool.GetISystem()) return tool.IOSimple::ToJSON(std::move(node));
    engine::Transform* t = tool.GetTransform();
    const engine::Vector3 now = t->LocalPosition();
    t->SetLocalPosition(rest);
    engine::Json record = tool.IOSimple::ToJSON(std::move(node));
    t->SetLocalPosition(now);
    return record;
}
