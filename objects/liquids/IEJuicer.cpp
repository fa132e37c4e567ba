/*
 * Turns a dropped food or a tap into a timed pressing that ends by filling the glass in the
 * neighbouring slot. The colour is kept in liquidColor, which the slot reads back through
 * ILiquidFiller when it fills, so it must be set before the pressing starts. SetSlotStatic keeps
 * press and slot untouchable meanwhile, which also keeps a second pressing from being started by
 * touch. Saving and loading pass the glass through the slot's own accept method.
 */
#include "objects/liquids/IEJuicer.h"

#include "objects/food/IOEatableAdvanced.h"
#include "objects/liquids/IOGlass.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEJuicer, ENGINE_FIELD(slot) ENGINE_FIELD(juicerWithJuice) ENGINE_FIELD(liquidColor))

void IEJuicer::Init() {
    id = ID::JUICER;
    isStatic = true;
    animator = GetSceneObject()->GetComponentInChildren<engine::Animator>(true);
    director = GetSceneObject()->GetComponent<engine::TimelinePlayer>();
    if (!slot) {
        // The parent's children include the juicer itself, so a holder below it can be found as
        // well. The first in child order wins; without a parent the slot stays empty and a
        // pressing fills nothing.
        if (engine::Transform* parent = GetTransform()->Parent())
            for (engine::Transform* sibling : parent->Children())
                if (auto* holder = sibling->GetSceneObject()->GetComponentInChildren<IEMugHolder>(true)) {
                    slot = holder;
                    break;
                }
    }
    engine::Transform* falling = GetTransform()->Find("Juice_controller/Juice_falling");
    juiceRenderer = falling ? falling->GetSceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!juicerWithJuice)
        engine::Log::Warning(GetSceneObject()->Name() + ": no pressing timeline; a pressing takes no time");
}

// At 0 SetSlotStatic skips its wait and fills the glass straight away.
float IEJuicer::PressDuration() const { return juicerWithJuice ? juicerWithJuice->duration : 0; }

void IEJuicer::Press() {
    if (juiceRenderer) juiceRenderer->color = liquidColor;
    if (director && juicerWithJuice) director->Play(juicerWithJuice);
    // The handle is what IsPressing reports on.
    pressing = StartRoutine(SetSlotStatic(PressDuration()));
}

bool IEJuicer::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatableAdvanced*>(interactee);
    // A refusal leaves the food and the last colour untouched.
    if (!food || !food->juiceable) return false;
    // The colour first: a spawnable food is gone after it is used up.
    liquidColor = food->juiceColor;
    food->TryDestroyEatable();
    Press();
    return true;
}

bool IEJuicer::OnTap(engine::Vector2, int) {
    // Until a food has been pressed this is the colour set in the scene, or the default {0, 0, 0,
    // 0}, which is fully transparent.
    if (juiceRenderer) juiceRenderer->color = liquidColor;
    if (director && juicerWithJuice) director->Play(juicerWithJuice);
    // Only a tap plays this state, and only if the animator has it.
    if (engine::Animator* a = animator.Get(); a && a->HasState("anim0")) a->Play("anim0");
    pressing = StartRoutine(SetSlotStatic(PressDuration()));
    return true;
}

engine::Routine IEJuicer::SetSlotStatic(float sec) {
    // Holder and colliders are held as references and tested again after the wait, since any of
    // them may be destroyed during it. The copy of slot also makes sure that the holder switched
    // off is the one switched on again, even if slot changes.
    engine::Ref<IEMugHolder> holder = slot;
    engine::Ref<engine::Collider2D> main(MainCollider());
    engine::Ref<engine::Collider2D> touch(TouchCollider());
    if (main) main->SetEnabled(false);
    if (touch) touch->SetEnabled(false);
    if (holder) holder->EnableColliders(false);
    if (sec > 0) co_await engine::WaitForSeconds(sec);
    if (holder) {
        // With no juice transform given, the holder looks for the source through the movable
        // object that encloses it, so the juicer must lie under that same object.
        holder->FillGlass(nullptr);
        holder->EnableColliders(true);
    }
    if (touch) touch->SetEnabled(true);
    if (main) main->SetEnabled(true);
}

engine::Json IEJuicer::ToJSON(engine::Json) {
    engine::Json record = IObject::ToJSON(engine::Json::object());
    if (!record.is_object()) record = engine::Json::object();
    record["name"] = GetSceneObject()->Name();
    if (IEMugHolder* holder = slot.Get()) {
        std::vector<IOGlass*> glasses = holder->Glasses();
        // Only the first glass is saved, as the slot takes one.
        if (!glasses.empty()) record["children"] = engine::Json::array({glasses.front()->ToJSON(engine::Json())});
    }
    // A record still waiting to be read is passed on, but a glass really in the slot takes
    // precedence.
    if (const engine::Json& kept = waiting.Entry(); kept.is_array() && !record.contains("children"))
        record["children"] = kept;
    return record;
}

void IEJuicer::OnRegistered() {
    IObject::OnRegistered();
    waiting.Read(*this);
}

void IEJuicer::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    IEMugHolder* holder = slot.Get();
    // The slot is tested first, so Init must have found it before a record is handed over.
    if (!holder || waiting.Keep(*this, node)) return;
    // The slot must be in the system before it takes the glass back.
    holder->SetISystem();
    const engine::Json& children = engine::json::Get(node, "children");
    if (!children.is_array()) return;
    InteractiveSystem* system = GetISystem();
    for (const engine::Json& entry : children) {
        if (!entry.is_object()) continue;
        // Without a system nothing can be made, and each entry ends in the warning below.
        IObject* created = system ? system->GenerateIObject(entry) : nullptr;
        if (!created) {
            engine::Log::Warning(GetSceneObject()->Name() + ": the glass in the slot (" +
                                 engine::json::AsString(engine::json::Get(entry, "guid")) + ") cannot be rebuilt");
            continue;
        }
        // The reference shows whether the glass survived being handed over; the plain pointer
        // could not, and must not be used if it did not.
        engine::Ref<IObject> glass(created);
        holder->OnHandleInteractee(created);
        if (glass) created->FromJSON(entry);
    }
}
