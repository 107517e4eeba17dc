// EDI++ files (.epp): every selected sale or purchase document one staged
// row; its VAT lines placed by rate and brought into agreement with the
// header's totals; the block of JPK markings written into the rows this
// call staged.
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "RamkaCzytnika.h"
#include "wefo/invoice/CzytnikFaktury.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/pliki/Pliki.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/PlikEpp.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
const char* kDomyslneRodzaje = "FZ|FR|FS|RZ|RS|KFZ|KFS|KRZ|KRS|FWN|FWO|KWN|KWO|FM|2|1";
const char* kSprzedaz = "FS|RS|KFS|KRS|WZ|VWZ|ZW|PA|2|1";
const char* kZakup = "FZ|FR|RZ|KFZ|KRZ|PZ|VPZ";
const char* kZnacznikiJpk = "DOKUMENTYZNACZNIKIJPKVAT";
// The kinds the format knows, in the order a marking's identifier is tried against.
const char* kRodzaje[] = {"FZ", "FR",  "FS",  "RZ", "RS", "KFZ", "KFS", "KRZ", "KRS", "MMW", "PZ",  "WZ", "VPZ",
                          "VWZ", "PW", "RW",  "ZW", "ZD", "ZK", "PA",  "FWN", "FWO", "KWN", "KWO", "FM"};

// A kind is listed when it is one of the list's codes: a part of a code
// ("KF" of "KFZ") is not.
bool naLiscie(const std::string& lista, const std::string& rodzaj) {
  const std::string r = Upper(AllTrim(rodzaj));
  if (r.empty()) return false;
  size_t p = 0;
  while (p <= lista.size()) {
    size_t k = lista.find('|', p);
    if (k == std::string::npos) k = lista.size();
    if (Upper(AllTrim(lista.substr(p, k - p))) == r) return true;
    p = k + 1;
  }
  return false;
}

// Field 55 of the header as a transaction type; -1 leaves it to the completion.
int typTransakcji(int kod, const Liczba& unijny) {
  using P = PoleTypuTransakcji;
  switch (kod) {
    case 0: case 3: case 22: return P::krajowa();
    case 1: return P::eksportTowarow();
    case 2: return P::wewnatrzwspolnotowe();
    case 4: case 11: return TTImportUslug;
    case 10: case 19: return TTWntSrodkaTransportu;
    case 12: return unijny > Liczba(0) ? P::pozaTerytoriumKrajuArt100() : P::pozaTerytoriumKraju();
    case 17: return P::korektaPodatkuNaliczonegoSrodkiTrwale();
    case 18: return P::korektaPodatkuNaliczonegoOdPozostalychNabyc();
    case 23: return P::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc();
    default: break;
  }
  // Types the format names by our own numbers; one we do not know is not guessed at.
  static const std::pair<int, int> gole[] = {{6, 2}, {13, 16}, {14, 8}, {15, 12}, {16, 13}, {20, 10}};
  for (auto [z, na] : gole)
    if (z == kod) return P::typTransakcji(na).empty() ? -1 : na;
  return -1;
}

// The tax id without a leading country prefix: "PL" and the partner's own
// EU prefix are taken off the front only, never out of the digits.
std::string bezPrefiksu(std::string nip, const std::string& prefiks) {
  nip = AllTrim(nip);
  auto zdejmij = [&](const std::string& p) {
    if (!p.empty() && nip.size() >= p.size() && Upper(nip.substr(0, p.size())) == Upper(p)) nip = AllTrim(nip.substr(p.size()));
  };
  zdejmij("PL");
  zdejmij(AllTrim(prefiks));
  return nip;
}

std::string bezPodzialow(std::string t) { return StrTran(StrTran(t, "\r"), "\n"); }

// The code page INFO names (its field 3) by the name the file layer knows;
// empty for a page we do not know. None named: the format's own 1250.
std::string kodowanieStrony(const std::string& strona) {
  if (strona.empty() || strona == "1250") return "Windows-1250";
  if (strona == "852") return "OEM 852";
  if (strona == "28592") return "ISO-8859-2";
  if (strona == "65001") return "UTF-8";
  return {};
}

