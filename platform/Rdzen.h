#pragma once
// The window and application framework: diagnostics, log files, INI files,
// and the headless window model (windows, fields, browsers, list and edit
// windows, option pages), its driver and its services.
#include "Runtime.h"
#include "rdzen/DecisionMatrix.h"
#include "rdzen/Diagnostyka.h"
#include "rdzen/IniFile.h"
#include "rdzen/Kontrolka.h"
#include "rdzen/Kontrolki.h"
#include "rdzen/Okno.h"
#include "rdzen/OknoEdycji.h"
#include "rdzen/OknoZZalacznikami.h"
#include "rdzen/OpcjeCustom.h"
#include "rdzen/Plan.h"
#include "rdzen/PolePrzegladarki.h"
#include "rdzen/Podpowiedz.h"
#include "rdzen/Pola.h"
#include "rdzen/PolaPlikow.h"
#include "rdzen/Przegladarka.h"
#include "rdzen/SterownikOkien.h"
#include "rdzen/Uslugi.h"
#include "rdzen/ZrodloObszaru.h"
#include "rdzen/ZrodloWierszy.h"
