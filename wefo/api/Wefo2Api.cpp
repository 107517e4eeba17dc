#include "Wefo2Api.h"

#include "BibliotekaWefo2.h"
#include "DialogiUwierzytelnienia.h"
#include "platform/firma/OpcjeProgramu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "wefo/DaneFirmyWefo.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"
#include "wefo/WefoCertyfikaty.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"

using wefo2::BibliotekaWefo2;

int Wefo2Api::nDll = 0;
std::unique_ptr<PlikLogu> Wefo2Api::oLog;

namespace {
ModulBiblioteki gModul("Wefo2Api", "2.00");

const std::string kCrLf = "\r\n";
const std::string kPustaLinia = "\r\n\r\n";
// The short name that heads every call log.
constexpr const char* kNazwaProgramu = "KSW";
constexpr const char* kStronaInformacyjna = "https://www.podatki.gov.pl/ksef/";
// A library that answered every index would never end the reading.
constexpr int kMaksSzczegolow = 100;

struct Aplikacja {
  const char* host;
  const char* adres;
};
constexpr Aplikacja kAplikacje[] = {
    {HostTestuWefo, "https://ap-test.ksef.mf.gov.pl/web/"},
    {HostDemoWefo, "https://ap-demo.ksef.mf.gov.pl/web/"},
};
constexpr const char* kAplikacjaProdukcji = "https://ap.ksef.mf.gov.pl/web/";

BibliotekaWefo2& biblioteka() { return BibliotekaWefo2::instancja(); }

int sekundyDoby() {
  std::string c = Zegar::czas();
  int g = 0, m = 0, s = 0;
  std::sscanf(c.c_str(), "%d:%d:%d", &g, &m, &s);
  return g * 3600 + m * 60 + s;
}

std::string bufor(size_t n) { return std::string(n, ' '); }

std::string ostrzezenieTestu() {
  return std::string("OSTRZEŻENIE!!!!") + kPustaLinia + "NIE KORZYSTAJ Z ŚRODOWISKA TESTOWEGO NA DANYCH KSIĘGOWYCH" + kPustaLinia +
         "Informacja na podstawie informacji z strony " + kStronaInformacyjna + kPustaLinia +
         "Celem udostępnienia środowiska testowego jest przetestowanie nowego rozwiązania przez zainteresowane podmioty zajmujące się "
         "rozwojem oprogramowania do fakturowania. Testy umożliwiają dostosowanie systemów informatycznych do wdrożenia Wefo." +
         kPustaLinia + "W ramach środowiska testowego należy używać zanonimizowanych danych." + kPustaLinia +
         "Faktury wystawione w środowisku testowym nie będą wywierały żadnych skutków prawnych i po określonym czasie zostaną usunięte "
         "z systemu." +
         kPustaLinia + "Udział w testach nie wymaga oficjalnych zgłoszeń." + kPustaLinia +
         "W wersji testowej zastosujesz samodzielnie wygenerowane podpisy i pieczęci.";
}

std::string ostrzezenieDemo() {
  return std::string("OSTRZEŻENIE!!!!") + kPustaLinia + "NIE KORZYSTAJ Z ŚRODOWISKA PRZEDPRODUKCYJNEGO NA DANYCH KSIĘGOWYCH" +
         kPustaLinia + "Informacja z strony " + kStronaInformacyjna + kPustaLinia +
         "Celem udostępnienia środowiska przedprodukcyjnego (Demo) jest przetestowanie nowego rozwiązania przez zainteresowane podmioty "
         "zajmujące się rozwojem oprogramowania do fakturowania. Testy umożliwiają dostosowanie systemów informatycznych do wdrożenia "
         "Wefo." +
         kPustaLinia + "W ramach środowiska przedprodukcyjnego (Demo) należy używać zanonimizowanych danych." + kPustaLinia +
         "Działanie środowiska przedprodukcyjnego (Demo) jest analogiczne do systemu produkcyjnego z tą różnicą, że znajdujące się tam "
         "dane nie są dokumentami księgowymi." +
         kPustaLinia +
         "Faktury wystawione w środowisku przedprodukcyjnym (Demo) nie będą wywierały żadnych skutków prawnych i po określonym czasie "
         "zostaną usunięte z systemu." +
         kPustaLinia + "Udział w testach nie wymaga oficjalnych zgłoszeń." + kPustaLinia +
         "W wersji przedprodukcyjnej (Demo) zastosujesz faktyczne dane uwierzytelniające zgodne z rejestrem informacji o właścicielach "
         "firm.";
}

}  // namespace

