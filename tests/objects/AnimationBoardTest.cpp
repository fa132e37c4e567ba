/*
 * Exercises two kinds of board object in scenes built from code and advanced by steps. One draws a
 * clip from the palette's catalogue, shows its thumbnail and plays it on a figure when tapped; the
 * other queues objects and sends them to a different system. The palette goes into
 * SceneBuilderSlot before a board is added, because the board's draw depends on the lists found
 * there. Tests that involve chance loop over fixed seeds and print the seed, so a failing draw can
 * be repeated.
 */
#include "core/DropTestScene.h"

#include "characters/creator/AnimationSelector.h"
#include "characters/palette/CharacterPalette.h"
#include "objects/board/IOSceneSwitch.h"
#include "objects/board/PlayAnim.h"

#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"
#include "engine/services/AnalyticsService.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

using engine::Json;
using engine::Vector3;

namespace {

// Catalogue lists by field name; each list's first entry is "<list>.Zero", which no board may show.
using Catalogue = std::map<std::string, std::vector<std::string>>;

class AnimationBoardTest : public droptest::DropScene {
protected:
    void TearDown() override {
        // The slot is not part of the scene, so it would keep pointing at this test's palette
        // after the scene is gone. It is cleared before the base class tears the scene down.
        SceneBuilderSlot::characterPalette = nullptr;
        DropScene::TearDown();
    }

    // A palette in the scene builder's slot whose selector holds these lists.
    void UsePalette(const Catalogue& catalogue, bool withSelector = true) {
        engine::SceneObject* o = Make("CharacterPalette");
        auto* palette = o->AddComponent<CharacterPalette>();
        // Without a selector the palette still goes into the slot. That is how a test gets a board
        // that finds a palette but no catalogue.
        if (withSelector) {
            auto* selector = Make("Selector", o->GetTransform())->AddComponent<AnimationSelector>();
            for (const auto& [list, clips] : catalogue) {
                // The entries are collected aside and then replace the selector's list in one
                // assignment. List hands out a read-only pointer, hence the cast, and it is
                // dereferenced straight away, so a catalogue key has to be a name that List knows.
                std::vector<AnimationInfo> entries;
                entries.push_back(Info(list + ".Zero"));
                for (const std::string& clip : clips) entries.push_back(Info(clip));
                *const_cast<std::vector<AnimationInfo>*>(selector->List(list)) = entries;
            }
            palette->animationSelector = selector;
        }
        // Calling this again puts a new palette in the slot; the earlier palette object is not
        // destroyed here.
        SceneBuilderSlot::characterPalette = palette;
    }
    // Gives one picture per clip name, however often the name is asked for, so a test can tell by
    // address which clip's thumbnail a board shows.
    AnimationInfo Info(const std::string& clip) {
        AnimationInfo info;
        info.clip = engine::AnimationClip::Create(clip, 1, true);
        // Looking up a new name inserts an empty pointer, and the reference lets the next line
        // fill it in place. The map shares ownership, so the addresses compared later stay valid.
        auto& picture = pictures[clip];
        if (!picture) picture = engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4});
        info.thumbnail = picture;
        return info;
    }
    // A registered board with a thumbnail child and, when asked, a figure whose animator has the states.
    PlayAnim* AddBoard(const std::string& name, const std::string& prevClip = "",
                       std::initializer_list<const char*> figureStates = {}) {
        return Add<PlayAnim>(name, {}, {2, 2}, [&](PlayAnim* board) {
            board->thumbNail = Make("Thumb", board->GetTransform());
            board->thumbNail->AddComponent<engine::SpriteRenderer>();
            board->prevClip = prevClip;
            board->SetIsStatic(true);
            // An empty state list means no figure at all, not a figure without clips.
            if (figureStates.size()) {
                auto* animator = Make("Figure", board->GetTransform())->AddComponent<engine::Animator>();
                animator->controller = engine::AnimatorController::Create("figure");
                // Idle goes in ahead of the requested states. The tap test relies on a figure that
                // was not told to play being somewhere other than in Dance_Hop.
                animator->controller->AddState("Idle", 1, true);
                for (const char* s : figureStates) animator->controller->AddState(s, 1, true);
                board->character = animator;
            }
        });
    }
    static engine::Sprite* Shown(const PlayAnim* board) {
        return board->thumbNail->GetComponent<engine::SpriteRenderer>()->sprite.get();
    }
    // The length test asks for a list name before the suffix: "danceAnimations.Zero" counts, a
    // bare ".Zero" with its five characters does not.
    static bool IsZero(const std::string& clip) { return clip.size() > 5 && clip.ends_with(".Zero"); }

    std::map<std::string, std::shared_ptr<engine::Sprite>> pictures;
    // Six clips may be drawn here, so two boards can find different ones whichever is drawn first.
    const Catalogue five = {{"danceAnimations", {"Dance.Hop", "Dance.Spin"}},
                            {"exerciseAnimations", {"Exercise.Jump"}},
                            {"superHeroAnimations", {"Hero.Fly"}},
                            {"musicalAnimations", {"Music.Drum"}},
                            {"fightAnimations", {"Fight.Kick"}}};
};

