/*
 * Turns PNG bytes into an RGBA pixel buffer kept bottom row first, and back again. Loading goes
 * through a check of the PNG's size and chunk structure, then SDL_image, then a conversion that
 * also flips the rows; encoding flips them back, because SDL surfaces start at the top. Width,
 * height and pixels must always agree, and an empty image is 0 x 0 with no pixels. Failures are
 * logged and reported by an empty result, null or false. A loader for .png assets is registered
 * during static initialisation.
 */
#include "engine/content/ContentPack.h"
#include "engine/render/Texture.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// Pixel buffers are handed to SDL with a pitch of width * 4 and copied with memcpy, so padding or
// a wider channel would shear or corrupt the picture.
static_assert(sizeof(Color32) == 4, "Color32 must match the RGBA32 byte layout");

// Clamps before rounding, so the cast cannot wrap. 0.5 gives 127.5, which lround takes away from
// zero to 128.
std::uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0; // also NaN
    if (channel >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

// Result of a decode, kept apart from the texture so that a failed one leaves the texture as it
// was. Rows are already bottom first.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG integers are stored high byte first: 00 00 01 00 reads as 256. Each byte is widened to
// unsigned before the shift, since shifting a promoted signed int by 24 could reach its sign bit.
// The caller guarantees four readable bytes.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The size a PNG header claims, checked before a pixel is decoded; false (logged) for anything else.
bool CheckPngHeader(const std::vector<std::uint8_t>& bytes) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), pngSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        LogLine(LogLevel::Warning) << "Texture: " << bytes.size() << " bytes are not a PNG picture";
        return false;
    }
    // Width sits at offset 16: 8 bytes of signature, 4 of chunk length, 4 of chunk type. The
    // height follows, which is why 24 bytes are required above. The product below is taken in 64
    // bits so that it cannot wrap and slip under the pixel limit.
    std::uint32_t width = BigEndian32(bytes.data() + 16), height = BigEndian32(bytes.data() + 20);
    if (width == 0 || height == 0 || width > std::uint32_t(Texture::MaxSide) ||
        height > std::uint32_t(Texture::MaxSide) ||
        std::uint64_t(width) * height > std::uint64_t(Texture::MaxPixels)) {
        LogLine(LogLevel::Warning) << "Texture: refused a PNG of " << width << " x " << height << " pixels (at most "
                                   << Texture::MaxSide << " a side and " << Texture::MaxPixels << " in all)";
        return false;
    }
    // Every chunk must lie whole inside the bytes, up to IEND: the image library would otherwise read a
    // chunk that claims megabytes past the end of a truncated file, byte by byte, for a long time.
    for (size_t at = 8;;) {
        // A chunk takes 12 bytes besides its data: length, type and checksum. The subtraction
        // cannot underflow, because at never passes bytes.size(): it starts at 8 and each step
        // below is proven to fit first.
        if (bytes.size() - at < 12) {
            LogLine(LogLevel::Warning) << "Texture: a PNG of " << bytes.size() << " bytes ends before its IEND chunk";
            return false;
        }
        std::uint32_t length = BigEndian32(bytes.data() + at);
        // Compared by subtraction, not by adding to at, so a huge length cannot overflow the sum.
        // With 40 bytes and at = 8, up to 20 bytes of data fit.
        if (length > 0x7fffffffu || length > bytes.size() - at - 12) {
            LogLine(LogLevel::Warning) << "Texture: a PNG of " << bytes.size() << " bytes is cut inside a chunk of "
                                       << length << " bytes";
            return false;
        }
        // Bytes after IEND are not looked at. The checksums are not compared here either; this
        // walk proves only that the chunks fit.
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
        at += 12 + size_t(length);
    }
    return true;
}

// Takes ownership of the surface; its pixels are converted straight into the one buffer the texture
// keeps, then the rows are flipped so that row 0 is the bottom one.
bool DecodeSurface(SDL_Surface* surface, Decoded& out) {
    // A null surface is the ordinary sign of a failed load, so callers may pass the loader's
    // result straight in.
    if (!surface) return false;
    bool ok = surface->w > 0 && surface->h > 0 && surface->w <= Texture::MaxSide && surface->h <= Texture::MaxSide;
    std::vector<Color32> pixels;
    if (ok) {
        pixels.resize(static_cast<size_t>(surface->w) * surface->h);
        // The target surface borrows the vector's memory, so freeing it later releases only the
        // surface. The vector must not be resized while the target exists.
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), surface->w, surface->h, 32,
                                                                 surface->w * 4, SDL_PIXELFORMAT_RGBA32);
        // Blending must be off: a source with alpha would otherwise be mixed with the zeroed
        // buffer, changing the colour of translucent pixels. The blit also converts whatever
        // format the loader chose to RGBA32.
        ok = target && SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0 &&
             SDL_BlitSurface(surface, nullptr, target, nullptr) == 0;
        if (target) SDL_FreeSurface(target);
    }
    if (ok) {
        out.width = surface->w;
        out.height = surface->h;
        // Only half the rows are visited, as each swap settles two. With 5 rows, 0 swaps with 4
        // and 1 with 3, while row 2 stays put.
        for (int row = 0; row < out.height / 2; ++row)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width,
                             pixels.begin() + static_cast<std::ptrdiff_t>(row + 1) * out.width,
                             pixels.begin() + static_cast<std::ptrdiff_t>(out.height - 1 - row) * out.width);
        out.pixels = std::move(pixels);
    }
    SDL_FreeSurface(surface);
    return ok;
}

