// The e-invoice attributes of an entry: the number the national system gave
// the invoice, or, for an invoice without one, its document type; the two
// fields follow each other, and the booking is compared with what the number says.
#include <iterator>

#include "EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
// The types of a document that has no e-invoice number; the number field shows their description.
const char* const kTypyBezNumeru[] = {"OFF", "BFK", "DI"};

std::string opisTypu(const std::string& kod) {
  for (const auto& o : TypyDokumentowWefo::wszystkie())
    if (o.kod == kod) return o.opis;
  return kod;
}
}  // namespace

std::string EdycjaWpisu::typWefo() const { return pole(TypWefo) ? AllTrim(wartosc(TypWefo).tekstLub("")) : std::string(); }
std::string EdycjaWpisu::numerWefo() const { return typWefo().empty() ? AllTrim(wartosc(NumerWefo).tekstLub("")) : std::string(); }

// The national e-invoice system is compulsory from 2026 on; the month changes nothing.
int EdycjaWpisu::jakBardzoPotrzebujemyWefo(int rok) const {
  if (rok == 0) rok = dData.pusta() ? RokKsiegowy() : dData.rok();
  return rok >= 2026 ? 2 : 1;
}

std::string EdycjaWpisu::typyBezNumeruWefo() {
  std::string t;
  const size_t ile = std::size(kTypyBezNumeru);
  for (size_t i = 0; i < ile; ++i)
    t += std::string(i == 0 ? "" : i + 1 == ile ? " albo " : ", ") + kTypyBezNumeru[i] + " (" + opisTypu(kTypyBezNumeru[i]) + ")";
  return t;
}

EdycjaWpisu& EdycjaWpisu::zmianaTypuDokumentuWefo() {
  if (!pole(TypWefo) || !pole(NumerWefo)) return *this;
  const std::string typ = typWefo();
  auto* numer = pole(NumerWefo);
  if (typ.empty()) {
    std::string pokazany = AllTrim(numer->PobierzDana().tekstLub(""));
    for (const char* t : kTypyBezNumeru)
      if (pokazany == opisTypu(t)) {
        numer->enable();
        numer->UstawDana(Wartosc(std::string()));
        break;
      }
    return *this;
  }
  for (const char* t : kTypyBezNumeru)
    if (typ == t) {
      numer->UstawDana(Wartosc(opisTypu(t)));
      numer->disable();
      return *this;
    }
  numer->disable();
  numer->UstawDana(Wartosc(std::string()));
  return *this;
}

void EdycjaWpisu::ustawWefoTyp(const std::string& t) {
  if (pole(TypWefo)) pole(TypWefo)->UstawDana(Wartosc(AllTrim(t)));
}

// A number handed over replaces the type; a number given is the system's and
// cannot be typed over. The entry's attachment is shown for comparison.
EdycjaWpisu& EdycjaWpisu::ustawWefoRef(const std::string& n) {
  if (AllTrim(n) == AllTrim(cWefoRef)) return *this;
  cWefoRef = n;
  if (pole(TypWefo)) pole(TypWefo)->UstawDana(Wartosc(std::string()));
  pole(NumerWefo)->UstawDana(Wartosc(n));
  if (!AllTrim(n).empty()) {
    pole(NumerWefo)->disable();
    if (pole(TypWefo)) pole(TypWefo)->disable();
  }
  try {
    pokazZalacznik();
  } catch (const std::exception& e) {
    Diagnostyka::trace(Wartosc(std::string("pokazZalacznik: ") + e.what()));
  }
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawWefoData(const Data& d) {
  dWefoData = d;
  return *this;
}
EdycjaWpisu& EdycjaWpisu::ustawWefoDataFaktury(const Data& d) {
  dWefoDataFaktury = d;
  return *this;
}

bool EdycjaWpisu::napewnoSprzedaz() const {
  const int k = wartosc(KolumnaPKPiR).calkowitaLub(0);
  if (lRyczalt) return k != 0;
  if (rodzajRejestru() == 0 && k == 0) return false;
  if (k != 0) return kolumnaKsiazki() == 7 || kolumnaKsiazki() == 8;
  return rodzajRejestru() == 1;
}

bool EdycjaWpisu::napewnoKoszt() const {
  const int k = wartosc(KolumnaPKPiR).calkowitaLub(0);
  if (lRyczalt || k != 0) return false;
  const int r = rodzajRejestru();
  return r != 0 && r != 1;
}
