// Filling the form from a record and cloning it, the record written from the
// form, change detection, and the dates that follow each other. Which
// fields each of them takes is the entry's field table (PolaWpisuKsiegowego).
#include <set>

#include "EdycjaWpisu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/OkresOdliczeniaVat.h"
#include "ksiegi/registers/PolaWpisuKsiegowego.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/runtime/Bledy.h"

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
  std::set<SlotWpisu> wczytane;
  for (const auto& p : PolaWpisuKsiegowego())
    if (p.ma(PoleWpisuKsiegowego::Wczytywane) && wczytane.insert(p.slot).second && maSlot(p.slot)) wczytajSlot(p.slot);
  lDotyczyOkresuZamknietego = dotyczyOkresuZamknietego();
  lDotyczyOkresuZawieszonego = dotyczyOkresuZawieszonego();
  if (zalacznik) pokazZalacznik();  // never fails: the viewer is the view's
}

bool EdycjaWpisu::maSlot(SlotWpisu s) const { return s != SlotWpisu::KasowyPit || pole(KasowyPit); }

// Fills a slot from the current record, with what the window derives from it at once.
void EdycjaWpisu::wczytajSlot(SlotWpisu s) {
  using S = SlotWpisu;
  auto* uv = ustawieniaVat();
  switch (s) {
    case S::Brak:
    case S::TypNajmu:
    case S::NumerEwidencji:
    case S::Zalacznik:
      break;
    case S::Uid: cUID = tekst("UID"); break;
    case S::UidSync: nUID_SYNC = rekordu("UID_SYNC").calkowitaLub(0); break;
    case S::NumerWefo:
      cWefoRef = tekst("WEFO_REF");
      pole(NumerWefo)->UstawDana(Wartosc(cWefoRef));
      break;
    case S::DataWefo: dWefoData = data("WEFO_DATA"); break;
    case S::NumerDokumentu:
      cNumerDokumentu = tekst("NUMER_DOK");
      pole(NumerDokumentu)->UstawDana(Wartosc(cNumerDokumentu));
      break;
    case S::Kontrahent: poleKlienta()->UstawDana(Wartosc(tekst("NAZWA_SKR")), false); break;
    case S::Konto: poleKonta()->UstawDana(Wartosc(tekst("KONTO"))); break;
    case S::TypWefo:
      if (pole(TypWefo)) {
        pole(TypWefo)->UstawDana(Wartosc(tekst("WEFO_TYP")));
        zmianaTypuDokumentuWefo();
      }
      if (!cWefoRef.empty()) {
        pole(NumerWefo)->disable();
        if (pole(TypWefo)) pole(TypWefo)->disable();
      }
      break;
    case S::DataDokumentu:
      dWefoDataFaktury = data("DATA");
      pole(DataDokumentu)->UstawDana(Wartosc(dWefoDataFaktury));
      break;
    case S::Kolumna: pole(KolumnaPKPiR)->UstawDana(rekordu("KSIEGA")); break;
    case S::DataKsiegowania: {
      // The booking date as a whole, so that no impossible day-month pair is ever held.
      int rokKs = PoleIstnieje("ROK_KS") && rekordu("ROK_KS").calkowitaLub(0) > 0 ? rekordu("ROK_KS").calkowitaLub(0) : rokKsiegowy();
      nRok = PoleIstnieje("ROK_KS") && rekordu("ROK_KS").calkowitaLub(0) > 0 ? rokKs : RokKsiegowy();
      int mies = rekordu("MIES_KS").calkowitaLub(0), dzien = rekordu("DZIEN").calkowitaLub(0);
      if (mies >= 1 && mies <= 12 && rokKs > 0)
        pole(DataKsiegowania)->UstawDana(Wartosc(Data(rokKs, mies, std::clamp(dzien, 1, Data::dniWMiesiacu(rokKs, mies)))));
      break;
    }
    case S::DataZdarzenia: pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(FunkcjeKsiegowe::dataZdarzeniaGospodarczego())); break;
    case S::Kup: pole(Kup)->UstawDana(Wartosc(Liczba(100) - kwota("BEZKUP_P"))); break;
    case S::Opis: pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(tekst("OPIS"))); break;
    case S::Uwagi: pole(Uwagi)->UstawDana(Wartosc(RTrim(rekordu("UWAGI").tekstLub("")))); break;
    case S::Waluta:
      oWaluta->UstawDana(Wartosc(tekst("WALUTA")), false);
      zmianaWaluty(false);
      break;
    case S::Kurs: oKurs->UstawDana(Wartosc(kwota("KURS"))); break;
    case S::TabelaKursu: oKurs->ustawTabele(tekst("TABELA")); break;
    case S::DataTabeliKursu: oKurs->ustawDateTabeli(data("TABELA_D")); break;
    case S::KursVat: oKursVAT->UstawDana(Wartosc(kwota("KURSV"))); break;
    case S::TabelaKursuVat: oKursVAT->ustawTabele(tekst("TABELAV")); break;
    case S::DataTabeliKursuVat: oKursVAT->ustawDateTabeli(data("TABELA_DV")); break;
    case S::Rejestr: pole(RejestrVat)->UstawDana(Wartosc(rekordu("REJESTR").calkowitaLub(0))); break;
    case S::OkresVat:
      uv->ustawDateZaliczeniaDoVatSprzedazy(EwidencjaVat::dataZaliczeniaDoVAT("S"));
      uv->ustawDateZaliczeniaDoVatZakupow(EwidencjaVat::dataZaliczeniaDoVAT("Z"));
      break;
    case S::StawkiVat: {
      bool przejsciowy = false;
      for (int i = 8; i < 16; ++i) przejsciowy = przejsciowy || !kwota(kSlotyStawek[i]).zero();
      PoleStawekVAT_->ustawOkresPrzejsciowy(przejsciowy);
      PoleStawekVAT_->UtworzStawkiVAT();
      PoleStawekVAT_->WypelnijPola();
      break;
    }
    case S::Kolumny:
      utworzKolumny(PoleKolumn.get(), rokKsiegowy());
      PoleKolumn->WypelnijPola();
      break;
    case S::Brutto: pole(Razem)->UstawDana(Wartosc(kwota("BRUTTO"))); break;
    case S::DataSprzedazy:
      if (Data d = FunkcjeKsiegowe::dataSprzedazy(); !d.pusta()) uv->ustawDateSprzedazy(d);
      break;
    case S::DataDostawy:
      if (Data d = FunkcjeKsiegowe::dataObowiazkuPodatkowego(); !d.pusta()) uv->ustawDateObowiazkuPodatkowego(d);
      break;
    case S::DataOtrzymania:
      if (Data d = FunkcjeKsiegowe::dataOtrzymania(); !d.pusta()) uv->ustawDateOtrzymania(d);
      break;
    case S::Korekta: pole(DokumentKorygujacy)->UstawDana(Wartosc(rekordu("KOREKTA").logicznaLub(false))); break;
    case S::KasowyPit: pole(KasowyPit)->UstawDana(Wartosc(rekordu("KAS_PIT").logicznaLub(false))); break;
    case S::BezZdrowotnej: pole(NiePodlegaZdrowotnemu)->UstawDana(Wartosc(rekordu("N_ZDROW").logicznaLub(false))); break;
    case S::Zdrowotna:
      pole(WlasnaKwota)->UstawDana(Wartosc(!kwota("ZDROW").zero()));
      pole(KwotaZdrowotnego)->UstawDana(Wartosc(kwota("ZDROW")));
      ZmianaZdrowotne();
      break;
    case S::TypTransakcji: ustawTypTransakcji(rekordu("TYP_FAKT").calkowitaLub(0)); break;
    case S::OznaczenieVat: pole(OznaczenieDokumentu)->UstawDana(Wartosc(tekst("OZN_VAT"))); break;
    case S::OznaczeniaSpecjalne:
      oznaczenia()->wczytaj();
      zmianaTypuTransakcji();
      break;
    case S::Nip: PoleJako<PoleNIPUproste>(Nip)->ustawNIP(tekst("NIP"), tekst("NIP_KOD")); break;
    case S::NazwaPelna: pole(NazwaPelna)->UstawDana(Wartosc(tekst("NAZWA_PEL"))); break;
    case S::Adres: pole(Adres)->UstawDana(Wartosc(AllTrim(AllTrim(tekst("ADRES") + " " + tekst("KOD")) + " " + tekst("MIASTO")))); break;
    case S::NazwaUslugi: uv->oNazwaUslugi->UstawDana(Wartosc(tekst("NAZWA_USL"))); break;
    case S::BezOdliczenia: uv->oOdliczenieVAT->UstawDana(Wartosc(Liczba(100) - kwota("BEZODL_P"))); break;
    case S::MaksOdliczenia: nMaxOdl = kwota("MAXODL"); break;
    case S::NieKup: uv->oNieZaliczajDoKup->UstawDana(Wartosc(rekordu("KUP").logicznaLub(false))); break;
    case S::ZlyDlug: uv->ustawDateDoZlegoDlugu(data("ZLY_DLUG_D")); break;
    case S::Notatki: pole(Notatki)->UstawDana(Wartosc(RTrim(rekordu("NOTATKI").tekstLub("")))); break;
    case S::OpisKdbr: pole(OpisKDBR)->UstawDana(Wartosc(RTrim(rekordu("OPIS_KDBR").tekstLub("")))); break;
    case S::PozaSprzedazaOgolem:
      if (uv->oUwzgledniajWSprzedazyOgolem) uv->oUwzgledniajWSprzedazyOgolem->UstawDana(Wartosc(!rekordu("NSP_OGOL").logicznaLub(false)));
      // The document's fields are all in: the panels follow them.
      WlaczeniePol();
      PoleStawekVAT_->Sumuj();
      PoleKolumn->Sumuj();
      break;
    case S::RodzajRozliczenia: {
      int rozl = rekordu("ROZL_TYP").calkowitaLub(0);
      pole(RodzajRozrachunku)->UstawDana(Wartosc(rozl == 1 ? "Należność" : rozl == 2 ? "Zobowiązanie" : "Nie podlega rozrachunkom"));
      break;
    }
    case S::FormaPlatnosci: pole(FormaPlatnosci)->UstawDana(Wartosc(tekst("FORMA_P"))); break;
    case S::TerminPlatnosci: pole(TerminPlatnosci)->UstawDana(Wartosc(data("TERMIN_P"))); break;
    case S::DoZaplaty:
      pole(DoZaplaty)->UstawDana(Wartosc(kwota("WARTOSC_R")));
      nDoZaplatyWPU = kwota("WARTOSC_R");
      break;
    case S::Zaplacono:
      pole(Zaplacono)->UstawDana(Wartosc(kwota("WARTOSC_Z")));
      if (pole(KasowyPit)) ZmianaOstrzezeniaKasowegoPIT();
      pole(RozliczCalosc)->UstawDana(Wartosc(doZaplaty() == kwota("WARTOSC_Z") && !doZaplaty().zero()));
      break;
  }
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

