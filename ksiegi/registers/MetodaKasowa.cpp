// The cash method of VAT (art. 21 ustawy o VAT): a document of a month the
// company settles by the cash method enters the register through its
// payments, each on its day with its share of every VAT rate; a sale to a
// buyer who is not an active VAT payer falls due on the 180th day at the
// latest (art. 21 ust. 1 pkt 1).
#include <algorithm>
#include <chrono>

#include "EwidencjaVat.h"
#include "MetodaKasowaVat.h"
#include "UdzialyZaplat.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
// The company's months of the cash method ({year, M_KASR}), read again once a minute has passed.
struct Ustawienia {
  std::optional<long long> czas;
  std::vector<std::pair<int, std::string>> lata;
};
Ustawienia& miesiaceKasowe() {
  static Ustawienia u;
  return u;
}
long long minuty() {
  return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::tekst;

// A buyer is an active VAT payer unless its card says it is not; one with
// no NIP on the document nor on its card is none (an active VAT payer is
// registered under its NIP, art. 96 ustawy o VAT).
bool czynnyPodatnik(const std::string& nazwaSkr, const std::string& nipDokumentu) {
  auto karta = KartotekaKlientow::pola(nazwaSkr, {"VATNCZYN", "NIP"});
  if (karta && (*karta)["VATNCZYN"].logicznaLub(false)) return false;
  return !nipDokumentu.empty() || (karta && !karta->tekst("NIP").empty());
}

// A payment in a third currency stops the build: its amount has no złoty value here.
struct ObcaWalutaZaplaty {};

}  // namespace

// ---- the rules

UstawieniaMetodyKasowej UstawieniaMetodyKasowej::z(const UstawieniaFirmyRoku& u) {
  return {u.kasowaSprzedazWgDokumentu, u.kasowaZakupWgDokumentu, u.kasowaTylkoDlaSprzedazy};
}

bool metodaKasowaZawszeDlaDokumentu(const DokumentMetodyKasowej& d, const UstawieniaMetodyKasowej& u) {
  if (d.oznaczenieMK) return u.sprzedazWgDokumentu;
  return d.art19a && u.zakupWgDokumentu;
}

bool metodaKasowaDlaDokumentu(const DokumentMetodyKasowej& d, const UstawieniaMetodyKasowej& u) {
  if (d.rejestr == 0 || (d.rejestr != 1 && u.tylkoDlaSprzedazy) || d.zlyDlug) return false;
  const int t = d.typTransakcji;
  if (t == PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst1() || t == PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst4())
    return false;
  if (d.rozliczenie == 0 || d.storno) return false;
  return t == 0 || t == 2 || t == 8 || t == 9 || t == 11 || t == 20;
}

Data dzien180MetodyKasowej(const Data& dataDostawy) { return dataDostawy + 180; }

bool zaplataPo180Dniach(const Data& dataDostawy, const Data& dataZaplaty, bool art19a) {
  return !art19a && dzien180MetodyKasowej(dataDostawy) < dataZaplaty;
}

Liczba nieuregulowaneW180Dniu(const Liczba& wartosc, const Liczba& zaplaconoDo180) {
  return zaplaconoDo180.abs() < wartosc.abs() ? wartosc - zaplaconoDo180 : Liczba(0);
}

std::vector<std::array<Liczba, 2>> udzialyZaplatyKasowej(const SlotyVat& d, const std::vector<Liczba>& kwoty, const Data& dzien, bool konczy,
                                                         bool rozneBrutto) {
  std::vector<std::array<Liczba, 2>> w(d.kody.size(), {Liczba(0), Liczba(0)});
  const size_t k = kwoty.size();
  for (size_t i = 0; i < d.kody.size(); ++i) {
    const int r = d.kody[i];
    if (d.netto[i].zero() && d.vat[i].zero()) continue;
    if (!konczy) {
      w[i] = udzialZaplatyVat(d, r, kwoty, k, dzien, rozneBrutto);
    } else if (!(rozneBrutto && r == StawkiVAT::NiePodlega)) {
      w[i] = {d.netto[i], d.vat[i]};
      for (size_t j = 1; j < k; ++j) {
        const auto x = udzialZaplatyVat(d, r, kwoty, j, dzien, rozneBrutto);
        w[i][0] -= x[0];
        w[i][1] -= x[1];
      }
    }
  }
  return w;
}

