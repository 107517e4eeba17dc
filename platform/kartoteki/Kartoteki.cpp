/*
 * Keeps the company's card files: partners, accounts, payment forms, currencies, vehicles, routes
 * and trip purposes. Reading goes through dlaWierszy, which calls a function on each row found,
 * and that function copies the current record into a struct. A save checks its input, lets
 * kluczRekordu choose the record, opens and locks it with rekordDoZapisu, writes the fields and
 * ends with zakonczZapis. Deleting goes through usunRekord, in several files after gdzieUzyta has
 * found no document or card using the entry. Some look-ups keep their answers per thread, under
 * the name of the table they were read from.
 */
#include "Kartoteki.h"
#include "Pojazdy.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/funkcje/dane/ZachowaneOdczyty.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/OznaczeniaSpecjalne.h"

namespace {

using PoleObowiazkowe::calk;
using PoleObowiazkowe::logiczna;
using PoleObowiazkowe::tekst;
// Fields a table made before they were added may lack: read as empty where absent.
namespace jesli = PoleBiezacegoRekordu;
// A value for a column the table lacks is dropped without an error, so a save works on an older
// table too.
void zapiszJesli(std::string_view p, const Wartosc& w) {
  if (PoleIstnieje(p)) FieldPut(p, w);
}

// Runs `f` on every row the query finds; the selected area is kept.
template <class F>
void dlaWierszy(std::string_view zapytanie, std::vector<Wartosc> w, F f) {
  // The fields f reads belong to the current row, so it must copy what it needs. When nothing is
  // found f is not called at all, and callers recognise a missing card by their result staying
  // empty.
  KontekstZbioru k;
  for (bool b = XQL(zapytanie, std::move(w)); b; b = XQLNEXT()) f();
  XQLCLOSE();
}

// Stands on the record the condition finds in the opened table, or appends
// one; the record is locked. Throws naming the card when it is in use.
// True when the record was appended.
bool rekordDoZapisu(std::string_view tabela, std::string_view warunek, std::vector<Wartosc> w, const std::string& opis) {
  // On return the table is open and its record locked, so the caller has to finish with
  // zakonczZapis, or with the clean-up in zapiszPola. If the lock fails the table is closed before
  // the throw.
  OTWORZZBIOR(tabela);
  UstawFiltrSQL(warunek, std::move(w));
  DbGoTop();
  // End of file right after going to the top means that the filter matched nothing, so a record is
  // appended.
  bool nowy = Eof();
  bool ok = nowy ? RECAPPEND() : RECLOCK();
  if (!ok) {
    ZamknijZbior();
    throw BladUzytkownika("Nie można zapisać " + opis + " – rekord jest używany na innym stanowisku.");
  }
  return nowy;
}

// The key a save finds its record by: the one the card had, when it is
// renamed. Two cards of one key would be read as one by every look-up.
template <class Istnieje>
std::string kluczRekordu(const std::string& nowy, std::string_view poprzedni, Istnieje istnieje, const std::string& karta) {
  // Renaming ABC to XYZ returns ABC, so the existing record is found and gets the new name; if XYZ
  // is already there, the save is refused. With no former key, or an unchanged one, the new key is
  // returned, and a card already stored under it is updated.
  std::string stary = AllTrim(poprzedni);
  if (stary.empty() || stary == nowy) return nowy;
  if (istnieje(nowy)) throw BladUzytkownika(karta + " \"" + nowy + "\" już jest w kartotece.");
  return stary;
}

// A text the field cannot hold is refused before anything is written,
// saying what the user can shorten rather than naming the table.
struct TekstKarty {
  const char* pole;
  const char* etykieta;
  // A reference, so the struct serves only within the call that builds the list and must not be
  // kept.
  const std::string& wartosc;
};
void sprawdzDlugosci(std::string_view tabela, std::initializer_list<TekstKarty> teksty) {
  // An empty answer means that the text fits; the first one too long stops the save.
  for (const auto& t : teksty)
    if (std::string b = PrzekroczonaDlugosc(tabela, t.pole, t.etykieta, t.wartosc); !b.empty()) throw BladUzytkownika(b);
}

// Writes the fields of the record rekordDoZapisu stands on; a failure leaves
// no appended record behind.
template <class F>
void zapiszPola(bool nowy, F pola) {
  try {
    pola();
  } catch (...) {
    // Only an appended record is removed; one that existed before is just unlocked. The removal
    // comes first, while the record is still locked and its table open, and the exception then
    // goes on to the caller.
    if (nowy) UsunRekord();
    RECUNLOCK();
    ZamknijZbior();
    throw;
  }
}

// The common end of saves and deletions: the lock is released, the change committed and the table
// closed, in this order.
void zakonczZapis() {
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

// Reads the record the selected area stands on, so it may be called only from within dlaWierszy or
// a similar loop. Columns that older tables may lack are read through jesli.
Kontrahent czytajKontrahenta() {
  Kontrahent k;
  k.nazwaSkr = tekst("NAZWA_SKR");
  k.nazwaPel = tekst("NAZWA_PEL");
  k.nipKod = tekst("NIP_KOD");
  k.nip = tekst("NIP");
  k.adres = tekst("ADRES");
  k.kod = tekst("KOD");
  k.miasto = tekst("MIASTO");
  k.kraj = tekst("KRAJ");
  k.krajKod = tekst("KRAJ_KOD");
  k.statusVat = calk("STATUS_VAT");
  k.formaZaplaty = tekst("FORMA_P");
  k.konto = tekst("KONTO");
  k.zdarzenie = tekst("ZDARZENIE");
  k.tp = logiczna("TP");
  k.specjalny = logiczna("SPECJALNY");
  k.vatNieczynny = jesli::logiczna("VATNCZYN");
  k.waluta = Upper(jesli::tekst("WALUTA"));
  // An empty text leaves the struct's own default. A text that is not a number gives -1, the value
  // for no type, which zapisz stores as an empty text again; "0" stays a real type.
  if (std::string t = jesli::tekst("TYP_TRANS"); !t.empty())
    k.typTransakcji = Wartosc(Liczba::parsuj(t).value_or(Liczba(-1))).calkowitaLub(-1);
  return k;
}

std::vector<Kontrahent> kontrahenci(std::string_view zapytanie, std::vector<Wartosc> w = {}) {
  std::vector<Kontrahent> v;
  dlaWierszy(zapytanie, std::move(w), [&] { v.push_back(czytajKontrahenta()); });
  return v;
}

// Zero or a negative year stands for the current accounting year.
int rokLub(int rok) { return rok > 0 ? rok : RokKsiegowy(); }

// A table whose field names a card, and how the user knows that table.
struct Uzycie {
  const char* tabela;
  const char* pole;
  const char* gdzie;
};

// "dokumentach zaksięgowanych (2) i fakturach sprzedaży (1)"; empty when unused.
std::string gdzieUzyta(std::initializer_list<Uzycie> miejsca, const std::string& wartosc) {
  std::vector<std::string> czesci;
  for (const auto& m : miejsca) {
    const DefinicjaTabeli* d = KatalogTabel::instancja().znajdz(m.tabela);
    // A table the catalogue does not know, or one without the column, counts as no use.
    if (!d || d->indeksPola(m.pole) < 0) continue;
    long ile = 0;
    // The table and column names are pasted into the query, so they have to come from literals in
    // the code; the value searched for goes as a parameter.
    dlaWierszy(std::string("FROM ") + m.tabela + " WHERE " + m.pole + "={1}", {Wartosc(wartosc)}, [&] { ++ile; });
    if (ile) czesci.push_back(std::string(m.gdzie) + " (" + std::to_string(ile) + ")");
  }
  std::string w;
  // Parts are joined by commas with " i " before the last: three parts read "a, b i c", two read
  // "a i b".
  for (size_t i = 0; i < czesci.size(); ++i) w += (i == 0 ? "" : i + 1 == czesci.size() ? " i " : ", ") + czesci[i];
  return w;
}

// Deletes the one record the condition finds, under its lock.
void usunRekord(std::string_view tabela, std::string_view warunek, std::vector<Wartosc> w, const std::string& opis) {
  // Unlike a save, a missing record is an error here. Both refusals close the table before
  // throwing, and kz gives the caller its own area back.
  KontekstZbioru kz;
  OTWORZZBIOR(tabela);
  UstawFiltrSQL(warunek, std::move(w));
  DbGoTop();
  if (Eof()) {
    ZamknijZbior();
    throw BladWykonania("Nie ma " + opis + " w kartotece.");
  }
  if (!RECLOCK()) {
    ZamknijZbior();
    throw BladWykonania("Nie można usunąć " + opis + " – rekord jest używany na innym stanowisku.");
  }
  USUNREKORD();
  zakonczZapis();
}

}  // namespace

// ---- partners

std::optional<Kontrahent> KartotekaKlientow::znajdz(std::string_view nazwaSkr) {
  thread_local ZachowaneWartosci<std::string, std::optional<Kontrahent>> z;
  // The trimmed name is both the key of the kept answer and the value searched for, so "ABC" and
  // "ABC " share one entry.
  const std::string skrot = AllTrim(nazwaSkr);
  return z.wez("KLIENT", skrot, [&]() -> std::optional<Kontrahent> {
    auto v = kontrahenci("FROM KLIENT WHERE NAZWA_SKR={1}", {Wartosc(skrot)});
    if (v.empty()) return std::nullopt;
    return v.front();
  });
}

// Walks all the cards in order of their short names and compares normalised numbers, so a card is
// found however its number was written. The first match is returned.
std::optional<Kontrahent> KartotekaKlientow::znajdzPoNIP(std::string_view nip) {
  auto szukany = NIP::rozdziel(nip);
  if (szukany.numer.empty()) return std::nullopt;
  for (auto& k : wszyscy()) {
    auto c = NIP::rozdziel(k.nipKod + k.nip);
    // A prefix missing on either side agrees with any other: DE123 matches a card with 123 and no
    // prefix, but not one with PL123.
    bool krajZgodny = szukany.prefiks.empty() || c.prefiks.empty() || szukany.prefiks == c.prefiks ||
                      (szukany.prefiks == "PL" && c.prefiks.empty());
    if (krajZgodny && NIP::normalizuj(c.numer) == NIP::normalizuj(szukany.numer)) return k;
  }
  return std::nullopt;
}

// The card named in pominSkrot is passed over, so that a card being edited is not reported as its
// own duplicate. With an empty name the search covers the cards that have a short name without
// exception.
std::optional<Kontrahent> KartotekaKlientow::innyZTymNIP(std::string_view nip, std::string_view pominSkrot) {
  auto szukany = NIP::rozdziel(nip);
  if (szukany.numer.empty()) return std::nullopt;
  std::string pomin = AllTrim(pominSkrot);
  for (auto& k : wszyscy())
    if (k.nazwaSkr != pomin && NIP::tenSam(k.nipKod + k.nip, szukany.prefiks + szukany.numer)) return k;
  return std::nullopt;
}

// Asks the table for the number directly instead of walking all cards, so each spelling it may be
// stored under needs a query of its own.
static std::optional<Kontrahent> poNIPDokumentu(std::string_view nip) {
  const NIP::Czesci c = NIP::rozdziel(nip);
  if (c.numer.empty()) return std::nullopt;
  // The card file keeps the number without its prefix and separators; a
  // card stored otherwise (by an older version, or taken over from another
  // program) is found under the text the document writes, too.
  std::vector<std::string> postaci = {c.numer};
  // For DE123 the texts tried are 123 and then DE123, the raw text being the same as the second. A
  // form already in the list is not added again, so a bare number costs one query.
  for (const std::string& p : {c.prefiks + c.numer, AllTrim(nip)})
    if (std::find(postaci.begin(), postaci.end(), p) == postaci.end()) postaci.push_back(p);
  // A prefix the document gives must be the card's (none stands for Poland's).
  auto krajZgodny = [&](const Kontrahent& k) {
    // A document without a prefix accepts any card. With PL it accepts cards marked PL or
    // unmarked, with DE only those marked DE.
    if (c.prefiks.empty()) return true;
    const std::string kod = NIP::rozdziel(k.nipKod + k.nip).prefiks;
    auto pl = [](const std::string& p) { return p.empty() || p == "PL"; };
    return kod == c.prefiks || (pl(kod) && pl(c.prefiks));
  };
  std::optional<Kontrahent> k;
  // Set once a card that is not blocked has been taken; later rows are then ignored. Of a blocked
  // A and unblocked B and C, read in that order, B is returned. If all are blocked the last one
  // read is returned, so a blocked card is still found.
  bool wolna = false;
  for (const auto& p : postaci)
    dlaWierszy("FROM KLIENT WHERE NIP={1}", {Wartosc(p)}, [&] {
      if (wolna) return;
      Kontrahent karta = czytajKontrahenta();
      if (!krajZgodny(karta)) return;
      k = std::move(karta);
      wolna = !jesli::logiczna("BLOKADA");
    });
  return k;
}

std::optional<Kontrahent> KartotekaKlientow::znajdzPoNIPDokumentu(std::string_view nip) {
  thread_local ZachowaneWartosci<std::string, std::optional<Kontrahent>> z;
  // The text is the key just as the document writes it, because the raw spelling is itself one of
  // the forms searched for.
  return z.wez("KLIENT", nip, [&] { return poNIPDokumentu(nip); });
}

// The full name is compared as given, without trimming, and the first card found wins.
std::optional<Kontrahent> KartotekaKlientow::znajdzPoNazwiePelnej(std::string_view nazwaPel) {
  thread_local ZachowaneWartosci<std::string, std::optional<Kontrahent>> z;
  return z.wez("KLIENT", nazwaPel, [&] {
    std::optional<Kontrahent> k;
    dlaWierszy("FROM KLIENT WHERE NAZWA_PEL={1}", {Wartosc(std::string(nazwaPel))}, [&] {
      if (!k) k = czytajKontrahenta();
    });
    return k;
  });
}

// Adds a bank account to a card that has none and does not replace one already entered. It returns
// false, without throwing, when an argument is empty, the card or the column is missing, an
// account is there already or the record is in use elsewhere.
bool KartotekaKlientow::uzupelnijRachunek(std::string_view nazwaSkr, const std::string& rachunek) {
  const std::string r = AllTrim(rachunek), skrot = AllTrim(nazwaSkr);
  if (r.empty() || skrot.empty()) return false;
  KontekstZbioru kz;
  OTWORZZBIOR("KLIENT");
  UstawFiltrSQL("NAZWA_SKR={1}", {Wartosc(skrot)});
  DbGoTop();
  bool zapisany = false;
  // The lock comes last in the condition, so a record is locked only when it is going to be
  // written.
  if (!Eof() && PoleIstnieje("RACHUNEK") && tekst("RACHUNEK").empty() && RECLOCK()) {
    FieldPut("RACHUNEK", Wartosc(r));
    RECUNLOCK();
    DbCommit();
    zapisany = true;
  }
  ZamknijZbior();
  return zapisany;
}

int KartotekaKlientow::dlugoscNazwySkroconej() {
  return KatalogTabel::instancja().definicja("KLIENT").pole("NAZWA_SKR").dlugosc;
}

std::vector<Kontrahent> KartotekaKlientow::wszyscy() { return kontrahenci("FROM KLIENT ORDER BY NAZWA_SKR"); }

std::vector<Kontrahent> KartotekaKlientow::specjalni() {
  return kontrahenci("FROM KLIENT WHERE SPECJALNY={1} ORDER BY NAZWA_SKR", {Wartosc(true)});
}

void KartotekaKlientow::zapisz(const Kontrahent& wej, std::string_view poprzedniaNazwa) {
  // A copy, so the tidied name, tax number and country code do not reach the caller's object.
  Kontrahent k = wej;
  k.nazwaSkr = AllTrim(k.nazwaSkr);
  if (k.nazwaSkr.empty()) throw BladUzytkownika("Podaj nazwę skróconą kontrahenta.");
  // Prefix and number are joined and split anew, so a prefix typed in either field ends up in its
  // place: an empty nipKod with nip DE123 becomes DE and 123.
  auto c = NIP::rozdziel(AllTrim(k.nipKod) + AllTrim(k.nip));
  // A foreign partner's own tax number, typed without a prefix, is its
  // country's: it is not a Polish NIP to be checked as one.
  if (c.prefiks.empty() && !c.numer.empty()) c.prefiks = NIP::prefiksKraju(k.kraj);
  // These parts also settle an empty krajKod below. The prefix DE gives DE, and a number without a
  // prefix gives PL. Without a number, a card in Poland keeps an empty code and one abroad gets
  // the code of the country it names.
  k.nipKod = c.prefiks;
  k.nip = c.numer;
  if (std::string blad = NIP::sprawdzKrajowy(c.prefiks + c.numer); !blad.empty()) throw BladUzytkownika(blad);
  // The country's code: the tax number's, else the country the card names
  // abroad (a consumer there has no tax number, yet a sale in the one-stop
  // shop is taxed at that state's rates).
  if (k.krajKod.empty())
    k.krajKod = !c.prefiks.empty() ? c.prefiks : !k.nip.empty() ? "PL" : KodKraju::toPolska(k.kraj) ? "" : KodKraju::kod(k.kraj);
  // Checked before the table is opened, so a refusal leaves no lock and no appended record.
  sprawdzDlugosci("KLIENT", {{"NAZWA_SKR", "Skrót nazwy", k.nazwaSkr},
                             {"NAZWA_PEL", "Pełna nazwa", k.nazwaPel},
                             {"NIP", "NIP", k.nip},
                             {"ADRES", "Adres", k.adres},
                             {"KOD", "Kod pocztowy", k.kod},
                             {"MIASTO", "Miejscowość", k.miasto},
                             {"KRAJ", "Kraj", k.kraj},
                             {"FORMA_P", "Forma płatności", k.formaZaplaty},
                             {"KONTO", "Konto", k.konto},
                             {"ZDARZENIE", "Opis zdarzenia", k.zdarzenie}});
  std::string klucz = kluczRekordu(k.nazwaSkr, poprzedniaNazwa, [](const std::string& n) { return znajdz(n).has_value(); }, "Kontrahent");
  // Declared before the table is opened, so the caller's area comes back on every way out,
  // exceptions included.
  KontekstZbioru kz;
  bool nowy = rekordDoZapisu("KLIENT", "NAZWA_SKR={1}", {Wartosc(klucz)}, "kontrahenta " + k.nazwaSkr);
  zapiszPola(nowy, [&] {
    FieldPut("NAZWA_SKR", k.nazwaSkr);
    FieldPut("NAZWA_PEL", k.nazwaPel);
    FieldPut("NIP_KOD", k.nipKod);
    FieldPut("NIP", k.nip);
    FieldPut("ADRES", k.adres);
    FieldPut("KOD", k.kod);
    FieldPut("MIASTO", k.miasto);
    FieldPut("KRAJ", k.kraj);
    FieldPut("KRAJ_KOD", k.krajKod);
    FieldPut("STATUS_VAT", k.statusVat);
    FieldPut("FORMA_P", k.formaZaplaty);
    FieldPut("KONTO", k.konto);
    FieldPut("ZDARZENIE", k.zdarzenie);
    FieldPut("TP", k.tp);
    FieldPut("SPECJALNY", k.specjalny);
    zapiszJesli("VATNCZYN", Wartosc(k.vatNieczynny));
    zapiszJesli("WALUTA", Wartosc(Upper(AllTrim(k.waluta))));
    // The reverse of czytajKontrahenta: a negative type is stored as an empty text, type 0 as "0".
    zapiszJesli("TYP_TRANS", Wartosc(k.typTransakcji < 0 ? std::string() : std::to_string(k.typTransakcji)));
  });
  zakonczZapis();
}

// Reads one field without building the whole card. An empty name and a card not found both give an
// empty value, so the caller cannot tell them from an empty field.
Wartosc KartotekaKlientow::pole(std::string_view nazwaSkr, std::string_view pole) {
  const PoleTabeli& p = KatalogTabel::instancja().definicja("KLIENT").pole(pole);
  std::string n = AllTrim(nazwaSkr);
  if (n.empty()) return Wartosc();
  std::optional<Wartosc> w;
  dlaWierszy("FROM KLIENT WHERE NAZWA_SKR={1}", {Wartosc(n)}, [&] {
    if (!w) w = FieldGet(p.nazwa);
  });
  return w.value_or(Wartosc());
}

// Names are compared without regard to case. Asking for a field that was not in the list given to
// pola() is treated as a programming error, not as an empty value. The reference is good as long
// as this object lives.
const Wartosc& PolaKarty::operator[](std::string_view pole) const {
  for (const auto& [n, w] : p_)
    if (RownyBezWielkosci(n, pole)) return w;
  throw BladProgramu("Pole " + std::string(pole) + " karty nie zostało odczytane.");
}

std::string PolaKarty::tekst(std::string_view pole) const { return AllTrim((*this)[pole].tekstLub("")); }

// Reads several fields of one card in a single query.
std::optional<PolaKarty> KartotekaKlientow::pola(std::string_view nazwaSkr, const std::vector<std::string>& nazwy) {
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja("KLIENT");
  std::vector<const PoleTabeli*> p;
  // The names are looked up in the catalogue before the query, so the row loop just copies values.
  for (const auto& n : nazwy) p.push_back(&d.pole(n));
  std::string n = AllTrim(nazwaSkr);
  if (n.empty()) return std::nullopt;
  std::optional<PolaKarty> w;
  dlaWierszy("FROM KLIENT WHERE NAZWA_SKR={1}", {Wartosc(n)}, [&] {
    if (w) return;
    // Created before the fields are read, so a card that was found differs from nullopt even when
    // no fields were asked for.
    w.emplace();
    for (const PoleTabeli* x : p) w->p_.emplace_back(x->nazwa, FieldGet(x->nazwa));
  });
  return w;
}

// A table that names partners has to be listed here; otherwise usun would delete a partner that
// table still refers to.
std::string KartotekaKlientow::gdzieUzyty(std::string_view nazwaSkr) {
  return gdzieUzyta({{"WPISY", "NAZWA_SKR", "dokumentach wprowadzonych"},
                     {"DZIENNIK", "NAZWA_SKR", "dokumentach zaksięgowanych"},
                     {"IMPORT", "NAZWA_SKR", "dokumentach do importu"},
                     {"OBROTYD", "NAZWA_SKR", "fakturach sprzedaży"},
                     {"ZAMOWD", "NAZWA_SKR", "zamówieniach"},
                     {"ZAPLATK", "NAZWA_SKR", "zapłatach"},
                     {"KASA", "NAZWA_SKR", "dokumentach kasowych"},
                     {"KONTRSP", "NAZWA_SKR", "kontrahentach specjalnych"}},
                    AllTrim(nazwaSkr));
}

void KartotekaKlientow::usun(std::string_view nazwaSkr) {
  std::string n = AllTrim(nazwaSkr);
  // The uses are looked for before the record is touched, and the message says where they are and
  // how many.
  if (std::string g = gdzieUzyty(n); !g.empty())
    throw BladUzytkownika("Nie można usunąć kontrahenta " + n + ": występuje w " + g + ".");
  usunRekord("KLIENT", "NAZWA_SKR={1}", {Wartosc(n)}, "kontrahenta " + n);
}

// The code written on the card comes first, then the prefix of its tax number. A number without a
// prefix counts as Polish; a card without a number, or no card at all, gives an empty text.
std::string KartotekaKlientow::KodKraju(std::string_view nazwaSkr) {
  auto k = znajdz(nazwaSkr);
  if (!k) return "";
  if (!k->krajKod.empty()) return k->krajKod;
  if (!k->nipKod.empty()) return k->nipKod;
  return k->nip.empty() ? "" : "PL";
}

// ---- accounts

namespace {
// Like czytajKontrahenta, reads the current record and takes the columns that may be absent
// through jesli.
KontoKsiegowe czytajKonto() {
  KontoKsiegowe k;
  k.konto = tekst("KONTO");
  k.nazwa = tekst("NAZWA");
  k.kontoKs = tekst("KONTO_KS");
  k.ksiega = calk("KSIEGA");
  k.rejestr = calk("REJESTR");
  k.typFakt = calk("TYP_FAKT");
  k.najemTyp = calk("NAJEM_TYP");
  k.pojazd = logiczna("POJAZD");
  k.numerRej = tekst("NUMER_REJ");
  k.oznVat = tekst("OZN_VAT");
  k.wefoTyp = jesli::tekst("WEFO_TYP");
  k.zdarzenie = jesli::tekst("ZDARZENIE");
  k.bezKupP = jesli::kwota("BEZKUP_P");
  k.bezOdlP = jesli::kwota("BEZODL_P");
  k.maxOdl = jesli::kwota("MAXODL");
  k.kup = jesli::logiczna("KUP");
  k.tp = jesli::logiczna("TP");
  // The markings are stored as one comma-separated text. Blank parts are dropped and the rest
  // upper-cased: "aa, bb,," gives AA and BB.
  for (auto& s : Podziel(jesli::tekst("OZN_SPEC"), ","))
    if (!AllTrim(s).empty()) k.oznaczeniaSpecjalne.push_back(Upper(AllTrim(s)));
  return k;
}
}  // namespace

std::vector<KontoKsiegowe> PlanKont::wszystkie(int rok) {
  thread_local ZachowaneWartosci<int, std::vector<KontoKsiegowe>> z;
  // The year is settled before the look-up, so 0 and the current year share one entry, and a
  // change of the accounting year does not bring back the former year's accounts.
  const int r = rokLub(rok);
  return z.wez("KONTA", r, [&] {
    std::vector<KontoKsiegowe> v;
    dlaWierszy("FROM KONTA WHERE ROK={1} ORDER BY KONTO", {Wartosc(r)}, [&] { v.push_back(czytajKonto()); });
    return v;
  });
}

std::optional<KontoKsiegowe> PlanKont::znajdz(std::string_view konto, int rok) {
  thread_local ZachowaneWartosci<std::pair<int, std::string>, std::optional<KontoKsiegowe>> z;
  const int r = rokLub(rok);
  const std::string nr = AllTrim(konto);
  // The key pairs year and number, because the same account number can occur in several years.
  return z.wez("KONTA", std::pair{r, nr}, [&] {
    std::optional<KontoKsiegowe> w;
    dlaWierszy("FROM KONTA WHERE ROK={1} AND KONTO={2}", {Wartosc(r), Wartosc(nr)}, [&] {
      if (!w) w = czytajKonto();
    });
    return w;
  });
}

void PlanKont::zapisz(const KontoKsiegowe& k, int rok, std::string_view poprzednie) {
  std::string nr = AllTrim(k.konto);
  if (nr.empty()) throw BladUzytkownika("Podaj numer konta księgowego.");
  int r = rokLub(rok);
  // All the checks come before the table is opened. The column is tested for the year r, not for
  // the account alone.
  if (std::string blad = FunkcjeKsiegowe::sprawdzKolumne(k.ksiega, r); !blad.empty()) throw BladUzytkownika(blad);
  if (k.rejestr < 0 || k.rejestr > 7) throw BladUzytkownika("Rodzaj rejestru VAT " + std::to_string(k.rejestr) + " nie istnieje: podaj od 0 do 7.");
  // The year's table on DBF storage is the year folder's.
  if (r != RokKsiegowy()) throw BladUzytkownika("Konto można dopisać tylko w bieżącym roku księgowym.");
  // The search for a card of the new number is held to the same year as the save; the same number
  // in another year is no obstacle.
  std::string klucz = kluczRekordu(nr, poprzednie, [r](const std::string& n) { return znajdz(n, r).has_value(); }, "Konto");
  KontekstZbioru kz;
  rekordDoZapisu("KONTA", "ROK={1} AND KONTO={2}", {Wartosc(r), Wartosc(klucz)}, "konta " + nr);
  FieldPut("ROK", r);
  FieldPut("KONTO", nr);
  FieldPut("NAZWA", k.nazwa);
  FieldPut("KONTO_KS", k.kontoKs);
  FieldPut("KSIEGA", k.ksiega);
  FieldPut("REJESTR", k.rejestr);
  FieldPut("TYP_FAKT", k.typFakt);
  FieldPut("NAJEM_TYP", k.najemTyp);
  FieldPut("POJAZD", k.pojazd);
  FieldPut("NUMER_REJ", k.numerRej);
  FieldPut("OZN_VAT", k.oznVat);
  zapiszJesli("WEFO_TYP", Wartosc(k.wefoTyp));
  zapiszJesli("ZDARZENIE", Wartosc(k.zdarzenie));
  zapiszJesli("BEZKUP_P", Wartosc(k.bezKupP));
  zapiszJesli("BEZODL_P", Wartosc(k.bezOdlP));
  zapiszJesli("MAXODL", Wartosc(k.maxOdl));
  zapiszJesli("KUP", Wartosc(k.kup));
  zapiszJesli("TP", Wartosc(k.tp));
  // Joined with commas without blanks, in the form czytajKonto splits again.
  std::string ozn;
  for (auto& o : k.oznaczeniaSpecjalne) ozn += (ozn.empty() ? "" : ",") + o;
  zapiszJesli("OZN_SPEC", Wartosc(ozn));
  zakonczZapis();
}

// The count has no condition on the year, so a document of any year found in these tables blocks
// the deletion.
std::string PlanKont::gdzieUzyte(std::string_view konto) {
  return gdzieUzyta({{"WPISY", "KONTO", "dokumentach wprowadzonych"},
                     {"DZIENNIK", "KONTO", "dokumentach zaksięgowanych"},
                     {"IMPORT", "KONTO", "dokumentach do importu"},
                     {"KLIENT", "KONTO", "kartach kontrahentów"}},
                    AllTrim(konto));
}

void PlanKont::usun(std::string_view konto) {
  std::string n = AllTrim(konto);
  if (std::string g = gdzieUzyte(n); !g.empty()) throw BladUzytkownika("Nie można usunąć konta " + n + ": występuje w " + g + ".");
  // Only the current year's account is deleted.
  usunRekord("KONTA", "ROK={1} AND KONTO={2}", {Wartosc(RokKsiegowy()), Wartosc(n)}, "konta " + n);
}

// ---- payment forms

std::vector<FormaZaplaty> FormyZaplaty::wszystkie() {
  thread_local ZachowaneWartosci<int, std::vector<FormaZaplaty>> z;
  // The whole table is kept as one answer, so a constant key is enough.
  return z.wez("FORMYPL", 0, [] {
    std::vector<FormaZaplaty> v;
    dlaWierszy("FROM FORMYPL ORDER BY NAZWA", {}, [&] {
      v.push_back({tekst("NAZWA"), calk("DOKUMENT"), calk("TERMIN"), logiczna("CALOSC")});
    });
    return v;
  });
}

std::optional<FormaZaplaty> FormyZaplaty::znajdz(std::string_view nazwa) {
  // Both sides are upper-cased, so "Przelew" finds a form stored as "przelew".
  std::string n = Upper(AllTrim(nazwa));
  for (auto& f : wszystkie())
    if (Upper(f.nazwa) == n) return f;
  return std::nullopt;
}

void FormyZaplaty::zapisz(const FormaZaplaty& f, std::string_view poprzedniaNazwa) {
  std::string n = AllTrim(f.nazwa);
  if (n.empty()) throw BladUzytkownika("Podaj nazwę formy płatności.");
  std::string klucz = kluczRekordu(n, poprzedniaNazwa, [](const std::string& x) { return znajdz(x).has_value(); }, "Forma płatności");
  KontekstZbioru kz;
  rekordDoZapisu("FORMYPL", "NAZWA={1}", {Wartosc(klucz)}, "formy płatności " + n);
  FieldPut("NAZWA", n);
  FieldPut("DOKUMENT", f.dokument);
  // A negative term is stored as 0, so a due date worked out from it does not fall before the
  // document's.
  FieldPut("TERMIN", std::max(0, f.termin));
  FieldPut("CALOSC", f.calosc);
  zakonczZapis();
}

// The query for uses takes the name as given apart from the trimming, unlike znajdz, which ignores
// case.
void FormyZaplaty::usun(std::string_view nazwa) {
  std::string n = AllTrim(nazwa);
  std::string g = gdzieUzyta({{"WPISY", "FORMA_P", "dokumentach wprowadzonych"},
                              {"DZIENNIK", "FORMA_P", "dokumentach zaksięgowanych"},
                              {"KLIENT", "FORMA_P", "kartach kontrahentów"}},
                             n);
  if (!g.empty()) throw BladUzytkownika("Nie można usunąć formy płatności " + n + ": występuje w " + g + ".");
  usunRekord("FORMYPL", "NAZWA={1}", {Wartosc(n)}, "formy płatności " + n);
}

// A transfer with a term of 14 days and a document of 1 March is due on 15 March. An unknown form
// adds nothing and the document's own date is returned; an empty date stays empty.
Data FormyZaplaty::termin(std::string_view nazwa, const Data& dataDokumentu) {
  if (dataDokumentu.pusta()) return dataDokumentu;
  auto f = znajdz(nazwa);
  return f ? dataDokumentu + f->termin : dataDokumentu;
}

// ---- currencies

std::vector<std::pair<std::string, std::string>> Waluty::wszystkie() {
  std::vector<std::pair<std::string, std::string>> v;
  dlaWierszy("FROM WALUTY ORDER BY KOD", {}, [&] { v.emplace_back(tekst("KOD"), tekst("NAZWA")); });
  return v;
}

// The code is trimmed and upper-cased to match the form zapisz stores.
bool Waluty::istnieje(std::string_view kod) {
  bool jest = false;
  dlaWierszy("FROM WALUTY WHERE KOD={1}", {Wartosc(Upper(AllTrim(kod)))}, [&] { jest = true; });
  return jest;
}

std::string Waluty::nazwa(std::string_view kod) {
  std::string n;
  dlaWierszy("FROM WALUTY WHERE KOD={1}", {Wartosc(Upper(AllTrim(kod)))}, [&] { n = tekst("NAZWA"); });
  return n;
}

namespace {
// Expects a code already trimmed and upper-cased: "eur" fails. The length is counted in bytes and
// only unaccented Latin letters pass.
bool kodWaluty(const std::string& k) {
  return k.size() == 3 && k.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}
}  // namespace

void Waluty::zapisz(std::string_view kod, std::string_view nazwa, std::string_view poprzedniKod) {
  std::string k = Upper(AllTrim(kod));
  if (!kodWaluty(k)) throw BladUzytkownika("Kod waluty to trzy litery, np. EUR.");
  // The former code is upper-cased as well, so a change from "eur" to "EUR" does not count as
  // renaming.
  std::string klucz = kluczRekordu(k, Upper(AllTrim(poprzedniKod)), [](const std::string& x) { return istnieje(x); }, "Waluta");
  KontekstZbioru kz;
  rekordDoZapisu("WALUTY", "KOD={1}", {Wartosc(klucz)}, "waluty " + k);
  FieldPut("KOD", k);
  FieldPut("NAZWA", AllTrim(nazwa));
  zakonczZapis();
}

void Waluty::usun(std::string_view kod) {
  std::string k = Upper(AllTrim(kod));
  // Refused before the uses are counted, so PLN stays even in a company without documents.
  if (k == "PLN") throw BladUzytkownika("Waluty PLN nie można usunąć: w niej firma prowadzi księgi.");
  // Exchange rates count as a use, so a currency with rates entered cannot be deleted before them.
  std::string g = gdzieUzyta({{"WPISY", "WALUTA", "dokumentach wprowadzonych"},
                              {"DZIENNIK", "WALUTA", "dokumentach zaksięgowanych"},
                              {"OBROTYD", "WALUTA", "fakturach sprzedaży"},
                              {"KLIENT", "WALUTA", "kartach kontrahentów"},
                              {"KURSY", "WALUTA", "kursach walut"}},
                             k);
  if (!g.empty()) throw BladUzytkownika("Nie można usunąć waluty " + k + ": występuje w " + g + ".");
  usunRekord("WALUTY", "KOD={1}", {Wartosc(k)}, "waluty " + k);
}

// False means just a malformed code. A well-formed one that is missing is added, with an empty
// name when the list below lacks it, and the answer is true; a failed save comes out as an
// exception.
bool Waluty::musiIstniec(std::string_view kod) {
  std::string k = Upper(AllTrim(kod));
  if (!kodWaluty(k)) return false;
  if (istnieje(k)) return true;
  static const std::map<std::string, std::string> nazwy = {
      {"PLN", "złoty"}, {"EUR", "euro"}, {"USD", "dolar amerykański"}, {"GBP", "funt szterling"}, {"CHF", "frank szwajcarski"},
      {"CZK", "korona czeska"}, {"DKK", "korona duńska"}, {"NOK", "korona norweska"}, {"SEK", "korona szwedzka"},
      {"HUF", "forint"}, {"JPY", "jen"}, {"UAH", "hrywna"}};
  auto it = nazwy.find(k);
  zapisz(k, it == nazwy.end() ? std::string() : it->second);
  return true;
}

// ---- markings

// Markings of the VAT register: rozporządzenie Ministra Finansów, Inwestycji
// i Rozwoju z 15 października 2019 r. w sprawie szczegółowego zakresu danych
// zawartych w deklaracjach podatkowych i w ewidencji w zakresie VAT, § 10.
const std::vector<Oznaczenie>& OznaczeniaVAT::dokumentow() {
  static const std::vector<Oznaczenie> v = {
      {"RO", "dokument zbiorczy wewnętrzny zawierający informacje o sprzedaży z kas rejestrujących"},
      {"WEW", "dokument wewnętrzny"},
      {"FP", "faktura wystawiona do paragonu"},
      {"MK", "faktura wystawiona przez podatnika rozliczającego się metodą kasową"},
      {"VAT_RR", "faktura VAT RR"}};
  return v;
}

const std::vector<Oznaczenie>& OznaczeniaVAT::specjalne() { return OznaczeniaSpecjalneVAT(); }

// Gives the codes alone, in the order of specjalne().
std::vector<std::string> OznaczeniaVAT::znaneTagiPola() {
  std::vector<std::string> v;
  for (auto& o : specjalne()) v.push_back(o.kod);
  return v;
}

// Kinds of an invoice in the structured e-invoice (element RodzajFaktury of
// the schema published under art. 106nd ust. 1 ustawy o VAT).
const std::vector<Oznaczenie>& TypyDokumentowWefo::wszystkie() {
  // First the markings of a document the e-invoice system gave no number.
  static const std::vector<Oznaczenie> v = {{"OFF", "faktura wystawiona w trybie offline"},
                                            {"BFK", "faktura wystawiona poza systemem Wefo"},
                                            {"DI", "dokument inny niż faktura"},
                                            {"VAT", "faktura podstawowa"},
                                            {"KOR", "faktura korygująca"},
                                            {"ZAL", "faktura zaliczkowa"},
                                            {"ROZ", "faktura rozliczeniowa"},
                                            {"UPR", "faktura uproszczona"},
                                            {"KOR_ZAL", "faktura korygująca fakturę zaliczkową"},
                                            {"KOR_ROZ", "faktura korygująca fakturę rozliczeniową"}};
  return v;
}

// The code is trimmed and upper-cased first, so " kor " passes; an empty text is refused.
bool TypyDokumentowWefo::poprawny(std::string_view kod) {
  std::string k = Upper(AllTrim(kod));
  for (auto& o : wszystkie())
    if (o.kod == k) return true;
  return false;
}

// May be called again for a company that already has its files. The payment forms are added only
// to an empty table, so one the user deleted does not return while another remains, whereas a
// missing PLN or EUR is added at every call.
void ZalozKartotekiFirmy() {
  if (FormyZaplaty::wszystkie().empty()) {
    // The values follow the struct's order: name, document kind, term in days, whole amount.
    FormyZaplaty::zapisz({"przelew", 1, 14, false});
    FormyZaplaty::zapisz({"gotówka", 2, 0, true});
  }
  Waluty::musiIstniec("PLN");
  Waluty::musiIstniec("EUR");
}

// The currency questions by name (Waluta():musiIstniec("EUR")): the card file
// of currencies answers whether one exists, adding a known one when missing.
namespace {
// An empty type that only carries the class methods. Two of them come from Waluta and musiIstniec
// from the card file Waluty, so scripts find them under one name.
struct KlasaWaluta : Obiekt {};
Rejestracja<KlasaWaluta> gWaluta("Waluta", "", "Vuvaroza", [](Definicja<KlasaWaluta>& d) {
  d.metodaKlasy("krajowa", &Waluta::krajowa).metodaKlasy("obca", &Waluta::obca).metodaKlasy("musiIstniec", &Waluty::musiIstniec);
});
}  // namespace

// ---- vehicles, routes and trip purposes

namespace {
// The values are given by position, so their order must follow the fields of Pojazd.
Pojazd czytajPojazd() { return {tekst("NUMER_REJ"), tekst("MARKA"), calk("RODZAJ"), tekst("KIEROWCA"), jesli::kwota("BEZKUP_P")}; }
}  // namespace

// The rate columns follow the kinds: STAWKA1 is kind 1 and so on. Kind 3 is
// the car above 900 cm3, the others keep the regulation's order around it,
// so a vehicle without a card (kind 1) is valued at the lower car rate.
const std::vector<std::pair<int, std::string>>& Pojazdy::rodzaje() {
  // These numbers are stored in the RODZAJ field of the cards, so renumbering a kind would change
  // the meaning of cards already saved.
  static const std::vector<std::pair<int, std::string>> r = {
      {1, "samochód osobowy o pojemności skokowej silnika do 900 cm³"},
      {2, "motocykl"},
      {3, "samochód osobowy o pojemności skokowej silnika powyżej 900 cm³"},
      {4, "motorower"}};
  return r;
}

// A number outside the list, such as 0, gives an empty text.
std::string Pojazdy::nazwaRodzaju(int rodzaj) {
  for (const auto& [n, t] : rodzaje())
    if (n == rodzaj) return t;
  return "";
}

std::optional<Pojazd> Pojazdy::znajdz(std::string_view numerRej) {
  std::optional<Pojazd> p;
  // Numbers are stored in upper case, so the one searched for is brought to the same form.
  std::string n = Upper(AllTrim(numerRej));
  if (n.empty()) return p;
  dlaWierszy("FROM POJAZD WHERE NUMER_REJ={1}", {Wartosc(n)}, [&] { p = czytajPojazd(); });
  return p;
}

std::vector<Pojazd> Pojazdy::wszystkie() {
  std::vector<Pojazd> v;
  dlaWierszy("FROM POJAZD ORDER BY NUMER_REJ", {}, [&] { v.push_back(czytajPojazd()); });
  return v;
}

void Pojazdy::zapisz(const Pojazd& p, std::string_view poprzedniNumer) {
  std::string n = Upper(AllTrim(p.numerRej));
  if (n.empty()) throw BladUzytkownika("Podaj numer rejestracyjny pojazdu.");
  // Both bounds are allowed: 0 and 100 pass, 100.01 does not.
  if (p.bezKupP < Liczba(0) || p.bezKupP > Liczba(100))
    throw BladUzytkownika("Procent kosztów pojazdu " + n + " niestanowiących kosztów uzyskania przychodu musi mieścić się w granicach 0–100.");
  if (!poprawnyRodzaj(p.rodzaj))
    throw BladUzytkownika("Rodzaj pojazdu " + n + " musi być jednym z rodzajów 1–4 (podano " + std::to_string(p.rodzaj) + ").");
  sprawdzDlugosci("POJAZD", {{"NUMER_REJ", "Numer rejestracyjny", n}, {"MARKA", "Marka i model", p.marka},
                             {"KIEROWCA", "Kierowca", p.kierowca}});
  // Upper-cased like n, so the same number typed in small letters is not taken for a new one.
  std::string stary = Upper(AllTrim(poprzedniNumer));
  // A record keeps its vehicle by number: a renamed card would leave its records behind.
  if (!stary.empty() && stary != n) {
    // The uses are counted under the old number, as that is the one the mileage records hold. The
    // question is skipped for a new card and for an unchanged number.
    std::string g = gdzieUzyta({{"PRZEJAZEW", "NUMER_REJ", "ewidencjach przebiegu"}}, stary);
    if (!g.empty()) throw BladUzytkownika("Nie można zmienić numeru rejestracyjnego pojazdu " + stary + ": występuje w " + g + ".");
  }
  std::string klucz = kluczRekordu(n, stary, [](const std::string& x) { return znajdz(x).has_value(); }, "Pojazd");
  KontekstZbioru kz;
  // When the number changes, klucz is the old one, so the same record is found and rewritten under
  // n.
  bool nowy = rekordDoZapisu("POJAZD", "NUMER_REJ={1}", {Wartosc(klucz)}, "pojazdu " + n);
  zapiszPola(nowy, [&] {
    FieldPut("NUMER_REJ", n);
    FieldPut("MARKA", AllTrim(p.marka));
    FieldPut("RODZAJ", p.rodzaj);
    FieldPut("KIEROWCA", AllTrim(p.kierowca));
    FieldPut("BEZKUP_P", Wartosc(p.bezKupP));
  });
  zakonczZapis();
}

void Pojazdy::usun(std::string_view numerRej) {
  std::string n = Upper(AllTrim(numerRej));
  // The accounts count as well, since an account can name the vehicle its costs belong to.
  std::string g = gdzieUzyta({{"PRZEJAZEW", "NUMER_REJ", "ewidencjach przebiegu"}, {"PRZEJAZ", "NUMER_REJ", "przejazdach"},
                              {"KONTA", "NUMER_REJ", "kontach"}},
                             n);
  if (!g.empty()) throw BladUzytkownika("Nie można usunąć pojazdu " + n + ": występuje w " + g + ".");
  usunRekord("POJAZD", "NUMER_REJ={1}", {Wartosc(n)}, "pojazdu " + n);
}

std::optional<Trasa> TrasyPrzejazdow::znajdz(std::string_view opis) {
  std::optional<Trasa> t;
  // Descriptions are trimmed but keep their case, so two that differ only in case are separate
  // routes.
  std::string o = AllTrim(opis);
  if (o.empty()) return t;
  // An empty distance is read as 0.
  dlaWierszy("FROM TRASY WHERE OPIS={1}", {Wartosc(o)}, [&] { t = Trasa{tekst("OPIS"), FieldGet("ODLEGLOSC").liczbaLub(Liczba(0))}; });
  return t;
}

std::vector<Trasa> TrasyPrzejazdow::wszystkie() {
  std::vector<Trasa> v;
  dlaWierszy("FROM TRASY ORDER BY OPIS", {}, [&] { v.push_back({tekst("OPIS"), FieldGet("ODLEGLOSC").liczbaLub(Liczba(0))}); });
  return v;
}

void TrasyPrzejazdow::zapisz(const Trasa& t, std::string_view poprzedniOpis) {
  std::string o = AllTrim(t.opis);
  if (o.empty()) throw BladUzytkownika("Podaj opis trasy.");
  // Zero is accepted, so a route can be entered before its distance is known.
  if (t.odleglosc < Liczba(0)) throw BladUzytkownika("Odległość trasy nie może być ujemna.");
  sprawdzDlugosci("TRASY", {{"OPIS", "Opis trasy", o}});
  std::string klucz = kluczRekordu(o, poprzedniOpis, [](const std::string& x) { return znajdz(x).has_value(); }, "Trasa");
  KontekstZbioru kz;
  bool nowy = rekordDoZapisu("TRASY", "OPIS={1}", {Wartosc(klucz)}, "trasy " + o);
  zapiszPola(nowy, [&] {
    FieldPut("OPIS", o);
    FieldPut("ODLEGLOSC", t.odleglosc);
  });
  zakonczZapis();
}

// No uses are counted for a route; the deletion fails only when the route is missing or its record
// is in use.
void TrasyPrzejazdow::usun(std::string_view opis) { usunRekord("TRASY", "OPIS={1}", {Wartosc(AllTrim(opis))}, "trasy " + AllTrim(opis)); }

bool CeleWyjazdow::istnieje(std::string_view opis) {
  bool jest = false;
  dlaWierszy("FROM CELEWYJ WHERE OPIS={1}", {Wartosc(AllTrim(opis))}, [&] { jest = true; });
  return jest;
}

std::vector<std::string> CeleWyjazdow::wszystkie() {
  std::vector<std::string> v;
  dlaWierszy("FROM CELEWYJ ORDER BY OPIS", {}, [&] { v.push_back(tekst("OPIS")); });
  return v;
}

// The text is the whole card, so an edit is always a renaming: the former text finds the record
// and the new one replaces it, unless another card has that text already.
void CeleWyjazdow::zapisz(std::string_view opis, std::string_view poprzedni) {
  std::string o = AllTrim(opis);
  if (o.empty()) throw BladUzytkownika("Podaj cel wyjazdu.");
  sprawdzDlugosci("CELEWYJ", {{"OPIS", "Cel wyjazdu", o}});
  std::string klucz = kluczRekordu(o, poprzedni, [](const std::string& x) { return istnieje(x); }, "Cel wyjazdu");
  KontekstZbioru kz;
  bool nowy = rekordDoZapisu("CELEWYJ", "OPIS={1}", {Wartosc(klucz)}, "celu wyjazdu " + o);
  zapiszPola(nowy, [&] { FieldPut("OPIS", o); });
  zakonczZapis();
}

void CeleWyjazdow::usun(std::string_view opis) {
  // Deleted without counting uses, as with routes.
  usunRekord("CELEWYJ", "OPIS={1}", {Wartosc(AllTrim(opis))}, "celu wyjazdu " + AllTrim(opis));
}
