/*
 * Turns one INI section into an ordered list of field names and values for a staged row. The small
 * SekcjaIni methods look a key up and convert its text; the two builders at the end, one for
 * accounting documents and one for warehouse documents, combine those results with what the caller
 * settled beforehand in OkolicznosciWiersza. Both hand the deduction, currency and marking fields
 * to one shared helper, which appends to the same list, so the place of that call decides where
 * those fields stand.
 */
#include "PolaSekcjiIni.h"

#include "ksiegi/import/PlanImportowania.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/funkcje/Narzedzia.h"
#include "platform/runtime/Tekst.h"

// The text is not trimmed here. The converting methods trim it themselves, while plain text fields
// such as OPIS take it exactly as the INI object returns it.
std::string SekcjaIni::tekst(const char* k) const { return ini.get(nazwa, k); }
// A value made only of blanks counts as not given.
bool SekcjaIni::jest(const char* k) const { return !AllTrim(tekst(k)).empty(); }
// A result of 0 does not tell a written 0 from a missing value, so callers that need the
// difference ask jest() first.
int SekcjaIni::calkowita(const char* k) const { return static_cast<int>(VALEX(AllTrim(tekst(k))).calkowita()); }
Liczba SekcjaIni::kwota(const char* k) const { return VALEX(AllTrim(tekst(k))); }
Data SekcjaIni::data(const char* k) const { return ParsujDate(AllTrim(tekst(k))); }
// Only the word "tak", in any letter case, is true; "1" or "yes" reads as false, just like an
// empty value.
bool SekcjaIni::takNie(const char* k) const { return Lower(AllTrim(tekst(k))) == "tak"; }
// The second key is the fallback and is returned even when it is blank too, so the result can
// still be empty.
std::string SekcjaIni::pierwszy(const char* a, const char* b) const { return jest(a) ? tekst(a) : tekst(b); }
// Serves keys with two spellings: with 100 under one and nothing under the other the result is
// 100. Values under both are added together.
Liczba SekcjaIni::suma(const char* a, const char* b) const { return kwota(a) + kwota(b); }

// Its own namespace: the sources of the library compile in batches, where
// file-local helpers of the same name would clash.
namespace pola_sekcji_ini {
namespace {
// The GTU groups and the JPK markings, "tak" or not; an accounting section
// may also write a group as "GTU_nn".
void znaczniki(PolaWiersza& p, const SekcjaIni& s, bool podkreslenie) {
  for (int n = 1; n <= 13; ++n) {
    // The number is padded to two digits, since keys and fields both use that form: 3 gives "03",
    // 10 stays "10".
    const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
    // Where the underscore spelling is accepted, "tak" under either key is enough; another value
    // under the second key does not cancel it.
    const bool tak = s.takNie(("GTU-" + nn).c_str()) || (podkreslenie && s.takNie(("GTU_" + nn).c_str()));
    // The field is added for false as well, so the row gets a definite value for every group.
    p.emplace_back("GTU_" + nn, Wartosc(tak));
  }
  // For these markings the key in the section and the field in the row have the same name.
  for (const char* z : {"SW", "EE", "WSTO_EE", "IED", "TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42", "I_63", "B_SPV"})
    p.emplace_back(z, Wartosc(s.takNie(z)));
  // This key and the next are longer than their field names, so they cannot go through the loop
  // above.
  p.emplace_back("B_SPV_DOST", Wartosc(s.takNie("B_SPV_DOSTAWA")));
  p.emplace_back("B_MPV_PROW", Wartosc(s.takNie("B_MPV_PROWIZJA")));
}

// The two keys are joined without a separator; when one is blank, the result is simply the other's
// trimmed text.
std::string odliczenie(const SekcjaIni& s) { return AllTrim(s.tekst("ODLICZENIE VAT")) + AllTrim(s.tekst("NALICZENIE VAT")); }

// Deduction, currency, VAT markings and bad debt: both kinds of section write them alike.
void odliczeniaKursIZnaczniki(PolaWiersza& p, const SekcjaIni& s, bool podkreslenie) {
  auto pole = [&](const char* n, Wartosc w) { p.emplace_back(n, std::move(w)); };
  pole("ODL_P", Wartosc(odliczenie(s)));
  pole("MAXODL", Wartosc(s.tekst("MAX ODLICZENIE VAT")));
  pole("KUP", Wartosc(s.tekst("KUP")));
  pole("IMP_KLIENT", Wartosc(PlanImportowania::TlumaczImportKontrahenta(s.tekst("IMPORT KONTRAHENTA"))));
  pole("WALUTA", Wartosc(s.tekst("WALUTA")));
  pole("KURS", Wartosc(s.kwota("KURS")));
  pole("TABELA", Wartosc(s.tekst("KURS TABELA")));
  pole("TABELA_D", Wartosc(s.data("KURS DATA")));
  pole("OZN_VAT", Wartosc(s.tekst("OZNACZENIE DOKUMENTU VAT")));
  znaczniki(p, s, podkreslenie);
  pole("ZLY_DLUG", Wartosc(s.takNie("ZLY_DLUG")));
  pole("KAS_VAT", Wartosc(s.takNie("KAS_VAT")));
}
}  // namespace
}  // namespace pola_sekcji_ini

