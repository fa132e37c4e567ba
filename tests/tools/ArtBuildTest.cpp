// The build's art step: the manifest's lines, the PNGs it writes at their sizes, and the faults that
// stop the build with the picture's name (a broken SVG, a missing one, one no line lists, a shape
// that does not fit its size, a link librsvg would leave out).
#include "engine/render/Texture.h"
#include "support/HeadlessFixture.h"
#include "tools/art/ArtBuild.h"
#include "tools/art/ArtManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(ArtManifest, ReadsPicturesAndNamesEachBadLine) {
    const art::Manifest m = art::ParseManifest(
        "# the first room\n"
        "packs/demo/sprites/cup.svg 90 100\n"
        "\n"
        "  resources/sprites/star.svg\t84 84   # a star\n"
        "packs/demo/sprites/cup.svg 10 10\n"   // 5: twice
        "/etc/passwd.svg 10 10\n"              // 6: absolute
        "packs/../../secret.svg 10 10\n"       // 7: leaves the folder
        "packs\\demo\\cup.svg 10 10\n"         // 8: backslashes
        "packs/demo/sprites/cup.png 10 10\n"   // 9: not an SVG
        "packs/demo/sprites/a.svg 0 10\n"      // 10: no width
        "packs/demo/sprites/b.svg 10 5000\n"   // 11: too tall
        "packs/demo/sprites/c.svg 10x10 10\n"  // 12: not a number
        "packs/demo/sprites/d.svg 10\n");      // 13: a size short
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].svg, "packs/demo/sprites/cup.svg");
    // The first mention of a picture stands: the repeated cup line with 10 by 10 does not replace
    // 90 by 100.
    EXPECT_EQ(m.entries[0].width, 90);
    EXPECT_EQ(m.entries[0].height, 100);
    EXPECT_EQ(m.entries[0].line, 2);
    EXPECT_EQ(m.entries[1].svg, "resources/sprites/star.svg");
    EXPECT_EQ(m.entries[1].line, 4);
    ASSERT_EQ(m.errors.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m.errors[i].rfind("manifest line " + std::to_string(5 + i) + ":", 0), 0u) << m.errors[i];
    EXPECT_EQ(art::PngPathFor("packs/demo/sprites/cup.svg"), "packs/demo/sprites/cup.png");
}

// Gives each test a root folder of its own with an art folder for sources and a content folder for
// results. A test fills art through Write, runs Build and then looks at the errors and at the
// files under content.
class ArtBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("isles_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted earlier run may have left, which could otherwise pass for a
        // picture this build made.
        fs::remove_all(root);
        fs::create_directories(root / "art");
        fs::create_directories(root / "content");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / "art" / relative).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk before Build reads it. Opening a stream makes no folders, hence the line above.
        std::ofstream(root / "art" / relative, std::ios::binary) << text;
    }
    art::ArtBuildResult Build() { return art::BuildArt((root / "art").string(), (root / "content").string(), 2); }
    // Looks through all errors, so the tests depend neither on their order nor on their full
    // wording.
    static bool Mentions(const art::ArtBuildResult& r, const std::string& text) {
        for (const auto& e : r.errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    // A red square on the left half of a picture drawn 40 x 20.
    static std::string HalfRed(const std::string& extra = "") {
        // The extra markup goes inside the svg element, so a test can add one faulty part to an
        // otherwise valid drawing.
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
               R"(<rect width="20" height="20" fill="#ff0000"/>)" + extra + "</svg>";
    }
    fs::path root;
};

TEST_F(ArtBuildTest, EachLineMakesItsPngAtTheManifestSize) {
    Write("packs/demo/sprites/half.svg", HalfRed());
    Write("resources/sprites/half_big.svg", HalfRed());
    Write("manifest.txt", "packs/demo/sprites/half.svg 40 20\nresources/sprites/half_big.svg 80 40\n");
    const art::ArtBuildResult r = Build();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(r.pictures, 2);
    auto small = engine::Texture::LoadFromFile((root / "content/packs/demo/sprites/half.png").string());
    auto big = engine::Texture::LoadFromFile((root / "content/resources/sprites/half_big.png").string());
    ASSERT_TRUE(small && big);
    EXPECT_EQ(small->Width(), 40);
    EXPECT_EQ(small->Height(), 20);
    EXPECT_EQ(big->Width(), 80) << "drawn at the manifest's size, not the SVG's own";
    EXPECT_EQ(big->Height(), 40);
    // At 80 x 40 the red half covers x 0 to 39. The samples at 10 and 70 lie well away from that
    // edge, where smoothing could mix the two halves.
    const engine::Color32 left = big->GetPixel(10, 20), right = big->GetPixel(70, 20);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.a, 255);
    EXPECT_EQ(right.a, 0) << "what the SVG leaves empty stays transparent";
    EXPECT_FALSE(fs::exists(root / "content/packs/demo/sprites/half.png.part"));
}

