#include "FA_VAT.h"

#include "FA_VATPrzebieg.h"
#include "FA_VAT_1.h"
#include "FA_VAT_2.h"
#include "FA_VAT_3.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Odmiana.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/krypto/Krypto.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Tekst.h"
#include "platform/runtime/Zegar.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "wefo/Wefo.h"

using namespace fa;

namespace {
const char kNazwaSystemu[] = "Księgi";

// A uid names the kept build: letters, digits and "-" only.
bool dobryUid(std::string_view u) {
  if (u.empty() || u.size() > 64) return false;
  for (char z : u)
    if (!((z >= '0' && z <= '9') || (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || z == '-')) return false;
  return true;
}
}  // namespace

fa::Flagi fa::flagiDokumentu(int typ, std::string_view prefiks) {
  Flagi f;
  f.art100 = FunkcjeMagazynu::pozaTerytoriumKrajuArt100(typ, prefiks);
  f.pozaKrajem = FunkcjeMagazynu::pozaTerytoriumKraju(typ) && !f.art100;
  f.odwrotne = FunkcjeMagazynu::odwrotneObciazenie(typ, 1);
  f.wdt = FunkcjeMagazynu::wewnatrzwspolnotowaDostawaTowarow(typ);
  f.eksport = FunkcjeMagazynu::eksportTowarow(typ);
  f.krajowa = FunkcjeMagazynu::ktorakolwiekKrajowa(typ);
  f.oss = FunkcjeMagazynu::OSS(typ);
  return f;
}

std::string fa::nazwa(std::string_view n) { return WefoFormularz::formatujTekst(AllTrim(StrTran(n, "#", "\r\n"))); }

void fa::zapiszIdentyfikator(XmlElement& dane, const Identyfikator& i) {
  if (i.zIdWew && !i.idWew.empty()) {
    dane.addChild("IDWew", WefoFormularz::formatujTekst(i.idWew));
  } else if (i.nip.empty() && i.zPesel && !i.pesel.empty()) {
    dane.addChild("KodKraju", "PL");
    dane.addChild("NrID", WefoFormularz::formatujTekst(i.pesel));
  } else if (i.nip.empty()) {
    dane.addChild("BrakID", WefoFormularz::formatujWybor1(true));
  } else if (i.prefiks.empty() || i.prefiks == "PL") {
    dane.addChild("NIP", WefoFormularz::formatujNip(i.nip));
  } else if (KodKraju::uniaEuropejska(i.prefiks)) {
    dane.addChild("KodUE", WefoFormularz::formatujTekst(i.prefiks));
    dane.addChild("NrVatUE", WefoFormularz::formatujNip(i.nip));
  } else {
    dane.addChild("KodKraju", WefoFormularz::formatujTekst(i.prefiks));
    dane.addChild("NrID", WefoFormularz::formatujTekst(i.nip));
  }
}

FA_VAT::FA_VAT(int rok, std::string symbol, int miesiac, int numer)
    : nRok(rok), cSymbol(symbol.empty() ? std::string() : SymbolDokumentu(symbol)), nMiesiac(miesiac), nNumer(numer) {
  if (nRok != 0 && !cSymbol.empty()) {
    KontekstZbioru kz;
    if (XQL(kZapytanieNaglowka, {Wartosc(nRok), Wartosc(cSymbol), Wartosc(nMiesiac), Wartosc(nNumer)})) {
      cWefoRef = pole("WEFO_REF");
      cWefoHash = pole("WEFO_HASH");
      std::string uid = pole("UID");
      if (dobryUid(uid)) cUid_ = uid;
      XQLCLOSE();
    }
  }
}

FA_VAT::~FA_VAT() = default;

std::string FA_VAT::obliczHash(std::string_view tekst) {
  if (tekst.empty()) return {};
  return AllTrim(krypto::Base64(krypto::Sha256(tekst)));
}

void FA_VAT::dodajAdres(XmlElement& adres, std::string_view kraj, std::string_view ulica, std::string_view nrDomu,
                        std::string_view nrLokalu, std::string_view miasto, std::string_view kod) {
  adres.addChild("KodKraju", formatujKraj(kraj));
  std::string l1 = KontrahentDokumentu::zbudujAdres(ulica, nrDomu, nrLokalu);
  std::string l2 = KontrahentDokumentu::zbudujAdres({}, {}, {}, kod, miasto);
  if (AllTrim(l1).empty()) l1 = "Brak";
  adres.addChild("AdresL1", formatujTekst512(l1));
  if (!AllTrim(l2).empty()) adres.addChild("AdresL2", formatujTekst512(l2));
}

void FA_VAT::rola(XmlElement& podmiot, std::string_view r, const Liczba& udzial) {
  static const std::vector<std::pair<std::string_view, const char*>> kRole = {
      {"faktor", "1"},       {"odbiorca", "2"},     {"pierwotny", "3"},    {"nabywca", "4"},      {"wystawca", "5"},  {"płatnik", "6"},
      {"JST wystawca", "7"}, {"JST odbiorca", "8"}, {"CGV wystawca", "9"}, {"CGV odbiorca", "10"}, {"pracownik", "11"},
  };
  for (int i = 0; i < liczbaRol() && i < static_cast<int>(kRole.size()); ++i) {
    const auto& [tekst, kod] = kRole[static_cast<size_t>(i)];
    if (tekst != r) continue;
    podmiot.addChild("Rola", kod);
    if (tekst == "nabywca") podmiot.addChild("Udzial", Zaokraglij(udzial, 2).format(2, false, '.'));
    return;
  }
  podmiot.addChild("RolaInna", formatujWybor1(true));
  podmiot.addChild("OpisRoli", r);
}

// ---------------------------------------------------------------- frame and header

void FA_VAT::wypelnijXml() {
  KontekstZbioru wejscie;
  bledyTresci_.clear();
  uwagiTresci_.clear();
  p_ = std::make_unique<Przebieg>();
  struct Koniec {
    std::unique_ptr<Przebieg>& p;
    ~Koniec() { p.reset(); }
  } koniec{p_};
  Przebieg& p = *p_;
  p.cMarzaBiuraPodrozy = PoleTypuFaktury::pobierzWartosc("Procedura marży dla biur podróży");
  p.cMarzaDzielaSztuki = PoleTypuFaktury::pobierzWartosc("Procedura marży - dzieła sztuki");
  p.cMarzaKolekcjonerskie = PoleTypuFaktury::pobierzWartosc("Procedura marży - przedmioty kolekcjonerskie i antyki");
  p.cMarzaUzywane = PoleTypuFaktury::pobierzWartosc("Procedura marży - towary używane");

  p.oFaktura = oXml->getRootElement()->addChild("Faktura");
  p.oFaktura->setAtribute("xmlns", nameSpace);
  naglowek();

  if (!XQL(kZapytanieNaglowka, {Wartosc(nRok), Wartosc(cSymbol), Wartosc(nMiesiac), Wartosc(nNumer)})) return;
  p.cWalutaZapisana = FieldGet("WALUTA").tekstLub("");
  p.cWaluta = p.cWalutaZapisana;
  p.cNazwaSkr = pole("NAZWA_SKR");
  p.cNazwaPelna = KontrahentDokumentu::nazwaPelna();
  p.cUlica = KontrahentDokumentu::ulica();
  p.cMiejscowosc = KontrahentDokumentu::miejscowosc();
  p.cKod = KontrahentDokumentu::kod();
  p.cKraj = KontrahentDokumentu::kraj();
  p.cNip = pole("NIP");
  p.cNipKod = pole("NIP_KOD");
  p.cEoriDokumentu = pole("EORI");
  p.cNumerFaktury = FunkcjeMagazynu::numerFaktury(pole("FAKTURA"), pole("SYMBOL"), pole("FAKTURA_DN"));
  p.dDataFaktury = data("DATA_FAKT");
  p.dDataDostawy = data("DATA_DOST");
  p.lWOsFiz = logiczne("W_OS_FIZ");
  p.nTypFakt = FieldGet("TYP_FAKT").calkowitaLub(0);
  p.lCenaBrutto = logiczne("CENA_BRT");
  p.nKurs = liczba("KURS");
  p.cFakturaK = pole("FAKTURA_K");
  p.cNrZamK = pole("NR_ZAM_K");
  p.cPodstawaZwolnienia = pole("PODZWO_F");
  p.nRodzajPodstawyZwolnienia = FieldGet("PODZWO_T").calkowitaLub(0);
  p.cFakturaT = pole("FAKTURAT");
  p.dTermin = data("TERMIN");
  p.nKRok = calkowita("KROK");
  p.cKSymbol = FieldGet("KSYMBOL").tekstLub("");
  p.nKMiesiac = calkowita("KMIESIAC");
  p.nKNumer = calkowita("KNUMER");
  p.cParagon = pole("PARAGON");
  p.cWefoEx = PoleIstnieje("WEFO_EX") ? FieldGet("WEFO_EX").tekstLub("") : "";
  p.cZaplata = PoleIstnieje("ZAPLATA") ? FieldGet("ZAPLATA").tekstLub("") : "";
  p.nTypKorekty = calkowita("TYP_KOR");
  p.cKonto = pole("KONTO");
  p.cVokKonto = pole("VOK_KONTO");
  p.cTransport = pole("TRANSPORT");
  // The buyer's name and address may be left out of an invoice of at most
  // 450 zł (art. 106e ust. 5 pkt 3 ustawy o VAT): such an invoice is of its
  // own kind. A correction, an advance and a final invoice keep theirs.
  const bool bezNazwyLubAdresu = AllTrim(p.cNazwaPelna).empty() || AllTrim(p.cUlica).empty();
  if (bezNazwyLubAdresu && cSymbol == "FA " && !FunkcjeMagazynu::samofakturowanie() &&
      FakturySprzedazy::uproszczona(FunkcjeRozliczenia::wartoscRozrachunkuWWalucie(), p.cWalutaZapisana, p.nKurs))
    p.lUproszczona = !FunkcjeMagazynu::fakturaKoncowa();
  for (const std::string* k : {&p.cMarzaBiuraPodrozy, &p.cMarzaDzielaSztuki, &p.cMarzaKolekcjonerskie, &p.cMarzaUzywane})
    if (!AllTrim(*k).empty() && AllTrim(*k) == p.cFakturaT) p.lMarza = true;
  p.lSamofakturowanie = FunkcjeMagazynu::samofakturowanie();
  if (Waluta::krajowa(p.cWaluta)) p.cWaluta = "PLN";
  else if (std::string w = AllTrim(p.cWaluta); w == "\xD5" || w == "€") p.cWaluta = "EUR";

  if (auto k = KartotekaKlientow::pola(p.cNazwaSkr, {"TP", "PESEL", "EORI", "GRUPA_VAT", "JST", "UMOWA_NR", "UMOWA_D", "ID_WEW",
                                                     "KORESPOND", "K_KRAJ", "K_ADRES", "K_MIASTO", "K_KOD"})) {
    p.lTP = (*k)["TP"].logicznaLub(false);
    p.cPesel = k->tekst("PESEL");
    p.cEori = k->tekst("EORI");
    p.cGrupaVat = k->tekst("GRUPA_VAT");
    p.cJst = k->tekst("JST");
    p.cUmowaNr = k->tekst("UMOWA_NR");
    p.dUmowaData = (*k)["UMOWA_D"].dataLub();
    p.cIdWew = k->tekst("ID_WEW");
    p.lKorespond = (*k)["KORESPOND"].logicznaLub(false);
    p.adresKoresp = {k->tekst("K_KRAJ"), k->tekst("K_ADRES"), k->tekst("K_MIASTO"), k->tekst("K_KOD")};
  }
  p.nObszarDokumentu = WybranyObszar();
  if (p.lWOsFiz) {
    OTWORZZBIOR("WSPOLNIK");
    DbGoTop();
    if (!Eof()) {
      p.cImie = pole("IMIE");
      p.cNazwisko = pole("NAZWISKO");
    }
    ZamknijZbior();
    WybierzObszar(p.nObszarDokumentu);
  }
  {
    KontekstZbioru kz;
    for (bool b = XQL(kZapytanieWierszy, klucz(nRok, cSymbol, nMiesiac, nNumer)); b; b = XQLNEXT()) {
      p.kodyStawek.insert(calkowita("STAWKAVAT"));
      if (!pole("NAZWA_RZ").empty() || !liczba("ILOSC_RZ").zero() || !liczba("CENA_RZ").zero()) p.kodyStawek.insert(calkowita("STAWKA_RZ"));
    }
  }
  WybierzObszar(p.nObszarDokumentu);

  podmiot1();
  podmiot2();
  podmioty3();
  fa();
  adnotacje();
  rodzajFaktury();
  korekta();
  opisy();
  zaliczki();
  wiersze();
  platnosc();
  warunkiTransakcji();
  zamowienie();
  stopka();
  if (sprawdzanieSum()) sprawdzSumy();
  WybierzObszar(p.nObszarDokumentu);
  XQLCLOSE();
}

std::string FA_VAT::uwagiTresci() const {
  std::string w;
  for (const auto& b : uwagiTresci_) w += (w.empty() ? "" : ". ") + b;
  return w;
}

std::string FA_VAT::bladTresci() const {
  std::string w;
  for (const auto& b : bledyTresci_) w += (w.empty() ? "" : ". ") + b;
  return w;
}

// Every line lands in one field of the sums by rate, so the fields together
// make the total due; an invoice whose fields do not is not sent.
void FA_VAT::sprawdzSumy() {
  Przebieg& p = *p_;
  if (!p.oFa) return;
  Liczba suma;
  for (const auto& e : p.oFa->getChildList()) {
    const std::string n = e->nazwaLokalna();
    const bool pole = ZaczynaSieOd(n, "P_13_") || (ZaczynaSieOd(n, "P_14_") && n.back() != 'W');
    if (pole) suma += parsujKwote(Wartosc(e->getValue())).value_or(Liczba(0));
  }
  const Liczba razem = parsujKwote(Wartosc(p.oFa->selectTextValue("/P_15"))).value_or(Liczba(0));
  if (suma != razem)
    zglosBladTresci("Suma kwot według stawek (pola P_13 i P_14: " + formatujKwote(suma) + ") nie jest równa kwocie należności ogółem (P_15: " +
                    formatujKwote(razem) + ")");
}

void FA_VAT::naglowek() {
  auto n = p_->oFaktura->addChild("Naglowek");
  n->addChild("KodFormularza", kodFormularza)->setAtribute("kodSystemowy", kodSystemowy).setAtribute("wersjaSchemy", wersjaSchemy);
  n->addChild("WariantFormularza", wariantFormularza.jestTekst() ? wariantFormularza.tekstLub("") : StrTrim(wariantFormularza));
  n->addChild("DataWytworzeniaFa", czasWytworzenia());
  std::string wersja;
  if (auto app = Host().obiekt("oApp"); app && app->rozumie("cNumerWersji")) wersja = AllTrim(app->wyslij("cNumerWersji").tekstLub(""));
  n->addChild("SystemInfo", wersja.empty() ? std::string(kNazwaSystemu) : std::string(kNazwaSystemu) + " " + wersja);
}

// ---------------------------------------------------------------- seller and buyer

// The e-mail and the first telephone share the first DaneKontaktowe, each
// further number has its own, three at most.
void fa::daneKontaktowe(XmlElement& podmiot) {
  auto ustawienia = UstawieniaDrukuFaktur::MagDrukUstawieniaGlowne();
  XmlElementPtr dane;
  std::string email = pole("EMAIL"), telefon = pole("TELEFON");
  if (ustawienia.lFakturaDrukujEMailWNaglowku && !email.empty()) {
    dane = podmiot.addChild("DaneKontaktowe");
    dane->addChild("Email", WefoFormularz::formatujTekst(email));
  }
  if (!ustawienia.lFakturaDrukujTelefonWNaglowku || telefon.empty()) return;
  auto numery = Podziel(StrTran(telefon, ",", ";"), ";");
  for (size_t i = 0; i < numery.size(); ++i) {
    if (AllTrim(numery[i]).empty()) continue;
    if (!(i == 0 && dane)) dane = podmiot.addChild("DaneKontaktowe");
    dane->addChild("Telefon", WefoFormularz::formatujTekst(numery[i]));
    if (podmiot.select("/DaneKontaktowe").size() >= 3) break;
  }
}

// ---------------------------------------------------------------- annotations

void FA_VAT::adnotacje() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  auto a = p.oFa->addChild("Adnotacje");
  a->addChild("P_16", formatujWybor2(FunkcjeKsiegowe::metodaKasowa()));
  a->addChild("P_17", formatujWybor2(p.lSamofakturowanie));
  // "Odwrotne obciążenie" (art. 106e ust. 1 pkt 18 ustawy o VAT): wherever
  // the buyer accounts for the tax, the domestic reverse charge and the
  // services of art. 100 ust. 1 pkt 4 alike.
  const bool odwrotne =
      FunkcjeMagazynu::odwrotneObciazenie(p.nTypFakt, 1) || FunkcjeMagazynu::pozaTerytoriumKrajuArt100(p.nTypFakt, p.cNipKod);
  a->addChild("P_18", formatujWybor2(odwrotne));
  a->addChild("P_18A", formatujWybor2(FunkcjeMagazynu::MechanizmPodzielonejPlatnosci(p.nTypFakt)));
  auto z = a->addChild("Zwolnienie");
  // An exempt supply is one at the exempt rate; it states its legal basis
  // (art. 106e ust. 1 pkt 19 ustawy o VAT).
  if (p.kodyStawek.count(StawkiVAT::Zwolnione)) {
    z->addChild("P_19", formatujWybor1(true));
    static const char* kPodstawy[] = {"P_19A", "P_19B", "P_19C"};
    const int rodzaj = p.nRodzajPodstawyZwolnienia >= 0 && p.nRodzajPodstawyZwolnienia <= 2 ? p.nRodzajPodstawyZwolnienia : 0;
    if (p.cPodstawaZwolnienia.empty())
      zglosBladTresci(std::string(kBrakPodstawyZwolnienia));
    else
      z->addChild(kPodstawy[rodzaj], formatujTekst(p.cPodstawaZwolnienia));
  } else {
    z->addChild("P_19N", formatujWybor1(true));
  }
  a->addChild("NoweSrodkiTransportu")->addChild("P_22N", formatujWybor1(true));
  a->addChild("P_23", formatujWybor2(false));
  auto m = a->addChild("PMarzy");
  if (!p.lMarza) {
    m->addChild("P_PMarzyN", formatujWybor1(true));
    return;
  }
  m->addChild("P_PMarzy", formatujWybor2(true));
  rodzajMarzy(*m);
}

