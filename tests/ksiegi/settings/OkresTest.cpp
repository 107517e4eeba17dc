// The period lock, its questions, and the change of the accounting period.
#include "Firma.h"
#include "host/NowyRok.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "ksiegi/entry/Okres.h"
#include "support/ZegarTestowy.h"

namespace {
// Drives the windows that close, reopen and change the accounting period, and checks what they
// leave behind: ZAMK_DATA in USTAW for the lock, RokKsiegowy and MiesiacKsiegowy for the period.
// The fixture starts from March 2024 with the clock at 15 May 2025, and tests move either one as
// they need. Answers are queued in the scripted dialogs, and steps for a nested modal window in
// s_.wPetli, before the press that calls for them. In the windows under test status 1 means open
// and 0 closed.
const std::string Wyjasnienie =
    "\r\n\r\nJeżeli wprowadzisz tą zmianę konieczne może być ponowne obliczenie podatku, złożenie deklaracji lub wysłanie "
    "plików JPK za okres, którego dotyczy lub dotyczył dokument.\r\n\r\nCzy na pewno chcesz kontynuować?";

TEST(PytaniaOkresu, TekstyZNumeremIBez) {
  struct Przypadek {
    const char* dokument;
    std::string zamkniety, zawieszony;
  };
  // A blank number counts as none and gives the general sentence; a real one is trimmed before it
  // goes into the text, so "  FV 12/03/2024 " leaves no double blanks.
  std::vector<Przypadek> p = {
      {"", "Zmiana którą zamierzasz wprowadzić dotyczy okresu zamkniętego." + Wyjasnienie,
       "Zmiana którą zamierzasz wprowadzić dotyczy okresu w którym działalność była zawieszona.\r\n\r\nCzy na pewno chcesz "
       "kontynuować?"},
      {"   ", "Zmiana którą zamierzasz wprowadzić dotyczy okresu zamkniętego." + Wyjasnienie,
       "Zmiana którą zamierzasz wprowadzić dotyczy okresu w którym działalność była zawieszona.\r\n\r\nCzy na pewno chcesz "
       "kontynuować?"},
      {"  FV 12/03/2024 ", "Dokument FV 12/03/2024 dotyczy okresu zamkniętego" + Wyjasnienie,
       "Dokument FV 12/03/2024 dotyczy okresu w którym działalność była zawieszona.\r\n\r\nCzy na pewno chcesz kontynuować?"},
  };
  DialogiSkryptowe d;
  for (auto& c : p) {
    d.wyczysc();
    // Answers are used in the order of the calls: yes goes to the closed period, no to the
    // suspended one. With two different answers a mixed-up result would show.
    d.odpowiedz(true).odpowiedz(false);
    EXPECT_TRUE(ZamknijOkres::pytanie(c.dokument));
    EXPECT_FALSE(ZamknijOkres::pytanieZawieszenie(c.dokument));
    ASSERT_EQ(d.teksty().size(), 2u);
    EXPECT_EQ(d.teksty()[0], c.zamkniety);
    EXPECT_EQ(d.teksty()[1], c.zawieszony);
    EXPECT_EQ(d.pokazane()[0].rodzaj, Dialogi::Rodzaj::Pytanie);
  }
  // By name, as the lists call it.
  d.wyczysc();
  d.odpowiedz(true);
  EXPECT_EQ(ObliczTekst("ZamknijOkres():pytanie(\"FV 1\")"), Wartosc(true));
  EXPECT_EQ(d.ostatni(), "Dokument FV 1 dotyczy okresu zamkniętego" + Wyjasnienie);
}

class Okres : public FirmaTestowa {};

// The proposal has three sources, the later ones here winning over the earlier: the accounting
// period (3/2024), the date of the lock when USTAW has one (11/2023), and the year and month given
// to the constructor (1/2025).
TEST_F(Okres, OknoZamykaniaProponujeOkres) {
  auto o = std::make_shared<ZamknijOkres>();
  EXPECT_EQ(o->title(), "Zamykanie okresu księgowego");
  EXPECT_EQ(o->currentSize(), (Rozmiar{480, 105}));
  EXPECT_EQ(o->poleRoku->PobierzZawartosc(), "2024");
  EXPECT_EQ(o->poleMiesiaca->PobierzDana(), Wartosc(3));
  // The list starts one year before the first year with data: 2023 to 2025 are available, and 2022
  // is offered too.
  std::vector<std::string> lata;
  for (auto& e : o->poleRoku->elementy()) lata.push_back(e.tekst);
  EXPECT_EQ(lata, (std::vector<std::string>{"2022", "2023", "2024", "2025"}));
  EXPECT_EQ(o->fokus(), o->poleRoku.get());
  // By name, with the framework's window messages inherited.
  EXPECT_EQ(o->wyslij("title"), Wartosc("Zamykanie okresu księgowego"));
  // Arrays held in a Wartosc count from 1, so element 2 of aPole is the month field, after the
  // year.
  EXPECT_EQ(o->wyslij("aPole")[2], Wartosc(ObiektPtr(o->poleMiesiaca)));
  EXPECT_EQ(ObliczTekst("ZAMKNIJOKRES()").obiekt().get(), Rejestr::instancja().klasa("ZamknijOkres"));
  o->anuluj();

  dodaj("USTAW", {{"ZAMK_DATA", Data(2023, 11, 30)}});
  o = std::make_shared<ZamknijOkres>();
  EXPECT_EQ(o->poleRoku->PobierzZawartosc(), "2023");
  EXPECT_EQ(o->poleMiesiaca->PobierzDana(), Wartosc(11));
  o->anuluj();
  // The lock of November 2023 is still stored, so this shows that the arguments go before it.
  o = std::make_shared<ZamknijOkres>(nullptr, Wartosc(2025), Wartosc(1));
  EXPECT_EQ(o->poleRoku->PobierzZawartosc(), "2025");
  EXPECT_EQ(o->poleMiesiaca->PobierzDana(), Wartosc(1));
  o->anuluj();
}

TEST_F(Okres, ZamkniecieLutegoPrzestepnegoIOtwarcie) {
  auto o = std::make_shared<ZamknijOkres>();
  // Only the month is changed. The proposed year, 2024, is a leap year, so the lock has to land on
  // 29 February, the last day of the month and not a fixed 28.
  s_.wybierz(*o->poleMiesiaca, "Luty");
  // Asked first: a "no" keeps the window and closes nothing.
  dialogi_.odpowiedz(false);
  s_.nacisnij(s_.znajdz(*o, "OK"));
  EXPECT_EQ(o->status(), 1);
  EXPECT_TRUE(zamkniecie().pusta());
  EXPECT_EQ(dialogi_.ostatni(), "Czy zamknąć okres księgowy do końca lutego 2024 r.?");
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*o, "OK"));
  EXPECT_EQ(o->status(), 0);
  EXPECT_TRUE(o->rezultat());
  EXPECT_EQ(zamkniecie(), Data(2024, 2, 29));
  EXPECT_EQ(dialogi_.ostatni(), "Okres księgowy został zamknięty do końca lutego 2024 r.");
  dialogi_.wyczysc();
  // Closing again moves the date; "Anuluj" changes nothing.
  o = std::make_shared<ZamknijOkres>();
  // The proposal now comes from the lock just stored, February, and no longer from the accounting
  // month, March.
  EXPECT_EQ(o->poleMiesiaca->PobierzDana(), Wartosc(2));
  s_.wybierz(*o->poleRoku, "2023");  // an earlier year proposes December
  EXPECT_EQ(o->poleMiesiaca->PobierzDana(), Wartosc(12));
  s_.nacisnij(s_.znajdz(*o, "Anuluj"));
  EXPECT_EQ(zamkniecie(), Data(2024, 2, 29));
  EXPECT_TRUE(dialogi_.teksty().empty());
  dialogi_.odpowiedz(false);
  // Refusing returns false and leaves the date, so a caller can tell a refusal from periods that
  // are open.
  EXPECT_FALSE(ZamknijOkres::otworz());
  EXPECT_EQ(zamkniecie(), Data(2024, 2, 29));
  dialogi_.odpowiedz(true);
  EXPECT_TRUE(ObliczTekst("ZamknijOkres():otworz()").logicznaLub(false));
  EXPECT_TRUE(zamkniecie().pusta());
  // Three texts for two calls: the question that was refused, the question that was accepted, and
  // the message that follows only the accepted one.
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Czy otworzyć wszystkie zamknięte okresy księgowe?",
                                                          "Czy otworzyć wszystkie zamknięte okresy księgowe?",
                                                          "Wszystkie okresy księgowe są otwarte."}));
  dialogi_.wyczysc();
  // The result says that the periods are open, not that this call opened them, hence true without
  // a question.
  EXPECT_TRUE(ZamknijOkres::otworz());  // nothing closed: nothing to ask
  EXPECT_TRUE(zamkniecie().pusta());
  EXPECT_TRUE(dialogi_.teksty().empty());
}

