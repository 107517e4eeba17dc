#include "FA_VAT_3.h"

#include "FA_VATPrzebieg.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/UslugiSprzedazy.h"

using namespace fa;

namespace {
// A partner's card read through the card file; a field as the writer uses
// it, trimmed (a field the card file lacks is refused there, by name).
class Karta {
 public:
  explicit Karta(std::string_view skrot) : skrot_(AllTrim(skrot)), jest_(KartotekaKlientow::znajdz(skrot_).has_value()) {}
  explicit operator bool() const { return jest_; }
  std::string operator()(const char* n) const { return AllTrim(KartotekaKlientow::pole(skrot_, n).tekstLub("")); }
  bool logiczne(const char* n) const { return KartotekaKlientow::pole(skrot_, n).logicznaLub(false); }

 private:
  std::string skrot_;
  bool jest_;
};
}  // namespace

FA_VAT_3::FA_VAT_3(int rok, std::string symbol, int miesiac, int numer) : FA_VAT(rok, std::move(symbol), miesiac, numer) {
  // The published schema's file and namespace; the style sheet is read by no step here.
  schema = "schemat_FA(3)_v1-0E.xsd";
  styleSheet = "FA_VAT(3)_v1-0E.xsl";
  nameSpace = "http://crd.gov.pl/wzor/2025/06/25/13775/";
  kodFormularza = "FA";
  kodSystemowy = "FA (3)";
  wersjaSchemy = "1-0E";
  wariantFormularza = Wartosc("3");
}

FA_VAT_3::~FA_VAT_3() = default;

// The rate text of a line: the special codes by the document's transaction,
// any other code as the percentage in force on the issue date. One-stop-shop
// sales have no place in the rate list (its "np I" leaves them out): their
// rate goes to the element for the procedure.
void FA_VAT_3::stawka(XmlElement& wiersz, int kod, bool zamowienia) {
  Przebieg& p = *p_;
  if (!p.flagi) p.flagi = flagiDokumentu(p.nTypFakt, p.cNipKod);
  const Flagi& f = *p.flagi;
  if (f.oss && !zamowienia) {
    // The buyer's state's rate the slot holds (art. 130c ustawy o VAT).
    const std::string kraj = FakturySprzedazy::krajOss(p.nTypFakt, !AllTrim(p.cKraj).empty() ? p.cKraj : p.cNipKod);
    wiersz.addChild("P_12_XII", StrTrim(Wartosc(FakturySprzedazy::stawkaProcent(kod, p.dDataFaktury, kraj).znormalizowana())));
    return;
  }
  std::string t;
  if (kod == StawkiVAT::NiePodlega) t = f.pozaKrajem ? "np I" : f.art100 ? "np II" : f.odwrotne ? "oo" : "np I";
  else if (kod == StawkiVAT::Zwolnione) t = "zw";
  else if (kod == 0 && f.wdt) t = "0 WDT";
  else if (kod == 0 && f.eksport) t = "0 EX";
  else if (kod == 0 && f.krajowa) t = "0 KR";
  else t = StrTrim(Wartosc(Zaokraglij(StawkiVAT::wartosc(kod, p.dDataFaktury), 0)));
  wiersz.addChild(zamowienia ? "P_12Z" : "P_12", t);
}

// The term as the payment form describes it (so many days from an event).
void FA_VAT_3::opisTerminu(const std::function<XmlElementPtr()>& termin) {
  Przebieg& p = *p_;
  KontekstZbioru kz;
  if (XQL("FROM FZAPLATY WHERE NAZWA={1}", {Wartosc(p.cZaplata)}) && logiczne("TERMIN_O")) {
    auto o = termin()->addChild("TerminOpis");
    o->addChild("Ilosc", StrTrim(Wartosc(liczba("TERMIN_IL"))));
    o->addChild("Jednostka", formatujTekst(pole("TERMIN_JC")));
    o->addChild("ZdarzeniePoczatkowe", formatujTekst(pole("TERMIN_ZP")));
  }
}


