#include "engine/render/RenderSystem.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Capture {
    Rect pixels;
    std::function<void(std::shared_ptr<Texture>)> done;
};

struct State {
    std::unique_ptr<Renderer2D> renderer;
    int hook = 0;
    std::vector<Drawable*> drawables; // each knows its position (Drawable::drawIndex)
    std::vector<Capture> captures;
    std::vector<OverlayDrawable*> overlays;
    std::shared_ptr<Texture> activeTarget;
};

// Never freed: drawables of objects freed at the end of the process still reach it.
State& S() {
    static State* state = new State();
    return *state;
}

struct Key {
    float z;
    int layer;
    int order;
    int id;
};

// A drawable with its keys, outermost sorting group first and its own last.
struct Item {
    size_t firstKey;
    size_t keyCount;
    Drawable* drawable;
};

Key KeyOf(const Sortable& s) {
    float z = s.SortZ();
    if (std::isnan(z)) z = std::numeric_limits<float>::infinity(); // keeps the sort's order strict
    return {z, SortingLayers::IndexOf(s.SortingLayerName()), s.SortingOrder(), s.SortId()};
}

bool FarToNear(const Key& a, const Key& b) {
    if (a.z != b.z) return a.z > b.z;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.id < b.id;
}

// Groups nest only as deep as the scene tree; this bounds a cycle a faulty override could make.
constexpr int kMaxGroupDepth = 64;

void Deliver(Capture& c, std::shared_ptr<Texture> picture) {
    SafeCall("screen capture", nullptr, [&] { c.done(std::move(picture)); });
}

} // namespace

Drawable::~Drawable() { RenderSystem::Unregister(this); }
OverlayDrawable::~OverlayDrawable() { RenderSystem::UnregisterOverlay(this); }

const Sortable* Sortable::SortParent() const {
    auto* component = dynamic_cast<const Component*>(this);
    return component ? SortingGroup::Enclosing(component->GetSceneObject()) : nullptr;
}

bool RenderSystem::Init(int width, int height, bool headless, const std::string& title) {
    Shutdown();
    auto renderer = std::make_unique<Renderer2D>();
    if (!renderer->Init(width, height, headless, title)) return false;
    State& s = S();
    s.renderer = std::move(renderer);
    Screen::SetSize(width, height);
    s.hook = Engine::AddHook(FramePhase::Render, [] { RenderFrame(); });
    return true;
}

void RenderSystem::Shutdown() {
    State& s = S();
    if (s.hook) Engine::RemoveHook(s.hook);
    s.hook = 0;
    std::vector<Capture> waiting;
    waiting.swap(s.captures);
    for (Capture& c : waiting) Deliver(c, nullptr);
    s.renderer.reset();
}

bool RenderSystem::IsInitialised() { return S().renderer != nullptr; }

Renderer2D* RenderSystem::Renderer() { return S().renderer.get(); }

void RenderSystem::Register(Drawable* drawable) {
    State& s = S();
    if (!drawable || drawable->drawIndex != Drawable::kNotDrawn) return;
    drawable->drawIndex = s.drawables.size();
    s.drawables.push_back(drawable);
}

void RenderSystem::Unregister(Drawable* drawable) {
    State& s = S();
    if (!drawable || drawable->drawIndex == Drawable::kNotDrawn) return;
    size_t at = drawable->drawIndex;
    drawable->drawIndex = Drawable::kNotDrawn;
    Drawable* last = s.drawables.back();
    s.drawables.pop_back();
    if (last != drawable) {
        s.drawables[at] = last;
        last->drawIndex = at;
    }
}

void RenderSystem::RegisterOverlay(OverlayDrawable* overlay) {
    State& s = S();
    if (!overlay || std::find(s.overlays.begin(), s.overlays.end(), overlay) != s.overlays.end()) return;
    s.overlays.push_back(overlay);
}

