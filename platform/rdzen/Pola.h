#pragma once
// Field classes. Every field keeps one value and runs its change handlers in
// the same order whoever changes it:
//
//   a user's edit (typing, then leaving the field):
//     1. the typed text becomes the value (numbers rounded to the field's
//        decimals, dates checked);
//     2. when the value differs from the one the field had when the focus
//        arrived, the field's change event with (new value, old value,
//        field): `bZmiana`; for date and month fields `bZmiana` then
//        `dataZmieniona`;
//     3. `killInputFocus` (nil, nil, field), always.
//   a user's choice: the value changes at once, then the choice's own event
//     only: `itemSelected` (new, old, field) for a drop-down item or a value
//     chosen with a field's choice button, `selected` (new state, nil, box)
//     for a check box, `up` / `down` for a spin step. A choice is not also
//     reported as `bZmiana`, so a field that binds both to one method does
//     not run it twice.
//   UstawDana(value, flag): sets the value; only when `flag` is true and the
//     value really changed does the change event of step 2 (or the choice
//     event of a drop-down or check box) run, so a chain of dates that point
//     at each other stops after one pass; without the flag nothing runs.
#include <optional>

#include "Kontrolka.h"

// The caption a form shows for a field or a grid: to its left in its row,
// else just above it, its colon dropped; empty when there is none.
std::string PodpisObokKontrolki(const Kontrolka& k);

class Pole : public Kontrolka {
 public:
  Pole(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  // What a refusal calls the field: its caption, else the caption its form
  // shows beside it (a cell: its column's heading); empty when it has none.
  virtual std::string nazwaPola() const;
  // "Pole „Kwota”", or `bezNazwy` for a field with no name at all.
  std::string polePoNazwie(const char* bezNazwy = "Tekst pola") const;
  bool przyjmujeFokus() const override { return true; }

  virtual Wartosc PobierzDana() const { return wartosc_; }
  // The text the field shows.
  virtual std::string PobierzZawartosc() const;
  // Returns the value the field holds afterwards.
  virtual Wartosc UstawDana(const Wartosc& v, bool flaga = false);

  // ---- the user
  // Typing a text into the field (while it has focus). False when the text
  // is not a value of this field (the field keeps its value).
  virtual bool wpisz(const std::string& tekst);
  // The user leaves the field with this text typed (the view's editor): it
  // becomes the value, or the user is told why it cannot be one and the field
  // keeps its value; false then, and the text stays for correcting.
  bool zatwierdzWpis(const std::string& tekst);
  // Why the text is no value of this field, as the user is told.
  virtual std::string powodOdmowy(const std::string& tekst) const;
  // The most characters the field's text can have (what its record's field
  // keeps); 0: no limit. Typed, a longer text is refused; set by program it
  // is kept whole, and the edit window refuses to save it (zaDlugi).
  virtual int dlugoscMaksymalna() const { return 0; }
  // Why the text the field holds cannot be kept, naming the field and how
  // much it holds; empty when it fits.
  std::string zaDlugi() const;
  // Why a text typed cannot be kept by the company's storage (a character a
  // DBF company's page lacks, bytes of no text), naming the field and the
  // character; empty when it can, and for a field that holds no text.
  std::string odmowaTekstu(std::string_view tekst) const;

 private:
  std::string zaDlugi(std::string_view tekst) const;

 public:
  // A character typed (one, UTF-8) that no value of the field can hold, a
  // letter in a number or a date: why, as the user is told at once, before
  // the rest of what is typed makes a value of what is left; "" when it may
  // be typed.
  virtual std::string odmowaZnaku(const std::string& /*znak*/) const { return {}; }
  // Typed into since the focus came and not left yet: a change to come.
  bool zmienionaWartosc() const { return !(wartosc_ == wartoscWejscia_); }
  void uzytkownikWchodzi() override;
  void uzytkownikOpuszcza() override;

  bool ukryjZero = false;
  Wartosc link;
  std::string symbol;  // a unit or currency shown next to the field
  void setSymbol(std::string s) { symbol = std::move(s); }
  // The caption a form shows beside the field (for the dump and the driver).
  std::string etykieta;

  std::string opisZrzutu() const override;

 protected:
  // The value in this field's type; nullopt when it cannot be one.
  virtual std::optional<Wartosc> normalizuj(const Wartosc& v) const { return v; }
  virtual std::optional<Wartosc> parsuj(const std::string& tekst) const { return Wartosc(tekst); }
  // Step 2 of the order above (the change event of this kind of field).
  virtual void uruchomZmiane(const Wartosc& stara);
  void ustawWewn(const Wartosc& v);  // sets and tells the view, no handlers
  Wartosc wartosc_;
  Wartosc wartoscWejscia_;
  bool edytowana_ = false;
};

class PoleTekstowe : public Pole {
 public:
  PoleTekstowe(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int maks = 0);
  int maks;  // 0: no limit
  int dlugoscMaksymalna() const override { return maks; }
  // Typed characters are masked (passwords, tokens): the view shows dots and
  // the dump asterisks; the value itself is the text typed.
  bool unReadable = false;
  std::string opisZrzutu() const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  std::optional<Wartosc> parsuj(const std::string& t) const override { return normalizuj(Wartosc(t)); }
};

// Several lines of text (notes).
class PoleOpisu : public PoleTekstowe {
 public:
  PoleOpisu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int maks = 0);
};

