// Every demo room and screen at the two common screen sizes, 1280x720 and 1920x1080: no control the child
// presses lies over a thing the child uses or over another control, as the listing places them; what the
// listing does not place (a panel's corner, a title, a curtain) is checked in the screenshots.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::ScreenRect;

struct ScreenSize {
    int width, height;
    // A length laid out for 1280x720, at this size.
    int operator()(int pixels) const { return pixels * width / 1280; }
    std::string Arg() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}};

std::string Name(const engine::Json& line) { return engine::json::AsString(line["name"]); }
std::string Class(const engine::Json& line) { return engine::json::AsString(line["class"]); }
bool IsUi(const engine::Json& line) { return line.contains("ui") && line["ui"] == true; }

// What a room's controls may lie over: the grounds and walls things stand on (the room maker's skinned ones
// too), the scroller and trash that span the room, the level picker's anchor.
bool IsBackdrop(const engine::Json& line) {
    static const std::set<std::string> kinds = {"IEMainGround", "IEWall", "IESkinnedWall", "IESkinnedFloor", "SideWall",
                                                "IOScrollingObject", "TrashSystem", "DynamicLevels"};
    return kinds.count(Class(line)) > 0;
}

bool IsArrow(const engine::Json& line) { return Class(line) == "IOPreviousScene" || Class(line) == "IONextScene"; }

// What lies under a control, or where two controls meet, in one listing: "control over thing" lines.
std::vector<std::string> Covered(const std::string& listing, ScreenSize size) {
    const ScreenRect screen{0, 0, size.width, size.height};
    std::vector<std::pair<std::string, ScreenRect>> controls, things, drawerTabs;
    for (const engine::Json& line : testsupport::ListingLines(listing)) {
        const ScreenRect r = testsupport::RectOf(line);
        if (!r.Overlaps(screen)) continue; // out of view until scrolled to, where the same check runs again
        std::ostringstream label;
        label << Name(line) << " [" << r.x << "," << r.y << "," << r.w << "," << r.h << "]";
        // The character drawer's tab peeks up from the bottom edge of every game scene, over the feet of
        // what stands in that corner, as the drawer itself slides over the room: only other controls count.
        if (Name(line) == "CharacterToggle") drawerTabs.emplace_back(label.str(), r);
        else if (IsArrow(line) || (IsUi(line) && line["interactable"] == true)) controls.emplace_back(label.str(), r);
        // A box of a few pixels is an anchor that nothing draws.
        else if (!IsUi(line) && !IsBackdrop(line) && r.w > size(20) && r.h > size(20)) things.emplace_back(label.str(), r);
    }
    std::vector<std::string> covered;
    for (const auto& [tab, r] : drawerTabs)
        for (const auto& [control, c] : controls)
            if (r.Overlaps(c)) covered.push_back(tab + " meets " + control);
    for (size_t i = 0; i < controls.size(); ++i) {
        for (const auto& [thing, r] : things)
            if (controls[i].second.Overlaps(r)) covered.push_back(controls[i].first + " over " + thing);
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].second.Overlaps(controls[j].second)) covered.push_back(controls[i].first + " meets " + controls[j].first);
    }
    return covered;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// The listed line of that name, the last (the topmost control) when several are.
engine::Json Last(const std::string& listing, const std::string& name) {
    engine::Json found;
    for (const engine::Json& line : testsupport::ListingLines(listing))
        if (Name(line) == name) found = line;
    return found;
}

class ScreenLayoutRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    // Runs a script (its @DIR@ is this test's folder) headless at a size, from a fresh save with consent given.
    int Play(const std::string& script, ScreenSize size, const std::string& args = "") {
        std::filesystem::remove_all(dataDir / "save");
        std::filesystem::create_directories(dataDir / "save");
        std::ofstream(dataDir / "save" / "prefs.json") << R"({"CONSENT_AGREEMENT": {"int": 1}})";
        std::string text = script;
        for (size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, dataDir.string());
        std::ofstream(dataDir / "run.script") << text;
        return Run("--size " + size.Arg() + " --clock \"2026-12-15 10:00:00\" " + args + " --script " +
                   (dataDir / "run.script").string());
    }
    std::string Read(const std::string& file) const { return engine::Files::ReadText(dataDir / file).value_or(""); }
    engine::Color Colour(const std::string& shot, int x, int y) const { return testsupport::MeanColour(dataDir / shot, x, y, 2); }
    // Pixels as dark as the panels' words in a screenshot's rectangle.
    int DarkPixels(const std::string& shot, const ScreenRect& r) const {
        auto bytes = engine::Files::ReadBytes(dataDir / shot);
        auto image = bytes ? engine::Texture::LoadFromPNG(*bytes) : nullptr;
        EXPECT_TRUE(image) << shot;
        if (!image) return -1;
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                engine::Color32 p = image->GetPixel(x, image->Height() - 1 - y);
                n += p.r < 110 && p.g < 110 && p.b < 120;
            }
        return n;
    }
    std::string output;
};

class RoomLayoutRunTest : public ScreenLayoutRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoomLayoutRunTest, NoControlLiesOverAThingOrAnotherControlAtEitherSize) {
    for (ScreenSize size : kSizes) {
        SCOPED_TRACE(size.Arg());
        ASSERT_EQ(Run("--size " + size.Arg() + " --clock \"2026-12-15 10:00:00\" --scene " + GetParam() +
                      " --list-entities --frames 1"),
                  0)
            << output;
        ASSERT_FALSE(testsupport::ListedEntity(output, "BackButton").is_null()) << output;
        EXPECT_EQ(Joined(Covered(output, size)), "");
    }
}

// Every scene the main road and the world cards reach, in December so the snow button shows too.
INSTANTIATE_TEST_SUITE_P(DemoScenes, RoomLayoutRunTest,
                         ::testing::Values("Room", "Showcase", "LampsAndCupboards", "WorldSelection", "UnderwaterTownLevels",
                                           "PirateTownLevels", "CityLevels", "CoralKitchen", "CaptainsCabin", "TreasureCove",
                                           "SceneCreator", "SceneCreatorRooms", "BedroomAndBathroom", "SecretPassages", "Den",
                                           "StarCave", "Attic", "Playroom", "Kitchen", "JuiceBar", "PhotoStudio", "ToyRoom",
                                           "SkyAndChalk", "GardenAndHall", "NightNursery", "LivingRoom", "AnimalTownLevels",
                                           "RigParade", "MonsterTownLevels", "MonsterKitchen", "DressingRoom",
                                           "MonsterHall", "MonsterDiningRoom", "AirportLevels",
                                           "Hangar"));

