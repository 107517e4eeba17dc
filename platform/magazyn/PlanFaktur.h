#pragma once
// The sales module's invoice windows: the invoice list base (PlanFaktur)
// that the e-invoice sending list derives from, the browser of one
// document's lines (PrzegladarkaDokumentow), the bookkeeper's list of sales
// invoices and the invoice's edit window.
#include <functional>
#include <optional>

#include "FakturySprzedazy.h"
#include "platform/Rdzen.h"

class PoleKlienta;
class PoleTypuTransakcji;
class PoleFormyZaplaty;
class PoleWaluty;
class PoleTypuFaktury;

// The lines of one sales document, read again for each document shown.
class PrzegladarkaDokumentow : public Przegladarka {
 public:
  PrzegladarkaDokumentow(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void aktualizuj(int rok, std::string_view symbol, int miesiac, int numer);
  // Shows lines held in memory (the edit window's).
  // krajOss: the state whose rates the slots hold (a one-stop-shop invoice).
  void pokaz(const std::vector<PozycjaFaktury>& pozycje, bool korekta, const Data& data, std::string_view krajOss = {});
};

// A list of sales documents (OBROTYD) of the accounting year with the
// details of the current one below; its filter state is what the sending
// list's filter dialog edits.
class PlanFaktur : public PlanPodwojny {
 public:
  explicit PlanFaktur(Kontrolka* wlasciciel = nullptr);
  // Opens OBROTYD narrowed to the accounting year; false when it cannot be opened.
  bool otworzListe(Rozmiar rozmiar, const std::string& tytul);
  // The key of the current row (empty at the end).
  KluczDokumentu biezacyKlucz();
  // The sending-state column: the last status code, "OK" once numbered.
  std::string statusWefo();
  // Shows the current invoice as text.
  void podglad();
  // Moves to the first invoice whose number holds the text; false when none does.
  bool szukaj(const std::string& numer);
  void aktualizujPrzegladarkeDodatkowa() override;

  Wartosc Filtr = Wartosc::nowaTablica(9);
  Wartosc Zaznacznik = Wartosc::nowaTablica(9);
  std::string Znak = ">";
};

class EdycjaFakturySprzedazy;

// The printout of a sales invoice as the buyer gets it: the e-invoice
// module's, which sits above this layer and puts its own in place when it
// loads. The default serves a program without it and says so.
class WizualizacjaFaktur {
 public:
  virtual ~WizualizacjaFaktur() = default;
  // Prints the invoice of the key; throws BladWykonania when it cannot.
  virtual void drukuj(const KluczDokumentu& k);
};

// "Faktury sprzedaży": the bookkeeper's list, with entering, correcting and
// preview of the invoices the e-invoice sending reads.
class FakturySprzedazyOkno : public PlanFaktur {
 public:
  FakturySprzedazyOkno();
  bool otworz();
  void dodaj();
  void popraw();
  void koryguj();
  // The current invoice laid out from its e-invoice XML and printed.
  void wizualizacja();
  // nullptr puts the default back.
  static void ustawWizualizacje(std::shared_ptr<WizualizacjaFaktur> w);
  static std::shared_ptr<WizualizacjaFaktur> wizualizacjaFaktur();
  // The marked invoices, else the current one, into the entered documents,
  // each once, by the library that enters documents; what came of each is told.
  void doKsiegi();
  // That library's function: it takes the invoices' keys and answers the
  // text to show. None: the user is told the list cannot do it here.
  // `wybierzKonto` asks the user for the account of invoices that have none.
  using WprowadzanieFaktur = std::function<std::string(const std::vector<KluczDokumentu>&, const std::function<std::string()>& wybierzKonto)>;
  static void ustawWprowadzanieFaktur(WprowadzanieFaktur f);
  // Whether an invoice is among the entered or posted documents already.
  static void ustawSprawdzanieWprowadzenia(std::function<bool(const KluczDokumentu&)> f);
  static bool wprowadzona(const KluczDokumentu& k);
  std::shared_ptr<EdycjaFakturySprzedazy> okno;  // the edit window opened last

