// The entry editor's check before saving, the save itself, posting into the
// journal (also by a process killed half-way), duplicates, the totals, the
// caller's amounts and the warehouse document.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/KsiegowanieWpisow.h"
#include "ksiegi/entry/Okres.h"
#include "ksiegi/entry/PoleKolumn.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PoleUstawienVat.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "platform/Kartoteki.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using wsparcie::kPara;

bool fokusNa(OknoEdycji& e, Kontrolka* p) {
  Kontrolka* f = e.fokus();
  while (f && f != p) f = f->rodzic();
  return p && f == p;
}

class ZapisWpisuTest : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    rokFirmy(2024, {{"VAT", true}});
    OtworzObiektyFirmy();
    Kontrahent k;
    k.nazwaSkr = "MEBLEX";
    k.nazwaPel = "Meblex sp. z o.o.";
    k.nip = "7010001453";
    KartotekaKlientow::zapisz(k);
    for (auto [konto, rejestr] : {std::pair{"401", 5}, {"402", 4}, {"700", 1}, {"500", 0}}) {
      KontoKsiegowe z;
      z.konto = konto;
      z.nazwa = "Konto " + std::string(konto);
      z.rejestr = rejestr;
      PlanKont::zapisz(z);
    }
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    Diagnostyka::wlacz(false);
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }

  template <class T = EdycjaWpisu>
  std::shared_ptr<T> nowy(long rekord = 0, const char* tabela = "WPISY") {
    auto e = std::make_shared<T>();
    ZrodloWierszyPtr obszar;
    if (rekord) obszar = ZrodloObszaru::otworz(tabela);
    e->init("Wprowadzanie dokumentu księgowego", obszar, rekord);
    okna_.push_back(e);
    return e;
  }
  // A purchase of 100.00 net at the basic rate, complete and valid.
  template <class T = EdycjaWpisu>
  std::shared_ptr<T> zakup(const std::string& numer = "FZ 1") {
    auto e = nowy<T>();
    e->ustawKontrahenta(Wartosc("MEBLEX"));
    e->ustawKonto(Wartosc("401"));
    e->ZmianaKonta();
    e->ustawNumerDokumentu(numer);
    e->ustawDate(Data(2024, 3, 10));
    e->ustawieniaVat()->ustawDateOtrzymania(Data(2024, 3, 14));
    e->ustawMiesiacZaliczeniaDoVAT(3, "O");
    e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("100")), Wartosc(L("23"))}});
    return e;
  }
  long rekordWpisu(const char* tabela, int64_t id) {
    KontekstZbioru k;
    OTWORZZBIOR(tabela);
    long r = 0;
    for (DbGoTop(); !Eof(); DbSkip())
      if (IdRekordu() == id) r = RecNo();
    ZamknijZbior();
    return r;
  }
  long wTabeli(const char* tabela, const std::string& numer) {
    return ile(std::string("FROM ") + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc(numer)});
  }
  // Entries of a year's table by the folder of that year (DBF) or by ROK (SQL).
  long wRoku(const char* tabela, int rok) {
    KontekstZbioru k;
    int o = OTWORZZBIOR((Host().katalogRoku(rok) / tabela).string());
    long n = 0;
    for (DbGoTop(); !Eof(); DbSkip()) n += FieldGet("ROK").calkowitaLub(0) == rok;
    ZamknijZbior(o);
    return n;
  }
  void zamknijOkres(const Data& d) { ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("ZAMK_DATA", Wartosc(d))); }

  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  DialogiSkryptowe dialogi_;
};

// ---------------------------------------------------------------- validation

TEST_P(ZapisWpisuTest, PoprawnyZakupZapisujeSieBezPytan) {
  auto e = zakup();
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_TRUE(dialogi_.teksty().empty());
  EXPECT_EQ(wTabeli("WPISY", "FZ 1"), 1);
}

