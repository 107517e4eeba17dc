// The card-file fields driven as a user drives them, in small windows on a
// test company (both storages).
#include <gtest/gtest.h>

#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

std::vector<Wartosc> W(std::initializer_list<Wartosc> l) { return l; }

class Pola : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{800, 640}, "Dokument");
    okno->create();
    da = okno->drawingArea();
  }
  void TearDown() override {
    if (okno->status() == 1) okno->destroy();
    FirmaTestowa::TearDown();
  }
  // The last field of the form, so that Tab always leaves the field typed in.
  void koniec() { Nowy<PoleTekstowe>(da, Punkt{10, 10}, Rozmiar{50, 20})->create(); }
  template <class T, class... A>
  std::shared_ptr<T> pole(A&&... a) {
    auto p = Nowy<T>(da, std::forward<A>(a)...);
    p->create();
    return p;
  }
  // Records a slot's calls as "new|old".
  static void zapisuj(Kontrolka& k, const std::string& slot, std::vector<std::string>& dokad) {
    k.ustawSlot(slot, UtworzBlok([&dokad](Argumenty a) {
      dokad.push_back(StrTrim(arg(a, 0)) + "|" + StrTrim(arg(a, 1)));
      return Wartosc();
    }));
  }
  void kontrahenci() {
    Kontrahent abc;
    abc.nazwaSkr = "ABC";
    abc.nazwaPel = "ABC Sp. z o.o.";
    abc.nip = "526-025-09-95";
    abc.adres = "Polna 1";
    abc.kod = "00-001";
    abc.miasto = "Warszawa";
    abc.formaZaplaty = "przelew";
    abc.konto = "202-1";
    abc.zdarzenie = "Zakup towaru";
    abc.tp = true;
    abc.waluta = "EUR";
    abc.typTransakcji = 0;
    KartotekaKlientow::zapisz(abc);
    kontrahent("Müller", "DE123456789");
    kontrahent("Kowalski", "");
  }
  static void kontrahent(const char* nazwa, const char* nip, const char* zdarzenie = "") {
    Kontrahent k;
    k.nazwaSkr = nazwa;
    k.nip = nip;
    k.zdarzenie = zdarzenie;
    KartotekaKlientow::zapisz(k);
  }
  DialogiSkryptowe dialogi;
  SterownikOkien s;
  std::shared_ptr<OknoModalne> okno;
  Kontrolka* da = nullptr;
};

TEST_P(Pola, WybranyKontrahentDajeSwojeDaneIDomyslne) {
  kontrahenci();
  auto k = pole<PoleKlienta>(Punkt{90, 580}, Rozmiar{260, 20});
  koniec();
  std::vector<std::string> wybory;
  zapisuj(*k, "itemSelected", wybory);
  s.wpisz(*k, "ABC");
  EXPECT_EQ(wybory, std::vector<std::string>{"ABC|"});
  EXPECT_EQ(k->dane(), (DaneKontrahenta{"ABC Sp. z o.o.", "Polna 1", "00-001", "Warszawa", "", "5260250995", "PL"}));
  EXPECT_EQ(k->cFormaZaplaty, "przelew");
  EXPECT_EQ(k->nKontoKS, "202-1");
  EXPECT_EQ(k->cZdarzenie, "Zakup towaru");
  EXPECT_EQ(k->cWaluta, "EUR");
  EXPECT_EQ(k->nTypTransakcji, 0);
  EXPECT_TRUE(k->lTP);
  // By name, as the editor reads it.
  EXPECT_EQ(k->wyslij("nip").tekst(), "5260250995");
  EXPECT_EQ(k->wyslij("KRAJ").tekst(), "PL");

  struct P {
    const char* nazwa;
    const char* kraj;
    int typ;
    const char* forma;
  } przypadki[] = {{"Müller", "DE", -1, ""}, {"Kowalski", "", -1, ""}, {"Nieznany", "", -1, ""}};
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    s.wpisz(*k, p.nazwa);
    EXPECT_EQ(k->kraj(), p.kraj);
    EXPECT_EQ(k->nTypTransakcji, p.typ);
    EXPECT_EQ(k->cFormaZaplaty, p.forma);
    EXPECT_FALSE(k->lTP);
  }
  EXPECT_EQ(wybory.size(), 4u);
  // The choice button lists the card file.
  s.wPetli([&](Okno& o) { s.wybierz(s.znajdz(o, "Lista"), "Müller"); });
  s.wPetli([&](Okno& o) { s.nacisnij(s.znajdz(o, "OK")); });
  s.nacisnij(*k);
  EXPECT_EQ(wybory.back(), "Müller|Nieznany");
  EXPECT_EQ(k->kraj(), "DE");
  s.wPetli([&](Okno& o) { s.nacisnij(s.znajdz(o, "Anuluj")); });
  s.nacisnij(*k);
  EXPECT_EQ(k->PobierzDana().tekst(), "Müller");
  EXPECT_EQ(wybory.size(), 5u);
  EXPECT_TRUE(s.wszystkoWykonane());
  // Set by program without the flag: the card is read, nothing is reported.
  k->UstawDana(Wartosc("ABC"));
  EXPECT_EQ(k->nKontoKS, "202-1");
  EXPECT_EQ(wybory.size(), 5u);
  EXPECT_TRUE(dialogi.teksty().empty());
  // The editor may blank a prefix by name (the domestic "PL" it avoids).
  k->UstawDana(Wartosc("Müller"));
  k->wyslij("_nipKod", W({Wartosc("  ")}));
  EXPECT_EQ(k->wyslij("nipKod").tekst(), "");
  EXPECT_EQ(k->kraj(), "DE");  // the card's country, whatever the prefix
}

