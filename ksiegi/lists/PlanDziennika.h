#pragma once
// "Ewidencja dokumentów zaksięgowanych": the journal (DZIENNIK) of the
// accounting year with the details pane and marks; preview, clone, edit,
// delete, un-post, reverse (storno), print, and the filter of 26 criteria.
// Un-posting is a class method, so that the preview of a posted document
// and the duplicate finder reach it without a journal window.
#include <array>
#include <vector>

#include "PlanDokumentu.h"
#include "ksiegi/registers/ZestawienieDziennika.h"

// The journal filter's criteria, by their index in Zaznacznik and Filtr (0
// unused). Outside the window class, whose base list's slots share some names.
struct KryteriumDziennika {
  enum Numer : int {
    MiesiacZaksiegowania = 1,
    KolumnaKsiegi = 2,  // the book column, or the lump-sum rate
    RejestrVat = 3,
    MiesiacVat = 4,
    KontoKsiegowe = 5,
    FormatKonta = 6,
    Kontrahent = 7,
    OpisZdarzenia = 8,
    Uwagi = 9,
    FormaPlatnosci = 10,
    DataOd = 11,
    DataDo = 12,
    Transakcja = 13,
    NumerDokumentu = 14,
    ZlyDlug = 15,
    RodzajRozrachunku = 16,  // 1 none, 2 receivable, 3 payable
    OznaczenieDokumentu = 17,
    Nip = 18,
    Zdrowotne = 19,  // true: not subject to the health contribution
    AutorWpisu = 20,
    AutorZmiany = 21,
    OznaczeniaSpecjalneVat = 22,
    Kraj = 23,
    BezOznaczeniaDokumentu = 24,
    RokVat = 25,
    Waluta = 26,
  };
};

class PlanDziennika : public PlanDokumentu {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocPodglad = 137;
  static constexpr int kPomocKlonuj = 1743;
  static constexpr int kPomocEdytuj = 142;
  static constexpr int kPomocZaznacz = 188;
  static constexpr int kPomocDokumentMag = 1586;
  static constexpr int kPomocDrukuj = 138;
  static constexpr int kPomocFiltry = 139;
  static constexpr int kPomocZestawienie = 140;
  static constexpr int kPomocStorno = 141;
  static constexpr int kPomocZlyDlug = 1839;
  static constexpr int kPomocUsun = 1538;
  static constexpr int kPomocOdksieguj = 1841;
  static constexpr int kPomocWyszukaj = 334;
  static constexpr int kPomocEwidencja = 1536;
  static constexpr int kPomocFiltrOk = 178;
  static constexpr int kPomocFiltrAnuluj = 179;
  static constexpr int kPomocZestawienieOk = 167;
  static constexpr int kPomocZestawienieDrukuj = 168;

  static constexpr int kKryteriow = 26;

  explicit PlanDziennika(Kontrolka* wlasciciel = nullptr);
  // Builds and shows the window; false when DZIENNIK cannot be opened.
  bool init();

  // Moves the current record of the work area from DZIENNIK back to WPISY
  // after asking; true when it was moved.
  // `zTabeli`: the area is a table's (not a query's), whose row can be asked
  // whether it is still there.
  static bool odKsieguj(int obszar, bool zaznaczone = false, bool zTabeli = true);

  // ---- the filter: element n (1..26) of each array is criterion n (KryteriumDziennika); 0 unused
  std::vector<bool> Zaznacznik;
  std::vector<Wartosc> Filtr;
  // The condition applied to the journal (its year first) and its values:
  // every typed value is a bound parameter, on either storage.
  struct Warunek {
    std::string tekst;
    std::vector<Wartosc> wartosci;
  };
  Warunek cFiltrSql;
  // Builds the condition of the switched-on criteria for the register
  // shown; prepares the values in place (the mask padded, the NIP without
  // dashes, ...). A mask that is not digits and "?" is refused with a message.
  static Warunek zbudujFiltr(std::vector<bool>& zaznacznik, std::vector<Wartosc>& filtr, int numerEwidencji);
  // Takes the criteria (the members when not given) and applies them.
  void aktualizujFiltr(const std::vector<bool>* zaznacznik = nullptr, const std::vector<Wartosc>* filtr = nullptr);
  // One line per switched-on criterion, in words.
  std::vector<std::string> kryterium() const;

  // Refreshes title, book numbering and rows; `skok` goes to the last row.
  void filtruj() override { filtruj(true); }
  void filtruj(bool skok);
  void przebuduj() override { filtruj(); }
  void setInputFocus() override;
  void klonuj();
  void edytujZaksiegowany();
  // The sales document behind the current row, its list opened on it.
  void wyszukajDokumentMagazynowy();
  std::shared_ptr<Okno> oknoDokumentu;
  // The window it opened closes with it.
  void destroy() override;
  // Deletes the current document (marked: without its own question).
  void usunBiezacy(bool zaznaczone);
  void drukuj(bool wgKont);
  void dodajDoInne(MenuPodreczne& menu) override;

