// "Ewidencja wyposażenia" and its two windows driven as a bookkeeper drives
// them, and the same register from the command-line host.
#include <gtest/gtest.h>

#include "ksiegi/lists/PlanWyposazenia.h"
#include "ksiegi/side/EdycjaWyposazenia.h"
#include "platform/Druki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Drives the equipment register through its buttons, windows and messages, then through the
// command-line host, and checks what reaches the WYPOSAZ table, the list and the printout. The
// fixture prepares a company for 2024; otworz gives the list, nowe fills a new-item window without
// approving it, and pole reads the table directly, past the windows. An answer has to be scripted
// in dialogi_ before the press that raises its question, and the texts shown stay there until
// cleared. The messages are compared whole; kPytanie is just the beginning, to which the test adds
// the amount and the closing question.
const char* kPytanie =
    "Zgodnie z §4 Rozporządzenia MF w sprawie prowadzenia Podatkowej Księgi Przychodów i Rozchodów \"Ewidencją wyposażenia obejmuje "
    "się wyposażenie, którego wartość początkowa, w rozumieniu odrębnych przepisów przekracza 1500 zł.\". Wprowadzona wartość "
    "początkowa wprowadzanego wyposażenia wynosi ";
const char* kData = "Data likwidacji lub zbycia wyposażenia nie może być mniejsza od daty zakupu wyposażenia";
const char* kPowod = "Pole powodu likwidacji lub zbycia nie zostało wypełnione";

class EwidencjaWyposazenia : public FirmaTestowa {
 protected:
  // The 2024 row has to be in place before the company's objects are opened, so its settings come
  // first.
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"PKPIR", true}});
    OtworzObiektyFirmy();
  }
  // A failed ASSERT leaves a test before its own p->destroy(), so windows still at status 1 are
  // destroyed here, ahead of the company they work on.
  void TearDown() override {
    for (auto* o : Okno::otwarte())
      if (o->status() == 1) o->destroy();
    FirmaTestowa::TearDown();
  }

  // Created by class name and then cast to the typed list. EXPECT is used because ASSERT cannot
  // stand in a function that returns a value, so on failure the caller still receives a null
  // pointer.
  std::shared_ptr<PlanWyposazenia> otworz() {
    auto p = std::dynamic_pointer_cast<PlanWyposazenia>(KlasaONazwie("PlanWyposazenia").nowy());
    EXPECT_TRUE(p);
    return p;
  }
  // Field numbers are positions in the given window and start at 1. The liquidation date is field
  // 1 of the liquidation window but field 6 of the edit window, and the reason is 2 and 7.
  void wpisz(OknoEdycji& o, int pole, const std::string& t) { s_.wpisz(*o.Pole(pole), t); }
  // The item as the form enters it: purchase date, document, name, value, book entry.
  std::shared_ptr<OknoEdycji> nowe(PlanWyposazenia& p, const Data& data, const char* numer, const char* nazwa, const char* cena) {
    // The window is returned filled but not approved, so the caller can look at it, change it or
    // expect a refusal. The button's effect is picked up from p.oknoEdycji.
    s_.nacisnij(s_.znajdz(p, "Nowy"));
    auto o = p.oknoEdycji;
    EXPECT_TRUE(o);
    EXPECT_EQ(o->title(), "Wprowadzanie nowego wyposażenia");
    wpisz(*o, 1, data.dtoc());
    wpisz(*o, 2, numer);
    wpisz(*o, 3, nazwa);
    wpisz(*o, 4, cena);
    wpisz(*o, 5, "17");
    return o;
  }
  // Rows count from 1 in the table's own order: wiersz 1 skips 0 records from the top, wiersz 2
  // skips one.
  Wartosc pole(const char* n, long wiersz = 1) {
    KontekstZbioru k;
    OTWORZZBIOR("WYPOSAZ");
    DbGoTop();
    DbSkip(wiersz - 1);
    Wartosc w = FieldGet(n);
    // Character fields come back padded to their width, so trailing spaces go before comparing.
    // Leading ones stay, as a name may be stored with them.
    if (w.jestTekst()) w = Wartosc(RTrim(w.tekst()));
    ZamknijZbior();
    return w;
  }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

