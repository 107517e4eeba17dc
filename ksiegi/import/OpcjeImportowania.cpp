/*
 * Builds the option pages that set how documents and partners are imported, and carries their
 * values between the controls and the settings file. A page draws its rows downwards from a
 * running y in tworzPola(), which must come first, because wczytaj() and zapisz() use the controls
 * it creates. Rows that do not apply to the company or the accounting year are not drawn; their
 * pointers stay null and their stored values survive saving. The main page holds one group of
 * controls twice, for income and for cost documents. Pages are created by name at the end.
 */
#include "OpcjeImportowania.h"
#include "OpcjeImportowaniaFormatow.h"

#include <utility>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
using Wybory = std::vector<std::pair<std::string, std::string>>;

// The step from one row to the next. Heights count upwards, so each row is placed by taking this
// from y.
constexpr int kWiersz = 30;
// Right of the longest caption ("Kurs dla przeliczenia JPK_FA z dnia poprzedzającego").
constexpr int kXPola = 340;

// In each pair the first text is shown and the second is what the settings store. The stored
// words, with their missing Polish letters, are therefore part of the file format: changing one
// would leave values already saved without a matching choice.
const Wybory kZrodloOznaczen = {{"domyślne zachowanie (z dokumentu, jak nie ma to z konta)", "automatyczne"},
                                {"z dokumentu księgowego", "z dokumentu"},
                                {"z konta księgowego", "z konta ksiegowego"}};

// A list with nothing chosen reads as an empty text.
std::string tekst(const std::shared_ptr<PoleZwijane>& p) { return p->PobierzDana().tekstLub(""); }
// A box whose value is not a logical one counts as not ticked.
bool zaznaczone(const std::shared_ptr<PoleZaznaczenia>& p) { return p->PobierzDana().logicznaLub(false); }

// A list shows a stored value only when it is one of its choices. A value
// it does not offer (a choice this company is not offered, a value of
// another version) becomes a choice of its own, so that saving without
// touching the list keeps it rather than silently replacing it.
void ustawWybor(PoleZwijane& p, const Wartosc& w) {
  // Without a value the list keeps the choice it was created with.
  if (w.pusta()) return;
  bool jest = false;
  for (const auto& e : p.elementy()) jest = jest || e.wartosc == w;
  // The added choice uses the stored word as its caption too. For example, a stored "typ
  // transakcji 99" that the list does not offer appears under exactly that text and is written
  // back unchanged by zapisz().
  if (!jest && w.jestTekst()) p.addItem(w.tekst(), w);
  p.UstawDana(w);
}

void etykieta(Kontrolka* strona, int y, const std::string& t) { utworz<Napis>(strona, Punkt{10, y}, t); }

// A drop-down row: the label at x 10, the list 300 × 200 hanging from the row.
std::shared_ptr<PoleZwijane> lista(Kontrolka* strona, int y, const std::string& napis, const std::string& nazwa, const Wybory& wybory,
                                   const std::string& poczatkowa, const std::string& opis = "") {
  etykieta(strona, y, napis);
  // The rectangle includes the part that drops down. A height of 200 starting 180 below the row
  // puts its top 20 above y: for y = 500 it spans 320 to 520, so the closed field lines up with
  // its label. Changing one number requires changing the other.
  auto p = Nowy<PoleZwijane>(strona, Punkt{kXPola, y - 180}, Rozmiar{300, 200});
  p->create();
  p->nazwa = nazwa;
  // The longer description matters where the same caption occurs twice on a page, as in the income
  // and cost groups; without one, the caption itself serves.
  p->etykieta = opis.empty() ? napis : opis;
  for (const auto& [t, w] : wybory) p->addItem(t, Wartosc(w));
  // Set after the choices are added, so that the starting value already has its entry; callers
  // pass one of the stored words, not a caption.
  p->UstawDana(Wartosc(poczatkowa));
  return p;
}

std::shared_ptr<PoleZaznaczenia> pole(Kontrolka* strona, Punkt gdzie, const std::string& napis, const std::string& nazwa,
                                      const std::string& podpowiedz = "") {
  auto p = Nowy<PoleZaznaczenia>(strona, gdzie, napis);
  // An absent hint is passed as NIL rather than as an empty text.
  p->create(podpowiedz.empty() ? Wartosc() : Wartosc(podpowiedz));
  p->nazwa = nazwa;
  return p;
}

