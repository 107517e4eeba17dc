#pragma once
// The transfer-order and cash-document editors.
#include "przelewy/Przelewy.h"
