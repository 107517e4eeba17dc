// The invoice writer from the invoice kind on, as the schemas share it:
// correction data and descriptions, the advance invoices settled, the
// lines, the settlement and payment, the transaction terms, the order of an
// advance invoice, the footer.
#include <map>
#include <set>

#include "FA_VAT.h"
#include "FA_VATPrzebieg.h"
#include "platform/Host.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "wefo/Wefo.h"

using namespace fa;

namespace {
const char kZapytanieTowaru[] = "FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}";
// The name the sales module gives the line deducting an advance invoice.
const char kPrefiksZaliczki[] = "Faktura zaliczkowa";

// The numbers of the advance invoices a document settles, as its lines name them.
std::vector<std::string> numeryZaliczek(int rok, const std::string& symbol, int miesiac, int numer) {
  std::vector<std::string> numery;
  KontekstZbioru kz;
  for (bool b = XQL(kZapytanieWierszy, klucz(rok, symbol, miesiac, numer)); b; b = XQLNEXT()) {
    std::string n = PoleIstnieje("NAZWA") ? FieldGet("NAZWA").tekstLub("") : "";
    if (!ZaczynaSieOd(n, kPrefiksZaliczki)) continue;
    std::string nr = AllTrim(n.substr(std::string_view(kPrefiksZaliczki).size()));
    if (size_t z = nr.find("z dnia"); z != std::string::npos) nr = nr.substr(0, z);
    nr = AllTrim(nr);
    if (!nr.empty()) numery.push_back(nr);
  }
  return numery;
}

// The advance invoice of the sales module by its number; none for a number
// of an invoice this program did not issue.
std::optional<FA_VAT::Odwolanie> zaliczkaONumerze(const std::string& nr) {
  KontekstZbioru kz;
  for (bool b = XQL("FROM OBROTYD WHERE FAKTURA={1}", {Wartosc(AllTrim(nr))}); b; b = XQLNEXT()) {
    const std::string s = FieldGet("SYMBOL").tekstLub("");
    if (s != "FZ " && s != "KFZ") continue;
    FA_VAT::Odwolanie o;
    o.klucz = {calkowita("ROK"), s, calkowita("MIESIAC"), calkowita("NUMER")};
    o.rodzaj = "Faktura zaliczkowa";
    o.numer = AllTrim(nr);
    o.wefoRef = pole("WEFO_REF");
    o.dataFaktury = data("DATA_FAKT");
    XQLCLOSE();
    return o;
  }
  return std::nullopt;
}
}  // namespace

bool FA_VAT::Odwolanie::czeka() const {
  // Issued outside the system only when the company does not send its
  // invoices there, or did not yet have to on the invoice's day.
  return wefoRef.empty() && FunkcjeWefo::wlaczony() && FunkcjeWefo::obowiazuje(dataFaktury);
}

std::string FA_VAT::Odwolanie::opisBraku() const {
  return rodzaj + " " + numer + " nie ma jeszcze numeru Wefo: wyślij ją do Wefo przed fakturą, która się do niej odnosi (bez tego numeru "
         "faktura podałaby nieprawdziwie, że " + Lower(rodzaj.substr(0, 1)) + rodzaj.substr(1) + " została wystawiona poza Wefo)";
}

std::vector<FA_VAT::Odwolanie> FA_VAT::odwolania(const KluczDokumentu& k0) {
  KluczDokumentu k = k0;
  k.symbol = SymbolDokumentu(k.symbol);
  std::vector<Odwolanie> w;
  int kRok = 0, kMiesiac = 0, kNumer = 0;
  std::string kSymbol;
  {
    KontekstZbioru kz;
    if (!XQL(kZapytanieNaglowka, klucz(k.rok, k.symbol, k.miesiac, k.numer))) return w;
    kRok = calkowita("KROK");
    kSymbol = FieldGet("KSYMBOL").tekstLub("");
    kMiesiac = calkowita("KMIESIAC");
    kNumer = calkowita("KNUMER");
    XQLCLOSE();
  }
  if (kRok != 0) {
    KontekstZbioru kz;
    if (XQL(kZapytanieNaglowka, klucz(kRok, kSymbol, kMiesiac, kNumer))) {
      Odwolanie o;
      o.klucz = {kRok, SymbolDokumentu(kSymbol), kMiesiac, kNumer};
      o.rodzaj = "Faktura korygowana";
      o.numer = FunkcjeMagazynu::numerFaktury(pole("FAKTURA"), pole("SYMBOL"), pole("FAKTURA_DN"));
      o.wefoRef = pole("WEFO_REF");
      o.dataFaktury = data("DATA_FAKT");
      XQLCLOSE();
      w.push_back(std::move(o));
    }
  }
  for (const std::string& nr : numeryZaliczek(k.rok, k.symbol, k.miesiac, k.numer))
    if (auto o = zaliczkaONumerze(nr)) w.push_back(std::move(*o));
  return w;
}

std::vector<Wartosc> fa::klucz(int rok, std::string_view symbol, int miesiac, int numer) {
  return {Wartosc(rok), Wartosc(std::string(symbol)), Wartosc(miesiac), Wartosc(numer)};
}

std::string fa::elementKlasyfikacji(int ustawienie, bool towar, std::string_view przyrostek) {
  std::string e;
  if (ustawienie == 1 || ustawienie == 4) e = "PKWiU";
  else if (ustawienie == 3) e = "PKOB";
  else if (ustawienie == 6) e = towar ? "CN" : "PKWiU";
  return e.empty() ? e : e + std::string(przyrostek);
}

std::string fa::gtu(int n) { return std::string("GTU_") + (n < 10 ? "0" : "") + std::to_string(n); }

