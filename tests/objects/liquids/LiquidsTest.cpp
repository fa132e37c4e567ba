// Glasses and liquids as the child meets them: carriers taking a source's colour after its wait, the
// water tap, a glass's level rising and sinking at a mouth, the one-glass slot, the juicer's pressing
// and the juicer's record with the glass in its slot.
#include "core/DropTestScene.h"

#include "characters/entity/CharacterMouth.h"
#include "objects/taps/RestPoint.h"
#include "objects/food/IOEatableAdvanced.h"
#include "objects/liquids/IEJuicer.h"
#include "objects/liquids/IEMugHolder.h"
#include "objects/liquids/IOGlass.h"
#include "objects/liquids/IOWaterTap.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using engine::Color;
using engine::Json;
using engine::Vector3;

// A liquid source whose colour the test sets.
class Spring : public IEntity, public ILiquidFiller {
    ENGINE_COMPONENT(Spring, IEntity)
public:
    // The id is a plain one, so nothing in these tests depends on the spring being found by a
    // drop; the tests hand it straight to FillLiquid.
    void Init() override { id = ID::SIMPLE; }
    IEntity* GetEntity() override { return this; }
    Color GetLiquidColor() override { return colour; }
    Color colour{1, 0, 0, 1};
};
ENGINE_REGISTER(Spring)

namespace {

// kEmpty has alpha 0. The same value serves as the juice of a food that cannot be pressed: the
// banana row uses it and is refused.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kOrange{1, 0.55f, 0, 1}, kEmpty{0, 0, 0, 0};

// Turns a colour into a word so that a failed comparison reads "red" against "empty" and not as
// four floats. The empty check comes first, ahead of the named colours.
std::string Name(Color c) {
    if (IOLiquidCarrier::IsEmptyColor(c)) return "empty";
    // Only the first entry spells out std::pair. It fixes the list's element type, and the bare
    // braces after it convert to that type.
    for (auto [colour, name] : {std::pair{kRed, "red"}, {kGreen, "green"}, {kBlue, "blue"}, {kOrange, "orange"}})
        if (c == colour) return name;
    char buffer[64];
    // A colour without a name falls back to two decimals. White becomes "(1.00 1.00 1.00 1.00)",
    // the exact text the banana row expects, so changing this format breaks that row.
    std::snprintf(buffer, sizeof buffer, "(%.2f %.2f %.2f %.2f)", c.r, c.g, c.b, c.a);
    return buffer;
}

class LiquidsTest : public droptest::DropScene {
protected:
    void BuildRoom() override {
        DropScene::BuildRoom();
        // The drinking sound lasts half a second, so that sips within it share one sound.
        SoundManager::SetClipFinder([this](const std::string& name) -> std::shared_ptr<engine::AudioClip> {
            // A name that is not in clips gives null, so a test must insert the sounds it wants to
            // count.
            if (!clips.count(name)) return nullptr;
            // At 44100 samples a second, 22050 samples last 0.5 s and 441 last 0.01 s. The sip
            // tests wait 0.3 s and 0.6 s around that half second.
            const size_t samples = name == "drinking juice sound" ? 22050 : 441;
            return engine::AudioClip::Create(name, std::vector<std::int16_t>(samples, 0), 1, 44100);
        });
    }
    void SetUp() override {
        DropScene::SetUp();
        // The finder reads clips each time a sound is asked for, so the name need not be there
        // when the finder is installed.
        clips.insert("drinking juice sound");
    }

