/*
 * Keeps a row of object instances under contents and turns presses, drags and drops into
 * scrolling, picking and returning. Init builds the row from templates; the pointer and drop
 * handlers then change list and call UpdatePositions, which works out the slots and the scroll
 * limits. Pointer methods write targetPosition, the SlideContent routine writes
 * newContentPosition.y, and IUpdate joins the two into the row's local position. dragPointerId
 * tells who moves the row sideways: EMPTY lets it ease by itself, another value makes it follow
 * that finger.
 */
#include "shell/creator/IEPalette.h"

#include "core/util/Analytics.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"
#include "core/util/TransformExtension.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

ENGINE_REGISTER(IEPalette, ENGINE_FIELD(iObjectPrefabs) ENGINE_FIELD(contents) ENGINE_FIELD(allObj)
                               ENGINE_FIELD(isShowing) ENGINE_FIELD(offsetBetweenObjects) ENGINE_FIELD(verticalAlignment)
                                   ENGINE_FIELD(contentHideOffset) ENGINE_FIELD(showPosition) ENGINE_FIELD(hidePosition)
                                       ENGINE_FIELD(showCameraOffset) ENGINE_FIELD(IsCreateMode))

namespace {
// The toggle control's click and the category buttons, reached from content.
const bool messages [[maybe_unused]] = [] {
    // Handlers are added while static objects are initialised, before any bar exists. The cast
    // relies on their being registered under IEPalette's own type.
    engine::Messages::Add(IEPalette::StaticType(), "TogglePalette",
                          [](engine::Component& c, const std::string&) { static_cast<IEPalette&>(c).TogglePalette(true); });
    engine::Messages::Add(IEPalette::StaticType(), "PalBtn", [](engine::Component& c, const std::string& argument) {
        // std::stoi throws on text without a leading number and on one too large for int; both end
        // in the warning, and the row keeps its objects.
        try {
            static_cast<IEPalette&>(c).PalBtn(std::stoi(argument));
        } catch (const std::exception&) {
            engine::Log::Warning("IEPalette: PalBtn needs a category number, not \"" + argument + "\"");
        }
    });
    return true;
}();
} // namespace

void IEPalette::Awake() {
    IObject::Awake();
    if (IEPalette* other = _instance.Get(); other && other != this) {
        // A bar per visit would pile up: the live one stays.
        engine::Log::Info("IEPalette: " + GetSceneObject()->Name() + " removes itself; a bar is already live");
        engine::World::Destroy(GetSceneObject());
        // Returning here leaves _instance on the live bar and keeps this one from being carried
        // across loads.
        return;
    }
    _instance = this;
    // The engine keeps whole trees across loads: only a bar that is a root object can stay.
    if (!GetTransform()->Parent()) engine::World::DontDestroyOnLoad(GetSceneObject());
}

void IEPalette::OnDestroy() {
    // A surplus bar that removed itself in Awake also comes through here, and it must not clear
    // the reference to the live one.
    if (_instance.Get() == this) _instance = nullptr;
    IObject::OnDestroy();
}

float IEPalette::CameraWidth() const {
    InteractiveSystem* system = GetISystem();
    // With no system the width is 0, so half the view is 0 too and the play-mode soft limits equal
    // the hard ones.
    return system ? system->cameraSize.x : 0;
}

IObject* IEPalette::MakeInstance(const std::shared_ptr<engine::Prefab>& prefab) {
    IObject* original = prefab ? prefab->GetComponent<IObject>() : nullptr;
    if (!original) {
        engine::Log::Warning("IEPalette: " + GetSceneObject()->Name() + " has a template that is no movable object");
        return nullptr;
    }
    IObject* instance = engine::World::Instantiate(original, contents.Get(), false);
    // The name is set from the template because the selection event sends the instance's name.
    if (instance) instance->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    return instance;
}

