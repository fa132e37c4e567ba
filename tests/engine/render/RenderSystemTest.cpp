/*
 * Draws small sprite scenes through RenderSystem into an offscreen screen and checks the colour of
 * single pixels. The fixture sets up the screen and a camera; a typical test places sprites with
 * Square(), runs a frame with Step(), and reads results with At(), which captures the screen and
 * turns a world point into a pixel. Screen, screen size and layer order are static state shared
 * between tests, so TearDown puts them back. RenderTargetTest builds on the same fixture with a
 * second camera that draws into a texture. Two plain tests use neither fixture: one feeds bad
 * input to Sprite::Create, the other runs a frame with no screen initialised.
 */
#include "engine/render/RenderSystem.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

// The fixture's camera clears to kGrey rather than black, so a frame left black does not pass for
// an empty background.
const Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kGrey(40, 40, 40);

// Ten pixels a side match the rectangle and scale Square() uses. Each call makes a new texture, so
// two sprites of one colour share no picture.
std::shared_ptr<Texture> Solid(Color32 colour) {
    auto t = std::make_shared<Texture>(10, 10, "solid");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) t->SetPixel(x, y, colour);
    return t;
}

// Left half red, right half blue.
std::shared_ptr<Texture> Split() {
    auto t = std::make_shared<Texture>(10, 10, "split");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) t->SetPixel(x, y, x < 5 ? kRed : kBlue);
    // Nearest sampling keeps the seam between columns 4 and 5 hard, with no mixed red and blue
    // around it.
    t->filterMode = FilterMode::Point;
    return t;
}

// Two steps of slack per channel absorb rounding in colour conversion. Alpha is not compared, so
// transparent black matches opaque black. Failures are reported from inside this helper, so the
// text in what is needed to tell the callers apart.
void ExpectColour(Color32 got, Color32 want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

// A 64x48 offscreen screen and a camera showing 10 pixels per world unit, centred on the origin.
class RenderSystemTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws on a
        // screen that did not open.
        ASSERT_TRUE(RenderSystem::Init(64, 48, true, "test"));
        camera = Make("camera", nullptr, {0, 0, -50})->AddComponent<Camera>();
        // This is half the view's height: 2 x 2.4 units over 48 pixels gives 10 pixels per unit.
        // The origin lands on pixel (32, 24), and the 64 pixels of width show x from -3.2 to 3.2.
        // The sample points and capture rectangles below depend on these numbers.
        camera->orthographicSize = 2.4f;
        camera->backgroundColor = kGrey.ToColor();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, with the base fixture last.
        RenderSystem::Shutdown();
        Screen::SetSize(1280, 720);
        SortingLayers::SetOrder({"Default"});
        HeadlessTest::TearDown();
    }

    // A one-unit square sprite (10 texture pixels) centred on its object.
    SpriteRenderer* Square(const char* name, Vector3 at, std::shared_ptr<Texture> texture) {
        auto* r = Make(name, nullptr, at)->AddComponent<SpriteRenderer>();
        // The pivot is a fraction of the rectangle, so 0.5, 0.5 is its middle, and 10 pixels at 10
        // per unit make one unit. A square at x = 1 therefore covers 0.5 to 1.5, which is pixel
        // columns 37 to 46.
        r->sprite = Sprite::Create(std::move(texture), Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
        return r;
    }
    SpriteRenderer* Square(const char* name, Vector3 at, Color32 colour) { return Square(name, at, Solid(colour)); }

    // Colour of the last frame at a world point.
    Color32 At(float x, float y) {
        // A fresh capture for each call, so the answer follows the latest Step(). The point is
        // always mapped through the fixture's own camera, even when another camera drew the pixel.
        auto frame = RenderSystem::CaptureNow(Rect(0, 0, 64, 48));
        if (!frame) return {};
        Vector3 p = camera->WorldToScreenPoint({x, y, 0});
        // World point (0.25, 0) maps to x = 34.5 and so to pixel 34. A bare cast would round -0.5
        // up to pixel 0; floor keeps such a point off the screen.
        return frame->GetPixel(int(std::floor(p.x)), int(std::floor(p.y)));
    }

    Camera* camera = nullptr;
};

