// Makes the demo pack's pictures and sounds: flat shapes with an outline and a label, and short
// synthesised sounds. Run at build time; nothing is downloaded.
//   isles_demo_assets PACK_DIR [RESOURCES_DIR]
#include "engine/audio/AudioClip.h"
#include "engine/base/Files.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Signed-distance shapes in pixel space (origin bottom-left); negative inside.
using Shape = std::function<float(float x, float y)>;

// Centres the rectangle, folds the point into one quadrant with fabs, and measures to an inner box
// shrunk by r; taking r off again at the end rounds the corners. For RoundRect(2, 2, 38, 38, 5)
// the centre is 20 and hx is 13, so the point (38, 20) gives dx = 5 and a result of 5 - 5 = 0,
// right on the edge. Keep r at or below half the shorter side: above that hx or hy turns negative
// and the outline falls short of the rectangle's edges.
Shape RoundRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
        float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
        float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
        // The square root measures points outside the inner box; the min term takes over inside
        // it, where ox and oy are both 0. At most one of the two is non-zero, so the sum is
        // continuous across the border between the cases.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - r;
    };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float nx = (x - cx) / rx, ny = (y - cy) / ry;
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
    };
}

// A five-pointed star, point up: the distance to its ten edges, negative inside.
Shape Star(float cx, float cy, float outer, float inner) {
    // Corners alternate between the outer and inner radius in steps of 36 degrees, starting with
    // an outer one at 90 degrees, which points up because y grows upwards. The tenth corner joins
    // back to the first.
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 10; ++i) {
        float a = 3.14159265f / 2 + i * 3.14159265f / 5, r = i % 2 ? inner : outer;
        p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // The corners are captured by copy because the returned function lives on after the local
    // vector is gone.
    return [p](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last corner, so the first pass handles the closing
        // edge from corner 9 to corner 0.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            auto [ax, ay] = p[j];
            auto [bx, by] = p[i];
            float ex = bx - ax, ey = by - ay;
            // Projects the point onto the edge and clamps to its ends, so that near a corner the
            // distance is to the corner and not to the line beyond it. The divisor is the squared
            // edge length, so neighbouring corners must not coincide.
            float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            float dx = x - ax - t * ex, dy = y - ay - t * ey;
            best = std::min(best, std::sqrt(dx * dx + dy * dy));
            // Even-odd test: each edge crossed by a ray from the point flips inside. Comparing
            // both ends with the same strict > counts a corner at the ray's height once, not
            // twice, and skips horizontal edges, which keeps ey non-zero for the division. This
            // works for the star although it is not convex, where taking the largest edge distance
            // would not.
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

// The picture being painted. Drawing calls blend onto what is already there, so painters work back
// to front, and a shape drawn later covers the earlier ones. The texture is held by shared
// pointer, so a copied Canvas paints on the same pixels. Coordinates follow the shapes: y = 0 is
// the bottom row.
struct Canvas {
    std::shared_ptr<Texture> tex;
    explicit Canvas(int w, int h) : tex(std::make_shared<Texture>(w, h)) {}

    // Source-over blending with colours that are not premultiplied; coverage scales the colour's
    // alpha. Half-transparent white on opaque black gives a = 0.5 and outA = 1, so each channel
    // becomes 0.5. On a fully clear pixel da is 0 and the result keeps the source colour itself,
    // which stops soft edges from turning dark. The position is not checked here: Fill and Stripes
    // walk the texture's own pixels, and Label tests the row first.
    void Blend(int x, int y, Color c, float coverage) {
        if (coverage <= 0) return;
        Color32 d = tex->GetPixel(x, y);
        float a = c.a * coverage;
        float da = d.a / 255.0f;
        float outA = a + da * (1 - a);
        // Divides the weighted sum by the combined alpha to get the plain colour back. The test is
        // needed for a colour of alpha 0 laid on a clear pixel, as the invisible outlines of the
        // glow shapes are: outA is then 0 and the division would give no number.
        auto mix = [&](float s, std::uint8_t dc) {
            return outA <= 0 ? 0.0f : (s * a + dc / 255.0f * da * (1 - a)) / outA;
        };
        tex->SetPixel(x, y, Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA));
    }

    // Fills with an outline of `line` pixels; edges are anti-aliased by the distance.
    void Fill(const Shape& s, Color fill, Color outline, float line = 4) {
        for (int y = 0; y < tex->Height(); ++y)
            for (int x = 0; x < tex->Width(); ++x) {
                // Sampled at the pixel's centre, so a shape edge on a whole coordinate falls
                // between two pixels: the one inside has d = -0.5 and full coverage, the one
                // outside has d = 0.5 and none. Straight edges on whole numbers are crisp, while
                // others get partial coverage.
                float d = s(x + 0.5f, y + 0.5f);
                float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (outer <= 0) continue;
                // The same one-pixel ramp moved inwards by the line width. With a line of 4 the
                // fill starts where d drops below -3.5 and is complete at -4.5; between that and
                // the edge only the outline colour is seen.
                float inner = std::clamp(0.5f - (d + line), 0.0f, 1.0f);
                Blend(x, y, outline, outer);
                Blend(x, y, fill, inner);
            }
    }

    // Paints bands of `width` pixels repeated each `every` pixels, counted from the canvas edge
    // and not from the shape. Shape s only limits them, to points more than 4 pixels inside, which
    // keeps bands off an outline of the default width. There is no smoothing, so the bands have
    // hard sides; `every` must not be 0, as it divides.
    void Stripes(const Shape& s, Color c, int every, int width, bool vertical) {
        for (int y = 0; y < tex->Height(); ++y)
            for (int x = 0; x < tex->Width(); ++x) {
                int k = vertical ? x : y;
                if (k % every < width && s(x + 0.5f, y + 0.5f) < -4) Blend(x, y, c, 1);
            }
    }

    // Asks the text renderer for an image as wide as the canvas and 1.6 times the font size high,
    // 41 rows for size 26, and blends it in around yCenter. Horizontal centring is left to the
    // renderer's alignment, so a label can only sit in the middle of the picture; painters move it
    // up and down alone.
    void Label(const std::string& text, float size, Color color, int yCenter) {
        TextStyle style;
        style.fontSize = size;
        style.color = color;
        style.align = HorizontalAlign::Center;
        style.verticalAlign = VerticalAlign::Middle;
        TextImage img = TextRenderer::Render(text, style, tex->Width(), static_cast<int>(size * 1.6f));
        int y0 = yCenter - img.height / 2;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Color32 p = img.At(x, y);
                if (p.a == 0) continue;
                int ty = y0 + y;
                // The text box may reach past the picture. For the 96-point title of intro_poster
                // a 153-row image centred at 300 starts at y0 = 300 - 76 = 224, and its 17 rows
                // from 360 upwards are dropped here before Blend would touch them.
                if (ty < 0 || ty >= tex->Height()) continue;
                // The text image's alpha goes in once, as the coverage, while the colour gets
                // alpha 1. Passing it in both places would multiply it by itself and thin the
                // letters' soft edges.
                Blend(x, ty, Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1), p.a / 255.0f);
            }
    }

    // An empty result from the encoder counts as failure, and the && then skips the write, so no
    // empty picture file is left behind.
    bool Save(const std::string& path) {
        auto png = tex->EncodeToPNG();
        return !png.empty() && Files::WriteBytesAtomic(path, png);
    }
};

// Takes the colour as 0xRRGGBB with the alpha apart: 0xf77f00 gives 247/255, 127/255 and 0. Bits
// above the lower 24 are masked off, so an alpha byte put in the number has no effect.
Color Hex(unsigned rgb, float a = 1) {
    return Color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a);
}
// Scales the three colour channels and leaves alpha alone, so the darker tone of a translucent
// colour is just as translucent. The default gives the edge colour used around many shapes;
// factors of 0.75 to 0.85 give a shaded part of the same object.
Color Darker(Color c, float f = 0.55f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Runs paint at once on a fresh canvas and writes the result to the sprites folder of dir. Because
// paint has returned before this does, callers may capture locals and loop variables by reference.
// The folder is not created here: main does that before the first picture. A failure is printed
// with the picture's name and returned, and the caller carries on with the next one.
bool Picture(const std::string& dir, const std::string& name, int w, int h,
             const std::function<void(Canvas&)>& paint) {
    Canvas c(w, h);
    paint(c);
    bool ok = c.Save(dir + "/sprites/" + name + ".png");
    if (!ok) std::fprintf(stderr, "demo assets: could not write %s\n", name.c_str());
    return ok;
}

// A wall or floor picture: one colour edge to edge with evenly spaced stripes of another.
bool StripedPicture(const std::string& dir, const std::string& name, int w, int h, Color fill, Color lines, int every,
                    int width, bool vertical) {
    return Picture(dir, name, w, h, [&](Canvas& c) {
        // The rectangle reaches 10 pixels past the canvas on each side. The outermost pixels then
        // lie 10.5 pixels inside it, well beyond the 4 that Stripes keeps clear, so the bands run
        // right to the picture's edge and no soft border appears.
        auto all = RoundRect(-10, -10, static_cast<float>(w + 10), static_cast<float>(h + 10), 0);
        c.Fill(all, fill, fill, 0);
        c.Stripes(all, lines, every, width, vertical);
    });
}

// A sound from a function of time, with a short attack and an exponential release.
bool Sound(const std::string& dir, const std::string& name, float seconds, const std::function<float(float)>& wave) {
    // Calls wave once per sample in rising order of t, which the noise-based waves rely on, since
    // each call draws the next random number. The file goes into the sounds folder of dir, which
    // must exist already.
    const int rate = 22050;
    int n = static_cast<int>(seconds * rate);
    std::vector<std::int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        // Five milliseconds of rise, about 110 samples, start the sound from zero without a click.
        // The release depends on the length: at the end the factor is exp(-4), about 0.018, so
        // short and long sounds both die away to nearly nothing by their last sample.
        float env = std::min(1.0f, t / 0.005f) * std::exp(-4.0f * t / seconds);
        // Clamped before the scaling, as a sum of tones and noise could leave -1..1 and the cast
        // to 16 bits needs a value that fits. The peak is then 20000 of 32767, which leaves
        // headroom when several sounds are mixed.
        float v = std::clamp(wave(t) * env, -1.0f, 1.0f);
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(v * 20000);
    }
    auto clip = AudioClip::Create(name, std::move(samples), 1, rate);
    // The && chain keeps a null clip from being used: encoding and writing happen only when a clip
    // was made. The samples were moved into it, so the local vector must not be read from here on.
    bool ok = clip && Files::WriteBytesAtomic(dir + "/sounds/" + name + ".wav", clip->EncodeWav());
    if (!ok) std::fprintf(stderr, "demo assets: could not write %s\n", name.c_str());
    return ok;
}

// A sine whose factor f moves in a straight line from f0 to f1 over `seconds` and then stays at
// f1; halfway from 520 to 880 it is 700. Equal ends give a plain steady tone, as the cash
// register's 2600 does. The result lies in -1..1 and callers scale it for loudness. `seconds`
// divides, so it must not be 0.
float Sweep(float t, float f0, float f1, float seconds) {
    float f = f0 + (f1 - f0) * std::min(t / seconds, 1.0f);
    return std::sin(2 * 3.14159265f * f * t);
}

// A sound that loops without a click: whole periods of its tones and no fading.
bool LoopSound(const std::string& dir, const std::string& name, float seconds, const std::function<float(float)>& wave) {
    // Unlike Sound, this applies no envelope, because a fade would be heard at each repeat. The
    // join is therefore up to the caller: each tone's frequency times the length should be a whole
    // number, so that the sample after the last would equal the first. Its peak is 12000, below
    // Sound's 20000, which suits sounds that keep playing.
    const int rate = 22050;
    int n = static_cast<int>(seconds * rate);
    std::vector<std::int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::clamp(wave(float(i) / rate), -1.0f, 1.0f) * 12000);
    auto clip = AudioClip::Create(name, std::move(samples), 1, rate);
    bool ok = clip && Files::WriteBytesAtomic(dir + "/sounds/" + name + ".wav", clip->EncodeWav());
    if (!ok) std::fprintf(stderr, "demo assets: could not write %s\n", name.c_str());
    return ok;
}

// The "Lamps and cupboards" room of the object library: a floor lamp in three brightnesses, a radio,
// a wall switch, a cupboard with a jack-in-the-box and a toy chest of blocks.
// The daily reward calendar: closed and opened gifts, the chest in its daily and weekly colours, and
// the two weekly gifts.
bool DailyReward(const std::string& dir, Color ink) {
    // The &= on bool evaluates its right side whatever ok holds, so one failed file does not stop
    // the others from being made; && would skip them. The room functions all collect their results
    // this way and hand a single bool to main.
    bool ok = true;
    // Draws both states on the same box, so the gift does not shift between the two pictures.
    // Closed, the lid spans 112 to 152 and overlaps the box top at 120, with the bow resting on
    // its upper edge (168 - 16 = 152). Open, the lid floats from 150 to 190 and leaves a gap above
    // the box.
    auto giftBox = [&](Canvas& c, Color box, Color ribbon, bool open) {
        c.Fill(RoundRect(20, 4, 180, 120, 10), box, ink);
        c.Fill(RoundRect(92, 4, 108, 120, 2), ribbon, ribbon, 0);
        if (open) {
            c.Fill(RoundRect(10, 150, 190, 190, 10), box, ink);
            c.Label("Open", 26, Hex(0xffffff), 62);
        } else {
            c.Fill(RoundRect(10, 112, 190, 152, 10), box, ink);
            c.Fill(Ellipse(80, 168, 22, 16), ribbon, Darker(ribbon), 3);
            c.Fill(Ellipse(120, 168, 22, 16), ribbon, Darker(ribbon), 3);
        }
    };
    ok &= Picture(dir, "gift_closed", 200, 200, [&](Canvas& c) { giftBox(c, Hex(0xe63946), Hex(0xffd166), false); });
    ok &= Picture(dir, "gift_open", 200, 200, [&](Canvas& c) { giftBox(c, Hex(0xadb5bd), Hex(0xdee2e6), true); });
    // One row per chest colour, with the three file names it yields. Lids are 340 wide against a
    // body of 320, so a centred lid overhangs by 10 pixels on each side. The shut and the open lid
    // share canvas and shape, and the open one differs by its label alone.
    const struct { const char* body; const char* lid; const char* lidOpen; unsigned colour; } chests[] = {
        {"gift_chest", "gift_chest_lid", "gift_chest_lid_open", 0x8d5a3b},
        {"gift_chest_gold", "gift_chest_lid_gold", "gift_chest_lid_gold_open", 0xe9c46a}};
    for (const auto& ch : chests) {
        Color wood = Hex(ch.colour);
        ok &= Picture(dir, ch.body, 320, 200, [&](Canvas& c) {
            c.Fill(RoundRect(4, 4, 316, 196, 14), wood, ink);
            c.Fill(RoundRect(140, 120, 180, 170, 6), Hex(0xffd166), ink, 3);
        });
        ok &= Picture(dir, ch.lid, 340, 80, [&](Canvas& c) { c.Fill(RoundRect(4, 4, 336, 76, 24), Darker(wood, 0.8f), ink); });
        ok &= Picture(dir, ch.lidOpen, 340, 80, [&](Canvas& c) {
            c.Fill(RoundRect(4, 4, 336, 76, 24), Darker(wood, 0.8f), ink);
            c.Label("Surprise!", 30, Hex(0xffffff), 40);
        });
    }
    // Ears go first and the head last, so that the head hides the inner halves of the ears and the
    // top of the body.
    ok &= Picture(dir, "gift_teddy", 120, 140, [&](Canvas& c) {
        Color fur = Hex(0xb07d4f);
        c.Fill(Ellipse(30, 122, 16, 16), fur, Darker(fur), 3);
        c.Fill(Ellipse(90, 122, 16, 16), fur, Darker(fur), 3);
        c.Fill(Ellipse(60, 45, 44, 42), fur, Darker(fur));
        c.Fill(Ellipse(60, 100, 36, 34), fur, Darker(fur));
        c.Label("Teddy", 20, Hex(0xffffff), 45);
    });
    ok &= Picture(dir, "kite", 130, 150, [&](Canvas& c) {
        c.Fill(Ellipse(65, 85, 55, 62), Hex(0x3a86ff), Darker(Hex(0x3a86ff)));
        c.Fill(RoundRect(61, 4, 69, 40, 3), ink, ink, 0);
        c.Label("Kite", 22, Hex(0xffffff), 85);
    });
    return ok;
}