TEST_F(ScreenLayoutRunTest, TheBackButtonClearsTheDailyGiftsAndTheFeedbackPanelAndTheGatesCloseClearsItsQuestion) {
    for (ScreenSize s : kSizes) {
        SCOPED_TRACE(s.Arg());
        auto tap = [&](int x, int y) {
            return "down 0 " + std::to_string(s(x)) + " " + std::to_string(s(y)) + "\nup 0 " + std::to_string(s(x)) + " " +
                   std::to_string(s(y)) + "\nwait 1\n";
        };
        // The gift button, back; the feedback button, back; Settings, then Our Website (the year-of-birth gate).
        ASSERT_EQ(Play("wait 7\n" + tap(130, 650) + "shot @DIR@/gift.png\nlist @DIR@/gift.txt\nback\nwait 1\n" + tap(370, 650) +
                           "shot @DIR@/feedback.png\nlist @DIR@/feedback.txt\nback\nwait 1\n" + tap(1180, 60) + tap(1095, 470) +
                           "shot @DIR@/gate.png\nlist @DIR@/gate.txt\nquit\n",
                       s),
                  0)
            << output;
        for (const char* screen : {"gift", "feedback"}) {
            SCOPED_TRACE(screen);
            const std::string listing = Read(std::string(screen) + ".txt");
            const ScreenRect back = testsupport::RectOf(Last(listing, "BackButton"));
            ASSERT_GT(back.w, 0) << listing;
            for (const engine::Json& line : testsupport::ListingLines(listing)) {
                if (engine::json::AsString(line["scene"]) == "DontDestroyOnLoad" && Name(line) != "BackButton") {
                    EXPECT_FALSE(back.Overlaps(testsupport::RectOf(line))) << Name(line);
                }
            }
            // Beside and below the button the dimmed home screen shows, not the panel's cream.
            const std::string shot = std::string(screen) + ".png";
            EXPECT_LT(Colour(shot, back.x + back.w + s(8), back.cy()).r, 0.9f) << "the panel starts right of the button";
            EXPECT_LT(Colour(shot, back.cx(), back.y + back.h + s(8)).r, 0.9f) << "the panel starts right of the button";
        }
        const std::string gate = Read("gate.txt");
        const ScreenRect close = testsupport::RectOf(Last(gate, "Close"));
        ASSERT_GT(close.w, 0) << gate;
        for (const char* digit : {"Digit1", "Digit2", "Digit3"})
            EXPECT_FALSE(close.Overlaps(testsupport::RectOf(Last(gate, digit)))) << digit;
        // No word of the question runs up to the X.
        EXPECT_EQ(DarkPixels("gate.png", {close.x - s(14), close.y, s(10), close.h}), 0);
    }
}

TEST_F(ScreenLayoutRunTest, TheDronesButtonsAndArrowsStayClearOfTheMarkersAndOfTheDroneInFlight) {
    // The drone touched, flown right until the room has scrolled to its end and up to its ceiling, then back
    // left past the chalk board.
    const ScreenSize s = kSizes[0];
    ASSERT_EQ(Play("wait 7\ndown 0 540 480\nup 0 540 480\nwait 0.5\nlist @DIR@/controls.txt\ndown 1 310 656\nwait 5\nup 1 310 656\n"
                   "down 1 200 550\nwait 1.5\nup 1 200 550\nwait 0.2\nlist @DIR@/end.txt\nshot @DIR@/end.png\n"
                   "down 1 90 656\nwait 2\nup 1 90 656\nlist @DIR@/back.txt\nquit\n",
                   s, "--scene SkyAndChalk"),
              0)
        << output;
    const std::string controls = Read("controls.txt"), end = Read("end.txt"), back = Read("back.txt");
    // The script pressed the listed buttons.
    EXPECT_TRUE(testsupport::RectOf(Last(controls, "Right")).Holds(310, 656)) << controls;
    EXPECT_TRUE(testsupport::RectOf(Last(controls, "Up")).Holds(200, 550)) << controls;
    EXPECT_TRUE(testsupport::RectOf(Last(controls, "Left")).Holds(90, 656)) << controls;
    EXPECT_LT(testsupport::RectOf(Last(end, "MarkerRed")).x, 400) << "scrolled so the markers pass over the flight buttons";
    EXPECT_LT(testsupport::RectOf(Last(end, "Drone")).y, 300) << "up in the sky";
    for (const std::string* listing : {&controls, &end, &back}) EXPECT_EQ(Joined(Covered(*listing, s)), "");
}

