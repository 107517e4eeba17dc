/*
 * Shows the VAT amounts of one entry as a scrolled stack of rows above a totals line, and moves
 * them between the screen and the entry record. wpisyDokumentu turns the transaction type, date,
 * country and currency into a list of entries, and UtworzStawkiVAT builds one row object from
 * each. A row reports a change through its bOblicz block, which runs Sumuj: the totals are added
 * up again and then the owner's bSumuj is called. The owner's blocks are read at each rebuild, so
 * UtworzStawkiVAT has to be called again after they are set or their answers change. The last part
 * registers the class with the runtime.
 */
#include "PoleStawekVAT.h"

#include <algorithm>
#include <map>

#include "KlasyPaneli.h"
#include "platform/rdzen/Pomocnicze.h"
#include "ksiegi/jpk/Jpk.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/magazyn/FunkcjeMagazynu.h"

namespace {
// Without a block the answer is an empty date, so callers can pass the result on without testing
// the block themselves.
Data dataBloku(const BlokPtr& b) { return b ? Eval(b).dataLub() : Data(); }
// The record's field names carry two digits, so slot 7 has to become "07" to give NETTO07, while
// 22 stays "22". Meant for codes from 0 up.
std::string dwieCyfry(int kod) { return (kod < 10 ? "0" : "") + std::to_string(kod); }

// Keyboard shortcuts of the first nine rows.
const int kSkroty[] = {klawisz::CtrlQ, klawisz::CtrlW, klawisz::CtrlE, klawisz::Alt('4'), klawisz::Alt('5'),
                       klawisz::Alt('6'),  klawisz::Alt('7'), klawisz::Alt('8'), klawisz::Alt('9')};

// The n-th rate of a partner's state goes into the n-th of these slots; a
// state may list more rates than there are slots, and those have no place.
const int kSlotyKraju[] = {22, 7, 12, 3};

// Every entry-record field the panel's rows can hold an amount in.
const char* const kPolaKwot[] = {"NETTO22", "VAT22", "NETTO12", "VAT12",  "NETTO07",   "VAT07",    "NETTO03",
                                 "VAT03",   "NETTO81", "VAT81", "NETTO82", "VAT82",    "NETTO83",  "VAT83",
                                 "NETTO84", "VAT84",   "NETTO0", "NETTOZWOL", "NETTO_NP", "BEZODL", "VAT_BEZODL", "KURS_EUR"};

// Adds up the positions of the control and its parents, stopping before `wzgledem`, whose own
// position is left out. The result is therefore in the coordinates of `wzgledem`, which has to be
// an ancestor of the control; otherwise the walk runs up to the topmost parent.
Punkt polozenieW(const Kontrolka& k, const Kontrolka* wzgledem) {
  Punkt p{0, 0};
  for (const Kontrolka* c = &k; c && c != wzgledem; c = c->rodzic()) {
    p.x += c->pozycja().x;
    p.y += c->pozycja().y;
  }
  return p;
}

}  // namespace

// The transaction types whose amounts are kept in the foreign currency are
// taxed at the buyer state's rates; the sales module owns the types.
bool WartosciDokumentuZapisaneWWalucieObcej(int typ) { return FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(typ); }

// The order matters: the transitional flag is set before the rows because wpisyDokumentu reads it,
// and the scroll bar and scroll area exist before UtworzStawkiVAT, which fills the area and calls
// scroll(). The owner's public blocks are still unset here, so the first rows are built with
// transaction type 0.
PoleStawekVAT::PoleStawekVAT(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, BlokPtr bData, BlokPtr bWaluta)
    : PanelSkalowalny(rodzic, nullptr, poz, rozm), bData_(std::move(bData)), bWaluta_(std::move(bWaluta)) {
  // The transitional rates start out shown when the document's date falls in that period;
  // afterwards only ustawOkresPrzejsciowy changes the flag.
  lOkresPrzejsciowy_ = StawkiVAT::okresPrzejsciowy(dataBloku(bData_));
  create();
  int W = rozm.szer, H = rozm.wys;
  Nowy<Napis>(this, Punkt{90, H - 50}, "Netto");
  Nowy<Napis>(this, Punkt{190, H - 50}, "VAT");
  Nowy<Napis>(this, Punkt{290, H - 50}, "Brutto");
  oStatic = Nowy<PanelSkalowalny>(this, nullptr, Punkt{0, 35}, Rozmiar{W, H - 90});
  oStatic->create();
  oScroll = Nowy<PasekPrzewijaniaSkalowalny>(oStatic.get(), Punkt{W - 16, 0}, Rozmiar{16, H - 90});
  oScroll->create();
  oScroll->ustawSlot("scroll", UtworzBlok([this](Argumenty) { return Wartosc(scroll()); }));
  oScrollArea = Nowy<PanelSkalowalny>(oStatic.get(), nullptr, Punkt{0, 0}, Rozmiar{W - 16, 0});
  oScrollArea->create();
  UtworzStawkiVAT();
  Nowy<Napis>(this, Punkt{5, 5}, "RAZEM");
  const int x[] = {90, 190, 290};
  const char* znak[] = {"", "+", "="};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) Nowy<Napis>(this, Punkt{x[i] - 10, 7}, znak[i]);  // in the gap between the fields
    aPole[i] = Nowy<PoleLiczby>(this, Punkt{x[i], 5}, Rozmiar{90, 20});
    aPole[i]->Ustaw(8, 2, true);
    aPole[i]->create(PomocSum + i);
    aPole[i]->disable();
  }
  scroll();
}

