// Canvases drawn over the scene on a headless screen: images, texts (rich text too) and buttons.
#include "UiTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace engine;

namespace {

const Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kGrey(40, 40, 40),
    kYellow(255, 255, 0);

// One colour throughout, so a sample reads the same however the texture is scaled.
std::shared_ptr<Texture> Solid(Color32 colour) {
    auto t = std::make_shared<Texture>(4, 4, "solid");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, colour);
    return t;
}

std::shared_ptr<Sprite> SolidSprite(Color32 colour) { return Sprite::Create(Solid(colour), Rect(0, 0, 4, 4)); }

// The tolerance allows for rounding when colours are blended or converted. Alpha isn't compared.
void ExpectColour(Color32 got, Color32 want, const std::string& what, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// Pixels darker than `below` in a screen rectangle (text ink on a white panel).
int DarkPixels(const Texture& frame, Rect r, int below = 128) {
    int n = 0;
    // Judges by the red channel alone, which works for black ink on white or grey but would take
    // red ink for light. The upper edges are left out, so neighbouring rectangles share no pixels.
    for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
        for (int x = int(r.xMin()); x < int(r.xMax()); ++x) n += frame.GetPixel(x, y).r < below ? 1 : 0;
    return n;
}

// A 160 x 120 offscreen screen with a grey background, one scene sprite in the middle and an overlay canvas.
class UiDrawTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Init(160, 120, true, "ui test"));
        auto* camera = Make("camera", nullptr, {0, 0, -10})->AddComponent<Camera>();
        // This is half the height of the view, so 120 pixels show 12 units.
        camera->orthographicSize = 6; // 10 pixels a world unit
        camera->backgroundColor = kGrey.ToColor();
        auto* sprite = Make("scene square")->AddComponent<SpriteRenderer>();
        // 4 texture pixels at 0.5 pixels a unit make 8 units, or 80 screen pixels. In the middle
        // of the screen that is 40 to 120 across and 20 to 100 upwards.
        sprite->sprite = Sprite::Create(Solid(kRed), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 0.5f); // 8 x 8 units
    }
    // Takes things down in the reverse order of SetUp, with the base fixture last.
    void TearDown() override {
        RenderSystem::Shutdown();
        TextRenderer::Shutdown();
        UiFixture::TearDown();
    }
    Color32 At(int x, int y) {
        // Captures a whole frame for a single pixel, so tests that read many pixels capture once
        // and keep the frame.
        auto frame = RenderSystem::CaptureNow(Rect(0, 0, 160, 120));
        return frame ? frame->GetPixel(x, y) : Color32();
    }
    // Black text by default, which is what DarkPixels counts.
    UiText* Label(const std::string& name, Rect r, const std::string& text, float size, Transform* parent = nullptr) {
        auto* t = Box(name, r, parent)->GetSceneObject()->AddComponent<UiText>();
        t->text = text;
        t->fontSize = size;
        t->color = Color::Black();
        return t;
    }
};

TEST_F(UiDrawTest, ImageTextAndButtonShowOverTheSceneInTheScreenshot) {
    Image("image", Rect(40, 40, 20, 20))->sprite = SolidSprite(kBlue); // over the scene square (40..120, 20..100)
    Image("panel", Rect(90, 70, 60, 40))->color = Color::White();
    Label("text", Rect(90, 70, 60, 40), "Hi", 24)->alignment = TextAnchor::MiddleCenter;
    UiButton* button = Button("button", Rect(5, 5, 30, 20));
    button->GetComponent<UiImage>()->color = kGreen.ToColor();
    Step();

    std::filesystem::path file = dataDir / "ui.png";
    // The picture is read back from the file, so the colour checks cover saving and loading as
    // well as drawing.
    ASSERT_TRUE(RenderSystem::SaveScreenshot(file.string()));
    auto shot = Texture::LoadFromFile(file.string());
    ASSERT_TRUE(shot);
    ExpectColour(shot->GetPixel(50, 50), kBlue, "image over the scene");
    ExpectColour(shot->GetPixel(70, 50), kRed, "the scene beside it");
    ExpectColour(shot->GetPixel(2, 2), kGrey, "background");
    ExpectColour(shot->GetPixel(20, 15), kGreen, "button");
    ExpectColour(shot->GetPixel(92, 72), kWhite, "panel corner");
    int ink = DarkPixels(*shot, Rect(90, 70, 60, 40));
    EXPECT_GT(ink, 20) << "the text is drawn on the panel";
    // The strip covers 90 to 105 across, where text aligned to the left would have left ink.
    EXPECT_EQ(DarkPixels(*shot, Rect(90, 70, 15, 40)), 0) << "centred: nothing at the panel's left end";

    // The pressed look is drawn.
    Down(0, {20, 15});
    Step();
    // The pressed colour multiplies the image's own colour and doesn't replace it, so the expected
    // value is the product of the two.
    Color32 pressed = (button->pressedColor * kGreen.ToColor()).ToColor32();
    ExpectColour(At(20, 15), pressed, "pressed button");
    Up(0, {20, 15});
    Step();
    ExpectColour(At(20, 15), kGreen, "released button");
}

