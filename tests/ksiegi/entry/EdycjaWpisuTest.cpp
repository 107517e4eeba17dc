// The entry editor: its modes and form, filling and cloning, the date chain,
// change detection and the programmatic face the posting modules use.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleKolumn.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PoleUstawienVat.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "ksiegi/registers/PolaWpisuKsiegowego.h"
#include "platform/Kartoteki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/TabeleKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Each test starts from the same small company: the year 2024 with VAT, a clock at 14 March 2024,
// the partner MEBLEX and the account 401. Tests open editor windows through nowy, act on them
// through setters or typed input, and then read the stored rows back with wpisu or ile, so what is
// checked is mostly what reached the table.
class EdycjaWpisuTest : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // Many expected dates hang on this day: a new document gets 14 March as its document date and
    // 1 March as dData, so moving the clock breaks tests far from here.
    UstawZegar(Data(2024, 3, 14));
    rokFirmy(2024, {{"VAT", true}});
    OtworzObiektyFirmy();
    Kontrahent k;
    k.nazwaSkr = "MEBLEX";
    k.nazwaPel = "Meblex sp. z o.o.";
    k.nip = "7010001453";
    k.adres = "ul. Długa 5";
    k.kod = "00-238";
    k.miasto = "Warszawa";
    KartotekaKlientow::zapisz(k);
    KontoKsiegowe z;
    z.konto = "401";
    z.nazwa = "Zakup materiałów";
    // The account carries the VAT register 5. Tests that call ustawKonto and then ZmianaKonta rely
    // on it: they find REJESTR 5 in the saved row without choosing a register themselves.
    z.rejestr = 5;
    PlanKont::zapisz(z);
  }
  void TearDown() override {
    // Status 1 marks a window that is still open. Tests that end with a refused save leave one
    // behind, so these are destroyed here, before the base class takes down the company they work
    // on.
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }

  template <class T = EdycjaWpisu>
  std::shared_ptr<T> nowy(const std::string& tytul = "Wprowadzanie dokumentu księgowego", long rekord = 0, Data data = {}) {
    // The template argument picks the mode of the editor. With rekord 0 the window gets no source
    // area and starts a new document; with any other number it gets its own area on WPISY and
    // edits that record.
    auto e = std::make_shared<T>();
    ZrodloWierszyPtr obszar;
    if (rekord) obszar = ZrodloObszaru::otworz("WPISY");
    e->init(tytul, obszar, rekord, nullptr, data);
    // The shared pointer is kept here as well as returned, so TearDown can still find and close
    // the window after the test has dropped its own copy.
    okna_.push_back(e);
    return e;
  }
  // The record number of the WPISY row with that ID.
  long rekordWpisu(int64_t id) {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    // This stays 0 when no row has the given id, and nowy takes 0 for a new document, so a wrong
    // id would open an empty window rather than fail here.
    long r = 0;
    for (DbGoTop(); !Eof(); DbSkip())
      if (IdRekordu() == id) r = RecNo();
    ZamknijZbior();
    return r;
  }
  // A field of the single WPISY row of that document number.
  Wartosc wpisu(const std::string& numer, const char* pole) {
    KontekstZbioru k;
    Wartosc w;
    // Only the year 2024 is searched. When the query finds nothing, w keeps its empty value and
    // the caller's tekstLub or calkowitaLub supplies the default, so a missing row shows up as
    // that default in the comparison.
    if (XQL("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2024), Wartosc(numer))) w = FieldGet(pole);
    XQLCLOSE();
    // Text is trimmed on both sides, so expectations need not count the padding of a field; other
    // kinds of value are handed back as they were read.
    return w.jestTekst() ? Wartosc(AllTrim(w.tekst())) : w;
  }
  void opcja(const char* nazwa, const std::string& wartosc) {
    std::vector<Wartosc> a = {Wartosc(wartosc)};
    // An underscore before the name turns it into the assignment message, so the option is written
    // through the same by-name route as in xBase code, not read.
    Host().obiekt("Opcje")->wyslij(std::string("_") + nazwa, a);
  }

  // The element type is the common base class, which lets one list hold the editors of every mode
  // a test opens.
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  // Answers are queued with odpowiedz before the action that will ask, and ostatni gives the text
  // of the last message afterwards. A test that queued its answer after the action would be too
  // late.
  DialogiSkryptowe dialogi_;
};

// ---------------------------------------------------------------- modes and form

TEST_P(EdycjaWpisuTest, NowyWpisMaFormularzIDatePierwszegoDniaMiesiaca) {
  auto e = nowy();
  EXPECT_EQ(e->status(), 1);
  // No date is passed, so dData falls on the first day of the accounting month, while the document
  // date checked below is today, the 14th. The two must not be mixed up.
  EXPECT_EQ(e->dData, Data(2024, 3, 1));
  EXPECT_EQ(e->title(), "Wprowadzanie dokumentu księgowego");
  // The slots the form fills, and the ones it leaves empty.
  for (int s : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 50, 51,
                52, 53, 54, 55, 56, 57, 60})
    EXPECT_NE(e->Pole(s), nullptr) << "slot " << s;
  for (int s : {1, 19, 24, 38, 49, 58, 59}) EXPECT_EQ(e->Pole(s), nullptr) << "slot " << s;
  // Disabled and hidden slots are still built: each number in this list and the next also stands
  // in the list of filled slots above, so code may reach those controls without testing for null.
  for (int s : {2, 11, 12, 18, 30, 31, 32, 33, 35, 36, 37, 50, 51, 53, 55}) EXPECT_FALSE(e->Pole(s)->isEnabled()) << "slot " << s;
  for (int s : {14, 15, 18, 56, 57}) EXPECT_FALSE(e->Pole(s)->isVisible()) << "slot " << s;
  for (int s : {3, 4, 5}) EXPECT_TRUE(e->Pole(s)->wymagana()) << "slot " << s;
  EXPECT_EQ(e->wartosc(EdycjaWpisu::Kup).liczbaLub(0), Liczba(100));
  EXPECT_EQ(e->PoleJako<PoleZwijane>(EdycjaWpisu::RodzajRozrachunku)->PobierzZawartosc(), "Nie podlega rozrachunkom");
  EXPECT_EQ(e->rodzajRozliczenia(), 0);
  // The company of this fixture does not use RYCZALT, so the column panel is the PKPiR one. The
  // test for a RYCZALT company further down checks the other branch of the same choice.
  EXPECT_TRUE(dynamic_cast<PoleKolumnPKPiR*>(e->PoleKolumn.get()));
  std::vector<std::string> przyciski;
  for (auto& p : e->Przyciski) przyciski.push_back(p->napis());
  EXPECT_EQ(przyciski, (std::vector<std::string>{"Zapisz", "Anuluj", "Drukuj"}));
  EXPECT_EQ(e->Przyciski[2]->skrotKlawiszowy, klawisz::F(5));
  // A window opened in the accounting month has its document, event and booking
  // dates at today; the e-invoice type is optional before 2026.
  EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 14));
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2024, 3, 14));
  EXPECT_EQ(e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub(), Data(2024, 3, 14));
  EXPECT_FALSE(e->Pole(EdycjaWpisu::TypWefo)->wymagana());
  // The identity is given when the window opens, not when it is saved, so other code can refer to
  // the document while it is still being typed.
  EXPECT_FALSE(e->cUID.empty());
}

// The whole interface by name, as the other modules and code blocks send it.
TEST_P(EdycjaWpisuTest, OperacjeKlasyDostepnePoNazwie) {
  auto e = nowy();
  // Adjacent literals are joined into one string, which is then split at spaces. Each piece but
  // the last must therefore end with a space, or two names would fuse into one that no object
  // understands.
  const std::string operacje =
      "ustawDomyslneWartosciPol kursVAT kursVATTabela kursVatDataTabeli autoDoZaplatyWPU zaleznosciDat numerWefo typWefo "
      "automatycznieWprowadzDowodWewnetrzny moznaZmienicWartoscRozrachunku zRekordem organizujPrzyciski "
      "pobierzNumerDowoduWewnetrznego ustawKolejnyNumerDowoduWewnetrznego wprowadzDowodWewnetrzny typRozliczenia "
      "dodajMozliwoscOdksiegowania wpisPowtorzony ocr naPomin naUsun show zapiszRekord wpiszKwoty razemDoPKPiR TworzPola "
      "setInputFocus SaZmiany ZapiszZmiany PolaWypelnione PolaWypelnioneProcentowe WypelnijPola UaktualnijPolaDlaKlonowania "
      "moznaZmienicRodzajRejestru moznaZmienicKolumnePKPiR ustawOznaczenieDokumentuVat ustawOznaczeniaSpecjalneVat ustawPESEL "
      "ustawRodzajRejestru ZmianaKonta ZmianaKsiegi ZmianaRodzajuRejestru ZmianaZdrowotne ZmianaOstrzezeniaKasowegoPIT "
      "ZmianaKasowyPIT zmianaTypuDokumentuWefo Sumuj UstawieniaRozliczenia WlaczeniePol "
      "WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej zmianaBlokadyRokuKsiegowego identyfikatorDokumentu ustawKontrahenta "
      "ustawDaneKontrahenta ustawNumerDokumentu ustawDate ustawOpis ustawUwagi ustawKwote ustawKwoty ustawKonto "
      "ustawDateOtrzymania ustawDateObowiazkuPodatkowego ustawDateSprzedazy ustawDateKsiegowania ustawDateZdarzeniaGospodarczego "
      "ustawMiesiacZaliczeniaDoVAT poprawnoscDaty ustawKorekta ustawFormePlatnosci ustawTerminZaplaty ustawZaplacono ustawRejestr "
      "ustawKolumnePKPiR ustawNumerEwidencji ustawTypTransakcji ustawOdliczenieVAT ustawDoZaplaty ustawWartoscRozrachunku "
      "ustawWalute ustawKurs ustawKursVAT ustawRodzajRozliczenia ustawUid ustawKasowy uzupelnijUIDJesliBrakuje ustawWefoRef "
      "ustawWefoDataFaktury ustawWefoData ustawWefoTyp ustawBezKupP rodzajRejestru zlyDlug proceduraVATmarza rodzajRozliczenia "
      "dataDokumentu dataZdarzeniaGospodarczego dataObowiazkuPodatkowego dataSprzedazy dataOtrzymania miesiacZaliczeniaDoVAT "
      "rokZaliczeniaDoVAT dataZaliczeniaDoVat razem wartoscRozrachunku wartoscRozrachunkuWyliczona rokKsiegowy miesiacKsiegowy "
      "numerDokumentu nip kontrahent konto opis doZaplaty waluta kurs typTransakcji init recAppend drukuj dokumentMagazynowy "
      "UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego zmianaRozliczenia ksieguj zmianaDatyDokumentu "
      "zmianaDatyKsiegowania zmianaDatyZdarzeniaGospodarczego zmianaTypuTransakcji zmianaDoZaplaty zmianaFormyPlatnosci "
      "zmianaRozliczCalosc zmianaKontrahenta zmianaDanychKontrahenta zmianaZaplacono zmianaOpisuZdarzeniaGospodarczego "
      "aktualizujRozliczCalosc niePodlegaRozliczeniu tylkoRozliczenie ustawKontoKsiegoweAutomatycznie "
      "ustawOpisAutomatycznyGdyGoNieMa ustawOpisAutomatyczny autoFocusPoKoncieIOpisie ustawNotatki podswietlIstotnePola "
      "zmianaWaluty przeliczKwoteWWalucie zmianaKursu zmianaKursuVAT sumujPKPiR dotyczyOkresuZamknietego "
      "dotyczyOkresuZawieszonego pomin usun napewnoSprzedaz napewnoKoszt UstalMiejsceKwotyPrzeliczonejZWaluty "
      "jakBardzoPotrzebujemyWefo";
  for (const auto& n : Podziel(AllTrim(operacje), " ")) EXPECT_TRUE(e->rozumie(n)) << n;
  // These four are asked of the class itself, through metodaKlasy, because they are class methods
  // and need no open window; the long list above is asked of an instance.
  for (const char* n : {"INITCLASS", "identyfikatorDokumentuFunkcja", "istniejaZalaczniki", "usunZalaczniki"})
    EXPECT_TRUE(KlasaONazwie("EdycjaWpisu").metodaKlasy(n)) << n;
  // Only the silent editor is asked for this method, which saves and closes in one call. Posting
  // code that works without a visible window ends with it.
  EXPECT_TRUE(KlasaONazwie("EdycjaWpisuDyskretna").metoda("zapiszIZamknij"));
}

