/*
 * Turns the art folder's manifest into PNGs under the content folder in two stages. The first runs
 * on the calling thread: it parses the manifest, walks the folder for SVGs that no line lists, and
 * stops with all those errors before any PNG is written. The second shares the entries among
 * worker threads, where a failed picture adds an error and the others go on.
 */
#include "tools/art/ArtBuild.h"

#include "tools/art/ArtManifest.h"
#include "tools/art/SvgRasteriser.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace art {

ArtBuildResult BuildArt(const std::string& artDir, const std::string& contentDir, int threads) {
    ArtBuildResult result;
    const fs::path root(artDir);
    std::ifstream in(root / "manifest.txt", std::ios::binary);
    if (!in) {
        result.errors.push_back((root / "manifest.txt").string() + ": cannot read the manifest");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    Manifest manifest = ParseManifest(text.str());
    for (const auto& e : manifest.errors) result.errors.push_back((root / "manifest.txt").string() + ": " + e);

    // An SVG without a line would silently never reach the game.
    std::set<std::string> listed;
    for (const auto& e : manifest.entries) listed.insert(e.svg);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        std::string relative = fs::relative(it->path(), root).generic_string();
        if (!listed.count(relative)) result.errors.push_back(it->path().string() + ": no line in manifest.txt");
    }
    // Neither the folder walk nor the workers have a fixed order, so both stages sort their
    // messages to keep the output the same from run to run.
    std::sort(result.errors.begin(), result.errors.end());
    if (!result.errors.empty()) return result;

    std::atomic<size_t> next{0};
    std::atomic<int> written{0};
    std::mutex errorsLock;
    auto work = [&] {
        // The atomic increment hands each index to one worker. ParseManifest drops repeated paths,
        // so no two workers write the same PNG.
        for (size_t i; (i = next++) < manifest.entries.size();) {
            const ArtEntry& e = manifest.entries[i];
            const fs::path svg = root / e.svg;
            std::string error;
            if (!fs::is_regular_file(svg)) error = "the file is missing";
            else if (RasteriseSvg(svg.string(), e.width, e.height, (fs::path(contentDir) / PngPathFor(e.svg)).string(), error)) {
                ++written;
                continue;
            }
            std::lock_guard<std::mutex> lock(errorsLock);
            result.errors.push_back(svg.string() + " (manifest line " + std::to_string(e.line) + "): " + error);
        }
    };
    std::vector<std::thread> pool;
    // The caller works too, so 4 threads means 3 started here, and 0 or less still leaves one.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    std::sort(result.errors.begin(), result.errors.end());
    result.pictures = written;
    return result;
}

}  // namespace art
