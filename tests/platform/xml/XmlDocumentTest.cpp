#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Host.h"
#include "platform/Runtime.h"
#include "platform/pliki/Pliki.h"
#include "support/Bledy.h"
#include "support/FolderTymczasowy.h"
#include "support/PoNazwie.h"

namespace {
const char* kFa3 = "http://crd.gov.pl/wzor/2025/06/25/13775/";


std::filesystem::path probka() { return std::filesystem::path(KS_DANE_TESTOW) / "wefo" / "faktura_fa3.xml"; }
std::filesystem::path schematFa3() { return Host().KatalogDanychProgramu("Wefo") / "Wefo" / "schemat_FA(3)_v1-0E.xsd"; }
std::string tekstProbki() { return WczytajPlikBinarnie(probka()); }

std::string zamien(std::string s, const std::string& co, const std::string& na) {
  size_t p = s.find(co);
  EXPECT_NE(p, std::string::npos) << co;
  return s.replace(p, co.size(), na);
}
}  // namespace

// Whatever a hostile file holds in its DOCTYPE, nothing of it is read: no
// file, no address, no entity expanded.
TEST(XmlDocument, DoctypeJestOdrzucanyZanimCokolwiekZostanieWczytane) {
  const std::string odmowa =
      "Tekst zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami nie są wczytywane.";
  const char* przypadki[] = {
      // external entity (XXE)
      R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><x>&e;</x>)",
      // entity expansion (billion laughs)
      (R"(<?xml version="1.0"?><!DOCTYPE l [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
       R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]><l>&d;&d;&d;</l>)"),
      // an external DTD from the network
      R"(<?xml version="1.0"?><!DOCTYPE x SYSTEM "http://127.0.0.1:9/zly.dtd"><x/>)",
      // a parameter entity that would pull a remote subset
      R"(<!DOCTYPE x [<!ENTITY % p SYSTEM "http://127.0.0.1:9/p.dtd"> %p;]><x/>)",
      // a plain DTD
      R"(<!DOCTYPE Faktura [<!ELEMENT Faktura ANY>]><Faktura/>)",
  };
  for (const char* t : przypadki) {
    XmlDocument d;
    EXPECT_EQ(KomunikatBledu([&] { d.loadText(t); }), odmowa) << t;
    EXPECT_TRUE(d.pusty());
  }
  FolderTymczasowy f;
  std::ofstream(f / "xxe.xml") << przypadki[0];
  XmlDocument d;
  EXPECT_EQ(KomunikatBledu([&] { d.load(f / "xxe.xml"); }),
            "Plik „" + (f / "xxe.xml").string() +
                "” zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami nie są wczytywane.");
  EXPECT_EQ(XmlDocument::getRootElementName(f / "xxe.xml"), "");
}

TEST(XmlDocument, PlikZbytDuzyINiepoprawnyXmlSaOdrzucaneZPowodem) {
  FolderTymczasowy f;
  auto duzy = f / "duzy.xml";
  { std::ofstream(duzy) << "<a>"; }
  std::filesystem::resize_file(duzy, XmlDocument::MaksRozmiar + 1);  // sparse: nothing is written
  XmlDocument d;
  EXPECT_EQ(KomunikatBledu([&] { d.load(duzy); }), "Plik „" + duzy.string() + "” jest za duży (64 MB); wczytujemy dokumenty XML do 64 MB.");

  struct {
    const char* tekst;
    const char* blad;
  } zle[] = {
      {"<a><b></a>", "Tekst nie jest poprawnym dokumentem XML (wiersz 1: Premature end of data in tag a line 1)."},
      {"<a>&nieznana;</a>", "Tekst nie jest poprawnym dokumentem XML (wiersz 1: Entity 'nieznana' not defined)."},
      {"", "Tekst jest pusty: nie zawiera żadnego dokumentu XML."},
      {" \r\n\t", "Tekst jest pusty: nie zawiera żadnego dokumentu XML."},
      {"\xEF\xBB\xBF\n", "Tekst jest pusty: nie zawiera żadnego dokumentu XML."},
      {"<a/>\n<b/>", "Tekst nie jest poprawnym dokumentem XML (wiersz 2: Extra content at the end of the document)."},
  };
  for (auto& z : zle) EXPECT_EQ(KomunikatBledu([&] { d.loadText(z.tekst); }), z.blad) << z.tekst;
  EXPECT_EQ(KomunikatBledu([&] { d.load(f / "brak.xml"); }), "Nie można odczytać pliku „" + (f / "brak.xml").string() + "”.");
  // An empty file is read, and said to be empty: there is nothing in it, not a fault of reading.
  { std::ofstream(f / "pusty.xml"); }
  EXPECT_EQ(KomunikatBledu([&] { d.load(f / "pusty.xml"); }), "Plik „" + (f / "pusty.xml").string() + "” jest pusty: nie zawiera żadnego dokumentu XML.");
}

