// The core tests' scenes, built into this test program too so the world packs' tests use the same rooms.
#include "core/CoreTestScene.cpp"
#include "core/DropTestScene.cpp"
#include "core/TouchTestScene.cpp"
