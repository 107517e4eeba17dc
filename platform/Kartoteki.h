#pragma once
// The card files: partners, accounts, payment forms, currencies, VAT markings
// and the table-backed store of exchange rates; the card-file fields.
#include "kartoteki/Kartoteki.h"
#include "kartoteki/KsiegowanieAutomatyczne.h"
#include "kartoteki/MagazynKursowTabela.h"
#include "kartoteki/pola/PolaKartotek.h"
