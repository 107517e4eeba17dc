#include "UstawieniaFirmyRoku.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"

namespace {
bool logiczna(const Wartosc& w) { return w.logicznaLub(false); }

// The quarters' host variable (four flags) as the company object publishes it.
std::array<bool, 4> kwartaly(const char* zmienna) {
  std::array<bool, 4> w{};
  const Wartosc& t = Host().zmienna(zmienna);
  for (size_t i = 0; i < 4; ++i) w[i] = t[i + 1].logicznaLub(false);
  return w;
}
}  // namespace

UstawieniaFirmyRoku UstawieniaFirmyRoku::wczytaj(int rok) {
  UstawieniaFirmyRoku u;
  u.rok = rok > 0 ? rok : RokKsiegowy();
  auto firma = BiezacaFirma();
  if (firma && firma->istniejeRok(u.rok)) {
    u.ksiega = firma->pkpir(u.rok);
    u.ryczalt = firma->ryczalt(u.rok);
    u.powrotNaKsiege = firma->powrotNaPKPiR(u.rok);
    u.dataPowrotuNaKsiege = firma->dataPowrotuNaPKPiR(u.rok);
    for (int m = 1; m <= 12; ++m) u.ryczaltWMiesiacu[size_t(m - 1)] = firma->ryczaltWMiesiacu(m, u.rok);
    u.podatnikVat = firma->CzyWVAT(u.rok);
    u.ksiegaWedlugDatyDokumentu = logiczna(firma->pole("KPIR_DATA", u.rok));
    u.kasowyPIT = logiczna(firma->pole("KAS_PIT", u.rok));
    u.kasowaTylkoDlaSprzedazy = logiczna(firma->pole("M_KAS_SP", u.rok));
    u.vatJpk = logiczna(firma->pole("VAT_JPK", u.rok));
    u.vatJpk0Zw = logiczna(firma->pole("VAT_JPK0Z", u.rok));
    u.vatOdliczenie0WZakupach = logiczna(firma->pole("VAT_OD0EZ", u.rok));
    u.dataUzyskaniaPrzychodu = firma->pole("DATA_UP", u.rok).calkowitaLub(0);
    // The lump-sum register.
    u.kontrolaLimituNajmu = logiczna(firma->pole("EP_LIMNAJ", u.rok));
    u.ewidencjaNajmuPrywatnego = logiczna(firma->pole("EP_NAJEMP", u.rok));
  }
  // The book's builder.
  if (firma && firma->istniejeRok(u.rok)) {
    u.koloGospodynWiejskich = logiczna(firma->pole("KGW", u.rok));
    u.ksiegaDzienJakWpisano = logiczna(firma->pole("KPIR_SORT", u.rok));
  }
  // The quarters and the lump-sum numbering are the host's variables of the
  // open company, which the data windows keep up to date.
  u.vatKwartalnie = kwartaly("Vat_KW");
  u.ryczaltKwartalnie = kwartaly("Ryczalt_KW");
  const Wartosc& typ = Host().zmienna("TypNumeracji");
  if (!typ.nil()) u.typNumeracji = typ.calkowitaLub(0);
  const Wartosc& numery = Host().zmienna("NumeracjaMiesiaca");
  for (size_t m = 1; m <= 12; ++m) u.numeracjaMiesiaca[m - 1] = numery[m].calkowitaLub(0);

  if (auto ustawienia = BiezaceUstawieniaFirmy()) {
    const auto p = ustawienia->pola({"PKPIRFP", "PKPIR_NR", "M_KASRDOK", "M_KASWDOK"});
    u.fakturyDoParagonowWKsiedze = logiczna(p[0]);
    u.numerWpisuJakWKsiedze = logiczna(p[1]);
    u.kasowaSprzedazWgDokumentu = logiczna(p[2]);
    u.kasowaZakupWgDokumentu = logiczna(p[3]);
    // The lump-sum register.
    const auto r = ustawienia->pola({"RLW", "RLP", "EPNPP"});
    u.lataDokumentowWstecz = r[0].calkowitaLub(0);
    u.lataDokumentowNaprzod = r[1].calkowitaLub(0);
    u.bezPrzenoszeniaUjemnegoPrzychodu = logiczna(r[2]);
  }
  // The VAT registers' own.
  if (firma && firma->istniejeRok(u.rok)) {
    u.nettoNiePodlegaVat = logiczna(firma->pole("NETTO_NPV", u.rok));
    u.nettoZwolnioneVat = logiczna(firma->pole("NETTO_ZWV", u.rok));
  }
  if (auto ustawienia = BiezaceUstawieniaFirmy()) {
    const auto p = ustawienia->pola({"VLW", "VLP"});
    u.vatLatWstecz = p[0].calkowitaLub(0);
    u.vatLatNaprzod = p[1].calkowitaLub(0);
  }
  for (size_t m = 1; m <= 12; ++m) u.numeracjaMiesiacaDana[m - 1] = numery[m].jestLiczba();
  if (auto opcje = Host().obiekt("Opcje")) u.zNiezaksiegowanymi = logiczna(opcje->wyslij("uwzgledniajNiezaksiegowaneDokumenty"));

  // The import's, the duplicate search's and the entry editor's settings:
  // each read as its reader always took it (a switch is set when not empty).
  if (auto ustawienia = BiezaceUstawieniaFirmy()) {
    const auto p = ustawienia->pola({"IMNWNIP", "IMNWNSKR", "IMWNSKRP", "IMNWNPEL", "OCR_BPOT", "OCR_KIMP", "ZZIDFP", "ERP_KOD", "EPP_SYMB",
                                     "EPP_NUMDOK", "EPP_PREF", "DUPL_ZBDS", "DUPL_ZBDZ", "KZAPLATA", "KURSVAT"});
    const auto ustawiony = [](const Wartosc& w) { return !w.pusta(); };
    u.importBezSzukaniaPoNip = ustawiony(p[0]);
    u.importBezSzukaniaPoSkrocie = ustawiony(p[1]);
    u.importPelnaWsrodSkroconych = ustawiony(p[2]);
    u.importBezSzukaniaPoPelnej = ustawiony(p[3]);
    u.ocrBezPotwierdzenia = ustawiony(p[4]);
    u.ocrKontrahentZKartoteki = ustawiony(p[5]);
    u.zastepczaFormaZaplaty = AllTrim(p[6].tekstLub(""));
    u.stronaKodowaErpKlasyka = static_cast<int>(p[7].liczbaLub(Liczba(0)).calkowita());
    u.rodzajeEpp = AllTrim(p[8].tekstLub(""));
    u.poleNumeruEpp = static_cast<long>(p[9].liczbaLub(Liczba(0)).calkowita());
    u.numerEppZRodzajem = p[10].logicznaLub(false) || (p[10].jestTekst() && !AllTrim(p[10].tekst()).empty());
    u.duplikatyBezSprzedazy = ustawiony(p[11]);
    u.duplikatyBezZakupow = ustawiony(p[12]);
    u.formaZaplaty = AllTrim(p[13].tekstLub(""));
    u.kursVatZawsze = logiczna(p[14]);
  }
  if (auto opcje = Host().obiekt("Opcje")) {
    u.ostrzegajPrzyRoznymMiesiacuVat = opcje->wyslij("KsiegowoscWprowadzanieDokumentowOstrzegajPrzyRoznejDacieIMiesiacaVAT").logicznaLub(true);
    u.uaktualniajDatyZaksiegowanego =
        logiczna(opcje->wyslij("KsiegowoscWprowadzanieDokumentowEdycjaDokumentuZaksiegowanegoUaktualniajDaty"));
    u.zmieniajKolumneKsiegi = logiczna(opcje->wyslij("KsiegowoscWprowadzanieDokumentowZmieniajPKPiR"));
    u.dataKsiegowaniaWg = opcje->wyslij("KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg").tekstLub("");
    u.dataZdarzeniaWg = opcje->wyslij("KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg").tekstLub("");
    u.dataSprzedazyWg = opcje->wyslij("KsiegowoscWprowadzanieDokumentowDataSprzedazyWg").tekstLub("");
    u.dataWplywuWg = opcje->wyslij("KsiegowoscWprowadzanieDokumentowDataWplywuWg").tekstLub("");
  }
  if (firma) {
    // The year's data as the company object's methods of these names answer.
    u.rodzajKsiegi = firma->PobierzRodzajPKPiR(u.rok);
    const auto pole = [&](const char* nazwa) { return firma->pole(nazwa, u.rok); };
    u.nipFirmy = pole("NIP").tekstLub("");
    u.rodzajEwidencjiPrzychodow = std::max(1, pole("R_EWPRZ").calkowitaLub(0));
    u.rodzajEwidencjiVat = std::max(1, pole("R_EWVAT").calkowitaLub(0));
    u.gospodarkaMagazynowa = logiczna(pole("MAGAZYN"));
    u.ksiegujRozrachunki = logiczna(pole("KS_ROZR"));
    u.vatPodlegaRozrachunkowi = logiczna(pole("VAT_ROZR"));
    const Data doDnia = pole("VAT_ROZR_D").dataLub();
    u.vatPodlegaRozrachunkowiDoDnia = doDnia.pusta() ? Data::ostatniDzienMiesiaca(u.rok, 12) : doDnia;
    u.sprzedazZwolniona = !pole("SP_ZWOL").pusta();
  }
  u.wefo = UstawieniaWefo::wczytaj();
  return u;
}
