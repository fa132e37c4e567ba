// The credits panel from the built-in template: its text, its scroll and its finger drags.
#include "support/HeadlessFixture.h"

#include "shell/screens/Credits.h"
#include "shell/screens/LocalizedText.h"
#include "shell/flow/ShellTexts.h"

#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace {

// Titles, names and categories end their own line with a break, while Add puts its text in raw. In
// the last case BR after the title gives the empty line: "<b>A</b><br>" and then "<br>".
TEST(SectionTest, EachCallAppendsItsMarkupAndChains) {
    // The section is held by value, so a case keeps its own copy after the temporary it was
    // chained on has gone.
    struct Case {
        Section section;
        const char* markup;
    };
    Case cases[] = {
        {Section().AddTitle("Isles"), "<b>Isles</b><br>"},
        {Section().BR().BR(), "<br><br>"},
        {Section().AddName("Ada"), "Ada<br>"},
        {Section().AddCategory("Game Art"), "<size=60%>Game Art<size=100%><br>"},
        {Section().Add("<size=70%>raw\r\n<size=100%>"), "<size=70%>raw\r\n<size=100%>"},
        {Section().AddTitle("A").BR().AddCategory("B").AddName("C").Add("D"),
         "<b>A</b><br><br><size=60%>B<size=100%><br>C<br>D"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.section.ToString(), c.markup);
}

TEST(CreditsTextTest, TheBlocksFollowInOrderWithTheirLineBreaks) {
    // The match results below hold iterators into this string, so it has to be a named object that
    // outlives them.
    const std::string text = Credits::Content();
    // Block 1: the product title, a break, the company title and the rights notice, a break.
    std::smatch head;
    // Anchored at the start, so the length of the match is also the offset at which block 2 must
    // begin. Any text between the two blocks makes the next check fail.
    ASSERT_TRUE(std::regex_search(text, head, std::regex(R"(^<b>[^<]+</b><br><br><b>[^<]+</b><br>[^<]+<br><br>)")));
    size_t infoAt = text.find("<size=60%>Info And Support<size=100%><br>");
    EXPECT_EQ(infoAt, size_t(head.length()));
    // Block 2: two names and a break; block 3: the address raw, then a break.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Info And Support<size=100%><br>[^<]+<br>[^<]+<br><br><size=60%>Privacy Policy<size=100%><br>[^<]+<br><size=60%>Discliamer)")));
    // Block 4: the paragraph at 70 %, in lines of CR LF, then two breaks.
    std::smatch disclaimer;
    // The group takes everything up to the next tag, line ends included, so it is the bare
    // paragraph. The two closing breaks belong to the match, which makes its suffix start exactly
    // at block 5.
    ASSERT_TRUE(std::regex_search(text, disclaimer, std::regex(R"(Discliamer<size=100%><br><size=70%>([^<]+)<size=100%><br><br>)")));
    // Two line feeds or more mean at least three lines.
    EXPECT_GE(std::count(disclaimer[1].first, disclaimer[1].second, '\n'), 2);
    // Looks at the first line end only: its line feed must come right after a carriage return.
    // With no CR LF at all, npos + 1 wraps to 0, which no line feed further into the text equals.
    EXPECT_EQ(disclaimer[1].str().find("\n"), disclaimer[1].str().find("\r\n") + 1);

    // Block 5: one category after another, a single break between them and none after the last.
    std::string people = disclaimer.suffix().str();
    // A category is its heading and one or more names, each closed by a break. A name cannot start
    // with "<", so in "Ada<br><br><size=60%>" the group ends after the first break and the second
    // is left over as the separator.
    std::regex category(R"(<size=60%>([^<]+)<size=100%><br>((?:[^<]+<br>)+))");
    std::vector<std::pair<std::string, int>> found;
    std::string rebuilt;
    for (auto it = std::sregex_iterator(people.begin(), people.end(), category); it != std::sregex_iterator(); ++it) {
        std::string names = (*it)[2];
        int count = 0;
        // One break per name, so counting the breaks counts the names.
        for (size_t at = names.find("<br>"); at != std::string::npos; at = names.find("<br>", at + 1)) ++count;
        found.emplace_back((*it)[1], count);
        // The iterator silently skips what does not match. Joining the matches with one break each
        // and comparing with the whole text reveals skipped text, a double break or a trailing
        // one.
        rebuilt += (rebuilt.empty() ? "" : "<br>") + it->str();
    }
    std::vector<std::pair<std::string, int>> expected{
        {"Project Lead", 3},      {"Game Design", 2},       {"Core Programming", 2},
        {"Game Programming", 2},  {"Sound Integration", 1}, {"Game Art", 1},
        {"Art Composition", 2},   {"Quality Assurance", 3}, {"Game Engine", 1}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(rebuilt, people);
    EXPECT_NE(people.find("SDL2"), std::string::npos) << "the engine entry names our own layer";
}

class CreditsTest : public testsupport::HeadlessTest {
protected:
    // The resource root must be set before the load, and the base set-up must run before objects
    // are made. The camera sits at height 0 with a half height of 5, so the view runs from -5 to
    // 5, the numbers the scroll limits are checked against. A failed assertion here keeps the test
    // body from running.
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Resources::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "resources");
        engine::SceneObject* eye = Make("Main Camera", nullptr, {0, 0, -10});
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Credits.json");
        ASSERT_TRUE(prefab && prefab->Root());
        engine::SceneObject* panel = engine::World::Instantiate(prefab->Root());
        panel->SetActive(true);
        credits = panel->GetComponentInChildren<Credits>();
        ASSERT_NE(credits, nullptr);
        // The first frame sets the panel up and may already scroll it, which is why the tests
        // measure from the current Y and not from a fixed height.
        Step();
        ASSERT_TRUE(credits->text);
    }
    // The prefab is a member and would otherwise live until the fixture object itself is
    // destroyed, after the base has torn down.
    void TearDown() override {
        prefab.reset();
        HeadlessTest::TearDown();
        // Measuring the text opened fonts.
        engine::TextRenderer::Shutdown();
    }
    float Y() const { return credits->GetTransform()->Position().y; }
    // The screen point (pixels from the bottom left) at world height y, in the middle of the screen.
    engine::Vector2 At(float y) const {
        engine::Vector3 p = camera->WorldToScreenPoint({0, y, 0});
        return {p.x, p.y};
    }
    // The text's edges in world units now.
    float TextTop() { return credits->ReadBounds().max().y / 100 + Y(); }
    float TextBottom() { return credits->ReadBounds().min().y / 100 + Y(); }

    std::shared_ptr<engine::Prefab> prefab;
    engine::Camera* camera = nullptr;
    Credits* credits = nullptr;
};

