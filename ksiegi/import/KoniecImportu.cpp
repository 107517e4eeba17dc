// The common end of every import: tidying the rows it staged and telling
// the user how many documents came in.
#include <algorithm>

#include "PlanImportowania.h"
#include "platform/funkcje/Odmiana.h"

namespace {
// Other programs break long names over lines and write "brak" for a missing value.
std::string bezPodzialowWierszy(std::string t) {
  for (const char* z : {"\r\n", "\r", "\n"})
    for (size_t p; (p = t.find(z)) != std::string::npos;) t.replace(p, std::string(z).size(), " ");
  return t;
}

// A row holds nothing of a document: the data layer's own fields and the
// values meaning "not given" aside.
bool pustyWiersz() {
  for (const auto& p : DBSTRUCTEX()) {
    if (p.nazwa == "KOLUMNA" || CZYPOLESPECJALNEBAZYDANYCH(p.nazwa)) continue;
    Wartosc w = FieldGet(p.nazwa);
    if ((p.nazwa == "REJESTR" || p.nazwa == "KUP_P" || p.nazwa == "TYP_FAKT") && w.jestLiczba() && w.liczba() == Liczba(-1)) continue;
    if (!w.pusta()) return false;
  }
  return true;
}
// The row is a whole document or the first of the parts it was split into.
bool pierwszaCzesc() {
  const std::string czesci = AllTrim(FieldGet("CZESCI").tekstLub(""));
  return czesci.empty() || czesci.substr(0, czesci.find(' ')) == AllTrim(FieldGet("UID").tekstLub(""));
}
}  // namespace

std::string PlanImportowania::tekstPowiadomienia(long n) {
  if (n <= 0) return "Nie zaimportowano żadnego dokumentu";
  return "Zaimportowano " + std::to_string(n) + " " + OdmianaLiczebnika(n, "dokument", "dokumenty", "dokumentów");
}

void PlanImportowania::powiadomienie(long n, const std::string& wstep) {
  std::string t = wstep + tekstPowiadomienia(n);
  if (!uwagi_.empty()) t += "\n";
  for (const auto& u : uwagi_) t += "\n" + u;
  uwagi_.clear();
  Powiadomienie(t);
}

void PlanImportowania::uwagaImportu(const std::string& tekst) {
  if (std::find(uwagi_.begin(), uwagi_.end(), tekst) == uwagi_.end()) uwagi_.push_back(tekst);
}

void PlanImportowania::zakonczImportowanie(long nCount, Okno* oOkno, const std::string& wstep) {
  if (nCount > 0 && WorkSpace) {
    KontekstZbioru k;
    WorkSpace->wybierz();
    for (int64_t id : wierszeImportu_) {
      DbGoto(static_cast<long>(id));
      if (Eof() || !RekordIstnieje()) continue;
      if (!RECLOCK()) continue;  // in use elsewhere: left as it is
      try {
        for (const char* n : {"NAZWA_SKR", "NAZWA_PEL", "NIP"}) {
          std::string t = FieldGet(n).tekstLub("");
          std::string nowy = bezPodzialowWierszy(t);
          if (Lower(AllTrim(nowy)) == "brak") nowy.clear();
          if (nowy != t) FieldPut(n, Wartosc(nowy));
        }
        if (pustyWiersz()) {
          USUNREKORD();
          --nCount;
        } else if (const std::string b = pierwszaCzesc() ? brakiDokumentu() : std::string(); !b.empty()) {
          // What a document lacks is said once, of its first part.
          uwagaImportu(b);
        }
        RECUNLOCK();
      } catch (const BladWykonania& e) {
        Diagnostyka::raportujBlad(e);
        RECUNLOCK();
      }
    }
  }
  wierszeImportu_.clear();
  if (oOkno) oOkno->destroy();
  powiadomienie(std::max(nCount, 0L), wstep);
  if (Przegladarka_) Przegladarka_->skoczNaPoczatek();
}