class PoleLiczby : public Pole {
 public:
  PoleLiczby(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string jednostka = "");
  // Digits before the point, decimals, and a flag of the caller's (kept; the
  // value is rounded to the decimals and refused when it has too many digits).
  PoleLiczby& Ustaw(int cyfry, int miejsca, bool flaga = false);
  int miejsca() const { return miejsca_; }
  // An amount set by the program (a computed gross, an imported or given
  // amount) that has more digits than the field is refused aloud
  // (BladWykonania), never dropped to leave the field's old value or zero.
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  std::string PobierzZawartosc() const override;
  std::string odmowaZnaku(const std::string& znak) const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  std::optional<Wartosc> parsuj(const std::string& t) const override;
 public:
  std::string powodOdmowy(const std::string& tekst) const override;
  // What the user is told of a number typed with more places after the
  // point than the field keeps; empty when it has no more.
  std::string odmowaMiejsc(const std::string& tekst) const;

 protected:
  int cyfry_ = 10, miejsca_ = 0;
  bool flaga_ = false;
};

class PoleZlotowki : public PoleLiczby {
 public:
  PoleZlotowki(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string jednostka = "");
};

// A spin field: the user steps with up and down within Ustaw(lowest, highest);
// each step runs the `up` or `down` event.
class PoleObrotowe : public PoleLiczby {
 public:
  PoleObrotowe(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  PoleObrotowe& UstawZakres(const Liczba& od, const Liczba& do_);
  void up();
  void down();

 protected:
  void krok(int o);
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  Liczba od_ = 0, do_ = 999999;
};

// A date made of three sub-fields: the day, the month and the year.
class PoleDaty : public Pole {
 public:
  enum Podpole { Dzien = 1, Miesiac = 2, Rok = 3 };
  PoleDaty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {90, 20});
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  bool przyjmujeFokus() const override { return false; }  // the sub-fields take it
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  bool wpisz(const std::string& tekst) override;
  std::string PobierzZawartosc() const override;
  void setInputFocus() override;
  void enable() override;
  void disable(bool f = false) override;
  // Sub-field i (a Podpole).
  PoleLiczby& pole(int i) const { return *Pole_[i - 1]; }
  std::vector<std::shared_ptr<PoleLiczby>> Pole_;
  // A sub-field changed: the date follows; `uruchom` (the user leaving the
  // date, or a set with the flag) decides whether the handlers run. Parts
  // that make no date leave the value as it was; the user leaving them is
  // told so and taken back to the day (false then).
  bool podpoleZmienione(bool uruchom);
  std::string powodOdmowy(const std::string& tekst) const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  std::optional<Wartosc> parsuj(const std::string& t) const override;
  void uruchomZmiane(const Wartosc& stara) override;
  void rozloz();  // the date into the sub-fields
  bool wRozkladzie_ = false;
};

// A month: its value is the first day of the month.
class PoleMiesiaca : public Pole {
 public:
  PoleMiesiaca(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {70, 20});
  std::string PobierzZawartosc() const override;
  std::string powodOdmowy(const std::string& tekst) const override;
  std::string odmowaZnaku(const std::string& znak) const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  std::optional<Wartosc> parsuj(const std::string& t) const override;
  void uruchomZmiane(const Wartosc& stara) override;
};

class PoleZaznaczenia : public Pole {
 public:
  PoleZaznaczenia(Kontrolka* rodzic, Punkt poz, std::string napis, Rozmiar rozm = {});
  // The user ticks or clears the box.
  void zaznacz(bool tak);
  bool wpisz(const std::string& tekst) override;
  std::string PobierzZawartosc() const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  void uruchomZmiane(const Wartosc& stara) override;
};

// A drop-down list. An item's value is the one given to addItem, or its
// text when none was given.
class PoleZwijane : public Pole {
 public:
  PoleZwijane(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  void addItem(const std::string& tekst, const Wartosc& wartosc = Wartosc());
  void clear();
  int ileElementow() const { return static_cast<int>(elementy_.size()); }
  // 1-based position of the chosen item, 0 when none.
  int wybrany() const;
  // The user chooses an item by position (1-based) or by its text.
  bool wybierz(int n);
  // Text that is none of the items is taken too (a description offered
  // from a list): the view lets the user type into the box.
  virtual bool edytowalne() const { return false; }
  bool wpisz(const std::string& tekst) override;
  std::string PobierzZawartosc() const override;
  std::string opisZrzutu() const override;
  struct Element {
    std::string tekst;
    Wartosc wartosc;
  };
  const std::vector<Element>& elementy() const { return elementy_; }

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  void uruchomZmiane(const Wartosc& stara) override;
  std::vector<Element> elementy_;
};

// A month chosen from the twelve month names; its value is the month number.
class PoleWyboruMiesiaca : public PoleZwijane {
 public:
  PoleWyboruMiesiaca(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {120, 200});
};

// A text field with a choice button: pressing it runs the chooser, the
// `bWybierz` slot, which only answers the value chosen (NIL: none). The field
// takes it through UstawDana (so a card-file field reads its card) and, when
// it changed, reports `itemSelected`. Card-file fields build on it.
class PoleWybiorcze : public PoleTekstowe {
 public:
  PoleWybiorcze(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int maks = 0);
  void nacisnijWybor();
  // F4 opens the choice, as the button beside the field does.
  bool klawisz(int kod) override;
};
