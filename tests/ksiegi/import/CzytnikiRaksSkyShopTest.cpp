// The XML exports of RAKS, RAKS R3 and SkyShop (invoices and orders) and EDI
// INVOIC invoices through the host's class, on both storages: what each
// reader makes of our own samples (tests/data/import), how the documents
// are staged, and broken files of each format.
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/readers/PlikRaks.h"
#include "ksiegi/import/readers/PlikSkyShop.h"
#include "platform/vuvaroza/Kursy.h"
#include "ImportTestowy.h"
#include "support/Skroty.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;
using wsparcie::kDane;

XmlDocument probkaXml(const char* nazwa) {
  XmlDocument x;
  x.load(kDane / nazwa);
  return x;
}

class CzytnikiRaksSkyShop : public ImportTestowy {
 protected:
  const char* nipFirmy() const override { return "5260250274"; }
  long importuj(const fs::path& p) { return plan_->importujXml(p.string()); }
  // The fields of the staged row the condition picks (exactly one).
  struct Wiersz {
    std::map<std::string, Wartosc> p;
    Liczba kwota(const char* n) const { return p.at(n).liczbaLub(Liczba(-1)); }
    std::string tekst(const char* n) const { return RTrim(p.at(n).tekstLub("?")); }
    int liczba(const char* n) const { return p.at(n).calkowitaLub(-99); }
  };
  Wiersz wiersz(const std::string& warunek, std::vector<Wartosc> w) {
    EXPECT_EQ(ile("FROM IMPORT WHERE " + warunek, w), 1) << warunek;
    KontekstZbioru k;
    Wiersz r;
    if (XQL("FROM IMPORT WHERE " + warunek, std::move(w)))
      for (const char* n : {"NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "DATA", "DATA_OTRZ", "DATA_DOST", "DATA_SPRZ", "DZIEN", "MIES_KS",
                            "OPIS", "UWAGI", "REJESTR", "KOLUMNA", "KONTO", "ADRES", "MIASTO", "KOD", "NIP", "NIP_KOD", "TYP_FAKT",
                            "FORMA_P", "TERMIN_P", "KWOTA", "WARTOSC_Z", "KOREKTA", "NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO12",
                            "VAT12", "NETTO0", "NETTOZWOL", "WALUTA", "KURS", "TABELA", "TABELA_D", "NOTATKI"})
        r.p[n] = FieldGet(n);
    XQLCLOSE();
    return r;
  }
  Wiersz wiersz(const std::string& numer) { return wiersz("NUMER_DOK={1}", {Wartosc(numer)}); }
  // The rate slots every staged row is checked against: those not listed hold 0.
  void kwoty(const Wiersz& r, std::map<std::string, const char*> oczekiwane) {
    for (const char* n : {"NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO12", "VAT12", "NETTO0", "NETTOZWOL"}) {
      const auto i = oczekiwane.find(n);
      // As text, so that a failure shows the amounts.
      EXPECT_EQ(r.kwota(n).znormalizowana().tekst(), (i == oczekiwane.end() ? Liczba(0) : L(i->second)).znormalizowana().tekst())
          << r.tekst("NUMER_DOK") << " " << n;
    }
  }
};

// ---------------------------------------------------------------- RAKS

