#include "PlanDziennika.h"

#include "PolaListy.h"
#include <algorithm>
#include <optional>

#include "ksiegi/entry/Okres.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "ksiegi/registers/SumyKsiegi.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "ksiegi/registers/UlgaNaZleDlugiTermin.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Druki.h"
#include "platform/druki/DrukListy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/OknoSzukania.h"
#include "platform/rdzen/PomocniczePolaFiltrow.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/firma/OpcjeProgramu.h"
#include "platform/funkcje/dane/StanZapisow.h"
#include "platform/funkcje/dane/Xql.h"

namespace {
const char* kSekcja = "Księgowanie dokumentów";
const char* kTytul = "Ewidencja dokumentów zaksięgowanych";

using PolaListy::tekst;
using PolaListy::liczba;
using PolaListy::kwota;

// A value for LIKE that matches itself only: its wildcards and the escape
// character are escaped, so "%" or "_" typed by the user are plain letters.
std::string zawiera(const std::string& v) {
  std::string w = "%";
  for (char c : v) {
    if (c == '\\' || c == '%' || c == '_') w += '\\';
    w += c;
  }
  return w + "%";
}

// The account mask (three characters, each a digit or "?", the hundreds
// standing for all the leading digits) as LIKE patterns of the account's
// digits written without leading zeros: "4?1" is "4_1", "??1" is any
// account ending in 1, "004" is the account 4 alone.
std::vector<std::string> wzorceMaski(const std::string& m) {
  auto z = [](char c) { return c == '?' ? std::string("_") : std::string(1, c); };
  const char s = m[0], d = m[1], j = m[2];
  std::vector<std::string> w;
  // A hundred or more.
  if (s == '?') w.push_back("_%" + z(d) + z(j));
  else if (s != '0') w.push_back(std::string(1, s) + z(d) + z(j));
  // Ten to ninety-nine, then below ten.
  if (s == '0' || s == '?') {
    if (d != '0') w.push_back((d == '?' ? std::string("_") : std::string(1, d)) + z(j));
    if (d == '0' || d == '?') w.push_back(z(j));
  }
  return w;
}

// Entry fields negated by a reversal, in their order.
const char* const kKwotyStorna[] = {"BRUTTO",  "NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07",     "NETTO03", "VAT03",
                                    "NETTO81", "VAT81",   "NETTO82", "VAT82", "NETTO83", "VAT83", "NETTO84",   "VAT84",   "NETTO0",
                                    "NETTOZWOL", "BEZODL", "NETTO_NP", "K_7", "K_8",     "K_9",   "K_10",      "K_11",    "K_12",
                                    "K_13",    "K_14",    "K_15",  "K_16",    "MAXODL"};
const char* const kKwotyVat[] = {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07",  "NETTO03",  "VAT03",  "NETTO81",
                                 "VAT81",   "NETTO82", "VAT82", "NETTO83", "VAT83", "NETTO84", "VAT84", "NETTO0", "NETTOZWOL",
                                 "BEZODL",  "NETTO_NP", "MAXODL"};
}  // namespace

PlanDziennika::PlanDziennika(Kontrolka* wlasciciel) : PlanDokumentu(wlasciciel) {
  using K = KryteriumDziennika;
  Zaznacznik.assign(kKryteriow + 1, false);
  Filtr.assign(kKryteriow + 1, Wartosc());
  for (int n = K::MiesiacZaksiegowania; n <= K::KontoKsiegowe; ++n) Filtr[n] = Wartosc(1);
  for (int n : {K::FormatKonta, K::Kontrahent, K::OpisZdarzenia, K::Uwagi, K::FormaPlatnosci, K::NumerDokumentu, K::OznaczenieDokumentu,
                K::Nip, K::AutorWpisu, K::AutorZmiany, K::OznaczeniaSpecjalneVat, K::Kraj, K::BezOznaczeniaDokumentu, K::Waluta})
    Filtr[n] = Wartosc(std::string());
  Filtr[K::DataOd] = Wartosc(Data(RokKsiegowy(), MiesiacKsiegowy(), 1));
  Filtr[K::DataDo] = Wartosc(Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy()));
  Filtr[K::Transakcja] = Wartosc(1);
  Filtr[K::ZlyDlug] = Wartosc(true);
  Filtr[K::RodzajRozrachunku] = Wartosc(1);
  Filtr[K::Zdrowotne] = Wartosc(false);
  Filtr[K::RokVat] = Wartosc(std::to_string(RokKsiegowy()));
}

bool PlanDziennika::init() {
  auto z = ZrodloObszaru::otworz("DZIENNIK");
  if (!Init({795, 500}, kTytul, z)) return false;
  lOdswiezPrzyZmianieDokumentowKsiegowych = false;
  cTabela = "DZIENNIK";
  auto& p = *Przegladarka_;
  p.Wiersze = 3;

  auto tekstPola = [this](const char* n) { return kolumnaTekstu(n); };
  const std::string cr = "\r";

  dodajKolumnyDokumentu({"DZIENNIK", "Z", true, 25, 13, true});
  p.addColumn(tekstPola("NOTATKI"), 20, "Notatki");
  p.toggleFooter(true);

  auto podgladBlok = zdarzenie("Dziennik: podgląd", [this] { podglad(true); });
  p.ustawSlot("itemSelected", podgladBlok);
  p.ustawSlot("itemMarked", akcja([this] { UaktualnijZbiornik(); }));

  auto& r = *Ramka_;
  r.dlugoscPrzycisku -= 10;
  r.odlegloscPomiedzyPrzyciskamiPozioma = 5;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), podgladBlok);
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Klonuj", Wartosc(ikony::Klonuj), Wartosc(kPomocKlonuj), zdarzenie("Dziennik: Klonuj", [this] { klonuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(kPomocEdytuj), zdarzenie("Dziennik: Edytuj", [this] { edytujZaksiegowany(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Zaznacz", Wartosc(ikony::Zatwierdz), Wartosc(kPomocZaznacz), akcja([this] { Zaznacz(); }));
  r.dodaj("Z/O zmień", Wartosc(ikony::Zatwierdz), Wartosc(), akcja([this] { ZmienZaznaczenie(); }));
  {
    const bool magazyn = UstawieniaFirmyRoku::wczytaj().gospodarkaMagazynowa;
    r.dodaj(magazyn ? "     Dokument mag" : "Faktura", Wartosc(ikony::Faktura), Wartosc(kPomocDokumentMag),
            zdarzenie("Dziennik: dokument sprzedaży", [this] { wyszukajDokumentMagazynowy(); }));
  }
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Dziennik: Drukuj", [this] { drukuj(false); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltry), zdarzenie("Dziennik: Filtry", [this] { ustawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  auto zestawienieP = r.dodaj("Zestawienie", Wartosc(ikony::Ewidencja), Wartosc(kPomocZestawienie), nullptr);
  std::weak_ptr<PrzyciskZIkona> slabyZ = zestawienieP;
  zestawienieP->ustawSlot("activate", zdarzenie("Dziennik: Zestawienie", [this, slabyZ] {
                            if (auto b = slabyZ.lock()) zestawienieMenu(b.get());
                          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Storno", Wartosc(ikony::Wyczysc), Wartosc(kPomocStorno), zdarzenie("Dziennik: Storno", [this] { storno(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.dodaj("Zły dług", Wartosc(ikony::ZlyDlug), Wartosc(kPomocZlyDlug), zdarzenie("Dziennik: Zły dług", [this] { zlyDlug(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(9));
  auto inneP = r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), nullptr);
  std::weak_ptr<PrzyciskZIkona> slaby = inneP;
  inneP->ustawSlot("activate", zdarzenie("Dziennik: Inne", [this, slaby] {
                     if (auto b = slaby.lock()) inne(b.get());
                   }));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsun), zdarzenie("Dziennik: Usuń", [this] {
            if (!przynajmniejJedenZaznaczony()) {
              usunBiezacy(false);
            } else if (PytanieNaCzas("Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?")) {
              dlaKazdegoDokumentu(zaznaczoneDokumenty(), [](int) {
                if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !ZamknijOkres::pytanie()) return;
                FunkcjeKsiegowe::usunDokumentKsiegowy("DZIENNIK");
              });
              Przegladarka_->wyczyscZaznaczenia();
            }
            filtruj(false);
          }));
  r.dodaj("Odksięguj", Wartosc(ikony::Ksieguj), Wartosc(kPomocOdksieguj), zdarzenie("Dziennik: Odksięguj", [this] {
            auto* o = dynamic_cast<ZrodloObszaru*>(WorkSpace.get());
            if (!o) return;
            if (!przynajmniejJedenZaznaczony()) {
              if (dokumentWierszaJest("DZIENNIK")) odKsieguj(o->obszar());
            } else if (Pytanie("Dokumenty zostaną umieszczone w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz odksięgować "
                               "wybrane dokumenty?")) {
              dlaKazdegoDokumentu(zaznaczoneDokumenty(), [](int obszar) { odKsieguj(obszar, true); });
              Przegladarka_->wyczyscZaznaczenia();
            }
            filtruj(false);
          }));
  // Its key is "Zły dług"'s, which keeps it.
  r.dodaj("Wyszukaj", Wartosc(ikony::Wyszukaj), Wartosc(kPomocWyszukaj), zdarzenie("Dziennik: Wyszukaj", [this] {
            KontekstZbioru k;
            WorkSpace->wybierz();
            SzukajWLiscie(this, {"NAZWA_SKR", "NUMER_DOK"}, {"Kontrahent", "Numer dokumentu"}, WorkSpace, Przegladarka_.get());
          }));
  if (Ewidencje::EwidencjeAktywne()) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Dziennik: Ewidencja", [this] {
              if (Ewidencje::zmienPokazywana()) {
                numerEwidencji = Ewidencje::pokazNumerEwidencji();
                filtruj();
              }
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  r.rozmiesc(8);
  numerEwidencji = Ewidencje::pokazNumerEwidencji();
  show();
  filtruj(true);
  UaktualnijZbiornik();
  return true;
}

void PlanDziennika::filtruj(bool skok) {
  const int pokaz = numerEwidencji;
  setTitle(Ewidencje::CzyPowinienPokazacNumer(pokaz) ? std::string(kTytul) + " [" + Ewidencje::pelenNumer(pokaz) + "]" : kTytul);
  const std::string stempel = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  if (stempel_ != stempel) {
    stempel_ = stempel;
    // Building the book writes each posted entry's running number into PKPIR.
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
    if (u.numerWpisuJakWKsiedze && !u.ryczalt) {
      OknoOczekiwania czekaj(this, "Trwa przeliczanie numeracji Podatkowej Księgi Przychodów i Rozchodów...");
      KontekstZbioru k;
      PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst();
      struct Koniec {
        ~Koniec() { PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst(); }
      } koniec;
      for (int m = 1; m <= 12; ++m) {
        ParametryKsiegi p;
        p.od = Data(RokKsiegowy(), m, 1);
        p.doDnia = Data::ostatniDzienMiesiaca(RokKsiegowy(), m);
        p.ewidencja = numerEwidencji;
        p.cicho = true;
        ZamknijZbior(PodatkowaKsiegaPrzychodowIRozchodow::otworz(p));
      }
      // The numbers just written moved the stamp; they are this refresh's own.
      stempel_ = FunkcjeKsiegowe::dataOstatniejModyfikacji();
    }
  }
  aktualizujFiltr();
  if (skok && Przegladarka_) Przegladarka_->skoczNaKoniec();
  UaktualnijZbiornik();
}

void PlanDziennika::setInputFocus() {
  if (FunkcjeKsiegowe::dataOstatniejModyfikacji() != stempel_) filtruj(false);
  PlanDokumentu::setInputFocus();
}

void PlanDziennika::klonuj() { Plan::klonuj("Klonowanie dokumentu"); }

void PlanDziennika::edytujZaksiegowany() { edytuj("DZIENNIK"); }