void EwidencjaVat::odswiezMetodaKasowaNaPodstawieRozrachunkow() {
  miesiaceKasowe().czas = minuty();
  miesiaceKasowe().lata.clear();
}

void EwidencjaVat::sprawdzCzyTrzebaOdswiezycMetodaKasowaNaPodstawieRozrachunkow() {
  const auto& c = miesiaceKasowe().czas;
  if (!c || minuty() - *c > 1) odswiezMetodaKasowaNaPodstawieRozrachunkow();
}

int EwidencjaVat::metoda(const Data& dzien) {
  sprawdzCzyTrzebaOdswiezycMetodaKasowaNaPodstawieRozrachunkow();
  if (dzien.pusta()) return 0;
  auto& lata = miesiaceKasowe().lata;
  const int rok = dzien.rok();
  auto it = std::find_if(lata.begin(), lata.end(), [rok](const auto& p) { return p.first == rok; });
  if (it == lata.end()) {
    lata.emplace_back(rok, UstawieniaFirmyRoku::miesiaceKasoweVat(rok));
    it = std::prev(lata.end());
  }
  const size_t mies = static_cast<size_t>(dzien.miesiac());
  return mies <= it->second.size() && it->second[mies - 1] == 'T' ? 1 : 0;
}

bool EwidencjaVat::metodaJestUzywana(int m) {
  if (m == 1) {
    const auto u = UstawieniaMetodyKasowej::z(UstawieniaFirmyRoku::wczytaj());
    if (u.sprzedazWgDokumentu || u.zakupWgDokumentu) return true;
  }
  auto lata = DaneRoczne::DostepneLata();
  for (auto r = lata.rbegin(); r != lata.rend(); ++r)
    for (int mies = 1; mies <= 12; ++mies)
      if (metoda(PIERWSZYDZIENMIESIACA(*r, mies)) == m) return true;
  return false;
}

bool EwidencjaVat::zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu() {
  return metodaKasowaZawszeDlaDokumentu(WpisRejestruVat::czytaj().metodyKasowej(), UstawieniaMetodyKasowej::z(UstawieniaFirmyRoku::wczytaj()));
}

bool EwidencjaVat::zastosujMetodeKasowaDlaDokumentu() {
  return metodaKasowaDlaDokumentu(WpisRejestruVat::czytaj().metodyKasowej(), UstawieniaMetodyKasowej::z(UstawieniaFirmyRoku::wczytaj()));
}

// The sale of the current record under the cash method: a zero-gross
// document enters on its own day; the unpaid rest of a sale to a buyer who
// is not an active VAT payer enters on the 180th day.
void EwidencjaVat::dokumentMetodyKasowej(const WpisRejestruVat& w, int rok) {
  const Data& data = w.data;
  if (w.rejestr != 1 || data.pusta()) return;
  const std::string& nazwa = w.nazwaSkr;
  const std::string numer = tekst("NUMER_DOK");
  if (kwota("BRUTTO").zero() && data >= dataOd && data <= dataDo) {
    zaplata(w, rok, nazwa, numer, data, data, Liczba(0), false);
    return;
  }
  const Data d180 = dzien180MetodyKasowej(data);
  if (d180 < dataOd || d180 > dataDo) return;
  if (w.art19a && !lNiezaleznieCzyCzynni) return;
  if (czynnyPodatnik(nazwa, PoleIstnieje("NIP") ? tekst("NIP") : std::string()) && !lNiezaleznieCzyCzynni) return;
  const Liczba wartosc = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  Liczba p;
  for (const auto& z : FunkcjeRozliczenia::zaplaty({"", nazwa, numer, data}, rok))
    if (z.data <= d180) p += z.kwota;
  const Liczba reszta = nieuregulowaneW180Dniu(wartosc, p);
  if (!reszta.zero()) zaplata(w, rok, nazwa, numer, data, d180, Kursy::przelicz(reszta, kwota("KURS"), tekst("WALUTA")), true);
}