    // A white square `size` units wide with its pivot at the centre. The last argument is pixels
    // per unit: size 1 gives 10 and size 2 gives 5, so the 10 pixels span 1 and 2 units.
    static std::shared_ptr<engine::Sprite> Square(float size) {
        auto texture = std::make_shared<engine::Texture>(10, 10, "square");
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, engine::Color32(255, 255, 255));
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10 / size);
    }
    // A glass 1 unit tall: a 1 x 1 "filler" at its centre and a 1 x 1 mask; optionally a
    // rest point at (0, -0.4).
    IOGlass* Glass(const std::string& name, Vector3 at, bool rest = false) {
        // Makes a glass with its two picture parts as children. Nothing here assigns
        // fillerRenderer or fillerMask, which the helpers below read, so the glass has to pick up
        // "filler" and "mask" itself; keep these names.
        return Add<IOGlass>(name, at, {1, 1}, [&](IOGlass* glass) {
            engine::Transform* t = glass->GetTransform();
            Make("filler", t)->AddComponent<engine::SpriteRenderer>()->sprite = Square(1);
            Make("mask", t)->AddComponent<engine::SpriteMask>()->sprite = Square(1);
            if (rest) glass->GetSceneObject()->AddComponent<RestPoint>()->restPoint = {0, -0.4f};
            // The GUID follows the name: "glass" becomes "guid-glass", which is also the GUID of
            // the template in the record test.
            glass->SetGUID("guid-" + name);
        });
    }
    // World height of the mask's centre, since Square puts the pivot there. Comparing it with
    // EmptyPosition works directly only for a glass standing at y 0, as in the tests that use it.
    static float MaskY(IOGlass* glass) { return glass->fillerMask->GetTransform()->Position().y; }
    static float FillerBottom(IOGlass* glass) { return glass->fillerRenderer->GetBounds().min().y; }
    // The level comes from the gap between the two bottoms. With the glass at y 0 the filler's
    // bottom is -0.5; an empty glass has its mask at -1, bottom -1.5, so the gap is 1 and the
    // level 0. When the bottoms meet, the level is 1.
    static float MaskBottom(IOGlass* glass) { return glass->fillerMask->GetBounds().min().y; }
    // The level shown, 0 empty to 1 full, for the glasses above.
    static float Level(IOGlass* glass) { return 1 - (FillerBottom(glass) - MaskBottom(glass)); }
    // Reads the tint alone and says nothing about the level. A glass can be "red" with its mask
    // still down, or "empty" with its mask fully raised, so tests check the two separately.
    static std::string Colour(IOGlass* glass) { return Name(glass->fillerRenderer->color); }

    Spring* Source(const std::string& name, Color colour) {
        // Sources stand far up and to the left of the glasses, so a glass gets their colour only
        // through the direct call.
        return Add<Spring>(name, {-20, 20, 0}, {1, 1}, [&](Spring* s) { s->colour = colour; });
    }
    // A water tap at `at` whose spout (its interactee box) reaches 2 units below it.
    IOWaterTap* Tap(Vector3 at) {
        return Add<IOWaterTap>("tap", at, {1, 0.5f}, [&](IOWaterTap* tap) {
            // The cast is unchecked: it relies on the tap's interactee collider being a box.
            auto* spout = static_cast<engine::BoxCollider2D*>(tap->InteracteeCollider());
            // The 2-unit box is centred 1.5 below the tap. For a tap at y 3 it covers y 0.5 to
            // 2.5, so a glass at y 1.2 stands inside it.
            spout->GetTransform()->SetLocalPosition({0, -1.5f, 0});
            spout->SetSize({1, 2});
            tap->watertap = Make("water", tap->GetTransform(), {0, -1, 0});
            // The water starts hidden, so that seeing it active after a tap proves the tap turned
            // it on.
            tap->watertap->SetActive(false);
        });
    }
    CharacterMouth* Mouth(Vector3 at) { return Add<CharacterMouth>("mouth", at, {0.5f, 0.5f}); }
    int DrinkSounds() const {
        // Kept in a local so that begin and end belong to the same list even if Played returns a
        // copy.
        auto played = Played();
        // Counts since the log began and not since the last call. A test with several rows takes
        // the count before each row and subtracts it.
        return static_cast<int>(std::count(played.begin(), played.end(), "drinking juice sound"));
    }

    // A juice machine: a movable body holding the press (with its falling juice and a timeline of
    // `press` seconds, or none when negative) and the one-glass slot, with a glass in it unless told.
    struct Machine {
        droptest::Cup* body = nullptr;
        IEJuicer* juicer = nullptr;
        IEMugHolder* slot = nullptr;
        // Stays null for a machine built without a glass, so the rows test it before use.
        IOGlass* glass = nullptr;
    };
    // The press length has three cases: above 0 the juicer presses for that long, 0 gives a
    // timeline with no length, and a negative value leaves the juicer without a timeline at all.
    Machine JuiceMachine(float x, float press = 1.5f, bool withGlass = true) {
        Machine m;
        m.body = AddCup("machine", {x, 0, 0});
        engine::Transform* body = m.body->GetTransform();
        m.juicer = MakeEntity<IEJuicer>("juicer", body, {0, 1, 0}, {1, 1});
        // Nothing here assigns juiceRenderer, although the press test reads its colour. Keep the
        // names and the nesting of these two objects, as the juicer has to find the renderer by
        // itself.
        engine::SceneObject* controller = Make("Juice_controller", m.juicer->GetTransform());
        Make("Juice_falling", controller->GetTransform())->AddComponent<engine::SpriteRenderer>();
        m.juicer->GetSceneObject()->AddComponent<engine::TimelinePlayer>();
        if (press >= 0) m.juicer->juicerWithJuice = engine::TimelineAsset::Create("press", press);
        m.slot = MakeEntity<IEMugHolder>("slot", body, {0, -1, 0}, {1, 1});
        // A glass without a rest point ends at this point, so the record test expects a local y of
        // 0.1.
        m.slot->holdPoint = {0, 0.1f, -0.1f};
        m.slot->SetISystem(system);
        m.juicer->SetISystem(system);
        if (withGlass) {
            // The slot is 1 below the body, so this is the slot's own place and the glass hardly
            // has to travel.
            m.glass = Glass("glass", {x, -1, 0});
            // EXPECT and not ASSERT, because ASSERT needs a function returning void. A refused
            // glass is reported, but the machine is still returned.
            EXPECT_TRUE(m.slot->OnHandleInteractee(m.glass));
            // Gives the glass time to settle in the slot before the test acts on the machine.
            StepSeconds(0.5f);
        }
        return m;
    }
    // The juice colour decides whether the juicer accepts the food: kOrange is taken, kEmpty is
    // refused. A spawnable food is used up by the press, which the press test checks at its end by
    // name.
    IOEatableAdvanced* Fruit(const std::string& name, Color juice) {
        return Add<IOEatableAdvanced>(name, {30, 0, 0}, {0.5f, 0.5f}, [&](IOEatableAdvanced* food) {
            food->juiceColor = juice;
            food->spawnable = true;
        });
    }
    // A null collider counts as off. It would therefore pass a check that something is off, but
    // fail a check that it is on.
    static bool Enabled(engine::Collider2D* c) { return c && c->Enabled(); }
};