void IEPalette::Init() {
    if (isInitialized) return;
    id = ID::PALETTE;
    SetIsStatic(true);
    // The row starts empty, so its contents come from the templates alone. Passing -1 to
    // AddIObject puts each instance at the front, which reverses the order: templates A, B, C give
    // the row C, B, A.
    list.clear();
    if (!contents) contents = GetTransform();
    if (!IsCreateMode) {
        for (const auto& prefab : iObjectPrefabs) {
            IObject* instance = MakeInstance(prefab);
            if (!instance) continue;
            instance->GetTransform()->SetPosition({0, 999, 0}); // out of sight above until laid out
            instance->InitInPlayMode();
            AddIObject(instance, -1);
        }
    } else if (!allObj.empty()) {
        for (const auto& prefab : allObj.front().objects) {
            IObject* instance = MakeInstance(prefab);
            if (!instance) continue;
            instance->GetTransform()->SetPosition({0, 0, 0});
            instance->InitInCreateMode();
            AddIObject(instance, -1);
        }
    }

    // The row's height as placed in the editor becomes its shown height. It has to be read before
    // IUpdate or a slide moves the row, and TogglePalette relies on it afterwards.
    contentShowOffset = contents->LocalPosition().y;
    engine::Vector2 place = isShowing ? showPosition : hidePosition;
    GetTransform()->SetLocalPosition({place.x, place.y, 0});
    newContentPosition.y = isShowing ? contentShowOffset : contentHideOffset;

    // Both lerps must exist before the first layout, since UpdatePositions(nullptr) falls back to
    // direct.
    direct = LerpFunction::GetLerpFunction(engine::Easing::Linear, 1);
    bounceBack = LerpFunction::GetLerpFunction(engine::GetEasingFunction(engine::EaseType::EaseOutCubic), 0.05f);
    UpdatePositions(nullptr);
    // Two toggles flip isShowing back to its editor value, while running the whole toggle once for
    // each state. The second call stops the first one's slides, so the bar ends up heading for its
    // own state's place, at depth 10 instead of the 0 set above.
    TogglePalette(true);
    TogglePalette(true);

    const float cameraWidth = CameraWidth();
    // Without a main collider dragCollider stays unset, and likewise without a "Background" child.
    // OnPointerDown then treats each press as off the strip: no scrolling, and in play mode a
    // touched object is picked at once.
    if (engine::BoxCollider2D* main = MainCollider()) {
        main->SetSize({cameraWidth, main->size.y});
        if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) touch->SetSize(main->size);
        engine::BoxCollider2D* background = nullptr;
        if (TransformExtension::FetchComponentInChild(GetTransform(), "Background", background) && background)
            background->SetSize(main->size);
        dragCollider = background;
    }

    isInitialized = true;
    // Both positions start at the row's real place, so IUpdate causes no jump; a running
    // SlideContent carries on from this y.
    newContentPosition = targetPosition = contents->LocalPosition();
    toggleButton = nullptr;
    for (engine::Canvas* canvas : GetSceneObject()->GetComponentsInChildren<engine::Canvas>(true)) {
        // The bar's own canvas is skipped; the first canvas on another object below it is taken as
        // the toggle.
        if (canvas->GetSceneObject() == GetSceneObject()) continue;
        toggleButton = canvas->GetSceneObject();
        break;
    }
    if (engine::SceneObject* toggle = toggleButton.Get()) {
        engine::Vector3 at = toggle->GetTransform()->LocalPosition();
        // Puts the toggle 2.5 units in from the left edge of the view: a width of 20 gives x =
        // -7.5.
        toggle->GetTransform()->SetLocalPosition({-cameraWidth * 0.5f + 2.5f, at.y, at.z});
    }
}