TEST_P(CzytnikiRaksSkyShop, RaksCzytaDokumenty) {
  const XmlDocument x = probkaXml("raks.xml");
  PlikRaks r(x);
  ASSERT_EQ(r.aDokumenty.size(), 5u);
  const auto& s = static_cast<const PlikRaksDokument&>(*r.aDokumenty[0]);
  EXPECT_TRUE(s.lSprzedaz);
  EXPECT_FALSE(s.lKorekta);
  EXPECT_EQ(s.cNumerDok, "FS 1/03/2024");
  EXPECT_EQ(s.dDataKs, Data(2024, 3, 6));
  EXPECT_EQ(s.cAdres, "Długa 5/3");
  EXPECT_EQ(s.cUwagi, "Sprzedaż towarów");
  // Rates 23 and 23,00 of two registers are one amount; a sale's amounts lie in the revenue column.
  ASSERT_EQ(s.aKwoty.size(), 3u);
  EXPECT_EQ(s.aKwoty[0].cStawkaVAT, "23");
  EXPECT_EQ(s.aKwoty[0].nNetto, L("110"));
  EXPECT_EQ(s.aKwoty[0].nVAT, L("25.30"));
  EXPECT_EQ(s.aKwoty[1].cStawkaVAT, "08");
  EXPECT_EQ(s.aKwoty[2].cStawkaVAT, "05");
  EXPECT_EQ(s.nKolumna, 7);
  EXPECT_EQ(s.nRejestr, -1);
  EXPECT_EQ(s.nKwota, L("210.30"));
  // Payments add up and the last one's date stands; the split payment comes from an entry that is no payment.
  EXPECT_EQ(s.nWartoscZaplacona, L("150.80"));
  EXPECT_EQ(s.dTerminZaplaty, Data(2024, 3, 15));
  EXPECT_EQ(s.nTypTransakcji, 10);
  // Paid in euro: the złoty amount counts.
  EXPECT_EQ(r.aDokumenty[1]->nWartoscZaplacona, L("4310"));
  EXPECT_EQ(r.aDokumenty[1]->cAdres, "Hauptstraße 12");
  const PlikDokument& z = *r.aDokumenty[2];
  EXPECT_FALSE(z.lSprzedaz);
  EXPECT_EQ(z.dDataOtrz, Data(2024, 3, 4));
  EXPECT_EQ(z.nKolumna, 10);
  ASSERT_EQ(z.aKwoty.size(), 2u);
  EXPECT_EQ(z.aKwoty[1].cStawkaVAT, "00");  // "zw"
  EXPECT_TRUE(static_cast<const PlikRaksDokument&>(z).dDataKs.pusta());
  EXPECT_TRUE(r.aDokumenty[3]->lSprzedaz);
  EXPECT_TRUE(r.aDokumenty[3]->lKorekta);
  EXPECT_EQ(r.aDokumenty[3]->nKolumna, 7);
  // A kind outside the four is a purchase; without amounts it keeps its kind's register and column
  // (the book's other expenses: column 14 of the book, 13 in the form of 2024).
  const PlikDokument& n = *r.aDokumenty[4];
  EXPECT_FALSE(n.lSprzedaz);
  EXPECT_EQ(n.nRejestr, 5);
  EXPECT_EQ(n.nKolumna, 14);
  EXPECT_EQ(n.nKwota, L("0"));
}

TEST_P(CzytnikiRaksSkyShop, RaksNaLiscieImportu) {
  EXPECT_EQ(importuj(kDane / "raks.xml"), 5);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  const Wiersz s = wiersz("FS 1/03/2024");
  kwoty(s, {{"NETTO22", "110"}, {"VAT22", "25.30"}, {"NETTO07", "50"}, {"VAT07", "4"}, {"NETTO12", "20"}, {"VAT12", "1"}});
  EXPECT_EQ(s.liczba("KOLUMNA"), 7);
  EXPECT_EQ(s.kwota("KWOTA"), L("210.30"));
  EXPECT_EQ(s.kwota("WARTOSC_Z"), L("150.80"));
  EXPECT_EQ(s.p.at("TERMIN_P"), Wartosc(Data(2024, 3, 15)));
  EXPECT_EQ(s.liczba("DZIEN"), 6);
  EXPECT_EQ(s.liczba("MIES_KS"), 3);
  EXPECT_EQ(s.liczba("TYP_FAKT"), 10);
  EXPECT_EQ(s.tekst("UWAGI"), "Sprzedaż towarów");
  EXPECT_EQ(s.tekst("ADRES"), "Długa 5/3");
  EXPECT_EQ(s.tekst("NIP"), "1234563218");
  EXPECT_EQ(s.tekst("NIP_KOD"), "PL");
  EXPECT_EQ(s.tekst("KONTO"), "");
  EXPECT_EQ(s.p.at("KOREKTA"), Wartosc(false));

  const Wiersz e = wiersz("FS 2/03/2024");
  kwoty(e, {{"NETTO0", "4310"}});
  EXPECT_EQ(e.kwota("WARTOSC_Z"), L("4310"));
  EXPECT_EQ(e.tekst("NIP_KOD"), "DE");

  const Wiersz z = wiersz("FZ 7/2024");
  kwoty(z, {{"NETTO22", "200"}, {"VAT22", "46"}, {"NETTO0", "30"}});
  EXPECT_EQ(z.liczba("KOLUMNA"), 10);
  EXPECT_EQ(z.p.at("DATA_OTRZ"), Wartosc(Data(2024, 3, 4)));
  EXPECT_EQ(z.kwota("WARTOSC_Z"), L("0"));
  // No posting date: the booking month comes from the row's other dates.
  EXPECT_EQ(z.liczba("MIES_KS"), 3);

  const Wiersz k = wiersz("KS 1/2024");
  EXPECT_EQ(k.p.at("KOREKTA"), Wartosc(true));
  EXPECT_EQ(k.liczba("KOLUMNA"), 7);
  kwoty(k, {{"NETTO22", "-10"}, {"VAT22", "-2.30"}});

  const Wiersz n = wiersz("N 1/2024");
  EXPECT_EQ(n.liczba("REJESTR"), 5);
  EXPECT_EQ(n.liczba("KOLUMNA"), 14);
  EXPECT_EQ(n.kwota("KWOTA"), L("0"));
  // No sale of the file lands in the purchase column.
  EXPECT_EQ(ile("FROM IMPORT WHERE KOLUMNA={1}", {Wartosc(10)}), 1);
}

