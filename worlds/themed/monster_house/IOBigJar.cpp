/*
 * Pours juice into the glass in the jar's slot and carries that glass through saving and loading.
 * A tap on an occupied slot starts a routine that switches the colliders off, waits, has the slot
 * fill its glass and switches the colliders on again. A saved glass is rebuilt at once when that
 * is possible; otherwise its record waits until registration, and a save made in between writes
 * the waiting record out again.
 */
#include "worlds/themed/monster_house/IOBigJar.h"

#include "objects/liquids/IOGlass.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOBigJar, "MonsterHouse::IOBigJar", MonsterHouse_IOBigJar, ENGINE_FIELD(liquidColor)
                          ENGINE_FIELD(slots) ENGINE_FIELD(anim))

namespace {
const std::string kPourSound = "water or juice pouring sound";
}

void IOBigJar::Init() {
    id = ID::BIG_JAR;
    isStatic = true;
    if (!anim) anim = GetSceneObject()->GetComponent<engine::Animator>();
    // The methods below work through slot, not slots, so the slot named by the template takes
    // effect only from here on.
    slot = slots;
    if (auto* sprite = GetSceneObject()->GetComponent<engine::SpriteRenderer>()) sprite->color = liquidColor;
}

void IOBigJar::PlaySound(const std::string& key) {
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (audio && !key.empty()) audio->PlayOneShot(audio->GetAudioClip(key));
}

bool IOBigJar::OnTap(engine::Vector2, int) {
    IEMugHolder* holder = slot.Get();
    if (!holder || !holder->IsOccupied()) return false;
    if (engine::Animator* a = anim.Get()) a->Play("JuiceAnim");
    PlaySound(kPourSound);
    pouring = StartRoutine(SetSlotStatic(FILL_WAIT));
    return true;
}

engine::Routine IOBigJar::SetSlotStatic(float sec) { return Pour(slot, sec); }

// The routine holds its own references: holder is a copy and main is fetched once, so what is
// switched off before the wait is what is switched on after it, even if slot is pointed elsewhere
// meanwhile. A sec of 0 or less fills without waiting.
engine::Routine IOBigJar::Pour(engine::Ref<IEMugHolder> holder, float sec) {
    engine::Ref<engine::Collider2D> main(MainCollider());
    if (main) main->SetEnabled(false);
    if (holder) holder->EnableColliders(false);
    if (sec > 0) co_await engine::WaitForSeconds(sec);
    // Tested again because the slot may have gone during the wait.
    if (holder) {
        // No source named: the slot finds the filler that encloses it, this jar.
        holder->FillGlass(nullptr);
        holder->EnableColliders(true);
    }
    if (main) main->SetEnabled(true);
}

void IOBigJar::OnRegistered() {
    IObject::OnRegistered();
    if (IEMugHolder* holder = slot.Get(); holder && !holder->GetISystem()) holder->SetISystem(GetISystem());
    // Comes after the slot has joined the system, because rebuilding a waiting glass may drop it
    // into the slot.
    waiting.Read(*this);
}

engine::Json IOBigJar::ToJSON(engine::Json node) {
    engine::Json record = IObject::ToJSON(std::move(node));
    if (IEMugHolder* holder = slot.Get()) {
        std::vector<IOGlass*> glasses = holder->Glasses();
        if (!glasses.empty()) record[ChildRecords::kChildren] = engine::Json::array({glasses.front()->ToJSON(engine::Json())});
    }
    // A glass in the slot has already written the children entry and wins; with none there, the
    // waiting record goes back out, so that saving early does not lose the glass.
    if (const engine::Json& kept = waiting.Entry(); kept.is_array() && !record.contains(ChildRecords::kChildren))
        record[ChildRecords::kChildren] = kept;
    return record;
}

void IOBigJar::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    IEMugHolder* holder = slot.Get();
    if (!holder || waiting.Keep(*this, node)) return;
    if (!holder->GetISystem()) holder->SetISystem(GetISystem());
    engine::Ref<IEMugHolder> kept(holder);
    ChildRecords::Rebuild(
        GetISystem(), engine::json::Get(node, ChildRecords::kChildren),
        [kept](IObject* glass, const engine::Json& record) {
            engine::Ref<IObject> made(glass);
            // The rebuild's own drop may have put it in the slot already; otherwise the slot's drop
            // takes it, refusing a second record or anything but a glass.
            const bool inSlot = kept && glass->GetTransform()->Parent() == kept->GetTransform();
            // The parent test comes first, so that a glass already in the slot is not dropped a
            // second time, refused and destroyed.
            if (!kept || (!inSlot && !kept->OnHandleInteractee(glass))) {
                engine::Log::Warning("IOBigJar: the slot refuses a saved " + glass->GetSceneObject()->Name());
                glass->DestroySceneObject();
                return;
            }
            // The glass reads its own record only once it has its place, and only if it outlived
            // the drop.
            if (made) glass->FromJSON(record);
        });
}

} // namespace MonsterHouse