TEST_F(LiquidsTest, AFillTakesTheFirstSourcesColourAfterItsWaitAndNothingWhenTheSourceGoes) {
    struct Row {
        const char* name;
        std::function<void(IOGlass*)> start;
        // The colours expected right after the call, at 0.6 s and at 1.2 s.
        std::string atOnce, halfWay, afterWait;
    };
    const Row rows[] = {
        {"a wait of 1 s", [&](IOGlass* g) { g->FillLiquid(Source("red", kRed), 1); }, "empty", "empty", "red"},
        {"a second source during the wait",
         [&](IOGlass* g) {
             g->FillLiquid(Source("red", kRed), 1);
             // With no wait this source would colour the glass at once if it were heard. "empty"
             // at once and "red" at the end show that the first source keeps the glass until its
             // wait is over.
             g->FillLiquid(Source("green", kGreen), 0);
         },
         "empty", "empty", "red"},
        {"the source destroyed during the wait",
         [&](IOGlass* g) {
             Spring* red = Source("red", kRed);
             g->FillLiquid(red, 1);
             // The source goes at 0.5 s, halfway through its wait. The Ref turns false once its
             // object is gone, so the delayed call never destroys a spring twice.
             g->LateExec([red = engine::Ref<Spring>(red)] { if (red) engine::World::DestroyImmediate(red->GetSceneObject()); },
                         engine::WaitForSeconds(0.5f));
         },
         "empty", "empty", "empty"},
        {"no wait", [&](IOGlass* g) { g->FillLiquid(Source("blue", kBlue), 0); }, "blue", "blue", "blue"},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Glasses are not removed between rows, so each one stands 3 units further along, at 3, 6,
        // 9 and 12.
        IOGlass* glass = Glass(row.name, {x += 3, 0, 0});
        row.start(glass);
        EXPECT_EQ(Colour(glass), row.atOnce);
        // 0.6 s is past the destruction at 0.5 s and short of the 1 s wait. The second step brings
        // the total to 1.2 s, past the wait.
        StepSeconds(0.6f);
        EXPECT_EQ(Colour(glass), row.halfWay);
        StepSeconds(0.6f);
        EXPECT_EQ(Colour(glass), row.afterWait);
        // Holds for the destroyed source too: a wait that comes to nothing must still release the
        // glass, or it would refuse later sources.
        EXPECT_FALSE(glass->IsFilling()) << "a new source is heard again";
    }
}