// Checks the container first, then decodes. out is written only on success. The upper size limit
// exists because SDL_RWFromConstMem takes its size as an int.
bool DecodeBytes(const std::vector<std::uint8_t>& bytes, Decoded& out) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Warning("Texture: no image bytes to decode");
        return false;
    }
    if (!CheckPngHeader(bytes)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // PNG only, whatever else the image library could read.
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // The PNG loader does not close the stream, so it is closed here on success and failure alike.
    // The surface holds its own pixels and no longer needs it.
    if (rw) SDL_RWclose(rw);
    if (!DecodeSurface(surface, out)) {
        LogLine(LogLevel::Warning) << "Texture: cannot decode image of " << bytes.size()
                                   << " bytes: " << IMG_GetError();
        return false;
    }
    return true;
}

// A write-only stream into a growing buffer: the encoded size is not known in advance.
SDL_RWops* OpenVectorWriter(std::vector<std::uint8_t>& buffer) {
    // The stream stores a pointer to the vector itself, not to its data, because writes may
    // reallocate it. The vector must therefore outlive the stream.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &buffer;
    rw->hidden.unknown.data2 = nullptr; // write position, as an integer in a pointer-sized slot
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // A target beyond the end is accepted without growing the buffer; a later write there fills
    // the gap with zeros. A negative target fails and leaves the position unchanged.
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto* buf = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        Sint64 pos = static_cast<Sint64>(reinterpret_cast<uintptr_t>(self->hidden.unknown.data2));
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos : static_cast<Sint64>(buf->size());
        Sint64 target = base + offset;
        if (target < 0) return SDL_SetError("seek before start");
        self->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(target));
        return target;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Overwrites from the current position and grows the buffer only when the write runs past its
    // end. With 10 bytes stored and the position at 8, writing 4 bytes gives a size of 12.
    rw->write = [](SDL_RWops* self, const void* ptr, size_t size, size_t num) -> size_t {
        auto* buf = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        size_t pos = reinterpret_cast<uintptr_t>(self->hidden.unknown.data2);
        size_t count = size * num;
        if (count == 0) return num;
        if (buf->size() < pos + count) buf->resize(pos + count);
        std::memcpy(buf->data() + pos, ptr, count);
        self->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(pos + count));
        return num;
    };
    // Frees the stream object alone; the buffer stays with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

// Reinitialize raises the version, so it is set afterwards to make every new texture start at 1.
Texture::Texture(int width, int height, std::string name) : name(std::move(name)) {
    Reinitialize(width, height);
    version = 1;
}

Texture::~Texture() = default;

// Coordinates outside the image read the nearest edge pixel. The empty check must come first,
// since clamping to a range of 0 to -1 is undefined.
Color32 Texture::GetPixel(int x, int y) const {
    if (pixels.empty()) return {};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[static_cast<size_t>(y) * width + x];
}

// Unlike GetPixel, writes outside the image are dropped rather than clamped, so callers can draw
// across an edge. The version does not change.
void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<size_t>(y) * width + x] = color;
}

void Texture::SetPixel(int x, int y, Color color) {
    SetPixel(x, y, Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)));
}

// Only the count is compared, so the caller must supply rows of this texture's width, bottom row
// first.
bool Texture::SetPixels(const std::vector<Color32>& newPixels) {
    if (newPixels.size() != pixels.size()) {
        LogLine(LogLevel::Warning) << "Texture '" << name << "': SetPixels got " << newPixels.size()
                                   << " pixels for a " << width << "x" << height << " image";
        return false;
    }
    pixels = newPixels;
    return true;
}

// Blends the four pixels around a point, with (0, 0) at the bottom left corner. NaN or infinity
// counts as 0.
Color Texture::GetPixelBilinear(float u, float v) const {
    if (pixels.empty()) return {};
    // Anything outside [0, 1] reads the edge, so clamping early keeps the casts in range.
    u = std::isfinite(u) ? std::clamp(u, -1.0f, 2.0f) : 0.0f;
    v = std::isfinite(v) ? std::clamp(v, -1.0f, 2.0f) : 0.0f;
    // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5:
    // columns 1 and 2 in equal parts. At u = 0, fx = -0.5, and both columns clamp to 0.
    float fx = u * width - 0.5f;
    float fy = v * height - 0.5f;
    float x0f = std::floor(fx);
    float y0f = std::floor(fy);
    float tx = fx - x0f;
    float ty = fy - y0f;
    int x0 = static_cast<int>(x0f);
    int y0 = static_cast<int>(y0f);
    Color32 c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    Color32 c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        float bottom = a + (b - a) * tx;
        float top = c + (d - c) * tx;
        return (bottom + (top - bottom) * ty) / 255.0f;
    };
    return Color(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                 mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a));
}

