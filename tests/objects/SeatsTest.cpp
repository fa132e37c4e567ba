// Seats, toilets and beds as the child meets them: what each takes or refuses, where it puts it, what
// its animators and sounds do, and what its record keeps.
#include "core/DropTestScene.h"

#include "characters/entity/StandInCharacter.h"
#include "objects/seats/IEBed.h"
#include "objects/seats/IOChair.h"
#include "objects/seats/IOTissue.h"
#include "objects/seats/IOToilet.h"
#include "objects/taps/RestPoint.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <type_traits>

using engine::Json;
using engine::Vector3;

namespace {

// What a case shows: the answer, where the thing ended (seat-local unless told), the animator state
// and the sounds.
struct Seen {
    std::string answer;
    std::string placement;
    std::string anim;
    std::string sound;
    bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{" << s.answer << " | " << s.placement << " | " << s.anim << " | " << s.sound << "}";
}

std::string Text(Vector3 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f %.2f %.2f", v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
    return buffer;
}

class SeatsTest : public droptest::DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        clips.insert({"toilet flush", "chair buzz"});
    }

    // An animator whose triggers "chair occupied" and "idle" lead to the states "occupied" and "free",
    // with the named states besides.
    static engine::Animator* Animate(engine::SceneObject* o, std::initializer_list<const char*> states = {},
                                     bool triggers = true) {
        auto* animator = o->AddComponent<engine::Animator>();
        auto controller = engine::AnimatorController::Create(o->Name());
        controller->AddState("start", 1, true);
        for (const char* s : {"occupied", "free"}) controller->AddState(s, 1, true);
        for (const char* s : states) controller->AddState(s, 1, true);
        for (auto [trigger, state] : {std::pair{"chair occupied", "occupied"}, std::pair{"idle", "free"}}) {
            if (!triggers) break;
            controller->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
            controller->AddTransition("Any", state).conditions.push_back({trigger});
        }
        animator->controller = controller;
        return animator;
    }
    static std::string State(engine::Animator* animator) {
        for (const char* s : {"start", "occupied", "free", "anim0", "anim1", "PlayFlush", "flush"})
            if (animator->GetCurrentStateInfo(0).IsName(s)) return s;
        return "?";
    }
    template <typename T> T* Seat(const std::string& name, Vector3 at, bool animated = true) {
        return Add<T>(name, at, {2, 2}, [&](T* seat) {
            seat->restPoint = {0.2f, 0.5f, -0.1f};
            // The vibrating chair's own animator plays its states by name.
            if (animated) Animate(seat->GetSceneObject(), {"anim0", "anim1"}, !std::is_same_v<T, IOAnimatedChair>);
        });
    }
    // A plain object with a rest marker at (0.1, -0.3), tilted and scaled as a hand may leave it.
    IOSimple* Thing(const std::string& name, Vector3 at, bool marker = true) {
        return Add<IOSimple>(name, at, {1, 1}, [&](IOSimple* o) {
            if (marker) o->GetSceneObject()->AddComponent<RestPoint>()->restPoint = {0.1f, -0.3f};
            o->SetGUID("guid-" + name);
        });
    }
    StandInCharacter* Figure(const std::string& name, Vector3 at) {
        return Add<StandInCharacter>(name, at, {1, 2}, [](StandInCharacter* f) {
            f->GetSceneObject()->AddComponent<SleepPoint>()->sleepPoint = {0.4f, 0.25f};
        });
    }
    IEBed* Bed(const std::string& name, Vector3 at, bool right) {
        IEBed* bed = MakeEntity<IEBed>(name, nullptr, at, {3, 1.5f});
        Make("BedSheet", bed->GetTransform(), {0.5f, 0.2f, 0});
        bed->rightOriented = right;
        bed->sleepPoint = {1, 0.6f, -0.3f};
        bed->SetISystem(system);
        return bed;
    }
    static std::string Answer(bool taken) { return taken ? "taken" : "refused"; }
    std::string Flushes() const {
        std::string s;
        for (const std::string& clip : Played())
            if (clip == "toilet flush") s += s.empty() ? clip : " " + clip;
        return s;
    }
    // The vibration sound as content gives it.
    static void SetVibration(IOAnimatedChair* chair, const Json& sound) {
        struct NoRefs : engine::ReadContext {
            void DeferRef(const Json&, const engine::TypeInfo*, std::function<void(engine::Object*)>) override {}
            std::shared_ptr<void> LoadAsset(std::type_index, const Json&) override { return nullptr; }
        } ctx;
        engine::ReadFields(*chair, Json{{"VibrationSound", sound}}, ctx);
    }
    // Settles motions and animator transitions.
    void Settle() { StepSeconds(1.5f); }
};

