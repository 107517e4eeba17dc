/*
 * Answers questions about the company's book, years, closing date and windows by passing each to
 * the part of the program that owns it. Callers go through Otoczenie(), which gives the default
 * object unless UstawOtoczenie has put another in its place, so overriding the virtual methods
 * replaces the sources.
 */
#include "Otoczenie.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {
OtoczenieKsiegowe gDomyslne;
// Not owned: an object installed here must live until it is replaced or nullptr is set.
OtoczenieKsiegowe* gBiezace = nullptr;

// The host's settings object, or one over the opened company's USTAW when
// the host has not published it (it keeps no state of its own).
std::shared_ptr<UstawieniaFirmy> ustawienia() {
  auto u = BiezaceUstawieniaFirmy();
  return u ? u : std::make_shared<UstawieniaFirmy>();
}
}  // namespace

OtoczenieKsiegowe& Otoczenie() { return gBiezace ? *gBiezace : gDomyslne; }
void UstawOtoczenie(OtoczenieKsiegowe* o) { gBiezace = o; }

// Without the host's company object nothing says the company keeps the book.
bool OtoczenieKsiegowe::pkpir() { return UstawieniaFirmyRoku::wczytaj().ksiega; }

bool OtoczenieKsiegowe::prowadziKsiege() {
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  return u.ksiega || u.powrotNaKsiege;
}

int OtoczenieKsiegowe::kolumnaKsiazki(const Wartosc& ksiega) { return FunkcjeKsiegowe::kolumnaKsiazki(ksiega.calkowitaLub(0)); }

std::vector<int> OtoczenieKsiegowe::dostepneLata() {
  // Without a root folder holding company data the list is empty, and DaneRoczne is not asked.
  if (Host().KatalogKorzenia().empty() || !SaDaneFirmy(Host().KatalogKorzenia())) return {};
  std::vector<int> w = DaneRoczne::DostepneLata();
  std::sort(w.begin(), w.end());
  return w;
}

Data OtoczenieKsiegowe::dataZamkniecia() { return ustawienia()->pole("ZAMK_DATA").dataLub(); }

bool OtoczenieKsiegowe::zapiszDateZamkniecia(const Data& d) { return ustawienia()->zapisz("ZAMK_DATA", Wartosc(d)); }

int OtoczenieKsiegowe::iloscOkien(const Okno* pomin) {
  // The host's object gets no `pomin`; only the count below leaves the asking dialog out.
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
  // Only other windows whose status is 1 are cancelled; the rest stay open.
  for (Okno* o : Okno::otwarte())
    if (o != pomin && o->status() == 1) o->anuluj();
}
