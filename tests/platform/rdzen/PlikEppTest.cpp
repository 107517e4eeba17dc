#include <gtest/gtest.h>

#include "platform/Rdzen.h"
#include "platform/runtime/Kodowanie.h"
#include "support/PoNazwie.h"

namespace {
const std::string kPrzyklad = std::string(KS_DANE_TESTOW) + "/import/przyklad.epp";

std::string tekst(const Wartosc& w) { return w.tekst(); }
}  // namespace

// The walk a reader makes over the sample: sections in order, one-row
// sections read at once, content rows one by one, a named step that stops
// at the next header, and fields by position with their types.
TEST(PlikEpp, PrzykladowyPlikKrokPoKroku) {
  PLIKEPP p(kPrzyklad);
  ASSERT_TRUE(p.wczytaj());
  ASSERT_TRUE(p.nastepnaSekcja());
  EXPECT_EQ(p.sekcja(), "INFO");
  EXPECT_EQ(tekst(p.Pole(3)), "1250");
  EXPECT_EQ(tekst(p.Pole(8)), "Łódź");
  p.kodowanie = "Windows-1250";

  ASSERT_TRUE(p.nastepnaSekcja());
  EXPECT_EQ(p.sekcja(), "NAGLOWEK");
  EXPECT_EQ(tekst(p.Pole(1)), "FS");
  EXPECT_EQ(p.Pole(2, "N"), Wartosc(1));
  EXPECT_EQ(tekst(p.Pole(5, "C", 40)), "12/2024");
  EXPECT_EQ(tekst(p.Pole(13, "C", 3)), "Żuraw") << "kept whole whatever the width the format gives it";
  EXPECT_EQ(tekst(p.Pole(14, "C", 100)), "Usługi \"Żuraw\"\r\nJan Kowalski");
  EXPECT_EQ(p.Pole(22, "D"), Wartosc(Data(2024, 1, 15)));
  EXPECT_EQ(tekst(p.Pole(24)), "");
  EXPECT_EQ(p.Pole(24, "D"), Wartosc(Data()));
  EXPECT_EQ(p.Pole(30, "N"), Wartosc(Liczba::z("1388")));
  EXPECT_EQ(tekst(p.Pole(50, "C", 50)), "Notatka, z przecinkiem");
  EXPECT_EQ(p.Pole(62, "N"), Wartosc(0));
  EXPECT_EQ(tekst(p.Pole(63)), "") << "a field the row lacks";
  EXPECT_EQ(p.Pole(63, "N"), Wartosc(0));

  std::vector<std::string> stawki;
  while (p.nastepnaSekcja("ZAWARTOSC"))
    while (p.nastepnyWiersz()) stawki.push_back(tekst(p.Pole(1, "C", 3)) + "=" + p.Pole(3, "N").liczba().tekst());
  EXPECT_EQ(stawki, (std::vector<std::string>{"23=1000.0000", "8=100.0000", "zw=50.0000"}));
  EXPECT_FALSE(p.nastepnaSekcja("ZAWARTOSC")) << "the next header is left for the plain step";

  ASSERT_TRUE(p.nastepnaSekcja());
  EXPECT_EQ(tekst(p.Pole(1)), "FZ");
  EXPECT_EQ(p.Pole(28, "N"), Wartosc(Liczba::z("-200.5")));
  EXPECT_EQ(tekst(p.Pole(47, "C", 3)), "EUR");
  EXPECT_EQ(p.Pole(48, "N"), Wartosc(Liczba::z("4.321")));
  EXPECT_EQ(p.Pole(24, "D"), Wartosc(Data(2024, 1, 12)));
  ASSERT_TRUE(p.nastepnaSekcja("ZAWARTOSC"));
  ASSERT_TRUE(p.nastepnyWiersz());
  EXPECT_EQ(p.Pole(1, "N"), Wartosc(1));
  EXPECT_EQ(p.Pole(16, "N"), Wartosc(Liczba::z("23")));
  EXPECT_EQ(p.Pole(18, "N"), Wartosc(Liczba::z("-46.12")));
  EXPECT_FALSE(p.nastepnyWiersz());

  std::vector<std::string> reszta;
  while (p.nastepnaSekcja()) reszta.push_back(p.sekcja() + ":" + tekst(p.Pole(1)));
  EXPECT_EQ(reszta, (std::vector<std::string>{"NAGLOWEK:FWN", "ZAWARTOSC:23", "NAGLOWEK:KFS", "ZAWARTOSC:23", "NAGLOWEK:KONTRAHENCI",
                                              "ZAWARTOSC:0", "NAGLOWEK:DOKUMENTYZNACZNIKIJPKVAT", "ZAWARTOSC:FS 12/2024"}));
  // The markings row: logical fields, an empty one false.
  EXPECT_EQ(p.Pole(4, "L"), Wartosc(true));
  EXPECT_EQ(p.Pole(3, "L"), Wartosc(false));
  EXPECT_EQ(p.Pole(15, "L"), Wartosc(false));
  EXPECT_EQ(p.Pole(28, "L"), Wartosc(true));
  EXPECT_FALSE(p.nastepnaSekcja());
}

