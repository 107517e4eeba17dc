#include "PlanEwidencjiSrodkowTrwalych.h"

#include "FiltrySrodkowTrwalych.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Xql.h"  // LiteralWyrazenia
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Adaptery.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/FunkcjeSrodkowTrwalych.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/firma/OpcjeProgramu.h"
#include "qx/SrodkiTrwale.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/documents/KorektaWartosciSrodkaTrwalego.h"
#include "qx/documents/KsiegowanieSrodkowTrwalych.h"
#include "qx/documents/LikwidacjaSrodkaTrwalego.h"
#include "qx/documents/ModernizacjaSrodkaTrwalego.h"
#include "qx/documents/PrzekazanieSrodkaTrwalego.h"
#include "qx/documents/ZakupSrodkaTrwalego.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "qx/card/PoleKst.h"
#include "ksiegi/Skroty.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
// Help topics.
constexpr int kPomocNowego = 503;
constexpr int kPomocPodgladuKarty = 508;
constexpr int kPomocZmiany = 510;
constexpr int kPomocFiltrowSrodkow = 511;
constexpr int kPomocDrukowaniaSrodkow = 512;
constexpr int kPomocUsuwaniaSrodka = 513;
constexpr int kPomocNieAmortyzowanych = 1055;

constexpr auto akcja = &zdarzenie;
using skroty::L;
std::string nrInwen() { return AllTrim(FieldGet("NR_INWEN").tekstLub("")); }

