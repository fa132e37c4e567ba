// Video playback at 1280 x 720, headless. BM_ClipFrameBesideLibraries: one whole engine frame of a
// playing 1280 x 720 clip shown on a full-screen UI image (the worker decoding and converting, the
// picture streamed into the player's texture and drawn), each frame one new picture, beside decoding
// the same picture with libavformat and libavcodec directly and uploading it with SDL_UpdateYUVTexture
// into a streaming texture drawn the same way ("x_libraries"). The two run in blocks of frames, one
// after the other, so the player's worker never decodes while the libraries do. BM_HomeFrameWithBanner:
// a frame of the demo's home scene with its cross-promotion banner playing the demo banner clip,
// against the 1/60 s frame the game runs at ("x_budget"), beside the same frame with the banner
// stopped ("banner_extra_us").
#include "BenchRoom.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/video/VideoPlayer.h"
#include "plugin/moreapps/MoreAppsVideo.h"
#include "tools/ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace bench;
namespace fs = std::filesystem;
constexpr int kWidth = 1280, kHeight = 720, kRate = 30;
// At kRate this is two seconds, the length of the clip (2 * 30 = 60 pictures), so each side goes
// through about one whole loop of it per iteration.
constexpr int kBlock = 60; // frames of each side in one iteration

// Does nothing when drawing is already set up, so each benchmark can call it in any order. A video
// driver already chosen in the environment is kept, as setenv is told not to overwrite.
void StartDrawing() {
    if (engine::RenderSystem::IsInitialised()) return;
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!engine::RenderSystem::Init(kWidth, kHeight, true, "bench")) std::abort();
}

// Two seconds of moving gradients and discs: pictures that change everywhere, as a real clip's do.
const std::vector<std::uint8_t>& ClipBytes() {
    // Encoded on the first call only and kept until the program ends. LibraryPlayer holds a
    // reference to these bytes and relies on that.
    static const std::vector<std::uint8_t> bytes = [] {
        cliptool::ClipSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.framesPerSecond = kRate;
        spec.frames = 2 * kRate;
        spec.videoBitRate = 4000000;
        spec.paint = [](int index, cliptool::Picture& p) {
            // Seconds into the clip: picture 45 is at 1.5.
            const float t = float(index) / kRate;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    // Rows follow each other without padding, four bytes a pixel: x = 2, y = 1 at
                    // a width of 1280 starts at byte (1280 + 2) * 4 = 5128.
                    std::uint8_t* px = &p.rgba[(size_t(y) * p.width + x) * 4];
                    // The sine swings the value between 28 and 228, so the cast to a byte never
                    // wraps.
                    px[0] = std::uint8_t(128 + 100 * std::sin(x * 0.01f + t * 3));
                    px[1] = std::uint8_t(128 + 100 * std::sin(y * 0.013f - t * 2));
                    px[2] = std::uint8_t(128 + 100 * std::sin((x + y) * 0.007f + t));
                }
            for (int k = 0; k < 6; ++k) {
                // The centre stays within 140 to 1140 across and 80 to 640 down. With a radius of
                // 60 (3600 is its square) a disc never leaves the 1280 x 720 picture, so the loops
                // need no clipping. A larger swing or radius would. k gives each disc its own
                // speed and phase.
                float cx = 640 + 500 * std::sin(t * (1 + k * 0.3f) + k), cy = 360 + 280 * std::cos(t * (0.8f + k * 0.2f));
                for (int y = int(cy) - 60; y < int(cy) + 60; ++y)
                    for (int x = int(cx) - 60; x < int(cx) + 60; ++x)
                        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 3600) p.Set(x, y, 250, 250, 250);
            }
        };
        // The process id keeps two runs at the same time from writing over each other's file.
        fs::path file = fs::temp_directory_path() / ("isles-bench-" + std::to_string(::getpid()) + ".webm");
        std::string error;
        if (!cliptool::Encode(file, spec, &error)) {
            std::fprintf(stderr, "bench: cannot encode the clip: %s\n", error.c_str());
            std::abort();
        }
        // The file is removed as soon as its bytes are in memory. A failed read gives an empty
        // vector instead of stopping the program.
        auto read = engine::Files::ReadBytes(file);
        fs::remove(file);
        return read.value_or(std::vector<std::uint8_t>{});
    }();
    return bytes;
}

