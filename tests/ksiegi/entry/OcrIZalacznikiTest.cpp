// The entry editor filled by the host's OCR service (scripted here: good
// values, outside text that must not get in, several documents, no service),
// the attachment identifiers, the series buttons and the e-invoice fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PoleUstawienVat.h"
#include "platform/Kartoteki.h"
#include "platform/vuvaroza/Kursy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "wefo/WizualizacjaFaktury.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// One recognised document: members by entry-record field names; a member it lacks is an error, as a missing member is.
class DokumentOcr : public Obiekt {
 public:
  explicit DokumentOcr(std::map<std::string, Wartosc> p) : p_(std::move(p)) {}
  Wartosc wyslij(std::string_view m, Argumenty) override {
    auto i = p_.find(std::string(m));
    // Throwing keeps a missing field distinct from an empty one. dobryDokument, for instance, has
    // no WEFO_TYP, so asking it for that field ends here.
    if (i == p_.end()) throw BladWykonania("Brak pola " + std::string(m));
    return i->second;
  }

 private:
  std::map<std::string, Wartosc> p_;
};

// The host's OCR service as a test scripts it.
class UslugaOcr : public Obiekt {
 public:
  bool gotowa = true;
  // Returned for whatever file is sent; its content is never read. Each call builds new objects
  // from copies, so changing this list later does not alter documents already handed out.
  std::vector<std::map<std::string, Wartosc>> dokumenty;
  // Paths in the order they were sent. An empty list proves that recognize was never called, which
  // is how the tests tell a refusal before sending from one after it.
  std::vector<std::string> pliki;
  Wartosc wyslij(std::string_view m, Argumenty a) override {
    if (m == "jestZainicjalizowany") return Wartosc(gotowa);
    if (m == "recognize") {
      pliki.push_back(a.empty() ? "" : a[0].tekstLub(""));
      Tablica t;
      for (auto& d : dokumenty) t.push_back(Wartosc(ObiektPtr(std::make_shared<DokumentOcr>(d))));
      return Wartosc(std::move(t));
    }
    throw BladWykonania("Nieznana operacja");
  }
};