TEST_F(UiDrawTest, HigherSortingOrderAndLaterChildrenDrawOnTop) {
    auto* other = Make("other canvas")->AddComponent<Canvas>();
    other->sortingOrder = 1;
    // Covers 10 to 50 both ways and the blue image 30 to 70, so (40, 40) lies in both. Blue is
    // added later, so only the sorting order can put yellow on top there.
    Image("yellow", Rect(10, 10, 40, 40), other->GetTransform())->sprite = SolidSprite(kYellow);
    Image("blue", Rect(30, 30, 40, 40))->sprite = SolidSprite(kBlue);
    auto* parent = Image("parent", Rect(100, 10, 40, 40));
    parent->color = kRed.ToColor();
    // Placed relative to its parent, so it covers 110 to 130 across and 20 to 40 upwards. (120,
    // 30) is its middle, while (105, 15) belongs to the parent alone.
    Image("child", Rect(10, 10, 20, 20), parent->GetTransform())->color = kGreen.ToColor();
    auto* faint = Image("faint", Rect(125, 100, 20, 15));
    // Lies beside and above the scene square, so only the grey background is under it: half of 255
    // plus half of 40 is 147.5, hence the 148 expected below.
    faint->color = Color(1, 1, 1, 0.5f);
    Step();
    ExpectColour(At(40, 40), kYellow, "the higher canvas");
    ExpectColour(At(120, 30), kGreen, "child over parent");
    ExpectColour(At(105, 15), kRed, "parent beside the child");
    ExpectColour(At(135, 107), Color32(148, 148, 148), "half white over grey", 3);

    canvas->sortingOrder = 2;
    Step();
    ExpectColour(At(40, 40), kBlue, "now this canvas is higher");
    // The hit order follows the drawing order.
    EXPECT_EQ(EventSystem::Raycast({40, 40})->GetSceneObject()->Name(), "blue");
    // No frame is stepped before the next raycast, so the hit test must follow the new order at
    // once.
    other->sortingOrder = 3;
    EXPECT_EQ(EventSystem::Raycast({40, 40})->GetSceneObject()->Name(), "yellow");
}

TEST_F(UiDrawTest, MaskCutsItsChildrenToItsRectangle) {
    auto* view = Box("view", Rect(20, 20, 40, 40));
    view->GetSceneObject()->AddComponent<UiRectMask>();
    // Starts at 20 - 20 = 0 and runs to 120 across, so without the mask both (10, 40) and (70, 40)
    // would be blue. The mask leaves 20 to 60.
    Image("wide", Rect(-20, 10, 120, 20), view->GetTransform())->sprite = SolidSprite(kBlue);
    Step();
    ExpectColour(At(40, 40), kBlue, "inside the mask");
    ExpectColour(At(10, 40), kGrey, "left of the mask");
    ExpectColour(At(70, 40), kRed, "right of the mask: the scene");
}

// Counts the draws it gets: a drawable of the scene, or an overlay at a given order.
class CountedDrawable : public Drawable {
public:
    CountedDrawable() { RenderSystem::Register(this); }
    float SortZ() const override { return 0; }
    const std::string& SortingLayerName() const override { return layer; }
    int SortingOrder() const override { return 0; }
    int SortId() const override { return -1; }
    // Visible to every camera, so if it isn't drawn, the reason is the panel over it and not its
    // position.
    bool IsVisibleTo(const Camera&) const override { return true; }
    void Draw(Renderer2D&, const Camera&) override { ++draws; }
    std::string layer = "Default";
    int draws = 0;
};

// Takes its order from the test, so one can be put below a canvas and another above it.
class CountedOverlay : public OverlayDrawable {
public:
    explicit CountedOverlay(int order) : order(order) { RenderSystem::RegisterOverlay(this); }
    int OverlayOrder() const override { return order; }
    int SortId() const override { return -order; }
    void DrawOverlay(Renderer2D&) override { ++draws; }
    int order;
    int draws = 0;
};