// The "Toy room" of the object library: bubbles and their machine, a music box with four tunes, a
// spinning top, a ticket and a cash machine, a television with three channels and its remote, a gift
// box on a small table, a picture book under a magnifying glass, and dust by the skirting.
bool ToyRoom(const std::string& dir, Color ink) {
    bool ok = true;
    ok &= StripedPicture(dir, "toy_room_wall", 512, 512, Hex(0xdcecf7), Hex(0xc8e0f0), 48, 16, false);
    const struct { const char* name; unsigned colour; } bubbles[] = {
        {"bubble_red", 0xff8fa3}, {"bubble_blue", 0x8ecae6}, {"bubble_green", 0x95d5b2}};
    for (const auto& b : bubbles)
        ok &= Picture(dir, b.name, 200, 200, [&](Canvas& c) {
            // With the outline at 0.9 alpha beneath a fill at 0.35, the bubble's inside ends near
            // 0.935 alpha in a mix of both tones, ringed by the purer outline colour 8 pixels
            // wide.
            c.Fill(Ellipse(100, 100, 94, 94), Hex(b.colour, 0.35f), Hex(b.colour, 0.9f), 8);
            c.Fill(Ellipse(132, 136, 22, 14), Hex(0xffffff, 0.8f), Hex(0xffffff, 0), 0);
        });
    ok &= Picture(dir, "bubble_burst", 200, 200, [&](Canvas& c) {
        c.Fill(Star(100, 100, 96, 40), Hex(0xffffff, 0.5f), Hex(0x8ecae6, 0.9f), 6);
    });
    // The loop value doubles as the state: 0 makes the off picture in grey, 1 the on picture in
    // green, with the same shapes in both.
    for (int on = 0; on < 2; ++on)
        ok &= Picture(dir, on ? "bubble_machine_on" : "bubble_machine_off", 120, 100, [&](Canvas& c) {
            c.Fill(RoundRect(4, 4, 116, 70, 12), Hex(on ? 0x2a9d8f : 0x8d99ae), ink);
            c.Fill(RoundRect(48, 66, 72, 96, 6), Hex(0xe9c46a), ink, 3);
            c.Label(on ? "On" : "Off", 22, Hex(0xffffff), 37);
        });
    // Colours and labels run in parallel by index. File numbers start at 0 while the labels start
    // at 1, so music_box_0 shows "1", and music_box_3 is the grey one with a dash. An added tune
    // needs an entry in both arrays and a higher loop limit.
    const unsigned boxes[] = {0xe76f51, 0x9b5de5, 0x3a86ff, 0x6c757d};
    const char* tunes[] = {"1", "2", "3", "-"};
    for (int i = 0; i < 4; ++i)
        ok &= Picture(dir, "music_box_" + std::to_string(i), 120, 100, [&](Canvas& c) {
            c.Fill(RoundRect(4, 4, 116, 80, 10), Hex(boxes[i]), ink);
            c.Fill(RoundRect(10, 76, 110, 96, 8), Darker(Hex(boxes[i]), 0.8f), ink, 3);
            c.Label(tunes[i], 30, Hex(0xffffff), 42);
        });
    ok &= Picture(dir, "music_notes", 60, 50, [&](Canvas& c) {
        c.Fill(Ellipse(16, 12, 10, 8), ink, ink, 0);
        c.Fill(RoundRect(22, 12, 26, 44, 1), ink, ink, 0);
        c.Fill(Ellipse(44, 20, 10, 8), ink, ink, 0);
        c.Fill(RoundRect(50, 20, 54, 48, 1), ink, ink, 0);
    });
    // The disc comes first; the knob (from 62) and the point (up to 22) reach into it, as it spans
    // 20 to 68, so no gap shows where they join.
    ok &= Picture(dir, "spinning_top", 80, 80, [&](Canvas& c) {
        c.Fill(Ellipse(40, 44, 34, 24), Hex(0xf4a261), ink);
        c.Fill(RoundRect(16, 40, 64, 48, 2), Hex(0xe63946), Hex(0xe63946), 0);
        c.Fill(RoundRect(36, 62, 44, 78, 3), Hex(0x6f4429), ink, 2);
        c.Fill(RoundRect(37, 2, 43, 22, 2), ink, ink, 0);
    });
    const struct { const char* name; const char* label; unsigned colour; } machines[] = {
        {"ticket_machine", "Tickets", 0xf77f00}, {"cash_machine", "Cash", 0x2a9d8f}};
    for (const auto& m : machines)
        ok &= Picture(dir, m.name, 110, 170, [&](Canvas& c) {
            c.Fill(RoundRect(4, 4, 106, 166, 10), Hex(m.colour), ink);
            c.Fill(RoundRect(22, 12, 88, 22, 3), ink, ink, 0);
            c.Label(m.label, 18, Hex(0xffffff), 30);
        });
    ok &= Picture(dir, "cash_screen", 70, 40, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 68, 38, 5), Hex(0xb7e4c7), ink, 3);
        c.Label("$", 22, ink, 20);
    });
    ok &= Picture(dir, "ticket", 60, 35, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 58, 33, 4), Hex(0xffd166), ink, 3);
        c.Label("Ticket", 12, ink, 17);
    });
    ok &= Picture(dir, "receipt", 60, 35, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 58, 33, 2), Hex(0xf8f9fa), ink, 3);
        c.Label("$ 5", 14, ink, 17);
    });
    ok &= Picture(dir, "tv_frame", 180, 130, [&](Canvas& c) {
        c.Fill(RoundRect(4, 10, 176, 126, 12), Hex(0x495057), ink);
        c.Fill(RoundRect(60, 0, 120, 14, 4), Hex(0x343a40), ink, 2);
        c.Fill(Ellipse(160, 40, 6, 6), Hex(0xe9c46a), ink, 2);
        c.Fill(Ellipse(160, 62, 6, 6), Hex(0xe9c46a), ink, 2);
    });
    // All the screens share one size and shape and differ only in colour and label. The empty
    // label marks the dark screen, and the test on its first character skips the text rendering
    // for it.
    const struct { const char* name; const char* label; unsigned colour; } screens[] = {
        {"tv_off", "", 0x212529}, {"tv_fish", "Fish", 0x4ea8de}, {"tv_cars", "Cars", 0xf94144}, {"tv_stars", "Stars", 0x3c096c}};
    for (const auto& sc : screens)
        ok &= Picture(dir, sc.name, 130, 90, [&](Canvas& c) {
            c.Fill(RoundRect(2, 2, 128, 88, 8), Hex(sc.colour), ink, 3);
            if (*sc.label) c.Label(sc.label, 24, Hex(0xffffff), 45);
        });
    ok &= Picture(dir, "tv_remote", 40, 70, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 38, 68, 8), Hex(0x343a40), ink, 3);
        c.Fill(Ellipse(20, 52, 7, 7), Hex(0xe63946), Hex(0xe63946), 0);
        c.Fill(Ellipse(20, 30, 5, 5), Hex(0xadb5bd), Hex(0xadb5bd), 0);
    });
    // The legs are drawn after the table top and reach 4 pixels into it (92 against 88), so they
    // cover its lower outline where they meet.
    ok &= Picture(dir, "toy_table", 220, 120, [&](Canvas& c) {
        c.Fill(RoundRect(4, 88, 216, 116, 8), Hex(0xa86f48), ink);
        c.Fill(RoundRect(20, 4, 36, 92, 4), Hex(0x8d5a3b), ink, 3);
        c.Fill(RoundRect(184, 4, 200, 92, 4), Hex(0x8d5a3b), ink, 3);
    });
    ok &= Picture(dir, "gift_puff", 120, 120, [&](Canvas& c) {
        c.Fill(Star(60, 60, 56, 30), Hex(0xfff3b0, 0.9f), Hex(0xffd166), 4);
    });
    ok &= Picture(dir, "picture_book", 140, 100, [&](Canvas& c) {
        c.Fill(RoundRect(4, 4, 136, 96, 6), Hex(0xf8f9fa), ink);
        c.Fill(RoundRect(68, 4, 72, 96, 1), ink, ink, 0);
        c.Fill(Ellipse(36, 50, 18, 18), Hex(0xffb703), Hex(0xfb8500), 3);
        c.Fill(Star(104, 50, 20, 9), Hex(0x3a86ff), Darker(Hex(0x3a86ff)), 3);
    });
    ok &= Picture(dir, "magnifying_glass", 90, 90, [&](Canvas& c) {
        c.Fill(RoundRect(8, 6, 22, 40, 5), Hex(0x6f4429), ink, 3);
        c.Fill(Ellipse(52, 54, 32, 32), Hex(0xcaf0f8), Hex(0x495057), 6);
    });
    ok &= Picture(dir, "dust", 60, 24, [&](Canvas& c) {
        c.Fill(Ellipse(30, 12, 28, 10), Hex(0xadb5bd, 0.7f), Hex(0x868e96, 0.7f), 2);
    });

    // The length appears twice, once for Sound and once for Sweep, and the two must agree: with a
    // shorter Sweep the tone would stop moving before the sound ends, and with a longer one it
    // would be cut off before reaching its last frequency.
    ok &= Sound(dir, "bubble pop", 0.08f, [](float t) { return Sweep(t, 900, 2400, 0.08f); });
    ok &= Sound(dir, "light tap on off 2", 0.05f, [](float t) { return 0.7f * Sweep(t, 1600, 1400, 0.05f); });
    // A 180 Hz tone that drops to 0.3 of its loudness in the second half of each 0.05 s, which
    // gives eight pulses in 0.4 s, like a printer feeding paper.
    ok &= Sound(dir, "ticket print", 0.4f, [](float t) { return 0.4f * std::sin(2 * 3.14159265f * 180 * t) * (std::fmod(t, 0.05f) < 0.025f ? 1.0f : 0.3f); });
    ok &= Sound(dir, "cash register", 0.3f, [](float t) { return 0.6f * Sweep(t, 2600, 2600, 0.3f); });
    ok &= Sound(dir, "tv switch", 0.06f, [](float t) { return 0.6f * Sweep(t, 500, 300, 0.06f); });
    ok &= Sound(dir, "remote beep", 0.1f, [](float t) { return 0.5f * Sweep(t, 1900, 1900, 0.1f); });
    ok &= Sound(dir, "gift open", 0.35f, [](float t) { return 0.6f * Sweep(t, 400, 1600, 0.35f); });
    // The music box's tunes loop on its own player: whole periods of each note.
    const float notes[3][4] = {{523.25f, 659.25f, 783.99f, 659.25f}, {392.0f, 440.0f, 493.88f, 440.0f}, {659.25f, 587.33f, 523.25f, 587.33f}};
    const char* tuneNames[] = {"tune one", "tune two", "tune three"};
    for (int i = 0; i < 3; ++i)
        ok &= LoopSound(dir, tuneNames[i], 1.0f, [&, i](float t) {
            // Splits the second into four notes of 0.25 s: t = 0.6 gives int(2.4) = 2, the third
            // note. The min keeps the index inside the row should t ever reach 1.
            int n = std::min(3, static_cast<int>(t * 4));
            // Rounds each note to a multiple of 4 Hz so that it fits a whole number of periods
            // into its quarter second: 523.25 becomes 131 * 4 = 524, which is 131 periods. Each
            // note then begins and ends at zero, and neither the changes of note nor the loop's
            // join clicks.
            return 0.5f * std::sin(2 * 3.14159265f * std::round(notes[i][n] / 4) * 4 * t);
        });
    return ok;
}

bool LampsAndCupboards(const std::string& dir, Color ink) {
    bool ok = true;
    const Color brass = Hex(0xc9a227), wood = Hex(0xa86f48), darkWood = Hex(0x6f4429);
    // shades and lamps belong together by index; 0 is off, 2 the brightest.
    const unsigned shades[] = {0x6c6a7a, 0xf2d88a, 0xfff3b0};
    const char* lamps[] = {"lamp_off", "lamp_dim", "lamp_bright"};
    for (int i = 0; i < 3; ++i)
        ok &= Picture(dir, lamps[i], 120, 260, [&](Canvas& c) {
            // Only the brightest lamp has a halo. It is painted first so that the lamp stands in
            // front of it, and its clear outline keeps it at 0.45 alpha.
            if (i == 2) c.Fill(Ellipse(60, 200, 58, 56), Hex(0xfff3b0, 0.45f), Hex(0xfff3b0, 0), 0);
            c.Fill(RoundRect(40, 2, 80, 18, 6), brass, ink);
            c.Fill(RoundRect(56, 14, 64, 180, 3), brass, ink, 3);
            // The shade starts at 170 and the pole ends at 180, so the shade drawn last hides the
            // pole's end.
            c.Fill(RoundRect(22, 170, 98, 236, 10), Hex(shades[i]), ink);
        });
    const unsigned dials[] = {0x8d99ae, 0x52b788, 0x4ea8de};
    const char* radios[] = {"radio_off", "radio_music", "radio_news"};
    for (int i = 0; i < 3; ++i)
        ok &= Picture(dir, radios[i], 130, 90, [&](Canvas& c) {
            c.Fill(RoundRect(2, 2, 128, 88, 14), Hex(0xe76f51), ink);
            c.Fill(Ellipse(36, 44, 24, 24), Hex(0xf4d6cc), ink, 3);
            c.Fill(RoundRect(70, 26, 118, 62, 6), Hex(dials[i]), ink, 3);
        });
    // The lever covers 30 to 48 when up and 12 to 30 when down, mirrored about the middle of the
    // 60-pixel plate, which is drawn alike for both.
    for (int up = 0; up < 2; ++up)
        ok &= Picture(dir, up ? "switch_up" : "switch_down", 40, 60, [&](Canvas& c) {
            c.Fill(RoundRect(2, 2, 38, 58, 6), Hex(0xf1f1f1), ink, 3);
            c.Fill(RoundRect(14, up ? 30 : 12, 26, up ? 48 : 30, 3), Hex(0x8d99ae), ink, 2);
        });
    ok &= Picture(dir, "cupboard", 200, 240, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 198, 238, 8), darkWood, ink);
        c.Fill(RoundRect(14, 14, 186, 226, 4), Hex(0x3d2817), Hex(0x3d2817), 0);
        c.Fill(RoundRect(14, 100, 186, 110, 2), wood, ink, 2);
    });
    // The door uses the cupboard's own 200 x 240 canvas, so the two line up when placed at the
    // same spot. The open door is a 60-pixel strip, the door seen nearly from its edge.
    ok &= Picture(dir, "cupboard_door", 200, 240, [&](Canvas& c) {
        c.Fill(RoundRect(6, 6, 194, 234, 6), wood, ink);
        c.Fill(RoundRect(150, 100, 164, 140, 5), brass, ink, 2);
        c.Label("Cupboard", 22, Hex(0xffffff), 190);
    });
    ok &= Picture(dir, "cupboard_door_open", 60, 240, [&](Canvas& c) {
        c.Fill(RoundRect(4, 6, 56, 234, 6), Darker(wood, 0.8f), ink);
    });
    // The front of the drawer inside the cupboard: toys in it show above it.
    ok &= Picture(dir, "cupboard_drawer", 180, 30, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 178, 28, 5), wood, ink, 3);
        c.Fill(RoundRect(78, 11, 102, 19, 3), brass, ink, 2);
    });
    ok &= Picture(dir, "jack_box", 80, 80, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 78, 78, 8), Hex(0x9b5de5), ink);
        c.Label("?", 36, Hex(0xffffff), 40);
    });
    ok &= Picture(dir, "jack_out", 80, 80, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 78, 40, 8), Hex(0x9b5de5), ink);
        c.Fill(Ellipse(40, 58, 18, 18), Hex(0xffd166), ink, 3);
    });
    ok &= Picture(dir, "chest", 240, 140, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 238, 120, 10), Hex(0x3a86ff), ink);
        c.Fill(RoundRect(14, 14, 226, 110, 6), Hex(0x1d3557), Hex(0x1d3557), 0);
        c.Fill(RoundRect(116, 14, 124, 110, 2), Hex(0x3a86ff), ink, 2);
    });
    // Both lid pictures keep the chest's 240 x 140 canvas, although the open one paints only a
    // strip at the top. That way each lies in the right place over the chest without an offset.
    // The closed one repeats the chest's front at full size and so hides the dark inside.
    ok &= Picture(dir, "chest_lid_closed", 240, 140, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 238, 120, 10), Hex(0x3a86ff), ink);
        c.Fill(RoundRect(2, 104, 238, 138, 10), Hex(0x4895ef), ink);
        c.Label("Toys", 24, Hex(0xffffff), 60);
    });
    ok &= Picture(dir, "chest_lid_open", 240, 140, [&](Canvas& c) {
        c.Fill(RoundRect(2, 112, 238, 138, 10), Hex(0x4895ef), ink);
    });
    const struct { const char* name; const char* label; unsigned colour; } blocks[] = {
        {"block_a", "A", 0xe63946}, {"block_b", "B", 0x2a9d8f}, {"block_c", "C", 0xf4a261}, {"block_d", "D", 0x8338ec}};
    for (const auto& b : blocks)
        ok &= Picture(dir, b.name, 40, 40, [&](Canvas& c) {
            c.Fill(RoundRect(2, 2, 38, 38, 5), Hex(b.colour), Darker(Hex(b.colour)), 3);
            c.Label(b.label, 20, Hex(0xffffff), 20);
        });

    ok &= Sound(dir, "switch click", 0.05f, [](float t) { return Sweep(t, 2200, 1800, 0.05f); });
    ok &= Sound(dir, "radio tune", 0.3f, [](float t) { return 0.6f * Sweep(t, 300, 1200, 0.3f); });
    // 120 Hz and its second harmonic: both fit a whole number of periods in 0.5 s.
    ok &= LoopSound(dir, "lamp hum", 0.5f, [](float t) {
        // The two amplitudes add up to at most 0.9, so LoopSound's clamp leaves the wave alone;
        // clipping would flatten the peaks and roughen the hum. In 0.5 s they run 60 and 120
        // periods.
        return 0.6f * std::sin(2 * 3.14159265f * 120 * t) + 0.3f * std::sin(2 * 3.14159265f * 240 * t);
    });
    return ok;
}

