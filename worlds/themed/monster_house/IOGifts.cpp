/*
 * Settles a dropped instrument on a stand. Each drop handler first goes through Seat, which turns
 * away other objects and makes the stand the parent; only then is the instrument placed, because
 * its local position has to be counted from the stand. Saving and loading run the plain object's
 * step first and then hand over to the held-objects helper.
 */
#include "worlds/themed/monster_house/IOGifts.h"

#include "objects/seats/IOChair.h"

#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOMusicInstrument, "MonsterHouse::IOMusicInstrument", MonsterHouse_IOMusicInstrument)
ENGINE_REGISTER_NAMED(IOGifts, "MonsterHouse::IOGifts", MonsterHouse_IOGifts, ENGINE_FIELD(baseLine))
ENGINE_REGISTER_NAMED(IOGiftsHolder, "MonsterHouse::IOGiftsHolder", MonsterHouse_IOGiftsHolder)

void IOMusicInstrument::Init() {
    IOSimple::Init();
    id = ID::MUSIC_INSTRUMENT;
    onReleaseFilter.AddInteractors({ID::GIFT});
}

void IOGifts::Init() {
    id = ID::GIFT;
    isStatic = true;
}

bool IOGifts::Seat(IObject* interactee) {
    if (!interactee || interactee->id != ID::MUSIC_INSTRUMENT) return false;
    // The id alone decides acceptance. An object with this id but another class is still parented,
    // and musicalInstrument keeps its earlier value.
    if (auto* instrument = dynamic_cast<IOMusicInstrument*>(interactee)) musicalInstrument = instrument;
    interactee->SetParent(this);
    return true;
}

bool IOGifts::OnHandleInteractee(IObject* interactee) {
    if (!Seat(interactee)) return false;
    engine::Vector3 local = interactee->GetTransform()->LocalPosition();
    interactee->GetTransform()->SetLocalPosition({local.x, local.y, 0});
    const engine::Vector3 here = GetTransform()->Position();
    engine::Vector3 target = interactee->PositionAfterSettingBottom(here.y);
    // The stand's own depth replaces whatever depth the bottom calculation returned.
    target.z = here.z;
    interactee->MoveTo(target);
    return true;
}

bool IOGiftsHolder::OnHandleInteractee(IObject* interactee) {
    if (!Seat(interactee)) return false;
    interactee->MoveTo(Seats::HoldingTarget(baseLine, interactee), nullptr, true);
    return true;
}

void IOGifts::OnRegistered() {
    IOSimple::OnRegistered();
    held.Registered(*this);
}

engine::Json IOGifts::ToJSON(engine::Json node) { return held.Write(*this, IOSimple::ToJSON(std::move(node))); }

void IOGifts::FromJSON(const engine::Json& node) {
    IOSimple::FromJSON(node);
    held.Read(*this, node);
}

} // namespace MonsterHouse
