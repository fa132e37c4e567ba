// The home scene's credits panel, the feedback screen and the survey's web panel in the running game, seen in
// its screenshots.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ShellPanelsRunTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::create_directories(dataDir / "save");
        std::ofstream(dataDir / "save" / "prefs.json") << R"({"CONSENT_AGREEMENT": {"int": 1}})";
    }
    int Run(const std::string& script, const std::string& args = "") {
        std::ofstream(dataDir / "run.script") << script;
        return testsupport::RunGame(dataDir, args + " --script " + (dataDir / "run.script").string(), output);
    }
    std::shared_ptr<engine::Texture> Shot(const std::string& file) {
        auto bytes = engine::Files::ReadBytes(dataDir / file);
        auto image = bytes ? engine::Texture::LoadFromPNG(*bytes) : nullptr;
        EXPECT_NE(image, nullptr) << file;
        return image;
    }
    // Pixels of the credits' white text between two screen rows (counted from the top).
    static int TextPixels(const engine::Texture& image, int fromRow, int toRow) {
        int count = 0;
        for (int row = fromRow; row < toRow; ++row)
            for (int x = 200; x < 1080; x += 2) {
                engine::Color32 p = image.GetPixel(x, image.Height() - 1 - row);
                count += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return count;
    }
    // A screenshot's colour at a point counted from the top left, as a script names it.
    static engine::Color32 At(const engine::Texture& image, int x, int y) { return image.GetPixel(x, image.Height() - 1 - y); }
    std::string P(const std::string& file) const { return (dataDir / file).string(); }

    std::string output;
};

TEST_F(ShellPanelsRunTest, TheCreditsScrollOnTheirOwnAndWrapAroundTheViewBothWays) {
    // The settings panel's credits button, then a drag from the top of the screen to the bottom: the text's top, which
    // starts a little above the middle, goes below the view and the text wraps round to above it.
    ASSERT_EQ(Run("wait 7\ndown 0 1180 60\nup 0 1180 60\nwait 0.5\ndown 0 1095 395\nup 0 1095 395\nwait 0.5\nshot " + P("first.png") + "\nwait 1\nshot " +
                  P("later.png") + "\ndown 0 640 20\nmove 0 640 700\nup 0 640 700\nframes 1\nshot " + P("wrapped.png") +
                  "\nwait 3\nshot " + P("again.png") + "\nquit\n"),
              0)
        << output;
    auto first = Shot("first.png"), later = Shot("later.png"), wrapped = Shot("wrapped.png"), again = Shot("again.png");
    ASSERT_TRUE(first && later && wrapped && again);
    EXPECT_GT(TextPixels(*first, 150, 710), 2000) << "the credits fill the panel";
    int moved = 0;
    for (int row = 100; row < 710; row += 3)
        for (int x = 200; x < 1080; x += 3) moved += At(*first, x, row) != At(*later, x, row);
    EXPECT_GT(moved, 1000) << "a second later the text has moved";
    EXPECT_EQ(TextPixels(*wrapped, 150, 710), 0) << "the wrapped text hangs in from above the view";
    EXPECT_GT(At(*wrapped, 640, 400).b, At(*wrapped, 640, 400).r) << "the panel's backdrop is still there";
    // Scrolling on, it leaves the view at the top and comes back in from below.
    EXPECT_EQ(TextPixels(*again, 150, 560), 0);
    EXPECT_GT(TextPixels(*again, 600, 720), 100);
}

TEST_F(ShellPanelsRunTest, TheFeedbackScreenOpensFromTheHomeScreenAndTheBackKeyClosesIt) {
    // The home screen's feedback button.
    ASSERT_EQ(Run("wait 7\ndown 0 370 650\nup 0 370 650\nwait 0.5\nshot " + P("open.png") + "\nback\nwait 0.5\nshot " +
                      P("closed.png") + "\nquit\n"),
              0)
        << output;
    auto open = Shot("open.png"), closed = Shot("closed.png");
    ASSERT_TRUE(open && closed);
    engine::Color32 panel = At(*open, 640, 580), sea = At(*closed, 640, 580);
    EXPECT_GT(panel.r, 230) << "the screen's cream panel";
    EXPECT_GT(panel.g, 225);
    EXPECT_LT(sea.r, 90) << "the home scene's sea again";
    EXPECT_GT(sea.b, 170);
}