void IEPalette::TogglePalette(bool lerp) {
    isShowing = !isShowing;
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot("palette", 1);

    engine::Vector2 place = isShowing ? showPosition : hidePosition;
    engine::Vector3 target{place.x, place.y, 10};
    // The earlier slide has to stop first, or two routines would pull the same position towards
    // different targets. The camera and row slides below follow the same rule.
    StopRoutine(slideCoroutine);
    if (lerp) slideCoroutine = StartRoutine(SlidePalette(target), "SlidePalette");
    else GetTransform()->SetLocalPosition(target);

    // Create mode leaves the camera offset as it is.
    if (!IsCreateMode) {
        float cameraTarget = isShowing ? showCameraOffset : 0;
        StopRoutine(cameraCoroutine);
        if (lerp) cameraCoroutine = StartRoutine(SlideCamera(cameraTarget), "SlideCamera");
        else camOffset.y = cameraTarget;
    }

    float rowTarget = isShowing ? contentShowOffset : contentHideOffset;
    StopRoutine(contentSlideCoroutine);
    if (lerp) contentSlideCoroutine = StartRoutine(SlideContent(rowTarget), "SlideContent");
    else newContentPosition.y = rowTarget;

    // A touch collider on the bar's own object is left alone, because deactivating that object
    // would switch off the whole bar, not just its touch area.
    if (engine::Collider2D* touch = TouchCollider(); touch && touch->GetSceneObject() != GetSceneObject())
        touch->GetSceneObject()->SetActive(isShowing);
    if (isShowing) Analytics::Builder("Palette_Open").Send();
}

