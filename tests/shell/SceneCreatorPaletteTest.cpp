// The scene-creator drawer of a custom room: it opens on chairs, shows tall things scaled into its
// strip, hands out full-size copies pulled upwards, scrolls and flings sideways, applies tapped papers,
// slides with the camera offset and its category buttons, and skips catalogue entries it cannot show.
#include "core/TouchTestScene.h"

#include "shell/creator/IESkinnedWall.h"
#include "shell/creator/IOWallpaper.h"
#include "shell/creator/SceneCreatorDrawer.h"

#include "core/ports/CoreAssets.h"
#include "core/interaction/IOSimple.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <map>

using engine::Vector2;
using engine::Vector3;

namespace {

// Serves templates from memory. The fixture fills byGuid and drawer during SetUp, and the creator
// system reaches them through the CoreAssets instance.
class Catalogue : public CoreAssets {
public:
    // An unregistered guid gives nullptr, which is how the "ghost" toy becomes an entry without a
    // template.
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string& guid) override {
        auto it = byGuid.find(guid);
        return it == byGuid.end() ? nullptr : it->second;
    }
    // Only the drawer is found by path. The entries' own paths, such as prefabs/a.json, give
    // nullptr, so their templates have to be loaded by guid.
    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string& path) override {
        return path == CreatorSystemHandler::PALETTE_PATH ? drawer : nullptr;
    }
    std::shared_ptr<MergerScriptable> MergerDataAsset() override { return nullptr; }
    std::map<std::string, std::shared_ptr<engine::Prefab>> byGuid;
    std::shared_ptr<engine::Prefab> drawer;
};

// The camera is 17.8 x 10 at (0, 0, -50). The drawer, 3 high, rests at y -3.5 shown and -6 hidden; the
// strip's things stand on its local y -1 (world -4.5 when shown).
class SceneCreatorPaletteTest : public touchtest::TouchScene {
protected:
    void BuildRoom() override {
        TouchScene::BuildRoom();
        // Set while the room is being built, before the creator system asks for the drawer or for
        // any template.
        CoreAssets::SetInstance(&catalogue);
        floor = MakeEntity<IESkinnedFloor>("Floor", nullptr, {0, 2, 35}, {40, 3});
        floor->GetSceneObject()->AddComponent<engine::SpriteRenderer>();
        system->creator.skinnedFloor = floor;
    }
    // The order counts: the templates, the palette data and the drawer template have to be in
    // place before OnSceneLoaded and OnEnter run, and the drawer is fetched only after a frame has
    // passed.
    void SetUp() override {
        TouchScene::SetUp();
        floor->SetISystem(system);
        system->SetISystemHandler(&system->creator);
        AddTemplate<IOSimple>("chair-a", {1, 1.5f});
        AddTemplate<IOSimple>("chair-b", {1, 1.5f});
        // The collider is 6 high and raised by 1, so it reaches from -2 to 4 around the pivot.
        // Standing on the rest line therefore has to be worked out from the collider's bottom, not
        // from half its height.
        AddTemplate<IOSimple>("table-6", {2, 6}, {0, 1});
        AddTemplate<IOWallpaper>("wallpaper-tall", {2, 4});
        AddTemplate<IOFloorpaper>("floorpaper-moss", {2, 1});
        AddTemplate<IOSimple>("flat", {0, 0});
        // A negative width tells AddTemplate to add no collider at all, unlike "flat", which has
        // one without any area.
        AddTemplate<IOSimple>("no-collider", {-1, -1});
        AddTemplate<IOSimple>("ball", {1, 1});
        auto data = std::make_shared<SceneCreatorPaletteData>();
        data->chairs = {{"prefabs/a.json", "chair-a"}, {"prefabs/b.json", "chair-b"}};
        data->tables = {{"prefabs/table.json", "table-6"}};
        data->wallpapers = {{"prefabs/w.json", "wallpaper-tall"}};
        data->floors = {{"prefabs/f.json", "floorpaper-moss"}};
        // The first three cannot be shown: "ghost" has no template, "flat" has no size and
        // "no-collider" has nothing to measure. Only the ball is left, in slot 3.
        data->toys = {{"prefabs/ghost.json", "ghost"}, {"", "flat"}, {"", "no-collider"}, {"prefabs/ball.json", "ball"}};
        system->creator.sceneCreatorPaletteData = data;
        catalogue.drawer = DrawerTemplate();

        system->creator.iSystem = system;
        system->StartRoutine(system->creator.OnSceneLoaded(engine::Json::object(), engine::Json::object()));
        system->StartRoutine(system->creator.OnEnter(&system->gameplay));
        Step();
        // The cast gives null if there is no palette or it is of another type; the assertion then
        // stops before the strip is read.
        drawer = dynamic_cast<SceneCreatorDrawer*>(system->creator.palette.Get());
        ASSERT_TRUE(drawer && drawer->content);
        strip = drawer->content.Get();
    }
    void TearDown() override {
        // The instance points at a member of this fixture, so it is cleared before the fixture
        // goes.
        CoreAssets::SetInstance(nullptr);
        TouchScene::TearDown();
    }

