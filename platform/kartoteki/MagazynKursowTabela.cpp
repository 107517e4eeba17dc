/*
 * Stores exchange rates in the KURSY table and finds them by source, currency and date. Saving
 * keeps one row per such key, inside a transaction; the two dated searches share a helper and
 * differ in direction. The last function installs this store for Kursy.
 */
#include "MagazynKursowTabela.h"

#include "platform/Funkcje.h"

namespace {
// Takes only the first row of the result, so the query's ORDER BY decides which rate is returned;
// no row gives nullopt.
std::optional<KursWaluty> pierwszy(std::string_view zapytanie, std::vector<Wartosc> w) {
  KontekstZbioru k;
  std::optional<KursWaluty> r;
  if (XQL(zapytanie, std::move(w)))
    r = KursWaluty{AllTrim(FieldGet("ZRODLO").tekst()), AllTrim(FieldGet("WALUTA").tekst()), FieldGet("DATA").data(),
                   AllTrim(FieldGet("NUMER").tekst()), FieldGet("KURS").liczba()};
  XQLCLOSE();
  return r;
}
std::string kod(std::string_view t) { return Upper(AllTrim(t)); }
}  // namespace

std::vector<KursWaluty> MagazynKursowTabela::lista(std::string_view waluta) {
  KontekstZbioru k;
  std::vector<KursWaluty> w;
  std::string kw = kod(waluta);
  // A blank currency lists every rate.
  bool b = kw.empty() ? XQL("FROM KURSY ORDER BY WALUTA, DATA") : XQL("FROM KURSY WHERE WALUTA={1} ORDER BY WALUTA, DATA", Wartosc(kw));
  for (; b; b = XQLNEXT())
    w.push_back({AllTrim(FieldGet("ZRODLO").tekst()), AllTrim(FieldGet("WALUTA").tekst()), FieldGet("DATA").data(),
                 AllTrim(FieldGet("NUMER").tekst()), FieldGet("KURS").liczba()});
  XQLCLOSE();
  return w;
}

void MagazynKursowTabela::zapisz(const std::vector<KursWaluty>& kursy) {
  KontekstZbioru k;
  TransakcjaDanych t;
  OTWORZZBIOR("KURSY");
  for (const auto& x : kursy) {
    // A rate already stored for that source, currency and day is overwritten, number included.
    UstawFiltrSQL("ZRODLO={1} AND WALUTA={2} AND DATA={3}", {Wartosc(kod(x.zrodlo)), Wartosc(kod(x.waluta)), Wartosc(x.data)});
    DbGoTop();
    bool ok = Eof() ? RECAPPEND() : FORCERECLOCK();
    if (!ok) {
      ZamknijZbior();
      // Leaves before the transaction is confirmed, even if earlier rates of the list were already
      // written.
      throw BladWykonania("Nie można zapisać kursów walut – tabela kursów jest używana na innym stanowisku.");
    }
    FieldPut("ZRODLO", kod(x.zrodlo));
    FieldPut("WALUTA", kod(x.waluta));
    FieldPut("DATA", x.data);
    FieldPut("NUMER", x.numer);
    FieldPut("KURS", x.kurs);
    RECUNLOCK();
  }
  // Drops the filter left by the last rate before the table is closed.
  UstawFiltrSQL("");
  DbCommit();
  ZamknijZbior();
  t.zatwierdz();
}

std::optional<KursWaluty> MagazynKursowTabela::ostatniDo(std::string_view zrodlo, std::string_view waluta, const Data& d) {
  // Descending order puts the nearest earlier day first: with rates of the 3rd and the 5th, asking
  // for the 4th gives the 3rd.
  return pierwszy("FROM KURSY WHERE ZRODLO={1} AND WALUTA={2} AND DATA<={3} ORDER BY DATA DESC",
                  {Wartosc(kod(zrodlo)), Wartosc(kod(waluta)), Wartosc(d)});
}

std::optional<KursWaluty> MagazynKursowTabela::pierwszyOd(std::string_view zrodlo, std::string_view waluta, const Data& d) {
  // The mirror search: for the same 4th it gives the 5th; a rate of the day itself matches both.
  return pierwszy("FROM KURSY WHERE ZRODLO={1} AND WALUTA={2} AND DATA>={3} ORDER BY DATA",
                  {Wartosc(kod(zrodlo)), Wartosc(kod(waluta)), Wartosc(d)});
}

size_t MagazynKursowTabela::ile() const {
  KontekstZbioru k;
  size_t n = 0;
  // Counts by stepping through every row, so the cost grows with the table.
  for (bool b = XQL("FROM KURSY"); b; b = XQLNEXT()) ++n;
  XQLCLOSE();
  return n;
}

void UzyjKursowFirmy() { Kursy::ustawMagazyn(std::make_shared<MagazynKursowTabela>()); }
