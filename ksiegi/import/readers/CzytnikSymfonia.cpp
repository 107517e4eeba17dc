// The text export of Sage Symfonia 2.0 Handel: "Dokument" blocks of a brace
// text, each a sale (a buyer block) or a purchase (a seller block) with its
// VAT register lines ("Rejestr" blocks).
#include "CzytnikiTekstowe.h"
#include "RamkaCzytnika.h"
#include "SymfoniaDocument.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
// The values of one node, "" for a missing key.
std::string wartosc(const SymfoniaObject* o, std::string_view sciezka) { return o->selectValue(sciezka).value_or(""); }

struct Dokument {
  PlanImportowania& okno;
  const SymfoniaObject* d;

  std::string tekst(std::string_view sciezka) const { return wartosc(d, sciezka); }
  Data data(std::string_view sciezka) const { return ParsujDate(AllTrim(tekst(sciezka))); }
  // A number of the document; a value that does not read refuses it.
  Liczba liczba(const SymfoniaObject* o, std::string_view sciezka) const {
    return CzytnikiTekstowe::liczba(okno, wartosc(o, sciezka), std::string("klucz ") + std::string(sciezka.substr(1)), false);
  }
  Liczba liczba(std::string_view sciezka) const { return liczba(d, sciezka); }
  // A cancellation flag: a value that reads as a number other than 0.
  bool anulowany(std::string_view sciezka) const {
    auto l = ParsujLiczbe(AllTrim(tekst(sciezka)));
    return l && !l->zero();
  }
};

// The slot of a domestic rate at the date: the first of the list whose rate is it.
std::optional<int> slotKrajowy(const std::vector<int>& sloty, const Liczba& stawka, const Data& data) {
  for (int s : sloty)
    if (Zaokraglij(StawkiVAT::wartosc(s, data), 2) == stawka) return s;
  return std::nullopt;
}

// The slot of another member state's rate, for a buyer of that state only.
std::optional<int> slotKraju(const Liczba& stawka, const Data& data, const std::string& kraj) {
  if (AllTrim(kraj).empty() || KodKraju::toPolska(kraj) || !KodKraju::uniaEuropejska(kraj)) return std::nullopt;
  return StawkiVAT::stawkaWBazieDanych(stawka, data, kraj, true);
}
}  // namespace

