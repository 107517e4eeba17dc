/*
 * Builds the parts of the FA(1) invoice XML that are specific to this schema, from seller and
 * buyer to sums, lines and payment. The methods share the run state behind p_: the party methods
 * add under p.oFaktura, and the later ones under p.oFa, which fa() uses as soon as poczatekFa()
 * returns. fa() also stores the settlement amount that platnosc() reads, so it has to run first.
 * Queries move the current work area, so methods go back to p.nObszarDokumentu before they call
 * functions that take no document argument. Reading an invoice from XML is refused.
 */
#include "FA_VAT_1.h"

#include "FA_VATPrzebieg.h"
#include "platform/Funkcje.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/StawkiVAT.h"

using namespace fa;

FA_VAT_1::FA_VAT_1(int rok, std::string symbol, int miesiac, int numer) : FA_VAT(rok, std::move(symbol), miesiac, numer) {
  // The schema is not among the published files this program carries: a
  // check says so rather than passing. The form names its own style sheet.
  schema = "schemat_FA(1)_v1-0E.xsd";
  styleSheet = "FA_VAT(1)_v1-0E.xsl";
  // The namespace, system code and schema version describe one published version of the form, so
  // they have to change together.
  nameSpace = "http://crd.gov.pl/wzor/2021/11/29/11089/";
  kodFormularza = "FA";
  kodSystemowy = "FA (1)";
  wersjaSchemy = "1-0E";
  wariantFormularza = Wartosc("1");
}

FA_VAT_1::~FA_VAT_1() = default;

namespace {
// A Polish address by its parts; the country only where the schema has it.
void adresPol(XmlElement& adres, std::optional<std::string> kraj, const std::string& ulica, const std::string& nrDomu,
              const std::string& nrLokalu, bool zawszeNrDomu, const std::string& miasto, const std::string& kod) {
  auto a = adres.addChild("AdresPol");
  // No value leaves KodKraju out. An empty string still counts as a value and is formatted and
  // written.
  if (kraj) a->addChild("KodKraju", WefoFormularz::formatujKraj(*kraj));
  a->addChild("Ulica", WefoFormularz::formatujTekst(ulica));
  // With zawszeNrDomu the element is written even when the number is empty; otherwise an empty
  // number drops it. The seller's address passes false, addresses split from one line pass true.
  if (zawszeNrDomu || !nrDomu.empty()) a->addChild("NrDomu", WefoFormularz::formatujTekst(nrDomu));
  if (!nrLokalu.empty()) a->addChild("NrLokalu", WefoFormularz::formatujTekst(nrLokalu));
  a->addChild("Miejscowosc", WefoFormularz::formatujTekst(miasto));
  a->addChild("KodPocztowy", WefoFormularz::formatujTekst(kod));
}

// A street line split into street, house and flat number.
void adresZLinii(XmlElement& adres, std::optional<std::string> kraj, const std::string& linia, const std::string& miasto,
                 const std::string& kod) {
  // The parser's result is used by position: street, house number, flat number. The house number
  // is then always written, so a line that yields none still produces NrDomu.
  auto c = KontrahentDokumentu::parsujAdres(AllTrim(linia));
  adresPol(adres, std::move(kraj), c[0], c[1], c[2], true, miasto, kod);
}
}  // namespace

// ---------------------------------------------------------------- parties

