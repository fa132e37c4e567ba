/*
 * Drives Renderer2D directly, with no scene or camera, and checks pixels read back from a 40x30
 * screen. A test begins a frame, draws quads, triangles or lines, and reads the result through a
 * capture or At(), often without EndFrame, as a capture includes what has been drawn so far.
 * Drawing counts y from the top of the screen, while textures and captures count rows from the
 * bottom; Upright() and At() bridge the two. Later tests hold the quick ways of drawing plain
 * rectangles against triangles, drawn by this renderer or by SDL alone. Two tests open a real
 * window and skip themselves where none can be opened.
 */
#include "engine/render/Renderer2D.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::Renderer2D;
using engine::Texture;
using engine::Vector2;

namespace {

constexpr int kW = 40, kH = 30;
// Picture coordinates are fractions of the texture, measured from its bottom-left corner.
const Rect kWholePicture(0, 0, 1, 1);
const Color kBlack(0, 0, 0, 1), kBlueF(0, 0, 1, 1), kRedF(1, 0, 0, 1), kWhiteF(1, 1, 1, 1);
const Color32 kBlack32(0, 0, 0), kRed32(255, 0, 0), kGreen32(0, 255, 0), kBlue32(0, 0, 255), kWhite32(255, 255, 255);

// Corners of an upright picture covering a screen rectangle given by its top-left corner.
struct Corners {
    // In the order DrawQuad takes them: the picture's bottom-left, bottom-right, top-right,
    // top-left.
    Vector2 p[4];
};
Corners Upright(float left, float top, float w, float h) {
    // Screen y grows downwards, so the picture's bottom edge is at top + h. Upright(10, 4, 10, 6)
    // gives (10, 10), (20, 10), (20, 4), (10, 4).
    return {{{left, top + h}, {left + w, top + h}, {left + w, top}, {left, top}}};
}

// Picture of four quadrants: bottom black, red; top green, blue.
std::shared_ptr<Texture> Quadrants(int size = 2) {
    auto t = std::make_shared<Texture>(size, size, "quadrants");
    // The size should be even for equal quadrants: 2 gives one texel each, 16 gives 8 x 8 texels
    // each.
    int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            t->SetPixel(x, y, y < half ? (x < half ? kBlack32 : kRed32) : (x < half ? kGreen32 : kBlue32));
        }
    }
    t->filterMode = engine::FilterMode::Point;
    return t;
}

// Alpha is left out of the comparison. A tolerance of 0 asks for exact channels.
void ExpectNear(Color32 got, Color32 want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class HeadlessRenderer : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // renderer and no textures from an earlier one.
    void SetUp() override { ASSERT_TRUE(renderer.Init(kW, kH, true, "test")); }

    // Draws an upright quad of the whole picture.
    void Quad(const Texture* t, float left, float top, float w, float h, Color tint = {1, 1, 1, 1}) {
        // Without a texture the quad is filled with the tint alone.
        Corners c = Upright(left, top, w, h);
        renderer.DrawQuad(t, kWholePicture, c.p, tint);
    }
    // Colour of the screen pixel (x, y) with y from the top, read through a whole-screen capture.
    Color32 At(int x, int yFromTop) {
        auto capture = renderer.CaptureWholeScreen();
        if (!capture) return {};
        // Turns a row counted from the top into a capture row: 5 from the top is row 24 of 30.
        // Each call captures the whole screen again, so it also sees draws made since the last
        // call.
        return capture->GetPixel(x, kH - 1 - yFromTop);
    }

    Renderer2D renderer;
};

} // namespace

