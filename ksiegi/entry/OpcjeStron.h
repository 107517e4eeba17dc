#pragma once
// Two pages of the host's options dialog, scope "FIRMA": the taxable-sales
// share of the accounting year (company table FIRMA) and the numbering of
// the lump-sum revenue register (host variables TypNumeracji and
// NumeracjaMiesiaca).
#include <memory>
#include <vector>

#include "platform/Rdzen.h"

class OpcjeUdzialuSprzedazyOpodatkowanej : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  int Count() const override { return 3; }
  std::string Scope() const override { return "FIRMA"; }
  void tworzPola(int& y) override;
  void wczytaj() override;
  bool poprawnie() override;
  bool zapisz() override;
  // Computes the share of `rok` (empty: the year before the accounting
  // year) from its sales VAT register and offers it.
  void oblicz(const Wartosc& rok = {});
  void zmianaSprzedazyZwolnionej();
  void zmianaTypu() {}

  // The help topic of the share.
  enum Pomoc : int { PomocUdzialu = 1307 };

  std::shared_ptr<PoleZaznaczenia> oSpZwol;
  std::shared_ptr<PoleLiczby> oWspSpVat;
  std::shared_ptr<PoleZaznaczenia> oPominPozostalaSprzedaz;
  std::shared_ptr<PoleZwijane> oTyp;  // 1 "ręcznie", 2 "automatycznie"
  std::shared_ptr<PrzyciskZIkona> oOblicz;
  // The window of "Oblicz" that asks what the share includes, while open.
  std::shared_ptr<OknoModalne> oknoUwzgledniaj;

 private:
  // Writes the page into the year's FIRMA row; false when the row is in use.
  bool zapiszFirme();
};

class OpcjeNumeracji : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  int Count() const override { return 9; }
  std::string Scope() const override { return "FIRMA"; }
  void tworzPola(int& y) override;
  void wczytaj() override;
  bool poprawnie() override { return true; }
  bool zapisz() override;
  void poZmianie() override;
  // Keeps the three choices exclusive.
  void zmien(bool stan, PoleZaznaczenia& pole);

  std::shared_ptr<PoleZaznaczenia> oMiesieczna;
  std::shared_ptr<PoleZaznaczenia> oCiagla;
  std::shared_ptr<PoleZaznaczenia> oWlasna;
  std::vector<std::shared_ptr<PoleLiczby>> aMiesiac;  // 12, month i at i - 1
};

// The option pages of this library, and those of Wefo that it loads, by name, made inside an options dialog;
// nullptr for a name that is none of them.
std::shared_ptr<OpcjeCustom> UtworzStroneOpcji(OknoOpcji& okno, std::string_view nazwa);
std::vector<std::string> NazwyStronOpcji();
// The page shown alone in a modal options dialog titled `tytul`, over `wlasciciel`:
// true when the user confirmed it (and it saved). Throws BladUzytkownika for a
// name that is no page.
bool PokazStroneOpcji(std::string_view nazwa, const std::string& tytul, Kontrolka* wlasciciel = nullptr);
