/*
 * Checks that text scripts of input steps parse into typed steps with line numbers, and that a
 * player turns those steps into engine frames. The parsing tests need no engine; loading and
 * playing run on the headless fixture. In the playing tests a recorder registered with the input
 * router stamps pointer events and back presses with the frame count, so one list of strings shows
 * both order and timing. Screenshots and listings go through callbacks set by the tests, and
 * failures there are counted while the run goes on.
 */
#include "engine/input/InputScript.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace engine;
using testing::ElementsAre;

namespace {

using Kind = ScriptStep::Kind;

// Records a failure without stopping the test, since gtest's ASSERT macros cannot be used in a
// function that returns a value. A failed parse comes back as an empty script, so callers that
// index steps assert the size first.
InputScript MustParse(std::string_view text) {
    std::string error;
    auto script = InputScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
}

TEST(InputScriptParse, ReadsEveryStepKindAndSkipsBlankAndCommentLines) {
    auto script = MustParse("# a bug report\r\n"
                            "down 0 100 50.5\r\n"
                            "\n"
                            "  move -1 110 60\n"
                            "up 14 1e2 0\n"
                            "   # indented comment\n"
                            "back\npause\nresume\n"
                            "wait 0.5\n"
                            "frames 7\n"
                            "shot out/first try.PNG  \n"
                            "quit");
    ASSERT_EQ(script.steps.size(), 10u);
    auto& s = script.steps;
    EXPECT_EQ(s[0].kind, Kind::Down);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[0].pointerId, 0);
    EXPECT_EQ(s[0].position, Vector2(100, 50.5f));
    EXPECT_EQ(s[1].kind, Kind::Move);
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[1].pointerId, -1);
    EXPECT_EQ(s[2].kind, Kind::Up);
    EXPECT_EQ(s[2].pointerId, 14);
    EXPECT_EQ(s[2].position, Vector2(100, 0));
    EXPECT_EQ(s[3].kind, Kind::Back);
    EXPECT_EQ(s[3].line, 7);
    EXPECT_EQ(s[4].kind, Kind::Pause);
    EXPECT_EQ(s[5].kind, Kind::Resume);
    EXPECT_EQ(s[6].kind, Kind::Wait);
    EXPECT_EQ(s[6].frames, 30);
    EXPECT_EQ(s[7].kind, Kind::Frames);
    EXPECT_EQ(s[7].frames, 7);
    EXPECT_EQ(s[8].kind, Kind::Shot);
    // Inner spaces belong to the file name while the trailing ones are cut, and the PNG ending is
    // accepted in upper case.
    EXPECT_EQ(s[8].file, "out/first try.PNG");
    EXPECT_EQ(s[9].kind, Kind::Quit);
    EXPECT_EQ(s[9].line, 13);
}

TEST(InputScriptParse, WaitRoundsUpToWholeFramesOfAtLeastOne) {
    struct Case {
        const char* seconds;
        // Seconds times 60, rounded up: 0.51 gives 30.6, so 31 frames, and 0 still takes one. 4.15
        // is the delicate case: in double arithmetic 4.15 * 60 lands just above 249, so a plain
        // ceil would give 250.
        int frames;
    } cases[] = {{"0", 1}, {"0.001", 1}, {"0.1", 6}, {"0.5", 30}, {"0.51", 31}, {"1", 60}, {"2.25", 135}, {"4.15", 249}};
    for (const auto& c : cases) {
        auto script = MustParse(std::string("wait ") + c.seconds);
        ASSERT_EQ(script.steps.size(), 1u);
        EXPECT_EQ(script.steps[0].frames, c.frames) << c.seconds;
    }
}

TEST(InputScriptParse, BadLineGivesItsNumberAndWhy) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"down 0 1 2\n\n# c\njump 3", "line 4: unknown step 'jump'"},
        {"DOWN 0 1 2", "line 1: unknown step 'DOWN'"},
        {"down 0 10", "line 1: 'down' needs ID X Y"},
        {"back\r\nmove 0 1 2 3", "line 2: 'move' needs ID X Y"},
        {"up one 1 2", "line 1: bad pointer id 'one'"},
        {"up 0 1,5 2", "line 1: bad position '1,5 2'"},
        {"down 0 nan 2", "line 1: bad position 'nan 2'"},
        {"back now", "line 1: 'back' takes nothing after it"},
        {"quit 1", "line 1: 'quit' takes nothing after it"},
        {"wait", "line 1: 'wait' needs SECONDS, a number from 0 up"},
        {"wait -1", "line 1: 'wait' needs SECONDS, a number from 0 up"},
        {"wait 1 2", "line 1: 'wait' needs SECONDS, a number from 0 up"},
        {"frames 1.5", "line 1: 'frames' needs N, a whole number from 0 up"},
        {"frames -2", "line 1: 'frames' needs N, a whole number from 0 up"},
        {"shot", "line 1: 'shot' needs a FILE.png"},
        {"shot .png", "line 1: 'shot' needs a FILE.png"},
        {"shot picture.jpg", "line 1: 'shot' needs a FILE.png"},
        {"list", "line 1: 'list' needs a FILE"},
        {"list   \t", "line 1: 'list' needs a FILE"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

class InputScriptLoad : public testsupport::HeadlessTest {};

TEST_F(InputScriptLoad, ReadsAFileAndReportsAMissingOne) {
    auto dir = dataDir;
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "run.txt", "frames 2\nquit\n"));
    std::string error;
    auto script = InputScript::Load(dir / "run.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps.size(), 2u);
    EXPECT_FALSE(InputScript::Load(dir / "missing.txt", error));
    EXPECT_THAT(error, testing::HasSubstr("missing.txt"));
}