TEST_F(ShellPanelsRunTest, OpenTheSurveyShowsThePagesAddressOverTheGameAndItsCloseButtonClosesIt) {
    // The feedback button, the survey button of its panel, then the web panel's Close.
    std::ofstream(dataDir / "web.json") << R"({"hosts": {"web": "https://web.example"}})";
    ASSERT_EQ(Run("wait 7\ndown 0 370 650\nup 0 370 650\nwait 1\nlist " + P("feedback.txt") + "\ndown 0 955 590\nup 0 955 590\nwait 1\nshot " +
                      P("open.png") + "\nlist " + P("open.txt") + "\ndown 0 1150 55\nup 0 1150 55\nwait 1\nshot " + P("closed.png") +
                      "\nlist " + P("closed.txt") + "\nquit\n",
                  "--device " + P("web.json")),
              0)
        << output;
    const std::string feedback = engine::Files::ReadText(dataDir / "feedback.txt").value_or("");
    const engine::Json survey = testsupport::ListedEntity(feedback, "Survey");
    ASSERT_FALSE(survey.is_null()) << feedback;
    EXPECT_TRUE(testsupport::RectOf(survey).Holds(955, 590)) << "the script taps the listed survey button: " << survey;
    const std::string open = engine::Files::ReadText(dataDir / "open.txt").value_or("");
    const engine::Json close = testsupport::ListedEntity(open, "Close");
    ASSERT_FALSE(close.is_null()) << "the web panel's close button: " << open;
    EXPECT_TRUE(testsupport::RectOf(close).Holds(1150, 55)) << close;
    EXPECT_EQ(open.rfind("\"name\":\"Close\""), open.rfind("\"name\":")) << "listed last, on top of everything";

    // The strip across the top: dark, with the address in light letters left of the button.
    auto shown = Shot("open.png"), closed = Shot("closed.png");
    ASSERT_TRUE(shown && closed);
    int letters = 0;
    for (int y = 35; y < 75; ++y)
        for (int x = 150; x < 1030; ++x) {
            engine::Color32 p = At(*shown, x, y);
            letters += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(letters, 500) << "the page's address is written in the strip";
    EXPECT_LT(At(*shown, 20, 55).r, 80) << "the strip's dark ground";
    const std::string records = engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or("");
    EXPECT_NE(records.find(R"("link":"https://web.example/moreapps-survey/app-survey.php")"), std::string::npos) << records;

    // Closed: the web view is told so, the strip is gone and the feedback panel shows again.
    EXPECT_NE(records.find(R"({"service":"webView","call":"close")"), std::string::npos) << records;
    const std::string after = engine::Files::ReadText(dataDir / "closed.txt").value_or("");
    EXPECT_TRUE(testsupport::ListedEntity(after, "Close").is_null()) << after;
    EXPECT_FALSE(testsupport::ListedEntity(after, "Survey").is_null()) << after;
    EXPECT_GT(At(*closed, 640, 90).r, 200) << "the panel's cream, not the strip";
}

TEST_F(ShellPanelsRunTest, TheLinksScriptOpensTheStorePageWithTheGlobesReferralOnceTheGateIsPassed) {
    // A fresh start: the script gives consent itself.
    std::filesystem::remove(dataDir / "save" / "prefs.json");
    std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "links.script").value_or("");
    ASSERT_FALSE(script.empty());
    for (size_t at = script.find("\nshot "); at != std::string::npos; at = script.find("\nshot ", at + 1))
        script.insert(at + 6, dataDir.string() + "/");
    std::ofstream(dataDir / "links.json") << R"({"hosts": {"store": "https://store.example"}})";
    ASSERT_EQ(Run(script, "--device " + P("links.json")), 0) << output;
    auto credits = Shot("credits.png"), gate = Shot("gate.png");
    ASSERT_TRUE(credits && gate);
    EXPECT_GT(TextPixels(*credits, 150, 710), 2000) << "the credits are open";
    std::string records = engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or("");
    const std::string opened = R"("url":"https://store.example/store/apps/details?id=com.ovra.mopo.glimmer)"
                               R"(&referrer=utm_source%3DSkytown%26utm_campaign%3Dglobe")";
    size_t first = records.find(opened);
    EXPECT_NE(first, std::string::npos) << records;
    EXPECT_EQ(records.find(opened, first + 1), std::string::npos) << "opened once";
}

} // namespace
