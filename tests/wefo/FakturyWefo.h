#pragma once
// Sales invoices for the e-invoice writers' tests: a company, its buyer,
// invoices and rows of the sales module's tables written as a test needs
// them, and readers of the written document.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FirmaWefo.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/runtime/Zegar.h"
#include "platform/xml/XmlDocument.h"
#include "wefo/Wefo.h"
#include "support/ZegarTestowy.h"

inline constexpr char kNipNabywcy[] = "1234563218";
inline constexpr char kNipGrupy[] = "5260250274";

// The company, a buyer and the sales module's invoices of the issue day
// dzien_ (set before SetUp), written as the form F and checked against its
// schema.
class FakturyWefo : public FirmaWefo {
 protected:
  void SetUp() override {
    FirmaWefo::SetUp();
    UstawZegar(dzien_, "10:00:00");
    Host().ustawOkres(dzien_.rok(), dzien_.miesiac());
    rokFirmy(dzien_.rok(), {{"NIP", Nip}, {"NAZWAPELNA", "Meble Nowak sp. z o.o."}, {"KRAJ", "Polska"}, {"ULICA", "ul. Długa"},
                    {"NRDOMU", "5"}, {"NRLOKALU", "3"}, {"MIEJSCOWOS", "Warszawa"}, {"KOD", "00-950"}});
    kontrahent("ODBIORCA", kNipNabywcy, "", "Odbiorca & Syn S.A.");
  }
  void TearDown() override {
    PrzywrocZegar();
    FirmaWefo::TearDown();
  }

  void kontrahent(const std::string& skrot, const std::string& nip, const std::string& prefiks, const std::string& nazwa,
                  std::initializer_list<std::pair<const char*, Wartosc>> pola = {}) {
    Kontrahent k;
    k.nazwaSkr = skrot;
    k.nazwaPel = nazwa;
    k.nip = nip;
    k.nipKod = prefiks;
    k.adres = "ul. Krótka 1";
    k.kod = "30-001";
    k.miasto = "Kraków";
    k.kraj = prefiks.empty() || prefiks == "PL" ? "Polska" : prefiks;
    KartotekaKlientow::zapisz(k);
    karta(skrot, pola);
  }
  // Fields of a partner card the card file's own record does not carry.
  void karta(const std::string& skrot, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    if (pola.size() == 0) return;
    KontekstZbioru kz;
    OTWORZZBIOR("KLIENT");
    UstawFiltrSQL("NAZWA_SKR={1}", {Wartosc(skrot)});
    DbGoTop();
    ASSERT_FALSE(Eof());
    ASSERT_TRUE(RECLOCK());
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  void naglowek(const KluczDokumentu& k, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    KontekstZbioru kz;
    OTWORZZBIOR("OBROTYD");
    UstawFiltrSQL("ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                  {Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac), Wartosc(k.numer)});
    DbGoTop();
    ASSERT_FALSE(Eof());
    ASSERT_TRUE(RECLOCK());
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }

  static PozycjaFaktury pozycja(const char* nazwa, int stawka, const char* cena = "100.00") {
    PozycjaFaktury p;
    p.nazwa = nazwa;
    p.ilosc = Liczba(1);
    p.jm = "szt.";
    p.cena = Liczba::z(cena);
    p.stawka = stawka;
    return p;
  }
  KluczDokumentu faktura(std::vector<PozycjaFaktury> pozycje, int typ = TTKrajowa, const std::string& skrot = "ODBIORCA",
                         const std::function<void(FakturaSprzedazy&)>& zmien = {}) {
    FakturaSprzedazy f;
    f.nazwaSkr = skrot;
    f.dataFaktury = dzien_;
    f.typTransakcji = typ;
    f.pozycje = std::move(pozycje);
    if (zmien) zmien(f);
    return FakturySprzedazy::zapisz(f);
  }

  // A row of a table of the sales module, appended as a test writes it.
  static void wiersz(const char* tabela, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    KontekstZbioru kz;
    OTWORZZBIOR(tabela);
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  static PozycjaFaktury towar(const char* nazwa, int stawka, const char* cena, const char* ilosc, const char* indeks = "") {
    PozycjaFaktury p = pozycja(nazwa, stawka, cena);
    p.ilosc = Liczba::z(ilosc);
    p.magazyn = "01";
    p.indeks = indeks;
    return p;
  }
  // A number the e-invoice system could have given the invoice.
  static std::string numerWefo(const std::string& koniec) {
    std::string d = std::string(Nip) + "-20260210-0100" + koniec;
    return d + "-" + Wefo::sumaKontrolna(d);
  }
  // The text of each element the path finds, joined by " | ".
  static std::string wartosci(const XmlDocument& d, const std::string& sciezka) {
    std::string w;
    for (auto& e : d.select(sciezka)) w += (w.empty() ? "" : " | ") + e->getValue();
    return w;
  }
  // The texts of the elements without children under the i-th match (from 1), in document order.
  static std::string liscie(const XmlDocument& d, const std::string& sciezka, size_t i = 1) {
    auto wszystkie = d.select(sciezka);
    if (i > wszystkie.size()) return "(brak)";
    std::string w;
    std::function<void(const XmlElement&)> zbierz = [&](const XmlElement& e) {
      for (auto& c : e.getChildList()) {
        if (c->getChildList().empty()) w += (w.empty() ? "" : " | ") + c->getValue();
        else zbierz(*c);
      }
    };
    zbierz(*wszystkie[i - 1]);
    return w;
  }
  // The names of the i-th match's children.
  static std::string dzieci(const XmlDocument& d, const std::string& sciezka, size_t i) {
    auto wszystkie = d.select(sciezka);
    if (i > wszystkie.size()) return "(brak)";
    std::string w;
    for (auto& c : wszystkie[i - 1]->getChildList()) w += (w.empty() ? "" : " ") + c->getName();
    return w;
  }

  // The invoice written as the form F and checked; its document, read back without namespaces.
  template <class F>
  XmlDocument zapisanaJako(const KluczDokumentu& k) {
    F fa(k.rok, k.symbol, k.miesiac, k.numer);
    std::string komunikat;
    EXPECT_TRUE(fa.sprawdz(true, &komunikat)) << komunikat << "\n" << fa.zapisz().value_or("");
    XmlDocument d;
    d.loadText(fa.zapisz().value_or(""));
    d.ignoreNamespace(true);
    d.getRootElement()->ignoreNamespace(true);
    return d;
  }
  // The names of an element's children, in order.
  static std::string dzieci(const XmlDocument& d, const std::string& sciezka) {
    std::string w;
    auto e = d.selectSingleNode(sciezka);
    if (!e) return "(brak)";
    for (auto& c : e->getChildList()) w += (w.empty() ? "" : " ") + c->getName();
    return w;
  }


  Data dzien_ = Data(2026, 2, 10);
};
