// Portals: what a teleporter refuses, the draw of the destination, a journey's departure (the tabs,
// the database, the configuration and the stack) and arrival (out of the scene's first portal), and
// the opening and closing as the camera brings the portal into view and out of it.
#include "PaletteScene.h"

#include "characters/palette/Portal.h"
#include "characters/palette/TelePorter.h"

#include "shell/flow/GameManager_2.h"
#include "shell/flow/SceneBuilder.h"

#include "core/interaction/IOScrollingObject.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using engine::Json;
using palettetest::Pet;

constexpr IslandNames A = IslandNames::UnderwaterTown;
constexpr IslandNames B = IslandNames::PirateTown;
constexpr IslandNames C = IslandNames::City;

// The level-select name is built from the enum's name, so City gives "CityLevels", which the
// journey test expects on the stack. The list is taken by value, so its strings can be moved out.
SceneNamesWithIsland World(IslandNames island, std::vector<std::string> scenes) {
    SceneNamesWithIsland world{island, "demo", std::string(engine::json::EnumName(island)) + "Levels", {}};
    for (std::string& s : scenes) world.sceneName.push_back({std::move(s)});
    return world;
}

// The character scene with a camera of half-height 3.6 over a room 40 units wide (so a scroller),
// a teleporter standing at (3, 0) with its bottom at -1.5, and the shell's game manager with a
// catalogue of the worlds A, B and C; the scene plays in world A.
class PortalTest : public palettetest::PaletteScene {
protected:
    static constexpr float kViewSize = 3.6f;

    void BuildRoom() override {
        PaletteScene::BuildRoom();
        engine::Screen::SetSize(1280, 720);
        // At 1280 x 720 a half-height of 3.6 gives a half-width of 6.4. The room reaches 20 to
        // each side, so the view can scroll to 20 - 6.4 = 13.6.
        room->AddComponent<engine::BoxCollider2D>()->SetSize({40, 10});
        camera = Make("Camera", room->GetTransform(), {0, 0, -50})->AddComponent<engine::Camera>();
        camera->orthographicSize = kViewSize;
        room->GetTransform()->Find("AudioSystem")->SetParent(camera->GetTransform());
    }
    void SetUp() override {
        PaletteScene::SetUp();
        // Scenes outside this list can't be drawn as a destination. "Mall" and "Zoo" appear in
        // some catalogues below but not here.
        engine::SceneManager::SetBuildList({{0, "HomeScreen", "demo", "scenes/home.json"},
                                            {1, "Reef", "demo", "scenes/reef.json"},
                                            {2, "Cabin", "demo", "scenes/cabin.json"},
                                            {3, "Cove", "demo", "scenes/cove.json"},
                                            {4, "Toyshop", "demo", "scenes/toyshop.json"}});
        manager = Make("GameManager")->AddComponent<GameManager_2>();
        catalogue = std::make_shared<GameSceneDataScriptable>();
        catalogue->homeSceneName = "HomeScreen";
        catalogue->scenesData = {World(A, {"Reef"}), World(B, {"Cabin", "Cove"}), World(C, {"Toyshop"})};
        manager->gameSceneData = catalogue;
        // The world name marks A as the current world, which the draw leaves out. It must match
        // the enum's name.
        system->_configData = {{"sceneId", "LivingRoom"}, {"worldName", "UnderwaterTown"}};
        portal = AddPortal("Portal", {3, 0, 0});
    }
    void TearDown() override {
        // The build list is static, so it is reset here or the next test would start with it.
        engine::SceneManager::Reset();
        PaletteScene::TearDown();
    }

