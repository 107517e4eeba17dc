#pragma once
// "Dane firmy": what the modules read about the company, for the accounting
// year (the year's FIRMA row) and, on the e-invoice tab, the company's
// settings (USTAW). Both programs open it: the desktop from Firma → Dane
// firmy…, the command line (firma pokaz|zmien) by typing into its fields, so
// one set of checks and questions holds for both. Only the fields changed are
// written, both rows under one lock; a refused check names the field and
// writes nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rdzen.h"

class SterownikOkien;

// A field of the window as the command line names it: the stored field's
// name (OPODATKOWANIE stands for PKPIR and RYCZALT together), its caption and
// the tab it is on.
struct OpisPolaFirmy {
  std::string pole;
  std::string etykieta;
  std::string zakladka;
};

class EdycjaDanychFirmy : public OknoEdycji {
 public:
  static constexpr const char* kTytul = "Dane firmy";
  EdycjaDanychFirmy();

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The company's rows are written by name, never appended as a new record.
  void recAppend() override { Rekord = -1; }

  // The fields in the order the tabs show them.
  std::vector<OpisPolaFirmy> pola() const;
  // The value of a field as the window shows it ("tak"/"nie", a date, an
  // item's caption, the quarters or months marked).
  std::string tekst(const std::string& pole) const;
  // The user's entry of a field by its stored name: typed, ticked or chosen
  // as in the window (PKPIR=tak and RYCZALT=tak choose the form). Throws
  // BladWykonania naming the field when the value is not one it takes.
  void wpisz(SterownikOkien& s, const std::string& pole, const std::string& wartosc);

  std::shared_ptr<GrupaZakladek> zakladki;
  // The field's control (the first one of a row of marks); null for none.
  Kontrolka* kontrolka(const std::string& pole) const;

 private:
  struct Wiersz;
  void zmianaFormy();
  // The cash method switched on or off: its months from the accounting month
  // to the end of the year follow the switch.
  void zmianaMetodyKasowej();
  void zmianaStatusuVat();
  void odswiezDostepnosc();
  Wartosc wartosc(const std::string& pole) const;
  // Sets a control as the program does (no change handlers run).
  void ustaw(const std::string& pole, const Wartosc& w);
  // What the form holds: the stored fields of FIRMA and of USTAW.
  std::map<std::string, Wartosc> stan() const;
  // Shows the tab of the field and puts the message on it.
  void blad(const std::string& pole, const std::string& komunikat);
  // The question about documents posted under the form or VAT status being
  // left; false when the user keeps them.
  bool zgodaNaZmianeRozliczen(const std::map<std::string, Wartosc>& nowy);

  std::vector<std::shared_ptr<Wiersz>> wiersze_;
  std::map<std::string, Wartosc> wejscie_;
  int rok_ = 0;
};

// Referenced by both programs so that the window is registered by name.
void ZarejestrujDaneFirmy();
