// The entry editor's settlement section (the kinds offered, the payment
// fields following the kind and the payment form) and its currency (the rate
// of the day before, both rates, the amount to pay converted into złoty).
#include <gtest/gtest.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PozycjeStawkiVAT.h"
#include "platform/Kartoteki.h"
#include "platform/rdzen/Podpowiedz.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using wsparcie::kPara;

class RozliczenieIWalutaTest : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    rokFirmy(2024, {{"VAT", true}, {"KS_ROZR", true}});
    OtworzObiektyFirmy();
    Kontrahent k;
    k.nazwaSkr = "MEBLEX";
    k.nazwaPel = "Meblex sp. z o.o.";
    k.nip = "7010001453";
    k.formaZaplaty = "gotówka";
    KartotekaKlientow::zapisz(k);
    FormyZaplaty::zapisz({"przelew", 1, 14, false});
    FormyZaplaty::zapisz({"gotówka", 2, 0, true});
    Kontrahent b;
    b.nazwaSkr = "BEZFORMY";
    b.nazwaPel = "Bez formy";
    KartotekaKlientow::zapisz(b);
    struct K {
      const char* konto;
      int rejestr;
      bool pojazd;
    };
    for (auto [konto, rejestr, pojazd] : {K{"401", 5, false}, K{"700", 1, false}, K{"500", 0, false}, K{"450", 5, true}}) {
      KontoKsiegowe z;
      z.konto = konto;
      z.nazwa = "Konto " + std::string(konto);
      z.rejestr = rejestr;
      z.pojazd = pojazd;
      PlanKont::zapisz(z);
    }
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  std::shared_ptr<EdycjaWpisu> nowy() {
    auto e = std::make_shared<EdycjaWpisu>();
    e->init("Wprowadzanie dokumentu księgowego");
    okna_.push_back(e);
    return e;
  }
  // A document of the partner on that account, the form enabled as for a chosen account.
  std::shared_ptr<EdycjaWpisu> dokument(const char* konto, const char* kontrahent = "MEBLEX") {
    auto e = nowy();
    e->ustawDate(Data(2024, 3, 11));
    e->ustawKontrahenta(Wartosc(kontrahent));
    e->ustawKonto(Wartosc(konto));
    e->ZmianaKonta();
    e->ustawNumerDokumentu("FZ 1");
    return e;
  }
  std::vector<std::string> pozycje(EdycjaWpisu& e) {
    std::vector<std::string> v;
    for (const auto& p : e.PoleJako<PoleZwijane>(EdycjaWpisu::RodzajRozrachunku)->elementy()) v.push_back(p.tekst);
    return v;
  }
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  DialogiSkryptowe dialogi_;
};

// ---------------------------------------------------------------- settlement

// The kinds offered follow the source symbol, the account, the book column
// and the register kind; the first rule that applies decides.
TEST_P(RozliczenieIWalutaTest, TypRozliczeniaWgTabeli) {
  struct Przypadek {
    const char* opis;
    const char* konto;  // "" for none
    std::string symbol;
    int kolumna;  // the book's column (stored as the year's code)
    int rejestr;
    bool ryczalt, niePodlega;
    int typ;
  };
  const Przypadek przypadki[] = {
      {"bez konta", "", "", 0, 0, false, false, 0},
      {"nie podlega rozliczeniu", "401", "", 0, 5, false, true, 0},
      {"dokument magazynowy na koncie pojazdu", "450", "PZ ", 10, 5, false, false, 0},
      {"sprzedaż z magazynu do przychodu", "700", "FA ", 7, 1, false, false, 1},
      {"zakup z magazynu w kolumnie 10", "401", "PZ ", 10, 5, false, false, 2},
      {"faktura wewnętrzna w kolumnie 13", "401", "FW ", 13, 5, false, false, 3},
      {"inny dokument magazynowy", "401", "MM ", 10, 5, false, false, 0},
      {"ryczałt, bez rejestru, ze stawką", "500", "", 7, 0, true, false, 1},
      {"ryczałt, bez rejestru i stawki", "500", "", 0, 0, true, false, 3},
      {"ryczałt, rejestr sprzedaży", "700", "", 0, 1, true, false, 1},
      {"ryczałt, rejestr zakupu", "401", "", 0, 5, true, false, 2},
      {"przychód z księgi", "700", "", 7, 1, false, false, 1},
      {"bez kolumny i rejestru", "500", "", 0, 0, false, false, 3},
      {"bez kolumny, rejestr sprzedaży", "700", "", 0, 1, false, false, 1},
      {"bez kolumny, rejestr zakupu", "401", "", 0, 5, false, false, 2},
      {"konto pojazdu", "450", "", 0, 5, false, false, 2},
      {"koszt w kolumnie 13", "401", "", 13, 5, false, false, 2},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    auto e = nowy();
    if (*p.konto) e->ustawKonto(Wartosc(p.konto));
    e->cSymbol = p.symbol;
    e->lRyczalt = p.ryczalt;
    e->pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(p.kolumna == 0 || p.ryczalt ? p.kolumna : FunkcjeKsiegowe::kolumnaKsiazkiDoBd(p.kolumna, 2024)));
    e->ustawRejestr(p.rejestr);
    if (p.niePodlega) e->niePodlegaRozliczeniu();
    EXPECT_EQ(e->typRozliczenia(), p.typ);
  }
}

