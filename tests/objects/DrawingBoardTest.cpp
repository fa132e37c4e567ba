/*
 * Drives a chalk board, its colour markers and a duster in the touch tests' scene, and judges them
 * by reading pixels back from the board's own texture. The fixture adds a sound player to the
 * room, steps past its mute at the start and then makes one board, on which a pixel counts as
 * painted when it differs from the reset colour. Some tests call the drawing methods directly,
 * others send fingers through the scene so that touch handling takes part. The marker fixture adds
 * objects that change the pen of that same board.
 */
#include "core/TouchTestScene.h"

#include "objects/drawing/Drawable.h"
#include "objects/drawing/DrawingSettings.h"
#include "objects/drawing/Duster.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Messages.h"

#include <gmock/gmock.h>

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int W = 200, H = 120;      // the board's picture in pixels
constexpr float PPU = 20;            // 10 x 6 world units, 20 pixels a unit
// Differs from the picture's grey of 90, 90, 90, so a painted count of zero proves that the board
// was cleared and not merely copied.
constexpr Color32 kClean{40, 66, 51, 255};

std::shared_ptr<engine::Sprite> BoardPicture() {
    auto texture = std::make_shared<engine::Texture>(W, H, "board");
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) texture->SetPixel(x, y, Color32{90, 90, 90, 255});
    // The pivot in the middle puts the board's origin at pixel (100, 60), which WorldOf and the
    // expected pixels below rely on.
    return engine::Sprite::Create(texture, engine::Rect(0, 0, W, H), {0.5f, 0.5f}, PPU);
}

// The touch tests' room (camera of half-height 5 over 1280 x 720) with the scene's sound player.
class DrawingBoardTest : public touchtest::TouchScene {
protected:
    // The sound object is hung under the camera, so the base room has to be built before it.
    void BuildRoom() override {
        TouchScene::BuildRoom();
        engine::AudioSystem::Init(false);
        SoundManager::SetClipFinder([](const std::string& name) -> std::shared_ptr<engine::AudioClip> {
            // Three clip names are known here. Any other gets null, so a misspelt name in the
            // tested code finds no clip.
            if (name != "chalk writing sound_1Sec" && name != "duster sound01sec" && name != "number click sound") return nullptr;
            // 44100 zero samples on one channel at 44100 a second make one second of silence.
            return engine::AudioClip::Create(name, std::vector<std::int16_t>(44100, 0), 1, 44100);
        });
        engine::SceneObject* audio = Make("AudioSystem", camera->GetTransform());
        audio->AddComponent<SoundManager>();
        audio->AddComponent<engine::AudioSource>();
    }
    void SetUp() override {
        TouchScene::SetUp();
        // Lets the sound player's mute at the start run out before a test begins, since later
        // checks expect sounds to play at once.
        StepSeconds(SoundManager::MUTE_AT_START);
        picture = BoardPicture();
        board = MakeBoard("Board", {0, 0, 0});
    }
    void TearDown() override {
        // The finder is set on the class, not on one object, so it would stay in place for the
        // next test if it were not cleared.
        SoundManager::SetClipFinder(nullptr);
        TouchScene::TearDown();
    }
    // Picture, scale and reset colour are set before SetISystem, which comes last: the tests
    // expect the board to have its own texture, cleared to Reset_Colour, as soon as this returns.
    Drawable* MakeBoard(const std::string& name, Vector3 at, float scale = 1) {
        // 200 / 20 by 120 / 20 gives a touch area of 10 x 6 units, the same size as the picture
        // shown on it.
        auto* b = MakeEntity<Drawable>(name, nullptr, at, {W / PPU, H / PPU});
        b->GetSceneObject()->AddComponent<engine::SpriteRenderer>()->sprite = picture;
        b->GetTransform()->SetLocalScale({scale, scale, 1});
        b->SetIsStatic(true);
        b->Reset_Colour = kClean.ToColor();
        b->SetISystem(system);
        return b;
    }
    // World point of the centre of pixel (x, y) on the unscaled board at the origin.
    static Vector2 WorldOf(float x, float y) { return {(x - W / 2.0f) / PPU, (y - H / 2.0f) / PPU}; }
    // Pixels of the board that are not the clean colour.
    static int Painted(const Drawable* b) {
        int n = 0;
        for (const Color32& p : b->drawable_texture->GetPixels()) n += p == kClean ? 0 : 1;
        return n;
    }
    static Color32 At(const Drawable* b, int x, int y) { return b->drawable_texture->GetPixel(x, y); }
    // Tells whether a sound plays, not which one; the tests read the clip's name from
    // AudioSystem::History.
    bool SoundPlaying() const { return system->Audio()->IsPlaying(); }

