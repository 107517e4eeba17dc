/*
 * Gathers one year's settings from the company object, the settings row, the host's variables and
 * the program options into one UstawieniaFirmyRoku. For an open company, wczytaj goes through two
 * caches kept per thread. firmyRoku keeps what czytajFirme read until the company or the write
 * state of FIRMA or USTAW changes; pelneRoku keeps a copy of that with the session's values laid
 * over it, until the variables or the options move. firmyRoku has to run first, because it is the
 * step that drops both caches when the company changes. The remaining static functions read their
 * source directly, past these caches.
 */
#include "UstawieniaFirmyRoku.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/firma/OpcjeProgramu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/firma/StronyDokumentu.h"
#include "platform/funkcje/dane/StanZapisow.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/KazdyWiersz.h"

namespace {
// A value that is not logical, an empty field among them, counts as false.
bool logiczna(const Wartosc& w) { return w.logicznaLub(false); }

// The quarters' host variable (four flags) as the company object publishes it.
std::array<bool, 4> kwartaly(const char* zmienna) {
  std::array<bool, 4> w{};
  const Wartosc& t = Host().zmienna(zmienna);
  // The host's array counts from 1 and the result from 0, so the first quarter's flag, t[1], lands
  // in w[0].
  for (size_t i = 0; i < 4; ++i) w[i] = t[i + 1].logicznaLub(false);
  return w;
}

// The numbering, the host's variables of the open company.
void wczytajNumeracje(UstawieniaFirmyRoku& u) {
  const Wartosc& typ = Host().zmienna("TypNumeracji");
  // With no such variable the field keeps the default of the structure instead of being set to 0.
  if (!typ.nil()) u.typNumeracji = typ.calkowitaLub(0);
  const Wartosc& numery = Host().zmienna("NumeracjaMiesiaca");
  for (size_t m = 1; m <= 12; ++m) {
    u.numeracjaMiesiaca[m - 1] = numery[m].calkowitaLub(0);
    // A month without a number and a month numbered 0 both read as 0 in the line before; this flag
    // tells them apart.
    u.numeracjaMiesiacaDana[m - 1] = numery[m].jestLiczba();
  }
}
}  // namespace

std::array<bool, 4> UstawieniaFirmyRoku::kwartalyVat() { return kwartaly("Vat_KW"); }
std::array<bool, 4> UstawieniaFirmyRoku::kwartalyRyczaltu() { return kwartaly("Ryczalt_KW"); }

