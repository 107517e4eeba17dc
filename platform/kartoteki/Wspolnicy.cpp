/*
 * Keeps the partners of the business and answers for their shares, and serves a few smaller needs:
 * rental accounts, partners remembered for a purpose and copied partner data. The partner cards
 * are read whole into maps from field name to value, and look-ups and checks work on those copies.
 * Saving runs the check first and touches the table only when it finds nothing wrong. Other
 * methods read or write the current record instead, so their caller must have the right table open
 * on the right row. Registrations at the end publish part of this to the text code.
 */
#include "Wspolnicy.h"

#include <cstdio>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "Kartoteki.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/DaneFirmy.h"

namespace {
using namespace PolaTabel;

RejestracjaTabeli kontrsp({"KONTRSP", ZakresTabeli::Firma, {N("ID", 10), C("CEL", 100), C("NAZWA_SKR", 30)}, {{1, {"CEL"}}}});

using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::tekst;
std::string dwieCyfry(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

// The short name is left out, so pasting these fields does not change which partner the record
// names.
const char* const kPolaKontrahenta[] = {"NAZWA_PEL", "NIP_KOD", "NIP", "ADRES", "KOD", "MIASTO", "KRAJ"};
}  // namespace

// ---- partners

std::array<std::string, 12> Wspolnik::przeczytajZmianyZDBDoTablicy() {
  // Entry m-1 belongs to month m and stays empty when the month has no day of change. Day 15 with
  // share 33.33 in March gives "15:33.33" in entry 2, the form udzialNaDzien reads.
  std::array<std::string, 12> w;
  for (int m = 1; m <= 12; ++m) {
    int dzien = pole("NAUDZ" + dwieCyfry(m) + "E").calkowitaLub(0);
    if (dzien < 1 || dzien > 31) continue;
    char d[8];
    // The range check above keeps the day to two digits, so the text fits the buffer.
    std::snprintf(d, sizeof d, "%02d:", dzien);
    w[static_cast<size_t>(m - 1)] = d + pole("NAUDZ" + dwieCyfry(m)).liczbaLub(Liczba(0)).format(2, false, '.');
  }
  return w;
}

Liczba Wspolnik::udzialNaDzien(const Data& dzien, std::string_view zmiana, const Liczba& udzial) {
  std::string z = AllTrim(zmiana);
  auto dwukropek = z.find(':');
  // With no change, no colon or no date, the month's share stands.
  if (z.empty() || dwukropek == std::string::npos || dzien.pusta()) return udzial;
  auto od = Liczba::parsuj(z.substr(0, dwukropek));
  auto nowy = Liczba::parsuj(z.substr(dwukropek + 1));
  // A change that cannot be read leaves the month's share.
  if (!od || !nowy) return udzial;
  // The new share holds from the named day on: with "15:40.00" and a share of 50, the 14th gives
  // 50 and the 15th gives 40. Only the day is compared, so the caller must pass the change
  // belonging to the date's own month.
  return Liczba(dzien.dzien()) >= *od ? *nowy : udzial;
}

std::vector<Wspolnik::Zmiana> Wspolnik::ParsujZmiany(std::string_view lista, std::string_view rodzaj, int miesiac) {
  std::vector<Zmiana> w;
  // Any other kind, or a month outside 1 to 12, gives an empty list and not an error.
  if (AllTrim(rodzaj) != "D" || miesiac < 1 || miesiac > 12) return w;
  const int rok = RokKsiegowy();
  // Taken from the accounting year, so 29 February is accepted only when that year is a leap year.
  const int ostatni = Data::ostatniDzienMiesiaca(rok, miesiac).dzien();
  for (const std::string& pozycja : Podziel(AllTrim(lista), ";")) {
    auto r = pozycja.find('=');
    if (r == std::string::npos) continue;
    std::string kwota = AllTrim(pozycja.substr(r + 1));
    // A trailing capital N marks a value that is not counted in the tax. For March
    // "10=1500;20=300N" gives 1500 on the 10th, counted, and 300 on the 20th, not counted.
    const bool podlega = kwota.empty() || kwota.back() != 'N';
    if (!podlega) kwota.pop_back();
    auto dzien = Liczba::parsuj(AllTrim(pozycja.substr(0, r)));
    auto k = Liczba::parsuj(kwota);
    // An entry with an unreadable number, a fractional day or a day outside the month is dropped,
    // and the others are kept. The check must precede the building of the date.
    if (!dzien || !k || *dzien < Liczba(1) || *dzien > Liczba(ostatni) || Zaokraglij(*dzien, 0) != *dzien) continue;
    w.push_back({Data(rok, miesiac, static_cast<int>(dzien->calkowita())), *k, podlega});
  }
  return w;
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne() {
  const auto d = DaneFirmy();
  // Not available to a company taxed at a flat rate. With no company data the answer is yes, while
  // the stored choice below then reads as no.
  return !(d && d->ryczalt);
}

// Read from the settings' owner, written through the company object, so that
// its kept row and every reader after a save see the same choice.
bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia() {
  const auto d = DaneFirmy();
  return d && d->inwentaryzacjaGrudniaWPodatku;
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(bool tak) {
  auto firma = BiezacaFirma();
  // A year without its company row is not given one here.
  if (!firma || !firma->istniejeRok(0)) return false;
  // A choice already stored counts as success without a write. The result says whether the wish is
  // on file, not what the choice is.
  if (firma->pole("INW_GRUDZ").logicznaLub(false) == tak) return true;
  return firma->zapisz("INW_GRUDZ", Wartosc(tak));
}

// ---- partners' cards

std::string Wspolnicy::poleUdzialu(int m) { return "UDZIAL" + dwieCyfry(m); }
// The share that replaces the month's share from the day held in poleDniaZmiany on; month 3 gives
// NAUDZ03. The names must match those the table definition builds.
std::string Wspolnicy::poleZmiany(int m) { return "NAUDZ" + dwieCyfry(m); }
std::string Wspolnicy::poleDniaZmiany(int m) { return "NAUDZ" + dwieCyfry(m) + "E"; }

// The list decides what kartaRekordu reads, so a field added to the table reaches the cards only
// once it is named here too. It is built on the first call and shared afterwards.
const std::vector<std::string>& Wspolnicy::pola() {
  static const std::vector<std::string> p = [] {
    std::vector<std::string> w = {"NAZWISKO", "IMIE",    "PESEL",      "NIP",  "KOD_T_UB", "DOLICZ_DO", "URZADSKARB", "ULICA",
                                  "NRDOMU",   "NRLOKALU", "KOD",       "MIEJSCOWOS", "POCZTA", "KONTO"};
    for (int m = 1; m <= 12; ++m) {
      w.push_back(poleUdzialu(m));
      w.push_back(poleDniaZmiany(m));
      w.push_back(poleZmiany(m));
    }
    for (const char* n : {"EP_MIES", "LIMIT_N", "BEZ_2_LIM", "ULGA_PEME", "ULGA_R4P", "ULGA_POW", "STRATA_LU", "SKLADKI", "PKPIR", "PKPIR_Z",
                          "FP_PIT"})
      w.push_back(n);
    return w;
  }();
  return p;
}

namespace {
Wspolnicy::Karta kartaRekordu() {
  Wspolnicy::Karta k;
  // Reads the current record, so the table must be open and standing on the partner's row.
  for (const auto& p : Wspolnicy::pola()) k[p] = pole(p);
  return k;
}
std::string tekstKarty(const Wspolnicy::Karta& k, const std::string& p) {
  auto it = k.find(p);
  // A field missing from the card reads as blank, and as zero in liczbaKarty, so a card that holds
  // only some fields can still be checked.
  return it == k.end() ? "" : AllTrim(it->second.tekstLub(""));
}
Liczba liczbaKarty(const Wspolnicy::Karta& k, const std::string& p) {
  auto it = k.find(p);
  return it == k.end() ? Liczba(0) : it->second.liczbaLub(Liczba(0));
}
// Declined to follow "w" in the messages; month m is at m-1.
const char* const kMiesiace[] = {"styczniu", "lutym", "marcu", "kwietniu", "maju", "czerwcu",
                                 "lipcu", "sierpniu", "wrześniu", "październiku", "listopadzie", "grudniu"};
}  // namespace

// Two decimals with a comma: 33.5 is shown as "33,50%".
std::string Wspolnicy::procent(const Liczba& l) { return StrTran(l.format(2, false, '.'), ".", ",") + "%"; }

std::vector<Wspolnicy::Pozycja> Wspolnicy::wszyscy() {
  std::vector<Pozycja> w;
  KontekstZbioru k;
  OTWORZZBIOR("WSPOLNIK");
  // The record number travels with the card, because it is what wczytaj, zapisz and usun identify
  // a partner by.
  for (DbGoTop(); !Eof(); DbSkip()) w.push_back({RecNo(), kartaRekordu()});
  ZamknijZbior();
  return w;
}

Wspolnicy::Karta Wspolnicy::wczytaj(long rekord) {
  for (auto& p : wszyscy())
    if (p.rekord == rekord) return p.karta;
  // An empty card tells the caller there is no such record; nothing is thrown.
  return {};
}

std::string Wspolnicy::nazwa(const Karta& k) { return AllTrim(tekstKarty(k, "NAZWISKO") + " " + tekstKarty(k, "IMIE")); }

long Wspolnicy::znajdz(std::string_view kluczWej) {
  // Names are compared in capitals, so the case typed does not matter. The key may be the PESEL
  // number, the surname alone, or the surname followed by the first name.
  const std::string klucz = Upper(AllTrim(kluczWej));
  std::vector<long> trafione;
  for (const auto& p : wszyscy())
    if (klucz == tekstKarty(p.karta, "PESEL") || klucz == Upper(tekstKarty(p.karta, "NAZWISKO")) || klucz == Upper(nazwa(p.karta)))
      trafione.push_back(p.rekord);
  if (trafione.empty()) throw BladUzytkownika("Nie ma wspólnika „" + std::string(AllTrim(kluczWej)) + "” w kartotece wspólników.");
  // Two partners with the same surname are never chosen between: the user has to add the first
  // name or give the PESEL number.
  if (trafione.size() > 1)
    throw BladUzytkownika("Nazwisko „" + std::string(AllTrim(kluczWej)) + "” nosi kilku wspólników – podaj też imię albo PESEL.");
  return trafione.front();
}

Liczba Wspolnicy::udzialNaDzien(const Karta& k, int m, int dzien) {
  // Day 0 means no change in the month. With a share of 50 and 40 from day 15, day 14 gives 50 and
  // day 15 gives 40.
  const int od = static_cast<int>(liczbaKarty(k, poleDniaZmiany(m)).calkowita());
  return od >= 1 && dzien >= od ? liczbaKarty(k, poleZmiany(m)) : liczbaKarty(k, poleUdzialu(m));
}

// Returns the first field at fault with its message, or two empty texts when the card may be
// saved. The record number keeps a card being edited from being compared with its own stored copy;
// a new card has none to exclude.
std::pair<std::string, std::string> Wspolnicy::sprawdz(const Karta& k, long rekord) {
  if (tekstKarty(k, "NAZWISKO").empty()) return {"NAZWISKO", "Podaj nazwisko wspólnika."};
  const std::string pesel = tekstKarty(k, "PESEL");
  if (pesel.empty()) return {"PESEL", "Podaj numer PESEL wspólnika: według niego są odliczane i księgowane jego składki ZUS."};
  if (std::string b = PESEL::sprawdz(pesel); !b.empty()) return {"PESEL", b};
  if (std::string n = tekstKarty(k, "NIP"); !n.empty())
    if (std::string b = NIP::sprawdz(n); !b.empty()) return {"NIP", b};
  const std::string kodTytulu = tekstKarty(k, "KOD_T_UB");
  if (!kodTytulu.empty() && (kodTytulu.size() != 6 || kodTytulu.find_first_not_of("0123456789") != std::string::npos))
    return {"KOD_T_UB", "Kod tytułu ubezpieczenia ma 6 cyfr, np. 051000, podano: \"" + kodTytulu + "\"."};
  if (std::string d = tekstKarty(k, "DOLICZ_DO"); !d.empty()) {
    // The code's form has been checked just above, so here only its kind matters: contributions
    // are added to a partner's for a person working with that partner and for nobody else.
    if (!OsobaWspolpracujaca::toOsobaWspolpracujaca(kodTytulu))
      return {"DOLICZ_DO", "Składki dolicza się do wspólnika tylko osobie współpracującej (kod tytułu ubezpieczenia 0511xx)."};
    if (std::string b = PESEL::sprawdz(d); !b.empty()) return {"DOLICZ_DO", b};
  }
  if (std::string b = KodPocztowy::sprawdz(tekstKarty(k, "KOD"), ""); !b.empty()) return {"KOD", b};
  if (std::string r = tekstKarty(k, "KONTO"); !r.empty())
    if (std::string b = RachunekBankowy::sprawdz(r); !b.empty()) return {"KONTO", b};
  if (liczbaKarty(k, "LIMIT_N") < Liczba(0)) return {"LIMIT_N", "Limit przychodów z najmu nie może być ujemny."};
  if (liczbaKarty(k, "STRATA_LU") < Liczba(0)) return {"STRATA_LU", "Strata z lat ubiegłych do odliczenia nie może być ujemna."};
  const int rok = RokKsiegowy();
  for (int m = 1; m <= 12; ++m) {
    for (const auto& p : {poleUdzialu(m), poleZmiany(m)}) {
      Liczba u = liczbaKarty(k, p);
      if (u < Liczba(0) || u > Liczba(100))
        return {p, "Udział wspólnika w " + std::string(kMiesiace[m - 1]) + " musi wynosić od 0 do 100%, podano " + procent(u) + "."};
    }
    const Liczba dzien = liczbaKarty(k, poleDniaZmiany(m));
    // The length of the month in the accounting year, which matters for February.
    const int ostatni = Data::ostatniDzienMiesiaca(rok, m).dzien();
    if (!dzien.zero() && (!dzien.calkowitaWartosc() || dzien < Liczba(1) || dzien > Liczba(ostatni)))
      return {poleDniaZmiany(m), "Dzień zmiany udziału w " + std::string(kMiesiace[m - 1]) + " musi być dniem od 1 do " +
                                     std::to_string(ostatni) + "."};
    // A changed share without its day would never take effect, as udzialNaDzien passes over day 0,
    // so the user is asked for the day. A zero share with no day is simply no change.
    if (dzien.zero() && !liczbaKarty(k, poleZmiany(m)).zero())
      return {poleDniaZmiany(m), "Podaj dzień, od którego obowiązuje zmieniony udział w " + std::string(kMiesiace[m - 1]) + "."};
  }
  // Two cards of one person would be two partners in the register.
  std::vector<Pozycja> inni;
  // One pass does two jobs: it looks for the same PESEL on another card, and it collects the other
  // shareholders for the sums below. Persons working with a partner are checked for the first but
  // left out of the second.
  for (auto& p : wszyscy()) {
    if (p.rekord == rekord) continue;
    if (tekstKarty(p.karta, "PESEL") == pesel)
      return {"PESEL", "Numer PESEL " + pesel + " ma już w kartotece " + nazwa(p.karta) + "."};
    if (!OsobaWspolpracujaca::toOsobaWspolpracujaca(tekstKarty(p.karta, "KOD_T_UB"))) inni.push_back(std::move(p));
  }
  // Persons working with a partner hold no share of the business.
  if (OsobaWspolpracujaca::toOsobaWspolpracujaca(kodTytulu)) return {"", ""};
  for (int m = 1; m <= 12; ++m) {
    // The shares change only on the days the cards name: the month's first
    // day and each day of a change.
    std::vector<int> dni = {1};
    auto dzienZmiany = [&](const Karta& x) { return static_cast<int>(liczbaKarty(x, poleDniaZmiany(m)).calkowita()); };
    if (dzienZmiany(k) > 0) dni.push_back(dzienZmiany(k));
    for (const auto& p : inni)
      if (dzienZmiany(p.karta) > 0) dni.push_back(dzienZmiany(p.karta));
    // The sum is taken afresh for each of these days. With one partner at 50 and another going
    // from 50 to 60 on the 15th, day 1 gives 100 and passes, and day 15 gives 110 and is refused.
    // A day listed twice only repeats the sum.
    for (int d : dni) {
      Liczba suma = udzialNaDzien(k, m, d);
      for (const auto& p : inni) suma += udzialNaDzien(p.karta, m, d);
      // Exactly 100 is allowed, and a sum below 100 is not refused either.
      if (suma > Liczba(100)) {
        // The message points at the changed share when this card's own change begins on that later
        // day. Otherwise, as when another partner's change causes the excess, it points at the
        // month's share.
        const std::string pole = d > 1 && dzienZmiany(k) == d ? poleZmiany(m) : poleUdzialu(m);
        return {pole, "Udziały wspólników w " + std::string(kMiesiace[m - 1]) + (d > 1 ? " od dnia " + std::to_string(d) : "") +
                          " wynoszą razem " + procent(suma) + ", a mogą najwyżej 100%."};
      }
    }
  }
  return {"", ""};
}

long Wspolnicy::zapisz(const Karta& k, long rekord) {
  // The check goes first because it opens and closes the partners' table itself through wszyscy;
  // only then is the table opened for writing.
  if (auto [pole, b] = sprawdz(k, rekord); !b.empty()) throw BladUzytkownika(b);
  KontekstZbioru kz;
  OTWORZZBIOR("WSPOLNIK");
  bool ok = false;
  if (rekord > 0) {
    DbGoto(rekord);
    // A record number past the end of the table is treated like a refused lock, so nothing is
    // written.
    ok = !Eof() && RECLOCK();
  } else {
    ok = RECAPPEND();
  }
  if (!ok) {
    // The table is closed before the error leaves, so a refused save does not keep it open.
    ZamknijZbior();
    throw BladUzytkownika("Nie można zapisać wspólnika " + nazwa(k) + " – rekord jest używany na innym stanowisku.");
  }
  // Only the fields the card carries are written; the record's other fields keep their values, and
  // names the table does not have are skipped. Texts are trimmed, as they were for the check.
  for (const auto& [p, w] : k)
    if (PoleIstnieje(p)) FieldPut(p, w.jestTekst() ? Wartosc(AllTrim(w.tekst())) : w);
  // Taken while the table is still open: for a new partner this is the number the caller needs to
  // find the card again.
  const long nr = RecNo();
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  return nr;
}

void Wspolnicy::usun(long rekord) {
  KontekstZbioru kz;
  OTWORZZBIOR("WSPOLNIK");
  DbGoto(rekord);
  // A missing record and a refused lock end alike: the table is closed, the user is told and
  // nothing is deleted.
  if (Eof() || !RECLOCK()) {
    ZamknijZbior();
    throw BladUzytkownika("Nie można usunąć wspólnika – rekord jest używany na innym stanowisku.");
  }
  USUNREKORD();
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

// Only the first four digits decide, so 051100 and 051123 both qualify while 051000 does not.
bool OsobaWspolpracujaca::toOsobaWspolpracujaca(std::string_view kod) { return AllTrim(kod).rfind("0511", 0) == 0; }

bool OsobaWspolpracujaca::doliczDo(std::string_view pesel) {
  std::string p = AllTrim(pesel);
  // Reads the current partner's record. The empty number is ruled out first, as it would otherwise
  // match every such person whose DOLICZ_DO is blank.
  return !p.empty() && toOsobaWspolpracujaca(tekst("KOD_T_UB")) && tekst("DOLICZ_DO") == p;
}

// ---- rental accounts

bool KontaNajmu::najem(std::string_view konto) {
  auto k = PlanKont::znajdz(konto);
  // Types 1 to 3 are rental; an account not in the chart of accounts is not. Type 3 alone is what
  // najemPrywatny accepts.
  return k && k->najemTyp >= 1 && k->najemTyp <= 3;
}

bool KontaNajmu::najemPrywatny(std::string_view konto) {
  auto k = PlanKont::znajdz(konto);
  return k && k->najemTyp == 3;
}

bool KontaNajmu::czyWystepujeNajem() {
  KontekstZbioru k;
  // Accounts are kept by year, so the question is put for the current accounting year only. The
  // query is closed whether or not it found a row.
  bool jest = XQL("FROM KONTA WHERE ROK={1} AND NAJEM_TYP>={2}", {Wartosc(RokKsiegowy()), Wartosc(1)});
  XQLCLOSE();
  return jest;
}

std::string KontaNajmu::nazwa(std::string_view konto) {
  auto k = PlanKont::znajdz(konto);
  return k ? AllTrim(k->nazwa) : "";
}

// ---- special partners

std::string KartotekaKontrahentowSpecjalnych::pobierz(std::string_view cel, bool istniejacy) {
  std::string nazwa;
  {
    // The inner block ends the query and its table context before the partners' card file is
    // searched below.
    KontekstZbioru k;
    if (XQL("FROM KONTRSP WHERE CEL={1}", {Wartosc(AllTrim(cel))})) nazwa = tekst("NAZWA_SKR");
    XQLCLOSE();
  }
  // When the caller wants an existing partner, a remembered name whose card is gone is answered as
  // empty. Otherwise the name is returned as stored.
  if (istniejacy && !nazwa.empty() && !KartotekaKlientow::znajdz(nazwa)) return "";
  return nazwa;
}

void KartotekaKontrahentowSpecjalnych::ustaw(std::string_view celWej, std::string_view nazwaWej) {
  std::string cel = AllTrim(celWej), nazwa = AllTrim(nazwaWej);
  if (cel.empty()) throw BladWykonania("Podaj cel, dla którego ma być zapamiętany kontrahent.");
  // Checked before the table is opened, so a name without a card leaves the earlier choice in
  // place.
  if (!nazwa.empty() && !KartotekaKlientow::znajdz(nazwa)) throw BladWykonania("Nie ma kontrahenta " + nazwa + " w kartotece.");
  KontekstZbioru k;
  OTWORZZBIOR("KONTRSP");
  UstawFiltrSQL("CEL={1}", {Wartosc(cel)});
  DbGoTop();
  bool jest = !Eof();
  // An existing row for the purpose is locked and reused, and a new one is added only when there
  // is none, so setting a purpose again replaces its partner.
  bool ok = jest ? RECLOCK() : RECAPPEND();
  if (!ok) {
    ZamknijZbior();
    throw BladWykonania("Nie można zapisać kontrahenta dla celu \"" + cel + "\" – rekord jest używany na innym stanowisku.");
  }
  if (nazwa.empty()) {
    // An empty name forgets the partner remembered for the purpose.
    USUNREKORD();
  } else {
    FieldPut("CEL", cel);
    FieldPut("NAZWA_SKR", nazwa);
  }
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

std::vector<std::pair<std::string, std::string>> KartotekaKontrahentowSpecjalnych::wszystkie() {
  std::vector<std::pair<std::string, std::string>> w;
  KontekstZbioru k;
  // The query itself stands on the first row and XQLNEXT moves on; with no rows the loop does not
  // run. The pairs are purpose and short name.
  for (bool b = XQL("FROM KONTRSP ORDER BY CEL"); b; b = XQLNEXT()) w.emplace_back(tekst("CEL"), tekst("NAZWA_SKR"));
  XQLCLOSE();
  return w;
}

// ---- VAT groups

std::string GrupaVat::grupaVAT(std::string_view nazwaSkr) {
  return AllTrim(KartotekaKlientow::pole(nazwaSkr, "GRUPA_VAT").tekstLub(""));
}

std::vector<std::pair<std::string, Wartosc>> GrupaVat::kopiuj() {
  std::vector<std::pair<std::string, Wartosc>> d;
  // Fields the current table lacks are left out of the copy, so documents of different tables can
  // give and take the data.
  for (const char* n : kPolaKontrahenta)
    if (PoleIstnieje(n)) d.emplace_back(n, FieldGet(n));
  return d;
}

std::optional<std::vector<std::pair<std::string, Wartosc>>> GrupaVat::daneKarty(std::string_view nazwaSkr) {
  auto k = KartotekaKlientow::pola(nazwaSkr, std::vector<std::string>(std::begin(kPolaKontrahenta), std::end(kPolaKontrahenta)));
  // No value at all means there is no such card, which differs from a card with blank fields. The
  // pairs have the form wklej takes.
  if (!k) return std::nullopt;
  return k->wszystkie();
}

void GrupaVat::wklej(const std::vector<std::pair<std::string, Wartosc>>& dane) {
  // Writes into the current record without locking or committing it; both are left to the caller.
  // A copied blank value overwrites what the field held.
  for (const auto& [n, w] : dane)
    if (PoleIstnieje(n)) FieldPut(n, w);
}

// ---- by name

// A stock-taking change as the text code reads it: {day, value, counted in the tax}.
template <>
struct KonwersjaWyniku<Wspolnik::Zmiana> {
  // The specialisation has to stand before the registration of ParsujZmiany, which makes use of
  // it.
  static Wartosc z(const Wspolnik::Zmiana& m) { return Wartosc::tablica({Wartosc(m.data), Wartosc(m.wartosc), Wartosc(m.podlega)}); }
};

namespace {
struct KlasaWspolnik : Obiekt {};
struct KlasaOsobaWspolpracujaca : Obiekt {};
struct KlasaKartotekaKontrahentowSpecjalnych : Obiekt {};

Rejestracja<KlasaWspolnik> rWspolnik("Wspolnik", "", "Vuvaroza", [](Definicja<KlasaWspolnik>& d) {
  d.metodaKlasy("przeczytajZmianyZDBDoTablicy", &Wspolnik::przeczytajZmianyZDBDoTablicy)
      // Without the month's share: the whole of it.
      .metodaKlasy("udzialNaDzien", &Wspolnik::udzialNaDzien, domyslnie(Wartosc(), Wartosc(), Liczba(100)))
      .metodaKlasy("ParsujZmiany", &Wspolnik::ParsujZmiany)
      .metodaKlasy("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne",
                   &Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne)
      .metodaKlasy("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia", [](Klasa&, Argumenty a) {
        // One name serves both uses: a logical argument stores the choice and returns whether that
        // succeeded, and anything else, nil included, returns the stored choice.
        if (arg(a, 0).jestLogiczna())
          return Wartosc(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(arg(a, 0).logicznaLub(false)));
        return Wartosc(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
      });
});

Rejestracja<KlasaOsobaWspolpracujaca> rOsoba("OsobaWspolpracujaca", "", "Vuvaroza", [](Definicja<KlasaOsobaWspolpracujaca>& d) {
  d.metodaKlasy("toOsobaWspolpracujaca", &OsobaWspolpracujaca::toOsobaWspolpracujaca)
      .metodaKlasy("doliczDo", &OsobaWspolpracujaca::doliczDo);
});

Rejestracja<KlasaKartotekaKontrahentowSpecjalnych> rSpecjalni(
    "KartotekaKontrahentowSpecjalnych", "", "Kartoteki", [](Definicja<KlasaKartotekaKontrahentowSpecjalnych>& d) {
      d.metodaKlasy("pobierz", &KartotekaKontrahentowSpecjalnych::pobierz)
          .metodaKlasy("ustaw", [](Klasa&, Argumenty a) {
            // A purpose that is not text becomes empty, which ustaw refuses; a name that is not
            // text becomes empty and clears the entry. Since ustaw reports failure by throwing,
            // reaching the next line means success.
            KartotekaKontrahentowSpecjalnych::ustaw(arg(a, 0).tekstLub(""), arg(a, 1).tekstLub(""));
            return Wartosc(true);
          });
    });
}  // namespace