void Wefo2Api::init() {
  cIdentifier.clear();
  cEnvironment.clear();
  lForceProxy = false;
  lAuthenticated.reset();
  nSeconds = 0;
}

bool Wefo2Api::restart(bool) {
  // The library is part of this program: binding it cannot fail for want of
  // a file or a runtime, so the messages about missing ones have no place.
  nDll = 0;
  BibliotekaWefo2::instancja().ustawienia().podpiszWniosek = dialogi_wefo2::podpisPoza;
  nDll = 1;
  return true;
}

void Wefo2Api::destroy() {
  endLog();
  nDll = 0;
}

// ---------------------------------------------------------------- environment

bool Wefo2Api::ensureInitialized(const std::string& srodowiskoArg, bool cichy) {
  const std::string nip = DaneFirmyDlaWefo().nip;
  std::string identyfikator;
  for (char c : nip)
    if (c != '-') identyfikator += c;
  identyfikator = AllTrim(identyfikator);
  std::string srodowisko = srodowiskoArg;
  if (srodowisko.empty()) {
    srodowisko = Wefo::wybraneSrodowisko();
    if (srodowisko.empty()) srodowisko = HostProdukcjiWefo;
    if (!Diagnostyka::wlaczona()) {
      srodowisko = HostProdukcjiWefo;
      if (auto u = BiezaceUstawieniaFirmy()) u->zapisz("WEFO_SRO", Wartosc(HostProdukcjiWefo));
    }
  }
  const bool proxy = OpcjaLogiczna("wymusProxy");
  if (identyfikator != cIdentifier || srodowisko != cEnvironment || proxy != lForceProxy) {
    cEnvironment.clear();
    cIdentifier.clear();
    if (!Diagnostyka::wlaczona()) {
      if (srodowisko == HostTestuWefo) Powiadomienie(ostrzezenieTestu());
      else if (srodowisko == HostDemoWefo) Powiadomienie(ostrzezenieDemo());
    }
    if (nDll == 0 && !restart(cichy)) return false;
    if (!SelectEnvironment(srodowisko, identyfikator)) return false;
    SetDiagnostics(Diagnostyka::wlaczona());
    ForceProxy(proxy);
    cIdentifier = identyfikator;
    cEnvironment = srodowisko;
    lForceProxy = proxy;
    if (auto g = Host().obiekt("GOkno"); g && g->rozumie("refreshTitle")) g->wyslij("refreshTitle");
    return true;
  }
  return !cEnvironment.empty() && !cIdentifier.empty();
}

bool Wefo2Api::SelectEnvironment(const std::string& srodowisko, const std::string& identyfikator) {
  startLog();
  if (nDll == 0 || identyfikator.empty()) return false;
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("Wefo2Api:selectEnvironment " + srodowisko + " " + identyfikator));
  Tablica a{Wartosc(srodowisko), Wartosc(identyfikator)};
  int kod = wywolaj("SelectEnvironment", a);
  if (kod == wefo2::Ok) return true;
  if (kod != wefo2::Przerwana) unhandledResult("SelectEnvironment", kod);
  return false;
}

namespace {
bool przelacznik(Wefo2Api& k, const char* nazwa, bool tak) {
  if (Wefo2Api::nDll == 0) return false;
  Tablica a{Wartosc(tak)};
  int kod = k.wywolaj(nazwa, a);
  if (kod == wefo2::Ok) return true;
  if (kod != wefo2::Przerwana) k.unhandledResult(nazwa, kod);
  return false;
}
}  // namespace

bool Wefo2Api::SetDiagnostics(bool tak) { return przelacznik(*this, "SetDiagnostics", tak); }
bool Wefo2Api::ForceProxy(bool tak) { return przelacznik(*this, "ForceProxy", tak); }

// ---------------------------------------------------------------- authentication

std::string Wefo2Api::aplikacjaPodatnika() const {
  // The local simulator stands in for the environment and has no taxpayer
  // application: the environment's would show nothing the simulator holds.
  if (adresApi() != Wefo::adresApiSrodowiska(cEnvironment)) return {};
  return aplikacjaSrodowiska(cEnvironment);
}

