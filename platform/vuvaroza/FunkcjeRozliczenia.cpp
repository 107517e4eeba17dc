#include "FunkcjeRozliczenia.h"

#include "DaneFirmy.h"
#include "Kursy.h"
#include "StawkiVAT.h"
#include "UslugiKsiegowe.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::tekst;
int rokLub(int rok) { return rok > 0 ? rok : RokKsiegowy(); }
}  // namespace

DokumentRozliczenia FunkcjeRozliczenia::biezacy() {
  return {tekst("UID"), tekst("NAZWA_SKR"), tekst("NUMER_DOK"), pole("DATA").dataLub()};
}

long long FunkcjeRozliczenia::usunZaplaty(const DokumentRozliczenia& d, int rok) {
  rok = rokLub(rok);
  long long n = 0;
  if (!d.uid.empty()) n += XQLDELETE("FROM ZAPLATK WHERE ROK={1} AND UID={2}", {Wartosc(rok), Wartosc(d.uid)});
  // Payments entered before documents had identifiers are found by the document's key.
  if (!d.numerDok.empty())
    n += XQLDELETE("FROM ZAPLATK WHERE ROK={1} AND UID={2} AND NAZWA_SKR={3} AND NUMER_DOK={4} AND DATA_DOK={5}",
                   {Wartosc(rok), Wartosc(""), Wartosc(d.nazwaSkr), Wartosc(d.numerDok), Wartosc(d.dataDok)});
  return n;
}

long long FunkcjeRozliczenia::UsunZaplateDoDokumentu(int rok) { return usunZaplaty(biezacy(), rok); }

bool FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(int rok) {
  int rodzaj = pole("ROZL_TYP").calkowitaLub(0);
  Liczba kwota = pole("WARTOSC_Z").liczbaLub(Liczba(0));
  if ((rodzaj != 1 && rodzaj != 2) || kwota.zero()) return false;
  DokumentRozliczenia d = biezacy();
  Data termin = pole("TERMIN_P").dataLub();
  return dopiszZaplate(d, rok, termin.pusta() ? d.dataDok : termin, kwota, tekst("WALUTA"), rodzaj);
}

bool FunkcjeRozliczenia::dopiszZaplate(const DokumentRozliczenia& d, int rok, const Data& data, const Liczba& kwota,
                                       const std::string& waluta, int rodzaj) {
  KontekstZbioru k;
  OTWORZZBIOR("ZAPLATK");
  if (!RECAPPEND()) {
    ZamknijZbior();
    Niepowodzenie("Nie można zapisać zapłaty do dokumentu " + d.numerDok + " – rekord jest używany na innym stanowisku.");
    return false;
  }
  FieldPut("ROK", rokLub(rok));
  FieldPut("UID", d.uid);
  FieldPut("NAZWA_SKR", d.nazwaSkr);
  FieldPut("NUMER_DOK", d.numerDok);
  FieldPut("DATA_DOK", d.dataDok);
  FieldPut("DATA", data);
  FieldPut("KWOTA", kwota);
  FieldPut("WALUTA", waluta);
  FieldPut("RODZAJ", rodzaj);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  return true;
}

std::vector<Zaplata> FunkcjeRozliczenia::zaplaty(const DokumentRozliczenia& d, int rok) {
  std::vector<Zaplata> w;
  KontekstZbioru k;
  bool b = d.uid.empty() ? XQL("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4} ORDER BY DATA",
                               {Wartosc(rokLub(rok)), Wartosc(d.nazwaSkr), Wartosc(d.numerDok), Wartosc(d.dataDok)})
                         : XQL("FROM ZAPLATK WHERE ROK={1} AND UID={2} ORDER BY DATA", {Wartosc(rokLub(rok)), Wartosc(d.uid)});
  for (; b; b = XQLNEXT())
    w.push_back({FieldGet("DATA").dataLub(), FieldGet("KWOTA").liczbaLub(Liczba(0)), AllTrim(FieldGet("WALUTA").tekstLub(""))});
  XQLCLOSE();
  return w;
}

Liczba FunkcjeRozliczenia::wartoscRozrachunku(bool wWalucie) {
  ZrodloPol* z = DomyslneZrodloPol();
  return z ? wartoscRozrachunkuDokumentu(*z, wWalucie) : Liczba(0);
}

