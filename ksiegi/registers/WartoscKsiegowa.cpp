#include "WartoscKsiegowa.h"

#include <algorithm>
#include <optional>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
namespace K = KolumnaKsiazki;

bool kodStawkiRyczaltuWpisu(int n) { return n > K::BadawczoRozwojowe; }
// The columns whose amounts an entry keeps in K_n (9 and 15 are totals; 12,
// representation and advertising, is no longer kept).
bool kolumnaZKwota(int n) { return n >= K::Sprzedaz && n <= K::Inne && n != K::RazemPrzychod && n != K::Reprezentacja && n != K::RazemWydatki; }
bool kolumnaKosztu(int n) { return n >= K::Zakup && n <= K::BadawczoRozwojowe; }

// The fields the book value reads of every entry, found once per table by
// position: a register's walk reads them of every row it copies.
enum : size_t {
  W_KSIEGA,
  W_BRUTTO,
  W_K7,
  W_REJESTR = W_K7 + 10,
  W_VAT_BEZODL,
  W_BEZODL_P,
  W_BEZKUP_P,
  W_VAT_NIEODA,
  W_ZLY_DLUG,
  W_ROK_KS,
  W_ROK,
  W_MIES_KS,
  W_DATA,
  W_TYP_FAKT,
  W_WALUTA,
  W_KURS,
  W_KURSV
};
PolaRekordu& polaWpisuKsiegowego() {
  thread_local PolaRekordu p{"KSIEGA", "BRUTTO",  "K_7",        "K_8",      "K_9",      "K_10",       "K_11",     "K_12",   "K_13",
                             "K_14",   "K_15",    "K_16",       "REJESTR",  "VAT_BEZODL", "BEZODL_P", "BEZKUP_P", "VAT_NIEODA", "ZLY_DLUG",
                             "ROK_KS", "ROK",     "MIES_KS",    "DATA",       "TYP_FAKT", "WALUTA",   "KURS",     "KURSV"};
  return p;
}

// The year the entry is booked in, as its booking date gives it: the
// booking year and month, else the document's date, else the accounting year.
int rokKsiegowania(PolaRekordu& p) {
  const int m = p.calk(W_MIES_KS);
  if (m >= 1 && m <= 12) {
    int r = p.calk(W_ROK_KS);
    if (r <= 0) r = p.calk(W_ROK);
    return r > 0 ? r : RokKsiegowy();
  }
  const Data d = p.data(W_DATA);
  return d.pusta() ? RokKsiegowy() : d.rok();
}

// One entry's values worked over its row: the basis once for every column asked.
class Obliczenie {
 public:
  explicit Obliczenie(const WpisKsiegowy& w) : w_(w) {
    for (const Liczba& k : w.rozbicie) sumaRozbicia_ += k;
    rozbicie_ = w.maRozbicie();
  }
  bool rozbicie() const { return rozbicie_; }

  // The value in `kolumna`; `calkowita`: the whole amount as the entry's own
  // column counts it, whatever the split.
  Liczba kolumna(int kolumna, bool calkowita) {
    Liczba kwota;
    if (!calkowita && rozbicie_) {
      int pole = kolumna;
      if (kodStawkiRyczaltuWpisu(kolumna)) {
        const auto it = std::find(w_.kodyStawek.begin(), w_.kodyStawek.end(), kolumna);
        pole = it == w_.kodyStawek.end() ? 0 : K::Sprzedaz + static_cast<int>(it - w_.kodyStawek.begin());
      } else if (!kolumnaZKwota(kolumna)) {
        pole = 0;
      }
      if (pole < K::Sprzedaz || pole > K::Inne) return Liczba(0);
      kwota = w_.rozbicie[static_cast<size_t>(pole - K::Sprzedaz)];
    } else {
      if (w_.ksiega != kolumna) return Liczba(0);
      kwota = w_.brutto;
    }
    if (!podstawa_) podstawa_ = podstawaKsiegowa(w_);
    // The amounts share the basis: a VAT register's split in proportion to
    // what it adds up to (the gross when it splits the gross, the net when
    // the entry's panel split the net), the whole in proportion to the gross.
    const bool zRozbicia = w_.rejestr != 0 && !calkowita && rozbicie_ && !sumaRozbicia_.zero();
    const Liczba& calosc = zRozbicia ? sumaRozbicia_ : w_.brutto;
    const Liczba x = calosc.zero() || *podstawa_ == calosc ? kwota : kwota * *podstawa_ / calosc;
    return (x * udzialKosztu(kolumna, w_.procentBezKosztu)).zaokraglij(2);
  }

