// Printouts rendered to PDF and read back as text (pdftotext); the pages are
// also kept as PNG in build/wydruki/ for a person to look at.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/Druki.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"

namespace {

using wsparcie::stronPdf;
using wsparcie::tekstPdf;
using wsparcie::UkladPdf;

// Keeps the pages as PNG for a person to look at.
void doObejrzenia(const std::filesystem::path& p, const std::string& nazwa) {
  std::filesystem::create_directories(KS_WYDRUKI);
  wsparcie::wykonaj({"pdftoppm", "-png", "-r", "60", p.string(), (std::filesystem::path(KS_WYDRUKI) / nazwa).string()});
}

// The amounts printed on the line of a caption, e.g. "Do przeniesienia", one text per
// such line with the amounts joined by "; ".
std::vector<std::string> kwotyPo(const std::string& tekst, const std::string& podpis) {
  std::vector<std::string> w;
  std::regex r(podpis + " +([^\\n]*)");
  std::regex kwota("-?[0-9]{1,3}(?: [0-9]{3})*,[0-9]{2}");
  for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), r); it != std::sregex_iterator(); ++it) {
    std::string linia = (*it)[1], k;
    if (!linia.empty() && (std::isalpha(static_cast<unsigned char>(linia[0])) || linia[0] == '\xC5' || linia[0] == '\xC4')) continue;
    for (auto m = std::sregex_iterator(linia.begin(), linia.end(), kwota); m != std::sregex_iterator(); ++m) k += (k.empty() ? "" : "; ") + m->str();
    w.push_back(k);
  }
  return w;
}

TEST(KwotaDoDruku, TysiaceSpacjaPrzecinekDziesietny) {
  const std::pair<const char*, const char*> przypadki[] = {
      {"0", "0,00"},         {"5.5", "5,50"},           {"1234.5", "1 234,50"},        {"-1234567.891", "-1 234 567,89"},
      {"999.995", "1 000,00"}, {"-0.004", "0,00"},      {"100000", "100 000,00"},      {"0.07", "0,07"}};
  for (auto [k, w] : przypadki) EXPECT_EQ(KwotaDoDruku(Liczba::z(k)), w) << k;
  EXPECT_EQ(KwotaDoDruku(Liczba::z("1234.5678"), 3), "1 234,568");
  EXPECT_EQ(KwotaDoDruku(Liczba::z("1234.5"), 0), "1 235");
  EXPECT_EQ(KwotaDoDruku(Liczba::z("-999.5"), 0), "-1 000");
  EXPECT_EQ(KwotaDoDruku(Liczba::z("-0.05"), 1), "-0,1");
  EXPECT_EQ(KwotaDoDruku(Liczba::z("123456789012.34")), "123 456 789 012,34");
}

TEST(KwotaSlownie, Odmiany) {
  const std::pair<const char*, const char*> przypadki[] = {
      {"0", "zero złotych 00/100"},
      {"1", "jeden złoty 00/100"},
      {"2", "dwa złote 00/100"},
      {"5", "pięć złotych 00/100"},
      {"11", "jedenaście złotych 00/100"},
      {"12", "dwanaście złotych 00/100"},
      {"21", "dwadzieścia jeden złotych 00/100"},
      {"22", "dwadzieścia dwa złote 00/100"},
      {"100", "sto złotych 00/100"},
      {"1000", "jeden tysiąc złotych 00/100"},
      {"1000000", "jeden milion złotych 00/100"},
      {"123.45", "sto dwadzieścia trzy złote 45/100"},
      {"0.07", "zero złotych 07/100"},
      {"-15.5", "minus piętnaście złotych 50/100"},
      {"12000", "dwanaście tysięcy złotych 00/100"},
      {"22000", "dwadzieścia dwa tysiące złotych 00/100"},
      {"2222012.999", "dwa miliony dwieście dwadzieścia dwa tysiące trzynaście złotych 00/100"},
      {"3000000000", "trzy miliardy złotych 00/100"},
      {"514", "pięćset czternaście złotych 00/100"},
  };
  for (auto [k, w] : przypadki) EXPECT_EQ(KwotaSlownie(Liczba::z(k)), w) << k;
  EXPECT_EQ(WywolajFunkcje("KwotaSlownie", std::vector<Wartosc>{Wartosc(Liczba::z("2.01"))}).tekst(), "dwa złote 01/100");
}

class Wydruk_ : public ::testing::Test {
 protected:
  FolderTymczasowy f_;
  NaglowekFirmy firma_{"Przykładowa Spółka Żółw", "5261040828"};
};

// Carried totals: every page after the first starts with what the page before
// carried over, and the last rows add the whole and the year's total.
TEST_F(Wydruk_, PrzeniesieniaMiedzyStronami) {
  OpisWydruku o;
  o.tytul = "Zestawienie próbne";
  o.okres = "marzec 2024";
  SekcjaWydruku s;
  s.kolumny = {{"Lp.", 0.5, Wyrownanie::Prawo}, {"Opis", 3}, {"Kwota", 1, Wyrownanie::Prawo, true}};
  s.przeniesienia = true;
  s.odPoczatkuRoku = std::vector<Liczba>{Liczba::z("1000.00")};
  const int n = 150;
  s.wiersze = [](const std::function<void(const WierszWydruku&)>& f) {
    for (int i = 1; i <= n; ++i) f({std::to_string(i), "Wiersz " + std::to_string(i) + " – część łączna", Liczba::z("1.25")});
  };
  o.sekcje.push_back(s);
  auto p = f_ / "przeniesienia.pdf";
  int stron = Wydruk::doPdf(o, p, firma_);
  doObejrzenia(p, "przeniesienia");
  ASSERT_GE(stron, 3);
  EXPECT_EQ(stronPdf(p), stron);
  std::string poprzednie;
  for (int s = 1; s <= stron; ++s) {
    std::string t = tekstPdf(p, UkladPdf::JakNaStronie, s);
    EXPECT_NE(t.find("Przykładowa Spółka Żółw"), std::string::npos) << s;
    EXPECT_NE(t.find("NIP: 5261040828"), std::string::npos) << s;
    EXPECT_NE(t.find("Zestawienie próbne"), std::string::npos) << s;
    // The table's captions head every page.
    EXPECT_NE(t.find("Opis"), std::string::npos) << s;
    EXPECT_NE(t.find("Kwota"), std::string::npos) << s;
    EXPECT_NE(t.find("Strona " + std::to_string(s) + " z " + std::to_string(stron)), std::string::npos) << s;
    auto z = kwotyPo(t, "Z przeniesienia");
    if (s == 1) {
      EXPECT_TRUE(z.empty());
    } else {
      ASSERT_EQ(z.size(), 1u) << s;
      EXPECT_EQ(z[0], poprzednie) << s;
    }
    auto d = kwotyPo(t, "Do przeniesienia");
    if (s < stron) {
      ASSERT_EQ(d.size(), 1u) << s;
      poprzednie = d[0];
    } else {
      EXPECT_TRUE(d.empty());
    }
  }
  std::string ostatnia = tekstPdf(p, UkladPdf::JakNaStronie, stron);
  EXPECT_EQ(kwotyPo(ostatnia, "Razem"), std::vector<std::string>{"187,50"});
  EXPECT_EQ(kwotyPo(ostatnia, "Razem od początku roku"), std::vector<std::string>{"1 187,50"});
  // Polish letters read back in place among the others.
  EXPECT_NE(ostatnia.find("Wiersz 150 – część łączna"), std::string::npos);
}

