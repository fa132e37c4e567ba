#pragma once
// The drawing service: textured triangles into a window or an offscreen surface, and screen capture.
// Screen positions are pixels with the origin at the top-left; texture coordinates are normalised
// with the origin at the bottom-left, like the texture's rows.
#include "engine/base/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;

namespace engine {

// Which of SDL's renderers draws a window. Auto takes the accelerated one unless it turns out to be a
// software rasteriser (a GL without a GPU), which costs several times the CPU of SDL's own software
// renderer; then it takes that one. Headless drawing is always SDL's software renderer.
enum class RendererChoice { Auto, Software, Accelerated };

class Renderer2D {
public:
    struct Vertex {
        Vector2 position; // screen pixels, origin top-left
        Vector2 uv;       // normalised, origin bottom-left
        Color color{1, 1, 1, 1};
    };

    Renderer2D();
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Opens a window, or an offscreen surface when headless; false and a log line on failure.
    bool Init(int width, int height, bool headless, const std::string& title);
    // The choice for windows opened from now on. Until set, ISLES_RENDERER in the environment says
    // ("software", "accelerated", "auto"; anything else: auto, with a log line).
    static void SetRendererChoice(RendererChoice choice);
    static RendererChoice GetRendererChoice();
    // "software", "accelerated" or "auto" as a choice; false for anything else.
    static bool ParseRendererChoice(std::string_view text, RendererChoice& choice);
    // Whether a GL renderer string names a rasteriser that runs on the CPU (llvmpipe, softpipe, swrast).
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    // SDL's name of the renderer drawing now ("software", "opengl", ...), and why it was chosen.
    const std::string& RendererName() const { return rendererName; }
    const std::string& RendererReason() const { return rendererReason; }
    // Closes the window or surface; textures drawn before stay valid and are copied again on the next Init.
    void Shutdown();
    bool IsInitialised() const;
    bool IsHeadless() const { return headless; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The window, or nullptr when headless or not initialised.
    SDL_Window* Window() const;

    // Starts a frame filled with the clear colour.
    void BeginFrame(Color clear);
    // Fills a screen rectangle (pixels, origin top-left) with the colour as it is, alpha too, without blending.
    void FillRect(Rect rect, Color color);
    // Draws a picture's uvRect onto the quad corners (bottom-left, bottom-right, top-right, top-left of the picture),
    // modulated by tint; a null texture draws the tint as a solid colour.
    void DrawQuad(const Texture* texture, Rect uvRect, const Vector2 corners[4], Color tint, bool flipX = false,
                  bool flipY = false);
    // Draws indexed triangles (three indices each); a null texture uses the vertex colours alone.
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& verts, const std::vector<int>& indices);
    // Draws a line of the given width in pixels as a solid quad.
    void DrawLine(Vector2 a, Vector2 b, float width, Color color);
    // Shows the frame in the window; headless the frame just stays readable.
    void EndFrame();

    // Pixels of a screen rectangle (pixels, origin bottom-left) as a texture with row 0 at the bottom;
    // parts outside the screen read as transparent black; nullptr for an empty rectangle.
    std::shared_ptr<Texture> CaptureScreen(Rect rect);
    std::shared_ptr<Texture> CaptureWholeScreen();
    // Writes the last frame as a PNG file; false and a log line on failure.
    bool SavePNG(const std::string& path);

private:
    struct Device;

    // The texture's copy for this device, made or refreshed as needed; nullptr when it cannot be drawn.
    SDL_Texture* GpuTexture(const Texture& texture);
    // Draws a picture that lands on a screen rectangle; false when it does not, for the triangle path.
    bool DrawAsRectangle(const Texture& texture, Rect uvRect, const Vector2 corners[4], Color tint, bool flipX,
                         bool flipY);
    // The part bottomUp (rows from the bottom) of the picture scaled to the drawn size, kept while it
    // stays the same (software renderer); nullptr on failure.
    SDL_Texture* ScaledTexture(const Texture& texture, SDL_Rect bottomUp, int drawnW, int drawnH);
    // The picture's rows bottom first, for turned and mirrored draws; nullptr on failure.
    SDL_Texture* BottomUpTexture(const Texture& texture);
    // The picture as a run-length encoded surface for the headless frame; nullptr on failure.
    SDL_Surface* CutoutSurface(const Texture& texture);
    static void PrepareForTriangles(SDL_Texture* gpu);
    // Fills a one-colour quad that is an upright rectangle as one; false when it is not one.
    bool FillAsRectangle(const Vector2 corners[4], Color tint);

    std::shared_ptr<Device> device; // shared so that textures' GPU copies can see whether it is gone
    int width = 0;
    int height = 0;
    bool headless = false;
    std::string rendererName;
    std::string rendererReason;
};

} // namespace engine
