/*
 * Keeps an outfit's pictures and meshes under record keys and switches its renderer between
 * folded, hanged and nothing, a mannequin copy standing in during a drag. UpdateSprite and
 * UpdateSpriteMesh change a field and the record together, so the record names what was changed
 * rather than the whole outfit. GetCustomizableData hands that record out under a customised guid,
 * and SetCustomizableData replays one through the same two methods. The folded garments further
 * down share one set-up and swap two pictures.
 */
#include "characters/entity/BodyWear.h"

#include "characters/entity/WearableAssets.h"

#include "core/interaction/InteractiveSystem.h"

#include "shell/storage/StorageManager.h"

#include "engine/base/Guid.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(BodyWear, ENGINE_FIELD(renderer) ENGINE_FIELD(folded) ENGINE_FIELD(hanged) ENGINE_FIELD(RSBlade)
                              ENGINE_FIELD(RUHand) ENGINE_FIELD(RLHand) ENGINE_FIELD(RGlove) ENGINE_FIELD(LSBlade)
                                  ENGINE_FIELD(LUHand) ENGINE_FIELD(LLHand) ENGINE_FIELD(LGlove) ENGINE_FIELD(shirt)
                                      ENGINE_FIELD(lowerBody) ENGINE_FIELD(RULeg) ENGINE_FIELD(RLLeg)
                                          ENGINE_FIELD(LULeg) ENGINE_FIELD(LLLeg) ENGINE_FIELD(RFoot)
                                              ENGINE_FIELD(LFoot) ENGINE_FIELD(cape) ENGINE_FIELD(drape)
                                                  ENGINE_FIELD(customizedGuid) ENGINE_FIELD(customizedData))
ENGINE_REGISTER(BabyBodyWear)
ENGINE_REGISTER(FoldedWear, ENGINE_FIELD(renderer) ENGINE_FIELD(folded) ENGINE_FIELD(hanged))
ENGINE_REGISTER(BabyWear, ENGINE_FIELD(shirt) ENGINE_FIELD(RULeg) ENGINE_FIELD(LULeg))
ENGINE_REGISTER(BodyColor, ENGINE_FIELD(RSBlade) ENGINE_FIELD(RUHand) ENGINE_FIELD(RLHand) ENGINE_FIELD(RGlove)
                               ENGINE_FIELD(LSBlade) ENGINE_FIELD(LUHand) ENGINE_FIELD(LLHand) ENGINE_FIELD(LGlove)
                                   ENGINE_FIELD(shirt) ENGINE_FIELD(RULeg) ENGINE_FIELD(RLLeg) ENGINE_FIELD(LULeg)
                                       ENGINE_FIELD(LLLeg) ENGINE_FIELD(RFoot) ENGINE_FIELD(LFoot) ENGINE_FIELD(head)
                                           ENGINE_FIELD(RFirst) ENGINE_FIELD(LFirst) ENGINE_FIELD(REar)
                                               ENGINE_FIELD(LEar) ENGINE_FIELD(cape) ENGINE_FIELD(drape))

const std::vector<std::string>& BodyWear::SpriteKeys() {
    // The order must match the pointer array in SpriteField, which pairs the two by index:
    // "folded" is entry 10 in both. A key added here needs its field at the same place there.
    static const std::vector<std::string> keys = {"RSBlade", "RUHand", "RLHand", "RGlove", "LSBlade", "LUHand",
                                                  "LLHand",  "LGlove", "shirt",  "lowerBody", "folded", "RULeg",
                                                  "RLLeg",   "LULeg",  "LLLeg",  "RFoot",  "LFoot"};
    return keys;
}

const std::vector<std::string>& BodyWear::MeshKeys() {
    static const std::vector<std::string> keys = {"cape", "drape"};
    return keys;
}

std::shared_ptr<engine::Sprite> BodyWear::TransparentSprite() {
    // Built on the first call and shared from then on, so a part set to "none" holds a real sprite
    // rather than a null pointer.
    static const std::shared_ptr<engine::Sprite> none = [] {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "transparent";
        return sprite;
    }();
    return none;
}

std::shared_ptr<engine::Sprite>* BodyWear::SpriteField(const std::string& key) {
    std::shared_ptr<engine::Sprite>* fields[] = {&RSBlade, &RUHand, &RLHand, &RGlove, &LSBlade, &LUHand,
                                                 &LLHand,  &LGlove, &shirt,  &lowerBody, &folded, &RULeg,
                                                 &RLLeg,   &LULeg,  &LLLeg,  &RFoot,  &LFoot};
    const auto& keys = SpriteKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return fields[i];
    return nullptr;
}

std::shared_ptr<engine::SpriteMesh>* BodyWear::MeshField(const std::string& key) {
    if (key == "cape") return &cape;
    if (key == "drape") return &drape;
    return nullptr;
}

void BodyWear::Init() {
    IOSimple::Init();
    // Kind is virtual, so BabyBodyWear gets its own kind out of this same set-up.
    id = Kind();
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({ID::CHARACTER, ID::IECLOTHS_HOLDER, ID::HANGER});
    if (!renderer) renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    ShowFolded();
}

void BodyWear::ShowFolded() {
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = folded;
}

void BodyWear::ShowHanged() {
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = HangedPicture();
}

