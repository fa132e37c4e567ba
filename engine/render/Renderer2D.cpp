#include "engine/render/Renderer2D.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {

struct Renderer2D::Device {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr; // headless target
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr; // windowed target, so the frame stays readable after it is shown
    bool videoStarted = false;
    bool software = false; // SDL's software renderer: pictures are scaled and blitted on the CPU

    ~Device() {
        // The frame target goes first: destroying a renderer with a target set leaks inside SDL.
        if (frame) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_DestroyTexture(frame);
        }
        // Destroying the renderer frees every other texture made on it.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// How a picture's alpha was found at upload.
enum class Coverage { Opaque, Cutout, Blended }; // all 255; only 0 and 255; anything

// A copy of a picture drawn at one size other than its own on the software renderer, made by SDL's own
// scaler exactly as a scaled draw makes it every frame, so the frame only blits it.
struct ScaledCopy {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    int width = 0, height = 0;
    std::uint64_t version = 0;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
};

// The texture's copy on one device, rows top first as SDL counts them. Once the device is gone its
// textures are already freed.
class SdlTextureCopy final : public Texture::GpuCopy {
public:
    SdlTextureCopy(std::weak_ptr<void> owner, SDL_Texture* texture, int width, int height)
        : owner(std::move(owner)), texture(texture), width(width), height(height) {}
    ~SdlTextureCopy() override {
        if (surface) SDL_FreeSurface(surface);
        if (owner.expired()) return;
        SDL_DestroyTexture(texture);
        if (scaled.texture) SDL_DestroyTexture(scaled.texture);
        if (bottomUp) SDL_DestroyTexture(bottomUp);
    }

    std::weak_ptr<void> owner;
    SDL_Texture* texture;
    int width, height;
    std::uint64_t version = 0;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    Coverage coverage = Coverage::Blended;
    // Cut-out pictures blit onto the headless frame through SDL's run-length blitter.
    SDL_Surface* surface = nullptr;
    std::uint64_t surfaceVersion = 0;
    ScaledCopy scaled;
    // Rows bottom first, for turned and mirrored draws only.
    SDL_Texture* bottomUp = nullptr;
    std::uint64_t bottomUpVersion = 0;
};

Coverage CoverageOf(const std::vector<Color32>& pixels) {
    bool opaque = true;
    for (const Color32& p : pixels) {
        if (p.a == 255) continue;
        if (p.a != 0) return Coverage::Blended;
        opaque = false;
    }
    return opaque ? Coverage::Opaque : Coverage::Cutout;
}

// The rows of a bottom-first picture, top row first.
std::vector<Color32> TopRowFirst(const Color32* pixels, int w, int h) {
    std::vector<Color32> rows(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        std::memcpy(&rows[static_cast<size_t>(row) * w], pixels + static_cast<size_t>(h - 1 - row) * w,
                    static_cast<size_t>(w) * 4);
    return rows;
}

std::uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0; // also NaN
    if (channel >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

SDL_Color ToSdl(Color c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Whole pixels from a float, kept in a range where sums cannot overflow.
int ToPixels(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, -1.0e7f, 1.0e7f)));
}

// An upright rectangle, not empty, whose corners (in order round the quad) lie on whole pixels.
bool FillsWholePixels(const Vector2 c[4]) {
    auto whole = [](float v) { return std::isfinite(v) && std::fabs(v - std::round(v)) < 1e-3f; };
    for (int i = 0; i < 4; ++i)
        if (!whole(c[i].x) || !whole(c[i].y)) return false;
    auto same = [](float a, float b) { return std::lround(a) == std::lround(b); };
    const bool alongX = same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x);
    const bool alongY = same(c[0].x, c[1].x) && same(c[2].x, c[3].x) && same(c[0].y, c[3].y) && same(c[1].y, c[2].y);
    return (alongX || alongY) && !same(c[0].x, c[2].x) && !same(c[0].y, c[2].y);
}

constexpr float kPi = 3.14159265358979323846f;

// Within this many pixels of a whole number, a drawn size or edge counts as that number.
constexpr float kWholeTolerance = 1e-3f;

float WholeIfNear(float value) {
    float whole = std::round(value);
    return std::fabs(value - whole) <= kWholeTolerance ? whole : value;
}

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

