// Filling the open entry from a document read by the host's OCR service
// (`oOCRApi`): the entry's attached PDF or image, or a file the user picks,
// is recognised and the one document found fills partner, account, number,
// dates, payment, currency, register, markings, e-invoice data and amounts
// through the editor's setters. Nothing is saved. What the service returns is
// outside text: every value is checked before it reaches the entry.
#include <cctype>

#include "EdycjaWpisu.h"
#include "OpcjeWpisu.h"
#include "PoleStawekVAT.h"
#include "ksiegi/import/WyszukiwanieImportu.h"
#include "ksiegi/import/WynikOcr.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/funkcje/IniFile.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "wefo/Wefo.h"
#include "platform/rdzen/Oczekiwanie.h"

namespace {
// The special VAT markings a recognised document may carry, in the order they are asked.
const char* const kOznaczenia[] = {"GTU_01", "GTU_02", "GTU_03", "GTU_04", "GTU_05", "GTU_06", "GTU_07", "GTU_08", "GTU_09",
                                   "GTU_10", "GTU_11", "GTU_12", "GTU_13", "SW",     "EE",     "WSTO_EE", "IED",   "TP",
                                   "TT_WNT", "TT_D",   "MR_T",   "MR_UZ",  "I_42",   "I_63",   "B_SPV",  "B_SPV_DOST", "B_MPV_PROW"};

bool pusta(const Wartosc& w) {
  return w.nil() || (w.jestTekst() && AllTrim(w.tekst()).empty()) || (w.jestLiczba() && w.liczba().zero()) ||
         (w.jestLogiczna() && !w.logiczna()) || (w.jestData() && w.data().pusta());
}

// A currency code as the card file keeps it: three letters.
bool kodWaluty(const std::string& k) {
  return k.size() == 3 && std::all_of(k.begin(), k.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}
// An identifier of the kind the program gives: letters, digits, '-' and '_', no longer than the field.
bool poprawnyUID(const std::string& u) {
  size_t szer = static_cast<size_t>(KatalogTabel::instancja().definicja("WPISY").pole("UID").dlugosc);
  return !u.empty() && u.size() <= szer && std::all_of(u.begin(), u.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '{' || c == '}';
  });
}

}  // namespace