TEST_P(EdycjaWpisuTest, TrybyUstawiajaFlagiPrzedBudowaFormularza) {
  // A preview reports no changes and no filled fields, whatever it shows. Code that asks SaZmiany
  // before closing, or PolaWypelnione before saving, thus finds nothing to do.
  auto p = nowy<EdycjaDziennika>("Podgląd zaksięgowanego dokumentu");
  EXPECT_TRUE(p->podglad());
  EXPECT_FALSE(p->Pole(EdycjaWpisu::Kontrahent)->isEnabled());
  EXPECT_FALSE(p->Pole(EdycjaWpisu::PoOdliczeniach)->isVisible());
  EXPECT_FALSE(p->SaZmiany());
  EXPECT_FALSE(p->PolaWypelnione());

  auto o = nowy<EdycjaDziennikaZMozliwosciaOdksiegowania>("Podgląd", 0, Data(2024, 7, 1));
  EXPECT_EQ(o->dData, Data(2024, 3, 1));  // the date given is ignored
  EXPECT_TRUE(o->Pole(EdycjaWpisu::PoOdliczeniach)->isVisible());
  EXPECT_TRUE(o->Pole(EdycjaWpisu::PoOdliczeniach)->isEnabled());
  EXPECT_EQ(o->maleprzyciski().size(), 2u);  // OCR and un-posting

  auto z = nowy<EdycjaZaksiegowanegoDokumentu>("Edycja zaksięgowanego dokumentu");
  EXPECT_TRUE(z->zaksiegowany());

  auto d = nowy<EdycjaWpisuDyskretna>("Księgowanie");
  EXPECT_TRUE(d->lUkryj);
  // The two silent classes are told apart by the table they aim at: this one at the journal, and
  // the one below, without posting, at the entries.
  EXPECT_EQ(d->cWewnetrznyZbior, "DZIENNIK");
  auto b = nowy<EdycjaWpisuDyskretnaBezKsiegowania>("Księgowanie");
  EXPECT_EQ(b->cWewnetrznyZbior, "WPISY");
}

// The preview that offers un-posting moves the journal row back and closes
// only when the user agreed; declined, it stays open and the row posted.
TEST_P(EdycjaWpisuTest, OdksiegowanieZPodgladu) {
  wpis("DZIENNIK", {{"UID", Wartosc("U-D")}, {"NUMER_DOK", Wartosc("FZ 5")}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"KONTO", Wartosc("401")},
                    {"DZIEN", Wartosc(5)}, {"MIES_KS", Wartosc(3)}});
  // Refusal has to come first. It leaves the row in DZIENNIK, so the second pass can open the same
  // row again; with consent first, the row would already be gone.
  for (bool zgoda : {false, true}) {
    SCOPED_TRACE(zgoda);
    // The area is opened anew in each pass and put on its first row before init, because the
    // window is given both the area and the number of the record it stands on.
    auto obszar = ZrodloObszaru::otworz("DZIENNIK");
    obszar->idzDoPozycji(1);
    auto e = std::make_shared<EdycjaDziennikaZMozliwosciaOdksiegowania>();
    okna_.push_back(e);
    e->init("Podgląd zaksięgowanego dokumentu", obszar, obszar->recNo());
    EXPECT_EQ(e->numerDokumentu(), "FZ 5");
    dialogi_.odpowiedz(zgoda);
    // The un-posting button is the last of the small ones, after OCR. Adding a button behind it
    // would make this line press the wrong one.
    e->maleprzyciski().back()->nacisnij();
    EXPECT_EQ(dialogi_.ostatni(),
              "Dokument FZ 5 dla MEBLEX zostanie umieszczony w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz "
              "odksięgować wybrany dokument?");
    EXPECT_EQ(e->status(), zgoda ? 0 : 1);
    // The two counts must mirror each other: 1 and 0 after refusal, 0 and 1 after consent.
    // Together they show a move, since a plain copy would leave the row in both tables.
    EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), zgoda ? 0 : 1);
    EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND UID={2}", {Wartosc(2024), Wartosc("U-D")}), zgoda ? 1 : 0);
    // After consent the window has closed itself, so only the refused pass has one to destroy.
    // That happens before the area it was opened on is closed.
    if (e->status() == 1) e->destroy();
    obszar->zamknij();
  }
}

TEST_P(EdycjaWpisuTest, FirmaRyczaltowaDostajeZakladkeRyczaltu) {
  // The year set up by the fixture is written again with another tax form, and this must come
  // before nowy, because the panel and the tab caption are chosen while the form is built.
  rokFirmy(2024, {{"RYCZALT", true}});
  auto e = nowy();
  EXPECT_TRUE(e->lRyczalt);
  EXPECT_TRUE(dynamic_cast<PoleKolumnRyczaltu*>(e->PoleKolumn.get()));
  EXPECT_EQ(e->oGrupaZakladek->zakladki()[1]->napis(), "Ryczałt");
}

TEST_P(EdycjaWpisuTest, ResetWartosciProgramowychZostawiaFormularz) {
  auto e = nowy();
  e->ustawKontrahenta(Wartosc("MEBLEX"));
  e->ustawNumerDokumentu("FV 1");
  e->ustawPESEL("44051401458");
  e->ustawTypTransakcji(2);
  e->numerEwidencji = 3;
  // A value set by a program can live in two places: in the form field and in a member that
  // remembers the preset. The reset empties the members, so they cannot leak into the next
  // document, while the typed content of the fields stays.
  e->ustawDomyslneWartosciPol();
  EXPECT_EQ(e->kontrahent(), "MEBLEX");
  EXPECT_EQ(e->numerDokumentu(), "FV 1");
  EXPECT_EQ(e->numerEwidencji, 3);
  EXPECT_TRUE(e->cNumerDokumentu.empty());
  EXPECT_TRUE(e->cPESEL.empty());
  // An absent value, not 0, means that no transaction type was preset, so a caller can still ask
  // for type 0 on purpose.
  EXPECT_FALSE(e->nTypTransakcji.has_value());
  EXPECT_TRUE(e->cUID.empty());
}

// ---------------------------------------------------------------- the programmatic face

