// The daily reward calendar of the demo pack over a home scene with the game manager, the scene builder
// and a catalogue of small game scenes, with a set clock: its days and countdown, and the gifts it
// delivers into a scene.
#include "ShellFixture.h"

#include "shell/screens/DailyRewardScreen.h"
#include "shell/flow/GameManager_2.h"
#include "shell/data/GameSceneDataScriptable.h"
#include "shell/screens/HomeScreenControls.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/flow/ScreenManager.h"

#include "core/interaction/ID.h"
#include "core/interaction/IObject.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/ports/PaletteItem.h"

#include "engine/base/Clock.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace drtest {

// The home screen's controller as the calendar sees it.
class HomeButtons : public engine::Behaviour, public HomeScreenControls {
    // The component gives the calendar a real object in the scene that implements
    // HomeScreenControls. Its three getters hand out what the fields below hold, and StartHome
    // fills those right after adding the component.
    ENGINE_COMPONENT(HomeButtons, engine::Behaviour)
public:
    engine::SceneObject* WorldTextObject() const override { return title.Get(); }
    engine::SceneObject* PlayButtonObject() const override { return playButton.Get(); }
    engine::SceneObject* RewardButtonObject() const override { return rewardButton.Get(); }
    engine::Ref<engine::SceneObject> title, playButton, rewardButton;
};

} // namespace drtest

ENGINE_REGISTER_NAMED(drtest::HomeButtons, "drtest::HomeButtons", drtest_HomeButtons)