    TelePorter* AddPortal(const std::string& name, engine::Vector3 at, engine::Transform* parent = nullptr) {
        // The 3-unit height around y 0 puts the portal's bottom at -1.5, the line the characters'
        // feet are measured against.
        return Add<TelePorter>(
            name, at, {2.4f, 3},
            [&](TelePorter* p) {
                auto effect = [&](const std::string& n) {
                    return Make(n, p->GetTransform())->AddComponent<engine::ParticleSystem>();
                };
                p->particleEffect = effect("Swirl");
                p->particleEffectClosed = effect("ClosingSwirl");
                p->openParticleEffect = effect("OpenGlow");
            },
            parent);
    }
    static bool Shown(const engine::Ref<engine::ParticleSystem>& effect) { return effect->GetSceneObject()->ActiveSelf(); }
    std::vector<std::string> StackNames() const { return manager->historyS.sceneNames; }

    engine::Camera* camera = nullptr;
    GameManager_2* manager = nullptr;
    std::shared_ptr<GameSceneDataScriptable> catalogue;
    TelePorter* portal = nullptr;
};

TEST_F(PortalTest, RefusesWhatItMustNotSwallow) {
    struct Case {
        const char* what;
        float feetY;
        int kind;
        bool busy;
    } cases[] = {
        {"feet below the portal's bottom", -1.6f, ID::CHARACTER, false},
        {"a baby", -1.5f, ID::BABY_CHARACTER, false},
        {"a pet", -1.5f, ID::PET, false},
        {"a four-legged creature", -1.5f, ID::FOUR_LEGGED, false},
        {"a busy portal", -1.5f, ID::CHARACTER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterBehaviour* mum = AddCharacter(std::string("Mum ") + c.what, {3, c.feetY, 0});
        // The kind is judged by id, so one character class can stand in for each of them.
        mum->id = c.kind;
        portal->portalCall = c.busy;
        EXPECT_FALSE(portal->OnHandleInteractee(mum));
        // Still a child of the system, so it was not taken into the portal.
        EXPECT_EQ(mum->GetTransform()->Parent(), system->GetTransform());
        EXPECT_EQ(portal->portalCall, c.busy);
    }
    // The last row left the portal busy; without this reset the accepted drop below would be
    // refused too.
    portal->portalCall = false;
    EXPECT_TRUE(portal->OnHandleInteractee(AddCharacter("Mum on the bottom edge", {3, -1.5f, 0})));
}

TEST_F(PortalTest, RefusesBeforeAnythingMovesWhenNoWorldCanBeDrawn) {
    struct Case {
        const char* what;
        std::vector<SceneNamesWithIsland> worlds;
    } cases[] = {
        {"two worlds: this one and the last one left", {World(A, {"Reef"}), World(B, {"Cabin"})}},
        {"the third world's scenes are not in the build", {World(A, {"Reef"}), World(B, {"Cove"}), World(C, {"Mall", "Zoo"})}},
        {"an empty catalogue", {}},
    };
    catalogue->lastVisitIsland = B;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        catalogue->scenesData = c.worlds;
        CharacterBehaviour* mum = AddCharacter(std::string("Mum ") + c.what, {3, -1, 0});
        // A new capture in each round, so a message from an earlier round can't satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(portal->OnHandleInteractee(mum));
        EXPECT_TRUE(log.Contains("no other world to send a character to"));
        EXPECT_EQ(mum->GetTransform()->Parent(), system->GetTransform());
        // Parent, scale, busy flag and camera are all untouched: the destination is drawn before
        // the swallowing starts, so a refusal has nothing to undo.
        EXPECT_FLOAT_EQ(mum->LocalScale().x, 1);
        EXPECT_FALSE(portal->portalCall);
        EXPECT_FLOAT_EQ(camera->orthographicSize, kViewSize);
    }
}

