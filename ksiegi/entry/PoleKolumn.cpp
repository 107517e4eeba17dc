/*
 * Lets one entry's amount be split over book columns or lump-sum rates. A panel turns its chosen
 * column or rate into a list of row descriptions, and zbuduj makes the rows from it, carrying
 * amounts over by column. A finished amount runs the row's bOblicz, which calls Sumuj: the chosen
 * row may take the remainder, the total row is refreshed and the owner hears the sum through
 * bSumuj. Filling and saving work on the record from rekordWpisu(), and a save clears the stored
 * split before writing the rows.
 */
#include "PoleKolumn.h"

#include "KlasyPaneli.h"
#include "PolaRekordu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {

// The book kind's definitions are the card file's (PoleKsiegi::wierszeKsiazki,
// by the company's kind of book in the year): {caption, numbered, revenue, cost}.
std::vector<DefinicjaKolumnyKsiazki> definicjeKsiazki(int rok) {
  std::vector<DefinicjaKolumnyKsiazki> w;
  const int rodzaj = UstawieniaFirmyRoku::wczytaj(rok).rodzajKsiegi;
  // The kind is forced into 1..kRodzajeKsiazki, so a setting of 0 takes the rows of kind 1 and one
  // too high those of the last kind.
  for (const auto& r : PoleKsiegi::wierszeKsiazki(std::clamp(rodzaj, 1, PoleKsiegi::kRodzajeKsiazki)))
    w.push_back({r.opis, r.numerowana, r.przychod, r.koszt});
  return w;
}

}  // namespace

// ---------------------------------------------------------------- rows

PozycjaKolumny::PozycjaKolumny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int ksiega, std::string opis, bool drukuj)
    : PanelSkalowalny(rodzic, nullptr, poz, rozm), nKsiega_(ksiega), cOpis_(std::move(opis)), lDrukuj_(drukuj) {}

void PozycjaKolumny::utworzPoleKwoty(bool ukryte) {
  // Clear of the longest caption, the 2026 book's purchase column.
  oWartosc = Nowy<PoleLiczby>(this, Punkt{298, 0}, Rozmiar{90, 20});
  oWartosc->Ustaw(8, 2, true);
  // Leaving the field and pressing Enter both recalculate. The key handler answers true for Enter
  // alone and false for other keys.
  oWartosc->ustawSlot("killInputFocus", UtworzBlok([this](Argumenty) {
                        Oblicz();
                        return Wartosc();
                      }));
  oWartosc->ustawSlot("keyBoard", UtworzBlok([this](Argumenty a) {
                        if (arg(a, 0).calkowitaLub(0) != klawisz::Enter) return Wartosc(false);
                        Oblicz();
                        return Wartosc(true);
                      }));
  oWartosc->create(PomocKwoty);
  if (ukryte) oWartosc->hide();
}

// bOblicz is set by zbuduj after the row is constructed; a row built on its own has none and does
// nothing here.
PozycjaKolumny& PozycjaKolumny::Oblicz() {
  if (bOblicz) Eval(bOblicz);
  return *this;
}

bool PozycjaKolumny::Enable() {
  if (!oWartosc) return false;
  oWartosc->enable();
  return true;
}
bool PozycjaKolumny::Disable(bool flaga) {
  if (!oWartosc) return false;
  oWartosc->disable(flaga);
  return true;
}

// A row without an amount field or without a record field counts as 0, so caption rows can take
// part in the panel's loops without changing a sum.
Liczba PozycjaKolumny::PobierzDana() const {
  if (!oWartosc || cField_.empty()) return Liczba(0);
  return oWartosc->PobierzDana().liczbaLub(0);
}
void PozycjaKolumny::UstawDana(const Liczba& x) {
  if (oWartosc && !cField_.empty()) oWartosc->UstawDana(x);
}

// Picks one of three sources: the computed book value for a record with the field NR, the computed
// whole amount when the split fields are all zero, else the stored amount. The choice is
// remembered in lBezRozbicia_ for SaZmiany.
void PozycjaKolumny::WypelnijPola(const WpisKsiegowy& wpis, ZrodloPol& r) {
  lBezRozbicia_ = false;
  if (cField_.empty()) return;
  if (MaPole(r, "NR")) {
    UstawDana(wartoscKsiegowa(wpis, nKsiega_));
    return;
  }
  bool rozbicie = false;
  // One non-zero field is enough to count as a stored split; then even a row whose own field is 0
  // shows that 0 and not a computed value.
  for (const auto& p : polaRozbicia())
    if (!KwotaRekordu(r, p).zero()) rozbicie = true;
  if (!rozbicie) {
    nWyliczona_ = wartoscKsiegowaCalkowita(wpis, nKsiega_);
    UstawDana(nWyliczona_);
    lBezRozbicia_ = true;
    // Read back from the field, so that SaZmiany compares with what the field really holds and a
    // value adjusted on entry is not taken for an edit.
    nWyliczona_ = PobierzDana();
    return;
  }
  UstawDana(KwotaRekordu(r, cField_));
}

