// Sales invoices of an online shop in the import window, through an
// in-memory connector published under the host's names (oECommerceApi and
// the log-in class ECommerceLogowanie): the range dialog, the invoices of
// the range staged with their addresses, tax numbers, payment forms and
// foreign transaction types, and a faulty invoice reported and skipped.
#include <map>

#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {
// One of the connector's objects: its members by name, nothing else.
struct ObiektSklepu : Obiekt {
  std::map<std::string, Wartosc> pola;
  Wartosc wyslij(std::string_view m, Argumenty) override {
    auto it = pola.find(std::string(m));
    if (it == pola.end()) throw BladKlasy("Obiekt sklepu nie zna " + std::string(m) + ".");
    return it->second;
  }
};
Wartosc obiekt(std::map<std::string, Wartosc> pola) {
  auto o = std::make_shared<ObiektSklepu>();
  o->pola = std::move(pola);
  return Wartosc(ObiektPtr(o));
}

// The connector answers every invoice it holds, whatever range it is asked for.
struct Sklep : Obiekt {
  Tablica faktury;
  std::vector<std::pair<Data, Data>> zapytania;
  Wartosc wyslij(std::string_view m, Argumenty a) override {
    if (m != "GetInvoices") throw BladKlasy("Sklep nie zna " + std::string(m) + ".");
    zapytania.push_back({arg(a, 0).dataLub(), arg(a, 1).dataLub()});
    return Wartosc(faktury);
  }
};
struct LogowanieSklepu : Obiekt {};
bool zalogowany = true;

Wartosc adres(const std::string& firma, const std::string& osoba, const std::string& nip, const std::string& kraj = "Polska") {
  return obiekt({{"cCompany", Wartosc(firma)}, {"cName", Wartosc(osoba)}, {"cStreet", Wartosc("ul. Długa 5")},
                 {"cCity", Wartosc("Kraków")}, {"cPostcode", Wartosc("30-001")}, {"cCountry", Wartosc(kraj)},
                 {"cTaxIdentificationNumber", Wartosc(nip)}});
}
Wartosc linia(int stawka, const char* netto, const char* vat) {
  return obiekt({{"nRate", Wartosc(stawka)}, {"nNet", Wartosc(Liczba::z(netto))}, {"nVat", Wartosc(Liczba::z(vat))}});
}
Wartosc fakturaSklepu(const std::string& numer, const Data& data, Wartosc billing, Wartosc delivery, const char* brutto, Tablica linie,
                const std::string& forma = "karta") {
  return obiekt({{"dDate", Wartosc(data)}, {"cInvoiceNumber", Wartosc(numer)}, {"cGovernmentNumber", Wartosc(std::string())},
                 {"cGovernmentDate", Wartosc(std::string())}, {"oBillingAddress", billing}, {"oDeliveryAddress", delivery},
                 {"cPaymentForm", Wartosc(forma)}, {"lIsCorrection", Wartosc(false)}, {"dSaleDate", Wartosc(data)},
                 {"nTotal", Wartosc(Liczba::z(brutto))}, {"dPaymentDue", Wartosc(data + 14)}, {"cCurrency", Wartosc("PLN")},
                 {"nExchangeRate", Wartosc(1)}, {"cExchangeRateTable", Wartosc(std::string())}, {"dExchangeRateTable", Wartosc(Data())},
                 {"aTaxSummaryLines", Wartosc(std::move(linie))}});
}