Wartosc czerwien() { return Wartosc(CzerwienListy()); }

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
  p.addColumn(wiersz([] { return Wartosc(FunkcjeAmortyzacji::wartoscPoczatkowaPelna(nrInwen(), L(FieldGet("WART_POCZ")))); }, true),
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
                return Wartosc(FunkcjeAmortyzacji::wartoscInwentarzowa(nrInwen(), L(FieldGet("WART_POCZ")), L(FieldGet("UMORZENIE"))));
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
  // A button that pops a menu hands itself over, so the menu opens at it.
  auto zMenu = [&](const char* napis, ikony::Ikona ikona, Wartosc pomoc, void (PlanEwidencjiSrodkowTrwalych::*m)(Kontrolka*), int klaw) {
    auto p = r.dodaj(napis, Wartosc(ikona), pomoc, nullptr);
    Kontrolka* k = p.get();
    p->ustawSlot("activate", akcja(napis, [this, m, k] { (this->*m)(k); }));
    if (klaw) r.skrotKlawiszowyOstatniego(klaw);
  };
  zMenu("Nowy", ikony::Nowy, Wartosc(kPomocNowego), &PlanEwidencjiSrodkowTrwalych::NowyMenu, klawisz::F(2));
  r.dodaj("Klonuj", Wartosc(ikony::Klonuj), Wartosc(), akcja("Klonuj", [this] { Klonuj(); }));
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodgladuKarty), akcja("Podgląd", [this] { Podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  zMenu("Zmień", ikony::Ksieguj, Wartosc(kPomocZmiany), &PlanEwidencjiSrodkowTrwalych::EdytujMenu, klawisz::F(4));
  r.dodaj("Historia", Wartosc(ikony::Historia), Wartosc(), akcja("Historia", [this] { Historia(); }));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaSrodkow), akcja("Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("JPK", Wartosc(ikony::Jpk), Wartosc(), akcja("JPK", [this] { JPK(); }));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltrowSrodkow), akcja("Filtry", [this] { UstawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Nie amort.", Wartosc(ikony::Zatwierdz), Wartosc(kPomocNieAmortyzowanych), akcja("Nie amort.", [this] { zmianaAmortyzacji(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Księguj", Wartosc(ikony::Ksieguj), Wartosc(), akcja("Księguj", [this] { Ksieguj(); }));
  zMenu("Usuń", ikony::Usun, Wartosc(kPomocUsuwaniaSrodka), &PlanEwidencjiSrodkowTrwalych::UsunMenu, klawisz::F(8));
  r.dodaj("Likwiduj", Wartosc(ikony::Wyczysc), Wartosc(), akcja("Likwiduj", [this] { Nowy("LT"); }));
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

std::shared_ptr<OknoEdycji> PlanEwidencjiSrodkowTrwalych::otworz(std::function<std::shared_ptr<OknoEdycji>()> fabryka, const std::string& tytul,
                                                               long rekord, bool klon) {
  oOknoEdycji = std::move(fabryka);
  oknoEdycji.reset();
  otworzOkno(tytul, rekord, klon);
  oOknoEdycji = nullptr;
  return oknoEdycji;
}

void PlanEwidencjiSrodkowTrwalych::Edytuj() {
  const long r = rekordBiezacy();
  if (r == 0) return;
  const std::string nr = nrInwen();
  const int ostatni = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
  const Data przyjecie = FieldGet("DATA_PRZ").dataLub();
  // Put into use in a month the runs have passed: year and month as one key.
  const bool przyjetyPrzedOstatnia = (przyjecie.pusta() ? 0 : przyjecie.rok() * 100 + przyjecie.miesiac()) <= RokKsiegowy() * 100 + ostatni;
  if (FunkcjeAmortyzacji::BylaAmortyzacjaDlaSrodka(nr) || FieldGet("DATA_DOK").dataLub().rok() != RokKsiegowy() ||
      (FieldGet("AMORTYZ").calkowitaLub(0) == 0 && przyjetyPrzedOstatnia)) {
    otworz([] { return std::make_shared<EdycjaSrodkaTrwalego>(); }, EdycjaSrodkaTrwalego::kTytul, r);
    return;
  }
  // Otherwise the asset's first document of the year says which window edits it.
  std::string symbol;
  {
    KontekstZbioru k;
    if (XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} ORDER BY DATA_DOK, ID", Wartosc(RokKsiegowy()), Wartosc(nr)))
      symbol = AllTrim(FieldGet("DOKUMENT").tekstLub(""));
    XQLCLOSE();
  }
  WorkSpace->wybierz();
  if (symbol != "OT" && symbol != "BO") {
    Niepowodzenie("Nie można edytować tego środka trwałego.");
    return;
  }
  otworz([symbol] { return std::make_shared<ZakupSrodkaTrwalego>(symbol); }, ZakupSrodkaTrwalego::kTytulEdycji, r);
}

// ---------------------------------------------------------------- the actions

namespace {
void menu(Kontrolka* przycisk, std::initializer_list<std::pair<const char*, std::function<void()>>> pozycje) {
  auto m = ::Nowy<MenuPodreczne>(przycisk);
  for (auto& [napis, f] : pozycje) m->addItem(napis, akcja(napis, f));
  m->popUp(przycisk, Punkt{0, 0});
}

// Asset tables of a later year: the documents belong to the last year.
bool saPozniejszeLata() {
  if (!FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWNastepnychLatach()) return false;
  Niepowodzenie(PlanEwidencjiSrodkowTrwalych::kPozniejszeLata);
  return true;
}

const char* tytulDokumentu(const std::string& s) {
  if (s == "MT") return "MT - modernizacja środka trwałego";
  if (s == "PK") return "PK - korekta wartości";
  if (s == "PT") return "PT - przeniesienie środka trwałego";
  return "LT - likwidacja lub zbycie środka trwałego";
}

const std::string kPouczeniePK =
    "Zgodnie z Art.22g Ustawy o podatku dochodowym od osób fizycznych\r\rust.19\rJeżeli wartość początkowa środków trwałych lub wartości "
    "niematerialnych i prawnych została ustalona niezgodnie z ust. 1 - 18, podatnik dokonuje korekty tej wartości początkowej. Korekta "
    "wartości początkowej powoduje obowiązek odpowiedniej zmiany wysokości dokonanych odpisów amortyzacyjnych oraz należnego podatku wraz "
    "z należnymi odsetkami za poszczególne okresy sprawozdawcze, poczynając od miesiąca następującego po miesiącu oddania do używania lub "
    "ulepszenia środka trwałego albo wartości niematerialnej i prawnej.\r ~SKREŚLONY~ \r\rCzy chcesz dokonać korekty środka trwałego?";
}  // namespace

void PlanEwidencjiSrodkowTrwalych::NowyMenu(Kontrolka* przycisk) {
  if (saPozniejszeLata()) return;
  WorkSpace->wybierz();
  menu(przycisk, {{"Bilans otwarcia (wprowadź dokument &BO)", [this] { Nowy("BO"); }},
                  {"Zakup środka trwałego (wprowadź dokument &OT)", [this] { Nowy("OT"); }}});
}

void PlanEwidencjiSrodkowTrwalych::EdytujMenu(Kontrolka* przycisk) {
  menu(przycisk, {{"Modernizacja środka trwałego (wprowadź dokument &MT)", [this] { Nowy("MT"); }},
                  {"Korekta wartości środka trwałego (wprowadź dokument &PK)", [this] { Nowy("PK"); }},
                  {"Zmiana miejsca użytkowania (wprowadź dokument P&T)", [this] { Nowy("PT"); }},
                  {"&Edycja środka trwałego", [this] { Edytuj(); }}});
}

void PlanEwidencjiSrodkowTrwalych::UsunMenu(Kontrolka* przycisk) {
  menu(przycisk, {{"&Likwidacja środka trwałego (wprowadź dokument LT)", [this] { Nowy("LT"); }},
                  {"&Usunięcie środka trwałego", [this] { Usun(); }}});
}

std::shared_ptr<OknoEdycji> PlanEwidencjiSrodkowTrwalych::Nowy(std::string symbol) {
  const int n = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
  if (symbol.empty()) symbol = "BO";
  WorkSpace->wybierz();
  const bool brakWiersza = WorkSpace->eof();
  if (symbol == "BO" && brakWiersza && FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWPoprzednichLatach(false) &&
      !Pytanie("Wykryto środki trwałe w poprzednich latach. Zalecane jest przejście do poprzednich lat i utwórz Bilans otwarcia na następny "
               "rok.\r\n\r\nCzy na pewno chcesz wprowadzić BO ręcznie?"))
    return nullptr;
  if (symbol == "OT" && brakWiersza && FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWPoprzednichLatach()) {
    Niepowodzenie("Wykryto środki trwałe w poprzednich latach. Przejdź do poprzedniego roku i utwórz Bilans otwarcia na następny rok, "
                  "a potem wprowadź dokument OT.");
    return nullptr;
  }
  if ((symbol == "MT" || symbol == "PK" || symbol == "PT") && brakWiersza && saPozniejszeLata()) return nullptr;
  WorkSpace->wybierz();
  if (symbol != "LT") {
    if (n >= 12) {
      Niepowodzenie("Nie można wprowadzić dokumentu " + symbol + ", gdyż wykonano amortyzację za grudzień");
      return nullptr;
    }
    if (MiesiacKsiegowy() <= n) {
      const Wartosc& miesiace = Host().zmienna("MiesiacE");
      const std::string nazwa = miesiace.jestTablica() && miesiace.tablica().size() >= static_cast<size_t>(n) ? miesiace[static_cast<size_t>(n)].tekstLub("") : "";
      Niepowodzenie("Ostatnia amortyzacja środków trwałych była w miesiącu " + nazwa + " " + std::to_string(RokKsiegowy()) +
                    ". Dokument może zostać utworzony dopiero w następnym miesiącu - zmień miesiąc księgowy.");
      return nullptr;
    }
  }
  if (symbol == "BO" || symbol == "OT")
    return otworz([symbol] { return std::make_shared<ZakupSrodkaTrwalego>(symbol); },
                  symbol == "BO" ? ZakupSrodkaTrwalego::kTytulBO : ZakupSrodkaTrwalego::kTytulOT, 0);
  // The later documents act on a card: none without one.
  if (rekordBiezacy() == 0) return nullptr;
  if (!FieldGet("DATA_LIK").dataLub().pusta()) {
    Niepowodzenie(kZlikwidowany);
    return nullptr;
  }
  if (symbol == "PK" && !Pytanie(kPouczeniePK)) return nullptr;
  const long r = rekordBiezacy();
  std::function<std::shared_ptr<OknoEdycji>()> fabryka;
  if (symbol == "MT") fabryka = [] { return std::make_shared<ModernizacjaSrodkaTrwalego>(); };
  else if (symbol == "PK") fabryka = [] { return std::make_shared<KorektaWartosciSrodkaTrwalego>(); };
  else if (symbol == "PT") fabryka = [] { return std::make_shared<PrzekazanieSrodkaTrwalego>(); };
  else fabryka = [] { return std::make_shared<LikwidacjaSrodkaTrwalego>(); };
  return otworz(fabryka, tytulDokumentu(symbol), r);
}

std::shared_ptr<OknoEdycji> PlanEwidencjiSrodkowTrwalych::Klonuj() {
  const long r = rekordBiezacy();
  if (r == 0) return nullptr;
  // Filled from the card, then saved as a new one.
  auto o = otworz([] { return std::make_shared<ZakupSrodkaTrwalego>("OT"); }, ZakupSrodkaTrwalego::kTytulOT, r, true);
  if (auto z = std::dynamic_pointer_cast<ZakupSrodkaTrwalego>(o)) z->klonuj();
  WorkSpace->wybierz();
  return o;
}

std::shared_ptr<OknoEdycji> PlanEwidencjiSrodkowTrwalych::Ksieguj() {
  if (rekordBiezacy() == 0) return nullptr;
  auto e = KsiegowanieSrodkowTrwalych::ksieguj(nrInwen());
  if (e) oKsiegowanie_ = e;
  WorkSpace->wybierz();
  return e;
}

void PlanEwidencjiSrodkowTrwalych::Usun() {
  KontekstZbioru k;
  if (saPozniejszeLata()) return;
  if (rekordBiezacy() == 0) return;
  const std::string nr = nrInwen();
  if (!FieldGet("DATA_OAM").dataLub().pusta() || FunkcjeAmortyzacji::BylaAmortyzacjaDlaSrodka(nr)) {
    Niepowodzenie("Nie można usunąć tego środka trwałego ponieważ naliczono już odpisy amortyzacyjne");
    return;
  }
  if (!Pytanie(std::string(kPytanieUsuniecia) + "\r\n\r\nŚrodek trwały " + nr +
               " zostanie usunięty razem z jego kartami, dokumentami i odpisami amortyzacyjnymi ze wszystkich lat."))
    return;
  {
    // All of the asset goes, or none of it.
    TransakcjaDanych t;
    for (int rok : DaneRoczne::DostepneLata())
      for (const char* tabela : {"DOKUMENT", "AMORTYZ", "SRODKI"})
        XQLDELETE(std::string("FROM ") + tabela + " WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(rok), Wartosc(nr)});
    t.zatwierdz();
  }
  WorkSpace->wybierz();
  WorkSpace->odswiez();
  Przegladarka_->refreshAll();
  UaktualnijZbiornik();
}

void PlanEwidencjiSrodkowTrwalych::zmianaAmortyzacji() {
  if (rekordBiezacy() == 0) return;
  const bool wylaczona = FieldGet("BRAK_AMO").logicznaLub(false);
  if (!Pytanie(wylaczona ? "Czy jesteś pewien, że chcesz włączyć naliczanie amortyzacji dla wybranego środka trwałego?"
                         : "Czy jesteś pewien, że chcesz wyłączyć amortyzację dla wybranego środka trwałego? Wyłączenie naliczania "
                           "amortyzacji środka trwałego spowoduje nie naliczenie amortyzacji dla danego środka trwałego"))
    return;
  WorkSpace->wybierz();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można zmienić naliczania amortyzacji środka trwałego " + nrInwen() +
                  " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return;
  }
  FieldPut("BRAK_AMO", Wartosc(!wylaczona));
  RECUNLOCK();
  DbCommit();
  Przegladarka_->refreshAll();
}

void PlanEwidencjiSrodkowTrwalych::JPK() {
  // The structure follows the year's form of tax: the book's or the lump
  // sum's, or that of the accounts kept outside this program.
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  std::string struktura;
  if (u.ksiega || u.ryczalt) struktura = "JPK_QX";
  else if (u.bezFormyOpodatkowania) struktura = "JPK_QX_KR";
  else {
    Niepowodzenie("Dla wybranego sposobu rozliczenia prowadzonej działalności nie można utworzyć pliku JPK_QX");
    return;
  }
  // The class is the host's; without it nothing is made.
  Klasa* jpk = Rejestr::instancja().klasa("JPK");
  if (!jpk || !jpk->metodaKlasy("nowy")) {
    Niepowodzenie("Moduł JPK nie jest dostępny w tym programie.");
    return;
  }
  WorkSpace->wybierz();
  const Wartosc a[] = {Wartosc(struktura)};
  jpk->wyslij("nowy", a);
}

void PlanEwidencjiSrodkowTrwalych::Historia() {
  if (rekordBiezacy() == 0) return;
  // The history of the current card; one already open goes.
  const Wartosc a[] = {Wartosc(), Wartosc(nrInwen())};
  oHistoria_ = KlasaONazwie("PlanHistoriiSrodkaTrwalego").nowy(a);
}

void PlanEwidencjiSrodkowTrwalych::Drukuj() {
  WorkSpace->wybierz();
  if (!Rejestr::instancja().funkcja("DrukujQx")) {
    Niepowodzenie("Wydruk kartoteki środków trwałych nie jest jeszcze dostępny w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc(self())};
  WywolajFunkcje("DrukujQx", a);
}

// ---------------------------------------------------------------- the filter

std::string PlanEwidencjiSrodkowTrwalych::tekstFiltru(const std::array<bool, 8>& zaznaczone, std::array<Wartosc, 8> pola) {
  std::string t = "(.T.)";
  for (size_t i = 0; i < 8; ++i) {
    if (!zaznaczone[i]) continue;
    if (i == SymbolKst) pola[i] = Wartosc(AllTrim(pola[i].tekstLub("")));
    else if (i >= NazwaSrodka) pola[i] = Wartosc(AllTrim(Lower(pola[i].tekstLub(""))));
    if (i == Zlikwidowane) t += pola[i].logicznaLub(false) ? ".AND.(.NOT. Empty(FIELD->DATA_LIK))" : ".AND.(Empty(FIELD->DATA_LIK))";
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

std::vector<std::string> PlanEwidencjiSrodkowTrwalych::kryterium() const {
  static const char* const napisy[] = {"Symbol klasyfikacji", "Metoda amortyzacji", "", "Nazwa środka trwałego", "Typ", "Numer fabryczny",
                                       "Numer inwentarzowy", "Miejsce użytkowania"};
  std::vector<std::string> w;
  for (size_t i = 0; i < 8; ++i) {
    if (!ZaznaczonyFiltr[i]) continue;
    if (i == MetodaAmortyzacji) w.push_back(std::string(napisy[i]) + ": " + SrodkiTrwale::nazwaMetody(static_cast<int>(Filtr[i].calkowitaLub(0))));
    else if (i == Zlikwidowane)
      w.push_back(Filtr[i].logicznaLub(false) ? "Tylko zlikwidowane lub zbyte środki trwałe" : "Bez zlikwidowanych i zbytych środków trwałych");
    else w.push_back(std::string(napisy[i]) + ": " + AllTrim(Filtr[i].tekstLub("")));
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
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{520, 290}, "Wybierz filtr");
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
  std::array<size_t, 8> kolejnosc = {NazwaSrodka,        TypSrodka, NumerFabryczny,    NumerInwentarzowy,
                                     MiejsceUzytkowania, SymbolKst, MetodaAmortyzacji, Zlikwidowane};
  for (size_t i : kolejnosc) {
    const auto& k = kryteria[i];
    zaznacznik[i] = ::Nowy<PoleZaznaczenia>(d, Punkt{10, k.y}, k.napis);
    zaznacznik[i]->etykieta = k.napis;
    zaznacznik[i]->create();
    std::shared_ptr<Pole> p;
    if (i == SymbolKst) p = ::Nowy<PoleKst>(d, Punkt{270, 110}, Rozmiar{170, 20});
    else if (i == MetodaAmortyzacji) {
      auto z = ::Nowy<PoleZwijane>(d, Punkt{270, 20}, Rozmiar{170, 80});
      const Wartosc& m = Host().zmienna("aMetodaAmortyzacji");
      for (size_t j = 1; j <= m.tablica().size(); ++j) z->addItem(m[j].tekstLub(""), Wartosc(static_cast<int>(j) - 1));
      p = z;
    } else if (i == Zlikwidowane) p = ::Nowy<PoleZaznaczenia>(d, Punkt{270, 50}, "Zlikwidowane/nie zlikwidowane");
    else p = ::Nowy<PoleTekstowe>(d, Punkt{270, k.y}, Rozmiar{170, 20}, dlugosci[i]);
    // The value field is named after its criterion, the box after its caption.
    p->etykieta = std::string(k.napis) + " – wartość";
    p->create();
    pola[i] = p;
  }
  for (size_t i = 0; i < 8; ++i) {
    zaznacznik[i]->UstawDana(Wartosc(ZaznaczonyFiltr[i]));
    if (i != MetodaAmortyzacji) pola[i]->UstawDana(Filtr[i]);
  }
  pola[MetodaAmortyzacji]->UstawDana(Wartosc(Filtr[MetodaAmortyzacji].calkowitaLub(0)));
  std::weak_ptr<OknoModalne> slabe = o;
  auto ok = ::Nowy<PrzyciskZIkona>(d, Punkt{150, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->helpLink = Wartosc(kPomocFiltruOk);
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
  auto anuluj = ::Nowy<PrzyciskZIkona>(d, Punkt{265, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->helpLink = Wartosc(kPomocFiltruAnuluj);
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
Rejestracja<PlanEwidencjiSrodkowTrwalych> gPlan("PlanEwidencjiSrodkowTrwalych", "Plan", "Qx", [](Definicja<PlanEwidencjiSrodkowTrwalych>& d) {
  using P = PlanEwidencjiSrodkowTrwalych;
  d.konstruktor([](Argumenty) -> std::shared_ptr<P> {
     auto p = std::make_shared<P>();
     if (!p->init()) return nullptr;
     return p;
   })
      .metoda("kryterium", &P::kryterium)
      .metoda("UstawFiltr", &P::UstawFiltr, odpowiadaSoba)
      .metoda("Podglad", &P::Podglad, odpowiadaSoba)
      .metoda("Edytuj", &P::Edytuj, odpowiadaSoba)
      .metoda("UaktualnijZbiornik", &P::UaktualnijZbiornik, odpowiadaSoba)
      .metoda("Nowy", &P::Nowy)
      .metoda("Klonuj", &P::Klonuj)
      .metoda("Ksieguj", &P::Ksieguj, odpowiada(Wartosc()))
      .metoda("Usun", &P::Usun, odpowiadaSoba)
      .metoda("zmianaAmortyzacji", &P::zmianaAmortyzacji, odpowiadaSoba)
      .metoda("JPK", &P::JPK, odpowiadaSoba)
      .metoda("Historia", &P::Historia, odpowiadaSoba);
});
}  // namespace
