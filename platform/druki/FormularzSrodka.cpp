// The printouts of the six fixed-asset documents (BO, OT, MT, LT, PK, PT).
// Each is given the document-data array of the window (42 entries): 1 to 6
// the header and the purchase, 7 to 9 and 25 to 27 and 37 the asset's data,
// 10 to 15 its values and depreciation, 19 to 24 and 32 to 34 the parts of
// the later documents, 35, 36, 39 and 40 the one-off write-offs.
#include "Drukarka.h"
#include "Druki.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace {
struct Rodzaj {
  const char* funkcja;
  const char* tytul;
};
const Rodzaj kRodzaje[] = {{"DrukujBO", "BO - bilans otwarcia środka trwałego"},
                           {"DrukujOT", "OT - przyjęcie środka trwałego do używania"},
                           {"DrukujMT", "MT - modernizacja środka trwałego"},
                           {"DrukujLT", "LT - likwidacja lub zbycie środka trwałego"},
                           {"DrukujPK", "PK - korekta wartości środka trwałego"},
                           {"DrukujPT", "PT - przeniesienie środka trwałego"}};

OpisWydruku opisDokumentu(const ZadanieDruku& z, const char* tytul) {
  OpisWydruku o;
  o.tytul = tytul;
  const Wartosc& a = z.dane.empty() ? Wartosc() : z.dane[0];
  auto e = [&a](size_t i) -> Wartosc { return a.jestTablica() && i <= a.tablica().size() ? a.tablica()[i - 1] : Wartosc(); };
  auto t = [&](size_t i) { return druk::tekst(e(i)); };
  auto kw = [&](size_t i) { return KwotaDoDruku(druk::kwota(e(i))) + " zł"; };
  SekcjaWydruku s;
  auto linia = [&s](const std::string& napis, const std::string& w) {
    if (!w.empty()) s.linie.push_back({napis + ": " + w});
  };
  s.linie.push_back({"Dokument " + t(1) + " nr " + t(2) + " z dnia " + t(3), true});
  linia("Numer dokumentu nabycia", t(4));
  linia("Data nabycia", t(5));
  linia("Data przyjęcia do użytkowania", t(6));
  s.linie.push_back({""});
  linia("Numer inwentarzowy", t(7));
  linia("Symbol klasyfikacji (KŚT)", t(8));
  linia("Nazwa", t(9));
  linia("Charakterystyka", t(25));
  linia("Dostawca", t(26));
  linia("Miejsce użytkowania", t(27));
  s.linie.push_back({""});
  if (!e(10).nil()) {
    s.linie.push_back({"Wartość początkowa: " + kw(10)});
    s.linie.push_back({"Dotychczasowe umorzenie: " + kw(11)});
    s.linie.push_back({"Wartość inwentarzowa: " + kw(15)});
    const Wartosc& metody = Host().zmienna("aMetodaAmortyzacji");
    const int m = e(12).calkowitaLub(0);
    const std::string metoda = metody.jestTablica() && m >= 0 && static_cast<size_t>(m) < metody.tablica().size()
                                   ? metody.tablica()[static_cast<size_t>(m)].tekstLub("")
                                   : t(12);
    linia("Metoda amortyzacji", metoda);
    linia("Stawka amortyzacji", KwotaDoDruku(druk::kwota(e(13))) + "%");
    linia("Współczynnik przeliczeniowy", KwotaDoDruku(druk::kwota(e(14))));
  }
  if (e(35).logicznaLub(false)) linia("Jednorazowy odpis do 50 000 euro", kw(36));
  if (e(39).logicznaLub(false)) linia("Jednorazowy odpis do 100 000 zł", kw(40));
  linia("Data likwidacji lub zbycia", t(19));
  linia("Numer dokumentu likwidacji", t(20));
  if (!e(21).nil()) linia("Wartość modernizacji", kw(21));
  if (!e(22).nil()) linia("Korekta wartości inwentarzowej", kw(22));
  if (!e(23).nil()) linia("Korekta umorzenia", kw(23));
  if (!e(24).nil()) linia("Korekta amortyzacji", kw(24));
  linia("Data zmiany", t(32));
  linia("Podstawa", t(33));
  linia("Nowe miejsce użytkowania", t(34));
  linia("Uwagi", t(37));
  s.linie.push_back({""});
  s.linie.push_back({"Sporządził: ............................        Zatwierdził: ............................"});
  o.sekcje.push_back(std::move(s));
  return o;
}

struct Formularze6 {
  Formularze6() {
    for (const Rodzaj& r : kRodzaje) {
      const char* tytul = r.tytul;
      RejestracjaFormularza(r.funkcja, [tytul](const ZadanieDruku& z) { return opisDokumentu(z, tytul); });
    }
  }
} gFormularze;

Wartosc drukuj(const char* funkcja, Argumenty a) {
  const Wartosc d[] = {arg(a, 0)};
  Druki::drukuj(funkcja, d, Druki::Wiersze::Brak);
  return {};
}
RejestracjaFunkcji fSrodkiBO("DrukujBO", "Druki", [](Argumenty a) { return drukuj("DrukujBO", a); });
RejestracjaFunkcji fSrodkiOT("DrukujOT", "Druki", [](Argumenty a) { return drukuj("DrukujOT", a); });
RejestracjaFunkcji fSrodkiMT("DrukujMT", "Druki", [](Argumenty a) { return drukuj("DrukujMT", a); });
RejestracjaFunkcji fSrodkiLT("DrukujLT", "Druki", [](Argumenty a) { return drukuj("DrukujLT", a); });
RejestracjaFunkcji fSrodkiPK("DrukujPK", "Druki", [](Argumenty a) { return drukuj("DrukujPK", a); });
RejestracjaFunkcji fSrodkiPT("DrukujPT", "Druki", [](Argumenty a) { return drukuj("DrukujPT", a); });
}  // namespace
