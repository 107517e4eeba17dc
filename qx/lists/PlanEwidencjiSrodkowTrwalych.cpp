#include "PlanEwidencjiSrodkowTrwalych.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Xql.h"  // LiteralWyrazenia
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/SrodkiTrwale.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/card/PoleKst.h"

namespace {
constexpr auto akcja = &zdarzenie;
Liczba kwota(const Wartosc& w) { return w.liczbaLub(Liczba(0)); }
std::string nrInwen() { return AllTrim(FieldGet("NR_INWEN").tekstLub("")); }

// RGB (217, 83, 79), or (142, 38, 29) in the dark mode, with 1 in the high byte.
Wartosc czerwien() {
  auto o = Host().obiekt("Opcje");
  const bool ciemny = o && o->rozumie("darkMode") && o->wyslij("darkMode").logicznaLub(false);
  return Wartosc(ciemny ? (1 << 24) + 142 + 256 * 38 + 65536 * 29 : 21976025);
}

// The clauses of the criteria, in criterion order; the liquidation criterion
// has one for each state of its inner box.
const char* const kKlauzule[] = {
    ".AND.(StartsWith(FIELD->GR_RODZ,{1}))", ".AND.(FIELD->AMORTYZ=={2})", nullptr,
    ".AND.({4} $ Lower(FIELD->NAZWA))",      ".AND.({5} $ Lower(FIELD->TYP))", ".AND.({6} $ Lower(FIELD->NR_FABR))",
    ".AND.({7} $ Lower(FIELD->NR_INWEN))",   ".AND.({8} $ Lower(FIELD->MIEJSCE))",
};
}  // namespace

PlanEwidencjiSrodkowTrwalych::PlanEwidencjiSrodkowTrwalych(Kontrolka* wlasciciel) : PlanEwidencjiQx(wlasciciel) {}

bool PlanEwidencjiSrodkowTrwalych::init(bool pokaz) {
  if (!PlanEwidencjiQx::init({795, 500}, kTytul, ZrodloObszaru::otworz("SRODKI"))) return false;
  Filtr = {Wartosc(""), Wartosc(0), Wartosc(false), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc("")};
  ZaznaczonyFiltr.fill(false);
  Przegladarka_->Wiersze = 3;
  dodajKolumny();
  Przegladarka_->ustawSlot("itemMarked", akcja("kartoteka środków trwałych", [this] { UaktualnijZbiornik(); }));
  Przegladarka_->setLeftFrozen(1);
  auto zr = WorkSpace;
  Przegladarka_->colorBlock = UtworzBlok([zr](Argumenty) {
    if (zr->eof()) return Wartosc();
    KontekstZbioru k;
    zr->wybierz();
    if (FieldGet("DATA_LIK").dataLub().pusta()) return Wartosc();
    return Wartosc::tablica({Wartosc(), czerwien()});
  });
  dodajPrzyciski();
  UaktualnijZbiornik();
  if (pokaz) show();
  Przegladarka_->skoczNaKoniec();
  return true;
}

