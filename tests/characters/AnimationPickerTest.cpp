// The animation picker: its window beside a tapped character, the category buttons, a thumbnail's
// name handed to the character, and closing it.
#include "CharacterScene.h"

#include "characters/creator/AnimationSelector.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace {

// Drives the animation picker without real pointer input, on templates built by hand. SetUp wraps
// the window and item templates in prefabs, and Init makes the one window that serves every
// character. Tests open it by tapping a character or by calling ShowSelectorWindow, press buttons
// through their click events, and then read the window, the character's current state and the
// logged events. Because the window is shared, its category outlives a change of character while
// the callback is replaced.
AnimationInfo Info(const std::string& clip) {
    AnimationInfo info;
    // An empty name leaves the clip null, which makes the record without clip that the picker has
    // to ignore.
    if (!clip.empty()) info.clip = engine::AnimationClip::Create(clip, 1, true);
    info.thumbnail = std::make_shared<engine::Sprite>();
    return info;
}

class AnimationPickerTest : public chartest::CharacterScene {
protected:
    // The order matters: the animation lists and both prefabs are in place before Init uses them,
    // and the window is ready for the tests only after the frame at the end.
    void SetUp() override {
        CharacterScene::SetUp();
        engine::SceneObject* cam = Make("Main Camera", nullptr, {0, 0, InteractiveSystem::CAMERA_Z});
        camera = cam->AddComponent<engine::Camera>();
        system->SetCamera(camera);

        selector = Make("Selector", drawer->GetTransform())->AddComponent<AnimationSelector>();
        selector->danceAnimations = {Info("Dance.Rest"), Info("Dance.Hop")};
        selector->exerciseAnimations = {Info("Exercise.Rest"), Info("Exercise.JumpingJacks"), Info("Exercise.Stretch")};
        selector->animationSelectorUI = std::make_shared<engine::Prefab>(WindowTemplate());
        selector->prefab = std::make_shared<engine::Prefab>(ItemTemplate());
        drawer->animationSelector = selector;
        EnterPlayMode();
        selector->Init(drawer->GetTransform());
        window = selector->selector.Get();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // window without checking it again.
        ASSERT_NE(window, nullptr);
        Step(); // the window starts
    }

    static engine::SceneObject* WindowTemplate() {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("AnimationSelectorUI");
        auto* ui = root->AddComponent<AnimationSelectorUI>();
        engine::SceneObject* canvas = engine::SceneObject::CreateTemplate("Canvas");
        canvas->GetTransform()->SetParent(root->GetTransform(), false);
        ui->canvas = canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // Pointers to the window's own fields, so the loop can fill all six in turn. Each button
        // needs an image as well, since Colour reads the category's highlight from it.
        engine::Ref<engine::UiButton>* buttons[] = {&ui->btnDance, &ui->btnExercise, &ui->btnExpression,
                                                    &ui->btnFight, &ui->btnMusical, &ui->btnSuperHero};
        for (auto* button : buttons) {
            engine::SceneObject* b = engine::SceneObject::CreateTemplate("Category");
            b->GetTransform()->SetParent(canvas->GetTransform(), false);
            b->AddComponent<engine::UiImage>();
            *button = b->AddComponent<engine::UiButton>();
        }
        // The picker puts its thumbnails under this transform, and Items reads them back from its
        // children.
        engine::SceneObject* grid = engine::SceneObject::CreateTemplate("Grid");
        grid->GetTransform()->SetParent(canvas->GetTransform(), false);
        ui->content = grid->GetTransform();
        return root;
    }
    // The item's own image comes first and the child's second, so index 1 of the images found in
    // an item is the thumbnail. Adding another image before the child would shift that index.
    static engine::SceneObject* ItemTemplate() {
        engine::SceneObject* item = engine::SceneObject::CreateTemplate("Item");
        item->AddComponent<engine::UiImage>();
        item->AddComponent<engine::UiButton>();
        engine::SceneObject* thumb = engine::SceneObject::CreateTemplate("Thumbnail");
        thumb->GetTransform()->SetParent(item->GetTransform(), false);
        thumb->AddComponent<engine::UiImage>();
        return item;
    }
    // The thumbnails of the grid, in order (the destroyed ones gone after a frame).
    std::vector<engine::SceneObject*> Items() {
        // Reading the grid therefore also moves the scene on by one frame.
        Step();
        std::vector<engine::SceneObject*> items;
        for (engine::Transform* t : window->content->Children()) items.push_back(t->GetSceneObject());
        return items;
    }
    // Calls the click listeners directly, so neither the button's place on the screen nor the
    // camera plays a part.
    static void Press(engine::SceneObject* o) { o->GetComponent<engine::UiButton>()->onClick.Invoke(); }
    static engine::Color Colour(const engine::Ref<engine::UiButton>& b) { return b->GetComponent<engine::UiImage>()->color; }
    // A tap on a standing character opens (or closes) the picker for it.
    CharacterBehaviour* Standing(const std::string& name, float x) {
        // Only adds the character and lets one frame pass; the caller makes the tap or opens the
        // window itself.
        CharacterBehaviour* c = AddCharacter(name, {x, 0, 0});
        Step();
        return c;
    }

