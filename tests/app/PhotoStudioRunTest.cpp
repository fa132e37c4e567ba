// The object library's room "Photo studio", played headless as a child would: the toy camera opened
// and its shutter pressed, the grown-up seated in the photo booth, the back key, and a second visit
// that shows both photos from their files.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/RunHelpers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PhotoStudioRunTest : public testsupport::HeadlessTest {
protected:
    static constexpr int kLift = 150; // screen pixels a picked-up thing rides above the finger

    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene PhotoStudio " + args, output); }
    using Rect = testsupport::ScreenRect;
    static Rect RectOf(const std::string& listing, const std::string& name) {
        engine::Json e = testsupport::ListedEntity(listing, name);
        EXPECT_FALSE(e.is_null()) << name << " is listed: " << listing;
        return testsupport::RectOf(e);
    }
    static std::string Tap(Rect r) { return testsupport::TapOn(r, 0.1, 1); }
    // Lets the figure go with its centre raised over the seat, clear of the floor.
    static std::string Drag(Rect a, Rect b, int up) {
        int x1 = b.cx(), y1 = b.cy() + kLift - up;
        std::ostringstream s;
        s << "down 0 " << a.cx() << " " << a.cy() << "\nwait 0.3\n";
        for (int i = 1; i <= 12; ++i)
            s << "move 0 " << a.cx() + (x1 - a.cx()) * i / 12 << " " << a.cy() + (y1 - a.cy()) * i / 12 << "\nframes 2\n";
        s << "wait 0.2\nup 0 " << x1 << " " << y1 << "\nwait 4\n";
        return s.str();
    }
    std::filesystem::path Stored(const std::string& file) const { return dataDir / "save" / "Storage" / file; }
    std::string output;
};

TEST_F(PhotoStudioRunTest, ShutterAndBoothEachLeaveAFramedPhotoThatTheNextVisitShows) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const std::string first = output;
    // Open the viewfinder and list what it shows, so the shutter is pressed where it is.
    std::ofstream(dataDir / "open.script") << "wait 7\n" << Tap(RectOf(first, "ToyCamera"))
                                           << "list " << (dataDir / "open.txt").string() << "\nback\nwait 1\n";
    ASSERT_EQ(Run("--script " + (dataDir / "open.script").string()), 0) << output;
    const std::string open = engine::Files::ReadText(dataDir / "open.txt").value_or("");
    const Rect shutter = RectOf(open, "Shutter");

    std::ofstream(dataDir / "play.script") << "wait 7\n" << Tap(RectOf(first, "ToyCamera")) << Tap(shutter) << "wait 3\n"
                                           << Drag(RectOf(first, "GrownUp"), RectOf(first, "BoothSeat"), 70)
                                           << "back\nwait 1\n";
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    // The shutter's photo: the viewfinder's picture with the opaque black border.
    auto bytes = engine::Files::ReadBytes(Stored("PhotoStudio9SavedScreen.png"));
    ASSERT_TRUE(bytes) << output;
    auto picture = engine::Texture::LoadFromPNG(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 256);
    EXPECT_EQ(picture->Height(), 156);
    for (auto [x, y] : {std::pair{0, 0}, {5, 80}, {128, 4}, {128, 151}, {251, 80}, {255, 155}}) {
        engine::Color32 p = picture->GetPixel(x, y);
        EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 0 && p.a == 255) << x << "," << y;
    }
    engine::Color32 inside = picture->GetPixel(128, 78);
    EXPECT_FALSE(inside.r == 0 && inside.g == 0 && inside.b == 0) << "the room shows inside the border";
    // The booth's photo is the next number.
    EXPECT_TRUE(std::filesystem::exists(Stored("PhotoStudio8SavedScreen.png"))) << output;

    auto saved = engine::json::Parse(engine::Files::ReadText(Stored("PhotoStudio.json")).value_or(""));
    ASSERT_TRUE(saved) << output;
    std::vector<std::string> paths;
    for (const engine::Json& item : (*saved)["items"])
        if (item["guid"] == "demo-photo") paths.push_back(engine::json::AsString(item["spritePath"]));
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"PhotoStudio8SavedScreen.png", "PhotoStudio9SavedScreen.png"}));

    // The second visit: both photos are back, showing their files (no blank picture), and the counter
    // starts from them.
    std::ofstream(dataDir / "visit.script") << "wait 7\n" << Tap(RectOf(first, "ToyCamera"))
                                            << "list " << (dataDir / "visit.txt").string() << "\nback\nwait 1\n";
    ASSERT_EQ(Run("--verbose --script " + (dataDir / "visit.script").string()), 0) << output;
    EXPECT_EQ(output.find("blank picture"), std::string::npos) << output;
    const std::string visit = engine::Files::ReadText(dataDir / "visit.txt").value_or("");
    int photos = 0;
    std::istringstream lines(visit);
    for (std::string line; std::getline(lines, line);) photos += line.find("\"name\":\"Photo\"") != std::string::npos;
    EXPECT_EQ(photos, 2) << visit;
}

} // namespace
