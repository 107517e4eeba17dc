#include "PlikXml.h"

#include "RamkaCzytnika.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "wefo/invoice/CzytnikFaktury.h"

// ---------------------------------------------------------------- reading values

Liczba czytanie::liczba(const std::string& tekst) { return ParsujLiczbe(AllTrim(tekst)).value_or(Liczba(0)); }

Data czytanie::data(const std::string& tekst) { return ParsujDate(AllTrim(tekst)); }

std::string czytanie::kodStawki(const std::string& tekst) { return StrZero(liczba(tekst), 2); }

// ---------------------------------------------------------------- the document

void zapiszNaglowek(PlanImportowania& okno, const NaglowekDokumentu& d, int typ, const Data& dataSprz) {
  const std::pair<const char*, Wartosc> pola[] = {
      {"TYP", Wartosc(typ)},           {"NUMER_DOK", Wartosc(d.cNumerDok)}, {"NAZWA_SKR", Wartosc(d.cNazwaSkr)},
      {"DATA", Wartosc(d.dData)},      {"OPIS", Wartosc(d.cOpis)},          {"DATA_OTRZ", Wartosc(d.dDataOtrz)},
      {"DATA_DOST", Wartosc(dataSprz)}, {"DATA_SPRZ", Wartosc(dataSprz)},   {"NAZWA_PEL", Wartosc(d.cNazwaPel)},
      {"ADRES", Wartosc(d.cAdres)},    {"MIASTO", Wartosc(d.cMiasto)},      {"KOD", Wartosc(d.cKod)},
      {"KRAJ", Wartosc(d.cKraj)},      {"NIP", Wartosc(d.cNIP)}};
  // In this order: the country and NIP come before the NIP_KOD the caller writes, whose rules read them.
  for (const auto& [pole, w] : pola) okno.fieldPut(pole, w);
}

void odwolaniaKorekt(std::vector<std::shared_ptr<PlikDokument>>& aDokumenty) {
  for (auto& d : aDokumenty) {
    const std::string nr = AllTrim(d->cNumerKorygowanego);
    if (nr.empty()) continue;
    std::optional<Data> dzien;
    for (const auto& o : aDokumenty)
      if (o != d && AllTrim(o->cNumerDok) == nr && !o->dData.pusta()) dzien = o->dData;
    const OdwolaniaKorekty k = odwolaniaKorekty({OpisFakturyKorygowanej(nr, dzien)});
    d->cUwagi = k.uwaga + (AllTrim(d->cUwagi).empty() ? "" : "; " + d->cUwagi);
    d->cNotatki = k.notatki + (AllTrim(d->cNotatki).empty() ? "" : "\n" + d->cNotatki);
  }
}

PlikDokumentKwota& PlikDokument::kwota(const std::string& cStawkaVAT, int nKolumnaPKPiR, int nKolumnaRyczalt) {
  for (auto& k : aKwoty)
    if (k.cStawkaVAT == cStawkaVAT && k.nKolumnaPKPiR == nKolumnaPKPiR && k.nKolumnaRyczalt == nKolumnaRyczalt) return k;
  aKwoty.push_back({cStawkaVAT, Liczba(0), Liczba(0), nKolumnaPKPiR, nKolumnaRyczalt});
  return aKwoty.back();
}

void PlikDokument::dodajKwote(const XmlElement& e, const char* netto, const char* vat, const std::string& cStawkaVAT,
                              int nKolumnaPKPiR, int nKolumnaRyczalt) {
  auto& k = kwota(cStawkaVAT, nKolumnaPKPiR, nKolumnaRyczalt);
  k.nNetto += czytanie::liczba(e.selectTextValue(netto));
  k.nVAT += czytanie::liczba(e.selectTextValue(vat));
}

bool PlikDokument::jakakolwiekKwota() const {
  for (const auto& k : aKwoty)
    if (!k.nNetto.zero() || !k.nVAT.zero()) return true;
  return false;
}

void PlikDokument::PodliczKwoty() {
  nKwota = Liczba(0);
  if (aKwoty.empty()) return;
  nKolumna = aKwoty.front().nKolumnaPKPiR;
  nRyczalt = aKwoty.front().nKolumnaRyczalt;
  for (const auto& k : aKwoty) nKwota += k.nNetto + k.nVAT;
  nRejestr = -1;
}