TEST_F(Okres, PropozycjaMiesiacaPoZmianieRoku) {
  struct Przypadek {
    Data dzis;
    int rokKsiegowy, wybrany, oczekiwany;
  };
  // The chosen year is compared with the accounting year first: an earlier one gives 12, the same
  // one keeps the month passed in, here 3. Only a later one looks at the clock. In the last row
  // 2024 is later than the accounting year 2023 but is not the clock's 2025, so it gives January
  // although all of 2024 has passed.
  std::vector<Przypadek> p = {
      {Data(2025, 5, 15), 2025, 2024, 12},
      {Data(2025, 5, 15), 2025, 2025, 3},
      // A later year proposes its current month only when it is this calendar year.
      {Data(2025, 5, 15), 2024, 2025, 5},
      {Data(2025, 5, 15), 2025, 2026, 1},
      {Data(2025, 5, 15), 2023, 2024, 1},
  };
  for (auto& c : p) {
    UstawZegar(c.dzis);
    Host().ustawOkres(c.rokKsiegowy, 3);
    EXPECT_EQ(MiesiacDlaRoku(c.wybrany, 3), c.oczekiwany) << c.rokKsiegowy << " -> " << c.wybrany;
  }
  // The windows use the same rule.
  Host().ustawOkres(2024, 3);
  auto z = std::make_shared<ZamknijOkres>();
  s_.wybierz(*z->poleRoku, "2025");
  EXPECT_EQ(z->poleMiesiaca->PobierzDana(), Wartosc(5));
  z->anuluj();
  auto m = std::make_shared<ZmienMiesiac>();
  s_.wybierz(*m->poleRoku, "2025");
  EXPECT_EQ(m->poleMiesiaca->PobierzDana(), Wartosc(5));
  m->anuluj();
}