TEST_F(AnimationBoardTest, TwoBoardsNeverShowTheSameClipNorAFirstEntry) {
    UsePalette(five);
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        // Seeded before the boards exist, so that all their draws follow from the seed in the
        // failure message.
        engine::Random::Seed(seed);
        PlayAnim* a = AddBoard("A");
        PlayAnim* b = AddBoard("B");
        // Steps past the redraw limit, so the clips are read after the drawing has settled.
        Step(PlayAnim::MAX_REDRAWS + 2);
        EXPECT_NE(a->ClipName(), b->ClipName()) << "seed " << seed;
        for (PlayAnim* board : {a, b}) {
            EXPECT_FALSE(board->ClipName().empty()) << "seed " << seed;
            EXPECT_FALSE(IsZero(board->ClipName())) << "seed " << seed;
            EXPECT_EQ(Shown(board), pictures[board->ClipName()].get()) << "seed " << seed;
        }
        // Boards left over from earlier seeds would compete for the same six clips, and three
        // pairs would use them up.
        engine::World::DestroyImmediate(a->GetSceneObject());
        engine::World::DestroyImmediate(b->GetSceneObject());
    }
}

// With a second board the saved clip is ruled out as well as the other board's. Three clips are
// enough for that: if the other board holds Dance.Spin, only Dance.Wave is left, and if it holds
// Dance.Hop, either of the rest will do.
TEST_F(AnimationBoardTest, ASavedPrevClipIsDrawnAgainOnlyWithAnotherBoardAbout) {
    // Only the dance list can be chosen: the others hold their first entry alone.
    struct Case {
        const char* name;
        Catalogue catalogue;
        bool secondBoard;
        bool mayKeepPrev;
    } cases[] = {
        {"with a second board: draws again", {{"danceAnimations", {"Dance.Hop", "Dance.Spin", "Dance.Wave"}}}, true, false},
        {"alone: keeps it", {{"danceAnimations", {"Dance.Hop"}}}, false, true},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 0; seed < 20; ++seed) {
            UsePalette(c.catalogue);
            engine::Random::Seed(seed);
            PlayAnim* other = c.secondBoard ? AddBoard("Other") : nullptr;
            engine::LogCapture log;
            PlayAnim* board = AddBoard("Board", "Dance.Hop");
            Step(PlayAnim::MAX_REDRAWS + 2);
            // Alone, the first draw stands at once: no redraws against prevClip.
            if (c.mayKeepPrev) EXPECT_EQ(board->ClipName(), "Dance.Hop") << c.name;
            // The else below belongs to this second if. Both conditions are the same, so a case
            // runs either the two checks for keeping the clip or the one for changing it.
            if (c.mayKeepPrev) EXPECT_FALSE(log.Contains("draws")) << c.name;
            else EXPECT_NE(board->ClipName(), "Dance.Hop") << c.name << " seed " << seed;
            if (other) EXPECT_NE(board->ClipName(), other->ClipName()) << c.name << " seed " << seed;
            engine::World::DestroyImmediate(board->GetSceneObject());
            if (other) engine::World::DestroyImmediate(other->GetSceneObject());
        }
    }
}

// One clip for two boards: the second board cannot find a free one, and must settle for a
// duplicate instead of staying empty or drawing on without end.
TEST_F(AnimationBoardTest, WithNoFreeClipTheRedrawsStopAfterTwentyAndTheLastDrawStands) {
    UsePalette({{"danceAnimations", {"Dance.Hop"}}});
    PlayAnim* a = AddBoard("A");
    engine::LogCapture log;
    PlayAnim* b = AddBoard("B");
    Step(PlayAnim::MAX_REDRAWS + 5);
    EXPECT_EQ(a->ClipName(), "Dance.Hop");
    EXPECT_EQ(b->ClipName(), "Dance.Hop");
    // The number is written out here, while the steps above follow MAX_REDRAWS. Changing that
    // constant means changing this text too.
    EXPECT_TRUE(log.Contains("after 20 draws"));
    // The redraw routine has to have ended, not merely be waiting for a clip to come free.
    EXPECT_EQ(b->RunningRoutineCount(), 0);
}

