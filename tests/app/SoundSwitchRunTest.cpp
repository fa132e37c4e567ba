// One sound setting for the whole game: "Music Off" on the home screen, and the sound switch of the room
// the child then enters shows the same, off; its first tap turns the sound on again.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class SoundSwitchRunTest : public testsupport::HeadlessTest {
protected:
    std::string output;
    int Volume() const {
        auto prefs = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "prefs.json").value_or(""));
        return prefs ? engine::json::AsInt((*prefs)["Global_volume"]["int"], -1) : -1;
    }
};

TEST_F(SoundSwitchRunTest, MusicOffAtHomeIsTheRoomsSwitchOffAndItsFirstTapTurnsTheSoundOn) {
    const std::string room = (dataDir / "room.list").string(), tapped = (dataDir / "tapped.list").string();
    // Consent, "Music On" at (900, 60) turned off, then Play, Underwater Town and the Coral Kitchen.
    std::ofstream(dataDir / "sound.script") << "frames 30\nwait 7.5\ndown 0 640 340\nup 0 640 340\nframes 5\n"
                                               "down 0 640 550\nup 0 640 550\nwait 1\ndown 0 900 60\nup 0 900 60\nwait 0.5\n"
                                               "down 0 640 400\nup 0 640 400\nwait 3\ndown 0 174 390\nup 0 174 390\nwait 3\n"
                                               "down 0 940 390\nup 0 940 390\nwait 8\nshot "
                                            << (dataDir / "room.png").string() << "\nlist " << room
                                            << "\ndown 0 1178 92\nup 0 1178 92\nwait 0.5\nlist " << tapped << "\nquit\n";
    ASSERT_EQ(testsupport::RunGame(dataDir, "--clock \"2027-03-01 10:00:00\" --script " + (dataDir / "sound.script").string(), output),
              0)
        << output;
    const std::string inRoom = engine::Files::ReadText(room).value_or("");
    engine::Json off = testsupport::ListedEntity(inRoom, "SoundOff");
    ASSERT_FALSE(off.is_null()) << "the room's switch says off, as the home screen did: " << inRoom;
    EXPECT_EQ(off["rect"], (engine::Json{1130, 44, 96, 96})) << "the script taps its middle";
    EXPECT_TRUE(testsupport::ListedEntity(inRoom, "SoundOn").is_null()) << inRoom;

    const std::string afterTap = engine::Files::ReadText(tapped).value_or("");
    EXPECT_FALSE(testsupport::ListedEntity(afterTap, "SoundOn").is_null()) << "one tap turns it on: " << afterTap;
    EXPECT_TRUE(testsupport::ListedEntity(afterTap, "SoundOff").is_null()) << afterTap;
    EXPECT_EQ(Volume(), 1) << "and stores the one setting";
}

} // namespace