// The settings as stored now; a missing key reads as its default.
OpcjeWpisu wczytaneOpcje() {
  // Nothing is cached: each call reads the file again, so a page that saves starts from what
  // another page may have written in the meantime.
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  OpcjeWpisu o;
  o.CzytajZINI(ini);
  return o;
}

// Writes the settings into the file as it is now: keys of the section the
// settings do not know stay. False, after a message, when it cannot be written.
bool zapiszOpcje(OpcjeWpisu& o) {
  // Loading and saving share one try block. If the load throws, save() is not reached, and the
  // existing file is not replaced by one built from incomplete data.
  try {
    IniFile ini;
    ini.load(OpcjeWpisu::PlikUstawien());
    o.ZapiszDoINI(ini);
    ini.save(OpcjeWpisu::PlikUstawien());
    return true;
  } catch (const std::exception& e) {
    // The error is both recorded for diagnostics and shown to the user. The exception ends here;
    // callers learn of the failure only from the result.
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Nie można zapisać ustawień importu w pliku " + OpcjeWpisu::PlikUstawien().string() + ".\r\n\r\n" + e.what() +
                  "\r\n\r\nSprawdź, czy plik nie jest otwarty w innym programie i czy folder firmy jest dostępny do zapisu.");
    return false;
  }
}

// The field may hand back a number or a text, and both end up as a number. An empty text becomes
// 0, which OpcjeImportowaniaTypu::wczytaj() treats as "no account set".
Liczba konto(const PoleKontaKsiegowego& p) {
  const Wartosc w = p.PobierzDana();
  if (w.jestLiczba()) return w.liczba();
  return Val(w.tekstLub(""));
}
}  // namespace

// Wider than the question whether the company pays VAT: a company that is no payer but keeps VAT
// registers gets the VAT rows too. Count() and tworzPola() both rely on this one answer, which
// keeps them in step.
bool RejestryVatImportu() {
  return UstawieniaFirmyRoku::podatnikVatWRoku() || UstawieniaFirmyRoku::rejestryVatBezPodatnika();
}

// ---------------------------------------------------------------- one kind of document

bool OpcjeImportowaniaTypu::PKPiR() {
  // The settings of the year are read at each call. Either flag is enough, so the rows of the book
  // also appear when only powrotNaKsiege is set.
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  return u.ksiega || u.powrotNaKsiege;
}

// Has to match the rows tworzPola() draws: eight are unconditional, four depend on the VAT
// registers and two on the book. That makes 14 when both apply and 8 when neither does. A row
// added there must be counted here.
int OpcjeImportowaniaTypu::Count() { return 8 + (RejestryVatImportu() ? 4 : 0) + (PKPiR() ? 2 : 0); }

