#pragma once
// An outfit (kind BODY_WEAR): lying folded in the room, it dresses the character it is dropped on
// (whose rig then shows its part pictures) or hangs on a hanger. While dragged it shows a dressed
// mannequin instead of its folded picture. Changed in the creator it becomes a custom asset of its own,
// "BodyWear/<guid>", whose record names the changed pictures. The baby outfit (BABY_BODY_WEAR) may be
// dropped on babies too, which do not take it.
#include "characters/entity/Mannequin.h"

#include "objects/props/IOHanger.h"

#include "shell/assets/ICustomizable.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"

#include <memory>
#include <string>
#include <vector>

class BodyWear : public HangingGarment, public ICustomizable {
    ENGINE_COMPONENT(BodyWear, HangingGarment)
public:
    // The outfit's picture keys in record order (with "folded"), and its two mesh keys.
    static const std::vector<std::string>& SpriteKeys();
    static const std::vector<std::string>& MeshKeys();
    // What "none" shows: a picture that draws nothing.
    static std::shared_ptr<engine::Sprite> TransparentSprite();

    // The plain set-up; its kind; hands out, characters, clothes holders and hangers in; shows folded.
    void Init() override;
    // Picked up: the base, then the folded picture hidden and a mannequin copy dressed in it.
    void OnSelected() override;
    // Let go: folded again, the plain drop (a character may take it), the mannequin gone.
    void OnReleased() override;

    engine::SpriteRenderer* GarmentRenderer() const override { return renderer.Get(); }
    std::shared_ptr<engine::Sprite> HangedPicture() const override { return hanged ? hanged : folded; }
    void ShowHanged() override;

    // (template guid, customised guid, record); a first call draws the customised guid, and an unchanged
    // outfit's record is made then, "PrefferedGuid" first, so the saved file is never empty.
    CustomizableData GetCustomizableData() override;
    // Takes guid as its own and applies the record's pictures in key order; absent keys change nothing.
    void SetCustomizableData(const std::string& guid, const engine::Json& node) override;

    // One picture by its record key: "" keeps it, "none" makes it transparent, else the guid's picture
    // (none when it finds nothing), recorded. An unknown key changes nothing and gives none.
    std::shared_ptr<engine::Sprite> UpdateSprite(const std::string& key, const std::string& guid);
    // The same for "cape" and "drape"; "none" clears the mesh.
    std::shared_ptr<engine::SpriteMesh> UpdateSpriteMesh(const std::string& key, const std::string& guid);

    // The customised guid when there is one, else the template guid.
    std::string PrefferedGuid() const { return customizedGuid.empty() ? PrefabGuid() : customizedGuid; }
    const std::string& CustomizedGuid() const { return customizedGuid; }
    const engine::Json& CustomizedData() const { return customizedData; }

    // The picture or mesh field of that key, or none.
    std::shared_ptr<engine::Sprite>* SpriteField(const std::string& key);
    std::shared_ptr<engine::SpriteMesh>* MeshField(const std::string& key);

    engine::Ref<engine::SpriteRenderer> renderer;
    std::shared_ptr<engine::Sprite> folded, hanged;
    std::shared_ptr<engine::Sprite> RSBlade, RUHand, RLHand, RGlove, LSBlade, LUHand, LLHand, LGlove, shirt, lowerBody,
        RULeg, RLLeg, LULeg, LLLeg, RFoot, LFoot;
    std::shared_ptr<engine::SpriteMesh> cape, drape;
    engine::Ref<Mannequin> mannequin;
    std::string customizedGuid;
    engine::Json customizedData;

protected:
    virtual int Kind() const { return ID::BODY_WEAR; }

private:
    // The record, "PrefferedGuid" first when it is made.
    engine::Json& Record();
    void ShowFolded();
};

class BabyBodyWear : public BodyWear {
    ENGINE_COMPONENT(BabyBodyWear, BodyWear)
public:
    // The outfit's set-up, kind BABY_BODY_WEAR, babies in too.
    void Init() override;

protected:
    int Kind() const override { return ID::BABY_BODY_WEAR; }
};

// What baby clothes and body colours share: folded in the room, hanging while dragged.
class FoldedWear : public IOSimple {
    ENGINE_COMPONENT(FoldedWear, IOSimple)
public:
    void OnSelected() override;
    void OnReleased() override;

    engine::Ref<engine::SpriteRenderer> renderer;
    std::shared_ptr<engine::Sprite> folded, hanged;

protected:
    // The plain set-up, the kind, hands out and wearer in; shows folded.
    void SetUp(int kind, int wearer);
    void Show(const std::shared_ptr<engine::Sprite>& picture);
};

// Baby clothes (kind BABY_WEAR): babies may be offered them and let them drop at their feet.
class BabyWear : public FoldedWear {
    ENGINE_COMPONENT(BabyWear, FoldedWear)
public:
    void Init() override;

    std::shared_ptr<engine::Sprite> shirt, RULeg, LULeg;
};

// A body colour (kind BODY_WEAR, but no outfit): characters refuse it and it lands at their feet.
class BodyColor : public FoldedWear {
    ENGINE_COMPONENT(BodyColor, FoldedWear)
public:
    void Init() override;

    std::shared_ptr<engine::Sprite> RSBlade, RUHand, RLHand, RGlove, LSBlade, LUHand, LLHand, LGlove, shirt, RULeg,
        RLLeg, LULeg, LLLeg, RFoot, LFoot, head, RFirst, LFirst, REar, LEar;
    std::shared_ptr<engine::SpriteMesh> cape, drape;
};