class SklepImportu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}, {"PKPIR", true}});
    OtworzObiektyFirmy();
    zalogowany = true;
    sklep_ = std::make_shared<Sklep>();
    Host().ustawZmienna("oECommerceApi", Wartosc(ObiektPtr(sklep_)));
    logowanie_ = std::make_unique<RejestracjaKlasy<LogowanieSklepu>>("ECommerceLogowanie", "", "Host", [](auto& d) {
      d.metodaKlasy("jestZalogowany", [](Klasa&, Argumenty) { return Wartosc(zalogowany); });
    });
  }
  void TearDown() override {
    if (p_) p_->destroy();
    p_.reset();
    logowanie_.reset();
    Host().ustawZmienna("oECommerceApi", Wartosc());
    FirmaTestowa::TearDown();
  }
  PlanImportowania& otworz() {
    p_ = std::dynamic_pointer_cast<PlanImportowania>(KlasaONazwie("PlanImportowania").nowy());
    EXPECT_TRUE(p_);
    return *p_;
  }
  void zeSklepu() {
    s_.nacisnij(s_.znajdz(*p_, "Ze sklepu"));
    ASSERT_TRUE(p_->oknoSklepu);
    s_.nacisnij(s_.znajdz(*p_->oknoSklepu, "OK"));
    EXPECT_FALSE(p_->oknoSklepu);
  }
  // A field of the staged row of a number; texts without their padding.
  Wartosc pole(const char* n, const std::string& numer) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc(numer)})) w = FieldGet(n);
    XQLCLOSE();
    if (w.jestTekst()) w = Wartosc(RTrim(w.tekst()));
    return w;
  }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
  std::shared_ptr<PlanImportowania> p_;
  std::shared_ptr<Sklep> sklep_;
  std::unique_ptr<RejestracjaKlasy<LogowanieSklepu>> logowanie_;
};