// The camera stands at z = -50 and looks towards larger z, so the squares are 51 and 55 units
// away. They cover x from 0 to 1 and from -0.5 to 0.5, and share the strip from 0 to 0.5.
TEST_F(RenderSystemTest, NearerSpriteIsDrawnOverTheFartherOne) {
    // The near one is made first and the far one has the higher sorting order: depth still decides.
    Square("near", {0.5f, 0, 1}, kBlue);
    auto* far = Square("far", {0, 0, 5}, kRed);
    far->sortingOrder = 10;
    Step();
    ExpectColour(At(0.25f, 0), kBlue, "overlap");
    ExpectColour(At(-0.25f, 0), kRed, "far only");
    ExpectColour(At(0.75f, 0), kBlue, "near only");
    ExpectColour(At(-2, -2), kGrey, "background");

    // Now 50.5 units away against 51, so the next frame has to sort again instead of keeping its
    // earlier order.
    far->GetTransform()->SetPosition({0, 0, 0.5f});
    Step();
    ExpectColour(At(0.25f, 0), kRed, "far moved in front");
}

TEST_F(RenderSystemTest, SortingLayerThenOrderThenIdBreakADepthTie) {
    // Listed from back to front. All squares below lie at z = 0, so depth ties and the later
    // sorting keys decide. In the left-hand pairs one square covers x from -2.5 to -1.5 and the
    // other from -2 to -1; the sample at -1.75 falls in the shared strip.
    SortingLayers::SetOrder({"Background", "Default", "Foreground"});
    // Row y = 1: sorting order; the one drawn on top was made first.
    Square("order1", {-2, 1, 0}, kGreen)->sortingOrder = 1;
    Square("order0", {-1.5f, 1, 0}, kRed)->sortingOrder = 0;
    // Row y = 0: sorting layer beats order.
    auto* front = Square("front", {-2, 0, 0}, kBlue);
    front->sortingLayerName = "Foreground";
    front->sortingOrder = -5;
    Square("default", {-1.5f, 0, 0}, kRed)->sortingOrder = 5;
    // Row y = -1: an unknown layer sorts as Default, so order decides; then the later one is on top.
    auto* unknown = Square("unknown", {-2, -1, 0}, kRed);
    unknown->sortingLayerName = "NoSuchLayer";
    unknown->sortingOrder = 1;
    auto* back = Square("back", {-1.5f, -1, 0}, kGreen);
    // The layer is compared before the order: Background is listed before Default, so order 9 here
    // still loses to order 1 there.
    back->sortingLayerName = "Background";
    back->sortingOrder = 9;
    // This pair ties on depth, layer and order, which leaves only the age of the renderers. They
    // overlap from x = 1 to 1.5, sampled at 1.25.
    Square("first", {1, 0, 0}, kRed);
    Square("second", {1.5f, 0, 0}, kBlue);
    Step();
    ExpectColour(At(-1.75f, 1), kGreen, "higher order on top");
    ExpectColour(At(-1.75f, 0), kBlue, "front layer on top");
    ExpectColour(At(-1.75f, -1), kRed, "unknown layer above the background layer");
    ExpectColour(At(1.25f, 0), kBlue, "later one on top");
}

TEST_F(RenderSystemTest, TintAndFlipChangeThePicture) {
    // The tint multiplies each channel: white (1, 1, 1) times (0, 1, 0) leaves pure green.
    Square("tinted", {-2, 1, 0}, kWhite)->color = Color(0, 1, 0, 1);
    Square("plain", {-2, -1, 0}, Split());
    Square("flipped", {0, -1, 0}, Split())->flipX = true;
    // Flipping mirrors about the pivot: a sprite hanging right of its pivot hangs left of it.
    auto* corner = Square("corner", {2, 1, 0}, Split());
    // With the pivot on the left edge the sprite would cover x from 2 to 3. Flipped, it covers 1
    // to 2, and the texture's red left half stays next to the pivot, from 1.5 to 2, with blue
    // beyond it.
    corner->sprite = Sprite::Create(Split(), Rect(0, 0, 10, 10), {0, 0.5f}, 10);
    corner->flipX = true;
    Step();
    ExpectColour(At(-2, 1), kGreen, "tint");
    ExpectColour(At(-2.25f, -1), kRed, "plain left");
    ExpectColour(At(-1.75f, -1), kBlue, "plain right");
    ExpectColour(At(-0.25f, -1), kBlue, "flipped left");
    ExpectColour(At(0.25f, -1), kRed, "flipped right");
    ExpectColour(At(1.25f, 1), kBlue, "far left of the pivot");
    ExpectColour(At(1.75f, 1), kRed, "next to the pivot");
    ExpectColour(At(2.25f, 1), kGrey, "right of the pivot is empty");
    // The bounds have to follow the flip as well; unflipped they would run from 2 to 3.
    EXPECT_NEAR(corner->GetBounds().min().x, 1, 1e-5f);
    EXPECT_NEAR(corner->GetBounds().max().x, 2, 1e-5f);
}

