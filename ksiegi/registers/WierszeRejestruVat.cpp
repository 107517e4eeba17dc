// The rows of the VAT registers: the copy of a document into EWIDVAT (or
// EWIDSME), its completion, its marking for the JPK_VAT file, the SME
// amounts in euro, and the merge of the rows one document's payments give.
#include <algorithm>
#include <unordered_map>

#include "EwidencjaVat.h"
#include "OdliczenieVat.h"
#include "ksiegi/jpk/Jpk.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
namespace R = RodzajEwidencjiVat;

using PoleBiezacegoRekordu::kwota;

// The source document has input VAT to deduct: some VAT and not all of it left out.
bool maOdliczenie() {
  ZrodloPol* z = DomyslneZrodloPol();
  return z && !StawkiVAT::FieldTotalVat(*z).zero() && FieldGet("BEZODL_P").liczbaLub(Liczba(0)) != Liczba(100);
}

// The first day of a VAT period; empty when the period is not complete.
Data poczatekOkresu(int r, int m) { return r > 0 && m >= 1 && m <= 12 ? PIERWSZYDZIENMIESIACA(r, m) : Data(); }
Data wczesniejsza(const Data& a, const Data& b) {
  if (a.pusta()) return b;
  if (b.pusta()) return a;
  return std::min(a, b);
}
}  // namespace

WpisRejestruVat WpisRejestruVat::czytaj() {
  enum : size_t { REJESTR, TYP_FAKT, ROZL_TYP, MIES_KS, KSIEGA, BEZODL_P, DATA, DATA_DOST, DATA_OTRZ, ROK_VAT, MIES_VAT, ROK_VAT_D,
                  MIES_VAT_D, ROK_VAT_O, MIES_VAT_O, ZLY_DLUG, STORNO, OZN_VAT, KAS_VAT, NAZWA_SKR, UID };
  // Read of every document a walk passes: the fields are found once per table.
  static thread_local PolaRekordu p{"REJESTR",   "TYP_FAKT", "ROZL_TYP",   "MIES_KS",    "KSIEGA",    "BEZODL_P", "DATA",
                                    "DATA_DOST", "DATA_OTRZ", "ROK_VAT",   "MIES_VAT",   "ROK_VAT_D", "MIES_VAT_D", "ROK_VAT_O",
                                    "MIES_VAT_O", "ZLY_DLUG", "STORNO",    "OZN_VAT",    "KAS_VAT",   "NAZWA_SKR", "UID"};
  PolaRekordu::Razem razem(p);
  WpisRejestruVat w;
  w.rejestr = p.calk(REJESTR);
  w.typTransakcji = p.calk(TYP_FAKT);
  w.rozliczenie = p.calk(ROZL_TYP);
  w.miesiacKsiegowania = p.calk(MIES_KS);
  w.kolumna = p.calk(KSIEGA);
  w.bezOdliczeniaProcent = p.liczba(BEZODL_P);
  w.data = p.data(DATA);
  w.dataDostawy = p.data(DATA_DOST);
  w.dataOtrzymania = p.data(DATA_OTRZ);
  w.okresy = {p.calk(ROK_VAT), p.calk(MIES_VAT), p.calk(ROK_VAT_D), p.calk(MIES_VAT_D), p.calk(ROK_VAT_O), p.calk(MIES_VAT_O)};
  w.zlyDlug = p.logiczna(ZLY_DLUG);
  w.storno = p.logiczna(STORNO);
  w.oznaczenieMK = p.tekst(OZN_VAT) == "MK";
  w.art19a = p.logiczna(KAS_VAT);
  w.nazwaSkr = std::string(p.tekst(NAZWA_SKR));
  w.bezUid = p.tekst(UID).empty();
  return w;
}

DokumentRejestruVat WpisRejestruVat::rejestru() const {
  return {.rejestr = rejestr,
          .typTransakcji = typTransakcji,
          .miesiacKsiegowania = miesiacKsiegowania,
          .kolumna = kolumna,
          .bezOdliczeniaProcent = bezOdliczeniaProcent};
}