TEST_F(LiquidsTest, EveryTapOfTheWaterTapFillsWhatStandsUnderItASecondLater) {
    struct Row {
        const char* name;
        // The first flag puts the glass under the spout before the first tap. The second adds
        // another tap after the glass has been moved there, which turns the water off again.
        bool glassUnderFirstTap, tapAgain;
        bool running;
        std::string halfSecond, afterTwoSeconds;
    };
    // Together the rows show that the tap on the handle starts a fill, not the running water. The
    // first fills although its second tap stops the water; the second never fills although the
    // water runs on.
    const Row rows[] = {
        {"a running tap tapped over an empty glass", false, true, false, "empty", "blue"},
        {"a glass put under a running tap", false, false, true, "empty", "empty"},
        {"a tap turned on over a glass", true, false, true, "empty", "blue"},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        x += 4;
        IOWaterTap* tap = Tap({x, 3, 0});
        // Two units to the side is clear of the spout: the box and the glass are each 1 wide, so
        // they meet only within 1 unit.
        IOGlass* glass = Glass(std::string("glass ") + row.name, {x + (row.glassUnderFirstTap ? 0 : 2), 1.2f, 0});
        tap->OnTap({x, 3}, 0);
        EXPECT_TRUE(tap->watertap->ActiveSelf());
        // Only moves the glass and sends no release or tap. In the third row it is already there
        // and nothing changes.
        glass->GetTransform()->SetPosition({x, 1.2f, 0});
        if (row.tapAgain) tap->OnTap({x, 3}, 0);
        EXPECT_EQ(tap->isTap, row.running);
        EXPECT_EQ(tap->watertap->ActiveSelf(), row.running);
        // The checks fall at 0.5 s and 2 s, on either side of the one-second wait.
        StepSeconds(0.5f);
        EXPECT_EQ(Colour(glass), row.halfSecond);
        StepSeconds(1.5f);
        EXPECT_EQ(Colour(glass), row.afterTwoSeconds);
        // Two rows end with the water running, so the tap is removed before the next row builds
        // another under the same name.
        engine::World::DestroyImmediate(tap->GetSceneObject());
    }
}

