#pragma once
// The entry record: the fields of one accounting document, shared by WPISY
// (entered), DZIENNIK (posted), IMPORT (staged) and the one-record WPISYT.
// Its VAT fields come from their owners: the amount fields of every rate
// slot from StawkiVAT, the logical fields of the special markings from the
// list of markings.
#include <vector>

#include "platform/funkcje/dane/Katalog.h"

// ROK and ID first; the register builders make their work tables from it.
std::vector<PoleTabeli> PolaWpisu();
