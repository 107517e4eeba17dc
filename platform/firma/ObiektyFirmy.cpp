#include "ObiektyFirmy.h"
#include "OpcjeProgramu.h"

#include "../funkcje/dane/Dane.h"
#include "../funkcje/dane/Magazyn.h"
#include "../funkcje/dane/StanZapisow.h"
#include "../funkcje/dane/ZachowaneOdczyty.h"
#include "../kartoteki/MagazynKursowTabela.h"
#include "../runtime/Adaptery.h"
#include "../runtime/Blad.h"
#include "../runtime/Tekst.h"
#include "../host/KontekstHosta.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/runtime/Odczyty.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

#include <array>
#include <optional>

namespace {
using namespace PolaTabel;

// The company's settings (one row), defined once with the fields every
// module keeps there; oUstawieniaFirmy is the lowest layer that reads the
// table (the modules below and above ask it by name). Version 1 is the
// layout of companies made while the modules added their fields one by one:
// the same fields, so such a company opens as it is.
DefinicjaTabeli ustaw() {
  std::vector<PoleTabeli> p = {
      D("ZAMK_DATA"), L("KURSVAT"),
      // The e-invoice: used, and from when.
      L("WEFO"), D("WEFO_DATA"),
      // The company object's settings of the book and the registers.
      C("KZAPLATA", 20), L("PKPIRFP"), L("PKPIR_NR"), L("DUPL_ZBDS"), L("DUPL_ZBDZ"), L("EPNPP"), N("RLP", 2), N("RLW", 2), N("VLP", 2),
      N("VLW", 2), L("M_KASRDOK"), L("M_KASWDOK"),
      // The lump-sum register's numbering (host variables TypNumeracji and
      // NumeracjaMiesiaca); a blank type means the user never chose one.
      C("TYP_NUM", 1)};
  for (int m = 1; m <= 12; ++m) p.push_back(N(PoleNumeracjiMiesiaca(m).c_str(), 5));
  std::vector<PoleTabeli> reszta = {
      // The sales module's main print settings: the invoice's header shows the
      // company's e-mail and telephone.
      L("FDR_EMAIL"), L("FDR_TEL"),
      // The e-invoice system's session; WEFOTKN holds the sealed token in
      // Base64: 12 + 116 + 16 bytes make 192 characters.
      C("WEFO_SRO", 40), L("WEFO_AW"), C("WEFOTKN", 254),
      // The import's partner finder (set: that search is skipped, IMWNSKRP:
      // set, the full name is sought among short names), how OCR documents
      // are entered, and the payment form of an e-shop invoice whose own form
      // the card file lacks.
      L("IMNWNIP"), L("IMNWNSKR"), L("IMWNSKRP"), L("IMNWNPEL"), L("OCR_BPOT"), L("OCR_KIMP"), C("ZZIDFP", 20),
      // The code page of the Klasyka files; the EDI++ kinds to import, the
      // header field that holds the number, and whether the number gets the
      // kind in front.
      N("ERP_KOD", 1), C("EPP_SYMB", 120), N("EPP_NUMDOK", 3), L("EPP_PREF"),
      // The date the obligation to issue e-invoices starts for the company, as
      // chosen in its data (0: not chosen; 1-3: the statutory dates in order).
      N("WEFO_OBOW", 1)};
  p.insert(p.end(), reszta.begin(), reszta.end());
  return {"USTAW", ZakresTabeli::Firma, zKluczem(p, false), {}};
}
RejestracjaTabeli tUstaw("USTAW", ustaw);

bool maPole(std::string_view tabela, std::string_view pole) {
  return KatalogTabel::instancja().definicja(tabela).indeksPola(pole) >= 0;
}

int rokLub(int rok) { return rok > 0 ? rok : RokKsiegowy(); }

using PolaDoZapisu = std::vector<std::pair<std::string, Wartosc>>;

// Writes fields of the record the condition finds under one lock, appending it when missing.
bool zapiszPola(std::string_view tabela, std::string_view warunek, std::vector<Wartosc> w, const PolaDoZapisu& pola, int rok) {
  KontekstZbioru k;
  OTWORZZBIOR(tabela);
  UstawFiltrSQL(warunek, std::move(w));
  DbGoTop();
  bool nowy = Eof();
  if (!(nowy ? RECAPPEND() : RECLOCK())) {
    ZamknijZbior();
    return false;
  }
  if (nowy && rok > 0) FieldPut("ROK", rok);
  for (const auto& [pole, v] : pola) FieldPut(pole, v);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  return true;
}

bool zapiszPole(std::string_view tabela, std::string_view warunek, std::vector<Wartosc> w, std::string_view pole, const Wartosc& v,
                int rok) {
  return zapiszPola(tabela, warunek, std::move(w), {{std::string(pole), v}}, rok);
}

bool nazwaPola(std::string_view m, std::string_view tabela) {
  return !m.empty() && m[0] != '_' && maPole(tabela, m);
}

// Whether a row object of that table answers `m` by itself: a field read by
// its name, or written by "_" and its name.
bool odpowiadaPolem(std::string_view m, std::string_view tabela) {
  return nazwaPola(m, tabela) || (m.size() > 1 && m[0] == '_' && maPole(tabela, m.substr(1)));
}

}  // namespace

