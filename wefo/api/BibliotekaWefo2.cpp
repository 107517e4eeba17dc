/*
 * Carries out named operations on the national e-invoice system's HTTP API, writes results into
 * the caller's argument array and returns a result code. wywolaj finds the operation in a table
 * and runs it on a short-lived Impl; tokens, session keys, batch parts and fetched lists stay in
 * BibliotekaWefo2 between calls. Helpers give up by throwing Koniec, which wywolaj turns into the
 * code. The caller keeps the order: select an environment, sign in, open a session before sending,
 * start an export before downloading it, and fetch a list before reading it by index.
 */
#include "BibliotekaWefo2.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

#include "HttpWefo.h"
#include "LinkiWeryfikacyjne.h"
#include "PodpisXades.h"
#include "platform/pliki/Pliki.h"
#include "platform/krypto/Krypto.h"
#include "platform/runtime/Odczyty.h"
#include "platform/funkcje/Diagnostyka.h"
#include "wefo/Wefo.h"
#include "wefo/KlientWefo.h"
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

// An argument that was not passed reads as false.
bool logiczna(const Tablica& a, size_t i) { return i < a.size() && a[i].logicznaLub(false); }

// An out-buffer keeps its size: the text, cut to it, then blanks.
void wpisz(Tablica& a, size_t i, const std::string& t) {
  if (i >= a.size()) return;
  // A text argument sets the width: ten blanks given "ABC" become "ABC" and seven blanks, and a
  // shorter buffer cuts the text. A value that is not text takes the whole of t. The caller
  // therefore has to pass buffers long enough for what it expects.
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
  // Reads six numeric fields and treats what follows the seconds as fraction and offset. The
  // fraction is dropped, so the result is exact to the second. Text with neither "Z" nor an offset
  // is taken as UTC.
  std::tm t{};
  int r, mi, d, g, m, sek;
  char reszta[64] = {0};
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%63s", &r, &mi, &d, &g, &m, &sek, reszta) < 6) return std::nullopt;
  // tm counts years from 1900 and months from 0, so July 2025 is stored as 125 and 6. timegm then
  // reads the fields as UTC, whatever the time zone of the machine.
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
    // An offset ahead of UTC is subtracted: 14:00:00+02:00 is 12:00:00 UTC, while 14:00:00-02:00
    // is 16:00:00.
    int oh = std::atoi(z.substr(1, 2).c_str()), om = std::atoi(z.substr(4, 2).c_str());
    auto przes = std::chrono::hours(oh) + std::chrono::minutes(om);
    w = z[0] == '+' ? w - przes : w + przes;
  }
  return w;
}

// Looks at the declared type first, then at the start of the body in lower case with leading
// blanks skipped. Fifteen characters are enough for both openings tested, the longer of which has
// fourteen. A blank body without an HTML type is not HTML.
bool jestHtml(const OdpowiedzHttp& o) {
  if (o.typ.find("text/html") != std::string::npos) return true;
  auto p = o.tresc.find_first_not_of(" \t\r\n");
  if (p == std::string::npos) return false;
  auto poczatek = o.tresc.substr(p, 15);
  for (auto& c : poczatek) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return poczatek.rfind("<!doctype html", 0) == 0 || poczatek.rfind("<html", 0) == 0;
}

// A missing key, a value of another type and a j that is not an object all give empty text, so an
// incomplete answer does not throw here.
std::string wartoscTekstowa(const json& j, const char* k) {
  return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string();
}

// The three statuses of an operation in progress, done, failed.
constexpr int kWToku = 100;
}  // namespace

struct BibliotekaWefo2::Impl {
  // Made afresh for each call by wywolaj and holds no state of its own; what must outlast the call
  // is written through b.
  BibliotekaWefo2& b;

  // The settings may supply the clock. Token expiry, certificate validity and the waiting time
  // after a 429 all go by it, so they can be driven by a set time.
  Zegar::time_point teraz() const { return b.u_.zegar ? b.u_.zegar() : Zegar::now(); }

  // A status of 0 stands for trouble without an HTTP answer, such as a timeout.
  void bladSieci(long status, std::string opis) {
    b.ostatniStatus_ = status;
    b.ostatniWyjatekSieci_ = std::move(opis);
  }

  // One request; every answer but the expected ones ends the operation with its code.
  json zadanie(const std::string& metoda, const std::string& sciezka, const std::string& token, const std::string& tresc,
               std::initializer_list<long> oczekiwane, const std::string& typ = "application/json") {
    OdpowiedzHttp o = surowe(metoda, sciezka, token, tresc, oczekiwane, typ, "application/json");
    // An empty body, as with a 204, becomes an empty object, because json::parse throws on empty
    // text. Malformed JSON does throw, and wywolaj reports it as Wyjatek.
    if (o.tresc.empty()) return json::object();
    return json::parse(o.tresc);
  }

  // The same for an answer that is not JSON (an invoice, a receipt).
  OdpowiedzHttp surowe(const std::string& metoda, const std::string& sciezka, const std::string& token, const std::string& tresc,
                       std::initializer_list<long> oczekiwane, const std::string& typ, const std::string& akceptuje) {
    // Without SelectEnvironment there is no base address, so the operation ends here before a
    // request is put together.
    if (b.adres_.empty()) {
      b.ostatniWyjatek_ = "Nie wybrano środowiska Wefo.";
      throw Koniec{Wyjatek};
    }
    ZadanieHttp z;
    z.metoda = metoda;
    z.url = b.adres_ + sciezka;
    z.tresc = tresc;
    z.naglowki.push_back("Accept: " + akceptuje);
    if (metoda == "POST" || metoda == "PUT") z.naglowki.push_back("Content-Type: " + typ);
    if (!token.empty()) z.naglowki.push_back("Authorization: Bearer " + token);
    return wyslij(z, oczekiwane);
  }