Kontrolka* EdycjaWpisu::poleStrony(Kontrolka& strona) {
  bool naStronie = false;
  for (Kontrolka* r = PoleKolumn.get(); r && !naStronie; r = r->rodzic()) naStronie = r == &strona;
  if (naStronie && PoleKolumn->nKsiega() != 0)
    for (const auto& w : PoleKolumn->pozycjaKolumny()) {
      if (w->Ksiega() != PoleKolumn->nKsiega() || !w->oWartosc->isVisible()) continue;
      if (w->wlaczona()) return w->oWartosc.get();
      // Greyed, the row is fed from the VAT tab (the account's register):
      // the typing goes where its figure comes from, never to another rate.
      if (rodzajRejestru() != 0 && PoleStawekVAT_ && PoleStawekVAT_->isEnabled() && oGrupaZakladek) {
        const auto& z = oGrupaZakladek->zakladki();
        for (size_t i = 0; i < z.size(); ++i) {
          bool vat = false;
          for (Kontrolka* r = PoleStawekVAT_.get(); r && !vat; r = r->rodzic()) vat = r == z[i].get();
          if (!vat) continue;
          oGrupaZakladek->wybierz(static_cast<int>(i) + 1);
          if (Kontrolka* k = OknoEdycji::poleStrony(*z[i])) return k;
        }
      }
      return nullptr;
    }
  return OknoEdycji::poleStrony(strona);
}