// The "Juice bar" room of the object library: a sink with its tap and running water, a ladle, glasses
// (a body, a white liquid sprite that takes the liquid's colour and its level mask), a juice machine
// with its press and falling juice, fruits and a banana.
bool JuiceBar(const std::string& dir, Color ink) {
    bool ok = true;
    const Color steel = Hex(0xadb5bd), white = Hex(0xffffff);
    ok &= Picture(dir, "juicebar_sink", 220, 120, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 218, 100, 10), Hex(0xe9ecef), ink);
        c.Fill(RoundRect(20, 60, 200, 96, 8), Hex(0x6c757d), ink, 3);
    });
    ok &= Picture(dir, "juicebar_tap", 90, 60, [&](Canvas& c) {
        c.Fill(RoundRect(2, 30, 88, 50, 8), steel, ink);
        c.Fill(RoundRect(64, 2, 84, 40, 6), steel, ink);
        c.Fill(Ellipse(24, 52, 14, 7), Hex(0x4ea8de), ink, 3);
    });
    ok &= Picture(dir, "juicebar_water", 24, 200, [&](Canvas& c) {
        c.Fill(RoundRect(4, 0, 20, 200, 6), Hex(0x90e0ef, 0.85f), Hex(0x48cae4), 2);
    });
    ok &= Picture(dir, "juicebar_ladle", 140, 60, [&](Canvas& c) {
        c.Fill(RoundRect(60, 34, 138, 44, 4), Hex(0x8d5a3b), ink, 3);
        c.Fill(Ellipse(34, 30, 32, 26), steel, ink);
    });
    // White: the liquid's colour multiplies it.
    ok &= Picture(dir, "juicebar_liquid", 50, 40, [&](Canvas& c) { c.Fill(Ellipse(25, 20, 23, 18), white, white, 0); });
    ok &= Picture(dir, "juicebar_glass", 60, 90, [&](Canvas& c) {
        c.Fill(RoundRect(4, 2, 56, 88, 8), Hex(0xe0fbfc, 0.35f), Hex(0x6c757d), 4);
    });
    // The liquid and its mask share a 44 x 70 canvas so that they cover each other pixel for
    // pixel. The mask's corners are square and its edges lie on the canvas border, which gives the
    // outermost pixels d = -0.5 and full coverage: it is solid white throughout, while the liquid
    // is rounded by 4.
    ok &= Picture(dir, "juicebar_glass_liquid", 44, 70, [&](Canvas& c) { c.Fill(RoundRect(0, 0, 44, 70, 4), white, white, 0); });
    ok &= Picture(dir, "juicebar_glass_mask", 44, 70, [&](Canvas& c) { c.Fill(RoundRect(0, 0, 44, 70, 0), white, white, 0); });
    ok &= Picture(dir, "juicebar_machine", 160, 260, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 158, 30, 8), Hex(0x495057), ink);
        c.Fill(RoundRect(110, 2, 158, 258, 10), Hex(0xf77f00), ink);
        c.Fill(RoundRect(2, 180, 158, 258, 14), Hex(0xf77f00), ink);
        c.Label("Juice", 26, white, 220);
    });
    ok &= Picture(dir, "juicebar_press", 90, 30, [&](Canvas& c) { c.Fill(RoundRect(2, 2, 88, 28, 8), Hex(0xfcbf49), ink); });
    ok &= Picture(dir, "juicebar_juice", 16, 100, [&](Canvas& c) { c.Fill(RoundRect(2, 0, 14, 100, 5), white, white, 0); });
    // Radii are per fruit, the centre is common at (35, 28). The leaf sits just above the fruit:
    // for the orange at 28 + 26 + 2 = 56, reaching 60, the top of the canvas. A fruit with ry
    // above 26 would have its leaf cut off.
    const struct { const char* name; unsigned colour; float rx, ry; } fruits[] = {
        {"juicebar_orange", 0xf77f00, 26, 26}, {"juicebar_strawberry", 0xd62828, 22, 26},
        {"juicebar_lemon", 0xffd60a, 28, 20}, {"juicebar_banana", 0xffe66d, 34, 14}};
    for (const auto& f : fruits)
        ok &= Picture(dir, f.name, 70, 60, [&](Canvas& c) {
            c.Fill(Ellipse(35, 28, f.rx, f.ry), Hex(f.colour), Darker(Hex(f.colour)), 3);
            c.Fill(Ellipse(35, 28 + f.ry + 2, 8, 4), Hex(0x52b788), Darker(Hex(0x52b788)), 2);
        });
    ok &= Picture(dir, "juicebar_mouth", 30, 16, [&](Canvas& c) { c.Fill(Ellipse(15, 8, 13, 6), Hex(0xc9184a), ink, 2); });
    // Gulps: a low wobble in short bursts.
    ok &= Sound(dir, "drinking juice sound", 0.6f, [](float t) {
        // Full loudness for the first 0.09 s of each 0.2 s and 0.15 of it in between, which makes
        // three gulps in 0.6 s.
        const float gulp = std::fmod(t, 0.2f) < 0.09f ? 1.0f : 0.15f;
        return gulp * 0.7f * Sweep(t, 180, 120, 0.6f);
    });
    // Running water: a soft noise that loops.
    ok &= LoopSound(dir, "water running", 0.5f, [](float t) {
        // Multiplying two fast sines with unrelated rates gives a rough hiss that depends on t
        // alone, so no random generator or its state is needed and each run yields the same
        // samples.
        const float n = std::sin(t * 12345.678f) * std::sin(t * 7919.0f + 1.3f);
        return 0.35f * n + 0.1f * std::sin(2 * 3.14159265f * 440 * t);
    });
    return ok;
}

// The "Photo studio" room of the object library: the toy camera with its viewfinder, the photo's blank
// card, the photo booth with its curtain, a shutter click.
bool PhotoStudio(const std::string& dir, Color ink) {
    bool ok = true;
    const Color body = Hex(0x343a40), lens = Hex(0x74c0fc), booth = Hex(0xc1121f), curtain = Hex(0x6a4c93);
    ok &= Picture(dir, "toy_camera", 110, 80, [&](Canvas& c) {
        // The top bump is painted before the body, which then covers its lower 4 pixels and makes
        // the two look like one piece.
        c.Fill(RoundRect(30, 58, 60, 76, 4), Darker(body, 0.8f), ink, 3);
        c.Fill(RoundRect(2, 2, 108, 62, 10), body, ink);
        c.Fill(Ellipse(55, 32, 22, 22), lens, ink);
        c.Fill(Ellipse(55, 32, 9, 9), Darker(lens, 0.5f), ink, 2);
    });
    // A frame with a clear middle, where the screen shows through.
    ok &= Picture(dir, "viewfinder_frame", 300, 200, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 298, 22, 6), body, ink, 3);
        c.Fill(RoundRect(2, 178, 298, 198, 6), body, ink, 3);
        c.Fill(RoundRect(2, 2, 22, 198, 6), body, ink, 3);
        c.Fill(RoundRect(278, 2, 298, 198, 6), body, ink, 3);
    });
    // This is as large as the opening left by the frame's four bars: 22 to 278 across is 256, and
    // 22 to 178 up is 156. A change to the bars' thickness needs the same change here.
    ok &= Picture(dir, "viewfinder_screen", 256, 156, [&](Canvas& c) { c.Fill(RoundRect(0, 0, 256, 156, 0), Hex(0x495057), Hex(0x495057), 0); });
    ok &= Picture(dir, "shutter", 60, 60, [&](Canvas& c) { c.Fill(Ellipse(30, 30, 27, 27), Hex(0xe63946), ink); });
    ok &= Picture(dir, "photo_blank", 170, 104, [&](Canvas& c) {
        c.Fill(RoundRect(1, 1, 169, 103, 2), Hex(0xf8f9fa), ink, 3);
        c.Fill(RoundRect(10, 10, 160, 94, 2), Hex(0xdee2e6), Hex(0xdee2e6), 0);
    });
    ok &= Picture(dir, "photo_booth", 200, 300, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 198, 298, 10), booth, ink);
        c.Fill(RoundRect(16, 16, 184, 250, 6), Hex(0x3d0c11), ink, 3);
        c.Label("PHOTO", 26, Hex(0xffffff), 272);
    });
    ok &= Picture(dir, "booth_curtain", 170, 236, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 168, 234, 4), curtain, ink, 3);
        // Folds of 8 pixels in each 28, counted from the canvas edge. The 4-pixel margin inside
        // the shape leaves only columns 6 and 7 of the first fold, so the 3-pixel outline stays
        // unbroken on all sides.
        c.Stripes(RoundRect(2, 2, 168, 234, 4), Darker(curtain, 0.75f), 28, 8, true);
    });
    ok &= Sound(dir, "camera click", 0.08f, [](float t) { return 0.7f * Sweep(t, 3000, 900, 0.08f); });
    return ok;
}

// The "Sky and chalk" room of the object library: a park under the sky, the drone resting and flying,
// its arrow and stop buttons, a chalk board with its frame, four markers and a duster, and their sounds.
bool SkyAndChalk(const std::string& dir, Color ink) {
    bool ok = true;
    const Color body = Hex(0xf77f00), rotor = Hex(0x495057), board = Hex(0x2f4f3a), wood = Hex(0x9c6644);
    // 512 is a multiple of 64, so the sky's bands repeat without a break if the picture is
    // stacked.
    ok &= StripedPicture(dir, "park_sky", 512, 512, Hex(0xbde0fe), Hex(0xcfe8ff), 64, 24, false);
    ok &= StripedPicture(dir, "park_grass", 512, 256, Hex(0x80b918), Hex(0x70a515), 40, 12, true);
    // Paints one drone state and adds its result to the outer ok, which it captures by reference;
    // that is why it returns nothing. The body, arms, lens and feet are the same for both, so
    // swapping the pictures changes only the rotor blades.
    auto drone = [&](const char* name, bool flying) {
        ok &= Picture(dir, name, 160, 90, [&](Canvas& c) {
            c.Fill(RoundRect(8, 48, 52, 56, 3), rotor, ink, 2);
            c.Fill(RoundRect(108, 48, 152, 56, 3), rotor, ink, 2);
            // Spinning blades show as wide discs, resting ones as thin bars.
            const float blade = flying ? 10 : 3;
            c.Fill(Ellipse(30, 66, flying ? 30 : 26, blade), flying ? Hex(0xadb5bd) : rotor, ink, 2);
            c.Fill(Ellipse(130, 66, flying ? 30 : 26, blade), flying ? Hex(0xadb5bd) : rotor, ink, 2);
            c.Fill(RoundRect(40, 14, 120, 52, 12), body, ink);
            c.Fill(Ellipse(100, 33, 10, 10), Hex(0x74c0fc), ink, 2);
            c.Fill(RoundRect(50, 2, 56, 16, 2), rotor, ink, 2);
            c.Fill(RoundRect(104, 2, 110, 16, 2), rotor, ink, 2);
        });
    };
    drone("drone_rest", false);
    drone("drone_fly", true);
    const char* arrows[] = {"arrow_up", "arrow_down", "arrow_left", "arrow_right"};
    // dx and dy give the unit step of each arrow in the order of the names, with y growing
    // upwards, so up is (0, 1).
    for (int i = 0; i < 4; ++i) {
        ok &= Picture(dir, arrows[i], 110, 110, [&](Canvas& c) {
            c.Fill(RoundRect(4, 4, 106, 106, 18), Hex(0x3a86ff), ink);
            // A triangle pointing the arrow's way: inside all three edges (distance to the farthest edge line).
            const float dx[] = {0, 0, -1, 1}, dy[] = {1, -1, 0, 0};
            const float tip[2] = {55 + dx[i] * 30, 55 + dy[i] * 30};
            // The direction turned by a quarter, along which the base is spread. For the up arrow
            // it is (-1, 0), so the tip is (55, 85) and the base corners are (25, 33) and (85,
            // 33): 30 pixels forward, 22 back and 30 to each side of the button's centre.
            const float px = -dy[i], py = dx[i];
            const float p1[2] = {55 - dx[i] * 22 + px * 30, 55 - dy[i] * 22 + py * 30};
            const float p2[2] = {55 - dx[i] * 22 - px * 30, 55 - dy[i] * 22 - py * 30};
            // Captures the corners by value and builds the pointer table afresh on each call, so
            // the pointers refer to the shape's own copies and stay valid when the Shape is copied
            // into Fill.
            Shape triangle = [=](float x, float y) {
                const float* v[3] = {tip, p1, p2};
                float d = -1e9f;
                for (int e = 0; e < 3; ++e) {
                    const float* a = v[e];
                    const float* b = v[(e + 1) % 3];
                    float ex = b[0] - a[0], ey = b[1] - a[1], len = std::sqrt(ex * ex + ey * ey);
                    // Outward normal of a counter-clockwise or clockwise edge: take the side away from the centre.
                    float nx = ey / len, ny = -ex / len;
                    // The arrow's centre (55, 55) lies inside the triangle, so a normal facing it
                    // must be turned round. This makes the order of the corners irrelevant, unlike
                    // in Polygon, which needs them counter-clockwise.
                    if ((55 - a[0]) * nx + (55 - a[1]) * ny > 0) nx = -nx, ny = -ny;
                    // The farthest edge decides: the result is negative only when the point is
                    // behind all three. Corners stay sharp, as the edge lines simply meet there.
                    // For the up arrow the centre gives -22 from the base and about -15 from the
                    // slanted sides, so the result is -15.
                    d = std::max(d, (x - a[0]) * nx + (y - a[1]) * ny);
                }
                return d;
            };
            c.Fill(triangle, Hex(0xffffff), ink, 3);
        });
    }
    ok &= Picture(dir, "stop_button", 130, 130, [&](Canvas& c) {
        c.Fill(Ellipse(65, 65, 60, 60), Hex(0xd62828), ink);
        c.Label("STOP", 30, Hex(0xffffff), 65);
    });
    ok &= Picture(dir, "chalk_board", 300, 180, [&](Canvas& c) { c.Fill(RoundRect(0, 0, 300, 180, 0), board, board, 0); });
    // The frame is a full slab and not a ring. It is 40 pixels wider and higher than the board, so
    // a board centred on top leaves a rim of 20 on each side.
    ok &= Picture(dir, "chalk_board_frame", 340, 220, [&](Canvas& c) { c.Fill(RoundRect(2, 2, 338, 218, 8), wood, ink); });
    ok &= Picture(dir, "chalk_ledge", 340, 30, [&](Canvas& c) { c.Fill(RoundRect(2, 2, 338, 28, 6), Darker(wood, 0.85f), ink, 3); });
    const std::pair<const char*, unsigned> markers[] = {
        {"marker_red", 0xe63946}, {"marker_blue", 0x1d4ed8}, {"marker_green", 0x2b9348}, {"marker_white", 0xf8f9fa}};
    for (const auto& [name, colour] : markers) {
        ok &= Picture(dir, name, 36, 100, [&](Canvas& c) {
            c.Fill(RoundRect(6, 2, 30, 78, 6), Hex(colour), ink, 3);
            c.Fill(RoundRect(10, 74, 26, 98, 5), Darker(Hex(colour), 0.75f), ink, 3);
        });
    }
    ok &= Picture(dir, "duster", 110, 56, [&](Canvas& c) {
        c.Fill(RoundRect(2, 20, 108, 54, 8), wood, ink, 3);
        c.Fill(RoundRect(6, 2, 104, 24, 4), Hex(0xdee2e6), ink, 3);
    });
    // Chalk scratching on a board and a soft brushing, a second each; a click for the markers.
    ok &= Sound(dir, "chalk writing sound_1Sec", 1.0f, [](float t) {
        // Noise made from two sines, as for the running water, here cut into four strokes a
        // second: loud for 0.18 s of each quarter second and faint for the rest.
        const float n = std::sin(t * 23456.7f) * std::sin(t * 9133.0f + 0.7f);
        return (std::fmod(t, 0.25f) < 0.18f ? 0.45f : 0.1f) * n;
    });
    ok &= Sound(dir, "duster sound01sec", 1.0f, [](float t) {
        const float n = std::sin(t * 5432.1f) * std::sin(t * 3011.0f + 0.3f);
        // The last factor swings between 0.2 and 1.0 three times a second, which gives the to and
        // fro of a brush without ever falling silent.
        return 0.3f * n * (0.6f + 0.4f * std::sin(2 * 3.14159265f * 3 * t));
    });
    ok &= Sound(dir, "number click sound", 0.05f, [](float t) { return 0.6f * Sweep(t, 2200, 1200, 0.05f); });
    return ok;
}