void FA_VAT::rodzajMarzy(XmlElement& marza) const {
  const Przebieg& p = *p_;
  const std::pair<const std::string*, const char*> rodzaje[] = {{&p.cMarzaBiuraPodrozy, "P_PMarzy_2"},
                                                                {&p.cMarzaUzywane, "P_PMarzy_3_1"},
                                                                {&p.cMarzaDzielaSztuki, "P_PMarzy_3_2"},
                                                                {&p.cMarzaKolekcjonerskie, "P_PMarzy_3_3"}};
  for (const auto& [kod, element] : rodzaje)
    if (AllTrim(*kod) == p.cFakturaT) {
      marza.addChild(element, formatujWybor1(true));
      break;
    }
}


// ---------------------------------------------------------------- parties as the schemas share them

// The company as the seller (the current row is FIRMA's). The schema allows
// only "PL" as a Polish taxpayer's prefix, and names a natural person by
// one name; the correspondence address is the company's own line, whole.
void FA_VAT::firmaSprzedawca(XmlElement& e) {
  Przebieg& p = *p_;
  if (FunkcjeMagazynu::wymaganyKodPL(p.nTypFakt)) e.addChild("PrefiksPodatnika", "PL");
  if (!pole("EORI").empty()) e.addChild("NrEORI", formatujTekst(pole("EORI")));
  auto dane = e.addChild("DaneIdentyfikacyjne");
  dane->addChild("NIP", formatujNip(pole("NIP")));
  dane->addChild("Nazwa", formatujTekst(p.lWOsFiz ? AllTrim(p.cImie) + " " + AllTrim(p.cNazwisko) : pole("NAZWAPELNA")));
  // The seller's address is one of the data every invoice states (art. 106e
  // ust. 1 pkt 3 ustawy o VAT): an invoice without it is not made at all.
  std::vector<std::string> brak;
  if (pole("ULICA").empty() && pole("NRDOMU").empty()) brak.push_back("ulica i numer domu (ULICA, NRDOMU)");
  if (pole("MIEJSCOWOS").empty()) brak.push_back("miejscowość (MIEJSCOWOS)");
  if (pole("KOD").empty() && KodKraju::toPolska(pole("KRAJ"))) brak.push_back("kod pocztowy (KOD)");
  if (!brak.empty()) {
    std::string lista;
    for (size_t i = 0; i < brak.size(); ++i) lista += (i ? ", " : "") + brak[i];
    zglosBladTresci("W danych firmy brakuje adresu sprzedawcy: " + lista +
                    ". Uzupełnij je w oknie Firma → Dane firmy… (w wierszu poleceń: ksiegowosc firma zmien POLE=wartość)");
  }
  dodajAdres(*e.addChild("Adres"), pole("KRAJ"), pole("ULICA"), pole("NRDOMU"), pole("NRLOKALU"), pole("MIEJSCOWOS"), pole("KOD"));
  if (!pole("ADRES_KOR").empty()) dodajAdres(*e.addChild("AdresKoresp"), "Polska", pole("ADRES_KOR"));
  daneKontaktowe(e);
}