// ---------------------------------------------------------------- the record

void EdycjaWpisu::zapiszRekord(bool zaplaty) {
  if (nUID_SYNC == 2) nUID_SYNC = 1;
  const auto zapisywane = [&](const PoleWpisuKsiegowego& p) {
    return p.ma(PoleWpisuKsiegowego::Zapisywane) && maSlot(p.slot) && (zaplaty || p.slot != SlotWpisu::Zaplacono);
  };
  for (const auto& p : PolaWpisuKsiegowego())
    if (zapisywane(p) && !p.grupa()) FieldPut(p.nazwa, wartoscSlotu(p));
  poleKlienta()->wstawDane(FieldGet("NAZWA_SKR").tekstLub(""), true);
  // The groups after the single fields, each written once by its widget.
  std::set<SlotWpisu> zapisane;
  for (const auto& p : PolaWpisuKsiegowego()) {
    if (!zapisywane(p) || !p.grupa() || !zapisane.insert(p.slot).second) continue;
    if (p.slot == SlotWpisu::StawkiVat) {
      for (const char* n : kSlotyStawek) FieldPut(n, Wartosc(Liczba(0)));
      PoleStawekVAT_->ZapiszZmiany();
    } else if (p.slot == SlotWpisu::Kolumny) {
      zapiszKolumny(PoleKolumn.get());
    } else if (p.slot == SlotWpisu::OznaczeniaSpecjalne) {
      oznaczenia()->zapisz();
    }
  }
}

