#pragma once
// The camera scroller of a scene. So far it holds the camera position it hands out each frame;
// limits, tracks, panning and the touch handling come with the scroller work.
#include "core/IObject.h"

class IOScrollingObject : public IObject {
    ENGINE_COMPONENT(IOScrollingObject, IObject)
public:
    // The camera position this scroller hands out (x and y; the mode supplies the depth).
    engine::Vector3 camPosition;
};