TEST_F(PortalTest, DrawsAWorldOtherThanThisOneAndTheLastOneLeftAndOnlyScenesTheBuildLoads) {
    catalogue->scenesData = {World(A, {"Reef"}), World(B, {"Cabin", "Cove"}), World(C, {"Toyshop", "Mall"})};
    catalogue->lastVisitIsland = B;
    // Forty seeds, because a single draw could avoid the barred worlds by luck.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        std::optional<TelePorter::Destination> to = portal->DrawDestination();
        ASSERT_TRUE(to);
        EXPECT_EQ(to->island, C);
        EXPECT_EQ(to->sceneName, "Toyshop") << "Mall is not in the build";
        EXPECT_EQ(to->levelSelect, "CityLevels");
    }

    // Two journeys in a row: the first from A (nothing left yet) goes to B or C; the second, from
    // there, never back to A.
    catalogue->lastVisitIsland = IslandNames::None;
    std::set<IslandNames> firstLegs;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        // Both values are set again in each round, since the second leg below overwrites them.
        catalogue->lastVisitIsland = IslandNames::None;
        system->_configData["worldName"] = "UnderwaterTown";
        std::optional<TelePorter::Destination> first = portal->DrawDestination();
        ASSERT_TRUE(first);
        firstLegs.insert(first->island);
        // Plays the arrival by hand: A becomes the world left last and the drawn one the current
        // world. If the first leg went to B, the second can then go just to C, and the other way
        // round.
        catalogue->lastVisitIsland = A;
        system->_configData["worldName"] = std::string(engine::json::EnumName(first->island));
        std::optional<TelePorter::Destination> second = portal->DrawDestination();
        ASSERT_TRUE(second);
        EXPECT_NE(second->island, A);
        EXPECT_NE(second->island, first->island);
    }
    // Both worlds must turn up over the seeds, so the first draw is a real choice and not a fixed
    // pick.
    EXPECT_EQ(firstLegs, (std::set<IslandNames>{B, C}));
}

TEST_F(PortalTest, ASwallowedCharacterIsFiledUnderPortalAndTheDrawnSceneIsLoadedOnTheStack) {
    EnterPlayMode();
    Run(db->Load({}));
    auto* builder = Make("SceneBuilder")->AddComponent<SceneBuilder>();
    // Half a unit right of the portal's centre, so the pull to local x 0 has a distance to cover,
    // and with the feet above its bottom at -1.5.
    CharacterBehaviour* mum = AddCharacter("Mum", {3.5f, -1, 0});
    std::shared_ptr<ISystemTab> here = ISystemTab::GetSystemTab(system);
    system->gameplay.Tab = here;
    system->gameplay.paletteObjects = {engine::Ref<PaletteItem>(mum)};
    // The character is entered in both the scene's object list and its tab, so that its removal
    // from each can be seen after the journey.
    here->characters["guid-Mum"] = Json::object();
    // From A, with B left last, the draw can just give C. Its one scene is Toyshop, so the
    // expected stack and configuration need no fixed seed.
    catalogue->lastVisitIsland = B;

    const std::vector<std::string> before = StackNames();
    mum->OnReleased();
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Interaction Interactee=Mum Interactor=Portal"), events.end());
    EXPECT_EQ(mum->Parent(), portal);
    EXPECT_TRUE(portal->portalCall);

    // Swallowed in 0.05 s steps, then the zoom into the portal over 20 frames.
    for (int i = 0; i < 600 && camera->orthographicSize > TelePorter::ZOOMED_VIEW_SIZE; ++i) Step();
    EXPECT_LE(mum->LocalScale().x, 0.1f);
    EXPECT_NEAR(mum->LocalPosition().x, 0, 0.2f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, TelePorter::ZOOMED_VIEW_SIZE);
    EXPECT_EQ(StackNames(), before) << "the scene opens on the frame after the zoom";
    Step();

    EXPECT_EQ(catalogue->lastVisitIsland, A);
    // The level select of the new world goes in under the scene, so going back from Toyshop leads
    // to the new world's levels and not to the old room.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"HomeScreen", "CityLevels", "Toyshop"}));
    EXPECT_EQ(engine::json::Dump(manager->historyS.configs.back()),
              R"({"playMode":true,"sceneId":"Toyshop","bundleName":"demo","worldName":"City","nextSceneType":"GAME_SCENE"})");
    EXPECT_TRUE(builder->IsSceneLoading());

    EXPECT_TRUE(system->gameplay.paletteObjects.empty());
    // The guid moves from this scene's tab to the portal tab, together with its state and
    // position, and its record also goes into the database. The next scene picks the character up
    // from the portal tab.
    EXPECT_FALSE(here->characters.contains("guid-Mum"));
    EXPECT_TRUE(db->characterStatesData.contains("guid-Mum"));
    std::shared_ptr<ISystemTab> travelling = ISystemTab::GetSystemTab(ISystemTab::PORTAL);
    EXPECT_EQ(travelling->characters["guid-Mum"]["CharacterState"], (Json{{"name", "Stand"}}));
    EXPECT_TRUE(travelling->characters["guid-Mum"].contains("pos_x"));
    EXPECT_TRUE(portal->portalCall) << "a taken character keeps the portal busy until the scene changes";
}