namespace {

using engine::Json;
using engine::Preferences;

// Builds the scene file's form of one object. Both lists default to empty arrays, so
// Object("HomeThing") is a bare named object, and children are nested values of this same shape.
Json Object(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", components}, {"children", children}};
}

// A game scene: the interactive system on a box `width` units wide, its camera under it.
Json GameScene(float width) {
    // The size 3.6 is half of the collider's height of 7.2 below; change the two together.
    Json camera = Object("Camera", Json::array({{{"type", "Camera"}, {"fields", {{"orthographicSize", 3.6}}}}}));
    camera["position"] = {0, 0, -50};
    return {{"objects", Json::array({Object("Room",
                                            Json::array({{{"type", "BoxCollider2D"}, {"fields", {{"size", {width, 7.2}}}}},
                                                         {{"type", "InteractiveSystem"}}}),
                                            Json::array({camera}))})}};
}

// Shared set-up for the calendar tests. A test normally calls StartHome, writes the preferences it
// needs, calls Open and then runs frames. The saved values have to be in place before Open, since
// the screen is expected to show them a few frames later.
class DailyRewardTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::SceneManager::Reset();
        Preferences::DeleteAll();
        // A fixed seed makes the drawn gifts and destinations repeat from run to run.
        engine::Random::Seed(31);
        // This is the same moment that GiftDelivered stores by default, so a test that waits must
        // move the clock on before opening the calendar.
        engine::Clock::Set({2026, 3, 2, 10, 0, 0});
        const std::filesystem::path built = std::filesystem::path(ISLES_BINARY_DIR) / "content";
        // The recursive copy below creates the demo directory but not its missing parents, so
        // packsDir has to exist first.
        std::filesystem::create_directories(packsDir);
        std::filesystem::copy(built / "packs" / "demo", packsDir / "demo", std::filesystem::copy_options::recursive);
        // The home scene is a built-in resource, as in the game, so the demo pack is fetched by the loader.
        std::filesystem::copy(built / "resources", resourcesDir, std::filesystem::copy_options::recursive);
        // The test scenes are written after the copies and into them, which leaves the built
        // content as it was.
        testsupport::WriteJson(resourcesDir, "scenes/t_home.json", {{"objects", Json::array({Object("HomeThing")})}});
        const auto pack = packsDir / "demo";
        testsupport::WriteJson(pack, "scenes/t_levels.json", {{"objects", Json::array({Object("LevelsThing")})}});
        // A width of 60 reaches from x -30 to 30, the edges that the single gift test measures its
        // drop range from.
        testsupport::WriteJson(pack, "scenes/t_wide.json", GameScene(60));
        // There is no InteractiveSystem here, so a delivery that arrives in this scene finds
        // nowhere to put its gift.
        testsupport::WriteJson(pack, "scenes/t_bare.json", {{"objects", Json::array({Object("NoSystem")})}});
        // The names must match what StartHome puts into the catalogue: "WideLevels" is the scene
        // name "Wide" with "Levels" added. A catalogue name with no entry here cannot be loaded,
        // which the destination test relies on.
        engine::SceneManager::SetBuildList({{0, "HomeScreen", "", "scenes/t_home.json"},
                                            {1, "Wide", "demo", "scenes/t_wide.json"},
                                            {2, "WideLevels", "demo", "scenes/t_levels.json"},
                                            {3, "Bare", "demo", "scenes/t_bare.json"},
                                            {4, "Room", "demo", "scenes/room.json"}});
    }
    // Tests that loop over cases also call this by hand, followed by SetUp, to start the next case
    // from nothing. Ending each round with SetUp leaves a prepared fixture for the framework's own
    // final TearDown.
    void TearDown() override {
        engine::Engine::Reset();
        engine::SceneManager::Reset();
        Preferences::DeleteAll();
        engine::Clock::UseSystemTime();
        ShellTest::TearDown();
    }

    // The home scene with the shell: loader, builder, manager with its screen canvas and a catalogue
    // whose worlds list these scenes, and the home screen's title and buttons.
    void StartHome(const std::vector<std::vector<std::string>>& worlds = {{"Wide"}}) {
        engine::SceneManager::LoadScene("HomeScreen");
        // The shell is put together as a template and copied once at the end, so its components
        // already have their packs, prefabs, screens and catalogue when the live copy is created.
        engine::SceneObject* shell = engine::SceneObject::CreateTemplate("Shell");
        shell->AddComponent<AssetLoader>()->requiredContentPacks = {"demo"};
        auto* builderTemplate = shell->AddComponent<SceneBuilder>();
        engine::SceneObject* loading = engine::SceneObject::CreateTemplate("LoadingScreen");
        loading->AddComponent<SceneTransition>();
        builderTemplate->LoadingScreenPrefab = std::make_shared<engine::Prefab>(loading);
        builderTemplate->snowFall = std::make_shared<engine::Prefab>(engine::SceneObject::CreateTemplate("Snow"));
        auto* managerTemplate = shell->AddComponent<GameManager_2>();
        managerTemplate->screenManager = engine::Resources::Load<ScreenManager>("data/screens.json");
        auto catalogue = std::make_shared<GameSceneDataScriptable>();
        catalogue->homeSceneName = "HomeScreen";
        // Worlds take these islands in turn, and a fourth world would start again at the first.
        const IslandNames islands[] = {IslandNames::UnderwaterTown, IslandNames::City, IslandNames::PirateTown};
        for (size_t i = 0; i < worlds.size(); ++i) {
            // The world's levels scene is named after its first scene, so every inner list must
            // hold at least one name. {{"Wide"}} gives one world with the scene "Wide" and the
            // levels scene "WideLevels".
            SceneNamesWithIsland world{islands[i % 3], "demo", worlds[i][0] + "Levels", {}};
            for (const std::string& scene : worlds[i]) world.sceneName.push_back({scene});
            catalogue->scenesData.push_back(world);
        }
        managerTemplate->gameSceneData = catalogue;
        engine::SceneObject* canvas = engine::SceneObject::CreateTemplate("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The canvas has to be a child before the shell is instantiated, so that the copy brings
        // its own canvas along.
        canvas->GetTransform()->SetParent(shell->GetTransform());
        engine::SceneObject* copy = engine::World::Instantiate(shell);
        // The fixture keeps the components of the live copy. The template's components are
        // separate objects and would not show what the running shell does.
        builder = copy->GetComponent<SceneBuilder>();
        manager = copy->GetComponent<GameManager_2>();
        // Runs up to 100 frames for the loader to get the demo pack ready. The instance is tested
        // first because it may not exist in the first frames.
        for (int i = 0; i < 100 && !(AssetLoader::instance && AssetLoader::instance->IsReady); ++i) Step();

        // The home controller is made once the wait for the loader is over, and must exist before
        // Open, as the calendar switches its title and buttons off.
        auto* home = Make("Home")->AddComponent<drtest::HomeButtons>();
        home->title = Make("Title", home->GetTransform());
        home->playButton = Make("Play", home->GetTransform());
        home->rewardButton = Make("RewardButton", home->GetTransform());
        homeButtons = home;
        Step(2);
    }

    // The calendar as the home screen's reward button opens it.
    DailyRewardScreen* Open() {
        // The cast gives null both when no screen was loaded and when the loaded screen is of
        // another type.
        auto* screen = dynamic_cast<DailyRewardScreen*>(ScreenManager::LoadScreen("DailyReward"));
        EXPECT_NE(screen, nullptr);
        ScreenManager::SetScreen(screen);
        Step(3);
        return screen;
    }
    // The calendar after a gift on `day` delivered at `time` on 2 March 2026.
    static void GiftDelivered(int day, const std::string& time = "10:00:00") {
        // The day is the index of the gift that is due next, not of the one just given: after
        // GiftDelivered(2) the button of day 2 is the one that becomes ready.
        Preferences::SetInt("CurrentDay", day);
        Preferences::SetString("Timer", time);
        // The date is stored as a day number, so it compares as an integer. It is fixed to 2
        // March, and tests choose the waiting time by moving the clock.
        Preferences::SetInt("Date", DailyRewardScreen::DayNum("2026-03-02"));
    }
    // Needs StartHome first, which sets the manager.
    bool ScreenOpen() const { return manager->ScreenManager()->CurrentScreen() != nullptr; }
    // Runs frames until the screen has closed (at most a minute of play).
    void RunDelivery() {
        for (int i = 0; i < 3600 && ScreenOpen(); ++i) Step();
        // Running out of frames ends the loop as well, so this check tells a finished delivery
        // from one that hangs.
        EXPECT_FALSE(ScreenOpen());
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene()->Name(); }
    // An object that is no PaletteItem, or a null pointer, makes the cast null and counts as
    // outside the drawer.
    static bool InDrawer(IObject* object) {
        auto* item = dynamic_cast<PaletteItem*>(object);
        return item && item->InPalette();
    }
    // Searches for the interactive system anew on each call, because a delivery changes scenes.
    // Without a system the list is empty. The pointers belong to the scene, so use them before it
    // is unloaded.
    static std::vector<IObject*> Gifts() {
        InteractiveSystem* system = engine::World::FindObjectOfType<InteractiveSystem>();
        std::vector<IObject*> out;
        if (system)
            for (auto& [id, object] : system->iObjects)
                // The room's drawer and the characters on its page are no gifts.
                if (object && object->id != ID::CHARACTER_PALETTE && !InDrawer(object.Get())) out.push_back(object.Get());
        return out;
    }
    static bool Interactable(const DailyRewardScreen* screen, int day) { return screen->rewardButton[day]->interactable; }

    // Both pointers are set by StartHome and lead into the world it built. After a TearDown and
    // SetUp inside a test, StartHome must run again before they are used.
    SceneBuilder* builder = nullptr;
    GameManager_2* manager = nullptr;
    engine::Ref<drtest::HomeButtons> homeButtons;
};