 private:
  void otworzEdycje(const std::string& tytul, std::optional<FakturaSprzedazy> f);
};

// The invoice's edit window: header, partner, lines with quantity, unit,
// price and rate, totals per rate, further parties and payment.
// The sales document behind a posted record's number ("FA 12/03/2024" as
// postings write it): the invoice list opened on it. Null, and the user
// told, when no invoice has that number.
std::shared_ptr<FakturySprzedazyOkno> WyszukajDokumentMagazynowy(const std::string& numer);

class EdycjaFakturySprzedazy : public OknoEdycji {
 public:
  EdycjaFakturySprzedazy();
  enum Slot {
    Rodzaj = 1,
    Kontrahent = 2,
    DataWystawienia = 3,
    DataDostawy = 4,
    Transakcja = 5,
    TypFaktury = 6,
    CenyBrutto = 7,
    Waluta = 8,
    Kurs = 9,
    FormaPlatnosci = 10,
    TerminPlatnosci = 11,
    Zaplacono = 12,
    Rachunek = 13,
    PrzyczynaKorekty = 14,
    TypKorekty = 15,
    Nazwa = 16,
    Ilosc = 17,
    Jm = 18,
    Cena = 19,
    Stawka = 20,
    Zaliczka = 21,
    PodmiotTrzeci = 22,
    Rola = 23,
    CenaNabycia = 24,
    DataZamowienia = 25,
    NrZamowienia = 26,
    PodstawaZwolnienia = 27,
    RodzajPodstawy = 28,
  };
  // The invoice to edit (a saved one, or a prepared correction); none: a new invoice.
  void ustawFakture(FakturaSprzedazy f) { faktura_ = std::move(f); }
  const FakturaSprzedazy& faktura() const { return faktura_; }
  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The invoice is written by its own service, not appended to a work area.
  void recAppend() override {}

  void dodajPozycje();
  // The item typed in the item fields, or none (the field at fault shown, `brakNazwy` for a missing name).
  std::optional<PozycjaFaktury> pozycjaZPol(const std::string& brakNazwy);
  void zmienPozycje();
  void usunPozycje();
  void odliczZaliczke();
  void dodajPodmiot();
  // The order of an advance invoice: the line being entered added to it, the marked one taken off.
  void dodajDoZamowienia();
  void usunZZamowienia();
  const std::vector<PozycjaFaktury>& pozycjeZamowienia() const { return zamowienie_; }
  // "Razem netto … VAT … brutto …" of the lines held now.
  std::string podsumowanie() const;
  // The buyer's state whose rates the lines take on a one-stop-shop invoice; empty on any other.
  std::string krajOss() const;

  std::shared_ptr<PoleZwijane> pRodzaj, pStawka, pRola, pTypKorekty, pRodzajPodstawy;
  std::shared_ptr<PoleKlienta> pKontrahent, pPodmiot;
  std::shared_ptr<PoleDaty> pData, pDostawa, pTermin, pDataZamowienia;
  std::shared_ptr<PoleTypuTransakcji> pTyp;
  std::shared_ptr<PoleTypuFaktury> pTypFaktury;
  std::shared_ptr<PoleZaznaczenia> pBrutto;
  std::shared_ptr<PoleWaluty> pWaluta;
  std::shared_ptr<PoleLiczby> pKurs, pIlosc, pCena, pZaplacono, pCenaNabycia;
  std::shared_ptr<PoleFormyZaplaty> pForma;
  std::shared_ptr<PoleTekstowe> pKonto, pPowod, pNazwa, pJm, pZaliczka, pNrZamowienia, pPodstawa;
  std::shared_ptr<PrzegladarkaDokumentow> pPozycje, pPozycjeZamowienia;
  std::shared_ptr<Napis> pSumy, pSumyZamowienia;

 private:
  void odswiezPozycje();
  void odswiezZamowienie();
  void nowaPozycja();
  void wypelnijStawki(const Data& data);
  void ustawStawke(int kod);
  Data data_;
  std::vector<int> kodyStawek_;
  // A seller outside VAT: its lines exempt, its invoice naming the exemption.
  bool pozaVat_ = false;
  int stawkaDomyslna() const;
  // The order's fields for an advance invoice, the purchase price for the margin scheme.
  void odswiezDostepnosc();
  bool korekta() const { return SymbolKorekty(faktura_.klucz.symbol); }
  bool zaliczkowa() const;
  bool marza() const;
  FakturaSprzedazy faktura_;
  std::vector<PozycjaFaktury> zamowienie_;
};
