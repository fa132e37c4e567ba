#pragma once
// The character scene with a real character database in the scene builder's slot, storage in the
// test's data folder, and a pet kind whose record and restores the tests can read.
#include "CharacterScene.h"

#include "characters/palette/CharacterDatabase.h"
#include "characters/palette/ISystemTab.h"
#include "characters/palette/PaletteObject.h"

#include <memory>
#include <string>

namespace palettetest {

// A pet: its record carries its "mood", and each restore is counted.
class Pet : public PaletteObject {
    ENGINE_COMPONENT(Pet, PaletteObject)
public:
    void Init() override { id = ID::PET; }
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json& node) override;

    std::string mood;
    int restores = 0;
};

class PaletteScene : public chartest::CharacterScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the routine on the system to its end (a few frames at most).
    void Run(engine::Routine routine);
    // A pet template of that guid, known to the content loader.
    void PetTemplate(const std::string& guid) { Template<Pet>("Pet " + guid, guid); }
    // A file of the writable storage: its text, or "(none)".
    std::string Stored(const std::string& file) const;
    void Store(const std::string& file, const std::string& text) const;
    bool Exists(const std::string& file) const;

    std::shared_ptr<CharacterDatabase> db;
};

} // namespace palettetest
