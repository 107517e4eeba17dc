#pragma once
// The fields of a book entry (WPISY, DZIENNIK and the registers' rows made
// of them) and who takes each: the entry window loads, saves and compares a
// field through its slot, the registers copy it into their rows. A new field
// is one line here (and, when the window holds it, its slot).
#include <string>
#include <vector>

// Where the entry window holds a field. One slot may hold several fields
// (the booking date its day and month); a group's widget loads, saves and
// compares all its fields at once.
enum class SlotWpisu {
  Brak,  // the window does not hold it
  Uid,
  UidSync,
  NumerWefo,
  DataWefo,
  NumerDokumentu,
  Kontrahent,
  Konto,
  TypNajmu,
  TypWefo,
  DataDokumentu,
  Kolumna,
  DataKsiegowania,
  DataZdarzenia,
  Kup,
  Opis,
  Uwagi,
  Waluta,
  Kurs,
  TabelaKursu,
  DataTabeliKursu,
  KursVat,
  TabelaKursuVat,
  DataTabeliKursuVat,
  Rejestr,
  OkresVat,
  StawkiVat,  // group: the VAT panel
  Kolumny,    // group: the book's columns
  Brutto,
  DataSprzedazy,
  DataDostawy,
  DataOtrzymania,
  Korekta,
  KasowyPit,
  BezZdrowotnej,
  Zdrowotna,
  TypTransakcji,
  OznaczenieVat,
  OznaczeniaSpecjalne,  // group: the special VAT markings
  Nip,
  NazwaPelna,
  Adres,
  NazwaUslugi,
  BezOdliczenia,
  MaksOdliczenia,
  NieKup,
  ZlyDlug,
  Notatki,
  OpisKdbr,
  PozaSprzedazaOgolem,
  RodzajRozliczenia,
  FormaPlatnosci,
  TerminPlatnosci,
  DoZaplaty,
  Zaplacono,
  NumerEwidencji,
  Zalacznik,
};

struct PoleWpisuKsiegowego {
  // How the window finds the form changed against the record.
  enum Porownanie {
    Przyciete,  // the texts without blanks at either end
    Typowo,     // by type: numbers, dates and logicals by value, texts without trailing blanks
    Grupa,      // the slot's widget compares its fields itself
    Wlasne,     // the slot compares in its own way (several fields at once)
  };
  enum Uzycie : unsigned {
    Wczytywane = 1,         // the window fills its slot from the record
    Zapisywane = 2,         // the window writes it from its slot
    Porownywane = 4,        // the window compares it always
    PorownywaneZVat = 8,    // ... only with a VAT register chosen
    Kopiowane = 16,         // the book and the VAT registers copy it into their rows
    KopiowaneDoVat = 32,    // the VAT registers copy it besides
    KopiowaneDoRyczaltu = 64,  // the lump-sum register copies it
  };
  std::string nazwa;
  SlotWpisu slot;
  Porownanie porownanie;
  unsigned uzycie;

  bool ma(Uzycie u) const { return (uzycie & u) != 0; }
  bool grupa() const { return porownanie == Grupa; }
};

// In the order the window fills its slots: a later slot may rest on an earlier one.
const std::vector<PoleWpisuKsiegowego>& PolaWpisuKsiegowego();

// The names of the fields with the use `u`, in the table's order.
std::vector<std::string> PolaWpisuKsiegowego(unsigned u);