namespace {
// The company's own settings of a year: its FIRMA row, its USTAW row and the
// company object's answers over them.
UstawieniaFirmyRoku czytajFirme(int rok, const std::shared_ptr<FirmaHosta>& firma) {
  UstawieniaFirmyRoku u;
  u.rok = rok;
  // Without a company, or for a year it has no row for, these fields keep their defaults; the
  // settings row below is read all the same.
  if (firma && firma->istniejeRok(u.rok)) {
    u.ksiega = firma->pkpir(u.rok);
    u.ryczalt = firma->ryczalt(u.rok);
    u.powrotNaKsiege = firma->powrotNaPKPiR(u.rok);
    u.dataPowrotuNaKsiege = firma->dataPowrotuNaPKPiR(u.rok);
    // Months run from 1 to 12 and the entries from 0, so December is entry 11.
    for (int m = 1; m <= 12; ++m) u.ryczaltWMiesiacu[size_t(m - 1)] = firma->ryczaltWMiesiacu(m, u.rok);
    u.podatnikVat = firma->CzyWVAT(u.rok);
    u.ksiegaWedlugDatyDokumentu = logiczna(firma->pole("KPIR_DATA", u.rok));
    u.kasowyPIT = logiczna(firma->pole("KAS_PIT", u.rok));
    u.kasowaTylkoDlaSprzedazy = logiczna(firma->pole("M_KAS_SP", u.rok));
    u.vatJpk = logiczna(firma->pole("VAT_JPK", u.rok));
    u.vatJpk0Zw = logiczna(firma->pole("VAT_JPK0Z", u.rok));
    u.vatOdliczenie0WZakupach = logiczna(firma->pole("VAT_OD0EZ", u.rok));
    u.dataUzyskaniaPrzychodu = firma->pole("DATA_UP", u.rok).calkowitaLub(0);
    // The book's builder.
    u.koloGospodynWiejskich = logiczna(firma->pole("KGW", u.rok));
    u.ksiegaDzienJakWpisano = logiczna(firma->pole("KPIR_SORT", u.rok));
    u.inwentaryzacjaGrudniaWPodatku = logiczna(firma->pole("INW_GRUDZ", u.rok));
    u.bezFormyOpodatkowania = firma->bezFormyOpodatkowania(u.rok);
    // The lump-sum register.
    u.ewidencjaNajmuPrywatnego = logiczna(firma->pole("EP_NAJEMP", u.rok));
    // The VAT registers' own.
    u.nettoNiePodlegaVat = logiczna(firma->pole("NETTO_NPV", u.rok));
    u.nettoZwolnioneVat = logiczna(firma->pole("NETTO_ZWV", u.rok));
  }
  // The settings row, read once: a field of a company without one reads empty.
  const std::vector<std::string> nazwy = {"PKPIRFP",  "PKPIR_NR", "M_KASRDOK", "M_KASWDOK", "RLW",       "RLP",      "EPNPP",
                                          "VLW",      "VLP",      "IMNWNIP",   "IMNWNSKR",  "IMWNSKRP",  "IMNWNPEL", "OCR_BPOT",
                                          "OCR_KIMP", "ZZIDFP",   "ERP_KOD",   "EPP_SYMB",  "EPP_NUMDOK", "EPP_PREF", "DUPL_ZBDS",
                                          "DUPL_ZBDZ", "KZAPLATA", "KURSVAT"};
  // Sized by the names beforehand, so that without a settings object each lookup below finds an
  // empty value rather than running past the end.
  std::vector<Wartosc> wiersz(nazwy.size());
  if (auto ustawienia = BiezaceUstawieniaFirmy()) wiersz = ustawienia->pola(nazwy);
  const auto zUstaw = [&](std::string_view n) -> const Wartosc& {
    // A value stands in wiersz at the position its name has in nazwy: "VLW" is the eighth name, so
    // its value is wiersz[7]. A name asked for here must be listed in nazwy; for one that is not,
    // std::find returns the end and the index falls one past the last value.
    return wiersz[static_cast<size_t>(std::find(nazwy.begin(), nazwy.end(), n) - nazwy.begin())];
  };
  u.fakturyDoParagonowWKsiedze = logiczna(zUstaw("PKPIRFP"));
  u.numerWpisuJakWKsiedze = logiczna(zUstaw("PKPIR_NR"));
  u.kasowaSprzedazWgDokumentu = logiczna(zUstaw("M_KASRDOK"));
  u.kasowaZakupWgDokumentu = logiczna(zUstaw("M_KASWDOK"));
  // The lump-sum register.
  u.lataDokumentowWstecz = zUstaw("RLW").calkowitaLub(0);
  u.lataDokumentowNaprzod = zUstaw("RLP").calkowitaLub(0);
  u.bezPrzenoszeniaUjemnegoPrzychodu = logiczna(zUstaw("EPNPP"));
  // The VAT registers' walk.
  u.vatLatWstecz = zUstaw("VLW").calkowitaLub(0);
  u.vatLatNaprzod = zUstaw("VLP").calkowitaLub(0);
  // The import's, the duplicate search's and the entry editor's settings:
  // each read as its reader always took it (a switch is set when not empty).
  const auto ustawiony = [&](std::string_view n) { return !zUstaw(n).pusta(); };
  u.importBezSzukaniaPoNip = ustawiony("IMNWNIP");
  u.importBezSzukaniaPoSkrocie = ustawiony("IMNWNSKR");
  u.importPelnaWsrodSkroconych = ustawiony("IMWNSKRP");
  u.importBezSzukaniaPoPelnej = ustawiony("IMNWNPEL");
  u.ocrBezPotwierdzenia = ustawiony("OCR_BPOT");
  u.ocrKontrahentZKartoteki = ustawiony("OCR_KIMP");
  u.zastepczaFormaZaplaty = AllTrim(zUstaw("ZZIDFP").tekstLub(""));
  u.stronaKodowaErpKlasyka = static_cast<int>(zUstaw("ERP_KOD").liczbaLub(Liczba(0)).calkowita());
  u.rodzajeEpp = AllTrim(zUstaw("EPP_SYMB").tekstLub(""));
  u.poleNumeruEpp = static_cast<long>(zUstaw("EPP_NUMDOK").liczbaLub(Liczba(0)).calkowita());
  const Wartosc& pref = zUstaw("EPP_PREF");
  // The field may hold a logical value or a text: true switches it on, and so does a text with
  // something besides spaces.
  u.numerEppZRodzajem = pref.logicznaLub(false) || (pref.jestTekst() && !AllTrim(pref.tekst()).empty());
  u.duplikatyBezSprzedazy = ustawiony("DUPL_ZBDS");
  u.duplikatyBezZakupow = ustawiony("DUPL_ZBDZ");
  u.formaZaplaty = AllTrim(zUstaw("KZAPLATA").tekstLub(""));
  u.kursVatZawsze = logiczna(zUstaw("KURSVAT"));

  // Unlike the first block, this one asks for an open company alone and does not check that the
  // year has a row.
  if (firma) {
    // The year's data as the company object's methods of these names answer.
    u.rodzajKsiegi = firma->PobierzRodzajPKPiR(u.rok);
    const auto pole = [&](const char* nazwa) { return firma->pole(nazwa, u.rok); };
    u.nipFirmy = pole("NIP").tekstLub("");
    // Types of register start at 1: an empty field or a 0 gives 1, while a 3 stays 3.
    u.rodzajEwidencjiPrzychodow = std::max(1, pole("R_EWPRZ").calkowitaLub(0));
    u.rodzajEwidencjiVat = std::max(1, pole("R_EWVAT").calkowitaLub(0));
    u.gospodarkaMagazynowa = logiczna(pole("MAGAZYN"));
    u.ksiegujRozrachunki = logiczna(pole("KS_ROZR"));
    u.vatPodlegaRozrachunkowi = logiczna(pole("VAT_ROZR"));
    const Data doDnia = pole("VAT_ROZR_D").dataLub();
    // An empty limit means the whole year: for 2024 it becomes 31 December 2024.
    u.vatPodlegaRozrachunkowiDoDnia = doDnia.pusta() ? Data::ostatniDzienMiesiaca(u.rok, 12) : doDnia;
    // Set by any value that is not empty, so the field is not read as a logical one here.
    u.sprzedazZwolniona = !pole("SP_ZWOL").pusta();
    const auto tekst = [&](const char* nazwa) { return AllTrim(pole(nazwa).tekstLub("")); };
    const std::string nazwa = tekst("NAZWA"), pelna = tekst("NAZWAPELNA");
    // The short and the full name stand in for each other, so either comes out empty only when
    // both fields are empty.
    u.nazwaFirmy = nazwa.empty() ? pelna : nazwa;
    u.nazwaPelnaFirmy = pelna.empty() ? nazwa : pelna;
    u.adresFirmy = tekst("ADRES");
    // A lone comma counts as no address too; the address is then put together from its separate
    // fields.
    if (u.adresFirmy.empty() || u.adresFirmy == ",")
      u.adresFirmy = AdresPocztowy(tekst("ULICA"), tekst("NRDOMU"), tekst("NRLOKALU"), tekst("KOD"), tekst("MIEJSCOWOS"));
    u.rachunekFirmy = tekst("RACHUNEK");
    u.numeracjaDowodowWewnetrznych = pole("NUM_DW").calkowitaLub(0);
    u.numeracjaNotKsiegowych = pole("NUM_NK").calkowitaLub(0);
    u.sprzedazKsiegowanaWgDatyFaktury = logiczna(pole("KS_SPRZ_K"));
    u.zdarzenieSprzedazyWgDatyFaktury = logiczna(pole("KS_SPRZ_Z"));
  }
  // The VAT not deducted.
  if (firma) {
    u.bezOdliczenNajpierwVat = logiczna(firma->pole("BO_NAJVAT", u.rok));
    u.bezOdliczenNajpierwVatOdMiesiaca = firma->pole("BO_NAJVATM", u.rok).calkowitaLub(0);
    u.nettoProcentOdliczeniaVat = logiczna(firma->pole("NETTO_PROC", u.rok));
  }
  // The lists' switches.
  if (firma && firma->istniejeRok(u.rok)) {
    // A field holding no number is taken as 100, so the flag is set for it just as for 100 or
    // more, while 60 leaves it unset. The default matters: with 0 in its place, an empty field
    // would turn the flag off.
    u.nieodliczonyVatKsiegowanyRecznie = firma->pole("WSP_SPVATA", u.rok).liczbaLub(Liczba(100)) >= Liczba(100);
    // The value 1 alone sets this flag; an empty field reads as 0 and any other number leaves it
    // off.
    u.ewidencjaUproszczonaZKolumna8 = firma->pole("EUDCV_D", u.rok).calkowitaLub(0) == 1;
  }
  return u;
}

// What the session holds beside the company's rows, read at each ask: the
// host's variables of the open company (the quarters and the lump-sum
// numbering, which the data windows keep up to date) and this
// installation's options.
void uzupelnijZSesji(UstawieniaFirmyRoku& u) {
  u.vatKwartalnie = UstawieniaFirmyRoku::kwartalyVat();
  u.ryczaltKwartalnie = UstawieniaFirmyRoku::kwartalyRyczaltu();
  wczytajNumeracje(u);
  u.zNiezaksiegowanymi = UstawieniaFirmyRoku::niezaksiegowaneWZestawieniach();
  u.ostrzegajPrzyRoznymMiesiacuVat = OpcjaLogiczna("KsiegowoscWprowadzanieDokumentowOstrzegajPrzyRoznejDacieIMiesiacaVAT");
  u.uaktualniajDatyZaksiegowanego = OpcjaLogiczna("KsiegowoscWprowadzanieDokumentowEdycjaDokumentuZaksiegowanegoUaktualniajDaty");
  u.zmieniajKolumneKsiegi = OpcjaLogiczna("KsiegowoscWprowadzanieDokumentowZmieniajPKPiR");
  u.dataKsiegowaniaWg = OpcjaTekstowa("KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg");
  u.dataZdarzeniaWg = OpcjaTekstowa("KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg");
  u.dataSprzedazyWg = OpcjaTekstowa("KsiegowoscWprowadzanieDokumentowDataSprzedazyWg");
  u.dataWplywuWg = OpcjaTekstowa("KsiegowoscWprowadzanieDokumentowDataWplywuWg");
}

// The one owner of the open company's settings: a year's read once and kept
// until this program writes FIRMA or USTAW again (whichever window or command
// saves them), or another company is opened. One per thread, as the data
// layer's connections are.
struct Wlasciciel {
  // Weak pointers, so that the cache does not keep a closed company or its settings alive. Once
  // the object is gone, lock() gives null, which differs from the company now open, and the cache
  // is dropped.
  std::weak_ptr<FirmaHosta> firma;
  std::weak_ptr<UstawieniaFirmy> ustawienia;
  // The write states of the two tables as they stood when the cache was started; they are compared
  // for being different, not for being greater.
  uint64_t stanFirmy = 0, stanUstawien = 0;
  // By year. Adding a year to a std::map does not move the others, so a reference to one year's
  // settings survives the reading of another.
  std::map<int, UstawieniaFirmyRoku> lata;
  // With the host's variables and the options as they stood when read: kept
  // until either moves, so that a call reads neither again.
  uint64_t zmienne = 0, opcje = 0;
  std::map<int, UstawieniaFirmyRoku> pelne;
};
thread_local Wlasciciel tWlasciciel;

// The reference returned points into the thread's cache and holds until a later call finds a
// change and replaces the owner, so it must not be stored; wczytaj hands out a copy for this
// reason.
const UstawieniaFirmyRoku& firmyRoku(int rok, const std::shared_ptr<FirmaHosta>& firma) {
  auto& w = tWlasciciel;
  auto ustawienia = BiezaceUstawieniaFirmy();
  // Both states are taken before any row is read. If a write moves one of them during the reading,
  // the next call sees a difference and reads again.
  const uint64_t stanFirmy = StanZapisowTabeli("FIRMA"), stanUstawien = StanZapisowTabeli("USTAW");
  if (w.firma.lock() != firma || w.ustawienia.lock() != ustawienia || w.stanFirmy != stanFirmy || w.stanUstawien != stanUstawien) {
    // A single difference drops the years of both maps: with 2023 and 2024 kept, one save of USTAW
    // makes each of them be read again when next asked for.
    w = Wlasciciel{firma, ustawienia, stanFirmy, stanUstawien, {}, 0, 0, {}};
  }
  auto it = w.lata.find(rok);
  // czytajFirme finishes before the entry is added, so a reading that throws leaves no half-filled
  // year behind.
  if (it == w.lata.end()) it = w.lata.emplace(rok, czytajFirme(rok, firma)).first;
  return it->second;
}

// firmyRoku comes before the owner's other fields are looked at, since it may replace the whole
// owner, pelne included.
const UstawieniaFirmyRoku& pelneRoku(int rok, const std::shared_ptr<FirmaHosta>& firma) {
  const UstawieniaFirmyRoku& zFirmy = firmyRoku(rok, firma);
  auto& w = tWlasciciel;
  const uint64_t zmienne = ZmiennePubliczne::instancja().wersja(), opcje = StanOpcji();
  if (w.zmienne != zmienne || w.opcje != opcje) {
    // Only the completed copies go; the company's part stays in lata. A changed option therefore
    // costs a new reading of the session's values, not of the company's rows, and zFirmy remains
    // valid.
    w.pelne.clear();
    w.zmienne = zmienne;
    w.opcje = opcje;
  }
  auto it = w.pelne.find(rok);
  if (it == w.pelne.end()) {
    // The session's values go into a copy, so the settings kept in lata never carry variables or
    // options of an earlier moment.
    it = w.pelne.emplace(rok, zFirmy).first;
    uzupelnijZSesji(it->second);
  }
  return it->second;
}
}  // namespace

