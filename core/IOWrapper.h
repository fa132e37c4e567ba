#pragma once
// Furniture made of several entities, moved as one group in create mode. So far only its place in
// the hierarchy and its template guid count: a seat or bed inside it is named by the wrapper's guid.
// Its parts list, mode preparations and record come with the furniture-wrapper work.
#include "core/IObject.h"

class IOWrapper : public IObject {
    ENGINE_COMPONENT(IOWrapper, IObject)
};
