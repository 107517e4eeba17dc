// The payroll program's "KP" export: a tab-separated text whose first line
// is the mark, the second the column names and every further line one
// payroll posting, its amounts split into złoty and grosze per column of the
// revenue-and-expense book. Each book column with an amount is one staged
// row; a line with none is one row without an amount.
#include <map>

#include "CzytnikiTekstowe.h"
#include "RamkaCzytnika.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
// The lines of the text, each split into its cells. Lines end with CR LF;
// a lone LF ends one too, since editors save the file either way.
std::vector<std::vector<std::string>> linie(const std::string& tekst) {
  std::vector<std::vector<std::string>> w;
  size_t od = 0;
  while (od < tekst.size()) {
    size_t k = tekst.find('\n', od);
    if (k == std::string::npos) k = tekst.size();
    std::string_view l(tekst.data() + od, k - od);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    std::vector<std::string> komorki;
    size_t a = 0;
    for (size_t t; (t = l.find('\t', a)) != std::string_view::npos; a = t + 1) komorki.emplace_back(l.substr(a, t - a));
    komorki.emplace_back(l.substr(a));
    w.push_back(std::move(komorki));
    od = k + 1;
  }
  return w;
}

// An amount column: "KOL_" and the book column (7 to 16), then the part.
struct KolumnaKwoty {
  int kolumna = 0;
  enum { Zlote, Grosze, Inna } czesc = Inna;
};

std::optional<KolumnaKwoty> kolumnaKwoty(const std::string& nazwa) {
  if (!nazwa.starts_with("KOL_")) return std::nullopt;
  int c = 0;
  size_t dalej = 0;
  for (int k = 10; k <= 16 && !c; ++k)
    if (nazwa.compare(4, 2, std::to_string(k)) == 0) c = k, dalej = 6;
  for (int k = 7; k <= 9 && !c; ++k)
    if (nazwa.compare(4, 1, std::to_string(k)) == 0) c = k, dalej = 5;
  if (!c) return std::nullopt;
  KolumnaKwoty w{c};
  const std::string reszta = nazwa.substr(dalej);
  if (reszta == "_ZLOTYCH") w.czesc = KolumnaKwoty::Zlote;
  if (reszta == "_GROSZY") w.czesc = KolumnaKwoty::Grosze;
  return w;
}

// The amounts of one book column of a line.
struct KwotaKolumny {
  Liczba zlote = 0, grosze = 0;
  std::vector<std::string> bledne;  // cells that did not read
  // Grosze belong to the złoty amount and share its sign: -12 zł 50 gr is
  // -12.50, whatever sign the grosze cell was written with.
  Liczba kwota() const {
    Liczba g = grosze.abs();
    if (zlote.zero()) g = grosze;
    else if (zlote < Liczba(0)) g = -g;
    return zlote + g.podziel(Liczba(100), 4);
  }
};
}  // namespace

long PlanImportowania::ImportujKadryIPlace(const std::string& cPlik) {
  RamkaCzytnika r(*this);
  const auto tekst = CzytnikiTekstowe::tekstAnsi(cPlik);
  if (!tekst) return 0;
  auto wiersze = linie(*tekst);
  if (wiersze.empty() || wiersze[0].size() < 2 || !wiersze[0][0].starts_with("KP")) return 0;
  if (!CzytnikiTekstowe::bajtyAnsiPoprawne(cPlik)) return 0;
  if (wiersze.size() < 2) return 0;
  std::vector<std::string> nazwy;
  for (const auto& n : wiersze[1]) nazwy.push_back(Upper(AllTrim(n)));
  std::vector<std::vector<std::string>> dane;
  for (size_t i = 2; i < wiersze.size(); ++i) {
    auto& l = wiersze[i];
    if (l.empty() || AllTrim(l[0]).empty()) continue;
    if (l.size() < nazwy.size()) l.resize(nazwy.size());
    dane.push_back(std::move(l));
  }
  if (!WorkSpace) return 0;  // the table could not be opened; the user was told
  const bool ryczalt = UstawieniaFirmyRoku::ryczaltWRoku();

  for (const auto& l : dane) {
    std::string numer, partner, data, opis, uwagi;
    // The book columns with an amount, in the order of their leftmost cell.
    std::vector<int> kolejnosc;
    std::map<int, KwotaKolumny> kwoty;
    for (size_t k = 0; k < nazwy.size(); ++k) {
      const std::string& n = nazwy[k];
      const std::string& c = l[k];
      if (n == "NUMER_DOWODU") numer = c;
      else if (n == "NAZWA_SKROCONA") partner = c;
      else if (n == "DATA_ZDARZENIA") data = c;
      else if (n == "OPIS_ZDARZENIA") opis = c;
      else if (n == "UWAGI") uwagi = c;
      const auto kk = kolumnaKwoty(n);
      if (!kk || ryczalt) continue;
      std::optional<Liczba> v;
      try {
        v = VALEX(AllTrim(c));
      } catch (const BladWykonania&) {
      }
      if (v && v->zero()) continue;
      if (!kwoty.count(kk->kolumna)) kolejnosc.push_back(kk->kolumna);
      KwotaKolumny& kw = kwoty[kk->kolumna];
      if (!v) kw.bledne.push_back(n);
      else if (kk->czesc == KolumnaKwoty::Zlote) kw.zlote += *v;
      else if (kk->czesc == KolumnaKwoty::Grosze) kw.grosze += *v;
    }
    // "YYYY-MM-DD" rearranged as the date reader reads it.
    const std::string dataZdarzenia = data.size() >= 10 ? data.substr(8, 2) + "/" + data.substr(5, 2) + "/" + data.substr(0, 4) : data;
    if (kolejnosc.empty()) kolejnosc.push_back(0);

    for (size_t i = 0; i < kolejnosc.size(); ++i) {
      // The further book columns of a line are rows of their own, never the
      // completion of its first row, whatever the option to complete a
      // document staged again says.
      struct BezUzupelniania {
        OpcjeWpisu& o;
        bool bylo;
        bool& dalszy;
        ~BezUzupelniania() {
          o.lImportujTenSamDokument = bylo;
          dalszy = false;
        }
      } bez{*oOpcjeWpisu, oOpcjeWpisu->lImportujTenSamDokument, dalszyWierszDokumentu_};
      if (i > 0) oOpcjeWpisu->lImportujTenSamDokument = false;
      dalszyWierszDokumentu_ = i > 0;
      const int kolumna = kolejnosc[i];
      WorkSpace->wybierz();
      r.wiersz(numer, partner, [&] {
        fieldPut("REJESTR", Wartosc(0));
        fieldPut("TYP_FAKT", Wartosc(0));
        fieldPut("NAZWA_SKR", Wartosc(partner));
        fieldPut("DATA", Wartosc(ParsujDate(dataZdarzenia)));
        fieldPut("NUMER_DOK", Wartosc(numer));
        fieldPut("OPIS", Wartosc(opis));
        fieldPut("UWAGI", Wartosc(uwagi));
        if (kolumna == 0) return;
        const KwotaKolumny& kw = kwoty[kolumna];
        for (const auto& n : kw.bledne) odrzucWiersz("Wartość w kolumnie " + n + " nie jest liczbą albo jest za duża.");
        fieldPut("KWOTA", Wartosc(kw.kwota()));
        fieldPut("KOLUMNA", Wartosc(kolumna));
      });
    }
  }
  if (WorkSpace) WorkSpace->wybierz();
  return static_cast<long>(dane.size());
}