UstawieniaFirmyRoku UstawieniaFirmyRoku::wczytaj(int rok) {
  // A year of 0 or below stands for the current accounting year. It is settled before the caches
  // are asked, so both ways of asking share one entry.
  rok = rok > 0 ? rok : RokKsiegowy();
  auto firma = BiezacaFirma();
  if (firma) return pelneRoku(rok, firma);
  // With no company open nothing is kept: every field of the company keeps its default.
  UstawieniaFirmyRoku u = czytajFirme(rok, firma);
  uzupelnijZSesji(u);
  return u;
}

// Fills the year and the numbering alone, straight from the host's variables; all other fields
// keep their defaults, so the result must not be used as the year's full settings.
UstawieniaFirmyRoku UstawieniaFirmyRoku::numeracja() {
  UstawieniaFirmyRoku u;
  u.rok = RokKsiegowy();
  wczytajNumeracje(u);
  return u;
}

bool UstawieniaFirmyRoku::kasowyPITWRoku(int rok) {
  auto firma = BiezacaFirma();
  // The order of the conditions matters: the field is asked for only once there is a company and
  // it has the year, and otherwise the answer is false. The other yes-or-no questions about a year
  // below follow the same pattern.
  return firma && firma->istniejeRok(rok) && logiczna(firma->pole("KAS_PIT", rok));
}