    // Registers a template under guid and gives its component the same guid, so that a copy can be
    // traced back to its entry. The sprite is made anew for each template, which lets a test
    // recognise a paper by its sprite pointer.
    template <typename T> void AddTemplate(const std::string& guid, Vector2 size, Vector2 offset = {}) {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate(guid);
        if (size.x >= 0) {
            auto* box = root->AddComponent<engine::BoxCollider2D>();
            box->SetSize(size);
            box->SetOffset(offset);
        }
        root->AddComponent<T>()->SetGUID(guid);
        root->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4, guid), engine::Rect{0, 0, 4, 4});
        catalogue.byGuid[guid] = std::make_shared<engine::Prefab>(root);
    }
    // The position is in the parent's space, because the child is attached without keeping its
    // world place.
    static engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, Vector3 at = {}) {
        engine::SceneObject* o = engine::SceneObject::CreateTemplate(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        o->GetTransform()->SetLocalPosition(at);
        return o;
    }
    // Builds the drawer as a root with its collider, the strip, and a row of buttons. The toggle
    // is the row's first child, so category i is child i + 1; the test of the sliding buttons
    // counts on this.
    std::shared_ptr<engine::Prefab> DrawerTemplate() {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("CreatorPalette");
        // The height equals paletteHidePosition below, so a new drawer starts at its hidden place.
        root->GetTransform()->SetLocalPosition({0, -6, 10});
        root->AddComponent<engine::BoxCollider2D>()->SetSize({17.8f, 3});
        engine::SceneObject* stripObject = Child(root, "Strip");
        auto* content = stripObject->AddComponent<CreatorContent>();
        content->restLine = -1;
        engine::SceneObject* row = Child(root, "Buttons", {0, 2, 0});
        engine::SceneObject* toggle = Child(row, "Toggle", {0, 0, -1});
        for (int i = 0; i < SceneCreatorDrawer::CATEGORY_BUTTONS; ++i) Child(row, "Category " + std::to_string(i));
        auto controller = std::make_shared<engine::AnimatorController>();
        // The drawer reports its state to the toggle's animator through this parameter, and the
        // tests read it back from there.
        controller->AddParameter("IsShowing", engine::AnimatorParameterType::Bool);
        toggle->AddComponent<engine::Animator>()->controller = controller;
        auto* d = root->AddComponent<SceneCreatorDrawer>();
        d->paletteHidePosition = -6;
        d->paletteShowPosition = -3.5f;
        d->cameraHidePosition = 0;
        d->cameraShowPosition = -2;
        d->content = content;
        d->toggleButton = toggle->AddComponent<engine::UiButton>();
        return std::make_shared<engine::Prefab>(root);
    }

    // The 200 frames give the slide time to settle, so positions can then be compared with small
    // tolerances.
    void Show() {
        drawer->TogglePalette(State::Visible);
        Step(200);
    }
    // The strip's slots by the names of their display copies ("-" while loading or skipped).
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& w : strip->Wrappers())
            names.push_back(w->loadedObject ? w->loadedObject->GetSceneObject()->Name() : "-");
        return names;
    }
    // Gives null for a slot that is still loading or was skipped; a slot number past the end
    // throws.
    IObject* Copy(size_t slot) const { return strip->Wrappers().at(slot)->loadedObject.Get(); }
    Vector2 At(IObject* o) const { return {o->Position().x, o->Position().y}; }
    Vector2 Screen(Vector2 world) const { return ScreenOf(world); }
    // A world point given in the drawer's own space (the camera moves it with its offset).
    Vector2 OnDrawer(float x, float y = 0) const {
        Vector3 w = drawer->GetTransform()->TransformPoint({x, y, 0});
        return {w.x, w.y};
    }
    // The world height of the strip's rest line.
    float RestLine() const { return strip->GetTransform()->TransformPoint({0, strip->restLine, 0}).y; }
    // Registered movable objects other than the drawer.
    std::vector<IObject*> Pulled() const {
        std::vector<IObject*> found;
        for (const auto& [key, o] : system->iObjects)
            if (o && o.Get() != drawer) found.push_back(o.Get());
        return found;
    }

    Catalogue catalogue;
    IESkinnedFloor* floor = nullptr;
    SceneCreatorDrawer* drawer = nullptr;
    CreatorContent* strip = nullptr;
};

