// The object library's "Garden and hall", played headless by its demo script: a butterfly let go in
// the air, the picture frame that will not move, the car driven back to the left, the scarf hung on
// the coat stand, the soap dropped on the cloth and the figure in the sauna; then the back key, and a
// second visit that finds the scarf on the stand.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/RunHelpers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class GardenAndHallRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene GardenAndHall " + args, output); }
    // The rects of every listed entity of that name in a `list FILE` file, in listing order.
    std::vector<std::vector<int>> Rects(const std::string& file, const std::string& name) const {
        std::vector<std::vector<int>> rects;
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);) {
            auto j = engine::json::Parse(line);
            if (!j || (*j)["name"] != name) continue;
            std::vector<int> r;
            for (const auto& v : (*j)["rect"]) r.push_back(engine::json::AsInt(v));
            rects.push_back(r);
        }
        return rects;
    }
    engine::Json Saved() const {
        return testsupport::SavedRoom(dataDir, "GardenAndHall");
    }
    static const engine::Json* Item(const engine::Json& room, const std::string& name) {
        for (const engine::Json& item : room["items"])
            if (item["name"] == name) return &item;
        return nullptr;
    }
    std::string output;
};

TEST_F(GardenAndHallRunTest, TheDemoScriptPlaysTheRoomAndTheScarfHangsThereOnTheNextVisit) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const engine::Json before = testsupport::ListedEntity(output, "PictureFrame");
    ASSERT_FALSE(before.is_null()) << output;

    std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "garden_and_hall.script").value_or("");
    ASSERT_FALSE(script.empty());
    for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    // The butterfly let go at about (320, 190), lifted as held things are, is still in the air a second later.
    auto butterflies = Rects("butterfly.txt", "Butterfly");
    ASSERT_EQ(butterflies.size(), 2u);
    EXPECT_GT(butterflies[0][0], 250) << "moved where it was carried";
    EXPECT_LT(butterflies[0][1] + butterflies[0][3], 300) << "high above the hillside";

    auto frames = Rects("frame.txt", "PictureFrame");
    ASSERT_EQ(frames.size(), 1u);
    std::vector<int> framed;
    for (const auto& v : before["rect"]) framed.push_back(engine::json::AsInt(v));
    EXPECT_EQ(frames[0], framed) << "the frame does not move at play";

    // Driven back to the left, the car has turned: its headlight shines at its left end.
    auto cars = Rects("car.txt", "ToyCar");
    ASSERT_EQ(cars.size(), 1u);
    auto image = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / "car.png").value_or(std::vector<std::uint8_t>{}));
    ASSERT_TRUE(image);
    const int cx = cars[0][0] + cars[0][2] / 2, y = cars[0][1] + 20;
    auto at = [&](int x) { return image->GetPixel(x, image->Height() - 1 - y); };
    engine::Color32 left = at(cx - 55), right = at(cx + 55);
    EXPECT_TRUE(left.r > 230 && left.g > 210 && left.b < 200) << int(left.r) << " " << int(left.g) << " " << int(left.b);
    EXPECT_FALSE(right.r > 230 && right.g > 210 && right.b < 200) << "no headlight at the back";

    std::stringstream analytics;
    analytics << engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or("");
    bool hung = false;
    for (std::string line; std::getline(analytics, line);) {
        auto j = engine::json::Parse(line);
        if (!j || (*j)["event"] != "Interaction") continue;
        hung |= (*j)["params"]["Interactee"] == "Scarf" && (*j)["params"]["Interactor"] == "Hanger";
    }
    EXPECT_TRUE(hung) << "the scarf hung on the stand";
    // The soap let go over the cloth on the floor, its foot below the wall's: nothing else takes it, so
    // the cloth turns soapy.
    EXPECT_EQ(Rects("hall.txt", "SoapyCloth").size(), 1u) << "soap on the cloth";

    // The figure sits in the sauna at its spot, and the sauna steams (white over the wall above it).
    auto kid = Rects("hall.txt", "Kid"), bench = Rects("hall.txt", "SaunaBench");
    ASSERT_EQ(kid.size(), 1u);
    ASSERT_EQ(bench.size(), 1u);
    EXPECT_NEAR(kid[0][0] + kid[0][2] / 2, bench[0][0] + bench[0][2] / 2 + 10, 2) << "at the bench's xPos";
    auto steamAt = [&](const char* shot) {
        auto picture = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / shot).value_or(std::vector<std::uint8_t>{}));
        return picture ? picture->GetPixel(535, picture->Height() - 1 - 350).b : 0;
    };
    EXPECT_LT(steamAt("car.png"), 215) << "no steam while the sauna is empty";
    EXPECT_GT(steamAt("hall.png"), 225) << "steam while the figure is in";
    EXPECT_TRUE(Rects("hall.txt", "Cloth").empty());

    engine::Json room = Saved();
    const engine::Json* stand = Item(room, "CoatStand");
    ASSERT_TRUE(stand) << "the back key saved the room: " << room.dump();
    ASSERT_TRUE((*stand)["children"].is_array() && (*stand)["children"].size() == 1u) << stand->dump();
    EXPECT_EQ((*stand)["children"][0]["child"]["guid"], "demo-garden-scarf") << stand->dump();
    EXPECT_FALSE(Item(room, "Scarf")) << "the scarf is saved with its hanger only";
    const engine::Json* sauna = Item(room, "Sauna");
    ASSERT_TRUE(sauna) << room.dump();
    EXPECT_EQ((*sauna)["children"][0]["name"], "SaunaBench");
    EXPECT_TRUE((*sauna)["children"][0]["children"].empty()) << "the figure comes back by its placement, not the sauna";

    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    engine::Json scarf = testsupport::ListedEntity(output, "Scarf");
    engine::Json hanger = testsupport::ListedEntity(output, "Hanger");
    ASSERT_FALSE(scarf.is_null() || hanger.is_null()) << output;
    const int sx = engine::json::AsInt(scarf["rect"][0]) + engine::json::AsInt(scarf["rect"][2]) / 2;
    const int hx = engine::json::AsInt(hanger["rect"][0]) + engine::json::AsInt(hanger["rect"][2]) / 2;
    EXPECT_NEAR(sx, hx, 3) << "hanging on the stand again";
    EXPECT_LT(engine::json::AsInt(scarf["rect"][1]), 500) << "not on the floor";
}

