// The API client's frame around the library: every result code and fault
// of the system as the user is told of it, the system's error record, the
// limit of requests honoured, the call log, the environment and its
// warnings, and the addresses the client may talk to.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "KlientNaSymulatorze.h"
#include "platform/firma/ObiektyFirmy.h"
#include "wefo/Wefo.h"
#include "wefo/api/HttpWefo.h"

namespace {

const std::string kRamka = "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"WefoTokenAuth\":";

class Klient : public KlientNaSymulatorze {
 protected:
  bool zaloguj() { return klient()->WefoTokenAuth(Nip, token_.empty() ? token_ = sym().wydajToken(Nip) : token_); }
  // Until the simulator has logged a request of that method whose path starts
  // so. When the client gave up before sending one (a limit run out earlier on
  // a loaded machine), nothing is held and the wait ends at its deadline.
  void czekajNaZadanie(const std::string& metoda, const std::string& poczatek) {
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < koniec) {
      for (const auto& z : sym().zadania())
        if (z.metoda == metoda && z.sciezka.rfind(poczatek, 0) == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::string token_;
};

TEST_P(Klient, UsterkiSystemuJakWidziJeUzytkownik) {
  struct Przypadek {
    SymulatorKsef::Usterka usterka;
    std::string komunikat;
  };
  const std::vector<Przypadek> p = {
      {{.rodzaj = "401", .metoda = "POST", .sciezka = "/v2/auth/challenge"},
       kRamka + "Nieobsługiwany wyjątek sieciowy \r\nWymagane jest uwierzytelnienie.(401)"},
      {{.rodzaj = "403", .metoda = "POST", .sciezka = "/v2/auth/ksef-token"},
       kRamka + "Nieobsługiwany wyjątek sieciowy \r\nBrak wymaganych uprawnień do wykonania operacji w bieżącym kontekście.(403)"},
      {{.rodzaj = "500", .metoda = "POST", .sciezka = "/v2/auth/challenge"},
       kRamka + "Nieobsługiwany wyjątek sieciowy \r\nWystąpił nieoczekiwany błąd serwera.(500)"},
      {{.rodzaj = "400", .metoda = "POST", .sciezka = "/v2/auth/ksef-token", .szczegoly = {"Pole 'value' ma nieprawidłowy typ."}},
       kRamka + "\r\nBłąd walidacji danych wejściowych.\r\nPole 'value' ma nieprawidłowy typ."},
      {{.rodzaj = "html", .metoda = "POST", .sciezka = "/v2/auth/challenge"},
       kRamka + "System Wefo nie jest osiągalny (zwrócona treść HTML)"},
      {{.rodzaj = "html", .metoda = "GET", .sciezka = "/v2/auth/*", .status = 503},
       kRamka + "System Wefo nie jest osiągalny (zwrócona treść HTML)"},
      // Held on the status poll, never on the challenge; the answer comes long
      // after the limit of this case below.
      {{.rodzaj = "czas", .metoda = "GET", .sciezka = "/v2/auth/*", .milisekundy = 2000}, kRamka + "Upłynął limit czasu żądania"},
      {{.rodzaj = "status-uwierzytelnienia", .kod = 450, .opis = "Uwierzytelnianie zakończone niepowodzeniem"},
       kRamka + "\r\nUwierzytelnianie zakończone niepowodzeniem"},
  };
  auto& limit = wefo2::BibliotekaWefo2::instancja().ustawienia().czasZadania;
  const auto zwykly = limit;
  // Without diagnostics the user sees the descriptions only.
  Diagnostyka::wlacz(false);
  for (const auto& c : p) {
    SCOPED_TRACE(c.usterka.rodzaj + " " + c.usterka.sciezka);
    const bool wstrzymane = c.usterka.rodzaj == "czas";
    // Only the held answer meets a short limit; the other requests keep the
    // fixture's, which a loaded machine does not run out.
    limit = wstrzymane ? std::chrono::milliseconds(500) : zwykly;
    sym().usunUsterki();
    sym().wyczyscZadania();
    sym().dodajUsterke(c.usterka);
    dialogi_.wyczysc();
    EXPECT_FALSE(zaloguj());
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{c.komunikat});
    EXPECT_FALSE(klient()->lAuthenticated.value_or(false));
    // The held answer is logged once served: awaited here, so that it never
    // shows among the requests of a later test.
    if (wstrzymane) czekajNaZadanie("GET", "/v2/auth/");
  }
  limit = zwykly;
}

TEST_P(Klient, BladSystemuPoleWPole) {
  sym().dodajUsterke({.rodzaj = "400", .metoda = "POST", .sciezka = "/v2/auth/ksef-token", .kod = 21111,
                      .szczegoly = {"a", "b"}});
  EXPECT_FALSE(zaloguj());
  auto e = klient()->LastWefoException();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->cServiceCtx, "srvSYMUL");
  EXPECT_EQ(e->cServiceName, "ksef-symulator");
  EXPECT_NE(e->cReferenceNumber.find("-EX-"), std::string::npos) << e->cReferenceNumber;
  EXPECT_FALSE(e->cServiceCode.empty());
  EXPECT_FALSE(e->cTimeStamp.empty());
  ASSERT_EQ(e->aExceptionDetailList.size(), 1u);
  EXPECT_EQ(e->aExceptionDetailList[0]->nExceptionCode, Liczba(21111));
  EXPECT_EQ(e->aExceptionDetailList[0]->aDetails, (std::vector<std::string>{"a", "b"}));
  // With diagnostics the header and the codes come first.
  EXPECT_EQ(e->toString().rfind("ReferenceNumber: \t" + e->cReferenceNumber + "\r\nServiceCode:     \t", 0), 0u);
  EXPECT_NE(e->toString().find("\r\n\r\n[21111] "), std::string::npos) << e->toString();