TEST_P(ZapisWpisuTest, BledyWalidacjiZKomunikatemIPolem) {
  struct Przypadek {
    const char* komunikat;
    std::function<void(EdycjaWpisu&)> psuj;
    std::function<Kontrolka*(EdycjaWpisu&)> pole;
  };
  auto slot = [](int s) { return [s](EdycjaWpisu& e) { return e.Pole(s); }; };
  const Przypadek przypadki[] = {
      {"Dane roku księgowego 2023 nie istnieją. Wprowadź najpierw rok księgowy korzystając z opcji Okres → Zmiana okresu księgowego… "
       "→ Załóż nowy rok.",
       [](EdycjaWpisu& e) {
         e.zmianaBlokadyRokuKsiegowego();
         e.pole(EdycjaWpisu::DataKsiegowania)->UstawDana(Wartosc(Data(2023, 12, 20)));
       },
       slot(16)},
      {"Nie można zapisać zmian w trybie podglądu po odliczeniach VAT i %KUP. Proszę pozostawić pole \"po odliczeniach\" puste - służy "
       "ono tylko do włączenia widoku wartości jakie będą uwzględnione w PIT oraz VAT.",
       [](EdycjaWpisu& e) { e.pole(EdycjaWpisu::PoOdliczeniach)->UstawDana(Wartosc(true)); }, slot(27)},
      {"Pole typu dokumentu Wefo ani numeru Wefo nie zostało wypełnione. Wpisz numer Wefo faktury, a dokumentowi bez numeru wybierz "
       "typ: OFF (faktura wystawiona w trybie offline), BFK (faktura wystawiona poza systemem Wefo) albo DI (dokument inny niż "
       "faktura).",
       [](EdycjaWpisu& e) { e.ustawieniaVat()->ustawDateZaliczeniaDoVatZakupow(Data(2026, 2, 1)); }, slot(60)},
      {"Błędny format numeru Wefo", [](EdycjaWpisu& e) { e.ustawWefoRef("7010001453-20241305-0123456789AB-CD"); }, nullptr},
      {"Wartość zaliczenia do KUP nie może być mniejsza niż 0% i większa niż 100%",
       [](EdycjaWpisu& e) { e.pole(EdycjaWpisu::Kup)->UstawDana(Wartosc(L("100.01"))); }, slot(37)},
      {"Wartość odliczenia VAT nie może być mniejsze niż 0% i większe niż 100%",
       [](EdycjaWpisu& e) { e.ustawieniaVat()->oOdliczenieVAT->UstawDana(Wartosc(L("-0.01"))); },
       [](EdycjaWpisu& e) -> Kontrolka* { return e.ustawieniaVat()->oOdliczenieVAT.get(); }},
      {"Nie można utworzyć rozrachunku z kwotą zerową. Wprowadź kwotę lub ustaw rodzaj rozrachunku na \"Nie podlega rozrachunkom\".",
       [](EdycjaWpisu& e) {
         e.ustawRodzajRozliczenia(2);
         e.zmianaRozliczenia();
         e.pole(EdycjaWpisu::DoZaplaty)->UstawDana(Wartosc(Liczba(0)));
       },
       slot(29)},
      {"Wartość zapłaty musi być tego samego znaku co kwota.",
       [](EdycjaWpisu& e) {
         e.ustawRodzajRozliczenia(2);
         e.zmianaRozliczenia();
         e.pole(EdycjaWpisu::Zaplacono)->UstawDana(Wartosc(L("-20")));
       },
       slot(32)},
      {"Wartość własnej kwoty musi być określona. Jeżeli nie chcesz zaliczać żadnej kwoty do podstawy zdrowotnego zaznacz opcję \"Nie "
       "podlega zdrowotnemu\".",
       [](EdycjaWpisu& e) { e.pole(EdycjaWpisu::WlasnaKwota)->UstawDana(Wartosc(true)); }, slot(55)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    dialogi_.wyczysc();
    auto e = zakup();
    p.psuj(*e);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(dialogi_.ostatni(), p.komunikat);
    EXPECT_EQ(e->status(), 1);
    if (p.pole) {
      EXPECT_TRUE(fokusNa(*e, p.pole(*e)));
    }
  }
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
}

// Each warning answered No stops the save; the ones the import reads also say the user wants to stop.
TEST_P(ZapisWpisuTest, OstrzezeniaOdpowiedzianeNieWstrzymujaZapis) {
  struct Przypadek {
    std::string pytanie;
    std::function<void(EdycjaWpisu&)> ustaw;
    bool nieChce;
  };
  const Przypadek przypadki[] = {
      {"Pole wartości Razem nie zostało wypełnione. Czy jesteś pewien, że chcesz kontynuować?",
       [](EdycjaWpisu& e) {
         e.ustawKonto(Wartosc("500"));
         e.ZmianaKonta();
         e.pole(EdycjaWpisu::Razem)->UstawDana(Wartosc(Liczba(0)));
       },
       true},
      {"Żadne z pól kwoty netto, ani kwoty VAT nie zostało wypełnione. Czy jesteś pewien, że chcesz kontynuować?",
       [](EdycjaWpisu& e) { e.PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(0), Wartosc(0)}}); },
       true},
      {"Miesiąc zaliczenia do VAT nie może być mniejszy niż miesiąc daty wpływu. Czy jesteś pewien, że chcesz kontynuować?",
       [](EdycjaWpisu& e) { e.ustawMiesiacZaliczeniaDoVAT(2, "O"); }, true},
      {"Zgodnie z art. 86 ust. 10 ustawy z dnia 11 marca 2004 prawo do obniżenia kwoty podatku należnego powstaje:\r\n1) Prawo do "
       "obniżenia kwoty podatku należnego o kwotę podatku naliczonego powstaje w rozliczeniu za okres, w którym w odniesieniu" +
           kPara + "do nabytych lub importowanych przez podatnika towarów i usług powstał obowiązek podatkowy." + kPara +
           "Czy jesteś pewien, że chcesz kontynuować i wprowadzić dokument z takimi ustawieniami?",
       [](EdycjaWpisu& e) { e.ustawMiesiacZaliczeniaDoVAT(4, "O"); }, false},
      {"Zaznaczono opcję \"Nie podlega zdrowotnemu\"." + kPara +
           "Czy działanie jest celowe i czy dany zapis ma NIE BYĆ uwzględniany w podstawie ubezpieczenia zdrowotnego?",
       [](EdycjaWpisu& e) { e.pole(EdycjaWpisu::NiePodlegaZdrowotnemu)->UstawDana(Wartosc(true)); }, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.pytanie);
    dialogi_.wyczysc();
    auto e = zakup();
    p.ustaw(*e);
    dialogi_.odpowiedz(false);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(dialogi_.ostatni(), p.pytanie);
    EXPECT_EQ(e->lOdpowiedzNieChceKontynuowac, p.nieChce);
    EXPECT_EQ(e->status(), 1);
    EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
    // Yes lets the same entry through.
    dialogi_.odpowiedz(true);
    EXPECT_TRUE(e->Ok()) << dialogi_.ostatni();
    EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 1);
    XQLDELETE("FROM WPISY WHERE ROK={1}", {Wartosc(2024)});
  }
}

// Input VAT of a purchase received in March 2024 is deducted in March (art.
// 86 ust. 10 and 10b pkt 1 ustawy o VAT) or in one of the three following
// periods (ust. 11): April, May and June are asked about and go in on yes;
// July is past ust. 11 and is refused (ust. 13 leaves only a correction of
// March's return). Settled by quarters, the first quarter's purchase may go to
// the fourth quarter, not to the next year's first.
TEST_P(ZapisWpisuTest, OdliczenieWPozniejszymOkresieDoTrzechOkresow) {
  const std::string pytanie =
      "Zgodnie z art. 86 ust. 10 ustawy z dnia 11 marca 2004 prawo do obniżenia kwoty podatku należnego powstaje:\r\n1) Prawo do "
      "obniżenia kwoty podatku należnego o kwotę podatku naliczonego powstaje w rozliczeniu za okres, w którym w odniesieniu" +
      kPara + "do nabytych lub importowanych przez podatnika towarów i usług powstał obowiązek podatkowy." + kPara +
      "Czy jesteś pewien, że chcesz kontynuować i wprowadzić dokument z takimi ustawieniami?";
  struct Przypadek {
    int miesiac, rok;
    bool kwartalnie;
    std::string komunikat;  // the question asked, or the refusal
    bool zapisany;
    Data obowiazek{};  // the delivery (event date), when after the receipt
  };
  const std::string zaPozno = "Podatek naliczony z dokumentu otrzymanego 14.03.2024 można odliczyć najpóźniej w rozliczeniu za ";
  const std::string ust13 = " (art. 86 ust. 11 ustawy o VAT). Później odliczenie wymaga korekty deklaracji za okres, w którym powstało "
                            "prawo do odliczenia (art. 86 ust. 13).";
  const Przypadek przypadki[] = {
      {3, 2024, false, "", true},
      {4, 2024, false, pytanie, true},
      {5, 2024, false, pytanie, true},
      {6, 2024, false, pytanie, true},
      {7, 2024, false, zaPozno + "06.2024" + ust13, false},
      {12, 2024, true, pytanie, true},
      {1, 2025, true, zaPozno + "4. kwartał 2024" + ust13, false},
      // Delivered on 2 April, after the invoice came: the right arises in
      // April (ust. 10 and 10b pkt 1), so July is the last of ust. 11.
      {7, 2024, false, pytanie, true, Data(2024, 4, 2)},
      {8, 2024, false,
       "Podatek naliczony z dokumentu otrzymanego 14.03.2024, z obowiązkiem podatkowym 02.04.2024, można odliczyć najpóźniej w "
       "rozliczeniu za 07.2024" + ust13,
       false, Data(2024, 4, 2)},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.miesiac) + "." + std::to_string(p.rok));
    Host().ustawZmienna("Vat_KW", p.kwartalnie ? Wartosc::tablica({true, true, true, true}) : Wartosc());
    dialogi_.wyczysc();
    if (p.komunikat == pytanie) dialogi_.odpowiedz(true);
    auto e = zakup("FZ " + std::to_string(++n));
    if (!p.obowiazek.pusta()) e->ustawDateZdarzeniaGospodarczego(p.obowiazek);
    e->ustawieniaVat()->ustawDateZaliczeniaDoVatZakupow(Data(p.rok, p.miesiac, 1));
    EXPECT_EQ(e->Ok(), p.zapisany);
    EXPECT_EQ(dialogi_.ostatni(), p.komunikat);
    EXPECT_EQ(wTabeli("WPISY", "FZ " + std::to_string(n)), p.zapisany ? 1 : 0);
  }
  Host().ustawZmienna("Vat_KW", Wartosc());
}

