// Completing a staged row's dates, and the translations of a source's
// payment form and partner kind.
#include <algorithm>

#include "PlanImportowania.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/funkcje/dane/PolaRekordu.h"

PlanImportowania& PlanImportowania::uzupelnijBrakujaceDaty() {
  if (!otwarty_) return *this;
  WorkSpace->wybierz();
  const auto d = PoleObowiazkowe::data;
  auto ustaw = [](const char* n, const Data& w) { FieldPut(n, Wartosc(w)); };
  auto ksiegowanieBrak = [] { return FieldGet("MIES_KS").pusta() || FieldGet("DZIEN").pusta(); };
  // The booking date is the document's own. A date of another year than the
  // accounting one stays in its year, which the entry then books it in,
  // when the company keeps that year; else the document has no date this
  // company can book it on, and the row says why before it is entered.
  auto ksieguj = [this](const Data& z) {
    const auto lata = z.rok() == RokKsiegowy() ? std::vector<int>{} : LataFirmy();
    if (z.rok() == RokKsiegowy() || std::find(lata.begin(), lata.end(), z.rok()) != lata.end()) {
      FieldPut("MIES_KS", Wartosc(z.miesiac()));
      FieldPut("DZIEN", Wartosc(z.dzien()));
      if (z.rok() != RokKsiegowy() && FieldGet("DATA_KS").pusta()) FieldPut("DATA_KS", Wartosc(z));
      return;
    }
    const std::string numer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    const std::string powod = "Dokument " + (numer.empty() ? std::string("bez numeru") : numer) + " z " + z.dtoc() + " należy do roku " +
                              std::to_string(z.rok()) + ", którego ta firma nie prowadzi w programie, więc w roku " +
                              std::to_string(RokKsiegowy()) + " nie można go zaksięgować z jego datami.";
    if (AllTrim(FieldGet("ZASTRZEZ").tekstLub("")).empty()) fieldPut("ZASTRZEZ", Wartosc(powod));
    uwagaImportu(powod);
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
