/*
 * Seats a disc on a gramophone or holder and switches the playing look with it. Both receivers
 * pass their own fields to DiscSeat, so the rules for taking and losing a disc exist once. Take
 * stores the disc in the receiver's cd, and Left later uses that reference to put the sprite's
 * order back. Init has to run before a disc arrives, since it finds the animator and hides the
 * sparkles.
 */
#include "worlds/themed/monster_house/IOGramophone.h"

#include "objects/seats/IOChair.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOGramophoneCD, "MonsterHouse::IOGramophoneCD", MonsterHouse_IOGramophoneCD, ENGINE_FIELD(cd_sprite))
ENGINE_REGISTER_NAMED(IOGramophone, "MonsterHouse::IOGramophone", MonsterHouse_IOGramophone, ENGINE_FIELD(anim)
                          ENGINE_FIELD(particles) ENGINE_FIELD(isInstrument) ENGINE_FIELD(holdPoint))
ENGINE_REGISTER_NAMED(IOCDHolder, "MonsterHouse::IOCDHolder", MonsterHouse_IOCDHolder, ENGINE_FIELD(particles)
                          ENGINE_FIELD(isInstrument) ENGINE_FIELD(holdPoint) ENGINE_FIELD(gramaphone))
ENGINE_MESSAGES(IOGramophone, ENGINE_MESSAGE(playMusic))
ENGINE_MESSAGES(IOCDHolder, ENGINE_MESSAGE(playMusic))

namespace {
constexpr int kPlayingOrder = 6;

bool Occupied(const IObject& receiver) {
    // Looks at direct children only. A child without an IObject, such as a plain sprite, does not
    // fill the seat, while an interactive object of a kind other than a disc does.
    for (engine::Transform* child : receiver.GetTransform()->Children())
        if (child->GetSceneObject()->GetComponent<IObject>()) return true;
    return false;
}
} // namespace

void IOGramophoneCD::Init() {
    IOSimple::Init();
    id = ID::GRAMOPHONE_CD;
    // A sprite set beforehand is kept; the component on the disc's own object is only a fallback.
    if (!cd_sprite) cd_sprite = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = cd_sprite.Get()) sprite->sortingOrder = 0;
    onReleaseFilter.AddInteractors({ID::CD_HOLDER});
}

void IOGramophoneCD::PlayPickSound() {
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot(audio->GetAudioClip("disk"));
}

bool DiscSeat::Take(IObject& receiver, IObject* interactee, engine::Ref<IOGramophoneCD>& cd, engine::Animator* anim,
                    engine::SceneObject* particles, bool isInstrument, engine::Vector3 holdPoint) {
    auto* disc = dynamic_cast<IOGramophoneCD*>(interactee);
    // Occupancy has to be tested before SetParent below, otherwise the incoming disc would itself
    // count as the occupant. A null interactee fails the cast and ends here too.
    if (!disc || disc->id != ID::GRAMOPHONE_CD || Occupied(receiver)) return false;
    cd = disc;
    disc->SetParent(&receiver);
    // Without isInstrument or particles the disc is still seated, just without the playing look.
    // The animator is optional even when both are present.
    if (isInstrument && particles) {
        if (anim) anim->Play("anim1");
        if (engine::SpriteRenderer* sprite = disc->cd_sprite.Get()) sprite->sortingOrder = kPlayingOrder;
        particles->SetActive(true);
    }
    disc->MoveTo(Seats::HoldingTarget(holdPoint, disc), nullptr, true);
    return true;
}

void DiscSeat::Left(IEntity* child, IOGramophoneCD* cd, engine::Animator* anim, engine::SceneObject* particles,
                    bool isInstrument) {
    // Repeats the condition under which Take starts the look, so a receiver that never started it
    // leaves the disc's sorting order alone. Other children leaving are ignored.
    if (!dynamic_cast<IOGramophoneCD*>(child) || !isInstrument || !particles) return;
    if (anim) anim->Play("anim0");
    if (engine::SpriteRenderer* sprite = cd ? cd->cd_sprite.Get() : nullptr) sprite->sortingOrder = 0;
    particles->SetActive(false);
}

void IOGramophone::Init() {
    id = ID::CD_HOLDER;
    if (!anim) anim = GetSceneObject()->GetComponent<engine::Animator>();
    isStatic = true;
    if (engine::SceneObject* p = particles.Get()) p->SetActive(false);
}

bool IOGramophone::OnHandleInteractee(IObject* interactee) {
    return DiscSeat::Take(*this, interactee, cd, anim.Get(), particles.Get(), isInstrument, holdPoint);
}

void IOGramophone::OnChildRemoved(IEntity* child) {
    DiscSeat::Left(child, cd.Get(), anim.Get(), particles.Get(), isInstrument);
}

bool IOGramophone::OnTap(engine::Vector2 worldPos, int pointerId) {
    // The base result is dropped, so a tap counts as handled whatever the tap-state step returned.
    IOSimpleTap::OnTap(worldPos, pointerId);
    return true;
}

void IOGramophone::OnRegistered() {
    IOSimpleTap::OnRegistered();
    held.Registered(*this);
}

engine::Json IOGramophone::ToJSON(engine::Json node) { return held.Write(*this, IOSimpleTap::ToJSON(std::move(node))); }

void IOGramophone::FromJSON(const engine::Json& node) {
    IOSimpleTap::FromJSON(node);
    held.Read(*this, node);
}

void IOCDHolder::Init() {
    id = ID::CD_HOLDER;
    // The animation plays on the linked gramophone's object, while the disc lies on the holder.
    // Without a link anim keeps its value, and if that is null the sparkles and sorting order
    // still work.
    if (IOGramophone* g = gramaphone.Get()) anim = g->GetSceneObject()->GetComponent<engine::Animator>();
    isStatic = true;
    if (engine::SceneObject* p = particles.Get()) p->SetActive(false);
}

bool IOCDHolder::OnHandleInteractee(IObject* interactee) {
    return DiscSeat::Take(*this, interactee, cd, anim.Get(), particles.Get(), isInstrument, holdPoint);
}

void IOCDHolder::OnChildRemoved(IEntity* child) {
    DiscSeat::Left(child, cd.Get(), anim.Get(), particles.Get(), isInstrument);
}

void IOCDHolder::OnRegistered() {
    IOSimple::OnRegistered();
    held.Registered(*this);
}

engine::Json IOCDHolder::ToJSON(engine::Json node) { return held.Write(*this, IOSimple::ToJSON(std::move(node))); }

void IOCDHolder::FromJSON(const engine::Json& node) {
    IOSimple::FromJSON(node);
    held.Read(*this, node);
}

} // namespace MonsterHouse
