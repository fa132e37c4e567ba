// The object library's room "Lamps and cupboards", played headless as a child would: taps on the floor
// lamp, the cupboard and the toy chest, the back key, and a second visit that finds them as they were.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/RunHelpers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// A test first lists the room, turns the listed rectangles into taps for a script, plays it, and
// then compares the saved room, the listings and single screenshot pixels. TapOn and Listed read
// output, so they need a listing run before them and must be called before the next Run. The save
// folder lasts from run to run within a test, which is what makes a second visit possible. Item
// and the checks on it work on a parsed copy of the room file.
class LampsAndCupboardsRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) {
        return testsupport::RunGame(dataDir, "--scene LampsAndCupboards " + args, output);
    }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    // A tap at the centre of a listed entity's screen rectangle.
    std::string TapOn(const std::string& name) {
        engine::Json e = Listed(name);
        EXPECT_FALSE(e.is_null()) << name << " is listed: " << output;
        // Without a rectangle there is no place to tap; the failure is already recorded, and the
        // empty text leaves the rest of the script usable.
        if (e.is_null()) return "";
        // The centre is the corner plus half the size: [100, 200, 60, 40] gives a tap at 130 220.
        int x = engine::json::AsInt(e["rect"][0]) + engine::json::AsInt(e["rect"][2]) / 2;
        int y = engine::json::AsInt(e["rect"][1]) + engine::json::AsInt(e["rect"][3]) / 2;
        std::string at = std::to_string(x) + " " + std::to_string(y);
        // Down and up share one point with no move between them, so the touch stays a tap and does
        // not become a drag. The wait gives the tapped thing half a second before the next
        // command.
        return "down 0 " + at + "\nup 0 " + at + "\nwait 0.5\n";
    }
    engine::Json Saved() const {
        return testsupport::SavedRoom(dataDir, "LampsAndCupboards");
    }
    // Searches the room's top level, so a thing inside a holder gives null. The result points into
    // room, which must outlive it; where a guid occurs twice, the first record wins.
    static const engine::Json* Item(const engine::Json& room, const std::string& guid) {
        for (const engine::Json& item : room["items"])
            if (item["guid"] == guid) return &item;
        return nullptr;
    }
    // A screenshot's pixel, counted from the top left.
    engine::Color32 Pixel(const std::filesystem::path& png, int x, int y) {
        // An unreadable picture becomes empty bytes, and if no image comes of it the default
        // colour is returned, so the colour checks of the caller decide the outcome.
        auto image = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(png).value_or(std::vector<std::uint8_t>{}));
        if (!image) return {};
        // The texture counts its rows from the bottom, so y is turned over: in a picture 720 high,
        // y 380 is row 339 and y 0 is row 719.
        return image->GetPixel(x, image->Height() - 1 - y);
    }
    std::string output;
};