TEST_F(LiquidsTest, ANewGlassShowsEmptyAndANeverFilledGlassAtAMouthSipsOnceThenStaysSilent) {
    IOGlass* glass = Glass("glass", {0, 0, 0});
    EXPECT_NEAR(MaskY(glass), glass->EmptyPosition(), 1e-5f) << "the mask stands at the empty position";
    // The filler's bottom is at -0.5, and a mask 1 tall centred at -1 has its top there too, so
    // the two only touch and nothing shows.
    EXPECT_NEAR(MaskY(glass), -1.0f, 1e-5f) << "its top at the filler's bottom";
    EXPECT_EQ(Colour(glass), "empty");
    EXPECT_EQ(glass->id, ID::GLASS);
    for (int kind : {ID::SIMPLE_PLATE, ID::WATER_TAP, ID::CHARACTER_MOUTH, ID::CHARACTER_HAND, ID::DUSTBIN, ID::MUG_HOLDER})
        EXPECT_TRUE(glass->onReleaseFilter.IsMatch(kind)) << kind;

    CharacterMouth* mouth = Mouth({5, 0, 0});
    // Entering the mouth takes a sip by itself, before any OnHover. It lowers the mask and plays
    // the sound even though the glass was never filled.
    EXPECT_TRUE(glass->OnHoverEnter(mouth));
    EXPECT_NEAR(MaskY(glass), -1.0f - IOGlass::DRINK_STEP, 1e-5f) << "the first sip still lowers it";
    for (int i = 0; i < 5; ++i) {
        // The hover still returns true, so the mouth goes on accepting the glass even when there
        // is nothing left to sip.
        EXPECT_TRUE(glass->OnHover(mouth));
        glass->DrinkIt();
        // Five rounds of 0.3 s make 1.5 s, three times the length of the sound. A sound started by
        // a later round would not be hidden behind the first and would raise the count.
        StepSeconds(0.3f);
    }
    EXPECT_NEAR(MaskY(glass), -1.0f - IOGlass::DRINK_STEP, 1e-5f);
    EXPECT_EQ(DrinkSounds(), 1);
    EXPECT_EQ(Colour(glass), "empty");
}

TEST_F(LiquidsTest, AFilledGlassAtAMouthSinksASipAtATimeUnderOneSoundAtATime) {
    IOGlass* glass = Glass("glass", {0, 0, 0});
    // Colour and level are filled separately: this sets the tint at once, and FillIt then raises
    // the mask.
    glass->FillLiquid(Source("red", kRed), 0);
    glass->StartRoutine(glass->FillIt());
    // FillIt needs about a hundred steps of a hundredth of a second, so 2 s leaves it finished
    // before the full height is read.
    StepSeconds(2);
    const float full = MaskY(glass);
    CharacterMouth* mouth = Mouth({5, 0, 0});
    EXPECT_TRUE(glass->OnHoverEnter(mouth));
    for (int i = 0; i < 9; ++i) glass->OnHover(mouth);
    // Ten sips: one from OnHoverEnter and nine from OnHover. The tolerance is wider than elsewhere
    // because ten subtractions add up rounding.
    EXPECT_NEAR(MaskY(glass), full - 10 * IOGlass::DRINK_STEP, 1e-4f);
    EXPECT_EQ(DrinkSounds(), 1) << "one sound runs at a time";
    // Longer than the half-second clip, so the next sip finds no sound running.
    StepSeconds(0.6f);
    glass->OnHover(mouth);
    EXPECT_EQ(DrinkSounds(), 2) << "and plays again once it has ended";
    // Drunk to the bottom: then it shows no liquid and the hover stops sipping.
    for (int i = 0; i < 200 && Colour(glass) != "empty"; ++i) glass->OnHover(mouth);
    // The loop stops after 200 sips, so a glass that never empties fails here and does not hang
    // the run.
    EXPECT_EQ(Colour(glass), "empty");
    // Strictly below: the sip that clears the colour has carried the mask past the empty position
    // and not just onto it.
    EXPECT_LT(MaskY(glass), glass->EmptyPosition());
}

