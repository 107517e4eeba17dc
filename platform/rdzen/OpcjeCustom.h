#pragma once
// An option page of the host's options dialog. The dialog builds a page,
// asks the class for Count (rows, 30 apart), calls tworzPola with the top
// position (moved down past the page's rows), then wczytaj; on confirm it
// asks poprawnie and, when true, calls zapisz, and closes when that saved.
// poZmianie runs after a user's change of any field on the page.
#include <memory>
#include <vector>

#include "Kontrolki.h"
#include "Okno.h"
#include "Pola.h"

class OpcjeCustom : public PanelSkalowalny {
 public:
  OpcjeCustom(Kontrolka* rodzic, Punkt poz = {}, Rozmiar rozm = {560, 400});
  // init: the page is a panel of the dialog's drawing area.
  virtual void init() {}
  virtual int Count() const { return 0; }
  virtual std::string Scope() const { return "FIRMA"; }
  // Builds the fields from row y downwards; y afterwards is below the last row.
  virtual void tworzPola(int& y) { (void)y; }
  virtual void wczytaj() {}
  virtual void poZmianie() {}
  virtual bool poprawnie() { return true; }
  // False when the settings could not be saved (the page has told why): the
  // dialog stays open with the page as it is.
  virtual bool zapisz() { return true; }
  // A section heading at row y; the y of the next row.
  int header(int y, const std::string& napis);
  // Binds every field created on the page so far to poZmianie.
  void powiazZmiany();
};

// The options dialog: one page at a time.
class OknoOpcji : public OknoModalne {
 public:
  OknoOpcji(Kontrolka* wlasciciel, std::string tytul = "Opcje");
  // The page is made inside the dialog's drawing area.
  template <class T, class... A>
  std::shared_ptr<T> ustawStrone(A&&... a) {
    auto s = Nowy<T>(drawingArea(), std::forward<A>(a)...);
    strona_ = s;
    return s;
  }
  // Builds the page (tworzPola, wczytaj).
  void przygotuj();
  // Confirm: the page must be correct and saved, then the window closes.
  void zatwierdz() override;
  // Esc, the close box or "Anuluj": a changed page is not thrown away
  // unasked ("Zapisać zmiany?").
  void zamknijNaZadanie() override;
  std::shared_ptr<OpcjeCustom> strona() const { return strona_; }
  // "OK (Ctrl+S)" and "Anuluj" at the bottom right, after the page in the Tab order.
  const std::vector<std::shared_ptr<PrzyciskZIkona>>& przyciski() const { return przyciski_; }

 private:
  // Shrinks the page to its fields and the window to the page.
  void dopasuj();
  void polozPrzyciski();
  std::shared_ptr<OpcjeCustom> strona_;
  std::vector<std::shared_ptr<PrzyciskZIkona>> przyciski_;
};
