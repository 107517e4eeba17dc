#pragma once
// Fields of the card files and the bookkeeping widgets of the entry form:
// partner, account, book column, payment form, currency, country, VAT
// markings, e-invoice type, description and remarks; the VAT register,
// transaction type and exchange-rate fields. Each keeps its value as the
// framework's fields do and adds what the forms read of it.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Rdzen.h"
#include "platform/kartoteki/Kartoteki.h"

// ---------------------------------------------------------------- card

// A field holding the key of a card-file card. Choosing a card (typing and
// leaving the field, or the choice button) loads the card's defaults before
// `itemSelected` reports the choice; a typed key the card file refuses is
// shown with its reason and the field goes back to the card it held.
class PoleKarty : public PoleWybiorcze {
 public:
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;

 protected:
  PoleKarty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int maks, std::string tytulWyboru);
  // What the choice button offers: caption and key of each card.
  virtual std::vector<std::pair<std::string, Wartosc>> karty() const = 0;
  // What the choice button says when there is nothing to offer, and where
  // the cards are added.
  virtual std::string brakKart() const { return {}; }
  // Loads the defaults of the card the field holds (cleared for none).
  virtual void wczytajKarte() = 0;
  void uruchomZmiane(const Wartosc& stara) override;
  // Back to the card the field held on entry, with the message.
  void odrzuc(const std::string& blad);
};

// ---------------------------------------------------------------- partner

// The partner's data as a document holds them (the card's, or typed for a
// partner not in the card file).
struct DaneKontrahenta {
  std::string nazwa, adres, kod, miasto, nipKod, nip, kraj;
  friend bool operator==(const DaneKontrahenta&, const DaneKontrahenta&) = default;
};

// The partner of a document by its short name (NAZWA_SKR). Typing a short
// name or a NIP and leaving the field chooses the partner from the card file
// (`itemSelected`); the choice button runs `bWybierz`.
class PoleKlienta : public PoleKarty {
 public:
  PoleKlienta(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  void uzytkownikOpuszcza() override;

  // The partner's data shown and written with the document.
  const DaneKontrahenta& dane() const { return dane_; }
  DaneKontrahenta& dane() { return dane_; }
  // Data of a partner not taken from the card file: {full name, address,
  // post code, town, NIP prefix, NIP[, country]}.
  void ustawDaneKontrahenta(const Wartosc& tablica);
  // The user edits the partner's data from the field (only when editable):
  // the data change and `bDaneZmienione` runs.
  void edytujDane(const DaneKontrahenta& d);
  bool daneEdytowalne = false;
  bool wizytowka = false;  // shows the partner's card view
  // A name typed that is on no card and longer than a short name holds (30
  // characters) is never cut without a word: the user is asked to add the
  // partner to the card file with that full name. Nie pytaj: a filter's field.
  enum class DlugaNazwa { NiePytaj, PytajIZachowajWDokumencie, Pytaj };
  DlugaNazwa dlugaNazwa = DlugaNazwa::NiePytaj;
  static constexpr size_t kDlugoscSkrotu = 30;
  // The first characters of a name that make a short name on no other card.
  static std::string wolnySkrot(const std::string& nazwa);
  // The short name a name given stands for without asking: itself when it
  // fits a short name, is a NIP or a card's short name; the card's short name
  // for a card's full name; nothing for a long name on no card.
  static std::optional<std::string> skrotBezPytania(const std::string& nazwa);
  // The short name the field takes for a name typed: a long name on no card
  // is asked about as above (the card's short name, or a free one kept with
  // the whole name); any other name as it is.
  std::string skrotNazwy(const std::string& nazwa);

  // Whether the selected work area's current record holds other partner data.
  bool saZmiany() const;
  // Writes the data of that partner (NIP_KOD, NIP, NAZWA_PEL, ADRES, KOD,
  // MIASTO, KRAJ) into the selected work area's current record (locked by the caller).
  void wstawDane(const std::string& nazwaSkr, bool zKartoteki = true);

  // Defaults of the chosen partner's card.
  std::string cFormaZaplaty, nKontoKS, cZdarzenie, cWaluta;
  int nTypTransakcji = -1;  // -1: none
  bool lTP = false;
  // Two-letter code of the partner's country: the card's, else the NIP
  // prefix, else "PL" for a partner with a NIP; empty for none.
  std::string kraj() const;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  std::vector<std::pair<std::string, Wartosc>> karty() const override;
  std::string brakKart() const override;
  void wczytajKarte() override;
  DaneKontrahenta dane_;
  // A long name kept whole for the short name it was typed as: {short, full}.
  std::pair<std::string, std::string> wpisana_;
};

// The same without a choice button (display of a chosen partner).
class PoleKlientaBezWyboru : public PoleKlienta {
 public:
  PoleKlientaBezWyboru(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
};

// A NIP shown with its country prefix; its value is prefix and number joined.
// A Polish NIP typed with a wrong check digit is refused with its message.
class PoleNIPUproste : public PoleTekstowe {
 public:
  PoleNIPUproste(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {110, 20});
  void ustawNIP(const std::string& nip, const std::string& kod, bool flaga = false);
  void uzytkownikOpuszcza() override;
  std::string nip() const;
  std::string kod() const;
};

// ---------------------------------------------------------------- account

// A ledger account of the chart of the year (the chart named by the fourth
// argument: "KONTAK2" after the return to the book; "AUTO" and empty: the
// ordinary one). Choosing an account loads its defaults.
class PoleKontaKsiegowego : public PoleKarty {
 public:
  PoleKontaKsiegowego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string plan = "");
  void uzytkownikOpuszcza() override;
  std::string plan;
  // A condition on the chart's fields that chosen accounts must meet
  // ("KSIEGA==0" for settlement-only entries); empty for any.
  std::string filtr;