void EwidencjaVat::przegladajZaplaty() {
  struct Platnosc {
    int rok;
    std::string nazwa, numer;
    Data dataDok, data;
    std::string waluta, uid;
    Liczba kwota;
  };
  std::vector<Platnosc> lista;
  {
    auto e = std::make_shared<EnumeratorRekordow>("ZAPLATK", 0, katalogDanych);
    e->sql = XQLPARSE("SELECT * FROM ZAPLATK WHERE DATA >= {1} AND DATA <= {2}", {Wartosc(dataOd), Wartosc(dataDo)});
    e->Otworz();
    while (e->Nastepny()) {
      Platnosc p{e->Rok, tekst("NAZWA_SKR"), tekst("NUMER_DOK"), FieldGet("DATA_DOK").dataLub(), FieldGet("DATA").dataLub(), "", tekst("UID"),
                 kwota("KWOTA")};
      if (p.data < dataOd || p.data > dataDo) continue;
      p.waluta = FunkcjeRozliczenia::walutaDokumentu(p.rok, p.nazwa, p.numer, p.dataDok);
      if (Waluta::krajowa(p.waluta)) p.waluta.clear();
      auto it = std::find_if(lista.begin(), lista.end(), [&](const Platnosc& q) {
        return q.rok == p.rok && q.nazwa == p.nazwa && q.numer == p.numer && q.dataDok == p.dataDok && q.data == p.data &&
               q.waluta == p.waluta && q.uid == p.uid;
      });
      if (it != lista.end()) it->kwota += p.kwota;
      else lista.push_back(std::move(p));
    }
    e->Zamknij();
  }
  std::stable_sort(lista.begin(), lista.end(), [](const Platnosc& a, const Platnosc& b) { return a.data < b.data; });

  // What payments of this walk have covered of each journal row: {year, partner, number, date, UID} -> amount.
  std::map<std::tuple<int, std::string, std::string, Data, std::string>, Liczba> przydzielone;
  const UstawieniaMetodyKasowej metodaFirmy = UstawieniaMetodyKasowej::z(ustawienia());
  const bool tylkoSprzedaz = metodaFirmy.tylkoDlaSprzedazy;
  for (const auto& p : lista) {
    bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
                 {Wartosc(p.rok), Wartosc(p.nazwa), Wartosc(p.numer), Wartosc(p.dataDok)});
    std::optional<Liczba> zl;
    std::string waluta = p.waluta;
    try {
      for (; b && (!zl || !zl->zero()); b = XQLNEXT()) {
        const WpisRejestruVat w = WpisRejestruVat::czytaj();
        const int rejestr = w.rejestr;
        if (rejestr == 0 || (rejestr != 1 && tylkoSprzedaz)) continue;
        const Data& data = w.data;
        const DokumentMetodyKasowej dok = w.metodyKasowej();
        if (!metodaKasowaZawszeDlaDokumentu(dok, metodaFirmy) && !(metodaKasowaDlaDokumentu(dok, metodaFirmy) && metoda(data) == 1)) continue;
        auto klucz = std::make_tuple(p.rok, p.nazwa, p.numer, p.dataDok, tekst("UID"));
        const Liczba otwarte = FunkcjeRozliczenia::wartoscRozrachunku() - przydzielone[klucz];
        if (otwarte.zero()) continue;
        const std::string walutaDok = tekst("WALUTA");
        // A złoty payment of exactly the document's value in its currency pays that currency.
        if (waluta.empty() && !walutaDok.empty() && p.kwota == kwota("WARTOSC_Z")) waluta = walutaDok;
        if (!zl) {
          if (Waluta::krajowa(waluta)) {
            zl = p.kwota;
          } else if (walutaDok == waluta) {
            zl = Kursy::przelicz(p.kwota, kwota("KURS"), waluta);
            // A payment of the whole document takes the document's own złoty value.
            Liczba tw, tz;
            {
              KontekstZbioru k;
              for (bool c = XQL("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
                                {Wartosc(p.rok), Wartosc(p.nazwa), Wartosc(p.numer), Wartosc(p.dataDok)});
                   c; c = XQLNEXT())
                if (calk("ROZL_TYP") != 0) {
                  tw += FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
                  tz += FunkcjeRozliczenia::wartoscRozrachunku();
                }
              XQLCLOSE();
            }
            if (tw.zaokraglij(2) == p.kwota.zaokraglij(2) && zl->zaokraglij(2) != tz.zaokraglij(2)) zl = tz;
          } else {
            BLADKRYTYCZNY("W metodzie kasowej dla dokumentu " + p.numer + " waluta zapłaty " + AllTrim(waluta) +
                          " jest obca i inna niż waluta dokumentu " + walutaDok);
            throw ObcaWalutaZaplaty{};
          }
        }
        Liczba r = *zl;
        if (r.abs() > otwarte.abs()) r = otwarte;
        if (r.zero()) continue;
        if (rejestr == 1) {
          if (!zaplataPo180Dniach(data, p.data, dok.art19a)) zaplata(w, p.rok, p.nazwa, p.numer, p.dataDok, p.data, r, false);
          // Paid late by an inactive buyer: its tax fell due on the 180th day.
          else if (czynnyPodatnik(p.nazwa, PoleIstnieje("NIP") ? tekst("NIP") : std::string())) zaplata(w, p.rok, p.nazwa, p.numer, p.dataDok, p.data, r, true);
        } else {
          zaplata(w, p.rok, p.nazwa, p.numer, p.dataDok, p.data, r, false);
        }
        przydzielone[klucz] += r;
        *zl -= r;
      }
    } catch (const ObcaWalutaZaplaty&) {
      XQLCLOSE();
      throw BladWykonania("Przerwano przygotowywanie ewidencji VAT.");
    }
    XQLCLOSE();
  }
}

