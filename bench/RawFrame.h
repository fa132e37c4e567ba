#pragma once
// The raw baseline of a drawn frame: the same pictures at the same screen rectangles, drawn by SDL's
// software renderer with plain SDL_RenderCopyF into a surface of the same size, with nothing of ours
// in between. Pictures go up top row first, blended, as SDL expects them.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RawFrame {
public:
    RawFrame(int width, int height) : height(height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~RawFrame() {
        if (renderer) SDL_DestroyRenderer(renderer); // frees the textures made on it
        if (surface) SDL_FreeSurface(surface);
    }
    RawFrame(const RawFrame&) = delete;
    RawFrame& operator=(const RawFrame&) = delete;

    // Every visible upright sprite renderer under the camera, far to near as the engine sorts them.
    void TakeSprites(const std::vector<engine::SpriteRenderer*>& all, const engine::Camera& camera) {
        std::vector<engine::SpriteRenderer*> shown;
        for (engine::SpriteRenderer* r : all)
            if (r->IsActiveAndEnabled() && r->IsVisibleTo(camera)) shown.push_back(r);
        std::stable_sort(shown.begin(), shown.end(), [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
            if (a->SortZ() != b->SortZ()) return a->SortZ() > b->SortZ();
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->GetInstanceID() < b->GetInstanceID();
        });
        pictures.clear();
        for (engine::SpriteRenderer* r : shown) {
            // The rectangle the engine hands SDL: the picture's corners on the screen, rows from the top.
            engine::Bounds local = r->sprite->Bounds();
            const engine::Transform* xf = r->GetTransform();
            engine::Vector3 lo = camera.WorldToScreenPoint(xf->TransformPoint({local.min().x, local.min().y, 0}));
            engine::Vector3 right = camera.WorldToScreenPoint(xf->TransformPoint({local.max().x, local.min().y, 0}));
            engine::Vector3 top = camera.WorldToScreenPoint(xf->TransformPoint({local.min().x, local.max().y, 0}));
            float w = right.x - lo.x, h = top.y - lo.y;
            float cx = (lo.x + right.x) * 0.5f, cy = float(height) - (lo.y + top.y) * 0.5f;
            const engine::Sprite& sprite = *r->sprite;
            const engine::Texture& t = *sprite.texture;
            SDL_Rect src{int(sprite.rect.x), int(t.Height() - sprite.rect.y - sprite.rect.height), int(sprite.rect.width),
                         int(sprite.rect.height)};
            SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
            pictures.push_back({TextureOf(t), src, dst});
        }
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Picture& p : pictures) SDL_RenderCopyF(renderer, p.texture, &p.src, &p.dst);
        SDL_RenderFlush(renderer);
    }

    size_t Count() const { return pictures.size(); }

private:
    struct Picture {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
    };

    SDL_Texture* TextureOf(const engine::Texture& t) {
        SDL_Texture*& made = textures[&t];
        if (made) return made;
        std::vector<engine::Color32> rows(t.GetPixels().size());
        for (int y = 0; y < t.Height(); ++y)
            std::memcpy(&rows[size_t(y) * t.Width()], &t.GetPixels()[size_t(t.Height() - 1 - y) * t.Width()],
                        size_t(t.Width()) * 4);
        made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
        SDL_UpdateTexture(made, nullptr, rows.data(), t.Width() * 4);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        return made;
    }

    int height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<const engine::Texture*, SDL_Texture*> textures;
    std::vector<Picture> pictures;
};

// Times two ways of doing the same work in turn, one of each per iteration, so both see the same
// machine at the same moment. Reports each one's time per iteration ("<name>_us") and how many times
// the first takes the second ("x_<name>"); the benchmark's own time is the two together.
template <typename Ours, typename Baseline>
void Beside(benchmark::State& state, const char* ourName, const char* name, Ours&& ours, Baseline&& baseline) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTotal{}, baselineTotal{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours();
        auto t1 = Clock::now();
        baseline();
        baselineTotal += Clock::now() - t1;
        oursTotal += t1 - t0;
    }
    double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    double oursUs = std::chrono::duration<double, std::micro>(oursTotal).count() / n;
    double baselineUs = std::chrono::duration<double, std::micro>(baselineTotal).count() / n;
    state.counters[std::string(ourName) + "_us"] = oursUs;
    state.counters[std::string(name) + "_us"] = baselineUs;
    if (baselineUs > 0) state.counters[std::string("x_") + name] = oursUs / baselineUs;
}

} // namespace bench
