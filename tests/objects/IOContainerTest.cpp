#include "core/DropTestScene.h"

#include "objects/containers/IOBasket.h"
#include "objects/containers/IODustbin.h"

#include "core/interaction/IInputSystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>

#include <cmath>
#include <deque>
#include <type_traits>

using engine::Json;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

namespace {

// A box with the container's own set-up, as a world pack's fixed bin would have.
class PlainBox : public IOContainer {
    ENGINE_COMPONENT(PlainBox, IOContainer)
};
ENGINE_REGISTER(PlainBox)

class IOContainerTest : public droptest::DropScene {
protected:
    // Slot of every box: the middle of its floor, a little in front of it.
    static constexpr float kSlotZ = -0.1f;

    // A box of that size with its slot at the middle of its bottom edge.
    template <typename T = IOBasket>
    T* AddBox(const std::string& name, Vector3 position = {}, Vector2 size = {2, 2},
              const std::type_identity_t<std::function<void(T*)>>& before = {}) {
        return Add<T>(name, position, size, [&](T* box) {
            box->slot = Make("Slot", box->GetTransform(), {0, -size.y / 2, kSlotZ})->GetTransform();
            if (before) before(box);
        });
    }
    // A plain object with a 1 x 1 main box; its interactee box (what a box measures) is given apart.
    IOSimple* AddToy(const std::string& name, Vector3 position, Vector2 measured = {0.5f, 0.5f},
                     Vector2 box = {0.5f, 0.5f}) {
        return Add<IOSimple>(name, position, box, [&](IOSimple* toy) {
            dynamic_cast<engine::BoxCollider2D*>(toy->InteracteeCollider())->SetSize(measured);
        });
    }
    // Frames until the object stands at target, at most limit.
    int FramesToReach(IObject* object, Vector3 target, int limit) {
        for (int frame = 0; frame <= limit; ++frame) {
            if ((object->Position() - target).Magnitude() < 1e-4f) return frame;
            Step();
        }
        return limit + 1;
    }
    IODustbin* AddBin(const std::string& name, const std::function<void(IODustbin*)>& before = {}) {
        return Add<IODustbin>(name, {5, 0, 0}, {2, 2}, [&](IODustbin* bin) {
            bin->baseLine = {0, 1, 0};
            engine::SceneObject* puff = Make("Puff", bin->GetTransform());
            auto* effect = puff->AddComponent<engine::ParticleSystem>();
            effect->main.looping = false;
            if (before) before(bin);
        });
    }
    IODustbinTop* AddLid(const std::string& name) { return Add<IODustbinTop>(name, {5, 3, 0}, {2, 0.4f}); }

