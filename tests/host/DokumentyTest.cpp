// The command "dokument": a document entered through the entry editor's
// setters and shown from WPISY, and the errors told with their exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <thread>
#include <tuple>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/pliki/Pliki.h"
#include "platform/xml/XmlDocument.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/NaKazdymMagazynie.h"
#include "support/SerwerPostgreSQL.h"
#include "support/PlikiZAwariami.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

class Dokumenty : public ::testing::Test {
 protected:
  void SetUp() override {
    UstawZegar(Data(2025, 3, 14));
    k_ = (f_ / "firma").string();
    for (const auto& a : std::vector<std::vector<std::string>>{
             {"nowa-firma", "--katalog", k_, "--nazwa", "Test", "--nip", "5260250995", "--rok", "2025", "--miesiac", "3"},
             {"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "MEBLEX", "--nip", "7010001453", "--pelna", "Meblex sp. z o.o.",
              "--adres", "ul. Długa 5", "--kod", "00-238", "--miasto", "Warszawa"},
             {"dodaj-konto", "--katalog", k_, "--konto", "401", "--nazwa", "Materiały", "--rejestr", "5"}}) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << w.err;
    }
  }
  void TearDown() override {
    PrzywrocZegar();
    ZamknijWszystkieDane();
  }
  std::vector<std::string> dodaj(std::vector<std::string> pola) {
    pola.insert(pola.begin(), {"dokument", "dodaj", "--katalog", k_});
    return pola;
  }
  // A field of the entered document of that number.
  Wartosc wpisu(const std::string& numer, const char* pole) {
    Host().ustawKatalogKorzenia(k_);
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
    DbGoTop();
    Wartosc w = Eof() ? Wartosc() : FieldGet(pole);
    ZamknijZbior();
    return w;
  }
  // The company's settings of the year, as its data window would set them.
  void firma(std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    Host().ustawKatalogKorzenia(k_);
    for (const auto& [n, w] : pola) ASSERT_TRUE(BiezacaFirma()->zapisz(n, w)) << n;
    ZamknijWszystkieDane();
  }
  FolderTymczasowy f_;
  std::string k_;
  DialogiSkryptowe dialogi_;
};