// The libraries on their own: packets from memory, decoded, uploaded as YUV planes and drawn.
class LibraryPlayer {
public:
    // Keeps a reference to the bytes, not a copy, so the vector must outlive the player.
    explicit LibraryPlayer(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        // Has to come from FFmpeg's allocator, because libavformat may free this buffer and put
        // another in its place.
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(32768));
        // The address of this object goes to the callbacks as their opaque pointer, so it must
        // stay where it is while the stream is open. The 0 makes the context read-only.
        io = avio_alloc_context(buffer, 32768, 0, this, &LibraryPlayer::Read, nullptr, &LibraryPlayer::Seek);
        format = avformat_alloc_context();
        // Set before opening, so that libavformat reads through the callbacks; that is also why no
        // file name is passed below.
        format->pb = io;
        if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0 || avformat_find_stream_info(format, nullptr) < 0)
            std::abort();
        const AVCodec* decoder = nullptr;
        // Gives the index of the video stream and fills in the decoder that suits it.
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        codec = avcodec_alloc_context3(decoder);
        // The decoder needs the stream's parameters, such as its setup data, before it is opened.
        avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
        codec->thread_count = 1; // as the player's worker decodes
        if (avcodec_open2(codec, decoder, nullptr) < 0) std::abort();
        packet = av_packet_alloc();
        frame = av_frame_alloc();
    }
    ~LibraryPlayer() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // Closed before the I/O context it reads through. It does not free a context supplied by
        // the caller, so the next two lines do. They take the buffer from io, since it may no
        // longer be the one allocated in the constructor.
        avformat_close_input(&format);
        av_freep(&io->buffer);
        avio_context_free(&io);
        // The texture belongs to the renderer and the renderer draws into the surface, so they go
        // in that order.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One picture decoded (from the start again at the end), uploaded and drawn.
    void Frame() {
        // The decoder is asked first and fed only when it has no picture ready. One call may
        // therefore read several packets, or none.
        while (avcodec_receive_frame(codec, frame) != 0) {
            if (av_read_frame(format, packet) < 0) {
                av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
                // Drops what the decoder holds from before the jump, so that decoding starts
                // afresh at the first packets.
                avcodec_flush_buffers(codec);
                continue;
            }
            // Packets of other streams are passed over. The packet is released either way, because
            // the next read fills it again.
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
        // Each plane goes with its own line size, which can be larger than the visible width
        // because decoders pad their rows.
        SDL_UpdateYUVTexture(texture, nullptr, frame->data[0], frame->linesize[0], frame->data[1], frame->linesize[1],
                             frame->data[2], frame->linesize[2]);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // SDL may queue drawing commands. The flush makes the work happen inside the measured
        // time.
        SDL_RenderFlush(renderer);
    }

private:
    // Hands over what is left, up to the size asked for: with 10000 bytes left, a request for
    // 32768 returns 10000 and the next one returns AVERROR_EOF.
    static int Read(void* opaque, std::uint8_t* out, int size) {
        auto* self = static_cast<LibraryPlayer*>(opaque);
        std::int64_t left = std::int64_t(self->bytes.size()) - self->position;
        if (left <= 0) return AVERROR_EOF;
        int n = int(std::min<std::int64_t>(left, size));
        std::memcpy(out, self->bytes.data() + self->position, size_t(n));
        self->position += n;
        return n;
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<LibraryPlayer*>(opaque);
        // A question about the size, not a move: the position stays as it is.
        if (whence & AVSEEK_SIZE) return std::int64_t(self->bytes.size());
        // The flag can be combined with the origin, and the comparisons below need the bare value.
        whence &= ~AVSEEK_FORCE;
        std::int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? self->position + offset : std::int64_t(self->bytes.size()) + offset;
        // The very end is a valid position, and the next read there reports the end of the file.
        // In 1000 bytes, SEEK_END with -100 goes to 900, while an offset of 1 from the end is
        // refused and the position is kept.
        if (to < 0 || to > std::int64_t(self->bytes.size())) return -1;
        return self->position = to;
    }

    const std::vector<std::uint8_t>& bytes;
    std::int64_t position = 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
};

// A full-screen canvas showing a looping player of the clip.
engine::VideoPlayer* FullScreenPlayer() {
    engine::Screen::SetSize(kWidth, kHeight);
    auto* screen = engine::SceneObject::Create("Screen");
    screen->AddComponent<engine::Canvas>();
    auto* rect = screen->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    screen->AddComponent<engine::UiImage>();
    auto* player = screen->AddComponent<engine::VideoPlayer>();
    // Playback waits for the explicit Play() in the benchmark, which comes after the check that
    // the clip reads.
    player->playOnAwake = false;
    player->isLooping = true;
    player->clip = engine::VideoClip::FromMedia("bench", ClipBytes());
    return player;
}

