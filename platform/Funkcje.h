#pragma once
// The utilities: dialogs, array and text helpers, rounding and dates (from
// the runtime), and the data layer.
#include "Runtime.h"
#include "funkcje/Dialogi.h"
#include "funkcje/Narzedzia.h"
#include "funkcje/Tablice.h"
#include "funkcje/sql/PolaczenieSQL.h"
#include "funkcje/dane/Dane.h"
