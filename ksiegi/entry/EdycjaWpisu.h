#pragma once
// The entry editor: one accounting document entered, checked and stored as a
// row of WPISY (or of DZIENNIK). Every module that books a document drives it:
// `init` builds the form (TworzPola) and fills it (WypelnijPola) through the
// edit window's protocol; the setters fill it without a user; the user's Ok
// (or zapiszIZamknij of the silent modes) validates, appends and saves.
//
// The form's fields live in the numbered slots of Pole (1..60); every part of
// the editor names a field by its slot's name in `Slot` (the partner is
// `Kontrahent`, slot 4). Slots 1, 19-24 and 38-49 stay empty; 58 and 59 exist
// only for a company with cash-method income tax, 60 only when the e-invoice
// type is needed.
#include <optional>
#include <string>
#include <vector>

#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"

class PoleStawekVAT;
struct PoleWpisuKsiegowego;
enum class SlotWpisu;
class PoleUstawienVat;
class PoleKolumnBazowe;
class OpcjeWpisu;

class EdycjaWpisu : public OknoEdycji, public OknoZZalacznikami {
 public:
  // The names the date rule compares the program's options with.
  static constexpr const char* kDataDokumentu = "daty dokumentu";
  static constexpr const char* kDataKsiegowania = "daty księgowania";
  static constexpr const char* kDataZdarzenia = "daty zdarzenia gospodarczego";

  EdycjaWpisu();

  // Said after the empty partner's refusal: how to keep a partner for the
  // purpose the caller fills the editor for (empty: nothing more to say).
  std::string pomocKontrahenta;
  // The special-partner purpose the caller posts for ("Księgowanie dowodów
  // wewnętrznych"): an empty partner offers the window that keeps it, and a
  // partner with no card is not taken without a word.
  std::string celKontrahenta;
  // Opens "Kontrahenci specjalni" on that purpose; its save fills the partner.
  void wskazKontrahentaSpecjalnego();
  std::shared_ptr<OknoEdycji> oKontrahenciSpecjalni;  // that window, held while open

