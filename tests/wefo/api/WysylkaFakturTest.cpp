// Sales invoices sent to the simulator as a bookkeeper sends them from the
// command line: one invoice sent, numbered and its receipt printed; the
// marked invoices in one batch with an invalid one among them; a network
// fault in the middle of a sending; and a sent invoice that is not sent
// again without a question.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "FakturyWefo.h"
#include "KlientNaSymulatorze.h"
#include "platform/Druki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "support/Polecenie.h"
#include "support/UruchomienieHosta.h"
#include "platform/druki/Formularze.h"
#include "wefo/UpoWefo.h"
#include "wefo/WizualizacjaFaktury.h"
#include "wefo/Wefo.h"
#include "wefo/WysylkaWefo.h"
#include "wefo/invoice/FA_VAT.h"
#include "wefo/WysylanieFakturDoWefo.h"
#include "wefo/WysylkaZaznaczonych.h"

namespace fs = std::filesystem;

namespace {

class WysylkaFaktur : public KlientNaSymulatorzeZ<FakturyWefo> {
 protected:
  void SetUp() override {
    KlientNaSymulatorzeZ<FakturyWefo>::SetUp();
    WysylkaWefo::przerwa = std::chrono::milliseconds(0);
    seria_ = krypto::Hex(krypto::LosoweBajty(4));
  }
  void TearDown() override {
    WysylkaWefo::przerwa = std::chrono::milliseconds(5000);
    KlientNaSymulatorzeZ<FakturyWefo>::TearDown();
  }
  wsparcie::Wynik uruchom(std::vector<std::string> a, const std::string& wejscie = "") {
    a.insert(a.begin() + 2, {"--katalog", Host().KatalogKorzenia().string(), "--rok", std::to_string(dzien_.rok())});
    return wsparcie::uruchom(a, wejscie);
  }
  // The sign-in's steps of one command: each command ends its session.
  std::string tokenem() { return "nacisnij Token\nwpisz Token " + sym().wydajToken(Nip) + "\nnacisnij OK\n"; }
  // An invoice numbered for this run: the simulator outlives the test and
  // refuses a number it has seen.
  KluczDokumentu fakturaSerii(int i, const std::string& skrot = "ODBIORCA") {
    auto k = faktura({pozycja("Biurko", 22, "1000.00")}, TTKrajowa, skrot);
    naglowek(k, {{"FAKTURA", Wartosc(numerSerii(i))}});
    return k;
  }
  std::string numerSerii(int i) const { return "FV/" + seria_ + "/" + std::to_string(i); }
  static std::string polePliku(const KluczDokumentu& k, const char* p) {
    auto s = WysylkaWefo::stan(k);
    if (!s) return "(brak)";
    const std::map<std::string, std::string> m = {{"WEFO_REF", s->wefoRef}, {"WEFO_TYP", s->wefoTyp}, {"WEFO_HASH", s->wefoHash},
                                                  {"SES_REF", s->sesRef},   {"REF_NUM", s->refNum},   {"WEFO_KOD", s->wefoKod},
                                                  {"WEFO_OPIS", s->wefoOpis}, {"WEFO_ENV", s->wefoEnv}};
    return m.at(p);
  }
  std::optional<SymulatorKsef::OdebranaFaktura> odebrana(const std::string& numer) {
    std::optional<SymulatorKsef::OdebranaFaktura> w;
    for (const auto& f : sym().faktury())
      if (f.numerFaktury == numer) w = f;
    return w;
  }
  // Sent and numbered, or not sent at all: never in between.
  void wyslanaAlboNie(const KluczDokumentu& k, const std::string& numer, bool wyslana) {
    SCOPED_TRACE(numer);
    auto f = odebrana(numer);
    if (!wyslana) {
      EXPECT_FALSE(f && f->kod == 200) << "system ma fakturę " << numer;
      EXPECT_EQ(polePliku(k, "WEFO_REF"), "");
      return;
    }
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kod, 200) << f->opis;
    EXPECT_EQ(polePliku(k, "WEFO_REF"), f->numerKsef);
    EXPECT_EQ(polePliku(k, "REF_NUM"), f->numerReferencyjny);
    EXPECT_EQ(polePliku(k, "WEFO_TYP"), "   ");
    EXPECT_EQ(polePliku(k, "WEFO_KOD"), "200");
    // The bytes the system holds are those kept under the hash and the number.
    EXPECT_EQ(polePliku(k, "WEFO_HASH"), FA_VAT::obliczHash(f->xml));
    EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikHash(polePliku(k, "WEFO_HASH"))), f->xml);
    EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikNumeru(f->numerKsef)), f->xml);
  }

  std::string seria_;
};

