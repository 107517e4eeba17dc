#include "Symulator.h"

#include <fnmatch.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "Narzedzia.h"
#include "XmlKsef.h"

namespace ksefsym {

using json = nlohmann::json;
using httplib::Request;
using httplib::Response;

namespace {

const std::int64_t kMinuta = 60000, kGodzina = 60 * kMinuta, kDzien = 24 * kGodzina;
const std::vector<std::string> kWszystkieUprawnienia = {"InvoiceWrite", "InvoiceRead", "Introspection",
                                                        "CredentialsRead", "CredentialsManage"};

// Descriptions of the documented error codes.
const std::map<int, std::string> kOpisy = {
    {9101, "Nieprawidłowy dokument."},
    {21001, "Nieczytelna treść."},
    {21111, "Nieprawidłowe wyzwanie autoryzacyjne."},
    {21115, "Nieprawidłowy certyfikat."},
    {21117, "Nieprawidłowy identyfikator podmiotu dla wskazanego typu kontekstu."},
    {21155, "Przekroczono dozwoloną liczbę faktur w sesji."},
    {21157, "Nieprawidłowy rozmiar części pakietu."},
    {21161, "Przekroczono dozwoloną liczbę części pakietu."},
    {21164, "Faktura o podanym identyfikatorze nie istnieje."},
    {21173, "Brak sesji o wskazanym numerze referencyjnym."},
    {21175, "Wynik zapytania o podanym identyfikatorze nie istnieje."},
    {21178, "Nie znaleziono UPO dla podanych kryteriów."},
    {21180, "Status sesji nie pozwala na wykonanie operacji."},
    {21181, "Nieprawidłowe żądanie eksportu faktur."},
    {21182, "Osiągnięto limit trwających eksportów."},
    {21183, "Zakres filtrowania wykracza poza dostępny zakres danych."},
    {21205, "Pakiet nie może być pusty."},
    {21208, "Czas oczekiwania na requesty upload lub finish został przekroczony."},
    {21217, "Nieprawidłowe kodowanie znaków."},
    {21301, "Brak autoryzacji."},
    {21304, "Brak uwierzytelnienia."},
    {21401, "Dokument nie jest zgodny ze schemą (xsd)."},
    {21402, "Nieprawidłowy rozmiar pliku."},
    {21403, "Nieprawidłowy skrót pliku."},
    {21405, "Błąd walidacji danych wejściowych."},
    {21406, "Konflikt podpisu i typu uwierzytelnienia."},
    {21418, "Przekazany token kontynuacji ma nieprawidłowy format."},
    {21470, "Przesłany identyfikator klucza jest nieznany lub wskazuje na wycofany klucz."},
};

std::string opisKodu(int kod) {
  auto it = kOpisy.find(kod);
  return it == kOpisy.end() ? "Błąd." : it->second;
}

// Thrown by a handler to answer 400 with the documented exception body.
struct Blad400 {
  int kod;
  std::vector<std::string> szczegoly;
};
[[noreturn]] void odmow(int kod, std::string szczegol = "") {
  Blad400 b{kod, {}};
  if (!szczegol.empty()) b.szczegoly.push_back(std::move(szczegol));
  throw b;
}

std::string kwota(std::int64_t setne) {
  const bool minus = setne < 0;
  const std::uint64_t v = minus ? static_cast<std::uint64_t>(-setne) : static_cast<std::uint64_t>(setne);
  std::string u = std::to_string(v % 100);
  return (minus ? "-" : "") + std::to_string(v / 100) + "." + (u.size() < 2 ? "0" + u : u);
}

json liczba(std::int64_t setne) { return json::parse(kwota(setne)); }

const char* typFaktury(const std::string& rodzaj) {
  static const std::map<std::string, const char*> m = {{"VAT", "Vat"},       {"ZAL", "Zal"},        {"KOR", "Kor"},
                                                       {"ROZ", "Roz"},       {"UPR", "Upr"},        {"KOR_ZAL", "KorZal"},
                                                       {"KOR_ROZ", "KorRoz"}};
  auto it = m.find(rodzaj);
  return it == m.end() ? "Vat" : it->second;
}

struct Klucz {
  KluczRsa rsa;
  std::set<std::string> uzycia;
  std::string certificateId, publicKeyId;
};

struct Wyzwanie {
  std::int64_t ms = 0;
  bool uzyte = false;
};

struct TokenKsef {
  std::string nip, numer;
  std::vector<std::string> uprawnienia;
};

struct Uwierzytelnienie {
  std::string numer, nip, metoda, kategoria, kodMetody, nazwaMetody;
  std::string tokenOperacji;
  std::int64_t start = 0, operacjaDo = 0;
  int kod = 100;
  std::string opis = "Uwierzytelnianie w toku";
  std::vector<std::string> szczegoly;
  int wToku = 0;
  bool odebrane = false, uniewaznione = false;
  std::string odswiezajacy;
  std::int64_t odswiezajacyDo = 0, ostatnieOdswiezenie = 0;
  std::vector<std::string> uprawnienia;
  std::string numerTokena, skrotDokumentu;  // what the receipts name
};

struct Dostep {
  std::string numerUwierzytelnienia;
  std::int64_t wazneDo = 0;
};

struct FakturaSesji {
  int lp = 0;
  std::string numer, nazwaPliku, skrot, numerFaktury, numerKsef, upo, xml;
  std::int64_t przyjeta = 0, nadania = 0, zapisu = 0;
  int kod = 100;
  std::string opis;
  std::vector<std::string> szczegoly;
  json rozszerzenia;
  bool offline = false;
  int wToku = 0;
};

struct Czesc {
  int lp = 0;
  std::int64_t rozmiar = 0;
  std::string skrot, klucz;
  std::optional<Bajty> dane;
};

struct Sesja {
  std::string numer, nip, numerUwierzytelnienia;
  bool wsadowa = false;
  Schematy::Rodzaj rodzaj = Schematy::Rodzaj::FA3;
  std::string systemCode;
  Bajty kluczAes, iv;
  bool kluczOk = false;
  int kod = 100;
  std::string opis;
  std::vector<std::string> szczegoly;
  std::int64_t utworzona = 0, zmieniona = 0, wazna = 0;
  std::vector<FakturaSesji> faktury;
  std::string upo, numerUpo;
  int wToku = 0;
  bool offline = false;
  std::vector<Czesc> czesci;
  std::int64_t rozmiarPaczki = 0;
  std::string skrotPaczki;
};

struct Faktura {
  std::string numerKsef, xml, skrot, numerSesji, numerReferencyjny, skrotKorygowanej, systemCode;
  DaneFaktury d;
  std::int64_t przyjeta = 0, nadania = 0, zapisu = 0;
  bool offline = false;
};

struct Eksport {
  std::string numer, nip;
  int kod = 100;
  std::string opis;
  std::vector<std::string> szczegoly;
  json paczka;
  std::int64_t zakonczony = 0;
  int wToku = 0;
};

struct Plik {
  std::string dane, typ;
  std::int64_t wazneDo = 0;
};

struct Usterka {
  std::string rodzaj, metoda, sciezka;
  int razy = 1;
  json parametry;
};

struct Zapis {
  json j;
};

}  // namespace

bool srodowiskoPrzyjmuje(const std::string& srodowisko, const std::string& systemCode) {
  return systemCode == "FA (3)" || (systemCode == "FA (2)" && srodowisko == "test");
}

struct Symulator::Stan {
  UstawieniaSymulatora ust;
  std::unique_ptr<Schematy> schematy;
  httplib::Server serwer;
  std::thread watek;
  std::once_flag polaczony;
  int port = 0;
  std::mutex m;
  std::condition_variable zatrzymany;
  bool stop = false;
  Bajty sekretJwt = losoweBajty(32);

  std::vector<Klucz> klucze;
  std::map<std::string, Wyzwanie> wyzwania;
  std::map<std::string, TokenKsef> tokeny;
  std::map<std::string, Uwierzytelnienie> uwierzytelnienia;
  std::map<std::string, std::string> tokenyOperacji, odswiezajace;  // token -> authentication
  std::map<std::string, Dostep> dostepy;
  std::map<std::string, Sesja> sesje;
  std::vector<Faktura> repozytorium;
  std::map<std::string, std::size_t> poNumerze;  // e-invoice number -> repository index
  std::map<std::string, std::size_t> duplikaty;  // seller|kind|number -> repository index
  std::map<std::string, Eksport> eksporty;
  std::map<std::string, Plik> pliki;  // download key -> content
  std::map<std::string, std::pair<std::string, int>> wysylki;  // upload key -> (session, part)
  std::deque<Usterka> usterki;
  std::vector<json> zadania;
  int odpytaniaWToku = 0;
  std::int64_t waznoscDostepu = 15 * kMinuta;

  std::string adres() const { return "http://" + ust.host + ":" + std::to_string(port); }

  // --- keys -----------------------------------------------------------------

  // The key of each usage, made side by side: making an RSA key is the slow part of a start.
  void dodajKlucze() {
    auto zrob = [](const char* uzycie, const char* nazwa) {
      Klucz k;
      k.rsa = nowyKluczRsa(nazwa, terazMs());
      k.uzycia = {uzycie};
      k.certificateId = base64(sha256(k.rsa.certyfikatDer));
      k.publicKeyId = base64(sha256(k.rsa.kluczPublicznyDer));
      return k;
    };
    auto token = std::async(std::launch::async, zrob, "KsefTokenEncryption", "Ministerstwo Finansów (symulator) - token");
    klucze.push_back(zrob("SymmetricKeyEncryption", "Ministerstwo Finansów (symulator) - klucz sesji"));
    klucze.push_back(token.get());
  }

  // The text decrypted by an accepted key of the usage: the one named, or any of them.
  std::optional<Bajty> odszyfrujRsa(const std::string& uzycie, const json& publicKeyId, const Bajty& szyfr) {
    for (const auto& k : klucze) {
      if (!k.uzycia.count(uzycie)) continue;
      if (publicKeyId.is_string() && publicKeyId.get<std::string>() != k.publicKeyId) continue;
      if (auto w = rsaOdszyfruj(k.rsa.klucz.get(), szyfr)) return w;
    }
    return std::nullopt;
  }

  void sprawdzIdentyfikatorKlucza(const std::string& uzycie, const json& publicKeyId) {
    if (publicKeyId.is_null()) return;
    if (!publicKeyId.is_string()) odmow(21405, "Pole 'publicKeyId' musi być tekstem.");
    const std::string id = publicKeyId.get<std::string>();
    for (const auto& k : klucze)
      if (k.publicKeyId == id && k.uzycia.count(uzycie)) return;
    odmow(21470, "Klucz o identyfikatorze " + id + " nie jest wspierany.");
  }

  // --- faults -----------------------------------------------------------------

  std::optional<Usterka> wezUsterke(const std::string& rodzaj, const std::string& metoda, const std::string& sciezka,
                                    bool http) {
    for (auto it = usterki.begin(); it != usterki.end(); ++it) {
      const bool statusowa = it->rodzaj.rfind("status-", 0) == 0;
      if (http == statusowa) continue;
      if (!http && it->rodzaj != rodzaj) continue;
      if (!it->metoda.empty() && it->metoda != "*" && it->metoda != metoda) continue;
      if (!it->sciezka.empty() && it->sciezka != "*" && fnmatch(it->sciezka.c_str(), sciezka.c_str(), 0) != 0) continue;
      Usterka u = *it;
      if (it->razy > 0 && --it->razy == 0) usterki.erase(it);
      return u;
    }
    return std::nullopt;
  }

  // --- answers ------------------------------------------------------------------

  static std::string sladId() { return hex(losoweBajty(16), false); }

  static void wyslij(Response& res, int status, const json& j, const char* typ = "application/json") {
    res.status = status;
    res.set_content(j.dump(), typ);
  }

  static bool problemDetails(const Request& req) { return req.get_header_value("X-Error-Format") == "problem-details"; }

