#include "PlanFaktur.h"

#include <algorithm>

#include "FunkcjeMagazynu.h"
#include "PolaMagazynu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/ZapisKwot.h"
#include "platform/runtime/Zegar.h"

namespace {
const char* kModul = "Magazyn";

std::string opisStawki(int kod, const Data& d, std::string_view krajOss = {}) {
  return FakturySprzedazy::opisStawki(kod, d.pusta() ? Zegar::dzis() : d, krajOss);
}

const char* kRole[] = {"odbiorca", "płatnik", "faktor", "pierwotny", "nabywca", "wystawca", "JST wystawca", "JST odbiorca",
                       "CGV wystawca", "CGV odbiorca"};

// Made by name, the window opens its list at once.
Rejestracja<FakturySprzedazyOkno> rOkno("FakturySprzedazy", "PlanFaktur", kModul, [](Definicja<FakturySprzedazyOkno>& d) {
  d.konstruktor([](Argumenty) {
    auto k = std::make_shared<FakturySprzedazyOkno>();
    k->otworz();
    return k;
  });
});
Rejestracja<PlanFaktur> rPlan("PlanFaktur", "Plan", kModul, [](Definicja<PlanFaktur>& d) {
  d.metoda("statusWefo", &PlanFaktur::statusWefo)
      .metoda("podglad", &PlanFaktur::podglad)
      .metoda("szukaj", &PlanFaktur::szukaj)
      .pole("Filtr", &PlanFaktur::Filtr)
      .pole("Zaznacznik", &PlanFaktur::Zaznacznik)
      .pole("Znak", &PlanFaktur::Znak, domyslnie(">"));
});
// new(parent, -, position): the lines' list has a fixed size.
Rejestracja<PrzegladarkaDokumentow> rPrzegladarka("PrzegladarkaDokumentow", "Przegladarka", kModul, [](Definicja<PrzegladarkaDokumentow>& d) {
  d.konstruktor([](Argumenty a) { return Nowy<PrzegladarkaDokumentow>(kontrolka(arg(a, 0)), PunktZ(arg(a, 2)), Rozmiar{600, 150}); })
      .metoda("aktualizuj", &PrzegladarkaDokumentow::aktualizuj, odpowiadaSoba);
});
}  // namespace

// ---------------------------------------------------------------- lines

