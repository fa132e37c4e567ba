#pragma once
// Compiled by ctest with the core's include root only: the shell sits above the core, so this include
// must not be found.
#include "shell/flow/GameManager_2.h"