fa::KartaTowaru fa::kartaTowaru(const std::string& magazyn, const std::string& indeks) {
  KontekstZbioru kz;
  KartaTowaru k;
  if (XQL(kZapytanieTowaru, {Wartosc(magazyn), Wartosc(indeks)})) {
    k.towar = logiczne("TOWAR");
    k.gtu = calkowita("GTU");
    k.zalacznik15 = logiczne("ZAL_15");
    k.ean = pole("EAN13");
  }
  return k;
}

namespace {
// Copies an element's subtree by names and texts, so the copy takes the
// namespace of its new parent (a stored invoice may be of another schema).
void kopiujPoddrzewo(XmlElement& cel, const XmlElement& zrodlo) {
  for (const auto& d : zrodlo.getChildList()) {
    const std::string n = d->nazwaLokalna();
    if (d->getChildList().empty()) {
      cel.addChild(n, d->getValue());
    } else {
      kopiujPoddrzewo(*cel.addChild(n), *d);
    }
  }
}
}  // namespace

// ---------------------------------------------------------------- invoice kind

void FA_VAT::rodzajFaktury() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  p.lFakturaKoncowa = FunkcjeMagazynu::fakturaKoncowa();
  WybierzObszar(p.nObszarDokumentu);
  const bool korektaFaktury = cSymbol == "KWZ" || cSymbol == "KFA";
  p.lKorekta = korektaFaktury || cSymbol == "KFZ";
  std::string rodzaj = "VAT";
  if (korektaFaktury) rodzaj = p.lFakturaKoncowa ? "KOR_ROZ" : "KOR";
  else if (cSymbol == "KFZ") rodzaj = "KOR_ZAL";
  else if (cSymbol == "FZ ") rodzaj = "ZAL";
  else if (p.lFakturaKoncowa) rodzaj = "ROZ";
  else if (p.lUproszczona) rodzaj = "UPR";
  p.oFa->addChild("RodzajFaktury", rodzaj);
}

// ---------------------------------------------------------------- correction data

