#include "BibliotekaWefo2.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <map>
#include <thread>

#include "HttpWefo.h"
#include "PodpisXades.h"
#include "platform/krypto/Krypto.h"
#include "platform/funkcje/Diagnostyka.h"
#include "wefo/Wefo.h"
#include "wefo/WefoCertyfikaty.h"

namespace wefo2 {

using json = nlohmann::json;
using Zegar = std::chrono::system_clock;

namespace {
// A failure that ends the operation with its result code; what the caller
// reads afterwards is already stored.
struct Koniec {
  int kod;
};

std::string tekst(const Tablica& a, size_t i) { return i < a.size() && a[i].jestTekst() ? a[i].tekst() : std::string(); }
bool logiczna(const Tablica& a, size_t i) { return i < a.size() && a[i].logicznaLub(false); }

// An out-buffer keeps its size: the text, cut to it, then blanks.
void wpisz(Tablica& a, size_t i, const std::string& t) {
  if (i >= a.size()) return;
  size_t n = a[i].jestTekst() ? a[i].tekst().size() : t.size();
  std::string w = t.substr(0, n);
  w.resize(n, ' ');
  a[i] = Wartosc(w);
}
void wpisz(Tablica& a, size_t i, long long v) {
  if (i < a.size()) a[i] = Wartosc(v);
}

// "2025-07-11T12:23:56.0154302+00:00" or "...Z"; nullopt for anything else.
std::optional<Zegar::time_point> czasIso(const std::string& s) {
  std::tm t{};
  int r, mi, d, g, m, sek;
  char reszta[64] = {0};
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%63s", &r, &mi, &d, &g, &m, &sek, reszta) < 6) return std::nullopt;
  t.tm_year = r - 1900;
  t.tm_mon = mi - 1;
  t.tm_mday = d;
  t.tm_hour = g;
  t.tm_min = m;
  t.tm_sec = sek;
  auto w = Zegar::from_time_t(timegm(&t));
  std::string z = reszta;
  if (!z.empty() && z[0] == '.') z.erase(0, z.find_first_not_of("0123456789", 1));
  if (z.size() >= 6 && (z[0] == '+' || z[0] == '-')) {
    int oh = std::atoi(z.substr(1, 2).c_str()), om = std::atoi(z.substr(4, 2).c_str());
    auto przes = std::chrono::hours(oh) + std::chrono::minutes(om);
    w = z[0] == '+' ? w - przes : w + przes;
  }
  return w;
}

bool jestHtml(const OdpowiedzHttp& o) {
  if (o.typ.find("text/html") != std::string::npos) return true;
  auto p = o.tresc.find_first_not_of(" \t\r\n");
  if (p == std::string::npos) return false;
  auto poczatek = o.tresc.substr(p, 15);
  for (auto& c : poczatek) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return poczatek.rfind("<!doctype html", 0) == 0 || poczatek.rfind("<html", 0) == 0;
}

std::string wartoscTekstowa(const json& j, const char* k) {
  return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string();
}

// The three statuses of an operation in progress, done, failed.
constexpr int kWToku = 100;
}  // namespace

struct BibliotekaWefo2::Impl {
  BibliotekaWefo2& b;

  Zegar::time_point teraz() const { return b.u_.zegar ? b.u_.zegar() : Zegar::now(); }

  void bladSieci(long status, std::string opis) {
    b.ostatniStatus_ = status;
    b.ostatniWyjatekSieci_ = std::move(opis);
  }