PrzegladarkaDokumentow::PrzegladarkaDokumentow(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Przegladarka(rodzic, poz, rozm) {}

Kontrolka& PrzegladarkaDokumentow::create(const Wartosc& pomoc) {
  if (kolumny().empty()) {
    const char* tytuly[] = {"Lp", "Nazwa", "Ilość", "J.m.", "Cena", "Stawka", "Wartość"};
    const int szerokosci[] = {4, 30, 10, 6, 12, 6, 14};
    for (int i = 0; i < 7; ++i)
      addColumn(blok([this, i] {
                  Wartosc w = wiersz();
                  return w.jestTablica() && w.tablica().size() > static_cast<size_t>(i) ? w.tablica()[static_cast<size_t>(i)] : Wartosc();
                }),
                szerokosci[i], tytuly[i], i == 2 || i == 4 || i == 6 ? "N" : "");
  }
  return Przegladarka::create(pomoc);
}

void PrzegladarkaDokumentow::pokaz(const std::vector<PozycjaFaktury>& pozycje, bool korekta, const Data& data, std::string_view krajOss) {
  Tablica w;
  int lp = 0;
  auto iloscPozycji = [korekta](const PozycjaFaktury& p) { return korekta ? p.iloscRz + p.ilosc : p.ilosc; };
  // The quantities of one list at one number of places: as many as the most exact needs.
  int miejsca = 0;
  for (const auto& p : pozycje) miejsca = std::max(miejsca, iloscPozycji(p).znormalizowana().skala());
  if (kolumny().size() > 2) kolumny()[2]->miejsca = miejsca;
  for (const auto& p : pozycje) {
    Liczba ilosc = iloscPozycji(p);
    w.push_back(Wartosc::tablica({Wartosc(++lp), Wartosc(p.nazwa), Wartosc(ilosc), Wartosc(p.jm), Wartosc(p.cena), Wartosc(opisStawki(p.stawka, data, krajOss)),
                                  Wartosc(FakturySprzedazy::wartoscPozycji(p, korekta))}));
  }
  aArray = Wartosc(std::move(w));
  nPos = aArray.tablica().empty() ? 0 : 1;
  refreshAll();
}

void PrzegladarkaDokumentow::aktualizuj(int rok, std::string_view symbol, int miesiac, int numer) {
  KluczDokumentu k{rok, SymbolDokumentu(symbol), miesiac, numer};
  if (k.pusty()) return pokaz({}, false, Data());
  // Each line's rate as its invoice states it: of its date, and of the buyer's state in the one-stop shop.
  const auto f = FakturySprzedazy::wczytaj(k);
  pokaz(PozycjeDokumentu("OBROTYT", k), SymbolKorekty(k.symbol), f ? f->dataFaktury : Data(), f ? FakturySprzedazy::krajOss(*f) : std::string());
}

// ---------------------------------------------------------------- the list base

PlanFaktur::PlanFaktur(Kontrolka* wlasciciel) : PlanPodwojny(wlasciciel) {}

bool PlanFaktur::otworzListe(Rozmiar rozmiar, const std::string& tytul) {
  auto z = ZrodloObszaru::otworz("OBROTYD");
  {
    KontekstZbioru kz;
    WybierzObszar(z->obszar());
    UstawFiltrSQL("ROK={1}", {Wartosc(RokKsiegowy())});
    DbGoTop();
  }
  return Init(rozmiar, tytul, z);
}

KluczDokumentu PlanFaktur::biezacyKlucz() {
  if (!WorkSpace || WorkSpace->pozycja() == 0) return {};
  return {WorkSpace->wartoscPola("ROK").calkowitaLub(0), SymbolDokumentu(WorkSpace->wartoscPola("SYMBOL").tekstLub("")),
          WorkSpace->wartoscPola("MIESIAC").calkowitaLub(0), WorkSpace->wartoscPola("NUMER").calkowitaLub(0)};
}

std::string PlanFaktur::statusWefo() {
  if (!WorkSpace || WorkSpace->eof()) return "";
  if (!AllTrim(WorkSpace->wartoscPola("WEFO_REF").tekstLub("")).empty()) return "OK";
  return AllTrim(WorkSpace->wartoscPola("WEFO_KOD").tekstLub(""));
}

void PlanFaktur::podglad() {
  WykonajZdarzenie("podgląd faktury", [this] {
    KluczDokumentu k = biezacyKlucz();
    if (k.pusty()) return;
    auto f = FakturySprzedazy::wczytaj(k);
    if (!f) throw BladWykonania("Nie ma faktury " + k.etykieta() + ".");
    Powiadomienie(FakturySprzedazy::wydruk(*f), "Faktura " + k.etykieta());
  });
}

bool PlanFaktur::szukaj(const std::string& numer) {
  std::string szukany = Upper(AllTrim(numer));
  if (szukany.empty() || !WorkSpace) return false;
  for (long i = 1; i <= WorkSpace->ileWierszy(); ++i) {
    WorkSpace->idzDoPozycji(i);
    if (At(szukany, Upper(AllTrim(WorkSpace->wartoscPola("FAKTURA").tekstLub("")))) > 0) {
      if (Przegladarka_) Przegladarka_->przejdzDo(i);
      aktualizujPrzegladarkeDodatkowa();
      return true;
    }
  }
  Powiadomienie("Nie znaleziono faktury o numerze zawierającym \"" + AllTrim(numer) + "\".");
  return false;
}

std::shared_ptr<FakturySprzedazyOkno> WyszukajDokumentMagazynowy(const std::string& numer) {
  auto k = FakturySprzedazy::kluczZEtykiety(numer);
  if (k) k->symbol = SymbolDokumentu(k->symbol);
  if (!k || !FakturySprzedazy::wczytaj(*k)) {
    Powiadomienie("Nie znaleziono faktury o numerze \"" + AllTrim(numer) + "\".");
    return nullptr;
  }
  auto o = std::make_shared<FakturySprzedazyOkno>();
  if (!o->otworz()) return nullptr;
  for (long i = 1; i <= o->WorkSpace->ileWierszy(); ++i) {
    o->WorkSpace->idzDoPozycji(i);
    if (o->biezacyKlucz() == *k) {
      o->Przegladarka_->przejdzDo(i);
      o->aktualizujPrzegladarkeDodatkowa();
      break;
    }
  }
  return o;
}

void PlanFaktur::aktualizujPrzegladarkeDodatkowa() {
  auto* d = dynamic_cast<PrzegladarkaDokumentow*>(PrzegladarkaDodatkowa.get());
  if (!d) return PlanPodwojny::aktualizujPrzegladarkeDodatkowa();
  KluczDokumentu k = biezacyKlucz();
  d->aktualizuj(k.rok, k.symbol, k.miesiac, k.numer);
}

// ---------------------------------------------------------------- the bookkeeper's list

FakturySprzedazyOkno::FakturySprzedazyOkno() : PlanFaktur(nullptr) {}

bool FakturySprzedazyOkno::otworz() {
  if (!otworzListe({795, 550}, "Faktury sprzedaży")) return false;
  // Marked invoices go into the entered documents together ("Do księgi").
  wlaczZaznaczanie();
  auto& p = *Przegladarka_;
  auto pole = [this](const char* n) {
    return blok([this, n] { return WorkSpace && !WorkSpace->eof() ? WorkSpace->wartoscPola(n) : Wartosc(); });
  };
  p.addColumn(pole("DATA_FAKT"), 10, "Data\rfaktury", "D");
  p.addColumn(blok([this] { return WorkSpace && !WorkSpace->eof() ? Wartosc(AllTrim(WorkSpace->wartoscPola("FAKTURA").tekstLub(""))) : Wartosc(); }), 18,
              "Faktura");
  p.addColumn(blok([this] {
                if (!WorkSpace || WorkSpace->eof()) return Wartosc();
                WorkSpace->wybierz();
                return Wartosc(FunkcjeMagazynu::typDokumentu());
              }),
              10, "Typ");
  p.addColumn(blok([this] { return WorkSpace && !WorkSpace->eof() ? Wartosc(AllTrim(WorkSpace->wartoscPola("NAZWA_SKR").tekstLub(""))) : Wartosc(); }),
              20, "Kontrahent");
  // The amounts in the invoice's currency, which the next column names: an
  // invoice in euro shows its euro, not its złoty.
  auto wWalucie = [this](const char* zlote, const char* wWalucie) {
    return blok([this, zlote, wWalucie] {
      if (!WorkSpace || WorkSpace->eof()) return Wartosc();
      return WorkSpace->wartoscPola(Waluta::obca(AllTrim(WorkSpace->wartoscPola("WALUTA").tekstLub(""))) ? wWalucie : zlote);
    });
  };
  p.addColumn(wWalucie("WARTOSC_D", "WARTOSC_DW"), 14, "Wartość\rnetto", "N");
  p.addColumn(wWalucie("WARTOSC_F", "WARTOSC_FW"), 14, "Wartość\rbrutto", "N");
  p.addColumn(blok([this] { return WorkSpace && !WorkSpace->eof() ? Wartosc(AllTrim(WorkSpace->wartoscPola("WALUTA").tekstLub(""))) : Wartosc(); }), 5,
              "Waluta");
  p.addColumn(blok([this] { return Wartosc(statusWefo()); }), 4, "Status\rWefo");
  p.addColumn(blok([this] { return WorkSpace && !WorkSpace->eof() ? Wartosc(AllTrim(WorkSpace->wartoscPola("WEFO_REF").tekstLub(""))) : Wartosc(); }),
              35, "Numer\rWefo");
  p.ustawSlot("itemSelected", akcja([this] { popraw(); }));
  // The pane is named by what it holds: the list below has the window's title.
  auto pozycje = Nowy<PrzegladarkaDokumentow>(nullptr, Punkt{5, 92}, Rozmiar{600, 150});
  pozycje->nazwa = "Pozycje faktury";
  utworzZakladke(drawingArea(), pozycje);
  Ramka_->dodaj("Dodaj", {}, {}, akcja([this] { dodaj(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::VK(0x2D));  // Insert
  Ramka_->dodaj("Popraw", {}, {}, akcja([this] { popraw(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(2));
  Ramka_->dodaj("Korekta", {}, {}, akcja([this] { koryguj(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(6));
  Ramka_->dodaj("Podgląd", {}, {}, akcja([this] { podglad(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(3));
  Ramka_->dodaj("Wizualizacja", {}, {}, akcja([this] { wizualizacja(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(4));
  Ramka_->dodaj("Do księgi", {}, {}, akcja([this] { doKsiegi(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(7));
  Ramka_->rozmiesc();
  p.refreshAll();
  p.skoczNaKoniec();
  aktualizujPrzegladarkeDodatkowa();
  p.setInputFocus();
  return true;
}

namespace {
std::shared_ptr<WizualizacjaFaktur>& wizualizacjaWefo() {
  static std::shared_ptr<WizualizacjaFaktur> w = std::make_shared<WizualizacjaFaktur>();
  return w;
}
}  // namespace

void WizualizacjaFaktur::drukuj(const KluczDokumentu&) { throw BladWykonania("Wizualizacja faktur Wefo nie jest dostępna w tym programie."); }

void FakturySprzedazyOkno::ustawWizualizacje(std::shared_ptr<WizualizacjaFaktur> w) {
  wizualizacjaWefo() = w ? std::move(w) : std::make_shared<WizualizacjaFaktur>();
}

std::shared_ptr<WizualizacjaFaktur> FakturySprzedazyOkno::wizualizacjaFaktur() { return wizualizacjaWefo(); }

// The invoice as the buyer gets it, printed (shown first where the view can
// show a printout) by the e-invoice module.
void FakturySprzedazyOkno::wizualizacja() {
  WykonajZdarzenie("wizualizacja faktury", [this] {
    KluczDokumentu k = biezacyKlucz();
    if (k.pusty()) return;
    wizualizacjaFaktur()->drukuj(k);
  });
}

namespace {
FakturySprzedazyOkno::WprowadzanieFaktur& wprowadzanieFaktur() {
  static FakturySprzedazyOkno::WprowadzanieFaktur f;
  return f;
}
std::function<bool(const KluczDokumentu&)>& sprawdzanieWprowadzenia() {
  static std::function<bool(const KluczDokumentu&)> f;
  return f;
}
}  // namespace

void FakturySprzedazyOkno::ustawSprawdzanieWprowadzenia(std::function<bool(const KluczDokumentu&)> f) {
  sprawdzanieWprowadzenia() = std::move(f);
}

bool FakturySprzedazyOkno::wprowadzona(const KluczDokumentu& k) { return sprawdzanieWprowadzenia() && sprawdzanieWprowadzenia()(k); }

void FakturySprzedazyOkno::ustawWprowadzanieFaktur(WprowadzanieFaktur f) {
  wprowadzanieFaktur() = std::move(f);
}

void FakturySprzedazyOkno::doKsiegi() {
  WykonajZdarzenie("faktury do księgi", [this] {
    if (!wprowadzanieFaktur()) {
      Powiadomienie("Wprowadzanie faktur do dokumentów księgowych nie jest dostępne w tym programie.");
      return;
    }
    auto& p = *Przegladarka_;
    std::vector<KluczDokumentu> faktury;
    const long biezacy = p.biezacy();
    for (long n : std::vector<long>(p.zaznaczenia().begin(), p.zaznaczenia().end())) {
      p.ustawBiezacy(n);
      if (KluczDokumentu k = biezacyKlucz(); !k.pusty()) faktury.push_back(k);
    }
    if (biezacy > 0) p.ustawBiezacy(biezacy);
    if (faktury.empty())
      if (KluczDokumentu k = biezacyKlucz(); !k.pusty()) faktury.push_back(k);
    if (faktury.empty()) return;
    // The chooser the entry editor's account field opens, over this list.
    const std::string wynik = wprowadzanieFaktur()(faktury, [this] { return PoleKontaKsiegowego::wybierz(this); });
    for (long n : std::vector<long>(p.zaznaczenia().begin(), p.zaznaczenia().end())) p.zaznacz(n, false);
    p.refreshAll();
    Powiadomienie(wynik);
  });
}

void FakturySprzedazyOkno::otworzEdycje(const std::string& tytul, std::optional<FakturaSprzedazy> f) {
  auto o = std::make_shared<EdycjaFakturySprzedazy>();
  if (f) o->ustawFakture(std::move(*f));
  okno = o;
  oknoEdycji = o;
  o->Init(tytul, nullptr, 0, Przegladarka_.get());
  o->bNaKoniec = UtworzBlok([this](Argumenty) {
    if (WorkSpace) WorkSpace->odswiez();
    if (Przegladarka_) {
      Przegladarka_->refreshAll();
      // A row that is gone from sight leaves the list on its last invoice.
      if (WorkSpace && WorkSpace->pozycja() == 0) Przegladarka_->skoczNaKoniec();
    }
    aktualizujPrzegladarkeDodatkowa();
    return Wartosc();
  });
}

void FakturySprzedazyOkno::dodaj() {
  WykonajZdarzenie("nowa faktura", [this] { otworzEdycje("Faktura sprzedaży", std::nullopt); });
}

void FakturySprzedazyOkno::popraw() {
  WykonajZdarzenie("poprawa faktury", [this] {
    KluczDokumentu k = biezacyKlucz();
    if (k.pusty()) return;
    auto f = FakturySprzedazy::wczytaj(k);
    if (!f) throw BladWykonania("Nie ma faktury " + k.etykieta() + ".");
    otworzEdycje("Faktura sprzedaży " + k.etykieta(), std::move(f));
  });
}

namespace {
// An invoice is dated as the entry editor dates a document: today within the
// accounting month, that month's last day outside it.
Data dataWystawieniaWOkresie() {
  const Data d = Zegar::dzis();
  if (d.rok() == RokKsiegowy() && d.miesiac() == MiesiacKsiegowy()) return d;
  return OSTATNIDZIENMIESIACA(RokKsiegowy(), std::clamp(MiesiacKsiegowy(), 1, 12));
}
}  // namespace

void FakturySprzedazyOkno::koryguj() {
  WykonajZdarzenie("korekta faktury", [this] {
    KluczDokumentu k = biezacyKlucz();
    if (k.pusty()) return;
    FakturaSprzedazy kor = FakturySprzedazy::korekta(k);
    kor.dataFaktury = std::max(kor.dataFaktury, dataWystawieniaWOkresie());
    otworzEdycje("Korekta faktury " + k.etykieta(), std::move(kor));
  });
}

// ---------------------------------------------------------------- the edit window

namespace {
constexpr int kWiersz = 28;
void etykieta(Kontrolka* r, Punkt p, const std::string& t, int szer = 110) { Nowy<Napis>(r, p, t, Rozmiar{szer, 20})->create(); }
}  // namespace

EdycjaFakturySprzedazy::EdycjaFakturySprzedazy() : OknoEdycji(nullptr, {820, 640}) {}

void EdycjaFakturySprzedazy::TworzPola() {
  Kontrolka* a = drawingArea();
  const int h = a->currentSize().wys;
  rozmiarPol(23);
  auto uloz = [&](Slot slot, KontrolkaPtr k, const std::string& napis) {
    if (auto* p = dynamic_cast<::Pole*>(k.get())) p->etykieta = napis;
    k->create();
    ustawPole(slot, k);
  };
  // Header: two columns of fields.
  int y = h - 22, x1 = 10, x2 = 420;
  etykieta(a, {x1, y}, "Rodzaj");
  pRodzaj = Nowy<PoleZwijane>(a, Punkt{x1 + 120, y}, Rozmiar{180, 20});
  if (korekta()) {
    pRodzaj->addItem(faktura_.klucz.symbol == "KFZ" ? "Korekta faktury zaliczkowej" : "Korekta faktury", Wartosc(faktura_.klucz.symbol));
  } else {
    pRodzaj->addItem("Faktura", Wartosc("FA "));
    pRodzaj->addItem("Faktura zaliczkowa", Wartosc("FZ "));
  }
  uloz(Rodzaj, pRodzaj, "Rodzaj");
  etykieta(a, {x2, y}, "Kontrahent");
  pKontrahent = Nowy<PoleKlienta>(a, Punkt{x2 + 120, y}, Rozmiar{240, 20});
  pKontrahent->dlugaNazwa = PoleKlienta::DlugaNazwa::Pytaj;
  uloz(Kontrahent, pKontrahent, "Kontrahent");
  y -= kWiersz;
  etykieta(a, {x1, y}, "Data wystawienia");
  pData = Nowy<PoleDaty>(a, Punkt{x1 + 120, y});
  uloz(DataWystawienia, pData, "Data wystawienia");
  etykieta(a, {x2, y}, "Data dostawy");
  pDostawa = Nowy<PoleDaty>(a, Punkt{x2 + 120, y});
  uloz(DataDostawy, pDostawa, "Data dostawy");
  y -= kWiersz;
  etykieta(a, {x1, y}, "Transakcja");
  pTyp = Nowy<PoleTypuTransakcji>(a, Punkt{x1 + 120, y}, Rozmiar{270, 20});
  pTyp->ustawRodzajRejestru(1);
  pTyp->ustawPozaVat(!ZakresFirmy::vat());
  uloz(Transakcja, pTyp, "Transakcja");
  etykieta(a, {x2, y}, "Typ faktury");
  pTypFaktury = Nowy<PoleTypuFaktury>(a, Punkt{x2 + 120, y}, Rozmiar{270, 20});
  pozaVat_ = !ZakresFirmy::podatnikVat();
  if (pozaVat_) pTypFaktury->ustawPozaVat();
  uloz(TypFaktury, pTypFaktury, "Typ faktury");
  if (pozaVat_) pTypFaktury->disable();
  y -= kWiersz;
  etykieta(a, {x1, y}, "Ceny brutto");
  pBrutto = Nowy<PoleZaznaczenia>(a, Punkt{x1 + 120, y}, "", Rozmiar{20, 20});
  uloz(CenyBrutto, pBrutto, "Ceny brutto");
  etykieta(a, {x2, y}, "Waluta i kurs");
  pWaluta = Nowy<PoleWaluty>(a, Punkt{x2 + 120, y}, Rozmiar{70, 20});
  uloz(Waluta, pWaluta, "Waluta");
  pKurs = Nowy<PoleLiczby>(a, Punkt{x2 + 200, y}, Rozmiar{90, 20});
  pKurs->Ustaw(5, 4);
  // Left empty, a foreign invoice takes the rate on file that its tax point calls for.
  pKurs->ukryjZero = true;
  uloz(Kurs, pKurs, "Kurs");
  y -= kWiersz;
  etykieta(a, {x1, y}, "Forma płatności");
  pForma = Nowy<PoleFormyZaplaty>(a, Punkt{x1 + 120, y}, Rozmiar{160, 20});
  uloz(FormaPlatnosci, pForma, "Forma płatności");
  etykieta(a, {x2, y}, "Termin płatności");
  pTermin = Nowy<PoleDaty>(a, Punkt{x2 + 120, y});
  uloz(TerminPlatnosci, pTermin, "Termin płatności");
  y -= kWiersz;
  etykieta(a, {x1, y}, "Zapłacono");
  pZaplacono = Nowy<PoleZlotowki>(a, Punkt{x1 + 120, y}, Rozmiar{110, 20});
  pZaplacono->Ustaw(12, 2);
  uloz(Zaplacono, pZaplacono, "Zapłacono");
  etykieta(a, {x2, y}, "Rachunek");
  pKonto = Nowy<PoleTekstowe>(a, Punkt{x2 + 120, y}, Rozmiar{270, 20}, 34);
  uloz(Rachunek, pKonto, "Rachunek");
  y -= kWiersz;
  etykieta(a, {x1, y}, "Przyczyna korekty");
  pPowod = Nowy<PoleTekstowe>(a, Punkt{x1 + 120, y}, Rozmiar{270, 20}, 200);
  uloz(PrzyczynaKorekty, pPowod, "Przyczyna korekty");
  if (!korekta()) pPowod->disable();
  etykieta(a, {x2, y}, "Typ korekty");
  pTypKorekty = Nowy<PoleZwijane>(a, Punkt{x2 + 120, y}, Rozmiar{270, 20});
  for (size_t i = 0; i < TypyKorekty().size(); ++i) pTypKorekty->addItem(TypyKorekty()[i], Wartosc(static_cast<int>(i)));
  uloz(TypKorekty, pTypKorekty, "Typ korekty");
  if (!korekta()) pTypKorekty->disable();
  // The basis of an exempt sale (art. 106e ust. 1 pkt 19 ustawy o VAT).
  y -= kWiersz;
  etykieta(a, {x1, y}, "Podstawa zwolnienia");
  pPodstawa = Nowy<PoleTekstowe>(a, Punkt{x1 + 120, y}, Rozmiar{270, 20}, 256);
  uloz(PodstawaZwolnienia, pPodstawa, "Podstawa zwolnienia");
  etykieta(a, {x2, y}, "Rodzaj podstawy");
  pRodzajPodstawy = Nowy<PoleZwijane>(a, Punkt{x2 + 120, y}, Rozmiar{270, 20});
  for (size_t i = 0; i < RodzajePodstawyZwolnienia().size(); ++i) pRodzajPodstawy->addItem(RodzajePodstawyZwolnienia()[i], Wartosc(static_cast<int>(i)));
  uloz(RodzajPodstawy, pRodzajPodstawy, "Rodzaj podstawy zwolnienia");
  // The order an advance invoice is paid on (art. 106f ust. 1 pkt 4 ustawy
  // o VAT): the buyer's, of its day and number; its lines below.
  y -= kWiersz;
  etykieta(a, {x1, y}, "Data zamówienia");
  pDataZamowienia = Nowy<PoleDaty>(a, Punkt{x1 + 120, y});
  uloz(DataZamowienia, pDataZamowienia, "Data zamówienia");
  etykieta(a, {x2, y}, "Nr zamówienia");
  pNrZamowienia = Nowy<PoleTekstowe>(a, Punkt{x2 + 120, y}, Rozmiar{160, 20}, 30);
  uloz(NrZamowienia, pNrZamowienia, "Nr zamówienia");
  // A line being entered.
  y -= kWiersz + 6;
  etykieta(a, {x1, y}, "Nazwa", 50);
  pNazwa = Nowy<PoleTekstowe>(a, Punkt{x1 + 60, y}, Rozmiar{170, 20}, 200);
  uloz(Nazwa, pNazwa, "Nazwa");
  etykieta(a, {x1 + 240, y}, "Ilość", 40);
  pIlosc = Nowy<PoleLiczby>(a, Punkt{x1 + 280, y}, Rozmiar{70, 20});
  pIlosc->Ustaw(11, 3);
  uloz(Ilosc, pIlosc, "Ilość");
  etykieta(a, {x1 + 355, y}, "J.m.", 35);
  pJm = Nowy<PoleTekstowe>(a, Punkt{x1 + 390, y}, Rozmiar{45, 20}, 10);
  uloz(Jm, pJm, "J.m.");
  etykieta(a, {x1 + 440, y}, "Cena", 40);
  pCena = Nowy<PoleZlotowki>(a, Punkt{x1 + 480, y}, Rozmiar{90, 20});
  pCena->Ustaw(12, 2);
  uloz(Cena, pCena, "Cena");
  pStawka = Nowy<PoleZwijane>(a, Punkt{x1 + 575, y}, Rozmiar{60, 20});
  wypelnijStawki(Zegar::dzis());
  uloz(Stawka, pStawka, "Stawka");
  // Under the margin scheme the tax base is the margin (art. 120 ust. 4 ustawy o VAT): what the seller paid.
  etykieta(a, {x1 + 640, y}, "Cena nabycia", 80);
  pCenaNabycia = Nowy<PoleZlotowki>(a, Punkt{x1 + 720, y}, Rozmiar{70, 20});
  pCenaNabycia->Ustaw(12, 2);
  pCenaNabycia->ukryjZero = true;
  uloz(CenaNabycia, pCenaNabycia, "Cena nabycia");
  // What is done with the line typed, under it: Tab goes from its fields to
  // "Dodaj pozycję", and on through the form before OK and Anuluj.
  y -= kWiersz;
  int x = x1;
  for (auto& [napis, akcja] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"Dodaj pozycję", [this] { dodajPozycje(); }},
           {"Zmień pozycję", [this] { zmienPozycje(); }},
           {"Usuń pozycję", [this] { usunPozycje(); }},
           {"Odlicz zaliczkę", [this] { odliczZaliczke(); }},
           {"Dodaj podmiot", [this] { dodajPodmiot(); }},
           {"Do zamówienia", [this] { dodajDoZamowienia(); }},
           {"Usuń z zamówienia", [this] { usunZZamowienia(); }}}) {
    const int szer = LayoutManager::szerokoscPrzycisku(napis);
    auto b = Nowy<PrzyciskZIkona>(a, Punkt{x, y - 1}, Rozmiar{szer, 22}, napis);
    b->ustawSlot("activate", zdarzenie("przycisk " + napis, std::move(akcja)));
    b->create();
    x += szer + 4;
  }
  y -= kWiersz;
  etykieta(a, {x1, y}, "Zaliczka (numer)");
  pZaliczka = Nowy<PoleTekstowe>(a, Punkt{x1 + 120, y}, Rozmiar{160, 20}, 30);
  uloz(Zaliczka, pZaliczka, "Zaliczka");
  etykieta(a, {x2, y}, "Podmiot trzeci");
  pPodmiot = Nowy<PoleKlienta>(a, Punkt{x2 + 120, y}, Rozmiar{150, 20});
  uloz(PodmiotTrzeci, pPodmiot, "Podmiot trzeci");
  pRola = Nowy<PoleZwijane>(a, Punkt{x2 + 280, y}, Rozmiar{110, 20});
  for (const char* r : kRole) pRola->addItem(r, Wartosc(r));
  uloz(Rola, pRola, "Rola");
  y -= kWiersz;
  pSumy = Nowy<Napis>(a, Punkt{x1, y}, "", Rozmiar{790, 20});
  pSumy->create();
  // The invoice's lines over the order's, which only an advance invoice has.
  constexpr int kZamowienie = 70;
  pPozycje = Nowy<PrzegladarkaDokumentow>(a, Punkt{x1, 45 + kZamowienie + 28}, Rozmiar{790, y - 55 - kZamowienie - 28});
  // Named for a screen reader by what they hold, not by the window's title.
  pPozycje->nazwa = "Pozycje faktury";
  pPozycje->create();
  pSumyZamowienia = Nowy<Napis>(a, Punkt{x1, 45 + kZamowienie + 4}, "", Rozmiar{790, 20});
  pSumyZamowienia->create();
  pPozycjeZamowienia = Nowy<PrzegladarkaDokumentow>(a, Punkt{x1, 45}, Rozmiar{790, kZamowienie});
  pPozycjeZamowienia->nazwa = "Pozycje zamówienia";
  pPozycjeZamowienia->create();
  pPozycjeZamowienia->ustawSlot("itemMarked", akcja([this] {
                                  long n = pPozycjeZamowienia->nPos;
                                  if (n < 1 || n > static_cast<long>(zamowienie_.size())) return;
                                  const auto& p = zamowienie_[static_cast<size_t>(n - 1)];
                                  pNazwa->UstawDana(Wartosc(p.nazwa));
                                  pIlosc->UstawDana(Wartosc(p.ilosc));
                                  pJm->UstawDana(Wartosc(p.jm));
                                  pCena->UstawDana(Wartosc(p.cena));
                                  ustawStawke(p.stawka);
                                }));
  pRodzaj->ustawSlot("itemSelected", akcja([this] { odswiezDostepnosc(); }));
  // A supply in the one-stop shop is invoiced at the buyer's state's rates:
  // the rate list follows the transaction and the buyer.
  pTyp->ustawSlot("itemSelected", akcja([this] {
                    wypelnijStawki(data_);
                    odswiezPozycje();
                  }));
  pKontrahent->ustawSlot("itemSelected", akcja([this] {
                           wypelnijStawki(data_);
                           odswiezPozycje();
                         }));
  pTypFaktury->ustawSlot("itemSelected", akcja([this] {
                           odswiezDostepnosc();
                           odswiezPozycje();
                         }));
  pPozycje->ustawSlot("itemMarked", akcja([this] {
                        long n = pPozycje->nPos;
                        if (n < 1 || n > static_cast<long>(faktura_.pozycje.size())) return;
                        const auto& p = faktura_.pozycje[static_cast<size_t>(n - 1)];
                        pNazwa->UstawDana(Wartosc(p.nazwa));
                        pIlosc->UstawDana(Wartosc(korekta() ? p.iloscRz + p.ilosc : p.ilosc));
                        pJm->UstawDana(Wartosc(p.jm));
                        pCena->UstawDana(Wartosc(p.cena));
                        ustawStawke(p.stawka);
                        pCenaNabycia->UstawDana(Wartosc(p.cenaNabycia));
                      }));
  pKontrahent->setInputFocus();
}

void EdycjaFakturySprzedazy::WypelnijPola() {
  const bool nowa = faktura_.klucz.numer == 0 && !korekta();
  if (nowa && faktura_.dataFaktury.pusta()) {
    faktura_.dataFaktury = dataWystawieniaWOkresie();
  }
  pRodzaj->UstawDana(Wartosc(faktura_.klucz.symbol.empty() ? std::string("FA ") : SymbolDokumentu(faktura_.klucz.symbol)));
  // A correction is of the corrected invoice's kind.
  if (faktura_.klucz.numer != 0 || korekta()) pRodzaj->disable();
  pKontrahent->UstawDana(Wartosc(faktura_.nazwaSkr));
  if (korekta()) pKontrahent->disable();
  pData->UstawDana(Wartosc(faktura_.dataFaktury));
  pDostawa->UstawDana(Wartosc(faktura_.dataDostawy));
  pTyp->UstawDana(Wartosc(faktura_.typTransakcji));
  pTypFaktury->UstawDana(Wartosc(faktura_.typFaktury));
  pBrutto->UstawDana(Wartosc(faktura_.cenyBrutto));
  if (korekta()) pBrutto->disable();
  pWaluta->UstawDana(Wartosc(faktura_.waluta));
  pKurs->UstawDana(Wartosc(faktura_.kurs));
  pForma->UstawDana(Wartosc(faktura_.formaZaplaty));
  pTermin->UstawDana(Wartosc(faktura_.termin));
  pZaplacono->UstawDana(Wartosc(faktura_.zaplacono));
  pKonto->UstawDana(Wartosc(faktura_.konto));
  pPowod->UstawDana(Wartosc(faktura_.powodKorekty));
  pTypKorekty->UstawDana(Wartosc(faktura_.typKorekty));
  pPodstawa->UstawDana(Wartosc(pozaVat_ && nowa && AllTrim(faktura_.podstawaZwolnienia).empty() ? std::string(kPodstawaZwolnieniaPodmiotowego)
                                                                                              : faktura_.podstawaZwolnienia));
  pRodzajPodstawy->UstawDana(Wartosc(faktura_.rodzajPodstawyZwolnienia));
  pIlosc->UstawDana(Wartosc(Liczba(1)));
  wypelnijStawki(faktura_.dataFaktury);
  ustawStawke(stawkaDomyslna());
  pRola->UstawDana(Wartosc("odbiorca"));
  pNrZamowienia->UstawDana(Wartosc(faktura_.nrZamowieniaKlienta));
  // A saved advance invoice shows the order it is paid on.
  zamowienie_.clear();
  if (faktura_.daneZamowienia) {
    zamowienie_ = faktura_.daneZamowienia->pozycje;
    pDataZamowienia->UstawDana(Wartosc(faktura_.daneZamowienia->data));
  } else if (!faktura_.zamowienie.pusty()) {
    if (auto z = ZamowieniaSprzedazy::wczytaj(faktura_.zamowienie)) {
      zamowienie_ = z->pozycje;
      pDataZamowienia->UstawDana(Wartosc(z->data));
      if (faktura_.nrZamowieniaKlienta.empty()) pNrZamowienia->UstawDana(Wartosc(z->nrZamowieniaKlienta));
    }
  }
  odswiezPozycje();
  odswiezDostepnosc();
}

bool EdycjaFakturySprzedazy::zaliczkowa() const {
  return !korekta() && SymbolDokumentu(pRodzaj->PobierzDana().tekstLub("FA ")) == "FZ ";
}

std::string EdycjaFakturySprzedazy::krajOss() const {
  return FakturySprzedazy::krajOss(static_cast<int>(pTyp->PobierzDana().calkowitaLub(0)), pKontrahent->kraj());
}

bool EdycjaFakturySprzedazy::marza() const { return FakturySprzedazy::procedurMarzy(pTypFaktury->PobierzDana().tekstLub("")); }

void EdycjaFakturySprzedazy::odswiezDostepnosc() {
  for (::Pole* p : {static_cast<::Pole*>(pDataZamowienia.get()), static_cast<::Pole*>(pNrZamowienia.get())})
    zaliczkowa() ? p->enable() : p->disable();
  marza() ? pCenaNabycia->enable() : pCenaNabycia->disable();
  odswiezZamowienie();
}

void EdycjaFakturySprzedazy::odswiezZamowienie() {
  pPozycjeZamowienia->pokaz(zamowienie_, false, pData->PobierzDana().dataLub());
  if (zamowienie_.empty()) {
    pSumyZamowienia->ustawNapis(zaliczkowa() ? "Zamówienie: brak pozycji (faktura zaliczkowa podaje zamówienie, na które otrzymano zaliczkę)"
                                             : "");
    return;
  }
  const auto kwota = ZapisKwot::kwotaCzytelna;
  SumyFaktury s = FakturySprzedazy::policz(zamowienie_, pBrutto->PobierzDana().logicznaLub(false), false, pData->PobierzDana().dataLub());
  pSumyZamowienia->ustawNapis("Zamówienie: wartość " + kwota(s.brutto) + " (netto " + kwota(s.netto) + ", VAT " + kwota(s.vat) + ")");
}

void EdycjaFakturySprzedazy::dodajDoZamowienia() {
  if (!zaliczkowa()) {
    NieprawidlowePole("Zamówienie podaje faktura zaliczkowa: wybierz rodzaj \"Faktura zaliczkowa\".", pRodzaj.get());
    return;
  }
  std::optional<PozycjaFaktury> p = pozycjaZPol("Podaj nazwę zamówionego towaru lub usługi.");
  if (!p) return;
  zamowienie_.push_back(std::move(*p));
  odswiezZamowienie();
  pPozycjeZamowienia->skoczNaKoniec();
  nowaPozycja();
}

// The next line starts as a new invoice's first does, whatever the line
// just added (or marked by the jump to it) left in the fields; the rate
// stays, as lines mostly share it.
void EdycjaFakturySprzedazy::nowaPozycja() {
  pNazwa->UstawDana(Wartosc(std::string()));
  pIlosc->UstawDana(Wartosc(Liczba(1)));
  pJm->UstawDana(Wartosc(std::string()));
  pCena->UstawDana(Wartosc(Liczba(0).zeSkala(2)));
  pCenaNabycia->UstawDana(Wartosc(Liczba(0).zeSkala(2)));
  pNazwa->setInputFocus();
}

void EdycjaFakturySprzedazy::usunZZamowienia() {
  long n = pPozycjeZamowienia->nPos;
  if (n < 1 || n > static_cast<long>(zamowienie_.size())) return;
  zamowienie_.erase(zamowienie_.begin() + (n - 1));
  odswiezZamowienie();
}

std::string EdycjaFakturySprzedazy::podsumowanie() const {
  const auto kwota = ZapisKwot::kwotaCzytelna;
  SumyFaktury s = FakturySprzedazy::policz(faktura_.pozycje, pBrutto->PobierzDana().logicznaLub(false), korekta(),
                                           pData->PobierzDana().dataLub(), marza(), krajOss());
  if (s.procedurMarzy)
    return "Razem " + kwota(s.brutto) + " (procedura marży: faktura nie wykazuje VAT); " +
           (s.bezCenyNabycia ? std::string("marża nie policzona – podaj cenę nabycia pozycji")
                             : "marża " + kwota(s.marza.marza) + ", w tym VAT " + kwota(s.marza.vat));
  std::string w = "Razem netto " + kwota(s.netto) + ", VAT " + kwota(s.vat) + ", brutto " + kwota(s.brutto);
  for (const auto& [kod, x] : s.stawki) w += "; " + opisStawki(kod, pData->PobierzDana().dataLub(), krajOss()) + ": " + kwota(x.netto) + " + " + kwota(x.vat);
  return w;
}

void EdycjaFakturySprzedazy::odswiezPozycje() {
  pPozycje->pokaz(faktura_.pozycje, korekta(), pData->PobierzDana().dataLub(), krajOss());
  pSumy->ustawNapis(podsumowanie());
}

// The rates offered are those of the invoice's date, each labelled with
// the rate its code stands for then: what the list shows is what is saved.
void EdycjaFakturySprzedazy::wypelnijStawki(const Data& data) {
  const Wartosc wybrana = pStawka->PobierzDana();
  pStawka->clear();
  data_ = data.pusta() ? Zegar::dzis() : data;
  kodyStawek_ = pozaVat_ ? FakturySprzedazy::kodyStawekPozaVat() : FakturySprzedazy::kodyStawek(data_);
  const std::string kraj = krajOss();
  if (!pozaVat_ && !kraj.empty())
    if (auto kody = FakturySprzedazy::kodyStawekKraju(data_, kraj); !kody.empty()) {
      kody.insert(kody.end(), {0, StawkiVAT::Zwolnione, StawkiVAT::NiePodlega});
      kodyStawek_ = std::move(kody);
    }
  for (int kod : kodyStawek_) pStawka->addItem(opisStawki(kod, data_, kraj), Wartosc(kod));
  if (!wybrana.nil()) ustawStawke(wybrana.calkowitaLub(stawkaDomyslna()));
}

// A line at a rate the list does not offer (one kept from before a change
// of rates) is shown at its own, never at the rate the list stood on.
int EdycjaFakturySprzedazy::stawkaDomyslna() const { return pozaVat_ ? StawkiVAT::Zwolnione : 22; }

void EdycjaFakturySprzedazy::ustawStawke(int kod) {
  if (std::find(kodyStawek_.begin(), kodyStawek_.end(), kod) == kodyStawek_.end()) {
    kodyStawek_.push_back(kod);
    pStawka->addItem(opisStawki(kod, data_, krajOss()), Wartosc(kod));
  }
  pStawka->UstawDana(Wartosc(kod));
}

std::optional<PozycjaFaktury> EdycjaFakturySprzedazy::pozycjaZPol(const std::string& brakNazwy) {
  PozycjaFaktury p;
  p.nazwa = AllTrim(pNazwa->PobierzDana().tekstLub(""));
  if (p.nazwa.empty()) {
    NieprawidlowePole(brakNazwy, pNazwa.get());
    return std::nullopt;
  }
  p.ilosc = pIlosc->PobierzDana().liczbaLub(Liczba(0));
  if (p.ilosc.zero()) {
    NieprawidlowePole("Podaj ilość.", pIlosc.get());
    return std::nullopt;
  }
  p.jm = AllTrim(pJm->PobierzDana().tekstLub(""));
  p.cena = pCena->PobierzDana().liczbaLub(Liczba(0));
  p.stawka = pStawka->PobierzDana().calkowitaLub(stawkaDomyslna());
  return p;
}

void EdycjaFakturySprzedazy::dodajPozycje() {
  std::optional<PozycjaFaktury> p = pozycjaZPol("Podaj nazwę towaru lub usługi.");
  if (!p) return;
  if (marza()) p->cenaNabycia = pCenaNabycia->PobierzDana().liczbaLub(Liczba(0));
  faktura_.pozycje.push_back(std::move(*p));
  odswiezPozycje();
  pPozycje->skoczNaKoniec();
  nowaPozycja();
}

void EdycjaFakturySprzedazy::zmienPozycje() {
  long n = pPozycje->nPos;
  if (n < 1 || n > static_cast<long>(faktura_.pozycje.size())) return;
  auto& p = faktura_.pozycje[static_cast<size_t>(n - 1)];
  p.nazwa = AllTrim(pNazwa->PobierzDana().tekstLub(""));
  Liczba ilosc = pIlosc->PobierzDana().liczbaLub(Liczba(0));
  // A correction's line holds the change of its quantity.
  p.ilosc = korekta() ? ilosc - p.iloscRz : ilosc;
  p.jm = AllTrim(pJm->PobierzDana().tekstLub(""));
  p.cena = pCena->PobierzDana().liczbaLub(Liczba(0));
  p.stawka = pStawka->PobierzDana().calkowitaLub(stawkaDomyslna());
  p.cenaNabycia = marza() ? pCenaNabycia->PobierzDana().liczbaLub(Liczba(0)) : Liczba(0);
  odswiezPozycje();
  pPozycje->przejdzDo(n);
  // The next line starts clean, not as a copy of the one just changed.
  nowaPozycja();
}

void EdycjaFakturySprzedazy::usunPozycje() {
  long n = pPozycje->nPos;
  if (n < 1 || n > static_cast<long>(faktura_.pozycje.size())) return;
  // The corrected invoice's lines stay on a correction: their quantity goes to nought instead.
  auto& p = faktura_.pozycje[static_cast<size_t>(n - 1)];
  if (korekta() && !(p.iloscRz.zero() && p.cenaRz.zero())) p.ilosc = -p.iloscRz;
  else faktura_.pozycje.erase(faktura_.pozycje.begin() + (n - 1));
  odswiezPozycje();
}

void EdycjaFakturySprzedazy::odliczZaliczke() {
  std::string nr = AllTrim(pZaliczka->PobierzDana().tekstLub(""));
  auto k = FakturySprzedazy::kluczZEtykiety(nr);
  if (!k) {
    NieprawidlowePole("Podaj numer faktury zaliczkowej, np. FZ 1/03/2024.", pZaliczka.get());
    return;
  }
  faktura_.cenyBrutto = pBrutto->PobierzDana().logicznaLub(false);
  FakturySprzedazy::odliczZaliczke(faktura_, *k);
  pZaliczka->UstawDana(Wartosc(""));
  odswiezPozycje();
}

void EdycjaFakturySprzedazy::dodajPodmiot() {
  std::string skrot = AllTrim(pPodmiot->PobierzDana().tekstLub(""));
  auto k = KartotekaKlientow::znajdz(skrot);
  if (!k) {
    NieprawidlowePole("Wybierz podmiot trzeci z kartoteki kontrahentów.", pPodmiot.get());
    return;
  }
  PodmiotFaktury p;
  p.nazwaSkr = k->nazwaSkr;
  p.nip = k->nip;
  p.nipKod = k->nipKod;
  p.nazwaPel = k->nazwaPel.empty() ? k->nazwaSkr : k->nazwaPel;
  p.kraj = k->kraj;
  p.adres = k->adres;
  p.miasto = k->miasto;
  p.kod = k->kod;
  p.rola = pRola->PobierzDana().tekstLub("odbiorca");
  faktura_.podmioty.push_back(std::move(p));
  pPodmiot->UstawDana(Wartosc(""));
  Powiadomienie("Dodano podmiot " + k->nazwaSkr + " (" + faktura_.podmioty.back().rola + "). Podmiotów trzecich: " +
                std::to_string(faktura_.podmioty.size()) + ".");
}

bool EdycjaFakturySprzedazy::PolaWypelnione() {
  if (AllTrim(pKontrahent->PobierzDana().tekstLub("")).empty()) {
    NieprawidlowePole("Wybierz kontrahenta faktury.", Kontrahent);
    return false;
  }
  if (pData->PobierzDana().dataLub().pusta()) {
    NieprawidlowePole("Podaj datę wystawienia faktury.", DataWystawienia);
    return false;
  }
  if (faktura_.pozycje.empty()) {
    NieprawidlowePole("Faktura musi mieć co najmniej jedną pozycję.", Nazwa);
    return false;
  }
  if (korekta() && AllTrim(pPowod->PobierzDana().tekstLub("")).empty()) {
    NieprawidlowePole("Podaj przyczynę korekty.", PrzyczynaKorekty);
    return false;
  }
  // An advance invoice names the order it is paid on: its day and lines, or the buyer's number of one kept with an earlier advance.
  if (zaliczkowa() && faktura_.zamowienie.pusty()) {
    const std::string nr = AllTrim(pNrZamowienia->PobierzDana().tekstLub(""));
    const bool zapisane = zamowienie_.empty() && ZamowieniaSprzedazy::znajdz(AllTrim(pKontrahent->PobierzDana().tekstLub("")), nr);
    if (zamowienie_.empty() && !zapisane) {
      NieprawidlowePole(nr.empty() ? std::string(kBrakZamowienia)
                                   : "Kontrahent nie ma zapisanego zamówienia " + nr + ": podaj pozycje zamówienia (przycisk Do zamówienia).",
                        nr.empty() ? Nazwa : NrZamowienia);
      return false;
    }
    if (!zamowienie_.empty() && pDataZamowienia->PobierzDana().dataLub().pusta()) {
      NieprawidlowePole("Podaj datę zamówienia, na które otrzymano zaliczkę.", DataZamowienia);
      return false;
    }
  }
  return true;
}

bool EdycjaFakturySprzedazy::ZapiszZmiany() {
  FakturaSprzedazy f = faktura_;
  if (!korekta()) f.klucz.symbol = pRodzaj->PobierzDana().tekstLub("FA ");
  f.nazwaSkr = AllTrim(pKontrahent->PobierzDana().tekstLub(""));
  f.dataFaktury = pData->PobierzDana().dataLub();
  f.dataDostawy = pDostawa->PobierzDana().dataLub();
  f.typTransakcji = pTyp->PobierzDana().calkowitaLub(0);
  f.typFaktury = pTypFaktury->PobierzDana().tekstLub("");
  f.cenyBrutto = pBrutto->PobierzDana().logicznaLub(false);
  f.waluta = pWaluta->PobierzDana().tekstLub("PLN");
  f.kurs = pKurs->PobierzDana().liczbaLub(Liczba(0));
  f.formaZaplaty = pForma->PobierzDana().tekstLub("");
  f.termin = pTermin->PobierzDana().dataLub();
  if (f.termin.pusta() && !AllTrim(f.formaZaplaty).empty()) f.termin = FormyZaplaty::termin(f.formaZaplaty, f.dataFaktury);
  f.zaplacono = pZaplacono->PobierzDana().liczbaLub(Liczba(0));
  f.konto = AllTrim(pKonto->PobierzDana().tekstLub(""));
  f.powodKorekty = AllTrim(pPowod->PobierzDana().tekstLub(""));
  f.typKorekty = static_cast<int>(pTypKorekty->PobierzDana().calkowitaLub(0));
  f.podstawaZwolnienia = AllTrim(pPodstawa->PobierzDana().tekstLub(""));
  f.rodzajPodstawyZwolnienia = static_cast<int>(pRodzajPodstawy->PobierzDana().calkowitaLub(0));
  if (!korekta()) f.nrZamowieniaKlienta = AllTrim(pNrZamowienia->PobierzDana().tekstLub(""));
  if (!korekta() && !marza())
    for (auto& p : f.pozycje) p.cenaNabycia = Liczba(0);
  if (zaliczkowa()) {
    ZamowienieSprzedazy z;
    z.klucz = f.zamowienie;
    z.data = pDataZamowienia->PobierzDana().dataLub();
    z.nrZamowieniaKlienta = f.nrZamowieniaKlienta;
    z.cenyBrutto = f.cenyBrutto;
    z.pozycje = zamowienie_;
    f.daneZamowienia = std::move(z);
  } else {
    f.daneZamowienia.reset();
    if (!korekta()) f.zamowienie = {};
  }
  // The entry made from the invoice keeps its figures: a change here reaches
  // neither the book nor the VAT register, so the user decides knowing it.
  if (!faktura_.klucz.pusty() && faktura_.klucz.numer != 0 && FakturySprzedazyOkno::wprowadzona(faktura_.klucz) &&
      !Pytanie("Faktura " + AllTrim(faktura_.numerFaktury) + " jest już wprowadzona do ksiąg. Zmiany faktury nie zmienią wprowadzonego "
               "dokumentu ani rejestru VAT – wystawioną fakturę poprawia się fakturą korygującą (art. 106j ustawy o VAT).\r\n\r\nCzy mimo to "
               "zapisać zmiany faktury?"))
    return false;
  try {
    FakturySprzedazy::sprawdzPozaVat(f);
    FakturySprzedazy::zapisz(f);
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis());
    if (e.what() == std::string_view(BrakPodstawyZwolnienia)) pPodstawa->setInputFocus();
    return false;
  }
  faktura_ = f;
  // Saved as the user asked, with what the law would have otherwise.
  for (const auto& u : FakturySprzedazy::uwagi(f)) Powiadomienie(u + ".");
  return true;
}
