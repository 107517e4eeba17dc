#pragma once
// EDI++ files of sales and purchases for the benchmarks of the import: the
// documents, the file, and what a company needs to take them (partners on
// file, accounts with their book column and register, the import's options).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/IniFile.h"
#include "platform/Kartoteki.h"

namespace edi {
inline constexpr int kRok = 2024;
inline constexpr int kKontrahentow = 400;

// Answers every question "no" and counts what was shown: a run that asks
// or complains does not measure the import.
struct Cisza : Dialogi {
  long pytan = 0, komunikatow = 0;
  std::string ostatni;
  Odpowiedz pytanie(Rodzaj, const std::string& t, const std::string&) override {
    ++pytan;
    ostatni = t;
    return {};
  }
  Odpowiedz komunikat(Rodzaj, const std::string& t, const std::string&) override {
    ++komunikatow;
    ostatni = t;
    return {};
  }
  std::optional<bool> pytanieNaCzas(const std::string&, int) override { return false; }
};

// A valid NIP of partner p: nine digits and their check digit.
inline std::string nip(int p) {
  static const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  for (long k = 526000000L + p * 1009L;; ++k) {
    const std::string s = std::to_string(k);
    int suma = 0;
    for (int i = 0; i < 9; ++i) suma += wagi[i] * (s[static_cast<size_t>(i)] - '0');
    if (suma % 11 != 10) return s + std::to_string(suma % 11);
  }
}

// Document i: a sale or a purchase of partner i mod 400 in March, at 23 %,
// also 8 % for every third, also an exempt line for every fifth.
inline std::string dokument(long i) {
  const int p = static_cast<int>(i % kKontrahentow);
  const bool sprzedaz = i % 2 == 0;
  const std::string rodzaj = sprzedaz ? "FS" : "FZ", numer = std::to_string(i + 1) + "/03/2024";
  const int dzien = static_cast<int>(i % 28) + 1;
  char data[16];
  std::snprintf(data, sizeof data, "202403%02d", dzien);
  std::string n = nip(p);
  // Another program writes some NIPs with hyphens.
  if (i % 4 == 1) n = n.substr(0, 3) + "-" + n.substr(3, 3) + "-" + n.substr(6, 2) + "-" + n.substr(8);
  const long netto = (i * 104729) % 500000 + 100;  // grosze
  std::vector<std::pair<int, long>> linie = {{23, netto}};
  if (i % 3 == 0) linie.push_back({8, netto / 3});
  if (i % 5 == 0) linie.push_back({0, netto / 7});
  long sN = 0, sV = 0;
  std::string tresc;
  auto kw = [](long g) { return std::to_string(g / 100) + "." + (g % 100 < 10 ? "0" : "") + std::to_string(g % 100); };
  for (auto [s, nn] : linie) {
    const long v = (nn * s + 50) / 100;
    sN += nn;
    sV += v;
    tresc += (s == 0 ? std::string("\"zw\",0.0000,") : "\"" + std::to_string(s) + "\"," + std::to_string(s) + ".0000,") + kw(nn) + "," +
             kw(v) + "," + kw(nn + v) + "\r\n";
  }
  std::string f[63];
  f[1] = "\"" + rodzaj + "\"", f[2] = "1", f[3] = "0", f[5] = "\"" + numer + "\"", f[7] = "\"" + rodzaj + " " + numer + "\"";
  f[13] = "\"KONTRAHENT " + std::to_string(p) + "\"";
  f[14] = "\"Przedsiębiorstwo Handlowo-Usługowe Kontrahent " + std::to_string(p) + " sp. z o.o.\"";
  f[15] = "\"Łódź\"", f[16] = "\"90-001\"", f[17] = "\"ul. Długa " + std::to_string(p % 120 + 1) + "\"", f[18] = "\"" + n + "\"";
  f[22] = data, f[23] = data, f[24] = data, f[28] = kw(sN), f[29] = kw(sV), f[30] = kw(sN + sV), f[34] = "\"przelew\"", f[35] = data;
  f[36] = "0", f[47] = "\"PLN\"", f[48] = "1.0000", f[55] = "0", f[60] = "\"Polska\"", f[61] = "\"PL\"", f[62] = "0";
  std::string h;
  for (int k = 1; k <= 62; ++k) h += (k > 1 ? "," : "") + f[k];
  return "[NAGLOWEK]\r\n" + h + "\r\n\r\n[ZAWARTOSC]\r\n" + tresc + "\r\n";
}

inline std::filesystem::path plikEpp(const std::filesystem::path& k, long od, long n) {
  const std::filesystem::path p = k / ("dokumenty-" + std::to_string(n) + ".epp");
  std::ofstream f(p, std::ios::binary);
  f << "\xEF\xBB\xBF[INFO]\r\n\"1.05\",3,1250,\"Program\"\r\n\r\n";
  for (long i = od; i < od + n; ++i) f << dokument(i);
  return p;
}

// Partners, accounts and the import's options in the open company.
inline void przygotujDoImportu() {
  for (int p = 0; p < kKontrahentow; ++p) {
    Kontrahent c;
    c.nazwaSkr = "KONTRAHENT " + std::to_string(p);
    c.nazwaPel = "Przedsiębiorstwo Handlowo-Usługowe Kontrahent " + std::to_string(p) + " sp. z o.o.";
    c.nip = nip(p);
    c.adres = "ul. Długa " + std::to_string(p % 120 + 1);
    c.kod = "90-001";
    c.miasto = "Łódź";
    KartotekaKlientow::zapisz(c);
  }
  for (auto [konto, ksiega, rejestr] : {std::tuple{"401", 10, 5}, {"402", 14, 5}, {"700", 7, 1}}) {
    KontoKsiegowe z;
    z.konto = konto;
    z.nazwa = "Konto " + std::string(konto);
    z.ksiega = ksiega;
    z.rejestr = rejestr;
    PlanKont::zapisz(z);
  }
  IniFile u;
  u.load(OpcjeWpisu::PlikUstawien());
  u.update(SekcjaImportu, "KsięgujWiele", "tak");
  u.update(SekcjaImportu, "ImportujTenSamDokument", "nie");
  u.save(OpcjeWpisu::PlikUstawien());
}
}  // namespace edi