void FA_VAT::korekta() {
  Przebieg& p = *p_;
  if (!p.lKorekta) return;
  XmlElement& fa = *p.oFa;
  bool znaleziona = false;
  Data dDataFakturyKor;
  Liczba nKursKor;
  std::string cNumerFakturyKor, cFakturaKor, cWefoRefKor, cNazwaSkrKor, cNazwaPelnaKor, cUlicaKor, cMiejscowoscKor, cKodKor, cKrajKor, cNipKor,
      cNipKodKor, cPeselKor;
  {
    KontekstZbioru kz;
    if (XQL(kZapytanieNaglowka, klucz(p.nKRok, p.cKSymbol, p.nKMiesiac, p.nKNumer))) {
      znaleziona = true;
      dDataFakturyKor = data("DATA_FAKT");
      cNumerFakturyKor = FunkcjeMagazynu::numerFaktury(pole("FAKTURA"), pole("SYMBOL"), pole("FAKTURA_DN"));
      cFakturaKor = pole("FAKTURA");
      cWefoRefKor = pole("WEFO_REF");
      cNazwaSkrKor = pole("NAZWA_SKR");
      cNazwaPelnaKor = KontrahentDokumentu::nazwaPelna();
      cNipKor = pole("NIP");
      cNipKodKor = pole("NIP_KOD");
      cUlicaKor = KontrahentDokumentu::ulica();
      cMiejscowoscKor = KontrahentDokumentu::miejscowosc();
      cKodKor = KontrahentDokumentu::kod();
      cKrajKor = KontrahentDokumentu::kraj();
      nKursKor = liczba("KURS");
    }
  }
  if (znaleziona)
    if (auto k = KartotekaKlientow::pola(cNazwaSkrKor, {"PESEL"})) cPeselKor = k->tekst("PESEL");
  // The corrected invoice as the e-invoice system holds it, kept under its
  // number in its year's folder; a number that fails the check names no file.
  std::shared_ptr<XmlDocument> oXmlKor;
  if (!cWefoRefKor.empty() && Wefo::poprawnyNumerWefo(cWefoRefKor)) {
    auto plik = PlikWFolderze(Host().katalogRoku(p.nKRok) / "Wefo", AllTrim(cWefoRefKor) + ".xml");
    std::error_code ec;
    if (std::filesystem::is_regular_file(plik, ec)) {
      try {
        auto d = std::make_shared<XmlDocument>();
        d->load(plik);
        oXmlKor = d;
      } catch (const BladXml&) {
        // An unreadable copy is no copy: the seller's data are not compared.
      }
    }
  }
  WybierzObszar(p.nObszarDokumentu);

  std::string powod = FunkcjeMagazynu::POWOD_K();
  fa.addChild("PrzyczynaKorekty", formatujTekst(AllTrim(powod).empty() ? "brak" : powod));
  fa.addChild("TypKorekty", typKorekty());
  if (!dDataFakturyKor.pusta()) {
    auto d = fa.addChild("DaneFaKorygowanej");
    d->addChild("DataWystFaKorygowanej", formatujDate(dDataFakturyKor));
    d->addChild("NrFaKorygowanej", formatujTekst(cNumerFakturyKor));
    // The published schema names the e-invoice number elements after the system.
    if (!cWefoRefKor.empty()) {
      d->addChild("NrKSeF", formatujWybor1(true));
      d->addChild("NrKSeFFaKorygowanej", formatujTekst(cWefoRefKor));
    } else {
      d->addChild("NrKSeFN", formatujWybor1(true));
      // The marker says the corrected invoice was issued outside the system:
      // true only of one that will never get a number there.
      Odwolanie o;
      o.rodzaj = "Faktura korygowana";
      o.numer = cNumerFakturyKor;
      o.dataFaktury = dDataFakturyKor;
      if (znaleziona && o.czeka()) zglosBladTresci(o.opisBraku());
    }
  }
  // The corrected invoice's number as it should have been: only a correction
  // of a wrong number states it, and then it differs from the number given.
  if (!p.cFakturaK.empty() && znaleziona && p.cFakturaK != cNumerFakturyKor && p.cFakturaK != cFakturaKor)
    fa.addChild("NrFaKorygowany", formatujTekst(p.cFakturaK));

  // The seller as the corrected invoice named him, when he has changed
  // since. Only what the schema allows there is taken over.
  if (oXmlKor) {
    const char* sciezki[][2] = {{"/PrefiksPodatnika", "/Faktura/Podmiot1/PrefiksPodatnika"},
                                {"/DaneIdentyfikacyjne/NIP", "/Faktura/Podmiot1/DaneIdentyfikacyjne/NIP"},
                                {"/DaneIdentyfikacyjne/Nazwa", "/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"},
                                {"/Adres/KodKraju", "/Faktura/Podmiot1/Adres/KodKraju"},
                                {"/Adres/AdresL1", "/Faktura/Podmiot1/Adres/AdresL1"},
                                {"/Adres/AdresL2", "/Faktura/Podmiot1/Adres/AdresL2"}};
    bool inny = false;
    for (const auto& s : sciezki)
      if (p.oPodmiot1->selectTextValue(s[0]) != oXmlKor->selectTextValue(s[1])) {
        inny = true;
        break;
      }
    auto zapisany = oXmlKor->selectSingleNode("/Faktura/Podmiot1");
    if (inny && zapisany) {
      auto k = fa.addChild("Podmiot1K");
      for (const char* n : {"PrefiksPodatnika", "DaneIdentyfikacyjne", "Adres"}) {
        auto e = zapisany->selectSingleNode(std::string("/") + n);
        if (!e) continue;
        if (e->getChildList().empty()) k->addChild(n, e->getValue());
        else kopiujPoddrzewo(*k->addChild(n), *e);
      }
    }
  }

  // The buyer as the corrected invoice named him, when any of his data has
  // changed. Without the corrected invoice there is nothing to state.
  const std::pair<const std::string*, const std::string*> pary[] = {
      {&p.cKod, &cKodKor}, {&p.cKraj, &cKrajKor}, {&p.cMiejscowosc, &cMiejscowoscKor}, {&p.cNazwaPelna, &cNazwaPelnaKor},
      {&p.cNip, &cNipKor}, {&p.cPesel, &cPeselKor}, {&p.cNipKod, &cNipKodKor},        {&p.cUlica, &cUlicaKor}};
  bool innyNabywca = false;
  for (const auto& [a, b] : pary)
    if (*a != *b) innyNabywca = true;
  if (znaleziona && innyNabywca) {
    auto k = fa.addChild("Podmiot2K");
    auto dane = k->addChild("DaneIdentyfikacyjne");
    zapiszIdentyfikator(*dane, {.nip = cNipKor, .prefiks = cNipKodKor, .pesel = cPeselKor, .zPesel = true});
    dane->addChild("Nazwa", formatujTekst(cNazwaPelnaKor));
    dodajAdres(*k->addChild("Adres"), cKrajKor, cUlicaKor, {}, {}, cMiejscowoscKor, cKodKor);
  }

  // A correction of an advance states the payment before it, a correction of
  // a final invoice (art. 106f ust. 3 ustawy o VAT) what was left to pay
  // before it: what the corrected invoice stated as the correction found it.
  if (cSymbol == "KFZ" || p.lFakturaKoncowa) {
    if (auto kor = FakturySprzedazy::wczytaj({nRok, cSymbol, nMiesiac, nNumer})) {
      fa.addChild("P_15ZK", formatujKwote(FakturySprzedazy::przedKorekta(*kor).brutto));
      if (Waluta::obca(p.cWaluta) && znaleziona && nKursKor.znak() > 0) fa.addChild("KursWalutyZK", formatujKwote(nKursKor, 4));
    }
  }
  WybierzObszar(p.nObszarDokumentu);
}

std::string FA_VAT::typKorekty() const {
  const Przebieg& p = *p_;
  if (p.nTypKorekty >= 1 && p.nTypKorekty <= 3) return std::to_string(p.nTypKorekty);
  // A decrease of the tax base counts in the period the correction is issued
  // (art. 29a ust. 13 ustawy o VAT); an increase, the mending of a price or a
  // quantity the invoice got wrong, counts where the invoice did (art. 29a
  // ust. 17). The user chooses otherwise where the cause came later.
  return p.nWartoscRozrachunku < Liczba(0) ? "2" : "1";
}

// ---------------------------------------------------------------- FP, TP and descriptions

