// The staging writer of IMPORT: opening, writing and closing a staged row.
#include <algorithm>

#include "PlanImportowania.h"
#include "ksiegi/entry/Otoczenie.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/runtime/Kodowanie.h"

namespace {
// The four fields whose -1 means "not given"; always written as given.
bool poleNieustalone(const std::string& n) { return n == "KUP_P" || n == "REJESTR" || n == "KOLUMNA" || n == "TYP_FAKT"; }

using PoleObowiazkowe::tekstZapisany;

// The same document on the list more than once: rows of the year under the
// current row's number and of its partner (by NIP when both rows give one,
// else by the short name), the current row, stored, among them. The words
// the import says of it, empty when there is no other. The same invoice
// comes twice when it is saved under two names, or sent twice; entering
// would only ask about it then.
std::vector<std::string> uidyCzesci() {
  std::vector<std::string> w;
  for (const auto& u : Podziel(tekstZapisany("CZESCI"), " "))
    if (!AllTrim(u).empty()) w.push_back(AllTrim(u));
  return w;
}

std::string powtorzenieNaLiscie() {
  const std::string numer = AllTrim(tekstZapisany("NUMER_DOK"));
  if (numer.empty()) return {};
  const std::string nip = NIP::normalizuj(tekstZapisany("NIP")), skrot = AllTrim(tekstZapisany("NAZWA_SKR"));
  // The other parts of the same document are no second copy of it.
  const std::vector<std::string> czesci = uidyCzesci();
  const std::string uid = AllTrim(tekstZapisany("UID"));
  long ile = 0;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM IMPORT WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(RokKsiegowy()), Wartosc(numer)}); b; b = XQLNEXT()) {
      if (AllTrim(FieldGet("NUMER_DOK").tekstLub("")) != numer) continue;
      const std::string inny = AllTrim(FieldGet("UID").tekstLub(""));
      if (!inny.empty() && inny != uid && std::find(czesci.begin(), czesci.end(), inny) != czesci.end()) continue;
      const std::string innyNip = NIP::normalizuj(FieldGet("NIP").tekstLub(""));
      if (!nip.empty() && !innyNip.empty() ? innyNip == nip : RownyBezWielkosci(AllTrim(FieldGet("NAZWA_SKR").tekstLub("")), skrot)) ++ile;
    }
    XQLCLOSE();
  }
  if (ile < 2) return {};
  return "Dokument " + numer + (skrot.empty() ? std::string() : " kontrahenta " + skrot) +
         " jest już na liście dokumentów do importu – sprawdź, czy nie zaimportowano go dwa razy.";
}

// A value as the document names it in a message.
std::string opisWartosci(const Wartosc& w) {
  if (w.jestTekst()) return "\"" + Left(w.tekst(), 30) + (Len(w.tekst()) > 30 ? "…" : "") + "\"";
  if (w.jestLiczba()) return w.liczba().tekst();
  return w.opis();
}
}  // namespace

PlanImportowania::PlanImportowania(Kontrolka* wlasciciel) : PlanZaznaczanie(wlasciciel) {
  oOpcjeWpisu = std::make_shared<OpcjeWpisu>();
  const Data poczatek(RokKsiegowy(), MiesiacKsiegowy(), 1);
  Filtr = {Wartosc(1), Wartosc(1), Wartosc(1), Wartosc(1), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""),
           Wartosc(poczatek), Wartosc(Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy())), Wartosc(1), Wartosc(""),
           Wartosc(true), Wartosc(1), Wartosc(""), Wartosc("")};
}

PlanImportowania::~PlanImportowania() {
  // A reader stopped halfway never leaves its row locked and half-written.
  try {
    porzucWiersz();
  } catch (...) {
  }
}

void PlanImportowania::wczytajOpcje() {
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  oOpcjeWpisu = std::make_shared<OpcjeWpisu>();
  oOpcjeWpisu->CzytajZINI(ini);
}