bool EdycjaWpisu::ocr() {
  ObiektPtr api = Host().obiekt("oOCRApi");
  if (!api) {
    Niepowodzenie("Odczyt dokumentu przez OCR nie jest dostępny w tym programie – nie ma usługi OCR. Wprowadź dane dokumentu ręcznie.");
    return false;
  }
  bool gotowy = false;
  try {
    gotowy = api->wyslij("jestZainicjalizowany").logicznaLub(false);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
  }
  if (!gotowy) {
    Niepowodzenie("Usługa OCR nie jest gotowa do pracy. Spróbuj ponownie za chwilę albo wprowadź dane dokumentu ręcznie.");
    return false;
  }

  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  auto opcje = std::make_shared<OpcjeWpisu>();
  opcje->CzytajZINI(ini);

  std::string plik = ZalacznikPDF();
  if (plik.empty()) plik = zalacznikObraz();
  bool zDialogu = false;
  if (plik.empty()) {
    Dialogi::WyborPliku w;
    w.tytul = "Wybierz plik do rozpoznania OCR";
    w.filtr = "Wszystkie rozpoznawalne pliki (*.pdf, *.jpg)";
    w.wzorzec = "*.pdf;*.jpg;*.jpeg";
    plik = OknoWyboruPliku(w).value_or("");
    zDialogu = true;
  }
  if (AllTrim(plik).empty()) return false;

  Oczekiwanie czekaj("Trwa procesowanie dokumentu");
  Wartosc wynik;
  try {
    std::vector<Wartosc> a = {Wartosc(plik), Wartosc("*"), Wartosc(cUID)};
    wynik = api->wyslij("recognize", a);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Usługa OCR nie odczytała dokumentu: " + e.pelnyOpis());
    return true;
  }
  if (!wynik.jestTablica() || wynik.tablica().empty()) return true;
  if (wynik.tablica().size() > 1) {
    Niepowodzenie("Plik zawierał więcej niż jeden dokument. W oknie wprowadzania dokumentów księgowych można wprowadzić tylko pierwszy "
                  "dokument. W celu wprowadzenia większej liczby dokumentów proszę skorzystać z funkcji Dokumenty → Import "
                  "dokumentów");
    return true;
  }
  if (!wynik.tablica()[0].jestObiekt() || !wynik.tablica()[0].obiekt()) return true;
  const WynikOcr d = WynikOcr::odczytaj(*wynik.tablica()[0].obiekt());

  WypelnijPola(true, std::nullopt, false);
  const std::string nazwa = d.tekst("NAZWA_PEL"), nipDok = d.tekst("NIP");
  Wartosc daneKontrahenta = Wartosc::tablica({Wartosc(nazwa), Wartosc(d.tekst("ADRES")), Wartosc(d.tekst("KOD")), Wartosc(d.tekst("MIASTO")),
                                              Wartosc(d.tekst("NIP_KOD")), Wartosc(nipDok), Wartosc(""), Wartosc("")});
  std::string kontrahent = WyszukiwanieImportu::znajdzKontrahenta(*opcje, nipDok, nazwa, nazwa);
  if (kontrahent.empty()) kontrahent = KartotekaKontrahentowSpecjalnych::pobierz("Kontrahent incydentalny", true);
  if (!kontrahent.empty()) {
    ustawKontrahenta(Wartosc(kontrahent), false);
    ustawDaneKontrahenta(daneKontrahenta);
  }

  Wartosc sprzedaz = d["SPRZEDAZ"];
  bool przychod = !pusta(sprzedaz) && !d.kwota("SPRZEDAZ").zero();
  const OpcjeWpisuTypu& rodzaj = przychod ? *opcje->oPrzychod : *opcje->oKoszt;
  int kontoDomyslne = rodzaj.nKontoKsiegowe.calkowita();
  std::string konto = kontoDomyslne != 0 ? std::to_string(kontoDomyslne) : std::string();
  int kolumna = 0, rejestr = 0;
  if (!lRyczalt && opcje->lImportujPKPIR) kolumna = FunkcjeKsiegowe::kolumnaKsiazki(rodzaj.nKolumna.calkowita());
  if (opcje->lImportujVAT) {
    rejestr = rodzaj.nRejestr.calkowita();
    if (!pusta(d["REJESTR"]) || d["REJESTR"].jestLiczba()) {
      Liczba r = d.kwota("REJESTR");
      if (r >= Liczba(0) && r <= Liczba(99)) rejestr = r.calkowita();
    }
  }
  std::string opisDok = d.tekst("OPIS");
  if (opisDok.empty() && opis().empty()) opisDok = AllTrim(rodzaj.cOpisZdarzeniaGospodarczego);
  std::string znalezione = WyszukiwanieImportu::znajdzKonto(rodzaj, kontrahent, konto);
  if (!znalezione.empty()) {
    ustawKonto(Wartosc(znalezione));
    WyszukiwanieImportu::obsluzOpcjeWprowadzaniaKolumnyRejestr(rodzaj, znalezione, kolumna, rejestr);
  }

  std::string numer = d.tekst("NUMER_DOK");
  size_t szer = static_cast<size_t>(KatalogTabel::instancja().definicja("WPISY").pole("NUMER_DOK").dlugosc);
  if (numer.size() > szer) numer = numer.substr(0, szer);
  if (zDialogu) ustawNumerDokumentu(numer);
  else pole(NumerDokumentu)->UstawDana(Wartosc(numer));

  const Data dataDok = d.data("DATA"), dataZdarzenia = d.data("DATA_ZDAR"), dataOtrz = d.data("DATA_OTRZ");
  if (!dataDok.pusta()) {
    ustawDate(dataDok);
    ustawDateKsiegowania(dataDok, true);
  }
  if (!dataZdarzenia.pusta()) ustawDateZdarzeniaGospodarczego(dataZdarzenia);
  if (!opisDok.empty()) ustawOpis(opisDok);
  if (std::string n = d.tekst("NOTATKI"); !n.empty()) ustawNotatki(n);
  Data wplyw = !dataOtrz.pusta() && !dataDok.pusta() ? std::max(dataOtrz, dataDok) : !dataOtrz.pusta() ? dataOtrz : dataDok;
  // No receipt date: no VAT month either (month 0 names none).
  if (!wplyw.pusta()) {
    ustawDateOtrzymania(wplyw);
    ustawMiesiacZaliczeniaDoVAT(wplyw.miesiac());
  }
  if (std::string f = d.tekst("FORMA_P"); !f.empty()) ustawFormePlatnosci(f);
  std::string waluta = Upper(d.tekst("WALUTA"));
  if (kodWaluty(waluta) && Waluta::obca(waluta)) {
    ustawWalute(waluta);
    Liczba k = d.kwota("KURS");
    if (k > Liczba(0)) {
      ustawKurs(k);
      ustawKursVAT(k);
    }
  }
  if (Data t = d.data("TERMIN_P"); !t.pusta()) ustawTerminZaplaty(t);
  // The register's change enables the VAT panel and the markings the rest goes into.
  ustawRejestr(rejestr);
  ZmianaRodzajuRejestru();
  if (std::string o = d.tekst("OZN_VAT"); !o.empty()) ustawOznaczenieDokumentuVat(o);
  std::string uid = d.tekst("UID");
  if (!uid.empty() && uid != AllTrim(cUID)) {
    if (!poprawnyUID(uid)) Niepowodzenie("Usługa OCR podała nieprawidłowy identyfikator dokumentu; dokument zachowuje swój identyfikator.");
    else if (AllTrim(cUID).empty()) ustawUid(uid);
    else Niepowodzenie("Nieprawidłowa zamiana UID");
  }
  std::string typ = Upper(d.tekst("WEFO_TYP")), ref = d.tekst("WEFO_REF");
  ustawWefoTyp(typ.empty() || TypyDokumentowWefo::poprawny(typ) ? typ : std::string());
  ustawWefoRef(ref.empty() || Wefo::poprawnyNumerWefo(ref) ? ref : std::string());
  ustawWefoDataFaktury(dataDok);
  ustawWefoData(d.data("WEFO_DATA"));
  Tablica oznaczenia;
  for (const char* o : kOznaczenia)
    if (!pusta(d[o])) oznaczenia.push_back(Wartosc(o));
  if (!oznaczenia.empty()) ustawOznaczeniaSpecjalneVat(Wartosc(std::move(oznaczenia)));
  auto wiersz = [](int kod, const Liczba& n, const Liczba& v) { return Wartosc::tablica({Wartosc(kod), Wartosc(n), Wartosc(v)}); };
  Wartosc kwoty = Wartosc::tablica({wiersz(22, d.kwota("NETTO22"), d.kwota("VAT22")), wiersz(12, d.kwota("NETTO12"), d.kwota("VAT12")),
                                    wiersz(7, d.kwota("NETTO07"), d.kwota("VAT07")), wiersz(0, d.kwota("NETTO0"), Liczba(0)),
                                    wiersz(-1, d.kwota("NETTOZWOL"), Liczba(0)), wiersz(-2, d.kwota("NETTO_NP"), Liczba(0))});
  ustawKwoty(kwoty);
  std::vector<std::vector<Wartosc>> k;
  for (const auto& e : kwoty.tablica()) k.emplace_back(e.tablica().begin(), e.tablica().end());
  PoleStawekVAT_->WpiszKwoty(k);
  if (Liczba z = d.kwota("WARTOSC_Z"); !z.zero()) ustawZaplacono(z);
  // A domestic transaction shows a Polish NIP without its prefix, when the import settings ask so.
  const int typTr = typTransakcji();
  if (opcje->lUnikajKodPL && AllTrim(poleKlienta()->dane().nipKod) == "PL" &&
      (typTr == PoleTypuTransakcji::krajowa() || typTr == PoleTypuTransakcji::mechanizmPodzielonejPlatnosci())) {
    poleKlienta()->dane().nipKod = "  ";
    zmianaDanychKontrahenta();
  }
  if (zDialogu) dodajZalacznik(plik);
  return true;
}