void FA_VAT::opisy() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  XmlElement& fa = *p.oFa;
  if (!p.cParagon.empty()) fa.addChild("FP", formatujWybor1(true));
  if (p.lTP) fa.addChild("TP", formatujWybor1(true));

  std::string cUwagi = PoleIstnieje("OPIS") ? FieldGet("OPIS").tekstLub("") : "";
  if (!cSymbol.empty() && cSymbol[0] == 'K') {
    Wartosc aNotatki = WprowadzanieDokumentowMagazynu::dekodujNotatki(cUwagi, 2);
    cUwagi.clear();
    if (aNotatki.jestTablica() && aNotatki.tablica().size() >= 2) {
      std::string bylo = aNotatki.tablica()[0].tekstLub(""), winno = aNotatki.tablica()[1].tekstLub("");
      if (!bylo.empty() || !winno.empty()) {
        dodatkowyOpis(fa, "Było", bylo);
        dodatkowyOpis(fa, "Winno być", winno);
      }
    }
  }
  dodatkowyOpis(fa, "Uwagi", cUwagi);
  if (!umowyIOpisyWefo()) return;
  Wartosc ex = FunkcjeMagazynu::PobierzDodatkowyOpisZWefoEx(p.cWefoEx);
  if (ex.jestTablica())
    for (const auto& e : ex.tablica()) {
      if (!e.jestTablica() || e.tablica().size() < 2) continue;
      const auto& t = e.tablica();
      int nr = t.size() > 2 ? static_cast<int>(t[2].calkowitaLub(0)) : 0;
      dodatkowyOpis(fa, t[0].tekstLub(""), t[1].tekstLub(""), nr);
    }
}

void FA_VAT::dodatkowyOpis(XmlElement& rodzic, std::string_view klucz, std::string_view wartosc, int nrWiersza) {
  std::string w = ALLTRIMEX(wartosc);
  const long dlugosc = static_cast<long>(Len(w));
  int kawalek = 1;
  for (long poz = 1; poz <= dlugosc; poz += 256, ++kawalek) {
    auto o = rodzic.addChild("DodatkowyOpis");
    if (nrWiersza != 0) o->addChild("NrWiersza", std::to_string(nrWiersza));
    o->addChild("Klucz", dlugosc <= 256 ? std::string(klucz) : std::string(klucz) + " " + std::to_string(kawalek));
    o->addChild("Wartosc", SubStr(w, poz, 256));
  }
}

// ---------------------------------------------------------------- advance invoices settled

void FA_VAT::zaliczki() {
  Przebieg& p = *p_;
  for (const std::string& nr : numeryZaliczek(nRok, cSymbol, nMiesiac, nNumer)) {
    // The final invoice states the advances as it deducted them, what was
    // received by its day; an advance corrected since is deducted anew by
    // the final invoice's own correction (art. 106f ust. 3 ustawy o VAT).
    const auto z = zaliczkaONumerze(nr);
    WybierzObszar(p.nObszarDokumentu);
    const std::string ref = z ? z->wefoRef : std::string();
    auto e = p.oFa->addChild("FakturaZaliczkowa");
    if (ref.empty()) {
      e->addChild("NrKSeFZN", formatujWybor1(true));
      e->addChild("NrFaZaliczkowej", formatujTekst(nr));
      // The marker says the advance invoice was issued outside the system: true only of one that will never get a number there.
      if (z && z->czeka()) zglosBladTresci(z->opisBraku());
    } else {
      e->addChild("NrKSeFFaZaliczkowej", formatujTekst(ref));
    }
  }
  WybierzObszar(p.nObszarDokumentu);
}

// ---------------------------------------------------------------- invoice lines

namespace {
// One line row as read, before and after the correction.
struct WierszFaktury {
  std::string magazyn, indeks, jm, nazwa, nazwaRz, opis, opisRz, sww, swwRz;
  int gtu = 0, gtuRz = 0, stawka = 0, stawkaRz = 0;
  Liczba ilosc, iloscRz, cenaRz, cena, cenaPrzed, cenaPo, wartosc, wartoscPrzed, wartoscPo;
};
}  // namespace