void PlanDziennika::destroy() {
  if (auto o = std::exchange(oknoDokumentu, nullptr); o && o->status() == 1) o->destroy();
  // A summary belongs to the journal it was counted from: it goes with it.
  if (auto o = std::exchange(oknoZestawienia, nullptr); o && o->status() == 1) o->destroy();
  PlanDokumentu::destroy();
}

void PlanDziennika::wyszukajDokumentMagazynowy() {
  std::string numer;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    numer = AllTrim(WorkSpace->wartoscPola("NUMER_DOK").tekstLub(""));
  }
  if (auto o = WyszukajDokumentMagazynowy(numer)) oknoDokumentu = o;
}

std::vector<PlanDziennika::DokumentWiersza> PlanDziennika::zaznaczoneDokumenty() {
  std::vector<DokumentWiersza> w;
  KontekstZbioru k;
  dlaZaznaczonych([&] {
    DokumentWiersza d;
    d.tabela = "DZIENNIK";
    Data data;
    if (dokumentWiersza(d.rok, d.uid, d.numer, data, d.tabela, true)) w.push_back(std::move(d));
  });
  return w;
}

void PlanDziennika::dlaKazdegoDokumentu(const std::vector<DokumentWiersza>& dokumenty, const std::function<void(int obszar)>& akcja) {
  for (const auto& d : dokumenty) {
    KontekstZbioru k;
    const int obszar = znajdzDokumentLubPowiedz(d, false);
    if (!obszar) continue;
    struct Zamknij {
      int o;
      ~Zamknij() { ZamknijZbior(o); }
    } zamknij{obszar};
    WybierzObszar(obszar);
    akcja(obszar);
  }
}

void PlanDziennika::usunBiezacy(bool zaznaczone) {
  if (!WorkSpace || !dokumentWierszaJest("DZIENNIK")) return;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !ZamknijOkres::pytanie()) return;
  }
  Usun(zaznaczone);
}

void PlanDziennika::drukuj(bool wgKont) {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (wgKont) DRUKUJDOKUMENTYWGKONTKSIEGOWYCH(Wartosc(self()));
  else DRUKUJDZIENNIK(Wartosc(self()));
}

void PlanDziennika::dodajDoInne(MenuPodreczne& menu) {
  PlanDokumentu::dodajDoInne(menu);
  menu.addItem("", nullptr, MenuPodreczne::Wylaczona);
  menu.addItem("Drukuj ~wg kont księgowych", zdarzenie("Dziennik: drukuj wg kont", [this] { drukuj(true); }));
}

PlanDziennika::Warunek PlanDziennika::zbudujFiltr(std::vector<bool>& z, std::vector<Wartosc>& f, int numerEwidencji) {
  using K = KryteriumDziennika;
  z.resize(kKryteriow + 1, false);
  f.resize(kKryteriow + 1);
  Warunek w{"ROK={1}", {Wartosc(RokKsiegowy())}};
  // Each value becomes the next numbered placeholder: never part of the text.
  auto wartosc = [&w](Wartosc v) {
    w.wartosci.push_back(std::move(v));
    return "{" + std::to_string(w.wartosci.size()) + "}";
  };
  auto dodaj = [&w](const std::string& t) { w.tekst += " AND " + t; };
  auto txt = [&f](int n) { return AllTrim(f[n].jestTekst() ? f[n].tekst() : f[n].nil() ? std::string() : StrTrim(f[n])); };
  auto num = [&f](int n) { return f[n].jestTekst() ? static_cast<int>(Val(f[n].tekst()).calkowita()) : f[n].calkowitaLub(0); };
  if (!Ewidencje::CzyWszystkieEwidencje(numerEwidencji))
    dodaj("[NR_EWID]=" + wartosc(Wartosc(Ewidencje::CzyBrakEwidencji(numerEwidencji) ? 0 : numerEwidencji)));
  // In this order: the values are numbered as they come.
  for (int n : {K::MiesiacZaksiegowania, K::KolumnaKsiegi, K::RejestrVat, K::MiesiacVat, K::RokVat, K::KontoKsiegowe, K::FormatKonta,
                K::Kontrahent, K::OpisZdarzenia, K::Uwagi, K::FormaPlatnosci, K::DataOd, K::DataDo, K::Transakcja, K::NumerDokumentu,
                K::ZlyDlug, K::RodzajRozrachunku, K::OznaczenieDokumentu, K::Nip, K::Zdrowotne, K::AutorWpisu, K::AutorZmiany,
                K::OznaczeniaSpecjalneVat, K::Kraj, K::BezOznaczeniaDokumentu, K::Waluta}) {
    if (!z[n]) continue;
    switch (n) {
      case K::MiesiacZaksiegowania: dodaj("[MIES_KS]=" + wartosc(Wartosc(num(n)))); break;
      case K::KolumnaKsiegi: dodaj("[KSIEGA]=" + wartosc(Wartosc(num(n)))); break;
      case K::RejestrVat: dodaj("(" + PoleRejestru::filtr(num(n), true) + ")"); break;
      case K::MiesiacVat: dodaj("[MIES_VAT]=" + wartosc(Wartosc(num(n)))); break;
      case K::RokVat: dodaj("[ROK_VAT]=" + wartosc(Wartosc(num(n)))); break;
      case K::KontoKsiegowe:
        if (f[n] = Wartosc(txt(n)); !txt(n).empty() && txt(n) != "0") dodaj("[KONTO]=" + wartosc(f[n]));
        break;
      case K::FormatKonta: {
        std::string m = txt(n);
        if (m.size() > 3 || m.find_first_not_of("0123456789?") != std::string::npos)
          throw BladUzytkownika("Format konta księgowego podaj jako najwyżej trzy cyfry lub znaki „?”, np. 4?1; podano: „" + m + "”.");
        m = std::string(3 - m.size(), '0') + m;
        f[n] = Wartosc(m);
        if (m == "???") break;
        std::string alt;
        for (const auto& p : wzorceMaski(m)) alt += (alt.empty() ? "" : " OR ") + std::string("[KONTO] LIKE ") + wartosc(Wartosc(p));
        dodaj("(" + alt + ")");
        break;
      }
      case K::Kontrahent: f[n] = Wartosc(txt(n)); dodaj("[NAZWA_SKR]=" + wartosc(f[n])); break;
      case K::OpisZdarzenia: f[n] = Wartosc(txt(n)); dodaj("[OPIS] LIKE " + wartosc(Wartosc(zawiera(txt(n)))) + " ESCAPE '\\'"); break;
      case K::Uwagi: f[n] = Wartosc(txt(n)); dodaj("[UWAGI] LIKE " + wartosc(Wartosc(zawiera(txt(n)))) + " ESCAPE '\\'"); break;
      case K::FormaPlatnosci: f[n] = Wartosc(txt(n)); dodaj("[FORMA_P]=" + wartosc(f[n])); break;
      case K::DataOd: dodaj("[DATA]>=" + wartosc(Wartosc(f[n].dataLub()))); break;
      case K::DataDo: dodaj("[DATA]<=" + wartosc(Wartosc(f[n].dataLub()))); break;
      case K::Transakcja: dodaj("[TYP_FAKT]=" + wartosc(Wartosc(num(n)))); break;
      case K::NumerDokumentu: f[n] = Wartosc(Upper(txt(n))); dodaj("[NUMER_DOK] LIKE " + wartosc(Wartosc(zawiera(txt(n)))) + " ESCAPE '\\'"); break;
      case K::ZlyDlug: dodaj("[ZLY_DLUG]=" + wartosc(Wartosc(f[n].logicznaLub(false)))); break;
      case K::RodzajRozrachunku: dodaj("[ROZL_TYP]=" + wartosc(Wartosc(num(n) - 1))); break;
      case K::OznaczenieDokumentu: f[n] = Wartosc(txt(n)); dodaj("[OZN_VAT]=" + wartosc(f[n])); break;
      case K::Nip:
        // Typed with or without dashes: the digits are what is compared.
        f[n] = Wartosc(StrTran(txt(n), "-", ""));
        if (txt(n).empty()) dodaj("REPLACE([NIP], '-', '')=''");
        else dodaj("REPLACE([NIP], '-', '') LIKE " + wartosc(Wartosc(zawiera(txt(n)))) + " ESCAPE '\\'");
        break;
      case K::Zdrowotne: dodaj("[N_ZDROW]=" + wartosc(Wartosc(f[n].logicznaLub(false)))); break;
      case K::AutorWpisu: f[n] = Wartosc(Upper(txt(n))); dodaj("[WST_UZYTK] LIKE " + wartosc(Wartosc(zawiera(txt(n)))) + " ESCAPE '\\'"); break;
      case K::AutorZmiany: f[n] = Wartosc(Upper(txt(n))); dodaj("[ZMI_UZYTK] LIKE " + wartosc(Wartosc(zawiera(txt(n)))) + " ESCAPE '\\'"); break;
      case K::OznaczeniaSpecjalneVat: {
        // Field names come from the known list only, never from the value.
        const auto znane = PrzyciskOznaczenSpecjalnychVAT::znaneTagiPola();
        for (const auto& kawalek : Podziel(txt(n), ","))
          for (const auto& nazwa : znane)
            if (nazwa == AllTrim(kawalek)) {
              dodaj("[" + nazwa + "]=" + wartosc(Wartosc(true)));
              break;
            }
        break;
      }
      case K::Kraj: f[n] = Wartosc(txt(n)); dodaj("[KRAJ]=" + wartosc(f[n])); break;
      case K::BezOznaczeniaDokumentu: f[n] = Wartosc(txt(n)); dodaj("[OZN_VAT]<>" + wartosc(f[n])); break;
      case K::Waluta: f[n] = Wartosc(txt(n)); dodaj("[WALUTA]=" + wartosc(f[n])); break;
    }
  }
  return w;
}

void PlanDziennika::aktualizujFiltr(const std::vector<bool>* zaznacznik, const std::vector<Wartosc>* filtr) {
  std::vector<bool> z = zaznacznik ? *zaznacznik : Zaznacznik;
  std::vector<Wartosc> f = filtr ? *filtr : Filtr;
  // Built before anything is kept: a refused criterion leaves the filter as it was.
  Warunek w = zbudujFiltr(z, f, numerEwidencji);
  Zaznacznik = std::move(z);
  Filtr = std::move(f);
  cFiltrSql = w;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    UstawFiltrSQL(w.tekst, w.wartosci);
    DbGoTop();
  }
  PlanDokumentuZaksiegowanego::filtruj();
}

