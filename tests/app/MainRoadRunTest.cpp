// The main road played headless as a child would, from a fresh data folder: start-up, consent, Play, a
// world, a room; a thing put on the table top; the same room again; back down to the home scene, where
// back asks to leave. Each script is grown from the listing: headless runs repeat exactly (fixed clock,
// fixed frame time), so the prefix run so far ends with a `list` step that tells the next taps.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kClock = R"(--clock "2027-03-01 10:00:00" )";

int Left(const engine::Json& e) { return engine::json::AsInt(e["rect"][0]); }
int Top(const engine::Json& e) { return engine::json::AsInt(e["rect"][1]); }
int Width(const engine::Json& e) { return engine::json::AsInt(e["rect"][2]); }
int Height(const engine::Json& e) { return engine::json::AsInt(e["rect"][3]); }

// The scene a listing is of: that of its first line outside the game manager's kept canvas.
std::string SceneOf(const std::string& listing) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (auto j = engine::json::Parse(line); j && j->is_object() && (*j)["scene"] != "DontDestroyOnLoad")
            return engine::json::AsString((*j)["scene"]);
    return "";
}

class MainRoadRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, kClock + args, output); }

    // Runs `script` on a fresh data folder with a `list` step at its end; answers that listing.
    std::string ListAfter(const std::string& script) {
        fs::remove_all(dataDir / "save");
        const fs::path file = dataDir / "prefix.jsonl", prefix = dataDir / "prefix.script";
        fs::remove(file);
        std::ofstream(prefix) << script << "list " << file.string() << "\nquit\n";
        EXPECT_EQ(Run("--script " + prefix.string()), 0) << output;
        return engine::Files::ReadText(file).value_or("");
    }
    // The listed thing called name; a failure naming it when the listing lacks it.
    engine::Json Find(const std::string& listing, const std::string& name) {
        engine::Json e = testsupport::ListedEntity(listing, name);
        EXPECT_FALSE(e.is_null()) << name << " is listed:\n" << listing;
        return e.is_null() ? engine::Json{{"rect", {-1, -1, 0, 0}}} : e;
    }
    // A short press at the middle of a listed rectangle.
    static std::string Tap(const engine::Json& e) {
        const std::string at = std::to_string(Left(e) + Width(e) / 2) + " " + std::to_string(Top(e) + Height(e) / 2);
        return "down 0 " + at + "\nup 0 " + at + "\n";
    }
    // From the object's middle to the middle of the table top. A held object rides 150 pixels above the
    // finger; it is let go with its bottom 10 pixels into the table top.
    static std::string DragOnto(const engine::Json& object, const engine::Json& top) {
        int x0 = Left(object) + Width(object) / 2, y0 = Top(object) + Height(object) / 2;
        int x1 = Left(top) + Width(top) / 2, y1 = Top(top) + 10 - Height(object) / 2 + 150;
        std::ostringstream s;
        s << "down 0 " << x0 << " " << y0 << "\nwait 0.3\n";
        for (int step = 1; step <= 4; ++step)
            s << "move 0 " << x0 + (x1 - x0) * step / 4 << " " << y0 + (y1 - y0) * step / 4 << "\nframes 5\n";
        s << "wait 0.6\nup 0 " << x1 << " " << y1 << "\nwait 1\n";
        return s.str();
    }
    std::string Shot(const std::string& name) {
        shots.push_back(name);
        fs::create_directories(dataDir / "shots");
        return "shot " + (dataDir / "shots" / (name + ".png")).string() + "\n";
    }
    std::string ListStep(const std::string& name) { return "list " + (dataDir / (name + ".jsonl")).string() + "\n"; }
    std::string Listing(const std::string& name) const {
        return engine::Files::ReadText(dataDir / (name + ".jsonl")).value_or("");
    }
    std::vector<engine::Json> Alerts() const {
        std::vector<engine::Json> shown;
        std::istringstream lines(engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);)
            if (auto c = engine::json::Parse(line); c && (*c)["service"] == "alerts" && (*c)["call"] == "show")
                shown.push_back(*c);
        return shown;
    }
    // The names of what stands on the room file's table `table` (its top is its first part).
    std::vector<std::string> OnTable(const std::string& room, const std::string& table, bool& loose) const {
        std::vector<std::string> names;
        auto saved = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / (room + ".json")).value_or(""));
        if (!saved || !saved->is_object()) return names;
        for (const engine::Json& item : (*saved)["items"]) {
            if (item["name"] == "Starfish") loose = true;
            if (item["name"] == table)
                for (const engine::Json& o : item["children"][0]["children"]) names.push_back(o["name"]);
        }
        return names;
    }
    // The starfish stands on the table top: its bottom inside the top, its middle over it.
    static void ExpectOnTop(const engine::Json& object, const engine::Json& top) {
        int bottom = Top(object) + Height(object), middle = Left(object) + Width(object) / 2;
        EXPECT_GE(bottom, Top(top));
        EXPECT_LE(bottom, Top(top) + Height(top));
        EXPECT_GT(middle, Left(top));
        EXPECT_LT(middle, Left(top) + Width(top));
    }

    std::string output;
    std::vector<std::string> shots;
};

