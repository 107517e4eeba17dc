#pragma once
// Printing: the print functions and the service print jobs go to.
#include "druki/Druki.h"
