// A custom room of the scene creator: papers dropped anywhere paper its wall and floor, the room file
// keeps the papers, and the trash bin throws objects away in create mode but gives characters back to
// the character palette.
#include "core/TouchTestScene.h"

#include "shell/creator/IESkinnedWall.h"
#include "shell/creator/IETrash.h"
#include "shell/creator/IOWallpaper.h"

#include "core/ports/CoreAssets.h"
#include "core/ports/CoreStorage.h"
#include "core/ground/IEMainGround.h"
#include "core/interaction/IOSimple.h"

#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"

#include <gtest/gtest.h>

#include <map>

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace creatortest {

// Each call makes a new sprite over the whole of a new 4 x 4 texture. The tests compare sprites by
// pointer, so two pictures differ even when they are given the same name.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    auto texture = std::make_shared<engine::Texture>(4, 4, name);
    return engine::Sprite::Create(texture, engine::Rect{0, 0, 4, 4});
}

// Takes every object it is offered, noting it; lies under the bin as the next candidate of a drop.
class Catcher : public IEntity {
    ENGINE_COMPONENT(Catcher, IEntity)
public:
    void Init() override { id = ID::GROUNDSURFACE; }
    // Accepts whatever is offered, which ends the search for a taker. The name is copied rather
    // than the pointer kept, so the record stays readable after the object is destroyed.
    bool OnHandleInteractee(IObject* interactee) override {
        caught.push_back(interactee->GetSceneObject()->Name());
        return true;
    }
    std::vector<std::string> caught;
};

class Character : public PaletteItem {
    ENGINE_COMPONENT(Character, PaletteItem)
public:
    void Init() override { id = ID::CHARACTER; }
    std::string PreferredGuid() const override { return GetSceneObject()->Name(); }
};

// The palette's page: takes a character under itself, as the real page does.
class Page : public PalettePage {
    ENGINE_COMPONENT(Page, PalettePage)
public:
    // The position is noted before the reparenting, so droppedAt holds where the character was
    // when it was offered, whatever the new parent does to it. A null item is refused and leaves
    // no note.
    bool OnCharacterDropped(PaletteItem* o) override {
        if (!o) return false;
        droppedAt.push_back(o->Position());
        o->GetTransform()->SetParent(GetTransform(), true);
        return true;
    }
    std::vector<Vector3> droppedAt;
};

class Drawer : public SceneCreatorPalette {
    ENGINE_COMPONENT(Drawer, SceneCreatorPalette)
public:
    void Init() override {}
    // Showing is a plain flag here. With Init emptied as well, the test can build the drawer from
    // a bare object and a collider and may also set IsShowing directly.
    void TogglePalette(State s) override { IsShowing = s; }
};

class Templates : public CoreAssets {
public:
    // An unknown guid gives null, which is how a test plays a paper that cannot be found. A known
    // guid gives the same prefab at every call.
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string& guid) override {
        auto it = byGuid.find(guid);
        return it == byGuid.end() ? nullptr : it->second;
    }
    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string&) override { return nullptr; }
    std::shared_ptr<MergerScriptable> MergerDataAsset() override { return nullptr; }
    std::map<std::string, std::shared_ptr<engine::Prefab>> byGuid;
};

class Files : public CoreStorage {
public:
    // The operation is already complete when it is returned, so no frames pass for the read
    // itself. A name that was never written gives defaultText, not a failure.
    std::shared_ptr<ReadOperation> Read(const std::string& name, const std::string& defaultText) override {
        auto read = std::make_shared<ReadOperation>();
        auto it = files.find(name);
        read->text = it == files.end() ? defaultText : it->second;
        read->Complete();
        return read;
    }
    bool Write(const std::string& name, std::string_view text) override {
        files[name] = std::string(text);
        return true;
    }
    bool WriteBytes(const std::string& name, std::span<const std::uint8_t> bytes) override {
        files[name] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    bool Rename(const std::string&, const std::string&) override { return false; }
    std::map<std::string, std::string> files;
};

} // namespace creatortest

ENGINE_REGISTER_NAMED(creatortest::Catcher, "creatortest::Catcher", creatortest_Catcher)
ENGINE_REGISTER_NAMED(creatortest::Character, "creatortest::Character", creatortest_Character)
ENGINE_REGISTER_NAMED(creatortest::Page, "creatortest::Page", creatortest_Page)
ENGINE_REGISTER_NAMED(creatortest::Drawer, "creatortest::Drawer", creatortest_Drawer)

