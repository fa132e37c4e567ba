/*
 * Dresses a figure in an outfit's pictures and keeps it at the outfit's position. SetBodyWear
 * finds the figure's renderers by name where their references are unset, puts the outfit's
 * pictures and meshes on them and remembers the outfit in current. Update reads current to move
 * the figure along. The recursive search behind this, FindPart, also serves the skin handlers when
 * they look for a part of a character's rig.
 */
#include "characters/entity/Mannequin.h"

#include "characters/entity/BodyWear.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(Mannequin, ENGINE_FIELD(RSBlade) ENGINE_FIELD(RUHand) ENGINE_FIELD(RLHand) ENGINE_FIELD(RGlove)
                               ENGINE_FIELD(LSBlade) ENGINE_FIELD(LUHand) ENGINE_FIELD(LLHand) ENGINE_FIELD(LGlove)
                                   ENGINE_FIELD(shirt) ENGINE_FIELD(lowerBody) ENGINE_FIELD(RULeg)
                                       ENGINE_FIELD(RLLeg) ENGINE_FIELD(LULeg) ENGINE_FIELD(LLLeg)
                                           ENGINE_FIELD(RFoot) ENGINE_FIELD(LFoot) ENGINE_FIELD(cape)
                                               ENGINE_FIELD(drape))

engine::Transform* FindPart(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->GetSceneObject()->Name() == name) return root;
    // The first match wins: a deep descendant of an earlier child is found before a later child of
    // the same name, so part names should be unique under the root.
    for (engine::Transform* child : root->Children())
        if (engine::Transform* found = FindPart(child, name)) return found;
    return nullptr;
}

namespace {
template <typename R> R* Named(engine::Ref<R>& field, engine::Transform* root, const char* name) {
    // A field that is already set, by the template or an earlier call, is used as it is. A search
    // that finds nothing leaves it unset, so the next call searches again.
    if (!field)
        if (engine::Transform* t = FindPart(root, name))
            field = t->GetSceneObject()->GetComponent<R>();
    return field.Get();
}
} // namespace

void Mannequin::SetBodyWear(BodyWear* bodyWear) {
    // Stored before the null test: passing null makes Update stop following, while the renderers
    // keep the last pictures.
    current = bodyWear;
    if (!bodyWear) return;
    engine::Transform* root = GetTransform();
    struct Part {
        engine::Ref<engine::SpriteRenderer>* renderer;
        const char* name;
        const std::shared_ptr<engine::Sprite>* picture;
    };
    const Part parts[] = {{&RSBlade, "RSBlade", &bodyWear->RSBlade}, {&RUHand, "RUHand", &bodyWear->RUHand},
                          {&RLHand, "RLHand", &bodyWear->RLHand},    {&RGlove, "RGlove", &bodyWear->RGlove},
                          {&LSBlade, "LSBlade", &bodyWear->LSBlade}, {&LUHand, "LUHand", &bodyWear->LUHand},
                          {&LLHand, "LLHand", &bodyWear->LLHand},    {&LGlove, "LGlove", &bodyWear->LGlove},
                          {&shirt, "shirt", &bodyWear->shirt},       {&lowerBody, "lowerBody", &bodyWear->lowerBody},
                          {&RULeg, "RULeg", &bodyWear->RULeg},       {&RLLeg, "RLLeg", &bodyWear->RLLeg},
                          {&LULeg, "LULeg", &bodyWear->LULeg},       {&LLLeg, "LLLeg", &bodyWear->LLLeg},
                          {&RFoot, "RFoot", &bodyWear->RFoot},       {&LFoot, "LFoot", &bodyWear->LFoot}};
    // An empty picture is copied as well, so a part this outfit lacks does not keep the previous
    // outfit's picture. A part without a renderer is skipped.
    for (const Part& part : parts)
        if (engine::SpriteRenderer* r = Named(*part.renderer, root, part.name)) r->sprite = *part.picture;
    if (engine::SpriteMeshRenderer* r = Named(cape, root, "cape")) r->spriteMesh = bodyWear->cape;
    if (engine::SpriteMeshRenderer* r = Named(drape, root, "drape")) r->spriteMesh = bodyWear->drape;
}

void Mannequin::Update() {
    if (BodyWear* outfit = current.Get()) GetTransform()->SetPosition(outfit->GetTransform()->Position());
}