  // One request; every answer but the expected ones ends the operation with its code.
  json zadanie(const std::string& metoda, const std::string& sciezka, const std::string& token, const std::string& tresc,
               std::initializer_list<long> oczekiwane, const std::string& typ = "application/json") {
    if (b.adres_.empty()) {
      b.ostatniWyjatek_ = "Nie wybrano środowiska Wefo.";
      throw Koniec{Wyjatek};
    }
    auto t = teraz();
    if (t < b.nieWczesniejNiz_) {
      // The system asked us to wait: the request is not sent at all.
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(b.nieWczesniejNiz_ - t).count();
      auto s = (ms + 999) / 1000;
      bladSieci(429, "Przekroczono limit żądań do systemu Wefo. Ponów za " + std::to_string(s) + " s.");
      throw Koniec{Siec};
    }
    ZadanieHttp z;
    z.metoda = metoda;
    z.url = b.adres_ + sciezka;
    z.tresc = tresc;
    z.czas = b.u_.czasZadania;
    z.naglowki.push_back("Accept: application/json");
    if (metoda == "POST" || metoda == "PUT") z.naglowki.push_back("Content-Type: " + typ);
    if (!token.empty()) z.naglowki.push_back("Authorization: Bearer " + token);
    OdpowiedzHttp o = Wyslij(z, b.u_.przerwij);
    switch (o.wynik) {
      case OdpowiedzHttp::Wynik::Czas:
        bladSieci(0, o.blad);
        throw Koniec{Czas};
      case OdpowiedzHttp::Wynik::Przerwane:
        throw Koniec{Przerwana};
      case OdpowiedzHttp::Wynik::Siec:
        bladSieci(0, o.blad);
        throw Koniec{Siec};
      case OdpowiedzHttp::Wynik::Odpowiedz:
        break;
    }
    if (jestHtml(o)) {
      bladSieci(o.status, "Odpowiedź HTML zamiast danych API");
      throw Koniec{Html};
    }
    for (long s : oczekiwane)
      if (o.status == s) {
        if (o.tresc.empty()) return json::object();
        return json::parse(o.tresc);
      }
    if (o.status == 429) {
      std::string ra = o.naglowek("Retry-After");
      long s = ra.empty() ? 0 : std::strtol(ra.c_str(), nullptr, 10);
      if (s > 0) b.nieWczesniejNiz_ = t + std::chrono::seconds(s);
    }
    json j = json::parse(o.tresc, nullptr, false);
    if (o.status == 400 && j.is_object() && j.contains("exception") && j["exception"].is_object()) {
      b.ostatniBladWefo_ = bladZ(j["exception"]);
      bladSieci(400, "Bad Request");
      throw Koniec{BladSystemu};
    }
    std::string opis;
    if (j.is_object()) {
      opis = wartoscTekstowa(j, "detail");
      if (opis.empty()) opis = wartoscTekstowa(j, "title");
      if (opis.empty() && j.contains("status") && j["status"].is_object()) {
        const json& st = j["status"];
        if (st.contains("details") && st["details"].is_array() && !st["details"].empty() && st["details"][0].is_string())
          opis = st["details"][0].get<std::string>();
        else
          opis = wartoscTekstowa(st, "description");
      }
    }
    if (opis.empty()) opis = "HTTP " + std::to_string(o.status);
    bladSieci(o.status, opis);
    throw Koniec{Siec};
  }

  static BladWefo bladZ(const json& e) {
    BladWefo w;
    w.numerReferencyjny = wartoscTekstowa(e, "referenceNumber");
    w.kodUslugi = wartoscTekstowa(e, "serviceCode");
    w.kontekstUslugi = wartoscTekstowa(e, "serviceCtx");
    w.nazwaUslugi = wartoscTekstowa(e, "serviceName");
    w.czas = wartoscTekstowa(e, "timestamp");
    if (e.contains("exceptionDetailList") && e["exceptionDetailList"].is_array())
      for (const json& d : e["exceptionDetailList"]) {
        SzczegolBledu s;
        if (d.contains("exceptionCode") && d["exceptionCode"].is_number_integer()) s.kod = d["exceptionCode"].get<int>();
        s.opis = wartoscTekstowa(d, "exceptionDescription");
        if (d.contains("details") && d["details"].is_array())
          for (const json& x : d["details"])
            if (x.is_string()) s.szczegoly.push_back(x.get<std::string>());
        w.szczegoly.push_back(std::move(s));
      }
    return w;
  }

