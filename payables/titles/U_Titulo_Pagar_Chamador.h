#pragma once
// The incoming-invoice detail window as the payable-title windows see it
// lives in the frame, so neither folder links the other.
#include "frame/ChamadorNotaEntrada.h"