// A document of this call: the number of the EPP_NUMDOK field, its
// identifier (kind and full number), and the staged row when it was stored.
struct DokumentEpp {
  std::string numer, identyfikator;
  int64_t id = 0;
  std::string numerWiersza;
};

Liczba zaokr(const Liczba& x) { return x.zaokraglij(2); }

// The amounts stage of one document.
class KwotyEpp {
 public:
  KwotyEpp(PlanImportowania& okno, PLIKEPP& epp, const OpcjeWpisuTypu& opcje, const std::string& kraj, const std::string& waluta)
      : okno_(okno), epp_(epp), automat_(opcje.cTypTransakcji == "automatyczny"), kraj_(AllTrim(kraj)), waluta_(AllTrim(waluta)) {
    kodKraju_ = KodKraju::kod(kraj_);
    // A distance sale needs a buyer in another member state.
    innyKrajUE_ = !KodKraju::toPolska(kraj_) && KodKraju::uniaEuropejska(kraj_);
  }

  enum class Wynik { Zapisane, Uciete, ZaDlugie };
  // Nothing is placed when the file ends inside the document's lines, or
  // one of them is longer than a row of the format can be.
  Wynik wykonaj(const Liczba& naglowekNetto, const Liczba& naglowekBrutto, const Liczba& pozycje) {
    okno_.WorkSpace->wybierz();
    data_ = FieldGet("DATA").dataLub();
    typ_ = FieldGet("TYP_FAKT").calkowitaLub(-1);
    czytajLinie();
    if (zaDlugi_) return Wynik::ZaDlugie;
    // A file cut right after the header, or after the caption of the lines,
    // has no row cut in half to show it: the header's count of positions
    // does. The count is of the document's goods, which the lines of its VAT
    // table may be fewer than; so the last document of the file counts as cut
    // when it has no line at all, or when its lines miss the header's totals
    // and the file lacks the empty line the format ends with.
    if (!uciety_ && epp_.ostatniaSekcja() && Liczba(wierszy_) < pozycje &&
        (wierszy_ == 0 || (!epp_.pustaLiniaNaKoncu() &&
                           (zaokr(sumaNetto_) != zaokr(naglowekNetto) || zaokr(sumaBrutto_) != zaokr(naglowekBrutto)))))
      uciety_ = true;
    if (uciety_) return Wynik::Uciete;
    uzgodnij(zaokr(naglowekNetto), zaokr(naglowekBrutto));
    return Wynik::Zapisane;
  }

 private:
  std::optional<int> kodStawki(const Liczba& procent, int typ) const {
    return StawkiVAT::stawkaWBazieDanych(procent, data_, kodKraju_.empty() ? kraj_ : kodKraju_, TypyTransakcji::OSS(typ));
  }
  void ustawTyp(int typ) {
    typ_ = typ;
    okno_.fieldPut("TYP_FAKT", Wartosc(typ));
  }