// A tap counts as taken even without a figure to play on, as long as a clip was chosen. With no
// selector there is no clip, so the tap is refused and the figure stays as it was.
TEST_F(AnimationBoardTest, ATapPlaysTheClipWithUnderscoresOnTheFigure) {
    struct Case {
        const char* name;
        bool figure;
        bool selector;
        bool pictureShown;
        bool tapTaken;
    } cases[] = {
        {"clip Dance.Hop, with a figure", true, true, true, true},
        {"board without a figure", false, true, true, true},
        {"palette without a selector", true, false, false, false},
    };
    for (const Case& c : cases) {
        UsePalette({{"danceAnimations", {"Dance.Hop"}}}, c.selector);
        engine::LogCapture log;
        // The figure's state is spelled with an underscore although the catalogue's clip has a
        // dot: Dance.Hop must be played as Dance_Hop.
        PlayAnim* board = c.figure ? AddBoard("Board", "", {"Dance_Hop"}) : AddBoard("Board");
        Step(2);
        EXPECT_EQ(Shown(board) != nullptr, c.pictureShown) << c.name;
        EXPECT_EQ(board->OnTap({0, 0}, 0), c.tapTaken) << c.name;
        // The figure's state is read only after another step, which lets the animator act on the
        // tap.
        Step();
        if (c.figure)
            EXPECT_EQ(board->character->GetCurrentStateInfo(0).IsName("Dance_Hop"), c.tapTaken) << c.name;
        if (!c.selector) EXPECT_TRUE(log.Contains("no animation catalogue")) << c.name;
        engine::World::DestroyImmediate(board->GetSceneObject());
    }
    // Two dots give two underscores, so the replacement does not stop at the first one.
    EXPECT_EQ(PlayAnim::ReplaceDotIfAny("Hero.Fly.Up"), "Hero_Fly_Up");
}

TEST_F(AnimationBoardTest, TheChosenClipRoundTripsAsPrevClip) {
    UsePalette({{"danceAnimations", {"Dance.Hop"}}});
    // Added without a prevClip, so the value found in the record can only come from the clip the
    // board chose.
    PlayAnim* board = AddBoard("Board");
    board->SetGUID("demo-board");
    Step(2);
    Json record = board->ToJSON(Json());
    EXPECT_EQ(record["prevClip"], "Dance.Hop");
    EXPECT_EQ(record["guid"], "demo-board");
    PlayAnim* again = AddBoard("Again");
    again->FromJSON(record);
    EXPECT_EQ(again->prevClip, "Dance.Hop");
    // A record without the key must clear the clip loaded just before, not leave it standing.
    again->FromJSON(Json::object());
    EXPECT_EQ(again->prevClip, "");
}

// Holds the room plus an optional second system. MakeTarget has to run before AddSwitch with a
// target, because the switch copies the target and spawn pointers, which are null until then.
class SceneSwitchTest : public droptest::DropScene {
protected:
    // A second system "Loft" beside the room, with its own floor, and a spawn point in it.
    void MakeTarget() {
        engine::SceneObject* loft = Make("Loft");
        // Kept inactive until the floor, the system and the spawn point are in place, so the loft
        // is switched on as a whole.
        loft->SetActive(false);
        loft->GetTransform()->SetPosition({20, 0, 0});
        engine::SceneObject* floor = Make("LoftFloor", loft->GetTransform(), {0, -2, 10});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({10, 2});
        floor->AddComponent<IEMainGround>();
        target = loft->AddComponent<InteractiveSystem>();
        spawn = Make("Spawn", loft->GetTransform(), {1, 0.5f, 0})->GetTransform();
        loft->SetActive(true);
    }
    IOSceneSwitch* AddSwitch(bool withTarget = true) {
        return Add<IOSceneSwitch>("Lift", {-3, 0, 0}, {1, 2}, [&](IOSceneSwitch* lift) {
            if (withTarget) {
                lift->targetScene = target;
                lift->spawnPoint = spawn;
            }
        });
    }
    coretest::ProbeObject* Toy(const std::string& name, float x) {
        coretest::ProbeObject* toy = MakeObject(name, {x, -1, 0});
        // Starts the toy in the room's system, so a test can see it change to the target's.
        toy->SetISystem(system);
        return toy;
    }

