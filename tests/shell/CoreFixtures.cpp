// The core tests' scenes, built into this test program too so the shell's room entities are tried in
// the same rooms.
#include "core/CoreTestScene.cpp"
#include "core/TouchTestScene.cpp"
