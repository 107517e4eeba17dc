// Filling the form from a record and cloning it, the record written from the
// form, change detection, and the dates that follow each other.
#include "EdycjaWpisu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
Wartosc rekordu(std::string_view n) { return FieldGet(n); }
using PoleObowiazkowe::data;
using PoleObowiazkowe::kwota;
using PoleObowiazkowe::tekst;

// Plain comparison: numbers, dates and logicals by value; texts without trailing blanks.
bool rozne(const Wartosc& a, const Wartosc& b) {
  if (a.jestTekst() || b.jestTekst()) return RTrim(a.tekstLub("")) != RTrim(b.tekstLub(""));
  if (a.jestLiczba() || b.jestLiczba()) return a.liczbaLub(0) != b.liczbaLub(0);
  if (a.jestData() || b.jestData()) return a.dataLub() != b.dataLub();
  if (a.jestLogiczna() || b.jestLogiczna()) return a.logicznaLub(false) != b.logicznaLub(false);
  return !(a == b);
}

const char* const kSlotyStawek[] = {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07", "NETTO03", "VAT03",
                                    "NETTO81", "VAT81", "NETTO82", "VAT82", "NETTO83", "VAT83", "NETTO84", "VAT84"};

void utworzKolumny(PoleKolumnBazowe* p, int rok) {
  if (auto* k = dynamic_cast<PoleKolumnPKPiR*>(p)) k->UtworzKolumny(rok);
  else if (auto* r = dynamic_cast<PoleKolumnRyczaltu*>(p)) r->UtworzKolumny(rok);
}
bool saZmianyKolumn(PoleKolumnBazowe* p) {
  if (auto* k = dynamic_cast<PoleKolumnPKPiR*>(p)) return k->SaZmiany();
  if (auto* r = dynamic_cast<PoleKolumnRyczaltu*>(p)) return r->SaZmiany();
  return false;
}
void zapiszKolumny(PoleKolumnBazowe* p) {
  if (auto* k = dynamic_cast<PoleKolumnPKPiR*>(p)) k->ZapiszZmiany();
  else if (auto* r = dynamic_cast<PoleKolumnRyczaltu*>(p)) r->ZapiszZmiany();
}

// `d`'s day and month in `rok`; a day the month of that year lacks (29
// February) becomes the month's last day.
Data wRoku(const Data& d, int rok) {
  if (d.pusta() || rok <= 0) return {};
  return Data(rok, d.miesiac(), std::min(d.dzien(), Data::dniWMiesiacu(rok, d.miesiac())));
}
}  // namespace

// ---------------------------------------------------------------- filling

void EdycjaWpisu::WypelnijPola() { WypelnijPola(std::nullopt); }

void EdycjaWpisu::WypelnijPola(std::optional<bool> kolejny, std::optional<bool> zalacznik, std::optional<bool> nowyUID) {
  KontekstZbioru kontekst;
  wybierzObszar();
  if (Rekord != 0) wypelnijIstniejacy(zalacznik.value_or(true));
  else wypelnijNowy(kolejny.value_or(false), nowyUID.value_or(true));
  tytul(Rekord != 0);
  if (podglad()) {
    for (auto& p : Pole_)
      if (p) p->disable();
    if (lMozliwoscOdksiegowania.value_or(false) && pole(PoOdliczeniach)) pole(PoOdliczeniach)->enable();
    PoleKolumn->Disable();
  }
}

