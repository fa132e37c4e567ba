// The character files "CharacterPalette.json" (the records of characters and pets by guid) and
// "SystemTabs.json" (each scene's placement of them): read when a scene's palette loads, the scene's
// objects placed from them, and both written again when the scene is left. Each input is both files.
#include "fuzz/FuzzTarget.h"
#include "fuzz/RoomFixture.h"

#include "characters/entity/CharacterBehaviour.h"
#include "characters/entity/CharacterState.h"
#include "characters/palette/CharacterDatabase.h"
#include "characters/palette/CharacterPalette.h"
#include "characters/palette/ISystemTab.h"
#include "objects/seats/IEBed.h"
#include "objects/seats/IOChair.h"

#include "shell/storage/StorageManager.h"

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/scene/SceneObject.h"

namespace {

class CharacterFilesFixture : public fuzz::RoomFixture {
public:
    CharacterFilesFixture() {
        system->sceneId = "Room";
        Template<PaletteObject>("Pet", "cat");
        // A character with the states its records name: standing, seated and asleep.
        engine::SceneObject* mum = Template<CharacterBehaviour>("Mum", "mum")->Root();
        mum->GetComponent<engine::BoxCollider2D>()->SetSize({1, 2});
        engine::SceneObject* states = engine::SceneObject::CreateTemplate("States");
        states->GetTransform()->SetParent(mum->GetTransform(), false);
        for (const char* name : {"Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady"}) {
            engine::SceneObject* state = engine::SceneObject::CreateTemplate(name);
            state->GetTransform()->SetParent(states->GetTransform(), false);
            if (std::string(name) == "Sleep") state->AddComponent<CharacterStateSleep>();
            else state->AddComponent<CharacterState>();
        }
        mum->AddComponent<StateManager>();
        // A chair and a bed a seated or sleeping record can name.
        Add<IOChair>("Chair", {0, 0.5f, 0}, {1, 1}, [](IOChair* c) { c->SetGUID("chair"); });
        Add<IEBed>("Bed", {3, 0.5f, 0}, {3, 1}, [](IEBed* b) { b->SetGUID("bed"); });
        palette = Make("CharacterPalette")->AddComponent<CharacterPalette>();
        SceneBuilderSlot::characterPalette = palette;
    }
    ~CharacterFilesFixture() override {
        SceneBuilderSlot::characterPalette = nullptr;
        ISystemTab::systemTabs.clear();
    }

    // Loads both files, places the room's objects, leaves the room; false when a routine did not end.
    bool Play(const std::string& text) {
        if (!StorageManager::Write(CharacterDatabase::CHARACTER_DATA_FILE, text) ||
            !StorageManager::Write(ISystemTab::SYSTEM_TABS_FILE, text))
            return false;
        auto db = std::make_shared<CharacterDatabase>(palette);
        palette->database = db;
        engine::RoutineHandle loading = system->StartRoutine(db->Load({}));
        for (int i = 0; i < 20 && loading.IsRunning(); ++i) Step();
        if (loading.IsRunning()) return false;
        std::shared_ptr<ISystemTab> tab = ISystemTab::GetSystemTab(system);
        std::vector<engine::Ref<PaletteItem>> placed = tab->ApplyPlacement();
        Step(3);
        for (const auto& ref : placed)
            if (PaletteItem* object = ref.Get()) {
                db->SaveCharacterState(object);
                tab->SaveObjectData(object);
            }
        return db->SaveAll();
    }

    CharacterPalette* palette = nullptr;
};

std::string Stored(const char* file) {
    return engine::Files::ReadText(StorageManager::ExternalLocation() + file).value_or("");
}

} // namespace

ISLES_FUZZ_TARGET(character_files) {
    const std::string text(fuzz::Text(data, size));
    std::optional<engine::Json> parsed = engine::json::Parse(text);
    const bool object = parsed && parsed->is_object();
    CharacterFilesFixture room;
    if (!room.Play(text)) __builtin_trap();
    // Both files are written whole as objects; an input that was none is kept aside byte for byte.
    for (const char* file : {CharacterDatabase::CHARACTER_DATA_FILE, ISystemTab::SYSTEM_TABS_FILE}) {
        auto saved = engine::json::Parse(Stored(file));
        if (!saved || !saved->is_object()) __builtin_trap();
        const std::string aside = Stored((std::string(file) + ".corrupt").c_str());
        if (!object && aside != text) __builtin_trap();
        if (object && !aside.empty()) __builtin_trap();
    }
}
