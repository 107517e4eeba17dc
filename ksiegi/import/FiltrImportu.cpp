// The filter of the staged documents' list: up to 17 criteria, made into one
// condition of the query language with every typed value bound, so that both
// storages select the same rows.
#include "PlanImportowania.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
std::string tekst(const Wartosc& w) { return AllTrim(w.jestLiczba() ? w.liczba().tekst() : w.tekstLub("")); }

// A typed text sought anywhere in a field: LIKE's own characters in it are
// taken literally.
std::string zawiera(const std::string& t) {
  std::string w = "%";
  for (char c : t) {
    if (c == '%' || c == '_' || c == '\\') w += '\\';
    w += c;
  }
  return w + "%";
}
}  // namespace

PlanImportowania::WarunekFiltra PlanImportowania::warunekFiltra(const Flagi& flagi, const Wartosci& v) {
  WarunekFiltra w{"ROK={1}", {Wartosc(RokKsiegowy())}};
  auto dodaj = [&](const std::string& warunek, const Wartosc& wartosc) {
    w.wartosci.push_back(wartosc);
    std::string n = "{" + std::to_string(w.wartosci.size()) + "}";
    std::string t = warunek;
    for (size_t p; (p = t.find("{}")) != std::string::npos;) t.replace(p, 2, n);
    w.tekst += " AND " + t;
  };
  auto dodajLike = [&](const char* pole, const std::string& szukany) {
    w.wartosci.push_back(Wartosc(zawiera(szukany)));
    w.wartosci.push_back(Wartosc("\\"));
    w.tekst += std::string(" AND ") + pole + " LIKE {" + std::to_string(w.wartosci.size() - 1) + "} ESCAPE {" +
               std::to_string(w.wartosci.size()) + "}";
  };
  auto wl = [&](int n) { return flagi[size_t(n - 1)]; };
  auto val = [&](int n) -> const Wartosc& { return v[size_t(n - 1)]; };
  auto liczba = [](const Wartosc& x) { return x.jestLiczba() ? x.liczba().calkowita() : static_cast<int64_t>(VALEX(x.tekstLub("")).calkowita()); };

  if (wl(1)) dodaj("MIES_KS={}", Wartosc(static_cast<long long>(liczba(val(1)))));
  if (wl(2)) dodaj("KOLUMNA={}", Wartosc(FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(liczba(val(2))))));
  // The register's condition is the register field's own, over numbers only.
  if (wl(3)) w.tekst += " AND (" + PoleRejestru::filtr(static_cast<int>(liczba(val(3))), true) + ")";
  if (wl(4) && !tekst(val(4)).empty() && tekst(val(4)) != "0") dodaj("KONTO={}", Wartosc(tekst(val(4))));
  if (wl(5)) {
    // Three positions of the account, each a digit or "?" (any).
    std::string wzor = tekst(val(5));
    if (wzor.size() < 3) wzor = std::string(3 - wzor.size(), '0') + wzor;
    std::string like;
    bool cyfra = false;
    for (char c : wzor.substr(0, 3)) {
      cyfra = cyfra || (c >= '0' && c <= '9');
      like += (c >= '0' && c <= '9') ? c : '_';
    }
    if (cyfra) dodaj("KONTO LIKE {}", Wartosc(like + "%"));
  }
  if (wl(6)) dodaj("NAZWA_SKR={}", Wartosc(tekst(val(6))));
  if (wl(7)) dodajLike("OPIS", tekst(val(7)));
  if (wl(8)) dodajLike("UWAGI", tekst(val(8)));
  if (wl(9)) dodaj("FORMA_P={}", Wartosc(tekst(val(9))));
  if (wl(10) && val(10).jestData()) dodaj("DATA>={}", val(10));
  if (wl(11) && val(11).jestData()) dodaj("DATA<={}", val(11));
  if (wl(12)) dodaj("TYP_FAKT={}", Wartosc(static_cast<long long>(liczba(val(12)))));
  if (wl(13)) dodajLike("NUMER_DOK", tekst(val(13)));
  if (wl(14)) dodaj("ZLY_DLUG={}", Wartosc(val(14).logicznaLub(false)));
  if (wl(15)) dodaj("ROZL_TYP={}", Wartosc(static_cast<long long>(liczba(val(15)) - 1)));
  if (wl(16)) dodaj("OZN_VAT={}", Wartosc(tekst(val(16))));
  if (wl(17)) {
    const auto znane = OznaczeniaVAT::znaneTagiPola();
    for (const auto& e : Podziel(tekst(val(17)), ","))
      for (const auto& z : znane)
        if (z == AllTrim(e)) {
          // The name comes from the known list, never from the typed text.
          w.tekst += " AND " + z + "={" + std::to_string(w.wartosci.size() + 1) + "}";
          w.wartosci.push_back(Wartosc(true));
          break;
        }
  }
  return w;
}

PlanImportowania& PlanImportowania::aktualizujFiltr(const std::optional<Flagi>& flagi, const std::optional<Wartosci>& wartosci) {
  // The stored criteria stay as the user chose them; only the condition is normalised.
  if (flagi) Zaznacznik = *flagi;
  if (wartosci) Filtr = *wartosci;
  if (!WorkSpace && !otworzTabele()) return *this;
  WarunekFiltra w = warunekFiltra(Zaznacznik, Filtr);
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    UstawFiltrSQL(w.tekst, w.wartosci);
    DbGoTop();
  }
  WorkSpace->odswiez();
  return *this;
}
