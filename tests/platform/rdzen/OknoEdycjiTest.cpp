/*
 * Drives the edit window through a small form whose overridden hooks log their names, so the tests
 * can check which steps ran and in what order. Init builds the fields and fills them from the
 * record; confirming checks them, appends a row for a new record, writes the values and closes.
 * Record 0 means a new document, while 1 is the first row of the table. Input goes through the
 * window driver or straight to Ok(), and the outcome is read from the scripted dialogs, the table
 * in memory and the callback counters.
 */
#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "support/DialogiSkryptowe.h"

namespace {
// A small document form: partner, amount, date.
class EdycjaTestowa : public OknoEdycji {
 public:
  // Slots count from 1, as Pole(i) does. The size given to rozmiarPol and the creation loop in
  // TworzPola must grow together with this list.
  enum Slot : int { Kontrahent = 1, Kwota = 2, DataDokumentu = 3 };
  // Names of the hooks in the order they ran. Tests compare the whole list, so logging one more
  // hook changes what they expect.
  std::vector<std::string> kroki;
  // Set to false to make ZapiszZmiany refuse before it writes a single value.
  bool zapisUdany = true;

  // Heights are measured from the bottom of the area, so the rows go down the window as y falls:
  // 340, 310, 280.
  void TworzPola() override {
    kroki.push_back("TworzPola");
    rozmiarPol(3);
    auto* da = drawingArea();
    Nowy<Napis>(da, Punkt{10, 340}, "Kontrahent");
    auto k = Nowy<PoleTekstowe>(da, Punkt{140, 340}, Rozmiar{200, 20}, 40);
    k->etykieta = "Kontrahent";
    ustawPole(Kontrahent, k);
    Nowy<Napis>(da, Punkt{10, 310}, "Kwota");
    auto kw = Nowy<PoleZlotowki>(da, Punkt{140, 310}, Rozmiar{100, 20});
    // The label is more than decoration: refusal messages quote it, as in "w polu „Kwota”".
    kw->etykieta = "Kwota";
    ustawPole(Kwota, kw);
    auto d = Nowy<PoleDaty>(da, Punkt{140, 280});
    d->etykieta = "Data";
    ustawPole(DataDokumentu, d);
    for (int i = 1; i <= 3; ++i) Pole(i)->create();
  }
  void WypelnijPola() override {
    kroki.push_back("WypelnijPola");
    // A new record has no row to read from. Its fields stay empty, which is what lets
    // PolaWypelnione catch a form nobody filled in.
    if (Rekord == 0) return;
    // The leading :: is needed because inside this class the plain name Pole finds the member
    // function Pole(i), not the field type.
    PoleJako<::Pole>(Kontrahent)->UstawDana((*tabela())["KONTRAHENT"]);
    PoleJako<::Pole>(Kwota)->UstawDana((*tabela())["KWOTA"]);
    PoleJako<::Pole>(DataDokumentu)->UstawDana((*tabela())["DATA"]);
  }
  // Stops at the first bad field, so one attempt gives one message and one place for the focus.
  // The amount is not checked and may stay blank.
  bool PolaWypelnione() override {
    kroki.push_back("PolaWypelnione");
    // Trimmed first, so a name made only of spaces counts as not filled in.
    if (AllTrim(PoleJako<::Pole>(Kontrahent)->PobierzDana().tekst()).empty()) {
      NieprawidlowePole("Pole nazwy skróconej kontrahenta nie zostało wypełnione", Kontrahent);
      return false;
    }
    if (PoleJako<::Pole>(DataDokumentu)->PobierzDana().data().pusta()) {
      // Passes the field object, where the partner check passes a slot number; the two forms of
      // the call are both exercised this way.
      NieprawidlowePole("Pole daty nie zostało wypełnione", Pole(DataDokumentu));
      return false;
    }
    return true;
  }
  void recAppend() override {
    kroki.push_back("recAppend");
    OknoEdycji::recAppend();
  }
  // For a new record this runs after recAppend, so the values land in the row just added. ROK is
  // not written here: a new row gets it elsewhere and an edited row keeps its own.
  bool ZapiszZmiany() override {
    kroki.push_back("ZapiszZmiany");
    if (!zapisUdany) return false;
    auto* t = tabela();
    t->ustawPole(t->indeksPola("KONTRAHENT"), PoleJako<::Pole>(Kontrahent)->PobierzDana());
    t->ustawPole(t->indeksPola("KWOTA"), PoleJako<::Pole>(Kwota)->PobierzDana());
    t->ustawPole(t->indeksPola("DATA"), PoleJako<::Pole>(DataDokumentu)->PobierzDana());
    return true;
  }
  // Gives null unless the work space is a table in memory, and the callers use the result
  // unchecked, so this form works only over TabelaWPamieci.
  TabelaWPamieci* tabela() { return dynamic_cast<TabelaWPamieci*>(WorkSpace.get()); }
};

struct Srodowisko {
  DialogiSkryptowe dialogi;
  SterownikOkien s;
  std::shared_ptr<TabelaWPamieci> tabela =
      std::make_shared<TabelaWPamieci>("WPISY", std::vector<std::string>{"ROK", "KONTRAHENT", "KWOTA", "DATA"});
  int naOk = 0, naKoniec = 0;
  Srodowisko() {
    // The period is 2026 while the ready-made row is from 2025, so a year stamped on a new row can
    // be told from a year left alone.
    Host().ustawOkres(2026, 3);
    tabela->dodaj({Wartosc(2025), Wartosc("ALFA"), Wartosc(Liczba::z("10.00")), Wartosc(Data(2025, 12, 1))});
  }
  // Opens the form on a row, or on a new document for 0. The callbacks are attached after Init, so
  // they count only what happens to the open window.
  std::shared_ptr<EdycjaTestowa> otworz(long rekord) {
    auto e = std::make_shared<EdycjaTestowa>();
    e->Init("Dokument", tabela, rekord);
    // The blocks keep a bare pointer to this fixture, so it must outlive the windows it opens. The
    // tests declare it first, which makes it the last to be destroyed.
    e->bNaOk = UtworzBlok([this](Argumenty) { ++naOk; return Wartosc(); });
    e->bNaKoniec = UtworzBlok([this](Argumenty) { ++naKoniec; return Wartosc(); });
    return e;
  }
};

TEST(OknoEdycji, NieudanaKontrolaZostawiaOknoIStawiaFokusNaPoluZKomunikatem) {
  Srodowisko sr;
  auto e = sr.otworz(0);
  EXPECT_EQ(e->kroki, (std::vector<std::string>{"TworzPola", "WypelnijPola"}));
  EXPECT_EQ(e->status(), 1);
  // Only the amount is typed. Partner and date are both empty, yet just the partner message is
  // expected, as that check comes first.
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kwota), "99,99");
  sr.s.nacisnij(*e->Przyciski[0]);  // OK
  EXPECT_EQ(sr.dialogi.teksty(), (std::vector<std::string>{"Pole nazwy skróconej kontrahenta nie zostało wypełnione"}));
  EXPECT_EQ(sr.dialogi.pokazane().back().rodzaj, Dialogi::Rodzaj::Niepowodzenie);
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(e->fokus(), e->Pole(EdycjaTestowa::Kontrahent));
  EXPECT_EQ(sr.tabela->ileWierszy(), 1);  // nothing appended
  EXPECT_EQ(sr.naOk, 0);

  // A date field object as the field: the focus goes to its first part.
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "BETA");
  // With the partner filled in, the same check now gets as far as the empty date.
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(sr.dialogi.ostatni(), "Pole daty nie zostało wypełnione");
  EXPECT_EQ(e->fokus(), &e->PoleJako<PoleDaty>(EdycjaTestowa::DataDokumentu)->pole(PoleDaty::Dzien));
  e->destroy();
}

