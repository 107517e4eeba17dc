#pragma once
// The Qt view of the window model: every widget the model creates gets a Qt
// widget at the model's place, kept in step with the model's state; the
// user's actions go back through the same calls the headless driver makes
// (Kontrolka::setInputFocus, Pole::wpisz, Przycisk::nacisnij, Okno::keyboard,
// PrzegladarkaBazowa::przejdzDo …), so the model's handlers run in its order.
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Rdzen.h"
#include "platform/funkcje/Narzedzia.h"
#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/Okno.h"
#include "platform/rdzen/Pola.h"
#include "platform/rdzen/Przegladarka.h"

class QSettings;
class QShortcutEvent;

// The desktop program's application: no exception thrown by any event's
// handler (a key, a click, painting a list, a timer) goes through Qt, which
// does not support it (a dialog's event loop left that way crashes the
// program when the dialog goes). It is recorded, and the user told once the
// event is over, never from inside it (a message box opened while a list
// paints would paint it again).
class AplikacjaPulpitu : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* o, QEvent* e) override;
};

class WidokQt : public QObject, public WidokOkien, public UslugiSystemu {
 public:
  // Attaches itself to the model (UstawWidokOkien) and serves the utilities
  // (UstawUslugiSystemu) until destroyed.
  WidokQt();
  ~WidokQt() override;

  // Windows with no owner open over this one (the main window).
  void ustawOknoGlowne(QWidget* w) { glowne_ = w; }
  // Where windows' places are remembered (per user); none: not remembered.
  void ustawUstawienia(QSettings* s) { ustawienia_ = s; }
  // Runs after one of the system's windows came forward again (the user back
  // from another window or program), when it has been shown anew.
  std::function<void()> poPowrocieDoOkna;

  // The Qt widget of a model widget (its window for an Okno); null when none.
  QWidget* qt(const Kontrolka& k) const;
  // The widget the user types into or clicks (a field's editor, a button).
  QWidget* wejscie(const Kontrolka& k) const;
  // Keeps an open window alive while it is open: for a window that built
  // and showed itself in its constructor, before anyone shared it.
  void trzymaj(const ObiektPtr& o) {
    if (auto* k = dynamic_cast<Kontrolka*>(o.get())) powiaz(*k);
  }
  // The model widget a Qt widget shows; null when none (or gone).
  Kontrolka* kontrolka(const QObject* o) const;
  // The Qt window of the system's newest visible open window; null when none.
  QWidget* oknoNaWierzchu(const Okno* oprocz = nullptr) const;

  // WidokOkien
  void utworzono(Kontrolka& k) override;
  void zniszczono(Kontrolka& k) override;
  void zmienionoStan(Kontrolka& k, Atrybut a) override;
  void zmienionoWartosc(Kontrolka& k) override;
  void fokus(Kontrolka* k) override;
  void zmienionoWiersze(PrzegladarkaBazowa& p) override;
  bool uruchomPetle(Okno& o) override;
  void przetworzZdarzenia(Okno& o) override;
  int pokazMenu(MenuPodreczne& m, Kontrolka* przy) override;
  void pokazPodpowiedz(Kontrolka& k, const std::string& tekst) override;
  void pokazPlik(const std::string& sciezka) override;
  void pokazPodgladPdf(const std::string& sciezka, const std::string& tytul) override;
  bool uzytkownikWidziOkna() const override { return true; }
  // Work runs on this thread under a progress window (its events are let through meanwhile).
  bool pracaWToku() const { return pracaWToku_ > 0; }

  // UslugiSystemu
  void otworzAdres(const std::string& adres) override;
  void obsluzZdarzenia() override;