DokumentMetodyKasowej WpisRejestruVat::metodyKasowej() const {
  return {.rejestr = rejestr,
          .typTransakcji = typTransakcji,
          .rozliczenie = rozliczenie,
          .zlyDlug = zlyDlug,
          .storno = storno,
          .oznaczenieMK = oznaczenieMK,
          .art19a = art19a};
}

EwidencjaKsiegowa::Wartosci okresWierszaStrony(bool sprzedaz, const OkresyVatDokumentu& o) {
  const int miesiacStrony = sprzedaz ? o.miesiacSprzedazy : o.miesiacZakupu, rokStrony = sprzedaz ? o.rokSprzedazy : o.rokZakupu;
  switch (uzgodnienieOkresuVat(miesiacStrony, o.miesiac)) {
    case UzgodnienieOkresuVat::zeStrony:
      return {{"MIES_VAT", Wartosc(miesiacStrony)}, {"ROK_VAT", Wartosc(rokStrony)}};
    case UzgodnienieOkresuVat::doStrony:
      return {{sprzedaz ? "MIES_VAT_D" : "MIES_VAT_O", Wartosc(o.miesiac)}, {sprzedaz ? "ROK_VAT_D" : "ROK_VAT_O", Wartosc(o.rok)}};
    case UzgodnienieOkresuVat::bezZmian:
      break;
  }
  return {};
}

Data dzienOznaczeniaJpkVat(const Data& dataVat, const OkresyVatDokumentu& o) {
  Data d = dataVat;
  if (Data p = poczatekOkresu(o.rok, o.miesiac); !p.pusta()) d = p;
  d = wczesniejsza(d, poczatekOkresu(o.rokSprzedazy, o.miesiacSprzedazy));
  return wczesniejsza(d, poczatekOkresu(o.rokZakupu, o.miesiacZakupu));
}

bool EwidencjaVat::kopiuj(long numer, std::optional<bool> oblicz, const std::function<void()>& po, int rokKsiegowy, Wartosci ustaw) {
  return kopiuj(WpisRejestruVat::czytaj(), numer, oblicz, po, rokKsiegowy, std::move(ustaw));
}