// A slot's value as the window saves it and compares it with the record.
Wartosc EdycjaWpisu::wartoscSlotu(const PoleWpisuKsiegowego& p) {
  using S = SlotWpisu;
  auto* uv = ustawieniaVat();
  switch (p.slot) {
    case S::Uid: return Wartosc(cUID);
    case S::UidSync: return Wartosc(nUID_SYNC);
    case S::NumerWefo: return Wartosc(numerWefo());
    case S::DataWefo: return Wartosc(dWefoData);
    case S::NumerDokumentu: return Wartosc(numerDokumentu());
    case S::Kontrahent: return Wartosc(kontrahent());
    case S::Konto: return Wartosc(konto());
    case S::TypNajmu: return Wartosc(poleKonta()->nNajemTyp);
    case S::TypWefo: return Wartosc(typWefo());
    case S::DataDokumentu: return Wartosc(dataDokumentu());
    case S::Kolumna: return Wartosc(wartosc(KolumnaPKPiR).calkowitaLub(0));
    case S::DataKsiegowania: {
      const Data ks = poleDaty(DataKsiegowania)->PobierzDana().dataLub();
      return Wartosc(ks.pusta() ? 0 : p.nazwa == "DZIEN" ? ks.dzien() : ks.miesiac());
    }
    case S::DataZdarzenia: return Wartosc(dataZdarzeniaGospodarczego());
    case S::Kup: return Wartosc(Liczba(100) - wartosc(Kup).liczbaLub(0));
    case S::Opis: return Wartosc(opis());
    case S::Uwagi: return wartosc(Uwagi);
    case S::Waluta: return Wartosc(waluta());
    case S::Kurs: return Wartosc(kurs());
    case S::TabelaKursu: return Wartosc(oKurs->pobierzTabele());
    case S::DataTabeliKursu: return Wartosc(oKurs->pobierzDateTabeli());
    case S::KursVat: return Wartosc(kursVAT());
    case S::TabelaKursuVat: return Wartosc(kursVATTabela());
    case S::DataTabeliKursuVat: return Wartosc(kursVatDataTabeli());
    case S::Rejestr: return Wartosc(rodzajRejestru());
    case S::OkresVat: {
      // MIES_VAT and ROK_VAT, and their twins ending in _D and _O.
      const bool miesiac = p.nazwa.rfind("MIES", 0) == 0;
      const bool rodzaj = p.nazwa.size() > 2 && p.nazwa[p.nazwa.size() - 2] == '_';
      if (!rodzaj) return Wartosc(miesiac ? miesiacZaliczeniaDoVAT() : rokZaliczeniaDoVAT());
      const std::string r = p.nazwa.substr(p.nazwa.size() - 1);
      return Wartosc(miesiac ? miesiacZaliczeniaDoVAT(r) : rokZaliczeniaDoVAT(r));
    }
    case S::Brutto: return Wartosc(razem());
    case S::DataSprzedazy: return Wartosc(dataSprzedazy());
    case S::DataDostawy: return Wartosc(dataObowiazkuPodatkowego());
    case S::DataOtrzymania: return Wartosc(dataOtrzymania());
    case S::Korekta: return Wartosc(wartosc(DokumentKorygujacy).logicznaLub(false));
    case S::KasowyPit: return Wartosc(wartosc(KasowyPit).logicznaLub(false));
    case S::BezZdrowotnej: return Wartosc(wartosc(NiePodlegaZdrowotnemu).logicznaLub(false));
    case S::Zdrowotna: return Wartosc(wartosc(KwotaZdrowotnego).liczbaLub(0));
    case S::TypTransakcji: return Wartosc(typTransakcji());
    case S::OznaczenieVat: return wartosc(OznaczenieDokumentu);
    case S::NazwaUslugi: return uv->oNazwaUslugi->PobierzDana();
    case S::BezOdliczenia: return Wartosc(Liczba(100) - uv->oOdliczenieVAT->PobierzDana().liczbaLub(0));
    case S::MaksOdliczenia: return Wartosc(nMaxOdl);
    case S::NieKup: return Wartosc(uv->oNieZaliczajDoKup->PobierzDana().logicznaLub(false));
    case S::ZlyDlug: return Wartosc(uv->pobierzDateDoZlegoDlugu());
    case S::Notatki: return wartosc(Notatki);
    case S::OpisKdbr: return wartosc(OpisKDBR);
    case S::PozaSprzedazaOgolem: {
      const bool wSprzedazy = uv->oUwzgledniajWSprzedazyOgolem ? uv->oUwzgledniajWSprzedazyOgolem->PobierzDana().logicznaLub(true) : true;
      return Wartosc(!wSprzedazy);
    }
    case S::RodzajRozliczenia: return Wartosc(rodzajRozliczenia());
    case S::FormaPlatnosci: return wartosc(FormaPlatnosci);
    case S::TerminPlatnosci: return Wartosc(wartosc(TerminPlatnosci).dataLub());
    case S::DoZaplaty: return Wartosc(doZaplaty());
    case S::Zaplacono: return Wartosc(wartosc(Zaplacono).liczbaLub(0));
    case S::NumerEwidencji: return Wartosc(numerEwidencji);
    case S::Zalacznik: return Wartosc(saZalaczniki());
    case S::Brak:
    case S::StawkiVat:
    case S::Kolumny:
    case S::OznaczeniaSpecjalne:
    case S::Nip:
    case S::NazwaPelna:
    case S::Adres:
      break;
  }
  throw BladProgramu("Pole " + p.nazwa + " nie ma w oknie wpisu wartości do zapisania.");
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
  const bool zVat = rodzajRejestru() != 0;
  std::set<SlotWpisu> porownane;
  for (const auto& p : PolaWpisuKsiegowego()) {
    if (!(p.ma(PoleWpisuKsiegowego::Porownywane) || (zVat && p.ma(PoleWpisuKsiegowego::PorownywaneZVat))) || !maSlot(p.slot)) continue;
    switch (p.porownanie) {
      case PoleWpisuKsiegowego::Przyciete:
        if (tekst(p.nazwa) != AllTrim(wartoscSlotu(p).tekstLub(""))) return zmiana(p.nazwa);
        break;
      case PoleWpisuKsiegowego::Typowo:
        if (rozne(rekordu(p.nazwa), wartoscSlotu(p))) return zmiana(p.nazwa);
        break;
      case PoleWpisuKsiegowego::Grupa:
      case PoleWpisuKsiegowego::Wlasne:
        if (porownane.insert(p.slot).second)
          if (auto co = zmienionySlot(p)) return zmiana(*co);
        break;
    }
  }
  return !wpisPowtorzony().empty();
}

