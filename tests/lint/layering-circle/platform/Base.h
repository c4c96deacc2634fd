#pragma once
// Reaches up into the frame that stands on it: a circle of includes alone.
#include "frame/Frame.h"