// The "Bedroom and bathroom" room of the object library: chairs, a small table, a vibrating chair, a bed
// with its sheet, a toilet with tissues, a space toilet, a mug, a teddy, a book and two figures.
bool BedroomAndBathroom(const std::string& dir, Color ink) {
    bool ok = true;
    const Color wood = Hex(0xa86f48), cushion = Hex(0xe07a5f), porcelain = Hex(0xf8f9fa), water = Hex(0x90e0ef);
    // Scales one chair drawing to any size, with heights as fractions of the canvas. At 130 high
    // the legs reach 65, the seat spans 52 to about 73 and the back starts at 71.5, so the parts
    // overlap and no gap opens. Like the drone painter it adds its result to the outer ok. An
    // empty label means no text.
    auto chair = [&](const char* name, int w, int h, Color seat, const char* label) {
        ok &= Picture(dir, name, w, h, [&](Canvas& c) {
            float fw = float(w), fh = float(h);
            c.Fill(RoundRect(6, 2, 16, fh * 0.5f, 3), wood, ink, 3);
            c.Fill(RoundRect(fw - 16, 2, fw - 6, fh * 0.5f, 3), wood, ink, 3);
            c.Fill(RoundRect(4, fh * 0.55f, fw - 4, fh - 2, 8), seat, ink);
            c.Fill(RoundRect(2, fh * 0.4f, fw - 2, fh * 0.56f, 6), Darker(seat, 0.8f), ink);
            if (*label) c.Label(label, 16, Hex(0xffffff), int(fh * 0.78f));
        });
    };
    chair("chair", 90, 130, cushion, "");
    chair("kids_chair", 80, 110, Hex(0x8338ec), "Kids");
    chair("vibrating_chair", 100, 130, Hex(0x3a86ff), "Buzz");
    ok &= Picture(dir, "small_table", 90, 90, [&](Canvas& c) {
        c.Fill(RoundRect(38, 2, 52, 76, 4), wood, ink, 3);
        c.Fill(RoundRect(20, 2, 70, 12, 4), wood, ink, 3);
        c.Fill(RoundRect(2, 70, 88, 88, 6), Darker(wood, 0.85f), ink);
    });
    ok &= Picture(dir, "bed", 240, 130, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 22, 128, 6), wood, ink);
        c.Fill(RoundRect(218, 2, 238, 90, 6), wood, ink);
        c.Fill(RoundRect(14, 28, 226, 70, 8), Hex(0xf1faee), ink);
        c.Fill(Ellipse(48, 78, 26, 14), Hex(0xffffff), ink, 3);
    });
    ok &= Picture(dir, "bed_sheet", 170, 60, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 168, 58, 10), Hex(0x457b9d), ink);
        c.Stripes(RoundRect(2, 2, 168, 58, 10), Hex(0xa8dadc), 24, 6, true);
    });
    ok &= Picture(dir, "toilet", 90, 130, [&](Canvas& c) {
        c.Fill(RoundRect(14, 70, 76, 128, 8), porcelain, ink);
        c.Fill(RoundRect(26, 2, 64, 40, 6), porcelain, ink);
        // The bowl is drawn last and spans 34 to 70, so it covers the foot's top at 40 and meets
        // the tank's lower edge at 70.
        c.Fill(Ellipse(45, 52, 42, 18), porcelain, ink);
    });
    ok &= Picture(dir, "water_still", 50, 20, [&](Canvas& c) { c.Fill(Ellipse(25, 10, 23, 8), water, Darker(water), 2); });
    // The swirl's outer ellipse is that of water_still on the same canvas, so the water keeps its
    // outline when one replaces the other. The space toilet's glow and swirl are paired in the
    // same way.
    ok &= Picture(dir, "water_swirl", 50, 20, [&](Canvas& c) {
        c.Fill(Ellipse(25, 10, 23, 8), Hex(0x0077b6), Darker(water), 2);
        c.Fill(Ellipse(25, 10, 10, 4), water, water, 0);
    });
    ok &= Picture(dir, "space_toilet", 100, 150, [&](Canvas& c) {
        c.Fill(RoundRect(10, 2, 90, 30, 8), Hex(0x8d99ae), ink);
        c.Fill(Ellipse(50, 90, 46, 56), Hex(0xdee2e6), ink);
        c.Label("Space", 16, ink, 60);
    });
    ok &= Picture(dir, "space_glow", 60, 30, [&](Canvas& c) { c.Fill(Ellipse(30, 15, 28, 13), Hex(0x80ffdb), Hex(0x2b9348), 3); });
    ok &= Picture(dir, "space_swirl", 60, 30, [&](Canvas& c) {
        c.Fill(Ellipse(30, 15, 28, 13), Hex(0x7209b7), Hex(0x2b9348), 3);
        c.Fill(Ellipse(30, 15, 12, 5), Hex(0x80ffdb), Hex(0x80ffdb), 0);
    });
    ok &= Picture(dir, "mug", 50, 60, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 40, 58, 6), Hex(0xffbe0b), Darker(Hex(0xffbe0b)), 3);
        c.Fill(RoundRect(36, 20, 48, 44, 5), Hex(0xffbe0b), Darker(Hex(0xffbe0b)), 3);
    });
    // Order matters here: ears, then body, then the head over both, and the muzzle last on top of
    // the head.
    ok &= Picture(dir, "teddy", 60, 70, [&](Canvas& c) {
        const Color fur = Hex(0xb5835a);
        c.Fill(Ellipse(14, 60, 9, 9), fur, Darker(fur), 3);
        c.Fill(Ellipse(46, 60, 9, 9), fur, Darker(fur), 3);
        c.Fill(Ellipse(30, 22, 22, 21), fur, Darker(fur), 3);
        c.Fill(Ellipse(30, 50, 17, 16), fur, Darker(fur), 3);
        c.Fill(Ellipse(30, 46, 6, 4), Hex(0x3d2817), Hex(0x3d2817), 0);
    });
    ok &= Picture(dir, "story_book", 60, 45, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 58, 43, 4), Hex(0xd62828), Darker(Hex(0xd62828)), 3);
        c.Label("ABC", 14, Hex(0xffffff), 22);
    });
    ok &= Picture(dir, "tissue", 40, 35, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 38, 26, 4), Hex(0xffffff), Hex(0xadb5bd), 2);
        c.Fill(Ellipse(20, 27, 9, 7), Hex(0xffffff), Hex(0xadb5bd), 2);
    });
    // The figures: a grown-up in green, a child in orange; standing, seated and lying (head to the right).
    const struct { const char* who; unsigned shirt; int w, h; } figures[] = {{"adult", 0x2a9d8f, 80, 180}, {"child", 0xf77f00, 75, 163}};
    const Color skin = Hex(0xf4c7a1);
    // Makes three pictures per figure by scaling one design. The adult at 80 x 180 gives a seated
    // picture 149 high and a lying one of 180 x 60; the child at 75 x 163 gives 135 high and 163 x
    // 56. The casts cut off fractions, so the canvases are whole numbers while the shapes use the
    // exact values.
    for (const auto& f : figures) {
        const Color shirt = Hex(f.shirt), legs = Hex(0x264653);
        float w = float(f.w), h = float(f.h);
        ok &= Picture(dir, std::string(f.who) + "_stand", f.w, f.h, [&](Canvas& c) {
            // Legs, shirt and head overlap on purpose: the legs reach 0.45 of the height and the
            // shirt starts at 0.4. The head ends at 0.98, which keeps its outline inside the
            // canvas.
            c.Fill(RoundRect(w * 0.3f, 2, w * 0.7f, h * 0.45f, 6), legs, ink, 3);
            c.Fill(RoundRect(w * 0.15f, h * 0.4f, w * 0.85f, h * 0.75f, 10), shirt, ink);
            c.Fill(Ellipse(w / 2, h * 0.86f, w * 0.22f, h * 0.12f), skin, ink, 3);
        });
        ok &= Picture(dir, std::string(f.who) + "_sit", f.w, int(h * 0.83f), [&](Canvas& c) {
            float sh = h * 0.83f;
            c.Fill(RoundRect(w * 0.1f, 2, w * 0.9f, sh * 0.22f, 6), legs, ink, 3);
            c.Fill(RoundRect(w * 0.15f, sh * 0.18f, w * 0.85f, sh * 0.7f, 10), shirt, ink);
            c.Fill(Ellipse(w / 2, sh * 0.84f, w * 0.22f, sh * 0.14f), skin, ink, 3);
        });
        // Lying down swaps the sides: the figure's height becomes the picture's width. It is drawn
        // anew and not turned, with the legs to 0.45 of the length, the shirt from 0.4 to 0.76 and
        // the head around 0.87.
        int lw = int(h), lh = int(w * 0.75f);
        ok &= Picture(dir, std::string(f.who) + "_sleep", lw, lh, [&](Canvas& c) {
            float fw = float(lw), fh = float(lh);
            c.Fill(RoundRect(2, fh * 0.25f, fw * 0.45f, fh * 0.75f, 6), legs, ink, 3);
            c.Fill(RoundRect(fw * 0.4f, fh * 0.1f, fw * 0.76f, fh * 0.9f, 10), shirt, ink);
            c.Fill(Ellipse(fw * 0.87f, fh / 2, fw * 0.11f, fh * 0.36f), skin, ink, 3);
        });
    }

    // A fixed seed makes the noise repeat from run to run, so rebuilding gives the same sound
    // file. The generator belongs to this function, so noise drawn elsewhere does not alter it.
    std::mt19937 noise(11);
    std::uniform_real_distribution<float> n01(-1, 1);
    ok &= Sound(dir, "toilet flush", 0.9f, [&](float t) { return 0.5f * n01(noise) * (0.6f + 0.4f * std::sin(2 * 3.14159265f * 3 * t)) + 0.2f * Sweep(t, 400, 150, 0.9f); });
    // 60 Hz with its harmonics: whole periods in 0.5 s, so the loop has no click.
    ok &= LoopSound(dir, "chair buzz", 0.5f, [](float t) {
        // a is the phase of the base tone; 3a and 5a are 180 and 300 Hz. In half a second they run
        // 30, 90 and 150 periods, and the amplitudes sum to 0.87, below the clamp.
        float a = 2 * 3.14159265f * 60 * t;
        return 0.5f * std::sin(a) + 0.25f * std::sin(3 * a) + 0.12f * std::sin(5 * a);
    });
    return ok;
}

// Declared ahead because Kitchen calls it and its definition follows Kitchen. ThemedRooms and
// Playroom use it as well.
bool PlainObject(const std::string& dir, const std::string& name, const std::string& label, int w, int h, unsigned colour,
                 bool round, Color ink);

// The "Kitchen" room of the object library: a counter with a chopping pad, a knife and its cutting
// frames, an oven with its doors and cooking frames, foods in their raw, cut and cooked forms, plates
// and a figure to feed.
bool Kitchen(const std::string& dir, Color ink) {
    bool ok = true;
    const Color steel = Hex(0xced4da), wood = Hex(0xb5835a);
    ok &= Picture(dir, "kitchen_counter", 440, 160, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 438, 150, 8), Hex(0x8ecae6), ink);
        // The worktop lies over the front's upper edge (136 against 150) and runs the full width
        // of the canvas, so it juts out past the front by 2 pixels at each end.
        c.Fill(RoundRect(0, 136, 440, 160, 6), Hex(0xf1f1f1), ink, 3);
        c.Fill(RoundRect(30, 20, 210, 120, 6), Hex(0x6fb3d2), ink, 3);
        c.Fill(RoundRect(230, 20, 410, 120, 6), Hex(0x6fb3d2), ink, 3);
    });
    ok &= Picture(dir, "chopping_pad", 160, 24, [&](Canvas& c) { c.Fill(RoundRect(2, 2, 158, 22, 6), wood, Darker(wood), 3); });
    // Three frames of one cut: blade down, raised, down again. lift is 24 only in the middle one,
    // so knife_0 and knife_2 come out the same, and the blade's lower edge goes from 2 to 26 and
    // back.
    for (int frame = 0; frame < 3; ++frame)
        ok &= Picture(dir, "knife_" + std::to_string(frame), 50, 150, [&](Canvas& c) {
            float lift = frame == 1 ? 24.0f : 0.0f; // the middle frame raises the blade
            c.Fill(RoundRect(16, 90 + lift * 0.3f, 34, 148, 6), Hex(0x6f4429), ink, 3);
            c.Fill(RoundRect(12, 2 + lift, 38, 92, 8), steel, ink, 3);
        });
    ok &= Picture(dir, "oven", 220, 220, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 218, 218, 12), Hex(0x495057), ink);
        c.Fill(RoundRect(20, 180, 200, 206, 5), Hex(0x343a40), ink, 2);
        for (int k = 0; k < 3; ++k) c.Fill(Ellipse(50 + k * 60.0f, 193, 8, 8), Hex(0xffd166), ink, 2);
    });
    // The two frames differ only in the window's colour, so showing them in turn looks like a
    // flickering glow.
    for (int frame = 0; frame < 2; ++frame)
        ok &= Picture(dir, "oven_cooking_" + std::to_string(frame), 220, 220, [&](Canvas& c) {
            c.Fill(RoundRect(2, 2, 218, 218, 12), Hex(0x495057), ink);
            c.Fill(RoundRect(24, 24, 196, 168, 8), Hex(frame ? 0xf77f00 : 0xfcbf49), ink, 3);
            c.Label("Cooking", 24, Hex(0xffffff), 96);
        });
    // The door pictures have the oven's 220 x 220 canvas and paint only the area from 24 to 168,
    // the same window as in the cooking frames. Laid over the oven at the same spot they leave its
    // knobs at 180 to 206 visible.
    ok &= Picture(dir, "oven_door_closed", 220, 220, [&](Canvas& c) {
        c.Fill(RoundRect(24, 24, 196, 168, 8), Hex(0x6c757d), ink, 3);
        c.Fill(RoundRect(50, 60, 170, 140, 6), Hex(0x212529, 0.8f), ink, 2);
        c.Fill(RoundRect(60, 150, 160, 160, 4), steel, ink, 2);
    });
    ok &= Picture(dir, "oven_door_open", 220, 220, [&](Canvas& c) {
        c.Fill(RoundRect(24, 24, 196, 168, 8), Hex(0x212529), ink, 3);
        c.Fill(RoundRect(34, 40, 186, 46, 2), steel, steel, 0);
    });
    // The fields mirror PlainObject's parameters from name to round. The same type serves the
    // plates below, which have empty labels.
    struct Food { const char* name; const char* label; int w, h; unsigned colour; bool round; };
    const Food foods[] = {
        {"carrot", "Carrot", 110, 40, 0xf77f00, true},       {"carrot_halves", "Halves", 110, 40, 0xf48c06, false},
        {"carrot_slices", "Slices", 110, 30, 0xfaa307, false}, {"bread", "Bread", 90, 50, 0xdda15e, false},
        {"cheese", "Cheese", 70, 50, 0xffd60a, false},        {"sandwich", "Sandwich", 100, 60, 0xbc6c25, false},
        {"pancake_raw", "Batter", 90, 30, 0xfff3b0, true},    {"pancake", "Pancake", 90, 30, 0xd4a373, true},
        {"onion", "Onion", 60, 60, 0xc77dff, true},           {"banana", "Banana", 100, 40, 0xffe066, true},
        {"kitchen_apple", "Apple", 60, 60, 0xe63946, true},
    };
    for (const Food& f : foods) ok &= PlainObject(dir, f.name, f.label, f.w, f.h, f.colour, f.round, ink);
    const Food plates[] = {{"kitchen_plate", "", 130, 24, 0xf8f9fa, true},
                           {"stacking_plate", "", 110, 22, 0xa8dadc, true},
                           {"platter", "", 200, 26, 0xe9c46a, true},
                           {"oven_plate", "", 120, 22, 0xffffff, true}};
    for (const Food& p : plates) ok &= PlainObject(dir, p.name, p.label, p.w, p.h, p.colour, p.round, ink);
    for (int eating = 0; eating < 2; ++eating)
        ok &= Picture(dir, eating ? "figure_eating" : "figure", 140, 260, [&](Canvas& c) {
            c.Fill(RoundRect(30, 2, 110, 170, 20), Hex(0x4361ee), ink);
            c.Fill(Ellipse(70, 205, 48, 50), Hex(0xffd6a5), ink);
            c.Fill(Ellipse(54, 218, 6, 6), ink, ink, 0);
            c.Fill(Ellipse(86, 218, 6, 6), ink, ink, 0);
            // The mouth's height is the only difference between the two figures: a radius of 12
            // open and 5 shut, around the same centre.
            c.Fill(Ellipse(70, 182, 16, eating ? 12.0f : 5.0f), Hex(0xc1121f), ink, 2);
        });
    std::mt19937 noise(11);
    std::uniform_real_distribution<float> n01(-1, 1);
    ok &= Sound(dir, "eating", 0.35f, [&](float t) {
        // Three soft munches.
        float phase = std::fmod(t, 0.12f);
        // Noise that fades in a straight line over 0.06 s, then silence for as long. The bursts
        // begin at 0, 0.12 and 0.24 s, so three fit into 0.35 s. Random numbers are drawn only
        // while a burst sounds.
        return phase < 0.06f ? 0.5f * n01(noise) * (1 - phase / 0.06f) : 0.0f;
    });
    return ok;
}

// A plain object's picture: a rounded box or an ellipse in one colour with its name on it.
bool PlainObject(const std::string& dir, const std::string& name, const std::string& label, int w, int h, unsigned colour,
                 bool round, Color ink) {
    // The shape keeps 2 pixels clear of the canvas on each side. The corner radius is at most 12
    // and never above a quarter of the height, so flat objects such as a 30-pixel slice still get
    // a proper rounded box (radius 7.5).
    return Picture(dir, name, w, h, [&](Canvas& c) {
        Color fill = Hex(colour);
        float fw = static_cast<float>(w), fh = static_cast<float>(h);
        if (round) c.Fill(Ellipse(fw / 2, fh / 2, fw / 2 - 2, fh / 2 - 2), fill, Darker(fill));
        else c.Fill(RoundRect(2, 2, fw - 2, fh - 2, std::min(12.0f, fh / 4)), fill, Darker(fill));
        // Dark ink on pale colours, white on the others.
        bool pale = fill.r * 0.3f + fill.g * 0.59f + fill.b * 0.11f > 0.7f;
        // Takes the smallest of three limits: 20, 0.4 of the height, and what the width allows at
        // an estimated 0.65 of the size per letter. "Sandwich" on 100 x 60 gives 86 / (0.65 * 8) =
        // 16.5, less than 20 and 24. The max with 1 keeps an empty label from dividing by zero.
        float size = std::min({20.0f, fh * 0.4f, (fw - 14) / (0.65f * std::max<size_t>(label.size(), 1))});
        c.Label(label, size, pale ? ink : Hex(0xffffff), h / 2);
    });
}

