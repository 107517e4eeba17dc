#pragma once
// The base of every register builder. A builder walks the posted entries
// (DZIENNIK) and, when asked, the entered ones (WPISY) of a period, copies
// each entry of its register into a work table, one row per entry, and
// computes on each row the VAT that is not deducted. A row keeps its source's
// ROK and UID, which lead back to the entry.
//
// The protocol: the subclass's class method otworz opens the work table,
// creates the builder on it, sets the public members below, sends
// przygotuj (przegladajDokumenty over DZIENNIK, then over WPISY) and, for a
// numbered register, przenumeruj; the caller owns the open work table.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Runtime.h"

class EnumeratorRekordow;
class OknoPostepu;

class EwidencjaKsiegowa : public Obiekt {
 public:
  // Works on that work area (0: the selected one) and leaves it selected.
  explicit EwidencjaKsiegowa(int obszar = 0);

  // The fields kopiuj copies: the work table's, without NR and ROK_KS; a
  // register narrows them to those it uses (kopiujPola).
  std::vector<std::string> aStruct;
  int nWorkSpace = 0;
  long nNumerPoczatkowy = 0;
  // Another company folder to read (empty: the current data).
  std::string katalogDanych;
  bool uwzgledniajNiezaksiegowaneDokumenty = false;
  Data dataOd, dataDo;
  int numerEwidencji = -1;  // Ewidencje::Wszystkie
  // A preset coefficient of deductible VAT in percent, in place of the company's.
  std::optional<Liczba> wspSpVAT;

  // Walks DZIENNIK, then WPISY when entered documents are included, so the
  // posted rows always come first.
  void przygotuj();
  // The class methods' common step: the period (empty dates: the accounting
  // year), the register number, entered documents when given, then przygotuj
  // behind a wait window with that text unless `bezOkna`. The work area is
  // closed when the build fails, and selected at its top when it succeeds.
  void przygotujWOknie(const char* tekst, const Data& od, const Data& doDnia, std::optional<int> numer, std::optional<bool> zWpisami,
                       const std::string& katalog, bool bezOkna);
  // Walks the documents of one entry table and sends kopiuj for each one of
  // the register, with that document the current record.
  virtual void przegladajDokumenty(std::string_view tabela) = 0;

  // ---- a build the user may stop
  // The window of a build: its progress, with "Przerwij" when `przerywalne`;
  // none when the build runs without a window.
  static std::shared_ptr<OknoPostepu> oknoBudowy(const std::string& tekst, bool bezOkna, bool przerywalne = true);
  // The window the walks report to (may be empty).
  std::shared_ptr<OknoPostepu> oPostep;
  long nPrzejrzane = 0;
  // Called by a walk before each document: when the user has pressed
  // "Przerwij" the build ends here, between documents, with the message of
  // how far it got; its work table is dropped by the caller, so no half-made
  // register is ever shown.
  void krok();

  // Appends the current record of the selected area to the work table with
  // NR = numer, ROK_KS = rokKsiegowy (when not 0) and the values `ustaw`
  // over the copied ones; runs obliczBezOdliczen on the new row when asked;
  // then `po` with the new row current. The selected area is the same afterwards.
  using Wartosci = std::vector<std::pair<std::string, Wartosc>>;
  void kopiuj(const Wartosc& numer, bool oblicz = true, const std::function<void()>& po = {}, int rokKsiegowy = 0,
              const Wartosci& ustaw = {});
  // ROK_KS of the current record: a year, or the enumerator's Rok; anything
  // else, or a table without ROK_KS, changes nothing.
  void uzupelnijRokKsiegowy(const Wartosc& rokLubEnumerator);

  // Renumbers the selected work table in that order from `pierwszy` and,
  // when the company asks for book numbers in the entries, writes each row's
  // new number into its posted source entry (found by the row's ROK and UID).
  // Ends on the first row.
  static void przenumeruj(int porzadek, long pierwszy);
  // Writes the book number into the posted journal entry of year `rok` and
  // identifier `uid` (its own record: an old number alone may name another
  // entry); the selected area and its record are kept.
  static void zapiszNumerWDzienniku(int rok, const std::string& uid, long numer);