  // The whole value: the split's columns (or rates) added up, else the whole amount in the own column.
  Liczba calosc() {
    if (!rozbicie_) return kolumna(w_.ksiega, true);
    Liczba s;
    if (kodStawkiRyczaltuWpisu(w_.ksiega)) {
      for (int kod : w_.kodyStawek) s += kolumna(kod, false);
      return s;
    }
    for (int n = K::Sprzedaz; n <= K::Inne; ++n)
      if (kolumnaZKwota(n)) s += kolumna(n, false);
    return s;
  }

 private:
  const WpisKsiegowy& w_;
  bool rozbicie_ = false;
  Liczba sumaRozbicia_;
  std::optional<Liczba> podstawa_;
};
}  // namespace

bool WpisKsiegowy::maRozbicie() const {
  return std::any_of(rozbicie.begin(), rozbicie.end(), [](const Liczba& k) { return !k.zero(); });
}

WpisKsiegowy WpisKsiegowy::zRekordu(ZrodloPol& z) {
  WpisKsiegowy w;
  PolaRekordu& p = polaWpisuKsiegowego();
  int rok = 0;
  bool wWalucie = false;
  std::string waluta;
  Liczba kurs, kursVat;
  {
    const PolaRekordu::Razem razem(p, z);
    w.ksiega = p.calk(W_KSIEGA);
    w.rejestr = p.calk(W_REJESTR);
    w.brutto = p.liczba(W_BRUTTO);
    for (size_t k = 0; k < w.rozbicie.size(); ++k) w.rozbicie[k] = p.liczba(W_K7 + k);
    w.vatBezOdliczen = p.liczba(W_VAT_BEZODL);
    w.procentBezOdliczen = p.liczba(W_BEZODL_P);
    w.procentBezKosztu = p.liczba(W_BEZKUP_P);
    w.vatNieodliczonyReczny = p.liczba(W_VAT_NIEODA);
    w.zlyDlug = p.logiczna(W_ZLY_DLUG);
    if (w.maRozbicie()) rok = rokKsiegowania(p);
    if (w.rejestr != 0) {
      waluta = std::string(p.tekst(W_WALUTA));
      kurs = p.liczba(W_KURS);
      kursVat = p.liczba(W_KURSV);
      wWalucie = Waluta::obca(waluta) && TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(p.calk(W_TYP_FAKT));
    }
  }
  // Only an entry of a VAT register books less than its gross.
  if (w.rejestr != 0) {
    w.netto = StawkiVAT::FieldTotalNetto(z);
    w.vat = StawkiVAT::FieldTotalVat(z);
    // A sale kept in its currency (OSS, IOSS) states its rates' amounts in
    // it; the book takes them in złoty at the document's rate (art. 11a ust.
    // 1 ustawy o PIT), as its gross is.
    if (wWalucie) {
      w.netto = Kursy::przelicz(w.netto, kurs, waluta).zaokraglij(2);
      w.vat = Kursy::przelicz(w.vat, kurs, waluta).zaokraglij(2);
    } else if (Waluta::obca(waluta) && !kurs.zero() && !kursVat.zero() && kurs != kursVat) {
      // The VAT base at a rate of its own day (an intra-Community supply or
      // acquisition): the book takes the net at its own rate, of the day
      // before the revenue or cost (art. 11a ustawy o PIT).
      w.netto = Kursy::przelicz(Kursy::przeliczOdwrotnie(w.netto, kursVat, waluta), kurs, waluta);
    }
  }
  if (w.maRozbicie())
    for (const Liczba& s : StawkiRyczaltu::PobierzStawki(rok)) w.kodyStawek.push_back(StawkiRyczaltu::kodStawki(s));
  return w;
}