TEST(OknoEdycji, UdanyZapisNowegoRekorduDopisujeZapisujeZamykaIUruchamiaBNaOkRaz) {
  Srodowisko sr;
  auto e = sr.otworz(0);
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "BETA");
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kwota), "123,45");
  // Dates are typed in three notations across these tests: 2026-03-15 here, 01.03.2026 and
  // 20260310 further down.
  sr.s.wpisz(*e->Pole(EdycjaTestowa::DataDokumentu), "2026-03-15");
  sr.s.zatwierdz(*e);
  EXPECT_EQ(e->kroki, (std::vector<std::string>{"TworzPola", "WypelnijPola", "PolaWypelnione", "recAppend", "ZapiszZmiany"}));
  EXPECT_NE(e->status(), 1);
  EXPECT_EQ(sr.naOk, 1);
  // bNaKoniec runs on closing, whether or not anything was saved; bNaOk runs only after a save.
  EXPECT_EQ(sr.naKoniec, 1);
  ASSERT_EQ(sr.tabela->ileWierszy(), 2);
  EXPECT_EQ(sr.tabela->wartosc(2, "ROK"), Wartosc(2026));  // stamped from the accounting year
  EXPECT_EQ(sr.tabela->wartosc(2, "KONTRAHENT"), Wartosc("BETA"));
  EXPECT_EQ(sr.tabela->wartosc(2, "KWOTA"), Wartosc(Liczba::z("123.45")));
  EXPECT_EQ(sr.tabela->wartosc(2, "DATA"), Wartosc(Data(2026, 3, 15)));
  EXPECT_TRUE(sr.dialogi.teksty().empty());
  EXPECT_FALSE(e->Ok());  // a closed window saves nothing again
  EXPECT_EQ(sr.naOk, 1);
}

