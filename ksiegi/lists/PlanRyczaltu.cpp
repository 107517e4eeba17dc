/*
 * Shows the lump-sum revenue register for one period at a time, with a column per rate and period
 * sums in the footer. Period buttons, the date-range dialog and a plain refresh lead to Filtruj,
 * which closes the old work area, builds the register for the new dates and stores the period in
 * UstawionyFiltr. Printing, the JPK export and the totals window start from that stored period.
 * Filtruj uses the list and the limit notice without checking them, so init must have run first. A
 * month widens to its quarter where the company settles quarterly.
 */
#include "PlanRyczaltu.h"

#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"

#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/registers/EwidencjaPrzychodow.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/lists/PasekMiesiecy.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"

namespace {


// The marked period button's frame: RGB (51, 122, 183).
const int kKolorOkresu = PasekMiesiecy::kKolorWybranego;
// Indexed by quarter number less one, so quarter 1 is "pierwszy".
const char* const kNumeryKwartalow[] = {"pierwszy", "drugi", "trzeci", "czwarty"};

// The setting is asked by month, so the last month of the quarter stands for it: quarter 2 asks
// about month 6.
bool kwartalnie(int kwartal) { return UstawieniaFirmyRoku::wczytaj().kwartalnieRyczaltWMiesiacu(3 * kwartal); }

// A rate as the register shows it: "8,5".
std::string tekstStawki(const Liczba& s) {
  // The last character of the formatted rate is cut off, because the column heading puts its own "
  // %" after this text.
  const std::string t = StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(StawkiRyczaltu::kodStawki(s), {s});
  return t.empty() ? t : t.substr(0, t.size() - 1);
}

// The row's revenue at the rates of these positions: its share columns, as
// the printout and the sums add them. The book value worked out again from
// the row would count the VAT its deduction moved into BEZODL as revenue.
Wartosc wartoscStawek(const std::vector<int>& pozycje) {
  // Past the last row the cell stays empty instead of showing a zero.
  if (Eof()) return Wartosc();
  Liczba s;
  // Position p lives in field K_(6+p)_WSP, so position 1 reads K_7_WSP. Positions outside 1 to
  // kKolumnyStawek are skipped, and a field without a number counts as zero.
  for (int p : pozycje)
    if (p >= 1 && p <= static_cast<int>(EwidencjaPrzychodow::kKolumnyStawek))
      s += FieldGet("K_" + std::to_string(6 + p) + "_WSP").liczbaLub(Liczba(0));
  // Rounded once, after the adding, so that a total is not built of separately rounded parts.
  return Wartosc(s.zaokraglij(2));
}

}  // namespace

// ---------------------------------------------------------------- periods

OkresEwidencjiPrzychodow OkresEwidencjiPrzychodow::miesiac(int m) {
  // Month 5 gives q = (5 - 1) / 3 + 1 = 2. Settled quarterly, it becomes period 4 with dates from
  // 1 April to 30 June, the same as for months 4 and 6; otherwise it stays 5 with the dates of
  // May.
  OkresEwidencjiPrzychodow o;
  const int rok = RokKsiegowy();
  const int q = (m - 1) / 3 + 1;
  if (kwartalnie(q)) {
    o.kwartal = q;
    o.okres = Wartosc(3 * q - 2);
    o.od = Data::pierwszyDzienMiesiaca(rok, 3 * q - 2);
    o.doDnia = Data::ostatniDzienMiesiaca(rok, 3 * q);
  } else {
    o.okres = Wartosc(m);
    o.od = Data::pierwszyDzienMiesiaca(rok, m);
    o.doDnia = Data::ostatniDzienMiesiaca(rok, m);
  }
  return o;
}

OkresEwidencjiPrzychodow OkresEwidencjiPrzychodow::zakres(const Data& od, const Data& doDnia) {
  OkresEwidencjiPrzychodow o;
  // The array form is what tells a range from a month later on: Filtruj reads it back as okres[1]
  // and okres[2], while Jpk and Sumy refuse it. The quarter stays 0.
  o.okres = Wartosc::tablica({Wartosc(od), Wartosc(doDnia)});
  o.od = od;
  o.doDnia = doDnia;
  return o;
}

