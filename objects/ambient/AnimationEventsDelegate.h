#pragma once
// Turns an animation event into a named message for the components around the animated object: the
// event calls SendEventUpwards or SendEvent with its name, and "AE_" + that name goes out.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <string>

class AnimationEventsDelegate : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationEventsDelegate, engine::Behaviour)
public:
    // "AE_" + eventName to this object and each of its parents.
    void SendEventUpwards(const std::string& eventName);
    // "AE_" + eventName to this object and its active subtree.
    void SendEvent(const std::string& eventName);
};