    InteractiveSystem* target = nullptr;
    engine::Transform* spawn = nullptr;
};

TEST_F(SceneSwitchTest, SwitchSendsEveryQueuedObjectAroundTheSpawnPointOfTheTarget) {
    MakeTarget();
    IOSceneSwitch* lift = AddSwitch();
    EXPECT_TRUE(lift->IsStatic());
    for (std::uint32_t seed = 0; seed < 10; ++seed) {
        engine::Random::Seed(seed);
        // Events of earlier passes would break the check below, which expects exactly one.
        engine::AnalyticsService::Clear();
        std::vector<coretest::ProbeObject*> toys = {Toy("Teddy", 0), Toy("Ball", 1), Toy("Block", 2)};
        lift->SendParcel(toys[0]);
        engine::SendMessage(lift->GetSceneObject(), "SendParcel", "Ball"); // the content form, by name
        lift->SendParcel(toys[2]);
        std::map<std::string, Vector3> releasedAt;
        // The place is noted at the moment of release, so later movement cannot alter what is
        // checked. The callback refers to the local map, and the toys are destroyed before it goes
        // out of scope.
        for (auto* toy : toys) toy->onReleased = [toy, &releasedAt] { releasedAt[toy->GetSceneObject()->Name()] = toy->Position(); };
        engine::SendMessage(lift->GetSceneObject(), "Switch");
        EXPECT_THAT(Events(), testing::ElementsAre("Switch_Scene Scene=Loft")) << "seed " << seed;
        for (auto* toy : toys) {
            const std::string name = toy->GetSceneObject()->Name();
            // Checked first because reading a missing name from the map would add a zero vector
            // and test that instead.
            ASSERT_TRUE(releasedAt.count(name)) << name;
            const Vector3 at = releasedAt[name];
            // The offset must be a whole number from -2 to 0, so a toy comes out level with the
            // spawn point or one or two units to its left.
            const float dx = at.x - spawn->Position().x;
            EXPECT_GE(dx, -2) << name;
            EXPECT_LE(dx, 0) << name;
            EXPECT_FLOAT_EQ(dx, std::round(dx)) << name;
            EXPECT_LE(std::abs(at.y - spawn->Position().y), 2.0f) << name;
            EXPECT_EQ(at.z, 0) << name;
            EXPECT_EQ(toy->GetTransform()->Parent(), target->GetTransform()) << name;
            EXPECT_EQ(toy->GetISystem(), target) << name;
            EXPECT_EQ(system->iObjects.count(toy->GetTouchableInstanceID()), 0u) << name;
        }
        EXPECT_TRUE(lift->parcels.empty());
        // The next pass makes toys with the same names, and the message above finds "Ball" by
        // name.
        for (auto* toy : toys) engine::World::DestroyImmediate(toy->GetSceneObject());
    }
}

TEST_F(SceneSwitchTest, WithoutATargetTheQueueStaysAndAGoneParcelIsSkipped) {
    MakeTarget();
    IOSceneSwitch* lonely = AddSwitch(false);
    coretest::ProbeObject* teddy = Toy("Teddy", 0);
    lonely->SendParcel(teddy);
    engine::LogCapture log;
    // With no target the switch reports it and stops before touching the queue or sending an
    // event, so the one parcel is still there.
    lonely->Switch();
    EXPECT_TRUE(log.Contains("no target"));
    EXPECT_EQ(lonely->parcels.size(), 1u);
    EXPECT_TRUE(Events().empty());

    IOSceneSwitch* lift = AddSwitch();
    coretest::ProbeObject* ball = Toy("Ball", 1);
    lift->SendParcel(teddy);
    lift->SendParcel(ball);
    // Destroyed while still queued ahead of the ball. The switch has to step over the dead entry,
    // deliver the ball and still end with an empty queue.
    engine::World::DestroyImmediate(teddy->GetSceneObject());
    lift->Switch();
    EXPECT_EQ(ball->GetISystem(), target);
    EXPECT_TRUE(lift->parcels.empty());
    // A name that matches no object is logged and queues nothing.
    engine::SendMessage(lift->GetSceneObject(), "SendParcel", "Nobody");
    EXPECT_TRUE(lift->parcels.empty());
    EXPECT_TRUE(log.Contains("no object \"Nobody\""));
}

} // namespace