TEST_F(CreditsTest, ItShowsTheWholeTextAsTallAsItIs) {
    EXPECT_EQ(credits->text->text, Credits::Content());
    // The limits are named after the edge of the text they test: the text's bottom is held against
    // the upper edge of the view, its top against the lower one.
    EXPECT_EQ(credits->bottomLimit, 5);
    EXPECT_EQ(credits->topLimit, -5);
    // Longer than the view, so it scrolls through it.
    EXPECT_GT(credits->ReadBounds().size().y / 100, 10);
}

// AUTO_SCROLL is the distance of one Step, so a single frame moves the text by exactly that much.
TEST_F(CreditsTest, TheScrollStopsWhileAFingerIsDownAndGoesOnWhenTheLastLifts) {
    float y = Y();
    Step();
    EXPECT_NEAR(Y(), y + Credits::AUTO_SCROLL, 1e-4);
    y = Y();
    engine::Input::InjectPointerDown(0, At(0));
    Step(5);
    EXPECT_NEAR(Y(), y, 1e-4);
    // The second finger goes down before the first lifts, so there is no moment without a finger
    // in which the scroll could start again.
    engine::Input::InjectPointerDown(1, At(2));
    engine::Input::InjectPointerUp(0, At(0));
    Step(5);
    EXPECT_NEAR(Y(), y, 1e-4) << "one finger is still down";
    engine::Input::InjectPointerUp(1, At(2));
    Step();
    EXPECT_NEAR(Y(), y + Credits::AUTO_SCROLL, 1e-4);
}

