// Screens loaded by name onto the UI canvas, the current screen, and the reset dialog.
#include "ShellFixture.h"

#include "shell/flow/GameUpdateScreen.h"
#include "shell/flow/ScreenManager.h"
#include "shell/flow/ShellTexts.h"
#include "shell/storage/StorageManager.h"
#include "shell/flow/UIScreen.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace shelltest {

// A screen that notes what it is told, by the number it got at Init.
class NotingScreen : public UIScreen {
    ENGINE_COMPONENT(NotingScreen, UIScreen)
public:
    void Init() override {
        // Counting up first makes the first screen number 1. The number is given when a screen is
        // loaded, not when it is shown, so "2 init" can come before "1 exit to 2".
        number = ++made;
        Note("init");
    }
    void UIUpdate() override { Note("update"); }
    void OnEnter(UIScreen* prev) override { Note("enter from " + Of(prev)); }
    void OnExit(UIScreen* next) override {
        Note("exit to " + Of(next));
        // The note is only added to the normal exit. Without the base call the screen would skip
        // whatever UIScreen does when it is left.
        UIScreen::OnExit(next);
    }
    // The cast gives null both for a null screen and for a screen of another class, so s is tested
    // again to tell "none" from "other".
    static std::string Of(UIScreen* s) {
        auto* n = dynamic_cast<NotingScreen*>(s);
        return n ? std::to_string(n->number) : (s ? "other" : "none");
    }
    void Note(const std::string& what) { notes.push_back(std::to_string(number) + " " + what); }

    int number = 0;
    // Counter and notes belong to the class, so they outlast the destroyed screens whose exits
    // they record. They would also carry over into the next test if SetUp did not reset them.
    static inline int made = 0;
    static inline std::vector<std::string> notes;
};

// A screen of another class.
class PlainScreen : public UIScreen {
    ENGINE_COMPONENT(PlainScreen, UIScreen)
public:
    void Init() override {}
    void OnEnter(UIScreen*) override {}
};

} // namespace shelltest

ENGINE_REGISTER_NAMED(shelltest::NotingScreen, "shelltest::NotingScreen", shelltest_NotingScreen)
ENGINE_REGISTER_NAMED(shelltest::PlainScreen, "shelltest::PlainScreen", shelltest_PlainScreen)

namespace {
namespace fs = std::filesystem;
using engine::Json;
using shelltest::NotingScreen;
using testing::ElementsAre;

Json Entry(const std::string& name, const std::string& guid, const std::string& path) {
    return Json{{"name", name}, {"guid", guid}, {"path", path}, {"type", "prefab"}};
}

// Describes one scene object as the pack's prefab files hold it. Children are nodes of the same
// shape, so calls can be nested to build a tree.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return Json{{"name", name}, {"components", components}, {"children", children}};
}

class ScreenManagerTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Reset before any screen can be loaded, so that every test numbers its screens from 1.
        NotingScreen::made = 0;
        NotingScreen::notes.clear();
        fs::path pack = testsupport::WritePack(packsDir, "ui",
                                               {Entry("Noting", "g-noting", "noting.json"),
                                                Entry("Plain", "g-plain", "plain.json"),
                                                Entry("GameUpdate", "g-update", "update.json")});
        testsupport::WriteJson(pack, "noting.json", Node("Noting", {{{"type", "shelltest::NotingScreen"}}}));
        testsupport::WriteJson(pack, "plain.json", Node("Plain", {{{"type", "shelltest::PlainScreen"}}}));
        // The reset dialog: the question, and the animation whose end event goes up to the dialog.
        Json fields = {{"popup", {{"ref", "GameUpdate/Popup"}}},
                       {"resetAnim", {{"ref", "GameUpdate/ResetAnim"}}},
                       {"resetTitleText", {{"ref", "GameUpdate/Popup/Title"}, {"component", "UiText"}}},
                       {"resetDescText", {{"ref", "GameUpdate/Popup/Description"}, {"component", "UiText"}}}};
        // The refs in fields are paths from the root's name down and must match the node names
        // given here. A ref with a component entry fills a UiText field; one without it fills a
        // field that holds the object itself.
        testsupport::WriteJson(
            pack, "update.json",
            Node("GameUpdate", {{{"type", "GameUpdateScreen"}, {"fields", fields}}},
                 {Node("Popup", Json::array(), {Node("Title", {{{"type", "UiText"}}}), Node("Description", {{{"type", "UiText"}}})}),
                  Node("ResetAnim", {{{"type", "Animator"}, {"fields", {{"controller", "reset.json"}}}},
                                     {{"type", "AnimationEventsDelegate"}}})}));
        // The clip runs 2 seconds without looping and fires its event right at the end. The times
        // stepped in the dialog tests are chosen around these 2 seconds.
        testsupport::WriteText(pack, "reset.json", R"({"layers": [{"name": "Base", "default": "Spin", "states": [
            {"name": "Spin", "length": 2, "loop": false,
             "events": [{"time": 2, "function": "SendEventUpwards", "string": "AnimationEnd"}]}]}]})");
        // Started only after every file of the pack has been written.
        StartLoader({"ui"});
        canvas = Make("Canvas")->AddComponent<engine::Canvas>();
        // Hud is the canvas's one child before any screen is loaded. That is why a child count of
        // 1 later on means that no screen is left.
        Make("Hud", canvas->GetTransform());
        // Lost is listed here but its guid is not in the pack, which gives a load that fails after
        // the name was found. The manager still needs Init with a canvas, which each test calls
        // for itself.
        manager = ScreenManager::FromJson(*engine::json::Parse(R"({"screens": [
            {"name": "Noting", "guid": "g-noting"}, {"name": "Plain", "guid": "g-plain"},
            {"name": "Lost", "guid": "g-lost"}, {"name": "GameUpdate", "guid": "g-update"}]})"));
    }
    void TearDown() override {
        manager.reset();
        // The text source is global, so the lambda one test installs would otherwise still answer
        // in the next.
        ShellTexts::SetSource(nullptr);
        ShellTest::TearDown();
    }
    // Null when the load fails, and also when the loaded screen is of another class.
    NotingScreen* LoadNoting() { return dynamic_cast<NotingScreen*>(ScreenManager::LoadScreen("Noting")); }

    engine::Canvas* canvas = nullptr;
    std::shared_ptr<ScreenManager> manager;
};

