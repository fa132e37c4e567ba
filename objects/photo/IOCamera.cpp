/*
 * Runs the viewfinder, the drag handling and the chain that turns a shot into a photo object.
 * Shutter, or a PhotoBooth, starts TakeScreenshot, which awaits GetPhoto, which awaits
 * DisplayPhoto; screenshotCoroutine stands for that whole chain and is cleared at its end, so
 * ShotRunning bars a second shot until then. InteractiveSystem::Click lowers photoCount and Dump
 * raises it on every subscribed camera, and a shot that yields no photo raises Dump to undo its
 * Click. Whether the viewfinder is open decides what a tap and a release do.
 */
#include "objects/photo/IOCamera.h"

#include "objects/photo/IOPhoto.h"
#include "objects/photo/PhotoBooth.h"

#include "core/util/Analytics.h"
#include "core/util/ComponentExtension.h"
#include "core/interaction/InteractiveSystem.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/Easing.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <set>

ENGINE_REGISTER(IOCamera, ENGINE_FIELD(photo) ENGINE_FIELD(focus) ENGINE_FIELD(photoRestPoint)
                              // Template data: the booth's own camera stays where the booth holds it.
                              b.Field("isStatic", static_cast<bool Self::*>(&Self::isStatic));)

using engine::Vector2;
using engine::Vector3;

namespace {
// The plain object's list of what a camera or photo may be dropped on.
constexpr int kL14[] = {ID::DELETE,     ID::GROUND,  ID::WALL,          ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                        ID::BOUNDARIES, ID::BASKET,  ID::CHAIR,         ID::DUSTBIN,       ID::CONVEYOR_BELT,
                        ID::GIFTPAPER,  ID::GAP};
// Depth of an open viewfinder, in front of the room and behind a held object.
constexpr float kOpenZ = -47;
constexpr int kBottomRows = 5, kTopRows = 5, kLeftColumns = 6, kRightColumns = 5;
constexpr float kChildSize = 1.85f, kChildHeight = 1.0f, kGrownSize = 2.18f, kGrownHeight = 1.89f;
// The curve parameter runs from 0 to 0.37 at 0.2 a second, about 1.85 seconds. The in-out quartic
// gives 8 * 0.37^4, about 0.15, at its end: a photo starting at y 0 stops near y -3, well short of
// the target -20.
constexpr float kSlideEnd = 0.37f, kSlideRate = 0.2f, kSlideTargetY = -20;
constexpr float kPhotoAboveQuad = 0.2f;
const engine::Color32 kBorder{0, 0, 0, 255};
} // namespace

void IOCamera::Init() {
    id = ID::CAMERA;
    onReleaseFilter.AddInteractors({ID::CAMERA});
    if (engine::SceneObject* f = focus.Get()) {
        cam = f->GetComponent<engine::Camera>();
        boxColliderArea = f->GetComponent<engine::BoxCollider2D>();
        f->SetActive(false);
    }
    // Set before Subscribe, which does nothing while it is false; an OnEnable that runs before
    // Init therefore adds no listeners.
    initialised = true;
    Subscribe();
    particle = GetSceneObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::Transform* canvas = GetTransform()->Find("Canvas")) {
        button = canvas->GetSceneObject()->GetComponentInChildren<engine::UiButton>(true);
        photoNumberText = canvas->GetSceneObject()->GetComponentInChildren<engine::UiText>(true);
        if (engine::Transform* q = canvas->Find("quad")) quad = q->GetSceneObject();
    }
    if (!cam || !button || !photoNumberText || !quad)
        engine::Log::Warning(GetSceneObject()->Name() + ": the viewfinder lacks its camera, shutter, counter or quad");
    // The quad shows the viewfinder camera's target as it is drawn.
    if (engine::Camera* c = cam.Get(); c && quad) {
        auto* screen = quad->GetComponent<engine::SpriteRenderer>();
        std::shared_ptr<engine::Texture> target = c->TargetTexture();
        if (screen && target) {
            // Pixels per unit are chosen so that the target fills the width the quad's sprite had:
            // a 512 pixel target over a sprite 4 units wide gives 128. Without a sprite the width
            // counts as 1 unit, and a width of zero falls back to 100.
            float width = screen->sprite ? screen->sprite->Bounds().size().x : 1;
            float ppu = width > 0 ? float(target->Width()) / width : 100;
            screen->sprite = engine::Sprite::Create(target, engine::Rect(0, 0, float(target->Width()), float(target->Height())),
                                                    {0.5f, 0.5f}, ppu);
        }
    }
    ShowCount();
    if (quad) quad->SetActive(false);
    if (engine::SceneObject* f = focus.Get()) f->SetActive(false);
    if (photoNumberText) photoNumberText->SetEnabled(false);
    InteractiveSystem* system = GetISystem();
    if (system) {
        sceneName = system->sceneId;
        engine::BoxCollider2D* area = system->GetSceneObject()->GetComponent<engine::BoxCollider2D>();
        engine::Camera* view = system->Camera();
        if (area) {
            engine::Bounds b = area->GetBounds();
            // The limits lie 5 units inside the area's sides and, below, 3 inside the view's top
            // and bottom. OnReleased adds the same margins back, so both places must change
            // together.
            leftLimit = b.min().x + 5;
            rightLimit = b.max().x - 5;
        }
        if (view) {
            float y = view->GetTransform()->Position().y;
            bottomLimit = y - view->orthographicSize + 3;
            topLimit = y + view->orthographicSize - 3;
        }
    }
    onReleaseFilter.AddInteractors(kL14);
    StartRoutine(CheckPhotoCountInScene());
    IObject::OnReleased();
}