// Drags follow the finger one to one in world units: from At(0) to At(-1) the text sinks by 1. The
// scroll rests meanwhile, so it does not enter the sums.
TEST_F(CreditsTest, OneFingerDragsAndASecondIsIgnoredUntilTheFirstLifts) {
    float y = Y();
    engine::Input::InjectPointerDown(0, At(0));
    engine::Input::InjectPointerMove(0, At(-1));
    Step();
    EXPECT_NEAR(Y(), y - 1, 1e-3);
    engine::Input::InjectPointerDown(1, At(1));
    engine::Input::InjectPointerMove(1, At(3));
    Step();
    EXPECT_NEAR(Y(), y - 1, 1e-3) << "the second finger moves nothing";
    engine::Input::InjectPointerMove(0, At(-0.5f));
    Step();
    EXPECT_NEAR(Y(), y - 0.5f, 1e-3);
    // Finger 1 is now the only one down and moves, yet it was pressed while finger 0 held the
    // drag. Its press still counts for stopping the scroll, so the text stays put.
    engine::Input::InjectPointerUp(0, At(-0.5f));
    engine::Input::InjectPointerMove(1, At(4));
    Step();
    EXPECT_NEAR(Y(), y - 0.5f, 1e-3) << "a finger refused at its press stays refused";
    // Lifting and pressing happen within one frame, so no scroll step slips in between. Finger 2
    // moves up by 2, and -0.5 + 2 gives the 1.5 expected.
    engine::Input::InjectPointerUp(1, At(4));
    engine::Input::InjectPointerDown(2, At(0));
    engine::Input::InjectPointerMove(2, At(2));
    Step();
    EXPECT_NEAR(Y(), y + 1.5f, 1e-3) << "a new finger drags once the first has lifted";
}

TEST_F(CreditsTest, DraggedWhollyBelowTheViewItWrapsToJustAboveAndTheReverse) {
    float height = credits->ReadBounds().size().y / 100;
    // Its top half a unit below the view's lower edge: on the next frame it hangs in from above.
    credits->OnDrag(credits->topLimit - 0.5f - TextTop());
    float y = Y();
    Step();
    // The jump is the text's height plus the view's 10. With a height of 12 the text lies from
    // -17.5 to -5.5 and moves by 22 to lie from 4.5 to 16.5, before the scroll is added. The half
    // unit of overshoot is kept.
    EXPECT_NEAR(Y(), y + Credits::AUTO_SCROLL + height + 10, 1e-3);
    EXPECT_NEAR(TextBottom(), credits->bottomLimit - 0.5f + Credits::AUTO_SCROLL, 1e-3);

    // Its bottom half a unit above the view's upper edge: it comes back in from below.
    credits->OnDrag(credits->bottomLimit + 0.5f - TextBottom());
    y = Y();
    Step();
    EXPECT_NEAR(Y(), y + Credits::AUTO_SCROLL - height - 10, 1e-3);
    EXPECT_NEAR(TextTop(), credits->topLimit + 0.5f + Credits::AUTO_SCROLL, 1e-3);

    // Still in view: no wrap.
    y = Y();
    Step();
    EXPECT_NEAR(Y(), y + Credits::AUTO_SCROLL, 1e-4);
}

class LocalizedTextTest : public testsupport::HeadlessTest {
protected:
    void TearDown() override {
        // The source is static and captures the test's local table by reference, so it must not
        // stay set for later tests.
        ShellTexts::SetSource(nullptr);
        HeadlessTest::TearDown();
    }
};

TEST_F(LocalizedTextTest, TheTableTextReplacesTheEditorTextAndAMissingIdKeepsIt) {
    std::map<std::string, std::string> table{{"credits", "Générique"}};
    // The fallback handed in is the text the component already has, so returning it for an unknown
    // id leaves "Credits" on screen.
    ShellTexts::SetSource([&](const std::string& key, const std::string& fallback) {
        auto it = table.find(key);
        return it == table.end() ? fallback : it->second;
    });
    struct Case {
        const char* id;
        const char* shown;
    };
    for (const Case& c : {Case{"credits", "Générique"}, Case{"no_such_text", "Credits"}}) {
        engine::SceneObject* o = Make(c.id);
        o->AddComponent<engine::UiText>()->text = "Credits";
        o->AddComponent<LocalizedText>()->textId = c.id;
        Step();
        EXPECT_EQ(o->GetComponent<engine::UiText>()->text, c.shown) << c.id;
    }
}

} // namespace