  // The entry's fields a register's row carries: the document, its partner,
  // dates and periods, amounts and book columns, and what ties the row to
  // its source (ROK, UID). What only the entry editor keeps (notes, the
  // users who wrote it, exchange-table names, sync and duplicate marks) and
  // the special VAT marks are not among them.
  static const std::vector<std::string>& polaDokumentu();

  // ---- the VAT that is not deducted, on the current record of the selected area
  // Coefficients of deductible VAT in percent (100: in full) for the
  // record's register kind and a VAT year: the company's rows read here, the
  // choice is wspolczynnikOdliczenia / drugiWspolczynnikOdliczenia.
  Liczba okreslWspSpVAT(int rokVat);
  Liczba okreslWspSpVATA(int rokVat);
  // The company's coefficient for purchases serving taxed and exempt
  // activities in a year (100 without the year's row), from that company folder.
  static Liczba wspolczynnikFirmy(int rok, const std::string& katalogDanych = "");
  // VAT_NIEODA of the current work-table row: the VAT left undeducted by the
  // company's coefficient, to be posted by hand.
  void uzupelnijNieodliczonyVatRecznie();
  // Reduces every rate slot to its deducted part, adds the rest to BEZODL,
  // VAT_BEZODL and VAT_NIEODL and spreads it over the book columns.
  void obliczBezOdliczen();
  // Whether obliczBezOdliczen leaves the current record as it is: its VAT
  // is deducted in full with no coefficient to apply (most records).
  bool odliczanyWCalosci();
  // The same for a document of that register kind (REJESTR) and percent
  // left without deduction (BEZODL_P), read already.
  bool odliczanyWCalosci(int rejestr, const Liczba& bezOdliczeniaProcent) const;

 private:
  // Whether the work table has NR and ROK_KS, and the values kopiuj sets
  // besides the copied fields: asked once, not for every row.
  std::optional<std::pair<bool, bool>> polaNumeru_;
  std::vector<std::pair<std::string, Wartosc>> ustawiane_;
  std::optional<UstawieniaFirmyRoku> ustawieniaRoku_;

 protected:
  // The company's settings of the accounting year, read once at the build's
  // first need, or those a build hands it (read afresh at its start).
  const UstawieniaFirmyRoku& ustawienia();
  void ustawUstawienia(UstawieniaFirmyRoku u) { ustawieniaRoku_ = std::move(u); }

  // Runs `f` on the work table's current row; the selected area is the same afterwards.
  template <class F>
  decltype(auto) naWierszuRoboczym(F&& f) {
    const KontekstZbioru z(KontekstZbioru::SamObszar, nWorkSpace);
    return std::forward<F>(f)();
  }

  // kopiuj copies only these fields (those of the work table among them):
  // the rest of a row stays empty, and the walk reads no more of its source.
  void kopiujPola(const std::vector<std::string>& pola);

  // A text with more than blanks in it (an entry's UID given): the walk then
  // need not ask for the UID to be completed.
  static bool maTekst(const Wartosc& w) { return w.jestTekst() && w.tekst().find_first_not_of(" \t\r\n") != std::string::npos; }

  // The entries of `tabela` of the years `pierwszy` to `ostatni`, opened in
  // the book's order: by document date when the book is kept so, else by the
  // posting month. With `miesiace` only the entries of those posting months
  // (and those with none, booked by their date): a month's walk reads the month.
  std::shared_ptr<EnumeratorRekordow> otworzWpisyKsiegi(std::string_view tabela, bool wgDaty, int pierwszy, int ostatni,
                                                        std::optional<std::pair<int, int>> miesiace = std::nullopt);
};

// The one-record builder the entry editor computes the edited document with:
// it walks nothing; obliczBezOdliczen works on its table's current record.
class WirtualnyDokument : public EwidencjaKsiegowa {
 public:
  using EwidencjaKsiegowa::EwidencjaKsiegowa;
  void przegladajDokumenty(std::string_view) override {}
};