TEST_F(HeadlessRenderer, LaterQuadCoversEarlierOne) {
    renderer.BeginFrame(kBlack);
    // Blue covers x 4 to 36 and y 4 to 26, red the 10 to 20 square within it. The samples below
    // lie outside both, in blue on either side of the red, and in the red itself.
    Quad(nullptr, 4, 4, 32, 22, kBlueF);
    Quad(nullptr, 10, 10, 10, 10, kRedF);
    renderer.EndFrame();

    auto screen = renderer.CaptureWholeScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Width(), kW);
    EXPECT_EQ(screen->Height(), kH);
    EXPECT_EQ(At(2, 2), kBlack32);
    EXPECT_EQ(At(6, 6), kBlue32);
    EXPECT_EQ(At(15, 15), kRed32);
    EXPECT_EQ(At(25, 15), kBlue32);
    EXPECT_EQ(At(38, 28), kBlack32);
}

TEST_F(HeadlessRenderer, TopOfScreenIsTopOfPngAndHighestCaptureRows) {
    renderer.BeginFrame(kBlack);
    Quad(nullptr, 0, 0, 10, 5, kRedF);
    renderer.EndFrame();

    auto screen = renderer.CaptureWholeScreen();
    ASSERT_NE(screen, nullptr);
    // The strip covers the top 5 rows of the screen, which are the highest rows, 25 to 29, of a
    // capture.
    EXPECT_EQ(screen->GetPixel(2, kH - 1), kRed32);
    EXPECT_EQ(screen->GetPixel(2, 0), kBlack32);

    // The process id keeps test runs going on at the same time from overwriting each other's file.
    auto path = std::filesystem::temp_directory_path() / ("isles_renderer_shot_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(renderer.SavePNG(path.string()));
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    ASSERT_NE(raw, nullptr);
    // IMG_Load picks the pixel format by the file. RGBA32 fixes the byte order as red, green,
    // blue, alpha on any machine, which the pixel reader below relies on.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, kW);
    EXPECT_EQ(png->h, kH);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, not by width x 4, because a surface's rows may be padded.
        const auto* p = static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch + x * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(2, 0), kRed32) << "first PNG row is the top of the screen";
    EXPECT_EQ(pixel(2, kH - 1), kBlack32);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

TEST_F(HeadlessRenderer, PictureCornersFollowTheGivenQuad) {
    // Corners in the order bottom-left, bottom-right, top-right, top-left of the picture, on a 20x20 square;
    // expected colours of the square's top-left, top-right, bottom-left and bottom-right quarters.
    struct Case {
        const char* name;
        Vector2 corners[4];
        Color32 expected[4];
    };
    // Taking the quarter turn: the picture's bottom-left (black) goes to the square's top-left,
    // bottom-right (red) to its bottom-left, top-right (blue) to its bottom-right and top-left
    // (green) to its top-right. Read as top-left, top-right, bottom-left, bottom-right, that is
    // black, green, red, blue.
    const Case cases[] = {
        {"upright", {{0, 20}, {20, 20}, {20, 0}, {0, 0}}, {kGreen32, kBlue32, kBlack32, kRed32}},
        {"quarter turn clockwise", {{0, 0}, {0, 20}, {20, 20}, {20, 0}}, {kBlack32, kGreen32, kRed32, kBlue32}},
        {"upside down", {{20, 0}, {0, 0}, {0, 20}, {20, 20}}, {kRed32, kBlack32, kBlue32, kGreen32}},
        {"mirrored left to right", {{20, 20}, {0, 20}, {0, 0}, {20, 0}}, {kBlue32, kGreen32, kRed32, kBlack32}},
        {"mirrored top to bottom", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {kBlack32, kRed32, kGreen32, kBlue32}},
    };
    auto t = Quadrants();
    for (const Case& c : cases) {
        // Yellow is none of the four quadrant colours, so the sample at (25, 5), outside the
        // square, shows any spill.
        renderer.BeginFrame(Color(1, 1, 0, 1));
        renderer.DrawQuad(t.get(), kWholePicture, c.corners, kWhiteF);
        EXPECT_EQ(At(5, 5), c.expected[0]) << c.name;
        EXPECT_EQ(At(15, 5), c.expected[1]) << c.name;
        EXPECT_EQ(At(5, 15), c.expected[2]) << c.name;
        EXPECT_EQ(At(15, 15), c.expected[3]) << c.name;
        EXPECT_EQ(At(25, 5), Color32(255, 255, 0)) << c.name;
    }
}

TEST_F(HeadlessRenderer, RotatedQuadFillsADiamond) {
    auto white = std::make_shared<Texture>(4, 4, "white");
    white->SetPixels(std::vector<Color32>(16, kWhite32));
    // Runs the same shape without a texture and with a white one, which the red tint turns red.
    // The casts give both list entries one type, which the loop needs to deduce the list.
    for (const Texture* picture : {static_cast<const Texture*>(nullptr), static_cast<const Texture*>(white.get())}) {
        renderer.BeginFrame(kBlack);
        // Centre (20, 15), reaching 10 pixels each way: a point is inside while its x and y
        // distances from the centre add up to less than 10. (27, 15) gives 7 and is filled; (12,
        // 7) gives 8 + 8 = 16 and stays black.
        const Vector2 diamond[4] = {{20, 25}, {30, 15}, {20, 5}, {10, 15}};
        renderer.DrawQuad(picture, kWholePicture, diamond, kRedF);
        const char* what = picture ? "textured" : "solid";
        EXPECT_EQ(At(20, 15), kRed32) << what;
        EXPECT_EQ(At(27, 15), kRed32) << what;
        EXPECT_EQ(At(20, 7), kRed32) << what;
        EXPECT_EQ(At(12, 7), kBlack32) << what << ": corner of the bounding box stays clear";
        EXPECT_EQ(At(28, 23), kBlack32) << what;
    }
}

TEST_F(HeadlessRenderer, FilterModeChoosesBlendingOrNearest) {
    auto t = std::make_shared<Texture>(2, 1, "redBlue");
    t->SetPixels({kRed32, kBlue32});
    // Bilinear comes round again at the end so that both directions of change are tried. The
    // texture has been drawn by then, so a new mode has to take effect without Apply().
    for (auto [mode, blended] : {std::pair{engine::FilterMode::Bilinear, true}, {engine::FilterMode::Point, false},
                                 {engine::FilterMode::Bilinear, true}}) {
        t->filterMode = mode;
        renderer.BeginFrame(kBlack);
        Quad(t.get(), 0, 0, kW, kH);
        // Each texel is stretched over 20 pixels, so this pixel sits on the seam: blending gives
        // it some red and some blue, nearest sampling only one of them.
        Color32 middle = At(kW / 2, 15);
        EXPECT_EQ(middle.r > 0 && middle.b > 0, blended) << int(middle.r) << "," << int(middle.b);
        // Pixels this close to the border are beyond the centre of the outer texel, so both modes
        // must give its pure colour, with nothing blended in from the opposite edge.
        EXPECT_EQ(At(1, 15), kRed32);
        EXPECT_EQ(At(kW - 2, 15), kBlue32);
    }
}

TEST_F(HeadlessRenderer, FlipsAndUvRectSelectPartsOfThePicture) {
    auto t = Quadrants();
    renderer.BeginFrame(kBlack);
    Corners left = Upright(0, 0, 20, 20), right = Upright(20, 0, 20, 20);
    renderer.DrawQuad(t.get(), kWholePicture, left.p, kWhiteF, /*flipX=*/true, /*flipY=*/false);
    // The rectangle picks the lower right quarter of the picture, a single red texel, and
    // stretches it over the right half of the screen.
    renderer.DrawQuad(t.get(), Rect(0.5f, 0, 0.5f, 0.5f), right.p, kWhiteF);
    renderer.EndFrame();

    EXPECT_EQ(At(5, 5), kBlue32);
    EXPECT_EQ(At(15, 5), kGreen32);
    EXPECT_EQ(At(5, 15), kRed32);
    EXPECT_EQ(At(15, 15), kBlack32);
    // The samples sit near the four corners of the quad, where a neighbouring texel would bleed in
    // first.
    for (auto [x, y] : {std::pair{22, 2}, {38, 2}, {22, 18}, {38, 18}}) {
        EXPECT_EQ(At(x, y), kRed32) << "the bottom-right texel alone, at " << x << "," << y;
    }

    renderer.BeginFrame(kBlack);
    // Upside down, the black bottom-left texel comes to the top left and the blue top-right one to
    // the bottom right.
    renderer.DrawQuad(t.get(), kWholePicture, left.p, kWhiteF, false, /*flipY=*/true);
    EXPECT_EQ(At(5, 5), kBlack32);
    EXPECT_EQ(At(15, 15), kBlue32);
}

TEST_F(HeadlessRenderer, TintAndAlphaBlend) {
    auto white = std::make_shared<Texture>(1, 1, "white");
    white->SetPixel(0, 0, kWhite32);
    auto halfWhite = std::make_shared<Texture>(1, 1, "halfWhite");
    halfWhite->SetPixel(0, 0, Color32(255, 255, 255, 128));

    renderer.BeginFrame(kBlueF);
    // Four blocks side by side on blue, one for each way tint and texture alpha can combine.
    Quad(white.get(), 0, 0, 10, 10, Color(0, 1, 0, 1));
    Quad(nullptr, 10, 0, 10, 10, Color(1, 0, 0, 0.5f));
    Quad(halfWhite.get(), 20, 0, 10, 10);
    Quad(white.get(), 30, 0, 10, 10, Color(1, 1, 1, 0));
    renderer.EndFrame();

    ExpectNear(At(5, 5), kGreen32, 0, "tint multiplies the picture");
    // Half of 255 is 127.5 for both the red laid on and the blue left over, so either may round up
    // or down; hence the tolerance of 2.
    ExpectNear(At(15, 5), Color32(128, 0, 127), 2, "half red over blue");
    // The texel's alpha of 128 is about one half: red and green rise to 128, while blue stays at
    // 255 since both colours are full in it.
    ExpectNear(At(25, 5), Color32(128, 128, 255), 2, "half-transparent texel over blue");
    ExpectNear(At(35, 5), kBlue32, 0, "fully transparent tint leaves the background");
}

TEST_F(HeadlessRenderer, TextureChangesShowAfterApply) {
    auto t = std::make_shared<Texture>(1, 1, "changing");
    t->SetPixel(0, 0, kRed32);
    renderer.BeginFrame(kBlack);
    Quad(t.get(), 0, 0, kW, kH);
    EXPECT_EQ(At(20, 15), kRed32);

    // The texture has already been drawn once, so the renderer may hold a copy of the red pixel.
    // Apply() is what makes the new one reach the screen.
    t->SetPixel(0, 0, kGreen32);
    t->Apply();
    renderer.BeginFrame(kBlack);
    Quad(t.get(), 0, 0, kW, kH);
    EXPECT_EQ(At(20, 15), kGreen32);

    // A change of size as well: a copy made for 1 x 1 cannot be refilled and has to be replaced.
    // Each of the two texels then covers 20 columns.
    t->Reinitialize(2, 1);
    t->SetPixels({kBlue32, kWhite32});
    t->filterMode = engine::FilterMode::Point;
    t->Apply();
    renderer.BeginFrame(kBlack);
    Quad(t.get(), 0, 0, kW, kH);
    EXPECT_EQ(At(5, 15), kBlue32);
    EXPECT_EQ(At(35, 15), kWhite32);
}

TEST_F(HeadlessRenderer, FreshTextureNeverShowsAGoneOnesPicture) {
    for (Color32 colour : {kRed32, kGreen32, kBlue32}) {
        // The texture dies at the end of each round, and the next one may well get the same
        // address and has the same size. A copy remembered by address alone would show the
        // previous colour.
        auto t = std::make_shared<Texture>(1, 1);
        t->SetPixel(0, 0, colour);
        renderer.BeginFrame(kBlack);
        Quad(t.get(), 0, 0, kW, kH);
        EXPECT_EQ(At(20, 15), colour);
    }
}

TEST(Renderer2D, TexturesSurviveTheRendererAndReinit) {
    auto t = Quadrants();
    {
        Renderer2D first;
        ASSERT_TRUE(first.Init(kW, kH, true, "first"));
        first.BeginFrame(kBlack);
        Corners c = Upright(0, 0, kW, kH);
        first.DrawQuad(t.get(), kWholePicture, c.p, kWhiteF);
        // Shutting down ends the SDL renderer that the texture's copy belonged to. After the
        // second Init the same Texture has to be given a new copy, not drawn with the old one.
        first.Shutdown();
        ASSERT_TRUE(first.Init(kW, kH, true, "again"));
        first.BeginFrame(kBlack);
        first.DrawQuad(t.get(), kWholePicture, c.p, kWhiteF);
        auto screen = first.CaptureWholeScreen();
        ASSERT_NE(screen, nullptr);
        // Row 25 from the bottom is near the top of the screen, in the green top-left quadrant.
        EXPECT_EQ(screen->GetPixel(5, kH - 5), kGreen32);
    } // the renderer goes first; the texture's copy must not be freed twice
    EXPECT_EQ(t->GetPixel(1, 1), kBlue32);
}

TEST_F(HeadlessRenderer, CaptureOfASubRectangle) {
    renderer.BeginFrame(Color(0.5f, 0.5f, 0.5f, 1));
    Quad(nullptr, 10, 4, 10, 6, kRedF); // bottom-up: x 10..20, y 20..26
    // 0.5 x 255 = 127.5, which is expected to round up to 128.
    const Color32 grey(128, 128, 128);

    // Pixel (x, y) of the part is screen pixel (x + 5, y + 18), counted from the bottom.
    auto part = renderer.CaptureScreen(Rect(5, 18, 20, 10));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Width(), 20);
    EXPECT_EQ(part->Height(), 10);
    // (6, 3) is screen (11, 21) and (14, 7) is (19, 25), both just inside the red. The grey
    // samples step just past each side: (6, 1) is row 19, (6, 9) row 27, (4, 3) column 9 and (15,
    // 3) column 20.
    EXPECT_EQ(part->GetPixel(6, 3), kRed32);
    EXPECT_EQ(part->GetPixel(14, 7), kRed32);
    EXPECT_EQ(part->GetPixel(6, 1), grey);
    EXPECT_EQ(part->GetPixel(6, 9), grey);
    EXPECT_EQ(part->GetPixel(4, 3), grey);
    EXPECT_EQ(part->GetPixel(15, 3), grey);
}

