// The creator's custom slots in Animal Town's living room, played headless by their script: the drawer
// opened and its world button stepped to the custom characters' entry, a swipe to the third slot, and
// out by back. Each slot the child had not made becomes an undressed custom character saved at once:
// its file names its template, its outfit's own file and its skin; the next visit rebuilds the same
// characters from those files, and another fresh game draws other outfit names.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kSlots[] = {"CharacterBehaviour/SLOT_0", "CharacterBehaviour/SLOT_1", "CharacterBehaviour/SLOT_2"};

class CustomCharactersRunTest : public testsupport::HeadlessTest {
protected:
    // Plays the script with its listings and pictures in folder, the game's data in folder/save.
    void Play(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::string script =
            engine::Files::ReadText(testsupport::SourceDir() / "content" / "custom_characters.script").value_or("");
        ASSERT_FALSE(script.empty());
        for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, folder.string());
        std::ofstream(folder / "play.script") << script;
        std::string output;
        ASSERT_EQ(testsupport::RunGame(folder, "--scene LivingRoom --clock \"2026-06-10 10:00:00\" --script " +
                                                   (folder / "play.script").string(),
                                       output),
                  0)
            << output;
    }
    static engine::Json Stored(const std::filesystem::path& folder, const std::string& file) {
        return engine::json::Parse(engine::Files::ReadText(folder / "save" / "Storage" / file).value_or(""))
            .value_or(engine::Json());
    }
    // The guids of the custom characters the listing shows in the drawer.
    static std::set<std::string> Shown(const std::filesystem::path& listing) {
        std::set<std::string> guids;
        for (const engine::Json& line : testsupport::ListingLines(engine::Files::ReadText(listing).value_or("")))
            if (engine::json::AsString(line["class"]) == "CharacterBehaviour" && line.value("inPalette", false))
                guids.insert(engine::json::AsString(line["guid"]));
        return guids;
    }
    // The outfit file each slot's file names.
    static std::vector<std::string> Outfits(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const char* slot : kSlots)
            names.push_back(engine::json::AsString(Stored(folder, slot)["wearables"]["bodyWear"]["guid"]));
        return names;
    }
};

TEST_F(CustomCharactersRunTest, EachSlotBecomesASavedCustomCharacterWithItsOwnOutfitFile) {
    Play(dataDir);
    EXPECT_EQ(Shown(dataDir / "custom.txt"), (std::set<std::string>{kSlots[0], kSlots[1]})) << "the page shown";
    EXPECT_EQ(Shown(dataDir / "third.txt"), std::set<std::string>{kSlots[2]}) << "the next page";

    for (const char* slot : kSlots) {
        SCOPED_TRACE(slot);
        engine::Json file = Stored(dataDir, slot);
        ASSERT_TRUE(file.is_object());
        EXPECT_EQ(file["PrefabGuid"], "demo-character-custom");
        std::string outfit = engine::json::AsString(file["wearables"]["bodyWear"]["guid"]);
        ASSERT_TRUE(outfit.starts_with("BodyWear/")) << outfit;
        EXPECT_EQ(Stored(dataDir, outfit)["PrefabGuid"], "demo-outfit-custom") << "the outfit's own file";
        ASSERT_TRUE(file["skin"].is_object());
        EXPECT_EQ(file["skin"].size(), 7u);
        for (const auto& [key, value] : file["skin"].items()) EXPECT_TRUE(value.is_null()) << key << ": never chosen";
    }
    EXPECT_EQ(Stored(dataDir, "FavouritesTab.json"), engine::Json(std::vector<std::string>(std::begin(kSlots), std::end(kSlots))));
    std::vector<std::string> first = Outfits(dataDir);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u) << "one outfit file per slot";

    // The next visit rebuilds the slots from their files: nothing is made or written afresh.
    std::filesystem::path again = dataDir / "again";
    std::filesystem::create_directories(again);
    std::filesystem::copy(dataDir / "save", again / "save", std::filesystem::copy_options::recursive);
    std::string slotBefore = engine::Files::ReadText(again / "save" / "Storage" / kSlots[0]).value_or("");
    Play(again);
    EXPECT_EQ(Shown(again / "custom.txt"), (std::set<std::string>{kSlots[0], kSlots[1]}));
    EXPECT_EQ(engine::Files::ReadText(again / "save" / "Storage" / kSlots[0]).value_or(""), slotBefore);
    EXPECT_EQ(Outfits(again), first);

    // Another fresh game names its outfits otherwise.
    std::filesystem::path other = dataDir / "other";
    Play(other);
    for (const std::string& name : Outfits(other)) EXPECT_EQ(std::count(first.begin(), first.end(), name), 0) << name;
}

} // namespace