TEST_P(Pola, NIPWpisanyWPoleKontrahentaSzukaGoAlboMowiCzemuNie) {
  kontrahenci();
  auto k = pole<PoleKlienta>(Punkt{90, 580}, Rozmiar{260, 20});
  koniec();
  struct P {
    const char* wpisany;
    const char* wybrany;  // the field's value afterwards
    const char* komunikat;
  } przypadki[] = {
      {"526-025-09-95", "ABC", ""},
      {"PL 5260250995", "ABC", ""},
      {"DE123456789", "Müller", ""},
      {"5260250996", "Müller", "Numer NIP 5260250996 jest błędny: nie zgadza się cyfra kontrolna."},
      {"1234563218", "Müller", "W kartotece nie ma kontrahenta o numerze NIP 1234563218."},
      {"FR12345678901", "Müller", "W kartotece nie ma kontrahenta o numerze NIP FR12345678901."},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.wpisany);
    dialogi.wyczysc();
    s.wpisz(*k, p.wpisany);
    EXPECT_EQ(k->PobierzDana().tekst(), p.wybrany);
    EXPECT_EQ(dialogi.ostatni(), p.komunikat);
  }
  // The NIP display refuses a Polish number with a wrong check digit too.
  auto nip = pole<PoleNIPUproste>(Punkt{270, 550});
  koniec();
  nip->ustawNIP("5260250995", "PL");
  EXPECT_EQ(nip->PobierzDana().tekst(), "PL5260250995");
  dialogi.wyczysc();
  s.wpisz(*nip, "526-025-09-96");
  EXPECT_EQ(dialogi.ostatni(), "Numer NIP 5260250996 jest błędny: nie zgadza się cyfra kontrolna.");
  EXPECT_EQ(nip->PobierzDana().tekst(), "PL5260250995");
}

TEST_P(Pola, DaneKontrahentaWRekordzieIIchZmiana) {
  kontrahenci();
  auto k = pole<PoleKlienta>(Punkt{90, 580}, Rozmiar{260, 20});
  k->UstawDana(Wartosc("ABC"));
  KontekstZbioru kz;
  OTWORZZBIOR("WPISY");
  ASSERT_TRUE(RECAPPEND());
  FieldPut("NAZWA_SKR", Wartosc("ABC"));
  EXPECT_TRUE(k->saZmiany());
  k->wstawDane("ABC");
  EXPECT_EQ(AllTrim(FieldGet("NIP").tekst()), "5260250995");
  EXPECT_EQ(AllTrim(FieldGet("MIASTO").tekst()), "Warszawa");
  EXPECT_FALSE(k->saZmiany());
  // Data typed for a partner not in the card file go to the record as typed.
  k->ustawDaneKontrahenta(Wartosc::tablica({Wartosc("Jan Nowak"), Wartosc("Leśna 2"), Wartosc("30-001"), Wartosc("Kraków"),
                                            Wartosc(""), Wartosc("DE 123456789")}));
  EXPECT_EQ(k->kraj(), "DE");
  EXPECT_TRUE(k->saZmiany());
  k->wstawDane("ABC", false);
  EXPECT_EQ(AllTrim(FieldGet("NIP_KOD").tekst()), "DE");
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_PEL").tekst()), "Jan Nowak");
  EXPECT_FALSE(k->saZmiany());
  // A document of a partner missing from the card file, opened again, keeps
  // the partner's data and saves them unchanged.
  FieldPut("NAZWA_SKR", Wartosc("Nowak"));
  k->UstawDana(Wartosc("Nowak"));
  EXPECT_EQ(k->dane().nazwa, "Jan Nowak");
  EXPECT_FALSE(k->saZmiany());
  k->wstawDane("Nowak");
  EXPECT_EQ(AllTrim(FieldGet("NIP").tekst()), "123456789");
  k->UstawDana(Wartosc("ABC"));
  RECUNLOCK();
  ZamknijZbior();

  // Editing the data from the field reports it only when the field allows it.
  std::vector<std::string> zmiany;
  zapisuj(*k, "bDaneZmienione", zmiany);
  DaneKontrahenta inne = k->dane();
  inne.nazwa = "Inna";
  k->edytujDane(inne);
  EXPECT_TRUE(zmiany.empty());
  k->wyslij("daneEdytowalne", W({Wartosc(true)}));
  k->edytujDane(inne);
  EXPECT_EQ(zmiany, std::vector<std::string>{"ABC|"});
}

