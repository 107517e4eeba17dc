// A company set up as a new user sets it up on the command line: the form
// of tax, VAT and the address asked by nowa-firma, the company data window
// typed into by firma zmien, the partners' card file, and the documents of
// a month reaching the book, the VAT registers and the lump-sum register.
#include <gtest/gtest.h>

#include <sstream>
#include <functional>

#include "host/EdycjaDanychFirmy.h"
#include "host/DaneFirmyPolecenia.h"
#include "host/Firma.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/entry/Otoczenie.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/NaKazdymMagazynie.h"
#include "support/SerwerPostgreSQL.h"
#include "support/UruchomienieHosta.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

class DaneFirmyHosta : public ::testing::Test {
 protected:
  void TearDown() override { ZamknijWszystkieDane(); }
  Wynik polecenie(std::vector<std::string> a, const std::string& wejscie = "") {
    // The options after the command's words: --katalog goes right after the command and its word.
    std::vector<std::string> p = {a[0]};
    size_t i = 1;
    if (a.size() > 1 && a[1].rfind("--", 0) != 0 && a[1].find('=') == std::string::npos) p.push_back(a[i++]);
    p.insert(p.end(), {"--katalog", katalog});
    p.insert(p.end(), a.begin() + static_cast<long>(i), a.end());
    Wynik w = uruchom(p, wejscie);
    ZamknijWszystkieDane();
    return w;
  }
  FolderTymczasowy f;
  std::string katalog = (f / "firma").string();
};

bool zawiera(const std::string& tekst, const std::string& czego) { return tekst.find(czego) != std::string::npos; }

// A monthly VAT payer keeping the book: its chart, a purchase at 23% and 8%
// and a sale entered and posted, then seen in the book, its sums and both
// VAT registers.
TEST_F(DaneFirmyHosta, KsiegaIVatOdNowejFirmyDoRejestrow) {
  Wynik w = uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega",
                     "--vat", "miesiecznie", "--ulica", "ul. Długa", "--nrdomu", "5", "--nrlokalu", "2", "--kod", "00-950", "--miasto",
                     "Warszawa", "--rok", "2025", "--miesiac", "3"});
  ZamknijWszystkieDane();
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "Opodatkowanie:    podatkowa księga przychodów i rozchodów\n")) << w.out;
  EXPECT_TRUE(zawiera(w.out, "VAT:              czynny podatnik, rozliczenie miesięczne\n")) << w.out;
  EXPECT_FALSE(zawiera(w.out, "Uwaga")) << w.out;

  w = polecenie({"konta"});
  for (const char* k : {"700  Sprzedaż towarów i usług  kolumna 7  rejestr 1\n", "300  Zakup towarów handlowych i materiałów  kolumna 10  rejestr 5\n",
                        "301  Koszty uboczne zakupu  kolumna 11  rejestr 5\n", "400  Wynagrodzenia w gotówce i w naturze  kolumna 12\n",
                        "401  Pozostałe wydatki  kolumna 13  rejestr 5\n",
                        "221-2  Tylko VAT: Zakup środków trwałych - sprzedaż opodatkowana  rejestr 2\n"})
    EXPECT_TRUE(zawiera(w.out, k)) << k << "\n" << w.out;

  // The address the e-invoice and the transfers take.
  w = polecenie({"firma", "pokaz"});
  ASSERT_EQ(w.kod, 0) << w.err;
  for (const char* k : {"  Ulica (ULICA): ul. Długa\n", "  Kod pocztowy (KOD): 00-950\n", "  Miejscowość (MIEJSCOWOS): Warszawa\n",
                        "  Forma opodatkowania (OPODATKOWANIE): Podatkowa księga przychodów i rozchodów\n",
                        "  Czynny podatnik VAT (VAT): tak\n", "  VAT kwartalnie (VAT_KW): -\n"})
    EXPECT_TRUE(zawiera(w.out, k)) << k << "\n" << w.out;

  ASSERT_EQ(polecenie({"dodaj-kontrahenta", "--nazwa", "DREWPOL", "--nip", "5270001236"}).kod, 0);
  ASSERT_EQ(polecenie({"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"}).kod, 0);
  w = polecenie({"dokument", "dodaj", "NAZWA_SKR=DREWPOL", "NUMER_DOK=FZ 1/03", "DATA=2025-03-05", "KONTO=300", "KSIEGA=10", "REJESTR=5",
                 "WEFO_TYP=BFK", "STAWKA=23;1000.00;230.00", "STAWKA=8;100.00;8.00", "KOLUMNA=10;1100.00"});
  ASSERT_EQ(w.kod, 0) << w.err << w.out;
  w = polecenie({"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FA 1/03", "DATA=2025-03-10", "KONTO=700", "KSIEGA=7", "REJESTR=1",
                 "WEFO_TYP=BFK", "STAWKA=23;2000.00;460.00", "KOLUMNA=7;2000.00"});
  ASSERT_EQ(w.kod, 0) << w.err << w.out;
  w = polecenie({"dokument", "ksieguj", "--wszystkie"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "Zaksięgowano dokumentów: 2 z 2.")) << w.out;

  w = polecenie({"ksiega", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "FZ 1/03")) << w.out;
  EXPECT_TRUE(zawiera(w.out, "FA 1/03")) << w.out;
  w = polecenie({"ksiega", "--miesiac", "3", "--sumy"});
  EXPECT_TRUE(zawiera(w.out, "2 000,00")) << w.out;
  EXPECT_TRUE(zawiera(w.out, "1 100,00")) << w.out;
  w = polecenie({"rejestr-vat", "zakup", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "FZ 1/03")) << w.out;
  EXPECT_TRUE(zawiera(w.out, "1 338,00")) << w.out;
  w = polecenie({"rejestr-vat", "sprzedaz", "--miesiac", "3"});
  EXPECT_TRUE(zawiera(w.out, "FA 1/03")) << w.out;
  EXPECT_TRUE(zawiera(w.out, "2 460,00")) << w.out;

  // Leaving the book while the year has documents in it is asked first; "no" writes nothing.
  w = polecenie({"firma", "zmien", "OPODATKOWANIE=ryczalt"}, "n\n");
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Nie zapisano danych firmy. Odpowiedź „nie” na pytanie: W roku 2025 zaksięgowano 2 dokumenty w kolumnach podatkowej księgi "
            "przychodów i rozchodów. Po zmianie formy opodatkowania nie będą one ujęte w księdze. Czy zmienić formę opodatkowania?\n");
  EXPECT_TRUE(zawiera(polecenie({"firma"}).out, "Opodatkowanie:    podatkowa księga przychodów i rozchodów\n"));
  // And so is ceasing to be a VAT payer.
  w = polecenie({"firma", "zmien", "VAT=nie"}, "n\n");
  EXPECT_EQ(w.kod, 1);
  EXPECT_TRUE(zawiera(w.err, "W roku 2025 zaksięgowano 2 dokumenty w rejestrach VAT. Firma przestanie być czynnym podatnikiem VAT")) << w.err;
}

