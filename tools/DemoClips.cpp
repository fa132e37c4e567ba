// Encodes the demo clips at build time: a few seconds each of moving flat pictures (a dark outline, one
// highlight and one shadow tone, as the posters are drawn) with a short generated tune. Nothing is
// downloaded.
//   isles_demo_clips CONTENT_DIR
// writes resources/videos/intro.webm and splash.webm (the two start-up clips), packs/demo/videos/
// vote_preview.webm (the survey's preview) and host/VideoMoreapps/banner.webm (the clip the demo's
// content host serves to the cross-promotion banner).
#include "engine/render/TextRenderer.h"
#include "tools/ClipEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    float r, g, b;
};

Rgb Hex(unsigned v) { return {float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Darker(Rgb c) { return Mix(c, {0, 0, 0}, 0.28f); }
Rgb Lighter(Rgb c) { return Mix(c, {255, 255, 255}, 0.35f); }

const Rgb kInk = Hex(0x2b2d42);

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
// Overshoots a little and settles: things pop into place.
float Pop(float t) {
    t = Clamp01(t);
    return 1 - std::pow(1 - t, 3.0f) + 0.25f * std::sin(t * float(kPi)) * (1 - t);
}

// Signed distance in pixels, negative inside; x right, y down.
using Shape = std::function<float(float x, float y)>;

Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float nx = (x - cx) / rx, ny = (y - cy) / ry;
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
    };
}

// An ellipse turned by `angle` radians (its long axis along the angle).
Shape TurnedEllipse(float cx, float cy, float rx, float ry, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
        return (std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry);
    };
}

Shape Box(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
        float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - radius;
    };
}

// A convex or concave polygon's distance (even-odd inside).
Shape Polygon(std::vector<std::pair<float, float>> p) {
    return [p](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            auto [ax, ay] = p[j];
            auto [bx, by] = p[i];
            float ex = bx - ax, ey = by - ay;
            float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey + 1e-9f), 0.0f, 1.0f);
            float dx = x - ax - t * ex, dy = y - ay - t * ey;
            best = std::min(best, std::sqrt(dx * dx + dy * dy));
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

// A picture being painted, in float colour for smooth edges.
class Canvas {
public:
    explicit Canvas(cliptool::Picture& picture) : picture(picture) {}
    int W() const { return picture.width; }
    int H() const { return picture.height; }

    void Blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= W() || y >= H() || alpha <= 0) return;
        std::uint8_t* p = &picture.rgba[(size_t(y) * W() + x) * 4];
        alpha = Clamp01(alpha);
        p[0] = std::uint8_t(std::lround(p[0] + (c.r - p[0]) * alpha));
        p[1] = std::uint8_t(std::lround(p[1] + (c.g - p[1]) * alpha));
        p[2] = std::uint8_t(std::lround(p[2] + (c.b - p[2]) * alpha));
        p[3] = 255;
    }
    // A vertical gradient over rows [y0, y1).
    void Gradient(int y0, int y1, Rgb top, Rgb bottom) {
        for (int y = std::max(y0, 0); y < std::min(y1, H()); ++y) {
            Rgb c = Mix(top, bottom, float(y - y0) / std::max(1, y1 - y0 - 1));
            for (int x = 0; x < W(); ++x) Blend(x, y, c, 1);
        }
    }
    // The shape filled, with an outline of `line` pixels inside its edge; smooth edges. The box bounds
    // the pixels looked at.
    void Fill(const Shape& shape, Rgb fill, Rgb outline, float line, float x0, float y0, float x1, float y1,
              float alpha = 1) {
        for (int y = std::max(0, int(y0) - 2); y < std::min(H(), int(y1) + 3); ++y)
            for (int x = std::max(0, int(x0) - 2); x < std::min(W(), int(x1) + 3); ++x) {
                float d = shape(x + 0.5f, y + 0.5f);
                float cover = Clamp01(0.5f - d);
                if (cover <= 0) continue;
                Rgb c = line > 0 ? Mix(fill, outline, Clamp01(d + line + 0.5f)) : fill;
                Blend(x, y, c, cover * alpha);
            }
    }
    void Disc(float cx, float cy, float rx, float ry, Rgb fill, float line = 3, float alpha = 1) {
        Fill(Ellipse(cx, cy, rx, ry), fill, kInk, line, cx - rx, cy - ry, cx + rx, cy + ry, alpha);
    }
    // A palm frond from (x, y) out along `angle`, drooping a little at its tip.
    void Frond(float x, float y, float length, float angle, Rgb fill) {
        const float cx = x + std::cos(angle) * length / 2, cy = y + std::sin(angle) * length / 2;
        const float reach = length / 2 + 2;
        Fill(TurnedEllipse(cx, cy, length / 2, length / 6, angle), fill, kInk, 2.5f, cx - reach, cy - reach, cx + reach,
             cy + reach);
        Fill(TurnedEllipse(cx, cy, length / 2.6f, length / 18, angle), Lighter(fill), kInk, 0, cx - reach, cy - reach,
             cx + reach, cy + reach);
    }
    void Rect(float x0, float y0, float x1, float y1, float radius, Rgb fill, float line = 3, float alpha = 1) {
        Fill(Box(x0, y0, x1, y1, radius), fill, kInk, line, x0, y0, x1, y1, alpha);
    }
    void Poly(const std::vector<std::pair<float, float>>& points, Rgb fill, float line = 3, float alpha = 1) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto [x, y] : points) {
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        Fill(Polygon(points), fill, kInk, line, x0, y0, x1, y1, alpha);
    }
    // A text image (rows bottom first) with its top-left at (x, y).
    void Text(const engine::TextImage& text, float x, float y, float alpha = 1) {
        for (int row = 0; row < text.height; ++row)
            for (int col = 0; col < text.width; ++col) {
                engine::Color32 c = text.At(col, text.height - 1 - row);
                Blend(int(std::lround(x)) + col, int(std::lround(y)) + row, {float(c.r), float(c.g), float(c.b)},
                      c.a / 255.0f * alpha);
            }
    }