TEST_F(Wydruk_, GrupyKolumnINumeryNaglowka) {
  OpisWydruku o;
  o.tytul = "Tytuł";
  o.poziomo = true;
  SekcjaWydruku s;
  s.linie.push_back({"Nagłówek sekcji", true});
  s.kolumny = {{"Data", 1, Wyrownanie::Lewo, false, "", "1"},
               {"sprzedaż", 1, Wyrownanie::Prawo, true, "Przychód", "2"},
               {"pozostałe", 1, Wyrownanie::Prawo, true, "Przychód", "3"}};
  s.wiersze = [](const std::function<void(const WierszWydruku&)>& f) { f({std::string("01.03.2024"), Liczba::z("1234567.80"), Liczba::z("-5")}); };
  o.sekcje.push_back(s);
  auto p = f_ / "grupy.pdf";
  EXPECT_EQ(Wydruk::doPdf(o, p, firma_), 1);
  std::string t = tekstPdf(p);
  for (const char* x : {"Nagłówek sekcji", "Przychód", "sprzedaż", "pozostałe", "1 234 567,80", "-5,00", "Strona 1 z 1"})
    EXPECT_NE(t.find(x), std::string::npos) << x;
  EXPECT_EQ(kwotyPo(t, "Razem"), std::vector<std::string>{"1 234 567,80; -5,00"});
}

TEST_F(Wydruk_, PlikPozaZasiegiemToCzytelnyBlad) {
  OpisWydruku o;
  try {
    Wydruk::doPdf(o, f_ / "brak" / "x.pdf", firma_);
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Nie można zapisać wydruku do pliku " + (f_ / "brak" / "x.pdf").string() + ".");
  }
}

// The book: the statutory columns, the 2026 layout adding the e-invoice number and the tax identifier.
TEST_F(Wydruk_, KsiegaWUkladzieUstawowym) {
  ZadanieDruku z;
  z.formularz = "DRUKUJKPIR";
  // The book's sums before the period by its columns 7 to 17, as its register gives them.
  z.dane = {Wartosc("Podatkowa Księga Przychodów i Rozchodów na marzec"),
            Wartosc::tablica({Wartosc(Liczba::z("100")), Wartosc(Liczba::z("0")), Wartosc(Liczba::z("100")), Wartosc(Liczba::z("0")),
                              Wartosc(Liczba::z("0")), Wartosc(Liczba::z("0")), Wartosc(Liczba::z("0")), Wartosc(Liczba::z("40")),
                              Wartosc(Liczba::z("40")), Wartosc(Liczba::z("0")), Wartosc(Liczba::z("0"))})};
  // The book's column map answers each row's columns (KOLUMNA_n, the totals 9
  // and 15 among them) and its event date.
  z.wiersze = {{{"NR", Wartosc(7)},
                {"DATA_ZDARZENIA_GOSP", Wartosc(Data(2026, 3, 2))},
                {"NUMER_DOK", Wartosc("FV 12/03/2026")},
                {"WEFO_REF", Wartosc("5261040828-20260302-0100A0B1C2D3-E4")},
                {"NIP", Wartosc("5261040828")},
                {"NAZWA_PEL", Wartosc("Odbiorca Sp. z o.o.")},
                {"ADRES", Wartosc("ul. Długa 1")},
                {"KOD", Wartosc("00-001")},
                {"MIASTO", Wartosc("Warszawa")},
                {"OPIS", Wartosc("Sprzedaż usług")},
                {"KOLUMNA_7", Wartosc(Liczba::z("2500.00"))},
                {"KOLUMNA_8", Wartosc(Liczba::z("10.00"))},
                {"KOLUMNA_9", Wartosc(Liczba::z("2510.00"))}},
               {{"NR", Wartosc(8)},
                {"DATA_ZDARZENIA_GOSP", Wartosc(Data(2026, 3, 5))},
                {"NUMER_DOK", Wartosc("FZ 3")},
                {"NAZWA_SKR", Wartosc("Dostawca")},
                {"OPIS", Wartosc("Czynsz")},
                {"KOLUMNA_14", Wartosc(Liczba::z("1200.00"))},
                {"KOLUMNA_15", Wartosc(Liczba::z("1200.00"))}}};
  auto p = f_ / "ksiega.pdf";
  EXPECT_EQ(Wydruk::doPdf(OpisKsiegi(z, 2026), p, firma_), 1);
  doObejrzenia(p, "ksiega-2026");
  std::string t = tekstPdf(p);
  // A long text wraps within its cell rather than lose its end.
  for (const char* x : {"Podatkowa księga przychodów i rozchodów", "na marzec", "Wefo", "5261040828-20", "C2D3-E4", "12/03/2026", "02.03.2026",
                        "Odbiorca Sp. z", "ul. Długa 1,", "Warszawa", "2 500,00", "2 510,00", "1 200,00", "uboczne", "19", "Uwagi"})
    EXPECT_NE(t.find(x), std::string::npos) << x;
  EXPECT_EQ(kwotyPo(t, "Razem okres"), std::vector<std::string>{"2 500,00; 10,00; 2 510,00; 0,00; 0,00; 0,00; 1 200,00; 1 200,00; 0,00; 0,00"});
  EXPECT_EQ(kwotyPo(t, "Razem od początku roku"),
            std::vector<std::string>{"2 600,00; 10,00; 2 610,00; 0,00; 0,00; 0,00; 1 240,00; 1 240,00; 0,00; 0,00"});

  auto p25 = f_ / "ksiega2025.pdf";
  Wydruk::doPdf(OpisKsiegi(z, 2025), p25, firma_);
  doObejrzenia(p25, "ksiega-2025");
  std::string t25 = tekstPdf(p25);
  EXPECT_EQ(t25.find("Wefo"), std::string::npos);
  EXPECT_NE(t25.find("12/03/2026"), std::string::npos);
  EXPECT_NE(t25.find("17"), std::string::npos);
}

