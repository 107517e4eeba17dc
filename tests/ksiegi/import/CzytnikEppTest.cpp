// EDI++ files into the staging table, on both storages: the documents of our
// own samples (kinds, numbers, partners, dates, amounts by rate), the totals
// of the header reconciled with VAT lines that disagree with them, kinds
// matched whole, the tax id's prefix, distance sales and JPK markings that
// reach only the rows of the same import.
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "ImportTestowy.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/PlikEpp.h"
#include "platform/runtime/Kodowanie.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::N;
using wsparcie::kDane;
using wsparcie::Oczekiwane;

// A header row of the format: the given fields at their positions, the rest empty.
std::string naglowek(const std::map<int, std::string>& pola) {
  std::string s;
  for (int i = 1; i <= 62; ++i) {
    if (i > 1) s += ",";
    if (auto it = pola.find(i); it != pola.end()) s += it->second;
  }
  return "[NAGLOWEK]\r\n" + s + "\r\n\r\n";
}
// A sale of 5 March 2024: kind, number (field 5), net and gross of the header.
std::map<int, std::string> dokument(const std::string& rodzaj, const std::string& numer, const std::string& netto = "100",
                                    const std::string& brutto = "123") {
  return {{1, "\"" + rodzaj + "\""}, {2, "1"},  {5, "\"" + numer + "\""}, {7, "\"" + rodzaj + " " + numer + "\""},
          {13, "\"ALFA\""},           {22, "20240305"}, {23, "20240305"}, {28, netto}, {30, brutto}, {47, "\"PLN\""}, {55, "0"}};
}
std::string linie(std::initializer_list<const char*> l) {
  std::string s = "[ZAWARTOSC]\r\n";
  for (const char* x : l) s += std::string(x) + "\r\n";
  return s + "\r\n";
}

class CzytnikEpp : public ImportTestowy {
 protected:
  // Written in UTF-8: the byte order mark says so.
  long importuj(const std::string& tresc) { return plan_->importujEpp(plik("plik.epp", "\xEF\xBB\xBF" + tresc).string()); }
  // A number imported again is checked in its latest row.
  Wartosc pole(const char* n, const std::string& numer) { return ImportTestowy::pole(n, numer, true); }
  void sprawdz(const std::string& numer, const Oczekiwane& o) {
    for (const auto& [n, w] : o) EXPECT_EQ(pole(n, numer), w) << numer << " " << n << ": " << pole(n, numer).opis() << " zamiast " << w.opis();
  }
  std::string numery() {
    KontekstZbioru k;
    std::string w;
    for (bool b = XQL("FROM IMPORT ORDER BY ID"); b; b = XQLNEXT()) w += (w.empty() ? "" : ",") + AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    XQLCLOSE();
    return w;
  }
};

TEST_P(CzytnikEpp, PrzykladowyPlik) {
  // przyklad.epp: a sale and a purchase; the list of kinds not staged, the
  // correction of status 2 skipped, the markings block marks the sale.
  EXPECT_EQ(plan_->importujEpp((kDane / "przyklad.epp").string()), 2);
  EXPECT_EQ(numery(), "12/2024,FV/0007/01/24");
  sprawdz("12/2024", {{"NAZWA_SKR", Wartosc("Żuraw")}, {"NAZWA_PEL", Wartosc("Usługi \"Żuraw\"Jan Kowalski")},
                      {"NIP", Wartosc("5831234567")}, {"NIP_KOD", Wartosc("")}, {"DATA", Wartosc(Data(2024, 1, 15))},
                      {"DATA_SPRZ", Wartosc(Data(2024, 1, 14))}, {"KWOTA", N("1388")}, {"WARTOSC_Z", N("388")},
                      {"NETTO22", N("1000")}, {"VAT22", N("230")}, {"NETTO07", N("100")}, {"VAT07", N("8")}, {"NETTOZWOL", N("50")},
                      {"UWAGI", Wartosc("Zapłata w dwóch ratach")}, {"NOTATKI", Wartosc("Notatka, z przecinkiem")},
                      {"KOREKTA", Wartosc(false)}, {"REJESTR", N("1")}, {"TP", Wartosc(true)}, {"GTU_01", Wartosc(true)},
                      {"GTU_13", Wartosc(true)}, {"SW", Wartosc(false)}, {"TYP_FAKT", N("10")}});
  sprawdz("FV/0007/01/24", {{"NAZWA_SKR", Wartosc("Hurtownia Śląsk")}, {"NIP_KOD", Wartosc("DE")}, {"NIP", Wartosc("123456789")},
                            {"KRAJ", Wartosc("Niemcy")}, {"DATA_OTRZ", Wartosc(Data(2024, 1, 12))}, {"DATA_SPRZ", Wartosc(Data(2024, 1, 9))},
                            {"WALUTA", Wartosc("EUR")}, {"KURS", N("4.321")}, {"NETTO22", N("-200.50")}, {"VAT22", N("-46.12")},
                            {"KWOTA", N("-246.62")}, {"TYP_FAKT", Wartosc(Liczba(TTWdt))}, {"REJESTR", N("5")}});
}