// A DBF company on a full disk: the last block of WPISY still takes the new
// record, the transaction's journal finds no room. The document is refused
// with the reason, and WPISY keeps its records and length, with no deleted
// blank record left behind.
TEST(DokumentyDBF, ZapisNaPelnymDyskuZostawiaWpisyJakByly) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  for (const auto& a : std::vector<std::vector<std::string>>{
           {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2025", "--miesiac", "3", "--dbf"},
           {"dodaj-kontrahenta", "--katalog", k, "--nazwa", "MEBLEX"},
           {"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały"}}) {
    Wynik w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  ZamknijWszystkieDane();
  const std::filesystem::path wpisy = f / "firma" / "2025" / "WPISY.dbf";
  // The records after the header, and the count in it.
  auto rekordy = [&] {
    const std::string b = WczytajPlikBinarnie(wpisy);
    const size_t naglowek = static_cast<unsigned char>(b[8]) | static_cast<size_t>(static_cast<unsigned char>(b[9])) << 8;
    return std::pair{b.substr(4, 4), b.substr(naglowek)};
  };
  const auto przed = rekordy();
  Wynik w;
  {
    ZAwariami z;
    z->pelnyDysk(".jnl");
    w = uruchom({"dokument", "dodaj", "--katalog", k, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1", "KONTO=401", "DATA=2025-03-05", "BRUTTO=10"});
    ZamknijWszystkieDane();
  }
  EXPECT_EQ(w.kod, 1);
  const std::string poczatek = "Nie zapisano dokumentu. Nie udało się zapisać dokumentu: Nie można zapisać dziennika transakcji " + k + "/transakcja-";
  EXPECT_EQ(w.err.substr(0, poczatek.size()), poczatek) << w.err;
  EXPECT_TRUE(w.err.ends_with(".jnl: brak miejsca na dysku.\n")) << w.err;
  EXPECT_TRUE(rekordy() == przed);
}

TEST_F(Dokumenty, ZakupWprowadzonyPolamiIPokazany) {
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/03/2025", "DATA=2025-03-05", "DATA_ZDAR=2025-03-05",
                           "DATA_KS=2025-03-06", "DATA_OTRZ=2025-03-06", "KONTO=401", "REJESTR=5", "STAWKA=23;100.00;23.00",
                           "STAWKA=8;50.00;4.00", "OPIS=Zakup materiałów"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument FZ 1/03/2025: MEBLEX, razem 177,00.\n");
  w = uruchom({"dokument", "pokaz", "--katalog", k_, "FZ 1/03/2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Numer dokumentu:      FZ 1/03/2025\n"
            "Kontrahent:           MEBLEX\n"
            "NIP:                  7010001453\n"
            "Nazwa:                Meblex sp. z o.o.\n"
            "Adres:                ul. Długa 5 00-238 Warszawa\n"
            "Data dokumentu:       05.03.2025\n"
            "Data zdarzenia gosp.: 05.03.2025\n"
            "Data księgowania:     06.03.2025\n"
            "Konto księgowe:       401\n"
            "Opis zdarzenia gosp.: Zakup materiałów\n"
            "Rejestr VAT:          Zakup pozostały - sprzedaż opodatkowana\n"
            "Data wpływu:          06.03.2025\n"
            "Stawka 23%:           netto 100,00, VAT 23,00\n"
            "Stawka 8%:            netto 50,00, VAT 4,00\n"
            "Razem:                177,00\n");
}

TEST_F(Dokumenty, DokumentZPlikuBezRejestruVAT) {
  std::ofstream(f_ / "dokument.txt") << "# wyciąg bankowy\nNAZWA_SKR=MEBLEX\r\nNUMER_DOK=WB 3\nKONTO=401\nREJESTR=0\nDATA=2025-03-10\n";
  Wynik w = uruchom(dodaj({"--plik", (f_ / "dokument.txt").string(), "BRUTTO=250.50", "UWAGI=opłata"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument WB 3: MEBLEX, razem 250,50.\n");
  w = uruchom({"dokument", "pokaz", "--katalog", k_, "WB 3"});
  EXPECT_NE(w.out.find("Uwagi:                opłata\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Razem:                250,50\n"), std::string::npos) << w.out;
  EXPECT_EQ(w.out.find("Rejestr VAT"), std::string::npos) << w.out;
}

TEST_F(Dokumenty, BledyDajaKomunikatIKod) {
  struct Przypadek {
    std::vector<std::string> a;
    std::string blad;
  };
  const Przypadek przypadki[] = {
      {{"dokument", "dodaj", "--katalog", k_, "NUMER_DOK=FZ 2", "KONTO=401"},
       "Nie zapisano dokumentu. Pole nazwy skróconej kontrahenta nie zostało wypełnione\n"},
      {{"dokument", "dodaj", "--katalog", k_, "NAZWA_SKR=MEBLEX", "KONTO=401"},
       "Nie zapisano dokumentu. Pole numer dokumentu nie zostało wypełnione\n"},
      {{"dokument", "dodaj", "--katalog", k_, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 2"},
       "Nie zapisano dokumentu. Pole numeru konta księgowego nie zostało wypełnione\n"},
      {{"dokument", "dodaj", "--katalog", k_, "CENA=5"}, "Nieznane pole dokumentu CENA. Pola: NAZWA_SKR, NUMER_DOK, DATA, DATA_ZDAR, "
                                                         "DATA_KS, OPIS, UWAGI, NOTATKI, KONTO, REJESTR, TYP_FAKT, OZN_VAT, KOREKTA, "
                                                         "DATA_SPRZ, DATA_OTRZ, DATA_DOST, BEZKUP_P, WALUTA, KURS, KURSV, FORMA_P, "
                                                         "TERMIN_P, ROZL_TYP, WEFO_TYP, WEFO_REF, MIES_VAT, KSIEGA, BEZODL_P, STAWKA, KOLUMNA, "
                                                         "BRUTTO, DO_ZAPLATY, ZAPLACONO, DOWOD_WEWN.\n"},
      {{"dokument", "dodaj", "--katalog", k_, "DATA=5 marca"}, "DATA wymaga daty DD.MM.RRRR albo RRRR-MM-DD, podano: \"5 marca\".\n"},
      // Written right, of a day the calendar has not.
      {{"dokument", "dodaj", "--katalog", k_, "DATA=2026-04-31"}, "DATA: „2026-04-31” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      {{"dokument", "dodaj", "--katalog", k_, "DATA_KS=2025-02-29"}, "DATA_KS: „2025-02-29” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      {{"dokument", "dodaj", "--katalog", k_, "NAZWA_SKR=MEBLEX", "KONTO=999"}, "Pole KONTO: konta 999 nie ma w planie kont roku 2025.\n"},
      {{"dokument", "dodaj", "--katalog", k_, "KONTO=401", "REJESTR=5", "BEZODL_P=120"},
       "Pole BEZODL_P: procent VAT nieodliczonego podaj od 0 do 100, podano: \"120\".\n"},
      {{"dokument", "dodaj", "--katalog", k_, "KONTO=401", "BEZODL_P=50"},
       "Pole BEZODL_P dotyczy zakupu: podaj też rejestr VAT zakupów (REJESTR od 2 do 7) albo konto, które go ma.\n"},
      {{"dokument", "dodaj", "--katalog", k_, "NUMER_DOK"}, "Pole dokumentu podaj jako POLE=WARTOŚĆ, podano: \"NUMER_DOK\".\n"},
      {{"dokument", "dodaj", "--katalog", k_, "STAWKA=23;100"},
       "STAWKA podaj jako \"stawka;netto;VAT\", np. STAWKA=23;100.00;23.00, podano: \"23;100\".\n"},
      {{"dokument", "dodaj", "--katalog", k_, "KOLUMNA=5;100"},
       "Pole KOLUMNA: we wzorze księgi roku 2025 nie księguje się kwot w kolumnie 5. Kwoty księguje się w kolumnach 7, 8, 10, 11, 12, 13 i 16.\n"},
      // An amount, given or summed, with more digits than its field: refused, never kept as zero or as empty.
      {{"dokument", "dodaj", "--katalog", k_, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 2", "KONTO=401", "REJESTR=5", "WEFO_TYP=BFK",
        "STAWKA=23;99999999;22999999,77"},
       "Kwota 122999998,77 w polu „Brutto 23%” jest za duża: to pole mieści najwyżej 8 cyfr przed przecinkiem.\n"},
      {{"dokument", "dodaj", "--katalog", k_, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 2", "KONTO=401", "REJESTR=5", "WEFO_TYP=BFK",
        "STAWKA=23;999999999;229999999,77"},
       "Kwota 999999999,00 w polu „Stawka 23%” jest za duża: to pole mieści najwyżej 8 cyfr przed przecinkiem.\n"},
      {{"kurs-popraw", "--katalog", k_, "--waluta", "EUR", "--data", "09.06.2025", "--kurs", "4,1234567"},
       "Opcja --kurs przyjmuje najwyżej 6 miejsc po przecinku, podano „4,1234567”.\n"},
      {{"dokument", "dodaj", "--katalog", k_}, "Podaj pola dokumentu: dokument dodaj --katalog FOLDER POLE=WARTOŚĆ … albo --plik PLIK.\n"},
      {{"dokument", "pokaz", "--katalog", k_, "FZ 99"}, "Nie ma wprowadzonego dokumentu FZ 99 w roku 2025.\n"},
      {{"dokument", "usun", "--katalog", k_}, "Użyj: dokument dodaj|pokaz|ksieguj --katalog FOLDER …\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.blad);
    Wynik w = uruchom(p.a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.blad);
  }
  ZamknijWszystkieDane();
  Wynik w = uruchom({"dokument", "pokaz", "--katalog", k_, "FZ 2"});
  EXPECT_EQ(w.kod, 1);  // nothing was left behind by the refused ones
}

// A purchase in euro to be paid: the amount to pay in the currency goes into
// złoty at the rate given; a kind the account does not allow, or a currency
// without a settlement, is said plainly.
TEST_F(Dokumenty, ZakupWWalucieZRozrachunkiem) {
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 5", "DATA=2025-03-05", "DATA_KS=2025-03-06", "KONTO=401", "REJESTR=5",
                           "WEFO_TYP=BFK", "STAWKA=23;100.00;23.00", "ROZL_TYP=2", "WALUTA=EUR", "KURS=4.25", "DO_ZAPLATY=30",
                           "ZAPLACONO=30"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument FZ 5: MEBLEX, razem 127,50.\n");
  w = uruchom({"dokument", "pokaz", "--katalog", k_, "FZ 5"});
  EXPECT_NE(w.out.find("Stawka 23%:           netto 103,66, VAT 23,84\n"
                       "Waluta:               EUR, kurs 4,2500\n"
                       "Razem:                127,50\n"
                       "Rodzaj rozrachunku:   Zobowiązanie\n"),
            std::string::npos)
      << w.out;
  EXPECT_NE(w.out.find("Do zapłaty:           30,00 EUR\nZapłacono:            30,00\n"), std::string::npos) << w.out;
  // Its złoty amounts typed and no amount to pay: that amount follows from them
  // at the rate (522,75 zł at 4,25 is 123,00 EUR), not a refused zero.
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 7", "DATA=2025-03-05", "KONTO=401", "REJESTR=5", "WEFO_TYP=BFK",
                     "STAWKA=23;425.00;97.75", "ROZL_TYP=2", "WALUTA=EUR", "KURS=4.25"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(wpisu("FZ 7", "WARTOSC_R").liczbaLub(0), Liczba::z("123.00"));
  EXPECT_EQ(wpisu("FZ 7", "BRUTTO").liczbaLub(0), Liczba::z("522.75"));
  struct Przypadek {
    std::vector<std::string> pola;
    std::string blad;
  };
  const Przypadek przypadki[] = {
      {{"ROZL_TYP=1"}, "Pole ROZL_TYP: konto 401 nie pozwala na rodzaj rozrachunku 1. Dostępne: Nie podlega rozrachunkom, Zobowiązanie.\n"},
      {{"ROZL_TYP=2", "WALUTA=XYZ"}, "Pole WALUTA: nie ma waluty XYZ w kartotece walut.\n"},
      {{"WALUTA=EUR"}, "Pole WALUTA: waluta dotyczy rozrachunku; podaj też ROZL_TYP=1 albo ROZL_TYP=2.\n"},
      {{"ROZL_TYP=2", "WALUTA=EUR", "KURS=0"}, "Pole KURS: kurs musi być większy od zera.\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.blad);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 6", "KONTO=401", "REJESTR=5", "STAWKA=23;100.00;23.00"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    w = uruchom(dodaj(a));
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.blad);
  }
}

// An entry with an internal proof takes the proof's next number.
TEST_F(Dokumenty, DokumentZDowodemWewnetrznym) {
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=x", "DATA=2025-03-05", "KONTO=401", "REJESTR=0", "OPIS=Delegacja",
                           "BRUTTO=250", "DOWOD_WEWN=T"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument DW 00001/2025: MEBLEX, razem 250,00.\n");
}

// A warning of the editor answered "no" refuses the save as the window does.
TEST_F(Dokumenty, OdmowaNaPytanieWalidacjiNieZapisuje) {
  dialogi_.odpowiedz(false);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=WB 1", "KONTO=401", "REJESTR=0"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Nie zapisano dokumentu. Odpowiedź „nie” na pytanie: Pole wartości Razem nie zostało wypełnione. Czy jesteś pewien, że chcesz "
            "kontynuować?\n");
  EXPECT_EQ(uruchom({"dokument", "pokaz", "--katalog", k_, "WB 1"}).kod, 1);
}

// A sale entered in today's month takes its VAT month from the month its dates
// lie in, without the question about a VAT month other than the tax point's.
TEST_F(Dokumenty, SprzedazWBiezacymMiesiacuMaMiesiacVAT) {
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FA 1/03/2025", "DATA=2025-03-05", "DATA_ZDAR=2025-03-05", "DATA_KS=2025-03-05",
                           "KONTO=700", "KSIEGA=7", "REJESTR=1", "STAWKA=23;2500.00;575.00", "KOLUMNA=7;2500.00"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument FA 1/03/2025: MEBLEX, razem 3 075,00.\n");
  Host().ustawKatalogKorzenia(k_);
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(std::string("FA 1/03/2025"))});
  DbGoTop();
  ASSERT_FALSE(Eof());
  EXPECT_EQ(FieldGet("MIES_VAT").calkowitaLub(0), 3);
  EXPECT_EQ(FieldGet("ROK_VAT").calkowitaLub(0), 2025);
  ZamknijZbior();
}

// The VAT-side dates given on the command line move the VAT months as the
// same dates typed into the window do: a tax-point date or a receipt date
// in the next month, or a sale date the tax point follows, puts the
// document in that month's register, with no question about a VAT month
// other than the tax point's; a VAT month given as well has the last word,
// after that question.
TEST_F(Dokumenty, DatyVatPrzesuwajaMiesiacVatJakWpisaneWOknie) {
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  const std::vector<std::string> sprzedaz = {"NAZWA_SKR=MEBLEX", "DATA=2025-03-28", "DATA_ZDAR=2025-03-28", "DATA_KS=2025-03-28",
                                             "KONTO=700", "KSIEGA=7", "REJESTR=1", "STAWKA=23;100.00;23.00", "KOLUMNA=7;100.00"};
  const std::vector<std::string> zakup = {"NAZWA_SKR=MEBLEX", "DATA=2025-03-28", "DATA_KS=2025-03-28", "KONTO=401", "REJESTR=5",
                                          "STAWKA=23;100.00;23.00"};
  struct Przypadek {
    const char* numer;
    const std::vector<std::string>& podstawa;
    std::vector<std::string> daty;
    int miesiac;
    std::string pytanie = {};  // answered "yes"
  };
  const Przypadek przypadki[] = {
      {"FA 1", sprzedaz, {"DATA_DOST=2025-04-02"}, 4},
      {"FA 2", sprzedaz, {"DATA_SPRZ=2025-04-03"}, 4},
      // The sale date first, whichever order they come in, as in the window.
      {"FA 3", sprzedaz, {"DATA_DOST=2025-04-02", "DATA_SPRZ=2025-03-28"}, 4},
      {"FA 4", sprzedaz, {"DATA_DOST=2025-04-02", "MIES_VAT=3"}, 3,
       "Miesiąc zaliczenia do VAT powinien odpowiadać miesiącowi daty obowiązku podatkowego. Czy jesteś pewien, że chcesz kontynuować?"},
      {"FZ 1", zakup, {"DATA_OTRZ=2025-04-04"}, 4},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = p.podstawa;
    a.push_back(std::string("NUMER_DOK=") + p.numer);
    a.insert(a.end(), p.daty.begin(), p.daty.end());
    dialogi_.wyczysc();
    if (!p.pytanie.empty()) dialogi_.odpowiedz(true);
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(dialogi_.teksty(), p.pytanie.empty() ? std::vector<std::string>{} : std::vector<std::string>{p.pytanie});
    Host().ustawKatalogKorzenia(k_);
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(std::string(p.numer))});
    DbGoTop();
    ASSERT_FALSE(Eof());
    EXPECT_EQ(FieldGet("MIES_VAT").calkowitaLub(0), p.miesiac);
    EXPECT_EQ(FieldGet("ROK_VAT").calkowitaLub(0), 2025);
    ZamknijZbior();
  }
}

// An invoice of 10.03 cannot have come in on 25.02, and its input VAT is
// deducted no earlier than in the period it came in (art. 86 ust. 10 and 10b
// pkt 1 ustawy o VAT): such a receipt date is refused, naming both dates,
// and nothing is saved. A sale date before the invoice's is no receipt date:
// the receipt date stays the invoice's own, and so does its VAT month.
TEST_F(Dokumenty, DataWplywuNiePrzedWystawieniem) {
  const std::vector<std::string> zakup = {"NAZWA_SKR=MEBLEX", "DATA=2025-03-10", "KONTO=401", "REJESTR=5", "STAWKA=23;100.00;23.00"};
  auto a = zakup;
  a.insert(a.end(), {"NUMER_DOK=FZ 1", "DATA_OTRZ=2025-02-25"});
  Wynik w = uruchom(dodaj(a));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Nie zapisano dokumentu. Data wpływu 25.02.2025 jest wcześniejsza niż data dokumentu FZ 1 z dnia 10.03.2025: dokumentu nie "
            "można otrzymać przed jego wystawieniem, a podatek naliczony odlicza się najwcześniej w rozliczeniu za okres otrzymania "
            "faktury (art. 86 ust. 10 i 10b pkt 1 ustawy o VAT). Wpisz datę wpływu nie wcześniejszą niż 10.03.2025.\n");
  EXPECT_EQ(uruchom({"dokument", "pokaz", "--katalog", k_, "FZ 1"}).kod, 1);
  a = zakup;
  a.insert(a.end(), {"NUMER_DOK=FZ 2", "DATA_SPRZ=2025-02-25"});
  w = uruchom(dodaj(a));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(wpisu("FZ 2", "DATA_OTRZ").dataLub(), Data(2025, 3, 10));
  EXPECT_EQ(wpisu("FZ 2", "MIES_VAT_O").calkowitaLub(0), 3);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

// Where the buyer owes the output tax, its input VAT is deducted in the same
// period as that tax (art. 86 ust. 10 ustawy o VAT): an intra-Community
// acquisition whose invoice comes within three months from the end of the
// month of its tax point (ust. 10b pkt 2 lit. a), imported services whenever
// the invoice comes (pkt 3). An invoice of 20.02 for a delivery of 10.01 (the
// tax point 15.02, art. 20 ust. 5), received 05.03 and booked in March:
// output and input VAT in February. Received 02.06, past 31.05: the input
// VAT waits for the invoice, June. A domestic purchase received 05.03 is
// March's.
TEST_F(Dokumenty, NabycieZPodatkiemNabywcyOdliczaneWOkresiePodatkuNaleznego) {
  struct Przypadek {
    const char* numer;
    std::vector<std::string> pola;
    int naleznego, naliczonego;  // MIES_VAT_D, MIES_VAT_O
  };
  const Przypadek przypadki[] = {
      {"WNT 1", {"TYP_FAKT=3", "DATA_OTRZ=2025-03-05", "DATA_DOST=2025-02-15", "DATA_KS=2025-03-05"}, 2, 2},
      {"WNT 2", {"TYP_FAKT=3", "DATA_OTRZ=2025-03-05", "DATA_KS=2025-03-05"}, 2, 2},
      {"WNT 3", {"TYP_FAKT=3", "DATA_OTRZ=2025-06-02", "DATA_DOST=2025-02-15", "DATA_KS=2025-06-02"}, 2, 6},
      {"IU 1", {"TYP_FAKT=5", "DATA_OTRZ=2025-06-02", "DATA_KS=2025-06-02"}, 2, 2},
      {"FZ 1", {"DATA_OTRZ=2025-03-05", "DATA_KS=2025-03-05"}, 0, 3},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + p.numer, "DATA=2025-02-20", "KONTO=401", "REJESTR=5",
                                  "STAWKA=23;100.00;23.00"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    dialogi_.wyczysc();
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
    if (p.naleznego) { EXPECT_EQ(wpisu(p.numer, "MIES_VAT_D").calkowitaLub(0), p.naleznego); }
    EXPECT_EQ(wpisu(p.numer, "MIES_VAT_O").calkowitaLub(0), p.naliczonego);
  }
  // Posted, the acquisition received on 05.03 is in February's purchase register.
  firma({{"VAT", Wartosc(true)}, {"VAT_JPK", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "WNT 1"}).kod, 0);
  Wynik w = uruchom({"rejestr-vat", "zakup", "--katalog", k_, "--od", "01.02.2025", "--do", "28.02.2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("WNT 1"), std::string::npos) << w.out;
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k_, "--od", "01.03.2025", "--do", "31.03.2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out.find("WNT 1"), std::string::npos) << w.out;
}

// An intra-Community supply's tax point is its invoice's day, no later than
// the 15th of the month after the delivery (art. 20 ust. 1 ustawy o VAT), as
// an acquisition's (ust. 5): delivered 20.02 and invoiced 20.04, March's
// (15.03); delivered 20.03 and invoiced 10.04, April's. The delivery is the
// earlier of the sale and event dates. A domestic sale's stays the day of the
// supply (art. 19a ust. 1); a tax point typed stays as typed.
TEST_F(Dokumenty, ObowiazekPodatkowyDostawyWewnatrzwspolnotowej) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "702", "--nazwa", "Sprzedaż UE", "--rejestr", "1"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "4"}).kod, 0);
  struct Przypadek {
    const char* numer;
    std::vector<std::string> pola;
    Data obowiazek;
    int miesiac;  // MIES_VAT_D
  } przypadki[] = {
      {"WDT 1", {"KONTO=702", "TYP_FAKT=2", "DATA=2025-04-20", "DATA_ZDAR=2025-02-20", "STAWKA=0;1000.00;0.00"}, Data(2025, 3, 15), 3},
      {"WDT 2", {"KONTO=702", "TYP_FAKT=2", "DATA=2025-04-10", "DATA_SPRZ=2025-03-20", "STAWKA=0;1000.00;0.00"}, Data(2025, 4, 10), 4},
      {"WDT 3", {"KONTO=702", "TYP_FAKT=2", "DATA=2025-04-10", "DATA_SPRZ=2025-03-20", "DATA_DOST=2025-03-31", "STAWKA=0;1000.00;0.00"},
       Data(2025, 3, 31), 3},
      {"FS 1", {"KONTO=702", "DATA=2025-04-10", "DATA_SPRZ=2025-03-20", "STAWKA=23;1000.00;230.00"}, Data(2025, 3, 20), 3},
      {"WNT 9", {"KONTO=401", "REJESTR=5", "TYP_FAKT=3", "DATA=2025-04-20", "DATA_ZDAR=2025-02-20", "DATA_OTRZ=2025-04-22",
                 "STAWKA=23;1000.00;230.00"},
       Data(2025, 3, 15), 3},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + p.numer, "DATA_KS=2025-04-22"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(wpisu(p.numer, "DATA_DOST").dataLub(), p.obowiazek);
    EXPECT_EQ(wpisu(p.numer, "MIES_VAT_D").calkowitaLub(0), p.miesiac);
  }
}

// The program's own sales invoices into the entered documents, as written
// and once each: FA 1 of 05.03.2025 delivered 03.03 (2 × 1 250,00 at 23 %
// and 180,00 at 8 %: 2 500,00 + 575,00 + 180,00 + 14,40 = 3 269,40), FA 2
// (349,99 at 23 %: 430,49) and the correction of FA 1 by one desk (−1 250,00,
// −287,50: −1 537,50, its own day, 20.03). None is sent to Wefo.
TEST_F(Dokumenty, FakturyWlasneDoWprowadzonychRaz) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  for (const std::vector<std::string>& a : std::vector<std::vector<std::string>>{
           {"--kontrahent", "MEBLEX", "--data", "05.03.2025", "--dostawa", "03.03.2025", "Biurko;2;szt.;1250.00;23", "Montaż;1;usł.;180.00;8"},
           {"--kontrahent", "MEBLEX", "--data", "10.03.2025", "Krzesło;1;szt.;349.99;23"},
           {"--koryguje", "FA 1/03/2025", "--data", "20.03.2025", "--powod", "Zwrot biurka", "1;1;1250.00"}}) {
    std::vector<std::string> p = {"faktura", "dodaj", "--katalog", k_};
    p.insert(p.end(), a.begin(), a.end());
    Wynik w = uruchom(p);
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  const std::string juz = " jest już wśród wprowadzonych lub zaksięgowanych dokumentów.";
  struct Krok {
    std::vector<std::string> opcje;
    int kod;
    std::string out;
  } kroki[] = {
      {{"FA 1/03/2025", "--konto", "700"}, 0, "Wprowadzono fakturę FA 1/03/2025: MEBLEX, razem 3 269,40.\nWprowadzono faktur: 1 z 1.\n"},
      {{"FA 1/03/2025"}, 1, "Pominięto: Faktura FA 1/03/2025" + juz + "\nWprowadzono faktur: 0 z 1.\n"},
      {{"--niewprowadzone", "--konto", "700"}, 0,
       "Wprowadzono fakturę FA 2/03/2025: MEBLEX, razem 430,49.\nWprowadzono fakturę KFA 1/03/2025: MEBLEX, razem -1 537,50.\n"
       "Wprowadzono faktur: 2 z 2.\n"},
      {{"FA 1/03/2025", "FA 2/03/2025"}, 1,
       "Pominięto: Faktura FA 1/03/2025" + juz + "\nPominięto: Faktura FA 2/03/2025" + juz + "\nWprowadzono faktur: 0 z 2.\n"},
      {{"--niewprowadzone"}, 0, "Wszystkie faktury sprzedaży z miesiąca 3/2025 są już wprowadzone.\n"},
  };
  for (const auto& k : kroki) {
    std::vector<std::string> a = {"faktura", "wprowadz", "--katalog", k_};
    a.insert(a.end(), k.opcje.begin(), k.opcje.end());
    SCOPED_TRACE(k.opcje.front());
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, k.kod) << w.err;
    EXPECT_EQ(w.out, k.out);
  }
  struct Wpis {
    const char* numer;
    const char *netto22, *vat22, *netto07, *vat07;
    Data sprzedaz;
    bool korekta;
  } wpisy[] = {{"FA 1/03/2025", "2500.00", "575.00", "180.00", "14.40", Data(2025, 3, 3), false},
               {"FA 2/03/2025", "349.99", "80.50", "0.00", "0.00", Data(2025, 3, 10), false},
               {"KFA 1/03/2025", "-1250.00", "-287.50", "0.00", "0.00", Data(2025, 3, 20), true}};
  for (const auto& p : wpisy) {
    SCOPED_TRACE(p.numer);
    EXPECT_EQ(AllTrim(wpisu(p.numer, "NAZWA_SKR").tekstLub("")), "MEBLEX");
    EXPECT_EQ(wpisu(p.numer, "NETTO22").liczbaLub(Liczba(0)), Liczba::z(p.netto22));
    EXPECT_EQ(wpisu(p.numer, "VAT22").liczbaLub(Liczba(0)), Liczba::z(p.vat22));
    EXPECT_EQ(wpisu(p.numer, "NETTO07").liczbaLub(Liczba(0)), Liczba::z(p.netto07));
    EXPECT_EQ(wpisu(p.numer, "VAT07").liczbaLub(Liczba(0)), Liczba::z(p.vat07));
    EXPECT_EQ(wpisu(p.numer, "DATA_SPRZ").dataLub(), p.sprzedaz);
    EXPECT_EQ(wpisu(p.numer, "KOREKTA").logicznaLub(false), p.korekta);
    EXPECT_EQ(wpisu(p.numer, "REJESTR").calkowitaLub(0), 1);
    EXPECT_EQ(AllTrim(wpisu(p.numer, "KONTO").tekstLub("")), "700");
    // Issued outside the e-invoice system, which the company does not use.
    EXPECT_EQ(AllTrim(wpisu(p.numer, "WEFO_TYP").tekstLub("")), "BFK");
  }
}

// An own invoice comes in with its settlement and currency, as a document
// typed in with them: a receivable due on the invoice's day to pay. FA 1/03
// of 100,00 + 23,00 due 30.04.2025; the intra-Community supply FA 1/04 of
// 1 000,00 EUR delivered 20.02.2025 and invoiced 20.04: revenue at 19.02's
// rate, the day before the delivery (art. 11a ust. 1 and art. 14 ust. 1c
// ustawy o PIT), the VAT base at 14.03's, the day before the tax point,
// Saturday 15.03 (art. 31a ust. 1 and art. 20 ust. 1 ustawy o VAT).
TEST_F(Dokumenty, FakturaWlasnaZRozrachunkiemIWaluta) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  for (const auto& [dzien, kurs, numer] : {std::tuple{"19.02.2025", "4.3400", "034/A/NBP/2025"}, {"14.03.2025", "4.1900", "051/A/NBP/2025"}})
    ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k_, "--waluta", "EUR", "--data", dzien, "--kurs", kurs, "--numer", numer}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "HANS", "--nip", "DE811128135", "--pelna", "Hans GmbH", "--kraj", "DE",
                     "--adres", "Hauptstr. 1", "--miasto", "Berlin"})
                .kod,
            0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  struct Przypadek {
    const char* numer;
    std::vector<std::string> faktura;
    std::string pokaz;
  } przypadki[] = {
      {"FA 1/03/2025",
       {"--kontrahent", "MEBLEX", "--data", "05.03.2025", "--termin", "30.04.2025", "Krzesło;1;szt.;100.00;23"},
       "Razem:                123,00\nRodzaj rozrachunku:   Należność\nTermin płatności:     30.04.2025\nDo zapłaty:           123,00\n"},
      {"FA 1/04/2025",
       {"--kontrahent", "HANS", "--data", "20.04.2025", "--dostawa", "20.02.2025", "--waluta", "EUR", "--typ", "2", "--termin", "30.04.2025",
        "Maszyna;1;szt.;1000.00;0"},
       "Stawka 0%:            netto 4 190,00, VAT 0,00\nWaluta:               EUR, kurs 4,3400, tabela 034/A/NBP/2025 z 19.02.2025\n"
       "Kurs VAT:             4,1900, tabela 051/A/NBP/2025 z 14.03.2025\nRazem:                4 190,00\nRodzaj rozrachunku:   Należność\n"
       "Termin płatności:     30.04.2025\nDo zapłaty:           1 000,00 EUR\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"faktura", "dodaj", "--katalog", k_};
    a.insert(a.end(), p.faktura.begin(), p.faktura.end());
    Wynik w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << w.err;
    w = uruchom({"faktura", "wprowadz", "--katalog", k_, p.numer, "--konto", "700"});
    ASSERT_EQ(w.kod, 0) << w.err << w.out;
    w = uruchom({"dokument", "pokaz", "--katalog", k_, p.numer});
    EXPECT_NE(w.out.find(p.pokaz), std::string::npos) << w.out;
  }
  EXPECT_EQ(wpisu("FA 1/04/2025", "K_7").liczbaLub(Liczba(0)), Liczba::z("4340.00"));
  // The journal's summaries count the book's revenue, its gross with it:
  // 123,00 + 4 340,00, not the supply's VAT base of 4 190,00.
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  Wynik w = uruchom({"dziennik", "zestawienie", "--katalog", k_});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Przychód             4 463,00      4 440,00         23,00\n"), std::string::npos) << w.out;
  w = uruchom({"dziennik", "zestawienie", "--katalog", k_, "--wg-kont"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("4 440,00"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("4 463,00"), std::string::npos) << w.out;
}

// An advance is no revenue when received (ustawa o PIT, art. 14 ust. 3 pkt 1;
// the lump sum through art. 6 ust. 1 of its act): FZ 1 of 10 000,00 net on an
// order of 50 000,00 goes into the sales register only; the final invoice FA 1
// states 40 000,00 after deducting it, into the register, and books the whole
// 50 000,00: the deducted 10 000,00 beside it, outside the register; entered
// once. An advance typed in (`dokument dodaj`, the e-invoice kind ZAL) goes
// without a column or rate. On SQLite and DBF, in the book and the lump-sum
// register at 8,5 %; four companies made by commands take some 5 s.
TEST(FakturyWlasneZaliczki, PrzychodDopieroZFakturaRozliczeniowa) {
  struct Przypadek {
    const char* opodatkowanie;
    const char* ksiega;
    int kolumna;  // the entry's KSIEGA of the account
    bool dbf;
  } przypadki[] = {{"ksiega", "7", 7, false}, {"ksiega", "7", 7, true}, {"ryczalt", "8,5", 0, false}, {"ryczalt", "8,5", 0, true}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.opodatkowanie) + (p.dbf ? " DBF" : " SQLite"));
    FolderTymczasowy f;
    const std::string k = (f / "firma").string();
    std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2025", "--miesiac", "3", "--opodatkowanie",
                                     p.opodatkowanie, "--vat", "miesiecznie"};
    if (p.dbf) nowa.push_back("--dbf");
    for (const auto& a : std::vector<std::vector<std::string>>{
             nowa,
             {"dodaj-kontrahenta", "--katalog", k, "--nazwa", "MEBLEX", "--nip", "7010001453", "--pelna", "Meblex sp. z o.o.", "--adres",
              "ul. Długa 5", "--kod", "00-238", "--miasto", "Warszawa"},
             {"dodaj-konto", "--katalog", k, "--konto", "707", "--nazwa", "Meble", "--ksiega", p.ksiega, "--rejestr", "1"},
             {"faktura", "dodaj", "--katalog", k, "--symbol", "FZ", "--kontrahent", "MEBLEX", "--data", "05.03.2025", "--zamowienie",
              "Meble;1;kpl.;50000.00;23", "--data-zamowienia", "2025-03-01", "Zaliczka;1;szt.;10000.00;23"},
             {"faktura", "dodaj", "--katalog", k, "--kontrahent", "MEBLEX", "--data", "20.03.2025", "--zaliczka", "FZ 1/03/2025",
              "Meble;1;kpl.;50000.00;23"}}) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << w.err;
    }
    Wynik w = uruchom({"faktura", "wprowadz", "--katalog", k, "--niewprowadzone", "--konto", "707"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "Wprowadzono fakturę FZ 1/03/2025: MEBLEX, razem 12 300,00.\nWprowadzono fakturę FA 1/03/2025: MEBLEX, razem 49 200,00.\n"
                     "Wprowadzono faktur: 2 z 2.\n");
    w = uruchom({"faktura", "wprowadz", "--katalog", k, "FA 1/03/2025", "--konto", "707"});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.out, "Pominięto: Faktura FA 1/03/2025 jest już wśród wprowadzonych lub zaksięgowanych dokumentów.\nWprowadzono faktur: 0 z 1.\n");
    w = uruchom({"dokument", "dodaj", "--katalog", k, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 7/2025", "DATA=06.03.2025", "KONTO=707", "WEFO_TYP=ZAL",
                 "KSIEGA=0", "STAWKA=23;5000;1150"});
    EXPECT_EQ(w.kod, 0) << w.err;
    Host().ustawKatalogKorzenia(k);
    std::vector<std::string> wpisy;
    int kolumnaKonta = -1;
    {
      KontekstZbioru kz;
      OTWORZZBIOR("WPISY");
      for (DbGoTop(); !Eof(); DbSkip()) {
        const int ksiega = FieldGet("KSIEGA").calkowitaLub(0);
        if (ksiega != 0) kolumnaKonta = ksiega;
        wpisy.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " rejestr " + std::to_string(FieldGet("REJESTR").calkowitaLub(0)) +
                        (ksiega == 0 ? " bez przychodu" : " z przychodem") + " netto " +
                        FieldGet("NETTO22").liczbaLub(Liczba(0)).format(2, true) + " brutto " +
                        FieldGet("BRUTTO").liczbaLub(Liczba(0)).format(2, true));
      }
      ZamknijZbior();
    }
    ZamknijWszystkieDane();
    if (p.kolumna != 0) EXPECT_EQ(kolumnaKonta, p.kolumna);
    std::sort(wpisy.begin(), wpisy.end());
    EXPECT_EQ(wpisy, (std::vector<std::string>{"FA 1/03/2025 rejestr 0 z przychodem netto 0,00 brutto 10 000,00",
                                               "FA 1/03/2025 rejestr 1 z przychodem netto 40 000,00 brutto 49 200,00",
                                               "FZ 1/03/2025 rejestr 1 bez przychodu netto 10 000,00 brutto 12 300,00",
                                               "FZ 7/2025 rejestr 1 bez przychodu netto 5 000,00 brutto 6 150,00"}));
    ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k, "--wszystkie"}).kod, 0);
    w = uruchom({std::string(p.kolumna != 0 ? "ksiega" : "ewidencja-przychodow"), "--katalog", k, "--miesiac", "3"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("50 000,00"), std::string::npos) << w.out;
    EXPECT_EQ(w.out.find("60 000,00"), std::string::npos) << w.out;
    EXPECT_EQ(w.out.find("55 000,00"), std::string::npos) << w.out;
  }
}