class OcrIZalacznikiTest : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // A fixed day in March 2024, the month of the test documents, keeps the results independent of
    // the day the tests run. TearDown puts the clock back.
    UstawZegar(Data(2024, 3, 14));
    rokFirmy(2024, {{"VAT", true}});
    OtworzObiektyFirmy();
    // The program's own OCR service comes with the company; each case chooses its service itself.
    Host().ustawZmienna("oOCRApi", Wartosc());
    // The recognised document brings a full name, address and NIP but no short name, so the MEBLEX
    // expected after ocr() has to be found through this card.
    Kontrahent k;
    k.nazwaSkr = "MEBLEX";
    k.nazwaPel = "Meblex sp. z o.o.";
    k.nip = "7010001453";
    k.konto = "401";
    KartotekaKlientow::zapisz(k);
    // Account, register and book column. Account 500 has neither register nor column, which leaves
    // both to be set by NapewnoSprzedazIKoszt. The first element names the tuple type, and the
    // braced ones after it take their type from it.
    for (auto [konto, rejestr, ksiega] : {std::tuple{"401", 5, 0}, {"700", 1, 0}, {"500", 0, 0}, {"410", 0, 10}}) {
      KontoKsiegowe z;
      z.konto = konto;
      z.nazwa = "Konto " + std::string(konto);
      z.rejestr = rejestr;
      z.ksiega = ksiega;
      PlanKont::zapisz(z);
    }
    usluga_ = std::make_shared<UslugaOcr>();
    plik_ = f_ / "skan.pdf";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a test picks it. The scripted service records only its path, but the editor attaches
    // the file itself.
    std::ofstream(plik_) << "%PDF-1.4 skan";
  }
  void TearDown() override {
    // Only windows still open are destroyed, and before the base class takes the company down. A
    // test may have closed its own already, as PrzyciskiSerii does.
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    // The host is not part of the fixture, so a service left here would reach whatever runs next.
    Host().ustawZmienna("oOCRApi", Wartosc());
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  // An editor for a new entry, not tied to a record. Keeping it in okna_ lets TearDown close it
  // even when an assertion ends the test early.
  std::shared_ptr<EdycjaWpisu> nowy() {
    auto e = std::make_shared<EdycjaWpisu>();
    e->init("Wprowadzanie dokumentu księgowego");
    okna_.push_back(e);
    return e;
  }
  // The host gets the same object that usluga_ points to, so a test may go on changing gotowa and
  // dokumenty after this call.
  void zUsluga() { Host().ustawZmienna("oOCRApi", Wartosc(ObiektPtr(usluga_))); }
  // A document that is accepted as a whole, though some values need handling: the number is longer
  // than the entry keeps, the receipt date is earlier than the document date, and it has a UID of
  // its own.
  std::map<std::string, Wartosc> dobryDokument() {
    return {{"NAZWA_PEL", Wartosc("Meblex sp. z o.o.")},
            {"ADRES", Wartosc("ul. Długa 5")},
            {"KOD", Wartosc("00-238")},
            {"MIASTO", Wartosc("Warszawa")},
            {"NIP_KOD", Wartosc("PL")},
            {"NIP", Wartosc("7010001453")},
            {"SPRZEDAZ", Wartosc("0")},
            {"OPIS", Wartosc("Zakup mebli")},
            {"NUMER_DOK", Wartosc("FV/2024/03/0001-" + std::string(60, 'X'))},
            {"DATA", Wartosc(Data(2024, 3, 5))},
            {"DATA_ZDAR", Wartosc(Data(2024, 3, 4))},
            {"DATA_OTRZ", Wartosc(Data(2024, 3, 1))},
            {"WALUTA", Wartosc("EUR")},
            {"KURS", Wartosc(L("4.3"))},
            {"NETTO22", Wartosc(L("100"))},
            {"VAT22", Wartosc(L("23"))},
            {"GTU_06", Wartosc(true)},
            {"UID", Wartosc("OCR-UID-1")}};
  }
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  DialogiSkryptowe dialogi_;
  std::shared_ptr<UslugaOcr> usluga_;
  std::filesystem::path plik_;
};

// ---------------------------------------------------------------- OCR

TEST_P(OcrIZalacznikiTest, BezUslugiOcrNicSieNieZmienia) {
  // SetUp has cleared the host variable, so this first attempt meets no service at all. The second
  // meets one that is not ready and must give a different message.
  auto e = nowy();
  e->ustawOpis("ręcznie");
  EXPECT_FALSE(e->ocr());
  EXPECT_EQ(dialogi_.ostatni(), "Odczyt dokumentu przez OCR nie jest dostępny w tym programie – nie ma usługi OCR. Wprowadź dane dokumentu ręcznie.");
  EXPECT_EQ(e->opis(), "ręcznie");
  zUsluga();
  usluga_->gotowa = false;
  EXPECT_FALSE(e->ocr());
  EXPECT_EQ(dialogi_.ostatni(), "Usługa OCR nie jest gotowa do pracy. Spróbuj ponownie za chwilę albo wprowadź dane dokumentu ręcznie.");
  EXPECT_TRUE(usluga_->pliki.empty());
  // Ready, but the user cancels the file dialog: nothing is sent.
  usluga_->gotowa = true;
  dialogi_.plik(std::nullopt);
  EXPECT_FALSE(e->ocr());
  EXPECT_TRUE(usluga_->pliki.empty());
  EXPECT_EQ(e->opis(), "ręcznie");
}

