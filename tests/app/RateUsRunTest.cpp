// The rate-us prompt in a game run: three minutes in the demo room, four stars, the gate, the store page.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class RateUsRunTest : public testsupport::HeadlessTest {
protected:
    std::string output;
};

TEST_F(RateUsRunTest, ThreeMinutesInARoomBringTheStarsAndFourStarsPassTheGateToTheStorePage) {
    auto script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "rate-us.script");
    ASSERT_TRUE(script);
    const std::string shot = (dataDir / "stars.png").string();
    // The 6 is the length of the placeholder. The script must contain it, since replace throws
    // std::out_of_range when find returns npos. Only the first occurrence is filled in.
    script->replace(script->find("@SHOT@"), 6, shot);
    std::ofstream(dataDir / "rate.script") << *script;
    // The store host given here is the one the recorded address must start with below.
    std::ofstream(dataDir / "phone.json") << R"({"appVersion": "2", "hosts": {"store": "https://store.test"}})";
    ASSERT_EQ(testsupport::RunGame(dataDir, "--device " + (dataDir / "phone.json").string() + " --scene Room --script " +
                                                (dataDir / "rate.script").string(),
                                   output),
              0)
        << output;
    // An absent or unparsable preference file stops the test here, before the value is
    // dereferenced.
    auto prefs = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "prefs.json").value_or(""));
    ASSERT_TRUE(prefs) << output;
    EXPECT_EQ((*prefs)["RATE_THE_APP"]["int"], 1) << prefs->dump();
    const std::string calls = engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or("");
    EXPECT_NE(calls.find(R"("url":"https://store.test/store/apps/details?id=com.ovra.mopo.skyhop")"), std::string::npos);
    // The screenshot shows the dialog: the fourth star is gold, the fifth is not.
    auto picture = engine::Texture::LoadFromFile(shot);
    ASSERT_TRUE(picture);
    // GetPixel counts rows from the bottom, so a y measured from the top is flipped: in a picture
    // 720 high, 340 becomes row 379. The limit on blue keeps white from passing as gold.
    auto gold = [&](int x, int yFromTop) {
        engine::Color32 c = picture->GetPixel(x, picture->Height() - 1 - yFromTop);
        return c.r > 200 && c.g > 150 && c.b < 120;
    };
    // Both points lie on one row, 100 pixels apart, so a dialog with all stars gold or none gold
    // fails one of the two checks.
    EXPECT_TRUE(gold(740, 340));
    EXPECT_FALSE(gold(840, 340));
}

} // namespace
