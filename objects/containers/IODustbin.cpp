#include "objects/containers/IODustbin.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IODustbin, ENGINE_FIELD(baseLine) ENGINE_FIELD(isClosed) ENGINE_FIELD(boomBoom))
ENGINE_REGISTER(IODustbinTop)

namespace {
// How far in front of the base line the lid sits, so it draws over the bin.
constexpr float kLidInFront = 0.01f;

// True when a respawning object would come back overlapping the bin: it would be thrown away again
// each time it returned, and never be seen again.
bool ComesBackInto(const IODustbin& bin, IObject& object) {
    auto* simple = dynamic_cast<IOSimple*>(&object);
    if (!simple || !simple->respawnable) return false;
    engine::Vector3 shift = simple->StartPosition() - simple->Position();
    return simple->Left() + shift.x < bin.Right() && simple->Right() + shift.x > bin.Left() &&
           simple->Bottom() + shift.y < bin.Top() && simple->Top() + shift.y > bin.Bottom();
}
} // namespace

void IODustbin::Init() {
    IOSimple::Init();
    id = ID::DUSTBIN;
    onReleaseFilter.AddInteractors({ID::DUSTBIN_TOP});
    boomBoom = GetSceneObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) pickSound = audio->GetAudioKey(pickSound, "trash sound");
    if (engine::ParticleSystem* effect = boomBoom.Get()) effect->Stop();
}

bool IODustbin::OnHandleInteractee(IObject* interactee) {
    if (isClosed || !interactee) return false;
    const float floor = GetTransform()->TransformPoint(baseLine).y;
    if (interactee->id == ID::DUSTBIN_TOP) {
        interactee->SetParent(this, nullptr);
        engine::Vector3 onFloor = GetTransform()->InverseTransformPoint(interactee->PositionAfterSettingBottom(floor));
        interactee->MoveTo({baseLine.x, onFloor.y, baseLine.z - kLidInFront}, nullptr, true);
        isClosed = true;
        return true;
    }
    if (ComesBackInto(*this, *interactee) || !interactee->OnDump()) return false;
    if (engine::ParticleSystem* effect = boomBoom.Get()) effect->Play();
    if (!pickSound.empty())
        if (InteractiveSystem* system = GetISystem(); SoundManager* audio = system ? system->Audio() : nullptr)
            audio->PlayOneShot(pickSound, 1);
    return true;
}

void IODustbinTop::Init() {
    IOSimple::Init();
    id = ID::DUSTBIN_TOP;
    onReleaseFilter.AddInteractors({ID::DUSTBIN});
}

void IODustbinTop::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    if (IEntity* current = Parent(); current && current->id == ID::DUSTBIN)
        if (auto* bin = dynamic_cast<IODustbin*>(current)) bin->isClosed = false;
    IOSimple::SetParent(newParent, parentTransform);
}
