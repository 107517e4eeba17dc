#include "PlanDokumentu.h"

#include "PolaListy.h"
#include "ZmianyZaznaczonych.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/PoleNumeruEwidencji.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
constexpr int kWysokoscZbiornika = 130;
// Colours as the framework codes RGB: R + 256·G + 65536·B with 1 in the high byte.
constexpr int kRgb = 1 << 24;
constexpr int kZaznaczony = kRgb + 51 + 256 * 122 + 65536 * 183;  // 28801587
constexpr int kSzary = 8;

using PolaListy::kwota;
using PolaListy::liczba;
using PolaListy::tekst;
}  // namespace

PlanDokumentu::PlanDokumentu(Kontrolka* wlasciciel) : PlanDokumentuZaksiegowanego(wlasciciel) {}

void PlanDokumentu::tworzPrzegladarke() {
  // The pane stands above the list.
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 36}, Rozmiar{r.szer - 10, r.wys - 36 - kWysokoscZbiornika - 10},
                                           WorkSpace);
  Przegladarka_->create();
  if (WorkSpace->ileWierszy() > 0 && WorkSpace->pozycja() == 0) WorkSpace->idzDoPozycji(1);
}

bool PlanDokumentu::Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar) {
  if (!PlanDokumentuZaksiegowanego::Init(rozmiar, tytul, std::move(obszar))) return false;
  wlaczZaznaczanie();
  PoleZbiornika = {};
  Zbiornik = Nowy<Ramka>(drawingArea(), Punkt{}, Rozmiar{740, kWysokoscZbiornika});
  Zbiornik->create();
  auto* z = Zbiornik.get();
  auto napis = [z](int x, int y, const std::string& t) { return utworz<Napis>(z, Punkt{x, y}, t); };
  auto tekstowe = [z](int x, int y, int w, int maks) { return utworz<PoleTekstowe>(z, Punkt{x, y}, Rozmiar{w, 20}, maks); };
  auto kwota = [z](int x, int y, int w, int cyfry, bool flaga) {
    auto p = Nowy<PoleZlotowki>(z, Punkt{x, y}, Rozmiar{w, 20});
    p->Ustaw(cyfry, 2, flaga);
    p->create();
    return p;
  };
  // Rows from the top: y = 107, 82, 57, 32 and 7 in both columns; the
  // captions take the first 130 pixels of a column, so that the longest
  // ("Opis zdarzenia gosp.") shows whole in the dialog font.
  napis(10, 107, "Kontrahent");
  auto klient = Nowy<PoleKlientaBezWyboru>(z, Punkt{140, 107}, Rozmiar{250, 20});
  klient->create();
  klient->wizytowka = true;
  PoleZbiornika[Kontrahent] = klient;
  napis(10, 82, "NIP");
  PoleZbiornika[Nip] = utworz<PoleNIPUproste>(z, Punkt{140, 82});
  if (!UstawieniaFirmyRoku::wczytaj().ryczalt) {
    napis(260, 82, "Zaliczenie KUP");
    auto p = kwota(345, 82, 45, 3, false);
    p->setSymbol("%");
    PoleZbiornika[ZaliczenieKup] = p;
  }
  napis(10, 57, "Numer dokumentu");
  PoleZbiornika[NumerDokumentu] = tekstowe(140, 57, 120, 45);
  napis(268, 57, "Data");
  PoleZbiornika[DataDokumentu] = utworz<PoleDaty>(z, Punkt{300, 57});
  napis(10, 32, "Opis zdarzenia gosp.");
  PoleZbiornika[OpisZdarzenia] = tekstowe(140, 32, 250, 50);
  // A company that keeps no VAT registers is shown the amounts, not the VAT.
  const bool vat = ZakresFirmy::vat();
  Dodatek = napis(10, 7, "Data sprzedaży");
  PoleZbiornika[DataSprzedazy] = utworz<PoleDaty>(z, Punkt{140, 7});
  if (vat) {
    napis(245, 7, "Msc VAT");
    PoleZbiornika[MiesiacVat] = utworz<PoleMiesiaca>(z, Punkt{300, 7});
    napis(400, 107, "Rejestr VAT");
    PoleZbiornika[RejestrVat] = tekstowe(480, 107, 255, 50);
    napis(400, 82, "Transakcja");
    PoleZbiornika[Transakcja] = tekstowe(480, 82, 255, 50);
    napis(400, 57, "Ozn. dok.");
    PoleZbiornika[OznaczenieDokumentu] = tekstowe(480, 57, 60, 3);
    PoleZbiornika[OznaczeniaSpecjalneVat] = Nowy<PrzyciskOznaczenSpecjalnychVAT>(z, Punkt{545, 57}, Rozmiar{190, 20}, false);
  }
  napis(400, 32, "Netto");
  PoleZbiornika[Netto] = kwota(480, 32, 90, 10, true);
  if (vat) {
    napis(580, 32, "VAT");
    PoleZbiornika[Vat] = kwota(645, 32, 90, 10, true);
  }
  napis(400, 7, "Brutto");
  PoleZbiornika[Brutto] = kwota(480, 7, 90, 10, true);
  if (vat) {
    napis(580, 7, "Odliczenie VAT");
    auto odl = kwota(685, 7, 50, 3, false);
    odl->setSymbol("%");
    PoleZbiornika[OdliczenieVat] = odl;
  }
  // The pane shows; nothing in it is typed.
  for (int i = Kontrahent; i <= OznaczeniaSpecjalneVat; ++i)
    if (PoleZbiornika[i]) PoleZbiornika[i]->disable();
  drawingAreaResize(drawingArea()->currentSize());
  return true;
}