// Outside the VAT registers the own invoice's revenue goes to the column the
// account sets, as stored, on SQLite and DBF: a lump-sum company at 8,5 %
// (K_13) and a book outside VAT (column 7), FA 1 of 2 × 500,00 exempt and its
// correction by one (−500,00), never an entry of 0,00. Four companies made
// by commands take some 3 s.
TEST(FakturyWlasneBezVat, PrzychodWKolumnieKonta) {
  struct Przypadek {
    const char* opodatkowanie;
    const char* ksiega;
    const char* pole;
    bool dbf;
  } przypadki[] = {{"ryczalt", "8,5", "K_13", false}, {"ryczalt", "8,5", "K_13", true}, {"ksiega", "7", "K_7", false}, {"ksiega", "7", "K_7", true}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.opodatkowanie) + (p.dbf ? " DBF" : " SQLite"));
    FolderTymczasowy f;
    const std::string k = (f / "firma").string();
    std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2025", "--miesiac", "3", "--opodatkowanie",
                                     p.opodatkowanie, "--vat", "nie"};
    if (p.dbf) nowa.push_back("--dbf");
    for (const auto& a : std::vector<std::vector<std::string>>{
             nowa,
             {"dodaj-kontrahenta", "--katalog", k, "--nazwa", "MEBLEX"},
             {"dodaj-konto", "--katalog", k, "--konto", "707", "--nazwa", "Usługi", "--ksiega", p.ksiega},
             {"faktura", "dodaj", "--katalog", k, "--kontrahent", "MEBLEX", "--data", "05.03.2025", "Usługa;2;usł.;500.00;zw"},
             {"faktura", "dodaj", "--katalog", k, "--koryguje", "FA 1/03/2025", "--data", "20.03.2025", "--powod", "Zwrot", "1;1;500.00"}}) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << w.err;
    }
    Wynik w = uruchom({"faktura", "wprowadz", "--katalog", k, "--niewprowadzone", "--konto", "707"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "Wprowadzono fakturę FA 1/03/2025: MEBLEX, razem 1 000,00.\nWprowadzono fakturę KFA 1/03/2025: MEBLEX, razem -500,00.\n"
                     "Wprowadzono faktur: 2 z 2.\n");
    Host().ustawKatalogKorzenia(k);
    std::vector<std::string> wpisy;
    {
      KontekstZbioru kz;
      OTWORZZBIOR("WPISY");
      for (DbGoTop(); !Eof(); DbSkip())
        wpisy.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " " + FieldGet(p.pole).liczbaLub(Liczba(0)).format(2, true) + " " +
                        FieldGet("BRUTTO").liczbaLub(Liczba(0)).format(2, true));
      ZamknijZbior();
    }
    ZamknijWszystkieDane();
    std::sort(wpisy.begin(), wpisy.end());
    EXPECT_EQ(wpisy, (std::vector<std::string>{"FA 1/03/2025 1 000,00 1 000,00", "KFA 1/03/2025 -500,00 -500,00"}));
  }
}

// A supply to a consumer in another member state, settled in the one-stop
// shop (art. 130a-130c ustawy o VAT), is invoiced at that state's rates: a
// rate Germany does not have is refused naming the line, the rate and the
// state; the invoice's e-invoice file states it in P_13_5, P_14_5 and each
// line's P_12_XII, valid by the schema; entered, it is the document
// `dokument dodaj TYP_FAKT=11` makes of the same sale, on SQLite and DBF.
TEST(FakturaOss, PoStawkachPanstwaNabywcyJakDokumentOss) {
  for (const bool dbf : {false, true}) {
    SCOPED_TRACE(dbf ? "DBF" : "SQLite");
    FolderTymczasowy f;
    const std::string k = (f / "firma").string();
    std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", "5260250995", "--opodatkowanie", "ksiega",
                                     "--vat", "tak", "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2026",
                                     "--miesiac", "3"};
    if (dbf) nowa.push_back("--dbf");
    for (const auto& a : std::vector<std::vector<std::string>>{
             nowa,
             {"dodaj-kontrahenta", "--katalog", k, "--nazwa", "KUNDE", "--pelna", "Max Kunde", "--adres", "Hauptstr. 1", "--miasto",
              "Berlin", "--kraj", "DE"},
             {"dodaj-konto", "--katalog", k, "--konto", "703", "--nazwa", "Sprzedaż OSS", "--ksiega", "9", "--rejestr", "1"}}) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << w.err;
    }
    const std::vector<std::string> faktura = {"faktura", "dodaj", "--katalog", k, "--kontrahent", "KUNDE", "--data", "10.03.2026",
                                              "--typ", "11", "Lampe;1;szt.;100.00;19"};
    auto a = faktura;
    a.push_back("Buch;2;szt.;10.00;5");
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, "Pozycja 2 (Buch): stawka VAT 5% nie obowiązuje w kraju DE w dniu 10.03.2026 (sprzedaż w procedurze OSS ma stawki "
                     "państwa nabywcy, art. 130c ustawy o VAT). Stawki tego kraju: 19%, 7%.\n");
    a = faktura;
    a.push_back("Buch;2;szt.;10.00;7");
    w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "Zapisano fakturę FA 1/03/2026: netto 120,00, VAT 20,40, brutto 140,40 PLN.\n");
    const std::string plik = (f / "fa.xml").string();
    w = uruchom({"faktura", "xml", "--katalog", k, "FA 1/03/2026", "--plik", plik});
    ASSERT_EQ(w.kod, 0) << w.err;
    XmlDocument d;
    d.load(plik);
    d.ignoreNamespace(true);
    d.getRootElement()->ignoreNamespace(true);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_5"), "120.00");
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_5"), "20.40");
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "140.40");
    EXPECT_FALSE(d.selectValue("/Faktura/Fa/P_13_1"));
    EXPECT_FALSE(d.selectValue("/Faktura/Fa/FaWiersz/P_12"));
    EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/Adres/KodKraju"), "DE");
    std::vector<std::string> stawki;
    for (const auto& e : d.select("/Faktura/Fa/FaWiersz/P_12_XII")) stawki.push_back(e->getValue());
    EXPECT_EQ(stawki, (std::vector<std::string>{"19", "7"}));
    w = uruchom({"faktura", "wprowadz", "--katalog", k, "FA 1/03/2026", "--konto", "703"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "Wprowadzono fakturę FA 1/03/2026: KUNDE, razem 140,40.\nWprowadzono faktur: 1 z 1.\n");
    w = uruchom({"dokument", "dodaj", "--katalog", k, "NAZWA_SKR=KUNDE", "NUMER_DOK=OSS 1", "DATA=2026-03-10", "KONTO=703", "TYP_FAKT=11",
                 "STAWKA=19;100.00;19.00", "STAWKA=7;20.00;1.40", "WEFO_TYP=BFK"});
    ASSERT_EQ(w.kod, 0) << w.err;
    Host().ustawKatalogKorzenia(k);
    std::map<std::string, std::string> wpisy;
    {
      KontekstZbioru kz;
      OTWORZZBIOR("WPISY");
      for (DbGoTop(); !Eof(); DbSkip()) {
        std::string t;
        for (const char* pole : {"REJESTR", "TYP_FAKT", "KSIEGA"}) t += std::string(pole) + " " + std::to_string(FieldGet(pole).calkowitaLub(0)) + ", ";
        for (const char* pole : {"NETTO22", "VAT22", "NETTO07", "VAT07", "BRUTTO"})
          t += std::string(pole) + " " + FieldGet(pole).liczbaLub(Liczba(0)).format(2, true) + ", ";
        wpisy[AllTrim(FieldGet("NUMER_DOK").tekstLub(""))] = t;
      }
      ZamknijZbior();
    }
    ZamknijWszystkieDane();
    ASSERT_EQ(wpisy.size(), 2u);
    EXPECT_EQ(wpisy["FA 1/03/2026"], "REJESTR 1, TYP_FAKT 11, KSIEGA 7, NETTO22 100,00, VAT22 19,00, NETTO07 20,00, VAT07 1,40, BRUTTO 140,40, ");
    EXPECT_EQ(wpisy["FA 1/03/2026"], wpisy["OSS 1"]);
  }
}

// A sale settled in the one-stop shop is taxed at the buyer's state's rates
// (art. 130c and 138d ustawy o VAT): 19 % in Germany is the slot of the
// state's first rate; 23 % is no German rate, refused naming the state's.
TEST_F(Dokumenty, SprzedazOssPoStawkachKrajuNabywcy) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "KUNDE", "--pelna", "Max Kunde", "--kraj", "DE"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "703", "--nazwa", "Sprzedaż OSS", "--rejestr", "1"}).kod, 0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=KUNDE", "NUMER_DOK=OSS 1", "DATA=2025-03-10", "KONTO=703", "TYP_FAKT=11", "STAWKA=23;100.00;23.00"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Stawka VAT 23% nie obowiązuje w kraju DE w dniu 10.03.2025. Stawki tego kraju: 19%, 7%.\n");
  w = uruchom(dodaj({"NAZWA_SKR=KUNDE", "NUMER_DOK=OSS 1", "DATA=2025-03-10", "KONTO=703", "TYP_FAKT=11", "STAWKA=19;100.00;19.00"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(wpisu("OSS 1", "NETTO22").liczbaLub(Liczba(0)), Liczba(100));
  EXPECT_EQ(wpisu("OSS 1", "VAT22").liczbaLub(Liczba(0)), Liczba(19));
  EXPECT_EQ(wpisu("OSS 1", "TYP_FAKT").calkowitaLub(0), 11);
  // Without the euro rate of the quarter's last day the list counts nothing in euro for it, and says so.
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "OSS 1"}).kod, 0);
  w = uruchom({"rejestr-vat", "oss", "--katalog", k_, "--kwartal", "1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("1 | OSS 1 | 10.03.2025 | Dostawa towarów |  |  |  | DE | KUNDE | Max Kunde |  |  |  |  | brak\n"
                       "Razem: Brutto [EUR] 0,00, Netto [EUR] 0,00, VAT [EUR] 0,00\n"
                       "Bez kursu EUR z ostatniego dnia kwartału (kwot w euro nie policzono): OSS 1. Zaktualizuj kurs (--aktualizuj-kurs) albo "
                       "podaj kurs EUR w dokumencie.\n"),
            std::string::npos)
      << w.out;
}