  static void odpowiedz400(const Request& req, Response& res, const Blad400& b) {
    const std::string teraz = dataCzasUtc(terazMs());
    if (problemDetails(req)) {
      json e = {{"code", b.kod}, {"description", opisKodu(b.kod)}};
      if (!b.szczegoly.empty()) e["details"] = b.szczegoly;
      wyslij(res, 400,
             {{"title", "Bad Request"},
              {"status", 400},
              {"instance", req.path},
              {"detail", "Żądanie jest nieprawidłowe."},
              {"errors", json::array({e})},
              {"timestamp", teraz},
              {"traceId", sladId()}},
             "application/problem+json");
      return;
    }
    json d = {{"exceptionCode", b.kod}, {"exceptionDescription", opisKodu(b.kod)}};
    d["details"] = b.szczegoly.empty() ? json(nullptr) : json(b.szczegoly);
    wyslij(res, 400,
           {{"exception",
             {{"exceptionDetailList", json::array({d})},
              {"referenceNumber", numerReferencyjny("EX", terazMs())},
              {"serviceCode", "00-" + sladId() + "-" + hex(losoweBajty(8), false) + "-00"},
              {"serviceCtx", "srvSYMUL"},
              {"serviceName", "ksef-symulator"},
              {"timestamp", teraz}}}});
  }

  static void odpowiedz401(const Request& req, Response& res, const std::string& szczegol) {
    wyslij(res, 401,
           {{"title", "Unauthorized"},
            {"status", 401},
            {"detail", szczegol},
            {"instance", req.path},
            {"traceId", sladId()},
            {"timestamp", dataCzasUtc(terazMs())}},
           "application/problem+json");
  }

  static void odpowiedz403(const Request& req, Response& res, const std::vector<std::string>& wymagane,
                           const std::vector<std::string>& posiadane, const std::string& powod = "missing-permissions") {
    json j = {{"title", "Forbidden"},
              {"status", 403},
              {"detail", "Brak wymaganych uprawnień do wykonania operacji w bieżącym kontekście."},
              {"instance", req.path},
              {"reasonCode", powod},
              {"traceId", sladId()},
              {"timestamp", dataCzasUtc(terazMs())}};
    if (powod == "missing-permissions")
      j["security"] = {{"requiredAnyOfPermissions", wymagane}, {"presentPermissions", posiadane}};
    wyslij(res, 403, j, "application/problem+json");
  }

  static void odpowiedz429(const Request& req, Response& res, int sekundy) {
    const std::string tresc = "Przekroczono limit żądań. Spróbuj ponownie po " + std::to_string(sekundy) + " sekundach.";
    res.set_header("Retry-After", std::to_string(sekundy));
    if (problemDetails(req)) {
      wyslij(res, 429,
             {{"title", "Too Many Requests"},
              {"status", 429},
              {"instance", req.path},
              {"detail", tresc},
              {"timestamp", dataCzasUtc(terazMs())},
              {"traceId", sladId()}},
             "application/problem+json");
    } else {
      wyslij(res, 429, {{"status", {{"code", 429}, {"description", "Too Many Requests"}, {"details", {tresc}}}}});
    }
  }

  // An injected HTTP fault, or Unhandled to go on with the request.
  httplib::Server::HandlerResponse usterkaHttp(const Request& req, Response& res) {
    if (req.path.rfind("/symulator/", 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
    std::optional<Usterka> u;
    {
      std::lock_guard<std::mutex> l(m);
      u = wezUsterke("", req.method, req.path, true);
    }
    if (!u) return httplib::Server::HandlerResponse::Unhandled;
    const json& p = u->parametry;
    const std::string& r = u->rodzaj;
    if (r == "czas") {
      // A slow answer: held (until the simulator stops), then served as usual.
      std::unique_lock<std::mutex> l(m);
      zatrzymany.wait_for(l, std::chrono::milliseconds(p.value("milisekundy", 30000)), [&] { return stop; });
      return httplib::Server::HandlerResponse::Unhandled;
    }
    if (r == "400") {
      Blad400 b{p.value("kod", 21405), p.value("szczegoly", std::vector<std::string>{})};
      odpowiedz400(req, res, b);
    } else if (r == "401") {
      odpowiedz401(req, res, p.value("szczegol", "Wymagane jest uwierzytelnienie."));
    } else if (r == "403") {
      odpowiedz403(req, res, {"InvoiceWrite"}, {}, p.value("powod", "missing-permissions"));
    } else if (r == "429") {
      odpowiedz429(req, res, p.value("retryAfter", 30));
    } else if (r == "500") {
      wyslij(res, 500,
             {{"title", "Internal Server Error"},
              {"status", 500},
              {"detail", "Wystąpił nieoczekiwany błąd serwera."},
              {"instance", req.path},
              {"traceId", sladId()},
              {"timestamp", dataCzasUtc(terazMs())}},
             "application/problem+json");
    } else if (r == "html") {
      res.status = p.value("status", 200);
      res.set_content(
          "<!DOCTYPE html>\n<html><head><title>Przerwa techniczna</title></head>"
          "<body><h1>Przerwa techniczna</h1><p>System jest chwilowo niedostępny.</p></body></html>\n",
          "text/html; charset=utf-8");
    } else {  // "http": any status with the body given
      res.status = p.value("status", 503);
      res.set_content(p.value("tresc", ""), p.value("typ", "text/plain"));
    }
    return httplib::Server::HandlerResponse::Handled;
  }

  // --- tokens --------------------------------------------------------------------

  std::string jwt(const json& tresc) {
    const std::string naglowek = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    const std::string dane = naglowek + "." + base64Url(tresc.dump());
    return dane + "." + base64Url(hmacSha256(sekretJwt, dane));
  }

  static std::string bearer(const Request& req) {
    const std::string a = req.get_header_value("Authorization");
    return a.rfind("Bearer ", 0) == 0 ? a.substr(7) : "";
  }

  // The sign-in behind the access token of a request, or a 401 answer.
  Uwierzytelnienie* zalogowany(const Request& req, Response& res) {
    const std::string t = bearer(req);
    auto it = dostepy.find(t);
    if (t.empty() || it == dostepy.end()) {
      odpowiedz401(req, res, t.empty() ? "Wymagane jest uwierzytelnienie." : "Token dostępowy jest nieprawidłowy.");
      return nullptr;
    }
    if (it->second.wazneDo <= terazMs()) {
      odpowiedz401(req, res, "Token dostępowy wygasł.");
      return nullptr;
    }
    return &uwierzytelnienia.at(it->second.numerUwierzytelnienia);
  }

  bool uprawniony(const Request& req, Response& res, const Uwierzytelnienie& u, const std::vector<std::string>& wymagane) {
    for (const auto& w : wymagane)
      if (std::find(u.uprawnienia.begin(), u.uprawnienia.end(), w) != u.uprawnienia.end()) return true;
    odpowiedz403(req, res, wymagane, u.uprawnienia);
    return false;
  }

  // --- requests --------------------------------------------------------------------

  static json cialo(const Request& req) {
    try {
      json j = json::parse(req.body);
      if (!j.is_object()) odmow(21405, "Treść żądania musi być obiektem JSON.");
      return j;
    } catch (const json::parse_error&) {
      odmow(21405, "Treść żądania nie jest poprawnym dokumentem JSON.");
    }
  }

  static const json& pole(const json& j, const char* nazwa, json::value_t typ) {
    static const json brak;
    auto it = j.find(nazwa);
    if (it == j.end() || it->is_null()) odmow(21405, std::string("Pole '") + nazwa + "' jest wymagane.");
    const bool zgodny = it->type() == typ || (typ == json::value_t::number_integer && it->is_number_integer()) ||
                        (typ == json::value_t::number_float && it->is_number());
    if (!zgodny) odmow(21405, std::string("Pole '") + nazwa + "' ma nieprawidłowy typ.");
    return it != j.end() ? *it : brak;
  }

  static std::string tekstPola(const json& j, const char* nazwa) { return pole(j, nazwa, json::value_t::string); }

  static Bajty base64Pola(const json& j, const char* nazwa) {
    auto b = zBase64(tekstPola(j, nazwa));
    if (!b) odmow(21405, std::string("Pole '") + nazwa + "' nie jest poprawnym tekstem Base64.");
    return *b;
  }

  static std::string skrotPola(const json& j, const char* nazwa) {
    std::string s = tekstPola(j, nazwa);
    auto b = zBase64(s);
    if (s.size() != 44 || !b || b->size() != 32)
      odmow(21405, std::string("Pole '") + nazwa + "' musi być skrótem SHA-256 w Base64.");
    return s;
  }

  static std::int64_t rozmiarPola(const json& j, const char* nazwa) {
    const json& v = pole(j, nazwa, json::value_t::number_integer);
    const std::int64_t r = v.get<std::int64_t>();
    if (r < 1) odmow(21405, std::string("Pole '") + nazwa + "' musi być większe od zera.");
    return r;
  }

  static int liczbaParametru(const Request& req, const char* nazwa, int domyslna, int od, int doo) {
    if (!req.has_param(nazwa)) return domyslna;
    const std::string t = req.get_param_value(nazwa);
    int v = 0;
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos ||
        (v = std::stoi(t)) < od || v > doo)
      odmow(21405, std::string("Parametr '") + nazwa + "' musi być liczbą od " + std::to_string(od) + " do " +
                       std::to_string(doo) + ".");
    return v;
  }

  // Continuation tokens are opaque: the offset of the next page.
  static std::size_t kontynuacja(const Request& req) {
    const std::string t = req.get_header_value("x-continuation-token");
    if (t.empty()) return 0;
    auto b = zBase64(t);
    if (!b || b->rfind("od:", 0) != 0 || b->size() < 4 || b->find_first_not_of("0123456789", 3) != std::string::npos ||
        b->size() > 12)
      odmow(21418);
    return std::stoul(b->substr(3));
  }
  static json nastepnaStrona(std::size_t od, std::size_t ile, std::size_t razem) {
    return od + ile < razem ? json(base64("od:" + std::to_string(od + ile))) : json(nullptr);
  }

  std::string nowyPlik(std::string dane, std::string typ, std::int64_t waznosc) {
    const std::int64_t teraz = terazMs();
    for (auto it = pliki.begin(); it != pliki.end();) it = it->second.wazneDo <= teraz ? pliki.erase(it) : std::next(it);
    const std::string klucz = hex(losoweBajty(16), false);
    pliki[klucz] = Plik{std::move(dane), std::move(typ), teraz + waznosc};
    return klucz;
  }

  void zapiszPlik(const std::filesystem::path& wzgledna, const std::string& dane) {
    const auto p = ust.katalog / wzgledna;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary) << dane;
  }

  // --- security and sign-in -----------------------------------------------------------

  void kluczePubliczne(const Request&, Response& res) {
    json w = json::array();
    for (const auto& k : klucze)
      w.push_back({{"certificate", base64(k.rsa.certyfikatDer)},
                   {"certificateId", k.certificateId},
                   {"publicKeyId", k.publicKeyId},
                   {"validFrom", dataCzasUtc(k.rsa.waznyOdMs)},
                   {"validTo", dataCzasUtc(k.rsa.waznyDoMs)},
                   {"usage", std::vector<std::string>(k.uzycia.begin(), k.uzycia.end())}});
    wyslij(res, 200, w);
  }

  void wyzwanie(const Request& req, Response& res) {
    const std::int64_t teraz = terazMs();
    for (auto it = wyzwania.begin(); it != wyzwania.end();)
      it = it->second.ms + 10 * kMinuta < teraz ? wyzwania.erase(it) : std::next(it);
    const std::string c = numerReferencyjny("CR", teraz);
    wyzwania[c] = Wyzwanie{teraz, false};
    wyslij(res, 200,
           {{"challenge", c},
            {"timestamp", dataCzasUtc(teraz)},
            {"timestampMs", teraz},
            {"clientIp", req.remote_addr.empty() ? "127.0.0.1" : req.remote_addr}});
  }

  // A challenge is good once, for ten minutes.
  std::optional<Wyzwanie> zuzyjWyzwanie(const std::string& c) {
    auto it = wyzwania.find(c);
    if (it == wyzwania.end() || it->second.uzyte || it->second.ms + 10 * kMinuta < terazMs()) return std::nullopt;
    it->second.uzyte = true;
    return it->second;
  }