TEST_F(ScreenManagerTest, LoadingBeforeInitLogsAndGivesNone) {
    // SetUp has made the manager but nobody has called Init, so the static calls find it unready:
    // the load logs and gives null, and the back key is reported as not handled.
    engine::LogCapture log;
    EXPECT_EQ(ScreenManager::LoadScreen("Noting"), nullptr);
    EXPECT_TRUE(log.Contains("Screen Manager not Initialzed"));
    EXPECT_FALSE(manager->Initialized());
    EXPECT_FALSE(ScreenManager::OnBack());
}

TEST_F(ScreenManagerTest, ALoadedScreenIsTheCanvasesFirstChildAndSwitchingExitsBeforeEntering) {
    manager->Init(canvas);
    ASSERT_TRUE(manager->Initialized());
    NotingScreen* first = LoadNoting();
    ASSERT_NE(first, nullptr);
    // The new screen goes in ahead of Hud instead of being appended after it.
    EXPECT_EQ(canvas->GetTransform()->GetChild(0), first->GetTransform());
    EXPECT_EQ(manager->CurrentScreen(), nullptr) << "loading does not make it current";

    ScreenManager::SetScreen(first);
    ScreenManager::SetScreen(first); // already current: nothing
    manager->UIUpdate();
    NotingScreen* second = LoadNoting();
    ScreenManager::SetScreen(second);
    EXPECT_EQ(manager->CurrentScreen(), second);
    // Null closes the open screen. The second call and the update after it find no current screen
    // and must add no note.
    ScreenManager::SetScreen(nullptr);
    ScreenManager::SetScreen(nullptr);
    manager->UIUpdate();
    EXPECT_THAT(NotingScreen::notes, ElementsAre("1 init", "1 enter from none", "1 update", "2 init", "1 exit to 2",
                                                 "2 enter from 1", "2 exit to none"));
    // Exited screens leave the canvas only once a frame has run, so the count is taken after this
    // step.
    Step();
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 1) << "exited screens are destroyed";
}

TEST_F(ScreenManagerTest, FailedLoadsGiveNoneAndTheCallersPatternClosesTheOpenScreen) {
    manager->Init(canvas);
    ScreenManager::SetScreen(LoadNoting());
    engine::LogCapture log;
    EXPECT_EQ(ScreenManager::LoadScreen("Unknown"), nullptr);
    // The message is built only when the check fails, so the first line is never read from an
    // empty list. A name that is not on the manager's list gives null silently, while a listed one
    // without its prefab is logged.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    EXPECT_EQ(ScreenManager::LoadScreen("Lost"), nullptr);
    EXPECT_TRUE(log.Contains("Lost UIScreen not found in ScreenManager object"));

    // A screen of another class counts as none.
    ScreenManager::SetScreen(dynamic_cast<NotingScreen*>(ScreenManager::LoadScreen("Plain")));
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    EXPECT_THAT(NotingScreen::notes, testing::Contains("1 exit to none"));
}

TEST_F(ScreenManagerTest, TheBackKeyGoesToTheCurrentScreenWhichCloses) {
    manager->Init(canvas);
    EXPECT_FALSE(ScreenManager::OnBack());
    ScreenManager::SetScreen(LoadNoting());
    EXPECT_TRUE(ScreenManager::OnBack());
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    // With the screen gone there is nobody to take the key, so it is reported as unhandled again,
    // as it was before the screen opened.
    EXPECT_FALSE(ScreenManager::OnBack());
}

