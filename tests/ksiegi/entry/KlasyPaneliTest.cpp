// The panels by name, as the editor's code blocks and the host reach them.
#include "Panele.h"
#include "ksiegi/entry/KlasyPaneli.h"

namespace {
class PoNazwie : public TestPaneli {};

// Sends a message by its text name through the Obiekt interface, so the tests need no C++ type for
// a panel or a row. The value must hold an object, since obiekt() is dereferenced without a check.
Wartosc wyslij(const Wartosc& o, const char* m, std::vector<Wartosc> a = {}) { return o.obiekt()->wyslij(m, a); }

TEST_F(PoNazwie, KazdaKlasaPaneluDostepnaPrzezFunkcjeKlasy) {
  for (const char* n : {"PoleStawekVAT", "PozycjaStawkiVAT", "PozycjaStawkiVATBezOdliczen", "PozycjaStawkiVATBrakKoduKraju",
                        "PozycjaStawkiVATKurs", "PoleUstawienVat", "StrukturaRejestru", "PoleKolumnPKPiR", "PozycjaKolumnyPKPiR",
                        "PoleKolumnRyczaltu", "PozycjaKolumnyRyczaltu", "PoleSkaliPodatkowej"}) {
    SCOPED_TRACE(n);
    // The assertion ends the test for an unregistered name, before the function is called by that
    // name.
    ASSERT_NE(Rejestr::instancja().funkcja(n), nullptr);
    Wartosc k = WywolajFunkcje(n);
    ASSERT_TRUE(k.jestObiekt());
    EXPECT_EQ(dynamic_cast<Klasa&>(*k.obiekt()).nazwa(), n);
  }
  EXPECT_TRUE(KlasaONazwie("PoleStawekVAT").dziedziczyZ("PanelSkalowalny"));
  EXPECT_TRUE(KlasaONazwie("StrukturaRejestru").dziedziczyZ("OknoModalne"));
}

TEST_F(PoNazwie, PanelVatSterowanyKomunikatami) {
  // Evaluated as text and in capitals, though the class is registered as PoleStawekVAT.
  Wartosc klasa = ObliczTekst("POLESTAWEKVAT()");
  BlokPtr data = UtworzBlok([](Argumenty) { return Wartosc(Data(2024, 3, 1)); });
  BlokPtr waluta = UtworzBlok([](Argumenty) { return Wartosc("PLN"); });
  Wartosc p = Wartosc(dynamic_cast<Klasa&>(*klasa.obiekt())
                          .nowy(std::vector<Wartosc>{Wartosc(okno_->drawingArea()->self()), Wartosc2(0, 0), Wartosc2(400, 400),
                                                     Wartosc(data), Wartosc(waluta)}));
  wyslij(p, "wlaczeniePol", {2});  // names match without regard to case
  // One row under key 22 with net 100 and VAT 23, hence the gross total of 123.
  wyslij(p, "WpiszKwoty", {Wartosc::tablica({Wartosc::tablica({22, L("100"), L("23")})})});
  EXPECT_EQ(wyslij(p, "RazemBrutto").liczbaLub(0), L("123"));
  Wartosc wiersz = wyslij(p, "PozycjaStawkiVAT")[1];
  wyslij(wiersz, "_Netto", {L("200")});
  // From net 200 the row works out VAT of 46, which is 23 percent although its key is 22; the
  // panel's total follows without another call.
  wyslij(wiersz, "Oblicz", {0, true});
  EXPECT_EQ(wyslij(wiersz, "Vat").liczbaLub(0), L("46"));
  EXPECT_EQ(wyslij(p, "RazemVat").liczbaLub(0), L("46"));
  wyslij(p, "ZapiszZmiany");
  EXPECT_EQ(rekord("NETTO22"), L("200"));
  EXPECT_FALSE(wyslij(p, "SaZmiany").logicznaLub(true));
}
}  // namespace
