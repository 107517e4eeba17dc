// The editor's construction, its form and the one-entry computation.
#include "EdycjaWpisu.h"

#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
BlokPtr wartoscBloku(std::function<Wartosc()> f) {
  return UtworzBlok([f = std::move(f)](Argumenty) { return f(); });
}

std::shared_ptr<Napis> etykieta(Kontrolka* r, Punkt p, const std::string& t) {
  auto n = Nowy<Napis>(r, p, t);
  n->create();
  return n;
}

// With no company open the form offers what a VAT payer has.
bool podatnikVat() { return !UstawieniaFirmyRoku::firmaOtwarta() || UstawieniaFirmyRoku::podatnikVatWRoku(); }

// The date on `dzien` of the month of `wzor`, moved to the month's last day
// when the month is shorter (so that no impossible date is ever built).
Data dzienWMiesiacu(int rok, int miesiac, int dzien) {
  if (rok <= 0 || miesiac < 1 || miesiac > 12) return {};
  return Data(rok, miesiac, std::clamp(dzien, 1, Data::dniWMiesiacu(rok, miesiac)));
}
}  // namespace

// Wide enough for the register's and the transaction's longest names whole.
EdycjaWpisu::EdycjaWpisu() : OknoEdycji(nullptr, {880, 640}) {}

bool EdycjaWpisu::init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p, Data data) {
  if (!lMozliwoscOdksiegowania) lMozliwoscOdksiegowania = false;
  if (!lPodglad) lPodglad = false;
  if (!lEdycjaZaksiegowanegoDokumentu) lEdycjaZaksiegowanegoDokumentu = false;
  if (!lPozwalajZaksiegowacDokument) lPozwalajZaksiegowacDokument = true;
  if (data.pusta()) {
    if (rekord == 0) {
      // Without an accounting period (no company open) there is no default date.
      data = dzienWMiesiacu(RokKsiegowy(), MiesiacKsiegowy(), 1);
    } else if (obszar) {
      KontekstZbioru k;
      obszar->idzDoRekordu(rekord);
      obszar->wybierz();
      data = FunkcjeKsiegowe::dataKsiegowania();
    }
  }
  dData = data;
  ustawDomyslneWartosciPol();
  // A new entry without a table of the caller's goes into the entered documents.
  if (!obszar && cWewnetrznyZbior.empty()) cWewnetrznyZbior = "WPISY";
  // A copy is filled from its source, then made a new document before it is saved as a new record.
  bool klon = lKlonowanie;
  lKlonowanie = false;
  bool ok = OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
  if (klon) {
    UaktualnijPolaDlaKlonowania();
    Rekord = 0;
    lKlonowanie = true;
  }
  // The bookkeeper starts typing at the partner.
  if (ok && !lUkryj && status() == 1 && pole(Kontrahent) && pole(Kontrahent)->isEnabled()) pole(Kontrahent)->setInputFocus();
  return ok;
}

bool EdycjaWpisu::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  return init(tytul, std::move(obszar), rekord, p);
}

void EdycjaWpisu::ustawDomyslneWartosciPol() {
  cNumerDokumentu.clear();
  cPESEL.clear();
  nWartoscRozrachunku.reset();
  nDoZaplatyWPU.reset();
  dDataDokumentu = dDataFaktury = Data();
  lFaktura.reset();
  nWartoscZaplaty.reset();
  cFormaZaplaty.reset();
  dTerminZaplaty.reset();
  nTypTransakcji.reset();
  lDotyczyOkresuZamknietego = lDotyczyOkresuZawieszonego = lWewnetrznyZbiorZInnegoRoku = false;
  cUID.clear();
  nUID_SYNC = 0;
  cWefoRef.clear();
  dWefoData = dWefoDataFaktury = Data();
  lRyczalt = UstawieniaFirmyRoku::ryczaltWRoku();
  lOznaczeniaSpecjalneVATZKonta = true;
}

void EdycjaWpisu::show() {
  OknoEdycji::show();
  if (oGrupaZakladek) oGrupaZakladek->invalidateRect();
}

void EdycjaWpisu::wybierzObszar() const {
  if (WorkSpace) WorkSpace->wybierz();
}

ZrodloPol& EdycjaWpisu::rekordWpisu() const {
  if (rekordKopii_) return *rekordKopii_;
  if (!WorkSpace) throw BladProgramu("Okno dokumentu nie ma rekordu.");
  return *WorkSpace;
}

Wartosc EdycjaWpisu::wartosc(int slot) const {
  auto* p = pole(slot);
  return p ? p->PobierzDana() : Wartosc();
}

PoleUstawienVat* EdycjaWpisu::ustawieniaVat() const { return PoleJako<PoleUstawienVat>(UstawieniaVat); }

