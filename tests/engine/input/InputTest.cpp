/*
 * Checks how raw input becomes pointer, back, text, key and pause events. Injected calls and
 * hand-built SDL events wait for the next frame, which hands them out in arrival order before
 * components update. A press is offered to the registered receivers by priority until one takes
 * it, and that receiver then owns the pointer until its release. Recorders write what they were
 * given into a shared log of strings with frame numbers, and tests compare the list as a whole, so
 * an extra event fails as surely as a missing one.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Time.h"
#include "engine/scene/Reflection.h"
#include "support/HeadlessFixture.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <cstring>
#include <stdexcept>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::string Pos(Vector2 v) { return "(" + NumberText::FormatFloat(v.x) + "," + NumberText::FormatFloat(v.y) + ")"; }

// Writes every event it gets into a shared log; takes the presses its filter accepts.
class Recorder : public IPointerReceiver {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    std::function<bool(const PointerEventData&)> takes = [](const PointerEventData&) { return true; };
    // Runs after the entry is written, with the live event data; left empty, it is skipped.
    std::function<void(PointerEventData&)> onEvent;

    // The entry is written before the filter is asked, so a refused press, or one whose filter
    // throws, still shows up in the log. That is how the tests can see who was offered a press and
    // not just who took it.
    bool OnPointerDown(PointerEventData& d) override {
        Note("down", d);
        return takes(d);
    }
    void OnPointerDrag(PointerEventData& d) override { Note("drag", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }

private:
    void Note(const char* what, PointerEventData& d) {
        log.push_back(name + " " + what + " " + std::to_string(d.pointerId) + " " + Pos(d.position) + "@" +
                      std::to_string(Time::FrameCount()));
        if (onEvent) onEvent(d);
    }
    std::string name;
    std::vector<std::string>& log;
};

class UpdateNoter : public Behaviour {
    ENGINE_COMPONENT(UpdateNoter, Behaviour)
public:
    std::vector<std::string>* log = nullptr;
    std::vector<bool> pauses;
    void Update() override {
        if (log) log->push_back("update@" + std::to_string(Time::FrameCount()));
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
ENGINE_REGISTER(UpdateNoter)

class InputTest : public testsupport::HeadlessTest {
protected:
    // Declared ahead of the recorders that hold a reference to it, so it is built before them and
    // destroyed after them.
    std::vector<std::string> log;
    Recorder ui{"ui", log};
    Recorder scene{"scene", log};
};

TEST_F(InputTest, PressOwnerGetsDragAndUpWhileAnotherFingerGoesToTheNextReceiver) {
    // The scene registers first but with a later priority: the UI is still offered presses first.
    Input::Router().Add(&scene, 10);
    Input::Router().Add(&ui, 0);
    // Splits the screen by the press position: finger 0 at x 100 is taken by the UI, while finger
    // 1 at x 800 is refused there and passed on to the scene. The refused offer explains the two
    // 'down 1' entries.
    ui.takes = [](const PointerEventData& d) { return d.position.x < 500; };

    Input::InjectPointerDown(0, {100, 100});
    Input::InjectPointerDown(1, {800, 100});
    Step();
    Input::InjectPointerMove(1, {820, 110});
    Input::InjectPointerMove(0, {120, 90});
    Input::InjectPointerUp(0, {130, 80});
    Input::InjectPointerUp(1, {840, 120});
    Step();

    EXPECT_THAT(log, ElementsAre("ui down 0 (100,100)@1", "ui down 1 (800,100)@1", "scene down 1 (800,100)@1",
                                 "scene drag 1 (820,110)@2", "ui drag 0 (120,90)@2", "ui up 0 (130,80)@2",
                                 "scene up 1 (840,120)@2"));
    EXPECT_EQ(Input::Router().OwnerOf(0), nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, UnownedOrRemovedOwnerPointersReachNobody) {
    Input::Router().Add(&ui);
    Input::Router().Add(&scene);
    ui.takes = [](const PointerEventData&) { return false; };
    scene.takes = [](const PointerEventData& d) { return d.pointerId == 1; };

    Input::InjectPointerDown(0, {10, 10}); // refused by both
    Input::InjectPointerDown(1, {20, 20});
    Step();
    // Removing the owner in the middle of a press drops the rest of that press: the move and
    // release of pointer 1 go nowhere and are not offered to the UI instead.
    Input::Router().Remove(&scene);
    Input::InjectPointerMove(0, {30, 30});
    Input::InjectPointerMove(1, {40, 40});
    Input::InjectPointerUp(0, {30, 30});
    Input::InjectPointerUp(1, {40, 40});
    Step();

    EXPECT_THAT(log, ElementsAre("ui down 0 (10,10)@1", "scene down 0 (10,10)@1", "ui down 1 (20,20)@1",
                                 "scene down 1 (20,20)@1"));
    EXPECT_FALSE(Input::GetPointer(1)->pressed);
}

TEST_F(InputTest, ThrowingReceiverIsLoggedAndCountsAsARefusal) {
    Recorder thrower{"thrower", log};
    thrower.takes = [](const PointerEventData&) -> bool { throw std::runtime_error("broken button"); };
    Input::Router().Add(&thrower);
    Input::Router().Add(&scene);
    LogCapture capture;

    Input::InjectPointerDown(0, {5, 5});
    Step();

    // The exception stays inside the offer: the next receiver is still asked and becomes the
    // owner, and the message goes to the log.
    EXPECT_EQ(Input::Router().OwnerOf(0), &scene);
    EXPECT_TRUE(capture.Contains("broken button"));
}

TEST_F(InputTest, ReceiverRemovedDuringAnOfferIsNotOfferedThePress) {
    Input::Router().Add(&ui);
    Input::Router().Add(&scene);
    ui.takes = [this](const PointerEventData&) {
        // Changes the receiver list while the router is walking through it. The scene would be
        // offered the press next, so walking an unchecked copy of the list would call a receiver
        // that has just been taken out.
        Input::Router().Remove(&scene);
        return false;
    };
    Input::InjectPointerDown(0, {5, 5});
    Step();
    EXPECT_THAT(log, ElementsAre("ui down 0 (5,5)@1"));
}

TEST_F(InputTest, OneEventDataObjectFollowsThePointerFromDownToUp) {
    Input::Router().Add(&scene);
    PointerEventData* held = nullptr;
    Vector2 summed;
    std::vector<std::string> states;
    scene.onEvent = [&](PointerEventData& d) {
        if (!held) held = &d;
        EXPECT_EQ(&d, held);
        // Deltas are measured from the previous event, not from the press: (3,0), then (7,6), then
        // (-20,4). They add up to (-10,10), which is the release at (90,210) minus the press at
        // (100,200).
        summed += d.delta;
        states.push_back(Pos(d.pressPosition) + " delta " + Pos(d.delta) + (d.dragging ? " dragging" : "") +
                         (d.eligibleForClick ? " click" : ""));
    };

    Input::InjectPointerDown(2, {100, 200});
    Step();
    Input::InjectPointerMove(2, {103, 200}); // inside the drag threshold
    Step();
    // Between events the held object already reads the latest position.
    EXPECT_EQ(held->position, Vector2(103, 200));
    EXPECT_EQ(Input::GetPointer(2), held);
    // This move brings the pointer to (10,6) from the press, past the drag threshold, so dragging
    // goes on and click eligibility goes off; both stay that way through the release.
    Input::InjectPointerMove(2, {110, 206});
    Input::InjectPointerUp(2, {90, 210});
    Step();

    EXPECT_THAT(states, ElementsAre("(100,200) delta (0,0) click", "(100,200) delta (3,0) click",
                                    "(100,200) delta (7,6) dragging", "(100,200) delta (-20,4) dragging"));
    EXPECT_EQ(summed, Vector2(90, 210) - Vector2(100, 200));
    EXPECT_FALSE(held->pressed);
    // The press was handled in the first of three frames, so it lies two frame lengths behind the
    // present time.
    EXPECT_DOUBLE_EQ(held->pressTime, Time::RealtimeSinceStartup() - 2 * kDt);

    // The next press of the same id reuses the object with fresh press values.
    Input::InjectPointerDown(2, {5, 5});
    Step();
    EXPECT_EQ(Input::GetPointer(2), held);
    EXPECT_EQ(held->pressPosition, Vector2(5, 5));
    EXPECT_FALSE(held->dragging);
}

TEST_F(InputTest, QuickReleasesCountClicksAndDragsDoNot) {
    // Press and release are queued together and handled in one frame. No receiver is registered,
    // so clicks are counted even for a press that nobody takes.
    auto click = [&](Vector2 to) {
        Input::InjectPointerDown(0, {50, 50});
        Input::InjectPointerUp(0, to);
        Step();
        return Input::GetPointer(0)->clickCount;
    };
    EXPECT_EQ(click({50, 50}), 1);
    EXPECT_EQ(click({52, 51}), 2);
    EXPECT_EQ(click({80, 50}), 2); // dragged: no click, the count stays
    Step(30);                      // 0.5 s: the series is over
    Input::InjectPointerDown(0, {50, 50});
    Step();
    // The long gap is noticed at the press: the old count of 2 is cleared there, and the release
    // starts again at 1.
    EXPECT_EQ(Input::GetPointer(0)->clickCount, 0);
    Input::InjectPointerUp(0, {50, 50});
    Step();
    EXPECT_EQ(Input::GetPointer(0)->clickCount, 1);
}

TEST_F(InputTest, EventsWaitForTheNextFrameAndRunInArrivalOrderBeforeUpdates) {
    Input::Router().Add(&scene);
    Make("noter")->AddComponent<UpdateNoter>()->log = &log;
    // Runs in the same phase as the dispatch but after it, as the expected log shows, so a hook
    // here can already read the frame's input.
    int hook = Engine::AddHook(FramePhase::Input, [this] { log.push_back("input hook@" + std::to_string(Time::FrameCount())); });
    Input::OnBack().Add([this] { log.push_back("back"); });
    Input::OnTextInput().Add([this](const std::string& t) { log.push_back("text " + t); });
    // Injected while a frame dispatches: waits for the frame after.
    scene.onEvent = [](PointerEventData& d) {
        // The release is reported with pressed already false, so this injects just once. If the
        // text were handled in the same frame, a callback that injects could keep that frame from
        // ending.
        if (!d.pressed) Input::InjectText("late");
    };

    Input::InjectPointerDown(0, {1, 1});
    Input::InjectBack();
    Input::InjectText("hi");
    Input::InjectPointerUp(0, {2, 2});
    EXPECT_THAT(log, IsEmpty());
    Step(2);
    Engine::RemoveHook(hook);

    EXPECT_THAT(log, ElementsAre("scene down 0 (1,1)@1", "back", "text hi", "scene up 0 (2,2)@1", "input hook@1",
                                 "update@1", "text late", "input hook@2", "update@2"));
}

TEST_F(InputTest, BackPauseAndTextCallbacks) {
    auto* noter = Make("noter")->AddComponent<UpdateNoter>();
    int backs = 0;
    int id = Input::OnBack().Add([&] { ++backs; });
    Input::OnBack().Add([&] { backs += 10; });
    std::string typed;
    Input::OnTextInput().Add([&](const std::string& t) { typed += t; });

    Input::InjectBack();
    Input::InjectText("a");
    Input::InjectText("é");
    Input::InjectPause(true);
    Step();
    EXPECT_EQ(backs, 11);
    EXPECT_EQ(typed, "aé");
    EXPECT_TRUE(Engine::IsPaused());

    Input::OnBack().Remove(id);
    Input::InjectBack();
    Input::InjectPause(false);
    Step();
    EXPECT_EQ(backs, 21);
    EXPECT_FALSE(Engine::IsPaused());
    EXPECT_THAT(noter->pauses, ElementsAre(true, false));
}

TEST_F(InputTest, PressOfAStillHeldPointerReleasesItFirst) {
    Input::Router().Add(&scene);
    Input::InjectPointerDown(0, {10, 10});
    Input::InjectPointerMove(0, {15, 10});
    // The missing release is made up at the last known position, (15,10), before the new press
    // goes out, so the receiver sees a closed pair and the pointer is not counted twice.
    Input::InjectPointerDown(0, {300, 300}); // its release was lost
    Step();
    EXPECT_THAT(log, ElementsAre("scene down 0 (10,10)@1", "scene drag 0 (15,10)@1", "scene up 0 (15,10)@1",
                                 "scene down 0 (300,300)@1"));
    EXPECT_EQ(Input::TouchCount(), 1);
}

// SDL events built by hand, as the app receives them.
class InputSdlTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // SDL gives the mouse in pixels with y from the top, and fingers as fractions of the
        // window; both are converted with this size.
        Input::SetScreenSize(800, 600);
        Input::Router().Add(&scene);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            // SDL_BUTTON shifts by the button number minus one, so 0 needs its own branch; here it
            // stands for a hover with no button held.
            e.motion.state = button ? SDL_BUTTON(button) : 0;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // x and y are fractions of the window, counted from its top left corner. The default touch
    // device only has to differ from SDL_MOUSE_TOUCHID, which marks touches made up from the
    // mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    static SDL_Event Of(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
};

TEST_F(InputSdlTest, LeftMouseButtonIsPointerMinusOneWithYFlipped) {
    // Three of the six events must vanish: the hover, the right button and the mouse event made up
    // from a touch, which would otherwise count the finger twice. The rest have y turned round in
    // a height of 600, so 50 becomes 550 and the release at 600 becomes 0.
    for (const SDL_Event& e : {
             Mouse(SDL_MOUSEMOTION, 5, 5, 0),                  // hover: no pointer
             Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT),
             Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), // a touch seen as mouse
             Mouse(SDL_MOUSEBUTTONDOWN, 100, 50),
             Mouse(SDL_MOUSEMOTION, 110, 60),
             Mouse(SDL_MOUSEBUTTONUP, 120, 600),
         })
        Input::ProcessSdlEvent(e);
    Step();
    EXPECT_THAT(log, ElementsAre("scene down -1 (100,550)@1", "scene drag -1 (110,540)@1", "scene up -1 (120,0)@1"));
}

TEST_F(InputSdlTest, FingersTakeTheSmallestFreeIdInPressOrder) {
    for (const SDL_Event& e : {
             Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f),
             Finger(SDL_FINGERDOWN, 99, 0.5f, 1.0f),
             Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),
             Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), // the mouse seen as a touch
         })
        Input::ProcessSdlEvent(e);
    Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::ProcessSdlEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.75f));
    // Finger 77 has just let go of id 0, so the new finger 55 gets it while finger 99 still holds
    // 1. Its corner (1, 0) becomes (800,600).
    Input::ProcessSdlEvent(Finger(SDL_FINGERDOWN, 55, 1.0f, 0.0f));
    Input::ProcessSdlEvent(Finger(SDL_FINGERMOTION, 12345, 0.0f, 0.0f)); // never came down
    Step();
    EXPECT_THAT(log, ElementsAre("scene down 0 (200,450)@1", "scene down 1 (400,0)@1", "scene drag 0 (400,300)@1",
                                 "scene up 0 (400,150)@2", "scene down 0 (800,600)@2"));
}

TEST_F(InputSdlTest, KeysTextAndWindowEventsBecomeBackTextAndPause) {
    int backs = 0;
    Input::OnBack().Add([&] { ++backs; });
    std::string typed;
    Input::OnTextInput().Add([&](const std::string& t) { typed += t; });
    std::vector<int> keys;
    Input::OnKeyDown().Add([&](int key) { keys.push_back(key); });
    SDL_Event text = Of(SDL_TEXTINPUT);
    std::strcpy(text.text.text, "ok");

    for (const SDL_Event& e : {Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
                               Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1), // key repeat
                               Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
                               Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK),
                               Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), text,
                               Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 1)})
        Input::ProcessSdlEvent(e);
    Step();
    // Escape and the Android back key give one each; the repeat and the key-up add nothing.
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(typed, "ok");
    // Every key that goes down, repeats included (a held backspace keeps erasing); key-ups are not keys.
    EXPECT_THAT(keys, ElementsAre(Input::kKeyEscape, Input::kKeyEscape, int(SDLK_AC_BACK), int(SDLK_a),
                                  Input::kKeyBackspace));

    struct Case {
        SDL_Event event;
        bool paused;
    };
    // The cases alternate between pausing and resuming, starting from an unpaused engine. That is
    // what makes the check before each step valid: the state there must be the opposite of the one
    // expected after it.
    for (const Case& c : {Case{Window(SDL_WINDOWEVENT_FOCUS_LOST), true}, Case{Window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
                          Case{Window(SDL_WINDOWEVENT_MINIMIZED), true}, Case{Window(SDL_WINDOWEVENT_RESTORED), false},
                          Case{Of(SDL_APP_WILLENTERBACKGROUND), true}, Case{Of(SDL_APP_DIDENTERFOREGROUND), false}}) {
        Input::ProcessSdlEvent(c.event);
        EXPECT_NE(Engine::IsPaused(), c.paused); // not before the next frame
        Step();
        EXPECT_EQ(Engine::IsPaused(), c.paused) << "window event " << int(c.event.window.event) << " type " << c.event.type;
    }
}

TEST_F(InputTest, ResetForgetsPointersQueueAndReceivers) {
    Input::Router().Add(&scene);
    Input::InjectPointerDown(0, {1, 1});
    Step();
    Input::InjectPointerUp(0, {1, 1});
    Input::Reset();
    Step();
    EXPECT_EQ(Input::GetPointer(0), nullptr);
    EXPECT_FALSE(Input::Router().Contains(&scene));
    EXPECT_THAT(log, ElementsAre("scene down 0 (1,1)@1"));
    // Events still flow after a reset.
    Input::Router().Add(&scene);
    Input::InjectPointerDown(3, {2, 2});
    Step();
    // The frame number goes on to 3: resetting the input does not touch the engine's frame count.
    EXPECT_EQ(log.back(), "scene down 3 (2,2)@3");
}

} // namespace

// Held touches rank by the order they came down, and a held touch ranks before the mouse. Touch 1
// is pressed a frame before touch 0, so order and id give different answers.
TEST_F(InputTest, PrimaryPointerIsTheFirstHeldTouchElseTheMouse) {
    EXPECT_EQ(Pos(Input::PrimaryPointerPosition()), "(0,0)") << "before any pointer";
    Input::InjectPointerDown(Input::kMousePointerId, {10, 20});
    Step();
    EXPECT_EQ(Pos(Input::PrimaryPointerPosition()), "(10,20)");
    Input::InjectPointerUp(Input::kMousePointerId, {12, 22});
    Step();
    EXPECT_EQ(Pos(Input::PrimaryPointerPosition()), "(12,22)") << "the mouse where it was lifted";

    Input::InjectPointerDown(1, {100, 100});
    Step();
    Input::InjectPointerDown(0, {200, 200});
    Step();
    Input::InjectPointerMove(1, {110, 105});
    Step();
    EXPECT_EQ(Pos(Input::PrimaryPointerPosition()), "(110,105)") << "the touch that came down first, not the lower id";
    Input::InjectPointerUp(1, {110, 105});
    Step();
    EXPECT_EQ(Pos(Input::PrimaryPointerPosition()), "(200,200)") << "the other touch once the first lifts";
    Input::InjectPointerUp(0, {200, 200});
    Step();
    EXPECT_EQ(Pos(Input::PrimaryPointerPosition()), "(12,22)") << "no touch held: the mouse again";
}
