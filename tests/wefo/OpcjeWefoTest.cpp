// The e-invoice options pages: their rows, the token's check and save, the
// environment that reaches the live client only when saved, the session
// buttons, and the office's certificate files.
#include <gtest/gtest.h>

#include <fstream>

#include "FirmaWefo.h"
#include "KlientWefo.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "platform/Rdzen.h"
#include "platform/pliki/Pliki.h"
#include "wefo/KlientWefo.h"
#include "wefo/OpcjeWefo.h"
#include "wefo/Wefo.h"
#include "wefo/WefoCertyfikaty.h"

namespace {
bool gSiec = false;
struct Siec : Obiekt {};
RejestracjaKlasy<Siec> gKlasaSiec("SIEC", "", "Testy", [](DefinicjaKlasy<Siec>& d) {
  d.metodaKlasy("wersjaSieciowa", [](Klasa&, Argumenty) { return Wartosc(gSiec); });
});

const std::string kTokenOpcji = std::string(116, 'T');

class StronaWefo : public FirmaWefo {
 protected:
  void SetUp() override {
    FirmaWefo::SetUp();
    StanKlienta::biezacy() = {};
    Wefo::inicjalizujZmienne();
    wywolania().clear();
  }
  void TearDown() override {
    if (okno_ && okno_->status() == 1) okno_->anuluj();
    ZmiennePubliczne::instancja().usun(KlientWefo::Zmienna);
    Diagnostyka::wlacz(false);
    gSiec = false;
    Host().ustawZmienna("gFirma", Wartosc());
    FirmaWefo::TearDown();
  }
  template <class T = OpcjeWefo>
  std::shared_ptr<T> otworz(const char* nazwa = "OpcjeWefo") {
    okno_ = std::make_shared<OknoOpcji>(nullptr, "Opcje");
    auto s = std::dynamic_pointer_cast<T>(UtworzStroneOpcji(*okno_, nazwa));
    okno_->przygotuj();
    return s;
  }
  std::vector<std::string>& wywolania() { return StanKlienta::biezacy().wywolania; }
  std::string pole(OpcjeWefo& s, int i) { return s.Pole[static_cast<size_t>(i)]->PobierzDana().tekstLub(""); }
  // A certificate (.crt) or its key (.key) as a user's files hold them, else a file of its name.
  std::string plik(const std::string& nazwa) {
    const std::string rozsz = std::filesystem::path(nazwa).extension().string();
    std::ofstream(f_ / nazwa) << (rozsz == ".crt"   ? WczytajPlikBinarnie(std::string(KS_DANE_TESTOW) + "/krypto/certyfikat.pem")
                                  : rozsz == ".key" ? WczytajPlikBinarnie(std::string(KS_DANE_TESTOW) + "/krypto/klucz.pem")
                                                    : nazwa);
    return (f_ / nazwa).string();
  }
  std::shared_ptr<OknoOpcji> okno_;
  SterownikOkien st_;
};

TEST_P(StronaWefo, WierszeStronyWeWszystkichOdmianach) {
  struct Przypadek {
    bool diagnostyka, siec, biuro;
    int wiersze;
    bool certyfikaty;
  };
  const std::vector<Przypadek> p = {
      {false, false, false, 19, true}, {true, false, false, 20, true}, {false, false, true, 21, true},
      {true, false, true, 22, true},   {false, true, false, 11, false}, {true, true, true, 12, false},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(std::to_string(c.wiersze));
    Diagnostyka::wlacz(c.diagnostyka);
    gSiec = c.siec;
    Host().ustawZmienna("gFirma", c.biuro ? Wartosc("BIURO") : Wartosc());
    EXPECT_EQ(KlasaONazwie("OpcjeWefo").wyslij("count"), Wartosc(c.wiersze));
    auto s = otworz();
    // As many rows are laid out as the page counts, the last one, "Opis",
    // still on the page.
    EXPECT_EQ(s->Pole[12]->pozycja().y - s->Pole[4]->pozycja().y, 30 * (c.wiersze - 2 - (c.diagnostyka ? 1 : 0)));
    EXPECT_EQ(s->Pole[4]->pozycja().y, s->currentSize().wys - 30 * c.wiersze);
    EXPECT_EQ(static_cast<bool>(s->Pole[6]), c.diagnostyka);
    EXPECT_EQ(static_cast<bool>(s->Pole[8]), c.certyfikaty);
    EXPECT_EQ(static_cast<bool>(s->Pole[11]), c.certyfikaty);
    okno_->anuluj();
  }
  EXPECT_EQ(KlasaONazwie("OpcjeWefoCertyfikatyBiura").wyslij("count"), Wartosc(10));
}

TEST_P(StronaWefo, TokenSprawdzanyIZapisywany) {
  auto s = otworz();
  EXPECT_EQ(pole(*s, 12), "");
  for (size_t dlugosc : {115u, 1u}) {
    st_.wpisz(*s->Pole[12], std::string(dlugosc, 'T'));
    st_.zatwierdz(*okno_);
    EXPECT_EQ(okno_->status(), 1);
  }
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>(2, "Token powinien mieć długość 116 znaków"));
  st_.wpisz(*s->Pole[12], kTokenOpcji);
  st_.zatwierdz(*okno_);
  EXPECT_NE(okno_->status(), 1);
  EXPECT_EQ(Wefo::token(), kTokenOpcji);
  EXPECT_EQ(pole(*otworz(), 12), kTokenOpcji);
  // Clearing the field forgets the token.
  s = std::dynamic_pointer_cast<OpcjeWefo>(okno_->strona());
  st_.wpisz(*s->Pole[12], "");
  st_.zatwierdz(*okno_);
  EXPECT_EQ(ustawienie("WEFOTKN"), "");
}