    std::deque<engine::PointerEventData> presses; // the input system keeps the latest event of each finger
};

TEST_F(IOContainerTest, AnObjectIsRefusedForASizeOnlyWhileThatSizesFlagIsOnAndAlwaysWhenItSticksOut) {
    struct Case {
        const char* name;
        Vector2 measured; // the interactee box; the box is 2 x 2
        float x;          // the object's 0.5-wide main box stands there
        bool height, width, area;
        bool taken;
    };
    const Case cases[] = {
        {"taller, height on", {1, 3}, 0, true, false, false, false},
        {"taller, height off", {1, 3}, 0, false, true, true, true},
        {"wider, width on", {3, 1}, 0, false, true, false, false},
        {"wider, width off", {3, 1}, 0, true, false, true, true},
        {"larger area, area on", {1.5f, 3}, 0, false, false, true, false},
        {"larger area, area off", {1.5f, 3}, 0, false, false, false, true},
        {"fits, every flag on", {1, 1}, 0, true, true, true, true},
        {"sticks out left, flags off", {0.5f, 0.5f}, -0.9f, false, false, false, false},
        {"sticks out right, flags off", {0.5f, 0.5f}, 0.9f, false, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = 10.0f * ++n;
        IOBasket* basket = AddBox("basket", {x, 0, 0}, {2, 2}, [&](IOBasket* b) {
            b->MatchHeight = c.height;
            b->MatchWidth = c.width;
            b->MatchArea = c.area;
        });
        IOSimple* toy = AddToy("toy", {x + c.x, 0.5f, 0}, c.measured);
        EXPECT_EQ(basket->OnHandleInteractee(toy), c.taken);
        EXPECT_EQ(toy->Parent() == basket, c.taken);
        EXPECT_EQ(basket->Child.size(), c.taken ? 1u : 0u);
    }
}

TEST_F(IOContainerTest, TheBasketAndShelfKeepTheirEditorSoundKeysWhileAPlainBoxResolvesItsOwn) {
    clips.insert("book impact");
    struct Case {
        const char* name;
        IOContainer* box;
        std::vector<int> filter;
        const char* pickSound;
    };
    const std::function<void(IOContainer*)> keys = [](IOContainer* b) { b->pickSound = "rustle"; };
    const Case cases[] = {
        {"basket", AddBox<IOBasket>("basket", {}, {2, 2}, keys),
         {ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::SIMPLE, ID::BOUNDARIES, ID::GAP, ID::CHARACTER_HAND}, "rustle"},
        {"shelf", AddBox<IOShelf>("shelf", {10, 0, 0}, {2, 2}, keys),
         {ID::GROUND, ID::SIMPLE, ID::BOUNDARIES, ID::CHARACTER_HAND}, "rustle"},
        {"plain box", AddBox<PlainBox>("box", {20, 0, 0}, {2, 2}, keys), {}, "book impact"},
        {"static plain box", AddBox<PlainBox>("fixed", {30, 0, 0}, {2, 2}, [](PlainBox* b) {
             b->pickSound = "rustle";
             b->SetIsStatic(true);
         }), {}, "rustle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> expected = c.filter;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(c.box->onReleaseFilter.Interactors(), expected);
        EXPECT_EQ(c.box->id, c.filter.empty() ? 0 : ID::BASKET);
        EXPECT_EQ(c.box->pickSound, c.pickSound);
    }
}

TEST_F(IOContainerTest, ABoxNeverTakesTheBoxThatHoldsIt) {
    // As wide as each other, so only the guard stops the outer one going into the inner one.
    IOBasket* outer = AddBox("outer", {}, {2, 4});
    IOBasket* inner = AddBox("inner", {0, 0.5f, 0}, {2, 1});
    ASSERT_TRUE(outer->OnHandleInteractee(inner));
    inner->MatchWidth = inner->MatchHeight = inner->MatchArea = false;
    EXPECT_FALSE(inner->OnHandleInteractee(outer));
    EXPECT_FALSE(inner->OnHandleInteractee(inner));
    EXPECT_EQ(inner->GetTransform()->Parent(), outer->slot.Get());
}

TEST_F(IOContainerTest, LetGoInsideItSlidesDownFastAndFromAboveItFallsInWithABounce) {
    struct Case {
        const char* name;
        float y;        // the 0.5-high toy's centre; the box's top edge is at 1
        int frames;     // to reach the slot: 1 / (5 x frame time), or 1 / frame time
    };
    const Case cases[] = {{"inside, linear", 0.5f, 12}, {"above, bounce-out", 1.6f, 60}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = 10.0f * ++n;
        IOBasket* basket = AddBox("basket", {x, 0, 0});
        IOSimple* toy = AddToy("toy", {x, c.y, 0});
        ASSERT_TRUE(basket->OnHandleInteractee(toy));
        EXPECT_EQ(toy->GetTransform()->Parent(), basket->slot.Get());
        const Vector3 target{x, -0.75f, kSlotZ};
        EXPECT_FLOAT_EQ(toy->Position().z, kSlotZ) << "at the slot's depth at once";
        // One frame of float rounding either way.
        EXPECT_NEAR(FramesToReach(toy, target, 100), c.frames, 1);
    }
}

TEST_F(IOContainerTest, EachTakeRaisesTheHeldObjectsDepthsSoEarlierArrivalsSitFurtherBack) {
    IOBasket* basket = AddBox("basket", {}, {3, 2});
    std::vector<IOSimple*> toys;
    for (int i = 0; i < 3; ++i) {
        toys.push_back(AddToy("toy" + std::to_string(i), {-0.8f + 0.8f * i, 0.5f, 0}));
        ASSERT_TRUE(basket->OnHandleInteractee(toys.back()));
        StepSeconds(0.5f); // at rest before the next one
    }
    std::vector<float> raised;
    for (IOSimple* toy : toys) raised.push_back(std::round((toy->Position().z - kSlotZ) / IOContainer::DEPTH_STEP));
    EXPECT_THAT(raised, ElementsAre(3, 1, 0));
    std::vector<std::string> order;
    for (const auto& held : basket->Child) order.push_back(held->GetSceneObject()->Name());
    EXPECT_THAT(order, ElementsAre("toy0", "toy1", "toy2"));

    // One still sliding when the next arrives: its move holds it at the slot's depth.
    IOBasket* second = AddBox("second", {10, 0, 0}, {3, 2});
    IOSimple* moving = AddToy("moving", {9.5f, 0.5f, 0});
    IOSimple* next = AddToy("next", {10.5f, 0.5f, 0});
    ASSERT_TRUE(second->OnHandleInteractee(moving));
    Step(2);
    ASSERT_TRUE(second->OnHandleInteractee(next));
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(moving->Position().z, kSlotZ);
    EXPECT_FLOAT_EQ(next->Position().z, kSlotZ);
}

TEST_F(IOContainerTest, ATouchOnAHeldObjectPicksThatObjectUpAndTheRestOfTheBasketPicksUpTheBasket) {
    struct Case {
        const char* name;
        Vector2 at;
        bool toyPicked;
    };
    const Case cases[] = {{"on the toy", {0, -0.75f}, true}, {"beside it", {0.8f, 0.7f}, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = 10.0f * ++n;
        IOBasket* basket = AddBox("basket", {x, 0, 0});
        IOSimple* toy = AddToy("toy", {x, 0.5f, 0});
        ASSERT_TRUE(basket->OnHandleInteractee(toy));
        StepSeconds(0.5f);
        const Vector2 at{x + c.at.x, c.at.y};
        if (c.toyPicked) EXPECT_EQ(basket->OnPointerDown(at, 7), nullptr) << "the basket lets the touch through";

        engine::PointerEventData& press = presses.emplace_back();
        press.pointerId = n;
        press.position = press.pressPosition = at; // the room has no camera: screen is world
        press.pressed = true;
        system->InputSystem()->OnPointerDown(press);
        EXPECT_EQ(toy->IsSelected(), c.toyPicked);
        EXPECT_EQ(basket->IsSelected(), !c.toyPicked);
        // Picking up parents the toy to the room, which takes it out of the basket.
        EXPECT_EQ(basket->Child.size(), c.toyPicked ? 0u : 1u);
    }
}

TEST_F(IOContainerTest, AShelfIsNotPutOnAWallAGroundSurfaceOrAGapButABasketIs) {
    const int kinds[] = {ID::WALL, ID::GROUNDSURFACE, ID::GAP};
    int n = 0;
    for (int kind : kinds) {
        for (bool shelf : {true, false}) {
            SCOPED_TRACE(std::to_string(kind) + (shelf ? " shelf" : " basket"));
            const float x = 10.0f * ++n;
            droptest::Scripted* under = AddScripted("under", kind, {x, 0, 1}, {4, 4});
            under->takes = true;
            IOBasket* box = shelf ? AddBox<IOShelf>("box", {x, 0, 0}) : AddBox<IOBasket>("box", {x, 0, 0});
            coretest::Journal().clear();
            box->OnReleased();
            EXPECT_EQ(GroundTook("box"), shelf ? 1 : 0);
            EXPECT_EQ(std::count(coretest::Journal().begin(), coretest::Journal().end(), "under:OnHandleInteractee"),
                      shelf ? 0 : 1);
        }
    }
}

TEST_F(IOContainerTest, TheLidClosesTheBinAndLiftingItOpensTheBinAtOnce) {
    IODustbin* bin = AddBin("bin");
    IODustbinTop* lid = AddLid("lid");
    ASSERT_TRUE(bin->OnHandleInteractee(lid));
    EXPECT_TRUE(bin->isClosed);
    EXPECT_EQ(lid->Parent(), bin);
    StepSeconds(0.5f);
    // Its bottom on the base line (local y 1), just in front of it.
    EXPECT_NEAR(lid->LocalPosition().x, 0, 1e-5f);
    EXPECT_NEAR(lid->LocalPosition().y, 1.2f, 1e-4f);
    EXPECT_NEAR(lid->LocalPosition().z, -0.01f, 1e-5f);

    IODustbinTop* second = AddLid("second lid");
    IOSimple* cup = AddToy("cup", {5, 0, 0});
    EXPECT_FALSE(bin->OnHandleInteractee(cup));
    EXPECT_FALSE(bin->OnHandleInteractee(second));
    EXPECT_NE(second->Parent(), bin);

    ASSERT_EQ(lid->OnPointerDown({5, 1.2f}, 3), lid);
    EXPECT_FALSE(bin->isClosed) << "open as soon as the lid leaves it";
    EXPECT_EQ(bin->OnPointerDown({5, 0}, 4), nullptr) << "the bin itself is never picked up";
}

TEST_F(IOContainerTest, AnOpenBinThrowsAwayWhatCanBeThrownAwayAndRefusesTheRest) {
    clips.insert("trash sound");
    struct Case {
        const char* name;
        int kind;      // kind of the dropped object after its set-up; 0: a plain IObject
        float startX;  // where it started; the bin stands at 4..6
        bool taken;
    };
    const Case cases[] = {
        {"cup", ID::SIMPLE, -5, true},
        {"worn hat", ID::HEAD_WEAR, -5, false},
        {"plain movable object", 0, -5, false},
        // It would come back into the bin and be thrown away again, over and over.
        {"cup that started in the bin", ID::SIMPLE, 5, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IODustbin* bin = AddBin("bin" + std::to_string(++n));
        engine::AudioSystem::ClearHistory();
        IObject* dropped = nullptr;
        if (c.kind) {
            IOSimple* toy = AddToy(c.name, {c.startX, 0, 0});
            toy->id = c.kind;
            dropped = toy;
        } else {
            dropped = AddCup(c.name, {c.startX, 0, 0});
        }
        dropped->SetPosition({5, 0.5f, 0}); // let go over the bin
        const Vector3 before = dropped->Position();
        EXPECT_EQ(bin->OnHandleInteractee(dropped), c.taken);
        EXPECT_EQ(bin->boomBoom->IsPlaying(), c.taken) << "the puff";
        EXPECT_EQ(Played(), c.taken ? std::vector<std::string>{"trash sound"} : std::vector<std::string>{});
        Step();
        EXPECT_EQ(dropped->Position().y < before.y - 50, c.taken) << "a thrown-away cup goes out of view";
        if (c.taken) {
            // Back where it started after the wait, for the one frame before it settles from there.
            StepSeconds(IOSimple::REGENERATE_WAIT - 0.1f);
            bool back = false;
            for (int frame = 0; frame < 20 && !back; ++frame, Step())
                back = std::abs(dropped->Position().x - c.startX) + std::abs(dropped->Position().y) < 1e-4f;
            EXPECT_TRUE(back);
        }
    }
}

TEST_F(IOContainerTest, TheBinsSoundIsTheTemplatesKeyElseBookImpactElseTrashSound) {
    struct Case {
        const char* name;
        std::vector<std::string> add; // clips that exist from this case on
        const char* expected;
    };
    // Found sounds stay known to the scene's player, so each case only adds.
    const Case cases[] = {
        {"both missing", {"trash sound"}, "trash sound"},
        {"editor key missing", {"book impact"}, "book impact"},
        {"editor key present", {"bin clang"}, "bin clang"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& clip : c.add) clips.insert(clip);
        IODustbin* bin = AddBin("bin" + std::to_string(++n), [](IODustbin* b) { b->pickSound = "bin clang"; });
        EXPECT_EQ(bin->pickSound, c.expected);
        EXPECT_EQ(bin->id, ID::DUSTBIN);
        EXPECT_TRUE(bin->onReleaseFilter.IsMatch(ID::DUSTBIN_TOP));
        EXPECT_FALSE(bin->boomBoom->IsPlaying()) << "stopped until something is thrown away";
    }
}

TEST_F(IOContainerTest, ARecordKeepsNameAndChildrenAndItsContentsComeBackWithoutMotion) {
    Template<IOSimple>("Block", "block-guid");
    IOBasket* basket = AddBox("basket", {0, 0, 0}, {3, 2});
    EXPECT_EQ(basket->ToJSON(Json()), (Json{{"name", "basket"}, {"children", Json::array()}}))
        << "a box of the scene itself: no guid, only its name and contents";

    basket->SetGUID("basket-guid");
    std::vector<IOSimple*> toys;
    for (const char* name : {"a", "b", "gone", "away"}) {
        IOSimple* toy = AddToy(name, {-1 + 0.6f * float(toys.size()), 0.5f, 0});
        toy->SetGUID("block-guid");
        ASSERT_TRUE(basket->OnHandleInteractee(toy));
        toys.push_back(toy);
    }
    StepSeconds(0.5f);
    // Destroyed, or moved off without a parent change: not held any more.
    engine::World::Destroy(toys[2]->GetSceneObject());
    toys[3]->GetTransform()->SetParent(room->GetTransform());
    Step();

    Json record = *engine::json::Parse(engine::json::Dump(basket->ToJSON(Json())));
    EXPECT_EQ(record["guid"], "basket-guid");
    ASSERT_EQ(record["children"].size(), 2u) << record.dump();
    EXPECT_EQ(record["children"][0]["name"], "a");
    EXPECT_EQ(record["children"][1]["name"], "b");
    const Vector3 savedB = toys[1]->Position();

    // Restored into a box where the old one stood, with a record whose template is gone.
    basket->GetTransform()->SetPosition({50, 0, 0});
    record["children"].insert(record["children"].begin(), Json{{"name", "x"}, {"guid", "missing"}, {"pos_x", "0"},
                                                               {"pos_y", "0"}, {"pos_z", "0"}});
    IOBasket* again = AddBox("again", {0, 0, 0}, {3, 2});
    again->FromJSON(record);
    ASSERT_EQ(again->Child.size(), 2u);
    IObject* b = again->Child[1].Get();
    EXPECT_EQ(b->GetTransform()->Parent(), again->slot.Get());
    EXPECT_LT((b->Position() - savedB).Magnitude(), 1e-4f);
    Step(30);
    EXPECT_LT((b->Position() - savedB).Magnitude(), 1e-4f) << "no motion: it stays where it was saved";

    // It travels with the box, and the box writes the same contents again.
    again->GetTransform()->SetPosition({1, 0, 0});
    EXPECT_NEAR(b->Position().x, savedB.x + 1, 1e-4f);
    std::vector<std::string> names;
    const Json written = again->ToJSON(Json());
    for (const Json& child : written["children"]) names.push_back(child["name"]);
    EXPECT_THAT(names, ElementsAre("Block", "Block", "x")) << "the missing template's record is kept for the next save";
}

TEST_F(IOContainerTest, RemoveChildrenDestroysWhatTheBasketHolds) {
    IOBasket* basket = AddBox("basket", {}, {3, 2});
    engine::Ref<IOSimple> a(AddToy("a", {-0.5f, 0.5f, 0}));
    engine::Ref<IOSimple> b(AddToy("b", {0.5f, 0.5f, 0}));
    ASSERT_TRUE(basket->OnHandleInteractee(a.Get()));
    ASSERT_TRUE(basket->OnHandleInteractee(b.Get()));
    basket->RemoveChildren();
    EXPECT_TRUE(basket->Child.empty());
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

} // namespace