TEST_F(SeatsTest, WhatEachSeatTakesWhereItPutsItAndWhatItPlaysAndShows) {
    struct Row {
        const char* name;
        std::function<Seen(float x)> run;
        Seen expected;
    };
    const Row rows[] = {
        {"occupied chair",
         [&](float x) {
             auto* chair = Seat<IOChair>("chair", {x, 0, 0});
             chair->OnHandleInteractee(Thing("first", {x, 0, 0}));
             Settle();
             return Seen{Answer(chair->OnHandleInteractee(Thing("second", {x, 0, 0}))), "", State(chair->animator.Get()), ""};
         },
         {"refused", "", "occupied", ""}},
        {"reserved chair and a cup",
         [&](float x) {
             auto* chair = Seat<IOChair>("reserved", {x, 0, 0});
             chair->characterOnly = true;
             IOSimple* cup = Thing("cup", {x, 0, 0});
             bool taken = chair->OnHandleInteractee(cup);
             Settle();
             return Seen{Answer(taken), cup->GetTransform()->Parent() == room->GetTransform() ? "in the room" : "moved",
                         State(chair->animator.Get()), ""};
         },
         {"refused", "in the room", "start", ""}},
        {"chair standing on the cup",
         [&](float x) {
             IOSimple* cup = Thing("cup", {x, 0, 0});
             auto* chair = Seat<IOChair>("chair", {x, 1, 0});
             chair->GetTransform()->SetParent(cup->GetTransform(), true);
             return Seen{Answer(chair->OnHandleInteractee(cup)), "", "", ""};
         },
         {"refused", "", "", ""}},
        {"cup with a rest point on a free chair",
         [&](float x) {
             auto* chair = Seat<IOChair>("chair", {x, 0, 0});
             IOSimple* cup = Thing("cup", {x + 3, 2, 0});
             bool taken = chair->OnHandleInteractee(cup);
             Settle();
             return Seen{Answer(taken) + (chair->ISChild() ? ", occupied" : ""), Text(cup->LocalPosition()),
                         State(chair->animator.Get()), ""};
         },
         {"taken, occupied", "0.10 0.80 -0.10", "occupied", ""}},
        {"cup picked up again",
         [&](float x) {
             auto* chair = Seat<IOChair>("chair", {x, 0, 0});
             IOSimple* cup = Thing("cup", {x, 0, 0});
             chair->OnHandleInteractee(cup);
             Settle();
             cup->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
             cup->SetLocalScale({2, 2, 1});
             cup->SetParent(nullptr);
             Settle();
             bool upright = cup->LocalRotation() == engine::Quaternion::Identity();
             return Seen{chair->ISChild() ? "held" : "free", (upright ? "upright, scale " : "tilted, scale ") + Text(cup->LocalScale()),
                         State(chair->animator.Get()), ""};
         },
         {"free", "upright, scale 1.00 1.00 1.00", "free", ""}},
        {"small table: cup picked up, then another",
         [&](float x) {
             auto* table = Seat<IOSmallTable>("table", {x, 0, 0});
             IOSimple* cup = Thing("cup", {x, 0, 0});
             table->OnHandleInteractee(cup);
             Settle();
             cup->SetLocalScale({2, 2, 1});
             cup->SetParent(nullptr);
             Settle();
             std::string state = State(table->animator.Get());
             bool next = table->OnHandleInteractee(Thing("plate", {x, 0, 0}));
             return Seen{std::string("freed, next ") + Answer(next), "scale " + Text(cup->LocalScale()), state, ""};
         },
         {"freed, next taken", "scale 2.00 2.00 1.00", "occupied", ""}},
        {"vibrating chair taken",
         [&](float x) {
             auto* chair = Seat<IOAnimatedChair>("buzzer", {x, 0, 0});
             SetVibration(chair, {{"Key", "chair buzz"}, {"loop", true}, {"volume", 0.5}});
             bool taken = chair->OnHandleInteractee(Thing("teddy", {x, 0, 0}));
             Settle();
             engine::AudioSource* source = chair->audioS.Get();
             std::string sound = source && source->IsPlaying() && source->clip
                                     ? source->clip->Name() + (source->loop ? " looping" : " once") : "silent";
             return Seen{Answer(taken), "", State(chair->anim.Get()), sound};
         },
         {"taken", "", "anim1", "chair buzz looping"}},
        {"vibrating chair left",
         [&](float x) {
             auto* chair = Seat<IOAnimatedChair>("buzzer", {x, 0, 0});
             SetVibration(chair, {{"Key", "chair buzz"}, {"loop", true}});
             IOSimple* teddy = Thing("teddy", {x, 0, 0});
             chair->OnHandleInteractee(teddy);
             Settle();
             teddy->SetParent(nullptr);
             Settle();
             return Seen{chair->ISChild() ? "held" : "free", "", State(chair->anim.Get()),
                         chair->audioS->IsPlaying() ? "playing" : "silent"};
         },
         {"free", "", "anim0", "silent"}},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::AudioSystem::ClearHistory();
        EXPECT_EQ(row.run(x += 20), row.expected);
    }
}

