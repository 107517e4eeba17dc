// Checking an entry before it is stored, storing it, and posting it into the
// journal; the closed and suspended periods and the duplicate check.
#include <filesystem>

#include "EdycjaWpisu.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "ksiegi/registers/OkresOdliczeniaVat.h"
#include "ksiegi/registers/UlgaNaZleDlugiTermin.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "KsiegowanieWpisow.h"
#include "Okres.h"
#include "OpcjeWpisu.h"
#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/EdycjaKontrahentowSpecjalnych.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/przelewy/Przelewy.h"
#include "platform/rdzen/Kontrolka.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/SprawdzDuplikat.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "wefo/Wefo.h"

namespace {
const char* const kPara = "\r\n\r\n";  // a blank line between the parts of a message

// First day of February 2026: from then on a VAT document names its e-invoice number or type.
const Data kWefoObowiazkowe(2026, 2, 1);
// First day of October 2020: from then on an invoice to a receipt is no revenue (art. 109 ust. 3d ustawy o VAT).
const Data kFakturaDoParagonu(2020, 10, 1);
}  // namespace

// ---------------------------------------------------------------- validation

bool EdycjaWpisu::PolaWypelnioneProcentowe() {
  Liczba kup = wartosc(Kup).liczbaLub(0);
  if (kup < Liczba(0) || kup > Liczba(100)) {
    NieprawidlowePole("Wartość zaliczenia do KUP nie może być mniejsza niż 0% i większa niż 100%", 37);
    return false;
  }
  auto* odl = ustawieniaVat()->oOdliczenieVAT.get();
  Liczba o = odl->PobierzDana().liczbaLub(0);
  if (o < Liczba(0) || o > Liczba(100)) {
    NieprawidlowePole("Wartość odliczenia VAT nie może być mniejsze niż 0% i większe niż 100%", odl);
    return false;
  }
  return true;
}

// The checks run in a fixed order and the first that fails ends the call:
// errors name their field, warnings ask and stop on No.
// The account's column or rate that the document's field does not offer
// (a rate not in force in the year, a column the year's form has not, a
// column of the book in a lump-sum document or the other way round): the
// field stays empty and the document would go into neither the book nor the
// register, so it is not saved.
std::string EdycjaWpisu::kolumnaKontaPozaWzorem() const {
  if (!lMoznaZmienicKolumnePKPiR || wartosc(KolumnaPKPiR).calkowitaLub(0) != 0) return "";
  const int kod = poleKonta()->nKsiega;
  if (kod == 0) return "";
  for (const auto& e : poleKsiegi()->elementy())
    if (e.wartosc.calkowitaLub(-1) == kod) return "";
  const int rok = rokKsiegowy() > 0 ? rokKsiegowy() : RokKsiegowy();
  const bool stawka = kod > KolumnaKsiazki::BadawczoRozwojowe;
  std::string t = "Konto " + konto() + " ma ";
  if (stawka && !lRyczalt)
    t += "stawkę ryczałtu, a dokument należy do podatkowej księgi przychodów i rozchodów. Wybierz kolumnę księgi";
  else if (!stawka && lRyczalt)
    t += "kolumnę księgi, a dokument należy do ewidencji przychodów. Wybierz stawkę ryczałtu";
  else if (stawka)
    t += "stawkę ryczałtu " + StrTran((Liczba(kod) / Liczba(10)).znormalizowana().tekst(), ".", ",") + "%, której nie ma w roku " +
         std::to_string(rok) + ". Stawki tego roku: " + FunkcjeKsiegowe::stawkiRyczaltuRoku(rok) + ". Wybierz stawkę ryczałtu";
  else
    t += "kolumnę, której nie ma we wzorze księgi roku " + std::to_string(rok) + ". Kwoty księguje się w kolumnach " +
         FunkcjeKsiegowe::numeryKolumnWzoru(rok) + ". Wybierz kolumnę księgi";
  return t + " dokumentu albo popraw konto w planie kont (Kartoteki → Konta).";
}

std::string EdycjaWpisu::kwotaPozaKolumnaKonta(Kontrolka** pole) const {
  // A caller's own amounts by column are its choice, not a key's.
  if (podglad() || (aPKPiR.jestTablica() && !aPKPiR.tablica().empty())) return "";
  // A book column typed into on purpose (another cost column than the
  // account's) is the bookkeeper's choice; a lump-sum rate is the account's.
  if (!lRyczalt) return "";
  const int kodDokumentu = wartosc(KolumnaPKPiR).calkowitaLub(0);
  if (kodDokumentu == 0 || !PoleKolumn->CzyJestCoSumowac()) return "";
  // The account's rate is where its revenue belongs, whatever rate the
  // document was switched to; the document's own when the account has none.
  const int kodKonta = poleKonta()->nKsiega;
  const int kod = kodKonta > KolumnaKsiazki::BadawczoRozwojowe ? kodKonta : kodDokumentu;
  bool jestWiersz = false;
  std::vector<std::string> inne;
  const auto& wiersze = PoleKolumn->pozycjaKolumny();
  for (size_t i = 0; i < wiersze.size(); ++i) {
    const auto& w = wiersze[i];
    if (w->Ksiega() == 0 || PoleKolumn->pozycjaKolumnyJestSuma(static_cast<int>(i) + 1)) continue;
    if (w->Ksiega() == kod) {
      jestWiersz = true;
    } else if (!w->PobierzDana().zero()) {
      if (inne.empty() && pole) *pole = w->oWartosc.get();
      inne.push_back(napisKolumny(w->Ksiega()));
    }
  }
  if (!jestWiersz || inne.empty()) return "";
  std::string gdzie;
  for (size_t i = 0; i < inne.size(); ++i) gdzie += (i == 0 ? "" : i + 1 == inne.size() ? " i " : ", ") + inne[i];
  const bool jedna = inne.size() == 1;
  // Whose rate it is, as the user sees it beside the account.
  std::string czyja = "dokumentu";
  if (!konto().empty() && kodKonta == kod) czyja = kodDokumentu == kod ? "dokumentu i konta " + konto() : "konta " + konto();
  return "Przychód dokumentu jest w " + std::string(jedna ? "stawce " : "stawkach ") + gdzie + ", a stawka ryczałtu " + czyja + " to " +
         napisKolumny(kod) + ". Czy zapisać go w " + (jedna ? "stawce " + gdzie : std::string("tych stawkach")) + "?";
}

std::string EdycjaWpisu::napisKolumny(int kod) const {
  for (const auto& e : poleKsiegi()->elementy())
    if (e.wartosc.calkowitaLub(-1) == kod) return AllTrim(e.tekst);
  for (const auto& w : PoleKolumn->pozycjaKolumny())
    if (w->Ksiega() == kod) return AllTrim(w->Opis());
  return std::to_string(kod);
}

// A lump-sum revenue without the document's rate goes into neither the
// register nor the tax: its account's rate, or an amount at a rate, tells
// it is revenue.
std::string EdycjaWpisu::przychodBezStawkiRyczaltu() const {
  if (!lRyczalt || podglad() || wartosc(KolumnaPKPiR).calkowitaLub(0) != 0 || lZaliczka || zaliczkaBezPrzychodu(typWefo())) return "";
  bool kwota = false;
  const auto& wiersze = PoleKolumn->pozycjaKolumny();
  for (size_t i = 0; i < wiersze.size(); ++i)
    if (wiersze[i]->Ksiega() != 0 && !PoleKolumn->pozycjaKolumnyJestSuma(static_cast<int>(i) + 1) && !wiersze[i]->PobierzDana().zero())
      kwota = true;
  if (aPKPiR.jestTablica())
    for (const auto& x : aPKPiR.tablica())
      if (x.jestTablica() && x.tablica().size() > 1 && !x.tablica()[1].liczbaLub(Liczba(0)).zero()) kwota = true;
  const int kodKonta = poleKonta()->nKsiega;
  const bool kontoPrzychodu = kodKonta > KolumnaKsiazki::BadawczoRozwojowe;
  if (!kwota && !(kontoPrzychodu && !razem().zero())) return "";
  return "Dokument nie ma stawki ryczałtu, więc jego przychód nie trafiłby do ewidencji przychodów ani do podatku. Wybierz stawkę ryczałtu "
         "dokumentu" + (kontoPrzychodu && !konto().empty() ? " (konto " + konto() + " ma stawkę " + napisKolumny(kodKonta) + ")" : std::string()) + ".";
}