void PlanDokumentu::UaktualnijZbiornik() {
  if (!Zbiornik || !WorkSpace) return;
  KontekstZbioru kontekst;
  WorkSpace->wybierz();
  zapamietajWiersz();
  auto pole = [this](int i) { return dynamic_cast<Pole*>(PoleZbiornika[i].get()); };
  const int rejestr = liczba("REJESTR");
  pole(Kontrahent)->UstawDana(Wartosc(tekst("NAZWA_SKR")));
  static_cast<PoleNIPUproste*>(pole(Nip))->ustawNIP(tekst("NIP"), tekst("NIP_KOD"));
  pole(NumerDokumentu)->UstawDana(Wartosc(tekst("NUMER_DOK")));
  pole(DataDokumentu)->UstawDana(FieldGet("DATA"));
  pole(OpisZdarzenia)->UstawDana(Wartosc(tekst("OPIS")));
  const bool koniec = WorkSpace->eof();
  const Liczba sto(100);
  // Only the fields the company has (a company without VAT registers has none of VAT).
  auto ustaw = [&](int i, std::function<Wartosc()> w) {
    if (auto* p = pole(i)) p->UstawDana(w());
  };
  ustaw(RejestrVat, [&] { return Wartosc(PoleRejestru::nazwa(rejestr)); });
  const KwotyDokumentu kwoty = koniec ? KwotyDokumentu{} : KwotyDokumentu::zRekordu(*WorkSpace);
  ustaw(Netto, [&] { return koniec ? Wartosc() : Wartosc(kwoty.wRejestrze ? kwoty.netto : kwoty.brutto); });
  ustaw(Vat, [&] { return koniec ? Wartosc() : Wartosc(StawkiVAT::FieldTotalVat(*WorkSpace)); });
  ustaw(Brutto, [&] { return koniec ? Wartosc() : Wartosc(kwoty.brutto); });
  ustaw(DataSprzedazy, [&] { return koniec ? Wartosc() : Wartosc(rejestr == 1 ? FunkcjeKsiegowe::dataSprzedazy() : FunkcjeKsiegowe::dataOtrzymania()); });
  ustaw(MiesiacVat, [&] {
    const int miesiacVat = liczba("MIES_VAT");
    return koniec || miesiacVat < 1 || miesiacVat > 12 ? Wartosc() : Wartosc(Data::pierwszyDzienMiesiaca(EwidencjaVat::rokVat(), miesiacVat));
  });
  ustaw(OdliczenieVat, [&] { return Wartosc(sto - (PoleIstnieje("BEZODL_P") ? FieldGet("BEZODL_P").liczbaLub(0) : Liczba(0))); });
  ustaw(Transakcja, [&] { return Wartosc(PoleTypuTransakcji::typTransakcji(liczba("TYP_FAKT"), rejestr)); });
  ustaw(ZaliczenieKup, [&] { return Wartosc(sto - (PoleIstnieje("BEZKUP_P") ? FieldGet("BEZKUP_P").liczbaLub(0) : Liczba(0))); });
  ustaw(OznaczenieDokumentu, [&] { return Wartosc(tekst("OZN_VAT")); });
  if (!koniec && PoleZbiornika[OznaczeniaSpecjalneVat])
    static_cast<PrzyciskOznaczenSpecjalnychVAT*>(PoleZbiornika[OznaczeniaSpecjalneVat].get())->wczytaj();
  Dodatek->ustawNapis(rejestr == 1 ? "Data sprzedaży" : "Data wpływu");
  // Amounts kept in a foreign currency show its code.
  const std::string waluta = tekst("WALUTA");
  const std::string symbol = TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(liczba("TYP_FAKT")) ? waluta : "zł";
  for (int i : {Netto, Vat, Brutto})
    if (auto* p = pole(i)) p->setSymbol(symbol);
}

