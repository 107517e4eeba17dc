#pragma once
// The list window: a browser over a work area, a frame of buttons and the
// edit window it opens on a new or the current record. The mixins add marks
// (PlanZaznaczanie), a row-number column (PlanNumeracja) and a second,
// detail browser (PlanPodwojny). Marks live in Plan itself so that a list
// deriving from one mixin can switch on another (wlaczZaznaczanie).
#include <functional>

#include "OknoEdycji.h"
#include "Przegladarka.h"

class Plan : public Okno {
 public:
  explicit Plan(Kontrolka* wlasciciel = nullptr);
  ~Plan() override;
  // Closes the edit windows the list opened first: none outlives the list it
  // reports to.
  void destroy() override;

  // Builds the window (size {width, height}, title); false when not built
  // (no work area).
  virtual bool Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar);

  ZrodloWierszyPtr WorkSpace;
  std::shared_ptr<ProstaPrzegladarka> Przegladarka_;  // `Przegladarka` by name
  std::shared_ptr<RamkaPrzyciskow> Ramka_;            // `Ramka` by name
  // The list's edit-window class: what nowy, klonuj and Edytuj open. By
  // name a class object is assigned; a list may override utworzOknoEdycji.
  std::function<std::shared_ptr<OknoEdycji>()> oOknoEdycji;
  std::shared_ptr<OknoEdycji> oknoEdycji;  // the window opened last
  std::string cTabela;

  virtual std::shared_ptr<OknoEdycji> utworzOknoEdycji() { return oOknoEdycji ? oOknoEdycji() : nullptr; }
  // An edit window the list opened has closed and the rows are read again: a
  // list showing the current record elsewhere too shows it anew.
  virtual void poOknieEdycji() {}
  // Opens the edit window on a new record / on a copy of the current one
  // (filled from it, saved as a new record) / on the current record; a
  // record already open in an edit window of the list brings that one forward.
  virtual void nowy(const std::string& tytul = "");
  virtual void klonuj(const std::string& tytul = "");
  virtual void Edytuj(const std::string& tytul = "");
  // A list narrows its rows here; the base refreshes.
  virtual void filtruj();
  virtual void drawingAreaResize(Rozmiar r);
  // Widens the list (up to a 1366-pixel screen) and lays it out again.
  void poszerz(int szerokosc) override;
  // Shown, the list is laid out at its size (drawingAreaResize) as after any
  // resize: its bars and panels are in their places from the start.
  void show() override;
  // Top to bottom as the list shows them: the fields above the list, the
  // list, the buttons below it (each part in its own order).
  std::vector<Kontrolka*> kolejnoscTab() override;
  // The list itself, where the keys that move and choose rows work.
  Kontrolka* pierwszePole() override;
  // Insert adds, as in every list of the program: where nothing in the list
  // takes the key, it presses the button that F2 presses ("Nowy"). The
  // refresh key refreshes where nothing else takes it.
  void keyboard(int kod) override;
  // Back in the list: it is read again (odswiez).
  void powrotDoOkna() override { odswiez(); }
  // Reads the rows again, as other workstations left them, staying on the
  // row it stood on while that row is there.
  virtual void odswiez();
  // The key that refreshes the list, named in its help; a list that needs
  // Ctrl+R for something else chooses another (0: none).
  int skrotOdswiezania = klawisz::CtrlR;
  // The row the list stands on is still in its table; otherwise the user is
  // told (naBrakWiersza) and the list read again: an action on it stops. A
  // table another workstation holds longer than the wait stops it too, said
  // so (KomunikatZajetegoWiersza), the list as it was.
  bool wierszIstnieje();
  // What the user is told of a row gone meanwhile; a list of documents says
  // where its document went.
  virtual void naBrakWiersza();
  // The list as text, one row per line (the printout's content).
  virtual std::string drukuj();

  // ---- marks (PlanZaznaczanie)
  void wlaczZaznaczanie();
  void Zaznacz(bool tak = true);  // the current row
  void ZmienZaznaczenie();        // toggles the current row
  bool zaznaczony();              // the current row
  int iloscZaznaczonych() const;
  bool przynajmniejJedenZaznaczony() const { return iloscZaznaczonych() > 0; }
  // potwierdzenie: run first, a false answer stops; drugi: run once before
  // the rows; dlaKazdego: with each marked row current; naKoniec: once after.
  // With no row marked the current row is the one acted on.
  void dlaKazdegoZaznaczonegoRekordu(BlokPtr potwierdzenie, BlokPtr drugi, BlokPtr dlaKazdego, BlokPtr naKoniec);

 protected:
  virtual void tworzPrzegladarke();
  void otworzOkno(const std::string& tytul, long rekord, bool klon);

 private:
  // The edit windows this list opened and still open.
  std::vector<std::shared_ptr<OknoEdycji>> otwarteOknaEdycji() const;
  void zamknijOknaEdycji();
  std::vector<std::weak_ptr<OknoEdycji>> oknaEdycji_;
  bool wPoszerzaniu_ = false;
};

class PlanZaznaczanie : public Plan {
 public:
  explicit PlanZaznaczanie(Kontrolka* wlasciciel = nullptr);
  bool Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar) override;
};

// Adds the first column "Lp" with the row's position.
class PlanNumeracja : public Plan {
 public:
  explicit PlanNumeracja(Kontrolka* wlasciciel = nullptr);

 protected:
  void tworzPrzegladarke() override;
};

// A second browser below the first shows the detail rows of the current row.
class PlanPodwojny : public Plan {
 public:
  explicit PlanPodwojny(Kontrolka* wlasciciel = nullptr);
  // Places the detail browser in the lower part of the client area.
  void utworzZakladke(Kontrolka* obszar, std::shared_ptr<PrzegladarkaBazowa> dodatkowa);
  // The main browser above, the detail one below it, each at its share of the height.
  void drawingAreaResize(Rozmiar r) override;
  std::shared_ptr<PrzegladarkaBazowa> PrzegladarkaDodatkowa;
  // Refreshes the detail browser; runs on every move of the main one.
  virtual void aktualizujPrzegladarkeDodatkowa();
  // The details follow the row an edit window leaves the list on (a record just saved).
  void poOknieEdycji() override { aktualizujPrzegladarkeDodatkowa(); }
};

// What the user is told of a row another workstation holds longer than the wait.
std::string KomunikatZajetegoWiersza();

