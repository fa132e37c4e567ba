// The toy camera, its photos and the photo booth as the child meets them: the counter of shots left,
// the photo files and their border, the open viewfinder's place, the booth's framing, and what the
// room file keeps.
#include "core/DropTestScene.h"

#include "objects/photo/IOCamera.h"
#include "objects/photo/IOPhoto.h"
#include "objects/photo/PhotoBooth.h"

#include "shell/storage/StorageManager.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::Json;
using engine::Vector3;

namespace {

// One flat colour, so any pixel that differs later was changed by the code under test.
std::shared_ptr<engine::Texture> Solid(int w, int h, engine::Color32 c) {
    auto t = std::make_shared<engine::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

// Gives the tests a room with a main camera, a photo template and helpers that build cameras and
// photos and list the results. Pictures are checked both as files in the Storage folder under
// dataDir and as IOPhoto objects in the room, since the two can differ: a thrown photo leaves its
// file behind.
class CameraTest : public droptest::DropScene {
protected:
    void BuildRoom() override {
        DropScene::BuildRoom();
        // The scene area 30 x 10 around the origin and a camera of half-height 5: limits x -10..10, y -2..2.
        room->AddComponent<engine::BoxCollider2D>()->SetSize({30, 10});
        engine::SceneObject* view = Make("Main Camera", room->GetTransform(), {0, 0, -50});
        view->SetTag("MainCamera");
        view->AddComponent<engine::Camera>()->orthographicSize = 5;
        // With a camera, the creation looks for the sound player under it.
        room->GetTransform()->Find("AudioSystem")->SetParent(view->GetTransform(), false);
        // The photo files take their prefix from this id: "Studio", the number, then
        // "SavedScreen.png".
        system->sceneId = "Studio";
    }
    void SetUp() override {
        // The renderer has to run before the base class builds the scene, which holds a camera. If
        // it cannot start, the assertion ends the set-up here.
        ASSERT_TRUE(engine::RenderSystem::Init(160, 120, true, "camera test"));
        DropScene::SetUp();
        photoTemplate = Template<IOPhoto>("Photo", "photo-guid");
        auto* blank = photoTemplate->Root()->AddComponent<engine::SpriteRenderer>();
        // The blank is 4 pixels wide and a shot is 40, so the width alone tells a test which
        // picture a photo shows.
        blank->sprite = engine::Sprite::Create(Solid(4, 4, {255, 255, 255, 255}), engine::Rect(0, 0, 4, 4));
        // Something bright for the viewfinder to see.
        engine::SceneObject* prop = Make("Prop", room->GetTransform(), {0, 0, 5});
        prop->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::Create(Solid(8, 8, {255, 0, 0, 255}), engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 1);
    }
    void TearDown() override {
        // The reverse of SetUp: the scene goes first, while the renderer its cameras and pictures
        // belong to is still running.
        DropScene::TearDown();
        engine::RenderSystem::Shutdown();
    }

    // A camera as its template makes it: the viewfinder frame (3 x 2) with its camera drawing into a
    // 40 x 30 target, a canvas with counter, shutter and screen quad, a flash.
    IOCamera* MakeCamera(const std::string& name, Vector3 at) {
        return Add<IOCamera>(name, at, {1, 1}, [&](IOCamera* camera) {
            engine::Transform* t = camera->GetTransform();
            camera->SetTouchCollider(Make("TouchCollider", t)->AddComponent<engine::BoxCollider2D>());
            engine::SceneObject* focus = Make("Focus", t, {0, 0, 0});
            focus->AddComponent<engine::BoxCollider2D>()->SetSize({3, 2});
            auto* c = focus->AddComponent<engine::Camera>();
            // A shot's file has the size of this target, 40 x 30.
            c->targetWidth = 40;
            c->targetHeight = 30;
            // Blue against the pure red prop: the middle pixel of a shot then shows whether the
            // prop or only the background was seen.
            c->backgroundColor = {0, 0, 1, 1};
            // The tests use the camera's button, photoNumberText and cam, yet nothing here assigns
            // them. The camera gathers them itself from the objects built here, so names and
            // nesting matter, and tests step the scene before using them.
            engine::SceneObject* canvas = Make("Canvas", t);
            Make("Counter", canvas->GetTransform())->AddComponent<engine::UiText>();
            Make("Shutter", canvas->GetTransform())->AddComponent<engine::UiButton>();
            Make("quad", canvas->GetTransform(), {0, 0, -0.1f})->AddComponent<engine::SpriteRenderer>();
            Make("Flash", t)->AddComponent<engine::ParticleSystem>();
            camera->focus = focus;
            camera->photo = photoTemplate->GetComponent<IOPhoto>();
            camera->photoRestPoint = {0, -0.5f, 0};
        });
    }
    // Sets only the file name and writes no picture, so such a photo takes up a number without a
    // file behind it.
    IOPhoto* MakePhoto(const std::string& url, Vector3 at = {4, 0, 0}) {
        return Add<IOPhoto>("Photo " + url, at, {1, 1}, [&](IOPhoto* p) { p->photoUrl = url; });
    }
    // A shot from the open viewfinder, run to its end.
    void Shoot(IOCamera* camera) {
        // A tap toggles the viewfinder, so tapping one that is already open would close it.
        if (!camera->ViewfinderOpen()) camera->OnTap({0, 0}, 0);
        camera->button->onClick.Invoke();
        StepSeconds(2.5f);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        std::filesystem::path dir = dataDir / "Storage";
        // Listing a folder that does not exist would throw. Before the first shot there may be
        // none, which counts as no files.
        if (!std::filesystem::exists(dir)) return out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting lets two listings be compared directly.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> PhotoUrls() const {
        std::vector<std::string> out;
        for (IOPhoto* p : room->GetComponentsInChildren<IOPhoto>()) out.push_back(p->photoUrl);
        // Sorted so that the expected lists need not follow the order of the photos in the
        // hierarchy.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Cameras are handed its IOPhoto component as their photo, and the records test makes copies
    // from it directly.
    std::shared_ptr<engine::Prefab> photoTemplate;
};

TEST(CameraBorder, PaintsTheRowsAndColumnsOfTheFrameAndSurvivesPng) {
    auto tex = Solid(20, 16, {200, 200, 200, 255});
    IOCamera::PaintBorder(*tex);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            // On 20 x 16 pixels this blackens rows 0 to 4 and 11 to 15, and columns 0 to 5 and 15
            // to 19. The left side is one column wider than the right, and x 6 to 14 by y 5 to 10
            // keeps the picture.
            bool border = y <= 4 || y >= 11 || x <= 5 || x >= 15;
            engine::Color32 p = tex->GetPixel(x, y);
            engine::Color32 want = border ? engine::Color32{0, 0, 0, 255} : engine::Color32{200, 200, 200, 255};
            ASSERT_TRUE(p.r == want.r && p.g == want.g && p.b == want.b && p.a == want.a) << x << "," << y;
        }
    auto back = engine::Texture::LoadFromPNG(tex->EncodeToPNG());
    ASSERT_TRUE(back);
    // Both sizes are asserted before the loop, which uses the same index into both pixel arrays.
    // PNG is lossless, so the pixels must match exactly.
    ASSERT_EQ(back->Width(), 20);
    ASSERT_EQ(back->Height(), 16);
    for (size_t i = 0; i < tex->GetPixels().size(); ++i) {
        const auto &a = tex->GetPixels()[i], &b = back->GetPixels()[i];
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << i;
    }
}

// The counter is ten less the photos in the scene, and the next file's number is one below it.
// Photos 9, 8 and 7 leave a counter of 7, so the next shot is Studio6.
TEST_F(CameraTest, CounterStartsFromThePhotosLyingInTheSceneAndNamesTheNextFile) {
    struct Case {
        int photos;
        int counter;
        std::string next;
    };
    for (const Case& c : {Case{0, 10, "Studio9SavedScreen.png"}, Case{3, 7, "Studio6SavedScreen.png"}}) {
        SCOPED_TRACE(c.photos);
        // The first case's shot leaves a photo behind, which the second camera would count along
        // with its own three.
        for (IOPhoto* p : room->GetComponentsInChildren<IOPhoto>()) engine::World::DestroyImmediate(p->GetSceneObject());
        for (int i = 0; i < c.photos; ++i) MakePhoto("Studio" + std::to_string(9 - i) + "SavedScreen.png");
        // Made after the photos, since the starting count comes from what already lies in the
        // scene.
        IOCamera* camera = MakeCamera("Camera " + std::to_string(c.photos), {0, 0, 0});
        Step(2);
        EXPECT_EQ(camera->photoCount, c.counter);
        EXPECT_EQ(camera->photoNumberText->text, std::to_string(c.counter));
        Shoot(camera);
        EXPECT_EQ(camera->photoCount, c.counter - 1);
        EXPECT_TRUE(std::filesystem::exists(dataDir / "Storage" / c.next)) << c.next;
        engine::World::DestroyImmediate(camera->GetSceneObject());
    }
}

TEST_F(CameraTest, ShotFileIsTheViewfinderPictureWithItsBlackBorder) {
    IOCamera* camera = MakeCamera("Camera", {0, 0, 0});
    Step(2);
    Shoot(camera);
    auto bytes = StorageManager::ReadBytesNow("Studio9SavedScreen.png");
    ASSERT_TRUE(bytes);
    auto picture = engine::Texture::LoadFromPNG(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 30);
    // Samples the corners and the border's inner edges: x 5 is the last black column on the left,
    // and x 35, five short of the width of 40, is the first on the right.
    for (auto [x, y] : {std::pair{0, 0}, {5, 15}, {39, 29}, {20, 2}, {35, 15}}) {
        engine::Color32 p = picture->GetPixel(x, y);
        EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 0 && p.a == 255) << x << "," << y;
    }
    // The prop straight ahead is red; the framing of a hand-held camera.
    engine::Color32 middle = picture->GetPixel(20, 15);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.b, 50);
    EXPECT_FLOAT_EQ(camera->cam->orthographicSize, 2.18f);
    EXPECT_FLOAT_EQ(camera->cam->GetTransform()->LocalPosition().y, 1.89f);
    // The photo came out showing the file and landed.
    ASSERT_EQ(PhotoUrls(), std::vector<std::string>{"Studio9SavedScreen.png"});
    IOPhoto* photo = room->GetComponentInChildren<IOPhoto>();
    // 40 and not 4: the photo shows the shot, not the template's blank.
    EXPECT_EQ(photo->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sprite->texture->Width(), 40);
    EXPECT_FALSE(camera->ShotRunning());
}

TEST_F(CameraTest, TenthPhotoIsNumberZeroThenTheShutterWaitsForAPhotoThrownAway) {
    // Numbers 9 down to 1 are taken, which leaves one shot, and it gets number 0.
    for (int i = 0; i < 9; ++i) MakePhoto("Studio" + std::to_string(9 - i) + "SavedScreen.png");
    IOCamera* camera = MakeCamera("Camera", {0, 0, 0});
    Step(2);
    ASSERT_EQ(camera->photoCount, 1);
    Shoot(camera);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Storage" / "Studio0SavedScreen.png"));
    EXPECT_EQ(camera->photoCount, 0);
    auto before = Files();
    // At a counter of 0 the press must neither write a file nor take the counter below zero.
    camera->button->onClick.Invoke();
    StepSeconds(2.5f);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(camera->photoCount, 0);
    // Whichever photo is found first will do, because only the number of photos matters here.
    IOPhoto* thrown = room->GetComponentInChildren<IOPhoto>();
    EXPECT_TRUE(thrown->OnDump());
    Step(1);
    EXPECT_EQ(camera->photoCount, 1);
    EXPECT_EQ(camera->photoNumberText->text, "1");
    EXPECT_EQ(Files(), before); // the thrown photo's file stays
}

TEST_F(CameraTest, SecondPressDuringAShotDoesNothingAndEveryCameraCounts) {
    IOCamera* a = MakeCamera("A", {0, 0, 0});
    IOCamera* b = MakeCamera("B", {-6, 0, 0});
    Step(2);
    a->OnTap({0, 0}, 0);
    a->button->onClick.Invoke();
    Step(1);
    a->button->onClick.Invoke();
    // Both counters have gone down by one as soon as the shot starts, although only this camera
    // took it. The second press would otherwise have made it 8.
    EXPECT_EQ(a->photoCount, 9);
    EXPECT_EQ(b->photoCount, 9);
    StepSeconds(2.5f);
    EXPECT_EQ(PhotoUrls(), std::vector<std::string>{"Studio9SavedScreen.png"});
    Shoot(b);
    EXPECT_EQ(a->photoCount, 8);
    EXPECT_EQ(b->photoNumberText->text, "8");
}

// Once photo 9 is thrown away the counter is back at 9, and one below that is 8, a number still in
// use. The camera has to pass over it and take 9 again.
TEST_F(CameraTest, PhotoThrownOutOfOrderIsNeverOverwritten) {
    IOCamera* camera = MakeCamera("Camera", {0, 0, 0});
    Step(2);
    Shoot(camera); // 9
    Shoot(camera); // 8
    for (IOPhoto* p : room->GetComponentsInChildren<IOPhoto>())
        if (p->photoUrl == "Studio9SavedScreen.png") p->OnDump();
    Step(1);
    ASSERT_EQ(camera->photoCount, 9);
    auto kept = StorageManager::ReadBytesNow("Studio8SavedScreen.png");
    // The time is compared as well as the bytes, because the same scene could give an identical
    // picture and hide a rewrite.
    auto keptTime = std::filesystem::last_write_time(dataDir / "Storage" / "Studio8SavedScreen.png");
    Shoot(camera); // 8 is lying in the scene: the highest free number instead
    EXPECT_EQ(PhotoUrls(), (std::vector<std::string>{"Studio8SavedScreen.png", "Studio9SavedScreen.png"}));
    EXPECT_EQ(std::filesystem::last_write_time(dataDir / "Storage" / "Studio8SavedScreen.png"), keptTime);
    EXPECT_EQ(StorageManager::ReadBytesNow("Studio8SavedScreen.png"), kept);
}

TEST_F(CameraTest, OpenViewfinderDroppedPastTheLimitsEndsFlushWithTheSceneEdge) {
    // Limits x -10..10, y -2..2; the frame is 3 x 2: flush means x -13.5 / 13.5, y 4 / -4.
    struct Case {
        const char* where;
        Vector3 drop;
        Vector3 expected;
    };
    // Half the 30 x 10 scene is 15 x 5; less half the 3 x 2 frame, that gives 13.5 and 4. A drop
    // past a limit moves outward to the edge, so x 11 becomes 13.5. Each axis is corrected by
    // itself: "top" keeps its x of 2 while y goes from 3 to 4.
    const Case cases[] = {
        {"top left", {-11, 3, 0}, {-13.5f, 4, -47}},   {"top right", {11, 3, 0}, {13.5f, 4, -47}},
        {"bottom right", {11, -3, 0}, {13.5f, -4, -47}}, {"bottom left", {-11, -3, 0}, {-13.5f, -4, -47}},
        {"left", {-11, 0, 0}, {-13.5f, 0, -47}},          {"right", {11, 1, 0}, {13.5f, 1, -47}},
        {"top", {2, 3, 0}, {2, 4, -47}},                  {"bottom", {-2, -3, 0}, {-2, -4, -47}},
        {"inside", {1, 1, 0}, {1, 1, -47}},
    };
    IOCamera* camera = MakeCamera("Camera", {0, 0, 0});
    Step(2);
    // Opened once for all cases; each release must leave it open, as the next case depends on the
    // same behaviour.
    camera->OnTap({0, 0}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        camera->SetPosition({c.drop.x, c.drop.y, -47});
        camera->OnReleased();
        Step(1);
        Vector3 at = camera->Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4);
    }
}