// Pixel rectangle of the picture for whole-pixel uv rectangles; false for anything else.
bool SourcePixels(Rect uvRect, int w, int h, SDL_Rect& out) {
    const float values[4] = {uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h};
    int rounded[4];
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(values[i]) || std::fabs(values[i] - std::round(values[i])) > 0.01f) return false;
        rounded[i] = static_cast<int>(std::lround(values[i]));
    }
    out = SDL_Rect{rounded[0], rounded[1], rounded[2], rounded[3]};
    return out.x >= 0 && out.y >= 0 && out.w > 0 && out.h > 0 && out.x + out.w <= w && out.y + out.h <= h;
}

// The GL implementation behind a GL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty for others.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::optional<RendererChoice>& ChosenRenderer() {
    static std::optional<RendererChoice> choice;
    return choice;
}

} // namespace

void Renderer2D::SetRendererChoice(RendererChoice choice) { ChosenRenderer() = choice; }

RendererChoice Renderer2D::GetRendererChoice() {
    if (ChosenRenderer()) return *ChosenRenderer();
    RendererChoice choice = RendererChoice::Auto;
    if (const char* text = std::getenv("ISLES_RENDERER"); text && *text && !ParseRendererChoice(text, choice))
        LogLine(LogLevel::Warning) << "Renderer2D: ISLES_RENDERER=" << text
                                   << " is none of software, accelerated, auto; choosing by itself";
    return choice;
}

bool Renderer2D::ParseRendererChoice(std::string_view text, RendererChoice& choice) {
    if (text == "auto") choice = RendererChoice::Auto;
    else if (text == "software") choice = RendererChoice::Software;
    else if (text == "accelerated") choice = RendererChoice::Accelerated;
    else return false;
    return true;
}

bool Renderer2D::IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

