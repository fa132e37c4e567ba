/*
 * Extends the plain object's set-up with its own kind and toilets as takers; OnDump always reports
 * success.
 */
#include "objects/seats/IOTissue.h"

ENGINE_REGISTER_NAMED(PrincessCastle::IOTissue, "PrincessCastle::IOTissue", PrincessCastle_IOTissue)

namespace PrincessCastle {

void IOTissue::Init() {
    IOSimple::Init();
    id = ID::TISSUE;
    onReleaseFilter.AddInteractors({ID::TOILET});
}

bool IOTissue::OnDump() {
    DestroySceneObject();
    return true;
}

} // namespace PrincessCastle