// ---- oFirma

const std::map<std::string, Wartosc>* FirmaHosta::wiersz(int rok) {
  rok = rokLub(rok);
  if (const uint64_t s = StanZapisowTabeli("FIRMA"); s != stanWierszy_) {
    wiersze_.clear();
    stanWierszy_ = s;
  }
  if (auto it = wiersze_.find(rok); it != wiersze_.end()) return &it->second;
  std::map<std::string, Wartosc> w;
  bool jest = false;
  {
    KontekstZbioru k;
    if (XQL("FROM FIRMA WHERE ROK={1}", rok)) {
      jest = true;
      for (const auto& p : KatalogTabel::instancja().definicja("FIRMA").pola) w[p.nazwa] = FieldGet(p.nazwa);
    }
    XQLCLOSE();
  }
  if (!jest) return nullptr;
  return &(wiersze_[rok] = std::move(w));
}

Wartosc FirmaHosta::pole(std::string_view nazwa, int rok) {
  auto* w = wiersz(rok);
  if (!w) {
    const auto& d = KatalogTabel::instancja().definicja("FIRMA");
    return d.indeksPola(nazwa) >= 0 ? PustaWartosc(d.pole(nazwa)) : Wartosc();
  }
  auto it = w->find(WielkieAscii(nazwa));
  return it == w->end() ? Wartosc() : it->second;
}

bool FirmaHosta::istniejeRok(int rok) { return wiersz(rok) != nullptr; }

bool FirmaHosta::zapisz(std::string_view nazwa, const Wartosc& w, int rok) {
  KatalogTabel::instancja().definicja("FIRMA").pole(nazwa);  // an unknown field is an error, not a silent no-op
  rok = rokLub(rok);
  bool ok = zapiszPole("FIRMA", "ROK={1}", {Wartosc(rok)}, nazwa, w, rok);
  wiersze_.erase(rok);
  return ok;
}

bool FirmaHosta::zapisz(const std::vector<std::pair<std::string, Wartosc>>& pola, int rok) {
  for (const auto& p : pola) KatalogTabel::instancja().definicja("FIRMA").pole(p.first);
  rok = rokLub(rok);
  bool ok = zapiszPola("FIRMA", "ROK={1}", {Wartosc(rok)}, pola, rok);
  wiersze_.erase(rok);
  return ok;
}