// A file in the layout another program writes for RAKS's import (Windows-1250, every attribute it
// writes, the country as a name, rates "23" and "8"): the sales register's sale date is the sale's
// date of supply, earlier than the invoice; a purchase keeps its receipt date.
TEST_P(CzytnikiRaksSkyShop, RaksPlikInnegoProgramu) {
  EXPECT_EQ(importuj(kDane / "raks_inny_program.xml"), 2);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  const Wiersz s = wiersz("FV 45/2024");
  EXPECT_EQ(s.tekst("NAZWA_PEL"), "Żabka Usługi Sp. z o.o.");
  EXPECT_EQ(s.tekst("NIP"), "1234563218");
  EXPECT_EQ(s.tekst("ADRES"), "Święty Marcin 7");
  EXPECT_EQ(s.tekst("MIASTO"), "Poznań");
  EXPECT_EQ(s.p.at("DATA"), Wartosc(Data(2024, 4, 2)));
  EXPECT_EQ(s.p.at("DATA_SPRZ"), Wartosc(Data(2024, 3, 29)));
  EXPECT_EQ(s.p.at("DATA_DOST"), Wartosc(Data(2024, 3, 29)));
  EXPECT_EQ(s.liczba("DZIEN"), 29);
  EXPECT_EQ(s.liczba("MIES_KS"), 3);
  EXPECT_EQ(s.liczba("TYP_FAKT"), 10);
  EXPECT_EQ(s.liczba("KOLUMNA"), 7);
  kwoty(s, {{"NETTO22", "1000"}, {"VAT22", "230"}, {"NETTO07", "250"}, {"VAT07", "20"}});
  EXPECT_EQ(s.kwota("KWOTA"), L("1500"));

  const Wiersz z = wiersz("A/118/04/2024");
  EXPECT_EQ(z.tekst("NAZWA_SKR"), "Hurtownia Łódź");
  EXPECT_EQ(z.tekst("ADRES"), "Piotrkowska 100/2");
  EXPECT_EQ(z.p.at("DATA"), Wartosc(Data(2024, 4, 3)));
  EXPECT_EQ(z.p.at("DATA_OTRZ"), Wartosc(Data(2024, 4, 5)));
  EXPECT_EQ(z.p.at("TERMIN_P"), Wartosc(Data(2024, 4, 17)));
  EXPECT_EQ(z.liczba("KOLUMNA"), 10);
  kwoty(z, {{"NETTO22", "300"}, {"VAT22", "69"}});
  EXPECT_EQ(z.kwota("WARTOSC_Z"), L("369"));
}

// ---------------------------------------------------------------- RAKS R3

