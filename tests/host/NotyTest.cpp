// The commands "nota", "nota-korygujaca" and "zus": notes entered as their
// windows are filled, listed, posted through the entry editor and printed;
// a partner's contributions posted; bad input told with its exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "support/DialogiSkryptowe.h"
#include "support/Polecenie.h"
#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

// Runs the note and ZUS commands in-process against a fresh company in a temporary folder,
// comparing exit codes and printed text. SetUp fixes the clock and enters the partners and
// accounts the tests name, polecenie() adds the company's folder to a command, and uruchom()
// returns its code, output and errors. Later steps in a test build on what earlier ones saved, so
// their order matters: a note has to be added before it is listed, posted or printed.
class NotyPolecenie : public ::testing::Test {
 protected:
  // The clock is set first because commands given no date take the day from it: 14.03.2024 appears
  // in the lists below. The loop stops at the first command that fails, and gtest then skips the
  // test's body, so no test runs on a half-made company.
  void SetUp() override {
    UstawZegar(Data(2024, 3, 14));
    k_ = (f_ / "firma").string();
    for (const auto& a : std::vector<std::vector<std::string>>{
             {"nowa-firma", "--katalog", k_, "--nazwa", "Test", "--nip", "5260250995", "--rok", "2024", "--miesiac", "3", "--ulica", "ul. Polna",
              "--nrdomu", "3", "--kod", "00-001", "--miasto", "Warszawa"},
             {"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "ABC", "--pelna", "ABC sp. z o.o.", "--nip", "7010001453", "--adres", "ul. Długa 5",
              "--kod", "00-238", "--miasto", "Kraków"},
             {"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "ZUS", "--pelna", "Zakład Ubezpieczeń Społecznych", "--konto", "490"},
             {"dodaj-konto", "--katalog", k_, "--konto", "402", "--nazwa", "Pozostałe koszty", "--ksiega", "13"},
             {"dodaj-konto", "--katalog", k_, "--konto", "490", "--nazwa", "Składki ZUS", "--ksiega", "13"}}) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << w.err;
    }
  }
  // Runs before the members are destroyed, so the company's data is closed while its temporary
  // folder object still exists. The clock is put back so that the fixed date does not reach other
  // tests.
  void TearDown() override {
    PrzywrocZegar();
    ZamknijWszystkieDane();
  }
  // Builds the full argument list around the subcommand: {"lista"} for "nota" becomes nota lista
  // --katalog K. The list must hold at least the subcommand, since the folder is inserted at
  // position 2, after the command and the subcommand; an empty one would put that position past
  // the end.
  std::vector<std::string> polecenie(const char* co, std::vector<std::string> a) {
    a.insert(a.begin(), co);
    a.insert(a.begin() + 2, {"--katalog", k_});
    return a;
  }
  FolderTymczasowy f_;
  std::string k_;
  DialogiSkryptowe dialogi_;
};