engine::Routine IEPalette::SlidePalette(engine::Vector3 target) {
    for (;;) {
        engine::Transform* t = GetTransform();
        // DeltaTime keeps the speed independent of the frame rate: at 60 frames a second a step is
        // 0.25 units, so 10 units take 40 frames. MoveTowards doesn't overshoot, so the end test
        // below is met.
        engine::Vector3 at = engine::Vector3::MoveTowards(t->LocalPosition(), target, SLIDE_SPEED * engine::Time::DeltaTime());
        t->SetLocalPosition(at);
        if ((at - target).SqrMagnitude() < 0.00001f * 0.00001f) co_return;
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine IEPalette::SlideCamera(float target) {
    for (;;) {
        // Changes just the stored offset, which others read through CamOffset; no camera is moved
        // here.
        camOffset.y = engine::Mathf::MoveTowards(camOffset.y, target, SLIDE_SPEED * engine::Time::DeltaTime());
        if (std::abs(camOffset.y - target) < 0.00001f) co_return;
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine IEPalette::SlideContent(float target) {
    for (;;) {
        // Writes the wanted height, not the transform. IUpdate applies it, so the row can slide up
        // or down while a finger scrolls it.
        newContentPosition.y = engine::Mathf::MoveTowards(newContentPosition.y, target, SLIDE_SPEED * engine::Time::DeltaTime());
        if (std::abs(newContentPosition.y - target) < 0.00001f) co_return;
        co_await engine::WaitForNextFrame();
    }
}

void IEPalette::UpdatePositions(std::shared_ptr<LerpFunction> lerp) {
    if (!lerp) lerp = direct;
    // Instances destroyed elsewhere leave empty references, which would take up slots and be
    // dereferenced below.
    std::erase_if(list, [](const engine::Ref<IObject>& o) { return !o; });
    const float p = offsetBetweenObjects;
    const float half = CameraWidth() * 0.5f;
    if (!IsCreateMode) {
        // Play mode uses equal slots centred on the row's origin. Four objects at spacing 3 give L
        // = 12, hard limits -6 and 6 and slot centres -4.5, -1.5, 1.5 and 4.5. With a view 10 wide
        // the soft limits are -1 and 1; a row narrower than the view gets 0 and 0 and settles in
        // the centre.
        const float L = static_cast<float>(list.size()) * p;
        leftLimit = -L / 2;
        rightLimit = L / 2;
        leftLimitSoft = std::min(half - L / 2, 0.0f);
        rightLimitSoft = std::max(L / 2 - half, 0.0f);
        for (size_t i = 0; i < list.size(); ++i) {
            IObject* o = list[i].Get();
            // The instance's bottom on the row's verticalAlignment.
            float bottomLocal = gTl(o->Bottom());
            float y = o->LocalPosition().y - bottomLocal + verticalAlignment;
            o->MoveTo({p / 2 - L / 2 + static_cast<float>(i) * p, y, 0}, lerp, true);
        }
        return;
    }
    // Create mode packs objects by their real widths from the left edge of the view. With half =
    // 10 and p = 3 the first left edge is at -8.5; an object 2 wide with a central pivot sits at
    // -7.5, and the next one starts at -3.5.
    float x = p / 2 - half;
    for (const auto& ref : list) {
        IObject* o = ref.Get();
        x += o->Position().x - o->Left();
        // Centres the object's height on the row's local zero, wherever its pivot is.
        float y = o->LocalPosition().y - (gTl(o->Bottom()) + gTl(o->Top())) * 0.5f;
        o->MoveTo({x, y, 0}, lerp, true);
        x += o->Right() - o->Position().x + p;
    }
    // Here x is one gap past the last object. If that is inside the view there is nothing to
    // scroll and b is 0; with x = 16 and half = 10, b is -6, so the row rests between -6 and 0 and
    // can be dragged 2 units beyond either end.
    float b = x < half ? 0 : half - x;
    leftLimitSoft = b;
    leftLimit = b - 2;
    rightLimitSoft = 0;
    rightLimit = 2;
}

void IEPalette::IUpdate() {
    if (!contents) return;
    // The soft limits wait for release, so a finger can pull the row past them, up to the hard
    // limits below, and it springs back afterwards.
    if (dragPointerId == EMPTY) targetPosition.x = std::clamp(targetPosition.x, leftLimitSoft, rightLimitSoft);
    engine::Vector3 at = contents->LocalPosition();
    // A free row covers a tenth of the remaining distance per call, while a held one goes straight
    // to its target.
    float f = dragPointerId == EMPTY ? 0.1f : 1;
    float x = std::clamp(at.x + (targetPosition.x - at.x) * f, leftLimit, rightLimit);
    contents->SetLocalPosition({x, newContentPosition.y, newContentPosition.z});
}

IObject* IEPalette::GetDragObject(engine::Vector2 worldPoint) const {
    for (const auto& ref : list) {
        IObject* o = ref.Get();
        engine::Collider2D* touch = o ? o->TouchCollider() : nullptr;
        if (touch && touch->OverlapPoint(worldPoint)) return o;
    }
    return nullptr;
}

float IEPalette::gTl(float y) const {
    engine::Transform* row = contents.Get();
    // The conversion uses world x = 0, so the result depends on y alone as long as the row isn't
    // rotated.
    return row ? row->InverseTransformPoint({0, y, 0}).y : y;
}

IObject* IEPalette::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // One finger at a time: a second press during a scroll is ignored.
    if (dragPointerId != EMPTY) return nullptr;
    dragObject = GetDragObject(worldPoint);
    engine::BoxCollider2D* background = dragCollider.Get();
    // Off the scroll strip a press can't start a scroll. In play mode an object touched there
    // leaves the row at once, the gap closes, and the press passes to the object, whose answer is
    // returned.
    if (!background || !background->OverlapPoint(worldPoint)) {
        IObject* picked = dragObject.Get();
        if (IsCreateMode || !picked) return nullptr;
        Analytics::Builder("Palette_Character_Selected").Add("Name", picked->GetSceneObject()->Name()).Send();
        RemoveIObject(picked);
        UpdatePositions(bounceBack);
        return picked->OnPointerDown(worldPoint, pointerId);
    }
    dragStart = worldPoint;
    engine::Vector3 row = contents ? contents->Position() : engine::Vector3{};
    // Keeping the distance from finger to row stops the row from jumping to the finger when the
    // drag starts.
    dragOffset = engine::Vector2{row.x, row.y} - worldPoint;
    dragPointerId = pointerId;
    // Drops any target left from an earlier fling, so the row halts under the finger.
    targetPosition = contents ? contents->LocalPosition() : engine::Vector3{};
    currentTouchX = lastTouchX = worldPoint.x;
    return this;
}

IObject* IEPalette::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId) return nullptr;
    if (IObject* picked = dragObject.Get(); picked && worldPoint.y - dragStart.y >= DRAG_THRESHOLD) {
        // The scroll ends before the object gets the press; otherwise the bar would go on treating
        // this pointer as its own. A press at y = -4 turns into a pull at -3.5.
        dragPointerId = EMPTY;
        dragObject = nullptr;
        Analytics::Builder("Palette_Character_Selected").Add("Name", picked->GetSceneObject()->Name()).Send();
        if (!IsCreateMode) {
            RemoveIObject(picked);
            UpdatePositions(bounceBack);
        }
        return picked->OnPointerDown(worldPoint, pointerId);
    }
    lastTouchX = currentTouchX;
    currentTouchX = worldPoint.x;
    if (engine::Transform* row = contents.Get()) {
        engine::Vector3 world{worldPoint.x + dragOffset.x, row->Position().y, row->Position().z};
        // The target is compared with the row's local position, so the world point is converted
        // into the space of the row's parent.
        engine::Transform* parent = row->Parent();
        targetPosition = parent ? parent->InverseTransformPoint(world) : world;
    }
    return this;
}

IObject* IEPalette::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId) return nullptr;
    dragPointerId = EMPTY;
    // Flings the row on by five times the last finger step: a step of 0.2 adds 1 unit. IUpdate
    // then clamps the target to the soft limits.
    targetPosition.x += 5 * (currentTouchX - lastTouchX);
    dragObject = nullptr;
    return this;
}