  void czytajLinie() {
    while (epp_.nastepnaSekcja("ZAWARTOSC")) {
      std::optional<bool> pozycje;
      while (epp_.nastepnyWiersz()) {
        // A line the file ends inside may have lost its amounts.
        if (epp_.wierszUciety()) {
          uciety_ = true;
          continue;
        }
        if (epp_.wierszZaDlugi()) {
          zaDlugi_ = true;
          continue;
        }
        ++wierszy_;
        linie_ = true;
        if (!pozycje) pozycje = epp_.Pole(1, "N").liczbaLub(Liczba(0)) == Liczba(1);
        std::string symbol;
        Liczba procent, netto, vat;
        const int poleNetto = *pozycje ? 17 : 3;
        if (*pozycje) {
          procent = epp_.Pole(16, "N").liczbaLub(Liczba(0));
        } else {
          symbol = Lower(AllTrim(epp_.Pole(1, "C").tekstLub("")));
          procent = epp_.Pole(2, "N").liczbaLub(Liczba(0));
        }
        netto = epp_.Pole(poleNetto, "N").liczbaLub(Liczba(0));
        vat = epp_.Pole(poleNetto + 1, "N").liczbaLub(Liczba(0));
        // An amount finer than the grosz is the file's fault, said in the
        // file's own terms (its line and field), never rounded to fit.
        bool zaDokladne = false;
        for (const auto& [x, pole, nazwa] : {std::tuple{netto, poleNetto, "netto"}, std::tuple{vat, poleNetto + 1, "VAT"}})
          if (ZaDuzoMiejscPoPrzecinku(x, 2)) {
            zaDokladne = true;
            okno_.odrzucWiersz(KomunikatMiejscPoPrzecinku("Kwota " + std::string(nazwa) + " w wierszu " + std::to_string(wierszy_) +
                                                              " sekcji [ZAWARTOSC] (pole " + std::to_string(pole) + ")",
                                                          x.znormalizowana().format(x.znormalizowana().skala(), false, ','), 2));
          }
        if (zaDokladne) continue;
        std::optional<int> kod;
        if (symbol == "np" || symbol == "npo") kod = StawkiVAT::NiePodlega;
        else if (symbol == "zw") kod = StawkiVAT::Zwolnione;
        else if (symbol == "ue" || symbol == "ex") kod = 0;
        else {
          kod = kodStawki(procent, typ_);
          // 7 % became 8 % in 2011; old exports still write 7.
          if (!kod && typ_ == 0 && procent == Liczba(7)) kod = kodStawki(Liczba(8), typ_);
          if (automat_ && typ_ == 0 && innyKrajUE_ && Waluta::obca(waluta_)) {
            ustawTyp(PoleTypuTransakcji::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc());
            // The line that switched the type is looked up at the buyer's state's rates too, not dropped.
            if (!kod) kod = kodStawki(procent, typ_);
          }
          if (automat_ && !kod && !TypyTransakcji::OSS(typ_) && innyKrajUE_) {
            const int odleglosc = PoleTypuTransakcji::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc();
            if (auto k = kodStawki(procent, odleglosc)) {
              kod = k;
              ustawTyp(odleglosc);
            }
          }
        }
        if (!kod) continue;  // a rate of no slot: the header's totals mend the slots below
        okno_.fieldPut(StawkiVAT::poleNetto(*kod), Wartosc(netto));
        if (!StawkiVAT::poleVat(*kod).empty()) okno_.fieldPut(StawkiVAT::poleVat(*kod), Wartosc(vat));
        sumaNetto_ += netto;
        sumaBrutto_ += netto + vat;
        if (!slot(*kod)) {
          pozaNetto_ += netto;
          pozaBrutto_ += netto + vat;
        }
      }
    }
  }

  bool slot(int kod) const {
    const auto s = sloty();
    return std::find(s.begin(), s.end(), kod) != s.end();
  }
  std::vector<int> sloty() const { return StawkiVAT::stawkiKrajowe(data_, true); }
  Liczba stawka(int s) const {
    if (TypyTransakcji::OSS(typ_))
      if (auto r = StawkiVAT::wartoscKraju(s, data_, kodKraju_.empty() ? kraj_ : kodKraju_)) return *r;
    return StawkiVAT::wartosc(s, data_);
  }
  // Net from gross and gross from net at a slot's rate, to the grosz.
  Liczba nettoZBrutto(const Liczba& g, int s) const { return StawkiVAT::nettoZBrutto(g, stawka(s)); }
  Liczba bruttoZNetto(const Liczba& n, int s) const { return n + StawkiVAT::vatZNetto(n, stawka(s)); }

  Liczba netto(int s) const { return FieldGet(StawkiVAT::poleNetto(s)).liczbaLub(Liczba(0)); }
  Liczba brutto(int s) const { return netto(s) + FieldGet(StawkiVAT::poleVat(s)).liczbaLub(Liczba(0)); }
  void zapisz(int s, const Liczba& n, const Liczba& g) {
    FieldPut(StawkiVAT::poleNetto(s), Wartosc(n));
    FieldPut(StawkiVAT::poleVat(s), Wartosc(g - n));
  }

