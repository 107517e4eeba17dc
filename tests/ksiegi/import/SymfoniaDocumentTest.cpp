// The brace-text tree: line ends, blocks and key lines, path queries, and a
// hostile nesting that must not run the parser out of stack.
#include <gtest/gtest.h>

#include "ksiegi/import/readers/SymfoniaDocument.h"

namespace {
// The tree as text: each node "name=value" (a block "name{...}") in order.
std::string drzewo(const SymfoniaObject* o) {
  std::string w;
  for (const auto& d : o->getChildList()) {
    if (!w.empty()) w += ",";
    if (d->getChildList().empty() && !d->getValue().empty())
      w += d->getName() + "=" + d->getValue();
    else if (d->getChildList().empty())
      w += d->getName() + "=";
    else
      w += d->getName() + "{" + drzewo(d.get()) + "}";
  }
  return w;
}

std::string wczytajDrzewo(const std::string& t) {
  SymfoniaDocument d;
  d.load("", t);
  return drzewo(d.getRootElement());
}

TEST(SymfoniaDocument, LinieBlokiIKlucze) {
  struct Przypadek {
    const char* opis;
    std::string tekst, drzewo;
  } przypadki[] = {
      {"CR LF", "A{\r\nk = 1\r\n}\r\n", "A{k=1}"},
      {"same LF", "A{\nk = 1\n}\n", "A{k=1}"},
      {"same CR", "A{\rk = 1\r}\r", "A{k=1}"},
      {"zabłąkany LF zostaje w linii", "A{\r\nk = 1\nl = 2\r\n}\r\n", "A{k=1\nl = 2}"},
      {"tabulatory znikają, też w wartości", "A{\r\n\tk = a\tb\r\n}\r\n", "A{k=ab}"},
      {"puste linie jak żadne", "A{\r\n\r\n\r\n\r\nk = 1\r\n}\r\n", "A{k=1}"},
      {"linia spacji pominięta", "A{\r\n   \r\nk = 1\r\n}\r\n", "A{k=1}"},
      {"ostatnia linia bez końca nie jest czytana", "k = 1\r\nl = 2", "k=1"},
      {"klucz bez spacji przed =", "k= 1\r\nl = 2\r\n", "l=2"},
      {"spacje wokół klucza i wartości", "  k   =   w  \r\n", "k=w"},
      {"dalsze = zostają w wartości", "k = a = b\r\n", "k=a = b"},
      {"pusta wartość", "k =\r\n", "k="},
      {"wartość z { to klucz", "k = {\r\nl = 1\r\n", "k={,l=1"},
      {"spacja przed { zostaje w nazwie", "A {\r\nk = 1\r\n}\r\n", "A {k=1}"},
      {"} ze spacją nie zamyka", "A{\r\n} \r\nk = 1\r\n}\r\n", "A{k=1}"},
      {"} na górze kończy czytanie", "k = 1\r\n}\r\nB{\r\nl = 2\r\n}\r\n", "k=1"},
      {"blok otwarty do końca", "A{\r\nk = 1\r\nB{\r\nl = 2\r\n", "A{k=1,B{l=2}}"},
      {"powtórzone nazwy osobno", "R{\r\ns = 1\r\n}\r\nR{\r\ns = 2\r\n}\r\n", "R{s=1},R{s=2}"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(wczytajDrzewo(p.tekst), p.drzewo) << p.opis;
}

TEST(SymfoniaDocument, ZapytaniaPoSciezkach) {
  SymfoniaDocument d;
  d.load("", "INFO{\r\nwersja = 2\r\n}\r\nDokument{\r\nFK nazwa = FV 1\r\nRejestr{\r\nstawka = 23\r\n}\r\nRejestr{\r\nstawka = 8\r\n}\r\n"
             "Dane nabywcy{\r\nkhkod = ALFA\r\nkraj{\r\nsymbol = DE\r\n}\r\n}\r\nZ{\r\nDokument{\r\nFK nazwa = wewnętrzny\r\n}\r\n}\r\n}\r\n"
             "{\r\nx = pusty blok\r\n}\r\nObject{\r\ny = w obiekcie\r\n}\r\n");
  auto dok = d.select("/Dokument");
  ASSERT_EQ(dok.size(), 1u);  // only top-level blocks of that name
  EXPECT_EQ(d.select("/Dokument/Z/Dokument").size(), 1u);
  const SymfoniaObject* o = dok[0];
  auto rej = o->select("/Rejestr");
  ASSERT_EQ(rej.size(), 2u);
  EXPECT_EQ(rej[1]->selectValue("/stawka"), "8");
  EXPECT_EQ(o->selectSingleNode("/Rejestr"), rej[0]);
  EXPECT_EQ(o->selectValue("/FK nazwa"), "FV 1");
  EXPECT_EQ(o->selectValue("/Dane nabywcy/kraj/symbol"), "DE");
  EXPECT_EQ(o->selectValue("/Rejestr"), "");  // a block has an empty value
  EXPECT_EQ(o->selectValue("/brak"), std::nullopt);
  EXPECT_EQ(d.selectValue("/"), "");
  EXPECT_EQ(d.selectValue("//x"), "pusty blok");
  EXPECT_EQ(d.selectValue("/y"), "w obiekcie");  // "Object" adds no step
  EXPECT_NE(d.selectSingleNode("/Object"), nullptr);
  EXPECT_EQ(d.selectSingleNode("/Object/y"), nullptr);
  EXPECT_EQ(o->findSingleNode("Dokument"), o);
  EXPECT_EQ(o->findSingleNode("symbol")->getValue(), "DE");
  EXPECT_EQ(o->getChild("Rejestr"), rej[0]);
  EXPECT_EQ(rej[0]->getParent(), o);
  // A second text replaces the first tree whole.
  d.load("", "A{\r\n}\r\n");
  EXPECT_TRUE(d.select("/Dokument").empty());
}

TEST(SymfoniaDocument, GlebokieZagniezdzenieNieWyczerpujeStosu) {
  // 200 000 blocks one inside the other, far more than a stack holds frames
  // of a recursive parse: the parse stops at its limit.
  std::string t = "INFO{\r\n}\r\n";
  for (int i = 0; i < 200000; ++i) t += "A{\r\n";
  SymfoniaDocument d;
  d.load("", t);
  EXPECT_TRUE(d.zaGleboki());
  std::string sciezka;
  for (int i = 0; i < SymfoniaDocument::kNajwiekszaGlebokosc; ++i) sciezka += "/A";
  EXPECT_EQ(d.select(sciezka).size(), 1u);
  EXPECT_TRUE(d.select(sciezka + "/A").empty());
  // As deep as real exports go is read whole.
  d.load("", "A{\r\nB{\r\nC{\r\nk = 1\r\n}\r\n}\r\n}\r\n");
  EXPECT_FALSE(d.zaGleboki());
  EXPECT_EQ(d.selectValue("/A/B/C/k"), "1");
}
}  // namespace