TEST_F(DailyRewardTest, TheFirstOpeningMakesDayZeroReadyAndHidesTheHomeButtonsWhileOpen) {
    StartHome();
    DailyRewardScreen* screen = Open();
    // The key is checked by itself, and the reads below use -1 as default, so a stored 0 cannot be
    // confused with a value that was never written.
    EXPECT_TRUE(Preferences::HasKey("CurrentDay"));
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 0);
    EXPECT_EQ(Preferences::GetInt("WeekCount", -1), 0);
    EXPECT_TRUE(Interactable(screen, 0));
    EXPECT_FALSE(Interactable(screen, 1));
    EXPECT_EQ(screen->showTimer->text, "Reward Ready");
    EXPECT_TRUE(screen->doubleRewardBtn->GetSceneObject()->ActiveInHierarchy());
    // There is one double gift button, and it is expected under the button of the day that is
    // ready.
    EXPECT_EQ(screen->doubleRewardBtn->GetTransform()->Parent(), screen->rewardButton[0]->GetTransform());
    auto* gift = screen->giftImage[0]->GetSceneObject()->GetComponent<engine::RectTransform>();
    // These are the margins of an ordinary day's picture; the last day has its own, which the
    // weekly gift test checks.
    EXPECT_EQ(gift->OffsetMin(), (engine::Vector2{90, 140}));
    EXPECT_EQ(gift->OffsetMax(), (engine::Vector2{-90, -70}));

    for (engine::SceneObject* o : {homeButtons->title.Get(), homeButtons->playButton.Get(), homeButtons->rewardButton.Get()})
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    // The key is injected as input, so this also covers the way from the back key to the closing
    // of the screen, which a direct call to OnBack would pass by.
    engine::Input::InjectBack();
    Step(2);
    EXPECT_FALSE(ScreenOpen());
    for (engine::SceneObject* o : {homeButtons->title.Get(), homeButtons->playButton.Get(), homeButtons->rewardButton.Get()})
        EXPECT_TRUE(o->ActiveSelf()) << o->Name();
}