void FA_VAT_3::podmiot1() {
  Przebieg& p = *p_;
  p.oPodmiot1 = p.oFaktura->addChild("Podmiot1");
  XmlElement& e = *p.oPodmiot1;
  if (!p.lSamofakturowanie) {
    if (wierszFirmy()) {
      firmaSprzedawca(e);
      static const std::map<std::string, const char*> kStatus = {{"L", "1"}, {"R", "2"}, {"U", "3"}, {"S", "4"}};
      if (auto it = kStatus.find(pole("STATUSPOD")); it != kStatus.end()) e.addChild("StatusInfoPodatnika", it->second);
      XQLCLOSE();
    }
    WybierzObszar(p.nObszarDokumentu);
    return;
  }
  // Self-billing: the buyer issues the invoice, so the partner is the seller.
  Karta k(p.cNazwaSkr);
  if (!k) return;
  if (FunkcjeMagazynu::wymaganyKodPL(p.nTypFakt)) e.addChild("PrefiksPodatnika", p.cNipKod);
  if (!p.cEori.empty()) e.addChild("NrEORI", formatujTekst(p.cEori));
  auto dane = e.addChild("DaneIdentyfikacyjne");
  dane->addChild("NIP", formatujNip(p.cNip));
  dane->addChild("Nazwa", formatujTekst(p.cNazwaPelna));
  dodajAdres(*e.addChild("Adres"), p.cKraj, p.cUlica, {}, {}, p.cMiejscowosc, p.cKod);
  if (k.logiczne("KORESPOND"))
    dodajAdres(*e.addChild("AdresKoresp"), k("K_KRAJ"), k("K_ADRES"), {}, {}, k("K_MIASTO"), k("K_KOD"));
}

void FA_VAT_3::podmiot2() {
  Przebieg& p = *p_;
  p.oPodmiot2 = p.oFaktura->addChild("Podmiot2");
  XmlElement& e = *p.oPodmiot2;
  auto koniec = [&](const char* jst, const char* gv) {
    e.addChild("JST", jst);
    e.addChild("GV", gv);
  };
  if (p.lSamofakturowanie) {
    if (wierszFirmy()) {
      if (!pole("EORI").empty()) e.addChild("NrEORI", formatujTekst(pole("EORI")));
      auto dane = e.addChild("DaneIdentyfikacyjne");
      zapiszIdentyfikator(*dane, {.nip = pole("NIP"), .prefiks = pole("NIP_KOD")});
      dane->addChild("Nazwa", formatujTekst(pole("NAZWAPELNA")));
      dodajAdres(*e.addChild("Adres"), pole("KRAJ"), pole("ULICA"), pole("NRDOMU"), pole("NRLOKALU"), pole("MIEJSCOWOS"), pole("KOD"));
      if (!pole("ADRES_KOR").empty()) dodajAdres(*e.addChild("AdresKoresp"), "Polska", pole("ADRES_KOR"));
      daneKontaktowe(e);
      koniec("2", "2");
      XQLCLOSE();
    }
    WybierzObszar(p.nObszarDokumentu);
    return;
  }
  if (!p.cGrupaVat.empty() || !p.cJst.empty()) {
    // The buyer belongs to a VAT group or is a unit of local government: the
    // group or the unit is the buyer, the partner goes to Podmiot3.
    bool grupa = !p.cGrupaVat.empty();
    if (Karta k(grupa ? p.cGrupaVat : p.cJst); k) {
      if (!k("EORI").empty()) e.addChild("NrEORI", formatujTekst(k("EORI")));
      auto dane = e.addChild("DaneIdentyfikacyjne");
      zapiszIdentyfikator(*dane, {.nip = k("NIP"), .prefiks = k("NIP_KOD"), .pesel = k("PESEL"), .zPesel = true});
      dane->addChild("Nazwa", formatujTekst(k("NAZWA_PEL")));
      dodajAdres(*e.addChild("Adres"), k("KRAJ"), k("ADRES"), {}, {}, k("MIASTO"), k("KOD"));
      if (k.logiczne("KORESPOND"))
        dodajAdres(*e.addChild("AdresKoresp"), k("K_KRAJ"), k("K_ADRES"), {}, {}, k("K_MIASTO"), k("K_KOD"));
      koniec(grupa ? "2" : "1", grupa ? "1" : "2");
    }
    return;
  }
  nabywca(e);
  koniec("2", "2");
}

