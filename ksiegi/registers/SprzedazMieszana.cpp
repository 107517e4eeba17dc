#include "SprzedazMieszana.h"
#include "platform/firma/ObiektyFirmy.h"

#include <map>

#include "EwidencjaVat.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/jpk/Jpk.h"
#include "platform/Druki.h"
#include "platform/druki/DrukListy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
namespace R = RodzajEwidencjiVat;

using PoleBiezacegoRekordu::logiczna;

// The share rounded up to a whole percent (art. 90 ust. 4 ustawy o VAT),
// decided on the exact fraction: the smallest whole c with c / 100 >= taxed /
// all, so that 7 % stays 7 and 85.01 % becomes 86.
Liczba udzialWGore(const Liczba& opodatkowana, const Liczba& ogolem) {
  const Liczba x = opodatkowana * Liczba(100);
  auto wystarcza = [&](const Liczba& c) { return ogolem > Liczba(0) ? c * ogolem >= x : c * ogolem <= x; };
  Liczba c = (x / ogolem).obetnij(0);
  while (!wystarcza(c)) c += Liczba(1);
  while (wystarcza(c - Liczba(1))) c -= Liczba(1);
  return c;
}

// Rows are marked for the JPK_VAT file from 2016 on; a year no form of the
// file covers keeps its rows unmarked, and there every row of the register counts.
bool oznaczanyDoJpk(int rok) { return rok >= 2016 && Jpk::formularz("JPK_VAT", PIERWSZYDZIENROKU(rok)).has_value(); }

// Builds the year's register of the kind and hands its work area to `wiersz`
// row by row; the caller's work area is selected again afterwards.
void przejdzRejestr(int rok, const char* typ, std::optional<Liczba> wsp, const std::function<void()>& wiersz) {
  KontekstZbioru k;
  EwidencjaVat::Parametry p;
  p.dataOd = PIERWSZYDZIENROKU(rok);
  p.dataDo = OSTATNIDZIENROKU(rok);
  p.typ = typ;
  p.wspSpVAT = wsp;
  p.vatJPK = oznaczanyDoJpk(rok);
  const int obszar = EwidencjaVat::otworz(p);
  try {
    for (WybierzObszar(obszar), DbGoTop(); !Eof(); DbSkip()) wiersz();
  } catch (...) {
    ZamknijZbior(obszar);
    throw;
  }
  ZamknijZbior(obszar);
}

std::string procent(const Liczba& x) { return x.zeSkala(2).format(2, true, ',') + "%"; }
}  // namespace

SprzedazMieszana::SprzedazMieszana(int rok) : nRok(rok > 0 ? rok : RokKsiegowy() - 1) {}

Liczba SprzedazMieszana::obliczUdzial() {
  nSprzedazOpodatkowana = nSprzedazOgolem = Liczba(0);
  nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = Liczba(100);
  // The share the company applied during the year, as the register base reads it.
  nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = EwidencjaKsiegowa::wspolczynnikFirmy(nRok);
  const Data granicaFP(2020, 10, 1);
  const bool jpk = oznaczanyDoJpk(nRok);
  przejdzRejestr(nRok, R::Sprzedaz, std::nullopt, [&] {
    if (PoleBiezacegoRekordu::calk("REJESTR") != 1) return;
    if (!logiczna("JPK_SPRZ") && jpk) return;
    // Receipts of the cash register ("FP") count by themselves until October 2020.
    if (AllTrim(FieldGet("OZN_VAT").tekstLub("")) == "FP" && !(FieldGet("DATA").dataLub() < granicaFP)) return;
    if (logiczna("NSP_OGOL")) return;
    const int typ = PoleBiezacegoRekordu::calk("TYP_FAKT");
    if (!TypyTransakcji::doWyliczeniaProporcji(typ)) return;
    ZrodloPol* z = DomyslneZrodloPol();
    if (!z) return;
    // A reverse-charge supply stands in the net not subject to VAT; it is a taxed supply all the same.
    const bool odwrotne = TypyTransakcji::odwrotneObciazenie(typ, 1);
    nSprzedazOpodatkowana += StawkiVAT::FieldTotalNetto(*z, {!odwrotne, true, false});
    nSprzedazOgolem += StawkiVAT::FieldTotalNetto(*z, {!odwrotne, false, false});
  });
  // No sales, no share to compute: everything stays deductible.
  if (!nSprzedazOgolem.zero())
    nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = udzialWGore(nSprzedazOpodatkowana, nSprzedazOgolem);
  return nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem;
}

