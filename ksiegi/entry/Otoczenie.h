#pragma once
// What the settings pages and the period windows need from the company and
// the accounting basics: whether the company keeps the book, book columns of
// accounts, the years with data, the period lock and the program's other
// windows. By default the company's form of tax comes from the settings'
// owner (UstawieniaFirmyRoku), the period lock from the settings object
// (oUstawieniaFirmy), the book column from FunkcjeKsiegowe, the years from
// DaneRoczne and the windows from the host's GOkno where it publishes one,
// else from the window framework; tests put their own in place.
#include <vector>

#include "platform/Rdzen.h"

class OtoczenieKsiegowe {
 public:
  virtual ~OtoczenieKsiegowe() = default;
  // The company keeps the revenue-and-expense book in the accounting year.
  virtual bool pkpir();
  // It keeps the book, or returns to it during the year.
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
