/*
 * Checks how LocalizationManager turns a tilde-separated table into lookups by id, kind and
 * language. The first line of a table names the languages, the second gives the number of kinds
 * and their names, and each further row holds an id and then one cell per kind for each language.
 * Most tests hand such a text to Read, which takes the device language, set to French in SetUp;
 * the others pass a language themselves or load the demo table. A table that is refused leaves
 * IsReady false and makes lookups return the caller's default.
 */
#include "plugin/localization/LocalizationManager.h"
#include "plugin/entry/PluginManager.h"

#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using OvraPlugin::Modules::Localization::LocalizationManager;

class LocalizationManagerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Points resource loading at the test's own data folder, where the font and sprite test
        // writes its files; the demo table test moves the root to the real content.
        engine::Resources::SetRoot(dataDir / "resources");
        engine::Device::Settings().language = "French";
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is put back before the next test starts.
        engine::Resources::Reset();
        HeadlessTest::TearDown();
    }
    // A manager reading the table in the device's language.
    static LocalizationManager Read(const std::string& text) {
        // The table dies when Read returns, while tests go on using the manager, so the
        // constructor has to take all it needs out of the text.
        engine::TextAsset table("Localization", text);
        return LocalizationManager(&table);
    }
};

// Two kinds give each language two cells, which is why the header leaves an empty cell after each
// name. The row of "yes" splits into Yes and an empty cell for English, then Oui and an empty cell
// for French.
const char* kTable = "Languages~English~~French~\n"
                     "2~Text~\"Font\"\n"
                     "yes~Yes~~Oui~\n"
                     "later~Later~~~\n"
                     "gift~\"Gift\"~~####~\n"
                     "only_fr~~~Seulement~\n";

TEST_F(LocalizationManagerTest, FrenchFirstThenEnglishThenTheDefault) {
    LocalizationManager m = Read(kTable);
    ASSERT_TRUE(m.IsReady());
    EXPECT_EQ(m.GetText("yes", "d"), "Oui");
    EXPECT_EQ(m.GetText("later", "d"), "Later");       // empty French cell
    EXPECT_EQ(m.GetText("only_fr", "d"), "Seulement");
    EXPECT_EQ(m.GetText("nowhere", "d"), "d");
    // "####" in French is found there, so English is not asked.
    EXPECT_EQ(m.GetText("gift", "d"), "d");
    // GetText is the same lookup as Get with the kind "Text"; a kind the table lacks gives the
    // default and no error.
    EXPECT_EQ(m.GetText("yes", "d"), m.Get<std::string>("yes", "d", "Text"));
    EXPECT_EQ(m.Get<std::string>("yes", "d", "NoSuchKind"), "d");
}

TEST_F(LocalizationManagerTest, AnAskedIdIsTrimmedAsTheTableIsSoTheTrailingBlankIdIsFound) {
    // The device language, French, is not in this header, so the one block there is answers.
    LocalizationManager m = Read("L~English\n1~Text\n  Parental gate ka localization id \t~Year of birth:\n");
    EXPECT_EQ(m.GetText("Parental gate ka localization id ", "d"), "Year of birth:");
}

// The expected cells follow from counting the non-empty header cells from 0. With a label, English
// is 1 and French 2, so French reads the second block. Without one, "~English~French" makes French
// 1, which is the first block. Position 0 and a name that is not found read the first block as
// well.
TEST_F(LocalizationManagerTest, WhichBlockALanguageReads) {
    struct Case {
        const char* header;
        const char* row;
        const char* language;
        const char* yes;
    } cases[] = {
        {"Languages~English~French", "yes~Yes~Oui", "French", "Oui"},
        {"Languages~ENGLISH~french", "yes~Yes~Oui", "French", "Oui"},   // names ignore case
        {"Languages~English~French", "yes~Yes~Oui", "German", "Yes"},   // absent: the first block
        {"Languages~English~French", "yes~Yes~Oui", "Languages", "Yes"}, // the label: the first block
        {"~English~French", "yes~Yes~Oui", "French", "Yes"},            // no label: French is 1, the first block
        {"~French~English", "yes~Oui~Yes", "French", "Oui"},            // and 0 reads the first block too
        {"Languages~ English~French", "yes~Oui~Yes", "English", "Oui"}, // header cells are not trimmed
    };
    for (const auto& c : cases) {
        // With one kind per language, the second cell of the row is the whole first block and the
        // third cell the whole second block.
        engine::TextAsset table("t", std::string(c.header) + "\n1~Text\n" + c.row + "\n");
        LocalizationManager m(&table, c.language);
        EXPECT_TRUE(m.IsReady()) << c.header;
        EXPECT_EQ(m.GetText("yes", "d"), c.yes) << c.header << " / " << c.language;
    }
}

TEST_F(LocalizationManagerTest, ACarriageReturnStaysInTheLastCellOfALine) {
    // Lines are split at the line feed alone. The closing tilde on the first two lines puts the
    // carriage return into a cell of its own, beyond the one kind that is counted, so the kind
    // keeps its plain name "Text".
    LocalizationManager m = Read("L~English~French~\r\n1~Text~\r\nyes~Yes~Oui\r\n  no\r~No~Non\r\n");
    ASSERT_TRUE(m.IsReady());
    EXPECT_EQ(m.GetText("yes", "d"), "Oui\r");
    EXPECT_EQ(m.GetText("no", "d"), "Non\r"); // ids lose all white space
    // Where the kinds line ends in its last kind, that kind is "Text\r" and no "Text" is found.
    LocalizationManager last = Read("L~English~French~\r\n1~Text\r\nyes~Yes~Oui\r\n");
    ASSERT_TRUE(last.IsReady());
    EXPECT_EQ(last.GetText("yes", "d"), "d");
    EXPECT_EQ(last.Get<std::string>("yes", "d", "Text\r"), "Oui\r");
}