// Each sprite is hidden for a different reason and has a place of its own, so one that does get
// drawn shows up as red at its own spot.
TEST_F(RenderSystemTest, HiddenSpritesAreNotDrawn) {
    Square("disabled", {-2, 1, 0}, kRed)->SetEnabled(false);
    Square("inactive", {0, 1, 0}, kRed)->GetSceneObject()->SetActive(false);
    auto* culled = Square("culled", {2, 1, 0}, kRed);
    culled->GetSceneObject()->SetLayer(5);
    // Layer n is bit n of the mask: every bit is set except bit 5, the layer of the culled square.
    camera->cullingMask = ~(1u << 5);
    // Ten units behind the camera, which stands at z = -50. Its x and y are inside the view, so
    // only its depth can hide it.
    Square("behind", {-2, -1, -60}, kRed);
    Square("noSprite", {0, -1, 0}, kRed)->sprite = nullptr;
    Step();
    const Vector2 places[] = {{-2, 1}, {0, 1}, {2, 1}, {-2, -1}, {0, -1}};
    for (Vector2 p : places) ExpectColour(At(p.x, p.y), kGrey, "hidden at " + std::to_string(p.x));
}

TEST_F(RenderSystemTest, LaterCameraDrawsOverTheFirstWithoutClearing) {
    camera->cullingMask = 1u << 0;
    // Each camera shows its own centre in the middle of the screen, so x = 100 here and x = 0 for
    // the first camera both land on pixel column 32. The greater depth makes this camera draw
    // later.
    auto* overlay = Make("overlay", nullptr, {100, 0, -50})->AddComponent<Camera>();
    overlay->orthographicSize = 2.4f;
    overlay->depth = 1;
    overlay->cullingMask = 1u << 5;
    // Yellow must not appear anywhere: if this camera cleared the screen, the sample at (1, 0)
    // would be yellow instead of grey.
    overlay->backgroundColor = Color(1, 1, 0, 1);
    Square("scene", {0, 0, 0}, kRed);
    Square("badge", {100, 0, 0}, kBlue)->GetSceneObject()->SetLayer(5);
    // Seen by the overlay, x = 101 would fall on the pixel that At(1, 0) reads. That sample is
    // therefore grey only if the mask is obeyed too.
    Square("hiddenFromOverlay", {101, 0, 0}, kGreen); // layer 0 there: neither camera shows it
    Step();
    ExpectColour(At(0, 0), kBlue, "the overlay's sprite over the scene's");
    ExpectColour(At(1, 0), kGrey, "first camera's background");
}

// Moves the sprite in Update, then reads the screen as the create mode's thumbnail does.
class Photographer : public Behaviour {
    ENGINE_COMPONENT(Photographer, Behaviour)
public:
    Ref<SceneObject> subject;
    std::shared_ptr<Texture> requested, afterFrame;
    // Kept apart from the picture, so that a request answered with null can be told from one never
    // answered.
    bool requestAnswered = false;

    // The square moves to x = 1 and then fills exactly the captured rectangle: 32 + 0.5 x 10 = 37
    // and 24 - 5 = 19, ten pixels each way. Before the move it ended at column 36, so a picture
    // taken too early would show background only.
    void Update() override {
        subject->GetTransform()->SetPosition({1, 0, 0});
        // The callback holds a bare this pointer, so the component has to live until the request
        // is answered.
        RenderSystem::RequestCapture(Rect(37, 19, 10, 10), [this](std::shared_ptr<Texture> t) {
            requested = std::move(t);
            requestAnswered = true;
        });
        StartRoutine(TakeAfterFrame());
    }
    Routine TakeAfterFrame() {
        // Waits until the frame is drawn. A capture taken straight from Update would read the
        // screen before the moved square is on it.
        co_await WaitForEndOfFrame();
        afterFrame = RenderSystem::CaptureNow(Rect(37, 19, 10, 10));
    }
};
ENGINE_REGISTER(Photographer, ENGINE_FIELD(subject))

