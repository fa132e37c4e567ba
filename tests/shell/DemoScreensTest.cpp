// The demo pack's scene catalogue, screen list and reset dialog, as the game will load them.
#include "ShellFixture.h"

#include "engine/content/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"

#include "shell/data/GameSceneDataScriptable.h"
#include "shell/flow/GameUpdateScreen.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/flow/ScreenManager.h"

#include "engine/content/ContentPack.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Runs against the packs and resources built under ISLES_BINARY_DIR, not against content a test
// writes for itself, so an edit to the scene list, the screen list or a prefab can turn these
// tests red without any change to the code.
class DemoScreensTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the two roots chosen here are the ones in force when
        // StartLoader names the demo pack.
        ShellTest::SetUp();
        engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "packs");
        engine::Resources::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "resources");
        StartLoader({"demo"});
    }
};

TEST_F(DemoScreensTest, TheCatalogueWalksTheDemoRoomsAcrossWorlds) {
    auto catalogue = engine::Resources::Load<GameSceneDataScriptable>("data/scenes.json");
    ASSERT_NE(catalogue, nullptr);
    // Guards the index on the next line, which must not read an empty vector.
    ASSERT_FALSE(catalogue->scenesData.empty());
    EXPECT_EQ(catalogue->scenesData[0].islandName, IslandNames::UnderwaterTown);
    // The lookups are dereferenced at once, so every room named here must have a neighbour in the
    // catalogue. Where a step crosses into another world the check is on islandName, within a
    // world it is on sceneName.
    EXPECT_EQ(catalogue->GetNextGameSceneData("Room", "Room")->sceneName, "CoralKitchen");
    EXPECT_EQ(catalogue->GetNextGameSceneData("CoralKitchen", "CoralKitchen")->islandName, IslandNames::PirateTown);
    EXPECT_EQ(catalogue->GetNextGameSceneData("CaptainsCabin", "CaptainsCabin")->sceneName, "TreasureCove");
    EXPECT_EQ(catalogue->worldSelectionScene, "WorldSelection");
    EXPECT_EQ(catalogue->GetNextGameSceneData("TreasureCove", "TreasureCove")->islandName, IslandNames::City);
    EXPECT_EQ(catalogue->GetNextGameSceneData("Showcase", "Showcase")->islandName, IslandNames::AnimalTown);
    EXPECT_EQ(catalogue->GetNextGameSceneData("LivingRoom", "LivingRoom")->sceneName, "DressingRoom");
    EXPECT_EQ(catalogue->GetNextGameSceneData("DressingRoom", "DressingRoom")->sceneName, "MonsterKitchen");
    EXPECT_EQ(catalogue->GetNextGameSceneData("MonsterKitchen", "MonsterKitchen")->sceneName, "MonsterHall");
    EXPECT_EQ(catalogue->GetNextGameSceneData("MonsterHall", "MonsterHall")->sceneName, "MonsterDiningRoom");
    EXPECT_EQ(catalogue->GetNextGameSceneData("MonsterDiningRoom", "MonsterDiningRoom")->sceneName, "Hangar");
    EXPECT_EQ(catalogue->GetPreviousGameSceneData("MonsterDiningRoom", "MonsterDiningRoom")->sceneName, "MonsterHall");
    // The walk closes into a ring: Hangar leads on to Room, where these checks began, and stepping
    // back from Room lands in the Airport world.
    EXPECT_EQ(catalogue->GetNextGameSceneData("Hangar", "Hangar")->sceneName, "Room");
    EXPECT_EQ(catalogue->GetPreviousGameSceneData("Room", "Room")->islandName, IslandNames::Airport);
    EXPECT_EQ(catalogue->GetPreviousGameSceneData("MonsterKitchen", "MonsterKitchen")->islandName, IslandNames::AnimalTown);
}

TEST_F(DemoScreensTest, TheLoadingScreenCoversTheWholeScreenOnceInSoTheRoomBehindIsNotDrawn) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/LoadingScreen.json");
    ASSERT_TRUE(prefab && prefab->Root());
    engine::SceneObject* copy = engine::World::Instantiate(prefab->Root());
    auto* transition = copy->GetComponent<SceneTransition>();
    auto* canvas = copy->GetComponent<engine::Canvas>();
    ASSERT_TRUE(transition && canvas);
    Step(2); // the animator's first frame puts the panel off the screen
    EXPECT_FALSE(canvas->CoversScreen()) << "waiting off the screen";
    // The handle is kept so that the loop can poll the routine while frames run.
    engine::RoutineHandle entering = MakeRunner()->StartRoutine(transition->OnEnter());
    // At most 120 frames, fewer if the routine ends sooner. The assertion that follows tells a
    // finished entry from one that merely ran out of frames.
    for (int i = 0; i < 120 && entering.IsRunning(); ++i) Step();
    ASSERT_FALSE(entering.IsRunning());
    Step();
    EXPECT_TRUE(canvas->CoversScreen()) << "a plain opaque panel over every pixel";
    // This handle is not kept, because the end of the exit does not matter here: coverage has to
    // be given up within the first three frames of the slide.
    MakeRunner()->StartRoutine(transition->OnExit());
    Step(3);
    EXPECT_FALSE(canvas->CoversScreen()) << "sliding away, the room shows again";
}