// The book's pages are counted from its text cells alone: rows that wrap
// onto several lines (a long description, remarks) move the page breaks, and
// every footer still names the number of pages the file has.
TEST_F(Wydruk_, KsiegaLiczyStronyZWierszamiWieloliniowymi) {
  ZadanieDruku z;
  z.formularz = "DRUKUJKPIR";
  z.dane = {Wartosc("rok 2024")};
  for (int i = 1; i <= 120; ++i) {
    const bool dlugi = i % 3 == 0;
    z.wiersze.push_back({{"NR", Wartosc(i)},
                         {"DATA_ZDARZENIA_GOSP", Wartosc(Data(2024, 3, 1 + i % 28))},
                         {"NUMER_DOK", Wartosc("FV " + std::to_string(i))},
                         {"NAZWA_PEL", Wartosc("Odbiorca")},
                         {"OPIS", Wartosc(dlugi ? "Sprzedaż usług doradczych w zakresie księgowości i podatków" : "Sprzedaż")},
                         {"UWAGI", Wartosc(i % 5 == 0 ? "Korekta do faktury z poprzedniego miesiąca" : "")},
                         {"KOLUMNA_7", Wartosc(Liczba::z("100.00"))},
                         {"KOLUMNA_9", Wartosc(Liczba::z("100.00"))}});
  }
  auto p = f_ / "ksiega-strony.pdf";
  const int stron = Wydruk::doPdf(OpisKsiegi(z, 2024), p, firma_);
  ASSERT_GE(stron, 4);
  EXPECT_EQ(stronPdf(p), stron);
  for (int s : {1, stron}) EXPECT_NE(tekstPdf(p, UkladPdf::JakNaStronie, s).find("Strona " + std::to_string(s) + " z " + std::to_string(stron)), std::string::npos) << s;
  const std::string ostatnia = tekstPdf(p, UkladPdf::JakNaStronie, stron);
  EXPECT_NE(ostatnia.find("Korekta do"), std::string::npos);
  EXPECT_EQ(kwotyPo(ostatnia, "Razem okres"), std::vector<std::string>{"12 000,00; 0,00; 12 000,00; 0,00; 0,00; 0,00; 0,00; 0,00; 0,00; 0,00"});
}

// A partner's name of 77 characters, kept whole on the card, wraps in the
// book's narrow partner column at its spaces, onto as many lines as it needs,
// the row growing to hold them: no word is divided that fits the column
// alone, nothing is cut short. The same for a table of any printout.
TEST_F(Wydruk_, DlugaNazwaZawijanaMiedzySlowami) {
  const std::string nazwa = "Przedsiębiorstwo Handlowo-Usługowe Zbigniew Wiśniewski i Synowie Spółka Jawna";
  ASSERT_EQ(Len(nazwa), 77u);
  // The name's lines, each ended where the text file's line ends.
  auto linieNazwy = [&](const std::string& t, const std::string& poczatek) {
    std::vector<std::string> w;
    std::istringstream in(t);
    std::string l;
    bool w_nazwie = false;
    while (std::getline(in, l)) {
      if (!w_nazwie && l.find(poczatek) != std::string::npos) w_nazwie = true, l = l.substr(l.find(poczatek));
      if (!w_nazwie) continue;
      w.push_back(l);
    }
    return w;
  };
  ZadanieDruku z;
  z.formularz = "DRUKUJKPIR";
  z.dane = {Wartosc("marzec 2026")};
  z.wiersze = {{{"NR", Wartosc(1)},
                {"DATA_ZDARZENIA_GOSP", Wartosc(Data(2026, 3, 2))},
                {"NUMER_DOK", Wartosc("FZ 7")},
                {"NAZWA_PEL", Wartosc(nazwa)},
                {"OPIS", Wartosc("Towar")},
                {"KOLUMNA_10", Wartosc(Liczba::z("100.00"))}},
               {{"NR", Wartosc(2)},
                {"DATA_ZDARZENIA_GOSP", Wartosc(Data(2026, 3, 3))},
                {"NUMER_DOK", Wartosc("FZ 8")},
                {"NAZWA_SKR", Wartosc("Dostawca")},
                {"OPIS", Wartosc("Towar")},
                {"KOLUMNA_10", Wartosc(Liczba::z("50.00"))}}};
  OpisWydruku lista;
  lista.tytul = "Kontrahenci";
  SekcjaWydruku s;
  s.kolumny = {{"Nazwa skrócona", 1}, {"Nazwa pełna", 1}, {"NIP", 1}, {"Miasto", 1}, {"Konto", 1}, {"Uwagi", 3}};
  s.podpisSumy.clear();
  s.wiersze = [&](const std::function<void(const WierszWydruku&)>& f) {
    f({std::string("PHU"), nazwa, std::string("5261040828"), std::string("Kraków"), std::string(""), std::string("")});
    f({std::string("Dostawca"), std::string("Dostawca"), std::string(""), std::string(""), std::string(""), std::string("")});
  };
  lista.sekcje.push_back(s);
  for (int wydruk : {1, 2}) {
    SCOPED_TRACE(wydruk);
    auto p = f_ / ("dluga-nazwa-" + std::to_string(wydruk) + ".pdf");
    EXPECT_EQ(Wydruk::doPdf(wydruk == 1 ? OpisKsiegi(z, 2026) : lista, p, firma_), 1);
    doObejrzenia(p, "dluga-nazwa-" + std::to_string(wydruk));
    const std::string t = tekstPdf(p, UkladPdf::JakWPliku);
    EXPECT_EQ(t.find("…"), std::string::npos) << t;
    // Read line by line from its first word, the name is whole, broken only
    // at its spaces (or after the hyphen of "Handlowo-Usługowe").
    const auto linie = linieNazwy(t, "Przedsiębiorstwo");
    std::string zlozona;
    size_t n = 0;
    for (; n < linie.size() && zlozona.size() < nazwa.size(); ++n) {
      std::string l = linie[n];
      // Only the first line is shared with the row's other cells.
      if (n == 0) l = l.substr(0, l.find(" Towar") == std::string::npos ? l.find(" 5261040828") : l.find(" Towar"));
      zlozona += (zlozona.empty() || zlozona.back() == '-' ? "" : " ") + l;
    }
    EXPECT_EQ(zlozona, nazwa) << t;
    EXPECT_GE(n, 3u) << t;
    // The next row follows the grown one.
    EXPECT_NE(t.find("Dostawca", t.find("Jawna")), std::string::npos) << t;
  }
}