TEST_P(RozliczenieIWalutaTest, ListaRodzajowIWybor) {
  // A purchase: nothing or a liability; the company keeps settlements, so the liability is chosen.
  auto e = dokument("401");
  EXPECT_EQ(pozycje(*e), (std::vector<std::string>{"Nie podlega rozrachunkom", "Zobowiązanie"}));
  EXPECT_EQ(e->rodzajRozliczenia(), 2);
  EXPECT_TRUE(e->pole(EdycjaWpisu::FormaPlatnosci)->isEnabled());
  EXPECT_EQ(e->wartosc(EdycjaWpisu::FormaPlatnosci).tekstLub(""), "gotówka");  // the partner's payment form
  // The list is kept while the type stays, so the user's choice survives.
  e->ustawRodzajRozliczenia(0);
  e->WlaczeniePol();
  EXPECT_EQ(e->rodzajRozliczenia(), 0);
  // An item the list does not offer, and a number out of range, change nothing.
  e->ustawRodzajRozliczenia(1);
  e->ustawRodzajRozliczenia(5);
  EXPECT_EQ(e->rodzajRozliczenia(), 0);
  e->ustawRodzajRozliczenia(Wartosc("Zobowiązanie"));
  EXPECT_EQ(e->rodzajRozliczenia(), 2);

  // A source document posted to a vehicle account has nothing to settle: its one item is chosen.
  auto p = nowy();
  p->cSymbol = "PZ ";
  p->ustawKonto(Wartosc("450"));
  p->ZmianaKonta();
  EXPECT_EQ(pozycje(*p), (std::vector<std::string>{"Nie podlega rozrachunkom"}));
  EXPECT_EQ(p->PoleJako<PoleZwijane>(EdycjaWpisu::RodzajRozrachunku)->PobierzZawartosc(), "Nie podlega rozrachunkom");

  // Both kinds offered: nothing is chosen for the user.
  auto b = dokument("500");
  EXPECT_EQ(pozycje(*b), (std::vector<std::string>{"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"}));
  EXPECT_EQ(b->rodzajRozliczenia(), 0);

  // A company that keeps no settlements gets every new list at "Nie podlega rozrachunkom".
  rokFirmy(2024, {{"KS_ROZR", false}});
  auto n = dokument("401");
  EXPECT_EQ(n->rodzajRozliczenia(), 0);
}