  // The rate slots brought into agreement with the header. Amounts at 0 %,
  // exempt and not subject to VAT sit outside the slots: they are taken off
  // both the lines' and the header's totals first, so that the slots are
  // never made to hold them a second time.
  void uzgodnij(const Liczba& hNetto, const Liczba& hBrutto) {
    okno_.WorkSpace->wybierz();
    const auto s = sloty();
    if (!linie_) {
      // A supply within the Union or an export with no VAT in its totals is taxed at 0 % (VAT Act, art. 41 ust. 3 and 4).
      if (hNetto == hBrutto && !hNetto.zero() &&
          (TypyTransakcji::wewnatrzwspolnotowaDostawaTowarow(typ_) || TypyTransakcji::eksportTowarow(typ_))) {
        FieldPut(StawkiVAT::poleNetto(0), Wartosc(hNetto));
        return;
      }
      for (int k : s) {
        if (stawka(k).zero()) continue;  // a slot with no rate on the day
        if (hNetto == nettoZBrutto(hBrutto, k) || hBrutto == bruttoZNetto(hNetto, k)) return zapisz(k, hNetto, hBrutto);
      }
      return zapisz(22, hNetto, hBrutto);
    }
    const Liczba celNetto = hNetto - zaokr(pozaNetto_), celBrutto = hBrutto - zaokr(pozaBrutto_);
    const Liczba liniaNetto = zaokr(sumaNetto_) - zaokr(pozaNetto_), liniaBrutto = zaokr(sumaBrutto_) - zaokr(pozaBrutto_);
    if (liniaNetto != celNetto && liniaBrutto != celBrutto && !liniaBrutto.zero() && !celBrutto.zero()) {
      Liczba sN, sB;
      for (int k : s) {
        Liczba g = brutto(k), n = nettoZBrutto(g, k);
        const Liczba nn = (n * celBrutto).podziel(liniaBrutto, 2), gg = (g * celBrutto).podziel(liniaBrutto, 2);
        zapisz(k, nn, gg);
        sN += nn;
        sB += gg;
      }
      // The rounding remainder goes to the first slot that holds an amount.
      if (sN != celNetto || sB != celBrutto)
        for (int k : s) {
          Liczba n = netto(k), g = brutto(k);
          if (!n.zero()) {
            n += celNetto - sN;
            sN = celNetto;
          }
          if (!g.zero()) {
            g += celBrutto - sB;
            sB = celBrutto;
          }
          zapisz(k, n, g);
        }
      return;
    }
    if (liniaNetto == celNetto && liniaBrutto == celBrutto) return;
    const bool bruttoZgodne = liniaBrutto == celBrutto;
    for (int k : s) {
      Liczba n = netto(k), g = brutto(k);
      if (n.zero() && g.zero()) continue;
      if (bruttoZgodne) n = nettoZBrutto(g, k);
      else g = bruttoZNetto(n, k);
      zapisz(k, n, g);
    }
  }

  PlanImportowania& okno_;
  PLIKEPP& epp_;
  const bool automat_;
  std::string kraj_, kodKraju_, waluta_;
  bool innyKrajUE_ = false;
  Data data_;
  int typ_ = -1;
  bool linie_ = false, uciety_ = false, zaDlugi_ = false;
  long wierszy_ = 0;
  Liczba sumaNetto_, sumaBrutto_, pozaNetto_, pozaBrutto_;
};

