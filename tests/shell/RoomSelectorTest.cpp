// The tiles of the custom rooms: the thumbnail each shows, its reset button, and the reset dialog.
#include "ShellFixture.h"

#include "shell/creator/RoomSelector.h"

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Fixture for one room tile in the test world. A test first writes the files of room r1 with
// PutRoom, or leaves them out, then calls MakeTile and reads the outcome from image and reset. The
// files have to be there before MakeTile steps the frame, because the tile chooses its picture and
// its button state when it starts.
class RoomSelectorTest : public shelltest::ShellTest {
protected:
    // A tile for room "r1" with its editor picture and a hidden reset button; Start runs in the next frame.
    RoomSelector* MakeTile() {
        engine::SceneObject* tile = Make("Tile");
        tile->AddComponent<engine::RectTransform>();
        image = tile->AddComponent<engine::UiImage>();
        // Every tile gets the same sprite object, so a test can tell by pointer whether the
        // selector replaced it.
        image->sprite = editorPicture;
        reset = Make("Reset", tile->GetTransform());
        // Hidden beforehand, so a button found active was switched on by the selector.
        reset->SetActive(false);
        auto* selector = tile->AddComponent<RoomSelector>();
        selector->roomImage = image;
        selector->roomId = "r1";
        selector->resetButton = reset;
        Step();
        return selector;
    }
    // Writes pngBytes as they are, so a caller can also store a picture that does not decode.
    void PutRoom(const std::string& pngBytes) {
        Put(Writable("custom_rooms/r1.json"), "{\"items\":[]}");
        Put(Writable("custom_rooms/r1.png"), pngBytes);
    }
    static std::string Png(int width, int height) {
        std::vector<std::uint8_t> bytes = engine::Texture(width, height).EncodeToPNG();
        return std::string(bytes.begin(), bytes.end());
    }

    std::shared_ptr<engine::Sprite> editorPicture =
        engine::Sprite::Create(std::make_shared<engine::Texture>(8, 8, "editor"), engine::Rect{0, 0, 8, 8});
    engine::UiImage* image = nullptr;
    engine::SceneObject* reset = nullptr;
};

TEST_F(RoomSelectorTest, TheTileShowsTheThumbnailAtItsOwnSizeAndTheResetButtonOnlyWithAFile) {
    struct Case {
        const char* name;
        bool file;
        std::string bytes;
        bool shown; // the thumbnail replaces the editor picture
    };
    // The button follows the file and the picture follows the decoding: a corrupt or empty file
    // still gives a reset button, but the editor picture stays.
    for (const Case& c : {Case{"never visited", false, "", false}, Case{"a thumbnail", true, Png(500, 500), true},
                          Case{"another size", true, Png(64, 32), true},
                          Case{"a corrupt file", true, "\x89PNG\r\n\x1a\n not a picture", false},
                          Case{"an empty file", true, "", false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the folder is cleared for a case without files to find
        // none.
        std::filesystem::remove_all(Writable("custom_rooms"));
        if (c.file) PutRoom(c.bytes);
        // Builds a further tile and points image and reset at it; the checks below see only the
        // newest one.
        MakeTile();
        EXPECT_EQ(reset->ActiveSelf(), c.file);
        ASSERT_NE(image->sprite, nullptr);
        if (!c.shown) {
            EXPECT_EQ(image->sprite, editorPicture);
            continue;
        }
        EXPECT_NE(image->sprite, editorPicture);
        // The expected size comes from decoding the same bytes: the 64 x 32 file must give a
        // sprite rect of 64 x 32, not a fixed tile size.
        auto decoded = engine::Texture::LoadFromPNG(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(image->sprite->rect.width, decoded->Width());
        EXPECT_EQ(image->sprite->rect.height, decoded->Height());
    }
}

TEST_F(RoomSelectorTest, ResetDeletesBothFilesOnlyWhenTheAnswerIsYesAndOnTheMainThread) {
    PutRoom(Png(500, 500));
    RoomSelector* tile = MakeTile();
    std::shared_ptr<engine::Sprite> thumbnail = image->sprite;
    ASSERT_TRUE(reset->ActiveSelf());

    // Each reset takes the next answer: 1 leaves both files and the button alone, 0 deletes.
    engine::Device::Settings().alerts = {1, 0}; // "Cancel", then "Yes"
    tile->ResetRoom();
    Step(3);
    EXPECT_TRUE(std::filesystem::exists(Writable("custom_rooms/r1.json")));
    EXPECT_TRUE(std::filesystem::exists(Writable("custom_rooms/r1.png")));
    EXPECT_TRUE(reset->ActiveSelf());

    tile->ResetRoom();
    // No frame has run since the call, so a deletion inside ResetRoom itself would show here.
    EXPECT_TRUE(std::filesystem::exists(Writable("custom_rooms/r1.png"))) << "the answer waits for the next frame";
    Step(3);
    EXPECT_FALSE(std::filesystem::exists(Writable("custom_rooms/r1.json")));
    EXPECT_FALSE(std::filesystem::exists(Writable("custom_rooms/r1.png")));
    EXPECT_FALSE(reset->ActiveSelf());
    EXPECT_EQ(image->sprite, thumbnail) << "the last thumbnail stays until the tiles are built again";

    // Looks for one recorded call whose arguments hold both the question and the title; the order
    // of the calls does not matter.
    bool asked = false;
    for (const auto& call : engine::Device::Calls())
        if (call.args.dump().find("Do you want to reset this room?") != std::string::npos &&
            call.args.dump().find("Mopo") != std::string::npos)
            asked = true;
    EXPECT_TRUE(asked);
}

TEST_F(RoomSelectorTest, AnAnswerAfterTheTileWentDoesNothing) {
    PutRoom(Png(500, 500));
    RoomSelector* tile = MakeTile();
    engine::Device::Settings().alerts = {0};
    tile->ResetRoom();
    // The tile goes between the question and the frame that brings the answer. The answer is a
    // yes, so a picture still on disk shows that it had no effect.
    engine::World::DestroyImmediate(tile->GetSceneObject());
    Step(2);
    EXPECT_TRUE(std::filesystem::exists(Writable("custom_rooms/r1.png")));
}

} // namespace
