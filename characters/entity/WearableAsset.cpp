/*
 * Builds the creator's choice buttons and reads and writes the guids behind them. For each kind of
 * wearable, InstantiateGameObject copies a button template and fills its images with the pictures
 * the guids lead to; several kinds show a copy of the shared emptySign for a choice of nothing.
 * Copy adds each button it makes to the caller's wearables list. LoadSprites supplies a
 * transparent picture where a guid finds none, so images do not get a null sprite. ToJSON and
 * FromJSON use the same keys within a kind.
 */
#include "characters/entity/WearableAsset.h"

#include "characters/entity/EyeWear.h"
#include "characters/entity/HeadWear.h"
#include "characters/entity/WearableAssets.h"

#include "core/util/TransformExtension.h"

#include "engine/scene/World.h"

namespace {

std::vector<engine::UiImage*> Images(engine::SceneObject* button) {
    // A null button gives an empty list, so callers can pass on the result of a failed Copy
    // without a test.
    return button ? button->GetComponentsInChildren<engine::UiImage>(true) : std::vector<engine::UiImage*>{};
}

// The picture a wear item's template shows, or the transparent one.
template <typename Item> std::shared_ptr<engine::Sprite> ItemPicture(const std::string& guid) {
    // The guid names an item template, not a picture. The template is only looked at, never
    // instantiated, and its GetSprite tells which picture it shows.
    std::shared_ptr<engine::Prefab> found = WearableAssets::Get().Template(guid);
    Item* item = found ? found->GetComponent<Item>() : nullptr;
    std::shared_ptr<engine::Sprite> picture = item ? item->GetSprite() : nullptr;
    return picture ? picture : WearableAsset::LoadSprites("");
}

} // namespace

// Never returns null. A guid that stands for nothing skips the lookup, and one that finds nothing
// ends with the same transparent picture.
std::shared_ptr<engine::Sprite> WearableAsset::LoadSprites(const std::string& guid) {
    std::shared_ptr<engine::Sprite> found = IsNone(guid) ? nullptr : WearableAssets::Get().Sprite(guid);
    if (found) return found;
    if (!transparentSprite) {
        // Before the creator has set one: a picture that draws nothing all the same.
        static const std::shared_ptr<engine::Sprite> none = std::make_shared<engine::Sprite>();
        // Being static, the same empty sprite is handed out on each call until transparentSprite
        // is set.
        return none;
    }
    return transparentSprite;
}

engine::SceneObject* WearableAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                          WearableButtons& wearables) {
    // The plain button: a bare copy with the template's own pictures. The kinds below make their
    // copy the same way and then fill it.
    return Copy(buttonTemplate, wearables);
}

// The sign goes into wearables like any other button, so the caller can treat both alike.
engine::SceneObject* WearableAsset::EmptySign(WearableButtons& wearables) { return Copy(emptySign, wearables); }

engine::SceneObject* WearableAsset::Copy(const std::shared_ptr<engine::Prefab>& buttonTemplate, WearableButtons& wearables) {
    // Without a template or its root nothing is made and nothing is added to the list. SetImage,
    // NamedImage and Images accept the null that comes back.
    if (!buttonTemplate || !buttonTemplate->Root()) return nullptr;
    engine::SceneObject* button = engine::World::Instantiate(buttonTemplate->Root());
    // Only a button that was really made is listed, so the list can be shorter than the number of
    // choices.
    if (button) wearables.emplace_back(button);
    return button;
}

void WearableAsset::SetImage(engine::SceneObject* button, size_t index, const std::shared_ptr<engine::Sprite>& sprite) {
    std::vector<engine::UiImage*> images = Images(button);
    // The index counts the button's images in the order the search returns them, so rearranging a
    // template's images changes which picture lands where. An index past the end is ignored: with
    // two images, index 2 does nothing.
    if (index < images.size()) images[index]->sprite = sprite;
}

engine::UiImage* WearableAsset::NamedImage(engine::SceneObject* button, std::string_view name) {
    // Finds the image by its object's name at any depth, so this one does not depend on the order
    // of images. A missing child gives null.
    engine::Transform* child = button ? TransformExtension::FindDeepChild(button->GetTransform(), name) : nullptr;
    return child ? child->GetSceneObject()->GetComponent<engine::UiImage>() : nullptr;
}