// The book and the lump-sum register count a revenue entry in its booking
// month, so that month is the revenue's (art. 14 ust. 1c ustawy o PIT, for the
// lump sum through art. 6 ust. 1a ustawy o zryczałtowanym podatku
// dochodowym), and a correction of revenue's the month it was issued in (art.
// 14 ust. 1m); a correction of an error may go back to the corrected sale's.
// Revenue counted on payment (cash PIT, the private rental register) and a
// register or book kept by another date of the entry place it by that date.
std::string EdycjaWpisu::przychodPozaMiesiacemKsiegowania() const {
  const int ksiega = wartosc(KolumnaPKPiR).calkowitaLub(0);
  const bool wPrzychodzie = lRyczalt ? ksiega > KolumnaKsiazki::BadawczoRozwojowe
                                     : FunkcjeKsiegowe::kolumnaKsiazki(ksiega) == 7 || FunkcjeKsiegowe::kolumnaKsiazki(ksiega) == 8;
  if (!wPrzychodzie || (pole(KasowyPit) && wartosc(KasowyPit).logicznaLub(false))) return "";
  if (lRyczalt && (FunkcjeKsiegowe::przychodZDatySprzedazy() || FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego())) return "";
  // A company without the book keeps no revenue by months; one keeping the book by the document's date places it so.
  // Both of the year the entry is booked in.
  if (!lRyczalt && !ksiegaMiesiacamiWRokuWpisu()) return "";
  const Data ksiegowanie = wartosc(DataKsiegowania).dataLub();
  const bool korekta = wartosc(DokumentKorygujacy).logicznaLub(false);
  const Data przychod = FunkcjeKsiegowe::dataPrzychodu(dataDokumentu(), dataZdarzeniaGospodarczego(), dataSprzedazy(), korekta);
  if (ksiegowanie.pusta() || przychod.pusta()) return "";
  auto miesiac = [](const Data& d) { return PadL(std::to_string(d.miesiac()), 2, '0') + "." + std::to_string(d.rok()); };
  if (miesiac(przychod) == miesiac(ksiegowanie)) return "";
  if (korekta && miesiac(FunkcjeKsiegowe::dataPrzychodu(dataDokumentu(), dataZdarzeniaGospodarczego(), dataSprzedazy(), false)) ==
                     miesiac(ksiegowanie))
    return "";
  const std::string ustawa = lRyczalt ? " ustawy o PIT w zw. z art. 6 ust. 1a ustawy o zryczałtowanym podatku dochodowym)"
                                      : " ustawy o PIT)";
  const std::string t = korekta ? "Korekta przychodu z dokumentu " + numerDokumentu() + " wystawiona " + przychod.dtoc() +
                                      " (art. 14 ust. 1m" + ustawa + " należy do miesiąca " + miesiac(przychod)
                                : "Przychód z dokumentu " + numerDokumentu() + " powstał " + przychod.dtoc() + " (art. 14 ust. 1c" + ustawa +
                                      " i należy do miesiąca " + miesiac(przychod);
  return t + ", a data księgowania " + ksiegowanie.dtoc() + " przypada w miesiącu " + miesiac(ksiegowanie) +
         ". Podaj datę księgowania z miesiąca " + miesiac(przychod) + ".";
}

bool EdycjaWpisu::ksiegaMiesiacamiWRokuWpisu() const {
  const auto u = UstawieniaFirmyRoku::wczytaj(rokKsiegowy());
  return u.ksiega && !u.ksiegaWedlugDatyDokumentu;
}

std::string EdycjaWpisu::kosztPrzedMiesiacemDokumentu() const {
  if (lRyczalt || (pole(KasowyPit) && wartosc(KasowyPit).logicznaLub(false))) return "";
  const int kolumna = FunkcjeKsiegowe::kolumnaKsiazki(wartosc(KolumnaPKPiR).calkowitaLub(0));
  if (kolumna == 0 || kolumna == 7 || kolumna == 8) return "";
  // A book kept by the document's date places the entry by that date itself.
  if (!ksiegaMiesiacamiWRokuWpisu()) return "";
  const Data ksiegowanie = wartosc(DataKsiegowania).dataLub(), dokument = dataDokumentu();
  if (!FunkcjeKsiegowe::kosztPrzedMiesiacemDokumentu(dokument, ksiegowanie)) return "";
  auto miesiac = [](const Data& d) { return PadL(std::to_string(d.miesiac()), 2, '0') + "." + std::to_string(d.rok()); };
  return "Dokument " + numerDokumentu() + " wystawiono " + dokument.dtoc() + ", a data księgowania " + ksiegowanie.dtoc() +
         " przypada w miesiącu " + miesiac(ksiegowanie) + ": kosztu nie ujmuje się w księdze przed miesiącem dokumentu, na podstawie "
         "którego go księgujesz (art. 22 ust. 5d ustawy o PIT). Podaj datę księgowania z miesiąca " + miesiac(dokument) +
         " albo późniejszego.";
}

void EdycjaWpisu::obowiazekPodatkowyKorekty() {
  if (rodzajRejestru() != 1 || !wartosc(DokumentKorygujacy).logicznaLub(false)) return;
  auto* uv = ustawieniaVat();
  if (!uv->oDataObowiazkuPodatkowego->isEnabled()) return;
  const Data sprzedaz = dataSprzedazy(), obowiazek = dataObowiazkuPodatkowego(), wystawienie = dataDokumentu();
  if (sprzedaz.pusta() || wystawienie.pusta() || obowiazek != sprzedaz) return;
  const Data d = FunkcjeKsiegowe::obowiazekPodatkowyKorekty(wystawienie, sprzedaz, razem().znak() < 0);
  if (d == obowiazek) return;
  // The VAT month moves with the day only when it followed it too.
  const bool miesiacZaDniem = miesiacZaliczeniaDoVAT("D") == obowiazek.miesiac() && rokZaliczeniaDoVAT("D") == obowiazek.rok();
  uv->oDataObowiazkuPodatkowego->UstawDana(Wartosc(d));
  if (miesiacZaDniem) uv->zmianaDatyObowiazkuPodatkowego();
}