TEST_P(RozliczenieIWalutaTest, PolaZaplatyIdaZaRodzajem) {
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("KZAPLATA", Wartosc("przelew")));
  // Without the partner's form the company's default is used; the term follows the form.
  auto e = dokument("401", "BEZFORMY");
  EXPECT_EQ(e->wartosc(EdycjaWpisu::FormaPlatnosci).tekstLub(""), "przelew");
  EXPECT_EQ(e->wartosc(EdycjaWpisu::TerminPlatnosci).dataLub(), Data(2024, 3, 25));
  // A preset form wins over the partner's and the company's.
  auto p = nowy();
  p->cFormaZaplaty = "gotówka";
  p->ustawKontrahenta(Wartosc("BEZFORMY"));
  p->ustawKonto(Wartosc("401"));
  p->ZmianaKonta();
  EXPECT_EQ(p->wartosc(EdycjaWpisu::FormaPlatnosci).tekstLub(""), "gotówka");

  // Settling the whole copies the amount to pay and locks the paid field; clearing it zeroes an unchanged paid amount.
  e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("100")), Wartosc(L("23"))}});
  e->Sumuj();
  EXPECT_EQ(e->doZaplaty(), L("123"));
  e->pole(EdycjaWpisu::RozliczCalosc)->UstawDana(Wartosc(true));
  e->zmianaRozliczCalosc();
  EXPECT_EQ(e->wartosc(EdycjaWpisu::Zaplacono).liczbaLub(0), L("123"));
  EXPECT_FALSE(e->pole(EdycjaWpisu::Zaplacono)->isEnabled());
  e->pole(EdycjaWpisu::RozliczCalosc)->UstawDana(Wartosc(false));
  e->zmianaRozliczCalosc();
  EXPECT_TRUE(e->pole(EdycjaWpisu::Zaplacono)->isEnabled());
  EXPECT_EQ(e->wartosc(EdycjaWpisu::Zaplacono).liczbaLub(0), L("0"));
  e->ustawZaplacono(L("123"));
  EXPECT_TRUE(e->wartosc(EdycjaWpisu::RozliczCalosc).logicznaLub(false));

  // "Nie podlega rozrachunkom" empties the payment and the currency.
  e->ustawRodzajRozliczenia(0);
  EXPECT_EQ(e->wartosc(EdycjaWpisu::FormaPlatnosci).tekstLub(""), "");
  EXPECT_EQ(e->wartosc(EdycjaWpisu::Zaplacono).liczbaLub(1), L("0"));
  EXPECT_EQ(e->doZaplaty(), L("0"));
  EXPECT_FALSE(e->wartosc(EdycjaWpisu::RozliczCalosc).logicznaLub(true));
  EXPECT_EQ(e->waluta(), "");
  for (int s : {30, 31, 32, 33, 36}) EXPECT_FALSE(e->pole(s)->isEnabled()) << s;
}

// The amount to pay typed equal to the computed value, or 0, is automatic again.
TEST_P(RozliczenieIWalutaTest, KwotaDoZaplatyPodanaAlboAutomatyczna) {
  auto e = dokument("500");
  e->ustawRodzajRozliczenia(2);
  e->ustawKwote(L("200"));
  EXPECT_FALSE(e->moznaZmienicWartoscRozrachunku(Wartosc(), std::string("PLN")));
  e->ustawDoZaplaty(L("150"));
  EXPECT_TRUE(e->nDoZaplatyWPU.has_value());
  EXPECT_TRUE(e->moznaZmienicWartoscRozrachunku(Wartosc(), std::string("PLN")));
  for (const char* k : {"200", "0"}) {
    e->ustawDoZaplaty(L(k));
    EXPECT_FALSE(e->nDoZaplatyWPU.has_value()) << k;
  }
  // A reverse-charge purchase settles its net total.
  auto o = dokument("401");
  o->ustawTypTransakcji(TTOdwrotneObciazenie);
  o->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("100")), Wartosc(L("23"))}});
  o->Sumuj();
  EXPECT_EQ(o->wartoscRozrachunkuWyliczona(), L("100"));
}

// ---------------------------------------------------------------- currency

TEST_P(RozliczenieIWalutaTest, KursZDniaPoprzedzajacegoWczesniejszejDaty) {
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2024, 3, 7), "047/A/NBP/2024", L("4.3000")},
                            {ZrodloNBP, "EUR", Data(2024, 3, 8), "048/A/NBP/2024", L("4.3100")}});
  auto e = dokument("401");
  e->ustawDateZdarzeniaGospodarczego(Data(2024, 3, 8));  // earlier than the document's 11 March
  e->ustawWalute("EUR");
  EXPECT_EQ(e->kurs(), L("4.3000"));
  EXPECT_EQ(e->kursVAT(), L("4.3000"));
  EXPECT_EQ(e->kursVATTabela(), "047/A/NBP/2024");
  EXPECT_EQ(e->kursVatDataTabeli(), Data(2024, 3, 7));
  EXPECT_TRUE(e->Pole(EdycjaWpisu::Kurs)->isVisible());
  EXPECT_FALSE(e->Pole(EdycjaWpisu::KursVat)->isVisible());  // equal to the rate: the VAT rate stays hidden
  // A different VAT rate shows at the next relayout without fetching, and the box makes room.
  e->ustawKursVAT(L("4.2"), Wartosc("046/A/NBP/2024"), Wartosc(Data(2024, 3, 6)));
  e->zmianaWaluty(false);
  EXPECT_TRUE(e->Pole(EdycjaWpisu::KursVat)->isVisible());
  EXPECT_EQ(e->Pole(EdycjaWpisu::RozliczCalosc)->pozycja().x, 120);
  EXPECT_EQ(e->kursVATTabela(), "046/A/NBP/2024");
  // Without a currency field change the book's rate given by a caller keeps its table.
  e->ustawKurs(L("4.5"));
  EXPECT_EQ(e->kurs(), L("4.5"));
  EXPECT_EQ(e->oKurs->pobierzTabele(), "047/A/NBP/2024");
  // Back to the złoty: both rates 0 and hidden; a rate given for the złoty is ignored.
  e->ustawWalute("PLN", false);
  EXPECT_EQ(e->kurs(), L("0"));
  EXPECT_EQ(e->kursVAT(), L("0"));
  for (int s : {14, 15, 56, 57}) EXPECT_FALSE(e->Pole(s)->isVisible()) << s;
  EXPECT_EQ(e->Pole(EdycjaWpisu::RozliczCalosc)->pozycja().x, 260);
  e->ustawKurs(L("4.4"));
  EXPECT_EQ(e->kurs(), L("0"));
}

