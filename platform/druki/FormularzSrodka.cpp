// The printouts of the six fixed-asset documents (BO, OT, MT, LT, PK, PT).
// Each is given the document's print data, its entries at their named places.
#include "DaneDokumentuSrodka.h"
#include "Drukarka.h"
#include "Druki.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace {
// Ties the name a form is registered under to the title it prints.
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

// One layout serves all six documents: the title is passed in, and lines whose data is missing
// drop out.
OpisWydruku opisDokumentu(const ZadanieDruku& z, const char* tytul) {
  OpisWydruku o;
  o.tytul = tytul;
  const Wartosc& a = z.dane.empty() ? Wartosc() : z.dane[0];
  using D = DaneDokumentuSrodka;
  // A place beyond the end of the data, or data that is no array, reads as an empty value, so the
  // lines below need no length checks.
  auto e = [&a](D::Pozycja p) -> Wartosc { return a.jestTablica() && p <= a.tablica().size() ? D::w(a.tablica(), p) : Wartosc(); };
  auto t = [&](D::Pozycja p) { return druk::tekst(e(p)); };
  // The currency suffix means this text is never empty, so linia cannot drop a missing amount.
  // Optional amounts are therefore tested for nil or by their flag first.
  auto kw = [&](D::Pozycja p) { return KwotaDoDruku(druk::kwota(e(p))) + " zł"; };
  SekcjaWydruku s;
  // Leaves out a line without a value: with no supplier, "Dostawca" is not printed at all. It
  // writes into s, so it must not be called once s has been moved.
  auto linia = [&s](const std::string& napis, const std::string& w) {
    if (!w.empty()) s.linie.push_back({napis + ": " + w});
  };
  s.linie.push_back({"Dokument " + t(D::Symbol) + " nr " + t(D::Numer) + " z dnia " + t(D::DataDokumentu), true});
  linia("Numer dokumentu nabycia", t(D::NumerNabycia));
  linia("Data nabycia", t(D::DataNabycia));
  linia("Data przyjęcia do użytkowania", t(D::DataPrzyjecia));
  s.linie.push_back({""});
  linia("Numer inwentarzowy", t(D::NumerInwentarzowy));
  linia("Symbol klasyfikacji (KŚT)", t(D::Kst));
  linia("Nazwa", t(D::Nazwa));
  linia("Charakterystyka", t(D::Charakterystyka));
  linia("Dostawca", t(D::Dostawca));
  linia("Miejsce użytkowania", t(D::Miejsce));
  s.linie.push_back({""});
  // The initial value decides for the whole block: when it is nil, the depreciation method, rate
  // and coefficient are not printed either.
  if (!e(D::WartoscPoczatkowa).nil()) {
    s.linie.push_back({"Wartość początkowa: " + kw(D::WartoscPoczatkowa)});
    s.linie.push_back({"Dotychczasowe umorzenie: " + kw(D::Umorzenie)});
    s.linie.push_back({"Wartość inwentarzowa: " + kw(D::WartoscInwentarzowa)});
    const Wartosc& metody = Host().zmienna("aMetodaAmortyzacji");
    const int m = e(D::Metoda).calkowitaLub(0);
    // The method is a zero-based index into the names. With four names, 3 takes the last, while 4
    // or a negative number falls back to the entry's own text. The sign is tested before the cast,
    // which would turn -1 into a huge index.
    const std::string metoda = metody.jestTablica() && m >= 0 && static_cast<size_t>(m) < metody.tablica().size()
                                   ? metody.tablica()[static_cast<size_t>(m)].tekstLub("")
                                   : t(D::Metoda);
    linia("Metoda amortyzacji", metoda);
    linia("Stawka amortyzacji", KwotaDoDruku(druk::kwota(e(D::Stawka))) + "%");
    linia("Współczynnik przeliczeniowy", KwotaDoDruku(druk::kwota(e(D::Wspolczynnik))));
  }
  // The flag and the amount are separate entries; an amount whose flag is not set stays off the
  // printout.
  if (e(D::Odpis50TysEuro).logicznaLub(false)) linia("Jednorazowy odpis do 50 000 euro", kw(D::Odpis50TysEuroWartosc));
  if (e(D::Odpis100TysZl).logicznaLub(false)) linia("Jednorazowy odpis do 100 000 zł", kw(D::Odpis100TysZlWartosc));
  linia("Data likwidacji lub zbycia", t(D::DataLikwidacji));
  linia("Numer dokumentu likwidacji", t(D::NumerLikwidacji));
  // Tested for nil, not for zero, so a value or correction of 0 that was entered still gets its
  // line.
  if (!e(D::WartoscModernizacji).nil()) linia("Wartość modernizacji", kw(D::WartoscModernizacji));
  if (!e(D::KorektaWartosci).nil()) linia("Korekta wartości inwentarzowej", kw(D::KorektaWartosci));
  if (!e(D::KorektaUmorzenia).nil()) linia("Korekta umorzenia", kw(D::KorektaUmorzenia));
  if (!e(D::KorektaAmortyzacji).nil()) linia("Korekta amortyzacji", kw(D::KorektaAmortyzacji));
  linia("Data zmiany", t(D::DataZmiany));
  linia("Podstawa", t(D::Podstawa));
  linia("Nowe miejsce użytkowania", t(D::NoweMiejsce));
  linia("Uwagi", t(D::Uwagi));
  s.linie.push_back({""});
  s.linie.push_back({"Sporządził: ............................        Zatwierdził: ............................"});
  o.sekcje.push_back(std::move(s));
  return o;
}

// Registers the six forms while the program's static objects are built. The table stands above in
// the same file and holds only literals, so it is ready by then.
struct Formularze6 {
  Formularze6() {
    for (const Rodzaj& r : kRodzaje) {
      // The callback outlives the loop, so it captures this pointer by value; the literal it
      // points to lasts as long as the program.
      const char* tytul = r.tytul;
      RejestracjaFormularza(r.funkcja, [tytul](const ZadanieDruku& z) { return opisDokumentu(z, tytul); });
    }
  }
} gFormularze;

// The document's print data becomes the job's only datum, which opisDokumentu reads as its first.
Wartosc drukuj(const char* funkcja, Argumenty a) {
  const Wartosc d[] = {arg(a, 0)};
  Druki::drukuj(funkcja, d, Druki::Wiersze::Brak);
  return {};
}
// These names repeat those in kRodzaje and must match them. A further document needs both a row
// there, for its form, and a registration here, for the call.
RejestracjaFunkcji fSrodkiBO("DrukujBO", "Druki", [](Argumenty a) { return drukuj("DrukujBO", a); });
RejestracjaFunkcji fSrodkiOT("DrukujOT", "Druki", [](Argumenty a) { return drukuj("DrukujOT", a); });
RejestracjaFunkcji fSrodkiMT("DrukujMT", "Druki", [](Argumenty a) { return drukuj("DrukujMT", a); });
RejestracjaFunkcji fSrodkiLT("DrukujLT", "Druki", [](Argumenty a) { return drukuj("DrukujLT", a); });
RejestracjaFunkcji fSrodkiPK("DrukujPK", "Druki", [](Argumenty a) { return drukuj("DrukujPK", a); });
RejestracjaFunkcji fSrodkiPT("DrukujPT", "Druki", [](Argumenty a) { return drukuj("DrukujPT", a); });
}  // namespace