TEST_F(LiquidsTest, FillItRaisesTheMaskAStepEveryHundredthOfASecondUpToTheFillersBottom) {
    IOGlass* glass = Glass("glass", {0, 0, 0});
    EXPECT_NEAR(Level(glass), 0, 1e-5f);
    glass->StartRoutine(glass->FillIt());
    // StartRoutine runs the routine up to its first wait, so one step of 0.01 is done before any
    // time passes.
    EXPECT_NEAR(Level(glass), 0.01f, 1e-5f) << "the first step at once";
    Step(30, 0.01f);
    // One step at the start and thirty more make 0.31.
    EXPECT_NEAR(Level(glass), 0.31f, 1e-4f);
    Step(100, 0.01f);
    // A hundred more steps would reach 1.31 without a limit. The mask has to stop at the filler's
    // bottom, where the level is 1.
    EXPECT_NEAR(MaskBottom(glass), FillerBottom(glass), 1e-5f) << "stops exactly at the filler's bottom";
    Step(20, 0.01f);
    // Twenty further steps change nothing, so the mask does not creep on after the glass is full.
    EXPECT_NEAR(Level(glass), 1, 1e-5f);
    EXPECT_EQ(Colour(glass), "empty") << "the level rises; the colour is the sources' affair";
}

TEST_F(LiquidsTest, OnDrinkEmptiesAGlassHeldAtTheMouthForItsTimeAndNothingWhenLeftEarly) {
    struct Row {
        const char* name;
        // Doubles as a switch: the glass is moved away only when this is above 0.
        float leaveAfter; // seconds; 0 stays
        bool filled;
        std::string colour;
        int sounds;
    };
    const Row rows[] = {
        {"held 5.5 s", 0, true, "empty", 1},
        {"left after 2 s", 2, true, "red", 0},
        {"an empty glass held 5.5 s", 0, false, "empty", 0},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        x += 5;
        // The rows share one sound log, so each compares only what was added since this point.
        const int before = DrinkSounds();
        IOGlass* glass = Glass(row.name, {x, 0, 0});
        // Slightly off the glass's centre but well within its 1-unit box, so the two overlap until
        // the glass is moved.
        CharacterMouth* mouth = Mouth({x + 0.2f, 0.2f, 0});
        if (row.filled) glass->FillLiquid(Source("red", kRed), 0);
        glass->StartRoutine(glass->OnDrink(mouth));
        if (row.leaveAfter > 0) {
            StepSeconds(row.leaveAfter);
            // Lifts the glass 5 units, clear of the mouth, while OnDrink is still running.
            glass->GetTransform()->SetPosition({x, 5, 0});
        }
        // A glass that stays is checked at 5 s and 6 s, on either side of its 5.5 s. The one that
        // left is checked at 7 s and 8 s, when it would long have been emptied had leaving not
        // stopped the drink.
        StepSeconds(5.0f);
        EXPECT_EQ(Colour(glass), row.filled ? "red" : "empty") << "before the time";
        StepSeconds(1.0f);
        EXPECT_EQ(Colour(glass), row.colour);
        EXPECT_EQ(DrinkSounds() - before, row.sounds);
    }
}

TEST_F(LiquidsTest, TheMugHolderTakesOneGlassAtItsPointMinusTheRestOffset) {
    struct Row {
        const char* name;
        std::function<IObject*(IEMugHolder*)> offer;
        bool taken;
        Vector3 local; // where it ends, holder-local
        // Kept apart from `taken`, because the second glass is refused while the holder stays
        // occupied by the first.
        bool occupied;
    };
    const Row rows[] = {
        {"a glass", [&](IEMugHolder*) { return Glass("first", {0, 0, 0}); }, true, {0.2f, 0.3f, -0.1f}, true},
        {"a second glass",
         [&](IEMugHolder* h) {
             // Fills the holder inside the offer, so the glass handed back to the loop is the
             // second one.
             h->OnHandleInteractee(Glass("first", {0, 0, 0}));
             return Glass("second", {0, 0, 0});
         },
         false, {}, true},
        {"a cup", [&](IEMugHolder*) { return AddCup("cup", {0, 0, 0}); }, false, {}, false},
        {"a glass with a rest point", [&](IEMugHolder*) { return Glass("rested", {0, 0, 0}, true); }, true,
         {0.2f, 0.7f, -0.1f}, true},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IEMugHolder* holder = Add<IEMugHolder>("holder", {x += 4, 0, 0}, {1, 1}, [](IEMugHolder* h) {
            h->holdPoint = {0.2f, 0.3f, -0.1f};
        });
        IObject* offered = row.offer(holder);
        // Starts the object 2 units above the holder, so that the final local position shows a
        // real move into place.
        offered->GetTransform()->SetPosition({x, 2, 0});
        EXPECT_EQ(holder->OnHandleInteractee(offered), row.taken);
        StepSeconds(1);
        EXPECT_EQ(offered->GetTransform()->Parent() == holder->GetTransform(), row.taken);
        if (row.taken) {
            // Hold point minus rest point: for the rested glass y is 0.3 - (-0.4) = 0.7, while a
            // plain glass stays at 0.3. Refused objects have no holder-local place, so only taken
            // rows are measured.
            Vector3 at = offered->GetTransform()->LocalPosition();
            EXPECT_NEAR(at.x, row.local.x, 1e-4f);
            EXPECT_NEAR(at.y, row.local.y, 1e-4f);
            EXPECT_NEAR(at.z, row.local.z, 1e-4f);
        }
        EXPECT_EQ(holder->IsOccupied(), row.occupied);
    }
}