TEST_P(SklepImportu, BezPolaczeniaNicNiePobiera) {
  sklep_->faktury.push_back(fakturaSklepu("FS 1", Data(2024, 3, 5), adres("Alfa", "", "7010001453"), Wartosc(), "123.00", Tablica{}));
  auto& p = otworz();
  // Not logged in: the source ends without a word.
  zalogowany = false;
  s_.nacisnij(s_.znajdz(p, "Ze sklepu"));
  EXPECT_FALSE(p.oknoSklepu);
  EXPECT_TRUE(dialogi_.pokazane().empty());
  // Without the host's connector the user is told so.
  Host().ustawZmienna("oECommerceApi", Wartosc());
  s_.nacisnij(s_.znajdz(p, "Ze sklepu"));
  EXPECT_FALSE(p.oknoSklepu);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Integracja ze sklepem internetowym nie jest dostępna w tym programie."});
  EXPECT_TRUE(sklep_->zapytania.empty());
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

TEST_P(SklepImportu, FakturyZZakresuDatZAdresamiINumeramiNIP) {
  wpis("FZAPLATY", {{"NAZWA", "karta"}});
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("ZZIDFP", Wartosc("przelew")));
  const std::string dluga = "Przedsiębiorstwo Handlowo-Usługowe Omega";  // 40 characters
  auto& f = sklep_->faktury;
  // On the last day of the range, with the system's number and its date as text.
  Wartosc pierwsza = fakturaSklepu("FS 1/03", Data(2024, 3, 31), adres(dluga, "Jan Kowalski", "PL7010001453"), Wartosc(), "123.00",
                             Tablica{linia(23, "100.00", "23.00")}, "PayU");
  static_cast<ObiektSklepu&>(*pierwsza.obiekt()).pola["cGovernmentNumber"] = Wartosc("7010001453-20240331-0100A0B0C0D0-3F");
  static_cast<ObiektSklepu&>(*pierwsza.obiekt()).pola["cGovernmentDate"] = Wartosc("2024-03-31");
  f.push_back(pierwsza);
  // A day after the range: the connector answers it all the same.
  f.push_back(fakturaSklepu("FS 2/04", Data(2024, 4, 1), adres("Beta", "", "7010001453"), Wartosc(), "10.00", Tablica{}));
  // Neither address names anybody: reported before any row is opened for it.
  f.push_back(fakturaSklepu("FS 3/03", Data(2024, 3, 10), adres("", "", ""), Wartosc(), "10.00", Tablica{}));
  // The billing address names nobody, the delivery address gives the buyer; a German buyer at 0 %.
  f.push_back(fakturaSklepu("FS 4/03", Data(2024, 3, 11), adres("", "", ""), adres("Gamma GmbH", "", "DE123456789", "Niemcy"), "200.00",
                      Tablica{linia(0, "200.00", "0.00")}));
  // Outside the Union: the number keeps its letters and no code is set.
  f.push_back(fakturaSklepu("FS 5/03", Data(2024, 3, 12), adres("Delta AG", "", "CHE-123.456.789", "Szwajcaria"), Wartosc(), "50.00",
                      Tablica{linia(StawkiVAT::NiePodlega, "50.00", "0.00")}));

  otworz();
  zeSklepu();
  ASSERT_EQ(sklep_->zapytania.size(), 1u);
  EXPECT_EQ(sklep_->zapytania[0], std::make_pair(Data(2024, 3, 1), Data(2024, 3, 31)));
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Wystąpił błąd w trakcie importowania faktury.", "Zaimportowano 3 dokumenty"}));
  EXPECT_EQ(ile("FROM IMPORT"), 3);
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc("FS 2/04")}), 0);
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc("FS 3/03")}), 0);

  EXPECT_EQ(pole("NAZWA_PEL", "FS 1/03"), Wartosc(dluga + " Jan Kowalski"));
  EXPECT_LE(Len(pole("NAZWA_SKR", "FS 1/03").tekst()), 25u);
  EXPECT_EQ(pole("NIP_KOD", "FS 1/03"), Wartosc("PL"));
  EXPECT_EQ(pole("NIP", "FS 1/03"), Wartosc("7010001453"));
  EXPECT_EQ(pole("WEFO_REF", "FS 1/03"), Wartosc("7010001453-20240331-0100A0B0C0D0-3F"));
  // The number's date came as text and is stored as a date.
  EXPECT_EQ(pole("WEFO_DATA", "FS 1/03"), Wartosc(Data(2024, 3, 31)));
  EXPECT_EQ(pole("FORMA_P", "FS 1/03"), Wartosc("przelew"));  // "PayU" is no form of the card file
  EXPECT_EQ(pole("NETTO22", "FS 1/03"), Wartosc(Liczba::z("100.00")));
  EXPECT_EQ(pole("REJESTR", "FS 1/03"), Wartosc(Liczba(1)));
  EXPECT_EQ(pole("KOLUMNA", "FS 1/03"), Wartosc(Liczba(7)));

  EXPECT_EQ(pole("NAZWA_PEL", "FS 4/03"), Wartosc("Gamma GmbH"));
  EXPECT_EQ(pole("MIASTO", "FS 4/03"), Wartosc("Kraków"));
  EXPECT_EQ(pole("NIP_KOD", "FS 4/03"), Wartosc("DE"));
  EXPECT_EQ(pole("NIP", "FS 4/03"), Wartosc("123456789"));
  EXPECT_EQ(pole("FORMA_P", "FS 4/03"), Wartosc("karta"));
  EXPECT_EQ(pole("TYP_FAKT", "FS 4/03"), Wartosc(Liczba(PoleTypuTransakcji::wewnatrzwspolnotowe())));

  EXPECT_EQ(pole("NIP_KOD", "FS 5/03"), Wartosc(""));
  EXPECT_EQ(pole("NIP", "FS 5/03"), Wartosc("CHE-123.456.789"));
  EXPECT_EQ(pole("NETTO_NP", "FS 5/03"), Wartosc(Liczba::z("50.00")));
}

TEST_P(SklepImportu, DataNumeruWefoKtoraNieJestDataNieTrafiaDoWiersza) {
  Wartosc f = fakturaSklepu("FS 9/03", Data(2024, 3, 9), adres("Alfa", "", "7010001453"), Wartosc(), "10.00", Tablica{});
  static_cast<ObiektSklepu&>(*f.obiekt()).pola["cGovernmentDate"] = Wartosc("jutro");
  sklep_->faktury.push_back(f);
  otworz();
  zeSklepu();
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{"Wystąpił błąd w trakcie importowania faktury.", "Nie zaimportowano żadnego dokumentu"}));
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

NA_TRZECH_MAGAZYNACH(SklepImportu);
}  // namespace
