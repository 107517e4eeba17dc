#pragma once
// The document-number field of the asset document windows. The number is
// shown as its parts after the accounting year's number format (running
// number, month, year, a free third member) with the format's fixed
// characters as labels between them, and a small numbering button whose menu
// proposes the first or the next free number of the document kind and
// switches to a free-text form, in which one box holds any text.
//
// A proposed number is not reserved: `waliduj` refuses a structured number
// that a document of the same year, kind and month already carries.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Rdzen.h"

class PoleNumeruDokumentuSrodkaTrwalego : public PanelSkalowalny {
 public:
  // `symbol`: the document kind ("BO", "OT", "MT", "LT", "PK", "PT").
  PoleNumeruDokumentuSrodkaTrwalego(Kontrolka* rodzic, Punkt poz, std::string symbol = "");
  // Lays the parts out, shows the accounting month and year and proposes the next free number.
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;

  // ---- the value
  // The parts from a number text (from NUMER_DOK of the current record when
  // none is given); the form (structured or free text) stays as it is.
  void ustawDana(const std::optional<std::string>& numer = std::nullopt);
  std::string pobierzDana() const;
  // Without its part: 0, 0, the accounting year, "" (and assigning does nothing).
  int numer() const;
  void numer(int n);
  int miesiac() const;
  void miesiac(int m);
  int rok() const;
  void rok(int r);
  std::string trzeciCzlon() const;
  // Only while the third member's part is enabled.
  void trzeciCzlon(const std::string& t);
  bool brakWartosci() const;

  // ---- the numbering menu and the forms
  void menu();
  bool czyDowolny() const;
  // Ignored while `mozeBycDowolny` is false.
  void czyDowolny(bool tak);
  void zmianaCzyDowolny();
  void pierwszyWolny();
  void kolejnyWolny();
  void zmiana3Czlonu();
  // The running number's (and the free-text box's) change block.
  BlokPtr bZmianaNumeru() const;
  void bZmianaNumeru(BlokPtr b);
  // The month's change block; `b` gets the previous and the current month as numbers.
  BlokPtr bZmianaMiesiaca() const;
  void bZmianaMiesiaca(BlokPtr b);

  // ---- the field protocol
  void enable() override;
  void disable(bool f = false) override;
  // The running number's state (the third member's without it).
  bool wlaczone() const;
  void setInputFocus() override;
  // The year part, which `create` leaves disabled, becomes editable.
  void moznaZmienicRok();
  void ustawSymbol(std::string s) { cSymbol = std::move(s); }
  // A "*" beside the field (red).
  void wymagane();
  void gwiazdka(const Wartosc& kolor = Wartosc());
  // False after telling the user why the number cannot be saved.
  bool waliduj();

  std::string cSymbol;
  std::string cFormat;  // the accounting year's, read once
  bool mozeBycDowolny = true;
  std::function<void()> bPierwszyWolny, bKolejnyWolny;
  // Runs after the third member changed, with its text and its part.
  std::function<void(const std::string&, Kontrolka*)> bZmiana3Czlonu;

  std::shared_ptr<PoleTekstowe> oNumer, oRok, o3Czlon, oDowolny;
  std::shared_ptr<PoleLiczby> oMiesiac;
  std::shared_ptr<Przycisk> oPrzyciskNumeracji;
  std::vector<std::shared_ptr<Napis>> aStatic;

 private:
  bool lCzyDowolny = false;
};
