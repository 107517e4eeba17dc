/*
 * Shows the year's stock-takings as one opening and one closing entry, each a tick box, an amount
 * and a month, and turns those fields back into dated rows. The caller first asks
 * czyMoznaPokazacWidokUproszczony whether the rows fit this form, then fills the fields with
 * fromArray and collects the result with toArray. The fields exist only after create, so it comes
 * before both. The December option travels apart from the rows: it is loaded from the year's
 * settings and stored as a side effect of toArray.
 */
#include "InwentaryzacjaWidokUproszczony.h"
#include "platform/firma/ObiektyFirmy.h"

#include <algorithm>

#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"

namespace {
// A row is indexed from 1: [1] the date, [2] the value, [3] "Podlega". The Tablica holding the
// rows is indexed from 0.
Data dataW(const Wartosc& w) { return w[1].dataLub(); }
bool pierwszyDzien(const Data& d) { return !d.pusta() && d.dzien() == 1; }
// Unlike the first-day test, this one also requires the accounting year, because the month's end
// is computed for that year: in 2024 February's closing row must be dated the 29th, in 2023 the
// 28th.
bool ostatniDzien(const Data& d) {
  return !d.pusta() && d.rok() == RokKsiegowy() && d == Data::ostatniDzienMiesiaca(RokKsiegowy(), d.miesiac());
}
}  // namespace

InwentaryzacjaWidokUproszczony::InwentaryzacjaWidokUproszczony(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PanelSkalowalny(rodzic, nullptr, poz, rozm) {}

Kontrolka& InwentaryzacjaWidokUproszczony::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  oPanel = Nowy<PanelSkalowalny>(this, nullptr, Punkt{}, Rozmiar{455, 150});
  oPanel->create();
  Kontrolka* p = oPanel.get();
  auto zaznaczenie = [p](int y, const char* napis) {
    auto z = Nowy<PoleZaznaczenia>(p, Punkt{10, y}, napis);
    z->etykieta = napis;
    z->create();
    return z;
  };
  auto kwota = [p](int y, bool flaga, const char* etykieta) {
    auto k = Nowy<PoleZlotowki>(p, Punkt{220, y}, Rozmiar{100, 20}, "zł");
    k->Ustaw(14, 2, flaga);
    k->etykieta = etykieta;
    k->create();
    return k;
  };
  auto miesiac = [p](int y, int m, const char* etykieta) {
    utworz<Napis>(p, Punkt{10, y}, etykieta);
    auto k = Nowy<PoleWyboruMiesiaca>(p, Punkt{220, y}, Rozmiar{120, 20});
    k->etykieta = etykieta;
    k->create();
    k->UstawDana(Wartosc(m));
    return k;
  };
  aPole[InwentaryzacjaPoczatkowa] = zaznaczenie(130, "Inwentaryzacja początkowa");
  aPole[WartoscInwentaryzacjiPoczatkowej] = kwota(130, false, "Wartość inwentaryzacji początkowej");
  aPole[MiesiacInwentaryzacjiPoczatkowej] = miesiac(100, 1, "Miesiąc inwentaryzacji początkowej");
  aPole[InwentaryzacjaKoncowa] = zaznaczenie(70, "Inwentaryzacja końcowa");
  aPole[WartoscInwentaryzacjiKoncowej] = kwota(70, true, "Wartość inwentaryzacji końcowej");
  aPole[MiesiacInwentaryzacjiKoncowej] = miesiac(40, 12, "Miesiąc inwentaryzacji końcowej");
  aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia] = zaznaczenie(10, "W podatku dochodowym uwzględniaj inwentaryzację końcową grudnia");
  // The handlers read and switch fields through aPole, so they are attached once the whole array
  // of inputs is filled.
  aPole[InwentaryzacjaPoczatkowa]->ustawSlot("selected", akcja([this] { WykonajZdarzenie("Inwentaryzacja początkowa", [this] { zmianaPodleganiaInwentaryzacjiPoczatkowej(); }); }));
  aPole[InwentaryzacjaKoncowa]->ustawSlot("selected", akcja([this] { WykonajZdarzenie("Inwentaryzacja końcowa", [this] { zmianaPodleganiaInwentaryzacjiKoncowej(); }); }));
  // A disabled box also keeps toArray from storing the option.
  if (!Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne()) aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->disable();
  // December's stock-taking in the income is the book's; the lump sum taxes revenue.
  if (ZakresFirmy::ryczaltBezKsiegi()) aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->hide();
  aPole[PrzelaczNaPelnyWidok] = utworz<Napis>(this, Punkt{10, 10}, "Chcesz więcej kontroli? Przełącz na pełny widok", Rozmiar{300, 20});
  // Brings the amounts and months in line with their boxes before the first fromArray; an unticked
  // box leaves its pair disabled.
  zmianaPodleganiaInwentaryzacjiPoczatkowej();
  zmianaPodleganiaInwentaryzacjiKoncowej();
  return *this;
}