  Uwierzytelnienie& noweUwierzytelnienie(const std::string& nip, const char* metoda, const char* kategoria,
                                         const char* kod, const char* nazwa) {
    const std::int64_t teraz = terazMs();
    Uwierzytelnienie u;
    u.numer = numerReferencyjny("AU", teraz);
    u.nip = nip;
    u.metoda = metoda, u.kategoria = kategoria, u.kodMetody = kod, u.nazwaMetody = nazwa;
    u.start = teraz;
    u.operacjaDo = teraz + 15 * kMinuta;
    u.wToku = odpytaniaWToku;
    u.tokenOperacji = jwt({{"token-type", "OperationToken"},
                           {"operation-reference-number", u.numer},
                           {"exp", (teraz + 15 * kMinuta) / 1000},
                           {"iat", teraz / 1000},
                           {"iss", "ksef-symulator"}});
    tokenyOperacji[u.tokenOperacji] = u.numer;
    return uwierzytelnienia[u.numer] = u;
  }

  void zakoncz(Uwierzytelnienie& u, int kod, std::string opis, std::string szczegol = "") {
    if (auto f = wezUsterke("status-uwierzytelnienia", "", "", false)) {
      kod = f->parametry.value("kod", 500);
      opis = f->parametry.value("opis", kod == 550 ? "Operacja została anulowana przez system" : "Nieznany błąd");
      szczegol = f->parametry.value("szczegol", kod == 550 ? "Przetwarzanie zostało przerwane z przyczyn wewnętrznych "
                                                             "systemu. Spróbuj ponownie"
                                                           : "");
    }
    u.kod = kod;
    u.opis = std::move(opis);
    u.szczegoly.clear();
    if (!szczegol.empty()) u.szczegoly.push_back(std::move(szczegol));
  }

  static void odpowiedzUwierzytelnienie(Response& res, const Uwierzytelnienie& u) {
    wyslij(res, 202,
           {{"referenceNumber", u.numer},
            {"authenticationToken", {{"token", u.tokenOperacji}, {"validUntil", dataCzasUtc(u.operacjaDo)}}}});
  }

  void kontekstNip(const json& kontekst) {
    if (!kontekst.is_object()) odmow(21405, "Pole 'contextIdentifier' jest wymagane.");
    const std::string typ = tekstPola(kontekst, "type");
    if (typ != "Nip") odmow(21405, "Symulator obsługuje wyłącznie kontekst Nip.");
    if (!poprawnyNip(tekstPola(kontekst, "value"))) odmow(21405, "Pole 'contextIdentifier.value' nie jest numerem NIP.");
  }

  void logowanieTokenem(const Request& req, Response& res) {
    const json j = cialo(req);
    const std::string challenge = tekstPola(j, "challenge");
    const json& kontekst = pole(j, "contextIdentifier", json::value_t::object);
    kontekstNip(kontekst);
    const Bajty szyfr = base64Pola(j, "encryptedToken");
    const json publicKeyId = j.value("publicKeyId", json());
    sprawdzIdentyfikatorKlucza("KsefTokenEncryption", publicKeyId);
    auto w = zuzyjWyzwanie(challenge);
    if (!w) odmow(21111);
    Uwierzytelnienie& u = noweUwierzytelnienie(kontekst["value"].get<std::string>(), "Token", "Token", "token", "Token KSeF");
    // What the token and its time say is settled at once; the status shows it.
    const auto jawny = odszyfrujRsa("KsefTokenEncryption", publicKeyId, szyfr);
    const auto kreska = jawny ? jawny->rfind('|') : std::string::npos;
    const char* kZly = "Uwierzytelnianie zakończone niepowodzeniem z powodu błędnego tokenu";
    if (kreska == std::string::npos) {
      zakoncz(u, 450, kZly, "Nieprawidłowy token");
    } else if (jawny->substr(kreska + 1) != std::to_string(w->ms)) {
      zakoncz(u, 450, kZly, "Nieprawidłowy czas tokena");
    } else if (auto t = tokeny.find(jawny->substr(0, kreska)); t == tokeny.end()) {
      zakoncz(u, 450, kZly, "Nieprawidłowy token");
    } else if (t->second.nip != u.nip) {
      zakoncz(u, 415, "Uwierzytelnianie zakończone niepowodzeniem", "Brak przypisanych uprawnień");
    } else {
      u.uprawnienia = t->second.uprawnienia;
      u.numerTokena = t->second.numer;
      zakoncz(u, 200, "Uwierzytelnianie zakończone sukcesem");
    }
    odpowiedzUwierzytelnienie(res, u);
  }

  void logowaniePodpisem(const Request& req, Response& res) {
    const PodpisanyWniosek w = sprawdzWniosekXades(req.body, *schematy);
    if (w.kodBledu) odmow(w.kodBledu, w.szczegol);
    if (w.typKontekstu != "Nip") odmow(21405, "Symulator obsługuje wyłącznie kontekst Nip.");
    if (!zuzyjWyzwanie(w.challenge)) odmow(21111);
    const auto c = cechyCertyfikatu(w.certyfikatDer);
    if (!c) odmow(21115);
    const bool pieczec = !c->identyfikatorOrganizacji.empty();
    Uwierzytelnienie& u =
        noweUwierzytelnienie(w.nipKontekstu, pieczec ? "QualifiedSeal" : "QualifiedSignature", "XadesSignature",
                             pieczec ? "eSeal" : "eSignature",
                             pieczec ? "Pieczęć kwalifikowana" : "Podpis kwalifikowany");
    u.skrotDokumentu = base64(sha256(req.body));
    const char* kCert = "Uwierzytelnianie zakończone niepowodzeniem z powodu błędu certyfikatu";
    const std::int64_t teraz = terazMs();
    // The subject named in the certificate must be the context itself.
    static const std::regex kNipOsoby("(TINPL|NIP).*?(\\d{10})"), kNipFirmy("(VATPL).*?(\\d{10})");
    std::smatch m;
    std::string nip;
    if (std::regex_search(c->numerSeryjnyPodmiotu, m, kNipOsoby)) nip = m[2];
    if (nip.empty() && std::regex_search(c->identyfikatorOrganizacji, m, kNipFirmy)) nip = m[2];
    if (teraz < c->odMs || teraz > c->doMs) {
      zakoncz(u, 460, kCert, "Nieważny certyfikat");
    } else if (c->bityKlucza < (c->kluczRsa ? 2048 : 256)) {
      zakoncz(u, 460, kCert, "Niepoprawny certyfikat");
    } else if (w.typPodmiotu != "certificateSubject" || nip != u.nip) {
      zakoncz(u, 415, "Uwierzytelnianie zakończone niepowodzeniem", "Brak przypisanych uprawnień");
    } else {
      u.uprawnienia = kWszystkieUprawnienia;
      zakoncz(u, 200, "Uwierzytelnianie zakończone sukcesem");
    }
    odpowiedzUwierzytelnienie(res, u);
  }

  Uwierzytelnienie* operacja(const Request& req, Response& res) {
    auto it = tokenyOperacji.find(bearer(req));
    if (it == tokenyOperacji.end()) {
      odpowiedz401(req, res, "Wymagany jest token operacji uwierzytelnienia.");
      return nullptr;
    }
    return &uwierzytelnienia.at(it->second);
  }

  json opisUwierzytelnienia(Uwierzytelnienie& u, bool odpytanie) {
    int kod = u.kod;
    std::string opis = u.opis;
    std::vector<std::string> szczegoly = u.szczegoly;
    if (u.wToku > 0) {
      if (odpytanie) --u.wToku;
      kod = 100, opis = "Uwierzytelnianie w toku", szczegoly.clear();
    } else if (u.uniewaznione) {
      kod = 425, opis = "Uwierzytelnienie unieważnione";
      szczegoly = {"Uwierzytelnienie i powiązane refresh tokeny zostały unieważnione przez użytkownika"};
    }
    json status = {{"code", kod}, {"description", opis}};
    if (!szczegoly.empty()) status["details"] = szczegoly;
    json j = {{"startDate", dataCzasUtc(u.start)},
              {"authenticationMethod", u.metoda},
              {"authenticationMethodInfo",
               {{"category", u.kategoria}, {"code", u.kodMetody}, {"displayName", u.nazwaMetody}}},
              {"status", status},
              {"isTokenRedeemed", u.odebrane}};
    if (u.ostatnieOdswiezenie) j["lastTokenRefreshDate"] = dataCzasUtc(u.ostatnieOdswiezenie);
    if (u.odebrane) j["refreshTokenValidUntil"] = dataCzasUtc(u.odswiezajacyDo);
    return j;
  }

  void stanUwierzytelnienia(const Request& req, Response& res) {
    Uwierzytelnienie* u = operacja(req, res);
    if (!u) return;
    if (req.matches[1] != u->numer)
      odmow(21304, "Operacja uwierzytelniania o numerze referencyjnym " + std::string(req.matches[1]) +
                       " nie została znaleziona.");
    wyslij(res, 200, opisUwierzytelnienia(*u, true));
  }

  std::string nowyDostep(const Uwierzytelnienie& u, std::int64_t& wazneDo) {
    const std::int64_t teraz = terazMs();
    wazneDo = teraz + waznoscDostepu;
    const std::string t = jwt({{"token-type", "ContextToken"},
                               {"context-identifier-type", "Nip"},
                               {"context-identifier-value", u.nip},
                               {"authentication-method", u.metoda},
                               {"permissions", u.uprawnienia},
                               {"jti", hex(losoweBajty(8), false)},
                               {"exp", wazneDo / 1000},
                               {"iat", teraz / 1000},
                               {"iss", "ksef-symulator"}});
    dostepy[t] = Dostep{u.numer, wazneDo};
    return t;
  }

  void odbierzTokeny(const Request& req, Response& res) {
    Uwierzytelnienie* u = operacja(req, res);
    if (!u) return;
    if (u->odebrane) odmow(21301, "Tokeny dla operacji uwierzytelniania " + u->numer + " zostały już pobrane.");
    const int kod = u->wToku > 0 ? 100 : u->kod;
    if (kod != 200)
      odmow(21301, "Status uwierzytelniania (" + std::to_string(kod) + ") nie pozwala na pobranie tokenów.");
    const std::int64_t teraz = terazMs();
    u->odebrane = true;
    u->odswiezajacyDo = teraz + 7 * kDzien;
    u->odswiezajacy = jwt({{"token-type", "RefreshToken"},
                           {"operation-reference-number", u->numer},
                           {"jti", hex(losoweBajty(8), false)},
                           {"exp", u->odswiezajacyDo / 1000},
                           {"iat", teraz / 1000},
                           {"iss", "ksef-symulator"}});
    odswiezajace[u->odswiezajacy] = u->numer;
    std::int64_t wazneDo = 0;
    const std::string dostep = nowyDostep(*u, wazneDo);
    wyslij(res, 200,
           {{"accessToken", {{"token", dostep}, {"validUntil", dataCzasUtc(wazneDo)}}},
            {"refreshToken", {{"token", u->odswiezajacy}, {"validUntil", dataCzasUtc(u->odswiezajacyDo)}}}});
  }

  void odswiez(const Request& req, Response& res) {
    auto it = odswiezajace.find(bearer(req));
    if (it == odswiezajace.end()) return odpowiedz401(req, res, "Wymagany jest token odświeżający.");
    Uwierzytelnienie& u = uwierzytelnienia.at(it->second);
    if (u.odswiezajacyDo <= terazMs()) return odpowiedz401(req, res, "Token odświeżający wygasł.");
    if (u.uniewaznione)
      odmow(21301, "Status uwierzytelniania (425) nie pozwala na odświeżenie tokenu dostępowego.");
    u.ostatnieOdswiezenie = terazMs();
    std::int64_t wazneDo = 0;
    const std::string dostep = nowyDostep(u, wazneDo);
    wyslij(res, 200, {{"accessToken", {{"token", dostep}, {"validUntil", dataCzasUtc(wazneDo)}}}});
  }

  void aktywneSesje(const Request& req, Response& res) {
    Uwierzytelnienie* ja = zalogowany(req, res);
    if (!ja) return;
    const int ile = liczbaParametru(req, "pageSize", 10, 10, 100);
    std::vector<Uwierzytelnienie*> lista;
    for (auto& [n, u] : uwierzytelnienia)
      if (u.nip == ja->nip && u.kod == 200 && u.odebrane && !u.uniewaznione) lista.push_back(&u);
    std::sort(lista.begin(), lista.end(), [](auto* a, auto* b) { return a->start > b->start; });
    const std::size_t od = kontynuacja(req);
    json items = json::array();
    for (std::size_t i = od; i < lista.size() && i < od + static_cast<std::size_t>(ile); ++i) {
      json j = opisUwierzytelnienia(*lista[i], false);
      j["referenceNumber"] = lista[i]->numer;
      j["isCurrent"] = lista[i] == ja;
      items.push_back(j);
    }
    wyslij(res, 200, {{"continuationToken", nastepnaStrona(od, ile, lista.size())}, {"items", items}});
  }

