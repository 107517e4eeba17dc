// Signing in to the simulator and showing the session from the command-line
// host: the sign-in dialogs worked line by line from standard input, the
// environment named on the command line, and the state the commands print.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "KlientNaSymulatorze.h"
#include "host/Polecenia.h"
#include "support/UruchomienieHosta.h"
#include "wefo/Wefo.h"

namespace {

using wsparcie::Wynik;

class PoleceniaSesji : public KlientNaSymulatorze {
 protected:
  Wynik uruchom(std::vector<std::string> a, const std::string& wejscie = "") {
    a.push_back("--katalog");
    a.push_back(Host().KatalogKorzenia().string());
    return wsparcie::uruchom(a, wejscie);
  }
  // The dialogs' steps: the choice of the token, the token typed, remembered or not.
  static std::string tokenem(const std::string& token, bool zapamietaj = false) {
    return "nacisnij Token\nwpisz Token " + token + "\n" + (zapamietaj ? "zaznacz \"Zapamiętaj token\"\n" : "") + "nacisnij OK\n";
  }
  // The client talks to the simulator and says so, naming the environment it stands in for; the
  // environment's web application, which knows nothing of the simulator's invoices, is not offered.
  static std::string stan(const std::string& srodowisko, bool dostep) {
    return "Środowisko:    Symulator Wefo (zamiast środowiska " + srodowisko + ")\nAdres:         " + sym().adresApi() +
           "\nIdentyfikator: 5260250995\nKod:           " + (dostep ? "200\nOpis:          Uzyskano dostęp" : "000\nOpis:          Brak autoryzacji") +
           "\nAplikacja:     brak (symulator Wefo nie ma aplikacji podatnika)\n";
  }
};

TEST_P(PoleceniaSesji, ZalogowanieTokenemIStanSesji) {
  auto w = uruchom({"wefo", "stan"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, stan("Produkcja", false));

  const std::string token = sym().wydajToken(Nip);
  w = uruchom({"wefo", "zaloguj"}, tokenem(token, true));
  EXPECT_EQ(w.kod, 0) << w.err << dialogi_.ostatni();
  EXPECT_EQ(w.out, stan("Produkcja", true));
  EXPECT_TRUE(dialogi_.pokazane().empty()) << dialogi_.ostatni();
  // Remembered through the module's sealed store, never in the clear.
  EXPECT_EQ(Wefo::token(), token);
  EXPECT_EQ(ustawienie("WEFOTKN").find(token), std::string::npos);

  // The command's work done, its session is ended in the system too: no
  // later command could use it, and none is left open there.
  EXPECT_EQ(zadaniaDo("/v2/auth/sessions/current"), 1);
  EXPECT_EQ(uruchom({"wefo", "stan"}).out, stan("Produkcja", false));
  // So the next sign-in goes through again, with the remembered token.
  w = uruchom({"wefo", "zaloguj"}, "nacisnij Token\nnacisnij OK\n");
  EXPECT_EQ(w.kod, 0);
  EXPECT_EQ(zadaniaDo("/v2/auth/ksef-token"), 2);
  EXPECT_EQ(zadaniaDo("/v2/auth/sessions/current"), 2);
  EXPECT_EQ(log().find(token), std::string::npos);
}

TEST_P(PoleceniaSesji, ZapamietanyTokenAlboOdmowa) {
  const std::string token = sym().wydajToken(Nip);
  ASSERT_TRUE(Wefo::ustawToken(token));
  struct Przypadek {
    const char* nazwa;
    std::string wejscie;
    std::optional<SymulatorKsef::Usterka> usterka;
    int kod;
    std::vector<std::string> komunikaty;
  };
  const std::vector<Przypadek> p = {
      // Closing the choice (no input left) signs nobody in and calls nothing.
      {"bez wyboru", "", std::nullopt, 1, {}},
      {"okno tokenu anulowane", "nacisnij Token\nnacisnij Anuluj\n", std::nullopt, 1, {}},
      {"odmowa systemu", "nacisnij Token\nnacisnij OK\n",
       SymulatorKsef::Usterka{.rodzaj = "401", .metoda = "POST", .sciezka = "/v2/auth/challenge"}, 1,
       {"Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"WefoTokenAuth\":Nieobsługiwany wyjątek sieciowy \r\n"
        "Wymagane jest uwierzytelnienie.(401)"}},
      // The dialog comes filled with the remembered token.
      {"zapamiętany", "nacisnij Token\nnacisnij OK\n", std::nullopt, 0, {}},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.nazwa);
    sym().usunUsterki();
    if (c.usterka) sym().dodajUsterke(*c.usterka);
    dialogi_.wyczysc();
    auto w = uruchom({"wefo", "zaloguj"}, c.wejscie);
    EXPECT_EQ(w.kod, c.kod) << w.err;
    // A dialog the input left open is said to be closed so: the sign-in went nowhere for want of steps.
    const std::string zamkniete = c.wejscie.empty() ? "Okno „Uwierzytelnianie” zamknięto bez zatwierdzenia: na wejściu zabrakło jego kroków.\n" : "";
    EXPECT_EQ(w.out, zamkniete + stan("Produkcja", c.kod == 0));
    EXPECT_EQ(dialogi_.teksty(), c.komunikaty);
  }
  EXPECT_EQ(zadaniaDo("/v2/auth/ksef-token"), 1);
}

TEST_P(PoleceniaSesji, SrodowiskoZWierszaPolecen) {
  struct Przypadek {
    std::string srodowisko;
    bool diagnostyka;
    std::string blad;
  };
  // Outside diagnostics the client works in production only: the test and
  // demo environments are refused before anything is changed or sent.
  const std::vector<Przypadek> p = {
      {"test", false, "Środowisko test jest dostępne tylko z włączoną diagnostyką: dodaj opcję --diagnostyka.\n"},
      {"demo", false, "Środowisko demo jest dostępne tylko z włączoną diagnostyką: dodaj opcję --diagnostyka.\n"},
      {"produkcja", true, "Podaj środowisko: test, demo albo prod, podano: \"produkcja\".\n"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.srodowisko);
    Diagnostyka::wlacz(c.diagnostyka);
    auto w = uruchom({"wefo", "zaloguj", "--srodowisko", c.srodowisko});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, c.blad);
    EXPECT_EQ(w.out, "");
  }
  EXPECT_EQ(ustawienie("WEFO_SRO"), "");
  EXPECT_TRUE(sym().zadania().empty());

