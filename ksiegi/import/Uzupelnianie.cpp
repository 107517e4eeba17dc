// Completing a staged row's dates, and the translations of a source's
// payment form and partner kind.
#include "PlanImportowania.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/funkcje/dane/PolaRekordu.h"

PlanImportowania& PlanImportowania::uzupelnijBrakujaceDaty() {
  if (!otwarty_) return *this;
  WorkSpace->wybierz();
  const auto d = PoleObowiazkowe::data;
  auto ustaw = [](const char* n, const Data& w) { FieldPut(n, Wartosc(w)); };
  auto ksiegowanieBrak = [] { return FieldGet("MIES_KS").pusta() || FieldGet("DZIEN").pusta(); };
  auto ksieguj = [](const Data& z) {
    FieldPut("MIES_KS", Wartosc(z.miesiac()));
    FieldPut("DZIEN", Wartosc(z.dzien()));
  };
  if (d("DATA_ZDAR").pusta() && !d("DATA_DOST").pusta() && d("DATA_DOST") == d("DATA_OTRZ")) ustaw("DATA_ZDAR", d("DATA_DOST"));
  if (d("DATA_SPRZ").pusta() && !d("DATA_DOST").pusta()) ustaw("DATA_SPRZ", d("DATA_DOST"));
  if (d("DATA_SPRZ").pusta() && !d("DATA").pusta()) ustaw("DATA_SPRZ", d("DATA"));
  if (d("DATA_ZDAR").pusta() && !d("DATA_SPRZ").pusta()) ustaw("DATA_ZDAR", d("DATA_SPRZ"));
  if (!d("DATA_KS").pusta() && ksiegowanieBrak()) ksieguj(d("DATA_KS"));
  // A cost is booked in the month of its document's date.
  const bool koszt = (pkpir() && FieldGet("KOLUMNA").calkowitaLub(-1) > 8) || FieldGet("REJESTR").calkowitaLub(-1) > 1;
  if (!d("DATA").pusta() && ksiegowanieBrak() && koszt) ksieguj(d("DATA"));
  if (!d("DATA_ZDAR").pusta() && ksiegowanieBrak()) ksieguj(d("DATA_ZDAR"));
  for (const char* z : {"DATA_OTRZ", "DATA_DOST", "DATA_SPRZ"})
    if (d("DATA").pusta()) ustaw("DATA", d(z));
  for (const char* z : {"DATA_DOST", "DATA_SPRZ", "DATA_OTRZ"})
    if (d(z).pusta()) ustaw(z, d("DATA"));
  if (AllTrim(FieldGet("NUMER_DOK").tekstLub("")).empty()) FieldPut("NUMER_DOK", FieldGet("NUMER_D2"));
  return *this;
}

Wartosc PlanImportowania::formaPlatnosci(const Wartosc& cForma) const {
  if (!cForma.jestTekst()) return cForma;
  const std::string t = cForma.tekst();
  // The forms of the card file the entry editor offers; a form is stored under its own spelling there.
  if (auto f = FormyZaplaty::znajdz(t); f && !AllTrim(t).empty()) return Wartosc(AllTrim(f->nazwa));
  if (t == "gotówką")
    if (auto f = FormyZaplaty::znajdz("gotówka")) return Wartosc(AllTrim(f->nazwa));
  if (t == "przelewem")
    if (auto f = FormyZaplaty::znajdz("przelew")) return Wartosc(AllTrim(f->nazwa));
  return cForma;
}

int PlanImportowania::TlumaczImportKontrahenta(std::string_view tekst) {
  const std::string t = Lower(AllTrim(tekst));
  return t == "incydentalny" ? 2 : t == "normalny" ? 1 : 0;
}