TEST(OknoEdycji, EdycjaIstniejacegoRekorduNieDopisuje) {
  Srodowisko sr;
  auto e = sr.otworz(1);
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaTestowa::Kontrahent)->PobierzDana(), Wartosc("ALFA"));
  // The row holds 2025-12-01, so the month part on its own must read 12.
  EXPECT_EQ(e->PoleJako<PoleDaty>(EdycjaTestowa::DataDokumentu)->pole(PoleDaty::Miesiac).PobierzDana(), Wartosc(12));
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kwota), "11");
  EXPECT_TRUE(e->Ok());
  EXPECT_EQ(sr.tabela->ileWierszy(), 1);
  EXPECT_EQ(sr.tabela->wartosc(1, "KWOTA"), Wartosc(Liczba::z("11.00")));
  // Saving an old document in the 2026 period must not move it to that year.
  EXPECT_EQ(sr.tabela->wartosc(1, "ROK"), Wartosc(2025));
  EXPECT_EQ(std::count(e->kroki.begin(), e->kroki.end(), "recAppend"), 0);
}

TEST(OknoEdycji, NieudanyZapisZostawiaOknoINieDopisujeDrugiRaz) {
  Srodowisko sr;
  auto e = sr.otworz(0);
  e->zapisUdany = false;
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "GAMMA");
  sr.s.wpisz(*e->Pole(EdycjaTestowa::DataDokumentu), "01.03.2026");
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(sr.naOk, 0);
  // The second attempt goes through on the same open window. The table started with one row, so a
  // total of 2 means both attempts together added a single row.
  e->zapisUdany = true;
  EXPECT_TRUE(e->Ok());
  EXPECT_EQ(sr.tabela->ileWierszy(), 2);
  EXPECT_EQ(sr.tabela->wartosc(2, "KONTRAHENT"), Wartosc("GAMMA"));
  EXPECT_EQ(sr.naOk, 1);
}

