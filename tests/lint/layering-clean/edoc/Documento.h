#pragma once
#include "frame/Frame.h"