bool EdycjaWpisu::PolaWypelnione() {
  if (podglad()) return false;
  poprawnoscDaty();
  const UstawieniaFirmyRoku firma = UstawieniaFirmyRoku::wczytaj();
  Data ksiegowanie = wartosc(DataKsiegowania).dataLub();

  // The book and the lump-sum register on either side of the return date are different registers.
  if (firma.powrotNaKsiege) {
    Data r = FunkcjeKsiegowe::dataPowrotuNaPKPiR();
    if (!r.pusta() && !ksiegowanie.pusta() && !dData.pusta() && (ksiegowanie >= r) != (dData >= r)) {
      NieprawidlowePole("Edytowany dokument jest w okresie powrotu na PKPiR lub odwrotnie. Nie można zmienić daty księgowania. Wprowadź "
                        "nowy dokument z ustawionym miesiącem księgowym odpowiadającym dacie księgowania dokumentu.",
                        16);
      return false;
    }
  }
  if (Rekord != 0 && !lKlonowanie && rokKsiegowy() != RokKsiegowy()) {
    Niepowodzenie("W edytowanym dokumencie nie można zmienić roku księgowego. Wycofaj zmianę roku księgowego lub usuń dokument i "
                  "wprowadź go w innym roku księgowym.");
    poleDaty(DataKsiegowania)->pole(PoleDaty::Rok).setInputFocus();
    return false;
  }
  if (rokKsiegowy() != RokKsiegowy() && !DaneRoczne::istnieje(rokKsiegowy())) {
    NieprawidlowePole("Dane roku księgowego " + std::to_string(rokKsiegowy()) +
                          " nie istnieją. Wprowadź najpierw rok księgowy korzystając z opcji Okres → Zmiana okresu księgowego… → Załóż nowy rok.",
                      16);
    return false;
  }
  if (rokKsiegowy() != RokKsiegowy() && lWprowadzDowodWewnetrzny) {
    Niepowodzenie("Nie można wprowadzić dokumentu do innego roku księgowego, ponieważ funkcja nie jest obsługiwana przy automatycznym "
                  "wprowadzaniu dowodów księgowych. Możesz zaksięgować tą pozycję bez dowodu wewnętrznego lub utworzyć dowód wewnętrzny "
                  "po zmianie roku księgowego z poziomu modułu księgowego.");
    return false;
  }
  if (wartosc(PoOdliczeniach).logicznaLub(false)) {
    Niepowodzenie("Nie można zapisać zmian w trybie podglądu po odliczeniach VAT i %KUP. Proszę pozostawić pole \"po odliczeniach\" "
                  "puste - służy ono tylko do włączenia widoku wartości jakie będą uwzględnione w PIT oraz VAT.");
    pole(PoOdliczeniach)->setInputFocus();
    return false;
  }
  // Where windows are shown, the window that keeps the partner is offered.
  if (kontrahent().empty() && !celKontrahenta.empty() && OknaPrzedUzytkownikiem() &&
      Pytanie("Pole nazwy skróconej kontrahenta nie zostało wypełnione.\r\n\r\nKontrahenta dla celu „" + celKontrahenta +
              "” wskazuje się w oknie Kartoteki → Kontrahenci specjalni. Czy chcesz je teraz otworzyć?")) {
    wskazKontrahentaSpecjalnego();
    return false;
  }
  if (kontrahent().empty()) {
    NieprawidlowePole("Pole nazwy skróconej kontrahenta nie zostało wypełnione" + (pomocKontrahenta.empty() ? "" : "\n" + pomocKontrahenta), 4);
    return false;
  }
  // A posting for a special purpose names a partner of the card file: one typed
  // that has no card is added with the user's yes, else refused.
  if (!celKontrahenta.empty() && !KartotekaKlientow::znajdz(kontrahent())) {
    if (!OknaPrzedUzytkownikiem() || !Pytanie("Kontrahenta „" + kontrahent() + "” nie ma w kartotece kontrahentów. Czy dodać go do kartoteki?")) {
      NieprawidlowePole("Kontrahenta „" + kontrahent() + "” nie ma w kartotece kontrahentów. Wybierz kontrahenta z kartoteki (F4) albo "
                        "wskaż go dla celu „" + celKontrahenta + "” w oknie Kartoteki → Kontrahenci specjalni.",
                        4);
      return false;
    }
    ::Kontrahent k;
    k.nazwaSkr = kontrahent();
    try {
      KartotekaKlientow::zapisz(k);
    } catch (const BladWykonania& e) {
      NieprawidlowePole("Nie dodano kontrahenta do kartoteki: " + std::string(e.what()), 4);
      return false;
    }
  }
  if (konto().empty() || konto() == "0") {
    NieprawidlowePole("Pole numeru konta księgowego nie zostało wypełnione", 3);
    return false;
  }
  if (std::string b = kolumnaKontaPozaWzorem(); !b.empty()) {
    NieprawidlowePole(b, 2);
    return false;
  }
  if (pole(TypWefo) && numerWefo().empty() && typWefo().empty() && rodzajRejestru() != 0) {
    for (const char* strona : {"O", "D"}) {
      Data d = dataZaliczeniaDoVat(strona);
      if (!d.pusta() && d >= kWefoObowiazkowe) {
        NieprawidlowePole("Pole typu dokumentu Wefo ani numeru Wefo nie zostało wypełnione. Wpisz numer Wefo faktury, a dokumentowi bez "
                          "numeru wybierz typ: " + typyBezNumeruWefo() + ".",
                          60);
        return false;
      }
    }
  }
  if (std::string wefo = numerWefo(); !wefo.empty()) {
    if (!Wefo::poprawnyNumerWefo(wefo)) {
      NieprawidlowePole("Błędny format numeru Wefo", 53);
      return false;
    }
    if (Wefo::naPodstawieNumeruStwierdzamZeJestToSprzedaz(wefo)) {
      if (napewnoKoszt() && !Pytanie(std::string("Numer Wefo wskazuje że dokument nie powinien być zaksięgowany jako koszt.") + kPara +
                                     "Czy mimo to chcesz kontynuować?"))
        return false;
    } else if (Wefo::naPodstawieNumeruStwierdzamZeJestToZakup(wefo) && napewnoSprzedaz()) {
      if (!Pytanie(std::string("Numer Wefo wskazuje że dokument nie powinien być zaksięgowany jako przychód.") + kPara +
                   "Czy mimo to chcesz kontynuować?"))
        return false;
    }
  }
  if (numerDokumentu().empty()) {
    NieprawidlowePole("Pole numer dokumentu nie zostało wypełnione", 5);
    return false;
  }
  // A new document is entered on its own date, never on none (an imported one may come without it).
  if (Rekord == 0 && dataDokumentu().pusta()) {
    NieprawidlowePole("Pole daty dokumentu nie zostało wypełnione", DataDokumentu);
    return false;
  }
  if (lWprowadzDowodWewnetrzny && !pobierzNumerDowoduWewnetrznego().jestTablica()) return false;
  if (!PolaWypelnioneProcentowe()) return false;
  uzupelnijDoZaplatyZeZlotych();
  if (doZaplaty().zero() && rodzajRozliczenia() != 0) {
    NieprawidlowePole("Nie można utworzyć rozrachunku z kwotą zerową. Wprowadź kwotę lub ustaw rodzaj rozrachunku na "
                      "\"Nie podlega rozrachunkom\".",
                      29);
    return false;
  }
  // Without its rate a foreign document would go into the books in the
  // currency's units as if they were złoty; no older table stands in for the
  // day's (art. 31a ust. 1 ustawy o VAT, art. 11a ust. 1 ustawy o PIT). A
  // document kept in the currency (OSS, IOSS) is converted by its register's
  // own rule, but its revenue goes into the book in złoty at this rate all the same.
  if (Waluta::obca(waluta()) && kurs().zero()) {
    NieprawidlowePole("Dokument w walucie " + waluta() + " nie ma kursu. " + Kursy::brakKursuZRada(waluta(), dataKursu()), 15);
    return false;
  }
  // The VAT base's own day (an intra-Community supply or acquisition) has a
  // rate of its own: the book's one does not stand in for it.
  if (Waluta::obca(waluta()) && !wartosciWWalucie() && kursVAT().zero() && wlasnyDzienKursuVat()) {
    NieprawidlowePole("Dokument w walucie " + waluta() + " nie ma kursu VAT. " + Kursy::brakKursuZRada(waluta(), dataKursuVat()), KursVat);
    return false;
  }
  if (std::string b = przychodPozaMiesiacemKsiegowania(); !b.empty()) {
    NieprawidlowePole(b, 16);
    return false;
  }
  if (std::string b = kosztPrzedMiesiacemDokumentu(); !b.empty()) {
    NieprawidlowePole(b, 16);
    return false;
  }
  obowiazekPodatkowyKorekty();
  auto* uv = ustawieniaVat();
  if (!uv->waliduj()) return false;
  int rodzaj = rodzajRejestru();
  if (rodzaj == 1) {
    Data obowiazek = dataObowiazkuPodatkowego();
    int m = obowiazek.pusta() ? 0 : obowiazek.miesiac(), r = obowiazek.pusta() ? 0 : obowiazek.rok();
    if ((miesiacZaliczeniaDoVAT("D") != m || rokZaliczeniaDoVAT("D") != r) &&
        UstawieniaFirmyRoku::wczytaj().ostrzegajPrzyRoznymMiesiacuVat &&
        !Pytanie("Miesiąc zaliczenia do VAT powinien odpowiadać miesiącowi daty obowiązku podatkowego. Czy jesteś pewien, że chcesz "
                 "kontynuować?")) {
      lOdpowiedzNieChceKontynuowac = true;
      uv->oMiesiacZaliczeniaDoVatDostawy->setInputFocus();
      return false;
    }
  }
  // A bad-debt correction of output VAT belongs to the period in which the
  // 90th day after the due date falls, never to an earlier one (art. 89a ust.
  // 1a and 3 ustawy o VAT).
  if (rodzaj == 1 && zlyDlug() && razem().znak() < 0) {
    const Data termin = uv->pobierzDateDoZlegoDlugu();
    const int r = rokZaliczeniaDoVAT("D"), m = miesiacZaliczeniaDoVAT("D");
    if (!termin.pusta() && r > 0 && m >= 1 && m <= 12) {
      const TerminUlgiNaZleDlugi t = terminUlgiNaZleDlugi({.termin = termin, .rokOkresu = r, .miesiacOkresu = m});
      const Data& pierwsza = t.pierwszyDzien;
      auto okres = [](int rok, int mies) { return PadL(std::to_string(mies), 2, '0') + "." + std::to_string(rok); };
      if (t.odmowa == OdmowaUlgiNaZleDlugi::ZaWczesnyOkres) {
        Niepowodzenie("Korekty \"zły dług\" dokumentu " + numerDokumentu() + " nie można ująć w rozliczeniu za " + okres(r, m) +
                      ": 90 dni od terminu płatności " + termin.dtoc() + " upływa " + pierwsza.dtoc() +
                      ", więc korektę ujmuje się najwcześniej w rozliczeniu za " + okres(pierwsza.rok(), pierwsza.miesiac()) +
                      " (art. 89a ust. 1a i 3 ustawy o VAT).");
        uv->oMiesiacZaliczeniaDoVatDostawy->setInputFocus();
        return false;
      }
    }
  }
  if (rodzaj != 0 && uv->oDataOtrzymania->isEnabled() &&
      (!sprawdzWplywPoWystawieniu() || !sprawdzDateWplywu() || !sprawdzOkresOdliczenia()))
    return false;
  return PolaWypelnioneKwoty();
}

