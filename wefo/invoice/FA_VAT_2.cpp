#include "FA_VAT_2.h"

#include "FA_VATPrzebieg.h"
#include "platform/Funkcje.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/vuvaroza/StawkiVAT.h"

using namespace fa;

FA_VAT_2::FA_VAT_2(int rok, std::string symbol, int miesiac, int numer) : FA_VAT(rok, std::move(symbol), miesiac, numer) {
  schema = "schemat_FA(2)_v1-0E.xsd";
  styleSheet = "FA_VAT(2)_v1-0E.xsl";
  nameSpace = "http://crd.gov.pl/wzor/2023/06/29/12648/";
  kodFormularza = "FA";
  kodSystemowy = "FA (2)";
  wersjaSchemy = "1-0E";
  wariantFormularza = Wartosc("2");
}

FA_VAT_2::~FA_VAT_2() = default;

// ---------------------------------------------------------------- parties

void FA_VAT_2::podmiot1() {
  Przebieg& p = *p_;
  p.oPodmiot1 = p.oFaktura->addChild("Podmiot1");
  if (wierszFirmy()) {
    firmaSprzedawca(*p.oPodmiot1);
    XQLCLOSE();
  }
  WybierzObszar(p.nObszarDokumentu);
}

void FA_VAT_2::podmiot2() {
  Przebieg& p = *p_;
  p.oPodmiot2 = p.oFaktura->addChild("Podmiot2");
  nabywca(*p.oPodmiot2);
}

void FA_VAT_2::podmioty3() {
  Przebieg& p = *p_;
  // The place the invoice is issued at, kept with the company data.
  if (wierszFirmy()) {
    if (logiczne("M_WYSTAW")) {
      auto e = p.oFaktura->addChild("Podmiot3");
      auto dane = e->addChild("DaneIdentyfikacyjne");
      dane->addChild("BrakID", formatujWybor1(true));
      dane->addChild("Nazwa", nazwa(pole("MW_NAZWA")));
      dodajAdres(*e->addChild("Adres"), "Polska", pole("MW_ADRES1"), {}, {}, pole("MW_ADRES2"), {});
      rola(*e, "wystawca");
    }
    XQLCLOSE();
  }
  WybierzObszar(p.nObszarDokumentu);

  // The receiver kept on the partner's card.
  if (auto k = KartotekaKlientow::pola(p.cNazwaSkr, {"O_NAZWA", "O_KRAJ", "O_ADRES", "O_MIASTO", "O_KOD"}); k && !k->tekst("O_NAZWA").empty()) {
    auto e = p.oFaktura->addChild("Podmiot3");
    auto dane = e->addChild("DaneIdentyfikacyjne");
    dane->addChild("BrakID", formatujWybor1(true));
    dane->addChild("Nazwa", nazwa(k->tekst("O_NAZWA")));
    dodajAdres(*e->addChild("Adres"), k->tekst("O_KRAJ"), k->tekst("O_ADRES"), {}, {}, k->tekst("O_MIASTO"), k->tekst("O_KOD"));
    rola(*e, "odbiorca");
  }
  WybierzObszar(p.nObszarDokumentu);
  podmiotyDokumentu();
}

// ---------------------------------------------------------------- rates and the term of payment

// FA(2) knows one "np" for every supply outside the country; "oo" is the
// domestic reverse charge.
void FA_VAT_2::stawka(XmlElement& wiersz, int kod, bool zamowienia) {
  Przebieg& p = *p_;
  if (!p.flagi) p.flagi = flagiDokumentu(p.nTypFakt, p.cNipKod);
  const Flagi& f = *p.flagi;
  // A one-stop-shop line states the buyer's state's rate in its own element (art. 130c ustawy o VAT).
  if (f.oss && !zamowienia) {
    const std::string kraj = FakturySprzedazy::krajOss(p.nTypFakt, !AllTrim(p.cKraj).empty() ? p.cKraj : p.cNipKod);
    wiersz.addChild("P_12_XII", StrTrim(Wartosc(FakturySprzedazy::stawkaProcent(kod, p.dDataFaktury, kraj).znormalizowana())));
    return;
  }
  std::string t;
  if (kod == StawkiVAT::NiePodlega) t = f.odwrotne && !f.pozaKrajem && !f.art100 ? "oo" : "np";
  else if (kod == StawkiVAT::Zwolnione) t = "zw";
  else t = StrTrim(Wartosc(Zaokraglij(StawkiVAT::wartosc(kod, p.dDataFaktury), 0)));
  wiersz.addChild(zamowienia ? "P_12Z" : "P_12", t);
}

// The term described as the payment form describes it (so many days from
// an event), in words; the payment form itself has its own element. The
// schema takes a description only with the date it describes.
void FA_VAT_2::opisTerminu(const std::function<XmlElementPtr()>& termin) {
  Przebieg& p = *p_;
  if (p.dTermin.pusta()) return;
  KontekstZbioru kz;
  if (XQL("FROM FZAPLATY WHERE NAZWA={1}", {Wartosc(p.cZaplata)}) && logiczne("TERMIN_O")) {
    std::string opis = AllTrim(StrTrim(Wartosc(liczba("TERMIN_IL"))) + " " + pole("TERMIN_JC") + " " + pole("TERMIN_ZP"));
    if (!opis.empty()) termin()->addChild("TerminOpis", formatujTekst(opis));
  }
}

// ---------------------------------------------------------------- reading

ListaImportu FA_VAT_2::importuj(std::string_view numer, std::string_view dataPrzyjecia) {
  return CzytajFakture(*this, SchematCzytnika::FA2, numer, dataPrzyjecia);
}
