#pragma once
// What the registers ask of the card files beyond a card's own data: the
// partners of the business and their shares, the persons who work with them,
// the rental accounts, the special partners kept for a purpose and a
// partner's VAT group.
#include <array>
#include <map>
#include <optional>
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

  // A month's change list of stock-takings "05=100.00;31=250.00N" (`rodzaj`
  // "D": items by day; a closing "N" marks one not counted in the tax
  // records) dated in that month of the accounting year; an item that cannot
  // be read, or names no day of the month, is left out.
  struct Zmiana {
    Data data;
    Liczba wartosc;
    bool podlega = true;
  };
  static std::vector<Zmiana> ParsujZmiany(std::string_view lista, std::string_view rodzaj, int miesiac);
  // Whether December's closing stock-taking counts in the year's income tax
  // (a year-bound choice of the company, FIRMA.INW_GRUDZ); only a company
  // keeping the book has it.
  static bool wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne();
  static bool wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia();
  // Stores the choice; false when the company's row could not be locked.
  static bool wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(bool tak);
};

// The cards of the partners of the business and of the persons working with
// them (WSPOLNIK), each known by its record number, with the checks the
// modules rely on: a valid PESEL (the key of the contributions and of the
// partner's rental sums), one card per PESEL, and shares that on no day of a
// month add up to more than 100% (the register splits revenue by them).
class Wspolnicy {
 public:
  // A card by the table's field names; the fields not given keep their
  // stored (or empty) values.
  using Karta = std::map<std::string, Wartosc>;
  struct Pozycja {
    long rekord = 0;
    Karta karta;
  };
  // The fields of a card the window and the command line edit, in order.
  static const std::vector<std::string>& pola();
  static std::string poleUdzialu(int miesiac);       // UDZIAL01…UDZIAL12
  static std::string poleZmiany(int miesiac);        // NAUDZ01…: the share from the day of the change
  static std::string poleDniaZmiany(int miesiac);    // NAUDZ01E…: that day
  // A share as messages and listings write it: "33,33%".
  static std::string procent(const Liczba& udzial);
  static std::vector<Pozycja> wszyscy();
  // The card of a record; empty when there is none.
  static Karta wczytaj(long rekord);
  // The record of the partner given by PESEL, or by surname (with the first
  // name when several share it); throws BladUzytkownika saying why none.
  static long znajdz(std::string_view klucz);
  // The first fault of the card: its field and the message; {"", ""} when
  // the card may be kept. `rekord` is its own record (0 for a new card),
  // left out of the month totals and the PESEL's uniqueness.
  static std::pair<std::string, std::string> sprawdz(const Karta& k, long rekord);
  // Checks and writes the card (0: a new one); its record number. Throws
  // BladUzytkownika with the message of the fault or of a refused lock.
  static long zapisz(const Karta& k, long rekord);
  static void usun(long rekord);
  static std::string nazwa(const Karta& k);
  // The share of a month in percent on a day, as the register applies it.
  static Liczba udzialNaDzien(const Karta& k, int miesiac, int dzien);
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
  // The same data of a card on file (the group's own card); none when it is not there.
  static std::optional<std::vector<std::pair<std::string, Wartosc>>> daneKarty(std::string_view nazwaSkr);
  // Writes such data into the selected record (the fields it has).
  static void wklej(const std::vector<std::pair<std::string, Wartosc>>& dane);
};