TEST_P(CzytnikiRaksSkyShop, RaksR3DzieliFakturePoKolumnach) {
  const XmlDocument x = probkaXml("raks_r3.xml");
  PlikRaksR3 r(x);
  // Services, goods, services, goods: one document per column, in the order the columns first appear.
  ASSERT_EQ(r.aDokumenty.size(), 5u);
  const PlikDokument& u = *r.aDokumenty[0];
  const PlikDokument& t = *r.aDokumenty[1];
  EXPECT_EQ(u.cNumerDok, "F 123/2024");
  EXPECT_EQ(t.cNumerDok, "F 123/2024");
  EXPECT_EQ(u.nKolumna, 11);
  EXPECT_EQ(t.nKolumna, 10);
  ASSERT_EQ(u.aKwoty.size(), 1u);
  EXPECT_EQ(u.aKwoty[0].nNetto, L("120"));
  ASSERT_EQ(t.aKwoty.size(), 2u);
  EXPECT_EQ(t.aKwoty[0].cStawkaVAT, "08");  // 8 and 08 share one amount
  EXPECT_EQ(t.aKwoty[0].nNetto, L("75"));
  EXPECT_EQ(u.nKwota, L("147.60"));
  EXPECT_EQ(t.nKwota, L("123"));
  for (const PlikDokument* d : {&u, &t}) {
    EXPECT_EQ(d->dData, Data(2024, 3, 1));
    EXPECT_EQ(d->cAdres, "Polna 1");
    EXPECT_EQ(d->nTypTransakcji, 10);
    EXPECT_EQ(d->nRejestr, -1);
    EXPECT_FALSE(d->lKorekta);
  }
  // The document's own number and issue date when the supplier's are missing; an empty kind has no column.
  const PlikDokument& k = *r.aDokumenty[2];
  EXPECT_EQ(k.cNumerDok, "KFZ/1/2024");
  EXPECT_TRUE(k.lKorekta);
  EXPECT_EQ(k.dData, Data(2024, 3, 10));
  EXPECT_EQ(k.nTypTransakcji, 0);
  EXPECT_EQ(k.nKolumna, 10);
  EXPECT_EQ(r.aDokumenty[3]->nKolumna, -1);
  EXPECT_EQ(r.aDokumenty[3]->aKwoty[0].cStawkaVAT, "00");
  // "kfz" is no correction; a row without positions keeps register 5 and the column of other expenses.
  EXPECT_FALSE(r.aDokumenty[4]->lKorekta);
  EXPECT_EQ(r.aDokumenty[4]->nRejestr, 5);
  EXPECT_EQ(r.aDokumenty[4]->nKolumna, 14);

  EXPECT_EQ(importuj(kDane / "raks_r3.xml"), 5);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  const Wiersz su = wiersz("NUMER_DOK={1} AND KOLUMNA={2}", {Wartosc("F 123/2024"), Wartosc(11)});
  kwoty(su, {{"NETTO22", "120"}, {"VAT22", "27.60"}});
  const Wiersz st = wiersz("NUMER_DOK={1} AND KOLUMNA={2}", {Wartosc("F 123/2024"), Wartosc(10)});
  kwoty(st, {{"NETTO07", "75"}, {"VAT07", "6"}, {"NETTO12", "40"}, {"VAT12", "2"}});
  for (const Wiersz* w : {&su, &st}) {
    EXPECT_EQ(w->tekst("FORMA_P"), "przelewem");  // the card file names no form
    EXPECT_EQ(w->p.at("DATA_OTRZ"), Wartosc(Data(2024, 3, 4)));
    EXPECT_EQ(w->p.at("TERMIN_P"), Wartosc(Data(2024, 3, 15)));
    EXPECT_EQ(w->tekst("UWAGI"), "Materiały i montaż");
    EXPECT_EQ(w->kwota("WARTOSC_Z"), L("0"));
  }
  EXPECT_EQ(wiersz("NUMER_DOK={1} AND KOLUMNA={2}", {Wartosc("KFZ/1/2024"), Wartosc(10)}).kwota("NETTO22"), L("-10"));
  EXPECT_EQ(wiersz("FZ/3/2024").liczba("REJESTR"), 5);
}

// ---------------------------------------------------------------- SkyShop

