// The lump-sum revenue register in the layout of the regulation on keeping
// it: number, entry date, revenue date, document number, revenue per rate,
// the total and remarks.
#include "Drukarka.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"

namespace {
using druk::kwota;
using druk::tekst;

// The period as the job gives it: a month number or {first date, last date}.
std::string okres(const ZadanieDruku& z) {
  if (z.dane.empty()) return "";
  const Wartosc& o = z.dane[0];
  if (o.jestLiczba()) {
    const int m = o.calkowitaLub(1);
    return Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub("") + " " + std::to_string(RokKsiegowy());
  }
  if (o.jestTablica() && o.tablica().size() >= 2) return tekst(o[1]) + " - " + tekst(o[2]);
  return "";
}

RejestracjaFormularza rRyczalt("DRUKUJRYCZALT", [](const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Ewidencja przychodów";
  o.okres = okres(z);
  o.poziomo = true;
  const auto stawki = StawkiRyczaltu::PobierzStawki();
  SekcjaWydruku s;
  auto& k = s.kolumny;
  int nr = 0;
  auto numer = [&] { return std::to_string(++nr); };
  k.push_back({"Lp.", 0.45, Wyrownanie::Prawo, false, "", numer()});
  k.push_back({"Data wpisu", 0.9, Wyrownanie::Lewo, false, "", numer()});
  k.push_back({"Data uzyskania przychodu", 0.9, Wyrownanie::Lewo, false, "", numer()});
  k.push_back({"Nr dowodu, na podstawie którego dokonano wpisu", 1.3, Wyrownanie::Lewo, false, "", numer()});
  for (const auto& st : stawki)
    k.push_back({StrTran(st.znormalizowana().tekst(), ".", ",") + "%", 0.9, Wyrownanie::Prawo, true, "Kwota przychodu opodatkowana według stawki", numer()});
  k.push_back({"Ogółem przychód", 1, Wyrownanie::Prawo, true, "", numer()});
  k.push_back({"Uwagi", 1, Wyrownanie::Lewo, false, "", numer()});
  s.przeniesienia = true;
  s.podpisSumy = "Razem okres";
  const size_t n = stawki.size();
  s.wiersze = [&z, n](const std::function<void(const WierszWydruku&)>& dalej) {
    WierszWydruku w;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      w.clear();
      w.push_back(tekst(p("NR")));
      w.push_back(tekst(p("DATA")));
      w.push_back(tekst(p("DATA_UP")));
      w.push_back(tekst(p("NUMER_DOK")));
      // The row's own share of each rate: a partner's row holds only that.
      Liczba razem;
      for (size_t i = 1; i <= n; ++i) {
        Liczba v = kwota(p("K_" + std::to_string(6 + i) + "_WSP"));
        razem += v;
        w.push_back(v);
      }
      w.push_back(razem);
      w.push_back(tekst(p("UWAGI")));
      dalej(w);
    });
  };
  o.sekcje.push_back(std::move(s));
  return o;
});
}  // namespace
