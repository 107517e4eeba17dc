#include "FA_VAT_3.h"

#include "FA_VAT_3Przebieg.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/kartoteki/UslugiSprzedazy.h"

using namespace fa3;

namespace {
const char kNazwaSystemu[] = "Księgi";

// The name fields keep "#" as a line break.
std::string nazwa(std::string_view n) { return WefoFormularz::formatujTekst(AllTrim(StrTran(n, "#", "\r\n"))); }

// A uid names the kept build: letters, digits and "-" only.
bool dobryUid(std::string_view u) {
  if (u.empty() || u.size() > 64) return false;
  for (char z : u)
    if (!((z >= '0' && z <= '9') || (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || z == '-')) return false;
  return true;
}

AdresKarty adresKarty(const char* kraj, const char* ulica, const char* miasto, const char* kod) {
  return {pole(kraj), pole(ulica), pole(miasto), pole(kod)};
}
}  // namespace

void fa3::zapiszIdentyfikator(XmlElement& dane, const Identyfikator& i) {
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

FA_VAT_3::FA_VAT_3(int rok, std::string symbol, int miesiac, int numer)
    : nRok(rok), cSymbol(symbol.empty() ? std::string() : SymbolDokumentu(symbol)), nMiesiac(miesiac), nNumer(numer) {
  // The published schema's file and namespace; the style sheet is read by no step here.
  schema = "schemat_FA(3)_v1-0E.xsd";
  styleSheet = "FA_VAT(3)_v1-0E.xsl";
  nameSpace = "http://crd.gov.pl/wzor/2025/06/25/13775/";
  kodFormularza = "FA";
  kodSystemowy = "FA (3)";
  wersjaSchemy = "1-0E";
  wariantFormularza = Wartosc("3");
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

FA_VAT_3::~FA_VAT_3() = default;

void FA_VAT_3::dodajAdres(XmlElement& adres, std::string_view kraj, std::string_view ulica, std::string_view nrDomu,
                          std::string_view nrLokalu, std::string_view miasto, std::string_view kod) {
  adres.addChild("KodKraju", formatujKraj(kraj));
  std::string l1 = KontrahentDokumentu::zbudujAdres(ulica, nrDomu, nrLokalu);
  std::string l2 = KontrahentDokumentu::zbudujAdres({}, {}, {}, kod, miasto);
  if (AllTrim(l1).empty()) l1 = "Brak";
  adres.addChild("AdresL1", formatujTekst512(l1));
  if (!AllTrim(l2).empty()) adres.addChild("AdresL2", formatujTekst512(l2));
}

void FA_VAT_3::rola(XmlElement& podmiot, std::string_view r, const Liczba& udzial) {
  static const std::vector<std::pair<std::string_view, const char*>> kRole = {
      {"faktor", "1"},       {"odbiorca", "2"},     {"pierwotny", "3"},    {"nabywca", "4"},      {"wystawca", "5"},  {"płatnik", "6"},
      {"JST wystawca", "7"}, {"JST odbiorca", "8"}, {"CGV wystawca", "9"}, {"CGV odbiorca", "10"}, {"pracownik", "11"},
  };
  for (const auto& [tekst, kod] : kRole) {
    if (tekst != r) continue;
    podmiot.addChild("Rola", kod);
    if (tekst == "nabywca") podmiot.addChild("Udzial", Zaokraglij(udzial, 2).format(2, false, '.'));
    return;
  }
  podmiot.addChild("RolaInna", formatujWybor1(true));
  podmiot.addChild("OpisRoli", r);
}

// ---------------------------------------------------------------- frame and header

void FA_VAT_3::wypelnijXml() {
  KontekstZbioru wejscie;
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
  p.cKonto = pole("KONTO");
  p.cVokKonto = pole("VOK_KONTO");
  p.cTransport = pole("TRANSPORT");
  for (const std::string* k : {&p.cMarzaBiuraPodrozy, &p.cMarzaDzielaSztuki, &p.cMarzaKolekcjonerskie, &p.cMarzaUzywane})
    if (!AllTrim(*k).empty() && AllTrim(*k) == p.cFakturaT) p.lMarza = true;
  p.lSamofakturowanie = FunkcjeMagazynu::samofakturowanie();
  if (Waluta::krajowa(p.cWaluta)) p.cWaluta = "PLN";
  else if (std::string w = AllTrim(p.cWaluta); w == "\xD5" || w == "€") p.cWaluta = "EUR";

  if (XQL(kZapytanieKarty, {Wartosc(p.cNazwaSkr)})) {
    p.lTP = logiczne("TP");
    p.cPesel = pole("PESEL");
    p.cEori = pole("EORI");
    p.cGrupaVat = pole("GRUPA_VAT");
    p.cJst = pole("JST");
    p.cUmowaNr = pole("UMOWA_NR");
    p.dUmowaData = data("UMOWA_D");
    p.cIdWew = pole("ID_WEW");
    p.lKorespond = logiczne("KORESPOND");
    p.adresKoresp = adresKarty("K_KRAJ", "K_ADRES", "K_MIASTO", "K_KOD");
    XQLCLOSE();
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
  WybierzObszar(p.nObszarDokumentu);
  XQLCLOSE();
}

void FA_VAT_3::naglowek() {
  auto n = p_->oFaktura->addChild("Naglowek");
  n->addChild("KodFormularza", kodFormularza)->setAtribute("kodSystemowy", kodSystemowy).setAtribute("wersjaSchemy", wersjaSchemy);
  n->addChild("WariantFormularza", wariantFormularza.jestTekst() ? wariantFormularza.tekstLub("") : StrTrim(wariantFormularza));
  n->addChild("DataWytworzeniaFa", czasWytworzenia());
  std::string wersja;
  if (auto app = Host().obiekt("oApp"); app && app->rozumie("cNumerWersji")) wersja = AllTrim(app->wyslij("cNumerWersji").tekstLub(""));
  n->addChild("SystemInfo", wersja.empty() ? std::string(kNazwaSystemu) : std::string(kNazwaSystemu) + " " + wersja);
}

// ---------------------------------------------------------------- seller and buyer

namespace {
// The company's contact data: the e-mail and the first telephone share the
// first DaneKontaktowe, each further number has its own, three at most.
void daneKontaktowe(XmlElement& podmiot) {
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
}  // namespace

void FA_VAT_3::podmiot1() {
  Przebieg& p = *p_;
  p.oPodmiot1 = p.oFaktura->addChild("Podmiot1");
  XmlElement& e = *p.oPodmiot1;
  if (!p.lSamofakturowanie) {
    if (wierszFirmy()) {
      // A Polish taxpayer's prefix is PL, the only value the schema allows here.
      if (FunkcjeMagazynu::wymaganyKodPL(p.nTypFakt)) e.addChild("PrefiksPodatnika", "PL");
      if (!pole("EORI").empty()) e.addChild("NrEORI", formatujTekst(pole("EORI")));
      auto dane = e.addChild("DaneIdentyfikacyjne");
      dane->addChild("NIP", formatujNip(pole("NIP")));
      dane->addChild("Nazwa", formatujTekst(p.lWOsFiz ? AllTrim(p.cImie) + " " + AllTrim(p.cNazwisko) : pole("NAZWAPELNA")));
      dodajAdres(*e.addChild("Adres"), pole("KRAJ"), pole("ULICA"), pole("NRDOMU"), pole("NRLOKALU"), pole("MIEJSCOWOS"), pole("KOD"));
      if (!pole("ADRES_KOR").empty()) dodajAdres(*e.addChild("AdresKoresp"), "Polska", pole("ADRES_KOR"));
      daneKontaktowe(e);
      static const std::map<std::string, const char*> kStatus = {{"L", "1"}, {"R", "2"}, {"U", "3"}, {"S", "4"}};
      if (auto it = kStatus.find(pole("STATUSPOD")); it != kStatus.end()) e.addChild("StatusInfoPodatnika", it->second);
      XQLCLOSE();
    }
    WybierzObszar(p.nObszarDokumentu);
    return;
  }
  // Self-billing: the buyer issues the invoice, so the partner is the seller.
  if (!XQL(kZapytanieKarty, {Wartosc(p.cNazwaSkr)})) return;
  if (FunkcjeMagazynu::wymaganyKodPL(p.nTypFakt)) e.addChild("PrefiksPodatnika", p.cNipKod);
  if (!p.cEori.empty()) e.addChild("NrEORI", formatujTekst(p.cEori));
  auto dane = e.addChild("DaneIdentyfikacyjne");
  dane->addChild("NIP", formatujNip(p.cNip));
  dane->addChild("Nazwa", formatujTekst(p.cNazwaPelna));
  dodajAdres(*e.addChild("Adres"), p.cKraj, p.cUlica, {}, {}, p.cMiejscowosc, p.cKod);
  if (logiczne("KORESPOND"))
    dodajAdres(*e.addChild("AdresKoresp"), pole("K_KRAJ"), pole("K_ADRES"), {}, {}, pole("K_MIASTO"), pole("K_KOD"));
  XQLCLOSE();
  WybierzObszar(p.nObszarDokumentu);
}

void FA_VAT_3::podmiot2() {
  Przebieg& p = *p_;
  p.oPodmiot2 = p.oFaktura->addChild("Podmiot2");
  XmlElement& e = *p.oPodmiot2;
  auto koniec = [&](const char* jst, const char* gv) {
    e.addChild("JST", jst);
    e.addChild("GV", gv);
  };
  if (p.lSamofakturowanie) {
    if (wierszFirmy()) {
      if (!pole("EORI").empty()) e.addChild("NrEORI", formatujTekst(pole("EORI")));
      auto dane = e.addChild("DaneIdentyfikacyjne");
      zapiszIdentyfikator(*dane, {.nip = pole("NIP"), .prefiks = pole("NIP_KOD")});
      dane->addChild("Nazwa", formatujTekst(pole("NAZWAPELNA")));
      dodajAdres(*e.addChild("Adres"), pole("KRAJ"), pole("ULICA"), pole("NRDOMU"), pole("NRLOKALU"), pole("MIEJSCOWOS"), pole("KOD"));
      if (!pole("ADRES_KOR").empty()) dodajAdres(*e.addChild("AdresKoresp"), "Polska", pole("ADRES_KOR"));
      daneKontaktowe(e);
      koniec("2", "2");
      XQLCLOSE();
    }
    WybierzObszar(p.nObszarDokumentu);
    return;
  }
  if (!p.cGrupaVat.empty() || !p.cJst.empty()) {
    // The buyer belongs to a VAT group or is a unit of local government: the
    // group or the unit is the buyer, the partner goes to Podmiot3.
    bool grupa = !p.cGrupaVat.empty();
    if (XQL(kZapytanieKarty, {Wartosc(grupa ? p.cGrupaVat : p.cJst)})) {
      if (!pole("EORI").empty()) e.addChild("NrEORI", formatujTekst(pole("EORI")));
      auto dane = e.addChild("DaneIdentyfikacyjne");
      zapiszIdentyfikator(*dane, {.nip = pole("NIP"), .prefiks = pole("NIP_KOD"), .pesel = pole("PESEL"), .zPesel = true});
      dane->addChild("Nazwa", formatujTekst(pole("NAZWA_PEL")));
      dodajAdres(*e.addChild("Adres"), pole("KRAJ"), pole("ADRES"), {}, {}, pole("MIASTO"), pole("KOD"));
      if (logiczne("KORESPOND"))
        dodajAdres(*e.addChild("AdresKoresp"), pole("K_KRAJ"), pole("K_ADRES"), {}, {}, pole("K_MIASTO"), pole("K_KOD"));
      koniec(grupa ? "2" : "1", grupa ? "1" : "2");
      XQLCLOSE();
    }
    WybierzObszar(p.nObszarDokumentu);
    return;
  }
  if (!p.cEori.empty()) e.addChild("NrEORI", formatujTekst(p.cEori));
  auto dane = e.addChild("DaneIdentyfikacyjne");
  zapiszIdentyfikator(*dane, {.nip = p.cNip, .prefiks = p.cNipKod, .pesel = p.cPesel, .zPesel = true});
  dane->addChild("Nazwa", formatujTekst(p.cNazwaPelna));
  dodajAdres(*e.addChild("Adres"), p.cKraj, p.cUlica, {}, {}, p.cMiejscowosc, p.cKod);
  if (p.lKorespond) {
    const AdresKarty& a = p.adresKoresp;
    dodajAdres(*e.addChild("AdresKoresp"), a.kraj, a.ulica, {}, {}, a.miasto, a.kod);
  }
  koniec("2", "2");
}

// ---------------------------------------------------------------- further parties

void FA_VAT_3::podmioty3() {
  Przebieg& p = *p_;
  // The partner itself, as a member of a VAT group and as a unit of local government.
  for (const auto& [jest, r] : {std::pair{!p.cGrupaVat.empty(), "CGV odbiorca"}, std::pair{!p.cJst.empty(), "JST odbiorca"}}) {
    if (!jest) continue;
    auto e = p.oFaktura->addChild("Podmiot3");
    if (!p.cEori.empty()) e->addChild("NrEORI", formatujTekst(p.cEori));
    auto dane = e->addChild("DaneIdentyfikacyjne");
    zapiszIdentyfikator(*dane, {.idWew = p.cIdWew, .nip = p.cNip, .prefiks = p.cNipKod, .pesel = p.cPesel, .zIdWew = true, .zPesel = true});
    dane->addChild("Nazwa", nazwa(p.cNazwaPelna));
    dodajAdres(*e->addChild("Adres"), p.cKraj, p.cUlica, {}, {}, p.cMiejscowosc, p.cKod);
    if (p.lKorespond) {
      const AdresKarty& a = p.adresKoresp;
      dodajAdres(*e->addChild("AdresKoresp"), a.kraj, a.ulica, {}, {}, a.miasto, a.kod);
    }
    rola(*e, r);
  }

  // The invoice issuer kept with the company data.
  if (wierszFirmy()) {
    if (logiczne("M_WYSTAW")) {
      auto e = p.oFaktura->addChild("Podmiot3");
      auto dane = e->addChild("DaneIdentyfikacyjne");
      if (!pole("MW_ID_WEW").empty()) dane->addChild("IDWew", formatujTekst(pole("MW_ID_WEW")));
      else dane->addChild("BrakID", formatujWybor1(true));
      dane->addChild("Nazwa", nazwa(pole("MW_NAZWA")));
      if (!pole("MW_ADRES1").empty() || !pole("MW_ADRES2").empty())
        dodajAdres(*e->addChild("Adres"), "Polska", pole("MW_ADRES1"), {}, {}, pole("MW_ADRES2"), {});
      rola(*e, "wystawca");
    }
    XQLCLOSE();
  }
  WybierzObszar(p.nObszarDokumentu);

  // The recipient kept on the partner's card.
  if (XQL(kZapytanieKarty, {Wartosc(p.cNazwaSkr)})) {
    if (!pole("O_NAZWA").empty()) {
      auto e = p.oFaktura->addChild("Podmiot3");
      auto dane = e->addChild("DaneIdentyfikacyjne");
      zapiszIdentyfikator(*dane, {.nip = pole("NIP"), .prefiks = pole("NIP_KOD")});
      dane->addChild("Nazwa", nazwa(pole("O_NAZWA")));
      dodajAdres(*e->addChild("Adres"), pole("O_KRAJ"), pole("O_ADRES"), {}, {}, pole("O_MIASTO"), pole("O_KOD"));
      std::string r = pole("O_ROLA");
      rola(*e, r.empty() ? "odbiorca" : r, Liczba(100));
    }
    XQLCLOSE();
  }
  WybierzObszar(p.nObszarDokumentu);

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
    if (XQL(kZapytanieKarty, {Wartosc(w.nazwaSkr)})) {
      eori = pole("EORI");
      peselKarty = pole("PESEL");
      XQLCLOSE();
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

void FA_VAT_3::fa() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  p.oFa = p.oFaktura->addChild("Fa");
  XmlElement& fa = *p.oFa;
  fa.addChild("KodWaluty", p.cWaluta);
  fa.addChild("P_1", formatujDate(p.dDataFaktury));
  fa.addChild("P_2", formatujTekst(p.cNumerFaktury));
  if (cSymbol == "WZ " || cSymbol == "KWZ") fa.addChild("WZ", formatujTekst(FunkcjeMagazynu::numerDokumentu()));
  if (!p.dDataDostawy.pusta() && p.dDataDostawy != p.dDataFaktury) fa.addChild("P_6", formatujDate(p.dDataDostawy));

  auto netto = [&](int kod) { return FunkcjeMagazynu::wartoscDokumentu(nRok, cSymbol, nMiesiac, nNumer, false, true, kod); };
  auto brutto = [&](int kod) { return FunkcjeMagazynu::wartoscDokumentu(nRok, cSymbol, nMiesiac, nNumer, true, true, kod); };
  const bool oss = FunkcjeMagazynu::OSS(p.nTypFakt);
  // Under the one-stop shop the rate slots hold the rates of the buyer's
  // state: those sales are stated once, in P_13_5, never again by the Polish rates.
  const std::vector<int> kodyOss = {22, 12, 7, 3, 0};
  auto wOss = [&](int kod) { return oss && std::find(kodyOss.begin(), kodyOss.end(), kod) != kodyOss.end(); };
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

  if (!p.lMarza) {
    const char* pola[][3] = {{"P_13_1", "P_14_1", "P_14_1W"}, {"P_13_2", "P_14_2", "P_14_2W"}, {"P_13_3", "P_14_3", "P_14_3W"},
                             {"P_13_4", "P_14_4", "P_14_4W"}};
    // Basic 23/22%, first reduced 8/7%, second reduced 5% and the taxi lump
    // sum of 4% (art. 114 ustawy o VAT), whatever the transaction type:
    // reverse-charge sales have their own field, P_13_10.
    const Grupa grupy[] = {grupaStawek({23, 22}), grupaStawek({8, 7}), grupaStawek({5}), grupaStawek({4})};
    for (size_t i = 0; i < 4; ++i) {
      fa.addChild(pola[i][0], formatujKwote(grupy[i].netto));
      fa.addChild(pola[i][1], formatujKwote(grupy[i].vat));
      if (obca) fa.addChild(pola[i][2], formatujKwote(wZlotych(grupy[i].vat)));
    }
    if (oss) {
      Liczba n, b;
      for (int k : kodyOss) {
        n += netto(k);
        b += brutto(k);
      }
      fa.addChild("P_13_5", formatujKwote(n));
      fa.addChild("P_14_5", formatujKwote(b - n));
    }
    Liczba zero = wOss(0) ? Liczba(0) : netto(0);
    const char* p136 = FunkcjeMagazynu::wewnatrzwspolnotowaDostawaTowarow(p.nTypFakt) ? "P_13_6_2"
                       : FunkcjeMagazynu::eksportTowarow(p.nTypFakt)                  ? "P_13_6_3"
                                                                                      : "P_13_6_1";
    fa.addChild(p136, formatujKwote(zero));
    fa.addChild("P_13_7", formatujKwote(netto(StawkiVAT::Zwolnione)));
    const bool art100 = FunkcjeMagazynu::pozaTerytoriumKrajuArt100(p.nTypFakt, p.cNipKod);
    if (FunkcjeMagazynu::pozaTerytoriumKraju(p.nTypFakt) && !art100 && !oss) fa.addChild("P_13_8", formatujKwote(netto(StawkiVAT::NiePodlega)));
    if (art100 && !oss) fa.addChild("P_13_9", formatujKwote(netto(StawkiVAT::NiePodlega)));
    WybierzObszar(p.nObszarDokumentu);
    if (FunkcjeMagazynu::podatnikiemJestNabywca()) fa.addChild("P_13_10", formatujKwote(netto(StawkiVAT::NiePodlega)));
  }
  WybierzObszar(p.nObszarDokumentu);
  p.nWartoscRozrachunku = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  if (p.lMarza) fa.addChild("P_13_11", formatujKwote(p.nWartoscRozrachunku));
  fa.addChild("P_15", formatujKwote(p.nWartoscRozrachunku));
}

// ---------------------------------------------------------------- annotations

void FA_VAT_3::adnotacje() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  auto a = p.oFa->addChild("Adnotacje");
  a->addChild("P_16", formatujWybor2(FunkcjeKsiegowe::metodaKasowa()));
  a->addChild("P_17", formatujWybor2(p.lSamofakturowanie));
  a->addChild("P_18", formatujWybor2(FunkcjeMagazynu::odwrotneObciazenie(p.nTypFakt, 1)));
  a->addChild("P_18A", formatujWybor2(FunkcjeMagazynu::MechanizmPodzielonejPlatnosci(p.nTypFakt)));
  auto z = a->addChild("Zwolnienie");
  if (!p.cPodstawaZwolnienia.empty()) {
    z->addChild("P_19", formatujWybor1(true));
    static const char* kPodstawy[] = {"P_19A", "P_19B", "P_19C"};
    if (p.nRodzajPodstawyZwolnienia >= 0 && p.nRodzajPodstawyZwolnienia <= 2)
      z->addChild(kPodstawy[p.nRodzajPodstawyZwolnienia], formatujTekst(p.cPodstawaZwolnienia));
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
  const std::pair<const std::string*, const char*> rodzaje[] = {{&p.cMarzaBiuraPodrozy, "P_PMarzy_2"},
                                                                {&p.cMarzaUzywane, "P_PMarzy_3_1"},
                                                                {&p.cMarzaDzielaSztuki, "P_PMarzy_3_2"},
                                                                {&p.cMarzaKolekcjonerskie, "P_PMarzy_3_3"}};
  for (const auto& [kod, element] : rodzaje)
    if (AllTrim(*kod) == p.cFakturaT) {
      m->addChild(element, formatujWybor1(true));
      break;
    }
}