// Draws one group and leaves y below its last row, so the page can go on from there. The koszt
// flag selects the name prefix, the ending of the descriptions and the starting column and
// register; the rows themselves are the same for both kinds.
void OpcjeImportowaniaTypu::tworzPola(int& y, Kontrolka* s, bool koszt) {
  const bool vat = RejestryVatImportu(), pkpir = PKPiR();
  // The prefix goes in front of each control name, so the two groups on one page do not share
  // names.
  const std::string k = OpcjeWpisuTypu::NazwaTypu(koszt);
  const std::string rodzaj = koszt ? " (dokumenty kosztowe)" : " (dokumenty przychodowe)";
  auto wiersz = [&] { y -= kWiersz; };

  oPreferowaneKonto = lista(s, y, "Preferowane konto", k + "PreferowaneKonto",
                            {{"domyślne konto", "wg opcji"}, {"wg ustawień kontrahenta", "wg ustawień kontrahenta"}}, "wg opcji",
                            "Preferowane konto" + rodzaj);
  wiersz();
  etykieta(s, y, "Domyślne konto");
  oDomyslneKonto = Nowy<PoleKontaKsiegowego>(s, Punkt{kXPola, y}, Rozmiar{280, 20}, "AUTO");
  oDomyslneKonto->create();
  oDomyslneKonto->nazwa = k + "KontoKsiegowe";
  oDomyslneKonto->etykieta = "Domyślne konto" + rodzaj;
  wiersz();
  oDomyslneKontoWazniejszeOdKontaDokumentu = pole(s, Punkt{kXPola, y}, "Domyślne konto ważniejsze od tego z dokumentu",
                                                  k + "PreferowaneKontoWazniejszeOdKontaDokumentu");
  oDomyslneKontoWazniejszeOdKontaDokumentu->etykieta = "Domyślne konto ważniejsze od tego z dokumentu" + rodzaj;
  wiersz();
  if (vat) {
    // These four fixed choices come first; the numbered transaction types are appended to them
    // below.
    Wybory typy = {{"automatyczny/wg wprowadzanego dokumentu", "automatyczny"},
                   {"z danych kontrahenta lub z konta księgowego", "z konta"},
                   {"z danych kontrahenta", "z kontrahenta"},
                   {"z konta księgowego", "z konta ksiegowego"}};
    // The framework's types in order, up to the first number it has no name for.
    for (int n = 0;; ++n) {
      // The list ends at the first number without a name, so the types must be numbered without
      // gaps: if 7 had no name, 8 and later would not be offered. The stored word carries the
      // number, as in "typ transakcji 3", so a changed caption does not disturb saved settings.
      const std::string t = PoleTypuTransakcji::typTransakcji(n);
      if (t.empty()) break;
      typy.push_back({t, "typ transakcji " + std::to_string(n)});
    }
    oTypTransakcji = lista(s, y, "Transakcja", k + "TypTransakcji", typy, "automatyczny", "Transakcja" + rodzaj);
    wiersz();
  }
  // Drawn for companies without VAT registers too, which is why it stands outside the conditions
  // on vat and is among the eight rows that are always counted.
  oOznaczenieVATZKontaKsiegowego =
      lista(s, y, "Oznaczenia VAT", k + "OznaczenieVATZKontaKsiegowego", kZrodloOznaczen, "automatyczne", "Oznaczenia VAT" + rodzaj);
  wiersz();
  oDataZdarzeniaGospodarczego =
      lista(s, y, "Data zdarzenia gospodarczego", k + "DataZdarzeniaGospodarczego",
            {{"domyślne zachowanie (wg importowania lub zgodnie z wprowadzaniem)", "domyslne"}, {"na podstawie daty dokumentu", "data dokumentu"}},
            "domyslne", "Data zdarzenia gospodarczego" + rodzaj);
  wiersz();
  oDataKsiegowania = lista(s, y, "Data księgowania", k + "DataKsiegowania",
                           {{"domyślne zachowanie (wg importowania lub zgodnie z wprowadzaniem)", "domyslne"},
                            {"zgodna z miesiącem księgowym w programie", "miesiac ksiegowy"},
                            {"na podstawie daty dokumentu", "data dokumentu"},
                            {"na podstawie daty zdarzenia gospodarczego", "data zdarzenia gospodarczego"},
                            {"na podstawie dzisiejszej daty", "dzisiejsza data"}},
                           "domyslne", "Data księgowania" + rodzaj);
  wiersz();
  if (vat) {
    oMiesiacZaliczeniaDoVAT = lista(s, y, "Data zaliczenia do VAT", k + "MiesiacZaliczeniaDoVAT",
                                    {{"domyślne zachowanie (wg importowania lub zgodnie z wprowadzaniem)", "domyslne"},
                                     {"zgodna z miesiącem księgowym w programie", "miesiac ksiegowy"},
                                     {"na podstawie daty dokumentu", "data dokumentu"},
                                     {"na podstawie dzisiejszej daty", "dzisiejsza data"}},
                                    "domyslne", "Data zaliczenia do VAT" + rodzaj);
    wiersz();
  }
  oOpisZdarzeniaGospodarczegoZrodlo = lista(s, y, "Opis zdarzenia gospodarczego", k + "OpisZdarzeniaGospodarczegoZrodlo", kZrodloOznaczen,
                                            "automatyczne", "Opis zdarzenia gospodarczego" + rodzaj);
  wiersz();
  etykieta(s, y, "Domyślny opis zdarzenia gospodarczego");
  oOpisZdarzeniaGospodarczego = Nowy<PoleOpisuZdarzenia>(s, Punkt{kXPola, y}, Rozmiar{280, 20});
  oOpisZdarzeniaGospodarczego->create();
  oOpisZdarzeniaGospodarczego->nazwa = k + "OpisZdarzeniaGospodarczego";
  oOpisZdarzeniaGospodarczego->etykieta = "Domyślny opis zdarzenia gospodarczego" + rodzaj;
  wiersz();
  // Shared by the column row and the register row, so it is declared outside both conditions;
  // either row may be drawn without the other.
  const Wybory wybor = {{"domyślna (wg importowania)", "domyslne"},
                        {"zgodna z kontem księgowym", "zgodne z kontem ksiegowym"},
                        {"wg konta księgowego kontrahenta, jeśli korzysta", "wg konta ksiegowego kontrahenta"}};
  if (pkpir) {
    etykieta(s, y, "Preferowana kolumna PKPiR");
    // A drop-down control like those from lista(), so it takes the same offset of 180 and height
    // of 200 to line up with its label.
    oKolumna = Nowy<PoleKsiegi>(s, Punkt{kXPola, y - 180}, Rozmiar{300, 200}, false);
    oKolumna->create(Wartosc(
        "Wybierz kolumnę PKPiR, do której chcesz zaimportować dokument, o ile nie można na podstawie zapisu z pliku zdecydować do "
        "której kolumny zaliczyć kwotę."));
    oKolumna->nazwa = k + "DomyslnaKolumna";
    oKolumna->etykieta = "Preferowana kolumna PKPiR" + rodzaj;
    // Only a starting value, 14 for costs and 7 for income, until wczytaj() puts the stored one in
    // its place.
    oKolumna->UstawDana(Wartosc(koszt ? 14 : 7));
    wiersz();
    oWprowadzanieKolumny = lista(s, y, "Wybór kolumny PKPiR", k + "WprowadzanieKolumny", wybor, "domyslne", "Wybór kolumny PKPiR" + rodzaj);
    wiersz();
  }
  if (vat) {
    etykieta(s, y, "Preferowany rejestr VAT");
    oRejestr = Nowy<PoleRejestru>(s, Punkt{kXPola, y - 180}, Rozmiar{300, 200});
    oRejestr->create(Wartosc(
        "Wybierz rejestr VAT, do którego chcesz zaimportować dokument, o ile nie można na podstawie zapisu z pliku zdecydować do "
        "którego rejestru zaliczyć kwotę."));
    // The field's class names its registers by the same word.
    static_cast<Kontrolka&>(*oRejestr).nazwa = k + "DomyslnyRejestr";
    oRejestr->etykieta = "Preferowany rejestr VAT" + rodzaj;
    // Again a starting value that depends on the kind of document: 5 for costs, 1 for income.
    oRejestr->UstawDana(Wartosc(koszt ? 5 : 1));
    wiersz();
    // A copy in which only the captions of the first two choices change, to fit the gender of
    // "rejestr". The stored words stay the same as for the column, so both settings are read
    // alike.
    Wybory rejestr = wybor;
    rejestr[0].first = "domyślny (wg importowania)";
    rejestr[1].first = "zgodny z kontem księgowym";
    oWprowadzanieRejestru = lista(s, y, "Wybór rejestru VAT", k + "WprowadzanieRejestru", rejestr, "domyslne", "Wybór rejestru VAT" + rodzaj);
    wiersz();
  }
}