std::string Wefo2Api::aplikacjaSrodowiska(const std::string& host) {
  for (const auto& a : kAplikacje)
    if (host == a.host) return a.adres;
  return kAplikacjaProdukcji;
}

std::string Wefo2Api::adresApi() const { return wefo2::BibliotekaWefo2::adresApi(cEnvironment); }

Wartosc Wefo2Api::IsAuthenticated(bool cache) {
  if (cache && lAuthenticated) {
    int d = sekundyDoby() - nSeconds;
    if (d < 0) lAuthenticated.reset();
    else if (d < 10) return Wartosc(*lAuthenticated);
    else lAuthenticated.reset();
  }
  if (nDll == 0 && !ensureInitialized()) return Wartosc(false);
  Tablica a{Wartosc(0)};
  int kod = wywolaj("IsAuthenticated", a);
  if (kod == wefo2::Ok) {
    lAuthenticated = !arg(a, 0).liczbaLub(Liczba(0)).zero();
    nSeconds = sekundyDoby();
    return Wartosc(*lAuthenticated);
  }
  unhandledResult("IsAuthenticated", kod);
  return Wartosc();
}

namespace {
bool wynikLogowania(Wefo2Api& k, const char* nazwa, int kod) {
  if (kod == wefo2::Ok) {
    k.lAuthenticated = true;
    return true;
  }
  if (kod != wefo2::BrakDanych && kod != wefo2::Przerwana) k.unhandledResult(nazwa, kod);
  return false;
}
}  // namespace

bool Wefo2Api::XadesAuth(const std::string& identyfikator) {
  if (!ensureInitialized()) return false;
  Tablica a{Wartosc(identyfikator)};
  return wynikLogowania(*this, "XadesAuth", wywolaj("XadesAuth", a));
}

bool Wefo2Api::WefoCertificateAuth(const std::string& identyfikator, const std::string& certyfikat, const std::string& klucz,
                                   const std::string& haslo) {
  if (!ensureInitialized()) return false;
  Tablica a{Wartosc(identyfikator), Wartosc(certyfikat), Wartosc(klucz), Wartosc(haslo)};
  return wynikLogowania(*this, "WefoCertificateAuth", wywolaj("WefoCertificateAuth", a, {3}));
}

bool Wefo2Api::WefoTokenAuth(const std::string& identyfikator, const std::string& token) {
  if (!ensureInitialized()) return false;
  Tablica a{Wartosc(identyfikator), Wartosc(token)};
  return wynikLogowania(*this, "WefoTokenAuth", wywolaj("WefoTokenAuth", a, {1}));
}

bool Wefo2Api::TerminateAuthSession() {
  Tablica a;
  int kod = wywolaj("TerminateAuthSession", a);
  if (kod == wefo2::Ok) {
    lAuthenticated = false;
    nSeconds = sekundyDoby();
    return true;
  }
  unhandledResult("TerminateAuthSession", kod);
  return false;
}

bool Wefo2Api::ensureAuthenticated(bool cache, const std::optional<std::string>& token, const std::optional<std::string>& certyfikat,
                                   const std::optional<std::string>& klucz) {
  if (!ensureInitialized()) return false;
  Wartosc stan = IsAuthenticated(cache);
  if (!(stan.jestLogiczna() && stan.logiczna())) {
    auto metoda = dialogi_wefo2::wyborMetody();
    if (!metoda) return false;
    switch (*metoda) {
      case dialogi_wefo2::Metoda::Podpis: {
        bool ok;
        {
          Oczekiwanie o("Uwierzytelnianie za pomocą podpisu...");
          ok = XadesAuth(cIdentifier);
        }
        if (!ok) return false;
        break;
      }
      case dialogi_wefo2::Metoda::Certyfikat: {
        std::string c = certyfikat ? *certyfikat : WefoCertyfikaty::pobierz("Uwierzytelnienie", "crt");
        std::string k = klucz ? *klucz : WefoCertyfikaty::pobierz("Uwierzytelnienie", "key");
        auto d = dialogi_wefo2::certyfikat(c, k);
        if (!d || d->certyfikat.empty() || d->klucz.empty() || d->haslo.empty()) return false;
        bool ok;
        {
          Oczekiwanie o("Uwierzytelnianie...");
          ok = WefoCertificateAuth(cIdentifier, d->certyfikat, d->klucz, d->haslo);
        }
        if (!ok) return false;
        break;
      }
      case dialogi_wefo2::Metoda::Token: {
        std::string t = token ? *token : Wefo::token();
        auto d = dialogi_wefo2::token(t);
        if (!d || d->empty()) return false;
        bool ok;
        {
          Oczekiwanie o("Uwierzytelnianie...");
          ok = WefoTokenAuth(cIdentifier, *d);
        }
        if (!ok) return false;
        break;
      }
    }
  }
  return lAuthenticated.value_or(false);
}