TEST_F(Okres, OdmowaBlokadyUstawienNieZamykaOkna) {
  // The window is made while USTAW has no row, so it proposes the accounting period, March 2024;
  // that is the month the last check expects.
  auto o = std::make_shared<ZamknijOkres>();
  dodaj("USTAW", {});  // the settings row exists; another workstation holds it
  {
    // The other workstation holds the row only to the end of this block. The retry below runs
    // after the release, in the same window.
    auto inne = InneStanowisko::blokadaRekordu("USTAW");
    dialogi_.odpowiedz(true);
    s_.nacisnij(s_.znajdz(*o, "OK"));
  }
  EXPECT_EQ(o->status(), 1);
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zamknąć okresu księgowego – ustawienia firmy są używane na innym stanowisku.");
  EXPECT_TRUE(zamkniecie().pusta());
  // Pressing OK again asks again, so the retry needs an answer of its own.
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*o, "OK"));
  EXPECT_EQ(zamkniecie(), Data(2024, 3, 31));
}

TEST_F(Okres, SzybkiePrzyciski) {
  struct Przypadek {
    Data dzis;
    std::vector<std::string> napisy;
  };
  // The last button is the clock's month and the two before it are the months just past. The first
  // is the previous December when those three lie in one year: in May it is December 2024, not
  // February. Otherwise it is simply one month further back: in February 2025 the three begin in
  // December, so the first is November 2024.
  std::vector<Przypadek> p = {
      {Data(2025, 5, 15), {"Grudzień 2024", "Marzec 2025", "Kwiecień 2025", "Maj 2025"}},
      {Data(2025, 2, 10), {"Listopad 2024", "Grudzień 2024", "Styczeń 2025", "Luty 2025"}},
      {Data(2024, 2, 29), {"Listopad 2023", "Grudzień 2023", "Styczeń 2024", "Luty 2024"}},
      {Data(2025, 1, 31), {"Październik 2024", "Listopad 2024", "Grudzień 2024", "Styczeń 2025"}},
  };
  // 2023 is left out on purpose: with the clock in February 2024 the first two buttons fall in it
  // and must be disabled.
  otoczenie_.lata = {2024, 2025};
  for (auto& c : p) {
    UstawZegar(c.dzis);
    auto o = std::make_shared<ZmienMiesiac>();
    std::vector<std::string> napisy;
    for (auto& b : o->aMiesiac) napisy.push_back(b->napis());
    EXPECT_EQ(napisy, c.napisy) << c.dzis.iso();
    // Element 1 of cargo is the button's year, counted from 1 as in other Wartosc arrays.
    for (auto& b : o->aMiesiac)  // a year without data cannot be chosen
      EXPECT_EQ(b->isEnabled(), b->cargo[1] != Wartosc(2023)) << b->napis();
    o->anuluj();
  }
  // Pressing one changes to its period.
  UstawZegar(Data(2025, 5, 15));
  Host().ustawOkres(2025, 1);
  auto o = std::make_shared<ZmienMiesiac>();
  // aMiesiac is a C++ vector and counts from 0, so with the clock in May index 2 is April 2025.
  // The accounting year is 2025 already, so only the month has to move.
  s_.nacisnij(*o->aMiesiac[2]);
  EXPECT_EQ(o->status(), 0);
  EXPECT_EQ(MiesiacKsiegowy(), 4);
  EXPECT_EQ(RokKsiegowy(), 2025);
}

