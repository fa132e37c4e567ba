// Pointer routing through the UI and the widgets a finger works.
#include "UiTestSupport.h"

#include "engine/ui/UiInputField.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiToggle.h"

#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Also the base of the input field and scroll fixtures further down, which put their own widgets
// on the same canvas.
class UiTest : public uitest::UiFixture {};

TEST_F(UiTest, RaycastTargetsTakeThePressAndEverythingElseReachesTheScene) {
    Button("ok", Rect(50, 50, 100, 50));
    // The label lies over the button; its press bubbles up to the button.
    auto* label = Box("label", Rect(10, 10, 50, 20), canvas->GetTransform()->Find("ok"));
    label->GetSceneObject()->AddComponent<UiText>()->text = "OK";

    // The taps hit the button itself, then the label, whose corner is at (50 + 10, 50 + 10) on the
    // screen, then empty space. The scene's lists hold pointer ids, so a single 0 means that one
    // of the three taps got through.
    Tap({100, 75});
    Tap({65, 65});
    Tap({300, 250});
    EXPECT_THAT(clicks, ElementsAre("ok", "ok"));
    EXPECT_THAT(scene.downs, ElementsAre(0));
    EXPECT_THAT(scene.ups, ElementsAre(0));

    struct Case {
        const char* what;
        std::function<void(UiImage&)> set;
        bool uiTakes;
    };
    // What counts is whether the image is active, enabled and a raycast target, not whether it can
    // be seen: zero alpha still takes the press.
    const Case cases[] = {
        {"a plain image", [](UiImage&) {}, true},
        {"a fully transparent image", [](UiImage& i) { i.color.a = 0; }, true},
        {"raycastTarget off", [](UiImage& i) { i.raycastTarget = false; }, false},
        {"a disabled image", [](UiImage& i) { i.SetEnabled(false); }, false},
        {"an inactive object", [](UiImage& i) { i.GetSceneObject()->SetActive(false); }, false},
    };
    // Images from earlier cases stay on the canvas, so each gets its own place: 20 wide and 30
    // apart, tapped in its middle.
    float x = 200;
    for (const Case& c : cases) {
        scene.downs.clear();
        UiImage* image = Image(c.what, Rect(x, 10, 20, 20));
        c.set(*image);
        Tap({x + 10, 20});
        EXPECT_EQ(scene.downs.empty(), c.uiTakes) << c.what;
        x += 30;
    }

    // A canvas that is switched off takes nothing.
    scene.downs.clear();
    // The tapped point lies on the button that clicked at the start, so the press reaching the
    // scene shows that the whole canvas was left out.
    canvas->SetEnabled(false);
    Tap({100, 75});
    EXPECT_THAT(scene.downs, ElementsAre(0));
    EXPECT_THAT(clicks, ElementsAre("ok", "ok"));
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameButtonAndThePressShows) {
    UiButton* a = Button("a", Rect(0, 0, 100, 100));
    Button("b", Rect(200, 0, 100, 100));
    // Copied before any press, to compare later tints with fixed values. The lambda below asks for
    // the tint anew at each call.
    Color normal = a->normalColor, pressed = a->pressedColor;
    auto tintOfA = [&] { return a->TargetGraphic()->Tint(); };

    Tap({50, 50});
    EXPECT_THAT(clicks, ElementsAre("a"));

    Down(0, {50, 50});
    Step();
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(tintOfA(), pressed);
    // Pressed means held and under the finger. Leaving the button drops the pressed look but not
    // the claim on the finger, which is why coming back further down can still end in a click.
    Move(0, {250, 50});
    Step();
    EXPECT_FALSE(a->IsPressed()) << "the finger left it";
    EXPECT_EQ(tintOfA(), normal);
    Up(0, {250, 50});
    Step();
    EXPECT_THAT(clicks, ElementsAre("a")) << "pressed on a, released on b: no click at all";

    // Three events are queued before one frame. They have to be handled in order, and the state
    // after the last one counts, so leaving and returning within a frame ends as pressed.
    Down(0, {50, 50});
    Move(0, {250, 50});
    Move(0, {60, 40});
    Step();
    EXPECT_EQ(tintOfA(), pressed) << "back over it";
    Up(0, {60, 40});
    Step();
    EXPECT_THAT(clicks, ElementsAre("a", "a"));
    EXPECT_EQ(tintOfA(), normal);

    // Press and release arrive in the same frame, and the release at (150, 150) lies outside both
    // buttons, so the press on a is dropped without a click.
    Down(0, {50, 50});
    Up(0, {150, 150}); // beside every widget
    Step();
    EXPECT_THAT(clicks, ElementsAre("a", "a"));

    a->SetInteractable(false);
    Tap({50, 50});
    EXPECT_THAT(clicks, ElementsAre("a", "a"));
    EXPECT_EQ(tintOfA(), a->disabledColor);
    // Nothing cleared this list, so it covers the whole test: no press made above, including the
    // one on the disabled button, went through to the scene.
    EXPECT_THAT(scene.downs, IsEmpty()) << "a disabled button still covers the scene";
}

