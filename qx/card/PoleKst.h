#pragma once
// The KŚT symbol field: a text part in which the symbol is typed and a small
// button at its right end that opens the chooser. Linked to a depreciation
// rate field, a symbol chosen also sets the rate that belongs to it (asking
// for a refinement where the classification has some) and says so in a
// hint at the rate field; a symbol typed by hand sets it the same way.
#include <memory>

#include "platform/Rdzen.h"

class PoleKst;

// The text part: Up and Down open the chooser, Enter goes to the KŚT field's
// own handling, every other key edits the symbol.
class PoleKstInner : public PoleTekstowe {
 public:
  PoleKstInner(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int maks);
  bool klawisz(int kod) override;

 private:
  PoleKst* pole_;
};

class PoleKst : public Pole {
 public:
  PoleKst(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void destroy() override;
  void enable() override;
  void disable(bool f = false) override;
  void setInputFocus() override;
  // The field itself is no tab stop: its text part takes the focus.
  bool przyjmujeFokus() const override { return false; }

  // The value is the text part's: the symbol as typed or chosen.
  Wartosc PobierzDana() const override;
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  std::string PobierzZawartosc() const override;
  bool wpisz(const std::string& tekst) override;

  // Re-lays the parts out for a new size (none: the current one).
  void ustawRozmiar(std::optional<Rozmiar> r = std::nullopt);
  void ustawPolozenieIRozmiar(Punkt p, std::optional<Rozmiar> r = std::nullopt);

  // The choice through the chooser (the button, Up, Down).
  void wybierz();
  // Up and Down open the chooser; other keys are the field's as any field's.
  bool keyBoard(int kod);
  // The linked rate field takes the symbol's rate (a refinement asked where
  // the classification has some); a typed symbol without a rate changes nothing.
  void ustawStawke(const std::string& symbol, bool wpisany);

  // The linked rate field, set by the owner; not owned.
  std::weak_ptr<Pole> oPoleStawkiAmortyzacji;

  PoleKstInner& inner() const { return *oInner; }
  PrzyciskGraficzny* przycisk() const { return oPrzycisk.get(); }

 private:
  std::shared_ptr<PoleKstInner> oInner;
  std::shared_ptr<PrzyciskGraficzny> oPrzycisk;
};
