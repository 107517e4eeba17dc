#include "PrzegladarkaPodrozySluzbowej.h"

#include "platform/Funkcje.h"
#include "platform/vuvaroza/Kursy.h"
#include "ksiegi/Skroty.h"

namespace {
constexpr int kDelete = klawisz::VK(0x2E);
constexpr int kInsert = klawisz::VK(0x2D);

using skroty::Tn;
using skroty::L;
}  // namespace

PrzegladarkaPodrozySluzbowej::PrzegladarkaPodrozySluzbowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, bool podglad)
    : Przegladarka(rodzic, poz, rozm), lPodglad_(podglad) {
  cursorMode = 2;
  aArray = Wartosc::tablica({nowyWiersz()});
  // Each column shows nothing for a placeholder row.
  auto kolumna = [this](std::function<std::string(const Wartosc&)> f) {
    return UtworzBlok([this, f](Argumenty) {
      Wartosc w = wiersz(nPos);
      return Wartosc(pusty(w) ? std::string() : f(w));
    });
  };
  addColumn(kolumna([this](const Wartosc&) { return std::to_string(nPos); }), 3, "Lp", "N");
  addColumn(kolumna([](const Wartosc& w) { return AllTrim(Tn(w[1])); }), 40, "Opis wydatku");
  addColumn(kolumna([](const Wartosc& w) { return L(w[2]).format(2, true); }), 15, "Wartość w walucie", "N");
  addColumn(kolumna([](const Wartosc& w) { return Tn(w[3]); }), 8, "Waluta");
  addColumn(kolumna([](const Wartosc& w) { return Waluta::krajowa(Tn(w[3])) ? std::string() : L(w[4]).format(4, true); }), 8, "Kurs", "N");
  addColumn(kolumna([this](const Wartosc&) { return wartoscWPln(nPos).format(2, true); }), 15, "Wartość w PLN", "N");
  addColumn(kolumna([](const Wartosc& w) { return L(w[5]).format(2, true) + "%"; }), 8, "KUP", "N");
}

Wartosc PrzegladarkaPodrozySluzbowej::nowyWiersz() {
  return Wartosc::tablica({Wartosc(std::string(100, ' ')), Wartosc(Liczba(0)), Wartosc(std::string(3, ' ')), Wartosc(Liczba(0)), Wartosc(Liczba(100))});
}

bool PrzegladarkaPodrozySluzbowej::pusty(const Wartosc& w) { return !w.jestTablica() || AllTrim(Tn(w[1])).empty(); }

Wartosc PrzegladarkaPodrozySluzbowej::wiersz(long n) const {
  if (!aArray.jestTablica() || n < 1 || n > static_cast<long>(aArray.tablica().size())) return Wartosc();
  return aArray.tablica()[static_cast<size_t>(n - 1)];
}

Liczba PrzegladarkaPodrozySluzbowej::wartoscWPln(long n) const {
  Wartosc w = wiersz(n);
  if (!w.jestTablica()) return Liczba(0);
  return Kursy::przelicz(L(w[2]), L(w[4]), AllTrim(Tn(w[3])));
}

Liczba PrzegladarkaPodrozySluzbowej::wartoscWPlnKup(long n) const {
  Wartosc w = wiersz(n);
  if (!w.jestTablica()) return Liczba(0);
  return Zaokraglij(wartoscWPln(n) * L(w[5]) / Liczba(100), 2);
}