TEST_F(Okres, PrzyciskNowegoRoku) {
  Host().ustawOkres(2025, 11);
  // The button depends on the clock: it is there on 1 December and gone on 30 November, with the
  // accounting month at 11 both times. The window is 33 higher with it, 228 against 195. The month
  // buttons move with the height, so they stay 60 below the top edge in both layouts.
  UstawZegar(Data(2025, 12, 1));
  auto o = std::make_shared<ZmienMiesiac>();
  EXPECT_EQ(o->title(), "Zmiana okresu księgowego");
  EXPECT_EQ(o->currentSize(), (Rozmiar{480, 228}));
  ASSERT_TRUE(o->oNowyRok);
  EXPECT_EQ(o->oNowyRok->napis(), "Załóż nowy rok");
  EXPECT_EQ(o->aMiesiac[0]->pozycja().y, 228 - 60);
  o->anuluj();
  UstawZegar(Data(2025, 11, 30));
  // A new window is needed, as the checks are of the layout chosen when it is made.
  o = std::make_shared<ZmienMiesiac>();
  EXPECT_EQ(o->currentSize(), (Rozmiar{480, 195}));
  EXPECT_FALSE(o->oNowyRok);
  EXPECT_EQ(o->aMiesiac[0]->pozycja().y, 195 - 60);
  EXPECT_FALSE(ZnajdzKontrolke(*o, "Załóż nowy rok"));
  o->anuluj();
}

TEST_F(Okres, ZmianaMiesiacaWybieraFirmePonownie) {
  int wybran = 0;
  // Stands in for the host function that selects the company, and counts its calls.
  RejestracjaFunkcji f("WybierzTaFirme", "Test", [&](Argumenty) {
    ++wybran;
    return Wartosc(true);
  });
  int zmian = 0;
  auto o = std::make_shared<ZmienMiesiac>();
  // The block is set after the window is made and before OK, as it runs during the change.
  o->bZmianaOkresu = UtworzBlok([&](Argumenty) { return Wartosc(++zmian); });
  s_.wybierz(*o->poleMiesiaca, "Czerwiec");
  s_.nacisnij(s_.znajdz(*o, "OK"));
  EXPECT_EQ(MiesiacKsiegowy(), 6);
  EXPECT_EQ(RokKsiegowy(), 2024);
  EXPECT_EQ(wybran, 1);
  EXPECT_EQ(zmian, 1);
  EXPECT_TRUE(dialogi_.teksty().empty());
  // OK on the current period changes nothing worth telling.
  o = std::make_shared<ZmienMiesiac>();
  o->bZmianaOkresu = UtworzBlok([&](Argumenty) { return Wartosc(++zmian); });
  // June 2024 is already the period. The company is still selected again, so wybran goes to 2, but
  // the block is not run and zmian stays at 1. Code hung on the block can therefore count on a
  // period that differs.
  EXPECT_TRUE(o->zmien());
  EXPECT_EQ(zmian, 1);
  EXPECT_EQ(wybran, 2);
}

TEST_F(Okres, ZmianaRokuPrzezHosta) {
  std::vector<std::string> wywolania;
  RejestracjaFunkcji f("ZmianaRokuKsiegowego", "Test", [&](Argumenty a) {
    wywolania.push_back(StrTrim(arg(a, 0)));
    // The stub moves the year and keeps the month, so the January checked at the end must come
    // from the window and not from the host.
    Host().ustawOkres(arg(a, 0).calkowitaLub(0), MiesiacKsiegowy());
    return Wartosc(true);
  });
  otoczenie_.lata = {2024, 2025, 2026};
  auto o = std::make_shared<ZmienMiesiac>();
  s_.wybierz(*o->poleRoku, "2026");  // later than this calendar year: January
  EXPECT_EQ(o->poleMiesiaca->PobierzDana(), Wartosc(1));
  s_.nacisnij(s_.znajdz(*o, "OK"));
  EXPECT_EQ(wywolania, std::vector<std::string>{"2026"});
  EXPECT_EQ(RokKsiegowy(), 2026);
  EXPECT_EQ(MiesiacKsiegowy(), 1);
  EXPECT_TRUE(dialogi_.teksty().empty());
}

