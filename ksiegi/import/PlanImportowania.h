#pragma once
// "Importowanie dokumentów": every document brought in from outside first
// becomes one staged row of IMPORT. This class holds the staging writer
// (a row is opened, written field by field, completed and closed), the
// completion of a staged row (dates, amounts per VAT rate, account, column,
// register, markings, transaction type) and the partner and account finders,
// which the entry editor also calls without a window.
//
// The writer's protocol for one document, in this order: recAppend, fieldPut
// for each value of the source, uzupelnijBrakujaceDaty, pobierzKwoty (for a
// source with amounts per rate), uzupelnijBrakujaceKonto,
// uzupelnijLubPoprawWefo, rozbijNIP, recUnlock. From recAppend to recUnlock
// the row is locked and its writes form one transaction: a row that cannot
// be completed whole (a value that does not fit its field, a refused write)
// is never left behind half-written; porzucWiersz drops it the same way.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"

// One line of a source's VAT summary: a rate in percent and its amounts.
struct LiniaPodsumowaniaVat {
  Liczba nRate, nNet, nVat;
};

// Where the amounts per VAT rate of one document come from: a section of an
// INI interchange file, or the VAT summary lines of a fetched document.
// Neither gives zero amounts.
struct ZrodloKwot {
  const IniFile* ini = nullptr;
  std::string sekcja;
  const std::vector<LiniaPodsumowaniaVat>* aTaxSummaryLines = nullptr;
};

class OknoModalne;
class PoleDaty;
class MenuPodreczne;
class OknoPostepu;
class EdycjaWpisu;
class EdycjaWpisuDyskretna;
class EdycjaKlienta;
class EdycjaKlientaDyskretna;

// The form of the noun for a count of attachments: "załącznik",
// "załączniki" or "załączników".
std::string ODMIENZALACZNIK(long n);
// Why a company outside VAT does not take a sale of the transaction kind
// `typ`, naming the file it came from (empty: the document itself); empty
// for a kind it may keep and for a purchase's kind.
std::string odmowaTypuPozaVat(const std::string& plik, int typ);

class PlanImportowania : public PlanZaznaczanie {
 public:
  // The filter's criteria: Zaznacznik and Filtr hold criterion n at n - 1.
  enum Slot : int {
    MiesiacZaksiegowania = 1,
    KolumnaKsiegi = 2,
    RejestrVat = 3,
    KontoKsiegowe = 4,
    FormatKontaKs = 5,
    Kontrahent = 6,
    OpisZdarzenia = 7,
    Uwagi = 8,
    FormaPlatnosci = 9,
    DataOd = 10,
    DataDo = 11,
    Transakcja = 12,
    NumerDokumentu = 13,
    ZlyDlug = 14,
    RodzajRozrachunku = 15,
    OznaczenieDokumentu = 16,
    OznaczeniaSpecjalneVat = 17,
  };

  // Help topics of the window's buttons, and of the filter's boxes (…Pudlo) and fields.
  static constexpr int kPomocKontrahentPudlo = 802;
  static constexpr int kPomocKontrahent = 803;
  static constexpr int kPomocMiesiacPudlo = 169;
  static constexpr int kPomocMiesiac = 170;
  static constexpr int kPomocKolumnaPudlo = 172;
  static constexpr int kPomocKolumna = 171;
  static constexpr int kPomocRejestrPudlo = 204;
  static constexpr int kPomocRejestr = 173;
  static constexpr int kPomocKontoPudlo = 176;
  static constexpr int kPomocKonto = 177;
  static constexpr int kPomocFormatKontaPudlo = 303;
  static constexpr int kPomocFormatKonta = 304;
  static constexpr int kPomocOk = 178;
  static constexpr int kPomocAnuluj = 179;
  static constexpr int kPomocZPliku = 381;
  static constexpr int kPomocWprowadz = 1834;
  static constexpr int kPomocZaznacz = 188;
  static constexpr int kPomocUsun = 383;

  explicit PlanImportowania(Kontrolka* wlasciciel = nullptr);
  ~PlanImportowania() override;

  // ---- the window "Importowanie dokumentów"

