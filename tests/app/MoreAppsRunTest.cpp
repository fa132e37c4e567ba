// The cross-promotion strip in a game run against a local content host: a scene that shows only the
// strip, added to a copy of the built content, fetches the list and icons once and then only the version.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/ContentFiles.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using engine::Json;

Json Rect(Json anchorMin, Json anchorMax, Json pivot, Json position, Json size) {
    return {{"type", "RectTransform"},
            {"fields", {{"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}, {"anchoredPosition", position},
                        {"sizeDelta", size}}}};
}

class MoreAppsRunTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        content = dataDir / "content";
        std::filesystem::copy(std::filesystem::path(ISLES_BINARY_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        Json build = *engine::json::Parse(*engine::Files::ReadText(content / "build.json"));
        build["scenes"].push_back({{"index", 90}, {"name", "MoreAppsStrip"}, {"pack", ""}, {"file", "scenes/more_apps.json"}});
        testsupport::WriteJson(content, "build.json", build);
        Json canvas = {{"name", "MoreApps"},
                       {"components",
                        {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 10}, {"scaleMode", "ScaleWithScreenSize"},
                                                           {"referenceResolution", {1280, 720}}}}},
                         Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0})}},
                       {"children", {{{"name", "Content"}, {"components", {Rect({0, 0}, {1, 0}, {0.5, 0}, {0, 40}, {-80, 160})}}}}}};
        Json strip = {{"name", "Strip"},
                      {"components",
                       {{{"type", "OvraPlugin::Modules::MoreApps::Thumbs::MoreAppsScrollView"},
                         {"fields", {{"content", {{"ref", "MoreApps/Content"}}}, {"contentCanvas", {{"ref", "MoreApps"}}}}}}}}};
        testsupport::WriteJson(content / "resources", "scenes/more_apps.json", {{"objects", {canvas, strip}}});

        server.Serve("/versionInfo/Skyhop_Android.txt", {200, "7"});
        std::string xml = "<LOAD><Icon>";
        for (const char* icon : {"sea.png", "sky.png"}) {
            auto png = testsupport::TinyPng(120, 120);
            server.Serve(std::string("/icons/") + icon, {200, std::string(png.begin(), png.end())});
            xml += "<Bottom Imagelink=\"" + server.Url(std::string("/icons/") + icon) +
                   "\" ImageClicklink=\"https://store.test/details?id=" + icon + "\"/>";
        }
        server.Serve("/xmlForThumbs/MopoTown-Airport_Android.xml", {200, xml + "</Icon></LOAD>"});
        std::ofstream(dataDir / "phone.json") << Json{{"hosts", {{"content", server.Url("")}}}}.dump();
    }
    // One run showing the strip; the links it fetched, by their last segment.
    std::vector<std::string> Run(const std::string& shot) {
        std::ofstream(dataDir / "strip.script") << "wait 4\nshot " << shot << "\nquit\n";
        const size_t before = Lines().size();
        EXPECT_EQ(testsupport::RunGame(dataDir, "--content " + content.string() + " --device " +
                                                    (dataDir / "phone.json").string() +
                                                    " --scene MoreAppsStrip --config '{\"sceneId\":\"MoreAppsStrip\","
                                                    "\"nextSceneType\":\"NONE\"}' --script " +
                                                    (dataDir / "strip.script").string(),
                                      output),
                  0)
            << output;
        std::vector<std::string> fetched;
        auto lines = Lines();
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i]["service"] == "web") {
                std::string url = lines[i]["args"].value("url", "");
                fetched.push_back(url.substr(url.find_last_of('/') + 1));
            }
        return fetched;
    }
    std::vector<Json> Lines() {
        std::vector<Json> out;
        std::istringstream in(engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or(""));
        for (std::string line; std::getline(in, line);)
            if (auto j = engine::json::Parse(line)) out.push_back(*j);
        return out;
    }
    // Whether the screenshot shows an icon's red at (x, y from the top).
    static bool Red(const std::shared_ptr<engine::Texture>& picture, int x, int y) {
        engine::Color32 c = picture->GetPixel(x, picture->Height() - 1 - y);
        return c.r > 150 && c.g < 80 && c.b < 80;
    }

    std::filesystem::path content;
    testsupport::TestHttpServer server;
    std::string output;
};

TEST_F(MoreAppsRunTest, TheStripShowsTheHostsIconsAndTheNextRunFetchesOnlyTheVersion) {
    const std::string shot = (dataDir / "strip.png").string();
    EXPECT_EQ(Run(shot), (std::vector<std::string>{"Skyhop_Android.txt", "MopoTown-Airport_Android.xml", "sea.png", "sky.png"}));
    EXPECT_TRUE(engine::Files::IsRegularFile(dataDir / "save" / "MoreApps" / "ThumbsCache" / "sky.png"));
    EXPECT_TRUE(engine::Files::IsRegularFile(dataDir / "save" / "MoreApps" / "XmlForThumbs" / "moreApps.xml"));
    auto picture = engine::Texture::LoadFromFile(shot);
    ASSERT_TRUE(picture);
    // Side by side from the strip's left edge, 40 px in, 20 px apart, above the bottom margin.
    EXPECT_TRUE(Red(picture, 100, 600));
    EXPECT_TRUE(Red(picture, 240, 600));
    EXPECT_FALSE(Red(picture, 400, 600));

    EXPECT_EQ(Run(shot), (std::vector<std::string>{"Skyhop_Android.txt"}));
    picture = engine::Texture::LoadFromFile(shot);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Red(picture, 240, 600));
}

} // namespace
