#pragma once
// The rows of the entry editor's VAT amounts panel: an ordinary rate row, the
// amount without deduction, the placeholder for a missing partner country and
// the EUR exchange rate. The panel talks to every row through PozycjaStawki.
#include <array>
#include <memory>
#include <string>

#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/vuvaroza/StawkiVAT.h"

// The row protocol the panel relies on. Each row class answers it with its own
// behaviour; the defaults are the inert answers of a row without amounts.
class PozycjaStawki : public PanelSkalowalny {
 public:
  PozycjaStawki(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);

  // The help topics of a row's amounts.
  enum Pomoc : int { PomocNetto = 12, PomocVat = 13, PomocBezOdliczen = 22, PomocBrutto = 1595 };

  std::array<Liczba, 3> aWprowadzoneKwoty{};
  BlokPtr bOblicz;
  virtual void ustawBData(BlokPtr b) { bData_ = std::move(b); }
  const BlokPtr& bData() const { return bData_; }

  virtual int StawkaVAT() const { return 0; }
  virtual std::string Opis() const { return cOpis_; }
  virtual Liczba Netto() const { return Liczba(0); }
  virtual Liczba Vat() const { return Liczba(0); }
  virtual Liczba Brutto() const { return Liczba(0); }
  virtual void ustawNetto(const Liczba&) {}
  virtual void ustawVat(const Liczba&) {}
  virtual void ustawBrutto(const Liczba&) {}
  virtual PozycjaStawki& Oblicz(int /*pole*/ = 0, bool /*wymus*/ = false) { return *this; }
  virtual void Sumuj() {}
  virtual Wartosc PobierzDana() const;
  virtual void UstawDana(const Wartosc&) {}
  // The amounts of the entry record the panel names.
  virtual void WypelnijPola(ZrodloPol&) {}
  virtual bool SaZmiany(ZrodloPol&) const { return false; }
  virtual void ZapiszZmiany(ZrodloPol&) {}
  virtual bool Wypelnione() const { return false; }
  virtual Wartosc pobierz(const std::string&) const { return Wartosc(); }
  virtual void Enable() {}
  virtual void Disable(bool /*flaga*/ = false) {}
  virtual bool wlaczona() const { return isEnabled(); }
  virtual void lighten(const std::string& /*pole*/, const std::string& /*podpowiedz*/) {}
  virtual void darken(const std::string& /*pole*/) {}
  virtual void ustawSkrotKlawiszowy(int) {}
  virtual bool SumujVAT() const { return false; }
  virtual std::string FieldNetto() const { return ""; }
  virtual std::string FieldVat() const { return ""; }
  virtual bool Ostrzezenie() const { return false; }
  virtual void ustawOstrzezenie(bool) {}
  virtual int RodzajRejestru() const { return 0; }
  virtual void ustawRodzajRejestru(int) {}
  // SetInputFocus assigned: a block becomes the fields' focus callback, none moves the focus here.
  virtual void ustawFokus(BlokPtr) {}
  // Whether the row's amounts count in the panel's totals.
  virtual bool liczonaWSumie() const { return true; }

 protected:
  std::string cOpis_;
  BlokPtr bData_;
};

// A number field for an amount of a row: 8 digits, 2 places, blank for zero,
// leaving it or Enter recomputes the row.
std::shared_ptr<PoleLiczby> PoleKwotyWiersza(Kontrolka* rodzic, Punkt poz, Rozmiar rozm,
                                             std::function<void(bool wymus)> oblicz);

class PozycjaStawkiVAT : public PozycjaStawki {
 public:
  // Omitted parts take their defaults: caption "Stawka " + the rate's
  // description at the date, field names from the code, no fixed rate.
  struct Ustawienia {
    Rozmiar rozm{375, 20};
    std::string opis;  // empty: the default caption
    bool maNetto = true, maVat = true;
    std::string poleNetto, poleVat;  // empty: from the code
    std::optional<Liczba> stawka;    // fixed rate as a fraction of one
  };
  PozycjaStawkiVAT(Kontrolka* rodzic, Punkt poz, int kod, const Data& data, Ustawienia u);

  int StawkaVAT() const override { return nVAT_; }
  Liczba Netto() const override;
  Liczba Vat() const override;
  Liczba Brutto() const override;
  void ustawNetto(const Liczba& x) override;
  void ustawVat(const Liczba& x) override;
  void ustawBrutto(const Liczba& x) override;
  PozycjaStawki& Oblicz(int pole = 0, bool wymus = false) override;
  void Sumuj() override { ustawBrutto(Netto() + Vat()); }
  void UstawDana(const Wartosc& w) override;
  void WypelnijPola(ZrodloPol& r) override;
  bool SaZmiany(ZrodloPol& r) const override;
  void ZapiszZmiany(ZrodloPol& r) override;
  bool Wypelnione() const override { return !Netto().zero() || !Vat().zero(); }
  void Enable() override;
  void Disable(bool flaga = false) override;
  bool wlaczona() const override { return oNetto && oNetto->isEnabled(); }
  void lighten(const std::string& pole, const std::string& podpowiedz) override;
  void darken(const std::string& pole) override;
  void ustawSkrotKlawiszowy(int k) override {
    if (oNetto) oNetto->skrotKlawiszowy = k;
  }
  bool SumujVAT() const override { return true; }
  std::string FieldNetto() const override { return lFieldNetto_ ? cFieldNetto_ : ""; }
  std::string FieldVat() const override { return lFieldVat_ ? cFieldVat_ : ""; }
  bool Ostrzezenie() const override { return oWarning_ && oWarning_->isVisible(); }
  void ustawOstrzezenie(bool tak) override;
  int RodzajRejestru() const override { return nRodzajRejestru_; }
  void ustawRodzajRejestru(int r) override;
  void ustawFokus(BlokPtr b) override;
  bool MaPoleVAT() const { return lFieldVat_; }
  // The rate of a calculation: the fixed one, or the slot's on the date bData answers.
  Liczba stawka() const;