TEST_F(UiTest, TwoFingersWorkTwoWidgetsApart) {
    UiButton* a = Button("a", Rect(0, 0, 100, 100));
    UiButton* b = Button("b", Rect(200, 0, 100, 100));
    // Each pointer id keeps its own press: 0 on a, 1 on b and 2 on the scene. The press on the
    // scene must leave the buttons alone, and the reverse.
    Down(0, {50, 50});
    Down(1, {250, 50});
    Down(2, {150, 250}); // on the scene
    Step();
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    EXPECT_THAT(scene.downs, ElementsAre(2));
    EXPECT_TRUE(EventSystem::IsPointerOverUi(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUi(2));
    EXPECT_EQ(EventSystem::PressedObject(1), b->GetSceneObject());

    // Released 10 pixels from where it went down but still on b, which is enough for a click.
    // Finger 0 stays down on a.
    Up(1, {250, 60});
    Step();
    EXPECT_THAT(clicks, ElementsAre("b"));
    EXPECT_TRUE(a->IsPressed());

    // A second finger on the same button: lifting the first keeps it pressed for the second.
    Down(1, {20, 20});
    // Both fingers hold a here. The button has to keep track of its pointers rather than a single
    // flag: lifting one gives its click, and the button counts as pressed until the other is
    // lifted as well, which gives a second click.
    Up(0, {50, 50});
    Step();
    EXPECT_THAT(clicks, ElementsAre("b", "a"));
    EXPECT_TRUE(a->IsPressed());
    Up(1, {20, 20});
    Up(2, {150, 250});
    Step();
    EXPECT_THAT(clicks, ElementsAre("b", "a", "a"));
    EXPECT_FALSE(a->IsPressed());
    EXPECT_THAT(scene.ups, ElementsAre(2));
}

// Notes every handler call it gets, with the pointer id.
class HandlerLog : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT(HandlerLog, Behaviour)
public:
    // Not owned. While it is null, calls are dropped. Several components may share one vector,
    // which then shows the order of calls between objects; the vector must outlive the calls that
    // write to it.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("exit", d); }
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }

private:
    // An entry is the object's name, a space and the handler's word, such as "panel begin", so
    // entries from two objects can be told apart in one log.
    void Note(const char* what, PointerEventData& d) {
        if (log) log->push_back(GetSceneObject()->Name() + " " + what);
    }
};
ENGINE_REGISTER(HandlerLog)

TEST_F(UiTest, HandlersGoToTheFirstImplementerUpTheParentsAndADragEndsThePress) {
    std::vector<std::string> log;
    auto* panel = Image("panel", Rect(0, 0, 200, 200));
    panel->GetSceneObject()->AddComponent<HandlerLog>()->log = &log;
    auto* child = Image("child", Rect(50, 50, 50, 50), panel->GetTransform());
    auto* childLog = child->GetSceneObject()->AddComponent<HandlerLog>();
    childLog->log = &log;

    // The panel has the same handlers and lies under the point too, yet it gets nothing, not even
    // an enter: the search up the parents stops at the child. The exit comes last, since a lifted
    // finger is no longer over anything.
    Tap({60, 60});
    EXPECT_THAT(log, ElementsAre("child enter", "child down", "child up", "child click", "child exit"));

    log.clear();
    // The child's image is still what the finger hits. With its handler component disabled, the
    // search goes on to the parent.
    childLog->SetEnabled(false); // now the panel is the first implementer
    Down(0, {60, 60});
    Move(0, {65, 60});  // under the drag threshold
    // Now 90 pixels from the press, so begin and the first drag both come from this move, and the
    // 5 pixel move before it left no entry. The point is off the child but still on the panel, so
    // there is no exit and enter in the middle.
    Move(0, {150, 60}); // a drag
    Up(0, {150, 60});
    Step();
    EXPECT_THAT(log, ElementsAre("panel enter", "panel down", "panel begin", "panel drag", "panel up",
                                 "panel end", "panel exit"))
        << "the drag handler is the press handler here, so the press lasts to the release, without a click";
}

