#include "platform/xml/JsonDocument.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Runtime.h"
#include "support/Bledy.h"
#include "support/FolderTymczasowy.h"
#include "support/PoNazwie.h"

// The metadata of an invoice export, read as the export reads it.
TEST(JsonDocument, OdczytWezlowIDokladneLiczby) {
  FolderTymczasowy f;
  std::ofstream(f / "_metadata.json") << R"({"invoices":[{"invoiceHash":"abc=","invoicingDate":"2026-02-02","formCode":{"schemaVersion":"1-0E"},"kwota":0.1,"zaplacona":true,"uwagi":null},{"invoiceHash":"def="}]})";
  JsonDocument d;
  d.load(f / "_metadata.json");
  auto faktury = d.selectSingleNode("/invoices");
  ASSERT_TRUE(faktury);
  auto lista = faktury->getChildList();
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0]->selectValue("/invoiceHash"), Wartosc("abc="));
  EXPECT_EQ(lista[0]->selectValue("/formCode/schemaVersion"), Wartosc("1-0E"));
  EXPECT_EQ(lista[0]->selectValue("/kwota").liczba(), Liczba::z("0.1"));
  EXPECT_EQ(lista[0]->selectValue("/zaplacona"), Wartosc(true));
  EXPECT_TRUE(lista[0]->selectValue("/uwagi").nil());
  EXPECT_TRUE(lista[1]->selectValue("/formCode/schemaVersion").nil());
  EXPECT_EQ(d.selectValue("/invoices/1/invoiceHash"), Wartosc("def="));
  EXPECT_EQ(d.selectSingleNode("/brak"), nullptr);
  std::vector<std::string> nazwy;
  for (auto& c : lista[0]->getChildList()) nazwy.push_back(c->getName());
  EXPECT_EQ(nazwy, (std::vector<std::string>{"invoiceHash", "invoicingDate", "formCode", "kwota", "zaplacona", "uwagi"}));
}

TEST(JsonDocument, BudowanieZachowujeKolejnoscCzlonow) {
  JsonDocument d;
  EXPECT_EQ(d.save(), "{}");
  d.addChild("nrWefo", Wartosc("1234563218-20251110-010020DAFA50-C7"));
  d.addChild("qrCode", Wartosc("https://qr/\"x\""));
  d.addChild("kwota", Wartosc(Liczba::z("12.50")));
  EXPECT_EQ(d.save(), R"({"nrWefo":"1234563218-20251110-010020DAFA50-C7","qrCode":"https://qr/\"x\"","kwota":12.5})");
  ObiektPtr j = NowyPoNazwie("JSONDOCUMENT");
  Wyslij(j, "addChild", {Wartosc("b"), Wartosc(1)});
  Wyslij(j, "addChild", {Wartosc("a"), Wartosc("x")});
  EXPECT_EQ(j->wyslij("save").tekst(), R"({"b":1,"a":"x"})");
}

TEST(JsonDocument, NiepoprawnyTekstJestOdrzucany) {
  JsonDocument d;
  for (const char* t : {"", "{", "{\"a\":}", "[1,2", "{\"a\":1} x"})
    EXPECT_EQ(KomunikatBledu([&] { d.loadText(t); }), "Tekst nie jest poprawnym dokumentem JSON.") << t;
  EXPECT_EQ(KomunikatBledu([&] { d.load("/nie/ma/pliku.json"); }), "Nie można odczytać pliku „/nie/ma/pliku.json”.");
}