bool FirmaHosta::pkpir(int rok) { return pole("PKPIR", rok).logicznaLub(false); }
bool FirmaHosta::ryczalt(int rok) { return pole("RYCZALT", rok).logicznaLub(false); }
bool FirmaHosta::powrotNaPKPiR(int rok) { return pole("POWROT_PK", rok).logicznaLub(false); }
bool FirmaHosta::bezFormyOpodatkowania(int rok) { return istniejeRok(rok) && !pkpir(rok) && !ryczalt(rok) && !powrotNaPKPiR(rok); }

Data FirmaHosta::dataPowrotuNaPKPiR(int rok) {
  if (!powrotNaPKPiR(rok)) return Data();
  Data d = pole("POWROT_D", rok).dataLub();
  // The book is kept again from the start of a tax year unless a day is given.
  return d.pusta() ? Data(rokLub(rok), 1, 1) : d;
}

bool FirmaHosta::ryczaltWMiesiacu(int miesiac, int rok) {
  if (!ryczalt(rok)) return false;
  // A return to the book ends the lump sum with the month before the return.
  Data p = dataPowrotuNaPKPiR(rok);
  return p.pusta() || p.rok() != rokLub(rok) || miesiac < p.miesiac();
}

bool FirmaHosta::CzyWVAT(int rok) { return pole("VAT", rok).logicznaLub(false); }

std::string FirmaHosta::ZAWIESZONA(int rok) { return RTrim(pole("ZAWIESZ", rok).tekstLub("")); }

bool FirmaHosta::zawieszona(int miesiac, int rok) {
  std::string z = ZAWIESZONA(rok);
  if (AllTrim(z).empty()) return false;
  return miesiac >= 1 && miesiac <= 12 && static_cast<size_t>(miesiac) <= z.size() && (z[miesiac - 1] == 'X' || z[miesiac - 1] == 'x');
}

int FirmaHosta::iloscWspolnikow() { return static_cast<int>(aWspolnik().tablica().size()); }

namespace {
struct Wspolnik : Obiekt {
  std::string pesel, nazwisko, imie;
};
Rejestracja<Wspolnik> rejWspolnik("WspolnikFirmy", "", "Platforma", [](Definicja<Wspolnik>& d) {
  d.odczyt("pesel", &Wspolnik::pesel).odczyt("nazwisko", &Wspolnik::nazwisko).odczyt("imie", &Wspolnik::imie);
});
}  // namespace

Wartosc FirmaHosta::aWspolnik() {
  // The entry form asks for the partners at every document it clears.
  using Lista = std::vector<std::array<std::string, 3>>;  // PESEL, surname, first name
  thread_local ZachowaneWartosci<int, Lista> zachowani;
  const Lista wspolnicy = zachowani.wez("WSPOLNIK", 0, [] {
    Lista v;
    KontekstZbioru k;
    for (bool b = XQL("FROM WSPOLNIK ORDER BY NAZWISKO"); b; b = XQLNEXT())
      v.push_back({AllTrim(FieldGet("PESEL").tekstLub("")), AllTrim(FieldGet("NAZWISKO").tekstLub("")), AllTrim(FieldGet("IMIE").tekstLub(""))});
    XQLCLOSE();
    return v;
  });
  Tablica t;
  for (const auto& [pesel, nazwisko, imie] : wspolnicy) {
    auto w = std::make_shared<Wspolnik>();
    w->pesel = pesel;
    w->nazwisko = nazwisko;
    w->imie = imie;
    t.emplace_back(ObiektPtr(w));
  }
  return Wartosc(std::move(t));
}

// The form the company chose, else the one in force for the year.
int FirmaHosta::PobierzRodzajPKPiR(int rok) {
  const int r = pole("R_PKPIR", rok).calkowitaLub(0);
  return r > 0 ? r : KolumnaKsiazki::wzorRoku(rokLub(rok));
}

