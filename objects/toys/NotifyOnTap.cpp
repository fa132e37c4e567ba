/*
 * Sends the same upward message on enabling and disabling, after the base class has handled the
 * change; an empty name sends nothing.
 */
#include "objects/toys/NotifyOnTap.h"

#include "engine/scene/Messages.h"

ENGINE_REGISTER(NotifyOnTap, ENGINE_FIELD(Callback_Function))

void NotifyOnTap::OnEnable() {
    IObject::OnEnable();
    Notify();
}

void NotifyOnTap::OnDisable() {
    IObject::OnDisable();
    Notify();
}

void NotifyOnTap::Notify() {
    if (!Callback_Function.empty()) engine::SendMessageUpwards(GetSceneObject(), Callback_Function);
}