  void uniewaznijBiezaca(const Request& req, Response& res) {
    const std::string t = bearer(req);
    std::string numer;
    if (auto d = dostepy.find(t); d != dostepy.end() && d->second.wazneDo > terazMs()) numer = d->second.numerUwierzytelnienia;
    if (auto o = odswiezajace.find(t); o != odswiezajace.end()) numer = o->second;
    if (numer.empty()) return odpowiedz401(req, res, "Wymagane jest uwierzytelnienie.");
    uwierzytelnienia.at(numer).uniewaznione = true;
    res.status = 204;
  }

  void uniewaznijSesje(const Request& req, Response& res) {
    Uwierzytelnienie* ja = zalogowany(req, res);
    if (!ja) return;
    auto it = uwierzytelnienia.find(req.matches[1]);
    if (it == uwierzytelnienia.end() || it->second.nip != ja->nip)
      odmow(21405, "Sesja uwierzytelnienia " + std::string(req.matches[1]) + " nie została znaleziona.");
    it->second.uniewaznione = true;
    res.status = 204;
  }

  // --- sending ----------------------------------------------------------------------

  Sesja& nowaSesja(const Uwierzytelnienie& u, const json& j, bool wsadowa) {
    const json& formCode = pole(j, "formCode", json::value_t::object);
    const std::string systemCode = tekstPola(formCode, "systemCode");
    const auto rodzaj = rodzajFormularza(systemCode, tekstPola(formCode, "schemaVersion"), tekstPola(formCode, "value"));
    if (!rodzaj) odmow(21405, "Wskazany kod formularza nie jest wspierany.");
    if (!srodowiskoPrzyjmuje(ust.srodowisko, systemCode))
      odmow(21405, "Wskazany kod formularza " + systemCode + " nie jest przyjmowany w tym środowisku.");
    const json& szyfr = pole(j, "encryption", json::value_t::object);
    const Bajty klucz = base64Pola(szyfr, "encryptedSymmetricKey");
    const Bajty iv = base64Pola(szyfr, "initializationVector");
    const json publicKeyId = szyfr.value("publicKeyId", json());
    sprawdzIdentyfikatorKlucza("SymmetricKeyEncryption", publicKeyId);
    const std::int64_t teraz = terazMs();
    Sesja s;
    s.numer = numerReferencyjny(wsadowa ? "SB" : "SO", teraz);
    s.nip = u.nip;
    s.numerUwierzytelnienia = u.numer;
    s.wsadowa = wsadowa;
    s.rodzaj = *rodzaj;
    s.systemCode = systemCode;
    s.utworzona = s.zmieniona = teraz;
    s.wazna = teraz + 12 * kGodzina;
    const auto jawny = odszyfrujRsa("SymmetricKeyEncryption", publicKeyId, klucz);
    s.kluczOk = jawny && jawny->size() == 32 && iv.size() == 16;
    if (s.kluczOk) {
      s.kluczAes = *jawny;
      s.iv = iv;
      s.opis = wsadowa ? "Sesja wsadowa rozpoczęta" : "Sesja interaktywna otwarta";
    } else {
      s.kod = 415, s.opis = "Błąd odszyfrowania dostarczonego klucza";
    }
    return sesje[s.numer] = s;
  }

  void otworzOnline(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite"})) return;
    Sesja& s = nowaSesja(*u, cialo(req), false);
    wyslij(res, 201, {{"referenceNumber", s.numer}, {"validUntil", dataCzasUtc(s.wazna)}});
  }

  Sesja& sesjaKontekstu(const Uwierzytelnienie& u, const std::string& numer, std::optional<bool> wsadowa = {}) {
    auto it = sesje.find(numer);
    if (it == sesje.end() || it->second.nip != u.nip || (wsadowa && it->second.wsadowa != *wsadowa))
      odmow(21173, "Sesja o numerze referencyjnym " + numer + " nie została odnaleziona.");
    // An online session past its time closes by itself.
    if (!it->second.wsadowa && it->second.kod == 100 && it->second.wazna <= terazMs()) zamknijOnline(it->second);
    return it->second;
  }

