// The command "import": staged documents listed as the import window shows
// them, removed one by one or all at once with their attachments, and files
// brought in as if dropped on the window; errors with their exit codes.
#include <regex>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/firma/ObiektyFirmy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::uruchom;
using wsparcie::Wynik;

class Import : public ::testing::Test {
 protected:
  void SetUp() override {
    k_ = (f_ / "firma").string();
    Wynik w = uruchom({"nowa-firma", "--katalog", k_, "--nazwa", "Test", "--rok", "2025", "--miesiac", "3"});
    ASSERT_EQ(w.kod, 0) << w.err;
    Host().ustawKatalogKorzenia(k_);
    Host().ustawOkres(2025, 3);
    OtworzObiektyFirmy();
    for (const char* n : {"FZ 1/03", "FZ 2/03"}) {
      KontekstZbioru k;
      OTWORZZBIOR("IMPORT");
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NUMER_DOK", Wartosc(n));
      FieldPut("NAZWA_SKR", Wartosc("MEBLEX"));
      FieldPut("DATA", Wartosc(Data(2025, 3, 5)));
      FieldPut("OPIS", Wartosc("Zakup"));
      RECUNLOCK();
      DbCommit();
      ZamknijZbior();
    }
    const fs::path z = OknoZZalacznikami::katalog("Dokument ksiegowy", true, "FZ 1/03");
    fs::create_directories(z);
    std::ofstream(z / "skan.pdf") << "%PDF";
    ZamknijWszystkieDane();
  }
  void TearDown() override { ZamknijWszystkieDane(); }
  FolderTymczasowy f_;
  std::string k_;
  DialogiSkryptowe dialogi_;
};