// The document's partner as the buyer.
void FA_VAT::nabywca(XmlElement& e) {
  Przebieg& p = *p_;
  if (!p.cEori.empty()) e.addChild("NrEORI", formatujTekst(p.cEori));
  auto dane = e.addChild("DaneIdentyfikacyjne");
  zapiszIdentyfikator(*dane, {.nip = p.cNip, .prefiks = p.cNipKod, .pesel = p.cPesel, .zPesel = true});
  // The buyer's name and address (art. 106e ust. 1 pkt 3 ustawy o VAT), left
  // out only where the simplified invoice allows, and never invented.
  if (!AllTrim(p.cNazwaPelna).empty()) dane->addChild("Nazwa", formatujTekst(p.cNazwaPelna));
  else if (!p.lUproszczona)
    zglosBladTresci("Nabywca " + AllTrim(p.cNazwaSkr) + " nie ma nazwy: podaj ją na karcie kontrahenta (bez nazwy i adresu nabywcy można "
                    "wystawić tylko fakturę na kwotę do 450 zł, art. 106e ust. 5 pkt 3 ustawy o VAT)");
  if (!p.lUproszczona) {
    dodajAdres(*e.addChild("Adres"), p.cKraj, p.cUlica, {}, {}, p.cMiejscowosc, p.cKod);
  } else if (!AllTrim(p.cUlica).empty() || !AllTrim(p.cMiejscowosc).empty()) {
    // What there is of the address, its first line never a placeholder.
    auto a = e.addChild("Adres");
    const std::string l2 = KontrahentDokumentu::zbudujAdres({}, {}, {}, p.cKod, p.cMiejscowosc);
    a->addChild("KodKraju", formatujKraj(p.cKraj));
    a->addChild("AdresL1", formatujTekst512(AllTrim(p.cUlica).empty() ? l2 : p.cUlica));
    if (!AllTrim(p.cUlica).empty() && !AllTrim(l2).empty()) a->addChild("AdresL2", formatujTekst512(l2));
  }
  if (p.lKorespond) {
    const AdresKarty& a = p.adresKoresp;
    dodajAdres(*e.addChild("AdresKoresp"), a.kraj, a.ulica, {}, {}, a.miasto, a.kod);
  }
}

