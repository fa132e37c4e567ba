/*
 * Runs small scene props on a stepped world: two clocks, a pool of stars, a row of levels and a
 * relay for animation events. The clock tests set the engine's clock to a fixed time and step
 * frames until the label refreshes. The star tests build a sky from a template prefab and watch
 * its pool, and the relay test collects the answers of its listeners in heard. Props are set up
 * before the Step that lets them start, since their results are read only after it.
 */
#include "core/DropTestScene.h"

#include "objects/ambient/AnimationEventsDelegate.h"
#include "objects/ambient/DynamicLevels.h"
#include "objects/ambient/Stars.h"
#include "objects/ambient/TimeClock.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"

#include <gmock/gmock.h>

using engine::Vector3;

namespace {

// Names of the objects that answered, in order. It stands outside the fixture because
// RelayListener is created by AddComponent and has no link to the test; the test clears it before
// each send.
std::vector<std::string> heard;

// Answers the relay's message as the reset dialog does.
class RelayListener : public engine::Behaviour {
    ENGINE_COMPONENT(RelayListener, engine::Behaviour)
public:
    // Tests send "AnimationEnd" and this method answers, so the AE_ prefix is added by the relay.
    // Renaming the method would cut it off.
    void AE_AnimationEnd() { heard.push_back(GetSceneObject()->Name()); }
};
// Messages find their method by its name as text, so the method has to be listed here as well as
// declared.
ENGINE_REGISTER(RelayListener)
ENGINE_MESSAGES(RelayListener, ENGINE_MESSAGE(AE_AnimationEnd))

class AmbientPropsTest : public droptest::DropScene {
protected:
    // The star templates go before the world does, as a pack's would.
    void TearDown() override {
        // A template is referred to both by its sky and by starTemplates, so both let go of it
        // while the world still stands.
        for (Stars* sky : engine::World::FindObjectsOfType<Stars>()) sky->star.reset();
        starTemplates.clear();
        DropScene::TearDown();
    }
    Stars* AddStars(int maxCount, float timeBetweenSpawn = 0.05f) {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("Star");
        root->AddComponent<engine::SpriteRenderer>();
        engine::SceneObject* o = Make("Sky", nullptr, {0, 0, 30});
        // Kept inactive until the fields are set, so that the component starts with the wanted
        // maxCount and range.
        o->SetActive(false);
        auto* sky = o->AddComponent<Stars>();
        sky->star = starTemplates.emplace_back(std::make_shared<engine::Prefab>(root));
        sky->maxCount = maxCount;
        sky->minValues = {-4, 1};
        sky->maxValues = {4, 3};
        sky->timeBetweenSpawn = timeBetweenSpawn;
        o->SetActive(true);
        return sky;
    }
    template <typename C> C* AddClock(const char* name) {
        engine::SceneObject* o = Make(name);
        engine::SceneObject* text = Make("Label", o->GetTransform());
        auto* clock = o->AddComponent<C>();
        clock->label = text->AddComponent<engine::UiText>();
        return clock;
    }
    static engine::DateTime At(int hour, int minute) { return {2026, 3, 14, hour, minute, 0}; }

