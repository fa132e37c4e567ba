#pragma once
// An image in memory: RGBA pixels, row 0 at the bottom, with PNG encode and decode.
#include "engine/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    // A copy of the pixels made by a drawing service; the service that made it frees it.
    class GpuCopy {
    public:
        virtual ~GpuCopy() = default;
    };

    // Transparent black pixels; negative sizes count as 0.
    Texture(int width, int height, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }

    // Pixel (x, y) with x from the left and y from the bottom; coordinates outside are clamped to the edge.
    Color32 GetPixel(int x, int y) const;
    // Sets pixel (x, y); outside the image nothing happens.
    void SetPixel(int x, int y, Color32 color);
    void SetPixel(int x, int y, Color color);
    // All pixels, row by row from the bottom.
    const std::vector<Color32>& GetPixels() const { return pixels; }
    // Replaces all pixels; false (and a log line) when the count is not Width() * Height().
    bool SetPixels(const std::vector<Color32>& newPixels);
    // Bilinear sample at normalised (u, v), origin bottom-left; texel centres at (i + 0.5) / size,
    // clamped at the edges.
    Color GetPixelBilinear(float u, float v) const;

    // Copies the source rectangle (pixels, origin bottom-left) of the active render target (RenderSystem),
    // else of the last frame drawn, to (destX, destY) here; parts outside either are left as they are. False
    // and a log line when there is nothing to read.
    bool ReadPixels(Rect source, int destX, int destY);

    // Marks the pixels as changed so drawing services refresh their copies.
    void Apply() { ++version; }
    std::uint64_t Version() const { return version; }
    // New size with transparent black pixels.
    void Reinitialize(int newWidth, int newHeight);
    void Resize(int newWidth, int newHeight) { Reinitialize(newWidth, newHeight); }

    // PNG bytes of the picture (RGBA); empty on failure, with a log line.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Largest picture a PNG may hold: a side, and pixels in all (checked from the header before decoding).
    static constexpr int MaxSide = 8192;
    static constexpr long MaxPixels = 4096L * 4096L;

    // Decodes PNG only (by its signature, whatever the file is called) within the limits above; nullptr and a
    // log line otherwise.
    static std::shared_ptr<Texture> LoadFromPNG(const std::vector<std::uint8_t>& bytes);
    // Loads a PNG file, named after the file without its extension; nullptr and a log line on failure.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    // Replaces size and pixels with the decoded PNG bytes; false and unchanged when they are not one.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

private:
    friend class Renderer2D;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    std::uint64_t version = 1;
    mutable std::unique_ptr<GpuCopy> gpuCopy;
};

} // namespace engine
