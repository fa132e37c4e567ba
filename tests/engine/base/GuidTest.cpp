/*
 * Checks the GUID text that Guid makes and accepts, and where its bytes come from. NewText draws
 * on the system's source until SetGenerator installs another, which then serves later calls until
 * nullptr removes it. The test that installs one therefore has to clear it before it ends.
 */
#include "engine/base/Guid.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace engine;

// The game's random source repeats from its seed; GUIDs name saved files and must not.
TEST(Guid, TenThousandAreAllDifferentAndWellFormedWhateverTheGameRandomIsSeededTo) {
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        // Seeding anew each round makes Random repeat itself, so texts drawn from it would all be
        // equal and the set would hold one entry.
        Random::Seed(0);
        std::string text = Guid::NewText();
        ASSERT_EQ(text.size(), 36u) << text;
        ASSERT_TRUE(Guid::IsWellFormed(text)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 10000u);
}

TEST(Guid, AnInstalledGeneratorGivesItsBytesWithTheVersionAndVariantSet) {
    Guid::SetGenerator([] {
        Guid::Bytes bytes;
        bytes.fill(0xff);
        return bytes;
    });
    // Two bytes are altered: the seventh becomes (0xff & 0x0f) | 0x40 = 0x4f for the version, the
    // ninth (0xff & 0x3f) | 0x80 = 0xbf for the variant. All zeros give 0x40 and 0x80 in the same
    // places.
    EXPECT_EQ(Guid::NewText(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    Guid::SetGenerator([] { return Guid::Bytes{}; });
    EXPECT_EQ(Guid::NewText(), "00000000-0000-4000-8000-000000000000");
    Guid::SetGenerator(nullptr);
    EXPECT_NE(Guid::NewText(), Guid::NewText()) << "the system's source is back";
}

TEST(Guid, WellFormedMeansTheLowerCaseHyphenatedVersionFourForm) {
    struct Case {
        const char* text;
        bool wellFormed;
    } cases[] = {
        {"3f2b8c1e-9a4d-4e7f-b2c6-0d5e8a1f3c27", true},
        {"3F2B8C1E-9A4D-4E7F-B2C6-0D5E8A1F3C27", false}, // upper case
        {"3f2b8c1e9a4d4e7fb2c60d5e8a1f3c27", false},     // no hyphens
        {"3f2b8c1e-9a4d-1e7f-b2c6-0d5e8a1f3c27", false}, // version 1
        {"3f2b8c1e-9a4d-4e7f-c2c6-0d5e8a1f3c27", false}, // another variant
        {"3f2b8c1e-9a4d-4e7f-b2c6-0d5e8a1f3c2", false},  // short
        {"{3f2b8c1e-9a4d-4e7f-b2c6-0d5e8a1f3c2}", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Guid::IsWellFormed(c.text), c.wellFormed) << c.text;
}