TEST_F(RenderSystemTest, CapturesShowTheFrameDrawnThisFrame) {
    auto* sprite = Square("subject", {0, 0, 0}, kRed);
    auto* photographer = Make("photographer")->AddComponent<Photographer>();
    photographer->subject = sprite->GetSceneObject();
    Step();
    ASSERT_TRUE(photographer->requestAnswered);
    for (const auto& shot : {photographer->requested, photographer->afterFrame}) {
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->Width(), 10);
        EXPECT_EQ(shot->Height(), 10);
        ExpectColour(shot->GetPixel(5, 5), kRed, "the sprite where it moved this frame");
    }
}

TEST_F(RenderSystemTest, ScreenshotIsAPngOfTheLastFrame) {
    Square("red", {-1, 0, 0}, kRed);
    Square("blue", {1, 0, 0}, kBlue);
    Step();
    std::string path = (dataDir / "shot.png").string();
    ASSERT_TRUE(RenderSystem::SaveScreenshot(path));
    auto png = Texture::LoadFromFile(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 64);
    EXPECT_EQ(png->Height(), 48);
    // The squares' centres are 10 pixels either side of column 32, hence 22 and 42, on the middle
    // row 24.
    ExpectColour(png->GetPixel(22, 24), kRed, "left sprite");
    ExpectColour(png->GetPixel(42, 24), kBlue, "right sprite");
    ExpectColour(png->GetPixel(2, 2), kGrey, "background");
}

