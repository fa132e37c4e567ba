// The build's art step: every picture of the manifest rasterised into the content folder.
#pragma once

#include <string>
#include <vector>

namespace art {

struct ArtBuildResult {
    int pictures = 0;                 // PNGs written
    std::vector<std::string> errors;  // each names the manifest line or the SVG file at fault
};

// Reads artDir/manifest.txt and writes each listed SVG's PNG under contentDir, on up to `threads`
// threads. Any error (a bad line, a listed SVG that is missing or does not rasterise, an SVG in
// artDir that no line lists) makes the result fail; the pictures that did rasterise are written.
ArtBuildResult BuildArt(const std::string& artDir, const std::string& contentDir, int threads);

}  // namespace art