void PlikDokument::RozbijJesliPotrzeba(std::vector<std::shared_ptr<PlikDokument>>& aDokumenty, size_t i) {
  PlikDokument& d = *aDokumenty[i];
  if (d.aKwoty.size() <= 1) return;
  const int pkpir = d.aKwoty.front().nKolumnaPKPiR, ryczalt = d.aKwoty.front().nKolumnaRyczalt;
  std::shared_ptr<PlikDokument> nowy;
  for (size_t k = 1; k < d.aKwoty.size();) {
    if (d.aKwoty[k].nKolumnaPKPiR == pkpir && d.aKwoty[k].nKolumnaRyczalt == ryczalt) {
      ++k;
      continue;
    }
    if (!nowy) {
      nowy = d.skopiujBezKwot();
      nowy->lCzescRozbitego = true;
      aDokumenty.insert(aDokumenty.begin() + static_cast<std::ptrdiff_t>(i) + 1, nowy);
    }
    // `d` stays valid: the vector holds pointers, the document itself does not move.
    nowy->aKwoty.push_back(d.aKwoty[k]);
    d.aKwoty.erase(d.aKwoty.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void PlikXml::rozbijIPodlicz() {
  auto czekaj = std::make_shared<OknoOczekiwania>(nullptr, "Przetwarzam plik");
  struct Zamknij {
    std::shared_ptr<OknoOczekiwania> o;
    ~Zamknij() { o->destroy(); }
  } zamknij{czekaj};
  // Documents split off stand right behind theirs and are visited next.
  for (size_t i = 0; i < aDokumenty.size(); ++i) PlikDokument::RozbijJesliPotrzeba(aDokumenty, i);
  for (auto& d : aDokumenty) d->PodliczKwoty();
}

// ---------------------------------------------------------------- staging

namespace {

// The book column a family settles from the import options: a document
// without one gets the column of its kind's options; none at all when the
// options do not import book columns.
int kolumna(const PlikDokument& d, const OpcjeWpisu& opcjeOkna, const OpcjeWpisu& opcjeRodzaju) {
  if (!opcjeOkna.lImportujPKPIR) return 0;
  if (d.nKolumna >= 0) return d.nKolumna;
  const auto& typ = d.lSprzedaz ? opcjeRodzaju.oPrzychod : opcjeRodzaju.oKoszt;
  return FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(typ->nKolumna.calkowita()));
}

void kwoty(RamkaCzytnika& r, const PlikDokument& d, const ZasadyRodziny& z) {
  using R = RamkaCzytnika::RodzajStawki;
  const std::string zwolniona = z.wapro ? "ZWOL" : "NETTOZWOL", niePodlega = z.wapro ? "NP" : "NETTO_NP";
  // A transaction taxed at the rates of the partner's state finds its slot among that state's rates.
  const bool stawkiKraju = !AllTrim(d.cKraj).empty() && TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(d.nTypTransakcji);
  for (const auto& k : d.aKwoty) {
    if (k.cStawkaVAT == zwolniona)
      r.kwotyStawki(Liczba(0), d.dData, k.nNetto, k.nVAT, R::Zwolniona);
    else if (k.cStawkaVAT == niePodlega)
      r.kwotyStawki(Liczba(0), d.dData, k.nNetto, k.nVAT, R::NiePodlega);
    else
      // A rate the table does not know on the date is left out of every slot.
      r.kwotyStawki(VALEX(k.cStawkaVAT), d.dData, k.nNetto, k.nVAT, R::Zwykla, d.cKraj, stawkiKraju);
  }
}

}  // namespace

long ZapiszDokumentyXml(RamkaCzytnika& r, const std::vector<std::shared_ptr<PlikDokument>>& aDokumenty, const ZasadyRodziny& z) {
  PlanImportowania& okno = r.okno();
  const OpcjeWpisu& opcjeOkna = okno.oOpcjeWpisu ? *okno.oOpcjeWpisu : r.opcje();
  const OpcjeWpisu& opcjeRodzaju = z.rodzajZOpcjiOkna ? opcjeOkna : r.opcje();
  auto put = [&](const char* pole, const Wartosc& w) { okno.fieldPut(pole, w); };
  auto kwotyDokumentu = [&](const PlikDokument& d) {
    if (z.wapro) okno.uzupelnijBrakujaceDaty();
    kwoty(r, d, z);
  };
  return r.dokumenty(aDokumenty, kwotyDokumentu, [&](const PlikDokument& d) {
    // The sale date where the file gives it apart from the receipt date.
    zapiszNaglowek(okno, d, d.nTyp, z.wapro || !d.dDataSprz.pusta() ? d.dDataSprz : d.dDataOtrz);
    put("UWAGI", Wartosc(d.cUwagi));
    put("REJESTR", Wartosc(d.nRejestr));
    put("KOLUMNA", Wartosc(z.kolumnaZOpcji ? kolumna(d, opcjeOkna, opcjeRodzaju) : d.nKolumna));
    // 0 is no account: written as "0" it would stop the completion from finding one.
    if (d.nKonto != 0) put("KONTO", Wartosc(d.nKonto));
    put("NIP_KOD", Wartosc(d.cNIP_Kod));
    put("TYP_FAKT", Wartosc(d.nTypTransakcji));
    put("NOTATKI", Wartosc(d.cNotatki));
    put("FORMA_P", okno.formaPlatnosci(Wartosc(d.cFormaZaplaty)));
    put("TERMIN_P", Wartosc(d.dTerminZaplaty));
    put("NR_EWID", Wartosc(d.nNrEwid));
    put("KWOTA", Wartosc(d.nKwota));
    put("WARTOSC_Z", Wartosc(d.nWartoscZaplacona));
    put("KOREKTA", Wartosc(d.lKorekta));
    if (z.wapro && d.cOznaczenieVat) put("OZN_VAT", Wartosc(*d.cOznaczenieVat));
    for (size_t g = 0; g < d.lGTU.size(); ++g)
      okno.fieldPut(std::string(g < 9 ? "GTU_0" : "GTU_") + std::to_string(g + 1), Wartosc(d.lGTU[g]));
    const std::pair<const char*, bool> znaczniki[] = {
        {"SW", d.lSW},         {"EE", d.lEE},     {"WSTO_EE", d.lWSTO_EE}, {"IED", d.lIED},       {"TP", d.lTP},
        {"TT_WNT", d.lTT_WNT}, {"TT_D", d.lTT_D}, {"MR_T", d.lMR_T},       {"MR_UZ", d.lMR_UZ},   {"I_42", d.lI_42},
        {"I_63", d.lI_63},     {"B_SPV", d.lB_SPV}, {"B_SPV_DOST", d.lB_SPV_DOSTAWA}, {"B_MPV_PROW", d.lB_SPV_PROWIZJA}};
    for (const auto& [pole, tak] : znaczniki) put(pole, Wartosc(tak));
    if (z.oznaczenieFP && d.lFP) put("OZN_VAT", Wartosc("FP"));
    if (z.waluta) {
      put("WALUTA", Wartosc(d.cWaluta));
      put("KURS", Wartosc(d.nKurs));
    }
    if (z.polaRodziny) z.polaRodziny(okno, d);
  });
}
