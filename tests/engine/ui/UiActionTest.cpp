// Buttons and toggles whose actions come from a scene file.
#include "UiTestSupport.h"

#include "engine/content/SceneFile.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiToggle.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace {

// Receives the messages sent by the actions. Both methods write to one list, so a test can check
// their order across the two.
class UiActionListener : public Behaviour {
    ENGINE_COMPONENT(UiActionListener, Behaviour)
public:
    void OnCommand(const std::string& argument) { heard.push_back("OnCommand " + argument); }
    void OnPlain() { heard.push_back("OnPlain"); }
    std::vector<std::string> heard;
};
// The scene built in Load gives this component, and its messages, by name only, so both have to be
// registered under these names.
ENGINE_REGISTER(UiActionListener)
ENGINE_MESSAGES(UiActionListener, ENGINE_MESSAGE(OnCommand) ENGINE_MESSAGE(OnPlain))

// A widget pinned by its bottom-left corner at screen pixels, as a scene file node.
Json Widget(const std::string& name, float x, const Json& widget) {
    // With x = 10 the button covers 10 to 50 pixels across, and with x = 100 the toggle covers 100
    // to 140. Both reach from 10 to 50 upwards, which is where the taps in the tests aim.
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                           {"anchoredPosition", {x, 10}}, {"sizeDelta", {40, 40}}}}},
              {{"type", "UiImage"}},
              widget}}};
}

class UiActionTest : public uitest::UiFixture {
protected:
    // Builds a menu from JSON in the form of a scene file, with the given actions on its button
    // and toggle. Targets are paths from the root object, such as Menu/Listener.
    void Load(const Json& button, const Json& toggle) {
        Json doc = {{"objects",
                     {{{"name", "Menu"},
                       {"components", {{{"type", "Canvas"}}}},
                       {"children",
                        {Widget("Button", 10, {{"type", "UiButton"}, {"fields", {{"onClickActions", button}}}}),
                         Widget("Toggle", 100, {{"type", "UiToggle"}, {"fields", {{"onValueChangedActions", toggle}}}}),
                         {{"name", "Listener"}, {"components", {{{"type", "UiActionListener"}}}}},
                         {{"name", "Panel"}}}}}}}};
        auto roots = SceneFile::Instantiate(doc, nullptr, "menu.json", World::ActiveScene());
        ASSERT_EQ(roots.size(), 1u);
        menu = roots[0]->GetTransform();
        listener = menu->Find("Listener")->GetSceneObject()->GetComponent<UiActionListener>();
        panel = menu->Find("Panel")->GetSceneObject();
        canvas->SetEnabled(false); // the fixture's own canvas stays out of the way
        Step();
    }
    // Null until Load has run, so each test calls it before using them.
    Transform* menu = nullptr;
    UiActionListener* listener = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(UiActionTest, AButtonSendsItsMessagesWithTheirArgumentsAndSetsActiveFlags) {
    Load({{{"target", {{"ref", "Menu/Listener"}}}, {"message", "OnCommand"}, {"argument", "reset mopo"}},
          {{"target", {{"ref", "Menu/Listener"}}}, {"message", "OnPlain"}},
          {{"target", {{"ref", "Menu/Panel"}}}, {"action", "SetActive"}, {"active", false}}},
         Json::array());

    // The middle of the button, which covers 10 to 50 both ways.
    Tap({30, 30});
    EXPECT_THAT(listener->heard, ElementsAre("OnCommand reset mopo", "OnPlain"));
    EXPECT_FALSE(panel->ActiveSelf());

    // A copy of the menu carries the actions, pointed at its own objects.
    SceneObject* copy = World::Instantiate(menu->GetSceneObject());
    // The copy lies at the same place on the screen, so the original is switched off to let the
    // tap reach the copy alone.
    menu->GetSceneObject()->SetActive(false);
    Step();
    Tap({30, 30});
    EXPECT_THAT(copy->GetTransform()->Find("Listener")->GetSceneObject()->GetComponent<UiActionListener>()->heard,
                ElementsAre("OnCommand reset mopo", "OnPlain"));
    // Still the two entries of the first tap, so the copy's actions didn't go to the original
    // listener.
    EXPECT_THAT(listener->heard, testing::SizeIs(2));
}

TEST_F(UiActionTest, AToggleHandsItsValueToMessagesAndActiveFlags) {
    // The first message has no argument and gets the toggle's value as text, while the last keeps
    // its "fixed". SetActive without an "active" key follows the value as well.
    Load(Json::array(), {{{"target", {{"ref", "Menu/Listener"}}}, {"message", "OnCommand"}},
                         {{"target", {{"ref", "Menu/Panel"}}}, {"action", "SetActive"}},
                         {{"target", {{"ref", "Menu/Listener"}}}, {"message", "OnCommand"}, {"argument", "fixed"}}});

    Tap({120, 30});
    EXPECT_TRUE(panel->ActiveSelf());
    Tap({120, 30});
    // The first tap turns the toggle on and the second turns it off, each sending two messages in
    // the order of the list.
    EXPECT_THAT(listener->heard,
                ElementsAre("OnCommand true", "OnCommand fixed", "OnCommand false", "OnCommand fixed"));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(UiActionTest, AnActionWithoutItsTargetOrReceiverIsLoggedAndTheOthersStillRun) {
    // Opened before Load, so it catches messages from reading the scene as well as from the tap.
    LogCapture log;
    // The first action has no target and the second sends a message that nothing on Panel
    // receives. The working one stands last, so it is heard only if the two before it don't end
    // the run.
    Load({{{"message", "OnCommand"}},
          {{"target", {{"ref", "Menu/Panel"}}}, {"message", "Nobody"}},
          {{"target", {{"ref", "Menu/Listener"}}}, {"message", "OnPlain"}}},
         Json::array());
    Tap({30, 30});
    EXPECT_THAT(listener->heard, ElementsAre("OnPlain"));
    EXPECT_TRUE(log.Contains("no target object"));
    EXPECT_TRUE(log.Contains("Nobody"));
}

} // namespace