// What an OSS sale cannot be computed from is refused, never kept as 0,00: a
// buyer with no country has no state's rates (art. 130c ustawy o VAT), a
// document in euro with no rate no revenue in złoty (art. 11a ust. 1 ustawy
// o PIT). With the rate of 7.03.2025 (4,1800) its 100,00 EUR net is 418,00 in the book.
TEST_F(Dokumenty, SprzedazOssBezKrajuIKursuOdrzucona) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "KUNDE", "--pelna", "Max Kunde", "--kraj", "DE"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "NOWAK", "--pelna", "Jan Nowak"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "703", "--nazwa", "Sprzedaż OSS", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  const std::string bezKraju = "Nie zapisano dokumentu. Sprzedaż rozliczana w procedurze OSS ma stawki państwa nabywcy, a kontrahent NOWAK nie ma "
                               "kraju w kartotece: podaj kraj nabywcy w polu „Kraj” jego karty.\n";
  const std::string bezKursu = "Nie zapisano dokumentu. Dokument w walucie EUR nie ma kursu. Brak kursu średniego EUR z tabeli A NBP z dnia "
                               "07.03.2025 (ostatniego dnia roboczego przed 10.03.2025). Wczytaj tę tabelę albo wpisz kurs w Kursy walut → "
                               "Kursy walut (kursy-import, kurs-popraw).\n";
  const std::vector<std::string> euro = {"ROZL_TYP=1", "WALUTA=EUR", "STAWKA=19;100.00;19.00"};
  struct Przypadek {
    const char* opis;
    std::vector<std::string> pola;
    std::string blad;
  } przypadki[] = {
      {"bez kraju, kwota brutto", {"NAZWA_SKR=NOWAK", "BRUTTO=119.00"}, bezKraju},
      {"bez kraju, stawka 0%", {"NAZWA_SKR=NOWAK", "STAWKA=0;100.00;0"}, bezKraju},
      {"w euro bez kursu", {"NAZWA_SKR=KUNDE", euro[0], euro[1], euro[2]}, bezKursu},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    std::vector<std::string> a = {"NUMER_DOK=OSS 2", "DATA=2025-03-10", "KONTO=703", "TYP_FAKT=11"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    Wynik w = uruchom(dodaj(a));
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.blad);
    EXPECT_TRUE(wpisu("OSS 2", "UID").nil());
  }
  ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k_, "--waluta", "EUR", "--data", "07.03.2025", "--kurs", "4.18", "--numer", "046/A/NBP/2025"}).kod,
            0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=KUNDE", "NUMER_DOK=OSS 2", "DATA=2025-03-10", "KONTO=703", "TYP_FAKT=11", euro[0], euro[1], euro[2]}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "OSS 2"}).kod, 0);
  w = uruchom({"ksiega", "--katalog", k_, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("OSS 2"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find(" 418,00 "), std::string::npos) << w.out;
  EXPECT_EQ(w.out.find(" 100,00 "), std::string::npos) << w.out;
}

// The document's date runs its handlers as typed: with the event date
// following the document date, an event date left out is the document's.
TEST_F(Dokumenty, DataDokumentuJakWpisanaWOknie) {
  // The options of a program folder of this test's own, made afresh by the next command.
  Host().ustawKatalogProgramu(f_.sciezka());
  Host().ustawZmienna("Opcje", Wartosc());
  ASSERT_EQ(uruchom({"dokument", "pokaz", "--katalog", k_, "X"}).kod, 1);
  auto opcje = Host().obiekt("Opcje");
  ASSERT_TRUE(opcje);
  std::vector<Wartosc> a = {Wartosc(std::string("daty dokumentu"))};
  opcje->wyslij("_KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg", a);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 9", "DATA=2025-03-07", "DATA_KS=2025-03-20", "KONTO=401", "REJESTR=5",
                           "STAWKA=23;100.00;23.00"}));
  Host().ustawZmienna("Opcje", Wartosc());
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom({"dokument", "pokaz", "--katalog", k_, "FZ 9"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Data zdarzenia gosp.: 07.03.2025\n"), std::string::npos) << w.out;
}

TEST_F(Dokumenty, KsiegowanieJednegoIWszystkich) {
  for (const char* n : {"WB 1", "WB 2", "WB 3"})
    ASSERT_EQ(uruchom(dodaj({"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + n, "KONTO=401", "REJESTR=0", "BRUTTO=10"})).kod, 0);
  Wynik w = uruchom({"dokument", "ksieguj", "--katalog", k_, "WB 2"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano dokument WB 2: MEBLEX.\n");
  EXPECT_EQ(uruchom({"dokument", "pokaz", "--katalog", k_, "WB 2"}).err, "Nie ma wprowadzonego dokumentu WB 2 w roku 2025.\n");
  w = uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano dokument WB 1: MEBLEX.\nZaksięgowano dokument WB 3: MEBLEX.\nZaksięgowano dokumentów: 2 z 2.\n");

  struct Przypadek {
    std::vector<std::string> a;
    std::string blad;
  };
  const Przypadek przypadki[] = {
      {{"dokument", "ksieguj", "--katalog", k_}, "Podaj numer dokumentu albo --wszystkie: dokument ksieguj --katalog FOLDER NUMER|--wszystkie.\n"},
      {{"dokument", "ksieguj", "--katalog", k_, "WB 1", "--wszystkie"},
       "Podaj numer dokumentu albo --wszystkie: dokument ksieguj --katalog FOLDER NUMER|--wszystkie.\n"},
      {{"dokument", "ksieguj", "--katalog", k_, "WB 1"}, "Nie ma wprowadzonego dokumentu WB 1 w roku 2025.\n"},
      {{"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}, "Nie ma wprowadzonych dokumentów w roku 2025.\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.blad);
    w = uruchom(p.a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.blad);
  }
}

// Another workstation posts or deletes documents of the run while it goes:
// each one gone is told in the single document's words, and the run goes on.
TEST_F(Dokumenty, KsiegowanieListyPomijaDokumentyZabraneGdzieIndziej) {
  for (const char* n : {"WB 1", "WB 2", "WB 3", "WB 4"})
    ASSERT_EQ(uruchom(dodaj({"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + n, "KONTO=401", "REJESTR=0", "BRUTTO=10"})).kod, 0);
  // Elsewhere: WB 3 posted while this run posts WB 1 (before WB 3's turn),
  // WB 4 deleted the moment its own turn has begun.
  auto gdzieIndziej = [](const char* numer, bool usun) {
    InneStanowisko::wykonaj([numer, usun] {
      OTWORZZBIOR("WPISY");
      UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
      DbGoTop();
      if (Eof()) throw BladWykonania(std::string("nie ma ") + numer);
      if (usun ? !FunkcjeKsiegowe::usunDokumentKsiegowy("WPISY") : !FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK"))
        throw BladWykonania(std::string("nie zmieniono ") + numer);
    });
  };
  const std::thread::id glowny = std::this_thread::get_id();
  Diagnostyka::ustawUjscie([&](const std::string& l) {
    if (std::this_thread::get_id() != glowny) return;
    if (l.find("KsiegowanieWpisow:ksieguj WB 1") != std::string::npos) gdzieIndziej("WB 3", false);
    if (l.find("KsiegowanieWpisow:ksieguj WB 4") != std::string::npos) gdzieIndziej("WB 4", true);
  });
  Diagnostyka::wlacz(true);
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"dokumenty", "ksieguj", "--katalog", k_, "--wszystkie"});
  Diagnostyka::wlacz(false);
  Diagnostyka::ustawUjscie(nullptr);
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Zaksięgowano dokument WB 1: MEBLEX.\n"
            "Zaksięgowano dokument WB 2: MEBLEX.\n"
            "Nie ma wprowadzonego dokumentu WB 3 – mógł zostać zaksięgowany lub usunięty na innym stanowisku.\n"
            "Nie ma wprowadzonego dokumentu WB 4 – mógł zostać zaksięgowany lub usunięty na innym stanowisku.\n"
            "Zaksięgowano dokumentów: 2 z 2.\n");
  w = uruchom({"dziennik", "--katalog", k_});
  for (const char* n : {"WB 1", "WB 2", "WB 3"}) EXPECT_NE(w.out.find(n), std::string::npos) << n << "\n" << w.out;
  EXPECT_EQ(w.out.find("WB 4"), std::string::npos) << w.out;
}

// The journal of hundreds of posted documents, listed by the command,
// reads each row of the storage a bounded number of times: the listing walks
// its rows once and counts them with a query, never from the top for each row.
TEST_F(Dokumenty, DziennikCzytaKazdyWierszOgraniczonaLiczbeRazy) {
  constexpr long kWierszy = 500;
  Host().ustawKatalogKorzenia(k_);
  Host().ustawOkres(2025, 3);
  {
    KontekstZbioru k;
    TransakcjaDanych t;
    OTWORZZBIOR("DZIENNIK");
    for (long i = 1; i <= kWierszy; ++i) {
      ASSERT_TRUE(RECAPPEND());
      const int dzien = static_cast<int>(i % 28) + 1;
      FieldPut("UID", "DOK-" + std::to_string(i));
      FieldPut("NUMER_DOK", "FV " + std::to_string(i));
      FieldPut("NAZWA_SKR", "MEBLEX");
      FieldPut("DATA", Data(2025, 3, dzien));
      FieldPut("DZIEN", dzien);
      FieldPut("MIES_KS", 3);
      FieldPut("BRUTTO", Liczba(i));
      RECUNLOCK();
    }
    DbCommit();
    t.zatwierdz();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  const OdczytyObszarow przed = OdczytyDanych();
  Wynik w = uruchom({"dziennik", "--katalog", k_});
  const OdczytyObszarow po = OdczytyDanych();
  // A few reads a row (pages, a list read afresh after a count); a walk from the top for each row reads hundreds.
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("FV 499 "), std::string::npos);
  EXPECT_NE(w.out.find("Dokumentów: 500, razem brutto 125 250,00.\n"), std::string::npos) << w.out.substr(w.out.size() - 200);
  EXPECT_LE(po.wiersze - przed.wiersze, static_cast<uint64_t>(8 * kWierszy)) << "rows of pages and lists";
  EXPECT_LE(po.rekordy - przed.rekordy, static_cast<uint64_t>(8 * kWierszy)) << "records loaded";
}

// The lists of documents lay their columns out as wide as the longest value:
// a number of 45 characters and a partner's name of 30 stay apart from each
// other and from the amount, in the entered documents and in the journal.
TEST_F(Dokumenty, ListyDokumentowNieSklejajaKolumn) {
  const std::string numer = "FV/2025/03/" + std::string(34, '7'), kontrahent = "PRZEDSIĘBIORSTWO HANDLOWE ABCD";
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", kontrahent}).kod, 0);
  ASSERT_EQ(uruchom(dodaj({"NAZWA_SKR=" + kontrahent, "NUMER_DOK=" + numer, "KONTO=401", "REJESTR=0", "BRUTTO=100", "OPIS=Cement",
                           "DATA_KS=2025-03-10"}))
                .kod,
            0);
  ASSERT_EQ(uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1", "KONTO=401", "REJESTR=0", "BRUTTO=5", "OPIS=Klej", "DATA_KS=2025-03-11"})).kod,
            0);
  const std::string wiersze = "10.03.2025 " + numer + " " + kontrahent + " " + "        100,00  Cement\n" +
                              "11.03.2025 " + PadR("FZ 1", 46) + PadR("MEBLEX", 31) + "          5,00  Klej\n";
  Wynik w = uruchom({"dokumenty", "lista", "--katalog", k_});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find(wiersze), std::string::npos) << w.out;
  dialogi_.odpowiedz(true);
  ASSERT_EQ(uruchom({"dokumenty", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  w = uruchom({"dziennik", "--katalog", k_});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find(wiersze), std::string::npos) << w.out;
}

// An amount with more places after the point than the grosz, a quantity
// with more than three, is refused at every door with the same words, the
// field named as that door names it, and nothing is stored: never rounded
// to fit without a word (a command's field, an invoice's line, a CSV file).
TEST_F(Dokumenty, LiczbaZaDokladnaOdrzucanaWKazdychDrzwiach) {
  const std::string brutto = "Pole BRUTTO przyjmuje najwyżej 2 miejsca po przecinku, podano „100,005”.\n";
  struct Przypadek {
    std::vector<std::string> polecenie;
    std::string err;
  } przypadki[] = {
      {dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 3/03", "KONTO=401", "REJESTR=0", "BRUTTO=100,005"}), brutto},
      {dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 3/03", "KONTO=401", "REJESTR=0", "BRUTTO=100.005"}),
       "Pole BRUTTO przyjmuje najwyżej 2 miejsca po przecinku, podano „100.005”.\n"},
      {{"faktura", "dodaj", "--katalog", k_, "--kontrahent", "MEBLEX", "--data", "10.03.2025", "Biurko;1;szt.;100,005;23"},
       "Cena przyjmuje najwyżej 2 miejsca po przecinku, podano „100,005”.\n"},
      {{"faktura", "dodaj", "--katalog", k_, "--kontrahent", "MEBLEX", "--data", "10.03.2025", "Cement;1,2345;kg;100;23"},
       "Ilość przyjmuje najwyżej 3 miejsca po przecinku, podano „1,2345”.\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.polecenie.back());
    Wynik w = uruchom(p.polecenie);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.err);
  }
  EXPECT_TRUE(wpisu("FZ 3/03", "BRUTTO").nil());
  EXPECT_EQ(uruchom({"faktura", "lista", "--katalog", k_}).out.find("Biurko"), std::string::npos);
  // What a file brings: the row refused whole, its amount named.
  std::ofstream(f_ / "dokumenty.csv") << "NUMER_DOK;DATA;NAZWA_SKR;KWOTA\nFZ 4/03;2025-03-10;MEBLEX;100,005\n";
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "dokumenty.csv").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty().empty() ? std::string() : dialogi_.teksty().front(),
            "Nie zaimportowano dokumentu FZ 4/03 (wiersz 1 pliku): Kolumna „KWOTA” przyjmuje najwyżej 2 miejsca po przecinku, podano „100,005”.");
  EXPECT_EQ(uruchom({"import", "lista", "--katalog", k_}).out.find("FZ 4/03"), std::string::npos);
  // A column the reader takes into two fields (BRUTTO) is named once.
  std::ofstream(f_ / "brutto.csv") << "NUMER_DOK;DATA;NAZWA_SKR;BRUTTO\nFZ 5/03;2025-03-10;MEBLEX;123,004\n";
  dialogi_.wyczysc();
  w = uruchom({"import", "plik", "--katalog", k_, (f_ / "brutto.csv").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty().empty() ? std::string() : dialogi_.teksty().front(),
            "Nie zaimportowano dokumentu FZ 5/03 (wiersz 1 pliku): Kolumna „BRUTTO” przyjmuje najwyżej 2 miejsca po przecinku, podano „123,004”.");
  // An EDI++ file: its header's and its VAT table's amounts, named as the file has them.
  std::ofstream(f_ / "dokumenty.epp") << "[INFO]\r\n\"1.11\",3,1250,\"Program\",\"FIRMA\",\"Firma\",\"Firma\",\"Lodz\",\"90-001\",\"ul. Prosta 1\","
                                         "\"7251234567\",,,,,1,20250101000000,20250131000000,\"Jan\",20250201120000,\"Polska\",\"PL\",,0\r\n\r\n"
                                         "[NAGLOWEK]\r\n\"FS\",1,0,13,\"13/2025\",,\"FS 13/2025\",,,,,\"MEBLEX\",\"Meblex\",\"Meblex\",\"Gdansk\","
                                         "\"80-001\",\"ul. Dluga 5\",\"5831234567\",,,\"Lodz\",20250310000000,20250310000000,,1,,,1000.0050,230.0000,"
                                         "1230.0050,,,,\"przelew\",20250329000000,0.0000,,,,,,,,,,,\"PLN\",1.0000,,,,,,,0,,,,,\"Polska\",\"PL\",0\r\n\r\n"
                                         "[ZAWARTOSC]\r\n\"23\",23.0000,1000.0050,230.0000,1230.0050\r\n\r\n";
  dialogi_.wyczysc();
  w = uruchom({"import", "plik", "--katalog", k_, (f_ / "dokumenty.epp").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty().empty() ? std::string() : dialogi_.teksty().front(),
            "Nie zaimportowano dokumentu 13/2025:\n"
            "Kwota netto w nagłówku dokumentu (pole 28) przyjmuje najwyżej 2 miejsca po przecinku, podano „1000,005”.\n"
            "Kwota brutto w nagłówku dokumentu (pole 30) przyjmuje najwyżej 2 miejsca po przecinku, podano „1230,005”.\n"
            "Kwota netto w wierszu 1 sekcji [ZAWARTOSC] (pole 3) przyjmuje najwyżej 2 miejsca po przecinku, podano „1000,005”.");
  EXPECT_EQ(uruchom({"import", "lista", "--katalog", k_}).out.find("13/2025"), std::string::npos);
}

// A company outside VAT keeps the transaction kind a file gives where its
// exemption's limit leaves that kind out (art. 113 ust. 2 ustawy o VAT: a
// service supplied abroad); an export it could not have made is refused,
// naming the file, the document and the kind, never kept as domestic.
TEST_F(Dokumenty, ImportPozaVatZachowujeAlboOdrzucaRodzajTransakcji) {
  firma({{"VAT", Wartosc(false)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "707", "--nazwa", "Usługi", "--ksiega", "7"}).kod, 0);
  const auto plik = f_ / "dokumenty.csv";
  std::ofstream(plik) << "NUMER_DOK;DATA;NAZWA_SKR;KONTO;KWOTA;TYP_FAKT\nUS 1;2025-03-10;MEBLEX;707;100;7\nEX 1;2025-03-11;MEBLEX;707;200;1\n";
  Wynik w = uruchom({"import", "plik", "--katalog", k_, plik.string()});
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Nie zaimportowano dokumentu EX 1 (wiersz 2 pliku): Plik " + plik.string() +
                                                        " podaje rodzaj transakcji „Eksport towarów”, a firma nie jest podatnikiem VAT: "
                                                        "poza VAT dokument jest transakcją krajową albo sprzedażą, której nie wlicza się do "
                                                        "limitu zwolnienia (art. 113 ust. 2 ustawy o VAT).",
                                                        "Zaimportowano 1 dokument"}));
  w = uruchom({"import", "wprowadz", "--katalog", k_, "--wszystkie"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Wprowadzono dokumentów: 1. Dokumentów do importu: 0.\n");
  Host().ustawKatalogKorzenia(k_);
  std::vector<std::string> dokumenty;
  {
    KontekstZbioru kz;
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2025)}); b; b = XQLNEXT())
      dokumenty.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " " + std::to_string(FieldGet("TYP_FAKT").calkowitaLub(-1)));
    XQLCLOSE();
  }
  EXPECT_EQ(dokumenty, std::vector<std::string>{"US 1 7"});
}

// A document of the closed period is posted only when the user agrees; the others go on.
TEST_F(Dokumenty, KsiegowanieWOkresieZamknietymPyta) {
  ASSERT_EQ(uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=WB 1", "KONTO=401", "REJESTR=0", "BRUTTO=10", "DATA_KS=2025-02-10"})).kod, 0);
  ASSERT_EQ(uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=WB 2", "KONTO=401", "REJESTR=0", "BRUTTO=10", "DATA_KS=2025-03-10"})).kod, 0);
  {
    // February closed, as the period window would close it.
    Host().ustawKatalogKorzenia(k_);
    KontekstZbioru k;
    OTWORZZBIOR("USTAW");
    DbGoTop();
    ASSERT_TRUE(Eof() ? RECAPPEND() : RECLOCK());
    FieldPut("ZAMK_DATA", Data(2025, 2, 28));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
    ZamknijWszystkieDane();
  }
  dialogi_.odpowiedz(false);
  Wynik w = uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out, "Zaksięgowano dokument WB 2: MEBLEX.\nZaksięgowano dokumentów: 1 z 2.\n");
  EXPECT_EQ(w.err.substr(0, w.err.find('\n')), "Nie zaksięgowano dokumentu:");
  EXPECT_NE(w.err.find("WB 1 – Odpowiedź „nie” na pytanie: Dokument WB 1 dotyczy okresu zamkniętego"), std::string::npos) << w.err;
  EXPECT_EQ(uruchom({"dokument", "pokaz", "--katalog", k_, "WB 1"}).kod, 0);
}
// An account chosen on the command line fills the document as the window's
// account field does: the book column, the VAT register and the share of
// input VAT not deducted (a car's fuel at 50 %, art. 86a ust. 1 ustawy o
// VAT), so that the sale reaches the book; a field given as well has the last word.
TEST_F(Dokumenty, KontoWypelniaKolumneRejestrIOdliczenie) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "403", "--nazwa", "Paliwo", "--ksiega", "13", "--rejestr", "5"}).kod, 0);
  {
    Host().ustawKatalogKorzenia(k_);
    KontoKsiegowe z = *PlanKont::znajdz("403");
    z.bezOdlP = Liczba(50);
    PlanKont::zapisz(z);
    ZamknijWszystkieDane();
  }
  struct Przypadek {
    const char* numer;
    std::vector<std::string> pola;
    int ksiega, rejestr, bezOdliczenia;
  };
  const Przypadek przypadki[] = {
      {"FA 1", {"KONTO=700", "STAWKA=23;1000.00;230.00"}, 7, 1, 0},
      {"FZ 1", {"KONTO=403", "STAWKA=23;200.00;46.00"}, 14, 5, 50},
      {"FZ 2", {"KONTO=403", "BEZODL_P=0", "STAWKA=23;200.00;46.00"}, 14, 5, 0},
      {"FZ 3", {"KONTO=403", "REJESTR=2", "BEZODL_P=20", "STAWKA=23;200.00;46.00"}, 14, 2, 20},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + p.numer, "DATA=2025-03-05"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(wpisu(p.numer, "KSIEGA").calkowitaLub(-1), p.ksiega);
    EXPECT_EQ(wpisu(p.numer, "REJESTR").calkowitaLub(-1), p.rejestr);
    EXPECT_EQ(wpisu(p.numer, "BEZODL_P").liczbaLub(-1), Liczba(p.bezOdliczenia));
  }
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "FA 1"}).kod, 0);
  Wynik w = uruchom({"ksiega", "--katalog", k_, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("FA 1"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Razem (1)"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("1 000,00"), std::string::npos) << w.out;
}

// A column typed with its amount wins over the account's (403: column 13,
// other expenses): the amounts go into their columns of the book and the
// account's column takes the rest of the book's amount; one column alone
// that the account's cannot be split into becomes the document's, as KSIEGA
// makes it. Columns 11 (side costs of purchase) and 13 of the PKPiR
// regulation (Dz.U. 2019 poz. 2544). A purchase of 50.00 net + 11.50 VAT
// (23 %): deducted VAT is no cost, so 50.00 goes to the book; with half of it
// not deducted 55.75 (art. 23 ust. 1 pkt 43 lit. b ustawy o PIT), shared 20:30
// as typed, 22.30 and 33.45. A column the document's cannot be split into is
// refused, naming the ones it can.
TEST_F(Dokumenty, KolumnaPodanaWygrywaZKolumnaKonta) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  for (const auto& a : std::vector<std::vector<std::string>>{
           {"--konto", "403", "--nazwa", "Usługi obce", "--ksiega", "13", "--rejestr", "5"},
           {"--konto", "222", "--nazwa", "Tylko VAT", "--rejestr", "5"}}) {
    std::vector<std::string> p = {"dodaj-konto", "--katalog", k_};
    p.insert(p.end(), a.begin(), a.end());
    ASSERT_EQ(uruchom(p).kod, 0);
  }
  const std::string vat = "STAWKA=23;50.00;11.50";
  struct Przypadek {
    const char* numer;
    std::vector<std::string> pola;
    const char *uboczne, *pozostale;
  };
  const Przypadek przypadki[] = {
      {"K 1", {"KONTO=403", "KOLUMNA=11;50.00", vat}, "50,00", "0,00"},
      {"K 2", {"KONTO=403", "KSIEGA=11", vat}, "50,00", "0,00"},
      {"K 3", {"KONTO=403", "KOLUMNA=11;20.00", vat}, "20,00", "30,00"},
      {"K 4", {"KONTO=403", "KOLUMNA=11;20.00", "KOLUMNA=13;30.00", "REJESTR=0", "BRUTTO=50"}, "20,00", "30,00"},
      {"K 5", {"KONTO=403", "KOLUMNA=11;20.00", "BEZODL_P=50", vat}, "22,30", "33,45"},
      {"K 6", {"KONTO=222", "KOLUMNA=13;50.00", vat}, "0,00", "50,00"},
  };
  int dzien = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    const std::string d = "0" + std::to_string(++dzien);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + p.numer, "DATA=2025-03-" + d, "DATA_KS=2025-03-" + d};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, p.numer}).kod, 0);
    w = uruchom({"ksiega", "--katalog", k_, "--od", d + ".03.2025", "--do", d + ".03.2025", "--sumy"});
    ASSERT_EQ(w.kod, 0) << w.err;
    auto suma = [&w](const std::string& kolumna) {
      const auto p = w.out.find("  " + kolumna + " ");
      return p == std::string::npos ? std::string() : AllTrim(w.out.substr(p + kolumna.size() + 2, w.out.find('\n', p) - p - kolumna.size() - 2));
    };
    EXPECT_EQ(suma("Koszty uboczne zakupów"), p.uboczne) << w.out;
    EXPECT_EQ(suma("Pozostałe wydatki"), p.pozostale) << w.out;
  }
  struct Blad {
    std::vector<std::string> pola;
    std::string blad;
  };
  const Blad bledy[] = {
      {{"KONTO=403", "KOLUMNA=7;10.00", "KOLUMNA=13;40.00", vat},
       "Pole KOLUMNA: kwoty kolumny 7 nie można podać w dokumencie księgowanym w kolumnie 13 (dzieli się go na kolumny 10, 11, 12, "
       "13). Podaj kolumnę dokumentu w polu KSIEGA.\n"},
      {{"KONTO=403", "KSIEGA=13", "KOLUMNA=8;50.00", vat},
       "Pole KOLUMNA: kwoty kolumny 8 nie można podać w dokumencie księgowanym w kolumnie 13 (dzieli się go na kolumny 10, 11, 12, "
       "13). Podaj kolumnę dokumentu w polu KSIEGA.\n"},
      {{"KONTO=222", "KOLUMNA=10;20.00", "KOLUMNA=13;30.00", vat},
       "Pole KOLUMNA: kwoty kolumny 10 nie można podać w dokumencie bez kolumny księgi. Podaj kolumnę dokumentu w polu KSIEGA.\n"},
  };
  for (const auto& b : bledy) {
    SCOPED_TRACE(b.blad);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", "NUMER_DOK=K 9", "DATA=2025-03-10"};
    a.insert(a.end(), b.pola.begin(), b.pola.end());
    Wynik w = uruchom(dodaj(a));
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, b.blad);
    EXPECT_EQ(uruchom({"dokument", "pokaz", "--katalog", k_, "K 9"}).kod, 1);
  }
}

