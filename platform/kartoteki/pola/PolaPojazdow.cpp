/*
 * Fills and reads the drop-downs for mileage records from the vehicle, trip purpose and route card
 * files. Typed text is first matched against the list and then, failing that, taken as a plain
 * value if the field's rule permits. The vehicle field accepts just numbers known to its list or
 * the card file, while purposes and routes accept free text within a length limit. The lists are
 * read at construction.
 */
#include "PolaPojazdow.h"

#include "platform/Funkcje.h"
#include "platform/kartoteki/Pojazdy.h"

namespace {
// A drop-down whose value may also be a text typed that none of its items holds.
std::string zawartosc(const PoleZwijane& p) {
  // wybrany() counts from 1 and gives 0 when no item is chosen, hence the n - 1.
  int n = p.wybrany();
  return n ? p.elementy()[static_cast<size_t>(n - 1)].tekst : p.PobierzDana().tekstLub("");
}

// A typed text of at most `maks` characters, trimmed.
std::optional<Wartosc> tekstDo(const Wartosc& v, size_t maks) {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string t = AllTrim(v.tekst());
  // The length is checked after trimming, so spaces around a text of exactly `maks` characters do
  // not get it refused.
  if (Len(t) > maks) return std::nullopt;
  return Wartosc(t);
}
}  // namespace

// ---------------------------------------------------------------- vehicle

PolePojazdu::PolePojazdu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  addItem("", Wartosc(std::string()));
  // The caption adds the make when there is one, but the value is the registration number alone,
  // which is what the record keeps.
  for (const Pojazd& p : Pojazdy::wszystkie()) addItem(p.numerRej + (p.marka.empty() ? "" : " – " + p.marka), Wartosc(p.numerRej));
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PolePojazdu::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  // Numbers are compared in capitals without outer spaces, so " ab123 " is looked up as "AB123".
  // An empty text is valid and means no vehicle.
  std::string n = Upper(AllTrim(v.tekst()));
  if (n.empty()) return Wartosc(n);
  // The items were read when the field was made; a card added since counts too.
  for (const auto& e : elementy_)
    if (e.wartosc == Wartosc(n)) return Wartosc(n);
  if (Pojazdy::znajdz(n)) return Wartosc(n);
  return std::nullopt;
}

bool PolePojazdu::wpisz(const std::string& tekst) {
  // The list gets the text as typed first, then the normalised number is compared with the item
  // values. A vehicle known to the card file but missing from the list passes to Pole::wpisz, past
  // the list matching.
  if (PoleZwijane::wpisz(tekst)) return true;
  auto n = normalizuj(Wartosc(tekst));
  if (!n) return false;
  for (size_t i = 0; i < elementy_.size(); ++i)
    if (elementy_[i].wartosc == *n) return wybierz(static_cast<int>(i + 1));
  return Pole::wpisz(n->tekst());
}

// Shows the number alone, not the item's caption with the make.
std::string PolePojazdu::PobierzZawartosc() const { return wartosc_.tekstLub(""); }

// ---------------------------------------------------------------- purpose

PoleCeluWyjazdu::PoleCeluWyjazdu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  addItem("", Wartosc(std::string()));
  for (const auto& c : CeleWyjazdow::wszystkie()) addItem(c);
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleCeluWyjazdu::normalizuj(const Wartosc& v) const { return tekstDo(v, 100); }

bool PoleCeluWyjazdu::wpisz(const std::string& tekst) {
  // Trimming lets a purpose typed with outer spaces still match its item; otherwise it is entered
  // as free text.
  if (PoleZwijane::wpisz(AllTrim(tekst))) return true;
  return Pole::wpisz(tekst);
}

std::string PoleCeluWyjazdu::PobierzZawartosc() const { return zawartosc(*this); }

// ---------------------------------------------------------------- route

PoleOpisuTrasy::PoleOpisuTrasy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  addItem("", Wartosc(std::string()));
  for (const auto& t : TrasyPrzejazdow::wszystkie()) addItem(t.opis);
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleOpisuTrasy::normalizuj(const Wartosc& v) const { return tekstDo(v, 100); }

bool PoleOpisuTrasy::wpisz(const std::string& tekst) {
  if (PoleZwijane::wpisz(AllTrim(tekst))) return true;
  return Pole::wpisz(tekst);
}

std::string PoleOpisuTrasy::PobierzZawartosc() const { return zawartosc(*this); }

Liczba PoleOpisuTrasy::nOdleglosc() const {
  // The card is searched by the description held now, so the distance follows the value and is not
  // stored in the field.
  auto t = TrasyPrzejazdow::znajdz(wartosc_.tekstLub(""));
  return t ? t->odleglosc : Liczba(0);
}
