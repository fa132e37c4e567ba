#include "characters/palette/PalettePlaceHolder.h"

#include "characters/palette/CharacterDatabase.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(PalettePlaceHolder, ENGINE_FIELD(guid) ENGINE_FIELD(poof))

void PalettePlaceHolder::Init() {
    if (engine::ParticleSystem* effect = poof.Get()) effect->GetSceneObject()->SetActive(false);
}

void PalettePlaceHolder::UnloadObject() {
    if (engine::ParticleSystem* effect = poof.Get()) {
        effect->GetSceneObject()->SetActive(true);
        effect->Play();
    }
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(false);
    // The delay leaves the poof time to play after the picture is already hidden.
    engine::World::Destroy(GetSceneObject(), VANISH_SECONDS);
}

PaletteObject* PalettePlaceHolder::LoadOriginal(CharacterDatabase& database) {
    originalObject = database.GetObjectByGuid(guid);
    // A custom slot the child has not made yet: an undressed custom character, saved at once.
    if (!originalObject && guid.find("SLOT") != std::string::npos)
        originalObject = database.GetEmptyCustomCharacter(guid, GetTransform()->Parent());
    return originalObject.Get();
}

void PalettePlaceHolder::UnloadOriginalObject() {
    PaletteObject* original = originalObject.Get();
    if (!original) return;
    // The place is copied first, because unloading destroys the original.
    GetTransform()->SetPosition(original->GetTransform()->Position());
    original->UnloadObject();
    original->DestroySceneObject();
}