void EdycjaWpisu::wypelnijIstniejacy(bool zalacznik) {
  // A stored document's dates were chosen: none of them follows another by default.
  dataZdarzeniaDomyslna_.reset();
  ustawieniaVat()->zapomnijDomyslne();
  FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
  cUID = tekst("UID");
  nUID_SYNC = rekordu("UID_SYNC").calkowitaLub(0);
  cWefoRef = tekst("WEFO_REF");
  dWefoData = data("WEFO_DATA");
  dWefoDataFaktury = data("DATA");
  cNumerDokumentu = tekst("NUMER_DOK");
  poleKlienta()->UstawDana(Wartosc(tekst("NAZWA_SKR")), false);
  poleKonta()->UstawDana(Wartosc(tekst("KONTO")));
  pole(NumerDokumentu)->UstawDana(Wartosc(tekst("NUMER_DOK")));
  pole(NumerWefo)->UstawDana(Wartosc(cWefoRef));
  if (pole(TypWefo)) {
    pole(TypWefo)->UstawDana(Wartosc(tekst("WEFO_TYP")));
    zmianaTypuDokumentuWefo();
  }
  if (!cWefoRef.empty()) {
    pole(NumerWefo)->disable();
    if (pole(TypWefo)) pole(TypWefo)->disable();
  }
  pole(DataDokumentu)->UstawDana(Wartosc(data("DATA")));
  pole(KolumnaPKPiR)->UstawDana(rekordu("KSIEGA"));
  // The booking date as a whole, so that no impossible day-month pair is ever held.
  int rokKs = PoleIstnieje("ROK_KS") && rekordu("ROK_KS").calkowitaLub(0) > 0 ? rekordu("ROK_KS").calkowitaLub(0) : rokKsiegowy();
  nRok = PoleIstnieje("ROK_KS") && rekordu("ROK_KS").calkowitaLub(0) > 0 ? rokKs : RokKsiegowy();
  int mies = rekordu("MIES_KS").calkowitaLub(0), dzien = rekordu("DZIEN").calkowitaLub(0);
  if (mies >= 1 && mies <= 12 && rokKs > 0)
    pole(DataKsiegowania)->UstawDana(Wartosc(Data(rokKs, mies, std::clamp(dzien, 1, Data::dniWMiesiacu(rokKs, mies)))));
  pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()));
  pole(Kup)->UstawDana(Wartosc(Liczba(100) - kwota("BEZKUP_P")));
  pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(tekst("OPIS")));
  pole(Uwagi)->UstawDana(Wartosc(RTrim(rekordu("UWAGI").tekstLub(""))));
  oWaluta->UstawDana(Wartosc(tekst("WALUTA")), false);
  zmianaWaluty(false);
  oKurs->UstawDana(Wartosc(kwota("KURS")));
  oKurs->ustawTabele(tekst("TABELA"));
  oKurs->ustawDateTabeli(data("TABELA_D"));
  oKursVAT->UstawDana(Wartosc(kwota("KURSV")));
  oKursVAT->ustawTabele(tekst("TABELAV"));
  oKursVAT->ustawDateTabeli(data("TABELA_DV"));
  pole(RejestrVat)->UstawDana(Wartosc(rekordu("REJESTR").calkowitaLub(0)));
  auto* uv = ustawieniaVat();
  uv->ustawDateZaliczeniaDoVatSprzedazy(EwidencjaVat::dataZaliczeniaDoVAT("S"));
  uv->ustawDateZaliczeniaDoVatZakupow(EwidencjaVat::dataZaliczeniaDoVAT("Z"));
  bool przejsciowy = false;
  for (int i = 8; i < 16; ++i) przejsciowy = przejsciowy || !kwota(kSlotyStawek[i]).zero();
  PoleStawekVAT_->ustawOkresPrzejsciowy(przejsciowy);
  PoleStawekVAT_->UtworzStawkiVAT();
  PoleStawekVAT_->WypelnijPola();
  utworzKolumny(PoleKolumn.get(), rokKsiegowy());
  PoleKolumn->WypelnijPola();
  pole(Razem)->UstawDana(Wartosc(kwota("BRUTTO")));
  if (Data d = FunkcjeKsiegowe::dataSprzedazy(); !d.pusta()) uv->ustawDateSprzedazy(d);
  if (Data d = FunkcjeKsiegowe::dataObowiazkuPodatkowego(); !d.pusta()) uv->ustawDateObowiazkuPodatkowego(d);
  if (Data d = FunkcjeKsiegowe::dataOtrzymania(); !d.pusta()) uv->ustawDateOtrzymania(d);
  pole(DokumentKorygujacy)->UstawDana(Wartosc(rekordu("KOREKTA").logicznaLub(false)));
  if (pole(KasowyPit)) pole(KasowyPit)->UstawDana(Wartosc(rekordu("KAS_PIT").logicznaLub(false)));
  pole(NiePodlegaZdrowotnemu)->UstawDana(Wartosc(rekordu("N_ZDROW").logicznaLub(false)));
  pole(WlasnaKwota)->UstawDana(Wartosc(!kwota("ZDROW").zero()));
  pole(KwotaZdrowotnego)->UstawDana(Wartosc(kwota("ZDROW")));
  ZmianaZdrowotne();
  ustawTypTransakcji(rekordu("TYP_FAKT").calkowitaLub(0));
  pole(OznaczenieDokumentu)->UstawDana(Wartosc(tekst("OZN_VAT")));
  oznaczenia()->wczytaj();
  zmianaTypuTransakcji();
  PoleJako<PoleNIPUproste>(Nip)->ustawNIP(tekst("NIP"), tekst("NIP_KOD"));
  pole(NazwaPelna)->UstawDana(Wartosc(tekst("NAZWA_PEL")));
  std::string adres = AllTrim(AllTrim(tekst("ADRES") + " " + tekst("KOD")) + " " + tekst("MIASTO"));
  pole(Adres)->UstawDana(Wartosc(adres));
  uv->oNazwaUslugi->UstawDana(Wartosc(tekst("NAZWA_USL")));
  uv->oOdliczenieVAT->UstawDana(Wartosc(Liczba(100) - kwota("BEZODL_P")));
  nMaxOdl = kwota("MAXODL");
  uv->oNieZaliczajDoKup->UstawDana(Wartosc(rekordu("KUP").logicznaLub(false)));
  uv->ustawDateDoZlegoDlugu(data("ZLY_DLUG_D"));
  pole(Notatki)->UstawDana(Wartosc(RTrim(rekordu("NOTATKI").tekstLub(""))));
  pole(OpisKDBR)->UstawDana(Wartosc(RTrim(rekordu("OPIS_KDBR").tekstLub(""))));
  if (uv->oUwzgledniajWSprzedazyOgolem) uv->oUwzgledniajWSprzedazyOgolem->UstawDana(Wartosc(!rekordu("NSP_OGOL").logicznaLub(false)));
  WlaczeniePol();
  PoleStawekVAT_->Sumuj();
  PoleKolumn->Sumuj();
  // Settlement.
  int rozl = rekordu("ROZL_TYP").calkowitaLub(0);
  pole(RodzajRozrachunku)->UstawDana(Wartosc(rozl == 1 ? "Należność" : rozl == 2 ? "Zobowiązanie" : "Nie podlega rozrachunkom"));
  pole(FormaPlatnosci)->UstawDana(Wartosc(tekst("FORMA_P")));
  pole(TerminPlatnosci)->UstawDana(Wartosc(data("TERMIN_P")));
  pole(DoZaplaty)->UstawDana(Wartosc(kwota("WARTOSC_R")));
  nDoZaplatyWPU = kwota("WARTOSC_R");
  pole(Zaplacono)->UstawDana(Wartosc(kwota("WARTOSC_Z")));
  if (pole(KasowyPit)) ZmianaOstrzezeniaKasowegoPIT();
  pole(RozliczCalosc)->UstawDana(Wartosc(doZaplaty() == kwota("WARTOSC_Z") && !doZaplaty().zero()));
  lDotyczyOkresuZamknietego = dotyczyOkresuZamknietego();
  lDotyczyOkresuZawieszonego = dotyczyOkresuZawieszonego();
  if (zalacznik) pokazZalacznik();  // never fails: the viewer is the view's
}