TEST_P(CzytnikiRaksSkyShop, SkyShopFakturyZeStawkami) {
  const XmlDocument x = probkaXml("skyshop_faktury.xml");
  PlikSkyShop s(x);
  ASSERT_EQ(s.aDokumenty.size(), 5u);
  auto stawki = [&](size_t i) { return s.aDokumenty[i].aStawki; };
  // The net each rate's VAT gives; the grosz the nets leave goes to the rate it still fits.
  ASSERT_EQ(stawki(0).size(), 2u);
  EXPECT_EQ(stawki(0)[0].nNetto, L("100.01"));
  EXPECT_EQ(stawki(0)[0].nVAT, L("23"));
  EXPECT_EQ(stawki(0)[0].nBrutto, L("123.01"));
  EXPECT_EQ(stawki(0)[1].nStawka, L("8"));
  EXPECT_EQ(stawki(0)[1].nBrutto, L("10.80"));
  EXPECT_EQ(s.aDokumenty[0].cOpis, "Zamówienie 1001");
  EXPECT_EQ(s.aDokumenty[0].dDataOtrz, Data(2024, 3, 4));
  // No summary: the rate is found from the totals.
  ASSERT_EQ(stawki(1).size(), 1u);
  EXPECT_EQ(stawki(1)[0].nStawka, L("23"));
  EXPECT_EQ(stawki(1)[0].nBrutto, L("123"));
  // Totals no rate fits: noted in the description.
  EXPECT_FALSE(stawki(2)[0].lZnana);
  EXPECT_EQ(s.aDokumenty[2].cOpis, "Zamówienie 1003Nie zamapowano 100.00 + 7.00 = 107.00");
  // A 0 % pair divides nothing: its net is what the other rates leave.
  ASSERT_EQ(stawki(3).size(), 3u);
  EXPECT_EQ(stawki(3)[0].nNetto, L("200"));
  EXPECT_EQ(stawki(3)[1].nStawka, L("0"));
  EXPECT_EQ(stawki(3)[1].nNetto, L("50"));
  EXPECT_EQ(stawki(3)[1].nBrutto, L("50"));
  EXPECT_EQ(stawki(3)[2].nNetto, L("50"));
  EXPECT_EQ(s.aDokumenty[3].brutto(), L("348.50"));
  // A summary of which no pair reads: the totals as one rate.
  ASSERT_EQ(stawki(4).size(), 1u);
  EXPECT_EQ(stawki(4)[0].nStawka, L("23"));
  EXPECT_EQ(stawki(4)[0].nNetto, L("10"));

  // A remaining net that no rate fits goes to the first rate; "5,5%" reads as 5.
  XmlDocument r;
  r.loadText("<invoice><item><inv_tax_rates_sum>23%:23,00|5,5%:5,00</inv_tax_rates_sum><inv_price_net>210</inv_price_net>"
             "<inv_tax>28</inv_tax><inv_price>238</inv_price></item></invoice>");
  PlikSkyShop sr(r);
  ASSERT_EQ(sr.aDokumenty[0].aStawki.size(), 2u);
  EXPECT_EQ(sr.aDokumenty[0].aStawki[0].nNetto, L("110"));
  EXPECT_EQ(sr.aDokumenty[0].aStawki[0].nBrutto, L("133"));
  EXPECT_EQ(sr.aDokumenty[0].aStawki[1].nStawka, L("5"));
  EXPECT_EQ(sr.aDokumenty[0].aStawki[1].nNetto, L("100"));

  EXPECT_EQ(importuj(kDane / "skyshop_faktury.xml"), 5);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  // Every rate keeps its amount, and the row's gross and paid value are the invoice's whole gross.
  const Wiersz f1 = wiersz("FV/1/2024");
  kwoty(f1, {{"NETTO22", "100.01"}, {"VAT22", "23"}, {"NETTO07", "10"}, {"VAT07", "0.80"}});
  EXPECT_EQ(f1.kwota("KWOTA"), L("133.81"));
  EXPECT_EQ(f1.kwota("WARTOSC_Z"), L("133.81"));
  EXPECT_EQ(f1.liczba("REJESTR"), 1);
  EXPECT_EQ(f1.liczba("KOLUMNA"), 7);
  EXPECT_EQ(f1.p.at("DATA"), Wartosc(Data(2024, 3, 5)));
  EXPECT_EQ(f1.p.at("TERMIN_P"), Wartosc(Data(2024, 3, 5)));
  EXPECT_EQ(f1.p.at("DATA_SPRZ"), Wartosc(Data(2024, 3, 4)));
  EXPECT_EQ(f1.tekst("NAZWA_PEL"), "Sklep Klient Sp. z o.o.");
  EXPECT_EQ(f1.tekst("ADRES"), "Leśna 7");
  EXPECT_EQ(f1.tekst("OPIS"), "Zamówienie 1001");
  kwoty(wiersz("FV/2/2024"), {{"NETTO22", "100"}, {"VAT22", "23"}});
  const Wiersz f3 = wiersz("FV/3/2024");
  kwoty(f3, {});
  EXPECT_EQ(f3.kwota("KWOTA"), L("107"));
  const Wiersz f4 = wiersz("FV/4/2024");
  kwoty(f4, {{"NETTO22", "200"}, {"VAT22", "46"}, {"NETTO0", "50"}, {"NETTO12", "50"}, {"VAT12", "2.50"}});
  EXPECT_EQ(f4.kwota("KWOTA"), L("348.50"));
  EXPECT_EQ(f4.kwota("WARTOSC_Z"), L("348.50"));
  EXPECT_EQ(f4.tekst("NIP_KOD"), "DE");
  kwoty(wiersz("FV/5/2024"), {{"NETTO22", "10"}, {"VAT22", "2.30"}});
}

