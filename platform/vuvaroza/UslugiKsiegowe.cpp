#include "UslugiKsiegowe.h"

#include "StawkiVAT.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/pola/Wybor.h"

// ---- automatic posting

namespace {
RejestracjaTabeli tabelaRegul({"KSIEGAUTO", ZakresTabeli::Firma,
                               {{"ID", 'N', 10, 0}, {"SYMBOL", 'C', 10, 0}, {"NAZWA_SKR", 'C', 30, 0}, {"KONTO", 'C', 20, 0},
                                {"KONTO_ROZ", 'C', 20, 0}, {"OPIS", 'C', 120, 0}},
                               {{1, {"SYMBOL", "NAZWA_SKR"}}}});

// The rule for the partner before the symbol's general rule.
std::string regula(std::string_view symbol, std::string_view kontrahent, const char* pole) {
  std::string s = Upper(AllTrim(symbol)), k = AllTrim(kontrahent);
  std::string ogolna, szczegolna;
  KontekstZbioru kz;
  for (bool b = XQL("FROM KSIEGAUTO WHERE SYMBOL={1}", {Wartosc(s)}); b; b = XQLNEXT()) {
    std::string n = AllTrim(FieldGet("NAZWA_SKR").tekstLub(""));
    std::string v = AllTrim(FieldGet(pole).tekstLub(""));
    if (n.empty()) ogolna = v;
    else if (!k.empty() && Upper(n) == Upper(k)) szczegolna = v;
  }
  XQLCLOSE();
  return !szczegolna.empty() ? szczegolna : ogolna;
}
}  // namespace

void KsiegowanieAutomatyczne::zapisz(const RegulaKsiegowania& r) {
  std::string s = Upper(AllTrim(r.symbol));
  KontekstZbioru k;
  OTWORZZBIOR("KSIEGAUTO");
  UstawFiltrSQL("SYMBOL={1} AND NAZWA_SKR={2}", {Wartosc(s), Wartosc(AllTrim(r.kontrahent))});
  DbGoTop();
  if (!(Eof() ? RECAPPEND() : RECLOCK())) {
    ZamknijZbior();
    throw BladWykonania("Nie można zapisać reguły księgowania – rekord jest używany na innym stanowisku.");
  }
  FieldPut("SYMBOL", s);
  FieldPut("NAZWA_SKR", AllTrim(r.kontrahent));
  FieldPut("KONTO", r.konto);
  FieldPut("KONTO_ROZ", r.kontoRozrachunkow);
  FieldPut("OPIS", r.opis);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

std::string KsiegowanieAutomatyczne::ksiegowanie(std::string_view symbol, std::string_view kontrahent) {
  std::string w = regula(symbol, kontrahent, "KONTO");
  if (w.empty() && !AllTrim(kontrahent).empty())
    if (auto k = KartotekaKlientow::znajdz(kontrahent)) w = k->konto;
  return w;
}

std::string KsiegowanieAutomatyczne::rozrachunki(std::string_view symbol, std::string_view kontrahent) {
  return regula(symbol, kontrahent, "KONTO_ROZ");
}

std::string KsiegowanieAutomatyczne::opisZdarzenia(std::string_view symbol, std::string_view kontrahent) {
  std::string w = regula(symbol, kontrahent, "OPIS");
  if (w.empty() && !AllTrim(kontrahent).empty())
    if (auto k = KartotekaKlientow::znajdz(kontrahent)) w = k->zdarzenie;
  return w;
}

// ---- years

std::vector<int> DaneRoczne::DostepneLata() { return LataFirmy(); }

bool DaneRoczne::istnieje(int rok) {
  for (int r : DostepneLata())
    if (r == rok) return true;
  return false;
}

std::optional<int> DaneRoczne::WybierzRok(int od, int doRoku, const std::string& tytul) {
  std::vector<std::pair<std::string, Wartosc>> lata;
  for (int r : DostepneLata())
    if ((od <= 0 || r >= od) && (doRoku <= 0 || r <= doRoku)) lata.emplace_back(std::to_string(r), Wartosc(r));
  if (lata.empty()) return std::nullopt;
  if (lata.size() == 1) return lata.front().second.calkowitaLub(0);
  Wartosc w = WybierzZListy(nullptr, tytul.empty() ? "Wybierz rok obrachunkowy" : tytul, lata, od > 0 ? Wartosc(od) : lata.back().second);
  if (w.nil()) return std::nullopt;
  return w.calkowitaLub(0);
}

void DaneRoczne::utworz(int rok) {
  if (rok < 1990 || rok > 2999) throw BladWykonania("Nieprawidłowy rok księgowy: " + std::to_string(rok) + ".");
  if (istnieje(rok)) throw BladWykonania("Dane roku księgowego " + std::to_string(rok) + " już istnieją.");
  auto lata = DostepneLata();
  int poprzedni = 0;
  for (int r : lata)
    if (r < rok) poprzedni = r;
  auto katalog = Host().KatalogKorzenia();
  // On DBF storage this makes the year's folder and its tables.
  OtworzDaneFirmy(katalog, rok);
  KontekstZbioru k;
  TransakcjaDanych t;
  int fz = 0;
  if (poprzedni > 0 && XQL("FROM FIRMA WHERE ROK={1}", poprzedni)) fz = WybranyObszar();
  int f = OTWORZZBIOR("FIRMA");
  if (!RECAPPEND()) {
    ZamknijZbior();
    if (fz) XQLCLOSE();
    throw BladWykonania("Nie można założyć roku " + std::to_string(rok) + " – tabela FIRMA jest używana na innym stanowisku.");
  }
  if (fz) XDLCOPYRECORD(fz, f);
  FieldPut("ROK", rok);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  if (fz) XQLCLOSE();
  // The chart of accounts goes on into the new year.
  if (poprzedni > 0) {
    int zr = OTWORZZBIOR((Host().katalogRoku(poprzedni) / "KONTA").string());
    int cel = OTWORZZBIOR((Host().katalogRoku(rok) / "KONTA").string());
    WybierzObszar(zr);
    UstawFiltrSQL("ROK={1}", {Wartosc(poprzedni)});
    for (DbGoTop(); !Eof(); DbSkip()) {
      COPYRECORD(zr, cel);
      WybierzObszar(cel);
      FieldPut("ROK", rok);
      WybierzObszar(zr);
    }
    DbCommit();
    ZamknijZbior(cel);
    ZamknijZbior(zr);
  }
  t.zatwierdz();
}

bool KontoKsiegoweStruktura::struktura() {
  if (PoleIstnieje("NSP_OGOL") && FieldGet("NSP_OGOL").logicznaLub(false)) return false;
  return !(PoleIstnieje("OZN_VAT") && Upper(AllTrim(FieldGet("OZN_VAT").tekstLub(""))) == "FP");
}
