// The listing scripts read, as the game prints it and as the script step `list FILE` writes it: entity
// lines with their scene, then the controls a finger can press, the game manager's own ones included.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class ListingRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    // The lines of the run's output that are listing lines.
    std::string PrintedListing() const {
        std::istringstream lines(output);
        std::string listing;
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.front() == '{') listing += line + "\n";
        return listing;
    }
    std::string output;
};

TEST_F(ListingRunTest, TheListStepWritesWhatTheOptionPrintsAndNamesTheKeptControlsScene) {
    const auto file = dataDir / "listing.jsonl";
    std::ofstream(dataDir / "list.script") << "list " << file.string() << "\nquit\n";
    ASSERT_EQ(Run("--scene Room --list-entities --script " + (dataDir / "list.script").string()), 0) << output;
    const std::string printed = PrintedListing();
    EXPECT_EQ(engine::Files::ReadText(file).value_or(""), printed) << "the same listing at the same moment";

    engine::Json ball = testsupport::ListedEntity(printed, "Ball");
    ASSERT_FALSE(ball.is_null()) << printed;
    EXPECT_EQ(ball["scene"], "Room");
    EXPECT_EQ(ball["class"], "IOSimple");
    engine::Json back = testsupport::ListedEntity(printed, "BackButton");
    ASSERT_FALSE(back.is_null()) << printed;
    EXPECT_EQ(back["scene"], "DontDestroyOnLoad") << "the game manager's canvas lives across loads";
    EXPECT_EQ(back["ui"], true);
    EXPECT_FALSE(back.contains("label")) << "the back button is an arrow picture, without a word";
    EXPECT_EQ(back["interactable"], true);
    // Controls come after every entity line.
    EXPECT_LT(printed.find("\"Ball\""), printed.find("\"BackButton\""));
}

TEST_F(ListingRunTest, TheConsentDialogIsListedLastOverTheHomeSceneAndItsConfirmIsAControl) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const std::string printed = PrintedListing();
    std::istringstream lines(printed);
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    auto confirm = engine::json::Parse(last);
    ASSERT_TRUE(confirm) << printed;
    EXPECT_EQ((*confirm)["name"], "Confirm") << "the dialog over everything comes last: " << printed;
    EXPECT_EQ((*confirm)["scene"], "HomeScreen");
    EXPECT_EQ((*confirm)["class"], "UiButton");
    EXPECT_EQ((*confirm)["label"], "Confirm");
    engine::Json agree = testsupport::ListedEntity(printed, "Agree");
    ASSERT_FALSE(agree.is_null()) << printed;
    EXPECT_EQ(agree["class"], "UiToggle");
}

TEST_F(ListingRunTest, AListThatCannotBeWrittenFailsTheRunAfterTheRestOfTheScript) {
    // A folder where the file should be; the shot after it is still taken.
    std::ofstream(dataDir / "bad.script") << "list " << dataDir.string() << "\nshot " << (dataDir / "after.png").string()
                                          << "\nquit\n";
    EXPECT_EQ(Run("--scene Room --script " + (dataDir / "bad.script").string()), 6) << output;
    EXPECT_NE(output.find("script line 1: listing " + dataDir.string() + " not saved"), std::string::npos) << output;
    EXPECT_TRUE(engine::Files::Exists(dataDir / "after.png"));
}

} // namespace
