#pragma once
// The game executable's command line: what each option asks of the run.
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/render/Renderer2D.h"

#include <optional>
#include <string>

#ifndef ISLES_DEFAULT_CONTENT
#define ISLES_DEFAULT_CONTENT "content"
#endif

namespace isles {

struct Options {
    bool headless = false;
    std::string data;
    std::string content = ISLES_DEFAULT_CONTENT;
    int width = 1280;
    int height = 720;
    std::string scene;
    std::optional<engine::Json> config;
    std::string script;
    int frames = 120;
    bool framesGiven = false;
    std::string shot;
    bool listEntities = false;
    bool verbose = false;
    std::string device;
    std::optional<engine::DateTime> clock;
    std::optional<engine::RendererChoice> renderer;
};

// The options of argv; none (the reason printed) for an unknown option or a bad value. `--help` prints
// the usage and exits.
std::optional<Options> ParseOptions(int argc, char** argv);

} // namespace isles