void RenderSystem::UnregisterOverlay(OverlayDrawable* overlay) {
    State& s = S();
    s.overlays.erase(std::remove(s.overlays.begin(), s.overlays.end(), overlay), s.overlays.end());
}

namespace {

// What one camera's drawing sorts, kept from frame to frame (one set per nesting depth: a drawable may
// draw another camera into its texture).
struct SortBuffers {
    std::vector<Item> items;
    std::vector<Key> keys;
    std::vector<const Sortable*> chain;
};
std::vector<std::unique_ptr<SortBuffers>> sortBuffers;
int drawDepth = 0;

// Every visible drawable of the camera, far to near.
void DrawCamera(State& s, Renderer2D& r, Camera& camera) {
    if (int(sortBuffers.size()) <= drawDepth) sortBuffers.push_back(std::make_unique<SortBuffers>());
    SortBuffers& buffers = *sortBuffers[size_t(drawDepth)];
    struct Depth {
        Depth() { ++drawDepth; }
        ~Depth() { --drawDepth; }
    } depth;
    std::vector<Item>& items = buffers.items;
    std::vector<Key>& keys = buffers.keys;
    std::vector<const Sortable*>& chain = buffers.chain;
    items.clear();
    keys.clear();
    auto nearer = [&keys](const Item& a, const Item& b) {
        size_t n = std::min(a.keyCount, b.keyCount);
        for (size_t i = 0; i < n; ++i) {
            const Key& ka = keys[a.firstKey + i];
            const Key& kb = keys[b.firstKey + i];
            if (ka.id != kb.id) return FarToNear(ka, kb);
        }
        return a.keyCount < b.keyCount; // not reached: a drawable's own id ends its chain
    };
    for (Drawable* d : s.drawables) {
        if (!d->IsVisibleTo(camera)) continue;
        chain.clear();
        const Sortable* level = d;
        for (int depth = 0; level && depth < kMaxGroupDepth; ++depth, level = level->SortParent())
            chain.push_back(level);
        size_t first = keys.size();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) keys.push_back(KeyOf(**it));
        items.push_back({first, chain.size(), d});
    }
    std::sort(items.begin(), items.end(), nearer);
    for (const Item& item : items) item.drawable->Draw(r, camera);
}

// Draws the camera into the bottom-left corner of the frame with the Screen at the target's size, then
// copies that corner into the target. keepFrame puts the frame's corner back afterwards.
bool DrawIntoTarget(State& s, Renderer2D& r, Camera& camera, bool keepFrame) {
    std::shared_ptr<Texture> target = camera.TargetTexture();
    if (!target) {
        LogLine(LogLevel::Warning) << "RenderSystem: camera '" << camera.GetSceneObject()->Name() << "' has no target texture";
        return false;
    }
    int w = target->Width(), h = target->Height();
    if (w > r.Width() || h > r.Height()) {
        LogLine(LogLevel::Warning) << "RenderSystem: target " << w << "x" << h << " of camera '" << camera.Name()
                                   << "' is larger than the screen; not drawn";
        return false;
    }
    Rect corner(0, 0, float(w), float(h));             // origin bottom-left, as captures count
    Rect cornerTop(0, float(r.Height() - h), float(w), float(h)); // the same, origin top-left
    std::shared_ptr<Texture> saved = keepFrame ? r.CaptureScreen(corner) : nullptr;
    int screenW = Screen::Width(), screenH = Screen::Height();
    Screen::SetSize(w, h);
    r.FillRect(cornerTop, camera.backgroundColor);
    DrawCamera(s, r, camera);
    std::shared_ptr<Texture> pixels = r.CaptureScreen(corner);
    Screen::SetSize(screenW, screenH);
    if (pixels && pixels->Width() == w && pixels->Height() == h) {
        target->SetPixels(pixels->GetPixels());
        target->Apply();
    }
    if (saved) {
        const Vector2 corners[4] = {{0, float(r.Height())}, {float(w), float(r.Height())},
                                    {float(w), float(r.Height() - h)}, {0, float(r.Height() - h)}};
        r.FillRect(cornerTop, Color(0, 0, 0, 0));
        r.DrawQuad(saved.get(), Rect(0, 0, 1, 1), corners, Color(1, 1, 1, 1));
    }
    return pixels != nullptr;
}

} // namespace