void IOCamera::Subscribe() {
    if (!initialised) return;
    // A zero handle means not subscribed. Init and OnEnable both come here, and without this test
    // one shot could lower the count twice.
    if (!clickListener) clickListener = InteractiveSystem::Click.AddListener([this] { DecreasePhotoCount(); });
    if (!dumpListener) dumpListener = InteractiveSystem::Dump.AddListener([this] { IncreasePhotoCount(); });
}

void IOCamera::Unsubscribe() {
    if (clickListener) InteractiveSystem::Click.RemoveListener(clickListener);
    if (dumpListener) InteractiveSystem::Dump.RemoveListener(dumpListener);
    clickListener = dumpListener = 0;
}

void IOCamera::OnEnable() {
    IOSimpleTap::OnEnable();
    Subscribe();
}

void IOCamera::OnDisable() {
    // A disabled camera is never written, so its record cannot be what lets the hooks go.
    Unsubscribe();
    IOSimpleTap::OnDisable();
}

void IOCamera::OnDestroy() {
    Unsubscribe();
    IOSimpleTap::OnDestroy();
}

engine::Routine IOCamera::CheckPhotoCountInScene() {
    // Counting waits for the end of loading, or photos not yet loaded would be missed; with no
    // SceneBuilder it goes on at once. Three active photos leave 7 shots.
    while (SceneBuilder* builder = SceneBuilder::Instance()) {
        if (!builder->IsSceneLoading()) break;
        co_await engine::WaitForNextFrame();
    }
    int photos = 0;
    if (InteractiveSystem* system = GetISystem())
        photos = static_cast<int>(system->GetSceneObject()->GetComponentsInChildren<IOPhoto>(false).size());
    photoCount = MAX_PHOTOS - photos;
    ShowCount();
}

void IOCamera::ShowCount() {
    if (photoNumberText) photoNumberText->text = std::to_string(photoCount);
}

void IOCamera::DecreasePhotoCount() {
    --photoCount;
    ShowCount();
}

void IOCamera::IncreasePhotoCount() {
    ++photoCount;
    ShowCount();
}

// The active state of focus is the only record of being open; a camera without focus always counts
// as closed.
bool IOCamera::ViewfinderOpen() const {
    engine::SceneObject* f = focus.Get();
    return f && f->ActiveSelf();
}