TEST(XmlDocument, ZapytaniaOdDokumentuIOdElementu) {
  XmlDocument d;
  d.loadText(R"(<ROOT wersja="2"><DOK nr="1"><POZ>a</POZ><POZ>b</POZ></DOK><DOK nr="2"><POZ>c</POZ></DOK><PUSTY/></ROOT>)");
  std::vector<std::string> pozycje;
  for (auto& p : d.select("/ROOT/DOK/POZ")) pozycje.push_back(p->getValue());
  EXPECT_EQ(pozycje, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(d.selectTextValue("/ROOT/@wersja"), "2");
  EXPECT_EQ(d.selectTextValue("/ROOT/DOK/@nr"), "1");
  EXPECT_EQ(d.selectValue("/ROOT/PUSTY"), std::optional<std::string>(""));
  EXPECT_EQ(d.selectValue("/ROOT/BRAK"), std::nullopt);
  EXPECT_EQ(d.selectTextValue("/ROOT/BRAK/@x"), "");
  EXPECT_EQ(d.selectSingleNode("/ROOT/BRAK"), nullptr);
  EXPECT_TRUE(d.select("/BRAK/DOK").empty());

  auto dok = d.select("/ROOT/DOK")[1];
  EXPECT_EQ(dok->getName(), "DOK");
  EXPECT_EQ(dok->selectTextValue("/@nr"), "2");
  EXPECT_EQ(dok->selectTextValue("/POZ"), "c");
  std::vector<std::string> dzieci;
  for (auto& c : d.selectSingleNode("/ROOT")->getChildList()) dzieci.push_back(c->getName());
  EXPECT_EQ(dzieci, (std::vector<std::string>{"DOK", "DOK", "PUSTY"}));
}

// A step names an element by its namespace and local name: the same
// document with its namespace as the default one or on any prefix reads the
// same, an element of another namespace with the same local name is not
// taken, and a prefix in a query stands for the namespace the document binds it to.
TEST(XmlDocument, PrzestrzenieNazwIPrzedrostki) {
  auto dokument = [](const std::string& p) {
    const std::string q = p.empty() ? "" : p + ":";
    return "<?xml version=\"1.0\"?><" + q + "Faktura xmlns" + (p.empty() ? "" : ":" + p) + "=\"" + kFa3 + "\" xmlns:obcy=\"urn:obcy\"><" +
           q + "Fa><" + q + "P_2>FV 1</" + q + "P_2><obcy:P_2>obce</obcy:P_2><" + q + "P_1>2026-03-02</" + q + "P_1></" + q + "Fa></" + q +
           "Faktura>";
  };
  struct Przypadek {
    const char* przedrostek;
    const char* nazwaFa;
  };
  for (const Przypadek& c : {Przypadek{"", "Fa"}, Przypadek{"tns", "tns:Fa"}, Przypadek{"ns0", "ns0:Fa"}}) {
    SCOPED_TRACE(c.nazwaFa);
    XmlDocument d;
    d.loadText(dokument(c.przedrostek));
    EXPECT_EQ(d.przestrzenNazw(), kFa3);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_2"), "FV 1");
    EXPECT_EQ(d.select("/Faktura/Fa/P_2").size(), 1u) << "the element of another namespace is not the invoice's";
    auto fa = d.selectSingleNode("/Faktura/Fa");
    ASSERT_TRUE(fa);
    EXPECT_EQ(fa->getName(), c.nazwaFa);
    EXPECT_EQ(fa->nazwaLokalna(), "Fa");
    EXPECT_EQ(fa->przestrzenNazw(), kFa3);
    EXPECT_TRUE(fa->jest("Fa"));
    EXPECT_FALSE(fa->jest("Faktura"));
    std::vector<std::string> dzieci;
    for (auto& e : fa->getChildList()) dzieci.push_back(e->nazwaLokalna() + (e->przestrzenNazw() == kFa3 ? "" : " (obcy)"));
    EXPECT_EQ(dzieci, (std::vector<std::string>{"P_2", "P_2 (obcy)", "P_1"}));
    // The other namespace read by its own prefix, or by naming it.
    EXPECT_EQ(fa->selectTextValue("/obcy:P_2"), "obce");
    XmlDocument inny;
    inny.loadText(dokument(c.przedrostek));
    inny.uzyjPrzestrzeni("urn:obcy");
    EXPECT_FALSE(inny.selectSingleNode("/Faktura"));
    EXPECT_EQ(inny.getRootElement()->getChildList().front()->getChildList().front()->selectTextValue("/P_2"), "obce");
    // A child added without a prefix belongs to its parent's namespace, as a query reads it.
    fa->addChild("P_6", "2026-03-01");
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_6"), "2026-03-01");
    EXPECT_EQ(d.selectSingleNode("/Faktura/Fa/P_6")->getName(), std::string(c.przedrostek).empty() ? "P_6" : std::string(c.przedrostek) + ":P_6");
    // Ignoring namespaces, the local name alone: both P_2 are taken.
    d.ignoreNamespace(true);
    EXPECT_EQ(d.select("/Faktura/Fa/P_2").size(), 2u);
  }
  // A query's prefix is the document's binding, whatever prefix the element itself is written with.
  XmlDocument d;
  d.loadText(std::string("<tns:Faktura xmlns:tns=\"") + kFa3 + "\" xmlns:x=\"" + kFa3 + "\"><x:Fa><tns:P_2>FV 1</tns:P_2></x:Fa></tns:Faktura>");
  EXPECT_EQ(d.selectTextValue("/tns:Faktura/tns:Fa/x:P_2"), "FV 1");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_2"), "FV 1");
  EXPECT_EQ(d.selectTextValue("/nieznany:Faktura"), "");
  // An element in no namespace is not one of the root's.
  d.loadText(std::string("<Faktura xmlns=\"") + kFa3 + "\"><Fa xmlns=\"\"><P_2>FV 1</P_2></Fa></Faktura>");
  EXPECT_FALSE(d.selectSingleNode("/Faktura/Fa"));
  d.uzyjPrzestrzeni("");
  EXPECT_FALSE(d.selectSingleNode("/Faktura"));

  XmlDocument domyslna;
  domyslna.load(probka());
  EXPECT_EQ(domyslna.selectTextValue("/Faktura/@xmlns"), kFa3);
  EXPECT_EQ(domyslna.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"), "FA (3)");
  EXPECT_EQ(domyslna.selectTextValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/Nazwa"), "Odbiorca & Syn S.A.");
  EXPECT_EQ(domyslna.selectTextValue("/Faktura/Fa/FaWiersz/P_7"), "Usługa księgowa");
  EXPECT_EQ(XmlDocument::getRootElementName(probka()), "Faktura");
}

TEST(XmlDocument, NaszaFakturaFa3JestZgodnaZeSchematemAUszkodzonaNie) {
  XmlDocument d;
  d.load(probka());
  EXPECT_TRUE(d.schemaValidate(schematFa3())) << d.bladWalidacji();
  EXPECT_EQ(d.bladWalidacji(), "");

  struct {
    std::string co, na, blad, opis;
  } uszkodzone[] = {
      {"<NIP>5260250274</NIP>", "<NIP>12345</NIP>",
       "(wiersz 22: Element '{http://crd.gov.pl/wzor/2025/06/25/13775/}NIP': [facet 'pattern'] The value '12345' is not accepted "
       "by the pattern '[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}'.).",
       "wiersz 22: wartość „12345” elementu NIP jest niedozwolona"},
      {"<P_2>FV/1/02/2026</P_2>", "",
       "(wiersz 36: Element '{http://crd.gov.pl/wzor/2025/06/25/13775/}P_13_1': This element is not expected. Expected is one of ( "
       "{http://crd.gov.pl/wzor/2025/06/25/13775/}P_1M, {http://crd.gov.pl/wzor/2025/06/25/13775/}P_2 ).).",
       "wiersz 36: element P_13_1 jest w tym miejscu niedozwolony (oczekiwano: P_1M, P_2)"},
      {"<P_2>FV/1/02/2026</P_2>", "<P_2></P_2>", "", "wiersz 35: element P_2 nie może być pusty"},
      {"<KodWaluty>PLN</KodWaluty>", "<KodWaluty>XYZ</KodWaluty>", "", "wiersz 33: wartość „XYZ” elementu KodWaluty jest niedozwolona"},
      {"<RodzajFaktury>VAT</RodzajFaktury>", "", "", "wiersz 56: element FaWiersz jest w tym miejscu niedozwolony (oczekiwano: RodzajFaktury)"},
  };
  for (auto& u : uszkodzone) {
    XmlDocument z;
    z.loadText(zamien(tekstProbki(), u.co, u.na));
    EXPECT_FALSE(z.schemaValidate(schematFa3()));
    if (!u.blad.empty()) { EXPECT_EQ(z.bladWalidacji(), "Dokument nie jest zgodny ze schematem „schemat_FA(3)_v1-0E.xsd” " + u.blad); }
    EXPECT_EQ(z.opisBleduWalidacji(), u.opis);
  }
  EXPECT_EQ(KomunikatBledu([&] { d.schemaValidate("/nie/ma/schemat.xsd"); }), "Brak pliku schematu „/nie/ma/schemat.xsd”.");
}

// A schema whose import has no local copy: refused by name, nothing fetched.
TEST(XmlDocument, SchematZImportemBezLokalnejKopiiJestOdrzucany) {
  FolderTymczasowy f;
  std::filesystem::copy_file(schematFa3(), f / "schemat_FA(3)_v1-0E.xsd");
  XmlDocument d;
  d.load(probka());
  EXPECT_EQ(KomunikatBledu([&] { d.schemaValidate(f / "schemat_FA(3)_v1-0E.xsd"); }),
            "Nie można wczytać schematu „schemat_FA(3)_v1-0E.xsd”: brak lokalnej kopii importowanego schematu "
            "„http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/01/05/eD/DefinicjeTypy/StrukturyDanych_v10-0E.xsd”.");
}

// A document built element by element reads back, saves the same bytes as
// its text and validates: namespaces and escaping are the document's job.
TEST(XmlDocument, BudowanieZapisIWalidacja) {
  XmlDocument zrodlo;
  zrodlo.load(probka());
  zrodlo.ignoreNamespace(true);

  XmlDocument d;
  d.trim = true;
  auto faktura = d.getRootElement()->addChild("Faktura");
  faktura->setAtribute("xmlns", kFa3);
  // Copy the sample's sections one by one from the other document.
  for (auto& sekcja : zrodlo.selectSingleNode("/Faktura")->getChildList()) faktura->addChild(*sekcja);
  EXPECT_TRUE(d.schemaValidate(schematFa3())) << d.bladWalidacji();
  EXPECT_EQ(zrodlo.selectSingleNode("/Faktura")->getChildList().size(), 0u) << "moved, not copied";

  auto nazwa = d.selectSingleNode("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa");
  nazwa->setValue("  A <&> \"B\"  ");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"), "  A <&> \"B\"  ");
  auto stopka = faktura->addChild("Stopka");
  stopka->addChild("Informacje")->addChild("StopkaFaktury", "  KRS <0000> & BDO  ");
  EXPECT_EQ(d.selectTextValue("/Faktura/Stopka/Informacje/StopkaFaktury"), "KRS <0000> & BDO") << "trim is on";
  EXPECT_TRUE(d.schemaValidate(schematFa3())) << d.bladWalidacji();

  FolderTymczasowy f;
  d.save(f / "faktura.xml");
  EXPECT_EQ(WczytajPlikBinarnie(f / "faktura.xml"), d.save());
  EXPECT_NE(d.save().find("KRS &lt;0000&gt; &amp; BDO"), std::string::npos);
  XmlDocument ponownie;
  ponownie.load(f / "faktura.xml");
  EXPECT_EQ(ponownie.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"), "  A <&> \"B\"  ");
  EXPECT_TRUE(ponownie.schemaValidate(schematFa3())) << ponownie.bladWalidacji();

  EXPECT_EQ(KomunikatBledu([&] { faktura->addChild("zła nazwa"); }), "„zła nazwa” nie jest poprawną nazwą elementu XML.");
  EXPECT_EQ(KomunikatBledu([&] { d.getRootElement()->addChild("Druga"); }), "Dokument XML ma już element główny „Faktura”.");
}

TEST(XmlDocument, PrzeniesienieZmianaNazwyIUsuniecieDzieci) {
  XmlDocument korekta;
  korekta.loadText(R"(<Faktura><Podmiot1><NIP>1</NIP><AdresKoresp>x</AdresKoresp><DaneKontaktowe>t</DaneKontaktowe></Podmiot1></Faktura>)");
  XmlDocument d;
  auto fa = d.getRootElement()->addChild("Faktura")->addChild("Fa");
  auto p = korekta.selectSingleNode("/Faktura/Podmiot1");
  p->setName("Podmiot1K");
  p->setParent(*fa);
  p->removeChild("AdresKoresp");
  p->removeChild("DaneKontaktowe");
  fa->addChild(*p);
  EXPECT_EQ(d.getRootElement()->selectSingleNode("/Faktura")->xml(), "<Faktura><Fa><Podmiot1K><NIP>1</NIP></Podmiot1K></Fa></Faktura>");
  EXPECT_EQ(korekta.selectSingleNode("/Faktura/Podmiot1"), nullptr);

  // A handle to a removed element stays usable (nothing freed under it).
  auto usuwany = fa->selectSingleNode("/Podmiot1K/NIP");
  fa->selectSingleNode("/Podmiot1K")->removeChild("NIP");
  EXPECT_EQ(usuwany->getValue(), "1");
  EXPECT_EQ(KomunikatBledu([&] { fa->setParent(*fa->selectSingleNode("/Podmiot1K")); }), "Element „Fa” nie może trafić pod samego siebie.");
}

TEST(XmlDocument, FiltrTekstuPrzedParsowaniemIWywolaniaPoNazwie) {
  ObiektPtr d = NowyPoNazwie("XMLDOCUMENT");
  BlokPtr filtr = UtworzBlok([](Argumenty a) { return Wartosc(StrTran(a[0].tekst(), "<MG/>", "")); });
  Wyslij(d, "load", {Wartosc(""), Wartosc("<MAGIK_EKSPORT><MG/><DOK>1</DOK></MAGIK_EKSPORT>"), Wartosc(), Wartosc(), Wartosc(filtr)});
  EXPECT_EQ(d->wyslij("save").tekst(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MAGIK_EKSPORT><DOK>1</DOK></MAGIK_EKSPORT>\n");
  Wartosc korzen = Wyslij(d, "selectSingleNode", {Wartosc("/MAGIK_EKSPORT")});
  Tablica dzieci = korzen.obiekt()->wyslij("getChildList").tablica();
  ASSERT_EQ(dzieci.size(), 1u);
  EXPECT_EQ(dzieci[0].obiekt()->wyslij("getName").tekst(), "DOK");
  EXPECT_TRUE(Wyslij(d, "selectValue", {Wartosc("/BRAK")}).nil());
  EXPECT_EQ(Wyslij(d, "selectTextValue", {Wartosc("/BRAK")}).tekst(), "");
  // A number handed to addChild is written as the document writes numbers.
  ObiektPtr n = NowyPoNazwie("XmlDocument");
  Wartosc z = Wyslij(n->wyslij("getRootElement").obiekt(), "addChild", {Wartosc("Zamowienie")});
  Wyslij(z.obiekt(), "addChild", {Wartosc("NrWierszaZam"), Wartosc(Liczba(1))});
  Wyslij(Wyslij(z.obiekt(), "setAtribute", {Wartosc("a"), Wartosc("1")}).obiekt(), "setAtribute", {Wartosc("b"), Wartosc("2")});
  EXPECT_EQ(Wyslij(z.obiekt(), "selectTextValue", {Wartosc("/NrWierszaZam")}).tekst(), "1");
  EXPECT_EQ(Wyslij(z.obiekt(), "selectTextValue", {Wartosc("/@b")}).tekst(), "2");
  EXPECT_EQ(Wyslij(KlasaONazwie("XmlDocument"), "UTFtoOEM", {Wartosc("Zażółć")}).tekst(), "Zażółć");
}