TEST_F(PortalTest, ATravellingCharacterComesOutOfTheScenesFirstActivePortalAndStaysThere) {
    EnterPlayMode();
    PetTemplate("cat");
    Run(db->Load({}));
    // Added ahead of the far portal and then switched off, so an arrival that ignored the active
    // state would come out at x -5.
    TelePorter* off = AddPortal("Switched off", {-5, 0, 0});
    off->GetSceneObject()->SetActive(false);
    // The portal from SetUp stands at x 3 and would otherwise be the first active one.
    engine::World::DestroyImmediate(portal->GetSceneObject());
    portal = AddPortal("Far portal", {17, 0, 0}); // past the scroller's right limit (13.6)
    std::shared_ptr<ISystemTab> here = ISystemTab::GetSystemTab(system);
    // The stored x of 1 belongs to the scene it left. On arrival the portal's position, 17, takes
    // its place.
    ISystemTab::GetSystemTab(ISystemTab::PORTAL)->characters["cat"] = {{"pos_x", "1"}, {"pos_y", "0"}, {"pos_z", "0"}};

    system->gameplay.paletteObjects = here->ApplyPlacement();
    ASSERT_EQ(system->gameplay.paletteObjects.size(), 1u);
    auto* cat = dynamic_cast<Pet*>(system->gameplay.paletteObjects[0].Get());
    ASSERT_NE(cat, nullptr);
    EXPECT_FALSE(cat->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(cat->Position().x, 17);
    EXPECT_FLOAT_EQ(camera->orthographicSize, TelePorter::ZOOMED_VIEW_SIZE);
    // The portal at 17 lies beyond what the view can centre on, so the scroll target stops at the
    // limit.
    EXPECT_FLOAT_EQ(system->scrollingListner->targetPosition.x, system->scrollingListner->RightLimit());
    // No load runs: it belongs to this scene at once.
    EXPECT_TRUE(here->characters.contains("cat"));
    EXPECT_FALSE(ISystemTab::GetSystemTab(ISystemTab::PORTAL)->characters.contains("cat"));
    EXPECT_EQ(system->gameplay.paletteObjects.size(), 1u);

    // The zoom back out takes 20 frames, the same as the zoom in on departure.
    Step(20);
    EXPECT_FLOAT_EQ(camera->orthographicSize, kViewSize);
    EXPECT_FALSE(cat->GetSceneObject()->ActiveSelf()) << "it waits for the portal to open";
    StepSeconds(3);
    ASSERT_TRUE(Shown(portal->openParticleEffect));
    StepSeconds(2);
    EXPECT_TRUE(cat->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(cat->LocalScale().x, 1);
    // It comes out 2 units left of the portal, 17 - 2 = 15, and must stay there instead of being
    // swallowed again.
    EXPECT_NEAR(cat->Position().x, 15, 0.05f);
    EXPECT_EQ(GroundTook(cat->GetSceneObject()->Name()), 1) << "landed";
    EXPECT_FALSE(Shown(off->openParticleEffect));
}

TEST_F(PortalTest, ACharacterWaitsInThePortalTabWhileTheSceneHasNoPortal) {
    PetTemplate("cat");
    Run(db->Load({}));
    engine::World::DestroyImmediate(portal->GetSceneObject());
    ISystemTab::GetSystemTab(ISystemTab::PORTAL)->characters["cat"] = Json::object();
    std::shared_ptr<ISystemTab> here = ISystemTab::GetSystemTab(system);
    // The character is neither placed nor dropped from the portal tab, so a later scene with a
    // portal can still bring it out.
    EXPECT_TRUE(here->ApplyPlacement().empty());
    EXPECT_TRUE(ISystemTab::GetSystemTab(ISystemTab::PORTAL)->characters.contains("cat"));
    EXPECT_FALSE(here->characters.contains("cat"));
}

TEST_F(PortalTest, OpensAsTheCameraBringsItIntoViewAndClosesWhenItLeaves) {
    // The portal at x 3 lies inside the view's half-width of 6.4, so the first frame already
    // starts the opening.
    Step();
    EXPECT_TRUE(portal->portalCall);
    EXPECT_TRUE(Shown(portal->particleEffect));
    EXPECT_EQ(portal->particleEffect->sizeOverLifetime.size.keys.size(), 2u);
    EXPECT_FLOAT_EQ(portal->particleEffect->sizeOverLifetime.size.keys[1].time, 0.025f);
    // The checks stand on both sides of the 3 s mark: at about 2.9 s there is no glow and at 3.1 s
    // it shows. The portal stays busy until then and takes characters afterwards.
    StepSeconds(2.9f);
    EXPECT_FALSE(Shown(portal->openParticleEffect));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(portal->openParticleEffect));
    EXPECT_FALSE(portal->portalCall);
    StepSeconds(1);
    EXPECT_FALSE(Shown(portal->particleEffect));

    // Scrolled out of view: the closing swirl, 3 s busy, the open glow gone after 1 s.
    portal->SetPosition({20, 0, 0});
    // The capture starts before the frame that notices the portal has left the view, because the
    // message is logged during it.
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("Disabling Portal"));
    EXPECT_TRUE(Shown(portal->particleEffectClosed));
    EXPECT_FLOAT_EQ(portal->particleEffectClosed->sizeOverLifetime.size.keys[1].time, 0.03f);
    EXPECT_TRUE(portal->portalCall);
    StepSeconds(1.1f);
    EXPECT_FALSE(Shown(portal->openParticleEffect));
    // 1.1 + 1.8 = 2.9 s after closing began it is still busy; the next 0.2 s passes the 3 s mark
    // and frees it.
    StepSeconds(1.8f);
    EXPECT_TRUE(portal->portalCall);
    StepSeconds(0.2f);
    EXPECT_FALSE(portal->portalCall);

    // Back in view: opening again, the glow after 3 s.
    portal->SetPosition({3, 0, 0});
    Step();
    // Reopening switches the closing swirl off within the same frame, so the two swirls don't show
    // together.
    EXPECT_FALSE(Shown(portal->particleEffectClosed));
    EXPECT_TRUE(Shown(portal->particleEffect));
    StepSeconds(3.1f);
    EXPECT_TRUE(Shown(portal->openParticleEffect));
}

TEST_F(PortalTest, IsNeverPickedUpAndAddsNothingToTheRoomFile) {
    // The point is the portal's own centre, so a null answer means it declines the finger rather
    // than being missed by it.
    EXPECT_EQ(portal->OnPointerDown({3, 0}, 0), nullptr);
    EXPECT_EQ(portal->OnPointerDrag({3, 0}, 0), nullptr);
    EXPECT_EQ(portal->OnPointerUp({3, 0}, 0), nullptr);
    // A null node comes back as null, so the portal writes no record of itself.
    EXPECT_TRUE(portal->ToJSON(Json()).is_null());
    EXPECT_EQ(portal->id, ID::PORTAL);
}

} // namespace