    std::shared_ptr<engine::Sprite> picture;
    Drawable* board = nullptr;
};

TEST_F(DrawingBoardTest, InitPaintsACleanCopyAndLeavesTheSharedPictureAlone) {
    // The first board covers y -3 to 3 and this one y 7 to 13, so they share the picture but no
    // point of the world.
    Drawable* other = MakeBoard("Other", {0, 10, 0});
    ASSERT_TRUE(board->drawable_texture && other->drawable_texture);
    EXPECT_NE(board->drawable_texture, picture->texture) << "a copy, never the picture asset";
    EXPECT_NE(board->drawable_texture, other->drawable_texture);
    // The renderer has to show the board's own sprite, or strokes would land in a texture that is
    // not on screen.
    EXPECT_EQ(board->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sprite, board->drawable_sprite);
    EXPECT_EQ(Painted(board), 0) << "cleared at Init";
    EXPECT_EQ(picture->texture->GetPixel(5, 5), (Color32{90, 90, 90, 255}));
    EXPECT_EQ(board->drawingSound, "chalk writing sound_1Sec");
    EXPECT_EQ(board->dusterSound, "duster sound01sec");

    board->PenBrush(WorldOf(100, 60));
    EXPECT_GT(Painted(board), 0);
    EXPECT_EQ(Painted(other), 0) << "another board showing the same picture stays clean";
    EXPECT_EQ(picture->texture->GetPixel(100, 60), (Color32{90, 90, 90, 255}));
    // Sent by name, as content would do it; the result is true when the object has a receiver for
    // the message.
    ASSERT_TRUE(engine::SendMessage(board->GetSceneObject(), "ResetCanvas"));
    EXPECT_EQ(Painted(board), 0);
}

TEST_F(DrawingBoardTest, WorldToPixelRoundsHalvesToEvenWithOneScaleForBothAxes) {
    // Covers x 10 to 30, clear of the first board. The world point (22, 1) lies (2, 1) from its
    // centre, which scale 2 halves to (1, 0.5), so 20 pixels a unit lead to (120, 70).
    Drawable* doubled = MakeBoard("Doubled", {20, 0, 0}, 2);
    // The odd offsets are eighths and quarters of a unit, which floats hold exactly, so they land
    // on true halves of a pixel. Halves rounding down (102.5 to 102) and up (107.5 to 108) are
    // both needed to tell this rule from plain rounding up.
    struct Case {
        const Drawable* on;
        Vector2 world;
        Vector2 pixel;
    } cases[] = {
        {board, {0, 0}, {100, 60}},
        {board, {0.125f, 0.125f}, {102, 62}},    // 102.5, 62.5: down to even
        {board, {0.375f, 0.625f}, {108, 72}},    // 107.5 up, 72.5 down
        {board, {-0.125f, -0.375f}, {98, 52}},   // 97.5 up, 52.5 down
        {board, {-5, -3}, {0, 0}},
        {doubled, {22, 1}, {120, 70}},            // the finger's pixel on a board shown twice as big
        {doubled, {20.25f, 0}, {102, 60}},        // 102.5 on it: down to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on->GetSceneObject()->Name() << " " << c.world.x << "," << c.world.y);
        const Vector2 p = c.on->WorldToPixelCoordinates(c.world);
        EXPECT_FLOAT_EQ(p.x, c.pixel.x);
        EXPECT_FLOAT_EQ(p.y, c.pixel.y);
    }
}