std::string OkresEwidencjiPrzychodow::tytul(int numerEwidencji) const {
  std::string t = "Ewidencja przychodów na ";
  // The quarter is tested first, because a quarter's period is a number too: the second quarter
  // holds 4 and would otherwise be titled as April.
  if (kwartal > 0) t += std::string("kwartał ") + kNumeryKwartalow[kwartal - 1];
  else if (okres.jestLiczba())
    t += "miesiąc " + Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(okres.calkowitaLub(1))].tekstLub(""));
  else t += od.dtoc() + " - " + doDnia.dtoc();
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) t += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  return t;
}

// ---------------------------------------------------------------- the window

PlanRyczaltu::PlanRyczaltu(Kontrolka* wlasciciel) : PlanDokumentuZaksiegowanego(wlasciciel) {}

bool PlanRyczaltu::init(bool pokaz) {
  // An empty register stands in the window until the first period is built.
  if (!Init({795, 500}, "Ewidencja przychodów", ZrodloObszaru::otworz("EP"))) return false;
  Inwentaryzacja = {};
  Brak = {true, true};
  oInfo = Nowy<PanelSkalowalny>(drawingArea(), nullptr, Punkt{5, 57}, Rozmiar{360, 20});
  oInfo->create();
  Nowy<Napis>(oInfo.get(), Punkt{0, 0}, "Przekroczono limit dla przychodów z czynszu najmu")->create();
  auto info = Nowy<PrzyciskInfo>(oInfo.get(), Punkt{330, 0});
  info->helpLink = Wartosc("Przychód z najmu ponad 100 000 zł w roku opodatkowany jest stawką 12,5% (art. 12 ust. 1 pkt 3 lit. a ustawy o "
                           "zryczałtowanym podatku dochodowym).");
  info->create();
  // Disabled from the start, because Filtruj reads the enabled state to learn whether the notice
  // is showing and its height is already counted in odleglosc_.
  oInfo->disable();
  oInfo->hide();
  dodajKolumny();
  Przegladarka_->ustawSlot("itemSelected", zdarzenie("podgląd dokumentu", [this] { podglad(); }));
  Przegladarka_->setLeftFrozen(1);
  dodajPasek();
  dodajPrzyciski();
  if (pokaz) {
    show();
    // Where powrotNaKsiege is set, dodajPasek makes buttons for the first six months, so a later
    // accounting month opens the register at June: 9 becomes 6.
    int start = MiesiacKsiegowy();
    if (UstawieniaFirmyRoku::wczytaj().powrotNaKsiege) start = std::min(start, 6);
    Filtruj(Wartosc(start));
  }
  return true;
}

std::vector<Liczba> PlanRyczaltu::sumyListy() {
  if (!WorkSpace || !WorkSpace->otwarte()) return {};
  // The state of the list's rows is the key of the kept sums. A state of 0 is no key: the sums are
  // then worked out on each call and not stored. Each amount column asks for them in the footer,
  // so without the key the rows would be read again for each column.
  const uint64_t stan = Przegladarka_ ? Przegladarka_->stanWierszy() : 0;
  if (stan != 0 && sumy_ && sumy_->first == stan) return sumy_->second;
  KontekstZbioru k;
  WorkSpace->wybierz();
  // Reading the rows for the sums may move the record pointer, so the current row is remembered
  // and put back, or the list would lose its place while drawing its footer.
  const long bylo = RecNo();
  const std::vector<Liczba> s = PrzychodyStawekWierszy(wierszeEwidencji(static_cast<int>(EwidencjaPrzychodow::kKolumnyStawek)));
  if (bylo > 0) DbGoto(bylo);
  // The new pair replaces the earlier one, so sums of one row state are kept at a time.
  if (stan != 0) sumy_.emplace(stan, s);
  return s;
}

void PlanRyczaltu::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  // Leaves 36 pixels above the list, 75 below it for the period bar and 5 on each side: a drawing
  // area of 795 by 500 gives a list of 785 by 389. drawingAreaResize repeats these numbers, so
  // change them together.
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 36}, Rozmiar{r.szer - 10, r.wys - 36 - 75}, WorkSpace);
  Przegladarka_->Wiersze = 4;
  Przegladarka_->create();
}