void FA_VAT_1::podmiot1() {
  Przebieg& p = *p_;
  p.oPodmiot1 = p.oFaktura->addChild("Podmiot1");
  XmlElement& e = *p.oPodmiot1;
  // The company row becomes the source for pole() until XQLCLOSE below. Without a row, Podmiot1
  // stays in the document as an empty element.
  if (wierszFirmy()) {
    if (FunkcjeMagazynu::wymaganyKodPL(p.nTypFakt)) e.addChild("PrefiksPodatnika", "PL");
    if (!pole("EORI").empty()) e.addChild("NrEORI", pole("EORI"));
    auto dane = e.addChild("DaneIdentyfikacyjne");
    dane->addChild("NIP", formatujNip(pole("NIP")));
    // A natural person is named by first name and surname from the run state, any other seller by
    // the full name in the company row.
    if (p.lWOsFiz) {
      dane->addChild("ImiePierwsze", formatujTekst(p.cImie));
      dane->addChild("Nazwisko", formatujTekst(p.cNazwisko));
    } else {
      dane->addChild("PelnaNazwa", formatujTekst(pole("NAZWAPELNA")));
    }
    adresPol(*e.addChild("Adres"), pole("KRAJ"), pole("ULICA"), pole("NRDOMU"), pole("NRLOKALU"), false, pole("MIEJSCOWOS"), pole("KOD"));
    auto u = UstawieniaDrukuFaktur::MagDrukUstawieniaGlowne();
    if (u.lFakturaDrukujEMailWNaglowku && !pole("EMAIL").empty()) e.addChild("Email", formatujTekst(pole("EMAIL")));
    if (u.lFakturaDrukujTelefonWNaglowku && !pole("TELEFON").empty()) e.addChild("Telefon", formatujTekst(pole("TELEFON")));
    XQLCLOSE();
  }
  // Runs whether or not the company row was found, so the next method starts in the document's
  // area.
  WybierzObszar(p.nObszarDokumentu);
}

// Works from values already held in the run state and runs no query of its own, so there is no
// work area to restore.
void FA_VAT_1::podmiot2() {
  Przebieg& p = *p_;
  p.oPodmiot2 = p.oFaktura->addChild("Podmiot2");
  XmlElement& e = *p.oPodmiot2;
  // An empty prefix is no prefix: it is left out rather than written empty.
  if (FunkcjeMagazynu::wymaganyKodPL(p.nTypFakt) && !p.cNipKod.empty()) e.addChild("PrefiksNabywcy", formatujTekst(p.cNipKod));
  if (!p.cEoriDokumentu.empty()) e.addChild("NrEORI", formatujTekst(p.cEoriDokumentu));
  auto dane = e.addChild("DaneIdentyfikacyjne");
  dane->addChild("NIP", formatujNip(p.cNip));
  dane->addChild("PelnaNazwa", formatujTekst(p.cNazwaPelna));
  adresZLinii(*e.addChild("Adres"), p.cKraj, p.cUlica, p.cMiejscowosc, p.cKod);
}

void FA_VAT_1::podmioty3() {
  Przebieg& p = *p_;
  // The recipient comes from the customer card found by the buyer's short name. A missing card or
  // an empty O_NAZWA means no Podmiot3 at all. The fields asked for include no country, hence the
  // nullopt below.
  if (auto k = KartotekaKlientow::pola(p.cNazwaSkr, {"O_NAZWA", "O_ADRES", "O_MIASTO", "O_KOD"}); k && !k->tekst("O_NAZWA").empty()) {
    auto e = p.oFaktura->addChild("Podmiot3");
    e->addChild("DaneIdentyfikacyjne")->addChild("NazwaPelna", nazwa(k->tekst("O_NAZWA")));
    adresZLinii(*e->addChild("Adres"), std::nullopt, k->tekst("O_ADRES"), k->tekst("O_MIASTO"), k->tekst("O_KOD"));
    rola(*e, "odbiorca");
  }
  WybierzObszar(p.nObszarDokumentu);
}

// ---------------------------------------------------------------- sums by rate and annotations

void FA_VAT_1::fa() {
  Przebieg& p = *p_;
  poczatekFa();
  XmlElement& fa = *p.oFa;
  // Margin invoices are summed by rate like any other in this schema: what
  // the buyer pays, with no tax (art. 106e ust. 3 ustawy o VAT).
  sumyGrup(false);
  if (FunkcjeMagazynu::pozaTerytoriumKraju(p.nTypFakt)) fa.addChild("P_13_5", formatujKwote(netto(StawkiVAT::NiePodlega)));
  // This amount and the exempt one after it are written even when they are zero, unlike the
  // conditional fields around them.
  fa.addChild("P_13_6", formatujKwote(netto(0)));
  fa.addChild("P_13_7", formatujKwote(netto(StawkiVAT::Zwolnione)));
  WybierzObszar(p.nObszarDokumentu);
  // Reverse charge is no taxi lump sum: it has its own field, as in the later schemas.
  if (FunkcjeMagazynu::podatnikiemJestNabywca()) fa.addChild("P_13_10", formatujKwote(netto(StawkiVAT::NiePodlega)));
  WybierzObszar(p.nObszarDokumentu);
  // Kept in the run state because platnosc() decides from its sign and compares payments with it.
  p.nWartoscRozrachunku = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
  fa.addChild("P_15", formatujKwote(p.nWartoscRozrachunku));
}