Wartosc FirmaHosta::wyslij(std::string_view m, Argumenty a) {
  if (klasa().metoda(m)) return Obiekt::wyslij(m, a);
  if (nazwaPola(m, "FIRMA")) return pole(m);
  if (m.size() > 1 && m[0] == '_' && maPole("FIRMA", m.substr(1))) {
    if (!zapisz(m.substr(1), arg(a, 0)))
      throw BladWykonania("Nie można zapisać danych firmy – rekord jest używany na innym stanowisku.");
    return arg(a, 0);
  }
  return Obiekt::wyslij(m, a);
}

bool FirmaHosta::rozumie(std::string_view m) const {
  return Obiekt::rozumie(m) || odpowiadaPolem(m, "FIRMA");
}

namespace {

// Settings of the company answered by name: the method, its FIRMA field and
// whether it is a flag (.F. when empty) or a number (0 when empty).
struct UstawienieFirmy {
  const char* metoda;
  const char* pole;
  bool flaga;
};
constexpr UstawienieFirmy kUstawieniaFirmy[] = {
    {"KsiegujRozrachunki", "KS_ROZR", true},
    {"vatPodlegaRozrachunkowi", "VAT_ROZR", true},
    {"sposobNumeracjiDowodowWewnetrznych", "NUM_DW", false},
    {"ksiegowanieSprzedazyDataKsiegowaniaWgDatyWystFaktury", "KS_SPRZ_K", true},
    {"ksiegowanieSprzedazyDataZdarzeniaWgDatyWystFaktury", "KS_SPRZ_Z", true},
    {"kasowyPIT", "KAS_PIT", true},
    {"gospodarkaMagazynowa", "MAGAZYN", true},
    {"BezOdliczenNajpierwVAT", "BO_NAJVAT", true},
    {"BezOdliczenNajpierwVATMiesiac", "BO_NAJVATM", false},
    {"NettoProcentOdliczeniaVAT", "NETTO_PROC", true},
    {"KPiRwedlugDatyDokumentu", "KPIR_DATA", true},
    {"KPiRsortowanieWCiaguDniaJakJest", "KPIR_SORT", true},
    {"koloGospodynWiejskich", "KGW", true},
    {"dataUzyskaniaPrzychodu", "DATA_UP", false},
    {"ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego", "EP_NAJEMP", true},
    {"zaokraglajSumyRyczaltu", "EP_ZAOKR", true},
    {"MetodaKasowaTylkoDlaSprzedazy", "M_KAS_SP", true},
    {"NettoNiePodlegaVAT", "NETTO_NPV", true},
    {"NettoZwolnioneVAT", "NETTO_ZWV", true},
    {"VatJPK", "VAT_JPK", true},
    {"VatJPK_0ZW", "VAT_JPK0Z", true},
    {"VatOdliczenie0UjmowanyWEwidencjiZakupow", "VAT_OD0EZ", true},
    {"sposobNumeracjiNotKsiegowych", "NUM_NK", false},
};

Rejestracja<FirmaHosta> rejFirma("FirmaHosta", "", "Platforma", [](Definicja<FirmaHosta>& d) {
  d.konstruktor<>()
      .metoda("pkpir", &FirmaHosta::pkpir)
      .metoda("ryczalt", &FirmaHosta::ryczalt)
      .metoda("powrotNaPKPiR", &FirmaHosta::powrotNaPKPiR)
      .metoda("bezFormyOpodatkowania", &FirmaHosta::bezFormyOpodatkowania)
      .metoda("dataPowrotuNaPKPiR", &FirmaHosta::dataPowrotuNaPKPiR)
      .metoda("CzyWVAT", &FirmaHosta::CzyWVAT)
      // Names are matched without regard to case, so ZAWIESZONA (the months
      // of suspension) and zawieszona(month) are one method told apart by the argument.
      .metoda("zawieszona", [](FirmaHosta& f, Argumenty a) {
        if (arg(a, 0).nil()) return Wartosc(f.ZAWIESZONA());
        return Wartosc(f.zawieszona(arg(a, 0).calkowitaLub(0), calkowitaArgumentu(a, 1)));
      })
      .metoda("vatPodlegaRozrachunkowiDoDnia", [](FirmaHosta& f, Argumenty) {
        Data d = f.pole("VAT_ROZR_D").dataLub();
        // No day given: VAT is settled with the amount for the whole year.
        return Wartosc(d.pusta() ? Data::ostatniDzienMiesiaca(RokKsiegowy(), 12) : d);
      })
      .metoda("sprzedazZwolniona", [](FirmaHosta& f, Argumenty) { return Wartosc(!f.pole("SP_ZWOL").pusta()); })
      .metoda("ryczaltWMiesiacu", &FirmaHosta::ryczaltWMiesiacu)
      .metoda("iloscWspolnikow", &FirmaHosta::iloscWspolnikow)
      .metoda("aWspolnik", &FirmaHosta::aWspolnik)
      // (period, year): the period a month of the accounting year or the two
      // dates of a range, whose last day's year counts.
      .metoda("PobierzRodzajPKPiR", [](FirmaHosta& f, Argumenty a) {
        int rok = calkowitaArgumentu(a, 1);
        const Wartosc& okres = arg(a, 0);
        if (!rok && okres.jestTablica() && !okres.tablica().empty()) rok = okres.tablica().back().dataLub().rok();
        return Wartosc(f.PobierzRodzajPKPiR(rok));
      })
      .metoda("PobierzRodzajEwidencjiPrzychodow", [](FirmaHosta& f, Argumenty a) { return Wartosc(std::max(1, f.pole("R_EWPRZ", calkowitaArgumentu(a, 1)).calkowitaLub(0))); })
      .metoda("PobierzRodzajEwidencjiVAT", [](FirmaHosta& f, Argumenty a) { return Wartosc(std::max(1, f.pole("R_EWVAT", calkowitaArgumentu(a, 1)).calkowitaLub(0))); })
      .metoda("nip", [](FirmaHosta& f, Argumenty) { return Wartosc(AllTrim(f.pole("NIP").tekstLub(""))); })
      .metoda("nazwa", [](FirmaHosta& f, Argumenty) { return Wartosc(AllTrim(f.pole("NAZWA").tekstLub(""))); })
      .metoda("istniejeRok", &FirmaHosta::istniejeRok)
      .metoda("zapisz", static_cast<bool (FirmaHosta::*)(std::string_view, const Wartosc&, int)>(&FirmaHosta::zapisz))
      .metoda("odswiez", &FirmaHosta::odswiez, odpowiadaSoba);
  for (const auto& u : kUstawieniaFirmy)
    d.metoda(u.metoda, [u](FirmaHosta& f, Argumenty) {
      Wartosc w = f.pole(u.pole);
      return u.flaga ? Wartosc(w.logicznaLub(false)) : Wartosc(w.calkowitaLub(0));
    });
});
}  // namespace