bool UstawieniaFirmyRoku::niezaksiegowaneWZestawieniach() {
  return OpcjaLogiczna("uwzgledniajNiezaksiegowaneDokumenty");
}

bool UstawieniaFirmyRoku::ryczaltWRoku(int rok) {
  auto firma = BiezacaFirma();
  return firma && firma->istniejeRok(rok) && firma->ryczalt(rok);
}

bool UstawieniaFirmyRoku::podatnikVatWRoku(int rok) {
  auto firma = BiezacaFirma();
  return firma && firma->istniejeRok(rok) && firma->CzyWVAT(rok);
}

bool UstawieniaFirmyRoku::rejestryVatBezPodatnika() { return ZakresFirmy::rejestryVatBezPodatnika(); }

int UstawieniaFirmyRoku::iloscWspolnikow() {
  auto firma = BiezacaFirma();
  return firma ? firma->iloscWspolnikow() : 0;
}

// Gives the partner's surname and first name, or the number itself when no company is open or no
// partner has it, so the caller has something to show either way. The stored number is trimmed
// before the comparison and the argument is not, so it has to come without surrounding spaces.
std::string UstawieniaFirmyRoku::wspolnikOPeselu(const std::string& pesel) {
  auto firma = BiezacaFirma();
  if (!firma) return pesel;
  const Wartosc lista = firma->aWspolnik();
  for (const auto& w : lista.tablica()) {
    // Elements of the list that are not objects cannot be asked for fields and are passed over.
    if (!w.jestObiekt()) continue;
    auto& o = *w.obiekt();
    if (AllTrim(o.wyslij("pesel").tekstLub("")) == pesel)
      return AllTrim(AllTrim(o.wyslij("nazwisko").tekstLub("")) + " " + AllTrim(o.wyslij("imie").tekstLub("")));
  }
  return pesel;
}