void BodyWear::OnSelected() {
    HangingGarment::OnSelected();
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = nullptr;
    InteractiveSystem* system = GetISystem();
    MannequinFigure* figure = system ? system->gameplay.mannequin.Get() : nullptr;
    // A second pick-up without a release between keeps the mannequin that is already there instead
    // of adding another.
    if (!figure || mannequin) return;
    // The copy is a child of the outfit, so it follows the drag; its local position is zeroed to
    // put it on the outfit's origin.
    engine::SceneObject* copy = engine::World::Instantiate(figure->GetSceneObject(), GetTransform(), false);
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    mannequin = copy->GetComponent<Mannequin>();
    if (Mannequin* m = mannequin.Get()) m->SetBodyWear(this);
}

void BodyWear::OnReleased() {
    // Set before the base handles the drop, so a picture chosen by whatever takes the outfit, such
    // as the hanged one, is not overwritten afterwards.
    ShowFolded();
    HangingGarment::OnReleased();
    if (Mannequin* m = mannequin.Get()) engine::World::Destroy(m->GetSceneObject());
    // Cleared so that the next pick-up makes a new mannequin.
    mannequin = nullptr;
}

engine::Json& BodyWear::Record() {
    // An empty object counts as no record, so the "PrefferedGuid" entry is there before any
    // picture key is added.
    if (!customizedData.is_object() || customizedData.empty()) {
        customizedData = engine::Json::object();
        customizedData["PrefferedGuid"] = PrefferedGuid();
    }
    return customizedData;
}

std::shared_ptr<engine::Sprite> BodyWear::UpdateSprite(const std::string& key, const std::string& guid) {
    std::shared_ptr<engine::Sprite>* field = SpriteField(key);
    if (!field) return nullptr;
    // An empty guid is a plain query: the current picture comes back and the record stays as it
    // was.
    if (guid.empty()) return *field;
    *field = guid == "none" ? TransparentSprite() : WearableAssets::Get().Sprite(guid);
    Record()[key] = guid;
    // While the outfit is dragged its own picture stays hidden behind the mannequin; OnReleased
    // then shows the new folded one.
    if (key == "folded" && !IsSelected()) ShowFolded();
    return *field;
}

// Unlike a sprite, a mesh set to "none" becomes null, and the word "none" is still recorded so
// that a replay clears it again.
std::shared_ptr<engine::SpriteMesh> BodyWear::UpdateSpriteMesh(const std::string& key, const std::string& guid) {
    std::shared_ptr<engine::SpriteMesh>* field = MeshField(key);
    if (!field) return nullptr;
    if (guid.empty()) return *field;
    *field = guid == "none" ? nullptr : WearableAssets::Get().Mesh(guid);
    Record()[key] = guid;
    return *field;
}

ICustomizable::CustomizableData BodyWear::GetCustomizableData() {
    // Runs before the guid is drawn, so the first record of a fresh outfit names the template it
    // came from and not the new guid.
    Record();
    // Drawn again while a file of that name exists, so no other outfit's file is overwritten.
    if (customizedGuid.empty()) do
            customizedGuid = "BodyWear/" + engine::Guid::NewText();
        while (StorageManager::IsFileExist(customizedGuid));
    return {PrefabGuid(), customizedGuid, customizedData};
}

void BodyWear::SetCustomizableData(const std::string& guid, const engine::Json& node) {
    customizedGuid = guid;
    // Starts a new record holding the guid, to which the updates below add their keys. Being
    // non-empty, it is kept by Record().
    customizedData = engine::Json::object();
    customizedData["PrefferedGuid"] = guid;
    // A missing key and a value that is no string both read as "" and are skipped. From {"shirt":
    // "none", "cape": 5} the shirt turns transparent and is recorded, while the cape stays as it
    // is.
    auto value = [&](const std::string& key) {
        const engine::Json* v = node.is_object() && node.contains(key) ? &node[key] : nullptr;
        return v && v->is_string() ? v->get<std::string>() : std::string();
    };
    for (const std::string& key : SpriteKeys())
        if (std::string guidOf = value(key); !guidOf.empty()) UpdateSprite(key, guidOf);
    for (const std::string& key : MeshKeys())
        if (std::string guidOf = value(key); !guidOf.empty()) UpdateSpriteMesh(key, guidOf);
}

void BabyBodyWear::Init() {
    // The outfit's filter is kept and babies are added to it, so characters, holders and hangers
    // still count.
    BodyWear::Init();
    onReleaseFilter.AddInteractors({ID::BABY_CHARACTER});
}

void FoldedWear::SetUp(int kind, int wearer) {
    IOSimple::Init();
    id = kind;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({wearer});
    if (!renderer) renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    Show(folded);
}

void FoldedWear::Show(const std::shared_ptr<engine::Sprite>& picture) {
    // A missing picture leaves the present one showing, whereas BodyWear::ShowFolded would clear
    // the renderer.
    if (engine::SpriteRenderer* r = renderer.Get(); r && picture) r->sprite = picture;
}

void FoldedWear::OnSelected() {
    IOSimple::OnSelected();
    Show(hanged);
}

void FoldedWear::OnReleased() {
    // The base handles the drop first here, so the folded picture has the last word whoever took
    // the garment.
    IOSimple::OnReleased();
    Show(folded);
}

void BabyWear::Init() { SetUp(ID::BABY_WEAR, ID::BABY_CHARACTER); }

// This shares the outfit's kind without being a BodyWear, so code that switches on the kind must
// still check the cast.
void BodyColor::Init() { SetUp(ID::BODY_WEAR, ID::CHARACTER); }