void FA_VAT::podmiotyDokumentu() {
  Przebieg& p = *p_;
  // The parties the document names itself.
  struct Wiersz {
    std::string nazwaSkr, idWew, nip, nipKod, pesel, nazwaPel, kraj, adres, miasto, kod, rola;
    Liczba udzial;
  };
  std::vector<Wiersz> wiersze;
  for (bool b = XQL("FROM OBROTYP WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                    {Wartosc(nRok), Wartosc(cSymbol), Wartosc(nMiesiac), Wartosc(nNumer)});
       b; b = XQLNEXT())
    wiersze.push_back({pole("NAZWA_SKR"), pole("ID_WEW"), pole("NIP"), pole("NIP_KOD"), pole("PESEL"), pole("NAZWA_PEL"), pole("KRAJ"),
                       pole("ADRES"), pole("MIASTO"), pole("KOD"), pole("ROLA"), liczba("UDZIAL")});
  if (!wiersze.empty()) XQLCLOSE();
  WybierzObszar(p.nObszarDokumentu);
  for (const Wiersz& w : wiersze) {
    auto e = p.oFaktura->addChild("Podmiot3");
    std::string eori, peselKarty;
    if (auto k = KartotekaKlientow::pola(w.nazwaSkr, {"EORI", "PESEL"})) {
      eori = k->tekst("EORI");
      peselKarty = k->tekst("PESEL");
    }
    WybierzObszar(p.nObszarDokumentu);
    if (!eori.empty()) e->addChild("NrEORI", formatujTekst(eori));
    auto dane = e->addChild("DaneIdentyfikacyjne");
    // The PESEL that decides the identifier is the one written: the row's, else its card's.
    std::string pesel = w.pesel.empty() ? peselKarty : w.pesel;
    zapiszIdentyfikator(*dane, {.idWew = w.idWew, .nip = w.nip, .prefiks = w.nipKod, .pesel = pesel, .zIdWew = true, .zPesel = true});
    dane->addChild("Nazwa", nazwa(w.nazwaPel));
    dodajAdres(*e->addChild("Adres"), w.kraj, w.adres, {}, {}, w.miasto, w.kod);
    rola(*e, w.rola, w.udzial);
  }
}

// ---------------------------------------------------------------- invoice data and sums by rate

namespace {
// Under the one-stop shop the rate slots hold the rates of the buyer's
// state: those sales are stated once, in P_13_5, never again by the Polish rates.
const std::vector<int> kKodyOss = {22, 12, 7, 3, 0};
}  // namespace

void FA_VAT::poczatekFa() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  p.oFa = p.oFaktura->addChild("Fa");
  XmlElement& fa = *p.oFa;
  fa.addChild("KodWaluty", p.cWaluta);
  fa.addChild("P_1", formatujDate(p.dDataFaktury));
  fa.addChild("P_2", formatujTekst(p.cNumerFaktury));
  if (cSymbol == "WZ " || cSymbol == "KWZ") fa.addChild("WZ", formatujTekst(FunkcjeMagazynu::numerDokumentu()));
  if (!p.dDataDostawy.pusta() && p.dDataDostawy != p.dDataFaktury) fa.addChild("P_6", formatujDate(p.dDataDostawy));
}

