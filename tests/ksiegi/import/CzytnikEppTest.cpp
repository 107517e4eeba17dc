// EDI++ files into the staging table, on both storages: the documents of our
// own samples (kinds, numbers, partners, dates, amounts by rate), the totals
// of the header reconciled with VAT lines that disagree with them, kinds
// matched whole, the tax id's prefix, distance sales and JPK markings that
// reach only the rows of the same import.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "ImportTestowy.h"
#include "platform/firma/ObiektyFirmy.h"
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