// An invoice cannot come in before it was issued, and its input VAT is
// deducted no earlier than in the period it came in (art. 86 ust. 10 and 10b
// pkt 1 ustawy o VAT): a purchase's receipt date before the document's date
// is refused. A sale is received by no one here: its delivery may well come
// before its invoice (art. 106i ust. 1).
bool EdycjaWpisu::sprawdzWplywPoWystawieniu() {
  if (!TypyTransakcji::dotyczyPodatkuNaliczonego(rodzajRejestru())) return true;
  const Data dokument = dataDokumentu(), wplyw = dataOtrzymania();
  if (!wplywPrzedWystawieniem(dokument, wplyw)) return true;
  Niepowodzenie(tekstWplywuPrzedWystawieniem(AllTrim(numerDokumentu()), dokument, wplyw));
  lOdpowiedzNieChceKontynuowac = true;
  ustawieniaVat()->oDataOtrzymania->setInputFocus();
  return false;
}

std::string EdycjaWpisu::tekstWplywuPrzedWystawieniem(const std::string& numer, const Data& dokument, const Data& wplyw) {
  return "Data wpływu " + wplyw.dtoc() + " jest wcześniejsza niż data dokumentu " + (numer.empty() ? std::string() : numer + " ") + "z dnia " +
         dokument.dtoc() + ": dokumentu nie można otrzymać przed jego wystawieniem, a podatek naliczony odlicza się najwcześniej w "
         "rozliczeniu za okres otrzymania faktury (art. 86 ust. 10 i 10b pkt 1 ustawy o VAT). Wpisz datę wpływu nie wcześniejszą niż " +
         dokument.dtoc() + ".";
}

// A purchase's receipt date left at its document's date (nobody gave it) and
// booked in a later month: it came in then at the earliest, and its input VAT
// would be deducted before it was received. The user is asked whether it came
// in on the booking date, which it then takes, with the input VAT month;
// otherwise the receipt date is theirs to type.
bool EdycjaWpisu::sprawdzDateWplywu() {
  auto* uv = ustawieniaVat();
  if (!TypyTransakcji::dotyczyPodatkuNaliczonego(rodzajRejestru()) || !uv->domyslna(uv->oDataOtrzymania.get()) ||
      !uv->domyslna(uv->oMiesiacZaliczeniaDoVatOtrzymania.get()))
    return true;
  const Data dokument = dataDokumentu(), ksiegowanie = wartosc(DataKsiegowania).dataLub(), wplyw = dataOtrzymania();
  const Data proponowana = FunkcjeKsiegowe::dataWplywuBezPodanej(dokument, ksiegowanie);
  if (proponowana.pusta() || proponowana == dokument) return true;
  // Already in the booking month or later: nothing is deducted too early.
  if (!wplyw.pusta() && wplyw.rok() * 100 + wplyw.miesiac() >= proponowana.rok() * 100 + proponowana.miesiac()) return true;
  if (Pytanie(tekstPytaniaODateWplywu(AllTrim(numerDokumentu()), dokument, wplyw, proponowana))) {
    uv->oDataOtrzymania->UstawDana(Wartosc(proponowana), true);
    uv->podana(uv->oDataOtrzymania.get());
    return true;
  }
  uv->podana(uv->oDataOtrzymania.get());
  lOdpowiedzNieChceKontynuowac = true;
  uv->oDataOtrzymania->setInputFocus();
  return false;
}

std::string EdycjaWpisu::tekstPytaniaODateWplywu(const std::string& numer, const Data& dokument, const Data& wplyw,
                                                 const Data& ksiegowanie) {
  return "Dokument " + (numer.empty() ? std::string() : numer + " ") + "z dnia " + dokument.dtoc() + " jest księgowany " +
         ksiegowanie.dtoc() + ", a jego data wpływu" + (wplyw.pusta() ? std::string() : " (" + wplyw.dtoc() + ")") +
         " nie została wpisana. Czy dokument wpłynął w dniu księgowania, " + ksiegowanie.dtoc() + "?" + kPara +
         "Wybierz „Nie”, aby wpisać datę wpływu.";
}

// The right to deduct input VAT arises in the period of the purchase's tax
// point, not before the invoice is received (art. 86 ust. 10 and 10b pkt 1
// ustawy o VAT); it may be used in one of the three following periods (ust.
// 11), later only by correcting the return of the period it arose in (ust.
// 13). A later period within ust. 11 is asked about, one past it refused; a
// deduction before the month of receipt is asked about.
bool EdycjaWpisu::sprawdzOkresOdliczenia() {
  auto* uv = ustawieniaVat();
  int rodzaj = rodzajRejestru();
  Data wplyw = dataOtrzymania();
  auto naWplyw = [&] {
    uv->oDataOtrzymania->setInputFocus();
    return false;
  };
  // The month the right arises in: for an invoice the later of the tax
  // point's and the receipt's periods; for the buyer's own output tax the
  // period of that tax, as far as ust. 10b pkt 2 and 3 put it there.
  const PodstawaOdliczenia podstawa = podstawaOdliczenia(typTransakcji(), rodzaj);
  const Data okresPrawa = wplyw.pusta() ? Data() : uv->okresOdliczenia(wplyw);
  if (rodzaj >= 2 && rodzaj <= 7 && !proceduraVATmarza() && !wplyw.pusta()) {
    // ust. 11 counts its three periods from that one. A purchase's tax point
    // is its delivery, the event date (art. 19a ust. 1), or the tax-point date
    // where the panel keeps one: the later of them.
    Data obowiazek;
    for (const Data& ob : {dataZdarzeniaGospodarczego(), dataObowiazkuPodatkowego()})
      if (!ob.pusta() && (obowiazek.pusta() || obowiazek < ob)) obowiazek = ob;
    const Data prawo = podstawa != PodstawaOdliczenia::Faktura && !okresPrawa.pusta()
                           ? okresPrawa
                           : okresOdliczeniaVat(PodstawaOdliczenia::Faktura, wplyw, obowiazek);
    const bool zObowiazku = prawo.miesiac() != wplyw.miesiac() || prawo.rok() != wplyw.rok();
    const int rokOdl = rokZaliczeniaDoVAT("Z"), miesOdl = miesiacZaliczeniaDoVAT("Z");
    const bool kwartalnie = UstawieniaFirmyRoku::wczytaj().kwartalnieVatWMiesiacu(prawo.miesiac());
    bool pozno = false;
    if (rokOdl > 0 && miesOdl >= 1 && miesOdl <= 12) {
      const TerminOdliczeniaVat termin = terminOdliczeniaVat(prawo, Data::pierwszyDzienMiesiaca(rokOdl, miesOdl), kwartalnie);
      pozno = termin.pozniej;
      if (termin.poTerminie) {
        const Data& ostatni = termin.ostatni;
        const std::string okres = kwartalnie ? std::to_string(ostatni.kwartal()) + ". kwartał " + std::to_string(ostatni.rok())
                                             : PadL(std::to_string(ostatni.miesiac()), 2, '0') + "." + std::to_string(ostatni.rok());
        const Data dataPrawa = podstawa != PodstawaOdliczenia::Faktura || obowiazek.pusta() ? prawo : obowiazek;
        const std::string skad = !zObowiazku ? "otrzymanego " + wplyw.dtoc()
                                             : "otrzymanego " + wplyw.dtoc() + ", z obowiązkiem podatkowym " + dataPrawa.dtoc() + ",";
        Niepowodzenie("Podatek naliczony z dokumentu " + skad + " można odliczyć najpóźniej w rozliczeniu za " +
                      okres + " (art. 86 ust. 11 ustawy o VAT). Później odliczenie wymaga korekty deklaracji za okres, w którym "
                      "powstało prawo do odliczenia (art. 86 ust. 13).");
        lOdpowiedzNieChceKontynuowac = true;
        return naWplyw();
      }
    }
    if (pozno) {
      auto* opcje = dynamic_cast<OpcjeWpisu*>(oOpcjeWpisu.get());
      if (opcje && opcje->lVatObnizony.has_value()) {
        if (!*opcje->lVatObnizony) return naWplyw();
      } else if (lWprowadzanieWielu && opcje) {
        if (!pytanieOVatObnizony(*opcje)) return naWplyw();
      } else if (!Pytanie(std::string("Zgodnie z art. 86 ust. 10 ustawy z dnia 11 marca 2004 prawo do obniżenia kwoty podatku należnego "
                                      "powstaje:") +
                          "\r\n" +
                          "1) Prawo do obniżenia kwoty podatku należnego o kwotę podatku naliczonego powstaje w rozliczeniu za okres, w "
                          "którym w odniesieniu" +
                          kPara + "do nabytych lub importowanych przez podatnika towarów i usług powstał obowiązek podatkowy." + kPara +
                          "Czy jesteś pewien, że chcesz kontynuować i wprowadzić dokument z takimi ustawieniami?")) {
        return naWplyw();
      }
    }
  }
  if (!wplyw.pusta()) {
    int rokO = rokZaliczeniaDoVAT("O"), miesO = miesiacZaliczeniaDoVAT("O");
    // The buyer's output tax takes its input VAT into its own, earlier period.
    const Data od = podstawa != PodstawaOdliczenia::Faktura && !okresPrawa.pusta() ? okresPrawa : wplyw;
    if ((rokO < od.rok() || (rokO == od.rok() && miesO < od.miesiac())) &&
        !Pytanie("Miesiąc zaliczenia do VAT nie może być mniejszy niż miesiąc daty wpływu. Czy jesteś pewien, że chcesz kontynuować?")) {
      lOdpowiedzNieChceKontynuowac = true;
      return naWplyw();
    }
  }
  return true;
}

