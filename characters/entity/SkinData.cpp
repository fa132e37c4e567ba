/*
 * Shows the creator's choices on a character's rig and carries them through JSON as picture guids.
 * Apply looks a guid up, puts the picture on a renderer found by name and writes the guid into the
 * handler's customizedData. FromJSON keeps the node it is given and puts back the pictures whose
 * guids are found. SkinData hands the character to its handlers through Init, which has to come
 * first because the search by name starts at that character.
 */
#include "characters/entity/SkinData.h"

#include "characters/entity/CharacterBehaviour.h"
#include "characters/entity/Mannequin.h"
#include "characters/entity/WearableAssets.h"

#include "engine/scene/SceneObject.h"

namespace {

// A choice's picture: none when the guid finds nothing.
std::shared_ptr<engine::Sprite> Picture(const std::string& guid) { return WearableAssets::Get().Sprite(guid); }

// A null picture is set too and clears the renderer; this differs from Restore, which leaves the
// renderer alone.
void Put(engine::SpriteRenderer* renderer, const std::shared_ptr<engine::Sprite>& picture) {
    if (renderer) renderer->sprite = picture;
}

// Shown exactly when it has a picture.
void PutShown(engine::SpriteRenderer* renderer, const std::shared_ptr<engine::Sprite>& picture) {
    // The whole scene object is switched, so anything below it in the rig disappears and returns
    // with the picture.
    if (!renderer) return;
    renderer->sprite = picture;
    renderer->GetSceneObject()->SetActive(picture != nullptr);
}

} // namespace

// ---- in common

void SkinHandler::Init(CharacterBehaviour* owner) { character = owner; }

// Searches below the character while the field is unset. Without a character, or without an object
// of that name, it returns null, and Put, PutShown and Restore all accept that.
engine::SpriteRenderer* SkinHandler::Renderer(engine::Ref<engine::SpriteRenderer>& field, const char* name) {
    if (!field)
        if (CharacterBehaviour* owner = character.Get())
            if (engine::Transform* t = FindPart(owner->GetTransform(), name))
                field = t->GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    return field.Get();
}

engine::Json& SkinHandler::Record() {
    // After a read without a record customizedData is null, so it becomes an object before a key
    // is written. An existing object keeps its other keys.
    if (!customizedData.is_object()) customizedData = engine::Json::object();
    return customizedData;
}

bool SkinHandler::Restore(engine::SpriteRenderer* renderer, const engine::Json& node, const char* key) {
    const engine::Json& value = engine::json::Get(node, key);
    std::string guid = value.is_string() ? value.get<std::string>() : std::string();
    // A missing key or a value that is no string has become an empty guid by now. That, "none" and
    // a missing renderer all end here with the current picture kept.
    if (guid.empty() || guid == "none" || !renderer) return false;
    std::shared_ptr<engine::Sprite> picture = Picture(guid);
    if (!picture) return false;
    renderer->sprite = picture;
    return true;
}

// ---- the parts

void HairHandler::Apply(const HairAsset& asset) {
    // Back and fore hair are switched separately: a style with only a fore picture hides the back
    // object and shows the front one.
    PutShown(Renderer(hairWearBack, "hairWearBack"), Picture(asset.backHairGuid));
    PutShown(Renderer(hairWear, "hairWear"), Picture(asset.foreHairGuid));
    Record()["backHair"] = asset.backHairGuid;
    Record()["foreHair"] = asset.foreHairGuid;
}

engine::SpriteRenderer* HairHandler::ForeHair(CharacterBehaviour* owner) {
    // The owner counts only while no character is remembered; after Init a different owner passed
    // here changes nothing.
    if (!character) character = owner;
    return Renderer(hairWear, "hairWear");
}

void HairHandler::FromJSON(const engine::Json& node) {
    customizedData = node;
    Restore(Renderer(hairWearBack, "hairWearBack"), node, "backHair");
    Restore(Renderer(hairWear, "hairWear"), node, "foreHair");
}

void BeardHandler::Apply(const BeardAsset& asset) {
    PutShown(Renderer(beard, "beard"), Picture(asset.beardGuid));
    Record()["beard"] = asset.beardGuid;
}

void BeardHandler::FromJSON(const engine::Json& node) {
    customizedData = node;
    engine::SpriteRenderer* r = Renderer(beard, "beard");
    // Restore changes the picture but not the visibility, and the beard object may be switched
    // off. It returns true only with a renderer, so r is not null inside the branch.
    if (Restore(r, node, "beard")) r->GetSceneObject()->SetActive(true);
}

