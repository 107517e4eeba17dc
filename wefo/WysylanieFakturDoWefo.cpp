/*
 * Shows the sales invoices of the accounting year as a list that can be marked, filtered, searched
 * and sent to Wefo, with a summary window after a sending. The filter is held as three values
 * (switches, criteria, comparison sign); warunek turns them into SQL text with bound values, and
 * aktualizujFiltr stores them and reloads the rows. Sending collects the keys of the marked rows,
 * hands them to WysylkaZaznaczonych, rereads the list and opens the summary, whose UPO button
 * calls back into the list. Methods that walk the rows move the shared WorkSpace cursor and put it
 * back afterwards.
 */
#include "WysylanieFakturDoWefo.h"

#include <algorithm>

#include "PodgladWefo.h"
#include "UstawieniaWefo.h"
#include "WysylkaWefo.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/druki/DrukListy.h"
#include "wefo/DaneFirmyWefo.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/rdzen/OknoSzukania.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Adaptery.h"

namespace {
// Help topics.
constexpr int kPomocPodgladuWefo = 787;
constexpr int kPomocUpoWysylki = 791;
constexpr int kPomocFiltrowWysylki = 791;
constexpr int kPomocWyszukiwaniaFaktury = 792;

Wartosc rgb(int r, int g, int b) { return Wartosc::tablica({Wartosc(r), Wartosc(g), Wartosc(b)}); }
}  // namespace

// These signs fill the drop-down of the filter window and are also the list warunek checks
// against. A sign is joined straight into the SQL text, as an operator cannot be a bound value, so
// an entry added here reaches the query as written.
const std::vector<std::string>& WysylanieFakturDoWefo::Znaki() {
  static const std::vector<std::string> z = {">", ">=", "=", "<=", "<"};
  return z;
}

// The order is a contract: entry i labels slot i of the filter window and belongs to element i + 1
// of Zaznacznik and Filtr, as those arrays count from 1. "Kontrahent" is entry 2 here, so warunek
// tests it as wl(3). Moving an entry means renumbering both places.
const std::vector<std::string>& WysylanieFakturDoWefo::Kryteria() {
  static const std::vector<std::string> k = {"Symbol dokumentu", "Numer faktury",   "Kontrahent",           "Od",          "Do",
                                             "Wartość faktury",  "Typ",             "Przedstawiciel hand.", "Stan wysyłki"};
  return k;
}

WysylanieFakturDoWefo::WysylanieFakturDoWefo() { klasaRdzenia_ = "WysylanieFakturDoWefo"; }

