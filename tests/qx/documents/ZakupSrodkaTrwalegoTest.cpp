// The acceptance (OT) and opening-balance (BO) window driven as a bookkeeper
// fills it, on both storages: the card and its acceptance document saved
// together, an edit that rewrites only the acceptance row, the checks of
// each kind, a refused lock, a clone, the purchase posted through the entry
// editor with its VAT, and the card file's actions around them.
#include <gtest/gtest.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Druki.h"
#include "platform/druki/DaneDokumentuSrodka.h"
#include "platform/Kartoteki.h"
#include "platform/druki/Formularze.h"
#include "platform/runtime/Zegar.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "qx/documents/KsiegowanieSrodkowTrwalych.h"
#include "qx/documents/PoleNumeruDokumentuSrodkaTrwalego.h"
#include "qx/documents/ZakupSrodkaTrwalego.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "qx/lists/PlanHistoriiSrodkaTrwalego.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"
#include "OknaDokumentow.h"

namespace {
using wsparcie::Pola;

using wsparcie::pole;
using wsparcie::T;
using wsparcie::kwota;

class ZakupSrodka : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (!DaneRoczne::istnieje(2025)) DaneRoczne::utworz(2025);
    Host().ustawOkres(2025, 3);
    Kontrahent k;
    k.nazwaSkr = "DOSTAWCA";
    k.nazwaPel = "Dostawca sprzętu sp. z o.o.";
    KartotekaKlientow::zapisz(k);
    KontoKsiegowe z;
    z.konto = "013";
    z.nazwa = "Środki trwałe";
    z.ksiega = 13;
    PlanKont::zapisz(z);
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    if (k_) k_->destroy();
    FirmaTestowa::TearDown();
  }
  void wypelnij(Kontrolka& okno, const Pola& pola) {
    for (auto& [n, v] : pola) {
      ::Pole& p = pole(okno, n);
      if (dynamic_cast<PoleZaznaczenia*>(&p)) s_.zaznacz(p, v == "tak");
      else if (dynamic_cast<PoleZwijane*>(&p)) s_.wybierz(p, v);
      else s_.wpisz(p, v);
    }
  }
  static Pola karta(const std::string& nr, const std::string& wp = "12000") {
    return {{"Numer inwentarzowy", nr},         {"Symbol klasyfikacji", "491"},   {"Nazwa", "Komputer " + nr},
            {"Dostawca", "DOSTAWCA"},           {"Nr dokumentu nabycia", "FV 1/03"}, {"Data nabycia", "10.03.2025"},
            {"Data przyjęcia do użytkowania", "12.03.2025"}, {"Wartość początkowa", wp}, {"Stawka amortyzacji", "30"}};
  }
  std::shared_ptr<ZakupSrodkaTrwalego> nowy(const std::string& symbol, const Pola& pola) {
    auto z = std::make_shared<ZakupSrodkaTrwalego>(symbol);
    z->Init(symbol == "BO" ? ZakupSrodkaTrwalego::kTytulBO : ZakupSrodkaTrwalego::kTytulOT);
    okna_.push_back(z);
    wypelnij(*z, pola);
    return z;
  }
  // A new OT saved, the posting declined.
  void przyjmij(const std::string& nr, const std::string& wp = "12000") {
    auto z = nowy("OT", karta(nr, wp));
    d_.odpowiedz(false);
    ASSERT_TRUE(z->Ok()) << d_.ostatni();
  }
  Wartosc karty(const std::string& nr, const char* p, int rok = 0) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok ? rok : RokKsiegowy()), Wartosc(nr))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  // "DOKUMENT NUMER_DOK NAZWA" of the asset's documents of the year.
  std::vector<std::string> dokumenty(const std::string& nr, int rok = 0) {
    KontekstZbioru k;
    std::vector<std::string> w;
    for (bool b = XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} ORDER BY ID", Wartosc(rok ? rok : RokKsiegowy()), Wartosc(nr)); b;
         b = XQLNEXT())
      w.push_back(T(FieldGet("DOKUMENT")) + " " + T(FieldGet("NUMER_DOK")) + " " + T(FieldGet("NAZWA")));
    XQLCLOSE();
    return w;
  }
  Wartosc dokumentu(const std::string& nr, const char* symbol, const char* p) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", Wartosc(RokKsiegowy()), Wartosc(nr), Wartosc(symbol)))
      w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> kartoteka() {
    if (k_) k_->destroy();
    k_ = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
    EXPECT_TRUE(k_->init(false));
    return k_;
  }
  // The card file's row of the asset made current.
  void idz(const std::string& nr) {
    auto& p = *k_->Przegladarka_;
    for (long i = 1; i <= p.ileWierszy(); ++i)
      if (T(p.komorka(i, 5)) == nr) {
        s_.wiersz(p, i);
        return;
      }
    FAIL() << "brak środka " << nr;
  }
  // The entered documents: "NUMER_DOK | OPIS | REJESTR | NETTO22 | VAT22 | DATA | DATA_ZDAR".
  std::vector<std::string> wpisy() {
    KontekstZbioru k;
    std::vector<std::string> w;
    for (bool b = XQL("FROM WPISY"); b; b = XQLNEXT())
      w.push_back(T(FieldGet("NUMER_DOK")) + " | " + T(FieldGet("OPIS")) + " | " + std::to_string(FieldGet("REJESTR").calkowitaLub(-1)) +
                  " | " + kwota(FieldGet("NETTO22")) + " | " + kwota(FieldGet("VAT22")) + " | " + FieldGet("DATA").dataLub().dtoc() +
                  " | " + FieldGet("DATA_ZDAR").dataLub().dtoc());
    XQLCLOSE();
    return w;
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k_;
};
NA_TRZECH_MAGAZYNACH(ZakupSrodka);

