// Every window the menus open, shown at its default size: nothing outside
// its window, nothing over a sibling, every caption whole, and Tab going the
// way the eye reads the form. New windows of the menus are checked as they
// come: the walk takes the menu bar as it is.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <set>
#include <sstream>

#include "KomorkiList.h"
#include "PrzegladOkien.h"
#include "Pulpit.h"
#include "TestPulpitu.h"
#include "Uklad.h"
#include "host/Polecenia.h"
#include "desktop/DialogiQt.h"
#include "desktop/OknaPulpitu.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Plan.h"

namespace {
class UkladOkienMenu : public UkladOkien {
 protected:
  void sprawdz(Okno& o) override {
    zakladkami(o, [&](const std::string&) {
      for (auto& b : BledyUkladu(widok, o)) dodaj(b);
    });
  }
};

class KolejnoscTabOkienMenu : public UkladOkien {
 protected:
  KolejnoscTabOkienMenu() { wierszeMenu = false; }
  bool dalej(const std::string& napis, int glebokosc) const override {
    static const std::set<std::string> zListy = {"Nowy", "Nowa", "Sumy", "Filtry"};
    return glebokosc == 0 && zListy.count(napis) > 0;
  }
  void sprawdz(Okno& o) override {
    OdpowiedziPrzegladu nie;
    nie.tak = false;
    // As it opens: typing starts in its first field; the main menu answers
    // its letters; a dialog over it gives the focus back (the help box, a
    // real one, closed with Enter).
    for (auto& b : BledyFokusuNaPoczatku(widok, o)) bledy.push_back(b);
    for (auto& b : BledyMenuGlownego(widok, o, glowne().menuBar())) bledy.push_back(b);
    {
      DialogiQt qt(&glowne());
      qt.ustawWidok(&widok);
      UstawDialogi(&qt);
      for (auto& b : BledyFokusuPoDialogu(widok, o)) bledy.push_back(b);
      UstawDialogi(&nie);
    }
    for (auto& b : BledyKolejnosciTab(widok, o)) bledy.push_back(b);
    for (auto& b : BledyZakladek(widok, o)) bledy.push_back(b);
  }
};

// The windows of companies with figures in them, filled as a bookkeeper
// fills them (the command line): each list and sums window the menus and
// their buttons open, each of its tabs, is laid out as the empty one is and
// shows its figures whole, in the Polish form, its totals the sums of its rows.
class OknaZDanymi : public UkladOkien {
 protected:
  void SetUp() override {
    UkladOkien::SetUp();
    UstawZegar(Data(2026, 3, 20));
  }
  // The company made by `nowa-firma` with the options given, then the commands run on it.
  void firma(const std::vector<std::string>& nowa, const std::vector<std::vector<std::string>>& polecenia) {
    const std::string k = (f_ / "firma").string();
    std::vector<std::vector<std::string>> wszystkie{nowa};
    wszystkie.front().insert(wszystkie.front().begin(), "nowa-firma");
    wszystkie.insert(wszystkie.end(), polecenia.begin(), polecenia.end());
    for (const auto& p : wszystkie) {
      polecenieHosta(k, p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    // The main window fills the screen, as a bookkeeper keeps it.
    glowne().showMaximized();
    QApplication::processEvents();
  }
  void kazdeOkno(const std::string& nazwa) {
    zrzuty_ = std::filesystem::path(KS_KATALOG_ZRZUTOW) / ("okna-" + nazwa);
    std::filesystem::remove_all(zrzuty_);
    OdpowiedziPrzegladu nie;
    nie.tak = false;
    kazdeOknoMenu();
  }
  void sprawdz(Okno& o) override {
    auto raz = [&](const std::string& zakladka) {
      const size_t przed = bledy.size();
      for (auto* lista : {&BledyUkladu, &BledyKomorek})
        for (auto& b : (*lista)(widok, o)) dodaj(b);
      // A picture of what was wrong, for the one who mends it.
      if (bledy.size() == przed) return;
      std::string plik = std::to_string(++zrzut_) + " " + o.title() + (zakladka.empty() ? "" : " – " + zakladka);
      for (char& c : plik)
        if (c == '/' || c == '\\' || c == '\r' || c == '\n') c = '_';
      std::filesystem::create_directories(zrzuty_);
      widok.qt(o)->grab().save(QString::fromStdString((zrzuty_ / (plik + ".png")).string()));
    };
    zakladkami(o, raz);
  }

 private:
  std::filesystem::path zrzuty_;
  int zrzut_ = 0;
};

std::string lista(const std::vector<std::string>& l) {
  std::string s;
  for (auto& x : l) s += x + "\n";
  return s;
}

TEST_F(UkladOkienMenu, KazdeOknoMenuMiesciSieIMaCalePodpisy) {
  ASSERT_NO_FATAL_FAILURE(kazdeOknoMenuPodatnikaVat());
  EXPECT_GE(okien, 40);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " błędów układu:\n" << lista(bledy);
}

TEST_F(KolejnoscTabOkienMenu, TabIdzieWPorzadkuOkna) {
  ASSERT_NO_FATAL_FAILURE(kazdeOknoMenuPodatnikaVat());
  EXPECT_GE(okien, 40);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " błędów kolejności:\n" << lista(bledy);
}

TEST_F(KolejnoscTabOkienMenu, TabIdzieWPorzadkuOknaRyczaltowcaBezVat) {
  ASSERT_NO_FATAL_FAILURE(kazdeOknoMenuRyczaltowcaBezVat());
  EXPECT_GE(okien, 30);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " błędów kolejności:\n" << lista(bledy);
}

// A partner's long name, amounts of seven digits, rates of 23 and 8 %.
const char* const kKontrahent = "PRZEDSIĘBIORSTWO HANDLOWE";
const char* const kPelnaNazwa = "Przedsiębiorstwo Handlowo-Usługowe Meblex Spółka z ograniczoną odpowiedzialnością Spółka Komandytowa";

TEST_F(OknaZDanymi, KsiegaIVatPokazujaKazdaLiczbe) {
  const std::string k = kKontrahent;
  ASSERT_NO_FATAL_FAILURE(firma(
      {"--nazwa", "Przedsiębiorstwo Wielobranżowe Jan Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie"},
      {{"dodaj-kontrahenta", "--nazwa", k, "--nip", "7010001453", "--pelna", kPelnaNazwa, "--adres", "ul. Długa 1", "--kod", "00-950",
        "--miasto", "Warszawa"},
       {"dodaj-konto", "--konto", "401", "--nazwa", "Zakup towarów", "--ksiega", "12", "--rejestr", "5"},
       {"okres", "2026", "3"},
       {"dokument", "dodaj", "NAZWA_SKR=" + k, "NUMER_DOK=FV 1/03/2026", "DATA=2026-03-05", "KONTO=700", "WEFO_TYP=OFF",
        "STAWKA=23;1234567.89;283950.61", "KOLUMNA=9;1234567.89"},
       {"dokument", "dodaj", "NAZWA_SKR=" + k, "NUMER_DOK=FZ 7/03/2026", "DATA=2026-03-10", "KONTO=401",
        "WEFO_REF=7010001453-20260310-0A1B2C3D4E5F-8A", "STAWKA=23;1500000.00;345000.00", "KOLUMNA=12;1500000.00"},
       {"dokument", "dodaj", "NAZWA_SKR=" + k, "NUMER_DOK=FZ 8/03/2026", "DATA=2026-03-12", "KONTO=401", "WEFO_TYP=BFK",
        "STAWKA=8;2000.00;160.00", "KOLUMNA=12;2000.00"},
       {"dokument", "ksieguj", "--wszystkie"},
       // One left entered, not posted.
       {"dokument", "dodaj", "NAZWA_SKR=" + k, "NUMER_DOK=FZ 9/03/2026", "DATA=2026-03-16", "KONTO=401", "WEFO_TYP=BFK",
        "STAWKA=23;1000000.00;230000.00", "KOLUMNA=12;1000000.00"},
       {"srodek", "przyjmij", "Numer inwentarzowy=ST/1", "Symbol klasyfikacji=491", "Nazwa=Zestaw komputerowy z oprogramowaniem",
        "Dostawca=" + k, "Nr dokumentu nabycia=FZ 1/01/2026", "Data nabycia=05.01.2026", "Data przyjęcia do użytkowania=05.01.2026",
        "Wartość początkowa=1250000", "Stawka amortyzacji=30"},
       {"amortyzacja", "nalicz", "--miesiac", "2"},
       {"amortyzacja", "nalicz", "--miesiac", "3"},
       {"pojazd", "dodaj", "Numer rejestracyjny=KR 12345", "Rodzaj pojazdu=3", "Kierowca=Jan Nowak"},
       {"przebieg", "ewidencja", "Numer ewidencji=1", "Rodzaj ewidencji=ogólna", "Pojazd=KR 12345", "Data rozpoczęcia=01.01.2026"},
       {"przebieg", "dodaj", "--numer", "1", "Data wyjazdu=17.03.2026", "Cel wyjazdu=Klient", "Opis trasy=Kraków - Tarnów - Rzeszów - Przemyśl",
        "Odległość=1234.5"},
       {"podroz", "dodaj", "Data rozliczenia=15.03.2026", "Osoba=Nowak Jan", "Kraj=Polska", "Data rozpoczęcia=10.03.2026",
        "Godzina rozpoczęcia=6:00", "Data zakończenia=12.03.2026", "Godzina zakończenia=18:30", "Miejsce wyjazdu=Kraków",
        "Miejscowość docelowa=Gdańsk", "Środek transportu=samochód", "Cel podróży=Targi", "Wydatek=Hotel;1200;PLN", "Wydatek=Taksówka;120;PLN"},
       {"spis-z-natury", "dodaj", "--data", "01.01.2026", "--wartosc", "1500000"},
       {"wyposazenie", "dodaj", "Data nabycia=02.03.2026", "Numer dokumentu=FZ 7/03/2026", "Nazwa wyposażenia=Biurko narożne z nadstawką",
        "Wartość początkowa=2400", "Numer pozycji PKPiR=2"}}));
  ASSERT_NO_FATAL_FAILURE(kazdeOkno("ksiega-vat"));
  EXPECT_GE(okien, 60);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " błędów:\n" << lista(bledy);
}

TEST_F(OknaZDanymi, RyczaltSpolkiPokazujeKazdaLiczbe) {
  const std::string k = "SPÓŁDZIELNIA MIESZKANIOWA";
  ASSERT_NO_FATAL_FAILURE(firma(
      {"--nazwa", "Usługi Remontowe Nowak i Kowalski Spółka Cywilna", "--nip", "5260250995", "--opodatkowanie", "ryczalt", "--vat", "nie"},
      {{"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=60"},
       {"wspolnik", "dodaj", "NAZWISKO=Kowalski", "IMIE=Jan", "PESEL=02070803628", "UDZIAL=40"},
       {"dodaj-kontrahenta", "--nazwa", k, "--nip", "7010001453", "--pelna",
        "Spółdzielnia Mieszkaniowo-Budowlana Osiedle Słoneczne w Krakowie Nowej Hucie", "--adres", "ul. Długa 1", "--kod", "30-001",
        "--miasto", "Kraków"},
       {"okres", "2026", "3"},
       {"dokument", "dodaj", "NAZWA_SKR=" + k, "NUMER_DOK=R 1/03/2026", "DATA=2026-03-05", "KONTO=707", "KSIEGA=8,5", "BRUTTO=1234567.89"},
       {"dokument", "dodaj", "NAZWA_SKR=" + k, "NUMER_DOK=R 2/03/2026", "DATA=2026-03-06", "KONTO=708", "KSIEGA=5,5", "BRUTTO=15000"},
       {"dokument", "ksieguj", "--wszystkie"},
       {"ryczalt-skladki", "--pesel", "44051401359", "--miesiac", "3", "--spoleczne", "1600,32", "--zdrowotne", "461,66"}}));
  ASSERT_NO_FATAL_FAILURE(kazdeOkno("ryczalt"));
  EXPECT_GE(okien, 40);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " błędów:\n" << lista(bledy);
}

// The lump-sum sums grow to their columns before they show: centred on the
// main window for the size they grew to, whole on the screen with room for
// their title bar.
TEST_F(OknaZDanymi, SumyRyczaltuStojaCaleNaEkranie) {
  const std::string k = "SPÓŁDZIELNIA MIESZKANIOWA";
  ASSERT_NO_FATAL_FAILURE(firma(
      {"--nazwa", "Usługi Remontowe Nowak i Kowalski Spółka Cywilna", "--nip", "5260250995", "--opodatkowanie", "ryczalt", "--vat", "nie"},
      {{"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=60"},
       {"dodaj-kontrahenta", "--nazwa", k, "--nip", "7010001453"},
       {"okres", "2026", "3"},
       {"dokument", "dodaj", "NAZWA_SKR=" + k, "NUMER_DOK=R 1/03/2026", "DATA=2026-03-05", "KONTO=707", "KSIEGA=8,5", "BRUTTO=1234567.89"},
       {"dokument", "ksieguj", "--wszystkie"}}));
  glowne().akcja("Ewidencja przychodów – sumy i ryczałt")->trigger();
  auto* o = Okno::otwarte().back();
  QWidget* q = Aktywuj(widok, *o);
  ASSERT_TRUE(q);
  const QRect ekran = q->screen()->availableGeometry(), r = q->frameGeometry();
  EXPECT_GT(r.width(), 800);
  // Centred before it shows, when its frame is not known yet: within the frame's width.
  EXPECT_LE(std::abs(r.center().x() - glowne().frameGeometry().center().x()), 4) << r.x() << " " << r.width();
  EXPECT_GE(r.left(), ekran.left());
  EXPECT_LE(r.right(), ekran.right());
  EXPECT_GE(r.top(), ekran.top());
  EXPECT_LE(r.bottom() + 30, ekran.bottom()) << r.y() << " " << r.height();
}
}  // namespace