TEST_F(DailyRewardTest, AGiftAtTenWithAnHourToWaitCountsDownThenIsReady) {
    struct Case {
        engine::DateTime now;
        bool ready;
        bool countdown;
    } cases[] = {
        {{2026, 3, 2, 10, 30, 0}, false, true}, // half an hour later: 00:30:00 to go
        {{2026, 3, 2, 11, 0, 0}, true, false},  // the hour has passed
        {{2026, 3, 3, 9, 0, 0}, true, false},   // the next day, earlier than ten
        {{2026, 3, 1, 12, 0, 0}, false, false}, // the clock set back a day: nothing at all
    };
    StartHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        // Written again for every case, so what an earlier round stored has no effect on this one.
        GiftDelivered(2);
        engine::Clock::Set(c.now);
        DailyRewardScreen* screen = Open();
        EXPECT_EQ(Interactable(screen, 2), c.ready);
        EXPECT_EQ(screen->showTimer->text == "Reward Ready", c.ready);
        // timerIsReady is true while a countdown runs, not when the gift is ready: at 10:30 it is
        // true and the day's button is still off.
        EXPECT_EQ(screen->timerIsReady, c.countdown);
        // Fails only if the double gift is offered while the day is not ready; for a ready day it
        // says nothing.
        EXPECT_FALSE(screen->doubleRewardBtn->GetSceneObject()->ActiveInHierarchy() && !c.ready);
        if (c.countdown) {
            // One hour less the half hour passed leaves 1800 seconds. The few frames run by Open
            // take a little off, hence the tolerance and a text that already starts with 00:29
            // instead of 00:30.
            EXPECT_NEAR(screen->value, 1800, 0.2);
            EXPECT_EQ(screen->showTimer->text.substr(0, 6), "00:29:");
            // Thirty steps of 60 seconds make 1800 seconds, which covers all that is left of the
            // countdown.
            Step(30, 60); // half an hour in minutes
            Step(3);
            EXPECT_EQ(screen->showTimer->text, "Reward Ready");
            EXPECT_TRUE(Interactable(screen, 2));
        } else if (!c.ready) {
            const std::string shown = screen->showTimer->text;
            // Ten steps of 60 seconds would visibly change a running countdown.
            Step(10, 60);
            EXPECT_EQ(screen->showTimer->text, shown) << "no countdown runs";
            EXPECT_FALSE(Interactable(screen, 2));
        }
        ScreenManager::SetScreen(nullptr);
        Step(2);
    }
}

TEST_F(DailyRewardTest, TheLastDayOffersTheWeeklyGiftAndTheSeventhGiftStartsANewWeek) {
    StartHome();
    // Reads the picture from the gift's own prefab in the pack, so the checks compare the calendar
    // with the demo content itself.
    auto weeklySprite = [](const char* path) {
        return engine::ContentPacks::Find("demo")->LoadAsset<engine::Prefab>(path)->GetComponent<engine::SpriteRenderer>()->sprite;
    };
    GiftDelivered(6, "08:00:00");
    engine::Clock::Set({2026, 3, 3, 9, 0, 0});
    DailyRewardScreen* screen = Open();
    EXPECT_TRUE(Interactable(screen, 6));
    EXPECT_FALSE(screen->doubleRewardBtn->GetSceneObject()->ActiveInHierarchy()) << "no double gift on the last day";
    auto* gift = screen->giftImage[6]->GetSceneObject()->GetComponent<engine::RectTransform>();
    // The last day's picture has wider side margins than the 90 of an ordinary day.
    EXPECT_EQ(gift->OffsetMin(), (engine::Vector2{260, 130}));
    EXPECT_EQ(gift->OffsetMax(), (engine::Vector2{-260, -85}));
    EXPECT_EQ(screen->giftImage[6]->sprite, weeklySprite("prefabs/gift_teddy.json"));
    for (int day = 0; day < 6; ++day) EXPECT_TRUE(screen->openGiftImage[day]->GetSceneObject()->ActiveSelf()) << day;

    // Called directly to move the calendar on without playing a delivery. From day 6 it goes to
    // day 0 and the week count rises from 0 to 1.
    screen->SetNextButton();
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 0);
    EXPECT_EQ(Preferences::GetInt("WeekCount", -1), 1);
    for (int day = 0; day < 7; ++day) {
        EXPECT_TRUE(screen->dayText[day]->GetSceneObject()->ActiveSelf()) << day;
        EXPECT_TRUE(screen->giftImage[day]->GetSceneObject()->ActiveSelf()) << day;
        EXPECT_FALSE(screen->openGiftImage[day]->GetSceneObject()->ActiveSelf()) << day;
    }
    ScreenManager::SetScreen(nullptr);
    Step(2);
    // The weekly pictures come round again after the last one (two weekly gifts in the demo).
    for (auto [weeks, path] : {std::pair{1, "prefabs/kite.json"}, std::pair{2, "prefabs/gift_teddy.json"}, std::pair{7, "prefabs/kite.json"}}) {
        // The picture follows the remainder of the week count by the list's length: with two
        // gifts, 1 and 7 leave 1 and show the kite, while 2 leaves 0 and shows the teddy. The
        // current day is 0 by now, so the last day's picture does not depend on that day being
        // due.
        Preferences::SetInt("WeekCount", weeks);
        screen = Open();
        EXPECT_EQ(screen->giftImage[6]->sprite, weeklySprite(path)) << weeks;
        ScreenManager::SetScreen(nullptr);
        Step(2);
    }
}

