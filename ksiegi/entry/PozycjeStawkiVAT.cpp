/*
 * Implements the rows of a VAT amounts form: a rate row, a row for purchases without deduction, a
 * caption for an unrecognised country and an exchange-rate row. Rows with fields share one cycle:
 * WypelnijPola loads them from the entry record, SaZmiany compares and ZapiszZmiany writes back.
 * In the amount rows, leaving a field or pressing Enter calls Oblicz, which refreshes the warning
 * mark and then runs the owner's bOblicz block. ustawRodzajRejestru opens or closes a row for the
 * register kind. The registrations at the end offer the same protocol by name.
 */
#include "PozycjeStawkiVAT.h"

#include "PolaRekordu.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Bledy.h"
#include "platform/runtime/Odczyty.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/firma/OpcjeProgramu.h"

namespace {
using skroty::L;

// A number of the entry record; a row without that field (an empty name)
// reads 0 and writes nothing.
Liczba poleRekordu(ZrodloPol& r, const std::string& nazwa) { return nazwa.empty() ? Liczba(0) : KwotaRekordu(r, nazwa); }
void zapiszPole(ZrodloPol& r, const std::string& nazwa, const Liczba& x) {
  if (!nazwa.empty()) ZapiszKwoteRekordu(r, nazwa, x);
}

bool trybCiemny() { return OpcjaLogiczna("darkMode"); }

// Completes the record's column names: 5 gives "05" and so NETTO05, 23 gives "23". A negative code
// gets no zero in front.
std::string dwieCyfry(int kod) { return (kod >= 0 && kod < 10 ? "0" : "") + std::to_string(kod); }

Data dataBloku(const BlokPtr& b) { return b ? Eval(b).dataLub() : Data(); }
}  // namespace