// ---- oUstawieniaFirmy

Wartosc UstawieniaFirmy::pole(std::string_view nazwa) { return pola({std::string(nazwa)}).front(); }

std::vector<Wartosc> UstawieniaFirmy::pola(const std::vector<std::string>& nazwy) {
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja("USTAW");
  for (const auto& n : nazwy) d.pole(n);
  // A run that keeps its reads asks for settings at every document: the row
  // is read once, whole, and again after the table is written.
  thread_local struct {
    uint64_t stan = 0;
    std::vector<Wartosc> pola;
  } zachowany;
  std::vector<Wartosc> w;
  if (const uint64_t stan = StanZachowanychOdczytow("USTAW")) {
    if (zachowany.stan != stan) {
      zachowany.pola.clear();
      KontekstZbioru k;
      const bool jest = XQL("FROM USTAW");
      for (const auto& f : d.pola) zachowany.pola.push_back(jest ? FieldGet(f.nazwa) : PustaWartosc(f));
      XQLCLOSE();
      zachowany.stan = stan;
    }
    for (const auto& n : nazwy) w.push_back(zachowany.pola[static_cast<size_t>(d.indeksPola(n))]);
    return w;
  }
  zachowany = {};
  // Before the first setting is saved every field answers its empty value.
  KontekstZbioru k;
  const bool jest = XQL("FROM USTAW");
  for (const auto& n : nazwy) w.push_back(jest ? FieldGet(n) : PustaWartosc(d.pole(n)));
  XQLCLOSE();
  return w;
}

