#pragma once
// The scene's merge resolver: pairs of merge ingredients (eggs, soap, cloth, fish, bread) whose
// objects, dropped together, become a result object loaded from the content packs. The recipes are
// an editor data asset that the content loader holds (CoreAssets::MergerDataAsset).
#include "core/interaction/ID.h"

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IEntity;

// One recipe: two ingredients, in either order, and the asset path of the result template.
struct MergeItems {
    ID::MergeID A{};
    ID::MergeID B{};
    std::string path;

    ENGINE_STRUCT_FIELDS(MergeItems, ENGINE_FIELD(A) ENGINE_FIELD(B) ENGINE_FIELD(path))
};

// The recipe asset: {"mergerItems": [{"A": "EGG1", "B": "FISH", "path": "..."}]}, ingredients by name.
class MergerScriptable {
public:
    // The recipes of a document; an entry with an unknown ingredient is left out with a log line.
    // Recipes one file may hold; the rest are left out with a log line naming the file.
    static constexpr size_t MaxRecipes = 4096;
    static std::shared_ptr<MergerScriptable> FromJson(const engine::Json& doc, std::string_view file = "merge recipes");

    std::vector<MergeItems> mergerItems;
};

class MergerSystem : public engine::Behaviour {
    ENGINE_COMPONENT(MergerSystem, engine::Behaviour)
public:
    // Called once by the interactive system's creation; nothing of the merge depends on it.
    void Init() {}
    // The merge result of the pair, or none: answers MergredID.
    IEntity* OnMergerSystem(IEntity* interactee, IEntity* interactor);
    // Makes the result of the first recipe naming the pair at the interactor's place and deactivates
    // both inputs; none (and no change) without a recipe or when the result cannot be made.
    IEntity* MergredID(IEntity* interactee, IEntity* interactor);
    // The first recipe naming the pair, in either order, or none; changes nothing.
    const MergeItems* FindRecipe(const IEntity* interactee, const IEntity* interactor) const;
};