TEST_F(DailyRewardTest, AWeekCountAtTheIntLimitStaysThereAfterTheSeventhGift) {
    StartHome();
    GiftDelivered(6, "08:00:00");
    // One more week would overflow a signed int, which C++ leaves undefined. The day must still go
    // back to 0 while the count stays at its limit, both in the preferences and in the screen's
    // field.
    Preferences::SetInt("WeekCount", std::numeric_limits<int>::max());
    engine::Clock::Set({2026, 3, 3, 9, 0, 0});
    DailyRewardScreen* screen = Open();
    screen->SetNextButton();
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 0);
    EXPECT_EQ(Preferences::GetInt("WeekCount", -1), std::numeric_limits<int>::max());
    EXPECT_EQ(screen->weekCount, std::numeric_limits<int>::max());
}

TEST_F(DailyRewardTest, WithoutWeeklyGiftsTheLastDayGivesADailyGift) {
    StartHome();
    GiftDelivered(6, "08:00:00");
    engine::Clock::Set({2026, 3, 3, 9, 0, 0});
    DailyRewardScreen* screen = Open();
    // The list is held by a shared pointer, so the test gives the screen its own copy before
    // clearing the weekly gifts; clearing the original would change it for every other holder.
    screen->rewardList = std::make_shared<RewardList>(*screen->rewardList);
    screen->rewardList->weeklyRewardList.clear();
    screen->ProcessReward();
    StepSeconds(0.6f);
    ASSERT_EQ(screen->firstGift->ChildCount(), 1);
    // The name is copied out now, because the gift shown in the chest is compared after the
    // delivery has closed the screen.
    const std::string shown = screen->firstGift->GetChild(0)->GetSceneObject()->Name();
    EXPECT_NE(shown, "Teddy");
    RunDelivery();
    ASSERT_EQ(Gifts().size(), 1u);
    EXPECT_EQ(Gifts()[0]->GetSceneObject()->Name(), shown);
    // The seventh gift completes the week even when it came from the daily list.
    EXPECT_EQ(Preferences::GetInt("WeekCount", -1), 1);
}

TEST_F(DailyRewardTest, ASingleGiftOnDayThreeDropsOneObjectAndBackLeadsThroughTheWorldsLevels) {
    StartHome();
    GiftDelivered(3, "08:00:00");
    engine::Clock::Set({2026, 3, 3, 9, 0, 0});
    DailyRewardScreen* screen = Open();
    screen->ProcessReward();
    StepSeconds(0.6f);
    ASSERT_TRUE(screen->chest);
    EXPECT_TRUE(screen->chest->ActiveSelf());
    // A single gift plays "anim0"; the double gift test expects "anim1".
    EXPECT_TRUE(screen->rewardAnimaor->GetCurrentStateInfo(0).IsName("anim0"));
    EXPECT_FALSE(screen->rewardPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(screen->backGround->color.a, 0);
    EXPECT_EQ(screen->firstGift->ChildCount(), 1);
    // FirstReward holds the index of the gift under way and returns to 0 once it is delivered, so
    // a pending gift has to have an index of at least 1.
    const int pending = Preferences::GetInt("FirstReward", 0);
    EXPECT_GE(pending, 1) << "the gift shown is pending until it lies in the scene";

    // Touches are off only for part of the delivery, so the state is sampled after each frame.
    // This loop replaces RunDelivery for that reason, and the system may be null while scenes
    // change.
    bool touchesOffDuringShow = false;
    for (int i = 0; i < 3600 && ScreenOpen(); ++i) {
        Step();
        if (auto* system = engine::World::FindObjectOfType<InteractiveSystem>(); system && !system->InputSystem())
            touchesOffDuringShow = true;
    }
    ASSERT_FALSE(ScreenOpen());
    EXPECT_TRUE(touchesOffDuringShow);
    EXPECT_EQ(Active(), "Wide");
    auto* system = engine::World::FindObjectOfType<InteractiveSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->InputSystem(), nullptr) << "touches are back after the show";
    std::vector<IObject*> gifts = Gifts();
    ASSERT_EQ(gifts.size(), 1u);
    const engine::Vector3 at = gifts[0]->GetTransform()->Position();
    EXPECT_FLOAT_EQ(at.z, -15);
    EXPECT_NEAR(at.y, -2, 0.01);
    // The box reaches from -30 to 30 and a gift keeps 10 units from either side, so x must lie
    // between -20 and 20.
    EXPECT_GE(at.x, -30 + 10);
    EXPECT_LE(at.x, 30 - 10);
    EXPECT_EQ(gifts[0]->GetTransform()->Parent(), system->GetTransform());
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 4);
    EXPECT_EQ(Preferences::GetInt("FirstReward", -1), 0);
    // Only the hour is compared, so the check does not depend on how long the delivery played
    // after 09:00.
    EXPECT_EQ(Preferences::GetString("Timer").substr(0, 3), "09:");
    EXPECT_EQ(Preferences::GetInt("Date", 0), DailyRewardScreen::DayNum("2026-03-03"));

    // The first back leads from the game scene to its world's levels scene and the second from
    // there home. Each waits for the builder to finish loading, as the active scene is read right
    // after.
    manager->OnBack();
    for (int i = 0; i < 600 && builder->IsSceneLoading(); ++i) Step();
    Step();
    EXPECT_EQ(Active(), "WideLevels");
    manager->OnBack();
    for (int i = 0; i < 600 && builder->IsSceneLoading(); ++i) Step();
    Step();
    EXPECT_EQ(Active(), "HomeScreen");
}