bool UstawieniaFirmy::zapisz(std::string_view nazwa, const Wartosc& w) {
  KatalogTabel::instancja().definicja("USTAW").pole(nazwa);
  return zapiszPole("USTAW", "", {}, nazwa, w, 0);
}

bool UstawieniaFirmy::zapisz(const std::vector<std::pair<std::string, Wartosc>>& pola) {
  for (const auto& p : pola) KatalogTabel::instancja().definicja("USTAW").pole(p.first);
  return zapiszPola("USTAW", "", {}, pola, 0);
}

Wartosc UstawieniaFirmy::wyslij(std::string_view m, Argumenty a) {
  if (klasa().metoda(m)) return Obiekt::wyslij(m, a);
  if (nazwaPola(m, "USTAW")) return pole(m);
  if (m.size() > 1 && m[0] == '_' && maPole("USTAW", m.substr(1))) {
    if (!zapisz(m.substr(1), arg(a, 0)))
      throw BladWykonania("Nie można zapisać ustawień firmy – rekord jest używany na innym stanowisku.");
    return arg(a, 0);
  }
  return Obiekt::wyslij(m, a);
}

bool UstawieniaFirmy::rozumie(std::string_view m) const {
  return Obiekt::rozumie(m) || odpowiadaPolem(m, "USTAW");
}

namespace {
Rejestracja<UstawieniaFirmy> rejUstawienia("UstawieniaFirmy", "", "Platforma", [](Definicja<UstawieniaFirmy>& d) {
  d.konstruktor<>()
      .metoda("zapisz", [](UstawieniaFirmy& u, Argumenty a) { return Wartosc(u.zapisz(arg(a, 0).tekst(), arg(a, 1))); });
});
}  // namespace

// ---- Opcje

namespace {
const char* kSekcja = "Opcje";
}  // namespace

Opcje::Opcje(std::filesystem::path plik) : ini_(std::move(plik)) {
  ini_.load();
  // A mistyped name or a value of no meaning would otherwise read as the default without a word.
  for (const std::string& k : ini_.keys(kSekcja)) SprawdzOpcjeZPliku(k, ini_.get(kSekcja, k));
}

Wartosc Opcje::pobierz(std::string_view nazwa) const {
  const DeklaracjaOpcji& d = DeklaracjaOpcjiLubBlad(nazwa);
  if (!ini_.has(kSekcja, d.nazwa)) return WartoscOpcji(d, nullptr);
  const std::string t = ini_.get(kSekcja, d.nazwa);
  return WartoscOpcji(d, &t);
}

void Opcje::ustaw(std::string_view nazwa, const Wartosc& w) {
  const DeklaracjaOpcji& d = DeklaracjaOpcjiLubBlad(nazwa);
  std::string t;
  if (w.jestLogiczna()) t = std::string(w.logiczna() ? "1" : "0");
  else if (w.jestLiczba()) t = w.liczba().tekst();
  else if (w.jestData()) t = w.data().dtos();
  else t = w.tekstLub("");
  ini_.update(kSekcja, d.nazwa, t);
  ini_.save();
  OpcjeZapisane();
}

Wartosc Opcje::wyslij(std::string_view m, Argumenty a) {
  if (klasa().metoda(m)) return Obiekt::wyslij(m, a);
  if (m.size() > 1 && m[0] == '_') {
    ustaw(m.substr(1), arg(a, 0));
    return arg(a, 0);
  }
  return pobierz(m);
}

