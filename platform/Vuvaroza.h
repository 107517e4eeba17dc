#pragma once
// The accounting basics: VAT rates, lump-sum rates, currencies and exchange
// rates with their importers, working days, NIP and PESEL checks, the
// transaction types.
#include "vuvaroza/DniWolne.h"
#include "vuvaroza/ImportKursow.h"
#include "vuvaroza/Kursy.h"
#include "vuvaroza/NIP.h"
#include "vuvaroza/StawkiRyczaltu.h"
#include "vuvaroza/StawkiVAT.h"
#include "vuvaroza/TypyTransakcji.h"