  // The newest published certificate of a usage, valid now.
  json certyfikat(const std::string& uzycie) {
    json lista = zadanie("GET", "/security/public-key-certificates", "", "", {200});
    json wybrany;
    auto t = teraz();
    for (const json& c : lista) {
      bool pasuje = false;
      if (c.contains("usage"))
        for (const json& u : c["usage"]) pasuje = pasuje || u == uzycie;
      if (!pasuje) continue;
      auto od = czasIso(wartoscTekstowa(c, "validFrom")), do_ = czasIso(wartoscTekstowa(c, "validTo"));
      if ((od && t < *od) || (do_ && t > *do_)) continue;
      wybrany = c;
    }
    if (wybrany.is_null()) {
      b.ostatniWyjatek_ = "System Wefo nie opublikował ważnego klucza publicznego (" + uzycie + ").";
      throw Koniec{Wyjatek};
    }
    return wybrany;
  }

  void pauza() {
    if (b.u_.przerwaOdpytania.count() > 0) std::this_thread::sleep_for(b.u_.przerwaOdpytania);
  }

  // Waits for the sign-in to finish, then takes the session's tokens.
  void dokoncz(const json& start) {
    if (!start.contains("authenticationToken") || !start.contains("referenceNumber")) {
      b.ostatniWyjatek_ = "Niepełna odpowiedź systemu Wefo na rozpoczęcie uwierzytelnienia.";
      throw Koniec{Wyjatek};
    }
    const std::string numer = start["referenceNumber"].get<std::string>();
    const std::string token = start["authenticationToken"].value("token", "");
    if (token.empty()) throw Koniec{WymaganyTokenAutoryzacji};
    json stan;
    for (int i = 0;; ++i) {
      stan = zadanie("GET", "/auth/" + numer, token, "", {200});
      int kod = stan.contains("status") ? stan["status"].value("code", 0) : 0;
      if (kod == 200) break;
      if (kod != kWToku) {
        // The system's refusal of this sign-in, in the shape of its error body.
        BladWefo w;
        w.numerReferencyjny = numer;
        SzczegolBledu s;
        s.kod = kod;
        s.opis = stan["status"].value("description", "");
        if (stan["status"].contains("details") && stan["status"]["details"].is_array())
          for (const json& x : stan["status"]["details"])
            if (x.is_string()) s.szczegoly.push_back(x.get<std::string>());
        w.szczegoly.push_back(std::move(s));
        b.ostatniBladWefo_ = std::move(w);
        throw Koniec{BladSystemu};
      }
      if (i + 1 >= b.u_.odpytan) {
        bladSieci(0, "Uwierzytelnianie trwa zbyt długo.");
        throw Koniec{Czas};
      }
      pauza();
    }
    json t = zadanie("POST", "/auth/token/redeem", token, "", {200});
    przyjmijTokeny(t);
  }

  void przyjmijTokeny(const json& t) {
    auto wez = [&](const char* k, std::string& token, Zegar::time_point& do_) {
      if (!t.contains(k)) return;
      token = t[k].value("token", "");
      auto c = czasIso(t[k].value("validUntil", ""));
      do_ = c ? *c : teraz() + std::chrono::minutes(10);
    };
    wez("accessToken", b.dostep_, b.dostepDo_);
    wez("refreshToken", b.odswiezajacy_, b.odswiezajacyDo_);
    if (b.dostep_.empty()) throw Koniec{WymaganyTokenDostepu};
    Diagnostyka::zarejestrujSekret(b.dostep_);
    if (!b.odswiezajacy_.empty()) Diagnostyka::zarejestrujSekret(b.odswiezajacy_);
  }

