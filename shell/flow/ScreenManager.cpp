/*
 * Loads screens by name and switches between them through one recorded manager. The static calls
 * go through `instance`, which Init sets; LoadScreen looks the name up in the list, loads its
 * template by guid and puts a copy under the canvas, and SetScreen then makes that copy current.
 */
#include "shell/flow/ScreenManager.h"

#include "shell/assets/AssetLoader.h"
#include "shell/flow/UIScreen.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <exception>

namespace {

// The constant exists for its initialiser, which registers the loader during static
// initialisation.
const bool registered [[maybe_unused]] = RegisterDataAssetLoader<ScreenManager>("screen list");

} // namespace

ScreenManager::~ScreenManager() {
    // Destroying a manager that isn't the recorded one leaves the recorded one in place.
    if (instance == this) instance = nullptr;
}

std::shared_ptr<ScreenManager> ScreenManager::FromJson(const engine::Json& doc, const std::string& file) {
    auto manager = std::make_shared<ScreenManager>();
    DataAssetReadContext ctx("screen list " + file);
    ctx.Read(manager->screens, doc, "screens");
    return manager;
}

void ScreenManager::Init(engine::Canvas* canvas) {
    // The first manager stays recorded. A later one keeps its own canvas, but the static calls go
    // on using the first.
    if (!instance) instance = this;
    _canvas.Reset(canvas);
    initialized = true;
}

void ScreenManager::UIUpdate() {
    if (UIScreen* screen = CurrentScreen()) screen->UIUpdate();
}

void ScreenManager::SetScreen(UIScreen* nextScreen) {
    ScreenManager* manager = instance;
    if (!manager) return;
    UIScreen* current = manager->CurrentScreen();
    if (nextScreen == current) return;
    // Exit comes before enter, and currentScreen changes after both, so CurrentScreen still
    // answers the old screen inside either hook.
    if (current) current->OnExit(nextScreen);
    if (nextScreen) nextScreen->OnEnter(current);
    manager->currentScreen.Reset(nextScreen);
}

UIScreen* ScreenManager::LoadScreen(const std::string& name) {
    ScreenManager* manager = instance;
    if (!manager || !manager->initialized) {
        engine::Log::Error("Screen Manager not Initialzed");
        return nullptr;
    }
    std::shared_ptr<UIScreen> found;
    try {
        const ScreenTuple* tuple = nullptr;
        // The first entry wins when a name is listed twice.
        for (const ScreenTuple& t : manager->screens)
            if (t.name == name) { tuple = &t; break; }
        if (!tuple) return nullptr;
        AssetLoader* loader = AssetLoader::instance.Get();
        if (loader) found = loader->LoadAssetByGUID<UIScreen>(tuple->guid);
    } catch (const std::exception& e) {
        engine::LogLine(engine::LogLevel::Error) << e.what() << "\n" << name;
        return nullptr;
    }
    // Without an asset loader nothing is looked up, and the call ends here as for a missing
    // template.
    if (!found) {
        engine::Log::Error(name + " UIScreen not found in ScreenManager object");
        return nullptr;
    }
    engine::Canvas* canvas = manager->_canvas.Get();
    UIScreen* screen = engine::World::Instantiate(found.get(), canvas ? canvas->GetTransform() : nullptr);
    if (!screen) return nullptr;
    // The copy takes its place among the siblings before its Init runs.
    screen->GetTransform()->SetAsFirstSibling();
    screen->Init();
    return screen;
}

bool ScreenManager::OnBack() {
    UIScreen* current = instance ? instance->CurrentScreen() : nullptr;
    return current ? current->OnBack() : false;
}