// A posting module drives the silent editor only through its setters, by name.
TEST_P(EdycjaWpisuTest, CichyEdytorWypelnionySetteramiZapisujeWpis) {
  Klasa& k = KlasaONazwie("EdycjaWpisuDyskretnaBezKsiegowania");
  // The arguments keep the order of init: title, source area, record, an unused place, and date.
  // The three empty values between title and date must stay, or the date would land in another
  // parameter.
  std::vector<Wartosc> a = {Wartosc("Wprowadzanie dokumentu księgowego"), Wartosc(), Wartosc(), Wartosc(), Wartosc(Data(2024, 3, 10))};
  ObiektPtr e = k.nowy(a);
  auto wyslij = [&](const char* m, std::vector<Wartosc> args) { return e->wyslij(m, args); };
  wyslij("ustawKontrahenta", {Wartosc("MEBLEX")});
  wyslij("ustawNumerDokumentu", {Wartosc("FZ 12/03/2024")});
  wyslij("ustawDate", {Wartosc(Data(2024, 3, 8))});
  wyslij("ustawDateZdarzeniaGospodarczego", {Wartosc(Data(2024, 3, 8))});
  // The second argument keeps the booking date from setting the other dates in motion. The test of
  // this setter further down shows both ways: with true the event date stays, without it the event
  // date can follow.
  wyslij("ustawDateKsiegowania", {Wartosc(Data(2024, 3, 10)), Wartosc(true)});
  wyslij("ustawOpis", {Wartosc("  Zakup materiałów  ")});
  wyslij("ustawUwagi", {Wartosc("pilne")});
  wyslij("ustawKonto", {Wartosc("401")});
  wyslij("ustawRejestr", {Wartosc(5)});
  wyslij("ustawDateOtrzymania", {Wartosc(Data(2024, 3, 9))});
  wyslij("ustawMiesiacZaliczeniaDoVAT", {Wartosc(3), Wartosc("O")});
  // One row holds the rate key, the net amount and the VAT. The key 22 selects the fields NETTO22
  // and VAT22, whatever percentage the amounts imply, and 100.00 + 23.00 gives the 123.00 expected
  // in BRUTTO.
  wyslij("ustawKwoty", {Wartosc::tablica({Wartosc::tablica({Wartosc(22), Wartosc(L("100.00")), Wartosc(L("23.00"))})})});
  // The setter takes the part that is not a cost, while the form shows the part that is. So 20 is
  // stored as BEZKUP_P 20, and the Kup field stands for the remaining 80.
  wyslij("ustawBezKupP", {Wartosc(L("20"))});
  wyslij("WlaczeniePol", {});
  wyslij("ustawKwote", {Wartosc(L("123.00"))});
  EXPECT_EQ(wyslij("kontrahent", {}).tekstLub(""), "MEBLEX");
  EXPECT_EQ(wyslij("nip", {}).tekstLub(""), "7010001453");
  EXPECT_EQ(wyslij("razem", {}).liczbaLub(0), L("123.00"));
  EXPECT_EQ(wyslij("rokKsiegowy", {}).calkowitaLub(0), 2024);
  EXPECT_TRUE(wyslij("zapiszIZamknij", {}).logicznaLub(false));

  EXPECT_EQ(wpisu("FZ 12/03/2024", "NAZWA_SKR").tekstLub(""), "MEBLEX");
  EXPECT_EQ(wpisu("FZ 12/03/2024", "NAZWA_PEL").tekstLub(""), "Meblex sp. z o.o.");
  EXPECT_EQ(wpisu("FZ 12/03/2024", "OPIS").tekstLub(""), "Zakup materiałów");
  EXPECT_EQ(wpisu("FZ 12/03/2024", "UWAGI").tekstLub(""), "pilne");
  EXPECT_EQ(wpisu("FZ 12/03/2024", "KONTO").tekstLub(""), "401");
  EXPECT_EQ(wpisu("FZ 12/03/2024", "REJESTR").calkowitaLub(0), 5);
  EXPECT_EQ(wpisu("FZ 12/03/2024", "DATA").dataLub(), Data(2024, 3, 8));
  // The day comes from the booking date, 10 March, and not from the document date, 8 March, which
  // goes to DATA. The two were chosen apart so that a mix-up would show.
  EXPECT_EQ(wpisu("FZ 12/03/2024", "DZIEN").calkowitaLub(0), 10);
  EXPECT_EQ(wpisu("FZ 12/03/2024", "MIES_KS").calkowitaLub(0), 3);
  EXPECT_EQ(wpisu("FZ 12/03/2024", "DATA_OTRZ").dataLub(), Data(2024, 3, 9));
  EXPECT_EQ(wpisu("FZ 12/03/2024", "MIES_VAT_O").calkowitaLub(0), 3);
  EXPECT_EQ(wpisu("FZ 12/03/2024", "NETTO22").liczbaLub(0), L("100.00"));
  EXPECT_EQ(wpisu("FZ 12/03/2024", "VAT22").liczbaLub(0), L("23.00"));
  EXPECT_EQ(wpisu("FZ 12/03/2024", "BRUTTO").liczbaLub(0), L("123.00"));
  EXPECT_EQ(wpisu("FZ 12/03/2024", "BEZKUP_P").liczbaLub(0), L("20"));
  EXPECT_EQ(wpisu("FZ 12/03/2024", "ROK").calkowitaLub(0), 2024);
  EXPECT_FALSE(wpisu("FZ 12/03/2024", "UID").tekstLub("").empty());
  // The journal must stay empty, because this class saves an entry for later posting and does not
  // post it.
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), 0);
}

TEST_P(EdycjaWpisuTest, CichyEdytorOdrzuconyNieZostawiaOknaAniWpisu) {
  auto e = nowy<EdycjaWpisuDyskretnaBezKsiegowania>("Księgowanie");
  e->ustawKonto(Wartosc("401"));
  e->ustawNumerDokumentu("FZ 1");
  // A refused save still closes the silent window, as the status 0 below shows. That differs from
  // Ok on a visible window, which stays open for correction; with nobody to correct it, an open
  // silent window would only be left behind.
  EXPECT_FALSE(e->zapiszIZamknij());
  EXPECT_EQ(e->status(), 0);
  EXPECT_EQ(dialogi_.ostatni(), "Pole nazwy skróconej kontrahenta nie zostało wypełnione");
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
}

TEST_P(EdycjaWpisuTest, SetteryIgnorujaWartosciNiewlasciwegoRodzaju) {
  auto e = nowy();
  e->ustawDate(Data(2024, 3, 5));
  // An empty document date is ignored and 5 March stays, but an empty event date, a few lines
  // below, is accepted and clears the field. The two setters look alike and must not be merged
  // without keeping this difference.
  e->ustawDate(Data());
  EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 5));
  // Setting the document date also sets the invoice date for the e-invoice, so callers with a
  // different one must call their own setter after this.
  EXPECT_EQ(e->dWefoDataFaktury, Data(2024, 3, 5));
  e->ustawDateZdarzeniaGospodarczego(Data());
  EXPECT_TRUE(e->dataZdarzeniaGospodarczego().pusta());
  e->ustawKonto(Wartosc("401"));
  // An account comes as text. A value of another kind is dropped without a message, and the
  // account chosen before it remains.
  e->ustawKonto(Wartosc(true));
  EXPECT_EQ(e->konto(), "401");
  // The form holds the complement: 100 percent outside the costs leaves 0 in the Kup field.
  e->ustawBezKupP(L("100"));
  EXPECT_EQ(e->wartosc(EdycjaWpisu::Kup).liczbaLub(-1), Liczba(0));
  e->moznaZmienicKolumnePKPiR(false);
  Wartosc przed = e->wartosc(EdycjaWpisu::KolumnaPKPiR);
  // With changes of the column forbidden, the setter leaves the field alone and returns the value
  // it already holds, so the caller can see that 10 was not taken.
  EXPECT_EQ(e->ustawKolumnePKPiR(10), przed);
  e->ustawUid("U-1", 2);
  e->uzupelnijUIDJesliBrakuje();
  // The fill-in method only acts when there is no identity yet. Replacing an existing one would
  // cut the document off from whatever already refers to it.
  EXPECT_EQ(e->cUID, "U-1");
  e->ustawKasowy(true);  // no cash-method box: nothing happens
  EXPECT_EQ(e->Pole(EdycjaWpisu::KasowyPit), nullptr);
}

TEST_P(EdycjaWpisuTest, MiesiacZaliczeniaDoVATPoStronach) {
  struct Przypadek {
    const char* strona;
    Data sprzedaz, zakup;
  };
  const Przypadek przypadki[] = {
      {"", Data(2024, 12, 1), Data(2024, 12, 1)},
      {"S", Data(2024, 12, 1), Data(2024, 3, 1)},
      {"O", Data(2024, 3, 1), Data(2024, 12, 1)},
      {"s", Data(2024, 12, 1), Data(2024, 12, 1)},  // compared exactly: lower case is no side
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.strona);
    auto e = nowy();
    // Both sides start in March, so the second call shows exactly which side it moves: "S" sends
    // the sales month to December and leaves purchases in March, "O" does the reverse, and no side
    // moves both. The results are dates on the first day of the month.
    e->ustawMiesiacZaliczeniaDoVAT(3);
    e->ustawMiesiacZaliczeniaDoVAT(12, p.strona);
    EXPECT_EQ(e->ustawieniaVat()->pobierzDateZaliczeniaDoVatSprzedazy(), p.sprzedaz);
    EXPECT_EQ(e->ustawieniaVat()->pobierzDateZaliczeniaDoVatZakupow(), p.zakup);
  }
}

// ---------------------------------------------------------------- dates

TEST_P(EdycjaWpisuTest, PoprawnoscDatyNieBudujeNiemozliwejDaty) {
  struct Przypadek {
    int rok, miesiac, dzien;
    Data wynik;
  };
  // The day is pulled to the nearest one the month has: 31 April becomes 30 April, 29 February
  // becomes the 28th in 2023 but stays in the leap year 2024, and day 0 becomes 1. A valid day is
  // left alone.
  const Przypadek przypadki[] = {
      {2024, 4, 31, Data(2024, 4, 30)}, {2023, 2, 29, Data(2023, 2, 28)}, {2024, 2, 29, Data(2024, 2, 29)},
      {2024, 3, 0, Data(2024, 3, 1)},   {2024, 5, 15, Data(2024, 5, 15)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wynik.iso());
    auto e = nowy();
    auto* d = e->poleDaty(EdycjaWpisu::DataKsiegowania);
    // The three parts are set one by one, so the control can hold a combination such as 31 April
    // for a moment. Only poprawnoscDaty brings it back to a real date.
    d->pole(PoleDaty::Rok).UstawDana(Wartosc(p.rok));
    d->pole(PoleDaty::Miesiac).UstawDana(Wartosc(p.miesiac));
    d->pole(PoleDaty::Dzien).UstawDana(Wartosc(p.dzien));
    e->poprawnoscDaty();
    EXPECT_EQ(d->PobierzDana().dataLub(), p.wynik);
    // The visible day is checked apart from the whole date, because correcting the date alone
    // would leave the user looking at 31 while 30 is saved.
    EXPECT_EQ(d->pole(PoleDaty::Dzien).PobierzDana().calkowitaLub(0), p.wynik.dzien());
  }
}