// A group's or a slot's own comparison: what the trace names when changed.
std::optional<std::string> EdycjaWpisu::zmienionySlot(const PoleWpisuKsiegowego& p) {
  switch (p.slot) {
    case SlotWpisu::Kontrahent:
      if (poleKlienta()->saZmiany() || rozne(rekordu(p.nazwa), wartoscSlotu(p))) return p.nazwa;
      break;
    case SlotWpisu::NumerWefo:
      // The number the form shows, and the one the document was given.
      if (tekst(p.nazwa) != numerWefo() || tekst(p.nazwa) != AllTrim(cWefoRef)) return p.nazwa;
      break;
    case SlotWpisu::Nip:
      if (AllTrim(tekst("NIP_KOD") + tekst("NIP")) != AllTrim(nip())) return "NIP";
      break;
    case SlotWpisu::StawkiVat:
      if (PoleStawekVAT_->SaZmiany()) return "VAT";
      break;
    case SlotWpisu::Kolumny:
      if (saZmianyKolumn(PoleKolumn.get())) return "K_n";
      break;
    case SlotWpisu::OznaczeniaSpecjalne:
      if (oznaczenia()->saZmiany()) return "GTU";
      break;
    default:
      throw BladProgramu("Pole " + p.nazwa + " nie ma w oknie wpisu własnego porównania.");
  }
  return std::nullopt;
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
    // A sale delivered before its invoice: its revenue's day is the delivery (art. 14 ust. 1c ustawy o PIT).
    const Data s = rodzajRejestru() == 1 ? ustawieniaVat()->pobierzDateSprzedazy() : Data();
    pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(!s.pusta() && s < d ? s : d), true);
    dataZdarzeniaDomyslna_ = wartosc(DataZdarzeniaGospodarczego);
  }
  ustawieniaVat()->przeliczObowiazek();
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
  auto* uv = ustawieniaVat();
  // A sale's revenue arises on its delivery, the sale date, when that came first.
  if (rodzajRejestru() == 1 && uv) wczesniejsza(uv->pobierzDateSprzedazy());
  // A tax point still at the new entry's default is none of the document's own.
  if (rodzajRejestru() != 0 && uv && !uv->domyslna(uv->oDataObowiazkuPodatkowego.get())) wczesniejsza(dataObowiazkuPodatkowego());
  return d;
}