TEST_F(SeatsTest, ToiletsFlushTissuesAndEveryDepartureAndLetFallingThingsSettleInFront) {
    struct Row {
        const char* name;
        std::function<Seen(float x)> run;
        Seen expected;
    };
    auto toilet = [&](float x) {
        return Add<IOToilet>("toilet", {x, 0, 5}, {2, 2}, [&](IOToilet* t) {
            t->restPoint = {0, 0.4f, -0.1f};
            Animate(t->GetSceneObject());
            engine::SceneObject* water = Make("Water", t->GetTransform());
            t->animator1 = Animate(water, {"PlayFlush"});
        });
    };
    auto tissue = [&](float x) { return Add<PrincessCastle::IOTissue>("tissue", {x, 0, 0}); };
    const Row rows[] = {
        {"tissue into a free toilet",
         [&](float x) {
             IOToilet* t = toilet(x);
             engine::Ref<PrincessCastle::IOTissue> paper(tissue(x));
             bool taken = t->OnHandleInteractee(paper.Get());
             Settle();
             return Seen{Answer(taken) + (paper ? ", kept" : ", dumped") + (t->ISChild() ? ", occupied" : ", free"), "",
                         State(t->animator1.Get()), Flushes()};
         },
         {"taken, dumped, free", "", "PlayFlush", ""}},
        {"tissue into an occupied toilet",
         [&](float x) {
             IOToilet* t = toilet(x);
             t->OnHandleInteractee(Thing("teddy", {x, 0, 0}));
             engine::Ref<PrincessCastle::IOTissue> paper(tissue(x));
             bool taken = t->OnHandleInteractee(paper.Get());
             Settle();
             return Seen{Answer(taken) + (paper ? ", kept" : ", dumped"), "", State(t->animator.Get()), Flushes()};
         },
         {"refused, kept", "", "occupied", ""}},
        {"reserved toilet: a cup, then a tissue",
         [&](float x) {
             IOToilet* t = toilet(x);
             t->characterOnly = true;
             bool cup = t->OnHandleInteractee(Thing("cup", {x, 0, 0}));
             bool paper = t->OnHandleInteractee(tissue(x));
             return Seen{Answer(cup) + ", " + Answer(paper), "", "", ""};
         },
         {"refused, taken", "", "", ""}},
        {"thing falling onto the toilet",
         [&](float x) {
             IOToilet* t = toilet(x);
             IOSimple* ball = Thing("ball", {x, 6, 0}, false);
             bool obstructs = t->OnObstructInteractee(ball);
             StepSeconds(3);
             return Seen{obstructs ? "obstructed" : "not obstructed",
                         "bottom " + Text({ball->Bottom() - t->Bottom(), 0, ball->Position().z}), "", ""};
         },
         {"obstructed", "bottom 0.00 0.00 4.00", "", ""}},
        {"thing already lower",
         [&](float x) {
             IOToilet* t = toilet(x);
             IOSimple* ball = Thing("ball", {x, -0.8f, 0}, false);
             bool obstructs = t->OnObstructInteractee(ball);
             StepSeconds(1);
             return Seen{obstructs ? "obstructed" : "not obstructed", "y " + Text({0, ball->Position().y, 0}), "", ""};
         },
         {"not obstructed", "y 0.00 -0.80 0.00", "", ""}},
        {"the sitter leaves the toilet",
         [&](float x) {
             IOToilet* t = toilet(x);
             IOSimple* teddy = Thing("teddy", {x, 0, 0});
             t->OnHandleInteractee(teddy);
             Settle();
             engine::AudioSystem::ClearHistory();
             teddy->SetParent(nullptr);
             Settle();
             return Seen{t->ISChild() ? "held" : "free", "", State(t->animator.Get()) + ", " + State(t->animator1.Get()),
                         Flushes()};
         },
         {"free", "", "free, PlayFlush", "toilet flush"}},
        {"another thing leaves the toilet",
         [&](float x) {
             IOToilet* t = toilet(x);
             IOSimple* teddy = Thing("teddy", {x, 0, 0});
             t->OnHandleInteractee(teddy);
             IOSimple* book = Thing("book", {x, 0, 0});
             book->SetParent(t);
             Settle();
             engine::AudioSystem::ClearHistory();
             book->SetParent(nullptr);
             Settle();
             return Seen{t->ISChild() ? "still held" : "free", "", State(t->animator1.Get()), Flushes()};
         },
         {"still held", "", "PlayFlush", "toilet flush"}},
        {"anything in and out of the space toilet",
         [&](float x) {
             auto* space = Seat<SpaceToilet>("space toilet", {x, 0, 0}, false);
             space->_animator = Animate(space->GetSceneObject(), {"flush"});
             IOSimple* cup = Thing("cup", {x, 0, 0});
             bool first = space->OnHandleInteractee(cup);
             bool second = space->OnHandleInteractee(Thing("plate", {x, 0, 0}));
             Settle();
             std::string placed = Text(cup->LocalPosition());
             Json record = space->ToJSON(Json());
             cup->SetParent(nullptr);
             Settle();
             return Seen{Answer(first) + ", " + Answer(second) + ", record " + (record.is_null() ? "none" : record.dump()),
                         placed, State(space->_animator.Get()), ""};
         },
         {"taken, taken, record none", "0.10 0.80 -0.10", "flush", ""}},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::AudioSystem::ClearHistory();
        EXPECT_EQ(row.run(x += 20), row.expected);
    }
}