    // Plain pointers that own nothing: the objects belong to the scene. After a test destroys the
    // window, this pointer must not be used again.
    engine::Camera* camera = nullptr;
    AnimationSelector* selector = nullptr;
    AnimationSelectorUI* window = nullptr;
};

TEST_F(AnimationPickerTest, TheWindowStartsHiddenWithTheDanceList) {
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(selector->IsWindowShowing());
    // No button has been pressed yet, so the dance category is chosen by the window itself when it
    // starts.
    EXPECT_EQ(window->currentCategory.Get(), window->btnDance.Get());
    EXPECT_EQ(window->currentAnimation.size(), 2u);
    std::vector<engine::SceneObject*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->GetComponentsInChildren<engine::UiImage>(true)[1]->sprite, selector->danceAnimations[1].thumbnail)
        << "the item's second image shows the thumbnail";
}

TEST_F(AnimationPickerTest, ATappedCharacterOpensTheWindowBesideItAndAThumbnailMakesItDance) {
    CharacterBehaviour* mum = Standing("Mum", -2);
    mum->OnTap({-2, 1}, 1);
    ASSERT_TRUE(window->IsVisible());
    EXPECT_EQ(window->canvas->pivot, AnimationSelectorUI::RIGHT_PIVOT) << "left of the camera: the window on its right";
    EXPECT_EQ(window->GetTransform()->Parent(), nullptr) << "it hangs at the scene root";
    EXPECT_FLOAT_EQ(window->GetTransform()->Position().x, -2);
    EXPECT_EQ(window->canvasComp->worldCamera.Get(), camera);

    // The second thumbnail holds the clip "Dance.Hop". The name with its dot replaced has to be
    // the same in three places: the animator state, the character's current state and the logged
    // event.
    Press(Items()[1]);
    EXPECT_TRUE(Playing(mum, "Dance_Hop"));
    EXPECT_EQ(Current(mum)->specialAnimationName, "Dance_Hop");
    EXPECT_EQ(Events().back(), "Animation_selected animation_name=Dance_Hop");
    EXPECT_TRUE(window->IsVisible()) << "the window stays open after a choice";

    mum->OnTap({-2, 1}, 1);
    EXPECT_FALSE(window->IsVisible()) << "a second tap closes it";
}

TEST_F(AnimationPickerTest, ACharacterExactlyAtTheCameraXGetsTheWindowOnItsLeft) {
    // The tie case: with both at x 0 the character is not left of the camera, so it is treated
    // like one standing to the right. The empty callback is fine here because nothing gets chosen.
    selector->ShowSelectorWindow(Standing("Dad", 0)->GetTransform(), camera, system, nullptr);
    EXPECT_EQ(window->canvas->pivot, AnimationSelectorUI::LEFT_PIVOT);
    // A pivot of 1.25 lies a quarter of the width beyond the right edge: a window 400 wide spans
    // from 500 to 100 units left of the character.
    EXPECT_EQ(AnimationSelectorUI::LEFT_PIVOT, (engine::Vector2{1.25f, 0}));
}

TEST_F(AnimationPickerTest, NamesLoseTheirDotsAndARecordWithoutClipDoesNothing) {
    const std::pair<const char*, const char*> names[] = {{"a.b.c", "a_b_c"}, {"Dance_Hop", "Dance_Hop"}, {"", ""}};
    for (const auto& [in, out] : names) EXPECT_EQ(AnimationSelectorUI::ReplaceDotIfAny(in), out);

    std::vector<std::string> chosen;
    // Without a clip there is no name to hand on, so neither the callback nor the analytics event
    // may come.
    AnimationSelectorUI::OnAnimationSelected(Info(""), [&](const std::string& n) { chosen.push_back(n); });
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(Events().empty());
    AnimationSelectorUI::OnAnimationSelected(Info("Fight.Kick.Low"), [&](const std::string& n) { chosen.push_back(n); });
    EXPECT_EQ(chosen, (std::vector<std::string>{"Fight_Kick_Low"}));
}