TEST_P(EdycjaWpisuTest, ZaleznosciDat) {
  struct Przypadek {
    const char* opis;
    const char* ksiegowanieWg;
    const char* zdarzenieWg;
    const char* wplywWg;
    int rejestr;
    Data nowaDataDokumentu;
    Data ksiegowanie, zdarzenie, wplyw;
  };
  // The event date set apart from its default, so that only the options move it.
  const Data ks0(2024, 3, 14), zd0(2024, 3, 13), wp0(2024, 3, 14);
  // In the chain case the document date 9 March moves the event date, whose change then moves the
  // booking date to 9 March too. In the case where the two options name each other, neither looks
  // at the document date, so both keep 14 and 13 March and the handlers must not loop.
  const Przypadek przypadki[] = {
      {"obie daty wg dokumentu", "daty dokumentu", "daty dokumentu", "", 5, Data(2024, 3, 12), Data(2024, 3, 12), Data(2024, 3, 12), wp0},
      // the event date's handler raises the receipt date to the document date
      {"data innego roku nie zmienia daty księgowania", "daty dokumentu", "daty dokumentu", "", 5, Data(2025, 1, 2), ks0,
       Data(2025, 1, 2), Data(2025, 1, 2)},
      {"łańcuch: zdarzenie wg dokumentu, księgowanie wg zdarzenia", "daty zdarzenia gospodarczego", "daty dokumentu", "", 0,
       Data(2024, 3, 9), Data(2024, 3, 9), Data(2024, 3, 9), wp0},
      {"opcje nazywające się nawzajem kończą się po jednym przejściu", "daty zdarzenia gospodarczego", "daty księgowania", "", 0,
       Data(2024, 3, 9), ks0, zd0, wp0},
      {"zakup: data wpływu wg dokumentu", "", "", "daty dokumentu", 5, Data(2024, 3, 11), ks0, zd0, Data(2024, 3, 11)},
      {"bez rejestru VAT daty VAT nie idą za niczym", "", "", "daty dokumentu", 0, Data(2024, 3, 11), ks0, zd0, wp0},
      {"wielkość liter się liczy", "Daty dokumentu", "DATY DOKUMENTU", "", 5, Data(2024, 3, 12), ks0, zd0, wp0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // All three options are written in every case, also when empty, so that a setting from the
    // previous case cannot shape the next one.
    opcja("KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg", p.ksiegowanieWg);
    opcja("KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg", p.zdarzenieWg);
    opcja("KsiegowoscWprowadzanieDokumentowDataWplywuWg", p.wplywWg);
    auto e = nowy();
    e->ustawRejestr(p.rejestr);
    e->ustawieniaVat()->ustawDateOtrzymania(wp0);
    // Without the second argument the value is only put in place. With true, as in the next line,
    // the change handler runs as after user input. The starting value must go in quietly, or it
    // would set off the chain before the step under test.
    e->pole(EdycjaWpisu::DataZdarzeniaGospodarczego)->UstawDana(Wartosc(zd0));
    e->pole(EdycjaWpisu::DataDokumentu)->UstawDana(Wartosc(p.nowaDataDokumentu), true);
    EXPECT_EQ(e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub(), p.ksiegowanie);
    EXPECT_EQ(e->dataZdarzeniaGospodarczego(), p.zdarzenie);
    EXPECT_EQ(e->ustawieniaVat()->oDataOtrzymania->PobierzDana().dataLub(), p.wplyw);
  }
}

// A new document's dates that come from its document date follow it until
// the user types them otherwise. Without a separate sale date the sale date is
// the date of issue (art. 106e ust. 1 pkt 6 ustawy o VAT) and the tax point
// the day of delivery (art. 19a ust. 1), so the VAT month goes with them; a
// purchase's receipt date and input VAT month likewise. The booking date
// stays in the accounting month the user works in.
TEST_P(EdycjaWpisuTest, DatyDomyslneIdaZaDataDokumentu) {
  // Account 700 brings register 1, the sales side, so the sale date, the tax point and the sales
  // VAT month come into play. The purchase half below uses 401 with register 5.
  KontoKsiegowe s;
  s.konto = "700";
  s.nazwa = "Sprzedaż";
  s.ksiega = 7;
  s.rejestr = 1;
  PlanKont::zapisz(s);
  // April's period on 14 March: every date of a new document starts at 30 April.
  Host().ustawOkres(2024, 4);
  // Typing through the driver counts as the user's own input, which ends the following of that
  // field. The setters are not used for these edits because the rule tested here depends on who
  // changed the date.
  SterownikOkien u;
  const Data k30(2024, 4, 30);
  // Five dates are compared at once, in the order event, sale, tax point, VAT month, booking, so
  // that each step states which ones moved and which stayed.
  struct Daty {
    Data zdarzenie, sprzedaz, obowiazek, msc, ksiegowanie;
    bool operator==(const Daty&) const = default;
  };
  auto sprzedaz = [](EdycjaWpisu& e) {
    // This getter names the sales side "D", while ustawMiesiacZaliczeniaDoVAT takes "S" for it.
    // Purchases are "O" in both.
    return Daty{e.dataZdarzeniaGospodarczego(), e.dataSprzedazy(), e.dataObowiazkuPodatkowego(), e.dataZaliczeniaDoVat("D"),
                e.wartosc(EdycjaWpisu::DataKsiegowania).dataLub()};
  };
  auto e = nowy();
  u.wpisz(*e->poleKonta(), "700");
  ASSERT_EQ(e->rodzajRejestru(), 1);
  EXPECT_TRUE(sprzedaz(*e) == (Daty{k30, k30, k30, Data(2024, 4, 1), k30}));
  // The event, the sale and the tax point go to 20 April. The VAT month is already April and does
  // not change, and the booking date stays at 30 April.
  u.wpisz(*e->pole(EdycjaWpisu::DataDokumentu), "20.04.2024");
  EXPECT_TRUE(sprzedaz(*e) == (Daty{Data(2024, 4, 20), Data(2024, 4, 20), Data(2024, 4, 20), Data(2024, 4, 1), k30}));
  // Going back to 28 March also takes the VAT month to 1 March, while the booking date remains at
  // 30 April.
  u.wpisz(*e->pole(EdycjaWpisu::DataDokumentu), "28.03.2024");
  EXPECT_TRUE(sprzedaz(*e) == (Daty{Data(2024, 3, 28), Data(2024, 3, 28), Data(2024, 3, 28), Data(2024, 3, 1), k30}));
  // Typed by the user: the sale date (with the tax point and VAT month it
  // carries) and the event date stay when the document date changes again.
  u.wpisz(*e->ustawieniaVat()->oDataSprzedazy, "02.04.2024");
  u.wpisz(*e->pole(EdycjaWpisu::DataZdarzeniaGospodarczego), "27.03.2024");
  // Both typed dates hold: the event stays at 27 March, and the sale at 2 April together with its
  // tax point and the VAT month of April. Had they still followed, all would now be in March.
  u.wpisz(*e->pole(EdycjaWpisu::DataDokumentu), "29.03.2024");
  EXPECT_TRUE(sprzedaz(*e) == (Daty{Data(2024, 3, 27), Data(2024, 4, 2), Data(2024, 4, 2), Data(2024, 4, 1), k30}));

  // A purchase: the receipt date and the input VAT month follow until typed.
  auto z = nowy();
  u.wpisz(*z->poleKonta(), "401");
  u.wpisz(*z->pole(EdycjaWpisu::DataDokumentu), "10.04.2024");
  EXPECT_EQ(z->dataOtrzymania(), Data(2024, 4, 10));
  EXPECT_EQ(z->dataZaliczeniaDoVat("O"), Data(2024, 4, 1));
  u.wpisz(*z->pole(EdycjaWpisu::DataDokumentu), "25.03.2024");
  EXPECT_EQ(z->dataOtrzymania(), Data(2024, 3, 25));
  EXPECT_EQ(z->dataZaliczeniaDoVat("O"), Data(2024, 3, 1));
  // The typed receipt date of 3 April takes the input VAT month to April, and the next change of
  // the document date may move neither of them.
  u.wpisz(*z->ustawieniaVat()->oDataOtrzymania, "03.04.2024");
  u.wpisz(*z->pole(EdycjaWpisu::DataDokumentu), "26.03.2024");
  EXPECT_EQ(z->dataOtrzymania(), Data(2024, 4, 3));
  EXPECT_EQ(z->dataZaliczeniaDoVat("O"), Data(2024, 4, 1));

  // A stored document's dates were chosen: none follows its document date.
  u.wpisz(*z->poleKlienta(), "MEBLEX");
  u.wpisz(*z->pole(EdycjaWpisu::NumerDokumentu), "FZ 1");
  // A saved row is needed for the last part, so the purchase gets what the save demands: a
  // partner, a number and amounts. The sales window above is never saved, which makes this the
  // only row in the table.
  z->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("50")), Wartosc(L("11.50"))}});
  ASSERT_TRUE(z->Ok()) << dialogi_.ostatni();
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  DbGoTop();
  const long rekord = RecNo();
  ZamknijZbior();
  auto p = nowy("Edycja wprowadzanego dokumentu", rekord);
  // At the save the document date was 26 March and the event date had followed it there. After
  // reopening, the same edit that would move it in a new document, to 27 March, leaves it alone.
  EXPECT_EQ(p->dataZdarzeniaGospodarczego(), Data(2024, 3, 26));
  u.wpisz(*p->pole(EdycjaWpisu::DataDokumentu), "27.03.2024");
  EXPECT_EQ(p->dataZdarzeniaGospodarczego(), Data(2024, 3, 26));
  EXPECT_EQ(p->dataOtrzymania(), Data(2024, 4, 3));
}

TEST_P(EdycjaWpisuTest, ZmianaDatyZdarzeniaPodnosiDateWplywu) {
  auto e = nowy();
  e->ustawRejestr(5);
  e->ustawDate(Data(2024, 3, 10));
  // The limit is the document date, 10 March, and not the event date. A receipt on 3 March is
  // raised to the 10th, one on 15 March is already later and stays.
  for (auto [wplyw, wynik] : {std::pair{Data(2024, 3, 3), Data(2024, 3, 10)}, std::pair{Data(2024, 3, 15), Data(2024, 3, 15)}}) {
    e->ustawieniaVat()->ustawDateOtrzymania(wplyw);
    // Two different event dates are set in turn because the second pass begins with 1 March in the
    // field. Going through 2 March makes sure that a real change takes place in both passes.
    e->pole(EdycjaWpisu::DataZdarzeniaGospodarczego)->UstawDana(Wartosc(Data(2024, 3, 2)), true);
    e->pole(EdycjaWpisu::DataZdarzeniaGospodarczego)->UstawDana(Wartosc(Data(2024, 3, 1)), true);
    EXPECT_EQ(e->dataOtrzymania(), wynik);
  }
}

