#pragma once
// A new company's data for a case, as UtworzDaneFirmy makes them. Making the
// tables is most of what a small case costs, so the first company of a kind
// (storage, year) in the process is made by UtworzDaneFirmy in a folder of its
// own (on PostgreSQL with a database of its own), closed, and each case gets a
// copy of that folder (and of that database). In a folder that is not new and
// empty, or in a folder shared with a group, UtworzDaneFirmy makes it in place.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/funkcje/dane/Dane.h"
#include "support/SerwerPostgreSQL.h"

// On SQLite or DBF.
void UtworzDaneFirmyZWzoru(const std::filesystem::path& katalog, RodzajDanych rodzaj, int rok);
// On any storage: on PostgreSQL the case's database is kept in `baza`.
void UtworzDaneFirmyZWzoru(const std::filesystem::path& katalog, RodzajDanych rodzaj, int rok, std::optional<BazaTestowaPostgreSQL>& baza);
