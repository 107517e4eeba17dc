#pragma once
// The card files: partners, accounts, payment forms, currencies, VAT markings
// and the table-backed store of exchange rates.
#include "kartoteki/Kartoteki.h"
#include "kartoteki/MagazynKursowTabela.h"