// A row filled from an entry without a stored split compares with the value it
// was shown: the entry's zero fields are not a difference the user made.
bool PozycjaKolumny::SaZmiany(ZrodloPol& r) const {
  if (cField_.empty()) return false;
  if (lBezRozbicia_) return PobierzDana() != nWyliczona_;
  return KwotaRekordu(r, cField_) != PobierzDana();
}

void PozycjaKolumny::ZapiszZmiany(ZrodloPol& r) {
  if (!cField_.empty()) ZapiszKwoteRekordu(r, cField_, PobierzDana());
}

// Does two jobs: with a block it installs the block as the focus handler, without one it moves the
// focus to the amount.
void PozycjaKolumny::ustawFokus(BlokPtr b) {
  if (!oWartosc || cField_.empty()) return;
  if (b) oWartosc->ustawSlot("setInputFocus", b);
  else oWartosc->setInputFocus();
}

PozycjaKolumnyPKPiR::PozycjaKolumnyPKPiR(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int ksiega, std::string opis,
                                         bool drukuj)
    : PozycjaKolumny(rodzic, poz, rozm.szer ? rozm : Rozmiar{390, 20}, ksiega,
                     opis.empty() ? "Kolumna " + std::to_string(ksiega) : std::move(opis), drukuj) {
  // Column 13 is stored in K_13. Column 0 has no field and gets no amount control, so it serves as
  // a caption.
  cField_ = ksiega ? "K_" + std::to_string(ksiega) : "";
  create();
  Nowy<Napis>(this, Punkt{0, 0}, cOpis_);
  if (ksiega) utworzPoleKwoty(false);
}

// The fields a save sets to zero first, and the ones searched for a stored amount when the panel's
// sum is zero. A column added to the panel needs its field here as well.
const std::vector<std::string>& PozycjaKolumnyPKPiR::PolaKsiazki() {
  static const std::vector<std::string> p = {"K_7", "K_8", "K_10", "K_11", "K_13", "K_14", "K_16"};
  return p;
}

PozycjaKolumnyRyczaltu::PozycjaKolumnyRyczaltu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int kod, std::string opis,
                                               bool drukuj)
    : PozycjaKolumny(rodzic, poz, rozm.szer ? rozm : Rozmiar{390, 20}, kod, std::move(opis), drukuj) {
  // Positions 1 to 10 map to K_7 to K_16, so position 3 is stored in K_9. The same fields hold
  // book columns in the other panel, which is why each panel keeps its own list.
  int pozycja = kod > 0 ? StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(kod) : 0;
  if (pozycja < 0 || pozycja > 10) throw BladWykonania("Nieprawidłowa stawka " + std::to_string(pozycja));
  // A code the company's list does not hold has no field to store in.
  cField_ = pozycja ? "K_" + std::to_string(6 + pozycja) : "";
  create();
  Nowy<Napis>(this, Punkt{0, 0}, cOpis_);
  utworzPoleKwoty(kod == 0);
}

const std::vector<std::string>& PozycjaKolumnyRyczaltu::PolaRyczaltu() {
  static const std::vector<std::string> p = {"K_7",  "K_8",  "K_9",  "K_10", "K_11",
                                             "K_12", "K_13", "K_14", "K_15", "K_16"};
  return p;
}

// ---------------------------------------------------------------- shared panel