void PlanDokumentu::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) {
    Przegladarka_->setPos({5, 36});
    Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 36 - kWysokoscZbiornika - 10 - nadZbiornikiem())});
  }
  if (Zbiornik)
    Zbiornik->setPos({std::max(0, (r.szer - Zbiornik->currentSize().szer) / 2), r.wys - kWysokoscZbiornika - 5 - nadZbiornikiem()});
}

void PlanDokumentu::setInputFocus() {
  UaktualnijZbiornik();
  PlanDokumentuZaksiegowanego::setInputFocus();
}

void PlanDokumentu::Usun(bool bezPytania) {
  if (!WorkSpace) return;
  KontekstZbioru kontekst;
  WorkSpace->wybierz();
  // Nothing to delete past the last row, whatever the caller asked.
  if (WorkSpace->eof()) return;
  if (!bezPytania && !Pytanie("Czy jesteś pewien, że chcesz usunąć zaznaczony dokument " + tekst("NUMER_DOK") + " z dnia " +
                              FieldGet("DATA").dataLub().dtoc() + ". Dane o tym dokumencie zostaną utracone bezpowrotnie?"))
    return;
  FunkcjeKsiegowe::usunDokumentKsiegowy(cTabela);
  WorkSpace->odswiez();
}

// ---------------------------------------------------------------- columns

std::string PlanDokumentu::kolumnaKsiazki() {
  if (!WorkSpace || WorkSpace->eof()) return "";
  KontekstZbioru kontekst;
  WorkSpace->wybierz();
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const bool powrot = u.powrotNaKsiege && FunkcjeKsiegowe::dataKsiegowania() >= FunkcjeKsiegowe::dataPowrotuNaPKPiR();
  if (!u.ksiega && !powrot) return "";
  if (!tekst("NUMER_REJ").empty()) return "";
  const int k = liczba("KSIEGA");
  if (k == 0) return "";
  // The number the book's form of the entry's year gives the column.
  const int n = FunkcjeKsiegowe::numerKolumnyWzoru(FunkcjeKsiegowe::kolumnaKsiazki(k), FunkcjeKsiegowe::RokKsiegowania());
  return n ? std::to_string(n) : "";
}

std::string PlanDokumentu::stawkaRyczaltu(const std::vector<Liczba>& aStawka) {
  if (!WorkSpace || WorkSpace->eof()) return "";
  KontekstZbioru kontekst;
  WorkSpace->wybierz();
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  if (!u.ryczalt) return "";
  if (u.powrotNaKsiege && FunkcjeKsiegowe::dataKsiegowania() >= FunkcjeKsiegowe::dataPowrotuNaPKPiR()) return "";
  if (!tekst("NUMER_REJ").empty()) return "";
  const int k = liczba("KSIEGA");
  return k != 5 && k > 0 ? StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(k, aStawka) : "";
}

std::string PlanDokumentu::wspolnik() {
  const std::string pesel = tekst("PESEL");
  return pesel.empty() ? std::string() : UstawieniaFirmyRoku::wspolnikOPeselu(pesel);
}