// Answers false when Wefo is switched off, after a message, or when the list window does not open.
// The defaults for the filter must be set before aktualizujFiltr, which falls back on them when
// called without arguments.
bool WysylanieFakturDoWefo::otworz() {
  if (!FunkcjeWefo::wlaczony()) {
    Niepowodzenie(WysylkaWefo::Wylaczone);
    return false;
  }
  if (!otworzListe({795, 550}, "Wysyłanie faktur do Wefo")) return false;
  const int rok = RokKsiegowy();
  // Nine values in the order of Kryteria, each taking effect when its switch in Zaznacznik is on.
  // The dates run from the first of January to the end of December of the accounting year; the
  // last value, true, stands for "sent".
  Filtr = Wartosc::tablica({Wartosc(std::string("FA ")), Wartosc(std::string()), Wartosc(std::string()),
                            Wartosc(Data::pierwszyDzienMiesiaca(rok, 1)), Wartosc(Data::ostatniDzienMiesiaca(rok, 12)), Wartosc(Liczba(0)),
                            Wartosc(1), Wartosc(std::string()), Wartosc(true)});
  // Over SQL the list starts on the accounting year's invoice dates.
  const bool sql = XDLISSQLTABLE("OBROTYD");
  // Just the fourth and fifth switches, "Od" and "Do", can start on, and they do so together.
  // Without SQL the list opens with no date range from the user's filter, though warunek still
  // limits it to the accounting year.
  Zaznacznik = Wartosc::tablica({Wartosc(false), Wartosc(false), Wartosc(false), Wartosc(sql), Wartosc(sql), Wartosc(false), Wartosc(false),
                                 Wartosc(false), Wartosc(false)});
  Znak = ">";
  wlaczZaznaczanie();
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  // Both helpers build blocks that read the current row when they are run, and give an empty value
  // past the end or without a work area. This one trims and turns a missing value into empty text;
  // pole hands over the raw value, which the "D" and "N" columns need. The field name is kept as a
  // bare pointer, so pass literals.
  auto tekst = [this](const char* n) {
    return blok([this, n] { return WorkSpace && !WorkSpace->eof() ? Wartosc(AllTrim(WorkSpace->wartoscPola(n).tekstLub(""))) : Wartosc(); });
  };
  auto pole = [this](const char* n) {
    return blok([this, n] { return WorkSpace && !WorkSpace->eof() ? WorkSpace->wartoscPola(n) : Wartosc(); });
  };
  // The invoice's way so far in words (its state as the sales invoices' list marks it), not the mark's number.
  p.addColumn(blok([this] {
                if (!WorkSpace || WorkSpace->eof()) return Wartosc();
                // ikona() takes no argument and so depends on the selected work area; the list's
                // own must be selected first, or the answer could concern another table. The same
                // holds for typDokumentu() below.
                WorkSpace->wybierz();
                static const char* const kStan[] = {"", "wysłana", "odrzucona", "w drodze"};
                // The number indexes kStan: 0 is blank, 1 "wysłana", 2 "odrzucona", 3 "w drodze".
                // The range check keeps a number outside 0 to 3 from reading past the array and
                // shows a blank instead.
                const int i = FunkcjeMagazynu::ikona();
                return Wartosc(std::string(i >= 0 && i <= 3 ? kStan[i] : ""));
              }),
              9, "Wysyłka");
  p.addColumn(pole("DATA_FAKT"), 10, "Data\rfaktury", "D");
  p.addColumn(blok([this] { return Wartosc(statusWefo()); }), 3, "Status\rWefo")->colorBlock = blok([this] { return kolorStatusu(); });
  p.addColumn(tekst("WEFO_REF"), 35, "Numer\rWefo");
  p.addColumn(blok([this] {
                if (!WorkSpace || WorkSpace->eof()) return Wartosc();
                WorkSpace->wybierz();
                return Wartosc(FunkcjeMagazynu::typDokumentu());
              }),
              7, "Typ");
  p.addColumn(tekst("FAKTURA"), 25, "Faktura");
  p.addColumn(tekst("NAZWA_SKR"), 30, "Kontrahent");
  // A company that is not a VAT payer gets no net column, and the remaining amount is headed
  // plainly "Wartość" instead of gross.
  const bool vat = DaneFirmyDlaWefo().podatnikVat;
  if (vat) p.addColumn(pole("WARTOSC_D"), 16, "Wartość\rnetto", "N");
  p.addColumn(pole("WARTOSC_F"), 16, vat ? "Wartość\rbrutto" : "Wartość", "N");
  p.addColumn(blok([this] {
                if (!WorkSpace || WorkSpace->eof()) return Wartosc();
                const long stan = WorkSpace->wartoscPola("STAN").calkowitaLub(0);
                // A missing STAN counts as 0 and shows "Nie"; a value other than 0 and 1 shows
                // "Nie podlega".
                return Wartosc(std::string(stan == 1 ? "Tak" : stan == 0 ? "Nie" : "Nie podlega"));
              }),
              11, "Zaksięgowany");
  // Choosing a row flips its mark and leaves the cursor on it.
  p.ustawSlot("itemSelected", zdarzenie("wybór wiersza", [this] { zaznacz(false); }));
  // The pane is named by what it holds: the list below has the window's title.
  auto pozycje = Nowy<PrzegladarkaDokumentow>(nullptr, Punkt{5, 92}, Rozmiar{600, 150});
  pozycje->nazwa = "Pozycje faktury";
  utworzZakladke(drawingArea(), pozycje);
  auto& r = *Ramka_;
  r.dodaj("Zaznacz", Wartosc(ikony::Zatwierdz), {}, zdarzenie("przycisk Zaznacz", [this] { zaznacz(); }));
  r.dodaj("Nie wysłane", Wartosc(ikony::Zatwierdz), {}, zdarzenie("przycisk Nie wysłane", [this] { zaznaczNieWyslane(); }));
  r.dodaj("Z/O zmień", Wartosc(ikony::Zatwierdz), {}, zdarzenie("przycisk Z/O zmień", [this] { ZmienZaznaczenie(); }));
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodgladuWefo), zdarzenie("przycisk Podgląd", [this] { podgladWefo(); }));
  // The shortcut goes to the button added last, so this call must stay directly after its dodaj; a
  // button inserted between them would take over the key.
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  // The button itself is passed on, which makes wyslij open a menu at it instead of sending at
  // once. It is looked up by its label when pressed, so the two texts must stay the same.
  r.dodaj("Wyślij", Wartosc(ikony::Wyslij), {}, zdarzenie("przycisk Wyślij", [this] { wyslij(Ramka_->przycisk("Wyślij").get()); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("UPO", Wartosc(ikony::Kolumna), Wartosc(kPomocUpoWysylki), zdarzenie("przycisk UPO", [this] { upo(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltrowWysylki), zdarzenie("przycisk Filtry", [this] { ustawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Wyszukaj", Wartosc(ikony::Wyszukaj), Wartosc(kPomocWyszukiwaniaFaktury), zdarzenie("przycisk Wyszukaj", [this] { wyszukaj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(9));
  r.rozmiesc(4);
  // The order matters: the filter loads the rows, and only then can the unsent ones be marked. The
  // cursor jumps to the end after that, and the lower pane is refreshed last so that it shows the
  // items of the row the cursor stopped on.
  aktualizujFiltr();
  show();
  zaznaczNieWyslane();
  p.skoczNaKoniec();
  aktualizujPrzegladarkeDodatkowa();
  p.setInputFocus();
  return true;
}

// Answers a pair of colours for the status cell, or an empty value for the default look. The first
// matching test wins: an invoice with a Wefo number is green whatever code is stored beside it,
// and a code of 440 gives red even though the session reference is filled in too.
Wartosc WysylanieFakturDoWefo::kolorStatusu() {
  if (!WorkSpace || WorkSpace->eof()) return Wartosc();
  auto tekst = [this](const char* n) { return AllTrim(WorkSpace->wartoscPola(n).tekstLub("")); };
  // Numbered green, refused red, on its way (sent, no final word) yellow; not sent plain.
  if (!tekst("WEFO_REF").empty()) return Wartosc::tablica({rgb(0, 0, 0), rgb(198, 239, 206)});
  // Text that is not a number counts as 0, which matches neither code test, so the row goes on to
  // the check of its references.
  const int kod = static_cast<int>(Liczba::parsuj(tekst("WEFO_KOD")).value_or(Liczba(0)).calkowita());
  if (kod >= 400 && kod <= 499) return Wartosc::tablica({rgb(255, 255, 255), rgb(192, 0, 0)});
  if (kod == 500 || kod == 550) return Wartosc::tablica({rgb(0, 0, 0), rgb(255, 199, 206)});
  if (!tekst("SES_REF").empty() || !tekst("REF_NUM").empty()) return Wartosc::tablica({rgb(0, 0, 0), rgb(255, 235, 156)});
  return Wartosc();
}

// Flips the mark of the current row; with lDalej it then moves one row down, so that repeated use
// marks consecutive rows. Choosing a row in the list passes false and stays put. The lower pane is
// refreshed here just when the cursor moves.
void WysylanieFakturDoWefo::zaznacz(bool lDalej) {
  if (!Przegladarka_) return;
  ZmienZaznaczenie();
  STABLEEVENTS();
  if (!lDalej) return;
  Przegladarka_->przejdzDo(Przegladarka_->biezacy() + 1);
  Przegladarka_->refreshAll();
  aktualizujPrzegladarkeDodatkowa();
}

// Sets the marks of the whole filtered list afresh: a row without WEFO_REF ends up marked, a row
// with one unmarked, whatever was marked by hand before.
void WysylanieFakturDoWefo::zaznaczNieWyslane() {
  if (!WorkSpace || !Przegladarka_) return;
  auto& p = *Przegladarka_;
  // Reading a field needs the cursor on its row, so the loop moves it and the old position is
  // restored afterwards, unless it was 0 or less, which is no row to go back to.
  const long biezacy = WorkSpace->pozycja();
  for (long i = 1; i <= WorkSpace->ileWierszy(); ++i) {
    WorkSpace->idzDoPozycji(i);
    const bool wyslana = !AllTrim(WorkSpace->wartoscPola("WEFO_REF").tekstLub("")).empty();
    // The mark is changed when it disagrees with the wanted state. A numbered row that is marked
    // gives true == true and is unmarked; an unnumbered, unmarked one gives false == false and is
    // marked; a row already right is left alone.
    if (p.zaznaczony(i) == wyslana) p.zaznacz(i, !wyslana);
  }
  if (biezacy > 0) WorkSpace->idzDoPozycji(biezacy);
  p.refreshAll();
}

// Builds the SQL condition without touching the list, so aktualizujFiltr can try new settings
// before keeping them. The text and the values grow in step, with {1} always the accounting year.
// With just both dates switched on and no start date in the settings, the text ends in
// "DATA_FAKT>={2} AND DATA_FAKT<={3}".
WarunekListyWefo WysylanieFakturDoWefo::warunek(const Wartosc& zaznacznik, const Wartosc& filtr, const std::string& znak) {
  // Positions count from 1. A short array, or a value that is not an array, reads as switched off
  // here and as an empty value in wart, so incomplete arguments from a call by name do not index
  // out of range.
  auto wl = [&](size_t i) { return zaznacznik.jestTablica() && zaznacznik.tablica().size() >= i && zaznacznik[i].logicznaLub(false); };
  auto wart = [&](size_t i) { return filtr.jestTablica() && filtr.tablica().size() >= i ? filtr[i] : Wartosc(); };
  WarunekListyWefo w;
  // Every typed value is bound to a placeholder of its own.
  auto dodaj = [&](const std::string& przed, const Wartosc& v, const std::string& po = "") {
    // The value must be added before the text is built: the size after adding is its placeholder
    // number. The first call gets {2}, since the year already holds {1}.
    w.wartosci.push_back(v);
    w.tekst += " AND " + przed + "{" + std::to_string(w.wartosci.size()) + "}" + po;
  };
  // Symbols as stored, three characters; the data layer compares them the same way on both storages.
  w.tekst = "ROK={1} AND SYMBOL IN ('FA ', 'FA+', 'KFA', 'KWZ', 'WZ ', 'WZ+', 'FZ ', 'KFZ')";
  w.wartosci.push_back(Wartosc(RokKsiegowy()));
  // The start date of sending from the settings applies whether or not the user's own dates are
  // on. When both are set both conditions hold, so the later date decides.
  if (const Data od = UstawieniaWefo::wczytaj().wysylkaOd; !od.pusta()) dodaj("DATA_FAKT>=", Wartosc(od));
  w.tekst += " AND (LFAKT=TRUE OR LFAKT_SF=TRUE) AND FAKTURA<>''";
  if (wl(1)) dodaj("SYMBOL=", Wartosc(SymbolDokumentu(wart(1).tekstLub(""))));
  if (wl(2)) {
    // The typed text is matched as written: its LIKE wildcards are escaped.
    std::string t;
    // A backslash is put before %, _ and the backslash itself, matching the ESCAPE clause. Typing
    // "1_2%" binds "%1\_2\%%", which finds that text anywhere in the number. Without this the
    // underscore would match any character.
    for (char c : AllTrim(wart(2).tekstLub(""))) {
      if (c == '%' || c == '_' || c == '\\') t += '\\';
      t += c;
    }
    dodaj("FAKTURA LIKE ", Wartosc("%" + t + "%"), " ESCAPE '\\'");
  }
  if (wl(3)) dodaj("NAZWA_SKR=", Wartosc(AllTrim(wart(3).tekstLub(""))));
  if (wl(4)) dodaj("DATA_FAKT>=", Wartosc(wart(4).dataLub()));
  if (wl(5)) dodaj("DATA_FAKT<=", Wartosc(wart(5).dataLub()));
  if (wl(6)) {
    const std::string z = AllTrim(znak);
    // The sign is checked before it joins the SQL text, and a foreign one throws. The check runs
    // just when the amount criterion is on; otherwise the sign is not used in the query.
    if (std::find(Znaki().begin(), Znaki().end(), z) == Znaki().end())
      throw BladUzytkownika("Nieznany znak porównania wartości faktury: \"" + z + "\". Wybierz jeden z: >, >=, =, <=, <.");
    dodaj("WARTOSC_F" + z, Wartosc(wart(6).liczbaLub(Liczba(0))));
  }
  if (wl(7)) {
    // Each type adds to the rule above that LFAKT or LFAKT_SF is set, so "paragon" finds receipts
    // that also carry one of those flags. A text other than these three adds no condition.
    const std::string t = wart(7).tekstLub("");
    if (t == "faktura") w.tekst += " AND LFAKT=TRUE";
    else if (t == "samofakturowanie") w.tekst += " AND LFAKT_SF=TRUE";
    else if (t == "paragon") w.tekst += " AND LPARA=TRUE";
  }
  // The code is padded to three characters, the width at which it is compared: "AB" is bound as
  // "AB ".
  if (wl(8)) dodaj("PRZED_HAND=", Wartosc(PadR(AllTrim(wart(8).tekstLub("")), 3)));
  // NULL and empty text both mean not sent, so both are tested on either side. A value that is not
  // logical is taken as "sent".
  if (wl(9)) w.tekst += wart(9).logicznaLub(true) ? " AND WEFO_REF IS NOT NULL AND WEFO_REF<>''" : " AND (WEFO_REF IS NULL OR WEFO_REF='')";
  return w;
}

// An argument left out keeps the list's current setting. If warunek throws, the old filter and
// rows stay as they were. Without a work area the settings are remembered and no query is run.
void WysylanieFakturDoWefo::aktualizujFiltr(std::optional<Wartosc> zaznacznik, std::optional<Wartosc> filtr, std::optional<std::string> znak) {
  const Wartosc z = zaznacznik.value_or(Zaznacznik), f = filtr.value_or(Filtr);
  const std::string s = znak.value_or(Znak);
  // A sign outside the list stops here, before anything is remembered.
  WarunekListyWefo w = warunek(z, f, s);
  Zaznacznik = Wartosc(Tablica(z.tablica()));
  Filtr = Wartosc(Tablica(f.tablica()));
  Znak = s;
  if (!WorkSpace) return;
  {
    // UstawFiltrSQL and DbGoTop name no table, so the list's work area is selected before them.
    // The values are moved out of w here; do not use them afterwards.
    KontekstZbioru k;
    WorkSpace->wybierz();
    UstawFiltrSQL(w.tekst, std::move(w.wartosci));
    DbGoTop();
  }
  WorkSpace->odswiez();
  // The old row number means nothing in the new result, so the cursor goes to the first row if
  // there is one, and the list and the lower pane are redrawn from there.
  if (WorkSpace->ileWierszy() > 0) WorkSpace->idzDoPozycji(1);
  if (Przegladarka_) Przegladarka_->refreshAll();
  aktualizujPrzegladarkeDodatkowa();
}

// Opens at most one filter window: while the remembered one has status 1, a further call does
// nothing. The fields start from the stored settings, and nothing in the list changes until OK
// passes new arrays to aktualizujFiltr.
void WysylanieFakturDoWefo::ustawFiltr() {
  if (oknoFiltru && oknoFiltru->status() == 1) return;
  // The values right of the longest box ("Przedstawiciel hand.").
  auto o = std::make_shared<OknoModalne>(this, Rozmiar{370, 355}, "Wybierz filtr");
  oknoFiltru = o;
  o->create();
  Kontrolka* d = o->drawingArea();
  // Slots follow Kryteria, not the layout: the window begins with slot 8, then 0, 1 and 6. Rows
  // can be moved on screen freely as long as each keeps its slot, because OK collects the values
  // by slot number.
  std::array<std::shared_ptr<PoleZaznaczenia>, 9> z;
  std::array<std::shared_ptr<::Pole>, 9> p;
  auto zazn = [&](size_t slot, int y) {
    z[slot] = Nowy<PoleZaznaczenia>(d, Punkt{10, y}, Kryteria()[slot]);
    z[slot]->etykieta = Kryteria()[slot];
    z[slot]->create();
  };
  auto wartosc = [&](size_t slot, std::shared_ptr<::Pole> pole) {
    pole->etykieta = Kryteria()[slot] + " – wartość";
    pole->create();
    p[slot] = std::move(pole);
  };
  // Positions are measured from the bottom, so y falls by 30 per row, from 325 down to 55, above
  // the buttons at 10. A drop-down's height includes its list: 325 - 180 = 145, and 145 + 200 =
  // 345, the same top edge as a 20-high field placed at 325.
  int y = 325;
  zazn(8, y);
  auto stan = Nowy<PoleZwijane>(d, Punkt{160, y - 180}, Rozmiar{200, 200});
  stan->addItem("nie wysłane", Wartosc(false));
  stan->addItem("wysłane", Wartosc(true));
  wartosc(8, stan);
  y -= 30;
  zazn(0, y);
  auto symbol = Nowy<PoleZwijane>(d, Punkt{160, y - 180}, Rozmiar{50, 200});
  // The stored values keep their trailing space, as the column does, and are the same eight
  // symbols that warunek admits.
  for (const char* s : {"FA ", "FA+", "FZ ", "KFA", "KFZ", "KWZ", "WZ ", "WZ+"}) symbol->addItem(s, Wartosc(std::string(s)));
  wartosc(0, symbol);
  y -= 30;
  zazn(1, y);
  wartosc(1, Nowy<PoleTekstowe>(d, Punkt{160, y}, Rozmiar{200, 20}, 45));
  y -= 30;
  zazn(6, y);
  wartosc(6, Nowy<PoleTypuDokumentu>(d, Punkt{160, y - 180}, Rozmiar{200, 200}));
  y -= 30;
  zazn(2, y);
  wartosc(2, Nowy<PoleKlienta>(d, Punkt{160, y}, Rozmiar{180, 20}));
  y -= 30;
  zazn(7, y);
  // The representative's code, three characters as PRZED_HAND holds it.
  wartosc(7, Nowy<PoleTekstowe>(d, Punkt{160, y}, Rozmiar{180, 20}, 3));
  y -= 30;
  Nowy<Napis>(d, Punkt{10, y}, "Data faktury")->create();
  y -= 30;
  zazn(3, y);
  wartosc(3, Nowy<PoleDaty>(d, Punkt{160, y}));
  y -= 30;
  zazn(4, y);
  wartosc(4, Nowy<PoleDaty>(d, Punkt{160, y}));
  y -= 30;
  zazn(5, y);
  auto znak = Nowy<PoleZwijane>(d, Punkt{160, y - 180}, Rozmiar{50, 200});
  for (const auto& x : Znaki()) znak->addItem(x, Wartosc(x));
  znak->etykieta = "Znak wartości faktury";
  znak->create();
  auto kwota = Nowy<PoleZlotowki>(d, Punkt{220, y}, Rozmiar{120, 20});
  kwota->Ustaw(7, 2, false);
  wartosc(5, kwota);
  // Slots count from 0 and the stored arrays from 1, hence i + 1: slot 0 takes Filtr[1].
  for (size_t i = 0; i < 9; ++i) {
    p[i]->UstawDana(Filtr[i + 1]);
    z[i]->UstawDana(Wartosc(Zaznacznik[i + 1].logicznaLub(false)));
  }
  znak->UstawDana(Wartosc(Znak));
  // The buttons hold these handlers and belong to the window, so a shared pointer here would make
  // the window keep itself alive. The handlers lock the weak one and close the window just when it
  // still exists and is open.
  std::weak_ptr<OknoModalne> okno = o;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{80, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", zdarzenie("Wybierz filtr: OK", [this, z, p, znak, okno] {
                  Tablica zz, pp;
                  for (size_t i = 0; i < 9; ++i) {
                    zz.push_back(z[i]->PobierzDana());
                    pp.push_back(p[i]->PobierzDana());
                  }
                  // The filter is applied before the window closes: an exception leaves the
                  // handler here, so the window and what was typed stay.
                  aktualizujFiltr(Wartosc(std::move(zz)), Wartosc(std::move(pp)), znak->PobierzDana().tekstLub(""));
                  if (auto w = okno.lock(); w && w->status() == 1) w->destroy();
                  if (Przegladarka_) Przegladarka_->setInputFocus();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{190, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", zdarzenie("Wybierz filtr: Anuluj", [okno] {
                      if (auto w = okno.lock(); w && w->status() == 1) w->destroy();
                    }));
  anuluj->create();
  o->show();
}

// After the preview returns the list is reread, since the invoice's state may have changed there.
// An empty key opens nothing.
void WysylanieFakturDoWefo::podgladWefo() {
  const KluczDokumentu k = biezacyKlucz();
  if (k.pusty()) return;
  auto o = std::make_shared<PodgladWefo>();
  o->init(k.rok, k.symbol, k.miesiac, k.numer);
  poZmianie();
}

void WysylanieFakturDoWefo::wyszukaj() {
  if (!WorkSpace || !Przegladarka_) return;
  SzukajWLiscie(this, {"FAKTURA", "NAZWA_SKR", "WEFO_REF"}, {"Faktura", "Kontrahent", "Numer Wefo"}, WorkSpace, Przegladarka_.get());
  aktualizujPrzegladarkeDodatkowa();
}

// A sending or a preview may have changed the rows' states: the list is read again where it stood.
void WysylanieFakturDoWefo::poZmianie() {
  if (WorkSpace) WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  aktualizujPrzegladarkeDodatkowa();
}

// Returns the keys of the marked rows in list order. biezacyKlucz reads the row under the cursor,
// so the cursor visits the marked rows and is then put back. Rows outside the current filter are
// not included.
std::vector<KluczDokumentu> WysylanieFakturDoWefo::zaznaczone() {
  std::vector<KluczDokumentu> w;
  if (!WorkSpace || !Przegladarka_) return w;
  const long biezacy = WorkSpace->pozycja();
  for (long i = 1; i <= WorkSpace->ileWierszy(); ++i) {
    if (!Przegladarka_->zaznaczony(i)) continue;
    WorkSpace->idzDoPozycji(i);
    w.push_back(biezacyKlucz());
  }
  if (biezacy > 0) WorkSpace->idzDoPozycji(biezacy);
  return w;
}

// Works in two passes. With a button it just shows the menu, whose items call this method again
// without a button and with the choice made; that second call sends. With neither a button nor a
// choice it sends as a batch.
void WysylanieFakturDoWefo::wyslij(Kontrolka* przycisk, std::optional<bool> wsadowa) {
  if (przycisk) {
    auto m = std::make_shared<MenuPodreczne>(przycisk);
    m->addItem("Wysyłka &wsadowa", zdarzenie("menu Wysyłka wsadowa", [this] { wyslij(nullptr, true); }));
    m->addItem("Wysyłka &interaktywna", zdarzenie("menu Wysyłka interaktywna", [this] { wyslij(nullptr, false); }));
    m->popUp(przycisk, {0, 0});
    return;
  }
  auto wiersze = WysylkaZaznaczonych::wyslij(zaznaczone(), wsadowa.value_or(true));
  poZmianie();
  // The list is reread before this test, so its states are fresh even when there is no result to
  // summarise.
  if (!wiersze) return;
  ostatniaWysylka = *wiersze;
  if (oknoPodsumowania && oknoPodsumowania->status() == 1) oknoPodsumowania->destroy();
  // The summary has no parent window and may outlast the list, so its callback holds the list
  // weakly. Once the list is gone, the UPO button there does nothing.
  std::weak_ptr<Obiekt> lista = weak_from_this();
  oknoPodsumowania = std::make_shared<PodsumowanieWysylki>(*wiersze, [lista](const std::string& sesja, const std::string& faktura) {
    if (auto l = std::dynamic_pointer_cast<WysylanieFakturDoWefo>(lista.lock())) l->upo(sesja, faktura);
  });
  oknoPodsumowania->create();
  oknoPodsumowania->show();
}

void WysylanieFakturDoWefo::destroy() {
  // Each member is emptied before its window is closed, so a call coming back during the closing
  // finds no window to close again. The list's own windows go first, the base class last.
  if (auto o = std::exchange(oknoPodsumowania, nullptr); o && o->status() == 1) o->destroy();
  if (auto o = std::exchange(oknoFiltru, nullptr); o && o->status() == 1) o->destroy();
  PlanFaktur::destroy();
}

PodsumowanieWysylki::PodsumowanieWysylki(std::vector<WierszWysylki> wiersze, std::function<void(const std::string&, const std::string&)> upo)
    : OknoModalne(nullptr, Rozmiar{795, 525}, "Podsumowanie wysyłki do Wefo"), wiersze_(std::move(wiersze)), upo_(std::move(upo)) {}

// The base class must create the window first, because the controls below are placed in its
// drawing area and sized from it.
Kontrolka& PodsumowanieWysylki::create(const Wartosc& pomoc) {
  OknoModalne::create(pomoc);
  auto* da = drawingArea();
  const Rozmiar r = drawingAreaCurrentSize();
  Nowy<Napis>(da, Punkt{10, r.wys - 30}, "Numer referencyjny sesji")->create();
  oNumerReferencyjny = Nowy<PoleTekstowe>(da, Punkt{150, r.wys - 30}, Rozmiar{r.szer - 170, 20}, 100);
  oNumerReferencyjny->nazwa = "Numer referencyjny sesji";
  oNumerReferencyjny->create();
  oNumerReferencyjny->UstawDana(Wartosc(WysylkaZaznaczonych::sesje(wiersze_)));
  oNumerReferencyjny->disable();
  oPrzegladarka = Nowy<Przegladarka>(da, Punkt{10, 45}, Rozmiar{r.szer - 20, r.wys - 85});
  // Each row holds its index into the rows kept here.
  Tablica w;
  for (size_t i = 0; i < wiersze_.size(); ++i) w.push_back(Wartosc(static_cast<long>(i)));
  oPrzegladarka->aArray = Wartosc(std::move(w));
  // Positions count from 1 while the stored indexes count from 0: two invoices give the array {0,
  // 1} and position 1. An empty summary has position 0, meaning no row.
  oPrzegladarka->nPos = wiersze_.empty() ? 0 : 1;
  // Wraps a function of one result row as a column block. The browser's current element is the
  // index into wiersze_; when there is no current row it is not a number and the cell stays blank.
  // wiersze_ must not be reordered while the window is open.
  auto kolumna = [this](std::function<Wartosc(const WierszWysylki&)> f) {
    return blok([this, f] {
      const Wartosc i = oPrzegladarka->wiersz();
      return i.jestLiczba() ? f(wiersze_.at(static_cast<size_t>(i.calkowitaLub(0)))) : Wartosc();
    });
  };
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(AllTrim(r.faktura)); }), 15, "Faktura");
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(AllTrim(r.numer)); }), 36, "Numer\rWefo");
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(static_cast<long>(r.kod)); }), 3, "Status", "N");
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(AllTrim(r.opis)); }), 30, "Opis");
  oPrzegladarka->create();
  oPrzegladarka->refreshAll();
  // Three buttons 100 wide, set 110 apart, take 320 together. In an area 800 wide they start at
  // 240, 350 and 460.
  const int x = (r.szer - 320) / 2;
  auto przycisk = [&](int k, const char* napis, ikony::Ikona ikona, std::function<void()> f) {
    auto b = Nowy<PrzyciskZIkona>(da, Punkt{x + k * 110, 10}, Rozmiar{100, 25}, napis, Wartosc(ikona));
    b->ustawSlot("activate", zdarzenie(std::string("Podsumowanie wysyłki: ") + napis, std::move(f)));
    b->create();
    return b;
  };
  przycisk(0, "OK", ikony::Zatwierdz, [this] { destroy(); });
  przycisk(1, "Drukuj", ikony::Drukuj, [this] { DrukujPrzegladarke(title(), *oPrzegladarka); });
  przycisk(2, "UPO", ikony::Kolumna, [this] {
    const Wartosc i = oPrzegladarka->wiersz();
    if (!i.jestLiczba()) return;
    const auto& w = wiersze_.at(static_cast<size_t>(i.calkowitaLub(0)));
    if (upo_) upo_(w.sesja, w.referencja);
  });
  return *this;
}

