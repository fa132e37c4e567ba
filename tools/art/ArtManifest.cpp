/*
 * Parses the manifest text line by line into entries that the build can use without checking them
 * again. A line must pass the word count, path, size and duplicate checks in that order. The first
 * one it fails adds a message and drops the line, and parsing goes on, so one run reports every
 * bad line.
 */
#include "tools/art/ArtManifest.h"

#include <charconv>
#include <set>
#include <sstream>

namespace art {
namespace {

bool ParseSide(const std::string& word, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "64px" stops at the p and fails, and a number too big for
    // int fails through ec. On failure out keeps its value.
    if (ec != std::errc() || end != word.data() + word.size() || value < 1 || value > kMaxSide) return false;
    out = value;
    return true;
}

// Saved and hand-written paths alike: nothing that could name a file outside the art folder.
bool SafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    // getline yields no empty last part for "a/", so a trailing slash needs its own check.
    return path.back() != '/';
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Manifest ParseManifest(const std::string& text) {
    Manifest m;
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // A # cuts the line wherever it stands, even inside a word, so a listed path cannot
        // contain one. Blank and comment lines still count towards the line number.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string where = "manifest line " + std::to_string(number) + ": ";
        ArtEntry e;
        e.line = number;
        if (w.size() != 3) {
            m.errors.push_back(where + "expected `<file.svg> <width> <height>`");
            continue;
        }
        e.svg = w[0];
        if (!SafeRelativePath(e.svg) || !EndsWith(e.svg, ".svg")) {
            m.errors.push_back(where + "\"" + e.svg + "\" is not a relative .svg path inside the art folder");
            continue;
        }
        if (!ParseSide(w[1], e.width) || !ParseSide(w[2], e.height)) {
            m.errors.push_back(where + e.svg + ": width and height must be whole numbers from 1 to " +
                               std::to_string(kMaxSide));
            continue;
        }
        // Only lines that passed the checks above enter the set, so a line with a bad size does
        // not make a later correct one a duplicate.
        if (!seen.insert(e.svg).second) {
            m.errors.push_back(where + e.svg + " is listed twice");
            continue;
        }
        m.entries.push_back(e);
    }
    return m;
}

// Cuts four characters without looking at them, so it needs a path that ParseManifest accepted.
std::string PngPathFor(const std::string& svg) { return svg.substr(0, svg.size() - 4) + ".png"; }

}  // namespace art