void EdycjaWpisu::wyczyscFormularz(const std::string& uid) {
  ustawDomyslneWartosciPol();
  lOdpowiedzNieChceKontynuowac = false;
  Rekord = 0;
  // What the previous document's callers set beside the fields.
  cSymbol.clear();
  nKwota.reset();
  aKwoty = aPKPiR = aOznaczeniaSpecjalneVAT = Wartosc();
  cOznaczenieDokumentuVat.reset();
  lTylkoRozliczenie = lNiePodlegaRozliczeniu = false;
  if (cTitle) setTitle(*cTitle);
  KontekstZbioru kontekst;
  wybierzObszar();
  cUID = AllTrim(uid);
  nUID_SYNC = 0;
  wypelnijNowy(false, cUID.empty(), true);
  tytul(false);
}

void EdycjaWpisu::wypelnijNowy(bool kolejny, bool nowyUID, bool zawszeOdNowa) {
  lDotyczyOkresuZamknietego = lDotyczyOkresuZawieszonego = false;
  if (nowyUID || cUID.empty()) {
    cUID = FunkcjeKsiegowe::newUID();
    nUID_SYNC = 0;
  }
  // An empty partner field alone does not prove the form untouched: a
  // document without a partner leaves its other fields behind.
  bool swiezy = kontrahent().empty() && !zawszeOdNowa;
  if (!swiezy) {
    // The window still shows a previous document: every field back to a new entry's value.
    if ((kolejny || zawszeOdNowa) && WewnetrznyZbior && lWewnetrznyZbiorZInnegoRoku) {
      WewnetrznyZbior->zamknij();
      WewnetrznyZbior = ZrodloObszaru::otworz(cWewnetrznyZbior);
      WorkSpace = WewnetrznyZbior;
      lWewnetrznyZbiorZInnegoRoku = false;
    }
    poleKlienta()->UstawDana(Wartosc(std::string()));
    poleKonta()->UstawDana(Wartosc(std::string()));
    pole(NumerDokumentu)->UstawDana(Wartosc(std::string()));
    pole(NumerWefo)->UstawDana(Wartosc(std::string()));
    if (pole(TypWefo)) {
      pole(TypWefo)->UstawDana(Wartosc(std::string()));
      zmianaTypuDokumentuWefo();
    }
    if (!kolejny) pole(DataDokumentu)->UstawDana(Wartosc(Zegar::dzis()));
    pole(KolumnaPKPiR)->UstawDana(Wartosc(0));
    Data w = wRoku(dataDokumentu(), RokKsiegowy());
    pole(DataKsiegowania)->UstawDana(Wartosc(w));
    pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(w));
    pole(Kup)->UstawDana(Wartosc(Liczba(100)));
    pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(std::string()));
    pole(Uwagi)->UstawDana(Wartosc(std::string()));
    oWaluta->UstawDana(Wartosc(std::string()));
    for (auto* k : {oKurs.get(), oKursVAT.get()}) {
      k->UstawDana(Wartosc(Liczba(0)));
      k->ustawTabele("");
      k->ustawDateTabeli(Data());
    }
    pole(RejestrVat)->UstawDana(Wartosc(0));
    auto* uv = ustawieniaVat();
    uv->ustawDateZaliczeniaDoVatSprzedazy(dataDokumentu());
    uv->ustawDateZaliczeniaDoVatZakupow(dataDokumentu());
    PoleStawekVAT_->ustawOkresPrzejsciowy(true);
    PoleStawekVAT_->UtworzStawkiVAT();
    PoleStawekVAT_->WypelnijPola();
    // The rows follow the cleared column and register at once: built for the
    // previous document's column, they would be thrown away at the next change.
    PoleKolumn->nRejestr = 0;
    PoleKolumn->zmienKsiege(0);
    utworzKolumny(PoleKolumn.get(), rokKsiegowy());
    PoleKolumn->WypelnijPola();
    pole(Razem)->UstawDana(Wartosc(Liczba(0)));
    uv->ustawDateSprzedazy(dataDokumentu());
    uv->ustawDateObowiazkuPodatkowego(dataDokumentu());
    uv->ustawDateOtrzymania(dataDokumentu());
    pole(DokumentKorygujacy)->UstawDana(Wartosc(false));
    if (pole(KasowyPit)) pole(KasowyPit)->UstawDana(Wartosc(true));
    pole(NiePodlegaZdrowotnemu)->UstawDana(Wartosc(false));
    pole(WlasnaKwota)->UstawDana(Wartosc(false));
    pole(KwotaZdrowotnego)->UstawDana(Wartosc(Liczba(0)));
    ZmianaZdrowotne();
    PoleJako<PoleTypuTransakcji>(Transakcja)->ustawTypTransakcji(0, false);
    pole(OznaczenieDokumentu)->UstawDana(Wartosc(std::string()));
    oznaczenia()->wyczysc();
    zmianaTypuTransakcji();
    PoleJako<PoleNIPUproste>(Nip)->ustawNIP("", "", false);
    pole(NazwaPelna)->UstawDana(Wartosc(std::string()));
    pole(Adres)->UstawDana(Wartosc(std::string()));
    uv->oNazwaUslugi->UstawDana(Wartosc(std::string()));
    uv->ustawDateDoZlegoDlugu(Data());
    uv->oOdliczenieVAT->UstawDana(Wartosc(Liczba(100)));
    nMaxOdl = Liczba(0);
    uv->oNieZaliczajDoKup->UstawDana(Wartosc(false));
    pole(Notatki)->UstawDana(Wartosc(std::string()));
    pole(OpisKDBR)->UstawDana(Wartosc(std::string()));
    if (uv->oUwzgledniajWSprzedazyOgolem) uv->oUwzgledniajWSprzedazyOgolem->UstawDana(Wartosc(true));
    WlaczeniePol();
    if (pole(KasowyPit)) ZmianaOstrzezeniaKasowegoPIT();
    PoleStawekVAT_->Sumuj();
    PoleKolumn->Sumuj();
    pole(RodzajRozrachunku)->UstawDana(Wartosc("Nie podlega rozrachunkom"));
    pole(FormaPlatnosci)->UstawDana(Wartosc(std::string()));
    pole(TerminPlatnosci)->UstawDana(Wartosc(dataDokumentu()));
    pole(DoZaplaty)->UstawDana(Wartosc(Liczba(0)));
    pole(DoZaplaty)->disable();
    nDoZaplatyWPU.reset();
    pole(Zaplacono)->UstawDana(Wartosc(Liczba(0)));
    pole(Zaplacono)->disable();
    pole(RozliczCalosc)->UstawDana(Wartosc(false));
    pole(RozliczCalosc)->disable();
    pole(PoOdliczeniach)->UstawDana(Wartosc(false));
    pole(PoOdliczeniach)->uruchomSlot("selected", Wartosc(false));
  } else {
    WlaczeniePol();
    zmianaTypuTransakcji();
  }
  // A window opened in another month than the accounting one: the dates go to that month's end.
  Data dzis = Zegar::dzis();
  int rokKs = rokKsiegowy() > 0 ? rokKsiegowy() : RokKsiegowy();
  if (rokKs > 0 && MiesiacKsiegowy() >= 1 && MiesiacKsiegowy() <= 12) {
    if (MiesiacKsiegowy() != dzis.miesiac() || rokKsiegowy() != dzis.rok()) {
      Data d = OSTATNIDZIENMIESIACA(rokKs, MiesiacKsiegowy());
      for (int s : {DataDokumentu, DataKsiegowania, DataZdarzeniaGospodarczego, TerminPlatnosci}) pole(s)->UstawDana(Wartosc(d));
      ustawieniaVat()->ustawDana(Wartosc(d));
    } else if (swiezy) {
      // Today's month: a fresh window's output VAT month starts at the month's
      // first day but its sale and tax-point dates would stay empty, and the sale
      // would be saved with a VAT month no tax-point date backs. They take today,
      // as the event and booking dates do, and so does the document date (with
      // the payment date that follows it).
      for (int s : {DataDokumentu, TerminPlatnosci}) pole(s)->UstawDana(Wartosc(dzis));
      ustawieniaVat()->ustawDateSprzedazy(dzis);
      ustawieniaVat()->ustawDateObowiazkuPodatkowego(dzis);
    }
  }
  poprawnoscDaty();
  zapamietajDomyslneDaty();
}