// The rooms of the themed demo worlds: a kitchen under the sea, a captain's cabin and a treasure cove,
// each with its own wall, floor, floor area, decoration, table, shelf and objects.
bool ThemedRooms(const std::string& dir, Color ink) {
    bool ok = true;
    struct Backdrop { const char* wall; unsigned wallColour, wallLines; int every, width; bool vertical;
                      const char* floor; unsigned floorColour, floorLines; };
    const Backdrop backdrops[] = {
        {"wall_coral", 0x8ecae6, 0x7bb8d6, 48, 6, false, "floor_coral", 0xe9d8a6, 0xd8c48c},
        {"wall_cabin", 0x9c6644, 0x7f5539, 56, 5, true, "floor_cabin", 0xb07d4f, 0x8b5e34},
        {"wall_cove", 0xa39a92, 0x8f857c, 72, 18, false, "floor_cove", 0xf2cc8f, 0xe0b474},
    };
    for (const auto& b : backdrops) {
        ok &= StripedPicture(dir, b.wall, 512, 512, Hex(b.wallColour), Hex(b.wallLines), b.every, b.width, b.vertical);
        // The floors share one band spacing; only the walls take theirs, and its direction, from
        // the table.
        ok &= StripedPicture(dir, b.floor, 512, 256, Hex(b.floorColour), Hex(b.floorLines), 48, 4, false);
    }
    const struct { const char* name; unsigned outer, inner; } areas[] = {
        {"mat_seaweed", 0x2a9d8f, 0x52b69a}, {"rug_cabin", 0xae2012, 0xdc2f02}, {"rock_pool", 0x0096c7, 0x48cae4}};
    for (const auto& a : areas)
        ok &= Picture(dir, a.name, 340, 100, [&](Canvas& c) {
            c.Fill(Ellipse(170, 50, 166, 46), Hex(a.outer), Darker(Hex(a.outer)), 5);
            c.Fill(Ellipse(170, 50, 126, 30), Hex(a.inner), Hex(a.inner), 0);
        });
    ok &= Picture(dir, "porthole", 160, 160, [&](Canvas& c) {
        c.Fill(Ellipse(80, 80, 76, 76), Hex(0xc9a227), ink);
        c.Fill(Ellipse(80, 80, 56, 56), Hex(0x023e8a), ink, 3);
        c.Fill(Ellipse(62, 96, 10, 10), Hex(0xade8f4), Hex(0xade8f4), 0);
        c.Fill(Ellipse(94, 70, 6, 6), Hex(0xade8f4), Hex(0xade8f4), 0);
    });
    ok &= Picture(dir, "cabin_window", 180, 140, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 178, 138, 10), Hex(0x6f4429), ink);
        c.Fill(RoundRect(16, 16, 164, 124, 4), Hex(0x1d3557), ink, 3);
        // The two bars cross at (90, 70), the middle of the pane, and are drawn over it. The moon
        // comes after them and sits in the upper right quarter without touching either bar.
        c.Fill(RoundRect(86, 16, 94, 124, 0), Hex(0x6f4429), Hex(0x6f4429), 0);
        c.Fill(RoundRect(16, 66, 164, 74, 0), Hex(0x6f4429), Hex(0x6f4429), 0);
        c.Fill(Ellipse(130, 100, 10, 10), Hex(0xfff3b0), Hex(0xfff3b0), 0);
    });
    ok &= Picture(dir, "torch", 60, 160, [&](Canvas& c) {
        c.Fill(RoundRect(22, 2, 38, 110, 4), Hex(0x6f4429), ink, 3);
        c.Fill(Ellipse(30, 126, 24, 30), Hex(0xf48c06), Hex(0xdc2f02), 4);
        c.Fill(Ellipse(30, 120, 11, 16), Hex(0xffd60a), Hex(0xffd60a), 0);
    });

    // Tables: legs under a top; the top's upper edge is the table top the objects stand on.
    const struct { const char* name; int w, h; unsigned top, legs; bool barrel; } tables[] = {
        {"coral_table", 400, 220, 0xf08080, 0xc05656, false},
        {"captains_desk", 400, 200, 0x7f4f24, 0x582f0e, false},
        {"barrel_table", 360, 200, 0xa0522d, 0x6f3a1e, true},
    };
    for (const auto& t : tables)
        ok &= Picture(dir, t.name, t.w, t.h, [&](Canvas& c) {
            float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
            // Two kinds of base under one kind of top: a barrel over the middle half of the width
            // with two hoops, or two legs of 30 pixels set in by a tenth of the width.
            if (t.barrel) {
                c.Fill(RoundRect(w * 0.25f, 0, w * 0.75f, h - 30, 20), Hex(t.legs), ink);
                c.Fill(RoundRect(w * 0.25f, h * 0.25f, w * 0.75f, h * 0.25f + 10, 0), Hex(0x8d99ae), ink, 2);
                c.Fill(RoundRect(w * 0.25f, h * 0.55f, w * 0.75f, h * 0.55f + 10, 0), Hex(0x8d99ae), ink, 2);
            } else {
                c.Fill(RoundRect(w * 0.1f, 0, w * 0.1f + 30, h - 30, 6), Hex(t.legs), ink);
                c.Fill(RoundRect(w * 0.9f - 30, 0, w * 0.9f, h - 30, 6), Hex(t.legs), ink);
            }
            // The top is drawn last, from 48 to 4 pixels below the canvas's upper edge. The base
            // ends at h - 30, so 18 pixels of it disappear behind the top and no joint shows,
            // whatever the table's height.
            c.Fill(RoundRect(4, h - 48, w - 4, h - 4, 12), Hex(t.top), ink);
        });
    const struct { const char* name; int w; unsigned colour; } shelves[] = {
        {"coral_shelf", 360, 0xff8fab}, {"cabin_shelf", 320, 0x6f4518}, {"rock_ledge", 340, 0x6c757d}};
    for (const auto& sh : shelves)
        ok &= Picture(dir, sh.name, sh.w, 40, [&](Canvas& c) {
            c.Fill(RoundRect(2, 2, sh.w - 2.0f, 38, 8), Hex(sh.colour), ink);
        });

    // Labels are sized by PlainObject, so a long name on a small object becomes smaller text and
    // needs no entry here.
    const struct { const char* name; const char* label; int w, h; unsigned colour; bool round; } objects[] = {
        {"teapot", "Teapot", 110, 90, 0xef476f, false},   {"bowl", "Bowl", 130, 60, 0x4cc9f0, true},
        {"jar", "Jar", 80, 110, 0x90be6d, false},         {"seashell", "Shell", 100, 80, 0xffd6a5, true},
        {"starfish", "Starfish", 110, 110, 0xff9f1c, true}, {"sponge", "Sponge", 100, 70, 0xffe066, false},
        {"compass", "Compass", 90, 90, 0xe9c46a, true},   {"map", "Map", 120, 70, 0xf1e3c2, false},
        {"lantern", "Lantern", 80, 120, 0xf4a261, false}, {"bottle", "Bottle", 70, 120, 0x2a9d8f, false},
        {"hat", "Hat", 100, 70, 0x264653, false},         {"coins", "Coins", 100, 60, 0xffd60a, true},
        {"gem", "Gem", 80, 80, 0x9d4edd, false},          {"pearl", "Pearl", 70, 70, 0xf8f9fa, true},
        {"spyglass", "Spyglass", 140, 50, 0xb08968, false}, {"crab", "Crab", 110, 70, 0xe85d04, true},
        {"shovel", "Shovel", 70, 140, 0x8d99ae, false},
    };
    for (const auto& o : objects) ok &= PlainObject(dir, o.name, o.label, o.w, o.h, o.colour, o.round, ink);
    return ok;
}

// A convex polygon's approximate signed distance: the largest of its edges' (counter-clockwise) distances.
Shape Polygon(std::vector<std::pair<float, float>> points) {
    // For each edge the cross product over the edge length is the distance to its line, positive
    // on the right-hand side, which is outside when the corners run counter-clockwise. From (0, 0)
    // to (440, 0) the point (10, 5) gives -5 * 440 / 440 = -5, inside. Clockwise corners would
    // swap inside and outside for each edge, and a repeated corner gives an edge of length 0,
    // which divides.
    return [points](float x, float y) {
        float d = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            auto [x0, y0] = points[i];
            auto [x1, y1] = points[(i + 1) % points.size()];
            float ex = x1 - x0, ey = y1 - y0, len = std::sqrt(ex * ex + ey * ey);
            d = std::max(d, ((x - x0) * ey - (y - y0) * ex) / len);
        }
        return d;
    };
}

// A five-pointed star of outer radius r around (cx, cy), as the union of its five points.
Shape Star(float cx, float cy, float r) {
    // Polygon handles convex outlines only, so the star is put together from convex pieces. This
    // overload works out its inner radius itself; a fourth argument selects the other Star, which
    // takes the inner radius from the caller.
    std::vector<Shape> points;
    const float inner = r * 0.42f;
    // The inner pentagon covers the seams between the points.
    std::vector<std::pair<float, float>> core;
    // The five inner corners, halfway between the tips, at 126 degrees and then each 72 degrees
    // on, counter-clockwise as Polygon needs.
    for (int i = 0; i < 5; ++i) {
        float a = 3.14159265f / 2 + 3.14159265f / 5 + i * 2 * 3.14159265f / 5;
        core.emplace_back(cx + inner * std::cos(a), cy + inner * std::sin(a));
    }
    // Two neighbouring points share the line from the centre to an inner corner, where both give a
    // distance of 0. Fill would paint outline colour along it; the pentagon gives a negative value
    // there, and the minimum picks that.
    points.push_back(Polygon(core));
    for (int i = 0; i < 5; ++i) {
        float a = 3.14159265f / 2 + i * 2 * 3.14159265f / 5;
        float l = a + 3.14159265f / 5, rr = a - 3.14159265f / 5;
        // One kite per tip: centre, inner corner to the right, tip, inner corner to the left,
        // which is counter-clockwise. rr and l lie 36 degrees before and after the tip's angle a.
        points.push_back(Polygon({{cx, cy},
                                  {cx + inner * std::cos(rr), cy + inner * std::sin(rr)},
                                  {cx + r * std::cos(a), cy + r * std::sin(a)},
                                  {cx + inner * std::cos(l), cy + inner * std::sin(l)}}));
    }
    return [points](float x, float y) {
        float d = 1e9f;
        // The minimum of the distances is the union: a point is inside the star as soon as it is
        // inside one piece.
        for (const Shape& p : points) d = std::min(d, p(x, y));
        return d;
    };
}

// The secret places: a wardrobe with a small door at its back, the star outline and its piece, the
// picture tiles and the panel they open, the fire torches and the stone slab with the treasure, the den,
// the star cave, and the attic with its ladder, hatch and loft.
bool SecretPassages(const std::string& dir, Color ink) {
    bool ok = true;
    const Color wood = Hex(0x7f5539), dark = Hex(0x3d2817), gold = Hex(0xffd166), stone = Hex(0x8d99ae);
    ok &= Picture(dir, "wardrobe", 200, 240, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 198, 238, 8), Darker(wood, 0.8f), ink);
        c.Fill(RoundRect(14, 14, 186, 226, 4), dark, dark, 0);
    });
    // The same canvas as the wardrobe's, so the door covers it exactly, just as with the cupboard
    // and its door.
    ok &= Picture(dir, "wardrobe_door", 200, 240, [&](Canvas& c) {
        c.Fill(RoundRect(6, 6, 194, 234, 6), wood, ink);
        c.Fill(RoundRect(150, 100, 164, 140, 5), gold, ink, 2);
        c.Label("Wardrobe", 22, Hex(0xffffff), 190);
    });
    ok &= Picture(dir, "wardrobe_door_open", 60, 240, [&](Canvas& c) {
        c.Fill(RoundRect(4, 6, 56, 234, 6), Darker(wood, 0.85f), ink);
    });
    ok &= Picture(dir, "secret_door", 100, 170, [&](Canvas& c) {
        c.Fill(RoundRect(4, 2, 96, 168, 44), Hex(0x9c6644), ink);
        c.Fill(RoundRect(18, 2, 82, 150, 32), Hex(0x1b1b2f), Hex(0x1b1b2f), 0);
        c.Label("?", 40, gold, 80);
    });
    ok &= Picture(dir, "star_outline", 100, 100, [&](Canvas& c) {
        // star_filled uses the same star at the same place, so filling the outline does not move
        // it. The loose star_piece is a little smaller, radius 42 against 46.
        c.Fill(Star(50, 48, 46), Hex(0xe9dcc0), Darker(Hex(0xe9dcc0), 0.6f), 5);
    });
    ok &= Picture(dir, "star_filled", 100, 100, [&](Canvas& c) {
        c.Fill(Ellipse(50, 50, 48, 48), Hex(0xfff3b0, 0.5f), Hex(0xfff3b0, 0), 0);
        c.Fill(Star(50, 48, 46), gold, ink, 4);
    });
    ok &= Picture(dir, "star_piece", 90, 90, [&](Canvas& c) { c.Fill(Star(45, 43, 42), gold, ink, 4); });
    ok &= Picture(dir, "tile_sun", 70, 70, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 68, 68, 8), Hex(0x90e0ef), ink, 3);
        c.Fill(Ellipse(35, 35, 18, 18), gold, Hex(0xf77f00), 3);
    });
    ok &= Picture(dir, "tile_moon", 70, 70, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 68, 68, 8), Hex(0x22223b), ink, 3);
        c.Fill(Ellipse(30, 35, 16, 16), Hex(0xf1f1f1), Hex(0xf1f1f1), 0);
        // Cuts the crescent by painting a second disc in the tile's own background colour over the
        // first. If the tile's colour changes, this one has to change with it.
        c.Fill(Ellipse(38, 40, 14, 14), Hex(0x22223b), Hex(0x22223b), 0);
    });
    ok &= Picture(dir, "panel_shut", 100, 160, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 98, 158, 4), Hex(0xeed9b0), Darker(Hex(0xeed9b0), 0.8f), 3);
    });
    ok &= Picture(dir, "panel_open", 100, 160, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 98, 158, 4), Hex(0x1b1b2f), ink, 3);
        // Four steps, each 30 pixels above the last and starting 8 pixels further right while the
        // right end stays at 86, so the stairs seem to recede upwards.
        for (int step = 0; step < 4; ++step)
            c.Fill(RoundRect(14 + step * 8, 10 + step * 30, 86, 26 + step * 30, 3), stone, ink, 2);
        c.Fill(Ellipse(50, 142, 10, 10), gold, ink, 2);
    });
    // Holder and bowl are the same in both pictures; a burning torch gets a flame above the bowl
    // and a dead one a small grey lump at its rim.
    for (int lit = 0; lit < 2; ++lit)
        ok &= Picture(dir, lit ? "torch_lit" : "torch_out", 50, 90, [&](Canvas& c) {
            c.Fill(RoundRect(19, 2, 31, 50, 3), Hex(0x6f4429), ink, 2);
            c.Fill(RoundRect(12, 44, 38, 56, 4), stone, ink, 2);
            if (lit) c.Fill(Ellipse(25, 70, 13, 18), Hex(0xf77f00), Hex(0xd62828), 3);
            else c.Fill(Ellipse(25, 60, 7, 4), Hex(0x495057), Hex(0x495057), 0);
        });
    ok &= Picture(dir, "slab_shut", 160, 120, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 158, 118, 18), stone, ink);
        c.Label("~ ~ ~", 22, Darker(stone), 60);
    });
    ok &= Picture(dir, "slab_open", 160, 120, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 158, 118, 18), Hex(0x1b1b2f), ink);
    });
    ok &= Picture(dir, "treasure", 100, 80, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 98, 60, 8), Hex(0x9c6644), ink);
        c.Fill(RoundRect(2, 40, 98, 78, 16), Hex(0xb07d62), ink);
        c.Fill(RoundRect(42, 30, 58, 50, 4), gold, ink, 2);
    });
    ok &= Picture(dir, "cushion", 140, 70, [&](Canvas& c) {
        c.Fill(Ellipse(70, 35, 66, 30), Hex(0xe5989b), Darker(Hex(0xe5989b)), 4);
    });
    ok &= Picture(dir, "lantern_glow", 120, 120, [&](Canvas& c) {
        c.Fill(Ellipse(60, 60, 56, 56), Hex(0xfff3b0, 0.35f), Hex(0xfff3b0, 0), 0);
        c.Fill(RoundRect(44, 30, 76, 80, 8), gold, ink, 3);
    });
    // The two exits get identical pictures under different names, so each place can be given its
    // own look later by one name alone.
    for (const char* exit : {"den_exit", "cave_exit"})
        ok &= Picture(dir, exit, 110, 170, [&](Canvas& c) {
            c.Fill(RoundRect(4, 2, 106, 168, 48), Hex(0x6f4429), ink);
            c.Fill(RoundRect(18, 2, 92, 150, 36), Hex(0xf6e7c8), Hex(0xf6e7c8), 0);
            c.Label("Back", 24, ink, 70);
        });
    ok &= Picture(dir, "cave_star", 40, 40, [&](Canvas& c) { c.Fill(Star(20, 19, 18), Hex(0xfff3b0), Hex(0xfff3b0), 0); });
    ok &= Picture(dir, "crystal", 80, 120, [&](Canvas& c) {
        c.Fill(Polygon({{40, 2}, {76, 40}, {40, 118}, {4, 40}}), Hex(0x9b5de5), ink, 3);
    });
    ok &= Picture(dir, "ladder", 90, 330, [&](Canvas& c) {
        c.Fill(RoundRect(6, 2, 20, 328, 4), wood, ink, 2);
        c.Fill(RoundRect(70, 2, 84, 328, 4), wood, ink, 2);
        // Seven rungs 44 pixels apart, the first at 20 and the last ending at 296 of 330. They run
        // from 18 to 72 and so overlap the inner edges of both rails, at 20 and 70.
        for (int rung = 0; rung < 7; ++rung) c.Fill(RoundRect(18, 20 + rung * 44, 72, 32 + rung * 44, 3), wood, ink, 2);
    });
    ok &= Picture(dir, "hatch", 160, 70, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 158, 68, 6), Hex(0x1b1b2f), ink, 3);
        c.Fill(RoundRect(60, 22, 100, 48, 4), wood, ink, 2);
        c.Label("Down", 18, Hex(0xffffff), 56);
    });
    ok &= Picture(dir, "round_window", 120, 120, [&](Canvas& c) {
        c.Fill(Ellipse(60, 60, 56, 56), Hex(0x22223b), wood, 8);
        c.Fill(Star(44, 70, 10), Hex(0xfff3b0), Hex(0xfff3b0), 0);
        c.Fill(Star(76, 50, 8), Hex(0xfff3b0), Hex(0xfff3b0), 0);
    });
    ok &= Picture(dir, "trunk", 180, 110, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 178, 108, 10), Hex(0x588157), ink);
        c.Fill(RoundRect(2, 70, 178, 80, 2), Hex(0x3a5a40), ink, 2);
        c.Label("Old things", 20, Hex(0xffffff), 36);
    });
    ok &= Picture(dir, "boxes", 160, 130, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 90, 80, 4), Hex(0xd4a373), ink);
        c.Fill(RoundRect(70, 2, 158, 60, 4), Hex(0xccd5ae), ink);
        c.Fill(RoundRect(40, 78, 120, 128, 4), Hex(0xe9edc9), ink);
    });
    return ok;
}