void PlanRyczaltu::dodajKolumny() {
  auto& p = *Przegladarka_;
  const std::string cr = "\r";
  p.addColumn(UtworzBlok([](Argumenty) { return Eof() ? Wartosc() : FieldGet("NR"); }), 8, "Lp", "N");
  // The entry's own date, then the date the revenue counts on.
  p.addColumn(UtworzBlok([](Argumenty) { return Eof() ? Wartosc() : FieldGet("DATA"); }), 10, "Data" + cr + "wpisu", "D");
  p.addColumn(UtworzBlok([](Argumenty) { return Eof() ? Wartosc() : FieldGet("DATA_UP"); }), 10,
              "Data" + cr + "uzyskania" + cr + "przychodu", "D");
  // From kind 2 upwards the register gets two more columns, the Wefo invoice number and the tax
  // identifier.
  const bool rozszerzona = UstawieniaFirmyRoku::wczytaj().rodzajEwidencjiPrzychodow >= 2;
  if (rozszerzona)
    p.addColumn(UtworzBlok([](Argumenty) { return Eof() ? Wartosc() : Wartosc(AllTrim(FieldGet("WEFO_REF").tekstLub(""))); }), 25,
                "Numer identyfikujący" + cr + "fakturę wystawioną" + cr + "przy użyciu" + cr + "Wefo", "C");
  p.addColumn(UtworzBlok([](Argumenty) { return Eof() ? Wartosc() : Wartosc(AllTrim(FieldGet("NUMER_DOK").tekstLub(""))); }), 25,
              "Numer" + cr + "dokumentu", "C");
  if (rozszerzona)
    p.addColumn(UtworzBlok([](Argumenty) {
                  if (Eof()) return Wartosc();
                  return Wartosc(AllTrim(FieldGet("NIP_KOD").tekstLub("")) + AllTrim(FieldGet("NIP").tekstLub("")));
                }),
                15, "Identyfikator" + cr + "podatkowy", "C");

  const auto stawki = StawkiRyczaltu::PobierzStawki();
  // Every amount column is summed under the list, as the register's form
  // totals the period: the register's sums of the rows, not the cells added up.
  auto suma = [this](const KolumnaPtr& c, std::vector<int> pozycje) {
    c->kolumnaSumowana = true;
    // The sum is worked out when the footer asks for it, not when the column is made, so it
    // follows the period shown. Positions that sumyListy does not return add nothing, and with no
    // open work area the sum is zero.
    c->suma = [this, pozycje = std::move(pozycje)] {
      const std::vector<Liczba> s = sumyListy();
      Liczba r;
      for (int p : pozycje)
        if (p >= 1 && static_cast<size_t>(p) <= s.size()) r += s[static_cast<size_t>(p - 1)];
      return r.zaokraglij(2);
    };
  };
  // Here d counts from 1 and indexes the list of rates without a check, so callers must keep it
  // within 1 to stawki.size().
  auto kolumnaStawki = [&](int d) {
    suma(p.addColumn(UtworzBlok([d](Argumenty) { return wartoscStawek({d}); }), 13,
                     "Przychody objęte" + cr + "ryczałtem wg" + cr + "stawki " + tekstStawki(stawki[static_cast<size_t>(d - 1)]) + " %", "Z"),
         {d});
  };
  // The positions decide what is added up; the text of column numbers goes into the heading alone,
  // so the two must be built to match.
  auto kolumnaOgolem = [&](std::vector<int> pozycje, const std::string& numery) {
    suma(p.addColumn(UtworzBlok([pozycje](Argumenty) { return wartoscStawek(pozycje); }), 13, "Ogółem przychody" + cr + "(" + numery + ")", "Z"),
         pozycje);
  };
  auto lista = [](const std::vector<int>& numery, size_t od) {
    std::string l;
    // Numbers 5, 6 and 7 taken from index 1 give "6+7".
    for (size_t i = od; i < numery.size(); ++i) l += (i > od ? "+" : "") + std::to_string(numery[i]);
    return l;
  };
  // The counter gives the column numbers quoted in the total's heading; the first entry counted is
  // 5. It moves on for each structure entry with a non-zero count, also for one that gets no
  // column here.
  int licznik = 4;
  std::vector<int> numery;
  bool ogolem = false;
  for (const auto& [nazwa, liczba] : StawkiRyczaltu::POBIERZSTRUKTURERYCZALTU()) {
    if (liczba == 0) continue;
    ++licznik;
    const bool stawka = nazwa.size() == 8 && nazwa.compare(0, 7, "STAWKAR") == 0;
    const bool suma = nazwa.size() == 6 && nazwa.compare(0, 5, "SUMAR") == 0;
    // The position is the last digit of the name: "STAWKAR3" gives 3, and "SUMAR4" gives 4. Other
    // names give 0 and no column.
    const int d = (stawka || suma) ? nazwa.back() - '0' : 0;
    if (stawka && d >= 1 && static_cast<size_t>(d) <= stawki.size()) {
      kolumnaStawki(d);
      numery.push_back(licznik);
    } else if (suma && d >= 1) {
      std::vector<int> pozycje;
      // A total covers as many positions as its count, going down from its own digit: "SUMAR4"
      // with count 3 adds positions 4, 3 and 2.
      for (int j = 0; j < liczba; ++j) pozycje.push_back(d - j);
      // The heading names the same number of latest rate columns: with columns 5, 6, 7 and 8 so
      // far and a count of 3 it starts at index 1 and reads "6+7+8". A count larger than the
      // columns so far starts at the first.
      kolumnaOgolem(pozycje, lista(numery, numery.size() > static_cast<size_t>(liczba) ? numery.size() - static_cast<size_t>(liczba) : 0));
      ogolem = true;
    }
  }
  // The structure names positions by one digit; a tenth rate of the list
  // still has its revenue and gets its column.
  for (size_t d = 10; d <= stawki.size(); ++d) {
    kolumnaStawki(static_cast<int>(d));
    numery.push_back(++licznik);
  }
  // The register's form ends its amounts with the total revenue: where the
  // structure names no total, it is that of every rate.
  if (!ogolem && !numery.empty()) {
    std::vector<int> pozycje;
    for (size_t d = 1; d <= stawki.size(); ++d) pozycje.push_back(static_cast<int>(d));
    kolumnaOgolem(pozycje, lista(numery, 0));
  }
  p.toggleFooter(true);
  p.addColumn(UtworzBlok([](Argumenty) { return Eof() ? Wartosc() : Wartosc(AllTrim(FieldGet("UWAGI").tekstLub(""))); }), 20, "Uwagi");
}