TEST_F(SceneCreatorPaletteTest, TheDrawerOpensOnChairsAndTheChairsButtonAgainChangesNothing) {
    Show();
    EXPECT_EQ(drawer->sceneCreatorDB->CurrentCategory(), "CHAIRS");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"chair-a", "chair-b"}));
    IObject* first = Copy(0);
    // Another spelling of the current category and a name that is no category both leave the strip
    // alone; the pointer comparison would catch a reload with equal content.
    for (const char* same : {"CHAIRS", "chairs", "SOFAS", ""}) {
        SCOPED_TRACE(same);
        drawer->ToggleCategory(same);
        Step(2);
        EXPECT_EQ(Copy(0), first) << "the same slots and copies";
    }
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<IObject> old(first);
    drawer->ToggleCategory("TABLES");
    Step(30);
    EXPECT_FALSE(old) << "the chairs' copies go";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"table-6"}));
    // Slots side by side, each its width + 2, centred on the strip.
    drawer->ToggleCategory("CHAIRS");
    Step(30);
    // A chair is 1 wide, so its slot takes 1 + 2 = 3. Two slots make 6, from -3 to 3, with their
    // centres at -1.5 and 1.5.
    EXPECT_FLOAT_EQ(strip->Wrappers()[0]->Position.x, -1.5f);
    EXPECT_FLOAT_EQ(strip->Wrappers()[1]->Position.x, 1.5f);
    EXPECT_FLOAT_EQ(strip->LeftLimit(), -3);
    EXPECT_FLOAT_EQ(strip->RightLimit(), 3);
}

TEST_F(SceneCreatorPaletteTest, ATallTableShowsAtHalfSizeAndGrowsWhenPulledOutWhileAWallpaperKeepsItsSize) {
    struct Case {
        const char* category;
        float stripScale;
        float pulledScale;
    };
    // The strip allows a height of 3. The table is 6 high and shows at 3 / 6 = 0.5, then grows
    // back to 1 when pulled. The wallpaper is 4 high, shows at 3 / 4 = 0.75 and stays at that
    // scale.
    for (Case c : {Case{"TABLES", 0.5f, 1}, Case{"WALLPAPERS", 0.75f, 0.75f}}) {
        SCOPED_TRACE(c.category);
        drawer->ToggleCategory(c.category);
        Show();
        IObject* shown = Copy(0);
        ASSERT_NE(shown, nullptr);
        EXPECT_FLOAT_EQ(shown->GetTransform()->LocalScale().x, c.stripScale);
        EXPECT_NEAR(shown->Bottom(), RestLine(), 0.05f) << "standing on the rest line";
        EXPECT_LE(shown->Height(), PaletteWrapper::MAX_HEIGHT + 0.001f);
        Vector2 from = At(shown);
        Down(0, Screen(from));
        // The finger goes up in steps of one unit; the last one is clearly past the two units that
        // a pull needs.
        for (float dy : {1.0f, 2.0f, 3.0f}) MoveTo(0, Screen({from.x, from.y + dy}));
        std::vector<IObject*> pulled = Pulled();
        ASSERT_EQ(pulled.size(), 1u);
        IObject* copy = pulled[0];
        EXPECT_EQ(Input()->GetPointerEventListener(0), copy) << "the finger drags the new copy";
        EXPECT_EQ(copy->PrefabGuid(), shown->PrefabGuid());
        // The pulled copy hangs under the system and not under the strip, so scrolling or changing
        // the category does not carry it along.
        EXPECT_EQ(copy->GetTransform()->Parent(), system->GetTransform());
        // The growth takes several frames, so the scale is read only after they have run.
        Step(60);
        EXPECT_NEAR(copy->GetTransform()->LocalScale().x, c.pulledScale, 0.001f);
        EXPECT_EQ(Copy(0), shown) << "the strip keeps its copy";
        // The copy goes and the finger is lifted, so the next case starts with no pulled objects
        // and with pointer 0 free.
        engine::World::DestroyImmediate(copy->GetSceneObject());
        engine::Input::InjectPointerUp(0, Screen({from.x, from.y + 3}));
        Step();
        drawer->TogglePalette(State::Hidden);
    }
}