std::string UstawieniaFirmyRoku::miesiaceKasoweVat(int rok) {
  auto firma = BiezacaFirma();
  // No company, no such year and an empty field all give the same empty text.
  return firma && firma->istniejeRok(rok) ? firma->pole("M_KASR", rok).tekstLub("") : std::string();
}

// Reads the FIRMA table itself and not the company object, so it does not check whether a company
// is open. A year without a row gives an empty result, which differs from a row whose shares are
// zero.
std::optional<UdzialyRokuVat> UstawieniaFirmyRoku::udzialyVatRoku(int rok) {
  std::optional<UdzialyRokuVat> w;
  KazdyWiersz("FROM FIRMA WHERE ROK={1}", {Wartosc(rok)}, [&w](ZrodloPol& r) {
    w = UdzialyRokuVat{PoleWiersza::kwota(r, "WSP_SPVAT"), PoleWiersza::kwota(r, "WSP_SPVATA")};
    // Two zero shares count as not settled only while SP_ZWOL is empty; with 0 and 0 and that
    // field filled in, the zeros stand as the year's shares.
    w->nieustalone = w->wspSpVat.zero() && w->wspSpVatA.zero() && PoleWiersza::tekst(r, "SP_ZWOL").empty();
    return false;
  });
  return w;
}

bool UstawieniaFirmyRoku::firmaOtwarta() { return BiezacaFirma() != nullptr; }

bool UstawieniaFirmyRoku::maRok(int rok) {
  auto firma = BiezacaFirma();
  return firma && firma->istniejeRok(rok);
}