// The block of JPK markings: one row per document, written into the rows
// of this call staged under the document's identifier or number.
void znaczniki(PlanImportowania& okno, PLIKEPP& epp, const std::vector<DokumentEpp>& dokumenty) {
  static const char* pola[] = {"SW", "EE", "TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42", "I_63", "B_SPV", "B_SPV_DOST", "B_MPV_PROW"};
  while (epp.nastepnaSekcja("ZAWARTOSC")) {
    while (epp.nastepnyWiersz()) {
      const std::string id = AllTrim(epp.Pole(1, "C").tekstLub(""));
      std::vector<std::pair<std::string, bool>> z;
      for (size_t i = 0; i < std::size(pola); ++i) z.push_back({pola[i], epp.Pole(static_cast<long>(i) + 2, "L").logicznaLub(false)});
      const bool podzielona = epp.Pole(14, "L").logicznaLub(false);
      for (int g = 1; g <= 13; ++g) z.push_back({"GTU_" + StrZero(Liczba(g), 2), epp.Pole(15 + g, "L").logicznaLub(false)});
      z.push_back({"WSTO_EE", false});
      z.push_back({"IED", false});

      std::vector<std::string> kandydaci = {id};
      for (const char* k : kRodzaje)
        if (id.rfind(std::string(k) + " ", 0) == 0) {
          kandydaci.push_back(AllTrim(id.substr(std::string(k).size() + 1)));
          break;
        }
      for (const auto& d : dokumenty)
        for (size_t i = 0; i < kandydaci.size(); ++i)
          if (kandydaci[i] == d.identyfikator) {
            if (std::find(kandydaci.begin(), kandydaci.end(), d.numer) == kandydaci.end()) {
              kandydaci.push_back(d.numer);
              break;
            }
          }

      okno.WorkSpace->wybierz();
      for (const auto& d : dokumenty) {
        if (!d.id || std::find(kandydaci.begin(), kandydaci.end(), d.numerWiersza) == kandydaci.end()) continue;
        DbGoto(static_cast<long>(d.id));
        if (Eof() || !RECLOCK()) continue;  // in use elsewhere: left unmarked
        try {
          for (const auto& [pole, w] : z) FieldPut(pole, Wartosc(w));
          if (podzielona) FieldPut("TYP_FAKT", Wartosc(PoleTypuTransakcji::mechanizmPodzielonejPlatnosci()));
        } catch (const BladWykonania& e) {
          Diagnostyka::raportujBlad(e);
        }
        RECUNLOCK();
      }
      DbCommit();
    }
  }
}
}  // namespace