TEST_F(SceneCreatorPaletteTest, APullNeedsAPressOnACopyAndTwoUnitsUpwardsWhileASwipeScrollsAndFlings) {
    Show();
    // A press beside the copies and a long way up: the strip only.
    Down(0, Screen(OnDrawer(6)));
    MoveTo(0, Screen(OnDrawer(6, 2.5f)));
    EXPECT_TRUE(Pulled().empty());
    EXPECT_EQ(Input()->GetPointerEventListener(0), drawer);
    Up(0, Screen(OnDrawer(6, 2.5f)));
    Step(60);

    // On a copy, 1.8 up is not yet a pull; 2.2 is.
    Vector2 chair = At(Copy(1));
    Down(0, Screen(chair));
    MoveTo(0, Screen({chair.x, chair.y + 1.8f}));
    EXPECT_TRUE(Pulled().empty());
    MoveTo(0, Screen({chair.x, chair.y + 2.2f}));
    EXPECT_EQ(Pulled().size(), 1u);
    // Once the copy has the finger, the strip must let go of it, or the same drag would also
    // scroll.
    EXPECT_EQ(strip->DragPointerId(), CreatorContent::EMPTY);
    Up(0, Screen({chair.x, chair.y + 2.2f}));
    Step(60);
    // Removes the pulled chair, so that the later check for no pulled objects speaks only of the
    // swipe.
    for (IObject* o : Pulled()) engine::World::DestroyImmediate(o->GetSceneObject());

    // Sideways: the strip follows the finger, then glides five last steps on, within its limits.
    float stripX = strip->GetTransform()->LocalPosition().x;
    Down(0, Screen(OnDrawer(-2)));
    // Three moves of 0.5 make 1.5, and the strip has to cover all of it, with no dead zone at the
    // start.
    for (float x : {-1.5f, -1.0f, -0.5f}) MoveTo(0, Screen(OnDrawer(x)));
    EXPECT_NEAR(strip->GetTransform()->LocalPosition().x, stripX + 1.5f, 0.01f) << "all the way under the finger";
    Up(0, Screen(OnDrawer(-0.5f)));
    // The last move was 0.5, so the glide adds 5 * 0.5 = 2.5 and the target lies 4 from the start.
    EXPECT_NEAR(strip->TargetPosition(), stripX + 1.5f + 5 * 0.5f, 0.01f);
    EXPECT_TRUE(Pulled().empty());
    Step(60);
    // The limit applies to where the strip comes to rest. With two chairs it is 3, so a strip that
    // began at 0 stops at 3 and not at its target of 4.
    EXPECT_NEAR(strip->GetTransform()->LocalPosition().x, std::min(stripX + 4.0f, strip->RightLimit()), 0.01f);
}

TEST_F(SceneCreatorPaletteTest, ATappedFloorPaperPapersTheFloorAndATappedChairClosesTheDrawer) {
    drawer->ToggleCategory("FLOORPAPERS");
    Show();
    IObject* paper = Copy(0);
    ASSERT_NE(paper, nullptr);
    // Down and up at the same point with no move between them make a tap.
    Down(0, Screen(At(paper)));
    Up(0, Screen(At(paper)));
    Step();
    EXPECT_EQ(floor->currentFloorpaperGuid, "floorpaper-moss");
    // The floor shows the very sprite of the strip's copy, compared by pointer.
    EXPECT_EQ(floor->renderer->sprite, paper->GetComponent<engine::SpriteRenderer>()->sprite);
    EXPECT_EQ(Copy(0), paper) << "the paper stays in the strip";
    EXPECT_EQ(drawer->IsShowing, State::Visible);

    drawer->ToggleCategory("CHAIRS");
    // Gives the new category time to load before its first copy is tapped.
    Step(200);
    Down(0, Screen(At(Copy(0))));
    Up(0, Screen(At(Copy(0))));
    Step();
    // A chair does not use up the tap as the paper did, so it reaches the drawer, which closes.
    EXPECT_EQ(drawer->IsShowing, State::Hidden) << "the tap went on to the scroller";
    EXPECT_TRUE(Pulled().empty());
}

TEST_F(SceneCreatorPaletteTest, ASecondFingerOnTheDrawerIsNotTaken) {
    Show();
    Down(0, Screen(OnDrawer(6)));
    Down(1, Screen(OnDrawer(-6)));
    // The strip follows one finger at a time and keeps the first; the second is refused and not
    // put in its place.
    EXPECT_EQ(strip->DragPointerId(), 0);
    EXPECT_NE(Input()->GetPointerEventListener(1), drawer);
    MoveTo(1, Screen(OnDrawer(-4)));
    // The second finger moved 2 units sideways, which would have shifted the target had it been
    // taken.
    EXPECT_NEAR(strip->TargetPosition(), 0, 0.001f) << "the second finger moves nothing";
}