TEST(OknoEdycji, AnulowanieNieZapisujeOpoznioneZniszczenieIUkryteOkno) {
  Srodowisko sr;
  auto e = sr.otworz(1);
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "ZMIANA");
  // The answer has to be scripted before the key press, because the question comes up while Esc is
  // being handled.
  sr.dialogi.odpowiedz(false);  // "Zapisać zmiany?" – no
  sr.s.klawisz(*e, klawisz::Esc);
  EXPECT_EQ(e->status(), 0);
  EXPECT_EQ(sr.tabela->wartosc(1, "KONTRAHENT"), Wartosc("ALFA"));
  EXPECT_EQ(sr.naOk, 0);
  EXPECT_EQ(sr.naKoniec, 1);

  // delayDestroy: closed by the save, kept until its owner destroys it.
  auto d = sr.otworz(1);
  d->delayDestroy();
  EXPECT_TRUE(d->Ok());
  // Status 2 is the state in between: no longer open (1), not yet destroyed (0). The fields can
  // still be read, as the next lines check.
  EXPECT_EQ(d->status(), 2);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->PoleJako<Pole>(EdycjaTestowa::Kontrahent)->PobierzDana(), Wartosc("ALFA"));
  d->destroy();
  EXPECT_EQ(d->status(), 0);

  // A silent editor (lUkryj) is never shown and is confirmed by program.
  auto u = std::make_shared<EdycjaTestowa>();
  // Set before Init, so the window is already marked as silent when it is built.
  u->lUkryj = true;
  u->Init("Import", sr.tabela, 0);
  u->show();
  EXPECT_FALSE(u->isVisible());
  u->PoleJako<Pole>(EdycjaTestowa::Kontrahent)->UstawDana(Wartosc("IMPORT"));
  u->PoleJako<Pole>(EdycjaTestowa::DataDokumentu)->UstawDana(Wartosc(Data(2026, 3, 2)));
  EXPECT_TRUE(u->Ok());
  // The window above edited row 1 and appended nothing, so the imported document becomes row 2.
  EXPECT_EQ(sr.tabela->wartosc(2, "KONTRAHENT"), Wartosc("IMPORT"));
}

TEST(OknoEdycji, BezObszaruOtwieraZbiorWewnetrzny) {
  Srodowisko sr;
  // A window of a later layer opens its own table; this one keeps it in memory.
  struct ZeZbiorem : EdycjaTestowa {
    // Called when Init gets no table. The column names must match those the form uses, since
    // ZapiszZmiany looks them up by name.
    ZrodloWierszyPtr otworzWewnetrznyZbior() override {
      return std::make_shared<TabelaWPamieci>("WPISYT", std::vector<std::string>{"ROK", "KONTRAHENT", "KWOTA", "DATA"});
    }
  };
  auto e = std::make_shared<ZeZbiorem>();
  e->Init("Nowy", nullptr, 0);
  ASSERT_TRUE(e->WewnetrznyZbior);
  EXPECT_EQ(e->WorkSpace, e->WewnetrznyZbior);
  EXPECT_EQ(e->WorkSpace->nazwa(), "WPISYT");
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "DELTA");
  sr.s.wpisz(*e->Pole(EdycjaTestowa::DataDokumentu), "20260310");
  EXPECT_TRUE(e->Ok());
  // The internal table starts empty, so the first saved document is row 1 and not row 2.
  EXPECT_EQ(e->tabela()->wartosc(1, "KONTRAHENT"), Wartosc("DELTA"));
}

TEST(OknoEdycji, MalePrzyciskiIUkladPrzyciskow) {
  Srodowisko sr;
  auto e = sr.otworz(1);
  int ile = 0;
  auto p = e->dodajMalyPrzycisk("PDF", UtworzBlok([&](Argumenty) { ++ile; return Wartosc(); }), Wartosc("Pokaż załącznik"));
  sr.s.nacisnij(*p);
  EXPECT_EQ(ile, 1);
  // OK and Anuluj at the bottom right, Anuluj last.
  EXPECT_EQ(e->Przyciski[1]->pozycja().x + e->Przyciski[1]->currentSize().szer, e->drawingArea()->currentSize().szer - 5);
  EXPECT_LT(e->Przyciski[0]->pozycja().x, e->Przyciski[1]->pozycja().x);
  EXPECT_EQ(e->Przyciski[0]->pozycja().y, 5);
  e->destroy();
}
}  // namespace

