// A staged row into the entry editor: the editor chosen (shown, or hidden
// and kept for the rows of a run), filled through its setters from an
// accounting or a warehouse document, given the callbacks that remove the
// staged row once its document is saved, and a hidden one saved at once.
#include <algorithm>
#include "PlanImportowania.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "ksiegi/registers/OkresOdliczeniaVat.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Podpowiedz.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
const char* const kTytul = "Wprowadzanie zaimportowanego dokumentu";
const char* const kZdarzenie = "Wprowadzanie zaimportowanych dokumentów";

namespace r = PoleBiezacegoRekordu;
bool puste(std::string_view n) {
  const Wartosc w = r::pole(n);
  if (w.jestTekst()) return AllTrim(w.tekst()).empty();
  if (w.jestLiczba()) return w.liczba().zero();
  if (w.jestData()) return w.data().pusta();
  return w.pusta();
}

// A text field as the user reads and edits it: without the blanks the storage pads it with.
std::string bezDopelnienia(std::string_view n) { return RTrim(r::tekstZapisany(n)); }

// The UIDs of the other parts of the row's document (CZESCI), for the
// editor's duplicate check.
std::vector<std::string> czesciDokumentu(const std::string& uid) {
  std::vector<std::string> w;
  for (const auto& u : Podziel(r::tekstZapisany("CZESCI"), " "))
    if (!AllTrim(u).empty() && AllTrim(u) != AllTrim(uid)) w.push_back(AllTrim(u));
  return w;
}

bool ryczalt() { return UstawieniaFirmyRoku::ryczaltWRoku(); }

// "miesiac ksiegowy": today when it lies in the booking month, else the
// month's nearer end.
Data wMiesiacuKsiegowym() {
  const Data f(RokKsiegowy(), MiesiacKsiegowy(), 1), l = Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy());
  const Data dzis = Zegar::dzis();
  if (l < dzis) return l;
  if (f > dzis) return f;
  return dzis;
}

// The booking date by the kind's rule; empty when nothing sets it.
Data dataKsiegowania(const std::string& regula, EdycjaWpisu& e, bool ostatniaMozliwosc, const UstawieniaFirmyRoku& ustawienia) {
  if (regula == "data dokumentu") return r::data("DATA");
  if (regula == "dzisiejsza data") return Zegar::dzis();
  if (regula == "data zdarzenia gospodarczego") return e.dataZdarzeniaGospodarczego();
  if (regula == "miesiac ksiegowy") return wMiesiacuKsiegowym();
  if (!puste("DATA_KS")) return r::data("DATA_KS");
  if (!puste("MIES_KS") && !puste("DZIEN")) {
    const int m = r::pole("MIES_KS").calkowitaLub(0), d = r::pole("DZIEN").calkowitaLub(0);
    if (m >= 1 && m <= 12) return Data(RokKsiegowy(), m, std::min(d, Data::dniWMiesiacu(RokKsiegowy(), m)));
  }
  const std::string& wg = ustawienia.dataKsiegowaniaWg;
  if (wg == "obecnej daty") return Zegar::dzis();
  if (wg == "daty dokumentu") return e.dataDokumentu();
  if (wg == "daty zdarzenia gospodarczego") return e.dataZdarzeniaGospodarczego();
  return ostatniaMozliwosc ? r::data("DATA") : Data();
}

// The twelve amount rows {rate slot, net, VAT} of the staged row.
struct WierszKwot {
  int kod;
  Liczba netto, vat;
};
std::vector<WierszKwot> kwotyWiersza() {
  static const struct {
    int kod;
    const char *netto, *vat;
  } kPola[] = {{22, "NETTO22", "VAT22"}, {12, "NETTO12", "VAT12"}, {7, "NETTO07", "VAT07"},  {3, "NETTO03", "VAT03"},
               {0, "NETTO0", nullptr},   {-1, "NETTOZWOL", nullptr}, {-2, "NETTO_NP", nullptr}, {81, "NETTO81", "VAT81"},
               {82, "NETTO82", "VAT82"}, {83, "NETTO83", "VAT83"}, {84, "NETTO84", "VAT84"},  {-99, "BEZODL", nullptr}};
  std::vector<WierszKwot> w;
  for (const auto& p : kPola) w.push_back({p.kod, r::kwota(p.netto), p.vat ? r::kwota(p.vat) : Liczba(0)});
  return w;
}
bool saKwoty(const std::vector<WierszKwot>& w, int typ) {
  const bool oss = TypyTransakcji::OSS(typ);
  for (const auto& r : w)
    if (!r.netto.zero() && !(oss && r.kod < -1)) return true;
  return false;
}

