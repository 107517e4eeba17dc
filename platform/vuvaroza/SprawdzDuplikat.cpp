#include "SprawdzDuplikat.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "NIP.h"
#include "platform/funkcje/dane/ZachowaneOdczyty.h"
#include "platform/Funkcje.h"
#include "platform/runtime/Adaptery.h"

std::string SprawdzDuplikat::kluczNumeru(std::string_view numer) {
  // "FV 1/03", "fv-1/03" and "FV/01/03" are one number: letters and the
  // values of the digit groups count, blanks, punctuation and leading zeros not.
  std::string w, grupa;
  auto domknij = [&] {
    size_t p = grupa.find_first_not_of('0');
    w += '#';
    w += p == std::string::npos ? std::string("0") : grupa.substr(p);
    grupa.clear();
  };
  std::string u = Upper(std::string(numer));
  for (char c : u) {
    if (c >= '0' && c <= '9') {
      grupa += c;
      continue;
    }
    if (!grupa.empty()) domknij();
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) w += c;
  }
  if (!grupa.empty()) domknij();
  return w;
}

void SprawdzDuplikat::uzpelnijZDB(int rok, const std::string& tabela, long rekord) {
  zBazy_ = true;
  rok_ = rok;
  tabela_ = WielkieAscii(AllTrim(tabela));
  KatalogTabel::instancja().definicja(tabela_);
  rekord_ = rekord;
  KontekstZbioru k;
  if (XQL("FROM " + tabela_ + " WHERE ID={1}", {Wartosc(static_cast<long long>(rekord))})) {
    uid_ = AllTrim(FieldGet("UID").tekstLub(""));
    numer_ = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    kontrahent_ = Upper(AllTrim(FieldGet("NAZWA_SKR").tekstLub("")));
    nip_ = NIP::normalizuj(AllTrim(FieldGet("NIP_KOD").tekstLub("")) + AllTrim(FieldGet("NIP").tekstLub("")));
  } else {
    uid_ = numer_ = kontrahent_ = nip_ = "";
  }
  XQLCLOSE();
}

namespace {
// The year's document numbers of a table by their key, kept while a run
// keeps its reads: a document entered after another passes over the year
// once, then reads only the records appended since. Past `kMaks` records
// nothing is kept (memory stays flat) and the storage is asked as before.
class NumeryRoku {
 public:
  static constexpr size_t kMaks = 200000;
  explicit NumeryRoku(uint64_t stan = 0) : stan_(stan) {}
  // The records of `rok` in `tabela` whose number has the key, or nothing
  // when no run keeps its reads.
  static std::optional<std::vector<long>> dokumentow(const std::string& tabela, int rok, const std::string& klucz) {
    thread_local std::map<std::pair<std::string, int>, NumeryRoku> wszystkie;
    const uint64_t s = StanZachowanychOdczytowPozaDopisaniem(tabela);
    if (!s) {
      wszystkie.clear();
      return std::nullopt;
    }
    NumeryRoku& n = wszystkie[{tabela, rok}];
    // A year too large to keep is asked for to the end of the run.
    if (n.zaDuzy_) return std::nullopt;
    if (n.stan_ != s) n = NumeryRoku{s};
    if (!n.dopisane(tabela, rok)) {
      n = NumeryRoku{s};
      n.zaDuzy_ = true;
      return std::nullopt;
    }
    auto it = n.wgKlucza_.find(klucz);
    return it == n.wgKlucza_.end() ? std::vector<long>{} : it->second;
  }

 private:
  // Reads the records above the last one read (when the table was written
  // since); false past kMaks.
  bool dopisane(const std::string& tabela, int rok) {
    const uint64_t zapisy = StanZachowanychOdczytow(tabela);
    if (zapisy == zapisy_) return true;
    KontekstZbioru k;
    for (bool b = XQL("SELECT ID, NUMER_DOK FROM " + tabela + " WHERE ROK={1} AND ID>{2}", {Wartosc(rok), Wartosc(static_cast<long long>(ostatni_))}); b;
         b = XQLNEXT()) {
      const long id = XqlRecNo();
      wgKlucza_[SprawdzDuplikat::kluczNumeru(AllTrim(FieldGet("NUMER_DOK").tekstLub("")))].push_back(id);
      ostatni_ = std::max(ostatni_, id);
      if (++rekordow_ > kMaks) break;
    }
    XQLCLOSE();
    zapisy_ = zapisy;
    return rekordow_ <= kMaks;
  }
  uint64_t stan_, zapisy_ = 0;
  bool zaDuzy_ = false;
  long ostatni_ = 0;
  size_t rekordow_ = 0;
  std::unordered_map<std::string, std::vector<long>> wgKlucza_;
};
}  // namespace