TEST_F(CameraTest, ReleaseFilterFollowsTheViewfinder) {
    IOCamera* camera = MakeCamera("Camera", {0, 0, 0});
    Step(2);
    const std::vector<int> closed = {ID::GROUND,         ID::WALL,       ID::GROUNDSURFACE, ID::CHAIR,
                                     ID::DUSTBIN,        ID::BOUNDARIES, ID::BASKET,        ID::DELETE,
                                     ID::GAP,            ID::CHARACTER_HAND, ID::CONVEYOR_BELT, ID::GIFTPAPER,
                                     ID::CAMERA};
    // The expected ids are sorted before the comparison, so the list above can stay in any order.
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    camera->OnReleased();
    EXPECT_EQ(camera->onReleaseFilter.Interactors(), sorted(closed));
    EXPECT_EQ(camera->id, ID::CAMERA);
    // Each state is followed by a release, because the filter is checked as it stands after
    // OnReleased. Opening narrows it to the camera's own id, and the second tap, which closes the
    // viewfinder, must bring the full list back.
    camera->OnTap({0, 0}, 0);
    camera->OnReleased();
    EXPECT_EQ(camera->onReleaseFilter.Interactors(), std::vector<int>{ID::CAMERA});
    camera->OnTap({0, 0}, 0);
    camera->OnReleased();
    EXPECT_EQ(camera->onReleaseFilter.Interactors(), sorted(closed));
}

