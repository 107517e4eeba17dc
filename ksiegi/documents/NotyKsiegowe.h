#pragma once
// Accounting notes (NKS headers, NKST text lines): credit and debit notes
// with their line grids, edit window, list and posting through the entry
// editor; and correction notes (NOTY), a plain record with its own window,
// list and printout, never posted. A note is keyed by (ROK, MIESIAC, NUMER)
// of the accounting year.
#include <memory>
#include <optional>
#include <string>

#include "ksiegi/documents/DowodyWewnetrzne.h"

class PoleWaluty;
class PoleKursu;
class PoleKlienta;
class PoleKontaBankowego;

// ---------------------------------------------------------------- line grids

// A row is {text, amount, description}; a row with an empty text is never stored.
class PasywnaPrzegladarkaNotKsiegowych : public Przegladarka {
 public:
  PasywnaPrzegladarkaNotKsiegowych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {700, 250});
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  // The lines of the note (rok, miesiac, numer); one placeholder row when it has none.
  void aktualizuj(int rok, int miesiac, int numer);
  // The stored lines of a note, in query order.
  static Wartosc odczytaj(int rok, int miesiac, int numer);
  static Wartosc pustyWiersz();
  static bool pusty(const Wartosc& wiersz);
};

// The lines edited in place; it always ends with one empty input row.
class PrzegladarkaNotKsiegowych : public Przegladarka {
 public:
  PrzegladarkaNotKsiegowych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {700, 260});
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void setInputFocus() override;
  void itemMarked(const Wartosc& komorka) override;
  bool klawisz(int kod) override;
  // Opens the cell editor over {row, column}; false outside columns 1 to 3.
  bool otworzKomorke(const Wartosc& komorka = Wartosc());
  // The lines of the accounting year's note (miesiac, numer) and the input row.
  void aktualizuj(int miesiac, int numer);
  KontrolkaPtr oKomorka;
  bool lMark = false;
};

// ---------------------------------------------------------------- edit window

class EdycjaNotyKsiegowej : public OknoEdycji {
 public:
  // The form's numbered fields.
  enum Slot : int {
    Numer = 1,
    DataNoty = 2,
    Uwagi = 3,
    Razem = 4,
    Waluta = 5,
    Kurs = 6,
    TypNoty = 7,
    Kontrahent = 8,
    Konto = 9,
    TerminPlatnosci = 10,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNumer = 1700;
  static constexpr int kPomocDataNoty = 1701;
  static constexpr int kPomocTerminPlatnosci = 1723;
  static constexpr int kPomocKontrahent = 5;
  static constexpr int kPomocUwagi = 1402;

  static constexpr const char* kTytulNowej = "Wprowadzanie nowej noty księgowej";
  static constexpr const char* kTytulEdycji = "Edycja noty księgowej";
  static constexpr const char* kTytulKlonu = "Klonowanie noty księgowej";
  EdycjaNotyKsiegowej();
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override { return true; }
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // Fills the form from the selected area's current record; a month given replaces the record's.
  bool wstawDane(const Wartosc& miesiac = Wartosc());
  bool ObliczRazem();
  void zmianaWaluty(bool pobierz = false);
  void zmianaKursu() {}
  void zmianaTypu();
  void kolejnyWolny();
  // 1 credit note, 2 debit note.
  int typ() const;
  std::string waluta() const;

  // What the printout shows: {number, type caption, date, payment term,
  // counterparty, account, currency, rate, remarks, total} and the lines {text, description, amount}.
  Wartosc naglowekWydruku() const;
  Wartosc pozycjeWydruku() const;

  std::shared_ptr<PoleNumeruNotyKsiegowej> pNumer;
  std::shared_ptr<PoleZwijane> pTyp;
  std::shared_ptr<PoleDaty> pData, pTermin;
  std::shared_ptr<PoleKlienta> pKontrahent;
  std::shared_ptr<PoleKontaBankowego> pKonto;
  std::shared_ptr<PoleWaluty> pWaluta;
  std::shared_ptr<PoleKursu> pKurs;
  std::shared_ptr<PoleOpisu> pUwagi;
  std::shared_ptr<PoleZlotowki> pRazem;
  std::shared_ptr<PrzegladarkaNotKsiegowych> oPrzegladarka;
};

// ---------------------------------------------------------------- list

class PlanNotKsiegowych : public PlanPodwojny {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNowa = 1693;
  static constexpr int kPomocKlonuj = 1699;
  static constexpr int kPomocEdytuj = 1694;
  static constexpr int kPomocKsieguj = 1695;
  static constexpr int kPomocDrukuj = 1696;
  static constexpr int kPomocZmienStanKs = 1697;
  static constexpr int kPomocUsun = 1698;

  static constexpr const char* kTytul = "Noty księgowe";
  explicit PlanNotKsiegowych(Kontrolka* wlasciciel = nullptr);
  bool init();
  void nowy();
  void edytuj();
  void klonuj();
  // Opens the entry editor filled from the current note; returns at once.
  void ksieguj();
  void usun();
  // Plan::drukuj is the list as text; this prints the note under the cursor.
  void drukujNote();
  void zmienStanKsiegowania(bool pytaj = true);
  void aktualizujPrzegladarkeDodatkowa() override;
  void destroy() override;
  std::shared_ptr<OknoEdycji> okno;  // the window opened last
  std::shared_ptr<PasywnaPrzegladarkaNotKsiegowych> oPozycje;