// A new OT writes the card and one acceptance row; editing the card rewrites that row and adds none.
TEST_P(ZakupSrodka, PrzyjecieZapisujeKarteIDokument) {
  auto z = nowy("OT", karta("ST/1"));
  EXPECT_EQ(pole(*z, "Dokument").PobierzZawartosc(), "OT");
  // The document is dated the accounting month's end (it is past); the dates typed earlier stay.
  EXPECT_EQ(pole(*z, "Data dokumentu").PobierzDana().dataLub(), Data(2025, 3, 31));
  const std::string numer = z->pNumer->pobierzDana();
  d_.odpowiedz(false);
  ASSERT_TRUE(z->Ok()) << d_.ostatni();
  EXPECT_EQ(d_.ostatni(), ZakupSrodkaTrwalego::kPytanieKsiegowania);
  EXPECT_EQ(T(karty("ST/1", "NUMER_DOK")), numer);
  EXPECT_EQ(karty("ST/1", "DATA_DOK").dataLub(), Data(2025, 3, 31));
  EXPECT_EQ(kwota(karty("ST/1", "WART_POCZ")), "12000.00");
  EXPECT_EQ(dokumenty("ST/1"), (std::vector<std::string>{"OT " + numer + " Komputer ST/1"}));
  EXPECT_FALSE(dokumentu("ST/1", "OT", "SPRZEDAZ").logicznaLub(true));
  EXPECT_EQ(dokumentu("ST/1", "OT", "WYKRESL").tekstLub("?"), " ");
  EXPECT_TRUE(dokumentu("ST/1", "OT", "NUMER_DOKS").logicznaLub(false));
  EXPECT_EQ(kwota(dokumentu("ST/1", "OT", "WARTOSC")), "12000.00");
  EXPECT_EQ(T(dokumentu("ST/1", "OT", "NUMER_ZAK")), "FV 1/03");

  // Edited from the card file: the acceptance document's window, its row rewritten.
  kartoteka();
  idz("ST/1");
  s_.wybierzZMenu("&Edycja środka trwałego");
  s_.nacisnij(*k_->Ramka_->przycisk("Zmień"));
  auto e = std::dynamic_pointer_cast<ZakupSrodkaTrwalego>(k_->oknoEdycji);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Edycja środka trwałego");
  EXPECT_EQ(e->pNumer->pobierzDana(), numer);
  EXPECT_FALSE(e->SaZmiany());
  wypelnij(*e, {{"Nazwa", "Laptop"}});
  EXPECT_TRUE(e->SaZmiany());
  d_.odpowiedz(false);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(dokumenty("ST/1"), (std::vector<std::string>{"OT " + numer + " Laptop"}));
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1}", {Wartosc(2025)}), 1);
}