TEST_F(MainRoadRunTest, FromAFreshStartToARoomThatKeepsItsTableTopAndBackHomeToTheExitQuestion) {
    // Start-up: both videos, then consent asked over the home scene.
    std::string road = "wait 8\n";
    const std::string consent = ListAfter(road);
    ASSERT_EQ(SceneOf(consent), "HomeScreen") << consent;
    road += Shot("consent") + Tap(Find(consent, "Agree")) + "frames 5\n" + Tap(Find(consent, "Confirm")) + "wait 1\n";
    const std::string home = ListAfter(road);
    EXPECT_TRUE(testsupport::ListedEntity(home, "Confirm").is_null()) << "the dialog has gone:\n" << home;
    road += Shot("home") + Tap(Find(home, "PlayArea")) + "wait 3\n";
    const std::string worlds = ListAfter(road);
    ASSERT_EQ(SceneOf(worlds), "WorldSelection") << worlds;
    road += Shot("worlds") + Tap(Find(worlds, "UnderwaterTown")) + "wait 3\n";
    const std::string levels = ListAfter(road);
    ASSERT_EQ(SceneOf(levels), "UnderwaterTownLevels") << levels;
    const engine::Json kitchen = Find(levels, "CoralKitchen");
    EXPECT_EQ(kitchen["world"], "UnderwaterTown");
    road += Shot("levels") + Tap(kitchen) + "frames 60\n" + Shot("loading") + "wait 7\n";
    const std::string room = ListAfter(road);
    ASSERT_EQ(SceneOf(room), "CoralKitchen") << room;
    const engine::Json top = Find(room, "TableTop");

    // Play: the starfish onto the table top; out to the scene selection and into the room again; then
    // back through scene and world selection to the home scene, where back asks to leave.
    road += Shot("room") + DragOnto(Find(room, "Starfish"), top) + ListStep("dropped") + Shot("dropped") + "back\nwait 3\n" +
            ListStep("levels-again") + Shot("levels-again") + Tap(kitchen) + "wait 8\n" + ListStep("again") + Shot("again") +
            "back\nwait 3\nback\nwait 3\n" + ListStep("worlds-again") + "back\nwait 3\n" + ListStep("home-again") +
            Shot("home-again") + "back\nwait 1\n" + Shot("exit-question") + ListStep("exit-question") + "quit\n";
    // The checked-in demonstration of the main road presses what these listings show.
    const std::string demo = engine::Files::ReadText(testsupport::SourceDir() / "content" / "main-road.script").value_or("");
    for (const std::string& press : {Tap(Find(consent, "Agree")), Tap(Find(consent, "Confirm")), Tap(Find(home, "PlayArea")),
                                     Tap(Find(worlds, "UnderwaterTown")), Tap(kitchen), DragOnto(Find(room, "Starfish"), top)})
    {
        std::istringstream lines(press);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("down ", 0) == 0 || line.rfind("move ", 0) == 0 || line.rfind("up ", 0) == 0) {
                EXPECT_NE(demo.find(line + "\n"), std::string::npos) << line;
            }
    }

    fs::remove_all(dataDir / "save");
    std::ofstream(dataDir / "road.script") << road;
    ASSERT_EQ(Run("--script " + (dataDir / "road.script").string()), 0) << output;

    const engine::Json dropped = Find(Listing("dropped"), "Starfish");
    ExpectOnTop(dropped, top);
    EXPECT_EQ(SceneOf(Listing("levels-again")), "UnderwaterTownLevels");
    const std::string again = Listing("again");
    ASSERT_EQ(SceneOf(again), "CoralKitchen") << again;
    EXPECT_EQ(Find(again, "Starfish")["rect"], dropped["rect"]) << "where it was left";
    EXPECT_EQ(SceneOf(Listing("worlds-again")), "WorldSelection");
    EXPECT_EQ(SceneOf(Listing("home-again")), "HomeScreen");
    bool loose = false;
    auto onTable = OnTable("CoralKitchen", "CoralTable", loose);
    EXPECT_NE(std::find(onTable.begin(), onTable.end(), "Starfish"), onTable.end()) << "saved with the table";
    EXPECT_FALSE(loose) << "not on the floor";
    auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u) << "asked once, at home: " << output;
    EXPECT_EQ(alerts[0]["args"]["message"], "Do you want to exit?");
    // The question is drawn over the home screen as the game's own panel, its buttons listed to press.
    const std::string question = Listing("exit-question");
    EXPECT_EQ(Find(question, "Button1")["label"], "Yes") << question;
    EXPECT_EQ(Find(question, "Button2")["label"], "No") << question;
    EXPECT_TRUE(testsupport::ListedEntity(question, "Button3").is_null()) << "two buttons only: " << question;
    const engine::Color panel = testsupport::MeanColour(dataDir / "shots" / "exit-question.png", 640, 300);
    EXPECT_GT(panel.r, 0.95f);
    EXPECT_GT(panel.g, 0.9f);
    EXPECT_GT(panel.b, 0.8f) << "the cream panel in the middle of the screen";
    for (const std::string& name : shots) {
        auto image = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / "shots" / (name + ".png")).value_or(std::vector<std::uint8_t>{}));
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Width(), 1280) << name;
    }

    // A restart on the same data folder: no consent asked, and the starfish is on the table.
    std::string restart = "wait 8\n" + ListStep("restart-home") + Tap(Find(home, "PlayArea")) + "wait 3\n" +
                          Tap(Find(worlds, "UnderwaterTown")) + "wait 3\n" + Tap(kitchen) + "wait 8\n" + ListStep("restart-room") +
                          "quit\n";
    std::ofstream(dataDir / "restart.script") << restart;
    ASSERT_EQ(Run("--script " + (dataDir / "restart.script").string()), 0) << output;
    const std::string restartHome = Listing("restart-home");
    EXPECT_EQ(SceneOf(restartHome), "HomeScreen") << restartHome;
    EXPECT_TRUE(testsupport::ListedEntity(restartHome, "Agree").is_null()) << restartHome;
    EXPECT_TRUE(testsupport::ListedEntity(restartHome, "Confirm").is_null()) << restartHome;
    EXPECT_EQ(Find(restartHome, "PlayArea")["rect"], Find(home, "PlayArea")["rect"]);
    const std::string restartRoom = Listing("restart-room");
    ASSERT_EQ(SceneOf(restartRoom), "CoralKitchen") << output;
    EXPECT_EQ(Find(restartRoom, "Starfish")["rect"], dropped["rect"]);
}

