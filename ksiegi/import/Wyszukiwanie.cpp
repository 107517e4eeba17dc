// The partner and account finders of the import (the entry editor's OCR
// filling calls them too) and the completion of a staged row's accounting
// data that rests on them.
#include <algorithm>

#include "PlanImportowania.h"
#include "platform/funkcje/Konwersje.h"
#include "ksiegi/entry/Otoczenie.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/Host.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/OznaczeniaSpecjalne.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
bool ryczalt() { return UstawieniaFirmyRoku::ryczaltWRoku(); }

// A card found, accepted when the NIP check of the options allows it; the
// numbers are compared as numbers, however each is written.
std::string zgodny(const std::optional<Kontrahent>& k, const OpcjeWpisu& o, const std::string& nip) {
  if (!k) return "";
  if (!o.lSprawdzajZawszeNIPKontrahenta || AllTrim(nip).empty() || NIP::normalizuj(nip) == NIP::normalizuj(k->nip)) return k->nazwaSkr;
  return "";
}

std::string tekstKonta(const Wartosc& k) {
  if (k.jestLiczba()) return k.liczba().zero() ? std::string() : k.liczba().tekst();
  return AllTrim(k.tekstLub(""));
}

// Whether an account may stand for a document of that column and register
// (-1: not given): an account that names neither accepts every document.
bool odpowiada(const KontoKsiegowe& k, int kolumna, int rejestr) {
  int kol = Otoczenie().kolumnaKsiazki(Wartosc(k.ksiega));
  bool kolumnaPasuje = kolumna == -1 || k.ksiega == 0 || kol == kolumna;
  bool rejestrPasuje = rejestr == -1 || k.rejestr == 0 || k.rejestr == rejestr;
  return kolumnaPasuje && rejestrPasuje;
}
}  // namespace

const std::vector<std::string>& PlanImportowania::polaOznaczen() {
  static const std::vector<std::string> v = {"GTU_01", "GTU_02", "GTU_03", "GTU_04", "GTU_05",  "GTU_06",     "GTU_07",     "GTU_08",
                                             "GTU_09", "GTU_10", "GTU_11", "GTU_12", "GTU_13",  "WSTO_EE",    "IED",        "SW",
                                             "EE",     "TP",     "TT_WNT", "TT_D",   "MR_T",    "MR_UZ",      "I_42",       "I_63",
                                             "B_SPV",  "B_SPV_DOST", "B_MPV_PROW", "ZLY_DLUG", "KAS_VAT"};
  return v;
}

std::string PlanImportowania::znajdzKontrahenta(const OpcjeWpisu& oOpcje, const std::string& cNIP, const std::string& cNazwaSkr,
                                                const std::string& cNazwaPel) {
  const long szer = KartotekaKlientow::dlugoscNazwySkroconej();
  const std::string skr = AllTrim(Left(cNazwaSkr, szer)), pelCiety = AllTrim(Left(cNazwaPel, szer));
  const std::string pel = AllTrim(cNazwaPel), nip = cNIP;
  if (skr.empty() && pelCiety.empty() && pel.empty() && AllTrim(nip).empty()) {
    std::string s = KartotekaKontrahentowSpecjalnych::pobierz("Brak kontrahenta");
    if (!s.empty()) return s;
  }
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  if (!u.importBezSzukaniaPoNip && !AllTrim(nip).empty())
    if (auto k = KartotekaKlientow::znajdzPoNIPDokumentu(nip)) return k->nazwaSkr;
  if (!u.importBezSzukaniaPoSkrocie && !skr.empty()) {
    std::string w = zgodny(KartotekaKlientow::znajdz(skr), oOpcje, nip);
    if (!w.empty()) return w;
  }
  if (u.importPelnaWsrodSkroconych && !pelCiety.empty()) {
    std::string w = zgodny(KartotekaKlientow::znajdz(pelCiety), oOpcje, nip);
    if (!w.empty()) return w;
  }
  if (!u.importBezSzukaniaPoPelnej && !pel.empty()) {
    std::string w = zgodny(KartotekaKlientow::znajdzPoNazwiePelnej(pel), oOpcje, nip);
    if (!w.empty()) return w;
  }
  return "";
}

std::string PlanImportowania::kontoJezeliIstnieje(const Wartosc& konto) {
  std::string k = tekstKonta(konto);
  if (k.empty()) return "";
  auto z = PlanKont::znajdz(k, RokKsiegowy());
  return z ? z->konto : std::string();
}

std::string PlanImportowania::znajdzKonto(const OpcjeWpisu& oOpcje, const std::string& cNazwaSkr, const Wartosc& konto, int kolumna,
                                          int rejestr, int typ, const std::string& cOpis, std::optional<bool> koszt, bool bezPrzychodu) {
  return znajdzKonto(oOpcje, cNazwaSkr, konto, kolumna, rejestr, typ, cOpis, koszt, bezPrzychodu, false);
}