void EwidencjaVat::zaplata(const WpisRejestruVat& wpis, int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& data,
                           const Liczba& kwotaZaplaty, bool po180) {
  const bool zostal = kopiuj(wpis, nNumer++, false, [&] { uzupelnijWiersz(wpis, true); }, rok);
  // A row the JPK_VAT marking removed is gone: nothing more is written for the payment.
  if (!zostal) return;

  std::vector<std::pair<Data, Liczba>> lista;
  Liczba wczesniej;
  {
    // The payments' query selects an area of its own.
    const KontekstZbioru zrodlo(KontekstZbioru::SamObszar);
    for (const auto& z : FunkcjeRozliczenia::zaplaty({"", nazwaSkr, numerDok, dataDok}, rok)) {
      if (!(z.data < data)) continue;
      auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& p) { return p.first == z.data; });
      if (it != lista.end()) it->second += z.kwota;
      else lista.emplace_back(z.data, z.kwota);
      wczesniej += z.kwota;
    }
  }
  std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  lista.emplace_back(data, kwotaZaplaty);
  std::vector<Liczba> kwoty;
  for (const auto& p : lista) kwoty.push_back(p.second);

  // The source document read once: its slots, its settlement and its kind.
  ZrodloPol* z = DomyslneZrodloPol();
  const SlotyVat sloty = SlotyVat::zRekordu(aStawki);
  const int t = wpis.typTransakcji;
  const Liczba rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();
  const bool rozneBrutto = wpis.rejestr == 1 && (t == 0 || t == 20) && z && rozrachunek != StawkiVAT::FieldTotalBrutto(*z);
  const bool konczy = wczesniej + kwotaZaplaty == rozrachunek;
  const auto udzialy = udzialyZaplatyKasowej(sloty, kwoty, data, konczy, rozneBrutto);

  naWierszuRoboczym([&] {
    FORCERECLOCK();
    ZrodloPol* w = DomyslneZrodloPol();
    Liczba brutto;
    for (size_t i = 0; i < sloty.kody.size(); ++i) {
      if (sloty.netto[i].zero() && sloty.vat[i].zero()) continue;
      const int r = sloty.kody[i];
      StawkiVAT::FieldNettoSBD(*w, r, udzialy[i][0]);
      StawkiVAT::FieldVATSBD(*w, r, udzialy[i][1]);
      brutto += StawkiVAT::FieldNettoSBD(*w, r).value_or(Liczba(0)) + StawkiVAT::FieldVATSBD(*w, r).value_or(Liczba(0));
    }
    obliczBezOdliczen();
    FieldPut("DATA_DOST", data);
    for (const char* m : {"MIES_VAT", "MIES_VAT_D", "MIES_VAT_O"}) FieldPut(m, data.miesiac());
    for (const char* r : {"ROK_VAT", "ROK_VAT_D", "ROK_VAT_O"}) FieldPut(r, data.rok());
    FieldPut("BRUTTO", brutto);
    FieldPut("PO_180_D", po180);
    RECUNLOCK();
  });
}
