/*
 * Ties the markers to their board, which holds the one pen state they share. Init remembers the
 * resting place and adds the marker to the board's drawingSetting list. OnTap writes colour and
 * width into the board, then has each listed marker settle its own height in Deselect by comparing
 * its colour with the board's penColor.
 */
#include "objects/drawing/DrawingSettings.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/util/LerpFunction.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Time.h"
#include "engine/scene/Messages.h"

#include <algorithm>

ENGINE_REGISTER(DrawingSettings, ENGINE_FIELD(drawables) ENGINE_FIELD(marker_color) ENGINE_FIELD(tapSound)
                                     ENGINE_FIELD(defaultTapSound) ENGINE_FIELD(Transparency))
ENGINE_MESSAGES(DrawingSettings, b.Add("SetTransparency", &Self::SetTransparencyText);)

namespace {
// The first board among the children of the object's parent.
Drawable* BoardBeside(const engine::Component& c) {
    engine::Transform* parent = c.GetTransform()->Parent();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (auto* board = parent->GetChild(i)->GetSceneObject()->GetComponent<Drawable>()) return board;
    return nullptr;
}

std::shared_ptr<LerpFunction> MarkerMotion() {
    // The factor is taken from the frame in which the motion is made: a frame of 0.02 s gives 3 x
    // 0.02 = 0.06.
    return LerpFunction::GetLerpFunction(engine::Easing::Linear, engine::Time::DeltaTime() * 3);
}
} // namespace

void DrawingSettings::Init() {
    id = ID::DRAW_COLOR;
    // Read before the raise below, since both the raised and the lowered place are counted from
    // it.
    startPos = GetTransform()->LocalPosition();
    if (!drawables) drawables = BoardBeside(*this);
    Drawable* board = drawables.Get();
    if (!board) {
        engine::Log::Warning(GetSceneObject()->Name() + ": a marker without a chalk board");
    } else {
        // A board placed from the room file cannot name its markers, so each marker joins its board.
        auto& markers = board->drawingSetting;
        // Keeps a marker from being listed twice when the list already names it or Init runs
        // again.
        if (std::none_of(markers.begin(), markers.end(), [this](const auto& m) { return m.Get() == this; }))
            markers.emplace_back(this);
        if (marker_color == board->penColor) MoveTo(startPos + engine::Vector3{0, RAISE, 0}, MarkerMotion(), true);
    }
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) tapSound = audio->GetAudioKey(tapSound, defaultTapSound);
}

bool DrawingSettings::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (Drawable* board = drawables.Get()) {
        board->Pen_Colour = Drawable::ColourOf(marker_color);
        board->Pen_Width = 3;
        // Must be set before the loop, because Deselect reads it: with RED chosen before and BLUE
        // tapped, the BLUE marker goes to startPos plus 0.5 in y and the RED one back to startPos.
        board->penColor = marker_color;
        for (const auto& marker : board->drawingSetting)
            if (DrawingSettings* m = marker.Get()) m->Deselect();
        board->SetPenBrush();
    }
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr; audio && !tapSound.empty()) audio->PlayOneShot(tapSound, 1);
    return true;
}

void DrawingSettings::Deselect() {
    const Drawable* board = drawables.Get();
    const bool chosen = board && board->penColor == marker_color;
    // The target is counted from startPos, not from where the marker is now, so repeated calls do
    // not add up.
    MoveTo(chosen ? startPos + engine::Vector3{0, RAISE, 0} : startPos, MarkerMotion(), true);
}

void DrawingSettings::SetTransparency(float amount) {
    Transparency = amount;
    if (Drawable* board = drawables.Get()) board->Pen_Colour.a = amount;
}

void DrawingSettings::SetTransparencyText(const std::string& amount) {
    const std::optional<float> value = engine::NumberText::ParseFloat(amount);
    // Unreadable text leaves before anything is changed, so the old alpha stays.
    if (!value) {
        engine::Log::Warning(GetSceneObject()->Name() + ": transparency is not a number: " + amount);
        return;
    }
    SetTransparency(*value);
}

engine::Json DrawingSettings::ToJSON(engine::Json node) { return RecordAtRest(*this, startPos, std::move(node)); }