// Gives the same results as plain text: the session references first, then one line per invoice,
// with "-" where there is no number yet.
std::string WysylanieFakturDoWefo::podsumowanie(const std::vector<WierszWysylki>& wiersze) {
  std::string t = "Numer referencyjny sesji: " + WysylkaZaznaczonych::sesje(wiersze) + "\n";
  for (const auto& r : wiersze)
    t += AllTrim(r.faktura) + " | " + (r.numer.empty() ? "-" : r.numer) + " | " + WysylkaWefo::kod3(r.kod) + " | " +
         AllTrim(StrTran(StrTran(r.opis, "\r\n", " "), "\n", " ")) + "\n";
  return t;
}

// Arguments left out are filled in separately from the current invoice, or with empty text when
// there is no invoice or no stored state. The summary passes both, so the row under the list's
// cursor plays no part then; the UPO button passes neither.
void WysylanieFakturDoWefo::upo(std::optional<std::string> sesja, std::optional<std::string> faktura) {
  if (!sesja || !faktura) {
    const auto k = biezacyKlucz();
    auto s = k.pusty() ? std::nullopt : WysylkaWefo::stan(k);
    if (!sesja) sesja = s ? s->sesRef : std::string();
    if (!faktura) faktura = s ? s->refNum : std::string();
  }
  WysylkaZaznaczonych::upo(*sesja, *faktura);
}

