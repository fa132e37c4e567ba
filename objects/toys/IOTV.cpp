/*
 * Gives the television its kind and a resting level for objects dropped on it, and lets the remote
 * step its channel through the tv reference. The remote raises the state and calls UpdateState
 * directly, so the television's own OnTap takes no part.
 */
#include "objects/toys/IOTV.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Log.h"

// isStatic as a template field: a television that stands in its furniture is tapped, never carried off.
ENGINE_REGISTER_NAMED(Core::Entities::IOTV, "Core::Entities::IOTV", Core_Entities_IOTV, ENGINE_FIELD(handleObstruct)
                          b.Field("isStatic", static_cast<bool Self::*>(&Self::isStatic));)
ENGINE_REGISTER(IOTVRemote, ENGINE_FIELD(tv))

namespace Core::Entities {

void IOTV::Init() { id = ID::TV; }

bool IOTV::OnObstructInteractee(IObject* interactee) {
    if (!handleObstruct || !interactee) return false;
    // With the television's bottom at 0, an object whose bottom is at -0.5 is refused and one at 0
    // or higher is dropped to 0.
    if (interactee->Bottom() < Bottom()) return false;
    interactee->DropTo(Bottom(), GetTransform()->Position().z - 1);
    return true;
}

} // namespace Core::Entities

void IOTVRemote::Init() {
    IOSimple::Init();
    id = ID::TV_REMOTE;
    // The check keeps a filter that already matches the hand from getting it a second time.
    if (!onReleaseFilter.IsMatch(ID::CHARACTER_HAND)) onReleaseFilter.AddInteractors({ID::CHARACTER_HAND});
}

bool IOTVRemote::OnTap(engine::Vector2 worldPos, int pointerId) {
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr; audio && !pickSound.empty()) audio->PlayOneShot(pickSound, 1);
    if (Core::Entities::IOTV* television = tv.Get()) {
        television->SetCurrentState(television->CurrentState() + 1);
        television->UpdateState();
    } else if (!warned) {
        engine::Log::Warning(GetSceneObject()->Name() + ": the remote has no television");
        warned = true;
    }
    return true;
}
