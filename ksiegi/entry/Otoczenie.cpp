#include "Otoczenie.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace {
OtoczenieKsiegowe gDomyslne;
OtoczenieKsiegowe* gBiezace = nullptr;

// A class method of a host class when that class is loaded and has it.
const MetodaKlasy* metodaKlasy(const char* klasa, const char* metoda, Klasa*& k) {
  k = Rejestr::instancja().klasa(klasa);
  return k ? k->metodaKlasy(metoda) : nullptr;
}
}  // namespace

OtoczenieKsiegowe& Otoczenie() { return gBiezace ? *gBiezace : gDomyslne; }
void UstawOtoczenie(OtoczenieKsiegowe* o) { gBiezace = o; }

bool OtoczenieKsiegowe::pkpir() {
  ObiektPtr f = Host().obiekt("oFirma");
  return f && f->wyslij("pkpir").logicznaLub(false);
}

bool OtoczenieKsiegowe::prowadziKsiege() {
  ObiektPtr f = Host().obiekt("oFirma");
  return pkpir() || (f && f->wyslij("powrotNaPKPiR").logicznaLub(false));
}

int OtoczenieKsiegowe::kolumnaKsiazki(const Wartosc& ksiega) {
  Klasa* k = nullptr;
  if (const MetodaKlasy* m = metodaKlasy("FunkcjeKsiegowe", "kolumnaKsiazki", k)) {
    const Wartosc a[] = {ksiega};
    return (*m)(*k, a).calkowitaLub(0);
  }
  return ksiega.calkowitaLub(0);
}

std::vector<int> OtoczenieKsiegowe::dostepneLata() {
  Klasa* k = nullptr;
  std::vector<int> w;
  if (const MetodaKlasy* m = metodaKlasy("DaneRoczne", "DostepneLata", k)) {
    Wartosc t = (*m)(*k, {});
    if (t.jestTablica())
      for (const Wartosc& r : t.tablica()) w.push_back(r.calkowitaLub(0));
  } else if (!Host().KatalogKorzenia().empty() && SaDaneFirmy(Host().KatalogKorzenia())) {
    w = LataFirmy();
  }
  std::sort(w.begin(), w.end());
  return w;
}

Data OtoczenieKsiegowe::dataZamkniecia() {
  if (ObiektPtr u = Host().obiekt("oUstawieniaFirmy")) return u->wyslij("ZAMK_DATA").dataLub();
  Data d;
  if (XQL("FROM USTAW")) d = FieldGet("ZAMK_DATA").dataLub();
  XQLCLOSE();
  return d;
}

bool OtoczenieKsiegowe::zapiszDateZamkniecia(const Data& d) {
  if (ObiektPtr u = Host().obiekt("oUstawieniaFirmy")) {
    const Wartosc a[] = {Wartosc("ZAMK_DATA"), Wartosc(d)};
    Wartosc w = u->wyslij("zapisz", a);
    return w.logicznaLub(true);
  }
  // Without the host's settings object: the one settings row of USTAW.
  KontekstZbioru kontekst;
  OTWORZZBIOR("USTAW");
  bool blokada = Eof() ? RECAPPEND() : RECLOCK();
  if (blokada) {
    FieldPut("ZAMK_DATA", d);
    RECUNLOCK();
  }
  ZamknijZbior();
  return blokada;
}

int OtoczenieKsiegowe::iloscOkien(const Okno* pomin) {
  if (ObiektPtr g = Host().obiekt("GOkno")) return g->wyslij("IloscOkien").calkowitaLub(0);
  int n = 0;
  for (Okno* o : Okno::otwarte())
    if (o != pomin) ++n;
  return n;
}

void OtoczenieKsiegowe::zamknijOkna(const Okno* pomin) {
  if (ObiektPtr g = Host().obiekt("GOkno")) {
    g->wyslij("ZamknijOkna");
    return;
  }
  for (Okno* o : Okno::otwarte())
    if (o != pomin && o->status() == 1) o->anuluj();
}

Liczba OtoczenieKsiegowe::udzialSprzedazy(int rok) {
  ObiektPtr s = KlasaONazwie("SprzedazMieszana").nowy(std::vector<Wartosc>{rok});
  s->wyslij("obliczUdzial");
  return s->wyslij("nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem").liczbaLub(100);
}