bool EdycjaWpisu::zRekordem(const std::string& co, const std::function<void()>& krok) {
  KontekstZbioru kontekst;
  if (!PolaWypelnioneProcentowe()) return false;
  OTWORZZBIOR("WPISYT", Wartosc(0), Wartosc(), Wartosc(false));
  RECAPPEND(Wartosc(true));
  // The panels write into the work copy, not the edited entry.
  struct Kopia {
    ZrodloPol*& r;
    ~Kopia() { r = nullptr; }
  } kopia{rekordKopii_ = &RekordObszaru(WybranyObszar())};
  auto wirtualny = std::make_shared<WirtualnyDokument>();
  zapiszRekord();
  if (auto* k = dynamic_cast<PoleKolumnPKPiR*>(PoleKolumn.get())) k->ZapiszZmiany(true);
  else if (auto* r = dynamic_cast<PoleKolumnRyczaltu*>(PoleKolumn.get())) r->ZapiszZmiany(true);
  if (!(co == "PKPiR" && FieldGet("KUP").logicznaLub(false))) wirtualny->obliczBezOdliczen();
  if (krok) krok();
  ZamknijZbior();
  return true;
}

bool EdycjaWpisu::dodajMozliwoscOdksiegowania() {
  if (status() != 1) return false;
  dodajMalyPrzycisk("Odksięguj", akcja([this] {
                      auto* obszar = dynamic_cast<ZrodloObszaru*>(WorkSpace.get());
                      if (PlanDziennika::odKsieguj(obszar ? obszar->obszar() : 0)) destroy();
                    }),
                    Wartosc(PomocOdksiegowania));
  return true;
}

// ---------------------------------------------------------------- the form

void EdycjaWpisu::TworzPola() {
  numerEwidencji = Ewidencje::Brak;
  if (Ewidencje::EwidencjeAktywne()) numerEwidencji = Ewidencje::NumerEwidencji();
  ostatniNumerEwidencji = 0;
  KluczPowtarzalny = true;
  MoznaWprowadzicKolejny = true;
  PozycjaKlucza = NumerDokumentu;
  PierwszePole = Kontrahent;
  lNiePodlegaRozliczeniu = lTylkoRozliczenie = false;
  lMoznaZmienicRodzajRejestru = lMoznaZmienicKolumnePKPiR = true;
  lWprowadzDowodWewnetrzny = lDotyczyOkresuZamknietego = lDotyczyOkresuZawieszonego = false;
  const bool wVat = podatnikVat();
  if (!wVat && !UstawieniaFirmyRoku::rejestryVatBezPodatnika()) lMoznaZmienicRodzajRejestru = false;
  rozmiarPol(60);
  Dodatek.assign(9, nullptr);
  aNapis.assign(2, nullptr);
  tworzLewaKolumne();
  tworzRozrachunki();
  tworzPrawaKolumne();
  tworzZakladki();
  tworzPoOdliczeniach();

  // Closing steps.
  if (!wVat) ustawieniaVat()->hide();
  // A company keeping no VAT register has no VAT document marking and no
  // VAT deductions to view: those stay off its form (the register field stays).
  if (!wVat && !UstawieniaFirmyRoku::rejestryVatBezPodatnika()) {
    if (oznaczenieNapis_) oznaczenieNapis_->hide();
    Pole(OznaczenieDokumentu)->hide();
    Pole(PoOdliczeniach)->hide();
  }
  poprawnoscDaty();
  dodajMalyPrzycisk("OCR", akcja([this] { ocr(); }), Wartosc("Naciśnij jeśli chcesz odczytać dokument przy użyciu systemu OCR"));
  if (Ewidencje::EwidencjeAktywne())
    dodajMalyPrzycisk("Ewidencja", akcja([this] {
                        ostatniNumerEwidencji = numerEwidencji;
                        if (auto n = Ewidencje::wybierz(numerEwidencji)) numerEwidencji = *n;
                      }),
                      Wartosc(PomocEwidencji));
  if (lMozliwoscOdksiegowania.value_or(false)) dodajMozliwoscOdksiegowania();
  dodajZalaczniki(this, Wartosc(), "Dokument ksiegowy", true, wartoscBloku([this] { return Wartosc(identyfikatorDokumentu()); }));

  // The bottom buttons come last, so that Tab from the last field of the form reaches "Zapisz".
  for (auto& p : Przyciski) p->destroy();
  auto zapisz = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{120, 26}, "Zapisz");
  zapisz->ustawSlot("activate", UtworzBlok([this](Argumenty) { return Wartosc(Ok()); }));
  zapisz->ustawSkrotKlawiszowy(klawisz::CtrlS);
  zapisz->pokazSkrot = true;
  zapisz->create();
  // A preview saves nothing: its button says so rather than doing nothing.
  if (podglad()) zapisz->disable();
  auto anuluj = utworz<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{100, 26}, "Anuluj");
  anuluj->ustawSlot("activate", akcja([this] { zamknijNaZadanie(); }));
  auto drukuj = utworz<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  drukuj->ustawSkrotKlawiszowy(klawisz::F(5));
  drukuj->helpLink = Wartosc(PomocDrukowania);
  drukuj->ustawSlot("activate", akcja([this] { this->drukuj(); }));
  Przyciski = {zapisz, anuluj, drukuj};
  organizujPrzyciski();
}