void FA_VAT::wiersze() {
  Przebieg& p = *p_;
  std::vector<WierszFaktury> wiersze;
  {
    KontekstZbioru kz;
    for (bool b = XQL(kZapytanieWierszy, klucz(nRok, cSymbol, nMiesiac, nNumer)); b; b = XQLNEXT()) {
      WierszFaktury w;
      std::string s = FieldGet("SYMBOL").tekstLub("");
      w.magazyn = FieldGet("MAGAZYN").tekstLub("");
      w.indeks = FieldGet("INDEX").tekstLub("");
      w.jm = pole("JM");
      w.nazwa = pole("NAZWA");
      w.nazwaRz = pole("NAZWA_RZ");
      w.opis = FunkcjeMagazynu::OPIS();
      w.opisRz = FunkcjeMagazynu::OPIS_RZ();
      w.sww = pole("SWW");
      w.swwRz = pole("SWW_RZ");
      w.gtu = calkowita("GTU");
      w.gtuRz = calkowita("GTU_RZ");
      w.stawka = calkowita("STAWKAVAT");
      w.stawkaRz = calkowita("STAWKA_RZ");
      w.ilosc = liczba("ILOSC");
      w.iloscRz = liczba("ILOSC_RZ");
      w.cenaRz = liczba("CENA_RZ");
      w.cena = FunkcjeMagazynu::cenaJednostkowa(s);
      w.wartosc = FunkcjeMagazynu::wartosc(s);
      if (p.lKorekta) {
        w.cenaPrzed = FunkcjeMagazynu::cenaJednostkowaPrzedKorekta(s);
        w.wartoscPrzed = FunkcjeMagazynu::wartoscPrzedKorekta(s);
        w.cenaPo = FunkcjeMagazynu::cenaJednostkowaPoKorekcie(s);
        w.wartoscPo = FunkcjeMagazynu::wartoscPoKorekcie(s);
      }
      wiersze.push_back(std::move(w));
    }
  }
  WybierzObszar(p.nObszarDokumentu);
  const UstawieniaMagazynu u = UstawieniaMagazynu::biezace();
  std::map<std::pair<std::string, std::string>, KartaTowaru> karty;

  int nLp = 0;
  for (int nI = 1; nI <= 2; ++nI) {
    if (nI == 1 && !p.lKorekta) continue;
    for (const WierszFaktury& w : wiersze) {
      // A final invoice shows the order in full (art. 106f ust. 3 ustawy o
      // VAT): the advances it deducts are named in FakturaZaliczkowa and
      // taken off the sums by rate, never listed as lines.
      if (p.lFakturaKoncowa && ZaczynaSieOd(w.nazwa, kPrefiksZaliczki)) continue;
      ++nLp;
      const bool przed = nI == 1;
      if (przed && w.nazwaRz.empty() && w.iloscRz.zero() && w.cenaRz.zero() && (!kodyStanuPrzed() || (w.swwRz.empty() && w.gtuRz == 0)))
        continue;
      auto klucz = std::make_pair(w.magazyn, w.indeks);
      if (!karty.count(klucz)) karty[klucz] = kartaTowaru(w.magazyn, w.indeks);
      const KartaTowaru& karta = karty[klucz];
      const std::string& cNazwa = przed ? w.nazwaRz : w.nazwa;
      const std::string& cOpis = przed ? w.opisRz : w.opis;
      const std::string& cSww = przed ? w.swwRz : w.sww;
      int nGtu = przed ? w.gtuRz : w.gtu;
      if (nGtu == 0) nGtu = karta.gtu;
      const int nStawka = przed ? w.stawkaRz : w.stawka;
      Liczba nIlosc = przed ? w.iloscRz : p.lKorekta ? w.iloscRz + w.ilosc : w.ilosc;
      Liczba nCena = przed ? w.cenaPrzed : p.lKorekta ? w.cenaPo : w.cena;
      Liczba nWartosc = przed ? w.wartoscPrzed : p.lKorekta ? w.wartoscPo : w.wartosc;
      Liczba nCenaNetto = p.lCenaBrutto ? FunkcjeMagazynu::cenaNetto(nCena, nStawka, p.dDataFaktury) : nCena;
      Liczba nWartoscNetto = p.lCenaBrutto ? FunkcjeMagazynu::cenaNetto(nWartosc, nStawka, p.dDataFaktury) : nWartosc;

      auto e = p.oFa->addChild("FaWiersz");
      e->addChild("NrWierszaFa", std::to_string(nLp));
      if (!w.nazwa.empty()) e->addChild("P_7", nazwaTowaru(AllTrim(AllTrim(cNazwa) + " " + AllTrim(cOpis))));
      if (u.indeks && !AllTrim(w.indeks).empty()) e->addChild("Indeks", formatujTekst50(AllTrim(w.indeks)));
      if (!karta.ean.empty()) e->addChild("GTIN", formatujTekst(karta.ean));
      if (!cSww.empty())
        if (std::string k = elementKlasyfikacji(u.klasyfikacja, karta.towar, ""); !k.empty()) e->addChild(k, formatujTekst50(cSww));
      if (!w.jm.empty()) e->addChild("P_8A", formatujTekst(w.jm));
      e->addChild("P_8B", formatujKwote(nIlosc, u.miejscaIlosci));
      if (!nCenaNetto.zero() && !p.lMarza) e->addChild("P_9A", formatujKwote(nCenaNetto, 2));
      if (p.lCenaBrutto && !nCena.zero()) e->addChild("P_9B", formatujKwote(nCena, 2));
      if (!p.lMarza) e->addChild("P_11", formatujKwote(nWartoscNetto));
      if (p.lCenaBrutto) e->addChild("P_11A", formatujKwote(nWartosc));
      if (!p.lMarza) stawka(*e, nStawka, false);
      if (karta.zalacznik15) e->addChild("P_12_Zal_15", formatujWybor1(true));
      if (nGtu != 0) e->addChild("GTU", gtu(nGtu));
      // The rate the tax in złoty was reckoned by (art. 106e ust. 11 ustawy o VAT), so that the buyer enters the same.
      if (Waluta::obca(p.cWaluta) && p.nKurs.znak() > 0) e->addChild("KursWaluty", formatujKwote(p.nKurs, 4));
      if (przed) e->addChild("StanPrzed", formatujWybor1(true));
    }
  }
  WybierzObszar(p.nObszarDokumentu);
}

// ---------------------------------------------------------------- settlement and payment

// The day the money came is the day of the last payment recorded; with
// none (an invoice of nothing to pay) the due date, else the issue date.
Data FA_VAT::dataZaplaty() const {
  const Przebieg& p = *p_;
  Data d;
  for (const Zaplata& z : FunkcjeRozliczenia::zaplaty(FunkcjeRozliczenia::biezacy(), nRok))
    if (d.pusta() || z.data > d) d = z.data;
  if (d.pusta()) d = p.dTermin.pusta() ? p.dDataFaktury : p.dTermin;
  WybierzObszar(p.nObszarDokumentu);
  return d;
}