TEST_P(EdycjaWpisuTest, DataKsiegowaniaZSetteraUruchamiaZaleznosciAlboPoprawia) {
  opcja("KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg", "daty księgowania");
  auto e = nowy();
  // With true the setter leaves the event date at its starting 14 March although the option ties
  // it to the booking date. Two lines on, without the argument, the event date follows to 21
  // March.
  e->ustawDateKsiegowania(Data(2024, 3, 20), true);
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2024, 3, 14));
  e->ustawDateKsiegowania(Data(2024, 3, 21));
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2024, 3, 21));
}

// ---------------------------------------------------------------- filling, cloning, changes

struct Dokument {
  // The first two pairs in pola must be the document number and the partner's short name, since
  // the test reads them by position; the remaining pairs may come in any order. The flag ryczalt
  // chooses the tax form for the year, and opis labels a failure.
  const char* opis;
  bool ryczalt;
  std::vector<std::pair<const char*, Wartosc>> pola;
};

TEST_P(EdycjaWpisuTest, WypelnienieIKlonowanieDokumentow) {
  // The amounts in foreign currency are round ones: 398.76 is 100 at 3.9876 and 430 is 100 at 4.3.
  // The first document is settled in full, with WARTOSC_R equal to WARTOSC_Z, which matters for
  // its copy at the end of the test.
  const std::vector<Dokument> dokumenty = {
      {"krajowy zakup", false,
       {{"NUMER_DOK", Wartosc("FZ 1")}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"KONTO", Wartosc("401")}, {"REJESTR", Wartosc(5)},
        {"NETTO22", Wartosc(L("100"))}, {"VAT22", Wartosc(L("23"))}, {"BRUTTO", Wartosc(L("123"))}, {"ROZL_TYP", Wartosc(2)},
        {"WARTOSC_R", Wartosc(L("123"))}, {"WARTOSC_Z", Wartosc(L("123"))}, {"FORMA_P", Wartosc("przelew")},
        {"WEFO_REF", Wartosc("7010001453-20240305-0123456789AB-CD")},
        // a purchase has no sales side
        {"DATA_DOST", Wartosc(Data())}, {"DATA_SPRZ", Wartosc(Data())}, {"MIES_VAT_D", Wartosc(0)}, {"ROK_VAT_D", Wartosc(0)}}},
      {"w walucie obcej", false,
       {{"NUMER_DOK", Wartosc("INV 7")}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"KONTO", Wartosc("401")}, {"WALUTA", Wartosc("USD")},
        {"KURS", Wartosc(L("3.9876"))}, {"TABELA", Wartosc("050/A/NBP/2024")}, {"KURSV", Wartosc(L("3.9"))}, {"BRUTTO", Wartosc(L("398.76"))}}},
      {"w euro z kursem EUR", false,
       {{"NUMER_DOK", Wartosc("OSS 3")}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"KONTO", Wartosc("401")}, {"WALUTA", Wartosc("EUR")},
        {"KURS", Wartosc(L("4.3"))}, {"TABELA", Wartosc("050/A/NBP/2024")}, {"BRUTTO", Wartosc(L("430"))}}},
      {"ryczałt", true,
       {{"NUMER_DOK", Wartosc("R 1")}, {"NAZWA_SKR", Wartosc("MEBLEX")}, {"KONTO", Wartosc("401")}, {"BRUTTO", Wartosc(L("1000"))},
        {"UWAGI", Wartosc("uwaga")}, {"NOTATKI", Wartosc("notatka")}}},
      // a partner from outside the card file keeps the data its document holds
      {"księga z kolumną", false,
       {{"NUMER_DOK", Wartosc("K 1")}, {"NAZWA_SKR", Wartosc("JAN")}, {"KONTO", Wartosc("401")}, {"BRUTTO", Wartosc(L("250"))},
        {"BEZKUP_P", Wartosc(L("25"))}, {"BEZODL_P", Wartosc(L("25"))}, {"NAZWA_PEL", Wartosc("Jan Nowak")}, {"NIP", Wartosc("")},
        {"ADRES", Wartosc("ul. Polna 1")}, {"KOD", Wartosc("")}, {"MIASTO", Wartosc("Kraków")}}},
  };
  for (const auto& d : dokumenty) {
    SCOPED_TRACE(d.opis);
    // The tax form is written for every document, so the one after the RYCZALT document gets its
    // own setting back.
    rokFirmy(2024, {{"RYCZALT", d.ryczalt}});
    std::string numer = d.pola[0].second.tekst();
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    // The row is written straight to the table and not through the editor. Thus loading is tested
    // against known field values, and an error made alike in saving and loading cannot cancel
    // itself out.
    ASSERT_TRUE(RECAPPEND());
    FieldPut("UID", Wartosc("UID-" + numer));
    FieldPut("DATA", Wartosc(Data(2024, 3, 5)));
    FieldPut("DZIEN", Wartosc(6));
    FieldPut("MIES_KS", Wartosc(3));
    for (const char* n : {"DATA_ZDAR", "DATA_OTRZ", "DATA_SPRZ", "DATA_DOST"}) FieldPut(n, Wartosc(Data(2024, 3, 5)));
    for (const char* n : {"MIES_VAT", "MIES_VAT_D", "MIES_VAT_O"}) FieldPut(n, Wartosc(3));
    for (const char* n : {"ROK_VAT", "ROK_VAT_D", "ROK_VAT_O"}) FieldPut(n, Wartosc(2024));
    // A saved document carries its partner's data as the card file had them.
    auto karta = KartotekaKlientow::znajdz("MEBLEX");
    for (auto [n, w] : {std::pair{"NAZWA_PEL", karta->nazwaPel}, {"NIP", karta->nip}, {"NIP_KOD", karta->nipKod}, {"ADRES", karta->adres},
                        {"KOD", karta->kod}, {"MIASTO", karta->miasto}, {"KRAJ", karta->krajKod}})
      FieldPut(n, Wartosc(w));
    // The document's own fields go in last because they override the general values above. The
    // domestic purchase empties its sales dates this way, and JAN replaces the data of MEBLEX with
    // his own.
    for (auto& [n, w] : d.pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    // The number is taken while the area still stands on the new row. After the area is closed
    // there is no current record to ask.
    long rekord = RecNo();
    ZamknijZbior();

    Diagnostyka::wlacz(true);
    std::string slad;
    // SaZmiany writes the name of a differing field to the diagnostics, and these lines are
    // collected so that a failure below says which field it was. The collector refers to the local
    // slad, so diagnostics must be off before slad goes out of scope.
    Diagnostyka::ustawUjscie([&slad](const std::string& l) {
      if (l.find("SaZmiany ") != std::string::npos) slad += l + "\n";
    });
    auto e = nowy<EdycjaWpisu>("Edycja wprowadzanego dokumentu", rekord);
    EXPECT_EQ(e->cUID, "UID-" + numer);
    EXPECT_EQ(e->numerDokumentu(), numer);
    EXPECT_EQ(e->kontrahent(), d.pola[1].second.tekst());
    EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 5));
    // The booking date is not stored as one field: day 6 from DZIEN and month 3 from MIES_KS,
    // within the year 2024, give 6 March.
    EXPECT_EQ(e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub(), Data(2024, 3, 6));
    for (auto& [n, w] : d.pola) {
      if (std::string(n) == "BRUTTO") { EXPECT_EQ(e->razem(), w.liczba()); }
      if (std::string(n) == "WALUTA") {
        EXPECT_EQ(e->waluta(), w.tekst());
        EXPECT_TRUE(e->Pole(EdycjaWpisu::Kurs)->isVisible());
      }
      if (std::string(n) == "KURS") { EXPECT_EQ(e->kurs(), w.liczba()); }
      if (std::string(n) == "ROZL_TYP") { EXPECT_EQ(e->PoleJako<PoleZwijane>(EdycjaWpisu::RodzajRozrachunku)->PobierzZawartosc(), "Zobowiązanie"); }
      // The stored share is the part left out, and the form shows the rest: 25 in the row becomes
      // 75 here, and likewise for the VAT deduction in the next line.
      if (std::string(n) == "BEZKUP_P") { EXPECT_EQ(e->wartosc(EdycjaWpisu::Kup).liczbaLub(0), L("75")); }
      if (std::string(n) == "BEZODL_P") { EXPECT_EQ(e->ustawieniaVat()->oOdliczenieVAT->PobierzDana().liczbaLub(0), L("75")); }
      // The address line is joined from street, postal code and city. The code is empty here, and
      // the single space in the expected text shows that an empty part leaves no gap.
      if (std::string(n) == "MIASTO") { EXPECT_EQ(e->wartosc(EdycjaWpisu::Adres).tekstLub(""), "ul. Polna 1 Kraków"); }
      if (std::string(n) == "WEFO_REF") {
        EXPECT_EQ(e->cWefoRef, w.tekst());
        // A document that already has an e-invoice number must keep it, so the field is locked
        // against typing.
        EXPECT_FALSE(e->Pole(EdycjaWpisu::NumerWefo)->isEnabled());
      }
    }
    EXPECT_EQ(e->lRyczalt, d.ryczalt);
    // Nothing typed: no change; one character: a change.
    EXPECT_FALSE(e->SaZmiany()) << slad;
    Diagnostyka::wlacz(false);
    e->pole(EdycjaWpisu::Uwagi)->UstawDana(Wartosc(e->wartosc(EdycjaWpisu::Uwagi).tekstLub("") + "x"));
    EXPECT_TRUE(e->SaZmiany());
    // Taking the added character away again must clear the change. The comparison is thus made
    // with the stored record, and is no flag that stays up after the first edit.
    e->pole(EdycjaWpisu::Uwagi)->UstawDana(Wartosc(e->wartosc(EdycjaWpisu::Uwagi).tekstLub("").substr(0, e->wartosc(EdycjaWpisu::Uwagi).tekstLub("").size() - 1)));
    EXPECT_FALSE(e->SaZmiany());

    // The copy is a new document: a new identity, no e-invoice number.
    e->UaktualnijPolaDlaKlonowania();
    // Without a record number the save appends a row. If the old number were left, the copy would
    // overwrite its source, and the count below would be 1 and not 2.
    e->Rekord = 0;
    EXPECT_NE(e->cUID, "UID-" + numer);
    EXPECT_EQ(e->nUID_SYNC, 0);
    EXPECT_TRUE(e->cWefoRef.empty());
    EXPECT_TRUE(e->numerWefo().empty());
    dialogi_.odpowiedz(true);  // the copy repeats its source's number: saved all the same
    EXPECT_TRUE(e->Ok()) << dialogi_.ostatni();
    EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc(numer)}), 2);
    // The source of FZ 1 keeps its e-invoice number, so only the copy lacks one. The other
    // documents never had one, so source and copy both count.
    EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2} AND WEFO_REF={3}", {Wartosc(2024), Wartosc(numer), Wartosc("")}),
              numer == "FZ 1" ? 1 : 2);
    // The paid amount stays only when the whole was settled.
    if (numer == "FZ 1") {
      // FZ 1 was settled with 123 of 123, so the copy keeps the paid amount and both rows match.
      EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2} AND WARTOSC_Z={3}",
                    {Wartosc(2024), Wartosc(numer), Wartosc(L("123"))}),
                2);
    }
  }
}