TEST_P(CzytnikEpp, SumyNaglowkaILinieVat) {
  // uzgodnienie.epp, each document's slots worked out by hand from its header:
  // 1 lines agree; 2 lines at half the header beside 50 exempt, scaled to the
  // header without the exempt amount; 3 net recomputed from the gross; 4 no
  // lines, the rate the header's totals fit; 5 a 0 % line beside one at 23 %;
  // 6 gross recomputed from the net.
  EXPECT_EQ(plan_->importujEpp((kDane / "uzgodnienie.epp").string()), 6);
  const std::pair<const char*, Oczekiwane> dokumenty[] = {
      {"1/2024", {{"NETTO22", N("100")}, {"VAT22", N("23")}}},
      {"2/2024", {{"NETTO22", N("200")}, {"VAT22", N("46")}, {"NETTOZWOL", N("50")}, {"KWOTA", N("296")}}},
      {"3/2024", {{"NETTO22", N("100")}, {"VAT22", N("23")}, {"REJESTR", N("5")}}},
      {"4/2024", {{"NETTO07", N("100")}, {"VAT07", N("8")}, {"NETTO22", N("0")}}},
      {"5/2024", {{"NETTO0", N("300")}, {"NETTO22", N("100")}, {"VAT22", N("23")}}},
      {"6/2024", {{"NETTO22", N("100")}, {"VAT22", N("23")}}},
  };
  for (const auto& [numer, o] : dokumenty) sprawdz(numer, o);
  // Every document's amounts add up to its header's gross, each counted once.
  KontekstZbioru k;
  for (bool b = XQL("FROM IMPORT"); b; b = XQLNEXT()) {
    Liczba s;
    for (const char* p : {"NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO0", "NETTOZWOL", "NETTO_NP"}) s += FieldGet(p).liczbaLub(Liczba(0));
    EXPECT_EQ(s, FieldGet("KWOTA").liczbaLub(Liczba(0))) << FieldGet("NUMER_DOK").tekstLub("");
  }
  XQLCLOSE();
}

// A purchase's input VAT waits for its invoice (art. 86 ust. 10b pkt 1
// ustawy o VAT): received on the day the file gives (field 24), or else on
// its issue day (field 22), never on its earlier day of sale (field 23),
// which stays its sale date; booked by the document's date, on that day. A
// sale is dated by its supply. A correction keeps the document it corrects
// (fields 8 and 9) as an e-invoice correction keeps its own: first in the
// remarks and whole in the notes, before what the file gives there.
TEST_P(CzytnikEpp, DatyZakupuIDokumentKorygowany) {
  auto d = [](const char* rodzaj, const char* numer, std::map<int, std::string> zmiany) {
    auto p = dokument(rodzaj, numer);
    p[22] = "20240305";
    p[23] = "20240301";
    for (auto& [k, v] : zmiany) p[k] = v;
    return naglowek(p);
  };
  struct Przypadek {
    const char* numer;
    Data otrz, dost, sprz;
  };
  const Przypadek przypadki[] = {
      {"1", Data(2024, 3, 5), Data(2024, 3, 1), Data(2024, 3, 1)},  // no receipt date: the issue day
      {"2", Data(2024, 3, 7), Data(2024, 3, 7), Data(2024, 3, 1)},  // received on 7.03
      {"3", Data(2024, 3, 1), Data(2024, 3, 1), Data(2024, 3, 1)},  // a sale
  };
  EXPECT_EQ(importuj(d("FZ", "1", {}) + d("FZ", "2", {{24, "20240307"}}) + d("FS", "3", {{24, "20240307"}}) +
                     d("KFZ", "4", {{8, "\"FZ 1\""}, {9, "20240305"}, {49, "\"Rabat\""}, {50, "\"Uzgodniony\""}}) +
                     d("KFS", "5", {{8, "\"FS 3\""}})),
            5);
  for (const auto& c : przypadki)
    sprawdz(c.numer, {{"DATA_OTRZ", Wartosc(c.otrz)}, {"DATA_DOST", Wartosc(c.dost)}, {"DATA_SPRZ", Wartosc(c.sprz)}});
  sprawdz("4", {{"KOREKTA", Wartosc(true)},
                {"UWAGI", Wartosc("Korekta faktury FZ 1 z dnia 05.03.2024; Rabat")},
                {"NOTATKI", Wartosc("Korekta faktury FZ 1 z dnia 05.03.2024\nUzgodniony")}});
  sprawdz("5", {{"UWAGI", Wartosc("Korekta faktury FS 3")}, {"NOTATKI", Wartosc("Korekta faktury FS 3")}});
  sprawdz("1", {{"UWAGI", Wartosc("")}, {"NOTATKI", Wartosc("")}});
  // Booked by the document's date: the purchase received on its issue day, whatever field 24 says.
  plan_->oOpcjeWpisu->oKoszt->cMiesiacZaliczeniaDoVAT = "data dokumentu";
  EXPECT_EQ(importuj(d("FZ", "6", {{24, "20240307"}})), 1);
  sprawdz("6", {{"DATA_OTRZ", Wartosc(Data(2024, 3, 5))}, {"DATA_DOST", Wartosc(Data(2024, 3, 1))}, {"DATA_SPRZ", Wartosc(Data(2024, 3, 1))}});
}