  // The dialog "Wybierz filtr": a box and a field per criterion; OK applies them.
  void ustawFiltr();
  std::shared_ptr<OknoModalne> oknoFiltru;

  // ---- storno
  // Without both choices opens the dialog "Storno"; otherwise appends the
  // reversing copy of the current document. False when nothing was written.
  bool storno(std::optional<bool> zRejestrowVat = {}, std::optional<bool> zKsiegi = {}, bool zRozrachunkow = true);
  std::shared_ptr<OknoModalne> oknoStorna;

  // ---- summaries of what the list shows (its filter, on either storage)
  using Zestawienie = ZestawienieDziennika;
  Zestawienie policzZestawienie(bool zWprowadzonymi);
  struct KontoZestawienia {
    std::string konto, nazwa;
    Liczba netto, vat, brutto;
  };
  std::vector<KontoZestawienia> policzWgKont();
  // Entered documents pass the list's filter too.
  bool saWprowadzone();
  void zestawienieMenu(Kontrolka* przycisk);
  void zestawienie();
  void zestawienieWgKontKsiegowych();
  std::shared_ptr<OknoModalne> oknoZestawienia;

  // ---- bad-debt documents
  // "Zły dług": checks the current document, lets the user choose the year
  // and opens the dialog of the correction date.
  void zlyDlug();
  // The bad-debt correction of the current document, into the journal of
  // `rok`; a correction date outside that year is refused. False when
  // nothing was written (the user has been told why).
  bool zlyDlugDokumentu(int rok, const Data& korekta, const Data& termin, bool ulga);
  // The correction of the current document back once its debt is paid (the
  // creditor's tax added back, art. 89a ust. 4 ustawy o VAT, art. 26i ust. 3
  // ustawy o PIT; the debtor's deduction, art. 89b ust. 4), into the journal
  // of `rok`, dated `korekta` (empty: the payment's day) in the month of the
  // payment of `zaplata`: of the payments recorded since its "in minus"
  // correction and not corrected back yet. False when nothing was written
  // (the user has been told why).
  bool zlyDlugPoZaplacie(int rok, const Data& zaplata, const Data& korekta = Data());
  // The first day a bad-debt correction of a debt due on `termin` may carry:
  // the 90th day after it (empty for no due date).
  static Data pierwszaDataUlgi(const Data& termin);
  // The current document's own due date: empty when it has none, and for a
  // document kept outside the settlements, whose due-date field the entry
  // window fills with the document's date.
  static Data terminPlatnosci();
  // Why the "in minus" correction of the current document cannot be made on
  // `korekta` (empty when it can), and the unpaid part of it to correct.
  std::string sprawdzZlyDlug(const Data& korekta, const Data& termin, Liczba& udzial);
  std::shared_ptr<OknoModalne> oknoZlegoDlugu;

  struct Odwrocenie {
    bool zVat = true, zKsiegi = true, zRozrachunkow = true;
    int rok = 0;  // the accounting year when 0
    bool zlyDlug = false, bezOznaczen = false;
    Data korekta, termin;
    // The part of every amount the copy takes: the unpaid part of a bad debt.
    Liczba udzial{1};
    // Amounts of the copy given outright (a correction after a payment), by field.
    std::vector<std::pair<std::string, Liczba>> kwoty;
    std::string komunikat = "Został utworzony dokument stornujący.";
  };
  // Appends the reversing copy of the current document; false when nothing was written.
  bool odwroc(const Odwrocenie& o);
  // The reversal written within the posting section from the document as its
  // table holds it then: the message refusing it, empty once written;
  // `zniknal` when the document is no longer in the journal.
  std::string odwrocWSekcji(const Odwrocenie& od, const DokumentWiersza& zrodlo, int rokCelu, bool& zniknal);

 protected:
  // The journal's sums stand for the ledger's change stamp and the filter:
  // a window becoming active again, or set to the same filter, counts nothing.
  std::string kluczSum() override;
  // Until its filter is applied the journal has nothing of its own to sum.
  bool sumyGotowe() override;
  // The filter's documents read by a query of their own, not the list's rows.
  void dlaDokumentowListy(const std::function<bool()>& f) override;

 private:
  // The marked rows' documents, read before any is acted on: an action and
  // a refresh move the rows, never the documents.
  std::vector<DokumentWiersza> zaznaczoneDokumenty();
  // `akcja` on each document in the journal now, its area selected; one gone
  // is told. The list is built again once, by the caller, after the last.
  void dlaKazdegoDokumentu(const std::vector<DokumentWiersza>& dokumenty, const std::function<void(int obszar)>& akcja);
  // This window's own stamp of the last refresh: a second journal window
  // refreshes on its own, not on the first one's.
  std::string stempel_;
};
