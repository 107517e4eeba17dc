#include "NowyRok.h"

#include <algorithm>

#include "ksiegi/entry/Okres.h"
#include "ksiegi/side/Inwentaryzacja.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/runtime/Adaptery.h"

bool KreatorNowegoRoku::kreator() {
  auto lata = DaneRoczne::DostepneLata();
  int ostatni = RokKsiegowy();
  for (int r : lata) ostatni = std::max(ostatni, r);
  int nowy = ostatni + 1;
  std::string r = std::to_string(nowy);
  std::string skad = lata.empty() ? "" : " Dane firmy i plan kont zostaną przeniesione z roku " + std::to_string(lata.back()) + ".";
  if (!Pytanie("Czy założyć rok księgowy " + r + "?" + skad)) return false;
  try {
    DaneRoczne::utworz(nowy);
  } catch (const BladWykonania& e) {
    Niepowodzenie("Nie założono roku księgowego " + r + ". " + e.pelnyOpis());
    return false;
  }
  // The closing stock of the year before opens the new one.
  std::string spis;
  if (DaneRoczne::istnieje(nowy - 1))
    if (auto w = Inwentaryzacja::przeniesInwentaryzacjeKoncowa(nowy - 1, false))
      spis = " z inwentaryzacją początkową " + ZLOTY(*w) + " (końcową roku " + std::to_string(nowy - 1) + ")";
  // The change of year goes the period dialog's own way: other windows
  // closed first, the host told.
  if (Pytanie("Założono rok księgowy " + r + spis + ". Czy przejść do niego teraz?"))
    std::make_shared<ZmienMiesiac>(nullptr, Wartosc(nowy), Wartosc(MiesiacDlaRoku(nowy, MiesiacKsiegowy())));
  return true;
}

namespace {
Rejestracja<KreatorNowegoRoku> gKreator("KreatorNowegoRoku", "", "Host", [](Definicja<KreatorNowegoRoku>& d) {
  d.konstruktor<>().metoda("kreator", &KreatorNowegoRoku::kreator);
});
RejestracjaFunkcji gNowyRok("NowyRok", "Host", [](Argumenty) { return Wartosc(KlasaONazwie("KreatorNowegoRoku").self()); });
}  // namespace

void ZarejestrujNowyRok() {}
