/*
 * Runs the headless game and checks what it leaves behind: the device calls recorded in
 * save/device.jsonl, a folder under save and the log text captured in output. A test has to finish
 * its run before it counts calls, because the counts come from the file on disk and not from
 * output.
 */
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PluginRunTest : public testsupport::HeadlessTest {
protected:
    // The device stand-ins' calls of the last run, one JSON object a line.
    std::vector<engine::Json> DeviceCalls() {
        std::vector<engine::Json> calls;
        // A missing file reads as empty text and gives no calls, so an expected count of 1 then
        // fails with 0. Lines that do not parse are skipped.
        std::istringstream lines(engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);)
            if (auto call = engine::json::Parse(line)) calls.push_back(*call);
        return calls;
    }
    // The arguments must match as a whole: a load with the right kind but another placement, or
    // with an extra key, is not counted.
    int Count(const std::string& service, const std::string& call, const engine::Json& args) {
        int n = 0;
        for (const auto& c : DeviceCalls()) n += c["service"] == service && c["call"] == call && c["args"] == args;
        return n;
    }
    std::string output;
};

} // namespace

TEST_F(PluginRunTest, TheGamesStartLoadsOneRewardedAndOneInterstitialAdvertAtTheDefaultPlacement) {
    ASSERT_EQ(testsupport::RunGame(dataDir, "--frames " + std::to_string(testsupport::kFramesToHome), output), 0) << output;
    EXPECT_EQ(Count("adverts", "load", {{"kind", "rewarded"}, {"placement", "Default"}}), 1) << output;
    EXPECT_EQ(Count("adverts", "load", {{"kind", "interstitial"}, {"placement", "Default"}}), 1) << output;
    EXPECT_EQ(Count("analytics", "checkDependencies", engine::Json::object()), 1) << output;
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "save" / "MoreApps"));
}

TEST_F(PluginRunTest, TheDemoTableIsReadWithoutComplaintAndABadVersionIsLogged) {
    auto device = dataDir / "phone.json";
    std::ofstream(device) << R"({"language": "French", "appVersion": "1.2.3"})";
    ASSERT_EQ(testsupport::RunGame(dataDir, "--device " + device.string() + " --frames " + std::to_string(testsupport::kFramesToHome), output), 0) << output;
    // The manager's name anywhere in the output counts as a complaint.
    EXPECT_EQ(output.find("LocalizationManager"), std::string::npos) << output;
    EXPECT_NE(output.find("'1.2.3' is not a number"), std::string::npos) << output;
}