bool PlanImportowania::otworzTabele() {
  try {
    if (!WorkSpace) WorkSpace = ZrodloObszaru::otworz("IMPORT");
    WorkSpace->wybierz();
    aStruct = DBSTRUCTEX();
    polaPoNazwie_.clear();
    for (size_t i = 0; i < aStruct.size(); ++i) polaPoNazwie_.emplace(WielkieAscii(aStruct[i].nazwa), i);
    wczytajOpcje();
    return true;
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Nie można otworzyć tabeli dokumentów do importu.\n\n" + std::string(e.what()));
    return false;
  }
}

bool PlanImportowania::pkpir() { return Otoczenie().prowadziKsiege(); }

// Every field of every staged row is sought by name, so by a map built with
// the structure when the table opens.
const PoleStruktury* PlanImportowania::pole(std::string_view nazwa) const {
  const auto i = polaPoNazwie_.find(WielkieAscii(nazwa));
  return i == polaPoNazwie_.end() ? nullptr : &aStruct[i->second];
}

void PlanImportowania::blad(const std::string& tekst) {
  if (std::find(bledy_.begin(), bledy_.end(), tekst) == bledy_.end()) bledy_.push_back(tekst);
}

void PlanImportowania::zamknijSesje() {
  otwarty_ = ponowny_ = false;
  zapisane_.assign(aStruct.size(), 0);
  bledy_.clear();
  transakcja_.reset();
}

bool PlanImportowania::recAppend(const std::string& cNumerDok, const std::string& cNazwaSkr, bool lUzupelnij) {
  if (otwarty_) porzucWiersz();
  if (!WorkSpace && !otworzTabele()) return false;
  WorkSpace->wybierz();
  numerDok_ = AllTrim(cNumerDok);
  czesc_ = !lUzupelnij || dalszyWierszDokumentu_;
  const std::string dokument = numerDok_.empty() ? "bez numeru" : numerDok_;
  try {
    // A part of the reader's batch where there is one: a row that fails is taken back alone.
    transakcja_ = std::make_unique<TransakcjaDanych>(true);
    // A number longer than the field is refused when written (fieldPut), never sought by its start.
    if (lUzupelnij && !numerDok_.empty() && oOpcjeWpisu->lImportujTenSamDokument &&
        Len(numerDok_) <= static_cast<size_t>(XDLLENGTH("IMPORT", "NUMER_DOK"))) {
      // The short name is sought as fieldPut stores it, so that the row of a
      // partner whose name it simplified is found again; and it is sought in
      // the table, not in the list, which a filter may narrow.
      long rekord = 0;
      {
        KontekstZbioru k;
        if (XQL("FROM IMPORT WHERE ROK={1} AND NUMER_DOK={2} AND NAZWA_SKR={3}",
                {Wartosc(RokKsiegowy()), Wartosc(FILL(cNumerDok, size_t(XDLLENGTH("IMPORT", "NUMER_DOK")))),
                 Wartosc(FILL(KontrahentDokumentu::uproscNazweSkrocona(cNazwaSkr), size_t(XDLLENGTH("IMPORT", "NAZWA_SKR"))))})) {
          rekord = FieldGet("ID").calkowitaLub(0);
          XQLCLOSE();
        }
      }
      WorkSpace->wybierz();
      const bool jest = rekord > 0;
      if (jest) {
        DbGoto(rekord);
        if (!FORCERECLOCK()) {
          zamknijSesje();
          Niepowodzenie("Nie można uzupełnić dokumentu " + dokument + " – jest używany na innym stanowisku.");
          return false;
        }
        otwarty_ = ponowny_ = true;
        return true;
      }
    }
    if (!RECAPPEND()) {
      zamknijSesje();
      Niepowodzenie("Nie można dodać dokumentu " + dokument + " do importu – tabela jest używana na innym stanowisku.");
      return false;
    }
    otwarty_ = true;
    replaceDefault();
    return true;
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    zamknijSesje();
    Niepowodzenie("Nie można dodać dokumentu " + dokument + " do importu.\n\n" + std::string(e.what()));
    return false;
  }
}

