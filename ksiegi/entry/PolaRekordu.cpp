#include "PolaRekordu.h"

#include "platform/Funkcje.h"
#include "platform/runtime/Bledy.h"

void PoleRekorduIstnieje(const std::string& nazwa) {
  if (!PoleIstnieje(nazwa)) throw BladProgramu("W rekordzie dokumentu nie ma pola " + nazwa + ".");
}

Liczba KwotaRekordu(const std::string& nazwa) {
  PoleRekorduIstnieje(nazwa);
  return FieldGet(nazwa).liczbaLub(0);
}

void ZapiszKwoteRekordu(const std::string& nazwa, const Liczba& x) {
  PoleRekorduIstnieje(nazwa);
  FieldPut(nazwa, x);
}

std::string TekstRekordu(const std::string& nazwa) {
  PoleRekorduIstnieje(nazwa);
  return FieldGet(nazwa).tekstLub("");
}