 private:
  void otwarto(const std::shared_ptr<OknoEdycji>& o);
  // The windows open from the list, the posting editors too: each lives until it closes.
  OknaEdycjiListy okna_{OknaEdycjiListy::Zycie::trzymane};
};

// Marks the note (year, month, number) posted; false (and the user is told)
// when it is gone or its record is in use elsewhere.
bool ZaznaczNoteKsiegowaZaksiegowana(int rok, int miesiac, int numer);
// The note's value in złoty at its own rate, rounded to 2 places; none (and the
// user is told) for a foreign currency without a rate.
std::optional<Liczba> WartoscNotyWZlotych(const Liczba& razem, const std::string& waluta, const Liczba& kurs, const std::string& numer);

// ---------------------------------------------------------------- correction notes

class EdycjaNotyKorygujacej : public OknoEdycji {
 public:
  // The form's numbered fields.
  enum Slot : int {
    NumerNoty = 1,
    DataNoty = 2,
    Sprzedawca = 3,
    NotaDotyczyFakturyKorygujacej = 4,
    NotaDoFaktury = 5,
    ZDnia = 6,  // the invoice's date
    ZDataDostawy = 7,
    TrescKorygowana = 8,
    TrescPrawidlowa = 9,
    MiesiacIRokJakoDataZakonczenia = 10,
    OdbiorcaNoty = 11,
    Nabywca = 12,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNumerNoty = 1556;
  static constexpr int kPomocDataNoty = 1557;
  static constexpr int kPomocOdbiorcaNoty = 1735;
  static constexpr int kPomocSprzedawca = 1558;
  static constexpr int kPomocNabywca = 1741;
  static constexpr int kPomocNotaDotyczyFakturyKorygujacej = 1559;
  static constexpr int kPomocNotaDoFaktury = 1560;
  static constexpr int kPomocZDnia = 1561;
  static constexpr int kPomocZDataDostawy = 1562;
  static constexpr int kPomocTrescKorygowana = 1563;
  static constexpr int kPomocTrescPrawidlowa = 1564;

  static constexpr const char* kTytulNowej = "Wprowadzanie nowej noty korygującej";
  static constexpr const char* kTytulEdycji = "Edycja noty korygującej";
  static constexpr const char* kTytulKlonu = "Klonowanie noty korygującej";
  EdycjaNotyKorygujacej();
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  bool wstawDane();
  // Proposes the number after the last one stored that is still free.
  bool kolejnyWolny();
  void utworzNaPodstawieDokumentuMagazynowego(const std::string& kontrahent, bool korekta, const std::string& faktura, const Data& dataFaktury,
                                              const Data& dataDostawy);
  void drukuj();
  // {number, date, recipient, seller, buyer, correcting, invoice, invoice date,
  // delivery date as printed, corrected content, correct content}
  Wartosc naglowekWydruku() const;

  std::shared_ptr<PoleObrotowe> pNumer;
  std::shared_ptr<PoleDaty> pData, pDataFaktury, pDataDostawy;
  std::shared_ptr<PoleKlienta> pOdbiorca, pSprzedawca;
  std::shared_ptr<PoleZaznaczenia> pKorekta, pMiesiac;
  // The buyer is the company that issues the note: shown, never chosen.
  std::shared_ptr<PoleTekstowe> pFaktura, pNabywca;
  std::shared_ptr<PoleOpisu> pTrescKor, pTrescPr;
};

class PlanNotKorygujacych : public Plan {
 public:
  static constexpr const char* kTytul = "Noty korygujące";
  explicit PlanNotKorygujacych(Kontrolka* wlasciciel = nullptr);
  bool init();
  void nowy();
  void edytuj();
  void klonuj();
  void usun();
  // The list of notes, and the note under the cursor.
  void drukujListe();
  void drukujn();
  void destroy() override;
  std::shared_ptr<OknoEdycji> okno;

  // Help topics of the list's buttons.
  static constexpr int kPomocNowy = 1565;
  static constexpr int kPomocEdytuj = 1566;
  static constexpr int kPomocDrukujNote = 1567;
  static constexpr int kPomocDrukujListe = 1568;
  static constexpr int kPomocUsun = 1569;
  static constexpr int kPomocKlonuj = 1570;

 private:
  void otwarto(const std::shared_ptr<OknoEdycji>& o);
  OknaEdycjiListy okna_{OknaEdycjiListy::Zycie::obserwowane};
};

// The delivery date as the list and the printout show it: "marzec 2024" with
// the month-and-year box, else the date.
std::string DataDostawyNoty(const Data& d, bool miesiacIRok);
// A correction note's number as it is printed and listed: with its year, "3/2026".
std::string NumerNotyKorygujacej(int numer);
// The buyer a correction note names, as the window and the list show it: the
// company (an empty `NABYWCA`), or the partner an earlier note was given.
std::string NabywcaNotyKorygujacej(const std::string& nabywca);
// Whether `nazwa`, as typed where a partner's short name goes, is the company
// issuing the note: its name, its full name, or a partner card with its NIP.
bool NabywcaJestFirma(const std::string& nazwa);
// The issuer (the company) and the partner of an accounting note as its printout
// names them: {name, address and NIP of each}.
Wartosc StronyNotyKsiegowej(const std::string& kontrahent);
// The date a new note starts with: today, kept within the accounting month.
Data DataNowejNoty();
