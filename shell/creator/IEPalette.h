#pragma once
// The object palette bar: a sliding row of ready-made objects that the child scrolls sideways, pulls
// upwards to take an object into the room, and drops objects back onto. A toggle slides the bar, its
// row and the camera offset in and out. In play mode the row holds one copy of each play-mode template
// and a pulled object leaves it; in create mode it holds the first category of allObj, each scaled to a
// height between 2 and 5 units, and a pull leaves the row as it is. Only one bar lives at a time.
#include "core/interaction/IObject.h"
#include "core/util/LerpFunction.h"

#include "engine/base/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <vector>

class InteractiveSystem;

// One category of the bar's create-mode templates.
struct Object_Category {
    std::vector<std::shared_ptr<engine::Prefab>> objects;

    ENGINE_STRUCT_FIELDS(Object_Category, ENGINE_FIELD(objects))
};

class IEPalette : public IObject {
    ENGINE_COMPONENT(IEPalette, IObject)
public:
    // World units the finger must rise above its start to pull an object out of the row.
    static constexpr float DRAG_THRESHOLD = 0.5f;
    // Units per second of the bar's, the row's and the camera offset's slides.
    static constexpr float SLIDE_SPEED = 15;
    // Create mode keeps every instance between these heights.
    static constexpr float MIN_HEIGHT = 2, MAX_HEIGHT = 5;

    // The live bar, or none.
    static IEPalette* Instance() { return _instance.Get(); }

    // Creation: the movable object's; the first bar becomes Instance (kept across loads when it is a
    // root object); a bar made while another lives removes itself.
    void Awake() override;
    void OnDestroy() override;
    // Once: kind PALETTE, static, the row built from the templates, the bar laid out in its editor state,
    // sized to the camera, its toggle at the left.
    void Init() override;
    // Refused while hidden; otherwise the object joins the row before the first instance to its right.
    bool OnHandleInteractee(IObject* interactee) override;
    // Scroll physics: the row eases to its target, inside the soft limits once released.
    void IUpdate() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;

    // Shows or hides the bar (slid when lerp, else at once), with the row and the camera offset.
    void TogglePalette(bool lerp);
    // Lays the row out and sets its limits; none means direct.
    void UpdatePositions(std::shared_ptr<LerpFunction> lerp = nullptr);
    // The row becomes the templates of category index of allObj.
    void PalBtn(int index);
    // The bar moves to another scene's system, under its camera at the hidden place.
    void SwitchISystem(InteractiveSystem* iSystem);
    // Puts the object into the row at index (clamped; -1 the front).
    void AddIObject(IObject* iObject, int index);
    // Takes the object out of the row, back to the system.
    void RemoveIObject(IObject* iObject);
    // The first instance, in row order, whose touch collider holds the point, or none.
    IObject* GetDragObject(engine::Vector2 worldPoint) const;
    // The row-local y of the world point (0, y, 0).
    float gTl(float y) const;

    const std::vector<engine::Ref<IObject>>& List() const { return list; }
    float LeftLimit() const { return leftLimit; }
    float RightLimit() const { return rightLimit; }
    float LeftLimitSoft() const { return leftLimitSoft; }
    float RightLimitSoft() const { return rightLimitSoft; }
    engine::Vector2 CamOffset() const { return camOffset; }

    // Set in the editor.
    std::vector<std::shared_ptr<engine::Prefab>> iObjectPrefabs; // the play-mode templates
    engine::Ref<engine::Transform> contents;
    std::vector<Object_Category> allObj;
    bool isShowing = false;
    float offsetBetweenObjects = 3;
    float verticalAlignment = 0;
    float contentHideOffset = -7.5f;
    engine::Vector2 showPosition{0, 0};
    engine::Vector2 hidePosition{0, -10};
    float showCameraOffset = 0;
    bool IsCreateMode = false;

private:
    // The camera view's width, from the system.
    float CameraWidth() const;
    // A new unregistered instance of a template, named like it, or none.
    IObject* MakeInstance(const std::shared_ptr<engine::Prefab>& prefab);
    engine::Routine SlidePalette(engine::Vector3 target);
    engine::Routine SlideCamera(float target);
    engine::Routine SlideContent(float target);

    static inline engine::Ref<IEPalette> _instance;

    std::vector<engine::Ref<IObject>> list;
    int dragPointerId = EMPTY;
    engine::Vector2 dragOffset;
    engine::Vector2 dragStart;
    engine::Ref<IObject> dragObject;
    float contentShowOffset = 0;
    std::shared_ptr<LerpFunction> direct, bounceBack;
    bool isInitialized = false;
    engine::Ref<engine::SceneObject> toggleButton;
    engine::Vector3 targetPosition;
    engine::Vector3 newContentPosition;
    float leftLimit = 0, rightLimit = 0, leftLimitSoft = 0, rightLimitSoft = 0;
    float lastTouchX = 0, currentTouchX = 0;
    engine::Vector2 camOffset;
    engine::Ref<engine::BoxCollider2D> dragCollider;
    engine::RoutineHandle slideCoroutine, cameraCoroutine, contentSlideCoroutine;
};