TEST_F(LampsAndCupboardsRunTest, TapsOnTheLampCupboardAndChestAreSavedAndShownOnTheNextVisit) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    for (const char* name : {"FloorLamp", "Radio", "WallSwitch", "Cupboard", "Jack", "ToyChest", "BlockA", "Teddy"})
        EXPECT_FALSE(Listed(name).is_null()) << name << " comes with the shipped start file: " << output;
    // The teddy is carried into the open cupboard's drawer, let go with its bottom inside the drawer.
    const std::string script = "wait 7\n" + TapOn("FloorLamp") + TapOn("Cupboard") + TapOn("ToyChest") +
                               "down 1 500 580\nwait 0.4\nmove 1 560 610\nframes 5\nmove 1 640 620\nframes 5\n"
                               "move 1 680 620\nwait 0.5\nup 1 680 620\nwait 1\n"
                               "wait 1\nshot " + (dataDir / "first.png").string() + "\nback\nwait 1\n";
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the game reads it. The script taps with pointer 0 and drags the teddy with pointer 1,
    // after the tap that opens the cupboard.
    std::ofstream(dataDir / "taps.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "taps.script").string()), 0) << output;

    std::set<std::string> tapped;
    std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Tapped") tapped.insert((*j)["params"]["Name"]);
    // The whole set is compared, so the dragged teddy must not be logged as tapped, nor the jack
    // inside the cupboard.
    EXPECT_EQ(tapped, (std::set<std::string>{"FloorLamp", "Cupboard", "ToyChest"}));

    engine::Json room = Saved();
    ASSERT_TRUE(room.is_object()) << "the back key left the room and saved it: " << output;
    // These three point into room, which is therefore kept unchanged to the end of the test; the
    // second visit's file goes into a variable of its own.
    const engine::Json* lamp = Item(room, "demo-floor-lamp");
    const engine::Json* cupboard = Item(room, "demo-cupboard");
    const engine::Json* chest = Item(room, "demo-toy-chest");
    // A null pointer or a wrong child count has to stop the test here and below, as the lines that
    // follow look inside the records.
    ASSERT_TRUE(lamp && cupboard && chest) << room.dump();
    // States are saved as text, so the comparison is with "1" and not with the number 1.
    EXPECT_EQ((*lamp)["state"], "1");
    EXPECT_EQ((*cupboard)["state"], "1");
    ASSERT_EQ((*cupboard)["children"].size(), 2u) << room.dump();
    EXPECT_EQ((*cupboard)["children"][0]["name"], "Jack");
    // The tap that opened the cupboard did not also set off the jack behind its doors.
    EXPECT_EQ((*cupboard)["children"][0]["state"], "0");
    const engine::Json& drawer = (*cupboard)["children"][1];
    EXPECT_EQ(drawer["name"], "Drawer");
    ASSERT_EQ(drawer["children"].size(), 1u) << room.dump();
    EXPECT_EQ(drawer["children"][0]["guid"], "demo-teddy");
    // Item sees top-level records only, so null here together with the drawer's child above shows
    // that the teddy was saved once, in its holder.
    EXPECT_EQ(Item(room, "demo-teddy"), nullptr) << "in the drawer, not loose";
    EXPECT_EQ((*chest)["state"], "1");
    EXPECT_EQ((*chest)["children"].size(), 2u) << "one entry per slot";

    // The second visit restores the states and saves them again untouched.
    std::ofstream(dataDir / "visit.script") << "wait 7\nshot " << (dataDir / "second.png").string() << "\nlist "
                                            << (dataDir / "second.txt").string() << "\nback\nwait 1\n";
    // The visit script taps nothing, so whatever the listing, the picture and the new room file
    // show was restored from the first visit's save.
    ASSERT_EQ(Run("--script " + (dataDir / "visit.script").string()), 0) << output;
    const std::string second = engine::Files::ReadText(dataDir / "second.txt").value_or("");
    engine::Json teddy = testsupport::ListedEntity(second, "Teddy"), inDrawer = testsupport::ListedEntity(second, "Drawer");
    ASSERT_TRUE(teddy.is_object() && inDrawer.is_object()) << second;
    // The teddy has to fit between the drawer's sides: with a drawer at x 600 and 200 wide, a
    // teddy at x 650 and 60 wide ends at 710, inside 800.
    EXPECT_GE(engine::json::AsInt(teddy["rect"][0]), engine::json::AsInt(inDrawer["rect"][0]));
    EXPECT_LE(engine::json::AsInt(teddy["rect"][0]) + engine::json::AsInt(teddy["rect"][2]),
              engine::json::AsInt(inDrawer["rect"][0]) + engine::json::AsInt(inDrawer["rect"][2]));
    // With y counted downwards, a larger bottom means that the teddy's feet are lower than the
    // drawer's upper edge.
    EXPECT_GT(engine::json::AsInt(teddy["rect"][1]) + engine::json::AsInt(teddy["rect"][3]), engine::json::AsInt(inDrawer["rect"][1]))
        << "standing in the drawer";
    engine::Json again = Saved();
    for (const char* guid : {"demo-floor-lamp", "demo-cupboard", "demo-toy-chest"}) {
        const engine::Json* item = Item(again, guid);
        // Stops on a missing record before it is read, which also covers the cupboard looked up
        // again after the loop.
        ASSERT_TRUE(item) << again.dump();
        EXPECT_EQ((*item)["state"], "1") << guid;
    }
    // Compares the complete child records, positions included, so a teddy that shifts a little
    // between visits fails as well as one that is lost.
    EXPECT_EQ((*Item(again, "demo-cupboard"))["children"], (*cupboard)["children"]) << "the teddy is still in the drawer";

    // The dimmed lamp's shade, and the open cupboard's leaf at its right edge, as the child sees them.
    for (const char* shot : {"first.png", "second.png"}) {
        // Names the picture in a failure message, as the same checks run on both.
        SCOPED_TRACE(shot);
        engine::Color32 lampShade = Pixel(dataDir / shot, 140, 380);
        // Red and green must match exactly, so another lamp state or a changed shade colour fails;
        // blue is left unchecked.
        EXPECT_EQ(lampShade.r, 0xf2);
        EXPECT_EQ(lampShade.g, 0xd8);
        engine::Color32 leaf = Pixel(dataDir / shot, 810, 450);
        // The leaf is told by two bounds and not by one exact colour: more red than blue, and red
        // below 192.
        EXPECT_GT(leaf.r, leaf.b) << "the wooden open leaf, not the wallpaper";
        EXPECT_LT(leaf.r, 0xc0);
    }
}