void WearableAsset::Read(const engine::Json& node, const char* key, std::string& value) {
    // Checked before the lookup below, because a const node cannot add a missing key and must not
    // be indexed with one.
    if (!node.is_object() || !node.contains(key)) return;
    const engine::Json& v = node[key];
    // A value that is no string leaves the field as it was: with "beardGuid": 5 the asset keeps
    // its earlier beardGuid.
    if (v.is_string()) value = v.get<std::string>();
}

// ---- shirts

engine::SceneObject* ShirtAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                       WearableButtons& wearables) {
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // The order is that of the template's images, not that of the JSON keys: the left upper hand
    // goes to image 1, the shirt to image 3 and the left shoulder blade to image 7.
    const std::string* shown[] = {&leftUpperHandGuid, &rightUpperHandGuid,    &shirtGuid,           &leftLowerHandGuid,
                                  &rightLowerHandGuid, &rightShoulderBladeGuid, &leftShoulderBladeGuid};
    // The + 1 leaves image 0 with the template's own picture. The shoes, beard and face kinds also
    // begin at 1.
    for (size_t i = 0; i < std::size(shown); ++i) SetImage(button, i + 1, LoadSprites(*shown[i]));
    return button;
}

engine::Json ShirtAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    // The keys have to match those in FromJSON. Read skips a key it does not find, so a mismatch
    // would pass without an error and the field would keep its old value.
    Write(node, "shirtGuid", shirtGuid), Write(node, "rightLowerHandGuid", rightLowerHandGuid);
    Write(node, "rightUpperHandGuid", rightUpperHandGuid), Write(node, "leftLowerHandGuid", leftLowerHandGuid);
    Write(node, "leftUpperHandGuid", leftUpperHandGuid), Write(node, "rightShoulderBladeGuid", rightShoulderBladeGuid);
    Write(node, "leftShoulderBladeGuid", leftShoulderBladeGuid);
    return node;
}

void ShirtAsset::FromJSON(const engine::Json& node) {
    // Each field is read on its own, so a node with only some of the keys changes those fields and
    // leaves the others.
    Read(node, "shirtGuid", shirtGuid), Read(node, "rightLowerHandGuid", rightLowerHandGuid);
    Read(node, "rightUpperHandGuid", rightUpperHandGuid), Read(node, "leftLowerHandGuid", leftLowerHandGuid);
    Read(node, "leftUpperHandGuid", leftUpperHandGuid), Read(node, "rightShoulderBladeGuid", rightShoulderBladeGuid);
    Read(node, "leftShoulderBladeGuid", leftShoulderBladeGuid);
}

// ---- trousers

engine::SceneObject* PantAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                      WearableButtons& wearables) {
    // The lower body alone decides: with "none" there the sign is shown, whatever the four leg
    // guids hold.
    if (lowerBodyGuid == "none") return EmptySign(wearables);
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // Matched by object name, so the template may order its images freely. An image with any other
    // name keeps its picture, and a null button makes the loop run zero times.
    for (engine::UiImage* image : Images(button)) {
        const std::string& name = image->GetSceneObject()->Name();
        const std::string* guid = name == "LeftLowerLeg"    ? &leftLowerLegGuid
                                  : name == "RightLowerLeg" ? &rightLowerLegGuid
                                  : name == "LeftUpperLeg"  ? &leftUpperLegGuid
                                  : name == "RightUpperLeg" ? &rightUpperLegGuid
                                  : name == "LowerBody"     ? &lowerBodyGuid
                                                            : nullptr;
        // A leg whose guid finds nothing is made transparent rather than left with the template's
        // picture.
        if (guid) image->sprite = LoadSprites(*guid);
    }
    return button;
}

engine::Json PantAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "rightUpperLegGuid", rightUpperLegGuid), Write(node, "rightLowerLegGuid", rightLowerLegGuid);
    Write(node, "leftUpperLegGuid", leftUpperLegGuid), Write(node, "leftLowerLegGuid", leftLowerLegGuid);
    Write(node, "lowerBodyGuid", lowerBodyGuid);
    return node;
}

void PantAsset::FromJSON(const engine::Json& node) {
    Read(node, "rightUpperLegGuid", rightUpperLegGuid), Read(node, "rightLowerLegGuid", rightLowerLegGuid);
    Read(node, "leftUpperLegGuid", leftUpperLegGuid), Read(node, "leftLowerLegGuid", leftLowerLegGuid);
    Read(node, "lowerBodyGuid", lowerBodyGuid);
}