// A narrower rig gets a tighter and lower framing than a full-size one. A shot without a booth
// uses the same values as the grown-up.
TEST_F(CameraTest, BoothFramesTheShotBySitterSize) {
    struct Case {
        const char* who;
        float rigScale; // 0: no booth, a hand-held shot
        float size;
        float height;
    };
    for (const Case& c : {Case{"child", 0.8f, 1.85f, 1.0f}, Case{"grown-up", 1.0f, 2.18f, 1.89f},
                          Case{"hand-held", 0, 2.18f, 1.89f}}) {
        SCOPED_TRACE(c.who);
        IOCamera* camera = MakeCamera(std::string("Booth camera ") + c.who, {0, 0, 0});
        Step(2);
        if (c.rigScale > 0) {
            auto* booth = Add<PhotoBooth>(std::string("Booth ") + c.who, {0, 0, 0}, {2, 2}, [&](PhotoBooth* b) {
                b->iOCamera = camera;
                b->restPoint = {0, 0, -0.1f};
            });
            auto* sitter = MakeObject(std::string("Sitter ") + c.who, {0, 3, 0});
            // The x scale of this child is all that sets the two sitters apart.
            Make("Rig", sitter->GetTransform())->GetTransform()->SetLocalScale({c.rigScale, 1, 1});
            ASSERT_TRUE(booth->OnHandleInteractee(sitter));
            // Long enough for the booth to have started the shot, short enough for it to be still
            // running, so the framing is read while it applies.
            StepSeconds(0.5f);
            EXPECT_TRUE(camera->ShotRunning());
            EXPECT_EQ(camera->photoBooth.Get(), booth);
        } else {
            camera->OnTap({0, 0}, 0);
            camera->button->onClick.Invoke();
            Step(1);
        }
        EXPECT_NEAR(camera->cam->orthographicSize, c.size, 1e-5);
        EXPECT_NEAR(camera->cam->GetTransform()->LocalPosition().y, c.height, 1e-5);
        // Lets the shot finish before its camera is destroyed.
        StepSeconds(2.5f);
        EXPECT_FALSE(camera->ShotRunning());
        engine::World::DestroyImmediate(camera->GetSceneObject());
    }
}