TEST_F(LiquidsTest, TheJuicerPressesJuiceableFoodAndFillsTheGlassInItsSlot) {
    struct Row {
        const char* name;
        float press; // the timeline's seconds; negative: none
        bool withGlass;
        std::function<bool(Machine&)> act;
        bool taken;
        // False both for a refused food and for a juicer without a timeline, which has no press to
        // wait for.
        bool collidersOffMidway;
        std::string colour; // of the glass afterwards ("" without one)
        float level;
        std::string falling; // the falling juice's colour
    };
    // Colour and level part ways here: a tap before any juice still raises the level to 1 with no
    // colour. The banana leaves the falling juice white, since a refusal touches nothing.
    const Row rows[] = {
        {"a banana", 1.5f, true, [&](Machine& m) { return m.juicer->OnHandleInteractee(Fruit("banana", kEmpty)); }, false,
         false, "empty", 0, "(1.00 1.00 1.00 1.00)"},
        {"an orange", 1.5f, true, [&](Machine& m) { return m.juicer->OnHandleInteractee(Fruit("orange", kOrange)); }, true,
         true, "orange", 1, "orange"},
        {"a tap before any juice", 1.5f, true, [&](Machine& m) { return m.juicer->OnTap({}, 0); }, true, true, "empty", 1,
         "empty"},
        {"a tap repeats the last juice", 1.5f, true,
         [&](Machine& m) {
             // Stands in for an earlier pressing, since a tap reuses the juicer's stored colour.
             m.juicer->liquidColor = kGreen;
             return m.juicer->OnTap({}, 0);
         },
         true, true, "green", 1, "green"},
        {"an orange, no timeline", -1, true,
         [&](Machine& m) { return m.juicer->OnHandleInteractee(Fruit("orange", kOrange)); }, true, false, "orange", 1,
         "orange"},
        {"an orange, no glass", 1.5f, false,
         [&](Machine& m) { return m.juicer->OnHandleInteractee(Fruit("orange", kOrange)); }, true, true, "", 0, "orange"},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine m = JuiceMachine(x += 6, row.press, row.withGlass);
        EXPECT_EQ(m.juicer->id, ID::JUICER);
        EXPECT_TRUE(m.juicer->IsStatic());
        // The machine builder never links the two, so the juicer must have found the slot on its
        // own.
        EXPECT_EQ(m.juicer->slot.Get(), m.slot);
        EXPECT_EQ(row.act(m), row.taken);
        // Half of the 1.5 s press.
        StepSeconds(0.75f);
        // True only when all the colliders are off; a machine without a glass skips that part.
        // False means that at least one is on, and the check after the press asks for all of them.
        const bool off = !Enabled(m.juicer->MainCollider()) && !Enabled(m.juicer->TouchCollider()) &&
                         !Enabled(m.slot->MainCollider()) && (!m.glass || !Enabled(m.glass->TouchCollider()));
        EXPECT_EQ(off, row.collidersOffMidway);
        if (m.glass && row.collidersOffMidway) EXPECT_NEAR(Level(m.glass), 0, 1e-5f) << "nothing fills while pressing";
        // Brings the total to 3.25 s, which covers the press and the rise of the level that
        // follows it.
        StepSeconds(2.5f);
        EXPECT_TRUE(Enabled(m.juicer->MainCollider()) && Enabled(m.juicer->TouchCollider()) && Enabled(m.slot->MainCollider()));
        if (m.glass) {
            EXPECT_TRUE(Enabled(m.glass->TouchCollider()));
            EXPECT_EQ(Colour(m.glass), row.colour);
            EXPECT_NEAR(Level(m.glass), row.level, 1e-4f);
        }
        EXPECT_EQ(Name(m.juicer->juiceRenderer->color), row.falling);
    }
    // Every orange row uses the same name, so one left over from any of them would be found here.
    EXPECT_EQ(engine::World::Find("orange"), nullptr) << "the spawnable oranges were used up";
}