TEST_F(ArtBuildTest, APictureThatCannotBeMadeFailsTheBuildNamingItsFile) {
    // Each case gives a file, its text and words some error must contain. The manifest asks for 40
    // x 20 throughout, so the square 20 x 20 picture has the wrong proportions. The link cases
    // start from the valid HalfRed, which leaves the added image as their one fault.
    const struct { const char* file; std::string text; const char* says; } cases[] = {
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect", ""},
        {"not_svg.svg", "just some words", ""},
        {"wrong_shape.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20"/>)", "shape"},
        {"lost_link.svg", HalfRed(R"(<image href="nowhere.svg" width="4" height="4"/>)"), "does not exist"},
        {"outside_link.svg", HalfRed(R"(<image href="../resources/x.svg" width="4" height="4"/>)"), "not a file in its own folder"},
    };
    Write("packs/demo/sprites/good.svg", HalfRed());
    std::string manifest = "packs/demo/sprites/good.svg 40 20\npacks/demo/sprites/missing.svg 40 20\n";
    for (const auto& c : cases) {
        Write(std::string("packs/demo/sprites/") + c.file, c.text);
        manifest += std::string("packs/demo/sprites/") + c.file + " 40 20\n";
    }
    Write("manifest.txt", manifest);
    const art::ArtBuildResult r = Build();
    // One error for each of the five cases and one for missing.svg, six in all: the build must go
    // on after a failure and report the rest, and good.svg must add none.
    EXPECT_EQ(r.errors.size(), std::size(cases) + 1);
    for (const auto& c : cases) {
        EXPECT_TRUE(Mentions(r, std::string("packs/demo/sprites/") + c.file)) << c.file;
        EXPECT_TRUE(Mentions(r, c.says)) << c.file;
        // The path function works on a bare name too: broken.svg is looked for as broken.png.
        EXPECT_FALSE(fs::exists(root / "content/packs/demo/sprites" / art::PngPathFor(c.file))) << "no empty sprite for " << c.file;
    }
    EXPECT_TRUE(Mentions(r, "missing.svg (manifest line 2): the file is missing"));
    EXPECT_TRUE(fs::exists(root / "content/packs/demo/sprites/good.png")) << "the good pictures are still made";
}

TEST_F(ArtBuildTest, AnSvgNoLineListsOrABadLineBuildsNothing) {
    Write("packs/demo/sprites/listed.svg", HalfRed());
    Write("packs/demo/sprites/forgotten.svg", HalfRed());
    Write("manifest.txt", "packs/demo/sprites/listed.svg 40 20\npacks/demo/sprites/x.svg forty 20\n");
    const art::ArtBuildResult r = Build();
    EXPECT_TRUE(Mentions(r, "forgotten.svg: no line in manifest.txt"));
    EXPECT_TRUE(Mentions(r, "manifest line 2"));
    EXPECT_FALSE(fs::exists(root / "content/packs/demo/sprites/listed.png"));

    // The second build runs on the same folders with just the manifest gone.
    fs::remove(root / "art/manifest.txt");
    EXPECT_TRUE(Mentions(Build(), "cannot read the manifest"));
}

// Every picture the demo content names comes from an SVG through the manifest, so a fresh build has
// it; a PNG left in an old build folder would hide a missing line from the game's own runs.
TEST(DemoArt, EveryPictureTheContentNamesHasAManifestLine) {
    const fs::path content = testsupport::SourceDir() / "content";
    std::ifstream in(content / "art/manifest.txt");
    std::stringstream text;
    text << in.rdbuf();
    const art::Manifest manifest = art::ParseManifest(text.str());
    EXPECT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    // PNG paths relative to the content folder, in the form the search below puts together.
    std::set<std::string> made;
    for (const auto& e : manifest.entries) made.insert(art::PngPathFor(e.svg));

    // Group 1 is an optional pack prefix and group 2 the path: "demo:sprites/x.png" gives demo and
    // sprites/x.png, while "sprites/x.png" leaves group 1 unmatched. The re delimiter is needed
    // because the pattern itself contains a parenthesis followed by a quote.
    static const std::regex picture(R"re("(?:(\w+):)?((?:sprites|videos)/[A-Za-z0-9_ .\-]+\.png)")re");
    // A picture of another pack, {"pack": "demo", "path": "sprites/x.png"}, read as "demo:sprites/x.png".
    static const std::regex packed(R"re(\{\s*"pack"\s*:\s*"(\w+)"\s*,\s*"path"\s*:\s*"([^"]+)"\s*\})re");
    static const std::regex inPack(R"re(/content/packs/(\w+)/)re");
    int named = 0;
    for (const auto& file : fs::recursive_directory_iterator(content)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream json(file.path());
        std::stringstream body;
        body << json.rdbuf();
        // Must come before the search: left as an object, the path would match as a plain one and
        // be counted to the pack of the file that names it.
        const std::string s = std::regex_replace(body.str(), packed, "\"$1:$2\"");
        // A plain path is the file's own pack's; files outside the packs (the resources, the start
        // files) name the built-in resources or the demo pack.
        const std::string where = file.path().generic_string();
        // The match keeps iterators into the searched string, which is why where is a named
        // variable and not a temporary.
        std::smatch own;
        const std::string filePack = std::regex_search(where, own, inPack) ? std::string(own[1])
                                     : where.find("/content/resources/") != std::string::npos ? "resources"
                                                                                               : "demo";
        // A default-made iterator marks the end. Each mention counts, so a picture named twice
        // adds 2 to named.
        for (std::sregex_iterator it(s.begin(), s.end(), picture), end; it != end; ++it, ++named) {
            const std::string pack = (*it)[1].matched ? std::string((*it)[1]) : filePack;
            // Path sprites/cup.png becomes packs/demo/sprites/cup.png for pack demo and
            // resources/sprites/cup.png for the resources.
            const std::string png = (pack == "resources" ? "resources/" : "packs/" + pack + "/") + std::string((*it)[2]);
            EXPECT_TRUE(made.count(png)) << file.path() << " names " << png << ", which no manifest line makes";
        }
    }
    // Without a lower bound the test would pass when a wrong folder or pattern finds nothing,
    // since the loop would then check nothing.
    EXPECT_GT(named, 300) << "the search found the content's pictures";
}

} // namespace