std::vector<std::string> PlanDziennika::kryterium() const {
  using K = KryteriumDziennika;
  std::vector<std::string> w;
  const Wartosc& miesiace = Host().zmienna("MiesiacE");
  auto txt = [this](int n) { return AllTrim(Filtr[n].jestTekst() ? Filtr[n].tekst() : Filtr[n].nil() ? std::string() : StrTrim(Filtr[n])); };
  auto num = [this](int n) { return Filtr[n].jestTekst() ? static_cast<int>(Val(Filtr[n].tekst()).calkowita()) : Filtr[n].calkowitaLub(0); };
  auto miesiac = [&](int n) {
    const int m = num(n);
    return m >= 1 && m <= 12 ? miesiace[static_cast<size_t>(m)].tekstLub("") : std::to_string(m);
  };
  const bool ryczalt = UstawieniaFirmyRoku::wczytaj().ryczalt;
  for (int n = 1; n <= kKryteriow; ++n) {
    if (!Zaznacznik[n]) continue;
    switch (n) {
      case K::MiesiacZaksiegowania: w.push_back("Miesiąc zaksięgowania - " + miesiac(n)); break;
      case K::KolumnaKsiegi: {
        if (!ryczalt) {
          w.push_back("Kolumna PKPiR - " + std::to_string(FunkcjeKsiegowe::numerKolumnyWzoru(FunkcjeKsiegowe::kolumnaKsiazki(num(n)))));
        } else if (num(n) == 0) {
          w.push_back("Nie podlega ryczałtowi");
        } else {
          const auto stawki = StawkiRyczaltu::PobierzStawki();
          const int p = StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(num(n));
          const Liczba s = p > 0 && p <= static_cast<int>(stawki.size()) ? stawki[static_cast<size_t>(p - 1)] : Liczba(0);
          w.push_back("Stawka ryczałtu - " + StrTrim(Wartosc(s)) + " %");
        }
        break;
      }
      case K::RejestrVat: w.push_back("Rejestr VAT - " + PoleRejestru::opis(num(n))); break;
      case K::MiesiacVat: w.push_back("Miesiąc zaliczenia do VAT - " + miesiac(n)); break;
      case K::KontoKsiegowe: w.push_back("Konto księgowe - " + txt(n) + " " + [&] {
        auto k = PlanKont::znajdz(txt(n));
        return k ? AllTrim(k->nazwa) : std::string();
      }()); break;
      case K::FormatKonta: w.push_back("Format konta księgowego - " + txt(n)); break;
      case K::Kontrahent: w.push_back("Kontrahent - " + txt(n)); break;
      case K::OpisZdarzenia: w.push_back("Opis zdarzenia gosp. - " + txt(n)); break;
      case K::Uwagi: w.push_back("Uwagi - " + txt(n)); break;
      case K::FormaPlatnosci: w.push_back("Forma płatności - " + txt(n)); break;
      case K::DataOd: w.push_back("Data dokumentu od " + Filtr[n].dataLub().dtoc()); break;
      case K::DataDo: w.push_back("Data dokumentu do " + Filtr[n].dataLub().dtoc()); break;
      case K::Transakcja: w.push_back("Transakcja - " + PoleTypuTransakcji::typTransakcji(num(n))); break;
      case K::NumerDokumentu: w.push_back("Numer dokumentu - " + txt(n)); break;
      case K::ZlyDlug:
        w.push_back(std::string(Filtr[n].logicznaLub(false) ? "Dokumenty oznaczone jako " : "Dokumenty nie oznaczone jako ") +
                    "\"zły dług\"");
        break;
      case K::RodzajRozrachunku:
        if (num(n) >= 1 && num(n) <= 3)
          w.push_back(num(n) == 1 ? "Nie podlega rozrachunkom" : num(n) == 2 ? "Należność" : "Zobowiązanie");
        break;
      case K::OznaczenieDokumentu: w.push_back("Oznaczenie dokumentu VAT - " + txt(n)); break;
      case K::Nip: w.push_back("NIP - " + txt(n)); break;
      case K::Zdrowotne: w.push_back(std::string("Zdrowotne - ") + (Filtr[n].logicznaLub(false) ? "nie podlega" : "podlega")); break;
      case K::AutorWpisu: w.push_back("Autor wpisu - " + txt(n)); break;
      case K::AutorZmiany: w.push_back("Autor ostatniej zmiany - " + txt(n)); break;
      case K::OznaczeniaSpecjalneVat: w.push_back("Oznaczenia dokumentu VAT - " + txt(n)); break;
      case K::Kraj: w.push_back("Kraj - " + txt(n)); break;
      case K::BezOznaczeniaDokumentu: w.push_back("Bez oznaczenia dokumentu VAT - " + txt(n)); break;
      case K::RokVat: w.push_back("Rok zaliczenia do VAT - " + txt(n)); break;
      case K::Waluta: w.push_back("Waluta - " + txt(n)); break;
    }
  }
  return w;
}

void PlanDziennika::ustawFiltr() {
  using K = KryteriumDziennika;
  const bool autorzy = OpcjaLogiczna("PokazAutoraZmianTabelach");
  const int wierszy = kKryteriow + 1 - (autorzy ? 0 : 2), naKolumne = (wierszy + 1) / 2;
  const int wys = 45 + 30 * naKolumne, gora = wys - 30;
  // Two columns, each with the longest box ("Oznaczenie dokumentu") and the widest list (the transaction types).
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{1130, wys}, "Wybierz filtr");
  okno->create();
  Kontrolka* d = okno->drawingArea();
  int x = 10, y = gora;
  // Down a column; a row below 40 starts the next column at the top.
  auto dalej = [&] {
    y -= 30;
    if (y < 40) {
      y = gora;
      x += 560;
    }
  };
  std::vector<std::shared_ptr<PoleZaznaczenia>> pudla(kKryteriow + 1);
  std::vector<KontrolkaPtr> pola(kKryteriow + 1);
  auto pudlo = [&](int n, const std::string& napis, int px) {
    pudla[n] = Nowy<PoleZaznaczenia>(d, Punkt{px, y}, napis);
    pudla[n]->create();
  };
  auto wiersz = [&](int n, const std::string& napis, KontrolkaPtr pole, bool utworz = true) {
    pudlo(n, napis, x);
    // The box is ticked before its value is typed: Tab takes it first.
    pudla[n]->przeniesPrzed(*pole);
    if (utworz) pole->create();
    pola[n] = pole;
    dalej();
  };
  auto tekstowe = [&](int szer, int maks) { return Nowy<PoleTekstowe>(d, Punkt{x + 165, y}, Rozmiar{szer, 20}, maks); };
  auto zwijane = [&](std::initializer_list<std::pair<const char*, Wartosc>> el) {
    auto p = Nowy<PoleZwijane>(d, Punkt{x + 165, y - 180}, Rozmiar{260, 200});
    for (const auto& [t, w] : el) p->addItem(t, w);
    return p;
  };
  auto kontrahent = Nowy<PolePrzegladarki>(d, Punkt{x + 165, y}, Rozmiar{240, 20});
  kontrahent->Plik = "klient";
  kontrahent->Pola = {"NAZWA_SKR"};
  kontrahent->Opis = {"Nazwa skrócona"};
  kontrahent->Dlugosc = {25};
  kontrahent->Rekord = {Wartosc(std::string())};
  wiersz(K::Kontrahent, "Kontrahent", kontrahent);
  wiersz(K::Nip, "NIP", tekstowe(260, 15));
  wiersz(K::Kraj, "Kraj", Nowy<PoleKraju>(d, Punkt{x + 165, y}, Rozmiar{240, 20}));
  wiersz(K::MiesiacZaksiegowania, "Miesiąc zaksięgowania", Nowy<PoleWyboruMiesiaca>(d, Punkt{x + 165, y}, Rozmiar{260, 20}));
  Nowy<Napis>(d, Punkt{10, y}, "Data dokumentu")->create();
  const Punkt okres{x + 165, y};
  dalej();
  auto od = Nowy<PoleDaty>(d, Punkt{x + 165, y});
  wiersz(K::DataOd, "Od", od);
  auto do_ = Nowy<PoleDaty>(d, Punkt{x + 165, y});
  wiersz(K::DataDo, "Do", do_);
  PomocniczePolaFiltrow::poleOkresuDlaOdDo(d, okres, Rozmiar{110, 20}, *pudla[K::DataOd], *od, *pudla[K::DataDo], *do_);
  wiersz(K::NumerDokumentu, "Numer dokumentu", tekstowe(260, 100));
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const bool ryczalt = u.ryczalt;
  wiersz(K::KolumnaKsiegi, PoleKsiegi::napis(ryczalt), Nowy<PoleKsiegi>(d, Punkt{x + 165, y - 180}, Rozmiar{260, 200}, ryczalt));
  if (u.powrotNaKsiege) {
    pudla[K::KolumnaKsiegi]->disable();
    pola[K::KolumnaKsiegi]->disable();
  }
  auto rejestr = Nowy<PoleRejestru>(d, Punkt{x + 165, y - 280}, Rozmiar{260, 300});
  rejestr->lWszystkieRejestry = true;
  rejestr->lFiltr = true;
  wiersz(K::RejestrVat, "Rejestr VAT", rejestr);
  auto typ = Nowy<PoleTypuTransakcji>(d, Punkt{x + 165, y}, Rozmiar{260, 20});
  wiersz(K::Transakcja, "Transakcja", typ);
  typ->wszystkie();
  wiersz(K::MiesiacVat, "Miesiąc VAT", Nowy<PoleWyboruMiesiaca>(d, Punkt{x + 165, y}, Rozmiar{260, 20}));
  wiersz(K::RokVat, "Rok VAT", Nowy<PoleWybiorcze>(d, Punkt{x + 165, y}, Rozmiar{90, 20}, 4));
  auto ozn = Nowy<PoleOznaczeniaDokumentuVAT>(d, Punkt{x + 165, y}, Rozmiar{260, 20});
  wiersz(K::OznaczenieDokumentu, "Ozn. dokumentu", ozn);
  ozn->wszystkie();
  auto bezOzn = Nowy<PoleOznaczeniaDokumentuVAT>(d, Punkt{x + 165, y}, Rozmiar{260, 20});
  wiersz(K::BezOznaczeniaDokumentu, "Bez ozn. dokumentu", bezOzn);
  bezOzn->wszystkie();
  auto specjalne = Nowy<PrzyciskOznaczenSpecjalnychVAT>(d, Punkt{x + 165, y}, Rozmiar{240, 20}, false);
  specjalne->lWszystkieOpcje = true;
  wiersz(K::OznaczeniaSpecjalneVat, "Ozn. dokumentu", specjalne, false);
  // The second row of that caption, named by what it holds.
  pudla[K::OznaczeniaSpecjalneVat]->etykieta = "Oznaczenia specjalne VAT";
  wiersz(K::ZlyDlug, "Zły dług",
         zwijane({{"Korekta VAT związana z nieterminową płatnością", Wartosc(true)}, {"Zwykły dokument", Wartosc(false)}}));
  wiersz(K::Zdrowotne, "Zdrowotne", zwijane({{"Nie podlega", Wartosc(true)}, {"Podlega", Wartosc(false)}}));
  wiersz(K::KontoKsiegowe, "Konto księgowe", Nowy<PoleKontaKsiegowego>(d, Punkt{x + 165, y}, Rozmiar{240, 20}, "AUTO"));
  wiersz(K::FormatKonta, "Format konta ks", Nowy<PoleWybiorcze>(d, Punkt{x + 165, y}, Rozmiar{90, 20}, 3));
  wiersz(K::OpisZdarzenia, "Opis zdarzenia", Nowy<PoleOpisuZdarzenia>(d, Punkt{x + 165, y}, Rozmiar{240, 20}));
  wiersz(K::RodzajRozrachunku, "Rodzaj rozrachunku",
         zwijane({{"Nie podlega rozrachunkom", Wartosc(1)}, {"Należność", Wartosc(2)}, {"Zobowiązanie", Wartosc(3)}}));
  wiersz(K::FormaPlatnosci, "Forma płatności", Nowy<PoleFormyZaplaty>(d, Punkt{x + 165, y}, Rozmiar{240, 20}));
  wiersz(K::Waluta, "Waluta", Nowy<PoleWaluty>(d, Punkt{x + 165, y}, Rozmiar{240, 20}));
  wiersz(K::Uwagi, "Uwagi", tekstowe(260, 100));
  if (autorzy) {
    wiersz(K::AutorWpisu, "Autor wpisu", tekstowe(260, 100));
    wiersz(K::AutorZmiany, "Autor ostatniej zmiany", tekstowe(260, 100));
  }
  // The stored criteria replace each field's own first choice.
  for (int n = 1; n <= kKryteriow; ++n) {
    if (!pola[n]) continue;
    if (n == K::Transakcja) typ->ustawTypTransakcji(Filtr[n].calkowitaLub(0));
    else if (n == K::OznaczeniaSpecjalneVat) specjalne->ustawZawartosc(Filtr[n].tekstLub(""));
    else if (auto* p = dynamic_cast<Pole*>(pola[n].get())) p->UstawDana(Filtr[n]);
    pudla[n]->UstawDana(Wartosc(static_cast<bool>(Zaznacznik[n])));
  }
  std::weak_ptr<OknoModalne> slabe = okno;
  auto zamknij = [this, slabe] {
    if (auto w = slabe.lock()) w->destroy();
    oknoFiltru.reset();
  };
  const int W = okno->drawingAreaCurrentSize().szer;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", zdarzenie("Wybierz filtr: OK", [this, zamknij, pudla, pola, typ, specjalne] {
                  std::vector<bool> z(kKryteriow + 1, false);
                  std::vector<Wartosc> f(kKryteriow + 1);
                  for (int n = 1; n <= kKryteriow; ++n) {
                    if (!pudla[n]) {
                      f[n] = Wartosc(std::string());
                      continue;
                    }
                    z[n] = pudla[n]->PobierzDana().logicznaLub(false);
                    if (n == K::Transakcja) f[n] = Wartosc(typ->pobierzTypTransakcji());
                    else if (n == K::OznaczeniaSpecjalneVat) f[n] = Wartosc(specjalne->pobierzZawartosc());
                    else if (n == K::Kontrahent) {
                      auto* k = static_cast<PolePrzegladarki*>(pola[n].get());
                      f[n] = k->PobierzDana();
                    } else if (auto* p = dynamic_cast<Pole*>(pola[n].get())) f[n] = p->PobierzDana();
                  }
                  // A refused criterion (a mask that is not one) keeps the dialog open.
                  aktualizujFiltr(&z, &f);
                  zamknij();
                  if (Przegladarka_) Przegladarka_->setInputFocus();
                }));
  ok->create(Wartosc(kPomocFiltrOk));
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", zdarzenie("Wybierz filtr: Anuluj", zamknij));
  anuluj->create(Wartosc(kPomocFiltrAnuluj));
  oknoFiltru = okno;
  okno->show();
  okno->ustawFokus(kontrahent.get());
}

