#include "PasekMiesiecy.h"

#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Host.h"
#include "platform/rdzen/Zdarzenie.h"

bool VatRozliczanyKwartalnie(int kwartal) { return kwartal >= 1 && kwartal <= 4 && UstawieniaFirmyRoku::kwartalyVat()[size_t(kwartal - 1)]; }

BlokPtr AkcjaListy(std::string gdzie, std::function<void()> f) { return zdarzenie(std::move(gdzie), std::move(f)); }

void PasekMiesiecy::utworz(Kontrolka* rodzic, int pierwszy, int ile, std::function<void(int)> wybor) {
  ramka = Nowy<Ramka>(rodzic, Punkt{0, 0}, Rozmiar{kSzerokoscMiesiaca * ile + 14, 40});
  ramka->create();
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  for (int i = 1; i <= ile && i <= 12; ++i) {
    const int m = pierwszy + i - 1;
    const std::string napis = nazwy[static_cast<size_t>(m)].tekstLub("");
    auto b = Nowy<ProstyPrzycisk>(ramka.get(), Punkt{7 + (i - 1) * kSzerokoscMiesiaca, 10}, Rozmiar{kSzerokoscMiesiaca, 25}, napis);
    b->helpLink = Wartosc(kPomocMiesiac);
    b->cargo = Wartosc(m);
    b->ustawSlot("activate", AkcjaListy("miesiąc " + napis, [wybor, m] { wybor(m); }));
    b->create();
    przyciski[static_cast<size_t>(i - 1)] = b;
  }
  if (Okno* o = rodzic->okno()) o->poszerz(ramka->currentSize().szer + 20);
}

void PasekMiesiecy::zaznacz(const Wartosc& okres) {
  for (auto& b : przyciski)
    if (b) b->UstawKolorRamki(okres.jestLiczba() && okres.calkowitaLub(0) == b->cargo.calkowitaLub(-1) ? Wartosc(kKolorWybranego) : Wartosc());
}

void PasekMiesiecy::wysrodkuj(Rozmiar obszar) {
  if (!ramka) return;
  const Rozmiar p = ramka->currentSize();
  ramka->setPos({obszar.szer / 2 - p.szer / 2, obszar.wys - p.wys - 5});
}

PasekOkresow UtworzPasekOkresow(Kontrolka* rodzic, bool wiekszy, const std::function<bool(int)>& kwartalnie,
                                std::function<void(int, bool)> wybor) {
  PasekOkresow p;
  p.ramka = Nowy<Ramka>(rodzic, Punkt{0, 0}, Rozmiar{12 * kSzerokoscMiesiaca + 14, wiekszy ? 62 : 35});
  p.ramka->create();
  const Wartosc& kw = Host().zmienna("Kwartaly");
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  auto przycisk = [&](Punkt poz, Rozmiar r, const std::string& napis, int m, bool kwartal) {
    auto b = Nowy<ProstyPrzycisk>(p.ramka.get(), poz, r, napis);
    b->cargo = Wartosc::tablica({Wartosc(m), Wartosc(kwartal)});
    b->helpLink = Wartosc(PasekMiesiecy::kPomocMiesiac);
    b->ustawSlot("activate", zdarzenie("okres " + napis, [wybor, m, kwartal] { wybor(m, kwartal); }));
    b->create();
    return b;
  };
  for (int m = 1; m <= 12;) {
    const int q = (m - 1) / 3 + 1;
    if (kwartalnie(q)) {
      p.kwartaly[static_cast<size_t>(m - 1)] =
          przycisk(Punkt{7 + (m - 1) * kSzerokoscMiesiaca, 32}, Rozmiar{3 * kSzerokoscMiesiaca, 25}, kw[static_cast<size_t>(q)].tekstLub(""), m, true);
      for (int j = m; j < m + 3; ++j)
        p.miesiace[static_cast<size_t>(j - 1)] =
            przycisk(Punkt{7 + (j - 1) * kSzerokoscMiesiaca, 5}, Rozmiar{kSzerokoscMiesiaca, 25}, nazwy[static_cast<size_t>(j)].tekstLub(""), j, false);
      m += 3;
    } else {
      p.miesiace[static_cast<size_t>(m - 1)] =
          przycisk(Punkt{7 + (m - 1) * kSzerokoscMiesiaca, 5}, Rozmiar{kSzerokoscMiesiaca, wiekszy ? 52 : 25}, nazwy[static_cast<size_t>(m)].tekstLub(""), m, false);
      ++m;
    }
  }
  if (Okno* o = rodzic->okno()) o->poszerz(p.ramka->currentSize().szer + 20);
  return p;
}