bool IOCamera::OnTap(Vector2 worldPos, int pointerId) {
    if (ViewfinderOpen()) {
        focus->SetActive(false);
        if (quad) quad->SetActive(false);
        if (photoNumberText) photoNumberText->SetEnabled(false);
        if (button) button->onClick.RemoveAllListeners();
    } else if (photoCount <= MAX_PHOTOS) {
        SetParent(nullptr, nullptr);
        Vector3 at = Position();
        SetPosition({at.x, at.y, kOpenZ});
        if (engine::SceneObject* f = focus.Get()) f->SetActive(true);
        if (quad) quad->SetActive(true);
        if (photoNumberText) photoNumberText->SetEnabled(true);
        if (button) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { Shutter(); });
        }
    }
    return true;
}

void IOCamera::Shutter() {
    if (photoCount <= 0 || ShotRunning()) return;
    // A booth left from an earlier shot is forgotten, or the end of this one would call its
    // photoTaken.
    photoBooth = nullptr;
    screenshotCoroutine = StartRoutine(TakeScreenshot());
    if (particle) particle->Play();
    // Lowers the count on this camera too. TakeScreenshot picks the file name only after its
    // waits, so it sees the lowered count: the first shot in a scene without photos is number 9.
    InteractiveSystem::Click.Invoke();
}

void IOCamera::BorderColorHorizontal(int i, int j, int length, engine::Texture& tex) {
    for (int x = i; x < length; ++x) tex.SetPixel(x, j, kBorder);
}

void IOCamera::BorderColorVertical(int i, int j, int length, engine::Texture& tex) {
    for (int y = j; y < length; ++y) tex.SetPixel(i, y, kBorder);
}

void IOCamera::PaintBorder(engine::Texture& tex) {
    const int w = tex.Width(), h = tex.Height();
    for (int j = 0; j < kBottomRows; ++j) BorderColorHorizontal(0, j, w, tex);
    for (int j = h - kTopRows; j < h; ++j) BorderColorHorizontal(0, j, w, tex);
    for (int i = 0; i < kLeftColumns; ++i) BorderColorVertical(i, 0, h, tex);
    for (int i = w - kRightColumns; i < w; ++i) BorderColorVertical(i, 0, h, tex);
}

// The count alone cannot name the file, because it rises when a photo is thrown away. Say shots 9
// and 8 are taken and photo 9 is dumped: the count returns to 9, the next shot lowers it to 8,
// which is in use, and the search from 9 down finds 9 free. Inactive photos hold their names too,
// though CheckPhotoCountInScene does not count them. With all ten names in use the shot's own
// number is returned.
std::string IOCamera::PhotoFileName(int shotsLeft) const {
    std::set<std::string> used;
    if (InteractiveSystem* system = GetISystem())
        for (IOPhoto* p : system->GetSceneObject()->GetComponentsInChildren<IOPhoto>(true)) used.insert(p->photoUrl);
    auto name = [this](int n) { return sceneName + std::to_string(n) + "SavedScreen.png"; };
    if (!used.count(name(shotsLeft))) return name(shotsLeft);
    for (int n = MAX_PHOTOS - 1; n >= 0; --n)
        if (!used.count(name(n))) return name(n);
    return name(shotsLeft);
}

engine::Routine IOCamera::TakeScreenshot() {
    if (engine::Camera* c = cam.Get()) {
        c->orthographicSize = isChildCharacter ? kChildSize : kGrownSize;
        Vector3 local = c->GetTransform()->LocalPosition();
        c->GetTransform()->SetLocalPosition({local.x, isChildCharacter ? kChildHeight : kGrownHeight, local.z});
    }
    co_await waitTime;
    co_await frameEnd;
    // Fetched anew, because the viewfinder's camera may have been destroyed while the routine was
    // suspended.
    engine::Camera* c = cam.Get();
    std::shared_ptr<engine::Texture> target = c ? c->TargetTexture() : nullptr;
    std::vector<std::uint8_t> bytes;
    if (target) {
        // ReadPixels takes its pixels from the active target, so the viewfinder's target is made
        // active for it. The previous one is put back afterwards, or later drawing could land in
        // the viewfinder.
        std::shared_ptr<engine::Texture> previous = engine::RenderSystem::SetActiveTarget(target);
        c->Render();
        auto shot = std::make_shared<engine::Texture>(target->Width(), target->Height(), "photo");
        shot->ReadPixels(engine::Rect(0, 0, float(target->Width()), float(target->Height())), 0, 0);
        // Painted into the copy, not the target: the PNG gets the border, the live viewfinder does
        // not.
        PaintBorder(*shot);
        shot->Apply();
        engine::RenderSystem::SetActiveTarget(previous);
        bytes = shot->EncodeToPNG();
    }
    const std::string fileName = PhotoFileName(photoCount);
    // A failure is only logged here. GetPhoto still runs, and it is the place that gives the shot
    // back when it can read no picture.
    if (bytes.empty() || !StorageManager::Write(fileName, bytes))
        engine::Log::Warning(GetSceneObject()->Name() + ": the photo '" + fileName + "' was not written");
    co_await GetPhoto(fileName);
}