namespace {
// Walks the documents of a table that pass the journal's filter; the
// condition is storage-neutral, so the same one serves WPISY. `f` answers
// false to stop.
void dlaDokumentow(const std::string& tabela, const PlanDziennika::Warunek& w, const std::function<bool(ZrodloObszaru&)>& f) {
  KontekstZbioru k;
  const int obszar = OTWORZZBIOR(tabela);
  struct Zamknij {
    int n;
    ~Zamknij() {
      try {
        ZamknijZbior(n);
      } catch (...) {
      }
    }
  } zamknij{obszar};
  UstawFiltrSQL(w.tekst, w.wartosci);
  ZrodloObszaru z(obszar);
  for (DbGoTop(); !Eof(); DbSkip())
    if (!f(z)) break;
}
void dlaDokumentow(const std::string& tabela, const PlanDziennika::Warunek& w, const std::function<void(ZrodloObszaru&)>& f) {
  dlaDokumentow(tabela, w, std::function<bool(ZrodloObszaru&)>([&f](ZrodloObszaru& z) {
                  f(z);
                  return true;
                }));
}
}  // namespace

bool PlanDziennika::sumyGotowe() { return !cFiltrSql.tekst.empty(); }

std::string PlanDziennika::kluczSum() {
  std::string k = FunkcjeKsiegowe::dataOstatniejModyfikacji() + "|" + std::to_string(StanZapisowTabeli("DZIENNIK")) + "|" + cFiltrSql.tekst;
  for (const auto& w : cFiltrSql.wartosci) k += "|" + LiteralWyrazenia(w);
  return k;
}

void PlanDziennika::dlaDokumentowListy(const std::function<bool()>& f) {
  dlaDokumentow("DZIENNIK", cFiltrSql, std::function<bool(ZrodloObszaru&)>([&f](ZrodloObszaru&) { return f(); }));
}

bool PlanDziennika::saWprowadzone() {
  bool sa = false;
  KontekstZbioru k;
  const int obszar = OTWORZZBIOR("WPISY");
  UstawFiltrSQL(cFiltrSql.tekst, cFiltrSql.wartosci);
  DbGoTop();
  sa = !Eof();
  ZamknijZbior(obszar);
  return sa;
}

namespace {
// A document's gross, net and VAT as the book counts them: a VAT base at a
// rate of its own day (an intra-Community supply in a currency) is the VAT
// register's, the book's net is at the revenue's rate and its gross with
// it; a sale kept in its currency (OSS) in złoty at the document's rate.
std::array<Liczba, 3> kwotyKsiegowe(ZrodloObszaru& r, const WpisKsiegowy& w) {
  Liczba brutto = StawkiVAT::FieldTotalBrutto(r), netto = StawkiVAT::FieldTotalNetto(r), vat = StawkiVAT::FieldTotalVat(r);
  if (w.rejestr == 0) return {brutto, netto, vat};
  return {brutto - netto - vat + w.netto + w.vat, w.netto, w.vat};
}
}  // namespace

ZestawienieDziennika PlanDziennika::policzZestawienie(bool zWprowadzonymi) {
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  std::vector<DokumentZestawienia> dokumenty;
  std::vector<std::string> tabele = {"DZIENNIK"};
  if (zWprowadzonymi) tabele.push_back("WPISY");
  for (const auto& t : tabele)
    dlaDokumentow(t, cFiltrSql, [&](ZrodloObszaru& r) {
      DokumentZestawienia d;
      d.ksiega = liczba("KSIEGA");
      d.fakturaDoParagonu = tekst("OZN_VAT") == "FP";
      if (d.fakturaDoParagonu || d.ksiega == 0) return;
      const WpisKsiegowy w = WpisKsiegowy::zRekordu(r);
      const auto [brutto, netto, vat] = kwotyKsiegowe(r, w);
      d.brutto = brutto;
      d.netto = netto;
      d.vat = vat;
      if (!u.ryczalt) d.kolumny = KolumnyWpisuKsiegi(w);
      dokumenty.push_back(std::move(d));
    });
  return zestawienieDziennika(dokumenty, u.ryczalt, u.rodzajKsiegi);
}

std::vector<PlanDziennika::KontoZestawienia> PlanDziennika::policzWgKont() {
  std::vector<KontoZestawienia> w;
  dlaDokumentow("DZIENNIK", cFiltrSql, [&](ZrodloObszaru& r) {
    if (tekst("OZN_VAT") == "FP") return;
    const std::string konto = tekst("KONTO");
    auto it = std::find_if(w.begin(), w.end(), [&](const KontoZestawienia& k) { return k.konto == konto; });
    if (it == w.end()) {
      auto k = PlanKont::znajdz(konto);
      w.push_back({konto, k ? AllTrim(k->nazwa) : std::string(), Liczba(0), Liczba(0), Liczba(0)});
      it = w.end() - 1;
    }
    const auto [brutto, netto, vat] = kwotyKsiegowe(r, WpisKsiegowy::zRekordu(r));
    it->netto += netto;
    it->vat += vat;
    it->brutto += brutto;
  });
  std::sort(w.begin(), w.end(), [](const KontoZestawienia& a, const KontoZestawienia& b) { return a.konto < b.konto; });
  return w;
}

void PlanDziennika::zestawienieMenu(Kontrolka* przycisk) {
  auto m = std::make_shared<MenuPodreczne>(this);
  m->addItem("~Ogólne", zdarzenie("Zestawienie ogólne", [this] { zestawienie(); }));
  m->addItem("Według ~kont księgowych", zdarzenie("Zestawienie według kont", [this] { zestawienieWgKontKsiegowych(); }));
  m->popUp(przycisk, {0, 0});
}

void PlanDziennika::zestawienie() {
  const bool zWpisami = saWprowadzone() && Pytanie("Czy w zestawieniu chcesz uwzględnić dokumenty jeszcze nie zaksięgowane?");
  Zestawienie z;
  {
    OknoOczekiwania czekaj(this, "Trwa przygotowywanie zestawienia...");
    z = policzZestawienie(zWpisami);
  }
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{470, 170}, "Zestawienie");
  o->create();
  Kontrolka* d = o->drawingArea();
  int x = 100;
  for (const char* n : {"Brutto", "Netto", "VAT"}) {
    Nowy<Napis>(d, Punkt{x, 140}, n)->create();
    x += 120;
  }
  auto tablica = [](const std::array<Liczba, 3>& a) { return Wartosc::tablica({Wartosc(a[0]), Wartosc(a[1]), Wartosc(a[2])}); };
  const std::tuple<int, const char*, const std::array<Liczba, 3>*> wiersze[] = {
      {120, "Przychód", &z.przychody}, {100, "Koszty", &z.koszty}, {80, "Poza bilansem", &z.pozaBilansowe}, {50, "Dochód", &z.dochod}};
  for (const auto& [y, napis, a] : wiersze) {
    Nowy<Napis>(d, Punkt{10, y}, napis)->create();
    for (int i = 0; i < 3; ++i) {
      auto p = Nowy<PoleZlotowki>(d, Punkt{100 + 120 * i, y}, Rozmiar{120, 20});
      p->create();
      p->UstawDana(Wartosc((*a)[static_cast<size_t>(i)]));
      p->disable();
    }
  }
  std::weak_ptr<OknoModalne> slabe = o;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{130, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", zdarzenie("Zestawienie: OK", [this, slabe] {
                  if (auto w = slabe.lock()) w->destroy();
                  if (oknoZestawienia == slabe.lock()) oknoZestawienia.reset();
                }));
  ok->skrotKlawiszowy = 27;
  ok->create(Wartosc(kPomocZestawienieOk));
  auto druk = Nowy<PrzyciskZIkona>(d, Punkt{240, 10}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  druk->ustawSlot("activate", zdarzenie("Zestawienie: Drukuj", [this, z, tablica] {
                    DrukujDziennikZestawienie(Wartosc(self()), tablica(z.przychody), tablica(z.koszty), tablica(z.pozaBilansowe),
                                              tablica(z.dochod));
                  }));
  druk->skrotKlawiszowy = klawisz::F(5);
  druk->create(Wartosc(kPomocZestawienieDrukuj));
  oknoZestawienia = o;
  o->show();
  o->ustawFokus(ok.get());
}

void PlanDziennika::zestawienieWgKontKsiegowych() {
  const auto konta = policzWgKont();
  if (konta.empty()) {
    Niepowodzenie("Brak danych");
    return;
  }
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{890, 590}, "Zestawienie według kont księgowych");
  o->create();
  Kontrolka* d = o->drawingArea();
  const Rozmiar r = o->drawingAreaCurrentSize();
  auto p = Nowy<Przegladarka>(d, Punkt{10, 45}, Rozmiar{r.szer - 20, r.wys - 55});
  Wartosc w = Wartosc::nowaTablica();
  for (const auto& k : konta)
    w.tablica().push_back(Wartosc::tablica({Wartosc(k.konto), Wartosc(k.nazwa), Wartosc(k.netto), Wartosc(k.vat), Wartosc(k.brutto)}));
  p->aArray = w;
  Przegladarka* pp = p.get();
  auto kol = [pp](size_t i) {
    return UtworzBlok([pp, i](Argumenty) {
      Wartosc r = pp->wiersz();
      return r.jestTablica() && i < r.tablica().size() ? r.tablica()[i] : Wartosc();
    });
  };
  p->addColumn(kol(0), 1, "Konto\rksięgowe", "N");
  p->addColumn(kol(1), 30, "Nazwa", "C");
  p->addColumn(kol(2), 16, "Netto", "Z");
  p->addColumn(kol(3), 16, "VAT", "Z");
  p->addColumn(kol(4), 16, "Brutto", "Z");
  p->create();
  p->setLeftFrozen(1);
  std::weak_ptr<OknoModalne> slabe = o;
  const int W = r.szer;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", zdarzenie("Zestawienie według kont: OK", [this, slabe] {
                  if (auto x = slabe.lock()) x->destroy();
                  if (oknoZestawienia == slabe.lock()) oknoZestawienia.reset();
                }));
  ok->create();
  auto druk = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  druk->ustawSlot("activate", zdarzenie("Zestawienie według kont: Drukuj", [pp] { DrukujPrzegladarke("Zestawienie według kont księgowych", *pp); }));
  druk->create();
  oknoZestawienia = o;
  o->show();
  p->refreshAll();
}