// The question of a bulk entry, whose answer may hold for every document of it.
bool EdycjaWpisu::pytanieOVatObnizony(OpcjeWpisu& opcje) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{840, 192}, "Pytanie");
  okno->create();
  auto* da = okno->drawingArea();
  const std::pair<int, const char*> linie[] = {
      {160, "Zgodnie z art. 86 ust. 10 ustawy z dnia 11 marca 2004 prawo do obniżenia kwoty podatku należnego powstaje:"},
      {130, "1) Prawo do obniżenia kwoty podatku należnego o kwotę podatku naliczonego powstaje w rozliczeniu za okres, w którym w "
            "odniesieniu"},
      {110, "    do nabytych lub importowanych przez podatnika towarów i usług powstał obowiązek podatkowy."},
      {80, "Czy jesteś pewien, że chcesz kontynuować i wprowadzić dokument z takimi ustawieniami?"},
      {50, "(opcję tę można ustawić w ustawieniach importowania)"}};
  for (const auto& [y, t] : linie) utworz<Napis>(da, Punkt{20, y}, t);
  // Closing the window with its close box enters this one document.
  bool wprowadz = true;
  struct Guzik {
    int x, szer;
    const char* napis;
    std::function<void()> skutek;
  };
  const Guzik przyciski[] = {
      {10, 170, "Tak, ten jeden dokument", [&] { wprowadz = true; }},
      {190, 170, "Tak, i wszystkie takie dokumenty", [&] { wprowadz = true, opcje.lVatObnizony = true; }},
      {370, 170, "Nie, pomiń ten dokument", [&] { wprowadz = false; }},
      {550, 170, "Nie, i żaden taki dokument", [&] { wprowadz = false, opcje.lVatObnizony = false; }},
      {730, 100, "Przerwij", [&] { wprowadz = false, lOdpowiedzNieChceKontynuowac = true; }}};
  std::shared_ptr<ProstyPrzycisk> pierwszy;
  for (const auto& p : przyciski) {
    auto b = utworz<ProstyPrzycisk>(da, Punkt{p.x, 10}, Rozmiar{p.szer, 25}, p.napis);
    b->ustawSlot("activate", akcja([okno = okno.get(), s = p.skutek] {
                   okno->destroy();
                   s();
                 }));
    if (!pierwszy) pierwszy = b;
  }
  pierwszy->setInputFocus();
  okno->showModal();
  return wprowadz;
}

namespace {
std::string procentStawki(const Liczba& ulamek) {
  std::string t = (ulamek * Liczba(100)).format(4, false, ',');
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == ',') t.pop_back();
  return t + "%";
}

// The first rate row whose VAT does not follow from its net: the question to
// ask about it, or empty. A grosz either way (amounts worked back from the
// gross) and the sum of an invoice's rounded lines (half a percent) pass; a
// row with no net (a correction of the tax alone) is not compared.
std::string vatNiezgodnyZeStawka(const PoleStawekVAT& panel, bool sprzedaz) {
  for (const auto& p : panel.PozycjaStawkiVAT()) {
    auto* w = dynamic_cast<PozycjaStawkiVAT*>(p.get());
    if (!w || !w->MaPoleVAT() || !w->wlaczona()) continue;
    const Liczba s = w->stawka(), netto = w->Netto(), vat = w->Vat();
    if (s.znak() <= 0 || netto.zero()) continue;
    const Liczba wg = Zaokraglij(netto * s, 2), roznica = (vat - wg).abs();
    if (roznica <= Liczba::z("0.01") || roznica <= wg.abs() * Liczba::z("0.005")) continue;
    return "Kwota VAT " + vat.format(2, true, ',') + " w stawce " + procentStawki(s) + " nie odpowiada kwocie netto " +
           netto.format(2, true, ',') + ": według stawki wynosi " + wg.format(2, true, ',') + "." + kPara +
           (sprzedaz ? std::string("Kwota podatku wykazana na fakturze jest należna także wtedy, gdy nie odpowiada stawce (art. 108 "
                                   "ustawy o VAT).") + kPara
                     : std::string()) +
           "Czy kwoty są wprowadzone prawidłowo?";
  }
  return {};
}
}  // namespace

