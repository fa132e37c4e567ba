#include "objects/containers/IOBasket.h"

ENGINE_REGISTER(IOBasket)
ENGINE_REGISTER(IOShelf)

void IOBasket::Init() {
    id = ID::BASKET;
    onReleaseFilter.AddInteractors(
        {ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::CHARACTER_HAND, ID::BOUNDARIES, ID::SIMPLE, ID::GAP});
}

void IOBasket::RemoveChildren() {
    // A copy: destroying may run code that changes the list.
    std::vector<engine::Ref<IObject>> held = Child;
    for (const engine::Ref<IObject>& object : held)
        if (IObject* o = object.Get()) o->DestroySceneObject();
    Child.clear();
}

void IOShelf::Init() {
    IOBasket::Init();
    onReleaseFilter.RemoveInteractors({ID::WALL, ID::GROUNDSURFACE, ID::GAP});
}