TEST_P(WysylkaFaktur, JednaFakturaWyslanaZNumeremIUpo) {
  const auto k = fakturaSerii(1);
  // Without the sign-in's steps nothing goes, and the output says why.
  auto w = uruchom({"faktura", "wyslij", k.etykieta()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out, "Okno „Uwierzytelnianie” zamknięto bez zatwierdzenia: na wejściu zabrakło jego kroków.\nFaktura " + k.etykieta() +
                       " nie została wysłana do Wefo.\n");
  EXPECT_EQ(zadaniaDo("/v2/sessions/online"), 0);

  w = uruchom({"faktura", "wyslij", k.etykieta()}, tokenem());
  ASSERT_EQ(w.kod, 0) << w.err << w.out << dialogi_.ostatni();
  auto f = odebrana(numerSerii(1));
  ASSERT_TRUE(f);
  EXPECT_EQ(w.out, "Faktura " + numerSerii(1) + " (" + k.etykieta() + "): sesja " + f->numerSesji + ", numer referencyjny " +
                       f->numerReferencyjny + ", status 200 Sukces\nNumer Wefo: " + f->numerKsef + "\n");
  wyslanaAlboNie(k, numerSerii(1), true);
  EXPECT_EQ(polePliku(k, "SES_REF"), f->numerSesji);
  EXPECT_EQ(polePliku(k, "WEFO_ENV"), " ");
  EXPECT_EQ(WysylkaWefo::stan(k)->wefoData, Zegar::dzis());
  EXPECT_TRUE(dialogi_.pokazane().empty()) << dialogi_.ostatni();

  // The command's session ended with it.
  EXPECT_EQ(zadaniaDo("/v2/auth/sessions/current"), 1);

  // The receipt, fetched from the system, kept as it came beside the invoice and printed.
  const fs::path pdf = f_ / "upo.pdf";
  w = uruchom({"faktura", "upo", k.etykieta(), "--pdf", pdf.string()}, tokenem());
  EXPECT_EQ(w.kod, 0) << w.err << dialogi_.ostatni();
  EXPECT_EQ(w.out, "Zapisano wydruk: " + pdf.string() + " (stron: 1).\n");
  EXPECT_TRUE(fs::exists(pdf));
  ASSERT_TRUE(fs::exists(Wefo::plikUpo(f->numerKsef)));
  EXPECT_NE(WczytajPlikBinarnie(Wefo::plikUpo(f->numerKsef)).find("<NumerKSeFDokumentu>" + f->numerKsef + "</NumerKSeFDokumentu>"),
            std::string::npos);

  // Registered: not sent again, and not printed without a receipt to print.
  sym().wyczyscZadania();
  w = uruchom({"faktura", "wyslij", k.etykieta()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.ostatni(), "Faktura " + numerSerii(1) + " została już zarejestrowana w Wefo");
  EXPECT_EQ(zadaniaDo("/v2/sessions/online"), 0);
}

// A seller outside VAT sends no invoice stored with a taxed rate, one by one
// or marked: refused with the form's own message before anything reaches
// the system.
TEST_P(WysylkaFaktur, SprzedawcaPozaVatNieWysylaStawkiZPodatkiem) {
  const auto k = fakturaSerii(1);
  ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(false)));
  const std::string odmowa = "Faktura " + numerSerii(1) + " (" + k.etykieta() +
                             ") nie zostanie wysłana do Wefo. Pozycja 1 (Biurko) ma stawkę VAT 23%, a firma nie jest podatnikiem VAT "
                             "(zwolnienie podmiotowe, art. 113 ustawy o VAT): sprzedaż wystawia się bez podatku, ze stawką zw (albo np, "
                             "gdy dostawa jest poza krajem).";
  struct Przypadek {
    std::vector<std::string> polecenie;
    bool pyta;  // the marked ones are asked about first
  };
  const Przypadek przypadki[] = {{{"faktura", "wyslij", k.etykieta()}, false}, {{"faktura", "wyslij", "--zaznaczone", k.etykieta()}, true}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.polecenie[2]);
    dialogi_.wyczysc();
    if (p.pyta) dialogi_.odpowiedz(true);
    auto w = uruchom(p.polecenie, tokenem());
    EXPECT_EQ(w.kod, 1) << w.out;
    const auto t = dialogi_.teksty();
    EXPECT_NE(std::find(t.begin(), t.end(), odmowa), t.end()) << w.out << dialogi_.ostatni();
    EXPECT_EQ(zadaniaDo("/v2/sessions/online"), 0);
    wyslanaAlboNie(k, numerSerii(1), false);
  }
}