TEST_F(LiquidsTest, TheJuicersRecordHoldsTheSlotsGlassOnlyAndRestoresItIntoTheSlot) {
    // Restoring goes by GUID: the template must be registered under the GUID that the record will
    // carry.
    Template<IOGlass>("Glass", "guid-glass");
    Machine empty = JuiceMachine(0, 1.5f, false);
    Json none = empty.juicer->ToJSON(Json());
    EXPECT_EQ(none["name"], "juicer");
    // An empty slot writes no "children" key at all, not an empty list.
    EXPECT_FALSE(none.contains("children")) << none.dump();

    Machine full = JuiceMachine(6);
    full.glass->SetGUID("guid-glass");
    Json record = full.juicer->ToJSON(Json());
    // ASSERT ends the test here, so the indexing below is reached only with a real list.
    ASSERT_TRUE(record["children"].is_array()) << record.dump();
    ASSERT_EQ(record["children"].size(), 1u);
    EXPECT_EQ(record["children"][0]["guid"], "guid-glass");

    // A fresh machine whose slot is not yet registered takes the saved glass back.
    Machine again = JuiceMachine(12, 1.5f, false);
    // Undoes the registration made by the machine builder, to put the slot in the state where
    // FromJSON has to register it before giving it a glass.
    again.slot->SetISystem(nullptr);
    again.juicer->FromJSON(record);
    EXPECT_EQ(again.slot->GetISystem(), system) << "the slot joins the system first";
    StepSeconds(1);
    // Must be an ASSERT, as the first glass is read just below.
    ASSERT_EQ(again.slot->Glasses().size(), 1u);
    EXPECT_TRUE(again.slot->IsOccupied());
    Vector3 at = again.slot->Glasses()[0]->GetTransform()->LocalPosition();
    EXPECT_NEAR(at.y, 0.1f, 1e-4f);

    // Broken entries and a missing template are passed over.
    Machine broken = JuiceMachine(18, 1.5f, false);
    // Three kinds of bad entry: a null, a number, and an object whose GUID has no template. None
    // may throw or leave the slot occupied.
    broken.juicer->FromJSON(Json::parse(R"({"children": [null, 3, {"guid": "no-such-glass"}]})"));
    EXPECT_FALSE(broken.slot->IsOccupied());
}

TEST_F(LiquidsTest, AFillRunOnTheHolderEndsWhenItsGlassGoes) {
    // A timeline of length 0 gets the press out of the way at once, so the fill is what is running
    // a few frames later.
    Machine m = JuiceMachine(0, 0);
    m.juicer->OnTap({}, 0);
    Step(5);
    // From here m.glass points to a destroyed object and must not be used; only the slot is asked.
    engine::World::DestroyImmediate(m.glass->GetSceneObject());
    // Keeps the slot's routines running for another second, so a fill still reaching for the glass
    // would show up here.
    StepSeconds(1);
    EXPECT_FALSE(m.slot->IsOccupied());
}

} // namespace