TEST_P(OcrIZalacznikiTest, JedenDokumentWypelniaWpis) {
  rokFirmy(2024, {{"KS_ROZR", true}});  // a settled purchase keeps its currency
  zUsluga();
  usluga_->dokumenty = {dobryDokument()};
  auto e = nowy();
  // Taken before ocr() so that the check below can show the document's OCR-UID-1 did not replace
  // it.
  const std::string uid = e->cUID;
  // The file dialog's answer has to be scripted before ocr(), which asks for the file while it
  // runs.
  dialogi_.plik(plik_.string());
  ASSERT_TRUE(e->ocr());
  ASSERT_EQ(dialogi_.dialogiPlikow().size(), 1u);
  EXPECT_EQ(dialogi_.dialogiPlikow()[0].tytul, "Wybierz plik do rozpoznania OCR");
  EXPECT_EQ(usluga_->pliki, std::vector<std::string>{plik_.string()});
  EXPECT_EQ(e->kontrahent(), "MEBLEX");
  EXPECT_EQ(e->konto(), "401");
  // The document's number has 76 characters, 16 of prefix and 60 of X. The entry keeps the first
  // 45, that is the prefix and 29 of the X's.
  EXPECT_EQ(e->numerDokumentu(), ("FV/2024/03/0001-" + std::string(60, 'X')).substr(0, 45));
  EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 5));
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2024, 3, 4));
  EXPECT_EQ(e->opis(), "Zakup mebli");
  // A receipt date before the document's: the document's date and its month.
  EXPECT_EQ(e->dataOtrzymania(), Data(2024, 3, 5));
  EXPECT_EQ(e->waluta(), "EUR");
  EXPECT_EQ(e->kurs(), L("4.3"));
  // The document gives a single rate, KURS, and the entry uses it for VAT as well.
  EXPECT_EQ(e->kursVAT(), L("4.3"));
  EXPECT_EQ(e->rodzajRejestru(), 5);  // the import defaults' register
  EXPECT_TRUE(e->oznaczenia()->ma("GTU_06"));
  EXPECT_EQ(e->PoleStawekVAT_->PobierzNetto(22), L("100"));
  // The entry keeps its own identifier; the file picked is attached.
  EXPECT_EQ(e->cUID, uid);
  // The refused UID is reported, yet ocr() still returned true and the other fields were filled.
  EXPECT_EQ(dialogi_.ostatni(), "Nieprawidłowa zamiana UID");
  EXPECT_TRUE(e->saZalaczniki());
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);  // nothing saved
}

// The program's own OCR service on an invoice printed to PDF: the editor is filled from what it reads.
TEST_P(OcrIZalacznikiTest, PrawdziwaUslugaOcrWypelniaWpisZPdf) {
  // Created through the class registry under the name UslugaOCR, so this case runs the registered
  // class and not the scripted UslugaOcr above.
  Host().ustawZmienna("oOCRApi", Wartosc(Rejestr::instancja().klasa("UslugaOCR")->nowy()));
  // The seller has the NIP of the MEBLEX card. P_1 is expected back as the document date, P_6 as
  // the event date, and P_13_1 as the net amount of 100 under key 22.
  const char* xml = R"x(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">
  <Naglowek><KodFormularza kodSystemowy="FA (3)" wersjaSchemy="1-0E">FA</KodFormularza><WariantFormularza>3</WariantFormularza>
    <DataWytworzeniaFa>2024-03-05T10:00:00Z</DataWytworzeniaFa></Naglowek>
  <Podmiot1><DaneIdentyfikacyjne><NIP>7010001453</NIP><Nazwa>Meblex sp. z o.o.</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa 5</AdresL1><AdresL2>00-238 Warszawa</AdresL2></Adres></Podmiot1>
  <Podmiot2><DaneIdentyfikacyjne><NIP>5260250274</NIP><Nazwa>Nabywca S.A.</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Krótka 1</AdresL1></Adres><JST>2</JST><GV>2</GV></Podmiot2>
  <Fa><KodWaluty>PLN</KodWaluty><P_1>2024-03-05</P_1><P_2>FV/2024/03/0001</P_2><P_6>2024-03-04</P_6>
    <P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>
    <Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie><P_19N>1</P_19N></Zwolnienie>
      <NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje>
    <RodzajFaktury>VAT</RodzajFaktury>
    <FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Biurko</P_7><P_8A>szt.</P_8A><P_8B>1</P_8B><P_9A>100.00</P_9A><P_11>100.00</P_11><P_12>23</P_12></FaWiersz>
  </Fa>
</Faktura>)x";
  auto pdf = f_ / "faktura.pdf";
  // The PDF has to exist before ocr() runs, because this service, unlike the scripted one, reads
  // the file.
  WizualizacjaDoPdf(xml, "", {}, pdf);
  auto e = nowy();
  dialogi_.plik(pdf.string());
  ASSERT_TRUE(e->ocr());
  EXPECT_EQ(e->kontrahent(), "MEBLEX");
  EXPECT_EQ(e->numerDokumentu(), "FV/2024/03/0001");
  EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 5));
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2024, 3, 4));
  EXPECT_EQ(e->PoleStawekVAT_->PobierzNetto(22), L("100"));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
}