// ---------------------------------------------------------------- the last failure

std::string Wefo2Api::LastExceptionMessage() {
  if (nDll == 0) return "";
  Tablica a{Wartosc(bufor(4096))};
  wywolaj("GetLastException", a);
  return Trim(arg(a, 0).tekstLub(""));
}

std::string Wefo2Api::LastWebExceptionMessage() {
  if (nDll == 0) return "";
  Tablica a{Wartosc(bufor(4096))};
  wywolaj("GetLastWebException", a);
  return Trim(arg(a, 0).tekstLub(""));
}

int Wefo2Api::LastWebExceptionStatusCode() {
  if (nDll == 0) return 0;
  Tablica a{Wartosc(0)};
  wywolaj("GetLastWebExceptionStatusCode", a);
  return static_cast<int>(arg(a, 0).liczbaLub(Liczba(0)).calkowita());
}

std::shared_ptr<Wefo2Exception> Wefo2Api::LastWefoException() {
  auto w = std::make_shared<Wefo2Exception>();
  int i = 0;
  if (nDll != 0) {
    for (; i < kMaksSzczegolow; ++i) {
      Tablica a{Wartosc(i), Wartosc(bufor(256)), Wartosc(bufor(256)), Wartosc(bufor(256)), Wartosc(bufor(256)), Wartosc(bufor(256)),
                Wartosc(0), Wartosc(bufor(256)), Wartosc(bufor(4096))};
      int kod = wywolaj("GetLastWefoException", a);
      if (kod == wefo2::BrakDanych) return nullptr;
      if (kod == wefo2::KoniecListy) break;
      if (i == 0) {
        w->cReferenceNumber = Trim(a[1].tekstLub(""));
        w->cServiceCode = Trim(a[2].tekstLub(""));
        w->cServiceCtx = Trim(a[3].tekstLub(""));
        w->cServiceName = Trim(a[4].tekstLub(""));
        w->cTimeStamp = Trim(a[5].tekstLub(""));
      }
      std::vector<std::string> szczegoly;
      std::string d = Trim(a[8].tekstLub(""));
      for (size_t p = 0; !d.empty() && p <= d.size();) {
        size_t k = d.find('\n', p);
        if (k == std::string::npos) k = d.size();
        szczegoly.push_back(d.substr(p, k - p));
        p = k + 1;
      }
      w->aExceptionDetailList.push_back(
          std::make_shared<Wefo2ExceptionDetail>(a[6].liczbaLub(Liczba(0)), Trim(a[7].tekstLub("")), std::move(szczegoly)));
    }
  }
  return i == 0 ? nullptr : w;
}

// ---------------------------------------------------------------- frame and log

int Wefo2Api::wywolaj(const std::string& nazwa, Tablica& a, std::initializer_list<size_t> sekrety) {
  auto doLogu = [&] {
    Tablica t = a;
    for (size_t s : sekrety)
      if (s < t.size()) t[s] = Wartosc("***");
    return t;
  };
  beforeCall(nazwa, doLogu());
  int kod = biblioteka().wywolaj(nazwa, a);
  beforeCall(std::string(nazwa.size(), ' '), doLogu());
  afterCall(Wartosc(kod));
  return kod;
}

void Wefo2Api::startLog() {
  if (!Diagnostyka::wlaczona() || oLog) return;
  oLog = std::make_unique<PlikLogu>(Host().KatalogProgramu() / "Raporty" / "Wefo.log");
  std::string wersja;
  if (auto app = Host().obiekt("oApp"); app && app->rozumie("cNumerWersji")) wersja = app->wyslij("cNumerWersji").tekstLub("");
  oLog->zapisz(std::string(kNazwaProgramu) + " : " + wersja);
}

void Wefo2Api::endLog() { oLog.reset(); }