namespace {
// What the bad-debt correction of the current document is: its kind (the
// title's part), the label of the second date, the default correction date
// and whether the relief box is locked on; or the reason it cannot be made.
struct RodzajZlegoDlugu {
  std::string rodzaj, etykieta, blad;
  Data domyslna;
  bool zablokowanaUlga = false;
};
RodzajZlegoDlugu rodzajZlegoDlugu(bool poZaplacie = false) {
  RodzajZlegoDlugu w;
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const bool pkpir = u.ksiega, ryczalt = u.ryczalt;
  const std::string poczatek =
      std::string("Funkcja zły dług powinna być wykorzystywana jedynie do dokumentów ") + (u.podatnikVat ? "objętych VAT lub " : "");
  const int rej = liczba("REJESTR"), ksiega = liczba("KSIEGA");
  const Liczba brutto = kwota("BRUTTO");
  const Data termin = FieldGet("TERMIN_P").dataLub();
  auto ustaw = [&](bool minus, const std::string& m, const std::string& p) {
    minus = minus && !poZaplacie;
    w.rodzaj = minus ? m : p;
    w.etykieta = minus ? "Termin płatności" : "Data zapłaty";
    w.domyslna = minus ? PlanDziennika::pierwszaDataUlgi(termin) : Zegar::dzis();
  };
  if (rej == 0 && pkpir) {
    if (ksiega == 0) w.blad = poczatek + "wprowadzanych do Podatkowej Księgi Przychodów i Rozchodów";
    else ustaw(brutto > Liczba(0), "dochodowego (in minus)", "dochodowego (in plus)"), w.zablokowanaUlga = true;
  } else if (rej == 0 && !ryczalt) {
    w.blad = poczatek + "wprowadzanych do Podatkowej Księgi Przychodów i Rozchodów lub Ewidencji Przychodów";
  } else if (rej == 0) {
    if (ksiega == 0 || ksiega == 5) w.blad = poczatek + "wprowadzanych do Ewidencji Przychodów";
    else ustaw(brutto >= Liczba(0), "ryczałtowego (in minus)", "ryczałtowego (in plus)"), w.zablokowanaUlga = true;
  } else if (rej == 1) {
    ustaw(brutto >= Liczba(0), "należnego art. 89a ust.1 (in minus)", "należnego art. 89a ust.4 (in plus)");
  } else if (rej > 1) {
    ustaw(brutto >= Liczba(0), "naliczonego art. 89b ust.1 (in minus)", "naliczonego art. 89b ust.4 (in plus)");
    // The debtor has no choice: a cost left unpaid 90 days after its due date
    // increases the income (art. 26i ust. 10 ustawy o PIT, "jest obowiązany"),
    // where the creditor may lower it (ust. 1). Only a cost of the book counts.
    w.zablokowanaUlga = pkpir && ksiega != 0;
  } else {
    w.blad = "Nieobsługiwany przypadek";
  }
  return w;
}
}  // namespace

namespace {
const std::vector<std::string>& kwotyZlegoDlugu() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> w(std::begin(kKwotyStorna), std::end(kKwotyStorna));
    w.push_back("WARTOSC_R");
    return w;
  }();
  return k;
}

// The bad-debt corrections the current document already has, in the journal
// of its year or of the years after it: the one that took the tax off ("in
// minus", its amounts of the other sign) and those that put it back once the
// debt was paid ("in plus", of the document's sign), their amounts by field
// (kwotyZlegoDlugu).
struct HistoriaZlegoDlugu {
  Data minus;  // the booking day of the "in minus" correction; empty when none
  Liczba bruttoMinus;
  bool zUlga = false;  // it corrected the income tax too
  std::vector<Liczba> kwotyMinus, kwotyPlus;
};
HistoriaZlegoDlugu historiaZlegoDlugu() {
  const std::string numer = tekst("NUMER_DOK"), kontrahent = tekst("NAZWA_SKR"), konto = tekst("KONTO");
  const Data data = FieldGet("DATA").dataLub();
  const int znak = kwota("BRUTTO").znak();
  const int rok = PoleIstnieje("ROK") && liczba("ROK") > 0 ? liczba("ROK") : RokKsiegowy();
  // A debt may be paid years after its correction: every later year the company has.
  int doRoku = rok + 3;
  for (int r : LataFirmy()) doRoku = std::max(doRoku, r);
  const auto& pola = kwotyZlegoDlugu();
  HistoriaZlegoDlugu h;
  h.kwotyMinus.assign(pola.size(), Liczba(0));
  h.kwotyPlus.assign(pola.size(), Liczba(0));
  KontekstZbioru k;
  auto e = std::make_shared<EnumeratorRekordow>("DZIENNIK", 0, std::filesystem::path());
  e->OdRoku = rok;
  e->DoRoku = doRoku;
  e->sql = XQLPARSE("SELECT * FROM DZIENNIK WHERE ROK>={1} AND ROK<={2} AND STORNO={3} AND ZLY_DLUG={3}",
                    {Wartosc(rok), Wartosc(doRoku), Wartosc(true)});
  e->Otworz();
  while (e->Nastepny()) {
    if (tekst("NUMER_DOK") != numer || tekst("NAZWA_SKR") != kontrahent || tekst("KONTO") != konto || FieldGet("DATA").dataLub() != data)
      continue;
    const bool plus = kwota("BRUTTO").znak() == znak;
    if (!plus && h.minus.pusta()) {
      h.minus = FunkcjeKsiegowe::dataKsiegowania(e->Rok);
      h.bruttoMinus = kwota("BRUTTO");
      const int ksiega = liczba("KSIEGA");
      h.zUlga = ksiega != 0 && ksiega != 5;
    }
    auto& cel = plus ? h.kwotyPlus : h.kwotyMinus;
    for (size_t i = 0; i < pola.size(); ++i)
      if (PoleIstnieje(pola[i])) cel[i] += FieldGet(pola[i]).liczbaLub(Liczba(0));
  }
  e->Zamknij();
  return h;
}

// The refusal of a second "in minus" correction of the current document,
// naming the first; empty when it has none. The unpaid amount is corrected
// once: a second correction would take the same debt off the tax again (art.
// 89a ust. 1 and 89b ust. 1 ustawy o VAT, art. 26i ust. 1 ustawy o PIT).
std::string wczesniejszyZlyDlug(bool ulga, const HistoriaZlegoDlugu& h) {
  if (h.minus.pusta()) return {};
  const std::string numer = tekst("NUMER_DOK");
  const int rej = liczba("REJESTR");
  const bool dluznik = rej > 1 || (rej == 0 && FunkcjeKsiegowe::dokumentZakupowy());
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  std::string podstawa = rej == 1 ? "art. 89a ust. 1 ustawy o VAT"
                         : rej > 1 ? "art. 89b ust. 1 ustawy o VAT"
                         : !u.ksiega && u.ryczalt ? "ulga na złe długi w ryczałcie od przychodów ewidencjonowanych"
                                                            : "art. 26i ust. 1 ustawy o PIT";
  if (rej != 0 && ulga && u.ksiega) podstawa += dluznik ? ", art. 26i ust. 10 ustawy o PIT" : ", art. 26i ust. 1 ustawy o PIT";
  return "Korekta \"zły dług\" dokumentu " + numer + " została już ujęta " + h.minus.dtoc() + " (brutto " + h.bruttoMinus.format(2, true, ',') +
         "). " + (dluznik ? "Tego samego zobowiązania" : "Tej samej należności") + " nie można skorygować drugi raz (" + podstawa + ").";
}
std::string wczesniejszyZlyDlug(bool ulga) { return wczesniejszyZlyDlug(ulga, historiaZlegoDlugu()); }

// What the correction after a payment rests on, by the current document's kind.
std::string podstawaPoZaplacie() {
  const int rej = liczba("REJESTR");
  if (rej == 1) return "art. 89a ust. 4 ustawy o VAT";
  if (rej > 1) return "art. 89b ust. 4 ustawy o VAT";
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  if (!u.ksiega && u.ryczalt) return "ulga na złe długi w ryczałcie od przychodów ewidencjonowanych";
  return FunkcjeKsiegowe::dokumentZakupowy() ? "art. 26i ustawy o PIT" : "art. 26i ust. 3 ustawy o PIT";
}

// The amounts of the correction after the payments of the current document
// made since its "in minus" correction up to `zaplata` (all of them when
// empty), by field; all zero when nothing more is to be corrected back.
std::vector<Liczba> kwotyPoZaplacie(const HistoriaZlegoDlugu& h, const Data& zaplata) {
  const int rok = RokKsiegowy();
  const Liczba przed = FunkcjeRozliczenia::zaplaconoWWalucie(rok, h.minus + 1);
  const Liczba zaplacono = (zaplata.pusta() ? FunkcjeRozliczenia::zaplaconoWWalucie(rok) : FunkcjeRozliczenia::zaplaconoWWalucie(rok, zaplata + 1)) - przed;
  const Liczba wartosc = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  // A document kept outside the settlements has no payments on file: the day given is its payment's, whole.
  const Liczba niezaplacono = wartosc.zero() ? Liczba(0) : wartosc - przed;
  if (!wartosc.zero() && zaplacono.zero()) return std::vector<Liczba>(h.kwotyMinus.size(), Liczba(0));
  return KorektaZlegoDluguPoZaplacie(h.kwotyMinus, h.kwotyPlus, zaplacono, niezaplacono);
}

// The last payment of the current document made after `po`; empty when none.
Data ostatniaZaplata(const Data& po) {
  Data d;
  for (const auto& z : FunkcjeRozliczenia::zaplaty(FunkcjeRozliczenia::biezacy(), RokKsiegowy()))
    if (z.data > po && (d.pusta() || z.data > d)) d = z.data;
  return d;
}
}  // namespace