// An optional field without a value is left out of the list instead of being added as 0, so the
// caller can tell "not given" from a real zero.
PolaWiersza polaDokumentuKsiegowego(const SekcjaIni& s, const OkolicznosciWiersza& o) {
  PolaWiersza p;
  auto pole = [&](const char* n, Wartosc w) { p.emplace_back(n, std::move(w)); };
  pole("TYP", Wartosc(0));
  pole("NUMER_DOK", Wartosc(o.numer));
  pole("NAZWA_SKR", Wartosc(s.tekst("KONTRAHENT")));
  pole("UID", Wartosc(o.uid));
  pole("ZALACZNIK", Wartosc(o.zalaczniki));
  if (!o.uid.empty()) pole("UID_SYNC", Wartosc(o.synchronizacja));
  pole("WEFO_TYP", Wartosc(s.pierwszy("TYP WEFO", "WEFO_TYP")));
  pole("WEFO_REF", Wartosc(s.pierwszy("NUMER WEFO", "WEFO_REF")));
  // data() takes a single key, so a date with two possible keys is chosen by pierwszy() first and
  // then parsed the same way.
  pole("WEFO_DATA", Wartosc(ParsujDate(AllTrim(s.pierwszy("DATA WEFO", "WEFO_DATA")))));
  pole("DATA", Wartosc(s.data("DATA")));
  pole("MIES_KS", Wartosc(o.miesiacKs));
  pole("DZIEN", Wartosc(o.dzienKs));
  pole("DATA_KS", Wartosc(s.data("DATA KSIĘGOWANIA")));
  pole("DATA_ZDAR", Wartosc(s.data("DATA ZDARZENIA")));
  pole("OPIS", Wartosc(s.tekst("OPIS")));
  pole("UWAGI", Wartosc(s.tekst("UWAGI")));
  // Needs both the VAT import option and a filled key; without the jest() test a blank register
  // would be added as 0.
  if (o.importujVat && s.jest("REJESTR")) pole("REJESTR", Wartosc(s.calkowita("REJESTR")));
  if (o.importujKsiazke) {
    // The section's own column wins over the one implied by the register. With KOLUMNA blank and
    // an implied 7 the field is 7; with neither, no column is added.
    if (s.jest("KOLUMNA")) pole("KOLUMNA", Wartosc(s.calkowita("KOLUMNA")));
    else if (o.kolumnaZRejestru) pole("KOLUMNA", Wartosc(*o.kolumnaZRejestru));
  }
  pole("KONTO", Wartosc(s.calkowita("KONTO")));
  pole("NETTOZWOL", Wartosc(s.suma("NETTO ZWOLNIONE", "NETTO-ZWOLNIONE")));
  pole("BEZODL", Wartosc(s.suma("BEZ ODLICZEN", "BEZ-ODLICZEN")));
  pole("NETTO_NP", Wartosc(s.suma("NETTO NIE PODLEGA", "NETTO-NIE PODLEGA")));
  // BRUTTO is used only when KWOTA is blank. A KWOTA of "0" is a given value and stays 0.
  pole("KWOTA", Wartosc(VALEX(AllTrim(s.pierwszy("KWOTA", "BRUTTO")))));
  pole("DATA_OTRZ", Wartosc(s.data("DATA OTRZYMANIA")));
  pole("DATA_DOST", Wartosc(s.data("DATA DOSTAWY")));
  pole("DATA_SPRZ", Wartosc(ParsujDate(AllTrim(s.pierwszy("DATA SPRZEDAZY", "DATA SPRZEDAŻY")))));
  pole("NAZWA_PEL", Wartosc(s.tekst("KONTRAHENT-NAZWA PELNA")));
  pole("ADRES", Wartosc(s.tekst("KONTRAHENT-ULICA")));
  pole("MIASTO", Wartosc(s.tekst("KONTRAHENT-MIEJSCOWOSC")));
  pole("KOD", Wartosc(s.tekst("KONTRAHENT-KOD POCZTOWY")));
  pole("KRAJ", Wartosc(s.pierwszy("KONTRAHENT-KRAJ", "KRAJ")));
  pole("NIP", Wartosc(s.tekst("KONTRAHENT-NIP")));
  pole("NIP_KOD", Wartosc(s.tekst("KONTRAHENT-NIP KOD")));
  if (s.jest("TYP FAKTURY")) pole("TYP_FAKT", Wartosc(s.calkowita("TYP FAKTURY")));
  pole("NOTATKI", Wartosc(o.notatki));
  pole("FORMA_P", o.formaPlatnosci);
  pole("TERMIN_P", Wartosc(s.data("TERMIN ZAPŁATY")));
  pole("NR_EWID", Wartosc(s.calkowita("NUMER EWIDENCJI")));
  // A written 0 is added as 0, while a blank key adds no field at all.
  if (s.jest("ZAPŁACONO")) pole("WARTOSC_Z", Wartosc(s.kwota("ZAPŁACONO")));
  pole("KOREKTA", Wartosc(s.takNie("KOREKTA")));
  pola_sekcji_ini::odliczeniaKursIZnaczniki(p, s, true);
  // The keys carry the printed book's column numbers: its 12 and 13 are K_13 and K_14.
  pole("K_7", Wartosc(s.kwota("KOLUMNA 7")));
  pole("K_8", Wartosc(s.kwota("KOLUMNA 8")));
  pole("K_10", Wartosc(s.kwota("KOLUMNA 10")));
  pole("K_11", Wartosc(s.kwota("KOLUMNA 11")));
  pole("K_13", Wartosc(s.kwota("KOLUMNA 12")));
  pole("K_14", Wartosc(s.kwota("KOLUMNA 13")));
  pole("OCR", Wartosc(s.takNie("OCR")));
  if (s.jest("KUP %")) pole("KUP_P", Wartosc(s.kwota("KUP %")));
  return p;
}