// The staged row's currency: the home currency as three blanks at rate 1.
// The accounting branch takes a foreign rate of exactly 1 as no rate (the
// editor then fetches the day's rate); a warehouse document keeps it, as
// the sales module wrote it. A foreign row carries its settlement value.
struct WalutaWiersza {
  std::string kod;
  Liczba kurs;
  bool obca = false;
  std::optional<Liczba> rozrachunek = {};
};
WalutaWiersza walutaWiersza(bool jedenToBrakKursu) {
  WalutaWiersza w{r::tekstZapisany("WALUTA"), r::kwota("KURS")};
  if (Waluta::krajowa(w.kod)) {
    w.kod = "   ";
    w.kurs = Liczba(1);
  } else if (jedenToBrakKursu && w.kurs == Liczba(1)) {
    w.kurs = Liczba(0);
  }
  w.obca = Waluta::obca(w.kod);
  if (w.obca) w.rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku(true);
  return w;
}
// The amount rows and the document amount into złoty at the row's rate.
void naZlote(std::vector<WierszKwot>& kwoty, Liczba& kwota, const WalutaWiersza& w) {
  for (auto& r : kwoty) {
    r.netto = Kursy::przelicz(r.netto, w.kurs, w.kod);
    r.vat = Kursy::przelicz(r.vat, w.kurs, w.kod);
  }
  kwota = Kursy::przelicz(kwota, w.kurs, w.kod);
}

Wartosc tablicaKwot(const std::vector<WierszKwot>& w) {
  Wartosc t = Wartosc::nowaTablica();
  for (const auto& r : w) t.tablica().push_back(Wartosc::tablica({Wartosc(r.kod), Wartosc(r.netto), Wartosc(r.vat)}));
  return t;
}
// The book-column rows: six columns of the book, or the ten lump-sum rates.
Wartosc tablicaKolumn(bool stawkiRyczaltu) {
  Wartosc t = Wartosc::nowaTablica();
  auto dodaj = [&](int k, const std::string& pole) { t.tablica().push_back(Wartosc::tablica({Wartosc(k), Wartosc(r::kwota(pole))})); };
  if (stawkiRyczaltu) {
    for (int n = 1; n <= 10; ++n) dodaj(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(n), "K_" + std::to_string(6 + n));
  } else {
    for (int k : {7, 8, 10, 11, 13, 14}) dodaj(k, "K_" + std::to_string(k));
  }
  return t;
}
Wartosc daneKontrahenta() {
  return Wartosc::tablica({Wartosc(bezDopelnienia("NAZWA_PEL")), Wartosc(bezDopelnienia("ADRES")), Wartosc(bezDopelnienia("KOD")), Wartosc(bezDopelnienia("MIASTO")), Wartosc(r::tekstZapisany("NIP_KOD")),
                           Wartosc(bezDopelnienia("NIP")), Wartosc(r::tekstZapisany("KRAJ")), Wartosc("")});
}
Wartosc oznaczenia(const std::optional<std::vector<std::string>>& o) {
  Wartosc t = Wartosc::nowaTablica();
  if (o)
    for (const auto& n : *o) t.tablica().push_back(Wartosc(n));
  return t;
}
}  // namespace

// A foreign document is converted at its rate; without one it would go into
// the books in the currency's units as if they were złoty. The day named is
// the one the editor looked the rate up for, else the document's.
bool PlanImportowania::kursZnany(EdycjaWpisu& e, const std::string& waluta, const Liczba& kurs) {
  if (Waluta::krajowa(waluta) || !kurs.zero()) return true;
  const std::string numer = r::tekst("NUMER_DOK");
  const Data dzien = e.dataKursu().pusta() ? r::data("DATA") : e.dataKursu();
  Niepowodzenie("Nie można wprowadzić dokumentu " + (numer.empty() ? std::string("bez numeru") : numer) + " w walucie " + AllTrim(waluta) +
                ": " + Kursy::brakKursu(waluta, dzien) + ". Wprowadź kurs w Kursy walut → Kursy walut albo w "
                "dokumencie importowanym i spróbuj ponownie. Dokument pozostaje na liście dokumentów do importu.");
  return false;
}

