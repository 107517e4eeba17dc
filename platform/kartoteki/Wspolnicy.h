#pragma once
// What the registers ask of the card files beyond a card's own data: the
// partners of the business and their shares, the persons who work with them,
// the rental accounts, the special partners kept for a purpose and a
// partner's VAT group.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

// Partners of the business (table WSPOLNIK). A share may change within a
// month: NAUDZmm is the share from the day NAUDZmmE of month mm on.
class Wspolnik {
 public:
  // The twelve months' changes of the current WSPOLNIK row, as texts "DD:SHARE"
  // ("15:40.00"), empty for a month without one.
  static std::array<std::string, 12> przeczytajZmianyZDBDoTablicy();
  // The share in percent on a day: the month's share, or the changed one
  // from the change's day on.
  static Liczba udzialNaDzien(const Data& dzien, std::string_view zmiana, const Liczba& udzialMiesiaca);
};

// Persons working with a partner (rozporządzenie o kodach tytułu ubezpieczenia:
// code 05 11 xx), who are not partners themselves.
class OsobaWspolpracujaca {
 public:
  static bool toOsobaWspolpracujaca(std::string_view kodTytuluUbezpieczenia);
  // On the person's WSPOLNIK row: the person's contributions are added to
  // those of the partner with this PESEL (DOLICZ_DO).
  static bool doliczDo(std::string_view pesel);
};

// Ledger accounts of rental (NAJEM_TYP: 1 revenue, 2 cost, 3 revenue of
// private rental, taxed apart from the business).
class KontaNajmu {
 public:
  static bool najem(std::string_view konto);
  static bool najemPrywatny(std::string_view konto);
  // The chart of accounts of the accounting year has a rental account.
  static bool czyWystepujeNajem();
  static std::string nazwa(std::string_view konto);
};

// Partners kept for a purpose ("Kontrahent incydentalny", "Brak kontrahenta",
// "Księgowanie sprzedaży" …), table KONTRSP.
class KartotekaKontrahentowSpecjalnych {
 public:
  // The short name kept for the purpose; with `istniejacy`, only while that
  // partner's card exists. Empty when nothing is kept.
  static std::string pobierz(std::string_view cel, bool istniejacy = false);
  // Keeps the partner for the purpose (an empty name forgets it); throws
  // BladWykonania for a partner not on the card file or a refused lock.
  static void ustaw(std::string_view cel, std::string_view nazwaSkr);
  // {purpose, short name} of everything kept.
  static std::vector<std::pair<std::string, std::string>> wszystkie();
};

// A partner's VAT group (KLIENT.GRUPA_VAT): the group's short name, or "".
class GrupaVat {
 public:
  static std::string grupaVAT(std::string_view nazwaSkr);
  // The partner data of the selected record: NAZWA_PEL, NIP_KOD, NIP and the address.
  static std::vector<std::pair<std::string, Wartosc>> kopiuj();
  // Writes such data into the selected record (the fields it has).
  static void wklej(const std::vector<std::pair<std::string, Wartosc>>& dane);
};