// Makes the row list without touching any control, in display order from top to bottom. `dlugosc`
// tells UtworzStawkiVAT how to label a row: 2 takes its name from StawkiVAT, 4 is a net amount
// only, 6 carries its own fields and fixed rate. `przejsciowy` reports whether the date allows the
// transitional rates, even when they are hidden, and stays false for foreign-currency documents.
std::vector<WpisStawkiVAT> PoleStawekVAT::wpisyDokumentu(bool& przejsciowy) const {
  std::vector<WpisStawkiVAT> w;
  int typ = bTypTransakcji ? Eval(bTypTransakcji).calkowitaLub(0) : 0;
  Data data = dataBloku(bData_);
  przejsciowy = false;
  if (WartosciDokumentuZapisaneWWalucieObcej(typ)) {
    std::string waluta = bWaluta_ ? AllTrim(Eval(bWaluta_).tekstLub("")) : "";
    if (Waluta::krajowa(waluta)) waluta = Waluta::Krajowa;
    std::string kraj = bKraj ? Eval(bKraj).tekstLub("") : "";
    auto stawki = StawkiVAT::dlaKraju(kraj, data);
    for (size_t i = 0; i < stawki.size() && i < std::size(kSlotyKraju); ++i) {
      // The slot follows the position in the country's list, not the size of the rate. With rates
      // 20 and 10, the first goes to NETTO22 and VAT22 with the fraction 0.2, the second to
      // NETTO07 and VAT07 with 0.1.
      int slot = kSlotyKraju[i];
      w.push_back({6, slot, stawki[i], "Stawka " + StrTran(stawki[i].znormalizowana().tekst(), ".", ",") + "%", "NETTO" + dwieCyfry(slot),
                   "VAT" + dwieCyfry(slot), stawki[i].podziel(Liczba(100), 6).znormalizowana()});
    }
    if (stawki.empty()) {
      std::string opis = AllTrim(kraj).empty() ? "Brak kraju w danych kontrahenta"
                                               : "Nierozpoznany kraj dla wybranej transakcji " + AllTrim(kraj);
      // With no rates for the country, this notice replaces the rate rows as well as the 0% and
      // exempt rows. The exchange-rate row below can still follow it.
      w.push_back({3, WpisStawkiVAT::BrakKoduKraju, Liczba(0), opis, "", "", std::nullopt});
    } else {
      w.push_back({4, 0, Liczba(0), "Stawka 0%", "NETTO0", "", std::nullopt});
      w.push_back({4, -1, Liczba(0), "Zwolnione", "NETTOZWOL", "", std::nullopt});
    }
    if (waluta != "EUR") {
      std::string opis = Waluta::krajowa(waluta) ? "Kurs EUR/PLN" : "Kurs EUR/" + waluta;
      w.push_back({4, WpisStawkiVAT::KursEuro, Liczba(0), opis, "KURS_EUR", "", std::nullopt});
    }
    return w;
  }
  for (int kod : {22, 12, 7, 3}) w.push_back({2, kod, StawkiVAT::wartosc(kod, data), "", "", "", std::nullopt});
  przejsciowy = StawkiVAT::okresPrzejsciowy(data);
  // Two conditions: the date must lie in the period and the user must not have hidden the rates.
  // The caller still learns of the first one alone, so the button that brings the rows back stays
  // available.
  if (przejsciowy && lOkresPrzejsciowy_)
    for (int kod : {81, 82, 83, 84}) w.push_back({2, kod, StawkiVAT::wartosc(kod, data), "", "", "", std::nullopt});
  // Highest rate first. The sort is stable, so when two codes have an equal rate the ordinary one
  // stays above the transitional one, as it was added earlier. The rows without a rate are added
  // after the sort to keep their fixed places at the bottom.
  std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.stawka > b.stawka; });
  w.push_back({4, 0, Liczba(0), "Stawka 0%", "NETTO0", "", std::nullopt});
  w.push_back({4, -1, Liczba(0), "Zwolnione", "NETTOZWOL", "", std::nullopt});
  w.push_back({4, WpisStawkiVAT::BezOdliczen, Liczba(0), "Bez odliczeń", "BEZODL", "", std::nullopt});
  w.push_back({4, -2, Liczba(0), "Nie podlega", "NETTO_NP", "", std::nullopt});
  return w;
}