// A viewer's search and copy read the text in the order the file keeps it
// (as `pdftotext -raw` does): words with Polish letters read whole, and a
// row's cells and the totals' captions with their amounts in reading order.
TEST_F(Wydruk_, TekstWKolejnosciCzytania) {
  OpisWydruku o;
  o.tytul = "Kontrahenci";
  SekcjaWydruku s;
  s.kolumny = {{"Nazwa", 2}, {"Adres", 2}, {"Kwota", 1, Wyrownanie::Prawo, true}};
  s.podpisSumy = "Razem zestawienie";
  s.wiersze = [](const std::function<void(const WierszWydruku&)>& f) {
    f({std::string("Przedsiębiorstwo Żółć"), std::string("ul. Długa 5"), Liczba::z("12.50")});
    f({std::string("Spółdzielnia Ślęża"), std::string("ul. Źródlana 7"), Liczba::z("1000")});
    // Characters that may share a glyph with another go out with their text, amid letters that go without.
    f({std::string("Biuro „Łąka” – Nowak"), std::string("pl. Wolności 2 m² §5"), Liczba::z("0.5")});
  };
  o.sekcje.push_back(s);
  auto p = f_ / "kolejnosc.pdf";
  Wydruk::doPdf(o, p, firma_);
  const std::string t = tekstPdf(p, UkladPdf::JakWPliku);
  for (const char* x : {"Przedsiębiorstwo Żółć ul. Długa 5 12,50", "Spółdzielnia Ślęża ul. Źródlana 7 1 000,00",
                        "Biuro „Łąka” – Nowak pl. Wolności 2 m² §5 0,50", "Razem zestawienie 1 013,00", "Przykładowa Spółka Żółw", "Strona 1 z 1"})
    EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
}

// A carried total of a million and more is wider than the book's amount
// column and reaches left past it: the caption moves aside and both read apart.
TEST_F(Wydruk_, PrzeniesienieMilionowOdsunietePodpisy) {
  ZadanieDruku z;
  z.formularz = "DRUKUJKPIR";
  z.dane = {Wartosc("rok 2024")};
  for (int i = 1; i <= 60; ++i)
    z.wiersze.push_back({{"NR", Wartosc(i)},
                         {"DATA_ZDARZENIA_GOSP", Wartosc(Data(2024, 3, 1 + i % 28))},
                         {"NUMER_DOK", Wartosc("FV " + std::to_string(i))},
                         {"OPIS", Wartosc("Sprzedaż")},
                         {"KOLUMNA_7", Wartosc(Liczba::z("55555.55"))},
                         {"KOLUMNA_9", Wartosc(Liczba::z("55555.55"))}});
  auto p = f_ / "ksiega-miliony.pdf";
  const int stron = Wydruk::doPdf(OpisKsiegi(z, 2024), p, firma_);
  doObejrzenia(p, "ksiega-miliony");
  ASSERT_GE(stron, 2);
  const std::string d = tekstPdf(p, UkladPdf::JakNaStronie, 1), n = tekstPdf(p, UkladPdf::JakNaStronie, 2);
  const auto doPrzeniesienia = kwotyPo(d, "Do przeniesienia"), zPrzeniesienia = kwotyPo(n, "Z przeniesienia");
  ASSERT_EQ(doPrzeniesienia.size(), 1u) << d;
  ASSERT_EQ(zPrzeniesienia.size(), 1u) << n;
  EXPECT_EQ(zPrzeniesienia, doPrzeniesienia);
  // Seven figures: the first column's carried amount is a million and more.
  EXPECT_TRUE(std::regex_search(zPrzeniesienia[0], std::regex("^[0-9] [0-9]{3} [0-9]{3},[0-9]{2};"))) << zPrzeniesienia[0];
  const std::string raw = tekstPdf(p, UkladPdf::JakWPliku, 2);
  EXPECT_NE(raw.find("Z przeniesienia " + zPrzeniesienia[0].substr(0, zPrzeniesienia[0].find(';'))), std::string::npos) << raw;
  // A total wider than its column stays within its cell: it does not run
  // into the amount before it ("0,002 055 555,35").
  for (const auto* t : {&d, &n}) EXPECT_FALSE(std::regex_search(*t, std::regex(",[0-9]{3}"))) << *t;
  const auto razem = kwotyPo(d, "Razem strona");
  ASSERT_EQ(razem.size(), 1u) << d;
  EXPECT_NE(razem[0].find("; " + doPrzeniesienia[0].substr(0, doPrzeniesienia[0].find(';'))), std::string::npos) << razem[0];
}

// A year's book runs to tens of thousands of entries: the entry number is
// wider than the book's "Lp." column, and reads whole on its row in either
// layout, the row one line high, so the pages are as many as with numbers of
// one figure.
TEST_F(Wydruk_, NumerWpisuCalyWWierszu) {
  auto wpisy = [](std::initializer_list<int> numery) {
    ZadanieDruku z;
    z.formularz = "DRUKUJKPIR";
    z.dane = {Wartosc("rok 2024")};
    for (int nr : numery)
      z.wiersze.push_back({{"NR", Wartosc(nr)},
                           {"DATA_ZDARZENIA_GOSP", Wartosc(Data(2024, 3, 2))},
                           {"NUMER_DOK", Wartosc("FV " + std::to_string(nr % 100))},
                           {"OPIS", Wartosc("Sprzedaż")},
                           {"KOLUMNA_7", Wartosc(Liczba::z("100.00"))},
                           {"KOLUMNA_9", Wartosc(Liczba::z("100.00"))}});
    return z;
  };
  const ZadanieDruku z = wpisy({9999, 10000, 123456});
  for (int rok : {2024, 2026}) {
    auto p = f_ / ("numery-" + std::to_string(rok) + ".pdf");
    EXPECT_EQ(Wydruk::doPdf(OpisKsiegi(z, rok), p, firma_), 1);
    doObejrzenia(p, "ksiega-numery-" + std::to_string(rok));
    const std::string t = tekstPdf(p, UkladPdf::JakWPliku);
    for (const char* x : {"\n9999 02.03.2024 FV 99 Sprzedaż 100,00 100,00\n", "\n10000 02.03.2024 FV 0 Sprzedaż 100,00 100,00\n",
                          "\n123456 02.03.2024 FV 56 Sprzedaż 100,00 100,00\n"})
      EXPECT_NE(t.find(x), std::string::npos) << rok << ": " << x << "\n" << t;
  }
  std::vector<int> male, duze;
  for (int i = 1; i <= 60; ++i) male.push_back(i), duze.push_back(123400 + i);
  auto strony = [&](const std::vector<int>& numery) {
    ZadanieDruku z = wpisy({});
    for (int nr : numery) z.wiersze.push_back(wpisy({nr}).wiersze[0]);
    return Wydruk::doPdf(OpisKsiegi(z, 2024), f_ / "strony.pdf", firma_);
  };
  const int stron = strony(male);
  EXPECT_GE(stron, 2);
  EXPECT_EQ(strony(duze), stron);
}