TEST_P(Pola, KontoDajeSwojeDomyslneANieznaneJestOdrzucane) {
  PlanKont::zapisz({.konto = "402-1", .nazwa = "Paliwo", .ksiega = 13, .rejestr = 5, .typFakt = 6, .najemTyp = 0, .pojazd = true,
                    .numerRej = "KR 12345", .oznVat = "MK", .wefoTyp = "VAT", .zdarzenie = "Paliwo do samochodu",
                    .bezKupP = Liczba(25), .bezOdlP = Liczba(50), .maxOdl = Liczba(0), .kup = true, .tp = false,
                    .oznaczeniaSpecjalne = {"GTU_02"}});
  KontoKsiegowe sprzedaz;
  sprzedaz.konto = "700";
  sprzedaz.ksiega = 7;
  sprzedaz.rejestr = 1;
  PlanKont::zapisz(sprzedaz);
  auto konto = pole<PoleKontaKsiegowego>(Punkt{90, 490}, Rozmiar{260, 20});
  koniec();
  std::vector<std::string> wybory;
  zapisuj(*konto, "itemSelected", wybory);
  s.wpisz(*konto, "402-1");
  EXPECT_EQ(wybory, std::vector<std::string>{"402-1|"});
  EXPECT_EQ(konto->nKsiega, 13);
  EXPECT_EQ(konto->nRejestr, 5);
  EXPECT_EQ(konto->nTypTransakcji, 6);
  EXPECT_EQ(konto->cOznVat, "MK");
  EXPECT_EQ(konto->WEFO_TYP, "VAT");
  EXPECT_EQ(konto->cZdarzenie, "Paliwo do samochodu");
  EXPECT_EQ(konto->nBezKupP, Liczba(25));
  EXPECT_EQ(konto->nBezOdlP, Liczba(50));
  EXPECT_TRUE(konto->lKUP);
  EXPECT_TRUE(konto->lSamochod);
  EXPECT_EQ(konto->cNumerRej, "KR 12345");
  EXPECT_EQ(konto->aOznaczeniaSpecjalne, std::vector<std::string>{"GTU_02"});

  s.wpisz(*konto, "999");
  EXPECT_EQ(dialogi.ostatni(), "Konta 999 nie ma w planie kont roku 2024.");
  EXPECT_EQ(konto->PobierzDana().tekst(), "402-1");
  EXPECT_EQ(konto->nKsiega, 13);
  // A settlement-only entry takes only accounts outside the book.
  KontoKsiegowe rozrachunki;
  rozrachunki.konto = "202";
  PlanKont::zapisz(rozrachunki);
  konto->filtr = "KSIEGA==0.AND.REJESTR==0";
  s.wpisz(*konto, "700");
  EXPECT_EQ(dialogi.ostatni(),
            "Konta 700 nie można tu wybrać: rozrachunek księguje się na kontach spoza książki i rejestrów VAT.");
  EXPECT_EQ(wybory.size(), 1u);
  // Its choice button lists only the accounts that meet the condition.
  s.wPetli([&](Okno& o) {
    auto& lista = dynamic_cast<PoleZwijane&>(s.znajdz(o, "Lista"));
    EXPECT_EQ(lista.ileElementow(), 1);
    s.wybierz(lista, 1);
    s.nacisnij(s.znajdz(o, "OK"));
  });
  s.nacisnij(*konto);
  EXPECT_EQ(wybory.back(), "202|402-1");
  // Callers that number accounts: 0 is none.
  konto->UstawDana(Wartosc(0));
  EXPECT_EQ(konto->PobierzDana().tekst(), "");
  EXPECT_EQ(konto->nKsiega, 0);
}