long PlanImportowania::importujEpp(const std::string& cPlik) {
  // The company's settings of the kinds and the document number, read once for the file.
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj();
  std::string rodzaje = ustawienia.rodzajeEpp;
  if (rodzaje.empty()) rodzaje = kDomyslneRodzaje;
  RamkaCzytnika r(*this);
  if (!WorkSpace) return 0;
  PLIKEPP epp(cPlik);
  const std::string nazwaPliku = FILENAME(cPlik);
  if (!epp.wczytaj()) {
    std::error_code ec;
    const uintmax_t rozmiar = std::filesystem::file_size(cPlik, ec);
    uwagaImportu(!ec && rozmiar > PLIKEPP::kNajwiekszyPlik
                     ? "Plik " + nazwaPliku + " jest większy niż " + std::to_string(PLIKEPP::kNajwiekszyPlik >> 20) + " MB i nie został wczytany."
                     : "Nie można odczytać pliku " + nazwaPliku + ".");
    return 0;
  }
  if (epp.pusty()) {
    uwagaImportu("Plik " + nazwaPliku + " jest pusty.");
    return 0;
  }
  std::vector<DokumentEpp> dokumenty;
  bool sekcjeEpp = false;
  long naglowki = 0;
  long poleNumeru = ustawienia.poleNumeruEpp;
  if (poleNumeru <= 0) poleNumeru = 5;
  const bool zRodzajem = ustawienia.numerEppZRodzajem;
  auto pominTresc = [&] {
    while (epp.nastepnaSekcja("ZAWARTOSC"))
      while (epp.nastepnyWiersz()) {
      }
  };

  while (epp.nastepnaSekcja()) {
    const std::string sekcja = Upper(AllTrim(epp.sekcja()));
    if (sekcja == "INFO") {
      sekcjeEpp = true;
      const std::string strona = AllTrim(epp.Pole(3).tekstLub(""));
      const std::string kodowanie = kodowanieStrony(strona);
      epp.kodowanie = kodowanie.empty() ? "Windows-1250" : kodowanie;
      // Programs that save the file anew in UTF-8 leave its INFO as it was.
      if (epp.tekstUtf8() && kodowanie != "UTF-8") {
        epp.kodowanie = "UTF-8";
        uwagaImportu("Plik " + nazwaPliku + " jest zapisany w UTF-8, choć podaje stronę kodową " + (strona.empty() ? "1250" : strona) +
                     " – odczytano go jako UTF-8.");
      } else if (kodowanie.empty() && !epp.tekstAscii()) {
        // Letters read in a code page the file does not use would go into the partners' cards wrong.
        uwagaImportu("Nie zaimportowano pliku " + nazwaPliku + ": podaje stronę kodową " + strona +
                     ", której program nie zna (zna 1250, 852, 28592 i 65001), więc jego polskich liter nie da się odczytać.");
        return 0;
      } else if (kodowanie.empty()) {
        uwagaImportu("Plik " + nazwaPliku + " podaje stronę kodową " + strona +
                     ", której program nie zna; ma same znaki ASCII, więc odczytano go bez niej.");
      }
      // A byte that is no character of the page would reach a card as "?".
      if (const std::string o = epp.odmowaBajtow(nazwaPliku); !o.empty()) {
        uwagaImportu(o);
        return 0;
      }
      continue;
    }
    if (sekcja != "NAGLOWEK") continue;
    sekcjeEpp = true;
    const std::string surowy = epp.Pole(1).tekstLub(""), rodzaj = AllTrim(surowy);
    if (!naLiscie(rodzaje, rodzaj)) {
      if (rodzaj == kZnacznikiJpk) znaczniki(*this, epp, dokumenty);
      continue;
    }
    ++naglowki;
    // A header the file ends inside has lost the fields after the cut (dates,
    // amounts, currency); one too long for the format is no document's.
    if (epp.wierszUciety() || epp.wierszZaDlugi()) {
      const std::string numer = AllTrim(epp.Pole(7, "C", 40).tekstLub(""));
      uwagaImportu("Nie zaimportowano " + (numer.empty() ? std::to_string(naglowki) + ". dokumentu pliku " + nazwaPliku
                                                          : "dokumentu " + numer + " (" + std::to_string(naglowki) + ". w pliku " + nazwaPliku + ")") +
                   (epp.wierszUciety() ? ": plik kończy się w środku jego nagłówka, więc jest niekompletny."
                                       : ": jego nagłówek ma ponad " + std::to_string(PLIKEPP::kNajdluzszyWiersz >> 20) +
                                             " MB, więcej, niż pola dokumentu w tym formacie mogą pomieścić."));
      pominTresc();
      continue;
    }
    if (epp.Pole(2, "N").liczbaLub(Liczba(0)) == Liczba(2)) continue;
    const bool sprzedaz = naLiscie(kSprzedaz, rodzaj), zakup = !sprzedaz && naLiscie(kZakup, rodzaj);
    if (!sprzedaz && !zakup) {
      pominTresc();
      continue;
    }
    WorkSpace->wybierz();
    const std::string oznVat = rodzaj == "FR" ? "VAT_RR" : "";
    const Liczba unijny = epp.Pole(62, "N").liczbaLub(Liczba(0));
    const int typ = typTransakcji(static_cast<int>(epp.Pole(55, "N").liczbaLub(Liczba(-1)).calkowita()), unijny);

    DokumentEpp dok;
    dok.numer = AllTrim(epp.Pole(poleNumeru, "C", 40).tekstLub(""));
    dok.identyfikator = AllTrim(AllTrim(epp.Pole(1, "C", 3).tekstLub("")) + " " + epp.Pole(7, "C", 40).tekstLub(""));
    std::string numer = dok.numer;
    if (numer.empty()) numer = AllTrim(epp.Pole(7, "C", 40).tekstLub(""));
    if (numer.empty()) numer = AllTrim(epp.Pole(5, "C", 40).tekstLub(""));
    if (zRodzajem)
      numer = AllTrim(AllTrim(epp.Pole(1, "C", 3).tekstLub("")) + " " + numer);

    const auto& o = r.opcje();
    const OpcjeWpisuTypu& opcjeDok = sprzedaz ? *o.oPrzychod : *o.oKoszt;
    int kolumna = -1, rejestr = -1;
    if (pkpir() && o.lImportujPKPIR) kolumna = FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(opcjeDok.nKolumna.calkowita()));
    if (o.lImportujVAT) rejestr = static_cast<int>(opcjeDok.nRejestr.calkowita());

    const std::string skrot = bezPodzialow(epp.Pole(13, "C", 25).tekstLub("")), pelna = bezPodzialow(epp.Pole(14, "C", 100).tekstLub(""));
    const std::string kraj = epp.Pole(60, "C", 45).tekstLub(""), waluta = epp.Pole(47, "C", 3).tekstLub("");
    const std::string prefiks = epp.Pole(61, "C", 2).tekstLub("");
    const Liczba nNetto = epp.Pole(28, "N").liczbaLub(Liczba(0)), nBrutto = epp.Pole(30, "N").liczbaLub(Liczba(0));
    // The book describes every event (the PKPiR regulation, column 6): the
    // file's category with its subtitle when it gives one, else the kind.
    std::string opis = AllTrim(AllTrim(epp.Pole(19, "C", 50).tekstLub("")) + " " + AllTrim(epp.Pole(20, "C", 50).tekstLub("")));
    if (opis.empty()) opis = sprzedaz ? "Sprzedaż towarów" : "Zakup towarów";
    const Liczba pozycje = epp.Pole(25, "N").liczbaLub(Liczba(0));

    // The dates: a sale takes its date of sale; a purchase its date of receipt, unless the options book it by the document's date.
    // A purchase without a receipt date is received on its issue day at the earliest, never on its earlier day of sale: its
    // input VAT waits for the invoice (art. 86 ust. 10b pkt 1 ustawy o VAT).
    const Data d23 = epp.Pole(23, "D").dataLub();
    Data dOtrz = d23, dDost = d23;
    if (zakup && oOpcjeWpisu->oKoszt->cMiesiacZaliczeniaDoVAT != "data dokumentu" && !AllTrim(epp.Pole(24).tekstLub("")).empty())
      dOtrz = dDost = epp.Pole(24, "D").dataLub();
    else if (const Data d22 = epp.Pole(22, "D").dataLub(); zakup && !d22.pusta())
      dOtrz = d22;
    // A correction names the document it corrects (field 8) and that document's day (field 9).
    const std::string korygowany = AllTrim(epp.Pole(8, "C", 40).tekstLub(""));
    const Data dzienKorygowanego = epp.Pole(9, "D").dataLub();
    const OdwolaniaKorekty odwolanie =
        korygowany.empty() ? OdwolaniaKorekty{}
                           : odwolaniaKorekty({OpisFakturyKorygowanej(korygowany, dzienKorygowanego.pusta() ? std::nullopt
                                                                                                            : std::optional<Data>(dzienKorygowanego))});
    auto przed = [](const std::string& o, const std::string& tekst, const char* odstep) {
      return o.empty() ? tekst : AllTrim(tekst).empty() ? o : o + odstep + tekst;
    };

    RamkaCzytnika::Kroki kroki;
    kroki.rozbijNIP = false;
    const std::string opisDokumentu = "dokumentu " + (numer.empty() ? std::string("bez numeru") : numer) + " (" +
                                      std::to_string(naglowki) + ". w pliku " + nazwaPliku + ")";
    kroki.kwoty = [&] {
      // The header's amounts finer than the grosz: said in the file's terms, never rounded to fit.
      for (const auto& [pole, nazwa] : {std::pair{28, "netto"}, std::pair{29, "VAT"}, std::pair{30, "brutto"}, std::pair{36, "zapłacona"}})
        if (const Liczba x = epp.Pole(pole, "N").liczbaLub(Liczba(0)); ZaDuzoMiejscPoPrzecinku(x, 2))
          odrzucWiersz(KomunikatMiejscPoPrzecinku("Kwota " + std::string(nazwa) + " w nagłówku dokumentu (pole " + std::to_string(pole) + ")",
                                                  x.znormalizowana().format(x.znormalizowana().skala(), false, ','), 2));
      uzupelnijBrakujaceKonto();
      const auto wynik = KwotyEpp(*this, epp, opcjeDok, kraj, waluta).wykonaj(nNetto, nBrutto, pozycje);
      if (wynik != KwotyEpp::Wynik::Zapisane) {
        porzucWiersz();
        uwagaImportu("Nie zaimportowano " + opisDokumentu +
                     (wynik == KwotyEpp::Wynik::Uciete ? ": plik kończy się w środku jego pozycji, więc jest niekompletny."
                                                       : ": wiersz jego pozycji ma ponad " + std::to_string(PLIKEPP::kNajdluzszyWiersz >> 20) +
                                                             " MB, więcej, niż pola dokumentu w tym formacie mogą pomieścić."));
        return;
      }
      uzupelnijBrakujaceDaty();
    };
    const bool zapisany = r.wiersz(numer, skrot, [&] {
      fieldPut("TYP", Wartosc(0));
      fieldPut("NUMER_DOK", Wartosc(numer));
      fieldPut("NAZWA_SKR", Wartosc(skrot));
      fieldPut("DATA", epp.Pole(22, "D"));
      fieldPut("OPIS", Wartosc(opis));
      fieldPut("UWAGI", Wartosc(przed(odwolanie.uwaga, epp.Pole(49, "C", 100).tekstLub(""), "; ")));
      fieldPut("REJESTR", Wartosc(rejestr));
      fieldPut("KOLUMNA", Wartosc(kolumna));
      // No account: the completion chooses one.
      fieldPut("KONTO", Wartosc(std::string()));
      for (const char* p : {"NETTO0", "NETTOZWOL", "BEZODL", "NETTO_NP"}) fieldPut(p, Wartosc(Liczba(0)));
      fieldPut("DATA_OTRZ", Wartosc(dOtrz));
      fieldPut("DATA_DOST", Wartosc(dDost));
      fieldPut("DATA_SPRZ", Wartosc(d23));
      fieldPut("NAZWA_PEL", Wartosc(pelna));
      fieldPut("ADRES", epp.Pole(17, "C", 50));
      fieldPut("MIASTO", epp.Pole(15, "C", 30));
      fieldPut("KOD", epp.Pole(16, "C", 6));
      fieldPut("KRAJ", Wartosc(kraj));
      fieldPut("NIP", Wartosc(bezPrefiksu(epp.Pole(18, "C", 20).tekstLub(""), prefiks)));
      fieldPut("NIP_KOD", Wartosc(unijny > Liczba(0) ? prefiks : std::string()));
      fieldPut("TYP_FAKT", Wartosc(typ));
      fieldPut("NOTATKI", Wartosc(przed(odwolanie.notatki, epp.Pole(50, "C", 50).tekstLub(""), "\n")));
      fieldPut("FORMA_P", formaPlatnosci(epp.Pole(34, "C", 30)));
      fieldPut("TERMIN_P", epp.Pole(35, "D"));
      fieldPut("NR_EWID", Wartosc(0));
      fieldPut("KWOTA", Wartosc(zaokr(nBrutto)));
      fieldPut("WARTOSC_Z", Wartosc(zaokr(epp.Pole(36, "N").liczbaLub(Liczba(0)))));
      fieldPut("KOREKTA", Wartosc(!surowy.empty() && AllTrim(surowy)[0] == 'K'));
      fieldPut("WALUTA", Wartosc(waluta));
      fieldPut("KURS", epp.Pole(48, "N"));
      fieldPut("OZN_VAT", Wartosc(oznVat));

      // The partner's country prefix from the card file, when the card is this partner's.
      WorkSpace->wybierz();
      const std::string nip = AllTrim(FieldGet("NIP").tekstLub(""));
      std::string kod = AllTrim(FieldGet("NIP_KOD").tekstLub(""));
      if (kod.empty() && !nip.empty()) {
        const std::string karta =
            znajdzKontrahenta(*oOpcjeWpisu, nip, AllTrim(FieldGet("NAZWA_SKR").tekstLub("")), AllTrim(FieldGet("NAZWA_PEL").tekstLub("")));
        if (auto k = karta.empty() ? std::nullopt : KartotekaKlientow::znajdz(karta); k && NIP::normalizuj(k->nip) == NIP::normalizuj(nip)) kod = k->nipKod;
        WorkSpace->wybierz();
      }
      fieldPut("NIP_KOD", Wartosc(kod));
    }, kroki);
    if (zapisany) {
      WorkSpace->wybierz();
      dok.id = IdRekordu();
      dok.numerWiersza = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    }
    dokumenty.push_back(dok);
  }
  if (!sekcjeEpp) uwagaImportu("Plik " + nazwaPliku + " nie jest plikiem EDI++: nie ma w nim sekcji [INFO] ani [NAGLOWEK].");
  WorkSpace->wybierz();
  return r.ile();
}