// Unlike the accounting builder, this one does not consult the import options or the implied book
// column: register, column and document type are added in every case.
PolaWiersza polaDokumentuMagazynowego(const SekcjaIni& s, const OkolicznosciWiersza& o) {
  PolaWiersza p;
  auto pole = [&](const char* n, Wartosc w) { p.emplace_back(n, std::move(w)); };
  // REJESTR, KOLUMNA and TYP FAKTURY not given are -1, "not settled".
  auto nieustalona = [&](const char* k) { return s.jest(k) ? s.calkowita(k) : -1; };
  pole("TYP", Wartosc(1));
  pole("NUMER_DOK", Wartosc(o.numer));
  pole("NAZWA_SKR", Wartosc(s.tekst("KONTRAHENT")));
  pole("UID", Wartosc(o.uid));
  if (!o.uid.empty()) pole("UID_SYNC", Wartosc(o.synchronizacja));
  pole("WEFO_TYP", Wartosc(s.pierwszy("TYP WEFO", "WEFO_TYP")));
  pole("WEFO_REF", Wartosc(s.pierwszy("NUMER WEFO", "WEFO_REF")));
  pole("WEFO_DATA", Wartosc(s.data("WEFO_DATA")));
  pole("OPIS", Wartosc(s.tekst("OPIS")));
  pole("DATA", Wartosc(s.data("DATA FAKTURY")));
  pole("MIES_KS", Wartosc(o.miesiacKs));
  pole("DZIEN", Wartosc(o.dzienKs));
  pole("DATA_KS", Wartosc(s.data("DATA KSIĘGOWANIA")));
  pole("DATA_DOST", Wartosc(s.data("DATA DOSTAWY")));
  pole("DATA_SPRZ", Wartosc(s.data("DATA SPRZEDAZY")));
  pole("DATA_ZDAR", Wartosc(s.data("DATA ZDARZENIA")));
  pole("NETTOZWOL", Wartosc(s.suma("NETTO ZWOLNIONE", "NETTO-ZWOLNIONE")));
  pole("NETTO_NP", Wartosc(s.suma("NETTO NIE PODLEGA", "NETTO-NIE PODLEGA")));
  // The receipt date comes from the document's date here; accounting sections have a key of their
  // own for it.
  pole("DATA_OTRZ", Wartosc(s.data("DATA DOKUMENTU")));
  pole("NAZWA_PEL", Wartosc(s.tekst("KONTRAHENT-NAZWA PELNA")));
  pole("ADRES", Wartosc(s.tekst("KONTRAHENT-ULICA")));
  pole("MIASTO", Wartosc(s.tekst("KONTRAHENT-MIEJSCOWOSC")));
  pole("KOD", Wartosc(s.tekst("KONTRAHENT-KOD POCZTOWY")));
  pole("KRAJ", Wartosc(o.kraj));
  pole("NIP", Wartosc(s.tekst("KONTRAHENT-NIP")));
  pole("NIP_KOD", Wartosc(s.tekst("KONTRAHENT-NIP KOD")));
  pole("SYMBOL", Wartosc(s.tekst("SYMBOL DOKUMENTU")));
  pole("LFAKT", Wartosc(s.takNie("FAKTURA")));
  // This is the number written in the section, kept beside NUMER_DOK, which holds the number the
  // caller supplied.
  pole("NUMER_D2", Wartosc(s.tekst("NUMER DOKUMENTU")));
  pole("KWOTA", Wartosc(VALEX(AllTrim(s.pierwszy("KWOTA", "BRUTTO")))));
  pole("WARTOSC_Z", Wartosc(s.kwota("ZAPŁACONO")));
  pole("FORMA_P", o.formaPlatnosci);
  pole("TERMIN_P", Wartosc(s.data("TERMIN ZAPŁATY")));
  pole("TYP_FAKT", Wartosc(nieustalona("TYP FAKTURY")));
  pole("NOTATKI", Wartosc(s.tekst("NOTATKI")));
  pole("REJESTR", Wartosc(nieustalona("REJESTR")));
  pole("KOLUMNA", Wartosc(nieustalona("KOLUMNA")));
  pole("KONTO", Wartosc(s.calkowita("KONTO")));
  pole("UWAGI", Wartosc(s.tekst("UWAGI")));
  pole("NR_EWID", Wartosc(s.calkowita("NUMER EWIDENCJI")));
  pole("KOREKTA", Wartosc(s.takNie("KOREKTA")));
  // False limits the group markings to the "GTU-nn" spelling.
  pola_sekcji_ini::odliczeniaKursIZnaczniki(p, s, false);
  pole("OCR", Wartosc(s.takNie("OCR")));
  return p;
}
