/*
 * Lays the characters of a palette tab out as a row of pages, scrolls the row under one finger and
 * keeps characters loaded on the shown page. SetObjects builds the pages and starts a switch to
 * the middle one; a swipe only picks nextBatchIndex, and UpdatePositions starts the switch once
 * the row has eased there. batchIndex is the page shown and nextBatchIndex the one aimed at; they
 * differ while a switch is pending. Dragging a character upwards hands it to the scene, and a
 * dropped one joins the shown page.
 */
#include "characters/palette/BatchPaletteContent.h"

#include "characters/palette/CharacterDatabase.h"
#include "characters/palette/CharacterPalette.h"

#include "shell/flow/SceneBuilder.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"

#include <algorithm>
#include <cmath>
#include <exception>

ENGINE_REGISTER(BatchPaletteContent, ENGINE_FIELD(gap) ENGINE_FIELD(restLine) ENGINE_FIELD(zOrder)
                                         ENGINE_FIELD(leftScroll) ENGINE_FIELD(rightScroll))

namespace {

// The switch outlives a scene when it runs on the scene builder: it stops once its content is gone.
engine::Routine RunSetBatch(engine::Ref<BatchPaletteContent> content, int index) {
    // The frame's wait lets the caller finish first, so the page count and the index are checked
    // against the pages as they then are.
    co_await engine::WaitForNextFrame();
    BatchPaletteContent* row = content.Get();
    if (!row) co_return;
    const int count = row->PageCount();
    index = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    if (row->batchIndex != index) {
        // Must run while batchIndex still names the old page, since that is how the page to unload
        // is found.
        row->UnloadCurrentBatch();
        CharacterPalette* palette = row->Palette();
        std::shared_ptr<CharacterStore> store = palette ? palette->database : nullptr;
        auto database = std::dynamic_pointer_cast<CharacterDatabase>(store);
        Batch* page = index >= 0 ? row->batches[static_cast<size_t>(index)].Get() : nullptr;
        if (page && database) co_await page->Load(database);
        // Loading takes many frames, so the content is looked up again before it is touched.
        row = content.Get();
        if (!row) co_return;
    }
    // Set only after the load, so until then ShownBatch still answers with the old page, or with
    // none after SetObjects.
    row->batchIndex = row->nextBatchIndex = index;
    row->UpdateArrows();
}

} // namespace

void BatchPaletteContent::Init(CharacterPalette* owner) {
    palette = owner;
    // The target starts where the row stands, so there is nothing to ease towards yet.
    targetPosition = GetTransform()->LocalPosition().x;
}

engine::Vector3 BatchPaletteContent::LocalPos() const { return GetTransform()->LocalPosition(); }

void BatchPaletteContent::SetBatchSize() {
    CharacterPalette* owner = palette.Get();
    InteractiveSystem* system = owner ? owner->GetISystem() : nullptr;
    float view = system ? system->cameraSize.x : 0;
    // The quotient is cut to a whole number: a view 18 wide with gap 4 gives 4. A gap of 0 or less
    // gives 1 instead of dividing, and a view of 0 is raised to 1 by the clamp.
    int n = gap > 0 ? static_cast<int>(view / gap) : 1;
    n = std::clamp(n, 1, MAX_BATCH_SIZE);
    int memory = engine::Device::Facts().systemMemoryMB;
    engine::Log::Info("RAM : " + std::to_string(memory));
    if (memory <= LOW_MEMORY_MB) n = std::clamp(n, 1, LOW_MEMORY_BATCH_SIZE);
    BatchSize = n;
}

void BatchPaletteContent::SetObjects(std::shared_ptr<PaletteTab> tab) {
    SetBatchSize();
    // Disposing of the old pages unloads their characters before the list that refers to them is
    // cleared.
    for (const auto& page : batches)
        if (Batch* batch = page.Get()) batch->Unload(true);
    batches.clear();
    currentTab = std::move(tab);
    // With -1 there is no shown page, both arrows are hidden and UpdatePositions leaves the target
    // alone until the first switch is done.
    batchIndex = nextBatchIndex = -1;
    if (!currentTab || currentTab->characters.empty()) {
        UpdateBounds();
        UpdateArrows();
        return;
    }
    for (const std::vector<std::string>& group : GetNextBatch(currentTab->characters, BatchSize)) {
        engine::SceneObject* object = engine::SceneObject::Create("Batch", GetSceneObject()->GetScene());
        auto* batch = object->AddComponent<Batch>();
        batch->Init(group, palette.Get(), this);
        batches.emplace_back(batch);
    }
    // Puts the pages in place, which the start position below is read from.
    UpdateBounds();
    // Of 4 pages this picks index 1, of 5 index 2. With no pages it gives 0, which the switch
    // turns into -1.
    const int middle = (PageCount() - 1) / 2;
    SceneBuilder* builder = SceneBuilder::Instance();
    engine::Behaviour* runner = builder ? static_cast<engine::Behaviour*>(builder) : this;
    runner->StartRoutine(RunSetBatch(engine::Ref<BatchPaletteContent>(this), middle));
    if (!batches.empty()) {
        // The row moves opposite to the page: a page at local x -10 is centred when the row stands
        // at 10. Position and target are set together, so a new tab appears there without sliding.
        targetPosition = -batches[static_cast<size_t>(middle)]->GetTransform()->LocalPosition().x;
        engine::Vector3 at = LocalPos();
        at.x = targetPosition;
        GetTransform()->SetLocalPosition(at);
    }
    UpdateArrows();
}

