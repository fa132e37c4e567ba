#pragma once
// The create-mode handler. So far it prepares entities for create mode and gives the camera; its
// scene routines and back key are empty until the scene-creator palette, the room skins and the room
// thumbnail come.
#include "core/ISystemHandler.h"

class CreatorSystemHandler : public ISystemHandler {
public:
    engine::Routine OnSceneLoaded(engine::Json configData, engine::Json sceneData) override;
    engine::Routine OnSceneUnload(engine::Json& data) override;
    // The scroller's x and the given y, at depth -50 (the scene-creator palette's lift comes with it).
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    // The entity's InitInCreateMode.
    void InitIEntity(IEntity* iEntity) override;
    // Asked for the back key when no object took it and IsActive holds; true when taken.
    bool OnBack() { return false; }

    // While true the back key goes to OnBack.
    bool IsActive = false;
};
