#pragma once
// What the settings pages and the period windows need from the host and the
// accounting basics: whether the company keeps the book, book columns of
// accounts, the years with data, the period lock and the host's other
// windows. By default each is asked of the host's
// object or class by name (oFirma, oUstawieniaFirmy, GOkno, FunkcjeKsiegowe,
// DaneRoczne) and, where the host has none, of the
// company's tables and the window framework; tests put their own in place.
#include <vector>

#include "platform/Rdzen.h"

class OtoczenieKsiegowe {
 public:
  virtual ~OtoczenieKsiegowe() = default;
  // oFirma:pkpir: the company keeps the revenue-and-expense book.
  virtual bool pkpir();
  // oFirma:pkpir or oFirma:powrotNaPKPiR.
  virtual bool prowadziKsiege();
  // FunkcjeKsiegowe():kolumnaKsiazki(KSIEGA).
  virtual int kolumnaKsiazki(const Wartosc& ksiega);
  // DaneRoczne():DostepneLata(), ascending.
  virtual std::vector<int> dostepneLata();
  // oUstawieniaFirmy:ZAMK_DATA; the empty date when nothing is closed.
  virtual Data dataZamkniecia();
  // oUstawieniaFirmy:zapisz("ZAMK_DATA", date); false when the settings
  // record is in use elsewhere and nothing was written.
  virtual bool zapiszDateZamkniecia(const Data& d);
  // GOkno:IloscOkien() and GOkno:ZamknijOkna(); `pomin` is the asking dialog.
  virtual int iloscOkien(const Okno* pomin);
  virtual void zamknijOkna(const Okno* pomin);
};

OtoczenieKsiegowe& Otoczenie();
// nullptr puts the default back.
void UstawOtoczenie(OtoczenieKsiegowe* o);