TEST_F(MainRoadRunTest, NextAndPreviousWalkTheCatalogueAndBackLeadsToTheWorldsSceneSelection) {
    // The catalogue's game scenes in order: next steps along it, wrapping at its end.
    auto catalogue = engine::json::Parse(
        engine::Files::ReadText(fs::path(ISLES_BINARY_DIR) / "content" / "resources" / "data" / "scenes.json").value_or(""));
    ASSERT_TRUE(catalogue);
    std::vector<std::string> rooms;
    for (const engine::Json& s : (*catalogue)["gameScenesData"]) rooms.push_back(s["sceneName"]);
    auto at = std::find(rooms.begin(), rooms.end(), "CoralKitchen");
    ASSERT_NE(at, rooms.end());
    const size_t start = static_cast<size_t>(at - rooms.begin());

    // Each room's arrows from its own listing: a listing does not depend on the road to its scene, and
    // one run per room costs less than growing a walk of many loads one room at a time.
    std::filesystem::create_directories(dataDir / "save");
    std::map<std::string, std::string> listings;
    auto list = [&](const std::string& scene, const std::string& config) {
        if (!listings.count(scene)) {
            std::ofstream(dataDir / "save" / "prefs.json") << R"({"CONSENT_AGREEMENT": {"int": 1}})";
            EXPECT_EQ(Run("--scene " + scene + config + " --list-entities --frames 1"), 0) << output;
            listings[scene] = output;
        }
        return listings[scene];
    };
    const std::string selection = R"( --config '{"nextSceneType":"SCENE_SELECTION"}')";
    std::string walk = "wait 3\n" + Tap(Find(list("UnderwaterTownLevels", selection), "CoralKitchen")) + "wait 7\n" + ListStep("walk-0");
    // Next all the way round to the first room, then previous twice, which wraps back to the last.
    std::vector<std::string> expected{rooms[start]};
    size_t i = start;
    auto step = [&](const char* arrow, size_t to) {
        walk += Tap(Find(list(rooms[i], ""), arrow)) + "wait 7\n" + ListStep("walk-" + std::to_string(expected.size()));
        i = to;
        expected.push_back(rooms[i]);
    };
    while (i != 0) step("NextScene", (i + 1) % rooms.size());
    step("PreviousScene", rooms.size() - 1);
    step("PreviousScene", rooms.size() - 2);
    walk += "back\nwait 3\n" + ListStep("back") + "quit\n";

    fs::remove_all(dataDir / "save");
    std::filesystem::create_directories(dataDir / "save");
    std::ofstream(dataDir / "save" / "prefs.json") << R"({"CONSENT_AGREEMENT": {"int": 1}})";
    std::ofstream(dataDir / "walk.script") << walk;
    ASSERT_EQ(Run("--scene UnderwaterTownLevels" + selection + " --script " + (dataDir / "walk.script").string()), 0) << output;
    std::vector<std::string> walked;
    for (size_t k = 0; k < expected.size(); ++k) walked.push_back(SceneOf(Listing("walk-" + std::to_string(k))));
    EXPECT_EQ(walked, expected) << output;
    EXPECT_EQ(SceneOf(Listing("back")), "UnderwaterTownLevels") << "the arrows leave the scene stack as it was";
}

} // namespace
