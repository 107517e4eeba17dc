// The data layer's functions and classes reachable by name from text code
// blocks and from other libraries.
#include "../../runtime/Adaptery.h"
#include "../../runtime/Tekst.h"
#include "Dane.h"
#include "Xql.h"

namespace {
std::vector<Wartosc> reszta(Argumenty a, size_t od) {
  std::vector<Wartosc> w;
  for (size_t i = od; i < a.size(); ++i) w.push_back(a[i]);
  // A single array holds the values.
  if (w.size() == 1 && w[0].jestTablica()) return w[0].tablica();
  return w;
}

const char* kModul = "Platforma";

RejestracjaFunkcji f1("OTWORZZBIOR", kModul, [](Argumenty a) -> Wartosc { return Wartosc(OTWORZZBIOR(arg(a, 0).tekst(), arg(a, 1), arg(a, 2), arg(a, 3))); });
RejestracjaFunkcji f2("ZamknijZbior", kModul, [](Argumenty) -> Wartosc { ZamknijZbior(); return {}; });
RejestracjaFunkcji f3("XQL", kModul, [](Argumenty a) -> Wartosc { return Wartosc(XQL(arg(a, 0).tekst(), reszta(a, 1))); });
RejestracjaFunkcji f4("XQLNEXT", kModul, [](Argumenty) -> Wartosc { return Wartosc(XQLNEXT()); });
RejestracjaFunkcji f5("XQLCLOSE", kModul, [](Argumenty) -> Wartosc { XQLCLOSE(); return {}; });
// DBSTRUCTEX(): {{name, type, width, decimals, position}, ...} of the selected area.
RejestracjaFunkcji fDbStructEx("DBSTRUCTEX", kModul, [](Argumenty) -> Wartosc {
  Tablica t;
  for (const PoleStruktury& p : DBSTRUCTEX())
    t.push_back(Wartosc::tablica({Wartosc(p.nazwa), Wartosc(std::string(1, p.typ)), Wartosc(p.dlugosc), Wartosc(p.miejsca), Wartosc(p.pozycja)}));
  return Wartosc(std::move(t));
});
RejestracjaFunkcji fPoleSpecjalne("CZYPOLESPECJALNEBAZYDANYCH", kModul, [](Argumenty a) -> Wartosc {
  return Wartosc(CZYPOLESPECJALNEBAZYDANYCH(arg(a, 0).tekstLub("")));
});
RejestracjaFunkcji f6("XqlRecNo", kModul, [](Argumenty) -> Wartosc { return Wartosc(XqlRecNo()); });
RejestracjaFunkcji f7("XQLPARSE", kModul, [](Argumenty a) -> Wartosc { return Wartosc(XQLPARSE(arg(a, 0).tekst(), reszta(a, 1))); });
RejestracjaFunkcji f8("XQLDBFPARSE", kModul, [](Argumenty a) -> Wartosc { return Wartosc(XQLDBFPARSE(arg(a, 0).tekst(), reszta(a, 1))); });
RejestracjaFunkcji f9("XDLISSQLTABLE", kModul, [](Argumenty a) -> Wartosc { return Wartosc(XDLISSQLTABLE(arg(a, 0).tekstLub(""))); });
RejestracjaFunkcji f10("RECLOCK", kModul, [](Argumenty) -> Wartosc { return Wartosc(RECLOCK()); });
RejestracjaFunkcji f11("RECUNLOCK", kModul, [](Argumenty) -> Wartosc { RECUNLOCK(); return {}; });
RejestracjaFunkcji f12("RECAPPEND", kModul, [](Argumenty a) -> Wartosc { return Wartosc(RECAPPEND(arg(a, 0))); });
RejestracjaFunkcji f13("BLOKPOLA", kModul, [](Argumenty a) -> Wartosc { return Wartosc(BLOKPOLA(arg(a, 0).tekst(), arg(a, 1).tekstLub(""))); });
RejestracjaFunkcji f14("XDLLENGTH", kModul, [](Argumenty a) -> Wartosc {
  return a.size() >= 2 ? Wartosc(XDLLENGTH(arg(a, 0).tekstLub(""), arg(a, 1).tekst())) : Wartosc(XDLLENGTH("", arg(a, 0).tekst()));
});
RejestracjaFunkcji f15("FieldGet", kModul, [](Argumenty a) -> Wartosc { return FieldGet(arg(a, 0).tekst()); });
RejestracjaFunkcji f16("DbSkip", kModul, [](Argumenty a) -> Wartosc { DbSkip(arg(a, 0).calkowitaLub(1)); return {}; });
RejestracjaFunkcji f17("DbGoTop", kModul, [](Argumenty) -> Wartosc { DbGoTop(); return {}; });
RejestracjaFunkcji f18("DbGoto", kModul, [](Argumenty a) -> Wartosc { DbGoto(arg(a, 0).calkowitaLub(0)); return {}; });
RejestracjaFunkcji f19("Select", kModul, [](Argumenty a) -> Wartosc {
  if (!a.empty()) WybierzObszar(arg(a, 0).calkowitaLub(0));
  return Wartosc(WybranyObszar());
});

Rejestracja<SqlManager> rejSqlManager("SqlManager", "", kModul, [](Definicja<SqlManager>& d) {
  d.konstruktor<>().metoda("executeScalar",
                           [](SqlManager& m, Argumenty a) { return m.executeScalar(arg(a, 0).tekst(), reszta(a, 1)); });
});

// The host object the editor asks for the identity of the row it saved.
const bool ustawionySqlManager = (ZmiennePubliczne::instancja().ustaw("oSqlManager", Wartosc(ObiektPtr(std::make_shared<SqlManager>()))), true);

Rejestracja<SekcjaSieciowa> rejSekcja("SekcjaSieciowa", "", kModul, [](Definicja<SekcjaSieciowa>& d) {
  d.metodaKlasy("wejdz", &SekcjaSieciowa::wejdz).metodaKlasy("opusc", &SekcjaSieciowa::opusc);
});

// new(table, order, -, data folder)
Rejestracja<EnumeratorRekordow> rejEnum("EnumeratorRekordow", "", kModul, [](Definicja<EnumeratorRekordow>& d) {
  d.konstruktor([](Argumenty a) {
     return std::make_shared<EnumeratorRekordow>(arg(a, 0).tekst(), arg(a, 1).calkowitaLub(0),
                                                 std::filesystem::path(arg(a, 3).tekstLub("")));
   })
      .pole("sql", &EnumeratorRekordow::sql)
      .pole("OdRoku", &EnumeratorRekordow::OdRoku)
      .pole("DoRoku", &EnumeratorRekordow::DoRoku)
      .odczyt("Rok", &EnumeratorRekordow::Rok)
      .metoda("Otworz", &EnumeratorRekordow::Otworz)
      .metoda("Nastepny", &EnumeratorRekordow::Nastepny)
      .metoda("Zamknij", &EnumeratorRekordow::Zamknij);
});
}  // namespace