// Rebuilds the rows only when the entry list has changed; otherwise the existing row objects and
// what was typed in them stay. On a rebuild the old rows' data is carried over by code, and the
// new rows take over the enabled or disabled state of the old first row.
void PoleStawekVAT::UtworzStawkiVAT() {
  bool pierwsza = aVAT_.empty();
  // Read before the old rows are destroyed. With no rows yet the result is true, so a newly made
  // panel starts disabled.
  bool wylacz = aPozycjaStawkiVAT_.empty() || !aPozycjaStawkiVAT_.front()->wlaczona();
  bool przejsciowy = false;
  auto nowe = wpisyDokumentu(przejsciowy);
  if (!aVAT_.empty() && nowe == aVAT_) return;
  aVAT_ = nowe;

  Rozmiar r = currentSize();
  if (przejsciowy && !oPrzycisk) {
    oPrzycisk = Nowy<ProstyPrzycisk>(this, Punkt{r.szer - 25, r.wys - 55}, Rozmiar{25, 25});
    oPrzycisk->ustawSlot("activate", UtworzBlok([this](Argumenty) {
                           ustawOkresPrzejsciowy(!lOkresPrzejsciowy_);
                           return Wartosc();
                         }));
    oPrzycisk->helpLink = "Naciśnij przycisk aby ukryć/pokazać stawki VAT dla okresu przejściowego";
    oPrzycisk->create();
  } else if (!przejsciowy && oPrzycisk) {
    oPrzycisk->destroy();
    oPrzycisk.reset();
  }

  // Data is collected before each row is destroyed and returned to the new row of the same code.
  // Country slots share the codes 22, 7, 12 and 3 with the domestic rates, so an amount in row 22
  // moves to the country's first rate. Amounts whose code is no longer listed are dropped.
  std::vector<std::pair<int, Wartosc>> przeniesienie;
  for (auto& w : aPozycjaStawkiVAT_) {
    przeniesienie.emplace_back(w->StawkaVAT(), w->PobierzDana());
    w->destroy();
  }
  aPozycjaStawkiVAT_.clear();

  Data data = dataBloku(bData_);
  int n = static_cast<int>(aVAT_.size());
  for (int i = 1; i <= n; ++i) {
    const WpisStawkiVAT& e = aVAT_[i - 1];
    // y grows upwards, so the first entry gets the highest position: with 8 rows, row 1 is at 210
    // and row 8 at 0.
    Punkt p{5, 30 * (n - i)};
    std::shared_ptr<PozycjaStawki> w;
    if (e.kod == WpisStawkiVAT::BrakKoduKraju) {
      w = Nowy<PozycjaStawkiVATBrakKoduKraju>(oScrollArea.get(), p, Rozmiar{375, 20}, e.opis);
    } else if (e.kod == WpisStawkiVAT::BezOdliczen) {
      w = Nowy<PozycjaStawkiVATBezOdliczen>(oScrollArea.get(), p);
    } else if (e.kod == WpisStawkiVAT::KursEuro) {
      w = Nowy<PozycjaStawkiVATKurs>(oScrollArea.get(), p, Rozmiar{375, 20}, e.opis);
    } else {
      PozycjaStawkiVAT::Ustawienia u;
      if (e.dlugosc == 4) {
        u.opis = e.opis;
        u.poleNetto = e.poleNetto;
        u.maVat = false;
      } else if (e.dlugosc == 6) {
        u.opis = e.opis;
        u.poleNetto = e.poleNetto;
        u.poleVat = e.poleVat;
        u.stawka = e.ulamek;
      } else {
        u.opis = "Stawka " + StawkiVAT::opis(e.kod, data);
      }
      w = Nowy<::PozycjaStawkiVAT>(oScrollArea.get(), p, e.kod, data, u);
    }
    if (i <= static_cast<int>(std::size(kSkroty))) w->ustawSkrotKlawiszowy(kSkroty[i - 1]);
    // The block holds a plain pointer to the panel, so a row must not call it after the panel is
    // gone.
    w->bOblicz = UtworzBlok([this](Argumenty) {
      Sumuj();
      return Wartosc();
    });
    w->ustawBData(bData_);
    // When focus arrives with a control as the third argument, the list scrolls until that control
    // is in view, which matters when moving by keyboard to a row outside the window.
    w->ustawFokus(UtworzBlok([this](Argumenty a) {
      if (arg(a, 2).jestObiekt())
        if (auto* k = dynamic_cast<Kontrolka*>(arg(a, 2).obiekt().get())) ensureVisible(*k);
      return Wartosc();
    }));
    for (auto& [kod, dane] : przeniesienie)
      if (kod == e.kod) {
        w->UstawDana(dane);
        break;
      }
    aPozycjaStawkiVAT_.push_back(w);
  }
  // The extra 90 matches the 90 by which oStatic is lower than the whole panel, because scroll()
  // positions the area by the panel's height. For a panel 300 high with 8 rows the area is 321
  // high, and at scroll 0 it lies at -21, which puts row 1 at 189, just under the top of the 210
  // high window.
  oScrollArea->setSize({r.szer - 16, 90 + 30 * n - 9});
  scroll();
  if (wylacz)
    for (auto& w : aPozycjaStawkiVAT_) w->Disable(false);
  // Left out on the first build, when there are no totals fields yet and nothing has been entered.
  if (!pierwsza) Sumuj();
}