TEST_P(EwidencjaWyposazenia, WprowadzenieLikwidacjaIUsuniecie) {
  auto p = otworz();
  EXPECT_EQ(p->title(), "Ewidencja wyposażenia");
  // The name starts with two spaces on purpose: the list must show them as typed, while the
  // question on deleting must drop them. The value of 2400 is above 1500, so no question is
  // expected on saving.
  auto o = nowe(*p, Data(2024, 3, 2), "FZ 7/03", "  Biurko dębowe", "2400");
  EXPECT_FALSE(o->Pole(EdycjaWyposazenia::DataLikwidacji)->isEnabled());
  EXPECT_FALSE(o->Pole(EdycjaWyposazenia::PrzyczynaLikwidacji)->isEnabled());
  s_.zatwierdz(*o);
  ASSERT_TRUE(o->zapisano()) << dialogi_.ostatni();
  EXPECT_TRUE(dialogi_.teksty().empty());
  ASSERT_EQ(p->Przegladarka_->ileWierszy(), 1);
  EXPECT_EQ(pole("NUMER").tekstLub(""), "FZ 7/03");
  EXPECT_EQ(pole("CENA").liczbaLub(Liczba(0)), L("2400"));
  EXPECT_EQ(pole("PKPR").tekstLub(""), "17");
  EXPECT_TRUE(pole("DATA_LIK").dataLub().pusta());
  auto& b = *p->Przegladarka_;
  EXPECT_EQ(b.komorka(1, 4), Wartosc("  Biurko dębowe"));
  // Until the item is liquidated the date cell is an empty value, not an empty date's text, and
  // the colour block answers nil, which leaves the row without colours of its own.
  EXPECT_EQ(b.komorka(1, 7), Wartosc());
  EXPECT_TRUE(Eval(b.colorBlock).nil());

  // Liquidated before it was bought: refused; on the day of purchase: saved.
  s_.nacisnij(s_.znajdz(*p, "Likwiduj"));
  auto l = p->oknoLikwidacji;
  ASSERT_TRUE(l);
  EXPECT_EQ(l->title(), "Likwidacja wyposażenia");
  s_.zatwierdz(*l);
  EXPECT_EQ(dialogi_.ostatni(), kData);
  // One day before the purchase of 2 March is still refused even with a reason given. The date
  // message wins until the date is right; after that the empty reason is reported.
  wpisz(*l, 1, Data(2024, 3, 1).dtoc());
  wpisz(*l, 2, "Zniszczenie");
  s_.zatwierdz(*l);
  EXPECT_EQ(dialogi_.ostatni(), kData);
  wpisz(*l, 1, Data(2024, 3, 2).dtoc());
  wpisz(*l, 2, "");
  s_.zatwierdz(*l);
  EXPECT_EQ(dialogi_.ostatni(), kPowod);
  wpisz(*l, 2, "Zniszczenie");
  s_.zatwierdz(*l);
  ASSERT_TRUE(l->zapisano()) << dialogi_.ostatni();
  EXPECT_EQ(pole("DATA_LIK"), Wartosc(Data(2024, 3, 2)));
  EXPECT_EQ(pole("POWOD").tekstLub(""), "Zniszczenie");
  // The open list has to follow the save without being reopened. The date cell now holds the date
  // as text, not a date value.
  EXPECT_EQ(b.komorka(1, 7), Wartosc(Data(2024, 3, 2).dtoc()));
  EXPECT_EQ(b.komorka(1, 8), Wartosc("Zniszczenie"));
  const Wartosc kolor = Eval(b.colorBlock);
  EXPECT_TRUE(kolor[1].nil());
  EXPECT_EQ(kolor[2].calkowitaLub(0), 21976025);
  // The installation's dark mode darkens the red; turned off again, the light red is back.
  for (const auto& [ciemny, oczekiwany] : {std::pair{true, (1 << 24) + 142 + 256 * 38 + 65536 * 29}, std::pair{false, 21976025}}) {
    const Wartosc opcja[] = {Wartosc(ciemny)};
    Host().obiekt("Opcje")->wyslij("_darkMode", opcja);
    EXPECT_EQ(Eval(b.colorBlock)[2].calkowitaLub(0), oczekiwany) << ciemny;
  }

  // The register prints as it shows.
  auto druki = std::make_shared<RejestrDrukow>();
  // The print service is shared by the process, so it is installed just for this press and removed
  // before the checks, where a failed ASSERT would otherwise leave it behind.
  Druki::ustawSerwis(druki);
  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujListe");
  EXPECT_EQ(druki->zadania[0].dane[0][1], Wartosc("Ewidencja wyposażenia"));
  EXPECT_EQ(druki->zadania[0].dane[0][5].tablica().size(), 1u);

  dialogi_.wyczysc();
  // The pointer still holds the window used above. Without this reset the check that no window
  // opened would see the old one and fail.
  p->oknoLikwidacji.reset();
  s_.nacisnij(s_.znajdz(*p, "Likwiduj"));
  EXPECT_FALSE(p->oknoLikwidacji);
  EXPECT_EQ(dialogi_.ostatni(), "Wybrane wyposażenie zostało już zlikwidowane");

  // Once liquidated the edit window shows the liquidation and needs its reason.
  s_.nacisnij(s_.znajdz(*p, "Edytuj"));
  auto e = p->oknoEdycji;
  EXPECT_EQ(e->title(), "Edycja wprowadzonego wyposażenia");
  EXPECT_TRUE(e->Pole(EdycjaWyposazenia::DataLikwidacji)->isEnabled());
  EXPECT_TRUE(e->Pole(EdycjaWyposazenia::PrzyczynaLikwidacji)->wymagana());
  EXPECT_FALSE(e->SaZmiany());
  // The edit window applies the same date rule as the liquidation window: 1 March is refused
  // against the purchase on 2 March, and 5 March goes through.
  wpisz(*e, 6, Data(2024, 3, 1).dtoc());
  s_.zatwierdz(*e);
  EXPECT_EQ(dialogi_.ostatni(), kData);
  wpisz(*e, 6, Data(2024, 3, 5).dtoc());
  wpisz(*e, 7, "Sprzedaż");
  s_.zatwierdz(*e);
  ASSERT_TRUE(e->zapisano()) << dialogi_.ostatni();
  EXPECT_EQ(pole("DATA_LIK"), Wartosc(Data(2024, 3, 5)));
  EXPECT_EQ(pole("POWOD").tekstLub(""), "Sprzedaż");

  // Deleting asks with the name trimmed; "no" keeps the item.
  dialogi_.wyczysc();
  // The reply is queued before the press because the question is asked and answered while the
  // button is being handled.
  dialogi_.odpowiedz(false);
  s_.nacisnij(s_.znajdz(*p, "Usuń"));
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz usunąć wybrane wyposażenie \"Biurko dębowe\" z ewidencji wyposażenia?");
  EXPECT_EQ(b.ileWierszy(), 1);
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p, "Usuń"));
  EXPECT_EQ(ile("FROM WYPOSAZ"), 0);
  EXPECT_EQ(b.ileWierszy(), 0);
  p->destroy();
}