PlanImportowania& PlanImportowania::replaceDefault() {
  WorkSpace->wybierz();
  for (const char* n : {"REJESTR", "KOLUMNA", "KUP_P", "TYP_FAKT"}) FieldPut(n, Wartosc(-1));
  return *this;
}

void PlanImportowania::fieldPut(std::string_view cField, const Wartosc& xValue) {
  if (AllTrim(cField).empty() || RownyBezWielkosci(cField, "INDEX") || xValue.nil()) return;
  const PoleStruktury* p = pole(cField);
  if (!p) {
    if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("Nie odnaleziono pola w bazie danych " + std::string(cField)));
    return;
  }
  if (!otwarty_) return;
  WorkSpace->wybierz();
  const std::string& n = p->nazwa;
  const size_t pozycja = static_cast<size_t>(p - aStruct.data());
  if (zapisane_.size() != aStruct.size()) zapisane_.resize(aStruct.size(), 0);
  Wartosc w = xValue;
  bool zapisz = false;

  // A source's text for a numeric field and its number for a text field
  // (an account given as a number) convert exactly or not at all.
  if (p->typ == 'N' && w.jestTekst()) {
    auto l = ParsujLiczbe(AllTrim(w.tekst()));
    if (!l) return blad("Wartość " + opisWartosci(w) + " pola " + n + " nie jest liczbą.");
    w = Wartosc(*l);
  } else if ((p->typ == 'C' || p->typ == 'M') && w.jestLiczba()) {
    w = Wartosc(w.liczba().tekst());
  } else if ((p->typ == 'C' || p->typ == 'M') && w.jestLogiczna()) {
    w = Wartosc(w.logiczna() ? "tak" : "nie");
  } else if (p->typ == 'L' && w.jestTekst()) {
    std::string t = Lower(AllTrim(w.tekst()));
    if (t != "tak" && t != "nie" && !t.empty()) return blad("Wartość " + opisWartosci(w) + " pola " + n + " nie jest wartością tak/nie.");
    w = Wartosc(t == "tak");
  }
  const bool zgodny = (p->typ == 'C' || p->typ == 'M') ? w.jestTekst()
                      : p->typ == 'N'                  ? w.jestLiczba()
                      : p->typ == 'D'                  ? w.jestData()
                                                       : w.jestLogiczna();
  if (!zgodny) return blad("Wartość " + opisWartosci(w) + " nie pasuje do pola " + n + ".");

  if (poleNieustalone(n)) {
    zapisz = true;
  } else if (w.jestTekst()) {
    std::string t = w.tekst();
    if (n == "NAZWA_SKR") {
      t = KontrahentDokumentu::uproscNazweSkrocona(t);
    } else if (n == "KRAJ") {
      t = KodKraju::normalizujNazweKraju(t);
      if (t.empty()) return;
    } else if (n == "NIP") {
      if (AllTrim(tekstZapisany("NIP_KOD")).empty()) {
        auto c = NIP::parsuj(t);
        if (!c.prefiks.empty()) {
          fieldPut("NIP_KOD", Wartosc(c.prefiks));
          t = c.numer;
        }
      }
    } else if (n == "NIP_KOD") {
      if (AllTrim(t).empty() && !AllTrim(tekstZapisany("NIP_KOD")).empty()) return;
      if (AllTrim(tekstZapisany("KRAJ")).empty()) {
        const Kraj* k = KodKraju::znajdz(AllTrim(t));
        if (k && k->nazwa != "Polska") fieldPut("KRAJ", Wartosc(k->nazwa));
      }
    }
    // A text longer than its field is the document's fault, said with the
    // document and never cut: a number cut would make two documents one to
    // the duplicate checks. A partner's short name is the start of its name
    // by nature: the whole name is kept as the full name when the source gives none.
    // A character the company's storage cannot keep, or bytes of no text: the document's fault, named.
    // (A line break an e-invoice's name or address carries stays: the staged row shows it on one line.)
    if (std::string o = OdmowaTekstu("Pole " + n, t, StronaKodowaDanych()); !o.empty()) return blad(o);
    // Typographic marks a DBF company's page lacks („ ” – …) are kept in
    // their plain form: the import says so once a field, as the commands show it.
    if (const StronaKodowa strona = StronaKodowaDanych(); strona != StronaKodowa::UTF8 && DoUtf8(ZUtf8(t, strona), strona) != t)
      uwagaImportu("Pole " + n + ": cudzysłowy, myślniki i wielokropki („ ” – …), których baza danych tej firmy (DBF) nie zapisuje, "
                   "zapisano w zwykłej postaci (\" - ...).");
    if (p->typ == 'C' && Len(RTrim(t)) > static_cast<size_t>(p->dlugosc)) {
      if (n != "NAZWA_SKR") return blad(KomunikatDlugosciTekstu("Pole " + n, p->dlugosc));
      if (AllTrim(tekstZapisany("NAZWA_PEL")).empty()) fieldPut("NAZWA_PEL", Wartosc(AllTrim(t)));
      t = RTrim(Left(t, p->dlugosc));
    }
    w = Wartosc(t);
  } else if (w.jestLiczba()) {
    Liczba l = w.liczba();
    // An amount with more places than the grosz is the document's fault,
    // said with it: rounded, it would no longer be what the file says.
    if (p->miejsca == 2 && ZaDuzoMiejscPoPrzecinku(l, p->miejsca))
      return blad(KomunikatMiejscPoPrzecinku("Pole " + n, l.znormalizowana().format(l.znormalizowana().skala(), false, ','), p->miejsca));
    if (p->miejsca > 0 && n != "KURS" && n != "KWOTA") {
      // Lines of one document that name the same field add up; a document
      // staged again replaces what the row held instead of adding to it.
      if (zapisane_[pozycja]) l = FieldGet(n).liczbaLub(Liczba(0)) + l;
      zapisz = true;
    } else if (p->miejsca > 0 && ponowny_) {
      zapisz = true;
    }
    // A forint rate given per unit is kept per 100 units.
    if (n == "KURS" && RTrim(tekstZapisany("WALUTA")) == "HUF" && !l.zero() && l < Liczba::z("0.1")) l = l * Liczba(100);
    // A number too wide for its field is refused whole, never cut to its digits.
    if (l.zeSkala(p->miejsca).tekst().size() > static_cast<size_t>(p->dlugosc))
      return blad("Wartość " + l.tekst() + " nie mieści się w polu " + n + " (" + std::to_string(p->dlugosc) + " znaków, " +
                  std::to_string(p->miejsca) + " miejsc po przecinku).");
    w = Wartosc(l);
  }

  if (!oOpcjeWpisu->lImportujTenSamDokument || FieldGet(n).pusta()) zapisz = true;
  if (!zapisz) return;
  try {
    FieldPut(n, w);
    zapisane_[pozycja] = 1;
  } catch (const BladWykonania& e) {
    blad(e.what());
  }
}