TEST_F(RenderSystemTest, InstantiateCopiesTheRendererFields) {
    SceneObject* prefab = SceneObject::CreateTemplate("prefab");
    auto* r = prefab->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(Split(), Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
    r->color = Color(1, 1, 1, 1);
    r->flipX = true;
    r->sortingLayerName = "Foreground";
    r->sortingOrder = 3;
    auto* copy = World::Instantiate(r, Vector3(0, 0, 0), Quaternion::Identity());
    // Compares the sprite handles, not the pictures: the copy has to share the prefab's sprite.
    EXPECT_EQ(copy->sprite, r->sprite);
    EXPECT_TRUE(copy->flipX);
    EXPECT_EQ(copy->sortingLayerName, "Foreground");
    EXPECT_EQ(copy->sortingOrder, 3);
    Step();
    ExpectColour(At(-0.25f, 0), kBlue, "the copy is drawn flipped; the template is not drawn");
}

namespace {
// Reads plain values only.
class PlainRead : public ReadContext {
public:
    // Drops the reference without calling back, and LoadAsset below yields null. That is enough
    // here because the JSON read by the test holds only a string and a number.
    void DeferRef(const Json&, const TypeInfo*, std::function<void(Object*)>) override {}
    std::shared_ptr<void> LoadAsset(std::type_index, const Json&) override { return nullptr; }
};
class PlainWrite : public WriteContext {
public:
    // References and assets are written as null, so only plain fields carry a value in the output.
    Json RefToJson(const Object*) override { return nullptr; }
    Json AssetToJson(std::type_index, const void*) override { return nullptr; }
};
} // namespace

// The four renderers keep their sorting fields in their shared base, under the names content uses.
TEST_F(RenderSystemTest, EveryRendererReadsAndWritesItsSortingFieldsByTheirNames) {
    for (const char* name : {"SpriteRenderer", "LineRenderer", "MeshRenderer", "ParticleSystem"}) {
        const TypeInfo* type = TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        Component* c = Make(name)->AddComponent(*type);
        // A cast by run-time type: it gives null for a component that does not derive from
        // Sortable.
        auto* sortable = dynamic_cast<Sortable*>(c);
        ASSERT_NE(sortable, nullptr) << name;
        PlainRead read;
        ReadFields(*c, *json::Parse(R"({"sortingLayerName": "Front", "sortingOrder": 4})"), read);
        EXPECT_EQ(sortable->SortingLayerName(), "Front") << name;
        EXPECT_EQ(sortable->SortingOrder(), 4) << name;
        // The id that settles a complete tie is the component's own instance id.
        EXPECT_EQ(sortable->SortId(), c->GetInstanceID()) << name;
        PlainWrite write;
        Json written = WriteFields(*c, write);
        // The fallbacks "" and 0 differ from the expected values, so a missing or renamed key
        // fails too.
        EXPECT_EQ(written.value("sortingLayerName", ""), "Front") << name;
        EXPECT_EQ(written.value("sortingOrder", 0), 4) << name;
    }
}

TEST_F(RenderSystemTest, SpriteBoundsFollowPivotAndTransform) {
    auto* parent = Make("parent", nullptr, {1, 2, 3});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    auto* o = Make("sprite", parent->GetTransform(), {0, 0, 0.5f});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(Solid(kWhite), Rect(0, 0, 10, 5), {0, 0}, 10); // 1 x 0.5 units from the pivot up
    // The 1 x 0.5 picture is doubled by the parent to 2 x 1 and starts at the parent's (1, 2), so
    // it ends at (3, 3). In z the parent's 3 plus the child's local 0.5 gives 3.5, and a sprite
    // has no thickness.
    Bounds b = r->GetBounds();
    EXPECT_NEAR(b.min().x, 1, 1e-5f);
    EXPECT_NEAR(b.max().x, 3, 1e-5f);
    EXPECT_NEAR(b.min().y, 2, 1e-5f);
    EXPECT_NEAR(b.max().y, 3, 1e-5f);
    EXPECT_NEAR(b.center.z, 3.5f, 1e-5f);
    EXPECT_EQ(b.size().z, 0);
    // Mirrored about the pivot at y = 2, the picture hangs below it, from 1 to 2.
    r->flipY = true;
    EXPECT_NEAR(r->GetBounds().min().y, 1, 1e-5f);
}

TEST(SpriteTest, CreateRepairsOrRefusesBadInput) {
    LogCapture log;
    auto texture = Solid(kWhite);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Sprite::Create(texture, Rect(20, 20, 5, 5)), nullptr);
    // The rectangle spans x 5 to 15 and y -5 to 5; cut to the 10 x 10 texture it keeps 5 to 10 and
    // 0 to 5, which is half the texture each way in UvRect. A scale of 0 pixels per unit is
    // replaced by 100.
    auto cut = Sprite::Create(texture, Rect(5, -5, 10, 10), {0.5f, 0.5f}, 0);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->rect, Rect(5, 0, 5, 5));
    EXPECT_EQ(cut->pixelsPerUnit, 100);
    EXPECT_EQ(cut->UvRect(), Rect(0.5f, 0, 0.5f, 0.5f));
    // Four faults in the three calls: no texture, a rectangle wholly outside, one partly outside,
    // and a scale of zero.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(RenderSystemWithoutScreen, NothingDrawsAndNothingFails) {
    Engine::Reset();
    LogCapture log;
    auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    auto* r = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(Solid(kRed), Rect(0, 0, 10, 10));
    bool answered = false;
    // Starts out as a real texture, so it can only end as null if the callback assigned null.
    std::shared_ptr<Texture> got = Solid(kRed);
    // The callback refers to local variables, so it has to be answered by the Step below, while
    // they still exist.
    RenderSystem::RequestCapture(Rect(0, 0, 4, 4), [&](std::shared_ptr<Texture> t) {
        answered = true;
        got = std::move(t);
    });
    Engine::Step(1.0f / 60);
    EXPECT_FALSE(RenderSystem::IsInitialised());
    EXPECT_EQ(RenderSystem::Renderer(), nullptr);
    EXPECT_TRUE(answered);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(RenderSystem::CaptureNow(Rect(0, 0, 4, 4)), nullptr);
    EXPECT_FALSE(RenderSystem::SaveScreenshot("unused.png"));
    EXPECT_TRUE(camera->IsActiveAndEnabled());
    Engine::Reset();
}

} // namespace

