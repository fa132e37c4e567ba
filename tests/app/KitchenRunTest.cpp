// The object library's kitchen, played headless by its shipped script: the carrot laid on the chopping
// pad and cut by the knife, the bread fed to the figure and the apple offered too, the batter cooked in
// the oven, a sandwich made, the back key, and a second visit that finds the halves on the pad.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests run the kitchen from a script and then check three traces of the run: the interaction
// events, the room file written on leaving, and entity listings. All runs of a test share one data
// folder, so a later run opens the room as the earlier one saved it. Listed reads the text that
// Run leaves in output, so it needs a run with --list-entities before it.
class KitchenRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene Kitchen " + args, output); }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    // "Interactee>Interactor" of every interaction event, in order.
    std::vector<std::string> Interactions() const {
        // A vector keeps the order and the repeats of the log. A missing log gives an empty list,
        // so a check that something did not happen means little without one beside it that
        // something did.
        std::vector<std::string> found;
        std::istringstream lines(engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);) {
            auto event = engine::json::Parse(line);
            // The test for a parsed line must stand first, as the second half looks inside the
            // event.
            if (!event || (*event)["event"] != "Interaction") continue;
            found.push_back(engine::json::AsString((*event)["params"]["Interactee"]) + ">" +
                            engine::json::AsString((*event)["params"]["Interactor"]));
        }
        return found;
    }
    std::string output;
};

TEST_F(KitchenRunTest, TheCarrotIsCutOnThePadTheBreadIsEatenAndTheHalvesAreThereOnTheNextVisit) {
    std::string script = engine::Files::ReadText(std::filesystem::path(ISLES_SOURCE_DIR) / "content" / "kitchen.script").value_or("");
    ASSERT_FALSE(script.empty());
    const std::string shot = (dataDir / "kitchen.png").string();
    // The line breaks on both sides make the search match a whole script line, not a longer path
    // that ends in the same name.
    const std::string shipped = "\nshot kitchen.png\n";
    ASSERT_NE(script.find(shipped), std::string::npos) << "the shipped script ends with a screenshot";
    // The picture is redirected into the data folder. The check above must come first, since
    // replace throws when find has returned npos.
    script.replace(script.find(shipped), shipped.size(), "\nshot " + shot + "\n");
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dataDir / "kitchen.script", script));
    ASSERT_EQ(Run("--script " + (dataDir / "kitchen.script").string()), 0) << output;

    std::vector<std::string> interactions = Interactions();
    auto has = [&](const std::string& pair) {
        return std::find(interactions.begin(), interactions.end(), pair) != interactions.end();
    };
    EXPECT_TRUE(has("Carrot>ChoppingPad")) << output;
    EXPECT_TRUE(has("Bread>Mouth")) << output;
    EXPECT_FALSE(has("Apple>Mouth")) << "a fruit is not eaten";
    EXPECT_TRUE(has("Batter>Oven")) << "the tap opened the oven";
    EXPECT_TRUE(has("Cheese>Bread"));
    EXPECT_TRUE(engine::Files::Exists(shot));

    auto saved = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "Kitchen.json").value_or(""));
    ASSERT_TRUE(saved) << output;
    // Points into the parsed room, so saved must stay alive and unchanged while pad is used.
    const engine::Json* pad = nullptr;
    // The pad is found by its place, second among the counter's children; the name check below
    // catches a changed order.
    for (const engine::Json& item : (*saved)["items"])
        if (item["guid"] == "demo-kitchen-counter") pad = &item["children"][1];
    ASSERT_TRUE(pad) << saved->dump();
    EXPECT_EQ((*pad)["name"], "ChoppingPad");
    ASSERT_EQ((*pad)["children"].size(), 1u) << saved->dump();
    EXPECT_EQ((*pad)["children"][0]["guid"], "demo-carrot-halves");
    // The counter's first child is its top, whose own children lie on it, while the plate holds
    // its things directly, one level less deep.
    std::vector<std::string> onCounter, onPlate;
    for (const engine::Json& item : (*saved)["items"]) {
        if (item["guid"] == "demo-kitchen-counter")
            for (const engine::Json& child : item["children"][0]["children"]) onCounter.push_back(engine::json::AsString(child["guid"]));
        if (item["guid"] == "demo-kitchen-plate")
            for (const engine::Json& child : item["children"]) onPlate.push_back(engine::json::AsString(child["guid"]));
    }
    // Other things may lie on the counter, so the sandwich is searched for; the plate's list below
    // must match exactly.
    EXPECT_NE(std::find(onCounter.begin(), onCounter.end(), "demo-sandwich"), onCounter.end())
        << "made where the bread lay: " << saved->dump();
    EXPECT_EQ(onPlate, std::vector<std::string>{"demo-onion"}) << saved->dump();

    // One frame without a script is enough to list the room as it was restored from the file,
    // before anything in it is touched.
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    engine::Json halves = Listed("CarrotHalves"), padListed = Listed("ChoppingPad");
    ASSERT_FALSE(halves.is_null()) << output;
    // A rect is x, y, width, height with y counted downwards: [100, 200, 60, 40] has its bottom at
    // 240 and its middle at 130.
    int halvesBottom = engine::json::AsInt(halves["rect"][1]) + engine::json::AsInt(halves["rect"][3]);
    int halvesMiddle = engine::json::AsInt(halves["rect"][0]) + engine::json::AsInt(halves["rect"][2]) / 2;
    int padLeft = engine::json::AsInt(padListed["rect"][0]);
    // Resting on the pad means that the bottom of the halves meets the pad's top edge, give or
    // take 2 pixels. The next two checks keep their middle between the pad's sides, so their ends
    // may stick out.
    EXPECT_NEAR(halvesBottom, engine::json::AsInt(padListed["rect"][1]), 2) << "lying on the pad: " << output;
    EXPECT_GT(halvesMiddle, padLeft);
    EXPECT_LT(halvesMiddle, padLeft + engine::json::AsInt(padListed["rect"][2]));
    EXPECT_FALSE(Listed("Carrot").is_null()) << "the fixed carrot came back to its start";
    engine::Json onion = Listed("Onion"), plate = Listed("Plate");
    ASSERT_FALSE(onion.is_null()) << output;
    EXPECT_NEAR(engine::json::AsInt(onion["rect"][1]) + engine::json::AsInt(onion["rect"][3]),
                engine::json::AsInt(plate["rect"][1]), 3) << "on the plate: " << output;
    EXPECT_FALSE(Listed("Sandwich").is_null()) << output;
}