  // A later operation that succeeds leaves no error to read.
  sym().usunUsterki();
  EXPECT_TRUE(zaloguj());
  EXPECT_EQ(klient()->LastWefoException(), nullptr);
}

TEST_P(Klient, ToStringRekorduBledu) {
  Wefo2Exception e;
  EXPECT_EQ(e.toString(), "ReferenceNumber: \t\r\nServiceCode:     \t\r\nServiceCtx:      \t\r\nServiceName:     \t\r\nTimeStamp:       \t\r\n");
  Diagnostyka::wlacz(false);
  EXPECT_EQ(e.toString(), "");
  e.aExceptionDetailList = {std::make_shared<Wefo2ExceptionDetail>(Liczba(1), ""), std::make_shared<Wefo2ExceptionDetail>(Liczba(2), "A"),
                            std::make_shared<Wefo2ExceptionDetail>(Liczba(3), "B")};
  EXPECT_EQ(e.toString(), "A\r\nB");
  Wefo2SessionInvoice f;
  EXPECT_EQ(f.nStatusCode, Liczba(0));
  EXPECT_EQ(f.cReferenceNumber + f.cWefoNumber + f.cInvoiceHash + f.cInvoiceNumber + f.cInvoicingDate + f.cStatusDescription, "");
}

TEST_P(Klient, LimitZadanDotrzymanyPoRetryAfter) {
  sym().dodajUsterke({.rodzaj = "429", .metoda = "POST", .sciezka = "/v2/auth/challenge", .retryAfter = 30});
  EXPECT_FALSE(zaloguj());
  EXPECT_EQ(dialogi_.ostatni(), kRamka + "Nieobsługiwany wyjątek sieciowy \r\nPrzekroczono limit żądań. Spróbuj ponownie po 30 sekundach.(429)");
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 1);
  // Asked to wait, the client does not call again before the time is up.
  przesuniecie() = std::chrono::seconds(10);
  EXPECT_FALSE(zaloguj());
  EXPECT_EQ(dialogi_.ostatni(), kRamka + "Nieobsługiwany wyjątek sieciowy \r\nPrzekroczono limit żądań do systemu Wefo. Ponów za 20 s.(429)");
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 1);
  przesuniecie() = std::chrono::seconds(31);
  EXPECT_TRUE(zaloguj());
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 2);
}

