/*
 * Reads merge recipes from JSON and merges two entities whose MergeIds make up a recipe. A loader
 * registered at program start turns a file into a MergerScriptable; FindRecipe searches the asset
 * that CoreAssets supplies, and MergredID instantiates the recipe's template at the interactor's
 * position. The parties are deactivated only once the copy exists, so a failed merge leaves them
 * as they were.
 */
#include "core/combine/MergerSystem.h"

#include "core/ports/CoreAssets.h"
#include "core/interaction/IObject.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(MergerSystem)

namespace {
// Gives no value for a name that is not a MergeID, which lets FromJson drop the recipe.
std::optional<ID::MergeID> IngredientOf(const engine::Json& value) {
    return engine::json::EnumFromName<ID::MergeID>(engine::json::AsString(value));
}

// Initializing this constant runs the lambda, and that is what registers the loader; its value is
// never read, hence maybe_unused.
const bool registered [[maybe_unused]] = [] {
    engine::AssetLoaders::Register<MergerScriptable>(
        [](const engine::LoadRequest& r) -> std::shared_ptr<MergerScriptable> {
            // Names the file in log lines: pack "base" and path "merge.json" give
            // "base/merge.json", and without a pack the path stands alone.
            std::string file = (r.pack ? r.pack->Name() + "/" : std::string()) + r.path;
            auto doc = engine::json::Parse(r.Text());
            if (!doc) {
                engine::LogLine(engine::LogLevel::Warning) << "merge recipes " << file << ": not valid JSON";
                return nullptr;
            }
            return MergerScriptable::FromJson(*doc, file);
        },
        {".json"});
    return true;
}();
} // namespace

std::shared_ptr<MergerScriptable> MergerScriptable::FromJson(const engine::Json& doc, std::string_view file) {
    auto asset = std::make_shared<MergerScriptable>();
    const engine::Json& items = engine::json::Get(doc, "mergerItems");
    // A missing or non-array mergerItems counts as zero, so the result is an asset without
    // recipes, not null.
    size_t count = items.is_array() ? items.size() : 0;
    if (count > MaxRecipes) {
        engine::LogLine(engine::LogLevel::Warning) << "merge recipes " << file << ": " << count << " recipes; only the first "
                                                   << MaxRecipes << " are read";
        count = MaxRecipes;
    }
    for (size_t i = 0; i < count; ++i) {
        const engine::Json& item = items[i];
        auto a = IngredientOf(engine::json::Get(item, "A"));
        auto b = IngredientOf(engine::json::Get(item, "B"));
        // One bad ingredient drops only its own recipe. The index logged is the place in the file,
        // which can differ from the place in mergerItems once a recipe has been left out.
        if (!a || !b) {
            engine::LogLine(engine::LogLevel::Warning) << "merge recipe " << i << ": unknown ingredient, left out";
            continue;
        }
        asset->mergerItems.push_back({*a, *b, engine::json::AsString(engine::json::Get(item, "path"))});
    }
    return asset;
}

// Returns the first recipe that names the pair in either order. The pointer leads into the asset's
// list and this method's own hold on the asset ends on return, so it is good only while something
// else keeps the asset.
const MergeItems* MergerSystem::FindRecipe(const IEntity* interactee, const IEntity* interactor) const {
    if (!interactee || !interactor) return nullptr;
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<MergerScriptable> recipes = assets ? assets->MergerDataAsset() : nullptr;
    if (!recipes) return nullptr;
    for (const MergeItems& item : recipes->mergerItems)
        if ((item.A == interactee->MergeId && item.B == interactor->MergeId) ||
            (item.A == interactor->MergeId && item.B == interactee->MergeId))
            return &item;
    return nullptr;
}

IEntity* MergerSystem::OnMergerSystem(IEntity* interactee, IEntity* interactor) {
    return MergredID(interactee, interactor);
}

IEntity* MergerSystem::MergredID(IEntity* interactee, IEntity* interactor) {
    const MergeItems* recipe = FindRecipe(interactee, interactor);
    if (!recipe) return nullptr;
    std::string path = recipe->path; // the asset may go while the result wakes
    // Instance needs no null check here: FindRecipe returns a recipe only when there is one.
    std::shared_ptr<engine::Prefab> prefab = CoreAssets::Instance()->LoadTemplateByPath(path);
    IObject* result = prefab ? prefab->GetComponent<IObject>() : nullptr;
    InteractiveSystem* system = interactor->GetISystem() ? interactor->GetISystem() : interactee->GetISystem();
    if (!result || !system) {
        engine::LogLine(engine::LogLevel::Warning)
            << "MergredID: " << (result ? "no interactive system" : "no movable-object template at " + path);
        return nullptr;
    }
    // The copy becomes a child of the system, not of the interactor's parent, so it takes the
    // world position; the interactor's rotation is not carried over.
    IObject* copy = engine::World::Instantiate(result, interactor->GetTransform()->Position(),
                                               engine::Quaternion::Identity(), system->GetTransform());
    if (!copy) return nullptr;
    copy->SetISystem();
    // The parties are switched off, not destroyed, and this comes last because the copy's position
    // is read from the interactor.
    interactee->GetSceneObject()->SetActive(false);
    interactor->GetSceneObject()->SetActive(false);
    return copy;
}