void PoleStawekVAT::ustawOkresPrzejsciowy(bool tak) {
  lOkresPrzejsciowy_ = tak;
  UtworzStawkiVAT();
}

// Adds up the rows into the three totals. With `zapamietaj` each row is also recalculated and its
// amounts kept in aWprowadzoneKwoty as the entered ones; the deductions view passes false so that
// values it merely displays do not replace them.
void PoleStawekVAT::sumy(bool zapamietaj) {
  Liczba netto(0), vat(0);
  for (auto& w : aPozycjaStawkiVAT_) {
    if (zapamietaj) {
      w->Sumuj();
      w->aWprowadzoneKwoty = {w->Netto(), w->Vat(), w->Brutto()};
    }
    // A row may stay out of the totals altogether, or count with its net only. Rows of 100 + 23
    // and 50 + 11.50, the second without SumujVAT, give net 150, VAT 23 and gross 173.
    if (!w->liczonaWSumie()) continue;
    netto += w->Netto();
    if (w->SumujVAT()) vat += w->Vat();
  }
  if (!aPole[SumaNetto]) return;  // the totals line is made after the first rows
  aPole[SumaNetto]->UstawDana(netto);
  aPole[SumaVat]->UstawDana(vat);
  // Gross is read back from the two fields just set, so they must be filled first; it can differ
  // from the sum of the rows' own gross amounts.
  aPole[SumaBrutto]->UstawDana(RazemNetto() + RazemVat());
}

// The owner's block runs last, so it already sees the new totals.
void PoleStawekVAT::Sumuj() {
  sumy(true);
  if (bSumuj) Eval(bSumuj);
}

// Clears the totals line only; the rows keep their amounts, and the next Sumuj brings the totals
// back.
void PoleStawekVAT::Zeruj() {
  for (auto& p : aPole) p->UstawDana(Liczba(0));
}

void PoleStawekVAT::WypelnijPola() {
  ZrodloPol& r = rekordWpisu();
  for (auto& w : aPozycjaStawkiVAT_) w->WypelnijPola(r);
}

bool PoleStawekVAT::SaZmiany() const {
  ZrodloPol& r = rekordWpisu();
  for (auto& w : aPozycjaStawkiVAT_)
    if (w->SaZmiany(r)) return true;
  return false;
}

// Every amount field the panel can hold is cleared first: a field whose row is
// not shown now (hidden transitional rates, the rows of another kind of
// document) must not keep an amount the user can no longer see.
void PoleStawekVAT::ZapiszZmiany() {
  // The clearing must come before the rows write, or it would wipe what they have just stored.
  // MaPole skips the fields a given record does not have.
  ZrodloPol& r = rekordWpisu();
  for (const char* p : kPolaKwot)
    if (MaPole(r, p)) ZapiszKwoteRekordu(r, p, Liczba(0));
  for (auto& w : aPozycjaStawkiVAT_) w->ZapiszZmiany(r);
}