void EdycjaWpisu::tworzLewaKolumne() {
  Kontrolka* a = drawingArea();
  const UstawieniaFirmyRoku firma = UstawieniaFirmyRoku::wczytaj();
  auto uloz = [&](int slot, std::shared_ptr<::Pole> p, const std::string& napis, const Wartosc& pomoc = Wartosc()) {
    p->etykieta = napis;
    p->create(pomoc);
    ustawPole(slot, p);
    return p;
  };
  auto dzisWOkresie = [] {
    return dzienWMiesiacu(RokKsiegowy(), MiesiacKsiegowy(), Zegar::dzis().dzien());
  };

  // The first rows' fields right of their longest caption ("Konto księgowe").
  etykieta(a, {10, 580}, "Kontrahent");
  auto klient = Nowy<PoleKlienta>(a, Punkt{105, 580}, Rozmiar{260, 20});
  klient->daneEdytowalne = true;
  klient->wizytowka = true;
  klient->dlugaNazwa = PoleKlienta::DlugaNazwa::PytajIZachowajWDokumencie;
  uloz(Kontrahent, klient, "Kontrahent", Wartosc(PomocKontrahenta))->wymagane();
  klient->ustawSlot("itemSelected", akcja([this] { zmianaKontrahenta(); }));
  klient->ustawSlot("bDaneZmienione", akcja([this] { zmianaDanychKontrahenta(); }));
  // Each text field takes what its field of the record keeps, no more.
  uloz(NazwaPelna, Nowy<PoleTekstowe>(a, Punkt{105, 550}, Rozmiar{160, 20}, XDLLENGTH("WPISY", "NAZWA_PEL")), "Nazwa pełna")->disable();
  uloz(Nip, Nowy<PoleNIPUproste>(a, Punkt{270, 550}), "NIP", Wartosc(PomocNip))->disable();
  uloz(Adres, Nowy<PoleTekstowe>(a, Punkt{105, 520}, Rozmiar{265, 20}, XDLLENGTH("WPISY", "ADRES")), "Adres")->disable();

  bool powrot = firma.powrotNaKsiege && !dData.pusta() && dData >= FunkcjeKsiegowe::dataPowrotuNaPKPiR();
  etykieta(a, {10, 490}, "Konto księgowe");
  auto konto = Nowy<PoleKontaKsiegowego>(a, Punkt{105, 490}, Rozmiar{260, 20}, powrot ? "KONTAK2" : "");
  uloz(KontoKsiegowe, konto, "Konto księgowe", Wartosc(PomocKontaKsiegowego))->wymagane();
  konto->ustawSlot("itemSelected", akcja([this] { ZmianaKonta(); }));

  // The document's own number and dates right after the account, as they
  // are typed from the paper; its e-invoice number after them, not between
  // the account and the number, where the number would be typed into it.
  etykieta(a, {10, 460}, "Numer dokumentu");
  uloz(NumerDokumentu, Nowy<PoleTekstowe>(a, Punkt{140, 460}, Rozmiar{230, 20}, XDLLENGTH("WPISY", "NUMER_DOK")), "Numer dokumentu", Wartosc(PomocNumeruDokumentu))->wymagane();
  etykieta(a, {10, 430}, "Data dokumentu");
  auto dataDok = uloz(DataDokumentu, Nowy<PoleDaty>(a, Punkt{140, 430}), "Data dokumentu", Wartosc(PomocDaty));
  dataDok->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyDokumentu(); }));
  uloz(DokumentKorygujacy, Nowy<PoleZaznaczenia>(a, Punkt{255, 430}, "Dok. korygujący"), "Dok. korygujący", Wartosc(PomocKorekty));

  etykieta(a, {10, 400}, "Data zdarzenia gosp.");
  auto zdarzenie = uloz(DataZdarzeniaGospodarczego, Nowy<PoleDaty>(a, Punkt{140, 400}), "Data zdarzenia gosp.", Wartosc(PomocDatyZdarzenia));
  zdarzenie->UstawDana(dzisWOkresie());
  zdarzenie->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyZdarzeniaGospodarczego(); }));
  if (firma.kasowyPIT) {
    auto kasowy = uloz(KasowyPit, Nowy<PoleZaznaczenia>(a, Punkt{255, 400}, "Kasowy PIT"), "Kasowy PIT");
    kasowy->UstawDana(Wartosc(true));
    kasowy->ustawSlot("selected", akcja([this] { ZmianaKasowyPIT(); }));
    auto uwaga = Nowy<Napis>(a, LayoutManager::flowPos(*kasowy), "!");
    uwaga->create();
    uwaga->hide();
    ustawPole(UwagaKasowegoPit, uwaga);
  }

  etykieta(a, {10, 370}, "Numer Wefo");
  int potrzeba = jakBardzoPotrzebujemyWefo();
  if (potrzeba >= 1) {
    auto typ = Nowy<PoleTypuDokumentuWefo>(a, Punkt{105, 370}, Rozmiar{82, 20});
    uloz(TypWefo, typ, "Typ Wefo");
    if (potrzeba >= 2) typ->wymagane();
    typ->ustawSlot("itemSelected", akcja([this] { zmianaTypuDokumentuWefo(); }));
  }
  // Beside the type's box, with its arrow, not under it.
  auto wefo = uloz(NumerWefo, Nowy<PoleTekstowe>(a, Punkt{192, 370}, Rozmiar{178, 20}, XDLLENGTH("WPISY", "WEFO_REF")), "Numer Wefo");
  if (RokKsiegowy() < 2026) wefo->disable();
  wefo->ustawSlot("bZmiana", akcja([this] { cWefoRef = numerWefo(); }));

  lRyczalt = UstawieniaFirmyRoku::ryczaltWRoku();
  if (powrot) lRyczalt = false;
  etykieta(a, {10, 340}, PoleKsiegi::napis(lRyczalt));
  auto ksiega = uloz(KolumnaPKPiR, Nowy<PoleKsiegi>(a, Punkt{140, 340}, Rozmiar{230, 20}, lRyczalt), PoleKsiegi::napis(lRyczalt));
  ksiega->UstawDana(Wartosc(0));
  ksiega->disable();
  ksiega->ustawSlot("itemSelected", akcja([this] { ZmianaKsiegi(); }));

  etykieta(a, {10, 310}, "Data księgowania");
  auto ksiegowanie = Nowy<PoleDaty>(a, Punkt{140, 310});
  uloz(DataKsiegowania, ksiegowanie, "Data księgowania");
  ksiegowanie->UstawDana(dzisWOkresie());
  ksiegowanie->pole(PoleDaty::Rok).disable();
  ksiegowanie->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyKsiegowania(); }));
  // A picture button says by its sign and hint what it does.
  oZmianaBlokadyRokuKsiegowego = Nowy<PrzyciskGraficzny>(a, Punkt{255, 310}, Rozmiar{20, 20}, Wartosc(ikony::Zamknij));
  // In the Tab order after the date, before the tax-cost share ("KUP").
  oZmianaBlokadyRokuKsiegowego->ustawNapis("✎");
  oZmianaBlokadyRokuKsiegowego->helpLink = Wartosc("Odblokuj albo zablokuj zmianę roku w dacie księgowania");
  oZmianaBlokadyRokuKsiegowego->create();
  oZmianaBlokadyRokuKsiegowego->ustawSlot("activate", akcja([this] { zmianaBlokadyRokuKsiegowego(); }));
  // Shown with its caption for a cost column of the book (ZmianaKsiegi); the
  // lump sum has no tax costs.
  oNapisKup = etykieta(a, {280, 310}, "KUP");
  auto kup = Nowy<PoleZlotowki>(a, Punkt{305, 310}, Rozmiar{45, 20}, "%");
  kup->Ustaw(3, 2, false);
  uloz(Kup, kup, "KUP", Wartosc("Podaj % zaliczenia do Kosztów Uzyskania Przychodów"));
  kup->UstawDana(Wartosc(Liczba(100)));
  kup->disable();
  if (lRyczalt) {
    oNapisKup->hide();
    kup->hide();
  }
  kup->ustawSlot("bZmiana", akcja([this] { WlaczeniePol(); }));

  etykieta(a, {10, 280}, "Opis zdarzenia gosp.");
  auto opis = uloz(OpisZdarzeniaGospodarczego, Nowy<PoleOpisuZdarzenia>(a, Punkt{140, 280}, Rozmiar{210, 20}), "Opis zdarzenia gosp.", Wartosc(PomocOpisuZdarzenia));
  opis->ustawSlot("itemSelected", akcja([this](Argumenty x) { zmianaOpisuZdarzeniaGospodarczego(arg(x, 1), arg(x, 0)); }));
  opis->ustawSlot("bZmiana", akcja([this](Argumenty x) { zmianaOpisuZdarzeniaGospodarczego(arg(x, 0), arg(x, 1)); }));
  etykieta(a, {10, 250}, "Uwagi");
  uloz(Uwagi, Nowy<PoleUwag>(a, Punkt{140, 250}, Rozmiar{210, 20}), "Uwagi", Wartosc(PomocUwag));
  aNapis[1] = etykieta(a, {10, 220}, "Notatki");
  uloz(Notatki, Nowy<PoleOpisu>(a, Punkt{140, 200}, Rozmiar{230, 40}), "Notatki", Wartosc(PomocNotatek));
  aNapis[0] = etykieta(a, {10, 220}, "Opis KDBR");
  aNapis[0]->hide();
  auto kdbr = uloz(OpisKDBR, Nowy<PoleOpisu>(a, Punkt{140, 200}, Rozmiar{230, 40}), "Opis KDBR", Wartosc(PomocOpisuKDBR));
  kdbr->hide();
  kdbr->disable();
}

