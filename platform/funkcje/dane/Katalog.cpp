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

std::string KomunikatDlugosciTekstu(std::string_view etykieta, int dlugosc) {
  return std::string(etykieta) + " może mieć najwyżej " + std::to_string(dlugosc) + " znaków.";
}

std::string OdmowaTekstu(std::string_view etykieta, std::string_view tekst, StronaKodowa strona, bool jednaLinia) {
  if (!PoprawnyUtf8(tekst)) return std::string(etykieta) + " zawiera bajty, które nie są poprawnym tekstem (UTF-8). Popraw tę wartość.";
  for (const unsigned char c : tekst) {
    if (c >= 0x20 && c != 0x7F) continue;
    const bool wiersze = c == '\n' || c == '\r' || c == '\t';
    if (wiersze && !jednaLinia) continue;
    static const char* const kHex = "0123456789ABCDEF";
    const std::string znak = c == '\n' ? "znak nowego wiersza" : c == '\r' ? "znak powrotu karetki" : c == '\t' ? "znak tabulacji"
                             : std::string("znak sterujący o kodzie 0x") + kHex[c >> 4] + kHex[c & 0xF];
    return std::string(etykieta) + " zawiera " + znak + ", którego to pole nie przyjmuje. Usuń go.";
  }
  if (std::string z = ZnakPozaStrona(tekst, strona); !z.empty())
    return std::string(etykieta) + " zawiera znak „" + z + "”, którego baza danych tej firmy (DBF) nie może zapisać. Usuń go albo zastąp innym.";
  return {};
}

std::string KomunikatMiejscPoPrzecinku(std::string_view etykieta, std::string_view tekst, int miejsca) {
  if (miejsca <= 0) return std::string(etykieta) + " przyjmuje tylko liczby całkowite, podano „" + std::string(tekst) + "”.";
  const int j = miejsca % 10, d = miejsca % 100;
  const char* miejsc = miejsca == 1 ? "miejsce" : j >= 2 && j <= 4 && (d < 12 || d > 14) ? "miejsca" : "miejsc";
  return std::string(etykieta) + " przyjmuje najwyżej " + std::to_string(miejsca) + " " + miejsc + " po przecinku, podano „" +
         std::string(tekst) + "”.";
}

bool ZaDuzoMiejscPoPrzecinku(const Liczba& x, int miejsca) { return miejsca >= 0 && x.znormalizowana().skala() > miejsca; }

std::string PrzekroczonaDlugosc(std::string_view tabela, std::string_view pole, std::string_view etykieta, std::string_view tekst) {
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(tabela);
  const int i = d.indeksPola(pole);
  if (i < 0) return {};
  const PoleTabeli& p = d.pola[static_cast<size_t>(i)];
  if (p.typ != 'C' || Len(RTrim(tekst)) <= static_cast<size_t>(p.dlugosc)) return {};
  return KomunikatDlugosciTekstu(etykieta, p.dlugosc);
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

KatalogTabel::KatalogTabel() {}

KatalogTabel& KatalogTabel::instancja() {
  static KatalogTabel k;
  return k;
}

namespace {
// A step out of order, or naming a field the table does not have, would
// upgrade companies differently from the definition.
void sprawdzKroki(const DefinicjaTabeli& d) {
  int poprzednia = 1;
  for (const auto& k : d.kroki) {
    if (k.wersja < poprzednia || k.wersja > d.wersja || d.indeksPola(k.pole) < 0)
      throw BladProgramu("Krok " + std::to_string(k.wersja) + " tabeli " + d.nazwa + " nie pasuje do jej definicji (pole " + k.pole + ").");
    poprzednia = k.wersja;
  }
}
}  // namespace

DefinicjaTabeli KatalogTabel::zbuduj(const std::string& klucz, const Wpis& w) {
  DefinicjaTabeli d = w.budowa();
  d.nazwa = WielkieAscii(d.nazwa);
  if (d.nazwa != klucz) throw BladProgramu("Definicja tabeli " + klucz + " nazywa ją " + d.nazwa + ".");
  sprawdzKroki(d);
  return d;
}

const DefinicjaTabeli& KatalogTabel::zbudowana(const std::string& klucz, Wpis& w) const {
  if (!w.d) w.d = zbuduj(klucz, w);
  return *w.d;
}

const DefinicjaTabeli* KatalogTabel::znajdz(std::string_view nazwa) const {
  std::lock_guard<std::mutex> l(m_);
  auto it = t_.find(WielkieAscii(AllTrim(nazwa)));
  return it == t_.end() ? nullptr : &zbudowana(it->first, it->second);
}

const DefinicjaTabeli& KatalogTabel::definicja(std::string_view nazwa) const {
  if (auto* d = znajdz(nazwa)) return *d;
  throw BladWykonania("Nie ma tabeli " + WielkieAscii(AllTrim(nazwa)) + " w katalogu tabel.");
}

void KatalogTabel::dodaj(DefinicjaTabeli d) {
  d.nazwa = WielkieAscii(d.nazwa);
  sprawdzKroki(d);
  std::lock_guard<std::mutex> l(m_);
  Wpis& w = t_[d.nazwa];
  w.budowa = nullptr;
  w.d = std::move(d);
}

void KatalogTabel::dodaj(std::string nazwa, DefinicjaTabeli (*definicja)()) {
  std::lock_guard<std::mutex> l(m_);
  Wpis& w = t_[WielkieAscii(nazwa)];
  w.budowa = definicja;
  w.d.reset();
}

void KatalogTabel::usun(std::string_view nazwa) {
  std::lock_guard<std::mutex> l(m_);
  auto it = t_.find(WielkieAscii(nazwa));
  if (it != t_.end()) t_.erase(it);
}

std::vector<const DefinicjaTabeli*> KatalogTabel::tabele() const {
  std::lock_guard<std::mutex> l(m_);
  std::vector<const DefinicjaTabeli*> w;
  for (auto& [k, d] : t_) w.push_back(&zbudowana(k, d));
  return w;
}

void KatalogTabel::dlaKazdej(const std::function<void(const DefinicjaTabeli&)>& f) const {
  std::lock_guard<std::mutex> l(m_);
  for (const auto& [k, w] : t_) {
    if (w.d) f(*w.d);
    else f(zbuduj(k, w));
  }
}

RejestracjaTabeli::RejestracjaTabeli(DefinicjaTabeli d) : nazwa_(WielkieAscii(d.nazwa)) { KatalogTabel::instancja().dodaj(std::move(d)); }
RejestracjaTabeli::RejestracjaTabeli(std::string_view nazwa, DefinicjaTabeli (*definicja)()) : nazwa_(WielkieAscii(nazwa)) {
  KatalogTabel::instancja().dodaj(nazwa_, definicja);
}
RejestracjaTabeli::~RejestracjaTabeli() { KatalogTabel::instancja().usun(nazwa_); }