Wartosc PlanDokumentu::colorBlock() {
  if (!WorkSpace || WorkSpace->eof()) return Wartosc();
  KontekstZbioru kontekst;
  WorkSpace->wybierz();
  Wartosc pierwszy;
  // The base's warning red; a marked row shows its mark instead.
  Wartosc tlo = czerwienKsiegi(*WorkSpace);
  if (zaznaczony()) tlo = Wartosc(kZaznaczony);
  if (tekst("OZN_VAT") == "FP" || (PoleIstnieje("N_ZDROW") && !FieldGet("N_ZDROW").pusta()) ||
      (PoleIstnieje("ZDROW") && !FieldGet("ZDROW").pusta()) || (PoleIstnieje("NSP_OGOL") && !FieldGet("NSP_OGOL").pusta()))
    pierwszy = Wartosc(kSzary);
  if (pierwszy.nil() && tlo.nil()) return Wartosc();
  return Wartosc::tablica({pierwszy, tlo});
}

// ---------------------------------------------------------------- the "Inne" menu

void PlanDokumentu::inne(Kontrolka* przycisk) {
  auto menu = std::make_shared<MenuPodreczne>(przycisk);
  menu->create();
  dodajDoInne(*menu);
  menu->popUp(przycisk, {0, 0});
}

void PlanDokumentu::dodajDoInne(MenuPodreczne& menu) {
  const int n = iloscZaznaczonych();
  const std::string t = std::to_string(n);
  auto stan = [](bool wlaczona) { return wlaczona ? 0 : MenuPodreczne::Wylaczona; };
  menu.addItem("Zmień ~oznaczenie wielu dokumentów [" + t + "]",
               akcja([this] { WykonajZdarzenie("Zmiana oznaczenia dokumentów", [this] { edytujWiele(); }); }),
               stan(UstawieniaFirmyRoku::podatnikVatWRoku() && n > 0));
  if (Ewidencje::EwidencjeAktywne())
    menu.addItem("Zmień ~ewidencję wielu dokumentów [" + t + "]",
                 akcja([this] { WykonajZdarzenie("Zmiana ewidencji dokumentów", [this] { edytujEwidencjeWielu(); }); }),
                 stan(n > 0));
  menu.addItem("", nullptr, MenuPodreczne::Wylaczona);
  // The import window owns the attachments; it is called by name, as the host would.
  auto zalaczniki = [this](const std::string& metoda) {
    return akcja([this, metoda] {
      WykonajZdarzenie("Załączniki dokumentów", [this, metoda] {
        Klasa* k = Rejestr::instancja().klasa("PlanImportowania");
        if (!k) {
          Niepowodzenie("Importowanie dokumentów nie jest dostępne w tym programie, więc nie można obsłużyć załączników.");
          return;
        }
        const Wartosc a[] = {Wartosc(self())};
        k->wyslij(metoda, a);
      });
    });
  };
  menu.addItem("~Drukuj załączniki [" + t + "]", zalaczniki("drukujZalaczniki"), stan(n > 0));
  menu.addItem("~Zapisz załączniki [" + t + "]", zalaczniki("zapiszZalaczniki"), stan(n > 0));
}

void PlanDokumentu::dlaZaznaczonych(const std::function<void()>& f) {
  if (!WorkSpace || !Przegladarka_) return;
  const long byl = WorkSpace->pozycja();
  std::vector<long> pozycje;
  for (long n = 1; n <= WorkSpace->ileWierszy(); ++n)
    if (Przegladarka_->zaznaczony(n)) pozycje.push_back(n);
  for (long n : pozycje)
    if (WorkSpace->idzDoPozycji(n)) f();
  if (byl > 0) WorkSpace->idzDoPozycji(byl);
}

bool PlanDokumentu::edytujWiele() {
  return ZmianyZaznaczonych::edytujOznaczenia(*this, oknoZmiany, [this] { poZmianieZaznaczonych(); });
}

bool PlanDokumentu::edytujEwidencjeWielu() {
  return ZmianyZaznaczonych::edytujEwidencje(*this, oknoZmiany, [this] { poZmianieZaznaczonych(); });
}

void PlanDokumentu::poZmianieZaznaczonych() {
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(cTabela);
  UaktualnijZbiornik();
}

std::string PlanDokumentu::kluczSum() {
  const uint64_t stan = Przegladarka_ ? Przegladarka_->stanWierszy() : 0;
  return stan == 0 ? std::string() : std::to_string(stan);
}

void PlanDokumentu::dlaDokumentowListy(const std::function<bool()>& f) {
  if (!WorkSpace || !WorkSpace->otwarte()) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  const long bylo = RecNo();
  for (DbGoTop(); !Eof(); DbSkip())
    if (!f()) break;
  if (bylo > 0) DbGoto(bylo);
}