long PlanImportowania::ImportujSymfonia(const std::string& cPlik) {
  const auto tekst = CzytnikiTekstowe::tekstAnsi(cPlik);
  if (!tekst || !tekst->starts_with("INFO{") || !CzytnikiTekstowe::bajtyAnsiPoprawne(cPlik)) return 0;
  RamkaCzytnika r(*this);
  if (!WorkSpace) return 0;  // the table could not be opened; the user was told
  SymfoniaDocument dok;
  dok.load("", *tekst);
  if (dok.zaGleboki()) {
    Niepowodzenie("Plik\n\n" + cPlik + "\n\nma bloki zagnieżdżone głębiej niż " + std::to_string(SymfoniaDocument::kNajwiekszaGlebokosc) +
                  " poziomy. Plik jest uszkodzony; nie zaimportowano z niego dokumentów.");
    return 0;
  }
  const bool wVat = UstawieniaFirmyRoku::podatnikVatWRoku();

  for (const SymfoniaObject* wezel : dok.select("/Dokument")) {
    Dokument d{*this, wezel};
    if (d.anulowany("/anulowany") || d.anulowany("/anulowanyFaktura")) continue;

    const SymfoniaObject* partner = wezel->selectSingleNode("/Dane nabywcy");
    bool sprzedaz = true;
    if (!partner) {
      partner = wezel->selectSingleNode("/Dane sprzedawcy");
      sprzedaz = partner == nullptr;
    }
    if (!partner) partner = wezel;
    auto p = [&](std::string_view s) { return wartosc(partner, s); };
    const std::string numer = d.tekst("/FK nazwa"), kod = p("/khkod");

    WorkSpace->wybierz();
    r.wiersz(numer, kod, [&] {
      Data data = d.data("/data");
      if (AllTrim(d.tekst("/data")).empty()) data = d.data("/dataWystawienia");
      Data dataSprzedazy = d.data("/dataSprzedazy");
      if (dataSprzedazy.pusta()) dataSprzedazy = data;

      std::string waluta = d.tekst("/waluta");
      Liczba kurs = d.liczba("/kurs");
      if (AllTrim(waluta).empty()) {
        waluta = d.tekst("/RozrachunekDok/waluta");
        kurs = d.liczba("/RozrachunekDok/kurs");
      }
      if (AllTrim(waluta).empty()) {
        waluta = d.tekst("/AtrybutWaluta/waluta");
        kurs = d.liczba("/AtrybutWaluta/kurs");
        // The attribute that gives the rate for VAT wins; the last of them.
        for (const SymfoniaObject* a : wezel->select("/AtrybutWaluta"))
          if (wartosc(a, "/dane") == "kurs VAT") {
            waluta = wartosc(a, "/waluta");
            kurs = d.liczba(a, "/kurs");
          }
      }

      std::string kodKraju = p("/khKrajKod");
      if (kodKraju.empty()) kodKraju = p("/kraj/symbol");
      std::string nazwaKraju = p("/khKrajNazwa");
      if (!kodKraju.empty()) nazwaKraju = KodKraju::kraj(kodKraju);
      const std::string kraj = !AllTrim(kodKraju).empty() ? AllTrim(kodKraju) : AllTrim(nazwaKraju);
      const bool zagranica = !KodKraju::toPolska(kraj), unia = KodKraju::uniaEuropejska(kraj);

      // The window's own options choose the type, as the import list shows them.
      const std::string opcjaTypu = (sprzedaz ? oOpcjeWpisu->oPrzychod : oOpcjeWpisu->oKoszt)->cTypTransakcji;
      std::optional<int> typ;
      bool automatyczny = false;
      if (opcjaTypu == "automatyczny") {
        automatyczny = true;
      } else if (const size_t k = opcjaTypu.find("typ transakcji "); k != std::string::npos) {
        typ = static_cast<int>(VALEX(AllTrim(opcjaTypu.substr(k + 15))).calkowita());
      }
      auto oss = [&] { return typ && TypyTransakcji::OSS(*typ); };

      fieldPut("NAZWA_SKR", Wartosc(kod));
      fieldPut("NAZWA_PEL", Wartosc(p("/khnazwa")));
      const std::string lokal = p("/khlokal");
      fieldPut("ADRES", Wartosc(p("/khadres") + " " + p("/khdom") + (lokal.empty() ? "" : "/" + lokal)));
      fieldPut("KRAJ", Wartosc(nazwaKraju));
      fieldPut("KOD", Wartosc(p("/khkodpocz")));
      fieldPut("MIASTO", Wartosc(p("/khmiasto")));
      fieldPut("NIP", Wartosc(p("/khnip")));
      fieldPut("NIP_KOD", Wartosc(kodKraju));
      fieldPut("DATA", Wartosc(data));
      fieldPut("DATA_SPRZ", Wartosc(dataSprzedazy));
      fieldPut("NUMER_DOK", Wartosc(numer));
      fieldPut("OPIS", Wartosc(std::string()));
      fieldPut("FORMA_P", Wartosc(d.tekst("/forma_platnosci")));

      Liczba kwota = d.liczba("/kwota"), suma = 0;
      const std::vector<int> sloty = StawkiVAT::stawkiKrajowe(data, true);
      const auto rejestry = wezel->select("/Rejestr");
      auto stawka = [&](const SymfoniaObject* b) { return Zaokraglij(d.liczba(b, "/stawka"), 2); };

      // First the markings and the transaction type, from every line.
      for (const SymfoniaObject* b : rejestry) {
        const std::string jpk = AllTrim(wartosc(b, "/JPK_V7"));
        if (jpk.find("GTU_") != std::string::npos)
          for (const auto& s : aStruct)
            if (s.nazwa == jpk) fieldPut(jpk, Wartosc(true));
        const Liczba st = stawka(b);
        bool ustalony = false;
        if (st == Liczba(StawkiVAT::NiePodlega)) {
          if (!typ && automatyczny && zagranica) typ = unia ? TTUslugiArt100 : TTUslugiPozaKrajem;
          ustalony = true;
        }
        if (!ustalony && st.zero()) {
          if (!typ && automatyczny && zagranica) typ = unia ? TTWdt : TTEksport;
          ustalony = true;
        }
        if (!ustalony && !oss()) {
          ustalony = slotKrajowy(sloty, st, data).has_value();
          // A distance sale of goods: a sale in a foreign currency to a buyer
          // of another member state, at a rate that state has (art. 22 ust. 1
          // pkt 1 ustawy o VAT); which state is the buyer's to say.
          if (ustalony && sprzedaz && automatyczny && zagranica && unia && Waluta::obca(AllTrim(waluta)) &&
              slotKraju(st, data, kraj))
            typ = TTOss;
        }
        if (!ustalony && (automatyczny || oss()) && slotKraju(st, data, kraj)) typ = TTOss;
      }
      if (!typ) typ = TTKrajowa;
      fieldPut("TYP_FAKT", Wartosc(*typ));
      fieldPut("WALUTA", Wartosc(waluta));
      fieldPut("KURS", Wartosc(kurs));

      // Then the amounts.
      for (const SymfoniaObject* b : rejestry) {
        const Liczba st = stawka(b);
        const Liczba netto = d.liczba(b, "/netto");
        if (st == Liczba(StawkiVAT::NiePodlega) || st.zero()) {
          fieldPut(st.zero() ? "NETTO0" : "NETTO_NP", Wartosc(netto));
          suma += netto;
          continue;
        }
        const Liczba vat = d.liczba(b, "/vat");
        if (oss()) {
          const auto slot = slotKraju(st, data, kraj);
          if (!slot) continue;
          const Liczba nw = d.liczba(b, "/nettoWaluta"), vw = d.liczba(b, "/vatWaluta");
          const bool wWalucie = !nw.zero() || !vw.zero();
          fieldPut(StawkiVAT::poleNetto(*slot), Wartosc(wWalucie ? nw : netto));
          fieldPut(StawkiVAT::poleVat(*slot), Wartosc(wWalucie ? vw : vat));
          suma += wWalucie ? nw + vw : netto + vat;
          continue;
        }
        if (const auto slot = slotKrajowy(sloty, st, data)) {
          fieldPut(StawkiVAT::poleNetto(*slot), Wartosc(netto));
          fieldPut(StawkiVAT::poleVat(*slot), Wartosc(vat));
          suma += netto + vat;
        }
      }

      fieldPut("TERMIN_P", Wartosc(d.data("/plattermin")));
      fieldPut("DATA_DOST", Wartosc(AllTrim(d.tekst("/datasp")).empty() ? d.data("/data") : d.data("/datasp")));
      // A purchase goes to the purchase register and the cost column of the
      // options; a sale to the sales register and column 7.
      const OpcjeWpisuTypu& koszt = *r.opcje().oKoszt;
      if (wVat && r.opcje().lImportujVAT)
        fieldPut("REJESTR", Wartosc(sprzedaz ? 1 : static_cast<int>(koszt.nRejestr.calkowita())));
      if (pkpir() && r.opcje().lImportujPKPIR)
        fieldPut("KOLUMNA", Wartosc(sprzedaz ? 7 : FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(koszt.nKolumna.calkowita()))));
      if (kwota.zero()) kwota = suma;
      const Liczba rozrachunek = d.liczba("/rozrachunek");
      const Liczba zaplacono = rozrachunek - d.liczba("/dozaplaty");
      fieldPut("KWOTA", Wartosc(Waluta::obca(AllTrim(waluta)) ? rozrachunek : kwota));
      fieldPut("WARTOSC_Z", Wartosc(zaplacono));
      fieldPut("WARTOSC_R", Wartosc(rozrachunek));
    });
  }
  return r.ile();
}
