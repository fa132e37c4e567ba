// The monster house's liquid sources and food as the child meets them: the big jar pouring into the
// glass in its slot, the ice-cream machine serving a flavour or pouring, the run-wide flavour count,
// the pouring jug tipping over a glass, and the records that bring the slots' glasses back.
#include "core/DropTestScene.h"
#include "worlds/AnimatedParts.h"

#include "worlds/themed/monster_house/IOBigJar.h"
#include "worlds/themed/monster_house/IOEatableItem.h"
#include "worlds/themed/monster_house/IOIceCreamMachine.h"
#include "worlds/themed/monster_house/IOIceCreamMonster.h"
#include "worlds/themed/monster_house/IORotatingFiller.h"

#include "objects/liquids/IOGlass.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using engine::Color;
using engine::Json;
using engine::Vector3;
using namespace MonsterHouse;

namespace {

using worldtest::Animated;
using worldtest::On;
using worldtest::Playing;

// Colour compares against these exactly, so a poured colour has to arrive unchanged in every
// channel, alpha included. kPink is also the opaque form of the clear pink that one jug test
// pours.
const Color kOrange{1, 0.55f, 0, 1}, kPink{1, 0.5f, 0.7f, 1};
// One key used in three places: SetUp registers it, the clip finder gives it the long clip, and
// Pours counts it among the played clips.
const std::string kPour = "water or juice pouring sound";

class MonsterHouseTest : public droptest::DropScene {
protected:
    // The clip finder is set after the base room is built. It looks names up in clips when asked,
    // so a name inserted later, as SetUp does with the pouring sound, is still found.
    void BuildRoom() override {
        DropScene::BuildRoom();
        // The pouring sound lasts two seconds, so that a stop can be seen.
        SoundManager::SetClipFinder([this](const std::string& name) -> std::shared_ptr<engine::AudioClip> {
            if (!clips.count(name)) return nullptr;
            // Mono samples at 44100 a second: 88200 last 2 s, while the 441 of any other clip last
            // 10 ms.
            const size_t samples = name == kPour ? 88200 : 441;
            return engine::AudioClip::Create(name, std::vector<std::int16_t>(samples, 0), 1, 44100);
        });
    }
    void SetUp() override {
        DropScene::SetUp();
        clips.insert(kPour);
        IOIceCreamMonster::count = 0; // the count lives for the run; each test starts a run of its own
        Step(1);
    }

    // A new sprite comes from each call, even for a repeated name. Flavour relies on this, as it
    // tells sprites apart by pointer and not by name.
    static std::shared_ptr<engine::Sprite> Square(const std::string& name) {
        auto texture = std::make_shared<engine::Texture>(10, 10, name);
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
    }
    // Hangs the liquid's renderer under a glass. A live glass gets a child made in the scene; a
    // template gets a template child, parented by hand, and test is then not used.
    static void AddFiller(engine::SceneObject* glass, bool live, MonsterHouseTest* test) {
        engine::SceneObject* filler = live ? test->Make("filler", glass->GetTransform())
                                           : engine::SceneObject::CreateTemplate("filler");
        if (!live) filler->GetTransform()->SetParent(glass->GetTransform(), false);
        filler->AddComponent<engine::SpriteRenderer>()->sprite = Square("liquid");
    }
    // The helper adds the filler child but does not set fillerRenderer, which Colour reads; the
    // glass has to find it itself. All glasses share one guid, the one GlassTemplate registers, so
    // their records can be matched to that template.
    IOGlass* Glass(const std::string& name, Vector3 at) {
        return Add<IOGlass>(name, at, {1, 1}, [&](IOGlass* glass) {
            AddFiller(glass->GetSceneObject(), true, this);
            glass->SetGUID("guid-glass");
        });
    }
    // The glass template that records name by guid.
    void GlassTemplate() {
        auto prefab = Template<IOGlass>("Glass", "guid-glass");
        AddFiller(prefab->Root(), false, this);
    }
    // Names the liquid so that a failed check reads well. Emptiness is asked of the carrier's own
    // rule first; after that only an exact match counts, so a half-blended colour would come out
    // as "other".
    static std::string Colour(IOGlass* glass) {
        Color c = glass->fillerRenderer->color;
        if (IOLiquidCarrier::IsEmptyColor(c)) return "empty";
        if (c == kOrange) return "orange";
        if (c == kPink) return "pink";
        return "other";
    }
    // Counts over the whole test, not since the last call. Callers take a reading beforehand and
    // compare the difference.
    int Pours() const {
        auto played = Played();
        return static_cast<int>(std::count(played.begin(), played.end(), kPour));
    }