  std::shared_ptr<PoleLiczby> oNetto, oVAT, oBrutto;

 private:
  PoleLiczby* pole(const std::string& nazwa) const;
  int nVAT_;
  int nRodzajRejestru_ = 0;
  bool lFieldNetto_, lFieldVat_;
  std::string cFieldNetto_, cFieldVat_;
  std::optional<Liczba> nWartoscVAT_;
  std::shared_ptr<Napis> oWarning_;
};

// "Bez odliczeń": a purchase amount whose VAT is not deducted, with the VAT in it.
class PozycjaStawkiVATBezOdliczen : public PozycjaStawki {
 public:
  PozycjaStawkiVATBezOdliczen(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {375, 20});

  int StawkaVAT() const override { return StawkiVAT::BezOdliczen; }
  Liczba Netto() const override { return oBezOdliczen->PobierzDana().liczbaLub(0); }
  Liczba Vat() const override { return oWTymVAT->PobierzDana().liczbaLub(0); }
  Liczba Brutto() const override { return Netto(); }
  void ustawNetto(const Liczba& x) override { oBezOdliczen->UstawDana(x); }
  void ustawVat(const Liczba& x) override { oWTymVAT->UstawDana(x); }
  void ustawBrutto(const Liczba& x) override { oBezOdliczen->UstawDana(x); }
  PozycjaStawki& Oblicz(int pole = 0, bool wymus = false) override;
  void UstawDana(const Wartosc& w) override;
  void WypelnijPola(ZrodloPol& r) override;
  bool SaZmiany(ZrodloPol& r) const override;
  void ZapiszZmiany(ZrodloPol& r) override;
  bool Wypelnione() const override { return !Netto().zero() || !Vat().zero(); }
  void Enable() override;
  void Disable(bool flaga = false) override;
  bool wlaczona() const override { return oBezOdliczen->isEnabled(); }
  void ustawSkrotKlawiszowy(int k) override { oBezOdliczen->skrotKlawiszowy = k; }
  std::string FieldNetto() const override { return "BEZODL"; }
  bool Ostrzezenie() const override { return oWarning->isVisible(); }
  void ustawOstrzezenie(bool tak) override;
  int RodzajRejestru() const override { return nRodzajRejestru_; }
  void ustawRodzajRejestru(int r) override;
  void ustawFokus(BlokPtr b) override;
  bool liczonaWSumie() const override { return !wylaczonaRodzajem(); }

  std::shared_ptr<PoleLiczby> oBezOdliczen, oWTymVAT;
  std::shared_ptr<Napis> oWTymVATNapis, oWarning;

 private:
  // Switched off because the register (none, or the sales register) takes no such amount.
  bool wylaczonaRodzajem() const { return lRodzajUstawiony_ && (nRodzajRejestru_ == 0 || nRodzajRejestru_ == 1); }
  int nRodzajRejestru_ = 0;
  bool lRodzajUstawiony_ = false;
};

// The placeholder shown instead of the rates of a partner country that is missing or unknown.
class PozycjaStawkiVATBrakKoduKraju : public PozycjaStawki {
 public:
  PozycjaStawkiVATBrakKoduKraju(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {375, 20},
                                std::string opis = "Brak kodu kraju lub nierozpoznany kraj");
  bool Wypelnione() const override { return true; }
};

// "Kurs EUR/PLN": the euro rate of the document's currency, stored in KURS_EUR.
class PozycjaStawkiVATKurs : public PozycjaStawki {
 public:
  PozycjaStawkiVATKurs(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {375, 20}, std::string opis = "Kurs");

  void ustawBData(BlokPtr b) override;
  Liczba Kurs() const { return oKurs->PobierzDana().liczbaLub(1); }
  void ustawKurs(const Liczba& k) { oKurs->UstawDana(k); }
  Wartosc PobierzDana() const override { return Kurs(); }
  void UstawDana(const Wartosc& w) override {
    if (w.jestLiczba()) ustawKurs(w.liczba());
  }
  void WypelnijPola(ZrodloPol& r) override;
  bool SaZmiany(ZrodloPol& r) const override;
  void ZapiszZmiany(ZrodloPol& r) override;
  bool Wypelnione() const override { return !Kurs().zero(); }
  Wartosc pobierz(const std::string& nazwa) const override;
  void Enable() override {
    if (!oKurs->isEnabled()) oKurs->enable();
  }
  void Disable(bool flaga = false) override {
    if (oKurs->isEnabled()) oKurs->disable(flaga);
  }
  bool wlaczona() const override { return oKurs->isEnabled(); }
  void ustawSkrotKlawiszowy(int k) override { oKurs->skrotKlawiszowy = k; }
  void ustawFokus(BlokPtr b) override;

  std::shared_ptr<PoleKursu> oKurs;
};