void FA_VAT_1::adnotacje() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  auto a = p.oFa->addChild("Adnotacje");
  // Each yes/no annotation is written in both cases, so a "no" is stated and not left out.
  a->addChild("P_16", formatujWybor2(FunkcjeKsiegowe::metodaKasowa()));
  a->addChild("P_17", formatujWybor2(p.lSamofakturowanie));
  a->addChild("P_18", formatujWybor2(FunkcjeMagazynu::odwrotneObciazenie(p.nTypFakt, 1)));
  a->addChild("P_18A", formatujWybor2(FunkcjeMagazynu::MechanizmPodzielonejPlatnosci(p.nTypFakt)));
  a->addChild("P_19", formatujWybor2(!p.cPodstawaZwolnienia.empty()));
  static const char* kPodstawy[] = {"P_19A", "P_19B", "P_19C"};
  // The kind indexes the three-element table, so the range test must stay in front of it. Kind 1,
  // for example, puts the basis text in P_19B.
  if (!p.cPodstawaZwolnienia.empty() && p.nRodzajPodstawyZwolnienia >= 0 && p.nRodzajPodstawyZwolnienia <= 2)
    a->addChild(kPodstawy[p.nRodzajPodstawyZwolnienia], formatujTekst(p.cPodstawaZwolnienia));
  // These two annotations are constants here: no invoice data can turn them on.
  a->addChild("P_22", formatujWybor2(false));
  a->addChild("P_23", formatujWybor2(false));
  a->addChild("P_PMarzy", formatujWybor2(p.lMarza));
  if (p.lMarza) rodzajMarzy(*a);
}

// ---------------------------------------------------------------- correction, flags, advance invoices

void FA_VAT_1::korekta() {
  Przebieg& p = *p_;
  if (!p.lKorekta) return;
  Data dDataFakturyKor;
  std::string cNumerKor;
  {
    // The corrected invoice's header is read in its own scope and copied to locals, because pole()
    // and data() refer to the row that is current at that moment.
    KontekstZbioru kz;
    if (XQL(kZapytanieNaglowka, {Wartosc(p.nKRok), Wartosc(p.cKSymbol), Wartosc(p.nKMiesiac), Wartosc(p.nKNumer)})) {
      dDataFakturyKor = data("DATA_FAKT");
      cNumerKor = FunkcjeMagazynu::numerFaktury(pole("FAKTURA"), pole("SYMBOL"), pole("FAKTURA_DN"));
    }
  }
  WybierzObszar(p.nObszarDokumentu);
  XmlElement& fa = *p.oFa;
  std::string powod = FunkcjeMagazynu::POWOD_K();
  // A blank reason is replaced by "brak", so PrzyczynaKorekty always has content.
  fa.addChild("PrzyczynaKorekty", formatujTekst(AllTrim(powod).empty() ? "brak" : powod));
  fa.addChild("TypKorekty", typKorekty());
  // An empty date means the corrected header was not found or carries no date. The reason and type
  // are already written by then; only the reference to the corrected invoice is dropped.
  if (dDataFakturyKor.pusta()) return;
  auto d = fa.addChild("DaneFaKorygowanej");
  d->addChild("DataWystFaKorygowanej", formatujDate(dDataFakturyKor));
  d->addChild("NrFaKorygowanej", formatujTekst(cNumerKor));
}

void FA_VAT_1::opisy() {
  Przebieg& p = *p_;
  // Both flags are stated only when true; there is no element for "no".
  if (!p.cParagon.empty()) p.oFa->addChild("FP", formatujWybor1(true));
  if (p.lTP) p.oFa->addChild("TP", formatujWybor1(true));
}