TEST_F(CameraTest, BoothWithoutAShotLeftStaysClosed) {
    IOCamera* camera = MakeCamera("Booth camera", {0, 0, 0});
    auto* booth = Add<PhotoBooth>("Booth", {0, 0, 0}, {2, 2}, [&](PhotoBooth* b) {
        b->iOCamera = camera;
        auto* animator = b->GetSceneObject()->AddComponent<engine::Animator>();
        auto controller = engine::AnimatorController::Create("booth");
        // Both states exist, so ending in CloseAnimation means the booth closed and is not simply
        // in the only state it has.
        for (const char* s : {"OpenAnimation", "CloseAnimation"}) controller->AddState(s, 1, true);
        animator->controller = controller;
    });
    Step(2);
    // Set by hand after the camera has made its own count, which saves filling the room with ten
    // photos.
    camera->photoCount = 0;
    auto before = Files();
    // The sitter is still accepted with no shots left; what must not happen is a new file.
    ASSERT_TRUE(booth->OnHandleInteractee(MakeObject("Sitter", {0, 3, 0})));
    StepSeconds(3);
    EXPECT_TRUE(booth->_photoBoothAnimator->GetCurrentStateInfo(0).IsName("CloseAnimation"));
    EXPECT_EQ(Files(), before);
}