TEST_P(EdycjaWpisuTest, ZapisanyWpisOtwartyPonownieNieMaZmian) {
  auto e = nowy();
  e->ustawKontrahenta(Wartosc("MEBLEX"));
  e->ustawKonto(Wartosc("401"));
  // Setting the account by program does not stand in for the user's choice, so its handler is
  // called by hand. It brings in the account's register, which the saved row must then show as 5.
  e->ZmianaKonta();
  e->ustawNumerDokumentu("FZ 9");
  e->ustawieniaVat()->ustawDateOtrzymania(Data(2024, 3, 14));
  // The gross amount is not given; it follows from the rows as 50 + 11.50 = 61.50 and is checked
  // in the saved row.
  e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("50")), Wartosc(L("11.50"))}});
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(wpisu("FZ 9", "BRUTTO").liczbaLub(0), L("61.50"));
  EXPECT_EQ(wpisu("FZ 9", "REJESTR").calkowitaLub(0), 5);

  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  DbGoTop();
  long rekord = RecNo();
  ZamknijZbior();
  auto p = nowy<EdycjaWpisu>("Edycja wprowadzanego dokumentu", rekord);
  std::string slad;
  Diagnostyka::wlacz(true);
  Diagnostyka::ustawUjscie([&slad](const std::string& l) {
    if (l.find("SaZmiany ") != std::string::npos) slad += l;
  });
  // A freshly loaded document must compare as unchanged, or closing the window would ask about
  // saving when nothing was typed. This time the row was written by the editor itself, so saving
  // and loading are tested as a pair.
  EXPECT_FALSE(p->SaZmiany()) << slad;
  Diagnostyka::wlacz(false);
  p->pole(EdycjaWpisu::NumerDokumentu)->UstawDana(Wartosc("FZ 9a"));
  EXPECT_TRUE(p->SaZmiany());
}

// The VAT and column panels read and write the edited entry's record: a list
// open on the same table meanwhile, another document current and its area
// selected, changes neither what they show nor what they compare.
TEST_P(EdycjaWpisuTest, PaneleCzytajaWpisOknaANieWybranyObszar) {
  KontoKsiegowe k;
  k.konto = "403";
  k.nazwa = "Pozostałe wydatki";
  k.rejestr = 5;
  k.ksiega = KolumnaKsiazki::PozostaleWydatki;
  PlanKont::zapisz(k);
  // The amounts of the two documents differ in every field, so a panel that read the wrong record
  // would show 200 or 46 and could not pass by chance.
  for (const auto& [numer, netto, vat] : {std::tuple{"FZ 1", "50", "11.50"}, std::tuple{"FZ 2", "200", "46"}}) {
    auto e = nowy();
    e->ustawKontrahenta(Wartosc("MEBLEX"));
    e->ustawKonto(Wartosc("403"));
    e->ZmianaKonta();
    e->ustawNumerDokumentu(numer);
    e->ustawieniaVat()->ustawDateOtrzymania(Data(2024, 3, 14));
    e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L(netto)), Wartosc(L(vat))}});
    ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  }
  // Record numbers are looked up by document number after both saves, so the test does not depend
  // on the order of rows in the table.
  std::map<std::string, long> rekordy;
  {
    KontekstZbioru kz;
    OTWORZZBIOR("WPISY");
    for (DbGoTop(); !Eof(); DbSkip()) rekordy[AllTrim(FieldGet("NUMER_DOK").tekstLub(""))] = RecNo();
    ZamknijZbior();
  }
  auto e = nowy<EdycjaWpisu>("Edycja wprowadzanego dokumentu", rekordy.at("FZ 1"));
  auto* kolumny = dynamic_cast<PoleKolumnPKPiR*>(e->PoleKolumn.get());
  ASSERT_TRUE(kolumny);
  auto kolumna = [&]() {
    for (auto& w : kolumny->pozycjaKolumny())
      if (w->Ksiega() == KolumnaKsiazki::PozostaleWydatki) return w->PobierzDana();
    // A missing row gives -1, which cannot be taken for an amount of 0 standing in an existing
    // row.
    return L("-1");
  };
  ASSERT_EQ(kolumna(), L("50"));

  KontekstZbioru kz;
  auto lista = ZrodloObszaru::otworz("WPISY");
  lista->idzDoRekordu(rekordy.at("FZ 2"));
  lista->wybierz();
  // This makes sure that the trap is set: the selected area really stands on FZ 2. Otherwise the
  // checks below would pass without proving anything.
  ASSERT_EQ(FieldGet("NETTO22").liczbaLub(0), L("200"));
  EXPECT_FALSE(e->PoleStawekVAT_->SaZmiany());
  EXPECT_FALSE(kolumny->SaZmiany());
  // The panels are loaded again while the other document is current. Sumuj comes after loading
  // because the totals are worked out from the rows just filled.
  e->PoleStawekVAT_->WypelnijPola();
  e->PoleStawekVAT_->Sumuj();
  kolumny->WypelnijPola();
  EXPECT_EQ(e->PoleStawekVAT_->RazemNetto(), L("50"));
  EXPECT_EQ(e->PoleStawekVAT_->RazemVat(), L("11.50"));
  EXPECT_EQ(kolumna(), L("50"));
  // The panels must not move the list either: after their reading it still stands on the record
  // the user had chosen.
  EXPECT_EQ(lista->recNo(), rekordy.at("FZ 2"));
  lista->zamknij();
}

// The entry's field table drives the window's load, save and comparison and
// the registers' copies. Every field it names is one of the entry table's (a
// misspelt name would be copied by no register and read by no window), a
// field the window saves it also compares, and a saved document changed in
// any one compared field alone is seen changed, named by that field.
TEST_P(EdycjaWpisuTest, PolaWpisuZapisywaneSaPorownywaneIKopiowane) {
  using P = PoleWpisuKsiegowego;
  // The set named wpisu hides the fixture's helper of the same name inside this test, so stored
  // values are read here with FieldGet instead.
  std::set<std::string> wpisu, nazwy;
  for (const auto& p : PolaWpisu()) wpisu.insert(p.nazwa);
  for (const auto& p : PolaWpisuKsiegowego()) {
    SCOPED_TRACE(p.nazwa);
    // The insert fails for a name already seen, so a field listed twice in the table is reported.
    EXPECT_TRUE(nazwy.insert(p.nazwa).second);
    EXPECT_EQ(wpisu.count(p.nazwa), 1u);
    if (p.ma(P::Zapisywane)) {
      EXPECT_TRUE(p.ma(P::Porownywane) || p.ma(P::PorownywaneZVat));
    }
    if (p.ma(P::Wczytywane) || p.ma(P::Zapisywane) || p.ma(P::Porownywane)) {
      // Loading, saving and comparing go through a control, so a field with any of these flags
      // needs a slot. A field without one has to be copied somewhere, or its line in the table
      // would serve nothing.
      EXPECT_NE(p.slot, SlotWpisu::Brak);
    }
    if (p.slot == SlotWpisu::Brak) {
      EXPECT_TRUE(p.ma(P::Kopiowane) || p.ma(P::KopiowaneDoVat) || p.ma(P::KopiowaneDoRyczaltu));
    }
  }

  auto e = nowy();
  e->ustawKontrahenta(Wartosc("MEBLEX"));
  e->ustawKonto(Wartosc("401"));
  e->ZmianaKonta();
  e->ustawNumerDokumentu("FZ 9");
  e->ustawieniaVat()->ustawDateOtrzymania(Data(2024, 3, 14));
  e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("50")), Wartosc(L("11.50"))}});
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  long rekord = 0;
  {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    DbGoTop();
    rekord = RecNo();
    ZamknijZbior();
  }
  // One window stays open through the whole loop while the row beneath it is changed. This works
  // because SaZmiany compares the form with the record as it is stored at that moment.
  auto w = nowy<EdycjaWpisu>("Edycja wprowadzanego dokumentu", rekord);
  ASSERT_FALSE(w->SaZmiany());

  // Another value of the same kind; a text's first character changes, so that a full-width text stays within its width.
  const auto inna = [](const Wartosc& v) {
    // Each kind of value gets a neighbour that surely differs: "401" becomes "x01", a text
    // starting with x starts with y, a number grows by 1, and a date moves to the next day. An
    // empty text or date gets a fixed value instead.
    if (v.jestTekst()) {
      std::string t = AllTrim(v.tekst());
      if (t.empty()) return Wartosc("x");
      t[0] = t[0] == 'x' ? 'y' : 'x';
      return Wartosc(t);
    }
    if (v.jestLiczba()) return Wartosc(v.liczba() + Liczba(1));
    if (v.jestData()) return Wartosc(v.data().pusta() ? Data(2024, 1, 1) : v.data() + 1);
    if (v.jestLogiczna()) return Wartosc(!v.logiczna());
    return Wartosc("x");
  };
  // The write is locked, committed and closed at once, so the window sees the new value on its
  // next comparison. The lambda returns nothing because ASSERT_TRUE can only be used in such a
  // function.
  const auto zapisz = [&](const std::string& pole, const Wartosc& v) {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    DbGoto(rekord);
    ASSERT_TRUE(RECLOCK());
    FieldPut(pole, v);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  };
  // The partner's field compares the partner's data the document carries, its NIP among them, before anything else.
  const std::map<SlotWpisu, std::string> nazwyGrup = {
      {SlotWpisu::StawkiVat, "VAT"}, {SlotWpisu::Kolumny, "K_n"}, {SlotWpisu::OznaczeniaSpecjalne, "GTU"}, {SlotWpisu::Nip, "NAZWA_SKR"}};
  std::set<SlotWpisu> grupy;
  for (const auto& p : PolaWpisuKsiegowego()) {
    if (!p.ma(P::Porownywane) && !p.ma(P::PorownywaneZVat)) continue;
    // The cash-method box is only built for some companies. Without it the window has nothing to
    // compare this field with, so a change could not be seen.
    if (p.slot == SlotWpisu::KasowyPit && !w->pole(EdycjaWpisu::KasowyPit)) continue;
    // A group is tried by its first field.
    if (nazwyGrup.count(p.slot) && !grupy.insert(p.slot).second) continue;
    SCOPED_TRACE(p.nazwa);
    Wartosc byla;
    {
      KontekstZbioru k;
      OTWORZZBIOR("WPISY");
      DbGoto(rekord);
      byla = FieldGet(p.nazwa);
      ZamknijZbior();
    }
    zapisz(p.nazwa, inna(byla));
    std::string slad;
    Diagnostyka::wlacz(true);
    Diagnostyka::ustawUjscie([&slad](const std::string& l) {
      // Only the last line is kept, by assignment and not by adding, since the check below looks
      // at how it ends.
      if (l.find("SaZmiany ") != std::string::npos) slad = l;
    });
    EXPECT_TRUE(w->SaZmiany());
    Diagnostyka::wlacz(false);
    const std::string nazwa = nazwyGrup.count(p.slot) ? nazwyGrup.at(p.slot) : p.nazwa;
    // The diagnostic line may begin with other text, so only its end is compared; 9 is the length
    // of "SaZmiany " with its space. The size is tested first because subtracting from a shorter
    // unsigned length would wrap round.
    EXPECT_TRUE(slad.size() >= nazwa.size() + 9 && slad.substr(slad.size() - nazwa.size() - 9) == "SaZmiany " + nazwa) << slad;
    // The old value goes back before the next field, and the comparison must then find no change.
    // Without this, later fields would be tested on top of earlier differences.
    zapisz(p.nazwa, byla);
    EXPECT_FALSE(w->SaZmiany());
  }
}