void Texture::Reinitialize(int newWidth, int newHeight) {
    if (newWidth < 0 || newHeight < 0) {
        LogLine(LogLevel::Warning) << "Texture '" << name << "': negative size " << newWidth << "x" << newHeight;
    }
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    // One zero side empties both, so 5 x 0 becomes 0 x 0 and a test for empty pixels also covers
    // the size.
    if (width == 0 || height == 0) width = height = 0;
    pixels.assign(static_cast<size_t>(width) * height, Color32());
    ++version;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> bytes;
    if (pixels.empty()) {
        LogLine(LogLevel::Warning) << "Texture '" << name << "': cannot encode an empty image";
        return bytes;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogLine(LogLevel::Warning) << "Texture '" << name << "': " << SDL_GetError();
        return bytes;
    }
    auto* dst = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < height; ++row) {
        // Copied row by row because the surface's pitch may exceed width * 4. With 3 rows, surface
        // row 0 takes texture row 2.
        std::memcpy(dst + static_cast<size_t>(row) * surface->pitch,
                    &pixels[static_cast<size_t>(height - 1 - row) * width], static_cast<size_t>(width) * 4);
    }
    SDL_RWops* rw = OpenVectorWriter(bytes);
    // The last argument makes the call close the stream, even on failure, so it must not be closed
    // again here. Partly written bytes are cleared, leaving an empty result as the sign of
    // failure.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        LogLine(LogLevel::Warning) << "Texture '" << name << "': PNG encoding failed: " << IMG_GetError();
        bytes.clear();
    }
    SDL_FreeSurface(surface);
    return bytes;
}

std::shared_ptr<Texture> Texture::LoadFromPNG(const std::vector<std::uint8_t>& bytes) {
    auto texture = std::make_shared<Texture>(0, 0);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
    auto bytes = Files::ReadBytes(path);
    Decoded decoded;
    if (!bytes || !DecodeBytes(*bytes, decoded)) {
        LogLine(LogLevel::Warning) << "Texture: cannot load image '" << path << "'";
        return nullptr;
    }
    // Named after the file without folder or last extension: "a/stone.png" gives "stone". The
    // decoded fields are moved in directly, so the version stays 1.
    auto texture = std::make_shared<Texture>(0, 0, std::filesystem::path(path).stem().string());
    texture->width = decoded.width;
    texture->height = decoded.height;
    texture->pixels = std::move(decoded.pixels);
    return texture;
}

// Replaces size and pixels together, and only after a complete decode; on failure the old image
// and version remain.
bool Texture::LoadImage(const std::vector<std::uint8_t>& bytes) {
    Decoded decoded;
    if (!DecodeBytes(bytes, decoded)) return false;
    width = decoded.width;
    height = decoded.height;
    pixels = std::move(decoded.pixels);
    ++version;
    return true;
}

} // namespace engine

namespace engine {
namespace {
// Pictures in packs and the built-in resources.
const bool textureLoaderRegistered [[maybe_unused]] = [] {
    // The initialiser runs for its side effect, so Register has to work during static
    // initialisation. A failed decode passes null on to the caller.
    AssetLoaders::Register<Texture>(
        [](const LoadRequest& r) -> std::shared_ptr<Texture> {
            auto texture = Texture::LoadFromPNG(r.bytes);
            if (texture) texture->name = r.Name();
            return texture;
        },
        {".png"});
    return true;
}();
} // namespace
} // namespace engine

namespace engine {

// Copies a rectangle of the active render target, or of a captured frame when there is none, to
// (destX, destY).
bool Texture::ReadPixels(Rect source, int destX, int destY) {
    std::shared_ptr<Texture> from = RenderSystem::ActiveTarget();
    if (!from) from = RenderSystem::CaptureNow(source);
    else if (from.get() == this) {
        Log::Warning("Texture: cannot read pixels from itself");
        return false;
    } else {
        // Cuts the rectangle out so that both sources reach the final loop starting at their own
        // (0, 0). Fractions are truncated, and parts outside the target keep the default colour,
        // which is copied too.
        auto cut = std::make_shared<Texture>(int(source.width), int(source.height));
        int x0 = int(source.x), y0 = int(source.y);
        for (int y = 0; y < cut->height; ++y)
            for (int x = 0; x < cut->width; ++x) {
                int sx = x0 + x, sy = y0 + y;
                if (sx >= 0 && sy >= 0 && sx < from->width && sy < from->height)
                    cut->pixels[size_t(y) * cut->width + x] = from->pixels[size_t(sy) * from->width + sx];
            }
        from = cut;
    }
    if (!from) {
        Log::Warning("Texture: no render target or frame to read pixels from");
        return false;
    }
    // SetPixel drops whatever falls outside this texture, so the destination needs no clipping
    // here.
    for (int y = 0; y < from->height; ++y)
        for (int x = 0; x < from->width; ++x) SetPixel(destX + x, destY + y, from->pixels[size_t(y) * from->width + x]);
    return true;
}

} // namespace engine