TEST_P(EwidencjaWyposazenia, SprawdzeniaFormularzaIPytanieOWartosc) {
  auto p = otworz();
  // One attempt to add an item. An empty odpowiedz means that no question is expected, so none is
  // scripted; ryczalt sets the company's RYCZALT for that attempt.
  struct Przypadek {
    const char* numer;
    const char* nazwa;
    const char* cena;
    bool ryczalt;
    std::vector<std::string> teksty;  // what the user is shown, in order
    std::optional<bool> odpowiedz;
    bool zapisane;
  };
  const std::string pytanie1000 = std::string(kPytanie) + "1000.00 zł. Czy jesteś pewien, że chcesz wprowadzić to wyposażenie?";
  const std::string pytanie1500 = std::string(kPytanie) + "1500.00 zł. Czy jesteś pewien, że chcesz wprowadzić to wyposażenie?";
  // The first attempt lacks both number and name but reports the number alone, so checking stops
  // at the first fault, and the value is asked about after both are filled. The law's limit is
  // "more than 1500": 1500 asks, 1500.01 does not. With RYCZALT on, even 0 is saved without a
  // question.
  for (const auto& c : std::vector<Przypadek>{
           {"", "", "1000", false, {"Pole numeru dokumentu wyposażenia nie zostało wypełnione"}, {}, false},
           {"FZ 1", "", "1000", false, {"Pole nazwy wyposażenia nie zostało wypełnione"}, {}, false},
           {"FZ 1", "Lampa", "1000", false, {pytanie1000}, false, false},
           {"FZ 1", "Lampa", "1500", false, {pytanie1500}, true, true},
           {"FZ 2", "Regał", "1500.01", false, {}, {}, true},
           {"FZ 3", "Kosz", "0", true, {}, {}, true},
       }) {
    SCOPED_TRACE(c.numer + std::string(" ") + c.cena);
    rokFirmy(2024, {{"RYCZALT", c.ryczalt}});
    dialogi_.wyczysc();
    if (c.odpowiedz) dialogi_.odpowiedz(*c.odpowiedz);
    // Saved items stay in the table from one attempt to the next, so the count is compared with
    // the one taken just before, not with a fixed number.
    const long przed = ile("FROM WYPOSAZ");
    auto o = nowe(*p, Data(2024, 3, 2), c.numer, c.nazwa, c.cena);
    s_.zatwierdz(*o);
    EXPECT_EQ(dialogi_.teksty(), c.teksty);
    EXPECT_EQ(o->zapisano(), c.zapisane);
    EXPECT_EQ(ile("FROM WYPOSAZ"), przed + (c.zapisane ? 1 : 0));
    // A window that did not save is cancelled here, before the next attempt opens its own.
    if (!c.zapisane) o->anuluj();
  }
  // A clone is a new item with the source's data; nothing of a liquidation comes with it.
  rokFirmy(2024, {{"RYCZALT", false}});
  // Row 1 is the lamp at 1500. The last attempt left RYCZALT on, so it was turned off above, and a
  // value of 1500 then calls for the scripted yes below.
  s_.wiersz(*p->Przegladarka_, 1);
  s_.nacisnij(s_.znajdz(*p, "Klonuj"));
  auto k = p->oknoEdycji;
  EXPECT_EQ(k->title(), "Klonowanie nowego wyposażenia");
  EXPECT_EQ(dynamic_cast<Pole*>(k->Pole(EdycjaWyposazenia::NazwaWyposazenia))->PobierzDana(), Wartosc("Lampa"));
  EXPECT_FALSE(k->Pole(EdycjaWyposazenia::DataLikwidacji)->isEnabled());
  dialogi_.odpowiedz(true);
  s_.zatwierdz(*k);
  ASSERT_TRUE(k->zapisano()) << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM WYPOSAZ WHERE NAZWA={1}", {Wartosc("Lampa")}), 2);
  p->destroy();
}