// A company that becomes a VAT payer after it was made keeps the registers
// of one made a payer: each document in its own register, by its side of the
// return. Made with the book and no VAT, then switched as a user switches it
// (firma zmien types into the "Dane firmy" window): in March of its year, or
// from the next year, made by "Załóż nowy rok" and switched in January. A
// purchase FZ 1 (100,00 + 23,00) and a sale FS 1 (200,00 + 46,00) of March:
// the sales register holds FS 1 alone, output VAT 46,00, the purchase
// register FZ 1 alone, input VAT 23,00, as in a company made with --vat.
// Three companies are made and compared, so it takes about 5 s.
TEST_F(DaneFirmyHosta, FirmaPrzestawionaNaVatMaRejestryZalozonejZVat) {
  auto rejestry = [this](const std::string& folder, const std::vector<std::string>& nowa, const std::function<void()>& zmien) {
    katalog = (f / folder).string();
    std::vector<std::string> a = {"nowa-firma", "--katalog", katalog, "--nazwa", "Sklep", "--opodatkowanie", "ksiega"};
    a.insert(a.end(), nowa.begin(), nowa.end());
    Wynik w = uruchom(a);
    ZamknijWszystkieDane();
    EXPECT_EQ(w.kod, 0) << w.err;
    zmien();
    for (const std::vector<std::string>& d : {std::vector<std::string>{"NUMER_DOK=FZ 1", "KONTO=300", "REJESTR=5", "STAWKA=23;100.00;23.00"},
                                              std::vector<std::string>{"NUMER_DOK=FS 1", "KONTO=700", "REJESTR=1", "STAWKA=23;200.00;46.00"}}) {
      std::vector<std::string> p = {"dokument", "dodaj", "NAZWA_SKR=ALFA", "DATA=2026-03-05", "WEFO_TYP=BFK"};
      p.insert(p.end(), d.begin(), d.end());
      w = polecenie(p);
      EXPECT_EQ(w.kod, 0) << w.err;
    }
    EXPECT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
    std::string r;
    for (const char* rodzaj : {"sprzedaz", "zakup"}) r += polecenie({"rejestr-vat", rodzaj, "--miesiac", "3"}).out;
    return r;
  };
  const std::string zalozona = rejestry("z-vat", {"--vat", "miesiecznie", "--rok", "2026", "--miesiac", "3"}, [] {});
  EXPECT_EQ(zalozona,
            "Ewidencja VAT sprzedaży od 01.03.2026 do 31.03.2026\n"
            "    1  05.03.2026  FS 1                 ALFA                           netto        200,00  VAT         46,00  JPK sprzedaż\n"
            "Suma według stawek:\n"
            "  23%    netto        200,00  VAT         46,00\n"
            "  Razem  netto        200,00  VAT         46,00  brutto        246,00\n"
            "Ewidencja VAT zakupów od 01.03.2026 do 31.03.2026\n"
            "    1  05.03.2026  FZ 1                 ALFA                           netto        100,00  VAT         23,00  JPK zakup\n"
            "Suma według stawek:\n"
            "  23%    netto        100,00  VAT         23,00\n"
            "  Razem  netto        100,00  VAT         23,00  brutto        123,00\n");
  EXPECT_EQ(rejestry("w-marcu", {"--rok", "2026", "--miesiac", "3"},
                     [this] {
                       Wynik w = polecenie({"firma", "zmien", "VAT=tak", "--tak"});
                       EXPECT_EQ(w.kod, 0) << w.err;
                       EXPECT_TRUE(zawiera(w.out, "  Czynny podatnik VAT (VAT): tak\n")) << w.out;
                     }),
            zalozona);
  EXPECT_EQ(rejestry("od-nowego-roku", {"--rok", "2025", "--miesiac", "12"},
                     [this] {
                       DialogiSkryptowe dialogi;
                       dialogi.odpowiedz(true).odpowiedz(true);
                       Wynik w = polecenie({"okres"}, "nacisnij \"Załóż nowy rok\"\n");
                       ASSERT_EQ(w.kod, 0) << w.err;
                       ASSERT_TRUE(zawiera(w.out, " 2026\n")) << w.out;
                       w = polecenie({"firma", "zmien", "--rok", "2026", "VAT=tak", "--tak"});
                       EXPECT_EQ(w.kod, 0) << w.err;
                       ASSERT_EQ(polecenie({"okres", "2026", "3"}).kod, 0);
                     }),
            zalozona);
}