  // Builds and shows the list of staged documents with its buttons; false
  // when the list could not be built (the table cannot be opened).
  bool init();
  // "Wprowadź": the pop-up menu at its button.
  void wprowadzMenu(Kontrolka* przycisk);
  // "Inne": bulk edits, marking a portal document, attachments.
  void inne(Kontrolka* przycisk);
  // The settings may have changed on the options pages meanwhile.
  void setInputFocus() override;
  // The window lives until the user closes it, also when whoever opened it
  // (a button of another list) keeps no hold of it.
  void destroy() override;
  void UaktualnijOpcjeWpisu() { wczytajOpcje(); }

  // ---- invoices from the e-invoice system and from an online shop

  // "Z Wefo": the dialog of the range and the side of the invoices; its OK
  // downloads them.
  void ImportujZWefo();
  // The invoices of the range ("Subject2" received, "Subject1" issued) from
  // the system, each kept under its number in the data folder's "Wefo"
  // folder and staged; those already in the system are passed over with
  // lPomijaj. False when the client is missing or the sign-in was refused.
  bool ImportujZWefo(const std::string& cRodzaj, bool lPomijaj, const Data& od, const Data& do_);
  std::shared_ptr<OknoModalne> oknoWefo;
  // "Ze sklepu": the host's e-commerce connector and its log-in, then the
  // dialog of the range of invoice dates; its OK imports.
  void importujZSklepu();
  // The connector's invoices dated from od to do_, one staged row each; ends the import.
  void importujECommerce(const Data& od, const Data& do_);
  std::shared_ptr<OknoModalne> oknoSklepu;

  // ---- entering staged documents through the entry editor
  //
  // A row becomes an entry only through EdycjaWpisu: hidden editors are
  // filled and saved within the row's step; a shown editor or partner card
  // is modeless, so the run stops there and the window's callbacks resume
  // it (wprowadzWszystkieKontynuuj). The staged row leaves IMPORT in the
  // same transaction as its hidden editor's save, and after a shown
  // editor's save the row removed is the one that editor was filled from,
  // found by its record and UID wherever the list's cursor is by then.

  // The run's own values, handed from row to row and to the callbacks.
  struct Przebieg {
    std::shared_ptr<OknoPostepu> oOknoPostepu;  // empty for a single row
    bool lAutomatycznieDodawajKontrahentow = false;
    bool lAutomatycznieJakoIncydentalnych = false;
    bool lZaznaczone = false;
    std::set<long> aZaznaczone;  // the marked rows' records, taken when the run starts
    std::vector<long> aRekordy;  // the records the run is to enter, taken when it starts
  };
  // The row under the cursor, in a shown editor that may post.
  void wprowadzWybrany();
  void wprowadzZaznaczone();
  void wprowadzWszystkie(bool lZaznaczone = false);
  // The loop proper: from the current row (past it with lPomin) to the end.
  void wprowadzWszystkieKontynuuj(Przebieg przebieg, bool lPomin);
  void wprowadzWszystkieAnuluj(const std::shared_ptr<OknoPostepu>& oOknoPostepu);
  // "Przerwij" in the run's progress window: the run ends before the next
  // row and tells how many of its documents were entered.
  void wprowadzWszystkiePrzerwij(const Przebieg& przebieg);
  void ZakonczWprowadzanie(const std::shared_ptr<OknoPostepu>& oOknoPostepu);
  void przygotujDoWprowadzania();
  // The window's work area stands on a row.
  bool sprawdz();
  void ZapamietajOdpowiedzi(const EdycjaWpisu& oOkno);
  // One row: stop request, progress line, partner, account; then the
  // editor. True when the caller may go on with the next row; false when
  // the run ended or waits on a window opened here.
  bool wprowadz();
  bool wprowadz(bool lWprowadzanieWielu, Przebieg& przebieg);
  // Fills and, when hidden, saves the editor; true when a shown editor of a
  // run now waits for the user.
  bool wprowadzanieZaimportowanegoDokumentu(const std::string& cKontrahent, const Wartosc& konto, bool lSeria, bool lPokaz,
                                            bool lIncydentalny, const Przebieg& przebieg);
  // The partner card filled from the current row (hidden: the one kept by
  // the window); empty when the row says too little to make a card.
  std::shared_ptr<EdycjaKlienta> StworzIWypelnijOknoEdycjiKlienta(bool lUkryta = false);
  // "Księgowanie dokumentu FZ 1 (0.50 dok/s, pozostało 4 sekund)".
  std::string tekstPostepu(const std::string& cNumer) const;
  // The time of the program's clock in seconds, counted across days, so
  // that a run over midnight keeps its rate.
  static int64_t sekundyZegara();
  // The shown editor or partner card a suspended run waits on, if any.
  std::shared_ptr<OknoEdycji> oknoWstrzymania() const {
    return oknoWstrzymania_ && oknoWstrzymania_->status() == 1 ? oknoWstrzymania_ : nullptr;
  }

