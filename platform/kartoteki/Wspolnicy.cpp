#include "Wspolnicy.h"

#include <cstdio>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "Kartoteki.h"
#include "platform/runtime/Adaptery.h"

namespace {
using namespace PolaTabel;

RejestracjaTabeli kontrsp({"KONTRSP", ZakresTabeli::Firma, {N("ID", 10), C("CEL", 100), C("NAZWA_SKR", 30)}, {{1, {"CEL"}}}});

Wartosc pole(std::string_view n) { return PoleIstnieje(n) ? FieldGet(n) : Wartosc(); }
std::string tekst(std::string_view n) { return AllTrim(pole(n).tekstLub("")); }
std::string dwieCyfry(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

const char* const kPolaKontrahenta[] = {"NAZWA_PEL", "NIP_KOD", "NIP", "ADRES", "KOD", "MIASTO", "KRAJ"};
}  // namespace

// ---- partners

std::array<std::string, 12> Wspolnik::przeczytajZmianyZDBDoTablicy() {
  std::array<std::string, 12> w;
  for (int m = 1; m <= 12; ++m) {
    int dzien = pole("NAUDZ" + dwieCyfry(m) + "E").calkowitaLub(0);
    if (dzien < 1 || dzien > 31) continue;
    char d[8];
    std::snprintf(d, sizeof d, "%02d:", dzien);
    w[static_cast<size_t>(m - 1)] = d + pole("NAUDZ" + dwieCyfry(m)).liczbaLub(Liczba(0)).format(2, false, '.');
  }
  return w;
}

Liczba Wspolnik::udzialNaDzien(const Data& dzien, std::string_view zmiana, const Liczba& udzial) {
  std::string z = AllTrim(zmiana);
  auto dwukropek = z.find(':');
  if (z.empty() || dwukropek == std::string::npos || dzien.pusta()) return udzial;
  auto od = Liczba::parsuj(z.substr(0, dwukropek));
  auto nowy = Liczba::parsuj(z.substr(dwukropek + 1));
  // A change that cannot be read leaves the month's share.
  if (!od || !nowy) return udzial;
  return Liczba(dzien.dzien()) >= *od ? *nowy : udzial;
}

std::vector<Wspolnik::Zmiana> Wspolnik::ParsujZmiany(std::string_view lista, std::string_view rodzaj, int miesiac) {
  std::vector<Zmiana> w;
  if (AllTrim(rodzaj) != "D" || miesiac < 1 || miesiac > 12) return w;
  const int rok = RokKsiegowy();
  const int ostatni = Data::ostatniDzienMiesiaca(rok, miesiac).dzien();
  for (const std::string& pozycja : Podziel(AllTrim(lista), ";")) {
    auto r = pozycja.find('=');
    if (r == std::string::npos) continue;
    std::string kwota = AllTrim(pozycja.substr(r + 1));
    const bool podlega = kwota.empty() || kwota.back() != 'N';
    if (!podlega) kwota.pop_back();
    auto dzien = Liczba::parsuj(AllTrim(pozycja.substr(0, r)));
    auto k = Liczba::parsuj(kwota);
    if (!dzien || !k || *dzien < Liczba(1) || *dzien > Liczba(ostatni) || Zaokraglij(*dzien, 0) != *dzien) continue;
    w.push_back({Data(rok, miesiac, static_cast<int>(dzien->calkowita())), *k, podlega});
  }
  return w;
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne() {
  return !Host().zmienna("Ryczalt").logicznaLub(false);
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia() {
  KontekstZbioru k;
  OTWORZZBIOR("FIRMA");
  const bool tak = !Eof() && FieldGet("INW_GRUDZ").logicznaLub(false);
  ZamknijZbior();
  return tak;
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(bool tak) {
  KontekstZbioru k;
  OTWORZZBIOR("FIRMA");
  bool ok = false;
  if (!Eof() && FieldGet("INW_GRUDZ").logicznaLub(false) == tak) {
    ok = true;
  } else if (!Eof() && RECLOCK()) {
    FieldPut("INW_GRUDZ", Wartosc(tak));
    RECUNLOCK();
    DbCommit();
    ok = true;
  }
  ZamknijZbior();
  return ok;
}

bool OsobaWspolpracujaca::toOsobaWspolpracujaca(std::string_view kod) { return AllTrim(kod).rfind("0511", 0) == 0; }

bool OsobaWspolpracujaca::doliczDo(std::string_view pesel) {
  std::string p = AllTrim(pesel);
  return !p.empty() && toOsobaWspolpracujaca(tekst("KOD_T_UB")) && tekst("DOLICZ_DO") == p;
}

// ---- rental accounts

bool KontaNajmu::najem(std::string_view konto) {
  auto k = PlanKont::znajdz(konto);
  return k && k->najemTyp >= 1 && k->najemTyp <= 3;
}

bool KontaNajmu::najemPrywatny(std::string_view konto) {
  auto k = PlanKont::znajdz(konto);
  return k && k->najemTyp == 3;
}

bool KontaNajmu::czyWystepujeNajem() {
  KontekstZbioru k;
  bool jest = XQL("FROM KONTA WHERE ROK={1} AND NAJEM_TYP>={2}", {Wartosc(RokKsiegowy()), Wartosc(1)});
  XQLCLOSE();
  return jest;
}

std::string KontaNajmu::nazwa(std::string_view konto) {
  auto k = PlanKont::znajdz(konto);
  return k ? AllTrim(k->nazwa) : "";
}

// ---- special partners

std::string KartotekaKontrahentowSpecjalnych::pobierz(std::string_view cel, bool istniejacy) {
  std::string nazwa;
  {
    KontekstZbioru k;
    if (XQL("FROM KONTRSP WHERE CEL={1}", {Wartosc(AllTrim(cel))})) nazwa = tekst("NAZWA_SKR");
    XQLCLOSE();
  }
  if (istniejacy && !nazwa.empty() && !KartotekaKlientow::znajdz(nazwa)) return "";
  return nazwa;
}

void KartotekaKontrahentowSpecjalnych::ustaw(std::string_view celWej, std::string_view nazwaWej) {
  std::string cel = AllTrim(celWej), nazwa = AllTrim(nazwaWej);
  if (cel.empty()) throw BladWykonania("Podaj cel, dla którego ma być zapamiętany kontrahent.");
  if (!nazwa.empty() && !KartotekaKlientow::znajdz(nazwa)) throw BladWykonania("Nie ma kontrahenta " + nazwa + " w kartotece.");
  KontekstZbioru k;
  OTWORZZBIOR("KONTRSP");
  UstawFiltrSQL("CEL={1}", {Wartosc(cel)});
  DbGoTop();
  bool jest = !Eof();
  bool ok = jest ? RECLOCK() : RECAPPEND();
  if (!ok) {
    ZamknijZbior();
    throw BladWykonania("Nie można zapisać kontrahenta dla celu \"" + cel + "\" – rekord jest używany na innym stanowisku.");
  }
  if (nazwa.empty()) {
    USUNREKORD();
  } else {
    FieldPut("CEL", cel);
    FieldPut("NAZWA_SKR", nazwa);
  }
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

std::vector<std::pair<std::string, std::string>> KartotekaKontrahentowSpecjalnych::wszystkie() {
  std::vector<std::pair<std::string, std::string>> w;
  KontekstZbioru k;
  for (bool b = XQL("FROM KONTRSP ORDER BY CEL"); b; b = XQLNEXT()) w.emplace_back(tekst("CEL"), tekst("NAZWA_SKR"));
  XQLCLOSE();
  return w;
}

// ---- VAT groups

std::string GrupaVat::grupaVAT(std::string_view nazwaSkr) {
  return AllTrim(KartotekaKlientow::pole(nazwaSkr, "GRUPA_VAT").tekstLub(""));
}

std::vector<std::pair<std::string, Wartosc>> GrupaVat::kopiuj() {
  std::vector<std::pair<std::string, Wartosc>> d;
  for (const char* n : kPolaKontrahenta)
    if (PoleIstnieje(n)) d.emplace_back(n, FieldGet(n));
  return d;
}

std::optional<std::vector<std::pair<std::string, Wartosc>>> GrupaVat::daneKarty(std::string_view nazwaSkr) {
  auto k = KartotekaKlientow::pola(nazwaSkr, std::vector<std::string>(std::begin(kPolaKontrahenta), std::end(kPolaKontrahenta)));
  if (!k) return std::nullopt;
  return k->wszystkie();
}

void GrupaVat::wklej(const std::vector<std::pair<std::string, Wartosc>>& dane) {
  for (const auto& [n, w] : dane)
    if (PoleIstnieje(n)) FieldPut(n, w);
}

// ---- by name

// A stock-taking change as the text code reads it: {day, value, counted in the tax}.
template <>
struct KonwersjaWyniku<Wspolnik::Zmiana> {
  static Wartosc z(const Wspolnik::Zmiana& m) { return Wartosc::tablica({Wartosc(m.data), Wartosc(m.wartosc), Wartosc(m.podlega)}); }
};

namespace {
struct KlasaWspolnik : Obiekt {};
struct KlasaOsobaWspolpracujaca : Obiekt {};
struct KlasaKartotekaKontrahentowSpecjalnych : Obiekt {};

Rejestracja<KlasaWspolnik> rWspolnik("Wspolnik", "", "Vuvaroza", [](Definicja<KlasaWspolnik>& d) {
  d.metodaKlasy("przeczytajZmianyZDBDoTablicy", &Wspolnik::przeczytajZmianyZDBDoTablicy)
      // Without the month's share: the whole of it.
      .metodaKlasy("udzialNaDzien", &Wspolnik::udzialNaDzien, domyslnie(Wartosc(), Wartosc(), Liczba(100)))
      .metodaKlasy("ParsujZmiany", &Wspolnik::ParsujZmiany)
      .metodaKlasy("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne",
                   &Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne)
      .metodaKlasy("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia", [](Klasa&, Argumenty a) {
        if (arg(a, 0).jestLogiczna())
          return Wartosc(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(arg(a, 0).logicznaLub(false)));
        return Wartosc(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
      });
});

Rejestracja<KlasaOsobaWspolpracujaca> rOsoba("OsobaWspolpracujaca", "", "Vuvaroza", [](Definicja<KlasaOsobaWspolpracujaca>& d) {
  d.metodaKlasy("toOsobaWspolpracujaca", &OsobaWspolpracujaca::toOsobaWspolpracujaca)
      .metodaKlasy("doliczDo", &OsobaWspolpracujaca::doliczDo);
});

Rejestracja<KlasaKartotekaKontrahentowSpecjalnych> rSpecjalni(
    "KartotekaKontrahentowSpecjalnych", "", "Kartoteki", [](Definicja<KlasaKartotekaKontrahentowSpecjalnych>& d) {
      d.metodaKlasy("pobierz", &KartotekaKontrahentowSpecjalnych::pobierz)
          .metodaKlasy("ustaw", [](Klasa&, Argumenty a) {
            KartotekaKontrahentowSpecjalnych::ustaw(arg(a, 0).tekstLub(""), arg(a, 1).tekstLub(""));
            return Wartosc(true);
          });
    });
}  // namespace
