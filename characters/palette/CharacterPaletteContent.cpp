/*
 * Runs a single row of characters that one finger can scroll sideways, pull a character out of, or
 * drop one into. While scrolling, the pointer methods only record a wish in targetPosition;
 * UpdatePositions later moves the row towards it and spaces the characters. The row belongs to the
 * pointer in dragPointerId from its press until its release, or until a pull-out hands that
 * pointer to the character. The order of toInclude is the order from left to right.
 */
#include "characters/palette/CharacterPaletteContent.h"

#include "characters/palette/CharacterPalette.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

ENGINE_REGISTER(CharacterPaletteContent, ENGINE_FIELD(scaleFactor) ENGINE_FIELD(gap) ENGINE_FIELD(restLine)
                                             ENGINE_FIELD(zOrder))

void CharacterPaletteContent::Init(CharacterPalette* owner) {
    palette = owner;
    // Starting from the present x keeps the first update from moving the row, unless that x lies
    // outside the soft limits.
    targetPosition = GetTransform()->LocalPosition().x;
}

void CharacterPaletteContent::SetObjects() {
    for (const auto& ref : toInclude)
        if (PaletteObject* object = ref.Get()) object->DestroySceneObject();
    toInclude.clear();
}

float CharacterPaletteContent::ViewWidth() const {
    CharacterPalette* owner = palette.Get();
    InteractiveSystem* system = owner ? owner->GetISystem() : nullptr;
    return system ? system->cameraSize.x : 0;
}

void CharacterPaletteContent::UpdatePositions(bool lerp) {
    // Empty refs must go first: the loop below uses each ref unchecked, and n decides the spacing.
    std::erase_if(toInclude, [](const auto& ref) { return !ref; });
    const float n = static_cast<float>(toInclude.size());
    for (size_t i = 0; i < toInclude.size(); ++i) {
        engine::Transform* t = toInclude[i]->GetTransform();
        // Centres the row on 0: with gap 2, three characters stand at -2, 0 and 2, four at -3, -1,
        // 1 and 3.
        engine::Vector3 target{gap * (static_cast<float>(i) - (n - 1) * 0.5f), restLine, zOrder};
        t->SetLocalPosition(lerp ? t->LocalPosition() + (target - t->LocalPosition()) * 0.2f : target);
    }
    const float hard = Width() / 2;
    // Five characters with gap 2 make a width of 11, so hard is 5.5; a view of 8 leaves soft at
    // 1.5. A row narrower than the view gets 0 and returns to the centre.
    const float soft = std::max(hard - ViewWidth() / 2, 0.0f);
    const bool held = dragPointerId != EMPTY;
    if (!held) targetPosition = std::clamp(targetPosition, -soft, soft);
    float k = lerp && !held ? 0.1f : 1.0f;
    engine::Vector3 at = GetTransform()->LocalPosition();
    at.x = std::clamp(at.x + (targetPosition - at.x) * k, -hard, hard);
    GetTransform()->SetLocalPosition(at);
}

PaletteObject* CharacterPaletteContent::CharacterAt(engine::Vector2 worldPoint) const {
    for (const auto& ref : toInclude) {
        PaletteObject* object = ref.Get();
        engine::Collider2D* touch = object ? object->TouchCollider() : nullptr;
        if (touch && touch->OverlapPoint(worldPoint)) return object;
    }
    return nullptr;
}

// Measured in the palette's frame, because the row itself moves with the drag and would feed its
// own motion back into the result.
float CharacterPaletteContent::PaletteLocalX(engine::Vector2 worldPoint) const {
    CharacterPalette* owner = palette.Get();
    engine::Transform* frame = owner ? owner->GetTransform() : GetTransform()->Parent();
    return frame ? frame->InverseTransformPoint({worldPoint.x, worldPoint.y, 0}).x : worldPoint.x;
}

IObject* CharacterPaletteContent::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (dragPointerId != EMPTY) return nullptr;
    dragObject = CharacterAt(worldPoint);
    dragStart = worldPoint;
    dragPointerId = pointerId;
    float p = PaletteLocalX(worldPoint);
    // Keeps the grabbed spot under the finger: pressed at 3 with the row at 1, offset is 2, so a
    // finger at 4 asks for row x 2.
    offset = p - GetTransform()->LocalPosition().x;
    lastTouchX = currentTouchX = p;
    return palette.Get();
}

IObject* CharacterPaletteContent::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId || dragPointerId == EMPTY) return nullptr;
    // Only upward travel since the press pulls a character out; until then the same finger scrolls
    // the row.
    if (PaletteObject* pulled = dragObject.Get(); pulled && worldPoint.y - dragStart.y >= DRAG_THRESHOLD) {
        if (CharacterPalette* owner = palette.Get()) owner->TransferObjectToCurrentScene(pulled);
        std::erase_if(toInclude, [&](const auto& ref) { return ref.Get() == pulled; });
        pulled->EnableTouchCollider(true);
        // The row lets go of the pointer before the character takes it as a fresh press, so later
        // drags of that finger are refused here.
        dragPointerId = EMPTY;
        return pulled->OnPointerDown(worldPoint, pointerId);
    }
    lastTouchX = currentTouchX;
    currentTouchX = PaletteLocalX(worldPoint);
    targetPosition = currentTouchX - offset;
    return palette.Get();
}

IObject* CharacterPaletteContent::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId || dragPointerId == EMPTY) return nullptr;
    dragObject = nullptr;
    // The fling adds five times the last drag step: a step of 0.2 carries the target 1 further,
    // and the next update clamps it to the soft limits.
    targetPosition += (currentTouchX - lastTouchX) * 5;
    dragPointerId = EMPTY;
    return palette.Get();
}

bool CharacterPaletteContent::OnCharacterDropped(PaletteItem* item) {
    auto* paletteObject = dynamic_cast<PaletteObject*>(item);
    if (!paletteObject) return false;
    CharacterPalette* owner = palette.Get();
    if (owner) owner->TransferObjectFromCurrentScene(paletteObject);
    if (owner) paletteObject->SetISystem(owner->GetISystem());
    paletteObject->EnableTouchCollider(false);
    paletteObject->SetParent(owner, GetTransform());
    paletteObject->SetLocalScaleLerped({scaleFactor, scaleFactor, scaleFactor});
    // Removed before the insertion, so a character already in the row does not appear twice.
    std::erase_if(toInclude, [&](const auto& ref) { return ref.Get() == paletteObject; });
    float x = paletteObject->GetTransform()->LocalPosition().x;
    // Goes in front of the first neighbour further right: x 0.5 among -2, 0 and 2 lands at index
    // 2; with none further right it goes last.
    auto at = std::find_if(toInclude.begin(), toInclude.end(),
                           [&](const auto& ref) { return ref->GetTransform()->LocalPosition().x > x; });
    toInclude.insert(at, engine::Ref<PaletteObject>(paletteObject));
    return true;
}
