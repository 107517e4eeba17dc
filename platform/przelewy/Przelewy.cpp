/*
 * Defines the tables PRZELEWY and KASA and stores one transfer order or one cash document in them.
 * An editor object is first filled through its setters; zapisz then checks the data, appends a
 * record and, only on success, calls zamknij, which runs the closing block. After a failure the
 * object keeps its data and its block, so zapisz can be called again. The registrations at the end
 * offer both editors to callers that reach them by name.
 */
#include "Przelewy.h"

#include <vector>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/StronyDokumentu.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/runtime/Adaptery.h"

namespace {
using namespace PolaTabel;
// A money column: 15 wide, with 2 decimals.
PoleTabeli K(const char* n) { return {n, 'N', 15, 2}; }

// The index matches how uzupelnijOdbiorceZPoprzedniego reads the table: one year, by date, then by
// ID within a day.
RejestracjaTabeli przelewy({"PRZELEWY", ZakresTabeli::Rok,
                            {{"ROK", 'N', 4, 0}, {"ID", 'N', 10, 0}, {"DATA", 'D', 8, 0}, K("KWOTA"), C("TYTUL", 140),
                             C("ODB_NAZWA", 200), C("ODB_ADRES", 120), C("ODB_NIP", 20), C("ODB_RACH", 34), C("ZLE_NAZWA", 200),
                             C("ZLE_ADRES", 120), C("ZLE_NIP", 20), C("ZLE_RACH", 34), {"MPP", 'L', 1, 0}, K("MPP_VAT"),
                             C("MPP_NIP", 20)},
                            {{1, {"ROK", "DATA", "ID"}}}});
// The index by year, symbol and number serves the search for the last number in
// EdycjaKasy::zapisz.
RejestracjaTabeli kasa({"KASA", ZakresTabeli::Rok,
                        {{"ROK", 'N', 4, 0}, {"ID", 'N', 10, 0}, C("SYMBOL", 2), {"NR", 'N', 6, 0}, C("NUMER", 20), {"DATA", 'D', 8, 0},
                         K("KWOTA"), C("NAZWA_SKR", 30), C("NUMER_DOK", 45), C("UWAGI", 120)},
                        {{1, {"ROK", "SYMBOL", "NR"}}}});

// Builds one side of a transfer. A blank name means the company itself; a name the client register
// does not know is still accepted, with the address, NIP and account left empty.
StronaPrzelewu strona(const std::string& kontrahent) {
  StronaPrzelewu s;
  if (AllTrim(kontrahent).empty()) {
    // The company: its address for transfers, else its seat.
    const StronaDokumentu f = StronaFirmy();
    s.nazwa = f.nazwa;
    s.adres = f.adres;
    s.nip = f.nip;
    s.rachunek = RachunekFirmy();
    return s;
  }
  s.nazwa = AllTrim(kontrahent);
  if (auto k = KartotekaKlientow::znajdz(kontrahent)) {
    // The full name replaces the given one only when the register has it, so the name is never
    // blanked here.
    if (!k->nazwaPel.empty()) s.nazwa = k->nazwaPel;
    // The outer trim matters when a part is missing: without a street, the text would start with a
    // blank.
    s.adres = AllTrim(k->adres + " " + k->kod + " " + k->miasto);
    s.nip = k->nipKod + k->nip;
    s.rachunek = AllTrim(KartotekaKlientow::pole(k->nazwaSkr, "RACHUNEK").tekstLub(""));
  }
  return s;
}

// Empties the member before running the block, so a block that closes the editor again finds
// nothing and cannot recurse. The local copy keeps the block alive while it runs.
void uruchom(BlokPtr& b) {
  if (auto x = b) {
    b.reset();
    x->wykonaj({});
  }
}
}  // namespace

void EdycjaPrzelewu::ustawOdbiorce(const std::string& k) { odbiorca = strona(k); }
void EdycjaPrzelewu::ustawZleceniodawce(const std::string& k) { zleceniodawca = strona(k); }

// Needs both sides set beforehand, since the search uses the payer's NIP and the recipient's name.
// Values already present are not replaced.
void EdycjaPrzelewu::uzupelnijOdbiorceZPoprzedniego() {
  if (!odbiorca.adres.empty() && !odbiorca.rachunek.empty()) return;
  KontekstZbioru k;
  std::string adres, rachunek;
  // The latest transfer that has them.
  for (bool b = XQL("FROM PRZELEWY WHERE ROK={1} AND ZLE_NIP={2} AND ODB_NAZWA={3} ORDER BY DATA, ID",
                    {Wartosc(RokKsiegowy()), Wartosc(zleceniodawca.nip), Wartosc(odbiorca.nazwa)});
       b; b = XQLNEXT()) {
    // Rows come oldest first, so a later non-empty value overwrites an earlier one. Address and
    // account are followed separately: if March has address A and account X, and May has only
    // account Y, the result is A with Y.
    if (std::string a = AllTrim(FieldGet("ODB_ADRES").tekstLub("")); !a.empty()) adres = a;
    if (std::string r = AllTrim(FieldGet("ODB_RACH").tekstLub("")); !r.empty()) rachunek = r;
  }
  // Runs after the loop has gone through all the rows, before the results are used.
  XQLCLOSE();
  if (odbiorca.adres.empty()) odbiorca.adres = adres;
  if (odbiorca.rachunek.empty()) odbiorca.rachunek = rachunek;
}

