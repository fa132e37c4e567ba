// The art manifest: which SVG pictures the build rasterises and at what pixel size.
// One line per picture, `<svg path relative to the art folder> <width> <height>`; `#` starts a comment.
#pragma once

#include <string>
#include <vector>

namespace art {

struct ArtEntry {
    std::string svg;  // relative to the art folder, e.g. "packs/demo/sprites/teapot.svg"
    int width = 0;
    int height = 0;
    int line = 0;     // 1-based line of the manifest, for messages
};

struct Manifest {
    std::vector<ArtEntry> entries;
    std::vector<std::string> errors;  // one message per bad line; a manifest with errors builds nothing
};

// The largest side the build makes; a bigger number is taken as a typing slip.
constexpr int kMaxSide = 4096;

// Reads the manifest's text. A path must stay inside the art folder (relative, no "..", no
// backslash) and end in ".svg"; sizes are whole numbers from 1 to kMaxSide; a path listed twice is an error.
Manifest ParseManifest(const std::string& text);

// The PNG a manifest path makes, relative to the build's content folder: ".svg" becomes ".png".
std::string PngPathFor(const std::string& svg);

}  // namespace art