void PlanImportowania::rozbijNIP() {
  if (!otwarty_) return;
  WorkSpace->wybierz();
  std::string t = AllTrim(tekstZapisany("NIP"));
  auto cyfra = [](char c) { return c >= '0' && c <= '9'; };
  if (Len(t) == 2 && t.size() == 2 && !cyfra(t[0]) && !cyfra(t[1]) && AllTrim(tekstZapisany("NIP_KOD")).empty()) {
    FieldPut("NIP_KOD", Wartosc(t));
    FieldPut("NIP", Wartosc(std::string()));
    t.clear();
  }
  if (AllTrim(tekstZapisany("NIP_KOD")).empty() && t.size() > 2) {
    std::string prefiks = t.substr(0, 2), numer = t.substr(2);
    if (NIP::czyZnanyNIP(prefiks, numer)) {
      FieldPut("NIP_KOD", Wartosc(prefiks));
      FieldPut("NIP", Wartosc(numer));
    }
  }
  if (AllTrim(tekstZapisany("NIP")).empty() && !AllTrim(tekstZapisany("NIP_KOD")).empty()) FieldPut("NIP_KOD", Wartosc("  "));
}

void PlanImportowania::uzupelnijLubPoprawWefo() {
  if (!otwarty_) return;
  WorkSpace->wybierz();
  if (RokKsiegowy() >= 2026 && oOpcjeWpisu->lUzupelniajBrakujacyWefo && AllTrim(tekstZapisany("WEFO_REF")).empty() &&
      AllTrim(tekstZapisany("WEFO_TYP")).empty())
    FieldPut("WEFO_TYP", Wartosc("BFK"));
  if (!AllTrim(tekstZapisany("WEFO_TYP")).empty()) FieldPut("WEFO_REF", Wartosc(std::string()));
}