void SprawdzDuplikat::sprawdz() {
  aDuplikaty.clear();
  aPowtorzony.clear();
  if (!zBazy_) {
    rok_ = nRok;
    tabela_ = WielkieAscii(AllTrim(cTabela));
    rekord_ = nRekord;
    numer_ = AllTrim(cNumerDokumentu);
    kontrahent_ = Upper(AllTrim(cKontrahent));
    nip_ = NIP::normalizuj(AllTrim(cNIPKod) + AllTrim(cNIP));
  }
  std::string klucz = kluczNumeru(numer_);
  if (klucz.empty() || (kontrahent_.empty() && nip_.empty())) return;
  // A number of the same key holds its digit groups in their order, each
  // perhaps after zeros: the storage passes over the year's other documents.
  std::string wzor = "%";
  for (size_t i = 0; (i = klucz.find('#', i)) != std::string::npos;) {
    const size_t j = klucz.find_first_not_of("0123456789", ++i);
    wzor += klucz.substr(i, j == std::string::npos ? std::string::npos : j - i) + "%";
    i = j == std::string::npos ? klucz.size() : j;
  }
  std::vector<Pozycja> grupa;
  for (const char* t : {"DZIENNIK", "WPISY"}) {
    const long ten = tabela_ == t ? rekord_ : -1;
    // The current row of the query: the document itself, or one that repeats it.
    auto rozpatrz = [&] {
      long id = XqlRecNo();
      bool jest = id == ten;
      if (!jest) {
        if (kluczNumeru(AllTrim(FieldGet("NUMER_DOK").tekstLub(""))) != klucz) return;
        if (!aCzesci.empty() &&
            std::find(aCzesci.begin(), aCzesci.end(), AllTrim(FieldGet("UID").tekstLub(""))) != aCzesci.end())
          return;
        std::string nip = NIP::normalizuj(AllTrim(FieldGet("NIP_KOD").tekstLub("")) + AllTrim(FieldGet("NIP").tekstLub("")));
        bool zgodny = !nip.empty() && !nip_.empty() ? nip == nip_ : Upper(AllTrim(FieldGet("NAZWA_SKR").tekstLub(""))) == kontrahent_;
        if (!zgodny) return;
      }
      Pozycja p{rok_, t, id, AllTrim(FieldGet("UID").tekstLub(""))};
      if (!jest) {
        Data d = FieldGet("DATA").dataLub();
        aPowtorzony.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + (d.pusta() ? std::string() : " z dnia " + d.dtoc()) + ", " +
                              AllTrim(FieldGet("NAZWA_SKR").tekstLub("")) + ", " +
                              Zaokraglij(FieldGet("BRUTTO").liczbaLub(0), 2).format(2, true, ',') + " zł (" +
                              (std::string(t) == "DZIENNIK" ? "zaksięgowany" : "wprowadzony") + ")");
      }
      if (jest) grupa.insert(grupa.begin(), p);
      else grupa.push_back(p);
    };
    KontekstZbioru k;
    if (auto numery = NumeryRoku::dokumentow(t, rok_, klucz)) {
      // Only the rows of the same key (and the document itself) are read again.
      if (ten > 0) numery->push_back(ten);
      std::sort(numery->begin(), numery->end());
      numery->erase(std::unique(numery->begin(), numery->end()), numery->end());
      for (long id : *numery) {
        if (XQL(std::string("FROM ") + t + " WHERE ROK={1} AND ID={2}", {Wartosc(rok_), Wartosc(static_cast<long long>(id))})) rozpatrz();
        XQLCLOSE();
      }
      continue;
    }
    for (bool b = XQL(std::string("FROM ") + t + " WHERE ROK={1} AND (ID={2} OR NUMER_DOK LIKE {3})",
                      {Wartosc(rok_), Wartosc(static_cast<long long>(ten)), Wartosc(wzor)});
         b; b = XQLNEXT())
      rozpatrz();
    XQLCLOSE();
  }
  if (grupa.size() >= 2) aDuplikaty = std::move(grupa);
}

// A duplicate as the text code reads it: {year, table, record, UID}.
template <>
struct KonwersjaWyniku<SprawdzDuplikat::Pozycja> {
  static Wartosc z(const SprawdzDuplikat::Pozycja& p) {
    return Wartosc::tablica({Wartosc(p.rok), Wartosc(p.tabela), Wartosc(static_cast<long long>(p.rekord)), Wartosc(p.uid)});
  }
};

namespace {
Rejestracja<SprawdzDuplikat> rSprawdzDuplikat("SprawdzDuplikat", "", "Vuvaroza", [](Definicja<SprawdzDuplikat>& d) {
  using S = SprawdzDuplikat;
  d.konstruktor<>()
      .metoda("uzpelnijZDB", &S::uzpelnijZDB, odpowiadaSoba)
      .metoda("sprawdz", &S::sprawdz, odpowiadaSoba)
      .pole("nRok", &S::nRok)
      .pole("cTabela", &S::cTabela)
      .pole("nRekord", &S::nRekord)
      .pole("cNumerDokumentu", &S::cNumerDokumentu)
      .pole("dDataDokumentu", &S::dDataDokumentu)
      .pole("cKontrahent", &S::cKontrahent)
      .pole("cKontrahentNazwaPelna", &S::cKontrahentNazwaPelna)
      .pole("cNIP", &S::cNIP)
      .pole("cNIPKod", &S::cNIPKod)
      .pole("nRazem", &S::nRazem)
      .odczyt("aPowtorzony", &S::aPowtorzony)
      .odczyt("aDuplikaty", &S::aDuplikaty);
});
}  // namespace