// The schema knows advance invoices only by their own numbers.
void FA_VAT_1::zaliczki() {
  Przebieg& p = *p_;
  const std::string kPrefiks = "Faktura zaliczkowa";
  std::vector<std::string> numery;
  {
    KontekstZbioru kz;
    for (bool b = XQL(kZapytanieWierszy, {Wartosc(nRok), Wartosc(cSymbol), Wartosc(nMiesiac), Wartosc(nNumer)}); b; b = XQLNEXT()) {
      // A query without a NAZWA column, or a null name, gives an empty string, which the prefix
      // test then skips.
      std::string n = PoleIstnieje("NAZWA") ? FieldGet("NAZWA").tekstLub("") : "";
      if (!ZaczynaSieOd(n, kPrefiks)) continue;
      // The line names the advance by its number and day: the number alone is stated.
      std::string nr = AllTrim(n.substr(kPrefiks.size()));
      // "Faktura zaliczkowa 15/A z dnia ..." loses its prefix, then everything from " z dnia" on,
      // leaving "15/A". A name without a day keeps all its text after the prefix.
      if (size_t z = nr.find(" z dnia"); z != std::string::npos) nr = AllTrim(nr.substr(0, z));
      if (!nr.empty()) numery.push_back(nr);
    }
  }
  WybierzObszar(p.nObszarDokumentu);
  for (const std::string& nr : numery) p.oFa->addChild("NrFaZaliczkowej", formatujTekst(nr));
}

// ---------------------------------------------------------------- lines

void FA_VAT_1::stawka(XmlElement& wiersz, int kod, bool) {
  Przebieg& p = *p_;
  // The document flags are worked out on the first line and kept for the rest of the run.
  if (!p.flagi) p.flagi = flagiDokumentu(p.nTypFakt, p.cNipKod);
  const Flagi& f = *p.flagi;
  std::string t;
  // "oo" needs reverse charge with neither a supply outside the country nor the art100 flag; any
  // other untaxed line becomes "np".
  if (kod == StawkiVAT::NiePodlega) t = f.odwrotne && !f.pozaKrajem && !f.art100 ? "oo" : "np";
  else if (kod == StawkiVAT::Zwolnione) t = "zw";
  else t = StrTrim(Wartosc(Zaokraglij(StawkiVAT::wartosc(kod, p.dDataFaktury), 0)));
  wiersz.addChild("P_12", t);
}