// The acceptance row is the OT or BO document of the asset, never another kind with the same number.
TEST_P(ZakupSrodka, EdycjaPoprawiaTylkoDokumentPrzyjecia) {
  wpis("SRODKI", {{"NR_INWEN", Wartosc("ST/2")}, {"GR_RODZ", Wartosc("491")}, {"NAZWA", Wartosc("Serwer")}, {"NUMER_DOK", Wartosc("1/2025")},
                  {"DATA_DOK", Wartosc(Data(2025, 2, 10))}, {"NUMER_ZAK", Wartosc("FV 9")}, {"DATA_ZAK", Wartosc(Data(2025, 2, 1))},
                  {"DATA_PRZ", Wartosc(Data(2025, 2, 5))}, {"WART_POCZ", Wartosc(Liczba(9000))}, {"AMORTYZ", Wartosc(1)},
                  {"QX_AMORT", Wartosc(Liczba(30))}, {"WSKAZNIK", Wartosc(Liczba(1))}, {"CZEST_O", Wartosc("M")}});
  // An earlier correction row of the same asset comes first by date.
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("PK")}, {"NUMER_DOK", Wartosc("1/2025")}, {"NR_INWEN", Wartosc("ST/2")}, {"NAZWA", Wartosc("Serwer")},
                    {"DATA_DOK", Wartosc(Data(2025, 1, 31))}});
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("OT")}, {"NUMER_DOK", Wartosc("1/2025")}, {"NR_INWEN", Wartosc("ST/2")}, {"NAZWA", Wartosc("Serwer")},
                    {"DATA_DOK", Wartosc(Data(2025, 2, 10))}, {"NUMER_DOKS", Wartosc(true)}});
  auto o = ZrodloObszaru::otworz("SRODKI");
  long r = 0;
  {
    KontekstZbioru k;
    o->wybierz();
    DbGoTop();
    r = RecNo();
  }
  auto e = std::make_shared<ZakupSrodkaTrwalego>("OT");
  e->Init(ZakupSrodkaTrwalego::kTytulEdycji, o, r);
  okna_.push_back(e);
  wypelnij(*e, {{"Nazwa", "Serwer plików"}});
  d_.odpowiedz(false);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  o->zamknij();
  EXPECT_EQ(dokumenty("ST/2"), (std::vector<std::string>{"PK 1/2025 Serwer", "OT 1/2025 Serwer plików"}));
}

// Each check reports on its field, in order; the window stays open and nothing is written.
TEST_P(ZakupSrodka, KontroleDokumentu) {
  struct Przypadek {
    const char* symbol;
    Pola zmiany;
    const char* komunikat;
  } przypadki[] = {
      {"OT", {{"Data dokumentu", "31.12.2024"}}, "Dokument może dotyczyć tylko obecnego roku księgowego 2025"},
      {"OT", {{"Nr dokumentu nabycia", ""}}, "Pole numeru dokumentu nabycia nie zostało wypełnione"},
      {"OT", {{"Data nabycia", "13.03.2025"}}, "Data przyjęcia do użytkowania nie może być wcześniejsza niż data nabycia środka trwałego"},
      {"OT", {{"Data dokumentu", "09.03.2025"}}, "Data nabycia nie może być większa od daty dokumentu"},
      {"BO", {{"Data nabycia", "03.02.2025"}, {"Data przyjęcia do użytkowania", "04.03.2025"}, {"Data dokumentu", "03.03.2025"}},
       "Dla dokumentu BO data przyjęcia do użytkowania nie może być większa od daty dokumentu"},
      {"BO", {{"Data nabycia", "10.03.2025"}, {"Data przyjęcia do użytkowania", "12.03.2025"}},
       "Dla dokumentu BO miesiąc nabycia musi być mniejszy od miesiąca dokumentu. W przeciwnym wypadku Środek trwały należy przyjąć "
       "dokumentem OT"},
      {"BO", {{"Data nabycia", "10.02.2025"}, {"Data przyjęcia do użytkowania", "12.03.2025"}},
       "Dla dokumentu BO miesiąc przekazania do użytkowania musi być mniejszy od miesiąca dokumentu. W przeciwnym wypadku Środek trwały "
       "należy przyjąć dokumentem OT"},
  };
  for (auto& p : przypadki) {
    d_.wyczysc();
    auto pola = karta("K/1");
    for (auto& z : p.zmiany) pola.push_back(z);
    auto z = nowy(p.symbol, pola);
    EXPECT_FALSE(z->Ok()) << p.komunikat;
    EXPECT_EQ(d_.ostatni(), p.komunikat);
    EXPECT_EQ(z->status(), 1);
    z->anuluj();
  }
  EXPECT_EQ(ile("FROM SRODKI"), 0);
  EXPECT_EQ(ile("FROM DOKUMENT"), 0);

  // A BO of the month before passes and never asks about posting.
  auto bo = nowy("BO", karta("K/2"));
  wypelnij(*bo, {{"Data nabycia", "10.02.2025"}, {"Data przyjęcia do użytkowania", "12.02.2025"}});
  ASSERT_TRUE(bo->Ok()) << d_.ostatni();
  EXPECT_EQ(d_.ostatni(), "Dla dokumentu BO miesiąc przekazania do użytkowania musi być mniejszy od miesiąca dokumentu. W przeciwnym wypadku "
                          "Środek trwały należy przyjąć dokumentem OT");
  EXPECT_EQ(dokumentu("K/2", "BO", "DOKUMENT").tekstLub(""), "BO");
}