// Basic 23/22%, first reduced 8/7%, second reduced 5% and the taxi lump sum
// of 4% (art. 114 ustawy o VAT), whatever the transaction type:
// reverse-charge sales have their own field, P_13_10. Within a group the
// rates are added, and its VAT is its gross less its net.
void FA_VAT::sumyGrup(bool oss) {
  Przebieg& p = *p_;
  XmlElement& fa = *p.oFa;
  auto netto = [&](int kod) { return FunkcjeMagazynu::wartoscDokumentu(nRok, cSymbol, nMiesiac, nNumer, false, true, kod); };
  auto brutto = [&](int kod) { return FunkcjeMagazynu::wartoscDokumentu(nRok, cSymbol, nMiesiac, nNumer, true, true, kod); };
  auto wOss = [&](int kod) { return oss && std::find(kKodyOss.begin(), kKodyOss.end(), kod) != kKodyOss.end(); };
  struct Grupa {
    Liczba netto, vat;
  };
  auto grupa = [&](std::vector<int> kody) {
    Grupa g;
    Liczba b;
    std::vector<int> policzone;
    for (int k : kody) {
      if (wOss(k) || std::find(policzone.begin(), policzone.end(), k) != policzone.end()) continue;
      policzone.push_back(k);
      g.netto += netto(k);
      b += brutto(k);
    }
    g.vat = b - g.netto;
    return g;
  };
  auto grupaStawek = [&](std::initializer_list<int> procenty) {
    std::vector<int> kody;
    for (int s : procenty)
      if (auto k = StawkiVAT::stawkaWBazieDanych(Liczba(s), p.dDataFaktury)) kody.push_back(*k);
    return grupa(kody);
  };
  const bool obca = Waluta::obca(p.cWaluta);
  auto wZlotych = [&](const Liczba& vat) { return Kursy::przelicz(vat, p.nKurs, p.cWalutaZapisana); };

  // A group is stated when a line carries one of its rates: the schema
  // fills the fields only for the rates the invoice has.
  auto naFakturze = [&](std::initializer_list<int> procenty) {
    for (int s : procenty)
      if (auto k = StawkiVAT::stawkaWBazieDanych(Liczba(s), p.dDataFaktury); k && p.kodyStawek.count(*k) && !wOss(*k)) return true;
    return false;
  };
  const char* pola[][3] = {{"P_13_1", "P_14_1", "P_14_1W"}, {"P_13_2", "P_14_2", "P_14_2W"}, {"P_13_3", "P_14_3", "P_14_3W"},
                           {"P_13_4", "P_14_4", "P_14_4W"}};
  const Grupa grupy[] = {grupaStawek({23, 22}), grupaStawek({8, 7}), grupaStawek({5}), grupaStawek({4})};
  const bool obecne[] = {naFakturze({23, 22}), naFakturze({8, 7}), naFakturze({5}), naFakturze({4})};
  for (size_t i = 0; i < 4; ++i) {
    if (!obecne[i] && grupy[i].netto.zero() && grupy[i].vat.zero()) continue;
    fa.addChild(pola[i][0], formatujKwote(grupy[i].netto));
    fa.addChild(pola[i][1], formatujKwote(grupy[i].vat));
    if (obca) fa.addChild(pola[i][2], formatujKwote(wZlotych(grupy[i].vat)));
  }
}