void EdycjaWpisu::tworzRozrachunki() {
  Kontrolka* a = drawingArea();
  auto uloz = [&](int slot, std::shared_ptr<::Pole> p, const std::string& napis, const Wartosc& pomoc = Wartosc()) {
    p->etykieta = napis;
    p->create(pomoc);
    ustawPole(slot, p);
    return p;
  };
  etykieta(a, {10, 170}, "Rodzaj rozrachunku");
  auto rodzaj = Nowy<PoleZwijane>(a, Punkt{140, 170}, Rozmiar{230, 20});
  for (const char* n : {"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"}) rodzaj->addItem(n);
  uloz(RodzajRozrachunku, rodzaj, "Rodzaj rozrachunku", Wartosc(PomocRozrachunku));
  rodzaj->UstawDana(Wartosc("Nie podlega rozrachunkom"));
  rodzaj->ustawSlot("itemSelected", akcja([this] { zmianaRozliczenia(); }));

  etykieta(a, {10, 140}, "Forma płatności");
  auto forma = uloz(FormaPlatnosci, Nowy<PoleFormyZaplaty>(a, Punkt{140, 140}, Rozmiar{210, 20}), "Forma płatności", Wartosc(PomocFormyPlatnosci));
  forma->disable();
  forma->ustawSlot("itemSelected", akcja([this] { zmianaFormyPlatnosci(true); }));

  etykieta(a, {10, 110}, "Do zapłaty");
  auto doZapl = Nowy<PoleZlotowki>(a, Punkt{140, 110}, Rozmiar{90, 20}, "zł");
  doZapl->Ustaw(8, 2, true);
  uloz(DoZaplaty, doZapl, "Do zapłaty");
  doZapl->UstawDana(Wartosc(Liczba(0)));
  doZapl->disable();
  doZapl->ustawSlot("bZmiana", akcja([this] { zmianaDoZaplaty(); }));

  etykieta(a, {255, 110}, "Waluta");
  oWaluta = Nowy<PoleWaluty>(a, Punkt{300, 110}, Rozmiar{56, 20});
  uloz(Waluta, oWaluta, "Waluta", Wartosc(PomocWaluty));
  oWaluta->ustawSlot("itemSelected", akcja([this] { zmianaWaluty(true); }));
  oWaluta->ustawSlot("killInputFocus", akcja([this] { zmianaWaluty(false); }));
  auto przelicz = Nowy<PrzyciskGraficzny>(a, Punkt{358, 110}, Rozmiar{20, 20}, Wartosc(ikony::Faktura));
  przelicz->ustawNapis("zł");
  przelicz->helpLink = Wartosc("Przelicz kwotę do zapłaty według kursu waluty");
  przelicz->create();
  przelicz->ustawSlot("activate", akcja([this] { przeliczKwoteWWalucie(); }));

  auto napisKursu = etykieta(a, {260, 80}, "Kurs");
  napisKursu->hide();
  ustawPole(NapisKursu, napisKursu);
  oKurs = Nowy<PoleKursu>(a, Punkt{310, 80}, Rozmiar{60, 20}, Wartosc(ObiektPtr(Pole_[Waluta])), Wartosc(ObiektPtr(Pole_[DataDokumentu])),
                          Wartosc(ObiektPtr(Pole_[DataZdarzeniaGospodarczego])));
  uloz(Kurs, oKurs, "Kurs", Wartosc(PomocKursu));
  oKurs->hide();
  oKurs->ustawSlot("bZmiana", akcja([this] { zmianaKursu(); }));
  auto napisKursuVat = etykieta(a, {260, 50}, "Kurs VAT");
  napisKursuVat->hide();
  ustawPole(NapisKursuVat, napisKursuVat);
  oKursVAT = Nowy<PoleKursu>(a, Punkt{310, 50}, Rozmiar{60, 20}, Wartosc(ObiektPtr(Pole_[Waluta])), Wartosc(ObiektPtr(Pole_[DataDokumentu])),
                             Wartosc(ObiektPtr(Pole_[DataZdarzeniaGospodarczego])));
  uloz(KursVat, oKursVAT, "Kurs VAT", Wartosc(PomocKursu));
  // Both rates are looked up for the entry's own rate date, which the tax point joins.
  oKurs->xData = Wartosc(wartoscBloku([this] { return Wartosc(dataKursu()); }));
  oKursVAT->xData = Wartosc(wartoscBloku([this] { return Wartosc(dataKursuVat()); }));
  oKursVAT->hide();
  oKursVAT->ustawSlot("bZmiana", akcja([this] { zmianaKursuVAT(); }));

  etykieta(a, {10, 80}, "Termin płatności");
  uloz(TerminPlatnosci, Nowy<PoleDaty>(a, Punkt{140, 80}), "Termin płatności", Wartosc(PomocDaty))->disable();

  etykieta(a, {10, 50}, "Zapłacono");
  int x = 140;
  if (podglad()) {
    // The payments button belongs to the settlement module; without it the field keeps its place.
    if (auto* k = Rejestr::instancja().klasa("PrzyciskZaplat")) {
      std::vector<Wartosc> a = {Wartosc(drawingArea()->shared_from_this()), Wartosc2(140, 50), Wartosc2(20, 20)};
      oZaplaty = std::dynamic_pointer_cast<Kontrolka>(k->nowy(a));
    }
    x = 160;
  }
  auto zaplacono = Nowy<PoleZlotowki>(a, Punkt{x, 50}, Rozmiar{230 - x, 20}, "zł");
  zaplacono->Ustaw(8, 2, true);
  uloz(Zaplacono, zaplacono, "Zapłacono", Wartosc(PomocZaplaty))->disable();
  zaplacono->ustawSlot("bZmiana", akcja([this] { zmianaZaplacono(); }));
  auto calosc = uloz(RozliczCalosc, Nowy<PoleZaznaczenia>(a, Punkt{260, 50}, "Rozlicz całość"), "Rozlicz całość", Wartosc(PomocRozliczeniaCalosci));
  calosc->disable();
  calosc->cargo = Wartosc2(calosc->currentSize().szer, calosc->currentSize().wys);
  calosc->ustawSlot("selected", akcja([this] { zmianaRozliczCalosc(); }));
}