// An OT accepted in a month the depreciation run has passed is refused; one after it passes.
TEST_P(ZakupSrodka, PrzyjecieWMiesiacuPoAmortyzacji) {
  auto z = nowy("OT", karta("A/1"));
  wpis("AMORTYZ", {{"MSC_AMO", Wartosc(3)}});
  EXPECT_FALSE(z->Ok());
  EXPECT_EQ(d_.ostatni(), "Ostatnia amortyzacja Środków Trwałych była w miesiącu " + FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji("202503") +
                              ". Środek trwały może zostać przyjęty do użytkowania w następnym miesiącu");
  // April is after the document's month: the user is asked, and "no" keeps the window open.
  Host().ustawOkres(2025, 4);
  wypelnij(*z, {{"Data nabycia", "02.04.2025"}, {"Data przyjęcia do użytkowania", "02.04.2025"}, {"Data dokumentu", "31.03.2025"}});
  EXPECT_FALSE(z->Ok());
  wypelnij(*z, {{"Data dokumentu", "02.04.2025"}});
  d_.odpowiedz(false);
  ASSERT_TRUE(z->Ok()) << d_.ostatni();
}

// Another workstation holds the card: the user is told, the window stays, nothing is written.
TEST_P(ZakupSrodka, OdmowaBlokadyZglaszana) {
  przyjmij("B/1");
  kartoteka();
  idz("B/1");
  k_->Edytuj();
  auto e = std::dynamic_pointer_cast<ZakupSrodkaTrwalego>(k_->oknoEdycji);
  ASSERT_TRUE(e);
  wypelnij(*e, {{"Nazwa", "Nowa nazwa"}});
  {
    auto inne = InneStanowisko::blokadaRekordu("SRODKI", "NR_INWEN", Wartosc("B/1"));
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zapisać środka trwałego B/1 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(T(karty("B/1", "NAZWA")), "Komputer B/1");
  EXPECT_EQ(dokumenty("B/1").size(), 1u);
  d_.odpowiedz(false);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(T(karty("B/1", "NAZWA")), "Nowa nazwa");
}

// A clone: the source's values, no write-down, the next free number; saved only under a new inventory number.
TEST_P(ZakupSrodka, KlonowanieTworzyNowySrodek) {
  przyjmij("C/1");
  {
    // The source has been written down meanwhile.
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("UMORZENIE", Wartosc(Liczba(500)));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  const std::string numerZrodla = T(karty("C/1", "NUMER_DOK"));
  kartoteka();
  idz("C/1");
  s_.nacisnij(*k_->Ramka_->przycisk("Klonuj"));
  auto c = std::dynamic_pointer_cast<ZakupSrodkaTrwalego>(k_->oknoEdycji);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->title(), "OT - zakup środka trwałego");
  EXPECT_EQ(AllTrim(c->numerInwentarzowy()), "C/1");
  EXPECT_EQ(AllTrim(pole(*c, "Nazwa").PobierzZawartosc()), "Komputer C/1");
  EXPECT_EQ(kwota(c->pWartosc->oWartoscDotychczasowegoUmozenia->PobierzDana()), "0.00");
  EXPECT_NE(c->pNumer->pobierzDana(), numerZrodla);
  EXPECT_EQ(c->pNumer->numer(), 2);
  EXPECT_FALSE(c->Ok());
  EXPECT_EQ(d_.ostatni(), "Środek trwały o podanym numerze inwentarzowym już istnieje");
  wypelnij(*c, {{"Numer inwentarzowy", "C/2"}});
  d_.odpowiedz(false);
  ASSERT_TRUE(c->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM SRODKI"), 2);
  EXPECT_EQ(T(karty("C/2", "NAZWA")), "Komputer C/1");
  EXPECT_EQ(kwota(karty("C/2", "UMORZENIE")), "0.00");
  EXPECT_EQ(kwota(karty("C/1", "UMORZENIE")), "500.00");
  EXPECT_EQ(dokumenty("C/1"), (std::vector<std::string>{"OT " + numerZrodla + " Komputer C/1"}));
  EXPECT_EQ(dokumenty("C/2").size(), 1u);
}

// The purchase in the entry editor: the card's supplier, name, value with VAT of the purchase date, register and dates.
TEST_P(ZakupSrodka, KsiegowanieZakupuPrzezEdytor) {
  przyjmij("Z/1", "1234.57");
  // The caller stands on another card, bought in another year: the asset's own date counts.
  wpis("SRODKI", {{"NR_INWEN", Wartosc("Z/0")}, {"NAZWA", Wartosc("Stary")}, {"DATA_ZAK", Wartosc(Data(2023, 5, 5))}});
  kartoteka();
  idz("Z/0");
  auto stary = k_->Ksieguj();
  EXPECT_FALSE(stary);
  EXPECT_EQ(d_.ostatni(), "Zakup środka trwałego można zaksięgować jedynie w 2023 roku");
  EXPECT_FALSE(KsiegowanieSrodkowTrwalych::ksieguj("Z/9"));
  EXPECT_EQ(d_.ostatni(), "Nie można odnaleźć środka trwałego");

  auto e = KsiegowanieSrodkowTrwalych::ksieguj("Z/1");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Wprowadzanie dokumentu księgowego");
  EXPECT_EQ(e->kontrahent(), "DOSTAWCA");
  EXPECT_EQ(e->opis(), "Zakup środka trwałego Komputer Z/1");
  EXPECT_EQ(e->numerDokumentu(), "FV 1/03");
  EXPECT_EQ(e->rodzajRejestru(), 2);
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 3, 10));
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2025, 3, 10));
  e->ustawKonto(Wartosc("013"));
  e->ZmianaKonta();
  // Choosing the account leaves the register kind as the posting set it.
  EXPECT_EQ(e->rodzajRejestru(), 2);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(wpisy(), (std::vector<std::string>{"FV 1/03 | Zakup środka trwałego Komputer Z/1 | 2 | 1234.57 | 283.95 | 10.03.2025 | 10.03.2025"}));
}