std::optional<KwotyDokumentu> PlanDokumentu::sumyListy() {
  if (!sumyGotowe()) return std::nullopt;
  const std::string klucz = kluczSum();
  if (!klucz.empty() && klucz == kluczSum_) return sumy_;
  // Summed by the storage where the list's condition is all it shows.
  if (WorkSpace && WorkSpace->otwarte()) {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (auto s = KwotyDokumentu::listyObszaru()) {
      kluczSum_ = klucz;
      sumy_ = s;
      return sumy_;
    }
  }
  // A long count shows its progress and can be stopped; stopped, no part of it is shown.
  PostepSumListy postep(WorkSpace ? WorkSpace->ileWierszy() : 0);
  KwotyDokumentu s;
  dlaDokumentowListy([&] {
    s += KwotyDokumentu::zRekordu(*WorkSpace);
    return postep.wiersz();
  });
  kluczSum_ = klucz;
  sumy_ = postep.przerwane() ? std::nullopt : std::optional<KwotyDokumentu>(s);
  return sumy_;
}

void PlanDokumentu::dodajKolumnyDokumentu(const UkladKolumn& u) {
  auto& p = *Przegladarka_;
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  auto wiersz = [this](std::function<Wartosc(ZrodloPol&)> f) { return kolumna(std::move(f)); };
  auto pole = [this](const char* n) { return kolumnaPola(n); };
  auto tekstPola = [this](const char* n) { return kolumnaTekstu(n); };
  const UstawieniaFirmyRoku firma = UstawieniaFirmyRoku::wczytaj();
  const bool pkpir = firma.ksiega || firma.powrotNaKsiege;
  const bool vat = firma.podatnikVat;
  const std::string cr = "\r";

  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::ikona()); }), 1, "", "U");
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::dataKsiegowania()); }), 10, "Data" + cr + "księgowania", "D");
  if (Ewidencje::EwidencjeAktywne()) p.addColumn(pole("NR_EWID"), 5, "Numer" + cr + "ewidencji", "N");
  p.addColumn(tekstPola("KONTO"), 8, "Konto" + cr + "księgowe", "N");
  if (pkpir) {
    p.addColumn(kol([this] { return Wartosc(kolumnaKsiazki()); }), 6, "Kolumna" + cr + "PKPiR", "N");
    if (u.pozycjaKsiegi) {
      if (firma.numerWpisuJakWKsiedze && !firma.powrotNaKsiege) p.addColumn(pole("PKPIR"), 5, "Pozycja" + cr + "PKPiR", "N");
    }
    if (UstawieniaFirmyRoku::iloscWspolnikow() >= 2) p.addColumn(kol([this] { return Wartosc(wspolnik()); }), 8, "Wspólnik", "C");
  }
  if (firma.ryczalt) {
    auto stawki = StawkiRyczaltu::PobierzStawki();
    p.addColumn(kol([this, stawki] { return Wartosc(stawkaRyczaltu(stawki)); }), 7, "Stawka" + cr + "ryczałtu", "N");
  }
  if (u.kontrahentPrzedNip) p.addColumn(tekstPola("NAZWA_SKR"), u.szerokoscKontrahenta, "Kontrahent", "C");
  p.addColumn(kol([] { return Wartosc(tekst("NIP_KOD") + tekst("NIP")); }), 15, "NIP", "C");
  p.hideLastColumn();
  if (!u.kontrahentPrzedNip) p.addColumn(tekstPola("NAZWA_SKR"), u.szerokoscKontrahenta, "Kontrahent", "C");
  p.addColumn(tekstPola("KRAJ"), 10, "Kraj", "C");
  p.hideLastColumn();
  p.addColumn(tekstPola("NUMER_DOK"), 25, "Numer" + cr + "dokumentu", "C");
  if (RokKsiegowy() >= 2026) {
    p.addColumn(tekstPola("WEFO_TYP"), 3, "Typ" + cr + "Wefo", "C");
    p.addColumn(tekstPola("WEFO_REF"), 36, "Numer" + cr + "Wefo", "C");
  }
  p.addColumn(pole("DATA"), 10, "Data" + cr + "dokumentu", "D");
  // The footer shows the documents' amounts summed (sumyListy), counted once, not the cells added up.
  auto suma = [this](const KolumnaPtr& c, Liczba KwotyDokumentu::*kwota) {
    c->kolumnaSumowana = true;
    c->suma = [this, kwota]() -> std::optional<Liczba> {
      const std::optional<KwotyDokumentu> s = sumyListy();
      if (!s) return std::nullopt;
      return (*s).*kwota;
    };
  };
  suma(p.addColumn(wiersz([](ZrodloPol& r) { return Wartosc(KwotyDokumentu::zRekordu(r).brutto); }), 13, "Brutto", u.obrazKwot), &KwotyDokumentu::brutto);
  if (vat) {
    auto wRejestrze = [](Liczba KwotyDokumentu::*kwota) {
      return [kwota](ZrodloPol& r) {
        const KwotyDokumentu k = KwotyDokumentu::zRekordu(r);
        return k.wRejestrze ? Wartosc(k.*kwota) : Wartosc();
      };
    };
    suma(p.addColumn(wiersz(wRejestrze(&KwotyDokumentu::netto)), 13, "Netto", u.obrazKwot), &KwotyDokumentu::netto);
    suma(p.addColumn(wiersz(wRejestrze(&KwotyDokumentu::vat)), 13, "VAT", u.obrazKwot), &KwotyDokumentu::vat);
  }
  p.addColumn(tekstPola("WALUTA"), 3, "Waluta", "C");
  p.hideLastColumn();
  if (vat) {
    p.addColumn(kol([] { return liczba("REJESTR") != 0 ? FieldGet("MIES_VAT") : Wartosc(); }), 3, "MV", "N");
    p.addColumn(kol([] { return liczba("REJESTR") != 0 ? Wartosc(FunkcjeKsiegowe::dataObowiazkuPodatkowego()) : Wartosc(); }), 3,
                "Data ob." + cr + "podatkowego", "D");
    p.addColumn(pole("REJESTR"), 5, "Rejestr" + cr + "VAT", "N");
    p.addColumn(kol([] { return Wartosc(PoleTypuTransakcji::typTransakcji(liczba("TYP_FAKT"), liczba("REJESTR"))); }), 10, "Transakcja",
                "C");
    p.addColumn(kol([] { return Wartosc(liczba("REJESTR") != 0 ? FunkcjeKsiegowe::ov() : std::string()); }), 5,
                "Oznaczenie" + cr + "dokumentu" + cr + "VAT", "C");
    p.addColumn(kol([] {
                  return liczba("REJESTR") > 1 ? Wartosc((Liczba(100) - kwota("BEZODL_P")).format(0, false, ',') + "%") : Wartosc();
                }),
                7, "Odliczenie" + cr + "VAT", "N");
  }
  if (!UstawieniaFirmyRoku::wczytaj().ryczalt)
    p.addColumn(kol([] {
                  return liczba("KSIEGA") > 8 ? Wartosc((Liczba(100) - kwota("BEZKUP_P")).format(2, false, ',') + "%") : Wartosc();
                }),
                9, "KUP", "N");
  p.addColumn(kol([] { return liczba("ROZL_TYP") != 0 ? FieldGet("TERMIN_P") : Wartosc(); }), 10, "Termin" + cr + "płatności", "D");
  p.addColumn(kol([] { return Wartosc(liczba("ROZL_TYP") != 0 ? tekst("FORMA_P") : std::string()); }), 20, "Forma" + cr + "płatności",
              "C");
  p.addColumn(kol([] { return liczba("ROZL_TYP") != 0 ? FieldGet("WARTOSC_Z") : Wartosc(); }), u.szerokoscZaplacono, "Zapłacono" + cr + "dotychczas",
              u.obrazKwot);
  p.addColumn(tekstPola("OPIS"), 40, "Opis" + cr + "zdarzenia gospodarczego", "C");
  p.addColumn(kol([] {
                const int n = liczba("NAJEM_TYP");
                return Wartosc(n == 1 ? "Przychód" : n == 2 ? "Koszt" : "Brak");
              }),
              13, "Najem" + cr + "podnajem," + cr + "dzierżawa");
  p.addColumn(tekstPola("UWAGI"), 40, "Uwagi", "C");
  if (XDLISSQLTABLE(u.tabela)) p.hideLastColumn();
}
