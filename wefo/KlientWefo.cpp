#include "KlientWefo.h"

#include "Wefo.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"

bool KlientWefo::zadeklarowany() { return ZmiennePubliczne::instancja().istnieje(Zmienna); }

ObiektPtr KlientWefo::obiekt() {
  const Wartosc& w = ZmiennePubliczne::instancja().pobierz(Zmienna);
  return w.jestObiekt() ? w.obiekt() : nullptr;
}

Wartosc KlientWefo::wyslij(std::string_view metoda, Argumenty args) {
  auto o = obiekt();
  return o ? o->wyslij(metoda, args) : Wartosc();
}

std::string KlientWefo::tekst(std::string_view czlon) { return wyslij(czlon).tekstLub(""); }

std::string KlientWefo::tekstStatusu(const Wartosc& status, const char* czlon) {
  return status.jestObiekt() ? AllTrim(status.obiekt()->wyslij(czlon).tekstLub("")) : "";
}
int KlientWefo::kodStatusu(const Wartosc& status) { return status.jestObiekt() ? status.obiekt()->wyslij("nStatusCode").calkowitaLub(0) : 0; }

namespace {
// The address the client talks to when it is not the environment's own (the
// local simulator); empty otherwise.
std::string adresZastepczy(const std::string& host) {
  auto o = KlientWefo::obiekt();
  const std::string uzywany = o && o->rozumie("adresApi") ? KlientWefo::tekst("adresApi") : "";
  return !uzywany.empty() && uzywany != Wefo::adresApiSrodowiska(host) ? uzywany : "";
}

// Production answers for a host it does not know, as the module reads it.
std::string nazwaSrodowiska(const std::string& host) {
  for (const auto& e : SrodowiskaWefo())
    if (host == e.host) return e.nazwa;
  return SrodowiskaWefo().front().nazwa;
}
}  // namespace

std::string KlientWefo::opisSrodowiska() {
  const std::string host = tekst("cEnvironment");
  const std::string zastepczy = adresZastepczy(host);
  return zastepczy.empty() ? host : "Symulator Wefo " + zastepczy + " zamiast środowiska " + nazwaSrodowiska(host);
}

KlientWefo::Stan KlientWefo::stan() {
  Stan s;
  if (!obiekt() || !wyslij("ensureInitialized").logicznaLub(false)) return s;
  s.gotowy = true;
  s.dostep = wyslij("IsAuthenticated").logicznaLub(false);
  std::string host = tekst("cEnvironment");
  s.srodowisko = nazwaSrodowiska(host);
  s.adres = Wefo::environmentToUrl(host);
  // A client that talks to another address (the local simulator) is shown
  // as it is: the environment's name and host would not be true.
  s.identyfikator = tekst("cIdentifier");
  s.aplikacja = tekst("aplikacjaPodatnika");
  if (const std::string uzywany = adresZastepczy(host); !uzywany.empty()) {
    s.srodowisko = "Symulator Wefo (zamiast środowiska " + s.srodowisko + ")";
    s.adres = uzywany;
    // The environment's web application knows nothing of what the simulator holds.
    s.aplikacja = "brak (symulator Wefo nie ma aplikacji podatnika)";
  }
  return s;
}

std::string KlientWefo::Stan::tekst() const {
  if (!gotowy) return "Adres:         brak\nOpis:          Brak aplikacji\n";
  return "Środowisko:    " + srodowisko + "\nAdres:         " + adres + "\nIdentyfikator: " + identyfikator + "\nKod:           " + kod() +
         "\nOpis:          " + opis() + "\nAplikacja:     " + aplikacja + "\n";
}

bool KlientWefo::zaloguj(const std::string& srodowisko) {
  if (!obiekt()) {
    Niepowodzenie(Niedostepny);
    return false;
  }
  if (!srodowisko.empty()) {
    // The environment is the company's choice, as the options page stores it:
    // every later call without one works there too.
    if (srodowisko != Wefo::wybraneSrodowisko()) {
      auto u = BiezaceUstawieniaFirmy();
      if (!u || !u->zapisz("WEFO_SRO", Wartosc(srodowisko))) {
        Niepowodzenie(UstawieniaZajete);
        return false;
      }
    }
    const Wartosc a[] = {Wartosc(srodowisko)};
    if (!wyslij("ensureInitialized", a).logicznaLub(false)) return false;
  }
  return wyslij("ensureAuthenticated").logicznaLub(false);
}