Liczba podstawaKsiegowa(const WpisKsiegowy& w) {
  if (w.rejestr == 0) return w.brutto;
  Liczba nieodliczony;
  // A sale's VAT is never a cost; an amount without deduction set apart holds its VAT already.
  if (w.vatBezOdliczen.zero() && !w.procentBezOdliczen.zero() && w.rejestr != 1)
    nieodliczony = (w.vat * w.procentBezOdliczen / Liczba(100)).zaokraglij(2);
  return w.netto + nieodliczony - w.vatNieodliczonyReczny;
}

Liczba przychodFakturySprzedazy(bool zaliczkowa, const Liczba& netto, const Liczba& odliczoneZaliczki) {
  return zaliczkowa ? Liczba(0) : netto - odliczoneZaliczki;
}

bool zaliczkaBezPrzychodu(std::string_view rodzajFaktury) {
  const std::string r = Upper(AllTrim(rodzajFaktury));
  return r == "ZAL" || r == "KOR_ZAL";
}

Liczba udzialKosztu(int kolumna, const Liczba& procentBezKosztu) {
  if (!kolumnaKosztu(kolumna) || procentBezKosztu.zero()) return Liczba(1);
  return (Liczba(100) - procentBezKosztu) / Liczba(100);
}

Liczba wartoscKsiegowa(const WpisKsiegowy& w, int kolumna) {
  Obliczenie o(w);
  return kolumna != 0 ? o.kolumna(kolumna, false) : o.calosc();
}

Liczba wartosciKsiegowe(const WpisKsiegowy& w, const std::vector<int>& kolumny, std::vector<Liczba>& wartosci) {
  Obliczenie o(w);
  const Liczba calkowita = o.calosc();
  wartosci.resize(kolumny.size());
  // Without a split the entry's own column holds the whole, worked already.
  for (size_t i = 0; i < kolumny.size(); ++i)
    wartosci[i] = kolumny[i] == 0 || (!o.rozbicie() && kolumny[i] == w.ksiega) ? calkowita
                  : o.rozbicie()                                             ? o.kolumna(kolumny[i], false)
                                                                             : Liczba(0);
  return calkowita;
}

WartosciKsiegowe wartosciKsiegowe(const WpisKsiegowy& w, const std::vector<int>& kolumny) {
  WartosciKsiegowe r;
  r.calkowita = wartosciKsiegowe(w, kolumny, r.wartosci);
  return r;
}

Liczba wartoscKsiegowaCalkowita(const WpisKsiegowy& w, int kolumna) {
  Obliczenie o(w);
  return o.kolumna(kolumna != 0 ? kolumna : w.ksiega, true);
}

Liczba wartoscKsiegowaKgw(int kolumna, std::string_view litery, const std::function<Liczba(int)>& wartosc) {
  if (kolumna == K::Sprzedaz) {
    const bool a = litery == "a" || litery == "a-d";
    return a ? wartosc(K::Sprzedaz) + wartosc(K::PozostalePrzychody) : Liczba(0);
  }
  if (kolumna == K::Zakup) {
    Liczba s;
    for (int n = K::Zakup; n <= K::PozostaleWydatki; ++n) s += wartosc(n);
    return s;
  }
  if (kolumna == K::Inne) return wartosc(K::Inne);
  return Liczba(0);
}

namespace {
ZmianaUlgi wedlugZnaku(const Liczba& x) {
  const Liczba zero(0);
  return {x > zero ? x : zero, x < zero ? -x : zero};
}
}  // namespace

ZmianaUlgi ulgaWPrzychodzieRyczaltu(const WpisKsiegowy& w) {
  if (!FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie(w.zlyDlug, w.ksiega)) return wedlugZnaku(Liczba(0));
  return wedlugZnaku(wartoscKsiegowa(w));
}

ZmianaUlgi ulgaWPodstawieKsiegi(const WpisKsiegowy& w) {
  if (!FunkcjeKsiegowe::ulgaNaZleDlugi(w.zlyDlug, w.ksiega)) return wedlugZnaku(Liczba(0));
  const Liczba v = wartoscKsiegowa(w);
  return wedlugZnaku(FunkcjeKsiegowe::dokumentZakupowy(w.rejestr, w.ksiega) ? -v : v);
}