Liczba SprzedazMieszana::obliczKorekte(int rok) {
  if (rok > 0) nRok = rok;
  nVATNaliczonyOdNabyciaSrodkowTrwalych = nVATNaliczonyOdPozostalychNabyc = Liczba(0);
  nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych = nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc = Liczba(0);
  nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych = nKorektaPodatkuNaliczonegoOdPozostalychNabyc = Liczba(0);
  obliczUdzial();
  // Each purchase row holds, after the copy, the VAT deductible under the share the build was given.
  // Fixed assets over 15 000 zł are corrected by one fifth of their input VAT
  // a year, in the year they were bought and the four after it (art. 91 ust.
  // 2 ustawy o VAT); the others at once. Which asset is over the limit is told
  // once, under the share its VAT was deducted by: its net and the VAT not
  // deducted make its initial value (art. 22g ust. 3 ustawy o PIT).
  struct Srodki {
    Liczba male, duze;
  };
  auto sumuj = [](int rok, const Liczba& wsp, Srodki& srodki, Liczba* pozostale, std::map<std::string, bool>& duze) {
    const bool jpk = oznaczanyDoJpk(rok);
    przejdzRejestr(rok, R::Zakupy, wsp, [&] {
      if (!logiczna("JPK_ZAK") && jpk) return;
      ZrodloPol* z = DomyslneZrodloPol();
      if (!z) return;
      const int rejestr = PoleBiezacegoRekordu::calk("REJESTR");
      if (PoleRejestru::nabycieSrodkowTrwalych(rejestr)) {
        const std::string klucz = AllTrim(FieldGet("UID").tekstLub("")) + "|" + std::to_string(PoleBiezacegoRekordu::calk("NR"));
        auto it = duze.find(klucz);
        if (it == duze.end()) {
          const Liczba wartosc = StawkiVAT::FieldTotalNetto(*z) + (PoleIstnieje("VAT_NIEODL") ? FieldGet("VAT_NIEODL").liczbaLub(0) : Liczba(0));
          it = duze.emplace(klucz, wartosc.abs() > Liczba(15000)).first;
        }
        (it->second ? srodki.duze : srodki.male) += StawkiVAT::FieldTotalVat(*z);
      } else if (pozostale && PoleRejestru::nabycieTowarowIUslugPozostalych(rejestr)) {
        *pozostale += StawkiVAT::FieldTotalVat(*z);
      }
    });
  };
  std::map<std::string, bool> duze;
  Srodki przed, po;
  sumuj(nRok, nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, przed, &nVATNaliczonyOdPozostalychNabyc, duze);
  sumuj(nRok, nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, po, &nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc, duze);
  nVATNaliczonyOdNabyciaSrodkowTrwalych = przed.male + przed.duze;
  Liczba korekta = (po.male - przed.male) + Zaokraglij((po.duze - przed.duze) / Liczba(5), 2);
  // The assets of the four years before: a fifth of the difference between
  // the share of this year and the one their VAT was deducted by.
  for (int rok = nRok - 4; rok < nRok; ++rok) {
    if (!DaneRoczne::istnieje(rok)) continue;
    std::map<std::string, bool> duzeRoku;
    Srodki wtedy, teraz;
    sumuj(rok, EwidencjaKsiegowa::wspolczynnikFirmy(rok), wtedy, nullptr, duzeRoku);
    if (wtedy.duze.zero()) continue;
    sumuj(rok, nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, teraz, nullptr, duzeRoku);
    korekta += Zaokraglij((teraz.duze - wtedy.duze) / Liczba(5), 2);
  }
  nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych = korekta;
  nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych = nVATNaliczonyOdNabyciaSrodkowTrwalych + korekta;
  nKorektaPodatkuNaliczonegoOdPozostalychNabyc = nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc - nVATNaliczonyOdPozostalychNabyc;
  return nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych + nKorektaPodatkuNaliczonegoOdPozostalychNabyc;
}