// The code page applies to the fields read after it is set.
TEST(PlikEpp, KodowanieDotyczyPolCzytanychPoNim) {
  const std::string tekst852 = ZUtf8("[INFO]\r\n\"1.11\",3,852,\"Gęś\"\r\n\r\n[NAGLOWEK]\r\n\"FS\",1,,,\"Źródło\"\r\n", StronaKodowa::CP852);
  PLIKEPP p;
  p.wczytajBajty(tekst852);
  ASSERT_TRUE(p.nastepnaSekcja());
  EXPECT_NE(tekst(p.Pole(4)), "Gęś") << "read as Windows-1250 until told";
  p.kodowanie = "OEM 852";
  EXPECT_EQ(tekst(p.Pole(4)), "Gęś");
  ASSERT_TRUE(p.nastepnaSekcja());
  EXPECT_EQ(tekst(p.Pole(5)), "Źródło");

  PLIKEPP u;
  u.wczytajBajty("\xEF\xBB\xBF[NAGLOWEK]\n\"Żółw\"\n");
  EXPECT_EQ(u.kodowanie, "UTF-8");
  ASSERT_TRUE(u.nastepnaSekcja());
  EXPECT_EQ(tekst(u.Pole(1)), "Żółw");
}

// What a reader meets in a damaged or foreign file: nothing to walk, or
// sections with what could be read, never an error.
TEST(PlikEpp, PlikiNietypowe) {
  struct {
    const char* opis;
    std::string bajty;
    std::vector<std::string> sekcje;  // name:first field of the first row
  } przypadki[] = {
      {"empty", "", {}},
      {"no section", "\"FS\",1,2\r\n", {}},
      {"text before the first section", "smiec\r\n[INFO]\r\n1,2\r\n", {"INFO:1"}},
      {"an empty section", "[NAGLOWEK]\r\n[ZAWARTOSC]\r\n\"a\"\r\n", {"NAGLOWEK:", "ZAWARTOSC:a"}},
      {"a quote left open runs to the end", "[A]\r\n\"abc\r\n[B]\r\nx\r\n", {"A:abc\r\n[B]\r\nx\r\n"}},
      {"a bracket inside quotes is text", "[A]\r\n\"x\r\n[B]\"\r\n", {"A:x\r\n[B]"}},
      {"LF line ends and blanks around a header", "  [ INFO ]  \n1\n", {"INFO:1"}},
      {"rows passed over: quoted commas, quotes, line breaks and brackets",
       "[A]\r\n1\r\n\"a,\"\"b\"\"\r\n[X]\",2\r\n\"\"\"[Y]\"\"\"x,\"\"\r\n[B]\r\nz\r\n", {"A:1", "B:z"}},
  };
  for (auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    PLIKEPP p;
    p.wczytajBajty(c.bajty);
    std::vector<std::string> s;
    while (p.nastepnaSekcja()) s.push_back(p.sekcja() + ":" + tekst(p.Pole(1)));
    EXPECT_EQ(s, c.sekcje);
  }
  // A section sought by name passes over the rows of the one before as well.
  PLIKEPP n;
  n.wczytajBajty("[A]\r\n1\r\n\"x\r\n[B]\",\"\"\"\"\r\n2\r\n[B]\r\nb\r\n");
  ASSERT_TRUE(n.nastepnaSekcja("A"));
  EXPECT_FALSE(n.nastepnaSekcja("C"));
  ASSERT_TRUE(n.nastepnaSekcja("b"));
  EXPECT_EQ(tekst(n.Pole(1)), "b");
  EXPECT_FALSE(n.nastepnaSekcja());
  PLIKEPP brak("/nie/ma/takiego.epp");
  EXPECT_FALSE(brak.wczytaj());
  EXPECT_FALSE(brak.nastepnaSekcja());
  EXPECT_EQ(tekst(brak.Pole(1)), "");
}