// Amounts, the two flags whose change the user confirms, duplicates and the FP marking.
bool EdycjaWpisu::PolaWypelnioneKwoty() {
  int rodzaj = rodzajRejestru();
  int typ = typTransakcji();
  if (rodzaj == 0 && razem().zero()) {
    std::string napis = Dodatek[5] ? AllTrim(Dodatek[5]->napis()) : std::string("Razem");
    if (!Pytanie("Pole wartości " + napis + " nie zostało wypełnione. Czy jesteś pewien, że chcesz kontynuować?")) {
      lOdpowiedzNieChceKontynuowac = true;
      pole(Razem)->setInputFocus();
      return false;
    }
  }
  // A sale settled in the one-stop shop is taxed at the buyer's state's rates
  // (art. 130c and 138d ustawy o VAT): without the buyer's country there are
  // none, and whatever was typed would be kept as nothing.
  if (rodzaj == 1 && TypyTransakcji::OSS(typ)) {
    const auto& w = PoleStawekVAT_->wpisy();
    if (std::any_of(w.begin(), w.end(), [](const WpisStawkiVAT& e) { return e.kod == WpisStawkiVAT::BrakKoduKraju; })) {
      const std::string kraj = poleKlienta() ? AllTrim(poleKlienta()->kraj()) : std::string();
      const std::string nabywca = poleKlienta() ? AllTrim(poleKlienta()->PobierzDana().tekstLub("")) : std::string();
      NieprawidlowePole("Sprzedaż rozliczana w procedurze OSS ma stawki państwa nabywcy, a " +
                            (kraj.empty() ? "kontrahent " + nabywca + " nie ma kraju w kartotece"
                                          : "kraj kontrahenta „" + kraj + "” nie ma stawek VAT w programie") +
                            ": podaj kraj nabywcy w polu „Kraj” jego karty.",
                        Kontrahent);
      return false;
    }
  }
  if (rodzaj != 0 && !PoleStawekVAT_->Wypelnione()) {
    if (!Pytanie("Żadne z pól kwoty netto, ani kwoty VAT nie zostało wypełnione. Czy jesteś pewien, że chcesz kontynuować?")) {
      lOdpowiedzNieChceKontynuowac = true;
      PoleStawekVAT_->setInputFocus();
      return false;
    }
  }
  if (rodzaj != 0 && PoleStawekVAT_->isEnabled() && !proceduraVATmarza())
    if (const std::string t = vatNiezgodnyZeStawka(*PoleStawekVAT_, rodzaj == 1); !t.empty() && !Pytanie(t)) {
      lOdpowiedzNieChceKontynuowac = true;
      PoleStawekVAT_->setInputFocus();
      return false;
    }
  if (const std::string t = przychodBezStawkiRyczaltu(); !t.empty()) {
    NieprawidlowePole(t, KolumnaPKPiR);
    return false;
  }
  Kontrolka* wiersz = nullptr;
  if (const std::string t = kwotaPozaKolumnaKonta(&wiersz); !t.empty() && !Pytanie(t)) {
    lOdpowiedzNieChceKontynuowac = true;
    (wiersz ? wiersz : pole(KolumnaPKPiR))->setInputFocus();
    return false;
  }
  if ((wartosc(Zaplacono).liczbaLub(0) * razem()).znak() < 0) {
    NieprawidlowePole("Wartość zapłaty musi być tego samego znaku co kwota.", 32);
    return false;
  }
  if (typ == PoleTypuTransakcji::sprzedazNaOdlegloscTowarowImportowanych()) {
    Wartosc kursEur = PoleStawekVAT_->pobierz("KURS_EUR");
    Liczba k = kursEur.jestLiczba() ? kursEur.liczba() : Liczba(1);
    if (Zaokraglij(PoleStawekVAT_->RazemBrutto() * k, 2) > Liczba(150) &&
        !Pytanie(std::string("W procedurze sprzedaży na odległość towarów importowanych można wprowadzić jedynie transakcje nie "
                             "przekraczające równowartości 150 EUR.") +
                 kPara + "Czy mimo to chcesz kontynuować?"))
      return false;
    if (k.zero() && waluta() != "EUR" &&
        !Pytanie(std::string("Nie wypełniono waluty lub kursu. Proszę wybrać walutę EUR lub podać kurs przeliczenia na EUR.") + kPara +
                 "Czy mimo to chcesz kontynuować?"))
      return false;
  }
  if (typ == TTKorektaUjemna && razem().znak() > 0 &&
      !Pytanie("W przypadku transakcji " + PoleTypuTransakcji::typTransakcji(TTKorektaUjemna) +
               " wprowadzane wartości powinny być ujemne." + kPara + "Czy mimo to chcesz kontynuować?"))
    return false;
  if (typ == TTKorektaDodatnia && razem().znak() < 0 &&
      !Pytanie("W przypadku transakcji " + PoleTypuTransakcji::typTransakcji(TTKorektaDodatnia) +
               " wprowadzane wartości powinny być dodatnie." + kPara + "Czy mimo to chcesz kontynuować?"))
    return false;
  if (!sprawdzKwoteWWalucie()) return false;

  wybierzObszar();
  if (wartosc(WlasnaKwota).logicznaLub(false) && wartosc(KwotaZdrowotnego).liczbaLub(0).zero()) {
    NieprawidlowePole("Wartość własnej kwoty musi być określona. Jeżeli nie chcesz zaliczać żadnej kwoty do podstawy zdrowotnego "
                      "zaznacz opcję \"Nie podlega zdrowotnemu\".",
                      55);
    return false;
  }
  const bool nowy = Rekord == 0;
  bool nieZdrowotne = wartosc(NiePodlegaZdrowotnemu).logicznaLub(false);
  if ((nowy && nieZdrowotne) || (!nowy && nieZdrowotne != FieldGet("N_ZDROW").logicznaLub(false))) {
    std::string t = nieZdrowotne ? std::string("Zaznaczono opcję \"Nie podlega zdrowotnemu\".") + kPara +
                                       "Czy działanie jest celowe i czy dany zapis ma NIE BYĆ uwzględniany w podstawie ubezpieczenia "
                                       "zdrowotnego?"
                                 : std::string("Odznaczono opcję \"Nie podlega zdrowotnemu\".") + kPara +
                                       "Czy działanie jest celowe i czy dany zapis ma BYĆ uwzględniany w podstawie ubezpieczenia "
                                       "zdrowotnego?";
    if (!Pytanie(t)) return false;
  }
  auto* uv = ustawieniaVat();
  bool u = uv->oUwzgledniajWSprzedazyOgolem ? uv->oUwzgledniajWSprzedazyOgolem->PobierzDana().logicznaLub(true) : true;
  if ((nowy && !u) || (!nowy && u != !FieldGet("NSP_OGOL").logicznaLub(false))) {
    std::string t = u ? std::string("Zaznaczono opcję \"Uwzględniaj w sprzedaży opodatkowanej i ogółem\".") + kPara +
                            "Czy działanie jest celowe i czy dany zapis ma BYĆ uwzględniany w proporcji VAT?"
                      : std::string("Odznaczono opcję \"Uwzględniaj w sprzedaży opodatkowanej i ogółem\".") + kPara +
                            "Czy działanie jest celowe i czy dany zapis ma NIE BYĆ uwzględniany w proporcji VAT?";
    if (!Pytanie(t)) return false;
  }
  auto powtorzony = wpisPowtorzony();
  if (!powtorzony.empty()) {
    std::string lista;
    for (const auto& p : powtorzony) lista += (lista.empty() ? "" : "\r\n") + p;
    if (!Pytanie(std::string("Dokument ") + kPara + lista + kPara + "został już wprowadzony." + kPara +
                 "Ustawienia dotyczące wyszukiwania duplikatów można zmienić w Firma → Dane firmy… → Ustawienia ksiąg." + kPara +
                 "Czy jesteś pewien, że chcesz kontynuować?")) {
      lOdpowiedzNieChceKontynuowac = true;
      return false;
    }
  }
  int ksiega = wartosc(KolumnaPKPiR).calkowitaLub(0);
  bool przychod = lRyczalt ? ksiega != 0 : (FunkcjeKsiegowe::kolumnaKsiazki(ksiega) == 7 || FunkcjeKsiegowe::kolumnaKsiazki(ksiega) == 8);
  // The company keeps invoices to receipts in its revenue.
  const bool bezFP = UstawieniaFirmyRoku::wczytaj().fakturyDoParagonowWKsiedze;
  if (AllTrim(wartosc(OznaczenieDokumentu).tekstLub("")) == "FP" && przychod && !bezFP && !wartosc(DataKsiegowania).dataLub().pusta() &&
      wartosc(DataKsiegowania).dataLub() >= kFakturaDoParagonu &&
      !PytanieZMozliwosciaZapamietania(std::string("Dokument oznaczony jako faktura do paragonu FP, nie powinien być księgowany do "
                                                   "przychodu.") +
                                       kPara + "Jeżeli w taki sposób zaksięgujesz dokument, nie będzie on i tak uwzględniony w przychodzie." +
                                       kPara + "Możesz również zmienić to ustawienie w Firma → Dane firmy… → Ustawienia ksiąg." + kPara +
                                       "Czy jesteś pewien, że chcesz kontynuować?"))
    return false;
  return true;
}

// A foreign-currency amount to pay that agrees better with the other amounts
// than with the expected ones was likely typed into the wrong place.
bool EdycjaWpisu::sprawdzKwoteWWalucie() {
  if (!oWaluta->isEnabled() || !pole(DoZaplaty)->isEnabled() || Waluta::krajowa(waluta()) ||
      TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typTransakcji()) || !PoleStawekVAT_->isEnabled())
    return true;
  Liczba k = Zaokraglij(Kursy::przelicz(doZaplaty(), kursVAT(), waluta()), 2);
  if (k.zero()) return true;
  bool brutto = false;
  Wartosc stawka;
  std::string miejsce;
  UstalMiejsceKwotyPrzeliczonejZWaluty(brutto, stawka, miejsce);
  Liczba g = PoleStawekVAT_->PobierzBrutto(), n = PoleStawekVAT_->PobierzNetto();
  Liczba w, o;
  if (stawka.jestLiczba()) {
    int s = stawka.calkowitaLub(0);
    w = brutto ? PoleStawekVAT_->PobierzBrutto(s) : PoleStawekVAT_->PobierzNetto(s);
    o = g + n - w;
  } else {
    w = brutto ? g : n;
    o = brutto ? n : g;
  }
  auto odchylenie = [&](const Liczba& x) { return (x / k - Liczba(1)).abs(); };
  if (odchylenie(w) > odchylenie(o) &&
      !Pytanie("Według ustawień dokumentu, " + miejsce + " powinna wynosić lub być zbliżona do " + ZLOTY(k) + ", a wynosi " + ZLOTY(w) +
               "." + kPara + "Czy jesteś pewien, że kwoty są wprowadzone prawidłowo?"))
    return false;
  return true;
}

// ---------------------------------------------------------------- periods

bool EdycjaWpisu::dotyczyOkresuZamknietego() const {
  Data z = FunkcjeKsiegowe::dataZamkniecia();
  if (z.pusta()) return false;
  auto slad = [](const std::string& t) {
    if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc(t));
    return true;
  };
  Data k = wartosc(DataKsiegowania).dataLub();
  if (!k.pusta() && z >= k) return slad("Data księgowania " + k.dtoc());
  // Only the VAT months of the sides the register settles: a purchase's
  // output VAT month is kept on the record but counts nowhere.
  const int r = rodzajRejestru(), t = typTransakcji();
  if (TypyTransakcji::dotyczyPodatkuNaliczonego(r)) {
    Data o = dataZaliczeniaDoVat("O");
    if (!o.pusta() && z >= o) return slad("Data VAT naliczony " + o.dtoc());
  }
  if (TypyTransakcji::dotyczyPodatkuNaleznego(t, r)) {
    Data d = dataZaliczeniaDoVat("D");
    if (!d.pusta() && z >= d) return slad("Data VAT należny " + d.dtoc());
  }
  return false;
}