TEST_P(CzytnikEpp, RodzajeCaloscia) {
  // "KF" is part of "KFZ" and "S" of "FS": neither is a listed kind.
  const std::string info = "[INFO]\r\n\"1.11\",3,1250\r\n\r\n";
  std::string t = info + naglowek(dokument("KF", "1")) + linie({"\"23\",23,100,23,123"}) + naglowek(dokument("S", "2")) +
                  naglowek(dokument("KFS", "3")) + naglowek(dokument("FWN", "4")) + linie({"\"23\",23,10,2.3,12.3"}) +
                  naglowek(dokument("FS", "5"));
  EXPECT_EQ(importuj(t), 2);
  EXPECT_EQ(numery(), "3,5");
  sprawdz("3", {{"KOREKTA", Wartosc(true)}});
  // With the kind in front of the number, and a kind added to the company's list.
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"EPP_SYMB", Wartosc("FS|PZ")}, {"EPP_PREF", Wartosc(true)}}));
  EXPECT_EQ(importuj(naglowek(dokument("PZ", "6")) + naglowek(dokument("FZ", "7")) + naglowek(dokument("FS", "8"))), 2);
  EXPECT_EQ(numery(), "3,5,PZ 6,FS 8");
}

// The book describes every economic event (column 6 of the PKPiR regulation,
// Dz.U. 2019 poz. 2544): the file's category with its subtitle, or the category
// alone, or, when the file gives none, the document's kind of trade.
TEST_P(CzytnikEpp, OpisZdarzeniaZKategoriiAlboRodzaju) {
  auto d = [](const char* rodzaj, const char* numer, const char* kategoria, const char* podtytul) {
    auto p = dokument(rodzaj, numer);
    if (*kategoria) p[19] = std::string("\"") + kategoria + "\"";
    if (*podtytul) p[20] = std::string("\"") + podtytul + "\"";
    return naglowek(p);
  };
  EXPECT_EQ(importuj(d("FS", "1", "Sprzedaż mebli", "biurowych") + d("FS", "2", "", "") + d("FZ", "3", "", "") + d("FZ", "4", "Materiały", "")),
            4);
  const std::pair<const char*, const char*> opisy[] = {
      {"1", "Sprzedaż mebli biurowych"}, {"2", "Sprzedaż towarów"}, {"3", "Zakup towarów"}, {"4", "Materiały"}};
  for (const auto& [numer, opis] : opisy) sprawdz(numer, {{"OPIS", Wartosc(opis)}});
}

TEST_P(CzytnikEpp, PrefiksNipuTylkoNaPoczatku) {
  auto d = [](const char* numer, const char* nip, const char* prefiks, const char* unijny) {
    auto p = dokument("FS", numer);
    p[18] = std::string("\"") + nip + "\"";
    p[61] = std::string("\"") + prefiks + "\"";
    p[62] = unijny;
    return naglowek(p);
  };
  EXPECT_EQ(importuj(d("1", "PL5831234567", "PL", "0") + d("2", "DE12PL345DE9", "DE", "1") + d("3", "123PL456", "", "0")), 3);
  sprawdz("1", {{"NIP", Wartosc("5831234567")}, {"NIP_KOD", Wartosc("")}});
  sprawdz("2", {{"NIP", Wartosc("12PL345DE9")}, {"NIP_KOD", Wartosc("DE")}});
  sprawdz("3", {{"NIP", Wartosc("123PL456")}});
}