// What tells a reader that a file was cut short or is not in the code page
// it names: a row the file ends inside (no line end, or a quote left open)
// with the fields it has, and bytes that are all UTF-8.
TEST(PlikEpp, WierszUcietyIBajtyUtf8) {
  struct {
    const char* opis;
    std::string bajty;
    long pol;
    bool uciety;
  } przypadki[] = {
      {"a whole row", "[A]\r\n1,2,3\r\n", 3, false},
      {"a whole row, LF", "[A]\n1,2,3\n\n", 3, false},
      {"no line end after the last row", "[A]\r\n1,2,3", 3, true},
      {"a quote left open", "[A]\r\n1,\"ab", 2, true},
      {"a quoted line break", "[A]\r\n1,\"x\r\ny\"\r\n", 2, false},
  };
  for (auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    PLIKEPP p;
    p.wczytajBajty(c.bajty);
    ASSERT_TRUE(p.nastepnaSekcja());
    EXPECT_EQ(p.ilePol(), c.pol);
    EXPECT_EQ(p.wierszUciety(), c.uciety);
    ASSERT_TRUE(p.nastepnyWiersz());
    EXPECT_EQ(p.wierszUciety(), c.uciety);
    EXPECT_FALSE(p.nastepnyWiersz());
    EXPECT_EQ(p.ilePol(), 0);
  }
  struct {
    std::string bajty;
    bool utf8;
  } strony[] = {{"[A]\r\n\"\xC5\x81\xC3\xB3\x64\xC5\xBA\"\r\n", true}, {"[A]\r\n\"\xA3\xF3\x64\x9F\"\r\n", false}, {"[A]\r\n\"Lodz\"\r\n", false}};
  for (auto& c : strony) {
    PLIKEPP p;
    p.wczytajBajty(c.bajty);
    EXPECT_EQ(p.tekstUtf8(), c.utf8) << c.bajty;
  }
}

// What a reader asks of a file's end and of its text as a whole: whether a
// section follows, whether the closing empty line is there, whether there
// is anything but blanks, and whether any letter depends on the code page.
TEST(PlikEpp, KoniecPlikuITekst) {
  struct {
    const char* opis;
    std::string bajty;
    bool ostatnia, pustaLinia, pusty, ascii;  // ostatnia: after the first section
  } przypadki[] = {
      {"closed as the format says", "[A]\r\n1\r\n\r\n", true, true, false, true},
      {"without the closing empty line", "[A]\r\n1\r\n", true, false, false, true},
      {"LF and CR line ends", "[A]\n1\n\n", true, true, false, true},
      {"CR line ends", "[A]\r1\r\r", true, true, false, true},
      {"blanks on the closing line", "[A]\r\n1\r\n  \r\n", true, true, false, true},
      {"a section follows", "[A]\r\n1\r\n\r\n[B]\r\n", false, false, false, true},
      {"a section caption alone at the end", "[A]\r\n1\r\n\r\n[B]", false, false, false, true},
      {"blanks and line ends alone", " \r\n\t\r\n", true, true, true, true},
      {"a letter of code page 1250", "[A]\r\n\"\xA3\"\r\n\r\n", true, true, false, false},
  };
  for (auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    PLIKEPP p;
    p.wczytajBajty(c.bajty);
    p.nastepnaSekcja();
    EXPECT_EQ(p.ostatniaSekcja(), c.ostatnia);
    EXPECT_EQ(p.pustaLiniaNaKoncu(), c.pustaLinia);
    EXPECT_EQ(p.pusty(), c.pusty);
    EXPECT_EQ(p.tekstAscii(), c.ascii);
  }
}