// An invoice with every field the shop's own invoice record holds (the positions as JSON, the
// currency, the country as a code, gross prices) and no rate summary: the rate from its totals.
TEST_P(CzytnikiRaksSkyShop, SkyShopFakturaZPelnymZestawemPol) {
  // The euro rate of Friday, the working day before a Saturday's sale; none before it.
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2024, 3, 8), "048/A/NBP/2024", L("4.3070")}});
  EXPECT_EQ(importuj(kDane / "skyshop_api.xml"), 3);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  const Wiersz f = wiersz("2024/03/41");
  EXPECT_EQ(f.tekst("WALUTA"), "PLN");
  kwoty(f, {{"NETTO22", "55.41"}, {"VAT22", "12.74"}});
  EXPECT_EQ(f.kwota("KWOTA"), L("68.15"));
  EXPECT_EQ(f.p.at("DATA"), Wartosc(Data(2024, 3, 11)));
  EXPECT_EQ(f.p.at("DATA_SPRZ"), Wartosc(Data(2024, 3, 9)));
  EXPECT_EQ(f.tekst("NAZWA_PEL"), "Hurtownia Zabawek Anna Nowak");
  EXPECT_EQ(f.tekst("NIP"), "1234563218");
  EXPECT_EQ(f.tekst("ADRES"), "Spółdzielcza 25");
  EXPECT_EQ(f.tekst("MIASTO"), "Stargard");
  EXPECT_EQ(f.tekst("KOD"), "73-110");
  EXPECT_EQ(f.tekst("OPIS"), "Zamówienie 1187");

  // An invoice in euro: its amounts in euro at the rate of the day before the sale, not at the shop's own.
  const Wiersz e = wiersz("2024/03/42");
  kwoty(e, {{"NETTO22", "100"}, {"VAT22", "23"}});
  EXPECT_EQ(e.tekst("WALUTA"), "EUR");
  EXPECT_EQ(e.kwota("KURS"), L("4.307"));
  EXPECT_EQ(e.tekst("TABELA"), "048/A/NBP/2024");
  EXPECT_EQ(e.p.at("TABELA_D"), Wartosc(Data(2024, 3, 8)));
  // One whose rate is not on file is staged without it, saying so; entering it waits for the rate.
  const Wiersz b = wiersz("2024/03/39");
  EXPECT_EQ(b.tekst("WALUTA"), "EUR");
  EXPECT_TRUE(b.kwota("KURS").zero());
  EXPECT_EQ(b.tekst("NOTATKI"),
            "Brak kursu średniego EUR z tabeli A NBP z dnia 01.03.2024 (ostatniego dnia roboczego przed 04.03.2024)");
  EXPECT_EQ(plan_->uwagiImportu(),
            (std::vector<std::string>{"Brak kursu średniego EUR z tabeli A NBP z dnia 01.03.2024 (ostatniego dnia roboczego przed "
                                      "04.03.2024): dokumenty w tej walucie zaimportowano bez kursu; wprowadź kurs w Kursy walut → Kursy walut przed ich wprowadzeniem."}));
}