bool Opcje::rozumie(std::string_view m) const {
  if (klasa().metoda(m)) return true;
  if (m.size() > 1 && m[0] == '_') m.remove_prefix(1);
  return DeklaracjaOpcjiProgramu(m) != nullptr;
}

long long CzerwienListy() { return OpcjaLogiczna("darkMode") ? (1 << 24) + 142 + 256 * 38 + 65536 * 29 : 21976025; }

namespace {
Rejestracja<Opcje> rejOpcje("Opcje", "", "Platforma", [](Definicja<Opcje>& d) {
  d.metoda("pobierz", &Opcje::pobierz)
      .metoda("ustaw", [](Opcje& o, Argumenty a) {
        o.ustaw(arg(a, 0).tekst(), arg(a, 1));
        return arg(a, 1);
      });
});
}  // namespace

// ---- publishing

void UzyjOpcjiProgramu() {
  if (Host().obiekt("Opcje")) return;
  // Without the program's folder the options would be read from, and written to, whatever folder the program started in.
  if (Host().KatalogProgramu().empty()) throw BladWykonania("Nie ustawiono folderu programu, w którym są jego opcje (Opcje.ini).");
  Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(std::make_shared<Opcje>(Host().KatalogProgramu() / "Opcje.ini"))));
}

void OtworzObiektyFirmy() {
  auto firma = std::make_shared<FirmaHosta>();
  Host().ustawZmienna("oFirma", Wartosc(ObiektPtr(firma)));
  Host().ustawZmienna("oUstawieniaFirmy", Wartosc(ObiektPtr(std::make_shared<UstawieniaFirmy>())));
  UzyjOpcjiProgramu();
  // The company's document portal client, when the program has one (found by name: no layer depends on it).
  if (Klasa* k = Rejestr::instancja().klasa("KlientPortalu")) Host().ustawZmienna("oPortalApi", Wartosc(k->nowy()));
  // The OCR service, when the program has one.
  if (Klasa* k = Rejestr::instancja().klasa("UslugaOCR")) Host().ustawZmienna("oOCRApi", Wartosc(k->nowy()));
  OdswiezZmienneFirmy();
  // The numbering kept with this company; another company's never carries over.
  std::vector<std::string> pola = {"TYP_NUM"};
  for (int m = 1; m <= 12; ++m) pola.push_back(PoleNumeracjiMiesiaca(m));
  const auto ustawienia = BiezaceUstawieniaFirmy()->pola(pola);
  std::string typ = AllTrim(ustawienia[0].tekstLub(""));
  Tablica numery;
  for (int m = 1; m <= 12; ++m) numery.push_back(Wartosc(ustawienia[size_t(m)].liczbaLub(0)));
  Host().ustawZmienna("TypNumeracji", typ.empty() ? Wartosc() : Wartosc(static_cast<int>(Val(typ).calkowita())));
  Host().ustawZmienna("NumeracjaMiesiaca", Wartosc(std::move(numery)));
  UzyjKursowFirmy();
}

bool ZakresFirmy::vat() {
  auto f = BiezacaFirma();
  return !f || !f->istniejeRok(0) || f->CzyWVAT() || rejestryVatBezPodatnika();
}

bool ZakresFirmy::podatnikVat() {
  auto f = BiezacaFirma();
  return !f || !f->istniejeRok(0) || f->CzyWVAT();
}

bool ZakresFirmy::rejestryVatBezPodatnika() { return Host().zmienna("RejestryNVat").logicznaLub(false); }

bool ZakresFirmy::ksiega() {
  auto f = BiezacaFirma();
  return !f || !f->istniejeRok(0) || f->pkpir() || f->powrotNaPKPiR();
}