PoleKolumnBazowe::PoleKolumnBazowe(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PanelSkalowalny(rodzic, nullptr, poz, rozm) {}

// Gives the chosen row what the others leave of `razem`. With 100 in all and 30 and 20 elsewhere
// it gets 50; with 30 and 80 it gets -10, as nothing holds it above zero. The total row is passed
// over, or its amounts would count twice.
void PoleKolumnBazowe::reszta(const Liczba& razem) {
  Liczba inne(0);
  for (size_t i = 0; i < aKolumna_.size(); ++i)
    if (!suma(i) && aKolumna_[i]->Ksiega() != nKsiega_) inne += aKolumna_[i]->PobierzDana();
  for (size_t i = 0; i < aKolumna_.size(); ++i)
    if (!suma(i) && aKolumna_[i]->Ksiega() == nKsiega_) aKolumna_[i]->UstawDana(razem - inne);
}

// The remainder is set before the total row is summed, because the chosen row is part of that
// total. With no column chosen the rows are left alone, yet bSumuj still runs and receives 0.
void PoleKolumnBazowe::Sumuj() {
  Liczba s(0);
  if (nKsiega_ != 0) {
    bool podglad = bPodglad && Eval(bPodglad).logicznaLub(false);
    // Only with a register set and outside preview does the chosen row follow the rest. Without
    // bRazem the total is taken as 0, so that row becomes the negative of the others.
    if (nRejestr != 0 && !podglad) reszta(bRazem ? Eval(bRazem).liczbaLub(0) : Liczba(0));
    sumujPoleSumy();
    for (size_t i = 0; i < aKolumna_.size(); ++i)
      if (!suma(i)) s += aKolumna_[i]->PobierzDana();
  }
  if (bSumuj) Eval(bSumuj, s);
}

// Like Sumuj with the total supplied by the caller, but it neither asks bRazem nor runs bSumuj.
void PoleKolumnBazowe::ustawRazem(const Liczba& razem) {
  if (nKsiega_ == 0) return;
  reszta(razem);
  sumujPoleSumy();
}

// Moves the chosen row's amount to the newly chosen one. With 100 in column 13 and 20 in 14, a
// change from 13 to 14 leaves 0 and 120. It lands only where a row for the new column is already
// on the panel.
void PoleKolumnBazowe::zmienKsiege(int nowa) {
  Liczba przeniesiona(0);
  for (size_t i = 0; i < aKolumna_.size(); ++i)
    if (!suma(i) && aKolumna_[i]->Ksiega() == nKsiega_) {
      przeniesiona = aKolumna_[i]->PobierzDana();
      // Cleared before the amount is added below, so choosing the same column again ends with the
      // same amount and not twice as much.
      aKolumna_[i]->UstawDana(Liczba(0));
    }
  nKsiega_ = nowa;
  for (auto& w : aKolumna_)
    if (w->Ksiega() == nKsiega_) w->UstawDana(w->PobierzDana() + przeniesiona);
}

// Without a list aPKPiR is used. Only enabled rows accept an amount; a disabled remainder or total
// row keeps its value until the closing Sumuj.
void PoleKolumnBazowe::WpiszKwoty(std::optional<std::vector<std::pair<int, Liczba>>> kwoty) {
  const auto& lista = kwoty ? *kwoty : aPKPiR;
  for (const auto& [kol, kwota] : lista)
    for (auto& w : aKolumna_)
      if (w->Ksiega() == kol && w->wlaczona()) w->UstawDana(kwota);
  Sumuj();
}

void PoleKolumnBazowe::WlaczeniePol() {
  bool panel = isEnabled();
  for (size_t i = 0; i < aKolumna_.size(); ++i) {
    auto& w = aKolumna_[i];
    // The total row is computed, and with a register set so is the chosen row: reszta would
    // overwrite anything typed there. Hence nRejestr and nKsiega_ must be current before this
    // call.
    if (panel && !suma(i) && !(w->Ksiega() == nKsiega_ && nRejestr != 0)) w->Enable();
    else w->Disable();
  }
}

void PoleKolumnBazowe::WypelnijPola() {
  ZrodloPol& r = rekordWpisu();
  // Taken once, so the rows are all filled from the same state of the entry.
  const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(r);
  for (auto& w : aKolumna_) w->WypelnijPola(wpis, r);
}

bool PoleKolumnBazowe::Wypelnione() const {
  for (auto& w : aKolumna_)
    if (w->Wypelnione()) return true;
  return false;
}

bool PoleKolumnBazowe::CzyJestCoSumowac() const {
  for (auto& e : aKolumny_)
    if (e.ksiega != 0) return true;
  return false;
}

Liczba PoleKolumnBazowe::PobierzDana(int kolumna) const {
  for (auto& w : aKolumna_)
    if (w->Ksiega() == kolumna) return w->PobierzDana();
  return Liczba(0);
}

void PoleKolumnBazowe::SetInputFocus() {
  if (!aKolumna_.empty()) aKolumna_.front()->ustawFokus(nullptr);
}

bool PoleKolumnBazowe::Disable() {
  for (auto& w : aKolumna_) w->Disable();
  disable();
  return true;
}

// Asking for the state already shown, or giving none, does nothing. That matters when switching
// on: a second pass would put the deducted values into `cargo` over the user's amounts.
void PoleKolumnBazowe::pokazOdliczenia(std::optional<bool> pokaz, const Wartosc& edytor) {
  bool tak = pokaz.value_or(lPokazOdliczenia_);
  if (tak == lPokazOdliczenia_) return;
  if (tak) {
    ZRekordemEdytora(edytor, "PKPiR", [this] { pokazOdliczeniaWlacz(); });
    return;
  }
  lPokazOdliczenia_ = false;
  for (auto& w : aKolumna_) {
    // Rows with nothing kept have nothing to restore.
    if (w->cargo.nil()) continue;
    w->UstawDana(w->cargo.liczbaLub(0));
    w->cargo = Wartosc();
  }
  poWylaczeniuOdliczen();
  WlaczeniePol();
}

void PoleKolumnBazowe::pokazOdliczeniaWlacz() {
  lPokazOdliczenia_ = true;
  // The editor's entry as it would be saved (the work copy the editor names).
  const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(rekordWpisu());
  for (auto& w : aKolumna_) {
    w->Disable();
    // The user's amount must be put aside before the next line replaces it; switching off brings
    // it back from here.
    w->cargo = w->PobierzDana();
    w->UstawDana(wartoscKsiegowa(wpis, w->Ksiega()));
  }
}

// `pozycjaSumy` is the 1-based place of the total row, 0 for none given. Old and new rows are
// matched by column number, and an amount whose column is not among the new rows is dropped.
void PoleKolumnBazowe::zbuduj(std::vector<WpisKolumny> nowe, int pozycjaSumy) {
  bool pierwsza = aKolumny_.empty();
  // The same rows: every amount stays in the column it was typed in, a single
  // one too (the column typed wins over the chosen one, which zmienKsiege has
  // already given its own amount).
  if (!pierwsza && nowe == aKolumny_) {
    // The rows may be the same while the chosen column or the register is not, so what is enabled
    // must still be worked out again.
    WlaczeniePol();
    return;
  }
  lPokazOdliczenia_ = false;
  aKolumny_ = nowe;
  std::vector<std::pair<int, Liczba>> stare;
  for (auto& w : aKolumna_) {
    // Read before destroy, while the control still exists.
    stare.emplace_back(w->Ksiega(), w->PobierzDana());
    w->destroy();
  }
  aKolumna_.clear();
  nKolumnaPoleSumy_ = pozycjaSumy;
  // With no place given, a panel that wants a total row uses its last row: among three rows it is
  // number 3.
  if (nKolumnaPoleSumy_ == 0 && lWierszSumy_ && CzyJestCoSumowac()) nKolumnaPoleSumy_ = static_cast<int>(nowe.size());
  for (size_t i = 0; i < nowe.size(); ++i) {
    // The second coordinate falls by 30 for each row: 270 for the first, 240 for the second, 0 for
    // the tenth.
    auto w = nowyWiersz(Punkt{5, 30 * (10 - static_cast<int>(i + 1))}, nowe[i]);
    w->bOblicz = UtworzBlok([this](Argumenty) {
      Sumuj();
      return Wartosc();
    });
    for (auto& [k, kwota] : stare)
      if (k == w->Ksiega()) {
        w->UstawDana(kwota);
        break;
      }
    aKolumna_.push_back(w);
  }
  // On the first build there are no amounts to carry over, so nothing is summed and bSumuj is not
  // run.
  if (!pierwsza) Sumuj();
  poPrzebudowie();
  WlaczeniePol();
}

bool PoleKolumnBazowe::saZmianyKwot(const std::vector<std::string>& pola) const {
  ZrodloPol& r = rekordWpisu();
  Liczba s(0);
  // Absolute values, so that 50 and -50 in two rows are not mistaken for an empty panel.
  for (auto& w : aKolumna_)
    if (w->wlaczona()) s += w->PobierzDana().abs();
  if (s.zero()) {
    // When the enabled rows are all zero, the entry has changed only if it still stores an amount.
    // Comparing row by row would report a computed remainder as the user's edit.
    for (const auto& p : pola)
      if (!KwotaRekordu(r, p).zero()) return true;
    return false;
  }
  for (size_t i = 0; i < aKolumna_.size(); ++i)
    if (!suma(i) && aKolumna_[i]->SaZmiany(r)) return true;
  return false;
}

// ---------------------------------------------------------------- book columns

PoleKolumnPKPiR::PoleKolumnPKPiR(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleKolumnBazowe(rodzic, poz, rozm) {
  // Must precede UtworzKolumny, which reads it through zbuduj. The rows are built here and not in
  // the base constructor, because from there a virtual call would not reach this class's
  // nowyWiersz.
  lWierszSumy_ = true;
  create();
  UtworzKolumny();
}

void PoleKolumnPKPiR::UtworzKolumny(int rok) {
  if (rok == 0) rok = RokKsiegowy();
  auto def = definicjeKsiazki(rok);
  bool informacja = bInformacja && Eval(bInformacja).logicznaLub(false);
  std::vector<WpisKolumny> nowe;
  int pozycjaSumy = 0, indeks = 1;
  bool bezRozbicia = false;
  for (size_t r = 1; r < def.size(); ++r) {
    const auto& d = def[r];
    // Counted before the filters below: a row skipped for its kind still uses up its number, or
    // later rows would be given the wrong column.
    if (d.numerowana) ++indeks;
    if (nKsiega_ == 7 || nKsiega_ == 8) {
      if (!d.przychod) continue;
      nowe.push_back({FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(indeks), d.opis, true});
      // An unnumbered row is the total. Its place is counted in the filtered list, and the
      // captions are added after it, so they do not shift it.
      if (!d.numerowana) pozycjaSumy = static_cast<int>(nowe.size());
    } else if (nKsiega_ > 8 && nKsiega_ <= 16) {
      if (!d.koszt) continue;
      nowe.push_back({FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(indeks), d.numerowana ? d.opis : "Razem koszty", true});
      if (!d.numerowana) pozycjaSumy = static_cast<int>(nowe.size());
    } else if (nKsiega_ >= 17) {
      bezRozbicia = true;
    }
  }
  if (nowe.empty()) {
    // A panel is never left without rows; this caption tells whether no column is chosen or the
    // chosen one, 17 or higher, has no split.
    nowe.push_back({0, bezRozbicia ? "Brak rozbicia dla tej kolumny PKPiR" : "Wybierz kolumnę PKPiR", false});
  } else {
    // poPrzebudowie finds this row by its caption, so the text must be the same in both places.
    // The note on deductions is found by its caption too.
    if (UstawieniaFirmyRoku::iloscWspolnikow() >= 2) nowe.push_back({0, "Wspólnik", false});
    if (informacja) nowe.push_back({0, "Wartości nie uwzględniają odliczeń VAT i %KUP", false});
  }
  zbuduj(std::move(nowe), pozycjaSumy);
}

std::shared_ptr<PozycjaKolumny> PoleKolumnPKPiR::nowyWiersz(Punkt p, const WpisKolumny& e) {
  return Nowy<PozycjaKolumnyPKPiR>(this, p, Rozmiar{}, e.ksiega, e.opis, e.drukuj);
}

void PoleKolumnPKPiR::poPrzebudowie() {
  // The selector was placed inside a row that zbuduj has replaced, so it is dropped and made again
  // inside the new one.
  if (oWspolnik) {
    oWspolnik->destroy();
    oWspolnik.reset();
  }
  for (auto& w : aKolumna_)
    if (w->Opis() == "Wspólnik") {
      oWspolnik = Nowy<PoleWyboruWspolnika>(w.get(), Punkt{175, 0}, Rozmiar{200, 20});
      oWspolnik->create();
    }
}

void PoleKolumnPKPiR::sumujPoleSumy() {
  if (aKolumna_.empty() || nKolumnaPoleSumy_ == 0) return;
  Liczba s(0);
  // Adds just the rows above the total. With the total in place 3, indices 0 and 1 are added and
  // index 2 receives the sum.
  for (int i = 0; i < nKolumnaPoleSumy_ - 1; ++i) s += aKolumna_[i]->PobierzDana();
  aKolumna_[nKolumnaPoleSumy_ - 1]->UstawDana(s);
}

std::string PoleKolumnPKPiR::cPESEL() const { return oWspolnik ? oWspolnik->PobierzDana().tekstLub("") : ""; }
// Without a selector the value is ignored and the answer is an empty text.
std::string PoleKolumnPKPiR::cPESEL(const std::string& pesel) {
  if (oWspolnik) oWspolnik->UstawDana(pesel);
  return cPESEL();
}

void PoleKolumnPKPiR::WypelnijPola() {
  PoleKolumnBazowe::WypelnijPola();
  if (oWspolnik) oWspolnik->UstawDana(Wartosc(AllTrim(TekstRekordu(rekordWpisu(), "PESEL"))));
}

bool PoleKolumnPKPiR::Disable() {
  if (oWspolnik) oWspolnik->disable();
  return PoleKolumnBazowe::Disable();
}

bool PoleKolumnPKPiR::SaZmiany() const {
  std::string pesel = cPESEL();
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(pesel + "|");
  std::string zapisany = TekstRekordu(rekordWpisu(), "PESEL");
  // Compared without outer spaces, as the stored text may be padded while the selector was given
  // it trimmed.
  if (AllTrim(pesel) != AllTrim(zapisany)) return true;
  return saZmianyKwot(PozycjaKolumnyPKPiR::PolaKsiazki());
}

void PoleKolumnPKPiR::ZapiszZmiany(bool wszystkie) {
  // Every field checked before the first is written, so a fault leaves the record whole.
  ZrodloPol& r = rekordWpisu();
  for (const auto& p : PozycjaKolumnyPKPiR::PolaKsiazki()) PoleRekorduIstnieje(r, p);
  PoleRekorduIstnieje(r, "PESEL");
  // Clearing first removes amounts of columns that no longer have a row, which the loop over the
  // rows would not reach.
  for (const auto& p : PozycjaKolumnyPKPiR::PolaKsiazki()) ZapiszKwoteRekordu(r, p, Liczba(0));
  bool zapisz = lWymusZapis;
  // Looks for one reason to store a split. An amount of 100 that sits only in the disabled chosen
  // row is none unless `wszystkie` is set: the fields stay zero and WypelnijPola computes the
  // value next time. With 70 there and 30 in an enabled row, both are written.
  for (size_t i = 0; i < aKolumna_.size() && !zapisz; ++i)
    if (!suma(i) && (aKolumna_[i]->wlaczona() || wszystkie) && !aKolumna_[i]->PobierzDana().zero()) zapisz = true;
  if (zapisz)
    for (size_t i = 0; i < aKolumna_.size(); ++i)
      if (!suma(i)) aKolumna_[i]->ZapiszZmiany(r);
  // Written whether or not a split was stored; without a selector the field becomes empty.
  ZapiszTekstRekordu(r, "PESEL", cPESEL());
}

void PoleKolumnPKPiR::pokazOdliczeniaWlacz() {
  PoleKolumnBazowe::pokazOdliczeniaWlacz();
  for (auto& w : aKolumna_)
    if (w->Opis() == "Wartości nie uwzględniają odliczeń VAT i %KUP") w->hide();
  if (oWspolnik) oWspolnik->disable();
  // The base has filled the total row from the entry like the others; here it becomes the sum of
  // the rows shown above it.
  sumujPoleSumy();
}

void PoleKolumnPKPiR::poWylaczeniuOdliczen() {
  for (auto& w : aKolumna_)
    if (w->Opis() == "Wartości nie uwzględniają odliczeń VAT i %KUP") w->show();
}

// ---------------------------------------------------------------- lump-sum rates

PoleKolumnRyczaltu::PoleKolumnRyczaltu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleKolumnBazowe(rodzic, poz, rozm) {
  create();
  UtworzKolumny();
}

// The year is ignored; the rates come from StawkiRyczaltu as it is.
void PoleKolumnRyczaltu::UtworzKolumny(int) {
  auto stawki = StawkiRyczaltu::PobierzStawki();
  std::vector<WpisKolumny> nowe;
  if (nKsiega_ != 0)
    for (size_t p = 1; p <= stawki.size(); ++p) {
      // A zero rate gets no row, but `p` still counts it, so the codes of later rates keep to
      // their place in the list.
      if (stawki[p - 1].zero()) continue;
      nowe.push_back({StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(static_cast<int>(p)),
                      "Stawka " + StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(StawkiRyczaltu::kodStawki(stawki[p - 1]), stawki), true});
    }
  if (nowe.empty()) nowe.push_back({0, "Wybierz stawkę ryczałtu", false});
  zbuduj(std::move(nowe), 0);
}

std::shared_ptr<PozycjaKolumny> PoleKolumnRyczaltu::nowyWiersz(Punkt p, const WpisKolumny& e) {
  return Nowy<PozycjaKolumnyRyczaltu>(this, p, Rozmiar{}, e.ksiega, e.opis, e.drukuj);
}

bool PoleKolumnRyczaltu::SaZmiany() const { return saZmianyKwot(PozycjaKolumnyRyczaltu::PolaRyczaltu()); }

// The book panel's order again: check the fields, clear them, then write. The `wszystkie` argument
// has no influence here.
void PoleKolumnRyczaltu::ZapiszZmiany(bool) {
  ZrodloPol& r = rekordWpisu();
  for (const auto& p : PozycjaKolumnyRyczaltu::PolaRyczaltu()) PoleRekorduIstnieje(r, p);
  for (const auto& p : PozycjaKolumnyRyczaltu::PolaRyczaltu()) ZapiszKwoteRekordu(r, p, Liczba(0));
  bool zapisz = lWymusZapis;
  for (auto& w : aKolumna_) {
    if (zapisz) break;
    bool pusta = w->PobierzDana().zero();
    // A disabled row holding 100 is no reason to store a split. An enabled row with an amount is
    // one, and so is a disabled row at 0. One reason is enough for the rows to be written,
    // disabled ones included.
    if ((w->wlaczona() && !pusta) || (!w->wlaczona() && pusta)) zapisz = true;
  }
  if (zapisz)
    for (auto& w : aKolumna_) w->ZapiszZmiany(r);
}

namespace {
std::vector<std::pair<int, Liczba>> paryKolumn(const Wartosc& w) {
  std::vector<std::pair<int, Liczba>> l;
  if (!w.jestTablica()) return l;
  // Elements are counted from 1: {{13, 100}} gives the pair 13 and 100. Anything but an array
  // gives an empty list.
  for (const auto& e : w.tablica()) l.emplace_back(e[1].calkowitaLub(0), e[2].liczbaLub(0));
  return l;
}

// What both column panels answer by name.
template <class P>
void protokolKolumn(Definicja<P>& d) {
  d.template konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .pole("bSumuj", &P::bSumuj)
      .pole("bRazem", &P::bRazem)
      .pole("bPodglad", &P::bPodglad)
      .pole("nRejestr", &P::nRejestr)
      .pole("lWymusZapis", &P::lWymusZapis)
      .metoda("nKsiega", &P::nKsiega)
      // {{column, amount}, ...}
      .pole("aPKPiR", [](P& p) {
        Tablica t;
        for (auto& [k, x] : p.aPKPiR) t.push_back(Wartosc::tablica({k, x}));
        return Wartosc(std::move(t));
      },
            [](P& p, const Wartosc& v) { p.aPKPiR = paryKolumn(v); })
      .pole("Kwoty", [](P& p) { return p.Kwoty(); }, [](P& p, const Wartosc& v) { p.Kwoty(v); })
      .metoda("pozycjaKolumny", &P::pozycjaKolumny)
      // The lump-sum panel keeps no PESEL.
      .pole("cPESEL", [](P& p) { return Wartosc(p.cPESEL()); },
            [](P& p, const Wartosc& v) {
              if constexpr (std::is_same_v<P, PoleKolumnPKPiR>)
                if (v.jestTekst()) p.cPESEL(v.tekst());
            })
      .metoda("UtworzKolumny", &P::UtworzKolumny)
      .metoda("Sumuj", &P::Sumuj)
      .metoda("ustawRazem", &P::ustawRazem, odpowiadaSoba)
      .metoda("zmienKsiege", &P::zmienKsiege, odpowiadaSoba)
      .metoda("WpiszKwoty", [](P& p, Argumenty a) {
        if (arg(a, 0).jestTablica()) p.WpiszKwoty(paryKolumn(arg(a, 0)));
        else p.WpiszKwoty();
        return Wartosc();
      })
      .metoda("WlaczeniePol", &P::WlaczeniePol, odpowiadaSoba)
      .metoda("WypelnijPola", &P::WypelnijPola)
      .metoda("SaZmiany", &P::SaZmiany)
      .metoda("ZapiszZmiany", &P::ZapiszZmiany)
      .metoda("PolaWypelnione", [](P&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", &P::Wypelnione)
      .metoda("CzyJestCoSumowac", &P::CzyJestCoSumowac)
      .metoda("PobierzDana", &P::PobierzDana)
      // One column's amount: (column, amount).
      .metoda("UstawDana", [](P& p, Argumenty a) {
        // Goes through WpiszKwoty, so a disabled row refuses the amount and the sums are refreshed
        // afterwards.
        p.WpiszKwoty(std::vector<std::pair<int, Liczba>>{{arg(a, 0).calkowitaLub(0), arg(a, 1).liczbaLub(0)}});
        return Wartosc();
      })
      .metoda("SetInputFocus", &P::SetInputFocus)
      .metoda("Disable", &P::Disable)
      .metoda("Enable", [](P& p, Argumenty) {
        // The panel comes first, since WlaczeniePol reads isEnabled() and would otherwise disable
        // the rows again.
        p.enable();
        p.WlaczeniePol();
        return Wartosc(true);
      })
      .metoda("pokazOdliczenia", &P::pokazOdliczenia, odpowiadaSoba)
      .metoda("pokazOdliczeniaWlacz", &P::pokazOdliczeniaWlacz, odpowiadaSoba)
      .metoda("pozycjaKolumnyJestSuma", &P::pozycjaKolumnyJestSuma);
}

template <class R>
void protokolWierszaKolumny(Definicja<R>& d) {
  // The row prints unless told otherwise.
  d.template konstruktor<Kontrolka*, Punkt, Rozmiar, int, std::string, bool>(
       domyslnie(Wartosc(), Wartosc(), Wartosc(), Wartosc(), Wartosc(), true))
      .metoda("Enable", &R::Enable)
      .metoda("Disable", &R::Disable)
      .metoda("Oblicz", &R::Oblicz)
      .metoda("isEnabled", &R::wlaczona)
      // By name a row works on the selected area's record, as the language does.
      .metoda("WypelnijPola", [](R& r, Argumenty) {
        // An empty RekordPanelu has no editor function and falls back to the selected area; with
        // none selected it throws.
        ZrodloPol& z = RekordPanelu{}();
        r.WypelnijPola(WpisKsiegowy::zRekordu(z), z);
        return Wartosc();
      })
      .metoda("SaZmiany", [](R& r, Argumenty) { return Wartosc(r.SaZmiany(RekordPanelu{}())); })
      .metoda("ZapiszZmiany", [](R& r, Argumenty) {
        r.ZapiszZmiany(RekordPanelu{}());
        return Wartosc();
      })
      .metoda("PolaWypelnione", [](R&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", &R::Wypelnione)
      .metoda("Sumuj", [](R& w, Argumenty) { w.Oblicz(); return Wartosc(); })
      .metoda("PobierzDana", &R::PobierzDana)
      // Only an amount is taken; the row answers itself either way.
      .metoda("UstawDana", [](R& w, Argumenty a) {
        if (arg(a, 0).jestLiczba()) w.UstawDana(arg(a, 0).liczba());
        return ja(w);
      })
      .metoda("SetInputFocus", [](R& w, Argumenty) { w.ustawFokus(nullptr); return Wartosc(); })
      .metoda("_SetInputFocus", [](R& w, Argumenty a) { w.ustawFokus(blok(arg(a, 0))); return arg(a, 0); })
      .pole("bOblicz", &R::bOblicz)
      .metoda("Opis", &R::Opis)
      .metoda("Drukuj", &R::Drukuj)
      .metoda("Ksiega", &R::Ksiega)
      .odczyt("oWartosc", &R::oWartosc);
}

Rejestracja<PoleKolumnPKPiR> rKolumnPKPiR("PoleKolumnPKPiR", "PanelSkalowalny", "Ksiegi", [](Definicja<PoleKolumnPKPiR>& d) {
  // Both panels share one set of names; bInformacja is added here because only the book panel
  // shows that note.
  protokolKolumn(d);
  d.pole("bInformacja", &PoleKolumnPKPiR::bInformacja);
});
Rejestracja<PoleKolumnRyczaltu> rKolumnRyczaltu("PoleKolumnRyczaltu", "PanelSkalowalny", "Ksiegi",
                                                [](Definicja<PoleKolumnRyczaltu>& d) { protokolKolumn(d); });
Rejestracja<PozycjaKolumnyPKPiR> rPozycjaPKPiR("PozycjaKolumnyPKPiR", "PanelSkalowalny", "Ksiegi",
                                               [](Definicja<PozycjaKolumnyPKPiR>& d) { protokolWierszaKolumny(d); });
Rejestracja<PozycjaKolumnyRyczaltu> rPozycjaRyczaltu("PozycjaKolumnyRyczaltu", "PanelSkalowalny", "Ksiegi",
                                                     [](Definicja<PozycjaKolumnyRyczaltu>& d) { protokolWierszaKolumny(d); });
}  // namespace