// World and scene selection: a big picture and a name plate per world, a thumbnail and a name plate per
// room, the play marker and the two arrows of the rooms.
// The "Night nursery" room of the object library: a night window with stars and a moon, a wall clock
// and a bedside clock, two animation boards with their figure's pose pictures and thumbnails, four
// level blocks, and a toy lift up to the attic.
Shape Capsule(float x0, float y0, float x1, float y1, float r) {
    // Distance to the nearest point of the line between the two ends, less the radius, which gives
    // a bar with round ends. t is clamped so that beyond an end the distance is to the end itself.
    // The ends must differ, as the squared length divides. A radius of 9 makes a limb 18 pixels
    // thick.
    return [=](float x, float y) {
        float ex = x1 - x0, ey = y1 - y0;
        float t = std::clamp(((x - x0) * ex + (y - y0) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float dx = x - x0 - t * ex, dy = y - y0 - t * ey;
        return std::sqrt(dx * dx + dy * dy) - r;
    };
}

// A figure 120 x 200: arm and leg ends (pixels) relative to the shoulders and hips.
struct Pose {
    // Ends the names of the files: NightNursery writes each pose as pose_ plus this name.
    const char* name;
    // Offsets in pixels from the shoulders at (44, 132) and (76, 132), right and up being
    // positive. Standing has (-10, -40) for the left hand, which hangs at (34, 92).
    float lhx, lhy, rhx, rhy; // hands
    // Positions on the canvas and not offsets: 48 and 72 put the feet on either side of the middle
    // at 60.
    float lfx, rfx;           // feet x (at the bottom), the hips at (60, 80)
    unsigned shirt;
    // Rows that leave it out, such as "stand", get 0 and keep their feet at the bottom.
    float lift = 0;           // the whole figure raised (a jump, a flight)
};

// Paints a pose back to front: legs, shirt over the hips, arms over the shirt, then the head and
// eyes. lift is added to each y, so the figure moves as a whole and its limbs keep their shape. In
// dance_hop, with a lift of 14, the left hand lands at (44 - 30, 132 + 14 + 30) = (14, 176).
void DrawFigure(Canvas& c, const Pose& p, Color ink) {
    const float up = p.lift;
    const Color skin = Hex(0xf2c9a0), shirt = Hex(p.shirt), trousers = Hex(0x3d5a80);
    c.Fill(Capsule(52, 80 + up, p.lfx, 10 + up, 9), trousers, ink, 3);
    c.Fill(Capsule(68, 80 + up, p.rfx, 10 + up, 9), trousers, ink, 3);
    c.Fill(RoundRect(38, 74 + up, 82, 140 + up, 12), shirt, ink, 3);
    c.Fill(Capsule(44, 132 + up, 44 + p.lhx, 132 + up + p.lhy, 7), skin, ink, 3);
    c.Fill(Capsule(76, 132 + up, 76 + p.rhx, 132 + up + p.rhy, 7), skin, ink, 3);
    c.Fill(Ellipse(60, 164 + up, 22, 24), skin, ink, 3);
    c.Fill(Ellipse(52, 168 + up, 3, 3), ink, ink, 0);
    c.Fill(Ellipse(68, 168 + up, 3, 3), ink, ink, 0);
}

bool NightNursery(const std::string& dir, Color ink) {
    bool ok = true;
    ok &= StripedPicture(dir, "nursery_wall", 512, 512, Hex(0x2b3a67), Hex(0x324577), 48, 16, true);
    ok &= Picture(dir, "nursery_window", 260, 170, [&](Canvas& c) {
        // The 10-pixel outline serves as the window's frame, and the bar below is drawn in the
        // same colour to join it.
        c.Fill(RoundRect(2, 2, 258, 168, 10), Hex(0x0b1533), Hex(0xd9c9a3), 10);
        c.Fill(RoundRect(126, 8, 134, 162, 2), Hex(0xd9c9a3), Hex(0xd9c9a3), 0);
    });
    ok &= Picture(dir, "night_star", 40, 40, [&](Canvas& c) { c.Fill(Star(20, 20, 18, 7), Hex(0xfff3b0), Hex(0xffd166), 2); });
    ok &= Picture(dir, "moon", 80, 80, [&](Canvas& c) {
        c.Fill(Ellipse(40, 40, 36, 36), Hex(0xfff1c1), Hex(0xe9c46a), 3);
        c.Fill(Ellipse(28, 50, 6, 6), Hex(0xeadca6), Hex(0xeadca6), 0);
        c.Fill(Ellipse(50, 28, 8, 8), Hex(0xeadca6), Hex(0xeadca6), 0);
    });
    ok &= Picture(dir, "moon_sleeping", 80, 80, [&](Canvas& c) {
        c.Fill(Ellipse(40, 40, 36, 36), Hex(0xd8cfa8), Hex(0xb59f5b), 3);
        // Hides part of the moon with a disc in the dark blue of nursery_window's pane. The disc
        // runs past the moon's rim on the right, and there it blends in only against that same
        // blue, so the two colours must be changed together.
        c.Fill(Ellipse(52, 46, 30, 30), Hex(0x0b1533), Hex(0x0b1533), 0);
    });
    ok &= Picture(dir, "wall_clock", 150, 90, [&](Canvas& c) { c.Fill(RoundRect(3, 3, 147, 87, 16), Hex(0x1d3557), Hex(0xa8dadc), 6); });
    ok &= Picture(dir, "bedside_clock", 130, 70, [&](Canvas& c) {
        c.Fill(RoundRect(3, 8, 127, 67, 12), Hex(0x3a0ca3), ink, 4);
        c.Fill(RoundRect(14, 0, 30, 12, 3), ink, ink, 0);
        c.Fill(RoundRect(100, 0, 116, 12, 3), ink, ink, 0);
    });
    ok &= Picture(dir, "nursery_bed", 300, 150, [&](Canvas& c) {
        c.Fill(RoundRect(4, 4, 24, 146, 6), Hex(0x8d5a3b), ink);
        c.Fill(RoundRect(20, 30, 290, 80, 10), Hex(0xf1faee), ink);
        c.Fill(RoundRect(80, 40, 296, 90, 10), Hex(0x90be6d), ink);
        c.Fill(Ellipse(56, 84, 32, 18), Hex(0xffffff), ink, 3);
    });
    ok &= Picture(dir, "bedside_table", 140, 110, [&](Canvas& c) {
        c.Fill(RoundRect(4, 4, 136, 106, 8), Hex(0xa86f48), ink);
        c.Fill(RoundRect(16, 40, 124, 70, 4), Darker(Hex(0xa86f48), 0.8f), ink, 3);
    });
    ok &= Picture(dir, "level_shelf", 1280, 24, [&](Canvas& c) { c.Fill(RoundRect(2, 2, 1278, 22, 6), Hex(0x9c6b45), ink, 3); });
    // Colours are counted from 0, while the file names and the printed numbers start at 1:
    // level_block_1 uses the first colour.
    const unsigned levelColours[] = {0xef476f, 0xffd166, 0x06d6a0, 0x118ab2};
    for (int i = 0; i < 4; ++i)
        ok &= Picture(dir, "level_block_" + std::to_string(i + 1), 70, 70, [&](Canvas& c) {
            c.Fill(RoundRect(3, 3, 67, 67, 10), Hex(levelColours[i]), ink, 4);
            c.Label(std::to_string(i + 1), 34, Hex(0xffffff), 35);
        });
    ok &= Picture(dir, "animation_board", 230, 250, [&](Canvas& c) {
        c.Fill(RoundRect(3, 3, 227, 247, 14), Hex(0xfaf3dd), Hex(0x6f4429), 8);
        c.Fill(RoundRect(130, 140, 220, 236, 8), Hex(0xffffff), Hex(0x6f4429), 4);
    });
    ok &= Picture(dir, "toy_lift", 130, 150, [&](Canvas& c) {
        c.Fill(RoundRect(3, 3, 127, 147, 8), Hex(0xadb5bd), ink, 5);
        c.Fill(RoundRect(12, 12, 118, 20, 2), ink, ink, 0);
        c.Fill(RoundRect(60, 100, 70, 147, 2), ink, ink, 0);
    });
    for (int on = 0; on < 2; ++on)
        ok &= Picture(dir, on ? "lift_button_on" : "lift_button", 60, 60, [&](Canvas& c) {
            c.Fill(Ellipse(30, 30, 27, 27), Hex(on ? 0x80ed99 : 0xe63946), ink, 4);
            c.Label("Up", 18, Hex(0xffffff), 30);
        });
    ok &= Picture(dir, "toy_loft", 340, 450, [&](Canvas& c) {
        // Five corners, counter-clockwise from the lower left: floor, walls up to 380 and the
        // ridge at 448. The stripes below are limited to a plain rectangle that ends under 380, so
        // none of them reaches into the sloping roof.
        c.Fill(Polygon({{2, 2}, {338, 2}, {338, 380}, {170, 448}, {2, 380}}), Hex(0x6f4f37), Hex(0x3e2c20), 6);
        c.Stripes(RoundRect(8, 8, 332, 376, 0), Hex(0x7d5a40), 40, 6, false);
        c.Fill(RoundRect(8, 2, 332, 24, 4), Hex(0x3e2c20), Hex(0x3e2c20), 0);
        c.Label("Attic", 30, Hex(0xfaf3dd), 290); // below the shell's buttons
    });
    ok &= Picture(dir, "toy_duck", 70, 60, [&](Canvas& c) {
        c.Fill(Ellipse(32, 22, 28, 18), Hex(0xffd166), ink, 3);
        c.Fill(Ellipse(48, 42, 14, 14), Hex(0xffd166), ink, 3);
        c.Fill(Polygon({{58, 36}, {68, 40}, {58, 44}}), Hex(0xf77f00), Hex(0xf77f00), 0);
    });
    // The figure's poses, one per clip, and the clips' thumbnails; "Rest" is each list's first entry.
    const Pose poses[] = {
        {"stand", -10, -40, 10, -40, 48, 72, 0xe76f51},
        {"dance_hop", -30, 30, 30, -20, 40, 90, 0xf15bb5, 14},
        {"dance_spin", -40, 0, 40, 0, 52, 68, 0x9b5de5},
        {"exercise_jump", -30, 40, 30, 40, 30, 90, 0x00bbf9, 24},
        {"exercise_stretch", -6, 46, 6, 46, 44, 76, 0x00f5d4},
        {"hero_fly", -10, 50, 10, 50, 56, 64, 0xd00000, 30},
        {"hero_cape", -40, -10, 40, -10, 40, 80, 0x3a86ff},
        {"music_drum", -30, -10, 30, -10, 44, 76, 0xfb8500},
        {"music_guitar", -20, -20, 34, 10, 44, 76, 0x8338ec},
        {"fight_kick", -34, 10, 30, 20, 44, 110, 0x2a9d8f},
        {"fight_block", -4, 36, 4, 36, 40, 80, 0x6a994e},
    };
    // Captures p and ink by reference, which is fine because Picture paints before it returns. The
    // 120 x 200 canvas is the size that DrawFigure's fixed positions are made for.
    for (const Pose& p : poses)
        ok &= Picture(dir, std::string("pose_") + p.name, 120, 200, [&](Canvas& c) { DrawFigure(c, p, ink); });
    // Five groups of three, each starting with its "_rest" entry. The other ten names are the same
    // as those of the poses above, apart from "stand", so a new clip needs a row in both tables
    // with the same name.
    const struct { const char* name; const char* label; unsigned colour; } thumbs[] = {
        {"dance_rest", "Dance", 0xf15bb5},   {"dance_hop", "Hop", 0xf15bb5},        {"dance_spin", "Spin", 0xf15bb5},
        {"exercise_rest", "Sport", 0x00bbf9}, {"exercise_jump", "Jump", 0x00bbf9},  {"exercise_stretch", "Stretch", 0x00bbf9},
        {"hero_rest", "Hero", 0xd00000},     {"hero_fly", "Fly", 0xd00000},          {"hero_cape", "Cape", 0xd00000},
        {"music_rest", "Music", 0xfb8500},   {"music_drum", "Drum", 0xfb8500},       {"music_guitar", "Guitar", 0xfb8500},
        {"fight_rest", "Fight", 0x2a9d8f},   {"fight_kick", "Kick", 0x2a9d8f},       {"fight_block", "Block", 0x2a9d8f},
    };
    for (const auto& t : thumbs)
        ok &= Picture(dir, std::string("thumb_") + t.name, 80, 80, [&](Canvas& c) {
            c.Fill(RoundRect(3, 3, 77, 77, 10), Hex(t.colour), ink, 4);
            c.Label(t.label, 16, Hex(0xffffff), 40);
        });
    // The lift's whirr and the moon's twinkle.
    ok &= Sound(dir, "lift whirr", 0.5f, [](float t) { return 0.6f * Sweep(t, 180, 420, 0.5f); });
    ok &= Sound(dir, "twinkle", 0.4f, [](float t) { return Sweep(t, 1500, 2400, 0.4f); });
    return ok;
}

bool Selection(const std::string& dir, Color ink) {
    bool ok = true;
    const Color white = Hex(0xffffff), sand = Hex(0xf2d49b);
    ok &= Picture(dir, "world_UnderwaterTown", 340, 300, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 338, 298, 24), Hex(0x1d6fa3), ink);
        c.Fill(Ellipse(170, 44, 140, 30), sand, Darker(sand), 3);
        c.Fill(RoundRect(80, 40, 110, 150, 10), Hex(0xff7f6e), ink, 3);
        c.Fill(Ellipse(95, 150, 34, 30), Hex(0xff7f6e), ink, 3);
        c.Fill(Ellipse(210, 150, 56, 34), Hex(0xffb703), ink, 3);
        c.Fill(Polygon({{262, 150}, {300, 120}, {300, 180}}), Hex(0xffb703), ink, 3);
        c.Fill(Ellipse(192, 158, 7, 7), ink, ink, 0);
        // The first entry spells out std::tuple to give the list its element type; the others can
        // then be plain braces. Each holds the centre and radius of a bubble.
        for (auto [x, y, r] : {std::tuple{250.0f, 240.0f, 12.0f}, {280.0f, 265.0f, 8.0f}, {60.0f, 230.0f, 10.0f}})
            c.Fill(Ellipse(x, y, r, r), Hex(0xbde0fe, 0.6f), white, 2);
    });
    ok &= Picture(dir, "world_PirateTown", 340, 300, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 338, 298, 24), Hex(0x8ecae6), ink);
        c.Fill(RoundRect(2, 2, 338, 90, 24), Hex(0x219ebc), ink);
        c.Fill(Ellipse(80, 86, 70, 26), sand, Darker(sand), 3);
        c.Fill(RoundRect(76, 100, 84, 190, 3), Hex(0x6f4429), ink, 2);
        c.Fill(Ellipse(80, 196, 36, 20), Hex(0x52b788), ink, 3);
        c.Fill(Polygon({{170, 60}, {290, 60}, {310, 110}, {150, 110}}), Hex(0x8d5a3b), ink, 3);
        c.Fill(RoundRect(226, 110, 234, 260, 3), Hex(0x6f4429), ink, 2);
        c.Fill(Polygon({{238, 130}, {300, 130}, {238, 250}}), white, ink, 3);
        c.Fill(RoundRect(236, 252, 276, 276, 4), ink, ink, 0);
    });
    ok &= Picture(dir, "world_City", 340, 300, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 338, 298, 24), Hex(0xffe8d6), ink);
        const struct { float x0, x1, top; unsigned colour; } towers[] = {
            {30, 100, 200, 0x8d99ae}, {110, 180, 260, 0x457b9d}, {190, 250, 170, 0xe76f51}, {260, 315, 230, 0x2a9d8f}};
        for (const auto& t : towers) {
            c.Fill(RoundRect(t.x0, 20, t.x1, t.top, 6), Hex(t.colour), ink, 3);
            // Fills the tower with windows of 14 x 18 as far as they fit. For the first tower, 30
            // to 100 and 200 high, y runs 40, 74, 108, 142 and x runs 42, 66, which makes eight.
            // The limits leave at least 12 pixels above the last row and 8 beside the last column.
            for (float y = 40; y < t.top - 30; y += 34)
                for (float x = t.x0 + 12; x < t.x1 - 22; x += 24) c.Fill(RoundRect(x, y, x + 14, y + 18, 2), Hex(0xfff3b0), ink, 2);
        }
        // The street comes last and reaches 24, so it hides the towers' feet, which start at 20.
        c.Fill(RoundRect(2, 2, 338, 24, 8), Hex(0x6c757d), ink, 3);
    });
    ok &= Picture(dir, "world_SceneCreator", 340, 300, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 338, 298, 24), Hex(0xd8f3dc), ink);
        c.Fill(RoundRect(70, 30, 270, 170, 6), Hex(0xf6e7c8), ink, 3);
        c.Fill(Polygon({{50, 168}, {290, 168}, {170, 270}}), Hex(0xc98b55), ink, 3);
        c.Fill(RoundRect(150, 30, 190, 100, 4), Hex(0x8d5a3b), ink, 2);
        c.Label("+", 90, Hex(0x2d6a4f), 120);
    });
    // Four worlds first, then the rooms. The part after "label_" is the same as after "level_" in
    // the thumbnail table below, and the two must stay in step. The Playroom has its plate and
    // thumbnail painted in its own function.
    const struct { const char* name; const char* text; } plates[] = {
        {"label_UnderwaterTown", "Underwater Town"}, {"label_PirateTown", "Pirate Town"}, {"label_City", "City"},
        {"label_SceneCreator", "Make a Room"},
        {"label_Room", "Room"}, {"label_CoralKitchen", "Coral Kitchen"}, {"label_CaptainsCabin", "Captain's Cabin"},
        {"label_TreasureCove", "Treasure Cove"}, {"label_LampsAndCupboards", "Lamps and Cupboards"},
        {"label_Showcase", "Showcase"},
        {"label_BedroomAndBathroom", "Bedroom and Bathroom"},
        {"label_Kitchen", "Kitchen"},
        {"label_SecretPassages", "Secret Passages"},
        {"label_Attic", "Attic"},
        {"label_JuiceBar", "Juice Bar"},
        {"label_ToyRoom", "Toy Room"},
        {"label_PhotoStudio", "Photo Studio"},
        {"label_SkyAndChalk", "Sky and Chalk"},
        {"label_GardenAndHall", "Garden and Hall"},
        {"label_NightNursery", "Night Nursery"}};
    for (const auto& p : plates)
        ok &= Picture(dir, p.name, 360, 76, [&](Canvas& c) {
            c.Fill(RoundRect(2, 2, 358, 74, 30), white, ink, 4);
            // Texts longer than 14 characters get the smaller size so that they fit the plate:
            // "Underwater Town" has 15 and is set at 27, "Treasure Cove" has 13 and is set at 32.
            c.Label(p.text, std::string(p.text).size() > 14 ? 27.0f : 32.0f, ink, 38);
        });
    ok &= Picture(dir, "title_WorldSelection", 560, 84, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 558, 82, 34), Hex(0xffd166), ink, 4);
        c.Label("Choose a world", 40, ink, 42);
    });
    // Room thumbnails: wallpaper, floor and one thing that names the room.
    const struct { const char* name; unsigned wall, floor, thing; } rooms[] = {
        {"level_Room", 0xf6e7c8, 0xc98b55, 0x8e7dbe},          {"level_CoralKitchen", 0xbde0fe, 0xf2d49b, 0xff7f6e},
        {"level_CaptainsCabin", 0xd4a373, 0x6f4429, 0xffd166},  {"level_TreasureCove", 0x8ecae6, 0xf2d49b, 0xc9a227},
        {"level_LampsAndCupboards", 0xf6e7c8, 0xa86f48, 0xf2d88a}, {"level_Showcase", 0xf3e9dc, 0xb08968, 0x4ea8de},
        {"level_BedroomAndBathroom", 0xe8eef7, 0x7d8597, 0xe5989b},
        {"level_Kitchen", 0xfff1d6, 0xc9ada7, 0xe76f51},
        {"level_SecretPassages", 0xd9d2c5, 0x6b4f3f, 0x2a9d8f},
        {"level_Attic", 0xe9dcc9, 0x8d6e63, 0xf4a261},
        {"level_JuiceBar", 0xfefae0, 0xbc6c25, 0x606c38},
        {"level_ToyRoom", 0xede7f6, 0x7e57c2, 0xffca28},
        {"level_PhotoStudio", 0xede7f6, 0x7e57c2, 0xffca28},
        {"level_SkyAndChalk", 0xede7f6, 0x7e57c2, 0xffca28},
        {"level_GardenAndHall", 0xfefae0, 0xbc6c25, 0x606c38},
        {"level_NightNursery", 0xfde2e4, 0xb5838d, 0x6d6875}};
    for (const auto& r : rooms)
        ok &= Picture(dir, r.name, 360, 240, [&](Canvas& c) {
            // Wall over the whole plate, then the floor up to 80, then the thing from 60, so it
            // stands 20 pixels into the floor and not on its far edge.
            c.Fill(RoundRect(2, 2, 358, 238, 18), Hex(r.wall), ink, 4);
            c.Fill(RoundRect(6, 6, 354, 80, 14), Hex(r.floor), Hex(r.floor), 0);
            c.Fill(RoundRect(24, 60, 110, 150, 12), Hex(r.thing), Darker(Hex(r.thing)), 4);
            c.Fill(Ellipse(280, 70, 40, 14), Darker(Hex(r.floor), 0.8f), Darker(Hex(r.floor), 0.8f), 0);
        });
    ok &= Picture(dir, "play_marker", 110, 110, [&](Canvas& c) {
        c.Fill(Ellipse(55, 55, 52, 52), Hex(0x2a9d8f), white, 5);
        c.Fill(Polygon({{42, 30}, {82, 55}, {42, 80}}), white, white, 0);
    });
    for (int next = 0; next < 2; ++next)
        ok &= Picture(dir, next ? "arrow_next" : "arrow_previous", 100, 100, [&](Canvas& c) {
            c.Fill(Ellipse(50, 50, 47, 47), Hex(0xffd166), ink, 4);
            // The two triangles mirror each other, but simply mirroring the corners would turn
            // them clockwise, which Polygon does not allow. That is why the second list starts
            // with its right side and ends at the tip.
            if (next) c.Fill(Polygon({{34, 24}, {78, 50}, {34, 76}}), ink, ink, 0);
            else c.Fill(Polygon({{66, 24}, {66, 76}, {22, 50}}), ink, ink, 0);
        });
    return ok;
}