std::vector<std::vector<std::string>> BatchPaletteContent::GetNextBatch(const std::vector<std::string>& guids,
                                                                       int batchSize) const {
    std::vector<std::vector<std::string>> groups;
    std::vector<std::string> group;
    CharacterPalette* owner = palette.Get();
    for (const std::string& guid : guids) {
        // Characters already in the scene get no slot, so that they are not offered twice. Pages
        // are cut after this filter: 7 remaining guids with a size of 3 make groups of 3, 3 and 1.
        if (guid.empty() || (owner && owner->IsObjectInCurrentScene(guid))) continue;
        group.push_back(guid);
        if (static_cast<int>(group.size()) >= batchSize) groups.push_back(std::move(group)), group.clear();
    }
    if (!group.empty()) groups.push_back(std::move(group));
    return groups;
}

void BatchPaletteContent::UpdateBounds() {
    CharacterPalette* owner = palette.Get();
    InteractiveSystem* system = owner ? owner->GetISystem() : nullptr;
    float view = system ? system->cameraSize.x : 0;
    // One view width per page. With a view of 20 and 4 pages the limits are -40 and 40 and the
    // pages stand at -30, -10, 10 and 30.
    width = view * static_cast<float>(PageCount());
    leftLimit = -width / 2;
    rightLimit = width / 2;
    for (int i = 0; i < PageCount(); ++i)
        if (Batch* batch = batches[static_cast<size_t>(i)].Get())
            batch->GetTransform()->SetLocalPosition({leftLimit + view / 2 + static_cast<float>(i) * view, restLine, zOrder});
}

engine::Routine BatchPaletteContent::SetBatch(int index) { return RunSetBatch(engine::Ref<BatchPaletteContent>(this), index); }

void BatchPaletteContent::UpdateArrows() {
    // Goes by the page aimed at, so the arrows change as soon as a swipe is made. Of 3 pages, the
    // first shows only the right arrow, the middle both and the last only the left.
    if (engine::Transform* left = leftScroll.Get()) left->GetSceneObject()->SetActive(nextBatchIndex > 0);
    if (engine::Transform* right = rightScroll.Get()) right->GetSceneObject()->SetActive(nextBatchIndex >= 0 && nextBatchIndex < PageCount() - 1);
}

void BatchPaletteContent::UpdatePositions(bool lerp) {
    for (const auto& page : batches)
        if (Batch* batch = page.Get()) batch->UpdatePositions(lerp);
    if (!IsHeld() && nextBatchIndex >= 0 && nextBatchIndex < PageCount()) {
        if (Batch* next = batches[static_cast<size_t>(nextBatchIndex)].Get()) {
            // Set again on each call while no finger holds the row, so a drag too short for a
            // swipe eases back to its page.
            targetPosition = -next->GetTransform()->LocalPosition().x;
            // The switch waits until the row is within 0.1 of the page. The arriving check keeps
            // later calls from starting it again while the load is still running.
            if (std::abs(LocalPos().x - targetPosition) <= 0.1f && batchIndex != nextBatchIndex && !arriving.IsRunning())
                arriving = StartRoutine(SetBatch(nextBatchIndex));
        }
    }
    // A held row follows the finger at once; a released one covers 0.3 of the remaining way per
    // call.
    float k = lerp && !IsHeld() ? 0.3f : 1.0f;
    engine::Vector3 at = LocalPos();
    at.x = std::clamp(at.x + (targetPosition - at.x) * k, leftLimit, rightLimit);
    GetTransform()->SetLocalPosition(at);
}

float BatchPaletteContent::PaletteLocalX(engine::Vector2 worldPoint) const {
    CharacterPalette* owner = palette.Get();
    // Measured in the palette's frame and not the row's own: the row moves during a drag, and its
    // own movement would change the reading.
    engine::Transform* frame = owner ? owner->GetTransform() : GetTransform()->Parent();
    engine::Vector3 world{worldPoint.x, worldPoint.y, 0};
    return frame ? frame->InverseTransformPoint(world).x : worldPoint.x;
}

IObject* BatchPaletteContent::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // One finger at a time: a second one is refused while the first holds the row.
    if (IsHeld()) return nullptr;
    dragObject = GetDragCharacter(worldPoint);
    dragStart = worldPoint;
    dragPointerId = pointerId;
    float p = PaletteLocalX(worldPoint);
    // Keeps the grabbed point under the finger. With the row at 10 and the finger at 3 the offset
    // is -7; moving the finger to 5 gives the target 12, the same 2 to the right.
    offset = p - LocalPos().x;
    lastTouchX = currentTouchX = p;
    return palette.Get();
}