std::vector<std::pair<std::string, Wartosc>> SprzedazMieszana::uaktualnijInformacjeDoWyswietlenia(Okno* okno, Przegladarka* p) {
  std::vector<std::pair<std::string, Wartosc>> w = {
      {"Prognozowany udział sprzedaży opodatkowanej w sprzedaży ogółem", Wartosc(procent(nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem))},
      {"Rzeczywista sprzedaż opodatkowana", Wartosc(nSprzedazOpodatkowana)},
      {"Rzeczywista sprzedaż ogółem", Wartosc(nSprzedazOgolem)},
      {"Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem", Wartosc(procent(nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem))},
      {"VAT naliczony od nabycia środków trwałych", Wartosc(nVATNaliczonyOdNabyciaSrodkowTrwalych)},
      {"Skorygowany VAT do naliczenia od nabyć środków trwałych", Wartosc(nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych)},
      {"Korekta podatku naliczonego od nabycia środków trwałych", Wartosc(nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych)},
      {"VAT naliczony od pozostałych nabyć", Wartosc(nVATNaliczonyOdPozostalychNabyc)},
      {"Skorygowany VAT do naliczenia od pozostałych nabyć", Wartosc(nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc)},
      {"Korekta podatku naliczonego od pozostałych nabyć", Wartosc(nKorektaPodatkuNaliczonegoOdPozostalychNabyc)},
  };
  if (okno) okno->setTitle("Roczna korekta podatku naliczonego za rok " + std::to_string(nRok));
  if (p) {
    Tablica t;
    for (auto& [opis, wartosc] : w) t.push_back(Wartosc::tablica({Wartosc(opis), wartosc}));
    p->aArray = Wartosc(std::move(t));
    p->refreshAll();
  }
  return w;
}

void SprzedazMieszana::ustawPrzyciskZmianyRoku(Okno* okno, Przegladarka* p, Przycisk* przycisk) {
  const int poprzedni = RokKsiegowy() - 1;
  const int nastepny = nRok == poprzedni ? RokKsiegowy() : poprzedni;
  przycisk->ustawNapis(nRok == poprzedni ? "Za bieżący rok" : "Za rok " + std::to_string(poprzedni));
  std::weak_ptr<Obiekt> ja = weak_from_this();
  przycisk->ustawSlot("activate", akcja([ja, okno, p, przycisk, nastepny] {
                        WykonajZdarzenie("Roczna korekta podatku naliczonego", [&] {
                          auto s = std::dynamic_pointer_cast<SprzedazMieszana>(ja.lock());
                          if (!s) return;
                          s->obliczKorekte(nastepny);
                          s->uaktualnijInformacjeDoWyswietlenia(okno, p);
                          s->ustawPrzyciskZmianyRoku(okno, p, przycisk);
                        });
                      }));
}

std::shared_ptr<OknoModalne> SprzedazMieszana::okno() {
  obliczKorekte();
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{780, 320}, "Roczna korekta podatku naliczonego");
  o->create();
  auto ja = std::dynamic_pointer_cast<SprzedazMieszana>(shared_from_this());
  // The window keeps the figures alive as long as it stands.
  o->cargo = Wartosc(ObiektPtr(ja));
  uaktualnijInformacjeDoWyswietlenia(o.get());
  Kontrolka* da = o->drawingArea();
  auto p = Nowy<Przegladarka>(da, Punkt{10, 45}, Rozmiar{760, 260});
  Przegladarka* pp = p.get();
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[1]; }), 40, "Opis", "C");
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[2]; }), 15, "Wartość", "N");
  p->create();
  uaktualnijInformacjeDoWyswietlenia(nullptr, pp);
  std::vector<std::shared_ptr<PrzyciskZIkona>> przyciski;
  auto zmiana = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{140, 25}, "", Wartosc(ikony::Kalendarz));
  zmiana->create();
  ustawPrzyciskZmianyRoku(o.get(), pp, zmiana.get());
  przyciski.push_back(zmiana);
  OknoModalne* oo = o.get();
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", akcja([oo] { oo->destroy(); }));
  auto druk = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  druk->ustawSlot("activate", akcja([pp, ja] {
                    WykonajZdarzenie("Drukuj", [pp, ja] {
                      DrukujPrzegladarke("Roczna korekta podatku naliczonego za rok " + std::to_string(ja->nRok), *pp);
                    });
                  }));
  auto ks = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{100, 25}, "Księguj", Wartosc(ikony::Ksieguj));
  ks->ustawSlot("activate", akcja([ja] { WykonajZdarzenie("Księguj", [ja] { ja->ksieguj(); }); }));
  for (auto& b : {ok, druk, ks}) {
    b->create();
    przyciski.push_back(b);
  }
  // One centred row, 10 between neighbours.
  int szer = 10 * static_cast<int>(przyciski.size() - 1);
  for (auto& b : przyciski) szer += b->currentSize().szer;
  int x = o->drawingAreaCurrentSize().szer / 2 - szer / 2;
  for (auto& b : przyciski) {
    b->setPos(Punkt{x, 10});
    x += b->currentSize().szer + 10;
  }
  o->show();
  return o;
}