  void przyjmijFaktureOnline(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1], false);
    const json j = cialo(req);
    const std::string skrot = skrotPola(j, "invoiceHash");
    const std::int64_t rozmiar = rozmiarPola(j, "invoiceSize");
    const std::string skrotSzyfru = skrotPola(j, "encryptedInvoiceHash");
    const std::int64_t rozmiarSzyfru = rozmiarPola(j, "encryptedInvoiceSize");
    const Bajty szyfr = base64Pola(j, "encryptedInvoiceContent");
    const bool offline = j.value("offlineMode", false);
    std::string korygowana;
    if (j.contains("hashOfCorrectedInvoice") && !j["hashOfCorrectedInvoice"].is_null())
      korygowana = skrotPola(j, "hashOfCorrectedInvoice");
    if (s.kod != 100)
      odmow(21180, "Status sesji " + std::to_string(s.kod) + " uniemożliwia wysyłkę faktur.");
    if (s.faktury.size() >= 10000)
      odmow(21155, "Sesja o numerze referencyjnym " + s.numer + " osiągnęła dozwolony limit liczby faktur 10000.");
    if (static_cast<std::int64_t>(szyfr.size()) != rozmiarSzyfru)
      odmow(21402, "Długość treści nie zgadza się z rozmiarem pliku.");
    if (base64(sha256(szyfr)) != skrotSzyfru) odmow(21403, "Skrót treści nie zgadza się ze skrótem pliku.");
    FakturaSesji& f = nowaFakturaSesji(s, skrot, "");
    f.offline = offline;
    if (auto jawna = aesOdszyfruj(s.kluczAes, s.iv, szyfr); !jawna) {
      odrzuc(f, 435, "Błąd odszyfrowania pliku");
    } else if (static_cast<std::int64_t>(jawna->size()) != rozmiar || base64(sha256(*jawna)) != skrot) {
      odrzuc(f, 430, "Błąd weryfikacji pliku faktury", "Skrót lub rozmiar faktury nie zgadza się z zadeklarowanym.");
    } else {
      przetworz(s, *u, f, *jawna, korygowana);
    }
    s.zmieniona = terazMs();
    wyslij(res, 202, {{"referenceNumber", f.numer}});
  }

  FakturaSesji& nowaFakturaSesji(Sesja& s, const std::string& skrot, const std::string& nazwaPliku) {
    FakturaSesji f;
    f.lp = static_cast<int>(s.faktury.size()) + 1;
    f.numer = numerReferencyjny("EE", terazMs());
    f.skrot = skrot;
    f.nazwaPliku = nazwaPliku;
    f.przyjeta = terazMs() - 2;
    f.wToku = odpytaniaWToku;
    s.faktury.push_back(f);
    return s.faktury.back();
  }

  static void odrzuc(FakturaSesji& f, int kod, std::string opis, std::string szczegol = "") {
    f.kod = kod;
    f.opis = std::move(opis);
    f.szczegoly.clear();
    if (!szczegol.empty()) f.szczegoly.push_back(std::move(szczegol));
  }

  // Checks one decrypted invoice as the system does and, when it passes, gives it its number.
  void przetworz(Sesja& s, const Uwierzytelnienie& u, FakturaSesji& f, const std::string& xml,
                 const std::string& korygowana) {
    f.xml = xml;
    if (xml.size() > 3000000 || (!s.wsadowa && xml.size() > 1000000))
      return odrzuc(f, 430, "Błąd weryfikacji pliku faktury", "Przekroczono dozwolony rozmiar faktury.");
    if (std::string blad = sprawdzZapis(xml); !blad.empty())
      return odrzuc(f, 430, "Błąd weryfikacji pliku faktury", blad);
    if (auto bledy = schematy->sprawdz(xml, s.rodzaj); !bledy.empty()) {
      odrzuc(f, 430, "Błąd weryfikacji pliku faktury");
      f.szczegoly = bledy;
      return;
    }
    const auto d = czytajFakture(xml);
    if (!d) return odrzuc(f, 430, "Błąd weryfikacji pliku faktury", "Nieprawidłowy element główny faktury.");
    f.numerFaktury = d->numer;
    if (auto w = wezUsterke("status-faktury", "", "", false)) {
      const int kod = w->parametry.value("kod", 500);
      if (kod == 440) {
        f.rozszerzenia = {{"originalSessionReferenceNumber",
                           w->parametry.value("originalSessionReferenceNumber", numerReferencyjny("SO", terazMs()))},
                          {"originalKsefNumber",
                           w->parametry.value("originalKsefNumber",
                                              numerKsef(d->nipSprzedawcy, "20260101", losowyHex(12)))}};
        return odrzuc(f, 440, "Duplikat faktury");
      }
      return odrzuc(f, kod, w->parametry.value("opis", kod == 550   ? "Operacja została anulowana przez system"
                                                       : kod == 500 ? "Nieznany błąd (500)"
                                                                    : "Błąd przetwarzania"),
                    w->parametry.value("szczegol", kod == 550 ? "Przetwarzanie zostało przerwane z przyczyn "
                                                                "wewnętrznych systemu. Spróbuj ponownie"
                                                              : ""));
    }
    if (d->zalacznik && !s.wsadowa && !f.offline)
      return odrzuc(f, 415, "Brak możliwości wysyłania faktury z załącznikiem");
    const bool samofakturowanie = d->samofakturowanie && d->typNabywcy == "Nip" && d->idNabywcy == u.nip;
    if (d->nipSprzedawcy != u.nip && !samofakturowanie) return odrzuc(f, 410, "Nieprawidłowy zakres uprawnień");
    const std::int64_t teraz = terazMs();
    if (d->dataWystawienia > dataPolska(teraz))
      return odrzuc(f, 450, "Błąd weryfikacji semantyki dokumentu faktury",
                    "Data wystawienia faktury (P_1) jest późniejsza niż data przyjęcia dokumentu do systemu KSeF.");
    const std::string klucz = d->nipSprzedawcy + "|" + d->rodzaj + "|" + d->numer;
    if (auto it = duplikaty.find(klucz); it != duplikaty.end()) {
      const Faktura& org = repozytorium[it->second];
      f.rozszerzenia = {{"originalSessionReferenceNumber", org.numerSesji}, {"originalKsefNumber", org.numerKsef}};
      return odrzuc(f, 440, "Duplikat faktury");
    }
    Faktura r;
    std::string techniczna;
    do {
      techniczna = losowyHex(12);
      r.numerKsef = numerKsef(d->nipSprzedawcy, dataPolska(f.przyjeta).erase(4, 1).erase(6, 1), techniczna);
    } while (poNumerze.count(r.numerKsef));
    r.xml = xml;
    r.skrot = f.skrot;
    r.numerSesji = s.numer;
    r.numerReferencyjny = f.numer;
    r.skrotKorygowanej = korygowana;
    r.systemCode = s.systemCode;
    r.d = *d;
    r.przyjeta = f.przyjeta;
    r.nadania = f.nadania = f.przyjeta + 1;
    r.zapisu = f.zapisu = f.przyjeta + 2;
    r.offline = f.offline;
    f.numerKsef = r.numerKsef;
    f.kod = 200, f.opis = "Sukces";
    Upo upo = upoSesji(s, u);
    upo.pozycje.push_back(pozycjaUpo(r));
    f.upo = zbudujUpo(upo);
    zapiszPlik(std::filesystem::path("faktury") / (r.numerKsef + ".xml"), xml);
    zapiszPlik(std::filesystem::path("upo") / (r.numerKsef + ".xml"), f.upo);
    poNumerze[r.numerKsef] = repozytorium.size();
    duplikaty[klucz] = repozytorium.size();
    repozytorium.push_back(std::move(r));
  }

  Upo upoSesji(const Sesja& s, const Uwierzytelnienie& u) const {
    Upo upo;
    upo.numerSesji = s.numer;
    upo.nipKontekstu = s.nip;
    upo.numerTokena = u.numerTokena;
    upo.skrotPodpisu = u.skrotDokumentu;
    upo.nazwaSchemy = s.rodzaj == Schematy::Rodzaj::FA2 ? "Schemat_FA(2)_v1-0E.xsd" : "Schemat_FA(3)_v1-0E.xsd";
    upo.kodFormularza = s.systemCode;
    return upo;
  }

  static PozycjaUpo pozycjaUpo(const Faktura& r) {
    return PozycjaUpo{r.d.nipSprzedawcy, r.numerKsef, r.d.numer, r.d.dataWystawienia, dataCzasUtc(r.przyjeta),
                      dataCzasUtc(r.nadania), r.skrot, r.offline ? "Offline" : "Online"};
  }

  // The session's receipt and final status once its invoices are settled.
  void rozlicz(Sesja& s) {
    int udane = 0;
    const Uwierzytelnienie& u = uwierzytelnienia.at(s.numerUwierzytelnienia);
    Upo upo = upoSesji(s, u);
    upo.opisStron = true;
    for (const auto& f : s.faktury)
      if (f.kod == 200) {
        ++udane;
        upo.pozycje.push_back(pozycjaUpo(repozytorium[poNumerze.at(f.numerKsef)]));
      }
    if (udane) {
      s.kod = 200;
      s.opis = s.wsadowa ? "Sesja wsadowa przetworzona pomyślnie" : "Sesja interaktywna przetworzona pomyślnie";
      s.numerUpo = numerReferencyjny("EU", terazMs());
      s.upo = zbudujUpo(upo);
      zapiszPlik(std::filesystem::path("upo") / (s.numerUpo + ".xml"), s.upo);
    } else {
      s.kod = 445, s.opis = "Błąd weryfikacji, brak poprawnych faktur";
    }
    if (auto f = wezUsterke("status-sesji", "", "", false)) {
      s.kod = f->parametry.value("kod", 500);
      s.opis = f->parametry.value("opis", "Nieznany błąd (" + std::to_string(s.kod) + ")");
      s.upo.clear(), s.numerUpo.clear();
    }
    s.wToku = odpytaniaWToku;
    s.zmieniona = terazMs();
  }

  void zamknijOnline(Sesja& s) {
    s.szczegoly.clear();
    if (s.faktury.empty()) {
      s.kod = 440, s.opis = "Sesja anulowana", s.szczegoly = {"Nie przesłano faktur"};
      s.zmieniona = terazMs();
      return;
    }
    rozlicz(s);
  }

  void zamknijSesjeOnline(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1], false);
    if (s.kod != 100) odmow(21180, "Status sesji " + std::to_string(s.kod) + " uniemożliwia jej zamknięcie.");
    zamknijOnline(s);
    res.status = 204;
  }

  void otworzWsadowa(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite"})) return;
    const json j = cialo(req);
    const json& plik = pole(j, "batchFile", json::value_t::object);
    const std::int64_t rozmiar = rozmiarPola(plik, "fileSize");
    if (rozmiar > 5000000000LL) odmow(21405, "Rozmiar paczki przekracza 5 GB.");
    const std::string skrot = skrotPola(plik, "fileHash");
    const json& czesci = pole(plik, "fileParts", json::value_t::array);
    if (czesci.empty()) odmow(21405, "Paczka musi mieć co najmniej jedną część.");
    if (czesci.size() > 50) odmow(21161, "Paczka może mieć najwyżej 50 części.");
    std::vector<Czesc> lista;
    std::set<int> numery;
    for (const json& c : czesci) {
      if (!c.is_object()) odmow(21405, "Część paczki musi być obiektem.");
      Czesc cz;
      cz.lp = static_cast<int>(rozmiarPola(c, "ordinalNumber"));
      cz.rozmiar = rozmiarPola(c, "fileSize");
      cz.skrot = skrotPola(c, "fileHash");
      if (cz.rozmiar > 100000000LL + 16)
        odmow(21157, "Rozmiar części " + std::to_string(cz.lp) + " przekroczył dozwolony rozmiar 100MB.");
      if (!numery.insert(cz.lp).second) odmow(21405, "Numery części paczki powtarzają się.");
      lista.push_back(cz);
    }
    if (*numery.rbegin() != static_cast<int>(numery.size())) odmow(21405, "Części paczki muszą być numerowane od 1.");
    Sesja& s = nowaSesja(*u, j, true);
    s.rozmiarPaczki = rozmiar;
    s.skrotPaczki = skrot;
    s.offline = j.value("offlineMode", false);
    // Twenty minutes for every declared part.
    s.wazna = s.utworzona + static_cast<std::int64_t>(lista.size()) * 20 * kMinuta;
    json zadania = json::array();
    for (auto& cz : lista) {
      cz.klucz = hex(losoweBajty(16), false);
      wysylki[cz.klucz] = {s.numer, cz.lp};
      zadania.push_back({{"ordinalNumber", cz.lp},
                         {"method", "PUT"},
                         {"url", adres() + "/wysylka/" + cz.klucz},
                         {"headers", {{"x-ms-blob-type", "BlockBlob"}}}});
    }
    std::sort(lista.begin(), lista.end(), [](const Czesc& a, const Czesc& b) { return a.lp < b.lp; });
    s.czesci = lista;
    wyslij(res, 201, {{"referenceNumber", s.numer}, {"partUploadRequests", zadania}});
  }

  void wyslijCzesc(const Request& req, Response& res) {
    auto it = wysylki.find(req.matches[1]);
    if (it == wysylki.end()) {
      res.status = 401;
      return;
    }
    Sesja& s = sesje.at(it->second.first);
    if (s.kod != 100 || s.wazna <= terazMs()) {
      res.status = 403;
      return;
    }
    for (auto& cz : s.czesci)
      if (cz.lp == it->second.second) cz.dane = req.body;
    s.zmieniona = terazMs();
    res.status = 201;
  }

  void zamknijSesjeWsadowa(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1], true);
    if (s.kod != 100) odmow(21180, "Status sesji " + std::to_string(s.kod) + " uniemożliwia jej zamknięcie.");
    if (s.wazna <= terazMs()) {
      s.kod = 440, s.opis = "Sesja anulowana", s.szczegoly = {"Przekroczono czas wysyłki"};
      odmow(21208, "Sesja anulowana, przekroczony czas wysyłki.");
    }
    for (const auto& cz : s.czesci) {
      if (!cz.dane) odmow(21205, "Nie przesłano zadeklarowanej '" + std::to_string(cz.lp) + "' części pliku.");
      if (static_cast<std::int64_t>(cz.dane->size()) != cz.rozmiar)
        odmow(21157, "Zadeklarowany rozmiar części '" + std::to_string(cz.lp) + "' nie zgadza się z rzeczywistym.");
    }
    przetworzPaczke(s, *u);
    res.status = 204;
  }

  void przetworzPaczke(Sesja& s, const Uwierzytelnienie& u) {
    auto koniec = [&](int kod, std::string opis) {
      s.kod = kod, s.opis = std::move(opis);
      s.wToku = odpytaniaWToku;
      s.zmieniona = terazMs();
    };
    if (!s.kluczOk) return koniec(415, "Błąd odszyfrowania dostarczonego klucza");
    Bajty zip;
    for (const auto& cz : s.czesci) {
      if (base64(sha256(*cz.dane)) != cz.skrot) return koniec(405, "Błąd weryfikacji poprawności dostarczonych elementów paczki");
      auto jawna = aesOdszyfruj(s.kluczAes, s.iv, *cz.dane);
      if (!jawna) return koniec(435, "Błąd odszyfrowania zaszyfrowanych części archiwum");
      zip += *jawna;
    }
    if (static_cast<std::int64_t>(zip.size()) != s.rozmiarPaczki || base64(sha256(zip)) != s.skrotPaczki)
      return koniec(405, "Błąd weryfikacji poprawności dostarczonych elementów paczki");
    auto wpisy = rozpakuj(zip, 10001, 3000000, 2000000000ULL);
    if (!wpisy) return koniec(430, "Błąd dekompresji pierwotnego archiwum");
    if (wpisy->size() > 10000) return koniec(420, "Przekroczony limit faktur w sesji");
    for (const auto& [nazwa, tresc] : *wpisy) {
      FakturaSesji& f = nowaFakturaSesji(s, base64(sha256(tresc)), nazwa);
      f.offline = s.offline;
      przetworz(s, u, f, tresc, "");
    }
    rozlicz(s);
  }

  // --- session status and receipts ----------------------------------------------------

  json opisFaktury(FakturaSesji& f, bool odpytanie) {
    json j = {{"ordinalNumber", f.lp},
              {"referenceNumber", f.numer},
              {"invoiceHash", f.skrot},
              {"invoicingDate", dataCzasUtc(f.przyjeta)},
              {"invoicingMode", f.offline ? "Offline" : "Online"}};
    if (!f.nazwaPliku.empty()) j["invoiceFileName"] = f.nazwaPliku;
    if (!f.numerFaktury.empty()) j["invoiceNumber"] = f.numerFaktury;
    if (f.wToku > 0) {
      if (odpytanie) --f.wToku;
      j["status"] = {{"code", 150}, {"description", "Trwa przetwarzanie"}};
      return j;
    }
    json status = {{"code", f.kod}, {"description", f.opis}};
    if (!f.szczegoly.empty()) status["details"] = f.szczegoly;
    if (!f.rozszerzenia.is_null()) status["extensions"] = f.rozszerzenia;
    j["status"] = status;
    if (f.kod == 200) {
      j["ksefNumber"] = f.numerKsef;
      j["acquisitionDate"] = dataCzasUtc(f.nadania);
      j["permanentStorageDate"] = dataCzasUtc(f.zapisu);
      const std::int64_t wygasa = terazMs() + kGodzina;
      j["upoDownloadUrl"] = adres() + "/pobierz/" + nowyPlik(f.upo, "application/xml", kGodzina);
      j["upoDownloadUrlExpirationDate"] = dataCzasUtc(wygasa);
    }
    return j;
  }

  void stanSesji(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite", "Introspection"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1]);
    int udane = 0, nieudane = 0;
    for (const auto& f : s.faktury) {
      if (f.wToku > 0) continue;
      f.kod == 200 ? ++udane : ++nieudane;
    }
    json j = {{"dateCreated", dataCzasUtc(s.utworzona)},
              {"dateUpdated", dataCzasUtc(s.zmieniona)},
              {"validUntil", dataCzasUtc(s.wazna)},
              {"invoiceCount", s.faktury.size()},
              {"successfulInvoiceCount", udane},
              {"failedInvoiceCount", nieudane}};
    if (s.wToku > 0) {
      --s.wToku;
      j["status"] = s.wsadowa ? json{{"code", 150}, {"description", "Trwa przetwarzanie"}}
                              : json{{"code", 170}, {"description", "Sesja interaktywna zamknięta"}};
    } else {
      j["status"] = {{"code", s.kod}, {"description", s.opis}};
      if (!s.szczegoly.empty()) j["status"]["details"] = s.szczegoly;
      if (!s.upo.empty())
        j["upo"] = {{"pages",
                     {{{"referenceNumber", s.numerUpo},
                       {"downloadUrl", adres() + "/v2/sessions/" + s.numer + "/upo/" + s.numerUpo},
                       {"downloadUrlExpirationDate", dataCzasUtc(terazMs() + kGodzina)}}}}};
    }
    wyslij(res, 200, j);
  }

  void fakturySesji(const Request& req, Response& res, bool tylkoBledne) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite", "Introspection"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1]);
    const int ile = liczbaParametru(req, "pageSize", 10, 10, 1000);
    const std::size_t od = kontynuacja(req);
    std::vector<FakturaSesji*> lista;
    for (auto& f : s.faktury)
      if (!tylkoBledne || (f.wToku == 0 && f.kod >= 400)) lista.push_back(&f);
    json faktury = json::array();
    for (std::size_t i = od; i < lista.size() && i < od + static_cast<std::size_t>(ile); ++i)
      faktury.push_back(opisFaktury(*lista[i], true));
    wyslij(res, 200, {{"continuationToken", nastepnaStrona(od, ile, lista.size())}, {"invoices", faktury}});
  }

  FakturaSesji& fakturaSesji(Sesja& s, const std::string& numer) {
    for (auto& f : s.faktury)
      if (f.numer == numer) return f;
    odmow(21405, "Faktura o numerze referencyjnym " + numer + " nie została odnaleziona w sesji " + s.numer + ".");
  }

  void stanFaktury(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite", "Introspection"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1]);
    wyslij(res, 200, opisFaktury(fakturaSesji(s, req.matches[2]), true));
  }

  static void wyslijXml(Response& res, const std::string& xml) {
    res.status = 200;
    res.set_header("x-ms-meta-hash", base64(sha256(xml)));
    res.set_content(xml, "application/xml");
  }

  void upoFaktury(const Request& req, Response& res, bool poNumerzeKsef) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite", "Introspection"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1]);
    const std::string numer = req.matches[2];
    for (const auto& f : s.faktury)
      if ((poNumerzeKsef ? f.numerKsef : f.numer) == numer && f.kod == 200 && f.wToku == 0) return wyslijXml(res, f.upo);
    if (poNumerzeKsef)
      odmow(21178, "UPO o numerze KSeF " + numer + " i numerze referencyjnym sesji " + s.numer + " nie zostało znalezione.");
    odmow(21178);
  }

  void upoSesjiHttp(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite", "Introspection"})) return;
    Sesja& s = sesjaKontekstu(*u, req.matches[1]);
    if (s.upo.empty() || s.wToku > 0 || s.numerUpo != req.matches[2])
      odmow(21178, "UPO o numerze referencyjnym " + std::string(req.matches[2]) + " dla sesji " + s.numer +
                       " nie zostało znalezione.");
    wyslijXml(res, s.upo);
  }

  void listaSesji(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceWrite", "Introspection"})) return;
    const std::string typ = req.get_param_value("sessionType");
    if (typ != "Online" && typ != "Batch") odmow(21405, "Parametr 'sessionType' musi mieć wartość Online albo Batch.");
    const int ile = liczbaParametru(req, "pageSize", 10, 10, 1000);
    std::set<std::string> statusy;
    for (std::size_t i = 0; i < req.get_param_value_count("statuses"); ++i) statusy.insert(req.get_param_value("statuses", i));
    auto data = [&](const char* nazwa) -> std::optional<std::int64_t> {
      if (!req.has_param(nazwa)) return std::nullopt;
      auto d = zIso(req.get_param_value(nazwa));
      if (!d) odmow(21405, std::string("Parametr '") + nazwa + "' nie jest datą.");
      return d;
    };
    const auto utworzonaOd = data("dateCreatedFrom"), utworzonaDo = data("dateCreatedTo");
    const auto zmienionaOd = data("dateModifiedFrom"), zmienionaDo = data("dateModifiedTo");
    std::vector<Sesja*> lista;
    for (auto& [n, s] : sesje) {
      if (s.nip != u->nip || s.wsadowa != (typ == "Batch")) continue;
      if (req.has_param("referenceNumber") && req.get_param_value("referenceNumber") != s.numer) continue;
      const std::string stan = s.kod == 100 || s.wToku > 0 ? "InProgress"
                               : s.kod == 200             ? "Succeeded"
                               : s.kod == 440             ? "Cancelled"
                                                          : "Failed";
      if (!statusy.empty() && !statusy.count(stan)) continue;
      if ((utworzonaOd && s.utworzona < *utworzonaOd) || (utworzonaDo && s.utworzona > *utworzonaDo)) continue;
      if ((zmienionaOd && s.zmieniona < *zmienionaOd) || (zmienionaDo && s.zmieniona > *zmienionaDo)) continue;
      lista.push_back(&s);
    }
    std::sort(lista.begin(), lista.end(), [](auto* a, auto* b) { return a->utworzona > b->utworzona; });
    const std::size_t od = kontynuacja(req);
    json wynik = json::array();
    for (std::size_t i = od; i < lista.size() && i < od + static_cast<std::size_t>(ile); ++i) {
      const Sesja& s = *lista[i];
      int udane = 0, nieudane = 0;
      for (const auto& f : s.faktury)
        if (f.wToku == 0) f.kod == 200 ? ++udane : ++nieudane;
      const bool wToku = s.wToku > 0;
      wynik.push_back({{"referenceNumber", s.numer},
                       {"status",
                        {{"code", wToku ? (s.wsadowa ? 150 : 170) : s.kod},
                         {"description", wToku ? (s.wsadowa ? "Trwa przetwarzanie" : "Sesja interaktywna zamknięta") : s.opis}}},
                       {"dateCreated", dataCzasUtc(s.utworzona)},
                       {"dateUpdated", dataCzasUtc(s.zmieniona)},
                       {"validUntil", dataCzasUtc(s.wazna)},
                       {"totalInvoiceCount", s.faktury.size()},
                       {"successfulInvoiceCount", udane},
                       {"failedInvoiceCount", nieudane}});
    }
    wyslij(res, 200, {{"continuationToken", nastepnaStrona(od, ile, lista.size())}, {"sessions", wynik}});
  }

  // --- receiving ----------------------------------------------------------------------

  bool dotyczy(const Faktura& f, const std::string& nip) const {
    if (f.d.nipSprzedawcy == nip || (f.d.typNabywcy == "Nip" && f.d.idNabywcy == nip)) return true;
    for (const auto& p : f.d.podmioty3)
      if (p.typ == "Nip" && p.id == nip) return true;
    return false;
  }

  void pobierzFakture(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceRead"})) return;
    const std::string numer = req.matches[1];
    if (!poprawnyNumerKsef(numer)) odmow(21405, "Numer KSeF " + numer + " jest nieprawidłowy.");
    auto it = poNumerze.find(numer);
    if (it == poNumerze.end() || !dotyczy(repozytorium[it->second], u->nip))
      odmow(21164, "Faktura o numerze KSeF " + numer + " nie została znaleziona.");
    wyslijXml(res, repozytorium[it->second].xml);
  }

  json metadane(const Faktura& f) const {
    json buyer = {{"identifier", {{"type", f.d.typNabywcy}}}};
    if (!f.d.idNabywcy.empty()) buyer["identifier"]["value"] = f.d.idNabywcy;
    if (!f.d.nazwaNabywcy.empty()) buyer["name"] = f.d.nazwaNabywcy;
    json seller = {{"nip", f.d.nipSprzedawcy}};
    if (!f.d.nazwaSprzedawcy.empty()) seller["name"] = f.d.nazwaSprzedawcy;
    json j = {{"ksefNumber", f.numerKsef},
              {"invoiceNumber", f.d.numer},
              {"issueDate", f.d.dataWystawienia},
              {"invoicingDate", dataCzasUtc(f.przyjeta)},
              {"acquisitionDate", dataCzasUtc(f.nadania)},
              {"permanentStorageDate", dataCzasUtc(f.zapisu)},
              {"seller", seller},
              {"buyer", buyer},
              {"netAmount", liczba(f.d.netto)},
              {"grossAmount", liczba(f.d.brutto)},
              {"vatAmount", liczba(f.d.vat)},
              {"currency", f.d.waluta},
              {"invoicingMode", f.offline ? "Offline" : "Online"},
              {"invoiceType", typFaktury(f.d.rodzaj)},
              {"formCode", {{"systemCode", f.systemCode}, {"schemaVersion", "1-0E"}, {"value", "FA"}}},
              {"isSelfInvoicing", f.d.samofakturowanie},
              {"hasAttachment", f.d.zalacznik},
              {"invoiceHash", f.skrot}};
    if (!f.skrotKorygowanej.empty()) j["hashOfCorrectedInvoice"] = f.skrotKorygowanej;
    if (!f.d.podmioty3.empty()) {
      json trzeci = json::array();
      for (const auto& p : f.d.podmioty3) {
        json t = {{"identifier", {{"type", p.typ}}}, {"role", p.rola}};
        if (!p.id.empty()) t["identifier"]["value"] = p.id;
        if (!p.nazwa.empty()) t["name"] = p.nazwa;
        trzeci.push_back(t);
      }
      j["thirdSubjects"] = trzeci;
    }
    return j;
  }

  struct Filtr {
    std::string podmiot, typDaty;
    std::int64_t od = 0, doo = 0;
    json j;
  };

  Filtr filtr(const json& filtry) {
    Filtr f;
    f.j = filtry;
    f.podmiot = tekstPola(filtry, "subjectType");
    static const std::set<std::string> kPodmioty = {"Subject1", "Subject2", "Subject3", "SubjectAuthorized"};
    if (!kPodmioty.count(f.podmiot)) odmow(21405, "Pole 'subjectType' ma nieprawidłową wartość.");
    const json& zakres = pole(filtry, "dateRange", json::value_t::object);
    f.typDaty = tekstPola(zakres, "dateType");
    if (f.typDaty != "Issue" && f.typDaty != "Invoicing" && f.typDaty != "PermanentStorage")
      odmow(21405, "Pole 'dateRange.dateType' ma nieprawidłową wartość.");
    auto od = zIso(tekstPola(zakres, "from"));
    if (!od) odmow(21405, "Pole 'dateRange.from' nie jest datą.");
    f.od = *od;
    f.doo = terazMs();
    if (zakres.contains("to") && !zakres["to"].is_null()) {
      auto doo = zIso(tekstPola(zakres, "to"));
      if (!doo) odmow(21405, "Pole 'dateRange.to' nie jest datą.");
      f.doo = *doo;
    }
    if (f.doo < f.od) odmow(21405, "Początek zakresu dat jest późniejszy niż jego koniec.");
    // At most three months: the end may not pass the start moved by three calendar months.
    const std::string start = dataUtc(f.od);
    int r = std::stoi(start.substr(0, 4)), m = std::stoi(start.substr(5, 2)) + 3;
    if (m > 12) m -= 12, ++r;
    char granica[40];
    std::snprintf(granica, sizeof granica, "%04d-%02d-%sZ", r, m, dataCzasUtc(f.od).substr(8, 15).c_str());
    if (auto g = zIso(granica); g && f.doo > *g) odmow(21405, "Zakres dat nie może przekraczać 3 miesięcy.");
    if (zakres.value("restrictToPermanentStorageHwmDate", false) && f.typDaty == "PermanentStorage" && f.od > terazMs())
      odmow(21183,
            "Parametr dateRange.from jest późniejszy niż PermanentStorageHwmDate przy włączonym "
            "restrictToPermanentStorageHwmDate.");
    return f;
  }

  std::int64_t dataWedlug(const Faktura& f, const std::string& typ) const {
    if (typ == "Invoicing") return f.przyjeta;
    if (typ == "PermanentStorage") return f.zapisu;
    return zIso(f.d.dataWystawienia).value_or(0);  // midnight of the issue date, Polish time
  }

  bool pasuje(const Faktura& f, const Filtr& fl, const std::string& nip) const {
    const json& j = fl.j;
    bool rola = false;
    if (fl.podmiot == "Subject1") rola = f.d.nipSprzedawcy == nip;
    if (fl.podmiot == "Subject2") rola = f.d.typNabywcy == "Nip" && f.d.idNabywcy == nip;
    if (fl.podmiot == "Subject3")
      for (const auto& p : f.d.podmioty3) rola = rola || (p.typ == "Nip" && p.id == nip);
    if (!rola) return false;
    const std::int64_t d = dataWedlug(f, fl.typDaty);
    if (d < fl.od || d > fl.doo) return false;
    auto tekst = [&](const char* n) { return j.contains(n) && j[n].is_string() ? j[n].get<std::string>() : ""; };
    if (!tekst("ksefNumber").empty() && tekst("ksefNumber") != f.numerKsef) return false;
    if (!tekst("invoiceNumber").empty() && tekst("invoiceNumber") != f.d.numer) return false;
    if (!tekst("sellerNip").empty() && tekst("sellerNip") != f.d.nipSprzedawcy) return false;
    if (!tekst("invoicingMode").empty() && tekst("invoicingMode") != (f.offline ? "Offline" : "Online")) return false;
    if (!tekst("formType").empty() && tekst("formType") != "FA") return false;
    if (j.contains("buyerIdentifier") && j["buyerIdentifier"].is_object()) {
      const json& b = j["buyerIdentifier"];
      if (b.value("type", "") != f.d.typNabywcy) return false;
      if (b.contains("value") && b["value"].is_string() && b["value"] != f.d.idNabywcy) return false;
    }
    if (j.contains("currencyCodes") && j["currencyCodes"].is_array() && !j["currencyCodes"].empty()) {
      bool jest = false;
      for (const auto& c : j["currencyCodes"]) jest = jest || c == f.d.waluta;
      if (!jest) return false;
    }
    if (j.contains("invoiceTypes") && j["invoiceTypes"].is_array() && !j["invoiceTypes"].empty()) {
      bool jest = false;
      for (const auto& c : j["invoiceTypes"]) jest = jest || c == typFaktury(f.d.rodzaj);
      if (!jest) return false;
    }
    if (j.contains("isSelfInvoicing") && j["isSelfInvoicing"].is_boolean() && j["isSelfInvoicing"] != f.d.samofakturowanie)
      return false;
    if (j.contains("hasAttachment") && j["hasAttachment"].is_boolean() && j["hasAttachment"] != f.d.zalacznik) return false;
    if (j.contains("amount") && j["amount"].is_object()) {
      const json& a = j["amount"];
      const std::string typ = a.value("type", "Brutto");
      const std::int64_t v = typ == "Netto" ? f.d.netto : typ == "Vat" ? f.d.vat : f.d.brutto;
      if (a.contains("from") && a["from"].is_number() && v < std::llround(a["from"].get<double>() * 100)) return false;
      if (a.contains("to") && a["to"].is_number() && v > std::llround(a["to"].get<double>() * 100)) return false;
    }
    return true;
  }

  std::vector<const Faktura*> wybierz(const Filtr& fl, const std::string& nip, bool rosnaco) const {
    std::vector<const Faktura*> w;
    for (const auto& f : repozytorium)
      if (pasuje(f, fl, nip)) w.push_back(&f);
    std::stable_sort(w.begin(), w.end(), [&](const Faktura* a, const Faktura* b) {
      const auto da = dataWedlug(*a, fl.typDaty), db = dataWedlug(*b, fl.typDaty);
      return rosnaco ? da < db : da > db;
    });
    return w;
  }

  void metadaneFaktur(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceRead"})) return;
    const std::string kolejnosc = req.has_param("sortOrder") ? req.get_param_value("sortOrder") : "Asc";
    if (kolejnosc != "Asc" && kolejnosc != "Desc") odmow(21405, "Parametr 'sortOrder' musi mieć wartość Asc albo Desc.");
    const int strona = liczbaParametru(req, "pageOffset", 0, 0, 1000000);
    const int ile = liczbaParametru(req, "pageSize", 10, 10, 250);
    const Filtr fl = filtr(cialo(req));
    const auto lista = wybierz(fl, u->nip, kolejnosc == "Asc");
    const std::size_t od = static_cast<std::size_t>(strona) * static_cast<std::size_t>(ile);
    json faktury = json::array();
    for (std::size_t i = od; i < lista.size() && i < od + static_cast<std::size_t>(ile); ++i)
      faktury.push_back(metadane(*lista[i]));
    json j = {{"hasMore", od + static_cast<std::size_t>(ile) < lista.size()}, {"isTruncated", false}, {"invoices", faktury}};
    if (fl.typDaty == "PermanentStorage") j["permanentStorageHwmDate"] = dataCzasUtc(std::min(fl.doo, terazMs()));
    wyslij(res, 200, j);
  }

  void rozpocznijEksport(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceRead"})) return;
    const json j = cialo(req);
    const json& szyfr = pole(j, "encryption", json::value_t::object);
    const Bajty klucz = base64Pola(szyfr, "encryptedSymmetricKey");
    const Bajty iv = base64Pola(szyfr, "initializationVector");
    const json publicKeyId = szyfr.value("publicKeyId", json());
    sprawdzIdentyfikatorKlucza("SymmetricKeyEncryption", publicKeyId);
    const Filtr fl = filtr(pole(j, "filters", json::value_t::object));
    int trwajace = 0;
    for (const auto& [n, e] : eksporty) trwajace += e.nip == u->nip && e.wToku > 0;
    if (trwajace >= 10)
      odmow(21182, "Dla uwierzytelnionego podmiotu w bieżącym kontekście osiągnięto maksymalny limit 10 równoczesnych "
                   "eksportów faktur. Spróbuj ponownie później.");
    const std::int64_t teraz = terazMs();
    Eksport e;
    e.numer = numerReferencyjny("EX", teraz);
    e.nip = u->nip;
    e.wToku = odpytaniaWToku;
    const auto jawny = odszyfrujRsa("SymmetricKeyEncryption", publicKeyId, klucz);
    if (!jawny || jawny->size() != 32 || iv.size() != 16) {
      e.kod = 415, e.opis = "Błąd odszyfrowania dostarczonego klucza";
    } else if (auto f = wezUsterke("status-eksportu", "", "", false)) {
      e.kod = f->parametry.value("kod", 500);
      e.opis = f->parametry.value("opis", e.kod == 550 ? "Operacja została anulowana przez system"
                                                       : "Nieznany błąd (" + std::to_string(e.kod) + ")");
    } else {
      // The package: each invoice as its number + ".xml", and the metadata of all of them.
      const auto lista = wybierz(fl, u->nip, true);
      std::vector<WpisZip> wpisy;
      json meta = json::array();
      for (const Faktura* f : lista) {
        if (!j.value("onlyMetadata", false)) wpisy.emplace_back(f->numerKsef + ".xml", f->xml);
        meta.push_back(metadane(*f));
      }
      wpisy.emplace_back("_metadata.json", json{{"invoices", meta}}.dump());
      const Bajty zip = zipuj(wpisy);
      const std::size_t kPart = 50 * 1000 * 1000;
      json czesci = json::array();
      for (std::size_t od = 0, lp = 1; od < zip.size(); od += kPart, ++lp) {
        const Bajty czesc = zip.substr(od, kPart);
        const Bajty zaszyfrowana = aesSzyfruj(*jawny, iv, czesc);
        const std::string kluczPliku = nowyPlik(zaszyfrowana, "application/octet-stream", 7 * kDzien);
        zapiszPlik(std::filesystem::path("eksport") / (e.numer + "-" + std::to_string(lp) + ".zip.aes"), zaszyfrowana);
        czesci.push_back({{"ordinalNumber", lp},
                          {"partName", e.numer + "-" + std::to_string(lp) + ".zip.aes"},
                          {"method", "GET"},
                          {"url", adres() + "/pobierz/" + kluczPliku},
                          {"partSize", czesc.size()},
                          {"partHash", base64(sha256(czesc))},
                          {"encryptedPartSize", zaszyfrowana.size()},
                          {"encryptedPartHash", base64(sha256(zaszyfrowana))},
                          {"expirationDate", dataCzasUtc(teraz + 7 * kDzien)}});
      }
      e.paczka = {{"invoiceCount", lista.size()}, {"size", zip.size()}, {"parts", czesci}, {"isTruncated", false}};
      if (fl.typDaty == "PermanentStorage") e.paczka["permanentStorageHwmDate"] = dataCzasUtc(std::min(fl.doo, teraz));
      e.kod = 200, e.opis = "Eksport faktur zakończony sukcesem";
    }
    e.zakonczony = teraz;
    eksporty[e.numer] = e;
    wyslij(res, 201, {{"referenceNumber", e.numer}});
  }

  void stanEksportu(const Request& req, Response& res) {
    Uwierzytelnienie* u = zalogowany(req, res);
    if (!u || !uprawniony(req, res, *u, {"InvoiceRead"})) return;
    auto it = eksporty.find(req.matches[1]);
    if (it == eksporty.end() || it->second.nip != u->nip) odmow(21175);
    Eksport& e = it->second;
    if (e.wToku > 0) {
      --e.wToku;
      return wyslij(res, 200, {{"status", {{"code", 100}, {"description", "Eksport faktur w toku"}}}});
    }
    json j = {{"status", {{"code", e.kod}, {"description", e.opis}}}};
    if (!e.szczegoly.empty()) j["status"]["details"] = e.szczegoly;
    if (e.kod == 200) {
      j["completedDate"] = dataCzasUtc(e.zakonczony);
      j["packageExpirationDate"] = dataCzasUtc(e.zakonczony + 7 * kDzien);
      j["package"] = e.paczka;
    }
    wyslij(res, 200, j);
  }

  void pobierz(const Request& req, Response& res) {
    auto it = pliki.find(req.matches[1]);
    if (it == pliki.end() || it->second.wazneDo <= terazMs()) {
      res.status = 404;
      return;
    }
    res.status = 200;
    res.set_header("x-ms-meta-hash", base64(sha256(it->second.dane)));
    res.set_content(it->second.dane, it->second.typ.c_str());
  }

  // --- control of the simulator by tests ---------------------------------------------

  std::string wydajToken(const std::string& nip, const std::vector<std::string>& uprawnienia) {
    TokenKsef t;
    t.nip = nip;
    t.numer = numerReferencyjny("EC", terazMs());
    t.uprawnienia = uprawnienia.empty() ? std::vector<std::string>{"InvoiceWrite", "InvoiceRead"} : uprawnienia;
    const std::string token = t.numer + "|nip-" + nip + "|" + hex(losoweBajty(32), false);
    tokeny[token] = t;
    return token;
  }

  void sterowanie(const Request& req, Response& res) {
    const std::string co = req.matches[1];
    json j = req.body.empty() ? json::object() : json::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return wyslij(res, 400, {{"blad", "Treść nie jest obiektem JSON."}});
    if (req.method == "POST" && co == "tokeny") {
      const std::string nip = j.value("nip", "");
      if (!poprawnyNip(nip)) return wyslij(res, 400, {{"blad", "Nieprawidłowy NIP."}});
      const std::string token = wydajToken(nip, j.value("uprawnienia", std::vector<std::string>{}));
      return wyslij(res, 200, {{"token", token}, {"referenceNumber", tokeny.at(token).numer}});
    }
    if (req.method == "POST" && co == "usterki") {
      Usterka u;
      u.rodzaj = j.value("rodzaj", "");
      static const std::set<std::string> kRodzaje = {"400",           "401",
                                                     "403",           "429",
                                                     "500",           "http",
                                                     "html",          "czas",
                                                     "status-faktury", "status-uwierzytelnienia",
                                                     "status-sesji",  "status-eksportu"};
      if (!kRodzaje.count(u.rodzaj)) return wyslij(res, 400, {{"blad", "Nieznany rodzaj usterki: " + u.rodzaj}});
      u.metoda = j.value("metoda", "*");
      u.sciezka = j.value("sciezka", "*");
      u.razy = j.value("razy", 1);
      u.parametry = j;
      usterki.push_back(u);
      return wyslij(res, 200, {{"usterki", usterki.size()}});
    }
    if (req.method == "DELETE" && co == "usterki") {
      usterki.clear();
      return wyslij(res, 200, json::object());
    }
    if (req.method == "POST" && co == "klucze/rotacja") {
      // Emergency rotation withdraws the old keys at once; a planned one keeps them for a while.
      const bool awaryjna = j.value("tryb", "awaryjna") != "planowa";
      if (awaryjna) klucze.clear();
      dodajKlucze();
      json ids = json::array();
      for (const auto& k : klucze) ids.push_back(k.publicKeyId);
      return wyslij(res, 200, {{"publicKeyIds", ids}});
    }
    if (req.method == "POST" && co == "ustawienia") {
      odpytaniaWToku = j.value("odpytaniaWToku", odpytaniaWToku);
      if (j.contains("srodowisko")) {
        const std::string sr = j.value("srodowisko", std::string());
        if (sr != "prod" && sr != "demo" && sr != "test") return wyslij(res, 400, {{"blad", "Nieznane środowisko: " + sr}});
        ust.srodowisko = sr;
      }
      waznoscDostepu = j.value("waznoscTokenaDostepuSekundy", waznoscDostepu / 1000) * 1000;
      return wyslij(res, 200, json::object());
    }
    if (req.method == "GET" && co == "zadania") return wyslij(res, 200, zadania);
    if (req.method == "DELETE" && co == "zadania") {
      zadania.clear();
      return wyslij(res, 200, json::object());
    }
    if (req.method == "GET" && co == "faktury") {
      json w = json::array();
      for (const auto& [n, s] : sesje)
        for (const auto& f : s.faktury)
          w.push_back({{"numerSesji", s.numer},
                       {"numerReferencyjny", f.numer},
                       {"numerKsef", f.numerKsef},
                       {"numerFaktury", f.numerFaktury},
                       {"kod", f.kod},
                       {"opis", f.opis},
                       {"szczegoly", f.szczegoly},
                       {"xml", f.xml}});
      return wyslij(res, 200, w);
    }
    if (req.method == "POST" && co == "faktury") return dodajFakture(j, res);
    wyslij(res, 404, {{"blad", "Nieznane polecenie symulatora."}});
  }

  // An invoice put straight into the repository, as if its seller had sent it.
  void dodajFakture(const json& j, Response& res) {
    const std::string xml = j.value("xml", "");
    const std::string kod = xml.find("http://crd.gov.pl/wzor/2023/06/29/12648/") != std::string::npos ? "FA (2)" : "FA (3)";
    const auto rodzaj = rodzajFormularza(kod, "1-0E", "FA");
    if (auto bledy = schematy->sprawdz(xml, *rodzaj); !bledy.empty())
      return wyslij(res, 400, {{"blad", "Faktura nie jest zgodna ze schematem."}, {"szczegoly", bledy}});
    const auto d = czytajFakture(xml);
    const std::string nip = d ? d->nipSprzedawcy : "";
    std::string token = wydajToken(nip, {"InvoiceWrite"});
    Uwierzytelnienie& u = noweUwierzytelnienie(nip, "Token", "Token", "token", "Token KSeF");
    u.numerTokena = tokeny.at(token).numer;
    u.kod = 200;
    u.wToku = 0;
    Sesja s;
    s.numer = numerReferencyjny("SO", terazMs());
    s.nip = nip;
    s.numerUwierzytelnienia = u.numer;
    s.rodzaj = *rodzaj;
    s.systemCode = kod;
    s.utworzona = s.zmieniona = terazMs();
    s.wazna = s.utworzona + 12 * kGodzina;
    s.kluczOk = true;
    Sesja& sesja = sesje[s.numer] = s;
    FakturaSesji& f = nowaFakturaSesji(sesja, base64(sha256(xml)), "");
    f.wToku = 0;
    przetworz(sesja, u, f, xml, "");
    rozlicz(sesja);
    sesja.wToku = 0;
    if (f.kod != 200) return wyslij(res, 400, {{"blad", f.opis}, {"szczegoly", f.szczegoly}});
    wyslij(res, 200, {{"numerKsef", f.numerKsef}, {"numerSesji", sesja.numer}});
  }

  // Issued tokens are secrets: the record keeps that one was given, not its value.
  static void ukryjTokeny(json& j) {
    if (j.is_object()) {
      for (auto& [k, v] : j.items()) {
        if (k == "token" && v.is_string())
          v = "***";
        else
          ukryjTokeny(v);
      }
    } else if (j.is_array()) {
      for (auto& v : j) ukryjTokeny(v);
    }
  }

  std::string rodzajTokena(const std::string& t) const {
    if (t.empty()) return "";
    if (dostepy.count(t)) return "dostepowy";
    if (odswiezajace.count(t)) return "odswiezajacy";
    for (const auto& [n, u] : uwierzytelnienia)
      if (u.tokenOperacji == t) return "operacji";
    return "nieznany";
  }

  void zapiszZadanie(const Request& req, const Response& res) {
    if (req.path.rfind("/symulator/", 0) == 0) return;
    json z = {{"metoda", req.method}, {"sciezka", req.path}, {"status", res.status}};
    json parametry = json::object();
    for (const auto& [k, v] : req.params) parametry[k] = v;
    z["parametry"] = parametry;
    // Which kind of token came, never the token itself.
    const std::string t = bearer(req);
    z["token"] = rodzajTokena(t);
    const std::string typ = req.get_header_value("Content-Type");
    z["typTresci"] = typ;
    z["rozmiar"] = req.body.size();
    if (typ.find("json") != std::string::npos || typ.find("xml") != std::string::npos)
      z["tresc"] = req.body.size() <= 4000000 ? req.body : req.body.substr(0, 4000000);
    if (res.get_header_value("Content-Type").find("json") != std::string::npos) {
      json odp = json::parse(res.body, nullptr, false);
      ukryjTokeny(odp);
      z["odpowiedz"] = odp.is_discarded() ? "" : odp.dump();
    }
    zadania.push_back(std::move(z));
  }

  // --- routing ----------------------------------------------------------------------

  using Obsluga = void (Stan::*)(const Request&, Response&);

  // One request at a time; a refusal thrown anywhere becomes its documented answer.
  template <class F>
  void chron(const Request& req, Response& res, F&& f) {
    std::lock_guard<std::mutex> l(m);
    try {
      f();
    } catch (const Blad400& b) {
      odpowiedz400(req, res, b);
    } catch (const json::exception&) {
      // A member of another type than the API describes, met deep in a request.
      odpowiedz400(req, res, Blad400{21405, {"Treść żądania zawiera pole o nieprawidłowym typie."}});
    }
  }

  httplib::Server::Handler obsluga(Obsluga f) {
    return [this, f](const Request& req, Response& res) { chron(req, res, [&] { (this->*f)(req, res); }); };
  }

  void trasy() {
    auto& s = serwer;
    const std::string N = "([^/]+)";
    s.Get("/v2/security/public-key-certificates", obsluga(&Stan::kluczePubliczne));
    s.Post("/v2/auth/challenge", obsluga(&Stan::wyzwanie));
    s.Post("/v2/auth/ksef-token", obsluga(&Stan::logowanieTokenem));
    s.Post("/v2/auth/xades-signature", obsluga(&Stan::logowaniePodpisem));
    s.Post("/v2/auth/token/redeem", obsluga(&Stan::odbierzTokeny));
    s.Post("/v2/auth/token/refresh", obsluga(&Stan::odswiez));
    s.Get("/v2/auth/sessions", obsluga(&Stan::aktywneSesje));
    s.Delete("/v2/auth/sessions/current", obsluga(&Stan::uniewaznijBiezaca));
    s.Delete("/v2/auth/sessions/" + N, obsluga(&Stan::uniewaznijSesje));
    s.Get("/v2/auth/" + N, obsluga(&Stan::stanUwierzytelnienia));
    s.Post("/v2/sessions/online", obsluga(&Stan::otworzOnline));
    s.Post("/v2/sessions/online/" + N + "/invoices/?", obsluga(&Stan::przyjmijFaktureOnline));
    s.Post("/v2/sessions/online/" + N + "/close", obsluga(&Stan::zamknijSesjeOnline));
    s.Post("/v2/sessions/batch", obsluga(&Stan::otworzWsadowa));
    s.Post("/v2/sessions/batch/" + N + "/close", obsluga(&Stan::zamknijSesjeWsadowa));
    s.Put("/wysylka/([0-9a-f]{32})", obsluga(&Stan::wyslijCzesc));
    s.Get("/v2/sessions", obsluga(&Stan::listaSesji));
    s.Get("/v2/sessions/" + N, obsluga(&Stan::stanSesji));
    s.Get("/v2/sessions/" + N + "/invoices", [this](const Request& q, Response& r) { listaFaktur(q, r, false); });
    s.Get("/v2/sessions/" + N + "/invoices/failed", [this](const Request& q, Response& r) { listaFaktur(q, r, true); });
    s.Get("/v2/sessions/" + N + "/invoices/ksef/" + N + "/upo", [this](const Request& q, Response& r) { upo(q, r, true); });
    s.Get("/v2/sessions/" + N + "/invoices/" + N + "/upo", [this](const Request& q, Response& r) { upo(q, r, false); });
    s.Get("/v2/sessions/" + N + "/invoices/" + N, obsluga(&Stan::stanFaktury));
    s.Get("/v2/sessions/" + N + "/upo/" + N, obsluga(&Stan::upoSesjiHttp));
    s.Get("/v2/invoices/ksef/" + N, obsluga(&Stan::pobierzFakture));
    s.Post("/v2/invoices/query/metadata", obsluga(&Stan::metadaneFaktur));
    s.Post("/v2/invoices/exports", obsluga(&Stan::rozpocznijEksport));
    s.Get("/v2/invoices/exports/" + N, obsluga(&Stan::stanEksportu));
    s.Get("/pobierz/([0-9a-f]{32})", obsluga(&Stan::pobierz));
    for (const char* metoda : {"GET", "POST", "DELETE"}) {
      auto ster = [this](const Request& q, Response& r) {
        std::lock_guard<std::mutex> l(m);
        sterowanie(q, r);
      };
      if (std::string(metoda) == "GET") s.Get("/symulator/(.+)", ster);
      if (std::string(metoda) == "POST") s.Post("/symulator/(.+)", ster);
      if (std::string(metoda) == "DELETE") s.Delete("/symulator/(.+)", ster);
    }
    auto nieznana = [](const Request& req, Response& res) {
      wyslij(res, 404,
             {{"title", "Not Found"},
              {"status", 404},
              {"detail", "Symulator nie obsługuje tej operacji."},
              {"instance", req.path}},
             "application/problem+json");
    };
    s.Get(".*", nieznana);
    s.Post(".*", nieznana);
    s.Put(".*", nieznana);
    s.Delete(".*", nieznana);
    s.set_pre_routing_handler([this](const Request& q, Response& r) { return usterkaHttp(q, r); });
    // Recorded before the answer goes out: a client that has its answer must
    // find its request among the recorded ones (the logger runs after sending).
    s.set_post_routing_handler([this](const Request& q, Response& r) {
      std::lock_guard<std::mutex> l(m);
      zapiszZadanie(q, r);
    });
    s.set_exception_handler([](const Request& req, Response& res, std::exception_ptr e) {
      std::string co = "nieznany błąd";
      try {
        if (e) std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        co = ex.what();
      } catch (...) {
      }
      wyslij(res, 500,
             {{"title", "Internal Server Error"}, {"status", 500}, {"detail", co}, {"instance", req.path}},
             "application/problem+json");
    });
    s.set_payload_max_length(600ULL * 1000 * 1000);
  }

  void listaFaktur(const Request& req, Response& res, bool tylkoBledne) {
    chron(req, res, [&] { fakturySesji(req, res, tylkoBledne); });
  }

  void upo(const Request& req, Response& res, bool poNumerzeKsef) {
    chron(req, res, [&] { upoFaktury(req, res, poNumerzeKsef); });
  }
};