TEST_F(DemoScreensTest, TheResetDialogsConfirmButtonErasesAndItsAnimationClosesIt) {
    // The saved file must exist beforehand, or its absence after the tap would prove nothing.
    Put(Writable("Room.json"), "{}");
    auto manager = engine::Resources::Load<ScreenManager>("data/screens.json");
    ASSERT_NE(manager, nullptr);
    auto* canvas = Make("Canvas")->AddComponent<engine::Canvas>();
    // Init hands over the canvas before the static LoadScreen and SetScreen calls, which are
    // passed neither a manager nor a canvas.
    manager->Init(canvas);
    auto* dialog = dynamic_cast<GameUpdateScreen*>(ScreenManager::LoadScreen("GameUpdate"));
    ASSERT_NE(dialog, nullptr);
    ScreenManager::SetScreen(dialog);
    Step();
    EXPECT_EQ(dialog->resetTitleText->text, "Reset Game?");
    EXPECT_FALSE(dialog->resetAnim->ActiveSelf());

    // The confirm button lies left of the centre, below the texts.
    engine::Vector2 confirm{engine::Screen::Width() / 2.0f - 130, engine::Screen::Height() / 2.0f - 100};
    // The button is hit by position, not by name, so moving it in the layout means changing this
    // point. On a 1280 by 720 screen it would be (510, 260). Press and release both go in before
    // the single Step, which must be enough for a whole click.
    engine::Input::InjectPointerDown(0, confirm);
    engine::Input::InjectPointerUp(0, confirm);
    Step();
    // One frame after the tap the file is already erased, while the dialog is still the current
    // screen with its animation object switched on.
    EXPECT_FALSE(std::filesystem::exists(Writable("Room.json")));
    EXPECT_TRUE(dialog->resetAnim->ActiveSelf());
    EXPECT_EQ(manager->CurrentScreen(), dialog);
    // The test never closes the dialog itself. Two seconds leave the animation time to end, and
    // that end has to clear the current screen.
    StepSeconds(2);
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
}

// The December snowfall's emitter, placed as the scene builder places it (at the room's top, turned
// over): snowflakes with their picture fall across its 20 units from the first second on.
TEST_F(DemoScreensTest, TheSnowfallsEmitterLetsSnowflakesFallOverItsWidth) {
    auto snow = engine::Resources::Load<engine::Prefab>("Prefabs/Snow.json");
    ASSERT_TRUE(snow && snow->Root());
    engine::SceneObject* emitter =
        engine::World::Instantiate(snow->Root(), engine::Vector3{0, 3.6f, -40}, engine::Quaternion::Euler(180, 0, 0));
    auto* flakes = emitter->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(flakes);
    EXPECT_TRUE(flakes->texture) << "a snowflake picture, not a dot";
    StepSeconds(1);
    // Without enough flakes the loop below would check nothing and still pass, so the count is
    // asserted first.
    ASSERT_GT(flakes->ParticleCount(), 5);
    for (const auto& flake : flakes->Particles()) {
        engine::Vector3 at = flakes->WorldPosition(flake);
        EXPECT_LT(flake.velocity.y, 0) << "falling";
        // Twenty units centred on x = 0 reach from -10 to 10; the limit allows half a unit more on
        // either side.
        EXPECT_LE(std::abs(at.x), 10.5f);
        // The emitter hangs at 3.6, and 0.1 is left as tolerance.
        EXPECT_LE(at.y, 3.7f) << "below the top of the room";
        EXPECT_GE(at.y, -4.5f);
    }
    // Spread over the room's height at once, so the screen is snowing the moment the room opens.
    float lowest = 3.6f;
    // The search starts at the emitter's own height, so if no flake were lower the value would
    // stay at 3.6 and fail the check below.
    for (const auto& flake : flakes->Particles()) lowest = std::min(lowest, flakes->WorldPosition(flake).y);
    EXPECT_LT(lowest, 0);
}

} // namespace