// Accepts each press, which makes it the owner that gets the later move and up of that pointer. An
// entry reads like 'down 0 (100,550)@1': event, pointer id, position, frame.
class Recorder : public IPointerReceiver {
public:
    std::vector<std::string> log;
    bool OnPointerDown(PointerEventData& d) override {
        Note("down", d);
        return true;
    }
    void OnPointerDrag(PointerEventData& d) override { Note("move", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }

private:
    void Note(const char* what, const PointerEventData& d) {
        log.push_back(std::string(what) + " " + std::to_string(d.pointerId) + " (" + NumberText::FormatFloat(d.position.x) +
                      "," + NumberText::FormatFloat(d.position.y) + ")@" + std::to_string(Time::FrameCount()));
    }
};

class ScriptPlayerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Scripts give y from the top and the engine counts it from the bottom, so the expected
        // positions depend on this height: 50 becomes 600 - 50 = 550.
        Input::SetScreenSize(800, 600);
        Input::Router().Add(&recorder);
        Input::OnBack().Add([this] { recorder.log.push_back("back@" + std::to_string(Time::FrameCount())); });
    }
    Recorder recorder;
};

TEST_F(ScriptPlayerTest, PlaysStepsAtConvertedPositionsAndStopsAtQuit) {
    // Each pointer or back step takes a frame of its own: down 1, move 2, then the wait 3 to 32,
    // up 33. The shot takes none and so shares frame 33, 'frames 3' runs 34 to 36, and back lands
    // on 37. Quit ends the run there, so the last step is never reached.
    ScriptPlayer player(MustParse("down 0 100 50\n"
                                  "move 0 110 60\n"
                                  "wait 0.5\n"
                                  "up 0 120 70\n"
                                  "shot a.png\n"
                                  "frames 3\n"
                                  "back\n"
                                  "quit\n"
                                  "frames 100\n"));
    std::vector<std::string> shots;
    player.screenshot = [&](const std::string& file) {
        shots.push_back(file + "@" + std::to_string(Time::FrameCount()));
        return true;
    };
    player.Play();

    EXPECT_THAT(recorder.log, ElementsAre("down 0 (100,550)@1", "move 0 (110,540)@2", "up 0 (120,530)@33", "back@37"));
    EXPECT_THAT(shots, ElementsAre("a.png@33"));
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(player.QuitReached());
    EXPECT_EQ(player.FramesRun(), 37);
    EXPECT_EQ(Time::FrameCount(), 37);
    EXPECT_FALSE(player.Tick());
    EXPECT_EQ(Time::FrameCount(), 37);
}

TEST_F(ScriptPlayerTest, TicksOneFrameAtATimeAndFinishesWithoutQuit) {
    ScriptPlayer player(MustParse("pause\nframes 0\nresume\nshot b.png"));
    EXPECT_TRUE(player.Tick());
    EXPECT_TRUE(Engine::IsPaused());
    EXPECT_FALSE(player.Finished());
    // 'frames 0' takes no frame, so this one call passes over it and runs the frame of 'resume'.
    EXPECT_TRUE(player.Tick());
    EXPECT_FALSE(Engine::IsPaused());

    LogCapture capture;
    EXPECT_FALSE(player.Tick()); // the shot takes no frame; nothing to save it with
    EXPECT_TRUE(player.Finished());
    EXPECT_FALSE(player.QuitReached());
    EXPECT_EQ(player.FramesRun(), 2);
    EXPECT_EQ(player.FailedShots(), 1);
    EXPECT_TRUE(capture.Contains("line 4"));
}

TEST_F(ScriptPlayerTest, ListStepWritesAtItsFrameAndAFailureIsCountedApartFromShots) {
    ScriptPlayer player(MustParse("frames 2\nlist out/first list.jsonl \nlist missing/dir/x\nlist throws\nshot a.png\n"));
    std::vector<std::string> lists;
    player.screenshot = [](const std::string&) { return true; };
    player.listing = [&](const std::string& file) -> bool {
        // Thrown before the entry is pushed, so this name is missing from the list. The player has
        // to catch it: this and the false return below both add to the failed lists.
        if (file == "throws") throw std::runtime_error("listing broke");
        lists.push_back(file + "@" + std::to_string(Time::FrameCount()));
        return file != "missing/dir/x";
    };
    LogCapture capture;
    player.Play();
    EXPECT_THAT(lists, ElementsAre("out/first list.jsonl@2", "missing/dir/x@2"));
    EXPECT_EQ(player.FailedLists(), 2);
    EXPECT_EQ(player.FailedShots(), 0);
    EXPECT_TRUE(capture.Contains("script line 3: listing missing/dir/x not saved"));
    EXPECT_TRUE(capture.Contains("listing broke"));
}

TEST_F(ScriptPlayerTest, FailedScreenshotIsCountedAndTheRunGoesOn) {
    ScriptPlayer player(MustParse("shot full-disk.png\nshot throws.png\nback\n"));
    player.screenshot = [](const std::string& file) -> bool {
        if (file == "throws.png") throw std::runtime_error("no renderer");
        return false;
    };
    LogCapture capture;
    player.Play();
    // A false return and an exception count alike, and neither uses a frame: the back step after
    // them still runs in frame 1.
    EXPECT_EQ(player.FailedShots(), 2);
    EXPECT_TRUE(capture.Contains("no renderer"));
    EXPECT_THAT(recorder.log, ElementsAre("back@1"));
}

} // namespace