void FA_VAT_1::wiersze() {
  Przebieg& p = *p_;
  // Copy of one invoice line, so that product cards can be looked up after the query's scope has
  // ended.
  struct Wiersz {
    std::string magazyn, indeks, jm, nazwa, opis, sww;
    int stawka = 0;
    Liczba ilosc, cena, wartosc;
  };
  std::vector<Wiersz> wiersze;
  {
    KontekstZbioru kz;
    for (bool b = XQL(kZapytanieWierszy, {Wartosc(nRok), Wartosc(cSymbol), Wartosc(nMiesiac), Wartosc(nNumer)}); b; b = XQLNEXT()) {
      std::string s = FieldGet("SYMBOL").tekstLub("");
      // The values are matched to Wiersz by position, and the first six are all strings, so
      // changing the order of the fields without changing this list would swap them without a
      // compile error. The FunkcjeMagazynu calls must stay inside the loop, while their row is
      // current.
      wiersze.push_back({FieldGet("MAGAZYN").tekstLub(""), FieldGet("INDEX").tekstLub(""), pole("JM"), pole("NAZWA"), FunkcjeMagazynu::OPIS(),
                         pole("SWW"), calkowita("STAWKAVAT"), liczba("ILOSC"), FunkcjeMagazynu::cenaJednostkowa(s), FunkcjeMagazynu::wartosc(s)});
    }
  }
  WybierzObszar(p.nObszarDokumentu);
  const UstawieniaMagazynu u = UstawieniaMagazynu::biezace();
  const Flagi f = flagiDokumentu(p.nTypFakt, p.cNipKod);
  // The count and the total stand before the lines and are filled in after them.
  auto kontener = p.oFa->addChild("FaWiersze");
  auto liczbaWierszy = kontener->addChild("LiczbaWierszyFaktury", "0");
  auto wartoscWierszy = kontener->addChild(p.lCenaBrutto ? "WartoscWierszyFaktury2" : "WartoscWierszyFaktury1", formatujKwote(Liczba(0)));
  Liczba suma;
  int nLp = 0;
  for (const Wiersz& w : wiersze) {
    ++nLp;
    const KartaTowaru karta = kartaTowaru(w.magazyn, w.indeks);
    const Liczba cenaNetto = p.lCenaBrutto ? FunkcjeMagazynu::cenaNetto(w.cena, w.stawka, p.dDataFaktury) : w.cena;
    // The net value is taken from the line's gross value, not from quantity times the net price,
    // so rounding of the unit price does not carry into it.
    const Liczba wartoscNetto = p.lCenaBrutto ? FunkcjeMagazynu::cenaNetto(w.wartosc, w.stawka, p.dDataFaktury) : w.wartosc;
    // The total follows the pricing mode, matching the element chosen above: gross lines of 123.00
    // and 246.00 give 369.00 in WartoscWierszyFaktury2. Margin invoices add nothing, so their
    // total stays zero.
    if (!p.lMarza) suma += p.lCenaBrutto ? w.wartosc : wartoscNetto;
    auto e = kontener->addChild("FaWiersz");
    e->addChild("NrWierszaFa", std::to_string(nLp));
    // The description is only an addition to the name: a line without a name gets no P_7. The
    // outer trim removes the joining space when the description is empty.
    if (!w.nazwa.empty()) e->addChild("P_7", nazwaTowaru(AllTrim(AllTrim(w.nazwa) + " " + AllTrim(w.opis))));
    if (!w.sww.empty())
      if (std::string k = elementKlasyfikacji(u.klasyfikacja, karta.towar, ""); !k.empty()) e->addChild(k, formatujTekst(w.sww));
    if (!w.jm.empty()) e->addChild("P_8A", formatujTekst(w.jm));
    if (!w.ilosc.zero()) e->addChild("P_8B", formatujKwote(w.ilosc, u.miejscaIlosci));
    if (!cenaNetto.zero() && !p.lMarza) e->addChild("P_9A", formatujKwote(cenaNetto, 2));
    if (p.lCenaBrutto && !w.cena.zero()) e->addChild("P_9B", formatujKwote(w.cena, 2));
    if (!p.lMarza) e->addChild("P_11", formatujKwote(wartoscNetto));
    if (p.lCenaBrutto) e->addChild("P_11A", formatujKwote(w.wartosc));
    stawka(*e, w.stawka, false);
    // The procedure of the line: the zero rate by its transaction, supplies
    // outside the country, GTU goods, or none of these.
    const bool zero = StawkiVAT::wartosc(w.stawka, p.dDataFaktury).zero() && w.stawka >= 0;
    // The first match wins, so the order matters. A zero-rate export line with a GTU code gets
    // "3", not "6", when the wdt flag is off; its GTU code is still stated in its own element
    // below.
    const char* procedura = zero && f.wdt                    ? "2"
                            : zero && f.eksport              ? "3"
                            : f.art100                       ? "5"
                            : f.pozaKrajem                   ? "4"
                            : zero                           ? "1"
                            : karta.gtu != 0                 ? "6"
                                                             : "7";
    e->addChild("P_12_Procedura", procedura);
    if (karta.gtu != 0) e->addChild("GTU", gtu(karta.gtu));
  }
  // After the loop nLp equals the number of lines written, and stays 0 for an invoice without
  // lines.
  liczbaWierszy->setValue(std::to_string(nLp));
  wartoscWierszy->setValue(formatujKwote(suma));
}

// ---------------------------------------------------------------- payment, transport, footer