bool PlanImportowania::wypelnijKsiegowy(EdycjaWpisu& e, const std::string& uid, const std::string& cKontrahent, const Wartosc& konto, bool lIncydentalny,
                                        const OpcjeWpisuTypu& oTyp, bool lPokazany) {
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj();
  if (!uid.empty()) e.ustawUid(uid, r::pole("UID_SYNC").calkowitaLub(0));
  e.uzupelnijUIDJesliBrakuje();
  e.aUidyCzesci = czesciDokumentu(uid);
  if (!puste("WEFO_REF")) e.ustawWefoRef(bezDopelnienia("WEFO_REF"));
  if (!puste("WEFO_DATA")) e.ustawWefoData(r::data("WEFO_DATA"));
  e.ustawKontrahenta(Wartosc(AllTrim(cKontrahent)));
  WorkSpace->wybierz();
  const int typ = r::pole("TYP_FAKT").calkowitaLub(0);
  if (const std::string o = ustawienia.podatnikVat ? std::string() : odmowaTypuPozaVat({}, typ); !o.empty()) {
    const std::string numer = r::tekst("NUMER_DOK");
    Niepowodzenie("Nie można wprowadzić dokumentu " + (numer.empty() ? std::string("bez numeru") : numer) + ". " + o +
                  " Dokument pozostaje na liście dokumentów do importu.");
    return false;
  }
  if (lIncydentalny) e.ustawDaneKontrahenta(daneKontrahenta());
  WorkSpace->wybierz();
  if (TypyTransakcji::OSS(typ) && !puste("KRAJ"))
    e.ustawDaneKontrahenta(Wartosc::tablica({Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(r::tekstZapisany("KRAJ")),
                                             Wartosc("")}));
  WorkSpace->wybierz();
  e.ustawOznaczenieDokumentuVat(bezDopelnienia("OZN_VAT"));
  bool zKonta = true;
  const auto oz = PrzygotujOznaczeniaSpecjalneVAT(oTyp, zKonta);
  e.ustawOznaczeniaSpecjalneVat(oznaczenia(oz), zKonta);
  e.ustawKonto(konto);
  WorkSpace->wybierz();
  e.ustawWefoTyp(bezDopelnienia("WEFO_TYP"));
  e.ustawNumerDokumentu(bezDopelnienia("NUMER_DOK"));
  // A document staged without its issue date gets none made up: the user gives it.
  if (r::data("DATA").pusta()) e.poleDaty(EdycjaWpisu::DataDokumentu)->UstawDana(Wartosc(Data()));
  else e.ustawDate(r::data("DATA"));
  WorkSpace->wybierz();

  if (oTyp.cDataZdarzeniaGospodarczego == "data dokumentu") e.ustawDateZdarzeniaGospodarczego(r::data("DATA"));
  else if (!puste("DATA_ZDAR")) e.ustawDateZdarzeniaGospodarczego(r::data("DATA_ZDAR"));
  else if (ustawienia.dataZdarzeniaWg == "daty dokumentu")
    e.ustawDateZdarzeniaGospodarczego(e.dataDokumentu());
  WorkSpace->wybierz();
  const Data ks = dataKsiegowania(oTyp.cDataKsiegowania, e, true, ustawienia);
  if (!ks.pusta()) e.ustawDateKsiegowania(ks);
  WorkSpace->wybierz();

  const Data data = r::data("DATA"), otrz = r::data("DATA_OTRZ");
  const Data pozniejsza = otrz.pusta() || otrz < data ? data : otrz;
  const std::string& vat = oTyp.cMiesiacZaliczeniaDoVAT;
  if (vat == "data dokumentu" || vat == "dzisiejsza data") {
    const Data d = vat == "data dokumentu" ? data : Zegar::dzis();
    if (!d.pusta()) e.ustawMiesiacZaliczeniaDoVAT(d.miesiac());
    e.ustawDateSprzedazy(d);
    e.ustawDateOtrzymania(vat == "data dokumentu" ? pozniejsza : d);
    e.ustawDateObowiazkuPodatkowego(d);
  } else if (vat == "miesiac ksiegowy") {
    e.ustawMiesiacZaliczeniaDoVAT(MiesiacKsiegowy());
  } else {
    e.ustawDateOtrzymania(pozniejsza);
  }
  e.poprawnoscDaty();
  WorkSpace->wybierz();
  if (!puste("OPIS")) e.ustawOpis(bezDopelnienia("OPIS"));
  e.ustawKorekta(r::pole("KOREKTA").logicznaLub(false));
  WorkSpace->wybierz();

  WalutaWiersza w = walutaWiersza(true);
  const std::string& waluta = w.kod;
  Liczba& kurs = w.kurs;
  const bool obca = w.obca;
  const std::optional<Liczba>& rozrachunek = w.rozrachunek;
  std::vector<WierszKwot> kwoty = kwotyWiersza();
  const bool lKwoty = saKwoty(kwoty, typ);
  const bool wartosciRozrachunku = !puste("WARTOSC_R");
  e.ustawWalute(waluta, kurs.zero());
  WorkSpace->wybierz();
  if (kurs.zero()) kurs = e.kurs();
  if (!kursZnany(e, waluta, kurs)) return false;
  Liczba kwota = r::kwota("KWOTA");
  if (obca && !TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typ) && !wartosciRozrachunku) naZlote(kwoty, kwota, w);
  // An advance is no revenue (art. 14 ust. 3 pkt 1 ustawy o PIT; the lump sum
  // through art. 6 ust. 1 ustawy o zryczałtowanym podatku dochodowym) and no
  // cost before the supply: the VAT register takes it, the book and the lump
  // sum nothing. The account is found by the staged column all the same.
  const bool zaliczka = zaliczkaBezPrzychodu(r::tekst("RODZAJ_F"));
  const auto kolumny = [&] { return zaliczka ? Wartosc::nowaTablica() : tablicaKolumn(!pkpir() && ryczalt()); };
  e.ustawKwoty(tablicaKwot(kwoty), kolumny());
  WorkSpace->wybierz();
  if (obca) e.ustawDoZaplaty(rozrachunek.value_or(Liczba(0)), !lKwoty);
  WorkSpace->wybierz();
  const int kolumna = r::pole("KOLUMNA").calkowitaLub(-1), rejestr = r::pole("REJESTR").calkowitaLub(-1);
  if (pkpir() && !oOpcjeWpisu->lImportujPKPIR) e.ustawKolumnePKPiR(0);
  else if (pkpir() && kolumna != -1) e.ustawKolumnePKPiR(kolumna);
  if (!oOpcjeWpisu->lImportujVAT) e.ustawRejestr(0);
  else if (rejestr != -1) e.ustawRejestr(rejestr);
  // A lump-sum revenue whose file names no rate takes its account's.
  if (!zaliczka && !pkpir() && ryczalt() && oOpcjeWpisu->lImportujPKPIR) {
    bool stawkaZPliku = false;
    for (int n = 7; n <= 16; ++n) stawkaZPliku = stawkaZPliku || !r::kwota("K_" + std::to_string(n)).zero();
    const std::string nr = kontoJezeliIstnieje(konto);
    if (!stawkaZPliku && !nr.empty())
      if (auto k = PlanKont::znajdz(nr, RokKsiegowy()); k && k->ksiega > KolumnaKsiazki::BadawczoRozwojowe)
        e.pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(k->ksiega), true);
  }
  if (zaliczka) {
    e.lZaliczka = true;
    e.pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(0), true);
  }
  WorkSpace->wybierz();
  const Liczba kupP = r::pole("KUP_P").liczbaLub(-1);
  if (kupP >= Liczba(0)) e.ustawBezKupP(Liczba(100) - kupP);
  e.ustawTypTransakcji(typ);
  WorkSpace->wybierz();
  auto liczbaZTekstu = [](std::string_view n) {
    if (puste(n)) return Wartosc();
    const Wartosc w = r::pole(n);
    if (w.jestLiczba()) return w;
    return Wartosc(Liczba::parsuj(AllTrim(StrTran(w.tekstLub(""), ",", "."))).value_or(Liczba(0)));
  };
  Wartosc kup;
  if (!puste("KUP")) kup = Wartosc(Lower(r::tekst("KUP")) == "nie");
  e.ustawOdliczenieVAT(liczbaZTekstu("ODL_P"), liczbaZTekstu("MAXODL"), kup);
  if (!kurs.zero()) {
    WorkSpace->wybierz();
    e.ustawKurs(kurs, r::pole("TABELA"), r::pole("TABELA_D"));
    e.ustawKursVAT(kurs, r::pole("TABELA"), r::pole("TABELA_D"));
  }
  e.WlaczeniePol();
  if (obca) e.ustawDoZaplaty(rozrachunek.value_or(Liczba(0)), !lKwoty);
  WorkSpace->wybierz();
  e.ustawKwote(kwota);
  WorkSpace->wybierz();

  if (vat == "domyslne") {
    // A file states the delivery; an intra-Community supply's or acquisition's
    // tax point is its invoice's date, no later than the 15th of the month
    // after the delivery (art. 20 ust. 1 and 5 ustawy o VAT), and its VAT
    // month and the rate of its VAT base follow that day, not the delivery.
    const bool wewnatrzwspolnotowy = obowiazekWewnatrzwspolnotowy(typ, e.rodzajRejestru());
    Data obowiazek = puste("DATA_DOST") ? Data() : r::data("DATA_DOST");
    if (wewnatrzwspolnotowy && !obowiazek.pusta()) obowiazek = obowiazekPodatkowyWewnatrzwspolnotowy(obowiazek, r::data("DATA"));
    if (!obowiazek.pusta()) e.ustawDateObowiazkuPodatkowego(obowiazek);
    if (!puste("DATA_SPRZ")) {
      e.ustawDateSprzedazy(r::data("DATA_SPRZ"));
      e.ustawMiesiacZaliczeniaDoVAT(wewnatrzwspolnotowy && !obowiazek.pusta() ? obowiazek.miesiac() : r::data("DATA_SPRZ").miesiac(), "S");
    }
    if (wewnatrzwspolnotowy && !obowiazek.pusta()) e.ustawDateObowiazkuPodatkowego(obowiazek);
    if (!puste("DATA_OTRZ")) {
      e.ustawDateOtrzymania(r::data("DATA_OTRZ"));
      e.ustawMiesiacOdliczenia(r::data("DATA_OTRZ"));
    }
  }
  WorkSpace->wybierz();
  if (r::tekst("NOTATKI") == "Brak NIP") {
    const std::string nip = AllTrim(ustawienia.nipFirmy);
    SHOWHELP(e, "W dokumencie nie odnaleziono numeru NIP " + nip +
                    ". Proszę sprawdzić czy jest to dokument kontrahenta oraz sprawdzić dane kontrahenta.");
  } else {
    e.ustawNotatki(bezDopelnienia("NOTATKI"));
  }
  WorkSpace->wybierz();
  e.ustawUwagi(bezDopelnienia("UWAGI"));
  if (!puste("FORMA_P")) e.ustawFormePlatnosci(bezDopelnienia("FORMA_P"));
  WorkSpace->wybierz();
  if (!puste("TERMIN_P")) e.ustawTerminZaplaty(r::data("TERMIN_P"));
  WorkSpace->wybierz();
  if (wartosciRozrachunku && ustawienia.ksiegujRozrachunki) e.ustawWartoscRozrachunku(r::kwota("WARTOSC_R"));
  WorkSpace->wybierz();
  if (r::pole("WARTOSC_Z").liczbaLub(-1) >= Liczba(0) && ustawienia.ksiegujRozrachunki) e.ustawZaplacono(r::kwota("WARTOSC_Z"));
  WorkSpace->wybierz();
  if (Ewidencje::EwidencjeAktywne() && !puste("NR_EWID")) e.ustawNumerEwidencji(r::pole("NR_EWID").calkowitaLub(0));
  if (!obca && (e.doZaplaty().zero() || !ustawienia.ksiegujRozrachunki) && e.rodzajRozliczenia() != 0) e.ustawRodzajRozliczenia(0);
  // The file's rate stays the book's (revenue and costs take the day before
  // the delivery, art. 11a ustawy o PIT); an intra-Community supply's or
  // acquisition's VAT base takes the day before its own tax point (art. 31a
  // ust. 1, art. 20 ust. 1 and 5 ustawy o VAT), converted from the file's
  // amounts. None on file leaves no VAT rate, which saving names.
  if (obca && !TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typ) && !wartosciRozrachunku && e.wlasnyDzienKursuVat()) {
    const auto kv = Kursy::zDniaPoprzedzajacego(waluta, e.dataKursuVat());
    if (kv) e.ustawKursVAT(kv->kurs, Wartosc(kv->numer), Wartosc(kv->data));
    else e.ustawKursVAT(Liczba(0), Wartosc(std::string()), Wartosc(Data()));
    if (kv && lKwoty) {
      std::vector<WierszKwot> wKursieVat = kwotyWiersza();
      Liczba k = r::kwota("KWOTA");
      naZlote(wKursieVat, k, WalutaWiersza{waluta, kv->kurs, true});
      e.ustawKwoty(tablicaKwot(wKursieVat), kolumny());
    }
    WorkSpace->wybierz();
  }
  if (lPokazany) {
    // The attachment beside the editor is a help, never a reason to stop.
    try {
      e.pokazZalacznik();
    } catch (const std::exception& ex) {
      Diagnostyka::raportujBlad(ex);
    }
  }
  return true;
}

