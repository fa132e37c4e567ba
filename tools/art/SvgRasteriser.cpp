/*
 * Renders one SVG to a PNG of the exact size asked for, using librsvg to draw and cairo to hold
 * and write the pixels. Image links and the shape are checked before drawing, because librsvg
 * would leave a bad link blank and fit a wrong shape into the frame with empty bands. The PNG is
 * written under a temporary name and then renamed. Each failure returns false with a message in
 * error.
 */
#include "tools/art/SvgRasteriser.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace art {
namespace {

// These three deleters let unique_ptr release the C objects on every early return of RasteriseSvg.
struct GObjectUnref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes ownership of the error: the text is copied before the GError is freed, so the caller must
// not use err afterwards. A null err gives "unknown error".
std::string TakeMessage(GError* err) {
    std::string message = err && err->message ? err->message : "unknown error";
    if (err) g_error_free(err);
    return message;
}

// The SVG's own width over height: its viewBox, else its width and height in pixels.
bool OwnAspect(RsvgHandle* handle, double& aspect) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    // A viewBox with a zero side has no usable ratio, so it falls through to the pixel size.
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        aspect = viewBox.width / viewBox.height;
        return true;
    }
    double pw = 0, ph = 0;
    // This returns false for sizes such as percentages, which have no pixel value by themselves.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &pw, &ph) && pw > 0 && ph > 0) {
        aspect = pw / ph;
        return true;
    }
    return false;
}

// librsvg draws nothing, without an error, for an <image> it cannot load or may not read (only files
// in the SVG's own folder or below are allowed), so a wrong link is caught here instead.
bool CheckImageLinks(const std::string& svgPath, std::string& error) {
    std::ifstream in(svgPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    // The word boundary before href lets the older xlink:href form match too.
    static const std::regex image(R"re(<image\b[^>]*?\bhref\s*=\s*"([^"]*)")re");
    const std::filesystem::path folder = std::filesystem::path(svgPath).parent_path();
    for (std::sregex_iterator it(svg.begin(), svg.end(), image), end; it != end; ++it) {
        const std::string link = (*it)[1];
        if (link.rfind("data:", 0) == 0) continue;
        std::filesystem::path target(link);
        bool inside = !link.empty() && target.is_relative() && link.find(':') == std::string::npos;
        // Any ".." part is refused, even in "a/../b.png", which would end up back inside the
        // folder.
        for (const auto& part : target)
            if (part == "..") inside = false;
        if (!inside) {
            error = "its <image> \"" + link + "\" is not a file in its own folder or below";
            return false;
        }
        if (!std::filesystem::is_regular_file(folder / target)) {
            error = "its <image> \"" + link + "\" does not exist";
            return false;
        }
    }
    return true;
}

}  // namespace

bool RasteriseSvg(const std::string& svgPath, int width, int height, const std::string& pngPath,
                  std::string& error) {
    if (!CheckImageLinks(svgPath, error)) return false;
    GError* err = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_file(svgPath.c_str(), &err));
    if (!handle) {
        error = TakeMessage(err);
        return false;
    }
    double aspect = 0;
    if (!OwnAspect(handle.get(), aspect)) {
        error = "the SVG has neither a viewBox nor a width and height";
        return false;
    }
    // One pixel of slack on the longer side covers sizes rounded to whole pixels.
    const double wanted = static_cast<double>(width) / height;
    // For 100x50 the wanted ratio is 2 and the slack 2/100 = 0.02, so a viewBox of 201x100 (2.01)
    // passes and one of 205x100 (2.05) fails.
    if (std::fabs(aspect - wanted) > wanted / std::max(width, height)) {
        error = "its shape (width/height " + std::to_string(aspect) + ") is not the manifest's " +
                std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // A new ARGB32 surface starts fully transparent, so whatever the SVG leaves unpainted stays
    // transparent in the PNG.
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // GLib wants err to be null on entry; it still is, because the load above succeeded.
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)) {
        error = TakeMessage(err);
        return false;
    }
    // Cairo calls return no errors of their own: a failed surface or drawing step leaves its
    // status in the context, which is read here.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_status(cr.get()));
        return false;
    }
    cairo_surface_flush(surface.get());
    std::error_code ec;
    // A failure here is not reported at once; it shows up when the PNG cannot be written.
    std::filesystem::create_directories(std::filesystem::path(pngPath).parent_path(), ec);
    // Writing beside the target and renaming keeps a half-written PNG from appearing under the
    // final name, and a failed write leaves an earlier PNG as it was.
    const std::string temporary = pngPath + ".part";
    cairo_status_t written = cairo_surface_write_to_png(surface.get(), temporary.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        std::filesystem::remove(temporary, ec);
        error = std::string("could not write ") + pngPath + ": " + cairo_status_to_string(written);
        return false;
    }
    std::filesystem::rename(temporary, pngPath, ec);
    if (ec) {
        // The message must be built before remove, which overwrites ec.
        error = "could not write " + pngPath + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace art