// Dates left out follow the document's date, as in the window, whatever the
// accounting month it is entered in (only the booking date stays there):
// without a separate sale date the sale date is the date of issue (art. 106e
// ust. 1 pkt 6 ustawy o VAT) and the tax point the day of delivery (art. 19a
// ust. 1), so the output VAT month is the invoice's; a purchase's receipt date
// and input VAT month likewise.
TEST_F(Dokumenty, PominieteDatyIdaZaDataDokumentu) {
  const std::vector<std::string> sprzedaz = {"NAZWA_SKR=MEBLEX", "KONTO=401", "KSIEGA=7", "REJESTR=1", "STAWKA=23;100.00;23.00"};
  const std::vector<std::string> zakup = {"NAZWA_SKR=MEBLEX", "KONTO=401", "REJESTR=5", "STAWKA=23;100.00;23.00"};
  struct Przypadek {
    const char* numer;
    int okres;  // the accounting month the document is entered in
    const std::vector<std::string>& podstawa;
    Data data;
    int miesiacKsiegowy;
  };
  const Przypadek przypadki[] = {
      {"FA 1", 3, sprzedaz, Data(2025, 4, 2), 3},
      {"FA 2", 3, sprzedaz, Data(2025, 2, 10), 3},
      {"FZ 1", 3, zakup, Data(2025, 4, 2), 3},
      // January's period on 14 March: every date started at 31 January.
      {"FA 3", 1, sprzedaz, Data(2025, 3, 5), 1},
      {"FZ 2", 1, zakup, Data(2025, 2, 20), 1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", std::to_string(p.okres)}).kod, 0);
    std::vector<std::string> a = p.podstawa;
    a.push_back(std::string("NUMER_DOK=") + p.numer);
    a.push_back("DATA=" + p.data.iso());
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
    const bool zakupu = p.podstawa == zakup;
    EXPECT_EQ(wpisu(p.numer, "DATA_ZDAR").dataLub(), p.data);
    EXPECT_EQ(wpisu(p.numer, zakupu ? "DATA_OTRZ" : "DATA_SPRZ").dataLub(), p.data);
    if (!zakupu) { EXPECT_EQ(wpisu(p.numer, "DATA_DOST").dataLub(), p.data); }
    EXPECT_EQ(wpisu(p.numer, zakupu ? "MIES_VAT_O" : "MIES_VAT_D").calkowitaLub(0), p.data.miesiac());
    EXPECT_EQ(wpisu(p.numer, "MIES_KS").calkowitaLub(0), p.miesiacKsiegowy);
  }
}

// A company taking revenue on the sale date (FIRMA.DATA_UP): sales of February
// to May entered while the period is January are revenue of their own months
// (art. 14 ust. 1c ustawy o PIT, applied by art. 6 ust. 1a ustawy o
// zryczałtowanym podatku dochodowym), not of January.
TEST_F(Dokumenty, PrzychodWgDatySprzedazyZDatyDokumentu) {
  firma({{"RYCZALT", Wartosc(true)}, {"DATA_UP", Wartosc(1)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Usługi", "--ksiega", "8,5"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "1"}).kod, 0);
  for (int m = 2; m <= 5; ++m)
    ASSERT_EQ(uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=R " + std::to_string(m), "DATA=" + Data(2025, m, 10).iso(), "KONTO=700",
                             "BRUTTO=1000"}))
                  .kod,
              0);
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  Wynik w = uruchom({"ewidencja-przychodow", "--katalog", k_, "--miesiac", "1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Brak przychodów w tym okresie."), std::string::npos) << w.out;
  w = uruchom({"ewidencja-przychodow", "--katalog", k_, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("10.03.2025    R 3 "), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Ogółem przychód: 1 000,00"), std::string::npos) << w.out;
}

// Foreign amounts go into złoty at the rate of the last working day before
// the tax point (art. 31a ust. 1 ustawy o VAT), or before the invoice when it
// came first (ust. 2): delivered on Friday 2 May 2025, after the holiday of
// 1 May, and invoiced on 6 May, a sale takes the rate of 30 April.
TEST_F(Dokumenty, KursZDniaPrzedObowiazkiemPodatkowym) {
  for (const auto& [dzien, kurs, numer] : {std::tuple{"30.04.2025", "4.2700", "083/A/NBP/2025"}, {"05.05.2025", "4.2600", "084/A/NBP/2025"}})
    ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k_, "--waluta", "EUR", "--data", dzien, "--kurs", kurs, "--numer", numer}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  const std::string z30 = "Stawka 23%:           netto 427,00, VAT 98,21\nWaluta:               EUR, kurs 4,2700, tabela 083/A/NBP/2025 z 30.04.2025\n";
  const std::string z05 = "Stawka 23%:           netto 426,00, VAT 97,98\nWaluta:               EUR, kurs 4,2600, tabela 084/A/NBP/2025 z 05.05.2025\n";
  struct Przypadek {
    const char* numer;
    std::vector<std::string> daty;
    const std::string& kurs;
  };
  const Przypadek przypadki[] = {
      {"FA 1", {"DATA_DOST=2025-05-02"}, z30},
      {"FA 2", {"DATA_SPRZ=2025-05-02"}, z30},
      {"FA 3", {}, z05},
      {"FA 4", {"DATA_DOST=2025-05-07"}, z05},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + p.numer, "DATA=2025-05-06", "KONTO=700", "REJESTR=1",
                                  "ROZL_TYP=1", "WALUTA=EUR", "DO_ZAPLATY=123"};
    a.insert(a.end(), p.daty.begin(), p.daty.end());
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    w = uruchom({"dokument", "pokaz", "--katalog", k_, p.numer});
    EXPECT_NE(w.out.find(p.kurs), std::string::npos) << w.out;
  }
}

// An intra-Community supply's VAT base takes the rate of the last working day
// before its tax point (art. 31a ust. 1 ustawy o VAT), the invoice's day no
// later than the 15th of the month after the delivery (art. 20 ust. 1); its
// revenue the rate before the delivery (art. 11a ust. 1 ustawy o PIT).
// Delivered on Thursday 20.02.2025: invoiced on Monday 10.03 the base takes
// Friday 7.03's rate; invoiced on 20.03 the tax point is Saturday 15.03, so
// 14.03's. The book shows each on 20.02 at 4 340,00.
TEST_F(Dokumenty, KursWdtZDniaPrzedObowiazkiem) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  for (const auto& [dzien, kurs, numer] :
       {std::tuple{"19.02.2025", "4.3400", "034/A/NBP/2025"}, {"07.03.2025", "4.1800", "046/A/NBP/2025"}, {"14.03.2025", "4.1900", "051/A/NBP/2025"}})
    ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k_, "--waluta", "EUR", "--data", dzien, "--kurs", kurs, "--numer", numer}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "HANS", "--nip", "DE811128135", "--pelna", "Hans GmbH", "--kraj", "DE",
                     "--adres", "Hauptstr. 1", "--miasto", "Berlin"})
                .kod,
            0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  const std::string przychod = "Waluta:               EUR, kurs 4,3400, tabela 034/A/NBP/2025 z 19.02.2025\n";
  struct Przypadek {
    const char* numer;
    std::vector<std::string> daty;
    std::string stawka, kursVat;
  };
  const Przypadek przypadki[] = {
      {"WDT 1", {"DATA_SPRZ=2025-02-20", "DATA=2025-03-10"}, "Stawka 0%:            netto 4 180,00, VAT 0,00\n",
       "Kurs VAT:             4,1800, tabela 046/A/NBP/2025 z 07.03.2025\n"},
      {"WDT 2", {"DATA_ZDAR=2025-02-20", "DATA=2025-03-10"}, "Stawka 0%:            netto 4 180,00, VAT 0,00\n",
       "Kurs VAT:             4,1800, tabela 046/A/NBP/2025 z 07.03.2025\n"},
      {"WDT 3", {"DATA_SPRZ=2025-02-20", "DATA=2025-03-20"}, "Stawka 0%:            netto 4 190,00, VAT 0,00\n",
       "Kurs VAT:             4,1900, tabela 051/A/NBP/2025 z 14.03.2025\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"NAZWA_SKR=HANS", std::string("NUMER_DOK=") + p.numer, "DATA_KS=2025-02-28", "KONTO=700", "TYP_FAKT=2",
                                  "ROZL_TYP=1", "WALUTA=EUR", "DO_ZAPLATY=1000"};
    a.insert(a.end(), p.daty.begin(), p.daty.end());
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    w = uruchom({"dokument", "pokaz", "--katalog", k_, p.numer});
    EXPECT_NE(w.out.find(p.stawka + przychod + p.kursVat), std::string::npos) << w.out;
    // Revenue on the delivery's day at the book's rate, whatever the VAT base's.
    EXPECT_NE(w.out.find("Data zdarzenia gosp.: 20.02.2025\n"), std::string::npos) << w.out;
    ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, p.numer}).kod, 0);
  }
  Wynik w = uruchom({"ksiega", "--katalog", k_, "--miesiac", "2"});
  ASSERT_EQ(w.kod, 0) << w.err;
  for (const char* numer : {"WDT 1", "WDT 2", "WDT 3"}) {
    const size_t i = w.out.find(std::string(" 20.02.2025     ") + (numer == std::string("WDT 3") ? "20.03.2025" : "10.03.2025") + " " + numer);
    ASSERT_NE(i, std::string::npos) << numer << "\n" << w.out;
    const std::string wiersz = w.out.substr(i, w.out.find('\n', i) - i);
    EXPECT_NE(wiersz.find(" 4 340,00 "), std::string::npos) << wiersz;
    EXPECT_EQ(wiersz.find(" 4 1"), std::string::npos) << wiersz;
  }
  EXPECT_NE(w.out.find("Razem (3)"), std::string::npos) << w.out;

  // A VAT base's day with no rate on file is named, a typed rate stands in;
  // a typed rate is no table's.
  struct Kurs {
    const char* numer;
    std::vector<std::string> kursy;
    std::string wynik;
  } kursy[] = {
      {"WDT 4", {}, ""},
      {"WDT 5", {"KURS=4.1"}, ""},
      {"WDT 6", {"KURS=4.1", "KURSV=4.2"}, "Waluta:               EUR, kurs 4,1000\nKurs VAT:             4,2000\n"},
  };
  const std::string brak = "Nie zapisano dokumentu. Dokument w walucie EUR nie ma kursu VAT. Brak kursu średniego EUR z tabeli A NBP z dnia "
                           "04.03.2025 (ostatniego dnia roboczego przed 05.03.2025). Wczytaj tę tabelę albo wpisz kurs w Kursy walut → Kursy "
                           "walut (kursy-import, kurs-popraw).\n";
  for (const auto& k : kursy) {
    SCOPED_TRACE(k.numer);
    std::vector<std::string> a = {"NAZWA_SKR=HANS", std::string("NUMER_DOK=") + k.numer, "DATA_KS=2025-02-28", "KONTO=700", "TYP_FAKT=2",
                                  "ROZL_TYP=1", "WALUTA=EUR", "DO_ZAPLATY=1000", "DATA_SPRZ=2025-02-20", "DATA=2025-03-05"};
    a.insert(a.end(), k.kursy.begin(), k.kursy.end());
    w = uruchom(dodaj(a));
    EXPECT_EQ(w.kod, k.wynik.empty() ? 1 : 0);
    if (k.wynik.empty()) {
      EXPECT_EQ(w.err, brak);
      continue;
    }
    w = uruchom({"dokument", "pokaz", "--katalog", k_, k.numer});
    EXPECT_NE(w.out.find(k.wynik), std::string::npos) << w.out;
  }
}