TEST_F(UiDrawTest, AnOpaquePanelOverTheWholeScreenHidesWhatLiesUnderIt) {
    struct Case {
        const char* name;
        std::function<void(UiImage&)> change;
        bool covers;
    };
    // The first row is the one panel that hides what is below. Each of the others makes a single
    // change to it, so a failing row names the condition that broke. The mask in the last row goes
    // on the panel's parent, which is the canvas object itself.
    const Case cases[] = {
        {"a plain opaque panel", [](UiImage&) {}, true},
        {"almost opaque", [](UiImage& i) { i.color.a = 0.99f; }, false},
        {"a picture, which may have holes", [](UiImage& i) { i.sprite = SolidSprite(kBlue); }, false},
        {"a pixel short of the edge", [](UiImage& i) { i.GetRectTransform()->sizeDelta = {159, 120}; }, false},
        {"switched off", [](UiImage& i) { i.SetEnabled(false); }, false},
        {"under a mask", [](UiImage& i) { i.GetTransform()->Parent()->GetSceneObject()->AddComponent<UiRectMask>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* loading = Make("loading")->AddComponent<Canvas>();
        // Between the two counted overlays, which have the orders 50 and 200.
        loading->sortingOrder = 100;
        UiImage* panel = Image("panel", Rect(0, 0, 160, 120), loading->GetTransform());
        panel->color = kGreen.ToColor();
        c.change(*panel);
        // Made anew for each case, so the counts start at 0.
        CountedDrawable scene;
        CountedOverlay below(50), above(200);
        // Exactly one frame is drawn before the counts are read. The captures in At come after
        // them, as they could add draws of their own.
        RenderSystem::RenderFrame();
        EXPECT_EQ(scene.draws, c.covers ? 0 : 1);
        EXPECT_EQ(below.draws, c.covers ? 0 : 1);
        EXPECT_EQ(above.draws, 1) << "what lies over the panel still draws";
        if (c.covers) ExpectColour(At(0, 0), kGreen, "the panel, corner to corner");
        if (c.covers) ExpectColour(At(159, 119), kGreen, "the panel, corner to corner");
        // Removed at once, so that this case's panel isn't still covering the screen in the next
        // one.
        World::DestroyImmediate(loading->GetSceneObject());
    }
}

TEST_F(UiDrawTest, RichTextIsMeasuredAndDrawnWithItsTags) {
    UiText* plain = Label("plain", Rect(10, 10, 140, 40), "Big", 12);
    UiText* big = Label("big", Rect(10, 60, 140, 50), "<size=200%>Big</size>", 12);
    big->color = kWhite.ToColor();
    // The size tag doubles the text. 1.6 rather than 2 leaves room for spacing and rounding that
    // don't double exactly.
    EXPECT_GT(big->PreferredHeight(), plain->PreferredHeight() * 1.6f);
    EXPECT_GT(big->PreferredWidth(), plain->PreferredWidth() * 1.6f);
    big->richText = false;
    // Shown as plain text the label has 21 characters against the 3 of "Big", and its size is no
    // longer doubled.
    EXPECT_GT(big->PreferredWidth(), plain->PreferredWidth() * 4) << "tags shown as text";
    big->richText = true;

    // Wrapping at the rectangle's width makes a long text taller.
    UiText* wrapped = Label("wrapped", Rect(0, 0, 400, 20), "one two three four five", 12);
    float oneLine = wrapped->PreferredHeight();
    // Only the width changes, so a greater height can come from nothing but the line breaks.
    wrapped->GetComponent<RectTransform>()->sizeDelta.x = 40;
    EXPECT_GT(wrapped->PreferredHeight(), oneLine * 1.5f);
    // Its rectangle overlaps the area counted below, so it is kept out of the picture.
    wrapped->SetEnabled(false);

    // The scene square is red and reaches into the counted area, so its pixels would pass for red
    // text.
    World::Find("scene square")->SetActive(false);
    plain->text = "<color=#FF0000>Red</color>";
    plain->fontSize = 20;
    Step();
    auto frame = RenderSystem::CaptureNow(Rect(0, 0, 160, 120));
    ASSERT_TRUE(frame);
    int red = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 150; ++x) {
            Color32 p = frame->GetPixel(x, y);
            // Pixels at the edges of letters are blended with the grey behind them and may miss
            // these limits, so mostly solid ink is counted.
            red += p.r > 200 && p.g < 60 && p.b < 60 ? 1 : 0;
        }
    EXPECT_GT(red, 10) << "the colour tag's own colour, not the text colour";
    const Texture* bigTexture = big->CachedTexture();
    ASSERT_NE(bigTexture, nullptr);
    EXPECT_GE(bigTexture->Height(), 50);
}

TEST_F(UiDrawTest, TextTextureIsMadeAgainOnlyWhenTheTextOrItsStyleChanges) {
    UiText* text = Label("text", Rect(10, 10, 100, 30), "Hello", 14);
    Step();
    // Whether the texture was made again is judged by the pointer: the same address means it was
    // kept.
    const Texture* first = text->CachedTexture();
    ASSERT_NE(first, nullptr);
    text->color.a = 0.5f; // a fade keeps the texture
    Step(3);
    EXPECT_EQ(text->CachedTexture(), first);

    text->text = "Hello!";
    Step();
    const Texture* second = text->CachedTexture();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The text stays the same here, so a new texture can only be due to the size.
    text->fontSize = 20;
    Step();
    EXPECT_NE(text->CachedTexture(), second);
    // An empty text has nothing to draw, so the old texture is let go and not kept.
    text->text.clear();
    Step();
    EXPECT_EQ(text->CachedTexture(), nullptr);
}

} // namespace
