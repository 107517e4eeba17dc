// The build-time generator of the classification file: what it writes from
// small sources, and the faults in a source that stop the build.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "qx/card/Kst.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"

namespace {

class Generator : public ::testing::Test {
 protected:
  // Runs the generator; its exit code, and what it said on error.
  int uruchom(const std::string& kst, const std::string& stawki, std::string& blad) {
    std::ofstream(f_ / "kst.csv") << kst;
    std::ofstream(f_ / "stawki.csv") << stawki;
    const auto w = wsparcie::wykonaj({GENERUJ_KST, (f_ / "kst.csv").string(), (f_ / "stawki.csv").string(), wynik().string()});
    blad = w.err;
    return w.kod;
  }
  std::filesystem::path wynik() const { return f_ / "Kst2016.xml"; }
  FolderTymczasowy f_;
};

TEST_F(Generator, ZapisujeDrzewoZeStawkamiIDoprecyzowaniami) {
  std::string blad;
  ASSERT_EQ(uruchom("# uwaga\n1;Budynki \"i\" lokale;;\n10;Budynki & co;;\n103;Kioski <małe>;41.00;1230\n",
                    "01;2,5;10;\n01;10;103;Kioski \"do\" 500 m3\n", blad),
            0)
      << blad;
  std::stringstream s;
  s << std::ifstream(wynik()).rdbuf();
  EXPECT_EQ(s.str(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kst>\n"
            "  <grupa kod=\"1\" nazwa=\"Budynki &quot;i&quot; lokale\" stawka=\"\">\n"
            "    <podgrupa kod=\"10\" nazwa=\"Budynki &amp; co\" stawka=\"2.5\">\n"
            "      <wyszczegolnienie kod=\"103\" nazwa=\"Kioski &lt;małe&gt;\" stawka=\"\" pkwiu=\"41.00\" pkob=\"1230\">\n"
            "        <doprecyzowanie nazwa=\"Kioski &quot;do&quot; 500 m3\" stawka=\"10\"/>\n"
            "      </wyszczegolnienie>\n"
            "    </podgrupa>\n"
            "  </grupa>\n"
            "</kst>\n");
  Kst k(wynik());
  EXPECT_EQ(k.znajdz("103")->wyslij("nStawka"), Wartosc(Liczba::z("2.5")));
}

TEST_F(Generator, BladZrodlaZatrzymujeBudowanie) {
  const std::string k = (f_ / "kst.csv").string(), s = (f_ / "stawki.csv").string();
  struct Przypadek {
    std::string kst, stawki, blad;
  };
  for (auto& [kst, stawki, oczekiwany] : std::vector<Przypadek>{
           {"1;A;;\n103;B;;\n", "", k + ", wiersz 2: symbol 103 bez grupowania nadrzędnego"},
           {"1;A;;\n1;B;;\n", "", k + ", wiersz 2: symbol 1 powtórzony"},
           {"1a;A;;\n", "", k + ", wiersz 1: nieprawidłowy symbol \"1a\""},
           {"1;A;;\n", "01;x;1;\n", s + ", wiersz 1: nieprawidłowa stawka \"x\""},
           {"1;A;;\n", "01;150;1;\n", s + ", wiersz 1: nieprawidłowa stawka \"150\""},
           {"1;A;;\n", "01;2;9;\n", s + ", wiersz 1: symbol 9 nie występuje w klasyfikacji"},
           {"1;A;;\n", "01;2;1;Z grupy\n", s + ", wiersz 1: doprecyzowanie dotyczy rodzaju, a 1 nim nie jest"},
           {"1;A;;\n", "01;2;1;\n01;3;1;\n", s + ", wiersz 2: stawka symbolu 1 podana drugi raz"},
           {"1;A;x;\n", "", k + ", wiersz 1: PKWiU i PKOB podaje się tylko przy rodzajach"},
           {"1;A\n", "", k + ", wiersz 1: 2 pól zamiast 4"},
       }) {
    std::string blad;
    EXPECT_EQ(uruchom(kst, stawki, blad), 1) << oczekiwany;
    EXPECT_EQ(blad, "generuj-kst: " + oczekiwany + "\n");
  }
}

}  // namespace