    // A jar of orange juice with its slot below its middle.
    IOBigJar* Jar(float x) {
        return Add<IOBigJar>("jar", {x, 0, 0}, {2, 3}, [&](IOBigJar* jar) {
            jar->GetSceneObject()->AddComponent<engine::SpriteRenderer>()->sprite = Square("jar");
            Animated(jar->GetSceneObject(), {"JuiceAnim"});
            // The jar is 3 high, so it reaches from -1.5 to 1.5; a slot 1 high centred at -1
            // covers -1.5 to -0.5, the lower part of the jar.
            auto* slot = MakeEntity<IEMugHolder>("slot", jar->GetTransform(), {0, -1, 0}, {1, 1});
            slot->holdPoint = {0, 0, -0.1f};
            // The helper fills slots, while the tests go through jar->slot; the jar itself has to
            // make the one from the other.
            jar->slots = slot;
            jar->liquidColor = kOrange;
            jar->SetGUID("guid-jar");
        });
    }
    // A machine pouring orange, with a juice stream and its "Slot".
    IOIceCreamMachine* Machine(float x, bool stream = true) {
        // Unlike the jar, the machine is not handed its slot: it has to find it among its
        // children. With stream false, juice stays unset and just the machine's own animator is
        // there to play.
        return Add<IOIceCreamMachine>("machine", {x, 0, 0}, {2, 3}, [&](IOIceCreamMachine* m) {
            m->GetSceneObject()->AddComponent<engine::SpriteRenderer>()->sprite = Square("machine");
            Animated(m->GetSceneObject(), {"anim1"});
            if (stream) {
                engine::SceneObject* juice = Make("juice", m->GetTransform(), {0, 0.5f, 0});
                Animated(juice, {"anim1"});
                m->juice = juice;
            }
            // The child's name matters here: the machine looks for "Slot", and with another name
            // newSlot would stay null.
            MakeEntity<Derived_IEMugHolder>("Slot", m->GetTransform(), {0, -1, 0}, {1, 1})->holdPoint = {0, 0, -0.1f};
            m->liquidColor = kOrange;
            m->SetGUID("guid-machine");
        });
    }
    IOIceCreamMonster* IceCream(const std::string& name, Vector3 at, int sprites = 3) {
        return Add<IOIceCreamMonster>(name, at, {0.5f, 0.5f}, [&](IOIceCreamMonster* ice) {
            // The starting look is not in iceCreamSprites, so Flavour gives -1 until a flavour has
            // really been set. Passing sprites as 0 builds an ice cream with no flavours at all.
            ice->GetSceneObject()->AddComponent<engine::SpriteRenderer>()->sprite = Square("plain");
            for (int i = 0; i < sprites; ++i) ice->iceCreamSprites.push_back(Square("flavour" + std::to_string(i)));
            ice->SetGUID("guid-icecream");
        });
    }
    // Gives the index of the shown sprite in the ice cream's own list, or -1 when it shows
    // something else.
    static int Flavour(IOIceCreamMonster* ice) {
        auto shown = ice->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sprite;
        for (size_t i = 0; i < ice->iceCreamSprites.size(); ++i)
            if (ice->iceCreamSprites[i] == shown) return static_cast<int>(i);
        return -1;
    }
};

// The pour is sampled on both sides of the half second: at 0.4 s the colliders are off and the
// glass is still empty, at 0.6 s the colliders are back and the glass is full.
TEST_F(MonsterHouseTest, TheJarPoursIntoTheGlassInItsSlotHalfASecondAfterATap) {
    for (bool withGlass : {false, true}) {
        SCOPED_TRACE(withGlass ? "a glass in the slot" : "an empty slot");
        // Both jars exist in the same scene by the second round, so they stand 10 apart to keep
        // their colliders from meeting.
        IOBigJar* jar = Jar(withGlass ? 10 : 0);
        EXPECT_EQ(jar->id, ID::BIG_JAR);
        EXPECT_TRUE(jar->IsStatic());
        EXPECT_EQ(jar->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->color, kOrange) << "tinted";
        EXPECT_EQ(jar->OnPointerDown({jar->GetTransform()->Position().x, 0}, 0), nullptr) << "never picked up";
        IOGlass* glass = nullptr;
        if (withGlass) {
            glass = Glass("glass", {10, 3, 0});
            ASSERT_TRUE(jar->slot->OnHandleInteractee(glass));
            StepSeconds(0.5f);
        }
        // Played clips carry over from one round to the next, hence a fresh reading just before
        // the tap.
        const int poursBefore = Pours();
        EXPECT_EQ(jar->OnTap({}, 0), withGlass);
        EXPECT_EQ(Playing(jar->anim.Get(), "JuiceAnim"), withGlass) << "at once";
        EXPECT_EQ(Pours() - poursBefore, withGlass ? 1 : 0);
        StepSeconds(0.4f);
        // With a glass, all three colliders must be off together. With an empty slot the glass
        // term counts as true, so the result rests on the jar and its slot, which must not both be
        // off.
        const bool off = !On(jar->MainCollider()) && !On(jar->slot->MainCollider()) && (!glass || !On(glass->TouchCollider()));
        EXPECT_EQ(off, withGlass) << "the glass cannot be taken out while it pours";
        if (glass) {
            EXPECT_EQ(Colour(glass), "empty");
        }
        StepSeconds(0.2f);
        // Checked for the empty slot too: a tap that pours nothing must not leave the jar or its
        // slot switched off.
        EXPECT_TRUE(On(jar->MainCollider()) && On(jar->slot->MainCollider()));
        if (glass) {
            EXPECT_TRUE(On(glass->TouchCollider()));
            EXPECT_EQ(Colour(glass), "orange");
        }
    }
}

TEST_F(MonsterHouseTest, TheMachineServesAFlavourAtOnceAndPoursIntoAGlass) {
    struct Row {
        const char* name;
        // Takes the machine's x so that the item is created above that very machine, at y 3,
        // before being offered to the slot.
        std::function<IObject*(float x)> put; // what stands in the slot (none: empty)
        bool answer;
        bool flavourAtOnce, animated, collidersOffMidway;
        std::string glassAfter; // "" without a glass
    };
    // Each kind of content gets its own answer: an ice cream is served with no animation and no
    // locked colliders, a glass gets the animation and the lock, and a cup has the tap answered
    // with nothing else happening.
    const Row rows[] = {
        {"an empty slot", [](float) { return nullptr; }, false, false, false, false, ""},
        {"an ice cream", [&](float x) { return IceCream("ice", {x, 3, 0}); }, true, true, false, false, ""},
        {"a glass", [&](float x) { return Glass("glass", {x, 3, 0}); }, true, false, true, true, "orange"},
        {"a cup", [&](float x) { return AddCup("cup", {x, 3, 0}); }, true, false, false, false, ""},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stepping x by 6 puts the machines at 6, 12, 18 and 24, with the last one below at 30, so
        // none overlaps another's slot.
        IOIceCreamMachine* m = Machine(x += 6);
        // An assertion and not an expectation, because the lines below go through newSlot and
        // would crash on null.
        ASSERT_NE(m->newSlot.Get(), nullptr) << "found on the child named Slot";
        EXPECT_EQ(m->id, ID::BIG_JAR);
        EXPECT_EQ(m->newSlot->id, ID::MUG_HOLDER);
        IObject* put = row.put(x);
        if (put) {
            // A cup is refused by the slot; it stands in it by hand, as a template could place it.
            if (!m->newSlot->OnHandleInteractee(put)) put->GetTransform()->SetParent(m->newSlot->GetTransform());
            StepSeconds(0.5f);
        }
        // A cast from null gives null, so the empty slot needs no branch of its own here or at the
        // glass check below.
        auto* ice = dynamic_cast<IOIceCreamMonster*>(put);
        EXPECT_EQ(m->OnTap({}, 0), row.answer);
        if (ice) {
            // Index 0 holds because SetUp zeroed the run-wide count and this is the first ice
            // cream served in the test.
            EXPECT_EQ(Flavour(ice), 0) << "the first ice cream served takes the first flavour";
        }
        EXPECT_EQ(Playing(m->anim.Get(), "anim1"), row.animated);
        EXPECT_EQ(Playing(m->juiceAnimator.Get(), "anim1"), row.animated);
        StepSeconds(0.4f);
        // Sampled at 0.4 s, inside the half-second pour; the check at 0.6 s then wants both
        // colliders on again for all rows.
        EXPECT_EQ(!On(m->MainCollider()) && !On(m->newSlot->MainCollider()), row.collidersOffMidway);
        StepSeconds(0.2f);
        EXPECT_TRUE(On(m->MainCollider()) && On(m->newSlot->MainCollider()));
        if (auto* glass = dynamic_cast<IOGlass*>(put)) {
            EXPECT_EQ(Colour(glass), row.glassAfter);
        }
        EXPECT_EQ(m->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->color, (Color{1, 1, 1, 1}))
            << "the machine is not tinted";
    }
    // Without a juice stream the machine's own animator still plays.
    IOIceCreamMachine* plain = Machine(x += 6, false);
    plain->newSlot->OnHandleInteractee(Glass("glass", {x, 3, 0}));
    EXPECT_TRUE(plain->OnTap({}, 0));
    EXPECT_TRUE(Playing(plain->anim.Get(), "anim1"));
}

// With three sprites, counts 0, 1 and 2 pick sprites 0, 1 and 2. The sequence does not wrap round:
// the fifth ice cream, at count 4, shows sprite 0, where 4 modulo 3 would have given 1.
TEST_F(MonsterHouseTest, FlavoursFollowTheRunWideCountAndLaterIceCreamsTakeTheFirst) {
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        IOIceCreamMonster* ice = IceCream("ice" + std::to_string(i), {float(i), 0, 0});
        EXPECT_EQ(ice->id, ID::ICECREAM);
        EXPECT_TRUE(ice->onReleaseFilter.IsMatch(ID::MUG_HOLDER));
        ice->SetIceCreamSprites();
        shown.push_back(Flavour(ice));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 0}));
    // The count goes on rising past the end of the list, which is why the later ice creams stay on
    // the first flavour.
    EXPECT_EQ(IOIceCreamMonster::count, 5);
    IOIceCreamMonster* bare = IceCream("bare", {9, 0, 0}, 0);
    auto* look = bare->GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    // Holds on to the sprite shown before the call, so that the check below can tell by pointer
    // that it was not replaced.
    const auto plain = look->sprite;
    bare->SetIceCreamSprites();
    EXPECT_EQ(IOIceCreamMonster::count, 5) << "one without sprites leaves the counter";
    EXPECT_EQ(look->sprite, plain) << "and keeps its look";
    // SetSprite takes an index directly. With three sprites, 7 is out of range and leaves the
    // plain look, so Flavour still gives -1; 2 is the last valid index.
    IOIceCreamMonster* served = IceCream("served", {10, 0, 0});
    served->SetSprite(7); // past the list: nothing
    EXPECT_EQ(Flavour(served), -1);
    served->SetSprite(2);
    EXPECT_EQ(Flavour(served), 2);
}