void EdycjaWpisu::tworzPrawaKolumne() {
  Kontrolka* a = drawingArea();
  // Fields right of the captions' 75 pixels, as wide as the longest register or transaction.
  etykieta(a, {395, 580}, "Rejestr VAT");
  auto rejestr = Nowy<PoleRejestru>(a, Punkt{470, 580}, Rozmiar{400, 20});
  rejestr->etykieta = "Rejestr VAT";
  rejestr->ustawSlot("bKsiega", wartoscBloku([this] { return wartosc(KolumnaPKPiR); }));
  rejestr->ustawSlot("bRyczalt", wartoscBloku([this] { return Wartosc(lRyczalt); }));
  rejestr->ustawSlot("bSymbol", wartoscBloku([this] { return Wartosc(cSymbol); }));
  rejestr->ustawSlot("bSamochod", wartoscBloku([this] { return Wartosc(poleKonta() && poleKonta()->lSamochod); }));
  rejestr->ustawSlot("bRejestr", wartoscBloku([this] { return Wartosc(poleKonta() ? poleKonta()->nRejestr : 0); }));
  rejestr->ustawSlot("bMoznaZmienicRodzajRejestru", wartoscBloku([this] { return Wartosc(lMoznaZmienicRodzajRejestru); }));
  rejestr->ustawSlot("zmianaRodzajuRejestru", akcja([this] { ZmianaRodzajuRejestru(); }));
  rejestr->create(Wartosc(PomocRejestruVat));
  ustawPole(RejestrVat, rejestr);

  etykieta(a, {395, 550}, "Transakcja");
  auto typ = Nowy<PoleTypuTransakcji>(a, Punkt{470, 550}, Rozmiar{400, 20});
  typ->etykieta = "Transakcja";
  typ->create(Wartosc(PomocTransakcji));
  // Chosen by the user, the type brings the input VAT month of its own rule.
  typ->ustawSlot("itemSelected", akcja([this] {
                   zmianaTypuTransakcji();
                   ustawieniaVat()->przeliczMiesiacOdliczenia();
                 }));
  ustawPole(Transakcja, typ);

  oznaczenieNapis_ = etykieta(a, {395, 520}, "Ozn. dok.");
  auto ozn = Nowy<PoleOznaczeniaDokumentuVAT>(a, Punkt{470, 520}, Rozmiar{150, 20});
  ozn->etykieta = "Ozn. dok.";
  ozn->create(Wartosc("Wybierz typ dokumentu"));
  ozn->disable();
  ustawPole(OznaczenieDokumentu, ozn);
  auto specjalne = Nowy<PrzyciskOznaczenSpecjalnychVAT>(a, Punkt{625, 520}, Rozmiar{155, 20});
  specjalne->disable();
  specjalne->ustawSlot("bZmiana", akcja([this] {
                         ustawieniaVat()->ustawWidocznosc();
                         ZmianaOstrzezeniaKasowegoPIT();
                       }));
  ustawPole(OznaczeniaSpecjalne, specjalne);

  auto ustawienia = Nowy<PoleUstawienVat>(a, Punkt{395, 400}, Rozmiar{390, 112});
  ustawienia->bMiesiacKsiegowy = wartoscBloku([this] { return Wartosc(miesiacKsiegowy()); });
  ustawienia->bRodzajRejestru = wartoscBloku([this] { return Wartosc(rodzajRejestru()); });
  ustawienia->bTypTransakcji = wartoscBloku([this] { return Wartosc(typTransakcji()); });
  ustawienia->bZlyDlug = wartoscBloku([this] { return Wartosc(zlyDlug()); });
  ustawienia->bZmianaDatyObowiazkuPodatkowego = akcja([this] {
    // A sale's revenue arises on the delivery (art. 14 ust. 1c ustawy o PIT):
    // an event date still at its default goes to a sale date before the invoice.
    if (rodzajRejestru() == 1 && dataZdarzeniaDomyslna_ && wartosc(DataZdarzeniaGospodarczego) == *dataZdarzeniaDomyslna_) {
      const Data d = dataDokumentu(), s = ustawieniaVat()->pobierzDateSprzedazy();
      const Data nowa = !s.pusta() && !d.pusta() && s < d ? s : d;
      if (!nowa.pusta() && nowa != dataZdarzeniaGospodarczego()) {
        pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(nowa), true);
        dataZdarzeniaDomyslna_ = wartosc(DataZdarzeniaGospodarczego);
      }
    }
    zmianaWaluty(true);
  });
  ustawienia->bDataDokumentu = [this] { return dataDokumentu(); };
  ustawienia->bDataZdarzenia = [this] { return dataZdarzeniaGospodarczego(); };
  ustawienia->create();
  ustawPole(UstawieniaVat, ustawienia);
  typ->oNazwaUsl = ustawienia->oNazwaUslugi.get();

}