void FA_VAT::platnosc() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  XmlElement& fa = *p.oFa;
  // What is left to settle back is what the buyer paid above the invoice as
  // corrected: a correction lowering an invoice not paid (or paid less than
  // it now comes to) leaves nothing to pay and nothing to settle.
  Liczba doRozliczenia = -p.nWartoscRozrachunku;
  if (p.lKorekta && doRozliczenia.znak() > 0)
    if (auto kor = FakturySprzedazy::wczytaj({nRok, cSymbol, nMiesiac, nNumer}); kor && !kor->korygowana.pusty())
      if (auto f = FakturySprzedazy::wczytaj(kor->korygowana)) {
        const Liczba nadplata = f->zaplacono - (FakturySprzedazy::przedKorekta(*kor).brutto - doRozliczenia);
        doRozliczenia = std::min(doRozliczenia, std::max(nadplata, Liczba(0)));
      }
  WybierzObszar(p.nObszarDokumentu);
  if (p.nWartoscRozrachunku < Liczba(0)) {
    if (doRozliczenia.znak() > 0) fa.addChild("Rozliczenie")->addChild("DoRozliczenia", formatujKwote(doRozliczenia));
  } else if (p.nWartoscRozrachunku.zero() && zeroDoRozliczenia()) {
    fa.addChild("Rozliczenie")->addChild("DoRozliczenia", formatujKwote(Liczba(0)));
  } else {
    fa.addChild("Rozliczenie")->addChild("DoZaplaty", formatujKwote(p.nWartoscRozrachunku));
  }

  const Liczba nZaplacono = FunkcjeRozliczenia::zaplaconoWWalucie();
  const Liczba nPozostalo = p.nWartoscRozrachunku - nZaplacono;
  const Data dZaplaty = dataZaplaty();
  // Written only with something to say: an invoice with no payment data
  // has no Platnosc rather than an empty one.
  XmlElementPtr platnosc;
  auto pl = [&] { return platnosc ? platnosc : (platnosc = fa.addChild("Platnosc")); };
  // A payment is stated only when one was recorded: an invoice of nothing
  // to pay (a correction of the buyer's data) states none.
  if (nPozostalo.zero() && !nZaplacono.zero()) {
    pl()->addChild("Zaplacono", formatujWybor1(true));
    pl()->addChild("DataZaplaty", formatujDate(dZaplaty));
  } else if (!nZaplacono.zero()) {
    pl()->addChild("ZnacznikZaplatyCzesciowej", formatujWybor1(true));
    auto c = pl()->addChild("ZaplataCzesciowa");
    c->addChild("KwotaZaplatyCzesciowej", formatujKwote(nZaplacono));
    c->addChild("DataZaplatyCzesciowej", formatujDate(dZaplaty));
  }
  if (!nPozostalo.zero()) {
    // An invoice need not name a due date: without one the term is left out
    // rather than written empty, which the schema refuses.
    XmlElementPtr t;
    auto termin = [&] { return t ? t : (t = pl()->addChild("TerminPlatnosci")); };
    if (!p.dTermin.pusta()) termin()->addChild("Termin", formatujDate(p.dTermin));
    if (!AllTrim(p.cZaplata).empty()) opisTerminu(termin);
    WybierzObszar(p.nObszarDokumentu);
  }

  // The payment form by its name; cash whatever the letter case.
  const std::string nazwa = Lower(AllTrim(p.cZaplata));
  static const std::pair<const char*, const char*> kFormy[] = {{"karta", "2"},  {"bon", "3"},     {"czek", "4"},
                                                               {"kredyt", "5"}, {"przelew", "6"}, {"mobilna", "7"}};
  const char* forma = nazwa == "gotówka" ? "1" : nullptr;
  for (const auto& [poczatek, kod] : kFormy)
    if (!forma && ZaczynaSieOd(nazwa, poczatek)) forma = kod;
  // No payment form named: none is stated (an empty description is refused by the schema).
  if (forma) {
    pl()->addChild("FormaPlatnosci", forma);
  } else if (!nazwa.empty()) {
    pl()->addChild("PlatnoscInna", formatujWybor1(true));
    pl()->addChild("OpisPlatnosci", formatujTekst(p.cZaplata));
  }

  Wartosc aKonta = Wartosc::nowaTablica();
  FunkcjeMagazynu::DodajKontoBankoweDlaFaktury(aKonta, p.cKonto);
  FunkcjeMagazynu::DodajDomyslneKontaBankoweDlaFaktury(aKonta, p.cWaluta);
  if (!FunkcjeMagazynu::SprawdzCzyKontoBankoweDodaneDlaFaktury(aKonta, p.cVokKonto))
    FunkcjeMagazynu::DodajKontoBankoweDlaFaktury(aKonta, p.cVokKonto);
  // Paid by transfer, or in the split payment, which goes only by transfer:
  // without an account of its own or a default one the invoice names the
  // company's account of its data, the złoty account.
  const bool podzielona = FunkcjeMagazynu::MechanizmPodzielonejPlatnosci(p.nTypFakt);
  if (aKonta.tablica().empty() && (podzielona || (forma && std::string_view(forma) == "6")) && Waluta::krajowa(p.cWaluta)) {
    std::string rachunek;
    {
      KontekstZbioru kz;
      if (wierszFirmy()) rachunek = pole("RACHUNEK");
    }
    FunkcjeMagazynu::DodajKontoBankoweDlaFaktury(aKonta, rachunek);
  }
  if (podzielona && aKonta.tablica().empty()) zglosBladTresci(kBrakRachunkuPodzielonejPlatnosci);
  // A transfer with no account to send it to: the invoice may go, the buyer is left to ask.
  else if (forma && std::string_view(forma) == "6" && aKonta.tablica().empty() && !nPozostalo.zero())
    zglosUwageTresci(Waluta::krajowa(p.cWaluta)
                         ? std::string(kBrakRachunku) + ": podaj rachunek w danych firmy albo na fakturze"
                         : std::string(kBrakRachunku) + " w " + p.cWaluta + " (rachunku w złotych z danych firmy nie podaje się na fakturze w " +
                               p.cWaluta + "): podaj na fakturze rachunek w " + p.cWaluta + " albo ustaw domyślny rachunek bankowy w " + p.cWaluta);
  for (const auto& wpis : aKonta.tablica()) {
    std::string cKonto = AllTrim((wpis.jestTablica() && !wpis.tablica().empty() ? wpis.tablica()[0] : wpis).tekstLub(""));
    if (cKonto.empty()) continue;
    std::string cSwift, cBank;
    {
      KontekstZbioru kz;
      if (XQL("FROM KONTAB WHERE KONTO={1}", {Wartosc(cKonto)})) {
        cSwift = pole("SWIFT");
        cBank = pole("BANK");
      }
    }
    auto rb = pl()->addChild("RachunekBankowy");
    rb->addChild("NrRB", formatujTekst(StrTran(cKonto, " ")));
    if (!cSwift.empty()) rb->addChild("SWIFT", formatujTekst(cSwift));
    if (!cBank.empty()) rb->addChild("NazwaBanku", formatujTekst(cBank));
  }
  WybierzObszar(p.nObszarDokumentu);

  // The order an advance invoice is paid for: read here, written by the
  // transaction terms and the order.
  if (cSymbol == "FZ " || cSymbol == "KFZ") {
    KontekstZbioru kz;
    if (XQL("FROM ZALICZK WHERE FZ_ROK={1} AND FZ_SYMBOL={2} AND FZ_MIESIAC={3} AND FZ_NUMER={4}",
            klucz(nRok, cSymbol, nMiesiac, nNumer))) {
      p.nZamRok = calkowita("ROK");
      p.cZamSymbol = FieldGet("SYMBOL").tekstLub("");
      p.nZamMiesiac = calkowita("MIESIAC");
      p.nZamNumer = calkowita("NUMER");
    }
  }
  if (p.nZamRok != 0) {
    KontekstZbioru kz;
    if (XQL("FROM ZAMOWD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
            klucz(p.nZamRok, p.cZamSymbol, p.nZamMiesiac, p.nZamNumer))) {
      p.cNumerZamowienia =
          FunkcjeMagazynu::numerZamowienia(calkowita("ROK"), FieldGet("SYMBOL").tekstLub(""), calkowita("MIESIAC"), calkowita("NUMER"));
      p.dDataZamowienia = data("DATA_DOK");
      p.lZamCenaBrutto = logiczne("CENA_BRT");
    }
  }
  WybierzObszar(p.nObszarDokumentu);
}

