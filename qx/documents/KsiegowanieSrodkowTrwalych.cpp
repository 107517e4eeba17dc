#include "KsiegowanieSrodkowTrwalych.h"

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/runtime/Adaptery.h"

namespace {
// The basic-rate slot of an entry record (NETTO22, VAT22).
constexpr int kStawkaPodstawowa = 22;
// A purchase register: the kinds above 1 are purchases.
constexpr int kRejestrZakupu = 2;
}  // namespace

std::shared_ptr<EdycjaWpisu> KsiegowanieSrodkowTrwalych::ksieguj(const std::string& nrInwen) {
  Data dataZak;
  std::string numerZak, nazwa, dostawca, sposob;
  Liczba wartosc;
  {
    KontekstZbioru k;
    const bool jest = XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(AllTrim(nrInwen)));
    if (jest) {
      dataZak = FieldGet("DATA_ZAK").dataLub();
      numerZak = AllTrim(FieldGet("NUMER_ZAK").tekstLub(""));
      nazwa = AllTrim(FieldGet("NAZWA").tekstLub(""));
      wartosc = FieldGet("WART_POCZ").liczbaLub(Liczba(0));
      dostawca = AllTrim(FieldGet("NAZWA_SKR").tekstLub(""));
      sposob = AllTrim(FieldGet("SP_NABYCIA").tekstLub(""));
    }
    XQLCLOSE();
    if (!jest) {
      Niepowodzenie("Nie można odnaleźć środka trwałego");
      return nullptr;
    }
  }
  // The year is the card's purchase date, not the caller's current record.
  if (dataZak.rok() != RokKsiegowy()) {
    Niepowodzenie("Zakup środka trwałego można zaksięgować jedynie w " + std::to_string(dataZak.rok()) + " roku");
    return nullptr;
  }
  // Only a VAT invoice ("F", also the default of an empty code) carries input VAT.
  const bool fakturaVat = sposob.empty() || sposob == "F";
  Wartosc kwoty = Wartosc::nowaTablica();
  if (fakturaVat) {
    const Liczba vat = Zaokraglij(StawkiVAT::wartoscVAT(kStawkaPodstawowa, dataZak) * wartosc, 2);
    kwoty = Wartosc::tablica({Wartosc::tablica({Wartosc(kStawkaPodstawowa), Wartosc(wartosc), Wartosc(vat)})});
  }

  auto e = std::make_shared<EdycjaWpisu>();
  e->init(kTytul, nullptr, 0, nullptr, dataZak);
  e->ustawKontrahenta(Wartosc(dostawca));
  e->ustawOpis("Zakup środka trwałego " + nazwa);
  e->ustawKwoty(kwoty);
  e->ustawRejestr(fakturaVat ? kRejestrZakupu : 0);
  e->moznaZmienicKolumnePKPiR(false);
  e->moznaZmienicRodzajRejestru(false);
  e->ustawDate(dataZak);
  e->ustawDateZdarzeniaGospodarczego(dataZak);
  e->ustawDateKsiegowania(dataZak);
  e->WlaczeniePol();
  if (!fakturaVat) e->ustawKwote(wartosc);
  e->ustawNumerDokumentu(numerZak);
  return e;
}

std::shared_ptr<EdycjaWpisu> KsiegowanieSrodkowTrwalych::edytorWewnetrzny(const std::string& tytul, const std::string& opis, const Data& d) {
  auto e = std::make_shared<EdycjaWpisu>();
  e->init(tytul, nullptr, 0, nullptr, d);
  e->niePodlegaRozliczeniu();
  e->ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz(tytul, true)));
  e->celKontrahenta = tytul;
  e->ustawOpis(opis);
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->ustawDate(d);
  e->ustawDateZdarzeniaGospodarczego(d);
  e->ustawDateKsiegowania(d);
  e->WlaczeniePol();
  return e;
}

namespace {
struct KlasaKsiegowania : Obiekt {};
Rejestracja<KlasaKsiegowania> rKsiegowanie("KsiegowanieSrodkowTrwalych", "", "Qx", [](Definicja<KlasaKsiegowania>& d) {
  d.konstruktor<>().metodaKlasy("ksieguj", &KsiegowanieSrodkowTrwalych::ksieguj);
});
}  // namespace
