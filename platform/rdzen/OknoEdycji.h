#pragma once
// The edit window over one record, as a template method: Init builds the
// window and calls the subclass's TworzPola then WypelnijPola; Ok runs
// PolaWypelnione, for a new record recAppend, then ZapiszZmiany, and after a
// successful save closes the window and runs bNaOk. A failed check reports
// through NieprawidlowePole and leaves the window open.
#include <functional>

#include "Kontrolki.h"
#include "Okno.h"
#include "Pola.h"
#include "ZrodloWierszy.h"

class PrzegladarkaBazowa;

class OknoEdycji : public Okno {
 public:
  explicit OknoEdycji(Kontrolka* wlasciciel = nullptr, Rozmiar rozmiar = {600, 400});

  // Opens the internal table when no work area is given, creates the
  // window (status 1), then TworzPola and WypelnijPola. With lUkryj the
  // window is never shown.
  virtual bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
                    PrzegladarkaBazowa* przegladarka = nullptr);

  // ---- the subclass's protocol
  virtual void TworzPola() {}
  virtual void WypelnijPola() {}
  virtual bool SaZmiany() { return false; }
  virtual bool PolaWypelnione() { return true; }
  virtual bool ZapiszZmiany() { return true; }
  // Appends a new record to WorkSpace and stamps its ROK from RokKsiegowy.
  virtual void recAppend();

  // The user's confirm (also sent by the silent editors); true when saved.
  virtual bool Ok();
  void zatwierdz() override { Ok(); }
  void anuluj() override;
  // Esc, the close box or "Anuluj": what the user changed is not thrown away
  // unasked ("Zapisać zmiany?" Tak saves, Nie closes, Anuluj stays).
  void zamknijNaZadanie() override;
  // The form first, the bottom buttons last.
  std::vector<Kontrolka*> kolejnoscTab() override;
  // Also closes the internal table.
  void destroy() override;
  void show() override;

  // ---- another workstation
  // The record as stored when the form was filled from it (at Init and when
  // it is read again): a save that finds it otherwise would undo what another
  // workstation wrote meanwhile. Nothing for a new record or a copy.
  void zapamietajRekord();
  // Zajety: another workstation holds the table longer than the wait (the
  // storage busy): the record is neither changed nor gone as far as is known.
  enum class StanRekordu { BezZmian, Zmieniony, Usuniety, Zajety };
  // How the record stands now against what zapamietajRekord kept (read past
  // the area's buffer). A subclass asks again under its record lock.
  StanRekordu stanRekordu();
  // Tells the user what happened to a record changed or gone elsewhere and
  // writes nothing: a changed one is offered to be read again (the form then
  // shows it and the window stays open), a busy one keeps the form as the
  // user left it. False but for a record unchanged.
  bool odmowaZapisuZmienionego(StanRekordu s);
  // Right after the editor's own lock of the record (the selected area's) was
  // granted: true when the record is as the form was filled from it;
  // otherwise the lock is given back, the user told, and false.
  bool zablokowanyBezZmian();
  // The editor's lock of the selected area's record for a save, then the
  // check above: a record gone elsewhere is told as such, one held on
  // another workstation with `zajety`; false then, nothing written.
  bool zablokujDoZapisu(const std::string& zajety);
  // The first sentences of what the user is told: the record by name. A
  // subclass names its document (and says where a gone one went).
  virtual std::string komunikatZmianyNaInnymStanowisku(StanRekordu s);
  // Fields other work writes into the record as part of its own job (a
  // book's running number), which the form never writes: not compared.
  virtual std::vector<std::string> polaNiePorownywane() const { return {}; }
  // The form filled again from the record as it is now.
  virtual void wczytajPonownie();
  // A window that only shows its record (a preview) is not watched.
  virtual bool pilnujeRekordu() const { return true; }
  // A field of the record as zapamietajRekord kept it; NIL when none was kept.
  Wartosc zapamietanePole(std::string_view nazwa);

  // Shows the message and puts the focus on the field (slot of Pole or the field).
  void NieprawidlowePole(const std::string& komunikat, int slot);
  void NieprawidlowePole(const std::string& komunikat, Kontrolka* pole);

  // ---- members
  ZrodloWierszyPtr WorkSpace;
  long Rekord = 0;
  ZrodloWierszyPtr WewnetrznyZbior;  // the table opened when no work area was given
  std::string cWewnetrznyZbior;      // its table name (a work table of the data layer)
  bool lUkryj = false;
  std::vector<std::shared_ptr<::Przycisk>> Przyciski;  // `Przycisk` by name: the bottom buttons OK, Anuluj
  BlokPtr bNaOk;       // after a successful save, once
  BlokPtr bNaKoniec;   // when the window closes, whatever the outcome
  PrzegladarkaBazowa* przegladarka = nullptr;  // the list that opened the window
  // A copy: filled from record Rekord, then saved as a new record (Rekord 0).
  bool lKlonowanie = false;
  bool KluczPowtarzalny = false, MoznaWprowadzicKolejny = false;
  int PozycjaKlucza = 0, PierwszePole = 1;

  // The form's numbered fields: Pole(1) is slot 1.
  std::vector<KontrolkaPtr> Pole_;
  void rozmiarPol(int n) { Pole_.resize(n + 1); }
  Kontrolka* Pole(int slot) const;
  template <class T>
  T* PoleJako(int slot) const { return dynamic_cast<T*>(Pole(slot)); }
  void ustawPole(int slot, KontrolkaPtr k);

  // The window outlives the save; something else destroys it.
  void delayDestroy(bool tak = true) { opozniajZniszczenie_ = tak; }
  bool zapisano() const { return zapisano_; }
  void wylaczPrzyciskiPoruszania() { przyciskiPoruszania_ = false; }
  void naKoniec(BlokPtr b) { bNaKoniec = std::move(b); }

  // Lays out Przycisk at the bottom right.
  virtual void organizujPrzyciski();
  // A small button in the row of small buttons at the top right.
  std::shared_ptr<PrzyciskZIkona> dodajMalyPrzycisk(const std::string& napis, BlokPtr akcja,
                                                    const Wartosc& pomoc = Wartosc());
  const std::vector<std::shared_ptr<PrzyciskZIkona>>& maleprzyciski() const { return male_; }

 protected:
  // The internal table when no work area is given: the one named by
  // cWewnetrznyZbior, else an empty in-memory table.
  virtual ZrodloWierszyPtr otworzWewnetrznyZbior();
  void zamknijPoZapisie();
  bool opozniajZniszczenie_ = false;
  bool zapisano_ = false;
  bool przyciskiPoruszania_ = true;
  bool wOk_ = false;
  std::vector<std::shared_ptr<PrzyciskZIkona>> male_;
 private:
  // The first field whose text is longer than its record keeps: told, focused, false.
  bool dlugosciPol();
  bool odmowaDopisania_ = false;  // the data layer refused the last append
  std::vector<Wartosc> stanRekordu_;  // empty: nothing to compare
  long rekordStanu_ = 0;              // the record it is of: another record is not compared with it
  std::vector<int> niePorownywane_;   // positions of polaNiePorownywane
};

// The end of what the user is told of a record another workstation holds
// longer than the wait, after its name ("Dokument FV 1 "): nothing saved
// yet, the window kept open with its changes.
std::string KomunikatZajetosci();