bool IEPalette::OnHandleInteractee(IObject* interactee) {
    if (!isShowing || !interactee) return false;
    interactee->SetISystem(nullptr);
    // An object already in the row is taken out first, so it can't be listed twice or compared
    // with itself.
    std::erase_if(list, [interactee](const engine::Ref<IObject>& o) { return o.Get() == interactee; });
    // With neighbours at x = -3, 0 and 3, a drop at 1 gets index 2. On an equal x it goes after
    // the neighbour, and with none to its right it goes last.
    float x = interactee->Position().x;
    int index = static_cast<int>(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Position().x > x) {
            index = static_cast<int>(i);
            break;
        }
    AddIObject(interactee, index);
    UpdatePositions(bounceBack);
    return true;
}

void IEPalette::AddIObject(IObject* iObject, int index) {
    if (!iObject) return;
    iObject->SetParent(this, contents.Get());
    if (IsCreateMode) {
        // A height of 8 gets scale 0.625 and a height of 1 gets scale 2. Zero height is left out,
        // as it would divide by zero.
        float height = iObject->Height();
        if (height > MAX_HEIGHT) iObject->SetLocalScale({MAX_HEIGHT / height, MAX_HEIGHT / height, 1});
        else if (height > 0 && height < MIN_HEIGHT) iObject->SetLocalScale({MIN_HEIGHT / height, MIN_HEIGHT / height, 1});
    }
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, engine::Ref<IObject>(iObject));
}

void IEPalette::RemoveIObject(IObject* iObject) {
    if (!iObject) return;
    iObject->SetParent(nullptr);
    // Stops routines still running on the object, such as a layout move, from acting on it after
    // it has left the row.
    iObject->StopAllRoutines();
    std::erase_if(list, [iObject](const engine::Ref<IObject>& o) { return o.Get() == iObject; });
}

void IEPalette::PalBtn(int index) {
    if (index < 0 || index >= static_cast<int>(allObj.size())) {
        engine::Log::Warning("IEPalette: no category " + std::to_string(index));
        return;
    }
    for (const auto& ref : list)
        if (IObject* o = ref.Get()) engine::World::Destroy(o->GetSceneObject());
    // The list is emptied at once, so the layout below counts just the new instances.
    list.clear();
    for (const auto& prefab : allObj[index].objects) {
        IObject* instance = MakeInstance(prefab);
        if (!instance) continue;
        if (IsCreateMode) instance->InitInCreateMode();
        instance->GetTransform()->SetPosition({0, 0, 0});
        AddIObject(instance, -1);
    }
    UpdatePositions(direct);
}

void IEPalette::SwitchISystem(InteractiveSystem* iSys) {
    SetISystem(iSys);
    engine::Camera* camera = iSys ? iSys->Camera() : nullptr;
    if (camera) {
        GetTransform()->SetParent(camera->GetTransform(), false);
        // Depth 10 matches the target of TogglePalette, so a later slide moves the bar in its own
        // plane.
        GetTransform()->SetLocalPosition({hidePosition.x, hidePosition.y, 10});
    }
    for (const auto& ref : list) {
        if (IObject* o = ref.Get()) {
            // Each instance is given the new system and then none, so objects in the row end up
            // without a system, as OnHandleInteractee also leaves a dropped one.
            o->SetISystem(iSys);
            o->SetISystem(nullptr);
        }
    }
}