bool PrzegladarkaPodrozySluzbowej::oznacz(const Wartosc& komorka) {
  Wartosc k = komorka.jestTablica() ? komorka : Wartosc::tablica({Wartosc(static_cast<long>(nPos ? nPos : 1)), Wartosc(colPos)});
  // One editor at a time.
  if (oEdytor_ && oEdytor_->status() == 1) oEdytor_->destroy();
  oEdytor_.reset();
  PrzegladarkaBazowa::itemSelected(k);
  nPos = k[1].calkowitaLub(0);
  const int kol = k[2].calkowitaLub(0);
  if (kol < 1 || kol > 7) return false;
  Wartosc w = wiersz(nPos);
  if (!w.jestTablica()) return true;
  auto liczba = [&](int cyfry, int miejsca, bool flaga, const Wartosc& start, bool edytowalna) {
    auto e = Nowy<KomorkaLiczby>(this, k);
    e->editable = edytowalna;
    e->create();
    e->Ustaw(cyfry, miejsca, flaga);
    e->UstawDana(start);
    return e;
  };
  auto tekst = [&](int maks, int element) {
    auto e = Nowy<KomorkaTekstowa>(this, k, maks);
    e->editable = !lPodglad_;
    e->create();
    e->UstawDana(Wartosc(AllTrim(Tn(w[element]))));
    e->ustawZwrot(nPos, element);
    return e;
  };
  switch (kol) {
    case 1: {
      auto e = liczba(3, 0, false, Wartosc(static_cast<long>(nPos)), false);
      e->disable();
      oEdytor_ = e;
      break;
    }
    case 2:
      oEdytor_ = tekst(100, 1);
      break;
    case 3: {
      auto e = liczba(10, 2, false, w[2], !lPodglad_);
      e->ustawZwrot(nPos, 2);
      oEdytor_ = e;
      break;
    }
    case 4: {
      auto e = tekst(3, 3);
      const long n = nPos;
      // The trip's own currency in a row without a rate takes the trip's rate.
      e->ustawSlot("bZmiana", UtworzBlok([this, n](Argumenty a) {
                     const std::string kod = Upper(AllTrim(arg(a, 0).tekstLub("")));
                     Wartosc r = wiersz(n);
                     if (oWaluta && oKurs && r.jestTablica() && kod == Upper(AllTrim(Tn(oWaluta->PobierzDana()))) && L(r[4]).zero())
                       aArray.tablica()[static_cast<size_t>(n - 1)].tablica()[3] = Wartosc(L(oKurs->PobierzDana()));
                     return Wartosc();
                   }));
      oEdytor_ = e;
      break;
    }
    case 5:
      if (Waluta::krajowa(AllTrim(Tn(w[3])))) {
        // The home currency has no rate: 1 is shown, the row keeps its own.
        auto e = liczba(2, 4, true, Wartosc(Liczba(1)), false);
        e->disable();
        oEdytor_ = e;
      } else {
        auto e = liczba(2, 4, true, w[4], !lPodglad_);
        e->ustawZwrot(nPos, 4);
        oEdytor_ = e;
      }
      break;
    case 6: {
      auto e = liczba(10, 2, true, Wartosc(wartoscWPln(nPos)), false);
      e->disable();
      oEdytor_ = e;
      break;
    }
    case 7: {
      // The cost share stays editable in a preview.
      auto e = liczba(10, 2, false, w[5], true);
      e->ustawZwrot(nPos, 5);
      oEdytor_ = e;
      break;
    }
  }
  if (oEdytor_ && oEdytor_->status() == 1) {
    refreshAll();
    oEdytor_->invalidateRect();
  }
  return true;
}

void PrzegladarkaPodrozySluzbowej::setInputFocus() {
  Przegladarka::setInputFocus();
  oznacz();
}

bool PrzegladarkaPodrozySluzbowej::klawisz(int kod) {
  if (kod == kDelete) {
    auto& t = aArray.tablica();
    if (nPos >= 1 && nPos < static_cast<long>(t.size())) {
      if (oEdytor_ && oEdytor_->status() == 1) oEdytor_->destroy();
      oEdytor_.reset();
      t.erase(t.begin() + (nPos - 1));
      refreshAll();
    }
    return true;
  }
  if (kod == kInsert) {
    goBottom();
    oznacz(Wartosc::tablica({Wartosc(static_cast<long>(nPos)), Wartosc(2)}));
    return true;
  }
  return Przegladarka::klawisz(kod);
}
