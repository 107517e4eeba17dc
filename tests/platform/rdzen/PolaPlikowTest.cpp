// The certificate field, the link, the masked field and the progress line.
#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "support/DialogiSkryptowe.h"
#include "support/PoNazwie.h"

namespace {
// KS_DANE_TESTOW has to end without a slash, since the separator is added here.
std::string dane(const char* plik) { return std::string(KS_DANE_TESTOW) + "/krypto/" + plik; }

// Gives each test a created window whose drawing area can own the fields. The destructor closes
// it, so an ASSERT that returns early still leaves no open window behind.
struct Strona {
  std::shared_ptr<OknoModalne> okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{500, 300}, "Opcje Wefo");
  Strona() { okno->create(); }
  ~Strona() { okno->destroy(); }
};
}  // namespace

TEST(PoleCertyfikatu, WybranyCertyfikatOpisanyPrzezBlokWlasciciela) {
  DialogiSkryptowe dialogi;
  Strona s;
  ObiektPtr o = NowyPoNazwie("PoleCertyfikatu", {Wartosc(ObiektPtr(s.okno->drawingArea()->self())), Wartosc::tablica({120, 200}),
                                                  Wartosc::tablica({275, 20}), Wartosc("CERTIFICATE")});
  // The raw pointer is a typed view of the object that o keeps alive; the test uses both, messages
  // by name through o and direct calls through pole.
  auto* pole = dynamic_cast<PoleCertyfikatu*>(o.get());
  ASSERT_TRUE(pole);
  // The options page hands the two texts to the class's own processing.
  Wyslij(o, "_bPrzetworzWystawce", {Wartosc(UtworzBlok([](Argumenty a) {
           // Sent to the class object, not to the instance, with both texts passed on in the order
           // they came.
           return Wyslij(KlasaONazwie("PoleCertyfikatu"), "przetworzWystawce", {a[0], a[1]});
         }))});
  pole->create();
  std::vector<std::string> zmiany;
  pole->ustawSlot("itemSelected", UtworzBlok([&](Argumenty a) {
                    zmiany.push_back(a[0].tekst());
                    return Wartosc();
                  }));

  // Two answers are queued, one for each press below: a path, then nullopt for a cancelled dialog.
  dialogi.plik(dane("certyfikat.pem")).plik(std::nullopt);
  pole->nacisnijWybor();
  EXPECT_EQ(pole->PobierzDana(), Wartosc(dane("certyfikat.pem")));
  // Subject and issuer are the same name in this sample. The dates come from the file, so
  // replacing certyfikat.pem means updating this text.
  EXPECT_EQ(pole->informacja(),
            "CN=Jan Testowy,O=Firma Testowa,C=PL, ważny od 12.12.2026 do 09.12.2036, wystawca: CN=Jan Testowy,O=Firma Testowa,C=PL");
  ASSERT_EQ(dialogi.dialogiPlikow().size(), 1u);
  EXPECT_EQ(dialogi.dialogiPlikow()[0].tytul, "Wybierz certyfikat");
  EXPECT_EQ(dialogi.dialogiPlikow()[0].filtr, "Certyfikat (*.crt *.cer *.pem)");
  EXPECT_FALSE(dialogi.dialogiPlikow()[0].zapis);
  // Cancelled: the field keeps its file and reports no change.
  pole->nacisnijWybor();
  EXPECT_EQ(pole->PobierzDana(), Wartosc(dane("certyfikat.pem")));
  EXPECT_EQ(zmiany, (std::vector<std::string>{dane("certyfikat.pem")}));

  // Setting the file from code refreshes the description just as choosing it does. A file without
  // a certificate gives a message, while an empty path clears the text.
  pole->UstawDana(Wartosc(dane("klucz.pem")));
  EXPECT_EQ(pole->informacja(), "Plik nie zawiera certyfikatu.");
  pole->UstawDana(Wartosc(""));
  EXPECT_EQ(pole->informacja(), "");
}

TEST(PoleCertyfikatu, PoleKluczaPatrzyTylkoNaOpakowanie) {
  DialogiSkryptowe dialogi;
  Strona s;
  auto pole = Nowy<PoleCertyfikatu>(s.okno->drawingArea(), Punkt{120, 170}, Rozmiar{275, 20}, "PRIVATE KEY");
  pole->create();
  // The test supplies no password, yet klucz_haslo.pem is still described as a private key. The
  // file brak.pem must stay absent from the data directory for the third case to hold.
  for (auto [plik, opis] : {std::pair{"klucz_haslo.pem", "Klucz prywatny."}, std::pair{"certyfikat.pem", "Plik nie zawiera klucza prywatnego."},
                            std::pair{"brak.pem", "Nie można odczytać pliku."}}) {
    dialogi.plik(dane(plik));
    pole->nacisnijWybor();
    EXPECT_EQ(pole->informacja(), opis) << plik;
  }
  EXPECT_EQ(dialogi.dialogiPlikow()[0].tytul, "Wybierz klucz prywatny");
}