void BM_ClipFrameBesideLibraries(benchmark::State& state) {
    LastRoom().reset();
    engine::Engine::Reset();
    StartDrawing();
    engine::VideoPlayer* player = FullScreenPlayer();
    if (!player->clip->IsReadable()) {
        state.SkipWithError("the clip does not read");
        return;
    }
    player->Play();
    const float dt = 1.0f / kRate; // a new picture every frame
    // Ten untimed frames on each side keep the cost of starting up out of the totals.
    for (int i = 0; i < 10; ++i) engine::Engine::Step(dt);
    LibraryPlayer libraries(ClipBytes());
    for (int i = 0; i < 10; ++i) libraries.Frame();
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) engine::Engine::Step(dt);
        // One reading of the clock ends our block and starts the libraries' block. The framework's
        // own time for an iteration covers both, so only the counters tell them apart.
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) libraries.Frame();
        theirs += Clock::now() - t1;
        ours += t1 - t0;
    }
    // Frames per side: 5 iterations make 300. The minimum of 1 keeps the divisions below from
    // dividing by zero.
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * kBlock;
    const double oursUs = std::chrono::duration<double, std::micro>(ours).count() / frames;
    const double theirsUs = std::chrono::duration<double, std::micro>(theirs).count() / frames;
    state.counters["ours_us"] = oursUs;
    state.counters["libraries_us"] = theirsUs;
    state.counters["x_libraries"] = oursUs / theirsUs;
    engine::Engine::Reset();
}
BENCHMARK(BM_ClipFrameBesideLibraries)->Unit(benchmark::kMillisecond);

void BM_HomeFrameWithBanner(benchmark::State& state) {
    LastRoom().reset();
    engine::Engine::Reset();
    StartDrawing();
    const fs::path content = fs::canonical("/proc/self/exe").parent_path() / "content";
    const fs::path data = fs::temp_directory_path() / ("isles-bench-home-" + std::to_string(::getpid()));
    fs::create_directories(data);
    // Points the saved data at a folder of this run's own before the preference is set and the
    // scene loads. The folder is removed at the end.
    engine::DataPaths::SetPersistentDataPath(data);
    engine::Preferences::SetString("CONSENT_AGREEMENT", "given"); // nothing covers the home screen
    engine::ContentPacks::SetRoot(content / "packs");
    engine::Resources::SetRoot(content / "resources");
    engine::Screen::SetSize(kWidth, kHeight);
    // The scene is tried only if the build list has loaded.
    if (!engine::SceneManager::LoadBuildList(content / "build.json") || !engine::SceneManager::LoadScene("HomeScreen")) {
        state.SkipWithError("no demo content beside the program");
        return;
    }
    // Two seconds of game time for the scene to get going before the banner is looked up.
    for (int i = 0; i < 120; ++i) engine::Engine::Step(kDt);
    auto* banner = engine::World::FindObjectOfType<OvraPlugin::Modules::MoreApps::MoreAppsVideo>();
    auto clip = engine::VideoClip::LoadFromFile((content / "host" / "VideoMoreapps" / "banner.webm").string());
    if (!banner || !banner->Screen || !clip || !clip->IsReadable()) {
        state.SkipWithError("no banner in the home scene, or no banner clip beside the program");
        return;
    }
    // What the banner does with a clip from its host, without the host.
    banner->Screen->clip = clip;
    banner->Screen->isLooping = true;
    // Play() is not called here. The frames below give playback time to begin, and the check after
    // them makes sure that it has; otherwise the first block would time a banner standing still.
    banner->Screen->Prepare();
    for (int i = 0; i < 30; ++i) engine::Engine::Step(kDt);
    if (!banner->Screen->IsPlaying()) {
        state.SkipWithError("the banner does not play");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration playing{}, stopped{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) engine::Engine::Step(kDt);
        playing += Clock::now() - t0;
        state.PauseTiming();
        // Switched with the framework's timer paused, and between the two hand-timed blocks, so
        // neither total includes it.
        banner->Screen->Pause();
        state.ResumeTiming();
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) engine::Engine::Step(kDt);
        stopped += Clock::now() - t1;
        state.PauseTiming();
        // Each iteration has to begin with the banner playing, as the first block counts as
        // playing.
        banner->Screen->Play();
        state.ResumeTiming();
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * kBlock;
    const double playingMs = std::chrono::duration<double, std::milli>(playing).count() / frames;
    const double stoppedMs = std::chrono::duration<double, std::milli>(stopped).count() / frames;
    state.counters["frame_ms"] = playingMs;
    // The budget is 1000 / 60, about 16.7 ms, so a frame of 4.2 ms gives about 0.25. Above 1 the
    // frame no longer fits.
    state.counters["x_budget"] = playingMs / (1000.0 * kDt);
    // Milliseconds to microseconds: 4.5 ms playing against 4.2 ms stopped is 300. Noise can push a
    // small difference below zero.
    state.counters["banner_extra_us"] = (playingMs - stoppedMs) * 1000;
    engine::Engine::Reset();
    std::error_code ec;
    // With an error code passed in, a folder that cannot be removed does not throw and end the
    // run.
    fs::remove_all(data, ec);
}
BENCHMARK(BM_HomeFrameWithBanner)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
