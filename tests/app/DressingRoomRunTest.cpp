// Animal Town's dressing room played headless by its script: the sun hat, the glasses and the hero suit
// off the clothes rail onto the Teacher, the sailor outfit onto the emptied hanger, the helmet and the
// bear's head onto the Neighbour and the monster body refused by him, and out by back. The analytics name
// who took what, the character file keeps what they wear, the room file her old outfit at her feet, what
// he dropped and the hanger's outfit, and the next visit shows them dressed alike.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

class DressingRoomRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& script) {
        return testsupport::RunGame(dataDir, "--scene DressingRoom --clock \"2026-06-10 10:00:00\" --script " + script, output);
    }
    engine::Json Stored(const std::string& file) const { return testsupport::StoredFile(dataDir, file); }
    engine::Json WearablesOf(const std::string& guid) const {
        return testsupport::WearablesOf(Stored("CharacterPalette.json"), guid);
    }
    std::vector<engine::Json> Listing(const std::string& file) const {
        return testsupport::ListingLines(engine::Files::ReadText(dataDir / file).value_or(""));
    }
    engine::Json Listed(const std::string& file, const std::string& name) const {
        for (const engine::Json& line : Listing(file))
            if (line["name"] == name) return line;
        return engine::Json();
    }
    long Count(const std::string& file, const std::string& name) const {
        std::vector<engine::Json> lines = Listing(file);
        return std::count_if(lines.begin(), lines.end(), [&](const engine::Json& l) { return l["name"] == name; });
    }
    // The hero suit's blue in any of its tones, or its navy legs: blue well above red.
    static bool HeroBlue(engine::Color c) { return c.b > c.r + 0.3f; }
    std::string output;
};

TEST_F(DressingRoomRunTest, WhatTheyPutOnStaysOnAndTheSailorOutfitHangsForTheNextVisit) {
    std::string script =
        engine::Files::ReadText(testsupport::SourceDir() / "content" / "dressing_room.script").value_or("");
    ASSERT_FALSE(script.empty());
    for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run((dataDir / "play.script").string()), 0) << output;

    EXPECT_THAT(testsupport::AnalyticsEvents(dataDir, {"Interaction"}),
                IsSupersetOf({"Interaction Interactee=SunHat Interactor=Teacher",
                              "Interaction Interactee=RoundGlasses Interactor=Teacher",
                              "Interaction Interactee=HeroOutfit Interactor=Teacher",
                              "Interaction Interactee=SailorOutfit Interactor=LeftHanger",
                              "Interaction Interactee=FireHelmet Interactor=Neighbour",
                              "Interaction Interactee=BearHead Interactor=Neighbour"}));
    EXPECT_THAT(testsupport::AnalyticsEvents(dataDir, {"Obstruction"}),
                Contains("Obstruction Interactee=MonsterBody Obstructor=Neighbour"))
        << "a body colour is no outfit";

    // Dragged over the open floor the suit shows as a dressed figure, clear of the Teacher (still in pink).
    testsupport::ScreenRect teacher = testsupport::RectOf(Listed("start.txt", "Teacher"));
    ASSERT_GT(teacher.w, 0) << output;
    const engine::Color figure = testsupport::MeanColour(dataDir / "dragged.png", 545, 458, 2);
    EXPECT_TRUE(HeroBlue(figure)) << figure.r << " " << figure.g << " " << figure.b;
    const engine::Color pink = testsupport::MeanColour(dataDir / "dragged.png", teacher.cx() + 22, teacher.y + 100, 2);
    EXPECT_TRUE(pink.r > 0.8f && pink.r > pink.b + 0.25f) << pink.r << " " << pink.g << " " << pink.b;

    EXPECT_EQ(WearablesOf("demo-character-teacher"),
              engine::Json::parse(R"({"headWear": {"guid": "demo-wear-sun-hat"}, "eyeWear": {"guid": "demo-wear-glasses"},
                                      "bodyWear": {"guid": "demo-outfit-hero"}})"));
    EXPECT_EQ(WearablesOf("demo-character-neighbour")["headWear"]["guid"], "demo-wear-bear-head");
    // Behind the costume head he has faded away: no orange shirt shows.
    testsupport::ScreenRect neighbour = testsupport::RectOf(Listed("start.txt", "Neighbour"));
    const engine::Color faded = testsupport::MeanColour(dataDir / "dressed.png", neighbour.cx() + 22, neighbour.y + 100, 2);
    EXPECT_FALSE(faded.r > 0.85f && faded.g > 0.5f && faded.g < 0.75f && faded.b < 0.5f)
        << faded.r << " " << faded.g << " " << faded.b;
    engine::Json room = Stored("DressingRoom.json");
    std::vector<std::string> loose;
    engine::Json rail;
    for (const engine::Json& item : room["items"]) {
        loose.push_back(engine::json::AsString(item["name"]));
        if (item["name"] == "ClothesRail") rail = item;
    }
    EXPECT_THAT(loose, Contains("Outfit_teacher")) << "her old outfit lies in the room";
    EXPECT_THAT(loose, Not(Contains("HeroOutfit"))) << "worn things go with their character";
    EXPECT_THAT(loose, Not(Contains("SunHat")));
    EXPECT_THAT(loose, IsSupersetOf({"FireHelmet", "MonsterBody"})) << "the helmet and the body colour at his feet";
    EXPECT_THAT(loose, Not(Contains("BearHead")));
    ASSERT_TRUE(rail["children"].is_array()) << room.dump();
    EXPECT_EQ(rail["children"][0]["child"]["guid"], "demo-outfit-sailor");
    EXPECT_EQ(rail["children"][1]["child"]["guid"], "demo-outfit-gown");

    std::ofstream(dataDir / "again.script") << "wait 7\nlist " << (dataDir / "again.txt").string() << "\nshot "
                                            << (dataDir / "again.png").string() << "\nquit\n";
    ASSERT_EQ(Run((dataDir / "again.script").string()), 0) << output;
    // The suit she wears is hidden under her; the rest is listed once each.
    for (const char* name : {"SunHat", "RoundGlasses", "SailorOutfit", "Outfit_teacher"})
        EXPECT_EQ(Count("again.txt", name), 1) << name << " back, and once";
    testsupport::ScreenRect hat = testsupport::RectOf(Listed("again.txt", "SunHat"));
    teacher = testsupport::RectOf(Listed("again.txt", "Teacher"));
    EXPECT_TRUE(hat.Overlaps(teacher) && hat.y < teacher.y + 20 && teacher.Holds(hat.cx(), teacher.cy())) << "on her head";
    testsupport::ScreenRect bear = testsupport::RectOf(Listed("again.txt", "BearHead"));
    neighbour = testsupport::RectOf(Listed("again.txt", "Neighbour"));
    EXPECT_TRUE(bear.Overlaps(neighbour) && neighbour.Holds(bear.cx(), neighbour.cy())) << "the costume head on him again";
    const engine::Color suit = testsupport::MeanColour(dataDir / "again.png", teacher.cx() + 22, teacher.y + 100, 2);
    EXPECT_TRUE(HeroBlue(suit)) << suit.r << " " << suit.g << " " << suit.b;
}

} // namespace