std::string PlanImportowania::znajdzKonto(const OpcjeWpisu& oOpcje, const std::string& cNazwaSkr, const Wartosc& konto, int kolumna,
                                          int rejestr, int typ, const std::string& cOpis, std::optional<bool> koszt, bool bezPrzychodu,
                                          bool ponownie) {
  KontekstZbioru kz;
  std::string w = kontoJezeliIstnieje(konto);
  if (!w.empty()) return w;
  const bool rycz = ryczalt();
  int prog = rycz ? 25 : 50;
  const int kolumnaDok = oOpcje.lImportujPKPIR ? kolumna : -1;
  const int rejestrDok = oOpcje.lImportujVAT ? rejestr : -1;
  if (kolumnaDok == -1) prog = 25;
  if (!koszt) koszt = oOpcje.CzyKoszt(Wartosc(w), Wartosc(kolumnaDok), Wartosc(rejestrDok));
  const OpcjeWpisuTypu& t = *koszt ? *oOpcje.oKoszt : *oOpcje.oPrzychod;
  const std::string domyslne = t.nKontoKsiegowe.zero() ? std::string() : t.nKontoKsiegowe.tekst();

  std::string kolejnosc = "adk";
  if (t.cPreferowaneKonto == "wg opcji" && !domyslne.empty())
    kolejnosc = "adk";
  else if (t.cPreferowaneKonto == "wg ustawień kontrahenta" || domyslne.empty())
    kolejnosc = "kad";
  if (t.lDomyslneKontoWazniejszeOdKontaDokumentu)
    for (char& c : kolejnosc) c = c == 'a' ? 'd' : c == 'd' ? 'a' : c;

  for (char zrodlo : kolejnosc) {
    if (zrodlo == 'a' && (kolumnaDok != -1 || rejestrDok != -1)) {
      // Only the chart of the accounting year counts: SQL storage keeps every year's in one table.
      // A lump-sum sale is revenue of its rate (art. 12 ust. 1 ustawy o
      // zryczałtowanym podatku dochodowym): an account of the VAT register
      // alone would leave it out of the register of revenue, and of several
      // rates none is taken by chance. An advance is no revenue yet.
      const bool przychodRyczaltu = rycz && !*koszt && oOpcje.lImportujPKPIR;
      int najlepszy = 0, stawkaNajlepszego = 0;
      bool niejednoznaczne = false;
      for (const auto& k : PlanKont::wszystkie(RokKsiegowy())) {
        if (przychodRyczaltu && !bezPrzychodu && k.ksiega == 0) continue;
        int pkt = 0;
        if (kolumnaDok != -1 && !rycz && Otoczenie().kolumnaKsiazki(Wartosc(k.ksiega)) == kolumnaDok) pkt += 50;
        if (rycz && kolumnaDok > KolumnaKsiazki::BadawczoRozwojowe && k.ksiega == kolumnaDok) pkt += 50;
        if (rejestrDok != -1 && k.rejestr == rejestrDok) pkt += 25;
        if (typ != -1 && k.typFakt == typ) pkt += 10;
        if (!domyslne.empty() && k.konto == domyslne) pkt += 1;
        if (pkt > najlepszy && pkt >= prog) {
          najlepszy = pkt;
          stawkaNajlepszego = k.ksiega;
          niejednoznaczne = false;
          w = k.konto;
        } else if (pkt == najlepszy && pkt >= prog && k.ksiega != stawkaNajlepszego) {
          niejednoznaczne = true;
        }
      }
      if (przychodRyczaltu && !bezPrzychodu && niejednoznaczne) w.clear();
    } else if (zrodlo == 'k' && !AllTrim(cNazwaSkr).empty()) {
      if (auto karta = KartotekaKlientow::znajdz(cNazwaSkr)) w = kontoJezeliIstnieje(Wartosc(karta->konto));
    } else if (zrodlo == 'd') {
      w = kontoJezeliIstnieje(Wartosc(domyslne));
    }
    if (!w.empty()) return w;
  }

  if (!ponownie && kolumnaDok == -1 && rejestrDok == -1 && pkpir() && (oOpcje.lImportujPKPIR || oOpcje.lImportujVAT)) {
    const std::string opis = Lower(cOpis);
    if (opis.find("sprzedaż") != std::string::npos) return znajdzKonto(oOpcje, cNazwaSkr, konto, 7, 1, typ, cOpis, false, bezPrzychodu, true);
    if (opis.find("zakup towaru") != std::string::npos || opis.find("zakup towarów") != std::string::npos)
      return znajdzKonto(oOpcje, cNazwaSkr, konto, 10, 5, typ, cOpis, true, bezPrzychodu, true);
    if (opis.find("zakup") != std::string::npos) return znajdzKonto(oOpcje, cNazwaSkr, konto, KolumnaKsiazki::PozostaleWydatki, 5, typ, cOpis, true, bezPrzychodu, true);
  }
  return w;
}

void PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisu& oOpcje, const OpcjeWpisuTypu& oTyp, const std::string& konto,
                                                             const std::string& cNazwaSkr, int& kolumna, int& rejestr) {
  KontekstZbioru kz;
  if (AllTrim(konto).empty()) return;
  auto k = PlanKont::znajdz(AllTrim(konto), RokKsiegowy());
  if (!k) return;
  const bool rycz = ryczalt();
  const int kolumnaKonta = Otoczenie().kolumnaKsiazki(Wartosc(k->ksiega));
  // The partner card names this very account.
  auto kontoKontrahenta = [&] {
    if (AllTrim(cNazwaSkr).empty()) return false;
    auto karta = KartotekaKlientow::znajdz(cNazwaSkr);
    return karta && kontoJezeliIstnieje(Wartosc(karta->konto)) == k->konto;
  };
  const std::string wgKontrahenta = "wg konta ksiegowego kontrahenta", zgodne = "zgodne z kontem ksiegowym";
  if (oTyp.cWprowadzanieKolumny == wgKontrahenta && !rycz && kontoKontrahenta()) kolumna = kolumnaKonta;
  if (oTyp.cWprowadzanieRejestru == wgKontrahenta && kontoKontrahenta()) rejestr = k->rejestr;
  if (oTyp.cWprowadzanieKolumny == zgodne && !rycz && oOpcje.CzyKoszt(Wartosc(k->konto)) != oOpcje.CzyKoszt(Wartosc(), Wartosc(kolumna)))
    kolumna = kolumnaKonta;
  if (oTyp.cWprowadzanieRejestru == zgodne && oOpcje.CzyKoszt(Wartosc(k->konto)) != oOpcje.CzyKoszt(Wartosc(), Wartosc(), Wartosc(rejestr)))
    rejestr = k->rejestr;
}

std::optional<std::vector<std::string>> PlanImportowania::PrzygotujOznaczeniaSpecjalneVAT(const OpcjeWpisuTypu& oTyp, bool& zKonta) {
  std::vector<std::string> w;
  for (const auto& n : polaOznaczen()) {
    if (!PoleIstnieje(n)) {
      if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("Nieznane pole " + n));
      continue;
    }
    if (FieldGet(n).logicznaLub(false)) w.push_back(n);
  }
  const std::string& z = oTyp.cOznaczenieVATZKontaKsiegowego;
  if (z == "z dokumentu") {
    zKonta = false;
  } else if (z == "automatyczne") {
    zKonta = true;
  } else if (z == "z konta ksiegowego") {
    zKonta = true;
    return std::nullopt;
  }
  return w;
}