bool PlanImportowania::wypelnijMagazynowy(EdycjaWpisu& e, const std::string& uid, const std::string& cKontrahent, const Wartosc& konto, bool lIncydentalny,
                                          const OpcjeWpisuTypu& oTyp) {
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj();
  if (!uid.empty()) e.ustawUid(uid, r::pole("UID_SYNC").calkowitaLub(0));
  e.uzupelnijUIDJesliBrakuje();
  e.aUidyCzesci = czesciDokumentu(uid);
  if (!puste("WEFO_REF")) e.ustawWefoRef(bezDopelnienia("WEFO_REF"));
  if (!puste("WEFO_DATA")) e.ustawWefoData(r::data("WEFO_DATA"));
  e.ustawKonto(konto);
  WorkSpace->wybierz();
  if (!puste("OPIS")) e.ustawOpis(bezDopelnienia("OPIS"));
  WorkSpace->wybierz();
  const WalutaWiersza w = walutaWiersza(false);
  const std::string& waluta = w.kod;
  const Liczba& kurs = w.kurs;
  const bool obca = w.obca;
  const int typ = r::pole("TYP_FAKT").calkowitaLub(0);
  const Wartosc rozrachunek = w.rozrachunek ? Wartosc(*w.rozrachunek) : Wartosc();
  // A foreign document converted here needs its rate; one kept in the currency carries it.
  if (obca && !TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typ) && !kursZnany(e, waluta, kurs)) return false;
  WorkSpace->wybierz();
  e.ustawOznaczenieDokumentuVat(bezDopelnienia("OZN_VAT"));
  bool zKonta = true;
  const auto oz = PrzygotujOznaczeniaSpecjalneVAT(oTyp, zKonta);
  e.ustawOznaczeniaSpecjalneVat(oznaczenia(oz), zKonta);
  WorkSpace->wybierz();
  const std::vector<Wartosc> argumenty = {r::pole("SYMBOL"),    r::pole("NUMER_D2"),  Wartosc(cKontrahent), r::pole("DATA_OTRZ"), r::pole("DATA"),
                                          r::pole("LFAKT"),     r::pole("NUMER_DOK"), Wartosc(Liczba(0)),   r::pole("FORMA_P"),   r::pole("TERMIN_P"),
                                          r::pole("NIP"),       r::pole("NIP_KOD"),   Wartosc(typ),         r::pole("DATA_DOST"), Wartosc(waluta),
                                          Wartosc(kurs),  Wartosc(),      Wartosc(),            rozrachunek,    Wartosc(),
                                          Wartosc(true)};
  e.dokumentMagazynowy(argumenty);
  WorkSpace->wybierz();
  const Data ks = dataKsiegowania(oTyp.cDataKsiegowania, e, false, ustawienia);
  if (!ks.pusta()) e.ustawDateKsiegowania(ks);
  WorkSpace->wybierz();
  const std::string& vat = oTyp.cMiesiacZaliczeniaDoVAT;
  if (vat == "data dokumentu") {
    if (!r::data("DATA").pusta()) e.ustawMiesiacZaliczeniaDoVAT(r::data("DATA").miesiac());
  } else if (vat == "dzisiejsza data") {
    e.ustawMiesiacZaliczeniaDoVAT(Zegar::dzis().miesiac());
  } else if (vat == "miesiac ksiegowy") {
    e.ustawMiesiacZaliczeniaDoVAT(MiesiacKsiegowy());
  } else if (!puste("MIES_KS")) {
    e.ustawMiesiacZaliczeniaDoVAT(r::pole("MIES_KS").calkowitaLub(0));
  }
  e.poprawnoscDaty();
  WorkSpace->wybierz();
  if (lIncydentalny || !puste("NAZWA_PEL")) e.ustawDaneKontrahenta(daneKontrahenta());
  WorkSpace->wybierz();
  std::vector<WierszKwot> kwoty = kwotyWiersza();
  Liczba kwota = r::kwota("KWOTA");
  if (obca && !TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typ)) {
    naZlote(kwoty, kwota, w);
  } else {
    e.ustawWalute(waluta, false);
    WorkSpace->wybierz();
    e.ustawKurs(kurs, r::pole("TABELA"), r::pole("TABELA_D"));
    e.ustawKursVAT(kurs, r::pole("TABELA"), r::pole("TABELA_D"));
  }
  e.ustawKwoty(tablicaKwot(kwoty));
  e.Sumuj();
  WorkSpace->wybierz();
  e.ustawKwote(kwota);
  WorkSpace->wybierz();
  e.ustawNotatki(bezDopelnienia("NOTATKI"));
  e.ustawUwagi(bezDopelnienia("UWAGI"));
  WorkSpace->wybierz();
  if (!puste("FORMA_P")) e.ustawFormePlatnosci(bezDopelnienia("FORMA_P"));
  WorkSpace->wybierz();
  if (!puste("TERMIN_P")) e.ustawTerminZaplaty(r::data("TERMIN_P"));
  WorkSpace->wybierz();
  if (r::pole("WARTOSC_Z").liczbaLub(-1) >= Liczba(0) && ustawienia.ksiegujRozrachunki) e.ustawZaplacono(r::kwota("WARTOSC_Z"));
  WorkSpace->wybierz();
  if (Ewidencje::EwidencjeAktywne() && !puste("NR_EWID")) e.ustawNumerEwidencji(r::pole("NR_EWID").calkowitaLub(0));
  e.WlaczeniePol();
  return true;
}

