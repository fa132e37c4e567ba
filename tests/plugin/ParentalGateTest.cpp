// The year-of-birth gate from the built-in template, with the device clock in 2024.
#include "DialogsFixture.h"

#include "plugin/ui/ParentalGate.h"
#include "plugin/ui/ParentalGateAge.h"

#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

namespace {

using OvraPlugin::UI::ParentalGateAge;

// Holds what the gate's handler answers in a list rather than a flag, so a test can tell no
// answer, one answer and a repeated answer apart. The year tests share one path: Show opens the
// gate, Type presses the digits, and stepping the world lets the check started by the fourth digit
// run to its end.
class ParentalGateTest : public plugintest::DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // With the year fixed at 2024 the expected ages stay constant, for example 2024 - 2006 =
        // 18.
        engine::Clock::Set(engine::DateTime{2024, 6, 1, 12, 0, 0});
    }
    // The handler writes into this fixture. The result is null while another gate is open, so
    // callers test it before use.
    ParentalGateAge* Show() {
        return UI().ShowParentalDialog([this](bool passed) { answers.push_back(passed); });
    }
    // Presses the digits from left to right, so 2006 becomes 2, 0, 0, 6. A number with fewer than
    // four digits leaves the gate waiting for more.
    static void Type(ParentalGateAge* gate, int year) {
        for (char c : std::to_string(year)) gate->ButtonPressed(c - '0');
    }
    std::vector<bool> answers;
};

// The four years sit on both sides of each limit: 2006 gives 18 and 1924 gives 100, which pass,
// while 2007 gives 17 and 1923 gives 101, which fail.
TEST_F(ParentalGateTest, AnAgeFrom18To100PassesAndAnyOtherFailsAndStaysOpen) {
    struct Case {
        int year;
        bool passes;
    };
    for (const Case& c : {Case{2006, true}, Case{2007, false}, Case{1924, true}, Case{1923, false}}) {
        // The answers and the event log both outlast a case, and the checks below compare whole
        // lists, so leftovers would break the next case.
        answers.clear();
        engine::AnalyticsService::Clear();
        ParentalGateAge* gate = Show();
        ASSERT_NE(gate, nullptr) << c.year;
        // A pass destroys the gate and would leave the raw pointer dangling. The Ref turns false
        // instead, so it is what the code uses after stepping.
        engine::Ref<ParentalGateAge> ref = gate;
        Type(gate, c.year);
        StepSeconds(3);
        if (c.passes) {
            EXPECT_EQ(answers, std::vector<bool>{true}) << c.year;
            EXPECT_FALSE(ref) << c.year << ": a pass closes the gate";
            EXPECT_EQ(Feedbacks("Parental_Gate"), std::vector<std::string>{"Pass"}) << c.year;
        } else {
            EXPECT_TRUE(answers.empty()) << c.year << ": a wrong age answers nobody";
            ASSERT_TRUE(ref) << c.year;
            EXPECT_EQ(ref->GetInput(), 0) << c.year;
            EXPECT_EQ(ref->answerText->text, "") << c.year;
            EXPECT_EQ(Feedbacks("Parental_Gate"), std::vector<std::string>{"Fail"}) << c.year;
            // A failed gate is still open and would make the next Show return null. The false
            // answer that closing gives is dropped by the clear at the top of the loop.
            ref->Exit();
            Step();
        }
    }
}

