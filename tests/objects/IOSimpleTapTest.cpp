/*
 * Drives the plain tap object through its cycle of states: which state object or animation shows,
 * which sound plays and where, and what a record keeps. The first fixture calls OnTap directly on
 * lamps that AddLamp registers after their setup, and reads the result back through ActiveState,
 * Playing and Played. The second sends finger presses through the touch system instead, to check
 * which object gets a tap and that a static one stays in place.
 */
#include "core/DropTestScene.h"
#include "core/TouchTestScene.h"

#include "objects/taps/IOSimpleTap.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Messages.h"

#include <gmock/gmock.h>

#include <limits>

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace {

class IOSimpleTapTest : public droptest::DropScene {
protected:
    // A lamp with n state objects below it ("s0", "s1", ...), registered after before runs.
    IOSimpleTap* AddLamp(const std::string& name, int n, const std::function<void(IOSimpleTap*)>& before = {}) {
        return Add<IOSimpleTap>(name, {}, {1, 1}, [&](IOSimpleTap* lamp) {
            for (int i = 0; i < n; ++i)
                lamp->States.emplace_back(Make("s" + std::to_string(i), lamp->GetTransform()));
            if (before) before(lamp);
        });
    }
    // Gives the index of the one active state object, or a negative number when there is not
    // exactly one: -1 for none, -3 for two. Neither can equal a state index, so comparing with
    // CurrentState catches both cases.
    static int ActiveState(const IOSimpleTap* lamp) {
        int active = -1, count = 0;
        for (size_t i = 0; i < lamp->States.size(); ++i)
            if (lamp->States[i]->ActiveSelf()) active = static_cast<int>(i), ++count;
        return count == 1 ? active : -1 - count;
    }
    // An animator with states "anim0".."anim3" and a trigger "open" that leads to "opened".
    static engine::Animator* AddAnimator(engine::SceneObject* o) {
        auto* animator = o->AddComponent<engine::Animator>();
        animator->controller = engine::AnimatorController::Create("Radio");
        for (const char* state : {"anim0", "anim1", "anim2", "anim3", "opened"})
            animator->controller->AddState(state, 1, true);
        animator->controller->AddParameter("open", engine::AnimatorParameterType::Trigger);
        // Leaving from Any lets the trigger work whichever state is playing; opened has no other
        // way in among the transitions set here.
        animator->controller->AddTransition("Any", "opened").conditions.push_back({"open", engine::AnimatorConditionMode::Trigger, 0});
        return animator;
    }
    static std::string Playing(engine::Animator* animator) {
        for (const char* state : {"anim0", "anim1", "anim2", "anim3", "opened"})
            if (animator->GetCurrentStateInfo(0).IsName(state)) return state;
        return "?";
    }
    // Tap sounds as content gives them: {"Key", "loop"} per state.
    static void SetSounds(IOSimpleTap* tap, const Json& sounds) {
        // A read context that drops object references and loads no assets, which is enough because
        // a sound entry here is just a key and a loop flag. The read goes through the field's
        // name, taptapSounds, as it would for content.
        struct NoRefs : engine::ReadContext {
            void DeferRef(const Json&, const engine::TypeInfo*, std::function<void(engine::Object*)>) override {}
            std::shared_ptr<void> LoadAsset(std::type_index, const Json&) override { return nullptr; }
        } ctx;
        engine::ReadFields(*tap, Json{{"taptapSounds", sounds}}, ctx);
    }
};

TEST_F(IOSimpleTapTest, ThreeStateObjectsCycleAndExactlyOneShows) {
    IOSimpleTap* lamp = AddLamp("lamp", 3);
    EXPECT_EQ(lamp->totalStates, 3);
    EXPECT_TRUE(lamp->pickSound.empty() && lamp->dropSound.empty()) << "silent when picked up and dropped";
    // The first entry is taken before the first tap, so four taps give five values: 0, 1, 2, then
    // the wrap to 0, and 1.
    std::vector<int> states{lamp->CurrentState()}, shown{ActiveState(lamp)};
    for (int tap = 0; tap < 4; ++tap) {
        EXPECT_TRUE(lamp->OnTap({5, 5}, 0));
        states.push_back(lamp->CurrentState());
        shown.push_back(ActiveState(lamp));
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(shown, states);
}

TEST_F(IOSimpleTapTest, AnAnimatorShowsStatesByNameOrByTrigger) {
    struct Case {
        const char* name;
        int totalStates;
        std::vector<std::string> triggers;
        std::vector<std::string> expected; // after Init, then after each tap
    };
    // The first case has no total to wrap at, so three taps reach anim3. In the second, state 0
    // has an empty trigger and state 2 has no entry, so both play by name; state 1 fires open, and
    // the third tap wraps from 2 to anim0.
    const Case cases[] = {
        {"totalStates 0 never wraps", 0, {}, {"anim0", "anim1", "anim2", "anim3"}},
        {"a trigger for state 1 only", 3, {"", "open"}, {"anim0", "opened", "anim2", "anim0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOSimpleTap* radio = Add<IOSimpleTap>(std::string("radio ") + c.name, {}, {1, 1}, [&](IOSimpleTap* r) {
            AddAnimator(r->GetSceneObject());
            r->totalStates = c.totalStates;
            r->tapTriggers = c.triggers;
        });
        ASSERT_TRUE(radio->animator) << "taken from its own object";
        EXPECT_TRUE(engine::SendMessage(radio->GetSceneObject(), "PlayAnimationSound", "tune"))
            << "animation events may name it";
        std::vector<std::string> seen{Playing(radio->animator.Get())};
        for (size_t tap = 1; tap < c.expected.size(); ++tap) {
            radio->OnTap({}, 0);
            Step(); // a trigger acts in the animator's next frame
            seen.push_back(Playing(radio->animator.Get()));
        }
        EXPECT_EQ(seen, c.expected);
        if (c.totalStates == 0) {
            EXPECT_EQ(radio->CurrentState(), 3);
            // Nothing wraps a saved state here: at the int limit it stays there.
            radio->FromJSON(Json{{"state", std::to_string(std::numeric_limits<int>::max())}});
            // Adding one to the largest int would be signed overflow, which C++ leaves undefined,
            // so the tap has to keep the value.
            radio->OnTap({}, 0);
            EXPECT_EQ(radio->CurrentState(), std::numeric_limits<int>::max());
        }
    }
}

TEST_F(IOSimpleTapTest, ARecordRestoresTheStateAfterInitAndRoundTrips) {
    struct Case {
        const char* name;
        Json record;
        int state;
    };
    const Case cases[] = {
        {"state 1", Json{{"state", "1"}}, 1},
        {"no state", Json{{"name", "lamp"}}, 0},
        {"empty state", Json{{"state", ""}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOSimpleTap* lamp = AddLamp(std::string("lamp ") + c.name, 2);
        // Without a GUID, ToJSON gives null and there would be nothing to read back. again gets
        // none, since reading a record does not need it.
        lamp->SetGUID("lamp-guid");
        lamp->FromJSON(c.record);
        EXPECT_EQ(lamp->CurrentState(), c.state);
        EXPECT_EQ(ActiveState(lamp), c.state);

        Json saved = *engine::json::Parse(engine::json::Dump(lamp->ToJSON(Json())));
        EXPECT_EQ(saved["state"], std::to_string(c.state));
        IOSimpleTap* again = AddLamp(std::string("again ") + c.name, 2);
        again->FromJSON(saved);
        EXPECT_EQ(ActiveState(again), c.state);
    }
}

TEST_F(IOSimpleTapTest, AnObjectOfTheSceneItselfWritesNoRecord) {
    IOSimpleTap* lamp = AddLamp("lamp", 2);
    // Unlike a door, which writes its name and place even without a GUID, a plain tap object gives
    // null.
    EXPECT_TRUE(lamp->ToJSON(Json()).is_null());
}

TEST_F(IOSimpleTapTest, TapSoundsPlayOnTheOwnPlayerOrThroughTheScenePlayer) {
    // The clips have to be known before a lamp is set up, because a key without a clip is blanked
    // at that point.
    clips.insert({"click", "hum"});
    struct Case {
        const char* name;
        bool humLoops;
        bool editorPlayer;
        bool ownPlayer;
    };
    // One looping entry is enough for the lamp to get a player of its own. Without one it uses a
    // player already set, or else plays through the scene's.
    const Case cases[] = {
        {"a looping entry", true, false, true},
        {"an editor-set player, none loops", false, true, true},
        {"no own player", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Played() is compared as a whole list, so what the previous case played must be gone.
        engine::AudioSystem::ClearHistory();
        IOSimpleTap* lamp = AddLamp(std::string("lamp ") + c.name, 3, [&](IOSimpleTap* l) {
            SetSounds(l, Json::array({{{"Key", "click"}}, {{"Key", "hum"}, {"loop", c.humLoops}}})); // state 2: none
            if (c.editorPlayer) {
                auto* player = l->GetSceneObject()->AddComponent<engine::AudioSource>();
                player->playOnAwake = false;
                l->audioS = player;
            }
        });
        ASSERT_EQ(static_cast<bool>(lamp->audioS), c.ownPlayer);
        if (c.ownPlayer) {
            EXPECT_EQ(lamp->tapClips.size(), 2u) << "collected for every own player";
        }

        lamp->OnTap({}, 0); // state 1: hum
        EXPECT_EQ(Played(), (std::vector<std::string>{"hum"}));
        if (c.ownPlayer) {
            EXPECT_TRUE(lamp->audioS->IsPlaying());
            EXPECT_EQ(lamp->audioS->loop, c.humLoops);
            EXPECT_FALSE(sound->player->IsPlaying()) << "nothing through the scene's player";
        }
        lamp->OnTap({}, 0); // state 2: no sound, the hum stops
        if (c.ownPlayer) {
            EXPECT_FALSE(lamp->audioS->IsPlaying());
        }
        lamp->OnTap({}, 0); // state 0: click
        EXPECT_EQ(Played(), (std::vector<std::string>{"hum", "click"}));
    }
}

TEST_F(IOSimpleTapTest, AMissingClipsKeyBecomesSilentAndAudio3DFlipsWithEveryTap) {
    IOSimpleTap* lamp = AddLamp("lamp", 2, [&](IOSimpleTap* l) {
        SetSounds(l, Json::array({{{"Key", ""}}, {{"Key", "no such clip"}}}));
        auto* source = Make("buzz", l->GetTransform())->AddComponent<engine::AudioSource>();
        l->audio3D = source;
    });
    // The key names a clip that was not added to clips, so setup has emptied it; the taps then
    // treat it like an entry without a sound.
    EXPECT_EQ(lamp->taptapSounds[1].Key, "");
    lamp->OnTap({}, 0);
    EXPECT_FALSE(lamp->audio3D->Enabled());
    lamp->OnTap({}, 0);
    EXPECT_TRUE(lamp->audio3D->Enabled());
    EXPECT_TRUE(Played().empty());
}

// Fingers on tap objects.
class IOSimpleTapTouchTest : public touchtest::TouchScene {
protected:
    IOSimpleTap* MakeLamp(const std::string& name, Vector3 position, bool isStatic) {
        IOSimpleTap* lamp = MakeEntity<IOSimpleTap>(name, nullptr, position, {2, 2});
        for (int i = 0; i < 2; ++i) lamp->States.emplace_back(Make("s" + std::to_string(i), lamp->GetTransform()));
        lamp->SetIsStatic(isStatic);
        lamp->SetISystem(system);
        return lamp;
    }
    void Tap(Vector2 world) {
        // Down and up follow with no frame between them and at the same point, so the press is
        // short and still enough to count as a tap.
        Down(0, ScreenOf(world));
        Up(0, ScreenOf(world));
    }
};

TEST_F(IOSimpleTapTouchTest, ATapOnOneOfItsChildrenGoesToTheNextObject) {
    touchtest::Cup* cup = MakeCup("Cup", {0, 0, 1});
    cup->consumesTap = true;
    IOSimpleTap* lamp = MakeLamp("lamp", {0, 0, 0}, true); // nearer the camera, offered first
    lamp->children.emplace_back(cup);
    Step();
    coretest::Journal().clear();

    // Returning false is what lets the touch go on to the cup; with true the lamp, being nearer,
    // would keep it.
    EXPECT_FALSE(lamp->OnTap({0, 0}, 0));
    Tap({0, 0});
    EXPECT_EQ(lamp->CurrentState(), 0);
    EXPECT_THAT(coretest::Journal(), testing::Contains("Cup:OnTap"));

    // The lamp's box is 2 x 2 around the origin and reaches 1 each way, so 0.8, 0.8 is still on
    // it.
    Tap({0.8f, 0.8f}); // on the lamp only
    EXPECT_EQ(lamp->CurrentState(), 1);
}

TEST_F(IOSimpleTapTouchTest, AStaticObjectIsNeverLiftedButEveryTapStepsIt) {
    IOSimpleTap* lamp = MakeLamp("lamp", {0, 0, 0}, true);
    Step();
    const Vector3 before = lamp->Position();
    Down(0, ScreenOf({0, 0}));
    EXPECT_FALSE(lamp->IsSelected());
    Step(20); // held past a tap's time
    // Held this long and then dragged away, the press must neither move the lamp nor count as a
    // tap, so position and state stay as they were.
    MoveTo(0, ScreenOf({3, 1}));
    Up(0, ScreenOf({3, 1}));
    EXPECT_EQ(lamp->Position(), before);
    EXPECT_EQ(lamp->CurrentState(), 0);

    for (int tap = 1; tap <= 3; ++tap) {
        Tap({0, 0});
        EXPECT_EQ(lamp->CurrentState(), tap % 2);
    }
}

} // namespace
