/*
 * Registers both markers, with their offsets and angle as template fields.
 */
#include "objects/taps/RestPoint.h"

ENGINE_REGISTER(RestPoint, ENGINE_FIELD(restPoint) ENGINE_FIELD(rotationInDegrees))
ENGINE_REGISTER(SleepPoint, ENGINE_FIELD(sleepPoint))
