// The palette's pages: their size, how a list is cut into pages and which page shows first, the
// finger that pulls a character out or turns the page, a character dropped back, the random load
// order, and a page switch that outlives its palette.
#include "PaletteScene.h"

#include "characters/palette/BatchPaletteContent.h"
#include "characters/palette/CharacterPalette.h"
#include "characters/palette/CharacterPaletteContent.h"
#include "characters/palette/PalettePlaceHolder.h"

#include "shell/flow/SceneBuilder.h"

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

using palettetest::Pet;

// Guids(3) gives g0, g1, g2. A count of 0 gives an empty list, which Load(0) uses for a palette
// without characters.
std::vector<std::string> Guids(int count) {
    std::vector<std::string> guids;
    for (int i = 0; i < count; ++i) guids.push_back("g" + std::to_string(i));
    return guids;
}

class PalettePagesTest : public palettetest::PaletteScene {
protected:
    void SetUp() override {
        PaletteScene::SetUp();
        // The page size depends on the memory: at 2000 MB a page has one slot less. With 8000 MB
        // and the view 10 units wide, pages have 5 slots, and the page numbers in the tests below
        // count on that.
        engine::Device::Settings().facts.systemMemoryMB = 8000;
        engine::SceneObject* cam = Make("Main Camera", nullptr, {0, 0, InteractiveSystem::CAMERA_Z});
        camera = cam->AddComponent<engine::Camera>();
        system->SetCamera(camera);
        system->cameraSize = {10, 10};

        engine::SceneObject* o = Make("CharacterPalette", nullptr, {0, 50, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({10, 3});
        palette = o->AddComponent<CharacterPalette>();
        // Hidden and shown positions are both -3, so the tests can put fingers and characters at y
        // -3 whichever state the drawer was last given.
        palette->paletteHidePosition = palette->paletteShowPosition = -3;
        palette->animationSelector = picker;
        engine::SceneObject* row = Make("Content", o->GetTransform());
        pages = row->AddComponent<BatchPaletteContent>();
        pages->leftScroll = Make("Left", o->GetTransform())->GetTransform();
        pages->rightScroll = Make("Right", o->GetTransform())->GetTransform();
        entry = std::make_shared<CharacterPaletteData>();
        entry->island = IslandNames::AnimalTown;
        // The palette shares this entry with the fixture, so a test can change adultGUIDs after
        // SetUp and the next OnSceneLoaded sees the new list.
        palette->data = {entry};
        SceneBuilderSlot::characterPalette = palette;

        engine::SceneObject* ph = engine::SceneObject::CreateTemplate("PlaceHolder");
        ph->AddComponent<engine::BoxCollider2D>();
        ph->AddComponent<PalettePlaceHolder>();
        assets.byPath[PalettePlaceHolder::TEMPLATE_PATH] = std::make_shared<engine::Prefab>(ph);
        // Templates exist for g0 to g11. A guid outside that range, such as "nobody", makes no
        // object and its slot keeps the placeholder.
        for (const std::string& guid : Guids(12)) PetTemplate(guid);
    }

    // The palette loaded with these adults, shown, and the first page switch done.
    void Load(int adults, const std::string& tabs = "{}") {
        // The guid list and the stored tabs must be in place before OnSceneLoaded, because the
        // pages are cut from the guids that no stored tab already has in the scene.
        entry->adultGUIDs = Guids(adults);
        Store("SystemTabs.json", tabs);
        Run(palette->OnSceneLoaded(system, {{"worldName", "AnimalTown"}}));
        palette->TogglePalette(State::Visible);
        Settle();
    }
    // Long enough for the row to arrive and a page of up to 7 to fill.
    void Settle() {
        for (int i = 0; i < 120; ++i) Step();
    }
    std::vector<size_t> PageSizes() const {
        // Counts slots, not visible characters: pages that aren't shown hold placeholders and
        // still report their full size.
        std::vector<size_t> sizes;
        for (const auto& page : pages->batches) sizes.push_back(page->paletteObjects.size());
        return sizes;
    }
    std::vector<std::string> ShownGuids() const {
        std::vector<std::string> guids;
        for (PaletteObject* o : palette->GetCharacterLoadedInPalette()) guids.push_back(o->PreferredGuid());
        return guids;
    }
    static engine::Vector2 Centre(PaletteObject* o) {
        engine::Vector3 c = o->TouchCollider()->GetBounds().center;
        return {c.x, c.y};
    }
    bool Arrow(const engine::Ref<engine::Transform>& arrow) const { return arrow->GetSceneObject()->ActiveSelf(); }
    // A finger from `from` to `to` in one move, held for a few frames.
    IObject* Drag(engine::Vector2 from, engine::Vector2 to, bool release = true) {
        // The drag's return value tells who holds the finger afterwards: the palette itself, or a
        // character that was pulled out. The palette gets the release only while it is still the
        // holder. With release false the finger stays down and the caller has to lift it through
        // whoever holds it.
        palette->OnPointerDown(from, 1);
        Step(2);
        IObject* holder = palette->OnPointerDrag(to, 1);
        Step(2);
        if (release && holder == palette) palette->OnPointerUp(to, 1);
        return holder;
    }

    engine::Camera* camera = nullptr;
    CharacterPalette* palette = nullptr;
    BatchPaletteContent* pages = nullptr;
    std::shared_ptr<CharacterPaletteData> entry;
};

TEST_F(PalettePagesTest, ThePageSizeFollowsTheViewTheGapAndTheDevicesMemory) {
    struct Case {
        float view, gap;
        int memoryMB, expected;
    };
    // 10 / 2 gives 5 slots; 18 / 2 would give 9 but is held to 7; 3 / 2 gives 1. Memory of 2000 MB
    // lowers 5 to 4, and 2001 MB no longer does, so the limit itself belongs to the small devices.
    const Case cases[] = {{10, 2, 8000, 5}, {18, 2, 8000, 7}, {10, 2, 2000, 4}, {3, 2, 8000, 1}, {10, 2, 2001, 5}};
    Load(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + " wide, " + std::to_string(c.memoryMB) + " MB");
        system->cameraSize.x = c.view;
        pages->gap = c.gap;
        engine::Device::Settings().facts.systemMemoryMB = c.memoryMB;
        pages->SetBatchSize();
        EXPECT_EQ(pages->BatchSize, c.expected);
    }
}

TEST_F(PalettePagesTest, ElevenGuidsMakeThreePagesAndTheMiddleOneLoadsFirst) {
    // 11 guids at 5 a page make 5 + 5 + 1. Index 1 is the middle page, so it starts at guid 1 * 5
    // = g5.
    Load(11);
    EXPECT_EQ(PageSizes(), (std::vector<size_t>{5, 5, 1}));
    EXPECT_EQ(pages->batchIndex, 1);
    EXPECT_EQ(ShownGuids(), (std::vector<std::string>{"g5", "g6", "g7", "g8", "g9"}));
    for (PaletteObject* o : palette->GetCharacterLoadedInPalette()) {
        EXPECT_TRUE(o->inPalette);
        EXPECT_EQ(o->LocalScale(), (engine::Vector3{0.6f, 0.6f, 0.6f}));
    }
    // The pages lie a view apart, the row centred on the shown one; the others hold placeholders.
    EXPECT_FLOAT_EQ(pages->batches[0]->GetTransform()->LocalPosition().x, -10);
    EXPECT_NEAR(pages->GetTransform()->LocalPosition().x, 0, 0.01f);
    EXPECT_TRUE(dynamic_cast<PalettePlaceHolder*>(pages->batches[0]->paletteObjects[0].Get()));
    EXPECT_TRUE(Arrow(pages->leftScroll) && Arrow(pages->rightScroll));
}

TEST_F(PalettePagesTest, TwoPagesShowTheLeftOneAndObjectsInTheSceneGetNoSlot) {
    // g1 already stands in the room, so 6 of the 7 guids need a slot: 5 + 1. The first page closes
    // the gap and runs on to g5 instead of leaving a hole after g0.
    Load(7, R"({"LivingRoom":{"characters":{"g1":{"pos_x":"0","pos_y":"0","pos_z":"0"}}}})");
    EXPECT_EQ(PageSizes(), (std::vector<size_t>{5, 1}));
    EXPECT_EQ(pages->batchIndex, 0);
    EXPECT_EQ(ShownGuids(), (std::vector<std::string>{"g0", "g2", "g3", "g4", "g5"}));
    EXPECT_FALSE(Arrow(pages->leftScroll));
    EXPECT_TRUE(Arrow(pages->rightScroll));
}

TEST_F(PalettePagesTest, WhenEveryObjectIsInTheSceneThereIsNoPageAndSwipesDoNothing) {
    Load(2, R"({"LivingRoom":{"characters":{"g0":{"pos_x":"0","pos_y":"0","pos_z":"0"},)"
            R"("g1":{"pos_x":"1","pos_y":"0","pos_z":"0"}}}})");
    EXPECT_TRUE(pages->batches.empty());
    EXPECT_EQ(pages->batchIndex, -1);
    // With no pages the index is -1, and a swipe must not move on from it to a page that doesn't
    // exist.
    pages->OnSwipe(true);
    EXPECT_EQ(pages->nextBatchIndex, -1);
    EXPECT_FALSE(Arrow(pages->leftScroll));
    EXPECT_FALSE(Arrow(pages->rightScroll));
    EXPECT_TRUE(palette->GetCharacterLoadedInPalette().empty());
}

TEST_F(PalettePagesTest, AFingerThatMovesUpHalfAUnitOverACharacterPullsItOut) {
    struct Case {
        float up;
        bool pulled;
    };
    // The limit is inclusive: 0.49 up leaves the character in its slot, 0.5 pulls it out.
    for (const Case& c : {Case{0.49f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.up);
        Load(3);
        PaletteObject* g1 = palette->GetCharacterLoadedInPalette()[1];
        engine::Vector2 at = Centre(g1);
        // The finger stays down because the two outcomes have different holders. In the case
        // without a pull, the palette is told of the release further down.
        IObject* holder = Drag(at, {at.x, at.y + c.up}, false);
        GameSystemHandler& handler = system->gameplay;
        auto* tab = dynamic_cast<ISystemTab*>(handler.Tab.get());
        if (c.pulled) {
            EXPECT_EQ(holder, g1) << "the character takes the finger";
            EXPECT_FALSE(g1->inPalette);
            EXPECT_EQ(ShownGuids(), (std::vector<std::string>{"g0", "g2"}));
            EXPECT_EQ(palette->currentTab->characters, (std::vector<std::string>{"g0", "g2"}));
            // Pulling out moves the guid from the palette's tab to the scene's tab, where it
            // starts with an empty record.
            EXPECT_EQ(tab->characters["g1"], engine::Json::object());
            EXPECT_TRUE(palette->IsObjectInCurrentScene(g1));
        } else {
            EXPECT_EQ(holder, palette);
            palette->OnPointerUp({at.x, at.y + c.up}, 1);
            EXPECT_EQ(ShownGuids(), (std::vector<std::string>{"g0", "g1", "g2"}));
            EXPECT_FALSE(tab->characters.contains("g1"));
        }
        // Each round loads the palette anew, so the pages are unloaded and given a frame to go
        // before the next Load.
        palette->OnSceneUnload();
        Step();
    }
}

TEST_F(PalettePagesTest, ASwipeOfMoreThanFiveUnitsTurnsThePageAndTheLastPageStays) {
    Load(15); // pages of 5: the middle one shows
    ASSERT_EQ(pages->batchIndex, 1);
    struct Case {
        const char* what;
        float dx;
        int page;
    };
    // The rows run on from page 1, each starting where the last one ended: 1, 2, 2, 1. Unlike the
    // upward pull, this limit is exclusive, as exactly 5 units doesn't turn the page.
    const Case cases[] = {
        {"5 units left: settles back", -5, 1},
        {"more than 5 left: the next page", -5.5f, 2},
        {"more than 5 left on the last page: stays", -5.5f, 2},
        {"more than 5 right: back", 5.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The finger keeps its height, so the move can't count as pulling a character up and out.
        Drag({0, -3}, {c.dx, -3});
        Settle();
        EXPECT_EQ(pages->batchIndex, c.page);
        // The row moves opposite to the page it shows: page 2 lies at x 10 in the row, so the row
        // must stand at -10 to bring it to the centre.
        EXPECT_NEAR(pages->GetTransform()->LocalPosition().x, -pages->batches[static_cast<size_t>(c.page)]->GetTransform()->LocalPosition().x, 0.1f);
        // Page 2 starts at 2 * 5 = g10. Just the front is compared, since the templates end at g11
        // and the last three guids of that page make no object.
        EXPECT_EQ(ShownGuids().front(), "g" + std::to_string(c.page * 5));
        // Looks at a neighbour of the shown page: page 0 when page 1 shows, page 1 when page 2
        // shows.
        EXPECT_TRUE(dynamic_cast<PalettePlaceHolder*>(pages->batches[c.page == 1 ? 0 : 1]->paletteObjects[0].Get()))
            << "the page left holds placeholders again";
    }
    EXPECT_TRUE(Arrow(pages->leftScroll));
    EXPECT_TRUE(Arrow(pages->rightScroll));
}

TEST_F(PalettePagesTest, ACharacterDroppedBetweenTwoJoinsThemThereAndTheOthersGlideApart) {
    Load(3);
    std::vector<PaletteObject*> shown = palette->GetCharacterLoadedInPalette();
    ASSERT_EQ(shown.size(), 3u);
    engine::Vector2 at = Centre(shown[2]);
    Drag(at, {at.x, at.y + 1}, false); // g2 pulled out
    PaletteObject* g2 = shown[2];
    // Drag left the finger down and g2 took it over, so g2 gets the release, not the palette.
    g2->OnPointerUp({at.x, at.y + 1}, 1);
    Step(30);
    ASSERT_FALSE(g2->inPalette);
    // The midpoint of g0 and g1 decides the slot: dropped there, g2 must land between them rather
    // than back at the end where it came from.
    float between = (shown[0]->Position().x + shown[1]->Position().x) / 2;
    g2->SetPosition({between, shown[0]->Position().y, 0});
    // Read before the drop, because the drop sets the neighbours moving.
    float leftBefore = shown[0]->GetTransform()->LocalPosition().x;

    EXPECT_TRUE(pages->OnCharacterDropped(g2));
    EXPECT_EQ(ShownGuids(), (std::vector<std::string>{"g0", "g2", "g1"}));
    EXPECT_TRUE(g2->inPalette);
    EXPECT_FALSE(palette->IsObjectInCurrentScene(g2));
    EXPECT_FALSE(dynamic_cast<ISystemTab*>(system->gameplay.Tab.get())->characters.contains("g2"));
    // The shown order follows the drop position, but the tab's list follows the order of adding:
    // the pull took g2 off the list and the drop put it at the end.
    EXPECT_EQ(palette->currentTab->characters, (std::vector<std::string>{"g0", "g1", "g2"}));
    Step(30);
    EXPECT_LT(shown[0]->GetTransform()->LocalPosition().x, leftBefore - 1) << "the first glides left";
    EXPECT_NEAR(g2->GetTransform()->LocalPosition().x, 0, 0.1f);
    EXPECT_FALSE(pages->OnCharacterDropped(nullptr));
}

TEST_F(PalettePagesTest, ADropWithNoPageShownMakesAPageForIt) {
    // The single guid stands in the room, so no slot is left and the palette starts without a
    // page.
    Load(1, R"({"LivingRoom":{"characters":{"g0":{"pos_x":"0","pos_y":"0","pos_z":"0"}}}})");
    ASSERT_TRUE(pages->batches.empty());
    Pet* g0 = dynamic_cast<Pet*>(system->gameplay.paletteObjects[0].Get());
    ASSERT_NE(g0, nullptr);
    // A mark on this very object, read again once the new page has settled.
    g0->mood = "back home";

    EXPECT_TRUE(pages->OnCharacterDropped(g0));
    // The scene lets go of the character at once, while the page that shows it needs the frames of
    // Settle.
    EXPECT_FALSE(palette->IsObjectInCurrentScene(g0));
    Settle();
    EXPECT_EQ(pages->batchIndex, 0);
    ASSERT_EQ(palette->GetCharacterLoadedInPalette().size(), 1u);
    EXPECT_EQ(palette->GetCharacterLoadedInPalette()[0], g0) << "the same object, not a new copy";
    EXPECT_EQ(g0->mood, "back home");
    EXPECT_TRUE(g0->inPalette);
    EXPECT_TRUE(g0->GetSceneObject()->ActiveInHierarchy());
}

TEST_F(PalettePagesTest, TheOpenDrawerTakesACharacterAndPassesATapToThePageCharacterUnderIt) {
    Load(2);
    CharacterBehaviour* mum = AddCharacter("Mum", {0, -3, 0});
    Pet* stray = Add<Pet>("Stray", {0, -3, 0});
    // The refusal has to be tried before the drawer takes mum, since the same character is then
    // accepted with the drawer open.
    palette->TogglePalette(State::Hidden);
    EXPECT_FALSE(palette->OnHandleInteractee(mum)) << "a hidden drawer refuses";
    palette->TogglePalette(State::Visible);
    EXPECT_FALSE(palette->OnHandleInteractee(stray)) << "a pet is not a character";
    EXPECT_TRUE(palette->OnHandleInteractee(mum));
    EXPECT_TRUE(mum->inPalette);
    EXPECT_EQ(ShownGuids().size(), 3u);

    // Read after mum has joined, because a newcomer shifts the characters already on the page.
    engine::Vector2 at = Centre(palette->GetCharacterLoadedInPalette()[0]);
    EXPECT_TRUE(palette->OnTap(at, 1));
    EXPECT_FALSE(palette->OnTap({at.x, at.y + 5}, 1)) << "nothing there";
}

TEST_F(PalettePagesTest, ALoadOrderIsAPermutationAndEachSlotComesFirstAboutEquallyOften) {
    // A fixed seed makes the counts below the same on each run.
    engine::Random::Seed(7);
    constexpr int kSlots = 5, kRuns = 5000;
    std::map<int, int> first;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> order = Batch::GetRandomOrder(kSlots);
        // A copy is sorted, since the drawn order is still needed for its first slot.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
        ++first[order[0]];
    }
    // Each slot should come first about 5000 / 5 = 1000 times; the tolerance of 15 % accepts 850
    // to 1150.
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_NEAR(first[slot], kRuns / kSlots, kRuns / kSlots * 0.15) << slot;
    EXPECT_EQ(Batch::GetRandomOrder(1), (std::vector<int>{0}));
    EXPECT_TRUE(Batch::GetRandomOrder(0).empty());
}

TEST_F(PalettePagesTest, AGuidThatMakesNoObjectKeepsItsPlaceholderAndThePageCompletes) {
    entry->adultGUIDs = {"g0", "nobody", "g1"};
    Run(palette->OnSceneLoaded(system, {{"worldName", "AnimalTown"}}));
    Settle();
    Batch* shown = pages->ShownBatch();
    ASSERT_NE(shown, nullptr);
    // The page must count as loaded although its middle slot never got an object; waiting for
    // "nobody" would leave the page unfinished.
    EXPECT_TRUE(shown->IsLoaded);
    EXPECT_TRUE(dynamic_cast<PalettePlaceHolder*>(shown->paletteObjects[1].Get()));
    EXPECT_EQ(ShownGuids()[0], "g0");
}

TEST_F(PalettePagesTest, LeavingTheSceneStoresTheShownCharactersAndDisposesThePages) {
    Load(3);
    auto* g0 = dynamic_cast<Pet*>(palette->GetCharacterLoadedInPalette()[0]);
    g0->mood = "dozing";
    // Reads as false once the page is destroyed, so it can be asked after the unload when a raw
    // pointer could not.
    engine::Ref<Batch> page(pages->ShownBatch());
    palette->OnSceneUnload();
    Step();
    EXPECT_FALSE(page);
    EXPECT_TRUE(pages->batches.empty());
    // Stored answers "(none)" when there is no file, and that doesn't parse. The empty Json then
    // makes the mood check fail instead of an empty optional being read.
    engine::Json states = engine::json::Parse(Stored("CharacterPalette.json")).value_or(engine::Json());
    EXPECT_EQ(states["g0"]["mood"], "dozing");
}

TEST_F(PalettePagesTest, ASwitchOnTheSceneBuilderEndsOnceItsPaletteIsGone) {
    engine::SceneObject* shell = engine::SceneObject::Create("Shell");
    shell->AddComponent<SceneBuilder>();
    entry->adultGUIDs = Guids(3);
    Run(palette->OnSceneLoaded(system, {{"worldName", "AnimalTown"}}));
    Step(3); // the switch is loading the page, 0.1 s per character
    // The palette goes while its page is still filling. The frames that follow give the switch,
    // which runs on the scene builder and so isn't stopped with the palette, its chance to notice
    // and end.
    engine::World::Destroy(palette->GetSceneObject());
    Step();
    for (int i = 0; i < 60; ++i) Step(); // no use of the gone content
    EXPECT_FALSE(SceneBuilderSlot::characterPalette);
    engine::World::DestroyImmediate(shell);
}

TEST(CharacterPaletteContentTest, RearrangeElementsPutsTheLastInTheMiddleThenAlternatesOutwards) {
    struct Case {
        std::vector<int> in, out;
    };
    // The list is taken from its end: for 1 to 5, 5 goes in the middle, 4 to its left, 3 to its
    // right, 2 to the far left and 1 to the far right, giving 2 4 5 3 1. With an even count the
    // left side gets the extra one: 1 3 4 2.
    const Case cases[] = {
        {{}, {}}, {{1}, {1}}, {{1, 2}, {1, 2}}, {{1, 2, 3}, {2, 3, 1}}, {{1, 2, 3, 4}, {1, 3, 4, 2}}, {{1, 2, 3, 4, 5}, {2, 4, 5, 3, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(CharacterPaletteContent::RearrangeElements(c.in), c.out);
}

} // namespace
