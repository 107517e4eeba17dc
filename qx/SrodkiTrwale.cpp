#include "SrodkiTrwale.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/runtime/Adaptery.h"

void SrodkiTrwale::init() {
  Modul::init();
  Host().ustawZmienna("aMetodaAmortyzacji",
                      Wartosc::tablica({Wartosc("Brak"), Wartosc("Liniowa"), Wartosc("Degresywna"), Wartosc("Jednorazowa")}));
  Host().ustawZmienna("TypDokumentu", Wartosc::tablica({Wartosc("BO - Bilans otwarcia"), Wartosc("OT - Przyjęcie środka trwałego"),
                                                        Wartosc("MT - Modernizacja środka trwałego"),
                                                        Wartosc("LT - Likwidacja środka trwałego"),
                                                        Wartosc("PK - Korekta wartości początkowych"),
                                                        Wartosc("PT - Zmiana miejsca użytkowania i przeznaczenia")}));
}

void SrodkiTrwale::zapewnij() {
  if (Host().zmienna("aMetodaAmortyzacji").jestTablica()) return;
  SrodkiTrwale().init();
}

std::string SrodkiTrwale::nazwaMetody(int kod) {
  zapewnij();
  const Wartosc& m = Host().zmienna("aMetodaAmortyzacji");
  const int n = static_cast<int>(m.tablica().size());
  if (n == 0) return {};
  return m[static_cast<size_t>(std::clamp(kod, 0, n - 1) + 1)].tekstLub("");
}

SrodekTrwaly::SrodekTrwaly(std::string_view nrInwen) {
  // The caller's work area and record stay as they were: a record filter runs this.
  KontekstZbioru k;
  if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(std::string(nrInwen))))
    cTyp = FieldGet("TYP").tekstLub("");
  XQLCLOSE();
}

std::string SrodekTrwaly::typ(std::string_view nrInwen) { return SrodekTrwaly(nrInwen).cTyp; }

// ---------------------------------------------------------------- by name

namespace {
// The module object comes initialised, as the host makes it.
Rejestracja<SrodkiTrwale> rSrodkiTrwale("SrodkiTrwale", "", "Qx", [](Definicja<SrodkiTrwale>& d) {
  d.konstruktor([](Argumenty) {
    auto m = std::make_shared<SrodkiTrwale>();
    m->init();
    return m;
  });
});
Rejestracja<SrodekTrwaly> rSrodekTrwaly("SrodekTrwaly", "", "Qx", [](Definicja<SrodekTrwaly>& d) {
  d.konstruktor<std::string_view>().odczyt("cTyp", &SrodekTrwaly::cTyp).metodaKlasy("typ", &SrodekTrwaly::typ);
});
}  // namespace