TEST_P(Klient, BladSieciOperacjiNaSesjach) {
  const std::string pierwsze = "Brak uprawnień do wysyłania faktur.";
  const std::string pytanie = pierwsze +
                              // The simulator stands in for production: its application would hold nothing of what the simulator does.
                              "\r\n\r\nSymulator Wefo nie ma aplikacji podatnika: uprawnienia daje token, który wydaje symulator.\r\n\r\n"
                              "Po nadaniu uprawnień konieczne będzie ponowne uwierzytelnienie w programie.\r\n\r\n"
                              "Czy chcesz teraz zakończyć obecną sesję i uwierzytelnić się ponownie?";
  struct Przypadek {
    const char* rodzaj;
    std::optional<bool> odpowiedz;
    std::string komunikat;
    bool koniecSesji;
  };
  const std::vector<Przypadek> p = {
      {"401", std::nullopt,
       "Bieżące uwierzytelnienie w Wefo jest nieważne lub wygasło.\r\n\r\nAby kontynuować pracę, konieczne jest ponowne "
       "uwierzytelnienie w systemie.",
       true},
      {"403", false, pytanie, false},
      {"403", true, pytanie, true},
      {"500", std::nullopt,
       "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"OpenOnlineSession\":Nieobsługiwany wyjątek sieciowy \r\n"
       "Wystąpił nieoczekiwany błąd serwera.(500)",
       false},
      // Last: the client then keeps away from the system for the time asked.
      {"429", std::nullopt, "Przekroczono limit otwartych sesji.", false},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.rodzaj);
    k_.reset();
    token_.clear();
    ASSERT_TRUE(zaloguj()) << dialogi_.ostatni();
    // The fault answers the check of the session that follows the sign-in.
    sym().dodajUsterke({.rodzaj = c.rodzaj, .metoda = "DELETE", .sciezka = "/v2/auth/sessions/current"});
    EXPECT_FALSE(klient()->TerminateAuthSession() && std::string(c.rodzaj) != "401");
    dialogi_.wyczysc();
    sym().usunUsterki();
    if (c.odpowiedz) dialogi_.odpowiedz(*c.odpowiedz);
    const bool przed = wefo2::BibliotekaWefo2::instancja().maTokeny();
    klient()->bladSieci("OpenOnlineSession", pierwsze, "Przekroczono limit otwartych sesji.");
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{c.komunikat});
    if (przed) {
      EXPECT_EQ(!wefo2::BibliotekaWefo2::instancja().maTokeny(), c.koniecSesji);
    }
  }
}

TEST_P(Klient, KomunikatyKodowWyniku) {
  const std::vector<std::pair<int, std::string>> p = {
      {0, "Brak błędu"},
      {2, "Nieprawidłowy indeks"},
      {3, "Brak danych do odczytu"},
      {5, "Funkcjonalność nie obsługiwana"},
      {6, "Operacja przerwana"},
      {7, "Nieznany błąd Wefo"},
      {8, "Upłynął limit czasu żądania"},
      {9, "System Wefo nie jest osiągalny (zwrócona treść HTML)"},
      {13, "Nieznany kod błędu"},
  };
  ASSERT_TRUE(klient()->ensureInitialized());
  for (const auto& [kod, tekst] : p) {
    dialogi_.wyczysc();
    klient()->unhandledResult("GetUpo", kod);
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"GetUpo\":" + tekst});
  }
  // A token required: the session is ended first, then the user is told to sign in again.
  const std::vector<std::pair<int, std::string>> tokeny = {
      {10, "Wymagany token dostępowy"}, {11, "Wymagany token autoryzujący"}, {12, "Wymagany token odnowienia"}};
  for (const auto& [kod, tekst] : tokeny) {
    ASSERT_TRUE(zaloguj());
    dialogi_.wyczysc();
    klient()->unhandledResult("GetUpo", kod);
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{tekst + "\r\n\r\nUwierzytelnij się ponownie i ponów operacje."});
    EXPECT_FALSE(wefo2::BibliotekaWefo2::instancja().maTokeny());
    EXPECT_EQ(klient()->lAuthenticated, std::optional<bool>(false));
  }
}

TEST_P(Klient, DziennikWywolan) {
  ASSERT_TRUE(zaloguj());
  ASSERT_TRUE(zaloguj());
  klient()->LastWebExceptionMessage();
  const std::string l = log();
  EXPECT_EQ(l.rfind("KSW : \n", 0), 0u) << l;
  // Each call: its arguments, the values after the call under them, the result.
  EXPECT_NE(l.find("Function : SelectEnvironment(\"ksef.mf.gov.pl\",\"5260250995\")\n"
                   "Function :                  (\"ksef.mf.gov.pl\",\"5260250995\")\n"
                   "Return   : 0\n"),
            std::string::npos)
      << l;
  EXPECT_NE(l.find("Function : SetDiagnostics(.T.)\n"), std::string::npos) << l;
  EXPECT_NE(l.find("Function : GetLastWebException(\"\")\n"), std::string::npos) << l;
  // Every sign-in line hides the token, not only the first.
  size_t n = 0;
  for (size_t p = 0; (p = l.find("WefoTokenAuth(\"5260250995\",\"***\")", p)) != std::string::npos; ++p) ++n;
  EXPECT_EQ(n, 2u);
  size_t m = 0;
  for (size_t p = 0; (p = l.find("(\"5260250995\",\"***\")", p)) != std::string::npos; ++p) ++m;
  EXPECT_EQ(m, 4u);  // with the lines under them
  EXPECT_EQ(l.find(token_), std::string::npos);

  // Closing the log with destroy; a later selection opens it again.
  klient()->destroy();
  EXPECT_EQ(Wefo2Api::oLog, nullptr);
  Diagnostyka::wlacz(false);
  auto nowy = std::make_shared<Wefo2Api>();
  ASSERT_TRUE(nowy->ensureInitialized());
  EXPECT_EQ(log(), l);
}