// The fourth digit starts the check, and from then on presses have no effect. The zero counts as a
// digit only after another one: 0, 2, 0, 0, 6 is read as 2006.
TEST_F(ParentalGateTest, AFirstZeroIsSwallowedAndDigitsBeyondFourOrDuringTheCheckAreIgnored) {
    ParentalGateAge* gate = Show();
    ASSERT_NE(gate, nullptr);
    gate->ButtonPressed(0);
    EXPECT_EQ(gate->GetInput(), 0);
    EXPECT_EQ(gate->answerText->text, "");
    Type(gate, 200);
    EXPECT_EQ(gate->answerText->text, "200");
    gate->ButtonPressed(6);
    EXPECT_EQ(gate->GetInput(), 2006);
    gate->ButtonPressed(1); // a fifth digit, while the check runs
    EXPECT_EQ(gate->GetInput(), 2006);
    StepSeconds(0.2f);
    gate->ButtonPressed(1);
    EXPECT_EQ(gate->GetInput(), 2006);
    StepSeconds(2);
    // A single true shows that the extra presses neither changed the year nor started a second
    // check.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ParentalGateTest, AFailShakesTheAnswerRedThenRestoresItAndClears) {
    ParentalGateAge* gate = Show();
    ASSERT_NE(gate, nullptr);
    // Position and colour are read before typing, because the failing check changes both and must
    // put them back.
    auto* rect = gate->answerText->GetComponent<engine::RectTransform>();
    const engine::Vector2 home = rect->anchoredPosition;
    const engine::Color colour = gate->answerText->color;
    Type(gate, 2020);
    StepSeconds(0.55f);
    EXPECT_EQ(gate->answerText->color, (engine::Color{1, 0, 0, 1}));
    // Tracks the largest sideways offset over thirty steps. A single sample could land near a zero
    // crossing of the shake, so only the peak is held to the range above 9 and up to 10.
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        widest = std::max(widest, std::abs(rect->anchoredPosition.x - home.x));
    }
    EXPECT_GT(widest, 9.0f);
    EXPECT_LE(widest, 10.0f);
    StepSeconds(1);
    EXPECT_EQ(rect->anchoredPosition.x, home.x);
    // Compared in 8-bit channels, so a tiny float difference left after the colour is restored
    // does not count.
    EXPECT_EQ(gate->answerText->color.ToColor32(), colour.ToColor32());
    EXPECT_EQ(gate->GetInput(), 0);
    EXPECT_TRUE(answers.empty());
    // Another try is taken.
    Type(gate, 1990);
    StepSeconds(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// A valid year is already accepted here, yet closing before the gate has reported it wins: the
// handler gets false, the event is Canceled, and no Pass follows.
TEST_F(ParentalGateTest, ClosingAnswersFalseOnceAndAPassAfterItCallsNothing) {
    ParentalGateAge* gate = Show();
    ASSERT_NE(gate, nullptr);
    engine::Ref<ParentalGateAge> ref = gate;
    Type(gate, 2000);
    StepSeconds(0.7f); // the pass waits with the answer green
    gate->Exit();
    gate->Exit();
    // Long enough for the pending pass to have ended, so a late true would show up in the list.
    StepSeconds(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Feedbacks("Parental_Gate"), std::vector<std::string>{"Canceled"});
    EXPECT_FALSE(ref);
}

TEST_F(ParentalGateTest, ASecondGateIsNotStackedWhileOneIsOpen) {
    ParentalGateAge* first = Show();
    ASSERT_NE(first, nullptr);
    int second = 0;
    // The refused request has its own counter, which shows that its handler is not called at all,
    // not even with false.
    EXPECT_EQ(UI().ShowParentalDialog(1, 2, [&](bool) { ++second; }), nullptr);
    Type(first, 1980);
    StepSeconds(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(second, 0);
    EXPECT_EQ(engine::World::FindObjectsOfType<ParentalGateAge>().size(), 0u);
    // Once it is gone, a new one opens.
    EXPECT_NE(Show(), nullptr);
}

TEST_F(ParentalGateTest, TheTemplatesPadAndCloseButtonWorkByTouch) {
    ParentalGateAge* gate = Show();
    ASSERT_NE(gate, nullptr);
    Step();
    engine::SceneObject* root = gate->GetSceneObject();
    EXPECT_EQ(gate->questionText->text, "Please verify your year of birth to continue:");
    EXPECT_EQ(gate->subtitleText->text, "(This information is not stored)");
    // Four digits count, since the leading zero is dropped, and they give 1999.
    for (const char* digit : {"Digit0", "Digit1", "Digit9", "Digit9", "Digit9"}) Tap(At(root, std::string("Panel/") + digit));
    EXPECT_EQ(gate->GetInput(), 1999);
    StepSeconds(0.2f);
    // 1999 is a passing age, so without this tap the answer would be true. The close button has to
    // stop the running check.
    Tap(At(root, "Panel/Close"));
    StepSeconds(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Builds this gate by hand from child objects instead of the template. The text parts and the
// button find the gate above them, as no line here connects them.
TEST_F(ParentalGateTest, TheQuestionGateChecksTheTypedAnswer) {
    engine::SceneObject* object = Make("Gate");
    auto* gate = object->AddComponent<OvraPlugin::UI::ParentalGate>();
    gate->question = "3 + 4 = ?";
    gate->answer = "7";
    engine::SceneObject* question = Make("Question", object->GetTransform());
    question->AddComponent<engine::UiText>();
    question->AddComponent<OvraPlugin::UI::QuestionText>();
    engine::SceneObject* answer = Make("Answer", object->GetTransform());
    answer->AddComponent<engine::UiText>();
    answer->AddComponent<OvraPlugin::UI::AnswerText>();
    // The button carries no value of its own. Its object's name is the key it sends, so pressing
    // it types "6".
    engine::SceneObject* six = Make("6", object->GetTransform());
    auto* button = six->AddComponent<OvraPlugin::UI::PGButton>();
    EXPECT_EQ(gate->questionText->text, "3 + 4 = ?");
    std::vector<bool> got;
    gate->handler = [&](bool ok) { got.push_back(ok); };
    button->Pressed();
    EXPECT_EQ(gate->answerText->text, "6");
    // The expected answer has one character, so one key is already a full try. The wrong "6" is
    // cleared without calling the handler, and the gate then takes "7".
    StepSeconds(3);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(gate->answerText->text, "");
    gate->ButtonPressed("7");
    StepSeconds(2);
    EXPECT_EQ(got, std::vector<bool>{true});
}

} // namespace
