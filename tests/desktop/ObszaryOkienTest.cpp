// Every list window of the program, opened and closed as a user closes it,
// leaves no work area of the data layer open behind it: what it opened goes
// with it, whatever it built meanwhile.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <set>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Plan.h"
#include "support/Bledy.h"

namespace {
// Says no to whatever a window asks as it opens: a list looked at changes nothing.
class OdpowiedziNie : public Dialogi {
 public:
  OdpowiedziNie() : poprzednie_(BiezaceDialogi()) { UstawDialogi(this); }
  ~OdpowiedziNie() override { UstawDialogi(poprzednie_); }
  Odpowiedz pytanie(Rodzaj, const std::string&, const std::string&) override { return {false, false}; }
  Odpowiedz komunikat(Rodzaj, const std::string&, const std::string&) override { return {true, false}; }
  std::optional<bool> pytanieNaCzas(const std::string&, int) override { return false; }

 private:
  Dialogi* poprzednie_;
};

// The libraries that register classes; their list classes are every class
// that descends from Plan.
const char* const kModuly[] = {"Rdzen",  "Kartoteki", "Magazyn", "Przelewy", "Druki", "Drukarka", "Funkcje", "Vuvaroza", "Platforma",
                               "Portal", "Ocr",       "Ksiegi",  "Qx",       "Wefo",  "Pulpit",   "Host",    "Inna",     "ProgramyWspolne"};

class ObszaryOkien : public TestPulpitu {
 protected:
  // A VAT payer keeping the book in May 2025, with a posted sale, an
  // entered purchase and a car, so that the lists have rows.
  void firma() {
    const auto k = f_ / "firma";
    const std::vector<std::vector<std::string>> polecenia = {
        {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie", "--rok", "2025",
         "--miesiac", "5"},
        {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
        {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FV 1/05", "DATA=2025-05-05", "KONTO=700", "KSIEGA=7", "REJESTR=1",
         "STAWKA=23;1000.00;230.00", "KOLUMNA=7;1000.00"},
        {"dokument", "ksieguj", "--wszystkie"},
        {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/05", "DATA=2025-05-07", "KONTO=300", "KSIEGA=10", "REJESTR=5",
         "STAWKA=23;300.00;69.00", "KOLUMNA=10;300.00"},
        {"pojazd", "dodaj", "Numer rejestracyjny=WX 12345", "Marka i model=Skoda Octavia", "Rodzaj pojazdu=3"},
    };
    for (const auto& p : polecenia) polecenieHosta(k, p);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(glowne().otworzFirme(k));
  }
  // The numbers of the areas open now (the data layer numbers them from 1, the lowest free first).
  static std::set<int> otwarte() {
    std::set<int> w;
    for (int n = 1; n <= 256; ++n)
      if (KomunikatBledu([n] { AliasObszaru(n); }) == "(bez błędu)") w.insert(n);
    return w;
  }
  static std::string opis(const std::set<int>& obszary) {
    std::string w;
    for (int n : obszary) w += (w.empty() ? "" : ", ") + std::to_string(n) + " " + AliasObszaru(n);
    return w;
  }
};

// Each class of list window made as its menu row makes it (a list of a
// period built for April and again for May), shown, then closed with its
// window's close button; a window it opened on the way (a question, a modal
// one) is closed as well. The areas open afterwards are those open before.
// Some fifty windows, each building its rows (twice for a period): about fifteen seconds.
TEST_F(ObszaryOkien, KazdaListaZamykaSwojeObszary) {
  ASSERT_NO_FATAL_FAILURE(firma());
  std::vector<std::string> listy;
  for (const char* m : kModuly)
    for (const std::string& n : Rejestr::instancja().klasyModulu(m)) {
      Klasa* k = nullptr;
      try {
        k = Rejestr::instancja().klasa(n);
      } catch (const std::exception&) {
        continue;  // a class that cannot be made by name is no window a menu opens
      }
      if (k && k != Rejestr::instancja().klasa("Plan") && k->dziedziczyZ("Plan")) listy.push_back(n);
    }
  // The lists of the menus are among them.
  for (const char* n : {"PlanWpisow", "PlanKsiazki", "PlanRyczaltu", "PlanKgw", "PlanNajmu", "PlanRejestru", "PlanEwidencjiVatZakupow",
                        "PlanKosztowPojazdow", "PlanPrzelewow", "PlanEwidencjiSrodkowTrwalych"})
    EXPECT_NE(std::find(listy.begin(), listy.end(), n), listy.end()) << n;

  // A window waiting in its own loop (a modal one, a message) is closed as a user closes it.
  QTimer zamykanie;
  zamykanie.setInterval(5);
  QObject::connect(&zamykanie, &QTimer::timeout, [] {
    if (auto* m = QApplication::activeModalWidget()) m->close();
  });
  zamykanie.start();
  OdpowiedziNie nie;
  for (const std::string& n : listy) {
    SCOPED_TRACE(n);
    const std::set<int> przed = otwarte();
    std::set<Okno*> byly;
    for (Okno* o : Okno::otwarte()) byly.insert(o);
    ObiektPtr okno;
    const std::string blad = KomunikatBledu([&] { okno = Rejestr::instancja().klasa(n)->nowy(); });
    // A list that builds its rows for a period builds April, then May: one area for the period shown.
    if (auto* o = dynamic_cast<Plan*>(okno.get()); o && o->status() == 1 && o->WorkSpace)
      for (const char* okres : {"Filtruj", "filtruj"})
        if (okno->rozumie(okres)) {
          std::vector<size_t> po;
          for (int m : {4, 5}) {
            const Wartosc miesiac[] = {Wartosc(m)};
            KomunikatBledu([&] { okno->wyslij(okres, miesiac); });
            po.push_back(otwarte().size());
          }
          EXPECT_EQ(po[0], po[1]) << okres;
          break;
        }
    // The windows it opened, the newest first, closed from their title bars.
    std::vector<ObiektPtr> nowe;
    for (Okno* o : Okno::otwarte())
      if (!byly.count(o) && o->status() == 1) nowe.insert(nowe.begin(), o->self());
    for (auto& o : nowe) {
      auto& w = static_cast<Okno&>(*o);
      if (w.status() != 1) continue;
      if (QWidget* q = widok.qt(w)) {
        q->show();
        QApplication::processEvents();
        q->close();
        QApplication::processEvents();
      }
      if (w.status() == 1) w.anuluj();
    }
    nowe.clear();
    okno.reset();
    QApplication::processEvents();
    EXPECT_EQ(opis(otwarte()), opis(przed)) << (blad == "(bez błędu)" ? "" : blad);
  }
  zamykanie.stop();
}

}  // namespace
