#pragma once
// Compiled by ctest with the core's include root only: the core and the engine below it are found.
#include "core/interaction/InteractiveSystem.h"
