// The invoice export of SMALL BUSINESS: an INI-like text whose "Info"
// section names the program and whose "Dokument" sections are invoices, with
// numbered VAT lines ("Vat0_Procent", "Vat0_Netto" ...).
#include <array>

#include "CzytnikiTekstowe.h"
#include "RamkaCzytnika.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiVAT.h"

namespace {
bool cyfra(char c) { return c >= '0' && c <= '9'; }

// Street, postal code and town of an address written in one line: the last
// postal code NN-NNN that something follows splits it; without one the
// whole text is the street. A country "PL" at its end is dropped.
std::array<std::string, 3> podzielAdres(std::string adres) {
  if (adres.ends_with(" PL")) adres.resize(adres.size() - 3);
  // Positions below `granica` are searched; the last character never is.
  size_t granica = adres.empty() ? 0 : adres.size() - 1;
  while (granica > 0) {
    const size_t p = adres.rfind('-', granica - 1);
    if (p == std::string::npos) break;
    if (p >= 2 && p + 4 < adres.size() && cyfra(adres[p - 2]) && cyfra(adres[p - 1]) && cyfra(adres[p + 1]) &&
        cyfra(adres[p + 2]) && cyfra(adres[p + 3]))
      return {AllTrim(adres.substr(0, p - 2)), AllTrim(adres.substr(p - 2, 6)), AllTrim(adres.substr(p + 4))};
    granica = p;
  }
  return {adres, "", ""};
}
}  // namespace

long PlanImportowania::importujSmallBusiness(const std::string& cPlik) {
  RamkaCzytnika r(*this);
  IniFile ini;
  ini.load(cPlik);
  if (ini.get("Info", "Program").find("SMALL BUSINESS") == std::string::npos) return 0;
  if (!WorkSpace) return 0;  // the table could not be opened; the user was told
  const auto& o = r.opcje();

  for (const std::string& sekcja : ini.sections()) {
    if (sekcja.find("Dokument") == std::string::npos) continue;
    WorkSpace->wybierz();
    try {
      auto s = [&](const std::string& k) { return ini.get(sekcja, k); };
      const std::string rejestr = s("Rejestr");
      const bool sprzedaz = rejestr.find("FakturySpr") != std::string::npos;
      if (!sprzedaz && rejestr.find("FakturyZak") == std::string::npos) continue;
      const OpcjeWpisuTypu& typ = sprzedaz ? *o.oPrzychod : *o.oKoszt;
      const std::string numer = AllTrim(s("NrDok")).empty() ? s("NrPar") : s("NrDok");
      const std::string partner = s("SymbolKontrahenta");
      // A value the reader must read as a plain number (a percent may keep
      // its sign); a section whose value does not read is refused whole.
      auto liczba = [&](const std::string& k) {
        std::string t = AllTrim(s(k));
        if (t.ends_with("%")) t = AllTrim(t.substr(0, t.size() - 1));
        if (t.empty()) return Liczba(0);
        auto l = Liczba::parsuj(t);
        if (!l) throw BladWykonania("Wartość \"" + t + "\" klucza " + k + " w sekcji " + sekcja + " nie jest liczbą.");
        return *l;
      };
      auto kwota = [&](const std::string& k) { return CzytnikiTekstowe::liczba(*this, s(k), "klucz " + k, true); };

      r.wiersz(numer, partner, [&] {
        fieldPut("DATA", Wartosc(ParsujDate(AllTrim(s("DataWyst")))));
        fieldPut("DATA_SPRZ", Wartosc(ParsujDate(AllTrim(s("DataSprz")))));
        fieldPut("DATA_OTRZ", Wartosc(ParsujDate(AllTrim(s("DataOtrzymania")))));
        const Data wystawienie = FieldGet("DATA").dataLub();
        const std::string nip = AllTrim(s("Nip")) == "0" ? std::string() : s("Nip");
        fieldPut("TYP", Wartosc(0));
        fieldPut("NUMER_DOK", Wartosc(numer));
        fieldPut("NAZWA_SKR", Wartosc(partner));
        fieldPut("KOREKTA", Wartosc(rejestr.find("Kor") != std::string::npos));
        fieldPut("UWAGI", Wartosc(s("Uwagi")));
        fieldPut("NAZWA_PEL", Wartosc(s("NazwaKontrahenta")));
        const auto [ulica, kod, miasto] = podzielAdres(s("AdresKontrahenta"));
        fieldPut("ADRES", Wartosc(ulica));
        fieldPut("MIASTO", Wartosc(miasto));
        fieldPut("KOD", Wartosc(kod));
        fieldPut("KRAJ", Wartosc(std::string()));
        if (!nip.empty()) fieldPut("NIP", Wartosc(nip));
        fieldPut("FORMA_P", formaPlatnosci(Wartosc(s("SposobPlatnosci"))));
        const Liczba termin = liczba("Termin");
        if (!wystawienie.pusta()) {
          if (!termin.calkowitaWartosc() || termin.abs() > Liczba(36600))
            throw BladWykonania("Termin \"" + AllTrim(s("Termin")) + "\" w sekcji " + sekcja + " nie jest liczbą dni.");
          fieldPut("TERMIN_P", Wartosc(wystawienie + static_cast<int>(termin.calkowita())));
        }
        fieldPut("KWOTA", Wartosc(kwota("Brutto")));
        int kolumna = -1, rodzajRejestru = -1;
        if (pkpir() && o.lImportujPKPIR) kolumna = FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(typ.nKolumna.calkowita()));
        if (o.lImportujVAT) rodzajRejestru = static_cast<int>(typ.nRejestr.calkowita());
        fieldPut("REJESTR", Wartosc(rodzajRejestru));
        fieldPut("KOLUMNA", Wartosc(kolumna));

        for (int n = 0;; ++n) {
          const std::string v = "Vat" + std::to_string(n);
          const std::string procent = s(v + "_Procent"), stawka = s(v + "_Stawka");
          if (AllTrim(procent).empty() || AllTrim(stawka).empty()) break;
          const Liczba p = liczba(v + "_Procent");
          const Liczba netto = kwota(v + "_Netto"), vat = kwota(v + "_Vat");
          if (AllTrim(stawka) == "zwol") {
            fieldPut("NETTOZWOL", Wartosc(netto));
          } else if (p.zero()) {
            fieldPut("NETTO0", Wartosc(netto));
          } else {
            // The first code whose rate it is: two codes of one rate at a
            // date would otherwise count the line twice.
            for (int kod : {22, 12, 7, 3, StawkiVAT::Zwolnione, StawkiVAT::NiePodlega}) {
              if (StawkiVAT::wartosc(kod, wystawienie) != p) continue;
              fieldPut(StawkiVAT::poleNetto(kod), Wartosc(netto));
              if (kod > 0) fieldPut(StawkiVAT::poleVat(kod), Wartosc(vat));
              break;
            }
          }
        }
      });
    } catch (const std::exception& e) {
      porzucWiersz();
      Diagnostyka::raportujBlad(e);
      Niepowodzenie("Wystąpił błąd w trakcie importowania " + sekcja + ". Nieprawidłowa wartość oczekiwanej zmiennej.");
    }
  }
  if (WorkSpace) WorkSpace->wybierz();
  return r.ile();
}