TEST_F(SeatsTest, BedsLayAFigureAtTheSleepingPointMirroredForTheBedsSideAndTakeNothingElse) {
    struct Row {
        const char* name;
        bool right;
        bool figure;
        Seen expected;
    };
    const Row rows[] = {
        // sleeping point (1, 0.6, -0.3), the figure's offset (0.4, 0.25)
        {"figure into a right-oriented bed", true, true, {"taken, Sleep facing right", "0.60 0.35 -0.30", "sheet -0.32", ""}},
        {"figure into a left-oriented bed", false, true, {"taken, Sleep facing left", "1.40 0.35 -0.30", "sheet -0.32", ""}},
        {"cup into a bed", true, false, {"refused", "", "sheet 0.00", ""}},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        x += 20;
        IEBed* bed = Bed("bed", {x, 0, 0}, row.right);
        Seen seen;
        if (row.figure) {
            StandInCharacter* figure = Figure("figure", {x + 4, 0, 0});
            bool taken = figure->OnHandleInteractor(bed);
            Settle();
            seen.answer = Answer(taken) + ", " + figure->CurrentState() +
                          (bed->currentCharacter.Get() == figure ? " facing " : " not in bed, facing ") +
                          (row.right ? "right" : "left");
            seen.placement = Text(figure->LocalPosition());
            EXPECT_FALSE(bed->OnHandleInteractee(Figure("second", {x, 0, 0}))) << "one sleeper";
        } else {
            seen.answer = Answer(bed->OnHandleInteractee(Thing("cup", {x, 0, 0})));
        }
        char sheet[32];
        std::snprintf(sheet, sizeof sheet, "sheet %.2f", bed->bedSheet->LocalPosition().z + 0.0f);
        seen.anim = sheet;
        EXPECT_EQ(seen, row.expected);
    }
}