// An item another workstation holds is not written, and the user is told.
TEST_P(EwidencjaWyposazenia, RekordUzywanyNaInnymStanowisku) {
  auto p = otworz();
  auto o = nowe(*p, Data(2024, 3, 2), "FZ 7/03", "Biurko", "2400");
  s_.zatwierdz(*o);
  ASSERT_TRUE(o->zapisano());
  s_.nacisnij(s_.znajdz(*p, "Edytuj"));
  auto e = p->oknoEdycji;
  wpisz(*e, 3, "Biurko narożne");
  {
    // The lock lasts as long as this object, to the end of the block. The record is found by its
    // stored name, which is still "Biurko" as the new one has only been typed.
    auto inne = InneStanowisko::blokadaRekordu("WYPOSAZ", "NAZWA", Wartosc("Biurko"));
    s_.zatwierdz(*e);
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać wyposażenia – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  // The refusal leaves the window open with what was typed, so approving it again once the lock is
  // gone saves the new name without retyping.
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(pole("NAZWA").tekstLub(""), "Biurko");
  s_.zatwierdz(*e);
  EXPECT_TRUE(e->zapisano());
  EXPECT_EQ(pole("NAZWA").tekstLub(""), "Biurko narożne");
  p->destroy();
}

TEST_P(EwidencjaWyposazenia, PolecenieHosta) {
  const std::string katalog = (f_ / "firma").string();
  // The host works on the same folder, so this process closes its tables first. Fields are then
  // given by their labels as "label=value".
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"wyposazenie", "dodaj", "--katalog", katalog, "Data nabycia=" + Data(2024, 3, 2).dtoc(), "Numer dokumentu=FZ 7/03",
                              "Nazwa wyposażenia=Biurko", "Wartość początkowa=2400", "Numer pozycji PKPiR=12"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano wyposażenie.\n");
  w = wsparcie::uruchom({"wyposazenie", "likwiduj", "--katalog", katalog, "1", "Data likwidacji lub zbycia=" + Data(2024, 3, 20).dtoc(),
                         "Przyczyna likwidacji lub zbycia=Zniszczenie"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = wsparcie::uruchom({"wyposazenie", "lista", "--katalog", katalog});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The host writes amounts with a space between thousands and a decimal comma, so 2400 becomes 2
  // 400,00. The leading 1 is the position that likwiduj took above.
  EXPECT_EQ(w.out, "Ewidencja wyposażenia\n1 | " + Data(2024, 3, 2).dtoc() + " | FZ 7/03 | Biurko | 12 | 2 400,00 | " + Data(2024, 3, 20).dtoc() +
                       " | Zniszczenie\n");

  struct Blad {
    std::vector<std::string> a;
    std::string komunikat;
  };
  // These run against the one liquidated item left by the commands above. The last message counts
  // 1 position, which also shows that the two refused "dodaj" commands wrote nothing.
  for (const Blad& b : std::vector<Blad>{
           {{"wyposazenie", "przenies"},
            "Użyj: wyposazenie lista|dodaj|edytuj|likwiduj|usun --katalog FOLDER [LP] [\"POLE=WARTOŚĆ\" …] (LP: pozycja na liście "
            "wyposażenia).\n"},
           {{"wyposazenie", "dodaj", "Nazwa wyposażenia=Lampa"}, "Nie zapisano wyposażenia. Pole numeru dokumentu wyposażenia nie zostało wypełnione (pole „Numer dokumentu”).\n"},
           {{"wyposazenie", "dodaj", "Kolor=zielony"}, "Okno „Wprowadzanie nowego wyposażenia” nie ma pola „Kolor”.\n"},
           {{"wyposazenie", "likwiduj", "1", "Data likwidacji lub zbycia=" + Data(2024, 3, 21).dtoc()}, "Wybrane wyposażenie zostało już zlikwidowane\n"},
           {{"wyposazenie", "usun", "2"}, "Nie ma pozycji \"2\" na liście wyposażenia (pozycji: 1).\n"}}) {
    std::vector<std::string> a = b.a;
    a.insert(a.end(), {"--katalog", katalog});
    auto r = wsparcie::uruchom(a);
    EXPECT_EQ(r.kod, 1) << b.komunikat;
    EXPECT_EQ(r.err, b.komunikat);
  }
}

// TEST_P bodies run only for an instantiated suite, so the tests above depend on this line for the
// storage they run on.
NA_TRZECH_MAGAZYNACH(EwidencjaWyposazenia);
}  // namespace