  // Converts a Qt key event to the model's key code; 0 when it has none.
  static int kodKlawisza(int klawiszQt, Qt::KeyboardModifiers m);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Dane;
  Dane* dane(const Kontrolka& k) const;
  void zbuduj(Kontrolka& k);
  void zbudujDzieci(Kontrolka& k);
  // Binds a widget built before it was shared (made in its own constructor).
  void powiaz(Kontrolka& k);
  QWidget* utworzWidget(Kontrolka& k, QWidget* rodzic);
  void polacz(Kontrolka& k, Dane& d);
  void polozPrzyciskiOpcji(Okno& o, QWidget* w);
  void umiesc(Kontrolka& k);
  void umiescDzieci(Kontrolka& k);
  void odswiezNapis(Kontrolka& k);
  void odswiezKolory(Kontrolka& k);
  void odswiezPodpowiedz(Kontrolka& k);
  // The widget's accessible name, from its caption, text or hint.
  void nazwij(Kontrolka& k);
  void odswiezElementy(Kontrolka& k);
  void odswiezWartosc(Kontrolka& k);
  void odswiezWiersze(PrzegladarkaBazowa& p, bool pelne);
  // The totals are read once the call that changed the rows or columns has
  // returned and the rows on screen are painted (pokazStopke).
  void odswiezStopke(PrzegladarkaBazowa& p);
  void pokazStopke(PrzegladarkaBazowa& p);
  // The text typed into a field goes into the model (Pole::zatwierdzWpis);
  // a text the field refuses stays in the editor for correcting, the model
  // having said why: false then. With `porzucBledny` (the user closing the
  // window) a text the field refuses is dropped without a word instead.
  bool zatwierdzEdycje(Kontrolka& k, bool porzucBledny = false);
  bool filtruj(QObject* o, QEvent* e);
  // A part of a date the focus arrives at is typed over whole; true when
  // the event (the click that brought the focus) is used up.
  bool czescDaty(QObject* o, QEvent* e);
  // Ctrl+Tab, Ctrl+PgDn (krok 1) and back (-1): the next page of the tab
  // group the focus is in, else of the window's first; false when none.
  bool przelaczZakladke(Kontrolka* k, QWidget* okno, int krok);
  // The page the user chose; the focus goes onto its first field.
  void wybierzZakladke(GrupaZakladek& g, int n);
  // A tab's Alt letter reached the tab bar; false when it is no tab's.
  bool literaZakladki(QObject* pasek, QShortcutEvent* e);
  // The tabs' captions, each with its Alt letter, none taken twice in the window.
  QStringList napisyZakladek(GrupaZakladek& g);
  // Shows a window's Qt window over its owner; a window the model runs its
  // loop on is modal from the start and active before it takes input.
  void pokazOkno(Okno& o, QWidget* w);
  bool klawiszDoModelu(Kontrolka* k, QWidget* okno, int kod);
  void wejdz(Kontrolka& k);
  bool zapamietywane(const Okno& o) const;
  std::string kluczMiejsca(const Okno& o) const;
  QVariant zapamietanePolozenie(const Okno& o) const;
  void zapamietajPolozenie(Okno& o);
  void przywrocPolozenie(Okno& o);
  void wysrodkuj(QWidget* w);
  bool zabieraFokus(QWidget* w, QWidget* otwierajace);
  void oddajFokus(QWidget* otwierajace);
  bool dopasujSzerokosc(Okno& o, QWidget* w, bool ostatecznie);
  void zaplanujDopasowanie(Okno& o);
  void naEkran(QWidget* w);
  // A progress or wait window: shown for the time of a run, not asked for.
  static bool przejsciowe(const Okno& o) { return dynamic_cast<const OknoPostepu*>(&o) || dynamic_cast<const OknoOczekiwania*>(&o); }

  QPointer<QWidget> glowne_;
  // Inside przetworzZdarzenia: work runs on this thread under a progress window.
  int pracaWToku_ = 0;
  QSettings* ustawienia_ = nullptr;
  std::unordered_map<const QObject*, std::weak_ptr<Obiekt>> mapa_;
  std::unordered_map<const QObject*, Okno*> surowe_;  // windows by their Qt window
  // Open windows are kept alive while open, as a toolkit keeps its windows.
  std::map<const Okno*, std::shared_ptr<Obiekt>> otwarte_;
  int synchronizacja_ = 0;
  // Fields whose typed text is being committed (see zatwierdzEdycje).
  std::vector<const Kontrolka*> zatwierdzane_;  // >0 while the view itself moves Qt's focus or values
  // A date's part the focus came to by a click, until the click reaches it.
  QPointer<QWidget> kliknietaCzescDaty_;
  // The window last shown that has not come forward yet (the platform or the
  // window manager makes it active a moment later).
  QPointer<QWidget> pokazaneNieaktywne_;
};