// An asset received as a gift has no VAT invoice: the net value alone, outside the VAT register.
TEST_P(ZakupSrodka, KsiegowanieBezFakturyVatBezVat) {
  auto z = nowy("OT", karta("G/1", "800"));
  wypelnij(*z, {{"Sposób nabycia", "darowizna"}});
  d_.odpowiedz(false);
  ASSERT_TRUE(z->Ok()) << d_.ostatni();
  auto e = KsiegowanieSrodkowTrwalych::ksieguj("G/1");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->rodzajRejestru(), 0);
  EXPECT_EQ(e->razem().format(2, false, '.'), "800.00");
  e->anuluj();
}

// Saving an OT and agreeing to post: the save waits while the bookkeeper completes the entry.
TEST_P(ZakupSrodka, PrzyjecieZKsiegowaniemOdRazu) {
  auto z = nowy("OT", karta("P/1", "1000"));
  d_.odpowiedz(true);
  s_.wPetli([this](Okno& o) {
    auto* e = dynamic_cast<EdycjaWpisu*>(&o);
    ASSERT_TRUE(e);
    e->ustawKonto(Wartosc("013"));
    e->ZmianaKonta();
    EXPECT_TRUE(e->Ok()) << d_.ostatni();
  });
  ASSERT_TRUE(z->Ok()) << d_.ostatni();
  EXPECT_EQ(wpisy(), (std::vector<std::string>{"FV 1/03 | Zakup środka trwałego Komputer P/1 | 2 | 1000.00 | 230.00 | 10.03.2025 | 10.03.2025"}));
  EXPECT_EQ(dokumenty("P/1").size(), 1u);
}

// Deleting asks first, names what goes, and removes the asset's cards and documents of every year at once.
TEST_P(ZakupSrodka, UsuniecieWeWszystkichLatach) {
  przyjmij("U/1");
  przyjmij("U/2");
  wpis("SRODKI", {{"NR_INWEN", Wartosc("U/1")}, {"NAZWA", Wartosc("Komputer U/1")}}, 2024);
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("BO")}, {"NR_INWEN", Wartosc("U/1")}}, 2024);
  kartoteka();
  idz("U/1");
  const std::string pytanie = std::string(PlanEwidencjiSrodkowTrwalych::kPytanieUsuniecia) +
                              "\r\n\r\nŚrodek trwały U/1 zostanie usunięty razem z jego kartami, dokumentami i odpisami amortyzacyjnymi ze wszystkich lat.";
  d_.odpowiedz(false);
  s_.wybierzZMenu("&Usunięcie środka trwałego");
  s_.nacisnij(*k_->Ramka_->przycisk("Usuń"));
  EXPECT_EQ(d_.ostatni(), pytanie);
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2024), Wartosc("U/1")}), 1);
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("U/1")}), 1);

  d_.odpowiedz(true);
  k_->Usun();
  for (int rok : {2024, 2025}) {
    EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(rok), Wartosc("U/1")}), 0) << rok;
    EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(rok), Wartosc("U/1")}), 0) << rok;
  }
  EXPECT_EQ(ile("FROM SRODKI WHERE NR_INWEN={1}", {Wartosc("U/2")}), 1);
  EXPECT_EQ(ile("FROM DOKUMENT WHERE NR_INWEN={1}", {Wartosc("U/2")}), 1);
  EXPECT_EQ(k_->Przegladarka_->ileWierszy(), 1);

  // An asset with a write-off made is not deleted.
  {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("DATA_OAM", Wartosc(Data(2025, 3, 31)));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  kartoteka();
  idz("U/2");
  k_->Usun();
  EXPECT_EQ(d_.ostatni(), "Nie można usunąć tego środka trwałego ponieważ naliczono już odpisy amortyzacyjne");
  EXPECT_EQ(ile("FROM SRODKI WHERE NR_INWEN={1}", {Wartosc("U/2")}), 1);
}