Liczba FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(ZrodloPol& dokument, bool wWalucie) {
  auto pole = [&dokument](std::string_view n) { return PoleWiersza::pole(dokument, n); };
  // A sales invoice of the sales module keeps its gross both in złoty and in its own currency.
  if (!PoleWiersza::jest(dokument, "BRUTTO") && PoleWiersza::jest(dokument, "WARTOSC_FW"))
    return pole(wWalucie ? "WARTOSC_FW" : "WARTOSC_F").liczbaLub(Liczba(0));
  Liczba brutto = pole("BRUTTO").liczbaLub(Liczba(0));
  std::string waluta = PoleWiersza::tekst(dokument, "WALUTA");
  Liczba kurs = pole("KURS").liczbaLub(Liczba(0));
  auto wWalucieDokumentu = [&](const Liczba& zl) { return wWalucie && Waluta::obca(waluta) ? Kursy::przeliczOdwrotnie(zl, kurs, waluta) : zl; };
  if (const auto f = DaneFirmy(); f && f->vatPodlegaRozrachunkowi) {
    const Data doDnia = f->vatPodlegaRozrachunkowiDoDnia;
    const Data dok = pole("DATA").dataLub();
    if (doDnia.pusta() || dok <= doDnia) return wWalucieDokumentu(brutto);
  }
  int typ = pole("TYP_FAKT").calkowitaLub(0), rejestr = pole("REJESTR").calkowitaLub(0);
  if (rejestr == 0) return wWalucieDokumentu(brutto);
  // The buyer settles the VAT with the office himself: only the net is owed to the seller.
  if (TypyTransakcji::odwrotneObciazenie(typ, rejestr) || TypyTransakcji::importUslug(typ, rejestr) ||
      TypyTransakcji::WewnatrzwspolnotoweNabycieTowarow(typ, rejestr) ||
      TypyTransakcji::wewnatrzwspolnotoweNabycieSrodkaTransportu(typ, rejestr) ||
      TypyTransakcji::wewnatrzwspolnotoweNabyciePaliwSilnikowych(typ, rejestr))
    return wWalucieDokumentu(StawkiVAT::FieldTotalNetto(dokument));
  // The rate slots of such a document hold amounts in its currency.
  if (TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typ)) {
    Liczba w = StawkiVAT::FieldTotalBrutto(dokument);
    return wWalucie || Waluta::krajowa(waluta) ? w : Kursy::przelicz(w, kurs, waluta);
  }
  return wWalucieDokumentu(brutto);
}

Liczba FunkcjeRozliczenia::doZaplaty(int rok, const Data& przed) {
  if (rok <= 0) rok = pole("ROK").calkowitaLub(0);
  return wartoscRozrachunkuWWalucie() - zaplaconoWWalucie(rok, przed);
}

std::string FunkcjeRozliczenia::walutaDokumentu(int rok, std::string_view nazwaSkr, std::string_view numerDok, const Data& dataDok) {
  rok = rokLub(rok);
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    KontekstZbioru k;
    std::string w;
    bool jest = false;
    if (XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
            {Wartosc(rok), Wartosc(std::string(nazwaSkr)), Wartosc(std::string(numerDok)), Wartosc(dataDok)})) {
      jest = true;
      w = AllTrim(FieldGet("WALUTA").tekstLub(""));
    }
    XQLCLOSE();
    if (jest) return Waluta::krajowa(w) ? "" : Upper(w);
  }
  return "";
}

Liczba FunkcjeRozliczenia::wartoscRozrachunkuWWalucie() { return wartoscRozrachunku(true); }

Liczba FunkcjeRozliczenia::zaplaconoWWalucie(int rok, const Data& przed) {
  std::string waluta = tekst("WALUTA");
  Liczba kurs = PoleIstnieje("KURS") ? FieldGet("KURS").liczbaLub(Liczba(0)) : Liczba(0);
  Liczba suma(0);
  for (const Zaplata& z : zaplaty(biezacy(), rok)) {
    if (!przed.pusta() && !(z.data < przed)) continue;
    if (RownyBezWielkosci(z.waluta, waluta) || (Waluta::krajowa(z.waluta) && Waluta::krajowa(waluta))) {
      suma += z.kwota;
    } else if (Waluta::krajowa(z.waluta)) {
      // A payment in złoty on a document in another currency: at the document's rate, never added as it stands.
      if (kurs.znak() == 0) throw BladWykonania("Dokument " + tekst("NUMER_DOK") + " w walucie " + waluta + " nie ma kursu, a ma zapłatę w złotych.");
      suma += Kursy::przeliczOdwrotnie(z.kwota, kurs, waluta);
    } else {
      throw BladWykonania("Dokument " + tekst("NUMER_DOK") + " w walucie " + (waluta.empty() ? "PLN" : waluta) +
                          " ma zapłatę w innej walucie obcej (" + z.waluta + ").");
    }
  }
  return suma;
}