  // With diagnostics the environment becomes the company's choice and the
  // session is opened there; the state shows it afterwards. Not while the
  // settings are in use elsewhere: nothing is sent.
  Diagnostyka::wlacz(true);
  Wynik odmowa;
  {
    auto inne = InneStanowisko::blokadaTabeli("USTAW");
    odmowa = uruchom({"wefo", "zaloguj", "--srodowisko", "test"}, tokenem(std::string(116, 'T')));
  }
  EXPECT_EQ(odmowa.kod, 1);
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Nie można zapisać ustawień Wefo – rekord ustawień firmy jest używany na innym stanowisku."});
  EXPECT_EQ(ustawienie("WEFO_SRO"), "");
  EXPECT_TRUE(sym().zadania().empty());
  auto w = uruchom({"wefo", "zaloguj", "--srodowisko", "test"}, tokenem(sym().wydajToken(Nip)));
  EXPECT_EQ(w.kod, 0) << w.err << dialogi_.ostatni();
  EXPECT_EQ(w.out, stan("Test", true));
  EXPECT_EQ(ustawienie("WEFO_SRO"), HostTestuWefo);
  EXPECT_EQ(uruchom({"wefo", "stan"}).out, stan("Test", false));
  EXPECT_NE(log().find("Function : SelectEnvironment(\"ksef-test.mf.gov.pl\",\"5260250995\")"), std::string::npos);

  // Production named without diagnostics: no warning, and stored as chosen.
  Diagnostyka::wlacz(false);
  dialogi_.wyczysc();
  w = uruchom({"wefo", "zaloguj", "--srodowisko", "prod"}, tokenem(sym().wydajToken(Nip)));
  EXPECT_EQ(w.kod, 0) << w.err << dialogi_.ostatni();
  EXPECT_EQ(w.out, stan("Produkcja", true));
  EXPECT_EQ(ustawienie("WEFO_SRO"), HostProdukcjiWefo);
  EXPECT_TRUE(dialogi_.pokazane().empty()) << dialogi_.ostatni();
}

TEST_P(PoleceniaSesji, LiniaOknaNieDoWykonania) {
  // A step that names no widget is reported, the dialog stays, and the end
  // of input closes it.
  auto w = uruchom({"wefo", "zaloguj"}, "nacisnij Hasło\n");
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out.rfind("Błąd: ", 0), 0u) << w.out;
  EXPECT_NE(w.out.find(stan("Produkcja", false)), std::string::npos);
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 0);
}

// The sending questions name where the invoices go: the environment's host,
// or the simulator and its address when the client talks to it instead.
TEST_P(PoleceniaSesji, SrodowiskoWysylkiWPytaniu) {
  Wefo::inicjalizujZmienne();
  for (const auto& e : SrodowiskaWefo()) {
    SCOPED_TRACE(e.nazwa);
    const Wartosc host[] = {Wartosc(std::string(e.host))};
    ASSERT_TRUE(KlientWefo::wyslij("ensureInitialized", host).logicznaLub(false));
    EXPECT_EQ(KlientWefo::opisSrodowiska(), "Symulator Wefo " + sym().adresApi() + " zamiast środowiska " + e.nazwa);
    unsetenv("WEFO_ADRES_API");
    EXPECT_EQ(KlientWefo::opisSrodowiska(), e.host);
    setenv("WEFO_ADRES_API", sym().adresApi().c_str(), 1);
  }
}

NA_MAGAZYNIE_SQL(PoleceniaSesji);
}  // namespace
