// Rasterises the demo content's SVG pictures at build time; any picture that fails stops the build.
//   isles_demo_art ART_DIR CONTENT_DIR
#include "tools/art/ArtBuild.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: isles_demo_art ART_DIR CONTENT_DIR\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    // Three threads: the build shares the machine with compile jobs.
    art::ArtBuildResult result = art::BuildArt(argv[1], argv[2], 3);
    for (const auto& e : result.errors) std::fprintf(stderr, "art: %s\n", e.c_str());
    if (!result.errors.empty()) {
        std::fprintf(stderr, "art: %zu picture(s) failed; fix or remove them\n", result.errors.size());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("art: %d pictures in %.1f s\n", result.pictures, seconds);
    return 0;
}
