#pragma once
// The toy camera. A tap opens its viewfinder: a frame whose small camera draws into a target texture
// that the frame's screen quad shows, with a shutter button and a counter of the shots left. A shot
// frames the picture with a black border, stores it as a PNG in the game's storage and drops a photo
// out of the camera. A scene holds at most 10 photos; every camera of a scene hears every shot
// (InteractiveSystem::Click) and every photo thrown away (InteractiveSystem::Dump), so all counters agree.
#include "objects/taps/IOSimpleTap.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

#include <memory>
#include <string>

class IOPhoto;
class PhotoBooth;

class IOCamera : public IOSimpleTap {
    ENGINE_COMPONENT(IOCamera, IOSimpleTap)
public:
    static constexpr int MAX_PHOTOS = 10;
    // Frames a decoding photo file is read again before the shot is given up.
    static constexpr int PHOTO_READ_RETRIES = 3;

    // Kind CAMERA, the viewfinder parts, the counter, the limits, the hooks; not the tap object's set-up.
    void Init() override;
    // Leaves the hooks (the scene is being left), then the tap object's record, else an empty object.
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json& node) override;
    // Takes the pointer without being picked up, so a short touch stays a tap.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Picked up at the first drag (a static camera never is).
    void OnSelected() override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // Closed: the movable object's release. Open: stays in the air, pushed back inside the limits.
    void OnReleased() override;
    // Opens or closes the viewfinder; always true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    bool OnHandleInteractor(IEntity* interactor) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Timed routine: once the scene has loaded, 10 minus the active photos under the system.
    engine::Routine CheckPhotoCountInScene();
    void DecreasePhotoCount();
    void IncreasePhotoCount();
    // The shutter's action: a shot unless none is left or one is running.
    void Shutter();
    // Timed routine: framing, settle, render, border, PNG file, then the photo.
    engine::Routine TakeScreenshot();
    // Timed routine: the photo object for the file, its picture, its slide out of the camera.
    engine::Routine GetPhoto(std::string fileName);
    // Timed routine: the photo slides towards y -20 on an in-out quartic curve, then lands.
    engine::Routine DisplayPhoto(engine::Transform* newPosition, IOPhoto* go);
    // Paints row j from column i to length - 1, and column i from row j to length - 1, opaque black.
    static void BorderColorHorizontal(int i, int j, int length, engine::Texture& tex);
    static void BorderColorVertical(int i, int j, int length, engine::Texture& tex);
    // The border of a shot: rows 0-4 and the top 5, columns 0-5 and the right 5.
    static void PaintBorder(engine::Texture& tex);
    // The file of the next shot: scene id, shots left, "SavedScreen.png"; when a photo lying in the scene
    // uses that name, the highest number 0 to 9 no photo uses.
    std::string PhotoFileName(int shotsLeft) const;
    bool ViewfinderOpen() const;
    bool ShotRunning() const { return screenshotCoroutine.IsRunning(); }

    engine::Ref<IOPhoto> photo; // the template
    engine::Ref<engine::SceneObject> focus;
    engine::Vector3 photoRestPoint;

    engine::Wait waitTime = engine::Wait::Seconds(0.088f);
    engine::Wait frameEnd = engine::Wait::EndOfFrame();
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::BoxCollider2D> boxColliderArea;
    engine::Ref<engine::UiText> photoNumberText;
    std::string sceneName;
    engine::Ref<engine::UiButton> button;
    float leftLimit = 0, rightLimit = 0, bottomLimit = 0, topLimit = 0;
    engine::Ref<engine::SceneObject> quad;
    int photoCount = MAX_PHOTOS;
    engine::RoutineHandle screenshotCoroutine;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<PhotoBooth> photoBooth;
    bool isChildCharacter = false;

private:
    void Subscribe();
    void Unsubscribe();
    void ShowCount();
    // The release filter of a closed viewfinder: the plain list and cameras.
    void ClosedFilter();
    bool initialised = false;
    bool pickedUp = false; // the current pointer has dragged the camera
    int clickListener = 0;
    int dumpListener = 0;
};