// What the child left in the room's holders, as the game writes it: a teddy in the drawer of an open
// cupboard and of a shut one, a glass on a plate on a kitchen counter (a furniture wrapper), a block
// in a low shelf's slot.
constexpr const char* kFilledHolders = R"({"items":[
{"name":"Cupboard","guid":"demo-cupboard","path":"prefabs/cupboard.json","pos_x":"-5","pos_y":"-0.9","pos_z":"7.5","rot":[0,0,0,1],"state":"1","children":[
 {"name":"Jack","state":"0"},
 {"name":"Drawer","children":[{"name":"Teddy","guid":"demo-teddy","path":"prefabs/teddy.json","pos_x":"-5","pos_y":"-1.52","pos_z":"7.485","rot":[0,0,0,1]}]}]},
{"name":"Cupboard","guid":"demo-cupboard","path":"prefabs/cupboard.json","pos_x":"-2","pos_y":"-0.9","pos_z":"7.5","rot":[0,0,0,1],"state":"0","children":[
 {"name":"Jack","state":"0"},
 {"name":"Drawer","children":[{"name":"Teddy","guid":"demo-teddy","path":"prefabs/teddy.json","pos_x":"-2","pos_y":"-1.52","pos_z":"7.485","rot":[0,0,0,1]}]}]},
{"name":"Counter","guid":"demo-kitchen-counter","path":"prefabs/kitchen_counter.json","pos_x":"1.6","pos_y":"-1.7","pos_z":"0","rot":[0,0,0,1],"children":[
 {"name":"CounterTop","children":[{"name":"Plate","guid":"demo-kitchen-plate","path":"prefabs/kitchen_plate.json","pos_x":"1","pos_y":"-0.78","pos_z":"-0.45","rot":[0,0,0,1],"children":[
  {"name":"Glass","guid":"demo-juicebar-glass","path":"prefabs/juicebar_glass.json","pos_x":"1","pos_y":"-0.21","pos_z":"-0.46","rot":[0,0,0,1]}]}]},
 {"name":"ChoppingPad","children":[]}]},
{"name":"LowShelf","guid":"demo-low-shelf","path":"prefabs/low_shelf.json","pos_x":"4.6","pos_y":"-1.9","pos_z":"0","rot":[0,0,0,1],"children":[
 {"name":"ToyBlock","guid":"demo-toy-block","path":"prefabs/block_small.json","pos_x":"4.6","pos_y":"-1.23","pos_z":"-0.05","rot":[0,0,0,1]}]}
]})";

