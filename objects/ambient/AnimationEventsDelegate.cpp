/*
 * Passes a named event on as an engine message, up or down the hierarchy from this object. Both
 * methods are registered as messages too, so they can be reached by name.
 */
#include "objects/ambient/AnimationEventsDelegate.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"

#include <exception>

ENGINE_REGISTER(AnimationEventsDelegate)
ENGINE_MESSAGES(AnimationEventsDelegate, ENGINE_MESSAGE(SendEventUpwards) ENGINE_MESSAGE(SendEvent))

void AnimationEventsDelegate::SendEventUpwards(const std::string& eventName) {
    // A std::exception from delivery ends here as an error line, so the sender carries on.
    try {
        engine::SendMessageUpwards(GetSceneObject(), "AE_" + eventName);
    } catch (const std::exception& e) {
        engine::LogLine(engine::LogLevel::Error) << "AnimationEventsDelegate AE_" << eventName << ": " << e.what();
    }
}

void AnimationEventsDelegate::SendEvent(const std::string& eventName) {
    try {
        engine::BroadcastMessage(GetSceneObject(), "AE_" + eventName);
    } catch (const std::exception& e) {
        engine::LogLine(engine::LogLevel::Error) << "AnimationEventsDelegate AE_" << eventName << ": " << e.what();
    }
}