TEST(PolaOkna, MaskowanePoleLaczeIOpisPostepu) {
  Strona s;
  ObiektPtr t = NowyPoNazwie("PoleTekstowe", {Wartosc(ObiektPtr(s.okno->drawingArea()->self())), Wartosc::tablica({120, 230}),
                                               Wartosc::tablica({275, 20}), Wartosc(116)});
  Wyslij(t, "_unReadable", {Wartosc(true)});
  auto* token = dynamic_cast<PoleTekstowe*>(t.get());
  token->create();
  token->UstawDana(Wartosc("tajny-token"));
  EXPECT_EQ(token->PobierzDana(), Wartosc("tajny-token"));
  std::string zrzut = ZrzutOkna(*s.okno);
  // Eleven asterisks, one for each character of "tajny-token"; the mask affects what the window
  // shows, while PobierzDana above still returns the real text.
  EXPECT_NE(zrzut.find("= \"***********\""), std::string::npos) << zrzut;
  EXPECT_EQ(zrzut.find("tajny"), std::string::npos) << zrzut;

  struct Pulpit : UslugiSystemu {
    std::vector<std::string> otwarte;
    void otworzAdres(const std::string& a) override { otwarte.push_back(a); }
  } pulpit;
  // The pointer refers to a local object, so it is reset to nullptr before the test ends. An
  // ASSERT placed between the two calls could return early and leave it dangling.
  UstawUslugiSystemu(&pulpit);
  ObiektPtr l = NowyPoNazwie("HYPERLACZE", {Wartosc(ObiektPtr(s.okno->drawingArea()->self())), Wartosc::tablica({200, 50}),
                                             Wartosc("https://ap-test.ksef.mf.gov.pl/web/")});
  auto* lacze = dynamic_cast<HyperLacze*>(l.get());
  lacze->create();
  lacze->nacisnij();
  UstawUslugiSystemu(nullptr);
  EXPECT_EQ(pulpit.otwarte, (std::vector<std::string>{"https://ap-test.ksef.mf.gov.pl/web/"}));

  Wyslij(s.okno, "maxButton");
  EXPECT_TRUE(s.okno->maxButton);
  ObiektPtr p = NowyPoNazwie("OknoPostepu", {Wartosc(3), Wartosc("Wysyłka")});
  Wyslij(p, "ustawOpis", {Wartosc("Trwa zakańczanie wysyłki")});
  EXPECT_EQ(dynamic_cast<OknoPostepu*>(p.get())->opis(), "Trwa zakańczanie wysyłki");
  std::string z = ZrzutOkna(*dynamic_cast<Kontrolka*>(p.get()));
  // The 3 is the step count given at construction, and no step has been taken yet, hence 0/3.
  EXPECT_NE(z.find("\"Trwa zakańczanie wysyłki\" postęp 0/3"), std::string::npos) << z;
  Wyslij(p, "destroy");
}

// Saving a file: the chosen name gets the default extension.
TEST(OknoWyboruPliku, ZapisDodajeRozszerzenie) {
  DialogiSkryptowe dialogi;
  // The three answers are used up in order by the three calls below.
  dialogi.plik("/tmp/faktura").plik("/tmp/faktura.XML").plik(std::nullopt);
  // Designated initializers must follow the declaration order of the struct's members.
  Dialogi::WyborPliku w{.tytul = "Zapisz fakturę Wefo do pliku...", .zapis = true, .rozszerzenie = "xml",
                        .filtr = "Faktura Wefo (*.xml)", .wzorzec = "*.xml", .proponowana = "1234563218-20251110-010020DAFA50-C7.xml"};
  EXPECT_EQ(OknoWyboruPliku(w), "/tmp/faktura.xml");
  // An extension that differs just in letter case counts as present, so the name does not become
  // "/tmp/faktura.XML.xml".
  EXPECT_EQ(OknoWyboruPliku(w), "/tmp/faktura.XML");
  EXPECT_EQ(OknoWyboruPliku(w), std::nullopt);
  EXPECT_EQ(dialogi.dialogiPlikow()[0].proponowana, "1234563218-20251110-010020DAFA50-C7.xml");
}