// A bad-debt correction of output VAT entered by hand: due 31.01.2024, the
// 90 days end on 30.04.2024 (art. 89a ust. 1a ustawy o VAT), so March's
// return cannot take it (ust. 3); April's can.
TEST_P(ZapisWpisuTest, ZlyDlugWEdytorzeNieWczesniejNizPo90Dniach) {
  for (int miesiac : {3, 4}) {
    SCOPED_TRACE(miesiac);
    dialogi_.wyczysc();
    auto e = zakup("ZD " + std::to_string(miesiac));
    e->ustawKonto(Wartosc("700"));
    e->ZmianaKonta();
    e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("-100")), Wartosc(L("-23"))}});
    e->ustawOznaczeniaSpecjalneVat(Wartosc::tablica({Wartosc("ZLY_DLUG")}), false);
    e->ustawieniaVat()->ustawDateDoZlegoDlugu(Data(2024, 1, 31));
    e->ustawMiesiacZaliczeniaDoVAT(miesiac, "S");
    if (miesiac == 3) {
      EXPECT_FALSE(e->Ok());
      EXPECT_EQ(dialogi_.ostatni(), "Korekty \"zły dług\" dokumentu ZD 3 nie można ująć w rozliczeniu za 03.2024: 90 dni od terminu "
                                    "płatności 31.01.2024 upływa 30.04.2024, więc korektę ujmuje się najwcześniej w rozliczeniu za "
                                    "04.2024 (art. 89a ust. 1a i 3 ustawy o VAT).");
      EXPECT_EQ(wTabeli("WPISY", "ZD 3"), 0);
    } else {
      // The VAT month differs from the tax point's on purpose.
      dialogi_.odpowiedz(true);
      EXPECT_TRUE(e->Ok()) << dialogi_.ostatni();
      EXPECT_EQ(wTabeli("WPISY", "ZD 4"), 1);
    }
  }
}

// VAT that does not follow from the net at the rate is asked about: 50.00 on
// 100.00 at 23 %, and +23.00 on a net of -100.00. Shown on an invoice it is
// due all the same (art. 108 ustawy o VAT), so a sale says so and keeps the
// amount when confirmed. A grosz from an amount worked back from the gross,
// and a correction of the tax alone (no net), are not asked about.
TEST_P(ZapisWpisuTest, VatNiezgodnyZeStawkaJestPotwierdzany) {
  struct Przypadek {
    const char *konto, *netto, *vat;
    std::string pytanie;
  };
  const std::string art108 = "Kwota podatku wykazana na fakturze jest należna także wtedy, gdy nie odpowiada stawce (art. 108 ustawy o VAT).";
  const Przypadek przypadki[] = {
      {"700", "100", "50", "Kwota VAT 50,00 w stawce 23% nie odpowiada kwocie netto 100,00: według stawki wynosi 23,00." + kPara + art108 +
                               kPara + "Czy kwoty są wprowadzone prawidłowo?"},
      {"700", "-100", "23", "Kwota VAT 23,00 w stawce 23% nie odpowiada kwocie netto -100,00: według stawki wynosi -23,00." + kPara +
                                art108 + kPara + "Czy kwoty są wprowadzone prawidłowo?"},
      {"401", "100", "50", "Kwota VAT 50,00 w stawce 23% nie odpowiada kwocie netto 100,00: według stawki wynosi 23,00." + kPara +
                               "Czy kwoty są wprowadzone prawidłowo?"},
      {"401", "81.33", "18.70", ""},
      {"401", "0", "-138", ""},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.konto) + " " + p.netto + "/" + p.vat);
    const std::string numer = "F " + std::to_string(++n);
    for (bool tak : {false, true}) {
      dialogi_.wyczysc();
      if (!p.pytanie.empty()) dialogi_.odpowiedz(tak);
      auto e = zakup(numer);
      e->ustawKonto(Wartosc(p.konto));
      e->ZmianaKonta();
      e->ustawieniaVat()->ustawDateOtrzymania(Data(2024, 3, 14));
      e->ustawMiesiacZaliczeniaDoVAT(3, "O");
      e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L(p.netto)), Wartosc(L(p.vat))}});
      const bool zapisany = e->Ok();
      const auto pokazane = dialogi_.teksty();
      EXPECT_EQ(pokazane.empty() ? std::string() : pokazane.front(), p.pytanie);
      EXPECT_EQ(zapisany, tak || p.pytanie.empty());
      if (zapisany) break;
      e->destroy();
    }
    EXPECT_EQ(wTabeli("WPISY", numer), 1);
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc(numer)}));
    EXPECT_EQ(FieldGet("VAT22").liczbaLub(0), L(p.vat));
    XQLCLOSE();
  }
}