Liczba FA_VAT::netto(int kod) const { return FunkcjeMagazynu::wartoscDokumentu(nRok, cSymbol, nMiesiac, nNumer, false, true, kod); }

void FA_VAT::fa() {
  Przebieg& p = *p_;
  poczatekFa();
  XmlElement& fa = *p.oFa;
  const bool oss = FunkcjeMagazynu::OSS(p.nTypFakt);
  auto wOss = [&](int kod) { return oss && std::find(kKodyOss.begin(), kKodyOss.end(), kod) != kKodyOss.end(); };
  auto brutto = [&](int kod) { return FunkcjeMagazynu::wartoscDokumentu(nRok, cSymbol, nMiesiac, nNumer, true, true, kod); };
  if (!p.lMarza) {
    sumyGrup(oss);
    if (oss) {
      Liczba n, b;
      for (int k : kKodyOss) {
        n += netto(k);
        b += brutto(k);
      }
      fa.addChild("P_13_5", formatujKwote(n));
      fa.addChild("P_14_5", formatujKwote(b - n));
    }
    // Only the fields of the rates on the invoice; each line lands in one.
    auto jest = [&](int kod, const Liczba& w) { return p.kodyStawek.count(kod) || !w.zero(); };
    Liczba zero = wOss(0) ? Liczba(0) : netto(0);
    const char* p136 = FunkcjeMagazynu::wewnatrzwspolnotowaDostawaTowarow(p.nTypFakt) ? "P_13_6_2"
                       : FunkcjeMagazynu::eksportTowarow(p.nTypFakt)                  ? "P_13_6_3"
                                                                                      : "P_13_6_1";
    if (!wOss(0) && jest(0, zero)) fa.addChild(p136, formatujKwote(zero));
    const Liczba zwolnione = netto(StawkiVAT::Zwolnione);
    if (jest(StawkiVAT::Zwolnione, zwolnione)) fa.addChild("P_13_7", formatujKwote(zwolnione));
    // A supply not taxed in the country is either the services of art. 100
    // ust. 1 pkt 4 (P_13_9), or taxed by the buyer here (P_13_10), or else
    // one outside the country (P_13_8), on a domestic invoice too.
    const Liczba np = netto(StawkiVAT::NiePodlega);
    WybierzObszar(p.nObszarDokumentu);
    if (jest(StawkiVAT::NiePodlega, np)) {
      const bool art100 = FunkcjeMagazynu::pozaTerytoriumKrajuArt100(p.nTypFakt, p.cNipKod) && !oss;
      const bool nabywca = FunkcjeMagazynu::podatnikiemJestNabywca();
      fa.addChild(art100 ? "P_13_9" : nabywca ? "P_13_10" : "P_13_8", formatujKwote(np));
    }
  }
  WybierzObszar(p.nObszarDokumentu);
  p.nWartoscRozrachunku = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  if (p.lMarza) fa.addChild("P_13_11", formatujKwote(p.nWartoscRozrachunku));
  fa.addChild("P_15", formatujKwote(p.nWartoscRozrachunku));
  // An advance invoice in a currency states the rate its tax was reckoned by.
  if ((cSymbol == "FZ " || cSymbol == "KFZ") && Waluta::obca(p.cWaluta) && p.nKurs.znak() > 0)
    fa.addChild("KursWalutyZ", formatujKwote(p.nKurs, 4));
}