// ---- shoes

engine::SceneObject* ShoesAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                       WearableButtons& wearables) {
    // The right shoe stands for the pair; the left guid is not looked at here.
    if (rightShoeGuid == "none") return EmptySign(wearables);
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // Image 1 is the left shoe and image 2 the right one, the reverse of the order in which they
    // are written to JSON.
    SetImage(button, 1, LoadSprites(leftShoeGuid));
    SetImage(button, 2, LoadSprites(rightShoeGuid));
    return button;
}

engine::Json ShoesAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "rightShoeGuid", rightShoeGuid), Write(node, "leftShoeGuid", leftShoeGuid);
    return node;
}

void ShoesAsset::FromJSON(const engine::Json& node) {
    Read(node, "rightShoeGuid", rightShoeGuid), Read(node, "leftShoeGuid", leftShoeGuid);
}

// ---- eye wear and head wear

engine::SceneObject* EyeWearAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                         WearableButtons& wearables) {
    // Tested before the copy, so the choice of nothing adds the sign to the list and no unused
    // button.
    if (IsNone(eyeWearGuid)) return EmptySign(wearables);
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // If the template has no "EyeWear" image the button is still returned, with its pictures
    // unchanged.
    if (engine::UiImage* image = NamedImage(button, "EyeWear")) image->sprite = ItemPicture<EyeWear>(eyeWearGuid);
    return button;
}

engine::Json EyeWearAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "eyeWearGuid", eyeWearGuid);
    return node;
}

void EyeWearAsset::FromJSON(const engine::Json& node) { Read(node, "eyeWearGuid", eyeWearGuid); }

engine::SceneObject* HeadWearAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                          WearableButtons& wearables) {
    if (IsNone(headWearGuid)) return EmptySign(wearables);
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // headWearGuid leads to an item template, so the picture comes from its HeadWear component and
    // not from a lookup of sprites by guid.
    if (engine::UiImage* image = NamedImage(button, "HeadWear")) image->sprite = ItemPicture<HeadWear>(headWearGuid);
    return button;
}

engine::Json HeadWearAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "headWearGuid", headWearGuid);
    return node;
}

void HeadWearAsset::FromJSON(const engine::Json& node) { Read(node, "headWearGuid", headWearGuid); }

// ---- hair and face

engine::SceneObject* HairAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                      WearableButtons& wearables) {
    // The fore hair decides for the whole style; a back hair guid beside "none" does not bring up
    // a button.
    if (foreHairGuid == "none") return EmptySign(wearables);
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    if (engine::UiImage* image = NamedImage(button, "ForeHair")) image->sprite = LoadSprites(foreHairGuid);
    return button;
}

engine::Json HairAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    // The button shows only the fore hair, but both guids are saved, because HairHandler puts both
    // on the character.
    Write(node, "backHairGuid", backHairGuid), Write(node, "foreHairGuid", foreHairGuid);
    return node;
}

void HairAsset::FromJSON(const engine::Json& node) {
    Read(node, "backHairGuid", backHairGuid), Read(node, "foreHairGuid", foreHairGuid);
}

engine::SceneObject* BeardAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                       WearableButtons& wearables) {
    // Having no beard is a choice of its own and gets the sign.
    if (beardGuid == "none") return EmptySign(wearables);
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    SetImage(button, 1, LoadSprites(beardGuid));
    return button;
}

engine::Json BeardAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "beardGuid", beardGuid);
    return node;
}

void BeardAsset::FromJSON(const engine::Json& node) { Read(node, "beardGuid", beardGuid); }

engine::SceneObject* MouthAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                       WearableButtons& wearables) {
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // There is no sign for a mouth: a guid that finds nothing leaves a button whose image 1 is
    // transparent. Nose, eyes and eyebrows work the same way.
    SetImage(button, 1, LoadSprites(mouthGuid));
    return button;
}

engine::Json MouthAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "mouthGuid", mouthGuid);
    return node;
}

void MouthAsset::FromJSON(const engine::Json& node) { Read(node, "mouthGuid", mouthGuid); }