// ---------------------------------------------------------------- further parties

void FA_VAT_3::podmioty3() {
  Przebieg& p = *p_;
  // The partner itself, as a member of a VAT group and as a unit of local government.
  for (const auto& [jest, r] : {std::pair{!p.cGrupaVat.empty(), "CGV odbiorca"}, std::pair{!p.cJst.empty(), "JST odbiorca"}}) {
    if (!jest) continue;
    auto e = p.oFaktura->addChild("Podmiot3");
    if (!p.cEori.empty()) e->addChild("NrEORI", formatujTekst(p.cEori));
    auto dane = e->addChild("DaneIdentyfikacyjne");
    zapiszIdentyfikator(*dane, {.idWew = p.cIdWew, .nip = p.cNip, .prefiks = p.cNipKod, .pesel = p.cPesel, .zIdWew = true, .zPesel = true});
    dane->addChild("Nazwa", nazwa(p.cNazwaPelna));
    dodajAdres(*e->addChild("Adres"), p.cKraj, p.cUlica, {}, {}, p.cMiejscowosc, p.cKod);
    if (p.lKorespond) {
      const AdresKarty& a = p.adresKoresp;
      dodajAdres(*e->addChild("AdresKoresp"), a.kraj, a.ulica, {}, {}, a.miasto, a.kod);
    }
    rola(*e, r);
  }

  // The invoice issuer kept with the company data.
  if (wierszFirmy()) {
    if (logiczne("M_WYSTAW")) {
      auto e = p.oFaktura->addChild("Podmiot3");
      auto dane = e->addChild("DaneIdentyfikacyjne");
      if (!pole("MW_ID_WEW").empty()) dane->addChild("IDWew", formatujTekst(pole("MW_ID_WEW")));
      else dane->addChild("BrakID", formatujWybor1(true));
      dane->addChild("Nazwa", nazwa(pole("MW_NAZWA")));
      if (!pole("MW_ADRES1").empty() || !pole("MW_ADRES2").empty())
        dodajAdres(*e->addChild("Adres"), "Polska", pole("MW_ADRES1"), {}, {}, pole("MW_ADRES2"), {});
      rola(*e, "wystawca");
    }
    XQLCLOSE();
  }
  WybierzObszar(p.nObszarDokumentu);

  // The recipient kept on the partner's card.
  if (Karta k(p.cNazwaSkr); k && !k("O_NAZWA").empty()) {
    auto e = p.oFaktura->addChild("Podmiot3");
    auto dane = e->addChild("DaneIdentyfikacyjne");
    zapiszIdentyfikator(*dane, {.nip = k("NIP"), .prefiks = k("NIP_KOD")});
    dane->addChild("Nazwa", nazwa(k("O_NAZWA")));
    dodajAdres(*e->addChild("Adres"), k("O_KRAJ"), k("O_ADRES"), {}, {}, k("O_MIASTO"), k("O_KOD"));
    std::string r = k("O_ROLA");
    rola(*e, r.empty() ? "odbiorca" : r, Liczba(100));
  }

  podmiotyDokumentu();
}


// ---------------------------------------------------------------- reading

ListaImportu FA_VAT_3::importuj(std::string_view numer, std::string_view dataPrzyjecia) {
  return CzytajFakture(*this, SchematCzytnika::FA3, numer, dataPrzyjecia);
}