bool EwidencjaVat::kopiuj(const WpisRejestruVat& w, long numer, std::optional<bool> oblicz, const std::function<void()>& po, int rokKsiegowy,
                          Wartosci ustaw) {
  const Wartosc nr(static_cast<long long>(numer));
  if (typ == R::OSS || typ == R::IOSS) {
    const int t = w.typTransakcji;
    const bool tak = typ == R::OSS ? FunkcjeMagazynu::OSS(t) : t == PoleTypuTransakcji::sprzedazNaOdlegloscTowarowImportowanych();
    if (tak) EwidencjaKsiegowa::kopiuj(nr, false, po, rokKsiegowy, ustaw);
    return tak;
  }
  if (typ == R::SME) {
    EwidencjaKsiegowa::kopiuj(nr, false, po, rokKsiegowy, ustaw);
    naWierszuRoboczym([&] { kwotySme(w); });
    return true;
  }
  // The marking reads the source record only, so a row its register would drop
  // again is never written: the number is taken all the same.
  bool s = false, z = false, oznaczony = false;
  const bool jpk = lVatJPK ? *lVatJPK : ustawienia().vatJpk;
  if (jpk) {
    const Data d = dzienOznaczeniaJpkVat(w.dataVat(), w.okresy);
    if (auto dm = pobierzDM(d)) {
      oznaczony = true;
      dm->ewidencjaSprzedazy = dm->ewidencjaZakupow = false;
      dm->execute();
      const int t = w.typTransakcji, rejestr = w.rejestr;
      const bool wszystkie = ustawienia().vatJpk0Zw;
      s = dm->ewidencjaSprzedazy && (wszystkie || JPK_VAT::ZaliczycDoSprzedazy(*dm, d, t, rejestr));
      const bool zakup = dm->ewidencjaZakupow && (wszystkie || JPK_VAT::ZaliczycDoZakupu(*dm, d, t));
      // The file's purchase part holds the documents input VAT is deducted by (§ 11 ust. 1 pkt 1 and
      // ust. 3 pkt 1 lit. a of the regulation on the data of the VAT returns and records of 15.10.2019):
      // an exempt or untaxed purchase, or one wholly without deduction, is not reported there. The
      // purchase register keeps it, unmarked, as far as "Zakupy bez odliczenia w ewidencji" lets it in.
      z = zakup && maOdliczenie();
      if ((typ == R::Sprzedaz && !s) || (typ == R::Zakupy && !zakup)) return false;
    }
  }
  // Unmarked, each register still takes its own side of the return: a sale's
  // or the buyer's own output VAT, a purchase's input VAT.
  if (!oznaczony && ((typ == R::Sprzedaz && !TypyTransakcji::dotyczyPodatkuNaleznego(w.typTransakcji, w.rejestr)) ||
                     (typ == R::Zakupy && !TypyTransakcji::dotyczyPodatkuNaliczonego(w.rejestr))))
    return false;
  // The marks go in with the copy, so that the new row is written once.
  if (jpk) {
    ustaw.emplace_back("JPK_SPRZ", Wartosc(s));
    ustaw.emplace_back("JPK_ZAK", Wartosc(z));
  }
  // Sales rows never have their VAT reduced by the deduction coefficients; a
  // document deducted in full leaves its row as copied.
  const bool licz = typ != R::Sprzedaz && oblicz.value_or(true) && !odliczanyWCalosci(w.rejestr, w.bezOdliczeniaProcent);
  EwidencjaKsiegowa::kopiuj(nr, licz, po, rokKsiegowy, ustaw);
  return true;
}

std::shared_ptr<DecyzjaJpkVat> EwidencjaVat::pobierzDM(const Data& dzien) {
  if (dzien.pusta()) return nullptr;
  const int r = dzien.rok(), m = dzien.miesiac();
  for (const auto& e : aDM)
    if (e.rok == r && e.miesiac == m) return e.dm;
  const DecisionMatrix* t = Jpk::tablica("JPK_VAT", dzien);
  // A month without a form keeps its rows unmarked: they are not the file's to leave out.
  if (!t) {
    bezFormularza_.insert({r, m});
    return nullptr;
  }
  auto dm = std::make_shared<DecyzjaJpkVat>(*t);
  aDM.push_back({r, m, dm});
  return dm;
}

void EwidencjaVat::uzupelnijNieodliczonyVatRecznie() {
  if (kwota("VAT_NIEODL").zero()) return;
  const int y = rokVat();
  // The company posting the non-deductible VAT by hand keeps its share in WSP_SPVAT and 100 in WSP_SPVATA.
  if (nieodliczonyKsiegowanyRecznie(okreslWspSpVAT(y), okreslWspSpVATA(y))) FieldPut("VAT_NIEODA", FieldGet("VAT_NIEODL"));
}

void EwidencjaVat::uzupelnijWiersz(const WpisRejestruVat& w, bool okresStrony) {
  if (okresStrony && (typ == R::Sprzedaz || typ == R::Zakupy))
    for (const auto& [pole, wartosc] : okresWierszaStrony(typ == R::Sprzedaz, w.okresy)) FieldPut(pole, wartosc);
  uzupelnijNieodliczonyVatRecznie();
  uzupelnijGrupeVAT(w.nazwaSkr);
}

// A member of a VAT group is listed under the group (art. 15a ustawy o VAT).
// Each partner's group is looked up once per build.
void EwidencjaVat::uzupelnijGrupeVAT() { uzupelnijGrupeVAT(AllTrim(FieldGet("NAZWA_SKR").tekstLub(""))); }