// A distance sale of imported goods is compared with 150 EUR at the document's
// euro rate, rounded to the grosz: exactly 150.00 passes, a grosz more asks.
TEST_P(ZapisWpisuTest, SprzedazTowarowImportowanychDo150EUR) {
  Kontrahent k;
  k.nazwaSkr = "KUNDE";
  k.nazwaPel = "Kunde GmbH";
  k.krajKod = "DE";
  KartotekaKlientow::zapisz(k);
  const std::string pytanie = "W procedurze sprzedaży na odległość towarów importowanych można wprowadzić jedynie transakcje nie "
                              "przekraczające równowartości 150 EUR." +
                              kPara + "Czy mimo to chcesz kontynuować?";
  // Net and VAT at the German 19 %, so that the gross is the figure compared.
  struct Przypadek {
    const char *netto, *vat;
    const char* kurs;
    bool pyta;
  };
  const Przypadek przypadki[] = {
      {"504.17", "95.79", "0.25", false},    // 599.96: 149.99
      {"504.20", "95.80", "0.25", false},    // 600.00: 150.00
      {"504.21", "95.80", "0.25", false},    // 600.01: 150.0025 rounds to 150.00
      {"504.22", "95.80", "0.25", true},     // 600.02: 150.005 rounds to 150.01
      {"504.20", "95.80", "0.2501", true},   // 150.06
      {"504.20", "95.80", "0.2499", false},  // 149.94
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.netto) + " x " + p.kurs);
    dialogi_.wyczysc();
    auto e = nowy();
    e->ustawKontrahenta(Wartosc("KUNDE"));
    e->ustawKonto(Wartosc("700"));
    e->ZmianaKonta();
    e->ustawNumerDokumentu("IM " + std::to_string(++n));
    e->ustawDate(Data(2024, 3, 10));
    e->ustawDateObowiazkuPodatkowego(Data(2024, 3, 10));
    e->ustawMiesiacZaliczeniaDoVAT(3, "D");
    e->ustawTypTransakcji(PoleTypuTransakcji::sprzedazNaOdlegloscTowarowImportowanych());
    e->zmianaTypuTransakcji();
    ASSERT_EQ(e->PoleStawekVAT_->PozycjaStawkiVAT().back()->Opis(), "Kurs EUR/PLN");
    e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L(p.netto)), Wartosc(L(p.vat))}});
    e->PoleStawekVAT_->PozycjaStawkiVAT().back()->UstawDana(Wartosc(L(p.kurs)));
    if (p.pyta) {
      dialogi_.odpowiedz(false);
      EXPECT_FALSE(e->Ok());
      EXPECT_EQ(dialogi_.ostatni(), pytanie);
      EXPECT_EQ(wTabeli("WPISY", "IM " + std::to_string(n)), 0);
      dialogi_.odpowiedz(true);
    }
    EXPECT_TRUE(e->Ok()) << dialogi_.ostatni();
    EXPECT_EQ(wTabeli("WPISY", "IM " + std::to_string(n)), 1);
    EXPECT_EQ(dialogi_.teksty().size(), p.pyta ? 2u : 0u);
  }
}

TEST_P(ZapisWpisuTest, RokZapisanegoDokumentuNieZmienia) {
  int64_t id = wpis("WPISY", {{"UID", Wartosc("U-1")}, {"NUMER_DOK", Wartosc("FZ 3")}, {"NAZWA_SKR", Wartosc("MEBLEX")},
                              {"KONTO", Wartosc("500")}, {"DZIEN", Wartosc(5)}, {"MIES_KS", Wartosc(3)}, {"BRUTTO", Wartosc(L("10"))}});
  DaneRoczne::utworz(2025);
  auto e = nowy(rekordWpisu("WPISY", id));
  e->zmianaBlokadyRokuKsiegowego();
  e->poleDaty(EdycjaWpisu::DataKsiegowania)->pole(PoleDaty::Rok).UstawDana(Wartosc(2025));
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.ostatni(),
            "W edytowanym dokumencie nie można zmienić roku księgowego. Wycofaj zmianę roku księgowego lub usuń dokument i wprowadź go w "
            "innym roku księgowym.");
  EXPECT_TRUE(fokusNa(*e, &e->poleDaty(EdycjaWpisu::DataKsiegowania)->pole(PoleDaty::Rok)));
}

// Kinds 4 and 7 are purchases for exempt sales: no deduction, whichever way the kind came.
TEST_P(ZapisWpisuTest, ZakupDoSprzedazyZwolnionejBezOdliczeniaObiemaDrogami) {
  auto e = nowy();
  e->ustawKontrahenta(Wartosc("MEBLEX"));
  e->ustawKonto(Wartosc("402"));
  e->ZmianaKonta();
  EXPECT_EQ(e->rodzajRejestru(), 4);
  EXPECT_EQ(e->ustawieniaVat()->oOdliczenieVAT->PobierzDana().liczbaLub(-1), Liczba(0));
  e->ustawRejestr(5);
  e->ZmianaRodzajuRejestru();
  EXPECT_EQ(e->ustawieniaVat()->oOdliczenieVAT->PobierzDana().liczbaLub(-1), Liczba(100));
  e->ustawRejestr(7);
  e->ZmianaRodzajuRejestru();
  EXPECT_EQ(e->ustawieniaVat()->oOdliczenieVAT->PobierzDana().liczbaLub(-1), Liczba(0));
}

// ---------------------------------------------------------------- duplicates

TEST_P(ZapisWpisuTest, DuplikatZnalezionyIPotwierdzonyAlboOdrzucony) {
  wpis("DZIENNIK", {{"UID", Wartosc("U-D")}, {"NUMER_DOK", Wartosc("FZ 1/03")}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"NIP", Wartosc("7010001453")},
                    {"DATA", Wartosc(Data(2024, 3, 2))}, {"BRUTTO", Wartosc(L("123"))}, {"MIES_KS", Wartosc(3)}, {"DZIEN", Wartosc(2)}});
  const std::string pytanie = "Dokument " + kPara + "FZ 1/03 z dnia 02.03.2024, MEBLEX, 123,00 zł (zaksięgowany)" + kPara +
                              "został już wprowadzony." + kPara +
                              "Ustawienia dotyczące wyszukiwania duplikatów można zmienić w Firma → Dane firmy… → Ustawienia ksiąg." + kPara +
                              "Czy jesteś pewien, że chcesz kontynuować?";
  auto e = zakup("fz-1/3");
  EXPECT_EQ(e->wpisPowtorzony(), std::vector<std::string>{"FZ 1/03 z dnia 02.03.2024, MEBLEX, 123,00 zł (zaksięgowany)"});
  dialogi_.odpowiedz(false);
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.ostatni(), pytanie);
  EXPECT_TRUE(e->lOdpowiedzNieChceKontynuowac);
  EXPECT_EQ(wTabeli("WPISY", "fz-1/3"), 0);
  dialogi_.odpowiedz(true);
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(wTabeli("WPISY", "fz-1/3"), 1);

  // Opened again, the stored entry repeats the posted one, never itself.
  KontekstZbioru k;
  XQL("FROM WPISY WHERE ROK={1}", {Wartosc(2024)});
  long rekord = XqlRecNo();
  XQLCLOSE();
  auto p = nowy(rekord);
  EXPECT_EQ(p->wpisPowtorzony().size(), 1u);
  auto inny = zakup("FZ 2/03");
  EXPECT_TRUE(inny->wpisPowtorzony().empty());
}

// ---------------------------------------------------------------- saving