void EdycjaWpisu::zapamietajDomyslneDaty() {
  dataZdarzeniaDomyslna_ = wartosc(DataZdarzeniaGospodarczego);
  ustawieniaVat()->zapamietajDomyslne();
}

void EdycjaWpisu::tytul(bool istniejacy) {
  if (!cTitle) cTitle = title();
  if (!Ewidencje::EwidencjeAktywne()) return;
  std::string t = *cTitle;
  if (istniejacy) {
    int nr = FieldGet("NR_EWID").calkowitaLub(0);
    numerEwidencji = nr;
    if (Ewidencje::CzyEwidencja(nr)) t += " [" + Ewidencje::pelenNumer(nr) + "]";
  } else {
    int n = Ewidencje::NumerEwidencji();
    if (Ewidencje::CzyWszystkieEwidencje(Ewidencje::pokazNumerEwidencji()) && Ewidencje::CzyEwidencja(Ewidencje::domyslnaEwidencja()))
      n = Ewidencje::domyslnaEwidencja();
    numerEwidencji = n;
    if (Ewidencje::NumerEwidencji() != 0) t += " [" + Ewidencje::pelenNumer(Ewidencje::NumerEwidencji()) + "]";
  }
  setTitle(t);
}

// A copy is a new document: it keeps the source's data but neither its
// identity nor its e-invoice number, which belongs to the source alone.
void EdycjaWpisu::UaktualnijPolaDlaKlonowania() {
  lDotyczyOkresuZamknietego = lDotyczyOkresuZawieszonego = false;
  if (!wartosc(RozliczCalosc).logicznaLub(false)) pole(Zaplacono)->UstawDana(Wartosc(Liczba(0)));
  cUID = FunkcjeKsiegowe::newUID();
  nUID_SYNC = 0;
  cWefoRef.clear();
  dWefoData = Data();
  pole(NumerWefo)->UstawDana(Wartosc(std::string()));
  if (RokKsiegowy() >= 2026) pole(NumerWefo)->enable();
  if (pole(TypWefo)) {
    pole(TypWefo)->enable();
    zmianaTypuDokumentuWefo();
  }
}