namespace {
using namespace creatortest;

// The room, 40 x 10 around the camera: the wall above y = -1, the floor and the main ground below
// y = -2, empty between; the bin on the floor at the left, over a catcher.
class SceneCreatorRoomTest : public touchtest::TouchScene {
protected:
    void BuildRoom() override {
        // The base goes first because room and system, used below, belong to it. The instances set
        // next are members of this fixture, so TearDown has to take them out again before the
        // fixture dies.
        TouchScene::BuildRoom();
        CoreAssets::SetInstance(&templates);
        CoreStorage::SetInstance(&storage);
        ground = MakeEntity<IEMainGround>("Ground", nullptr, {0, -4, 20}, {40, 2});
        ground->width = 40;
        ground->height = 2;
        ground->depth = 50;
        // The wall's picture sits on an object of its own and is handed over through
        // wall->renderer below. The floor differs: its renderer is on its own object and
        // floor->renderer is not set here, yet the tests read the picture through it.
        wallPicture = Make("WallPicture", room->GetTransform(), {0, 2, 40})->AddComponent<engine::SpriteRenderer>();
        wallPicture->sprite = wallEditorPicture;
        wall = MakeEntity<IESkinnedWall>("Wall", nullptr, {0, 2, 30}, {40, 6});
        wall->width = 40;
        wall->height = 6;
        wall->renderer = wallPicture;
        // With heights centred on their positions, the floor covers y from -5 to -2 (-3.5 plus or
        // minus 1.5) and the wall y from -1 to 5 (2 plus or minus 3), which leaves the gap from -2
        // to -1 that kEmpty aims at.
        floor = MakeEntity<IESkinnedFloor>("Floor", nullptr, {0, -3.5f, 35}, {40, 3});
        floor->GetSceneObject()->AddComponent<engine::SpriteRenderer>()->sprite = floorEditorPicture;
        // Between the bin and the ground in depth, so a drop the bin passes on reaches it before the ground.
        catcher = MakeEntity<Catcher>("Catcher", nullptr, {-6, -3, 10}, {3, 3});
        trash = MakeEntity<IETrash>("Trash", nullptr, {-6, -3, 5}, {2, 2});
        trash->GetSceneObject()->AddComponent<engine::SpriteRenderer>();
        trash->onHoverColor = engine::Color32(255, 0, 0, 128);
        system->creator.skinnedWall = wall;
        system->creator.skinnedFloor = floor;
        system->creator.trash = trash->GetSceneObject();
    }
    void SetUp() override {
        TouchScene::SetUp();
        // The list type is spelled out because the four pointers have different types and a bare
        // braced list of them would not compile.
        for (IEntity* e : std::initializer_list<IEntity*>{wall, floor, catcher, trash}) e->SetISystem(system);
        // With the creator as handler every test starts in create mode. A test that wants play
        // mode sets the gameplay handler over it.
        system->SetISystemHandler(&system->creator);
    }
    void TearDown() override {
        CoreStorage::SetInstance(nullptr);
        CoreAssets::SetInstance(nullptr);
        TouchScene::TearDown();
    }