TEST_P(StronaWefo, TokenInnegoUzytkownikaNieJestKasowany) {
  ASSERT_TRUE(Wefo::ustawToken(kTokenOpcji));
  std::string zapisany = ustawienie("WEFOTKN");
  ustawUzytkownika("inny");
  auto s = otworz();
  EXPECT_EQ(pole(*s, 12), "");
  st_.zatwierdz(*okno_);
  EXPECT_NE(okno_->status(), 1);
  EXPECT_EQ(ustawienie("WEFOTKN"), zapisany);
}

TEST_P(StronaWefo, ZablokowaneUstawieniaZatrzymujaOkno) {
  auto s = otworz();
  st_.wpisz(*s->Pole[12], kTokenOpcji);
  {
    auto inne = InneStanowisko::blokadaTabeli("USTAW");
    st_.zatwierdz(*okno_);
  }
  EXPECT_EQ(okno_->status(), 1);
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Nie można zapisać tokenu autoryzacyjnego – rekord ustawień firmy jest używany na innym stanowisku."});
}

TEST_P(StronaWefo, SrodowiskoZmieniaKlientaDopieroPoZapisie) {
  Diagnostyka::wlacz(true);
  auto s = otworz();
  EXPECT_EQ(wywolania(), std::vector<std::string>{"ensureInitialized:"});
  EXPECT_EQ(pole(*s, 1), "api.ksef.mf.gov.pl");
  EXPECT_EQ(pole(*s, 2), "5260250995");
  EXPECT_EQ(pole(*s, 3), "000");
  EXPECT_EQ(pole(*s, 4), "Brak autoryzacji");
  wywolania().clear();
  st_.wybierz(*s->Pole[6], "Test");
  // The page shows where it will connect; the client is not touched.
  EXPECT_EQ(pole(*s, 1), "api-test.ksef.mf.gov.pl");
  EXPECT_TRUE(wywolania().empty());
  EXPECT_FALSE(s->rozpocznij());
  EXPECT_EQ(dialogi_.ostatni(), "Wybrane środowisko zostanie użyte po zapisaniu ustawień. Zapisz ustawienia, aby rozpocząć w nim sesję.");
  EXPECT_TRUE(wywolania().empty());
  st_.zatwierdz(*okno_);
  EXPECT_NE(okno_->status(), 1);
  EXPECT_EQ(ustawienie("WEFO_SRO"), "ksef-test.mf.gov.pl");
  EXPECT_EQ(wywolania(), (std::vector<std::string>{"ensureInitialized:ksef-test.mf.gov.pl", "ensureInitialized:"}));
  EXPECT_EQ(Wefo::environmentShort(), "T");
}

TEST_P(StronaWefo, RozpoczecieIZakonczenieSesji) {
  auto s = otworz();
  std::string crt = plik("a.crt"), key = plik("a.key");
  st_.wpisz(*s->Pole[12], kTokenOpcji);
  st_.wpisz(*s->Pole[8], crt);
  st_.wpisz(*s->Pole[9], key);
  wywolania().clear();
  st_.nacisnij(*s->oRozpocznij);
  EXPECT_EQ(wywolania(), (std::vector<std::string>{"ensureAuthenticated:" + kTokenOpcji + "|" + crt + "|" + key, "ensureInitialized:"}));
  EXPECT_EQ(pole(*s, 3), "200");
  EXPECT_EQ(pole(*s, 4), "Uzyskano dostęp");
  wywolania().clear();
  st_.nacisnij(*s->oRozpocznij);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Uzyskano dostęp do Wefo"});
  EXPECT_TRUE(wywolania().empty());
  st_.nacisnij(*s->oZakoncz);
  EXPECT_EQ(wywolania(), (std::vector<std::string>{"TerminateAuthSession", "ensureInitialized:"}));
  EXPECT_EQ(pole(*s, 3), "000");
  // One link to the application, however often the status is refreshed.
  s->odswiez();
  s->odswiez();
  int linki = 0;
  for (auto& k : s->childList()) linki += dynamic_cast<HyperLacze*>(k.get()) && k->status() == 1;
  EXPECT_EQ(linki, 1);
  EXPECT_EQ(s->oHyperLacze->adres(), "https://ap.ksef.mf.gov.pl/web/");
}