bool PlanImportowania::wprowadzanieZaimportowanegoDokumentu(const std::string& cKontrahentArg, const Wartosc& konto, bool lSeria,
                                                            bool lPokaz, bool lIncydentalny, const Przebieg& przebieg) {
  const int wybrany = WybranyObszar();
  WorkSpace->wybierz();
  const bool ukryty = lSeria && !lPokaz;
  // A shown editor's entry takes over the row's UID, committed before the
  // window waits: a run stopped after its save knows the row by it. A hidden
  // editor's save and the row's removal are one transaction, so the row is
  // not written for it: its entry takes a UID drawn here.
  if (!ukryty) nadajUID();
  WorkSpace->wybierz();
  std::string uid = r::tekst("UID");
  if (ukryty && uid.empty()) uid = FunkcjeKsiegowe::newUID();
  const std::string kontoTekst = konto.jestLiczba() ? konto.liczba().tekst() : AllTrim(konto.tekstLub(""));
  const int kolumna = r::pole("KOLUMNA").calkowitaLub(-1), rejestr = r::pole("REJESTR").calkowitaLub(-1);
  Wartosc kol, rej;
  if (pkpir() && oOpcjeWpisu->lImportujPKPIR && kolumna != -1) kol = Wartosc(kolumna);
  if (oOpcjeWpisu->lImportujVAT && rejestr != -1) rej = Wartosc(rejestr);
  const bool koszt = oOpcjeWpisu->CzyKoszt(kontoTekst.empty() ? Wartosc() : Wartosc(kontoTekst), kol, rej);
  const OpcjeWpisuTypu& oTyp = koszt ? *oOpcjeWpisu->oKoszt : *oOpcjeWpisu->oPrzychod;
  WorkSpace->wybierz();
  const int impKlient = r::pole("IMP_KLIENT").calkowitaLub(0);
  if (impKlient != 0) lIncydentalny = impKlient == 2;
  std::string cKontrahent = cKontrahentArg;
  if (lIncydentalny) cKontrahent = KartotekaKontrahentowSpecjalnych::pobierz("Kontrahent incydentalny", true);
  // The account travels as a number, or as the chart writes it (the VAT-only
  // accounts "221-n"); any other value leaves the editor's own.
  Wartosc kontoEdytora;
  if (!kontoTekst.empty() && (Liczba::parsuj(kontoTekst) || !kontoJezeliIstnieje(Wartosc(kontoTekst)).empty()))
    kontoEdytora = Wartosc(kontoTekst);

  std::shared_ptr<EdycjaWpisu> e;
  if (ukryty && oEdycjaWpisu && oEdycjaWpisu->status() == 1) {
    e = oEdycjaWpisu;
    // Nothing of the previous row may reach this one; the entry takes the row's UID.
    oEdycjaWpisu->wyczyscFormularz(uid);
  } else {
    if (ukryty && lKsiegujOdRazuGdyUkryty.value_or(true)) e = std::make_shared<EdycjaWpisuDyskretna>();
    else if (ukryty) e = std::make_shared<EdycjaWpisuDyskretnaBezKsiegowania>();
    else e = std::make_shared<EdycjaWpisu>();
    e->init(kTytul);
    if (ukryty) {
      oEdycjaWpisu = std::static_pointer_cast<EdycjaWpisuDyskretna>(e);
      oEdycjaWpisu->ustawWprowadzKolejny(true);
    }
  }
  e->lWprowadzanieWielu = lSeria;
  e->lPozwalajZaksiegowacDokument = lPozwalajKsiegowacGdyNieukryty.value_or(true);
  e->oOpcjeWpisu = oOpcjeWpisu;
  e->ustawDomyslneWartosciPol();
  e->bNaOk = e->bNaKoniec = e->bNaPomin = e->bNaUsun = nullptr;

  WorkSpace->wybierz();
  const WierszWstrzymany wiersz = biezacyWiersz();
  const int rodzaj = r::pole("TYP").calkowitaLub(0);
  bool wypelniony = true, ocr = false;
  if (rodzaj == 0) wypelniony = wypelnijKsiegowy(*e, uid, cKontrahent, kontoEdytora, lIncydentalny, oTyp, !ukryty);
  else if (rodzaj == 1) wypelniony = wypelnijMagazynowy(*e, uid, cKontrahent, kontoEdytora, lIncydentalny, oTyp);
  WorkSpace->wybierz();
  if (rodzaj == 0 || rodzaj == 1) ocr = r::pole("OCR").logicznaLub(false);
  if (!wypelniony) {
    // Refused before anything was saved: the row stays, the run goes on.
    if (ukryty) oEdycjaWpisu.reset();
    e->destroy();
    WybierzObszar(wybrany);
    return false;
  }

  std::weak_ptr<EdycjaWpisu> slaby = e;
  std::weak_ptr<PlanImportowania> ja = std::static_pointer_cast<PlanImportowania>(shared_from_this());
  auto nieUsuniety = [](const std::string& numer) {
    Niepowodzenie("Dokument " + numer + " został zapisany, ale nie można go usunąć z listy dokumentów do importu – jest używany na "
                  "innym stanowisku. Usuń go z listy, gdy zostanie zwolniony.");
  };
  if (lSeria && lPokaz) {
    // The run waits on this editor; the row acted on is the one it was
    // filled from, found again by its identity.
    e->bNaOk = zdarzenie(kZdarzenie, [ja, wiersz, przebieg, nieUsuniety] {
      auto p = ja.lock();
      if (!p) return;
      p->oknoWstrzymania_.reset();
      const bool naLiscie = p->stanNaWierszu(wiersz);
      if (!p->usunWprowadzony(wiersz)) nieUsuniety(wiersz.numer);
      p->wprowadzWszystkieKontynuuj(przebieg, naLiscie);
    });
    // An editor that ends unsaved was cancelled (its skip and delete destroy it without ending).
    e->bNaKoniec = zdarzenie(kZdarzenie, [ja, wiersz, przebieg, slaby] {
      auto p = ja.lock();
      auto ed = slaby.lock();
      if (!p || !ed) return;
      p->ZapamietajOdpowiedzi(*ed);
      if (ed->zapisano()) return;
      p->oknoWstrzymania_.reset();
      p->lOdpowiedzNieChceKontynuowac = true;
      p->wprowadzWszystkieKontynuuj(przebieg, p->stanNaWierszu(wiersz));
    });
    if (ocr) {
      auto wznow = [ja, wiersz, przebieg](bool usun) {
        return zdarzenie(kZdarzenie, [ja, wiersz, przebieg, usun] {
          auto p = ja.lock();
          if (!p) return;
          p->oknoWstrzymania_.reset();
          const bool naLiscie = p->stanNaWierszu(wiersz);
          if (naLiscie && usun) p->usun(true);
          else if (naLiscie) p->pomin();
          p->wprowadzWszystkieKontynuuj(przebieg, naLiscie && p->stanNaWierszu(wiersz));
        });
      };
      e->naPomin(wznow(false));
      e->naUsun(wznow(true));
    }
  } else {
    e->bNaOk = UtworzBlok([ja, wiersz, ukryty, nieUsuniety](Argumenty) {
      auto p = ja.lock();
      if (!p) return Wartosc();
      // A hidden editor saves inside the row's transaction: a row that
      // cannot go makes the save fail with it.
      if (!p->usunWprowadzony(wiersz)) {
        if (ukryty) throw BladWykonania("dokumentu " + wiersz.numer + " nie można usunąć z listy dokumentów do importu – jest używany na innym stanowisku.");
        nieUsuniety(wiersz.numer);
      }
      return Wartosc();
    });
    // Asked only for one document: in a run the place is not used, and
    // finding it walks the list from its top again after every row entered.
    const long wierszListy = !lSeria && Przegladarka_ ? Przegladarka_->biezacy() : 0;
    e->bNaKoniec = UtworzBlok([ja, slaby, lSeria, wierszListy](Argumenty) {
      auto p = ja.lock();
      auto ed = slaby.lock();
      if (p && ed) p->ZapamietajOdpowiedzi(*ed);
      // One document entered from the list: the list shows at once what is
      // still staged, its cursor on the row after the one entered.
      if (p && !lSeria && p->WorkSpace && p->status() == 1) {
        p->WorkSpace->odswiez();
        if (auto& b = p->Przegladarka_) {
          b->refreshAll();
          const long n = b->ileWierszy();
          if (n > 0) b->ustawBiezacy(std::clamp(wierszListy, 1L, n));
        }
      }
      return Wartosc();
    });
  }

  bool czeka = false;
  if (ukryty) {
    auto ed = oEdycjaWpisu;
    bool zapisany = false;
    {
      TransakcjaDanych t;
      try {
        zapisany = ed->Ok();
      } catch (const BladWykonania& b) {
        Diagnostyka::raportujBlad(b);
        Niepowodzenie("Nie udało się wprowadzić dokumentu " + wiersz.numer + ": " + b.pelnyOpis());
        zapisany = false;
      }
      if (zapisany) t.zatwierdz();
    }
    if (!zapisany) {
      // A refusal may carry the user's wish to stop; the next row starts from a new editor.
      ZapamietajOdpowiedzi(*ed);
      if (ed->status() == 1) ed->destroy();
      oEdycjaWpisu.reset();
    }
  } else {
    oknoWstrzymania_ = e;
    e->show();
    czeka = lSeria;
  }
  WybierzObszar(wybrany);
  return czeka;
}