// What a month of a VAT payer's documents comes to, through the command line
// from a new company: output VAT at 23, 8, 5 and 0 % and an exempt sale (art.
// 41, 43, 146ef ustawy o VAT), input VAT of an ordinary purchase in full, of a
// car's fuel at 50 % (art. 86a ust. 1) and none of a purchase without the
// right to deduct (art. 88), all to the grosz.
TEST_F(Dokumenty, MiesiacPodatnikaVatDoGrosza) {
  firma({{"VAT", Wartosc(true)}, {"VAT_JPK", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "403", "--nazwa", "Paliwo", "--ksiega", "13", "--rejestr", "5"}).kod, 0);
  const std::vector<std::vector<std::string>> dokumenty = {
      {"NUMER_DOK=FA 1", "KONTO=700", "STAWKA=23;1000.00;230.00"},
      {"NUMER_DOK=FA 2", "KONTO=700", "STAWKA=8;500.00;40.00"},
      {"NUMER_DOK=FA 3", "KONTO=700", "STAWKA=5;200.00;10.00"},
      {"NUMER_DOK=FA 4", "KONTO=700", "STAWKA=0;300.00;0"},
      {"NUMER_DOK=FA 5", "KONTO=700", "STAWKA=zw;400.00;0"},
      {"NUMER_DOK=FZ 1", "KONTO=401", "STAWKA=23;200.00;46.00"},
      {"NUMER_DOK=FZ 2", "KONTO=403", "BEZODL_P=50", "STAWKA=23;200.00;46.00"},
      {"NUMER_DOK=FZ 3", "KONTO=401", "BEZODL_P=100", "STAWKA=23;100.00;23.00"},
  };
  for (auto a : dokumenty) {
    SCOPED_TRACE(a[0]);
    a.insert(a.begin(), {"NAZWA_SKR=MEBLEX", "DATA=2025-03-05"});
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  Wynik w = uruchom({"rejestr-vat", "sprzedaz", "--katalog", k_, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Suma według stawek:\n"
                       "  zw.    netto        400,00  VAT          0,00\n"
                       "  0%     netto        300,00  VAT          0,00\n"
                       "  8%     netto        500,00  VAT         40,00\n"
                       "  5%     netto        200,00  VAT         10,00\n"
                       "  23%    netto      1 000,00  VAT        230,00\n"
                       "  Razem  netto      2 400,00  VAT        280,00  brutto      2 680,00\n"),
            std::string::npos)
      << w.out;
  // 46.00 of FZ 1 and half of FZ 2's 46.00; FZ 3 deducts nothing and stays out.
  // The net is the invoices' 400,00, as JPK_VAT states it, and the half of
  // FZ 2's VAT not deducted stands apart: 400 + 69 + 23 = 492, the gross.
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k_, "--miesiac", "3", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out.find("FZ 3"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("    2  05.03.2025  FZ 2                 MEBLEX           7010001453    netto        200,00  VAT         23,00  JPK zakup\n"),
            std::string::npos)
      << w.out;
  EXPECT_NE(w.out.find("  Razem  netto        400,00  VAT         69,00  bez odliczeń         23,00  brutto        492,00\n"), std::string::npos)
      << w.out;
  // The sums by register alike: the same net, with the amount not deducted in its own column.
  EXPECT_NE(w.out.find("  " + PadR("Zakup pozostały - sprzedaż opodatkowana", 72) + "        492,00        400,00         69,00         23,00          0,00\n"),
            std::string::npos)
      << w.out;
}

// A foreign document takes the rate of the one day the acts name, the last
// working day before the tax point (art. 31a ust. 1 ustawy o VAT; art. 11a
// ust. 1 ustawy o PIT), by the holiday calendar. With the tables of 30.04,
// 02.05 and 05.05.2025 on file, a purchase of Tuesday 10.06 needs Monday's
// table of 09.06 and one of 10.04 that of 09.04: neither is on file, so both
// are refused naming the table, never taken at the table of five weeks before
// nor at no rate; one of Monday 05.05 takes Friday's 02.05 (1 and 3 May are
// holidays, 3 and 4 May a weekend); a rate typed stays the user's; the day's
// table once typed in is taken. A sales invoice alike.
TEST_F(Dokumenty, KursTylkoZDniaWskazanegoWUstawie) {
  firma({{"VAT", Wartosc(true)}});
  for (const auto& [dzien, kurs, numer] :
       {std::tuple{"30.04.2025", "4.2700", "083/A/NBP/2025"}, {"02.05.2025", "4.2650", "084/A/NBP/2025"}, {"05.05.2025", "4.2600", "085/A/NBP/2025"}})
    ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k_, "--waluta", "EUR", "--data", dzien, "--kurs", kurs, "--numer", numer}).kod, 0);
  auto brak = [](const char* dzien, const char* przed) {
    return std::string("Brak kursu średniego EUR z tabeli A NBP z dnia ") + dzien + " (ostatniego dnia roboczego przed " + przed +
           "). Wczytaj tę tabelę albo wpisz kurs w Kursy walut → Kursy walut (kursy-import, kurs-popraw).";
  };
  struct Przypadek {
    const char* numer;
    std::vector<std::string> pola;
    std::string blad;   // empty: saved
    std::string razem, waluta;
  };
  const Przypadek przypadki[] = {
      {"FZ 10", {"DATA=2025-06-10"}, "Nie zapisano dokumentu. Dokument w walucie EUR nie ma kursu. " + brak("09.06.2025", "10.06.2025") + "\n", "", ""},
      {"FZ 11", {"DATA=2025-04-10"}, "Nie zapisano dokumentu. Dokument w walucie EUR nie ma kursu. " + brak("09.04.2025", "10.04.2025") + "\n", "", ""},
      {"FZ 12", {"DATA=2025-05-05"}, "", "127,95", "EUR, kurs 4,2650, tabela 084/A/NBP/2025 z 02.05.2025"},
      {"FZ 13", {"DATA=2025-06-10", "KURS=4.30"}, "", "129,00", "EUR, kurs 4,3000"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + p.numer, "KONTO=401", "REJESTR=0", "ROZL_TYP=2",
                                  "WALUTA=EUR", "DO_ZAPLATY=30"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    Wynik w = uruchom(dodaj(a));
    if (!p.blad.empty()) {
      EXPECT_EQ(w.kod, 1);
      EXPECT_EQ(w.err, p.blad);
      EXPECT_EQ(uruchom({"dokument", "pokaz", "--katalog", k_, p.numer}).err,
                std::string("Nie ma wprowadzonego dokumentu ") + p.numer + " w roku 2025.\n");
      continue;
    }
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, std::string("Zapisano dokument ") + p.numer + ": MEBLEX, razem " + p.razem + ".\n");
    w = uruchom({"dokument", "pokaz", "--katalog", k_, p.numer});
    EXPECT_NE(w.out.find("Waluta:               " + p.waluta + "\n"), std::string::npos) << w.out;
  }
  ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k_, "--waluta", "EUR", "--data", "09.06.2025", "--kurs", "4.2500", "--numer",
                     "109/A/NBP/2025"})
                .kod,
            0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 10", "KONTO=401", "REJESTR=0", "ROZL_TYP=2", "WALUTA=EUR", "DO_ZAPLATY=30",
                           "DATA=2025-06-10"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument FZ 10: MEBLEX, razem 127,50.\n");
  EXPECT_NE(uruchom({"dokument", "pokaz", "--katalog", k_, "FZ 10"}).out.find("EUR, kurs 4,2500, tabela 109/A/NBP/2025 z 09.06.2025\n"),
            std::string::npos);

  w = uruchom({"faktura", "dodaj", "--katalog", k_, "--kontrahent", "MEBLEX", "--waluta", "EUR", "--data", "10.04.2025", "Usługa;1;usł.;100.00;23"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Faktura w walucie EUR nie ma kursu. " + brak("09.04.2025", "10.04.2025") + "\n");
  w = uruchom({"faktura", "dodaj", "--katalog", k_, "--kontrahent", "MEBLEX", "--waluta", "EUR", "--data", "05.05.2025", "Usługa;1;usł.;100.00;23"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(uruchom({"faktura", "pokaz", "--katalog", k_, "FA 1/05/2025"}).out.find("waluta EUR po kursie 4,2650\n"), std::string::npos);
}

// Bad-debt relief is taken once for a receivable (art. 89a ust. 1 ustawy o
// VAT; art. 26i ust. 1 ustawy o PIT): of 1 230,00 due on 20.03.2025, 615,00
// was paid on 10.04; the 90 days end on 18.06, so the correction of 30.06
// takes the unpaid half, -500,00 net and -115,00 VAT, into June's VAT and the
// book's relief. A second one, of 01.07, with the relief or without it, is
// refused naming the first: output VAT falls by 115,00, not 230,00, and the
// relief lists 500,00, what is unpaid.
TEST_F(Dokumenty, ZlyDlugRazDlaNaleznosci) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=S 2/03", "DATA=2025-03-05", "KONTO=700", "ROZL_TYP=1", "STAWKA=23;1000.00;230.00",
                           "TERMIN_P=2025-03-20"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "S 2/03"}).kod, 0);
  ASSERT_EQ(uruchom({"dziennik", "zaplata", "--katalog", k_, "S 2/03", "--data", "2025-04-10", "--kwota", "615.00"}).kod, 0);
  // A payment with more places than the grosz is refused, never rounded.
  Wynik z = uruchom({"dziennik", "zaplata", "--katalog", k_, "S 2/03", "--data", "2025-04-11", "--kwota", "100,005"});
  EXPECT_EQ(z.kod, 1);
  EXPECT_EQ(z.err, "Opcja --kwota przyjmuje najwyżej 2 miejsca po przecinku, podano „100,005”.\n");
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "6"}).kod, 0);
  w = uruchom({"dziennik", "zly-dlug", "--katalog", k_, "S 2/03", "--data", "2025-06-30", "--ulga"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Utworzono dokument \"zły dług\" do dokumentu S 2/03: MEBLEX, z datą korekty 30.06.2025.\n"), std::string::npos);
  const std::string juz = "Korekta \"zły dług\" dokumentu S 2/03 została już ujęta 30.06.2025 (brutto -615,00). Tej samej należności nie "
                          "można skorygować drugi raz (art. 89a ust. 1 ustawy o VAT";
  const std::pair<std::vector<std::string>, std::string> ponownie[] = {
      {{"--data", "2025-07-01", "--ulga"}, juz + ", art. 26i ust. 1 ustawy o PIT).\n"},
      {{"--data", "2025-07-01"}, juz + ").\n"},
  };
  for (const auto& [opcje, blad] : ponownie) {
    std::vector<std::string> a = {"dziennik", "zly-dlug", "--katalog", k_, "S 2/03"};
    a.insert(a.end(), opcje.begin(), opcje.end());
    w = uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, blad);
  }
  w = uruchom({"dziennik", "--katalog", k_});
  EXPECT_NE(w.out.find("Dokumentów: 2, razem brutto 615,00.\n"), std::string::npos) << w.out;
  w = uruchom({"rejestr-vat", "sprzedaz", "--katalog", k_, "--od", "01.06.2025", "--do", "31.07.2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("  23%    netto       -500,00  VAT       -115,00\n"), std::string::npos) << w.out;
  w = uruchom({"ulga-na-zle-dlugi", "ksiega", "--katalog", k_, "--od", "01.01.2025", "--do", "31.12.2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Razem (1) "), std::string::npos) << w.out;
  EXPECT_NE(w.out.find(" 0,00        500,00\n"), std::string::npos) << w.out;
}

// Bad-debt relief only for a debt of a taxpayer: a sale of 1 000,00 + 230,00
// to a person with no NIP (a full name on his card or none), due 20.03.2025 and unpaid, gives no correction in
// June, of VAT (art. 89a ust. 2 pkt 1 ustawy o VAT: a supply to a taxpayer)
// nor of income alone in a company outside VAT (art. 26i ust. 1 ustawy o PIT:
// a trade transaction, between entrepreneurs), even once his card has a NIP
// given after the sale; MEBLEX, with its NIP, gets it.
TEST_F(Dokumenty, ZlyDlugTylkoOdPodatnika) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "KOWALSKI", "--pelna", "Jan Kowalski", "--czynny-vat", "nie"}).kod, 0);
  // A card with a short name alone: the document keeps no full name or address, only its empty NIP.
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "GOLY", "--czynny-vat", "nie"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "701", "--nazwa", "Sprzedaż bez VAT", "--ksiega", "7"}).kod, 0);
  struct Przypadek {
    const char* numer;
    const char* kontrahent;
    const char* konto;
    std::vector<std::string> opcje;
    std::string blad;  // empty: made
  } przypadki[] = {
      {"FK 1", "KOWALSKI", "700", {},
       "Korekty \"zły dług\" dokumentu FK 1 nie można ująć: nabywca KOWALSKI nie ma NIP, więc sprzedaż nie była dokonana na rzecz podatnika, a "
       "ulga dotyczy tylko dostaw towarów i świadczenia usług na rzecz podatnika (art. 89a ust. 2 pkt 1 ustawy o VAT).\n"},
      {"FK 2", "KOWALSKI", "701", {"--ulga"},
       "Korekty \"zły dług\" dokumentu FK 2 nie można ująć: nabywca KOWALSKI nie ma NIP, więc sprzedaż nie była transakcją handlową między "
       "przedsiębiorcami, a ulga dotyczy tylko wierzytelności z takiej transakcji (art. 26i ust. 1 ustawy o PIT).\n"},
      {"FK 3", "MEBLEX", "700", {}, ""},
      {"FK 4", "GOLY", "700", {},
       "Korekty \"zły dług\" dokumentu FK 4 nie można ująć: nabywca GOLY nie ma NIP, więc sprzedaż nie była dokonana na rzecz podatnika, a "
       "ulga dotyczy tylko dostaw towarów i świadczenia usług na rzecz podatnika (art. 89a ust. 2 pkt 1 ustawy o VAT).\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {std::string("NAZWA_SKR=") + p.kontrahent, std::string("NUMER_DOK=") + p.numer, "DATA=2025-03-05",
                                  std::string("KONTO=") + p.konto, "ROZL_TYP=1", "TERMIN_P=2025-03-20"};
    a.push_back(std::string(p.konto) == "700" ? "STAWKA=23;1000.00;230.00" : "BRUTTO=1230.00");
    Wynik w = uruchom(dodaj(a));
    ASSERT_EQ(w.kod, 0) << w.err;
    ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, p.numer}).kod, 0);
  }
  // The sale's own buyer decides: a NIP put on the card after the sale makes no taxpayer of it.
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "KOWALSKI", "--nip", "5260250274"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "GOLY", "--nip", "7740001454"}).kod, 0);
  // The 90 days from 20.03 end on 18.06.
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "6"}).kod, 0);
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> z = {"dziennik", "zly-dlug", "--katalog", k_, p.numer, "--data", "2025-06-30"};
    z.insert(z.end(), p.opcje.begin(), p.opcje.end());
    Wynik w = uruchom(z);
    EXPECT_EQ(w.kod, p.blad.empty() ? 0 : 1) << w.err;
    EXPECT_EQ(w.err, p.blad);
  }
}