bool EdycjaWpisu::dotyczyOkresuZawieszonego() const {
  // okresZawieszony answers for months of the accounting year only.
  Data k = wartosc(DataKsiegowania).dataLub();
  if (FunkcjeKsiegowe::okresZawieszony(k)) return true;
  const int r = rodzajRejestru(), t = typTransakcji();
  return (TypyTransakcji::dotyczyPodatkuNaliczonego(r) && FunkcjeKsiegowe::okresZawieszony(dataZaliczeniaDoVat("O"))) ||
         (TypyTransakcji::dotyczyPodatkuNaleznego(t, r) && FunkcjeKsiegowe::okresZawieszony(dataZaliczeniaDoVat("D")));
}

// ---------------------------------------------------------------- duplicates

std::vector<std::string> EdycjaWpisu::wpisPowtorzony() const {
  auto s = std::make_shared<SprawdzDuplikat>();
  s->nRok = RokKsiegowy();
  s->cTabela = zaksiegowany() ? "DZIENNIK" : "WPISY";
  if (!cWewnetrznyZbior.empty()) s->cTabela = cWewnetrznyZbior;
  s->nRekord = Rekord > 0 ? Rekord : 0;
  s->cNumerDokumentu = numerDokumentu();
  s->dDataDokumentu = dataDokumentu();
  s->cKontrahent = kontrahent();
  const auto& d = poleKlienta()->dane();
  s->cKontrahentNazwaPelna = d.nazwa;
  s->cNIP = d.nip;
  s->cNIPKod = d.nipKod;
  s->nRazem = razem();
  s->aCzesci = aUidyCzesci;
  s->sprawdz();
  return s->aPowtorzony;
}

// ---------------------------------------------------------------- saving

// A new entry of a DBF company in another year goes into that year's folder;
// SQL keeps every year in one table, so only the year stamp differs.
void EdycjaWpisu::recAppend() {
  int rok = rokKsiegowy();
  if (!XDLISSQLTABLE("WPISY") && rok > 0 && rok != RokKsiegowy()) {
    std::string tabela = tabelaWpisu();
    auto inny = ZrodloObszaru::otworz((Host().katalogRoku(rok) / tabela).string());
    if (!inny) return;
    lWewnetrznyZbiorZInnegoRoku = true;
    cWewnetrznyZbior = tabela;
    if (WewnetrznyZbior) WewnetrznyZbior->zamknij();
    WewnetrznyZbior = inny;
    WorkSpace = inny;
  }
  OknoEdycji::recAppend();
  dopisany_ = Rekord != 0;
  // The framework stamps the accounting year; the entry belongs to its own.
  if (dopisany_ && rok > 0 && WorkSpace) {
    int i = WorkSpace->indeksPola("ROK");
    if (i >= 0) WorkSpace->ustawPole(i, Wartosc(rok));
  }
}

std::string EdycjaWpisu::tabelaWpisu() const {
  return zaksiegowany() || podglad() || cWewnetrznyZbior == "DZIENNIK" ? "DZIENNIK" : "WPISY";
}