TEST_P(Klient, SrodowiskoIOstrzezenia) {
  ASSERT_TRUE(BiezacaFirma()->zapisz("NIP", Wartosc("526-025-09-95")));
  BiezacaFirma()->odswiez();
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_SRO", Wartosc(HostTestuWefo)));
  // Diagnostics on: the stored test environment is used, without a warning.
  ASSERT_TRUE(klient()->ensureInitialized());
  EXPECT_EQ(klient()->cEnvironment, HostTestuWefo);
  EXPECT_EQ(klient()->cIdentifier, "5260250995");
  // The client talks to the simulator, which has no taxpayer application; each environment its own.
  EXPECT_EQ(klient()->aplikacjaPodatnika(), "");
  EXPECT_EQ(Wefo2Api::aplikacjaSrodowiska(HostTestuWefo), "https://ap-test.ksef.mf.gov.pl/web/");
  EXPECT_EQ(Wefo2Api::aplikacjaSrodowiska(HostDemoWefo), "https://ap-demo.ksef.mf.gov.pl/web/");
  EXPECT_TRUE(dialogi_.pokazane().empty());

  // Diagnostics off: production, and the setting is put back.
  Diagnostyka::wlacz(false);
  auto k = std::make_shared<Wefo2Api>();
  EXPECT_EQ(Wefo2Api::aplikacjaSrodowiska(k->cEnvironment), "https://ap.ksef.mf.gov.pl/web/");
  ASSERT_TRUE(k->ensureInitialized());
  EXPECT_EQ(k->cEnvironment, HostProdukcjiWefo);
  EXPECT_EQ(ustawienie("WEFO_SRO"), HostProdukcjiWefo);
  EXPECT_TRUE(dialogi_.pokazane().empty());

  // An environment the caller names is used, after its warning.
  ASSERT_TRUE(k->ensureInitialized(HostDemoWefo));
  EXPECT_EQ(k->cEnvironment, HostDemoWefo);
  ASSERT_EQ(dialogi_.teksty().size(), 1u);
  EXPECT_EQ(dialogi_.ostatni().rfind("OSTRZEŻENIE!!!!\r\n\r\nNIE KORZYSTAJ Z ŚRODOWISKA PRZEDPRODUKCYJNEGO NA DANYCH KSIĘGOWYCH\r\n\r\n", 0),
            0u);
  ASSERT_TRUE(k->ensureInitialized(HostTestuWefo));
  EXPECT_EQ(dialogi_.ostatni().rfind("OSTRZEŻENIE!!!!\r\n\r\nNIE KORZYSTAJ Z ŚRODOWISKA TESTOWEGO NA DANYCH KSIĘGOWYCH\r\n\r\n", 0), 0u);
  EXPECT_NE(dialogi_.ostatni().find("W wersji testowej zastosujesz samodzielnie wygenerowane podpisy i pieczęci."), std::string::npos);

  // An empty NIP: no selection and no message.
  dialogi_.wyczysc();
  ASSERT_TRUE(BiezacaFirma()->zapisz("NIP", Wartosc("")));
  BiezacaFirma()->odswiez();
  EXPECT_FALSE(k->ensureInitialized());
  EXPECT_EQ(k->cEnvironment, "");
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

// The installation's wymusProxy reaches the connection: on, with no proxy
// named, the sign-in sends nothing and says why; off again, it goes through.
TEST_P(Klient, WymusProxyZOpcjiDochodziDoPolaczenia) {
  std::map<std::string, std::string> przed;
  for (const char* n : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    if (const char* v = std::getenv(n)) przed[n] = v;
    unsetenv(n);
  }
  const Wartosc opcje = Host().zmienna("Opcje");
  std::ofstream(f_ / "Opcje.ini") << "[Opcje]\nwymusProxy=1\n";
  Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(std::make_shared<Opcje>(f_ / "Opcje.ini"))));
  EXPECT_FALSE(zaloguj());
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 0);
  EXPECT_EQ(dialogi_.ostatni(), kRamka + "Nieobsługiwany wyjątek sieciowy \r\nOpcja wymusProxy jest włączona, a w systemie nie ustawiono serwera "
                                         "pośredniczącego (zmienna http_proxy), więc nie połączono się z systemem bezpośrednio.(0)");
  Host().ustawZmienna("Opcje", opcje);
  dialogi_.wyczysc();
  EXPECT_TRUE(zaloguj()) << dialogi_.ostatni();
  for (const auto& [n, v] : przed) setenv(n.c_str(), v.c_str(), 1);
}