// Requires tworzPola() to have run. Just the controls drawn under a condition are tested for null;
// the others are used directly, because they are always created.
void OpcjeImportowaniaTypu::wczytaj(const OpcjeWpisuTypu& o) {
  // Zero means that no account is stored, so the field is left as it was created instead of
  // showing 0.
  if (!o.nKontoKsiegowe.zero()) oDomyslneKonto->UstawDana(Wartosc(o.nKontoKsiegowe));
  ustawWybor(*oDataKsiegowania, Wartosc(o.cDataKsiegowania));
  ustawWybor(*oPreferowaneKonto, Wartosc(o.cPreferowaneKonto));
  oDomyslneKontoWazniejszeOdKontaDokumentu->UstawDana(Wartosc(o.lDomyslneKontoWazniejszeOdKontaDokumentu));
  ustawWybor(*oOznaczenieVATZKontaKsiegowego, Wartosc(o.cOznaczenieVATZKontaKsiegowego));
  if (oMiesiacZaliczeniaDoVAT) ustawWybor(*oMiesiacZaliczeniaDoVAT, Wartosc(o.cMiesiacZaliczeniaDoVAT));
  ustawWybor(*oDataZdarzeniaGospodarczego, Wartosc(o.cDataZdarzeniaGospodarczego));
  if (oTypTransakcji) ustawWybor(*oTypTransakcji, Wartosc(o.cTypTransakcji));
  // Free text, so it goes straight into the field; ustawWybor() is only for lists with fixed
  // choices.
  oOpisZdarzeniaGospodarczego->UstawDana(Wartosc(o.cOpisZdarzeniaGospodarczego));
  ustawWybor(*oOpisZdarzeniaGospodarczegoZrodlo, Wartosc(o.cOpisZdarzeniaGospodarczegoZrodlo));
  if (oKolumna) oKolumna->UstawDana(Wartosc(o.nKolumna));
  if (oWprowadzanieKolumny) ustawWybor(*oWprowadzanieKolumny, Wartosc(o.cWprowadzanieKolumny));
  if (oRejestr) oRejestr->UstawDana(Wartosc(o.nRejestr));
  if (oWprowadzanieRejestru) ustawWybor(*oWprowadzanieRejestru, Wartosc(o.cWprowadzanieRejestru));
}