bool RenderSystem::RenderCamera(Camera& camera) {
    State& s = S();
    if (!s.renderer) {
        Log::Warning("RenderSystem: camera render without a screen");
        return false;
    }
    return DrawIntoTarget(s, *s.renderer, camera, true);
}

std::shared_ptr<Texture> RenderSystem::ActiveTarget() { return S().activeTarget; }

std::shared_ptr<Texture> RenderSystem::SetActiveTarget(std::shared_ptr<Texture> target) {
    std::shared_ptr<Texture> previous = std::move(S().activeTarget);
    S().activeTarget = std::move(target);
    return previous;
}

void RenderSystem::RenderFrame() {
    State& s = S();
    if (!s.renderer) return;
    Renderer2D& r = *s.renderer;
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::vector<Camera*> screenCameras;
    for (Camera* camera : cameras)
        if (!camera->HasTarget()) screenCameras.push_back(camera);
    // A copy: drawing an overlay may register or remove overlays.
    std::vector<OverlayDrawable*> overlays = s.overlays;
    std::sort(overlays.begin(), overlays.end(), [](const OverlayDrawable* a, const OverlayDrawable* b) {
        if (a->OverlayOrder() != b->OverlayOrder()) return a->OverlayOrder() < b->OverlayOrder();
        return a->SortId() < b->SortId();
    });
    // Under an opaque overlay over the whole screen (a loading screen) the scene is not drawn: a room
    // rebuilt behind it would otherwise cost a drawing of everything so far in every frame.
    size_t firstOverlay = 0;
    bool covered = false;
    for (size_t i = overlays.size(); i-- > 0 && !covered;)
        if (overlays[i]->CoversScreen()) {
            firstOverlay = i;
            covered = true;
        }
    // Targets first: the screen's clear then covers the corner they were drawn in.
    for (Camera* camera : cameras)
        if (camera->HasTarget()) DrawIntoTarget(s, r, *camera, false);
    // A covered frame needs no clear either: the covering overlay paints every pixel.
    if (!covered) {
        r.BeginFrame(screenCameras.empty() ? Color::Black() : screenCameras.front()->backgroundColor);
        for (Camera* camera : screenCameras) DrawCamera(s, r, *camera);
    }
    for (size_t i = firstOverlay; i < overlays.size(); ++i)
        if (std::find(s.overlays.begin(), s.overlays.end(), overlays[i]) != s.overlays.end()) overlays[i]->DrawOverlay(r);
    // Before the frame is shown: without render targets a shown frame cannot be read back.
    std::vector<Capture> due;
    due.swap(s.captures);
    for (Capture& c : due) Deliver(c, r.CaptureScreen(c.pixels));
    r.EndFrame();
}

void RenderSystem::RequestCapture(Rect pixels, std::function<void(std::shared_ptr<Texture>)> done) {
    if (!done) return;
    State& s = S();
    Capture c{pixels, std::move(done)};
    if (!s.renderer) {
        Log::Warning("RenderSystem: capture requested without a screen");
        Deliver(c, nullptr);
        return;
    }
    s.captures.push_back(std::move(c));
}

std::shared_ptr<Texture> RenderSystem::CaptureNow(Rect pixels) {
    State& s = S();
    if (!s.renderer) {
        Log::Warning("RenderSystem: capture without a screen");
        return nullptr;
    }
    return s.renderer->CaptureScreen(pixels);
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    State& s = S();
    if (!s.renderer) {
        LogLine(LogLevel::Warning) << "RenderSystem: no screen to save to '" << path << "'";
        return false;
    }
    return s.renderer->SavePNG(path);
}

} // namespace engine