TEST_F(SceneCreatorPaletteTest, TheDrawerSlidesWithTheCameraOffsetAndTheCategoryButtons) {
    // With the camera 17.8 wide this is 8.9 - 1 = 7.9, one unit in from the right edge.
    const float toggleX = system->cameraSize.x * 0.5f - 1;
    engine::Transform* row = drawer->toggleButton->GetTransform()->Parent();
    // Child 0 of the row is the toggle, so the categories start at child 1.
    auto button = [&](int i) { return row->GetChild(i + 1)->LocalPosition(); };
    Step(100);
    EXPECT_NEAR(drawer->GetTransform()->LocalPosition().y, -6, 0.001f);
    EXPECT_FLOAT_EQ(drawer->toggleButton->GetTransform()->LocalPosition().x, toggleX);
    // While the drawer is hidden, the category buttons are gathered at the toggle's x.
    for (int i : {0, 9}) {
        EXPECT_NEAR(button(i).x, toggleX, 0.001f);
        EXPECT_NEAR(button(i).y, -0.6f, 0.001f);
    }
    EXPECT_FALSE(drawer->toggleButton->GetComponent<engine::Animator>()->GetBool("IsShowing"));

    Show();
    EXPECT_TRUE(drawer->toggleButton->GetComponent<engine::Animator>()->GetBool("IsShowing"));
    EXPECT_NEAR(drawer->GetTransform()->LocalPosition().y, -3.5f, 0.001f);
    EXPECT_NEAR(drawer->camOffsetY, -2, 0.001f);
    // Shown, the buttons spread to the left in steps of 2.15: button 0 stands at 7.9 - 2.15 = 5.75
    // and button 9 at 7.9 - 21.5 = -13.6.
    for (int i : {0, 9}) EXPECT_NEAR(button(i).x, toggleX - 2.15f * (i + 1), 0.001f);
    EXPECT_NEAR(camera->GetTransform()->LocalPosition().y, -2, 0.01f) << "the camera follows the offset";

    // Leaving create mode: below the hidden place, the camera offset back to its hidden value.
    drawer->TogglePalette(State::NA);
    Step(200);
    EXPECT_LT(drawer->GetTransform()->LocalPosition().y, -6 - 2);
    EXPECT_NEAR(drawer->camOffsetY, 0, 0.001f);
    for (int i : {0, 9}) EXPECT_NEAR(button(i).x, toggleX, 0.001f);
}

TEST_F(SceneCreatorPaletteTest, EntriesItCannotShowAreSkippedAndTheRestLoad) {
    drawer->ToggleCategory("TOYS");
    Show();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "-", "-", "ball"}));
    // A skipped slot stays in the list, so slot numbers still match the entries of the catalogue.
    for (size_t i : {0u, 1u, 2u}) EXPECT_TRUE(strip->Wrappers()[i]->IsSkipped()) << i;
    // The ball is the only slot with a width, so it is centred at 0. Counting the skipped ones
    // would push it to the right.
    EXPECT_FLOAT_EQ(strip->Wrappers()[3]->Position.x, 0) << "the skipped slots take no room";
    EXPECT_NEAR(Copy(3)->Bottom(), RestLine(), 0.05f);
    // Only the ball's copy may be under the strip. A copy made just to measure the flat thing has
    // to be removed again when its slot is skipped.
    EXPECT_EQ(strip->GetTransform()->ChildCount(), 1) << "no copy of the flat thing is left behind";
}

TEST_F(SceneCreatorPaletteTest, ACategoryReplacedWhileLoadingLeavesNoCopiesOfItsOwn) {
    Show();
    drawer->ToggleCategory("TOYS");
    // A single frame, so that the change to TABLES comes while the toys may still be loading.
    Step();
    drawer->ToggleCategory("TABLES");
    Step(60);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"table-6"}));
    std::vector<std::string> under;
    // Walks the strip's real children, because Shown lists only copies that a slot refers to and
    // would miss one left over from the toys.
    for (engine::Transform* t : strip->GetTransform()->Children()) under.push_back(t->GetSceneObject()->Name());
    EXPECT_EQ(under, (std::vector<std::string>{"table-6"}));
}

} // namespace