  // The one way out to the network. Refuses while a waiting time is running, sends, then sorts the
  // answer: transport trouble, an HTML page, an expected status, and last the kinds of error body.
  // Just the expected status returns; the other outcomes throw Koniec with the details already
  // stored for the GetLast operations.
  OdpowiedzHttp wyslij(ZadanieHttp z, std::initializer_list<long> oczekiwane) {
    auto t = teraz();
    if (t < b.nieWczesniejNiz_) {
      // The system asked us to wait: the request is not sent at all.
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(b.nieWczesniejNiz_ - t).count();
      // Rounds up to whole seconds: 1500 ms gives 2 and 1000 ms gives 1, so the message does not
      // name a time that is too short.
      auto s = (ms + 999) / 1000;
      bladSieci(429, "Przekroczono limit żądań do systemu Wefo. Ponów za " + std::to_string(s) + " s.");
      throw Koniec{Siec};
    }
    z.czas = b.u_.czasZadania;
    z.wymusProxy = b.proxy_;
    OdpowiedzHttp o = Wyslij(z, b.u_.przerwij);
    switch (o.wynik) {
      case OdpowiedzHttp::Wynik::Czas:
        bladSieci(0, o.blad);
        throw Koniec{Czas};
      // A cancelled request leaves no error text; the code alone tells the caller.
      case OdpowiedzHttp::Wynik::Przerwane:
        throw Koniec{Przerwana};
      case OdpowiedzHttp::Wynik::Siec:
        bladSieci(0, o.blad);
        throw Koniec{Siec};
      case OdpowiedzHttp::Wynik::Odpowiedz:
        break;
    }
    // Tested before the expected statuses, since a proxy or maintenance page may come with status
    // 200 and would otherwise be parsed as data.
    if (jestHtml(o)) {
      bladSieci(o.status, "Odpowiedź HTML zamiast danych API");
      throw Koniec{Html};
    }
    for (long s : oczekiwane)
      if (o.status == s) return o;
    if (o.status == 429) {
      std::string ra = o.naglowek("Retry-After");
      // Understands a number of seconds: "30" blocks requests for 30 seconds counted from before
      // this one was sent. A header that is absent or holds a date gives 0 and sets no wait.
      long s = ra.empty() ? 0 : std::strtol(ra.c_str(), nullptr, 10);
      if (s > 0) b.nieWczesniejNiz_ = t + std::chrono::seconds(s);
    }
    // Parsing without exceptions, because an error body may be anything. Unreadable text yields a
    // value that is not an object, and the description then falls back to "HTTP 503" or the like.
    json j = json::parse(o.tresc, nullptr, false);
    if (o.status == 400 && j.is_object() && j.contains("exception") && j["exception"].is_object()) {
      b.ostatniBladWefo_ = bladZ(j["exception"]);
      bladSieci(400, "Bad Request");
      throw Koniec{BladSystemu};
    }
    std::string opis;
    if (j.is_object()) {
      // Takes the first text found: detail, title, the first entry of status.details, then
      // status.description.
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

  // Turns the system's error body into the structure that GetLastWefoException reads out. Details
  // keep the order of the list, as the caller asks for them by index, and absent fields are left
  // empty.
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
    // Asked without a token, since the sign-in itself needs the key.
    json lista = zadanie("GET", "/security/public-key-certificates", "", "", {200});
    json wybrany;
    auto t = teraz();
    for (const json& c : lista) {
      bool pasuje = false;
      if (c.contains("usage"))
        for (const json& u : c["usage"]) pasuje = pasuje || u == uzycie;
      if (!pasuje) continue;
      auto od = czasIso(wartoscTekstowa(c, "validFrom")), do_ = czasIso(wartoscTekstowa(c, "validTo"));
      // A limit that is missing or cannot be read is not applied. Each certificate that passes
      // replaces the one before, so the last suitable one in the list's order is used.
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
    // Both kinds of sign-in end here with the answer that started them. The temporary token serves
    // for polling the sign-in's state and for one exchange, which brings the access and refresh
    // tokens.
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
      // With odpytan at 5 the fifth poll still in progress gives up at once, without a further
      // pause.
      if (i + 1 >= b.u_.odpytan) {
        bladSieci(0, "Uwierzytelnianie trwa zbyt długo.");
        throw Koniec{Czas};
      }
      pauza();
    }
    // The exchange is made once the state is 200; the tokens it returns replace the temporary one
    // for all later calls.
    json t = zadanie("POST", "/auth/token/redeem", token, "", {200});
    przyjmijTokeny(t);
  }

  void przyjmijTokeny(const json& t) {
    // A key absent from the answer leaves the stored token and its expiry as they were, so a
    // refresh that returns just an access token keeps the refresh token. An expiry that cannot be
    // read is replaced by ten minutes from now.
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

  // Drops the tokens and their expiry times only. Keys of open sessions and a batch waiting for
  // upload stay, as they belong to other operations.
  void zapomnijSesje() {
    b.dostep_.clear();
    b.odswiezajacy_.clear();
    b.dostepDo_ = b.odswiezajacyDo_ = {};
  }

  json wyzwanie() { return zadanie("POST", "/auth/challenge", "", "", {200}); }

  // XadesAuth searches the signed file for the Challenge element exactly as it is written here, so
  // a change to its form or spacing has to be made in both places.
  std::string wniosek(const std::string& challenge, const std::string& nip) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<AuthTokenRequest xmlns=\"http://ksef.mf.gov.pl/auth/token/2.0\">\n"
           "  <Challenge>" + challenge + "</Challenge>\n"
           "  <ContextIdentifier><Nip>" + nip + "</Nip></ContextIdentifier>\n"
           "  <SubjectIdentifierType>certificateSubject</SubjectIdentifierType>\n"
           "</AuthTokenRequest>\n";
  }

  // Tests for ten digits and no more; the check digit is not verified. A wrong value throws, so
  // callers need not look at a result.
  void wymagajIdentyfikatora(const std::string& id) {
    // The identifier is the NIP the environment was selected for, digits only.
    if (id.size() != 10 || id.find_first_not_of("0123456789") != std::string::npos) {
      b.ostatniWyjatek_ = "Nieprawidłowy identyfikator podatnika: \"" + id + "\".";
      throw Koniec{Wyjatek};
    }
  }

  // ---- operations

  int SelectEnvironment(Tablica& a) {
    std::string adres = adresApi(tekstArgumentu(a, 0));
    if (tekstArgumentu(a, 1).empty()) return BrakDanych;
    // Tokens belong to one environment and one identifier, so a change of either signs the user
    // out. The comparison has to come before the new values are stored; selecting the same pair
    // again keeps the session.
    if (tekstArgumentu(a, 0) != b.srodowisko_ || tekstArgumentu(a, 1) != b.identyfikator_) zapomnijSesje();
    b.srodowisko_ = tekstArgumentu(a, 0);
    b.identyfikator_ = tekstArgumentu(a, 1);
    b.adres_ = adres;
    return Ok;
  }

  int WefoTokenAuth(Tablica& a) {
    const std::string id = tekstArgumentu(a, 0), token = tekstArgumentu(a, 1);
    wymagajIdentyfikatora(id);
    // Checked before a challenge is requested, so a missing token costs no request.
    if (token.empty()) return BrakDanych;
    Diagnostyka::zarejestrujSekret(token);
    json c = wyzwanie();
    json cert = certyfikat("KsefTokenEncryption");
    auto der = krypto::ZBase64(wartoscTekstowa(cert, "certificate"));
    if (!der) {
      b.ostatniWyjatek_ = "Nieczytelny certyfikat klucza publicznego systemu Wefo.";
      return Wyjatek;
    }
    // The token is joined with the challenge's time before encryption: "abc" and 1700000000000
    // give "abc|1700000000000". The ciphertext is thus tied to this one challenge.
    const std::string jawny = token + "|" + std::to_string(c.value("timestampMs", 0LL));
    json w = {{"challenge", c.value("challenge", "")},
              {"contextIdentifier", {{"type", "Nip"}, {"value", id}}},
              {"encryptedToken", krypto::Base64(krypto::RsaOaepSzyfruj(*der, jawny))},
              {"publicKeyId", cert.value("publicKeyId", "")}};
    // The old session is dropped after the challenge, the certificate and the encryption have
    // worked. A failure before this line leaves the user signed in as before; one after it leaves
    // nobody signed in.
    zapomnijSesje();
    dokoncz(zadanie("POST", "/auth/ksef-token", "", w.dump(), {202}));
    return Ok;
  }

  // The common end of the two sign-ins by signature. Earlier tokens are forgotten before the
  // request goes, so a refusal cannot leave the former session in use.
  int wyslijPodpisany(const std::string& podpisany) {
    zapomnijSesje();
    dokoncz(zadanie("POST", "/auth/xades-signature", "", podpisany, {202}, "application/xml"));
    return Ok;
  }

  int XadesAuth(Tablica& a) {
    const std::string id = tekstArgumentu(a, 0);
    wymagajIdentyfikatora(id);
    // The signing is done by a function from the settings; without it the operation is reported as
    // unsupported, before the system is asked for anything.
    if (!b.u_.podpiszWniosek) return NieObslugiwana;
    json c = wyzwanie();
    const std::string challenge = c.value("challenge", "");
    auto od = czasIso(c.value("timestamp", ""));
    auto podpisany = b.u_.podpiszWniosek(wniosek(challenge, id));
    // No file, or an empty one, is answered as missing data with no error text stored.
    if (!podpisany || podpisany->empty()) return BrakDanych;
    // The signed file must be the request just made, and a challenge serves ten minutes.
    if (podpisany->find("<Challenge>" + challenge + "</Challenge>") == std::string::npos) {
      b.ostatniWyjatek_ = "Podpisany plik nie jest wnioskiem przygotowanym do tego uwierzytelnienia. Podpisz nowo zapisany wniosek.";
      return Wyjatek;
    }
    // Measured from the time the system gave with the challenge. When that time cannot be read,
    // the age is not tested here and the request goes on.
    if (od && teraz() > *od + std::chrono::minutes(10)) {
      b.ostatniWyjatek_ = "Minął czas ważności wniosku (10 minut). Uwierzytelnij się ponownie i podpisz nowy wniosek.";
      return Wyjatek;
    }
    return wyslijPodpisany(*podpisany);
  }

  int WefoCertificateAuth(Tablica& a) {
    const std::string id = tekstArgumentu(a, 0), plikCert = tekstArgumentu(a, 1), plikKlucza = tekstArgumentu(a, 2), haslo = tekstArgumentu(a, 3);
    wymagajIdentyfikatora(id);
    if (!haslo.empty()) Diagnostyka::zarejestrujSekret(haslo);
    // The contents are read once and used for the signature; the loop below additionally has
    // WefoCertyfikaty judge each path by its kind.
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
    // Each file read as what it is to be before the system is asked for a challenge.
    for (const auto& [plik, rodzaj] : {std::pair{plikCert, "crt"}, std::pair{plikKlucza, "key"}})
      if (auto o = WefoCertyfikaty::czytaj(plik, rodzaj, false).odmowa; !o.empty()) {
        b.ostatniWyjatek_ = o;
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
    // The answer starts as 0, so an early return reads as not signed in; 1 is written just on the
    // two paths that end with a usable token.
    wpisz(a, 0, 0);
    if (b.dostep_.empty()) return Ok;
    auto t = teraz();
    // A token about to expire is renewed now rather than refused mid-operation.
    if (t + std::chrono::seconds(30) < b.dostepDo_) {
      wpisz(a, 0, 1);
      return Ok;
    }
    // Without a live refresh token there is nothing to renew with, so the leftovers are cleared
    // and the answer stays 0.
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
    // With no session there is nothing to end, and no request is sent. After a failure other than
    // 401 the tokens remain, so the call can be repeated.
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
    // The caller counts the index up from 0 until KoniecListy comes back. The header fields are
    // repeated with each detail, and an error without details answers KoniecListy at once.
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
    // The lines of one detail are joined by LF, with none before the first.
    for (const auto& x : s.szczegoly) d += (d.empty() ? "" : "\n") + x;
    wpisz(a, 8, d);
    return Ok;
  }

  // ---- sessions, receipts and invoices

  const std::string& dostep() {
    if (b.dostep_.empty()) throw Koniec{WymaganyTokenDostepu};
    return b.dostep_;
  }

  // A reference number from the caller or the system goes into a path of
  // the API only when it is one: letters, digits and hyphens.
  static void wymagajNumeru(const std::string& n, const char* czego) {
    // Since slashes, dots, question marks and percent signs are refused, the number cannot change
    // the path it is put into. The limit is 64 characters.
    if (n.empty() || n.size() > 64 || n.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
      throw BladWykonania(std::string("Nieprawidłowy numer referencyjny ") + czego + ": \"" + n + "\".");
  }

  // A date of the queries: eight digits RRRRMMDD, as the client writes it.
  static std::string dataIso(const std::string& d, bool koniecDnia) {
    // "20250711" becomes 2025-07-11T00:00:00 as a start and 2025-07-11T23:59:59.999 as an end, so
    // a range takes in the whole last day. Digits that form no date, such as "20250231", fall back
    // to an empty Data and are refused below.
    Data w = d.size() == 8 && d.find_first_not_of("0123456789") == std::string::npos
                 ? Data::utworz(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2))).value_or(Data())
                 : Data();
    if (w.pusta()) throw BladWykonania("Nieprawidłowa data: \"" + d + "\".");
    // Without an offset the system reads Polish time, which is what the user means by a day.
    return w.iso() + (koniecDnia ? "T23:59:59.999" : "T00:00:00");
  }

  // A new session key, and the request's "encryption" with it sealed by the system's public key.
  std::pair<json, Klucz> szyfrowanie() {
    json cert = certyfikat("SymmetricKeyEncryption");
    auto der = krypto::ZBase64(wartoscTekstowa(cert, "certificate"));
    if (!der) {
      b.ostatniWyjatek_ = "Nieczytelny certyfikat klucza publicznego systemu Wefo.";
      throw Koniec{Wyjatek};
    }
    // 32 random bytes make an AES-256 key and 16 the starting block. The system gets the key
    // sealed with its public key; the plain key is returned to the caller, who must keep it if
    // anything is to be encrypted or decrypted later.
    Klucz k{krypto::LosoweBajty(32), krypto::LosoweBajty(16)};
    json j = {{"encryptedSymmetricKey", krypto::Base64(krypto::RsaOaepSzyfruj(*der, k.aes))},
              {"initializationVector", krypto::Base64(k.iv)},
              {"publicKeyId", cert.value("publicKeyId", "")}};
    return {j, k};
  }

  static json formCode(const std::string& kod, const std::string& wersja) {
    // "FA (3)" is the form FA in its third variant.
    std::string wartosc = kod.substr(0, kod.find(" ("));
    return {{"systemCode", kod}, {"schemaVersion", wersja}, {"value", wartosc}};
  }

  // The status the system reports, as one description: the text, its
  // details, and for a duplicate the number the invoice already has.
  static std::pair<long long, std::string> status(const json& j) {
    // An answer without a status object gives code 0 and no text, which is neither in progress nor
    // done. The parts of the description are joined by CR LF, so one detail after "Error" reads
    // "Error\r\ndetail".
    if (!j.contains("status") || !j["status"].is_object()) return {0, ""};
    const json& s = j["status"];
    long long kod = s.contains("code") && s["code"].is_number_integer() ? s["code"].get<long long>() : 0;
    std::string opis = wartoscTekstowa(s, "description");
    if (s.contains("details") && s["details"].is_array())
      for (const json& d : s["details"])
        if (d.is_string()) opis += (opis.empty() ? "" : "\r\n") + d.get<std::string>();
    if (s.contains("extensions") && s["extensions"].is_object()) {
      std::string org = wartoscTekstowa(s["extensions"], "originalKsefNumber");
      if (!org.empty()) opis += (opis.empty() ? "" : "\r\n") + std::string(KlientWefo::PrzedNumeremPierwotnym) + org;
    }
    return {kod, opis};
  }

  int OpenOnlineSession(Tablica& a) {
    auto [opis, k] = szyfrowanie();
    json w = {{"formCode", formCode(tekstArgumentu(a, 0), tekstArgumentu(a, 1))}, {"encryption", opis}};
    json o = zadanie("POST", "/sessions/online", dostep(), w.dump(), {201, 200});
    const std::string numer = wartoscTekstowa(o, "referenceNumber");
    wymagajNumeru(numer, "sesji");
    // SendOnlineSessionInvoice finds the key under this number, so a session can be used only by
    // the object that opened it.
    b.klucze_[numer] = k;
    wpisz(a, 2, numer);
    return Ok;
  }

  int SendOnlineSessionInvoice(Tablica& a) {
    const std::string sesja = tekstArgumentu(a, 0);
    wymagajNumeru(sesja, "sesji");
    auto k = b.klucze_.find(sesja);
    if (k == b.klucze_.end()) {
      b.ostatniWyjatek_ = "Sesja " + sesja + " nie została otwarta w tym programie. Otwórz nową sesję.";
      return Wyjatek;
    }
    // An online session takes an invoice of at most 1 MB; a bigger file is not read whole.
    const std::string xml = WczytajPlikBinarnie(tekstArgumentu(a, 1), 1'000'000);
    // The same key and starting block serve all invoices of the session, because the system
    // received them once, at the opening.
    const std::string szyfr = krypto::AesCbcSzyfruj(k->second.aes, k->second.iv, xml);
    // The plain and the encrypted form are each described by size and hash, so xml must not be
    // altered between these lines: both descriptions refer to the same bytes.
    json w = {{"invoiceHash", krypto::Base64(krypto::Sha256(xml))},
              {"invoiceSize", xml.size()},
              {"encryptedInvoiceHash", krypto::Base64(krypto::Sha256(szyfr))},
              {"encryptedInvoiceSize", szyfr.size()},
              {"encryptedInvoiceContent", krypto::Base64(szyfr)}};
    json o = zadanie("POST", "/sessions/online/" + sesja + "/invoices", dostep(), w.dump(), {202, 200});
    const std::string numer = wartoscTekstowa(o, "referenceNumber");
    wymagajNumeru(numer, "faktury");
    wpisz(a, 2, numer);
    return Ok;
  }

  int CloseOnlineSession(Tablica& a) {
    const std::string sesja = tekstArgumentu(a, 0);
    wymagajNumeru(sesja, "sesji");
    zadanie("POST", "/sessions/online/" + sesja + "/close", dostep(), "", {204, 200});
    // The key goes after the close has succeeded. A failed close throws before this line and can
    // be tried again; once the key is gone, further sending to the session is refused.
    b.klucze_.erase(sesja);
    return Ok;
  }

  int OpenBatchSession(Tablica& a) {
    const std::string zip = WczytajPlikBinarnie(tekstArgumentu(a, 2));
    if (zip.empty()) {
      b.ostatniWyjatek_ = "Paczka faktur \"" + tekstArgumentu(a, 2) + "\" jest pusta.";
      return Wyjatek;
    }
    auto [opis, k] = szyfrowanie();
    // At least 1, as a step of 0 would keep the loop below from ending.
    const size_t n = std::max<size_t>(b.u_.rozmiarCzesci, 1);
    std::vector<std::string> czesci;
    json lista = json::array();
    // Cuts the package and encrypts each piece by itself: 25 bytes with n at 10 give pieces of 10,
    // 10 and 5. The ordinal number is the count after the push, so it starts at 1.
    for (size_t od = 0; od < zip.size(); od += n) {
      czesci.push_back(krypto::AesCbcSzyfruj(k.aes, k.iv, std::string_view(zip).substr(od, n)));
      lista.push_back({{"ordinalNumber", czesci.size()},
                       {"fileName", "part_" + std::to_string(czesci.size()) + ".zip.aes"},
                       {"fileSize", czesci.back().size()},
                       {"fileHash", krypto::Base64(krypto::Sha256(czesci.back()))}});
    }
    // The package is described as it was before cutting and encryption, the parts as they will be
    // uploaded.
    json w = {{"formCode", formCode(tekstArgumentu(a, 0), tekstArgumentu(a, 1))},
              {"batchFile", {{"fileSize", zip.size()}, {"fileHash", krypto::Base64(krypto::Sha256(zip))}, {"fileParts", lista}}},
              {"encryption", opis}};
    json o = zadanie("POST", "/sessions/batch", dostep(), w.dump(), {201, 200});
    const std::string numer = wartoscTekstowa(o, "referenceNumber");
    wymagajNumeru(numer, "sesji");
    // One slot per part, filled by the ordinal number in the answer rather than by its order.
    // Numbers outside the range are ignored, and a slot left without an address is caught by the
    // loop that follows.
    std::vector<Czesc> doWyslania(czesci.size());
    if (o.contains("partUploadRequests") && o["partUploadRequests"].is_array())
      for (const json& z : o["partUploadRequests"]) {
        long long lp = z.contains("ordinalNumber") && z["ordinalNumber"].is_number_integer() ? z["ordinalNumber"].get<long long>() : 0;
        if (lp < 1 || lp > static_cast<long long>(czesci.size())) continue;
        Czesc& c = doWyslania[static_cast<size_t>(lp - 1)];
        c.url = wartoscTekstowa(z, "url");
        c.metoda = wartoscTekstowa(z, "method");
        if (c.metoda.empty()) c.metoda = "PUT";
        if (z.contains("headers") && z["headers"].is_object())
          for (const auto& [nazwa, wartosc] : z["headers"].items())
            // A header that could start another line is not sent.
            if (wartosc.is_string() && (nazwa + wartosc.get<std::string>()).find_first_of("\r\n:") == std::string::npos)
              c.naglowki.push_back(nazwa + ": " + wartosc.get<std::string>());
        c.dane = std::move(czesci[static_cast<size_t>(lp - 1)]);
      }
    for (const auto& c : doWyslania)
      if (c.url.empty() || (c.metoda != "PUT" && c.metoda != "POST")) {
        b.ostatniWyjatek_ = "System Wefo nie podał, gdzie wysłać wszystkie części paczki.";
        return Wyjatek;
      }
    // The batch is put in place after every part has its address, so a refused answer leaves
    // whatever batch was there before. The key is not kept, because the parts are already
    // encrypted.
    b.wsad_ = numer;
    b.czesci_ = std::move(doWyslania);
    wpisz(a, 3, numer);
    return Ok;
  }

  int UploadBatchSession(Tablica&) {
    // Works on the batch left by the last successful OpenBatchSession. After a complete upload the
    // number is cleared, so a second call is refused here.
    if (b.wsad_.empty()) {
      b.ostatniWyjatek_ = "Nie otwarto sesji wsadowej: nie ma czego wysłać.";
      return Wyjatek;
    }
    // The links carry their own key: no token goes with a part.
    for (const auto& c : b.czesci_) {
      ZadanieHttp z;
      z.metoda = c.metoda;
      z.url = c.url;
      z.naglowki = c.naglowki;
      z.naglowki.push_back("Content-Type: application/octet-stream");
      z.tresc = c.dane;
      // Sent through wyslij directly, since the address is complete and does not start with the
      // API's own. A failed part throws and leaves the batch in place, so another call begins
      // again from the first part.
      wyslij(z, {201, 200});
    }
    b.wsad_.clear();
    b.czesci_.clear();
    return Ok;
  }

  // Tells the system that the package is complete. The upload is not checked here; the caller has
  // to have finished it first.
  int CloseBatchSession(Tablica& a) {
    const std::string sesja = tekstArgumentu(a, 0);
    wymagajNumeru(sesja, "sesji");
    zadanie("POST", "/sessions/batch/" + sesja + "/close", dostep(), "", {204, 200});
    return Ok;
  }

  int GetSessionStatus(Tablica& a) {
    const std::string sesja = tekstArgumentu(a, 0);
    wymagajNumeru(sesja, "sesji");
    // The code and text describe the session as a whole; how its invoices fared is read by
    // GetSessionInvoices.
    auto [kod, opis] = status(zadanie("GET", "/sessions/" + sesja, dostep(), "", {200}));
    wpisz(a, 1, kod);
    wpisz(a, 2, opis);
    return Ok;
  }

  // Shared by the list and the single query, so both read an entry the same way. An absent ordinal
  // number becomes 0 and an absent text stays empty.
  static FakturaSesji fakturaSesji(const json& f) {
    FakturaSesji w;
    w.lp = f.contains("ordinalNumber") && f["ordinalNumber"].is_number_integer() ? f["ordinalNumber"].get<long long>() : 0;
    w.numerReferencyjny = wartoscTekstowa(f, "referenceNumber");
    w.numerFaktury = wartoscTekstowa(f, "invoiceNumber");
    w.skrot = wartoscTekstowa(f, "invoiceHash");
    w.data = wartoscTekstowa(f, "invoicingDate");
    w.numerWefo = wartoscTekstowa(f, "ksefNumber");
    std::tie(w.kod, w.opis) = status(f);
    return w;
  }

  int GetSessionInvoices(Tablica& a) {
    const std::string sesja = tekstArgumentu(a, 0);
    wymagajNumeru(sesja, "sesji");
    // Emptied before the request, so after a failure ReadSessionInvoice finds no entries of an
    // earlier session.
    b.fakturySesji_.clear();
    std::vector<FakturaSesji> lista;
    std::string dalej;
    // The system pages the list; a page limit keeps a looping answer from running forever.
    if (b.adres_.empty()) {
      b.ostatniWyjatek_ = "Nie wybrano środowiska Wefo.";
      return Wyjatek;
    }
    // Goes through wyslij and not zadanie because the continuation token travels as a header of
    // its own. At 1000 entries a page the limit allows ten million invoices.
    for (int strona = 0; strona < 10000; ++strona) {
      ZadanieHttp z;
      z.url = b.adres_ + "/sessions/" + sesja + "/invoices?pageSize=1000";
      z.naglowki = {"Accept: application/json", "Authorization: Bearer " + dostep()};
      if (!dalej.empty()) {
        // A token with a line break could start another header, so paging stops there with the
        // pages read so far.
        if (dalej.find_first_of("\r\n") != std::string::npos) break;
        z.naglowki.push_back("x-continuation-token: " + dalej);
      }
      OdpowiedzHttp o = wyslij(z, {200});
      json j = json::parse(o.tresc);
      if (j.contains("invoices") && j["invoices"].is_array())
        for (const json& f : j["invoices"]) lista.push_back(fakturaSesji(f));
      dalej = wartoscTekstowa(j, "continuationToken");
      if (dalej.empty()) break;
    }
    // Set after the last page, so a failure midway does not leave part of a list to be read.
    b.fakturySesji_ = std::move(lista);
    return Ok;
  }

  int ReadSessionInvoice(Tablica& a) {
    // Indexes start at 0, and a missing argument counts as -1. Both ends of the range answer
    // KoniecListy, which is how the caller learns that it has read everything.
    long long i = arg(a, 0).calkowitaLub(-1);
    if (i < 0 || i >= static_cast<long long>(b.fakturySesji_.size())) return KoniecListy;
    const FakturaSesji& f = b.fakturySesji_[static_cast<size_t>(i)];
    wpisz(a, 1, f.lp);
    wpisz(a, 2, f.numerReferencyjny);
    wpisz(a, 3, f.numerFaktury);
    wpisz(a, 4, f.skrot);
    wpisz(a, 5, f.data);
    wpisz(a, 6, f.numerWefo);
    wpisz(a, 7, f.kod);
    wpisz(a, 8, f.opis);
    return Ok;
  }

  int GetSessionInvoice(Tablica& a) {
    const std::string sesja = tekstArgumentu(a, 0), faktura = tekstArgumentu(a, 1);
    wymagajNumeru(sesja, "sesji");
    wymagajNumeru(faktura, "faktury");
    FakturaSesji f = fakturaSesji(zadanie("GET", "/sessions/" + sesja + "/invoices/" + faktura, dostep(), "", {200}));
    // The order of the results differs from ReadSessionInvoice: here 2 is the invoice number and 5
    // the reference number, there 2 is the reference number and 3 the invoice number.
    wpisz(a, 2, f.numerFaktury);
    wpisz(a, 3, f.skrot);
    wpisz(a, 4, f.numerWefo);
    wpisz(a, 5, f.numerReferencyjny);
    wpisz(a, 6, f.kod);
    wpisz(a, 7, f.opis);
    wpisz(a, 8, f.data);
    return Ok;
  }

  // A document the system sends with its hash is taken only when it matches.
  void sprawdzSkrot(const OdpowiedzHttp& o, const std::string& co) {
    // The header holds a Base64 SHA-256 of the body. The comparison is made when the header is
    // present; an answer without it is passed on as it came.
    std::string h = o.naglowek("x-ms-meta-hash");
    if (!h.empty() && h != krypto::Base64(krypto::Sha256(o.tresc))) {
      b.ostatniWyjatek_ = co + " pobrany z systemu Wefo nie zgadza się ze swoim skrótem. Spróbuj pobrać go ponownie.";
      throw Koniec{Wyjatek};
    }
  }

  int GetUpo(Tablica& a) {
    const std::string sesja = tekstArgumentu(a, 0), faktura = tekstArgumentu(a, 1);
    wymagajNumeru(sesja, "sesji");
    wymagajNumeru(faktura, "faktury");
    OdpowiedzHttp o = surowe("GET", "/sessions/" + sesja + "/invoices/" + faktura + "/upo", dostep(), "", {200}, "", "application/xml");
    // Checked before anything is written, so a damaged receipt does not replace a file already at
    // the target path.
    sprawdzSkrot(o, "Dokument UPO");
    ZapiszPlikAtomowo(tekstArgumentu(a, 2), o.tresc);
    return Ok;
  }

  json filtry(const std::string& rola, const std::string& od, const std::string& do_) {
    return {{"subjectType", rola}, {"dateRange", {{"dateType", "Issue"}, {"from", dataIso(od, false)}, {"to", dataIso(do_, true)}}}};
  }

  static Podsumowanie podsumowanie(const json& f) {
    Podsumowanie p;
    p.skrot = wartoscTekstowa(f, "invoiceHash");
    p.data = wartoscTekstowa(f, "invoicingDate");
    p.numerWefo = wartoscTekstowa(f, "ksefNumber");
    if (f.contains("formCode") && f["formCode"].is_object()) p.wersja = wartoscTekstowa(f["formCode"], "schemaVersion");
    return p;
  }

  int QueryInvoicesMetadata(Tablica& a) {
    // The filter is built first: a bad date throws here, before the list of an earlier query is
    // cleared.
    const std::string w = filtry(tekstArgumentu(a, 0), tekstArgumentu(a, 1), tekstArgumentu(a, 2)).dump();
    b.podsumowania_.clear();
    std::vector<Podsumowanie> lista;
    for (int strona = 0; strona < 10000; ++strona) {
      // pageOffset counts pages, not invoices, so it grows by 1 whatever the page size.
      json j = zadanie("POST", "/invoices/query/metadata?sortOrder=Asc&pageSize=" + std::to_string(b.u_.stronaZapytania) + "&pageOffset=" + std::to_string(strona), dostep(), w, {200});
      if (j.contains("invoices") && j["invoices"].is_array())
        for (const json& f : j["invoices"]) lista.push_back(podsumowanie(f));
      // A hasMore that is missing or not a boolean ends the paging, like false.
      if (!(j.contains("hasMore") && j["hasMore"].is_boolean() && j["hasMore"].get<bool>())) break;
    }
    b.podsumowania_ = std::move(lista);
    return Ok;
  }

  int ReadInvoiceSummary(Tablica& a) {
    long long i = arg(a, 0).calkowitaLub(-1);
    if (i < 0 || i >= static_cast<long long>(b.podsumowania_.size())) return KoniecListy;
    const Podsumowanie& p = b.podsumowania_[static_cast<size_t>(i)];
    wpisz(a, 1, p.skrot);
    wpisz(a, 2, p.data);
    wpisz(a, 3, p.numerWefo);
    wpisz(a, 4, p.wersja);
    return Ok;
  }

  int GetInvoice(Tablica& a) {
    const std::string numer = tekstArgumentu(a, 0);
    // The number becomes part of the path, so its form is tested before the request is made.
    if (!Wefo::poprawnyNumerWefo(numer)) {
      b.ostatniWyjatek_ = "Nieprawidłowy numer Wefo: \"" + numer + "\".";
      return Wyjatek;
    }
    OdpowiedzHttp o = surowe("GET", "/invoices/ksef/" + numer, dostep(), "", {200}, "", "application/xml");
    sprawdzSkrot(o, "Plik faktury");
    ZapiszPlikAtomowo(tekstArgumentu(a, 1), o.tresc);
    return Ok;
  }

  int StartInvoicesExport(Tablica& a) {
    // Built before the key, so a wrong date ends the call without any request.
    json f = filtry(tekstArgumentu(a, 0), tekstArgumentu(a, 1), tekstArgumentu(a, 2));
    auto [opis, k] = szyfrowanie();
    json o = zadanie("POST", "/invoices/exports", dostep(), json{{"encryption", opis}, {"filters", f}}.dump(), {201, 200, 202});
    const std::string numer = wartoscTekstowa(o, "referenceNumber");
    wymagajNumeru(numer, "eksportu");
    // DownloadInvoicesExport needs this key to decrypt the parts, so the export can be fetched
    // only by the object that started it.
    b.klucze_[numer] = k;
    wpisz(a, 3, numer);
    return Ok;
  }

  // Waits for the system to prepare the package; its description once ready.
  json paczkaEksportu(const std::string& numer) {
    for (int i = 0;; ++i) {
      json j = zadanie("GET", "/invoices/exports/" + numer, dostep(), "", {200});
      auto [kod, opis] = status(j);
      // A 200 without a package object does not count as ready; it falls through to the next test
      // and ends as an error of the system.
      if (kod == 200 && j.contains("package") && j["package"].is_object()) return j["package"];
      // 100 is the only status of a package still in the making; any other ends the wait.
      if (kod != kWToku) {
        BladWefo w;
        w.numerReferencyjny = numer;
        w.szczegoly.push_back(SzczegolBledu{static_cast<int>(kod), opis, {}});
        b.ostatniBladWefo_ = std::move(w);
        throw Koniec{BladSystemu};
      }
      // The same limit as for the sign-in: odpytan polls, with a pause between them but none after
      // the last.
      if (i + 1 >= b.u_.odpytan) {
        bladSieci(0, "Przygotowanie paczki faktur trwa zbyt długo. Spróbuj ponownie później.");
        throw Koniec{Czas};
      }
      pauza();
    }
  }

  // Removes a temporary file or folder however the download ends.
  struct Sprzatanie {
    std::filesystem::path p;
    ~Sprzatanie() {
      // The error_code form is used because an exception must not leave a destructor; a file that
      // cannot be removed is left behind silently.
      std::error_code e;
      if (!p.empty()) std::filesystem::remove_all(p, e);
    }
  };

  int DownloadInvoicesExport(Tablica& a) {
    const std::string numer = tekstArgumentu(a, 0);
    wymagajNumeru(numer, "eksportu");
    const std::filesystem::path cel = tekstArgumentu(a, 1);
    auto k = b.klucze_.find(numer);
    if (k == b.klucze_.end()) {
      b.ostatniWyjatek_ = "Eksport " + numer + " nie został rozpoczęty w tym programie. Rozpocznij nowy eksport.";
      return Wyjatek;
    }
    const Klucz klucz = k->second;
    json paczka = paczkaEksportu(numer);
    std::vector<json> czesci;
    if (paczka.contains("parts") && paczka["parts"].is_array())
      for (const json& c : paczka["parts"]) czesci.push_back(c);
    auto lp = [](const json& c) { return c.contains("ordinalNumber") && c["ordinalNumber"].is_number_integer() ? c["ordinalNumber"].get<long long>() : 0; };
    // The parts are pieces of one zip, so they have to be joined by ordinal number, whatever order
    // the answer lists them in. A part without a number sorts as 0.
    std::sort(czesci.begin(), czesci.end(), [&](const json& x, const json& y) { return lp(x) < lp(y); });
    std::string zip;
    for (const json& c : czesci) {
      const std::string nr = std::to_string(lp(c));
      ZadanieHttp z;
      z.url = wartoscTekstowa(c, "url");
      z.naglowki = {"Accept: application/octet-stream"};
      // The part's address is used as given, and no access token is sent with it.
      OdpowiedzHttp o = wyslij(z, {200});
      // Each part is checked as sent, then as deciphered: a changed part never reaches the unpacking.
      if (o.tresc.size() != c.value("encryptedPartSize", 0ull) || krypto::Base64(krypto::Sha256(o.tresc)) != wartoscTekstowa(c, "encryptedPartHash")) {
        b.ostatniWyjatek_ = "Część " + nr + " paczki faktur nie zgadza się ze skrótem podanym przez system Wefo. Paczka została odrzucona.";
        return Wyjatek;
      }
      std::string jawna;
      try {
        // Each part was encrypted by itself from the same starting block, so it is decrypted alone
        // and then appended.
        jawna = krypto::AesCbcDeszyfruj(klucz.aes, klucz.iv, o.tresc);
      } catch (const std::exception&) {
        b.ostatniWyjatek_ = "Nie można odszyfrować części " + nr + " paczki faktur. Paczka została odrzucona.";
        return Wyjatek;
      }
      if (jawna.size() != c.value("partSize", 0ull) || krypto::Base64(krypto::Sha256(jawna)) != wartoscTekstowa(c, "partHash")) {
        b.ostatniWyjatek_ = "Część " + nr + " paczki faktur nie zgadza się ze skrótem podanym przez system Wefo. Paczka została odrzucona.";
        return Wyjatek;
      }
      zip += jawna;
    }
    // Both objects exist before anything is written, so the zip and the unpacked folder are
    // removed on an early exit as well.
    Sprzatanie plik{GETTEMPFILENAME({}, "wefo-eksport-")};
    Sprzatanie folder{GETTEMPFILENAME({}, "wefo-eksport-")};
    ZapiszPlikAtomowo(plik.p, zip);
    Rozpakuj(plik.p, folder.p);
    // Only what the package may hold reaches the folder: invoices named by
    // their numbers and the metadata file, the latter last.
    std::vector<std::filesystem::path> faktury;
    bool meta = false;
    for (const auto& e : std::filesystem::directory_iterator(folder.p)) {
      const std::string n = e.path().filename().string();
      if (n == "_metadata.json") meta = true;
      else if (e.is_regular_file() && n.size() > 4 && n.substr(n.size() - 4) == ".xml" && Wefo::poprawnyNumerWefo(n.substr(0, n.size() - 4)))
        faktury.push_back(e.path());
      else
        Diagnostyka::trace(Wartosc("Wefo: pominięto plik paczki eksportu \"" + n + "\""));
    }
    std::filesystem::create_directories(cel);
    // The folder is read through before the target is touched, so an unpacking that fails leaves
    // cel unchanged.
    for (const auto& f : faktury) ZapiszPlikAtomowo(PlikWFolderze(cel, f.filename().string()), WczytajPlikBinarnie(f));
    if (meta) ZapiszPlikAtomowo(cel / "_metadata.json", WczytajPlikBinarnie(folder.p / "_metadata.json"));
    // The key is dropped as the last step. After a failed part or write the same export can be
    // downloaded again without starting a new one.
    b.klucze_.erase(numer);
    return Ok;
  }

  // ---- verification links

  int BuildInvoiceVerificationUrl(Tablica& a) {
    if (b.identyfikator_.empty()) {
      b.ostatniWyjatek_ = "Nie wybrano środowiska Wefo.";
      return Wyjatek;
    }
    // An empty fourth argument means the company selected with the environment; a given one lets
    // the link name another seller.
    std::string nip = tekstArgumentu(a, 3).empty() ? b.identyfikator_ : tekstArgumentu(a, 3);
    wpisz(a, 2, LinkFaktury(HostKodowQr(b.srodowisko_), nip, tekstArgumentu(a, 1), tekstArgumentu(a, 0)));
    return Ok;
  }

  int BuildCertificateVerificationUrl(Tablica& a) {
    if (b.identyfikator_.empty()) {
      b.ostatniWyjatek_ = "Nie wybrano środowiska Wefo.";
      return Wyjatek;
    }
    const std::string haslo = tekstArgumentu(a, 3);
    // The password is registered with Diagnostyka before the files are read or the link is built.
    if (!haslo.empty()) Diagnostyka::zarejestrujSekret(haslo);
    auto cert = WefoCertyfikaty::tresc(tekstArgumentu(a, 1));
    auto klucz = WefoCertyfikaty::tresc(tekstArgumentu(a, 2));
    if (!cert || cert->empty()) {
      b.ostatniWyjatek_ = "Nie można odczytać certyfikatu \"" + tekstArgumentu(a, 1) + "\".";
      return Wyjatek;
    }
    if (!klucz || klucz->empty()) {
      b.ostatniWyjatek_ = "Nie można odczytać klucza prywatnego \"" + tekstArgumentu(a, 2) + "\".";
      return Wyjatek;
    }
    std::string nip = tekstArgumentu(a, 5).empty() ? b.identyfikator_ : tekstArgumentu(a, 5);
    // The selected identifier and nip are passed separately: the first is the company signed in,
    // the second may name another seller and equals the first when the argument is empty.
    wpisz(a, 4, LinkCertyfikatu(HostKodowQr(b.srodowisko_), b.identyfikator_, nip, *cert, *klucz, haslo, tekstArgumentu(a, 0)));
    return Ok;
  }
};

BibliotekaWefo2::BibliotekaWefo2() = default;

// The object is made at the first call and shared by all callers, and with it the tokens, the keys
// and the fetched lists.
BibliotekaWefo2& BibliotekaWefo2::instancja() {
  static BibliotekaWefo2 b;
  return b;
}

void BibliotekaWefo2::wyczysc() {
  // The settings are saved across the reset. Everything else goes back to its starting state,
  // including tokens, session keys and the waiting time after a 429.
  Ustawienia u = u_;
  *this = BibliotekaWefo2();
  u_ = u;
}

std::string BibliotekaWefo2::adresApi(const std::string& srodowisko) {
  // The simulator on the loopback stands in for every environment.
  if (const char* s = std::getenv("WEFO_ADRES_API"); s && *s && DozwolonyAdres(s) && std::string(s).rfind("http://127.0.0.1", 0) == 0)
    return s;
  // Reached when the variable is unset or empty, is refused by DozwolonyAdres or does not begin
  // with the loopback address.
  return Wefo::adresApiSrodowiska(srodowisko);
}

namespace {
using Operacja = int (BibliotekaWefo2::Impl::*)(Tablica&);
const std::map<std::string, Operacja, std::less<>>& operacje() {
  using I = BibliotekaWefo2::Impl;
  // Built once, on first use. The keys must be in capitals, because wywolaj and ma look up the
  // name after wielkie has raised it.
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
      {"OPENONLINESESSION", &I::OpenOnlineSession},
      {"SENDONLINESESSIONINVOICE", &I::SendOnlineSessionInvoice},
      {"CLOSEONLINESESSION", &I::CloseOnlineSession},
      {"OPENBATCHSESSION", &I::OpenBatchSession},
      {"UPLOADBATCHSESSION", &I::UploadBatchSession},
      {"CLOSEBATCHSESSION", &I::CloseBatchSession},
      {"GETSESSIONSTATUS", &I::GetSessionStatus},
      {"GETSESSIONINVOICES", &I::GetSessionInvoices},
      {"READSESSIONINVOICE", &I::ReadSessionInvoice},
      {"GETSESSIONINVOICE", &I::GetSessionInvoice},
      {"GETUPO", &I::GetUpo},
      {"QUERYINVOICESMETADATA", &I::QueryInvoicesMetadata},
      {"READINVOICESUMMARY", &I::ReadInvoiceSummary},
      {"GETINVOICE", &I::GetInvoice},
      {"STARTINVOICESEXPORT", &I::StartInvoicesExport},
      {"DOWNLOADINVOICESEXPORT", &I::DownloadInvoicesExport},
      {"BUILDINVOICEVERIFICATIONURL", &I::BuildInvoiceVerificationUrl},
      {"BUILDCERTIFICATEVERIFICATIONURL", &I::BuildCertificateVerificationUrl},
  };
  return m;
}

std::string wielkie(std::string_view s) {
  std::string w(s);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (auto& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w;
}
}  // namespace

bool BibliotekaWefo2::ma(std::string_view operacja) const {
  std::string k = wielkie(operacja);
  // These two switches are handled in wywolaj ahead of the table, so they have to be named here as
  // well.
  return operacje().count(k) || k == "SETDIAGNOSTICS" || k == "FORCEPROXY";
}

int BibliotekaWefo2::wywolaj(std::string_view operacja, Tablica& a) {
  // Names are matched without regard to case, so "GetUpo" and "GETUPO" run the same operation.
  std::string k = wielkie(operacja);
  if (k == "SETDIAGNOSTICS") {
    diagnostyka_ = logiczna(a, 0);
    return Ok;
  }
  if (k == "FORCEPROXY") {
    // Proxies come from the system's own settings (the environment); forced, no request goes without one.
    proxy_ = logiczna(a, 0);
    return Ok;
  }
  auto it = operacje().find(k);
  // An unknown name returns before the stored errors are cleared, so they still describe the last
  // operation that ran.
  if (it == operacje().end()) return NieObslugiwana;
  Impl impl{*this};
  // The operations that read the last error must not wipe it first, hence the test of the name's
  // beginning. A new operation named GETLAST... falls under the same rule.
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
    // The details were stored where Koniec was thrown. Other exceptions bring just their text,
    // which is saved below for GetLastException.
    return e.kod;
  } catch (const std::exception& e) {
    ostatniWyjatek_ = e.what();
    return Wyjatek;
  }
}

}  // namespace wefo2