// The counterpart of wczytaj(). The caller passes settings just read from the file, so a field
// skipped here because its control was not drawn keeps its stored value. A new setting needs a
// line in both methods.
void OpcjeImportowaniaTypu::zapisz(OpcjeWpisuTypu& o) const {
  o.nKontoKsiegowe = konto(*oDomyslneKonto);
  o.cDataKsiegowania = tekst(oDataKsiegowania);
  o.cPreferowaneKonto = tekst(oPreferowaneKonto);
  o.lDomyslneKontoWazniejszeOdKontaDokumentu = zaznaczone(oDomyslneKontoWazniejszeOdKontaDokumentu);
  o.cOznaczenieVATZKontaKsiegowego = tekst(oOznaczenieVATZKontaKsiegowego);
  if (oMiesiacZaliczeniaDoVAT) o.cMiesiacZaliczeniaDoVAT = tekst(oMiesiacZaliczeniaDoVAT);
  o.cDataZdarzeniaGospodarczego = tekst(oDataZdarzeniaGospodarczego);
  if (oTypTransakcji) o.cTypTransakcji = tekst(oTypTransakcji);
  o.cOpisZdarzeniaGospodarczego = oOpisZdarzeniaGospodarczego->PobierzDana().tekstLub("");
  o.cOpisZdarzeniaGospodarczegoZrodlo = tekst(oOpisZdarzeniaGospodarczegoZrodlo);
  // When the control gives no number, the old value serves as the default, so an unset list does
  // not overwrite the stored column.
  if (oKolumna) o.nKolumna = oKolumna->PobierzDana().liczbaLub(o.nKolumna);
  if (oWprowadzanieKolumny) o.cWprowadzanieKolumny = tekst(oWprowadzanieKolumny);
  if (oRejestr) o.nRejestr = oRejestr->PobierzDana().liczbaLub(o.nRejestr);
  if (oWprowadzanieRejestru) o.cWprowadzanieRejestru = tekst(oWprowadzanieRejestru);
}

// ---------------------------------------------------------------- "Importowanie"

int OpcjeImportowania::count() {
  // Headings count as well: the nine are four headings and five rows that are always drawn. With
  // VAT registers, the book and the year 2026 the total is 9 + 2 + 1 + 1 + 2 × 14 = 41. It has to
  // follow every change in tworzPola().
  return 9 + (RejestryVatImportu() ? 2 : 0) + (PKPiR() ? 1 : 0) + (RokKsiegowy() >= 2026 ? 1 : 0) + 2 * OpcjeImportowaniaTypu::Count();
}

