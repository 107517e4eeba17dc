#include "Przelewy.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;
PoleTabeli K(const char* n) { return {n, 'N', 15, 2}; }

struct Pola {
  Pola() {
    DolozPolaTabeli("FIRMA", {C("ADRES", 120), C("RACHUNEK", 34)});
  }
} pola;

RejestracjaTabeli przelewy({"PRZELEWY", ZakresTabeli::Rok,
                            {{"ROK", 'N', 4, 0}, {"ID", 'N', 10, 0}, {"DATA", 'D', 8, 0}, K("KWOTA"), C("TYTUL", 140),
                             C("ODB_NAZWA", 200), C("ODB_ADRES", 120), C("ODB_NIP", 20), C("ODB_RACH", 34), C("ZLE_NAZWA", 200),
                             C("ZLE_ADRES", 120), C("ZLE_NIP", 20), C("ZLE_RACH", 34), {"MPP", 'L', 1, 0}, K("MPP_VAT"),
                             C("MPP_NIP", 20)},
                            {{1, {"ROK", "DATA", "ID"}}}});
RejestracjaTabeli kasa({"KASA", ZakresTabeli::Rok,
                        {{"ROK", 'N', 4, 0}, {"ID", 'N', 10, 0}, C("SYMBOL", 2), {"NR", 'N', 6, 0}, C("NUMER", 20), {"DATA", 'D', 8, 0},
                         K("KWOTA"), C("NAZWA_SKR", 30), C("NUMER_DOK", 45), C("UWAGI", 120)},
                        {{1, {"ROK", "SYMBOL", "NR"}}}});

StronaPrzelewu strona(const std::string& kontrahent) {
  StronaPrzelewu s;
  if (AllTrim(kontrahent).empty()) {
    auto f = Host().obiekt("oFirma");
    if (!f) return s;
    s.nazwa = AllTrim(f->wyslij("NAZWA").tekstLub(""));
    s.adres = AllTrim(f->wyslij("ADRES").tekstLub(""));
    s.nip = AllTrim(f->wyslij("NIP").tekstLub(""));
    s.rachunek = AllTrim(f->wyslij("RACHUNEK").tekstLub(""));
    return s;
  }
  s.nazwa = AllTrim(kontrahent);
  if (auto k = KartotekaKlientow::znajdz(kontrahent)) {
    if (!k->nazwaPel.empty()) s.nazwa = k->nazwaPel;
    s.adres = AllTrim(k->adres + " " + k->kod + " " + k->miasto);
    s.nip = k->nipKod + k->nip;
    s.rachunek = AllTrim(KartotekaKlientow::pole(k->nazwaSkr, "RACHUNEK").tekstLub(""));
  }
  return s;
}

void uruchom(BlokPtr& b) {
  if (auto x = b) {
    b.reset();
    x->wykonaj({});
  }
}
}  // namespace

void EdycjaPrzelewu::ustawOdbiorce(const std::string& k) { odbiorca = strona(k); }
void EdycjaPrzelewu::ustawZleceniodawce(const std::string& k) { zleceniodawca = strona(k); }

void EdycjaPrzelewu::ustawPodzielonaPlatnosc(const Liczba& vat, const std::string& nip) {
  podzielonaPlatnosc = true;
  kwotaVat = vat;
  nipPodzielonej = AllTrim(nip);
}

std::string EdycjaPrzelewu::tytulPrzelewu() const {
  if (!podzielonaPlatnosc) return tytul;
  return "/VAT/" + kwotaVat.format(2) + "/IDC/" + NIP::normalizuj(nipPodzielonej) + "/INV/" + tytul + "/TXT/";
}

bool EdycjaPrzelewu::zapisz() {
  if (kwota.znak() <= 0) {
    Niepowodzenie("Kwota przelewu musi być większa od zera.");
    return false;
  }
  KontekstZbioru k;
  OTWORZZBIOR("PRZELEWY");
  if (!RECAPPEND()) {
    ZamknijZbior();
    Niepowodzenie("Nie można zapisać przelewu – tabela przelewów jest używana na innym stanowisku.");
    return false;
  }
  FieldPut("DATA", data.pusta() ? Zegar::dzis() : data);
  FieldPut("KWOTA", kwota);
  FieldPut("TYTUL", tytulPrzelewu());
  FieldPut("ODB_NAZWA", odbiorca.nazwa);
  FieldPut("ODB_ADRES", odbiorca.adres);
  FieldPut("ODB_NIP", odbiorca.nip);
  FieldPut("ODB_RACH", odbiorca.rachunek);
  FieldPut("ZLE_NAZWA", zleceniodawca.nazwa);
  FieldPut("ZLE_ADRES", zleceniodawca.adres);
  FieldPut("ZLE_NIP", zleceniodawca.nip);
  FieldPut("ZLE_RACH", zleceniodawca.rachunek);
  FieldPut("MPP", podzielonaPlatnosc);
  FieldPut("MPP_VAT", kwotaVat);
  FieldPut("MPP_NIP", nipPodzielonej);
  RECUNLOCK();
  DbCommit();
  id = IdRekordu();
  ZamknijZbior();
  zamknij();
  return true;
}