void EdycjaWpisu::setInputFocus() {
  if (!cTitle) cTitle = title();
  if (Ewidencje::EwidencjeAktywne() && ostatniNumerEwidencji != numerEwidencji)
    setTitle(numerEwidencji == 0 ? *cTitle : *cTitle + " [" + Ewidencje::pelenNumer(numerEwidencji) + "]");
  OknoEdycji::setInputFocus();
}

// ---------------------------------------------------------------- the record

void EdycjaWpisu::zapiszRekord(bool zaplaty) {
  if (nUID_SYNC == 2) nUID_SYNC = 1;
  auto* uv = ustawieniaVat();
  auto put = [](std::string_view n, const Wartosc& w) { FieldPut(n, w); };
  put("UID", Wartosc(cUID));
  put("UID_SYNC", Wartosc(nUID_SYNC));
  put("WEFO_TYP", Wartosc(typWefo()));
  put("WEFO_REF", Wartosc(numerWefo()));
  put("WEFO_DATA", Wartosc(dWefoData));
  put("KONTO", Wartosc(konto()));
  put("KSIEGA", Wartosc(wartosc(KolumnaPKPiR).calkowitaLub(0)));
  put("NAZWA_SKR", Wartosc(kontrahent()));
  put("NUMER_DOK", Wartosc(numerDokumentu()));
  put("DATA", Wartosc(dataDokumentu()));
  Data ks = poleDaty(DataKsiegowania)->PobierzDana().dataLub();
  put("DZIEN", Wartosc(ks.pusta() ? 0 : ks.dzien()));
  put("MIES_KS", Wartosc(ks.pusta() ? 0 : ks.miesiac()));
  put("DATA_ZDAR", Wartosc(dataZdarzeniaGospodarczego()));
  put("OPIS", Wartosc(opis()));
  put("UWAGI", wartosc(Uwagi));
  put("REJESTR", Wartosc(rodzajRejestru()));
  put("BRUTTO", Wartosc(razem()));
  put("DATA_OTRZ", Wartosc(dataOtrzymania()));
  put("DATA_SPRZ", Wartosc(dataSprzedazy()));
  put("DATA_DOST", Wartosc(dataObowiazkuPodatkowego()));
  put("MIES_VAT", Wartosc(miesiacZaliczeniaDoVAT()));
  put("ROK_VAT", Wartosc(rokZaliczeniaDoVAT()));
  put("MIES_VAT_D", Wartosc(miesiacZaliczeniaDoVAT("D")));
  put("ROK_VAT_D", Wartosc(rokZaliczeniaDoVAT("D")));
  put("MIES_VAT_O", Wartosc(miesiacZaliczeniaDoVAT("O")));
  put("ROK_VAT_O", Wartosc(rokZaliczeniaDoVAT("O")));
  put("KOREKTA", Wartosc(wartosc(DokumentKorygujacy).logicznaLub(false)));
  put("N_ZDROW", Wartosc(wartosc(NiePodlegaZdrowotnemu).logicznaLub(false)));
  put("ZDROW", Wartosc(wartosc(KwotaZdrowotnego).liczbaLub(0)));
  put("ROZL_TYP", Wartosc(rodzajRozliczenia()));
  put("FORMA_P", wartosc(FormaPlatnosci));
  put("TERMIN_P", Wartosc(wartosc(TerminPlatnosci).dataLub()));
  put("TYP_FAKT", Wartosc(typTransakcji()));
  put("OZN_VAT", wartosc(OznaczenieDokumentu));
  put("NR_EWID", Wartosc(numerEwidencji));
  put("NAZWA_USL", uv->oNazwaUslugi->PobierzDana());
  put("ZLY_DLUG_D", Wartosc(uv->pobierzDateDoZlegoDlugu()));
  put("BEZODL_P", Wartosc(Liczba(100) - uv->oOdliczenieVAT->PobierzDana().liczbaLub(0)));
  put("MAXODL", Wartosc(nMaxOdl));
  put("KUP", Wartosc(uv->oNieZaliczajDoKup->PobierzDana().logicznaLub(false)));
  put("WARTOSC_R", Wartosc(doZaplaty()));
  put("BEZKUP_P", Wartosc(Liczba(100) - wartosc(Kup).liczbaLub(0)));
  put("WALUTA", Wartosc(waluta()));
  put("KURS", Wartosc(kurs()));
  put("TABELA", Wartosc(oKurs->pobierzTabele()));
  put("TABELA_D", Wartosc(oKurs->pobierzDateTabeli()));
  put("KURSV", Wartosc(kursVAT()));
  put("TABELAV", Wartosc(kursVATTabela()));
  put("TABELA_DV", Wartosc(kursVatDataTabeli()));
  put("ZALACZNIK", Wartosc(saZalaczniki()));
  if (pole(KasowyPit)) put("KAS_PIT", Wartosc(wartosc(KasowyPit).logicznaLub(false)));
  oznaczenia()->zapisz();
  put("NOTATKI", wartosc(Notatki));
  put("OPIS_KDBR", wartosc(OpisKDBR));
  if (zaplaty) put("WARTOSC_Z", Wartosc(wartosc(Zaplacono).liczbaLub(0)));
  poleKlienta()->wstawDane(FieldGet("NAZWA_SKR").tekstLub(""), true);
  for (const char* s : kSlotyStawek) put(s, Wartosc(Liczba(0)));
  PoleStawekVAT_->ZapiszZmiany();
  zapiszKolumny(PoleKolumn.get());
  bool wSprzedazy = uv->oUwzgledniajWSprzedazyOgolem ? uv->oUwzgledniajWSprzedazyOgolem->PobierzDana().logicznaLub(true) : true;
  put("NSP_OGOL", Wartosc(!wSprzedazy));
}