// The gates of a new document: the December run, the month of the last run, a liquidated asset; LT passes the months.
TEST_P(ZakupSrodka, BramkiNowegoDokumentu) {
  przyjmij("N/1");
  kartoteka();
  idz("N/1");
  wpis("AMORTYZ", {{"MSC_AMO", Wartosc(3)}});
  EXPECT_FALSE(k_->Nowy("MT"));
  EXPECT_EQ(d_.ostatni(), "Ostatnia amortyzacja środków trwałych była w miesiącu Marzec 2025. Dokument może zostać utworzony dopiero w "
                          "następnym miesiącu - zmień miesiąc księgowy.");
  auto lt = k_->Nowy("LT");
  ASSERT_TRUE(lt);
  EXPECT_EQ(lt->title(), "LT - likwidacja lub zbycie środka trwałego");
  lt->anuluj();
  wpis("AMORTYZ", {{"MSC_AMO", Wartosc(12)}});
  EXPECT_FALSE(k_->Nowy("OT"));
  EXPECT_EQ(d_.ostatni(), "Nie można wprowadzić dokumentu OT, gdyż wykonano amortyzację za grudzień");
  {
    KontekstZbioru k;
    OTWORZZBIOR("AMORTYZ");
    Zap();
    ZamknijZbior();
  }
  Host().ustawOkres(2025, 4);
  kartoteka();
  idz("N/1");
  s_.wybierzZMenu("Zakup środka trwałego (wprowadź dokument &OT)");
  s_.nacisnij(*k_->Ramka_->przycisk("Nowy"));
  auto ot = std::dynamic_pointer_cast<ZakupSrodkaTrwalego>(k_->oknoEdycji);
  ASSERT_TRUE(ot);
  EXPECT_EQ(ot->title(), "OT - zakup środka trwałego");
  EXPECT_EQ(ot->symbol(), "OT");
  ot->anuluj();
  s_.wybierzZMenu("Bilans otwarcia (wprowadź dokument &BO)");
  s_.nacisnij(*k_->Ramka_->przycisk("Nowy"));
  EXPECT_EQ(std::dynamic_pointer_cast<ZakupSrodkaTrwalego>(k_->oknoEdycji)->symbol(), "BO");
  k_->oknoEdycji->anuluj();
  {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("DATA_LIK", Wartosc(Data(2025, 3, 20)));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  kartoteka();
  idz("N/1");
  EXPECT_FALSE(k_->Nowy("PT"));
  EXPECT_EQ(d_.ostatni(), PlanEwidencjiSrodkowTrwalych::kZlikwidowany);
}

// Switching depreciation off and on asks first; a record held elsewhere is reported and left as it was.
TEST_P(ZakupSrodka, WylaczenieAmortyzacji) {
  przyjmij("W/1");
  kartoteka();
  idz("W/1");
  d_.odpowiedz(true);
  s_.nacisnij(*k_->Ramka_->przycisk("Nie amort."));
  EXPECT_TRUE(karty("W/1", "BRAK_AMO").logicznaLub(false));
  d_.odpowiedz(true);
  {
    auto inne = InneStanowisko::blokadaRekordu("SRODKI", "NR_INWEN", Wartosc("W/1"));
    k_->zmianaAmortyzacji();
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zmienić naliczania amortyzacji środka trwałego W/1 – rekord jest używany na innym stanowisku. Spróbuj "
                          "ponownie za chwilę.");
  EXPECT_TRUE(karty("W/1", "BRAK_AMO").logicznaLub(false));
  d_.odpowiedz(true);
  k_->zmianaAmortyzacji();
  EXPECT_EQ(d_.ostatni(), "Czy jesteś pewien, że chcesz włączyć naliczanie amortyzacji dla wybranego środka trwałego?");
  EXPECT_FALSE(karty("W/1", "BRAK_AMO").logicznaLub(true));
}

// What is not in this program yet is said plainly.
TEST_P(ZakupSrodka, AkcjeSpozaProgramu) {
  przyjmij("J/1");
  rokFirmy(2025, {{"PKPIR", Wartosc(true)}});
  kartoteka();
  idz("J/1");
  struct Przypadek {
    const char* przycisk;
    const char* komunikat;
  } przypadki[] = {
      {"JPK", "Moduł JPK nie jest dostępny w tym programie."},
  };
  for (auto& p : przypadki) {
    d_.wyczysc();
    s_.nacisnij(*k_->Ramka_->przycisk(p.przycisk));
    EXPECT_EQ(d_.ostatni(), p.komunikat) << p.przycisk;
  }
  // The history is there: it opens on the card.
  s_.nacisnij(*k_->Ramka_->przycisk("Historia"));
  PlanHistoriiSrodkaTrwalego* h = nullptr;
  for (Okno* o : Okno::otwarte())
    if (auto* x = dynamic_cast<PlanHistoriiSrodkaTrwalego*>(o); x && x->status() == 1) h = x;
  ASSERT_TRUE(h);
  EXPECT_EQ(h->title(), "Historia środka trwałego [J/1]");
  h->destroy();
}

// The register's JPK file follows the year's form of tax: the book's and the
// lump sum's one structure, the accounts' kept outside this program another;
// a year without the company's data gets none.
struct KlasaJpkSrodkow : Obiekt {};
TEST_P(ZakupSrodka, JpkWedlugFormyOpodatkowania) {
  std::vector<Wartosc> wywolane;
  RejestracjaKlasy<KlasaJpkSrodkow> jpk("JPK", "", "Host", [&](DefinicjaKlasy<KlasaJpkSrodkow>& d) {
    d.metodaKlasy("nowy", [&](Klasa&, Argumenty a) {
      wywolane.assign(a.begin(), a.end());
      return Wartosc(true);
    });
  });
  przyjmij("J/1");
  kartoteka();
  idz("J/1");
  const struct {
    bool pkpir, ryczalt;
    const char* struktura;
  } przypadki[] = {{true, false, "JPK_QX"}, {false, true, "JPK_QX"}, {true, true, "JPK_QX"}, {false, false, "JPK_QX_KR"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.struktura + std::string(p.pkpir ? " księga" : "") + (p.ryczalt ? " ryczałt" : ""));
    rokFirmy(2025, {{"PKPIR", Wartosc(p.pkpir)}, {"RYCZALT", Wartosc(p.ryczalt)}});
    wywolane.clear();
    d_.wyczysc();
    s_.nacisnij(*k_->Ramka_->przycisk("JPK"));
    EXPECT_EQ(wywolane, std::vector<Wartosc>{Wartosc(p.struktura)});
    EXPECT_TRUE(d_.pokazane().empty());
  }
  Host().ustawOkres(2023, 3);
  wywolane.clear();
  s_.nacisnij(*k_->Ramka_->przycisk("JPK"));
  EXPECT_TRUE(wywolane.empty());
  EXPECT_EQ(d_.ostatni(), "Dla wybranego sposobu rozliczenia prowadzonej działalności nie można utworzyć pliku JPK_QX");
}
}  // namespace

