// Received invoices downloaded from the simulator into the list of documents
// to import, as a bookkeeper does it: from the command line (the period's
// list read page by page, a stored copy trusted only when it has the
// system's hash, invoices already in the system passed over) and through the
// window's range dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "KlientNaSymulatorze.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/UruchomienieHosta.h"
#include "wefo/Wefo.h"
#include "wefo/invoice/FA_VAT.h"

namespace fs = std::filesystem;

namespace {

const std::string kSprzedawca = "7010002137";

// A schema-valid FA(3) purchase invoice of the company.
std::string faktura(const std::string& numer, const std::string& data) {
  return R"~(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">
  <Naglowek>
    <KodFormularza kodSystemowy="FA (3)" wersjaSchemy="1-0E">FA</KodFormularza>
    <WariantFormularza>3</WariantFormularza>
    <DataWytworzeniaFa>2026-07-01T00:00:00Z</DataWytworzeniaFa>
  </Naglowek>
  <Podmiot1>
    <DaneIdentyfikacyjne><NIP>)~" + kSprzedawca + R"~(</NIP><Nazwa>Hurtownia Beta</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Prosta 1, 00-001 Warszawa</AdresL1></Adres>
  </Podmiot1>
  <Podmiot2>
    <DaneIdentyfikacyjne><NIP>5260250995</NIP><Nazwa>Firma testowa</Nazwa></DaneIdentyfikacyjne>
    <JST>2</JST>
    <GV>2</GV>
  </Podmiot2>
  <Fa>
    <KodWaluty>PLN</KodWaluty>
    <P_1>)~" + data + R"~(</P_1>
    <P_2>)~" + numer + R"~(</P_2>
    <P_13_1>100.00</P_13_1>
    <P_14_1>23.00</P_14_1>
    <P_15>123.00</P_15>
    <Adnotacje>
      <P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A>
      <Zwolnienie><P_19N>1</P_19N></Zwolnienie>
      <NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu>
      <P_23>2</P_23>
      <PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy>
    </Adnotacje>
    <RodzajFaktury>VAT</RodzajFaktury>
    <FaWiersz>
      <NrWierszaFa>1</NrWierszaFa><P_7>Towar</P_7><P_8A>szt</P_8A><P_8B>1</P_8B>
      <P_9A>100.00</P_9A><P_11>100.00</P_11><P_12>23</P_12>
    </FaWiersz>
  </Fa>
</Faktura>
)~";
}

class ImportZWefo : public KlientNaSymulatorze {
 protected:
  void SetUp() override {
    KlientNaSymulatorze::SetUp();
    seria_ = krypto::Hex(krypto::LosoweBajty(4));
    strona_ = wefo2::BibliotekaWefo2::instancja().ustawienia().stronaZapytania;
  }
  void TearDown() override {
    wefo2::BibliotekaWefo2::instancja().ustawienia().stronaZapytania = strona_;
    if (p_) p_->destroy();
    p_.reset();
    KlientNaSymulatorze::TearDown();
  }
  wsparcie::Wynik uruchom(std::vector<std::string> a, const std::string& wejscie = "") {
    a.insert(a.begin() + 2, {"--katalog", Host().KatalogKorzenia().string(), "--rok", "2026"});
    return wsparcie::uruchom(a, wejscie);
  }
  std::string tokenem() { return "nacisnij Token\nwpisz Token " + sym().wydajToken(Nip) + "\nnacisnij OK\n"; }
  // Invoices numbered for this run: the simulator outlives the test and refuses a number it has seen.
  std::string numer(int i) const { return "FZ/" + seria_ + "/" + std::to_string(i); }
  int zadania(const std::string& metoda, const std::string& poczatek) {
    int n = 0;
    for (const auto& z : sym().zadania()) n += z.metoda == metoda && z.sciezka.rfind(poczatek, 0) == 0;
    return n;
  }
  Wartosc pole(const char* n, const std::string& numerWefo) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM IMPORT WHERE WEFO_REF={1}", {Wartosc(numerWefo)})) w = FieldGet(n);
    XQLCLOSE();
    if (w.jestTekst()) w = Wartosc(RTrim(w.tekst()));
    return w;
  }

  std::string seria_;
  int strona_ = 0;
  std::shared_ptr<PlanImportowania> p_;
};