TEST_P(Pola, KursZOstatniegoDniaRoboczegoPrzedData) {
  // Good Friday 2024 is a working day, Easter Monday (1 April) is not.
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2024, 3, 27), "061/A/NBP/2024", Liczba::z("4.3117")},
                            {ZrodloNBP, "EUR", Data(2024, 3, 28), "062/A/NBP/2024", Liczba::z("4.3191")},
                            {ZrodloNBP, "EUR", Data(2024, 3, 29), "063/A/NBP/2024", Liczba::z("4.3123")},
                            {ZrodloNBP, "EUR", Data(2024, 4, 2), "064/A/NBP/2024", Liczba::z("4.3009")}});
  ZalozKartotekiFirmy();
  Waluty::musiIstniec("EUR");
  auto dataDok = pole<PoleDaty>(Punkt{140, 400});
  auto dataZd = pole<PoleDaty>(Punkt{140, 370});
  auto waluta = pole<PoleWaluty>(Punkt{310, 110}, Rozmiar{20, 20});
  auto kurs = pole<PoleKursu>(Punkt{310, 80}, Rozmiar{60, 20}, Wartosc(ObiektPtr(waluta)), Wartosc(ObiektPtr(dataDok)),
                              Wartosc(ObiektPtr(dataZd)));
  koniec();
  waluta->ustawSlot("itemSelected", UtworzBlok([&](Argumenty) { return Wartosc(kurs->pobierzZDniaPoprzedzajacego()); }));
  struct P {
    const char* dokument;
    const char* zdarzenie;
    const char* kurs;
    const char* tabela;
    Data dzienTabeli;
  } przypadki[] = {
      {"02.04.2024", "", "4.3123", "063/A/NBP/2024", Data(2024, 3, 29)},            // the day before is a holiday
      {"01.04.2024", "", "4.3123", "063/A/NBP/2024", Data(2024, 3, 29)},            // a holiday itself
      {"31.03.2024", "", "4.3123", "063/A/NBP/2024", Data(2024, 3, 29)},            // Sunday
      {"29.03.2024", "", "4.3191", "062/A/NBP/2024", Data(2024, 3, 28)},            // never the day's own table
      {"03.04.2024", "28.03.2024", "4.3117", "061/A/NBP/2024", Data(2024, 3, 27)},  // the earlier date counts
      {"03.04.2024", "03.04.2024", "4.3009", "064/A/NBP/2024", Data(2024, 4, 2)},
      {"15.03.2023", "", "0", "", Data()},  // no table imported
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.dokument);
    s.wpisz(*dataDok, p.dokument);
    s.wpisz(*dataZd, p.zdarzenie);
    s.wybierz(*waluta, "");
    s.wybierz(*waluta, "EUR");
    EXPECT_EQ(kurs->PobierzDana().liczba(), Liczba::z(p.kurs));
    EXPECT_EQ(kurs->pobierzTabele(), p.tabela);
    EXPECT_EQ(kurs->pobierzDateTabeli(), p.dzienTabeli);
  }
  EXPECT_EQ(kurs->PobierzZawartosc(), "0,0000");
  // A currency missing from the card file is typed, shown, and fetches nothing.
  s.wpisz(*waluta, "chf");
  EXPECT_EQ(waluta->PobierzZawartosc(), "CHF");
  EXPECT_EQ(kurs->pobierzTabele(), "");
  // The home currency has no rate.
  s.wpisz(*dataDok, "02.04.2024");
  s.wybierz(*waluta, "PLN");
  EXPECT_TRUE(kurs->PobierzDana().liczba().zero());
  EXPECT_EQ(kurs->pobierzTabele(), "");

  // The euro rate of the settlement period: the last day of the month or,
  // with no rates that day, the next publication.
  Kursy::magazyn()->zapisz({{ZrodloEBC, "PLN", Data(2024, 3, 28), "", Liczba::z("4.3123")},
                            {ZrodloEBC, "PLN", Data(2024, 4, 2), "", Liczba::z("4.2975")}});
  auto eur = pole<PoleKursu>(Punkt{85, 0}, Rozmiar{90, 20}, Wartosc("PLN"), Wartosc(), Wartosc(), "EBC");
  eur->xData = Wartosc(UtworzBlok([](Argumenty) { return Wartosc(Data(2024, 3, 15)); }));
  eur->pobierzKursZOstatniegoDniaOkresuRozliczeniowego(true);
  EXPECT_EQ(eur->PobierzDana().liczba(), Liczba::z("4.2975"));
  EXPECT_EQ(eur->PobierzZawartosc(), "4,2975");
}