TEST_F(DailyRewardTest, ADoubleGiftGivesTheStoredPairAtTwoSpots) {
    StartHome();
    // Both indices lie within the reward list, so the stored pair is used as it is and the test
    // knows which gifts to expect.
    Preferences::SetInt("Reward_1", 2); // apple
    Preferences::SetInt("Reward_2", 3); // book
    DailyRewardScreen* screen = Open();
    screen->ProcessDoubleReward();
    StepSeconds(1.2f); // the advert's report, then the chest
    ASSERT_TRUE(screen->chest);
    EXPECT_TRUE(screen->rewardAnimaor->GetCurrentStateInfo(0).IsName("anim1"));
    ASSERT_EQ(screen->firstGift->ChildCount(), 1);
    ASSERT_EQ(screen->secondGift->ChildCount(), 1);
    EXPECT_EQ(screen->firstGift->GetChild(0)->GetSceneObject()->Name(), "Apple");
    EXPECT_EQ(screen->secondGift->GetChild(0)->GetSceneObject()->Name(), "Book");
    RunDelivery();

    std::vector<IObject*> gifts = Gifts();
    ASSERT_EQ(gifts.size(), 2u);
    // The size is checked first and the names are compared as a set, so the order in which the
    // system holds its objects does not matter.
    std::set<std::string> names;
    for (IObject* g : gifts) names.insert(g->GetSceneObject()->Name());
    EXPECT_EQ(names, (std::set<std::string>{"Apple", "Book"}));
    // The pending entry is cleared by the delivery, while the stored pair in Reward_1 and Reward_2
    // stays.
    EXPECT_EQ(Preferences::GetInt("SecondReward", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Reward_1", 0), 2);
    EXPECT_EQ(Preferences::GetInt("Reward_2", 0), 3);
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 1);
}

TEST_F(DailyRewardTest, TheWeeklyGiftPlaysWithTheOverrideAnimations) {
    StartHome();
    GiftDelivered(6, "08:00:00");
    // With a week count of 1 the second weekly gift is due, the kite, and its delivery raises the
    // count to 2.
    Preferences::SetInt("WeekCount", 1);
    engine::Clock::Set({2026, 3, 3, 9, 0, 0});
    DailyRewardScreen* screen = Open();
    screen->ProcessReward();
    StepSeconds(0.6f);
    EXPECT_EQ(screen->rewardAnimaor->controller, screen->controller);
    ASSERT_EQ(screen->firstGift->ChildCount(), 1);
    EXPECT_EQ(screen->firstGift->GetChild(0)->GetSceneObject()->Name(), "Kite");
    RunDelivery();
    std::vector<IObject*> gifts = Gifts();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->GetSceneObject()->Name(), "Kite");
    EXPECT_EQ(Preferences::GetInt("WeekCount", -1), 2);
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 0);
}

