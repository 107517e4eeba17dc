#include "UslugiKsiegowe.h"

#include "StawkiVAT.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Wybor.h"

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
      // Refused while another workstation holds the new year's chart whole: nothing of the year is kept.
      if (!COPYRECORD(zr, cel))
        throw BladWykonania("Nie można założyć roku " + std::to_string(rok) + " – tabela KONTA jest używana na innym stanowisku.");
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
