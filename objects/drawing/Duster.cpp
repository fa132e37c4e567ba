/*
 * Turns the board's own pen into a wiper for the length of a drag. The press puts the clean colour
 * and the wide patch into the board, the drag paints with them through Drawing, and the release
 * puts the saved chalk colour back. The markers write to the same pen fields.
 */
#include "objects/drawing/Duster.h"

#include "core/util/LerpFunction.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

ENGINE_REGISTER(Duster, ENGINE_FIELD(drawables))

namespace {
Drawable* BoardBeside(const engine::Component& c) {
    engine::Transform* parent = c.GetTransform()->Parent();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (auto* board = parent->GetChild(i)->GetSceneObject()->GetComponent<Drawable>()) return board;
    return nullptr;
}
} // namespace

void Duster::Init() {
    isStatic = true;
    startPos = GetTransform()->LocalPosition();
    if (!drawables) drawables = BoardBeside(*this);
    if (!drawables) engine::Log::Warning(GetSceneObject()->Name() + ": a duster without a chalk board");
}

void Duster::Wipe() {
    // Drawing tests the raised point against the board, not the finger: a finger at y 2 wipes at y
    // 3.7.
    if (Drawable* board = drawables.Get()) board->Drawing(board->PrimaryPointerWorld() + engine::Vector2{0, WIPE_ABOVE});
}

IObject* Duster::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    Drawable* board = drawables.Get();
    // A second finger must not get in while the duster is held: it would save the clean colour as
    // originalColor, and the chalk would not come back.
    if (draggingPointerId == EMPTY && board) {
        // Has to come before the base press, which would otherwise treat the duster as a static
        // object.
        isStatic = false;
        originalColor = board->Pen_Colour;
        board->Pen_Width = Drawable::DUSTER_WIDTH;
        board->Pen_Colour = board->Reset_Colour;
        Wipe();
    }
    return IOSimple::OnPointerDown(worldPoint, pointerId);
}

IObject* Duster::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId == draggingPointerId) Wipe();
    return IOSimple::OnPointerDrag(worldPoint, pointerId);
}

IObject* Duster::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != draggingPointerId) return nullptr;
    if (Drawable* board = drawables.Get()) {
        // startPos is a local position, so the parent is put back before the move home.
        GetTransform()->SetParent(board->GetTransform()->Parent());
        MoveTo(startPos, LerpFunction::GetLerpFunction(engine::Easing::Linear, engine::Time::DeltaTime() * 3), true);
        board->Pen_Colour = originalColor;
        board->Pen_Width = 3;
        // Without this the next chalk stroke could begin with a line from the last wiped point.
        board->previous_drag_position = {};
    }
    isStatic = true;
    return IOSimple::OnPointerUp(worldPoint, pointerId);
}

engine::Json Duster::ToJSON(engine::Json node) { return RecordAtRest(*this, startPos, std::move(node)); }