    // A movable object T, registered, with its own picture when it has a renderer.
    template <typename T> T* MakeMovable(const std::string& name, Vector3 at, const std::string& guid = "") {
        T* object = MakeEntity<T>(name, nullptr, at);
        // The word template is required because the type of object depends on T; without it the
        // compiler would read the angle bracket as a less-than sign. The sprite is named after the
        // object.
        object->GetSceneObject()->template AddComponent<engine::SpriteRenderer>()->sprite = Picture(name);
        object->SetGUID(guid);
        object->SetISystem(system);
        return object;
    }
    // A finger picks the object up, carries it to a world point in steps and lifts there.
    void Drag(IObject* object, Vector2 to) {
        // The start is copied before the finger goes down, because the object moves during the
        // drag and the points between must be measured from a fixed place.
        Vector3 from = object->Position();
        Down(0, ScreenOf({from.x, from.y}));
        // Five equal steps, the last exactly on the target. From (-2, -3) to (4, -3.5) the first
        // point is t = 0.2, so (-0.8, -3.1), and the fifth is (4, -3.5).
        for (int i = 1; i <= 5; ++i) {
            float t = i / 5.0f;
            MoveTo(0, ScreenOf({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        }
        Step(10);
        Up(0, ScreenOf(to));
        // The object may be destroyed by the time this frame is over, so a caller that wants to
        // know must take an engine::Ref before the drag and not touch its raw pointer afterwards.
        Step();
    }
    engine::Color TrashTint() const { return trash->renderer->color; }

    Templates templates;
    creatortest::Files storage;
    // Both editor pictures are kept so that a test can prove by pointer that a surface still shows
    // what it was built with.
    std::shared_ptr<engine::Sprite> wallEditorPicture = Picture("editor wall");
    std::shared_ptr<engine::Sprite> floorEditorPicture = Picture("editor floor");
    IEMainGround* ground = nullptr;
    engine::SpriteRenderer* wallPicture = nullptr;
    IESkinnedWall* wall = nullptr;
    IESkinnedFloor* floor = nullptr;
    Catcher* catcher = nullptr;
    IETrash* trash = nullptr;
};

// The three y values fall in the floor's span, the wall's span and the gap between them. At x = 4
// they are well clear of the bin, which covers x from -7 to -5.
const Vector2 kOnFloor{4, -3.5f}, kOnWall{4, 3}, kEmpty{4, -1.5f};

TEST_F(SceneCreatorRoomTest, APaperDroppedAnywherePapersItsWallOrFloorAndGoes) {
    struct Case {
        const char* where;
        Vector2 at;
        bool wallpaper;
    };
    // No paper is dropped on its own surface: a wallpaper lands on the floor or in the gap, a
    // floor paper on the wall or in the gap. A pass therefore shows that the kind of paper picks
    // the surface, not the place of the drop.
    for (Case c : {Case{"wallpaper on the floor", kOnFloor, true}, Case{"wallpaper on the empty room", kEmpty, true},
                   Case{"floor paper on the wall", kOnWall, false}, Case{"floor paper on the empty room", kEmpty, false}}) {
        SCOPED_TRACE(c.where);
        // The four cases share one room, so each has its own guid and picture. The second
        // wallpaper could not pass on what the first one left on the wall.
        std::string guid = std::string(c.where) + " guid";
        // The cast gives both branches one type; IOWallpaper and IOFloorpaper pointers have no
        // common type that the conditional operator could find by itself.
        IOPaper* paper = c.wallpaper ? static_cast<IOPaper*>(MakeMovable<IOWallpaper>(c.where, {-2, -3, 0}, guid))
                                     : MakeMovable<IOFloorpaper>(c.where, {-2, -3, 0}, guid);
        engine::Ref<IOPaper> handle(paper);
        // Fetched before the drag, since the paper is gone after it. The shared pointer keeps the
        // sprite alive for the comparison.
        std::shared_ptr<engine::Sprite> picture = paper->GetSprite();
        Drag(paper, c.at);
        EXPECT_FALSE(handle) << "the paper disappears";
        if (c.wallpaper) {
            EXPECT_EQ(wallPicture->sprite, picture);
            EXPECT_EQ(wall->currentWallpaperGuid, guid);
            // The extra parentheses keep the macro from splitting its arguments at the comma
            // inside the braces.
            EXPECT_EQ(wall->ToJSON(Json()), (Json{{"wallpaper", guid}}));
        } else {
            EXPECT_EQ(floor->renderer->sprite, picture);
            EXPECT_EQ(floor->currentFloorpaperGuid, guid);
            EXPECT_EQ(floor->ToJSON(Json()), (Json{{"floorpaper", guid}}));
        }
    }
}

TEST_F(SceneCreatorRoomTest, PapersLyingInTheRoomStayUntilAFingerDropsThem) {
    auto* paper = MakeMovable<IOWallpaper>("Stripes", {3, -3, 0}, "stripes");
    engine::Ref<IOWallpaper> handle(paper);
    // The paper lies over the floor while this routine runs, with no finger down at any time.
    // Thirty frames later it must still exist and the wall must still have nothing to save.
    system->StartRoutine(system->StartIObjects()); // the room's settling at load
    Step(30);
    ASSERT_TRUE(handle);
    EXPECT_EQ(wallPicture->sprite, wallEditorPicture);
    EXPECT_EQ(wall->ToJSON(Json()), Json()) << "never papered";
}

TEST_F(SceneCreatorRoomTest, APaperInARoomWithoutWallOrFloorIsThrownAway) {
    // Only the creator's pointers are cleared; the wall and the floor still stand in the scene.
    // The checks after the loop would catch a paper that reached them by another way.
    system->creator.skinnedWall = nullptr;
    system->creator.skinnedFloor = nullptr;
    for (bool wallpaper : {true, false}) {
        IOPaper* paper = wallpaper ? static_cast<IOPaper*>(MakeMovable<IOWallpaper>("W", {-2, -3, 0}, "w"))
                                   : MakeMovable<IOFloorpaper>("F", {-2, -3, 0}, "f");
        engine::Ref<IOPaper> handle(paper);
        Drag(paper, kOnFloor);
        EXPECT_FALSE(handle);
    }
    EXPECT_EQ(wallPicture->sprite, wallEditorPicture);
    EXPECT_EQ(floor->renderer->sprite, floorEditorPicture);
}

TEST_F(SceneCreatorRoomTest, TheRoomFileReopensWithItsPapersAndKeepsTheRoomAsBuiltForUnknownOnes) {
    engine::SceneObject* root = engine::SceneObject::CreateTemplate("Moss");
    root->AddComponent<engine::SpriteRenderer>()->sprite = Picture("moss");
    root->AddComponent<engine::BoxCollider2D>();
    root->AddComponent<IOFloorpaper>()->SetGUID("paper-moss");
    // The key is the guid that the room file names. The root pointer stays in use below, where its
    // sprite is the one expected on the floor.
    templates.byGuid["paper-moss"] = std::make_shared<engine::Prefab>(root);
    struct Case {
        const char* name;
        Json file;
        bool papered;
    };
    for (const Case& c :
         {Case{"a known floor paper", {{"items", Json::array()}, {"SkinnedFloor", {{"floorpaper", "paper-moss"}}}}, true},
          Case{"an unknown guid", {{"items", Json::array()}, {"SkinnedFloor", {{"floorpaper", "gone"}}}}, false},
          Case{"a never-papered room", {{"items", Json::array()}, {"SkinnedFloor", nullptr}}, false}}) {
        SCOPED_TRACE(c.name);
        // All cases use the same floor, and the first leaves the moss on it. Without this reset
        // the two cases that expect the editor picture would fail.
        floor->renderer->sprite = floorEditorPicture;
        floor->currentFloorpaperGuid.clear();
        // Assigning the whole map also drops what the previous case saved. The file's path is the
        // sceneId passed to OnSceneLoaded with .json added.
        storage.files = {{"custom_rooms/a.json", engine::json::Dump(c.file)}};
        engine::RoutineHandle load =
            system->StartRoutine(system->OnSceneLoaded(Json{{"sceneId", "custom_rooms/a"}, {"createMode", 1}}));
        // The frame limit turns a load that never ends into a failed assertion instead of a
        // hanging test.
        for (int i = 0; i < 100 && load.IsRunning(); ++i) Step();
        ASSERT_FALSE(load.IsRunning());
        if (c.papered) EXPECT_EQ(floor->renderer->sprite, root->GetComponent<engine::SpriteRenderer>()->sprite);
        else EXPECT_EQ(floor->renderer->sprite, floorEditorPicture);

        engine::RoutineHandle unload = system->StartRoutine(system->OnSceneUnload());
        for (int i = 0; i < 10 && unload.IsRunning(); ++i) Step();
        Json saved = *engine::json::Parse(storage.files.at("custom_rooms/a.json"));
        // For the unknown guid this also proves that the file was written anew: "gone" went in and
        // null comes out, so a guid that could not be applied is not carried along.
        EXPECT_EQ(saved["SkinnedFloor"], (c.papered ? Json{{"floorpaper", "paper-moss"}} : Json()));
        EXPECT_EQ(saved["SkinnedWall"], Json());
        EXPECT_EQ(saved["items"], Json::array()) << "the rebuilt paper is no loose object";
    }
}

TEST_F(SceneCreatorRoomTest, TheBinTintsWhileAnObjectIsOverItInCreateModeAndThrowsItAway) {
    // The hover colour is the Color32 set in BuildRoom with each part divided by 255: 255 becomes
    // 1 and the alpha 128 becomes 128 / 255.
    const engine::Color clear(0, 0, 0, 0), hover(1, 0, 0, 128 / 255.0f);
    auto* ball = MakeMovable<IOSimple>("Ball", {4, -3, 0});
    engine::Ref<IOSimple> handle(ball);
    EXPECT_EQ(TrashTint(), clear);

    Down(0, ScreenOf({4, -3}));
    // The finger is driven by hand instead of with Drag because the tint is checked in mid-drag.
    // The bin covers x from -7 to -5, so of these points only the last lies over it.
    for (float x : {2.0f, 0.0f, -2.0f, -4.0f, -6.0f}) MoveTo(0, ScreenOf({x, -3}));
    Step(10);
    EXPECT_EQ(TrashTint(), hover);
    for (float x : {-4.0f, -2.0f, 0.0f, 2.0f}) MoveTo(0, ScreenOf({x, -3}));
    Step(10);
    EXPECT_EQ(TrashTint(), clear) << "left the bin";
    for (float x : {0.0f, -2.0f, -4.0f, -6.0f}) MoveTo(0, ScreenOf({x, -3}));
    Step(10);
    EXPECT_EQ(TrashTint(), hover);
    Up(0, ScreenOf({-6, -3}));
    Step();
    EXPECT_EQ(TrashTint(), clear) << "dropped on it";
    EXPECT_FALSE(handle);
    // The catcher lies right under the bin, so its empty list shows that the bin ended the drop
    // and did not pass the ball on.
    EXPECT_TRUE(catcher->caught.empty());
}

TEST_F(SceneCreatorRoomTest, TheBinRefusesInPlayModeAndWhileTheSceneCreatorPaletteShows) {
    engine::SceneObject* drawer = Make("CreatorPalette", camera->GetTransform());
    drawer->AddComponent<engine::BoxCollider2D>();
    system->creator.palette = drawer->AddComponent<Drawer>();
    struct Case {
        const char* name;
        bool createMode;
        State palette;
        bool tints;
    };
    // Each case gives one reason to refuse. In play mode the bin does not even tint; with the
    // palette up it still tints, yet does not take the ball.
    for (Case c : {Case{"play mode", false, State::Hidden, false}, Case{"palette up", true, State::Visible, true}}) {
        SCOPED_TRACE(c.name);
        system->SetISystemHandler(c.createMode ? static_cast<ISystemHandler*>(&system->creator) : &system->gameplay);
        system->creator.palette->IsShowing = c.palette;
        // The catcher keeps its list between cases, and the check below wants exactly one name, so
        // an old entry would fail it.
        catcher->caught.clear();
        auto* ball = MakeMovable<IOSimple>(c.name, {4, -3, 0});
        engine::Ref<IOSimple> handle(ball);
        Down(0, ScreenOf({4, -3}));
        for (float x : {2.0f, 0.0f, -2.0f, -4.0f, -6.0f}) MoveTo(0, ScreenOf({x, -3}));
        Step(10);
        EXPECT_EQ(TrashTint() == engine::Color(1, 0, 0, 128 / 255.0f), c.tints);
        Up(0, ScreenOf({-6, -3}));
        Step();
        EXPECT_TRUE(handle) << "not thrown away";
        EXPECT_EQ(catcher->caught, (std::vector<std::string>{c.name})) << "released on to the next candidate";
        EXPECT_EQ(TrashTint(), engine::Color(0, 0, 0, 0));
        // The refused ball is still alive. It has to go before the next case puts another one at
        // the same place, and the step lets the destruction take effect.
        ball->DestroySceneObject();
        Step();
    }
}

TEST_F(SceneCreatorRoomTest, AChairThrownAwayGivesItsCharacterBackToThePalette) {
    engine::SceneObject* drawer = Make("CharacterPalette", camera->GetTransform(), {0, 3, 10});
    drawer->AddComponent<engine::BoxCollider2D>();
    auto* palette = drawer->AddComponent<touchtest::FakePalette>();
    auto* page = Make("Page", drawer->GetTransform())->AddComponent<Page>();
    palette->content = page;
    // The palette that takes characters back is set on the gameplay handler, although the creator
    // handler is the active one here.
    system->gameplay.palette = palette;

    auto* chair = MakeMovable<IOSimple>("Chair", {4, -3, 0});
    engine::Ref<IOSimple> chairHandle(chair);
    // Mia is made as a child of the chair, so she would be destroyed along with it unless she is
    // moved to another parent first.
    auto* mia = MakeEntity<Character>("Mia", chair->GetTransform(), {4, -2.5f, 0}, {0.5f, 0.5f});
    mia->SetISystem(system);
    engine::Ref<Character> miaHandle(mia);

    Drag(chair, {-6, -3});
    EXPECT_FALSE(chairHandle) << "the chair is destroyed";
    ASSERT_TRUE(miaHandle) << "the character is rescued";
    EXPECT_EQ(mia->GetTransform()->Parent(), page->GetTransform());
    ASSERT_EQ(page->droppedAt.size(), 1u);
    Vector3 at = drawer->GetTransform()->Position();
    EXPECT_FLOAT_EQ(page->droppedAt[0].x, at.x);
    // The character is offered 10 units below the palette's centre and at the same x. With the
    // palette at y = 3 that is y = -7.
    EXPECT_FLOAT_EQ(page->droppedAt[0].y, at.y - 10);
}

} // namespace