  std::optional<bool> lKsiegujOdRazuGdyUkryty, lPozwalajKsiegowacGdyNieukryty;
  std::optional<bool> lOdpowiedzNieChceKontynuowac;
  long nCount = 0, nTotalCount = 0;
  int64_t nSeconds = 0;
  std::shared_ptr<EdycjaWpisuDyskretna> oEdycjaWpisu;
  std::shared_ptr<EdycjaKlientaDyskretna> oEdycjaKlienta;

  // ---- deleting staged rows

  // Deletes the current row with its attachments; asks first unless bezPytania.
  PlanImportowania& usun(bool bezPytania = false);
  // "Usuń": the marked rows after one question, or the current row after its own.
  void usunZaznaczone();
  // Marks the current portal document as not to be booked and removes its row.
  PlanImportowania& pomin();
  // "Wyczyść": every staged row of the year, with its attachments.
  void wyczysc();
  // The record numbers of the marked rows a list shows, in its order.
  static std::vector<long> zaznaczoneRekordy(Plan& lista);

  // ---- the filter dialog and the bulk edits of marked rows

  // "Filtry": the dialog of the 17 criteria, filled from Zaznacznik and Filtr.
  PlanImportowania& ustawFiltr();
  std::shared_ptr<OknoModalne> oknoFiltru;
  // The dialogs open for changing the marked rows; each answers false
  // (after a message) when it cannot open.
  bool edytujWybraneParametry();
  bool edytujWiele();
  bool edytujEwidencjeWielu();
  // The dialog opened last by one of the three.
  std::shared_ptr<OknoModalne> oknoZmiany;

  // ---- attachments of accounting documents (no window needed)

  // Files the source file into the attachments of the document (number,
  // UID), under its own name or the one given. A file that yielded several
  // documents is filed only for a document that came with a temporary file
  // of its own. True when the attachment is there afterwards.
  static bool dolaczZalacznik(const std::string& cPlik, const std::string& cNumer, const std::string& cUID,
                              const std::string& cNazwa = "", long nDokumentow = 1, bool lTymczasowy = false);
  // The same without a message: what happened, for an importer that stages
  // a document only with its attachment.
  struct Zalacznik {
    bool jest = false;        // the attachment is in the store
    bool zamierzony = false;  // a copy was to be made (not one file of several documents, nor a document without a number)
    bool nowy = false;        // this call made the file
    std::filesystem::path cel;
    std::string blad;         // the message when it is not there, with the reason when a copy failed
  };
  static Zalacznik zapiszZalacznik(const std::string& cPlik, const std::string& cNumer, const std::string& cUID,
                                   const std::string& cNazwa = "", long nDokumentow = 1, bool lTymczasowy = false);
  // Takes back a file this import made for a document that was not staged after all.
  static bool usunNowyZalacznik(const Zalacznik& z);
  // Prints, or copies into a folder the user chooses, the attachments of
  // the marked rows of a list.
  static void drukujZalaczniki(Plan& lista);
  static void zapiszZalaczniki(Plan& lista);
  // The attachment files of the selected area's current record, added to
  // the list once each; saving adds the stored e-invoice file too.
  static void drukujZalacznikiIteracja(std::vector<std::string>& aZalaczniki);
  static void zapiszZalacznikiIteracja(std::vector<std::string>& aZalaczniki);

  // Opens IMPORT in the window's work area and reads its structure and the
  // import options; false (after a message) when the table cannot be opened.
  bool otworzTabele();
  // The import options anew from "Ustawienia.ini".
  void wczytajOpcje();

  std::vector<PoleStruktury> aStruct;
  std::shared_ptr<OpcjeWpisu> oOpcjeWpisu;

  // ---- the staging writer