void PlanRyczaltu::dodajPasek() {
  Pasek = Nowy<Ramka>(drawingArea(), Punkt{0, 0}, Rozmiar{100, 40});
  Pasek->create();
  int miesiecy = 12;
  if (UstawieniaFirmyRoku::wczytaj().powrotNaKsiege) miesiecy = 6;
  int k = 0;
  auto przycisk = [&](int m, const std::string& napis) {
    ++k;
    // Buttons stand side by side from pixel 7; the bar is later sized to 14 pixels plus their
    // widths, which leaves the same 7 at the right end.
    auto b = Nowy<ProstyPrzycisk>(Pasek.get(), Punkt{7 + kSzerokoscMiesiaca * (k - 1), 10}, Rozmiar{kSzerokoscMiesiaca, 25}, napis);
    b->cargo = Wartosc(m);
    b->helpLink = Wartosc(kPomocOkres);
    b->ustawSlot("activate", zdarzenie("okres " + napis, [this, m] {
                   Filtruj(Wartosc(m));
                   setInputFocus();
                 }));
    b->create();
    // The slot is that of the button's month. A quarter's button takes the slot of its first month
    // and the other two stay null, so users of the array must check for null.
    aPrzyciskMiesiac[static_cast<size_t>(m - 1)] = b;
  };
  const Wartosc& rzymskie = Host().zmienna("Liczby_Rzymskie");
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  for (int q = 1; q <= miesiecy / 3; ++q) {
    if (kwartalnie(q)) przycisk(3 * q - 2, "Kwartał " + rzymskie[static_cast<size_t>(q)].tekstLub(""));
    else
      for (int m = 3 * q - 2; m <= 3 * q; ++m) przycisk(m, nazwy[static_cast<size_t>(m)].tekstLub(""));
  }
  Pasek->setSize({14 + kSzerokoscMiesiaca * k, 40});
  poszerz(Pasek->currentSize().szer + 20);
}

