#pragma once
// A drop scene with characters built as the templates build them: a main box, a "Rig" whose animator
// knows "Idle", a special animation and the state triggers, and "States" with the five state objects,
// each with its touch shape. States note each entry in the journal ("<character>:enter <state>").
// The scene's play-mode palette is a fake whose animation picker records what it is asked.
#include "core/DropTestScene.h"

#include "characters/entity/CharacterBehaviour.h"
#include "characters/entity/CharacterState.h"
#include "core/ports/CharacterDrawer.h"

#include <functional>
#include <string>
#include <vector>

namespace chartest {

class CountingState : public CharacterState {
    ENGINE_COMPONENT(CountingState, CharacterState)
public:
    void OnEnter(IState* prevState, bool isPlaying) override;
};

class CountingSleep : public CharacterStateSleep {
    ENGINE_COMPONENT(CountingSleep, CharacterStateSleep)
public:
    void OnEnter(IState* prevState, bool isPlaying) override;
};

class FakePicker : public AnimationPicker {
    ENGINE_COMPONENT(FakePicker, AnimationPicker)
public:
    void HideUI() override;
    bool IsWindowShowing() const override { return showing; }
    void ShowSelectorWindow(engine::Transform* character, engine::Camera*, InteractiveSystem*,
                            std::function<void(const std::string&)> onChosen) override;

    bool showing = false;
    int hides = 0;
    int shows = 0;
    std::function<void(const std::string&)> chosen;
};

class FakeStore : public CharacterStore {
public:
    void SaveCharacterState(PaletteItem* paletteObject) override;
    std::vector<engine::Json> records;
};

class FakeDrawer : public CharacterDrawer {
    ENGINE_COMPONENT(FakeDrawer, CharacterDrawer)
public:
    void Init() override { id = ID::CHARACTER_PALETTE; }
    engine::Routine OnSceneLoaded(InteractiveSystem*, engine::Json) override { co_return; }
    void OnSceneUnload() override {}
    void TogglePalette(State newState) override { IsShowing = newState; }
    void UpdatePositions() override {}
};

class CharacterScene : public droptest::DropScene {
protected:
    static constexpr engine::Vector2 kStandSize{1, 2};      // the standing touch shape
    static constexpr engine::Vector2 kStandOffset{0, 1};
    static constexpr engine::Vector2 kSitSize{1, 1.4f};

    void SetUp() override;
    void TearDown() override;

    // A registered character with a main box of 1 x 2 whose bottom is at its origin.
    CharacterBehaviour* AddCharacter(const std::string& name, engine::Vector3 at,
                                     const std::function<void(CharacterBehaviour*)>& before = nullptr);
    // Play mode with the fake palette (none when withPalette is false), or create mode.
    void EnterPlayMode(bool withPalette = true);
    void EnterCreateMode();

    static CharacterState* Current(CharacterBehaviour* c);
    // Names of the animator's triggers that are set, then cleared.
    static std::vector<std::string> TakeTriggers(CharacterBehaviour* c);
    static bool Playing(CharacterBehaviour* c, const std::string& state);
    // The journal's state entries of that character, then cleared from it.
    static std::vector<std::string> TakeEntries(const std::string& character);

    std::shared_ptr<engine::Sprite> rigPicture;    // what the rig shows before it is dressed
    std::shared_ptr<engine::Prefab> defaultOutfit; // worn by every character AddCharacter makes
    FakePicker* picker = nullptr;
    FakeDrawer* drawer = nullptr;
    std::shared_ptr<FakeStore> store;
};

} // namespace chartest
