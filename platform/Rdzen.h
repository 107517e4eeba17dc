#pragma once
// The window and application framework: diagnostics, log files and INI files.
#include "Runtime.h"
#include "rdzen/Diagnostyka.h"
#include "rdzen/IniFile.h"