TEST_P(ZapisWpisuTest, OdmowaWOkresieZamknietymNieZostawiaPustegoRekordu) {
  zamknijOkres(Data(2024, 3, 31));
  auto e = zakup();
  dialogi_.odpowiedz(false);
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.ostatni(), ZamknijOkres::tekstPytania(""));
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
  dialogi_.odpowiedz(true);
  EXPECT_TRUE(e->Ok());
  EXPECT_EQ(wTabeli("WPISY", "FZ 1"), 1);
}

// A December purchase received and booked in January, with December closed,
// entered by the editor the command line drives (both VAT sides shown): its
// output VAT month, kept on the record, is no side of its VAT return, so only
// a purchase whose input VAT is December's, or whose buyer owes December's
// output VAT (imported services), touches the closed period.
TEST_P(ZapisWpisuTest, ZakupZGrudniaWStyczniuPytaTylkoODotknietyOkres) {
  DaneRoczne::utworz(2023);
  zamknijOkres(Data(2023, 12, 31));
  struct {
    const char* numer;
    int typ;
    Data wplyw;
    bool pyta;
  } const przypadki[] = {
      {"FZ 1", 0, Data(2024, 1, 5), false},
      {"FZ 2", 0, Data(2023, 12, 30), true},
      {"FZ 3", 5, Data(2024, 1, 5), true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    dialogi_.wyczysc();
    auto e = zakup<EdycjaWpisuDyskretnaBezKsiegowania>(p.numer);
    e->ustawTypTransakcji(p.typ);
    e->zmianaTypuTransakcji();
    // As typed: the handlers run.
    e->pole(EdycjaWpisu::DataDokumentu)->UstawDana(Wartosc(Data(2023, 12, 28)), true);
    e->pole(EdycjaWpisu::DataKsiegowania)->UstawDana(Wartosc(Data(2024, 1, 5)), true);
    e->ustawieniaVat()->oDataOtrzymania->UstawDana(Wartosc(p.wplyw), true);
    e->ustawieniaVat()->ustawDateZaliczeniaDoVatSprzedazy(Data(2023, 12, 1));
    ASSERT_EQ(e->dataZaliczeniaDoVat("D"), Data(2023, 12, 1));
    if (p.pyta) dialogi_.odpowiedz(false);
    EXPECT_EQ(e->zapiszIZamknij(), !p.pyta) << dialogi_.ostatni();
    EXPECT_EQ(dialogi_.teksty(), p.pyta ? std::vector<std::string>{ZamknijOkres::tekstPytania("")} : std::vector<std::string>{});
  }
  EXPECT_EQ(wTabeli("WPISY", "FZ 1"), 1);
  // Posting asks by the same rule, reading the record.
  dialogi_.wyczysc();
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  UstawFiltrSQL("NUMER_DOK={1}", {Wartosc("FZ 1")});
  DbGoTop();
  ASSERT_FALSE(Eof());
  EXPECT_EQ(FieldGet("MIES_VAT_O").calkowitaLub(0), 1);
  EXPECT_EQ(FieldGet("MIES_VAT_D").calkowitaLub(0), 12);
  const std::string uid = AllTrim(FieldGet("UID").tekstLub(""));
  ZamknijZbior();
  EXPECT_TRUE(KsiegowanieWpisow::ksieguj(2024, uid));
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  EXPECT_EQ(wTabeli("DZIENNIK", "FZ 1"), 1);
}

// A new purchase whose receipt date only followed its document's date,
// booked in a later month: asked whether it came in on the booking date. Yes
// takes that date and its input VAT month; no leaves the receipt date for the
// user to type, and the next OK saves what they left there.
TEST_P(ZapisWpisuTest, DataWplywuZakupuKsiegowanegoWPozniejszymMiesiacu) {
  SterownikOkien u;
  const std::string pytanie = EdycjaWpisu::tekstPytaniaODateWplywu("FZ 1", Data(2024, 2, 28), Data(2024, 2, 28), Data(2024, 3, 14));
  EXPECT_EQ(pytanie,
            "Dokument FZ 1 z dnia 28.02.2024 jest księgowany 14.03.2024, a jego data wpływu (28.02.2024) nie została wpisana. Czy "
            "dokument wpłynął w dniu księgowania, 14.03.2024?" + kPara + "Wybierz „Nie”, aby wpisać datę wpływu.");
  auto nowyZakup = [&](const std::string& numer, const char* data) {
    auto e = nowy();
    u.wpisz(*e->poleKonta(), "401");
    u.wpisz(*e->poleKlienta(), "MEBLEX");
    u.wpisz(*e->pole(EdycjaWpisu::NumerDokumentu), numer);
    u.wpisz(*e->pole(EdycjaWpisu::DataDokumentu), data);
    e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("100")), Wartosc(L("23"))}});
    return e;
  };
  struct {
    const char* numer;
    const char* data;
    std::optional<bool> odpowiedz;  // none: not asked
    Data wplyw;
    int miesiacVat;
  } const przypadki[] = {
      {"FZ 1", "28.02.2024", true, Data(2024, 3, 14), 3},
      {"FZ 2", "28.02.2024", false, Data(2024, 2, 28), 2},
      {"FZ 3", "05.03.2024", std::nullopt, Data(2024, 3, 5), 3},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    dialogi_.wyczysc();
    auto e = nowyZakup(p.numer, p.data);
    ASSERT_EQ(e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub(), Data(2024, 3, 14));
    ASSERT_EQ(e->dataOtrzymania(), Data::ctod(p.data));
    if (p.odpowiedz) dialogi_.odpowiedz(*p.odpowiedz);
    const bool ok = e->Ok();
    if (p.odpowiedz) {
      EXPECT_EQ(dialogi_.teksty().front(),
                EdycjaWpisu::tekstPytaniaODateWplywu(p.numer, Data::ctod(p.data), Data::ctod(p.data), Data(2024, 3, 14)));
    } else {
      EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
    }
    if (p.odpowiedz == false) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(e->status(), 1);
      EXPECT_TRUE(fokusNa(*e, e->ustawieniaVat()->oDataOtrzymania.get()));
      dialogi_.wyczysc();
      ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
      EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
    } else {
      ASSERT_TRUE(ok) << dialogi_.ostatni();
    }
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(p.numer)});
    DbGoTop();
    ASSERT_FALSE(Eof());
    EXPECT_EQ(FieldGet("DATA_OTRZ").dataLub(), p.wplyw);
    EXPECT_EQ(FieldGet("MIES_VAT_O").calkowitaLub(0), p.miesiacVat);
    ZamknijZbior();
  }
}