TEST_F(Import, ListaIUsuwanie) {
  Wynik w = uruchom({"import", "lista", "--katalog", k_});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Importowanie dokumentów\n"
            "Lp | Data dokumentu | Numer dokumentu | Kontrahent | NIP | Kwota | Waluta | Konto księgowe | Rejestr VAT | Opis\n"
            "1 | 05.03.2025 | FZ 1/03 | MEBLEX |  | 0,00 |  |  | 0 | Zakup\n"
            "2 | 05.03.2025 | FZ 2/03 | MEBLEX |  | 0,00 |  |  | 0 | Zakup\n"
            "Dokumentów do importu: 2.\n");

  // "No" to the question is the reason the command tells.
  dialogi_.odpowiedz(false);
  w = uruchom({"import", "usun", "--katalog", k_, "FZ 1/03"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Odpowiedź „nie” na pytanie: Dokumenty zostaną usunięte z listy dokumentów importowanych. Czy jesteś pewien, że "
                   "chcesz je usunąć?\n");
  dialogi_.odpowiedz(true);
  w = uruchom({"import", "usun", "--katalog", k_, "FZ 1/03"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Usunięto z listy dokumentów do importu: 1.\n");
  Host().ustawKatalogKorzenia(k_);
  Host().ustawOkres(2025, 3);
  EXPECT_FALSE(OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, "FZ 1/03"));
  ZamknijWszystkieDane();

  const std::pair<std::vector<std::string>, std::string> bledy[] = {
      {{"import", "usun", "--katalog", k_, "FZ 9"}, "Nie ma dokumentu FZ 9 na liście dokumentów do importu.\n"},
      {{"import", "usun", "--katalog", k_}, "Podaj numery dokumentów albo --wszystkie: import usun --katalog FOLDER NUMER …|--wszystkie.\n"},
      {{"import", "plik", "--katalog", k_}, "Podaj pliki do importu: import plik --katalog FOLDER PLIK ….\n"},
      {{"import", "--katalog", k_}, "Użyj: import plik|lista|usun|portal|wprowadz|wefo|sklep --katalog FOLDER ….\n"},
      // The host's e-shop connector is not part of this program.
      {{"import", "sklep", "--katalog", k_}, "Integracja ze sklepem internetowym nie jest dostępna w tym programie.\n"},
  };
  for (const auto& [a, blad] : bledy) {
    w = uruchom(a);
    EXPECT_EQ(w.kod, 1) << a[1];
    EXPECT_EQ(w.err, blad);
  }

  dialogi_.odpowiedz(true);
  w = uruchom({"import", "usun", "--katalog", k_, "--wszystkie"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz usunąć wszystkie importowane dokumenty?");
  w = uruchom({"import", "usun", "--katalog", k_, "--wszystkie"});
  EXPECT_EQ(w.err, "Lista dokumentów do importu jest pusta.\n");
}

TEST_F(Import, PlikiJakUpuszczoneNaOkno) {
  const fs::path brak = f_ / "brak.ini";
  std::ofstream(f_ / "a.csv") << "a;b";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "a.csv").string(), brak.string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{
                "W zestawieniu importowanych plików znajdują się już dokumenty.\r\n\r\nJeżeli kontynuujesz dokumenty z katalogu zostaną "
                "dodane do listy.\r\n\r\nMożesz usunąć wszystkie dokumenty korzystając z funkcji \"Wyczyść\".\r\n\r\nCzy chcesz kontynuować?",
                "Nie zaimportowano żadnego dokumentu\n\nPliki:\na.csv: nie zaimportowano żadnego dokumentu.\n   Nie zaimportowano pliku " +
                    (f_ / "a.csv").string() + ": jego nagłówek nie odpowiada żadnemu znanemu formatowi CSV (kolumny: a, b).\n"
                    "brak.ini: nie zaimportowano żadnego dokumentu.\n   Nie mogę odnaleźć pliku danych " + brak.string() + " do importowania."}));
}
// A folder, a pipe or a device named to import is said to be no regular
// file (a pipe is never opened: nothing waits for a writer).
TEST_F(Import, PlikNieBedacyZwyklymPlikiemOdrzucony) {
  const std::string potok = (f_ / "potok").string();
  ASSERT_EQ(::mkfifo(potok.c_str(), 0600), 0);
  for (const std::string& p : {f_.sciezka().string(), potok, std::string("/dev/zero")}) {
    SCOPED_TRACE(p);
    dialogi_.wyczysc();
    dialogi_.odpowiedz(true);
    Wynik w = uruchom({"import", "plik", "--katalog", k_, p});
    EXPECT_EQ(w.kod, 1);
    // After the question about the documents already staged.
    const std::vector<std::string> t = dialogi_.teksty();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(t.begin() + 1, t.end()),
              (std::vector<std::string>{"„" + p + "” nie jest zwykłym plikiem.", "Nie zaimportowano żadnego dokumentu"}));
  }
}
// The company's own database files are never read as documents nor written
// as printouts: opening one would cost the open database its locks.
TEST_F(Import, PlikiBazyFirmyOdrzucone) {
  const fs::path wal = fs::path(k_) / "firma.db-wal";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, wal.string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{
                "W zestawieniu importowanych plików znajdują się już dokumenty.\r\n\r\nJeżeli kontynuujesz dokumenty z katalogu zostaną "
                "dodane do listy.\r\n\r\nMożesz usunąć wszystkie dokumenty korzystając z funkcji \"Wyczyść\".\r\n\r\nCzy chcesz kontynuować?",
                "Plik „" + wal.string() + "” jest plikiem bazy danych otwartej firmy i nie może być tu użyty. Wybierz inny plik.",
                "Nie zaimportowano żadnego dokumentu"}));
  const fs::path db = fs::path(k_) / "firma.db";
  const auto przed = fs::file_size(db);
  w = uruchom({"ksiega", "--katalog", k_, "--pdf", db.string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Plik „" + db.string() + "” jest plikiem bazy danych otwartej firmy i nie może być tu użyty. Wybierz inny plik.\n");
  EXPECT_EQ(fs::file_size(db), przed);
  EXPECT_EQ(uruchom({"import", "lista", "--katalog", k_}).kod, 0);
}

// A scan staged without the file it came as would be half a document: a
// file that cannot be kept stops the document, says which and why, and
// fails the command; once the store takes it, the document comes in with it.
TEST_F(Import, ZalacznikNiezapisanyZatrzymujeDokument) {
  std::ofstream(f_ / "skan.jpg", std::ios::binary) << std::string("\xFF\xD8\xFF\xE0obraz", 9);
  const fs::path rodzaj = OknoZZalacznikami::katalog("Dokument ksiegowy", true, "FZ 1/03").parent_path();
  fs::rename(rodzaj, f_ / "odlozone");
  std::ofstream(rodzaj) << "nie folder";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "skan.jpg").string()});
  EXPECT_EQ(w.kod, 1);
  ASSERT_EQ(dialogi_.teksty().size(), 3u);
  // The document's folder ends in its identifier, new at each import.
  const std::string blad = std::regex_replace(dialogi_.teksty()[1], std::regex("-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"), "-UID");
  const std::string folder = rodzaj.string() + "/z_skan%2Ejpg-UID";
  EXPECT_EQ(blad, "Załącznik \"" + folder + "/skan.jpg\" nie może zostać utworzony: nie można utworzyć folderu „" + folder +
                      "”: ścieżka prowadzi przez plik, a nie przez folder.");
  EXPECT_EQ(dialogi_.teksty()[2], "Nie zaimportowano żadnego dokumentu");
  EXPECT_EQ(uruchom({"import", "lista", "--katalog", k_}).out.find("skan.jpg"), std::string::npos);

  fs::remove(rodzaj);
  fs::rename(f_ / "odlozone", rodzaj);
  dialogi_.odpowiedz(true);
  w = uruchom({"import", "plik", "--katalog", k_, (f_ / "skan.jpg").string()});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.ostatni(),
            "Zaimportowano 1 dokument\n\nDokument skan.jpg: brak daty wystawienia, kontrahenta i pozycji (kwota 0,00) – sprawdź go przed "
            "wprowadzeniem.");
  size_t pliki = 0;
  for (const auto& e : fs::recursive_directory_iterator(rodzaj))
    if (e.path().filename() == "skan.jpg") ++pliki;
  EXPECT_EQ(pliki, 1u);
}

TEST_F(Import, PlikiXml) {
  std::ofstream(f_ / "optima.xml") << "<ROOT><REJESTRY_ZAKUPU_VAT><REJESTR_ZAKUPU_VAT><NUMER>FZ 9/03</NUMER><PODMIOT>HURT</PODMIOT>"
                                      "<DATA_WYSTAWIENIA>2025-03-04</DATA_WYSTAWIENIA><POZYCJE><POZYCJA><STAWKA_VAT>23</STAWKA_VAT>"
                                      "<NETTO>200</NETTO><VAT>46</VAT></POZYCJA></POZYCJE></REJESTR_ZAKUPU_VAT></REJESTRY_ZAKUPU_VAT></ROOT>";
  std::ofstream(f_ / "xxe.xml") << "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>";
  std::ofstream(f_ / "obce.xml") << "<Zamowienia/>";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "optima.xml").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 1 dokument");
  w = uruchom({"import", "lista", "--katalog", k_});
  EXPECT_NE(w.out.find("| 04.03.2025 | FZ 9/03 | HURT |  | 246,00 |"), std::string::npos) << w.out;

  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  w = uruchom({"import", "plik", "--katalog", k_, (f_ / "xxe.xml").string(), (f_ / "obce.xml").string()});
  EXPECT_EQ(w.kod, 1);
  // Both files' reasons in the summary of the run.
  const std::vector<std::string> t = dialogi_.teksty();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1], "Nie zaimportowano żadnego dokumentu\n\nPliki:\nxxe.xml: nie zaimportowano żadnego dokumentu.\n   Nie można "
                  "zaimportować pliku " + (f_ / "xxe.xml").string() + ". Plik „" + (f_ / "xxe.xml").string() +
                      "” zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami nie są wczytywane.\n"
                      "obce.xml: nie zaimportowano żadnego dokumentu.\n   Nie rozpoznano formatu pliku XML " + (f_ / "obce.xml").string() +
                      " Element główny „Zamowienia” nie należy do żadnego z formatów, które program importuje.");
}

