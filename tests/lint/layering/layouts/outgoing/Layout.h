#pragma once
// Reaches the frame through the toolkit it links.
#include "frame/Frame.h"