TEST_P(CzytnikEpp, SprzedazWysylkowaDoInnegoPanstwaUnii) {
  // A sale in euro to a German partner at the German 19 %: a distance sale,
  // whatever the member state; a Norwegian partner's is not one.
  auto d = [](const char* numer, const char* kraj, const char* brutto) {
    auto p = dokument("FS", numer, "100", brutto);
    p[47] = "\"EUR\"";
    p[60] = std::string("\"") + kraj + "\"";
    return naglowek(p);
  };
  EXPECT_EQ(importuj(d("1", "Niemcy", "119") + linie({"\"19\",19,100,19,119"}) + d("2", "Słowacja", "120") + linie({"\"20\",20,100,20,120"}) +
                     d("3", "Norwegia", "125") + linie({"\"25\",25,100,25,125"})),
            3);
  sprawdz("1", {{"TYP_FAKT", Wartosc(Liczba(TTOss))}, {"NETTO22", N("100")}, {"VAT22", N("19")}});
  sprawdz("2", {{"TYP_FAKT", Wartosc(Liczba(TTOss))}, {"NETTO22", N("100")}, {"VAT22", N("20")}});
  EXPECT_NE(pole("TYP_FAKT", "3"), Wartosc(Liczba(TTOss)));
}

TEST_P(CzytnikEpp, ZnacznikiJpkTylkoWTymImporcie) {
  // A row of an earlier import under the same number keeps its markings.
  EXPECT_EQ(importuj(naglowek(dokument("FS", "1/03"))), 1);
  const std::string znaczniki = naglowek({{1, "\"DOKUMENTYZNACZNIKIJPKVAT\""}}) +
                                linie({"\"FS 1/03\",1,0,0,0,0,0,0,0,0,0,0,0,0,,0,0,0,0,1,0,0,0,0,0,0,0,0",
                                       "\"FS 9/03\",1,1,1,1,1,1,1,1,1,1,1,1,1,,1,1,1,1,1,1,1,1,1,1,1,1,1"});
  EXPECT_EQ(importuj(naglowek(dokument("FS", "1/03")) + znaczniki), 1);
  KontekstZbioru k;
  std::vector<std::pair<bool, bool>> w;  // SW and GTU_05 of each row, in order
  for (bool b = XQL("FROM IMPORT ORDER BY ID"); b; b = XQLNEXT())
    w.push_back({FieldGet("SW").logicznaLub(false), FieldGet("GTU_05").logicznaLub(false)});
  XQLCLOSE();
  EXPECT_EQ(w, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
}

TEST_P(CzytnikEpp, RodzajTransakcjiIStronaKodowa) {
  // Field 55 (with field 62 for services outside the country) as the transaction type; -1 leaves it to the completion.
  const std::tuple<const char*, const char*, int> przypadki[] = {
      {"1", "0", TTEksport},         {"2", "0", TTWdt},           {"4", "0", TTImportUslug}, {"6", "0", TTWdt},
      {"12", "1", TTUslugiArt100},   {"12", "0", TTUslugiPozaKrajem}, {"20", "0", TTMechanizmPodzielonejPlatnosci},
      {"23", "0", TTOss},            {"13", "0", -1},             {"5", "0", -1},
  };
  std::string t;
  int n = 0;
  for (const auto& [kod, unijny, typ] : przypadki) {
    auto p = dokument("FS", "T" + std::to_string(++n));
    p[55] = kod;
    p[62] = unijny;
    t += naglowek(p);
  }
  EXPECT_EQ(importuj(t), n);
  n = 0;
  for (const auto& [kod, unijny, typ] : przypadki) {
    const Wartosc w = pole("TYP_FAKT", "T" + std::to_string(++n));
    if (typ >= 0) EXPECT_EQ(w, Wartosc(Liczba(typ))) << kod << "/" << unijny;
    else EXPECT_NE(w, Wartosc(Liczba(std::stoi(kod)))) << kod;
  }
  // A file in code page 852 names it in its INFO section.
  plan_.reset();
  plan_ = std::make_unique<PlanImportowania>();
  ASSERT_TRUE(plan_->otworzTabele());
  auto d = dokument("FS", "852/1");
  d[13] = "\"\x9D\xE0" "D" "\x8D\"";  // "ŁÓDŹ" in code page 852
  EXPECT_EQ(plan_->importujEpp(plik("852.epp", "[INFO]\r\n\"1.11\",3,852\r\n\r\n" + naglowek(d)).string()), 1);
  EXPECT_EQ(pole("NAZWA_SKR", "852/1"), Wartosc("ŁÓDŹ"));
}

// A file cut short: the document whose header, or whose lines, the file
// ends inside is not staged, and the end of the import says which and why;
// the documents before it are staged whole.
TEST_P(CzytnikEpp, PlikUcietyNieDajeNiepelnegoDokumentu) {
  const std::string pelny = naglowek(dokument("FS", "1/2024")) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"}) +
                            naglowek(dokument("FS", "2/2024", "200", "246")) + linie({"\"23\",23.0000,200.0000,46.0000,246.0000"});
  // Cut inside the third header, after its number: dates, amounts and currency are lost.
  const std::string trzeci = naglowek(dokument("FZ", "3/2024", "300", "369"));
  EXPECT_EQ(importuj(pelny + trzeci.substr(0, trzeci.find("20240305"))), 2);
  EXPECT_EQ(numery(), "1/2024,2/2024");
  EXPECT_EQ(pole("KWOTA", "2/2024"), N("246"));
  EXPECT_EQ(plan_->uwagiImportu(),
            std::vector<std::string>{"Nie zaimportowano dokumentu FZ 3/2024 (3. w pliku plik.epp): plik kończy się w środku jego "
                                     "nagłówka, więc jest niekompletny."});
  // The notice at the end of the import names it under the count, once.
  plan_->zakonczImportowanie(2);
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 2 dokumenty\n\nNie zaimportowano dokumentu FZ 3/2024 (3. w pliku plik.epp): plik kończy "
                                "się w środku jego nagłówka, więc jest niekompletny.");
  EXPECT_EQ(plan_->uwagiImportu(), std::vector<std::string>{});

  // Cut inside the last line of the second document: its amounts may be lost with it.
  XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
  DbCommit();
  EXPECT_EQ(importuj(pelny.substr(0, pelny.rfind("46.0000"))), 1);
  EXPECT_EQ(numery(), "1/2024");
  EXPECT_EQ(plan_->uwagiImportu(),
            std::vector<std::string>{"Nie zaimportowano dokumentu 2/2024 (2. w pliku plik.epp): plik kończy się w środku jego "
                                     "pozycji, więc jest niekompletny."});
}