// The name is taken by value so that it lives in this routine's own frame through its waits.
engine::Routine IOCamera::GetPhoto(std::string fileName) {
    InteractiveSystem* system = GetISystem();
    const IOPhoto* original = photo.Get();
    IOPhoto* made = nullptr;
    if (system && original) {
        made = engine::World::Instantiate(original, Position() + photoRestPoint, engine::Quaternion(),
                                          system->GetTransform());
        if (made) made->SetISystem(system);
    }
    engine::Ref<IOPhoto> shot = made;
    std::shared_ptr<engine::Texture> picture;
    // One read at once and up to three more, each a frame later, so four in all. A photo destroyed
    // in between ends the loop through its Ref.
    for (int attempt = 0; shot && attempt <= PHOTO_READ_RETRIES; ++attempt) {
        if (attempt > 0) co_await engine::WaitForNextFrame();
        if (auto bytes = StorageManager::ReadBytesNow(fileName)) picture = engine::Texture::LoadFromPNG(*bytes);
        if (picture) break;
    }
    // Both ends of the chain, here and in DisplayPhoto, tell the booth and clear the handle so
    // that ShotRunning turns false. This one also raises Dump, since the shot's Click has already
    // lowered the counters.
    if (!shot || !picture) {
        engine::Log::Warning(GetSceneObject()->Name() + ": the photo '" + fileName + "' could not be made; the shot is given back");
        if (IOPhoto* p = shot.Get()) engine::World::Destroy(p->GetSceneObject());
        InteractiveSystem::Dump.Invoke();
        if (PhotoBooth* booth = photoBooth.Get()) booth->photoTaken();
        screenshotCoroutine = {};
        co_return;
    }
    // From here PhotoFileName sees the name as taken, and IOPhoto::ToJSON can save it.
    shot->photoUrl = fileName;
    shot->ShowPicture(picture);
    Vector3 at = shot->Position();
    float z = quad ? quad->GetTransform()->Position().z + kPhotoAboveQuad : at.z;
    shot->SetPosition({at.x, at.y, z});
    co_await DisplayPhoto(shot->GetTransform(), shot.Get());
}

engine::Routine IOCamera::DisplayPhoto(engine::Transform* newPosition, IOPhoto* go) {
    engine::Ref<IOPhoto> photoRef = go;
    float alpha = 0;
    const float startY = go ? go->Position().y : 0;
    while (alpha <= kSlideEnd) {
        IOPhoto* p = photoRef.Get();
        if (!p || p->IsSelected()) break; // picked up or gone: the child has it now
        Vector3 at = p->Position();
        float y = startY + (kSlideTargetY - startY) * engine::Easing::EaseInOutQuart(0, 1, alpha);
        alpha += engine::Time::DeltaTime() * kSlideRate;
        p->SetPosition({at.x, y, at.z});
        co_await engine::WaitForNextFrame();
    }
    if (IOPhoto* p = photoRef.Get(); p && !p->IsSelected()) p->OnReleased();
    if (PhotoBooth* booth = photoBooth.Get()) booth->photoTaken();
    screenshotCoroutine = {};
}

// Only notes the pointer and the grip offset; the pick-up waits for the first drag. A camera
// already selected refuses further pointers.
IObject* IOCamera::OnPointerDown(Vector2 worldPoint, int pointerId) {
    if (IsSelected()) return nullptr;
    touchPoint = worldPoint;
    Vector2 position{Position().x, Position().y};
    offset = position - worldPoint;
    prevPos = currPos = position;
    draggingPointerId = pointerId;
    pickedUp = false;
    return this;
}