  // Opens the row of one document, locked and current: with the option to
  // complete a document of the same number, the row staged already under
  // that number and partner; else a new row. False, after a message, when
  // the table or the row is in use elsewhere; then no row is open.
  // `lUzupelnij` false: a new row whatever the option (a part split off a
  // document of the same file is a row of its own).
  bool recAppend(const std::string& cNumerDok, const std::string& cNazwaSkr, bool lUzupelnij = true);
  // REJESTR, KOLUMNA, KUP_P and TYP_FAKT to -1, "not given".
  PlanImportowania& replaceDefault();
  // Writes one field of the open row with the import's normalisations. A
  // value that does not fit its field (or cannot be read as its type) is not
  // written and the row is refused at recUnlock.
  void fieldPut(std::string_view cField, const Wartosc& xValue);
  // Moves a country prefix written into NIP over to NIP_KOD.
  void rozbijNIP();
  // From 2026 on a row without an e-invoice number is marked "BFK"; a row
  // with a marking never keeps a number too.
  void uzupelnijLubPoprawWefo();
  // Sets the last defaults and closes the row: true when it was stored. A
  // row with a refused value is dropped (a reused row keeps what it held)
  // and the user is told why.
  bool recUnlock(const OpcjeWpisu* oOpcje);
  // Drops the open row: a new one goes, a reused one keeps what it held.
  void porzucWiersz();
  bool wierszOtwarty() const { return otwarty_; }
  // A reader's own reason why the open row cannot be staged (a value of its
  // file that does not read); the row is refused at recUnlock with it.
  void odrzucWiersz(const std::string& powod) { blad(powod); }
  // What was refused in the open row, one line each.
  const std::vector<std::string>& bledyWiersza() const { return bledy_; }
  // The company keeps the revenue-and-expense book (or returns to it).
  static bool pkpir();

  // ---- completing the open row

  // Dates, booking month and day and the document number from one another.
  PlanImportowania& uzupelnijBrakujaceDaty();
  // Partner, account, column, register, markings, description, transaction type.
  void uzupelnijBrakujaceKonto();
  // Amounts per VAT rate into the rate slots of the row.
  void pobierzKwoty(const ZrodloKwot& zrodlo);
  void przeczytajIWstawStawkiVAT(const ZrodloKwot& zrodlo, const Liczba& stawka, int slot);
  static void przeczytajStawkiVAT(const ZrodloKwot& zrodlo, const Liczba& stawka, Liczba& netto, Liczba& vat);
  static void pobierzKwotyStawkiVAT(const IniFile& ini, const std::string& sekcja, const Liczba& stawka, Liczba& netto, Liczba& vat);
  // The payment form to stage for a source's text: the card file's own name
  // when it knows the form ("gotówką" and "przelewem" as "gotówka" and
  // "przelew"), else the text itself; a value that is not text as it is.
  Wartosc formaPlatnosci(const Wartosc& cForma) const;
  // IMP_KLIENT of a source's text: 2 "incydentalny", 1 "normalny", else 0.
  static int TlumaczImportKontrahenta(std::string_view tekst);

  // ---- file sources

  // The "Z pliku" button: files chosen in the file dialog.
  PlanImportowania& importujZPliku();
  // Files dropped on the list.
  PlanImportowania& importujZPlikow(const std::vector<std::string>& aPliki);
  // The "Z katalogu" button: every file of a chosen folder (not its sub-folders).
  PlanImportowania& importujZKatalogu();
  // One file: checked, read by the reader of its extension; a reader's
  // failure is reported, its unfinished row is dropped and the rows it
  // stored before count.
  // Alone (not lWPartii) it ends the import itself.
  long importuj(const Wartosc& cPlik, bool lWPartii = false);
  // The reader by the file's extension; 0 for one no reader takes.
  long importujPlik(const std::string& cPlik);
  // Every file at the top of a ZIP archive, unpacked safely into a temporary folder.
  long importujZip(const std::string& cPlik);