void OpcjeImportowania::tworzPola(int& y) {
  const bool vat = RejestryVatImportu();
  auto wiersz = [&] { y -= kWiersz; };
  // The heading takes up space of its own, so y continues from the value header() returns, not
  // from a fixed step.
  y = header(y, "Importowanie");
  oKsiegujWiele = pole(this, Punkt{10, y}, "Wprowadzając wiele dokumentów księguj od razu", "KsięgujWiele");
  wiersz();
  oImportujTenSamDokument = pole(this, Punkt{10, y},
                                 "Importując dokument o tym samym numerze spróbuj uzupełnić dane istniejącego dokumentu", "ImportujTenSamDokument");
  wiersz();
  // Before 2026 the pointer stays null, and that is how wczytaj() and zapisz() know to leave this
  // setting alone.
  if (RokKsiegowy() >= 2026) {
    oUzupelniajBrakujacyWEFO = pole(this, Punkt{10, y}, "Uzupełniaj brakujący typ Wefo jako BFK", "UzupelniajBrakujacyWEFO");
    wiersz();
  }
  if (PKPiR()) {
    oImportujPKPIR = pole(this, Punkt{10, y}, "Importuj do PKPiR", "ImportujPKPIR");
    wiersz();
  }
  if (vat) {
    oImportujVAT = pole(this, Punkt{10, y}, "Importuj do ewidencji VAT", "ImportujVAT");
    wiersz();
  }
  etykieta(this, y, "Dokumenty z obniżonym VAT");
  // Built by hand instead of by lista(), because its choices carry the numbers 1 to 3 and lista()
  // takes texts only.
  oVatObnizony = Nowy<PoleZwijane>(this, Punkt{kXPola, y - 180}, Rozmiar{300, 200});
  oVatObnizony->create();
  oVatObnizony->nazwa = "VatObnizony";
  oVatObnizony->etykieta = "Dokumenty z obniżonym VAT";
  oVatObnizony->addItem("pytaj, co robić", Wartosc(1));
  oVatObnizony->addItem("wprowadzaj wszystkie", Wartosc(2));
  oVatObnizony->addItem("pomijaj wszystkie", Wartosc(3));
  oVatObnizony->UstawDana(Wartosc(1));
  wiersz();

  y = header(y, "Dokumenty przychodowe");
  // Both groups are created here, so wczytaj() and zapisz(), which use them without a test, cannot
  // run before this method.
  oPrzychod = std::make_shared<OpcjeImportowaniaTypu>();
  // The group draws on this page, not on one of its own, and moves the same y, so the next heading
  // lands below its last row.
  oPrzychod->tworzPola(y, this, false);
  y = header(y, "Dokumenty kosztowe");
  oKoszt = std::make_shared<OpcjeImportowaniaTypu>();
  oKoszt->tworzPola(y, this, true);

  y = header(y, "Import JPK");
  if (vat) {
    etykieta(this, y, "W JPK_FA dla kwoty \"Nie podlega\" użyj transakcji");
    oJPKFAtransakcjaNiePodlega = Nowy<PoleTypuTransakcji>(this, Punkt{kXPola, y}, Rozmiar{300, 20});
    oJPKFAtransakcjaNiePodlega->ustawRodzajRejestru(1);
    oJPKFAtransakcjaNiePodlega->create();
    oJPKFAtransakcjaNiePodlega->nazwa = "JPK_FAtransakcjaNiePodlega";
    oJPKFAtransakcjaNiePodlega->etykieta = "W JPK_FA dla kwoty \"Nie podlega\" użyj transakcji";
    wiersz();
  }
  oJPKVATNPN0Jako = lista(this, y, "Wybierając \"nie podlega\"/\"stawka 0%\" preferuj", "JPKVATNPN0Jako",
                          {{"domyślne zachowanie", "domyslne"}, {"brak preferencji", "nie"}, {"nie podlega", "np"}, {"stawka 0%", "n0"}},
                          "domyslne");
  wiersz();
  oJPKFAkursWgDnia = lista(this, y, "Kurs dla przeliczenia JPK_FA z dnia poprzedzającego", "JPKFAkursWgDnia",
                           {{"dzień wystawienia faktury lub sprzedaży (w zależności co pierwsze)", "poprzedzajacy date faktury lub sprzedazy"},
                            {"dzień wystawienia faktury", "poprzedzajacy date faktury"},
                            {"dzień sprzedaży", "poprzedzajacy date sprzedazy"}},
                           "poprzedzajacy date faktury lub sprzedazy");
  wiersz();
}

void OpcjeImportowania::wczytaj() {
  // One reading of the file serves the whole page, including both groups, so all controls show the
  // same state of the settings.
  const OpcjeWpisu o = wczytaneOpcje();
  oImportujTenSamDokument->UstawDana(Wartosc(o.lImportujTenSamDokument));
  oKsiegujWiele->UstawDana(Wartosc(o.lKsiegujWiele));
  // The setting has three states: true selects 2, false selects 3, and no value leaves the
  // starting choice 1, "pytaj, co robić". zapisz() turns the numbers back in the same way.
  if (o.lVatObnizony) oVatObnizony->UstawDana(Wartosc(*o.lVatObnizony ? 2 : 3));
  if (oUzupelniajBrakujacyWEFO) oUzupelniajBrakujacyWEFO->UstawDana(Wartosc(o.lUzupelniajBrakujacyWefo));
  if (oImportujPKPIR) oImportujPKPIR->UstawDana(Wartosc(o.lImportujPKPIR));
  if (oImportujVAT) oImportujVAT->UstawDana(Wartosc(o.lImportujVAT));
  if (oJPKFAtransakcjaNiePodlega) oJPKFAtransakcjaNiePodlega->UstawDana(Wartosc(o.nJPKFAtransakcjaNiePodlega));
  ustawWybor(*oJPKVATNPN0Jako, Wartosc(o.cJPKVATNPN0Jako));
  ustawWybor(*oJPKFAkursWgDnia, Wartosc(o.cJPKFAkursWgDnia));
  oPrzychod->wczytaj(*o.oPrzychod);
  oKoszt->wczytaj(*o.oKoszt);
}

