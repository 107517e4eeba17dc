// The module class: the API client's life, the environments, and the class
// registered by name with every operation the host and Ksiegi reach.
#include "Wefo.h"

#include "KlientWefo.h"
#include "ProtokolObiektu.h"
#include "UstawieniaWefo.h"
#include "platform/Funkcje.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/runtime/Odczyty.h"

namespace {
ModulBiblioteki gModul("Wefo", "2.00");

// A step of the client's life: an error goes to the diagnostics and ends the step only.
template <class F>
void chroniony(F&& krok) {
  try {
    krok();
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
}
}  // namespace

const std::vector<SrodowiskoWefo>& SrodowiskaWefo() {
  static const std::vector<SrodowiskoWefo> s = {
      {HostProdukcjiWefo, " ", "api.ksef.mf.gov.pl", "Produkcja"},
      {HostDemoWefo, "D", "api-demo.ksef.mf.gov.pl", "Przedprodukcja (demo)"},
      {HostTestuWefo, "T", "api-test.ksef.mf.gov.pl", "Test"},
  };
  return s;
}

namespace {
const SrodowiskoWefo& srodowisko(std::string_view host) {
  for (const auto& s : SrodowiskaWefo())
    if (host == s.host) return s;
  return SrodowiskaWefo().front();
}
}  // namespace

std::string Wefo::wybraneSrodowisko() { return UstawieniaWefo::wczytaj().srodowisko; }

std::string Wefo::environmentShort() { return srodowisko(wybraneSrodowisko()).kod; }

std::string Wefo::environmentToUrl(const std::optional<std::string>& host) {
  // A host passed is compared as given; only the setting is trimmed.
  return srodowisko(host ? *host : wybraneSrodowisko()).apiHost;
}

std::string Wefo::adresApiSrodowiska(const std::string& host) { return "https://" + environmentToUrl(host) + "/v2"; }

void Wefo::inicjalizujZmienne() {
  auto& z = ZmiennePubliczne::instancja();
  z.ustaw(KlientWefo::Zmienna, Wartosc());
  chroniony([&] { z.ustaw(KlientWefo::Zmienna, Wartosc(KlasaONazwie("Wefo2Api").nowy())); });
}

void Wefo::inicjalizuj() {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("Wefo:inicjalizuj"));
  if (!KlientWefo::zadeklarowany()) return;
  auto& z = ZmiennePubliczne::instancja();
  chroniony([&] {
    if (auto o = KlientWefo::obiekt()) o->wyslij("destroy");
    z.ustaw(KlientWefo::Zmienna, Wartosc());
  });
  // The old client is gone even when its destroy failed.
  z.ustaw(KlientWefo::Zmienna, Wartosc());
  chroniony([&] {
    z.ustaw(KlientWefo::Zmienna, ObliczTekst("Wefo2Api():new()"));
    const Wartosc a[] = {Wartosc(), Wartosc(true)};
    KlientWefo::wyslij("ensureInitialized", a);
  });
}

void Wefo::zakoncz(bool zawsze) {
  // Only a live client can end the session: the session lives in its library.
  if (!zawsze && !UstawieniaWefo::wczytaj().konczSesjePoPracy) return;
  if (KlientWefo::obiekt()) KlientWefo::wyslij("TerminateAuthSession");
}

// ---------------------------------------------------------------- by name

namespace {

// A schema by the class the writer registers under its name; the schema's
// class name when that class is not part of the program.
Wartosc klasaSchematu(const SchematWefo* s) {
  if (!s) return Wartosc();
  if (Klasa* k = Rejestr::instancja().klasa(s->klasa)) return Wartosc(k->self());
  return Wartosc(s->klasa);
}

// An output argument passed by reference: a one-element array.
void ustawWyjscie(const Wartosc& w, const std::string& v) {
  if (w.jestTablica()) {
    if (w.tablica().empty()) w.tablica().emplace_back();
    w.tablica()[0] = Wartosc(v);
  }
}

Rejestracja<Wefo> gKlasa("Wefo", "Modul", "Wefo", [](Definicja<Wefo>& d) {
  using W = Wefo;
  ProtokolObiektu(d).konstruktor<>();
  d.metodaKlasy("IsWefoToken", &W::IsWefoToken)
      .metodaKlasy("inicjalizujZmienne", &W::inicjalizujZmienne)
      .metodaKlasy("formularz", [](Klasa&, Argumenty a) {
        return klasaSchematu(Wefo::formularz(tekstArgumentu(a, 0), tekstArgumentu(a, 1), arg(a, 2).dataLub(), tekstArgumentu(a, 3), arg(a, 4).logicznaLub(false)));
      })
      .metodaKlasy("kod", &W::kod)
      .metodaKlasy("listaFormularzy", &W::listaFormularzy)
      .metodaKlasy("kodySystemowe", &W::kodySystemowe)
      .metodaKlasy("wczytajZPliku", [](Klasa&, Argumenty a) {
        auto f = Wefo::wczytajZPliku(tekstArgumentu(a, 0), arg(a, 1).logicznaLub(false));
        return f ? Wartosc(f->kodSystemowy) : Wartosc();
      })
      .metodaKlasy("token", [](Klasa&, Argumenty a) {
        // Assigning a text stores it; anything else reads.
        if (arg(a, 0).jestTekst()) {
          Wefo::ustawToken(arg(a, 0).tekst());
          return arg(a, 0);
        }
        std::string t = Wefo::token();
        return t.empty() ? Wartosc() : Wartosc(t);
      })
      .metodaKlasy("_token", [](Klasa&, Argumenty a) {
        if (arg(a, 0).jestTekst()) Wefo::ustawToken(arg(a, 0).tekst());
        return arg(a, 0);
      })
      .metodaKlasy("inicjalizuj", [](Klasa& k, Argumenty) {
        Wefo::inicjalizuj();
        return Wartosc(k.self());
      })
      .metodaKlasy("environmentShort", &W::environmentShort)
      .metodaKlasy("plikHash", [](Klasa&, Argumenty a) { return Wartosc(Wefo::plikHash(tekstArgumentu(a, 0)).string()); })
      .metodaKlasy("plikPodpisuOffline", [](Klasa&, Argumenty a) { return Wartosc(Wefo::plikPodpisuOffline(tekstArgumentu(a, 0)).string()); })
      .metodaKlasy("czyMoznaUsunacWarunkowo", &W::czyMoznaUsunacWarunkowo)
      .metodaKlasy("parsujNazwePliku", [](Klasa&, Argumenty a) {
        std::string nazwa, data;
        bool ok = Wefo::parsujNazwePliku(tekstArgumentu(a, 0), nazwa, data);
        ustawWyjscie(arg(a, 1), nazwa);
        ustawWyjscie(arg(a, 2), data);
        return Wartosc(ok);
      })
      .metodaKlasy("environmentToUrl", &W::environmentToUrl)
      .metodaKlasy("zakoncz", &W::zakoncz)
      .metodaKlasy("poprawnyNumerWefo", &W::poprawnyNumerWefo)
      .metodaKlasy("naPodstawieNumeruStwierdzamZeJestToSprzedaz", &W::naPodstawieNumeruStwierdzamZeJestToSprzedaz)
      .metodaKlasy("naPodstawieNumeruStwierdzamZeJestToZakup", &W::naPodstawieNumeruStwierdzamZeJestToZakup);
});
}  // namespace

Wartosc WEFO(Argumenty) { return Wartosc(KlasaONazwie("Wefo").self()); }