TEST_F(LocalizationManagerTest, AMalformedTableLeavesTheManagerNotReadyWithEveryLookupAtItsDefault) {
    struct Case {
        const char* why;
        const char* text;
    } cases[] = {
        {"no kinds line", "L~English~French"},
        {"empty", ""},
        {"N not a number", "L~English~French\nText~Text\nyes~Yes~Oui\n"},
        {"a repeated kind", "L~English~French\n2~Text~Text\nyes~Yes~~Oui~\n"},
        {"a repeated id", "L~English~French\n1~Text\nyes~Yes~Oui\nyes~Yeah~Ouais\n"},
        {"a short row", "L~English~French\n1~Text\nyes~Yes\n"},
        {"short only for English", "L~French~English\n2~Text~Font\nyes~Oui~~Yes\n"},
    };
    // One bad row or line refuses the whole table, not just the entry concerned. In the last case
    // French, the language being read, has both its cells, but English lacks its second one: the
    // fallback block has to be complete too.
    for (const auto& c : cases) {
        // Created anew in each round, so a message from an earlier case cannot satisfy the check
        // for this one.
        engine::LogCapture log;
        LocalizationManager m = Read(c.text);
        EXPECT_FALSE(m.IsReady()) << c.why;
        EXPECT_EQ(m.GetText("yes", "Yes?"), "Yes?") << c.why;
        EXPECT_EQ(m.GetFont("yes", nullptr), nullptr) << c.why;
        EXPECT_TRUE(log.Contains("not read")) << c.why;
    }
    // A null table counts as a refused one: lookups still work and give their defaults.
    LocalizationManager none(nullptr);
    EXPECT_FALSE(none.IsReady());
    EXPECT_EQ(none.GetText("yes", "Yes?"), "Yes?");
}

TEST_F(LocalizationManagerTest, FontsAndSpritesLoadByResourcePathAndOneThatLoadsNothingIsMissing) {
    // The length is passed because the literal starts with a zero byte, at which a string built
    // from the bare literal would end.
    testsupport::WriteText(dataDir / "resources", "fonts/round.ttf", std::string("\x00\x01\x00\x00", 4) + "glyphs-here");
    testsupport::WriteText(dataDir / "resources", "fonts/broken.ttf", "not a font at all");
    // The widths differ, 4 for French and 2 for English, so the width found below tells which file
    // was loaded.
    testsupport::WritePng(dataDir / "resources", "flags/fr.png", 4, 2);
    testsupport::WritePng(dataDir / "resources", "flags/en.png", 2, 2);
    engine::LogCapture log;
    // Three kinds make cells 1 to 3 English and 4 to 6 French. For "title" the French font cannot
    // be loaded but the French sprite can, so the fallback is decided for each kind and not for
    // the row. "gone" has no English font or sprite to fall back to.
    LocalizationManager m = Read("L~English~~~French~~\n"
                                 "3~Text~Font~Sprite\n"
                                 "title~Title~fonts/round~flags/en~Titre~fonts/broken.ttf~flags/fr.png\n"
                                 "gone~Gone~~~Parti~fonts/none~flags/none\n");
    ASSERT_TRUE(m.IsReady());
    auto font = m.GetFont("title", nullptr);
    ASSERT_NE(font, nullptr); // French's loads nothing, so English's
    EXPECT_EQ(font->Name(), "round");
    auto flag = m.GetSprite("title", nullptr);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->rect.width, 4);
    EXPECT_EQ(m.GetFont("gone", nullptr), nullptr);
    EXPECT_EQ(m.GetSprite("gone", nullptr), nullptr);
    EXPECT_EQ(m.GetText("title", "d"), "Titre");
    // A font is no text: no marker test and no text under the font's kind.
    EXPECT_EQ(m.Get<std::string>("title", "d", "Font"), "d");
}

TEST_F(LocalizationManagerTest, TheSystemLanguageComesFromTheDeviceAndTheDemoTableHoldsTheAskedIds) {
    engine::Resources::SetRoot(testsupport::SourceDir() / "content" / "resources");
    auto table = engine::Resources::Load<engine::TextAsset>("Localization");
    ASSERT_NE(table, nullptr);
    // The language is fixed at construction: this manager stays French although the device changes
    // to English on the next line.
    LocalizationManager french(table.get());
    engine::Device::Settings().language = "English";
    LocalizationManager english(table.get());
    ASSERT_TRUE(french.IsReady());
    ASSERT_TRUE(english.IsReady());
    EXPECT_EQ(french.GetText("yes", "d"), "Oui");
    EXPECT_EQ(english.GetText("yes", "d"), "Yes");
    // For an English device the chosen block and the fallback block are the same data.
    EXPECT_EQ(english.localizationData_2, english.defLocalizationData);
    // The dash is a default that no entry should equal, so getting it back means a miss. The third
    // check catches an id without a French text, since its English fallback would make the two
    // answers equal.
    for (const char* id : {"ok", "later", "enjoy", "Parental gate ka localization id ", "info_disclaimer",
                           "privacy_policy", "terms_of_service", "read_and_agree", "confirm", "reset_game",
                           "update_consent", "exit_message", "yes", "no", "delete_data", "try_after_some_time",
                           "no_internet"}) {
        EXPECT_NE(french.GetText(id, "-"), "-") << id;
        EXPECT_NE(english.GetText(id, "-"), "-") << id;
        EXPECT_NE(french.GetText(id, "-"), english.GetText(id, "-")) << id;
    }
}

} // namespace