// The lock comes before anything changes: refused, neither the record nor its payments move.
TEST_P(ZapisWpisuTest, OdmowaBlokadyNieZmieniaRekorduAniZaplat) {
  int64_t id = wpis("WPISY", {{"UID", Wartosc("U-7")}, {"NUMER_DOK", Wartosc("FZ 7")}, {"NAZWA_SKR", Wartosc("MEBLEX")},
                              {"KONTO", Wartosc("500")}, {"DATA", Wartosc(Data(2024, 3, 5))}, {"DZIEN", Wartosc(5)},
                              {"MIES_KS", Wartosc(3)}, {"BRUTTO", Wartosc(L("100"))}, {"ROZL_TYP", Wartosc(2)},
                              {"WARTOSC_R", Wartosc(L("100"))}, {"WARTOSC_Z", Wartosc(L("40"))}, {"TERMIN_P", Wartosc(Data(2024, 3, 20))}});
  {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    DbGoto(rekordWpisu("WPISY", id));
    ASSERT_TRUE(FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(2024));
    ZamknijZbior();
  }
  auto zaplaty = [&] {
    KontekstZbioru k;
    Liczba s;
    for (bool b = XQL("FROM ZAPLATK WHERE UID={1}", {Wartosc("U-7")}); b; b = XQLNEXT()) s = s + FieldGet("KWOTA").liczbaLub(0);
    XQLCLOSE();
    return s;
  };
  ASSERT_EQ(zaplaty(), L("40"));
  auto e = nowy(rekordWpisu("WPISY", id));
  e->pole(EdycjaWpisu::Uwagi)->UstawDana(Wartosc("zmiana"));
  e->pole(EdycjaWpisu::Zaplacono)->UstawDana(Wartosc(L("60")));
  {
    auto inne = InneStanowisko::blokadaRekordu("WPISY", id);
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać dokumentu FZ 7 – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(zaplaty(), L("40"));
  // Granted, the payments follow the paid amount in the same save.
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(zaplaty(), L("60"));
}

// A new document paid by transfer is offered the transfer order; one paid in cash gets its cash document.
TEST_P(ZapisWpisuTest, PrzelewIDokumentKasowyPoNowymDokumencie) {
  FormyZaplaty::zapisz({"przelew", 1, 14});
  FormyZaplaty::zapisz({"gotówka", 2, 0});
  for (const char* forma : {"przelew", "gotówka"}) {
    SCOPED_TRACE(forma);
    dialogi_.wyczysc();
    auto e = zakup(std::string("FZ ") + forma);
    e->ustawRodzajRozliczenia(2);
    e->zmianaRozliczenia();
    e->pole(EdycjaWpisu::FormaPlatnosci)->UstawDana(Wartosc(forma));
    e->pole(EdycjaWpisu::Zaplacono)->UstawDana(Wartosc(L("123")));
    if (std::string(forma) == "przelew") dialogi_.odpowiedz(true);
    ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
    EXPECT_EQ(dialogi_.teksty(), std::string(forma) == "przelew" ? std::vector<std::string>{"Czy chcesz teraz wprowadzić przelew?"}
                                                                : std::vector<std::string>{});
  }
  EXPECT_EQ(ile("FROM PRZELEWY WHERE ROK={1}", {Wartosc(2024)}), 1);
  EXPECT_EQ(ile("FROM KASA WHERE ROK={1}", {Wartosc(2024)}), 1);
}

// Without the cash module the entry stays saved and the user hears why no cash
// document follows. The class is taken away in a child process, so the rest of
// this process keeps it.
TEST_P(ZapisWpisuTest, BezModuluKasyWpisZostajeZapisany) {
  FormyZaplaty::zapisz({"gotówka", 2, 0});
  int rura[2];
  ASSERT_EQ(pipe(rura), 0);
  pid_t p = fork();
  if (p == 0) {
    ZapomnijDanePoFork();
    Rejestr::instancja().wyrejestrujKlase("EdycjaKasy");
    auto e = zakup("FZ kasa");
    e->ustawRodzajRozliczenia(2);
    e->zmianaRozliczenia();
    e->pole(EdycjaWpisu::FormaPlatnosci)->UstawDana(Wartosc("gotówka"));
    e->pole(EdycjaWpisu::Zaplacono)->UstawDana(Wartosc(L("123")));
    std::string wynik = e->Ok() ? "" : "Ok() == false\n";
    for (const auto& t : dialogi_.teksty()) wynik += t + "\n";
    (void)!write(rura[1], wynik.data(), wynik.size());
    _exit(0);
  }
  close(rura[1]);
  std::string wynik;
  char bufor[512];
  for (ssize_t n; (n = read(rura[0], bufor, sizeof bufor)) > 0;) wynik.append(bufor, n);
  close(rura[0]);
  int status = 0;
  waitpid(p, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(wynik,
            "Dokument został zapisany, ale dokumentu kasowego nie można wprowadzić – moduł kasy nie jest dostępny w tym programie.\n");
  ZamknijWszystkieDane();
  OtworzDaneFirmy(f_ / "firma");
  EXPECT_EQ(wTabeli("WPISY", "FZ kasa"), 1);
  EXPECT_EQ(ile("FROM KASA WHERE ROK={1}", {Wartosc(2024)}), 0);
}

// A document of another year goes into that year's entered documents, with a reminder.
TEST_P(ZapisWpisuTest, DokumentInnegoRokuTrafiaDoTegoRoku) {
  DaneRoczne::utworz(2023);
  auto e = zakup();
  e->zmianaBlokadyRokuKsiegowego();
  // Issued in that year too: no invoice comes in before it is issued.
  e->ustawDate(Data(2023, 12, 18));
  e->pole(EdycjaWpisu::DataKsiegowania)->UstawDana(Wartosc(Data(2023, 12, 20)));
  e->ustawieniaVat()->ustawDateOtrzymania(Data(2023, 12, 20));
  e->ustawieniaVat()->ustawDateZaliczeniaDoVatZakupow(Data(2023, 12, 1));
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(dialogi_.ostatni(), "Dokument został wprowadzony w roku księgowym 2023 w oknie wprowadzania dokumentów księgowych." + kPara +
                                    "Proszę pamiętać o zaksięgowaniu przygotowanego dokumentu.");
  EXPECT_EQ(wRoku("WPISY", 2023), 1);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
}

// A book kept by the document's date places each entry by that date, so the
// booking-month checks (art. 22 ust. 5d and art. 14 ust. 1c ustawy o PIT) do
// not apply; whether it is so is the entry's year's choice, not the open
// year's. A cost of 20.12.2023 booked in November 2023 and a sale arisen
// 15.12.2023 booked in November, each while the open year is 2024.
TEST_P(ZapisWpisuTest, MiesiacKsiegowaniaWedlugRokuWpisu) {
  DaneRoczne::utworz(2023);
  const std::string koszt =
      "Dokument FZ 1 wystawiono 20.12.2023, a data księgowania 30.11.2023 przypada w miesiącu 11.2023: kosztu nie ujmuje się w księdze "
      "przed miesiącem dokumentu, na podstawie którego go księgujesz (art. 22 ust. 5d ustawy o PIT). Podaj datę księgowania z miesiąca "
      "12.2023 albo późniejszego.";
  const std::string przychod =
      "Przychód z dokumentu FZ 1 powstał 15.12.2023 (art. 14 ust. 1c ustawy o PIT) i należy do miesiąca 12.2023, a data księgowania "
      "30.11.2023 przypada w miesiącu 11.2023. Podaj datę księgowania z miesiąca 12.2023.";
  struct {
    bool wg2024, wg2023;
    bool komunikaty;
  } przypadki[] = {{false, false, true}, {true, false, true}, {false, true, false}, {true, true, false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.wg2024) + " " + std::to_string(p.wg2023));
    rokFirmy(2024, {{"PKPIR", true}, {"KPIR_DATA", p.wg2024}});
    rokFirmy(2023, {{"PKPIR", true}, {"KPIR_DATA", p.wg2023}});
    auto e = zakup();
    e->zmianaBlokadyRokuKsiegowego();
    e->pole(EdycjaWpisu::DataKsiegowania)->UstawDana(Wartosc(Data(2023, 11, 30)));
    e->ustawDate(Data(2023, 12, 20));
    e->pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(KolumnaKsiazki::PozostaleWydatki));
    EXPECT_EQ(e->kosztPrzedMiesiacemDokumentu(), p.komunikaty ? koszt : "");
    e->ustawDate(Data(2023, 12, 15));
    e->pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(KolumnaKsiazki::Sprzedaz));
    EXPECT_EQ(e->przychodPozaMiesiacemKsiegowania(), p.komunikaty ? przychod : "");
    e->anuluj();
  }
}