// A RAKS sale and a SkyShop order (a root the dispatch finds by asking every
// reader) are staged; an EDI INVOIC invoice needs the host's reader.
TEST_F(Import, PlikiRaksSkyShopIEdiInvoic) {
  std::ofstream(f_ / "raks.xml") << "<RAKS><EKSPORT><DOKUMENTY><DOKUMENT NAZWA_DOK=\"Faktura sprzedaży\" NUMER_DOK=\"FS 4/03\" "
                                    "DATA_DOK=\"2025-03-06\" KONTR_NAZWA_SKROCONA=\"ODBIORCA\"><REJESTRY_VAT><REJESTR_VAT TYP_REJ=\"S\">"
                                    "<POZYCJE><POZYCJA WARTOSC_STAWKI=\"23\" KWOTA_NETTO=\"100,00\" KWOTA_VAT=\"23,00\"/></POZYCJE>"
                                    "</REJESTR_VAT></REJESTRY_VAT></DOKUMENT></DOKUMENTY></EKSPORT></RAKS>";
  std::ofstream(f_ / "zamowienia.xml") << "<orders><item><ord_id>77</ord_id><total_price>12.30</total_price><ord_date>2025-03-07</ord_date>"
                                          "<ord_lastname>Nowak</ord_lastname><ord_firstname>Jan</ord_firstname><op_amount>1</op_amount>"
                                          "<op_price>12.30</op_price><op_price_net>10.00</op_price_net><op_prod_tax>23</op_prod_tax></item></orders>";
  std::ofstream(f_ / "edi.xml") << "<Document-Invoice><Invoice-Header/></Document-Invoice>";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "raks.xml").string(), (f_ / "zamowienia.xml").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 2 dokumenty\n\nPliki:\nraks.xml: zaimportowano 1 dokument.\n"
                                "zamowienia.xml: zaimportowano 1 dokument.");
  w = uruchom({"import", "lista", "--katalog", k_});
  EXPECT_NE(w.out.find("| 06.03.2025 | FS 4/03 | ODBIORCA |  | 123,00 |"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("| 07.03.2025 | Zamówienie 77 | Nowak Jan |  | 12,30 |"), std::string::npos) << w.out;

  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  w = uruchom({"import", "plik", "--katalog", k_, (f_ / "edi.xml").string()});
  EXPECT_EQ(w.kod, 1);
  const std::vector<std::string> t = dialogi_.teksty();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1], "Format EDI INVOIC nie jest obsługiwany.");
  EXPECT_EQ(t[2], "Nie zaimportowano żadnego dokumentu");
}