// A file cut at a row's end shows no row cut in half: right after the last
// header, or after the caption of its lines. The header's count of
// positions (field 25) tells: the last document of the file that promises
// positions and has no line, or fewer lines missing the header's totals and
// no closing empty line, is not staged. Its lines may be fewer than its
// goods (one line of the VAT table per rate), so the whole documents below
// are staged.
TEST_P(CzytnikEpp, PlikUcietyPoNaglowkuAlboPodpisieLinii) {
  auto pierwsze = [] {
    auto d = dokument("FS", "1/2024");
    d[25] = "1";
    return naglowek(d) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"});
  };
  // The third: 1 000 EUR of an intra-community supply at 0 % of two goods.
  auto trzeci = [](const std::string& netto, const std::string& brutto) {
    auto d = dokument("FS", "3/2024", netto, brutto);
    d[25] = "2";
    d[47] = "\"EUR\"";
    d[55] = "2";
    std::string n = naglowek(d);
    return n.substr(0, n.size() - 2);  // the header's row with its line end, no empty line after
  };
  const std::string kUciety = "Nie zaimportowano dokumentu 3/2024 (2. w pliku plik.epp): plik kończy się w środku jego pozycji, więc jest niekompletny.";
  struct {
    const char* opis;
    std::string reszta;  // after the third header's row
    std::string netto, brutto;
    long zaimportowane;
    std::vector<std::string> uwagi;
  } przypadki[] = {
      {"cut right after the header", "", "1000", "1000", 1, {kUciety}},
      {"cut after the caption of the lines", "[ZAWARTOSC]\r\n", "1000", "1000", 1, {kUciety}},
      {"one of two lines, then cut", "[ZAWARTOSC]\r\n\"ue\",0.0000,600.0000,0.0000,600.0000\r\n", "1000", "1000", 1, {kUciety}},
      {"no lines at all, closed by the empty line", "\r\n[ZAWARTOSC]\r\n\r\n", "1000", "1000", 1, {kUciety}},
      // Whole documents: two goods at one rate are one line of the VAT table.
      {"one line for two goods, closed", "\r\n[ZAWARTOSC]\r\n\"ue\",0.0000,1000.0000,0.0000,1000.0000\r\n\r\n", "1000", "1000", 2, {}},
      {"one line for two goods, no empty line", "\r\n[ZAWARTOSC]\r\n\"ue\",0.0000,1000.0000,0.0000,1000.0000\r\n", "1000", "1000", 2, {}},
      {"a line missing the totals, closed", "\r\n[ZAWARTOSC]\r\n\"ue\",0.0000,600.0000,0.0000,600.0000\r\n\r\n", "1000", "1000", 2, {}},
      {"a section after it", "\r\n[NAGLOWEK]\r\n\"KONTRAHENCI\"\r\n\r\n", "1000", "1000", 2, {}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
    DbCommit();
    EXPECT_EQ(importuj(pierwsze() + trzeci(c.netto, c.brutto) + c.reszta), c.zaimportowane);
    EXPECT_EQ(plan_->uwagiImportu(), c.uwagi);
    plan_->zakonczImportowanie(0);
  }
  // The whole document's amount at 0 %, as its line gives it.
  EXPECT_EQ(pole("NETTO0", "3/2024"), N("1000"));
  EXPECT_EQ(pole("NETTO22", "3/2024"), N("0"));
}

// What the INFO section's code page (field 3) means: 1250, 852, ISO-8859-2
// (28592) and UTF-8 (65001) are read as they say; a page the program does
// not know is no reason to read the letters in another: such a file is
// refused, naming it, unless it has no letter outside ASCII.
TEST_P(CzytnikEpp, StronyKodowe) {
  auto d = dokument("FZ", "7/2024");
  d[13] = "\"LEŚNE\"";
  const std::string tresc = naglowek(d) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"});
  auto info = [](const std::string& strona) { return "[INFO]\r\n\"1.05\",3," + strona + "\r\n\r\n"; };
  struct {
    const char* strona;
    std::optional<StronaKodowa> zapis;  // none: the text as it is (UTF-8)
    long zaimportowane;
    const char* skrot;
    std::string uwaga;
  } przypadki[] = {
      {"1250", StronaKodowa::CP1250, 1, "LEŚNE", ""},
      {"852", StronaKodowa::CP852, 1, "LEŚNE", ""},
      {"28592", StronaKodowa::ISO8859_2, 1, "LEŚNE", ""},
      {"65001", std::nullopt, 1, "LEŚNE", ""},
      {"9999", StronaKodowa::CP1250, 0, "",
       "Nie zaimportowano pliku strona.epp: podaje stronę kodową 9999, której program nie zna (zna 1250, 852, 28592 i 65001), więc jego "
       "polskich liter nie da się odczytać."},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.strona);
    XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
    DbCommit();
    const std::string t = info(c.strona) + tresc;
    EXPECT_EQ(plan_->importujEpp(plik("strona.epp", c.zapis ? ZUtf8(t, *c.zapis) : t).string()), c.zaimportowane);
    if (c.zaimportowane) {
      EXPECT_EQ(pole("NAZWA_SKR", "7/2024"), Wartosc(c.skrot));
    }
    EXPECT_EQ(plan_->uwagiImportu(), c.uwaga.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.uwaga});
    plan_->zakonczImportowanie(0);
  }
  // Nothing but ASCII: no letter depends on the page, so the file is read, with a word.
  XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
  DbCommit();
  EXPECT_EQ(plan_->importujEpp(plik("ascii.epp", info("9999") + naglowek(dokument("FZ", "8/2024"))).string()), 1);
  EXPECT_EQ(plan_->uwagiImportu(), std::vector<std::string>{"Plik ascii.epp podaje stronę kodową 9999, której program nie zna; ma same "
                                                            "znaki ASCII, więc odczytano go bez niej."});
}