// Returns false when the file could not be written; zapiszOpcje() has told the user by then, so
// the caller need not report it again. The controls are only read, so the choices made stay on the
// page.
bool OpcjeImportowania::zapisz() {
  // Read again: the partner-entry page's settings and those of rows not
  // drawn for this company or year keep what is stored now.
  OpcjeWpisu o = wczytaneOpcje();
  o.lImportujTenSamDokument = zaznaczone(oImportujTenSamDokument);
  o.lKsiegujWiele = zaznaczone(oKsiegujWiele);
  const int vat = oVatObnizony->PobierzDana().calkowitaLub(1);
  // Anything other than 2 or 3, including a list without a number, which reads as 1, is stored as
  // no value, so the import goes back to asking.
  o.lVatObnizony = vat == 2 ? std::optional<bool>(true) : vat == 3 ? std::optional<bool>(false) : std::nullopt;
  if (oUzupelniajBrakujacyWEFO) o.lUzupelniajBrakujacyWefo = zaznaczone(oUzupelniajBrakujacyWEFO);
  if (oImportujPKPIR) o.lImportujPKPIR = zaznaczone(oImportujPKPIR);
  if (oImportujVAT) o.lImportujVAT = zaznaczone(oImportujVAT);
  // The type is asked of the control by its own method rather than through PobierzDana(), and
  // converted to the number type of the settings.
  if (oJPKFAtransakcjaNiePodlega) o.nJPKFAtransakcjaNiePodlega = Liczba(oJPKFAtransakcjaNiePodlega->pobierzTypTransakcji());
  o.cJPKVATNPN0Jako = tekst(oJPKVATNPN0Jako);
  o.cJPKFAkursWgDnia = tekst(oJPKFAkursWgDnia);
  oPrzychod->zapisz(*o.oPrzychod);
  oKoszt->zapisz(*o.oKoszt);
  return zapiszOpcje(o);
}

// ---------------------------------------------------------------- partners

void OpcjeImportowaniaWprowadzanieKontrahentow::tworzPola(int& y) {
  // The choices have to be complete before lista() runs, because it fills the control from them at
  // once. If the third one is not offered but is the stored value, ustawWybor() adds it in
  // wczytaj(), so saving does not lose it.
  Wybory wybory = {{"pytaj, co robić", "pytaj"}, {"dodawaj niewprowadzonych automatycznie", "dodawaj wszystkich"}};
  // Occasional partners go under the card the host names for them; without one there is nowhere to put them.
  if (!AllTrim(Host().zmienna("cKontrahentIncydentalny").tekstLub("")).empty())
    wybory.push_back({"dodawaj niewprowadzonych automatycznie jako incydentalnych", "dodawaj wszystkich jako incydentalnych"});
  oDodawajKontrahentow = lista(this, y, "Dodawaj kontrahentów", "DodawajKontrahentow", wybory, "pytaj");
  y -= kWiersz;
  // The box starts at kXPola, under the list above it, and not at the left edge like the boxes of
  // the main page.
  oSprawdzajZawszeNIPKontrahenta =
      pole(this, Punkt{kXPola, y}, "Identyfikując kontrahenta po nazwie, sprawdź numer NIP", "SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona",
           "Zaznacz jeżeli chcesz aby program identyfikując kontrahenta wybierał tylko tych kontrahentów dla których będzie zgadzać się NIP "
           "oraz nazwa skrócona. Jeżeli opcja ta jest odznaczona to kontrahent zostanie najpierw odszukany po numerze NIP, a potem po "
           "nazwie skróconej.");
  y -= kWiersz;
  oUnikajKodPL = pole(this, Punkt{kXPola, y}, "Unikaj kodu PL przy importowaniu", "UnikajKodPL",
                      "Zaznacz jeżeli chcesz aby program przy importowaniu dokumentów unikał kodu PL dla transakcji krajowych oraz "
                      "oznaczonych mechanizmem podzielonej płatności");
  y -= kWiersz;
}