TEST_F(MonsterHouseTest, MonsterFoodGoesToThePotTheMouthAndTheChameleonAndIsCutNotRespawned) {
    struct Row {
        const char* name;
        // A factory, so that each food is created inside its own row's trace and not while the
        // table is built.
        std::function<IOEatableItem*()> make;
        int kind;
        ID::MergeID merge;
    };
    const Row rows[] = {
        {"food", [&] { return Add<IOEatableItem>("food", {0, 0, 0}); }, ID::EATABLE, ID::MergeID{}},
        {"bread", [&] { return Add<IOBread>("bread", {2, 0, 0}); }, ID::EATABLE, ID::MergeID::BREAD},
        {"fish", [&] { return Add<IOFish>("fish", {4, 0, 0}); }, ID::EATABLE, ID::MergeID::FISH},
        {"ice cream", [&] { return IceCream("ice", {6, 0, 0}); }, ID::ICECREAM, ID::MergeID{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IOEatableItem* food = row.make();
        EXPECT_EQ(food->id, row.kind);
        EXPECT_EQ(food->MergeId, row.merge);
        // The filter has to accept all three targets for each food, the ice cream included,
        // although its id differs from the others'.
        for (int kind : {ID::COOKING_POT, ID::CHARACTER_MOUTH, ID::CHAMELEON})
            EXPECT_TRUE(food->onReleaseFilter.IsMatch(kind)) << kind;
        EXPECT_TRUE(food->Cutable());
        EXPECT_FALSE(food->respawnable);
    }
}

class RotatingFillerTest : public MonsterHouseTest {
protected:
    // A jug at (x, 0) tilting `tilt` degrees; its scan area 1.5 below it, clear of its own colliders.
    IORotatingFiller* Jug(float x, float tilt = 30, Color colour = kPink) {
        return Add<IORotatingFiller>("jug", {x, 0, 0}, {1, 1}, [&](IORotatingFiller* jug) {
            // The jug's renderer sits on this child, and its rotation is what the tests read as
            // the tilt. The scan area hangs from the jug and not from the spout, so turning the
            // spout does not swing it away from the glass.
            engine::SceneObject* spout = Make("spout", jug->GetTransform(), {0, 0.3f, 0});
            jug->renderer = spout->AddComponent<engine::SpriteRenderer>();
            engine::SceneObject* scan = Make("scan", jug->GetTransform(), {0, -1.5f, 0});
            auto* box = scan->AddComponent<engine::BoxCollider2D>();
            // Centred 1.5 below the jug, the area covers -1.7 to -1.3, while the 1 by 1 jug ends
            // at -0.5.
            box->SetSize({0.4f, 0.4f});
            box->SetTrigger(true);
            jug->scanCollider = box;
            jug->rotation = tilt;
            jug->liquidColor = colour;
        });
    }
    // The angle from upright has no sign, so this tells how far the spout has turned but not to
    // which side.
    static float Tilt(IORotatingFiller* jug) {
        return engine::Quaternion::Angle(engine::Quaternion::Identity(), jug->renderer->GetTransform()->Rotation());
    }
    static bool ScanShown(IORotatingFiller* jug) { return jug->scanCollider->GetSceneObject()->ActiveSelf(); }
    // Picks the jug up and lets its lift end over nothing; then the glass stands under its scan area.
    void HoldOver(IORotatingFiller* jug, IOGlass* glass) {
        // A failed assertion leaves this helper but not the test that called it; the caller would
        // carry on with its own checks.
        ASSERT_EQ(jug->OnPointerDown({0, 0}, 0), jug);
        // The glass must be elsewhere during these frames. The tilt then starts from exactly 0,
        // and the frames counted by the tests begin when the glass is put under the jug.
        Step(60);
        ASSERT_EQ(Tilt(jug), 0);
        Under(jug, glass);
    }
    static void Under(IORotatingFiller* jug, IOGlass* glass) {
        // Matches the scan area in x and y, which is what a 2D overlap needs; the glass is just
        // set one unit apart in depth.
        glass->GetTransform()->SetPosition(jug->scanCollider->GetTransform()->Position() + Vector3{0, 0, 1});
    }
};

TEST_F(RotatingFillerTest, HeldOverAGlassItTipsFillsAtTheTiltAndTipsBackWithoutPouringAgain) {
    IORotatingFiller* jug = Jug(0);
    EXPECT_FALSE(ScanShown(jug)) << "hidden until held";
    for (int kind : {ID::GLASS, ID::WALL}) EXPECT_TRUE(jug->onReleaseFilter.IsMatch(kind));
    IOGlass* glass = Glass("glass", {8, 0, 0});
    const int poursBefore = Pours();
    HoldOver(jug, glass);
    EXPECT_TRUE(ScanShown(jug));
    // Tipping goes at 1.5 degrees a frame, so 19 frames give 28.5, one frame short of the 30 at
    // which the glass fills.
    Step(19);
    EXPECT_NEAR(Tilt(jug), 19 * 1.5f, 0.05f);
    EXPECT_EQ(Colour(glass), "empty") << "not before the tilt is reached";
    Step(1);
    EXPECT_NEAR(Tilt(jug), 30, 0.05f);
    EXPECT_EQ(Colour(glass), "pink") << "filled at frame 20";
    // The jug keeps hold of the glass it has filled; this is how it can tip back while that glass
    // is still under it.
    EXPECT_EQ(jug->toFill.Get(), glass);
    EXPECT_EQ(Pours() - poursBefore, 1);
    // Ten frames back at 0.8 take the tilt from 30 to 22.
    Step(10);
    EXPECT_NEAR(Tilt(jug), 30 - 10 * 0.8f, 0.05f) << "back at 0.8 degrees a frame over the glass it filled";
    // Changing the colour after the fill makes a second fill visible: it would turn the glass
    // orange, whereas a pink refill could not be told from the first.
    jug->liquidColor = kOrange;
    // The way back from 30 takes 37.5 frames. The 50 in total go well past that, so this also
    // shows that the jug stops at upright and does not start over.
    Step(40);
    EXPECT_NEAR(Tilt(jug), 0, 0.05f);
    EXPECT_EQ(Colour(glass), "pink") << "no refill";
    EXPECT_EQ(Pours() - poursBefore, 1);
}

TEST_F(RotatingFillerTest, OverNothingItTipsBackAndStopsTheSoundAndReleasedItStandsUpright) {
    IORotatingFiller* jug = Jug(0);
    IOGlass* glass = Glass("glass", {8, 0, 0});
    HoldOver(jug, glass);
    // The sound starts with the first frame of tipping, long before any liquid reaches the glass.
    Step(1);
    EXPECT_TRUE(sound->IsPlaying()) << "pouring";
    Step(9);
    // Ten frames have brought the tilt to 15, half of what a fill needs. Without a glass below,
    // the next frame takes it to 14.2.
    glass->GetTransform()->SetPosition({8, 0, 0});
    Step(1);
    EXPECT_NEAR(Tilt(jug), 15 - 0.8f, 0.05f);
    EXPECT_FALSE(sound->IsPlaying()) << "the scene's player stopped";
    EXPECT_FALSE(jug->isPouringSoundPlayed);
    EXPECT_EQ(Colour(glass), "empty");
    Under(jug, glass);
    // Tipping resumes from 14.2, so the jug is visibly tilted when it is let go.
    Step(2);
    jug->OnPointerUp({0, 0}, 0);
    // Letting go sets the spout upright at once, with no frames stepped in between; it does not go
    // back at 0.8 a frame.
    EXPECT_EQ(jug->renderer->GetTransform()->Rotation(), engine::Quaternion::Identity());
    EXPECT_FALSE(ScanShown(jug));
    // The glass is still in place, and 30 frames are more than the 20 a full tip takes, so a jug
    // that kept scanning would have filled it.
    Step(30);
    EXPECT_EQ(Tilt(jug), 0) << "a jug let go pours no more";
    EXPECT_EQ(Colour(glass), "empty");
}

TEST_F(RotatingFillerTest, AClearLiquidColourPoursOpaque) {
    // The same pink with alpha 0; the liquid has to come out with full alpha to equal kPink. A
    // tilt of 3 degrees is reached in two frames at 1.5 each.
    IORotatingFiller* jug = Jug(0, 3, Color{1, 0.5f, 0.7f, 0});
    EXPECT_EQ(jug->GetLiquidColor(), kPink);
    IOGlass* glass = Glass("glass", {8, 0, 0});
    HoldOver(jug, glass);
    Step(2);
    EXPECT_EQ(Colour(glass), "pink");
}

TEST_F(MonsterHouseTest, SlotsBringTheirGlassBackThroughTheRoomFileEmptyAndNoIceCream) {
    // Registered before any record is read, since a record names its glass by guid alone and the
    // glass is made anew from this template.
    GlassTemplate();
    IOIceCreamMachine* machine = Machine(0);
    IOGlass* glass = Glass("Glass", {0, 3, 0});
    ASSERT_TRUE(machine->newSlot->OnHandleInteractee(glass));
    IOBigJar* jar = Jar(10);
    IOGlass* jarGlass = Glass("Glass", {10, 3, 0});
    ASSERT_TRUE(jar->slot->OnHandleInteractee(jarGlass));
    StepSeconds(0.5f);
    // The machine's glass is filled before saving, so finding it empty after loading shows that
    // the liquid was dropped on the way. The jar is not tapped.
    machine->OnTap({}, 0);
    StepSeconds(1);
    ASSERT_EQ(Colour(glass), "orange");

    // The room file as the system writes it, read back.
    Json room = *engine::json::Parse(engine::json::Dump(system->ExportJSON()));
    // Returns a copy of the record, or a null value when no item has the guid, which the is_object
    // check below catches.
    auto recordOf = [&](const std::string& guid) {
        for (const Json& item : room["items"])
            if (item["guid"] == guid) return item;
        return Json();
    };
    Json machineRecord = recordOf("guid-machine"), jarRecord = recordOf("guid-jar");
    ASSERT_TRUE(machineRecord.is_object()) << room.dump();
    const Json& slot = machineRecord["MugHolder"];
    EXPECT_EQ(slot["name"], "Slot");
    EXPECT_EQ(slot["pos"].size(), 3u);
    EXPECT_EQ(slot["rot"].size(), 4u);
    EXPECT_EQ(slot["IOGlass"]["guid"], "guid-glass");
    EXPECT_FALSE(room.dump().find("\"guid-icecream\"") != std::string::npos);
    // The two sources store their glass differently: the machine nests it under its "MugHolder"
    // entry, the jar lists it among its "children".
    ASSERT_EQ(jarRecord["children"].size(), 1u) << jarRecord.dump();
    EXPECT_EQ(jarRecord["children"][0]["guid"], "guid-glass");

    // The next visit: the scene's own machine and jar read their records.
    engine::World::DestroyImmediate(machine->GetSceneObject());
    engine::World::DestroyImmediate(jar->GetSceneObject());
    IOIceCreamMachine* again = Machine(20);
    // Taking the system away first gives the check after loading something to prove: only FromJSON
    // can have put it back.
    again->newSlot->SetISystem(nullptr);
    again->FromJSON(machineRecord);
    EXPECT_EQ(again->newSlot->GetISystem(), system) << "the slot joins the system first";
    IOBigJar* jarAgain = Jar(30);
    jarAgain->FromJSON(jarRecord);
    StepSeconds(1);
    // The machine's slot is of a derived type, so it is cast to IEMugHolder for both slots to
    // share one list.
    for (IEMugHolder* holder : {static_cast<IEMugHolder*>(again->newSlot.Get()), jarAgain->slot.Get()}) {
        ASSERT_EQ(holder->Glasses().size(), 1u);
        IOGlass* back = holder->Glasses()[0];
        EXPECT_EQ(Colour(back), "empty") << "a glass record carries no liquid";
        // The hold point is at 0 in x and y, so a glass properly put back has no offset from its
        // slot.
        EXPECT_NEAR(back->GetTransform()->LocalPosition().x, 0, 1e-4f);
        EXPECT_NEAR(back->GetTransform()->LocalPosition().y, 0, 1e-4f);
    }

    // An ice cream in the slot is not written, and nothing comes back for it.
    IOIceCreamMachine* iceMachine = Machine(40);
    iceMachine->newSlot->OnHandleInteractee(IceCream("ice", {40, 3, 0}));
    StepSeconds(0.5f);
    // The ice cream is in the slot when the record is written, so the missing "IOGlass" entry
    // comes from what the slot holds and not from an empty slot.
    Json iceRecord = iceMachine->ToJSON(Json());
    EXPECT_FALSE(iceRecord["MugHolder"].contains("IOGlass"));
    IOIceCreamMachine* iceAgain = Machine(50);
    iceAgain->FromJSON(iceRecord);
    EXPECT_FALSE(iceAgain->newSlot->IsOccupied());

    // A glass whose template is gone is skipped.
    IOIceCreamMachine* broken = Machine(60);
    // This record also lacks the name, position and rotation that a written "MugHolder" carries,
    // so loading has to cope without them as well as with the unknown guid.
    broken->FromJSON(Json::parse(R"({"MugHolder": {"IOGlass": {"guid": "no-such-glass", "pos_x": "0", "pos_y": "0", "pos_z": "0"}}})"));
    EXPECT_FALSE(broken->newSlot->IsOccupied());
}

} // namespace