TEST_F(GardenAndHallRunTest, AFigureLetGoALittleLowOverTheSaunaSitsInItAndOneLowerStillStandsInFrontOfIt) {
    // The figure carried to the sauna and let go with the finger at 600 (its feet just below the bench) and,
    // on a fresh start, at 630 (its feet on the floor in front of the sauna).
    for (int fingerY : {600, 630}) {
        SCOPED_TRACE(fingerY);
        std::filesystem::remove_all(dataDir / "save");
        const std::string y = std::to_string(fingerY), tag = "low" + y;
        std::ofstream(dataDir / "low.script") << "wait 7\ndown 5 940 560\nmove 5 760 565\nmove 5 570 " << y << "\nwait 0.6\nup 5 570 "
                                              << y << "\nwait 1.5\nlist " << (dataDir / (tag + ".txt")).string() << "\nshot "
                                              << (dataDir / (tag + ".png")).string() << "\nquit\n";
        ASSERT_EQ(Run("--script " + (dataDir / "low.script").string()), 0) << output;
        auto kid = Rects(tag + ".txt", "Kid"), bench = Rects(tag + ".txt", "SaunaBench");
        ASSERT_EQ(kid.size(), 1u);
        ASSERT_EQ(bench.size(), 1u);
        auto picture = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / (tag + ".png")).value_or(std::vector<std::uint8_t>{}));
        ASSERT_TRUE(picture);
        auto at = [&](int x, int yy) { return picture->GetPixel(x, picture->Height() - 1 - yy); };
        // The figure's orange shirt shows at its middle: drawn where it was let go, not behind the sauna.
        engine::Color32 shirt = at(kid[0][0] + kid[0][2] / 2, kid[0][1] + kid[0][3] / 2 - 10);
        EXPECT_TRUE(shirt.r > 200 && shirt.g > 110 && shirt.g < 190 && shirt.b < 110) << int(shirt.r) << " " << int(shirt.g) << " " << int(shirt.b);
        if (fingerY == 600) {
            EXPECT_NEAR(kid[0][0] + kid[0][2] / 2, bench[0][0] + bench[0][2] / 2 + 10, 2) << "seated at the bench's xPos";
            EXPECT_GT(at(535, 350).b, 225) << "and the sauna steams";
        } else {
            EXPECT_GT(kid[0][1] + kid[0][3], bench[0][1] + bench[0][3]) << "its feet below the sauna's, on the floor in front";
            EXPECT_LT(at(535, 350).b, 215) << "no steam: nobody is in";
        }
    }
}

} // namespace