TEST_F(DailyRewardTest, ADoubleGiftWithoutAWatchedAdvertGivesNothing) {
    struct Case {
        const char* what;
        bool network, ready, watched;
        const char* message; // none: the panel stays hidden
    } cases[] = {
        {"no network", false, true, true, "No internet connection found"},
        {"no advert ready", true, false, true, "Please try again after some time"},
        {"advert skipped", true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three settings are written for each case, so none carries over from the round
        // before.
        engine::Device::Settings().network = c.network;
        engine::Device::Settings().adverts.ready = c.ready;
        engine::Device::Settings().adverts.watched = c.watched;
        StartHome();
        DailyRewardScreen* screen = Open();
        screen->ProcessDoubleReward();
        // Well past the 1.2 seconds in which the double gift test sees the chest, so a gift given
        // by mistake would show by now.
        StepSeconds(3);
        EXPECT_EQ(screen->adNotReadyPanel->ActiveSelf(), c.message != nullptr);
        if (c.message) EXPECT_EQ(screen->adNotReadyPanelDescription->text, c.message);
        EXPECT_TRUE(Interactable(screen, 0)) << "the day's gift stays ready";
        EXPECT_TRUE(screen->doubleRewardBtn->GetSceneObject()->ActiveInHierarchy());
        EXPECT_FALSE(screen->chest->ActiveSelf());
        // No pair may be drawn or stored before the advert has been watched.
        EXPECT_FALSE(Preferences::HasKey("Reward_1"));
        EXPECT_EQ(Active(), "HomeScreen");
        // The skipped advert case calls this with the panel already hidden, and it has to stay
        // hidden.
        screen->DisablePanel();
        EXPECT_FALSE(screen->adNotReadyPanel->ActiveSelf());
        TearDown();
        SetUp();
    }
}

TEST_F(DailyRewardTest, LeavingADeliveryEarlyGivesTouchesBackAndStoresTheDayOnceAGiftLies) {
    struct Case {
        bool twoGifts;
        int giftsBeforeBack; // the back key once this many gifts lie in the scene, during the show
        int dayAfter;
    } cases[] = {{false, 0, 0}, {true, 1, 1}};
    // In the single case back comes before any gift lies, so the day stays 0. In the double case
    // it comes after the first of two, which is enough to store day 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twoGifts ? "double" : "single");
        StartHome();
        DailyRewardScreen* screen = Open();
        if (c.twoGifts) screen->ProcessDoubleReward();
        else screen->ProcessReward();
        InteractiveSystem* system = nullptr;
        for (int i = 0; i < 3600; ++i) {
            Step();
            system = engine::World::FindObjectOfType<InteractiveSystem>();
            // Touches being off marks the running show, so the loop stops at the first frame of it
            // with exactly the wanted number of gifts.
            if (system && !system->InputSystem() && static_cast<int>(Gifts().size()) == c.giftsBeforeBack) break;
        }
        ASSERT_NE(system, nullptr);
        ASSERT_EQ(system->InputSystem(), nullptr) << "the show has started";
        manager->OnBack();
        Step(2);
        EXPECT_FALSE(ScreenOpen());
        // Back ends the delivery but keeps the scene, so the same system is read again here.
        EXPECT_NE(system->InputSystem(), nullptr) << "touch input is back";
        EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), c.dayAfter);
        StepSeconds(5);
        EXPECT_EQ(static_cast<int>(Gifts().size()), c.giftsBeforeBack) << "nothing more arrives";
        TearDown();
        SetUp();
    }
}

TEST_F(DailyRewardTest, TheDestinationIsDrawnAmongLoadableScenesAndOneWithoutASystemKeepsTheGift) {
    // The first world's only scene is not in the build; the other world's has no interactive system.
    StartHome({{"NotInThisBuild"}, {"Bare"}});
    DailyRewardScreen* screen = Open();
    screen->ProcessReward();
    RunDelivery();
    // The first world has no loadable scene, which leaves one possible destination whatever the
    // random draw gives.
    EXPECT_EQ(Active(), "Bare");
    EXPECT_GE(Preferences::GetInt("FirstReward", 0), 1) << "the gift stays pending";
    // Nothing was placed, so the day does not move on and the pending gift above is kept for
    // another delivery.
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 0);
    EXPECT_TRUE(Preferences::GetString("Timer").empty());
}