void PlanDziennika::zlyDlug() {
  if (!WorkSpace) return;
  DokumentWiersza zrodlo;
  {
    KontekstZbioru k;
    const int obszar = otworzDokumentWiersza(zrodlo, "DZIENNIK");
    if (!obszar) return;
    ZamknijZbior(obszar);
  }
  RodzajZlegoDlugu r;
  std::string uid;
  Data dataDok, termin;
  bool terminWlasny = false;
  // A document corrected "in minus" and paid since: the correction back, on the day of the payment.
  bool poZaplacie = false;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    if (FieldGet("STORNO").logicznaLub(false) && FieldGet("ZLY_DLUG").logicznaLub(false)) {
      const std::string numer = tekst("NUMER_DOK");
      Niepowodzenie("Dokument " + numer + " jest korektą \"zły dług\". Korektę po zapłacie tworzy się na korygowanym dokumencie " + numer +
                    ", do którego zapisano zapłatę.");
      return;
    }
    r = rodzajZlegoDlugu();
    if (r.blad.empty()) {
      const HistoriaZlegoDlugu h = historiaZlegoDlugu();
      WorkSpace->wybierz();
      const auto zwrot = h.minus.pusta() ? std::vector<Liczba>{} : kwotyPoZaplacie(h, Data());
      if (!zwrot.empty() && !zwrot.front().zero() && zwrot.front().znak() != h.bruttoMinus.znak()) {
        poZaplacie = true;
        r = rodzajZlegoDlugu(true);
        r.domyslna = ostatniaZaplata(h.minus);
        if (r.domyslna.pusta()) r.domyslna = Zegar::dzis();
        r.zablokowanaUlga = h.zUlga;
      } else {
        r.blad = wczesniejszyZlyDlug(r.zablokowanaUlga, h);
      }
    }
    WorkSpace->wybierz();
    uid = tekst("UID");
    dataDok = FieldGet("DATA").dataLub();
    termin = poZaplacie ? r.domyslna : FieldGet("TERMIN_P").dataLub();
    terminWlasny = !terminPlatnosci().pusta();
  }
  if (!r.blad.empty()) {
    Niepowodzenie(r.blad);
    return;
  }
  auto rok = DaneRoczne::WybierzRok(RokKsiegowy(), 0, "Wybierz rok w którym ma być utworzony dokument korekty podatku " + r.rodzaj);
  if (!rok) return;
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{680, 165}, "Korekta podatku " + r.rodzaj + " [zły dług]");
  okno->create();
  Kontrolka* d = okno->drawingArea();
  Nowy<Napis>(d, Punkt{10, 135}, "Data dokumentu")->create();
  auto poleData = Nowy<PoleDaty>(d, Punkt{230, 135});
  poleData->create();
  poleData->UstawDana(Wartosc(dataDok));
  poleData->disable();
  Nowy<Napis>(d, Punkt{10, 105}, r.etykieta)->create();
  auto poleTermin = Nowy<PoleDaty>(d, Punkt{230, 105});
  poleTermin->create();
  poleTermin->etykieta = r.etykieta;
  poleTermin->UstawDana(Wartosc(termin));
  Nowy<Napis>(d, Punkt{10, 80}, "Data korekty podatku")->create();
  Nowy<Napis>(d, Punkt{10, 65}, r.rodzaj)->create();
  auto poleKorekty = Nowy<PoleDaty>(d, Punkt{230, 75});
  poleKorekty->create();
  poleKorekty->etykieta = "Data korekty podatku";
  poleKorekty->UstawDana(Wartosc(r.domyslna));
  // A document without a due date of its own (none on file, or kept outside
  // the settlements, whose field the entry window fills with its date) gets
  // one typed here; the correction date follows it by the 90 days.
  // The dialog owns its fields: their handlers hold them by plain pointers.
  PoleDaty *t = poleTermin.get(), *kor = poleKorekty.get();
  const bool minus = r.etykieta == "Termin płatności";
  if (minus && terminWlasny) poleTermin->disable();
  else if (minus)
    poleTermin->ustawSlot("bZmiana", akcja([t, kor] { kor->UstawDana(Wartosc(PlanDziennika::pierwszaDataUlgi(t->PobierzDana().dataLub()))); }));
  else poleTermin->ustawSlot("bZmiana", akcja([t, kor] { kor->UstawDana(t->PobierzDana()); }));
  // The day buttons count from the due date shown (for "in plus", the
  // document's own); without one there is nothing to count from.
  const std::pair<const char*, int> dni[] = {{"Dzisiaj", -1}, {"90 dni", 90}, {"150 dni", 150}};
  int x = 350;
  for (const auto& [napis, ile] : dni) {
    auto b = Nowy<PrzyciskZIkona>(d, Punkt{x, 72}, Rozmiar{100, 25}, napis, Wartosc(ikony::Kalendarz));
    b->ustawSlot("activate", akcja([t, kor, minus, termin, ile = ile] {
                   const Data od = minus ? t->PobierzDana().dataLub() : termin;
                   kor->UstawDana(Wartosc(ile < 0 ? Zegar::dzis() : od.pusta() ? Data() : od + ile));
                 }));
    b->create();
    x += 110;
  }
  auto ulga = Nowy<PoleZaznaczenia>(d, Punkt{230, 45},
                                    UstawieniaFirmyRoku::wczytaj().ryczalt ? "Ulga na złe długi w ewidencji przychodów"
                                                                                : "Ulga na złe długi w podatku dochodowym");
  ulga->create();
  ulga->UstawDana(Wartosc(r.zablokowanaUlga));
  // After a payment the relief goes back as it was taken: the box follows the "in minus" correction.
  if (r.zablokowanaUlga || poZaplacie) ulga->disable();
  std::weak_ptr<OknoModalne> slabe = okno;
  auto zamknij = [this, slabe] {
    if (auto w = slabe.lock()) w->destroy();
    oknoZlegoDlugu.reset();
  };
  const int W = okno->drawingAreaCurrentSize().szer;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  const int wybranyRok = *rok;
  ok->ustawSlot("activate", zdarzenie("Zły dług: OK", [this, zamknij, uid, zrodlo, wybranyRok, poleKorekty, poleTermin, ulga, poZaplacie] {
                  // The document the dialog was opened for, wherever the list stands now.
                  long rekord = 0;
                  {
                    KontekstZbioru k;
                    WorkSpace->wybierz();
                    for (DbGoTop(); !Eof(); DbSkip())
                      if (tekst("UID") == uid) {
                        rekord = WorkSpace->recNo();
                        break;
                      }
                  }
                  // Moved or deleted elsewhere since: said where it went, and there is nothing left to correct here.
                  if (rekord == 0 || !WorkSpace->idzDoRekordu(rekord) || !dokumentWierszaJest("DZIENNIK")) {
                    if (rekord == 0) dokumentZniknal(zrodlo.rok, zrodlo.uid, zrodlo.numer, "DZIENNIK");
                    zamknij();
                    return;
                  }
                  const bool zrobiona =
                      poZaplacie ? zlyDlugPoZaplacie(wybranyRok, poleTermin->PobierzDana().dataLub(), poleKorekty->PobierzDana().dataLub())
                                 : zlyDlugDokumentu(wybranyRok, poleKorekty->PobierzDana().dataLub(), poleTermin->PobierzDana().dataLub(),
                                                    ulga->PobierzDana().logicznaLub(false));
                  if (zrobiona) zamknij();
                }));
  ok->skrotKlawiszowy = klawisz::F(2);
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", zdarzenie("Zły dług: Anuluj", zamknij));
  anuluj->create();
  oknoZlegoDlugu = okno;
  okno->show();
}

namespace {
std::string okres(const Data& d) { return PadL(std::to_string(d.miesiac()), 2, '0') + "." + std::to_string(d.rok()); }
}  // namespace

Data PlanDziennika::pierwszaDataUlgi(const Data& termin) { return pierwszaDataUlgiNaZleDlugi(termin); }

Data PlanDziennika::terminPlatnosci() {
  if (FieldGet("ROZL_TYP").calkowitaLub(0) == 0) return Data();
  return FieldGet("TERMIN_P").dataLub();
}

std::string PlanDziennika::sprawdzZlyDlug(const Data& korekta, const Data& termin, Liczba& udzial) {
  udzial = Liczba(1);
  RodzajZlegoDlugu r = rodzajZlegoDlugu();
  // A later payment ("in plus") is corrected when it is made; nothing to wait for.
  if (r.etykieta != "Termin płatności") return {};
  const int rej = liczba("REJESTR");
  const bool dluznik = rej > 1 || (rej == 0 && FunkcjeKsiegowe::dokumentZakupowy());
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const bool ryczalt = rej == 0 && !u.ksiega && u.ryczalt;
  const std::string podstawa = rej == 1   ? "art. 89a ust. 1a i 3 ustawy o VAT"
                               : rej > 1  ? "art. 89b ust. 1 ustawy o VAT"
                               : ryczalt  ? "ulga na złe długi w ryczałcie od przychodów ewidencjonowanych"
                                          : "art. 26i ustawy o PIT";
  const std::string numer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
  const Data wystawienie = FieldGet("DATA").dataLub();
  if (!dluznik) {
    // The creditor's relief asks whom the supply was made to: a buyer
    // without a tax number on the document or its card is a consumer.
    const std::string nabywca = AllTrim(FieldGet("NAZWA_SKR").tekstLub(""));
    // The document's own buyer decides: a card edited after the sale does not.
    const auto karta = KartotekaKlientow::pola(nabywca, {"VATNCZYN", "NIP"});
    // A document keeps the buyer's NIP as it stood at the sale, an empty
    // one too (a consumer's card with no full name or address).
    NabywcaNaDokumencie naDokumencie;
    naDokumencie.daneNaDokumencie = PoleIstnieje("NIP");
    if (naDokumencie.daneNaDokumencie) naDokumencie.nip = AllTrim(FieldGet("NIP").tekstLub(""));
    std::optional<NabywcaNaKarcie> naKarcie;
    if (karta) naKarcie = NabywcaNaKarcie{AllTrim(karta->tekst("NIP")), (*karta)["VATNCZYN"].logicznaLub(false)};
    const NabywcaZlegoDlugu n = nabywcaZlegoDluguDokumentu(naDokumencie, naKarcie ? &*naKarcie : nullptr);
    const auto podatek = rej == 1 ? PodatekUlgiNaZleDlugi::Vat : PodatekUlgiNaZleDlugi::Dochodowy;
    const std::string nie = "Korekty \"zły dług\" dokumentu " + numer + " nie można ująć: ";
    switch (nabywcaUlgiNaZleDlugi(n, podatek, korekta)) {
      case OdmowaNabywcyZlegoDlugu::NiePodatnik:
        return nie + "nabywca " + nabywca + " nie ma NIP, " +
               (rej == 1 ? "więc sprzedaż nie była dokonana na rzecz podatnika, a ulga dotyczy tylko dostaw towarów i świadczenia usług na rzecz "
                           "podatnika (art. 89a ust. 2 pkt 1 ustawy o VAT)."
                         : "więc sprzedaż nie była transakcją handlową między przedsiębiorcami, a ulga dotyczy tylko wierzytelności z takiej "
                           "transakcji (" + (ryczalt ? podstawa : "art. 26i ust. 1 ustawy o PIT") + ").");
      case OdmowaNabywcyZlegoDlugu::NieCzynnyVat:
        return nie + "nabywca " + nabywca + " nie jest zarejestrowany jako podatnik VAT czynny, a do 30 września 2021 r. ulga dotyczyła tylko "
               "dostaw na rzecz takiego podatnika (art. 89a ust. 2 pkt 1 ustawy o VAT w brzmieniu sprzed zmiany z Dz.U. 2021 poz. 1626).";
      case OdmowaNabywcyZlegoDlugu::Brak:
        break;
    }
  }
  const int lat = dluznik ? 0 : rej == 1 ? 3 : 2;
  const TerminUlgiNaZleDlugi t = terminUlgiNaZleDlugi({.termin = termin,
                                                       .rokOkresu = korekta.rok(),
                                                       .miesiacOkresu = korekta.miesiac(),
                                                       .korekta = korekta,
                                                       .wystawienie = wystawienie,
                                                       .lataPrzedawnienia = lat});
  const Data& pierwsza = t.pierwszyDzien;
  switch (t.odmowa) {
    case OdmowaUlgiNaZleDlugi::BezTerminu:
      return "Dokument " + numer + " nie ma terminu płatności. Podaj termin płatności: korekta \"zły dług\" przysługuje dopiero po 90 "
             "dniach od jego upływu (" + podstawa + ").";
    case OdmowaUlgiNaZleDlugi::ZaWczesnyOkres:
      return "Korekty \"zły dług\" dokumentu " + numer + " nie można ująć w rozliczeniu za " + okres(korekta) + ": 90 dni od terminu "
             "płatności " + termin.dtoc() + " upływa " + pierwsza.dtoc() + ", więc korektę ujmuje się najwcześniej w rozliczeniu za " +
             okres(pierwsza) + " (" + podstawa + ").";
    case OdmowaUlgiNaZleDlugi::ZaWczesnyDzien:
      return "Korekty \"zły dług\" dokumentu " + numer + " nie można ująć z datą " + korekta.dtoc() + ": 90 dni od terminu płatności " +
             termin.dtoc() + " upływa " + pierwsza.dtoc() + ", więc korektę ujmuje się najwcześniej z tą datą (" + podstawa + ").";
    case OdmowaUlgiNaZleDlugi::Przedawniona:
      return "Korekty \"zły dług\" dokumentu " + numer + " z " + wystawienie.dtoc() + " nie można już ująć: " + std::to_string(lat) +
             " lata od końca roku " + std::to_string(wystawienie.rok()) + " upłynęły " + t.koniec.dtoc() + " (" +
             (rej == 1 ? "art. 89a ust. 2 ustawy o VAT" : podstawa) + ").";
    case OdmowaUlgiNaZleDlugi::Brak:
      break;
  }
  // Only what was still unpaid on the correction day is corrected.
  const Liczba wartosc = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  if (!wartosc.zero()) {
    const Liczba doZaplaty = FunkcjeRozliczenia::doZaplaty(RokKsiegowy(), korekta + 1);
    if ((doZaplaty * wartosc).znak() <= 0)
      return "Dokument " + numer + " został zapłacony do " + korekta.dtoc() + " – nie ma nieuregulowanej kwoty do skorygowania.";
    if (doZaplaty.abs() < wartosc.abs()) udzial = doZaplaty / wartosc;
  }
  return {};
}