TEST_F(UiTest, ToggleGroupKeepsOneToggleOn) {
    auto* groupObject = Box("group", Rect(0, 0, 400, 100))->GetSceneObject();
    auto* group = groupObject->AddComponent<UiToggleGroup>();
    std::vector<std::string> events;
    std::vector<UiToggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        std::string name = "t" + std::to_string(i);
        auto* box = Image(name, Rect(10 + 100 * i, 10, 80, 80), groupObject->GetTransform());
        auto* toggle = box->GetSceneObject()->AddComponent<UiToggle>();
        toggle->graphic = Image(name + " check", Rect(10, 10, 20, 20), box->GetTransform());
        toggle->group = group;
        // The name is captured by value because it is gone at the end of each loop turn, while the
        // event list outlives the loop and is shared by reference.
        toggle->onValueChanged.AddListener(
            [&events, name](bool on) { events.push_back(name + (on ? " on" : " off")); });
        toggles.push_back(toggle);
    }
    // Boxes start at 10 + 100 * i and are 80 wide, so the centres are at 50, 150 and 250, away
    // from the check mark in the corner.
    auto centre = [](int i) { return Vector2(50 + 100 * i, 50); };
    auto states = [&] { return std::vector<bool>{toggles[0]->IsOn(), toggles[1]->IsOn(), toggles[2]->IsOn()}; };

    // No toggle was switched on by hand. The group picks the first one during this frame and
    // reports it like any other change.
    Step();
    EXPECT_THAT(states(), ElementsAre(true, false, false)) << "a group without switch-off starts with one on";
    EXPECT_THAT(events, ElementsAre("t0 on"));

    events.clear();
    Tap(centre(1));
    EXPECT_THAT(states(), ElementsAre(false, true, false));
    // The order matters to listeners: the old toggle reports off before the new one reports on.
    EXPECT_THAT(events, ElementsAre("t0 off", "t1 on"));
    // The check mark is hidden through its alpha scale.
    EXPECT_EQ(toggles[0]->graphic->AlphaScale(), 0);
    EXPECT_EQ(toggles[1]->graphic->AlphaScale(), 1);

    events.clear();
    Tap(centre(1));
    EXPECT_THAT(states(), ElementsAre(false, true, false)) << "the only one on stays on";
    EXPECT_THAT(events, IsEmpty());

    // The rule of one toggle on holds for changes from code as well: t1 goes off although nobody
    // is notified.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_THAT(states(), ElementsAre(false, false, true));
    EXPECT_THAT(events, IsEmpty()) << "quietly, also for the toggle it turned off";

    // With this set, a tap on the toggle that is on may leave the group with none on. The event
    // list was still empty, so "t2 off" stands alone.
    group->allowSwitchOff = true;
    Tap(centre(2));
    EXPECT_THAT(states(), ElementsAre(false, false, false));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_THAT(events, ElementsAre("t2 off"));

    // Out of the group a toggle flips on its own.
    toggles[0]->SetGroup(nullptr);
    Tap(centre(0));
    Tap(centre(1));
    EXPECT_THAT(states(), ElementsAre(true, true, false));
    Tap(centre(0));
    EXPECT_THAT(states(), ElementsAre(false, true, false));
}