    std::vector<std::shared_ptr<engine::Prefab>> starTemplates;
};

// Hours 0 and 12 both show as 12, and 21 shows as 09. getTime reads the engine's clock directly,
// so the table needs no frames; only the label waits for a refresh.
TEST_F(AmbientPropsTest, TheBedtimeClockShowsTheTwelveHourDialWithAmOrPm) {
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {{12, 5, "12 05 pm"}, {0, 5, "12 05 am"}, {9, 7, "09 07 am"}, {21, 30, "09 30 pm"}, {23, 59, "11 59 pm"}};
    BedTimeClock* clock = AddClock<BedTimeClock>("BedsideClock");
    for (const Case& c : cases) {
        engine::Clock::Set(At(c.hour, c.minute));
        EXPECT_EQ(clock->getTime(), c.text);
    }
    engine::Clock::Set(At(21, 30));
    Step(59); // the first refresh comes after 1 s
    EXPECT_EQ(clock->label->text, "");
    Step(2);
    EXPECT_EQ(clock->label->text, "09 30 pm");
}

TEST_F(AmbientPropsTest, ThePlainClockBlinksItsColonAtEachRefresh) {
    engine::Clock::Set(At(15, 4));
    TimeClock* clock = AddClock<TimeClock>("WallClock");
    const float dt = 0.05f;
    // Just over 1 s, to be past the first refresh. Each further 0.75 s swaps the colon for a space
    // or back, and the text keeps its width.
    StepSeconds(1.01f, dt);
    EXPECT_EQ(clock->label->text, "03 : 04");
    StepSeconds(0.75f, dt);
    EXPECT_EQ(clock->label->text, "03   04");
    StepSeconds(0.75f, dt);
    EXPECT_EQ(clock->label->text, "03 : 04");
    EXPECT_EQ(TimeClock::dualNumber(7), "07");
    EXPECT_EQ(TimeClock::dualNumber(12), "12");
}

TEST_F(AmbientPropsTest, StarsAreReusedInTurnAndJumpToTheirNewPlace) {
    engine::Random::Seed(3);
    Stars* sky = AddStars(3);
    Step();
    ASSERT_EQ(sky->Pool().size(), 3u);
    for (const auto& s : sky->Pool()) {
        EXPECT_FALSE(s.gameObject->ActiveSelf());
        EXPECT_EQ(s.renderer->color.a, 0);
        EXPECT_EQ(s.transform->Parent(), sky->GetTransform());
    }
    std::vector<int> placed;
    // Starts at the origin, which no star can be placed on as y is at least 1, so a star's first
    // placement is noticed too.
    std::vector<Vector3> last(3);
    for (int frame = 0; frame < 60 && placed.size() < 4; ++frame) {
        Step();
        for (int i = 0; i < 3; ++i) {
            Vector3 p = sky->Pool()[i].transform->Position();
            // A star counts as placed when it is active and its position has changed. One that
            // glided to its new place would be noted in several frames and break the order 0, 1,
            // 2, 0.
            if (sky->Pool()[i].gameObject->ActiveSelf() && !(p == last[i])) {
                placed.push_back(i);
                last[i] = p;
                EXPECT_GE(p.x, -4);
                EXPECT_LE(p.x, 4);
                EXPECT_GE(p.y, 1);
                EXPECT_LE(p.y, 3);
                // The depth comes from the sky object, which stands at z = 30.
                EXPECT_EQ(p.z, 30);
            }
        }
    }
    EXPECT_THAT(placed, testing::ElementsAre(0, 1, 2, 0));
}

TEST_F(AmbientPropsTest, AFadeTakesAboutTwoSecondsAtAnyFrameRate) {
    for (float fps : {30.0f, 120.0f}) {
        for (bool in : {true, false}) {
            Stars* sky = AddStars(3);
            Step();
            if (in) engine::SendMessage(sky->GetSceneObject(), "FadeInStars");
            else engine::SendMessage(sky->GetSceneObject(), "FadeOutStars");
            const float dt = 1 / fps;
            int frames = 0;
            // The fade is over when the sky has no routine left running. The limit of 1000 frames
            // ends the loop if that never happens.
            while (sky->RunningRoutineCount() > 0 && frames < 1000) {
                Step(1, dt);
                ++frames;
            }
            const float alpha = sky->Pool()[0].renderer->color.a;
            EXPECT_NEAR(frames * dt, 2.0f, 3 * dt) << fps << (in ? " in" : " out");
            EXPECT_GE(alpha, 0) << fps;
            EXPECT_LE(alpha, 1) << fps;
            // A 2 s fade changes alpha by 0.5 a second, so the tolerance is one frame's change:
            // about 0.017 at 30 frames a second and 0.004 at 120.
            EXPECT_NEAR(alpha, in ? 1.0f : 0.0f, 0.5f * dt + 1e-4f) << fps << (in ? " in" : " out");
            // Each combination gets its own sky, so no alpha or routine carries over from the last
            // fade.
            engine::World::DestroyImmediate(sky->GetSceneObject());
        }
    }
}

// The levels stand 3 apart, which is the camera's width of 12 shared by 4 levels. The baseline
// counts from the row: 0.5 + -1 puts each level's bottom at -0.5.
TEST_F(AmbientPropsTest, LevelsStandOneSlotApartOnTheBaseline) {
    system->cameraSize = {12, 6.75f};
    auto* row = Add<DynamicLevels>("Levels", {1, 0.5f, 0}, {1, 1}, [&](DynamicLevels* levels) {
        levels->baseLine = {0, -1, 0};
        for (int i = 0; i < 4; ++i) {
            IObject* level = MakeObject("Level" + std::to_string(i), {});
            level->GetTransform()->SetParent(levels->GetTransform(), false);
            levels->levels.emplace_back(level);
        }
    });
    Step();
    std::vector<float> xs;
    for (const auto& level : row->levels) {
        xs.push_back(level->LocalPosition().x);
        EXPECT_NEAR(level->Bottom(), -0.5f, 1e-4f);
    }
    EXPECT_THAT(xs, testing::ElementsAre(-3, 0, 3, 6));
    EXPECT_NEAR(row->te, 4, 1e-4f);
}

// An empty row leaves dist at 0 and logs it, and a negative maxCount gives an empty pool just as 0
// does.
TEST_F(AmbientPropsTest, NoLevelsAndNoStarsDoNothing) {
    system->cameraSize = {12, 6.75f};
    engine::LogCapture log;
    auto* row = Add<DynamicLevels>("Levels", {}, {1, 1});
    Stars* none = AddStars(0);
    Stars* negative = AddStars(-2);
    Step(30);
    EXPECT_EQ(row->dist, 0);
    EXPECT_TRUE(none->Pool().empty());
    EXPECT_TRUE(negative->Pool().empty());
    EXPECT_TRUE(log.Contains("no levels"));
}

TEST_F(AmbientPropsTest, TheRelayNamesTheEventForParentsOrChildren) {
    engine::SceneObject* parent = Make("Dialog");
    parent->AddComponent<RelayListener>();
    engine::SceneObject* child = Make("Panel", parent->GetTransform());
    child->AddComponent<RelayListener>();
    // Has a relay but no listener, so the upward cases show the event climbing from here: the
    // nearest parent answers first, then the one above. Downwards, the relay's own object answers
    // before its child.
    engine::SceneObject* grandchild = Make("Animated", child->GetTransform());
    auto* upRelay = grandchild->AddComponent<AnimationEventsDelegate>();
    auto* downRelay = parent->AddComponent<AnimationEventsDelegate>();

    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<std::string> expected;
    } cases[] = {
        {"upwards", [&] { upRelay->SendEventUpwards("AnimationEnd"); }, {"Panel", "Dialog"}},
        {"downwards", [&] { downRelay->SendEvent("AnimationEnd"); }, {"Dialog", "Panel"}},
        {"by message", [&] { engine::SendMessage(grandchild, "SendEventUpwards", "AnimationEnd"); }, {"Panel", "Dialog"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.send();
        EXPECT_EQ(heard, c.expected) << c.name;
    }
}

} // namespace
