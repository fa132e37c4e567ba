#pragma once
// Tells its parents when its object is shown or hidden: the message named Callback_Function goes to
// its own object and up through its parents each time it is enabled and disabled. No tap behaviour.
#include "core/interaction/IObject.h"

#include <string>

class NotifyOnTap : public IObject {
    ENGINE_COMPONENT(NotifyOnTap, IObject)
public:
    // Nothing: the kind id is the template's.
    void Init() override {}
    void OnEnable() override;
    void OnDisable() override;

    std::string Callback_Function;

private:
    void Notify();
};