// What the service returns is outside text: values that do not fit stay out.
TEST_P(OcrIZalacznikiTest, ZleWartosciUslugiNieTrafiajaDoWpisu) {
  zUsluga();
  auto d = dobryDokument();
  d["DATA"] = Wartosc();
  d["DATA_OTRZ"] = Wartosc();
  // Three characters long like a currency code, but not made of letters, so length alone is not
  // enough to accept it.
  d["WALUTA"] = Wartosc("E/.");
  // The UID is part of the attachment identifier by which the folder is found, so a value with
  // path parts must not get into the entry.
  d["UID"] = Wartosc("../../poza");
  d["WEFO_TYP"] = Wartosc("XYZ");
  d["WEFO_REF"] = Wartosc("12345/../x");
  usluga_->dokumenty = {d};
  auto e = nowy();
  const std::string uid = e->cUID;
  // Month 2 differs both from the clock's March and from 0, so finding it unchanged at the end
  // shows that the empty receipt date did not touch it.
  e->ustawMiesiacZaliczeniaDoVAT(2, "Z");
  dialogi_.plik(plik_.string());
  // Bad values are dropped one by one and do not make the whole reading fail.
  ASSERT_TRUE(e->ocr());
  EXPECT_EQ(e->cUID, uid);
  EXPECT_EQ(dialogi_.ostatni(), "Usługa OCR podała nieprawidłowy identyfikator dokumentu; dokument zachowuje swój identyfikator.");
  EXPECT_EQ(e->waluta(), "");
  EXPECT_EQ(e->typWefo(), "");
  EXPECT_EQ(e->numerWefo(), "");
  EXPECT_EQ(e->miesiacZaliczeniaDoVAT("Z"), 2);  // no receipt date: no month 0
}

TEST_P(OcrIZalacznikiTest, KilkaDokumentowNieWypelniaNic) {
  zUsluga();
  usluga_->dokumenty = {dobryDokument(), dobryDokument()};
  auto e = nowy();
  dialogi_.plik(plik_.string());
  // True although nothing is filled in, so the result alone does not tell a caller that the form
  // has changed.
  EXPECT_TRUE(e->ocr());
  EXPECT_EQ(dialogi_.ostatni(),
            "Plik zawierał więcej niż jeden dokument. W oknie wprowadzania dokumentów księgowych można wprowadzić tylko pierwszy dokument. "
            "W celu wprowadzenia większej liczby dokumentów proszę skorzystać z funkcji Dokumenty → Import dokumentów");
  // Not even the first of the two documents is taken, and the picked file is not attached.
  EXPECT_EQ(e->kontrahent(), "");
  EXPECT_FALSE(e->saZalaczniki());
}

// ---------------------------------------------------------------- attachments and series