TEST_F(SeatsTest, ASeatInsideItsWrapperSavesOnlyAThingThatIsNotACharacterAndBringsItBack) {
    Template<IOSimple>("cup", "guid-cup");
    // A furniture wrapper around one chair, registered as a room's part would be.
    auto chairSet = [&](float x) {
        IOWrapper* set = MakeEntity<IOWrapper>("set", nullptr, {x, 0, 0}, {3, 3});
        set->SetGUID("guid-set");
        auto* chair = MakeEntity<IOChair>("chair", set->GetTransform(), {x, 0, 0}, {2, 2});
        chair->restPoint = {0.2f, 0.5f, -0.1f};
        Animate(chair->GetSceneObject());
        set->SetISystem(system);
        chair->SetISystem(system);
        return std::pair{set, chair};
    };
    struct Row {
        const char* name;
        const char* sitter; // "", "figure" or "cup"
        const char* children;
    };
    const Row rows[] = {
        {"empty seat", "", "[null]"},
        {"seated figure", "figure", "[null]"},
        {"cup", "cup", R"([{"child":{"guid":"guid-cup","name":"cup"}}])"},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto [set, chair] = chairSet(x += 20);
        std::string sitter = row.sitter;
        if (sitter == "figure") Figure("figure", {x, 0, 0})->OnHandleInteractor(chair);
        if (sitter == "cup") chair->OnHandleInteractee(Thing("cup", {x, 0, 0}, false));
        Settle();
        EXPECT_EQ(chair->ISChild(), !sitter.empty());
        Json record = set->ToJSON(Json());
        ASSERT_TRUE(record.is_object());
        Json children = record["children"];
        // Only the identity of the record is compared; its place is the cup's own business.
        for (Json& c : children)
            if (c.is_object())
                for (auto& [key, value] : c.items())
                    if (value.is_object()) value = Json{{"guid", value["guid"]}, {"name", value["name"]}};
        EXPECT_EQ(children.dump(), row.children);
        if (sitter != "cup") continue;
        EXPECT_EQ(record["children"][0].size(), 1u) << "no base keys beside the child";

        // The next visit: a fresh set reads the record and the cup sits on its chair again.
        auto [again, seat] = chairSet(x += 20);
        again->FromJSON(record);
        Settle();
        ASSERT_TRUE(seat->ISChild());
        EXPECT_EQ(seat->Child()->GetSceneObject()->Name(), "cup");
        EXPECT_EQ(seat->Child()->GetTransform()->Parent(), seat->GetTransform());
        EXPECT_EQ(Text(seat->Child()->LocalPosition()), "0.20 0.50 -0.10");
        EXPECT_EQ(State(seat->animator.Get()), "occupied");
        EXPECT_EQ(again->ToJSON(Json())["children"][0].size(), 1u) << "and saves it again";
    }
}

TEST_F(SeatsTest, ASeatIsFreeAgainWhenItsRecordIsMissingItsTemplateOrItsSitterIsDestroyed) {
    auto* chair = Seat<IOChair>("chair", {0, 0, 0});
    chair->FromJSON(Json{{"child", {{"guid", "gone"}, {"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"}}}});
    Settle();
    EXPECT_FALSE(chair->ISChild()) << "a missing template is skipped";
    EXPECT_TRUE(chair->ToJSON(Json()).is_null());

    for (bool toilet : {false, true}) {
        SCOPED_TRACE(toilet ? "toilet" : "chair");
        IObject* seat = toilet ? static_cast<IObject*>(Add<IOToilet>("toilet", {20, 0, 0}, {2, 2}))
                               : static_cast<IObject*>(Seat<IOChair>("chair2", {40, 0, 0}));
        IOSimple* cup = Thing("cup", seat->Position());
        ASSERT_TRUE(seat->OnHandleInteractee(cup));
        Settle();
        engine::AudioSystem::ClearHistory();
        engine::World::Destroy(cup->GetSceneObject());
        Settle();
        auto* asChair = dynamic_cast<IOChair*>(seat);
        auto* asToilet = dynamic_cast<IOToilet*>(seat);
        EXPECT_FALSE(asChair ? asChair->ISChild() : asToilet->ISChild());
        if (asChair) EXPECT_EQ(State(asChair->animator.Get()), "free");
        else EXPECT_EQ(Flushes(), "toilet flush");
        EXPECT_TRUE(seat->OnHandleInteractee(Thing("book", seat->Position()))) << "takes the next thing";
    }
}

} // namespace
