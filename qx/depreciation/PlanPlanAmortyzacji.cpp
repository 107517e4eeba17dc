#include "PlanPlanAmortyzacji.h"

#include <array>
#include <optional>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/firma/OpcjeProgramu.h"
#include "ProtokolPlanow.h"
#include "ksiegi/Skroty.h"

namespace {
// Help topics.
constexpr int kPomocDrukowaniaEwidencji = 566;
constexpr int kPomocDrukowaniaTabeli = 567;
constexpr int kPomocFiltrowPlanu = 580;
constexpr int kPomocDrukowaniaPlanu = 999;

const char* const kMiesiace[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień", "Maj",         "Czerwiec",
                                 "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};

std::string polePromiesiaca(int m) { return std::string(m < 10 ? "MSC_0" : "MSC_") + std::to_string(m); }
using skroty::L;
std::string nrKarty() { return AllTrim(FieldGet("NR_INWEN").tekstLub("")); }
int klucz(const Data& d) { return d.pusta() ? 0 : d.rok() * 100 + d.miesiac(); }


// The asset's booked write-offs of the accounting year by month (1 to 12).
std::array<std::optional<Liczba>, 13> zaksiegowane(const std::string& nr) {
  std::array<std::optional<Liczba>, 13> m{};
  KontekstZbioru k;
  for (bool b = XQL("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nr)); b; b = XQLNEXT()) {
    const int i = FieldGet("MSC_AMO").calkowitaLub(0);
    if (i < 1 || i > 12) continue;
    m[static_cast<size_t>(i)] = m[static_cast<size_t>(i)].value_or(Liczba(0).zeSkala(2)) + L(FieldGet("WARTOSC"));
  }
  XQLCLOSE();
  return m;
}

// The card fields both tables copy.
void kopiujKarte(std::vector<std::pair<std::string, Wartosc>>& w, std::initializer_list<const char*> pola) {
  for (const char* p : pola) w.push_back({p, FieldGet(p)});
}
}  // namespace

// ---------------------------------------------------------------- the common part

bool PlanTabeliAmortyzacji::otworz(const std::string& tytul, bool pokaz) {
  if (!PlanSrodkowQx::init({795, 500}, tytul, "TABELA")) return false;
  Przegladarka_->Wiersze = 3;
  kolumny();
  Przegladarka_->setLeftFrozen(1);
  auto zr = WorkSpace;
  Przegladarka_->colorBlock = UtworzBlok([zr](Argumenty) {
    if (zr->eof() || zr->wartoscPola("DATA_LIK").dataLub().pusta()) return Wartosc();
    return Wartosc::tablica({Wartosc(), KolorZlikwidowanego()});
  });
  przyciski();
  Ramka_->rozmiesc();
  Przegladarka_->toggleFooter(true);
  // A window whose table could not be built has closed itself.
  if (!przebuduj()) return false;
  if (pokaz) show();
  Przegladarka_->skoczNaKoniec();
  return true;
}

bool PlanTabeliAmortyzacji::zbuduj(const std::function<bool()>& pomin,
                                   const std::function<void(std::vector<std::pair<std::string, Wartosc>>&)>& wiersz,
                                   const std::string& blad, bool diagnostyka) {
  int karty = 0;
  std::shared_ptr<OknoPostepu> postep;
  try {
    KontekstZbioru k;
    WorkSpace->wybierz();
    Zap();
    karty = OTWORZZBIOR("SRODKI");
    postep = std::make_shared<OknoPostepu>(nullptr, static_cast<int>(RecCount()));
    postep->create();
    for (DbGoTop(); !Eof(); DbSkip()) {
      postep->zrob();
      if (!cFiltr.przechodzi() || pomin()) continue;
      std::vector<std::pair<std::string, Wartosc>> w;
      wiersz(w);
      WorkSpace->wybierz();
      if (!RECAPPEND()) throw BladWykonania("Nie dopisano wiersza tabeli.");
      for (const auto& [n, v] : w) FieldPut(n, v);
      RECUNLOCK();
      WybierzObszar(karty);
    }
    ZamknijZbior(karty);
    karty = 0;
    postep->destroy();
    postep.reset();
    k.przywroc();
    WorkSpace->odswiez();
    WorkSpace->idzDoPozycji(1);
    return true;
  } catch (const std::exception& e) {
    // The detail goes to the log in both windows; the user gets the window's message.
    (void)diagnostyka;
    Diagnostyka::raportujBlad(e);
  }
  if (karty) ZamknijZbior(karty);
  if (postep) postep->destroy();
  destroy();
  Niepowodzenie(blad);
  return false;
}

void PlanTabeliAmortyzacji::UstawFiltr() {
  std::weak_ptr<Obiekt> slabe = self();
  oknoFiltru = PokazFiltr(
      FiltrKartAmortyzacji::uklad(), ZaznaczonyFiltr, Filtr,
      [this](std::vector<bool> z, std::vector<Wartosc> p) { AktualizujFiltr(std::move(z), std::move(p)); },
      [this, slabe] {
        if (slabe.lock()) {
          oknoFiltru.reset();
          if (Przegladarka_ && status() == 1) Przegladarka_->setInputFocus();
        }
      });
}

void PlanTabeliAmortyzacji::AktualizujFiltr(std::vector<bool> zaznaczone, std::vector<Wartosc> pola) {
  // The choice is kept as given (the dialog shows it again), the values only
  // ever compared, never made into an expression.
  Filtr = pola;
  ZaznaczonyFiltr = zaznaczone;
  cFiltr = FiltrKartAmortyzacji(zaznaczone, pola);
  if (!przebuduj()) return;
  Przegladarka_->skoczNaKoniec();
  Przegladarka_->refreshAll();
}

void PlanTabeliAmortyzacji::drukuj(const char* funkcja, const char* opis) {
  WorkSpace->wybierz();
  if (!Rejestr::instancja().funkcja(funkcja)) {
    Niepowodzenie(std::string("Wydruk ") + opis + " nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc(self())};
  WywolajFunkcje(funkcja, a);
}

// ---------------------------------------------------------------- the plan

bool PlanPlanAmortyzacji::init(bool pokaz) {
  return otworz("Plan amortyzacji środków trwałych\r na rok " + std::to_string(RokKsiegowy()), pokaz);
}

void PlanPlanAmortyzacji::kolumny() {
  auto& p = *Przegladarka_;
  const std::string cr = "\r";
  auto zr = WorkSpace;
  auto bezZera = [zr](const char* n) {
    return UtworzBlok([zr, n](Argumenty) {
      if (zr->eof()) return Wartosc();
      Wartosc v = zr->wartoscPola(n);
      return v.liczbaLub(Liczba(0)).zero() ? Wartosc() : v;
    });
  };
  p.addColumn(liczbaPorzadkowa(8), 8, "Lp", "N");
  p.addColumn(pole("NR_INWEN", true), 20, "Numer" + cr + "inwentarzowy", "C");
  p.addColumn(pole("NAZWA", true), 50, "Nazwa środka trwałego lub" + cr + "wartości niematerialnej i prawnej", "C");
  p.addColumn(pole("GR_RODZ", true), 10, "Symbol klasyfikacji" + cr + "środka" + cr + "trwałego", "C");
  p.addColumn(pole("OPIS", true), 50, "Charakterystyka", "C");
  p.addColumn(pole("NAZWA_SKR", true), 25, "Dostawca", "C");
  p.addColumn(pole("MIEJSCE", true), 50, "Miejsce" + cr + "użytkowania", "C");
  p.addColumn(pole("TYP", true), 30, "Typ", "C");
  p.addColumn(pole("NR_FABR", true), 30, "Numer" + cr + "fabryczny", "C");
  p.addColumn(pole("WART_INWEN"), 15, "Wartość" + cr + "inwentarzowa", "Z")->kolumnaSumowana = true;
  p.addColumn(bezZera("QX_AMORT"), 6, "Stawka" + cr + "amorty-" + cr + "zacyjna", "N");
  p.addColumn(bezZera("WSKAZNIK"), 7, "Wsp." + cr + "przel." + cr, "N");
  for (int m = 1; m <= 12; ++m) p.addColumn(pole(polePromiesiaca(m)), 15, kMiesiace[m - 1], "Z")->kolumnaSumowana = true;
}

void PlanPlanAmortyzacji::przyciski() {
  auto& r = *Ramka_;
  r.dodaj("Przygotuj", Wartosc(ikony::Odswiez), Wartosc(), zdarzenie("Plan amortyzacji: Przygotuj", [this] {
            if (TabelaP()) {
              Przegladarka_->skoczNaKoniec();
              Przegladarka_->refreshAll();
            }
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaPlanu),
          zdarzenie("Plan amortyzacji: Drukuj", [this] { drukuj("DrukujPlan", "planu amortyzacji"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltrowPlanu), zdarzenie("Plan amortyzacji: Filtry", [this] { UstawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
}

bool PlanPlanAmortyzacji::TabelaP() {
  const int rok = RokKsiegowy();
  return zbuduj(
      [rok] {
        const Data lik = FieldGet("DATA_LIK").dataLub();
        return !lik.pusta() && lik.rok() < rok;
      },
      [rok](std::vector<std::pair<std::string, Wartosc>>& w) {
        kopiujKarte(w, {"NR_INWEN", "NAZWA", "GR_RODZ", "OPIS", "NAZWA_SKR", "MIEJSCE", "TYP", "NR_FABR", "QX_AMORT", "WSKAZNIK",
                        "DATA_LIK", "PODSTAWA"});
        const std::string nr = nrKarty();
        const Liczba wp = L(FieldGet("WART_POCZ"));
        w.push_back({"WART_POCZ", Wartosc(FunkcjeAmortyzacji::wartoscPoczatkowaPelna(nr, wp))});
        Liczba biezaca = FunkcjeAmortyzacji::wartoscInwentarzowa(nr, wp, L(FieldGet("UMORZENIE")));
        const Data lik = FieldGet("DATA_LIK").dataLub();
        auto m = zaksiegowane(nr);
        if (!FieldGet("BRAK_AMO").logicznaLub(false)) {
          // Each card's forecast starts afresh, and none runs past the month
          // the asset was liquidated or sold in (art. 22h ust. 1 pkt 1).
          Wartosc stan;
          for (int i = 1; i <= 12; ++i) {
            if (m[static_cast<size_t>(i)] || FunkcjeAmortyzacji::CzyFirmaZawieszona(rok, i)) continue;
            if (!lik.pusta() && klucz(lik) < rok * 100 + i) continue;
            WynikPrzeliczenia r = FunkcjeAmortyzacji::przelicz(rok, i, false, biezaca, stan);
            biezaca -= r.odpis;
            m[static_cast<size_t>(i)] = r.odpis;
            stan = r.stan;
          }
        }
        for (int i = 1; i <= 12; ++i) w.push_back({polePromiesiaca(i), Wartosc(m[static_cast<size_t>(i)].value_or(Liczba(0).zeSkala(2)))});
        w.push_back({"WART_INWEN", Wartosc(biezaca)});
      },
      kBlad, true);
}

// ---------------------------------------------------------------- the annual table

bool PlanTabelaAmortyzacyjna::init(bool pokaz) {
  cOpcje = "Kartoteka środków trwałych";
  return otworz(kTytul, pokaz);
}

void PlanTabelaAmortyzacyjna::kolumny() {
  auto& p = *Przegladarka_;
  const std::string cr = "\r";
  auto zr = WorkSpace;
  auto bezZera = [zr](const char* n) {
    return UtworzBlok([zr, n](Argumenty) {
      if (zr->eof()) return Wartosc();
      Wartosc v = zr->wartoscPola(n);
      return v.liczbaLub(Liczba(0)).zero() ? Wartosc() : v;
    });
  };
  auto suma = [](const KolumnaPtr& k) { k->kolumnaSumowana = true; };
  p.addColumn(liczbaPorzadkowa(8), 8, "Lp", "N");
  p.addColumn(pole("DATA_ZAK"), 10, "Data" + cr + "nabycia", "D");
  p.addColumn(pole("DATA_PRZ"), 11, "Data" + cr + "przyjęcia" + cr + "do użytkowania", "D");
  p.addColumn(pole("NUMER_ZAK", true), 30, "Numer" + cr + "dokumentu" + cr + "nabycia", "C");
  p.addColumn(pole("NR_INWEN", true), 20, "Numer" + cr + "inwentarzowy", "C");
  p.addColumn(pole("NAZWA", true), 50, "Nazwa środka trwałego lub" + cr + "wartości niematerialnej i prawnej", "C");
  p.addColumn(pole("GR_RODZ", true), 10, "Symbol klasyfikacji" + cr + "środków" + cr + "trwałych", "C");
  p.addColumn(pole("OPIS", true), 50, "Charakterystyka", "C");
  p.addColumn(pole("NAZWA_SKR", true), 25, "Dostawca", "C");
  p.addColumn(pole("MIEJSCE", true), 50, "Miejsce" + cr + "użytkowania", "C");
  p.addColumn(pole("TYP", true), 30, "Typ", "C");
  p.addColumn(pole("NR_FABR", true), 30, "Numer" + cr + "fabryczny", "C");
  suma(p.addColumn(pole("WART_POCZ"), 15, "Wartość" + cr + "początkowa", "Z"));
  suma(p.addColumn(pole("WART_INWEN"), 15, "Wartość" + cr + "inwentarzowa", "Z"));
  p.addColumn(bezZera("QX_AMORT"), 6, "Stawka" + cr + "amorty-" + cr + "zacyjna", "N");
  p.addColumn(bezZera("WSKAZNIK"), 10, "Wsp." + cr + "przeli-" + cr + "czeniowy", "N");
  suma(p.addColumn(pole("ODPIS_ROCZ"), 15, "Odpis" + cr + "amortyzacyjny" + cr + "w roku", "Z"));
  suma(p.addColumn(pole("UMORZENIE"), 15, "Dotychczasowe" + cr + "odpisy" + cr + "amortyzacyjne", "Z"));
  suma(p.addColumn(pole("ULEPSZENIE"), 15, "Wartość" + cr + "ulepszenia" + cr + "w roku", "Z"));
  p.addColumn(pole("DATA_LIK"), 10, "Data likwidacji" + cr + "lub zbycia", "D");
  p.addColumn(pole("PODSTAWA", true), 25, "Podstawa likwidacji" + cr + "lub zbycia", "C");
  for (int m = 1; m <= 12; ++m) suma(p.addColumn(pole(polePromiesiaca(m)), 15, std::string(kMiesiace[m - 1]) + cr + "amortyzacja", "Z"));
}

void PlanTabelaAmortyzacyjna::przyciski() {
  auto& r = *Ramka_;
  r.dlugoscPrzycisku = 150;
  r.dodaj("Drukuj ewidencję", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaEwidencji),
          zdarzenie("Tabela amortyzacyjna: Drukuj ewidencję", [this] { drukuj("DrukujTabeleA1", "ewidencji środków trwałych"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj tabelę", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaTabeli),
          zdarzenie("Tabela amortyzacyjna: Drukuj tabelę", [this] { drukuj("DrukujTabeleA2", "rocznej tabeli amortyzacyjnej"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltrowPlanu), zdarzenie("Tabela amortyzacyjna: Filtry", [this] { UstawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
}

bool PlanTabelaAmortyzacyjna::Tabela() {
  const int rok = RokKsiegowy();
  const bool zNieamortyzowanymi = OpcjaLogiczna("lEwidencjaSrodkowTrwalychZawieraNieamortyzowane");
  return zbuduj(
      [rok, zNieamortyzowanymi] {
        const Data lik = FieldGet("DATA_LIK").dataLub();
        if (!lik.pusta() && lik.rok() < rok) return true;
        return !zNieamortyzowanymi && FieldGet("BRAK_AMO").logicznaLub(false);
      },
      [rok](std::vector<std::pair<std::string, Wartosc>>& w) {
        kopiujKarte(w, {"DATA_ZAK", "DATA_PRZ", "NUMER_ZAK", "NR_INWEN", "NAZWA", "GR_RODZ", "QX_AMORT", "WSKAZNIK", "UMORZENIE",
                        "DATA_LIK", "PODSTAWA", "TYP", "NR_FABR", "MIEJSCE", "OPIS", "NAZWA_SKR", "SP_NABYCIA"});
        const std::string nr = nrKarty();
        const Liczba wp = L(FieldGet("WART_POCZ"));
        const Liczba inwentarzowa = FunkcjeAmortyzacji::wartoscInwentarzowa(nr, wp, L(FieldGet("UMORZENIE")));
        w.push_back({"WART_POCZ", Wartosc(FunkcjeAmortyzacji::wartoscPoczatkowaPelna(nr, wp))});
        auto m = zaksiegowane(nr);
        Liczba roczny = Liczba(0).zeSkala(2);
        for (int i = 1; i <= 12; ++i) roczny += m[static_cast<size_t>(i)].value_or(Liczba(0));
        Liczba ulepszenie = Liczba(0).zeSkala(2);
        {
          KontekstZbioru k;
          for (bool b = XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok), Wartosc(nr)); b; b = XQLNEXT())
            if (AllTrim(FieldGet("DOKUMENT").tekstLub("")) == "MT") ulepszenie += L(FieldGet("WARTOSC"));
          XQLCLOSE();
        }
        if (!FieldGet("BRAK_AMO").logicznaLub(false) && FieldGet("DATA_LIK").dataLub().pusta()) {
          // The months after the last one with write-offs, from December back;
          // each card's forecast starts afresh.
          Wartosc stan;
          Liczba biezaca = inwentarzowa;
          for (int i = 12; i >= 1; --i) {
            if (!m[static_cast<size_t>(i)].value_or(Liczba(0)).zero()) break;
            WynikPrzeliczenia r = FunkcjeAmortyzacji::przelicz(rok, i, false, biezaca, stan);
            biezaca -= r.odpis;
            roczny += r.odpis;
            stan = r.stan;
          }
        }
        for (int i = 1; i <= 12; ++i) w.push_back({polePromiesiaca(i), Wartosc(m[static_cast<size_t>(i)].value_or(Liczba(0).zeSkala(2)))});
        w.push_back({"ODPIS_ROCZ", Wartosc(roczny)});
        w.push_back({"ULEPSZENIE", Wartosc(ulepszenie)});
        w.push_back({"WART_INWEN", Wartosc(inwentarzowa)});
      },
      kBlad, false);
}

std::vector<std::string> PlanTabelaAmortyzacyjna::kryterium() const {
  static const char* const kOpisy[] = {"Symbol klasyfikacji środków trwałych - ", nullptr, "Nazwa środka trwałego - ",
                                       "Typ środka trwałego - ",                 "Numer fabryczny środka trwałego  - ",
                                       "Numer inwentarzowy środka trwałego - ", "Miejsce użytkowania środka trwałego - "};
  std::vector<std::string> w;
  for (size_t i = 0; i < 7; ++i) {
    if (i >= ZaznaczonyFiltr.size() || !ZaznaczonyFiltr[i]) continue;
    const Wartosc v = i < Filtr.size() ? Filtr[i] : Wartosc();
    if (i == 1) w.push_back(v.logicznaLub(false) ? "Środki Trwałe Zlikwidowane" : "Środki Trwałe Aktualne");
    else w.push_back(kOpisy[i] + AllTrim(v.tekstLub("")));
  }
  return w;
}

namespace {
Rejestracja<PlanPlanAmortyzacji> rPlan("PlanPlanAmortyzacji", "Plan", "Qx", [](Definicja<PlanPlanAmortyzacji>& d) {
  ProtokolPlanu(d);
  ProtokolFiltru(d);
  d.metoda("TabelaP", &PlanPlanAmortyzacji::TabelaP);
});
Rejestracja<PlanTabelaAmortyzacyjna> rTabela("PlanTabelaAmortyzacyjna", "Plan", "Qx", [](Definicja<PlanTabelaAmortyzacyjna>& d) {
  ProtokolPlanu(d);
  ProtokolFiltru(d);
  d.metoda("Tabela", &PlanTabelaAmortyzacyjna::Tabela).metoda("kryterium", &PlanTabelaAmortyzacyjna::kryterium);
});
}  // namespace
