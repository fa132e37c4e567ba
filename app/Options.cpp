/*
 * Turns the arguments into an Options in one pass from left to right, where an option with a value
 * also uses up the argument after it. The first bad argument ends the pass with a message on
 * stderr and an empty result, which RunGame turns into exit status 2 before it starts anything.
 * File and folder names are only stored here.
 */
#include "app/Options.h"

#include "engine/base/NumberText.h"

#include <cstdio>
#include <cstdlib>

namespace isles {
namespace {

const char* kUsage =
    "usage: isles [--headless] [--data DIR] [--content DIR] [--size WxH] [--scene NAME] [--config JSON]\n"
    "             [--script FILE] [--frames N] [--shot FILE.png] [--list-entities] [--verbose]\n"
    "             [--device FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--renderer auto|software|accelerated]\n";

} // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
    // Options not on the command line keep the defaults of the struct; one given twice keeps its
    // last value.
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--data --headless" names a folder
        // "--headless".
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "isles: %s needs %s\n", a.c_str(), what);
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--list-entities") o.listEntities = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--data") { auto v = value("a folder"); if (!v) return std::nullopt; o.data = *v; }
        else if (a == "--content") { auto v = value("a folder"); if (!v) return std::nullopt; o.content = *v; }
        else if (a == "--scene") { auto v = value("a scene name"); if (!v) return std::nullopt; o.scene = *v; }
        else if (a == "--config") {
            auto v = value("a JSON object");
            if (!v) return std::nullopt;
            o.config = engine::json::Parse(*v);
            // Valid JSON of another kind, such as [1] or 3, is refused too.
            if (!o.config || !o.config->is_object()) {
                std::fprintf(stderr, "isles: --config needs a JSON object, e.g. '{\"playMode\": true, \"sceneId\": \"Room\"}'\n");
                return std::nullopt;
            }
        }
        else if (a == "--script") { auto v = value("a file"); if (!v) return std::nullopt; o.script = *v; }
        else if (a == "--shot") { auto v = value("a file"); if (!v) return std::nullopt; o.shot = *v; }
        else if (a == "--device") { auto v = value("a file"); if (!v) return std::nullopt; o.device = *v; }
        else if (a == "--renderer") {
            auto v = value("auto, software or accelerated");
            engine::RendererChoice choice;
            // choice has no value until the parse succeeds, so it is read only after this test.
            if (!v || !engine::Renderer2D::ParseRendererChoice(*v, choice)) {
                std::fprintf(stderr, "isles: --renderer needs auto, software or accelerated\n");
                return std::nullopt;
            }
            o.renderer = choice;
        }
        else if (a == "--clock") {
            auto v = value("a date and time");
            o.clock = v ? engine::DateTime::Parse(*v) : std::nullopt;
            if (!o.clock) { std::fprintf(stderr, "isles: --clock needs \"YYYY-MM-DD HH:MM:SS\"\n"); return std::nullopt; }
        }
        else if (a == "--frames") {
            auto v = value("a number");
            auto n = v ? engine::NumberText::ParseInt(*v) : std::nullopt;
            if (!n || *n < 0) { std::fprintf(stderr, "isles: --frames needs a whole number\n"); return std::nullopt; }
            o.frames = *n;
            // Tells a typed 120 from the default 120: a window run stops after o.frames only when
            // this is set.
            o.framesGiven = true;
        } else if (a == "--size") {
            auto v = value("WxH");
            if (!v) return std::nullopt;
            auto x = v->find('x');
            // "1280x720" has its x at 4, giving "1280" and "720". With no x, npos + 1 would wrap
            // to 0 and the whole text would be read as the height, hence the test in both lines.
            auto w = x == std::string::npos ? std::nullopt : engine::NumberText::ParseInt(v->substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : engine::NumberText::ParseInt(v->substr(x + 1));
            // Both limits are allowed: 64x8192 passes, 63x720 does not.
            if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) {
                std::fprintf(stderr, "isles: --size needs WxH, e.g. 1280x720\n");
                return std::nullopt;
            }
            o.width = *w;
            o.height = *h;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "isles: unknown option %s\n%s", a.c_str(), kUsage);
            return std::nullopt;
        }
    }
    // Checked after the loop, so --config may come before --scene.
    if (o.config && o.scene.empty()) {
        std::fprintf(stderr, "isles: --config goes with --scene NAME, the scene it configures\n");
        return std::nullopt;
    }
    return o;
}

} // namespace isles