void PlanImportowania::uzupelnijBrakujaceKonto() {
  if (!otwarty_) return;
  WorkSpace->wybierz();
  using PoleObowiazkowe::kwota;
  using PoleObowiazkowe::tekst;
  std::string konto = tekst("KONTO"), ozn = tekst("OZN_VAT"), opis = tekst("OPIS");
  int kolumna = FieldGet("KOLUMNA").calkowitaLub(-1), rejestr = FieldGet("REJESTR").calkowitaLub(-1);
  int typ = FieldGet("TYP_FAKT").calkowitaLub(-1);
  const bool ocr = FieldGet("OCR").logicznaLub(false), rycz = ryczalt();

  // The amount fields K_n are named by the book's own columns.
  if (kolumna == -1 && pkpir())
    for (auto [pole, k] : std::initializer_list<std::pair<const char*, int>>{{"K_7", 7}, {"K_8", 8}, {"K_10", 10}, {"K_11", 11}, {"K_13", 13}, {"K_14", 14}})
      if (!kwota(pole).zero()) {
        kolumna = k;
        break;
      }

  const std::string kontrahent = znajdzKontrahenta(*oOpcjeWpisu, tekst("NIP"), tekst("NAZWA_SKR"), tekst("NAZWA_PEL"));
  if (konto.empty()) {
    // A lump-sum document names its rate by the column its amount is staged in.
    int kolumnaSzukania = kolumna;
    if (rycz) {
      const auto stawki = StawkiRyczaltu::PobierzStawki(RokKsiegowy());
      for (size_t i = 0; i < stawki.size() && i < 10; ++i) {
        const std::string pole = "K_" + std::to_string(7 + i);
        if (PoleIstnieje(pole) && !kwota(pole).zero()) {
          const int kod = StawkiRyczaltu::kodStawki(stawki[i]);
          kolumnaSzukania = kolumnaSzukania > 0 && kolumnaSzukania != kod ? -1 : kod;
        }
      }
      if (kolumnaSzukania == -1) kolumnaSzukania = kolumna;
    }
    konto = znajdzKonto(*oOpcjeWpisu, kontrahent, Wartosc(konto), kolumnaSzukania, rejestr, typ, opis, std::nullopt,
                        zaliczkaBezPrzychodu(PoleIstnieje("RODZAJ_F") ? tekst("RODZAJ_F") : std::string()));
    // A scan staged in the default column of other expenses takes the column of the account found.
    if (ocr && !konto.empty() && !rycz && kolumna == KolumnaKsiazki::PozostaleWydatki)
      if (auto k = PlanKont::znajdz(konto, RokKsiegowy())) {
        int kk = Otoczenie().kolumnaKsiazki(Wartosc(k->ksiega));
        if (kk >= 10 && kk <= 16) kolumna = kk;
      }
    WorkSpace->wybierz();
    fieldPut("KONTO", Wartosc(konto));
  }

  int typKonta = -1;
  if (!konto.empty()) {
    const OpcjeWpisuTypu& t = oOpcjeWpisu->CzyKoszt(Wartosc(konto)) ? *oOpcjeWpisu->oKoszt : *oOpcjeWpisu->oPrzychod;
    obsluzOpcjeWprowadzaniaKolumnyRejestr(*oOpcjeWpisu, t, konto, kontrahent, kolumna, rejestr);
    std::vector<std::pair<std::string, bool>> oznaczenia;
    if (auto k = PlanKont::znajdz(konto, RokKsiegowy())) {
      if (odpowiada(*k, kolumna, rejestr)) {
        if (kolumna == -1 && !rycz) kolumna = Otoczenie().kolumnaKsiazki(Wartosc(k->ksiega));
        if (rejestr == -1) rejestr = k->rejestr;
        typKonta = k->typFakt;
      }
      const std::string& zOzn = t.cOznaczenieVATZKontaKsiegowego;
      if (zOzn == "automatyczne" && ozn.empty()) ozn = k->oznVat;
      if (zOzn == "z konta ksiegowego") {
        ozn = k->oznVat;
        // The account keeps the markings it may carry as a list; those it cannot name stay the document's.
        for (const auto& o : OznaczeniaSpecjalneVAT()) {
          bool jest = std::find(k->oznaczeniaSpecjalne.begin(), k->oznaczeniaSpecjalne.end(), o.kod) != k->oznaczeniaSpecjalne.end();
          oznaczenia.push_back({o.kod, jest});
        }
      }
      const std::string& zOpisu = t.cOpisZdarzeniaGospodarczegoZrodlo;
      if ((zOpisu == "automatyczne" && opis.empty()) || zOpisu == "z konta ksiegowego") opis = k->zdarzenie;
      if (opis.empty()) opis = t.cOpisZdarzeniaGospodarczego;
    }
    WorkSpace->wybierz();
    fieldPut("KONTO", Wartosc(konto));
    fieldPut("KOLUMNA", Wartosc(kolumna));
    fieldPut("REJESTR", Wartosc(rejestr));
    fieldPut("OZN_VAT", Wartosc(ozn));
    fieldPut("OPIS", Wartosc(opis));
    for (const auto& [n, v] : oznaczenia) fieldPut(n, Wartosc(v));
  }

  int typKontrahenta = -1;
  if (!kontrahent.empty())
    if (auto karta = KartotekaKlientow::znajdz(kontrahent); karta && karta->typTransakcji >= 0) typKontrahenta = karta->typTransakcji;
  const OpcjeWpisuTypu& t =
      oOpcjeWpisu->CzyKoszt(Wartosc(konto), Wartosc(kolumna), Wartosc(rejestr)) ? *oOpcjeWpisu->oKoszt : *oOpcjeWpisu->oPrzychod;
  const std::string& regula = t.cTypTransakcji;
  const std::string staly = "typ transakcji ";
  if (auto p = regula.find(staly); p != std::string::npos) {
    typ = VALEX(regula.substr(p + staly.size())).calkowita();
  } else if ((regula == "z konta" || regula == "z kontrahenta") && typKontrahenta != -1) {
    typ = typKontrahenta;
  } else if ((regula == "z konta" || regula == "z konta ksiegowego") && typKonta != -1) {
    typ = typKonta;
  }
  if (typ == -1) typ = typKontrahenta != -1 ? typKontrahenta : typKonta;
  WorkSpace->wybierz();
  fieldPut("TYP_FAKT", Wartosc(typ));
}