// The inner panel keeps its own size and only moves: with a height of 400 and a panel of 150 it
// goes to y = 250. The link keeps 45 units from the right edge, but never starts left of 0: 300
// wide in 600 it lands at 255, in 320 at 0 instead of -25. The null checks let this run before
// create.
void InwentaryzacjaWidokUproszczony::setSize(Rozmiar r) {
  Kontrolka::setSize(r);
  if (oPanel) oPanel->setPos({0, r.wys - oPanel->currentSize().wys});
  if (aPole[PrzelaczNaPelnyWidok]) aPole[PrzelaczNaPelnyWidok]->setPos({std::max(0, r.szer - aPole[PrzelaczNaPelnyWidok]->currentSize().szer - 45), 0});
}

InwentaryzacjaWidokUproszczony& InwentaryzacjaWidokUproszczony::fromArray(const Wartosc& wiersze) {
  // Defaults come first, so an entry absent from the rows doesn't keep what an earlier call
  // loaded.
  pole(InwentaryzacjaPoczatkowa)->UstawDana(Wartosc(false));
  pole(WartoscInwentaryzacjiPoczatkowej)->UstawDana(Wartosc(Liczba(0)));
  pole(MiesiacInwentaryzacjiPoczatkowej)->UstawDana(Wartosc(1));
  pole(InwentaryzacjaKoncowa)->UstawDana(Wartosc(false));
  pole(WartoscInwentaryzacjiKoncowej)->UstawDana(Wartosc(Liczba(0)));
  pole(MiesiacInwentaryzacjiKoncowej)->UstawDana(Wartosc(12));
  if (wiersze.jestTablica())
    for (const Wartosc& w : wiersze.tablica()) {
      const Data d = dataW(w);
      // The day decides which entry a row fills, not its position. A row on neither a first nor a
      // last day is passed over, and of two rows of one kind the later wins, which is why
      // czyMoznaPokazacWidokUproszczony must have accepted the rows.
      if (pierwszyDzien(d)) {
        pole(InwentaryzacjaPoczatkowa)->UstawDana(w[3]);
        pole(WartoscInwentaryzacjiPoczatkowej)->UstawDana(w[2]);
        pole(MiesiacInwentaryzacjiPoczatkowej)->UstawDana(Wartosc(d.miesiac()));
      } else if (ostatniDzien(d)) {
        pole(InwentaryzacjaKoncowa)->UstawDana(w[3]);
        pole(WartoscInwentaryzacjiKoncowej)->UstawDana(w[2]);
        pole(MiesiacInwentaryzacjiKoncowej)->UstawDana(Wartosc(d.miesiac()));
      }
    }
  zmianaPodleganiaInwentaryzacjiPoczatkowej();
  zmianaPodleganiaInwentaryzacjiKoncowej();
  pole(UwzgledniajInwentaryzacjeKoncowaGrudnia)->UstawDana(Wartosc(UstawieniaFirmyRoku::wczytaj().inwentaryzacjaGrudniaWPodatku));
  return *this;
}