  // Title, work area (none: the internal table), record (0: a new entry),
  // the list's browser and the booking date (none: the first day of the
  // accounting month for a new entry, the stored booking date otherwise).
  virtual bool init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
                    PrzegladarkaBazowa* przegladarka = nullptr, Data data = {});
  // The framework's Init, as a list opens the window: the same without a date.
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
            PrzegladarkaBazowa* przegladarka = nullptr) override;
  void ustawDomyslneWartosciPol();
  // Every field and member back to a new entry's value, whatever the window
  // showed before: a hidden editor serving one document after another. The
  // next document's UID when it already has one, else a new one is drawn.
  void wyczyscFormularz(const std::string& uid = {});
  void show() override;
  // Builds a one-row WPISYT from the form, lets the register base compute
  // the deduction-dependent values and runs `krok` with that row selected.
  bool zRekordem(const std::string& co, const std::function<void()>& krok);
  // The un-posting button of a preview; false when the window is not built yet.
  bool dodajMozliwoscOdksiegowania();

  // ---- the edit window's protocol
  void TworzPola() override;
  void WypelnijPola() override;
  void WypelnijPola(std::optional<bool> kolejny, std::optional<bool> zalacznik = std::nullopt,
                    std::optional<bool> nowyUID = std::nullopt);
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool PolaWypelnioneProcentowe();
  bool ZapiszZmiany() override;
  void recAppend() override;
  // The document by its number; one gone says whether it was posted (or
  // un-posted) elsewhere and where it is now.
  std::string komunikatZmianyNaInnymStanowisku(StanRekordu s) override;
  bool pilnujeRekordu() const override { return !podglad(); }
  // The book's running number and year and the duplicate mark: other work's.
  std::vector<std::string> polaNiePorownywane() const override { return {"PKPIR", "ROK_KS", "ZDUPLDOK"}; }
  void UaktualnijPolaDlaKlonowania();
  void setInputFocus() override;
  // The columns' (or rates') page takes the typing to the row of the
  // document's column, which its account set, where that row takes input.
  Kontrolka* poleStrony(Kontrolka& strona) override;
  // Writes the form into the current record of the selected work area.
  void zapiszRekord(bool zaplaty = true);

  // ---- dates and their dependencies
  void zaleznosciDat(const Data& data, const std::string& nazwa);
  // The date whose last working day before gives the exchange rates: the
  // earliest of the document, event and (in a VAT register) tax-point dates.
  Data dataKursu() const;
  // The day before which the VAT base's rate is taken.
  Data dataKursuVat() const;
  bool wlasnyDzienKursuVat() const;
  void zmianaDatyDokumentu();
  void zmianaDatyKsiegowania();
  void zmianaDatyZdarzeniaGospodarczego();

  // ---- setters (the programmatic face)
  void ustawKontrahenta(const Wartosc& kontrahent, bool zmiana = true);
  void ustawDaneKontrahenta(const Wartosc& dane, bool zmiana = true);
  void ustawNumerDokumentu(const std::string& numer);
  void ustawDate(const Data& data);
  void ustawDateZdarzeniaGospodarczego(const Data& data);
  void ustawDateKsiegowania(const Data& data, bool popraw = false);
  void poprawnoscDaty();
  void ustawOpis(const std::string& opis);
  void ustawUwagi(const std::string& uwagi);
  void ustawNotatki(const std::string& notatki);
  // The input VAT month a receipt on `wplyw` gives the document by the rule
  // of its kind (art. 86 ust. 10 and 10b ustawy o VAT).
  void ustawMiesiacOdliczenia(const Data& wplyw);
  void ustawKonto(const Wartosc& konto);
  void ustawKorekta(bool korekta);
  void ustawBezKupP(const Liczba& procent);
  bool ustawPESEL(const std::string& pesel);
  void ustawUid(const std::string& uid, int sync = 0);
  void uzupelnijUIDJesliBrakuje();
  Wartosc ustawRejestr(int rodzaj);
  Wartosc ustawKolumnePKPiR(int kolumna);
  void ustawTypTransakcji(int typ);
  void ustawOznaczenieDokumentuVat(const std::string& oznaczenie);
  void ustawOznaczeniaSpecjalneVat(const Wartosc& kody, bool zKonta = true);
  void ustawOdliczenieVAT(const Wartosc& procent, const Wartosc& maks = {}, const Wartosc& nieKup = {});
  void ustawMiesiacZaliczeniaDoVAT(int miesiac, const std::string& strona = "");
  void ustawDateOtrzymania(const Data& d);
  void ustawDateObowiazkuPodatkowego(const Data& d);
  void ustawDateSprzedazy(const Data& d);
  void ustawNumerEwidencji(int numer);
  void ustawKasowy(bool kasowy = true);

  // ---- accessors
  int rodzajRejestru() const;
  int typTransakcji() const;
  bool zlyDlug() const;
  bool proceduraVATmarza() const;
  Data dataDokumentu() const;
  Data dataZdarzeniaGospodarczego() const;
  Data dataObowiazkuPodatkowego() const;
  Data dataSprzedazy() const;
  Data dataOtrzymania() const;
  int miesiacZaliczeniaDoVAT(const std::string& strona = "") const;
  int rokZaliczeniaDoVAT(const std::string& strona = "") const;
  Data dataZaliczeniaDoVat(const std::string& strona = "") const;
  Liczba razem() const;
  int rokKsiegowy() const;
  int miesiacKsiegowy() const;
  std::string numerDokumentu() const;
  std::string nip() const;
  std::string kontrahent() const;
  std::string konto() const;
  std::string opis() const;
  Liczba doZaplaty() const;

  // ---- settlement and payment
  int rodzajRozliczenia() const;
  int typRozliczenia() const;
  EdycjaWpisu& UstawieniaRozliczenia();
  Liczba wartoscRozrachunku() const;
  Liczba wartoscRozrachunkuWyliczona() const;
  bool moznaZmienicWartoscRozrachunku(const Wartosc& kwota = {}, std::optional<std::string> waluta = std::nullopt);
  void autoDoZaplatyWPU();
  void ustawFormePlatnosci(const std::string& forma);
  void ustawTerminZaplaty(const Data& d);
  void ustawZaplacono(const Liczba& kwota);
  void ustawDoZaplaty(const Liczba& kwota, bool zmiana = true);
  void ustawWartoscRozrachunku(const Liczba& kwota);
  void ustawRodzajRozliczenia(const Wartosc& rodzaj);
  void ustawRodzajRozliczenia(int rodzaj) { ustawRodzajRozliczenia(Wartosc(rodzaj)); }
  EdycjaWpisu& niePodlegaRozliczeniu();
  EdycjaWpisu& tylkoRozliczenie();
  void zmianaRozliczenia();
  void zmianaFormyPlatnosci(bool termin = true, std::optional<bool> calosc = std::nullopt);
  void zmianaDoZaplaty();
  void zmianaZaplacono();
  void zmianaRozliczCalosc();
  void aktualizujRozliczCalosc();

  // ---- currency and exchange rates
  std::string waluta() const;
  Liczba kurs() const;
  Liczba kursVAT() const;
  std::string kursVATTabela() const;
  Data kursVatDataTabeli() const;
  // The document's values are kept in its currency (no VAT rate applies).
  bool wartosciWWalucie() const;
  void ustawWalute(const std::string& kod, bool pobierzKurs = true);
  void ustawKurs(const Liczba& k, const Wartosc& tabela = {}, const Wartosc& data = {});
  void ustawKursVAT(const Liczba& k, const Wartosc& tabela = {}, const Wartosc& data = {});
  // As typed by the user: a rate other than the one there has no table.
  void wpiszKurs(const Liczba& k, bool vat = false);
  EdycjaWpisu& zmianaWaluty(bool pobierzKurs = false);
  void zmianaKursu();
  void zmianaKursuVAT();
  bool przeliczKwoteWWalucie();
  // A foreign document whose złoty amounts were typed, not the amount to pay:
  // that amount, in the currency, follows from them at their rate.
  void uzupelnijDoZaplatyZeZlotych();
  // The VAT tab says in which currency its amounts are.
  void opiszWaluteZakladkiVat();

  // ---- e-invoice attributes
  std::string numerWefo() const;
  std::string typWefo() const;
  int jakBardzoPotrzebujemyWefo(int rok = 0) const;
  EdycjaWpisu& ustawWefoRef(const std::string& numer);
  EdycjaWpisu& ustawWefoData(const Data& d);
  EdycjaWpisu& ustawWefoDataFaktury(const Data& d);
  void ustawWefoTyp(const std::string& typ);
  EdycjaWpisu& zmianaTypuDokumentuWefo();
  // The types a document without an e-invoice number takes, each with its
  // description: "OFF (…), BFK (…) albo DI (…)".
  static std::string typyBezNumeruWefo();
  // The question about the receipt date `wplyw` of a purchase of `dokument`'s
  // date booked on `ksiegowanie` in a later month, the receipt date not given.
  static std::string tekstPytaniaODateWplywu(const std::string& numer, const Data& dokument, const Data& wplyw,
                                             const Data& ksiegowanie);
  // The refusal of a receipt date `wplyw` before the document's date `dokument`.
  static std::string tekstWplywuPrzedWystawieniem(const std::string& numer, const Data& dokument, const Data& wplyw);
  bool napewnoSprzedaz() const;
  bool napewnoKoszt() const;

  // ---- amounts
  void ustawKwote(const Liczba& kwota, bool domyslne = false);
  void ustawKwoty(const Wartosc& vat, const Wartosc& pkpir = {});
  void Sumuj();
  void WlaczeniePol();
  bool wpiszKwoty();
  // The caller's amounts per book column (or lump-sum rate) into the panel's
  // rows; false when the caller gave none.
  bool wpiszKwotyKolumn();
  void ustawRodzajRejestru();
  void zmianaTypuTransakcji();
  void ZmianaZdrowotne();
  void ZmianaKasowyPIT();
  void ZmianaOstrzezeniaKasowegoPIT();
  void ZmianaKonta();
  void ZmianaKsiegi();
  // The tax-cost share ("KUP") shown and open to typing for a cost column of
  // the book, else hidden at 100, whoever set the column: the user, the
  // account or the record.
  void kupWedlugKolumny();
  void ZmianaRodzajuRejestru();
  void podswietlIstotnePola();
  void sumujPKPiR(const Liczba& suma);
  Liczba razemDoPKPiR() const;
  // The VAT deduction percentage of a register kind for the chosen account.
  Liczba procentOdliczenia(int rodzaj) const;
  // ---- partner, account and description automation
  void zmianaDanychKontrahenta();
  void zmianaKontrahenta();
  EdycjaWpisu& zmianaOpisuZdarzeniaGospodarczego(const Wartosc& stary, const Wartosc& nowy);
  EdycjaWpisu& ustawKontoKsiegoweAutomatycznie();
  EdycjaWpisu& ustawOpisAutomatyczny();
  EdycjaWpisu& ustawOpisAutomatycznyGdyGoNieMa(const std::string& domyslny);
  EdycjaWpisu& autoFocusPoKoncieIOpisie();
  void WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej();
  void zmianaBlokadyRokuKsiegowego();
  void moznaZmienicRodzajRejestru(bool tak = true);
  void moznaZmienicKolumnePKPiR(bool tak = true);
  bool dotyczyOkresuZamknietego() const;
  bool dotyczyOkresuZawieszonego() const;
  // The documents this entry repeats (number, partner, date); empty: none.
  std::vector<std::string> wpisPowtorzony() const;
  // The UIDs of entries that are other parts of this entry's document (an
  // imported document split by book column): they are not its duplicates.
  std::vector<std::string> aUidyCzesci;
  // An advance received: in the VAT register only, no revenue yet, so no
  // lump-sum rate is asked for.
  bool lZaliczka = false;
  // ---- internal proof written with the entry
  void automatycznieWprowadzDowodWewnetrzny(const Wartosc& pozycje);
  // {year, month, number}; empty when the user goes on without a proof.
  Wartosc pobierzNumerDowoduWewnetrznego();
  Wartosc ustawKolejnyNumerDowoduWewnetrznego();
  bool wprowadzDowodWewnetrzny();
  EdycjaWpisu& drukuj();

  // ---- OCR filling; false when the service is missing or no file was chosen
  bool ocr();

  // ---- series and attachments
  EdycjaWpisu& naPomin(BlokPtr b);
  EdycjaWpisu& naUsun(BlokPtr b);
  bool pomin();
  bool usun();
  std::string identyfikatorDokumentu(std::optional<std::string> numer = std::nullopt,
                                     std::optional<std::string> uid = std::nullopt) const;
  static std::string identyfikatorDokumentuFunkcja(const std::string& numer, const std::string& uid);
  // The attachments of the current record of the selected work area.
  static bool istniejaZalaczniki();
  static bool usunZalaczniki();
  // A sales or warehouse document's header, by the 21 positions of its
  // caller (symbol, number for the title, partner, dates, payment, currency…).
  void dokumentMagazynowy(Argumenty a);
  EdycjaWpisu& UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego();
  // Posts the entry just saved (its row's identity; 0: the current record).
  void ksieguj(int64_t id = 0);
  // Where an amount converted from the currency belongs: among the gross
  // amounts or the net ones, at one rate (a number) or over all; and its name.
  void UstalMiejsceKwotyPrzeliczonejZWaluty(bool& brutto, Wartosc& stawka, std::string& miejsce) const;
  // The book column of the entry (the column's number, not its stored code); a lump-sum rate code as it is.
  int kolumnaKsiazki() const;
  // Why the account's column or rate cannot be the document's; empty when it can.
  std::string kolumnaKontaPozaWzorem() const;
  // The question before a save whose amount lies wholly in other columns (or
  // rates) than the document's own, which its account set (a key put it
  // there, under another tab's letter); empty when it does not. `pole` gets
  // the first such row's field.
  std::string kwotaPozaKolumnaKonta(Kontrolka** pole = nullptr) const;
  // Why a lump-sum revenue cannot be saved without the document's rate; empty when it can.
  std::string przychodBezStawkiRyczaltu() const;
  // A column's or rate's caption as the document's field offers it ("8,5%").
  std::string napisKolumny(int kod) const;
  // Why a revenue entry cannot be booked on its booking date: its revenue
  // arose in another month, the one the message names; empty when it can.
  std::string przychodPozaMiesiacemKsiegowania() const;
  // Why a cost entry of the book cannot be booked on its booking date: the
  // booking month comes before the document's; empty when it can.
  std::string kosztPrzedMiesiacemDokumentu() const;
  // The year the entry is booked in keeps the book by booking months (not by
  // the document's date); both checks above ask it.
  bool ksiegaMiesiacamiWRokuWpisu() const;
  // A decreasing correction of a sale whose tax point only followed the
  // corrected sale's date takes the correction's date instead.
  void obowiazekPodatkowyKorekty();
  // The table the entry is written to: DZIENNIK or WPISY.
  std::string tabelaWpisu() const;

  // ---- members (the editor's own; meanings in their users)
  Liczba nMaxOdl;
  bool lDotyczyOkresuZamknietego = false, lDotyczyOkresuZawieszonego = false, lWewnetrznyZbiorZInnegoRoku = false;
  std::shared_ptr<PrzyciskGraficzny> oZmianaBlokadyRokuKsiegowego;
  KontrolkaPtr oZaplaty;
  std::shared_ptr<Przycisk> oWypelnij, oPomin, oUsun;
  std::string cUID;
  int nUID_SYNC = 0;
  std::string cNumerDokumentu;
  std::optional<Liczba> nDoZaplatyWPU;
  bool lDoZaplatyZeZlotych_ = false;  // the amount to pay shown is worked out from the złoty amounts
  Data dData;
  bool lRyczalt = false;
  bool lMoznaZmienicRodzajRejestru = true, lMoznaZmienicKolumnePKPiR = true;
  std::optional<bool> lPozwalajZaksiegowacDokument;
  bool lWprowadzanieWielu = false, lOdpowiedzNieChceKontynuowac = false;
  std::optional<bool> lEdycjaZaksiegowanegoDokumentu;
  ObiektPtr oOpcjeWpisu;
  bool lWprowadzDowodWewnetrzny = false;
  Wartosc aPozycjeDowoduWewnetrznego;
  std::vector<std::shared_ptr<Napis>> aNapis;  // [0] "Opis KDBR", [1] "Notatki"
  std::shared_ptr<Napis> oNapisKup;            // the caption of "KUP", shown with its field
  std::shared_ptr<Napis> oznaczenieNapis_;     // the caption of "Ozn. dok.", off with its field
  std::optional<std::string> cTitle;
  std::optional<int> nObecnyTypRozliczenia;
  BlokPtr bNaPomin, bNaUsun;
  std::string cSymbol;
  Data dDataDokumentu, dDataFaktury;
  std::optional<bool> lFaktura;
  std::optional<Liczba> nWartoscRozrachunku, nWartoscZaplaty;
  std::optional<std::string> cFormaZaplaty;
  std::optional<Data> dTerminZaplaty;
  bool lNiePodlegaRozliczeniu = false;
  std::optional<Liczba> nKwota;
  std::optional<int> nTypTransakcji;
  std::optional<std::string> cOznaczenieDokumentuVat;
  Wartosc aOznaczeniaSpecjalneVAT;
  bool lOznaczeniaSpecjalneVATZKonta = true;
  std::string cPESEL;
  bool lTylkoRozliczenie = false;
  Wartosc aKwoty, aPKPiR;
  std::shared_ptr<PoleKursu> oKurs, oKursVAT;
  std::shared_ptr<PoleWaluty> oWaluta;
  std::optional<bool> lPodglad, lMozliwoscOdksiegowania;
  int numerEwidencji = 0, ostatniNumerEwidencji = 0;
  std::shared_ptr<PoleStawekVAT> PoleStawekVAT_;  // `PoleStawekVAT` by name
  std::shared_ptr<PoleKolumnBazowe> PoleKolumn;
  std::shared_ptr<GrupaZakladek> oGrupaZakladek;
  std::vector<KontrolkaPtr> Dodatek;
  // The e-invoice members of the window base.
  std::string cWefoRef;
  Data dWefoData, dWefoDataFaktury;

  bool podglad() const { return lPodglad.value_or(false); }
  bool zaksiegowany() const { return lEdycjaZaksiegowanegoDokumentu.value_or(false); }

  // ---- the form's slots, named after their captions
  enum Slot : int {
    KolumnaPKPiR = 2,  // or the lump-sum rate ("Stawka ryczałtu")
    KontoKsiegowe = 3,
    Kontrahent = 4,
    NumerDokumentu = 5,
    DataDokumentu = 6,
    DataZdarzeniaGospodarczego = 7,
    OpisZdarzeniaGospodarczego = 8,
    Uwagi = 9,
    RejestrVat = 10,
    NazwaPelna = 11,
    Adres = 12,
    Waluta = 13,
    NapisKursu = 14,  // the caption "Kurs", shown with the rate
    Kurs = 15,
    DataKsiegowania = 16,
    Notatki = 17,
    OpisKDBR = 18,  // in the place of the notes for an R&D cost
    Razem = 25,
    UstawieniaVat = 26,
    PoOdliczeniach = 27,
    DokumentKorygujacy = 28,
    RodzajRozrachunku = 29,
    FormaPlatnosci = 30,
    TerminPlatnosci = 31,
    Zaplacono = 32,
    RozliczCalosc = 33,
    Transakcja = 34,
    Nip = 35,
    DoZaplaty = 36,
    Kup = 37,
    OznaczenieDokumentu = 50,
    OznaczeniaSpecjalne = 51,
    NiePodlegaZdrowotnemu = 52,
    NumerWefo = 53,
    WlasnaKwota = 54,
    KwotaZdrowotnego = 55,
    NapisKursuVat = 56,  // the caption "Kurs VAT"
    KursVat = 57,
    KasowyPit = 58,
    UwagaKasowegoPit = 59,  // the "!" beside it
    TypWefo = 60,
  };
  // The help topics of the form's fields and buttons.
  enum Pomoc : int {
    PomocKontaKsiegowego = 4,
    PomocKontrahenta = 5,
    PomocNumeruDokumentu = 6,
    PomocDaty = 7,  // the document date and the payment date
    PomocDatyZdarzenia = 8,
    PomocOpisuZdarzenia = 9,
    PomocUwag = 10,
    PomocRejestruVat = 11,
    PomocRazem = 26,
    PomocKorekty = 29,
    PomocDrukowania = 339,
    PomocFormyPlatnosci = 866,
    PomocWypelniania = 953,
    PomocTransakcji = 1296,
    PomocNip = 1297,
    PomocWaluty = 1299,
    PomocKursu = 1300,  // both rates
    PomocNotatek = 1301,
    PomocRozrachunku = 1302,
    PomocRozliczeniaCalosci = 1303,
    PomocEwidencji = 1537,
    PomocOdksiegowania = 1538,
    PomocZaplaty = 1607,
    PomocOpisuKDBR = 1757,
  };

  // ---- typed access to the slots
  PoleKlienta* poleKlienta() const { return PoleJako<PoleKlienta>(Kontrahent); }
  PoleKontaKsiegowego* poleKonta() const { return PoleJako<PoleKontaKsiegowego>(KontoKsiegowe); }
  PoleKsiegi* poleKsiegi() const { return PoleJako<PoleKsiegi>(KolumnaPKPiR); }
  PoleDaty* poleDaty(int slot) const { return PoleJako<PoleDaty>(slot); }
  PoleUstawienVat* ustawieniaVat() const;
  PrzyciskOznaczenSpecjalnychVAT* oznaczenia() const { return PoleJako<PrzyciskOznaczenSpecjalnychVAT>(OznaczeniaSpecjalne); }
  ::Pole* pole(int slot) const { return PoleJako<::Pole>(slot); }
  Wartosc wartosc(int slot) const;

 protected:
  // The table whose separately kept texts (notes, R&D description) belong to the entry.
  std::string tabelaTekstow() const { return zaksiegowany() || podglad() ? "DZIENNIK" : "WPISY"; }
  // Selects the editor's work area for the field readers of the data layer.
  void wybierzObszar() const;
  // The record the panels read and write: the edited entry's, or while a
  // printout is made, its work copy; never whichever area is selected.
  ZrodloPol& rekordWpisu() const;
  void tworzLewaKolumne();
  void tworzRozrachunki();
  void tworzPrawaKolumne();
  void tworzZakladki();
  void tworzPoOdliczeniach();
  void wypelnijIstniejacy(bool zalacznik);
  // The window's side of the entry's field table: whether it holds a slot
  // now, filling a slot from the current record, the slot's value as saved
  // and compared, and the comparison of a group or of a slot of several fields.
  bool maSlot(SlotWpisu s) const;
  void wczytajSlot(SlotWpisu s);
  Wartosc wartoscSlotu(const PoleWpisuKsiegowego& p);
  std::optional<std::string> zmienionySlot(const PoleWpisuKsiegowego& p);
  void wypelnijNowy(bool kolejny, bool nowyUID, bool zawszeOdNowa = false);
  void tytul(bool istniejacy);
  bool PolaWypelnioneKwoty();
  bool sprawdzWplywPoWystawieniu();
  bool sprawdzDateWplywu();
  bool sprawdzOkresOdliczenia();
  bool pytanieOVatObnizony(OpcjeWpisu& opcje);
  bool sprawdzKwoteWWalucie();
  void cofnijZmianeIdentyfikatora(const std::string& stary);
  void zaproponujPlatnosc();
  Wartosc numerDowoduDoZapisu();
  void zapiszDowodWewnetrzny(const Wartosc& numer);
  void zaproponujWydrukDowodu(const Wartosc& numer);
  bool dopisany_ = false;  // the record was appended by this save
  ZrodloPol* rekordKopii_ = nullptr;  // the work copy a printout is made from, while it is made
  // A new entry's event date, as it was last given from the document date;
  // none once it no longer holds that value (it then stays as set).
  std::optional<Wartosc> dataZdarzeniaDomyslna_;
  void zapamietajDomyslneDaty();
};

// The class function: the class object of EdycjaWpisu.
Wartosc EDYCJAWPISU(Argumenty args = {});
