#pragma once
// One choice of the character creator: a small record naming, by asset guid, the pictures (or sprite
// meshes, or wear-item templates) of a shirt, trousers, shoes, hair and so on. The character's Apply
// operations take it; the wearable catalogue lists it and builds one item button per record, which
// shows the choice's pictures or, for a "none" choice, a copy of the empty sign.
//
//   {"identifier": "striped_shirt", "shirtGuid": "demo-skin-shirt-striped", "rightUpperHandGuid": ...}
#include "engine/base/Json.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <string>
#include <vector>

// The kinds, in the order of the creator's tab handlers.
enum class WearableAssetType {
    SHIRT = 0,
    PANT = 1,
    SHOES = 2,
    EYEWEAR = 3,
    HEADWEAR = 4,
    HAIR = 5,
    BEARD = 6,
    MOUTH = 7,
    NOSE = 8,
    EYE = 9,
    EYEBROWS = 10,
    CAPE = 11,
    DRAPE = 12,
};

// A wearable pack's tag: 0 for none, four packs 1 to 4.
enum class WearablePacks { None = 0, Pack1 = 1, Pack2 = 2, Pack3 = 3, Pack4 = 4 };
ENGINE_ENUM_NAMES(WearablePacks, {WearablePacks::None, "None"}, {WearablePacks::Pack1, "Pack1"},
                  {WearablePacks::Pack2, "Pack2"}, {WearablePacks::Pack3, "Pack3"}, {WearablePacks::Pack4, "Pack4"})

// The item buttons of one kind, in catalogue order. Lists are told apart by identity, never by contents.
using WearableButtons = std::vector<engine::Ref<engine::SceneObject>>;

class WearableAsset {
public:
    virtual ~WearableAsset() = default;

    // A new item button showing the choice (the empty sign's copy for a "none" choice), appended to
    // wearables and returned, without a parent. None without a template to copy.
    virtual engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                       WearableButtons& wearables);
    // Each guid field under its own name, as text; the identifier is not written.
    virtual engine::Json ToJSON() const { return engine::Json::object(); }
    // The guid fields present in the node (as text); the others keep their value.
    virtual void FromJSON(const engine::Json& node) {}

    // The picture of that guid; transparentSprite for "", "none" and a guid that finds nothing.
    static std::shared_ptr<engine::Sprite> LoadSprites(const std::string& guid);

    std::string identifier;
    engine::Ref<engine::UiButton> uiButton; // the button showing it now, set by the creator

    // What the creator shares with every record and button: a picture that draws nothing, the sign of
    // a "none" choice and a sprite mesh that draws nothing. The creator sets them before the catalogue
    // builds its buttons; a record built without them shows a plain transparent picture.
    static inline std::shared_ptr<engine::Sprite> transparentSprite;
    static inline std::shared_ptr<engine::Prefab> emptySign;
    static inline std::shared_ptr<engine::SpriteMesh> transparentSpriteMesh;

protected:
    // A copy of the empty sign appended to wearables (none without a sign).
    static engine::SceneObject* EmptySign(WearableButtons& wearables);
    // A copy of the template appended to wearables, and its images in hierarchy order (its own first).
    static engine::SceneObject* Copy(const std::shared_ptr<engine::Prefab>& buttonTemplate, WearableButtons& wearables);
    static void SetImage(engine::SceneObject* button, size_t index, const std::shared_ptr<engine::Sprite>& sprite);
    // The image of the named descendant, or none.
    static engine::UiImage* NamedImage(engine::SceneObject* button, std::string_view name);
    // Empty or exactly "none".
    static bool IsNone(const std::string& guid) { return guid.empty() || guid == "none"; }
    // Writes and reads one guid field.
    static void Write(engine::Json& node, const char* key, const std::string& value) { node[key] = value; }
    static void Read(const engine::Json& node, const char* key, std::string& value);
};

class ShirtAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(ShirtAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(shirtGuid) ENGINE_FIELD(foldedGuid)
                                         ENGINE_FIELD(rightLowerHandGuid) ENGINE_FIELD(rightUpperHandGuid)
                                             ENGINE_FIELD(leftLowerHandGuid) ENGINE_FIELD(leftUpperHandGuid)
                                                 ENGINE_FIELD(rightShoulderBladeGuid) ENGINE_FIELD(leftShoulderBladeGuid))
    // Images 1 to 7: left upper hand, right upper hand, shirt, left lower hand, right lower hand, right and
    // left shoulder blade. Shirts have no "none" choice.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string shirtGuid, foldedGuid, rightLowerHandGuid, rightUpperHandGuid, leftLowerHandGuid, leftUpperHandGuid,
        rightShoulderBladeGuid, leftShoulderBladeGuid;
};

class PantAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(PantAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(rightUpperLegGuid)
                                        ENGINE_FIELD(rightLowerLegGuid) ENGINE_FIELD(leftUpperLegGuid)
                                            ENGINE_FIELD(leftLowerLegGuid) ENGINE_FIELD(lowerBodyGuid))
    // "none" when lowerBodyGuid is "none"; else the images named "LeftLowerLeg", "RightLowerLeg",
    // "LeftUpperLeg", "RightUpperLeg" and "LowerBody" take their parts, the others stay.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string rightUpperLegGuid, rightLowerLegGuid, leftUpperLegGuid, leftLowerLegGuid, lowerBodyGuid;
};

class ShoesAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(ShoesAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(rightShoeGuid) ENGINE_FIELD(leftShoeGuid))
    // "none" when rightShoeGuid is "none"; else image 1 the left shoe, image 2 the right one.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string rightShoeGuid, leftShoeGuid;
};

class EyeWearAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(EyeWearAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(eyeWearGuid))
    // "none" when the guid is empty or "none"; else the child "EyeWear" shows the item's picture.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string eyeWearGuid;
};

class HeadWearAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(HeadWearAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(headWearGuid))
    // "none" when the guid is empty or "none"; else the child "HeadWear" shows the item's picture.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string headWearGuid;
};

class HairAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(HairAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(backHairGuid) ENGINE_FIELD(foreHairGuid))
    // "none" when foreHairGuid is "none"; else the child "ForeHair" shows the fore hair.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string backHairGuid, foreHairGuid;
};

class BeardAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(BeardAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(beardGuid))
    // "none" when beardGuid is "none"; else image 1 the beard.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string beardGuid;
};

class MouthAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(MouthAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(mouthGuid))
    // Image 1 the mouth.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string mouthGuid;
};

class NoseAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(NoseAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(noseGuid))
    // Image 1 the nose.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string noseGuid;
};

class EyeAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(EyeAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(eyeBallGuid) ENGINE_FIELD(eyeLidGuid))
    // Image 1 the eye ball, image 2 the eye lid.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string eyeBallGuid, eyeLidGuid;
};

class EyebrowsAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(EyebrowsAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(eyebrowGuid))
    // Image 1 the eyebrow.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string eyebrowGuid;
};

class CapeAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(CapeAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(capeMeshGuid))
    // "none" when the guid is empty or "none"; else the child "CapeMesh" shows the mesh's picture in
    // opaque white.
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string capeMeshGuid;
};

class DrapeAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(DrapeAsset, b.template Field<std::string>("identifier", &Self::identifier); ENGINE_FIELD(drapeMeshGuid))
    // As the cape, on the child "DrapeMesh".
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                               WearableButtons& wearables) override;
    engine::Json ToJSON() const override;
    void FromJSON(const engine::Json& node) override;

    std::string drapeMeshGuid;
};

// A body colour: no fields, no button, no record. No catalogue list holds one.
class BodyColorAsset : public WearableAsset {
public:
    ENGINE_STRUCT_FIELDS(BodyColorAsset, b.template Field<std::string>("identifier", &Self::identifier);)
    engine::SceneObject* InstantiateGameObject(const std::shared_ptr<engine::Prefab>&, WearableButtons&) override {
        return nullptr;
    }
    engine::Json ToJSON() const override { return engine::Json(); }
    void FromJSON(const engine::Json&) override {}
};

class WearableAssetConverter {
public:
    // The same records, as the base type, in the same order.
    template <typename T>
    static std::vector<std::shared_ptr<WearableAsset>> ConvertToWearableAsset(const std::vector<std::shared_ptr<T>>& list) {
        return std::vector<std::shared_ptr<WearableAsset>>(list.begin(), list.end());
    }
};