// A number column's cell is never wrapped, whatever its width: one wider
// than its cell is condensed to fit, left or centred ones that fit keep
// their place, and a text cell beside it still wraps.
TEST_F(Wydruk_, KolumnaLiczbowaNieZawija) {
  OpisWydruku o;
  o.tytul = "Numery";
  SekcjaWydruku s;
  KolumnaWydruku numer("Nr", 0.3, Wyrownanie::Srodek);
  numer.liczbowa = true;
  s.kolumny = {KolumnaWydruku::lp(0.25), numer, {"Opis", 1}, {"Kwota", 1, Wyrownanie::Prawo}};
  s.podpisSumy.clear();
  s.wiersze = [](const std::function<void(const WierszWydruku&)>& f) {
    f({std::string("1234567890123"), std::string("7"), std::string("krótki"), Liczba::z("1")});
    f({std::string("12"), std::string("98765432101234"), std::string("słowo słowo słowo słowo słowo słowo słowo"), Liczba::z("2")});
  };
  o.sekcje.push_back(s);
  auto p = f_ / "liczbowa.pdf";
  EXPECT_EQ(Wydruk::doPdf(o, p, firma_), 1);
  doObejrzenia(p, "kolumna-liczbowa");
  const std::string t = tekstPdf(p, UkladPdf::JakWPliku);
  for (const char* x : {"\n1234567890123 7 krótki 1,00\n", "\n12 98765432101234 słowo słowo"})
    EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
}

// The file opens in poppler without a warning, and reads back as printed:
// Polish letters in every font, a character no font has (drawn as the
// font's mark for a missing glyph, read as itself), an amount condensed to
// its cell, the title in the file's information.
TEST_F(Wydruk_, PlikCzytanyBezOstrzezen) {
  OpisWydruku o;
  o.tytul = "Zażółć gęślą jaźń";
  o.okres = "Źdźbło 中文";
  SekcjaWydruku s;
  s.linie.push_back({"Łódź, ul. Świętokrzyska 5", true});
  s.kolumny = {{"Opis", 2}, {"Kwota", 0.2, Wyrownanie::Prawo, true}};
  s.podpisSumy = "Razem ąę";
  s.wiersze = [](const std::function<void(const WierszWydruku&)>& f) {
    f({std::string("Gęś 中 i ﬁrma"), Liczba::z("123456789.12")});
    f({std::string("ÓŚĆ óść"), Liczba::z("0.01")});
  };
  o.sekcje.push_back(s);
  auto p = f_ / "czytany.pdf";
  EXPECT_EQ(Wydruk::doPdf(o, p, firma_), 1);
  doObejrzenia(p, "czytany");
  const auto czytanie = wsparcie::wykonaj({"pdftotext", "-raw", p.string(), (f_ / "czytany.txt").string()});
  EXPECT_EQ(czytanie.out + czytanie.err, "");
  std::ifstream f(f_ / "czytany.txt");
  const std::string t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  for (const char* x : {"Przykładowa Spółka Żółw\n", "\nZażółć gęślą jaźń\n", "\nŹdźbło 中文\n", "\nŁódź, ul. Świętokrzyska 5\n",
                        "\nGęś 中 i ﬁrma 123 456 789,12\n", "\nÓŚĆ óść 0,01\n", "\nRazem ąę 123 456 789,13\n", "\nStrona 1 z 1\n"})
    EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
  EXPECT_NE(wsparcie::wykonaj({"pdfinfo", p.string()}).out.find("Title:           Zażółć gęślą jaźń\n"), std::string::npos);
}

// A printout in a folder whose name a shell would misread (quotes, a
// variable, a command) reads back: the reading programs get the path as it is.
TEST_F(Wydruk_, OdczytZFolderuZeZnakamiPowloki) {
  const auto folder = f_ / "Klient \"Żak\" i 'syn' $HOME; `false` ";
  std::filesystem::create_directories(folder);
  OpisWydruku o;
  o.tytul = "Zestawienie w folderze";
  SekcjaWydruku s;
  s.linie = {{"Treść strony"}};
  o.sekcje.push_back(s);
  const auto p = folder / "wydruk.pdf";
  EXPECT_EQ(Wydruk::doPdf(o, p, firma_), 1);
  EXPECT_EQ(stronPdf(p), 1);
  const std::string t = tekstPdf(p, UkladPdf::JakWPliku);
  for (const char* x : {"\nZestawienie w folderze\n", "\nTreść strony\n"}) EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
  EXPECT_EQ(stronPdf(folder / "nie-ma.pdf"), -1);
}

// The exit code, the output and the error output come apart, whichever the
// program fills first, and a program that cannot start says so.
TEST(Polecenie, KodWyjscieIBledyOsobno) {
  const auto w = wsparcie::wykonaj({"sh", "-c", "head -c 200000 /dev/zero | tr '\\0' e >&2; printf 'wyjście'; exit 3"});
  EXPECT_EQ(w.kod, 3);
  EXPECT_EQ(w.out, "wyjście");
  EXPECT_EQ(w.err, std::string(200000, 'e'));
  const auto brak = wsparcie::wykonaj({"nie-ma-takiego-programu", "x"});
  EXPECT_EQ(brak.kod, 127);
  EXPECT_EQ(brak.out, "");
  EXPECT_EQ(brak.err, std::string("Nie można uruchomić nie-ma-takiego-programu: ") + std::strerror(ENOENT) + "\n");
}

// A file that cannot be put in its place leaves nothing half-written.
TEST_F(Wydruk_, NieudanyZapisNieZostawiaPliku) {
  OpisWydruku o;
  o.tytul = "Próba";
  std::filesystem::create_directories(f_ / "zajety.pdf" / "w");
  try {
    Wydruk::doPdf(o, f_ / "zajety.pdf", firma_);
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Nie można zapisać wydruku do pliku " + (f_ / "zajety.pdf").string() + ".");
  }
  std::vector<std::string> pliki;
  for (const auto& w : std::filesystem::directory_iterator(f_.sciezka())) pliki.push_back(w.path().filename().string());
  EXPECT_EQ(pliki, std::vector<std::string>{"zajety.pdf"});
}

// Print functions through the PDF service, from the company's tables.
class DrukiPdf_ : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    Druki::ustawSerwis(serwis_);
  }
  void TearDown() override {
    Druki::ustawSerwis(nullptr);
    FirmaTestowa::TearDown();
  }
  FolderTymczasowy wyj_;
  std::shared_ptr<SerwisPdf> serwis_ = std::make_shared<SerwisPdf>(wyj_ / "wydruk.pdf");
  DialogiSkryptowe dialogi_;
};