// A picture on a rectangle of any rotation, scale and mirroring goes through RenderCopyEx, an upright
// unmirrored one through RenderCopy: the software renderer's triangle path samples without filtering
// and drops the last texel row and column.
bool Renderer2D::DrawAsRectangle(const Texture& texture, Rect uvRect, const Vector2 c[4], Color tintColor, bool flipX,
                                 bool flipY) {
    Vector2 right = c[1] - c[0]; // the picture's +x on the screen
    Vector2 up = c[3] - c[0];    // the picture's +y on the screen
    float w = Length(right), h = Length(up);
    if (!(w > 1e-3f) || !(h > 1e-3f)) return false;
    float tolerance = 1e-3f * std::max(w, h);
    if (Length(c[2] - (c[1] + up)) > tolerance || std::fabs(Dot(right, up)) > tolerance * std::max(w, h)) {
        return false;
    }
    SDL_Rect bottomUp; // rows counted from the picture's bottom, as the texture keeps them
    if (!SourcePixels(uvRect, texture.Width(), texture.Height(), bottomUp)) return false;
    SDL_Texture* gpu = GpuTexture(texture);
    if (!gpu) return true;
    auto& copy = static_cast<SdlTextureCopy&>(*texture.gpuCopy);
    SDL_Rect src{bottomUp.x, texture.Height() - bottomUp.y - bottomUp.h, bottomUp.w, bottomUp.h};

    // Screen y points down, so a clockwise angle; an upright picture has its up at +90 degrees from its right.
    float angle = std::atan2(right.y, right.x) * (180.0f / kPi);
    Vector2 upright = Vector2(right.y, -right.x) / w;
    bool mirrored = Dot(up, upright) < 0;
    bool flipVertical = flipY != mirrored;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipVertical ? SDL_FLIP_VERTICAL : 0);

    Vector2 centre = (c[0] + c[2]) * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // A size a hair under a whole number of pixels (31.99994 from the camera's arithmetic) is that
    // number: SDL would cut it to 31 and scale the picture on its slow path.
    dst.w = WholeIfNear(dst.w);
    dst.h = WholeIfNear(dst.h);
    SDL_Color tint = ToSdl(tintColor);
    bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    bool opaque = copy.coverage == Coverage::Opaque && tint.a == 255;
    // SDL places and sizes a copy in whole pixels, cutting the fractions off.
    int drawnW = static_cast<int>(dst.w), drawnH = static_cast<int>(dst.h);
    bool scaled = drawnW != src.w || drawnH != src.h;
    // Scaled see-through pictures keep the old path too: only opaque ones are scaled once and kept.
    bool keptScaled = device->software && scaled && copy.coverage == Coverage::Opaque;
    if (angle != 0 || flip != 0 || (device->software && scaled && !keptScaled)) {
        // Turned, mirrored and scaled see-through pictures draw from a copy with the bottom row first, as
        // they always did: SDL's rotation and scaling are not symmetric under a flip, so pixels would move.
        SDL_Texture* turned = BottomUpTexture(texture);
        if (!turned) return true;
        int oldFlip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipVertical ? 0 : SDL_FLIP_VERTICAL);
        SDL_SetTextureColorMod(turned, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(turned, tint.a);
        if (SDL_RenderCopyExF(device->renderer, turned, &bottomUp, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(oldFlip)) != 0)
            LogLine(LogLevel::Warning) << "Renderer2D: picture not drawn: " << SDL_GetError();
        return true;
    }
    if (keptScaled) {
        gpu = ScaledTexture(texture, bottomUp, drawnW, drawnH);
        if (!gpu) return true;
        src = SDL_Rect{0, 0, drawnW, drawnH};
    } else if (device->surface && white && copy.coverage == Coverage::Cutout) {
        if (SDL_Surface* cutout = CutoutSurface(texture)) {
            SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), drawnW, drawnH};
            SDL_RenderFlush(device->renderer); // what was asked before lands first
            if (SDL_BlitSurface(cutout, &src, device->surface, &at) != 0)
                LogLine(LogLevel::Warning) << "Renderer2D: picture not drawn: " << SDL_GetError();
            return true;
        }
    }
    SDL_SetTextureBlendMode(gpu, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(gpu, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(gpu, tint.a);
    if (SDL_RenderCopyF(device->renderer, gpu, &src, &dst) != 0)
        LogLine(LogLevel::Warning) << "Renderer2D: picture not drawn: " << SDL_GetError();
    return true;
}

Renderer2D::Renderer2D() = default;

Renderer2D::~Renderer2D() { Shutdown(); }

bool Renderer2D::Init(int newWidth, int newHeight, bool newHeadless, const std::string& title) {
    Shutdown();
    if (newWidth <= 0 || newHeight <= 0) {
        LogLine(LogLevel::Error) << "Renderer2D: bad screen size " << newWidth << "x" << newHeight;
        return false;
    }
    auto dev = std::make_shared<Device>();
    if (newHeadless) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Reference-counted by SDL, so it pairs with the quit in the device whoever else started video.
    dev->videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!dev->videoStarted && !newHeadless) {
        LogLine(LogLevel::Error) << "Renderer2D: cannot start video: " << SDL_GetError();
        return false;
    }

    std::string reason;
    if (newHeadless) {
        dev->surface = SDL_CreateRGBSurfaceWithFormat(0, newWidth, newHeight, 32, SDL_PIXELFORMAT_RGBA32);
        dev->renderer = dev->surface ? SDL_CreateSoftwareRenderer(dev->surface) : nullptr;
        reason = "headless";
    } else {
        dev->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, newWidth,
                                       newHeight, SDL_WINDOW_SHOWN);
        RendererChoice choice = GetRendererChoice();
        if (dev->window && choice != RendererChoice::Software) {
            dev->renderer = SDL_CreateRenderer(dev->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            std::string gl = dev->renderer ? GlRendererOf(dev->renderer) : std::string();
            if (dev->renderer && choice == RendererChoice::Auto && IsSoftwareRasteriser(gl)) {
                reason = "the accelerated one draws on \"" + gl + "\", a software rasteriser";
                SDL_DestroyRenderer(dev->renderer);
                dev->renderer = nullptr;
            } else if (dev->renderer) {
                reason = choice == RendererChoice::Accelerated ? "asked for" : "accelerated";
                if (!gl.empty()) reason += " on \"" + gl + "\"";
            } else {
                reason = std::string("no accelerated renderer: ") + SDL_GetError();
            }
        } else if (dev->window) {
            reason = "asked for";
        }
        if (dev->window && !dev->renderer) {
            // SDL's window surface, not one drawn through GL: without a GPU that GL is the cost avoided.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            dev->renderer = SDL_CreateRenderer(dev->window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (dev->renderer && SDL_RenderTargetSupported(dev->renderer)) {
            dev->frame = SDL_CreateTexture(dev->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           newWidth, newHeight);
            if (dev->frame && SDL_SetRenderTarget(dev->renderer, dev->frame) != 0) {
                SDL_DestroyTexture(dev->frame);
                dev->frame = nullptr;
            }
            if (dev->frame) SDL_SetTextureBlendMode(dev->frame, SDL_BLENDMODE_NONE);
        }
    }
    if (!dev->renderer) {
        LogLine(LogLevel::Error) << "Renderer2D: cannot create a renderer: " << SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(dev->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    bool known = SDL_GetRendererInfo(dev->renderer, &info) == 0;
    dev->software = known && (info.flags & SDL_RENDERER_SOFTWARE);
    rendererName = known && info.name ? info.name : "?";
    rendererReason = reason;
    if (!newHeadless) LogLine(LogLevel::Info) << "Renderer2D: the window is drawn by SDL's '" << rendererName
                                              << "' renderer (" << rendererReason << ")";

    device = std::move(dev);
    width = newWidth;
    height = newHeight;
    headless = newHeadless;
    return true;
}

void Renderer2D::Shutdown() {
    device.reset();
    width = height = 0;
    headless = false;
}

bool Renderer2D::IsInitialised() const { return device != nullptr; }

SDL_Window* Renderer2D::Window() const { return device ? device->window : nullptr; }

SDL_Texture* Renderer2D::GpuTexture(const Texture& texture) {
    if (texture.width == 0 || texture.height == 0) return nullptr;
    auto* copy = dynamic_cast<SdlTextureCopy*>(texture.gpuCopy.get());
    // A copy from another device, or of another size, is of no use here.
    if (copy && (copy->owner.lock() != std::static_pointer_cast<void>(device) || copy->width != texture.width ||
                 copy->height != texture.height)) {
        texture.gpuCopy.reset();
        copy = nullptr;
    }
    if (!copy) {
        SDL_Texture* made = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture.width, texture.height);
        if (!made) {
            LogLine(LogLevel::Warning) << "Renderer2D: cannot make a copy of texture '" << texture.name
                                       << "': " << SDL_GetError();
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
        auto fresh = std::make_unique<SdlTextureCopy>(device, made, texture.width, texture.height);
        copy = fresh.get();
        texture.gpuCopy = std::move(fresh);
    }
    if (copy->version != texture.version) {
        // Top row first, as SDL draws: an upright picture needs no flip.
        std::vector<Color32> rows = TopRowFirst(texture.pixels.data(), texture.width, texture.height);
        SDL_UpdateTexture(copy->texture, nullptr, rows.data(), texture.width * 4);
        copy->coverage = CoverageOf(texture.pixels);
        copy->version = texture.version;
    }
    SDL_ScaleMode wanted = texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (copy->scaleMode != wanted) {
        SDL_SetTextureScaleMode(copy->texture, wanted);
        copy->scaleMode = wanted;
    }
    return copy->texture;
}

SDL_Texture* Renderer2D::ScaledTexture(const Texture& texture, SDL_Rect bottomUp, int drawnW, int drawnH) {
    auto& copy = static_cast<SdlTextureCopy&>(*texture.gpuCopy);
    ScaledCopy& cached = copy.scaled;
    if (drawnW <= 0 || drawnH <= 0) return nullptr;
    if (cached.texture && cached.width == drawnW && cached.height == drawnH && cached.version == texture.version &&
        cached.scaleMode == copy.scaleMode && SDL_RectEquals(&cached.source, &bottomUp))
        return cached.texture;
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    cached = ScaledCopy{};
    // What the software renderer does for a scaled copy: SDL's scaler over the rows as the texture keeps
    // them (bottom first) into a picture of the drawn size, then a vertical flip.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(texture.pixels.data()), texture.width,
                                                            texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, drawnW, drawnH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect all{0, 0, drawnW, drawnH};
    bool ok = whole && scaled &&
              (copy.scaleMode == SDL_ScaleModeNearest ? SDL_SoftStretch(whole, &bottomUp, scaled, &all)
                                                      : SDL_SoftStretchLinear(whole, &bottomUp, scaled, &all)) == 0;
    if (ok) {
        std::vector<Color32> rows(static_cast<size_t>(drawnW) * drawnH);
        for (int row = 0; row < drawnH; ++row)
            std::memcpy(&rows[static_cast<size_t>(row) * drawnW],
                        static_cast<const std::uint8_t*>(scaled->pixels) + static_cast<size_t>(row) * scaled->pitch,
                        static_cast<size_t>(drawnW) * 4);
        rows = TopRowFirst(rows.data(), drawnW, drawnH);
        cached.texture = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, drawnW,
                                           drawnH);
        ok = cached.texture && SDL_UpdateTexture(cached.texture, nullptr, rows.data(), drawnW * 4) == 0;
    }
    if (whole) SDL_FreeSurface(whole);
    if (scaled) SDL_FreeSurface(scaled);
    if (!ok) {
        LogLine(LogLevel::Warning) << "Renderer2D: cannot scale texture '" << texture.name << "': " << SDL_GetError();
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        cached = ScaledCopy{};
        return nullptr;
    }
    cached.source = bottomUp;
    cached.width = drawnW;
    cached.height = drawnH;
    cached.version = texture.version;
    cached.scaleMode = copy.scaleMode;
    return cached.texture;
}

SDL_Texture* Renderer2D::BottomUpTexture(const Texture& texture) {
    auto& copy = static_cast<SdlTextureCopy&>(*texture.gpuCopy);
    if (copy.bottomUp && copy.bottomUpVersion == texture.version) {
        SDL_SetTextureScaleMode(copy.bottomUp, copy.scaleMode);
        return copy.bottomUp;
    }
    if (!copy.bottomUp) {
        copy.bottomUp = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture.width, texture.height);
        if (!copy.bottomUp) {
            LogLine(LogLevel::Warning) << "Renderer2D: cannot make a copy of texture '" << texture.name
                                       << "': " << SDL_GetError();
            return nullptr;
        }
        SDL_SetTextureBlendMode(copy.bottomUp, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(copy.bottomUp, nullptr, texture.pixels.data(), texture.width * 4);
    SDL_SetTextureScaleMode(copy.bottomUp, copy.scaleMode);
    copy.bottomUpVersion = texture.version;
    return copy.bottomUp;
}

SDL_Surface* Renderer2D::CutoutSurface(const Texture& texture) {
    auto& copy = static_cast<SdlTextureCopy&>(*texture.gpuCopy);
    if (copy.surface && copy.surfaceVersion == texture.version) return copy.surface;
    if (copy.surface) SDL_FreeSurface(copy.surface);
    copy.surface = SDL_CreateRGBSurfaceWithFormat(0, texture.width, texture.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy.surface) return nullptr;
    std::vector<Color32> rows = TopRowFirst(texture.pixels.data(), texture.width, texture.height);
    for (int row = 0; row < texture.height; ++row)
        std::memcpy(static_cast<std::uint8_t*>(copy.surface->pixels) + static_cast<size_t>(row) * copy.surface->pitch,
                    &rows[static_cast<size_t>(row) * texture.width], static_cast<size_t>(texture.width) * 4);
    SDL_SetSurfaceBlendMode(copy.surface, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(copy.surface, 1);
    copy.surfaceVersion = texture.version;
    return copy.surface;
}

void Renderer2D::BeginFrame(Color clear) {
    if (!device) return;
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(device->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(device->renderer);
}

void Renderer2D::FillRect(Rect rect, Color color) {
    if (!device) return;
    SDL_Color c = ToSdl(color);
    SDL_Rect r{ToPixels(rect.x), ToPixels(rect.y), ToPixels(rect.width), ToPixels(rect.height)};
    SDL_RenderFlush(device->renderer);
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(device->renderer, &r);
}

// Two triangles of one colour covering an upright rectangle give the pixels of the rectangle filled
// with that colour (SDL fills an exact one so itself), and a fill is far cheaper than the triangles SDL
// falls back to when the corners carry the arithmetic's rounding. Edges within a thousandth of a pixel
// of a whole one are put on it, as the triangles' pixel centres would see them.
bool Renderer2D::FillAsRectangle(const Vector2 c[4], Color tint) {
    auto near = [](float a, float b) { return std::fabs(a - b) <= kWholeTolerance; };
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) return false;
    bool upright = near(c[0].y, c[1].y) && near(c[2].y, c[3].y) && near(c[0].x, c[3].x) && near(c[1].x, c[2].x);
    bool sideways = near(c[0].x, c[1].x) && near(c[2].x, c[3].x) && near(c[0].y, c[3].y) && near(c[1].y, c[2].y);
    if (!upright && !sideways) return false;
    float x0 = WholeIfNear(std::min(c[0].x, c[2].x)), x1 = WholeIfNear(std::max(c[0].x, c[2].x));
    float y0 = WholeIfNear(std::min(c[0].y, c[2].y)), y1 = WholeIfNear(std::max(c[0].y, c[2].y));
    // Triangles without area cover nothing; a fill of no width would still draw a line.
    if (!(x1 - x0 > 0) || !(y1 - y0 > 0)) return true;
    SDL_Color color = ToSdl(tint);
    SDL_SetRenderDrawColor(device->renderer, color.r, color.g, color.b, color.a);
    // The draw blend mode is the one the triangles would have been drawn with.
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    if (SDL_RenderFillRectF(device->renderer, &rect) != 0)
        LogLine(LogLevel::Warning) << "Renderer2D: quad not drawn: " << SDL_GetError();
    return true;
}

void Renderer2D::DrawQuad(const Texture* texture, Rect uvRect, const Vector2 corners[4], Color tint, bool flipX,
                          bool flipY) {
    if (!device || !corners) return;
    SDL_Texture* gpu = nullptr;
    SDL_Color color = ToSdl(tint);
    if (!texture && FillAsRectangle(corners, tint)) return;
    if (texture) {
        if (texture->width == 0 || texture->height == 0) return;
        if (DrawAsRectangle(*texture, uvRect, corners, tint, flipX, flipY)) return;
        gpu = GpuTexture(*texture);
        if (!gpu) return;
        PrepareForTriangles(gpu);
    } else if (device->software && color.a == 255 && FillsWholePixels(corners)) {
        // SDL's software triangles colour every pixel on their own (7 ms for a screen-sized panel); an
        // upright opaque panel on whole pixels is the same pixels as a rectangle fill.
        const int x0 = ToPixels(corners[0].x), x1 = ToPixels(corners[2].x);
        const int y0 = ToPixels(corners[0].y), y1 = ToPixels(corners[2].y);
        const SDL_Rect r{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        SDL_RenderFlush(device->renderer);
        SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(device->renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(device->renderer, &r);
        return;
    }
    // The copy's rows run from the top: v counts from the bottom.
    float u0 = uvRect.xMin(), u1 = uvRect.xMax(), v0 = 1 - uvRect.yMin(), v1 = 1 - uvRect.yMax();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = SDL_Vertex{{corners[i].x, corners[i].y}, color, uvs[i]};
    // Two triangles sharing the 1-3 diagonal: the layout SDL's software renderer turns back into a rectangle copy.
    static const int indices[6] = {0, 1, 3, 1, 2, 3};
    if (SDL_RenderGeometry(device->renderer, gpu, verts, 4, indices, 6) != 0) {
        LogLine(LogLevel::Warning) << "Renderer2D: quad not drawn: " << SDL_GetError();
    }
}

void Renderer2D::DrawTriangles(const Texture* texture, const std::vector<Vertex>& verts,
                               const std::vector<int>& indices) {
    if (!device || indices.empty()) return;
    bool valid = indices.size() % 3 == 0 &&
                 std::all_of(indices.begin(), indices.end(),
                             [&](int i) { return i >= 0 && static_cast<size_t>(i) < verts.size(); });
    if (!valid) {
        LogLine(LogLevel::Warning) << "Renderer2D: bad triangle list (" << indices.size() << " indices, "
                                   << verts.size() << " vertices)";
        return;
    }
    SDL_Texture* gpu = nullptr;
    if (texture) {
        gpu = GpuTexture(*texture);
        if (!gpu) return;
        PrepareForTriangles(gpu);
    }
    std::vector<SDL_Vertex> sdlVerts;
    sdlVerts.reserve(verts.size());
    for (const Vertex& v : verts) {
        // The copy's rows run from the top: v counts from the bottom.
        sdlVerts.push_back(SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, 1 - v.uv.y}});
    }
    if (SDL_RenderGeometry(device->renderer, gpu, sdlVerts.data(), static_cast<int>(sdlVerts.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0) {
        LogLine(LogLevel::Warning) << "Renderer2D: triangles not drawn: " << SDL_GetError();
    }
}

void Renderer2D::PrepareForTriangles(SDL_Texture* gpu) {
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
}

void Renderer2D::DrawLine(Vector2 a, Vector2 b, float lineWidth, Color color) {
    Vector2 along = b - a;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (!(length > 1e-6f) || !(lineWidth > 0)) return;
    Vector2 side = Vector2(-along.y, along.x) * (lineWidth * 0.5f / length);
    const Vector2 corners[4] = {a - side, b - side, b + side, a + side};
    DrawQuad(nullptr, Rect(0, 0, 1, 1), corners, color);
}

void Renderer2D::EndFrame() {
    if (!device || headless) return;
    if (device->frame) {
        SDL_SetRenderTarget(device->renderer, nullptr);
        SDL_RenderCopy(device->renderer, device->frame, nullptr, nullptr);
        SDL_RenderPresent(device->renderer);
        SDL_SetRenderTarget(device->renderer, device->frame);
    } else {
        // Without render targets the window's buffer is the frame; it is readable only until presented.
        SDL_RenderPresent(device->renderer);
    }
}

std::shared_ptr<Texture> Renderer2D::CaptureScreen(Rect rect) {
    if (!device) {
        Log::Warning("Renderer2D: capture without a screen");
        return nullptr;
    }
    int x = ToPixels(rect.x), y = ToPixels(rect.y), w = ToPixels(rect.width), h = ToPixels(rect.height);
    if (w <= 0 || h <= 0) {
        LogLine(LogLevel::Warning) << "Renderer2D: empty capture rectangle " << w << "x" << h;
        return nullptr;
    }
    auto capture = std::make_shared<Texture>(w, h, "Capture");
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    if (x0 != x || y0 != y || x1 != x + w || y1 != y + h) {
        LogLine(LogLevel::Warning) << "Renderer2D: capture rectangle (" << x << ", " << y << ", " << w << ", " << h
                                   << ") reaches outside the " << width << "x" << height << " screen";
    }
    if (x0 >= x1 || y0 >= y1) return capture;

    // The screen's rows run from the top; the capture's from the bottom.
    SDL_Rect area{x0, height - y1, x1 - x0, y1 - y0};
    std::vector<std::uint8_t> rows(static_cast<size_t>(area.w) * area.h * 4);
    if (SDL_RenderReadPixels(device->renderer, &area, SDL_PIXELFORMAT_RGBA32, rows.data(), area.w * 4) != 0) {
        LogLine(LogLevel::Warning) << "Renderer2D: cannot read the screen: " << SDL_GetError();
        return nullptr;
    }
    for (int row = 0; row < area.h; ++row) {
        int captureRow = (y1 - 1 - row) - y;
        std::memcpy(&capture->pixels[static_cast<size_t>(captureRow) * w + (x0 - x)],
                    &rows[static_cast<size_t>(row) * area.w * 4], static_cast<size_t>(area.w) * 4);
    }
    return capture;
}

std::shared_ptr<Texture> Renderer2D::CaptureWholeScreen() {
    return CaptureScreen(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

bool Renderer2D::SavePNG(const std::string& path) {
    auto frame = CaptureWholeScreen();
    if (!frame) return false;
    std::vector<std::uint8_t> bytes = frame->EncodeToPNG();
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        LogLine(LogLevel::Warning) << "Renderer2D: cannot write screenshot '" << path << "'";
        return false;
    }
    return true;
}

} // namespace engine
