#pragma once
// A character's skin: the parts of its look it does not wear (hair, beard, mouth, nose, eyes, eyebrows,
// body colour). Each part is a handler over the rig's renderers of that part, found by name: it shows
// the creator's choice at once, keeps the chosen picture guids as a small record and puts them back
// when a custom character is rebuilt. The record of a part never chosen nor read is none, written as
// JSON null. Pictures are looked up by guid; one that finds nothing leaves the template's own on a
// rebuild.
#include "characters/entity/WearableAsset.h"

#include "engine/base/Json.h"
#include "engine/base/Object.h"
#include "engine/render/SpriteMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

class CharacterBehaviour;

class SkinHandler {
public:
    virtual ~SkinHandler() = default;
    // Remembers the character.
    virtual void Init(CharacterBehaviour* owner);
    // customizedData.
    virtual engine::Json ToJSON() { return customizedData; }
    // Keeps the node as customizedData.
    virtual void FromJSON(const engine::Json& node) { customizedData = node; }

    engine::Json customizedData; // null until a choice or a read

protected:
    // The rig's renderer of that name, looked up once.
    engine::SpriteRenderer* Renderer(engine::Ref<engine::SpriteRenderer>& field, const char* name);
    // The record, made an empty object when it is none.
    engine::Json& Record();
    // A rebuild's picture: the guid's when it finds one (set, true), else the renderer's own stays.
    static bool Restore(engine::SpriteRenderer* renderer, const engine::Json& node, const char* key);

    engine::Ref<CharacterBehaviour> character;
};

class HairHandler : public SkinHandler {
public:
    ENGINE_STRUCT_FIELDS(HairHandler, b.template Field<engine::Json>("customizedData", &Self::customizedData);)
    // Back and fore hair from the asset, each shown only with a picture; "backHair", "foreHair".
    void Apply(const HairAsset& asset);
    void FromJSON(const engine::Json& node) override;
    // The fore-hair renderer of that character (remembered when none is yet).
    engine::SpriteRenderer* ForeHair(CharacterBehaviour* owner);

    engine::Ref<engine::SpriteRenderer> hairWear, hairWearBack;
};

class BeardHandler : public SkinHandler {
public:
    ENGINE_STRUCT_FIELDS(BeardHandler, b.template Field<engine::Json>("customizedData", &Self::customizedData);)
    // Shown only with a picture; "beard".
    void Apply(const BeardAsset& asset);
    // A found picture is also shown.
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::SpriteRenderer> beard;
};

class MouthHandler : public SkinHandler {
public:
    ENGINE_STRUCT_FIELDS(MouthHandler, b.template Field<engine::Json>("customizedData", &Self::customizedData);)
    // The mouth, also kept as appliedSprite; "mouth".
    void Apply(const MouthAsset& asset);
    void FromJSON(const engine::Json& node) override;
    // The applied picture back on the mouth, after the animation has changed it.
    void UpdateMouth();

    engine::Ref<engine::SpriteRenderer> mouth;
    std::shared_ptr<engine::Sprite> appliedSprite;
};

class NoseHandler : public SkinHandler {
public:
    ENGINE_STRUCT_FIELDS(NoseHandler, b.template Field<engine::Json>("customizedData", &Self::customizedData);)
    void Apply(const NoseAsset& asset);
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::SpriteRenderer> nose;
};

class EyeHandler : public SkinHandler {
public:
    ENGINE_STRUCT_FIELDS(EyeHandler, b.template Field<engine::Json>("customizedData", &Self::customizedData);)
    // "eyeBall", "eyeLid".
    void Apply(const EyeAsset& asset);
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::SpriteRenderer> eyeBall, eyeLid;
};

class EyebrowHandler : public SkinHandler {
public:
    ENGINE_STRUCT_FIELDS(EyebrowHandler, b.template Field<engine::Json>("customizedData", &Self::customizedData);)
    // The eyebrows, also kept as appliedSprite; "eyebrow".
    void Apply(const EyebrowsAsset& asset);
    void FromJSON(const engine::Json& node) override;
    void UpdateEyebrows();

    engine::Ref<engine::SpriteRenderer> eyebrow;
    std::shared_ptr<engine::Sprite> appliedSprite;
};

// Carries the record it was given; nothing changes the renderers it names.
class BodyColorHandler : public SkinHandler {
public:
    ENGINE_STRUCT_FIELDS(BodyColorHandler, b.template Field<engine::Json>("customizedData", &Self::customizedData);)
    engine::Ref<engine::SpriteRenderer> RSBlade, RUHand, RLHand, RGlove, LSBlade, LUHand, LLHand, LGlove, shirt, RULeg,
        RLLeg, LULeg, LLLeg, RFoot, LFoot, head, RFirst, LFirst, REar, LEar;
    engine::Ref<engine::SpriteMeshRenderer> cape, drape;
};

class SkinData {
public:
    // The records copy with the character; the renderers are found again on the copy.
    ENGINE_STRUCT_FIELDS(SkinData, ENGINE_FIELD(hairHandler) ENGINE_FIELD(bodyColorHandler) ENGINE_FIELD(mouthHandler)
                                       ENGINE_FIELD(eyeHandler) ENGINE_FIELD(noseHandler) ENGINE_FIELD(eyebrowHandler)
                                           ENGINE_FIELD(beardHandler))

    // Each handler's Init, in record order.
    void Init(CharacterBehaviour* character);
    // {"hairHandler", "bodyColorHandler", "mouthHandler", "eyeHandler", "noseHandler", "eyebrowHandler",
    // "beardHandler"}, null for a handler without a record.
    engine::Json ToJSON();
    // Each key's value to its handler, in the same order (a missing key reads as null).
    void FromJSON(const engine::Json& node);

    HairHandler hairHandler;
    BodyColorHandler bodyColorHandler;
    MouthHandler mouthHandler;
    EyeHandler eyeHandler;
    NoseHandler noseHandler;
    EyebrowHandler eyebrowHandler;
    BeardHandler beardHandler;
};
