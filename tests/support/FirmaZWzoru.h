#pragma once
// A new company's data for a case, as UtworzDaneFirmy makes them. Making the
// tables is most of what a small case costs, so on SQLite and DBF the first
// company of a kind (storage, year) in the process is made by UtworzDaneFirmy
// in a folder of its own, closed, and each case gets a copy of that folder.
// On PostgreSQL, in a folder that is not new and empty, or in a folder shared
// with a group, UtworzDaneFirmy makes it in place.
#include <filesystem>
#include <string>

#include "platform/funkcje/dane/Dane.h"

void UtworzDaneFirmyZWzoru(const std::filesystem::path& katalog, RodzajDanych rodzaj, int rok, const std::string& polaczenie = {});
