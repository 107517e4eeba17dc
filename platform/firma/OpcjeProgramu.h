#pragma once
// The options of this installation, as the windows read them.
#include "../funkcje/OpcjeProgramu.h"

// The red a list paints a row or a figure in that needs the user's eye (a
// liquidated item, a book value its split does not add up to): RGB (217, 83,
// 79), or (142, 38, 29) with the view's flag (1 in the high byte) in the dark mode.
long long CzerwienListy();
