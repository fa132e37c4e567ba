#pragma once
// A service of the plug-in that starts asynchronously: the manager runs its Init routine on the host
// behaviour and does not wait for it; IsReady turns true when its start-up has finished.
#include "engine/scene/Routine.h"

#include <atomic>
#include <memory>

namespace OvraPlugin::Core {

class Module {
public:
    virtual ~Module() = default;

    // The start-up routine; the plug-in manager starts it once.
    virtual engine::Routine Init() = 0;
    // When the asset is enabled (made): not ready until its start-up finishes.
    virtual void OnEnable() { SetReady(false); }

    // Read on the main thread; a start-up continuation may set it from a thread of its service.
    bool IsReady() const { return ready->load(); }

protected:
    void SetReady(bool value) { ready->store(value); }
    // Shared with continuations that may answer after the module is gone.
    std::shared_ptr<std::atomic<bool>> ReadyFlag() const { return ready; }

private:
    std::shared_ptr<std::atomic<bool>> ready = std::make_shared<std::atomic<bool>>(false);
};

} // namespace OvraPlugin::Core
