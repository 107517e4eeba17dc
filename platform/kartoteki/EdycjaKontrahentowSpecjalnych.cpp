/*
 * Edits which partner is kept for each posting purpose, one row to a purpose. Three lists run side
 * by side by index: the purposes, their fields, and the names as last loaded or saved. TworzPola
 * fills the first two and WypelnijPola the third, so they must run in that order. The check for
 * changes and the save compare fields with the third list, and names are looked up in the partner
 * card file before saving.
 */
#include "EdycjaKontrahentowSpecjalnych.h"

#include <algorithm>

#include "Kartoteki.h"
#include "Wspolnicy.h"
#include "platform/Funkcje.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
constexpr int kWierszSpecjalnych = 28;

// The purposes shown: the known ones, then any other one kept (by an older
// program or at the command line), so that nothing kept is out of sight.
std::vector<std::string> celeDoPokazania() {
  // A copy, as the list below grows while cele() returns the shared constant one. Kept purposes
  // are compared trimmed, and an added one is found by the next comparison, so none shows twice.
  std::vector<std::string> c = EdycjaKontrahentowSpecjalnych::cele();
  for (const auto& [cel, nazwa] : KartotekaKontrahentowSpecjalnych::wszystkie())
    if (std::find(c.begin(), c.end(), AllTrim(cel)) == c.end()) c.push_back(AllTrim(cel));
  return c;
}
}  // namespace

// The height follows the number of rows: the 11 known purposes need 110 + 11 * 28 = 418. TworzPola
// steps by the same constant, so the two stay in line.
EdycjaKontrahentowSpecjalnych::EdycjaKontrahentowSpecjalnych()
    : OknoEdycji(nullptr, {620, 110 + static_cast<int>(celeDoPokazania().size()) * kWierszSpecjalnych}) {}

const std::vector<std::string>& EdycjaKontrahentowSpecjalnych::cele() {
  // These texts are also the keys the partners are kept under. Reword one, and a partner kept
  // under the old text shows up as an extra row while the new purpose starts without it.
  static const std::vector<std::string> c = {"Kontrahent incydentalny",
                                             "Brak kontrahenta",
                                             "Księgowanie dowodów wewnętrznych",
                                             "Księgowanie ZUS",
                                             "Księgowanie VAT",
                                             "Księgowanie nieodliczonego VAT",
                                             "Księgowanie sprzedaży",
                                             "Księgowanie kosztów pojazdów",
                                             "Księgowanie podróży służbowych",
                                             "Księgowanie miesięcznych odpisów amortyzacyjnych",
                                             "Księgowanie niezamortyzowanej wartości środka trwałego"};
  return c;
}

void EdycjaKontrahentowSpecjalnych::TworzPola() {
  cele_ = celeDoPokazania();
  Kontrolka* a = drawingArea();
  int y = a->currentSize().wys - 35;
  rozmiarPol(static_cast<int>(cele_.size()));
  for (size_t i = 0; i < cele_.size(); ++i) {
    Nowy<Napis>(a, Punkt{10, y}, cele_[i], Rozmiar{330, 20})->create();
    auto p = Nowy<PoleKlienta>(a, Punkt{350, y}, Rozmiar{250, 20});
    p->nazwa = p->etykieta = cele_[i];
    p->create(Wartosc("Kontrahent z kartoteki, przyjmowany w dokumentach dla celu „" + cele_[i] + "”; puste: żaden"));
    // Slots count from 1 and the lists from 0, so purpose 0 sits in slot 1.
    ustawPole(static_cast<int>(i) + 1, p);
    pola_.push_back(p);
    y -= kWierszSpecjalnych;
  }
  // The list must be tested first: front() of an empty vector is undefined.
  if (!pola_.empty()) pola_.front()->setInputFocus();
}

void EdycjaKontrahentowSpecjalnych::WypelnijPola() {
  // Without this a second filling would append after the old names, and the rows would be compared
  // with outdated ones.
  zapisane_.clear();
  for (size_t i = 0; i < cele_.size(); ++i) {
    zapisane_.push_back(AllTrim(KartotekaKontrahentowSpecjalnych::pobierz(cele_[i])));
    pola_[i]->UstawDana(Wartosc(zapisane_.back()));
  }
}

bool EdycjaKontrahentowSpecjalnych::SaZmiany() {
  // Until WypelnijPola has run, zapisane_ is empty and the answer is no change. Both sides are
  // trimmed, so added blanks do not count as one.
  for (size_t i = 0; i < pola_.size() && i < zapisane_.size(); ++i)
    if (AllTrim(pola_[i]->PobierzDana().tekstLub("")) != zapisane_[i]) return true;
  return false;
}

bool EdycjaKontrahentowSpecjalnych::PolaWypelnione() {
  // Only a partner on the card file: the postings take its name, address and NIP from there.
  for (const auto& p : pola_) {
    const std::string n = AllTrim(p->PobierzDana().tekstLub(""));
    // An empty field passes: the purpose then simply has no partner.
    if (!n.empty() && !KartotekaKlientow::znajdz(n)) {
      NieprawidlowePole("Kontrahenta „" + n + "” nie ma w kartotece kontrahentów. Wybierz kontrahenta z kartoteki (F4) albo dodaj go w "
                        "Kartoteki → Kontrahenci.",
                        p.get());
      return false;
    }
  }
  return true;
}

bool EdycjaKontrahentowSpecjalnych::ZapiszZmiany() {
  for (size_t i = 0; i < pola_.size() && i < zapisane_.size(); ++i) {
    const std::string n = AllTrim(pola_[i]->PobierzDana().tekstLub(""));
    // Untouched rows are not written again; an emptied field differs from its old name, so it is
    // passed on as an empty text.
    if (n == zapisane_[i]) continue;
    try {
      KartotekaKontrahentowSpecjalnych::ustaw(cele_[i], n);
    } catch (const BladWykonania& e) {
      NieprawidlowePole(e.what(), pola_[i].get());
      return false;
    }
    // Marked row by row, not at the end. If rows 2 and 5 were changed and 5 is refused, row 2
    // stays saved, and the next try writes 5 without repeating it.
    zapisane_[i] = n;
  }
  return true;
}

// The text must match exactly, without trimming. The field still belongs to the window, so the
// pointer must not outlive it.
PoleKlienta* EdycjaKontrahentowSpecjalnych::pole(const std::string& cel) const {
  for (size_t i = 0; i < cele_.size(); ++i)
    if (cele_[i] == cel) return pola_[i].get();
  return nullptr;
}

void EdycjaKontrahentowSpecjalnych::wskaz(const std::string& cel) {
  // A purpose not shown leaves the focus where it was.
  if (auto* p = pole(cel)) p->setInputFocus();
}

namespace {
Rejestracja<EdycjaKontrahentowSpecjalnych> rOknoSpecjalnych("EdycjaKontrahentowSpecjalnych", "OknoEdycji", "Kartoteki",
                                                     [](Definicja<EdycjaKontrahentowSpecjalnych>& d) {
                                                       d.konstruktor([](Argumenty) {
                                                         auto o = std::make_shared<EdycjaKontrahentowSpecjalnych>();
                                                         o->Init(EdycjaKontrahentowSpecjalnych::kTytul);
                                                         return o;
                                                       });
                                                     });
}  // namespace
