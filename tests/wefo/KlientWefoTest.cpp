// The API client's life as the module drives it, and the environments.
#include <gtest/gtest.h>

#include "FirmaWefo.h"
#include "KlientWefo.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"

StanKlienta& StanKlienta::biezacy() {
  static StanKlienta s;
  return s;
}

namespace {
void zapisz(const std::string& w) { StanKlienta::biezacy().wywolania.push_back(w); }

RejestracjaKlasy<KlientTestowy> gKlient("Wefo2Api", "", "Testy", [](DefinicjaKlasy<KlientTestowy>& d) {
  d.konstruktor([](Argumenty) {
     auto k = std::make_shared<KlientTestowy>();
     k->numer = ++StanKlienta::biezacy().utworzonych;
     zapisz("new " + std::to_string(k->numer));
     return k;
   })
      .metoda("destroy", [](KlientTestowy& k, Argumenty) {
        zapisz("destroy " + std::to_string(k.numer));
        return Wartosc();
      })
      .metoda("ensureInitialized", [](KlientTestowy& k, Argumenty a) {
        std::string host = arg(a, 0).tekstLub("");
        zapisz("ensureInitialized:" + host);
        if (!StanKlienta::biezacy().inicjalizuje) return Wartosc(false);
        k.cEnvironment = host.empty() ? Wefo::wybraneSrodowisko() : host;
        return Wartosc(true);
      })
      .metoda("IsAuthenticated", [](KlientTestowy&, Argumenty) { return Wartosc(StanKlienta::biezacy().zalogowany); })
      .metoda("aplikacjaPodatnika", [](KlientTestowy&, Argumenty) { return Wartosc("https://ap.ksef.mf.gov.pl/web/"); })
      .metoda("cEnvironment", [](KlientTestowy& k, Argumenty) { return Wartosc(k.cEnvironment); })
      .metoda("cIdentifier", [](KlientTestowy&, Argumenty) { return Wartosc(StanKlienta::biezacy().identyfikator); })
      .metoda("ensureAuthenticated", [](KlientTestowy&, Argumenty a) {
        zapisz("ensureAuthenticated:" + arg(a, 1).tekstLub("") + "|" + arg(a, 2).tekstLub("-") + "|" + arg(a, 3).tekstLub("-"));
        StanKlienta::biezacy().zalogowany = true;
        return Wartosc(true);
      })
      .metoda("TerminateAuthSession", [](KlientTestowy&, Argumenty) {
        zapisz("TerminateAuthSession");
        StanKlienta::biezacy().zalogowany = false;
        return Wartosc(true);
      });
});

class ZycieKlienta : public FirmaWefo {
 protected:
  void SetUp() override {
    FirmaWefo::SetUp();
    StanKlienta::biezacy() = {};
    ZmiennePubliczne::instancja().usun(KlientWefo::Zmienna);
  }
  void TearDown() override {
    ZmiennePubliczne::instancja().usun(KlientWefo::Zmienna);
    FirmaWefo::TearDown();
  }
  std::vector<std::string>& wywolania() { return StanKlienta::biezacy().wywolania; }
};

TEST_P(ZycieKlienta, InicjalizacjaNiszczyPoprzedniegoKlienta) {
  // Before the host declared the variable nothing is made.
  Wefo::inicjalizuj();
  EXPECT_FALSE(KlientWefo::zadeklarowany());
  EXPECT_TRUE(wywolania().empty());
  Wefo::inicjalizujZmienne();
  ASSERT_TRUE(KlientWefo::obiekt());
  Wefo::inicjalizuj();
  Wefo::inicjalizuj();
  EXPECT_EQ(wywolania(), (std::vector<std::string>{"new 1", "destroy 1", "new 2", "ensureInitialized:", "destroy 2", "new 3",
                                                   "ensureInitialized:"}));
}

TEST_P(ZycieKlienta, KoniecSesjiTylkoPrzezZywegoKlienta) {
  Wefo::zakoncz();  // no variable, no setting
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_AW", Wartosc(true)));
  Wefo::zakoncz();  // the setting, but no client
  Wefo::inicjalizujZmienne();
  ZmiennePubliczne::instancja().ustaw(KlientWefo::Zmienna, Wartosc());
  Wefo::zakoncz();  // an empty client
  EXPECT_EQ(wywolania(), std::vector<std::string>{"new 1"});
  Wefo::inicjalizujZmienne();
  wywolania().clear();
  Wefo::zakoncz();
  EXPECT_EQ(wywolania(), std::vector<std::string>{"TerminateAuthSession"});
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_AW", Wartosc(false)));
  Wefo::zakoncz();
  EXPECT_EQ(wywolania(), std::vector<std::string>{"TerminateAuthSession"});
}

TEST_P(ZycieKlienta, Srodowiska) {
  struct Przypadek {
    const char* ustawienie;
    const char *kod, *api;
  };
  const std::vector<Przypadek> p = {
      {"ksef.mf.gov.pl", " ", "api.ksef.mf.gov.pl"},
      {"ksef-demo.mf.gov.pl", "D", "api-demo.ksef.mf.gov.pl"},
      {"  ksef-test.mf.gov.pl ", "T", "api-test.ksef.mf.gov.pl"},
      {"", " ", "api.ksef.mf.gov.pl"},
      {"example.com", " ", "api.ksef.mf.gov.pl"},
  };
  for (const auto& c : p) {
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_SRO", Wartosc(c.ustawienie)));
    EXPECT_EQ(Wefo::environmentShort(), c.kod) << c.ustawienie;
    EXPECT_EQ(Wefo::environmentToUrl(), c.api) << c.ustawienie;
  }
  // A host passed is taken as given: an empty one is production, not the setting.
  EXPECT_EQ(Wefo::environmentToUrl(std::string()), "api.ksef.mf.gov.pl");
  EXPECT_EQ(Wefo::environmentToUrl(std::string(" ksef-test.mf.gov.pl")), "api.ksef.mf.gov.pl");
  EXPECT_EQ(WywolajFunkcje("WEFO"), WywolajFunkcje("WEFO"));
}
NA_MAGAZYNIE_SQL(ZycieKlienta);
}  // namespace
