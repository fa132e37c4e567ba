#pragma once
// A basket the child carries about with toys in it (IOBasket), and the low shelf that is only put on
// the floor, in a hand or on another box (IOShelf). Both play their sound keys as the template sets
// them.
#include "objects/containers/IOContainer.h"

class IOBasket : public IOContainer {
    ENGINE_COMPONENT(IOBasket, IOContainer)
public:
    // Kind BASKET and the basket filter; the keys are not resolved, so they sound only when the
    // scene's sound player already holds them.
    void Init() override;
    // Destroys every held object, in order of arrival, and empties Child.
    void RemoveChildren();
};

class IOShelf : public IOBasket {
    ENGINE_COMPONENT(IOShelf, IOBasket)
public:
    // The basket's set-up without WALL, GROUNDSURFACE and GAP.
    void Init() override;
};
