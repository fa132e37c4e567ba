/*
 * Exercises small helpers: the cycling dots text, map access with defaults, texture scaling,
 * random picks and a filtered walk over direct children. Only the child walk needs a scene, so it
 * has its own fixture while the others are plain tests.
 */
#include "core/util/DictionaryExtension.h"
#include "core/util/Utilities.h"

#include "engine/base/Random.h"
#include "engine/scene/Reflection.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace {

class Part : public engine::Behaviour {
    ENGINE_COMPONENT(Part, engine::Behaviour)
};
ENGINE_REGISTER(Part)

TEST(UtilitiesTest, IncreasingDotsCycle) {
    EXPECT_EQ(Utilities::GetIncreasingDots(""), ".");
    EXPECT_EQ(Utilities::GetIncreasingDots("."), "..");
    EXPECT_EQ(Utilities::GetIncreasingDots(".."), "...");
    // Three dots are the longest step, after which the text becomes empty; text outside the cycle
    // restarts at one dot.
    EXPECT_EQ(Utilities::GetIncreasingDots("..."), "");
    EXPECT_EQ(Utilities::GetIncreasingDots("...."), ".");
    EXPECT_EQ(Utilities::GetIncreasingDots("x"), ".");
}

TEST(UtilitiesTest, DictionarySetsOrAddsAndReadsWithADefault) {
    std::map<std::string, int> ordered;
    std::unordered_map<int, std::string> hashed;
    DictionaryExtension::AddSafe(ordered, "a", 1);
    // The second call must overwrite; a plain map insert would keep the 1.
    DictionaryExtension::AddSafe(ordered, "a", 2);
    DictionaryExtension::AddSafe(hashed, 7, "seven");
    EXPECT_EQ(ordered.size(), 1u);
    EXPECT_EQ(DictionaryExtension::GetSafe(ordered, "a", 0), 2);
    EXPECT_EQ(DictionaryExtension::GetSafe(ordered, "b", -1), -1);
    EXPECT_EQ(DictionaryExtension::GetSafe(hashed, 7, ""), "seven");
    EXPECT_EQ(DictionaryExtension::GetSafe(hashed, 8, "none"), "none");
    EXPECT_EQ(ordered.count("b"), 0u); // reading never adds
}

TEST(UtilitiesTest, ScaleTextureSamplesTheSourceAtStepsOfOneOverTheTarget) {
    // A 4 x 1 gradient scaled to 2 x 1 samples u = 0 and u = 0.5.
    engine::Texture source(4, 1);
    for (int x = 0; x < 4; ++x) source.SetPixel(x, 0, engine::Color32(static_cast<uint8_t>(x * 60), 0, 0, 255));
    // Width shrinks while the single row is stretched to three, so both directions are covered.
    auto scaled = Utilities::ScaleTexture(source, 2, 3);
    ASSERT_EQ(scaled->Width(), 2);
    ASSERT_EQ(scaled->Height(), 3);
    // Dividing by the target size never reaches 1: y samples at 0, 1/3 and 2/3.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(scaled->GetPixel(x, y), source.GetPixelBilinear(x / 2.0f, y / 3.0f).ToColor32()) << x << "," << y;
    EXPECT_EQ(source.Width(), 4); // the source is left alone
}

TEST(UtilitiesTest, RandomElementCoversEveryIndexAndHandlesEmptyLists) {
    engine::Random::Seed(7);
    std::vector<int> items{10, 20, 30};
    std::set<int> seen;
    // With 200 draws from three items, missing one is practically impossible, and the fixed seed
    // makes the run repeatable. The set sorts what was seen, so the draw order does not matter.
    for (int i = 0; i < 200; ++i) seen.insert(Utilities::GetRandomElement(items));
    EXPECT_THAT(seen, testing::ElementsAre(10, 20, 30));

    const engine::Vector3 points[] = {{1, 2, 3}};
    EXPECT_EQ(Utilities::GetRandomElement(points), engine::Vector3(1, 2, 3));
    EXPECT_EQ(Utilities::GetRandomElement(std::array<int, 1>{4}), 4);
    engine::LogCapture log;
    // An empty list gives the type's default value, here 0, and a log message.
    EXPECT_EQ(Utilities::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains("no element"));
}

class ImmediateEntitiesTest : public testsupport::HeadlessTest {};

TEST_F(ImmediateEntitiesTest, GivesActiveEnabledDirectChildrenAndReevaluatesEachWalk) {
    engine::Transform* root = Make("root")->GetTransform();
    Part* a = Make("a", root)->AddComponent<Part>();
    Part* hidden = Make("hidden", root)->AddComponent<Part>();
    Part* disabled = Make("disabled", root)->AddComponent<Part>();
    Make("plain", root);
    engine::SceneObject* holder = Make("holder", root);
    // A grandchild: holder has no Part itself, and the walk does not look beneath it.
    Make("deep", holder->GetTransform())->AddComponent<Part>();
    hidden->GetSceneObject()->SetActive(false);
    disabled->SetEnabled(false);

    // The range is kept and walked again after the changes below, so it must read the children at
    // each walk rather than store them.
    auto parts = Utilities::GetImmediateIEntities<Part>(root);
    std::vector<Part*> first(parts.begin(), parts.end());
    EXPECT_THAT(first, testing::ElementsAre(a));

    disabled->SetEnabled(true);
    Part* late = Make("late", root)->AddComponent<Part>();
    std::vector<Part*> second(parts.begin(), parts.end());
    // Results follow child order, so disabled comes before late; hidden is still out because its
    // object is inactive.
    EXPECT_THAT(second, testing::ElementsAre(a, disabled, late));
}

} // namespace