// An invoice of January sent in February goes as FA (3): production takes
// no other form from that day, whatever the issue date.
TEST_P(WysylkaFaktur, FakturaZeStyczniaWysylanaJakoFA3) {
  auto k = faktura({pozycja("Biurko", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.dataFaktury = Data(2026, 1, 20); });
  naglowek(k, {{"FAKTURA", Wartosc(numerSerii(1))}});
  auto w = uruchom({"faktura", "wyslij", k.etykieta()}, tokenem());
  ASSERT_EQ(w.kod, 0) << w.out << dialogi_.ostatni();
  auto f = odebrana(numerSerii(1));
  ASSERT_TRUE(f);
  EXPECT_NE(f->xml.find("kodSystemowy=\"FA (3)\""), std::string::npos);
  EXPECT_NE(f->xml.find("<P_1>2026-01-20</P_1>"), std::string::npos);
}

TEST_P(WysylkaFaktur, WsadZJednaNieprawidlowa) {
  kontrahent("ZLYNIP", "0123456789", "", "Nabywca z błędnym NIP");
  const auto a = fakturaSerii(1), b = fakturaSerii(2, "ZLYNIP"), c = fakturaSerii(3);
  dialogi_.odpowiedz(true);
  auto w = uruchom({"faktura", "wyslij", "--zaznaczone", a.etykieta(), b.etykieta(), c.etykieta()}, tokenem());
  EXPECT_EQ(w.kod, 1) << w.err;
  auto fa = odebrana(numerSerii(1)), fc = odebrana(numerSerii(3));
  ASSERT_TRUE(fa && fc) << w.out << dialogi_.ostatni();
  EXPECT_EQ(fa->numerSesji, fc->numerSesji);
  // Asked first, then each invoice built: the invalid one is told and left out.
  ASSERT_EQ(dialogi_.teksty().size(), 2u) << dialogi_.ostatni();
  // The question names where the invoices go: the simulator, not production.
  EXPECT_EQ(dialogi_.teksty()[0], "Czy chcesz wysłać zaznaczone [3] faktury do Wefo (Symulator Wefo " + sym().adresApi() +
                                      " zamiast środowiska Produkcja)?");
  EXPECT_EQ(dialogi_.teksty()[1], "Faktura " + numerSerii(2) + " (" + b.etykieta() +
                                      ") nie zostanie wysłana do Wefo. Struktura pliku XML nie jest prawidłowa: wiersz 22: wartość „0123456789” "
                                      "elementu NIP jest niedozwolona");
  EXPECT_EQ(w.out, "Podsumowanie wysyłki do Wefo\nNumer referencyjny sesji: " + fa->numerSesji + "\n" + numerSerii(1) + " | " + fa->numerKsef +
                       " | 200 | Sukces\n" + numerSerii(2) +
                       " | - | 000 | Faktura nie została wysłana: nie można utworzyć prawidłowego pliku Wefo.\n" + numerSerii(3) + " | " +
                       fc->numerKsef + " | 200 | Sukces\n");
  wyslanaAlboNie(a, numerSerii(1), true);
  wyslanaAlboNie(c, numerSerii(3), true);
  // The invalid one went nowhere and its document carries no trace of the batch.
  wyslanaAlboNie(b, numerSerii(2), false);
  for (const char* p : {"SES_REF", "REF_NUM", "WEFO_HASH", "WEFO_KOD"}) EXPECT_EQ(polePliku(b, p), "") << p;
  EXPECT_EQ(polePliku(a, "SES_REF"), fa->numerSesji);
}

// An advance invoice and the final invoice settling it, an invoice and its
// correction, marked together (the dependent ones first): the ones named go
// first, and the final invoice and the correction carry their system
// numbers, never the marker of an invoice issued outside the system.
TEST_P(WysylkaFaktur, FakturaPoTejDoKtorejSieOdnosi) {
  // The four documents numbered from `od`: advance, final, invoice, correction.
  auto dokumenty = [&](int od) {
    const auto fz = faktura({pozycja("Zaliczka na regały", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
      f.klucz.symbol = "FZ";
      f.daneZamowienia = ZamowienieSprzedazy{.data = dzien_, .pozycje = {pozycja("Regał", 22, "3000.00")}};
    });
    naglowek(fz, {{"FAKTURA", Wartosc(numerSerii(od))}});
    FakturaSprzedazy koncowa;
    koncowa.nazwaSkr = "ODBIORCA";
    koncowa.dataFaktury = dzien_;
    koncowa.pozycje = {pozycja("Regał", 22, "3000.00")};
    FakturySprzedazy::odliczZaliczke(koncowa, fz);
    const auto roz = FakturySprzedazy::zapisz(koncowa);
    naglowek(roz, {{"FAKTURA", Wartosc(numerSerii(od + 1))}});
    const auto a = fakturaSerii(od + 2);
    FakturaSprzedazy kor = FakturySprzedazy::korekta(a);
    kor.dataFaktury = dzien_;
    kor.powodKorekty = "Zwrot";
    kor.pozycje[0].ilosc = Liczba(-1);
    const auto k = FakturySprzedazy::zapisz(kor);
    naglowek(k, {{"FAKTURA", Wartosc(numerSerii(od + 3))}});
    return std::vector<KluczDokumentu>{fz, roz, a, k};
  };
  for (bool wsadowo : {true, false}) {
    SCOPED_TRACE(wsadowo ? "wsadowo" : "interaktywnie");
    const int od = wsadowo ? 1 : 5;
    const auto d = dokumenty(od);
    dialogi_.wyczysc();
    dialogi_.odpowiedz(true);
    std::vector<std::string> p = {"faktura", "wyslij", "--zaznaczone"};
    if (!wsadowo) p.push_back("--interaktywnie");
    for (size_t i : {1, 3, 0, 2}) p.push_back(d[i].etykieta());
    auto w = uruchom(p, tokenem());
    EXPECT_EQ(w.kod, 0) << w.out << dialogi_.ostatni();
    auto ffz = odebrana(numerSerii(od)), froz = odebrana(numerSerii(od + 1)), fa = odebrana(numerSerii(od + 2)),
         fk = odebrana(numerSerii(od + 3));
    ASSERT_TRUE(ffz && froz && fa && fk) << w.out << dialogi_.ostatni();
    for (int i = 0; i < 4; ++i) wyslanaAlboNie(d[static_cast<size_t>(i)], numerSerii(od + i), true);
    EXPECT_NE(froz->xml.find("<NrKSeFFaZaliczkowej>" + ffz->numerKsef + "</NrKSeFFaZaliczkowej>"), std::string::npos) << froz->xml;
    EXPECT_EQ(froz->xml.find("NrKSeFZN"), std::string::npos);
    EXPECT_NE(fk->xml.find("<NrKSeFFaKorygowanej>" + fa->numerKsef + "</NrKSeFFaKorygowanej>"), std::string::npos) << fk->xml;
    EXPECT_EQ(fk->xml.find("NrKSeFN"), std::string::npos);
    if (wsadowo) {
      // Two sessions: the invoices named, then those naming them; the summary names both, rows in the marked order.
      EXPECT_EQ(ffz->numerSesji, fa->numerSesji);
      EXPECT_EQ(froz->numerSesji, fk->numerSesji);
      EXPECT_NE(ffz->numerSesji, froz->numerSesji);
      EXPECT_EQ(w.out, "Podsumowanie wysyłki do Wefo\nNumer referencyjny sesji: " + froz->numerSesji + ", " + ffz->numerSesji + "\n" +
                           numerSerii(od + 1) + " | " + froz->numerKsef + " | 200 | Sukces\n" + numerSerii(od + 3) + " | " + fk->numerKsef +
                           " | 200 | Sukces\n" + numerSerii(od) + " | " + ffz->numerKsef + " | 200 | Sukces\n" + numerSerii(od + 2) + " | " +
                           fa->numerKsef + " | 200 | Sukces\n");
    }
  }
}

// A correction whose corrected invoice of the same sending gets no number
// stays unsent, and says why; the rest goes.
TEST_P(WysylkaFaktur, KorektaFakturyBezNumeruZostaje) {
  kontrahent("ZLYNIP", "0123456789", "", "Nabywca z błędnym NIP");
  const auto a = fakturaSerii(1, "ZLYNIP"), b = fakturaSerii(2);
  FakturaSprzedazy kor = FakturySprzedazy::korekta(a);
  kor.dataFaktury = dzien_;
  kor.pozycje[0].ilosc = Liczba(-1);
  const auto k = FakturySprzedazy::zapisz(kor);
  naglowek(k, {{"FAKTURA", Wartosc(numerSerii(3))}});
  dialogi_.odpowiedz(true);
  auto w = uruchom({"faktura", "wyslij", "--zaznaczone", k.etykieta(), a.etykieta(), b.etykieta()}, tokenem());
  EXPECT_EQ(w.kod, 1);
  auto fb = odebrana(numerSerii(2));
  ASSERT_TRUE(fb) << w.out << dialogi_.ostatni();
  EXPECT_EQ(w.out, "Podsumowanie wysyłki do Wefo\nNumer referencyjny sesji: " + fb->numerSesji + "\n" + numerSerii(3) +
                       " | - | 000 | Faktura nie została wysłana: faktura korygowana " + numerSerii(1) +
                       ", do której się odnosi, nie otrzymała numeru Wefo.\n" + numerSerii(1) +
                       " | - | 000 | Faktura nie została wysłana: nie można utworzyć prawidłowego pliku Wefo.\n" + numerSerii(2) + " | " +
                       fb->numerKsef + " | 200 | Sukces\n");
  wyslanaAlboNie(k, numerSerii(3), false);
  EXPECT_EQ(polePliku(k, "WEFO_HASH"), "");
}

TEST_P(WysylkaFaktur, AwariaSieciWTrakcieWysylki) {
  const auto a = fakturaSerii(1), b = fakturaSerii(2), c = fakturaSerii(3);

  // Batch: the upload fails, so no document is marked as sent.
  sym().dodajUsterke({.rodzaj = "500", .metoda = "PUT", .sciezka = "/wysylka/*", .razy = 0});
  dialogi_.odpowiedz(true);
  auto w = uruchom({"faktura", "wyslij", "--zaznaczone", a.etykieta(), b.etykieta()}, tokenem());
  EXPECT_EQ(w.kod, 1);
  sym().usunUsterki();
  for (const auto& [k, n] : {std::pair{a, numerSerii(1)}, std::pair{b, numerSerii(2)}}) {
    wyslanaAlboNie(k, n, false);
    EXPECT_EQ(polePliku(k, "SES_REF"), "");
  }

  // One by one: the first invoice's send is lost, and the first poll of the
  // others fails too; the rest go through and are numbered.
  sym().dodajUsterke({.rodzaj = "500", .metoda = "POST", .sciezka = "/v2/sessions/online/*/invoices", .razy = 1});
  sym().dodajUsterke({.rodzaj = "500", .metoda = "GET", .sciezka = "/v2/sessions/*/invoices/*", .razy = 1});
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  w = uruchom({"faktura", "wyslij", "--zaznaczone", "--interaktywnie", a.etykieta(), b.etykieta(), c.etykieta()}, tokenem());
  EXPECT_EQ(w.kod, 1) << w.out;
  wyslanaAlboNie(a, numerSerii(1), false);
  wyslanaAlboNie(b, numerSerii(2), true);
  wyslanaAlboNie(c, numerSerii(3), true);
  // The lost invoice's session was opened, and closed when nothing came of it.
  EXPECT_NE(polePliku(a, "SES_REF"), "");
  EXPECT_EQ(polePliku(a, "REF_NUM"), "");
  EXPECT_EQ(zadaniaDo("/v2/sessions/online/" + polePliku(a, "SES_REF") + "/close"), 1);
}

TEST_P(WysylkaFaktur, PonownaWysylkaPyta) {
  const auto k = fakturaSerii(1);
  ASSERT_EQ(uruchom({"faktura", "wyslij", k.etykieta()}, tokenem()).kod, 0) << dialogi_.ostatni();
  const std::string numer = polePliku(k, "WEFO_REF"), ref = polePliku(k, "REF_NUM");
  ASSERT_FALSE(numer.empty());
  // The number was lost here, as when the poll never came back: the session's
  // own 200 is no word on the invoice, so a resend asks first.
  naglowek(k, {{"WEFO_REF", Wartosc(std::string())}, {"WEFO_KOD", Wartosc(std::string("200"))},
               {"WEFO_OPIS", Wartosc(std::string("Sesja interaktywna przetworzona pomyślnie"))}});
  const std::string pytanie = "Faktura " + numerSerii(1) + " została już wysłana do Wefo i został nadany numer referencyjny " + ref +
                              ".\r\n\r\n[200] Sesja interaktywna przetworzona pomyślnie\r\n\r\nKontynuowanie może spowodować zarejestrowanie "
                              "faktury podwójnie w Wefo lub jej odrzucenie!\r\nCzy chcesz mimo to wysłać fakturę ponownie?";
  sym().wyczyscZadania();
  dialogi_.wyczysc();
  dialogi_.odpowiedz(false);
  auto w = uruchom({"faktura", "wyslij", k.etykieta()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{pytanie});
  EXPECT_EQ(zadaniaDo("/v2/sessions/online"), 0);

  // Sent again on yes: refused as a duplicate, yet the system holds these
  // very bytes under the number it names, so that number is the invoice's.
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  w = uruchom({"faktura", "wyslij", k.etykieta()}, tokenem());
  EXPECT_EQ(w.kod, 0) << w.out << dialogi_.ostatni();
  EXPECT_EQ(polePliku(k, "WEFO_REF"), numer);
  EXPECT_EQ(polePliku(k, "WEFO_KOD"), "440");
  EXPECT_EQ(zadaniaDo("/v2/invoices/ksef/" + numer), 1);
}

// Another invoice of a number the system already has is refused as a
// duplicate: it gets no number, nothing is kept under the other's number,
// and its printout carries no code of it.
TEST_P(WysylkaFaktur, DuplikatInnejFakturyBezNumeru) {
  const auto k = fakturaSerii(1);
  ASSERT_EQ(uruchom({"faktura", "wyslij", k.etykieta()}, tokenem()).kod, 0) << dialogi_.ostatni();
  const std::string numer = polePliku(k, "WEFO_REF");
  const std::string wyslana = WczytajPlikBinarnie(Wefo::plikNumeru(numer));
  const auto inna = faktura({pozycja("Szafa", 22, "2500.00")});
  naglowek(inna, {{"FAKTURA", Wartosc(numerSerii(1))}});
  auto w = uruchom({"faktura", "wyslij", inna.etykieta()}, tokenem());
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(polePliku(inna, "WEFO_KOD"), "440");
  EXPECT_EQ(polePliku(inna, "WEFO_REF"), "");
  EXPECT_NE(w.out.find(", status 440 Duplikat faktury Faktura ma już numer Wefo: " + numer + "\nFaktura nie otrzymała numeru Wefo.\n"),
            std::string::npos)
      << w.out;
  EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikNumeru(numer)), wyslana);
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"WEFO", Wartosc(true)}, {"WEFO_DATA", Wartosc(Data(2026, 2, 1))}}));
  EXPECT_TRUE(DaneWizualizacjiFaktury(inna).kody.empty());
}