std::string odmowaTypuPozaVat(const std::string& plik, int typ) {
  // Sales only: a purchase's kind is no supply of the company's.
  const auto sprzedaz = PoleTypuTransakcji::kody(1);
  if (typ <= 0 || std::find(sprzedaz.begin(), sprzedaz.end(), typ) == sprzedaz.end() || PoleTypuTransakcji::dozwolonyPozaVat(typ)) return {};
  return (plik.empty() ? std::string("Dokument ma") : "Plik " + plik + " podaje") + " rodzaj transakcji „" +
         PoleTypuTransakcji::typTransakcji(typ) + "”, a firma nie jest podatnikiem VAT: poza VAT dokument jest transakcją krajową albo "
         "sprzedażą, której nie wlicza się do limitu zwolnienia (art. 113 ust. 2 ustawy o VAT).";
}

// A company outside VAT keeps the kinds its exemption's limit leaves out
// (art. 113 ust. 2 ustawy o VAT); another kind the file gives is refused, not made domestic.
std::string PlanImportowania::odmowaTypuTransakcji() {
  WorkSpace->wybierz();
  const int typ = FieldGet("TYP_FAKT").calkowitaLub(-1);
  if (typ <= 0 || UstawieniaFirmyRoku::podatnikVatWRoku()) return {};
  return odmowaTypuPozaVat(plik_, typ);
}

bool PlanImportowania::recUnlock(const OpcjeWpisu* oOpcje) {
  if (!otwarty_) return false;
  WorkSpace->wybierz();
  const std::string dokument = numerDok_.empty() ? "bez numeru" : numerDok_;
  if (const std::string o = odmowaTypuTransakcji(); !o.empty()) blad(o);
  if (!bledy_.empty()) {
    std::string opis;
    for (const auto& b : bledy_) opis += "\n" + b;
    porzucWiersz();
    Niepowodzenie("Nie zaimportowano dokumentu " + dokument + ":" + opis);
    return false;
  }
  std::string powtorzony;
  // A further part of the document staged just before (split off by book column).
  const bool czesc = czesc_ && !czesciRekordow_.empty();
  try {
    if (Ewidencje::EwidencjeAktywne() && FieldGet("NR_EWID").pusta()) FieldPut("NR_EWID", Wartosc(Ewidencje::NumerEwidencji()));
    if (oOpcje && oOpcje->lUnikajKodPL && RTrim(tekstZapisany("NIP_KOD")) == "PL") {
      int typ = FieldGet("TYP_FAKT").calkowitaLub(-1);
      if (typ == TTKrajowa || typ == TTMechanizmPodzielonejPlatnosci) FieldPut("NIP_KOD", Wartosc("  "));
    }
    RECUNLOCK();
    polaczCzesci(czesc);
    transakcja_->zatwierdz();
    wierszeImportu_.push_back(IdRekordu());
    // A row staged again completes itself, and a further part of one
    // document shares its number; only a new document can be a second copy.
    if (!ponowny_ && !czesc) powtorzony = powtorzenieNaLiscie();
    WorkSpace->wybierz();
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    porzucWiersz();
    Niepowodzenie("Nie zaimportowano dokumentu " + dokument + ".\n\n" + std::string(e.what()));
    return false;
  }
  zamknijSesje();
  if (!powtorzony.empty()) uwagaImportu(powtorzony);
  return true;
}