// Reads the whole settings but shows only the three that belong to this page.
void OpcjeImportowaniaWprowadzanieKontrahentow::wczytaj() {
  const OpcjeWpisu o = wczytaneOpcje();
  ustawWybor(*oDodawajKontrahentow, Wartosc(o.cDodawajKontrahentow));
  oSprawdzajZawszeNIPKontrahenta->UstawDana(Wartosc(o.lSprawdzajZawszeNIPKontrahenta));
  oUnikajKodPL->UstawDana(Wartosc(o.lUnikajKodPL));
}

// Changes three settings and writes the complete set back. Because the set is read just before,
// saving this page after the main one does not bring back the values the main page had earlier.
bool OpcjeImportowaniaWprowadzanieKontrahentow::zapisz() {
  // Read again: every setting of the import options page keeps what is stored now.
  OpcjeWpisu o = wczytaneOpcje();
  o.cDodawajKontrahentow = tekst(oDodawajKontrahentow);
  o.lSprawdzajZawszeNIPKontrahenta = zaznaczone(oSprawdzajZawszeNIPKontrahenta);
  o.lUnikajKodPL = zaznaczone(oUnikajKodPL);
  return zapiszOpcje(o);
}

// ---------------------------------------------------------------- by name

namespace {
// Registered while the static object is constructed. An object created by name has no controls
// yet, so the names offered here are limited to ones that work without them; INIT and INITCLASS
// merely answer the object and the class.
Rejestracja<OpcjeImportowaniaTypu> gTyp("OpcjeImportowaniaTypu", "", "Ksiegi", [](Definicja<OpcjeImportowaniaTypu>& d) {
  using T = OpcjeImportowaniaTypu;
  d.konstruktor<>()
      .metoda("INIT", [](T& o, Argumenty) { return ja(o); })
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); })
      .metodaKlasy("Count", &T::Count)
      .metodaKlasy("PKPiR", &T::PKPiR);
});

// The calls common to option pages come from ProtokolStronyOpcji(); only what is special to this
// page is added. The two groups can be read by name but not replaced, and they are null until
// tworzPola() has created them.
Rejestracja<OpcjeImportowania> gStrona("OpcjeImportowania", "OpcjeCustom", "Ksiegi", [](Definicja<OpcjeImportowania>& d) {
  using T = OpcjeImportowania;
  ProtokolStronyOpcji(d);
  d.metodaKlasy("Count", &T::count).metodaKlasy("PKPiR", &T::PKPiR).odczyt("oPrzychod", &T::oPrzychod).odczyt("oKoszt", &T::oKoszt);
});

// Count is the sole addition here to the common protocol: this page has no groups to offer.
Rejestracja<OpcjeImportowaniaWprowadzanieKontrahentow> gKontrahenci(
    "OpcjeImportowaniaWprowadzanieKontrahentow", "OpcjeCustom", "Ksiegi", [](Definicja<OpcjeImportowaniaWprowadzanieKontrahentow>& d) {
      ProtokolStronyOpcji(d);
      d.metodaKlasy("Count", &OpcjeImportowaniaWprowadzanieKontrahentow::count);
    });
}  // namespace

// Names are compared without regard to letter case, so "opcjeimportowania" finds the first page as
// well. The page is created inside the given window. A name that is none of the three gives a null
// pointer, which the caller has to test for.
std::shared_ptr<OpcjeCustom> UtworzStroneOpcjiImportu(OknoOpcji& okno, std::string_view nazwa) {
  if (RownyBezWielkosci(nazwa, "OpcjeImportowania")) return okno.ustawStrone<OpcjeImportowania>();
  if (RownyBezWielkosci(nazwa, "OpcjeImportowaniaWprowadzanieKontrahentow")) return okno.ustawStrone<OpcjeImportowaniaWprowadzanieKontrahentow>();
  if (RownyBezWielkosci(nazwa, "OpcjeImportowaniaFormatow")) return okno.ustawStrone<OpcjeImportowaniaFormatow>();
  return nullptr;
}

// Must name the same pages as UtworzStroneOpcjiImportu(), because nothing ties the two lists
// together: a page added to one has to be added to the other by hand.
std::vector<std::string> NazwyStronOpcjiImportu() {
  return {"OpcjeImportowania", "OpcjeImportowaniaWprowadzanieKontrahentow", "OpcjeImportowaniaFormatow"};
}