TEST_F(ScreenLayoutRunTest, TheBubblesRiseBetweenTheArrowsAndNeverOverThem) {
    // Three taps on the bubble machine in the middle of the toy room, then its bubbles watched for twelve seconds.
    const ScreenSize s = kSizes[0];
    std::string script = "wait 7\n";
    for (int i = 0; i < 3; ++i) script += "down 0 640 500\nup 0 640 500\nwait 0.5\n";
    for (int i = 0; i < 16; ++i) script += "wait 0.75\nlist @DIR@/bubbles" + std::to_string(i) + ".txt\n";
    ASSERT_EQ(Play(script + "quit\n", s, "--scene ToyRoom"), 0) << output;
    int bubbles = 0;
    for (int i = 0; i < 16; ++i) {
        const std::string listing = Read("bubbles" + std::to_string(i) + ".txt");
        std::vector<ScreenRect> arrows, blown;
        for (const engine::Json& line : testsupport::ListingLines(listing)) {
            if (IsArrow(line)) arrows.push_back(testsupport::RectOf(line));
            if (Class(line) == "IOBubble") blown.push_back(testsupport::RectOf(line));
        }
        ASSERT_EQ(arrows.size(), 2u) << listing;
        bubbles += int(blown.size());
        for (const ScreenRect& b : blown)
            for (const ScreenRect& a : arrows) EXPECT_FALSE(a.Overlaps(b)) << "listing " << i << ": a bubble at " << b.x << "," << b.y;
    }
    EXPECT_GT(bubbles, 30) << "the machine blew bubbles";
}

TEST_F(ScreenLayoutRunTest, AChildSeatedInThePhotoBoothIsSeenBesideTheOpenCurtain) {
    const ScreenSize s = kSizes[0];
    // The child dragged from the right onto the booth's seat, let go with its middle a little above it.
    std::string drag = "wait 7\ndown 0 1240 570\nwait 0.3\n";
    for (int i = 1; i <= 12; ++i)
        drag += "move 0 " + std::to_string(1240 + (220 - 1240) * i / 12) + " " + std::to_string(570 + (630 - 570) * i / 12) + "\nframes 2\n";
    ASSERT_EQ(Play(drag + "wait 0.2\nup 0 220 630\nwait 4\nshot @DIR@/booth.png\nlist @DIR@/booth.txt\nquit\n", s, "--scene PhotoStudio"), 0)
        << output;
    const std::string listing = Read("booth.txt");
    const ScreenRect kid = testsupport::RectOf(Last(listing, "Kid")), seat = testsupport::RectOf(Last(listing, "BoothSeat"));
    ASSERT_TRUE(seat.Holds(kid.cx(), kid.cy())) << "seated in the booth: " << listing;
    // The child's orange shirt shows at its middle, not the curtain's purple.
    const engine::Color middle = Colour("booth.png", kid.cx(), kid.cy());
    EXPECT_GT(middle.r, middle.b) << middle.r << " " << middle.g << " " << middle.b;
    EXPECT_EQ(Joined(Covered(listing, s)), "");
}

TEST_F(ScreenLayoutRunTest, TheToysTabSitsOnTheBarsEdgeOpenAndClosed) {
    for (ScreenSize s : kSizes) {
        SCOPED_TRACE(s.Arg());
        ASSERT_EQ(Play("wait 7\nlist @DIR@/closed.txt\ndown 0 " + std::to_string(s(250)) + " " + std::to_string(s(670)) + "\nup 0 " +
                           std::to_string(s(250)) + " " + std::to_string(s(670)) + "\nwait 1.5\nlist @DIR@/open.txt\nquit\n",
                       s, "--scene Showcase"),
                  0)
            << output;
        for (const char* state : {"closed.txt", "open.txt"}) {
            SCOPED_TRACE(state);
            const std::string listing = Read(state);
            const ScreenRect tab = testsupport::RectOf(Last(listing, "Toggle")), bar = testsupport::RectOf(Last(listing, "ObjectBar"));
            ASSERT_GT(tab.w, 0) << listing;
            EXPECT_LE(tab.y + tab.h, bar.y) << "above the bar";
            EXPECT_GE(tab.y + tab.h, bar.y - s(10)) << "on its edge, not floating over the room";
            EXPECT_LE(tab.y + tab.h, s.height) << "whole on the screen";
            EXPECT_EQ(Joined(Covered(listing, s)), "");
        }
        EXPECT_LT(testsupport::RectOf(Last(Read("open.txt"), "ObjectBar")).y, s.height) << "the tap opened the bar";
    }
}

} // namespace