// ---------------------------------------------------------------- transaction terms

void FA_VAT::warunkiTransakcji() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  if (p.cNumerZamowienia.empty() && p.dDataZamowienia.pusta() && (p.cUmowaNr.empty() || !umowyIOpisyWefo()) && p.cTransport.empty() && p.cNrZamK.empty())
    return;
  auto w = p.oFa->addChild("WarunkiTransakcji");
  if (!p.cUmowaNr.empty() && umowyIOpisyWefo()) {
    auto u = w->addChild("Umowy");
    if (!p.dUmowaData.pusta()) u->addChild("DataUmowy", formatujDate(p.dUmowaData));
    u->addChild("NrUmowy", formatujTekst(p.cUmowaNr));
  }
  // One order, named once: it is the buyer's, so by the buyer's number
  // where the buyer gave one, else by the number it is kept under here,
  // with the day it was placed.
  const std::string nr = !p.cNrZamK.empty() ? p.cNrZamK : p.cNumerZamowienia;
  if (!p.dDataZamowienia.pusta() || !nr.empty()) {
    auto z = w->addChild("Zamowienia");
    if (!p.dDataZamowienia.pusta()) z->addChild("DataZamowienia", formatujDate(p.dDataZamowienia));
    if (!nr.empty()) z->addChild("NrZamowienia", formatujTekst(nr));
  }
  if (!p.cTransport.empty()) transport(*w, true);
}

// The kind of transport by a word in its text (letter case counts); the
// cargo, where the schema has it, is always declared as other.
void FA_VAT::transport(XmlElement& rodzic, bool ladunek) {
  Przebieg& p = *p_;
  auto t = rodzic.addChild("Transport");
  static const std::pair<const char*, const char*> kRodzaje[] = {
      {"morski", "1"}, {"kolejowy", "2"}, {"drogowy", "3"}, {"lotniczy", "4"}, {"przesyłka", "5"}, {"Stałe instalacje przesyłowe", "7"},
      {"Żegluga śródlądowa", "8"}};
  const char* rodzaj = nullptr;
  for (const auto& [tekst, kod] : kRodzaje)
    if (p.cTransport.find(tekst) != std::string::npos) {
      rodzaj = kod;
      break;
    }
  if (rodzaj) {
    t->addChild("RodzajTransportu", rodzaj);
  } else {
    t->addChild("TransportInny", formatujWybor1(true));
    t->addChild("OpisInnegoTransportu", formatujTekst(p.cTransport));
  }
  if (!ladunek) return;
  t->addChild("LadunekInny", formatujWybor1(true));
  t->addChild("OpisInnegoLadunku", formatujTekst("Inny"));
}

// ---------------------------------------------------------------- the order of an advance invoice