bool ZakresFirmy::ryczalt() {
  auto f = BiezacaFirma();
  return !f || !f->istniejeRok(0) || f->ryczalt();
}

bool ZakresFirmy::koloGospodynWiejskich() {
  auto f = BiezacaFirma();
  return !f || !f->istniejeRok(0) || (ksiega() && f->pole("KGW").logicznaLub(false));
}

bool ZakresFirmy::ryczaltBezKsiegi() {
  auto f = BiezacaFirma();
  return f && f->istniejeRok(0) && f->ryczalt() && !f->pkpir() && !f->powrotNaPKPiR();
}

void OdswiezZmienneFirmy() {
  auto firma = BiezacaFirma();
  if (!firma) return;
  firma->odswiez();
  Host().ustawZmienna("Ryczalt", Wartosc(firma->ryczalt()));
  Host().ustawZmienna("WVat", Wartosc(firma->CzyWVAT()));
  // Quarters settled quarterly: "X" at the quarter's place.
  auto kwartaly = [&](const char* pole) {
    std::string t = firma->pole(pole).tekstLub("");
    Tablica w;
    for (size_t i = 0; i < 4; ++i) w.emplace_back(i < t.size() && (t[i] == 'X' || t[i] == 'x'));
    return Wartosc(std::move(w));
  };
  Host().ustawZmienna("Vat_KW", kwartaly("VAT_KW"));
  Host().ustawZmienna("Ryczalt_KW", kwartaly("RYCZ_KW"));
}

bool ZapiszDaneFirmy(const std::vector<std::pair<std::string, Wartosc>>& firma,
                     const std::vector<std::pair<std::string, Wartosc>>& ustawienia, int rok) {
  for (const auto& p : firma) KatalogTabel::instancja().definicja("FIRMA").pole(p.first);
  for (const auto& p : ustawienia) KatalogTabel::instancja().definicja("USTAW").pole(p.first);
  rok = rokLub(rok);
  KontekstZbioru k;
  // Each row locked (a missing one appended) before anything is written.
  struct Wiersz {
    int obszar = 0;
    bool nowy = false;
  };
  auto zablokuj = [](std::string_view tabela, std::string_view warunek, std::vector<Wartosc> w) -> std::optional<Wiersz> {
    Wiersz x;
    x.obszar = OTWORZZBIOR(tabela);
    UstawFiltrSQL(warunek, std::move(w));
    DbGoTop();
    x.nowy = Eof();
    if (!(x.nowy ? RECAPPEND() : RECLOCK())) {
      ZamknijZbior();
      return std::nullopt;
    }
    return x;
  };
  auto f = zablokuj("FIRMA", "ROK={1}", {Wartosc(rok)});
  if (!f) return false;
  auto u = zablokuj("USTAW", "", {});
  if (!u) {
    WybierzObszar(f->obszar);
    // A row appended for nothing goes again; a locked one is left as it was.
    if (f->nowy) UsunRekord();
    RECUNLOCK();
    ZamknijZbior();
    return false;
  }
  WybierzObszar(f->obszar);
  if (f->nowy) FieldPut("ROK", rok);
  for (const auto& [pole, v] : firma) FieldPut(pole, v);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  WybierzObszar(u->obszar);
  for (const auto& [pole, v] : ustawienia) FieldPut(pole, v);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  if (auto b = BiezacaFirma()) b->odswiez();
  return true;
}

std::string PoleNumeracjiMiesiaca(int miesiac) { return (miesiac < 10 ? "NUM_M0" : "NUM_M") + std::to_string(miesiac); }

std::shared_ptr<FirmaHosta> BiezacaFirma() { return std::dynamic_pointer_cast<FirmaHosta>(Host().obiekt("oFirma")); }
std::shared_ptr<UstawieniaFirmy> BiezaceUstawieniaFirmy() {
  return std::dynamic_pointer_cast<UstawieniaFirmy>(Host().obiekt("oUstawieniaFirmy"));
}