TEST_F(CameraTest, OpeningTheViewfinderTakesTheCameraOutOfTheHand) {
    auto* hand = AddScripted("Hand", ID::CHARACTER_HAND, {2, 0, 0});
    IOCamera* camera = MakeCamera("Camera", {2, 0, 0});
    Step(2);
    camera->SetParent(hand);
    ASSERT_EQ(camera->Parent(), hand);
    camera->OnTap({2, 0}, 0);
    // The hold by the hand and the place in the hierarchy are separate, so both are checked: no
    // parent object any more, and a transform directly under the system.
    EXPECT_EQ(camera->Parent(), nullptr);
    EXPECT_EQ(camera->GetTransform()->Parent(), system->GetTransform());
    EXPECT_FLOAT_EQ(camera->Position().z, -47);
    EXPECT_TRUE(camera->ViewfinderOpen());
}

TEST_F(CameraTest, CamerasGoneOrDisabledNoLongerHearShotsOrPhotosThrownAway) {
    IOCamera* kept = MakeCamera("Kept", {0, 0, 0});
    IOCamera* gone = MakeCamera("Gone", {-6, 0, 0});
    IOCamera* off = MakeCamera("Off", {6, 0, 0});
    Step(2);
    engine::World::DestroyImmediate(gone->GetSceneObject());
    off->GetSceneObject()->SetActive(false);
    InteractiveSystem::Click.Invoke(); // under the sanitizer a listener left behind would read freed memory
    // For the remaining camera the three calls go 10 to 9, back to 10, then to 9. The disabled one
    // hears none of them and stays at 10.
    InteractiveSystem::Dump.Invoke();
    InteractiveSystem::Click.Invoke();
    EXPECT_EQ(kept->photoCount, 9);
    EXPECT_EQ(off->photoCount, 10);
    // After saving its record the camera no longer counts either: the next Click leaves 9 where a
    // listening camera would show 8.
    kept->ToJSON(Json());
    InteractiveSystem::Click.Invoke();
    EXPECT_EQ(kept->photoCount, 9);
}