void PlanRyczaltu::dodajPrzyciski() {
  auto& r = *Ramka_;
  r.dlugoscPrzycisku = 130;
  const bool najemPrywatny = UstawieniaFirmyRoku::wczytaj().ewidencjaNajmuPrywatnego;
  const bool ewidencje = Ewidencje::EwidencjeAktywne();
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), zdarzenie("Podgląd", [this] { podglad(); }));
  // The shortcut goes to the button added last, so this call must directly follow the dodaj it
  // belongs to.
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Suma i ryczałt", Wartosc(ikony::Suma), Wartosc(kPomocSumaIRyczalt), zdarzenie("Suma i ryczałt", [this] { Sumy(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Usuń", [this] {
            usun();
            // The deleted document's row goes at once.
            if (FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) Filtruj();
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  if (!najemPrywatny) {
    r.dodaj("   Inwentaryzacja", Wartosc(ikony::Inwentaryzacja), Wartosc(kPomocInwentaryzacja), zdarzenie("Inwentaryzacja", [this] {
              Klasa* k = Rejestr::instancja().klasa("Inwentaryzacja");
              if (!k) {
                Niepowodzenie("Okno „Inwentaryzacja” nie jest dostępne w tym programie.");
                return;
              }
              const Wartosc a[] = {Wartosc(), Wartosc(ObiektPtr(self()))};
              k->nowy(a);
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(9));
  }
  std::weak_ptr<Obiekt> ja = weak_from_this();
  r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), UtworzBlok([this](Argumenty a) {
            WykonajZdarzenie("Inne", [&] {
              // The button arrives as the third argument of the event, which is why this is a
              // plain block. If it is not a control, the button is looked up by its caption, so
              // changing the caption "Inne" means changing it here too.
              Kontrolka* b = arg(a, 2).jestObiekt() ? dynamic_cast<Kontrolka*>(arg(a, 2).obiekt().get()) : nullptr;
              Inne(b ? b : Ramka_->przycisk("Inne").get());
            });
            return Wartosc();
          }));
  if (ewidencje) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Ewidencja", [this] {
              Ewidencje::zmienPokazywana();
              setInputFocus();
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  if (!najemPrywatny) r.dodaj("JPK", Wartosc(ikony::Jpk), Wartosc(), zdarzenie("JPK", [this] { Jpk(); }));
  r.rozmiesc();
}

// ---------------------------------------------------------------- the period

void PlanRyczaltu::Filtruj(const Wartosc& wejscie) {
  Wartosc okres = wejscie;
  // No argument means the period shown now, or January if none has been set yet.
  if (okres.nil()) okres = UstawionyFiltr.nil() ? Wartosc(1) : UstawionyFiltr;
  if (okres.jestObiekt())
    if (auto* b = dynamic_cast<Kontrolka*>(okres.obiekt().get())) okres = b->cargo;
  OkresEwidencjiPrzychodow o;
  if (okres.jestLiczba()) {
    // A number outside the year is pulled to its nearest end: 0 becomes 1 and 13 becomes 12.
    const int m = std::clamp(okres.calkowitaLub(1), 1, 12);
    for (int s = 1; s <= 12; ++s)
      if (auto& b = aPrzyciskMiesiac[static_cast<size_t>(s - 1)]) b->UstawKolorRamki(s == m ? Wartosc(kKolorOkresu) : Wartosc());
    OdswiezInwentaryzacje(Wartosc(m));
    o = OkresEwidencjiPrzychodow::miesiac(m);
  } else if (okres.jestTablica() && okres.tablica().size() >= 2) {
    // A range has no month to look up, and 0 makes the stock-taking values empty.
    OdswiezInwentaryzacje(Wartosc(0));
    o = OkresEwidencjiPrzychodow::zakres(okres[1].dataLub(), okres[2].dataLub());
  } else {
    // Other input leaves before the work area is closed, so the register shown stays as it was.
    return;
  }
  // One register at a time: the one shown goes before the next is built.
  if (WorkSpace) WorkSpace->zamknij();
  bool limit = false;
  const int obszar = EwidencjaPrzychodow::otworz(o.od, o.doDnia, numerEwidencji, std::nullopt, std::nullopt, 0, false, nullptr, &limit);
  WorkSpace = ZrodloObszaru::przejmij(obszar);
  // The list must get the new source before anything reads rows through it, as its previous one
  // has just been closed.
  Przegladarka_->ustawZrodlo(WorkSpace);
  DbGoTop();
  setTitle(o.tytul(numerEwidencji));
  // Stores the period as miesiac normalised it: month 5 of a quarter settled quarterly is kept as
  // 4, and a later refresh builds the same quarter again.
  UstawionyFiltr = o.okres;
  // The layout changes just when the notice appears or goes, so two periods over the limit in a
  // row add the 30 pixels once, and the branch below takes off exactly what was added.
  if (limit && !oInfo->isEnabled()) {
    oInfo->enable();
    oInfo->show();
    odleglosc_ += 30;
    drawingAreaResize(drawingAreaCurrentSize());
  } else if (!limit && oInfo->isEnabled()) {
    oInfo->disable();
    oInfo->hide();
    odleglosc_ -= 30;
    drawingAreaResize(drawingAreaCurrentSize());
  }
  // This is the inherited filtruj with a small letter, not a call of this method again.
  filtruj();
}