// The scene creator: two wallpapers and two floor papers (each a whole wall or floor picture), the
// trash bin with its hover glow, and the picture of a room tile before the room has a thumbnail.
bool SceneCreator(const std::string& dir, Color ink) {
    bool ok = true;
    ok &= StripedPicture(dir, "wallpaper_stripes", 512, 512, Hex(0xbde0fe), Hex(0x8ecae6), 96, 40, true);
    ok &= Picture(dir, "wallpaper_dots", 512, 512, [&](Canvas& c) {
        c.Fill(RoundRect(-10, -10, 522, 522, 0), Hex(0xffd6e0), Hex(0xffd6e0), 0);
        // Rows are 64 apart, and each second row is shifted by half a step: y / 64 is 0 for y =
        // 32, which gives eight dots from 32, and 1 for y = 96, which gives seven from 64 to 448.
        for (int y = 32; y < 512; y += 64)
            for (int x = (y / 64) % 2 ? 64 : 32; x < 512; x += 64)
                c.Fill(Ellipse(float(x), float(y), 12, 12), Hex(0xff8fab), Hex(0xff8fab), 0);
    });
    ok &= Picture(dir, "floorpaper_tiles", 512, 256, [&](Canvas& c) {
        c.Fill(RoundRect(-10, -10, 522, 266, 0), Hex(0xf1f1f1), Hex(0xf1f1f1), 0);
        // Draws just the dark squares of a chequerboard on the pale ground. Columns step by two
        // squares, and the start alternates from row to row. Four rows and eight columns make the
        // pattern carry on without a break when the picture is repeated. With whole-number edges
        // and radius 0, no square spills into the next.
        for (int y = 0; y < 256; y += 64)
            for (int x = (y / 64) % 2 ? 64 : 0; x < 512; x += 128)
                c.Fill(RoundRect(float(x), float(y), float(x + 64), float(y + 64), 0), Hex(0x2b2d42), Hex(0x2b2d42), 0);
    });
    ok &= StripedPicture(dir, "floorpaper_grass", 512, 256, Hex(0x95d5b2), Hex(0x74c69d), 32, 8, true);
    ok &= Picture(dir, "trash_bin", 120, 150, [&](Canvas& c) {
        c.Fill(RoundRect(14, 2, 106, 120, 10), Hex(0x8d99ae), ink);
        c.Fill(RoundRect(4, 118, 116, 138, 6), Hex(0x6c757d), ink);
        c.Fill(RoundRect(46, 136, 74, 148, 4), Hex(0x6c757d), ink, 3);
        for (int x : {38, 60, 82}) c.Fill(RoundRect(float(x - 4), 20, float(x + 4), 104, 3), Hex(0x6c757d), Hex(0x6c757d), 0);
    });
    // 40 pixels larger than the bin in both directions, so when centred behind it a rim of 20
    // shows around the canvas.
    ok &= Picture(dir, "trash_glow", 160, 190, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 158, 188, 30), Hex(0xffffff), Hex(0xffffff), 0);
    });
    // The scene-creator drawer's panel, 12.8 x 3 units.
    ok &= Picture(dir, "creator_drawer", 1280, 300, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 1278, 298, 28), Hex(0xfff3d6), ink, 5);
        c.Fill(RoundRect(20, 20, 1260, 60, 12), Hex(0xe9c46a), Hex(0xe9c46a), 0);
    });
    ok &= Picture(dir, "room_tile", 500, 500, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 498, 498, 24), Hex(0xf6e7c8), ink, 6);
        c.Fill(RoundRect(2, 2, 498, 160, 24), Hex(0xc98b55), ink, 6);
        c.Label("+", 160, Hex(0xa86f48), 300);
    });
    return ok;
}

// The "Playroom" of the object library: a toy basket and a low shelf to carry things in, a dustbin
// with its lid and a puff for what is thrown away, blocks and balls of several sizes and a teddy too
// big for the basket; its own wallpaper and floor, and its scene item's pictures.
bool Playroom(const std::string& dir, Color ink) {
    bool ok = true;
    ok &= StripedPicture(dir, "wall_playroom", 512, 512, Hex(0xdff3e4), Hex(0xc7e9d0), 40, 12, false);
    ok &= StripedPicture(dir, "floor_playroom", 512, 256, Hex(0xd9a066), Hex(0xc48a52), 32, 3, true);
    const Color wicker = Hex(0xd4a373), darkWicker = Hex(0xa47148);
    ok &= Picture(dir, "toy_basket", 240, 140, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 238, 138, 16), wicker, ink);
        // Stripes before the rim: the rim drawn next covers the upper ends of the weave.
        c.Stripes(RoundRect(2, 2, 238, 138, 16), darkWicker, 24, 5, true);
        c.Fill(RoundRect(2, 118, 238, 138, 8), darkWicker, ink, 3);
    });
    ok &= Picture(dir, "low_shelf", 260, 100, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 30, 98, 4), Hex(0x6a994e), ink, 3);
        c.Fill(RoundRect(230, 2, 258, 98, 4), Hex(0x6a994e), ink, 3);
        c.Fill(RoundRect(2, 80, 258, 98, 5), Hex(0xa7c957), ink, 3);
        c.Fill(RoundRect(2, 30, 258, 44, 5), Hex(0xa7c957), ink, 3);
    });
    ok &= Picture(dir, "dustbin", 120, 140, [&](Canvas& c) {
        c.Fill(Polygon({{8, 138}, {14, 2}, {106, 2}, {112, 138}}), Hex(0x8d99ae), ink, 4);
        // The bin's sides slant, so the ribs are limited by a narrower upright rectangle. After
        // the 4-pixel margin they lie between 22 and 98, clear of the slanted outline at every
        // height.
        c.Stripes(RoundRect(18, 10, 102, 130, 0), Hex(0x6c7a93), 22, 5, true);
    });
    ok &= Picture(dir, "dustbin_lid", 130, 30, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 128, 22, 8), Hex(0x5c677d), ink, 3);
        c.Fill(RoundRect(52, 16, 78, 29, 5), Hex(0x5c677d), ink, 3);
    });
    ok &= PlainObject(dir, "block_small", "1", 50, 50, 0xe76f51, false, ink);
    ok &= PlainObject(dir, "block_big", "2", 80, 80, 0x2a9d8f, false, ink);
    ok &= PlainObject(dir, "ball_small", "", 50, 50, 0xe9c46a, true, ink);
    ok &= Picture(dir, "big_teddy", 150, 200, [&](Canvas& c) {
        const Color fur = Hex(0xb5838d);
        c.Fill(Ellipse(30, 176, 20, 20), fur, ink, 3);
        c.Fill(Ellipse(120, 176, 20, 20), fur, ink, 3);
        c.Fill(Ellipse(75, 62, 58, 60), fur, ink);
        c.Fill(Ellipse(75, 148, 46, 42), fur, ink);
        c.Fill(Ellipse(58, 156, 5, 5), ink, ink, 0);
        c.Fill(Ellipse(92, 156, 5, 5), ink, ink, 0);
        c.Fill(Ellipse(75, 138, 9, 7), ink, ink, 0);
    });
    // The puff's particle: a soft grey dot that the effect fades out.
    ok &= Picture(dir, "puff", 32, 32, [&](Canvas& c) {
        // The fill at 0.9 over the outline's 0.4 gives 0.94 in the middle, and the 3-pixel rim
        // alone has 0.4, which makes the dot's edge soft.
        c.Fill(Ellipse(16, 16, 14, 14), Hex(0xe9ecef, 0.9f), Hex(0xe9ecef, 0.4f), 3);
    });
    // Same size, shape and text size as Selection's name plates, and the thumbnail below follows
    // the layout of its room thumbnails. A change to either design there has to be repeated here.
    ok &= Picture(dir, "label_Playroom", 360, 76, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 358, 74, 30), Hex(0xffffff), ink, 4);
        c.Label("Playroom", 32, ink, 38);
    });
    ok &= Picture(dir, "level_Playroom", 360, 240, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 358, 238, 18), Hex(0xdff3e4), ink, 4);
        c.Fill(RoundRect(6, 6, 354, 80, 14), Hex(0xd9a066), Hex(0xd9a066), 0);
        c.Fill(RoundRect(24, 60, 130, 120, 10), wicker, ink, 4);
        c.Fill(Polygon({{250, 140}, {254, 60}, {306, 60}, {310, 140}}), Hex(0x8d99ae), ink, 4);
    });
    // A rattle of noise with a falling tone under it.
    std::mt19937 noise(38);
    std::uniform_real_distribution<float> n01(-1, 1);
    ok &= Sound(dir, "trash sound", 0.35f, [&](float t) { return 0.5f * n01(noise) + 0.4f * Sweep(t, 420, 160, 0.35f); });
    return ok;
}

} // namespace

// The feedback screen's vote preview (a clip's poster: a room being built) and the selection
// screen's promotion sign.
// The "Garden and hall" room of the object library: a hillside with a toy car and a heavy truck, a
// lake tap and butterflies; a hall with a coat stand and clothes, a picture rail, a picture frame, a
// small sauna, salt and pepper, soap that turns a cloth soapy and heavy shopping.
bool GardenAndHall(const std::string& dir, Color ink) {
    bool ok = true;
    ok &= Picture(dir, "garden_hall_wall", 640, 230, [&](Canvas& c) {
        // The picture has two halves that meet at x = 240: sky on the left, the hall's wallpaper
        // on the right. Both run past the canvas on their outer sides, so only the line between
        // them is seen. The stripes take the right half's shape and therefore stay off the sky.
        c.Fill(RoundRect(-10, -10, 240, 240, 0), Hex(0xbde0fe), Hex(0xbde0fe), 0);
        c.Fill(Ellipse(60, 190, 26, 26), Hex(0xffd166), Hex(0xf4a261), 3);
        c.Fill(RoundRect(240, -10, 650, 240, 0), Hex(0xf3e3c3), Hex(0xf3e3c3), 0);
        c.Stripes(RoundRect(240, -10, 650, 240, 0), Hex(0xe9d3a8), 32, 8, true);
    });
    ok &= Picture(dir, "hillside", 460, 230, [&](Canvas& c) {
        c.Fill(Polygon({{0, 0}, {440, 0}, {20, 220}, {0, 220}}), Hex(0x74c69d), Darker(Hex(0x74c69d)), 5);
    });
    ok &= Picture(dir, "lake", 160, 40, [&](Canvas& c) {
        c.Fill(Ellipse(80, 20, 78, 18), Hex(0x48cae4), Hex(0x0096c7), 3);
    });
    ok &= Picture(dir, "lake_tap", 60, 80, [&](Canvas& c) {
        c.Fill(RoundRect(22, 2, 38, 60, 4), Hex(0xadb5bd), ink, 3);
        c.Fill(RoundRect(4, 50, 56, 66, 5), Hex(0xadb5bd), ink, 3);
        c.Fill(Ellipse(30, 70, 10, 8), Hex(0xe63946), ink, 2);
    });
    // The lambda's captures copy the names into variables of its own, since structured bindings
    // could not be captured directly before C++20. The u on the colours makes them unsigned, as
    // Hex expects.
    for (auto [name, colour, w, h] : {std::tuple{"toy_car", 0xe63946u, 90, 50}, std::tuple{"toy_truck", 0x3a86ffu, 130, 70}})
        ok &= Picture(dir, name, w, h, [&, colour = colour, w = w, h = h](Canvas& c) {
            float fw = float(w), fh = float(h);
            c.Fill(RoundRect(2, fh * 0.25f, fw - 2, fh * 0.7f, 6), Hex(colour), ink, 3);
            c.Fill(RoundRect(4, fh * 0.6f, fw * 0.6f, fh - 2, 6), Hex(colour), ink, 3);
            // Wheels are sized by the height: a radius of 0.2 around 0.22 leaves 0.02 beneath, one
            // pixel for the car. They are painted last, over the body's lower edge.
            for (float x : {fw * 0.25f, fw * 0.75f}) c.Fill(Ellipse(x, fh * 0.22f, fh * 0.2f, fh * 0.2f), ink, ink, 0);
        });
    ok &= Picture(dir, "headlight", 40, 30, [&](Canvas& c) {
        c.Fill(Ellipse(20, 15, 18, 12), Hex(0xfff3b0, 0.85f), Hex(0xffd166, 0.9f), 2);
    });
    ok &= Picture(dir, "smoke_puff", 50, 50, [&](Canvas& c) {
        c.Fill(Ellipse(25, 25, 22, 22), Hex(0xced4da, 0.8f), Hex(0xadb5bd, 0.9f), 3);
    });
    ok &= Picture(dir, "butterfly", 60, 50, [&](Canvas& c) {
        c.Fill(Ellipse(17, 30, 15, 16), Hex(0xf72585), ink, 3);
        c.Fill(Ellipse(43, 30, 15, 16), Hex(0xf72585), ink, 3);
        c.Fill(RoundRect(27, 6, 33, 44, 3), ink, ink, 0);
    });
    ok &= Picture(dir, "coat_stand", 80, 180, [&](Canvas& c) {
        c.Fill(RoundRect(34, 8, 46, 170, 4), Hex(0x8d5a3b), ink, 3);
        c.Fill(RoundRect(8, 2, 72, 14, 5), Hex(0x8d5a3b), ink, 3);
        c.Fill(RoundRect(14, 158, 66, 170, 5), Hex(0x6f4429), ink, 3);
    });
    // Each garment yields two pictures: a folded one with its label under the plain name, and a
    // long one with "_hanged" added, where the small ellipse at the top stands for the hook.
    for (auto [name, colour, label] : {std::tuple{"coat", 0x6a4c93u, "Coat"}, std::tuple{"scarf", 0xff595eu, "Scarf"}}) {
        ok &= Picture(dir, std::string(name), 70, 50, [&, colour = colour, label = label](Canvas& c) {
            c.Fill(RoundRect(2, 2, 68, 48, 8), Hex(colour), ink, 3);
            c.Label(label, 14, Hex(0xffffff), 25);
        });
        ok &= Picture(dir, std::string(name) + "_hanged", 60, 110, [&, colour = colour](Canvas& c) {
            c.Fill(RoundRect(6, 2, 54, 98, 10), Hex(colour), ink, 3);
            c.Fill(Ellipse(30, 102, 8, 6), Hex(0xadb5bd), ink, 2);
        });
    }
    ok &= Picture(dir, "picture_rail", 300, 16, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 298, 14, 4), Hex(0xa86f48), ink, 3);
    });
    ok &= Picture(dir, "garden_picture", 90, 70, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 88, 68, 4), Hex(0xbde0fe), ink, 4);
        c.Fill(Ellipse(45, 10, 40, 16), Hex(0x74c69d), Hex(0x74c69d), 0);
    });
    ok &= Picture(dir, "picture_frame", 100, 80, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 98, 78, 6), Hex(0xe9c46a), ink, 4);
        c.Fill(RoundRect(14, 14, 86, 66, 2), Hex(0xffffff), ink, 2);
        c.Fill(Ellipse(50, 40, 16, 16), Hex(0xf4a261), ink, 2);
    });
    ok &= Picture(dir, "sauna", 160, 150, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 158, 148, 8), Hex(0xc98b55), ink, 4);
        c.Stripes(RoundRect(2, 2, 158, 148, 8), Hex(0xb3784a), 20, 4, false);
        c.Label("Sauna", 20, Hex(0xffffff), 130);
    });
    ok &= Picture(dir, "sauna_steam", 120, 60, [&](Canvas& c) {
        for (float x : {25.0f, 60.0f, 95.0f}) c.Fill(Ellipse(x, 30, 22, 22), Hex(0xffffff, 0.7f), Hex(0xdee2e6, 0.8f), 2);
    });
    // The label's colour is chosen by comparing with the salt's own colour value further down, so
    // a new tone for the salt must be entered in both places or its letter turns white on pale.
    for (auto [name, colour, label] : {std::tuple{"salt", 0xf8f9fau, "S"}, std::tuple{"pepper", 0x495057u, "P"}})
        ok &= Picture(dir, name, 36, 60, [&, colour = colour, label = label](Canvas& c) {
            c.Fill(RoundRect(4, 2, 32, 46, 8), Hex(colour), ink, 3);
            c.Fill(RoundRect(8, 44, 28, 58, 6), Hex(0xadb5bd), ink, 2);
            c.Label(label, 16, colour == 0xf8f9fa ? ink : Hex(0xffffff), 24);
        });
    ok &= Picture(dir, "soap_bottle", 50, 90, [&](Canvas& c) {
        c.Fill(RoundRect(4, 2, 46, 64, 10), Hex(0x90e0ef), ink, 3);
        c.Fill(RoundRect(18, 62, 32, 86, 3), Hex(0xffffff), ink, 2);
        c.Label("Soap", 11, ink, 32);
    });
    ok &= Picture(dir, "soap_foam", 40, 30, [&](Canvas& c) {
        c.Fill(Ellipse(14, 15, 12, 12), Hex(0xffffff, 0.9f), Hex(0x90e0ef), 2);
        c.Fill(Ellipse(28, 17, 10, 10), Hex(0xffffff, 0.9f), Hex(0x90e0ef), 2);
    });
    ok &= Picture(dir, "cloth", 80, 30, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 78, 28, 5), Hex(0xffb703), ink, 3);
    });
    ok &= Picture(dir, "soapy_cloth", 80, 40, [&](Canvas& c) {
        // The same cloth as in "cloth", at the same place. The canvas is 10 pixels higher to make
        // room for the foam, which reaches 39.
        c.Fill(RoundRect(2, 2, 78, 28, 5), Hex(0xffb703), ink, 3);
        for (float x : {18.0f, 40.0f, 62.0f}) c.Fill(Ellipse(x, 30, 9, 9), Hex(0xffffff, 0.9f), Hex(0x90e0ef), 2);
    });
    ok &= Picture(dir, "shopping_bag", 80, 90, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 78, 66, 6), Hex(0x2a9d8f), ink, 3);
        c.Fill(RoundRect(22, 60, 30, 88, 3), ink, ink, 0);
        c.Fill(RoundRect(50, 60, 58, 88, 3), ink, ink, 0);
        c.Label("Heavy", 14, Hex(0xffffff), 34);
    });
    ok &= Sound(dir, "soap squirt", 0.15f, [](float t) { return 0.5f * Sweep(t, 1200, 300, 0.15f); });
    // The second sine, at 90 radians a second or about 14 Hz, makes the falling tone swell and
    // fade quickly, which sounds like water breaking up.
    ok &= Sound(dir, "lake splash", 0.3f, [](float t) { return 0.4f * Sweep(t, 600, 200, 0.3f) * std::sin(t * 90); });
    return ok;
}

