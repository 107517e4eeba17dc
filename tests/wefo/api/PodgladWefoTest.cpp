// The invoice preview as the bookkeeper works it: an invoice not yet sent
// shown from XML built for the window, sent and confirmed from it against
// the simulator, its receipt printed and its XML saved; the documents it
// refuses to open; and the buttons of each sending state.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakturyWefo.h"
#include "KlientNaSymulatorze.h"
#include "platform/Druki.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "support/UruchomienieHosta.h"
#include "wefo/PodgladWefo.h"
#include "wefo/Wefo.h"
#include "wefo/WizualizacjaFaktury.h"
#include "wefo/WysylkaWefo.h"
#include "wefo/invoice/FA_VAT.h"

namespace fs = std::filesystem;

namespace {

class PodgladFaktury : public KlientNaSymulatorzeZ<FakturyWefo> {
 protected:
  void SetUp() override {
    KlientNaSymulatorzeZ<FakturyWefo>::SetUp();
    WysylkaWefo::przerwa = std::chrono::milliseconds(0);
    // Joined before the invoices of the tests are dated.
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz(
        std::vector<std::pair<std::string, Wartosc>>{{"WEFO", Wartosc(true)}, {"WEFO_DATA", Wartosc(Data(2026, 1, 1))}}));
    UstawWidokOkien(&widok_);
  }
  void TearDown() override {
    UstawWidokOkien(nullptr);
    WysylkaWefo::przerwa = std::chrono::milliseconds(5000);
    KlientNaSymulatorzeZ<FakturyWefo>::TearDown();
  }
  KluczDokumentu fakturaSerii(int i) {
    auto k = faktura({pozycja("Biurko", 22, "1000.00")});
    naglowek(k, {{"FAKTURA", Wartosc("FV/" + seria_ + "/" + std::to_string(i))}});
    return k;
  }
  // Opens the preview; `w` runs inside its loop with the window open. The
  // completion block counts its runs.
  std::shared_ptr<PodgladWefo> podglad(const KluczDokumentu& k, std::function<void(PodgladWefo&)> w = {}) {
    if (w)
      st_.wPetli([w](Okno& o) {
        auto& p = dynamic_cast<PodgladWefo&>(o);
        w(p);
        if (p.status() == 1) p.destroy();
      });
    auto o = std::make_shared<PodgladWefo>();
    o->init(k.rok, k.symbol, k.miesiac, k.numer, UtworzBlok([this](Argumenty) {
              ++bloki_;
              return Wartosc();
            }));
    return o;
  }
  // Enabled states of "Wyślij", "Potwierdź" and "UPO".
  static std::vector<bool> przyciski(PodgladWefo& p) {
    return {p.aPrzycisk[1]->isEnabled(), p.aPrzycisk[2]->isEnabled(), p.aPrzycisk[3]->isEnabled()};
  }
  static std::string pole(const std::shared_ptr<PoleTekstowe>& f) { return f->PobierzDana().tekstLub("?"); }

  std::string seria_ = krypto::Hex(krypto::LosoweBajty(4));
  // The desktop's view as far as the preview uses it: the pages it is asked to show.
  struct Widok : WidokOkien {
    std::vector<fs::path> strony;
    void pokazPodgladPdf(const std::string& p, const std::string& tytul) override {
      strony.push_back(p);
      EXPECT_TRUE(fs::is_regular_file(p)) << p;
      EXPECT_EQ(tytul, "Podgląd faktury Wefo");
    }
  } widok_;
  std::vector<fs::path>& strony_ = widok_.strony;
  int bloki_ = 0;
};