TEST_P(Pola, RejestrITypTransakcjiDajaWartosciCzytanePrzezEdytor) {
  auto rej = pole<PoleRejestru>(Punkt{455, 300}, Rozmiar{325, 300});
  auto typ = pole<PoleTypuTransakcji>(Punkt{455, 550}, Rozmiar{325, 20});
  std::vector<std::string> rodzaje;
  zapisuj(*rej, "zmianaRodzajuRejestru", rodzaje);
  rej->ustawSlot("itemSelected", UtworzBlok([&](Argumenty a) {
    typ->ustawRodzajRejestru(arg(a, 0).calkowitaLub(0));
    return Wartosc();
  }));
  s.wybierz(*rej, "Sprzedaż");
  EXPECT_EQ(rodzaje, std::vector<std::string>{"1|0"});
  EXPECT_EQ(rej->PobierzDana(), Wartosc(1));
  s.wybierz(*typ, "Wewnątrzwspólnotowa dostawa towarów");
  EXPECT_EQ(typ->pobierzTypTransakcji(), 2);
  // A type the purchase registers do not know falls back to the domestic one.
  s.wybierz(*rej, "Zakup pozostały - sprzedaż zwolniona");
  EXPECT_EQ(typ->pobierzTypTransakcji(), 0);
  typ->ustawTypTransakcji(3);
  EXPECT_EQ(typ->PobierzZawartosc(), "Wewnątrzwspólnotowe nabycie towarów");
  // Locked by the owner: the kind cannot be chosen.
  rej->ustawSlot("bMoznaZmienicRodzajRejestru", UtworzBlok([](Argumenty) { return Wartosc(false); }));
  rej->odswiez();
  EXPECT_THROW(s.wybierz(*rej, "Sprzedaż"), BladWykonania);

  Klasa& kr = KlasaONazwie("POLEREJESTRU");
  auto zapytaj = [&](const char* m, int r) { return kr.wyslij(m, W({Wartosc(r)})).logiczna(); };
  struct R {
    int rodzaj;
    bool dostawa, opodatkowane, mieszane, zwolnione, srodki;
    const char* filtr;
  } rejestry[] = {{0, false, false, false, false, false, "FIELD->REJESTR==0"}, {1, true, false, false, false, false, "FIELD->REJESTR==1"},
                  {2, false, true, false, false, true, "FIELD->REJESTR==2"},   {3, false, false, true, false, true, "FIELD->REJESTR==3"},
                  {4, false, false, false, true, true, "FIELD->REJESTR==4"},   {5, false, true, false, false, false, "FIELD->REJESTR==5"},
                  {6, false, false, true, false, false, "FIELD->REJESTR==6"},  {7, false, false, false, true, false, "FIELD->REJESTR==7"},
                  {8, false, false, false, false, false, "FIELD->REJESTR>=2"}};
  for (auto& r : rejestry) {
    SCOPED_TRACE(r.rodzaj);
    EXPECT_EQ(zapytaj("dostawaTowarowIUslug", r.rodzaj), r.dostawa);
    EXPECT_EQ(zapytaj("nabycieZwiazaneZCzynnosciamiOpodatkowanymi", r.rodzaj), r.opodatkowane);
    EXPECT_EQ(zapytaj("nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi", r.rodzaj), r.mieszane);
    EXPECT_EQ(zapytaj("nabycieZwiazaneZCzynnosciamiZwolnionymi", r.rodzaj), r.zwolnione);
    EXPECT_EQ(zapytaj("nabycieSrodkowTrwalych", r.rodzaj), r.srodki);
    EXPECT_EQ(kr.wyslij("filtr", W({Wartosc(r.rodzaj)})).tekst(), r.filtr);
  }
  EXPECT_EQ(kr.wyslij("filtr", W({Wartosc(8), Wartosc(true)})).tekst(), "[REJESTR]>=2");
  EXPECT_EQ(kr.wyslij("nazwa", W({Wartosc(1)})).tekst(), "Sprzedaż");

  Klasa& kt = KlasaONazwie("PoleTypuTransakcji");
  EXPECT_EQ(kt.wyslij("typTransakcji", W({Wartosc(17)})).tekst(), "Korekta zmniejszająca");
  EXPECT_EQ(kt.wyslij("sprzedazNaOdlegloscTowarowImportowanych").calkowitaLub(0), TTIoss);
  // The types the accounting basics judge are the ones the field offers.
  EXPECT_TRUE(TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(kt.wyslij("sprzedazNaOdlegloscTowarowImportowanych").calkowitaLub(0)));
  EXPECT_TRUE(TypyTransakcji::MechanizmPodzielonejPlatnosci(kt.wyslij("mechanizmPodzielonejPlatnosci").calkowitaLub(0)));
}

