#include "WyszukiwanieImportu.h"

#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
// The width of a partner's short name on its card.
const size_t kSzerokoscNazwySkr = 30;

std::string cyfry(const std::string& nip) {
  std::string w;
  for (char c : nip)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

bool istnieje(const std::string& konto) { return !konto.empty() && konto != "0" && PlanKont::znajdz(konto).has_value(); }
}  // namespace

std::string WyszukiwanieImportu::znajdzKontrahenta(const OpcjeWpisu&, const std::string& nip, const std::string& nazwaSkr,
                                                   const std::string& nazwaPel) {
  std::string skr = AllTrim(nazwaSkr).substr(0, kSzerokoscNazwySkr), pel = AllTrim(nazwaPel);
  if (cyfry(nip).empty() && skr.empty() && pel.empty()) return KartotekaKontrahentowSpecjalnych::pobierz("Brak kontrahenta", true);
  if (!cyfry(nip).empty())
    if (auto k = KartotekaKlientow::znajdzPoNIP(nip)) return k->nazwaSkr;
  if (!skr.empty())
    if (auto k = KartotekaKlientow::znajdz(skr)) return k->nazwaSkr;
  if (!pel.empty())
    for (const auto& k : KartotekaKlientow::wszyscy())
      if (!k.specjalny && Upper(AllTrim(k.nazwaPel)) == Upper(pel)) return k.nazwaSkr;
  return "";
}

std::string WyszukiwanieImportu::znajdzKonto(const OpcjeWpisuTypu& r, const std::string& kontrahent, const std::string& domyslne) {
  std::string preferowane = AllTrim(r.cPreferowaneKonto), dom = AllTrim(domyslne);
  if (istnieje(preferowane)) return preferowane;
  if (r.lDomyslneKontoWazniejszeOdKontaDokumentu && istnieje(dom)) return dom;
  if (auto k = KartotekaKlientow::znajdz(kontrahent); k && istnieje(AllTrim(k->konto))) return AllTrim(k->konto);
  return istnieje(dom) ? dom : std::string();
}

void WyszukiwanieImportu::obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisuTypu& r, const std::string& konto, int& kolumna, int& rejestr) {
  auto k = PlanKont::znajdz(konto);
  if (!k) return;
  if (AllTrim(r.cWprowadzanieKolumny) == "wg konta ksiegowego kontrahenta") kolumna = k->ksiega;
  if (AllTrim(r.cWprowadzanieRejestru) == "zgodne z kontem ksiegowym") rejestr = k->rejestr;
}