// 500 and 550 are the system's last word on an invoice: the confirmation
// stops after one poll, the code is stored and no number is invented.
TEST_P(WysylkaFaktur, Status550KonczyOczekiwanie) {
  const auto k = fakturaSerii(1);
  sym().dodajUsterke({.rodzaj = "status-faktury", .kod = 550});
  auto w = uruchom({"faktura", "wyslij", k.etykieta()}, tokenem());
  EXPECT_EQ(w.kod, 1);
  const auto f = sym().faktury().back();
  EXPECT_EQ(zadaniaDo("/v2/sessions/" + f.numerSesji + "/invoices/" + f.numerReferencyjny), 1);
  EXPECT_EQ(polePliku(k, "WEFO_KOD"), "550");
  EXPECT_EQ(polePliku(k, "WEFO_REF"), "");
  EXPECT_NE(w.out.find(", status 550 Operacja została anulowana przez system"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Faktura nie otrzymała numeru Wefo.\n"), std::string::npos) << w.out;
}

// The sending list as the bookkeeper works it: two invoices marked, sent in
// one batch from the button's menu, the summary shown, a receipt printed.
TEST_P(WysylkaFaktur, ListaWysylaniaZaznaczonych) {
  const auto a = fakturaSerii(1), b = fakturaSerii(2);
  ASSERT_TRUE(zalogujFirme(Nip));
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
  auto o = std::dynamic_pointer_cast<WysylanieFakturDoWefo>(KlasaONazwie("WysylanieFakturDoWefo").nowy({}));
  ASSERT_TRUE(o);
  // Both open marked; unmarked by choosing them, nothing goes: told so, nothing asked.
  EXPECT_EQ(o->zaznaczone(), (std::vector<KluczDokumentu>{a, b}));
  st_.wiersz(*o->Przegladarka_, 1, true);
  st_.wiersz(*o->Przegladarka_, 2, true);
  st_.wybierzZMenu("Wysyłka wsadowa");
  st_.nacisnij(st_.znajdz(*o, "Wyślij"));
  EXPECT_EQ(dialogi_.ostatni(), "Proszę zaznaczyć przynajmniej jedną fakturę do wysłania.");

  st_.nacisnij(st_.znajdz(*o, "Nie wysłane"));
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  st_.wybierzZMenu("Wysyłka wsadowa");
  st_.nacisnij(st_.znajdz(*o, "Wyślij"));
  auto fa = odebrana(numerSerii(1)), fb = odebrana(numerSerii(2));
  ASSERT_TRUE(fa && fb) << dialogi_.ostatni();
  wyslanaAlboNie(a, numerSerii(1), true);
  wyslanaAlboNie(b, numerSerii(2), true);
  // Numbered now: their status shows it, and "Nie wysłane" leaves them unmarked.
  st_.nacisnij(st_.znajdz(*o, "Nie wysłane"));
  EXPECT_TRUE(o->zaznaczone().empty());
  EXPECT_EQ(o->Przegladarka_->komorka(1, 3), Wartosc("OK"));
  auto p = o->oknoPodsumowania;
  ASSERT_TRUE(p && p->status() == 1);
  EXPECT_EQ(p->title(), "Podsumowanie wysyłki do Wefo");
  EXPECT_EQ(p->oNumerReferencyjny->PobierzDana(), Wartosc(fa->numerSesji));
  auto& t = *p->oPrzegladarka;
  ASSERT_EQ(t.ileWierszy(), 2);
  EXPECT_EQ(t.komorka(2, 1), Wartosc(numerSerii(2)));
  EXPECT_EQ(t.komorka(2, 2), Wartosc(fb->numerKsef));
  EXPECT_EQ(t.komorka(2, 3), Wartosc(200L));
  EXPECT_EQ(t.komorka(2, 4), Wartosc("Sukces"));

  // A receipt from the summary's row, then from the list's.
  auto rejestr = std::make_shared<RejestrDrukow>();
  auto poprzedni = Druki::serwis();
  Druki::ustawSerwis(rejestr);
  st_.wiersz(t, 2);
  dialogi_.wyczysc();
  st_.nacisnij(st_.znajdz(*p, "UPO"));
  st_.wiersz(*o->Przegladarka_, 2);
  st_.nacisnij(st_.znajdz(*o, "UPO"));
  Druki::ustawSerwis(poprzedni);
  ASSERT_EQ(rejestr->zadania.size(), 2u) << dialogi_.ostatni();
  EXPECT_EQ(rejestr->zadania[0].dane[1].tekstLub(""), fb->numerSesji);
  EXPECT_EQ(rejestr->zadania[1].dane[1].tekstLub(""), fb->numerSesji);
  o->destroy();
  EXPECT_NE(p->status(), 1);
}

NA_MAGAZYNIE_SQL(WysylkaFaktur);

// ---------------------------------------------------------------- without the system

class StanWysylki : public FakturyWefo {
 protected:
  void SetUp() override {
    FakturyWefo::SetUp();
    // Its invoices carry the tax: the seller is a VAT payer.
    rokFirmy(dzien_.rok(), {{"VAT", true}});
  }
};

TEST_P(StanWysylki, PytanieOPonowneWyslanie) {
  struct Przypadek {
    const char* nazwa;
    WysylkaWefo::Stan s;
    std::string pytanie;  // empty: goes without one
  };
  const std::string dalej =
      "Kontynuowanie może spowodować zarejestrowanie faktury podwójnie w Wefo lub jej odrzucenie!\r\nCzy chcesz mimo to wysłać fakturę "
      "ponownie?";
  const std::vector<Przypadek> p = {
      {"nie wysłana", {.faktura = "FV/1 "}, ""},
      {"sesja bez stanu", {.faktura = "FV/1 ", .sesRef = "S1"},
       "Faktura FV/1 została już wysłana do Wefo i został nadany numer sesji S1.\r\n\r\n" + dalej},
      {"sesja ze stanem", {.faktura = "FV/1", .sesRef = "S1", .wefoKod = "100", .wefoOpis = "Sesja otwarta"},
       "Faktura FV/1 została już wysłana do Wefo i został nadany numer sesji S1.\r\n\r\n[100] Sesja otwarta\r\n\r\n" + dalej},
      {"w toku", {.faktura = "FV/1", .sesRef = "S1", .refNum = "R1", .wefoKod = "150", .wefoOpis = "Trwa przetwarzanie"},
       "Faktura FV/1 została już wysłana do Wefo i został nadany numer referencyjny R1.\r\n\r\n[150] Trwa przetwarzanie\r\n\r\n" + dalej},
      {"sukces bez numeru", {.faktura = "FV/1", .sesRef = "S1", .refNum = "R1", .wefoKod = "200", .wefoOpis = "Sukces"},
       "Faktura FV/1 została już wysłana do Wefo i został nadany numer referencyjny R1.\r\n\r\n[200] Sukces\r\n\r\n" + dalej},
      {"odrzucona", {.faktura = "FV/1", .sesRef = "S1", .refNum = "R1", .wefoKod = "450", .wefoOpis = "Błąd weryfikacji"}, ""},
      {"bez kodu", {.faktura = "FV/1", .sesRef = "S1", .refNum = "R1"},
       "Faktura FV/1 została już wysłana do Wefo i został nadany numer referencyjny R1.\r\n\r\n" + dalej},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.nazwa);
    EXPECT_EQ(WysylkaWefo::pytanieOPonowneWyslanie(c.s), c.pytanie);
  }
}

TEST_P(StanWysylki, ZapisKoduINumeruPierwotnego) {
  EXPECT_EQ(WysylkaWefo::kod3(7), "007");
  EXPECT_EQ(WysylkaWefo::kod3(21), "021");
  EXPECT_EQ(WysylkaWefo::kod3(440), "440");
  const std::string n = numerWefo("00000001");
  EXPECT_EQ(WysylkaWefo::numerPierwotny("Duplikat faktury\r\nFaktura ma już numer Wefo: " + n), n);
  // Text from outside that is no number names nothing.
  EXPECT_EQ(WysylkaWefo::numerPierwotny("Duplikat faktury\r\nFaktura ma już numer Wefo: ../../etc"), "");
  EXPECT_EQ(WysylkaWefo::numerPierwotny("Duplikat faktury"), "");
  EXPECT_EQ(WysylkaZaznaczonych::nazwaPliku("FV/7/2025 ", "K12"), "FV-7-2025-K12.xml");
  EXPECT_EQ(WysylkaZaznaczonych::nazwaPliku("A\\B?C@D:E*F<G>H\"I", "U"), "A-B-C-D-E-F-G-H-I-U.xml");
}

TEST_P(StanWysylki, WierszZnikaLubJestZajety) {
  const auto k = faktura({pozycja("Biurko", 22)});
  // A document deleted meanwhile: nothing to write, and the step goes on.
  EXPECT_TRUE(WysylkaWefo::zapisz({k.rok, k.symbol, k.miesiac, k.numer + 1}, {{"SES_REF", Wartosc(std::string("S1"))}}));
  {
    auto inne = InneStanowisko::blokadaRekordu("OBROTYD", "FAKTURA", Wartosc(k.etykieta()));
    UstawOpcjeCzasuOczekiwania("0.05");
    EXPECT_FALSE(WysylkaWefo::zapisz(k, {{"SES_REF", Wartosc(std::string("S1"))}}));
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać stanu wysyłki do Wefo dokumentu " + k.etykieta() +
                                    " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(WysylkaWefo::stan(k)->sesRef, "");
}

TEST_P(StanWysylki, TworzenieOdmawia) {
  const auto k = faktura({pozycja("Biurko", 22)});
  struct Przypadek {
    KluczDokumentu k;
    std::string komunikat;
  };
  const std::vector<Przypadek> p = {
      {{k.rok, "FA+", k.miesiac, k.numer}, "Faktura Wefo nie może być utworzona do dokumentu FA+ " + std::to_string(k.numer) + "/02/2026"},
      {{k.rok, "FA ", k.miesiac, k.numer + 5}, "Brak wystawionej faktury dla dokumentu FA " + std::to_string(k.numer + 5) + "/02/2026"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.komunikat);
    EXPECT_FALSE(WysylkaWefo::stworz(c.k));
    EXPECT_EQ(dialogi_.ostatni(), c.komunikat);
  }
  naglowek(k, {{"FAKTURA", Wartosc(std::string())}});
  EXPECT_FALSE(WysylkaWefo::stworz(k));
  EXPECT_EQ(dialogi_.ostatni(), "Brak wystawionej faktury dla dokumentu " + k.etykieta());
}

// A correction or a final invoice naming an invoice of the sales module
// that has no number in the system: stated as issued outside the system
// only when it was (sending off, or before the company had to), else not
// written until that invoice has its number.
TEST_P(StanWysylki, OdwolanieDoFakturyBezNumeru) {
  struct Przypadek {
    const char* opis;
    bool wefo;
    Data od;
    bool czeka;
  };
  const std::vector<Przypadek> p = {
      {"wysyłka wyłączona", false, Data(2026, 2, 1), false},
      {"przed dniem obowiązku firmy", true, Data(2026, 3, 1), false},
      {"czeka na numer", true, Data(2026, 2, 1), true},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"WEFO", Wartosc(c.wefo)}, {"WEFO_DATA", Wartosc(c.od)}}));
    const auto a = faktura({pozycja("Biurko", 22, "1000.00")});
    FakturaSprzedazy kor = FakturySprzedazy::korekta(a);
    kor.pozycje[0].ilosc = Liczba(-1);
    const auto k = FakturySprzedazy::zapisz(kor);
    const auto fz = faktura({pozycja("Zaliczka", 22, "500.00")}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
      f.klucz.symbol = "FZ";
      f.daneZamowienia = ZamowienieSprzedazy{.data = dzien_, .pozycje = {pozycja("Regał", 22, "2000.00")}};
    });
    FakturaSprzedazy koncowa;
    koncowa.nazwaSkr = "ODBIORCA";
    koncowa.dataFaktury = dzien_;
    koncowa.pozycje = {pozycja("Regał", 22, "2000.00")};
    FakturySprzedazy::odliczZaliczke(koncowa, fz);
    const auto roz = FakturySprzedazy::zapisz(koncowa);
    for (const auto& [d, rodzaj, nazwany, znacznik] :
         {std::tuple{k, "Faktura korygowana", a, "NrKSeFN"}, std::tuple{roz, "Faktura zaliczkowa", fz, "NrKSeFZN"}}) {
      SCOPED_TRACE(rodzaj);
      dialogi_.wyczysc();
      auto fa = WysylkaWefo::stworz(d);
      if (c.czeka) {
        EXPECT_FALSE(fa);
        EXPECT_EQ(dialogi_.teksty(),
                  std::vector<std::string>{"Faktura " + d.etykieta() + " (" + d.etykieta() + ") nie zostanie wysłana do Wefo. " + rodzaj +
                                           " " + nazwany.etykieta() +
                                           " nie ma jeszcze numeru Wefo: wyślij ją do Wefo przed fakturą, która się do niej odnosi (bez tego "
                                           "numeru faktura podałaby nieprawdziwie, że " +
                                           Lower(rodzaj) + " została wystawiona poza Wefo)"});
      } else {
        ASSERT_TRUE(fa) << dialogi_.ostatni();
        EXPECT_NE(fa->zapisz().value_or("").find(std::string("<") + znacznik + ">1</" + znacznik + ">"), std::string::npos);
      }
    }
  }
}

