/*
 * Checks what the argument-less TogglePalette of CharacterDrawer requests from each starting
 * state, using a palette that just stores the request, and pins the numbers and names of State.
 */
#include "core/ports/CharacterDrawer.h"
#include "core/ports/PaletteState.h"

#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

// A palette that records the visibility it is asked for.
class FakePalette : public CharacterDrawer {
    ENGINE_COMPONENT(FakePalette, CharacterDrawer)
public:
    using CharacterDrawer::TogglePalette;
    void Init() override {}
    engine::Routine OnSceneLoaded(InteractiveSystem*, engine::Json) override { co_return; }
    void OnSceneUnload() override {}
    // Declaring this overload would hide the base's argument-less one, hence the using-declaration
    // above. The base call arrives here by virtual dispatch, so IsShowing holds the state it
    // chose.
    void TogglePalette(State newState) override { IsShowing = newState; }
    void UpdatePositions() override {}
};
ENGINE_REGISTER(FakePalette)

class NeighboursTest : public testsupport::HeadlessTest {};

TEST_F(NeighboursTest, TogglePaletteWithoutArgumentOpensUnlessVisible) {
    auto* palette = Make("CharacterPalette")->AddComponent<FakePalette>();
    for (auto [from, to] : {std::pair{State::NA, State::Visible}, std::pair{State::Hidden, State::Visible},
                            std::pair{State::Visible, State::Hidden}}) {
        // Set directly, so each case starts from its own state and not from the previous result.
        palette->IsShowing = from;
        palette->TogglePalette();
        EXPECT_EQ(palette->IsShowing, to) << engine::json::EnumName(from);
    }
}

TEST(NeighboursNamesTest, PaletteStatesKeepTheirNumbersAndNames) {
    // NA is nonzero, so testing the state as a plain truth value would count it as showing.
    EXPECT_EQ(static_cast<int>(State::NA), -1);
    EXPECT_EQ(static_cast<int>(State::Hidden), 0);
    EXPECT_EQ(static_cast<int>(State::Visible), 1);
    EXPECT_EQ(engine::json::EnumFromName<State>("Hidden"), State::Hidden);
}

} // namespace