// Unticked entries still give a row, with "Podlega" false and the amount kept, so the usual result
// is two rows. For 2024 with months 1 and 12 they are dated 1 January and 31 December.
Wartosc InwentaryzacjaWidokUproszczony::toArray() {
  const int rok = RokKsiegowy();
  Tablica t;
  // An unreadable month becomes 0, fails the range check below and drops its row.
  const int mp = static_cast<int>(pole(MiesiacInwentaryzacjiPoczatkowej)->PobierzDana().calkowitaLub(0)), mk = static_cast<int>(pole(MiesiacInwentaryzacjiKoncowej)->PobierzDana().calkowitaLub(0));
  if (mp >= 1 && mp <= 12)
    t.push_back(Wartosc::tablica({Wartosc(Data(rok, mp, 1)), Wartosc(Zaokraglij(pole(WartoscInwentaryzacjiPoczatkowej)->PobierzDana().liczbaLub(Liczba(0)), 2)),
                                  Wartosc(pole(InwentaryzacjaPoczatkowa)->PobierzDana().logicznaLub(false))}));
  if (mk >= 1 && mk <= 12)
    t.push_back(Wartosc::tablica({Wartosc(Data::ostatniDzienMiesiaca(rok, mk)), Wartosc(Zaokraglij(pole(WartoscInwentaryzacjiKoncowej)->PobierzDana().liczbaLub(Liczba(0)), 2)),
                                  Wartosc(pole(InwentaryzacjaKoncowa)->PobierzDana().logicznaLub(false))}));
  // Stores the option at once, before the caller has done anything with the rows. If that fails
  // the user is told, and the rows are still returned.
  if (aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->isEnabled() &&
      !Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(pole(UwzgledniajInwentaryzacjeKoncowaGrudnia)->PobierzDana().logicznaLub(false)))
    Niepowodzenie("Nie zapisano opcji uwzględniania inwentaryzacji końcowej grudnia – dane firmy są używane na innym stanowisku.");
  // The months are chosen independently, so the closing row can precede the opening one: opening
  // month 6 and closing month 3 give 31 March before 1 June.
  std::stable_sort(t.begin(), t.end(), [](const Wartosc& a, const Wartosc& b) { return dataW(a) < dataW(b); });
  return Wartosc(std::move(t));
}

// Only switches the fields on or off. Their contents stay, so ticking the box again brings back
// the same amount and month.
void InwentaryzacjaWidokUproszczony::zmianaPodleganiaInwentaryzacjiPoczatkowej() {
  const bool tak = pole(InwentaryzacjaPoczatkowa)->PobierzDana().logicznaLub(false);
  for (Slot i : {WartoscInwentaryzacjiPoczatkowej, MiesiacInwentaryzacjiPoczatkowej}) tak ? aPole[i]->enable() : aPole[i]->disable();
}

void InwentaryzacjaWidokUproszczony::zmianaPodleganiaInwentaryzacjiKoncowej() {
  const bool tak = pole(InwentaryzacjaKoncowa)->PobierzDana().logicznaLub(false);
  for (Slot i : {WartoscInwentaryzacjiKoncowej, MiesiacInwentaryzacjiKoncowej}) tak ? aPole[i]->enable() : aPole[i]->disable();
}

// Expects rows sorted by date, as it tests them by position. No rows, a lone opening row, or an
// opening row followed by a closing one fit; a lone 31 December doesn't, nor does 1 January with
// 15 June. Three or more are refused, since the fields hold two entries and toArray would lose the
// rest.
bool InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(const Wartosc& wiersze) {
  if (!wiersze.jestTablica()) return true;
  const Tablica& t = wiersze.tablica();
  if (t.empty()) return true;
  if (t.size() == 1) return pierwszyDzien(dataW(t[0]));
  if (t.size() == 2) return pierwszyDzien(dataW(t[0])) && ostatniDzien(dataW(t[1]));
  return false;
}

namespace {
// Constructing this global registers the class at program start-up, making it available by name.
// The fit check is registered on the class, as it reads only its argument and is needed before a
// panel exists.
Rejestracja<InwentaryzacjaWidokUproszczony> gWidok("InwentaryzacjaWidokUproszczony", "PanelSkalowalny", "Ksiegi",
                                                   [](Definicja<InwentaryzacjaWidokUproszczony>& d) {
  using W = InwentaryzacjaWidokUproszczony;
  d.konstruktor<Kontrolka*, Punkt>()
      .metoda("fromArray", &W::fromArray)
      .metoda("toArray", &W::toArray)
      .metodaKlasy("czyMoznaPokazacWidokUproszczony", &W::czyMoznaPokazacWidokUproszczony);
});
}  // namespace
