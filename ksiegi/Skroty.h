#pragma once
// The short forms sources read a field's value with (skroty::T, Tn, L, D, Z)
// belong to the runtime, so that every layer reads values the same way.
#include "platform/runtime/Odczyty.h"
