#pragma once
// Windows: the base window with its drawing area, focus and keys; the modal
// dialog, the wait window and the progress window; the nested event loop.
#include <chrono>
#include <deque>
#include <functional>

#include "Kontrolka.h"

class Okno : public Kontrolka {
 public:
  // `wlasciciel` is the owning window or widget (may be null); windows are
  // not children of their owner in the tree.
  Okno(Kontrolka* wlasciciel, Punkt poz, Rozmiar rozm, std::string tytul = "");
  ~Okno() override;

  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void destroy() override;

  const std::string& title() const { return tytul_; }
  void setTitle(std::string t);
  // The client area: fields are placed in it, y upwards from its bottom.
  Kontrolka* drawingArea() const { return obszar_.get(); }
  Rozmiar drawingAreaCurrentSize() const { return obszar_->currentSize(); }
  Kontrolka* wlasciciel() const { return wlasciciel_; }

  // Focus within the window. Moving it first lets the previous widget go
  // (its change handlers and killInputFocus run), then the new one enters.
  Kontrolka* fokus() const { return fokus_; }
  void ustawFokus(Kontrolka* k);
  // The field being left refused what was typed and took the focus back:
  // the last move of the focus did not happen (a save stops there).
  void odmowWyjscia() { odmowa_ = true; }
  bool odmowionoWyjscia() const { return odmowa_; }
  void wyczyscFokus() { fokus_ = nieWszedl_ = nullptr; }
  // The focusable widgets in tab order (the order of the widget tree).
  virtual std::vector<Kontrolka*> kolejnoscTab();
  void nastepnePole();
  // Shift+Tab: the field before the focused one, the last from the first.
  void poprzedniePole();
  // Where typing starts when the window opens: its first field in the Tab
  // order (the buttons only when it has nothing else); null when none.
  virtual Kontrolka* pierwszePole();
  // Where typing goes on when the user asks for a tab's page by its key: the
  // page's first stop in the Tab order; a form may name the field the page's
  // first figure goes to. Null: nothing on the page takes input.
  virtual Kontrolka* poleStrony(Kontrolka& strona);
  // The window itself takes no input: asked for the focus (back from a
  // dialog), it gives it to the control that had it, else its first field.
  void setInputFocus() override;

  // A key pressed in the window: the focused widget first, then shortcuts
  // (a button presses, a field takes focus), then Esc cancels and Enter
  // moves to the next field.
  virtual void keyboard(int kod);
  // The user confirms (Enter on OK) or cancels (Esc, close box).
  virtual void zatwierdz();
  virtual void anuluj();
  // The user comes back to the window (it comes forward again, from another
  // window or program): a list shows what other workstations changed meanwhile.
  virtual void powrotDoOkna() {}
  // The user closes the window (Esc, the close box, an "Anuluj" button):
  // an edit window first asks whether to save what was changed.
  virtual void zamknijNaZadanie() { anuluj(); }
  // A field was changed by the user (typed, chosen, ticked), not by program.
  void zmianaUzytkownika() { zmienione_ = true; }
  bool zmienionePrzezUzytkownika() const { return zmienione_; }
  void wyczyscZmiany() { zmienione_ = false; }
  // Makes the window at least this wide (a row of buttons that needs the
  // room); a window of fixed layout stays as it is.
  virtual void poszerz(int /*szerokosc*/) {}
  // The button Enter presses wherever the focus is (but on another button):
  // a dialog's enabled "OK"; null elsewhere (Enter moves to the next field).
  Kontrolka* przyciskDomyslny();
  // true when the user confirmed, false when cancelled.
  bool rezultat() const { return rezultat_; }
  void ustawRezultat(bool r) { rezultat_ = r; }

  std::string opisZrzutu() const override;
  int stanRamki = 0;  // normal, minimised (1) or maximised (2): the view's to show

  // Windows open now, oldest first.
  static std::vector<Okno*> otwarte();

 protected:
  bool rezultat_ = false;
  // What zamknijNaZadanie does in a window that edits: what the user changed
  // (or is typing) is not thrown away unasked. "Zapisać zmiany?" Tak runs
  // `zapisz`, Nie cancels the window, Anuluj leaves it open.
  void zamknijPytajacOZapis(const std::function<void()>& zapisz);

 private:
  Kontrolka* wlasciciel_;
  std::string tytul_;
  KontrolkaPtr obszar_;
  Kontrolka* fokus_ = nullptr;
  Kontrolka* nieWszedl_ = nullptr;
  bool zmienione_ = false;
  bool odmowa_ = false;
};

// Runs a nested event loop until the window is destroyed (or no longer
// created). With a view attached the view's toolkit runs it; headless the
// scripted steps queued with SterownikOkien run one by one; when none is
// left while the window is still open, the window is cancelled so that no
// loop waits for a user who is not there.
void EVENTLOOP(Okno& okno);

// The queue of scripted steps the headless loop runs; each step is given
// the innermost open loop's window.
using KrokSkryptu = std::function<void(Okno&)>;
std::deque<KrokSkryptu>& KolejkaKrokow();

class OknoModalne : public Okno {
 public:
  OknoModalne(Kontrolka* wlasciciel, Rozmiar rozm, std::string tytul = "");
  // show + nested loop; true when the window was confirmed.
  bool showModal();
  // Shown by showModal: a view makes it modal before it first shows it.
  bool wPetli() const { return wPetli_; }
  // The frame offers maximising (set before create).
  bool maxButton = false;

 private:
  bool wPetli_ = false;
};

// "Proszę czekać"-style window with one line of text.
class OknoOczekiwania : public Okno {
 public:
  OknoOczekiwania(Kontrolka* wlasciciel, std::string tekst);
  void ustawTekst(std::string t);
  const std::string& tekst() const;

 private:
  std::shared_ptr<Kontrolka> napis_;
};

// A progress window over `ile` steps (0: a count not known ahead); `zrob`
// advances one step.
//
// A run that can stop (`przerywalne`) offers "Przerwij". The work runs on
// the GUI thread, so the press is taken only where the run asks for it:
// przerwane() lets the user's input reach the window (the view's events, or
// the scripted steps queued with SterownikOkien::wPostepie) and answers
// whether "Przerwij" was pressed. A run asks between its units of work
// (documents, files), so that what it did is whole and what it did not do
// is untouched, and then tells how much was done.
class OknoPostepu : public Okno {
 public:
  OknoPostepu(Kontrolka* wlasciciel, int ile, std::string tytul = "", bool przerywalne = false);
  void zrob(int krokow = 1);
  bool przerywalne() const { return przerywalne_; }
  bool przerwane();
  // What "Przerwij" does: the run stops at its next question.
  void przerwij() { przerwane_ = true; }
  // The description line above the bar ("Trwa importowanie ...").
  void ustawOpis(std::string opis);
  const std::string& opis() const { return opis_; }
  int wykonane() const { return wykonane_; }
  int ile() const { return ile_; }
  std::string opisZrzutu() const override;

 private:
  int ile_, wykonane_ = 0;
  std::string opis_;
  bool przerywalne_ = false, przerwane_ = false;
  std::chrono::steady_clock::time_point ostatnieZdarzenia_{};
};

// A step the headless driver runs inside a progress window that can stop,
// once that window has done `poKrokach` steps (SterownikOkien::wPostepie).
struct KrokPostepu {
  int poKrokach;
  KrokSkryptu krok;
};
std::deque<KrokPostepu>& KolejkaKrokowPostepu();