void PlanRyczaltu::NiestandardowyZakres() {
  otworzZakresDat(oknoZakresu, [this](const Wartosc& zakres) { Filtruj(zakres); });
}

// ---------------------------------------------------------------- actions

void PlanRyczaltu::OdswiezInwentaryzacje(const Wartosc& wejscie) {
  Wartosc okres = wejscie.nil() ? (UstawionyFiltr.nil() ? Wartosc(1) : UstawionyFiltr) : wejscie;
  const int m = okres.jestLiczba() ? okres.calkowitaLub(0) : 0;
  // A date range arrives here as 0, and like any number outside 1 to 12 it clears both values and
  // marks both as missing.
  if (m < 1 || m > 12) {
    Inwentaryzacja = {};
    Brak = {true, true};
    return;
  }
  const int q = (m - 1) / 3 + 1;
  // Month 5 settled quarterly looks for the opening of month 4 and the closing of month 6; settled
  // monthly, both are 5.
  const int pierwszy = kwartalnie(q) ? 3 * q - 2 : m;
  const int ostatni = kwartalnie(q) ? 3 * q : m;
  KontekstZbioru k;
  OTWORZZBIOR("INWENT");
  DbGoTop();
  // The opening value is taken from the first record, and just when its month is the period's
  // first and PODLEGA is set. Otherwise the old number stays in Inwentaryzacja[0], so readers must
  // look at Brak first.
  if (!Eof() && FieldGet("MIESIAC").calkowitaLub(0) == pierwszy && FieldGet("PODLEGA").logicznaLub(false)) {
    Inwentaryzacja[0] = FieldGet("WARTOSC").liczbaLub(Liczba(0));
    Brak[0] = false;
  } else {
    Brak[0] = true;
  }
  const int otwarcie = Eof() ? 0 : FieldGet("MIESIAC").calkowitaLub(0);
  // Record m + 1 is the closing stock-taking of month m.
  DbGoTop();
  // Skipping from the first record lands on number ostatni + 1: for June, 6 skips lead to record
  // 7. The tests below want that record to exist, to be no earlier in month than the first one and
  // to have PODLEGA set.
  DbSkip(ostatni);
  if (!Eof() && RecCount() > ostatni && FieldGet("MIESIAC").calkowitaLub(0) >= otwarcie && FieldGet("PODLEGA").logicznaLub(false)) {
    Inwentaryzacja[1] = FieldGet("WARTOSC").liczbaLub(Liczba(0));
    Brak[1] = false;
  } else {
    Brak[1] = true;
  }
  ZamknijZbior();
}

std::string PlanRyczaltu::drukuj() {
  if (WorkSpace) WorkSpace->wybierz();
  const std::vector<Liczba> sumy = sumyListy();
  // Selected again after the sums, so that the printout starts with the register's area current.
  // It gets the same sums as the footer shows.
  if (WorkSpace) WorkSpace->wybierz();
  DRUKUJRYCZALT(UstawionyFiltr, Wartosc(ObiektPtr(self())), Wartosc(Tablica(sumy.begin(), sumy.end())));
  return Plan::drukuj();
}