namespace {
// The commands "srodek przyjmij", "srodek klonuj" and "srodek ksieguj-zakup" as a bookkeeper runs them
// (nine runs of the host, so about 2-3 s).
TEST_P(ZakupSrodka, PolecenieHosta) {
  const std::string katalog = (f_ / "firma").string();
  auto uruchom = [&](std::vector<std::string> a) {
    a.insert(a.begin() + 2, {"--katalog", katalog, "--rok", "2025", "--miesiac", "3"});
    return wsparcie::uruchom(a);
  };
  const std::vector<std::string> pola = {"Numer inwentarzowy=H/1", "Symbol klasyfikacji=491", "Nazwa=Laptop", "Dostawca=DOSTAWCA",
                                         "Nr dokumentu nabycia=FV 7", "Data nabycia=10.03.2025", "Data przyjęcia do użytkowania=12.03.2025",
                                         "Wartość początkowa=6000", "Stawka amortyzacji=30"};
  std::vector<std::string> a = {"srodek", "przyjmij", "--ksieguj", "--konto", "013"};
  a.insert(a.end(), pola.begin(), pola.end());
  auto w = uruchom(a);
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument OT 1/2025: środek trwały H/1 „Laptop”, wartość początkowa 6 000,00, miesięczny odpis 150,00.\n"
                   "Zapisano dokument księgowy „FV 7” na 7 380,00 zł: zakup środka trwałego H/1.\n");
  w = uruchom({"srodek", "klonuj", "H/1", "Numer inwentarzowy=H/2", "Nr dokumentu nabycia=FV 8"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument OT 2/2025: środek trwały H/2 „Laptop”, wartość początkowa 6 000,00, miesięczny odpis 150,00.\n");
  w = uruchom({"srodek", "ksieguj-zakup", "H/2", "--konto", "013"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument księgowy „FV 8” na 7 380,00 zł: zakup środka trwałego H/2.\n");
  EXPECT_EQ(wpisy().size(), 2u);
  struct Przypadek {
    std::vector<std::string> argumenty;
    const char* blad;
  } przypadki[] = {
      {{"srodek", "klonuj", "H/1"}, "Nie zapisano dokumentu OT. Środek trwały o podanym numerze inwentarzowym już istnieje"},
      {{"srodek", "klonuj", "H/9", "Numer inwentarzowy=H/3"}, "Nie ma środka trwałego o numerze inwentarzowym H/9 w roku 2025."},
      {{"srodek", "ksieguj-zakup", "H/9"}, "Nie można odnaleźć środka trwałego"},
      {{"srodek", "przyjmij", "Kolor=zielony"}, "Karta środka trwałego nie ma pola „Kolor”."},
      {{"srodek", "przyjmij", "--bo", "--ksieguj", "Nazwa=X"}, "Zakup księguje się tylko z dokumentem OT; bilans otwarcia (--bo) nie jest zakupem."},
      {{"srodek", "usun", "H/1"}, "Użyj: srodek dodaj|pokaz|przyjmij|klonuj|ksieguj-zakup|historia --katalog FOLDER …"},
  };
  for (auto& p : przypadki) {
    auto x = uruchom(p.argumenty);
    EXPECT_EQ(x.kod, 1) << p.blad;
    EXPECT_NE(x.err.find(p.blad), std::string::npos) << x.err;
  }
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1}", {Wartosc(2025)}), 2);
}
}  // namespace

namespace {
// The printout shows what the window holds, saved or not; the form renders to a file.
TEST_P(ZakupSrodka, WydrukDokumentuZOkna) {
  auto rejestr = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(rejestr);
  auto z = nowy("OT", karta("D/1"));
  s_.nacisnij(s_.znajdz(*z, "Drukuj"));
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(rejestr->zadania.size(), 1u);
  const auto& zad = rejestr->zadania[0];
  EXPECT_EQ(zad.formularz, "DrukujOT");
  ASSERT_TRUE(zad.dane[0].jestTablica());
  const Tablica& a = zad.dane[0].tablica();
  using D = DaneDokumentuSrodka;
  ASSERT_EQ(a.size(), D::Ile);
  EXPECT_EQ(T(D::w(a, D::Symbol)), "OT");
  EXPECT_EQ(T(D::w(a, D::Numer)), z->pNumer->pobierzDana());
  EXPECT_EQ(D::w(a, D::DataDokumentu).dataLub(), Data(2025, 3, 31));
  EXPECT_EQ(T(D::w(a, D::NumerNabycia)), "FV 1/03");
  EXPECT_EQ(D::w(a, D::DataPrzyjecia).dataLub(), Data(2025, 3, 12));
  EXPECT_EQ(T(D::w(a, D::NumerInwentarzowy)), "D/1");
  EXPECT_EQ(T(D::w(a, D::Nazwa)), "Komputer D/1");
  EXPECT_EQ(kwota(D::w(a, D::WartoscPoczatkowa)), "12000.00");
  EXPECT_EQ(kwota(D::w(a, D::Stawka)), "30.00");
  EXPECT_EQ(T(D::w(a, D::Dostawca)), "DOSTAWCA");
  EXPECT_EQ(D::w(a, D::SposobNabycia).tekstLub("?"), " ");
  EXPECT_EQ(D::w(a, D::TypWefo).tekstLub("?"), "");
  // Nothing was saved by printing.
  EXPECT_EQ(ile("FROM SRODKI"), 0);
  const auto plik = f_ / "ot.pdf";
  ASSERT_TRUE(Formularze::znajdz("DrukujOT"));
  EXPECT_EQ((*Formularze::znajdz("DrukujOT"))(zad, plik), 1);
  EXPECT_TRUE(std::filesystem::exists(plik));
}

// The document is dated the accounting month's end, or today while that month lasts.
TEST_P(ZakupSrodka, DomyslnaDataDokumentu) {
  UstawZegar(Data(2025, 3, 14));
  auto z = nowy("OT", {});
  EXPECT_EQ(pole(*z, "Data dokumentu").PobierzDana().dataLub(), Data(2025, 3, 14));
  // The purchase and acceptance dates start no later than the document.
  EXPECT_EQ(pole(*z, "Data przyjęcia do użytkowania").PobierzDana().dataLub(), Data(2025, 3, 14));
  UstawZegar(Data(2025, 5, 2));
  EXPECT_EQ(NowyDokumentSrodkowTrwalych::domyslnaDataDokumentu(), Data(2025, 3, 31));
  PrzywrocZegar();
  EXPECT_EQ(z->iloscMiesiecyOdPrzekazaniaDoEksloatacjiDoKoncaRoku(), 10);
  z->anuluj();
}
}  // namespace