void PlanEwidencjiSrodkowTrwalych::dodajKolumny() {
  auto& p = *Przegladarka_;
  auto zr = WorkSpace;
  // A value of the row with the card file's area selected; none past the last row.
  auto wiersz = [zr](std::function<Wartosc()> f, bool takzePoKoncu = false) {
    return UtworzBlok([zr, f = std::move(f), takzePoKoncu](Argumenty) {
      KontekstZbioru k;
      zr->wybierz();
      if (Eof() && !takzePoKoncu) return Wartosc();
      return f();
    });
  };
  auto pole = [&](const char* nazwa) { return wiersz([nazwa] { return FieldGet(nazwa); }); };
  auto tekst = [&](const char* nazwa) { return wiersz([nazwa] { return Wartosc(RTrim(FieldGet(nazwa).tekstLub(""))); }); };
  const std::string cr = "\r";
  p.addColumn(UtworzBlok([zr](Argumenty) { return zr->eof() ? Wartosc() : Wartosc(zr->pozycja()); }), 8, "Lp", "N");
  p.addColumn(pole("DATA_ZAK"), 10, "Data" + cr + "nabycia", "D");
  p.addColumn(pole("DATA_PRZ"), 10, "Data przyjęcia" + cr + "do użytkowania", "D");
  p.addColumn(tekst("NUMER_ZAK"), 30, "Numer dokumentu" + cr + "nabycia", "C");
  p.addColumn(tekst("NR_INWEN"), 20, "Numer" + cr + "inwentarzowy", "C");
  p.addColumn(pole("BRAK_AMO"), 7, "Nie" + cr + "amortyzowany" + cr + "w tej chwili", "L");
  p.addColumn(tekst("NAZWA"), 50, "Nazwa środka trwałego lub" + cr + "wartości niematerialnej i prawnej", "C");
  p.addColumn(tekst("GR_RODZ"), 10, "Symbol klasyfikacji" + cr + "środków trwałych", "C");
  p.addColumn(tekst("OPIS"), 50, "Charakterystyka", "C");
  p.addColumn(tekst("NAZWA_SKR"), 25, "Dostawca", "C");
  p.addColumn(tekst("MIEJSCE"), 50, "Miejsce" + cr + "użytkowania", "C");
  p.addColumn(tekst("TYP"), 30, "Typ", "C");
  p.addColumn(tekst("NR_FABR"), 30, "Numer" + cr + "fabryczny", "C");
  // The initial value with the improvements the documents made.
  p.addColumn(wiersz([] { return Wartosc(FunkcjeAmortyzacji::wartoscPoczatkowaPelna(nrInwen(), kwota(FieldGet("WART_POCZ")))); }, true),
              15, "Wartość" + cr + "początkowa", "Z");
  p.addColumn(wiersz([] { return Wartosc(SrodkiTrwale::nazwaMetody(FieldGet("AMORTYZ").calkowitaLub(0))); }), 12,
              "Metoda" + cr + "amortyzacji", "C");
  p.addColumn(wiersz([] { return Wartosc(FunkcjeAmortyzacji::czestotliwoscOdpisu(FieldGet("CZEST_O").tekstLub(""))); }), 12,
              "Częstotliwość" + cr + "odpisu", "C");
  p.addColumn(pole("QX_AMORT"), 7, "Stawka" + cr + "%", "N");
  p.addColumn(pole("WSKAZNIK"), 7, "Wsp." + cr + "przel.", "N");
  p.addColumn(pole("MIES_OA"), 15, "Miesięczny odpis" + cr + "amortyzacyjny", "Z");
  // What is left to depreciate: the initial value with improvements less the write-offs.
  p.addColumn(wiersz([] {
                return Wartosc(FunkcjeAmortyzacji::wartoscInwentarzowa(nrInwen(), kwota(FieldGet("WART_POCZ")), kwota(FieldGet("UMORZENIE"))));
              }, true),
              15, "Wartość" + cr + "inwentarzowa", "Z");
  p.addColumn(pole("UMORZENIE"), 15, "Dotychczasowe" + cr + "umorzenie", "Z");
  p.addColumn(pole("DATA_LIK"), 10, "Data likwidacji" + cr + "lub zbycia", "D");
  // The register's totals under the amounts.
  for (int k : {14, 19, 20, 21}) p.getColumn(k)->kolumnaSumowana = true;
  p.toggleFooter(true);
}