namespace {

// A camera that draws into a 20 x 10 picture: 10 pixels per unit around (5, 0), where a red square lies.
class RenderTargetTest : public RenderSystemTest {
protected:
    void SetUp() override {
        RenderSystemTest::SetUp();
        // One unit of height on 10 pixels and two units of width on 20, so the view runs from x =
        // 4 to 6. The square seen covers 4 to 5, target columns 0 to 9. It lies outside the main
        // camera's view, which ends at 3.2.
        lens = Make("lens", nullptr, {5, 0, -50})->AddComponent<Camera>();
        lens->orthographicSize = 0.5f;
        lens->targetWidth = 20;
        lens->targetHeight = 10;
        lens->backgroundColor = kBlue.ToColor();
        Square("seen", {4.5f, 0, 0}, kRed);
        Square("main", {0, 0, 0}, kGreen);
    }
    Camera* lens = nullptr;
};

TEST_F(RenderTargetTest, EnabledTargetCameraFillsItsTextureEveryFrameAndLeavesTheScreenAlone) {
    Step();
    std::shared_ptr<Texture> target = lens->TargetTexture();
    ASSERT_TRUE(target);
    ExpectColour(target->GetPixel(2, 5), kRed, "square in the target's left half");
    ExpectColour(target->GetPixel(17, 5), kBlue, "target's background");
    // The screen shows the main camera only, also in the corner the target was drawn in.
    ExpectColour(At(0, 0), kGreen, "screen");
    ExpectColour(RenderSystem::CaptureNow(Rect(0, 0, 64, 48))->GetPixel(1, 1), kGrey, "screen's corner");
    EXPECT_EQ(Camera::Main(), camera);

    // A sprite showing the target follows it live.
    auto* screen = Square("viewfinder", {-1.5f, 1.5f, 0}, target);
    // Square() cut only 10 x 10 pixels of the target. The whole 20 x 10 at 20 pixels per unit is 1
    // x 0.5 units, from x = -2 to -1, so the sample at -1.9 shows target column 2.
    screen->sprite = Sprite::Create(target, Rect(0, 0, 20, 10), {0.5f, 0.5f}, 20);
    Step();
    ExpectColour(At(-1.9f, 1.5f), kRed, "viewfinder's left");
    // No square lies between x = -21 and -19, so the lens sees only its blue background. One Step
    // must be enough, which means the target is filled before the screen's sprites are drawn.
    lens->GetTransform()->SetPosition({-20, 0, -50});
    Step();
    ExpectColour(At(-1.9f, 1.5f), kBlue, "viewfinder after the lens turned away");
}

TEST_F(RenderTargetTest, RenderOnDemandDrawsADisabledCameraAndKeepsTheLastFrame) {
    lens->SetEnabled(false);
    Step();
    std::shared_ptr<Texture> target = lens->TargetTexture();
    // The texture exists although nothing was drawn into it. Black differs from both the red
    // square and the blue background.
    ExpectColour(target->GetPixel(2, 5), Color32(0, 0, 0, 0), "not drawn while disabled");
    auto before = RenderSystem::CaptureNow(Rect(0, 0, 64, 48));
    ASSERT_TRUE(lens->Render());
    ExpectColour(target->GetPixel(2, 5), kRed, "drawn once on demand");
    auto after = RenderSystem::CaptureNow(Rect(0, 0, 64, 48));
    // Drawing on demand must leave the screen's last frame untouched. The fatal check stops at the
    // first differing pixel instead of reporting up to 3072 of them.
    for (size_t i = 0; i < before->GetPixels().size(); ++i) {
        const Color32 &a = before->GetPixels()[i], &b = after->GetPixels()[i];
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "frame pixel " << i;
    }
    // A target larger than the screen is refused, not drawn half.
    lens->targetWidth = 100;
    EXPECT_FALSE(lens->Render());
}

TEST_F(RenderTargetTest, ActiveTargetIsReadIntoANewTextureAndPutBack) {
    Step();
    std::shared_ptr<Texture> target = lens->TargetTexture();
    // Returns the target that was active before, with null standing for the screen. The setting is
    // static, so the caller has to put the old one back, as is done below.
    auto previous = RenderSystem::SetActiveTarget(target);
    EXPECT_EQ(previous, nullptr);
    Texture copy(20, 10);
    ASSERT_TRUE(copy.ReadPixels(Rect(0, 0, 20, 10), 0, 0));
    ExpectColour(copy.GetPixel(2, 5), kRed, "copied from the target");
    ExpectColour(copy.GetPixel(17, 5), kBlue, "copied background");
    EXPECT_EQ(RenderSystem::SetActiveTarget(previous), target);
    // Without a target the screen is read.
    Texture screen(4, 4);
    // Columns 30 to 33 and rows 22 to 25 lie well inside the green square, which fills columns 27
    // to 36 and rows 19 to 28.
    ASSERT_TRUE(screen.ReadPixels(Rect(30, 22, 4, 4), 0, 0));
    ExpectColour(screen.GetPixel(1, 1), kGreen, "copied from the screen");
}

} // namespace
