// The layers of the game: each library includes only itself and the libraries below it (the build gives
// it no other include root), and inside a library each folder includes its own headers and those of the
// folders below it; an include the other way must carry a comment on its line saying why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

using Table = std::map<std::string, std::set<std::string>>;

// The libraries, lowest first (CMakeLists.txt links them in the same order).
const std::vector<std::string> kLibraries = {"engine", "core", "plugin", "shell", "objects", "characters", "worlds", "app"};

// Each folder of a library and the folders of the same library it may include (the README's layout
// section shows the same order).
const std::map<std::string, Table> kFolders = {
    {"engine",
     {
         {"base", {}},
         {"scene", {"base"}},
         {"input", {"base", "scene"}},
         {"content", {"base", "scene"}},
         {"physics", {"base", "scene"}},
         {"audio", {"base", "scene", "content"}},
         {"anim", {"base", "scene", "content", "audio"}},
         {"render", {"base", "scene", "input", "content", "anim"}},
         {"video", {"base", "scene", "content", "render", "audio", "ui"}},
         {"ui", {"base", "scene", "input", "content", "render"}},
         {"services", {"base", "scene"}},
     }},
    {"core",
     {
         {"util", {}},
         {"ports", {"util"}},
         {"sound", {"util", "ports"}},
         {"interaction", {"util", "ports", "sound"}},
         {"ground", {"util", "ports", "sound", "interaction"}},
         {"combine", {"util", "ports", "sound", "interaction"}},
     }},
    {"plugin",
     {
         {"manager", {}},
         {"analytics", {"manager"}},
         {"ads", {"manager"}},
         {"native", {"manager"}},
         {"localization", {"manager"}},
         {"ui", {"manager", "native", "analytics", "localization"}},
         {"moreapps", {"manager", "analytics", "localization"}},
         {"entry", {"manager", "analytics", "ads", "native", "localization", "ui", "moreapps"}},
     }},
    {"shell",
     {
         {"storage", {}},
         {"links", {}},
         {"assets", {"storage"}},
         {"data", {"storage", "assets"}},
         {"flow", {"storage", "assets", "data"}},
         {"creator", {"storage", "assets", "data", "flow"}},
         {"screens", {"storage", "assets", "data", "flow", "links"}},
     }},
    {"objects",
     {
         {"taps", {}},
         {"seats", {"taps"}},
         {"food", {}},
         {"containers", {}},
         {"kitchen", {"food"}},
         {"liquids", {"food", "seats"}},
         {"photo", {"taps", "seats"}},
         {"props", {"taps"}},
         {"toys", {"taps"}},
         {"hidden", {"taps"}},
         {"board", {}},
         {"drone", {}},
         {"drawing", {}},
         {"ambient", {}},
         {"surfaces", {}},
     }},
    {"characters",
     {
         {"palette", {}},
         {"entity", {"palette"}},
         {"creator", {"palette", "entity"}},
     }},
};

// The world packs: a pack is a folder of themed/ or the airport. A pack includes only itself and, of the
// other packs, the monster house, whose bases the others derive from; no comment excuses another.
const Table kPacks = {
    {"themed/monster_house", {}},
    {"themed/princess_castle", {"themed/monster_house"}},
    {"themed/stone_age", {"themed/monster_house"}},
    {"themed/restaurant", {"themed/monster_house"}},
    {"airport", {"themed/monster_house"}},
};

// The pack of a path inside worlds/ ("themed/stone_age/IOFire.h" -> "themed/stone_age"), empty for none.
std::string PackOf(const std::string& inWorlds) {
    const std::string first = inWorlds.substr(0, inWorlds.find('/'));
    if (first != "themed") return first;
    const size_t start = first.size() + 1;
    const size_t end = inWorlds.find('/', start);
    return end == std::string::npos ? "" : inWorlds.substr(0, end);
}

// The plug-in's modules reach each other through its one entry point, PluginManager::Instance() (a
// service locator): their sources may include it, their headers may not.
const std::string kLocator = "plugin/entry/PluginManager.h";

const fs::path kSource = fs::path(ISLES_SOURCE_DIR);

int Rank(const std::string& library) {
    const auto it = std::find(kLibraries.begin(), kLibraries.end(), library);
    return it == kLibraries.end() ? -1 : int(it - kLibraries.begin());
}

// The includes of one file (path relative to the source root, "core/ground/IEWall.cpp") that climb:
// "path:line what", empty when the file keeps to its layers.
std::vector<std::string> ClimbingIncludes(const std::string& path, std::istream& text) {
    static const std::regex include(R"re(^\s*#\s*include\s+"(\w+)/([^"]+)"(.*)$)re");
    const fs::path relative(path);
    auto part = relative.begin();
    const std::string library = part->string();
    const std::string folder = std::next(part) != relative.end() ? std::next(part)->string() : "";
    const bool source = relative.extension() == ".cpp";
    const auto table = kFolders.find(library);

    std::vector<std::string> found;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        std::smatch m;
        if (!std::regex_match(line, m, include)) continue;
        const std::string target = m[1];
        const std::string where = path + ":" + std::to_string(number) + " ";
        if (Rank(target) < 0) continue; // a test or tool header, outside the layers
        if (Rank(target) > Rank(library)) {
            found.push_back(where + "includes the higher library " + target);
            continue;
        }
        const std::string rest = m[2];
        if (target == "worlds" && library == "worlds") {
            const std::string from = PackOf(relative.lexically_relative("worlds").generic_string());
            const std::string to = PackOf(rest);
            const auto pack = kPacks.find(from);
            if (from != to && (pack == kPacks.end() || !pack->second.count(to)))
                found.push_back(where + "includes the pack " + to + " from the pack " + from);
            continue;
        }
        if (target != library || table == kFolders.end()) continue;
        const std::string targetFolder = rest.substr(0, rest.find('/'));
        if (targetFolder == folder) continue;
        const auto allowed = table->second.find(folder);
        if (allowed != table->second.end() && allowed->second.count(targetFolder)) continue;
        if (source && library + "/" + rest == kLocator) continue;
        if (m[3].str().find("//") != std::string::npos) continue;
        found.push_back(where + "includes the higher folder " + library + "/" + targetFolder + " without saying why");
    }
    return found;
}

TEST(ModuleLayersTest, EveryFileLivesInAKnownFolder) {
    for (const auto& [library, table] : kFolders) {
        if (!fs::exists(kSource / library)) continue;
        for (const auto& entry : fs::directory_iterator(kSource / library)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_directory()) {
                // The library's README names its folders; sources belong in a folder.
                EXPECT_EQ(name, "README.md") << library << "/" << name << " is not in a folder";
                continue;
            }
            EXPECT_TRUE(table.count(name)) << library << "/" << name << " is not a known folder";
        }
    }
}