void PlanEwidencjiSrodkowTrwalych::dodajPrzyciski() {
  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(15), Wartosc(508), akcja("Podgląd", [this] { Podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Zmień", Wartosc(10), Wartosc(510), akcja("Zmień", [this] { Edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Filtry", Wartosc(16), Wartosc(511), akcja("Filtry", [this] { UstawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.rozmiesc(6);
}

// ---------------------------------------------------------------- the card

long PlanEwidencjiSrodkowTrwalych::rekordBiezacy() {
  if (!WorkSpace) return 0;
  WorkSpace->wybierz();
  return WorkSpace->eof() ? 0 : WorkSpace->recNo();
}

void PlanEwidencjiSrodkowTrwalych::Podglad() {
  const long r = rekordBiezacy();
  if (r == 0) return;
  oOknoEdycji = [] { return std::make_shared<PodgladSrodkaTrwalego>(); };
  otworzOkno(PodgladSrodkaTrwalego::kTytul, r, false);
  oOknoEdycji = nullptr;
}

void PlanEwidencjiSrodkowTrwalych::Edytuj() {
  const long r = rekordBiezacy();
  if (r == 0) return;
  oOknoEdycji = [] { return std::make_shared<EdycjaSrodkaTrwalego>(); };
  otworzOkno(EdycjaSrodkaTrwalego::kTytul, r, false);
  oOknoEdycji = nullptr;
}

// ---------------------------------------------------------------- the filter

std::string PlanEwidencjiSrodkowTrwalych::tekstFiltru(const std::array<bool, 8>& zaznaczone, std::array<Wartosc, 8> pola) {
  std::string t = "(.T.)";
  for (size_t i = 0; i < 8; ++i) {
    if (!zaznaczone[i]) continue;
    if (i == 0) pola[i] = Wartosc(AllTrim(pola[i].tekstLub("")));
    else if (i >= 3) pola[i] = Wartosc(AllTrim(Lower(pola[i].tekstLub(""))));
    if (i == 2) t += pola[i].logicznaLub(false) ? ".AND.(.NOT. Empty(FIELD->DATA_LIK))" : ".AND.(Empty(FIELD->DATA_LIK))";
    else t += kKlauzule[i];
  }
  // Typed texts become literals of the filter's language, never its code.
  std::string w;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '{' && i + 2 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '8' && t[i + 2] == '}') {
      w += LiteralWyrazenia(pola[static_cast<size_t>(t[i + 1] - '1')]);
      i += 2;
    } else {
      w += t[i];
    }
  }
  return w;
}

void PlanEwidencjiSrodkowTrwalych::AktualizujFiltr(std::array<bool, 8> zaznaczone, std::array<Wartosc, 8> pola) {
  // The dialog opens again with the texts as typed.
  Filtr = pola;
  ZaznaczonyFiltr = zaznaczone;
  const std::string t = tekstFiltru(zaznaczone, pola);
  WorkSpace->wybierz();
  ::UstawFiltr(t);
  WorkSpace->odswiez();
  // The last rows that pass stay in view, the current one near the end.
  DbGoBottom();
  DbSkip(2 - std::max(2, Przegladarka_->wierszyNaStronie()));
  Przegladarka_->refreshAll();
  UaktualnijZbiornik();
}

void PlanEwidencjiSrodkowTrwalych::UstawFiltr() {
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{460, 290}, "Wybierz filtr");
  o->create();
  Kontrolka* d = o->drawingArea();
  struct Kryterium {
    const char* napis;
    int y;
  };
  const Kryterium kryteria[] = {{"Symbol klasyfikacji", 110},
                                {"Metoda amortyzacji", 80},
                                {"Zlikwidowane lub zbyte środki trwałe", 50},
                                {"Nazwa środka trwałego", 260},
                                {"Typ", 230},
                                {"Numer fabryczny", 200},
                                {"Numer inwentarzowy", 170},
                                {"Miejsce użytkowania", 140}};
  const int dlugosci[] = {0, 0, 0, 50, 30, 30, 20, 30};
  std::array<std::shared_ptr<PoleZaznaczenia>, 8> zaznacznik;
  std::array<std::shared_ptr<Pole>, 8> pola;
  // Top to bottom, as the rows stand on screen.
  std::array<size_t, 8> kolejnosc = {3, 4, 5, 6, 7, 0, 1, 2};
  for (size_t i : kolejnosc) {
    const auto& k = kryteria[i];
    zaznacznik[i] = Nowy<PoleZaznaczenia>(d, Punkt{10, k.y}, k.napis);
    zaznacznik[i]->etykieta = k.napis;
    zaznacznik[i]->create();
    std::shared_ptr<Pole> p;
    if (i == 0) p = Nowy<PoleKst>(d, Punkt{270, 110}, Rozmiar{170, 20});
    else if (i == 1) {
      auto z = Nowy<PoleZwijane>(d, Punkt{270, 20}, Rozmiar{170, 80});
      const Wartosc& m = Host().zmienna("aMetodaAmortyzacji");
      for (size_t j = 1; j <= m.tablica().size(); ++j) z->addItem(m[j].tekstLub(""), Wartosc(static_cast<int>(j) - 1));
      p = z;
    } else if (i == 2) p = Nowy<PoleZaznaczenia>(d, Punkt{270, 50}, "Zlikwidowane/nie zlikwidowane");
    else p = Nowy<PoleTekstowe>(d, Punkt{270, k.y}, Rozmiar{170, 20}, dlugosci[i]);
    // The value field is named after its criterion, the box after its caption.
    p->etykieta = std::string(k.napis) + " – wartość";
    p->create();
    pola[i] = p;
  }
  for (size_t i = 0; i < 8; ++i) {
    zaznacznik[i]->UstawDana(Wartosc(ZaznaczonyFiltr[i]));
    if (i != 1) pola[i]->UstawDana(Filtr[i]);
  }
  pola[1]->UstawDana(Wartosc(Filtr[1].calkowitaLub(0)));
  std::weak_ptr<OknoModalne> slabe = o;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{120, 10}, Rozmiar{100, 25}, "OK", Wartosc(9));
  ok->helpLink = Wartosc(178);
  ok->ustawSlot("activate", akcja("OK", [this, slabe, zaznacznik, pola] {
                  std::array<bool, 8> z{};
                  std::array<Wartosc, 8> w;
                  for (size_t i = 0; i < 8; ++i) {
                    z[i] = zaznacznik[i]->PobierzDana().logicznaLub(false);
                    w[i] = pola[i]->PobierzDana();
                  }
                  AktualizujFiltr(z, w);
                  if (auto o = slabe.lock()) o->destroy();
                  oknoFiltru.reset();
                  if (Przegladarka_) Przegladarka_->setInputFocus();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{235, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(24));
  anuluj->helpLink = Wartosc(179);
  anuluj->ustawSlot("activate", akcja("Anuluj", [this, slabe] {
                      if (auto o = slabe.lock()) o->destroy();
                      oknoFiltru.reset();
                    }));
  anuluj->create();
  oknoFiltru = o;
  o->show();
}

// ---------------------------------------------------------------- by name

namespace {
RejestracjaKlasy<PlanEwidencjiSrodkowTrwalych> gPlan("PlanEwidencjiSrodkowTrwalych", "Plan", "Qx", [](DefinicjaKlasy<PlanEwidencjiSrodkowTrwalych>& d) {
  d.konstruktor([](Argumenty) -> std::shared_ptr<PlanEwidencjiSrodkowTrwalych> {
     auto p = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
     if (!p->init()) return nullptr;
     return p;
   })
      .metoda("UstawFiltr", [](PlanEwidencjiSrodkowTrwalych& p, Argumenty) {
        p.UstawFiltr();
        return Wartosc(p.self());
      })
      .metoda("Podglad", [](PlanEwidencjiSrodkowTrwalych& p, Argumenty) {
        p.Podglad();
        return Wartosc(p.self());
      })
      .metoda("Edytuj", [](PlanEwidencjiSrodkowTrwalych& p, Argumenty) {
        p.Edytuj();
        return Wartosc(p.self());
      })
      .metoda("UaktualnijZbiornik", [](PlanEwidencjiSrodkowTrwalych& p, Argumenty) {
        p.UaktualnijZbiornik();
        return Wartosc(p.self());
      });
});
}  // namespace