// The silent posting editor posts a document of another year too, rather than leaving it unposted.
TEST_P(ZapisWpisuTest, CichyEdytorKsiegujacyInnegoRokuKsieguje) {
  DaneRoczne::utworz(2023);
  auto e = zakup<EdycjaWpisuDyskretna>();
  e->zmianaBlokadyRokuKsiegowego();
  // Issued in that year too: no invoice comes in before it is issued.
  e->ustawDate(Data(2023, 12, 18));
  e->pole(EdycjaWpisu::DataKsiegowania)->UstawDana(Wartosc(Data(2023, 12, 20)));
  e->ustawieniaVat()->ustawDateOtrzymania(Data(2023, 12, 20));
  e->ustawieniaVat()->ustawDateZaliczeniaDoVatZakupow(Data(2023, 12, 1));
  EXPECT_TRUE(e->zapiszIZamknij()) << dialogi_.ostatni();
  EXPECT_EQ(wRoku("DZIENNIK", 2023), 1);
  EXPECT_EQ(wRoku("WPISY", 2023), 0);
}

// ---------------------------------------------------------------- posting

TEST_P(ZapisWpisuTest, KwotaOdWolajacegoKsiegujePoPytaniu) {
  const std::string pytanie =
      "Czy chcesz od razu zaksięgować dokument?" + kPara + "Niezaksięgowany dokument zostanie umieszczony w oknie wprowadzania dokumentów.";
  for (bool tak : {false, true}) {
    SCOPED_TRACE(tak);
    std::string numer = tak ? "LP 2" : "LP 1";
    auto e = nowy();
    e->ustawKontrahenta(Wartosc("MEBLEX"));
    e->ustawKonto(Wartosc("500"));
    e->ZmianaKonta();
    e->ustawNumerDokumentu(numer);
    e->WlaczeniePol();
    e->ustawKwote(L("250"));
    dialogi_.odpowiedz(tak);
    ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
    EXPECT_EQ(dialogi_.ostatni(), pytanie);
    EXPECT_EQ(wTabeli("DZIENNIK", numer), tak ? 1 : 0);
    EXPECT_EQ(wTabeli("WPISY", numer), tak ? 0 : 1);
  }
}

TEST_P(ZapisWpisuTest, KsiegowanieZapytaOkresZamkniety) {
  wpis("WPISY", {{"UID", Wartosc("U-Z")}, {"NUMER_DOK", Wartosc("FZ 9")}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"DZIEN", Wartosc(5)},
                 {"MIES_KS", Wartosc(2)}});
  zamknijOkres(Data(2024, 2, 29));
  dialogi_.odpowiedz(false);
  EXPECT_FALSE(KsiegowanieWpisow::ksieguj(2024, "U-Z"));
  EXPECT_EQ(dialogi_.ostatni(), ZamknijOkres::tekstPytania("FZ 9"));
  EXPECT_EQ(wTabeli("WPISY", "FZ 9"), 1);
  dialogi_.odpowiedz(true);
  EXPECT_TRUE(KsiegowanieWpisow::ksieguj(2024, "U-Z"));
  EXPECT_EQ(wTabeli("WPISY", "FZ 9"), 0);
  EXPECT_EQ(wTabeli("DZIENNIK", "FZ 9"), 1);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE UID={1}", {Wartosc("U-Z")}), 1);
}

// A process killed at any step of posting leaves the document in exactly one table.
TEST_P(ZapisWpisuTest, KsiegowaniePrzerwaneZabiciemProcesu) {
  // The steps as the diagnostics trace names them: inside the section, after the copy, after the commit.
  const char* kroki[] = {"KsiegowanieWpisow:ksieguj", "FunkcjeKsiegowe:moveRecord skopiowano", "KsiegowanieWpisow:zaksiegowano"};
  for (int krok = 0; krok < 3; ++krok) {
    SCOPED_TRACE(kroki[krok]);
    std::string uid = "U-K" + std::to_string(krok), numer = "FK " + std::to_string(krok);
    wpis("WPISY", {{"UID", Wartosc(uid)}, {"NUMER_DOK", Wartosc(numer)}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"DZIEN", Wartosc(5)},
                   {"MIES_KS", Wartosc(3)}, {"BRUTTO", Wartosc(L("12.34"))}});
    const std::string cel = kroki[krok];
    StanowiskoWProcesie(
        [&cel, &uid](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
          Diagnostyka::ustawUjscie([&](const std::string& l) {
            if (l.find(cel) != std::string::npos) zatrzymaj('x');
          });
          Diagnostyka::wlacz(true);
          KsiegowanieWpisow::ksieguj(2024, uid, false);
        },
        true)
        .zakoncz();
    // As the program's next start does.
    ZamknijWszystkieDane();
    OtworzDaneFirmy(f_ / "firma");
    long wpisy = ile("FROM WPISY WHERE UID={1}", {Wartosc(uid)}), dziennik = ile("FROM DZIENNIK WHERE UID={1}", {Wartosc(uid)});
    EXPECT_EQ(wpisy + dziennik, 1);
    EXPECT_EQ(dziennik, krok == 2 ? 1 : 0);
  }
  // The section died with the process: posting goes on.
  EXPECT_TRUE(KsiegowanieWpisow::ksieguj(2024, "U-K0", false)) << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM DZIENNIK WHERE UID={1}", {Wartosc("U-K0")}), 1);
}