// One filled row is enough for the panel to count as filled.
bool PoleStawekVAT::Wypelnione() const {
  for (auto& w : aPozycjaStawkiVAT_)
    if (w->Wypelnione()) return true;
  return false;
}

// Writes {code, net, VAT} entries into the enabled rows with a matching code; without an argument
// it uses the list stored through Kwoty. An absent net or VAT becomes 0, entries with an unknown
// code are ignored, and with a repeated code the later entry wins. Rows not listed keep their
// amounts. The result is true in all cases.
bool PoleStawekVAT::WpiszKwoty(std::optional<std::vector<std::vector<Wartosc>>> kwoty) {
  const auto& lista = kwoty ? *kwoty : aKwoty_;
  for (const auto& e : lista) {
    if (e.empty()) continue;
    int kod = e[0].calkowitaLub(0);
    for (auto& w : aPozycjaStawkiVAT_) {
      if (w->StawkaVAT() != kod || !w->wlaczona()) continue;
      w->ustawNetto(e.size() > 1 ? e[1].liczbaLub(0) : Liczba(0));
      w->ustawVat(e.size() > 2 ? e[2].liczbaLub(0) : Liczba(0));
    }
  }
  Sumuj();
  return true;
}

// The amounts are read before the register kind is switched and written back afterwards, so they
// do not depend on what the switch does to the rows. As WpiszKwoty passes over disabled rows, only
// rows enabled under the new kind get theirs back. Kind 0 takes no snapshot and does not run Sumuj
// from here.
void PoleStawekVAT::WlaczeniePol(int rodzaj) {
  std::vector<std::vector<Wartosc>> migawka;
  if (rodzaj != 0)
    for (auto& w : aPozycjaStawkiVAT_) {
      // The exchange-rate row answers a single rate, not net and VAT: it
      // keeps its rate by itself.
      Wartosc d = w->PobierzDana();
      if (d.jestTablica()) migawka.push_back({Wartosc(w->StawkaVAT()), d[1], d[2]});
    }
  for (auto& w : aPozycjaStawkiVAT_) w->ustawRodzajRejestru(rodzaj);
  if (rodzaj != 0) WpiszKwoty(migawka);
}

// The transitional-period button goes away too, so a click can no longer rebuild the rows of a
// disabled panel.
void PoleStawekVAT::Disable() {
  for (auto& w : aPozycjaStawkiVAT_) {
    w->Disable(true);
    w->ustawOstrzezenie(false);
  }
  if (oPrzycisk) {
    oPrzycisk->destroy();
    oPrzycisk.reset();
  }
}

// The first row speaks for the whole panel; with no rows the panel counts as disabled.
bool PoleStawekVAT::wlaczony() const { return !aPozycjaStawkiVAT_.empty() && aPozycjaStawkiVAT_.front()->wlaczona(); }

void PoleStawekVAT::SetInputFocus() {
  if (!aPozycjaStawkiVAT_.empty()) aPozycjaStawkiVAT_.front()->ustawFokus(nullptr);
}

// Asks the rows from top to bottom and returns the first answer that is not nil, so a name known
// to two rows is answered by the upper one.
Wartosc PoleStawekVAT::pobierz(const std::string& nazwa) const {
  for (auto& w : aPozycjaStawkiVAT_) {
    Wartosc x = w->pobierz(nazwa);
    if (!x.nil()) return x;
  }
  return Wartosc();
}

// Places the scroll area by its top edge: at scroll value 0 that edge is level with the panel's
// height S, and a larger value moves the content up. Returns the content height. It has to run
// again after a change of the area's size or of the scroll value.
int PoleStawekVAT::scroll() {
  int S = currentSize().wys;
  int p = oScroll->getData();
  int A = 0;
  const auto dzieci = oStatic->childList();
  for (auto it = dzieci.rbegin(); it != dzieci.rend(); ++it) {
    if (dynamic_cast<PasekPrzewijaniaSkalowalny*>(it->get())) continue;
    Kontrolka& k = **it;
    k.setPos({k.pozycja().x, S - k.currentSize().wys + p});
    A = k.currentSize().wys;
  }
  // The bar shows only when the content is more than one unit higher than the panel: content of
  // 321 in a panel of 300 shows it, with a range of 1 to 21.
  if (A - 1 <= S) oScroll->hide();
  else oScroll->show();
  oScroll->setRange(1, A - S);
  oScroll->setScrollBoxSize(S);
  return A;
}