TEST_P(OcrIZalacznikiTest, IdentyfikatorZalacznikow) {
  struct P {
    const char *numer, *uid, *wynik;
  };
  // Both parts are trimmed at the ends, while the space inside "FZ 1" stays. The dash comes with
  // the UID, not with the number: a UID alone gives "-U1", a number alone gets no dash, and two
  // empty parts give an empty identifier.
  for (P p : {P{" FZ 1 ", " U1 ", "FZ 1-U1"}, P{"FZ 1", "", "FZ 1"}, P{"", "U1", "-U1"}, P{"", "", ""}})
    EXPECT_EQ(EdycjaWpisu::identyfikatorDokumentuFunkcja(p.numer, p.uid), p.wynik) << p.numer << "|" << p.uid;
}

// Two documents without a number keep their attachments apart, and deleting one's leaves the other's.
TEST_P(OcrIZalacznikiTest, ZalacznikiDwochDokumentowBezNumeru) {
  wpis("WPISY", {{"UID", Wartosc("U-A")}, {"NUMER_DOK", Wartosc("")}});
  wpis("WPISY", {{"UID", Wartosc("U-B")}, {"NUMER_DOK", Wartosc("")}});
  // "-U-A" is the identifier of the first document: an empty number, the dash, then the UID U-A.
  // Only this folder is created, so U-B has no attachments.
  auto katalog = OknoZZalacznikami::katalog("Dokument ksiegowy", true, "-U-A");
  std::filesystem::create_directories(katalog);
  std::ofstream(katalog / "faktura.pdf") << "A";
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  std::map<std::string, bool> ma;
  // istniejaZalaczniki takes no argument and answers for the current record, so it has to be
  // called while the loop stands on that record. Keying by UID makes the order of records
  // irrelevant.
  for (DbGoTop(); !Eof(); DbSkip()) ma[AllTrim(FieldGet("UID").tekstLub(""))] = EdycjaWpisu::istniejaZalaczniki();
  EXPECT_EQ(ma, (std::map<std::string, bool>{{"U-A", true}, {"U-B", false}}));
  // A second pass, since the first left the set at its end. The deletion also works on the current
  // record, here U-B, and the file of U-A must survive it.
  for (DbGoTop(); !Eof(); DbSkip())
    if (AllTrim(FieldGet("UID").tekstLub("")) == "U-B") EdycjaWpisu::usunZalaczniki();
  ZamknijZbior();
  EXPECT_TRUE(std::filesystem::exists(katalog / "faktura.pdf"));
}

TEST_P(OcrIZalacznikiTest, PrzyciskiSerii) {
  auto e = nowy();
  int pierwszy = 0, drugi = 0, usuniete = 0;
  e->naPomin(UtworzBlok([&](Argumenty) { ++pierwszy; return Wartosc(); }));
  // A second block replaces the first instead of joining it, and adds no second button: only drugi
  // rises later, and "Pomiń" is listed once.
  e->naPomin(UtworzBlok([&](Argumenty) { ++drugi; return Wartosc(); }));
  e->naUsun(UtworzBlok([&](Argumenty) { ++usuniete; return Wartosc(); }));
  std::vector<std::string> napisy;
  for (auto& p : e->Przyciski) napisy.push_back(p->napis());
  EXPECT_EQ(napisy, (std::vector<std::string>{"Zapisz", "Anuluj", "Drukuj", "Pomiń", "Usuń"}));
  // A refusal must leave everything as it was: usun() returns false, the window stays open and the
  // block is not run.
  dialogi_.odpowiedz(false);
  EXPECT_FALSE(e->usun());
  EXPECT_EQ(dialogi_.ostatni(), "Czy chcesz usunąć dokument?");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(usuniete, 0);
  // Consent, scripted before the button is pressed. Skipping then runs the block and closes the
  // window, so status goes from 1 to 0.
  dialogi_.odpowiedz(true);
  e->oPomin->nacisnij();
  EXPECT_EQ(dialogi_.ostatni(), "Czy chcesz pominąć dokument?");
  EXPECT_EQ(e->status(), 0);
  EXPECT_EQ(pierwszy, 0);
  EXPECT_EQ(drugi, 1);
}