  // Defaults of the chosen account.
  int nKsiega = 0, nRejestr = 0, nTypTransakcji = 0, nNajemTyp = 0;
  std::string WEFO_TYP, cOznVat, cZdarzenie, cNumerRej;
  Liczba nBezKupP, nBezOdlP, nMaxOdl;
  bool lKUP = false, TP = false, lSamochod = false;
  std::vector<std::string> aOznaczeniaSpecjalne;
  bool istnieje() const { return istnieje_; }
  // The chooser its button opens, for a window that needs an account with
  // no field for it: the account chosen, empty when none was.
  static std::string wybierz(Kontrolka* wlasciciel, const std::string& filtr = {});

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  std::vector<std::pair<std::string, Wartosc>> karty() const override;
  std::string brakKart() const override;
  void wczytajKarte() override;
  bool istnieje_ = false;
};

// The book column of the revenue-and-expense book or, for a lump-sum firm,
// the lump-sum rate code; 0 for none.
class PoleKsiegi : public PoleZwijane {
 public:
  PoleKsiegi(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, bool ryczalt = false);
  static std::string napis(bool ryczalt);
  // The items the field offers: the book's columns, or the lump-sum rates
  // of the accounting year; caption and stored number.
  static std::vector<std::pair<std::string, int>> pozycje(bool ryczalt);
  // A cost column of the book.
  bool koszt() const;
  bool ryczalt;
  // Column definitions per book kind: {caption, numbered, revenue, cost},
  // the first row a heading.
  static Wartosc typKsiazki();
  // The same rows as constants, for callers in this program: kind 1 to 4.
  struct WierszKsiazki {
    const char* opis;
    bool numerowana, przychod, koszt;
  };
  static constexpr int kRodzajeKsiazki = 4;
  static const std::vector<WierszKsiazki>& wierszeKsiazki(int rodzaj);

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// ---------------------------------------------------------------- choices

class PoleFormyZaplaty : public PoleZwijane {
 public:
  // A value that is none of the items shows as it is.
  std::string PobierzZawartosc() const override;
  PoleFormyZaplaty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  // The due date of a document of that date paid by the chosen form.
  Data ObliczTerminZaplaty(const Data& dataDokumentu) const;
  bool rozliczCalosc() const;
  int rodzaj() const;  // 1 transfer, 2 cash, 0 other or none

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

class PoleWaluty : public PoleZwijane {
 public:
  // A value that is none of the items shows as it is.
  std::string PobierzZawartosc() const override;
  PoleWaluty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool wpisz(const std::string& tekst) override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

class PoleKraju : public PoleZwijane {
 public:
  // A value that is none of the items shows as it is.
  std::string PobierzZawartosc() const override;
  PoleKraju(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  std::string kodIso3166() const;
  bool wpisz(const std::string& tekst) override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// The VAT document marking, offered by register kind; "" for none.
class PoleOznaczeniaDokumentuVAT : public PoleZwijane {
 public:
  // A value that is none of the items shows as it is.
  std::string PobierzZawartosc() const override;
  PoleOznaczeniaDokumentuVAT(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void ustawRodzajRejestru(int rodzaj);
  void wszystkie();

 private:
  void wypelnij(int rodzaj, bool wszystkie);
  std::string napisPusty_;
  int rodzaj_ = 0;
  bool wszystkie_ = false;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

class PoleTypuDokumentuWefo : public PoleZwijane {
 public:
  PoleTypuDokumentuWefo(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// The description of the economic event: typed, or chosen from the
// descriptions the card files hold. `itemSelected` gets (new, old), `bZmiana`
// (old, new).
class PoleOpisuZdarzenia : public PoleZwijane {
 public:
  // A value that is none of the items shows as it is.
  std::string PobierzZawartosc() const override;
  PoleOpisuZdarzenia(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  bool edytowalne() const override { return true; }
  bool wpisz(const std::string& tekst) override;
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  // As much as an entry's description keeps.
  int dlugoscMaksymalna() const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  void uruchomZmiane(const Wartosc& stara) override;
  bool wpisany_ = false;
};

class PoleUwag : public PoleTekstowe {
 public:
  PoleUwag(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
};

// ---------------------------------------------------------------- markings

// The special VAT markings of a document (GTU groups, procedures, "TP", bad
// debt), each a logical field of the entry record. Pressing it opens the
// markings to tick; a change runs `bZmiana`.
class PrzyciskOznaczenSpecjalnychVAT : public Przycisk {
 public:
  PrzyciskOznaczenSpecjalnychVAT(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, bool utworz = true);
  static std::vector<std::string> znaneTagiPola();

  const std::set<std::string>& oznaczenia() const { return zaznaczone_; }
  bool ma(const std::string& kod) const { return zaznaczone_.count(kod) > 0; }
  // Switches a known marking on or off; true when it changed.
  bool ustaw(const std::string& kod, bool tak);
  // Adds the markings of the account chosen in the account field.
  void zKonta(const PoleKontaKsiegowego& konto);
  void wyczysc();
  // "GTU_01,TP" and back.
  std::string pobierzZawartosc() const;
  void ustawZawartosc(const std::string& tekst);

  // The selected work area's current record.
  void wczytaj();
  void zapisz() const;
  bool saZmiany() const;

  void ustawRodzajRejestru(int r) { rodzajRejestru = r; }
  void ustawTypTransakcji(int t) { typTransakcji = t; }
  void ustawKsiege(int k) { ksiega = k; }
  void ustawWidocznosc();
  int rodzajRejestru = 0, typTransakcji = 0, ksiega = 0;
  bool lSprzedaz = true, lZakup = true, lWszystkieOpcje = false;
  // The markings the window offers now.
  std::vector<std::string> oferowane() const;
  // The window of markings (the button's action): true when confirmed.
  bool edytuj();

 private:
  void odswiezNapis();
  std::set<std::string> zaznaczone_;
};

// ---------------------------------------------------------------- register

// The VAT register kind: 0 none, 1 sales, 2 to 7 purchases by what they
// serve (fixed assets or other, taxed, taxed and exempt, exempt activity).
class PoleRejestru : public PoleZwijane {
 public:
  enum : int { Brak = 0, Sprzedaz = 1, WszystkieZakupy = 8, Wszystkie = 9 };
  PoleRejestru(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  // Re-reads bMoznaZmienicRodzajRejestru: the kind can be chosen only while it allows it.
  void odswiez();
  bool lWszystkieRejestry = false;  // adds "all purchases" and "all registers"
  bool lFiltr = false;

  static std::string nazwa(int rodzaj);
  static std::string opis(int wartosc) { return nazwa(wartosc); }
  // The condition that selects entries of the value: the record filter, or with `sql` the SQL form.
  static std::string filtr(int wartosc, bool sql = false);
  static bool dostawaTowarowIUslug(int rodzaj);
  static bool nabycieZwiazaneZCzynnosciamiOpodatkowanymi(int rodzaj);
  static bool nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(int rodzaj);
  static bool nabycieZwiazaneZCzynnosciamiZwolnionymi(int rodzaj);
  static bool nabycieSrodkowTrwalych(int rodzaj);
  static bool nabycieTowarowIUslugPozostalych(int rodzaj);

 protected:
  void uruchomZmiane(const Wartosc& stara) override;
  void wypelnij();
};

// ---------------------------------------------------------------- transaction

class PoleTypuTransakcji : public PoleZwijane {
 public:
  PoleTypuTransakcji(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  // The types offered for a register kind (all for kind 0).
  void ustawRodzajRejestru(int rodzaj);
  void wszystkie();
  // A company outside VAT: the domestic kind and those its exemption's limit
  // leaves out, nothing of a VAT payer's registers; a purchase's kinds of
  // acquisition too where `zakupy` (a book's purchases), else only the one
  // the document holds.
  void ustawPozaVat(bool tak, bool zakupy = false);
  void ustawTypTransakcji(int typ, bool flaga = false);
  int pobierzTypTransakcji() const;
  // The field's own reaction to a new type: the service name (oNazwaUsl) is
  // asked for the services bought or sold abroad.
  void zmianaTypuTransakcji();
  Kontrolka* oNazwaUsl = nullptr;

  static std::string typTransakcji(int kod, int rejestr = 0);
  static std::vector<int> kody(int rodzajRejestru);
  // Supplies that do not count towards the VAT exemption's limit (art. 113
  // ust. 2 pkt 1 ustawy o VAT): intra-Community supplies, distance sales and
  // supplies outside the country.
  static const std::vector<int>& pozaLimitemZwolnienia();
  // A kind a company outside VAT may keep: the domestic one and those.
  static bool dozwolonyPozaVat(int kod);
  // Acquisitions a buyer outside VAT may still make (intra-Community
  // acquisitions, imports): a purchase's kind, no supply of its own.
  static const std::vector<int>& nabyciaPozaVat();
  // The codes of the types other parts test a document against.
  static int krajowa() { return 0; }
  static int eksportTowarow() { return 1; }
  static int wewnatrzwspolnotowe() { return 2; }
  static int pozaTerytoriumKraju() { return 7; }
  static int mechanizmPodzielonejPlatnosci() { return 10; }
  static int wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc() { return 11; }
  static int sprzedazNaOdlegloscTowarowImportowanych() { return 12; }
  static int wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc() { return 13; }
  static int pozaTerytoriumKrajuArt100() { return 14; }
  static int korektaPodatkuNaliczonegoArt89bUst1() { return 19; }
  static int korektaPodatkuNaliczonegoArt89bUst4() { return 20; }
  // Output VAT of art. 14 ust. 5 and art. 111 ust. 6 ustawy o VAT: no supply, no turnover.
  static int zwrotOdliczonejKwotyZaZakupKasy() { return 21; }
  static int podatekNaleznySpisZNatury() { return 22; }
  // The annual corrections of input VAT by the year's actual share (art. 91 ust. 1-2 ustawy o VAT).
  static int korektaPodatkuNaliczonegoOdPozostalychNabyc() { return 23; }
  static int korektaPodatkuNaliczonegoSrodkiTrwale() { return 25; }

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  void uruchomZmiane(const Wartosc& stara) override;

 private:
  void wypelnij();
  int rodzaj_ = 0;
  bool wszystkie_ = false;
  bool pozaVat_ = false;
  bool zakupyPozaVat_ = false;
};

// ---------------------------------------------------------------- rate

// An exchange rate with the number and date of its table, bound to a
// currency source and two date sources (fields or code blocks) and to a rate
// table ("NBP" by default, or "EBC").
class PoleKursu : public PoleLiczby {
 public:
  PoleKursu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, Wartosc waluta = {}, Wartosc data = {}, Wartosc data2 = {},
            std::string zrodlo = "");
  Wartosc zrodloWaluty, zrodloDaty, zrodloDaty2;
  Wartosc xData;  // replaces the date sources when set
  std::string zrodlo;

  const std::string& pobierzTabele() const { return tabela_; }
  void ustawTabele(const std::string& t) { tabela_ = t; }
  const Data& pobierzDateTabeli() const { return dataTabeli_; }
  void ustawDateTabeli(const Data& d) { dataTabeli_ = d; }

  // The rate of the last working day before the date of the bound dates.
  bool pobierzZDniaPoprzedzajacego();
  // From now on rates are looked up for the last day of the settlement
  // period of the date, and the look-up runs at once.
  void pobierzKursZOstatniegoDniaOkresuRozliczeniowego(bool tak);
  std::string waluta() const;
  Data data() const;
  std::string PobierzZawartosc() const override;
  // A rate the user typed is no table's: its number and date go.
  void uzytkownikOpuszcza() override;

 private:
  bool zOkresu_ = false;
  std::string tabela_;
  Data dataTabeli_;
};