void FA_VAT_1::platnosc() {
  Przebieg& p = *p_;
  WybierzObszar(p.nObszarDokumentu);
  XmlElement& fa = *p.oFa;
  auto r = fa.addChild("Rozliczenie");
  // The sign picks the element, and a credit is written as a positive amount: -50 becomes
  // DoRozliczenia 50. Zero also goes to DoRozliczenia.
  if (p.nWartoscRozrachunku > Liczba(0)) r->addChild("DoZaplaty", formatujKwote(p.nWartoscRozrachunku));
  else r->addChild("DoRozliczenia", formatujKwote(-p.nWartoscRozrachunku));

  const Liczba nZaplacono = FunkcjeRozliczenia::zaplaconoWWalucie();
  // With 1000 due and 400 paid, 600 remains: the partial payment of 400 is stated, and the due
  // date too if there is one. With 1000 paid nothing remains, so Zaplacono is stated and no due
  // date.
  const Liczba nPozostalo = p.nWartoscRozrachunku - nZaplacono;
  const Data dZaplaty = dataZaplaty();
  auto pl = fa.addChild("Platnosc");
  // A payment is stated only when one was recorded.
  if (nPozostalo.zero() && !nZaplacono.zero()) {
    pl->addChild("Zaplacono", formatujWybor1(true));
    pl->addChild("DataZaplaty", formatujDate(dZaplaty));
  } else if (!nZaplacono.zero()) {
    pl->addChild("ZaplataCzesciowa", formatujWybor1(true));
    auto c = pl->addChild("PlatnosciCzesciowe");
    c->addChild("KwotaZaplatyCzesciowej", formatujKwote(nZaplacono));
    c->addChild("DataZaplatyCzesciowej", formatujDate(dZaplaty));
  }
  if (!nPozostalo.zero() && !p.dTermin.pusta()) pl->addChild("TerminyPlatnosci")->addChild("TerminPlatnosci", formatujDate(p.dTermin));

  // Cash whatever the letter case; the other forms as typed, in lower case.
  const std::string nazwa = AllTrim(p.cZaplata);
  static const std::pair<const char*, const char*> kFormy[] = {{"karta", "2"},  {"bon", "3"},     {"czek", "4"},
                                                               {"kredyt", "5"}, {"przelew", "6"}, {"mobilna", "7"}};
  // Cash must be the whole text, while the other forms need only match its beginning: "przelew 14
  // dni" gives "6", but "gotówka 14 dni" is described as another form.
  const char* forma = Lower(nazwa) == "gotówka" ? "1" : nullptr;
  for (const auto& [poczatek, kod] : kFormy)
    if (!forma && ZaczynaSieOd(nazwa, poczatek)) forma = kod;
  if (forma) {
    pl->addChild("FormaPlatnosci", forma);
  } else if (!nazwa.empty()) {
    // A form outside the table keeps the user's own wording; a blank one writes nothing.
    pl->addChild("PlatnoscInna", formatujWybor1(true));
    pl->addChild("OpisPlatnosci", formatujTekst(p.cZaplata));
  }

  // A Polish account has 26 digits; any other is stated with its bank's SWIFT.
  for (const std::string* konto : {&p.cKonto, &p.cVokKonto}) {
    std::string k = AllTrim(*konto);
    if (k.empty()) continue;
    // Spaces are removed before counting: two digits and six groups of four are 32 characters as
    // typed, but 26 without spaces.
    const std::string bezOdstepow = StrTran(k, " ");
    auto rb = pl->addChild("RachunekBankowy");
    if (Len(bezOdstepow) == 26) {
      rb->addChild("NrRBPL", formatujTekst(bezOdstepow));
      continue;
    }
    std::string swift;
    {
      KontekstZbioru kz;
      // The lookup uses the account with its inner spaces, so it matches KONTAB rows that hold it
      // in the same form; the XML gets it without spaces.
      if (XQL("FROM KONTAB WHERE KONTO={1}", {Wartosc(k)})) swift = pole("SWIFT");
    }
    WybierzObszar(p.nObszarDokumentu);
    rb->addChild("NrRBPL", formatujTekst(bezOdstepow));
    rb->addChild("SWIFT", formatujTekst(swift));
  }
}

void FA_VAT_1::warunkiTransakcji() {
  Przebieg& p = *p_;
  // The transport section depends on the document naming a transport; otherwise nothing is added.
  if (!p.cTransport.empty()) transport(*p.oFa, false);
}

// ---------------------------------------------------------------- reading

ListaImportu FA_VAT_1::importuj(std::string_view, std::string_view) {
  // Both arguments are ignored: the form can only be written, and the list returned is empty.
  Niepowodzenie("Wczytywanie z plików FA_VAT_1 jest nie obsługiwane");
  return {};
}