// The things in the holders come back at each visit, in their holders, and the room file the second
// visit writes is the first one's, text for text; the shut cupboard's teddy shows when it is opened.
TEST_F(LampsAndCupboardsRunTest, WhatLiesInTheRoomsHoldersComesBackVisitAfterVisit) {
    // The folder does not exist before the first run, so it is made here. The prepared file then
    // takes the place of a save, and the first visit restores it.
    std::filesystem::create_directories(dataDir / "save" / "Storage");
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dataDir / "save" / "Storage" / "LampsAndCupboards.json", kFilledHolders));
    // Collects all entities of a name, because this room has two cupboards and the number of
    // teddies and drawers listed is part of what is checked.
    auto lines = [&](const std::string& listing, const std::string& name) {
        std::vector<engine::Json> found;
        std::istringstream in(engine::Files::ReadText(dataDir / listing).value_or(""));
        for (std::string line; std::getline(in, line);)
            if (auto j = engine::json::Parse(line); j && j->is_object() && (*j)["name"] == name) found.push_back(*j);
        return found;
    };
    auto left = [](const engine::Json& e) { return engine::json::AsInt(e["rect"][0]); };
    auto right = [](const engine::Json& e) { return engine::json::AsInt(e["rect"][0]) + engine::json::AsInt(e["rect"][2]); };
    auto bottom = [](const engine::Json& e) { return engine::json::AsInt(e["rect"][1]) + engine::json::AsInt(e["rect"][3]); };
    // Compares the left and right edges only, and touching edges count as inside: a thing from 300
    // to 340 is within a holder from 290 to 350. Height needs a check of its own, as for the glass
    // below.
    auto within = [&](const engine::Json& thing, const engine::Json& holder) {
        return left(thing) >= left(holder) && right(thing) <= right(holder);
    };
    std::vector<std::string> files;
    // The first visit loads the prepared file and saves it in the game's own writing; the second
    // loads that save, so the two results can be compared.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const std::string listing = "visit" + std::to_string(visit) + ".txt";
        std::ofstream(dataDir / "visit.script") << "wait 7\nlist " << (dataDir / listing).string() << "\nback\nwait 1\n";
        ASSERT_EQ(Run("--script " + (dataDir / "visit.script").string()), 0) << output;
        // The room file is read after the run has ended, since the back key at the end of the
        // script is what saves it, and before the next visit writes over it.
        files.push_back(engine::Files::ReadText(dataDir / "save" / "Storage" / "LampsAndCupboards.json").value_or(""));

        // The open cupboard shows its drawer and its teddy; the shut one shows neither.
        auto teddies = lines(listing, "Teddy"), drawers = lines(listing, "Drawer");
        // The prepared file holds two teddies and two drawers, so a count of one shows that the
        // shut cupboard keeps its contents out of the listing. It also makes index 0 below
        // certain.
        ASSERT_EQ(teddies.size(), 1u);
        ASSERT_EQ(drawers.size(), 1u);
        EXPECT_TRUE(within(teddies[0], drawers[0]));
        auto glasses = lines(listing, "Glass"), plates = lines(listing, "Plate");
        ASSERT_EQ(glasses.size(), 1u);
        ASSERT_EQ(plates.size(), 1u);
        EXPECT_TRUE(within(glasses[0], plates[0]));
        // The glass's bottom is held against the plate's top edge, with 3 pixels to spare either
        // way.
        EXPECT_NEAR(bottom(glasses[0]), engine::json::AsInt(plates[0]["rect"][1]), 3) << "standing on the plate";
        auto blocks = lines(listing, "ToyBlock"), shelves = lines(listing, "LowShelf");
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_EQ(shelves.size(), 1u);
        EXPECT_TRUE(within(blocks[0], shelves[0]));
    }
    // The first save is the reference and not the prepared text, whose layout and number format
    // need not be the game's.
    EXPECT_EQ(files[1], files[0]) << "the second visit's room file is the first one's";

    auto room = engine::json::Parse(files[0]);
    ASSERT_TRUE(room) << files[0];
    // Counts what is stored in the holders, shown or not, which the listings cannot tell for the
    // shut cupboard.
    int teddies = 0, glasses = 0, blocks = 0;
    for (const engine::Json& item : (*room)["items"]) {
        // Both cupboards share one guid, so the loop visits both and adds up their drawers: 1 + 1
        // gives the 2 expected below.
        if (item["guid"] == "demo-cupboard")
            for (const engine::Json& part : item["children"])
                if (part["name"] == "Drawer") teddies += int(part["children"].size());
        // The glass lies two holders deep, on a plate that is itself on the counter's first child,
        // so the children of the plates are counted.
        if (item["guid"] == "demo-kitchen-counter")
            for (const engine::Json& plate : item["children"][0]["children"]) glasses += int(plate["children"].size());
        if (item["guid"] == "demo-low-shelf") blocks += int(item["children"].size());
    }
    EXPECT_EQ(teddies, 2) << "one in each drawer, the shut cupboard's too";
    EXPECT_EQ(glasses, 1);
    EXPECT_EQ(blocks, 1);

    // Opened, the shut cupboard shows its teddy in its drawer.
    std::ofstream(dataDir / "open.script") << "wait 7\ndown 0 440 450\nup 0 440 450\nwait 0.5\nlist "
                                           << (dataDir / "opened.txt").string() << "\nback\nwait 1\n";
    // This third visit starts from the second one's save, so the teddy that now appears has been
    // through two rounds of saving while hidden.
    ASSERT_EQ(Run("--script " + (dataDir / "open.script").string()), 0) << output;
    auto opened = lines("opened.txt", "Teddy"), openDrawers = lines("opened.txt", "Drawer");
    // One cupboard was listed before and both are open now, so each name must appear twice.
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_EQ(openDrawers.size(), 2u);
    // The order of the listing is not relied on: a teddy may match either drawer.
    for (const engine::Json& teddy : opened)
        EXPECT_TRUE(within(teddy, openDrawers[0]) || within(teddy, openDrawers[1])) << teddy.dump();
}