  // The readers of the formats, each answering the documents it staged.
  // Until a format's reader is built its method says so and answers 0.
  virtual long importujTxt(const std::string& cPlik);
  virtual long importujCsv(const std::string& cPlik);
  virtual long importujIni(const std::string& cPlik);
  virtual long importujEpp(const std::string& cPlik);
  virtual long importujXml(const std::string& cPlik);
  // A scan or photograph read by OCR, one row per document recognised; a
  // document of the portal passes its identifier (the first row's, unless
  // OCR reads one), its synchronisation state and the selector "*". A file
  // nothing is read from is staged all the same, with a note.
  virtual long importujOcr(const std::string& cPlik, const std::string& cUID = "", int nUidSync = 0, const std::string& cSelektor = "");
  // A HEIC photo converted to JPG and read as one; the same arguments.
  virtual long importujHeic(const std::string& cPlik, const std::string& cUID = "", int nUidSync = 0, const std::string& cSelektor = "");
  // An e-invoice file with its number and the date of its name; aPola are
  // written into each staged row where their value is not empty. A number
  // that fails its check is not staged. 0 for a file that is no invoice we
  // read, which the caller attaches as any other.
  virtual long importujWefo(const std::string& cPlik, const std::string& cNumer, const std::string& cData,
                            const std::vector<std::pair<std::string, Wartosc>>& aPola);

  // The suite's INI interchange format, from a file or from a text (the
  // portal's answer), with defaults for keys a section lacks (their section
  // "*" holds them for every section). lPortal: the sections come from the
  // document portal. Answers the rows staged.
  long importujIni(const std::string& cPlik, const std::string& cTresc, std::shared_ptr<const IniFile> domyslne, bool lPortal);

  // The text exports, tried in this order by importujTxt; each answers 0
  // for a file not of its format: Sage Symfonia 2.0 Handel (brace text),
  // the payroll "KP" file (tab-separated; its count is its data lines),
  // Comarch ERP Klasyka (comma-separated, in Windows-1250 or Mazovia) and
  // SMALL BUSINESS (INI-like).
  long ImportujSymfonia(const std::string& cPlik);
  long ImportujKadryIPlace(const std::string& cPlik);
  long ImportujComarchErpKlasyka(const std::string& cPlik);
  long importujSmallBusiness(const std::string& cPlik);
  // A loaded Klasyka file has rows and a column count of that format.
  static bool prawidlowyPlikComarchErpKlasyka(const DsvFile& dsv);
  // The code page of a Klasyka file: the company's ERP_KOD (1 Windows-1250,
  // 2 Mazovia), else as the file's own letters show.
  static void ustawKodowanieDlaImportuComarchErpKlasyka(DsvFile& dsv, const std::string& cPlik);
  // The sales reports of online platforms, recognised by the CSV reader by
  // their columns; each stages every sale of the report as a sales document.
  long importujUber(const std::string& cPlik, const std::string& cSeparator = ",");
  long importujTransport(const std::string& cPlik, const std::string& cSeparator = ",");
  long importujAllegro(const std::string& cPlik, const std::string& cSeparator = ",");
  long importujAmazon(const std::string& cPlik, const std::string& cSeparator = ",");
  // A value of the Uber report without the control characters before its
  // text, and "\N" as empty; values that are not text come back as they are.
  static Wartosc uberInspector(const Wartosc& xValue);
  // The generic CSV mapping appends its rows itself: before a row is filled
  // its settings are marked as not given, after it the row is completed.
  void importujCsvBeforeAppend();
  void importujCsvAfterAppend();

  // ---- the document portal

  // "Z portalu": asks for the range of the portal's invoices, then imports.
  void importujZPortalu();
  // The portal's ledger entries and its documents from 90 days before `od`
  // up to `do_`, staged through the INI reader; ends the import.
  void importujPortal(const Data& od, const Data& do_);
  // The dialog of importujZPortalu while it is open.
  std::shared_ptr<OknoModalne> oknoPortalu;

  // ---- ending an import

  // Tidies the rows this import staged (line breaks and the word "brak" in
  // the partner's names and NIP; a row left with nothing in it goes, and the
  // count with it), says what a document lacks (its number, issue date,
  // partner, any amount), closes the wait or progress window and tells the
  // user the count. The rows staged before the import are left as they are.
  // `wstep` goes before the count in the message (a run stopped half-way says so).
  void zakonczImportowanie(long nCount, Okno* oOkno = nullptr, const std::string& wstep = {});
  // "Zaimportowano 22 dokumenty" and the like.
  static std::string tekstPowiadomienia(long nCount);
  void powiadomienie(long nCount, const std::string& wstep = {});
  // A reader's word on its file (a document it did not stage and why, rows
  // it passed over, a file read otherwise than it says): the end of the
  // import shows each under the count, once.
  void uwagaImportu(const std::string& tekst);
  const std::vector<std::string>& uwagiImportu() const { return uwagi_; }
  // The current row's document, stored, is on the list more than once (the
  // same number and partner in another row): the import says so. Every
  // reader's new row is looked at once it is stored.
  void powtorzonyNaLiscie();