// Each part of a document split by book column knows the UIDs of all its
// parts (CZESCI), so that no duplicate check takes one part for a copy of
// another, at staging or when they are entered. A part gets its UID here.
void PlanImportowania::polaczCzesci(bool czesc) {
  WorkSpace->wybierz();
  const int64_t ten = IdRekordu();
  std::string uid = AllTrim(tekstZapisany("UID"));
  if (!czesc) {
    czesciRekordow_ = {ten};
    return;
  }
  if (uid.empty() && RECLOCK()) {
    uid = FunkcjeKsiegowe::newUID();
    FieldPut("UID", Wartosc(uid));
    RECUNLOCK();
  }
  czesciRekordow_.push_back(ten);
  std::vector<std::string> uidy;
  for (int64_t r : czesciRekordow_) {
    DbGoto(static_cast<long>(r));
    if (Eof() || !RekordIstnieje()) continue;
    std::string u = AllTrim(tekstZapisany("UID"));
    if (u.empty() && RECLOCK()) {
      u = FunkcjeKsiegowe::newUID();
      FieldPut("UID", Wartosc(u));
      RECUNLOCK();
    }
    if (!u.empty()) uidy.push_back(u);
  }
  std::string lista;
  for (const auto& u : uidy) lista += (lista.empty() ? "" : " ") + u;
  for (int64_t r : czesciRekordow_) {
    DbGoto(static_cast<long>(r));
    if (Eof() || !RekordIstnieje() || !RECLOCK()) continue;
    FieldPut("CZESCI", Wartosc(lista));
    RECUNLOCK();
  }
  DbGoto(static_cast<long>(ten));
}

void PlanImportowania::powtorzonyNaLiscie() {
  WorkSpace->wybierz();
  const std::string u = powtorzenieNaLiscie();
  WorkSpace->wybierz();
  if (!u.empty()) uwagaImportu(u);
}

void PlanImportowania::porzucWiersz() {
  if (!otwarty_) return;
  // The rolled-back transaction drops what the row was given; a new row was
  // never stored, a reused one keeps its former content.
  transakcja_.reset();
  if (WorkSpace) {
    WorkSpace->wybierz();
    RECUNLOCK();
  }
  zamknijSesje();
}

// What the current row's document lacks, said when the import ends: a number, its
// issue date, a partner, any amount (a document without items). Empty when
// it lacks none of them.
std::string PlanImportowania::brakiDokumentu() {
  const std::string numer = AllTrim(tekstZapisany("NUMER_DOK")), skrot = AllTrim(tekstZapisany("NAZWA_SKR"));
  const Data data = FieldGet("DATA").dataLub();
  std::vector<std::string> braki;
  if (numer.empty()) braki.push_back("numeru");
  if (data.pusta()) braki.push_back("daty wystawienia");
  if (skrot.empty() && AllTrim(tekstZapisany("NAZWA_PEL")).empty() && AllTrim(tekstZapisany("NIP")).empty())
    braki.push_back("kontrahenta");
  bool kwoty = false;
  for (const auto& p : DBSTRUCTEX()) {
    if (p.typ != 'N' || !(p.nazwa == "KWOTA" || p.nazwa.starts_with("NETTO") || p.nazwa.starts_with("VAT") || p.nazwa.starts_with("K_")))
      continue;
    if (!FieldGet(p.nazwa).liczbaLub(Liczba(0)).zero()) kwoty = true;
  }
  if (!kwoty) braki.push_back("pozycji (kwota 0,00)");
  if (braki.empty()) return {};
  std::string lista;
  for (size_t i = 0; i < braki.size(); ++i) lista += (i == 0 ? "" : i + 1 == braki.size() ? " i " : ", ") + braki[i];
  std::string dokument = "Dokument";
  if (!numer.empty()) dokument += " " + numer;
  else if (data.pusta() && skrot.empty()) dokument += " bez numeru";
  else {
    if (!data.pusta()) dokument += " z " + data.dtoc();
    if (!skrot.empty()) dokument += " kontrahenta " + skrot;
  }
  return dokument + ": brak " + lista + " – sprawdź go przed wprowadzeniem.";
}