// ---------------------------------------------------------------- change detection

bool EdycjaWpisu::SaZmiany() {
  if (podglad()) return false;
  if (WorkSpace && Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  wybierzObszar();
  // The field found changed is named in the trace, for the user who asks why a window wants saving.
  auto zmiana = [](std::string_view co) {
    if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("EdycjaWpisu:SaZmiany " + std::string(co)));
    return true;
  };
  if (poleKlienta()->saZmiany()) return zmiana("NAZWA_SKR");
  auto* uv = ustawieniaVat();
  auto przyciete = [](const Wartosc& w) { return AllTrim(w.tekstLub("")); };
  const std::pair<const char*, std::string> teksty[] = {
      {"NUMER_DOK", numerDokumentu()},         {"WEFO_TYP", typWefo()},   {"WEFO_REF", numerWefo()},
      {"OPIS", przyciete(wartosc(OpisZdarzeniaGospodarczego))},          {"UWAGI", przyciete(wartosc(Uwagi))},
      {"NAZWA_USL", przyciete(uv->oNazwaUslugi->PobierzDana())}, {"FORMA_P", przyciete(wartosc(FormaPlatnosci))},
      {"WEFO_REF", AllTrim(cWefoRef)},          {"UID", AllTrim(cUID)}};
  for (const auto& [n, w] : teksty)
    if (tekst(n) != w) return zmiana(n);
  bool wSprzedazy = uv->oUwzgledniajWSprzedazyOgolem ? uv->oUwzgledniajWSprzedazyOgolem->PobierzDana().logicznaLub(true) : true;
  if (rekordu("NSP_OGOL").logicznaLub(false) != !wSprzedazy) return zmiana("NSP_OGOL");
  Data ks = poleDaty(DataKsiegowania)->PobierzDana().dataLub();
  const std::pair<const char*, Wartosc> proste[] = {
      {"UID_SYNC", Wartosc(nUID_SYNC)},
      {"WEFO_DATA", Wartosc(dWefoData)},
      {"KONTO", Wartosc(konto())},
      {"NAZWA_SKR", Wartosc(kontrahent())},
      {"KSIEGA", Wartosc(wartosc(KolumnaPKPiR).calkowitaLub(0))},
      {"NAJEM_TYP", Wartosc(poleKonta()->nNajemTyp)},
      {"DATA", Wartosc(dataDokumentu())},
      {"DZIEN", Wartosc(ks.pusta() ? 0 : ks.dzien())},
      {"MIES_KS", Wartosc(ks.pusta() ? 0 : ks.miesiac())},
      {"DATA_ZDAR", Wartosc(dataZdarzeniaGospodarczego())},
      {"REJESTR", Wartosc(rodzajRejestru())}};
  for (const auto& [n, w] : proste)
    if (rozne(rekordu(n), w)) return zmiana(n);
  if (PoleStawekVAT_->SaZmiany()) return zmiana("VAT");
  if (saZmianyKolumn(PoleKolumn.get())) return zmiana("K_n");
  const std::pair<const char*, Wartosc> dalej[] = {
      {"BRUTTO", Wartosc(razem())},
      {"DATA_OTRZ", Wartosc(dataOtrzymania())},
      {"KOREKTA", Wartosc(wartosc(DokumentKorygujacy).logicznaLub(false))},
      {"N_ZDROW", Wartosc(wartosc(NiePodlegaZdrowotnemu).logicznaLub(false))},
      {"ROZL_TYP", Wartosc(rodzajRozliczenia())},
      {"TERMIN_P", Wartosc(wartosc(TerminPlatnosci).dataLub())},
      {"WARTOSC_R", Wartosc(doZaplaty())},
      {"WARTOSC_Z", Wartosc(wartosc(Zaplacono).liczbaLub(0))},
      {"TYP_FAKT", Wartosc(typTransakcji())},
      {"OZN_VAT", wartosc(OznaczenieDokumentu)}};
  for (const auto& [n, w] : dalej)
    if (rozne(rekordu(n), w)) return zmiana(n);
  if (oznaczenia()->saZmiany()) return zmiana("GTU");
  if (AllTrim(tekst("NIP_KOD") + tekst("NIP")) != AllTrim(nip())) return zmiana("NIP");
  const std::pair<const char*, Wartosc> reszta[] = {
      {"NR_EWID", Wartosc(numerEwidencji)},
      {"BEZODL_P", Wartosc(Liczba(100) - uv->oOdliczenieVAT->PobierzDana().liczbaLub(0))},
      {"MAXODL", Wartosc(nMaxOdl)},
      {"KUP", Wartosc(uv->oNieZaliczajDoKup->PobierzDana().logicznaLub(false))},
      {"BEZKUP_P", Wartosc(Liczba(100) - wartosc(Kup).liczbaLub(0))},
      {"WALUTA", Wartosc(waluta())},
      {"KURS", Wartosc(kurs())},
      {"TABELA", Wartosc(oKurs->pobierzTabele())},
      {"TABELA_D", Wartosc(oKurs->pobierzDateTabeli())},
      {"KURSV", Wartosc(kursVAT())},
      {"TABELAV", Wartosc(kursVATTabela())},
      {"TABELA_DV", Wartosc(kursVatDataTabeli())},
      {"ZALACZNIK", Wartosc(saZalaczniki())}};
  for (const auto& [n, w] : reszta)
    if (rozne(rekordu(n), w)) return zmiana(n);
  if (pole(KasowyPit) && rozne(rekordu("KAS_PIT"), wartosc(KasowyPit))) return zmiana("KAS_PIT");
  if (rozne(rekordu("ZDROW"), Wartosc(wartosc(KwotaZdrowotnego).liczbaLub(0)))) return zmiana("ZDROW");
  if (rozne(rekordu("ZLY_DLUG_D"), Wartosc(uv->pobierzDateDoZlegoDlugu()))) return zmiana("ZLY_DLUG_D");
  if (rodzajRejestru() != 0) {
    const std::pair<const char*, Wartosc> vat[] = {
        {"DATA_DOST", Wartosc(dataObowiazkuPodatkowego())},       {"DATA_SPRZ", Wartosc(dataSprzedazy())},
        {"MIES_VAT", Wartosc(miesiacZaliczeniaDoVAT())},          {"ROK_VAT", Wartosc(rokZaliczeniaDoVAT())},
        {"MIES_VAT_D", Wartosc(miesiacZaliczeniaDoVAT("D"))},     {"ROK_VAT_D", Wartosc(rokZaliczeniaDoVAT("D"))},
        {"MIES_VAT_O", Wartosc(miesiacZaliczeniaDoVAT("O"))},     {"ROK_VAT_O", Wartosc(rokZaliczeniaDoVAT("O"))}};
    for (const auto& [n, w] : vat)
      if (rozne(rekordu(n), w)) return zmiana(n);
  }
  if (AllTrim(rekordu("NOTATKI").tekstLub("")) != przyciete(wartosc(Notatki))) return zmiana("NOTATKI");
  if (AllTrim(rekordu("OPIS_KDBR").tekstLub("")) != przyciete(wartosc(OpisKDBR))) return zmiana("OPIS_KDBR");
  return !wpisPowtorzony().empty();
}

