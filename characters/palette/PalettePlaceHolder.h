#pragma once
// The light stand-in of one slot of a palette page while its character is not made: a silhouette
// that cannot be picked up, knows the guid it stands for, and vanishes in a poof when its character
// takes its place.
#include "characters/palette/PaletteObject.h"

#include "engine/render/ParticleSystem.h"

#include <string>

class CharacterDatabase;

class PalettePlaceHolder : public PaletteObject {
    ENGINE_COMPONENT(PalettePlaceHolder, PaletteObject)
public:
    static constexpr const char* TEMPLATE_PATH = "Assets/Common/Other/CharacterPalette/PalettePlaceHolder.prefab";
    static constexpr float VANISH_SECONDS = 3;

    // Hides the poof.
    void Init() override;
    // None: a placeholder cannot be picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // Shows and plays the poof, hides its own picture and goes VANISH_SECONDS later; it keeps no record.
    void UnloadObject() override;

    // The database's object for guid, kept as originalObject (for a custom slot without a saved
    // character, a new empty one); none when it makes none or it is no T.
    template <typename T> T* LoadOriginalObject(CharacterDatabase& database) {
        return dynamic_cast<T*>(LoadOriginal(database));
    }
    // Goes where originalObject stands and unloads it.
    void UnloadOriginalObject();

    // The guid the slot stands for.
    std::string guid;
    engine::Ref<PaletteObject> originalObject;
    engine::Ref<engine::ParticleSystem> poof;

private:
    PaletteObject* LoadOriginal(CharacterDatabase& database);
};
