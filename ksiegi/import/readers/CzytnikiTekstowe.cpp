// The text dispatch of the import window and what its readers share.
#include "CzytnikiTekstowe.h"

#include "platform/funkcje/Dialogi.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Kodowanie.h"

namespace CzytnikiTekstowe {
std::optional<std::string> tekstAnsi(const std::string& cPlik) {
  try {
    return DoUtf8(WczytajPlikBinarnie(cPlik, kNajwiekszyPlik), StronaKodowa::CP1250);
  } catch (const BladWykonania&) {
    return std::nullopt;
  }
}

bool bajtyAnsiPoprawne(const std::string& cPlik) {
  std::string o;
  try {
    o = OdmowaBajtowPliku(cPlik, WczytajPlikBinarnie(cPlik, kNajwiekszyPlik), StronaKodowa::CP1250);
  } catch (const BladWykonania&) {
    return false;
  }
  if (!o.empty()) Niepowodzenie(o);
  return o.empty();
}

Liczba liczba(PlanImportowania& okno, std::string_view tekst, std::string_view skad, bool tolerancyjnie) {
  const std::string t = AllTrim(tekst);
  std::optional<Liczba> l;
  if (tolerancyjnie) {
    try {
      l = VALEX(t);
    } catch (const BladWykonania&) {
    }
  } else {
    l = ParsujLiczbe(t);
  }
  if (l) return *l;
  okno.odrzucWiersz("Wartość \"" + Left(t, 30) + (Len(t) > 30 ? "…" : "") + "\" (" + std::string(skad) +
                    ") nie jest liczbą albo jest za duża.");
  return Liczba(0);
}
}  // namespace CzytnikiTekstowe

// Every text reader is offered the file; each takes only its own format, so
// at most one of them stages anything.
long PlanImportowania::importujTxt(const std::string& cPlik) {
  long n = ImportujSymfonia(cPlik);
  n += ImportujKadryIPlace(cPlik);
  n += ImportujComarchErpKlasyka(cPlik);
  n += importujSmallBusiness(cPlik);
  return n;
}
