// Draws one SVG file into a PNG of a given pixel size with librsvg and cairo.
#pragma once

#include <string>

namespace art {

// Renders `svgPath` scaled to width x height and writes it to `pngPath` whole (a temporary file
// renamed into place). An SVG whose own shape is not the size's shape is refused, as its picture
// would sit letterboxed off its sprite's pivot, and so is one whose <image> links name no file in
// its own folder or below (librsvg would leave them out silently). Returns false with `error` set.
bool RasteriseSvg(const std::string& svgPath, int width, int height, const std::string& pngPath,
                  std::string& error);

}  // namespace art