std::vector<ObiektPtr> SprzedazMieszana::ksieguj() {
  std::vector<ObiektPtr> edytory;
  if (nKorektaPodatkuNaliczonegoOdPozostalychNabyc.zero() && nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych.zero()) {
    Niepowodzenie("Korekta podatku naliczonego wynosi zero - nie można jej zaksięgować");
    return edytory;
  }
  auto otworz = [&](const Liczba& kwota, int typ) {
    if (kwota.zero()) return;
    ObiektPtr e = KlasaONazwie("EdycjaWpisu").nowy(std::vector<Wartosc>{Wartosc("Księgowanie rocznej korekty podatku naliczonego")});
    auto& w = dynamic_cast<EdycjaWpisu&>(*e);
    w.ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie VAT", true)));
    w.ustawKwoty(Wartosc::tablica({Wartosc::tablica({Wartosc(22), Wartosc(0), Wartosc(kwota)})}));
    w.ustawTypTransakcji(typ);
    w.ustawRejestr(5);
    // The number names the year corrected, whichever year the window shows.
    w.ustawNumerDokumentu("Roczna korekta podatku VAT za " + std::to_string(nRok));
    w.moznaZmienicRodzajRejestru(false);
    w.ustawKolumnePKPiR(0);
    w.moznaZmienicKolumnePKPiR(false);
    w.WlaczeniePol();
    edytory.push_back(e);
  };
  otworz(nKorektaPodatkuNaliczonegoOdPozostalychNabyc, PoleTypuTransakcji::korektaPodatkuNaliczonegoOdPozostalychNabyc());
  otworz(nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, PoleTypuTransakcji::korektaPodatkuNaliczonegoSrodkiTrwale());
  return edytory;
}

std::string SprzedazMieszana::odmowaKorekty(int rok) {
  auto f = BiezacaFirma();
  if (!f) return "";
  // A year the company has no row for is taken as the accounting year is.
  if (f->istniejeRok(rok) ? f->CzyWVAT(rok) : f->CzyWVAT()) return "";
  return "Firma nie była czynnym podatnikiem VAT w roku " + std::to_string(rok) +
         ": nie odliczała podatku naliczonego, więc roczna korekta za ten rok jej nie dotyczy.";
}

Wartosc ROCZNAKOREKTAPODATKUNALICZONEGO(Argumenty a) {
  const int rok = arg(a, 0).calkowitaLub(RokKsiegowy() - 1);
  if (std::string odmowa = SprzedazMieszana::odmowaKorekty(rok); !odmowa.empty()) {
    Niepowodzenie(odmowa);
    return Wartosc();
  }
  if (!Pytanie("Czy chcesz wyliczyć i zaksięgować roczną korektę podatku naliczonego za rok " + std::to_string(rok) + "?")) return Wartosc();
  auto s = std::make_shared<SprzedazMieszana>(rok);
  return Wartosc(ObiektPtr(s->okno()));
}

namespace {
RejestracjaFunkcji gKorektaRoczna("ROCZNAKOREKTAPODATKUNALICZONEGO", "Ksiegi", ROCZNAKOREKTAPODATKUNALICZONEGO);
Rejestracja<SprzedazMieszana> gSprzedazMieszana("SprzedazMieszana", "", "Ksiegi", [](Definicja<SprzedazMieszana>& d) {
  using S = SprzedazMieszana;
  d.konstruktor<int>()
      // Assigned NIL, the year stays.
      .pole("nRok", [](S& s) { return Wartosc(s.nRok); }, [](S& s, const Wartosc& w) { s.nRok = w.calkowitaLub(s.nRok); })
      .odczyt("nSprzedazOpodatkowana", &S::nSprzedazOpodatkowana)
      .odczyt("nSprzedazOgolem", &S::nSprzedazOgolem)
      .odczyt("nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem", &S::nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem)
      .odczyt("nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem", &S::nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem)
      .odczyt("nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych", &S::nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych)
      .odczyt("nKorektaPodatkuNaliczonegoOdPozostalychNabyc", &S::nKorektaPodatkuNaliczonegoOdPozostalychNabyc)
      .metoda("obliczUdzial", &S::obliczUdzial)
      .metoda("obliczKorekte", &S::obliczKorekte)
      .metoda("okno", &S::okno)
      .metoda("ksieguj", &S::ksieguj, odpowiadaSoba)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