// ---------------------------------------------------------------- the form of a document and its hash

std::unique_ptr<FA_VAT> FA_VAT::dlaDokumentu(int rok, const std::string& symbol, int miesiac, int numer, std::string_view kodSystemowy,
                                             std::string* komunikat) {
  const std::string s = SymbolDokumentu(symbol);
  bool jest = false;
  Data dataFaktury;
  {
    KontekstZbioru kz;
    if (XQL(kZapytanieNaglowka, {Wartosc(rok), Wartosc(s), Wartosc(miesiac), Wartosc(numer)})) {
      jest = true;
      dataFaktury = data("DATA_FAKT");
      XQLCLOSE();
    }
  }
  auto powod = [&](std::string t) -> std::unique_ptr<FA_VAT> {
    if (komunikat) *komunikat = std::move(t);
    return nullptr;
  };
  if (!jest) return powod("Brak wystawionej faktury dla dokumentu " + KluczDokumentu{rok, s, miesiac, numer}.etykieta());
  // The invoice goes in the form its environment takes on the day it is
  // sent, whatever its issue date (an invoice of January sent in February
  // goes as FA (3)); only a system code the user chose overrides it.
  const SchematWefo* sch = nullptr;
  if (!AllTrim(kodSystemowy).empty()) {
    sch = Wefo::formularz("FA", AllTrim(kodSystemowy), dataFaktury, {}, true);
    if (!sch) return powod("Nie odnaleziono schematu FA o kodzie systemowym \"" + AllTrim(kodSystemowy) + "\"");
  } else {
    const std::string host = Wefo::srodowiskoWysylki();
    sch = Wefo::formularzSrodowiska(host, Zegar::dzis());
    if (!sch) return powod("Środowisko Wefo " + host + " nie przyjmuje w dniu " + Zegar::dzis().dtoc() + " żadnego schematu faktury FA");
  }
  if (sch->klasa == "FA_VAT_1") return std::make_unique<FA_VAT_1>(rok, s, miesiac, numer);
  if (sch->klasa == "FA_VAT_2") return std::make_unique<FA_VAT_2>(rok, s, miesiac, numer);
  return std::make_unique<FA_VAT_3>(rok, s, miesiac, numer);
}

namespace {
// The e-invoice system takes an invoice of at most 1 MB, or 3 MB with
// attachments (1 MB = 1 000 000 bytes), and the schemas at most 10 000
// lines of an invoice and of its order.
constexpr std::uintmax_t kMaksFaktury = 1'000'000, kMaksFakturyZZalacznikami = 3'000'000;
constexpr size_t kMaksWierszy = 10'000;

// "1,0 MB (1 002 402 bajty)": rounded to a tenth as any amount is, with the
// bytes beside it, so that a file just over a limit does not read as within it.
std::string megabajty(std::uintmax_t bajty) {
  const auto n = static_cast<long long>(bajty);
  return Zaokraglij(Liczba(n).podziel(Liczba(1'000'000), 7), 1).format(1, false, ',') + " MB (" + Liczba(n).format(0, true) + " " +
         OdmianaLiczebnika(n, "bajt", "bajty", "bajtów") + ")";
}
}  // namespace