TEST(ModuleLayersTest, EveryWorldFileLivesInAKnownPack) {
    if (!fs::exists(kSource / "worlds")) return;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "worlds")) {
        if (!entry.is_regular_file()) continue;
        const std::string path = fs::relative(entry.path(), kSource / "worlds").generic_string();
        if (path == "README.md") continue;
        EXPECT_TRUE(kPacks.count(PackOf(path))) << "worlds/" << path << " is not in a known pack";
    }
}

TEST(ModuleLayersTest, IncludesPointDownOrSayWhy) {
    int files = 0;
    for (const auto& library : kLibraries) {
        if (!fs::exists(kSource / library)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / library)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            std::ifstream in(entry.path());
            for (const auto& fault : ClimbingIncludes(fs::relative(entry.path(), kSource).string(), in))
                ADD_FAILURE() << fault;
        }
    }
    EXPECT_GT(files, 0);
}

// The check itself, on lines written to climb and lines that keep to their layers.
TEST(ModuleLayersTest, AClimbingIncludeIsCaught) {
    struct Case {
        std::string path;
        std::string line;
        bool caught;
    };
    const Case cases[] = {
        {"core/ground/IEWall.cpp", R"(#include "shell/flow/GameManager_2.h")", true},
        {"core/ground/IEWall.cpp", R"(#include "shell/flow/GameManager_2.h" // a comment excuses no library)", true},
        {"engine/scene/World.h", R"(#include "core/interaction/IObject.h")", true},
        {"objects/toys/IOTV.h", R"(#include "characters/entity/StandInCharacter.h")", true},
        {"core/util/Bezier.h", R"(#include "core/interaction/IObject.h")", true},
        {"shell/storage/StorageManager.cpp", R"(#include "shell/flow/GameManager_2.h")", true},
        {"objects/taps/IODoor.h", R"(#include "objects/seats/IOChair.h")", true},
        {"plugin/ui/RateUs.h", R"(#include "plugin/entry/PluginManager.h")", true},
        {"core/ground/IEWall.cpp", R"(#include "core/interaction/IObject.h")", false},
        {"core/ground/IEWall.cpp", R"(#include "engine/base/Log.h")", false},
        {"objects/toys/IOTV.h", R"(#include "shell/flow/GameManager_2.h")", false},
        {"core/util/Bezier.h", R"(#include "core/interaction/IObject.h" // why it must)", false},
        {"plugin/ui/RateUs.cpp", R"(#include "plugin/entry/PluginManager.h")", false},
        {"app/Game.cpp", R"(#include "objects/toys/IOTV.h")", false},
        {"worlds/themed/stone_age/IOFire.h", R"(#include "worlds/themed/princess_castle/IOCup.h")", true},
        {"worlds/themed/stone_age/IOFire.h", R"(#include "worlds/themed/princess_castle/IOCup.h" // no excuse)", true},
        {"worlds/themed/monster_house/IOBigJar.h", R"(#include "worlds/airport/terminal/IOJuice.h")", true},
        {"worlds/themed/monster_house/IOBigJar.h", R"(#include "app/Game.h")", true},
        {"worlds/airport/terminal/IOJuice.h", R"(#include "worlds/themed/monster_house/IOBigJar.h")", false},
        {"worlds/airport/terminal/IOJuice.h", R"(#include "worlds/airport/hangar/IOHangar.h")", false},
        {"worlds/themed/princess_castle/IOCup.h", R"(#include "characters/entity/CharacterMouth.h")", false},
    };
    for (const auto& c : cases) {
        std::istringstream text("#pragma once\n" + c.line + "\n");
        const auto found = ClimbingIncludes(c.path, text);
        EXPECT_EQ(found.size(), c.caught ? 1u : 0u) << c.path << ": " << c.line;
        if (c.caught && !found.empty()) EXPECT_NE(found[0].find(c.path + ":2 "), std::string::npos) << found[0];
    }
}

TEST(ModuleLayersTest, TheOrderHasNoCycle) {
    for (const auto& [library, table] : kFolders) {
        // Depth-first walk over the allowed arrows: a folder met again on the current path is a cycle.
        std::map<std::string, int> state; // 1 on the path, 2 done
        std::function<bool(const std::string&)> acyclic = [&](const std::string& m) {
            if (state[m] == 1) return false;
            if (state[m] == 2) return true;
            state[m] = 1;
            for (const auto& below : table.at(m))
                if (!acyclic(below)) return false;
            state[m] = 2;
            return true;
        };
        for (const auto& [folder, allowed] : table) EXPECT_TRUE(acyclic(folder)) << library << "/" << folder;
    }
}

} // namespace