std::string EdycjaPrzelewu::brakiOdbiorcy() const {
  std::vector<std::string> braki;
  if (odbiorca.rachunek.empty()) braki.push_back("rachunek");
  if (odbiorca.adres.empty()) braki.push_back("adres");
  std::string w;
  // The joiner is put before each item but the first: "rachunek", "adres" or "rachunek i adres".
  for (size_t i = 0; i < braki.size(); ++i) w += (i ? " i " : "") + braki[i];
  return w;
}

void EdycjaPrzelewu::ustawPodzielonaPlatnosc(const Liczba& vat, const std::string& nip) {
  podzielonaPlatnosc = true;
  kwotaVat = vat;
  // Only trimmed here, and stored so in MPP_NIP; tytulPrzelewu normalises it for the title alone.
  nipPodzielonej = AllTrim(nip);
}

std::string EdycjaPrzelewu::tytulPrzelewu() const {
  if (!podzielonaPlatnosc) return tytul;
  // The four tags take 20 characters of the 140 in TYTUL, which leaves 120 for the tax amount, the
  // NIP and the title itself.
  return "/VAT/" + kwotaVat.format(2) + "/IDC/" + NIP::normalizuj(nipPodzielonej) + "/INV/" + tytul + "/TXT/";
}

bool EdycjaPrzelewu::zapisz() {
  // Checked before the table is opened, so a refusal has nothing to undo.
  if (kwota.znak() <= 0) {
    Niepowodzenie("Kwota przelewu musi być większa od zera.");
    return false;
  }
  KontekstZbioru k;
  OTWORZZBIOR("PRZELEWY");
  if (!RECAPPEND()) {
    // This path closes the table itself and leaves bNaKoniec unrun, as the order was not stored.
    ZamknijZbior();
    Niepowodzenie("Nie można zapisać przelewu – tabela przelewów jest używana na innym stanowisku.");
    return false;
  }
  FieldPut("DATA", data.pusta() ? Zegar::dzis() : data);
  FieldPut("KWOTA", kwota);
  // Stores the composed title, not the plain one, so the list and the printout show the
  // split-payment text as well.
  FieldPut("TYTUL", tytulPrzelewu());
  FieldPut("ODB_NAZWA", odbiorca.nazwa);
  FieldPut("ODB_ADRES", odbiorca.adres);
  FieldPut("ODB_NIP", odbiorca.nip);
  FieldPut("ODB_RACH", odbiorca.rachunek);
  FieldPut("ZLE_NAZWA", zleceniodawca.nazwa);
  FieldPut("ZLE_ADRES", zleceniodawca.adres);
  FieldPut("ZLE_NIP", zleceniodawca.nip);
  FieldPut("ZLE_RACH", zleceniodawca.rachunek);
  // Written for ordinary transfers too, where the flag is false.
  FieldPut("MPP", podzielonaPlatnosc);
  FieldPut("MPP_VAT", kwotaVat);
  FieldPut("MPP_NIP", nipPodzielonej);
  RECUNLOCK();
  DbCommit();
  // Has to be read while the new record is still current, that is, before the table is closed.
  id = IdRekordu();
  ZamknijZbior();
  zamknij();
  return true;
}

void EdycjaPrzelewu::zamknij() { uruchom(bNaKoniec); }