// A column the user types wins over the account's. The account brings its
// column 13 (other expenses) and with it the panel's rows of the costs, so
// that 50.00 can be typed in column 11 (side costs of purchase: the PKPiR
// regulation, Dz.U. 2019 poz. 2544, columns 11 and 13); the amount stays
// there when the VAT register is chosen afterwards and the rows are built
// again, and column 13 takes only what is left of the book's 50.00 net
// (23 % VAT of 11.50 deducted, so no cost: art. 23 ust. 1 pkt 43 ustawy o PIT).
TEST_P(EdycjaWpisuTest, KwotaWpisanaWKolumnieZostajeWNiejPoZmianachDokumentu) {
  KontoKsiegowe k;
  k.konto = "403";
  k.nazwa = "Pozostałe wydatki";
  // The account has a column but no register here, so choosing the register later is a separate
  // step that rebuilds the rows after the user has already typed an amount.
  k.ksiega = KolumnaKsiazki::PozostaleWydatki;
  PlanKont::zapisz(k);
  SterownikOkien u;
  auto e = nowy();
  u.wpisz(*e->poleKlienta(), "MEBLEX");
  u.wpisz(*e->pole(EdycjaWpisu::NumerDokumentu), "FK 1");
  u.wpisz(*e->pole(EdycjaWpisu::DataDokumentu), "14.03.2024");
  u.wpisz(*e->poleKonta(), "403");
  // The row is searched for at each use and never kept, because changing the register builds the
  // rows again and an old pointer would then refer to a row that no longer exists.
  auto wiersz = [&e](int kolumna) -> PozycjaKolumny* {
    for (auto& w : e->PoleKolumn->pozycjaKolumny())
      if (w->Ksiega() == kolumna) return w.get();
    return nullptr;
  };
  ASSERT_EQ(e->wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(0), KolumnaKsiazki::PozostaleWydatki);
  ASSERT_TRUE(wiersz(KolumnaKsiazki::KosztyUboczne));
  ASSERT_TRUE(wiersz(KolumnaKsiazki::KosztyUboczne)->wlaczona());
  e->oGrupaZakladek->wybierz(2);
  u.wpisz(*wiersz(KolumnaKsiazki::KosztyUboczne)->oWartosc, "50");
  e->pole(EdycjaWpisu::RejestrVat)->UstawDana(Wartosc(5), true);
  ASSERT_EQ(e->rodzajRejestru(), 5);
  EXPECT_EQ(wiersz(KolumnaKsiazki::KosztyUboczne)->PobierzDana(), L("50"));
  e->PoleStawekVAT_->WpiszKwoty(std::vector<std::vector<Wartosc>>{{Wartosc(22), Wartosc(L("50")), Wartosc(L("11.50"))}});
  EXPECT_EQ(wiersz(KolumnaKsiazki::KosztyUboczne)->PobierzDana(), L("50"));
  // The typed 50 in the side-costs column already uses up the whole net amount, 50 - 50 = 0, so
  // nothing is left for the account's column.
  EXPECT_EQ(wiersz(KolumnaKsiazki::PozostaleWydatki)->PobierzDana(), L("0"));
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  // The account's column remains the column of the document, although the amount itself stands in
  // K_11. Code that reads KSIEGA alone would not learn where the money went.
  EXPECT_EQ(wpisu("FK 1", "KSIEGA").calkowitaLub(0), KolumnaKsiazki::PozostaleWydatki);
  EXPECT_EQ(wpisu("FK 1", "K_11").liczbaLub(-1), L("50"));
  EXPECT_EQ(wpisu("FK 1", "K_14").liczbaLub(-1), L("0"));
}