class UiInputFieldTest : public UiTest {
protected:
    // The base set-up has to be called by hand, since this override replaces it, and it has to
    // come first because the widgets are built on what it prepares.
    void SetUp() override {
        UiTest::SetUp();
        auto* box = Image("field", Rect(50, 50, 200, 40));
        field = box->GetSceneObject()->AddComponent<UiInputField>();
        // Builds a text that fills the field. Text and placeholder share the same area, so which
        // one shows depends on the placeholder being enabled.
        auto label = [&](const char* name) {
            return Box(name, Rect(0, 0, 200, 40), box->GetTransform())->GetSceneObject()->AddComponent<UiText>();
        };
        field->textComponent = label("text");
        UiText* hint = label("hint");
        hint->text = "Type here";
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // Injected input is taken up by a frame, hence the Step. The whole string arrives in one
    // frame, which makes it a single change.
    void Type(const std::string& text) {
        Input::InjectText(text);
        Step();
    }
    // Injects the key going down and no release. Two calls in a row count as two strokes.
    void Key(int key) {
        Input::InjectKeyDown(key);
        Step();
    }
    UiInputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(UiInputFieldTest, TakesTypedTextWithinItsLimitWhileSelected) {
    // The limit is in characters: "héllo wö" has 8 of them but 10 bytes in UTF-8. Counting bytes
    // would cut the text earlier or split a letter.
    field->characterLimit = 8;
    Type("ignored");
    EXPECT_EQ(field->Text(), "") << "not selected yet";
    EXPECT_TRUE(field->placeholder->Enabled());

    Tap({100, 70});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(EventSystem::CurrentSelected(), field->GetSceneObject());
    Type("héllo wörld"); // characters, not bytes, count
    EXPECT_EQ(field->Text(), "héllo wö");
    Type("!");
    EXPECT_EQ(field->Text(), "héllo wö") << "full";
    // Each stroke removes one whole character. The first takes both bytes of the ö, the second the
    // w.
    Key(Input::kKeyBackspace);
    Key(Input::kKeyBackspace);
    EXPECT_EQ(field->Text(), "héllo ");
    Type("\x01!");
    EXPECT_EQ(field->Text(), "héllo !") << "control characters are dropped";
    EXPECT_EQ(field->textComponent->text, "héllo !");
    EXPECT_FALSE(field->placeholder->Enabled());
    // One entry for each change of the text, not for each character typed: the long string gives
    // one, the "!" typed into the full field none, and the two backspaces one each.
    EXPECT_THAT(changes, ElementsAre("héllo wö", "héllo w", "héllo ", "héllo !"));

    Key(Input::kKeyReturn);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ends, ElementsAre("héllo !"));
    // Text typed after the edit has ended is dropped and not kept for the next time the field is
    // selected.
    Type("x");
    EXPECT_EQ(field->Text(), "héllo !");

    // A press anywhere else, the scene included, ends the edit too.
    Tap({100, 70});
    EXPECT_TRUE(field->IsFocused());
    Tap({350, 250});
    EXPECT_FALSE(field->IsFocused());
    // The second edit changed nothing, yet its end is reported as well: the event marks the end of
    // an edit, not a change.
    EXPECT_THAT(ends, ElementsAre("héllo !", "héllo !"));

    // Text set from code brings the placeholder back too, here checked after a frame.
    field->SetText("");
    Step();
    EXPECT_TRUE(field->placeholder->Enabled());
}

TEST_F(UiInputFieldTest, MultiLineFieldBreaksLinesAndANonInteractableOneIsNotSelected) {
    field->multiLine = true;
    Tap({100, 70});
    Type("a");
    // In a multi-line field Return adds a line break and the edit goes on, where a single-line
    // field would end it.
    Key(Input::kKeyReturn);
    Type("b");
    EXPECT_EQ(field->Text(), "a\nb");
    EXPECT_TRUE(field->IsFocused());

    // Ends the running edit first, so the field is unfocused before it is made non-interactable
    // and the next tap alone decides the result.
    Tap({350, 250});
    field->SetInteractable(false);
    Tap({100, 70});
    EXPECT_FALSE(field->IsFocused());
}

class UiScrollRectTest : public UiTest {
protected:
    // A 200 x 100 viewport at (50, 50) scrolling a 400 tall content up and down, with a button near its top.
    void SetUp() override {
        UiTest::SetUp();
        auto* view = Image("view", Rect(50, 50, 200, 100));
        view->GetSceneObject()->AddComponent<UiRectMask>();
        scroll = view->GetSceneObject()->AddComponent<UiScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content stays where the drag left it, so positions can be checked
        // exactly. The gliding test switches it on again.
        scroll->inertia = false;
        content = Make("content", view->GetTransform())->AddComponent<RectTransform>();
        // Hung from the view's top edge, across its full width, with the pivot on its own top
        // edge. So anchoredPosition.y is 0 at the top end and grows as the content moves up, as
        // far as 400 - 100 = 300. The content's bottom starts at 150 - 400 = -250, which puts the
        // button at -250 + 360 = 110.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 400};
        scroll->content = content;
        Button("item", Rect(10, 360, 100, 30), content->GetTransform()); // on the screen at (60, 110)
    }
    // Drags pointer 0 from `from` straight up or down to `to`, one move a frame.
    void Drag(Vector2 from, Vector2 to, int moves = 4) {
        Down(0, from);
        Step();
        for (int i = 1; i <= moves; ++i) {
            // The last step lands exactly on `to`. Fewer moves mean a longer stride, which matters
            // because the first move past the threshold starts the drag without scrolling.
            Move(0, Vector2::Lerp(from, to, float(i) / moves));
            Step();
        }
        Up(0, to);
        Step();
    }
    UiScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScrollRectTest, DragScrollsWithinTheContentAndADragFromAButtonDoesNotClick) {
    Drag({100, 120}, {100, 200}); // begins on the button; the drag starts at the first move (20 px)
    EXPECT_THAT(clicks, IsEmpty());
    // The finger went 80 pixels in four moves of 20. The first is spent on starting the drag,
    // which leaves 60.
    EXPECT_NEAR(content->anchoredPosition.y, 60, 1e-3f);
    // 1 is the top end and 0 the bottom end, over a range of 300: 1 - 60 / 300 = 0.8.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - 60.0f / 300, 1e-4f);

    // Moves of 135, three of which scroll: 60 + 405 = 465, held at 300. The finger leaves the view
    // and even the screen, and the drag goes on.
    Drag({100, 60}, {100, 600});
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f) << "held at the bottom end of the content";
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-4f) << "not scrolled sideways";

    // Moves of 160, three of which scroll back: 300 - 480 = -180, held at 0.
    Drag({100, 140}, {100, -500});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "held at the top end";

    // A tap on the button still clicks; a press where the mask hides the content reaches the scene.
    Tap({100, 120});
    EXPECT_THAT(clicks, ElementsAre("item"));
    scene.downs.clear();
    // Counted from the bottom, so 2/3 means (1 - 2/3) * 300 = 100 from the top. The x of 0 has no
    // effect, as sideways scrolling is off.
    scroll->SetNormalizedPosition({0, 2.0f / 3});
    EXPECT_NEAR(content->anchoredPosition.y, 100, 1e-3f);
    Tap({100, 225}); // the button is now at (60, 210), above the view
    EXPECT_THAT(scene.downs, ElementsAre(0));
    EXPECT_THAT(clicks, ElementsAre("item"));
}