TEST_F(DrawingBoardTest, AStrokeStepReadsOnceWritesOnceAndLaysOneSquarePerPixelStep) {
    // Taken after the set-up, because clearing the board has already written to the texture.
    const auto version = board->drawable_texture->Version();
    board->PenBrush(WorldOf(100, 60));
    EXPECT_EQ(board->drawable_texture->Version(), version + 1) << "one write per step";
    EXPECT_EQ(Painted(board), 49) << "one 7 x 7 square of the default width 3";
    // Width 3 reaches three pixels to each side of the centre, so the square runs from (97, 57) to
    // (103, 63) and pixel 104 is the first one outside it.
    EXPECT_EQ(At(board, 97, 57), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(board, 103, 63), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(board, 104, 60), kClean);

    board->PenBrush(WorldOf(120, 60));
    EXPECT_EQ(board->drawable_texture->Version(), version + 2);
    // The 21 overlapping squares cover columns 97 to 123, which is 27 columns of 7 pixels, or 189.
    EXPECT_EQ(Painted(board), 27 * 7) << "a square at each of the 21 points from 100 to 120";
    // The stroke's last point is kept in pixels, not in world units.
    EXPECT_EQ(board->previous_drag_position, (Vector2{120, 60}));

    board->PenBrush(WorldOf(120, 60));
    EXPECT_EQ(Painted(board), 27 * 7) << "no distance: one stamp where it was";
}