// ---------------------------------------------------------------- dates

// The dates a new entry took from its document date follow it until
// changed (without a separate sale date the sale date is the date of issue,
// art. 106e ust. 1 pkt 6 ustawy o VAT): the VAT dates first, so that the
// event date's handler finds them moved.
void EdycjaWpisu::zmianaDatyDokumentu() {
  const Data d = dataDokumentu();
  const bool zdarzenie = dataZdarzeniaDomyslna_ && wartosc(DataZdarzeniaGospodarczego) == *dataZdarzeniaDomyslna_;
  if (!zdarzenie) dataZdarzeniaDomyslna_.reset();
  if (!d.pusta()) ustawieniaVat()->przeniesDomyslne(d);
  zaleznosciDat(d, kDataDokumentu);
  if (zdarzenie && !d.pusta()) {
    pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(d), true);
    dataZdarzeniaDomyslna_ = wartosc(DataZdarzeniaGospodarczego);
  }
  zmianaWaluty(true);
}

// Foreign amounts go into złoty at the rate of the last working day before
// the tax point, or before the invoice when it was issued first (art. 31a
// ust. 1 and 2 ustawy o VAT), and revenue before the day it arose, the day of
// delivery (art. 11a ust. 1 and art. 14 ust. 1c ustawy o PIT).
Data EdycjaWpisu::dataKursu() const {
  Data d;
  auto wczesniejsza = [&d](const Data& x) {
    if (!x.pusta() && (d.pusta() || x < d)) d = x;
  };
  wczesniejsza(dataDokumentu());
  wczesniejsza(dataZdarzeniaGospodarczego());
  // A tax point still at the new entry's default is none of the document's own.
  auto* uv = ustawieniaVat();
  if (rodzajRejestru() != 0 && uv && !uv->domyslna(uv->oDataObowiazkuPodatkowego.get())) wczesniejsza(dataObowiazkuPodatkowego());
  return d;
}