bool PlanDziennika::zlyDlugDokumentu(int rok, const Data& korekta, const Data& termin, bool ulga) {
  if (!WorkSpace) return false;
  if (!dokumentWierszaJest("DZIENNIK")) return false;
  RodzajZlegoDlugu r;
  Liczba udzial(1);
  std::string blad;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return false;
    r = rodzajZlegoDlugu();
    if (r.blad.empty()) blad = wczesniejszyZlyDlug(ulga || r.zablokowanaUlga);
    WorkSpace->wybierz();
    if (r.blad.empty() && blad.empty() && !korekta.pusta()) blad = sprawdzZlyDlug(korekta, termin, udzial);
  }
  if (!r.blad.empty()) {
    Niepowodzenie(r.blad);
    return false;
  }
  if (korekta.pusta()) {
    Niepowodzenie("Podaj datę korekty podatku.");
    return false;
  }
  if (!blad.empty()) {
    Niepowodzenie(blad);
    return false;
  }
  // A correction booked in one year's journal on a day of another would fall outside every register of either.
  if (korekta.rok() != rok) {
    Niepowodzenie("Data korekty podatku " + korekta.dtoc() + " nie należy do roku " + std::to_string(rok) +
                  ". Podaj datę z tego roku albo wybierz inny rok.");
    return false;
  }
  Odwrocenie o;
  o.zVat = true;
  o.zKsiegi = ulga || r.zablokowanaUlga;
  o.zRozrachunkow = false;
  o.rok = rok;
  o.zlyDlug = true;
  o.bezOznaczen = true;
  o.korekta = korekta;
  o.termin = termin;
  o.udzial = udzial;
  o.komunikat = "Został utworzony dokument \"zły dług\".";
  return odwroc(o);
}

bool PlanDziennika::zlyDlugPoZaplacie(int rok, const Data& zaplata, const Data& korekta) {
  if (!WorkSpace) return false;
  if (!dokumentWierszaJest("DZIENNIK")) return false;
  const Data dzien = korekta.pusta() ? zaplata : korekta;
  std::string blad;
  HistoriaZlegoDlugu h;
  std::vector<Liczba> kwoty;
  RodzajZlegoDlugu r;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return false;
    const std::string numer = tekst("NUMER_DOK");
    r = rodzajZlegoDlugu(true);
    if (r.blad.empty() && FieldGet("STORNO").logicznaLub(false))
      blad = "Dokument " + numer + " jest dokumentem stornującym. Korektę po zapłacie tworzy się na korygowanym dokumencie, do którego "
             "zapisano zapłatę.";
    if (r.blad.empty() && blad.empty()) {
      const std::string podstawa = podstawaPoZaplacie();
      h = historiaZlegoDlugu();
      WorkSpace->wybierz();
      auto okres = [](const Data& d) { return PadL(std::to_string(d.miesiac()), 2, '0') + "." + std::to_string(d.rok()); };
      if (h.minus.pusta())
        blad = "Dokument " + numer + " nie ma korekty \"zły dług\", więc po zapłacie nie ma czego korygować (" + podstawa + ").";
      else if (zaplata.pusta())
        blad = "Podaj datę zapłaty dokumentu " + numer + ": korektę po zapłacie ujmuje się w rozliczeniu za miesiąc zapłaty (" + podstawa + ").";
      else if (okres(dzien) != okres(zaplata) || dzien < zaplata)
        blad = "Korektę po zapłacie dokumentu " + numer + " z " + zaplata.dtoc() + " ujmuje się w rozliczeniu za miesiąc zapłaty " + okres(zaplata) +
               ", nie wcześniej niż w dniu zapłaty (" + podstawa + "); podano datę korekty " + dzien.dtoc() + ".";
      if (blad.empty()) {
        kwoty = kwotyPoZaplacie(h, zaplata);
        // Nothing paid since the correction, or all of it put back already.
        if (kwoty.empty() || kwoty.front().zero() || kwoty.front().znak() == h.bruttoMinus.znak())
          blad = "Po korekcie \"zły dług\" dokumentu " + numer + " z " + h.minus.dtoc() + " nie zapisano do " + zaplata.dtoc() +
                 " zapłaty, której korekta nie byłaby już ujęta. Zapisz zapłatę dokumentu z jej datą; korektę ujmuje się w rozliczeniu "
                 "za miesiąc zapłaty (" + podstawa + ").";
      }
    }
  }
  if (!r.blad.empty()) {
    Niepowodzenie(r.blad);
    return false;
  }
  if (!blad.empty()) {
    Niepowodzenie(blad);
    return false;
  }
  if (dzien.rok() != rok) {
    Niepowodzenie("Data korekty podatku " + dzien.dtoc() + " nie należy do roku " + std::to_string(rok) +
                  ". Podaj datę z tego roku albo wybierz inny rok.");
    return false;
  }
  Odwrocenie o;
  o.zVat = true;
  o.zKsiegi = h.zUlga;
  o.zRozrachunkow = false;
  o.rok = rok;
  o.zlyDlug = true;
  o.bezOznaczen = true;
  o.korekta = dzien;
  o.termin = zaplata;
  const auto& pola = kwotyZlegoDlugu();
  for (size_t i = 0; i < pola.size() && i < kwoty.size(); ++i) o.kwoty.emplace_back(pola[i], kwoty[i]);
  o.komunikat = "Został utworzony dokument \"zły dług\" po zapłacie.";
  return odwroc(o);
}