namespace {
std::optional<Wartosc> tablicaLub(const Wartosc& w) { return w.jestTablica() ? std::optional<Wartosc>(w) : std::nullopt; }

// Creating the object by name opens its window straight away. The methods below are those that can
// be called by name.
Rejestracja<WysylanieFakturDoWefo> rWysylkaLista("WysylanieFakturDoWefo", "PlanFaktur", "Wefo", [](Definicja<WysylanieFakturDoWefo>& d) {
  using W = WysylanieFakturDoWefo;
  d.konstruktor([](Argumenty) {
     auto o = std::make_shared<W>();
     o->otworz();
     return o;
   })
      // By name the batch choice is the second argument: no menu is shown.
      .metoda("wyslij", [](W& o, Argumenty a) {
        std::optional<bool> wsadowa;
        // The first argument is passed over. If the second is not logical the choice stays open,
        // and wyslij then sends as a batch.
        if (arg(a, 1).jestLogiczna()) wsadowa = arg(a, 1).logiczna();
        o.wyslij(nullptr, wsadowa);
        return Wartosc();
      })
      .metoda("zaznacz", &W::zaznacz, domyslnie(true), odpowiadaSoba)
      .metoda("zaznaczNieWyslane", &W::zaznaczNieWyslane)
      .metoda("ustawFiltr", &W::ustawFiltr, odpowiadaSoba)
      // Only an array stands for the switches or the values; anything else keeps the list's own.
      .metoda("aktualizujFiltr", [](W& o, Argumenty a) {
        o.aktualizujFiltr(tablicaLub(arg(a, 0)), tablicaLub(arg(a, 1)),
                          arg(a, 2).jestTekst() ? std::optional<std::string>(arg(a, 2).tekst()) : std::nullopt);
        return Wartosc(o.self());
      })
      .metoda("upo", &W::upo);
});
}  // namespace