TEST_P(StanWysylki, UpoDoWydruku) {
  auto d = std::make_shared<XmlDocument>();
  d->loadText(R"(<?xml version="1.0" encoding="UTF-8"?>
<Potwierdzenie xmlns="http://upo.schematy.mf.gov.pl/KSeF/v4-3" wersjaSchemy="4-3">
  <NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>
  <NumerReferencyjnySesji>20260210-SO-1</NumerReferencyjnySesji>
  <Uwierzytelnienie><IdKontekstu><IdZlozonyVatUE>5260250995-DE123456789</IdZlozonyVatUE></IdKontekstu><NumerReferencyjnyTokenaKSeF>20260210-EC-1</NumerReferencyjnyTokenaKSeF><SkrotDokumentuUwierzytelniajacego>abc</SkrotDokumentuUwierzytelniajacego></Uwierzytelnienie>
  <NazwaStrukturyLogicznej>schemat_FA(3)_v1-0E.xsd</NazwaStrukturyLogicznej>
  <KodFormularza>FA (3)</KodFormularza>
  <Dokument><NipSprzedawcy>5260250995</NipSprzedawcy><NumerFaktury>FV/1</NumerFaktury><DataWystawieniaFaktury>2026-02-09</DataWystawieniaFaktury><DataPrzeslaniaDokumentu>2026-02-10T12:34:56.789+01:00</DataPrzeslaniaDokumentu><DataNadaniaNumeruKSeF>2026-07-10T12:35:00Z</DataNadaniaNumeruKSeF><SkrotDokumentu>ZGVmYXVsdA==</SkrotDokumentu><TrybWysylki>Online</TrybWysylki></Dokument>
  <Dokument><NumerFaktury>FV/2</NumerFaktury><DataPrzeslaniaDokumentu>2026-02-10T1</DataPrzeslaniaDokumentu><DataNadaniaNumeruKSeF>2026-02-10T12:35:01Z</DataNadaniaNumeruKSeF></Dokument>
  <Dokument><NumerFaktury>FV/3</NumerFaktury><DataPrzeslaniaDokumentu>2026-02-10T12:34:58Z</DataPrzeslaniaDokumentu><DataNadaniaNumeruKSeF>2026-02-10T12:35:02Z</DataNadaniaNumeruKSeF></Dokument>
</Potwierdzenie>)");
  auto rejestr = std::make_shared<RejestrDrukow>();
  auto poprzedni = Druki::serwis();
  Druki::ustawSerwis(rejestr);
  UpoWefov4_2 upo(d);
  upo.drukuj();
  Druki::ustawSerwis(poprzedni);
  ASSERT_EQ(rejestr->zadania.size(), 1u);
  const auto& z = rejestr->zadania[0];
  EXPECT_EQ(z.formularz, "UPO_Wefo_v4_2");
  EXPECT_EQ(z.dane[1].tekstLub(""), "20260210-SO-1");
  const Tablica& k = z.dane[0].tablica();
  std::vector<std::string> nazwy;
  for (const auto& p : k) nazwy.push_back(p[1].tekstLub(""));
  EXPECT_EQ(nazwy, (std::vector<std::string>{"NazwaPodmiotuPrzyjmujacego", "NumerReferencyjnySesji", "LiczbaDokumentow", "TypKontekstu",
                                              "IdentyfikatorKontekstuUwierzytelnienia", "NumerReferencyjnyTokenaKSeF",
                                              "SkrotDokumentuUwierzytelniajacego", "NazwaStrukturyLogicznej", "KodFormularza", "Dokument"}));
  EXPECT_EQ(k[2][2].calkowitaLub(0), 3);
  // A context other than a NIP is named by its kind and printed.
  EXPECT_EQ(k[3][2].tekstLub("?"), "NIP i numer VAT UE");
  EXPECT_EQ(k[4][2].tekstLub("?"), "5260250995-DE123456789");
  EXPECT_EQ(k[5][2].tekstLub("?"), "20260210-EC-1");
  const Tablica& dok = k[9][2].tablica();
  ASSERT_EQ(dok.size(), 3u);
  auto pole = [&](size_t i, const std::string& n) {
    for (const auto& p : dok[i].tablica())
      if (p[1].tekstLub("") == n) return p[2].tekstLub("");
    return std::string("(brak)");
  };
  EXPECT_EQ(pole(0, "Lp"), "1");
  EXPECT_EQ(pole(2, "Lp"), "3");
  // Instants in Polish time with the zone they are in: winter and summer time.
  EXPECT_EQ(pole(0, "DataPrzeslaniaDokumentu"), "10.02.2026 12:34:56 (UTC+01:00)");
  // The day of issue as a Polish date.
  EXPECT_EQ(pole(0, "DataWystawieniaFaktury"), "09.02.2026");
  EXPECT_EQ(pole(1, "DataPrzeslaniaDokumentu"), "2026-02-10 1");
  EXPECT_EQ(pole(0, "DataNadaniaNumeruKSeF"), "10.07.2026 14:35:00 (UTC+02:00)");
  EXPECT_EQ(pole(2, "DataNadaniaNumeruKSeF"), "10.02.2026 13:35:02 (UTC+01:00)");
  EXPECT_EQ(pole(0, "SkrotDokumentu"), "ZGVmYXVsdA==");
  EXPECT_EQ(pole(0, "TrybWysylki"), "Online");
  // The printout names the hash, the mode and the token's number.
  const fs::path pdf = f_ / "upo.pdf";
  ASSERT_TRUE(Formularze::znajdz("UPO_Wefo_v4_2"));
  (*Formularze::znajdz("UPO_Wefo_v4_2"))(z, pdf);
  const std::string tekst = wsparcie::tekstPdf(pdf, wsparcie::UkladPdf::JakWPliku);
  for (const char* linia : {"Typ kontekstu: NIP i numer VAT UE\n", "Identyfikator kontekstu uwierzytelnienia: 5260250995-DE123456789\n",
                            "Numer referencyjny tokena Wefo: 20260210-EC-1\n", "Skrót dokumentu: ZGVmYXVsdA==\n", "Tryb wysyłki: Online\n", "Data wystawienia faktury: 09.02.2026\n",
                            "Data nadania numeru Wefo: 10.07.2026 14:35:00 (UTC+02:00)\n", "NIP sprzedawcy: 5260250995\n"})
    EXPECT_NE(tekst.find(linia), std::string::npos) << linia << tekst;
  // Bound twice, each document keeps one number.
  upo.kontekst();
  EXPECT_EQ(d->select("/Potwierdzenie/Dokument/Lp").size(), 3u);
}