std::unique_ptr<FA_VAT> FA_VAT::otrzymana(const std::filesystem::path& plik, std::string* komunikat) {
  auto powod = [&](std::string t) -> std::unique_ptr<FA_VAT> {
    if (komunikat) *komunikat = std::move(t);
    return nullptr;
  };
  // A file larger than any invoice the system takes is refused before it is read.
  std::error_code ec;
  const std::uintmax_t rozmiar = std::filesystem::file_size(plik, ec);
  if (!ec && rozmiar > kMaksFakturyZZalacznikami)
    return powod("Plik „" + plik.string() + "” ma " + megabajty(rozmiar) +
                 ", a faktura w Wefo może mieć najwyżej 3 MB z załącznikami (bez nich 1 MB). Plik nie został wczytany.");
  // A received file is outside input: the document parses with no network,
  // no DTD and no entities.
  auto doc = std::make_shared<XmlDocument>();
  try {
    doc->load(plik);
  } catch (const BladXml& e) {
    return powod(e.what());
  }
  // Read in the root's namespace whatever prefix the file gives it; that
  // namespace is then checked against the schema the header names.
  auto korzen = doc->getRootElement();
  if (!doc->selectSingleNode("/Faktura")) return powod("Plik „" + plik.string() + "” nie jest fakturą ustrukturyzowaną (brak elementu Faktura).");
  const std::string kod = AllTrim(korzen->selectTextValue("/Faktura/Naglowek/KodFormularza"));
  const std::string kodSys = AllTrim(korzen->selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"));
  const std::string wersja = AllTrim(korzen->selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy"));
  const std::string ns = doc->przestrzenNazw();
  const SchematWefo* sch = nullptr;
  for (const auto& r : Wefo::rodziny())
    if (r.kod == kod)
      for (const auto& s : r.schematy)
        if (s.kodSystemowy == kodSys && s.wersjaSchemy == wersja && s.nameSpace == ns) sch = &s;
  if (!sch) {
    // The header names a schema we read, the namespace is another's: the
    // file is not that schema's document, and the user is told so.
    for (const auto& r : Wefo::rodziny())
      if (r.kod == kod)
        for (const auto& s : r.schematy)
          if (s.kodSystemowy == kodSys && s.wersjaSchemy == wersja)
            return powod("Faktura deklaruje schemat „" + formatujTekst20(kodSys) + "” w wersji „" + formatujTekst20(wersja) + "”, ale " +
                         (ns.empty() ? std::string("jej elementy nie należą do żadnej przestrzeni nazw")
                                     : "jej przestrzeń nazw „" + formatujTekst(ns) + "” nie jest przestrzenią tego schematu") +
                         " („" + s.nameSpace + "”).");
    std::vector<std::string> znane;
    for (const auto& r : Wefo::rodziny())
      for (const auto& s : r.schematy)
        if (s.klasa != "FA_VAT_1") znane.push_back(s.kodSystemowy);
    std::string lista;
    for (size_t i = 0; i < znane.size(); ++i) lista += (i == 0 ? "" : i + 1 == znane.size() ? " i " : ", ") + znane[i];
    // The file's own texts, cut short: the message stays readable whatever the file holds.
    return powod("Nieznana wersja schematu faktury (kod formularza „" + formatujTekst20(kod) + "”, kod systemowy „" + formatujTekst20(kodSys) +
                 "”, wersja „" + formatujTekst20(wersja) + "”, przestrzeń nazw „" + formatujTekst(ns) + "”). Wczytywane są faktury w schematach " +
                 lista + ".");
  }
  if (!doc->selectSingleNode("/Faktura/Fa")) return powod("Plik „" + plik.string() + "” nie zawiera danych faktury (brak elementu Fa).");
  if (!ec && rozmiar > kMaksFaktury && !doc->selectSingleNode("/Faktura/Zalacznik"))
    return powod("Plik „" + plik.string() + "” ma " + megabajty(rozmiar) +
                 ", a faktura bez załączników może mieć w Wefo najwyżej 1 MB. Plik nie został wczytany.");
  for (const auto& [sciezka, nazwa] : {std::pair{"/Faktura/Fa/FaWiersz", "FaWiersz"}, {"/Faktura/Fa/Zamowienie/ZamowienieWiersz", "ZamowienieWiersz"}})
    if (const size_t n = doc->select(sciezka).size(); n > kMaksWierszy)
      return powod("Faktura w pliku „" + plik.string() + "” ma " + Liczba(static_cast<long long>(n)).format(0, true) + " wierszy " + nazwa +
                   ", a schemat " + sch->kodSystemowy + " dopuszcza najwyżej " + Liczba(static_cast<long long>(kMaksWierszy)).format(0, true) +
                   ". Plik nie został wczytany.");
  std::unique_ptr<FA_VAT> f;
  if (sch->klasa == "FA_VAT_1") f = std::make_unique<FA_VAT_1>();
  else if (sch->klasa == "FA_VAT_2") f = std::make_unique<FA_VAT_2>();
  else f = std::make_unique<FA_VAT_3>();
  f->wczytaj(doc);
  return f;
}

std::optional<ListaImportu> FA_VAT::importujPlik(const std::filesystem::path& plik, std::string* komunikat) {
  auto f = otrzymana(plik, komunikat);
  if (!f) return std::nullopt;
  std::string numer, data;
  Wefo::numerZNazwyPliku(plik.string(), numer, data);
  return f->importuj(numer, data);
}

std::string FA_VAT::obliczHashFaktury(int rok, const std::string& symbol, int miesiac, int numer, bool zachowaj, std::string* komunikat) {
  std::string ref;
  {
    KontekstZbioru kz;
    if (XQL(kZapytanieNaglowka, {Wartosc(rok), Wartosc(SymbolDokumentu(symbol)), Wartosc(miesiac), Wartosc(numer)})) {
      ref = pole("WEFO_REF");
      XQLCLOSE();
    }
  }
  // A sent invoice is hashed as it was sent, byte for byte, and never copied again.
  std::string tekst;
  if (!ref.empty() && Wefo::poprawnyNumerWefo(ref) && std::filesystem::is_regular_file(Wefo::plikNumeru(ref))) {
    tekst = WczytajPlikBinarnie(Wefo::plikNumeru(ref), XmlDocument::MaksRozmiar);
    zachowaj = false;
  } else {
    std::string k;
    auto f = dlaDokumentu(rok, symbol, miesiac, numer, {}, &k);
    if (f && !f->sprawdz(true, &k)) f.reset();
    if (!f) {
      if (komunikat) *komunikat = k;
      else Niepowodzenie(k);
      return {};
    }
    tekst = f->zapisz().value_or("");
  }
  std::string hash = obliczHash(tekst);
  if (zachowaj && !hash.empty()) {
    auto plik = Wefo::plikHash(hash);
    std::filesystem::create_directories(plik.parent_path());
    ZapiszPlikAtomowo(plik, tekst);
  }
  return hash;
}
