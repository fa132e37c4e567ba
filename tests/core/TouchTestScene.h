#pragma once
// A playable room for touch tests: a 1280 x 720 screen, a camera of half-height 5 at (0, 0, -50) under
// the system and a room collider of 40 x 10 world units, from which the system's creation makes the
// scroller and the input system; and helpers that put fingers down through the engine's pointer input.
#include "CoreTestScene.h"

#include "core/interaction/IInputSystem.h"
#include "core/interaction/IOScrollingObject.h"
#include "core/ports/AnimationPicker.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/MannequinFigure.h"
#include "core/ports/PaletteItem.h"
#include "core/ports/PaletteState.h"
#include "core/ports/SceneCreatorPalette.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/AnalyticsService.h"

#include <string>
#include <vector>

namespace touchtest {

// A movable object that notes pointer, hover, release and tap calls in the core test journal.
class Cup : public IObject {
    ENGINE_COMPONENT(Cup, IObject)
public:
    void Init() override;
    // Accepts every entity its filter lets it hover over.
    bool OnHoverEnter(IEntity* interactor) override;
    void OnHoverExit(IEntity* interactor) override;
    // Notes the release and its hover target; the drop resolution itself is tested with it.
    void OnReleased() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    void Note(const std::string& call) const;

    bool consumesTap = true;
    engine::Vector2 tapAt;
    engine::Vector2 Offset() const { return offset; }
};

// A fixed entity a cup may hover over (kind GROUNDSURFACE, in the cup's filter).
class Shelf : public IEntity {
    ENGINE_COMPONENT(Shelf, IEntity)
public:
    void Init() override { id = ID::GROUNDSURFACE; }
};

// The character drawer, recording what the scroller and the camera ask of it.
class FakePalette : public CharacterDrawer {
    ENGINE_COMPONENT(FakePalette, CharacterDrawer)
public:
    void Init() override { id = ID::CHARACTER_PALETTE; }
    engine::Routine OnSceneLoaded(InteractiveSystem*, engine::Json) override { co_return; }
    void OnSceneUnload() override {}
    void TogglePalette(State newState) override {
        toggles.push_back(newState);
        IsShowing = newState;
    }
    void UpdatePositions() override { ++slideSteps; }

    std::vector<State> toggles;
    int slideSteps = 0;
};

class FakePicker : public AnimationPicker {
    ENGINE_COMPONENT(FakePicker, AnimationPicker)
public:
    void HideUI() override { ++hides; }
    bool IsWindowShowing() const override { return false; }
    void ShowSelectorWindow(engine::Transform*, engine::Camera*, InteractiveSystem*,
                            std::function<void(const std::string&)>) override {}
    int hides = 0;
};

class TouchScene : public coretest::CoreScene {
protected:
    static constexpr float kRoomWidth = 40;
    static constexpr float kRoomHeight = 10;

    void BuildRoom() override;
    void SetUp() override;

    // Makes and registers a cup of the given size at a world position.
    Cup* MakeCup(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1});

    // Screen pixels of a world point under the camera as it stands now.
    engine::Vector2 ScreenOf(engine::Vector2 world) const;
    // Finger events in screen pixels, each dispatched in the next frame.
    void Down(int pointerId, engine::Vector2 screen);
    void MoveTo(int pointerId, engine::Vector2 screen);
    void Up(int pointerId, engine::Vector2 screen);
    // The analytics events of that name, oldest first.
    std::vector<engine::AnalyticsService::Event> Events(const std::string& name) const;

    IInputSystem* Input() const { return system->InputSystem(); }

    engine::Camera* camera = nullptr;
    IOScrollingObject* scroller = nullptr; // the system's scroller after its creation
};

} // namespace touchtest