// A receipt read by its namespace whatever prefix it is written with: the
// same receipt with the namespace as the default one and on a prefix is
// kept under its invoice's number and printed alike.
TEST_P(StanWysylki, UpoZPrzestrzeniaNaPrzedrostku) {
  const std::string numer = numerWefo("0000F00D");
  auto upo = [&](const std::string& p) {
    const std::string q = p.empty() ? "" : p + ":";
    auto e = [&](const std::string& n, const std::string& w) { return "<" + q + n + ">" + w + "</" + q + n + ">"; };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + q + "Potwierdzenie xmlns" + (p.empty() ? "" : ":" + p) +
           "=\"http://upo.schematy.mf.gov.pl/KSeF/v4-3\">" + e("NumerReferencyjnySesji", "20260210-SO-7") + e("KodFormularza", "FA (3)") +
           e("Dokument", e("NipSprzedawcy", "5260250995") + e("NumerKSeFDokumentu", numer) + e("NumerFaktury", "FV/7") +
                             e("DataNadaniaNumeruKSeF", "2026-02-10T12:35:00Z")) +
           "</" + q + "Potwierdzenie>";
  };
  std::vector<std::string> konteksty;
  for (const std::string p : {"", "ns0", "tns"}) {
    SCOPED_TRACE(p);
    const std::string xml = upo(p);
    EXPECT_EQ(ZachowajUpo(xml), std::vector<fs::path>{Wefo::plikUpo(numer)});
    EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikUpo(numer)), xml);
    auto d = std::make_shared<XmlDocument>();
    d->loadText(xml);
    std::string k;
    for (const auto& para : UpoWefov4_2(d).kontekst()) {
      k += para[1].tekstLub("") + "=";
      if (para[2].jestTablica())
        for (const auto& dok : para[2].tablica())
          for (const auto& pole : dok.tablica()) k += pole[1].tekstLub("") + ":" + pole[2].tekstLub("") + ";";
      else
        k += para[2].jestLiczba() ? StrTrim(para[2]) : para[2].tekstLub("");
      k += "\n";
    }
    konteksty.push_back(k);
  }
  EXPECT_NE(konteksty[0].find("NumerReferencyjnySesji=20260210-SO-7\n"), std::string::npos) << konteksty[0];
  EXPECT_NE(konteksty[0].find("NumerKSeFDokumentu:" + numer + ";"), std::string::npos) << konteksty[0];
  EXPECT_EQ(konteksty[1], konteksty[0]);
  EXPECT_EQ(konteksty[2], konteksty[0]);
}

NA_MAGAZYNIE_SQL(StanWysylki);

}  // namespace
