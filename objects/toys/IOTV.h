#pragma once
// A television whose channels are its state objects, stepped by taps and by its remote. Only its kind
// is set up: it wraps only when the template gives totalStates, shows no state until the first step
// and plays its tap-sound keys as the template gives them. Objects dropped on it from above settle at
// its bottom, in front of it.
#include "objects/taps/IOSimpleTap.h"

namespace Core::Entities {

class IOTV : public IOSimpleTap {
    ENGINE_COMPONENT(IOTV, IOSimpleTap)
public:
    // Only the kind id TV.
    void Init() override;
    // With handleObstruct, an object whose bottom is not below the television's drops to that
    // bottom one unit in front of it; true then.
    bool OnObstructInteractee(IObject* interactee) override;

    bool handleObstruct = true;
};

} // namespace Core::Entities

// The television's remote: each tap plays its pick key and steps the television, wherever the remote
// is (a figure's hand too). It is silent when picked up.
class IOTVRemote : public IOSimple {
    ENGINE_COMPONENT(IOTVRemote, IOSimple)
public:
    // The plain object's set-up and the kind TV_REMOTE; hands may hold it.
    void Init() override;
    // Always taken; without a television it only plays its key (logged once).
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    void PlayPickSound() override {}

    engine::Ref<Core::Entities::IOTV> tv;

private:
    bool warned = false;
};
