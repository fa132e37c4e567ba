#pragma once
// The scene switch: a fixed object that sends the objects queued on it into another interactive system
// of the same scene (a lift to the attic). Content queues them ("SendParcel" with the object's name)
// and sends them ("Switch"); each lands around the target's spawn point at depth 0, joins the target
// system and settles there. Without a target the queue stays as it is.
#include "core/interaction/IObject.h"

#include <string>
#include <vector>

class InteractiveSystem;

class IOSceneSwitch : public IObject {
    ENGINE_COMPONENT(IOSceneSwitch, IObject)
public:
    // Static (never carried); an empty queue. Kind id and release filter stay as the template has them.
    void Init() override;
    // Appends the object to the queue (none is ignored).
    void SendParcel(IObject* parcel);
    // The message form: the movable object of that scene-object name under this switch's system.
    void SendParcelNamed(const std::string& parcelName);
    // "Switch Scene" {"Scene": the target's name}; each queued object still alive goes under the target,
    // to (spawn x + a whole -2..0, spawn y + -2..2, 0), joins the target and is released there; the
    // queue empties.
    void Switch();
    // Every entity on transform and below joins the system found among its parents.
    static void SetISystemRecursisvely(engine::Transform* transform);

    engine::Ref<InteractiveSystem> targetScene;
    engine::Ref<engine::Transform> spawnPoint;
    std::vector<engine::Ref<IObject>> parcels;
};
