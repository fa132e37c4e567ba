/*
 * Keeps what a character wears in slots for head wear, eye wear and an outfit, with a separate
 * slot for baby clothes. A slot holds a template waiting in current and the live item in worn:
 * FromJSON chooses the template, Init copies it into the world once, and Apply puts the copy on.
 * Head and eye wear hang visibly on an anchor renderer, while outfits and baby clothes lend their
 * pictures to the character's own renderers and stay hidden as children. FromJSON therefore has to
 * run before UpdateHandlers for a saved choice to be the one put on. The creator's choices go
 * through the Apply...(asset) methods, which change a slot without dropping the old item into the
 * scene.
 */
#include "characters/entity/WearablesData.h"

#include "characters/entity/CharacterBehaviour.h"
#include "characters/entity/NakedCharacterBehaviour.h"
#include "characters/entity/WearableAssets.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A reference that is already set is kept and not searched for again. With no owner or no such
// part the field stays empty, so callers must test the result.
template <typename R> R* Found(engine::Ref<R>& field, CharacterBehaviour* owner, const char* name) {
    if (!field && owner)
        if (engine::Transform* t = FindPart(owner->GetTransform(), name)) field = t->GetSceneObject()->GetComponent<R>();
    return field.Get();
}

// The guid comes from the template's entity component; a template without one counts as having no
// guid.
std::string TemplateGuid(const std::shared_ptr<engine::Prefab>& prefab) {
    IEntity* entity = prefab ? prefab->GetComponent<IEntity>() : nullptr;
    return entity ? entity->PrefabGuid() : std::string();
}

// A missing node, a node of another type and a guid that is not text all give "", which the
// FromJSON methods take as "change nothing".
std::string GuidOf(const engine::Json& node) {
    const engine::Json* v = node.is_object() && node.contains("guid") ? &node["guid"] : nullptr;
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Without an anchor renderer the item hangs on the character's own transform, so owner must not be
// null here.
engine::Transform* Anchor(const engine::Ref<engine::SpriteRenderer>& anchor, CharacterBehaviour* owner) {
    engine::SpriteRenderer* r = anchor.Get();
    return r ? r->GetTransform() : owner->GetTransform();
}

int OrderOf(const engine::Ref<engine::SpriteRenderer>& anchor) { return anchor ? anchor->sortingOrder : 0; }

// t is not limited here; a value above 1 would overshoot b, which is why both hair routines clamp
// it first.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

} // namespace

// ---- the slot in common

std::string WearableHandler::CurrentGuid() const {
    // The live item wins over the waiting template, because CopyCurrent empties current once the
    // item exists.
    if (IOSimple* item = worn.Get()) return item->PrefabGuid();
    return TemplateGuid(current);
}

engine::Json WearableHandler::ToJSON() {
    std::string guid = CurrentGuid();
    return engine::Json{{"guid", guid.empty() ? "none" : guid}};
}

// Changes only the waiting template; nothing is put on until Init copies it. A guid that finds
// nothing leaves current empty, unlike the outfit's version, which keeps the old one.
void WearableHandler::FromJSON(const engine::Json& node, CharacterBehaviour*) {
    std::string guid = GuidOf(node);
    if (guid.empty() || guid == CurrentGuid()) return;
    if (guid == "none") {
        current = nullptr;
        return;
    }
    current = WearableAssets::Get().Template(guid);
    if (!current) engine::LogLine(engine::LogLevel::Warning) << "Wearables: no item of guid " << guid;
}

// Uses up the waiting template: current is empty afterwards even when the copy fails, so one
// template never gives two items. The copy is placed under the interactive system, and the caller
// still has to attach it to the character.
IOSimple* WearableHandler::CopyCurrent(engine::Vector3 at) {
    CharacterBehaviour* owner = character.Get();
    InteractiveSystem* system = owner ? owner->GetISystem() : nullptr;
    std::shared_ptr<engine::Prefab> original = std::move(current);
    current = nullptr;
    if (!original || !original->Root() || !system) return nullptr;
    engine::SceneObject* copy = engine::World::Instantiate(original->Root(), system->GetTransform(), false);
    copy->GetTransform()->SetPosition(at);
    auto* item = copy->GetComponent<IOSimple>();
    // A template without an interactive component cannot be worn, so its copy is destroyed rather
    // than left behind in the world.
    if (!item) {
        engine::World::Destroy(copy);
        return nullptr;
    }
    item->SetISystem(system);
    return item;
}