TEST_F(UiScrollRectTest, ReleasedContentGlidesAndStopsInsideTheRange) {
    scroll->inertia = true;
    Drag({100, 60}, {100, 100}, 2); // 20 px a frame
    float released = content->anchoredPosition.y;
    // Frames pass with no finger down, so any movement here comes from the speed kept at the
    // release.
    Step(5);
    float later = content->anchoredPosition.y;
    EXPECT_GT(later, released + 1) << "it goes on after the release";
    StepSeconds(5);
    EXPECT_LE(content->anchoredPosition.y, 300 + 1e-3f);
    // Compared with exactly 0: the speed must really reach zero and not just shrink for ever, or
    // the content would still creep in the frames checked next.
    EXPECT_EQ(scroll->Velocity().y, 0) << "it comes to rest";
    float rest = content->anchoredPosition.y;
    Step(3);
    EXPECT_EQ(content->anchoredPosition.y, rest);

    // A second finger does not take over the scroll of the first.
    Down(0, {100, 60});
    Down(1, {200, 60});
    Move(0, {100, 80});
    Move(1, {200, 140});
    Move(0, {100, 90});
    Step();
    // The first finger's move to 80 starts the drag, and its move to 90 scrolls by 10. The second
    // finger's 80 pixels must not be added, nor may they stop the first finger's next move. The
    // min covers a glide that came to rest within 10 of the end.
    EXPECT_NEAR(content->anchoredPosition.y, std::min(300.0f, rest + 10), 1e-3f);
    Up(0, {100, 90});
    Up(1, {200, 140});
    Step();
}

} // namespace