TEST_F(DrawingBoardTest, StampsAtTheBordersPaintOnlyWhatLiesOnTheBoard) {
    // A square cut by a border keeps the part on the board. At x 1 the columns -2 to 4 shrink to 0
    // to 4, so 5 x 7; at the top row 119 the rows 116 to 122 shrink to 116 to 119, so 7 x 4.
    struct Case {
        const char* name;
        Vector2 center;
        int thickness;
        Color colour;
        int painted;
    } cases[] = {
        {"inside", {100, 60}, 3, {1, 0, 0, 1}, 49},
        {"truncated centre", {100.9f, 60.9f}, 3, {1, 0, 0, 1}, 49},
        {"left border", {1, 60}, 3, {1, 0, 0, 1}, 5 * 7},
        {"right border", {W - 2, 60}, 3, {1, 0, 0, 1}, 5 * 7},
        {"top row", {100, H - 1}, 3, {1, 0, 0, 1}, 7 * 4},
        {"bottom row", {100, 0}, 3, {1, 0, 0, 1}, 7 * 4},
        {"corner", {0, 0}, 3, {1, 0, 0, 1}, 4 * 4},
        {"wider pen", {100, 60}, 5, {0, 0, 1, 1}, 11 * 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->ResetCanvas();
        // MarkPixelsToColour works on this buffer and ApplyMarkedPixelChanges writes it to the
        // texture. Without reloading it after the reset, the squares of earlier cases would come
        // back.
        board->cur_colors = board->drawable_texture->GetPixels();
        board->MarkPixelsToColour(c.center, c.thickness, c.colour);
        board->ApplyMarkedPixelChanges();
        EXPECT_EQ(Painted(board), c.painted);
    }
}

TEST_F(DrawingBoardTest, AStrokeThatLeavesTheBoardStopsItsSoundAndStartsAfreshWhenItComesBack) {
    board->Drawing(WorldOf(40, 60));
    EXPECT_TRUE(SoundPlaying());
    EXPECT_THAT(engine::AudioSystem::History().back().clip, "chalk writing sound_1Sec");
    board->Drawing(WorldOf(60, 60));
    const int line = Painted(board);
    EXPECT_EQ(line, 27 * 7);

    board->Drawing({8, 0}); // beside the board
    EXPECT_FALSE(SoundPlaying());
    // The default vector means that no stroke is under way. Had (60, 60) been kept, the next point
    // at (160, 60) would be joined to it and pixel (110, 60) would be painted.
    EXPECT_EQ(board->previous_drag_position, (Vector2{}));
    board->Drawing(WorldOf(160, 60));
    EXPECT_EQ(Painted(board), line + 49) << "one square where it came back, no join";
    EXPECT_EQ(At(board, 110, 60), kClean);
    EXPECT_TRUE(SoundPlaying());

    board->Drawing(WorldOf(0, 60)); // on the edge: not strictly inside
    EXPECT_FALSE(SoundPlaying());
}

TEST_F(DrawingBoardTest, TheBoardPaintsAtTheFirstFingerAndALiftEndsTheStroke) {
    Down(0, ScreenOf(WorldOf(100, 60)));
    EXPECT_EQ(Painted(board), 49);
    Down(1, ScreenOf(WorldOf(40, 30)));
    EXPECT_EQ(Painted(board), 49) << "a second finger does not paint";
    MoveTo(0, ScreenOf(WorldOf(130, 60)));
    // The line has to cover more than the 189 pixels of a 20-pixel drag; drawn in full to pixel
    // 130 it would cover 37 x 7 = 259.
    EXPECT_GT(Painted(board), 49 + 20 * 7) << "the drag drew a line from the first point";
    // Finger 1 is still down at this moment, so the stroke ends by the lift of the finger that
    // painted.
    Up(0, ScreenOf(WorldOf(130, 60)));
    EXPECT_EQ(board->previous_drag_position, (Vector2{}));
    Up(1, ScreenOf(WorldOf(40, 30)));
}

class MarkersTest : public DrawingBoardTest {
protected:
    // A marker at y -4 is one unit tall and its top is at -3.5; raised by half a unit it just
    // reaches the board's lower edge at -3. The colour is set before SetISystem, when the marker
    // joins its board.
    DrawingSettings* MakeMarker(const std::string& name, colors colour, float x) {
        auto* m = MakeEntity<DrawingSettings>(name, nullptr, {x, -4, 0}, {0.4f, 1});
        m->marker_color = colour;
        m->SetIsStatic(true);
        m->SetISystem(system);
        return m;
    }
};

TEST_F(MarkersTest, ChoosingAMarkerSetsTheChalkRaisesItAndLowersTheOneBefore) {
    DrawingSettings* red = MakeMarker("Red", colors::RED, -2);
    DrawingSettings* blue = MakeMarker("Blue", colors::BLUE, -1);
    DrawingSettings* white = MakeMarker("White", colors::WHITE, 0);
    EXPECT_EQ(red->drawables.Get(), board) << "found beside it";
    EXPECT_EQ(board->drawingSetting.size(), 3u) << "each marker joins its board";
    // Markers glide to their height, so the test gives them a second before it reads positions.
    StepSeconds(1);
    EXPECT_NEAR(red->LocalPosition().y, -3.5f, 1e-4) << "the board's colour: raised";
    EXPECT_NEAR(blue->LocalPosition().y, -4, 1e-4);

    // Width and alpha are moved off their defaults to show that choosing a colour resets both, not
    // the colour alone.
    board->Pen_Width = 9;
    board->Pen_Colour.a = 0.3f;
    EXPECT_TRUE(blue->OnTap({}, 0));
    EXPECT_EQ(board->Pen_Colour, (Color{0, 0, 1, 1}));
    EXPECT_EQ(board->Pen_Width, 3);
    EXPECT_EQ(board->penColor, colors::BLUE);
    EXPECT_EQ(engine::AudioSystem::History().back().clip, "number click sound");
    StepSeconds(1);
    EXPECT_NEAR(blue->LocalPosition().y, -3.5f, 1e-4);
    EXPECT_NEAR(red->LocalPosition().y, -4, 1e-4) << "the one chosen before goes down";
    EXPECT_NEAR(white->LocalPosition().y, -4, 1e-4);

    // The value arrives as text and has to be read as a number.
    ASSERT_TRUE(engine::SendMessage(white->GetSceneObject(), "SetTransparency", "0.5"));
    EXPECT_FLOAT_EQ(board->Pen_Colour.a, 0.5f);
    white->OnTap({}, 0);
    EXPECT_EQ(board->Pen_Colour, (Color{1, 1, 1, 1})) << "a new colour brings alpha 1 back";
}

TEST_F(MarkersTest, TheDusterWipesATallPatchAboveTheFingerAndGivesTheChalkBack) {
    auto* duster = MakeEntity<Duster>("Duster", nullptr, {3, -1.7f, -1}, {1, 0.5f});
    duster->SetISystem(system);
    EXPECT_TRUE(duster->IsStatic());
    // Green is neither the default chalk nor a marker's choice, so finding it again after the wipe
    // shows that the duster stored the pen and gave it back.
    board->Pen_Colour = {0, 1, 0, 1};
    // With the whole board white, the clean pixels are exactly those the duster wiped, which is
    // why the count below subtracts the painted ones from W * H.
    board->cur_colors.assign(W * H, Color32{255, 255, 255, 255});
    board->ApplyMarkedPixelChanges();

    const Vector2 finger{3, -1.7f};
    Down(0, ScreenOf(finger));
    EXPECT_FALSE(duster->IsStatic()) << "lifted while it wipes";
    EXPECT_EQ(board->Pen_Width, Drawable::DUSTER_WIDTH);
    // The wiped patch hangs on a point WIPE_ABOVE over the finger, not on the finger itself.
    const Vector2 centre = board->WorldToPixelCoordinates(finger + Vector2{0, Duster::WIPE_ABOVE});
    EXPECT_EQ(W * H - Painted(board), 13 * 96) << "13 pixels wide, 96 tall";
    const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    // The patch is not centred: it runs from 7 left to 5 right of this pixel, 7 + 1 + 5 = 13, and
    // from 50 below to 45 above it, 50 + 1 + 45 = 96. The four checks pin both ends of each span.
    EXPECT_EQ(At(board, cx - 7, cy - 50), kClean);
    EXPECT_EQ(At(board, cx + 5, cy + 45), kClean);
    EXPECT_NE(At(board, cx + 6, cy), kClean);
    EXPECT_NE(At(board, cx, cy + 46), kClean);
    EXPECT_EQ(engine::AudioSystem::History().back().clip, "duster sound01sec");

    Up(0, ScreenOf(finger));
    EXPECT_EQ(board->Pen_Colour, (Color{0, 1, 0, 1})) << "the chalk chosen before";
    EXPECT_EQ(board->Pen_Width, 3);
    EXPECT_TRUE(duster->IsStatic());
    EXPECT_EQ(board->previous_drag_position, (Vector2{}));
    StepSeconds(1);
    EXPECT_NEAR((duster->LocalPosition() - Vector3{3, -1.7f, -1}).Magnitude(), 0, 1e-4) << "home again";
    EXPECT_EQ(duster->GetTransform()->Parent(), board->GetTransform()->Parent());
}

TEST_F(MarkersTest, ARaisedMarkerIsSavedAtItsPlace) {
    DrawingSettings* red = MakeMarker("Red", colors::RED, -2);
    red->SetGUID("marker-guid");
    StepSeconds(1);
    ASSERT_NEAR(red->LocalPosition().y, -3.5f, 1e-4);
    const engine::Json record = red->ToJSON(engine::Json());
    EXPECT_EQ(engine::json::AsFloat(record["pos_y"]), -4) << "else it would climb half a unit each visit";
    // Writing the record must not move the marker on screen; the lowered height belongs in the
    // record alone.
    EXPECT_NEAR(red->LocalPosition().y, -3.5f, 1e-4);
}

} // namespace