TEST_P(StronaWefo, BezKlientaStanBrakIKomunikat) {
  StanKlienta::biezacy().inicjalizuje = false;
  auto s = otworz();
  EXPECT_EQ(pole(*s, 1), "brak");
  EXPECT_EQ(s->oNapis->napis(), "Brak aplikacji");
  EXPECT_FALSE(s->oHyperLacze);
  ZmiennePubliczne::instancja().ustaw(KlientWefo::Zmienna, Wartosc());
  wywolania().clear();
  st_.nacisnij(*s->oRozpocznij);
  st_.nacisnij(*s->oZakoncz);
  EXPECT_TRUE(wywolania().empty());
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>(2, "Klient API Wefo nie jest dostępny w tym programie."));
}

TEST_P(StronaWefo, ZmianaCertyfikatuUwierzytelnieniaKonczySesje) {
  struct Przypadek {
    int slot;
    bool konczy;
  };
  for (const auto& c : std::vector<Przypadek>{{10, false}, {11, false}, {12, false}, {8, true}, {9, true}}) {
    SCOPED_TRACE(c.slot);
    auto s = otworz();
    wywolania().clear();
    st_.wpisz(*s->Pole[static_cast<size_t>(c.slot)], c.slot == 12 ? kTokenOpcji : plik("plik" + std::to_string(c.slot) + (c.slot % 2 ? ".key" : ".crt")));
    st_.zatwierdz(*okno_);
    EXPECT_NE(okno_->status(), 1);
    EXPECT_EQ(std::count(wywolania().begin(), wywolania().end(), "TerminateAuthSession"), c.konczy ? 1 : 0);
  }
  EXPECT_EQ(pole(*otworz(), 8), WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt"));
  EXPECT_EQ(pole(*otworz(), 11), WefoCertyfikaty::wczytaj("Offline", "key"));
}

// The two pairs of certificate and key, captioned alike on the page, are
// named apart by what they hold: the name is what a screen reader reads.
TEST_P(StronaWefo, PolaCertyfikatowNazwanePoTymCoTrzymaja) {
  Host().ustawZmienna("KatalogBiura", Wartosc((f_ / "biuro").string()));
  const std::vector<std::string> nazwy = {"Certyfikat uwierzytelnienia", "Klucz prywatny uwierzytelnienia", "Certyfikat offline",
                                          "Klucz prywatny offline"};
  auto s = otworz();
  std::vector<std::string> n;
  for (int i : {OpcjeWefo::CertyfikatUwierzytelnienia, OpcjeWefo::KluczUwierzytelnienia, OpcjeWefo::CertyfikatOffline, OpcjeWefo::KluczOffline})
    n.push_back(s->Pole[static_cast<size_t>(i)]->etykieta);
  EXPECT_EQ(n, nazwy);
  okno_->anuluj();
  auto b = otworz<OpcjeWefoCertyfikatyBiura>("OpcjeWefoCertyfikatyBiura");
  n.clear();
  for (size_t i = 1; i <= 4; ++i) n.push_back(b->Pole[i]->etykieta);
  EXPECT_EQ(n, nazwy);
}

TEST_P(StronaWefo, CertyfikatyBiura) {
  Host().ustawZmienna("KatalogBiura", Wartosc((f_ / "biuro").string()));
  auto s = otworz<OpcjeWefoCertyfikatyBiura>("OpcjeWefoCertyfikatyBiura");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s->Pole[static_cast<size_t>(i)]->PobierzDana(), Wartosc(""));
  st_.wpisz(*s->Pole[1], plik("biuro.crt"));
  st_.zatwierdz(*okno_);
  EXPECT_EQ(WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt", "", true), (f_ / "biuro" / "Certyfikaty" / "Uwierzytelnienie.crt").string());
  EXPECT_EQ(WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt"), "");
  EXPECT_TRUE(wywolania().empty());
  s = otworz<OpcjeWefoCertyfikatyBiura>("OpcjeWefoCertyfikatyBiura");
  EXPECT_EQ(s->Pole[1]->PobierzDana(), Wartosc(WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt", "", true)));
  st_.wpisz(*s->Pole[1], "");
  st_.zatwierdz(*okno_);
  EXPECT_EQ(WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt", "", true), "");
  Host().ustawZmienna("KatalogBiura", Wartosc());
}
NA_MAGAZYNIE_SQL(StronaWefo);
}  // namespace