// An intra-Community supply or acquisition converts its VAT base at the
// rate before its tax point, the invoice's day no later than the 15th of the
// next month (art. 31a ust. 1, art. 20 ust. 1 and 5 ustawy o VAT), whatever
// day the goods went; revenue still takes the rate before the delivery.
// Other documents' tax point is their delivery, which the book's rate
// already follows.
Data EdycjaWpisu::dataKursuVat() const {
  auto* uv = ustawieniaVat();
  if (!uv || !obowiazekWewnatrzwspolnotowy(typTransakcji(), rodzajRejestru())) return dataKursu();
  Data obowiazek = dataObowiazkuPodatkowego();
  if (obowiazek.pusta()) obowiazek = uv->obowiazekZDat();
  return dzienKursuVat(obowiazek, dataDokumentu());
}

void EdycjaWpisu::zmianaDatyKsiegowania() {
  int rok = rokKsiegowy();
  utworzKolumny(PoleKolumn.get(), rok);
  zaleznosciDat(wartosc(DataKsiegowania).dataLub(), kDataKsiegowania);
}

void EdycjaWpisu::zmianaDatyZdarzeniaGospodarczego() {
  zaleznosciDat(dataZdarzeniaGospodarczego(), kDataZdarzenia);
  ustawieniaVat()->przeliczObowiazek();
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