// Each type code the field answers by name is the one the sales module's
// tests recognise, and only that one among the codes the field offers.
TEST_P(Pola, KodyTypowTransakcjiOdpowiadajaTestomDokumentu) {
  Klasa& kt = KlasaONazwie("PoleTypuTransakcji");
  Klasa& fm = KlasaONazwie("FunkcjeMagazynu");
  struct {
    const char* kod;
    const char* test;  // the sales module's test, asked with the code
    const char* nazwa;
  } przypadki[] = {
      {"wewnatrzwspolnotowe", "wewnatrzwspolnotowaDostawaTowarow", "Wewnątrzwspólnotowa dostawa towarów"},
      {"eksportTowarow", "eksportTowarow", "Eksport towarów"},
      {"wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc", "wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc",
       "Sprzedaż towarów na odległość w procedurze OSS"},
      {"wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc", "wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc",
       "Świadczenie usług na odległość w procedurze OSS"},
      {"pozaTerytoriumKrajuArt100", "pozaTerytoriumKrajuArt100", "Świadczenie usług poza terytorium kraju (art. 100 ust. 1 pkt 4)"},
      {"sprzedazNaOdlegloscTowarowImportowanych", "wartosciDokumentuZapisaneWWalucieObcej",
       "Sprzedaż na odległość towarów importowanych (IOSS)"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.kod);
    Wartosc kod = kt.wyslij(c.kod);
    EXPECT_EQ(kt.wyslij("typTransakcji", W({kod})).tekst(), c.nazwa);
    for (int k : PoleTypuTransakcji::kody(1))
      EXPECT_EQ(fm.wyslij(c.test, W({Wartosc(k)})).logiczna(), k == kod.calkowitaLub(-1) ||
                                                                      (std::string(c.test) == "wartosciDokumentuZapisaneWWalucieObcej" &&
                                                                       TypyTransakcji::OSS(k)))
          << k;
  }
  // Services outside the country include those of art. 100; both kinds of
  // distance sales are the one-stop shop's, in euro.
  EXPECT_TRUE(TypyTransakcji::pozaTerytoriumKraju(kt.wyslij("pozaTerytoriumKrajuArt100").calkowitaLub(0)));
  EXPECT_TRUE(TypyTransakcji::pozaTerytoriumKraju(kt.wyslij("pozaTerytoriumKraju").calkowitaLub(0)));
  EXPECT_TRUE(TypyTransakcji::pozaTerytoriumKrajuArt100(TTUslugiPozaKrajem, "DE"));
  EXPECT_FALSE(TypyTransakcji::pozaTerytoriumKrajuArt100(TTUslugiPozaKrajem, "US"));
  EXPECT_TRUE(TypyTransakcji::OSS(TTOssUslugi));
  EXPECT_FALSE(TypyTransakcji::ktorakolwiekKrajowa(TTOssUslugi));
  EXPECT_TRUE(TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(TTOssUslugi));
}