IObject* BatchPaletteContent::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId || !IsHeld()) return nullptr;
    // Only upward movement pulls a character out; until the threshold is reached the row scrolls,
    // even when the touch began on a character.
    if (PaletteObject* pulled = dragObject.Get(); pulled && worldPoint.y - dragStart.y >= DRAG_THRESHOLD) {
        if (CharacterPalette* owner = palette.Get()) owner->TransferObjectToCurrentScene(pulled);
        RemoveObjectFromPalette(pulled);
        // The row lets go of the pointer before the character takes it, so the same finger carries
        // on dragging the character in the scene.
        dragPointerId = EMPTY;
        return pulled->OnPointerDown(worldPoint, pointerId);
    }
    float p = PaletteLocalX(worldPoint);
    lastTouchX = currentTouchX;
    currentTouchX = p;
    targetPosition = p - offset;
    return palette.Get();
}

IObject* BatchPaletteContent::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId || !IsHeld()) return nullptr;
    dragObject = nullptr;
    targetPosition += (currentTouchX - lastTouchX) * FLING;
    dragPointerId = EMPTY;
    float moved = worldPoint.x - dragStart.x;
    // Moving left brings in the page on the right.
    if (std::abs(moved) > SWIPE_DISTANCE) OnSwipe(moved < 0);
    return palette.Get();
}

void BatchPaletteContent::OnSwipe(bool isLeft) {
    const int count = PageCount();
    // Counted from the shown page, so a second left swipe before page 2 replaces page 1 still aims
    // at 2. At either end the clamp keeps the page.
    nextBatchIndex = count == 0 ? -1 : std::clamp(batchIndex + (isLeft ? 1 : -1), 0, count - 1);
    UpdateArrows();
}

IObject* BatchPaletteContent::OnTap(engine::Vector2 worldPos, int pointerId) {
    PaletteObject* found = GetDragCharacter(worldPos);
    if (found) found->OnTap(worldPos, pointerId);
    return found;
}

Batch* BatchPaletteContent::ShownBatch() const {
    // Covers both the -1 of no shown page and an index beyond the present pages.
    if (batchIndex < 0 || batchIndex >= PageCount()) return nullptr;
    return batches[static_cast<size_t>(batchIndex)].Get();
}

PaletteObject* BatchPaletteContent::GetDragCharacter(engine::Vector2 worldPoint) const {
    try {
        Batch* shown = ShownBatch();
        return shown ? shown->GetDragCharacter(worldPoint) : nullptr;
    } catch (const std::exception& e) {
        // A failed lookup counts as touching no character, so the touch still scrolls the row.
        engine::Log::Error(std::string("BatchPaletteContent: the lookup failed: ") + e.what());
        return nullptr;
    }
}

bool BatchPaletteContent::OnCharacterDropped(PaletteItem* item) {
    auto* paletteObject = dynamic_cast<PaletteObject*>(item);
    if (!paletteObject) return false;
    CharacterPalette* owner = palette.Get();
    // Has to come before the page is asked, because Batch::AddObjectInBatch refuses an object that
    // is still in the scene, and GetNextBatch would leave its guid out.
    if (owner) owner->TransferObjectFromCurrentScene(paletteObject);
    if (Batch* shown = ShownBatch()) {
        shown->OnCharacterDropped(paletteObject);
        return true;
    }
    // No page to join: the pages are made again with its guid, and the page that loads takes this
    // object from the database's cache rather than a new copy.
    if (CharacterDatabase* database = owner ? owner->Database() : nullptr) {
        const std::string guid = paletteObject->PreferredGuid();
        // The cache entry is replaced only when it is not this very object. This must be done
        // before SetObjects starts the load.
        if (database->FetchCharacterFromCache(guid) != paletteObject) {
            database->RemoveCharacterFromCache(guid);
            database->PutCharacterInCache(guid, paletteObject);
        }
    }
    CharacterDatabase::PutInBuffer(paletteObject, false);
    SetObjects(currentTab);
    return true;
}

void BatchPaletteContent::RemoveObjectFromPalette(PaletteObject* paletteObject) {
    if (!paletteObject) return;
    engine::Log::Info("removing " + paletteObject->GetSceneObject()->Name());
    // Undoes what joining a page did: the slot goes, the touch collider comes back and the scale
    // eases to this content's scaleFactor instead of the page's.
    if (Batch* shown = ShownBatch()) shown->RemoveObjectFromBatch(paletteObject);
    paletteObject->EnableTouchCollider(true);
    paletteObject->SetLocalScaleLerped(scaleFactor);
}

void BatchPaletteContent::UnloadCurrentBatch() {
    // The page itself stays, with placeholders in its slots, so it can be loaded again on a swipe
    // back.
    if (Batch* shown = ShownBatch()) shown->Unload(false);
}

std::vector<PaletteObject*> BatchPaletteContent::GetCharactersLoadedInPalette() const {
    Batch* shown = ShownBatch();
    return shown ? shown->GetCharactersLoadedInPalette() : std::vector<PaletteObject*>{};
}
