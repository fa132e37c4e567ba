#pragma once
// Food of the small kitchen: cut on the chopping pad, cooked in the oven, juiced and combined with
// another food. Every change replaces the food by a new object from a template in the same place; the
// used-up food is destroyed when a spawner made it, otherwise sent away and back at its start after 5 s.
#include "objects/food/IOEatable.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"

#include <memory>
#include <vector>

class IOEatableAdvanced : public IOEatable {
    ENGINE_COMPONENT(IOEatableAdvanced, IOEatable)
public:
    // Seconds a used-up fixed food stays away.
    static constexpr float RESPAWN_WAIT = 5;

    // The food's set-up, the kitchen kinds added to the filter, the renderers cached, the colour flags.
    void Init() override;
    // Combination with a food dropped on this one: true when both share a product.
    bool OnHandleInteractee(IObject* interactee) override;
    // TryDestroyEatable; true, so the trash does nothing more with it.
    bool OnDump() override;
    // While it is away respawning it is written at its start position.
    engine::Json ToJSON(engine::Json node) override;

    // True when interactee's products and this food's share a template; index names it in this array.
    bool IsMatch(IOEatableAdvanced* interactee);
    // Clears cutable and, with a cut form, replaces the food by it on the next frame.
    void ProcessCutting();
    // Replaces the food by its cooked form after sec seconds, or only hides it that long.
    void PrepareEatable(float sec);
    // Timed routine: the main collider off for sec seconds, then cuttable when a cut form exists.
    engine::Routine ActiveEatable(float sec);
    // A spawnable food is destroyed at once; a fixed one respawns.
    void TryDestroyEatable();
    static bool IsDefaultColor(engine::Color color);
    void enableRenderers();
    void disableRenderers();

    // Timed routine: hides the food, waits delay (0: the next frame) and puts the template's object in
    // its place; the food itself is destroyed or respawns a frame later.
    engine::Routine InstantiateObject(std::shared_ptr<engine::Prefab> prefab, float delay);
    // Timed routine: shown again, moved away by deltaPosForChangePosition, 5 s, back at its start.
    engine::Routine ChangePosition();
    // Timed routine: hidden for sec seconds, nothing else changes.
    engine::Routine RespawnSameObject(float sec);

    bool Cutable() const { return cutable; }
    void SetCutable(bool value) { cutable = value; }
    bool Juiceable() const { return juiceable; }
    bool Prepared() const { return prepared; }
    bool Cutted() const { return cutted; }
    bool InteractableWithPot() const { return interactableWithPot; }
    // True while a used-up fixed food is away, waiting to come back.
    bool IsRespawning() const { return respawning; }

    std::shared_ptr<engine::Prefab> cuttedPrefab;
    std::shared_ptr<engine::Prefab> preparedEatablePrefab;
    std::vector<std::shared_ptr<engine::Prefab>> processedEatable;
    engine::Color juiceColor{0, 0, 0, 0};
    engine::Color eatableColor{0, 0, 0, 0};
    bool spawnable = false;
    bool cutable = false;
    bool juiceable = false;
    bool prepared = false;
    bool cutted = false;
    bool interactableWithPot = false;
    int eatableId = 0;
    int index = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    engine::Vector3 deltaPosForChangePosition{0, 100, 0};

private:
    bool respawning = false;
    void SetShown(bool shown);
};