void EwidencjaVat::uzupelnijGrupeVAT(const std::string& n) {
  auto it = grupy_.find(n);
  if (it == grupy_.end()) {
    std::pair<std::string, std::vector<std::pair<std::string, Wartosc>>> g;
    const std::string grupa = AllTrim(GrupaVat::grupaVAT(n));
    if (!grupa.empty())
      if (auto dane = GrupaVat::daneKarty(grupa)) g = {grupa, std::move(*dane)};
    it = grupy_.emplace(n, std::move(g)).first;
  }
  if (it->second.first.empty()) return;
  FieldPut("NAZWA_SKR", it->second.first);
  GrupaVat::wklej(it->second.second);
}

// Rows that agree in every field but the amounts are one document's payments
// of one day: they become one row. VAT_NIEODA is summed with VAT_NIEODL, the
// amount it copies, so that a merged row keeps both whole.
void EwidencjaVat::kompresuj() {
  const KontekstZbioru roboczy(KontekstZbioru::SamObszar, nWorkSpace);
  static const std::vector<std::string> kSumowane = {"NETTO22", "VAT22",  "NETTO12",   "VAT12",  "NETTO07",    "VAT07",    "NETTO03",
                                                     "VAT03",   "NETTO81", "VAT81",    "NETTO82", "VAT82",     "NETTO83",  "VAT83",
                                                     "NETTO84", "VAT84",  "NETTO0",    "NETTOZWOL", "BEZODL",  "VAT_BEZODL", "NETTO_NP",
                                                     "BRUTTO",  "WARTOSC_Z", "VAT_NIEODL", "VAT_NIEODA"};
  static const std::vector<std::string> kPomijane = {"KONTO", "KSIEGA"};
  std::vector<std::string> pola;
  for (const auto& p : PolaObszaru())
    if (p != "NR" && p != "ID") pola.push_back(p);
  std::vector<size_t> sumowane, pomijane, porownywane;
  for (size_t i = 0; i < pola.size(); ++i) {
    if (std::find(kSumowane.begin(), kSumowane.end(), pola[i]) != kSumowane.end()) sumowane.push_back(i);
    else if (std::find(kPomijane.begin(), kPomijane.end(), pola[i]) != kPomijane.end()) pomijane.push_back(i);
    else porownywane.push_back(i);
  }
  std::vector<std::vector<Wartosc>> wiersze;
  for (DbGoTop(); !Eof(); DbSkip()) {
    std::vector<Wartosc> w;
    w.reserve(pola.size());
    for (const auto& p : pola) w.push_back(FieldGet(p));
    wiersze.push_back(std::move(w));
  }
  // The compared values' text finds the candidates; equality of the values decides.
  std::unordered_map<std::string, std::vector<size_t>> pierwsze;
  std::vector<bool> scalony(wiersze.size(), false);
  bool cos = false;
  for (size_t i = 0; i < wiersze.size(); ++i) {
    std::string klucz;
    for (size_t j : porownywane) klucz += wiersze[i][j].opis() + '\x1f';
    auto& kandydaci = pierwsze[klucz];
    size_t cel = wiersze.size();
    for (size_t k : kandydaci) {
      bool rowne = true;
      for (size_t j : porownywane)
        if (!(wiersze[k][j] == wiersze[i][j])) {
          rowne = false;
          break;
        }
      if (rowne) {
        cel = k;
        break;
      }
    }
    if (cel == wiersze.size()) {
      kandydaci.push_back(i);
      continue;
    }
    for (size_t j : sumowane) wiersze[cel][j] = Wartosc(wiersze[cel][j].liczbaLub(Liczba(0)) + wiersze[i][j].liczbaLub(Liczba(0)));
    // No single book column or account stands for the merged row (the account is text here).
    for (size_t j : pomijane) wiersze[cel][j] = wiersze[cel][j].jestTekst() ? Wartosc("") : Wartosc(0);
    scalony[i] = true;
    cos = true;
  }
  if (cos) {
    Zap();
    long nr = 0;
    const bool maNR = PoleIstnieje("NR");
    for (size_t i = 0; i < wiersze.size(); ++i) {
      if (scalony[i]) continue;
      RECAPPEND();
      for (size_t j = 0; j < pola.size(); ++j) FieldPut(pola[j], wiersze[i][j]);
      if (maNR) FieldPut("NR", Wartosc(static_cast<long long>(++nr)));
      RECUNLOCK();
    }
  }
}