// The debtor's side of a bad debt is no choice: a cost of the book left
// unpaid 90 days after its due date increases the income (art. 26i ust. 10
// ustawy o PIT: "jest obowiązany"), as its input VAT is corrected (art. 89b
// ust. 1 ustawy o VAT); the creditor "może" lower its income (art. 26i ust.
// 1), which --ulga chooses and --help explains. A purchase of 1 000,00 +
// 230,00 due on 20.03.2025, unpaid, is corrected on 30.06 (the 90 days end
// on 18.06) without --ulga: -230,00 of input VAT in June, and the book's
// relief register increases the income by the 1 000,00 of cost. A second correction, with
// the switch or without, is refused naming both articles.
TEST_F(Dokumenty, ZlyDlugDluznikaBezPrzelacznika) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 5/03", "DATA=2025-03-05", "KONTO=401", "KSIEGA=10", "ROZL_TYP=2",
                           "STAWKA=23;1000.00;230.00", "TERMIN_P=2025-03-20"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "FZ 5/03"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "6"}).kod, 0);
  w = uruchom({"dziennik", "zly-dlug", "--katalog", k_, "FZ 5/03", "--data", "2025-06-30"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Utworzono dokument \"zły dług\" do dokumentu FZ 5/03: MEBLEX, z datą korekty 30.06.2025.\n"), std::string::npos);
  const std::string juz = "Korekta \"zły dług\" dokumentu FZ 5/03 została już ujęta 30.06.2025 (brutto -1 230,00). Tego samego "
                          "zobowiązania nie można skorygować drugi raz (art. 89b ust. 1 ustawy o VAT, art. 26i ust. 10 ustawy o PIT).\n";
  for (const bool ulga : {false, true}) {
    std::vector<std::string> a = {"dziennik", "zly-dlug", "--katalog", k_, "FZ 5/03", "--data", "2025-07-01"};
    if (ulga) a.push_back("--ulga");
    w = uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, juz) << ulga;
  }
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k_, "--od", "01.06.2025", "--do", "30.06.2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("  23%    netto     -1 000,00  VAT       -230,00\n"), std::string::npos) << w.out;
  w = uruchom({"ulga-na-zle-dlugi", "ksiega", "--katalog", k_, "--od", "01.01.2025", "--do", "31.12.2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // An increase of the income by the cost unpaid.
  EXPECT_NE(w.out.find("    1  MEBLEX          7010001453    FZ 5/03           05.03.2025       1 000,00          0,00\n"), std::string::npos)
      << w.out;
  w = uruchom({"pomoc"});
  EXPECT_NE(w.out.find("z --ulga wierzyciel obniża też dochód o niezapłaconą należność – ulga na złe długi w podatku dochodowym jest jego "
                       "wyborem, art. 26i ust. 1 ustawy o PIT; dłużnik zwiększa dochód o niezapłacony koszt księgi zawsze, bez --ulga, "
                       "art. 26i ust. 10"),
            std::string::npos)
      << w.out;
}

// Once a corrected debt is paid the correction goes back in the month of the
// payment (art. 89a ust. 4 ustawy o VAT, art. 26i ust. 3 ustawy o PIT; for
// the debtor art. 89b ust. 4). A sale of 1 230,00 due on 31.01.2025 corrected
// on 02.05 (the 90th day is 01.05) takes 230,00 of output VAT and 1 000,00 of
// revenue off in May; paid whole on 10.06, June adds the same back, the VAT
// register shows it in June and the relief lists it as an increase. A
// purchase of 615,00 corrected alike takes 115,00 of input VAT off in May and,
// paid on 20.06, deducts it again in June. Without a payment recorded since,
// with the correction in another month than the payment, or a second time,
// it is refused in words.
TEST_F(Dokumenty, ZlyDlugPoZaplacieWMiesiacuZaplaty) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "1"}).kod, 0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=S 5/01", "DATA=2025-01-05", "KONTO=700", "ROZL_TYP=1", "STAWKA=23;1000.00;230.00",
                           "TERMIN_P=2025-01-31"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=Z 2/01", "DATA=2025-01-08", "KONTO=401", "ROZL_TYP=2", "STAWKA=23;500.00;115.00",
                     "TERMIN_P=2025-01-31"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "6"}).kod, 0);
  auto zlyDlug = [&](std::vector<std::string> a) {
    a.insert(a.begin(), {"dziennik", "zly-dlug", "--katalog", k_});
    return uruchom(a);
  };
  w = zlyDlug({"S 5/01", "--zaplata", "2025-06-10"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Dokument S 5/01 nie ma korekty \"zły dług\", więc po zapłacie nie ma czego korygować (art. 89a ust. 4 ustawy o VAT).\n");
  ASSERT_EQ(zlyDlug({"S 5/01", "--data", "2025-05-02", "--ulga"}).kod, 0);
  ASSERT_EQ(zlyDlug({"Z 2/01", "--data", "2025-05-02"}).kod, 0);
  const std::string bezZaplaty = "Po korekcie \"zły dług\" dokumentu S 5/01 z 02.05.2025 nie zapisano do 10.06.2025 zapłaty, której korekta "
                                 "nie byłaby już ujęta. Zapisz zapłatę dokumentu z jej datą; korektę ujmuje się w rozliczeniu za miesiąc "
                                 "zapłaty (art. 89a ust. 4 ustawy o VAT).\n";
  w = zlyDlug({"S 5/01", "--zaplata", "2025-06-10"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, bezZaplaty);
  ASSERT_EQ(uruchom({"dziennik", "zaplata", "--katalog", k_, "S 5/01", "--data", "2025-06-10", "--kwota", "1230.00"}).kod, 0);
  ASSERT_EQ(uruchom({"dziennik", "zaplata", "--katalog", k_, "Z 2/01", "--data", "2025-06-20", "--kwota", "615.00"}).kod, 0);
  struct Odmowa {
    std::vector<std::string> a;
    std::string blad;
  } const odmowy[] = {
      {{"S 5/01", "--zaplata", "2025-06-10", "--data", "2025-07-01"},
       "Korektę po zapłacie dokumentu S 5/01 z 10.06.2025 ujmuje się w rozliczeniu za miesiąc zapłaty 06.2025, nie wcześniej niż w dniu "
       "zapłaty (art. 89a ust. 4 ustawy o VAT); podano datę korekty 01.07.2025.\n"},
      {{"S 5/01", "--zaplata", "2025-06-10", "--data", "2025-06-09"},
       "Korektę po zapłacie dokumentu S 5/01 z 10.06.2025 ujmuje się w rozliczeniu za miesiąc zapłaty 06.2025, nie wcześniej niż w dniu "
       "zapłaty (art. 89a ust. 4 ustawy o VAT); podano datę korekty 09.06.2025.\n"},
      {{"S 5/01", "--zaplata", "2025-06-09"},
       "Po korekcie \"zły dług\" dokumentu S 5/01 z 02.05.2025 nie zapisano do 09.06.2025 zapłaty, której korekta nie byłaby już ujęta. "
       "Zapisz zapłatę dokumentu z jej datą; korektę ujmuje się w rozliczeniu za miesiąc zapłaty (art. 89a ust. 4 ustawy o VAT).\n"},
      {{"S 5/01", "--zaplata", "2025-06-10", "--ulga"},
       "Korekta po zapłacie nie przyjmuje --termin ani --ulga: ujmuje zapłatę z jej dniem i koryguje to, co skorygowała korekta \"zły "
       "dług\".\n"},
  };
  for (const auto& o : odmowy) {
    SCOPED_TRACE(o.a[2]);
    w = zlyDlug(o.a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, o.blad);
  }
  w = zlyDlug({"S 5/01", "--zaplata", "2025-06-10"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Utworzono dokument \"zły dług\" po zapłacie do dokumentu S 5/01: MEBLEX, z datą korekty 10.06.2025.\n");
  w = zlyDlug({"Z 2/01", "--zaplata", "2025-06-20"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // Paid once, put back once.
  w = zlyDlug({"S 5/01", "--zaplata", "2025-06-30"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Po korekcie \"zły dług\" dokumentu S 5/01 z 02.05.2025 nie zapisano do 30.06.2025 zapłaty, której korekta nie byłaby "
                   "już ujęta. Zapisz zapłatę dokumentu z jej datą; korektę ujmuje się w rozliczeniu za miesiąc zapłaty (art. 89a ust. 4 "
                   "ustawy o VAT).\n");

  const std::tuple<const char*, const char*, const char*> vat[] = {
      {"sprzedaz", "5", "S 5/01               MEBLEX           7010001453    netto     -1 000,00  VAT       -230,00"},
      {"sprzedaz", "6", "S 5/01               MEBLEX           7010001453    netto      1 000,00  VAT        230,00"},
      {"zakup", "5", "Z 2/01               MEBLEX           7010001453    netto       -500,00  VAT       -115,00"},
      {"zakup", "6", "Z 2/01               MEBLEX           7010001453    netto        500,00  VAT        115,00"}};
  for (const auto& [rejestr, m, wiersz] : vat) {
    w = uruchom({"rejestr-vat", rejestr, "--katalog", k_, "--miesiac", m});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find(wiersz), std::string::npos) << rejestr << " " << m << "\n" << w.out;
  }
  w = uruchom({"ulga-na-zle-dlugi", "ksiega", "--katalog", k_, "--miesiac", "6"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Razem (1) "), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("      1 000,00          0,00\n"), std::string::npos) << w.out;
  w = uruchom({"ulga-na-zle-dlugi", "ksiega", "--katalog", k_, "--miesiac", "5"});
  EXPECT_NE(w.out.find("          0,00      1 000,00\n"), std::string::npos) << w.out;
}

// Revenue belongs to the month it arose in (art. 14 ust. 1c ustawy o PIT):
// a sale of 15.06.2025 entered while the period is May is refused naming June,
// not put into May's book and income; booked in June it is June's. A
// correction of revenue belongs to the month its invoice is issued in (art. 14
// ust. 1m): one issued on 15.07 for that sale is July's, whatever sale date it
// names, and June keeps the sale whole; booked in May it is refused naming July.
TEST_F(Dokumenty, PrzychodKsiegiWMiesiacuPowstania) {
  firma({{"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "5"}).kod, 0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=S 1", "DATA=2025-06-15", "KONTO=700", "BRUTTO=1000"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano dokumentu. Przychód z dokumentu S 1 powstał 15.06.2025 (art. 14 ust. 1c ustawy o PIT) i należy do "
                   "miesiąca 06.2025, a data księgowania 31.05.2025 przypada w miesiącu 05.2025. Podaj datę księgowania z miesiąca 06.2025.\n");
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=S 1", "DATA=2025-06-15", "DATA_KS=2025-06-15", "KONTO=700", "BRUTTO=1000"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "7"}).kod, 0);
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=K 1", "DATA=2025-07-15", "DATA_SPRZ=2025-06-15", "KOREKTA=T", "KONTO=700",
                     "BRUTTO=-200"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=K 2", "DATA=2025-07-15", "DATA_KS=2025-05-31", "KOREKTA=T", "KONTO=700",
                     "BRUTTO=-100"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano dokumentu. Korekta przychodu z dokumentu K 2 wystawiona 15.07.2025 (art. 14 ust. 1m ustawy o PIT) należy "
                   "do miesiąca 07.2025, a data księgowania 31.05.2025 przypada w miesiącu 05.2025. Podaj datę księgowania z miesiąca "
                   "07.2025.\n");
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  const std::pair<int, const char*> dochody[] = {{5, "0,00"}, {6, "1 000,00"}, {7, "800,00"}};
  for (const auto& [m, przychod] : dochody) {
    w = uruchom({"dochod-roczny", "--katalog", k_, "--miesiac", std::to_string(m)});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find(std::string(" ") + przychod + "\n2. "), std::string::npos) << m << "\n" << w.out;
  }
  w = uruchom({"ksiega", "--katalog", k_, "--miesiac", "7"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find(" 15.07.2025     15.07.2025 K 1                       MEBLEX "), std::string::npos) << w.out;
}

// A cost is incurred on the day it is booked on the strength of its invoice
// (art. 22 ust. 5d ustawy o PIT), never in a month before the invoice's: a
// purchase of 05.12.2025 entered while the period is January is refused
// naming December, not put into January's book; booked in December it is
// taken, and an invoice of January booked in February, when it came, too.
TEST_F(Dokumenty, KosztNiePrzedMiesiacemDokumentu) {
  firma({{"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "402", "--nazwa", "Usługi obce", "--ksiega", "13"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "1"}).kod, 0);
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 12/25", "DATA=2025-12-05", "KONTO=402", "BRUTTO=800"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano dokumentu. Dokument FZ 12/25 wystawiono 05.12.2025, a data księgowania 31.01.2025 przypada w miesiącu "
                   "01.2025: kosztu nie ujmuje się w księdze przed miesiącem dokumentu, na podstawie którego go księgujesz (art. 22 ust. 5d "
                   "ustawy o PIT). Podaj datę księgowania z miesiąca 12.2025 albo późniejszego.\n");
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 12/25", "DATA=2025-12-05", "DATA_KS=2025-12-05", "KONTO=402", "BRUTTO=800"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "2"}).kod, 0);
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/25", "DATA=2025-01-28", "KONTO=402", "BRUTTO=300"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  w = uruchom({"ksiega", "--katalog", k_, "--miesiac", "1"});
  EXPECT_EQ(w.out.find("FZ 12/25"), std::string::npos) << w.out;
  EXPECT_EQ(w.out.find("FZ 1/25"), std::string::npos) << w.out;
  EXPECT_NE(uruchom({"ksiega", "--katalog", k_, "--miesiac", "2"}).out.find("FZ 1/25"), std::string::npos);
  EXPECT_NE(uruchom({"ksiega", "--katalog", k_, "--miesiac", "12"}).out.find("FZ 12/25"), std::string::npos);
}

// A decreasing correction of a sale counts in VAT in the period its
// correction invoice is issued (art. 29a ust. 13 ustawy o VAT), whatever
// sale date it carries: dated 10.04 with the original sale's 20.03 it is
// April's, not March's. An increase whose cause lay in the sale goes to the
// sale's period (art. 29a ust. 17): March.
TEST_F(Dokumenty, KorektaZmniejszajacaWMiesiacuKorekty) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "4"}).kod, 0);
  for (const auto& [numer, kwoty] : {std::pair{"KOR 1", "STAWKA=23;-100.00;-23.00"}, std::pair{"KOR 2", "STAWKA=23;50.00;11.50"}}) {
    Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", std::string("NUMER_DOK=") + numer, "DATA=2025-04-10", "DATA_SPRZ=2025-03-20", "KOREKTA=T",
                             "KONTO=700", kwoty}));
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  const std::string marzec = uruchom({"rejestr-vat", "sprzedaz", "--katalog", k_, "--miesiac", "3"}).out;
  const std::string kwiecien = uruchom({"rejestr-vat", "sprzedaz", "--katalog", k_, "--miesiac", "4"}).out;
  EXPECT_EQ(marzec.find("KOR 1"), std::string::npos) << marzec;
  EXPECT_NE(kwiecien.find("KOR 1"), std::string::npos) << kwiecien;
  EXPECT_NE(marzec.find("KOR 2"), std::string::npos) << marzec;
  EXPECT_EQ(kwiecien.find("KOR 2"), std::string::npos) << kwiecien;
}

// The company's "Faktury do paragonów (FP) w przychodzie" is a logical field:
// switched on, an invoice to a receipt is booked into revenue without the
// question that, switched off, warns about it. The mark given to the command
// stays on the document, as chosen in the window.
TEST_F(Dokumenty, FakturaDoParagonuWedlugUstawieniaFirmy) {
  firma({{"VAT", Wartosc(true)}, {"PKPIR", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"}).kod, 0);
  const std::vector<std::string> fp = {"NAZWA_SKR=MEBLEX", "NUMER_DOK=FP 1", "DATA=2025-03-10", "KONTO=700", "OZN_VAT=FP",
                                       "STAWKA=23;100.00;23.00"};
  dialogi_.odpowiedz(false);
  Wynik w = uruchom(dodaj(fp));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano dokumentu. Odpowiedź „nie” na pytanie: Dokument oznaczony jako faktura do paragonu FP, nie powinien być "
                   "księgowany do przychodu.  Jeżeli w taki sposób zaksięgujesz dokument, nie będzie on i tak uwzględniony w przychodzie.  "
                   "Możesz również zmienić to ustawienie w Firma → Dane firmy… → Ustawienia ksiąg.  Czy jesteś pewien, że chcesz "
                   "kontynuować?\n");
  ASSERT_EQ(uruchom({"firma", "zmien", "--katalog", k_, "PKPIRFP=tak"}).kod, 0);
  w = uruchom(dodaj(fp));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument FP 1: MEBLEX, razem 123,00.\n");
  EXPECT_EQ(AllTrim(wpisu("FP 1", "OZN_VAT").tekstLub("")), "FP");
  EXPECT_EQ(wpisu("FP 1", "KSIEGA").calkowitaLub(0), 7);
}

// The lump sum, its revenue counted in the booking month (art. 14 ust. 1c
// ustawy o PIT, applied by art. 6 ust. 1a ustawy o zryczałtowanym podatku
// dochodowym): in April, a document of 05.04 for a sale of 28.03 (its event
// date) or 29.03 (its sale date) is March's revenue, refused naming March,
// neither put at 30.04 nor at 05.04; booked in March it is March's, on the
// day of the sale. A company taking revenue by the sale date (the option on
// the company window) has the register put it in March by itself.
TEST_F(Dokumenty, PrzychodRyczaltuWMiesiacuPowstania) {
  firma({{"RYCZALT", Wartosc(true)}});
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k_, "--konto", "700", "--nazwa", "Usługi", "--ksiega", "8,5"}).kod, 0);
  ASSERT_EQ(uruchom({"okres", "--katalog", k_, "2025", "4"}).kod, 0);
  auto blad = [](const char* numer, const char* dzien) {
    return std::string("Nie zapisano dokumentu. Przychód z dokumentu ") + numer + " powstał " + dzien + " (art. 14 ust. 1c ustawy o PIT w "
           "zw. z art. 6 ust. 1a ustawy o zryczałtowanym podatku dochodowym) i należy do miesiąca 03.2025, a data księgowania 30.04.2025 "
           "przypada w miesiącu 04.2025. Podaj datę księgowania z miesiąca 03.2025.\n";
  };
  const std::pair<std::vector<std::string>, std::string> przypadki[] = {
      {{"NUMER_DOK=R 1", "DATA_ZDAR=2025-03-28"}, blad("R 1", "28.03.2025")},
      {{"NUMER_DOK=R 2", "DATA_SPRZ=2025-03-29"}, blad("R 2", "29.03.2025")},
      {{"NUMER_DOK=R 1", "DATA_ZDAR=2025-03-28", "DATA_KS=2025-03-31"}, ""},
      {{"NUMER_DOK=R 2", "DATA_SPRZ=2025-03-29", "DATA_KS=2025-03-31"}, ""},
  };
  for (const auto& [pola, oczekiwany] : przypadki) {
    SCOPED_TRACE(pola[0]);
    std::vector<std::string> a = {"NAZWA_SKR=MEBLEX", "DATA=2025-04-05", "KONTO=700", "BRUTTO=1000"};
    a.insert(a.end(), pola.begin(), pola.end());
    Wynik w = uruchom(dodaj(a));
    EXPECT_EQ(w.kod, oczekiwany.empty() ? 0 : 1);
    EXPECT_EQ(w.err, oczekiwany);
  }
  Wynik w = uruchom({"firma", "zmien", "--katalog", k_, "DATA_UP=1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(uruchom({"firma", "pokaz", "--katalog", k_}).out.find("  Przychód w ewidencji (DATA_UP): według daty sprzedaży\n"),
            std::string::npos);
  w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=R 3", "DATA=2025-04-05", "DATA_SPRZ=2025-03-27", "KONTO=700", "BRUTTO=500"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k_, "--wszystkie"}).kod, 0);
  w = uruchom({"ewidencja-przychodow", "--katalog", k_, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  for (const char* wiersz : {"05.04.2025  27.03.2025    R 3 ", "05.04.2025  28.03.2025    R 1 ", "05.04.2025  29.03.2025    R 2 "})
    EXPECT_NE(w.out.find(wiersz), std::string::npos) << wiersz << "\n" << w.out;
  EXPECT_NE(w.out.find("Ogółem przychód: 2 500,00"), std::string::npos) << w.out;
  w = uruchom({"ewidencja-przychodow", "--katalog", k_, "--miesiac", "4"});
  EXPECT_NE(w.out.find("Brak przychodów w tym okresie."), std::string::npos) << w.out;
}
// What a person reads is in one Polish way, amounts as "1 230,00" and dates
// as "05.03.2025"; --maszynowo gives a script "1230.00" and "2025-03-05".
TEST_F(Dokumenty, KwotyIDatyPoPolskuAlboDlaSkryptu) {
  struct Przypadek {
    std::vector<std::string> a;
    std::string osoba, skrypt;
  };
  const Przypadek przypadki[] = {
      {dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1", "DATA=2025-03-05", "KONTO=401", "REJESTR=0", "BRUTTO=1230"}),
       "Zapisano dokument FZ 1: MEBLEX, razem 1 230,00.\n", "Zapisano dokument FZ 1: MEBLEX, razem 1230.00.\n"},
      {{"dokumenty", "lista", "--katalog", k_}, "Dokumentów: 1, razem brutto 1 230,00.\n", "Dokumentów: 1, razem brutto 1230.00.\n"},
      {{"dokumenty", "lista", "--katalog", k_}, "14.03.2025 FZ 1", "2025-03-14 FZ 1"},
      {{"dokument", "pokaz", "--katalog", k_, "FZ 1"}, "Data dokumentu:       05.03.2025\n", "Data dokumentu:       2025-03-05\n"},
      {{"dokument", "pokaz", "--katalog", k_, "FZ 1"}, "Razem:                1 230,00\n", "Razem:                1230.00\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.osoba);
    Wynik w = uruchom(p.a);
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find(p.osoba), std::string::npos) << w.out;
    if (p.a[1] == "dodaj") continue;  // saved once, by the person's run
    std::vector<std::string> m = p.a;
    m.push_back("--maszynowo");
    w = uruchom(m);
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find(p.skrypt), std::string::npos) << w.out;
  }
  // The option is the host's, for every command; it is no value of its own.
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 2", "DATA=2025-03-05", "KONTO=401", "REJESTR=0", "BRUTTO=1230", "--maszynowo"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument FZ 2: MEBLEX, razem 1230.00.\n");
}
// A partner's name longer than a short name holds is refused as the
// partner's card refuses it, never cut and never asked about: the command
// answers no question. A card's full name stands for the card.
TEST_F(Dokumenty, DlugaNazwaKontrahentaOdrzucanaNieUcinana) {
  const std::string nazwa = "Przedsiębiorstwo Handlowo-Usługowe Zbyszko Zbigniew Kowalski i Wspólnicy spółka jawna";
  const struct {
    std::string nazwa, numer, blad, skrot;
    bool karta;  // the partner put on the card file with that full name first
  } przypadki[] = {
      {nazwa, "FZ 21", "Pole NAZWA_SKR może mieć najwyżej 30 znaków.\n", "", false},
      {std::string(31, 'K'), "FZ 22", "Pole NAZWA_SKR może mieć najwyżej 30 znaków.\n", "", false},
      {nazwa, "FZ 23", "", "ZBYSZKO", true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    if (p.karta) ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "ZBYSZKO", "--pelna", p.nazwa}).kod, 0);
    dialogi_.wyczysc();
    Wynik w = uruchom(dodaj({"NAZWA_SKR=" + p.nazwa, "NUMER_DOK=" + p.numer, "DATA=2025-03-05", "KONTO=401", "REJESTR=0", "BRUTTO=100"}));
    EXPECT_EQ(w.kod, p.blad.empty() ? 0 : 1);
    EXPECT_EQ(w.err, p.blad);
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
    EXPECT_EQ(AllTrim(wpisu(p.numer, "NAZWA_SKR").tekstLub("")), p.skrot);
    Host().ustawKatalogKorzenia(k_);
    EXPECT_FALSE(KartotekaKlientow::znajdz(Left(p.nazwa, 30)).has_value());
    ZamknijWszystkieDane();
  }
}

// A value longer than its field is refused naming the field and how much it
// holds, never cut: two numbers that share their first 45 characters stay
// two documents, and nothing is saved of a refused one.
TEST_F(Dokumenty, DlugaWartoscOdrzucanaNieUcinana) {
  const std::string numer45 = std::string(44, '9') + "1";
  struct Przypadek {
    std::string pole;
    std::string wartosc;
    std::string blad;
  };
  const Przypadek przypadki[] = {
      {"NUMER_DOK", numer45 + std::string(20, '0'), "Pole NUMER_DOK może mieć najwyżej 45 znaków.\n"},
      {"NUMER_DOK", std::string(100000, '9'), "Pole NUMER_DOK może mieć najwyżej 45 znaków.\n"},
      {"OPIS", std::string(1000000, 'x'), "Pole OPIS może mieć najwyżej 120 znaków.\n"},
      {"UWAGI", std::string(121, 'u'), "Pole UWAGI może mieć najwyżej 120 znaków.\n"},
      {"WEFO_REF", std::string(41, '1'), "Pole WEFO_REF może mieć najwyżej 40 znaków.\n"},
      {"FORMA_P", std::string(21, 'p'), "Pole FORMA_P może mieć najwyżej 20 znaków.\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.pole + " " + std::to_string(p.wartosc.size()));
    std::vector<std::string> pola = {"NAZWA_SKR=MEBLEX", "DATA=2025-03-05", "KONTO=401", "REJESTR=0", "BRUTTO=100"};
    if (p.pole != "NUMER_DOK") pola.push_back("NUMER_DOK=FZ 30");
    pola.push_back(p.pole + "=" + p.wartosc);
    Wynik w = uruchom(dodaj(pola));
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.blad);
    EXPECT_EQ(w.out, "");
  }
  EXPECT_TRUE(wpisu("FZ 30", "NUMER_DOK").nil());
  EXPECT_TRUE(wpisu(numer45, "NUMER_DOK").nil());
  ZamknijWszystkieDane();
  // As long as the field: saved whole.
  Wynik w = uruchom(dodaj({"NAZWA_SKR=MEBLEX", "NUMER_DOK=" + numer45, "DATA=2025-03-05", "KONTO=401", "REJESTR=0", "BRUTTO=100",
                           "OPIS=" + std::string(120, 'o')}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument " + numer45 + ": MEBLEX, razem 100,00.\n");
  EXPECT_EQ(AllTrim(wpisu(numer45, "OPIS").tekstLub("")), std::string(120, 'o'));
}

// Under the cash method a document enters as far as it is paid, and what
// it is paid is what the supplier gets: imported services of 1 000,00 net
// with their 230,00 of VAT owed by the buyer (art. 17 ust. 1 pkt 4 ustawy o
// VAT) paid 333,33 are a cost of 333,33 (ustawa o PIT, art. 14aa), not
// 333,33 / 1,23 = 271,00. A purchase and a sale of 1 000,00 + 230,00 each
// paid 410,00 in April, May and June: the rows of each add up to its net, to
// the grosz, in the book (333,33 + 333,34 + 333,33), in the VAT registers of
// the cash method (with the VAT 76,67 + 76,66 + 76,67, art. 21 ust. 1
// ustawy o VAT) and in the lump-sum register.
TEST(MetodaKasowa, WierszeDokumentuSumujaSieDoNettoKwotyDlaDostawcy) {
  FolderTymczasowy f;
  DialogiSkryptowe dialogi;
  // The line of the output that holds `co`, its blanks run together.
  auto linia = [](const std::string& tekst, const std::string& co) {
    const size_t i = tekst.find(co);
    if (i == std::string::npos) return std::string("(brak: ") + co + ")";
    const size_t p = tekst.rfind('\n', i), k = tekst.find('\n', i);
    std::string l = tekst.substr(p == std::string::npos ? 0 : p + 1, k == std::string::npos ? std::string::npos : k - p - 1), w;
    for (char c : l)
      if (c != ' ' || (!w.empty() && w.back() != ' ')) w += c;
    return AllTrim(w);
  };
  auto firma = [&](const std::string& folder, const char* opodatkowanie, std::vector<std::string> zmiany) {
    const std::string k = (f / folder).string();
    Wynik w = uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--opodatkowanie", opodatkowanie, "--vat", "miesiecznie", "--rok",
                       "2026", "--miesiac", "3"});
    EXPECT_EQ(w.kod, 0) << w.err;
    zmiany.insert(zmiany.begin(), {"firma", "zmien", "--katalog", k, "--tak"});
    w = uruchom(zmiany);
    EXPECT_EQ(w.kod, 0) << w.err;
    return k;
  };
  auto dokument = [](const std::string& k, const char* numer, const char* konto, const char* typ, int rozliczenie) {
    Wynik w = uruchom({"dokument", "dodaj", "--katalog", k, std::string("NUMER_DOK=") + numer, "NAZWA_SKR=ALFA", "DATA=2026-03-10",
                       std::string("KONTO=") + konto, std::string("TYP_FAKT=") + typ, "WEFO_TYP=BFK", "ROZL_TYP=" + std::to_string(rozliczenie),
                       "TERMIN_P=2026-04-30", "STAWKA=23;1000.00;230.00"});
    EXPECT_EQ(w.kod, 0) << w.err;
  };
  auto zaplaty = [](const std::string& k, const char* numer) {
    for (const char* d : {"2026-04-10", "2026-05-20", "2026-06-25"})
      EXPECT_EQ(uruchom({"dziennik", "zaplata", "--katalog", k, numer, "--data", d, "--kwota", "410"}).kod, 0);
  };
  const std::string ksiega = firma("ksiega", "ksiega", {"KAS_PIT=tak", "KAS_VAT=tak"});
  dokument(ksiega, "IU 1", "300", "5", 2);
  dokument(ksiega, "FZ 9", "300", "0", 2);
  dokument(ksiega, "FS 9", "700", "0", 1);
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", ksiega, "--wszystkie"}).kod, 0);
  ASSERT_EQ(uruchom({"dziennik", "zaplata", "--katalog", ksiega, "IU 1", "--data", "2026-04-20", "--kwota", "333.33"}).kod, 0);
  zaplaty(ksiega, "FZ 9");
  zaplaty(ksiega, "FS 9");
  struct Miesiac {
    const char* m;
    const char *netto, *zakup, *vat;  // April's cost: the purchase's 333,33 and the imported services' 333,33
  };
  const Miesiac miesiace[] = {{"4", "333,33", "666,66", "76,67"}, {"5", "333,34", "333,34", "76,66"}, {"6", "333,33", "333,33", "76,67"}};
  for (const auto& m : miesiace) {
    SCOPED_TRACE(m.m);
    Wynik w = uruchom({"ksiega", "--katalog", ksiega, "--miesiac", m.m, "--sumy"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(linia(w.out, "Sprzedaż towarów handlowych i usług"), std::string("Sprzedaż towarów handlowych i usług ") + m.netto);
    EXPECT_EQ(linia(w.out, "Zakup materiałów (surowców)"),
              std::string("Zakup materiałów (surowców) i towarów handlowych wg. cen zakupu ") + m.zakup);
    for (const char* r : {"sprzedaz", "zakup"}) {
      w = uruchom({"rejestr-vat", r, "--katalog", ksiega, "--miesiac", m.m});
      ASSERT_EQ(w.kod, 0) << w.err;
      EXPECT_EQ(linia(w.out, "Razem  netto"), std::string("Razem netto ") + m.netto + " VAT " + m.vat + " brutto 410,00") << r;
    }
  }
  const std::string ryczalt = firma("ryczalt", "ryczalt", {"KAS_PIT=tak"});
  dokument(ryczalt, "FS 9", "701", "0", 1);
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", ryczalt, "--wszystkie"}).kod, 0);
  zaplaty(ryczalt, "FS 9");
  const char* dni[] = {"10.04.2026", "20.05.2026", "25.06.2026"};
  for (size_t i = 0; i < 3; ++i) {
    Wynik w = uruchom({"ewidencja-przychodow", "--katalog", ryczalt, "--miesiac", miesiace[i].m});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(linia(w.out, "FS 9"), std::string("1 10.03.2026 ") + dni[i] + " FS 9 " + miesiace[i].netto + " " + miesiace[i].netto);
  }
  ZamknijWszystkieDane();
}

// Two workstations take the same invoice into the books at once: the one
// that found it not entered enters it while the other waits, which is told
// to try again; tried again, it is told the invoice is entered. One entry,
// on every storage.
class FakturaWprowadzanaRaz : public NaKazdymMagazynie<> {};

TEST_P(FakturaWprowadzanaRaz, DwaStanowiskaNaraz) {
  std::optional<BazaTestowaPostgreSQL> pg;
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  const auto program = Host().KatalogProgramu();
  Host().ustawKatalogProgramu(f.sciezka());
  Opcje(f / "Opcje.ini").ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba::z("0.05")));
  Host().ustawZmienna("Opcje", Wartosc());
  std::vector<std::string> nowa = {"nowa-firma", "--katalog", k,         "--nazwa", "Test", "--nip",         "5260250995",
                                   "--rok",      "2025",     "--miesiac", "3",      "--vat", "miesiecznie"};
  for (auto& o : OpcjeMagazynu(GetParam(), pg)) nowa.push_back(o);
  for (const auto& a : std::vector<std::vector<std::string>>{
           nowa,
           {"dodaj-kontrahenta", "--katalog", k, "--nazwa", "MEBLEX", "--nip", "7010001453"},
           {"dodaj-konto", "--katalog", k, "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7", "--rejestr", "1"},
           {"faktura", "dodaj", "--katalog", k, "--kontrahent", "MEBLEX", "--data", "05.03.2025", "Biurko;1;szt.;100.00;23"}}) {
    Wynik w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  const std::vector<std::string> wprowadz = {"faktura", "wprowadz", "--katalog", k, "FA 1/03/2025", "--konto", "700"};
  ZamknijWszystkieDane();
  // The other has found the invoice not entered and stops before it enters it.
  StanowiskoWProcesie inne(
      [&](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
        Diagnostyka::ustawUjscie([&](const std::string& l) {
          if (l.find("FakturyDoWpisow:wprowadz FA 1/03/2025") != std::string::npos) zatrzymaj('w');
        });
        Diagnostyka::wlacz(true);
        uruchom(wprowadz);
      },
      true);
  ASSERT_EQ(inne.znak(), 'w');
  Wynik w = uruchom(wprowadz);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out,
            "Nie wprowadzono faktury FA 1/03/2025: faktury sprzedaży wprowadza teraz inne stanowisko – spróbuj ponownie za chwilę.\n"
            "Wprowadzono faktur: 0 z 1.\n");
  // Let go, the other enters it.
  EXPECT_EQ(inne.dalej(), 0);
  EXPECT_EQ(inne.czekaj(), 0);
  ZamknijWszystkieDane();
  w = uruchom(wprowadz);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out, "Pominięto: Faktura FA 1/03/2025 jest już wśród wprowadzonych lub zaksięgowanych dokumentów.\nWprowadzono faktur: 0 z 1.\n");
  Host().ustawKatalogKorzenia(k);
  {
    KontekstZbioru kz;
    int ile = 0;
    for (bool b = XQL("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FA 1/03/2025")}); b; b = XQLNEXT()) ++ile;
    XQLCLOSE();
    EXPECT_EQ(ile, 1);
  }
  Host().ustawZmienna("Opcje", Wartosc());
  Host().ustawKatalogProgramu(program);
  ZamknijWszystkieDane();
}
NA_TRZECH_MAGAZYNACH(FakturaWprowadzanaRaz);
}  // namespace
