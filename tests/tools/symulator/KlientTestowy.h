#pragma once
// A minimal client of the e-invoice system API written for the simulator's tests: plain
// HTTP, its own RSA-OAEP and XAdES signing on OpenSSL and xmlsec, nothing shared with the
// simulator but the small helpers whose known answers its own tests check.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SymulatorKsef.h"

using json = nlohmann::json;

struct Odpowiedz {
  int status = 0;
  std::string tresc, typ;
  std::multimap<std::string, std::string> naglowki;
  json j() const { return json::parse(tresc); }
  std::string naglowek(const std::string& nazwa) const;
};

// The first error of a 400 answer: code and details.
struct Blad {
  int kod = 0;
  std::string opis;
  std::vector<std::string> szczegoly;
};
Blad blad(const Odpowiedz& o);

class KlientKsef {
 public:
  explicit KlientKsef(SymulatorKsef& s) : sym_(s) {}

  Odpowiedz get(const std::string& sciezka, const std::string& token = "",
                const std::map<std::string, std::string>& naglowki = {});
  Odpowiedz post(const std::string& sciezka, const json& cialo, const std::string& token = "",
                 const std::map<std::string, std::string>& naglowki = {});
  Odpowiedz postTekst(const std::string& sciezka, const std::string& tresc, const std::string& typ,
                      const std::string& token = "");
  Odpowiedz del(const std::string& sciezka, const std::string& token);
  // A link the simulator gave, fetched or sent to as it says, without a token.
  Odpowiedz adres(const std::string& metoda, const std::string& url, const std::string& tresc = "");

  // The published certificate of a usage ("KsefTokenEncryption", "SymmetricKeyEncryption").
  json certyfikat(const std::string& uzycie);
  std::string szyfrujRsa(const std::string& certyfikatBase64, const std::string& dane);

  // Challenge and token sign-in; gives the status answer's JSON and the operation token.
  struct Logowanie {
    std::string numer, tokenOperacji;
    json stan;
  };
  Logowanie zalogujTokenem(const std::string& nip, const std::string& tokenKsef, bool zlyCzas = false);
  // The whole sign-in ending in an access token and a refresh token.
  std::pair<std::string, std::string> tokeny(const std::string& nip);

  struct Szyfrowanie {
    std::string klucz, iv;
    json opis;  // the request's "encryption"
  };
  Szyfrowanie noweSzyfrowanie();
  struct Sesja {
    std::string numer;
    Szyfrowanie szyfr;
  };
  Sesja otworzOnline(const std::string& dostep, const std::string& systemCode = "FA (3)");
  json faktura(const Sesja& s, const std::string& xml);  // the body of a send request
  Odpowiedz wyslij(const std::string& dostep, const Sesja& s, const std::string& xml);
  // Polls the invoice status until it is final.
  json stanFaktury(const std::string& dostep, const std::string& sesja, const std::string& numer);

 private:
  SymulatorKsef& sym_;
};

// A schema-valid FA(3) invoice issued today.
std::string fakturaFa3(const std::string& nipSprzedawcy, const std::string& numer,
                       const std::string& nipNabywcy = "7010002137", const std::string& data = "");
std::string dzis();  // Polish date, yyyy-mm-dd

// A self-signed certificate with its key, as the test environment allows.
struct CertyfikatTestowy {
  std::string der, kluczPem;
};
CertyfikatTestowy certyfikatOsoby(const std::string& nip);
// AuthTokenRequest signed in XAdES (enveloped, with signed properties).
std::string podpisanyWniosek(const std::string& challenge, const std::string& nip, const CertyfikatTestowy& c,
                             bool zWlasciwosciami = true);

void przygotujXmlTestow();
