// The stock-takings of the accounting year as their window keeps them: the
// opening one first, then each count by date, with its value and whether it
// counts for income tax. A year's stock-takings are never added up.
#include "Drukarka.h"
#include "Druki.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace {
using druk::kwota;
using druk::tekst;

// The position i decides first: row 0 is the opening stock-taking whatever its date, even on a
// month's last day. For later rows the date decides: 31 March is the last day of its month, so it
// is a closing one and takes entry 3 of MiesiacE, while 30 March falls through to the mid-month
// text, as does an empty date.
std::string rodzajSpisu(size_t i, const Data& d) {
  if (i == 0) return "Inwentaryzacja początkowa";
  if (!d.pusta() && d == Data::ostatniDzienMiesiaca(d.rok(), d.miesiac()))
    return "Inwentaryzacja końcowa – " + Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(d.miesiac())].tekstLub(""));
  return "Inwentaryzacja w ciągu miesiąca";
}

OpisWydruku opisInwentaryzacji(const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Inwentaryzacja – spisy z natury";
  o.okres = "rok " + std::to_string(RokKsiegowy());
  std::vector<WierszWydruku> wiersze;
  const Wartosc& w = z.dane.empty() ? Wartosc() : z.dane[0];
  if (w.jestTablica())
    for (const Wartosc& r : w.tablica()) {
      // A row needs three cells: r[1] the date, r[2] the value, r[3] the income tax flag. Indexing
      // a Wartosc starts at 1, while its tablica() starts at 0.
      if (!r.jestTablica() || r.tablica().size() < 3) continue;
      const Data d = r[1].dataLub();
      // The number and the kind both come from the rows kept so far, so a skipped row leaves no
      // gap and the first kept row is the opening one.
      wiersze.push_back({std::to_string(wiersze.size() + 1), tekst(r[1]), rodzajSpisu(wiersze.size(), d), kwota(r[2]),
                         std::string(r[3].logicznaLub(false) ? "tak" : "nie")});
    }
  SekcjaWydruku s;
  if (wiersze.empty()) {
    s.linie.push_back({"Brak inwentaryzacji w roku " + std::to_string(RokKsiegowy()) + "."});
  } else {
    s.kolumny = {KolumnaWydruku::lp(0.5),
                 {"Data spisu", 1.1},
                 {"Rodzaj", 3},
                 {"Wartość spisu (zł)", 1.5, Wyrownanie::Prawo},
                 {"Podlega", 0.9, Wyrownanie::Srodek}};
    s.podpisSumy.clear();
    // The rows are captured by value because this source is called after the local vector is gone.
    s.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
      for (const auto& r : wiersze) dalej(r);
    };
  }
  o.sekcje.push_back(std::move(s));
  SekcjaWydruku stopka;
  stopka.linie.push_back({"„Podlega”: inwentaryzacja uwzględniana w dochodzie."});
  stopka.linie.push_back({""});
  stopka.linie.push_back({"Sporządził: ..............................        Sprawdził: .............................."});
  o.sekcje.push_back(std::move(stopka));
  return o;
}

RejestracjaFormularza rDruki2Inwentaryzacja("DrukujInwentaryzacje", opisInwentaryzacji);
RejestracjaFunkcji fDruki2Inwentaryzacja("DrukujInwentaryzacje", "Druki", [](Argumenty a) -> Wartosc {
  DrukujInwentaryzacje(arg(a, 0));
  return {};
});
}  // namespace

void DrukujInwentaryzacje(const Wartosc& wiersze) {
  const Wartosc a[] = {wiersze};
  Druki::drukuj("DrukujInwentaryzacje", a, Druki::Wiersze::Brak);
}