// ---------------------------------------------------------------- totals and the caller's amounts

TEST_P(ZapisWpisuTest, SumyIKwotaDoKsiazki) {
  // A purchase in złoty: the total is the gross amount, the book takes the net.
  auto e = zakup();
  EXPECT_EQ(e->razem(), L("123"));
  EXPECT_EQ(e->razemDoPKPiR(), L("100"));

  // Two rates: the net goes back to the currency at the VAT rate and on at the book's, and the columns are written.
  auto w = zakup("INV 1");
  w->ustawWalute("EUR");
  w->ustawKurs(L("4.30"));
  w->ustawKursVAT(L("4.00"));
  w->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("400")), Wartosc(L("92"))}});
  EXPECT_EQ(w->razemDoPKPiR(), L("430"));
  EXPECT_TRUE(w->PoleKolumn->lWymusZapis);

  // A type whose values stay in the currency: the total is converted at the book's rate.
  auto o = nowy();
  o->ustawKontrahenta(Wartosc("MEBLEX"));
  o->ustawKonto(Wartosc("700"));
  o->ZmianaKonta();
  o->ustawWalute("EUR");
  o->ustawKurs(L("4.5"));
  o->ustawKursVAT(L("4.5"));
  o->ustawTypTransakcji(11);
  o->zmianaTypuTransakcji();
  ASSERT_EQ(o->typTransakcji(), 11);
  o->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("100")), Wartosc(L("23"))}});
  o->Sumuj();
  EXPECT_EQ(o->razem(), Zaokraglij(o->PoleStawekVAT_->RazemBrutto() * L("4.5"), 2));
  EXPECT_EQ(o->razemDoPKPiR(), Zaokraglij(o->PoleStawekVAT_->RazemNetto() * L("4.5"), 2));
}

TEST_P(ZapisWpisuTest, KwotyOdWolajacego) {
  auto e = nowy();
  e->ustawKontrahenta(Wartosc("MEBLEX"));
  EXPECT_FALSE(e->wpiszKwoty());  // nothing handed over
  // Kind 0: the amounts are kept and reach the VAT panel once it is enabled.
  e->ustawKwoty(Wartosc::tablica({Wartosc::tablica({Wartosc(22), Wartosc(L("200")), Wartosc(L("46"))})}));
  EXPECT_TRUE(e->PoleStawekVAT_->PobierzNetto().zero());
  ASSERT_NE(e->oWypelnij, nullptr);
  EXPECT_EQ(e->oWypelnij->napis(), "Wypełnij");
  size_t przyciski = e->Przyciski.size();
  e->ustawRejestr(5);
  e->WlaczeniePol();
  EXPECT_EQ(e->PoleStawekVAT_->PobierzNetto(), L("200"));
  e->ustawKwoty(Wartosc::tablica({Wartosc::tablica({Wartosc(22), Wartosc(L("300")), Wartosc(L("69"))})}));
  EXPECT_EQ(e->PoleStawekVAT_->PobierzNetto(), L("300"));
  EXPECT_EQ(e->Przyciski.size(), przyciski);  // one "Wypełnij" per window

  // The default array puts the whole gross amount into the basic rate.
  auto d = nowy();
  d->ustawDate(Data(2024, 3, 10));
  d->ustawKwote(L("1230"), true);
  ASSERT_TRUE(d->aKwoty.jestTablica());
  ASSERT_EQ(d->aKwoty.tablica().size(), 6u);
  Liczba netto = FunkcjeMagazynu::cenaNetto(L("1230"), 22, Data(2024, 3, 10));
  EXPECT_EQ(d->aKwoty.tablica()[0].tablica()[1].liczba(), netto);
  EXPECT_EQ(netto + d->aKwoty.tablica()[0].tablica()[2].liczba(), L("1230"));
  EXPECT_EQ(d->razem(), L("1230"));
  // Without the flag nothing is built.
  auto b = nowy();
  b->ustawKwote(L("50"));
  EXPECT_FALSE(b->aKwoty.jestTablica());
}

// ---------------------------------------------------------------- the warehouse document

TEST_P(ZapisWpisuTest, DokumentMagazynowy) {
  struct Przypadek {
    const char* symbol;
    const char* tytul;
  };
  const Przypadek przypadki[] = {
      {"FA ", "Księgowanie faktury FV 1/03"},
      {"KFA", "Księgowanie faktury FV 1/03"},
      {"KPA", "Księgowanie paragonu FV 1/03"},
      {"WZ ", "Księgowanie dokumentu WZ 7"},
      {"PZ ", "Księgowanie dokumentu WZ 7"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.symbol);
    auto e = nowy();
    std::vector<Wartosc> a = {Wartosc(p.symbol), Wartosc("WZ 7 "), Wartosc("MEBLEX"), Wartosc(Data(2024, 3, 12)), Wartosc(Data(2024, 3, 11)),
                              Wartosc(true), Wartosc(" FV 1/03 "), Wartosc(L("0")), Wartosc("przelew"), Wartosc(Data(2024, 3, 26)),
                              Wartosc("7010001453"), Wartosc(""), Wartosc(0), Wartosc(Data())};
    e->dokumentMagazynowy(a);
    const std::string symbol = p.symbol;
    EXPECT_EQ(e->title(), p.tytul);
    EXPECT_EQ(e->cSymbol, symbol);
    EXPECT_EQ(e->kontrahent(), "MEBLEX");
    EXPECT_EQ(e->numerDokumentu(), "FV 1/03");
    EXPECT_FALSE(e->Pole(EdycjaWpisu::Kontrahent)->isEnabled());
    EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 11));
    // Only a correction in the list ticks the switch; "KPA" is not in it.
    EXPECT_EQ(e->wartosc(EdycjaWpisu::DokumentKorygujacy).logicznaLub(false), symbol == "KFA");
    EXPECT_EQ(e->wartosc(EdycjaWpisu::TerminPlatnosci).dataLub(), Data(2024, 3, 26));
    // A goods-received note is booked on its own date.
    if (symbol == "PZ ") {
      EXPECT_EQ(e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub(), Data(2024, 3, 12));
    } else {
      EXPECT_FALSE(e->PoleStawekVAT_->wlaczony());
    }
    e->destroy();
  }
}

NA_TRZECH_MAGAZYNACH(ZapisWpisuTest);
}  // namespace
