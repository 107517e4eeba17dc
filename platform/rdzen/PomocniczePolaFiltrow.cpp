#include "PomocniczePolaFiltrow.h"

#include "platform/host/KontekstHosta.h"

const std::vector<std::string>& PomocniczePolaFiltrow::okresy() {
  static const std::vector<std::string> o = {"Bieżący miesiąc", "Poprzedni miesiąc", "Bieżący kwartał",
                                             "Poprzedni kwartał", "Bieżący rok",       "Poprzedni rok"};
  return o;
}

std::pair<Data, Data> PomocniczePolaFiltrow::zakres(int n, int rok, int miesiac) {
  // Months counted from year 0, so stepping back over January needs no special case.
  auto miesiace = [](int odMiesiaca, int ile) {
    return std::pair{Data(odMiesiaca / 12, odMiesiaca % 12 + 1, 1), OSTATNIDZIENMIESIACA((odMiesiaca + ile - 1) / 12, (odMiesiaca + ile - 1) % 12 + 1)};
  };
  const int biezacy = rok * 12 + (miesiac - 1);
  const int kwartal = rok * 12 + (miesiac - 1) / 3 * 3;
  switch (n) {
    case 1: return miesiace(biezacy, 1);
    case 2: return miesiace(biezacy - 1, 1);
    case 3: return miesiace(kwartal, 3);
    case 4: return miesiace(kwartal - 3, 3);
    case 5: return miesiace(rok * 12, 12);
    case 6: return miesiace((rok - 1) * 12, 12);
    default: return {};
  }
}

std::shared_ptr<PoleZwijane> PomocniczePolaFiltrow::poleOkresuDlaOdDo(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, PoleZaznaczenia& zOd,
                                                                     PoleDaty& pOd, PoleZaznaczenia& zDo, PoleDaty& pDo) {
  // A drop-down's rectangle holds its open list below the closed field.
  auto p = Nowy<PoleZwijane>(rodzic, Punkt{poz.x, poz.y - 180}, Rozmiar{rozm.szer, rozm.wys + 180});
  p->nazwa = "Okres";
  p->etykieta = "Okres";
  p->addItem("", Wartosc(0));
  for (size_t i = 0; i < okresy().size(); ++i) p->addItem(okresy()[i], Wartosc(static_cast<long>(i + 1)));
  p->create();
  // It stands above "Od": Tab reaches it first.
  p->przeniesPrzed(zOd);
  std::weak_ptr<PoleZaznaczenia> zo = std::static_pointer_cast<PoleZaznaczenia>(zOd.shared_from_this()),
                                 zd = std::static_pointer_cast<PoleZaznaczenia>(zDo.shared_from_this());
  std::weak_ptr<PoleDaty> po = std::static_pointer_cast<PoleDaty>(pOd.shared_from_this()),
                          pd = std::static_pointer_cast<PoleDaty>(pDo.shared_from_this());
  p->ustawSlot("itemSelected", UtworzBlok([zo, zd, po, pd](Argumenty a) {
                 const int n = static_cast<int>(arg(a, 0).calkowitaLub(0));
                 if (n < 1) return Wartosc();
                 auto [od, do_] = zakres(n, RokKsiegowy(), MiesiacKsiegowy());
                 if (auto f = po.lock()) f->UstawDana(Wartosc(od), true);
                 if (auto f = pd.lock()) f->UstawDana(Wartosc(do_), true);
                 if (auto z = zo.lock()) z->UstawDana(Wartosc(true), true);
                 if (auto z = zd.lock()) z->UstawDana(Wartosc(true), true);
                 return Wartosc();
               }));
  return p;
}