// Works in the scroll area's coordinates, where L is the lowest and H the highest visible y. With
// A = 321, S = 300, V = 210 and p = 0 the window is 21 to 231, so the last row at y 0 is below it;
// p becomes 21 and L drops to 0.
void PoleStawekVAT::ensureVisible(Kontrolka& k) {
  Punkt poz = polozenieW(k, oScrollArea.get());
  int h = k.currentSize().wys;
  int A = oScrollArea->currentSize().wys, S = currentSize().wys, V = oStatic->currentSize().wys;
  int p = oScroll->getData();
  int L = A - S - p, H = L + V;
  if (poz.y < L) {
    oScroll->setData(A - S - poz.y);
    scroll();
  } else if (poz.y + h > H) {
    // Solves the same equation for the upper edge: the new value makes H equal to the top of the
    // control, so the list moves no further than needed.
    oScroll->setData(A - S + V - poz.y - h);
    scroll();
  }
}

// Switches between the amounts being entered and those of the editor's VAT record. Without
// `pokaz`, or with the state already in force, nothing happens. Turning on goes through
// ZRekordemEdytora, and the flag changes only in pokazOdliczeniaWlacz; turning off restores the
// rows from their `cargo`.
void PoleStawekVAT::pokazOdliczenia(std::optional<bool> pokaz, const Wartosc& edytor) {
  bool tak = pokaz.value_or(lPokazOdliczenia_);
  if (tak == lPokazOdliczenia_) return;
  if (tak) {
    ZRekordemEdytora(edytor, "VAT", [this] { pokazOdliczeniaWlacz(); });
    return;
  }
  lPokazOdliczenia_ = false;
  for (auto& w : aPozycjaStawkiVAT_) {
    // A row rebuilt while the deductions were shown has nothing put aside, so it is left as it is.
    if (w->cargo.nil()) continue;
    // Runtime arrays count from 1: `cargo[1]` is the earlier enabled state and `cargo[2]` the
    // data.
    w->UstawDana(w->cargo[2]);
    if (w->cargo[1].logicznaLub(false)) w->Enable();
    w->cargo = Wartosc();
  }
  sumy(false);
}

void PoleStawekVAT::pokazOdliczeniaWlacz() {
  lPokazOdliczenia_ = true;
  for (auto& w : aPozycjaStawkiVAT_) {
    // State and data must be put aside before the next two calls, which disable the row and
    // overwrite its amounts with those of the record.
    w->cargo = Wartosc::tablica({Wartosc(w->wlaczona()), w->PobierzDana()});
    w->Disable(false);
    w->WypelnijPola(rekordWpisu());
  }
  sumy(false);
}

// Leaves the amount in the rows of this code and sets the net of the others to zero; if no row has
// the code, the whole panel ends up with zero net amounts.
void PoleStawekVAT::UstawNetto(int kod, const Liczba& kwota) {
  for (auto& w : aPozycjaStawkiVAT_) {
    w->ustawNetto(w->StawkaVAT() == kod ? kwota : Liczba(0));
    w->Oblicz();
  }
}

// The counterpart of UstawNetto for a known gross: the matching row is calculated from its gross,
// the others from a net of zero.
void PoleStawekVAT::UstawBrutto(int kod, const Liczba& kwota) {
  for (auto& w : aPozycjaStawkiVAT_) {
    if (w->StawkaVAT() == kod) {
      w->ustawBrutto(kwota);
      w->Oblicz(2, true);
    } else {
      w->ustawNetto(Liczba(0));
      w->Oblicz();
    }
  }
}

// Without a code this adds up all rows, including those that liczonaWSumie keeps out of the
// totals, so the result can differ from RazemNetto.
Liczba PoleStawekVAT::PobierzNetto(std::optional<int> kod) const {
  Liczba s(0);
  for (auto& w : aPozycjaStawkiVAT_)
    if (!kod || w->StawkaVAT() == *kod) s += w->Netto();
  return s;
}

Liczba PoleStawekVAT::PobierzBrutto(std::optional<int> kod) const {
  Liczba s(0);
  for (auto& w : aPozycjaStawkiVAT_)
    if (!kod || w->StawkaVAT() == *kod) s += w->Brutto();
  return s;
}

// ---------------------------------------------------------------- JPK_VAT

// The JPK module answers which form holds on a day; a year shows the form it ends with.
std::string PoleStawekVAT::plikTablicyJPK(int rok) {
  auto f = Jpk::formularz("JPK_VAT", Data(rok, 12, 31));
  // A year for which no form is found gives an empty name.
  return f ? f->plik : std::string();
}

std::filesystem::path PoleStawekVAT::katalogRdzenia() { return Jpk::katalog().parent_path(); }