// The record lock is taken before anything changes; the payments, the record
// and the payments entered again are one transaction; a refused lock or a
// failed write leaves no blank record and no moved attachments behind.
bool EdycjaWpisu::ZapiszZmiany() {
  if (podglad()) return true;
  if (!WorkSpace) return false;
  KontekstZbioru kontekst;
  const bool nowy = dopisany_;
  auto porzuc = [&] {
    if (nowy) {
      try {
        wybierzObszar();
        USUNREKORD();
        RECUNLOCK();
      } catch (const BladWykonania& e) {
        Diagnostyka::raportujBlad(e);
      }
      Rekord = 0;
      dopisany_ = false;
    }
    return false;
  };
  // The list the window came from may have moved on meanwhile: the edited record is written, no other.
  wybierzObszar();
  if (!nowy && Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  if ((lDotyczyOkresuZamknietego || dotyczyOkresuZamknietego()) && !ZamknijOkres::pytanie()) return porzuc();
  if ((lDotyczyOkresuZawieszonego || dotyczyOkresuZawieszonego()) && !ZamknijOkres::pytanieZawieszenie()) return porzuc();
  wybierzObszar();

  // Payments: an entered document always gets them again; a posted one only
  // when it has none or the user agrees to have them entered anew.
  bool zaplaty = false;
  if (!zaksiegowany()) {
    zaplaty = true;
  } else if (FieldGet("WARTOSC_Z").liczbaLub(0).zero()) {
    zaplaty = true;
  } else if (AllTrim(FieldGet("NUMER_DOK").tekstLub("")) != numerDokumentu() || FieldGet("DATA").dataLub() != dataDokumentu() ||
             AllTrim(FieldGet("NAZWA_SKR").tekstLub("")) != kontrahent()) {
    if (!Pytanie("Przy zmianie danych identyfikacyjnych dokumentu (numer, data dokumentu, kontrahent) zapłata zostanie wprowadzona w "
                 "całości w terminie zapłaty. Czy chcesz kontynuować?"))
      return porzuc();
    zaplaty = true;
  } else if (FieldGet("WARTOSC_Z").liczbaLub(0) != wartosc(Zaplacono).liczbaLub(0)) {
    zaplaty = Pytanie("Przy zmianie kwoty zapłaty, zapłata zostanie wprowadzona w całości w terminie zapłaty. Jeżeli nie chcesz zmieniać "
                      "zapłat, wprowadź nową zapłatę w module Rozrachunki. Czy chcesz kontynuować i zmienić zapłatę?");
  }

  if (!nowy && !RECLOCK()) {
    // A record posted or deleted elsewhere cannot be locked either: that is said, not a lock.
    if (StanRekordu s = stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
    Niepowodzenie("Nie można zapisać dokumentu " + (numerDokumentu().empty() ? std::string() : numerDokumentu() + " ") +
                  "– rekord jest używany na innym stanowisku.");
    return false;
  }
  // Under the lock, as stored when the form was filled: nothing another
  // workstation wrote since is undone (the questions above may have taken long).
  if (StanRekordu s = nowy ? StanRekordu::BezZmian : stanRekordu(); s != StanRekordu::BezZmian) {
    RECUNLOCK();
    return odmowaZapisuZmienionego(s);
  }

  // The attachments follow a changed document number.
  std::string storedNumer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
  std::string storedUID = AllTrim(FieldGet("UID").tekstLub(""));
  // Attachments added before the number was typed are kept under the UID alone.
  std::optional<std::string> przeniesioneZ;
  const std::string uid = storedUID.empty() ? cUID : storedUID;
  std::string stary = identyfikatorDokumentuFunkcja(storedNumer.empty() ? cNumerDokumentu : storedNumer, uid);
  if (!OknoZZalacznikami::czyIstniejaZalaczniki(rodzajZalacznikow, wgRoku, stary) &&
      OknoZZalacznikami::czyIstniejaZalaczniki(rodzajZalacznikow, wgRoku, identyfikatorDokumentuFunkcja("", uid)))
    stary = identyfikatorDokumentuFunkcja("", uid);
  if (!stary.empty() && stary != identyfikatorDokumentu() && OknoZZalacznikami::czyIstniejaZalaczniki(rodzajZalacznikow, wgRoku, stary))
    przeniesioneZ = stary;
  if (przeniesioneZ && !zmianaIdentyfikatora(*przeniesioneZ)) {
    Niepowodzenie("Nie można przenieść załączników dokumentu pod nowy numer " + numerDokumentu() +
                  " – pod tym numerem są już załączniki. Dokument nie został zapisany.");
    if (!nowy) RECUNLOCK();
    return porzuc();
  }

  const int rok = rokKsiegowy() > 0 ? rokKsiegowy() : RokKsiegowy();
  Wartosc dowod;
  try {
    TransakcjaDanych t;
    // The proof's number is taken before the entry is written, in the same
    // transaction: a failed save leaves neither behind.
    if (nowy && lWprowadzDowodWewnetrzny) {
      dowod = numerDowoduDoZapisu();
      if (dowod.jestTablica()) zapiszDowodWewnetrzny(dowod);
    }
    if (zaplaty && !nowy) FunkcjeRozliczenia::UsunZaplateDoDokumentu(rok);
    wybierzObszar();
    if (!lTylkoRozliczenie && AllTrim(FieldGet("KONTO").tekstLub("")) != konto()) {
      FieldPut("NAJEM_TYP", Wartosc(poleKonta()->nNajemTyp));
      FieldPut("NUMER_REJ", Wartosc(poleKonta()->cNumerRej));
    }
    zapiszRekord(zaplaty);
    DbCommit();
    if (zaplaty) {
      int rozliczenie = FieldGet("ROZL_TYP").calkowitaLub(0);
      bool saZaplaty = (rozliczenie == 1 || rozliczenie == 2) && !FieldGet("WARTOSC_Z").liczbaLub(0).zero();
      if (!FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(rok) && saZaplaty)
        throw BladWykonania("zapłata nie została zapisana, dokument pozostał bez zmian.");
    }
    wybierzObszar();
    t.zatwierdz();
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    if (przeniesioneZ) cofnijZmianeIdentyfikatora(*przeniesioneZ);
    wybierzObszar();
    if (!nowy) RECUNLOCK();
    porzuc();
    Niepowodzenie("Nie udało się zapisać dokumentu: " + e.pelnyOpis());
    return false;
  }
  wybierzObszar();
  RECUNLOCK();
  // The identity of the row just written, as the data layer names it.
  int64_t id = IdRekordu();
  dopisany_ = false;
  if (dowod.jestTablica()) zaproponujWydrukDowodu(dowod);

  if (rok != RokKsiegowy()) {
    if (tabelaWpisu() == "WPISY")
      Powiadomienie("Dokument został wprowadzony w roku księgowym " + std::to_string(rok) +
                    " w oknie wprowadzania dokumentów księgowych." + kPara + "Proszę pamiętać o zaksięgowaniu przygotowanego dokumentu.");
  } else if (!lUkryj) {
    if (!cSymbol.empty() || nKwota || lTylkoRozliczenie) ksieguj(id);
    else if (nowy) zaproponujPlatnosc();
  }
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(zaksiegowany() ? "DZIENNIK" : "WPISY");
  return true;
}

std::string EdycjaWpisu::komunikatZmianyNaInnymStanowisku(StanRekordu s) {
  const std::string numer = AllTrim(zapamietanePole("NUMER_DOK").tekstLub(numerDokumentu()));
  const std::string dokument = "Dokument " + (numer.empty() ? std::string() : numer + " ");
  if (s == StanRekordu::Zmieniony) return dokument + "został zmieniony na innym stanowisku, gdy był otwarty w tym oknie.";
  if (s == StanRekordu::Zajety) return dokument + "jest teraz używany na innym stanowisku (baza danych jest zajęta), więc zmian z tego okna jeszcze nie zapisano. Okno zostaje otwarte ze zmianami – zapisz je ponownie za chwilę.";
  // Gone from its table: posting and un-posting move a document by its UID.
  const std::string tabela = tabelaWpisu() == "DZIENNIK" ? "WPISY" : "DZIENNIK";
  const int rok = zapamietanePole("ROK").calkowitaLub(rokKsiegowy() > 0 ? rokKsiegowy() : RokKsiegowy());
  const std::string uid = AllTrim(zapamietanePole("UID").tekstLub(cUID));
  bool przeniesiony = false;
  try {
    przeniesiony = !uid.empty() && KsiegowanieWpisow::wTabeli(rok, tabela, uid);
  } catch (const BladZajetosci&) {
    return komunikatZmianyNaInnymStanowisku(StanRekordu::Zajety);
  }
  if (przeniesiony && tabela == "DZIENNIK")
    return dokument + "został zaksięgowany na innym stanowisku, więc zmian z tego okna nie zapisano. Zaksięgowany dokument jest w "
                      "ewidencji dokumentów zaksięgowanych.";
  if (przeniesiony)
    return dokument + "został odksięgowany na innym stanowisku, więc zmian z tego okna nie zapisano. Jest teraz w oknie "
                      "wprowadzania dokumentów księgowych.";
  return dokument + "został usunięty na innym stanowisku, więc zmian z tego okna nie zapisano.";
}

void EdycjaWpisu::cofnijZmianeIdentyfikatora(const std::string& stary) {
  std::error_code ec;
  auto na = katalogZalacznikow();
  if (std::filesystem::exists(na, ec)) std::filesystem::rename(na, OknoZZalacznikami::katalog(rodzajZalacznikow, wgRoku, stary, nRok), ec);
}

// After a new document typed by the user: a transfer order for one paid by
// transfer, a cash document for one paid in cash.
void EdycjaWpisu::zaproponujPlatnosc() {
  auto* forma = PoleJako<PoleFormyZaplaty>(FormaPlatnosci);
  if (!forma) return;
  bool naleznosc = rodzajRozliczenia() == 1;
  if (forma->rodzaj() == 1) {
    if (!Pytanie("Czy chcesz teraz wprowadzić przelew?")) return;
    auto p = std::make_shared<EdycjaPrzelewu>("Wprowadzanie nowego przelewu");
    p->ustawDate(wartosc(TerminPlatnosci).dataLub());
    p->ustawKwote(doZaplaty());
    p->ustawTytulem(numerDokumentu());
    std::string nipPlatnosci;
    if (naleznosc) {
      p->ustawOdbiorce();
      p->ustawZleceniodawce(kontrahent());
      nipPlatnosci = AllTrim(UstawieniaFirmyRoku::wczytaj().nipFirmy);
    } else {
      p->ustawOdbiorce(kontrahent());
      p->ustawZleceniodawce();
      nipPlatnosci = poleKlienta()->dane().nip;
    }
    if (TypyTransakcji::MechanizmPodzielonejPlatnosci(typTransakcji())) p->ustawPodzielonaPlatnosc(PoleStawekVAT_->RazemVat(), nipPlatnosci);
    if (p->zapisz()) p->zamknij();
  } else if (forma->rodzaj() == 2) {
    const Liczba kwota = wartosc(Zaplacono).liczbaLub(0);
    // Nothing paid yet: no cash has moved, so there is no cash document to write.
    if (kwota.zero()) return;
    // The cash editor belongs to the cash module; without it the saved entry stands alone.
    Klasa* klasa = Rejestr::instancja().klasa("EdycjaKasy");
    if (!klasa) {
      Niepowodzenie("Dokument został zapisany, ale dokumentu kasowego nie można wprowadzić – moduł kasy nie jest dostępny w tym "
                    "programie.");
      return;
    }
    ObiektPtr k = klasa->nowy(std::vector<Wartosc>{Wartosc("Wprowadzanie nowego dokumentu kasowego")});
    auto ustaw = [&k](const char* metoda, Wartosc w) { k->wyslij(metoda, std::vector<Wartosc>{std::move(w)}); };
    ustaw("ustawKwote", Wartosc(kwota));
    ustaw("ustawUwagi", Wartosc(opis()));
    ustaw("ustawKontrahenta", Wartosc(kontrahent()));
    ustaw("ustawNumerDokumentu", Wartosc(numerDokumentu()));
    ustaw("ustawDateDokumentu", Wartosc(dataDokumentu()));
    ustaw("ustawSymbol", Wartosc(naleznosc ? "KP" : "KW"));
    if (k->wyslij("zapisz").logicznaLub(false)) k->wyslij("zamknij");
  }
}

// Posts the entry just saved. The save has asked about closed and suspended periods already.
void EdycjaWpisu::ksieguj(int64_t id) {
  if (tabelaWpisu() == "DZIENNIK" || !lPozwalajZaksiegowacDokument.value_or(true)) return;
  if (!lTylkoRozliczenie && !PytanieZMozliwosciaZapamietania(std::string("Czy chcesz od razu zaksięgować dokument?") + kPara +
                                                            "Niezaksięgowany dokument zostanie umieszczony w oknie wprowadzania "
                                                            "dokumentów."))
    return;
  KontekstZbioru k;
  wybierzObszar();
  if (id > 0) WorkSpace->idzDoRekordu(static_cast<long>(id));
  else if (Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  KsiegowanieWpisow::ksiegujBiezacy(false);
}

// The special partners' window on the purpose's field; once saved, the
// partner kept for the purpose goes into this entry.
void EdycjaWpisu::wskazKontrahentaSpecjalnego() {
  auto o = std::make_shared<EdycjaKontrahentowSpecjalnych>();
  oKontrahenciSpecjalni = o;
  if (!o->Init(EdycjaKontrahentowSpecjalnych::kTytul)) return;
  o->wskaz(celKontrahenta);
  std::weak_ptr<EdycjaWpisu> ja = std::dynamic_pointer_cast<EdycjaWpisu>(shared_from_this());
  const std::string cel = celKontrahenta;
  o->bNaOk = UtworzBlok([ja, cel](Argumenty) {
    auto e = ja.lock();
    if (!e || e->status() != 1) return Wartosc();
    const std::string n = KartotekaKontrahentowSpecjalnych::pobierz(cel, true);
    if (!n.empty()) {
      e->ustawKontrahenta(Wartosc(n));
      e->Pole(EdycjaWpisu::Kontrahent)->setInputFocus();
    }
    return Wartosc();
  });
}