void WearableHandler::DropWorn() {
    IOSimple* item = worn.Get();
    CharacterBehaviour* owner = character.Get();
    if (!item || !owner) return;
    owner->OnObstructInteractee(item);
    item->SetParent(nullptr, nullptr); // reported back through the character's OnChildRemoved
    // Cleared only after the detaching, since OnRemoveExternally ignores an item that is no longer
    // in worn.
    worn = nullptr;
}

// ---- head wear

void HeadWearHandler::Init(CharacterBehaviour* owner) {
    // Set before anything else, because CopyCurrent and Apply read the owner from character and do
    // nothing without it.
    character = owner;
    // The anchor serves only as a place and a sorting order for the item, so its own picture goes
    // even when nothing is worn.
    if (engine::SpriteRenderer* anchor = Found(headWear, owner, "headWear")) anchor->sprite = nullptr;
    if (!current) return;
    if (auto* item = dynamic_cast<HeadWear*>(CopyCurrent(Anchor(headWear, owner)->Position()))) Apply(item);
}

bool HeadWearHandler::Apply(HeadWear* item) {
    CharacterBehaviour* owner = character.Get();
    if (!item || !owner) return false;
    // Applying the item already worn must not drop it first; it is only attached and placed again.
    if (worn && worn.Get() != item) DropWorn();
    item->SetParent(owner, Anchor(headWear, owner));
    item->SetSortingOrder(OrderOf(headWear));
    item->MoveTo({0, 0, 0}, nullptr, true);
    worn = item;
    if (item->id == ID::HELMET) StartHair(true);
    // All renderers of a special item take the anchor's one order, replacing what SetSortingOrder
    // gave them. OnRemoveExternally puts them back to 0 and fades the other way.
    if (item->id == ID::HEAD_WEAR_SPECIAL) {
        for (engine::SpriteRenderer* r : item->GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->sortingOrder = OrderOf(headWear);
        owner->StartFade(false);
    }
    return true;
}

// The creator's way in: the old item is detached and hidden instead of dropped, and the new one is
// placed at once instead of moved there. Choosing the guid already worn changes nothing. The old
// item goes before the lookup, so a guid without a template leaves the slot empty.
void HeadWearHandler::ApplyHeadwear(const HeadWearAsset& asset) {
    const std::string& headWearGuid = asset.headWearGuid;
    CharacterBehaviour* owner = character.Get();
    if (!owner) return;
    if (IOSimple* old = worn.Get()) {
        if (old->PrefabGuid() == headWearGuid) return;
        old->GetTransform()->SetParent(nullptr, true); // quietly: no hand-back to the character
        old->GetSceneObject()->SetActive(false);
        worn = nullptr;
    }
    current = WearableAssets::Get().Template(headWearGuid);
    auto* item = dynamic_cast<HeadWear*>(CopyCurrent(Anchor(headWear, owner)->Position()));
    if (!item) return;
    item->GetSceneObject()->SetActive(true);
    item->SetParent(owner, Anchor(headWear, owner));
    item->SetSortingOrder(OrderOf(headWear));
    item->SetLocalPosition({0, 0, 0});
    worn = item;
}

void HeadWearHandler::OnRemoveExternally(HeadWear* item) {
    // The removal of an item that has already been replaced must not touch the hair or the fade of
    // the one now worn.
    if (!item || worn.Get() != item) return;
    if (item->id == ID::HEAD_WEAR_SPECIAL) {
        for (engine::SpriteRenderer* r : item->GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->sortingOrder = 0;
        if (CharacterBehaviour* owner = character.Get()) owner->StartFade(true, item);
    }
    worn = nullptr;
    if (item->id == ID::HELMET) StartHair(false);
}

// For a character whose interactive system has changed: the worn item is handed to the new system,
// and a waiting template is left as it is.
void HeadWearHandler::ReInit(CharacterBehaviour* owner) {
    character = owner;
    if (IOSimple* item = worn.Get(); item && owner && owner->GetISystem()) item->SetISystem(owner->GetISystem());
}

void HeadWearHandler::StartHair(bool shrink) {
    CharacterBehaviour* owner = character.Get();
    InteractiveSystem* system = owner ? owner->GetISystem() : nullptr;
    // One at a time, so the hair is shown exactly when no helmet is worn.
    if (InteractiveSystem* old = hairSystem.Get(); old && hairRoutine) old->StopRoutine(hairRoutine);
    hairRoutine = {};
    if (!system) return;
    // Remembered because a routine must be stopped on the system that started it, and ReInit may
    // since have brought another character or system.
    hairSystem = system;
    // The shrinking routine ends by switching the hair off, so it has to be switched on again
    // before it can be seen growing.
    if (!shrink)
        if (engine::Transform* hair = owner->ForeHair()) hair->GetSceneObject()->SetActive(true);
    hairRoutine = system->StartRoutine(shrink ? waiting() : waitingafter(), shrink ? "waiting" : "waitingafter");
}

// Waits 0.3 seconds, then shrinks the hair by a share of its size each frame and hides it once the
// scale is 0.5 or less. With frames of 0.02 s the share is 0.2, so the scale runs 1, 0.8, 0.64,
// 0.512, 0.41 and the hair is hidden after four steps.
engine::Routine HeadWearHandler::waiting() {
    engine::Ref<CharacterBehaviour> owner = character;
    co_await engine::WaitForSeconds(0.3f);
    // Owner and hair are tested anew after each pause, as either may have gone between two frames.
    while (owner && owner->ForeHair() && owner->ForeHair()->LocalScale().x > 0.5f) {
        engine::Transform* hair = owner->ForeHair();
        // A frame of 0.1 s or longer gives a share of exactly 1, which ends the shrinking in one
        // step without passing zero.
        hair->SetLocalScale(Lerp(hair->LocalScale(), {0, 0, 0}, std::clamp(engine::Time::DeltaTime() * 10, 0.f, 1.f)));
        co_await engine::WaitForNextFrame();
    }
    if (owner && owner->ForeHair()) owner->ForeHair()->GetSceneObject()->SetActive(false);
}

// The reverse of waiting, without the delay. Each step covers only a share of what is left, so
// full size would be approached but hardly reached; from 0.9 on the scale is set to 1. Starting at
// 0.5 with frames of 0.02 s, that takes eight steps.
engine::Routine HeadWearHandler::waitingafter() {
    engine::Ref<CharacterBehaviour> owner = character;
    while (owner && owner->ForeHair() && owner->ForeHair()->LocalScale().x < 0.9f) {
        engine::Transform* hair = owner->ForeHair();
        hair->SetLocalScale(Lerp(hair->LocalScale(), {1, 1, 1}, std::clamp(engine::Time::DeltaTime() * 10, 0.f, 1.f)));
        co_await engine::WaitForNextFrame();
    }
    if (owner && owner->ForeHair()) owner->ForeHair()->SetLocalScale({1, 1, 1});
}

// ---- eye wear

void EyeWearHandler::Init(CharacterBehaviour* owner) {
    character = owner;
    // Only finds the anchor; unlike with head wear, its picture stays until Apply puts an item in
    // its place.
    Found(eyeWear, owner, "eyeWear");
    if (!current) return;
    if (auto* item = dynamic_cast<EyeWear*>(CopyCurrent(Anchor(eyeWear, owner)->Position()))) Apply(item);
}

bool EyeWearHandler::Apply(EyeWear* item) {
    CharacterBehaviour* owner = character.Get();
    if (!item || !owner) return false;
    if (worn && worn.Get() != item) DropWorn();
    if (engine::SpriteRenderer* anchor = eyeWear.Get()) anchor->sprite = nullptr;
    item->SetParent(owner, Anchor(eyeWear, owner));
    item->SetSortingOrder(OrderOf(eyeWear));
    item->MoveTo({0, 0, 0}, nullptr, true);
    // Brings an item that was scaled while lying about or being held back to full size on the
    // face.
    item->SetLocalScaleLerped({1, 1, 1});
    worn = item;
    return true;
}

// Works as ApplyHeadwear does: same guid, no change; otherwise the old item is detached and hidden
// before the new template is looked up.
void EyeWearHandler::ApplyEyeWear(const EyeWearAsset& asset) {
    const std::string& eyeWearGuid = asset.eyeWearGuid;
    CharacterBehaviour* owner = character.Get();
    if (!owner) return;
    if (IOSimple* old = worn.Get()) {
        if (old->PrefabGuid() == eyeWearGuid) return;
        old->GetTransform()->SetParent(nullptr, true);
        old->GetSceneObject()->SetActive(false);
        worn = nullptr;
    }
    current = WearableAssets::Get().Template(eyeWearGuid);
    auto* item = dynamic_cast<EyeWear*>(CopyCurrent(Anchor(eyeWear, owner)->Position()));
    if (!item) return;
    item->GetSceneObject()->SetActive(true);
    item->SetParent(owner, Anchor(eyeWear, owner));
    item->SetSortingOrder(OrderOf(eyeWear));
    item->SetLocalPosition({0, 0, 0});
    worn = item;
}

// The scale is restored for whichever item is passed, but the slot is emptied only if that item is
// the one worn.
void EyeWearHandler::OnRemoveExternally(EyeWear* item) {
    if (!item) return;
    item->SetLocalScaleLerped({1, 1, 1});
    if (worn.Get() == item) worn = nullptr;
}

void EyeWearHandler::ReInit(CharacterBehaviour* owner) {
    character = owner;
    if (IOSimple* item = worn.Get(); item && owner && owner->GetISystem()) item->SetISystem(owner->GetISystem());
}

// ---- outfit

void BodyWearHandler::FindRenderers() {
    // The names must match the parts of the character's hierarchy. A part that is not found leaves
    // its reference empty, and Apply and Show then pass over it.
    CharacterBehaviour* owner = character.Get();
    Found(RSBlade, owner, "RSBlade"), Found(RUHand, owner, "RUHand"), Found(RLHand, owner, "RLHand");
    Found(RGlove, owner, "RGLOVE_Switchable"), Found(LSBlade, owner, "LSBlade"), Found(LUHand, owner, "LUHand");
    Found(LLHand, owner, "LLHand"), Found(LGlove, owner, "LGLOVE_Switchable"), Found(shirt, owner, "shirt");
    Found(lowerBody, owner, "lowerBody"), Found(RULeg, owner, "RULeg"), Found(RLLeg, owner, "RLLeg");
    Found(LULeg, owner, "LULeg"), Found(LLLeg, owner, "LLLeg"), Found(RFoot, owner, "RFoot");
    Found(LFoot, owner, "LFoot"), Found(cape, owner, "cape"), Found(drape, owner, "drape");
}

BodyWear* BodyWearHandler::Outfit() const { return dynamic_cast<BodyWear*>(worn.Get()); }

// An outfit is required: without a waiting template that has a BodyWear component this throws.
// Since CopyCurrent empties current, a second Init needs a template set there again.
void BodyWearHandler::Init(CharacterBehaviour* owner) {
    character = owner;
    FindRenderers();
    if (!current || !current->GetComponent<BodyWear>())
        throw std::runtime_error("BodyWear is missing in " + owner->GetSceneObject()->Name());
    // A customised outfit comes as a rebuilt template too: copied like one, so no stray copy is left.
    if (auto* outfit = dynamic_cast<BodyWear*>(CopyCurrent(owner->Position()))) Apply(outfit);
}

bool BodyWearHandler::Apply(BodyWear* outfit) {
    CharacterBehaviour* owner = character.Get();
    if (!outfit || !owner) return false;
    // An outfit that is replaced in play returns to the scene at the character's position; in edit
    // mode the slot merely lets go of it.
    if (BodyWear* old = Outfit(); old && old != outfit) {
        if (owner->isEditMode) {
            worn = nullptr; // stays a hidden child
        } else {
            // A worn outfit is inactive, so it has to be switched on before it is let go, or it
            // would lie there unseen.
            old->GetSceneObject()->SetActive(true);
            old->SetParent(nullptr, nullptr);
            old->SetPosition(owner->Position());
            old->SetLocalScaleLerped({1, 1, 1});
            owner->OnObstructInteractee(old);
            worn = nullptr;
        }
    }
    // A null picture is assigned too, so a part the new outfit lacks goes blank instead of keeping
    // the old outfit's picture.
    auto put = [](engine::Ref<engine::SpriteRenderer>& r, const std::shared_ptr<engine::Sprite>& picture) {
        if (engine::SpriteRenderer* renderer = r.Get()) renderer->sprite = picture;
    };
    auto putMesh = [](engine::Ref<engine::SpriteMeshRenderer>& r, const std::shared_ptr<engine::SpriteMesh>& mesh) {
        if (engine::SpriteMeshRenderer* renderer = r.Get()) renderer->spriteMesh = mesh;
    };
    put(RSBlade, outfit->RSBlade), put(RUHand, outfit->RUHand), put(RLHand, outfit->RLHand);
    put(RGlove, outfit->RGlove), put(LSBlade, outfit->LSBlade), put(LUHand, outfit->LUHand);
    put(LLHand, outfit->LLHand), put(LGlove, outfit->LGlove), put(shirt, outfit->shirt);
    put(lowerBody, outfit->lowerBody);
    putMesh(cape, outfit->cape), putMesh(drape, outfit->drape);
    put(RULeg, outfit->RULeg), put(RLLeg, outfit->RLLeg), put(RFoot, outfit->RFoot);
    put(LULeg, outfit->LULeg), put(LLLeg, outfit->LLLeg), put(LFoot, outfit->LFoot);
    outfit->SetParent(owner, nullptr);
    // The character's renderers now draw the outfit, so the object itself is hidden. It stays a
    // child because Show and ToJSON go on working with it.
    outfit->GetSceneObject()->SetActive(false);
    worn = outfit;
    return true;
}

// Changes one part of the worn outfit and shows the result on the matching renderer. Without an
// outfit nothing happens, even if the renderer exists.
void BodyWearHandler::Show(const std::string& key, const std::string& guid) {
    BodyWear* outfit = Outfit();
    if (!outfit) return;
    if (key == "cape" || key == "drape") {
        auto mesh = outfit->UpdateSpriteMesh(key, guid);
        if (engine::SpriteMeshRenderer* r = (key == "cape" ? cape : drape).Get()) r->spriteMesh = mesh;
        return;
    }
    auto picture = outfit->UpdateSprite(key, guid);
    // Runs parallel to BodyWear::SpriteKeys(): entry i is the renderer for key i, so both must
    // keep the same order and the keys may not outnumber these 17 entries. The null at index 10
    // stands for a key that no renderer shows; only the outfit is updated for it.
    engine::Ref<engine::SpriteRenderer>* rig[] = {&RSBlade, &RUHand, &RLHand, &RGlove, &LSBlade, &LUHand,
                                                  &LLHand,  &LGlove, &shirt,  &lowerBody, nullptr, &RULeg,
                                                  &RLLeg,   &LULeg,  &LLLeg,  &RFoot,  &LFoot};
    const auto& keys = BodyWear::SpriteKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key && rig[i])
            if (engine::SpriteRenderer* r = rig[i]->Get()) r->sprite = picture;
}

// The gloves are not part of a shirt choice and keep their pictures. The folded picture has no
// renderer on the character, so that call concerns the outfit alone.
void BodyWearHandler::ApplyShirt(const ShirtAsset& a) {
    Show("RUHand", a.rightUpperHandGuid), Show("RLHand", a.rightLowerHandGuid), Show("LUHand", a.leftUpperHandGuid);
    Show("LLHand", a.leftLowerHandGuid), Show("RSBlade", a.rightShoulderBladeGuid);
    Show("LSBlade", a.leftShoulderBladeGuid), Show("shirt", a.shirtGuid), Show("folded", a.foldedGuid);
}

void BodyWearHandler::ApplyPant(const PantAsset& a) {
    Show("RULeg", a.rightUpperLegGuid), Show("RLLeg", a.rightLowerLegGuid), Show("LULeg", a.leftUpperLegGuid);
    Show("LLLeg", a.leftLowerLegGuid);
    // On a character without this renderer the outfit's lower body is left unchanged as well,
    // whereas the leg parts are passed to the outfit in either case.
    if (lowerBody) Show("lowerBody", a.lowerBodyGuid);
}

void BodyWearHandler::ApplyShoes(const ShoesAsset& a) { Show("RFoot", a.rightShoeGuid), Show("LFoot", a.leftShoeGuid); }

void BodyWearHandler::ApplyCape(const CapeAsset& a) { Show("cape", a.capeMeshGuid); }

void BodyWearHandler::ApplyDrape(const DrapeAsset& a) { Show("drape", a.drapeMeshGuid); }

void BodyWearHandler::ReInit(CharacterBehaviour* owner) {
    character = owner;
    if (IOSimple* item = worn.Get(); item && owner && owner->GetISystem()) item->SetISystem(owner->GetISystem());
}

// Before Init has run there is no live outfit, so the waiting template answers instead. With
// neither, the result is null and WearablesData leaves the key out.
engine::Json BodyWearHandler::ToJSON() {
    BodyWear* outfit = Outfit();
    if (!outfit && current) outfit = current->GetComponent<BodyWear>();
    return outfit ? engine::Json{{"guid", outfit->PrefferedGuid()}} : engine::Json();
}

// Needs an outfit, worn or waiting, to compare with, and throws without one unless the node holds
// no guid.
void BodyWearHandler::FromJSON(const engine::Json& node, CharacterBehaviour* owner) {
    std::string guid = GuidOf(node);
    if (guid.empty()) return;
    BodyWear* outfit = Outfit();
    if (!outfit && current) outfit = current->GetComponent<BodyWear>();
    if (!outfit)
        throw std::runtime_error("BodyWear is missing in " + (owner ? owner->GetSceneObject()->Name() : std::string()));
    if (guid == outfit->PrefferedGuid()) return;
    std::shared_ptr<engine::Prefab> found = WearableAssets::Get().Template(guid);
    // Checked before current is replaced, because Init throws on a template without a BodyWear; a
    // bad guid thus costs only a warning.
    if (!found || !found->GetComponent<BodyWear>()) {
        engine::LogLine(engine::LogLevel::Warning) << "Wearables: no outfit of guid " << guid << "; the worn one stays";
        return;
    }
    current = found;
}

// ---- the three slots

void WearablesData::UpdateHandlers(CharacterBehaviour* character) {
    headWearHandler.Init(character);
    eyeWearHandler.Init(character);
    // Naked characters have no outfit, and Init would throw for them; ToJSON and FromJSON make the
    // same exception.
    if (!dynamic_cast<NakedCharacterBehaviour*>(character)) bodyWearHandler.Init(character);
    // Reached only if no slot has thrown, so a character missing its outfit is not marked as
    // initialized.
    initialized = true;
}

engine::Json WearablesData::ToJSON(CharacterBehaviour* character) {
    engine::Json node = engine::Json::object();
    node["headWear"] = headWearHandler.ToJSON();
    node["eyeWear"] = eyeWearHandler.ToJSON();
    if (!dynamic_cast<NakedCharacterBehaviour*>(character))
        if (engine::Json body = bodyWearHandler.ToJSON(); !body.is_null()) node["bodyWear"] = std::move(body);
    return node;
}

void WearablesData::FromJSON(const engine::Json& node, CharacterBehaviour* character) {
    // Anything but an object leaves all slots as they are; within an object, a slot whose entry
    // holds no guid keeps its template.
    if (!node.is_object()) return;
    headWearHandler.FromJSON(engine::json::Get(node, "headWear"), character);
    eyeWearHandler.FromJSON(engine::json::Get(node, "eyeWear"), character);
    if (!dynamic_cast<NakedCharacterBehaviour*>(character))
        bodyWearHandler.FromJSON(engine::json::Get(node, "bodyWear"), character);
}

// ---- baby clothes

void BabyWearHandler::Init(CharacterBehaviour* baby) {
    // Follows the outfit's rules with three renderers: a template with a BabyWear component must
    // be waiting, or this throws.
    character = baby;
    Found(shirt, baby, "shirt"), Found(RULeg, baby, "RULeg"), Found(LULeg, baby, "LULeg");
    if (!current || !current->GetComponent<BabyWear>())
        throw std::runtime_error("BabyWear is missing in " + baby->GetSceneObject()->Name());
    if (auto* item = dynamic_cast<BabyWear*>(CopyCurrent(baby->Position()))) Apply(item);
}

bool BabyWearHandler::Apply(BabyWear* item) {
    CharacterBehaviour* baby = character.Get();
    if (!item || !baby) return false;
    // The clothes worn before were hidden while on the baby, so they are switched on, detached and
    // laid at its position. There is no exception for edit mode here.
    if (IOSimple* old = worn.Get(); old && old != item) {
        old->GetSceneObject()->SetActive(true);
        old->SetParent(nullptr, nullptr);
        old->SetPosition(baby->Position());
        baby->OnObstructInteractee(old);
        worn = nullptr;
    }
    // Null pictures are copied as well, so a part the new clothes lack goes blank.
    if (shirt) shirt->sprite = item->shirt;
    if (RULeg) RULeg->sprite = item->RULeg;
    if (LULeg) LULeg->sprite = item->LULeg;
    item->SetParent(baby, nullptr);
    // Only the pictures are shown, on the baby's own renderers; the item remains a hidden child
    // until it is replaced.
    item->GetSceneObject()->SetActive(false);
    worn = item;
    return true;
}

void BabyWearHandler::ReInit(CharacterBehaviour* baby) {
    character = baby;
    if (IOSimple* item = worn.Get(); item && baby && baby->GetISystem()) item->SetISystem(baby->GetISystem());
}

void BabyWearablesData::UpdateHandlers(CharacterBehaviour* character) {
    babyWearHandler.Init(character);
    // Stays unset if Init throws for missing clothes.
    initialized = true;
}