TEST(AdresyApi, TylkoHttpsAlboSymulatorNaPetli) {
  const std::vector<std::pair<std::string, bool>> p = {
      {"https://api.ksef.mf.gov.pl/v2", true},
      {"http://127.0.0.1", true},
      {"http://127.0.0.1:8080/v2", true},
      {"http://127.0.0.1.example.com/v2", false},
      // The text begins like the loopback, but the host is after the "@".
      {"http://127.0.0.1:80@example.com/v2", false},
      {"http://127.0.0.1@example.com/v2", false},
      {"http://127.0.0.10/v2", false},
      {"http://localhost:8080/v2", false},
      {"http://api.ksef.mf.gov.pl/v2", false},
      {"ftp://127.0.0.1/", false},
      {"https://", false},
  };
  for (const auto& [url, ok] : p) EXPECT_EQ(wefo2::DozwolonyAdres(url), ok) << url;
  // A refused address sends nothing and says why.
  auto o = wefo2::Wyslij(wefo2::ZadanieHttp{"GET", "http://example.com/", {}, {}, {}});
  EXPECT_EQ(o.wynik, wefo2::OdpowiedzHttp::Wynik::Siec);
  EXPECT_EQ(o.blad, "Niedozwolony adres: http://example.com/");
  // The simulator stands in only on the loopback.
  setenv("WEFO_ADRES_API", "http://example.com/v2", 1);
  EXPECT_EQ(wefo2::BibliotekaWefo2::adresApi(HostTestuWefo), "https://api-test.ksef.mf.gov.pl/v2");
  unsetenv("WEFO_ADRES_API");
}

// With wymusProxy on nothing goes to the system directly: every request
// goes through the proxy the environment names, and with none named nothing
// is sent and the user is told why. Off, the loopback is reached directly.
TEST(AdresyApi, WymuszonyProxy) {
  httplib::Server proxy;
  std::vector<std::string> przezProxy;
  std::mutex m;
  proxy.Get(R"(.*)", [&](const httplib::Request& r, httplib::Response& o) {
    std::lock_guard<std::mutex> l(m);
    przezProxy.push_back(r.target);
    o.set_content("przez proxy", "text/plain");
  });
  const int port = proxy.bind_to_any_port("127.0.0.1");
  std::thread watek([&] { proxy.listen_after_bind(); });
  // Nothing listens on the first port: a request sent there directly fails.
  const std::string cel = "http://127.0.0.1:1/v2/auth/challenge";
  std::map<std::string, std::string> przed;
  for (const char* n : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    if (const char* v = std::getenv(n)) przed[n] = v;
    unsetenv(n);
  }
  auto o = wefo2::Wyslij(wefo2::ZadanieHttp{"GET", cel, {}, {}, std::chrono::milliseconds(5000), true});
  EXPECT_EQ(o.wynik, wefo2::OdpowiedzHttp::Wynik::Siec);
  EXPECT_EQ(o.blad, "Opcja wymusProxy jest włączona, a w systemie nie ustawiono serwera pośredniczącego (zmienna http_proxy), więc nie połączono się z systemem bezpośrednio.");
  setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
  o = wefo2::Wyslij(wefo2::ZadanieHttp{"GET", cel, {}, {}, std::chrono::milliseconds(5000), true});
  EXPECT_EQ(o.wynik, wefo2::OdpowiedzHttp::Wynik::Odpowiedz) << o.blad;
  EXPECT_EQ(o.tresc, "przez proxy");
  o = wefo2::Wyslij(wefo2::ZadanieHttp{"GET", cel, {}, {}, std::chrono::milliseconds(5000), false});
  EXPECT_EQ(o.wynik, wefo2::OdpowiedzHttp::Wynik::Siec);
  unsetenv("http_proxy");
  for (const auto& [n, v] : przed) setenv(n.c_str(), v.c_str(), 1);
  proxy.stop();
  watek.join();
  EXPECT_EQ(przezProxy, std::vector<std::string>{cel});
}

NA_MAGAZYNIE_SQL(Klient);
}  // namespace