void PlanRyczaltu::Jpk() {
  if (!UstawionyFiltr.jestLiczba()) {
    Niepowodzenie("Nie można utworzyć JPK dla tego okresu");
    return;
  }
  // The stored number is widened again, so a quarter kept as 4 is exported from 1 April to 30
  // June.
  const auto o = OkresEwidencjiPrzychodow::miesiac(UstawionyFiltr.calkowitaLub(1));
  Klasa* k = Rejestr::instancja().klasa("JPK");
  // The class is found by name when the button is pressed, so a program without the module gets a
  // message instead of failing.
  if (!k || !k->metodaKlasy("nowy")) {
    Niepowodzenie("Moduł JPK nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc("JPK_EWP"), Wartosc(o.od), Wartosc(o.doDnia)};
  k->wyslij("nowy", a);
}

void PlanRyczaltu::Sumy() {
  if (!UstawionyFiltr.jestLiczba()) {
    Niepowodzenie("Nie można wykonać sum dla tego okresu");
    return;
  }
  Klasa* k = Rejestr::instancja().klasa("EwidencjaPrzychodowSumy");
  if (!k) {
    Niepowodzenie("Okno „Suma i ryczałt” nie jest dostępne w tym programie.");
    return;
  }
  const Wartosc a[] = {UstawionyFiltr, Wartosc(numerEwidencji)};
  k->nowy(a);
}

void PlanRyczaltu::Inne(Kontrolka* przycisk) {
  auto m = Nowy<MenuPodreczne>(przycisk ? przycisk : static_cast<Kontrolka*>(this));
  m->create();
  m->addItem("~Numeracja", zdarzenie("Numeracja", [this] { PokazStroneOpcji("OpcjeNumeracji", "Numeracja ewidencji przychodów", this); }));
  m->addItem("Niestandardowy ~zakres", zdarzenie("Niestandardowy zakres", [this] { NiestandardowyZakres(); }));
  m->popUp(przycisk, Punkt{0, 0});
}

void PlanRyczaltu::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  // With the notice showing, a height of 500 leaves 500 - 36 - 75 - 30 = 359 for the list. The
  // lower bound of 0 keeps a very small window from giving a negative height. The checks for null
  // matter because the bar and the notice are made after the list.
  if (Przegladarka_) Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 36 - 75 - odleglosc_)});
  if (Pasek) {
    const Rozmiar p = Pasek->currentSize();
    // The bar is centred 5 pixels above the bottom edge, and the notice sits 30 pixels higher, in
    // the strip that odleglosc_ takes from the list.
    Pasek->setPos({r.szer / 2 - p.szer / 2, r.wys - p.wys - 5});
    if (oInfo) oInfo->setPos({r.szer / 2 - oInfo->currentSize().szer / 2, r.wys - p.wys - 5 - 30});
  }
}

// ---------------------------------------------------------------- by name

namespace {
// Callers that go through the class registry find the methods by these strings, so renaming one
// breaks them without an error from the compiler.
Rejestracja<PlanRyczaltu> gPlanRyczaltu("PlanRyczaltu", "Plan", "Ksiegi", [](Definicja<PlanRyczaltu>& d) {
  using P = PlanRyczaltu;
  d.konstruktor(NowyPoInit<P>)
      .metoda("Filtruj", &P::Filtruj, odpowiadaSoba)
      .metoda("NiestandardowyZakres", &P::NiestandardowyZakres)
      .metoda("OdswiezInwentaryzacje", &P::OdswiezInwentaryzacje, odpowiadaSoba)
      .metoda("drukuj", &P::drukuj, odpowiadaSoba)
      .metoda("podglad", &P::podglad, odpowiadaSoba)
      .odczyt("UstawionyFiltr", &P::UstawionyFiltr)
      .odczyt("Inwentaryzacja", &P::Inwentaryzacja)
      .odczyt("Brak", &P::Brak)
      .odczyt("numerEwidencji", &P::numerEwidencji);
});
}  // namespace
