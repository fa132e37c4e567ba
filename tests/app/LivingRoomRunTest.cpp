// Animal Town's living room played headless by its demo script: Mum seated on the chair, the child put
// to bed, a tap on seated Mum and one on Dad, who stands; the listing names the states and the
// analytics what took whom and which tap asked for the animation picker.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

class LivingRoomRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene LivingRoom " + args, output); }
    // The listing line of that name in a `list FILE` file; null when it has none.
    engine::Json Listed(const std::string& file, const std::string& name) const {
        return testsupport::ListedEntity(engine::Files::ReadText(dataDir / file).value_or(""), name);
    }
    // "event param=value ..." for the run's events of those names, in order.
    std::vector<std::string> Events(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);) {
            auto j = engine::json::Parse(line);
            if (!j) continue;
            const std::string name = engine::json::AsString((*j)["event"]);
            if (std::find(names.begin(), names.end(), name) == names.end()) continue;
            std::string event = name;
            for (const auto& [key, value] : (*j)["params"].items()) event += " " + key + "=" + engine::json::AsString(value);
            out.push_back(event);
        }
        return out;
    }
    std::string output;
};

TEST_F(LivingRoomRunTest, ASeatedAndASleepingCharacterAndOnlyTheStandingOneAsksForThePicker) {
    std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "living_room.script").value_or("");
    ASSERT_FALSE(script.empty());
    for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    struct Expected {
        const char* name;
        const char* guid;
        const char* before;
        const char* after;
    };
    for (const Expected& e : {Expected{"Mum", "demo-character-mum", "Stand", "Sit-Lady"},
                              Expected{"Kid", "demo-character-kid", "Stand", "Sleep"},
                              Expected{"Dad", "demo-character-dad", "Stand", "Stand"}}) {
        SCOPED_TRACE(e.name);
        engine::Json before = Listed("before.txt", e.name), after = Listed("after.txt", e.name);
        ASSERT_FALSE(before.is_null() || after.is_null()) << output;
        EXPECT_EQ(before["class"], "CharacterBehaviour");
        EXPECT_EQ(before["state"], e.before);
        EXPECT_EQ(after["state"], e.after);
        EXPECT_EQ(after["guid"], e.guid);
        EXPECT_EQ(after["inPalette"], false);
    }
    // Seated on the chair, her feet stay on the floor, left of where she stood.
    testsupport::ScreenRect stood = testsupport::RectOf(Listed("before.txt", "Mum"));
    testsupport::ScreenRect seated = testsupport::RectOf(Listed("after.txt", "Mum"));
    testsupport::ScreenRect chair = testsupport::RectOf(Listed("before.txt", "Chair"));
    EXPECT_TRUE(chair.Holds(seated.cx(), chair.cy())) << "over the chair";
    EXPECT_LT(seated.x, stood.x);
    testsupport::ScreenRect bed = testsupport::RectOf(Listed("before.txt", "BedFrame"));
    testsupport::ScreenRect kid = testsupport::RectOf(Listed("after.txt", "Kid"));
    EXPECT_TRUE(bed.Holds(kid.cx(), bed.cy())) << "in the bed";

    EXPECT_EQ(Events({"Interaction"}), (std::vector<std::string>{
                                           "Interaction Interactee=Mum Interactor=Floor",
                                           "Interaction Interactee=Dad Interactor=Floor",
                                           "Interaction Interactee=Kid Interactor=Floor",
                                           "Interaction Interactee=Mum Interactor=Chair",
                                           "Interaction Interactee=Kid Interactor=BedFrame",
                                           "Interaction Interactee=Mum Interactor=Chair",
                                           "Interaction Interactee=Dad Interactor=Floor",
                                       }))
        << output;
    // A press picks a character up and the lift sets it down again before the tap is told: Mum is back
    // on her chair by then, so only Dad's tap asks for the picker (which the stand-in opens as nothing).
    EXPECT_EQ(Events({"Tapped", "Animation_selector_triggered"}),
              (std::vector<std::string>{
                  "Tapped Name=Mum Hierarchy=LivingRoom.BedroomChair.Chair.Mum",
                  "Animation_selector_triggered scene_id=LivingRoom character_id=demo-character-dad",
                  "Tapped Name=Dad Hierarchy=LivingRoom.Dad",
              }))
        << output;
    // The room file keeps the furniture but never the characters, who stand in the scene file.
    engine::Json room = testsupport::SavedRoom(dataDir, "LivingRoom");
    ASSERT_TRUE(room.is_object()) << output;
    std::vector<std::string> saved;
    for (const engine::Json& item : room["items"]) saved.push_back(engine::json::AsString(item["name"]));
    EXPECT_EQ(saved, (std::vector<std::string>{"BedRight", "BedroomChair", "KidsChair", "Toilet"}));
}

TEST_F(LivingRoomRunTest, AnimalTownLeadsToTheLivingRoom) {
    ASSERT_EQ(testsupport::RunGame(dataDir, "--scene WorldSelection --config '{\"nextSceneType\":\"SCENE_SELECTION\"}' "
                                            "--list-entities --frames 1",
                                   output),
              0)
        << output;
    engine::Json card = testsupport::ListedEntity(output, "AnimalTown");
    ASSERT_FALSE(card.is_null()) << output;
    EXPECT_EQ(card["class"], "WorldSelectionItem");
    ASSERT_EQ(testsupport::RunGame(dataDir, "--scene AnimalTownLevels --config '{\"nextSceneType\":\"SCENE_SELECTION\"}' "
                                            "--list-entities --frames 1",
                                   output),
              0)
        << output;
    engine::Json room = testsupport::ListedEntity(output, "LivingRoom");
    ASSERT_FALSE(room.is_null()) << output;
    EXPECT_EQ(room["sceneId"], "LivingRoom");
    EXPECT_EQ(room["world"], "AnimalTown");
}

} // namespace
