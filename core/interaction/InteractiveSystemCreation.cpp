// The interactive system's creation: companion systems, camera view, scenery depth, scroller, trash and
// input system.
#include "core/interaction/IInputSystem.h"
#include "core/interaction/IObject.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/util/TransformExtension.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

// The steps build on each other: the camera view is measured first because the default track and
// the audio search use it, then the companion systems are initialised, and the ground is looked up
// before SortOnInitialize asks it for depths. Init comes last and announces the finished system. A
// companion already assigned is kept; only an empty reference is searched for, and one that stays
// empty is skipped.
void InteractiveSystem::Awake() {
    engine::Transform* self = GetTransform();
    if (engine::Transform* scene = self->Find("Scene")) scene->GetSceneObject()->SetActive(false);
    isInitialized = false;

    SetCamera(GetComponentInChildren<engine::Camera>(true));
    if (engine::Camera* cam = Camera()) {
        // orthographicSize is half the view height, so a size of 5 on a 1920 by 1080 screen gives
        // a cameraSize of about 17.8 by 10. The float casts keep the division from truncating that
        // aspect to 1.
        float h = cam->orthographicSize;
        float aspect = float(engine::Screen::Width()) / float(engine::Screen::Height());
        cameraSize = {2 * h * aspect, 2 * h};
        cameraPosition = cam->GetTransform()->LocalPosition();
    } else {
        engine::Log::Warning("InteractiveSystem: no camera below " + GetSceneObject()->Name());
    }
    // An empty list gets the camera's own height as its single track, so the list ends up with at
    // least one entry, in ascending order.
    if (multilevelCameraTracks.empty()) multilevelCameraTracks.push_back(cameraPosition.y);
    std::sort(multilevelCameraTracks.begin(), multilevelCameraTracks.end());

    if (!audio) {
        SoundManager* found = nullptr;
        // The search starts at the camera, or at this object when there is no camera; only a
        // system found this way is moved to z -50.
        engine::Transform* under = Camera() ? Camera()->GetTransform() : self;
        if (TransformExtension::FetchComponentInChild(under, "AudioSystem", found))
            found->GetTransform()->SetLocalPosition({0, 0, -50});
        audio = found;
    }
    if (audio) audio->Init();

    if (!ComboSystem) {
        IComboSystem* found = nullptr;
        TransformExtension::FetchComponentInChild(self, "ComboSystem", found);
        ComboSystem = found;
    }
    if (ComboSystem) ComboSystem->Init();

    if (!mergerSystem) {
        MergerSystem* found = nullptr;
        TransformExtension::FetchComponentInChild(self, "mergerSystem", found);
        mergerSystem = found;
    }
    if (mergerSystem) mergerSystem->Init();

    if (!mainGround) mainGround = GetComponentInChildren<IEMainGround>(false);
    SortOnInitialize();
    Init();
}

void InteractiveSystem::SortOnInitialize() {
    if (!mainGround) {
        // A scene of fixed items (a selection screen) needs none; one with things to drop does.
        bool movable = false;
        for (IObject* object : GetComponentsInChildren<IObject>(true)) movable = movable || !object->IsStatic();
        engine::LogLine(movable ? engine::LogLevel::Warning : engine::LogLevel::Info)
            << "InteractiveSystem: no main ground in " << GetSceneObject()->Name();
        return;
    }
    mainGround->SetISystem();
    for (engine::Transform* t : GetChildTransforms(GetTransform())) {
        if (!t->GetSceneObject()->CompareTag("SortOnInitialize")) continue;
        // The lower edge decides the depth: the box collider's if there is one, else the sprite's,
        // else the position itself. An object at y 2 whose box spans 1 to 3 is sorted by 1. Only z
        // changes.
        float bottom = t->Position().y;
        if (auto* box = t->GetSceneObject()->GetComponent<engine::BoxCollider2D>())
            bottom = box->GetBounds().min().y;
        else if (auto* sprite = t->GetSceneObject()->GetComponent<engine::SpriteRenderer>())
            bottom = sprite->GetBounds().min().y;
        engine::Vector3 p = t->Position();
        t->SetPosition({p.x, p.y, mainGround->GetZOrder(bottom)});
    }
}

void InteractiveSystem::Init() {
    engine::Transform* self = GetTransform();
    if (!scrollingListner) {
        engine::SceneObject* o = engine::SceneObject::Create("ScrollingObject", GetSceneObject()->GetScene());
        auto* scroller = o->AddComponent<IOScrollingObject>();
        scrollingListner = scroller;
        o->GetTransform()->SetParent(self, false);
        o->GetTransform()->SetLocalPosition({0, 0, 100});
        scroller->SetISystem();
        scroller->Init();
    }
    {
        engine::SceneObject* o = engine::SceneObject::Create("Trash", GetSceneObject()->GetScene());
        // An entity is keyed by its main collider; the trash's stays off so no query ever meets it.
        o->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
        auto* trash = o->AddComponent<TrashSystem>();
        Trash = trash;
        o->GetTransform()->SetParent(self, false);
        trash->SetISystem();
        trash->Init();
    }
    StartRoutine(StartIObjects());
    SetInputSystem(std::make_unique<IInputSystem>(this));
    // Set before the event is raised, so a listener that checks the flag already finds it true.
    isInitialized = true;
    Initialized.Invoke(this);
}