// ---------------------------------------------------------------- e-invoice fields

TEST_P(OcrIZalacznikiTest, TypINumerWefo) {
  auto e = nowy();
  e->ustawWefoTyp("OFF");
  // Called explicitly after each change of type; the checks that follow read the text and the
  // enabled state it leaves in the number field.
  e->zmianaTypuDokumentuWefo();
  EXPECT_EQ(AllTrim(e->wartosc(EdycjaWpisu::NumerWefo).tekstLub("")), "faktura wystawiona w trybie offline");
  EXPECT_FALSE(e->pole(EdycjaWpisu::NumerWefo)->isEnabled());
  EXPECT_EQ(e->typWefo(), "OFF");
  // The field shows a description for OFF, but numerWefo() returns an empty text, so the
  // description is not taken for a number.
  EXPECT_EQ(e->numerWefo(), "");
  e->ustawWefoTyp("");
  e->zmianaTypuDokumentuWefo();
  // The fallback "x" makes the check fail if the field holds something other than text; it has to
  // be an empty text.
  EXPECT_EQ(e->wartosc(EdycjaWpisu::NumerWefo).tekstLub("x"), "");
  EXPECT_TRUE(e->pole(EdycjaWpisu::NumerWefo)->isEnabled());
  e->ustawWefoTyp("VAT");
  e->zmianaTypuDokumentuWefo();
  EXPECT_FALSE(e->pole(EdycjaWpisu::NumerWefo)->isEnabled());
  // A number handed over replaces the type and cannot be typed over; the same number again changes nothing.
  const std::string numer = "7010001453-20240305-0123456789AB-CD";
  e->ustawWefoRef(numer);
  EXPECT_EQ(e->typWefo(), "");
  EXPECT_EQ(e->numerWefo(), numer);
  EXPECT_FALSE(e->pole(EdycjaWpisu::NumerWefo)->isEnabled());
  // UstawDana writes even to a disabled field. The altered text serves as a marker: had the next
  // call stored the same number again, "inny" would be gone. The spaces around that number show
  // that it is trimmed before it is compared.
  e->pole(EdycjaWpisu::NumerWefo)->UstawDana(Wartosc("inny"));
  e->ustawWefoRef("  " + numer + " ");
  EXPECT_EQ(e->numerWefo(), "inny");
  // The same entry gives a different level for each year, so the answer depends on the year passed
  // in.
  EXPECT_EQ(e->jakBardzoPotrzebujemyWefo(2025), 1);
  EXPECT_EQ(e->jakBardzoPotrzebujemyWefo(2026), 2);
}

TEST_P(OcrIZalacznikiTest, NapewnoSprzedazIKoszt) {
  struct P {
    const char* konto;
    int kolumna, rejestr;
    bool sprzedaz, koszt;
  };
  // Columns are account, book column, register and the two expected answers. Column 7 or register
  // 1 settles a sale and register 5 a cost, while column 10 alone settles neither. Both answers
  // may be false, so "not surely a sale" must not be read as a cost.
  for (P p : {P{"500", 7, 0, true, false}, P{"500", 10, 0, false, false}, P{"500", 0, 1, true, false}, P{"500", 0, 5, false, true},
              P{"500", 0, 0, false, false}}) {
    SCOPED_TRACE(std::to_string(p.kolumna) + "/" + std::to_string(p.rejestr));
    auto e = nowy();
    // The account goes first, so nothing it might bring along can overwrite the column and
    // register set for the case.
    e->ustawKonto(Wartosc(p.konto));
    e->pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(p.kolumna));
    e->ustawRejestr(p.rejestr);
    EXPECT_EQ(e->napewnoSprzedaz(), p.sprzedaz);
    EXPECT_EQ(e->napewnoKoszt(), p.koszt);
  }
}

// TEST_P cases run only once their suite is instantiated. A new TEST_P on this fixture is covered
// by this line too.
NA_TRZECH_MAGAZYNACH(OcrIZalacznikiTest);
}  // namespace