Symulator::Symulator(UstawieniaSymulatora u) : s_(std::make_unique<Stan>()) {
  s_->ust = std::move(u);
  std::filesystem::create_directories(s_->ust.katalog);
  s_->schematy = std::make_unique<Schematy>(s_->ust.schematy);
  s_->dodajKlucze();
  s_->trasy();
}

Symulator::~Symulator() {
  zatrzymaj();
  czekaj();
}

int Symulator::uruchom() {
  s_->port = s_->ust.port ? (s_->serwer.bind_to_port(s_->ust.host, s_->ust.port) ? s_->ust.port : -1)
                          : s_->serwer.bind_to_any_port(s_->ust.host);
  if (s_->port <= 0) throw std::runtime_error("Nie można otworzyć portu na " + s_->ust.host);
  s_->watek = std::thread([this] { s_->serwer.listen_after_bind(); });
  // A stop asked for before the server runs would be lost: it starts serving first.
  while (!s_->serwer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return s_->port;
}

void Symulator::zatrzymaj() {
  {
    std::lock_guard<std::mutex> l(s_->m);
    s_->stop = true;
  }
  // Held answers are released first: the server's stop waits for its handlers.
  s_->zatrzymany.notify_all();
  s_->serwer.stop();
}

void Symulator::czekaj() {
  std::call_once(s_->polaczony, [this] {
    if (s_->watek.joinable()) s_->watek.join();
  });
}

std::string Symulator::adres() const { return s_->adres(); }

std::string Symulator::wydajToken(const std::string& nip, const std::vector<std::string>& uprawnienia) {
  std::lock_guard<std::mutex> l(s_->m);
  return s_->wydajToken(nip, uprawnienia);
}

}  // namespace ksefsym