  void zapomnijSesje() {
    b.dostep_.clear();
    b.odswiezajacy_.clear();
    b.dostepDo_ = b.odswiezajacyDo_ = {};
  }

  json wyzwanie() { return zadanie("POST", "/auth/challenge", "", "", {200}); }

  std::string wniosek(const std::string& challenge, const std::string& nip) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<AuthTokenRequest xmlns=\"http://ksef.mf.gov.pl/auth/token/2.0\">\n"
           "  <Challenge>" + challenge + "</Challenge>\n"
           "  <ContextIdentifier><Nip>" + nip + "</Nip></ContextIdentifier>\n"
           "  <SubjectIdentifierType>certificateSubject</SubjectIdentifierType>\n"
           "</AuthTokenRequest>\n";
  }

  void wymagajIdentyfikatora(const std::string& id) {
    // The identifier is the NIP the environment was selected for, digits only.
    if (id.size() != 10 || id.find_first_not_of("0123456789") != std::string::npos) {
      b.ostatniWyjatek_ = "Nieprawidłowy identyfikator podatnika: \"" + id + "\".";
      throw Koniec{Wyjatek};
    }
  }

  // ---- operations

  int SelectEnvironment(Tablica& a) {
    std::string adres = adresApi(tekst(a, 0));
    if (tekst(a, 1).empty()) return BrakDanych;
    if (tekst(a, 0) != b.srodowisko_ || tekst(a, 1) != b.identyfikator_) zapomnijSesje();
    b.srodowisko_ = tekst(a, 0);
    b.identyfikator_ = tekst(a, 1);
    b.adres_ = adres;
    return Ok;
  }

  int WefoTokenAuth(Tablica& a) {
    const std::string id = tekst(a, 0), token = tekst(a, 1);
    wymagajIdentyfikatora(id);
    if (token.empty()) return BrakDanych;
    Diagnostyka::zarejestrujSekret(token);
    json c = wyzwanie();
    json cert = certyfikat("KsefTokenEncryption");
    auto der = krypto::ZBase64(wartoscTekstowa(cert, "certificate"));
    if (!der) {
      b.ostatniWyjatek_ = "Nieczytelny certyfikat klucza publicznego systemu Wefo.";
      return Wyjatek;
    }
    const std::string jawny = token + "|" + std::to_string(c.value("timestampMs", 0LL));
    json w = {{"challenge", c.value("challenge", "")},
              {"contextIdentifier", {{"type", "Nip"}, {"value", id}}},
              {"encryptedToken", krypto::Base64(krypto::RsaOaepSzyfruj(*der, jawny))},
              {"publicKeyId", cert.value("publicKeyId", "")}};
    zapomnijSesje();
    dokoncz(zadanie("POST", "/auth/ksef-token", "", w.dump(), {202}));
    return Ok;
  }

  int wyslijPodpisany(const std::string& podpisany) {
    zapomnijSesje();
    dokoncz(zadanie("POST", "/auth/xades-signature", "", podpisany, {202}, "application/xml"));
    return Ok;
  }

  int XadesAuth(Tablica& a) {
    const std::string id = tekst(a, 0);
    wymagajIdentyfikatora(id);
    if (!b.u_.podpiszWniosek) return NieObslugiwana;
    json c = wyzwanie();
    const std::string challenge = c.value("challenge", "");
    auto od = czasIso(c.value("timestamp", ""));
    auto podpisany = b.u_.podpiszWniosek(wniosek(challenge, id));
    if (!podpisany || podpisany->empty()) return BrakDanych;
    // The signed file must be the request just made, and a challenge serves ten minutes.
    if (podpisany->find("<Challenge>" + challenge + "</Challenge>") == std::string::npos) {
      b.ostatniWyjatek_ = "Podpisany plik nie jest wnioskiem przygotowanym do tego uwierzytelnienia. Podpisz nowo zapisany wniosek.";
      return Wyjatek;
    }
    if (od && teraz() > *od + std::chrono::minutes(10)) {
      b.ostatniWyjatek_ = "Minął czas ważności wniosku (10 minut). Uwierzytelnij się ponownie i podpisz nowy wniosek.";
      return Wyjatek;
    }
    return wyslijPodpisany(*podpisany);
  }

