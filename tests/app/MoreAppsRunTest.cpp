// The home screen's cross-promotion strip in a game run against a local content host: it fetches the
// list and icons once and then only the version.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/ContentFiles.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::Json;

class MoreAppsRunTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Consent given, so nothing covers the home screen's strip.
        std::filesystem::create_directories(dataDir / "save");
        std::ofstream(dataDir / "save" / "prefs.json") << R"({"CONSENT_AGREEMENT": {"int": 1}})";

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
    // One run showing the strip; the links it fetched, by their last segment, leaving out the video
    // banner's list, which every run asks for (bannerAsked counts it).
    std::vector<std::string> Run(const std::string& shot) {
        std::ofstream(dataDir / "strip.script")
            << "wait 10\nshot " << shot << "\nlist " << (dataDir / "home.list").string() << "\nquit\n";
        const size_t before = Lines().size();
        EXPECT_EQ(testsupport::RunGame(dataDir, "--device " +
                                                    (dataDir / "phone.json").string() + " --script " +
                                                    (dataDir / "strip.script").string(),
                                      output),
                  0)
            << output;
        std::vector<std::string> fetched;
        auto lines = Lines();
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i]["service"] == "web") {
                std::string url = lines[i]["args"].value("url", "");
                std::string name = url.substr(url.find_last_of('/') + 1);
                if (name == "SkyhopVideo.xml") ++bannerAsked;
                else fetched.push_back(name);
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
    // Whether the screenshot shows an icon's red in the middle of the listed button.
    bool Red(const std::shared_ptr<engine::Texture>& picture, const std::string& button) {
        engine::Json line = testsupport::ListedEntity(engine::Files::ReadText(dataDir / "home.list").value_or(""), button);
        if (line.is_null()) return false;
        int x = line["rect"][0].get<int>() + line["rect"][2].get<int>() / 2;
        int y = line["rect"][1].get<int>() + line["rect"][3].get<int>() / 2;
        engine::Color32 c = picture->GetPixel(x, picture->Height() - 1 - y);
        return c.r > 150 && c.g < 80 && c.b < 80;
    }

    testsupport::TestHttpServer server;
    std::string output;
    int bannerAsked = 0;
};

TEST_F(MoreAppsRunTest, TheStripShowsTheHostsIconsAndTheNextRunFetchesOnlyTheVersion) {
    const std::string shot = (dataDir / "strip.png").string();
    EXPECT_EQ(Run(shot), (std::vector<std::string>{"Skyhop_Android.txt", "MopoTown-Airport_Android.xml", "sea.png", "sky.png"}));
    EXPECT_TRUE(engine::Files::IsRegularFile(dataDir / "save" / "MoreApps" / "ThumbsCache" / "sky.png"));
    EXPECT_TRUE(engine::Files::IsRegularFile(dataDir / "save" / "MoreApps" / "XmlForThumbs" / "moreApps.xml"));
    auto picture = engine::Texture::LoadFromFile(shot);
    ASSERT_TRUE(picture);
    // One button per icon on the home screen's strip, each showing its picture.
    EXPECT_TRUE(Red(picture, "MoreApps1"));
    EXPECT_TRUE(Red(picture, "MoreApps2"));
    EXPECT_FALSE(Red(picture, "MoreApps3"));

    EXPECT_EQ(Run(shot), (std::vector<std::string>{"Skyhop_Android.txt"}));
    EXPECT_EQ(bannerAsked, 2) << "the home screen's video banner asks for its list on each run";
    picture = engine::Texture::LoadFromFile(shot);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Red(picture, "MoreApps2"));
}

} // namespace

namespace {

// The home screen's video banner plays the clip the content host lists: the demo's banner clip, made
// at build time, served by a local host.
TEST_F(MoreAppsRunTest, TheHomeBannerPlaysTheHostsClip) {
    const auto clip = std::filesystem::path(ISLES_BINARY_DIR) / "content" / "host" / "VideoMoreapps" / "banner.webm";
    ASSERT_TRUE(engine::Files::IsRegularFile(clip));
    server.ServeFile("/VideoMoreapps/banner.webm", clip);
    server.Serve("/VideoMoreapps/xmlForVideos/SkyhopVideo.xml",
                 {200, "<LOAD><Link AppName=\"Sky Hop\" VideoLink=\"" + server.Url("/VideoMoreapps/banner.webm") +
                           "\" AppLink=\"https://store.test/details?id=skyhop\"/></LOAD>"});
    const std::string d = dataDir.string();
    std::ofstream(dataDir / "banner.script") << "wait 9\nshot " << d << "/banner-a.png\nwait 0.5\nshot " << d
                                             << "/banner-b.png\nlist " << d << "/banner.list\nquit\n";
    ASSERT_EQ(testsupport::RunGame(dataDir, "--device " + (dataDir / "phone.json").string() + " --script " +
                                                (dataDir / "banner.script").string(),
                                   output),
              0)
        << output;
    engine::Json banner = testsupport::ListedEntity(engine::Files::ReadText(dataDir / "banner.list").value_or(""), "Banner");
    ASSERT_FALSE(banner.is_null()) << output;
    EXPECT_EQ(banner["label"], "Sky Hop") << "the app's name over its clip";
    auto a = engine::Texture::LoadFromFile(d + "/banner-a.png"), b = engine::Texture::LoadFromFile(d + "/banner-b.png");
    ASSERT_TRUE(a && b);
    // The clip's picture fills the lower 180 pixels of the banner; half a second later the plane has moved on.
    const int left = banner["rect"][0].get<int>(), bottom = banner["rect"][1].get<int>() + banner["rect"][3].get<int>();
    int sky = 0, moved = 0;
    for (int y = bottom - 175; y < bottom - 60; y += 5)
        for (int x = left + 5; x < left + 315; x += 5) {
            engine::Color32 p = a->GetPixel(x, a->Height() - 1 - y), q = b->GetPixel(x, b->Height() - 1 - y);
            sky += p.b > 200 && p.r < 200;
            moved += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    EXPECT_GT(sky, 500) << "the banner's sky";
    EXPECT_GT(moved, 20) << "the banner plays";
}

} // namespace