TEST_P(DrukiPdf_, DziennikIDokumentyWgKont) {
  wpis("DZIENNIK", {{"NUMER_DOK", "FV 1"}, {"DATA", Data(2024, 3, 1)}, {"NAZWA_SKR", "Alfa"}, {"KONTO", "700"}, {"KSIEGA", 7},
                    {"NETTO22", Liczba::z("1000.00")}, {"VAT22", Liczba::z("230.00")}, {"BRUTTO", Liczba::z("1230.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "FZ 2"}, {"DATA", Data(2024, 3, 4)}, {"NAZWA_SKR", "Beta"}, {"KONTO", "400"}, {"KSIEGA", 13},
                    {"NETTO22", Liczba::z("100.00")}, {"VAT22", Liczba::z("23.00")}, {"BRUTTO", Liczba::z("123.00")}});
  OTWORZZBIOR("DZIENNIK");
  DbGoBottom();
  long przed = RecNo();
  WywolajFunkcje("DRUKUJDZIENNIK", std::vector<Wartosc>{Wartosc("Dziennik – marzec 2024")});
  WywolajFunkcje("DRUKUJDOKUMENTYWGKONTKSIEGOWYCH", std::vector<Wartosc>{Wartosc("Dziennik – marzec 2024")});
  EXPECT_EQ(RecNo(), przed);
  ZamknijZbior();
  ASSERT_EQ(serwis_->pliki.size(), 2u);
  EXPECT_EQ(serwis_->pliki[1].filename(), "wydruk-2.pdf");
  doObejrzenia(serwis_->pliki[0], "dziennik");
  std::string t = tekstPdf(serwis_->pliki[0]);
  for (const char* x : {"Dziennik dokumentów zaksięgowanych", "Dziennik – marzec 2024", "Firma testowa", "FV 1", "Alfa", "01.03.2024", "FZ 2"})
    EXPECT_NE(t.find(x), std::string::npos) << x;
  EXPECT_EQ(kwotyPo(t, "Razem"), std::vector<std::string>{"1 100,00; 253,00; 1 353,00"});
  std::string k = tekstPdf(serwis_->pliki[1]);
  auto konto400 = k.find("Konto 400"), konto700 = k.find("Konto 700");
  ASSERT_NE(konto400, std::string::npos);
  ASSERT_NE(konto700, std::string::npos);
  EXPECT_LT(konto400, konto700);
  EXPECT_EQ(kwotyPo(k, "Razem konto"), (std::vector<std::string>{"100,00; 23,00; 123,00", "1 000,00; 230,00; 1 230,00"}));
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

// Wherever the area stands (first row, a middle one, past the end), the
// printout starts from its first row, prints each once and leaves it there.
TEST_P(DrukiPdf_, WierszeObszaruOdPierwszegoGdziekolwiekStoi) {
  for (const char* n : {"FV 1", "FV 2", "FV 3"})
    wpis("DZIENNIK", {{"NUMER_DOK", n}, {"DATA", Data(2024, 3, 1)}, {"NAZWA_SKR", "Alfa"}, {"KONTO", "700"}, {"KSIEGA", 7},
                      {"BRUTTO", Liczba::z("100.00")}});
  OTWORZZBIOR("DZIENNIK");
  for (int krokow : {0, 1, 3}) {
    DbGoTop();
    DbSkip(krokow);
    const long przed = RecNo();
    const bool eof = Eof();
    DRUKUJDZIENNIK(Wartosc("Dziennik"));
    EXPECT_EQ(RecNo(), przed) << krokow;
    EXPECT_EQ(Eof(), eof) << krokow;
    ASSERT_FALSE(serwis_->pliki.empty());
    const std::string t = tekstPdf(serwis_->pliki.back());
    const auto p1 = t.find("FV 1"), p2 = t.find("FV 2"), p3 = t.find("FV 3");
    ASSERT_NE(p1, std::string::npos) << krokow;
    EXPECT_LT(p1, p2) << krokow;
    EXPECT_LT(p2, p3) << krokow;
    EXPECT_EQ(t.find("FV 1", p1 + 1), std::string::npos) << krokow;
    EXPECT_EQ(kwotyPo(t, "Razem"), std::vector<std::string>{"0,00; 0,00; 300,00"}) << krokow;
  }
  ZamknijZbior();
}

// The book from stored entries: each column takes the book value of the entry
// (net of deductible VAT, a split shared in proportion, the tax-cost share of
// a car's costs), and the period's totals add them up column by column.
TEST_P(DrukiPdf_, KsiegaZWpisowWartosciKsiegowe) {
  wpis("DZIENNIK", {{"NUMER_DOK", "FV 1"}, {"DATA", Data(2024, 3, 1)}, {"KSIEGA", 7}, {"REJESTR", 1}, {"NETTO22", Liczba::z("1000.00")},
                    {"VAT22", Liczba::z("230.00")}, {"BRUTTO", Liczba::z("1230.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "FZ 2"}, {"DATA", Data(2024, 3, 2)}, {"KSIEGA", 10}, {"REJESTR", 2}, {"NETTO22", Liczba::z("200.00")},
                    {"VAT22", Liczba::z("46.00")}, {"BRUTTO", Liczba::z("246.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "FZ 3"}, {"DATA", Data(2024, 3, 3)}, {"KSIEGA", 11}, {"REJESTR", 2}, {"NETTO22", Liczba::z("100.00")},
                    {"VAT22", Liczba::z("23.00")}, {"BRUTTO", Liczba::z("123.00")}, {"K_11", Liczba::z("100.00")}, {"K_14", Liczba::z("23.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "RK 4"}, {"DATA", Data(2024, 3, 4)}, {"KSIEGA", 14}, {"BRUTTO", Liczba::z("200.00")}, {"BEZKUP_P", Liczba::z("25")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "LP 5"}, {"DATA", Data(2024, 3, 5)}, {"KSIEGA", 13}, {"BRUTTO", Liczba::z("3000.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "IN 6"}, {"DATA", Data(2024, 3, 6)}, {"KSIEGA", 16}, {"BRUTTO", Liczba::z("50.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "BR 7"}, {"DATA", Data(2024, 3, 7)}, {"KSIEGA", 17}, {"BRUTTO", Liczba::z("70.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "PP 8"}, {"DATA", Data(2024, 3, 8)}, {"KSIEGA", 8}, {"BRUTTO", Liczba::z("12.34")}});
  OTWORZZBIOR("DZIENNIK");
  DRUKUJKPIR(Wartosc("marzec 2024"));
  ZamknijZbior();
  ASSERT_EQ(serwis_->pliki.size(), 1u);
  doObejrzenia(serwis_->pliki[0], "ksiega-z-wpisow");
  const std::string t = tekstPdf(serwis_->pliki[0]);
  // Each row's amounts: FZ 3 splits its net 100,00 over columns 11 and 14 as 100:23.
  const std::pair<const char*, const char*> wiersze[] = {{"FV 1", "1 000,00; 1 000,00"}, {"FZ 2", "200,00"},           {"FZ 3", "81,30; 18,70; 18,70"},
                                                         {"RK 4", "150,00; 150,00"},      {"LP 5", "3 000,00; 3 000,00"}, {"IN 6", "50,00"},
                                                         {"BR 7", "70,00"},               {"PP 8", "12,34; 12,34"}};
  for (const auto& [numer, kwoty] : wiersze) EXPECT_EQ(kwotyPo(t, numer), std::vector<std::string>{kwoty}) << numer;
  EXPECT_EQ(kwotyPo(t, "Razem okres"),
            std::vector<std::string>{"1 000,00; 12,34; 1 012,34; 200,00; 81,30; 3 000,00; 168,70; 3 168,70; 50,00; 70,00"});
}

TEST_P(DrukiPdf_, DowodWewnetrznyZKwotaSlownie) {
  wpis("WPISY", {{"NUMER_DOK", "DW 1/2024"}, {"DATA", Data(2024, 3, 10)}, {"OPIS", "Zużycie materiałów"}, {"NETTO22", Liczba::z("100.00")},
                 {"VAT22", Liczba::z("23.00")}, {"BRUTTO", Liczba::z("123.00")}, {"K_13", Liczba::z("100.00")}});
  OTWORZZBIOR("WPISY");
  DRUKUJDOKUMENTWEWNETRZNY(Wartosc(false), Wartosc::tablica({}), Wartosc(), Wartosc());
  ZamknijZbior();
  ASSERT_EQ(serwis_->pliki.size(), 1u);
  doObejrzenia(serwis_->pliki[0], "dowod-wewnetrzny");
  std::string t = tekstPdf(serwis_->pliki[0]);
  for (const char* x : {"Dowód wewnętrzny nr DW 1/2024", "Data wystawienia: 10.03.2024", "Opis: Zużycie materiałów", "Kolumna 13",
                        "Razem: 123,00 zł", "Słownie: sto dwadzieścia trzy złote 00/100", "Wystawił:"})
    EXPECT_NE(t.find(x), std::string::npos) << x;
}

TEST_P(DrukiPdf_, ZestawienieIStruktura) {
  auto trzy = [](const char* a, const char* b, const char* c) {
    return Wartosc::tablica({Wartosc(Liczba::z(a)), Wartosc(Liczba::z(b)), Wartosc(Liczba::z(c))});
  };
  DrukujDziennikZestawienie(Wartosc("Dziennik"), trzy("1230", "1000", "230"), trzy("123", "100", "23"), trzy("0", "0", "0"),
                            trzy("1107", "900", "207"));
  Tablica miesiace;
  for (int m = 1; m <= 12; ++m) {
    Tablica wiersze;
    for (int r = 1; r <= 7; ++r) {
      Tablica k{Wartosc(r == 1 ? "            Brutto" : "  Nabycie    Netto"), Wartosc()};
      for (int c = 3; c <= 12; ++c) k.push_back(c == 7 && r == 3 ? Wartosc("") : Wartosc(Liczba(m * 100 + c)));
      wiersze.push_back(Wartosc(std::move(k)));
    }
    miesiace.push_back(Wartosc(std::move(wiersze)));
  }
  Tablica sumy;
  for (int m = 1; m <= 12; ++m) sumy.push_back(trzy("10", "8", "2"));
  WywolajFunkcje("DrukujStrukture", std::vector<Wartosc>{Wartosc(3), Wartosc(std::move(miesiace)), Wartosc(std::move(sumy))});
  ASSERT_EQ(serwis_->pliki.size(), 2u);
  std::string z = tekstPdf(serwis_->pliki[0]);
  EXPECT_EQ(kwotyPo(z, "Dochód"), std::vector<std::string>{"1 107,00; 900,00; 207,00"});
  EXPECT_EQ(kwotyPo(z, "Poza bilansem"), std::vector<std::string>{"0,00; 0,00; 0,00"});
  doObejrzenia(serwis_->pliki[1], "struktura");
  std::string s = tekstPdf(serwis_->pliki[1]);
  for (const char* x : {"Struktura rejestru", "Marzec 2024", "Nabycie Netto", "Zwolnione", "303,00", "312,00", "Razem brutto: 10,00", "Razem VAT: 2,00"})
    EXPECT_NE(s.find(x), std::string::npos) << x;
  EXPECT_EQ(s.find("403,00"), std::string::npos);
}

TEST_P(DrukiPdf_, NieznanyFormularzIZlyFolderToKomunikat) {
  Druki::drukuj("DrukujCosNieznanego", {}, Druki::Wiersze::Brak);
  EXPECT_EQ(dialogi_.ostatni(), "Wydruk DrukujCosNieznanego nie jest dostępny w tym programie.");
  auto zly = std::make_shared<SerwisPdf>(wyj_ / "brak" / "w.pdf");
  Druki::ustawSerwis(zly);
  DrukujDziennikZestawienie(Wartosc("x"), Wartosc(), Wartosc(), Wartosc(), Wartosc());
  EXPECT_EQ(dialogi_.ostatni(), "Nie udało się przygotować wydruku: Nie można zapisać wydruku do pliku " + (wyj_ / "brak" / "w.pdf").string() +
                                    ".\nSprawdź, czy folder wydruku istnieje i można w nim zapisywać.");
  EXPECT_TRUE(zly->pliki.empty());
}

TEST_P(DrukiPdf_, DrukowaniePlikowJednymZadaniem) {
  {
    std::ofstream t(wyj_ / "notatka.txt");
    t << "Pierwsza linia załącznika\nDruga linia\n";
    std::ofstream d(wyj_ / "umowa.doc");
    d << "x";
  }
  OpisWydruku o;
  o.tytul = "Załączony PDF";
  SekcjaWydruku s;
  s.linie = {{"Treść strony PDF"}};
  o.sekcje.push_back(s);
  Wydruk::doPdf(o, wyj_ / "zal.pdf", NaglowekFirmy{});
  wsparcie::wykonaj({"pdftoppm", "-png", "-r", "20", "-singlefile", (wyj_ / "zal.pdf").string(), (wyj_ / "obraz").string()});
  ASSERT_TRUE(std::filesystem::exists(wyj_ / "obraz.png"));
  Tablica pliki{Wartosc((wyj_ / "zal.pdf").string()), Wartosc((wyj_ / "notatka.txt").string()), Wartosc((wyj_ / "obraz.png").string()),
                Wartosc((wyj_ / "umowa.doc").string()), Wartosc((wyj_ / "nie-ma.pdf").string())};
  EXPECT_TRUE(WywolajFunkcje("DRUKUJPLIKI", std::vector<Wartosc>{Wartosc(std::move(pliki)), Wartosc("Załączniki")}).logicznaLub(false));
  EXPECT_EQ(dialogi_.ostatni(), "Nie można wydrukować plików: umowa.doc, nie-ma.pdf. Drukowane są pliki PDF, PNG i tekstowe.");
  ASSERT_EQ(serwis_->pliki.size(), 1u);
  EXPECT_EQ(stronPdf(serwis_->pliki[0]), 3);
  std::string t = tekstPdf(serwis_->pliki[0]);
  EXPECT_NE(t.find("Treść strony PDF"), std::string::npos);
  EXPECT_NE(t.find("Pierwsza linia załącznika"), std::string::npos);
  EXPECT_FALSE(WywolajFunkcje("DRUKUJPLIKI", std::vector<Wartosc>{Wartosc::tablica({}), Wartosc("Załączniki")}).logicznaLub(true));
  EXPECT_EQ(serwis_->pliki.size(), 1u);
}

NA_TRZECH_MAGAZYNACH(DrukiPdf_);
}  // namespace

namespace {
int drukujFormularz(const ZadanieDruku& z, const std::filesystem::path& p) {
  const Formularz* f = Formularze::znajdz(z.formularz);
  return f ? (*f)(z, p) : -1;
}
}  // namespace

// Both mileage records: the general one values each trip, the VAT one keeps
// the odometer readings the VAT act asks for; the list's header comes with the job.
TEST_F(Wydruk_, EwidencjePrzebieguPojazdu) {
  auto naglowek = [](int rodzaj) {
    return Wartosc::tablica({Wartosc("1"), Wartosc("WX 12345"), Wartosc(rodzaj), Wartosc("Skoda Octavia"),
                             Wartosc("samochód osobowy o pojemności skokowej silnika powyżej 900 cm³"), Wartosc("Jan Nowak"),
                             Wartosc(Data(2024, 3, 1)), Wartosc(Liczba::z("15000")), Wartosc(false), Wartosc(Data()), Wartosc(3),
                             Wartosc(Liczba::z("15132.50"))});
  };
  auto przejazd = [](int d, const char* cel, const char* trasa, const char* km, const char* licznik, const char* stawka, const char* wartosc) {
    return std::map<std::string, Wartosc>{{"DATA_PRZ", Wartosc(Data(2024, 3, d))}, {"CEL", Wartosc(cel)},          {"TRASA", Wartosc(trasa)},
                                          {"ODLEGLOSC", Wartosc(Liczba::z(km))},   {"LICZNIK_K", Wartosc(Liczba::z(licznik))},
                                          {"KIEROWCA", Wartosc("Jan Nowak")},      {"STAWKA", Wartosc(Liczba::z(stawka))},
                                          {"WARTOSC", Wartosc(Liczba::z(wartosc))}};
  };
  ZadanieDruku z;
  z.wiersze = {przejazd(4, "Dostawa mebli", "Warszawa - Radom", "102.50", "15102.50", "1.15", "117.88"),
               przejazd(12, "Spotkanie z klientem", "Radom - Warszawa", "30.00", "15132.50", "1.15", "34.50")};

  z.formularz = "DRUKUJPRZEJAZDY";
  z.dane = {naglowek(0)};
  auto p = f_ / "przejazdy.pdf";
  EXPECT_EQ(drukujFormularz(z, p), 1);
  doObejrzenia(p, "przejazdy");
  std::string t = tekstPdf(p);
  for (const char* x : {"Ewidencja przebiegu pojazdu", "Numer rejestracyjny pojazdu: WX 12345, Skoda Octavia", "powyżej 900 cm³",
                        "Osoba używająca pojazdu: Jan Nowak", "Ewidencja nr 1, prowadzona od 01.03.2024", "Warszawa - Radom", "1,1500",
                        "Podpis podatnika (pracodawcy)"})
    EXPECT_NE(t.find(x), std::string::npos) << x;
  EXPECT_EQ(kwotyPo(t, "Razem"), std::vector<std::string>{"132,50; 152,38"});

  z.formularz = "DRUKUJPRZEJAZDYDLAPOTRZEBVAT";
  z.dane = {naglowek(1)};
  auto v = f_ / "przejazdy-vat.pdf";
  EXPECT_EQ(drukujFormularz(z, v), 1);
  doObejrzenia(v, "przejazdy-vat");
  std::string tv = tekstPdf(v);
  for (const char* x : {"Ewidencja przebiegu pojazdu dla potrzeb VAT", "stan licznika na dzień rozpoczęcia: 15 000,00 km", "15 102,50",
                        "Stan licznika na koniec okresu: 15 132,50 km", "Liczba kilometrów przejechanych od rozpoczęcia ewidencji: 132,50 km",
                        "Jan Nowak"})
    EXPECT_NE(tv.find(x), std::string::npos) << x;
  EXPECT_EQ(tv.find("1,1500"), std::string::npos);
  EXPECT_EQ(kwotyPo(tv, "Razem"), std::vector<std::string>{"132,50"});

  // A job without the list's header is refused with a message, nothing written.
  z.dane.clear();
  EXPECT_THROW(drukujFormularz(z, f_ / "bez.pdf"), BladWykonania);
}

// The stock-takings of the year: the opening one first, a month's closing one by its month, no total.
TEST_F(Wydruk_, InwentaryzacjeRoku) {
  ZadanieDruku z;
  z.formularz = "DrukujInwentaryzacje";
  z.dane = {Wartosc::tablica({Wartosc::tablica({Wartosc(Data(2024, 1, 1)), Wartosc(Liczba::z("15000")), Wartosc(true)}),
                              Wartosc::tablica({Wartosc(Data(2024, 6, 15)), Wartosc(Liczba::z("8200.5")), Wartosc(false)}),
                              Wartosc::tablica({Wartosc(Data(2024, 12, 31)), Wartosc(Liczba::z("12345.67")), Wartosc(true)})})};
  auto p = f_ / "inwentaryzacja.pdf";
  EXPECT_EQ(drukujFormularz(z, p), 1);
  doObejrzenia(p, "inwentaryzacja");
  std::string t = tekstPdf(p);
  for (const char* x : {"Inwentaryzacja – spisy z natury", "Inwentaryzacja początkowa", "01.01.2024", "15 000,00", "Inwentaryzacja w ciągu miesiąca",
                        "8 200,50", "12 345,67", "Sporządził:"})
    EXPECT_NE(t.find(x), std::string::npos) << x;
  EXPECT_EQ(t.find("Razem"), std::string::npos);

  z.dane = {Wartosc(Tablica{})};
  EXPECT_EQ(drukujFormularz(z, p), 1);
  EXPECT_NE(tekstPdf(p).find("Brak inwentaryzacji w roku"), std::string::npos);
}