  // ---- the filter of the list

  static constexpr size_t kKryteria = 17;
  using Flagi = std::array<bool, kKryteria>;
  using Wartosci = std::array<Wartosc, kKryteria>;
  // Which criteria are on and their values, as the filter dialog gives them
  // (criterion n at index n-1); the dates default to the accounting month
  // current when the window was made.
  Flagi Zaznacznik{};
  Wartosci Filtr;
  // Stores the criteria given (the stored ones where none are given) and
  // narrows the list to the rows they select.
  PlanImportowania& aktualizujFiltr(const std::optional<Flagi>& flagi = {}, const std::optional<Wartosci>& wartosci = {});
  // The condition of the query language for criteria, with its values bound.
  struct WarunekFiltra {
    std::string tekst;
    std::vector<Wartosc> wartosci;
  };
  static WarunekFiltra warunekFiltra(const Flagi& flagi, const Wartosci& wartosci);

  // ---- finders (no window needed)

  // The short name of the partner card for a document's NIP, short and full
  // name, under the company's search switches; empty when none fits.
  static std::string znajdzKontrahenta(const OpcjeWpisu& oOpcje, const std::string& cNIP, const std::string& cNazwaSkr,
                                       const std::string& cNazwaPel);
  // The ledger account for a document: the given one when the year's chart
  // has it, else from the chart, the partner card and the options in the
  // order the options choose; empty when none fits. -1: not given. In a
  // lump-sum company `kolumna` is the rate's code, and `bezPrzychodu` (an
  // advance) lets any account of the register stand for the document.
  static std::string znajdzKonto(const OpcjeWpisu& oOpcje, const std::string& cNazwaSkr, const Wartosc& konto, int kolumna,
                                 int rejestr, int typ, const std::string& cOpis, std::optional<bool> koszt = {},
                                 bool bezPrzychodu = false);
  // Corrects the book column and the register once the account is known.
  static void obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisu& oOpcje, const OpcjeWpisuTypu& oTyp, const std::string& konto,
                                                    const std::string& cNazwaSkr, int& kolumna, int& rejestr);
  // The account when the chart of the accounting year has it, else empty.
  static std::string kontoJezeliIstnieje(const Wartosc& konto);
  // The names of the special VAT markings set in the current record; none
  // (nullopt) when the options take them from the account.
  static std::optional<std::vector<std::string>> PrzygotujOznaczeniaSpecjalneVAT(const OpcjeWpisuTypu& oTyp, bool& zKonta);
  // The 29 marking fields, in the order the completion writes them.
  static const std::vector<std::string>& polaOznaczen();

 private:
  // The window's dialogs end alike: "OK" runs naOk under the event wrapper
  // named `zdarzenie` and closes the dialog when it answers true (false: it
  // told the user why and the dialog stays); "Anuluj" closes it. `uchwyt`
  // holds the dialog from show to close.
  void pokazDialog(const std::shared_ptr<OknoModalne>& okno, std::shared_ptr<OknoModalne>& uchwyt, const std::string& zdarzenie,
                   std::function<bool()> naOk, int xOk = 65, const Wartosc& pomocOk = {}, const Wartosc& pomocAnuluj = {});
  // The dialog "Wybierz zakres" of a height, made but not shown: what
  // `nad` lays out first (the tab order follows), then "Od" and "Do" under a
  // caption at height y holding the first and last day of the accounting month.
  struct OknoZakresu {
    std::shared_ptr<OknoModalne> okno;
    Kontrolka* obszar = nullptr;
    std::shared_ptr<PoleDaty> od, do_;
  };
  OknoZakresu oknoZakresu(int wysokosc, int y, const std::string& napis, const std::function<void(Kontrolka*)>& nad = {});

  static std::string znajdzKonto(const OpcjeWpisu& oOpcje, const std::string& cNazwaSkr, const Wartosc& konto, int kolumna,
                                 int rejestr, int typ, const std::string& cOpis, std::optional<bool> koszt, bool bezPrzychodu,
                                 bool ponownie);
  const PoleStruktury* pole(std::string_view nazwa) const;
  void blad(const std::string& tekst);
  // The question before files are added to a list that holds rows already.
  bool dodacDoListy(bool zPliku);
  // Several files, each one's outcome in the summary (a single file's too
  // with `podsumowanie`), the company's own files left out named in it.
  void importujWiele(const std::vector<std::string>& pliki, bool podsumowanie = false, const std::vector<std::string>& pominiete = {});
  void zamknijSesje();
  // Removes the current row and its attachments (kept while another row of
  // the staged ones, when counted, or an entry is filed under the same
  // identifier) and, unless lPortal is false, tells the portal of a row that
  // came from it; false when the row is in use elsewhere.
  bool usunBiezacy(bool lInneWierszeImportu = true, bool lPortal = true);

  // The staged row a shown editor was filled from: its record and UID.
  struct WierszWstrzymany {
    long rekord = 0;
    std::string uid, numer;
  };
  WierszWstrzymany biezacyWiersz() const;
  // Stands the list's work area on that row; false when it is gone.
  bool stanNaWierszu(const WierszWstrzymany& w);
  // Deletes that row after its document was saved; false when it is gone.
  bool usunWprowadzony(const WierszWstrzymany& w);
  // The row's document is already in WPISY or DZIENNIK under its UID (a run
  // interrupted after the save): the row goes, nothing is entered twice.
  bool juzWprowadzony();
  // A row without UID gets one before its editor is filled, so the entry and
  // the row share it.
  void nadajUID();
  // `uid`: the UID the row's entry takes (the row's own, else, for a hidden editor, one drawn for it).
  bool wypelnijKsiegowy(EdycjaWpisu& e, const std::string& uid, const std::string& cKontrahent, const Wartosc& konto, bool lIncydentalny,
                        const OpcjeWpisuTypu& oTyp, bool lPokazany);
  bool wypelnijMagazynowy(EdycjaWpisu& e, const std::string& uid, const std::string& cKontrahent, const Wartosc& konto, bool lIncydentalny,
                          const OpcjeWpisuTypu& oTyp);
  bool kursZnany(EdycjaWpisu& e, const std::string& waluta, const Liczba& kurs);
  // The missing-partner dialog; its answers into the flags.
  struct OdpowiedzKontrahenta {
    bool lAnuluj = false, lWprowadzKontrahentaTeraz = false, lKontynuuj = false;
    bool lTenDodaj = false, lTenIncydentalny = false, lNiedyskretnie = false;
    bool lWszystkichDodawaj = false, lWszystkichIncydentalnie = false;
  };
  void pytanieOKontrahenta(bool lSeria, OdpowiedzKontrahenta& o);
  // Held here: nothing else keeps a modeless window of the import alive.
  std::shared_ptr<OknoEdycji> oknoWstrzymania_;

  std::unique_ptr<TransakcjaDanych> transakcja_;
  bool otwarty_ = false;
  bool ponowny_ = false;              // the open row was staged before
  std::vector<char> zapisane_;        // by position in aStruct: fields written since recAppend
  std::unordered_map<std::string, size_t> polaPoNazwie_;  // aStruct's positions by upper-case name
  std::vector<std::string> bledy_;
  std::string numerDok_;
  // The file being read, named when a document of it is refused.
  std::string plik_;
  // Why the row being staged cannot be kept for its transaction kind; empty when it can.
  std::string odmowaTypuTransakcji();
  std::vector<int64_t> wierszeImportu_;  // rows stored since the last end of an import
  bool dalszyWierszDokumentu_ = false;    // a further row of a document already staged: not a second copy
  bool czesc_ = false;                    // the open row is a further part of the document staged just before
  std::vector<int64_t> czesciRekordow_;   // the rows of the document staged last
  void polaczCzesci(bool czesc);
  static std::string brakiDokumentu();
  std::vector<std::string> uwagi_;        // readers' words since the last end of an import
  std::shared_ptr<Obiekt> zywy_;          // the window's hold on itself while it is open
};