bool EdycjaKasy::zapisz() {
  // The symbol is normalised first, so "kp " is accepted and stored as "KP".
  std::string s = Upper(AllTrim(symbol));
  if (s != "KP" && s != "KW") {
    Niepowodzenie("Nieznany rodzaj dokumentu kasowego: " + s + ".");
    return false;
  }
  // The year of the document's date picks the number series: a document dated 31 December 2024 but
  // entered in January 2025 takes a 2024 number. Without a date the booking year is used.
  int rok = dataDokumentu.pusta() ? RokKsiegowy() : dataDokumentu.rok();
  KontekstZbioru k;
  TransakcjaDanych t;
  // The number is taken inside the company's section so that two
  // workstations never give the same one.
  if (!SekcjaSieciowa::wejdz("KASA")) {
    Niepowodzenie("Nie można zapisać dokumentu kasowego – numeracja jest używana na innym stanowisku.");
    return false;
  }
  int nr = 1;
  // Descending order puts the highest number in the first row: after 7 comes 8, and with no row nr
  // stays 1. KP and KW are counted separately.
  if (XQL("FROM KASA WHERE ROK={1} AND SYMBOL={2} ORDER BY NR DESC", {Wartosc(rok), Wartosc(s)})) nr = FieldGet("NR").calkowitaLub(0) + 1;
  XQLCLOSE();
  OTWORZZBIOR("KASA");
  bool ok = RECAPPEND();
  if (ok) {
    numer = s + " " + std::to_string(nr) + "/" + std::to_string(rok);
    FieldPut("ROK", rok);
    FieldPut("SYMBOL", s);
    FieldPut("NR", nr);
    FieldPut("NUMER", numer);
    FieldPut("DATA", dataDokumentu.pusta() ? Zegar::dzis() : dataDokumentu);
    FieldPut("KWOTA", kwota);
    FieldPut("NAZWA_SKR", kontrahent);
    FieldPut("NUMER_DOK", numerDokumentu);
    FieldPut("UWAGI", uwagi);
    RECUNLOCK();
    DbCommit();
  } else if (!Eof()) {
    USUNREKORD();
  }
  ZamknijZbior();
  // Placed before the test of ok, so the section is left after a failed append as well.
  SekcjaSieciowa::opusc("KASA");
  if (!ok) {
    Niepowodzenie("Nie można zapisać dokumentu kasowego – tabela kasy jest używana na innym stanowisku.");
    return false;
  }
  // Reached only when the record was stored; the failure paths return without confirming the
  // transaction.
  t.zatwierdz();
  zamknij();
  return true;
}

void EdycjaKasy::zamknij() { uruchom(bNaKoniec); }

namespace {
const char* kModul = "Przelewy";

// The setters answer the editor itself, so calls can be chained, while zapisz answers its own true
// or false.
Rejestracja<EdycjaPrzelewu> rejPrzelew("EdycjaPrzelewu", "", kModul, [](Definicja<EdycjaPrzelewu>& d) {
  d.konstruktor<std::string>()
      .metoda("ustawDate", &EdycjaPrzelewu::ustawDate, odpowiadaSoba)
      .metoda("ustawKwote", &EdycjaPrzelewu::ustawKwote, odpowiadaSoba)
      .metoda("ustawTytulem", &EdycjaPrzelewu::ustawTytulem, odpowiadaSoba)
      .metoda("ustawOdbiorce", &EdycjaPrzelewu::ustawOdbiorce, odpowiadaSoba)
      .metoda("ustawZleceniodawce", &EdycjaPrzelewu::ustawZleceniodawce, odpowiadaSoba)
      .metoda("ustawPodzielonaPlatnosc", &EdycjaPrzelewu::ustawPodzielonaPlatnosc, odpowiadaSoba)
      .metoda("zapisz", &EdycjaPrzelewu::zapisz)
      .metoda("zamknij", &EdycjaPrzelewu::zamknij)
      .pole("bNaKoniec", &EdycjaPrzelewu::bNaKoniec);
});

// A cash document's setter stores the value as the document keeps it
// (texts without surrounding blanks) and answers the editor.
template <auto P>
Wartosc ustaw(EdycjaKasy& e, Argumenty a) {
  using V = std::remove_cvref_t<decltype(e.*P)>;
  // The branch is chosen at compile time from the type of the member P, so one template covers
  // texts, dates and amounts. A value of the wrong type becomes an empty text, an empty date or 0
  // instead of raising an error.
  if constexpr (std::is_same_v<V, std::string>) e.*P = AllTrim(arg(a, 0).tekstLub(""));
  else if constexpr (std::is_same_v<V, Data>) e.*P = arg(a, 0).dataLub();
  else e.*P = arg(a, 0).liczbaLub(Liczba(0));
  return Wartosc(e.self());
}

// Each registered name is tied to one member through the template argument. The number given by
// zapisz is not registered here, so callers by name cannot set it.
Rejestracja<EdycjaKasy> rejKasa("EdycjaKasy", "", kModul, [](Definicja<EdycjaKasy>& d) {
  d.konstruktor<std::string>()
      .metoda("ustawKwote", ustaw<&EdycjaKasy::kwota>)
      .metoda("ustawUwagi", ustaw<&EdycjaKasy::uwagi>)
      .metoda("ustawKontrahenta", ustaw<&EdycjaKasy::kontrahent>)
      .metoda("ustawNumerDokumentu", ustaw<&EdycjaKasy::numerDokumentu>)
      .metoda("ustawDateDokumentu", ustaw<&EdycjaKasy::dataDokumentu>)
      .metoda("ustawSymbol", ustaw<&EdycjaKasy::symbol>)
      .metoda("zapisz", &EdycjaKasy::zapisz)
      .metoda("zamknij", &EdycjaKasy::zamknij)
      .pole("bNaKoniec", &EdycjaKasy::bNaKoniec);
});
}  // namespace