IObject* IOCamera::OnPointerDrag(Vector2 worldPoint, int pointerId) {
    if (pointerId != draggingPointerId || isStatic) return nullptr;
    // Hands the pointer to the movable object once per gesture. draggingPointerId is emptied for
    // that base call, which has to set it again, as the next drag must pass the test above.
    if (!pickedUp) {
        pickedUp = true;
        draggingPointerId = EMPTY;
        IObject::OnPointerDown(worldPoint, pointerId); // the movable object's touch-down, with its pick-up
    }
    return IObject::OnPointerDrag(worldPoint, pointerId);
}

IObject* IOCamera::OnPointerUp(Vector2 worldPoint, int pointerId) {
    if (pointerId != draggingPointerId) return nullptr;
    pickedUp = false;
    // A static camera never reached the base touch-down, so its gesture ends here without the base
    // release.
    if (isStatic) {
        draggingPointerId = EMPTY;
        return nullptr;
    }
    return IObject::OnPointerUp(worldPoint, pointerId);
}

void IOCamera::OnSelected() {
    Analytics::Builder("Object_Selected")
        .Add("Name", GetSceneObject()->Name())
        .Add("Hierarchy", ComponentExtension::GetAnalyticsName(this))
        .Send();
    SetParent(nullptr, nullptr);
    if (moveCoroutine) StopRoutine(moveCoroutine);
    moveCoroutine = {};
}

// Needed on each closed release, because an open one leaves only CAMERA in the filter.
void IOCamera::ClosedFilter() {
    onReleaseFilter.AddInteractors(kL14);
    onReleaseFilter.AddInteractors({ID::CAMERA});
}

void IOCamera::OnReleased() {
    if (!ViewfinderOpen()) {
        ClosedFilter();
        IObject::OnReleased();
        return;
    }
    onReleaseFilter.Reset();
    onReleaseFilter.AddInteractors({ID::CAMERA});
    Vector2 size = boxColliderArea ? boxColliderArea->size : Vector2{};
    const float bw = size.x, bh = size.y;
    const Vector3 at = Position();
    const float focusX = focus->GetTransform()->Position().x;
    // The margins taken off in Init are added back and half the collider's size is kept clear, so
    // the frame ends flush with the edge. With the area's left side at -20, leftLimit is -15, and
    // a frame 6 wide is centred at -20 + 3 = -17.
    const float left = leftLimit - 5 + bw / 2, right = rightLimit + 5 - bw / 2;
    const float top = topLimit + 3 - bh / 2, bottom = bottomLimit - 3 + bh / 2;
    Vector3 to = at;
    // Corners are tested before single sides; the other way round a side would match first and
    // leave the second axis uncorrected.
    if (focusX < leftLimit && at.y > topLimit) to = {left, top, at.z};
    else if (at.x > rightLimit && at.y > topLimit) to = {right, top, at.z};
    else if (at.x > rightLimit && at.y < bottomLimit) to = {right, bottom, at.z};
    else if (at.x < leftLimit && at.y < bottomLimit) to = {left, bottom, at.z};
    else if (focusX < leftLimit) to.x = left;
    else if (at.x > rightLimit) to.x = right;
    else if (at.y > topLimit) to.y = top;
    else if (at.y < bottomLimit) to.y = bottom;
    if (to.x != at.x || to.y != at.y) SetPosition(to);
}

bool IOCamera::OnHandleInteractor(IEntity* interactor) {
    if (!interactor) return false;
    bool taken = interactor->OnHandleInteractee(this);
    engine::Log::Info(GetSceneObject()->Name() + " handed to " + interactor->GetSceneObject()->Name() +
                      (taken ? ": taken" : ": refused"));
    return taken;
}

engine::Json IOCamera::ToJSON(engine::Json node) {
    Unsubscribe();
    engine::Json record = IOSimpleTap::ToJSON(std::move(node));
    if (record.is_null()) return engine::Json::object();
    return record;
}

void IOCamera::FromJSON(const engine::Json& node) { IOSimpleTap::FromJSON(node); }