TEST_P(CzytnikiRaksSkyShop, SkyShopZamowienia) {
  // Orders have a root the dispatch does not know: they are found by asking every reader.
  EXPECT_EQ(importuj(kDane / "skyshop_zamowienia.xml"), 2);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  // Shipping at 23 % with two 23 % lines, and an 8 % line listed after another order.
  const Wiersz z = wiersz("Zamówienie 501");
  kwoty(z, {{"NETTO22", "52.20"}, {"VAT22", "12"}, {"NETTO07", "30"}, {"VAT07", "2.40"}});
  EXPECT_EQ(z.kwota("KWOTA"), L("96.60"));
  EXPECT_EQ(z.kwota("WARTOSC_Z"), L("96.60"));
  EXPECT_EQ(z.tekst("NAZWA_SKR"), "Nowak Anna");
  EXPECT_EQ(z.tekst("MIASTO"), "Gdańsk");
  EXPECT_EQ(z.p.at("DATA"), Wartosc(Data(2024, 3, 6)));  // written with its time
  const Wiersz f = wiersz("FV/9/2024");
  kwoty(f, {{"NETTO0", "54"}});
  EXPECT_EQ(f.tekst("NAZWA_SKR"), "Firma ABC");
  EXPECT_EQ(f.tekst("NIP"), "5260250274");

  // A buyer with a first name only; a total of 0.00 still makes an order, an
  // empty one does not; two lines with a total make two documents of the whole order.
  XmlDocument x;
  x.loadText("<orders><item><ord_id>7</ord_id><total_price>0.00</total_price><ord_firstname>Ewa</ord_firstname>"
             "<ord_company></ord_company></item>"
             "<item><ord_id>8</ord_id><total_price>1</total_price><ord_company>Sklep</ord_company><op_amount>1</op_amount>"
             "<op_price>1.23</op_price><op_price_net>1</op_price_net><op_prod_tax>23</op_prod_tax></item>"
             "<item><ord_id>8</ord_id><total_price>1</total_price><op_amount>1</op_amount><op_price>1.23</op_price>"
             "<op_price_net>1</op_price_net><op_prod_tax>23</op_prod_tax></item>"
             "<item><ord_id>9</ord_id><total_price> </total_price></item></orders>");
  PlikSkyShop s(x);
  ASSERT_EQ(s.aDokumenty.size(), 3u);
  EXPECT_EQ(s.aDokumenty[0].cNazwaSkr, "Ewa");
  EXPECT_EQ(s.aDokumenty[0].brutto(), L("0"));
  EXPECT_EQ(s.aDokumenty[1].cNazwaSkr, "Sklep");
  EXPECT_EQ(s.aDokumenty[1].brutto(), L("2.46"));
  EXPECT_EQ(s.aDokumenty[2].brutto(), L("2.46"));
}

// ---------------------------------------------------------------- EDI INVOIC

// The host's reader of EDI INVOIC as a test supplies it: the invoice's
// number from the file, a field IMPORT lacks, a value not given and the
// number named twice.
struct InvoicTestowy : Obiekt {};
using wsparcie::para;

