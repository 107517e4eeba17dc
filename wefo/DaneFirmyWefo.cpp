#include "DaneFirmyWefo.h"

DaneFirmyWefo DaneFirmyDlaWefo() { return DaneFirmy().value_or(DaneFirmyWefo{}); }