// A file that holds nothing, or no EDI++ at all, says what it is rather
// than only that no document came in.
TEST_P(CzytnikEpp, PlikPustyAlboNieEpp) {
  std::string binarny;
  for (int i = 0; i < 2048; ++i) binarny += static_cast<char>(i % 256);
  const struct {
    const char* nazwa;
    std::string tresc;
    std::string uwaga;
  } przypadki[] = {
      {"pusty.epp", "", "Plik pusty.epp jest pusty."},
      {"odstepy.epp", " \r\n\r\n\t", "Plik odstepy.epp jest pusty."},
      {"bom.epp", "\xEF\xBB\xBF", "Plik bom.epp jest pusty."},
      {"binarny.epp", binarny, "Plik binarny.epp nie jest plikiem EDI++: nie ma w nim sekcji [INFO] ani [NAGLOWEK]."},
      {"tekst.epp", "Lp;Numer;Kwota\r\n1;FV 1;123,00\r\n", "Plik tekst.epp nie jest plikiem EDI++: nie ma w nim sekcji [INFO] ani [NAGLOWEK]."},
  };
  for (const auto& c : przypadki) {
    EXPECT_EQ(plan_->importujEpp(plik(c.nazwa, c.tresc).string()), 0) << c.nazwa;
    plan_->zakonczImportowanie(0);
    EXPECT_EQ(dialogi_.ostatni(), "Nie zaimportowano żadnego dokumentu\n\n" + c.uwaga);
  }
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

// One row may cost no more than the format's rows can hold: a header or a
// line over the limit (a note of megabytes) refuses its document, which is
// named; the documents around it are staged.
TEST_P(CzytnikEpp, WierszDluzszyNizFormatPozwala) {
  const std::string dlugi(PLIKEPP::kNajdluzszyWiersz + 1, 'u');
  auto d = dokument("FS", "2/2024");
  d[49] = "\"" + dlugi + "\"";
  const std::string wzor = naglowek(dokument("FS", "1/2024")) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"});
  EXPECT_EQ(importuj(wzor + naglowek(d) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"}) + naglowek(dokument("FS", "3/2024")) +
                     "[ZAWARTOSC]\r\n\"23\",23.0000,100.0000,23.0000,\"" + dlugi + "\"\r\n\r\n" + naglowek(dokument("FS", "4/2024"))),
            2);
  EXPECT_EQ(numery(), "1/2024,4/2024");
  EXPECT_EQ(plan_->uwagiImportu(),
            (std::vector<std::string>{"Nie zaimportowano dokumentu FS 2/2024 (2. w pliku plik.epp): jego nagłówek ma ponad 1 MB, więcej, niż pola "
                                      "dokumentu w tym formacie mogą pomieścić.",
                                      "Nie zaimportowano dokumentu 3/2024 (3. w pliku plik.epp): wiersz jego pozycji ma ponad 1 MB, więcej, niż "
                                      "pola dokumentu w tym formacie mogą pomieścić."}));
}

// Staging writes in proportion to what it stages: the bytes the program
// writes (to the tables, their journals and indexes) while a file of many
// documents comes in, against what the company's folder grows by. A commit
// a row wrote the table's index pages again for every row (some 75 times
// what the data grew by); the rows of a batch write each page once. On
// SQLite: the server writes for PostgreSQL, and DBF appends in place (about
// what it grows by).
class CzytnikEppNaSQLite : public CzytnikEpp {};
INSTANTIATE_TEST_SUITE_P(Magazyn, CzytnikEppNaSQLite, ::testing::Values(RodzajDanych::SQL), [](const auto&) { return "SQL"; });

TEST_P(CzytnikEppNaSQLite, ZapisWProporcjiDoDanych) {
  auto zapisane = [] {
    std::ifstream io("/proc/self/io");
    std::string klucz;
    long long w = 0;
    while (io >> klucz >> w)
      if (klucz == "wchar:") return w;
    return -1LL;
  };
  auto rozmiar = [this] {
    long long w = 0;
    for (const auto& p : fs::recursive_directory_iterator(f_ / "firma"))
      if (p.is_regular_file()) w += static_cast<long long>(p.file_size());
    return w;
  };
  std::string tresc;
  constexpr int kDokumentow = 300;
  for (int i = 1; i <= kDokumentow; ++i) {
    auto d = dokument("FS", std::to_string(i) + "/2024");
    d[13] = "\"KONTRAHENT " + std::to_string(i % 50) + "\"";
    tresc += naglowek(d) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"});
  }
  const fs::path p = plik("duzy.epp", "\xEF\xBB\xBF" + tresc);
  // Measured with the tables closed: what the storage keeps aside (SQLite's log) is then in its files.
  plan_.reset();
  ZamknijWszystkieDane();
  const long long folderPrzed = rozmiar(), przed = zapisane();
  ASSERT_GE(przed, 0);
  plan_ = std::make_unique<PlanImportowania>();
  ASSERT_TRUE(plan_->otworzTabele());
  EXPECT_EQ(plan_->importujEpp(p.string()), kDokumentow);
  plan_.reset();
  ZamknijWszystkieDane();
  const long long ile = zapisane() - przed, przyrost = rozmiar() - folderPrzed;
  EXPECT_GT(przyrost, 0);
  EXPECT_LT(ile, 8 * przyrost) << "zapisano " << ile << " B, dane urosły o " << przyrost << " B";
}

// The same invoice staged again (saved under two names, or sent twice) is
// said at once, not first when it is entered: the same number of the same
// partner (by NIP, or by name without one) already on the list.
TEST_P(CzytnikEpp, TenSamDokumentDrugiRazNaLiscie) {
  auto d = [](const char* numer, const char* skrot, const char* nip) {
    auto p = dokument("FS", numer);
    p[13] = std::string("\"") + skrot + "\"";
    p[18] = std::string("\"") + nip + "\"";
    return naglowek(p) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"});
  };
  EXPECT_EQ(plan_->importujEpp(plik("marzec.epp", d("1/2024", "ALFA", "5260250274") + d("2/2024", "BETA", "")).string()), 2);
  EXPECT_EQ(plan_->uwagiImportu(), std::vector<std::string>{});
  plan_->zakonczImportowanie(2);
  struct {
    const char* opis;
    std::string tresc;
    std::string uwaga;
  } przypadki[] = {
      {"the same document under another name", d("1/2024", "ALFA", "5260250274"),
       "Dokument 1/2024 kontrahenta ALFA jest już na liście dokumentów do importu – sprawdź, czy nie zaimportowano go dwa razy."},
      {"the same NIP under another short name", d("1/2024", "ALFA HANDEL", "526-025-02-74"),
       "Dokument 1/2024 kontrahenta ALFA HANDEL jest już na liście dokumentów do importu – sprawdź, czy nie zaimportowano go dwa razy."},
      {"no NIP: the same short name", d("2/2024", "Beta", ""),
       "Dokument 2/2024 kontrahenta Beta jest już na liście dokumentów do importu – sprawdź, czy nie zaimportowano go dwa razy."},
      {"the same number of another partner", d("1/2024", "GAMMA", "7010001453"), ""},
      {"another number of the same partner", d("3/2024", "ALFA", "5260250274"), ""},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    EXPECT_EQ(plan_->importujEpp(plik("kopia.epp", c.tresc).string()), 1);
    EXPECT_EQ(plan_->uwagiImportu(), c.uwaga.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.uwaga});
    plan_->zakonczImportowanie(1);
  }
}