TEST_P(Pola, OznaczeniaSpecjalneWybieraneWOknieIZapisywaneWRekordzie) {
  auto b = pole<PrzyciskOznaczenSpecjalnychVAT>(Punkt{605, 520}, Rozmiar{155, 20});
  std::vector<std::string> zmiany;
  zapisuj(*b, "bZmiana", zmiany);
  s.wPetli([&](Okno& o) { s.zaznacz(s.znajdz(o, "GTU_01")); });
  s.wPetli([&](Okno& o) { s.zaznacz(s.znajdz(o, "TP")); });
  s.wPetli([&](Okno& o) { s.nacisnij(s.znajdz(o, "OK")); });
  s.nacisnij(*b);
  EXPECT_EQ(zmiany, std::vector<std::string>{"GTU_01,TP|"});
  EXPECT_EQ(b->napis(), "GTU_01, TP");
  // Cancelled: nothing changes.
  s.wPetli([&](Okno& o) { s.zaznacz(s.znajdz(o, "GTU_01"), false); });
  s.wPetli([&](Okno& o) { s.nacisnij(s.znajdz(o, "Anuluj")); });
  s.nacisnij(*b);
  EXPECT_EQ(b->pobierzZawartosc(), "GTU_01,TP");
  EXPECT_TRUE(s.wszystkoWykonane());

  KontekstZbioru kz;
  OTWORZZBIOR("WPISY");
  ASSERT_TRUE(RECAPPEND());
  EXPECT_TRUE(b->saZmiany());
  b->zapisz();
  EXPECT_TRUE(FieldGet("GTU_01").logiczna());
  EXPECT_FALSE(b->saZmiany());
  b->wyczysc();
  b->wczytaj();
  EXPECT_EQ(b->pobierzZawartosc(), "GTU_01,TP");
  EXPECT_TRUE(b->wyslij("PobierzDana", W({Wartosc("tp")})).logiczna());
  RECUNLOCK();
  ZamknijZbior();

  // A purchase is offered only what a purchase can carry.
  b->lSprzedaz = false;
  EXPECT_EQ(b->oferowane(), (std::vector<std::string>{"TP", "TT_WNT"}));
  b->lWszystkieOpcje = true;
  EXPECT_EQ(b->oferowane().size(), PrzyciskOznaczenSpecjalnychVAT::znaneTagiPola().size());
}

TEST_P(Pola, OpisFormaPlatnosciIOznaczenieDokumentu) {
  ZalozKartotekiFirmy();
  kontrahent("ABC", "", "Zakup towaru");
  auto opis = pole<PoleOpisuZdarzenia>(Punkt{140, 280}, Rozmiar{210, 20});
  auto forma = pole<PoleFormyZaplaty>(Punkt{140, 140}, Rozmiar{210, 20});
  auto ozn = Nowy<PoleOznaczeniaDokumentuVAT>(da, Punkt{455, 520}, Rozmiar{150, 20});
  ozn->create(Wartosc("Wybierz typ dokumentu"));
  koniec();
  // The description reports a choice as (new, old) and a typed change as (old, new).
  std::vector<std::string> wybory, zmiany;
  zapisuj(*opis, "itemSelected", wybory);
  zapisuj(*opis, "bZmiana", zmiany);
  s.wybierz(*opis, "Zakup towaru");
  s.wpisz(*opis, "Zakup paliwa");
  EXPECT_EQ(wybory, std::vector<std::string>{"Zakup towaru|"});
  EXPECT_EQ(zmiany, std::vector<std::string>{"Zakup towaru|Zakup paliwa"});

  s.wybierz(*forma, "przelew");
  EXPECT_EQ(forma->ObliczTerminZaplaty(Data(2024, 12, 20)), Data(2025, 1, 3));
  EXPECT_EQ(forma->rodzaj(), 1);
  EXPECT_FALSE(forma->rozliczCalosc());
  forma->UstawDana(Wartosc("GOTÓWKA"));
  EXPECT_EQ(forma->PobierzDana().tekst(), "gotówka");
  EXPECT_TRUE(forma->rozliczCalosc());
  // A form missing from the card file is kept; it has no term of its own.
  forma->UstawDana(Wartosc("kompensata"));
  EXPECT_EQ(forma->PobierzDana().tekst(), "kompensata");
  EXPECT_EQ(forma->PobierzZawartosc(), "kompensata");
  EXPECT_EQ(forma->ObliczTerminZaplaty(Data(2024, 5, 6)), Data(2024, 5, 6));

  EXPECT_EQ(ozn->elementy().front().tekst, "Wybierz typ dokumentu");
  ozn->UstawDana(Wartosc("FP"));  // a preset comes before the register kind
  ozn->ustawRodzajRejestru(1);
  EXPECT_EQ(ozn->PobierzDana().tekst(), "FP");
  EXPECT_EQ(ozn->ileElementow(), 4);
  ozn->ustawRodzajRejestru(5);
  EXPECT_EQ(ozn->PobierzDana().tekst(), "");
  s.wybierz(*ozn, "VAT_RR");
  EXPECT_EQ(ozn->PobierzDana().tekst(), "VAT_RR");

  // The e-invoice type: none, then the card file's types, each once.
  auto wefo = Nowy<PoleTypuDokumentuWefo>(da, Punkt{455, 490}, Rozmiar{60, 20});
  wefo->create();
  std::vector<std::string> kody;
  for (auto& e : wefo->elementy()) kody.push_back(e.wartosc.tekst());
  std::vector<std::string> oczekiwane{""};
  for (auto& t : TypyDokumentowWefo::wszystkie()) oczekiwane.push_back(t.kod);
  EXPECT_EQ(kody, oczekiwane);
  EXPECT_EQ(std::vector<std::string>(kody.begin() + 1, kody.begin() + 4), (std::vector<std::string>{"OFF", "BFK", "DI"}));
  wefo->UstawDana(Wartosc(" bfk"));
  EXPECT_EQ(wefo->PobierzDana().tekst(), "BFK");
}

