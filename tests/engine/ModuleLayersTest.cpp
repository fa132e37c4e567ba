// The engine's modules include only their own headers and those of the modules below them; an include
// the other way must carry a comment on its line saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

// Each module and the modules it may include (the README's layout section shows the same order).
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"base", {}},
    {"scene", {"base"}},
    {"input", {"base", "scene"}},
    {"content", {"base", "scene"}},
    {"physics", {"base", "scene"}},
    {"anim", {"base", "scene", "content"}},
    {"audio", {"base", "scene", "content"}},
    {"render", {"base", "scene", "input", "content", "anim"}},
    {"video", {"base", "scene", "content", "render", "audio", "ui"}},
    {"ui", {"base", "scene", "input", "content", "render"}},
    {"services", {"base", "scene"}},
};

const fs::path kEngine = fs::path(ISLES_SOURCE_DIR) / "engine";

TEST(ModuleLayersTest, EveryEngineFileLivesInAKnownModule) {
    for (const auto& entry : fs::directory_iterator(kEngine)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.is_directory()) << "engine/" << name << " is not in a module folder";
        if (entry.is_directory()) {
            EXPECT_TRUE(kAllowed.count(name)) << "engine/" << name << " is not a known module";
        }
    }
}

TEST(ModuleLayersTest, IncludesPointDownOrSayWhy) {
    const std::regex include(R"(^\s*#\s*include\s+"engine/(\w+)/[^"]+"(.*)$)");
    int files = 0;
    for (const auto& [module, allowed] : kAllowed) {
        if (!fs::exists(kEngine / module)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kEngine / module)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_match(line, m, include)) continue;
                const std::string target = m[1];
                if (target == module || allowed.count(target)) continue;
                const bool explained = m[2].str().find("//") != std::string::npos;
                EXPECT_TRUE(explained) << fs::relative(entry.path(), kEngine.parent_path()).string() << ":" << number
                                       << " includes the higher module " << target << " without saying why";
            }
        }
    }
    EXPECT_GT(files, 0);
}

TEST(ModuleLayersTest, TheOrderHasNoCycle) {
    // Depth-first walk over the allowed arrows: a module met again on the current path is a cycle.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::function<bool(const std::string&)> acyclic = [&](const std::string& m) {
        if (state[m] == 1) return false;
        if (state[m] == 2) return true;
        state[m] = 1;
        for (const auto& below : kAllowed.at(m))
            if (!acyclic(below)) return false;
        state[m] = 2;
        return true;
    };
    for (const auto& [module, allowed] : kAllowed) EXPECT_TRUE(acyclic(module)) << module;
}

} // namespace
