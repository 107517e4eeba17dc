#pragma once
// The utilities: dialogs, INI files, diagnostics and log files, array and
// text helpers, rounding and dates (from the runtime), and the data layer.
#include "Runtime.h"
#include "funkcje/Diagnostyka.h"
#include "funkcje/Dialogi.h"
#include "funkcje/IniFile.h"
#include "funkcje/Narzedzia.h"
#include "funkcje/Tablice.h"
#include "funkcje/sql/PolaczenieSQL.h"
#include "funkcje/dane/Dane.h"