TEST_P(CzytnikiRaksSkyShop, EdiInvoicPrzezKlaseHosta) {
  const fs::path p = kDane / "edi_invoic.xml";
  EXPECT_EQ(importuj(p), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Format EDI INVOIC nie jest obsługiwany."});
  // Offered a file of no known root, the missing reader says nothing of its own.
  dialogi_.wyczysc();
  const fs::path obcy = plik("obcy.xml", "<Zamowienia/>");
  EXPECT_EQ(importuj(obcy), 0);
  ASSERT_EQ(dialogi_.teksty().size(), 1u);
  EXPECT_EQ(dialogi_.ostatni().rfind("Nie rozpoznano formatu pliku XML", 0), 0u);
  EXPECT_EQ(ile("FROM IMPORT"), 0);

  enum class Tryb { Faktura, Pusta, Blad } tryb = Tryb::Faktura;
  RejestracjaKlasy<InvoicTestowy> klasa("INVOIC_XML", "", "Testy", [&tryb](DefinicjaKlasy<InvoicTestowy>& d) {
    d.metodaKlasy("importuj", [&tryb](Klasa&, Argumenty a) -> Wartosc {
      if (tryb == Tryb::Blad) throw BladWykonania("brak elementu Invoice-Header");
      if (tryb == Tryb::Pusta) return Wartosc::tablica({});
      auto x = std::dynamic_pointer_cast<XmlElement>(arg(a, 0).obiekt());
      const std::string numer = x->selectTextValue("/Document-Invoice/Invoice-Header/InvoiceNumber");
      return Wartosc::tablica({para("NUMER_DOK", Wartosc("roboczy")), para("NUMER_DOK", Wartosc(numer)),
                               para("NAZWA_SKR", Wartosc("Dostawca EDI")), para("DATA", Wartosc(Data(2024, 3, 11))),
                               para("NETTO22", Wartosc(L("100"))), para("VAT22", Wartosc(L("23"))), para("KWOTA", Wartosc(L("123"))),
                               para("KOLUMNA", Wartosc()), para("NIE_MA_POLA", Wartosc("x"))});
    });
  });
  dialogi_.wyczysc();
  EXPECT_EQ(importuj(p), 1);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  const Wiersz w = wiersz("EDI/15/2024");
  kwoty(w, {{"NETTO22", "100"}, {"VAT22", "23"}});
  EXPECT_EQ(w.tekst("NAZWA_SKR"), "Dostawca EDI");
  EXPECT_EQ(w.kwota("KWOTA"), L("123"));
  EXPECT_EQ(w.liczba("KOLUMNA"), -1);  // a value not given leaves the row's "not set"
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc("roboczy")}), 0);

  tryb = Tryb::Pusta;
  EXPECT_EQ(importuj(p), 0);
  EXPECT_TRUE(dialogi_.teksty().empty());
  tryb = Tryb::Blad;
  EXPECT_EQ(importuj(p), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie udało się odczytać faktury EDI INVOIC: brak elementu Invoice-Header"
                                                        "\r\n\r\nFaktura nie została zaimportowana."});
  EXPECT_EQ(ile("FROM IMPORT"), 1);
}

// ---------------------------------------------------------------- broken files

TEST_P(CzytnikiRaksSkyShop, PlikiUszkodzoneNicNieWnosza) {
  const struct {
    const char* nazwa;
    const char* tresc;
    bool komunikat;
  } przypadki[] = {
      {"raks.xml", "<RAKS><EKSPORT><DOKUMENTY><DOKUMENT NUMER_DOK=\"X\"></DOKUMENTY></EKSPORT></RAKS>", true},
      {"raks_r3.xml", "<RAKS_R3><EXPORT><FAKTURY_ZAKUPU><WIERSZ NUMER_DOKUMENTU=\"X/1\"</FAKTURY_ZAKUPU></EXPORT></RAKS_R3>", true},
      {"sklep.xml", "<invoice><item><inv_number_string>FV/1</inv_number_string></invoice>", true},
      {"zamowienia.xml", "<orders><item><ord_id>1</ord_id><total_price>1</total_price></item>", true},
      {"edi.xml", "<Document-Invoice><Invoice-Header></Document-Invoice>", true},
      // Of their format but holding no document: nothing staged, nothing said.
      {"raks_pusty.xml", "<RAKS><EKSPORT><DOKUMENTY/></EKSPORT></RAKS>", false},
      {"raks_bez_eksportu.xml", "<RAKS><DOKUMENTY><DOKUMENT NUMER_DOK=\"X\"/></DOKUMENTY></RAKS>", false},
      {"r3_pusty.xml", "<RAKS_R3><EXPORT/></RAKS_R3>", false},
      {"sklep_pusty.xml", "<invoice/>", false},
  };
  for (const auto& c : przypadki) {
    dialogi_.wyczysc();
    const fs::path p = plik(c.nazwa, c.tresc);
    EXPECT_EQ(importuj(p), 0) << c.nazwa;
    if (c.komunikat) {
      ASSERT_EQ(dialogi_.teksty().size(), 1u) << c.nazwa;
      EXPECT_EQ(dialogi_.ostatni().rfind("Nie można zaimportować pliku " + p.string() + ".\r\n\r\nPlik „" + p.string() + "” ", 0), 0u)
          << dialogi_.ostatni();
      EXPECT_NE(dialogi_.ostatni().find("nie jest poprawnym dokumentem XML"), std::string::npos) << dialogi_.ostatni();
    } else {
      EXPECT_TRUE(dialogi_.teksty().empty()) << c.nazwa << ": " << dialogi_.ostatni();
    }
  }
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

NA_TRZECH_MAGAZYNACH(CzytnikiRaksSkyShop);
}  // namespace