TEST_P(Pola, PolaTworzonePoNazwie) {
  auto nip = std::dynamic_pointer_cast<Pole>(KlasaONazwie("PoleNIPUproste").nowy(W({Wartosc(ObiektPtr(okno->self())), Wartosc2(270, 550)})));
  ASSERT_TRUE(nip);
  nip->wyslij("UstawDana", W({Wartosc("5260250995"), Wartosc("PL")}));
  EXPECT_EQ(nip->PobierzDana().tekst(), "PL5260250995");
  nip->wyslij("ustawDana", W({Wartosc(""), Wartosc(""), Wartosc(false)}));
  EXPECT_EQ(nip->PobierzDana().tekst(), "");
  // Every field answers `itemSelected` by name, the card files' own ones included.
  for (const char* n : {"PoleTekstowe", "PoleDaty", "PoleLiczby", "PoleZaznaczenia", "PoleNIPUproste", "PoleUwag", "PoleKlienta",
                        "PoleKlientaBezWyboru", "PoleKontaKsiegowego", "PoleKsiegi", "PoleWaluty", "PoleOpisuZdarzenia", "PoleKursu"}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(KlasaONazwie(n).metoda("itemSelected"));
    EXPECT_TRUE(KlasaONazwie(n).metoda("_itemSelected"));
  }
  nip->wyslij("_itemSelected", W({Wartosc(UtworzBlok([](Argumenty) { return Wartosc(); }))}));
  EXPECT_TRUE(nip->slot("itemSelected"));
  EXPECT_TRUE(nip->wyslij("itemSelected").jestBlok());
  EXPECT_EQ(KlasaONazwie("POLEKSIEGI").wyslij("napis", W({Wartosc(true)})).tekst(), "Stawka ryczałtu");
  auto ksiega = std::dynamic_pointer_cast<PoleKsiegi>(
      KlasaONazwie("PoleKsiegi").nowy(W({Wartosc(ObiektPtr(okno->self())), Wartosc2(140, 340), Wartosc2(230, 20)})));
  ASSERT_TRUE(ksiega);
  struct K {
    int kolumna;
    bool koszt;
  } kolumny[] = {{0, false}, {7, false}, {8, false}, {10, true}, {13, true}, {17, false}};
  for (auto& k : kolumny) {
    SCOPED_TRACE(k.kolumna);
    ksiega->UstawDana(Wartosc(k.kolumna));
    EXPECT_EQ(ksiega->PobierzDana(), Wartosc(k.kolumna));
    EXPECT_EQ(ksiega->wyslij("koszt").logiczna(), k.koszt);
  }
  // A lump-sum firm chooses the rates of its list, stored by their codes.
  auto stawka = pole<PoleKsiegi>(Punkt{140, 340}, Rozmiar{230, 20}, true);
  auto stawki = StawkiRyczaltu::PobierzStawki();
  ASSERT_FALSE(stawki.empty());
  ASSERT_EQ(stawka->ileElementow(), static_cast<int>(stawki.size()) + 1);
  stawka->wybierz(2);
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(1)));
  EXPECT_EQ(stawka->PobierzZawartosc(), StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(1), stawki));
  EXPECT_FALSE(stawka->koszt());
  EXPECT_EQ(KlasaONazwie("PrzyciskOznaczenSpecjalnychVAT").wyslij("znaneTagiPola").tablica().size(),
            OznaczeniaVAT::znaneTagiPola().size());
}

NA_TRZECH_MAGAZYNACH(Pola);

}  // namespace