TEST_F(DailyRewardTest, SavedValuesOutsideTheCalendarFallBackToItsDefaults) {
    // The preference file is outside input: a day past the week, an unreadable time, a gift index past
    // the list and a stored week count far past the weekly list.
    StartHome();
    Preferences::SetInt("CurrentDay", 12);
    Preferences::SetString("Timer", "25:61:00x");
    // Dated today, so a readable time less than an hour old would hold the gift back. That the
    // gift is ready shows the stored time was not used.
    Preferences::SetInt("Date", DailyRewardScreen::DayNum("2026-03-02"));
    Preferences::SetInt("Reward_1", 99);
    Preferences::SetInt("FirstReward", 40);
    Preferences::SetInt("WeekCount", 1000001);
    DailyRewardScreen* screen = Open();
    EXPECT_EQ(screen->currentDay, 0);
    EXPECT_TRUE(Interactable(screen, 0)) << "an unreadable time holds no gift back";
    const int count = static_cast<int>(screen->rewardList->rewardItems.size());
    // The stored 99 is past the list, so a new index is drawn and saved in its place. The draw
    // starts at 1, which keeps a stored gift apart from the 0 that means none.
    const int drawn = screen->GetRewardID(1);
    EXPECT_GE(drawn, 1);
    EXPECT_LT(drawn, count);
    EXPECT_EQ(Preferences::GetInt("Reward_1", 0), drawn);
    screen->ProcessReward();
    StepSeconds(0.6f);
    ASSERT_EQ(screen->firstGift->ChildCount(), 1) << "a daily gift from the list, not entry 40";
    EXPECT_NE(screen->rewardItem[0], nullptr);
}

TEST_F(DailyRewardTest, AReadableRewardListKeepsItsIndicesWhenATemplateIsMissing) {
    auto pack = engine::ContentPacks::RetrieveNow("demo");
    ASSERT_NE(pack, nullptr);
    // Gifts are saved by index, so an entry that cannot load must keep its place as null. If it
    // were dropped, the cup would move from index 3 to 1 and a saved number would mean another
    // gift.
    auto list = RewardList::FromJson(Json::parse(R"({"rewardItems": ["prefabs/ball.json", "prefabs/nothing.json",
        "../../outside.json", "prefabs/cup.json"], "weeklyRewardList": "not a list", "rewardItemsGUIDs": ["a", "b"]})"),
                                     pack);
    ASSERT_EQ(list->rewardItems.size(), 4u);
    EXPECT_NE(list->rewardItems[0], nullptr);
    EXPECT_EQ(list->rewardItems[1], nullptr);
    EXPECT_EQ(list->rewardItems[2], nullptr) << "a path leaving the pack loads nothing";
    EXPECT_NE(list->rewardItems[3], nullptr);
    // A value of the wrong type counts as an empty list and does not stop the rest from being
    // read.
    EXPECT_TRUE(list->weeklyRewardList.empty());
    EXPECT_EQ(list->rewardItemsGUIDs, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DailyRewardTest, TheDemoCalendarAndAGiftInTheDemoRoomOnScreen) {
    // Pictures of the calendar, the open chest and the room with its gift, written beside the build.
    ASSERT_TRUE(engine::RenderSystem::Init(1280, 720, true, "daily reward"));
    Preferences::SetInt("CONSENT_AGREEMENT", 1);
    StartHome({{"Room"}});
    // The home scene written by SetUp has no camera, so one is added for the calendar's pictures.
    Make("Main Camera", nullptr, {0, 0, -50})->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
    const std::filesystem::path out = std::filesystem::path(ISLES_BINARY_DIR) / "daily-reward";
    std::filesystem::create_directories(out);
    DailyRewardScreen* screen = Open();
    Step();
    EXPECT_TRUE(engine::RenderSystem::SaveScreenshot((out / "calendar.png").string()));
    screen->ProcessReward();
    StepSeconds(2.5f);
    EXPECT_TRUE(engine::RenderSystem::SaveScreenshot((out / "chest.png").string()));
    bool shotDrop = false;
    std::optional<size_t> before; // the room's own objects, once the show starts
    for (int i = 0; i < 3600 && ScreenOpen(); ++i) {
        Step();
        auto* system = engine::World::FindObjectOfType<InteractiveSystem>();
        // The demo room has objects of its own that Gifts also returns, so a count is taken once
        // when touches go off, and the gift shows as a rise above it.
        if (system && !system->InputSystem() && !before) before = Gifts().size();
        if (!shotDrop && before && Gifts().size() > *before) {
            Step(20);
            // A failed save leaves shotDrop false, so the next frame tries again and the check
            // after the loop reports it if no attempt worked.
            shotDrop = engine::RenderSystem::SaveScreenshot((out / "gift-in-room.png").string());
        }
    }
    EXPECT_TRUE(shotDrop);
    EXPECT_EQ(Active(), "Room");
    EXPECT_EQ(Preferences::GetInt("CurrentDay", -1), 1);
    engine::RenderSystem::Shutdown();
    engine::TextRenderer::Shutdown(); // the labels' fonts
    engine::Screen::SetSize(1280, 720);
}

} // namespace
