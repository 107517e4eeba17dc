#include "Katalog.h"

#include "../../runtime/Bledy.h"
#include "../../runtime/Tekst.h"
#include "PolaTabel.h"

int DefinicjaTabeli::indeksPola(std::string_view n) const {
  for (size_t i = 0; i < pola.size(); ++i)
    if (RownyBezWielkosci(pola[i].nazwa, n)) return static_cast<int>(i);
  return -1;
}

const PoleTabeli& DefinicjaTabeli::pole(std::string_view n) const {
  int i = indeksPola(n);
  if (i < 0) throw BladWykonania("Tabela " + nazwa + " nie ma pola " + WielkieAscii(n) + ".");
  return pola[static_cast<size_t>(i)];
}

std::map<std::string, std::string> DefinicjaTabeli::dawneNazwy() const {
  std::map<std::string, std::string> m;
  for (const auto& k : kroki)
    if (k.rodzaj == KrokSchematu::ZmienNazwe) {
      // A field renamed twice keeps the first name it had.
      std::string najstarsza = k.dawnaNazwa;
      for (auto& [nowa, dawna] : m)
        if (nowa == k.dawnaNazwa) najstarsza = dawna;
      m.erase(k.dawnaNazwa);
      m[k.pole] = najstarsza;
    }
  return m;
}

std::vector<std::string> DefinicjaTabeli::poszerzone() const {
  std::vector<std::string> v;
  for (const auto& k : kroki)
    if (k.rodzaj == KrokSchematu::Poszerz) v.push_back(k.pole);
  return v;
}

std::vector<std::string> DefinicjaTabeli::zmienioneTypy() const {
  std::vector<std::string> v;
  for (const auto& k : kroki)
    if (k.rodzaj == KrokSchematu::ZmienTyp) v.push_back(k.pole);
  return v;
}

namespace {
using namespace PolaTabel;
using Z = ZakresTabeli;
}  // namespace

KatalogTabel::KatalogTabel() {
  // Version 2: the currency of the document and the rate table it was converted by.
  dodaj({"DW", Z::Rok,
         zKluczem({N("MIESIAC", 2), N("NUMER", 6), D("DATA"), C("UWAGI", 250), Kwota("RAZEM"), N("STAN", 1), C("WALUTA", 3), N("KURS", 10, 4),
                   C("TABELA", 20), D("TABELA_D")}),
         {{1, {"ROK", "MIESIAC", "NUMER"}}},
         2,
         {{2, KrokSchematu::Dodaj, "WALUTA"}, {2, KrokSchematu::Dodaj, "KURS"}, {2, KrokSchematu::Dodaj, "TABELA"}, {2, KrokSchematu::Dodaj, "TABELA_D"}}});
  dodaj({"DWT", Z::Rok, zKluczem({N("MIESIAC", 2), N("NUMER", 6), C("NAZWA", 200), N("ILOSC", 12, 3), C("JM", 10), Kwota("CENA")}),
         {{1, {"ROK", "MIESIAC", "NUMER"}}}});
  // Version 2: the change list ZMIANA is text ("05=100.00;20=250.00"); as a
  // number it could hold none.
  dodaj({"INWENT", Z::Rok, zKluczem({N("MIESIAC", 2), L("PIERWSZA"), L("PODLEGA"), Kwota("WARTOSC"), C("ZMIANA", 80)}), {}, 2,
         {{2, KrokSchematu::ZmienTyp, "ZMIANA"}}});
}

KatalogTabel& KatalogTabel::instancja() {
  static KatalogTabel k;
  return k;
}

const DefinicjaTabeli* KatalogTabel::znajdz(std::string_view nazwa) const {
  auto it = t_.find(WielkieAscii(AllTrim(nazwa)));
  return it == t_.end() ? nullptr : &it->second;
}

const DefinicjaTabeli& KatalogTabel::definicja(std::string_view nazwa) const {
  if (auto* d = znajdz(nazwa)) return *d;
  throw BladWykonania("Nie ma tabeli " + WielkieAscii(AllTrim(nazwa)) + " w katalogu tabel.");
}

void KatalogTabel::dodaj(DefinicjaTabeli d) {
  d.nazwa = WielkieAscii(d.nazwa);
  // A step out of order, or naming a field the table does not have, would
  // upgrade companies differently from the definition.
  int poprzednia = 1;
  for (const auto& k : d.kroki) {
    if (k.wersja < poprzednia || k.wersja > d.wersja || d.indeksPola(k.pole) < 0)
      throw BladProgramu("Krok " + std::to_string(k.wersja) + " tabeli " + d.nazwa + " nie pasuje do jej definicji (pole " + k.pole + ").");
    poprzednia = k.wersja;
  }
  std::string k = d.nazwa;
  t_[k] = std::move(d);
}

void KatalogTabel::usun(std::string_view nazwa) {
  auto it = t_.find(WielkieAscii(nazwa));
  if (it != t_.end()) t_.erase(it);
}

std::vector<const DefinicjaTabeli*> KatalogTabel::tabele() const {
  std::vector<const DefinicjaTabeli*> w;
  for (auto& [k, d] : t_) w.push_back(&d);
  return w;
}

RejestracjaTabeli::RejestracjaTabeli(DefinicjaTabeli d) : nazwa_(WielkieAscii(d.nazwa)) { KatalogTabel::instancja().dodaj(std::move(d)); }
RejestracjaTabeli::~RejestracjaTabeli() { KatalogTabel::instancja().usun(nazwa_); }
