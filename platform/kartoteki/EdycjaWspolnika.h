#pragma once
// The card of a partner of the business or of a person working with one
// (WSPOLNIK): the person and the tax forms' data, the monthly shares with a
// change within a month, and what the lump-sum tax and the ZUS posting read
// of the card. Saved through the card file (Wspolnicy), which keeps its
// rules. Every field is named by its field of the table, so the command line
// reaches it by that name. By name: EDYCJAWSPOLNIKA():new(title[, work area, record]).
#include <map>
#include <memory>
#include <string>

#include "Wspolnicy.h"
#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/OknoEdycji.h"
#include "platform/rdzen/Pola.h"

class EdycjaWspolnika : public OknoEdycji {
 public:
  static constexpr const char* kTytul = "Wspólnik";
  EdycjaWspolnika();

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The card file appends a new card itself.
  void recAppend() override { Rekord = -1; }

  // The card as the form holds it.
  Wspolnicy::Karta karta() const;
  // The field's control; null for a name the card has not.
  ::Pole* pole(const std::string& nazwa) const;
  // The caption of the tab of the lump sum (where the company keeps it), the
  // reliefs and the ZUS posting boxes.
  static std::string zakladkaZUS();
  // The tab the field is on (1-based).
  int zakladka(const std::string& nazwa) const;
  std::shared_ptr<GrupaZakladek> zakladki;
  long rekord() const { return rekord_; }

 private:
  std::map<std::string, std::shared_ptr<::Pole>> pola_;
  std::map<std::string, int> zakladkiPol_;
  Wspolnicy::Karta wejscie_;
  long rekord_ = 0;  // the card's record (0 for a new card)
};