TEST_F(LampsAndCupboardsRunTest, TheJackInTheBoxPopsInTheOpenCupboardAndStaysThere) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    // The jack's tap and rectangle are taken from this first listing, while the cupboard is still
    // shut, and before the next run changes output. The script can then play the tap after the
    // cupboard has been opened.
    const std::string jack = TapOn("Jack");
    const engine::Json boxed = Listed("Jack");
    const std::string script = "wait 7\n" + TapOn("Cupboard") + "wait 1\nshot " + (dataDir / "boxed.png").string() + "\n" + jack +
                               "wait 1\nshot " + (dataDir / "popped.png").string() +
                               "\nlist " + (dataDir / "popped.list").string() + "\nback\nwait 1\n";
    std::ofstream(dataDir / "jack.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "jack.script").string()), 0) << output;
    // The log line would mean that the tap had picked the jack up and let it go on the floor.
    EXPECT_EQ(output.find("Jack handled By Floor"), std::string::npos) << "a tap is not a drop";
    const std::string listing = engine::Files::ReadText(dataDir / "popped.list").value_or("");
    // All four numbers of the rectangle must equal those from before the tap, so popping may
    // neither move nor resize the listed jack.
    EXPECT_EQ(testsupport::ListedEntity(listing, "Jack")["rect"], boxed["rect"]) << "still in its cupboard: " << listing;
    // The clown's face over the box, where the cupboard's dark back shows while it is boxed.
    const engine::Color back = testsupport::MeanColour(dataDir / "boxed.png", 645, 398, 1);
    // Both pictures are sampled at the same point, so the difference comes from what is drawn
    // there and not from the place.
    const engine::Color face = testsupport::MeanColour(dataDir / "popped.png", 645, 398, 1);
    // The three channels are added up and must rise by more than 0.3: a back of 0.2, 0.15 and 0.1
    // makes 0.45, so the face has to pass 0.75.
    EXPECT_GT(face.r + face.g + face.b, back.r + back.g + back.b + 0.3f) << "popped and drawn in front of the cupboard";

    engine::Json room = Saved();
    const engine::Json* cupboard = Item(room, "demo-cupboard");
    ASSERT_TRUE(cupboard) << room.dump();
    ASSERT_EQ((*cupboard)["children"].size(), 2u) << room.dump();
    // The jack is the first of the cupboard's two parts and the drawer the second; the name check
    // below confirms it.
    const engine::Json& record = (*cupboard)["children"][0];
    EXPECT_EQ(record["name"], "Jack");
    EXPECT_EQ(record["state"], "1");
    // A smaller pos_z is nearer to the viewer. An equal depth fails too, as the jack has to be
    // saved strictly in front.
    EXPECT_LT(engine::json::AsFloat(record["pos_z"]), engine::json::AsFloat((*cupboard)["pos_z"])) << "in front of its cupboard";
}

} // namespace
