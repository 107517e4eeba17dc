#pragma once
// HTTPS requests to the national e-invoice system on libcurl. The peer's
// certificate and host name are always verified; plain HTTP is allowed only
// to the loopback address, where the local simulator listens.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace wefo2 {

// ASCII letters in lower case: header names and schemes compare so.
inline std::string MaleLitery(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct OdpowiedzHttp {
  enum class Wynik { Odpowiedz, Czas, Przerwane, Siec };
  Wynik wynik = Wynik::Siec;
  long status = 0;
  std::string tresc, typ;
  std::multimap<std::string, std::string> naglowki;  // names in lower case
  std::string blad;  // the transport's own words when there is no answer
  std::string naglowek(const std::string& nazwa) const;
};

struct ZadanieHttp {
  std::string metoda = "GET";
  std::string url;
  std::vector<std::string> naglowki;  // "Name: value"
  std::string tresc;
  std::chrono::milliseconds czas{30000};
  // Only through the proxy the environment names (https_proxy, all_proxy;
  // http_proxy for the simulator): with none named nothing is sent.
  bool wymusProxy = false;
};

// An address we may talk to: https://, or http://127.0.0.1 for the simulator.
bool DozwolonyAdres(const std::string& url);

// Sends one request. A refused address answers Siec without any traffic.
// `przerwij` is asked while the transfer runs; true stops it (Przerwane).
OdpowiedzHttp Wyslij(const ZadanieHttp& z, bool (*przerwij)() = nullptr);

}  // namespace wefo2
