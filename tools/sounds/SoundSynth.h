// Short synthesised sounds written as WAV files: the demo content's clips, made at build time.
#pragma once

#include <functional>
#include <string>

namespace sounds {

// A sound from a function of time (seconds to -1..1), with a short attack and an exponential release,
// written whole to dir/sounds/<name>.wav; the clip's name is the game's sound key.
bool Sound(const std::string& dir, const std::string& name, float seconds, const std::function<float(float)>& wave);

// A sound that loops without a click: the wave must hold whole periods of its tones; no fading.
bool LoopSound(const std::string& dir, const std::string& name, float seconds, const std::function<float(float)>& wave);

// A tone gliding from f0 to f1 Hz over `seconds`, then held, at time t.
float Sweep(float t, float f0, float f1, float seconds);

}  // namespace sounds