// An advance invoice states the order or contract it is paid on and its
// value with its tax (art. 106f ust. 1 pkt 4 ustawy o VAT): the order it is
// linked to, never the advance itself; an advance without one is not written.
void FA_VAT::zamowienie() {
  Przebieg& p = *p_;
  if (p.nZamRok == 0) {
    if (cSymbol == "FZ ")
      zglosBladTresci("Faktura zaliczkowa nie podaje zamówienia lub umowy, na które otrzymano zaliczkę, ani jego wartości (art. 106f ust. 1 "
                      "pkt 4 ustawy o VAT): popraw ją, podając datę i pozycje zamówienia");
    return;
  }
  const Liczba wartosc = FunkcjeMagazynu::wartoscZamowieniaBrutto(p.nZamRok, p.cZamSymbol, p.nZamMiesiac, p.nZamNumer);
  WybierzObszar(p.nObszarDokumentu);
  auto z = p.oFa->addChild("Zamowienie");
  z->addChild("WartoscZamowienia", formatujKwote(wartosc));

  struct WierszZamowienia {
    std::string magazyn, indeks, nazwa, opis, sww, jm;
    int stawka = 0;
    Liczba ilosc, cena;
  };
  std::vector<WierszZamowienia> wiersze;
  {
    KontekstZbioru kz;
    for (bool b = XQL("FROM ZAMOWT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                      klucz(p.nZamRok, p.cZamSymbol, p.nZamMiesiac, p.nZamNumer));
         b; b = XQLNEXT())
      wiersze.push_back({FieldGet("MAGAZYN").tekstLub(""), FieldGet("INDEX").tekstLub(""), pole("NAZWA"), FunkcjeMagazynu::OPIS(),
                         pole("SWW"), pole("JM"), calkowita("STAWKAVAT"), liczba("ILOSC"),
                         FunkcjeMagazynu::cenaJednostkowa(FieldGet("SYMBOL").tekstLub(""))});
  }
  WybierzObszar(p.nObszarDokumentu);
  const UstawieniaMagazynu u = UstawieniaMagazynu::biezace();
  int nLpZam = 0;
  for (const WierszZamowienia& w : wiersze) {
    ++nLpZam;
    const KartaTowaru karta = kartaTowaru(w.magazyn, w.indeks);
    // The order's own price mode: an order priced gross states its lines' net and tax from the hundred.
    const Liczba nCenaNetto = p.lZamCenaBrutto ? FunkcjeMagazynu::cenaNetto(w.cena, w.stawka, p.dDataFaktury) : w.cena;
    const Liczba nWartosc = Zaokraglij(w.ilosc * w.cena, 2);
    const bool bezPodatku = w.stawka == StawkiVAT::Zwolnione || w.stawka == StawkiVAT::NiePodlega || w.stawka == 0;
    const Liczba nNetto = p.lZamCenaBrutto && !bezPodatku ? FunkcjeMagazynu::cenaNetto(nWartosc, w.stawka, p.dDataFaktury) : nWartosc;
    const Liczba nVat = bezPodatku               ? Liczba(0)
                        : p.lZamCenaBrutto       ? nWartosc - nNetto
                                                 : StawkiVAT::vatOdNetto(nWartosc, w.stawka, p.dDataFaktury);
    auto e = z->addChild("ZamowienieWiersz");
    e->addChild("NrWierszaZam", std::to_string(nLpZam));
    if (!w.nazwa.empty()) e->addChild("P_7Z", nazwaTowaru(AllTrim(AllTrim(w.nazwa) + " " + AllTrim(w.opis))));
    if (u.indeks && !AllTrim(w.indeks).empty()) e->addChild("IndeksZ", formatujTekst50(AllTrim(w.indeks)));
    if (!w.sww.empty())
      if (std::string k = elementKlasyfikacji(u.klasyfikacja, karta.towar, "Z"); !k.empty()) e->addChild(k, formatujTekst50(w.sww));
    if (!w.jm.empty()) e->addChild("P_8AZ", formatujTekst(w.jm));
    if (!w.ilosc.zero()) e->addChild("P_8BZ", formatujKwote(w.ilosc, u.miejscaIlosci));
    if (!nCenaNetto.zero() && !p.lMarza) e->addChild("P_9AZ", formatujKwote(nCenaNetto, 2));
    // The value of the ordered goods without the tax, and the tax (art. 106f ust. 1 pkt 4).
    if (!p.lMarza) {
      e->addChild("P_11NettoZ", formatujKwote(nNetto));
      e->addChild("P_11VatZ", formatujKwote(nVat));
      stawka(*e, w.stawka, true);
    }
    // The annex-15 marker follows the goods card, as on the invoice lines.
    if (karta.zalacznik15) e->addChild("P_12Z_Zal_15", formatujWybor1(true));
    if (karta.gtu != 0) e->addChild("GTUZ", gtu(karta.gtu));
  }
  WybierzObszar(p.nObszarDokumentu);
}

// ---------------------------------------------------------------- footer

void FA_VAT::stopka() {
  Przebieg& p = *p_;
  std::string cStopka;
  if (auto t = Plik::wczytaj(PlikWFolderze(Host().KatalogDanych(), "StopkaFaktury.txt"))) cStopka = AllTrim(TRIMEX(*t));
  std::string cNazwaPelnaFirmy, cKrs, cRegon, cBdo;
  {
    KontekstZbioru kz;
    if (wierszFirmy()) {
      cNazwaPelnaFirmy = PoleIstnieje("NAZWAPELNA") ? FieldGet("NAZWAPELNA").tekstLub("") : "";
      cKrs = pole("KRS");
      cRegon = pole("REGON");
      cBdo = pole("BDO");
    }
  }
  WybierzObszar(p.nObszarDokumentu);
  if (cStopka.empty() && cKrs.empty() && cRegon.empty() && cBdo.empty()) return;
  auto s = p.oFaktura->addChild("Stopka");
  if (!cStopka.empty()) s->addChild("Informacje")->addChild("StopkaFaktury", cStopka);
  if (cKrs.empty() && cRegon.empty() && cBdo.empty()) return;
  auto r = s->addChild("Rejestry");
  std::string pelna = AllTrim(StrTran(cNazwaPelnaFirmy, "#", "\r\n"));
  if (!pelna.empty() && pelnaNazwaWStopce()) r->addChild("PelnaNazwa", formatujTekst(pelna));
  if (!cKrs.empty()) r->addChild("KRS", formatujTekst(cKrs));
  if (!cRegon.empty()) r->addChild("REGON", formatujTekst(cRegon));
  if (!cBdo.empty()) r->addChild("BDO", formatujTekst(cBdo));
}