TEST_F(Okres, OdmowaZamknieciaOkienNieZmieniaOkresu) {
  // Any ordinary window will do here: a change of year asks about windows left open besides the
  // dialog itself.
  auto inne = std::make_shared<OknoModalne>(nullptr, Rozmiar{200, 100}, "Dziennik");
  inne->create();
  auto o = std::make_shared<ZmienMiesiac>();
  s_.wybierz(*o->poleRoku, "2025");
  s_.wybierz(*o->poleMiesiaca, "Sierpień");
  dialogi_.odpowiedz(false);
  // A refusal gives false, yet the dialog closes, unlike the closing window, which stays open
  // after a no. Year and month must change together or not at all: if August were set before the
  // question, the company would be left in August 2024.
  EXPECT_FALSE(o->zmien());
  EXPECT_EQ(dialogi_.ostatni(), "Przed zmianą roku księgowego należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?");
  EXPECT_EQ(o->status(), 0);
  EXPECT_EQ(RokKsiegowy(), 2024);
  EXPECT_EQ(MiesiacKsiegowy(), 3);  // the month stays as it was too
  EXPECT_EQ(inne->status(), 1);

  // Agreed: the other windows close and the period moves, in the host context too.
  o = std::make_shared<ZmienMiesiac>();
  s_.wybierz(*o->poleRoku, "2025");
  s_.wybierz(*o->poleMiesiaca, "Sierpień");
  dialogi_.odpowiedz(true);
  EXPECT_TRUE(o->zmien());
  EXPECT_EQ(inne->status(), 0);
  EXPECT_EQ(RokKsiegowy(), 2025);
  EXPECT_EQ(MiesiacKsiegowy(), 8);
  // The data folder follows the year; had only the period moved, the tables of 2024 would still be
  // used.
  EXPECT_EQ(Host().KatalogDanych(), f_ / "firma" / "2025");
}

TEST_F(Okres, ZmianaBezOkna) {
  // With the year given, the constructor makes the change itself and no window is left open.
  auto o = KlasaONazwie("ZmienMiesiac").nowy(std::vector<Wartosc>{2025, 3});
  EXPECT_EQ(std::dynamic_pointer_cast<Okno>(o)->status(), 0);
  EXPECT_EQ(RokKsiegowy(), 2025);
  EXPECT_EQ(MiesiacKsiegowy(), 3);
  Host().ustawOkres(2024, 7);
  // With no month given the current one is kept. The rule of the year field does not apply: it
  // would give 5 here, since 2025 is later than 2024 and is the clock's year.
  ObliczTekst("ZmienMiesiac():new(2025)");
  EXPECT_EQ(RokKsiegowy(), 2025);
  EXPECT_EQ(MiesiacKsiegowy(), 7);
  EXPECT_TRUE(dialogi_.teksty().empty());
}