namespace {
// A date typed part by part that makes no date (31 February, month 15, year
// 4) is refused when the user leaves it, in every window and in the driver:
// the user is told, the focus goes back to the day, the parts stay as typed
// and the date keeps its value; a save stops there. A text that is no number
// is refused with its own words.
TEST(OknoEdycji, NiemozliwaDataIBlednaLiczbaOdrzuconePrzyWyjsciu) {
  Srodowisko sr;
  auto e = sr.otworz(0);
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "BETA");
  auto* data = e->PoleJako<PoleDaty>(EdycjaTestowa::DataDokumentu);
  const struct {
    const char *d, *m, *r, *tekst;
  } przypadki[] = {{"31", "02", "2026", "31.02.2026"}, {"10", "15", "2026", "10.15.2026"}, {"10", "03", "4", "10.03.4"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    sr.dialogi.wyczysc();
    // The parts still hold the previous case while new ones are typed. In the second case they
    // read 10.02.2026 once the day is in, a real date, yet it must not be stored; in the third
    // they pass through 10.15.2026 without an extra message.
    sr.s.wpisz(data->pole(PoleDaty::Dzien), p.d);
    sr.s.wpisz(data->pole(PoleDaty::Miesiac), p.m);
    sr.s.wpisz(data->pole(PoleDaty::Rok), p.r);
    EXPECT_EQ(sr.dialogi.teksty(), std::vector<std::string>{"„" + std::string(p.tekst) +
                                                            "” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."});
    EXPECT_EQ(e->fokus(), &data->pole(PoleDaty::Dzien));
    EXPECT_TRUE(data->PobierzDana().data().pusta());
    EXPECT_EQ(data->pole(PoleDaty::Rok).PobierzZawartosc(), p.r);
  }
  sr.dialogi.wyczysc();
  // The partner is filled in, so the date typed last, 10.03.4, is the only thing that stops this
  // save.
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(sr.dialogi.teksty(), std::vector<std::string>{"„10.03.4” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."});
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(sr.tabela->ileWierszy(), 1);
  // Only the year is typed again. Day 10 and month 03 stayed in place after the refusal and
  // complete the date.
  sr.s.wpisz(data->pole(PoleDaty::Rok), "2026");
  EXPECT_EQ(data->PobierzDana(), Wartosc(Data(2026, 3, 10)));

  auto* kwota = e->PoleJako<::Pole>(EdycjaTestowa::Kwota);
  sr.dialogi.wyczysc();
  EXPECT_FALSE(kwota->zatwierdzWpis("12abc"));
  // Fifteen digits against a limit of twelve: a proper number, but too long for the field, so it
  // gets a different message from 12abc.
  EXPECT_FALSE(kwota->zatwierdzWpis("123456789012345"));
  EXPECT_EQ(sr.dialogi.teksty(), (std::vector<std::string>{"„12abc” w polu „Kwota” nie jest liczbą. Popraw wpisaną wartość.",
                                                           "Liczba „123456789012345” w polu „Kwota” jest za duża: to pole mieści najwyżej 12 cyfr "
                                                           "przed przecinkiem."}));
  // The argument is 1, so a zero result cannot come from it: the refused texts left the amount at
  // zero.
  EXPECT_TRUE(kwota->PobierzDana().liczbaLub(Liczba(1)).zero());
  e->destroy();
}

// Esc with a change asks "Zapisać zmiany?": "Anuluj" keeps the window, "Nie"
// closes it unsaved; without a change, or cancelled by program, nothing is asked.
TEST(OknoEdycji, EscZeZmianaPytaOZapis) {
  Srodowisko sr;
  auto e = sr.otworz(0);
  sr.s.klawisz(*e->Pole(EdycjaTestowa::Kontrahent), klawisz::Esc);
  EXPECT_NE(e->status(), 1);
  EXPECT_TRUE(sr.dialogi.teksty().empty());
  e = sr.otworz(0);
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "BETA", true);
  sr.dialogi.odpowiedzAnuluj();
  sr.s.klawisz(*e->Pole(EdycjaTestowa::Kontrahent), klawisz::Esc);
  EXPECT_EQ(sr.dialogi.teksty(), std::vector<std::string>{"Zapisać zmiany?"});
  EXPECT_EQ(e->status(), 1);
  sr.dialogi.odpowiedz(false);
  sr.s.klawisz(*e->Pole(EdycjaTestowa::Kontrahent), klawisz::Esc);
  EXPECT_NE(e->status(), 1);
  EXPECT_EQ(sr.tabela->ileWierszy(), 1);
  e = sr.otworz(0);
  sr.s.wpisz(*e->Pole(EdycjaTestowa::Kontrahent), "GAMMA");
  e->anuluj();
  // Messages add up over the whole test: two questions from the second window, none from anuluj()
  // in spite of the typed change.
  EXPECT_EQ(sr.dialogi.teksty().size(), 2u);
}
}  // namespace