void Wefo2Api::beforeCall(const std::string& nazwa, const Tablica& wartosci) {
  if (!oLog) return;
  std::string l = "Function : " + nazwa + "(";
  bool pierwsza = true;
  for (const auto& w : wartosci) {
    if (w.nil()) break;
    if (!pierwsza) l += ",";
    pierwsza = false;
    if (w.jestTekst()) l += "\"" + AllTrim(w.tekst()) + "\"";
    else if (w.jestLiczba()) l += StrTrim(w);
    else l += w.opis();
  }
  oLog->zapisz(l + ")");
}

Wartosc Wefo2Api::afterCall(const Wartosc& w) {
  if (oLog) {
    std::string v = w.jestTekst() ? "\"" + AllTrim(w.tekst()) + "\"" : w.jestLiczba() ? StrTrim(w) : "?";
    oLog->zapisz("Return   : " + v);
  }
  return w;
}

std::string Wefo2Api::Trim(const std::string& tekst) { return TRIMEX(tekst); }

std::string Wefo2Api::komunikatWyniku(int kod, Wefo2Api* k) {
  switch (kod) {
    case 0: return "Brak błędu";
    case 1: return "Nieobsługiwany wyjątek" + kCrLf + (k ? k->LastExceptionMessage() : "");
    case 2: return "Nieprawidłowy indeks";
    case 3: return "Brak danych do odczytu";
    case 4:
      return "Nieobsługiwany wyjątek sieciowy " + kCrLf + (k ? k->LastWebExceptionMessage() : "") + "(" +
             std::to_string(k ? k->LastWebExceptionStatusCode() : 0) + ")";
    case 5: return "Funkcjonalność nie obsługiwana";
    case 6: return "Operacja przerwana";
    case 7: {
      auto e = k ? k->LastWefoException() : nullptr;
      return e ? kCrLf + e->toString() : "Nieznany błąd Wefo";
    }
    case 8: return "Upłynął limit czasu żądania";
    case 9: return "System Wefo nie jest osiągalny (zwrócona treść HTML)";
    case 10: return "Wymagany token dostępowy";
    case 11: return "Wymagany token autoryzujący";
    case 12: return "Wymagany token odnowienia";
    default: return "Nieznany kod błędu";
  }
}

void Wefo2Api::unhandledResult(const std::string& nazwa, int kod) {
  std::string tekst = komunikatWyniku(kod, this);
  if (kod >= 10 && kod <= 12) {
    // The sign-in is ended before the user reads why.
    TerminateAuthSession();
    Niepowodzenie(tekst + kPustaLinia + "Uwierzytelnij się ponownie i ponów operacje.");
    return;
  }
  Niepowodzenie("Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"" + nazwa + "\":" + tekst);
}

void Wefo2Api::bladSieci(const std::string& nazwa, const std::string& pierwszeZdanie, const std::string& komunikatLimitu) {
  switch (LastWebExceptionStatusCode()) {
    case 401:
      Niepowodzenie("Bieżące uwierzytelnienie w Wefo jest nieważne lub wygasło." + kPustaLinia +
                    "Aby kontynuować pracę, konieczne jest ponowne uwierzytelnienie w systemie.");
      TerminateAuthSession();
      break;
    case 403:
      if (Pytanie(pierwszeZdanie + kPustaLinia +
                  (aplikacjaPodatnika().empty() ? std::string(KlientWefo::BezAplikacji) + ": uprawnienia daje token, który wydaje symulator."
                                                : "Nadaj uprawnienia w aplikacji podatnika:" + kCrLf + aplikacjaPodatnika()) +
                  kPustaLinia +
                  "Po nadaniu uprawnień konieczne będzie ponowne uwierzytelnienie w programie." + kPustaLinia +
                  "Czy chcesz teraz zakończyć obecną sesję i uwierzytelnić się ponownie?"))
        TerminateAuthSession();
      break;
    case 429:
      Niepowodzenie(komunikatLimitu);
      break;
    default:
      unhandledResult(nazwa, wefo2::Siec);
  }
}

// ---------------------------------------------------------------- by name

