#pragma once
// The princess castle's tissue, kept in the library until that world's pack has its own: a plain
// object that toilets take too, and that goes for good when thrown away.
#include "core/interaction/IOSimple.h"

namespace PrincessCastle {

class IOTissue : public IOSimple {
    ENGINE_COMPONENT(IOTissue, IOSimple)
public:
    // The plain object's set-up, kind TISSUE, and TOILET added to the plain filter.
    void Init() override;
    // Destroys the tissue's scene object; true.
    bool OnDump() override;
};

} // namespace PrincessCastle