TEST_P(PodgladFaktury, WysylkaPotwierdzenieUpoIZapis) {
  const auto k = fakturaSerii(1);
  const std::string numer = "FV/" + seria_ + "/1";
  ASSERT_TRUE(zalogujFirme(Nip));
  auto rejestr = std::make_shared<RejestrDrukow>();
  auto poprzedni = Druki::serwis();
  Druki::ustawSerwis(rejestr);
  std::string plik, zapisany = (f_ / "zapisana.xml").string();
  auto o = podglad(k, [&](PodgladWefo& p) {
    EXPECT_EQ(p.title(), "Wefo");
    EXPECT_EQ(p.stanRamki, 2);
    // Not sent: the XML built for the window, its hash, and its page shown.
    plik = p.cXmlFileName;
    EXPECT_EQ(plik, p.cPlik);
    EXPECT_EQ(fs::path(plik).filename().string(), NORMALIZUJNAZWEPLIKU(numer) + ".xml");
    EXPECT_EQ(pole(p.oHash), FA_VAT::obliczHash(WczytajPlikBinarnie(plik)));
    EXPECT_EQ(przyciski(p), (std::vector<bool>{true, false, false}));
    ASSERT_EQ(strony_.size(), 1u);
    EXPECT_FALSE(p.oXML);
    // Saved where the user says, under the proposed name.
    dialogi_.plik(zapisany);
    st_.nacisnij(st_.znajdz(p, "Zapisz"));
    ASSERT_EQ(dialogi_.dialogiPlikow().size(), 1u);
    EXPECT_EQ(dialogi_.dialogiPlikow()[0].tytul, "Zapisz fakturę Wefo do pliku...");
    EXPECT_EQ(dialogi_.dialogiPlikow()[0].proponowana, plik);
    EXPECT_EQ(WczytajPlikBinarnie(zapisany), WczytajPlikBinarnie(plik));
    // Sent and confirmed: the number shown, the page rendered again with it.
    dialogi_.wyczysc();
    dialogi_.odpowiedz(true);
    st_.nacisnij(st_.znajdz(p, "Wyślij"));
    auto s = WysylkaWefo::stan(k);
    ASSERT_TRUE(s && !s->wefoRef.empty()) << dialogi_.ostatni();
    ASSERT_EQ(dialogi_.teksty().size(), 2u) << dialogi_.ostatni();
    EXPECT_EQ(dialogi_.teksty()[0], "Czy chcesz wysłać fakturę " + numer + " do Wefo (Symulator Wefo " + sym().adresApi() +
                                        " zamiast środowiska Produkcja)?");
    EXPECT_EQ(dialogi_.teksty()[1], "Faktura " + numer + " została wysłana do Wefo i oznaczona numerem: \r\n\r\n" + s->wefoRef);
    EXPECT_EQ(pole(p.oWefoReferenceNumber), s->wefoRef);
    EXPECT_EQ(pole(p.oReferenceNumber), s->refNum);
    EXPECT_EQ(pole(p.oProcessingCode), "200");
    EXPECT_EQ(pole(p.oProcessingDescription), "Sukces");
    EXPECT_EQ(przyciski(p), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(strony_.size(), 2u);
    // What went is what the window showed.
    EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikNumeru(s->wefoRef)), WczytajPlikBinarnie(plik));
    st_.nacisnij(st_.znajdz(p, "UPO"));
    ASSERT_EQ(rejestr->zadania.size(), 1u) << dialogi_.ostatni();
    EXPECT_EQ(rejestr->zadania[0].dane[1].tekstLub(""), s->sesRef);
    // Numbered: the proposed name is the number.
    dialogi_.plik(std::nullopt);
    EXPECT_FALSE(p.zapisz());
    EXPECT_EQ(dialogi_.dialogiPlikow().back().proponowana, s->wefoRef + ".xml");
    st_.nacisnij(st_.znajdz(p, "Anuluj"));
  });
  Druki::ustawSerwis(poprzedni);
  EXPECT_NE(o->status(), 1);
  EXPECT_EQ(bloki_, 1);
  // The built copy and the page go with the window; the stored copy stays.
  EXPECT_FALSE(fs::exists(plik));
  for (const auto& s : strony_) EXPECT_FALSE(fs::exists(s)) << s;
  EXPECT_TRUE(fs::exists(Wefo::plikNumeru(WysylkaWefo::stan(k)->wefoRef)));

  // Opened again: the stored copy under the number is shown and kept.
  strony_.clear();
  o = podglad(k, [&](PodgladWefo& p) {
    EXPECT_EQ(p.cXmlFileName, Wefo::plikNumeru(WysylkaWefo::stan(k)->wefoRef).string());
    EXPECT_FALSE(p.lRemoveXmlFile);
    EXPECT_EQ(przyciski(p), (std::vector<bool>{false, false, true}));
  });
  EXPECT_EQ(bloki_, 2);
  EXPECT_TRUE(fs::exists(Wefo::plikNumeru(WysylkaWefo::stan(k)->wefoRef)));
}

NA_MAGAZYNIE_SQL(PodgladFaktury);

// ---------------------------------------------------------------- without the system

class PodgladBezSystemu : public FakturyWefo {
 protected:
  void SetUp() override {
    FakturyWefo::SetUp();
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
  }
  std::shared_ptr<PodgladWefo> podglad(const KluczDokumentu& k, std::function<void(PodgladWefo&)> w = {}) {
    if (w)
      st_.wPetli([w](Okno& o) {
        auto& p = dynamic_cast<PodgladWefo&>(o);
        w(p);
        if (p.status() == 1) p.destroy();
      });
    auto o = std::make_shared<PodgladWefo>();
    o->init(k.rok, k.symbol, k.miesiac, k.numer, UtworzBlok([this](Argumenty) {
              ++bloki_;
              return Wartosc();
            }));
    return o;
  }
  SterownikOkien st_;
  int bloki_ = 0;
};