// The table in force in the accounting month: a change of period brings the
// table of the new one, not the one the first panel happened to load.
const DecisionMatrix* PoleStawekVAT::tablicaJPK() { return Jpk::tablica("JPK_VAT", PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy())); }

// Asks the decision table which fields the given facts require, lights those amounts and darkens
// the rest, with the reasons as the text of each lit field. It also sets lSprzedaz and lZakup for
// the owner.
bool PoleStawekVAT::podswietlIstotnePola(const Wartosc& fakty) {
  // Read before the colours change, because the selection is applied again at the end.
  int obszar = WybranyObszar();
  int typ = bTypTransakcji ? Eval(bTypTransakcji).calkowitaLub(0) : 0;
  if (WartosciDokumentuZapisaneWWalucieObcej(typ)) {
    // Foreign-currency documents do not consult the table: they count as sales only, and all
    // amounts are lit without a reason.
    lSprzedaz = true;
    lZakup = false;
    for (auto& w : aPozycjaStawkiVAT_)
      for (const char* p : {"Netto", "Vat", "Brutto"}) w->lighten(p, "");
    return true;
  }
  const DecisionMatrix* dm = tablicaJPK();
  if (!dm) {
    // With no table nothing can be ruled out, so both registers stay on and the rows' marking is
    // left untouched.
    lSprzedaz = lZakup = true;
    return false;
  }
  Wartosc odp = dm->whatIsRequired(fakty);
  std::map<std::string, std::string> wymagane;  // first pair of each name: its reasons joined
  lSprzedaz = lZakup = false;
  if (odp.jestTablica())
    for (const auto& para : odp.tablica()) {
      std::string nazwa = para[1].tekstLub("");
      // The two register names are checked before the duplicate test; they set flags and match no
      // amount by themselves.
      if (nazwa == "JPK_SPRZ") lSprzedaz = true;
      if (nazwa == "JPK_ZAK") lZakup = true;
      if (wymagane.count(nazwa)) continue;
      std::string tekst;
      if (para[2].jestTablica())
        for (const auto& t : para[2].tablica()) tekst += (tekst.empty() ? "" : "\r\n") + t.tekstLub("");
      wymagane[nazwa] = tekst;
    }
  for (auto& w : aPozycjaStawkiVAT_) {
    // The "Nie podlega" row keeps the marking it has.
    if (w->StawkaVAT() == -2) continue;
    std::string brutto;
    auto n = wymagane.find(w->FieldNetto());
    bool nettoWymagane = !w->FieldNetto().empty() && n != wymagane.end();
    if (nettoWymagane) {
      w->lighten("Netto", n->second);
      brutto = n->second;
    } else {
      w->darken("Netto");
    }
    auto v = wymagane.find(w->FieldVat());
    if (!w->FieldVat().empty() && v != wymagane.end()) {
      w->lighten("Vat", v->second);
      brutto += (brutto.empty() ? "" : "\r\n + \r\n") + v->second;
    } else {
      w->darken("Vat");
    }
    // Gross follows the net: a required VAT alone leaves it dark. When both are required, reasons
    // "A" and "B" are shown as "A", a line with " + ", and "B".
    if (nettoWymagane) w->lighten("Brutto", brutto);
    else w->darken("Brutto");
  }
  if (obszar > 0) WybierzObszar(obszar);
  return true;
}