TEST_F(CameraTest, PhotoThatNeverDecodesGivesTheShotBack) {
    IOCamera* camera = MakeCamera("Camera", {0, 0, 0});
    Step(2);
    // A folder where the file should go: the write fails and nothing decodes.
    std::filesystem::create_directories(dataDir / "Storage" / "Studio9SavedScreen.png");
    camera->OnTap({0, 0}, 0);
    camera->button->onClick.Invoke();
    StepSeconds(1);
    EXPECT_TRUE(PhotoUrls().empty());
    // Starting the shot takes one off the counter, so a failed one must put it back to 10, and
    // must also end the shot so the shutter is not left blocked.
    EXPECT_EQ(camera->photoCount, 10);
    EXPECT_FALSE(camera->ShotRunning());
}

TEST_F(CameraTest, RecordsRoundTripAndBadPhotoFilesShowTheBlankPicture) {
    IOCamera* camera = MakeCamera("Camera", {0, 0, 0});
    camera->SetGUID("camera-guid");
    Step(2);
    Shoot(camera);
    IOPhoto* shot = room->GetComponentInChildren<IOPhoto>();
    Json record = shot->ToJSON(Json());
    EXPECT_EQ(record["spritePath"], "Studio9SavedScreen.png");
    Json cameraRecord = camera->ToJSON(Json());
    EXPECT_EQ(cameraRecord["state"], "0");

    { std::ofstream(dataDir / "Storage" / "broken.png") << "not a picture"; }
    struct Case {
        std::string path;
        int width; // of the picture shown: 40 the photo, 4 the template's blank
    };
    // Files that are missing, cannot be decoded or are named by a path outside the storage folder
    // all fall back to the blank, 4 pixels wide.
    for (const Case& c : {Case{"Studio9SavedScreen.png", 40}, Case{"missing.png", 4}, Case{"broken.png", 4},
                          Case{"../prefs.json", 4}, Case{"/etc/passwd", 4}}) {
        SCOPED_TRACE(c.path);
        IOPhoto* restored = engine::World::Instantiate(photoTemplate->GetComponent<IOPhoto>(), room->GetTransform());
        // A copy of the real record, so the cases differ only in the path.
        Json r = record;
        r["spritePath"] = c.path;
        restored->FromJSON(r);
        EXPECT_EQ(restored->photoUrl, c.path);
        EXPECT_EQ(restored->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sprite->texture->Width(), c.width);
        // The path is saved again just as it was loaded, even when its picture could not be shown,
        // so the record does not lose it.
        EXPECT_EQ(restored->ToJSON(Json())["spritePath"], c.path);
    }
}

} // namespace
