/*
 * Reads and writes fields of an entry record by name. Each access first turns the name into an
 * index, and a missing field throws before anything is read or written. MaPole is the way to ask
 * without that error.
 */
#include "PolaRekordu.h"

#include "platform/Funkcje.h"
#include "platform/runtime/Bledy.h"
#include "platform/runtime/Wyrazenie.h"

ZrodloPol& RekordPanelu::operator()() const {
  // Asked anew at each call, so the editor may switch records between two calls.
  if (f_) return f_();
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) throw BladWykonania("Nie wybrano żadnej tabeli.");
  return *z;
}

bool MaPole(ZrodloPol& r, const std::string& nazwa) { return r.indeksPola(nazwa) >= 0; }

namespace {
int indeks(ZrodloPol& r, const std::string& nazwa) {
  const int i = r.indeksPola(nazwa);
  if (i < 0) throw BladProgramu("W rekordzie dokumentu nie ma pola " + nazwa + ".");
  return i;
}
}  // namespace

void PoleRekorduIstnieje(ZrodloPol& r, const std::string& nazwa) { indeks(r, nazwa); }

// A field that exists but holds no number reads as 0.
Liczba KwotaRekordu(ZrodloPol& r, const std::string& nazwa) { return r.pole(indeks(r, nazwa)).liczbaLub(0); }

void ZapiszKwoteRekordu(ZrodloPol& r, const std::string& nazwa, const Liczba& x) { r.ustawPole(indeks(r, nazwa), Wartosc(x)); }

std::string TekstRekordu(ZrodloPol& r, const std::string& nazwa) { return r.pole(indeks(r, nazwa)).tekstLub(""); }

void ZapiszTekstRekordu(ZrodloPol& r, const std::string& nazwa, const std::string& t) { r.ustawPole(indeks(r, nazwa), Wartosc(t)); }
