#include "OpcjeProgramu.h"

#include <atomic>

#include "../host/KontekstHosta.h"
#include "../runtime/Blad.h"
#include "../runtime/Obiekt.h"
#include "../runtime/Tekst.h"

namespace {
constexpr DeklaracjaOpcji kOpcje[] = {
    {"darkMode", TypOpcji::Logiczna, "0"},
    {"PokazAutoraZmianTabelach", TypOpcji::Logiczna, "0"},
    // E-invoice files are checked against the schema unless the user turns the check off.
    {"spradzajPoprawnoscDokumentowXml", TypOpcji::Logiczna, "1"},
    {"KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty", TypOpcji::Logiczna, "1"},
    {"KsiegowoscWprowadzanieDokumentowEdycjaDokumentuZaksiegowanegoUaktualniajDaty", TypOpcji::Logiczna, "0"},
    {"KsiegowoscWprowadzanieDokumentowOstrzegajPrzyRoznejDacieIMiesiacaVAT", TypOpcji::Logiczna, "1"},
    {"KsiegowoscWprowadzanieDokumentowZmieniajPKPiR", TypOpcji::Logiczna, "1"},
    {"uwzgledniajNiezaksiegowaneDokumenty", TypOpcji::Logiczna, "0"},
    {"ukryjWartoscZero", TypOpcji::Logiczna, "0"},
    {"lEwidencjaSrodkowTrwalychZawieraNieamortyzowane", TypOpcji::Logiczna, "0"},
    {"wymusProxy", TypOpcji::Logiczna, "0"},
    {"CzasOczekiwaniaNaBlokade", TypOpcji::Liczba, "10"},
    {"KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg", TypOpcji::Tekst, ""},
    {"KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg", TypOpcji::Tekst, ""},
    {"KsiegowoscWprowadzanieDokumentowDataSprzedazyWg", TypOpcji::Tekst, ""},
    {"KsiegowoscWprowadzanieDokumentowDataWplywuWg", TypOpcji::Tekst, ""},
    {"KsiegowoscKatalogImportowaniaDokumentow", TypOpcji::Tekst, ""},
    {"KsiegowoscZapamietujKatalogImportowaniaZPliku", TypOpcji::Tekst, ""},
};

[[noreturn]] void nieznanaOpcja(std::string_view nazwa) {
  throw BladWykonania("Program nie zna opcji „" + std::string(nazwa) + "” (Opcje.ini, sekcja [Opcje]).");
}

const DeklaracjaOpcji& deklaracja(std::string_view nazwa, TypOpcji typ) {
  const DeklaracjaOpcji& d = DeklaracjaOpcjiLubBlad(nazwa);
  if (d.typ != typ) throw BladWykonania("Opcja „" + std::string(d.nazwa) + "” jest innego rodzaju, niż odczyt zakłada.");
  return d;
}

// The value of a declared option as the published object answers it.
Wartosc odczytaj(const DeklaracjaOpcji& d) {
  // The program's own options answer every declared name; options another
  // program put in their place answer what they understand.
  ObiektPtr o = Host().obiekt("Opcje");
  if (o && o->rozumie(d.nazwa)) {
    Wartosc w = o->wyslij(d.nazwa);
    if (!w.nil()) return w;
  }
  return WartoscOpcji(d, nullptr);
}
}  // namespace

std::span<const DeklaracjaOpcji> OpcjeProgramu() { return kOpcje; }

const DeklaracjaOpcji* DeklaracjaOpcjiProgramu(std::string_view nazwa) {
  const std::string n = WielkieAscii(nazwa);
  for (const DeklaracjaOpcji& d : kOpcje)
    if (WielkieAscii(d.nazwa) == n) return &d;
  return nullptr;
}

Wartosc WartoscOpcji(const DeklaracjaOpcji& d, const std::string* tekst) {
  const std::string t = tekst ? AllTrim(*tekst) : std::string(d.domyslna);
  switch (d.typ) {
    case TypOpcji::Logiczna: {
      const std::string u = WielkieAscii(t);
      return Wartosc(u == "1" || u == "T" || u == "TAK" || u == "TRUE" || u == ".T.");
    }
    case TypOpcji::Liczba:
      if (auto l = Liczba::parsuj(t)) return Wartosc(*l);
      return tekst ? WartoscOpcji(d, nullptr) : Wartosc();
    case TypOpcji::Tekst:
      break;
  }
  return Wartosc(t);
}

void SprawdzOpcjeZPliku(std::string_view nazwa, const std::string& tekst) {
  const DeklaracjaOpcji& d = DeklaracjaOpcjiLubBlad(nazwa);
  const std::string t = AllTrim(tekst), u = WielkieAscii(t);
  const auto blad = [&](const char* powinna) {
    throw BladWykonania("Opcja „" + std::string(d.nazwa) + "” (Opcje.ini, sekcja [Opcje]) ma wartość „" + t + "”, a powinna mieć " + powinna + ".");
  };
  switch (d.typ) {
    case TypOpcji::Logiczna:
      for (const char* z : {"1", "T", "TAK", "TRUE", ".T.", "0", "N", "NIE", "FALSE", ".F.", ""})
        if (u == z) return;
      blad("1 albo 0 (także T albo N, TAK albo NIE)");
    case TypOpcji::Liczba:
      if (!t.empty() && !Liczba::parsuj(t)) blad("liczbę");
      return;
    case TypOpcji::Tekst:
      return;
  }
}

const DeklaracjaOpcji& DeklaracjaOpcjiLubBlad(std::string_view nazwa) {
  const DeklaracjaOpcji* d = DeklaracjaOpcjiProgramu(nazwa);
  if (!d) nieznanaOpcja(nazwa);
  return *d;
}

bool OpcjaLogiczna(std::string_view nazwa) { return odczytaj(deklaracja(nazwa, TypOpcji::Logiczna)).logicznaLub(false); }

Liczba OpcjaLiczbowa(std::string_view nazwa) {
  const DeklaracjaOpcji& d = deklaracja(nazwa, TypOpcji::Liczba);
  const Wartosc w = odczytaj(d);
  return w.jestLiczba() ? w.liczba() : WartoscOpcji(d, nullptr).liczba();
}

std::string OpcjaTekstowa(std::string_view nazwa) { return AllTrim(odczytaj(deklaracja(nazwa, TypOpcji::Tekst)).tekstLub("")); }

bool UstawOpcje(std::string_view nazwa, const Wartosc& w) {
  const DeklaracjaOpcji& d = DeklaracjaOpcjiLubBlad(nazwa);
  ObiektPtr o = Host().obiekt("Opcje");
  if (!o) return false;
  const Wartosc a[] = {w};
  o->wyslij("_" + std::string(d.nazwa), a);
  return true;
}

namespace {
std::atomic<uint64_t> gStanOpcji{0};
}  // namespace
uint64_t StanOpcji() { return gStanOpcji.load(); }
void OpcjeZapisane() { ++gStanOpcji; }