namespace {
// {{code, net, VAT}, ...} from a runtime array.
std::vector<std::vector<Wartosc>> wpisyKwot(const Wartosc& w) {
  // Elements that are not arrays are dropped. The vectors made here count from 0, so the code is
  // `e[0]`, unlike in the runtime arrays they come from.
  std::vector<std::vector<Wartosc>> l;
  if (!w.jestTablica()) return l;
  for (const auto& e : w.tablica())
    if (e.jestTablica()) l.emplace_back(e.tablica().begin(), e.tablica().end());
  return l;
}
// A field not created yet is handed to the runtime as nil.
Wartosc obiekt(const std::shared_ptr<PoleLiczby>& k) { return k ? Wartosc(ObiektPtr(k)) : Wartosc(); }

// Gives the runtime access to the panel by name. The lambdas check or convert arguments where the
// C++ signature does not fit a runtime value.
Rejestracja<PoleStawekVAT> rPanelVAT("PoleStawekVAT", "PanelSkalowalny", "Ksiegi", [](Definicja<PoleStawekVAT>& d) {
  using P = PoleStawekVAT;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, BlokPtr, BlokPtr>()
      .pole("bSumuj", &P::bSumuj)
      .pole("bTypTransakcji", &P::bTypTransakcji)
      .pole("bKraj", &P::bKraj)
      .pole("bPodglad", &P::bPodglad)
      .pole("lSprzedaz", &P::lSprzedaz, domyslnie(true))
      .pole("lZakup", &P::lZakup, domyslnie(true))
      .pole("skrotKlawiszowy", &P::skrotKlawiszowyPanelu)
      // Only a flag changes the transitional period; anything else is ignored.
      .pole("okresPrzejsciowy", [](P& p) { return Wartosc(p.okresPrzejsciowy()); },
            [](P& p, const Wartosc& v) {
              if (v.jestLogiczna()) p.ustawOkresPrzejsciowy(v.logiczna());
            })
      .pole("Kwoty", [](P& p) { return adaptery::wynik(p, p.Kwoty()); },
            [](P& p, const Wartosc& v) {
              // Only stores the amounts; they reach the rows when WpiszKwoty is called without an
              // array.
              if (v.jestTablica()) p.Kwoty(wpisyKwot(v));
            })
      .metoda("RazemNetto", &P::RazemNetto)
      .metoda("RazemBrutto", &P::RazemBrutto)
      .metoda("RazemVat", &P::RazemVat)
      .pole("Pola", [](P& p) { return Wartosc::tablica({obiekt(p.aPole[P::SumaNetto]), obiekt(p.aPole[P::SumaVat]), obiekt(p.aPole[P::SumaBrutto])}); })
      .metoda("PozycjaStawkiVAT", &P::PozycjaStawkiVAT)
      .metoda("UtworzStawkiVAT", &P::UtworzStawkiVAT)
      .metoda("Sumuj", &P::Sumuj)
      .metoda("Zeruj", &P::Zeruj)
      .metoda("WypelnijPola", &P::WypelnijPola)
      .metoda("SaZmiany", &P::SaZmiany)
      .metoda("ZapiszZmiany", &P::ZapiszZmiany)
      .metoda("PolaWypelnione", [](P&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", &P::Wypelnione)
      .metoda("WpiszKwoty", [](P& p, Argumenty a) {
        return Wartosc(arg(a, 0).jestTablica() ? p.WpiszKwoty(wpisyKwot(arg(a, 0))) : p.WpiszKwoty());
      })
      .metoda("WlaczeniePol", &P::WlaczeniePol)
      .metoda("Disable", &P::Disable)
      .metoda("Enable", [](P& p, Argumenty) {
        for (auto& w : p.PozycjaStawkiVAT()) w->Enable();
        return Wartosc();
      })
      .metoda("isEnabled", &P::wlaczony)
      .metoda("SetInputFocus", &P::SetInputFocus)
      .metoda("PobierzDana", [](P& p, Argumenty) {
        // The list holds the rows' data in display order and without codes, so it can be given
        // back to UstawDana only while the panel has the same rows.
        Tablica t;
        for (auto& w : p.PozycjaStawkiVAT()) t.push_back(w->PobierzDana());
        return Wartosc(std::move(t));
      })
      .metoda("UstawDana", [](P& p, Argumenty a) {
        if (!arg(a, 0).jestTablica()) return Wartosc();
        const auto& rows = p.PozycjaStawkiVAT();
        for (size_t i = 0; i < rows.size(); ++i) rows[i]->UstawDana(arg(a, 0)[i + 1]);
        return Wartosc();
      })
      .metoda("pobierz", &P::pobierz)
      .metoda("scroll", &P::scroll)
      .metoda("ensureVisible", [](P& p, Argumenty a) {
        if (auto* k = kontrolka(arg(a, 0))) p.ensureVisible(*k);
        return Wartosc();
      })
      .metoda("pokazOdliczenia", &P::pokazOdliczenia, odpowiadaSoba)
      .metoda("pokazOdliczeniaWlacz", &P::pokazOdliczeniaWlacz, odpowiadaSoba)
      .metoda("UstawNetto", &P::UstawNetto)
      .metoda("UstawBrutto", &P::UstawBrutto)
      .metoda("PobierzNetto", &P::PobierzNetto)
      .metoda("PobierzBrutto", &P::PobierzBrutto)
      .metoda("podswietlIstotnePola", &P::podswietlIstotnePola);
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) {
    // The table is requested for the effect of the call and the result is dropped;
    // podswietlIstotnePola asks again each time, so it follows a change of the accounting month.
    PoleStawekVAT::tablicaJPK();
    return Wartosc(k.self());
  });
});
}  // namespace
