#pragma once
// Inside the invoice writer: the working values of one run and the small
// readers of the current row that every step of every schema uses.
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <string_view>

#include "FA_VAT.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/xml/XmlDocument.h"

namespace fa {
inline constexpr char kZapytanieNaglowka[] = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";
inline constexpr char kZapytanieWierszy[] = "FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";

std::vector<Wartosc> klucz(int rok, std::string_view symbol, int miesiac, int numer);

// The current row's fields, a missing one empty, under the names the schemas' steps read them by.
inline std::string pole(std::string_view n) { return PoleBiezacegoRekordu::tekst(n); }
inline bool logiczne(std::string_view n) { return PoleBiezacegoRekordu::logiczna(n); }
inline Liczba liczba(std::string_view n) { return PoleBiezacegoRekordu::kwota(n); }
inline int calkowita(std::string_view n) { return PoleBiezacegoRekordu::calk(n); }
using PoleBiezacegoRekordu::data;

// The company's row of the accounting year.
inline bool wierszFirmy() { return XQL("FROM FIRMA WHERE ROK={1}", {Wartosc(RokKsiegowy())}); }

// The identifier of a party: the first rule that holds.
struct Identyfikator {
  std::string idWew = {}, nip = {}, prefiks = {}, pesel = {};
  bool zIdWew = false, zPesel = false;
};
void zapiszIdentyfikator(XmlElement& dane, const Identyfikator& i);

// An address of a card: country, street line, town, postal code.
struct AdresKarty {
  std::string kraj, ulica, miasto, kod;
};
// The document's transaction flags: they belong to the document, every line sees the same.
struct Flagi {
  bool pozaKrajem = false, art100 = false, odwrotne = false, wdt = false, eksport = false, krajowa = false, oss = false;
};
// Services under art. 100 ust. 1 pkt 4 ustawy o VAT are apart from the
// other supplies outside the country (FA(3) "np II"); the sales module
// counts them among those too, so pozaKrajem is taken without them.
Flagi flagiDokumentu(int typ, std::string_view prefiks);

// The classification element the sales module's print setting chooses
// (with a suffix for an order line); empty for none.
std::string elementKlasyfikacji(int ustawienie, bool towar, std::string_view przyrostek);
// "GTU_01" … "GTU_13".
std::string gtu(int n);
// What the goods card says of a line's item; defaults without a card.
struct KartaTowaru {
  bool towar = false, zalacznik15 = false;
  int gtu = 0;
  std::string ean;
};
KartaTowaru kartaTowaru(const std::string& magazyn, const std::string& indeks);

// The name fields keep "#" as a line break.
std::string nazwa(std::string_view n);
// The company's contact data under a party (the current row is FIRMA's).
void daneKontaktowe(XmlElement& podmiot);
}  // namespace fa

// The working values of one run: set while the header is read, read by the
// later steps; nothing carries over to the next run.
struct FA_VAT::Przebieg {
  XmlElementPtr oFaktura, oFa, oPodmiot1, oPodmiot2;
  int nObszarDokumentu = 0;
  std::optional<fa::Flagi> flagi;
  // The rate codes the document's lines carry (before a correction too).
  std::set<int> kodyStawek;
  std::string cMarzaBiuraPodrozy, cMarzaDzielaSztuki, cMarzaKolekcjonerskie, cMarzaUzywane;
  bool lMarza = false;
  std::string cFakturaT;
  std::string cWaluta, cWalutaZapisana, cNazwaSkr, cNazwaPelna, cUlica, cMiejscowosc, cKod, cKraj, cNip, cNipKod, cNumerFaktury;
  Data dDataFaktury, dDataDostawy, dTermin;
  bool lWOsFiz = false, lCenaBrutto = false, lSamofakturowanie = false, lTP = false;
  int nTypFakt = 0;
  Liczba nKurs;
  std::string cFakturaK, cNrZamK, cPodstawaZwolnienia;
  int nRodzajPodstawyZwolnienia = 0;
  std::string cEoriDokumentu;
  std::string cPesel, cEori, cGrupaVat, cJst, cUmowaNr, cIdWew;
  Data dUmowaData;
  bool lKorespond = false;
  fa::AdresKarty adresKoresp;
  std::string cImie, cNazwisko;
  Liczba nWartoscRozrachunku;
  // The corrected document's key, and the header's further texts.
  int nKRok = 0, nKMiesiac = 0, nKNumer = 0;
  std::string cKSymbol, cParagon, cWefoEx, cZaplata, cKonto, cVokKonto, cTransport;
  // The correction's effect the user chose (TYP_KOR, TypKorekty 1 to 3); 0: by the kind of correction.
  int nTypKorekty = 0;
  // Set by the invoice kind, read by the lines.
  bool lFakturaKoncowa = false, lKorekta = false;
  // An invoice of at most 450 zł that leaves out the buyer's name or address (art. 106e ust. 5 pkt 3 ustawy o VAT).
  bool lUproszczona = false;
  // The order an advance invoice belongs to.
  int nZamRok = 0, nZamMiesiac = 0, nZamNumer = 0;
  std::string cZamSymbol, cNumerZamowienia;
  Data dDataZamowienia;
  bool lZamCenaBrutto = false;
};
