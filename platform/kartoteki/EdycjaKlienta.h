#pragma once
// The partner card as other windows open it to add one partner: filled by
// setters from what a document says, then saved by the user (EdycjaKlienta,
// a window) or by the caller without a window (EdycjaKlientaDyskretna, which
// serves one partner after another). Saving writes the card file KLIENT.
// By name: EDYCJAKLIENTA():new(title), EDYCJAKLIENTADYSKRETNA():new(),
// the setters ustawNazweSkrocona, ustawNazwePelna, ustawKraj, ustawAdres,
// ustawKod, ustawMiejscowosc, ustawNip(nip, country code), the members naOK
// and naAnuluj (blocks run after a save or a cancel), ustawWprowadzKolejny
// and Ok.
#include <memory>
#include <string>

#include "Kartoteki.h"
#include "platform/rdzen/OknoEdycji.h"
#include "platform/rdzen/Pola.h"

class EdycjaKlienta : public OknoEdycji {
 public:
  EdycjaKlienta();
  static constexpr const char* kTytul = "Wprowadzanie nowego kontrahenta";
  enum Slot {
    NazwaSkrocona = 1,
    NazwaPelna = 2,
    Nip = 3,
    Adres = 4,
    KodPocztowy = 5,
    Miejscowosc = 6,
    Kraj = 7,
    NieJestCzynnymPodatnikiemVat = 8,
  };

  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void anuluj() override;

  void ustawNazweSkrocona(const std::string& t);
  void ustawNazwePelna(const std::string& t);
  void ustawKraj(const std::string& t);
  void ustawAdres(const std::string& t);
  void ustawKod(const std::string& t);
  void ustawMiejscowosc(const std::string& t);
  // The number with its country code apart ("DE", "123456789") or in it.
  void ustawNip(const std::string& nip, const std::string& kod);
  void ustawWprowadzKolejny(bool tak) { wprowadzKolejny_ = tak; }
  bool wprowadzKolejny() const { return wprowadzKolejny_; }
  const Kontrahent& karta() const { return k_; }

  BlokPtr bNaAnuluj;

 protected:
  // The card as the fields hold it (the fields exist once TworzPola ran).
  void zPol();
  void doPol();
  Kontrahent k_;
  bool wprowadzKolejny_ = false;
  std::shared_ptr<PoleTekstowe> pSkrot_, pPelna_, pNip_, pAdres_, pKod_, pMiasto_, pKraj_;
  std::shared_ptr<PoleZaznaczenia> pVatNieczynny_;
};

// Saved by the caller's Ok, never shown; with ustawWprowadzKolejny(true) the
// card stays for the next partner, emptied after each save.
class EdycjaKlientaDyskretna : public EdycjaKlienta {
 public:
  EdycjaKlientaDyskretna();
  bool Ok() override;
};