// The room's own carrot, used up on the chopping pad, waits 5 s out of view before it comes back; the
// room left during that wait saves it on its own at its start, and the pad with the halves alone.
TEST_F(KitchenRunTest, ACarrotAwayRespawningIsSavedAtItsStartAndNotOnThePad) {
    // This run's script takes its listing in the middle of the carrot's wait, which the listing
    // printed by a later run could not show.
    ASSERT_EQ(Run("--script " + testsupport::ShippedScript("kitchen_respawn.script", dataDir).string()), 0) << output;
    const std::string away = engine::Files::ReadText(dataDir / "kitchen-carrot-away.txt").value_or("");
    engine::Json carrot = testsupport::ListedEntity(away, "Carrot");
    ASSERT_FALSE(carrot.is_null()) << away;
    // The top edge is compared, so the whole rectangle lies below 720 and not just a part of it.
    EXPECT_GT(engine::json::AsInt(carrot["rect"][1]), 720) << "out of view while it waits";

    auto saved = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "Kitchen.json").value_or(""));
    ASSERT_TRUE(saved) << output;
    std::vector<std::string> onPad;
    const engine::Json* loose = nullptr;
    for (const engine::Json& item : (*saved)["items"]) {
        if (item["guid"] == "demo-kitchen-counter")
            for (const engine::Json& child : item["children"][1]["children"]) onPad.push_back(engine::json::AsString(child["guid"]));
        if (item["guid"] == "demo-carrot") loose = &item;
    }
    // The exact list fails both when the halves are missing and when the used-up carrot is saved
    // on the pad beside them.
    EXPECT_EQ(onPad, std::vector<std::string>{"demo-carrot-halves"}) << saved->dump();
    ASSERT_TRUE(loose) << "the carrot is saved on its own: " << saved->dump();
    // Positions are compared as the text in the file, so a change in how numbers are written fails
    // here even if the value is the same.
    EXPECT_EQ((*loose)["pos_x"], "-5.3") << "at its start";
    EXPECT_EQ((*loose)["pos_y"], "-0.8");
}

} // namespace
