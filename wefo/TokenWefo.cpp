// The remembered authorisation token. It is sealed (AES-256-GCM) under a
// key derived from the user's own secret file, which lies outside the data
// folder, and bound to the company's NIP: nothing in the data or in the
// program is enough to read it, and a value changed or moved to another
// company is refused rather than misread.
#include "KlientWefo.h"
#include "Wefo.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/Vuvaroza.h"
#include "platform/firma/ObiektyFirmy.h"
#include "wefo/DaneFirmyWefo.h"
#include "platform/krypto/Krypto.h"

namespace {
constexpr const char* kCel = "Wefo:token";

std::string nipFirmy() {
  // The accounting year's, trimmed.
  return NIP::normalizuj(AllTrim(DaneFirmyDlaWefo().nip));
}
}  // namespace

std::string Wefo::token() {
  auto u = BiezaceUstawieniaFirmy();
  std::string zapisany = u ? AllTrim(u->pole("WEFOTKN").tekstLub("")) : "";
  if (zapisany.empty()) return "";
  try {
    auto szyfr = krypto::ZBase64(zapisany);
    auto jawny = szyfr ? krypto::AesGcmDeszyfruj(krypto::KluczDoCelu(kCel), *szyfr, nipFirmy()) : std::nullopt;
    if (jawny) {
      Diagnostyka::zarejestrujSekret(*jawny);
      return *jawny;
    }
    Diagnostyka::raportujBlad("Zapamiętany token Wefo nie daje się odczytać kluczem tego użytkownika.");
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
  return "";
}

bool Wefo::ustawToken(std::string_view token) {
  auto u = BiezaceUstawieniaFirmy();
  if (!u) {
    Niepowodzenie("Nie można zapisać tokenu autoryzacyjnego – nie otwarto firmy.");
    return false;
  }
  std::string t = AllTrim(token);
  std::string zapis;
  // An empty token is forgotten, not stored.
  if (!t.empty()) {
    Diagnostyka::zarejestrujSekret(t);
    zapis = krypto::Base64(krypto::AesGcmSzyfruj(krypto::KluczDoCelu(kCel), t, nipFirmy()));
  }
  if (!u->zapisz("WEFOTKN", Wartosc(zapis))) {
    Niepowodzenie("Nie można zapisać tokenu autoryzacyjnego – rekord ustawień firmy jest używany na innym stanowisku.");
    return false;
  }
  return true;
}