// A platform's sales report and an EDI++ file that is none, as a bookkeeper drops them.
TEST_F(Import, PlikiCsvIEpp) {
  std::ofstream(f_ / "allegro.csv")
      << "Type;SellerStatus;PaymentStatus;OrderId;InvoiceCompanyName;InvoiceName;BuyerCompany;BuyerName;OrderDate;PaymentAmount;"
         "InvoiceCountry;BuyerCountryCode;PaymentCurrency;InvoiceStreet;BuyerAddress;InvoiceZipCode;BuyerZip;InvoiceCity;BuyerCity;"
         "InvoiceTaxId\norder;SENT;PAID;A-1;;;;Jan Nowak;2025-03-05 10:00;123,00;;PL;PLN;;;;;;;\n";
  std::ofstream(f_ / "zly.epp") << "to nie jest plik EDI++";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "allegro.csv").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 1 dokument");
  w = uruchom({"import", "lista", "--katalog", k_});
  EXPECT_NE(w.out.find("| 05.03.2025 | A-1 | Jan Nowak |  | 123,00 | PLN |"), std::string::npos) << w.out;
  dialogi_.odpowiedz(true);
  w = uruchom({"import", "plik", "--katalog", k_, (f_ / "zly.epp").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie zaimportowano żadnego dokumentu\n\nPlik zly.epp nie jest plikiem EDI++: nie ma w nim sekcji [INFO] ani [NAGLOWEK].");
}

TEST_F(Import, PlikIniIPortalFirmy) {
  std::ofstream(f_ / "dokumenty.ini") << "[1]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=FV 7/03\nKONTRAHENT=ALFA\nDATA=2025-03-07\n"
                                          "KWOTA=123\nOPIS=Usługa\n";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "dokumenty.ini").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 1 dokument");

  const std::pair<std::vector<std::string>, std::string> bledy[] = {
      {{"import", "portal", "--katalog", k_},
       "Portal dokumentów nie jest skonfigurowany dla tej firmy albo jego folder jest niedostępny. Podaj jego folder: import portal "
       "--katalog FOLDER --zrodlo FOLDER-PORTALU.\n"},
      {{"import", "portal", "--katalog", k_, "--zrodlo", (f_ / "nie-ma").string()},
       "Folder portalu " + (f_ / "nie-ma").string() + " nie istnieje albo nie jest folderem.\n"},
      {{"import", "portal", "--katalog", k_, "--od", "31.03.2025", "--do", "01.03.2025"}, "Data --do jest wcześniejsza niż data --od.\n"},
  };
  for (const auto& [a, blad] : bledy) {
    w = uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, blad);
  }

  fs::create_directories(f_ / "portal" / "ksiegowe");
  std::ofstream(f_ / "portal" / "ksiegowe" / "k.ini") << "[WB]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=WB 3/25\nUID=K-3\nDATA=2025-03-31\n";
  w = uruchom({"import", "portal", "--katalog", k_, "--zrodlo", (f_ / "portal").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Dokumentów z portalu dodanych do listy: 1. Dokumentów do importu: 4.\n");
  // Fetched again: the document is staged already, the portal remembered in the company's settings.
  w = uruchom({"import", "lista", "--katalog", k_});
  EXPECT_NE(w.out.find("| WB 3/25 |"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("| FV 7/03 | ALFA |  | 123,00 |"), std::string::npos) << w.out;
}

// The import's option pages on the command line: a setting by the caption
// its page shows or by its field's name, a choice by the text the list shows
// or by the value it stores; a choice the list has not is refused with the
// list's choices.
TEST_F(Import, UstawieniaImportuPoNapisachStrony) {
  const std::string strona = "OpcjeImportowaniaWprowadzanieKontrahentow";
  struct P {
    std::string zmiana, wiersz;
  } przypadki[] = {
      {"Dodawaj kontrahentów=dodawaj niewprowadzonych automatycznie", "Dodawaj kontrahentów: dodawaj niewprowadzonych automatycznie\n"},
      {"DodawajKontrahentow=pytaj", "Dodawaj kontrahentów: pytaj, co robić\n"},
      {"dodawaj kontrahentów=Dodawaj wszystkich", "Dodawaj kontrahentów: dodawaj niewprowadzonych automatycznie\n"},
      {"Identyfikując kontrahenta po nazwie, sprawdź numer NIP=nie", "Identyfikując kontrahenta po nazwie, sprawdź numer NIP: nie\n"},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom({"ustawienia", "zmien", strona, p.zmiana, "--katalog", k_});
    EXPECT_EQ(w.kod, 0) << p.zmiana << ": " << w.err;
    EXPECT_NE(w.out.find(p.wiersz), std::string::npos) << p.zmiana << ": " << w.out;
    ZamknijWszystkieDane();
  }
  Wynik w = uruchom({"ustawienia", "zmien", strona, "Dodawaj kontrahentów=zawsze", "--katalog", k_});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Ustawienie \"Dodawaj kontrahentów\" nie przyjmuje wartości \"zawsze\". Wartości: \"pytaj, co robić\", "
                   "\"dodawaj niewprowadzonych automatycznie\".\n");
}

TEST_F(Import, PlikiTekstoweInnychProgramow) {
  // A payroll export: two book columns of one line are two rows, counted as the one line they came from.
  std::ofstream(f_ / "kp.txt", std::ios::binary) << "KP\tKadry\r\nNUMER_DOWODU\tNAZWA_SKROCONA\tDATA_ZDARZENIA\tOPIS_ZDARZENIA\t"
                                                    "KOL_13_ZLOTYCH\tKOL_13_GROSZY\tKOL_14_ZLOTYCH\r\n"
                                                    "LP 3/25\tKOWALSKI\t2025-03-31\tPłace\t-12\t50\t980\r\n";
  std::ofstream(f_ / "list.txt") << "Szanowni Państwo,\nw załączeniu faktura.\n";
  dialogi_.odpowiedz(true);
  Wynik w = uruchom({"import", "plik", "--katalog", k_, (f_ / "kp.txt").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 1 dokument");
  w = uruchom({"import", "lista", "--katalog", k_});
  EXPECT_NE(w.out.find("| 31.03.2025 | LP 3/25 | KOWALSKI |  | -12,50 |"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("| 31.03.2025 | LP 3/25 | KOWALSKI |  | 980,00 |"), std::string::npos) << w.out;
  // A text file of no format the readers know stages nothing.
  dialogi_.odpowiedz(true);
  w = uruchom({"import", "plik", "--katalog", k_, (f_ / "list.txt").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.ostatni(), "Nie zaimportowano żadnego dokumentu");
}
// A purchase of an Optima register in two book columns ("Zakupy" and
// "Inne", its other expenses), staged in a company of 2026: two parts of one
// document, each in its column with that column's account and the VAT
// register, listed by the 2026 form's numbers (12 and 15); no part is taken
// for a copy of the other, at staging or when both are entered, and the
// purchase register holds the VAT of both parts.
TEST(ImportOptima, ZakupWDwochKolumnachKsiegi2026) {
  FolderTymczasowy f;
  DialogiSkryptowe dialogi;
  const std::string k = (f / "firma").string();
  Wynik w = uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Biuro Nowak", "--nip", "5250000127", "--opodatkowanie", "ksiega", "--vat",
                     "miesiecznie", "--rok", "2026", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom({"import", "plik", "--katalog", k, (fs::path(KS_DANE_TESTOW) / "import" / "optima_zakupy.xml").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Zaimportowano 2 dokumenty"});
  w = uruchom({"import", "lista", "--katalog", k});
  EXPECT_NE(w.out.find("| FZ 7/03/2026 | HURTEX | 5260250274 | 18 450,00 |  | 300 | 12 | 5 |"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("| FZ 7/03/2026 | HURTEX | 5260250274 | 540,00 |  | 401 | 15 | 5 |"), std::string::npos) << w.out;

  w = uruchom({"import", "wprowadz", "--katalog", k, "--wszystkie", "--kontrahenci", "dodaj"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Wprowadzono dokumentów: 2. Dokumentów do importu: 0."), std::string::npos) << w.out;
  for (const auto& t : dialogi.teksty()) EXPECT_EQ(t.find("został już wprowadzony"), std::string::npos) << t;
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k, "--miesiac", "3", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("FZ 7/03/2026         HURTEX           5260250274    netto        500,00  VAT         40,00"), std::string::npos)
      << w.out;
  EXPECT_NE(w.out.find("Razem  netto     15 500,00  VAT      3 490,00  brutto     18 990,00"), std::string::npos) << w.out;
  ZamknijWszystkieDane();
}
// The Ministry's sample no. 8 (tests/data/wefo): a used car bought for
// 15 000 in the margin scheme (art. 120 ustawy o VAT: no tax on the invoice),
// its sum in the header (P_13_11) and in its line without a rate. Staged
// and entered by its buyer, the book's cost is 15 000,00 and the purchase
// register holds 15 000,00 not subject to tax, once: no VAT to deduct.
TEST(ImportWefo, MarzaPrzykladuMinisterstwaRazWKsiedzeIRejestrze) {
  FolderTymczasowy f;
  DialogiSkryptowe dialogi;
  const std::string k = (f / "firma").string();
  Wynik w = uruchom({"nowa-firma", "--katalog", k, "--nazwa", "F.H.U. Jan Kowalski", "--nip", "1111111111", "--opodatkowanie", "ksiega",
                     "--vat", "miesiecznie", "--rok", "2026", "--miesiac", "2"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom({"import", "plik", "--katalog", k, (fs::path(KS_DANE_TESTOW) / "wefo" / "FA_3_Przyklad_8.xml").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom({"import", "wprowadz", "--katalog", k, "--wszystkie", "--kontrahenci", "dodaj"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Wprowadzono dokumentów: 1. Dokumentów do importu: 0."), std::string::npos) << w.out;
  w = uruchom({"ksiega", "--katalog", k, "--miesiac", "2", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("  Pozostałe wydatki                                                                  15 000,00\n"), std::string::npos)
      << w.out;
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k, "--miesiac", "2"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("  np.    netto     15 000,00  VAT          0,00\n  Razem  netto     15 000,00  VAT          0,00  brutto     15 000,00\n"),
            std::string::npos)
      << w.out;
  ZamknijWszystkieDane();
}

// A sales e-invoice whose delivery came before its issue, the usual case
// (art. 106i ust. 1 ustawy o VAT), entered from the import by its seller
// 9999999999: the Ministry's samples no. 19 (a tour delivered 27.01.2026,
// invoiced 15.02) and no. 8 (a used car delivered 27.01, invoiced 27.02).
// The receipt-date rule of a purchase (art. 86 ust. 10b pkt 1) is no rule
// of a sale: each is entered, booked in the month of its delivery.
TEST(ImportWefo, SprzedazZDostawaPrzedWystawieniem) {
  for (const char* plik : {"Fa_3_Przyklad_19.xml", "FA_3_Przyklad_8.xml"}) {
    SCOPED_TRACE(plik);
    FolderTymczasowy f;
    DialogiSkryptowe dialogi;
    const std::string k = (f / "firma").string();
    Wynik w = uruchom({"nowa-firma", "--katalog", k, "--nazwa", "ABC", "--nip", "9999999999", "--opodatkowanie", "ksiega", "--vat",
                       "miesiecznie", "--rok", "2026", "--miesiac", "1"});
    ASSERT_EQ(w.kod, 0) << w.err;
    w = uruchom({"import", "plik", "--katalog", k, (fs::path(KS_DANE_TESTOW) / "wefo" / plik).string()});
    ASSERT_EQ(w.kod, 0) << w.err;
    w = uruchom({"import", "wprowadz", "--katalog", k, "--wszystkie", "--kontrahenci", "dodaj"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("Wprowadzono dokumentów: 1. Dokumentów do importu: 0."), std::string::npos) << w.out << dialogi.ostatni();
    ZamknijWszystkieDane();
  }
}

// An intra-Community supply in euro read back from its e-invoice: its tax
// point is the invoice's day, no later than the 15th of the month after the
// delivery (art. 20 ust. 1 ustawy o VAT), and its VAT base takes the rate of
// the last working day before it (art. 31a ust. 1); the book's revenue the
// day before the delivery (art. 11a ust. 1 ustawy o PIT), the file's rate.
// Delivered 20.02, invoiced 05.03: March, 4,3000 of 04.03, the file's
// 4,2000 of 19.02 for the book. Delivered 20.01, invoiced 20.03: February,
// capped at 15.02, 4,1000 of 13.02. Delivered and invoiced 05.03: the file's
// rate is of that day, kept. On SQLite and DBF, as stored: two companies
// made by commands, each issuing, writing and reading three invoices, take some 6 s.
TEST(ImportWefo, WdtWEuroKursDniaPrzedObowiazkiem) {
  for (const bool dbf : {false, true}) {
    SCOPED_TRACE(dbf ? "DBF" : "SQLite");
    FolderTymczasowy f;
    DialogiSkryptowe dialogi;
    const std::string k = (f / "firma").string();
    std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", "5260250995", "--opodatkowanie", "ksiega",
                                     "--vat", "miesiecznie", "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa",
                                     "--rok", "2026", "--miesiac", "3"};
    if (dbf) nowa.push_back("--dbf");
    std::vector<std::vector<std::string>> polecenia = {
        nowa,
        {"dodaj-kontrahenta", "--katalog", k, "--nazwa", "KUNDE", "--pelna", "Kunde GmbH", "--nip", "DE123456789", "--adres", "Hauptstr. 1",
         "--miasto", "Berlin", "--kraj", "DE"},
        {"dodaj-konto", "--katalog", k, "--konto", "701", "--nazwa", "Sprzedaż WDT", "--ksiega", "9", "--rejestr", "1"}};
    for (const auto& [dzien, kurs] : std::vector<std::pair<std::string, std::string>>{
             {"19.01.2026", "4.0000"}, {"13.02.2026", "4.1000"}, {"19.02.2026", "4.2000"}, {"04.03.2026", "4.3000"}})
      polecenia.push_back({"kurs-popraw", "--katalog", k, "--waluta", "EUR", "--data", dzien, "--kurs", kurs, "--numer", "001/A/NBP/2026"});
    for (const auto& [dostawa, data, kurs] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"20.02.2026", "05.03.2026", "4.2000"}, {"20.01.2026", "20.03.2026", "4.0000"}, {"05.03.2026", "05.03.2026", "4.3000"}})
      polecenia.push_back({"faktura", "dodaj", "--katalog", k, "--kontrahent", "KUNDE", "--data", data, "--dostawa", dostawa, "--typ", "2",
                           "--waluta", "EUR", "--kurs", kurs, "Tisch;1;szt.;1000.00;0"});
    for (const auto& a : polecenia) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << a[0] << " " << w.err;
    }
    std::vector<std::string> import = {"import", "plik", "--katalog", k};
    for (const char* numer : {"FA 1/03/2026", "FA 2/03/2026", "FA 3/03/2026"}) {
      import.push_back((f / (std::string(numer).substr(3, 1) + ".xml")).string());
      Wynik w = uruchom({"faktura", "xml", "--katalog", k, numer, "--plik", import.back()});
      ASSERT_EQ(w.kod, 0) << w.err;
    }
    Wynik w = uruchom(import);
    ASSERT_EQ(w.kod, 0) << w.err;
    w = uruchom({"import", "wprowadz", "--katalog", k, "--wszystkie"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("Wprowadzono dokumentów: 3. Dokumentów do importu: 0."), std::string::npos) << w.out << dialogi.ostatni();
    Host().ustawKatalogKorzenia(k);
    std::vector<std::string> wpisy;
    {
      KontekstZbioru kz;
      OTWORZZBIOR("DZIENNIK");
      for (DbGoTop(); !Eof(); DbSkip())
        wpisy.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + ": obowiązek " + FieldGet("DATA_DOST").dataLub().dtoc() + ", miesiąc VAT " +
                        std::to_string(FieldGet("MIES_VAT").calkowitaLub(0)) + ", kurs " + FieldGet("KURS").liczbaLub(Liczba(0)).format(4, true) +
                        ", kurs VAT " + FieldGet("KURSV").liczbaLub(Liczba(0)).format(4, true) + ", netto " +
                        FieldGet("NETTO0").liczbaLub(Liczba(0)).format(2, true));
      ZamknijZbior();
    }
    ZamknijWszystkieDane();
    std::sort(wpisy.begin(), wpisy.end());
    EXPECT_EQ(wpisy, (std::vector<std::string>{
                         "FA 1/03/2026: obowiązek 05.03.2026, miesiąc VAT 3, kurs 4,2000, kurs VAT 4,3000, netto 4 300,00",
                         "FA 2/03/2026: obowiązek 15.02.2026, miesiąc VAT 2, kurs 4,0000, kurs VAT 4,1000, netto 4 100,00",
                         "FA 3/03/2026: obowiązek 05.03.2026, miesiąc VAT 3, kurs 4,3000, kurs VAT 4,3000, netto 4 300,00",
                     }));
  }
}

// The Ministry's sample no. 10 (tests/data/wefo): an advance invoice (ZAL),
// 16 260,16 + 3 739,84 at 23 %. An advance is no revenue (art. 14 ust. 3
// pkt 1 ustawy o PIT; the lump sum through art. 6 ust. 1 ustawy o
// zryczałtowanym podatku dochodowym) and no cost before the supply: entered
// by its seller 9999999999 (book or lump sum) or its buyer 1111111111, the
// VAT register takes its tax, the book and the lump sum nothing; the account
// is found as for any sale (the lump sum's by the default account). As
// stored, on SQLite and DBF.
TEST(ImportWefo, ZaliczkaPrzykladuMinisterstwaTylkoWRejestrzeVat) {
  struct Przypadek {
    const char* nip;
    const char* opodatkowanie;
  };
  for (const bool dbf : {false, true})
    for (const Przypadek& p : {Przypadek{"9999999999", "ksiega"}, Przypadek{"9999999999", "ryczalt"}, Przypadek{"1111111111", "ksiega"}}) {
      SCOPED_TRACE(std::string(dbf ? "DBF " : "SQLite ") + p.nip + " " + p.opodatkowanie);
      FolderTymczasowy f;
      DialogiSkryptowe dialogi;
      const std::string k = (f / "firma").string();
      std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", p.nip, "--opodatkowanie", p.opodatkowanie,
                                       "--vat", "miesiecznie", "--rok", "2026", "--miesiac", "2"};
      if (dbf) nowa.push_back("--dbf");
      Wynik w = uruchom(nowa);
      ASSERT_EQ(w.kod, 0) << w.err;
      // The lump sum's rate is the account's: the sales take the 8,5 % one.
      if (std::string(p.opodatkowanie) == "ryczalt") {
        w = uruchom({"ustawienia", "zmien", "OpcjeWpisu", "PrzychodKontoKsiegowe=707", "--katalog", k});
        ASSERT_EQ(w.kod, 0) << w.err;
      }
      w = uruchom({"import", "plik", "--katalog", k, (fs::path(KS_DANE_TESTOW) / "wefo" / "FA_3_Przyklad_10.xml").string()});
      ASSERT_EQ(w.kod, 0) << w.err;
      w = uruchom({"import", "wprowadz", "--katalog", k, "--wszystkie", "--kontrahenci", "dodaj"});
      EXPECT_EQ(w.kod, 0) << w.err;
      EXPECT_NE(w.out.find("Wprowadzono dokumentów: 1. Dokumentów do importu: 0."), std::string::npos) << w.out << dialogi.ostatni();
      Host().ustawKatalogKorzenia(k);
      std::vector<std::string> wpisy;
      {
        KontekstZbioru kz;
        OTWORZZBIOR("DZIENNIK");
        for (DbGoTop(); !Eof(); DbSkip()) {
          Liczba kolumny(0);
          for (int i = 7; i <= 16; ++i) kolumny = kolumny + FieldGet("K_" + std::to_string(i)).liczbaLub(Liczba(0));
          wpisy.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + ": rejestr " + std::to_string(FieldGet("REJESTR").calkowitaLub(-1)) +
                          ", netto " + FieldGet("NETTO22").liczbaLub(Liczba(0)).format(2, true) + ", VAT " +
                          FieldGet("VAT22").liczbaLub(Liczba(0)).format(2, true) + ", księga " +
                          std::to_string(FieldGet("KSIEGA").calkowitaLub(-1)) + ", kolumny " + kolumny.format(2, true));
        }
        ZamknijZbior();
      }
      ZamknijWszystkieDane();
      const std::string rejestr = std::string(p.nip) == "9999999999" ? "1" : "5";
      EXPECT_EQ(wpisy, (std::vector<std::string>{"FZ2026/02/150: rejestr " + rejestr + ", netto 16 260,16, VAT 3 739,84, księga 0, kolumny 0,00"}));
    }
}

// The Ministry's sample no. 19 (tests/data/wefo): a margin invoice of
// 3 000,00 (VAT 187,00) entered in a new company with no default account. A
// sale of a lump-sum company is revenue of its rate (art. 12 ust. 1 ustawy o
// zryczałtowanym podatku dochodowym): never the account of the VAT register
// alone, the rate's account when the plan has one rate, the default account
// when set, and with several rates and nothing to choose by the import says
// what to do. A purchase there goes to the VAT register alone; the book
// company's twin takes its column's accounts. As stored, on SQLite and DBF.
TEST(ImportWefo, KontoSprzedazyIZakupuBezKontaDomyslnego) {
  struct Przypadek {
    const char* nip;
    const char* opodatkowanie;
    const char* domyslne;
    bool jednaStawka;
    const char* wpis;
  };
  const Przypadek przypadki[] = {
      {"9999999999", "ryczalt", "", false, ""},
      {"9999999999", "ryczalt", "", true, "konto 707, rejestr 1, księga 85, przychód ryczałtu 2 813,00"},
      {"9999999999", "ryczalt", "707", false, "konto 707, rejestr 1, księga 85, przychód ryczałtu 2 813,00"},
      {"1111111111", "ryczalt", "", false, "konto 221-5, rejestr 5, księga 0, przychód ryczałtu 0,00"},
      {"9999999999", "ksiega", "", false, "konto 700, rejestr 1, księga 7, przychód ryczałtu 0,00"},
      {"1111111111", "ksiega", "", false, "konto 401, rejestr 5, księga 14, przychód ryczałtu 0,00"},
  };
  for (const bool dbf : {false, true})
    for (const Przypadek& p : przypadki) {
      SCOPED_TRACE(std::string(dbf ? "DBF " : "SQLite ") + p.nip + " " + p.opodatkowanie + " " + p.domyslne + (p.jednaStawka ? " jedna stawka" : ""));
      FolderTymczasowy f;
      DialogiSkryptowe dialogi;
      const std::string k = (f / "firma").string();
      std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", p.nip, "--opodatkowanie", p.opodatkowanie,
                                       "--vat", "miesiecznie", "--rok", "2026", "--miesiac", "2"};
      if (dbf) nowa.push_back("--dbf");
      Wynik w = uruchom(nowa);
      ASSERT_EQ(w.kod, 0) << w.err;
      if (*p.domyslne) {
        w = uruchom({"ustawienia", "zmien", "OpcjeWpisu", std::string("PrzychodKontoKsiegowe=") + p.domyslne, "--katalog", k});
        ASSERT_EQ(w.kod, 0) << w.err;
      }
      if (p.jednaStawka)
        for (const char* n : {"701", "702", "703", "704", "705", "706", "708", "709", "710"}) {
          w = uruchom({"usun-konto", "--katalog", k, "--konto", n});
          ASSERT_EQ(w.kod, 0) << w.err;
        }
      w = uruchom({"import", "plik", "--katalog", k, (fs::path(KS_DANE_TESTOW) / "wefo" / "Fa_3_Przyklad_19.xml").string()});
      ASSERT_EQ(w.kod, 0) << w.err;
      dialogi.wyczysc();
      if (!*p.wpis) dialogi.odpowiedz(false);
      w = uruchom({"import", "wprowadz", "--katalog", k, "--wszystkie", "--kontrahenci", "dodaj"});
      if (!*p.wpis) {
        EXPECT_EQ(dialogi.teksty(),
                  (std::vector<std::string>{
                      "Niemożliwe było odnalezienie konta księgowego, dzięki któremu można by wprowadzić dokument FM2026/02/150.\r\n\r\nWpisz "
                      "konto w kolumnie „Konto księgowe” listy dokumentów do importu albo ustaw domyślne konto przychodów (Ustawienia → "
                      "Importowanie; w wierszu polecenia: ustawienia zmien OpcjeWpisu PrzychodKontoKsiegowe=NUMER).\r\n\r\nCzy mimo to "
                      "chcesz wprowadzić dokument (poprzez okno wprowadzenia dokumentu)?"}));
        EXPECT_NE(w.out.find("Wprowadzono dokumentów: 0. Dokumentów do importu: 1."), std::string::npos) << w.out;
        continue;
      }
      EXPECT_EQ(w.kod, 0) << w.err << dialogi.ostatni();
      EXPECT_NE(w.out.find("Wprowadzono dokumentów: 1. Dokumentów do importu: 0."), std::string::npos) << w.out;
      std::vector<std::string> wpisy;
      Host().ustawKatalogKorzenia(k);
      {
        KontekstZbioru kz;
        OTWORZZBIOR("DZIENNIK");
        for (DbGoTop(); !Eof(); DbSkip())
          wpisy.push_back("konto " + AllTrim(FieldGet("KONTO").tekstLub("")) + ", rejestr " + std::to_string(FieldGet("REJESTR").calkowitaLub(-1)) +
                          ", księga " + std::to_string(FieldGet("KSIEGA").calkowitaLub(-1)));
        ZamknijZbior();
      }
      ZamknijWszystkieDane();
      const std::string przychod = uruchom({"ewidencja-przychodow", "--katalog", k, "--miesiac", "1"}).out;
      const std::string ogolem = "Ogółem przychód: ";
      const auto i = przychod.find(ogolem), od = i + ogolem.size();
      for (auto& x : wpisy) x += ", przychód ryczałtu " + (i == std::string::npos ? std::string("0,00") : przychod.substr(od, przychod.find('\n', od) - od));
      EXPECT_EQ(wpisy, std::vector<std::string>{p.wpis});
    }
}

// An Optima purchase register record gives the day its invoice came in
// (DATA_WPLYWU), which decides the month its input VAT is deducted in (art.
// 86 ust. 10b pkt 1 ustawy o VAT): the purchase of 05.03.2026 received on
// 02.04 is April's, its sale date the day of purchase. A record whose item
// gives no VAT amount (neither VAT nor the gross) is not staged half read:
// the user is told which document and which item, and why.
TEST(ImportOptima, DataWplywuIPozycjaBezKwotyVat) {
  FolderTymczasowy f;
  DialogiSkryptowe dialogi;
  const std::string k = (f / "firma").string();
  Wynik w = uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Biuro Nowak", "--nip", "5250000127", "--opodatkowanie", "ksiega", "--vat",
                     "miesiecznie", "--rok", "2026", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  std::string t;
  {
    std::ifstream p(fs::path(KS_DANE_TESTOW) / "import" / "optima_zakupy.xml", std::ios::binary);
    t.assign(std::istreambuf_iterator<char>(p), {});
  }
  auto zamien = [](std::string x, const std::string& co, const std::string& na) {
    const auto i = x.find(co);
    EXPECT_NE(i, std::string::npos) << co;
    return i == std::string::npos ? x : x.replace(i, co.size(), na);
  };
  const fs::path kwiecien = f / "kwiecien.xml", bezVat = f / "bez_vat.xml";
  std::ofstream(kwiecien, std::ios::binary) << zamien(t, "<DATA_WPLYWU><![CDATA[2026-03-06]]>", "<DATA_WPLYWU><![CDATA[2026-04-02]]>");
  std::ofstream(bezVat, std::ios::binary) << zamien(zamien(t, "<VAT>40.00</VAT>", ""), "FZ 7/03/2026", "FZ 8/03/2026");
  w = uruchom({"import", "plik", "--katalog", k, bezVat.string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi.teksty(),
            (std::vector<std::string>{"Nie zaimportowano dokumentu FZ 8/03/2026: jego pozycja 2 (stawka 8%) nie podaje kwoty VAT (VAT ani "
                                      "WARTOSC_VAT) ani kwoty brutto, z której VAT wynika.\r\n\r\nPopraw pozycje dokumentu w programie, z "
                                      "którego pochodzi plik, i zaimportuj go ponownie.",
                                      "Nie zaimportowano żadnego dokumentu"}));
  dialogi.wyczysc();
  EXPECT_NE(uruchom({"import", "lista", "--katalog", k}).out.find("Dokumentów do importu: 0."), std::string::npos);
  w = uruchom({"import", "plik", "--katalog", k, kwiecien.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom({"import", "wprowadz", "--katalog", k, "--wszystkie", "--kontrahenci", "dodaj"});
  EXPECT_EQ(w.kod, 0) << w.err;
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k, "--miesiac", "3"});
  EXPECT_EQ(w.out.find("FZ 7/03/2026"), std::string::npos) << w.out;
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k, "--od", "01.04.2026", "--do", "30.04.2026"});
  EXPECT_NE(w.out.find("Razem  netto     15 500,00  VAT      3 490,00  brutto     18 990,00"), std::string::npos) << w.out;
  Host().ustawKatalogKorzenia(k);
  KontekstZbioru kz;
  for (bool b = XQL("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 7/03/2026")}); b; b = XQLNEXT()) {
    EXPECT_EQ(FieldGet("DATA_OTRZ").dataLub(), Data(2026, 4, 2));
    EXPECT_EQ(FieldGet("DATA_SPRZ").dataLub(), Data(2026, 3, 5));
    EXPECT_EQ(FieldGet("MIES_VAT_O").calkowitaLub(0), 4);
  }
  XQLCLOSE();
  ZamknijWszystkieDane();
}
}  // namespace