TEST_F(Okres, InformacjaOZamknieciuIPrzyciski) {
  dodaj("USTAW", {{"ZAMK_DATA", Data(2024, 3, 31)}});
  auto o = std::make_shared<ZmienMiesiac>();
  EXPECT_EQ(o->oZamkniety->napis(), "Okres zamknięty do końca marca 2024 r.");
  EXPECT_TRUE(o->oOtworzOkres->isEnabled());
  EXPECT_EQ(o->oZamknijOkres->pozycja().y, o->oZamkniety->pozycja().y - 3);
  dialogi_.odpowiedz(true);
  // Reopening from the dialog clears ZAMK_DATA and refreshes the line and the button at once,
  // without the dialog being made again.
  s_.nacisnij(*o->oOtworzOkres);
  EXPECT_TRUE(zamkniecie().pusta());
  EXPECT_EQ(o->oZamkniety->napis(), "Żaden okres księgowy nie jest zamknięty");
  EXPECT_FALSE(o->oOtworzOkres->isEnabled());
  EXPECT_GT(o->oOtworzOkres->pozycja().x, o->oZamknijOkres->pozycja().x);
  // "Zamknij" opens the closing window modal over the dialog (cancelled, it
  // changes nothing); the line follows at once.
  s_.wPetli([this](Okno& z) { s_.nacisnij(s_.znajdz(z, "Anuluj")); });
  // The press returns only when the modal window has closed, so the step that cancels it had to be
  // queued first.
  s_.nacisnij(*o->oZamknijOkres);
  ASSERT_TRUE(o->oknoZamykania);
  EXPECT_EQ(o->oknoZamykania->status(), 0);
  EXPECT_TRUE(zamkniecie().pusta());
  EXPECT_EQ(o->oZamkniety->napis(), "Żaden okres księgowy nie jest zamknięty");
  // Steps run in the order they are queued: the month, then OK. The year is left as proposed,
  // 2024, so the lock ends on 31 January 2024.
  s_.wPetli([this](Okno& z) { s_.wybierz(s_.znajdz(z, "Miesiąc księgowy"), "Styczeń"); });
  s_.wPetli([this](Okno& z) { s_.nacisnij(s_.znajdz(z, "OK")); });
  dialogi_.odpowiedz(true);
  s_.nacisnij(*o->oZamknijOkres);
  EXPECT_EQ(o->oknoZamykania->status(), 0);
  // Only the nested window closes; the dialog stays open and shows the new lock.
  EXPECT_EQ(o->status(), 1);
  EXPECT_EQ(o->oZamkniety->napis(), "Okres zamknięty do końca stycznia 2024 r.");
  EXPECT_EQ(ZamknijOkres::stan(), "Okres zamknięty do końca stycznia 2024 r.");
  EXPECT_TRUE(o->oOtworzOkres->isEnabled());
}

TEST_F(Okres, EnterWMiesiacuZmieniaOkres) {
  auto o = std::make_shared<ZmienMiesiac>();
  s_.wybierz(*o->poleMiesiaca, "Maj");
  s_.klawisz(*o->poleMiesiaca, klawisz::Enter);
  EXPECT_EQ(o->status(), 0);
  EXPECT_EQ(MiesiacKsiegowy(), 5);
  EXPECT_TRUE(dialogi_.teksty().empty());
  // Enter must work as OK and not as the button that closes a period; that one would have created
  // this window.
  EXPECT_FALSE(o->oknoZamykania);
}
}  // namespace

namespace {
// "Załóż nowy rok" runs the program's own wizard (the host function NowyRok):
// the year after the latest is made and, on a yes, worked in.
TEST_F(Okres, NowyRokPrzezKreatorHosta) {
  // The wizard goes by the yearly data on disk and not by the years otoczenie_ lists. Those
  // include 2025, but only 2024 has been made, so 2025 is the year it offers.
  dodaj("FIRMA", {{"ROK", 2024}, {"NAZWA", "Firma testowa"}});
  UstawZegar(Data(2025, 12, 3));
  auto o = std::make_shared<ZmienMiesiac>();
  // Two questions, two answers: make the year, then move to it.
  dialogi_.odpowiedz(true).odpowiedz(true);
  s_.nacisnij(s_.znajdz(*o, "Załóż nowy rok"));
  EXPECT_EQ(o->status(), 0);
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{
                                   "Czy założyć rok księgowy 2025? Dane firmy i plan kont zostaną przeniesione z roku 2024.",
                                   "Założono rok księgowy 2025. Czy przejść do niego teraz?"}));
  EXPECT_TRUE(DaneRoczne::istnieje(2025));
  EXPECT_EQ(RokKsiegowy(), 2025);
  // 2025 is later than the accounting year and is the clock's year, so the month is the clock's,
  // December, and not the March worked in before.
  EXPECT_EQ(MiesiacKsiegowy(), 12);
  // From an earlier year the next is the one after the latest; on a no the
  // period stays.
  dialogi_.odpowiedz(true).odpowiedz(false);
  Host().ustawOkres(2024, 3);
  // Made without the wizard, so that the latest year is 2026 while the period stands in 2024: the
  // next must be 2027, not 2025.
  DaneRoczne::utworz(2026);
  // True means that the year was made, even though the second answer keeps the user in 2024.
  EXPECT_TRUE(KreatorNowegoRoku().kreator());
  EXPECT_TRUE(DaneRoczne::istnieje(2027));
  EXPECT_EQ(RokKsiegowy(), 2024);
  // Declined: nothing is made.
  dialogi_.odpowiedz(false);
  EXPECT_FALSE(KreatorNowegoRoku().kreator());
  EXPECT_FALSE(DaneRoczne::istnieje(2028));
}
}  // namespace
