#pragma once
// A sound as objects describe it in the editor: a sound key, its volume and whether an object that
// plays it on its own audio source loops it.
#include "engine/scene/Reflection.h"

#include <string>

class AudioObject {
public:
    std::string Key;  // sound key; empty: no sound
    float volume = 1;

    bool Loop() const { return loop; }

    ENGINE_STRUCT_FIELDS(AudioObject, ENGINE_FIELD(Key) ENGINE_FIELD(loop) ENGINE_FIELD(volume))

private:
    bool loop = false;
};
