#pragma once
// The accounting period: the period lock (ZAMK_DATA, the last day of the
// closed period) with the window that sets it and the two warning questions,
// and the dialog that changes the accounting month and year.
#include <memory>
#include <string>
#include <vector>

#include "platform/Rdzen.h"

class ZamknijOkres : public OknoModalne {
 public:
  // Builds and shows the window, proposing that year and month (numbers, or
  // empty for the lock's own month, else the accounting month). Without
  // `pokaz` the caller shows it, as a modal dialog runs its loop.
  ZamknijOkres(Kontrolka* wlasciciel = nullptr, const Wartosc& rok = {}, const Wartosc& miesiac = {}, bool pokaz = true);

  // Closes up to the end of the chosen month; false (the window stays open)
  // when the settings could not be written.
  bool zmien();
  // Proposes a month after the user picks another year.
  void zmianaRoku();

  // Opens everything at once.
  static bool otworz();
  // The lock as the period dialog states it: "Okres zamknięty do końca …" or
  // that no period is closed.
  static std::string stan();
  // The years the window offers: the company's and the one before the first.
  static std::vector<int> lata();
  // The questions a caller asks before changing a document in a closed or
  // suspended period; true when the user answers yes.
  static bool pytanie(const std::string& dokument = "");
  static bool pytanieZawieszenie(const std::string& dokument = "");
  static std::string tekstPytania(const std::string& dokument);
  static std::string tekstPytaniaZawieszenie(const std::string& dokument);

  std::shared_ptr<PoleZwijane> poleRoku;              // aPole[1]
  std::shared_ptr<PoleWyboruMiesiaca> poleMiesiaca;  // aPole[2]

 private:
  int rok_;
};

class ZmienMiesiac : public OknoModalne {
 public:
  // With a year the change is made at once and nothing is shown.
  ZmienMiesiac(Kontrolka* wlasciciel = nullptr, const Wartosc& rok = {}, const Wartosc& miesiac = {});

  // Applies the chosen period (or the quick button's) and closes the dialog;
  // false when the user would not close the other windows before a year change.
  bool zmien(Kontrolka* przycisk = nullptr);
  // "Zamknij": the closing window, modal over this one.
  void zamknijOkres();
  void zalozNowyRok();
  void zmianaRoku();
  // Refreshes the closed-period line.
  void setInputFocus() override;
  // Enter in the year or month confirms the change.
  void keyboard(int kod) override;

  // The help topics of the month and of the two buttons.
  enum Pomoc : int { PomocMiesiaca = 312, PomocZatwierdzenia = 313, PomocAnulowania = 314 };

  std::shared_ptr<PoleZwijane> poleRoku;              // aPole[1]
  std::shared_ptr<PoleWyboruMiesiaca> poleMiesiaca;  // aPole[2]
  std::vector<std::shared_ptr<PrzyciskZIkona>> aMiesiac;
  BlokPtr bZmianaOkresu;
  std::shared_ptr<Napis> oZamkniety;
  std::shared_ptr<PrzyciskZIkona> oZamknijOkres;
  std::shared_ptr<PrzyciskZIkona> oOtworzOkres;
  std::shared_ptr<PrzyciskZIkona> oNowyRok;  // only when the next year is due
  // The last closing window opened from here.
  std::shared_ptr<ZamknijOkres> oknoZamykania;

 private:
  int rok_;
};

// The month to propose after the user picks `wybrany` in a year list: the
// same month for the accounting year, December for an earlier year, and for
// a later one today's month when that year is today's, else January.
int MiesiacDlaRoku(int wybrany, int miesiac);