void EdycjaPrzelewu::zamknij() { uruchom(bNaKoniec); }

bool EdycjaKasy::zapisz() {
  std::string s = Upper(AllTrim(symbol));
  if (s != "KP" && s != "KW") {
    Niepowodzenie("Nieznany rodzaj dokumentu kasowego: " + s + ".");
    return false;
  }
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
  SekcjaSieciowa::opusc("KASA");
  if (!ok) {
    Niepowodzenie("Nie można zapisać dokumentu kasowego – tabela kasy jest używana na innym stanowisku.");
    return false;
  }
  t.zatwierdz();
  zamknij();
  return true;
}

void EdycjaKasy::zamknij() { uruchom(bNaKoniec); }

namespace {
const char* kModul = "Przelewy";
std::string t(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }

RejestracjaKlasy<EdycjaPrzelewu> rejPrzelew("EdycjaPrzelewu", "", kModul, [](DefinicjaKlasy<EdycjaPrzelewu>& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<EdycjaPrzelewu>(t(a, 0)); })
      .metoda("ustawDate", [](EdycjaPrzelewu& e, Argumenty a) { e.ustawDate(arg(a, 0).dataLub()); return Wartosc(e.self()); })
      .metoda("ustawKwote", [](EdycjaPrzelewu& e, Argumenty a) { e.ustawKwote(arg(a, 0).liczbaLub(Liczba(0))); return Wartosc(e.self()); })
      .metoda("ustawTytulem", [](EdycjaPrzelewu& e, Argumenty a) { e.ustawTytulem(t(a, 0)); return Wartosc(e.self()); })
      .metoda("ustawOdbiorce", [](EdycjaPrzelewu& e, Argumenty a) { e.ustawOdbiorce(t(a, 0)); return Wartosc(e.self()); })
      .metoda("ustawZleceniodawce", [](EdycjaPrzelewu& e, Argumenty a) { e.ustawZleceniodawce(t(a, 0)); return Wartosc(e.self()); })
      .metoda("ustawPodzielonaPlatnosc",
              [](EdycjaPrzelewu& e, Argumenty a) {
                e.ustawPodzielonaPlatnosc(arg(a, 0).liczbaLub(Liczba(0)), t(a, 1));
                return Wartosc(e.self());
              })
      .metoda("zapisz", [](EdycjaPrzelewu& e, Argumenty) { return Wartosc(e.zapisz()); })
      .metoda("zamknij", [](EdycjaPrzelewu& e, Argumenty) { e.zamknij(); return Wartosc(); })
      .pole(
          "bNaKoniec", [](EdycjaPrzelewu& e) { return e.bNaKoniec ? Wartosc(e.bNaKoniec) : Wartosc(); },
          [](EdycjaPrzelewu& e, const Wartosc& w) { e.bNaKoniec = w.jestBlok() ? w.blok() : nullptr; });
});

RejestracjaKlasy<EdycjaKasy> rejKasa("EdycjaKasy", "", kModul, [](DefinicjaKlasy<EdycjaKasy>& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<EdycjaKasy>(t(a, 0)); })
      .metoda("ustawKwote", [](EdycjaKasy& e, Argumenty a) { e.kwota = arg(a, 0).liczbaLub(Liczba(0)); return Wartosc(e.self()); })
      .metoda("ustawUwagi", [](EdycjaKasy& e, Argumenty a) { e.uwagi = AllTrim(t(a, 0)); return Wartosc(e.self()); })
      .metoda("ustawKontrahenta", [](EdycjaKasy& e, Argumenty a) { e.kontrahent = AllTrim(t(a, 0)); return Wartosc(e.self()); })
      .metoda("ustawNumerDokumentu", [](EdycjaKasy& e, Argumenty a) { e.numerDokumentu = AllTrim(t(a, 0)); return Wartosc(e.self()); })
      .metoda("ustawDateDokumentu", [](EdycjaKasy& e, Argumenty a) { e.dataDokumentu = arg(a, 0).dataLub(); return Wartosc(e.self()); })
      .metoda("ustawSymbol", [](EdycjaKasy& e, Argumenty a) { e.symbol = AllTrim(t(a, 0)); return Wartosc(e.self()); })
      .metoda("zapisz", [](EdycjaKasy& e, Argumenty) { return Wartosc(e.zapisz()); })
      .metoda("zamknij", [](EdycjaKasy& e, Argumenty) { e.zamknij(); return Wartosc(); })
      .pole(
          "bNaKoniec", [](EdycjaKasy& e) { return e.bNaKoniec ? Wartosc(e.bNaKoniec) : Wartosc(); },
          [](EdycjaKasy& e, const Wartosc& w) { e.bNaKoniec = w.jestBlok() ? w.blok() : nullptr; });
});
}  // namespace
