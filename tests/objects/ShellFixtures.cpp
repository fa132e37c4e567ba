// The shell tests' fixture, built into this test program too for the secret places' scenes.
#include "shell/ShellFixture.cpp"
