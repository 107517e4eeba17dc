#pragma once
// A partner's tax number from the card file KLIENT, for register rows that
// lack it. A partner that is not found, or an empty short name, gives "".
#include <string>

#include "platform/Runtime.h"

// The country code of the partner's NIP, as stored.
std::string NIPKOD(const std::string& cNazwaSkr);
// The partner's NIP without blanks around it.
std::string NIPKLIENTABEZKODU(const std::string& cNazwaSkr);