// The VAT registers settle by the cash method in the months marked for it
// (FIRMA.M_KASR). A small taxpayer chooses the method from a settlement
// period on (art. 21 ust. 1 and 2 ustawy o VAT): switched on in April, the
// months April to December are marked with it; switched off in October,
// October to December are unmarked and the months already settled by it
// stay. The method on with no month is refused. Cash method in April: a sale
// of 1 000.00 net + 230.00 VAT unpaid in April is no April output tax (art.
// 21 ust. 1 pkt 1: the tax point is the day of payment); half of it paid in
// May is May's, 500.00 + 115.00.
TEST_F(DaneFirmyHosta, MetodaKasowaMaMiesiaceOdWlaczenia) {
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--opodatkowanie", "ksiega", "--vat", "kwartalnie", "--rok",
                     "2025", "--miesiac", "4"})
                .kod,
            0);
  ZamknijWszystkieDane();
  Wynik w = polecenie({"firma", "zmien", "KAS_VAT=tak"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "  Miesiące metody kasowej (M_KASR): IV, V, VI, VII, VIII, IX, X, XI, XII\n")) << w.out;
  auto mkasr = [this] {
    auto folder = FolderFirmy::otworz(katalog);
    OtworzObiektyFirmy();
    const std::string m = AllTrim(BiezacaFirma()->pole("M_KASR").tekstLub(""));
    ZamknijWszystkieDane();
    return m;
  };
  EXPECT_EQ(mkasr(), "NNNTTTTTTTTT");

  ASSERT_EQ(polecenie({"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"}).kod, 0);
  w = polecenie({"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FA 1/04", "DATA=2025-04-10", "KONTO=700", "REJESTR=1", "WEFO_TYP=BFK",
                 "ROZL_TYP=1", "STAWKA=23;1000.00;230.00"});
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "FA 1/04"}).kod, 0);
  w = polecenie({"rejestr-vat", "sprzedaz", "--miesiac", "4"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_FALSE(zawiera(w.out, "FA 1/04")) << w.out;
  ASSERT_EQ(polecenie({"dziennik", "zaplata", "FA 1/04", "--data", "2025-05-12", "--kwota", "615.00"}).kod, 0);
  w = polecenie({"rejestr-vat", "sprzedaz", "--miesiac", "5"});
  EXPECT_TRUE(zawiera(w.out, "netto        500,00  VAT        115,00")) << w.out;

  w = polecenie({"firma", "zmien", "M_KASR=nie"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano danych firmy. Zaznacz miesiące, w których firma rozlicza VAT metodą kasową.\n");
  EXPECT_EQ(mkasr(), "NNNTTTTTTTTT");
  w = polecenie({"firma", "zmien", "--miesiac", "10", "KAS_VAT=nie"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(mkasr(), "NNNTTTTTTNNN");
}

// Every field check of the window: the message names the field, and nothing
// of the command is written (the good values given with it neither).
TEST_F(DaneFirmyHosta, BledneDaneFirmyNieSaZapisane) {
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--opodatkowanie", "brak", "--vat", "nie", "--rok", "2025"}).kod, 0);
  ZamknijWszystkieDane();
  struct P {
    std::string zmiana, komunikat;
  } przypadki[] = {
      {"NIP=5260250994", "Numer NIP 5260250994 jest błędny: nie zgadza się cyfra kontrolna."},
      {"REGON=123456786", "Numer REGON 123456786 jest błędny: nie zgadza się cyfra kontrolna."},
      {"REGON=1234567", "Numer REGON musi mieć 9 albo 14 cyfr, a podany ma 7."},
      {"KOD=00950", "Kod pocztowy w Polsce ma postać 00-000."},
      {"RACHUNEK=61 1090 1014 0000 0712 1981 2875",
       "Numer rachunku 61109010140000071219812875 jest błędny: nie zgadzają się cyfry kontrolne."},
      {"KRS=123", "Numer KRS ma 10 cyfr, podano: \"123\"."},
      {"EMAIL=biuro.firma.pl", "Adres e-mail ma postać nazwa@domena.pl, podano: \"biuro.firma.pl\"."},
      {"NAZWA=", "Podaj nazwę firmy."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.zmiana);
    Wynik w = polecenie({"firma", "zmien", "TELEFON=22 111 22 33", p.zmiana});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, "Nie zapisano danych firmy. " + p.komunikat + "\n");
  }
  // Values a field cannot take, and fields that depend on another.
  struct Q {
    std::vector<std::string> zmiany;
    std::string komunikat;
  } zle[] = {
      {{"VAT=może"}, "Pole „Czynny podatnik VAT” (VAT) przyjmuje wartość tak albo nie, podano: \"może\".\n"},
      {{"VAT_KW=2,5"}, "Pola „VAT kwartalnie” (VAT_KW) nie można teraz zmienić: dotyczy czynnego podatnika VAT (VAT=tak).\n"},
      {{"VAT=tak", "VAT_KW=5"},
       "Pole „VAT kwartalnie” (VAT_KW) przyjmuje tak, nie, numery kwartałów (np. 2,3,4) albo znak X lub - dla każdego kwartału; "
       "podano: \"5\".\n"},
      {{"OPODATKOWANIE=karta"},
       "Pole „Forma opodatkowania” (OPODATKOWANIE) przyjmuje jedną z wartości: Podatkowa księga przychodów i rozchodów; Ryczałt od "
       "przychodów ewidencjonowanych; Bez księgi i ewidencji przychodów; podano: \"karta\".\n"},
      {{"POLE=1"}, "Okno „Dane firmy” nie ma pola POLE. Pola okna: ksiegowosc firma pokaz --katalog FOLDER.\n"},
  };
  for (const auto& q : zle) {
    SCOPED_TRACE(q.zmiany.front());
    std::vector<std::string> a = {"firma", "zmien", "TELEFON=22 111 22 33"};
    a.insert(a.end(), q.zmiany.begin(), q.zmiany.end());
    Wynik w = polecenie(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, q.komunikat);
  }
  Wynik w = polecenie({"firma", "pokaz"});
  EXPECT_TRUE(zawiera(w.out, "  Telefon (TELEFON): -\n")) << w.out;
  EXPECT_TRUE(zawiera(w.out, "  Czynny podatnik VAT (VAT): nie\n")) << w.out;
}

class DaneFirmyHostaNaMagazynie : public NaKazdymMagazynie<DaneFirmyHosta> {};

// The settings stay through closing and reopening, on every storage, and a
// second workstation (another opening of the same data) sees them: about 1 s.
TEST_P(DaneFirmyHostaNaMagazynie, UstawieniaPrzetrwajaPonowneOtwarcie) {
  const RodzajDanych r = GetParam();
  std::optional<BazaTestowaPostgreSQL> baza;
  katalog = (f / ("firma-" + NazwaMagazynu(r))).string();
  std::vector<std::string> a = {"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--rok", "2026"};
  for (auto& o : OpcjeMagazynu(r, baza)) a.push_back(o);
  ASSERT_EQ(uruchom(a).kod, 0);
  ZamknijWszystkieDane();
  Wynik w = polecenie({"firma", "zmien", "OPODATKOWANIE=ksiega", "R_PKPIR=3", "VAT=tak", "VAT_KW=2,3,4", "KAS_VAT=tak", "M_KASR=6,7",
                       "REGON=123456785", "RACHUNEK=PL61 1090 1014 0000 0712 1981 2874", "ULICA=Polna", "NRDOMU=1", "KOD=30-001",
                       "MIEJSCOWOS=Kraków", "WEFO=tak", "FDR_EMAIL=tak", "ZAWIESZ=8", "PKPIRFP=tak"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "  VAT kwartalnie (VAT_KW): II, III, IV\n")) << w.out;
  // Not given a date, the e-invoices start on the statutory day of most taxpayers.
  w = polecenie({"firma", "pokaz"});
  for (const char* k : {"  Wzór księgi (R_PKPIR): 3 – z kosztami działalności badawczo-rozwojowej\n",
                        "  Miesiące metody kasowej (M_KASR): VI, VII\n", "  Rachunek bankowy (RACHUNEK): PL61 1090 1014 0000 0712 1981 2874\n",
                        "  Faktury do Wefo od dnia (WEFO_DATA): 01.04.2026\n", "  Zawieszenie działalności (ZAWIESZ): VIII\n",
                        "  Faktury do paragonów (FP) w przychodzie (PKPIRFP): tak\n"})
    EXPECT_TRUE(zawiera(w.out, k)) << k << "\n" << w.out;
  // What the modules read.
  auto folder = FolderFirmy::otworz(katalog);
  Host().ustawOkres(2026, 8);
  OtworzObiektyFirmy();
  auto firma = BiezacaFirma();
  EXPECT_TRUE(firma->pkpir());
  EXPECT_FALSE(firma->ryczalt());
  EXPECT_TRUE(firma->CzyWVAT());
  EXPECT_EQ(firma->PobierzRodzajPKPiR(), 3);
  EXPECT_EQ(AllTrim(firma->pole("M_KASR").tekstLub("")), "NNNNNTTNNNNN");
  EXPECT_TRUE(firma->zawieszona(8));
  EXPECT_EQ(AllTrim(firma->pole("ADRES").tekstLub("")), "Polna 1, 30-001 Kraków");
  EXPECT_TRUE(Host().zmienna("WVat").logicznaLub(false));
  EXPECT_FALSE(Host().zmienna("Vat_KW")[static_cast<size_t>(1)].logicznaLub(true));
  EXPECT_TRUE(Host().zmienna("Vat_KW")[static_cast<size_t>(2)].logicznaLub(false));
  EXPECT_TRUE(BiezaceUstawieniaFirmy()->pole("WEFO").logicznaLub(false));
  EXPECT_EQ(BiezaceUstawieniaFirmy()->pole("WEFO_DATA").dataLub(), Data(2026, 4, 1));
  ZamknijWszystkieDane();
}

NA_TRZECH_MAGAZYNACH(DaneFirmyHostaNaMagazynie);

// The partners' card file: two partners sharing the business, shares over
// 100 % refused with nothing written, and the lump-sum tax of each partner
// computed from the register split by those shares.
TEST_F(DaneFirmyHosta, WspolnicyIIchUdzialyWRyczalcie) {
  Wynik w = uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Nowak i Kowalski s.c.", "--opodatkowanie", "ryczalt", "--vat", "nie",
                     "--rok", "2025", "--miesiac", "1"});
  ZamknijWszystkieDane();
  ASSERT_EQ(w.kod, 0) << w.err;
  w = polecenie({"konta"});
  const auto stawka = w.out.find("  Przychody ryczałt 8,5%  stawka 8,5%\n");
  ASSERT_NE(stawka, std::string::npos) << w.out;
  const std::string konto = w.out.substr(w.out.rfind('\n', stawka) + 1, 3);
  EXPECT_FALSE(zawiera(w.out, "221-")) << w.out;

  w = polecenie({"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=60"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano wspólnika Nowak Anna (PESEL 44051401359): udział 60,00%.\n");
  struct P {
    std::vector<std::string> pola;
    std::string komunikat;
  } zle[] = {
      // The host's error lines mask a personal number as its log does.
      {{"NAZWISKO=Kowalski", "PESEL=44051401358", "UDZIAL=40"}, "Numer PESEL 440514***** jest błędny: nie zgadza się cyfra kontrolna."},
      {{"NAZWISKO=Kowalski", "PESEL=90090515836", "UDZIAL=50"}, "Udziały wspólników w styczniu wynoszą razem 110,00%, a mogą najwyżej 100%."},
      {{"NAZWISKO=Kowalski", "PESEL=90090515836", "UDZIAL=40", "NAUDZ03E=15", "NAUDZ03=45"},
       "Udziały wspólników w marcu od dnia 15 wynoszą razem 105,00%, a mogą najwyżej 100%."},
      {{"NAZWISKO=Kowalski", "PESEL=44051401359", "UDZIAL=40"}, "Numer PESEL 440514***** ma już w kartotece Nowak Anna."},
      {{"NAZWISKO=Kowalski", "PESEL=90090515836", "UDZIAL=40", "KOD=30001"}, "Kod pocztowy w Polsce ma postać 00-000."},
      {{"NAZWISKO=Kowalski", "PESEL=90090515836", "UDZIAL=40", "NAUDZ02=10"}, "Podaj dzień, od którego obowiązuje zmieniony udział w lutym."},
  };
  for (const auto& p : zle) {
    SCOPED_TRACE(p.komunikat);
    std::vector<std::string> a = {"wspolnik", "dodaj"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    w = polecenie(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, "Nie zapisano wspólnika. " + p.komunikat + "\n");
  }
  w = polecenie({"wspolnik", "dodaj", "NAZWISKO=Kowalski", "IMIE=Jan", "PESEL=90090515836", "UDZIAL=40"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = polecenie({"wspolnik", "lista"});
  EXPECT_EQ(w.out, "Nowak Anna  PESEL 44051401359  udział 60,00%\nKowalski Jan  PESEL 90090515836  udział 40,00%\n");

  // A sale of January at 8.5 %: each partner's tax is of their share.
  ASSERT_EQ(polecenie({"dodaj-kontrahenta", "--nazwa", "KLIENT"}).kod, 0);
  w = polecenie({"dokument", "dodaj", "--miesiac", "1", "NAZWA_SKR=KLIENT", "NUMER_DOK=R 1/01", "DATA=2025-01-20", "KONTO=" + konto, "KSIEGA=8,5",
                 "BRUTTO=10000.00"});
  ASSERT_EQ(w.kod, 0) << w.err << w.out;
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
  w = polecenie({"ewidencja-przychodow", "--miesiac", "1"});
  EXPECT_TRUE(zawiera(w.out, "R 1/01")) << w.out;
  w = polecenie({"ryczalt-sumy", "--miesiac", "1", "--wspolnik", "Nowak"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "Ryczałt do zapłaty za okres Styczeń: 510,00 zł\n")) << w.out;
  w = polecenie({"ryczalt-sumy", "--miesiac", "1", "--wspolnik", "Kowalski"});
  EXPECT_TRUE(zawiera(w.out, "Ryczałt do zapłaty za okres Styczeń: 340,00 zł\n")) << w.out;

  // A change of shares from a day of the month, and a partner gone.
  w = polecenie({"wspolnik", "zmien", "Kowalski", "NAUDZ03E=15", "NAUDZ03=30"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "III 40,00% (od 15. 30,00%)")) << w.out;
  w = polecenie({"wspolnik", "usun", "90090515836"});
  EXPECT_EQ(w.out, "Usunięto wspólnika Kowalski Jan.\n");
  EXPECT_EQ(polecenie({"wspolnik", "lista"}).out, "Nowak Anna  PESEL 44051401359  udział 60,00%\n");
}

// The readers' settings of other programs' files on their own page of the
// import options: kept in the company's settings and in Ustawienia.ini.
TEST_F(DaneFirmyHosta, FormatyPlikowImportuNaStronieOpcji) {
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--rok", "2025"}).kod, 0);
  ZamknijWszystkieDane();
  Wynik w = polecenie({"ustawienia", "zmien", "OpcjeImportowaniaFormatow", "ERP_KOD=Mazovia", "EPP_SYMB=FS|FZ|PA", "EPP_NUMDOK=7",
                       "EPP_PREF=tak", "WaproOpisZWyroznikaNIP=5260250995"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Zapisano.\nStrona kodowa plików Comarch ERP Klasyka: Mazovia\nRodzaje dokumentów EDI++ (oddzielone |): FS|FZ|PA\n"
            "Pole nagłówka EDI++ z numerem: 7\nNumer EDI++ poprzedzony rodzajem: tak\nNIP-y firm z opisem WAPRO z wyróżnika: 5260250995\n");
  // A NIP with a wrong check digit would never match the company's: nothing is saved.
  {
    DialogiSkryptowe d;
    w = polecenie({"ustawienia", "zmien", "OpcjeImportowaniaFormatow", "EPP_NUMDOK=9", "WaproOpisZWyroznikaNIP=5260250994"});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.out, "Nie zapisano zmian.\n") << w.err;
    EXPECT_EQ(d.ostatni(), "Numer NIP 5260250994 jest błędny: nie zgadza się cyfra kontrolna.");
  }
  auto folder = FolderFirmy::otworz(katalog);
  OtworzObiektyFirmy();
  EXPECT_EQ(BiezaceUstawieniaFirmy()->pole("ERP_KOD").calkowitaLub(0), 2);
  EXPECT_EQ(BiezaceUstawieniaFirmy()->pole("EPP_NUMDOK").calkowitaLub(0), 7);
  EXPECT_TRUE(BiezaceUstawieniaFirmy()->pole("EPP_PREF").logicznaLub(false));
}

// A row in use on another workstation is said, the window stays open with
// what was typed, and nothing is written; a new partner's card is not appended.
TEST_F(DaneFirmyHosta, RekordUzywanyNaInnymStanowiskuNieJestZapisany) {
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--rok", "2025"}).kod, 0);
  ZamknijWszystkieDane();
  auto folder = FolderFirmy::otworz(katalog);
  Host().ustawOkres(2025, 1);
  OtworzObiektyFirmy();
  DialogiSkryptowe d;
  SterownikOkien s;
  auto e = std::make_shared<EdycjaDanychFirmy>();
  e->Init(EdycjaDanychFirmy::kTytul);
  e->wpisz(s, "REGON", "123456785");
  e->wpisz(s, "WEFO", "tak");
  {
    auto inne = InneStanowisko::blokadaRekordu("FIRMA", "ROK", Wartosc(2025));
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(d.ostatni(), "Nie można zapisać danych firmy – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(e->tekst("REGON"), "123456785");
  EXPECT_TRUE(AllTrim(BiezacaFirma()->pole("REGON").tekstLub("")).empty());
  EXPECT_FALSE(BiezaceUstawieniaFirmy()->pole("WEFO").logicznaLub(false));
  EXPECT_TRUE(e->Ok());
  EXPECT_EQ(AllTrim(BiezacaFirma()->pole("REGON").tekstLub("")), "123456785");

  auto w = std::make_shared<EdycjaWspolnika>();
  w->Init(EdycjaWspolnika::kTytul);
  s.wpisz(*w->pole("NAZWISKO"), "Nowak");
  s.wpisz(*w->pole("PESEL"), "44051401359");
  {
    auto inne = InneStanowisko::blokadaTabeli("WSPOLNIK");
    EXPECT_FALSE(w->Ok());
  }
  EXPECT_EQ(d.ostatni(), "Nie można zapisać wspólnika Nowak – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(w->status(), 1);
  EXPECT_TRUE(Wspolnicy::wszyscy().empty());
  w->anuluj();
}

// Without the form or the VAT status nowa-firma makes the company as before
// and says where to set them.
TEST_F(DaneFirmyHosta, NowaFirmaBezFormyMowiGdzieJaUstawic) {
  Wynik w = uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--rok", "2025"});
  ZamknijWszystkieDane();
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(zawiera(w.out, "Uwaga: nie podano formy opodatkowania albo statusu VAT – ustaw je: ksiegowosc firma zmien --katalog " + katalog +
                            " OPODATKOWANIE=ksiega|ryczalt|brak VAT=tak|nie (albo w oknie Firma → Dane firmy…).\n"))
      << w.out;
  EXPECT_TRUE(zawiera(polecenie({"konta"}).out, "Plan kont roku 2025 jest pusty.\n"));
  w = uruchom({"nowa-firma", "--katalog", (f / "druga").string(), "--nazwa", "Firma", "--opodatkowanie", "karta"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Opcja --opodatkowanie przyjmuje wartość ksiega, ryczalt albo brak, podano: \"karta\".\n");
  w = uruchom({"nowa-firma", "--katalog", (f / "druga").string(), "--nazwa", "Firma", "--kod", "00950"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Kod pocztowy w Polsce ma postać 00-000.\n");
  EXPECT_FALSE(SaDaneFirmy(f / "druga"));
}

// One owner of the company's settings: what the company data command and an
// options window save is seen at once by every reader, each asked before the
// save too: the year's settings, the company object, the host's variables,
// the menus' scope and the entry editor's surroundings.
TEST_F(DaneFirmyHosta, ZapisDanychFirmyWidzaWszyscyCzytajacy) {
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ryczalt",
                     "--vat", "miesiecznie", "--rok", "2026", "--miesiac", "3"})
                .kod,
            0);
  ZamknijWszystkieDane();
  auto folder = FolderFirmy::otworz(katalog);
  Host().ustawOkres(2026, 3);
  OtworzObiektyFirmy();
  const auto tak = [](bool b) { return std::string(b ? "tak" : "nie"); };
  const auto czytajacy = [&] {
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
    auto f = BiezacaFirma();
    return std::vector<std::string>{
        "ustawienia roku: księga " + tak(u.ksiega) + ", kasowy PIT " + tak(u.kasowyPIT) + ", VAT w II kwartale kwartalnie " +
            tak(u.vatKwartalnie[1]) + ", FP w przychodzie " + tak(u.fakturyDoParagonowWKsiedze),
        "obiekt firmy: księga " + tak(f->pkpir()) + ", kasowy PIT " + tak(f->pole("KAS_PIT").logicznaLub(false)),
        "zmienne hosta: ryczałt " + tak(Host().zmienna("Ryczalt").logicznaLub(false)) + ", VAT w II kwartale kwartalnie " +
            tak(Host().zmienna("Vat_KW")[static_cast<size_t>(2)].logicznaLub(false)),
        "menu: księga " + tak(ZakresFirmy::ksiega()) + ", ryczałt " + tak(ZakresFirmy::ryczalt()),
        "otoczenie wpisu: księga " + tak(Otoczenie().pkpir())};
  };
  // The taxable-sales share as the year's settings and the company object give it.
  const auto udzial = [&] {
    return "VAT nieodliczony księgowany ręcznie " + tak(UstawieniaFirmyRoku::wczytaj().nieodliczonyVatKsiegowanyRecznie) +
           ", udział w obiekcie firmy " + BiezacaFirma()->pole("WSP_SPVATA").liczbaLub(Liczba(0)).tekst();
  };
  EXPECT_EQ(czytajacy(), (std::vector<std::string>{
                             "ustawienia roku: księga nie, kasowy PIT nie, VAT w II kwartale kwartalnie nie, FP w przychodzie nie",
                             "obiekt firmy: księga nie, kasowy PIT nie",
                             "zmienne hosta: ryczałt tak, VAT w II kwartale kwartalnie nie",
                             "menu: księga nie, ryczałt tak",
                             "otoczenie wpisu: księga nie"}));

  // The command, as firma zmien runs it in the open company.
  WywolanieHosta w{"firma", {"zmien", "OPODATKOWANIE=ksiega", "KAS_PIT=tak", "VAT_KW=2", "PKPIRFP=tak"}, {{"tak", ""}}};
  std::ostringstream out;
  ASSERT_EQ(PolecenieDaneFirmy(w, out), 0) << out.str();
  EXPECT_EQ(czytajacy(), (std::vector<std::string>{
                             "ustawienia roku: księga tak, kasowy PIT tak, VAT w II kwartale kwartalnie tak, FP w przychodzie tak",
                             "obiekt firmy: księga tak, kasowy PIT tak",
                             "zmienne hosta: ryczałt nie, VAT w II kwartale kwartalnie tak",
                             "menu: księga tak, ryczałt nie",
                             "otoczenie wpisu: księga tak"}))
      << out.str();
  // No share given yet: the VAT not deducted is not taken as posted by hand.
  EXPECT_EQ(udzial(), "VAT nieodliczony księgowany ręcznie nie, udział w obiekcie firmy 0.00");

  // A window that writes the year's row itself: the taxable-sales share, computed by the registers.
  auto okno = std::make_shared<OknoOpcji>(nullptr, "Opcje");
  auto strona = std::dynamic_pointer_cast<OpcjeUdzialuSprzedazyOpodatkowanej>(UtworzStroneOpcji(*okno, "OpcjeUdzialuSprzedazyOpodatkowanej"));
  ASSERT_TRUE(strona);
  okno->przygotuj();
  SterownikOkien s;
  s.zaznacz(*strona->oSpZwol, true);
  s.wybierz(*strona->oTyp, "automatycznie");
  s.wpisz(*strona->oWspSpVat, "100");
  s.zatwierdz(*okno);
  ASSERT_EQ(okno->status(), 0);
  EXPECT_EQ(udzial(), "VAT nieodliczony księgowany ręcznie tak, udział w obiekcie firmy 100.00");
  ZamknijWszystkieDane();
}
}  // namespace
