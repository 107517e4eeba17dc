#include "CzytnikFaktury.h"

#include <algorithm>
#include <optional>
#include <string>

#include "WefoFormularz.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "wefo/DaneFirmyWefo.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/runtime/Bledy.h"
#include "platform/runtime/Tekst.h"
#include "platform/runtime/Wyrazenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/xml/XmlDocument.h"
#include "wefo/Wefo.h"

namespace {

const char kSprawdzStawke[] = "Proszę sprawdzić stawkę VAT";
// Notes of one document stand apart, so that each can be read on its own.
const char kSeparatorUwag[] = "; ";
const char kUwagiWNotatkach[] = "wszystkie uwagi w notatkach";

// The entry options the reader uses. Wefo does not link Ksiegi: the class
// is reached by its name, and its defaults stand when it is not loaded.
struct OpcjeCzytnika {
  bool pkpir = true, vat = true;
  int kolumnaPrzychodu = 7, kolumnaKosztu = 14;
  int niePodlega = 0;
};

int calkowita(const Wartosc& w, int dom) {
  if (!w.jestLiczba()) return dom;
  try {
    return static_cast<int>(w.liczbaLub(Liczba(dom)).calkowita());
  } catch (const std::exception&) {
    return dom;
  }
}

OpcjeCzytnika opcjeWpisu() {
  OpcjeCzytnika o;
  try {
    Wartosc klasa = ObliczTekst("OpcjeWpisu()");
    if (!klasa.jestObiekt()) return o;
    ObiektPtr opcje = klasa.obiekt()->wyslij("new").obiekt();
    if (!opcje) return o;
    auto ini = std::make_shared<IniFile>(Host().KatalogKorzenia() / "Ustawienia.ini");
    ini->load();  // a missing file reads as empty: the defaults stand
    opcje->wyslij("CzytajZINI", std::vector<Wartosc>{Wartosc(ObiektPtr(ini))});
    o.pkpir = opcje->wyslij("lImportujPKPIR").logicznaLub(true);
    o.vat = opcje->wyslij("lImportujVAT").logicznaLub(true);
    o.niePodlega = calkowita(opcje->wyslij("nJPKFAtransakcjaNiePodlega"), 0);
    if (auto p = opcje->wyslij("oPrzychod"); p.jestObiekt()) o.kolumnaPrzychodu = calkowita(p.obiekt()->wyslij("nKolumna"), 7);
    if (auto k = opcje->wyslij("oKoszt"); k.jestObiekt()) o.kolumnaKosztu = calkowita(k.obiekt()->wyslij("nKolumna"), 14);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
  return o;
}

// Amounts are kept to the grosz, as every amount of an entry is.
Liczba grosze(const Liczba& l) { return l.zeSkala(2); }

// The invoice's amounts (net, tax, gross, payments) are to the grosz, as the
// form's amount type is: more decimals are refused, the element named, never
// rounded away (prices and quantities may have more).
bool elementKwoty(const std::string& n) {
  return n.rfind("P_13", 0) == 0 || n.rfind("P_14", 0) == 0 || n == "P_15" || n == "P_15ZK" || n == "P_11" || n == "P_11A" ||
         n == "P_11Vat" || n.rfind("Kwota", 0) == 0;
}
void sprawdzGrosze(const XmlElement& e) {
  for (const auto& d : e.getChildList()) {
    const std::string n = d->nazwaLokalna();
    if (elementKwoty(n)) {
      const std::string t = AllTrim(d->getValue());
      if (auto l = WefoFormularz::parsujKwote(Wartosc(t)); l && ZaDuzoMiejscPoPrzecinku(*l, 2))
        throw BladDanych(KomunikatMiejscPoPrzecinku("Element " + n, t, 2));
    }
    sprawdzGrosze(*d);
  }
}

// The number at the start of a text ("0 KR" is 0); 0 for none or a missing text.
Liczba wartosc(const std::optional<std::string>& t) {
  if (!t) return grosze(Liczba(0));
  return grosze(WefoFormularz::parsujKwote(Wartosc(*t)).value_or(Liczba(0)));
}

bool niepusty(const std::optional<std::string>& t) { return t && !AllTrim(*t).empty(); }

struct Podmiot {
  std::optional<std::string> nazwa;
  std::string adres, kod, miasto, kraj;
  std::optional<std::string> prefiks, nip;
};

// One row of the rates the invoice's header sums by: P_13_i (net) and P_14_i (tax).
struct WierszStawki {
  Liczba stawka;
  std::string poleNetto, poleVat;
  Liczba netto, vat;
};

class Czytnik {
 public:
  Czytnik(const WefoFormularz& f, SchematCzytnika s) : f_(f), fa3_(s == SchematCzytnika::FA3), firma_(DaneFirmyDlaWefo()) {}
  ListaImportu czytaj(std::string_view numer, std::string_view dataPrzyjecia);

 private:
  void dodaj(const std::string& pole, Wartosc w) { d_.push_back(Wartosc::tablica({Wartosc(pole), std::move(w)})); }
  void dodaj(const std::string& pole, const std::optional<std::string>& t) { dodaj(pole, t ? Wartosc(*t) : Wartosc()); }
  void dodaj(const std::string& pole, const std::optional<Data>& d) { dodaj(pole, d ? Wartosc(*d) : Wartosc()); }
  // FA(2) states each decision as a pair where it is taken; FA(3) keeps the last for one pair.
  void typ(int t) {
    if (fa3_) typ_ = t;
    else dodaj("TYP_FAKT", Wartosc(t));
  }
  void uwaga(const std::string& t) { uwagi_.push_back(t); }
  // The remarks as the staged field holds them: those that fit, whole; when
  // some do not, every remark whole in the notes, before what they held.
  void uwagiINotatki() {
    auto miesci = [](const std::string& t) { return PrzekroczonaDlugosc("IMPORT", "UWAGI", "UWAGI", t).empty(); };
    auto polacz = [](const std::string& a, const std::string& b) { return a.empty() ? b : a + kSeparatorUwag + b; };
    std::string uwagi;
    for (const auto& u : uwagi_) uwagi = polacz(uwagi, u);
    if (miesci(uwagi)) {
      if (!uwagi.empty()) dodaj("UWAGI", Wartosc(uwagi));
      return;
    }
    notatki_ = uwagi + (notatki_.empty() ? "" : "\n" + notatki_);
    uwagi.clear();
    for (const auto& u : uwagi_) {
      if (!miesci(polacz(polacz(uwagi, u), kUwagiWNotatkach))) break;
      uwagi = polacz(uwagi, u);
    }
    dodaj("UWAGI", Wartosc(uwagi.empty() ? std::string("Wszystkie uwagi w notatkach") : polacz(uwagi, kUwagiWNotatkach)));
    dodaj("NOTATKI", Wartosc(notatki_));  // in place of the corrections' alone
  }

  std::optional<std::string> wFa(std::string_view s) const { return fa_->selectValue(s); }
  std::optional<std::string> wFakturze(std::string_view s) const { return faktura_->selectValue(s); }
  Podmiot podmiot(const std::string& p) const;
  // A buyer abroad: a country given and not Poland. An empty country (no
  // KodKraju) or a Polish buyer is a domestic case, whatever the sums.
  bool nabywcaZagraniczny() const { return !KodKraju::toPolska(nabywca_.kraj); }
  void kwoty(std::string_view numer);
  // `marzy` gets the lines without a rate of a margin invoice (`marza`):
  // their gross is the margin sale's, never a supply not subject to tax.
  void wierszeFaktury(std::vector<WierszStawki>& stawki, Liczba& niePodlega, Liczba& odwrotne, std::optional<Liczba>& zwolnione,
                      Liczba& zero, Liczba& marzy, bool marza);
  // What the invoice says was paid before it was issued (Zaplacono, or the
  // partial payments): the amount for the entry's payment, its day in a note.
  void zaplata();
  void platnosc();
  // The rate the invoice carries: that of its lines, else the one its tax in
  // złoty (P_14_xW) was reckoned by; the table's rate when it gives those
  // amounts. None when the invoice states neither.
  std::optional<Liczba> kursFaktury(const std::string& waluta, const std::optional<Liczba>& tabeli);

  const WefoFormularz& f_;
  const bool fa3_;
  const DaneFirmyWefo firma_;
  XmlElementPtr faktura_, fa_;
  std::vector<XmlElementPtr> wiersze_;
  Podmiot sprzedawca_, nabywca_, trzeci_;
  std::optional<Data> dataWystawienia_, dataDostawy_, dataOtrzymania_;
  std::optional<int> typ_;
  std::vector<std::string> uwagi_;
  std::string notatki_;
  Liczba suma_ = grosze(Liczba(0));
  std::optional<Liczba> zaplacono_;
  DokumentImportu d_;
};

// A foreign address's second line as its country writes it: the postal
// code first ("10115 Berlin", "D-10115 Berlin") or last ("London SW1A
// 1AA", a code of two parts), told by its digits; a line without one is
// the town alone.
void adresZagraniczny(const std::string& linia, std::string& kod, std::string& miasto) {
  std::vector<std::string> s;
  for (const auto& t : Podziel(AllTrim(linia), " "))
    if (!AllTrim(t).empty()) s.push_back(AllTrim(t));
  auto cyfra = [](const std::string& t) { return t.find_first_of("0123456789") != std::string::npos; };
  auto sklej = [&](size_t od, size_t doo) {
    std::string w;
    for (size_t i = od; i < doo; ++i) w += (w.empty() ? "" : " ") + s[i];
    return w;
  };
  if (s.size() < 2) {
    miasto = sklej(0, s.size());
  } else if (cyfra(s.front())) {
    kod = s.front();
    miasto = sklej(1, s.size());
  } else if (s.size() >= 3 && cyfra(s[s.size() - 1]) && cyfra(s[s.size() - 2])) {
    kod = s[s.size() - 2] + " " + s.back();
    miasto = sklej(0, s.size() - 2);
  } else if (cyfra(s.back())) {
    kod = s.back();
    miasto = sklej(0, s.size() - 1);
  } else {
    miasto = sklej(0, s.size());
  }
}

Podmiot Czytnik::podmiot(const std::string& p) const {
  Podmiot w;
  w.nazwa = wFakturze("/" + p + "/DaneIdentyfikacyjne/Nazwa");
  const std::string l1 = AllTrim(wFakturze("/" + p + "/Adres/AdresL1").value_or(""));
  const std::string l2 = AllTrim(wFakturze("/" + p + "/Adres/AdresL2").value_or(""));
  // No KodKraju is no country: the country service is not asked for a default.
  std::string kod = AllTrim(wFakturze("/" + p + "/Adres/KodKraju").value_or(""));
  w.kraj = kod.empty() ? std::string() : KodKraju::kraj(kod);
  if (!kod.empty() && !KodKraju::toPolska(kod) && !l2.empty()) {
    // Abroad the postal code is no Polish one: the second line gives it with the town.
    w.adres = l1;
    adresZagraniczny(l2, w.kod, w.miasto);
  } else {
    w.adres = AllTrim(wFakturze("/" + p + "/Adres/AdresL1").value_or("") + " " + wFakturze("/" + p + "/Adres/AdresL2").value_or(""));
    std::string kraj;
    WefoFormularz::parsujAdres(w.adres, w.kod, w.miasto, kraj);
  }
  if (p == "Podmiot1") {
    // The schemas carry the seller's VAT prefix in PrefiksPodatnika.
    w.prefiks = wFakturze("/Podmiot1/PrefiksPodatnika");
  } else {
    w.prefiks = wFakturze("/" + p + "/DaneIdentyfikacyjne/KodUE");
    if (!niepusty(w.prefiks)) w.prefiks = wFakturze("/" + p + "/DaneIdentyfikacyjne/KodKraju");
    // A foreign identifier (NrID) whose country the invoice leaves out is of the address's country.
    if (!niepusty(w.prefiks) && niepusty(wFakturze("/" + p + "/DaneIdentyfikacyjne/NrID")) && !kod.empty() && !KodKraju::toPolska(kod))
      w.prefiks = NIP::prefiksKraju(kod);
  }
  for (const char* e : {"NIP", "NrVatUE", "NrID"}) {
    w.nip = wFakturze("/" + p + "/DaneIdentyfikacyjne/" + e);
    if (niepusty(w.nip) || p == "Podmiot1") break;
  }
  return w;
}

ListaImportu Czytnik::czytaj(std::string_view numer, std::string_view dataPrzyjecia) {
  // 1. Options, nodes and the rate table come first.
  const OpcjeCzytnika opcje = opcjeWpisu();
  if (!f_.oXml) return {};
  faktura_ = f_.oXml->selectSingleNode("/Faktura");
  fa_ = f_.oXml->selectSingleNode("/Faktura/Fa");
  if (!faktura_ || !fa_) return {};
  sprawdzGrosze(*fa_);
  wiersze_ = f_.oXml->select("/Faktura/Fa/FaWiersz");

  // 2. System fields.
  if (!AllTrim(numer).empty()) dodaj("WEFO_REF", Wartosc(AllTrim(numer)));
  if (!AllTrim(dataPrzyjecia).empty()) {
    Data d = ParsujDate(dataPrzyjecia);
    dodaj("WEFO_DATA", d.pusta() ? Wartosc() : Wartosc(d));
  }
  const std::optional<std::string> waluta = wFa("/KodWaluty");

  // 3. Parties, number and dates.
  sprzedawca_ = podmiot("Podmiot1");
  nabywca_ = podmiot("Podmiot2");
  int rola = 0;
  if (fa3_) {
    trzeci_ = podmiot("Podmiot3");
    if (!trzeci_.nazwa) trzeci_.nazwa = std::string();
    rola = calkowita(Wartosc(wartosc(wFakturze("/Podmiot3/Rola"))), 0);
  }
  const std::optional<std::string> numerDok = wFa("/P_2");
  // An issue date the file gives but no calendar has is refused, named, not
  // staged as a document without its date.
  if (auto t = wFa("/P_1"); niepusty(t) && !WefoFormularz::parsujDate(AllTrim(*t)))
    throw BladDanych("Element P_1 podaje „" + AllTrim(*t) + "”, co nie jest datą RRRR-MM-DD.");
  dataWystawienia_ = WefoFormularz::parsujDate(wFa("/P_1").value_or(""));
  auto p6 = wFa("/P_6");
  dataDostawy_ = niepusty(p6) ? WefoFormularz::parsujDate(*p6) : dataWystawienia_;
  // An invoice of a period (P_6_Od, P_6_Do in OkresFa): the supply is done
  // with the period's last day (art. 19a ust. 3 ustawy o VAT).
  const auto okresOd = WefoFormularz::parsujDate(wFa("/OkresFa/P_6_Od").value_or(""));
  const auto okresDo = WefoFormularz::parsujDate(wFa("/OkresFa/P_6_Do").value_or(""));
  if (!niepusty(p6) && okresDo) {
    dataDostawy_ = okresDo;
    uwaga("Okres dostawy: " + (okresOd ? okresOd->dtoc() : std::string()) + " – " + okresDo->dtoc());
  }
  dataOtrzymania_ = dataDostawy_ ? dataDostawy_ : dataWystawienia_;

  // 4. A VAT group member or a local-government unit named in Podmiot3 is
  // the real party; the one the invoice names stays as the group's record.
  std::string grupa;
  if (rola == 7 || rola == 9) std::swap(sprzedawca_, trzeci_);
  if (rola == 8 || rola == 10) std::swap(nabywca_, trzeci_);
  if (rola == 7 || rola == 8) grupa = "JS_";
  if (rola == 9 || rola == 10) grupa = "GV_";

  // 5. Direction: the company is the seller. A company without a NIP sells
  // nothing by this test, so two empty numbers never make a sale.
  const std::string nipFirmy = NIP::normalizuj(firma_.nip, true);
  const bool sprzedaz = !nipFirmy.empty() && NIP::normalizuj(sprzedawca_.nip.value_or(""), true) == nipFirmy;
  // An invoice the company is no party to (neither seller nor buyer, nor a
  // party named further on) is no document of its books: said at once.
  if (!nipFirmy.empty() && !sprzedaz && NIP::normalizuj(nabywca_.nip.value_or(""), true) != nipFirmy) {
    bool strona = false;
    for (const auto& p3 : f_.oXml->select("/Faktura/Podmiot3")) {
      strona = strona || NIP::normalizuj(p3->selectValue("/DaneIdentyfikacyjne/NIP").value_or(""), true) == nipFirmy;
    }
    if (!strona) uwaga(UwagaFirmaNieJestStrona);
  }

  auto podmiotDoPar = [this](const std::string& przedrostek, const Podmiot& p) {
    dodaj(przedrostek + "NAZWA" + (przedrostek.empty() ? "_PEL" : ""), p.nazwa);
    dodaj(przedrostek + "NIP_KOD", p.prefiks);
    dodaj(przedrostek + "NIP", p.nip);
    dodaj(przedrostek + "ADRES", Wartosc(p.adres));
    dodaj(przedrostek + "KOD", Wartosc(p.kod));
    dodaj(przedrostek + "MIASTO", Wartosc(p.miasto));
    dodaj(przedrostek + "KRAJ", Wartosc(p.kraj));
  };
  podmiotDoPar("", sprzedaz ? nabywca_ : sprzedawca_);
  if (!grupa.empty()) podmiotDoPar(grupa, trzeci_);

  // 6. Document fields.
  dodaj("NUMER_DOK", numerDok);
  dodaj("DATA", dataWystawienia_);
  // A purchase's right to deduct arises no earlier than in the period the
  // invoice was received (art. 86 ust. 10b pkt 1 ustawy o VAT), and one
  // issued in the e-invoice system is received the day the system accepts
  // it (art. 106na ust. 3): the later of the issue date and that day, never
  // the earlier day of delivery.
  std::optional<Data> otrzymanie = dataOtrzymania_;
  if (!sprzedaz && dataWystawienia_) {
    otrzymanie = dataWystawienia_;
    const Data przyjecie = AllTrim(dataPrzyjecia).empty() ? Data() : ParsujDate(dataPrzyjecia);
    if (!przyjecie.pusta() && *otrzymanie < przyjecie) otrzymanie = przyjecie;
    // The system accepts no invoice before it is issued: a number dated
    // earlier belongs to another invoice or was mistyped, and its day is not taken.
    if (!przyjecie.pusta() && przyjecie < *dataWystawienia_)
      uwaga("Numer Wefo " + std::string(AllTrim(numer)) + " podaje dzień przyjęcia " + przyjecie.dtoc() +
            ", wcześniejszy niż data wystawienia faktury " + dataWystawienia_->dtoc() + " – datą otrzymania jest data wystawienia.");
  }
  dodaj("DATA_OTRZ", otrzymanie);
  dodaj("DATA_DOST", dataDostawy_);
  // A correction invoice (KOR, KOR_ZAL, KOR_ROZ) is an event of the day it was
  // issued, whatever delivery it names: revenue is corrected in that period
  // (art. 14 ust. 1m ustawy o PIT), not in the corrected sale's.
  const std::string rodzajFaktury = AllTrim(wFa("/RodzajFaktury").value_or(""));
  const bool korekta = rodzajFaktury.rfind("KOR", 0) == 0;
  // The kind tells an advance, which is no revenue or cost yet; the plain invoice needs no word.
  if (!rodzajFaktury.empty() && rodzajFaktury != "VAT") dodaj("RODZAJ_F", Wartosc(rodzajFaktury));
  if (korekta) {
    dodaj("KOREKTA", Wartosc(true));
    // The invoices corrected, by their number, day and number in the system:
    // first among the remarks, and every one whole in the notes.
    std::vector<std::string> opisy;
    for (const auto& d : fa_->select("/DaneFaKorygowanej")) {
      const std::string nr = AllTrim(d->selectTextValue("/NrFaKorygowanej")), wefo = AllTrim(d->selectTextValue("/NrKSeFFaKorygowanej"));
      const auto dzien = WefoFormularz::parsujDate(d->selectTextValue("/DataWystFaKorygowanej"));
      if (nr.empty() && wefo.empty()) continue;
      opisy.push_back(OpisFakturyKorygowanej(nr, dzien, wefo));
    }
    const OdwolaniaKorekty o = odwolaniaKorekty(opisy);
    if (!o.uwaga.empty()) uwaga(o.uwaga);
    notatki_ = o.notatki;
    if (!notatki_.empty()) dodaj("NOTATKI", Wartosc(notatki_));
  }
  dodaj("DATA_ZDAR", korekta && dataWystawienia_ ? dataWystawienia_ : dataDostawy_);
  dodaj("DATA_SPRZ", dataDostawy_);
  dodaj("WALUTA", waluta);
  if (Waluta::obca(waluta.value_or(""))) {
    // The rate of the last working day before the tax point, the delivery,
    // or before the issue when the invoice came first (art. 31a ust. 1 and 2
    // ustawy o VAT); without an issue date there is no such day. An invoice
    // that carries its own rate (the lines' KursWaluty, or the tax in złoty
    // of P_14_xW it was reckoned by) is entered at that rate.
    std::optional<KursWaluty> k;
    if (dataWystawienia_)
      k = Kursy::zDniaPoprzedzajacego(AllTrim(*waluta), dataDostawy_ ? std::min(*dataDostawy_, *dataWystawienia_) : *dataWystawienia_);
    std::optional<Liczba> kurs = kursFaktury(AllTrim(*waluta), k ? std::optional<Liczba>(k->kurs) : std::nullopt);
    if (!kurs && k) kurs = k->kurs;
    dodaj("KURS", kurs ? Wartosc(*kurs) : Wartosc());
  }

  // 7. Amounts.
  kwoty(numer);

  // 8. Annotations.
  const std::pair<const char*, const char*> adnotacje[] = {{"/Adnotacje/P_16", "Metoda kasowa"},
                                                           {"/Adnotacje/P_17", "Samofakturowanie"},
                                                           {"/Adnotacje/P_18", "Odwrotne obciążenie"},
                                                           {"/Adnotacje/P_18A", "Mechanizm Podzielonej Płatności"}};
  for (const auto& [sciezka, tekst] : adnotacje) {
    if (!WefoFormularz::parsujWybor2(wFa(sciezka).value_or(""))) continue;
    uwaga(tekst);
    if (std::string_view(sciezka) == "/Adnotacje/P_18A") typ(PoleTypuTransakcji::mechanizmPodzielonejPlatnosci());
  }
  if (typ_) dodaj("TYP_FAKT", Wartosc(*typ_));
  zaplata();
  uwagiINotatki();

  // 9. Payment, book column and register.
  platnosc();
  // The company's year as its settings have it (the accounting year's).
  int kolumna = 0;
  if (opcje.pkpir && !firma_.ryczalt)
    kolumna = FunkcjeKsiegowe::kolumnaKsiazki(sprzedaz ? opcje.kolumnaPrzychodu : opcje.kolumnaKosztu);
  dodaj("KOLUMNA", Wartosc(kolumna));
  int rejestr = 0;
  if (opcje.vat && firma_.podatnikVat) rejestr = sprzedaz ? 1 : 5;
  dodaj("REJESTR", Wartosc(rejestr));

  // 10. The amount not subject to tax as a document of its own, when the options ask for one.
  ListaImportu wynik;
  bool bezPierwszego = false;
  Liczba niePodlega = WartoscPola(d_, "NETTO_NP").liczbaLub(Liczba(0));
  if (opcje.niePodlega != 0 && !niePodlega.zero()) {
    // A copy of every pair: the pairs are shared arrays, and the two documents differ.
    DokumentImportu drugi;
    for (const auto& p : d_) drugi.push_back(Wartosc::tablica({p.tablica()[0], p.tablica()[1]}));
    for (auto& p : d_)  // every pair of the name, so that no later one brings the amount back
      if (p.tablica()[0].tekstLub("") == "NETTO_NP") p.tablica()[1] = Wartosc(Liczba(0).zeSkala(2));
    for (auto& p : drugi)
      if (p.tablica()[0].tekstLub("") == "NETTO_NP" || p.tablica()[0].tekstLub("") == "KWOTA") p.tablica()[1] = Wartosc(niePodlega);
    for (const char* pole : {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07", "NETTO03", "VAT03", "NETTO0", "NETTOZWOL",
                             "BEZODL", "VAT_BEZODL", "BRUTTO", "NETTO81", "VAT81", "NETTO82", "VAT82", "NETTO83", "VAT83", "NETTO84",
                             "VAT84", "BEZODL_P"}) {
      bool jest = false;
      for (auto& p : drugi)
        if (p.tablica()[0].tekstLub("") == pole) p.tablica()[1] = Wartosc(Liczba(0).zeSkala(2)), jest = true;
      if (!jest) drugi.push_back(Wartosc::tablica({Wartosc(pole), Wartosc(Liczba(0).zeSkala(2))}));
    }
    drugi.push_back(Wartosc::tablica({Wartosc("TYP_FAKT"), Wartosc(opcje.niePodlega)}));
    wynik.push_back(std::move(drugi));
    bezPierwszego = WartoscPola(d_, "KWOTA").liczbaLub(Liczba(0)) == niePodlega;
  }
  if (!bezPierwszego) wynik.push_back(std::move(d_));
  return wynik;
}

// The sums of the lines by rate. A line marked as the state before a
// correction counts against the state after it, so a correction that lists
// both states brings the difference.
void Czytnik::wierszeFaktury(std::vector<WierszStawki>& stawki, Liczba& niePodlega, Liczba& odwrotne, std::optional<Liczba>& zwolnione,
                             Liczba& zero, Liczba& marzy, bool marza) {
  zwolnione = grosze(Liczba(0));
  for (const auto& w : wiersze_) {
    const std::string s = w->selectValue("/P_12").value_or("");
    const bool przed = w->selectValue("/StanPrzed").value_or("") == "1";
    auto netto = w->selectValue("/P_11");
    Liczba kwota = wartosc(niepusty(netto) ? netto : w->selectValue("/P_11A"));
    if (przed) kwota = -kwota;
    const bool np = s.empty() || s == "np" || (fa3_ && (s == "np I" || s == "np II"));
    const bool zeroSpecjalne = fa3_ && (s == "0 WDT" || s == "0 EX" || s == "0 KR");
    if (marza && s.empty()) marzy += kwota;
    else if (np) niePodlega += kwota;
    else if (s == "oo") odwrotne += kwota;
    else if (s == "zw") *zwolnione += kwota;
    else if (ISALLDIGIT(s) || zeroSpecjalne) {
      Liczba stawka = wartosc(s);
      Liczba n = wartosc(netto), v = wartosc(w->selectValue("/P_11Vat"));
      if (przed) n = -n, v = -v;
      if (stawka.zero()) zero += n;
      for (auto& r : stawki)
        if (!r.stawka.zero() && r.stawka == stawka) r.netto += n, r.vat += v;
    }
    if (!fa3_) continue;
    if (s == "np II") typ_ = PoleTypuTransakcji::pozaTerytoriumKrajuArt100();
    else if (s == "0 WDT") typ_ = PoleTypuTransakcji::wewnatrzwspolnotowe();
    else if (s == "0 EX") typ_ = PoleTypuTransakcji::eksportTowarow();
    else if (s == "0 KR") typ_ = PoleTypuTransakcji::krajowa();
  }
}

void Czytnik::kwoty(std::string_view numer) {
  const Data dzien = dataWystawienia_.value_or(Data());
  // The header's rows: 23 %, 8 %, 5 % and the taxi lump sum of 4 % (P_13_4,
  // art. 114 ustawy o VAT). P_13_5 is the one-stop shop's, read below.
  std::vector<WierszStawki> stawki;
  for (int s : {23, 8, 5, 4})
    stawki.push_back({Liczba(s), StawkiVAT::FieldNettoNazwa(Liczba(s), dzien), StawkiVAT::FieldVatNazwa(Liczba(s), dzien), {}, {}});
  const std::string poleZero = StawkiVAT::poleNetto(0);

  const bool marza = WefoFormularz::parsujWybor1(wFa("/Adnotacje/PMarzy/P_PMarzy").value_or(""));
  const bool odwrotneObciazenie = WefoFormularz::parsujWybor2(wFa("/Adnotacje/P_18").value_or(""));
  const bool oss = niepusty(wFa("/P_13_5")) && !odwrotneObciazenie;
  auto kwota = [this](const char* s) -> std::optional<Liczba> {
    auto k = WefoFormularz::parsujKwote(Wartosc(wFa(s).value_or("")));
    return k ? std::optional<Liczba>(grosze(*k)) : std::nullopt;
  };
  const std::optional<Liczba> zeroKraj = kwota("/P_13_6_1"), zeroWdt = kwota("/P_13_6_2"), zeroEksport = kwota("/P_13_6_3");
  const bool zeroWNaglowku = niepusty(wFa("/P_13_6_1")) || niepusty(wFa("/P_13_6_2")) || niepusty(wFa("/P_13_6_3"));
  const Liczba razem = kwota("/P_15").value_or(Liczba(0));
  std::optional<Liczba> zwolnioneWiersze;
  Liczba zeroWiersze = grosze(Liczba(0));
  // The margin sale's sum (P_13_11) and the supplies not subject to tax are
  // staged in one field, NETTO_NP, whose pairs staging adds up: a margin
  // invoice writes that field once, in step 8 below, with both.
  Liczba marzaWierszy, niePodlegaRazem;
  bool sumaMarzyZWierszy = false;

  if (oss) {
    // The sum is staged whoever the buyer is; only a buyer in another state makes the sale one at a distance.
    if (nabywcaZagraniczny()) typ(PoleTypuTransakcji::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc());
    Liczba netto = kwota("/P_13_5").value_or(Liczba(0)), vat = kwota("/P_14_5").value_or(Liczba(0));
    // Tax rounded to the grosz rarely gives the rate exactly: the quotient
    // is compared at the two places that the states' rates are given with.
    Liczba stawka = netto.zero() ? Liczba(0) : Zaokraglij((vat * Liczba(100)).podziel(netto, 6), 2);
    const auto lista = StawkiVAT::dlaKraju(nabywca_.kraj, dataOtrzymania_.value_or(Data()));
    static const char* const kSufiksy[] = {"22", "07", "12", "03"};
    int n = -1;
    for (size_t i = 0; i < lista.size() && i < 4; ++i)
      if (lista[i] == stawka) n = static_cast<int>(i);
    if (n >= 0) {
      if (!netto.zero() || !vat.zero()) {
        suma_ += netto + vat;
        dodaj(std::string("NETTO") + kSufiksy[n], Wartosc(netto));
        dodaj(std::string("VAT") + kSufiksy[n], Wartosc(vat));
      }
    } else {
      suma_ += netto + vat;
      dodaj("NETTO22", Wartosc(netto));
      dodaj("VAT22", Wartosc(vat));
      uwaga(kSprawdzStawke);
    }
  } else if (zeroWdt && *zeroWdt == razem && nabywcaZagraniczny()) {
    // Only an invoice that states an intra-Community sum is such a supply:
    // a zero-value invoice is not one for want of every sum.
    typ(PoleTypuTransakcji::wewnatrzwspolnotowe());
  } else if (zeroEksport && *zeroEksport == razem && nabywcaZagraniczny()) {
    typ(PoleTypuTransakcji::eksportTowarow());
  } else {
    Liczba niePodlega, odwrotne;
    wierszeFaktury(stawki, niePodlega, odwrotne, zwolnioneWiersze, zeroWiersze, marzaWierszy, marza);
    sumaMarzyZWierszy = true;
    // A final invoice's lines are the whole order (art. 106f ust. 3 ustawy o
    // VAT): its sums are the header's alone, what is left after the
    // advances, nothing when they paid it all.
    if (const std::string r = AllTrim(wFa("/RodzajFaktury").value_or("")); r == "ROZ" || r == "KOR_ROZ") {
      for (auto& s : stawki) s.netto = s.vat = Liczba(0);
      niePodlega = odwrotne = marzaWierszy = Liczba(0);
      zwolnioneWiersze = zeroWiersze = grosze(Liczba(0));
      sumaMarzyZWierszy = false;
    }
    // The header's sums win over the lines'.
    for (size_t i = 0; i < stawki.size(); ++i) {
      std::string n = std::to_string(i + 1);
      if (auto t = wFa("/P_13_" + n)) {
        stawki[i].netto = wartosc(t);
        stawki[i].vat = wartosc(wFa("/P_14_" + n));
      }
    }
    // Outside the country (P_13_8), the services of art. 100 ust. 1 pkt 4
    // (P_13_9) and the domestic reverse charge (P_13_10) likewise.
    if (niepusty(wFa("/P_13_8")) || niepusty(wFa("/P_13_9")))
      niePodlega = kwota("/P_13_8").value_or(grosze(Liczba(0))) + kwota("/P_13_9").value_or(grosze(Liczba(0)));
    if (niepusty(wFa("/P_13_10"))) odwrotne = kwota("/P_13_10").value_or(grosze(Liczba(0)));
    // Both share the one field, as a margin sale does.
    if (const Liczba np = niePodlega + odwrotne; !np.zero()) {
      suma_ += np;
      if (marza) niePodlegaRazem = np;
      else dodaj("NETTO_NP", Wartosc(np));
    }
    for (const auto& r : stawki) {
      if (r.netto.zero() && r.vat.zero()) continue;
      suma_ += r.netto + r.vat;
      if (!r.poleNetto.empty()) dodaj(r.poleNetto, Wartosc(r.netto));
      if (!r.poleVat.empty()) dodaj(r.poleVat, Wartosc(r.vat));
    }
  }

  // Services to a taxpayer abroad under reverse charge (art. 100 ust. 1 pkt 4 ustawy o VAT).
  if (odwrotneObciazenie && nabywcaZagraniczny()) typ(PoleTypuTransakcji::pozaTerytoriumKrajuArt100());

  // GTU codes of the lines: of every invoice but a purchase known by its number (FA(3)).
  if (!fa3_ || AllTrim(numer).empty() || !Wefo::naPodstawieNumeruStwierdzamZeJestToZakup(AllTrim(numer))) {
    for (const auto& w : wiersze_) {
      std::string g = AllTrim(w->selectValue("/GTU").value_or(""));
      if (g.size() == 6 && g.starts_with("GTU_") && ISALLDIGIT(g.substr(4))) {
        int k = std::stoi(g.substr(4));
        if (k >= 1 && k <= 13) dodaj(g, Wartosc(true));
      }
    }
  }

  // Lump-sum columns by the lump-sum rate of the line's goods.
  if (firma_.ryczalt) {
    std::optional<std::vector<Liczba>> lista;
    for (const auto& w : wiersze_) {
      std::string nazwa = w->selectValue("/P_7").value_or("");
      if (AllTrim(nazwa).empty()) continue;
      Wartosc stawka;
      {
        KontekstZbioru kz;
        if (XQL("FROM TOWAR WHERE NAZWA={1}", {XDLFILL(Wartosc(nazwa), "TOWAR", "NAZWA")})) {
          if (PoleIstnieje("STAWKAR")) stawka = FieldGet("STAWKAR");
          XQLCLOSE();
        }
      }
      if (stawka.liczbaLub(Liczba(0)).zero()) continue;
      auto netto = w->selectValue("/P_11");
      Liczba k = wartosc(niepusty(netto) ? netto : w->selectValue("/P_11A"));
      if (w->selectValue("/StanPrzed").value_or("") == "1") k = -k;
      if (!lista) lista = StawkiRyczaltu::PobierzStawki();
      for (size_t i = 0; i < lista->size(); ++i)
        if ((*lista)[i] == stawka.liczbaLub(Liczba(0))) ADICTADDVALUE(d_, "K_" + std::to_string(7 + i), k);
    }
  }

  // 0 %: the header's three sums; the lines' 0 % only when the header has none.
  Liczba zero = grosze(zeroKraj.value_or(Liczba(0)) + zeroWdt.value_or(Liczba(0)) + zeroEksport.value_or(Liczba(0)));
  if (!zeroWNaglowku) zero = zeroWiersze;
  suma_ += zero;
  dodaj(poleZero, Wartosc(zero));

  // Exemption: the header's sum (on a correction the difference, 0 when
  // the exempt lines did not change), else the lines'. An invoice marked
  // exempt (P_19) that states no exempt sum at all has it in the rest of its
  // total, never again in what the other fields already hold.
  std::optional<Liczba> zwolnione = niepusty(wFa("/P_13_7")) ? kwota("/P_13_7") : zwolnioneWiersze;
  if (!niepusty(wFa("/P_13_7")) && WefoFormularz::parsujWybor1(wFa("/Adnotacje/Zwolnienie/P_19").value_or("")) &&
      (!zwolnione || zwolnione->zero()) && razem != suma_)
    zwolnione = razem - suma_;
  if (zwolnione) suma_ += *zwolnione;
  dodaj("NETTOZWOL", zwolnione ? Wartosc(*zwolnione) : Wartosc());

  // Margin scheme (art. 119 and 120 ustawy o VAT): the rest of the total is the margin's.
  if (WefoFormularz::parsujWybor1(wFa("/Adnotacje/PMarzy/P_PMarzy_2").value_or(""))) dodaj("MR_T", Wartosc(true));
  for (const char* s : {"/Adnotacje/PMarzy/P_PMarzy_3_1", "/Adnotacje/PMarzy/P_PMarzy_3_2", "/Adnotacje/PMarzy/P_PMarzy_3_3"})
    if (WefoFormularz::parsujWybor1(wFa(s).value_or(""))) {
      dodaj("MR_UZ", Wartosc(true));
      break;
    }
  // The margin sum is the header's (P_13_11), as every other sum of the
  // header wins over the lines'; else the lines without a rate; else the rest
  // of the total. Art. 119 and 120 ustawy o VAT tax the margin, which the
  // invoice does not state, and show no tax: the sum stands with the
  // supplies not subject to tax (NETTO_NP), marked MR_T or MR_UZ.
  if (marza) {
    Liczba sumaMarzy;
    if (auto k = kwota("/P_13_11")) sumaMarzy = *k;
    else if (sumaMarzyZWierszy && !marzaWierszy.zero()) sumaMarzy = grosze(marzaWierszy);
    else sumaMarzy = razem - suma_;
    suma_ += sumaMarzy;
    dodaj("NETTO_NP", Wartosc(grosze(niePodlegaRazem + sumaMarzy)));
  }
  dodaj("KWOTA", Wartosc(suma_.zero() ? razem : suma_));
}

std::optional<Liczba> Czytnik::kursFaktury(const std::string& waluta, const std::optional<Liczba>& tabeli) {
  // The rate the lines state, when they state one rate.
  std::optional<Liczba> zWierszy;
  bool jeden = true;
  for (const auto& w : wiersze_) {
    auto k = WefoFormularz::parsujKwote(Wartosc(w->selectValue("/KursWaluty").value_or("")));
    if (!k || k->znak() <= 0) continue;
    if (zWierszy && *zWierszy != *k) jeden = false;
    zWierszy = *k;
  }
  if (zWierszy && jeden) return zWierszy;
  // An advance invoice states the rate of its payment once.
  if (auto z = WefoFormularz::parsujKwote(Wartosc(wFa("/KursWalutyZ").value_or(""))); z && z->znak() > 0) return z;
  // The tax in złoty of each rate's group: the rate that gives every one of them.
  struct Grupa {
    Liczba vat, zl;
  };
  std::vector<Grupa> grupy;
  for (int i = 1; i <= 4; ++i) {
    auto vat = WefoFormularz::parsujKwote(Wartosc(wFa("/P_14_" + std::to_string(i)).value_or("")));
    auto zl = WefoFormularz::parsujKwote(Wartosc(wFa("/P_14_" + std::to_string(i) + "W").value_or("")));
    if (vat && zl && !vat->zero()) grupy.push_back({*vat, *zl});
  }
  if (grupy.empty()) return std::nullopt;
  auto daje = [&](const Liczba& kurs) {
    for (const auto& g : grupy)
      if (Kursy::przelicz(g.vat, kurs, waluta) != grosze(g.zl)) return false;
    return true;
  };
  if (tabeli && daje(*tabeli)) return tabeli;
  const Grupa& najwieksza = *std::max_element(grupy.begin(), grupy.end(), [](const Grupa& a, const Grupa& b) { return a.vat.abs() < b.vat.abs(); });
  const Liczba kurs = Zaokraglij(najwieksza.zl.podziel(najwieksza.vat, 8), 4);
  uwaga(daje(kurs) ? "Kurs waluty według kwot VAT w złotych z faktury: " + kurs.format(4, false, ',')
                   : "Kwoty VAT w złotych na fakturze nie wynikają z jednego kursu – proszę sprawdzić kurs");
  return kurs;
}

void Czytnik::zaplata() {
  // The amount is in the invoice's currency, as the entry's payment is.
  if (WefoFormularz::parsujWybor1(wFa("/Platnosc/Zaplacono").value_or(""))) {
    zaplacono_ = wartosc(wFa("/P_15"));
    if (auto d = WefoFormularz::parsujDate(wFa("/Platnosc/DataZaplaty").value_or(""))) uwaga("Zapłacono " + d->dtoc());
    return;
  }
  if (!WefoFormularz::parsujWybor1(wFa("/Platnosc/ZnacznikZaplatyCzesciowej").value_or(""))) return;
  Liczba kwota = grosze(Liczba(0));
  std::optional<Data> ostatnia;
  for (const auto& c : f_.oXml->select("/Faktura/Fa/Platnosc/ZaplataCzesciowa")) {
    kwota += wartosc(c->selectValue("/KwotaZaplatyCzesciowej"));
    auto d = WefoFormularz::parsujDate(c->selectValue("/DataZaplatyCzesciowej").value_or(""));
    if (d && (!ostatnia || *ostatnia < *d)) ostatnia = d;
  }
  zaplacono_ = kwota;
  uwaga("Zapłacono częściowo " + kwota.format(2, false, ',') + (ostatnia ? ", ostatnio " + ostatnia->dtoc() : std::string()));
}

void Czytnik::platnosc() {
  if (zaplacono_) dodaj("WARTOSC_Z", Wartosc(*zaplacono_));
  auto termin = WefoFormularz::parsujDate(wFa("/Platnosc/TerminPlatnosci/Termin").value_or(""));
  if (termin) dodaj("TERMIN_P", Wartosc(*termin));
  auto forma = wFa("/Platnosc/FormaPlatnosci");
  if (niepusty(forma)) {
    static const char* const kFormy[] = {"gotówka", "karta", "bon", "czek", "kredyt", "przelew", "mobilna"};
    Liczba n = wartosc(forma);
    if (n.calkowitaWartosc() && n >= Liczba(1) && n <= Liczba(7)) dodaj("FORMA_P", Wartosc(std::string(kFormy[n.calkowita() - 1])));
    else if (WefoFormularz::parsujWybor1(wFa("/Platnosc/PlatnoscInna").value_or(""))) dodaj("FORMA_P", wFa("/Platnosc/OpisPlatnosci"));
  } else if (!fa3_) {
    // FA(2) describes the term in words; the description stands for the form.
    auto opis = wFa("/Platnosc/TerminPlatnosci/TerminOpis");
    if (opis && !opis->empty()) dodaj("FORMA_P", Wartosc(*opis));
  }
}

}  // namespace

ListaImportu CzytajFakture(const WefoFormularz& f, SchematCzytnika schemat, std::string_view numer, std::string_view dataPrzyjecia) {
  return Czytnik(f, schemat).czytaj(numer, dataPrzyjecia);
}

std::string OpisFakturyKorygowanej(const std::string& numer, const std::optional<Data>& dzien, const std::string& numerWefo) {
  const std::string nr = AllTrim(numer), wefo = AllTrim(numerWefo);
  return "Korekta faktury " + (nr.empty() ? wefo : nr) + (dzien && !dzien->pusta() ? " z dnia " + dzien->dtoc() : std::string()) +
         (!nr.empty() && !wefo.empty() ? ", numer Wefo " + wefo : std::string());
}

OdwolaniaKorekty odwolaniaKorekty(const std::vector<std::string>& opisy) {
  OdwolaniaKorekty o;
  for (const auto& t : opisy) o.notatki += (o.notatki.empty() ? "" : "\n") + t;
  if (opisy.size() == 1) o.uwaga = opisy.front();
  else if (opisy.size() > 1)
    o.uwaga = "Korekta zbiorcza " + std::to_string(opisy.size()) + " faktur, wymienionych w notatkach";
  return o;
}

Wartosc WartoscPola(const DokumentImportu& d, std::string_view nazwa) {
  Wartosc w;
  for (const auto& p : d)
    if (p.jestTablica() && p.tablica().size() >= 2 && RownyBezWielkosci(p.tablica()[0].tekstLub(""), nazwa)) w = p.tablica()[1];
  return w;
}

std::string OpisImportu(const ListaImportu& lista) {
  std::string w;
  for (size_t i = 0; i < lista.size(); ++i) {
    if (lista.size() > 1) w += (i ? "\n" : "") + std::string("Dokument ") + std::to_string(i + 1) + " z " + std::to_string(lista.size()) + "\n";
    for (const auto& p : lista[i]) {
      if (!p.jestTablica() || p.tablica().size() < 2 || p.tablica()[1].nil()) continue;
      const Wartosc& v = p.tablica()[1];
      std::string t = v.jestData()       ? v.dataLub().dtoc()
                      : v.jestLogiczna() ? (v.logicznaLub(false) ? "tak" : "nie")
                      : v.jestLiczba()   ? v.liczbaLub(Liczba(0)).tekst()
                                         : v.tekstLub("");
      w += p.tablica()[0].tekstLub("") + " = " + t + "\n";
    }
  }
  return w;
}