// In the bottom row's free left end (the buttons stand at the right), made
// after the pages and "Razem" so that Tab reaches it where the eye does.
void EdycjaWpisu::tworzPoOdliczeniach() {
  Kontrolka* a = drawingArea();
  auto odliczenia = Nowy<PoleZaznaczenia>(a, Punkt{10, 10}, "po odliczeniach");
  bool bezPrzelacznika = !lMozliwoscOdksiegowania.value_or(false) && podglad();
  if (bezPrzelacznika) odliczenia->hide();
  odliczenia->create();
  if (bezPrzelacznika) {
    odliczenia->disable();
  } else {
    odliczenia->ustawSlot("selected", akcja([this] {
                            Wartosc ja(self());
                            bool tak = wartosc(PoOdliczeniach).logicznaLub(false);
                            PoleKolumn->pokazOdliczenia(tak, ja);
                            PoleStawekVAT_->pokazOdliczenia(tak, ja);
                          }));
  }
  ustawPole(PoOdliczeniach, odliczenia);
  nMaxOdl = Liczba(0);
}

void EdycjaWpisu::tworzZakladki() {
  Kontrolka* a = drawingArea();
  const int wysokosc = 400 - 65;
  oGrupaZakladek = utworz<GrupaZakladek>(a, Punkt{385, 75}, Rozmiar{410, 320});
  auto vat = oGrupaZakladek->dodajZakladke("VAT");
  auto kolumny = oGrupaZakladek->dodajZakladke(lRyczalt ? "Ryczałt" : "PKPiR");
  auto zdrowotne = oGrupaZakladek->dodajZakladke("Zdrowotne");
  oGrupaZakladek->wybierz(podatnikVat() ? 1 : 2);
  // A company that keeps no VAT registers is not offered their amounts.
  if (!ZakresFirmy::vat()) oGrupaZakladek->ukryjZakladke(1);

  PoleStawekVAT_ = Nowy<PoleStawekVAT>(vat.get(), Punkt{2, 2}, Rozmiar{405, 292},
                                       wartoscBloku([this] { return Wartosc(ustawieniaVat()->pobierzDateZaliczeniaDoVatSprzedazy()); }),
                                       wartoscBloku([this] { return Wartosc(waluta()); }));
  PoleStawekVAT_->bSumuj = akcja([this] { Sumuj(); });
  PoleStawekVAT_->bTypTransakcji = wartoscBloku([this] { return Wartosc(typTransakcji()); });
  PoleStawekVAT_->bKraj = wartoscBloku([this] { return Wartosc(poleKlienta() ? poleKlienta()->kraj() : std::string()); });
  PoleStawekVAT_->skrotKlawiszowyPanelu = klawisz::CtrlQ;
  PoleStawekVAT_->rekordWpisu.ustaw([this]() -> ZrodloPol& { return rekordWpisu(); });
  if (lRyczalt) {
    PoleKolumn = Nowy<PoleKolumnRyczaltu>(kolumny.get(), Punkt{2, 2}, Rozmiar{405, 292});
  } else {
    auto k = Nowy<PoleKolumnPKPiR>(kolumny.get(), Punkt{2, 2}, Rozmiar{405, 292});
    k->bInformacja = wartoscBloku([this] { return Wartosc(lMozliwoscOdksiegowania.value_or(false) || !podglad()); });
    PoleKolumn = k;
  }
  PoleKolumn->bRazem = wartoscBloku([this] { return Wartosc(razemDoPKPiR()); });
  PoleKolumn->bSumuj = akcja([this](Argumenty x) { sumujPKPiR(arg(x, 0).liczbaLub(0)); });
  PoleKolumn->bPodglad = wartoscBloku([this] { return Wartosc(podglad()); });
  PoleKolumn->rekordWpisu.ustaw([this]() -> ZrodloPol& { return rekordWpisu(); });
  ustawieniaVat()->oPoleStawekVAT = PoleStawekVAT_.get();
  ustawieniaVat()->oOdliczenieVAT->ustawSlot("bZmiana", akcja([this] {
                                               WlaczeniePol();
                                               podswietlIstotnePola();
                                             }));

  auto uloz = [&](int slot, std::shared_ptr<::Pole> p, const std::string& napis, const Wartosc& pomoc = Wartosc()) {
    p->etykieta = napis;
    p->create(pomoc);
    ustawPole(slot, p);
    return p;
  };
  auto nieZdrowotne = uloz(NiePodlegaZdrowotnemu, Nowy<PoleZaznaczenia>(zdrowotne.get(), Punkt{10, wysokosc - 75}, "Nie podlega zdrowotnemu"),
                           "Nie podlega zdrowotnemu",
                           Wartosc("Zaznacz jeżeli chcesz aby dokument księgowy nie wpływał na obliczanie podstawy ubezpieczenia "
                                   "zdrowotnego przy wyliczaniu w deklaracji DRA"));
  nieZdrowotne->ustawSlot("selected", akcja([this] { ZmianaZdrowotne(); }));
  auto wlasna = uloz(WlasnaKwota, Nowy<PoleZaznaczenia>(zdrowotne.get(), Punkt{10, wysokosc - 105}, "Własna kwota"), "Własna kwota");
  wlasna->ustawSlot("selected", akcja([this] { ZmianaZdrowotne(); }));
  auto kwota = Nowy<PoleZlotowki>(zdrowotne.get(), LayoutManager::flowPos(*wlasna), Rozmiar{100, 20});
  kwota->Ustaw(10, 2, true);
  uloz(KwotaZdrowotnego, kwota, "Kwota zdrowotnego");
  kwota->disable();

  Dodatek[5] = etykieta(a, {395, 50}, "Razem");
  auto suma = Nowy<PoleZlotowki>(a, Punkt{575, 50}, Rozmiar{190, 20});
  suma->Ustaw(8, 2, true);
  uloz(Razem, suma, "Razem", Wartosc(PomocRazem));
  suma->UstawDana(Wartosc(Liczba(0)));
  suma->skrotKlawiszowy = klawisz::CtrlR;
  suma->ustawSlot("killInputFocus", akcja([this] { aktualizujRozliczCalosc(); }));
  suma->ustawSlot("bZmiana", akcja([this] { Sumuj(); }));
}

Wartosc EDYCJAWPISU(Argumenty) { return Wartosc(KlasaONazwie("EdycjaWpisu").self()); }