TEST_P(ImportZWefo, FakturyOkresuStronamiIKopiaZeZlymSkrotem) {
  DaneRoczne::utworz(2026);
  rokFirmy(2026, {{"NIP", Nip}, {"VAT", true}, {"PKPIR", true}});
  // Eleven invoices of the period: with ten to a page, the least the system
  // allows, the list comes in two requests (so the test takes some seconds).
  std::vector<std::string> xml, nr;
  for (int i = 1; i <= 11; ++i) {
    xml.push_back(faktura(numer(i), i % 2 ? "2026-07-13" : "2026-07-14"));
    nr.push_back(sym().dodajFakture(xml.back()));
  }
  wefo2::BibliotekaWefo2::instancja().ustawienia().stronaZapytania = 10;
  // Copies kept earlier: the second one changed since, the third one as the system holds it.
  Host().ustawOkres(2026, 7);
  fs::create_directories(Wefo::plikNumeru(nr[1]).parent_path());
  ZapiszPlikAtomowo(Wefo::plikNumeru(nr[1]), faktura("PODMIENIONA", "2026-07-14"));
  ZapiszPlikAtomowo(Wefo::plikNumeru(nr[2]), xml[2]);
  sym().wyczyscZadania();

  auto w = uruchom({"import", "wefo", "--od", "13.07.2026", "--do", "15.07.2026"}, tokenem());
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Faktur z Wefo dodanych do listy: 11. Dokumentów do importu: 11.\n");
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 11 faktur");
  EXPECT_EQ(zadania("POST", "/v2/invoices/query/metadata"), 2);
  EXPECT_EQ(zadania("GET", "/v2/invoices/ksef/"), 10);
  EXPECT_EQ(zadania("GET", "/v2/invoices/ksef/" + nr[1]), 1);
  EXPECT_EQ(zadania("GET", "/v2/invoices/ksef/" + nr[2]), 0);
  // The changed copy was replaced by the system's invoice.
  EXPECT_EQ(*Plik::wczytaj(Wefo::plikNumeru(nr[1])), xml[1]);
  for (size_t i = 0; i < nr.size(); ++i) {
    EXPECT_EQ(pole("NUMER_DOK", nr[i]), Wartosc(numer(static_cast<int>(i) + 1)));
    EXPECT_FALSE(pole("WEFO_DATA", nr[i]).dataLub().pusta()) << nr[i];
  }

  // A twelfth invoice of the period: the eleven on the list already are passed over, and the user is told why.
  nr.push_back(sym().dodajFakture(faktura(numer(12), "2026-07-15")));
  dialogi_.wyczysc();
  w = uruchom({"import", "wefo", "--od", "13.07.2026", "--do", "15.07.2026"}, tokenem());
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out, "Faktur z Wefo dodanych do listy: 1. Dokumentów do importu: 12.\n");
  EXPECT_EQ(w.err, "Zaimportowano 1 z 12 faktury. Proszę sprawdzić zawartość.\r\n\r\nUwaga!\r\nFaktury, które już są w systemie w "
                   "\"Zestawieniu faktur\", \"Wprowadzaniu dokumentów księgowych\", \"Ewidencji dokumentów zaksięgowanych\" lub "
                   "\"Importowaniu dokumentów\" nie są ponownie importowane.\n");
  EXPECT_EQ(pole("NUMER_DOK", nr[11]), Wartosc(numer(12)));

  // Nothing new in the period.
  w = uruchom({"import", "wefo", "--od", "13.07.2026", "--do", "15.07.2026"}, tokenem());
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zaimportowano żadnej faktury.\n");

  // The range is checked before anything is asked of the system.
  sym().wyczyscZadania();
  w = uruchom({"import", "wefo", "--od", "01.03.2026", "--do", "10.06.2026"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Zbyt szeroki zakres dat.\n");
  EXPECT_TRUE(sym().zadania().empty());
}

TEST_P(ImportZWefo, ZakresDatWOknie) {
  p_ = std::dynamic_pointer_cast<PlanImportowania>(KlasaONazwie("PlanImportowania").nowy());
  ASSERT_TRUE(p_);
  st_.nacisnij(st_.znajdz(*p_, "Z Wefo"));
  ASSERT_TRUE(p_->oknoWefo);
  auto& o = *p_->oknoWefo;
  EXPECT_EQ(o.title(), "Wybierz zakres");
  auto pole = [&](const char* n) -> Pole& { return dynamic_cast<Pole&>(st_.znajdz(o, n)); };
  EXPECT_EQ(pole("RodzajFaktur").PobierzZawartosc(), "faktury kosztowe");
  EXPECT_EQ(pole("Pomijaj dokumenty wprowadzone już do systemu").PobierzDana(), Wartosc(true));
  EXPECT_EQ(pole("DataOd").PobierzDana(), Wartosc(Data(2024, 3, 1)));
  EXPECT_EQ(pole("DataDo").PobierzDana(), Wartosc(Data(2024, 3, 31)));
  const struct {
    const char *od, *do_, *komunikat;
  } zle[] = {
      {"10.03.2024", "01.03.2024", "Wybrano zły zakres dat"},
      {"01.03.2024", "10.06.2024", "Zbyt szeroki zakres dat."},
  };
  for (const auto& z : zle) {
    dialogi_.wyczysc();
    st_.wpisz(st_.znajdz(o, "DataOd"), z.od);
    st_.wpisz(st_.znajdz(o, "DataDo"), z.do_);
    st_.nacisnij(st_.znajdz(o, "OK"));
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{z.komunikat});
    EXPECT_TRUE(p_->oknoWefo) << z.komunikat;
  }
  // Exactly 100 days is accepted; without the API client the user is told so and the dialog closes.
  dialogi_.wyczysc();
  st_.wpisz(st_.znajdz(o, "DataDo"), "09.06.2024");
  st_.nacisnij(st_.znajdz(o, "OK"));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Klient API Wefo nie jest dostępny w tym programie."});
  EXPECT_FALSE(p_->oknoWefo);
  EXPECT_EQ(p_->WorkSpace->ileWierszy(), 0);
}

NA_MAGAZYNIE_SQL(ImportZWefo);
}  // namespace