// A file saved anew in UTF-8 (without a byte order mark) whose INFO still
// names code page 1250 is read as UTF-8, and the import says so.
TEST_P(CzytnikEpp, PlikUtf8ZNaglowkiem1250) {
  auto d = dokument("FS", "1/2024");
  d[13] = "\"WOŁKOWICZ\"";
  d[15] = "\"Łódź\"";
  const std::string tresc = "[INFO]\r\n\"1.05\",3,1250\r\n\r\n" + naglowek(d) + linie({"\"23\",23.0000,100.0000,23.0000,123.0000"});
  EXPECT_EQ(plan_->importujEpp(plik("utf8.epp", tresc).string()), 1);
  EXPECT_EQ(pole("NAZWA_SKR", "1/2024"), Wartosc("WOŁKOWICZ"));
  EXPECT_EQ(pole("MIASTO", "1/2024"), Wartosc("Łódź"));
  EXPECT_EQ(plan_->uwagiImportu(),
            std::vector<std::string>{"Plik utf8.epp jest zapisany w UTF-8, choć podaje stronę kodową 1250 – odczytano go jako UTF-8."});
  // The same text in Windows-1250 is read as the file says, without a word.
  plan_->zakonczImportowanie(0);
  XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
  DbCommit();
  EXPECT_EQ(plan_->importujEpp(plik("cp1250.epp", ZUtf8(tresc, StronaKodowa::CP1250)).string()), 1);
  EXPECT_EQ(pole("NAZWA_SKR", "1/2024"), Wartosc("WOŁKOWICZ"));
  EXPECT_EQ(plan_->uwagiImportu(), std::vector<std::string>{});
}

NA_TRZECH_MAGAZYNACH(CzytnikEpp);
}  // namespace