namespace {
// Results that may be missing (nullopt) are NIL by name.
Wartosc tekstLubNil(const std::optional<std::string>& w) { return w ? Wartosc(*w) : Wartosc(); }
template <typename T>
Wartosc tablicaLubNil(const std::optional<std::vector<std::shared_ptr<T>>>& l) {
  if (!l) return Wartosc();
  Tablica w;
  for (const auto& o : *l) w.push_back(Wartosc(ObiektPtr(o)));
  return Wartosc(std::move(w));
}

Rejestracja<Wefo2Api> gKlasa("Wefo2Api", "", "Wefo2Api", [](Definicja<Wefo2Api>& d) {
  using K = Wefo2Api;
  d.konstruktor<>()
      .metodaKlasy("initClass", [](Klasa& k, Argumenty) {
        Wefo2Api::oLog.reset();
        Wefo2Api::nDll = 0;
        return Wartosc(k.self());
      })
      .metoda("init", &K::init, odpowiadaSoba)
      .metoda("ensureInitialized", &K::ensureInitialized)
      .metoda("ensureAuthenticated", &K::ensureAuthenticated)
      .metoda("destroy", &K::destroy)
      .metoda("restart", &K::restart)
      .metoda("LastExceptionMessage", &K::LastExceptionMessage)
      .metoda("LastWebExceptionMessage", &K::LastWebExceptionMessage)
      .metoda("LastWebExceptionStatusCode", &K::LastWebExceptionStatusCode)
      .metoda("LastWefoException", &K::LastWefoException)
      .metoda("SelectEnvironment", &K::SelectEnvironment)
      .metoda("SetDiagnostics", &K::SetDiagnostics)
      .metoda("ForceProxy", &K::ForceProxy)
      .metoda("aplikacjaPodatnika", &K::aplikacjaPodatnika)
      .metoda("adresApi", &K::adresApi)
      .metoda("XadesAuth", &K::XadesAuth)
      .metoda("WefoCertificateAuth", &K::WefoCertificateAuth)
      .metoda("WefoTokenAuth", &K::WefoTokenAuth)
      .metoda("IsAuthenticated", &K::IsAuthenticated)
      .metoda("TerminateAuthSession", &K::TerminateAuthSession)
      .metoda("OpenOnlineSession", [](K& k, Argumenty a) { return tekstLubNil(k.OpenOnlineSession(tekstArgumentu(a, 0), tekstArgumentu(a, 1))); })
      .metoda("SendOnlineSessionInvoice", [](K& k, Argumenty a) { return tekstLubNil(k.SendOnlineSessionInvoice(tekstArgumentu(a, 0), tekstArgumentu(a, 1))); })
      .metoda("CloseOnlineSession", &K::CloseOnlineSession)
      .metoda("OpenBatchSession", [](K& k, Argumenty a) { return tekstLubNil(k.OpenBatchSession(tekstArgumentu(a, 0), tekstArgumentu(a, 1), tekstArgumentu(a, 2))); })
      .metoda("UploadBatchSession", [](K& k, Argumenty) {
        auto w = k.UploadBatchSession();
        return w ? Wartosc(*w) : Wartosc();
      })
      .metoda("CloseBatchSession", &K::CloseBatchSession)
      .metoda("GetSessionStatus", &K::GetSessionStatus)
      .metoda("GetSessionInvoices", [](K& k, Argumenty a) { return tablicaLubNil(k.GetSessionInvoices(tekstArgumentu(a, 0))); })
      .metoda("GetSessionInvoice", &K::GetSessionInvoice)
      .metoda("GetUpo", [](K& k, Argumenty a) { return tekstLubNil(k.GetUpo(tekstArgumentu(a, 0), tekstArgumentu(a, 1))); })
      .metoda("QueryInvoicesMetadata",
              [](K& k, Argumenty a) { return tablicaLubNil(k.QueryInvoicesMetadata(tekstArgumentu(a, 0), arg(a, 1).dataLub(), arg(a, 2).dataLub())); })
      .metoda("GetInvoice", [](K& k, Argumenty a) { return tekstLubNil(k.GetInvoice(tekstArgumentu(a, 0))); })
      .metoda("InvoicesExport",
              [](K& k, Argumenty a) { return tablicaLubNil(k.InvoicesExport(tekstArgumentu(a, 0), arg(a, 1).dataLub(), arg(a, 2).dataLub())); })
      .metoda("BuildInvoiceVerificationUrl", &K::BuildInvoiceVerificationUrl)
      .metoda("BuildCertificateVerificationUrl", &K::BuildCertificateVerificationUrl)
      .odczyt("cIdentifier", &K::cIdentifier)
      .odczyt("cEnvironment", &K::cEnvironment)
      .odczyt("lForceProxy", &K::lForceProxy)
      .pole("lAuthenticated", [](K& k) { return k.lAuthenticated ? Wartosc(*k.lAuthenticated) : Wartosc(); });
});
}  // namespace