TEST_P(EdycjaWpisuTest, RekordUzywanyNaInnymStanowiskuNieJestZapisany) {
  int64_t id = wpis("WPISY", {{"UID", Wartosc("U-7")}, {"NUMER_DOK", Wartosc("FZ 7")}, {"NAZWA_SKR", Wartosc("MEBLEX")},
                              {"KONTO", Wartosc("401")}, {"DZIEN", Wartosc(5)}, {"MIES_KS", Wartosc(3)}, {"BRUTTO", Wartosc(L("10"))}});
  auto e = nowy<EdycjaWpisu>("Edycja wprowadzanego dokumentu", rekordWpisu(id));
  e->pole(EdycjaWpisu::Uwagi)->UstawDana(Wartosc("zmiana"));
  {
    // The lock lasts only for this inner block. It is released at the closing brace, before the
    // row is read back to show that nothing was written.
    auto inne = InneStanowisko::blokadaRekordu("WPISY", id);
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać dokumentu FZ 7 – rekord jest używany na innym stanowisku.");
  // The window stays open after the refusal, so the user's changes are not lost and the save can
  // be tried again.
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(wpisu("FZ 7", "UWAGI").tekstLub(""), "");
}

// The list under a modeless window may move on; the save still writes the edited record.
TEST_P(EdycjaWpisuTest, ZapisTrafiaWEdytowanyRekordGdyListaSiePrzesunela) {
  for (const char* n : {"FZ 11", "FZ 12"})
    wpis("WPISY", {{"UID", Wartosc(std::string("U-") + n)}, {"NUMER_DOK", Wartosc(n)}, {"NAZWA_SKR", Wartosc("MEBLEX")},
                   {"KONTO", Wartosc("401")}, {"DZIEN", Wartosc(5)}, {"MIES_KS", Wartosc(3)}});
  auto lista = ZrodloObszaru::otworz("WPISY");
  lista->idzDoPozycji(1);
  auto e = std::make_shared<EdycjaWpisu>();
  okna_.push_back(e);
  // The window is built by hand and not through nowy, because it has to share the area with the
  // list. With an area of its own, moving the list could not disturb it.
  e->init("Edycja wprowadzanego dokumentu", lista, lista->recNo());
  // The number is asked of the window, because which of the two documents comes first in the list
  // is not fixed here. The checks at the end work for either.
  std::string numer = e->numerDokumentu();
  lista->idzDoPozycji(2);
  e->pole(EdycjaWpisu::Uwagi)->UstawDana(Wartosc("poprawione"));
  dialogi_.odpowiedz(true);  // no amount: saved all the same
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(wpisu(numer, "UWAGI").tekstLub(""), "poprawione");
  EXPECT_EQ(wpisu(numer == "FZ 11" ? "FZ 12" : "FZ 11", "UWAGI").tekstLub(""), "");
  lista->zamknij();
}

TEST_P(EdycjaWpisuTest, WalidacjaPolWymaganych) {
  struct Przypadek {
    std::function<void(EdycjaWpisu&)> ustaw;
    const char* komunikat;
    int slot;
  };
  // Each case fills in more than the one before, so the messages also show the order of the
  // checks: partner, account, document number, share of costs, and last the settlement. A new
  // check has to take its place in that order.
  const Przypadek przypadki[] = {
      {[](EdycjaWpisu&) {}, "Pole nazwy skróconej kontrahenta nie zostało wypełnione", 4},
      {[](EdycjaWpisu& e) { e.ustawKontrahenta(Wartosc("MEBLEX"), false); }, "Pole numeru konta księgowego nie zostało wypełnione", 3},
      {[](EdycjaWpisu& e) {
         e.ustawKontrahenta(Wartosc("MEBLEX"), false);
         e.ustawKonto(Wartosc("401"));
       },
       "Pole numer dokumentu nie zostało wypełnione", 5},
      {[](EdycjaWpisu& e) {
         e.ustawKontrahenta(Wartosc("MEBLEX"), false);
         e.ustawKonto(Wartosc("401"));
         e.ustawNumerDokumentu("FZ 2");
         // A share of 120 lies above the upper limit of 100. The value is accepted by the field
         // and stopped only when the document is saved.
         e.pole(EdycjaWpisu::Kup)->UstawDana(Wartosc(L("120")));
       },
       "Wartość zaliczenia do KUP nie może być mniejsza niż 0% i większa niż 100%", 37},
      {[](EdycjaWpisu& e) {
         e.ustawKontrahenta(Wartosc("MEBLEX"), false);
         e.ustawKonto(Wartosc("401"));
         e.ZmianaKonta();
         e.ustawNumerDokumentu("FZ 2");
         // Type 2 asks for a settlement while no amount has been entered, so this is a conflict
         // between two fields, and not an empty field as in the first cases.
         e.ustawRodzajRozliczenia(2);
       },
       "Nie można utworzyć rozrachunku z kwotą zerową. Wprowadź kwotę lub ustaw rodzaj rozrachunku na \"Nie podlega rozrachunkom\".", 29},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    auto e = nowy();
    p.ustaw(*e);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(dialogi_.ostatni(), p.komunikat);
    EXPECT_EQ(e->status(), 1);
    // The focus may sit in a part of a compound control, such as the edit box inside the partner
    // field. The search therefore climbs through the parents until it meets the expected slot, and
    // ends with null if it is elsewhere.
    Kontrolka* f = e->fokus();
    while (f && f != e->Pole(p.slot)) f = f->rodzic();
    EXPECT_EQ(f, e->Pole(p.slot));
  }
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
}

// ---------------------------------------------------------------- partner automation

// Choosing a partner fills the entry from the partner's card; the automation
// touches no storage of its own, so one storage is enough.
class AutomatykaWpisuTest : public EdycjaWpisuTest {
 protected:
  void SetUp() override {
    EdycjaWpisuTest::SetUp();
    // The two accounts differ in the flag tp: 403 is marked as related and 402 is not, which lets
    // the cases tell a marking that comes from the account from one that comes from the partner.
    for (auto [konto, tp] : {std::pair{"402", false}, {"403", true}}) {
      KontoKsiegowe z;
      z.konto = konto;
      z.nazwa = "Konto " + std::string(konto);
      z.rejestr = 5;
      z.tp = tp;
      PlanKont::zapisz(z);
    }
    Kontrahent p;
    p.nazwaSkr = "PELNY";
    p.nazwaPel = "Pełny sp. z o.o.";
    p.nip = "5260250274";
    // The spaces around the address and description and the small letters of the currency are
    // deliberate: the entry must show "ul. Polna 2 30-001 Kraków", "Zakup towaru" and "EUR", so
    // the values are tidied on the way.
    p.adres = " ul. Polna 2 ";
    p.kod = "30-001";
    p.miasto = "Kraków";
    p.konto = "402";
    p.zdarzenie = "  Zakup towaru ";
    p.formaZaplaty = "przelew";
    p.waluta = "eur";
    p.typTransakcji = 2;
    KartotekaKlientow::zapisz(p);
    // This card has no account, description, payment form or currency. Choosing it must leave what
    // the user already entered, and not wipe it with empty values.
    Kontrahent b;
    b.nazwaSkr = "PUSTY";
    b.nazwaPel = "Pusty";
    b.adres = "ul. Krótka 1 ";
    KartotekaKlientow::zapisz(b);
    // The copy differs from PUSTY in its short name and the flag tp alone, so any difference
    // between the two results comes from that flag.
    Kontrahent t = b;
    t.nazwaSkr = "POWIAZANY";
    t.tp = true;
    KartotekaKlientow::zapisz(t);
    FormyZaplaty::zapisz({"karta", 1, 0, false});
  }
  // A purchase already filled in by hand: account, description, payment form.
  std::shared_ptr<EdycjaWpisu> wypelniony(const char* konto = "401") {
    auto e = nowy();
    e->pole(EdycjaWpisu::KontoKsiegowe)->UstawDana(Wartosc(konto));
    e->ZmianaKonta();
    // These values are unlike anything on the cards, so after the partner is chosen it is plain
    // whether each field was replaced or kept.
    e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc("Stary opis"));
    e->pole(EdycjaWpisu::FormaPlatnosci)->UstawDana(Wartosc("gotówka"));
    return e;
  }
};

TEST_P(AutomatykaWpisuTest, WyborKontrahentaWypelniaWpis) {
  struct Przypadek {
    const char* opis;
    const char* kontrahent;
    const char* kontoPrzed;
    std::function<void(EdycjaWpisu&)> ustaw;  // the caller's presets
    const char *konto, *zdarzenie, *forma, *waluta;
    int typ;
    const char *nip, *nazwa, *adres;
    bool tp;
  };
  auto nic = [](EdycjaWpisu&) {};
  // In the case "presets win" the caller's type 3 and form "karta" beat the card's 2 and
  // "przelew", while account, description and currency still come from the card. A preset thus
  // protects its own field and no other.
  const Przypadek przypadki[] = {
      {"card defaults", "PELNY", "401", nic, "402", "Zakup towaru", "przelew", "EUR", 2, "5260250274", "Pełny sp. z o.o.",
       "ul. Polna 2 30-001 Kraków", false},
      {"no defaults", "PUSTY", "401", nic, "401", "Stary opis", "gotówka", "", 0, "", "Pusty", "ul. Krótka 1", false},
      {"presets win", "PELNY", "401",
       [](EdycjaWpisu& e) {
         e.ustawTypTransakcji(3);
         e.cFormaZaplaty = "karta";
       },
       "402", "Zakup towaru", "karta", "EUR", 3, "5260250274", "Pełny sp. z o.o.", "ul. Polna 2 30-001 Kraków", false},
      {"related partner", "POWIAZANY", "401", nic, "401", "Stary opis", "gotówka", "", 0, "", "Pusty", "ul. Krótka 1", true},
      {"related account", "PUSTY", "403", nic, "403", "Stary opis", "gotówka", "", 0, "", "Pusty", "ul. Krótka 1", true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    auto e = wypelniony(p.kontoPrzed);
    p.ustaw(*e);
    // The marking is first set to the opposite of the expected result. A pass then means that the
    // choice of partner really set or cleared it, and did not just leave it as it was.
    e->oznaczenia()->ustaw("TP", !p.tp);
    // With true the change handler runs, and it is this handler that carries out the whole
    // automation. Setting the name alone would leave the other fields as they were.
    e->poleKlienta()->UstawDana(Wartosc(p.kontrahent), true);
    EXPECT_EQ(e->konto(), p.konto);
    EXPECT_EQ(e->opis(), p.zdarzenie);
    EXPECT_EQ(AllTrim(e->wartosc(EdycjaWpisu::FormaPlatnosci).tekstLub("")), p.forma);
    EXPECT_EQ(e->waluta(), p.waluta);
    EXPECT_EQ(e->typTransakcji(), p.typ);
    EXPECT_EQ(e->PoleJako<PoleNIPUproste>(EdycjaWpisu::Nip)->nip(), p.nip);
    EXPECT_EQ(e->wartosc(EdycjaWpisu::NazwaPelna).tekstLub(""), p.nazwa);
    EXPECT_EQ(e->wartosc(EdycjaWpisu::Adres).tekstLub(""), p.adres);
    EXPECT_EQ(e->oznaczenia()->ma("TP"), p.tp);
  }
}

// A preset "FP" marking takes the entry out of the book at every partner change.
TEST_P(AutomatykaWpisuTest, OznaczenieFPZerujeKolumneKsiegi) {
  auto e = wypelniony();
  e->ustawOznaczenieDokumentuVat("FP");
  for (const char* k : {"PELNY", "PUSTY"}) {
    // Column 10 is put back before each partner, so the 0 checked below has to come from that
    // change and cannot be left over from the previous pass.
    e->pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(10));
    e->poleKlienta()->UstawDana(Wartosc(k), true);
    EXPECT_EQ(AllTrim(e->wartosc(EdycjaWpisu::OznaczenieDokumentu).tekstLub("")), "FP") << k;
    EXPECT_EQ(e->wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(-1), 0) << k;
  }
}

// The description falls back on the rules, then on the caller's default; the
// service name follows the description until the user types another.
TEST_P(AutomatykaWpisuTest, OpisAutomatycznyINazwaUslugi) {
  KsiegowanieAutomatyczne::zapisz({"", "PELNY", "", "", "Towar wg reguły"});
  auto e = nowy();
  e->ustawKontrahenta(Wartosc("PUSTY"));
  // There is no description yet, so the caller's default is taken and trimmed. The second call
  // finds "Domyślny" in place and leaves it, so the method may be called repeatedly.
  e->ustawOpisAutomatycznyGdyGoNieMa("  Domyślny ");
  EXPECT_EQ(e->opis(), "Domyślny");
  e->ustawOpisAutomatycznyGdyGoNieMa("Inny");
  EXPECT_EQ(e->opis(), "Domyślny");
  e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(""));
  e->ustawKontrahenta(Wartosc("PELNY"));
  // The rule for PELNY is asked before the caller's text, so "Inny" is not used. The description
  // on the card, "Zakup towaru", does not appear either, because the partner was set by the setter
  // and not through the field's handler.
  e->ustawOpisAutomatycznyGdyGoNieMa("Inny");
  EXPECT_EQ(e->opis(), "Towar wg reguły");
}

// GoogleTest runs parameterised tests only for suites that are instantiated, and each fixture name
// is a suite of its own. The derived class therefore needs this line as well as the one below, and
// does not repeat the tests of its base.
INSTANTIATE_TEST_SUITE_P(Magazyn, AutomatykaWpisuTest, ::testing::Values(RodzajDanych::SQL),
                         [](const auto&) { return std::string("SQL"); });

NA_TRZECH_MAGAZYNACH(EdycjaWpisuTest);
}  // namespace