bool ShellLinks(const std::string& dir, Color ink) {
    // The poster goes into the videos folder, while Picture writes to sprites only. So this
    // function makes the folder, paints on its own Canvas and prints its own message on failure.
    Files::CreateDirectories(dir + "/videos");
    Canvas poster(400, 225);
    poster.Fill(RoundRect(-10, -10, 410, 235, 0), Hex(0xf6e7c8), Hex(0xf6e7c8), 0);
    poster.Fill(RoundRect(0, 0, 400, 60, 0), Hex(0xc98b55), Hex(0xc98b55), 0);
    poster.Fill(RoundRect(40, 60, 150, 120, 8), Hex(0xa86f48), ink);
    poster.Fill(Ellipse(250, 95, 34, 34), Hex(0xf4a261), Darker(Hex(0xf4a261)));
    poster.Fill(RoundRect(310, 60, 370, 170, 8), Hex(0x52b788), ink);
    // A pale disc with ">" as its sign, both centred at (200, 150), drawn last so that they lie
    // over the room.
    poster.Fill(Ellipse(200, 150, 40, 40), Hex(0xffffff, 0.85f), ink, 3);
    poster.Label(">", 44, ink, 150);
    bool ok = poster.Save(dir + "/videos/vote_preview.png");
    if (!ok) std::fprintf(stderr, "demo assets: could not write vote_preview\n");
    ok &= Picture(dir, "promotion", 220, 140, [&](Canvas& c) {
        c.Fill(RoundRect(100, 0, 120, 70, 4), Hex(0x8d5a3b), ink);
        c.Fill(RoundRect(4, 50, 216, 136, 16), Hex(0xffd166), ink);
        c.Label("More games", 26, ink, 93);
    });
    return ok;
}

// Returns 2 when the pack folder is missing from the command line, 1 when at least one file could
// not be made, and 0 when all were. Failed files do not end the run, so one run reports them all.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: isles_demo_assets PACK_DIR [RESOURCES_DIR]\n");
        return 2;
    }
    std::string dir = argv[1];
    // Both folders must exist before the first Picture or Sound call, as neither creates them.
    Files::CreateDirectories(dir + "/sprites");
    Files::CreateDirectories(dir + "/sounds");
    bool ok = true;
    const Color ink = Hex(0x2b2d42);

    ok &= StripedPicture(dir, "wall", 512, 512, Hex(0xf6e7c8), Hex(0xeed9b0), 64, 24, true);
    ok &= StripedPicture(dir, "floor", 512, 256, Hex(0xc98b55), Hex(0xb3784a), 64, 4, false);
    ok &= Picture(dir, "table", 400, 220, [&](Canvas& c) {
        c.Fill(RoundRect(40, 0, 70, 190, 6), Hex(0x8d5a3b), ink);
        c.Fill(RoundRect(330, 0, 360, 190, 6), Hex(0x8d5a3b), ink);
        // The table top starts at 170 and the legs end at 190, so the top hides their upper ends.
        c.Fill(RoundRect(4, 170, 396, 216, 12), Hex(0xa86f48), ink);
    });
    ok &= Picture(dir, "shelf", 360, 40, [&](Canvas& c) {
        c.Fill(RoundRect(2, 2, 358, 38, 8), Hex(0x9c6b45), ink);
    });
    ok &= Picture(dir, "rug", 420, 110, [&](Canvas& c) {
        c.Fill(Ellipse(210, 55, 206, 51), Hex(0x8e7dbe), Darker(Hex(0x8e7dbe)), 5);
        c.Fill(Ellipse(210, 55, 160, 34), Hex(0xb8a9e0), Hex(0xb8a9e0), 0);
    });
    ok &= Picture(dir, "plant", 120, 260, [&](Canvas& c) {
        c.Fill(Ellipse(60, 170, 44, 80), Hex(0x52b788), Darker(Hex(0x52b788)));
        c.Fill(Ellipse(36, 140, 26, 52), Hex(0x74c69d), Darker(Hex(0x74c69d)), 3);
        c.Fill(Ellipse(86, 146, 24, 48), Hex(0x40916c), Darker(Hex(0x40916c)), 3);
        c.Fill(RoundRect(22, 2, 98, 84, 10), Hex(0xd4703c), ink);
    });
    struct Item { const char* name; const char* label; int w, h; unsigned colour; bool round; };
    const Item items[] = {
        {"cup", "Cup", 90, 100, 0x4ea8de, false},
        {"plate", "Plate", 140, 40, 0xf1f1f1, true},
        {"apple", "Apple", 90, 96, 0xe63946, true},
        {"book", "Book", 110, 130, 0x2a9d8f, false},
        {"ball", "Ball", 100, 100, 0xf4a261, true},
    };
    for (const auto& it : items) {
        ok &= Picture(dir, it.name, it.w, it.h, [&](Canvas& c) {
            Color fill = Hex(it.colour);
            float w = static_cast<float>(it.w), h = static_cast<float>(it.h);
            if (it.round) c.Fill(Ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2), fill, Darker(fill));
            else c.Fill(RoundRect(2, 2, w - 2, h - 2, 12), fill, Darker(fill));
            // Cup and apple get an extra part, chosen by name, so renaming either in the table
            // loses its handle or leaf. The std::string makes == compare the letters; between two
            // const char* it would compare addresses.
            if (std::string(it.name) == "cup") c.Fill(RoundRect(w - 16, h * 0.35f, w - 2, h * 0.7f, 6), fill, Darker(fill), 3);
            if (std::string(it.name) == "apple") c.Fill(Ellipse(w * 0.62f, h - 8, 10, 5), Hex(0x52b788), Darker(Hex(0x52b788)), 2);
            // The plate's pale colour is matched by value to get dark text, so it must be kept
            // equal to the table's entry. The size is 22, or 0.45 of the height for low items: 18
            // for the plate.
            c.Label(it.label, std::min(22.0f, h * 0.45f), it.colour == 0xf1f1f1 ? ink : Hex(0xffffff), it.h / 2);
        });
    }

    // One generator feeds thud and heavy in turn, each sound carrying on where the last one
    // stopped. groundHit and the light drop impact therefore get different noise from the same
    // function, and changing the order of the Sound calls changes those files.
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> n01(-1, 1);
    // Named as the game's sound keys (the clip name is the key).
    auto pick = [](float t) { return Sweep(t, 520, 880, 0.12f); };
    auto release = [](float t) { return Sweep(t, 880, 520, 0.12f); };
    auto thud = [&](float t) { return 0.7f * Sweep(t, 160, 90, 0.18f) + 0.3f * n01(noise); };
    auto heavy = [&](float t) { return 0.8f * Sweep(t, 90, 50, 0.3f) + 0.2f * n01(noise); };
    // "pick up" and "book impact" are the same wave under two keys, and release runs the same two
    // frequencies the other way round.
    ok &= Sound(dir, "pick up", 0.12f, pick);
    ok &= Sound(dir, "book impact", 0.12f, pick);
    ok &= Sound(dir, "release", 0.12f, release);
    ok &= Sound(dir, "groundHit", 0.18f, thud);
    ok &= Sound(dir, "light object drop impact", 0.18f, thud);
    ok &= Sound(dir, "heavy object impact sound", 0.3f, heavy);
    ok &= Sound(dir, "tap", 0.06f, [](float t) { return Sweep(t, 1400, 1200, 0.06f); });
    // The home scene's menu music: a short looping tune of eight soft notes.
    {
        const int rate = 22050;
        // Each note lasts 0.3 s or 6615 samples, so the eight make a tune of 52920 samples, 2.4 s.
        const float note = 0.3f;
        const float freqs[] = {523.25f, 659.25f, 783.99f, 659.25f, 587.33f, 698.46f, 880.0f, 698.46f};
        std::vector<std::int16_t> samples;
        for (float f : freqs)
            for (int i = 0; i < static_cast<int>(note * rate); ++i) {
                float t = static_cast<float>(i) / rate;
                // t starts anew for each note, so each rises from zero over 10 ms and has decayed
                // to exp(-5), below 0.01, at its end. That keeps the joins between notes, and the
                // one where the tune repeats, free of clicks although the periods do not fit.
                float env = std::min(1.0f, t / 0.01f) * std::exp(-5.0f * t / note);
                float v = env * (0.8f * std::sin(2 * 3.14159265f * f * t) + 0.2f * std::sin(4 * 3.14159265f * f * t));
                // 9000 is the lowest peak of the sounds made here, less than half of Sound's
                // 20000, as music lies beneath the effects.
                samples.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 9000));
            }
        auto clip = AudioClip::Create("menu_tune", std::move(samples), 1, rate);
        // It plays in the home scene, a built-in resource, before any pack is catalogued.
        const std::string resources = argc > 2 ? argv[2] : dir;
        Files::CreateDirectories(resources + "/sounds");
        bool written = clip && Files::WriteBytesAtomic(resources + "/sounds/menu_tune.wav", clip->EncodeWav());
        if (!written) std::fprintf(stderr, "demo assets: could not write menu_tune\n");
        ok &= written;
    }
    // The start-up videos' posters: built-in resources, shown before any pack is catalogued.
    {
        const std::string resources = argc > 2 ? argv[2] : dir;
        Files::CreateDirectories(resources + "/videos");
        // Does for resources/videos what Picture does for sprites, with a fixed canvas of 640 x
        // 360. Its result is returned so that the caller can add it to ok.
        auto poster = [&](const std::string& name, const std::function<void(Canvas&)>& paint) {
            Canvas c(640, 360);
            paint(c);
            bool written = c.Save(resources + "/videos/" + name + ".png");
            if (!written) std::fprintf(stderr, "demo assets: could not write %s\n", name.c_str());
            return written;
        };
        ok &= poster("intro_poster", [&](Canvas& c) {
            c.Fill(RoundRect(-10, -10, 650, 370, 0), Hex(0xffcf8b), Hex(0xffcf8b), 0);
            // The sun spans 60 to 240 and is painted before the sea, whose upper edge at 120 then
            // covers its lower part, so it appears to rise from the water.
            c.Fill(Ellipse(320, 150, 90, 90), Hex(0xfff3b0), Hex(0xffe066), 6);
            c.Fill(RoundRect(-10, -10, 650, 120, 0), Hex(0x3a86c8), Hex(0x3a86c8), 0);
            c.Fill(Ellipse(320, 120, 220, 46), Hex(0xf2d49b), Darker(Hex(0xf2d49b)), 4);
            c.Label("Isles", 96, Hex(0x5a3e2b), 300);
            c.Label("Made by the island makers", 30, Hex(0xffffff), 50);
        });
        ok &= poster("splash_poster", [&](Canvas& c) {
            c.Fill(RoundRect(-10, -10, 650, 370, 0), Hex(0x8ecae6), Hex(0x8ecae6), 0);
            c.Fill(RoundRect(-10, -10, 650, 150, 0), Hex(0x219ebc), Hex(0x219ebc), 0);
            c.Fill(Ellipse(150, 150, 120, 34), Hex(0xf2d49b), Darker(Hex(0xf2d49b)), 4);
            c.Fill(Ellipse(480, 150, 90, 28), Hex(0xf2d49b), Darker(Hex(0xf2d49b)), 4);
            c.Fill(Ellipse(150, 200, 26, 60), Hex(0x52b788), Darker(Hex(0x52b788)), 3);
            c.Label("Welcome to the islands", 44, Hex(0x023047), 290);
        });
    }
    // The rate-us dialog's stars, built-in resources as the dialog is.
    {
        const std::string resources = argc > 2 ? argv[2] : dir;
        Files::CreateDirectories(resources + "/sprites");
        // Picture adds "/sprites/" itself, so it takes the resources folder here, and that
        // folder's sprites directory was made just above because it may differ from the pack's.
        // Both stars use the same outline and differ only in colour, so they can replace each
        // other in place.
        ok &= Picture(resources, "star_hollow", 84, 84, [&](Canvas& c) {
            c.Fill(Star(42, 44, 40, 17), Hex(0xf4f1ea), Hex(0xb9a66b), 4);
        });
        ok &= Picture(resources, "star_rated", 84, 84, [&](Canvas& c) {
            c.Fill(Star(42, 44, 40, 17), Hex(0xffc83d), Hex(0xc98a0b), 4);
        });
        // The December snowfall's flake: three crossed arms, white with a pale blue edge.
        ok &= Picture(resources, "snowflake", 48, 48, [&](Canvas& c) {
            std::vector<Shape> arms;
            for (int i = 0; i < 3; ++i) {
                // Each arm runs through the centre (24, 24) and 19 pixels to either side, so three
                // arms 60 degrees apart give six spokes. With the radius of 3.5 they reach 46.5
                // and stay inside the 48-pixel canvas.
                float a = 3.14159265f / 2 + i * 3.14159265f / 3, dx = 19 * std::cos(a), dy = 19 * std::sin(a);
                arms.push_back(Capsule(24 - dx, 24 - dy, 24 + dx, 24 + dy, 3.5f));
            }
            // Joins the arms into one shape by the smallest distance. Filling them one by one
            // would draw each arm's blue edge across the ones beneath it in the middle.
            c.Fill([arms](float x, float y) {
                float d = 1e9f;
                for (const Shape& arm : arms) d = std::min(d, arm(x, y));
                return d;
            }, Hex(0xffffff), Hex(0x9cc9e8), 2);
        });
    }
    // Each call runs even if an earlier one failed. The rooms that use noise seed generators of
    // their own, so their order here does not change any sound.
    ok &= LampsAndCupboards(dir, ink);
    ok &= ToyRoom(dir, ink);
    ok &= BedroomAndBathroom(dir, ink);
    ok &= Kitchen(dir, ink);
    ok &= JuiceBar(dir, ink);
    ok &= PhotoStudio(dir, ink);
    ok &= SkyAndChalk(dir, ink);
    ok &= ThemedRooms(dir, ink);
    ok &= Selection(dir, ink);
    ok &= Playroom(dir, ink);
    ok &= ShellLinks(dir, ink);
    ok &= DailyReward(dir, ink);
    ok &= SceneCreator(dir, ink);
    ok &= SecretPassages(dir, ink);
    ok &= NightNursery(dir, ink);
    ok &= GardenAndHall(dir, ink);
    // Stays after the last call that can draw a label, as Canvas::Label goes through the text
    // renderer.
    TextRenderer::Shutdown();
    return ok ? 0 : 1;
}