void MouthHandler::Apply(const MouthAsset& asset) {
    // Kept so that UpdateMouth can put it back. If the guid finds nothing this is null, and
    // UpdateMouth then leaves the mouth as it is.
    appliedSprite = Picture(asset.mouthGuid);
    Put(Renderer(mouth, "mouth"), appliedSprite);
    Record()["mouth"] = asset.mouthGuid;
}

void MouthHandler::FromJSON(const engine::Json& node) {
    customizedData = node;
    Restore(Renderer(mouth, "mouth"), node, "mouth");
}

void MouthHandler::UpdateMouth() {
    if (appliedSprite) Put(Renderer(mouth, "mouth"), appliedSprite);
}

void NoseHandler::Apply(const NoseAsset& asset) {
    Put(Renderer(nose, "nose"), Picture(asset.noseGuid));
    Record()["nose"] = asset.noseGuid;
}

void NoseHandler::FromJSON(const engine::Json& node) {
    customizedData = node;
    Restore(Renderer(nose, "nose"), node, "nose");
}

void EyeHandler::Apply(const EyeAsset& asset) {
    // The rig's object names differ from the record's keys: "eyeball_anim" goes with "eyeBall",
    // "eyelid_anim" with "eyeLid". FromJSON has to use the same pairs.
    Put(Renderer(eyeBall, "eyeball_anim"), Picture(asset.eyeBallGuid));
    Put(Renderer(eyeLid, "eyelid_anim"), Picture(asset.eyeLidGuid));
    Record()["eyeBall"] = asset.eyeBallGuid;
    Record()["eyeLid"] = asset.eyeLidGuid;
}

void EyeHandler::FromJSON(const engine::Json& node) {
    customizedData = node;
    Restore(Renderer(eyeBall, "eyeball_anim"), node, "eyeBall");
    Restore(Renderer(eyeLid, "eyelid_anim"), node, "eyeLid");
}

void EyebrowHandler::Apply(const EyebrowsAsset& asset) {
    appliedSprite = Picture(asset.eyebrowGuid);
    Put(Renderer(eyebrow, "eyebrow"), appliedSprite);
    Record()["eyebrow"] = asset.eyebrowGuid;
}

void EyebrowHandler::FromJSON(const engine::Json& node) {
    customizedData = node;
    Restore(Renderer(eyebrow, "eyebrow"), node, "eyebrow");
}

void EyebrowHandler::UpdateEyebrows() {
    // Without an applied picture the renderer keeps whatever it shows at that moment.
    if (appliedSprite) Put(Renderer(eyebrow, "eyebrow"), appliedSprite);
}

// ---- the seven

void SkinData::Init(CharacterBehaviour* character) {
    // The list holds pointers to the members, so each Init sets the real handler and not a copy.
    for (SkinHandler* h : std::initializer_list<SkinHandler*>{&hairHandler, &bodyColorHandler, &mouthHandler, &eyeHandler,
                                                              &noseHandler, &eyebrowHandler, &beardHandler})
        h->Init(character);
}

engine::Json SkinData::ToJSON() {
    engine::Json node = engine::Json::object();
    // These keys are the ones FromJSON looks for; a key changed on one side only would lose that
    // part's record.
    node["hairHandler"] = hairHandler.ToJSON();
    node["bodyColorHandler"] = bodyColorHandler.ToJSON();
    node["mouthHandler"] = mouthHandler.ToJSON();
    node["eyeHandler"] = eyeHandler.ToJSON();
    node["noseHandler"] = noseHandler.ToJSON();
    node["eyebrowHandler"] = eyebrowHandler.ToJSON();
    node["beardHandler"] = beardHandler.ToJSON();
    return node;
}

void SkinData::FromJSON(const engine::Json& node) {
    // A value that is no object is read as none, so a damaged record never reaches the handlers' keys.
    auto part = [&](const char* key) {
        const engine::Json& v = engine::json::Get(node, key);
        // With "hairHandler": 7 the hair handler receives null, and its customizedData becomes
        // null as well.
        return v.is_object() ? v : engine::Json();
    };
    hairHandler.FromJSON(part("hairHandler"));
    bodyColorHandler.FromJSON(part("bodyColorHandler"));
    mouthHandler.FromJSON(part("mouthHandler"));
    eyeHandler.FromJSON(part("eyeHandler"));
    noseHandler.FromJSON(part("noseHandler"));
    eyebrowHandler.FromJSON(part("eyebrowHandler"));
    beardHandler.FromJSON(part("beardHandler"));
}