// A currency set by a caller ends up on the currency card file.
TEST_P(RozliczenieIWalutaTest, WalutaOdWolajacegoTrafiaDoKartoteki) {
  ASSERT_FALSE(Waluty::istnieje("CHF"));
  auto e = dokument("401");
  e->ustawWalute(" chf", false);
  EXPECT_EQ(e->waluta(), "CHF");
  EXPECT_TRUE(Waluty::istnieje("CHF"));
}

// The amount to pay in the currency goes into złoty at the VAT rate into the
// VAT panel, at the book's rate into "Razem" without one; and back the settlement value in złoty.
TEST_P(RozliczenieIWalutaTest, KwotaDoZaplatyPrzeliczonaNaZlote) {
  auto e = dokument("401");
  e->ustawWalute("EUR", false);
  e->ustawKurs(L("4.3"));
  e->zmianaKursu();  // the hidden VAT rate follows the rate
  EXPECT_EQ(e->kursVAT(), L("4.3"));
  ASSERT_TRUE(e->pole(EdycjaWpisu::DoZaplaty)->isEnabled());
  e->pole(EdycjaWpisu::DoZaplaty)->UstawDana(Wartosc(L("100.01")));
  e->zmianaDoZaplaty();
  EXPECT_EQ(e->PoleStawekVAT_->PobierzBrutto(22), L("430.04"));
  EXPECT_EQ(e->razem(), L("430.04"));
  ASSERT_TRUE(OstatniaPodpowiedz().has_value());
  EXPECT_EQ(OstatniaPodpowiedz()->tekst, "Wartość została przeliczona na podstawie kwoty do zapłaty oraz kursu");

  auto r = dokument("500");
  r->ustawRodzajRozliczenia(2);
  r->ustawWalute("EUR", false);
  r->ustawKurs(L("3.9"));
  r->zmianaKursu();
  r->pole(EdycjaWpisu::DoZaplaty)->UstawDana(Wartosc(L("10")));
  r->zmianaDoZaplaty();
  EXPECT_EQ(r->razem(), L("39.00"));
}

TEST_P(RozliczenieIWalutaTest, MiejsceKwotyPrzeliczonej) {
  struct Przypadek {
    const char* konto;
    int typ;
    bool marza;
    bool brutto;
    Wartosc stawka;
    const char* miejsce;
  };
  const Przypadek przypadki[] = {
      {"700", 0, false, true, Wartosc(), "suma kwot brutto"},
      {"700", 24, false, false, Wartosc(-1), "kwota zwolniona"},
      {"700", 1, false, false, Wartosc(0), "kwota 0%"},
      {"700", 2, false, false, Wartosc(0), "kwota 0%"},
      {"700", 3, false, false, Wartosc(), "suma kwot netto"},
      {"401", 0, true, false, Wartosc(-2), "kwota nie podlega"},
      {"401", 2, false, false, Wartosc(), "suma kwot netto"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.miejsce);
    auto e = dokument(p.konto);
    e->ustawTypTransakcji(p.typ);
    if (p.marza) e->oznaczenia()->ustaw("MR_T", true);
    bool brutto = !p.brutto;
    Wartosc stawka(99);
    std::string miejsce;
    e->UstalMiejsceKwotyPrzeliczonejZWaluty(brutto, stawka, miejsce);
    EXPECT_EQ(brutto, p.brutto);
    EXPECT_EQ(stawka.nil(), p.stawka.nil());
    if (!p.stawka.nil()) { EXPECT_EQ(stawka.calkowitaLub(99), p.stawka.calkowitaLub(0)); }
    EXPECT_EQ(miejsce, p.miejsce);
  }
}

NA_TRZECH_MAGAZYNACH(RozliczenieIWalutaTest);
}  // namespace