bool PlanDziennika::storno(std::optional<bool> zRejestrowVat, std::optional<bool> zKsiegi, bool zRozrachunkow) {
  if (!WorkSpace) return false;
  if (!zRejestrowVat || !zKsiegi) {
    if (!dokumentWierszaJest("DZIENNIK")) return false;
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
    const bool ryczalt = u.ryczalt;
    auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{330, 130}, "Storno");
    o->create();
    Kontrolka* d = o->drawingArea();
    auto pole = [d](int y, const std::string& napis) {
      auto p = Nowy<PoleZaznaczenia>(d, Punkt{10, y}, napis);
      p->create();
      p->UstawDana(Wartosc(true));
      return p;
    };
    auto vat = pole(105, "Usunięcie z rejestrów VAT");
    if (!u.podatnikVat) vat->disable();
    auto ksiega = pole(75, std::string("Usunięcie z ") + (ryczalt ? "ewidencji przychodów" : "Podatkowej Księgi Przychodów i Rozchodów"));
    auto rozr = pole(45, "Usunięcie z rozrachunków");
    std::weak_ptr<OknoModalne> slabe = o;
    auto zamknij = [this, slabe] {
      if (auto w = slabe.lock()) w->destroy();
      oknoStorna.reset();
    };
    auto ok = Nowy<PrzyciskZIkona>(d, Punkt{60, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
    ok->ustawSlot("activate", zdarzenie("Storno: OK", [this, zamknij, vat, ksiega, rozr] {
                    const bool a = vat->PobierzDana().logicznaLub(true), b = ksiega->PobierzDana().logicznaLub(true),
                               c = rozr->PobierzDana().logicznaLub(true);
                    zamknij();
                    storno(a, b, c);
                  }));
    ok->create();
    auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{170, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
    anuluj->ustawSlot("activate", zdarzenie("Storno: Anuluj", zamknij));
    anuluj->create();
    oknoStorna = o;
    o->show();
    return false;
  }
  Odwrocenie o;
  o.zVat = *zRejestrowVat;
  o.zKsiegi = *zKsiegi;
  o.zRozrachunkow = zRozrachunkow;
  return odwroc(o);
}

bool PlanDziennika::odwroc(const Odwrocenie& od) {
  if (!WorkSpace) return false;
  const int rokCelu = od.rok ? od.rok : RokKsiegowy();
  DokumentWiersza zrodlo;
  {
    KontekstZbioru k;
    const int obszar = otworzDokumentWiersza(zrodlo, "DZIENNIK");
    if (!obszar) return false;
    const bool dalej =
        (!FunkcjeKsiegowe::dotyczyOkresuZamknietego() || Pytanie("Dokument dotyczy okresu zamkniętego. Czy chcesz kontynuować?")) &&
        (!FunkcjeKsiegowe::dotyczyOkresuZawieszonego() || Pytanie("Dokument dotyczy okresu zawieszonego. Czy chcesz kontynuować?"));
    ZamknijZbior(obszar);
    if (!dalej) return false;
  }
  if (!SekcjaSieciowa::wejdz(kSekcja, true)) {
    Niepowodzenie("Nie można teraz stornować dokumentu " + zrodlo.numer + " – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  // Within the section no other workstation posts or un-posts: the document
  // is read as its table holds it now, and the user is told only after the
  // section is left, so that a message waiting for them holds nobody.
  bool zniknal = false;
  std::string blad;
  {
    struct Sekcja {
      ~Sekcja() { SekcjaSieciowa::opusc(kSekcja); }
    } sekcja;
    try {
      blad = odwrocWSekcji(od, zrodlo, rokCelu, zniknal);
    } catch (const BladZajetosci& e) {
      Diagnostyka::raportujBlad(e);
      blad = KomunikatZajetegoWiersza();
    }
  }
  if (zniknal) {
    dokumentZniknal(zrodlo.rok, zrodlo.uid, zrodlo.numer, "DZIENNIK");
    return false;
  }
  if (!blad.empty()) {
    Niepowodzenie(blad);
    return false;
  }
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  Powiadomienie(od.komunikat);
  return true;
}

std::string PlanDziennika::odwrocWSekcji(const Odwrocenie& od, const DokumentWiersza& zrodlo, int rokCelu, bool& zniknal) {
  // The source as it is: its fields are read once and never written.
  std::vector<std::pair<std::string, Wartosc>> kopia;
  std::string numer, kontrahent, konto;
  Data data;
  {
    KontekstZbioru k;
    const int obszar = znajdzDokument(zrodlo);
    if (!obszar) {
      zniknal = true;
      return {};
    }
    numer = tekst("NUMER_DOK");
    kontrahent = tekst("NAZWA_SKR");
    konto = tekst("KONTO");
    data = FieldGet("DATA").dataLub();
    const bool stornujacy = FieldGet("STORNO").logicznaLub(false);
    for (const auto& n : PolaObszaru())
      if (n != "ID" && n != "ROK") kopia.emplace_back(n, FieldGet(n));
    ZamknijZbior(obszar);
    if (stornujacy) return "Dokument " + numer + " jest dokumentem stornującym – nie można go stornować.";
  }
  // A second reversal would book the document out twice.
  {
    KontekstZbioru k;
    const bool jest = !od.zlyDlug &&
                      XQL("FROM DZIENNIK WHERE ROK={1} AND STORNO={2} AND NUMER_DOK={3} AND NAZWA_SKR={4} AND KONTO={5} AND DATA={6}",
                          {Wartosc(RokKsiegowy()), Wartosc(true), Wartosc(numer), Wartosc(kontrahent), Wartosc(konto), Wartosc(data)});
    XQLCLOSE();
    if (jest) return "Dokument " + numer + " został już wystornowany.";
  }
  auto wez = [&kopia](const std::string& n) -> Wartosc* {
    for (auto& [k, v] : kopia)
      if (k == n) return &v;
    return nullptr;
  };
  auto ustaw = [&](const std::string& n, Wartosc v) {
    if (Wartosc* p = wez(n)) *p = std::move(v);
  };
  // Only the unpaid part of a bad debt is corrected (art. 89a ust. 1 and
  // 89b ust. 1 ustawy o VAT, art. 26i ustawy o PIT): every amount in proportion.
  const bool czesc = od.udzial != Liczba(1);
  if (od.kwoty.empty())
    for (const char* n : kKwotyStorna)
      if (Wartosc* p = wez(n)) *p = Wartosc(czesc ? Zaokraglij(-p->liczbaLub(0) * od.udzial, 2) : -p->liczbaLub(0));
  ustaw("STORNO", Wartosc(true));
  ustaw("UID", Wartosc(FunkcjeKsiegowe::newUID()));
  if (!od.zKsiegi) {
    ustaw("KSIEGA", Wartosc(UstawieniaFirmyRoku::wczytaj().ryczalt ? 5 : 0));
    for (int k = 7; k <= 16; ++k) ustaw("K_" + std::to_string(k), Wartosc(Liczba(0)));
  }
  ustaw("WARTOSC_Z", Wartosc(Liczba(0)));
  if (Wartosc* r = wez("WARTOSC_R"); r && od.kwoty.empty()) *r = Wartosc(czesc ? Zaokraglij(-r->liczbaLub(0) * od.udzial, 2) : -r->liczbaLub(0));
  // The amounts worked out for the copy (a correction after a payment) take the place of the turned ones.
  for (const auto& [n, v] : od.kwoty) ustaw(n, Wartosc(v));
  if (!od.zRozrachunkow) {
    ustaw("ROZL_TYP", Wartosc(0));
    ustaw("FORMA_P", Wartosc(std::string()));
    ustaw("TERMIN_P", Wartosc(Zegar::dzis()));
    ustaw("WALUTA", Wartosc(std::string()));
    ustaw("KURS", Wartosc(Liczba(0)));
    ustaw("TABELA", Wartosc(std::string()));
    ustaw("TABELA_D", Wartosc(Data()));
  }
  if (!od.zVat) {
    Wartosc* rej = wez("REJESTR");
    if (rej && rej->calkowitaLub(0) != 0) {
      // Out of the VAT registers the reversal takes back the net only.
      Liczba netto(0);
      for (const char* n : kKwotyVat) {
        const std::string s(n);
        if (s.rfind("NETTO", 0) == 0)
          if (Wartosc* p = wez(s)) netto += p->liczbaLub(0);
      }
      ustaw("BRUTTO", Wartosc(netto));
      *rej = Wartosc(0);
    }
    for (const char* n : kKwotyVat) ustaw(n, Wartosc(Liczba(0)));
  }

  if (od.zlyDlug) {
    ustaw("ROZL_TYP", Wartosc(0));
    ustaw("TERMIN_P", Wartosc(data));
    ustaw("FORMA_P", Wartosc(std::string()));
    ustaw("WALUTA", Wartosc(std::string()));
    ustaw("WARTOSC_Z", Wartosc(Liczba(0)));
    ustaw("N_ZDROW", Wartosc(true));
    ustaw("NSP_OGOL", Wartosc(true));
    ustaw("ZDROW", Wartosc(Liczba(0)));
    const int rej = wez("REJESTR") ? wez("REJESTR")->calkowitaLub(0) : 0;
    const Liczba brutto = wez("BRUTTO") ? wez("BRUTTO")->liczbaLub(0) : Liczba(0);
    if (rej == 0 || rej == 1) ustaw("ZLY_DLUG", Wartosc(true));
    else if (rej > 1 && brutto < Liczba(0)) ustaw("TYP_FAKT", Wartosc(PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst1()));
    else if (rej > 1 && brutto > Liczba(0)) ustaw("TYP_FAKT", Wartosc(PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst4()));
    // The debtor's correction is a bad-debt correction as much as the
    // creditor's: its register row carries the same mark and due date.
    if (rej > 1 && !brutto.zero()) {
      ustaw("ZLY_DLUG", Wartosc(true));
      ustaw("ZLY_DLUG_D", Wartosc(od.termin));
    }
    if (od.korekta.rok() == rokCelu) {
      ustaw("DZIEN", Wartosc(od.korekta.dzien()));
      ustaw("MIES_KS", Wartosc(od.korekta.miesiac()));
    }
    if (UstawieniaFirmyRoku::wczytaj().podatnikVat)
      for (const char* p : {"", "_D", "_O"}) {
        ustaw(std::string("ROK_VAT") + p, Wartosc(od.korekta.rok()));
        ustaw(std::string("MIES_VAT") + p, Wartosc(od.korekta.miesiac()));
      }
    if (rej == 1) ustaw("ZLY_DLUG_D", Wartosc(od.termin));
  }
  if (od.bezOznaczen)
    for (int n = 1; n < 100; ++n) {
      char nazwa[8];
      std::snprintf(nazwa, sizeof nazwa, "GTU_%02d", n);
      if (!wez(nazwa)) break;
      ustaw(nazwa, Wartosc(false));
    }

  try {
    KontekstZbioru k;
    // The copy is written whole or not at all; the source is not touched.
    TransakcjaDanych t;
    // Another year's journal: its own folder on DBF storage, the one table keyed by ROK on SQL.
    const bool innyRok = rokCelu != RokKsiegowy();
    if (innyRok && !DaneRoczne::istnieje(rokCelu)) throw BladUzytkownika("Nie ma danych roku " + std::to_string(rokCelu) + ".");
    int cel = OTWORZZBIOR(innyRok && !XDLISSQLTABLE("DZIENNIK") ? (Host().katalogRoku(rokCelu) / "DZIENNIK").string() : std::string("DZIENNIK"));
    struct Zamknij {
      int n;
      ~Zamknij() {
        try {
          ZamknijZbior(n);
        } catch (...) {
        }
      }
    } zamknij{cel};
    if (!RECAPPEND()) throw BladWykonania("Nie można dopisać dokumentu stornującego do dziennika.");
    for (const auto& [n, v] : kopia)
      if (PoleIstnieje(n)) FieldPut(n, v);
    if (innyRok && XDLISSQLTABLE("DZIENNIK")) FieldPut("ROK", Wartosc(rokCelu));
    RECUNLOCK();
    DbCommit();
    t.zatwierdz();
  } catch (const BladZajetosci&) {
    throw;
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    return "Nie utworzono dokumentu stornującego dla " + numer + ": " + e.pelnyOpis() + "\r\nDokument źródłowy nie został zmieniony.";
  }
  return {};
}

// Another workstation may un-post (or delete) the document while this one
// asks its questions: it is then told so, as posting is, and nothing moves.
bool PlanDziennika::odKsieguj(int obszar, bool zaznaczone, bool zTabeli) {
  KontekstZbioru kontekst;
  if (obszar <= 0) return false;
  WybierzObszar(obszar);
  if (Eof()) return false;
  std::string numer;
  auto nieZaksiegowany = [&] {
    Niepowodzenie("Dokument " + (numer.empty() ? "" : numer + " ") +
                  "nie jest już zaksięgowany – mógł zostać odksięgowany lub usunięty na innym stanowisku.");
    return false;
  };
  // A row gone from the server is read no more: the error says only that it is gone.
  auto zniknal = [&] {
    WybierzObszar(obszar);
    return zTabeli && !RekordIstnieje();
  };
  try {
    numer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    if (zniknal()) return nieZaksiegowany();
    if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !Pytanie("Dokument dotyczy okresu zamkniętego. Czy chcesz kontynuować?"))
      return false;
    if (!zaznaczone &&
        !Pytanie("Dokument " + numer + " dla " + AllTrim(FieldGet("NAZWA_SKR").tekstLub("")) +
                 " zostanie umieszczony w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz odksięgować wybrany dokument?"))
      return false;
    // The account may have changed since the document was entered: its current settings go along when the user wants them.
    bool noweUstawienia = false;
    Wartosc ksiega, numerRej, najem;
    const std::string konto = AllTrim(FieldGet("KONTO").tekstLub(""));
    if (XQL("FROM KONTA WHERE ROK={1} AND KONTO={2}", Wartosc(RokKsiegowy()), Wartosc(konto))) {
      ksiega = FieldGet("KSIEGA");
      numerRej = FieldGet("NUMER_REJ");
      najem = FieldGet("NAJEM_TYP");
      XQLCLOSE();
      WybierzObszar(obszar);
      // A document with no book column took none from the account (entered
      // through a setter, or in a year without the book): that the account has
      // one now says nothing of a change since.
      const int kolumna = FieldGet("KSIEGA").calkowitaLub(0);
      const bool rozne = (kolumna != 0 && kolumna != ksiega.calkowitaLub(0)) ||
                         AllTrim(FieldGet("NUMER_REJ").tekstLub("")) != AllTrim(numerRej.tekstLub("")) ||
                         FieldGet("NAJEM_TYP").calkowitaLub(0) != najem.calkowitaLub(0);
      noweUstawienia = rozne && Pytanie(
                                    "Ustawienie konta księgowego zostało zmienione od czasu kiedy wprowadzony został ten dokument.\r"
                                    "Czy chcesz zastosować nowe ustawienia konta księgowego dla odksięgowanego dokumentu?");
    } else {
      XQLCLOSE();
    }
    // A move that could not run is not reported as done: the document stays posted and the window open.
    if (!SekcjaSieciowa::wejdz(kSekcja, true)) {
      Niepowodzenie("Nie można teraz odksięgować dokumentu – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.");
      return false;
    }
    bool przeniesiony = false, brak = false;
    {
      // Left before the user is told anything, so that a message waiting for them holds no other workstation.
      struct Sekcja {
        ~Sekcja() { SekcjaSieciowa::opusc(kSekcja); }
      } sekcja;
      // Within the section no other workstation posts or moves it: gone now, it stays gone.
      brak = zniknal();
      // Written only inside the section, so that no other workstation posts or moves the record meanwhile.
      if (!brak && noweUstawienia && RECLOCK()) {
        FieldPut("KSIEGA", ksiega);
        FieldPut("NUMER_REJ", numerRej);
        FieldPut("NAJEM_TYP", najem);
        RECUNLOCK();
        DbCommit();
      }
      przeniesiony = !brak && FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY");
      if (przeniesiony) FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    }
    if (brak) return nieZaksiegowany();
    if (!przeniesiony) Niepowodzenie("Nie udało się odksięgować dokumentu – rekord jest używany na innym stanowisku.");
    return przeniesiony;
  } catch (const BladWykonania&) {
    if (!zniknal()) throw;
    return nieZaksiegowany();
  }
}

namespace {
Rejestracja<PlanDziennika> rPlanDziennika("PlanDziennika", "Plan", "Ksiegi", [](Definicja<PlanDziennika>& d) {
  using P = PlanDziennika;
  d.konstruktor(NowyPoInit<P>)
      .metoda("filtruj", static_cast<void (P::*)(bool)>(&P::filtruj), domyslnie(true), odpowiadaSoba)
      .metoda("klonuj", &P::klonuj)
      .metoda("edytuj", &P::edytujZaksiegowany)
      .metoda("drukuj", [](P& l, Argumenty) { l.drukuj(false); return ja(l); })
      .metoda("drukujWgKontKsiegowych", [](P& l, Argumenty) { l.drukuj(true); return ja(l); })
      .metoda("storno", &P::storno, domyslnie(Wartosc(), Wartosc(), true), odpowiadaSoba)
      .metoda("kryterium", &P::kryterium)
      .metoda("ustawionyFiltr", &P::kryterium)
      .metoda("aktualizujFiltr", [](P& l, Argumenty a) {
        std::vector<bool> z = l.Zaznacznik;
        std::vector<Wartosc> f = l.Filtr;
        if (arg(a, 0).jestTablica())
          for (size_t i = 0; i < arg(a, 0).tablica().size() && i < P::kKryteriow; ++i) z[i + 1] = arg(a, 0).tablica()[i].logicznaLub(false);
        if (arg(a, 1).jestTablica())
          for (size_t i = 0; i < arg(a, 1).tablica().size() && i < P::kKryteriow; ++i) f[i + 1] = arg(a, 1).tablica()[i];
        l.aktualizujFiltr(&z, &f);
        return ja(l);
      })
      .metodaKlasy("odKsieguj", &P::odKsieguj);
});
}  // namespace