PozycjaStawki::PozycjaStawki(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PanelSkalowalny(rodzic, nullptr, poz, rozm) {
  // The amounts Oblicz compares with to see whether the user changed anything, in the order net,
  // VAT, gross. From zero, the first amount entered counts as a change.
  aWprowadzoneKwoty = {Liczba(0), Liczba(0), Liczba(0)};
}

// The order net, VAT, gross is the one UstawDana reads back at indexes 1 to 3.
Wartosc PozycjaStawki::PobierzDana() const { return Wartosc::tablica({Netto(), Vat(), Brutto()}); }

// Makes an amount field that reports to `oblicz`: false when the focus leaves it, true when Enter
// is pressed. The field is returned before its own create, which the caller must still call, as
// that is where the help topic is given.
std::shared_ptr<PoleLiczby> PoleKwotyWiersza(Kontrolka* rodzic, Punkt poz, Rozmiar rozm,
                                             std::function<void(bool)> oblicz) {
  auto p = Nowy<PoleLiczby>(rodzic, poz, rozm);
  p->Ustaw(8, 2, true);
  p->ukryjZero = true;
  p->ustawSlot("killInputFocus", UtworzBlok([oblicz](Argumenty) {
                 oblicz(false);
                 return Wartosc();
               }));
  p->ustawSlot("keyBoard", UtworzBlok([oblicz](Argumenty a) {
                 // Enter answers true as handled; other keys answer false and start no
                 // calculation.
                 if (arg(a, 0).calkowitaLub(0) != klawisz::Enter) return Wartosc(false);
                 oblicz(true);
                 return Wartosc(true);
               }));
  return p;
}

// ---------------------------------------------------------------- rate row

PozycjaStawkiVAT::PozycjaStawkiVAT(Kontrolka* rodzic, Punkt poz, int kod, const Data& data, Ustawienia u)
    : PozycjaStawki(rodzic, poz, u.rozm), nVAT_(kod), lFieldNetto_(u.maNetto), lFieldVat_(u.maVat) {
  // An empty caption or column name means the default built from the rate code, so code 5 uses
  // NETTO05 and VAT05. A row without a net or VAT field is told by maNetto and maVat, not by an
  // empty name.
  cOpis_ = u.opis.empty() ? "Stawka " + StawkiVAT::opis(kod, data) : u.opis;
  cFieldNetto_ = u.poleNetto.empty() ? "NETTO" + dwieCyfry(kod) : u.poleNetto;
  cFieldVat_ = u.poleVat.empty() ? "VAT" + dwieCyfry(kod) : u.poleVat;
  nWartoscVAT_ = u.stawka;
  create();
  Nowy<Napis>(this, Punkt{0, 0}, cOpis_);
  // Binds a field's number to Oblicz: 0 for net, 1 for VAT, 2 for gross.
  auto oblicz = [this](int n) { return [this, n](bool wymus) { Oblicz(n, wymus); }; };
  if (lFieldNetto_) oNetto = PoleKwotyWiersza(this, {85, 0}, {90, 20}, oblicz(0));
  if (lFieldVat_) oVAT = PoleKwotyWiersza(this, {185, 0}, {90, 20}, oblicz(1));
  // Gross makes sense only next to both parts, so a row with a single amount gets no gross field.
  if (lFieldNetto_ && lFieldVat_) oBrutto = PoleKwotyWiersza(this, {285, 0}, {90, 20}, oblicz(2));
  // The row's caption names its net amount; its VAT and gross are named
  // apart, for a screen reader and in messages ("VAT 23%", "Brutto 23%").
  const std::string stawka = cOpis_.rfind("Stawka ", 0) == 0 ? cOpis_.substr(7) : cOpis_;
  if (oVAT) oVAT->etykieta = "VAT " + stawka;
  if (oBrutto) oBrutto->etykieta = "Brutto " + stawka;
  if (oNetto) oNetto->create(PomocNetto);
  if (oVAT) oVAT->create(PomocVat);
  if (oBrutto) oBrutto->create(PomocBrutto);
}

Liczba PozycjaStawkiVAT::Netto() const { return oNetto ? L(oNetto->PobierzDana()) : Liczba(0); }
Liczba PozycjaStawkiVAT::Vat() const { return oVAT ? L(oVAT->PobierzDana()) : Liczba(0); }
Liczba PozycjaStawkiVAT::Brutto() const {
  // In a row with just a net amount, that amount is the gross as well: 100 net reads as 100 gross,
  // so sums over rows do not lose it. ustawBrutto mirrors this by writing to the net field.
  if (oNetto && !oVAT && !oBrutto) return Netto();
  return oBrutto ? L(oBrutto->PobierzDana()) : Liczba(0);
}
// A value for a field the row lacks is dropped silently, just as the getters read such a field as
// 0.
void PozycjaStawkiVAT::ustawNetto(const Liczba& x) {
  if (oNetto) oNetto->UstawDana(x);
}
void PozycjaStawkiVAT::ustawVat(const Liczba& x) {
  if (oVAT) oVAT->UstawDana(x);
}
void PozycjaStawkiVAT::ustawBrutto(const Liczba& x) {
  if (oNetto && !oVAT && !oBrutto) return ustawNetto(x);
  if (oBrutto) oBrutto->UstawDana(x);
}

Liczba PozycjaStawkiVAT::stawka() const {
  // A rate fixed at construction wins, and 0 counts as fixed because the optional is tested and
  // not its value. Otherwise the rate is looked up by code for the date the owner's block gives.
  if (nWartoscVAT_) return *nWartoscVAT_;
  return StawkiVAT::wartoscVAT(nVAT_, dataBloku(bData_));
}

PozycjaStawki& PozycjaStawkiVAT::Oblicz(int pole, bool wymus) {
  // The rate as a fraction of one; the rule takes it in percent.
  const Liczba r = stawka() * Liczba(100);
  // Field 1 has no branch: a VAT amount typed by hand is accepted and can only raise the warning.
  // The comparison with aWprowadzoneKwoty lets such a correction survive when the user merely
  // passes through the net or gross field. Enter comes with wymus set and recalculates regardless.
  if (pole == 0) {
    if (Netto() != aWprowadzoneKwoty[0] || wymus) ustawVat(StawkiVAT::vatZNetto(Netto(), r));
  } else if (pole == 2) {
    if (Brutto() != aWprowadzoneKwoty[2] || wymus) {
      const Liczba vat = StawkiVAT::vatZBrutto(Brutto(), r);
      ustawVat(vat);
      // Net is what remains of the gross after VAT, not a second rounding from the rate, so the
      // two add up to the gross exactly. At 23 %, 123.00 gross gives 23.00 VAT and 100.00 net.
      ustawNetto(Brutto() - vat);
    }
  }
  // Checked after the amounts are settled and for every field, so even a difference of 0.01 from
  // the computed VAT shows the mark. It informs and does not block.
  ustawOstrzezenie(StawkiVAT::vatZNetto(Netto(), r) != Vat());
  // Last, so that the owner reads finished amounts from the row.
  if (bOblicz) Eval(bOblicz);
  return *this;
}

// An element that is not a number leaves its amount unchanged, so a partial array can set one
// amount alone. A bare number is taken as net. No VAT is calculated here.
void PozycjaStawkiVAT::UstawDana(const Wartosc& w) {
  if (w.jestTablica()) {
    if (w[1].jestLiczba()) ustawNetto(w[1].liczba());
    if (w[2].jestLiczba()) ustawVat(w[2].liczba());
    if (w[3].jestLiczba()) ustawBrutto(w[3].liczba());
  } else if (w.jestLiczba()) {
    ustawNetto(w.liczba());
  }
}

void PozycjaStawkiVAT::WypelnijPola(ZrodloPol& r) {
  if (lFieldNetto_) ustawNetto(poleRekordu(r, cFieldNetto_));
  if (lFieldVat_) ustawVat(poleRekordu(r, cFieldVat_));
  // The record keeps net and VAT but no gross, so Sumuj has to come after both have been loaded.
  Sumuj();
}

// Compares the same columns that ZapiszZmiany writes and no others; a changed gross alone is not
// seen as a change.
bool PozycjaStawkiVAT::SaZmiany(ZrodloPol& r) const {
  if (lFieldNetto_ && poleRekordu(r, cFieldNetto_) != Netto()) return true;
  return lFieldVat_ && poleRekordu(r, cFieldVat_) != Vat();
}

void PozycjaStawkiVAT::ZapiszZmiany(ZrodloPol& r) {
  if (lFieldNetto_) zapiszPole(r, cFieldNetto_, Netto());
  if (lFieldVat_) zapiszPole(r, cFieldVat_, Vat());
}

void PozycjaStawkiVAT::Enable() {
  // Does nothing on a row already in the wanted state, so repeated calls do not touch the fields.
  // Disable does the same the other way round.
  if (wlaczona()) return;
  for (auto* p : {oNetto.get(), oVAT.get(), oBrutto.get()})
    if (p) p->enable();
}
void PozycjaStawkiVAT::Disable(bool flaga) {
  if (!wlaczona()) return;
  for (auto* p : {oNetto.get(), oVAT.get(), oBrutto.get()})
    if (p) p->disable(flaga);
}

// Gives null for an unknown name and for a field this row was built without; lighten and darken
// both return quietly then.
PoleLiczby* PozycjaStawkiVAT::pole(const std::string& nazwa) const {
  if (nazwa == "Netto") return oNetto.get();
  if (nazwa == "Vat") return oVAT.get();
  if (nazwa == "Brutto") return oBrutto.get();
  return nullptr;
}

void PozycjaStawkiVAT::lighten(const std::string& nazwa, const std::string& podpowiedz) {
  PoleLiczby* p = pole(nazwa);
  if (!p) return;
  // In dark mode lighten and darken set the same white, so there the hint in helpLink is the one
  // thing that differs.
  p->setColorFg(trybCiemny() ? Wartosc::tablica({255, 255, 255}) : Wartosc(1));
  p->helpLink = podpowiedz;
}
void PozycjaStawkiVAT::darken(const std::string& nazwa) {
  PoleLiczby* p = pole(nazwa);
  if (!p) return;
  p->setColorFg(trybCiemny() ? Wartosc::tablica({255, 255, 255}) : Wartosc(8));
  p->helpLink = Wartosc();
}

void PozycjaStawkiVAT::ustawOstrzezenie(bool tak) {
  if (tak) {
    // The mark is made the first time it is needed. It sits at 278, in the gap between the VAT
    // field, which ends at 185 + 90 = 275, and the gross field at 285.
    if (!oWarning_) oWarning_ = Nowy<Napis>(this, Punkt{278, 0}, "!");
    oWarning_->show();
  } else if (oWarning_) {
    oWarning_->hide();
  }
}

void PozycjaStawkiVAT::ustawRodzajRejestru(int r) {
  nRodzajRejestru_ = r;
  // Kind 0 closes the row and takes its warning away, while the amounts stay in the fields.
  // Another kind opens it, and the warning returns with the next Oblicz.
  if (r == 0) {
    Disable(true);
    ustawOstrzezenie(false);
  } else {
    Enable();
  }
}

void PozycjaStawkiVAT::ustawFokus(BlokPtr b) {
  // Serves two calls: with a block it hooks that block to the focus of the row's fields and moves
  // nothing, without one it puts the focus in the first field the row has.
  if (b) {
    for (auto* p : {oNetto.get(), oVAT.get(), oBrutto.get()})
      if (p) p->ustawSlot("setInputFocus", b);
    return;
  }
  if (oNetto) oNetto->setInputFocus();
  else if (oVAT) oVAT->setInputFocus();
  else if (oBrutto) oBrutto->setInputFocus();
}

// ---------------------------------------------------------------- without deduction

PozycjaStawkiVATBezOdliczen::PozycjaStawkiVATBezOdliczen(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PozycjaStawki(rodzic, poz, rozm) {
  cOpis_ = "Bez odliczeń";
  create();
  Nowy<Napis>(this, Punkt{0, 0}, cOpis_);
  oWarning = Nowy<Napis>(this, Punkt{258, 0}, "!");
  oWarning->hide();
  // Both fields lead to the same check, so the field number passed to Oblicz makes no difference
  // in this row.
  oBezOdliczen = PoleKwotyWiersza(this, {85, 0}, {90, 20}, [this](bool w) { Oblicz(0, w); });
  oWTymVATNapis = Nowy<Napis>(this, Punkt{220, 0}, "W tym VAT");
  oWTymVAT = PoleKwotyWiersza(this, {285, 0}, {90, 20}, [this](bool w) { Oblicz(1, w); });
  oBezOdliczen->create(PomocBezOdliczen);
  oWTymVAT->create();
}

// Only a VAT larger in size than the amount it is part of is suspicious:
// a correction carries both as negative numbers.
PozycjaStawki& PozycjaStawkiVATBezOdliczen::Oblicz(int, bool) {
  // An amount of -100 with a VAT of -23 compares 23 with 100 and passes; 20 with a VAT of 23 is
  // marked.
  ustawOstrzezenie(Vat().abs() > Netto().abs());
  if (bOblicz) Eval(bOblicz);
  return *this;
}

void PozycjaStawkiVATBezOdliczen::UstawDana(const Wartosc& w) {
  // A third element, the gross, is ignored, as this row has no gross field.
  if (w.jestTablica()) {
    if (w[1].jestLiczba()) ustawNetto(w[1].liczba());
    if (w[2].jestLiczba()) ustawVat(w[2].liczba());
  } else if (w.jestLiczba()) {
    ustawNetto(w.liczba());
  }
}

void PozycjaStawkiVATBezOdliczen::WypelnijPola(ZrodloPol& r) {
  ustawNetto(poleRekordu(r, "BEZODL"));
  ustawVat(poleRekordu(r, "VAT_BEZODL"));
  Sumuj();
}

bool PozycjaStawkiVATBezOdliczen::SaZmiany(ZrodloPol& r) const {
  // Compares with zero because that is what ZapiszZmiany stores in this state. An amount of 50
  // still kept on the closed row would otherwise count as a change after every save.
  if (wylaczonaRodzajem()) return !poleRekordu(r, "BEZODL").zero() || !poleRekordu(r, "VAT_BEZODL").zero();
  return poleRekordu(r, "BEZODL") != Netto() || poleRekordu(r, "VAT_BEZODL") != Vat();
}

// A register that takes no amount without deduction stores none: the amount
// stays on the row, in case the user goes back to a purchase register.
void PozycjaStawkiVATBezOdliczen::ZapiszZmiany(ZrodloPol& r) {
  bool zero = wylaczonaRodzajem();
  zapiszPole(r, "BEZODL", zero ? Liczba(0) : Netto());
  zapiszPole(r, "VAT_BEZODL", zero ? Liczba(0) : Vat());
}

void PozycjaStawkiVATBezOdliczen::Enable() {
  // The first field's state stands for both, since Enable and Disable switch them together.
  if (oBezOdliczen->isEnabled()) return;
  oBezOdliczen->enable();
  oWTymVAT->enable();
  oWTymVAT->show();
  oWTymVATNapis->show();
}
void PozycjaStawkiVATBezOdliczen::Disable(bool flaga) {
  if (!oBezOdliczen->isEnabled()) return;
  oBezOdliczen->disable(flaga);
  oWTymVAT->disable(flaga);
}

void PozycjaStawkiVATBezOdliczen::ustawOstrzezenie(bool tak) {
  if (tak) oWarning->show();
  else oWarning->hide();
}

void PozycjaStawkiVATBezOdliczen::ustawRodzajRejestru(int r) {
  nRodzajRejestru_ = r;
  // Records that a register kind has been given at all, which the number alone does not tell.
  lRodzajUstawiony_ = true;
  // Closes for kind 1 as well as 0, unlike the rate row, which closes for 0 alone.
  if (r == 0 || r == 1) {
    Disable(true);
    ustawOstrzezenie(false);
  } else {
    Enable();
  }
}

void PozycjaStawkiVATBezOdliczen::ustawFokus(BlokPtr b) {
  if (b) {
    oBezOdliczen->ustawSlot("setInputFocus", b);
    oWTymVAT->ustawSlot("setInputFocus", b);
  } else {
    oBezOdliczen->setInputFocus();
  }
}

// ---------------------------------------------------------------- missing country

PozycjaStawkiVATBrakKoduKraju::PozycjaStawkiVATBrakKoduKraju(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string opis)
    : PozycjaStawki(rodzic, poz, rozm) {
  // This row is a caption with no amount fields, shown where a rate row would otherwise stand.
  cOpis_ = std::move(opis);
  create();
  Nowy<Napis>(this, Punkt{0, 0}, cOpis_);
}

PozycjaStawkiVATKurs::PozycjaStawkiVATKurs(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string opis)
    : PozycjaStawki(rodzic, poz, rozm) {
  cOpis_ = std::move(opis);
  create();
  Nowy<Napis>(this, Punkt{0, 0}, cOpis_);
  // The editor's window answers the document's currency and date.
  BlokPtr waluta, data;
  // Climbs the parents to the nearest window and stops there, whether or not it knows the two
  // messages. Each is asked for only if the window understands it; otherwise the rate field gets
  // an empty value in place of the block.
  for (Kontrolka* k = rodzic; k; k = k->rodzic()) {
    if (!dynamic_cast<Okno*>(k)) continue;
    // Held weakly: the window owns this row, and a strong hold would keep both alive for ever.
    std::weak_ptr<Obiekt> okno = k->self();
    auto pytaj = [okno](const char* o) {
      return UtworzBlok([okno, o](Argumenty) {
        auto w = okno.lock();
        // Once the window is gone the block answers an empty value instead of failing.
        return w ? w->wyslij(o) : Wartosc();
      });
    };
    if (k->self()->rozumie("waluta")) waluta = pytaj("waluta");
    if (k->self()->rozumie("dataDokumentu")) data = pytaj("dataDokumentu");
    break;
  }
  oKurs = Nowy<PoleKursu>(this, Punkt{85, 0}, Rozmiar{90, 20}, waluta ? Wartosc(waluta) : Wartosc(),
                          data ? Wartosc(data) : Wartosc(), Wartosc(), ZrodloEBC);
  oKurs->create();
  oKurs->pobierzKursZOstatniegoDniaOkresuRozliczeniowego(true);
  // The stored rate comes with the panel's filling, while the entry record is
  // selected; whatever record happens to be current now may be another one.
}

// A new date looks the rate up again; when no table has it, the rate the
// document already holds stays.
void PozycjaStawkiVATKurs::ustawBData(BlokPtr b) {
  bData_ = b;
  oKurs->xData = b ? Wartosc(b) : Wartosc();
  // Without a currency or a date there is nothing to look up, and the rate in the field is kept.
  if (oKurs->waluta().empty() || oKurs->data().pusta()) return;
  // Taken before the lookup, since a failed one may leave the field changed.
  Wartosc przed = oKurs->PobierzDana();
  if (!oKurs->pobierzZDniaPoprzedzajacego()) oKurs->UstawDana(przed);
}

void PozycjaStawkiVATKurs::WypelnijPola(ZrodloPol& r) {
  // A record without this column leaves the rate on the row as it is, where reading it as a
  // missing amount could overwrite a rate already found.
  if (MaPole(r, "KURS_EUR")) ustawKurs(KwotaRekordu(r, "KURS_EUR"));
}
bool PozycjaStawkiVATKurs::SaZmiany(ZrodloPol& r) const { return poleRekordu(r, "KURS_EUR") != Kurs(); }
void PozycjaStawkiVATKurs::ZapiszZmiany(ZrodloPol& r) { zapiszPole(r, "KURS_EUR", Kurs()); }

Wartosc PozycjaStawkiVATKurs::pobierz(const std::string& nazwa) const {
  return nazwa == "KURS_EUR" ? Wartosc(Kurs()) : Wartosc();
}

void PozycjaStawkiVATKurs::ustawFokus(BlokPtr b) {
  if (b) oKurs->ustawSlot("setInputFocus", b);
  else oKurs->setInputFocus();
}

namespace {
// A caller that gives no array of dimensions gets the default size.
Rozmiar rozmiar(const Wartosc& w, Rozmiar dom) { return w.jestTablica() ? RozmiarZ(w) : dom; }
Wartosc kwoty(const std::array<Liczba, 3>& k) { return Wartosc::tablica({k[0], k[1], k[2]}); }

// The row protocol every VAT row answers.
template <class T>
void protokolWiersza(Definicja<T>& d) {
  // Makes a getter and a setter out of two member functions, so the three amounts share one rule:
  // a value that is not a number is ignored and the amount stays.
  auto kwota = [](auto get, auto set) {
    return std::pair{[get](T& w) { return Wartosc((w.*get)()); },
                     [set](T& w, const Wartosc& v) {
                       if (v.jestLiczba()) (w.*set)(v.liczba());
                     }};
  };
  auto [nG, nS] = kwota(&T::Netto, &T::ustawNetto);
  auto [vG, vS] = kwota(&T::Vat, &T::ustawVat);
  auto [bG, bS] = kwota(&T::Brutto, &T::ustawBrutto);
  d.pole("Netto", nG, nS).pole("Vat", vG, vS).pole("Brutto", bG, bS);
  d.pole("Ostrzezenie", [](T& w) { return Wartosc(w.Ostrzezenie()); },
         [](T& w, const Wartosc& v) {
           if (v.jestLogiczna()) w.ustawOstrzezenie(v.logiczna());
         })
      .pole("RodzajRejestru", [](T& w) { return Wartosc(w.RodzajRejestru()); },
            [](T& w, const Wartosc& v) {
              if (v.jestLiczba()) w.ustawRodzajRejestru(v.calkowitaLub(0));
            })
      .pole("aWprowadzoneKwoty", [](T& w) { return kwoty(w.aWprowadzoneKwoty); },
            [](T& w, const Wartosc& v) {
              // Elements count from 1 in the value and from 0 in the array. Unlike the amounts
              // above, a missing or non-numeric element becomes 0 here.
              for (size_t i = 0; i < 3; ++i) w.aWprowadzoneKwoty[i] = v[i + 1].liczbaLub(0);
            })
      .pole("bOblicz", [](T& w) { return w.bOblicz ? Wartosc(w.bOblicz) : Wartosc(); },
            [](T& w, const Wartosc& v) { w.bOblicz = blok(v); })
      .pole("bData", [](T& w) { return w.bData() ? Wartosc(w.bData()) : Wartosc(); },
            [](T& w, const Wartosc& v) { w.ustawBData(blok(v)); })
      .metoda("StawkaVAT", &T::StawkaVAT)
      .metoda("SumujVAT", &T::SumujVAT)
      .metoda("FieldNetto", &T::FieldNetto)
      .metoda("FieldVat", &T::FieldVat)
      .metoda("Opis", &T::Opis)
      .metoda("Oblicz", &T::Oblicz)
      .metoda("Sumuj", &T::Sumuj)
      .metoda("PobierzDana", &T::PobierzDana)
      .metoda("UstawDana", &T::UstawDana)
      // By name a row works on the selected area's record, as the language does.
      .metoda("WypelnijPola", [](T& t, Argumenty) {
        t.WypelnijPola(RekordPanelu{}());
        return Wartosc();
      })
      .metoda("SaZmiany", [](T& t, Argumenty) { return Wartosc(t.SaZmiany(RekordPanelu{}())); })
      .metoda("ZapiszZmiany", [](T& t, Argumenty) {
        t.ZapiszZmiany(RekordPanelu{}());
        return Wartosc();
      })
      .metoda("PolaWypelnione", [](T&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", &T::Wypelnione)
      .metoda("pobierz", &T::pobierz)
      .metoda("Enable", &T::Enable)
      .metoda("Disable", &T::Disable)
      .metoda("isEnabled", &T::wlaczona)
      .metoda("lighten", &T::lighten)
      .metoda("darken", &T::darken)
      .metoda("ustawSkrotKlawiszowy", &T::ustawSkrotKlawiszowy)
      .metoda("SetInputFocus", [](T& w, Argumenty) { w.ustawFokus(nullptr); return Wartosc(); })
      .metoda("_SetInputFocus", [](T& w, Argumenty a) { w.ustawFokus(blok(arg(a, 0))); return arg(a, 0); });
}

Rejestracja<PozycjaStawkiVAT> rPozycja("PozycjaStawkiVAT", "PanelSkalowalny", "Ksiegi", [](Definicja<PozycjaStawkiVAT>& d) {
  // Arguments go by position: parent, place, size, rate code, date, caption, has net, has VAT, net
  // column, VAT column, fixed rate. Those left out fall back to the defaults of Ustawienia, so a
  // short call gives a row with net, VAT and gross.
  d.konstruktor([](Argumenty a) {
    PozycjaStawkiVAT::Ustawienia u;
    u.rozm = rozmiar(arg(a, 2), u.rozm);
    u.opis = arg(a, 5).tekstLub("");
    u.maNetto = arg(a, 6).logicznaLub(true);
    u.maVat = arg(a, 7).logicznaLub(true);
    u.poleNetto = arg(a, 8).tekstLub("");
    u.poleVat = arg(a, 9).tekstLub("");
    // Set only when a number was passed, which keeps a fixed rate of 0 apart from no fixed rate,
    // where the code and date decide.
    if (arg(a, 10).jestLiczba()) u.stawka = arg(a, 10).liczba();
    return Nowy<PozycjaStawkiVAT>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), arg(a, 3).calkowitaLub(0), arg(a, 4).dataLub(), u);
  });
  protokolWiersza(d);
  d.metoda("MaPoleVAT", &PozycjaStawkiVAT::MaPoleVAT)
      .odczyt("oNetto", &PozycjaStawkiVAT::oNetto)
      .odczyt("oVAT", &PozycjaStawkiVAT::oVAT)
      .odczyt("oBrutto", &PozycjaStawkiVAT::oBrutto);
});
Rejestracja<PozycjaStawkiVATBezOdliczen> rBezOdliczen("PozycjaStawkiVATBezOdliczen", "PanelSkalowalny", "Ksiegi",
                                                      [](Definicja<PozycjaStawkiVATBezOdliczen>& d) {
  d.konstruktor([](Argumenty a) {
    // The default width of 375 is where the second field ends: 285 + 90.
    return Nowy<PozycjaStawkiVATBezOdliczen>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), rozmiar(arg(a, 2), {375, 20}));
  });
  protokolWiersza(d);
});
Rejestracja<PozycjaStawkiVATBrakKoduKraju> rBrakKraju("PozycjaStawkiVATBrakKoduKraju", "PanelSkalowalny", "Ksiegi",
                                                      [](Definicja<PozycjaStawkiVATBrakKoduKraju>& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PozycjaStawkiVATBrakKoduKraju>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), rozmiar(arg(a, 2), {375, 20}),
                                               arg(a, 3).tekstLub("Brak kodu kraju lub nierozpoznany kraj"));
  });
  protokolWiersza(d);
});
Rejestracja<PozycjaStawkiVATKurs> rKurs("PozycjaStawkiVATKurs", "PanelSkalowalny", "Ksiegi",
                                        [](Definicja<PozycjaStawkiVATKurs>& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PozycjaStawkiVATKurs>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), rozmiar(arg(a, 2), {375, 20}),
                                      arg(a, 3).tekstLub("Kurs"));
  });
  protokolWiersza(d);
  // Adds the rate to the shared protocol; as with the amounts, setting something other than a
  // number has no effect.
  d.pole("Kurs", [](PozycjaStawkiVATKurs& w) { return Wartosc(w.Kurs()); },
         [](PozycjaStawkiVATKurs& w, const Wartosc& v) {
           if (v.jestLiczba()) w.ustawKurs(v.liczba());
         });
});
}  // namespace
