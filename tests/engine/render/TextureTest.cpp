/*
 * Checks the texture's pixel access, sampling, versioning and PNG reading and writing. Pixels are
 * stored with the bottom row first while PNG files start at the top, so both directions of
 * conversion are tested, partly through SDL_image as an independent reader and writer. Broken
 * input is made by cutting or patching the encoded sample picture at known PNG offsets. Failing
 * calls must return null, false or empty and write to the log, which LogCapture collects for as
 * long as it is in scope.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using engine::Color;
using engine::Color32;
using engine::Texture;

namespace {

const Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kHalfWhite(255, 255, 255, 128);

// PNG stores its numbers with the highest byte first: 12000000 is 0x00B71B00 and becomes 00 B7 1B
// 00. The caller must make sure that four bytes exist from that position on.
void PutBigEndian(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
}

// 3 wide, 2 high; bottom row red, green, blue; top row white (half alpha), black, grey.
std::shared_ptr<Texture> MakeSample() {
    // All six pixels differ and the sides are unequal, so a flipped, mirrored or transposed
    // picture cannot pass for the original.
    auto t = std::make_shared<Texture>(3, 2, "sample");
    t->SetPixels({kRed, kGreen, kBlue, kHalfWhite, Color32(0, 0, 0), Color32(10, 20, 30, 40)});
    return t;
}

// Top-left pixel of a decoded image file, read the way every image viewer reads it.
Color32 TopLeftOfPng(const std::vector<std::uint8_t>& png, int& w, int& h) {
    // The final 1 lets SDL_image close the memory stream, also when decoding fails.
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    EXPECT_NE(raw, nullptr);
    if (!raw) return {};
    // RGBA32 means the byte order red, green, blue, alpha on any machine, so the bytes can be read
    // one by one below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    w = s->w;
    h = s->h;
    const auto* p = static_cast<const std::uint8_t*>(s->pixels);
    // The colour is copied out before the surface that owns the bytes is freed.
    Color32 c(p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(s);
    return c;
}

} // namespace

TEST(Texture, PngRoundTripKeepsPixelsAndBottomRowFirst) {
    auto source = MakeSample();
    std::vector<std::uint8_t> png = source->EncodeToPNG();
    ASSERT_FALSE(png.empty());

    int w = 0, h = 0;
    // A row order that is wrong in both encoder and decoder would survive the round trip, so the
    // file is first read without Texture.
    EXPECT_EQ(TopLeftOfPng(png, w, h), kHalfWhite) << "the texture's top row must be the image's first row";
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);

    auto decoded = Texture::LoadFromPNG(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    EXPECT_EQ(decoded->GetPixels(), source->GetPixels());
    EXPECT_EQ(decoded->GetPixel(0, 0), kRed);
    // Index 3 of the sample is x 0, y 1: the first pixel of the top row.
    EXPECT_EQ(decoded->GetPixel(0, 1), kHalfWhite);
}

TEST(Texture, LoadFromFileReadsPngAndNamesAfterFile) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("isles_texture_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "tile_42.png";
    std::vector<std::uint8_t> png = MakeSample()->EncodeToPNG();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());

    auto loaded = Texture::LoadFromFile(path.string());
    ASSERT_NE(loaded, nullptr);
    // The name is the file name without folder and extension.
    EXPECT_EQ(loaded->name, "tile_42");
    EXPECT_EQ(loaded->GetPixels(), MakeSample()->GetPixels());
    std::filesystem::remove_all(dir);

    engine::LogCapture log;
    EXPECT_EQ(Texture::LoadFromFile((dir / "missing.png").string()), nullptr);
    EXPECT_TRUE(log.Contains("missing.png"));
}

TEST(Texture, BrokenBytesGiveNullAndALogLine) {
    std::vector<std::uint8_t> png = MakeSample()->EncodeToPNG();
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // These 8 bytes are just the PNG signature, with no chunk after it.
    std::vector<std::uint8_t> headerOnly(png.begin(), png.begin() + 8);
    // The closing IEND chunk has no data and takes 12 bytes: length, type and checksum at 4 each.
    // The picture data before it is complete, yet the file must still be refused.
    std::vector<std::uint8_t> withoutEnd(png.begin(), png.end() - 12);
    // The chunk after the header claims 12 MB of a file of 60 bytes: refused before the image library,
    // which would read past the end for a long time.
    std::vector<std::uint8_t> claimsTooMuch(png.begin(), png.begin() + 60);
    // The signature takes 8 bytes and the header chunk 25, so the length of the next chunk is at
    // 33.
    PutBigEndian(claimsTooMuch, 33, 12000000);
    for (const auto& bytes : {std::vector<std::uint8_t>{}, garbage, headerOnly, truncated, withoutEnd, claimsTooMuch}) {
        engine::LogCapture log;
        EXPECT_EQ(Texture::LoadFromPNG(bytes), nullptr) << bytes.size() << " bytes";
        EXPECT_FALSE(log.Lines().empty()) << bytes.size() << " bytes";
    }
    engine::LogCapture log;
    Texture::LoadFromPNG(claimsTooMuch);
    EXPECT_TRUE(log.Contains("is cut inside a chunk of 12000000 bytes"));
}

TEST(Texture, LoadImageReplacesInPlaceOrLeavesUnchanged) {
    Texture t(1, 1);
    t.SetPixel(0, 0, kBlue);
    std::uint64_t before = t.Version();
    {
        // The block ends the capture before the successful load further down.
        engine::LogCapture log;
        EXPECT_FALSE(t.LoadImage({1, 2, 3}));
        EXPECT_FALSE(log.Lines().empty());
    }
    EXPECT_EQ(t.Width(), 1);
    EXPECT_EQ(t.GetPixel(0, 0), kBlue);
    // A refused load must not look like a change, so the version stays the same along with size
    // and pixels.
    EXPECT_EQ(t.Version(), before);

    EXPECT_TRUE(t.LoadImage(MakeSample()->EncodeToPNG()));
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_EQ(t.GetPixel(2, 0), kBlue);
    EXPECT_NE(t.Version(), before) << "a new picture must reach the screen";
}

TEST(Texture, BilinearSamplesOfTwoByTwo) {
    // Bottom: black, red; top: green, blue.
    Texture t(2, 2);
    t.SetPixels({Color32(0, 0, 0), kRed, kGreen, kBlue});
    struct Case { float u, v; Color expected; };
    // With two texels a side the texel centres lie at 0.25 and 0.75. At u 0.5 the sample is
    // halfway between them, so the bottom row gives half black and half red there.
    const Case cases[] = {
        {0.5f, 0.5f, Color(0.25f, 0.25f, 0.25f, 1)},   // centre: all four equally
        {0.0f, 0.0f, Color(0, 0, 0, 1)},               // corners clamp to their texel
        {1.0f, 0.0f, Color(1, 0, 0, 1)},
        {0.0f, 1.0f, Color(0, 1, 0, 1)},
        {1.0f, 1.0f, Color(0, 0, 1, 1)},
        {0.25f, 0.75f, Color(0, 1, 0, 1)},             // a texel centre reads that texel alone
        {0.5f, 0.25f, Color(0.5f, 0, 0, 1)},           // halfway along the bottom row
        {-3.0f, 7.0f, Color(0, 1, 0, 1)},              // far outside: clamped to the top-left texel
    };
    for (const Case& c : cases) {
        Color got = t.GetPixelBilinear(c.u, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.u << "," << c.v;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.u << "," << c.v;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.u << "," << c.v;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.u << "," << c.v;
    }
}

TEST(Texture, PixelAccessClampsReadsAndIgnoresWritesOutside) {
    Texture t(2, 2);
    t.SetPixel(1, 1, kGreen);
    // Column 2 and column -1 are both outside, so neither write may wrap round to another pixel;
    // (0, 0) must still hold its initial transparent black.
    t.SetPixel(2, 0, kRed);
    t.SetPixel(-1, 0, kRed);
    EXPECT_EQ(t.GetPixel(0, 0), Color32(0, 0, 0, 0));
    // Reads clamp on each axis: (5, 9) becomes (1, 1).
    EXPECT_EQ(t.GetPixel(5, 9), kGreen);
    t.SetPixel(0, 0, Color(1, 0.5f, 0, 1));
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(t.GetPixel(0, 0), Color32(255, 128, 0, 255));

    engine::LogCapture log;
    // One pixel for a texture of four is refused as a whole, so no pixel is overwritten.
    EXPECT_FALSE(t.SetPixels({kRed}));
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(t.GetPixel(1, 1), kGreen);
}

TEST(Texture, ReinitializeClearsToNewSizeAndApplyBumpsVersion) {
    Texture t(2, 2);
    t.SetPixel(0, 0, kRed);
    std::uint64_t v = t.Version();
    // No pixel changes between the two readings, so the higher version comes from Apply itself.
    t.Apply();
    EXPECT_GT(t.Version(), v);

    t.Reinitialize(4, 3);
    EXPECT_EQ(t.Width(), 4);
    EXPECT_EQ(t.Height(), 3);
    ASSERT_EQ(t.GetPixels().size(), 12u);
    EXPECT_EQ(t.GetPixel(0, 0), Color32(0, 0, 0, 0));

    engine::LogCapture log;
    // A texture without pixels has no PNG form, so the result is empty and the log says so.
    EXPECT_TRUE(Texture(0, 0).EncodeToPNG().empty());
    EXPECT_FALSE(log.Lines().empty());
}

TEST(Texture, OnlyPngsWithinTheSizeLimitsAreDecoded) {
    // A 29-byte GIF whose frame claims 24,886 x 38,713 pixels, as a file named .png might hold.
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2c, 0, 0, 0, 0,
                                     0x36, 0x61, 0x39, 0x97, 0, 2, 2, 0x44, 1, 0, 0x3b};
    std::vector<std::uint8_t> svg(std::begin("<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'/>"),
                                  std::end("<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'/>"));
    struct Claim { std::uint32_t width, height; };
    std::vector<std::vector<std::uint8_t>> refused = {gif, svg};
    // Besides a huge square there is one step past the side limit in each direction, a square with
    // both sides at the limit, and a width of zero.
    for (Claim claim : {Claim{30000, 30000}, Claim{Texture::MaxSide + 1, 1}, Claim{1, Texture::MaxSide + 1},
                        Claim{Texture::MaxSide, Texture::MaxSide}, Claim{0, 5}}) {
        std::vector<std::uint8_t> png = MakeSample()->EncodeToPNG();
        // The width follows the 8-byte signature and the header chunk's length and type, so it is
        // at 16, with the height 4 bytes later.
        PutBigEndian(png, 16, claim.width); // the header's size is checked before anything is decoded
        PutBigEndian(png, 20, claim.height);
        refused.push_back(png);
    }
    for (const auto& bytes : refused) {
        engine::LogCapture log;
        EXPECT_EQ(Texture::LoadFromPNG(bytes), nullptr) << bytes.size() << " bytes";
        EXPECT_FALSE(log.Lines().empty());
    }
    // A height of 2 keeps the pixel count low while the width is at its limit.
    Texture wide(Texture::MaxSide, 2);
    auto decoded = Texture::LoadFromPNG(wide.EncodeToPNG());
    ASSERT_NE(decoded, nullptr) << "a picture at the limits loads";
    EXPECT_EQ(decoded->Width(), Texture::MaxSide);
}

TEST(Texture, PngsWithoutAlphaOrWithAPaletteDecodeToTheirColours) {
    // Written through the image library from a 3-byte and an indexed surface, as other tools write them.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(rgb && indexed);
    auto* p = static_cast<std::uint8_t*>(rgb->pixels);
    // Two pixels of three bytes, red then blue. There is a single row, so padding at the end of
    // rows plays no part.
    p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 0, p[4] = 0, p[5] = 255;
    SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    static_cast<std::uint8_t*>(indexed->pixels)[0] = 0;
    static_cast<std::uint8_t*>(indexed->pixels)[1] = 1;
    for (SDL_Surface* surface : {rgb, indexed}) {
        const auto file = std::filesystem::temp_directory_path() / ("isles-rgb-" + std::to_string(::getpid()) + ".png");
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
        auto loaded = Texture::LoadFromFile(file.string());
        // Removed before the result is checked, so a failure leaves no file behind and the second
        // round can reuse the name.
        std::filesystem::remove(file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetPixel(0, 0), kRed);
        EXPECT_EQ(loaded->GetPixel(1, 0), kBlue);
        SDL_FreeSurface(surface);
    }
}