private:
    cliptool::Picture& picture;
};

engine::TextImage Words(const std::string& text, float size, Rgb colour) {
    engine::TextStyle style;
    style.fontSize = size;
    style.color = engine::Color{colour.r / 255, colour.g / 255, colour.b / 255, 1};
    style.align = engine::HorizontalAlign::Center;
    style.richText = false;
    return engine::TextRenderer::Render(text, style, 0, 0);
}

// ---- sound ----

struct Note {
    double start, length;
    double pitch; // semitones from A4
    float level;
};

double Frequency(double semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// A soft bell: a sine with a little of its octave, a quick start and a gentle fade.
float Bell(const Note& n, double t) {
    double u = t - n.start;
    if (u < 0 || u > n.length + 0.4) return 0;
    double f = Frequency(n.pitch);
    double attack = std::min(1.0, u / 0.01);
    double fade = std::exp(-3.0 * u / std::max(n.length, 0.05));
    double tail = u > n.length ? std::max(0.0, 1 - (u - n.length) / 0.4) : 1.0;
    double wave = std::sin(2 * kPi * f * u) + 0.3 * std::sin(4 * kPi * f * u) + 0.1 * std::sin(6 * kPi * f * u);
    return float(n.level * attack * fade * tail * wave);
}

// The tune's notes played within the clip; the last ones fade before it ends so a loop does not click.
std::function<void(double, float&, float&)> Tune(std::vector<Note> notes, double clipLength) {
    return [notes = std::move(notes), clipLength](double t, float& left, float& right) {
        float sum = 0;
        for (const Note& n : notes) sum += Bell(n, t);
        float edge = float(std::min({1.0, t / 0.02, (clipLength - t) / 0.08}));
        sum *= std::max(edge, 0.0f) * 0.28f;
        left = sum * 0.9f;
        right = sum;
    };
}

// ---- the clips ----

// A rising sun behind the island, the title dropping in, birds and waves: the game's first picture.
void PaintIntro(int index, cliptool::Picture& picture) {
    static const engine::TextImage title = Words("Isles", 88, Hex(0x5c4632));
    static const engine::TextImage line = Words("Made by the island makers", 26, Hex(0xffffff));
    Canvas c(picture);
    const float t = index / 30.0f;
    const float horizon = 240;
    c.Gradient(0, int(horizon), Hex(0xffcf8a), Hex(0xffe2b0));
    // The sun rises from behind the island into the sky.
    const float sunY = 250 - 110 * Smooth(t / 1.6f);
    c.Disc(320, sunY, 86, 86, Hex(0xffe97a), 0);
    c.Disc(320, sunY, 78, 78, Hex(0xfff5b8), 0);
    // Birds cross from the right, away from the picture's top-left corner.
    for (int b = 0; b < 3; ++b) {
        float bx = 560 - 150 * t - b * 46, by = 120 + b * 18 + 4 * std::sin(t * 9 + b);
        float flap = 6 * std::sin(t * 14 + b * 1.7f);
        c.Poly({{bx - 14, by - flap}, {bx, by + 4}, {bx + 14, by - flap}, {bx, by - 1}}, Hex(0x6b4e3d), 0);
    }
    c.Gradient(int(horizon), 360, Hex(0x4a90d0), Hex(0x2f6fae));
    c.Fill(Box(-10, horizon - 2, 660, horizon + 2, 0), Hex(0x3a7fc0), kInk, 0, 0, horizon - 2, 640, horizon + 2);
    // Waves roll along under the island.
    for (int row = 0; row < 3; ++row) {
        float wy = 290 + row * 22;
        float shift = std::fmod(t * (40 + row * 14), 80.0f);
        for (float wx = -80 + shift; wx < 660; wx += 80)
            c.Fill(Ellipse(wx, wy, 22, 3.5f), Hex(0x8cc4f0), kInk, 0, wx - 22, wy - 4, wx + 22, wy + 4, 0.8f);
    }
    // The island bobs a little on the sea.
    const float bob = 2.5f * std::sin(t * 3.2f);
    c.Disc(320, 240 + bob, 222, 44, Hex(0x8a7452), 4);
    c.Disc(320, 236 + bob, 206, 34, Hex(0xf0d49a), 0);
    c.Disc(290, 230 + bob, 120, 16, Lighter(Hex(0xf0d49a)), 0);
    // A palm grows on it.
    const float grow = Smooth((t - 0.2f) / 0.7f);
    if (grow > 0) {
        const float top = 230 + bob - 70 * grow;
        c.Rect(402, top, 414, 230 + bob, 5, Hex(0x9c6b45), 2);
        for (int leaf = 0; leaf < 5; ++leaf) {
            float a = float(kPi) - 0.35f + leaf * (float(kPi) + 0.7f) / 4 + 0.06f * std::sin(t * 4 + leaf);
            c.Frond(408, top, 54 * grow, a, leaf % 2 ? Hex(0x40916c) : Hex(0x52b788));
        }
    }
    // The title drops in and settles; the line under it fades in.
    const float drop = Pop(t / 0.7f);
    c.Text(title, 320 - title.width / 2.0f, -110 + 118 * drop);
    c.Text(line, 320 - line.width / 2.0f, 296, Smooth((t - 0.9f) / 0.5f));
}

// Islands in a blue sea, a sailing boat crossing between them, clouds drifting and the welcome.
void PaintSplash(int index, cliptool::Picture& picture) {
    static const engine::TextImage title = Words("Welcome to the islands", 44, Hex(0x0f3550));
    Canvas c(picture);
    const float t = index / 30.0f;
    const float horizon = 210;
    c.Gradient(0, int(horizon), Hex(0x8ec9e8), Hex(0xb5dcf0));
    // Clouds drift right, kept clear of the picture's top-left corner.
    for (int k = 0; k < 3; ++k) {
        float cx = 200 + k * 190 + 24 * t, cy = 130 + (k % 2) * 30;
        c.Disc(cx, cy, 40, 16, Hex(0xffffff), 0, 0.9f);
        c.Disc(cx + 26, cy - 8, 26, 14, Hex(0xffffff), 0, 0.9f);
    }
    c.Gradient(int(horizon), 360, Hex(0x229bbb), Hex(0x17718f));
    for (int row = 0; row < 4; ++row) {
        float wy = 240 + row * 30;
        float shift = std::fmod(t * (30 + row * 12), 90.0f);
        for (float wx = -90 + shift; wx < 680; wx += 90)
            c.Fill(Ellipse(wx, wy, 24, 3), Hex(0x5fc3da), kInk, 0, wx - 24, wy - 4, wx + 24, wy + 4, 0.8f);
    }
    // Two islands; the left one with a palm swaying.
    c.Disc(150, 210, 120, 32, Hex(0x8a7452), 4);
    c.Disc(150, 207, 106, 24, Hex(0xf5d49a), 0);
    c.Disc(480, 210, 90, 27, Hex(0x8a7452), 4);
    c.Disc(480, 207, 78, 20, Hex(0xf5d49a), 0);
    const float sway = 0.12f * std::sin(t * 2.6f);
    const float px = 150 + 70 * sway;
    c.Poly({{144, 205}, {156, 205}, {px + 5, 138}, {px - 5, 138}}, Hex(0x9c6b45), 2.5f);
    for (int leaf = 0; leaf < 5; ++leaf) {
        float a = float(kPi) - 0.35f + leaf * (float(kPi) + 0.7f) / 4 + sway;
        c.Frond(px, 138, 52, a, leaf % 2 ? Hex(0x40916c) : Hex(0x52b788));
    }
    // The boat sails from the left to the right, rocking on the waves.
    const float bx = -60 + 300 * t, by = 262 + 3 * std::sin(t * 5);
    const float rock = 4 * std::sin(t * 4.3f);
    c.Poly({{bx - 46, by - 6 + rock * 0.3f}, {bx + 46, by - 6 - rock * 0.3f}, {bx + 32, by + 16}, {bx - 30, by + 16}},
           Hex(0xd4703c), 3);
    c.Rect(bx - 3, by - 78, bx + 3, by - 6, 2, Hex(0x8d5a3b), 2);
    c.Poly({{bx + 5, by - 76}, {bx + 5, by - 14}, {bx + 44 + rock, by - 14}}, Hex(0xfaf3e0), 3);
    c.Poly({{bx - 5, by - 64}, {bx - 5, by - 14}, {bx - 34 + rock, by - 14}}, Hex(0xf4a261), 3);
    // The welcome pops in.
    const float pop = Pop((t - 0.3f) / 0.6f);
    c.Text(title, 320 - title.width / 2.0f, 30 + (1 - pop) * 30, Clamp01(pop * 1.5f));
}

// A room filling up: a sofa slides in, a ball drops and bounces, a cupboard pops up, a lamp lights.
void PaintPreview(int index, cliptool::Picture& picture) {
    Canvas c(picture);
    const float t = index / 30.0f;
    c.Gradient(0, 165, Hex(0xf6e7c8), Hex(0xf2dfbc));
    for (int x = 0; x < 400; x += 40) c.Fill(Box(float(x), 0, float(x) + 20, 165, 0), Hex(0xeed9b0), kInk, 0, x, 0, x + 20, 165);
    c.Gradient(165, 225, Hex(0xc98b55), Hex(0xb3784a));
    c.Fill(Box(-5, 163, 405, 167, 0), Darker(Hex(0xc98b55)), kInk, 0, 0, 163, 400, 167);
    // The sofa slides in from the left.
    const float sofa = -160 + 200 * Pop(t / 0.8f);
    c.Rect(sofa, 110, sofa + 110, 165, 10, Hex(0xa86f48), 3);
    c.Rect(sofa + 8, 96, sofa + 102, 130, 10, Hex(0xc4875a), 3);
    c.Rect(sofa + 12, 100, sofa + 50, 108, 4, Lighter(Hex(0xc4875a)), 0);
    // The ball drops from above and bounces to rest.
    if (t > 0.9f) {
        float u = t - 0.9f;
        float height = 150 * std::exp(-2.2f * u) * std::fabs(std::cos(u * 6.5f));
        float by = 137 - height;
        c.Disc(250, by, 28, 28, Hex(0xf4a261), 3);
        c.Disc(241, by - 9, 9, 7, Lighter(Hex(0xf4a261)), 0);
    }
    // The cupboard pops up from the floor.
    const float grow = Pop((t - 1.8f) / 0.6f);
    if (grow > 0) {
        float top = 165 - 108 * grow;
        c.Rect(310, top, 368, 165, 8, Hex(0x52b788), 3);
        c.Rect(316, top + 8, 337, 160, 5, Lighter(Hex(0x52b788)), 0);
        c.Disc(344, top + 54 * grow, 3.5f, 3.5f, kInk, 0);
    }
    // The lamp lights up, then all waits a moment before the loop starts the room again.
    const float glow = Smooth((t - 2.6f) / 0.4f);
    c.Rect(196, 20, 200, 52, 1, Hex(0x6b4e3d), 0);
    c.Poly({{180, 52}, {216, 52}, {208, 72}, {188, 72}}, Mix(Hex(0xbfb8a8), Hex(0xffe97a), glow), 3);
    if (glow > 0) c.Disc(198, 95, 42 * glow, 26 * glow, Hex(0xfff5b8), 0, 0.35f * glow);
}

// The other app's banner: a plane flying over clouds and islands, its trail behind it.
void PaintBanner(int index, cliptool::Picture& picture) {
    Canvas c(picture);
    const float t = index / 30.0f;
    c.Gradient(0, 130, Hex(0x6fb7e6), Hex(0xbfe3f5));
    c.Gradient(130, 180, Hex(0x229bbb), Hex(0x17718f));
    c.Disc(70, 132, 60, 14, Hex(0x8a7452), 3);
    c.Disc(70, 130, 52, 9, Hex(0xf5d49a), 0);
    c.Disc(250, 134, 44, 11, Hex(0x8a7452), 3);
    c.Disc(250, 132, 37, 7, Hex(0xf5d49a), 0);
    for (int k = 0; k < 4; ++k) {
        float cx = std::fmod(400 - 60 * t + k * 110, 440.0f) - 40, cy = 40 + (k % 2) * 38;
        c.Disc(cx, cy, 30, 11, Hex(0xffffff), 0, 0.95f);
        c.Disc(cx + 18, cy - 6, 18, 9, Hex(0xffffff), 0, 0.95f);
    }
    // The plane loops across: in at the left, out at the right, once per clip.
    const float px = -50 + 420 * (t / 3.0f), py = 72 + 16 * std::sin(t * 2.1f);
    for (int puff = 1; puff <= 6; ++puff)
        c.Disc(px - 34 - puff * 16, py + 2 + 3 * std::sin(t * 3 + puff), 7 - puff * 0.6f, 5 - puff * 0.4f, Hex(0xffffff), 0,
               0.7f - puff * 0.09f);
    c.Poly({{px - 34, py - 6}, {px + 26, py - 7}, {px + 38, py}, {px + 26, py + 7}, {px - 34, py + 6}}, Hex(0xe63946), 3);
    c.Poly({{px - 6, py - 4}, {px + 8, py - 4}, {px - 8, py - 26}, {px - 16, py - 26}}, Hex(0xf1f1f1), 2.5f);
    c.Poly({{px - 6, py + 4}, {px + 8, py + 4}, {px - 8, py + 22}, {px - 16, py + 22}}, Darker(Hex(0xf1f1f1)), 2.5f);
    c.Poly({{px - 34, py - 5}, {px - 26, py - 5}, {px - 36, py - 18}, {px - 40, py - 18}}, Hex(0xe63946), 2.5f);
    c.Disc(px + 18, py - 2, 5, 3, Hex(0x8ec9e8), 1.5f);
}

struct Clip {
    std::filesystem::path file;
    int width, height, frames;
    void (*paint)(int, cliptool::Picture&);
    std::vector<Note> tune;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: isles_demo_clips CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    // C major, as semitones from A4: C5 3, D5 5, E5 7, G5 10, A5 12, C6 15.
    const std::vector<Clip> clips = {
        {content / "resources/videos/intro.webm", 640, 360, 60, PaintIntro,
         {{0.0, 0.3, 3, 0.9f}, {0.25, 0.3, 7, 0.9f}, {0.5, 0.3, 10, 0.9f}, {0.75, 0.9, 15, 1.0f}, {0.75, 0.9, 3, 0.5f}}},
        {content / "resources/videos/splash.webm", 640, 360, 75, PaintSplash,
         {{0.0, 0.25, 10, 0.8f}, {0.3, 0.25, 7, 0.8f}, {0.6, 0.25, 12, 0.8f}, {0.9, 0.25, 10, 0.8f},
          {1.2, 0.25, 7, 0.8f}, {1.5, 0.7, 3, 0.9f}, {1.5, 0.7, 10, 0.5f}}},
        {content / "packs/demo/videos/vote_preview.webm", 400, 224, 120, PaintPreview,
         {{0.1, 0.3, 3, 0.6f}, {0.95, 0.2, 10, 0.7f}, {1.25, 0.2, 7, 0.5f}, {1.85, 0.3, 12, 0.7f}, {2.65, 0.8, 15, 0.6f}}},
        {content / "host/VideoMoreapps/banner.webm", 320, 180, 90, PaintBanner,
         {{0.0, 0.4, 3, 0.7f}, {0.5, 0.4, 7, 0.7f}, {1.0, 0.4, 10, 0.7f}, {1.5, 0.4, 7, 0.7f}, {2.0, 0.6, 5, 0.7f}}},
    };
    bool ok = true;
    for (const Clip& clip : clips) {
        std::filesystem::create_directories(clip.file.parent_path());
        cliptool::ClipSpec spec;
        spec.width = clip.width;
        spec.height = clip.height;
        spec.framesPerSecond = 30;
        spec.frames = clip.frames;
        spec.paint = clip.paint;
        spec.sound = Tune(clip.tune, clip.frames / 30.0);
        std::string error;
        if (!cliptool::Encode(clip.file, spec, &error)) {
            std::fprintf(stderr, "demo clips: %s: %s\n", clip.file.string().c_str(), error.c_str());
            ok = false;
        }
    }
    engine::TextRenderer::Shutdown();
    return ok ? 0 : 1;
}