TEST_F(AnimationPickerTest, HidingTwiceOrBeforeOpeningChangesNothing) {
    // The window has not been opened yet, so this call meets an already hidden one.
    selector->HideUI();
    EXPECT_FALSE(window->IsVisible());
    std::vector<std::string> chosen;
    selector->ShowSelectorWindow(Standing("Mum", -2)->GetTransform(), camera, system,
                                 [&](const std::string& n) { chosen.push_back(n); });
    selector->HideUI();
    selector->HideUI();
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(Items().size(), 2u) << "the grid stays built";
    // Checked before the call below, since an empty callback cannot be called.
    ASSERT_TRUE(selector->callback) << "and the callback kept";
    selector->callback("x");
    EXPECT_EQ(chosen, (std::vector<std::string>{"x"}));
}

TEST_F(AnimationPickerTest, APressedCategoryTurnsWhiteAndStaysForTheNextCharacter) {
    CharacterBehaviour* mum = Standing("Mum", -2);
    CharacterBehaviour* dad = Standing("Dad", 3);
    mum->OnTap({-2, 1}, 1);
    Press(window->btnExercise->GetSceneObject());
    EXPECT_EQ(Colour(window->btnExercise), engine::Color::White());
    // The five buttons that were not pressed must all be grey, including dance, which was current
    // until now.
    for (const auto* b : {&window->btnDance, &window->btnExpression, &window->btnFight, &window->btnMusical, &window->btnSuperHero})
        EXPECT_EQ(Colour(*b), (engine::Color{144 / 255.0f, 144 / 255.0f, 144 / 255.0f, 1}));
    // The dance list has two entries and the exercise list three, so the count alone tells which
    // list the grid shows.
    EXPECT_EQ(Items().size(), 3u);

    selector->HideUI();
    dad->OnTap({3, 1}, 1);
    ASSERT_TRUE(window->IsVisible());
    EXPECT_EQ(window->canvas->pivot, AnimationSelectorUI::LEFT_PIVOT);
    std::vector<engine::SceneObject*> items = Items();
    ASSERT_EQ(items.size(), 3u) << "the exercise list again";
    Press(items[1]);
    EXPECT_EQ(Current(dad)->specialAnimationName, "Exercise_JumpingJacks");
    // Both characters used the same window. Mum's state staying empty shows that opening it for
    // Dad replaced her callback and did not add to it.
    EXPECT_TRUE(Current(mum)->specialAnimationName.empty()) << "the new character's callback";
}

TEST_F(AnimationPickerTest, ASavedDanceReadBackOnEnteringTheRoomIsNotEndedByTheIdle) {
    // Lets either idle trigger lead from any state to Idle, so a trigger still waiting when the
    // dance starts would break it off.
    CharacterBehaviour* mum = AddCharacter("Mum", {-2, 0, 0}, [](CharacterBehaviour* c) {
        auto controller = c->GetComponentInChildren<engine::Animator>()->controller;
        for (const char* trigger : {"idle", "idle2"})
            controller->AddTransition("Any", "Idle").conditions.push_back({trigger, engine::AnimatorConditionMode::Trigger});
    });
    // As the placement does: the stand state was just entered (asking for an idle), then its record is read.
    Current(mum)->FromJSON({{"name", "Stand"}, {"animation", "Dance_Hop"}});
    // Several frames, so that a leftover trigger would have had time to be taken.
    Step(5);
    EXPECT_TRUE(Playing(mum, "Dance_Hop"));
}

TEST_F(AnimationPickerTest, WithoutAWindowOpeningLogsAndDoesNothing) {
    // Leaves the selector without its window. Opening must then give up before it stores the
    // callback, or the check for an empty callback below would fail.
    engine::World::DestroyImmediate(window->GetSceneObject());
    int called = 0;
    selector->ShowSelectorWindow(Standing("Mum", -2)->GetTransform(), camera, system, [&](const std::string&) { ++called; });
    EXPECT_FALSE(selector->IsWindowShowing());
    EXPECT_FALSE(selector->callback);
    selector->HideUI();
    EXPECT_EQ(called, 0);
}

} // namespace