engine::SceneObject* NoseAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                      WearableButtons& wearables) {
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    SetImage(button, 1, LoadSprites(noseGuid));
    return button;
}

engine::Json NoseAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "noseGuid", noseGuid);
    return node;
}

void NoseAsset::FromJSON(const engine::Json& node) { Read(node, "noseGuid", noseGuid); }

engine::SceneObject* EyeAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                     WearableButtons& wearables) {
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // The eyeball goes to image 1 and the lid to image 2; a template for eyes needs its images in
    // this order.
    SetImage(button, 1, LoadSprites(eyeBallGuid));
    SetImage(button, 2, LoadSprites(eyeLidGuid));
    return button;
}

engine::Json EyeAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "eyeBallGuid", eyeBallGuid), Write(node, "eyeLidGuid", eyeLidGuid);
    return node;
}

void EyeAsset::FromJSON(const engine::Json& node) {
    // The two guids are independent: a node with only "eyeBallGuid" leaves the lid as it was.
    Read(node, "eyeBallGuid", eyeBallGuid), Read(node, "eyeLidGuid", eyeLidGuid);
}

engine::SceneObject* EyebrowsAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                          WearableButtons& wearables) {
    engine::SceneObject* button = Copy(buttonTemplate, wearables);
    // Takes image 1 like the other single pictures, so image 0 stays the template's.
    SetImage(button, 1, LoadSprites(eyebrowGuid));
    return button;
}

engine::Json EyebrowsAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "eyebrowGuid", eyebrowGuid);
    return node;
}

void EyebrowsAsset::FromJSON(const engine::Json& node) { Read(node, "eyebrowGuid", eyebrowGuid); }

// ---- capes and drapes

namespace {
// Capes and drapes are sprite meshes, so their guid is looked up among the meshes and the button
// shows the sprite that the mesh carries. The same button comes back in every case, null included.
engine::SceneObject* MeshButton(engine::SceneObject* button, const char* child, const std::string& meshGuid) {
    if (engine::UiImage* image = [&]() -> engine::UiImage* {
            engine::Transform* t = button ? TransformExtension::FindDeepChild(button->GetTransform(), child) : nullptr;
            return t ? t->GetSceneObject()->GetComponent<engine::UiImage>() : nullptr;
        }()) {
        std::shared_ptr<engine::SpriteMesh> mesh = WearableAssets::Get().Mesh(meshGuid);
        std::shared_ptr<engine::Sprite> picture = mesh ? mesh->GetSprite() : nullptr;
        // A guid without a mesh and a mesh without a sprite both end in the transparent picture.
        image->sprite = picture ? picture : WearableAsset::LoadSprites("");
        // Opaque white replaces whatever colour the template's image had. It is set even when the
        // picture is the transparent one.
        image->color = engine::Color{1, 1, 1, 1};
    }
    return button;
}
} // namespace

engine::SceneObject* CapeAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                      WearableButtons& wearables) {
    if (IsNone(capeMeshGuid)) return EmptySign(wearables);
    // Copy runs first, as an argument, so the button is already in wearables before the mesh is
    // looked up and stays there if none is found.
    return MeshButton(Copy(buttonTemplate, wearables), "CapeMesh", capeMeshGuid);
}

engine::Json CapeAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "capeMeshGuid", capeMeshGuid);
    return node;
}

void CapeAsset::FromJSON(const engine::Json& node) { Read(node, "capeMeshGuid", capeMeshGuid); }

engine::SceneObject* DrapeAsset::InstantiateGameObject(const std::shared_ptr<engine::Prefab>& buttonTemplate,
                                                       WearableButtons& wearables) {
    if (IsNone(drapeMeshGuid)) return EmptySign(wearables);
    // Differs from the cape only in the child's name and the guid; a template without a
    // "DrapeMesh" child gives a button with its pictures unchanged.
    return MeshButton(Copy(buttonTemplate, wearables), "DrapeMesh", drapeMeshGuid);
}

engine::Json DrapeAsset::ToJSON() const {
    engine::Json node = engine::Json::object();
    Write(node, "drapeMeshGuid", drapeMeshGuid);
    return node;
}

// A missing or non-string value keeps the current guid, so reading into an asset already in use
// does not clear it.
void DrapeAsset::FromJSON(const engine::Json& node) { Read(node, "drapeMeshGuid", drapeMeshGuid); }