void EdycjaWpisu::zmianaDatyKsiegowania() {
  int rok = rokKsiegowy();
  utworzKolumny(PoleKolumn.get(), rok);
  zaleznosciDat(wartosc(DataKsiegowania).dataLub(), kDataKsiegowania);
}

void EdycjaWpisu::zmianaDatyZdarzeniaGospodarczego() {
  zaleznosciDat(dataZdarzeniaGospodarczego(), kDataZdarzenia);
  zmianaWaluty(true);
  auto* uv = ustawieniaVat();
  Data dok = dataDokumentu();
  if (!dok.pusta()) {
    if (uv->pobierzDateOtrzymania() < dok) uv->ustawDateOtrzymania(dok);
    if (uv->pobierzDateZaliczeniaDoVatZakupow() < PIERWSZYDZIENMIESIACA(dok.rok(), dok.miesiac()))
      uv->ustawDateZaliczeniaDoVatZakupow(dok);
  }
  zmianaRozliczenia();
  ustawRodzajRejestru();
}

// Each date whose option names the changed date follows it. The fields run
// their own handler only when their value really changes, so two options
// that name each other stop after one pass.
void EdycjaWpisu::zaleznosciDat(const Data& d, const std::string& nazwa) {
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  if (zaksiegowany() && !u.uaktualniajDatyZaksiegowanego) return;
  if (d.pusta()) return;
  if (u.dataKsiegowaniaWg == nazwa && d.rok() == rokKsiegowy()) pole(DataKsiegowania)->UstawDana(Wartosc(d), true);
  if (u.dataZdarzeniaWg == nazwa) pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(d), true);
  int r = rodzajRejestru();
  if ((r == 1 && u.dataSprzedazyWg == nazwa) || (r >= 2 && u.dataWplywuWg == nazwa))
    ustawieniaVat()->ustawDana(Wartosc(d));
}