  int WefoCertificateAuth(Tablica& a) {
    const std::string id = tekst(a, 0), plikCert = tekst(a, 1), plikKlucza = tekst(a, 2), haslo = tekst(a, 3);
    wymagajIdentyfikatora(id);
    if (!haslo.empty()) Diagnostyka::zarejestrujSekret(haslo);
    auto cert = WefoCertyfikaty::tresc(plikCert);
    auto klucz = WefoCertyfikaty::tresc(plikKlucza);
    if (!cert || cert->empty()) {
      b.ostatniWyjatek_ = "Nie można odczytać certyfikatu \"" + plikCert + "\".";
      return Wyjatek;
    }
    if (!klucz || klucz->empty()) {
      b.ostatniWyjatek_ = "Nie można odczytać klucza prywatnego \"" + plikKlucza + "\".";
      return Wyjatek;
    }
    json c = wyzwanie();
    std::string podpisany;
    try {
      podpisany = PodpiszWniosekXades(wniosek(c.value("challenge", ""), id), *cert, *klucz, haslo);
    } catch (const std::exception& e) {
      b.ostatniWyjatek_ = e.what();
      return Wyjatek;
    }
    return wyslijPodpisany(podpisany);
  }

  int IsAuthenticated(Tablica& a) {
    wpisz(a, 0, 0);
    if (b.dostep_.empty()) return Ok;
    auto t = teraz();
    // A token about to expire is renewed now rather than refused mid-operation.
    if (t + std::chrono::seconds(30) < b.dostepDo_) {
      wpisz(a, 0, 1);
      return Ok;
    }
    if (b.odswiezajacy_.empty() || t >= b.odswiezajacyDo_) {
      zapomnijSesje();
      return Ok;
    }
    try {
      przyjmijTokeny(zadanie("POST", "/auth/token/refresh", b.odswiezajacy_, "", {200}));
    } catch (const Koniec& k) {
      // A refused refresh token ends the session: the user signs in again.
      if (k.kod == Siec && (b.ostatniStatus_ == 401 || b.ostatniStatus_ == 403)) {
        zapomnijSesje();
        return Ok;
      }
      throw;
    }
    wpisz(a, 0, 1);
    return Ok;
  }

  int TerminateAuthSession(Tablica&) {
    if (b.dostep_.empty()) return Ok;
    std::string token = b.dostep_;
    try {
      zadanie("DELETE", "/auth/sessions/current", token, "", {200, 204});
    } catch (const Koniec& k) {
      // A session the system no longer knows is ended all the same.
      if (!(k.kod == Siec && b.ostatniStatus_ == 401)) throw;
    }
    zapomnijSesje();
    return Ok;
  }

  int GetLastException(Tablica& a) {
    wpisz(a, 0, b.ostatniWyjatek_);
    return Ok;
  }
  int GetLastWebException(Tablica& a) {
    wpisz(a, 0, b.ostatniWyjatekSieci_);
    return Ok;
  }
  int GetLastWebExceptionStatusCode(Tablica& a) {
    wpisz(a, 0, b.ostatniStatus_);
    return Ok;
  }
  int GetLastWefoException(Tablica& a) {
    if (!b.ostatniBladWefo_) return BrakDanych;
    const BladWefo& w = *b.ostatniBladWefo_;
    long long i = a.empty() ? 0 : arg(a, 0).calkowitaLub(0);
    if (i < 0 || i >= static_cast<long long>(w.szczegoly.size())) return KoniecListy;
    wpisz(a, 1, w.numerReferencyjny);
    wpisz(a, 2, w.kodUslugi);
    wpisz(a, 3, w.kontekstUslugi);
    wpisz(a, 4, w.nazwaUslugi);
    wpisz(a, 5, w.czas);
    const auto& s = w.szczegoly[static_cast<size_t>(i)];
    wpisz(a, 6, s.kod);
    wpisz(a, 7, s.opis);
    std::string d;
    for (const auto& x : s.szczegoly) d += (d.empty() ? "" : "\n") + x;
    wpisz(a, 8, d);
    return Ok;
  }
};

