#pragma once
// A company with a year of posted book entries in SQLite storage, for the
// benchmarks of the book and of its printout.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"

inline constexpr int RokKsiegiRok = 2024;

// A year of entries: sales, purchases, wages and other expenses in turn, some in the VAT registers.
inline void wypelnijRokKsiegi(const std::filesystem::path& k, long n, int kRok) {
  sqlite3* db = nullptr;
  sqlite3_open((k / "firma.db").c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO DZIENNIK (ROK, UID, KSIEGA, NAZWA_SKR, NUMER_DOK, DATA, DZIEN, MIES_KS, DATA_ZDAR, OPIS, REJESTR, BRUTTO, "
                     "NETTO22, VAT22, NIP, NAZWA_PEL, ADRES, MIASTO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?6, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)",
                     -1, &st, nullptr);
  const int kolumny[] = {7, 10, 13, 14, 11, 8};
  for (long i = 0; i < n; ++i) {
    const int m = static_cast<int>(std::min(11L, i / std::max(1L, n / 12))) + 1, d = static_cast<int>(i % 28) + 1;
    char data[24];
    std::snprintf(data, sizeof data, "%04d%02d%02d", kRok, m, d);
    const int ksiega = kolumny[i % 6];
    const int rejestr = ksiega == 7 ? 1 : (ksiega == 10 ? 2 : 0);
    const int64_t netto = (i * 104729) % 5000000 + 100, vat = rejestr ? (netto * 23 + 50) / 100 : 0;
    int k = 0;
    auto t = [&](const std::string& s) { sqlite3_bind_text(st, ++k, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT); };
    auto c = [&](int64_t v) { sqlite3_bind_int64(st, ++k, v); };
    // Amounts as the storage keeps them: whole grosze (the mantissa at two places), not binary fractions.
    auto z = [&](int64_t g) { sqlite3_bind_int64(st, ++k, g); };
    c(kRok), t("DOK-" + std::to_string(i)), c(ksiega), t("KONTRAHENT " + std::to_string(i % 800)), t("FV " + std::to_string(i + 1));
    t(data), c(d), c(m), t("Opis zdarzenia gospodarczego"), c(rejestr), z(netto + vat), z(rejestr ? netto : 0), z(vat);
    t(std::to_string(5260000000LL + (i % 800) * 1237)), t("Przedsiębiorstwo Handlowo-Usługowe Kontrahent Spółka z o.o."), t("ul. Długa 5"),
        t("Łódź");
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Creates the company in `k` with `n` entries of the year and opens it as the host does.
inline void rokKsiegi(const std::filesystem::path& k, long n, int kRok = RokKsiegiRok) {
  UtworzDaneFirmy(k, RodzajDanych::SQL, kRok);
  ZamknijWszystkieDane();
  wypelnijRokKsiegi(k, n, kRok);
  Host().ustawKatalogKorzenia(k);
  Host().ustawKatalogProgramu(k);  // its options beside its company
  Host().ustawOkres(kRok, 12);
  {
    KontekstZbioru kz;
    OTWORZZBIOR("FIRMA");
    RECAPPEND();
    FieldPut("ROK", kRok);
    FieldPut("PKPIR", true);
    RECUNLOCK();
    ZamknijZbior();
  }
  OtworzObiektyFirmy();
  Host().ustawZmienna("TypNumeracji", Wartosc(0));
}