// A row longer than the format's rows can be keeps only its first
// kNajdluzszyWiersz bytes and says so; the walk goes on past it to the
// next row and section as from any other.
TEST(PlikEpp, WierszZaDlugi) {
  const std::string dlugie(3 * PLIKEPP::kNajdluzszyWiersz, 'x');
  PLIKEPP p;
  p.wczytajBajty("[A]\r\n1,\"" + dlugie + "\",2\r\n3\r\n[B]\r\n4,5\r\n");
  ASSERT_TRUE(p.nastepnaSekcja());
  ASSERT_TRUE(p.nastepnyWiersz());
  EXPECT_TRUE(p.wierszZaDlugi());
  EXPECT_FALSE(p.wierszUciety());
  EXPECT_EQ(tekst(p.Pole(1)), "1");
  EXPECT_EQ(tekst(p.Pole(2)).size(), PLIKEPP::kNajdluzszyWiersz - 1);
  ASSERT_TRUE(p.nastepnyWiersz());
  EXPECT_FALSE(p.wierszZaDlugi());
  EXPECT_EQ(tekst(p.Pole(1)), "3");
  ASSERT_TRUE(p.nastepnaSekcja("B"));
  EXPECT_EQ(tekst(p.Pole(2)), "5");
  // A row of exactly the limit is whole.
  PLIKEPP q;
  q.wczytajBajty("[A]\r\n" + std::string(PLIKEPP::kNajdluzszyWiersz, 'y') + "\r\n");
  ASSERT_TRUE(q.nastepnaSekcja());
  EXPECT_FALSE(q.wierszZaDlugi());
  EXPECT_EQ(tekst(q.Pole(1)).size(), PLIKEPP::kNajdluzszyWiersz);
}

TEST(PlikEpp, PoNazwie) {
  ObiektPtr p = NowyPoNazwie("PLIKEPP", {kPrzyklad});
  EXPECT_EQ(Wyslij(p, "wczytaj"), Wartosc(true));
  EXPECT_EQ(Wyslij(p, "nastepnaSekcja"), Wartosc(true));
  Wyslij(p, "_kodowanie", {"Windows-1250"});
  EXPECT_EQ(Wyslij(p, "kodowanie"), Wartosc("Windows-1250"));
  EXPECT_EQ(Wyslij(p, "nastepnaSekcja", {"ZAWARTOSC"}), Wartosc(false));
  EXPECT_EQ(Wyslij(p, "nastepnaSekcja", {"naglowek"}), Wartosc(true));
  EXPECT_EQ(Wyslij(p, "sekcja"), Wartosc("NAGLOWEK"));
  EXPECT_EQ(Wyslij(p, "Pole", {13, "C", 25}), Wartosc("Żuraw"));
  EXPECT_EQ(Wyslij(p, "Pole", {35, "D"}), Wartosc(Data(2024, 1, 29)));
  EXPECT_EQ(Wyslij(p, "nastepnaSekcja", {"ZAWARTOSC"}), Wartosc(true));
  EXPECT_EQ(Wyslij(p, "nastepnyWiersz"), Wartosc(true));
  EXPECT_EQ(Wyslij(p, "Pole", {4, "N"}), Wartosc(Liczba::z("230")));
}
