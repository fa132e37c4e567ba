#pragma once
// The screens that can be loaded by name, each a template of the content packs named by catalogue
// guid, and the one current screen. A JSON data asset: {"screens": [{"name": "GameUpdate", "guid": "..."}]}.
// The game manager calls Init with its UI canvas, UIUpdate every frame and OnBack before its own back
// handling. Callers load a screen, check its class (another class counts as none) and SetScreen it:
//
//   auto* dialog = dynamic_cast<GameUpdateScreen*>(ScreenManager::LoadScreen("GameUpdate"));
//   ScreenManager::SetScreen(dialog); // none closes whatever was open
#include "shell/assets/DataAssetWithPreBuild.h"

#include "engine/base/Json.h"
#include "engine/base/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <string>
#include <vector>

class UIScreen;

struct ScreenTuple {
    std::string name; // what callers ask for
    std::string guid; // catalogue guid of the screen's template

    ENGINE_STRUCT_FIELDS(ScreenTuple, ENGINE_FIELD(name) ENGINE_FIELD(guid))
};

class ScreenManager : public DataAssetWithPreBuild {
public:
    ~ScreenManager() override;

    static std::shared_ptr<ScreenManager> FromJson(const engine::Json& doc, const std::string& file = "screen list");

    // Becomes `instance` unless one is recorded, keeps the canvas and counts as initialised.
    void Init(engine::Canvas* canvas);
    bool Initialized() const { return initialized; }
    // The current screen, or none.
    UIScreen* CurrentScreen() const { return currentScreen.Get(); }
    // The current screen's UIUpdate.
    void UIUpdate();

    // Nothing when nextScreen is current; else the current screen exits (to nextScreen), nextScreen
    // enters (from the old one) and becomes current. None closes the current screen.
    static void SetScreen(UIScreen* nextScreen);
    // A copy of the named screen's template as the canvas's first child, its Init called; not made
    // current. None for a name the list lacks (silently), before Init and for a missing template (logged).
    static UIScreen* LoadScreen(const std::string& name);
    // The current screen's OnBack; false without one.
    static bool OnBack();

    std::vector<ScreenTuple> screens;

    static inline ScreenManager* instance = nullptr;

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<UIScreen> currentScreen;
    bool initialized = false;
};