TEST_F(NotyPolecenie, NotaDodajListaKsieguj) {
  // One amount is typed with a comma and the other with a dot; both are read, and 150,00 + 12,35
  // gives 162,35. The third part of the second item is its description, which the list below does
  // not show.
  Wynik w = uruchom(polecenie("nota", {"dodaj", "Typ noty=Nota obciążeniowa", "Kontrahent=ABC", "Data=10.03.2024", "Termin płatności=24.03.2024",
                                       "Pozycja=Kara umowna;150,00", "Pozycja=Odsetki;12.35;za zwłokę"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano notę obciążeniową 1/2024: pozycji 2, razem 162,35 zł.\n");
  // Without "Typ noty" the note is a credit one, and without "Data" it takes the clock's day. It
  // gets number 2, so both kinds share one numbering within the year.
  w = uruchom(polecenie("nota", {"dodaj", "Kontrahent=ABC", "Waluta=EUR", "Kurs=4,30", "Pozycja=Rabat;100"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano notę uznaniową 2/2024: pozycji 1, razem 100,00 EUR.\n");
  w = uruchom(polecenie("nota", {"lista"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  // The totals add the amounts as written, without converting: the 100,00 is in EUR and the 162,35
  // in złoty. A note in złoty leaves the currency column blank.
  EXPECT_EQ(w.out,
            "Numer       Data        Kontrahent             Uznaniowa  Obciążeniowa  Waluta  Zaksięgowana\n"
            "1/2024      10.03.2024  ABC                         0,00        162,35          Nie\n"
            "    Kara umowna: 150,00\n"
            "    Odsetki: 12,35\n"
            "2/2024      14.03.2024  ABC                       100,00          0,00  EUR     Nie\n"
            "    Rabat: 100,00\n"
            "Razem: uznaniowe 100,00, obciążeniowe 162,35 (każda nota w swojej walucie), not: 2.\n");
  // Posting is where the rate counts: 100,00 EUR at 4,30 makes 430,00 zł.
  w = uruchom(polecenie("nota", {"ksieguj", "2/2024", "--konto", "402"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano notę księgową 2/2024 jako dokument Nota księgowa nr 2/2024 (dokumenty wprowadzone), razem 430,00 zł.\n");
  // The same command again must be refused, or the note would be entered in the books twice.
  w = uruchom(polecenie("nota", {"ksieguj", "2/2024", "--konto", "402"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie można zaksięgować noty księgowej, która jest już zaksięgowana (2/2024).\n");
  w = uruchom(polecenie("nota", {"drukuj", "1/2024", "--pdf", (f_ / "nota.pdf").string()}));
  ASSERT_EQ(w.kod, 0) << w.err;
  // Printed with both parties' names, addresses and NIPs, the issuer being the company.
  const std::string t = wsparcie::tekstPdf(f_ / "nota.pdf", wsparcie::UkladPdf::Zwykly);
  // The note was entered with the short name ABC, while the printout carries the partner's full
  // name and address from its card. The company's street and house number, given as separate
  // options, are joined into "ul. Polna 3".
  for (const char* x : {"Nota obciążeniowa nr 1/2024", "Wystawca: Test, ul. Polna 3, 00-001 Warszawa, NIP 5260250995",
                        "Kontrahent: ABC sp. z o.o., ul. Długa 5, 00-238 Kraków, NIP 7010001453", "Do zapłaty: 162,35 zł"})
    EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
}

// Bad input: the window's own message, or how to give the input, with exit code 1.
TEST_F(NotyPolecenie, Bledy) {
  struct Przypadek {
    std::vector<std::string> a;
    std::string err;
  };
  // Some cases also fix which check speaks first. "Gratis;0" names no partner, yet the message is
  // about the zero value; "zus ksieguj" without a month asks for the month although the company
  // has no partners either. The amount typed as 12.345 is quoted back with a comma.
  const std::vector<Przypadek> przypadki = {
      {polecenie("nota", {"dodaj", "Kontrahent=ABC"}), "Nie zapisano noty księgowej. Proszę wprowadzić przynajmniej jedną pozycję\n"},
      {polecenie("nota", {"dodaj", "Pozycja=Gratis;0"}), "Nie zapisano noty księgowej. Wartość noty księgowej nie może być zerowa\n"},
      {polecenie("nota", {"dodaj", "Kontrahent=ABC", "Pozycja=Odsetki;12.345"}),
       "Pole „Kwota” przyjmuje najwyżej 2 miejsca po przecinku, podano „12,345”.\n"},
      {polecenie("nota", {"dodaj", "Pozycja=Bez kwoty"}),
       "Pozycję noty podaj jako \"Pozycja=treść;kwota[;opis]\", np. \"Pozycja=Kara umowna;150,00\", podano: \"Bez kwoty\".\n"},
      {polecenie("nota", {"dodaj", "Bzdura=1"}), "Okno noty księgowej nie ma pola „Bzdura”.\n"},
      {polecenie("nota", {"ksieguj", "9/2024"}),
       "Nie ma noty księgowej 9/2024 w roku 2024 (numer podaj tak, jak pokazuje go lista, np. 1/2024).\n"},
      {polecenie("nota", {"usun"}), "Użyj: nota dodaj|lista|ksieguj|drukuj --katalog FOLDER …\n"},
      {polecenie("nota-korygujaca", {"dodaj", "Odbiorca noty=ABC"}), "Nie zapisano noty korygującej. Pole treści korygowanej nie zostało wypełnione (pole „Treść korygowana”).\n"},
      {polecenie("zus", {"ksieguj"}), "Podaj miesiąc księgowania składek: --miesiac M.\n"},
      {polecenie("zus", {"ksieguj", "--miesiac", "3"}),
       "Nie ma podanych żadnych wspólników. Wprowadź wspólników w Kartoteki → Wspólnicy. Jako wspólnika możesz wprowadzić siebie ze 100% udziałem.\n"},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom(p.a);
    // a[1] is the subcommand, shown to tell which case failed. EXPECT rather than ASSERT lets the
    // remaining cases run.
    EXPECT_EQ(w.kod, 1) << p.a[1];
    EXPECT_EQ(w.err, p.err) << p.a[1];
  }
}

TEST_F(NotyPolecenie, NotaKorygujaca) {
  // The company issues the note and bought on the invoice (art. 106k ust. 1
  // ustawy o VAT): a partner given as the buyer, or the company as the
  // seller, is refused; the company named as the buyer is what it is anyway.
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "TEST", "--pelna", "Test", "--nip", "526-025-09-95"}).kod, 0);
  // TEST, added above, has the company's own name and its NIP written with hyphens, so choosing it
  // as the seller amounts to naming the company.
  const std::pair<std::vector<std::string>, std::string> odmowy[] = {
      {{"Odbiorca noty=ABC", "Nabywca=ABC"},
       "Nie zapisano noty korygującej. Nabywcą na nocie korygującej jest firma, która ją wystawia (art. 106k ust. 1 ustawy o VAT), a nie "
       "„ABC sp. z o.o.”. Kontrahenta, który wystawił fakturę, wskaż jako sprzedawcę.\n"},
      {{"Odbiorca noty=ABC", "Sprzedawca=TEST"},
       "Nie zapisano noty korygującej. Sprzedawcą na nocie korygującej nie może być firma: notę wystawia nabywca faktury (art. 106k ust. 1 "
       "ustawy o VAT). Własną fakturę sprzedaży popraw fakturą korygującą (pole „Sprzedawca”).\n"}};
  for (const auto& [pola, blad] : odmowy) {
    std::vector<std::string> a = {"dodaj"};
    a.insert(a.end(), pola.begin(), pola.end());
    // Both texts are filled in so that the refusal concerns the parties and not the empty "Treść
    // korygowana", which has its own message in Bledy.
    a.insert(a.end(), {"Treść korygowana=Cena 100", "Treść prawidłowa=Cena 90"});
    Wynik w = uruchom(polecenie("nota-korygujaca", a));
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, blad);
  }
  // No seller is given: the list and the printout show the recipient, ABC, in that place. The two
  // refused notes used up no number, so this one is 1/2024.
  Wynik w = uruchom(polecenie("nota-korygujaca", {"dodaj", "Odbiorca noty=ABC", "Nabywca=Test", "Nota do faktury=FV 12/03/2024", "Z dnia=05.03.2024",
                                                  "Z datą dostawy=04.03.2024", "Miesiąc i rok jako data zakończenia dostawy/usługi=tak",
                                                  "Treść korygowana=Cena netto 100,00 zł", "Treść prawidłowa=Cena netto 90,00 zł"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano notę korygującą 1/2024.\n");
  w = uruchom(polecenie("nota-korygujaca", {"lista"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  // The delivery date was typed as 04.03.2024, but with the month-and-year option on it is listed
  // as "marzec 2024".
  EXPECT_EQ(w.out,
            "Numer    Data        Odbiorca noty     Sprzedawca        Nabywca           Faktura             Z dnia      Z datą dostawy\n"
            "1/2024   14.03.2024  ABC               ABC               Test              FV 12/03/2024       05.03.2024  marzec 2024\n"
            "Not korygujących: 1.\n");
  // Printed with its year and both parties' names, addresses and NIPs (art.
  // 106k ust. 3 ustawy o VAT), the issuer and buyer being the company; found
  // by the number as listed or without its year.
  for (const char* numer : {"1", "1/2024"}) {
    SCOPED_TRACE(numer);
    // For "1" the character at index 1 is the terminating zero, giving korygujaca-1.pdf; for
    // "1/2024" it is the slash, giving korygujaca-2.pdf. Separate files keep the second check from
    // reading the first printout, and the slash stays out of the file name.
    const auto pdf = f_ / (std::string("korygujaca-") + (numer[1] ? "2" : "1") + ".pdf");
    w = uruchom(polecenie("nota-korygujaca", {"drukuj", numer, "--pdf", pdf.string()}));
    ASSERT_EQ(w.kod, 0) << w.err;
    const std::string t = wsparcie::tekstPdf(pdf, wsparcie::UkladPdf::Zwykly);
    for (const char* x : {"Nota korygująca nr 1/2024", "Wystawca noty: Test, ul. Polna 3, 00-001 Warszawa, NIP 5260250995",
                          "Odbiorca noty: ABC sp. z o.o., ul. Długa 5, 00-238 Kraków, NIP 7010001453",
                          "Sprzedawca: ABC sp. z o.o., ul. Długa 5, 00-238 Kraków, NIP 7010001453",
                          "Nabywca: Test, ul. Polna 3, 00-001 Warszawa, NIP 5260250995"})
      EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
  }
}

// A sole trader's March: contributions typed for the month, posted as three
// entries in the account of the partner kept for ZUS.
TEST_F(NotyPolecenie, ZusKsieguj) {
  {
    // The partner is written straight into the WSPOLNIK table. The fields are put between
    // RECAPPEND and RECUNLOCK, then committed, and everything is closed before the commands below
    // open the company themselves.
    Host().ustawKatalogKorzenia(k_);
    KontekstZbioru kz;
    OTWORZZBIOR((std::filesystem::path(k_) / "WSPOLNIK").string());
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWISKO", "Kowalski");
    FieldPut("IMIE", "Jan");
    FieldPut("PESEL", "80010112345");
    FieldPut("UDZIAL01", Liczba(100));
    FieldPut("PKPIR", true);
    FieldPut("PKPIR_Z", true);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
    ZamknijWszystkieDane();
  }
  // The PESEL ties these amounts to the partner's row added above, so the two numbers must stay
  // the same.
  Wynik w = uruchom({"ryczalt-skladki", "--katalog", k_, "--pesel", "80010112345", "--miesiac", "3", "--spoleczne", "1600,32", "--zdrowotne",
                     "461,66", "--fundusz", "100,05"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // Tried first with no partner assigned to ZUS postings: the command has to fail and say how to
  // assign one.
  w = uruchom(polecenie("zus", {"ksieguj", "--miesiac", "3"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Kontrahenta składek ZUS wskaż poleceniem: kontrahent-specjalny --katalog FOLDER --cel \"Księgowanie ZUS\" --nazwa SKRÓT"),
            std::string::npos)
      << w.err;
  ASSERT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k_, "--cel", "Księgowanie ZUS", "--nazwa", "ZUS"}).kod, 0);
  w = uruchom(polecenie("zus", {"ksieguj", "--miesiac", "3"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  // Posting in March names the documents after February, "luty 2024". The three amounts come out
  // as separate documents, with Fundusz Pracy before the health contribution, unlike the order of
  // the options above.
  EXPECT_EQ(w.out,
            "Księgowanie ZUS Ubezpieczenie Społeczne: zapisano dokument ZUS luty 2024 (dokumenty wprowadzone), razem 1 600,32 zł.\n"
            "Księgowanie ZUS Fundusz Pracy: zapisano dokument ZUS FP luty 2024 (dokumenty wprowadzone), razem 100,05 zł.\n"
            "Księgowanie ZUS zdrowotne: zapisano dokument ZUS zdrowotne luty 2024 (dokumenty wprowadzone), razem 461,66 zł.\n");
  w = uruchom({"dokument", "pokaz", "--katalog", k_, "ZUS FP luty 2024"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // Account 490 was not given to the posting command; it is the one set on the ZUS partner's card
  // in SetUp. The document's date is 20.03.2024, not the clock's 14.03.2024.
  EXPECT_NE(w.out.find("Konto księgowe:       490\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Data dokumentu:       20.03.2024\n"), std::string::npos) << w.out;
}
}  // namespace