BibliotekaWefo2::BibliotekaWefo2() = default;

BibliotekaWefo2& BibliotekaWefo2::instancja() {
  static BibliotekaWefo2 b;
  return b;
}

void BibliotekaWefo2::wyczysc() {
  Ustawienia u = u_;
  *this = BibliotekaWefo2();
  u_ = u;
}

std::string BibliotekaWefo2::adresApi(const std::string& srodowisko) {
  // The simulator on the loopback stands in for every environment.
  if (const char* s = std::getenv("WEFO_ADRES_API"); s && *s && DozwolonyAdres(s) && std::string(s).rfind("http://127.0.0.1", 0) == 0)
    return s;
  std::string api = Wefo::environmentToUrl(srodowisko);
  return "https://" + api + "/v2";
}

namespace {
using Operacja = int (BibliotekaWefo2::Impl::*)(Tablica&);
const std::map<std::string, Operacja, std::less<>>& operacje() {
  using I = BibliotekaWefo2::Impl;
  static const std::map<std::string, Operacja, std::less<>> m = {
      {"SELECTENVIRONMENT", &I::SelectEnvironment},
      {"WEFOTOKENAUTH", &I::WefoTokenAuth},
      {"XADESAUTH", &I::XadesAuth},
      {"WEFOCERTIFICATEAUTH", &I::WefoCertificateAuth},
      {"ISAUTHENTICATED", &I::IsAuthenticated},
      {"TERMINATEAUTHSESSION", &I::TerminateAuthSession},
      {"GETLASTEXCEPTION", &I::GetLastException},
      {"GETLASTWEBEXCEPTION", &I::GetLastWebException},
      {"GETLASTWEBEXCEPTIONSTATUSCODE", &I::GetLastWebExceptionStatusCode},
      {"GETLASTWEFOEXCEPTION", &I::GetLastWefoException},
  };
  return m;
}

std::string wielkie(std::string_view s) {
  std::string w(s);
  for (auto& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w;
}
}  // namespace

bool BibliotekaWefo2::ma(std::string_view operacja) const {
  std::string k = wielkie(operacja);
  return operacje().count(k) || k == "SETDIAGNOSTICS" || k == "FORCEPROXY";
}

int BibliotekaWefo2::wywolaj(std::string_view operacja, Tablica& a) {
  std::string k = wielkie(operacja);
  if (k == "SETDIAGNOSTICS") {
    diagnostyka_ = logiczna(a, 0);
    return Ok;
  }
  if (k == "FORCEPROXY") {
    // Proxies come from the system's own settings (the environment), which libcurl honours.
    proxy_ = logiczna(a, 0);
    return Ok;
  }
  auto it = operacje().find(k);
  if (it == operacje().end()) return NieObslugiwana;
  Impl impl{*this};
  bool odczytBledu = k.rfind("GETLAST", 0) == 0;
  try {
    if (!odczytBledu) {
      // Each operation reports its own failure only.
      ostatniWyjatek_.clear();
      ostatniWyjatekSieci_.clear();
      ostatniStatus_ = 0;
      ostatniBladWefo_.reset();
    }
    return (impl.*(it->second))(a);
  } catch (const Koniec& e) {
    return e.kod;
  } catch (const std::exception& e) {
    ostatniWyjatek_ = e.what();
    return Wyjatek;
  }
}

}  // namespace wefo2