TEST_F(HeadlessRenderer, CaptureOutsideTheScreen) {
    renderer.BeginFrame(Color(0.5f, 0.5f, 0.5f, 1));
    engine::LogCapture log;
    // Half of the rectangle hangs off each way. The capture keeps the size asked for: its pixel
    // (0, 0) is screen (-2, -2) and stays transparent, while (3, 3) is screen (1, 1) and shows the
    // background.
    auto corner = renderer.CaptureScreen(Rect(-2, -2, 4, 4));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(corner->GetPixel(3, 3), Color32(128, 128, 128));
    EXPECT_FALSE(log.Lines().empty());

    // Emptied so that the next check counts only what the refused capture logs.
    log.Clear();
    EXPECT_EQ(renderer.CaptureScreen(Rect(3, 3, 0, 5)), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(HeadlessRenderer, TrianglesAndLines) {
    renderer.BeginFrame(kBlack);
    // Each vertex is a position, a picture coordinate and a colour. The triangle fills the upper
    // left half of the screen.
    std::vector<Renderer2D::Vertex> verts = {
        {{0, 0}, {0, 0}, kRedF}, {{40, 0}, {0, 0}, kRedF}, {{0, 30}, {0, 0}, kRedF}};
    renderer.DrawTriangles(nullptr, verts, {0, 1, 2});
    // A thickness of 4 centred on y = 25 covers rows 23 to 26. Row 21 is above the line and, at x
    // = 20, already outside the red triangle, so it stays black.
    renderer.DrawLine({5, 25}, {35, 25}, 4, kBlueF);
    EXPECT_EQ(At(2, 2), kRed32);
    EXPECT_EQ(At(38, 28), kBlack32);
    EXPECT_EQ(At(20, 24), kBlue32);
    EXPECT_EQ(At(20, 26), kBlue32);
    EXPECT_EQ(At(20, 21), kBlack32);
    EXPECT_EQ(At(38, 25), kBlack32) << "past the end of the line";

    // A textured mesh samples by its vertices' coordinates (a larger picture: the software
    // renderer's triangles may drop an edge texel).
    auto t = Quadrants(16);
    // Picture coordinate (0, 0) is paired with the lower left of the screen, so the picture stands
    // upright: green at the top left, red at the bottom right.
    std::vector<Renderer2D::Vertex> square = {
        {{0, 30}, {0, 0}}, {{40, 30}, {1, 0}}, {{40, 0}, {1, 1}}, {{0, 0}, {0, 1}}};
    renderer.BeginFrame(kBlack);
    renderer.DrawTriangles(t.get(), square, {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(At(5, 5), kGreen32);
    EXPECT_EQ(At(35, 25), kRed32);

    engine::LogCapture log;
    renderer.BeginFrame(kBlack);
    // Index 3 has no vertex, as there are only three, and the next call's two indices make no
    // whole triangle. Each call is refused with one log line and must draw nothing, so (2, 2)
    // stays black.
    renderer.DrawTriangles(nullptr, verts, {0, 1, 3});
    renderer.DrawTriangles(nullptr, verts, {0, 1});
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(At(2, 2), kBlack32);
}

TEST_F(HeadlessRenderer, APlainOpaqueRectangleOnWholePixelsIsTheSamePixelsAsItsTwoTriangles) {
    // Drawn as a fill (fast), then as the triangles of the same quad; the screen must not tell them apart.
    struct Case {
        const char* name;
        Corners quad;
        Color colour;
    };
    // The last two cases reach the limits: one rectangle runs from x = -5 to 55 and below the
    // screen, so both ways have to clip alike, and the other is a single column. The uneven colour
    // checks that both turn fractions into bytes alike.
    const Case cases[] = {{"inside the screen", Upright(3, 4, 20, 11), kRedF},
                          {"the whole screen", Upright(0, 0, kW, kH), Color(0.25f, 0.45f, 0.85f, 1)},
                          {"over the edges", Upright(-5, 20, 60, 30), kBlueF},
                          {"a pixel wide", Upright(7, 0, 1, kH), kWhiteF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.BeginFrame(kBlack);
        renderer.DrawQuad(nullptr, kWholePicture, c.quad.p, c.colour);
        auto filled = renderer.CaptureWholeScreen();
        std::vector<Renderer2D::Vertex> verts;
        for (const Vector2& p : c.quad.p) verts.push_back({p, {0, 0}, c.colour});
        renderer.BeginFrame(kBlack);
        // Splits the quad along the diagonal from bottom-right to top-left, the same split
        // TrianglesBySdl uses.
        renderer.DrawTriangles(nullptr, verts, {0, 1, 3, 1, 2, 3});
        auto triangles = renderer.CaptureWholeScreen();
        ASSERT_TRUE(filled && triangles);
        // Counting gives one failure with the number of wrong pixels instead of up to 1200
        // separate ones.
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differing += filled->GetPixel(x, y) == triangles->GetPixel(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0);
    }
}

TEST(Renderer2D, WindowedFrameStaysReadableAfterShowing) {
    Renderer2D windowed;
    if (!windowed.Init(kW, kH, false, "windowed test")) GTEST_SKIP() << "no video driver for a window";
    EXPECT_NE(windowed.Window(), nullptr);
    EXPECT_FALSE(windowed.IsHeadless());
    windowed.BeginFrame(kBlack);
    Corners c = Upright(0, 0, 10, 5);
    windowed.DrawQuad(nullptr, kWholePicture, c.p, kRedF);
    windowed.EndFrame();
    // SDL does not promise the back buffer's contents after a present, so the renderer has to keep
    // the frame readable by itself.
    auto screen = windowed.CaptureWholeScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPixel(2, kH - 1), kRed32);
    EXPECT_EQ(screen->GetPixel(2, 0), kBlack32);
}

namespace {

// What SDL's software renderer alone draws for two triangles of one colour over the corners, on a frame
// cleared to `clear`: the pixels one-colour quads were drawn with before they were filled as rectangles.
std::vector<Color32> TrianglesBySdl(const Vector2 c[4], Color32 colour, Color32 clear) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    // Geometry without a texture is blended by the renderer's own draw mode, so translucent
    // colours need this set. Clearing is not affected by it.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    SDL_Color sdl{colour.r, colour.g, colour.b, colour.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{c[i].x, c[i].y}, sdl, {0, 0}};
    const int indices[6] = {0, 1, 3, 1, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
    std::vector<Color32> rows(size_t(kW) * kH); // top row first
    // The rows are read straight into Color32 values, which works because the format's byte order
    // and the pitch of 4 bytes a pixel match that type.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), kW * 4);
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return rows;
}

} // namespace

// A one-colour quad that is an upright rectangle is filled as one: the same pixels as the two
// triangles SDL draws for it, translucent too. Corners a hair off whole pixels, as the layout's
// arithmetic leaves them, fill the whole-pixel rectangle.
TEST_F(HeadlessRenderer, OneColourRectanglesFillTheTrianglesPixels) {
    const Color32 clear(30, 60, 90);
    struct Case {
        const char* what;
        Corners drawn;
        Corners same; // the triangles whose pixels it gives
        Color32 colour;
    };
    // Starts the corners at the bottom-right instead: the same rectangle with its picture turned,
    // which makes no difference to a single colour.
    auto sideways = [](Corners c) { return Corners{{c.p[1], c.p[2], c.p[3], c.p[0]}}; };
    // In most cases both sets of corners are equal. They differ for the turned quad and for the
    // one up to 0.0004 pixels off, where the plain rectangle's pixels are wanted. The rectangle
    // with no width has to agree with SDL as well.
    const Case cases[] = {
        {"whole pixels", Upright(4, 5, 20, 10), Upright(4, 5, 20, 10), Color32(200, 40, 40)},
        {"the whole screen, translucent", Upright(0, 0, kW, kH), Upright(0, 0, kW, kH), Color32(10, 20, 30, 150)},
        {"fractions of pixels", Upright(3.3f, 2.7f, 12.45f, 9.6f), Upright(3.3f, 2.7f, 12.45f, 9.6f),
         Color32(250, 200, 10, 99)},
        {"less than a pixel wide", Upright(7.2f, 1.5f, 0.6f, 20), Upright(7.2f, 1.5f, 0.6f, 20), Color32(0, 255, 0)},
        {"turned a quarter", sideways(Upright(6, 6, 9, 14)), Upright(6, 6, 9, 14), Color32(90, 0, 200, 200)},
        {"a hair off whole pixels", {{{-0.0002f, 30.0003f}, {40.0001f, 29.9998f}, {39.9997f, 0.0004f}, {0.0001f, -0.0003f}}},
         Upright(0, 0, kW, kH), Color32(120, 130, 140, 77)},
        {"no width", Upright(9, 3, 0, 12), Upright(9, 3, 0, 12), Color32(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // Bytes go in as fractions of 255 and have to come back as the same bytes, or every pixel
        // would differ from SDL's.
        renderer.BeginFrame(Color(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, 1));
        renderer.DrawQuad(nullptr, kWholePicture, c.drawn.p,
                          Color(c.colour.r / 255.0f, c.colour.g / 255.0f, c.colour.b / 255.0f, c.colour.a / 255.0f));
        auto capture = renderer.CaptureWholeScreen();
        ASSERT_NE(capture, nullptr);
        std::vector<Color32> want = TrianglesBySdl(c.same.p, c.colour, clear);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differing += !(capture->GetPixel(x, kH - 1 - y) == want[size_t(y) * kW + x]);
        EXPECT_EQ(differing, 0) << c.what;
    }
}

// A picture drawn a hair under its own size (the camera's arithmetic gives 31.99994 for 32) is drawn at
// its size, unscaled; a picture truly smaller is still scaled.
TEST_F(HeadlessRenderer, SizesAHairUnderWholePixelsDrawAsThoseWholePixels) {
    auto picture = Quadrants(8);
    // The return type is deduced as a plain value, so the pixels are copied out before the
    // temporary capture is gone.
    auto draw = [&](float w, float h) {
        renderer.BeginFrame(kBlack);
        Quad(picture.get(), 10, 5, w, h);
        return renderer.CaptureWholeScreen()->GetPixels();
    };
    const auto exact = draw(8, 8);
    // Sizes 0.00006 and 0.0005 short of 8 count as 8, but 7.9 is a real difference and has to
    // change the picture.
    EXPECT_EQ(draw(7.99994f, 7.9995f), exact);
    EXPECT_NE(draw(7.9f, 8), exact);
}

TEST(Renderer2D, RendererChoiceAndSoftwareRasterisers) {
    const std::pair<const char*, engine::RendererChoice> names[] = {
        {"auto", engine::RendererChoice::Auto},
        {"software", engine::RendererChoice::Software},
        {"accelerated", engine::RendererChoice::Accelerated}};
    for (const auto& [text, want] : names) {
        engine::RendererChoice got = engine::RendererChoice::Auto;
        EXPECT_TRUE(Renderer2D::ParseRendererChoice(text, got)) << text;
        EXPECT_EQ(got, want) << text;
    }
    // Set to something other than Auto, so that a failed parse which resets the value to the
    // default would be noticed.
    engine::RendererChoice untouched = engine::RendererChoice::Software;
    EXPECT_FALSE(Renderer2D::ParseRendererChoice("gpu", untouched));
    EXPECT_EQ(untouched, engine::RendererChoice::Software);

    // The telling word may stand alone or inside a longer driver name, and an empty name does not
    // count as software.
    const std::pair<const char*, bool> rasterisers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false}};
    for (const auto& [gl, software] : rasterisers) EXPECT_EQ(Renderer2D::IsSoftwareRasteriser(gl), software) << gl;
}

// Asked for, a window is drawn by SDL's software renderer, and says so.
TEST(Renderer2D, AWindowCanBeDrawnBySdlsSoftwareRenderer) {
    Renderer2D::SetRendererChoice(engine::RendererChoice::Software);
    Renderer2D windowed;
    bool opened = windowed.Init(kW, kH, false, "software test");
    // The choice is static and Init has already read it. It is put back before the skip below can
    // leave the test, so later tests do not inherit it.
    Renderer2D::SetRendererChoice(engine::RendererChoice::Auto);
    if (!opened) GTEST_SKIP() << "no video driver for a window";
    EXPECT_EQ(windowed.RendererName(), "software");
    // The reason has to name the request, not a fallback that happened to end at the same
    // renderer.
    EXPECT_EQ(windowed.RendererReason(), "asked for");
    windowed.BeginFrame(kBlack);
    Corners c = Upright(0, 0, 10, 5);
    windowed.DrawQuad(nullptr, kWholePicture, c.p, kRedF);
    windowed.EndFrame();
    auto screen = windowed.CaptureWholeScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPixel(2, kH - 1), kRed32);
}