class GameUpdateScreenTest : public ScreenManagerTest {
protected:
    // Init runs at every call, so a test that opens the dialog twice initialises the manager twice
    // with the same canvas. If the load or the cast fails, the result is null and no screen is
    // current.
    GameUpdateScreen* Open() {
        manager->Init(canvas);
        auto* dialog = dynamic_cast<GameUpdateScreen*>(ScreenManager::LoadScreen("GameUpdate"));
        ScreenManager::SetScreen(dialog);
        return dialog;
    }
    // A text field whose ref was not filled shows up as a failed comparison instead of a crash.
    static std::string Text(engine::UiText* t) { return t ? t->text : "(no text)"; }
    // Two files at the top level and one in a subfolder. Confirming the reset erases the first two
    // and must leave the custom room alone.
    void PutSavedFiles() {
        Put(Writable("Room.json"), "{}");
        Put(Writable("Room.png"), "png");
        Put(Writable("custom_rooms/1.json"), "{}");
    }
    bool Saved(const std::string& name) const { return fs::exists(Writable(name)); }
};

TEST_F(GameUpdateScreenTest, TheTextsComeFromTheLocalisationOrTheirFallbacks) {
    GameUpdateScreen* plain = Open();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Text(plain->resetTitleText), "Reset Game?");
    EXPECT_EQ(Text(plain->resetDescText), "This will delete all your saved scenes data");

    // The source is set only now, so the dialog already open has used the fallbacks. The second
    // one is loaded but never made current, which shows that the texts are filled in by loading.
    ShellTexts::SetSource([](const std::string& key, const std::string& fallback) {
        return key == "reset_game" ? std::string("Spiel neu") : key == "delete_data" ? std::string("Alles weg") : fallback;
    });
    auto* localised = dynamic_cast<GameUpdateScreen*>(ScreenManager::LoadScreen("GameUpdate"));
    // The question mark is not part of the localised text; the dialog adds it to "Spiel neu" just
    // as it does to the fallback.
    EXPECT_EQ(Text(localised->resetTitleText), "Spiel neu?");
    EXPECT_EQ(Text(localised->resetDescText), "Alles weg");
    EXPECT_FALSE(GameUpdateScreen::IsReadyToReset());
}

TEST_F(GameUpdateScreenTest, ConfirmErasesTopLevelFilesNotesTheTimeAndClosesAtTheAnimationsEnd) {
    PutSavedFiles();
    GameUpdateScreen* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->resetAnim->ActiveSelf());

    // Set before the confirmation, which is when the time is noted. Noon on 1 March 2024 in UTC is
    // 1709294400 seconds after the start of 1970, and that number is saved as text.
    engine::Clock::Set(engine::DateTime{2024, 3, 1, 12, 0, 0});
    // Sent by name, so this also checks that ResetGame can be reached as a message and not just as
    // a direct call.
    engine::SendMessage(dialog->GetSceneObject(), "ResetGame"); // the confirm button
    EXPECT_FALSE(dialog->popup->ActiveSelf());
    EXPECT_TRUE(dialog->resetAnim->ActiveSelf());
    EXPECT_FALSE(Saved("Room.json"));
    EXPECT_FALSE(Saved("Room.png"));
    EXPECT_TRUE(Saved("custom_rooms/1.json"));
    EXPECT_EQ(engine::Preferences::GetString("LAST_ERASED_TIME"), "1709294400");

    // At 1.5 seconds the clip of 2 seconds is still running; the further second below takes it to
    // 2.5, past the event that closes the dialog.
    StepSeconds(1.5f);
    EXPECT_EQ(manager->CurrentScreen(), dialog) << "open until the animation ends";
    engine::LogCapture log;
    StepSeconds(1);
    EXPECT_TRUE(log.Contains("AE_AnimationEnd"));
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 1);
}

TEST_F(GameUpdateScreenTest, WithoutTheEndEventTheDialogStaysOpen) {
    GameUpdateScreen* dialog = Open();
    // A disabled animator fires no events. Four seconds are twice the clip's length, so a dialog
    // that closed after a set time would be caught here.
    dialog->resetAnim->GetComponent<engine::Animator>()->SetEnabled(false);
    dialog->ResetGame();
    StepSeconds(4);
    EXPECT_EQ(manager->CurrentScreen(), dialog);
    EXPECT_FALSE(dialog->animationFinished);
}

TEST_F(GameUpdateScreenTest, CancelAndTheBackKeyCloseItWithoutErasing) {
    PutSavedFiles();
    GameUpdateScreen* dialog = Open();
    engine::SendMessage(dialog->GetSceneObject(), "Dismiss"); // the cancel button
    EXPECT_EQ(manager->CurrentScreen(), nullptr);

    // A second dialog is needed because Dismiss has closed the first. Both ways out are then
    // checked together for erased files, a saved time and screens left on the canvas.
    Open();
    EXPECT_TRUE(ScreenManager::OnBack());
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    Step();
    EXPECT_TRUE(Saved("Room.json"));
    EXPECT_TRUE(Saved("Room.png"));
    // The fallback "never" comes back only if no time was stored under this key.
    EXPECT_EQ(engine::Preferences::GetString("LAST_ERASED_TIME", "never"), "never");
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 1);
}

} // namespace