// ---- the SME register (art. 113a ustawy o VAT; art. 284 to 284e dyrektywy 2006/112/WE)

WynikEwidencjiSme EwidencjaSme::otworz(const Data& od, const Data& do_, std::optional<bool> zWpisami, const std::string& katalog) {
  Parametry p;
  p.dataOd = od;
  p.dataDo = do_;
  p.uwzgledniajNiezaksiegowaneDokumenty = zWpisami;
  p.katalogDanych = katalog;
  p.typ = RodzajEwidencjiVat::SME;
  WynikEwidencjiSme r;
  r.obszar = EwidencjaVat::otworz(p, &r);
  return r;
}

// On the new EWIDSME row. Supplies in another currency are converted at the
// European Central Bank's rate of the first day of the calendar year (or of
// its next publication), art. 284c ust. 1 dyrektywy 2006/112/WE; the year is
// the row's own, so that a range across a year end converts each year's
// supplies at that year's rate.
void EwidencjaVat::kwotySme(const WpisRejestruVat& w) {
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) return;
  const int t = w.typTransakcji;
  const std::string waluta = AllTrim(FieldGet("WALUTA").tekstLub(""));
  const bool wWalucie = FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(t);
  OpcjeSumyVAT o;
  o.bezNiePodlega = !ustawienia().nettoNiePodlegaVat;
  o.bezZwolnionych = !ustawienia().nettoZwolnioneVat;
  Liczba k;
  if (wWalucie) k = StawkiVAT::FieldTotalNetto(*z, o);
  else if (Waluta::krajowa(waluta)) k = w.rejestr == 0 ? kwota("BRUTTO") : StawkiVAT::FieldTotalNetto(*z);
  else k = FunkcjeRozliczenia::wartoscRozrachunku(true);
  FieldPut("KWOTA", k);

  const std::string kraj = Upper(AllTrim(FieldGet("KRAJ").tekstLub("")));
  if (!kraj.empty() && kraj != "PL") zaGranice_ = true;
  Liczba kurs(1);
  if (waluta != "EUR") {
    const Data zdarzenie = FunkcjeKsiegowe::dataZdarzeniaGospodarczego();
    const int rok = zdarzenie.pusta() ? RokKsiegowy() : zdarzenie.rok();
    auto r = Kursy::pobierz(Waluta::krajowa(waluta) ? Waluta::Krajowa : waluta, Data(rok, 1, 1), ZrodloEBC);
    kurs = r ? r->kurs : Liczba(0);
    if (kurs.zero()) brakKursu_.insert({Waluta::krajowa(waluta) ? Waluta::Krajowa : waluta, rok});
  }
  FieldPut("KURS_EUR", kurs);
  if (!kurs.zero()) {
    if (wWalucie) {
      OpcjeSumyVAT e = o;
      e.wEuro = true;
      FieldPut("KWOTA_EUR", StawkiVAT::FieldTotalNetto(*z, e));
    } else {
      // Kept to the cent as the field shows it, so that the running total is the sum of the rows.
      FieldPut("KWOTA_EUR", (k / kurs).zaokraglij(2));
    }
  }
  kwotaSme_ += kwota("KWOTA_EUR");
  FieldPut("NARAST", kwotaSme_);
  if (!przekroczenieSme_ && kwotaSme_ > Liczba(EwidencjaSme::Limit)) przekroczenieSme_ = w.data;
}