TEST_P(PodgladBezSystemu, DokumentyKtorychNieOtwiera) {
  const auto k = faktura({pozycja("Biurko", 22)});
  auto bez = faktura({pozycja("Krzesło", 22)});
  naglowek(bez, {{"FAKTURA", Wartosc(std::string())}});
  struct Przypadek {
    KluczDokumentu k;
    std::vector<std::string> komunikaty;
  };
  const std::vector<Przypadek> p = {
      {{k.rok, "", k.miesiac, k.numer}, {}},
      {{k.rok, "PA ", k.miesiac, k.numer}, {"Utworzenie faktury Wefo nie jest możliwe dla dokumentu: PA"}},
      {{k.rok, "FA ", k.miesiac, k.numer + 7}, {"Nie można odnaleźć dokumentu"}},
      {bez, {"Brak numeru faktury"}},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.k.symbol + std::to_string(c.k.numer));
    dialogi_.wyczysc();
    bloki_ = 0;
    auto o = podglad(c.k);
    EXPECT_NE(o->status(), 1);
    EXPECT_EQ(dialogi_.teksty(), c.komunikaty);
    EXPECT_EQ(bloki_, 1);
  }
}

TEST_P(PodgladBezSystemu, PrzyciskiIKomunikatyStanow) {
  const auto k = faktura({pozycja("Biurko", 22)});
  // Sent, no number yet: the references of the stored document, the code as stored.
  naglowek(k, {{"SES_REF", Wartosc(std::string("S1"))}, {"REF_NUM", Wartosc(std::string("R1"))}, {"WEFO_KOD", Wartosc(std::string("150"))},
               {"WEFO_OPIS", Wartosc(std::string("Trwa przetwarzanie"))}});
  podglad(k, [&](PodgladWefo& p) {
    EXPECT_EQ(std::vector<bool>({p.aPrzycisk[1]->isEnabled(), p.aPrzycisk[2]->isEnabled(), p.aPrzycisk[3]->isEnabled()}),
              (std::vector<bool>{true, true, false}));
    EXPECT_EQ(p.oReferenceNumber->PobierzDana(), Wartosc("R1"));
    EXPECT_EQ(p.oProcessingCode->PobierzDana(), Wartosc("150"));
    EXPECT_EQ(p.oProcessingDescription->PobierzDana(), Wartosc("Trwa przetwarzanie"));
    EXPECT_TRUE(p.aPrzycisk[0]->isEnabled() && p.aPrzycisk[4]->isEnabled());
    // No number, no receipt; the references checked before anything is asked.
    p.upo();
    EXPECT_EQ(dialogi_.ostatni(), "Brak numeru Wefo");
    p.potwierdz(std::string(), std::string("R1"));
    EXPECT_EQ(dialogi_.ostatni(), "Brak numeru referencyjnego sesji");
    p.potwierdz(std::string("S1"), std::string(" "));
    EXPECT_EQ(dialogi_.ostatni(), "Brak numeru referencyjnego faktury");
    // Switched off, or dated before the company joined: nothing is sent.
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(false)));
    st_.nacisnij(st_.znajdz(p, "Wyślij"));
    EXPECT_EQ(dialogi_.ostatni(), "Nie włączono wysyłania faktur do Wefo. Ustawienie to możesz zmienić w Firma → Dane firmy… → E-faktury (polecenie: firma zmien WEFO=tak).");
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz(
        std::vector<std::pair<std::string, Wartosc>>{{"WEFO", Wartosc(true)}, {"WEFO_DATA", Wartosc(Data(2026, 4, 1))}}));
    st_.nacisnij(st_.znajdz(p, "Wyślij"));
    EXPECT_EQ(dialogi_.ostatni(), "Data przystąpienia do Wefo 01.04.2026 jest późniejsza niż data faktury. Ustawienie to możesz zmienić w "
                                  "Firma → Dane firmy… → E-faktury (polecenie: firma zmien WEFO_DATA=DD.MM.RRRR).");
    // Dated tomorrow: asked first, and "no" ends it before any sign-in.
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_DATA", Wartosc(Data(2026, 1, 1))));
    p.dDataFakt = Data(2026, 2, 11);
    dialogi_.wyczysc();
    dialogi_.odpowiedz(false);
    st_.nacisnij(st_.znajdz(p, "Wyślij"));
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Data wystawienia faktury wskazuje na dzień przyszły.\r\n\r\nZgodnie z zasadami "
                                                          "Wefo wysyłka takiego dokumentu zakończy się błędem.\r\n\r\nCzy chcesz kontynuować?"});
  });
  EXPECT_EQ(bloki_, 1);
  EXPECT_EQ(WysylkaWefo::stan(k)->sesRef, "S1");
}

TEST_P(PodgladBezSystemu, UkladOkna) {
  const auto k = faktura({pozycja("Biurko", 22)});
  podglad(k, [&](PodgladWefo& p) {
    p.drawingArea()->setSize({1000, 700});
    p.drawingAreaResize();
    std::vector<int> x;
    for (auto& b : p.aPrzycisk) {
      x.push_back(b->pozycja().x);
      EXPECT_EQ(b->pozycja().y, 10);
    }
    EXPECT_EQ(x, (std::vector<int>{220, 330, 440, 550, 660}));
    EXPECT_EQ(p.oPanel->pozycja().x, 105);
    EXPECT_EQ(p.oPanel->pozycja().y, 590);
  });
}

NA_MAGAZYNIE_SQL(PodgladBezSystemu);

}  // namespace
