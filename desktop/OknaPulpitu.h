#pragma once
// The desktop host's own windows, built on the window model (no toolkit
// here): the card-file lists with their edit window, the new-company form
// and the choice of the accounting year.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Firma.h"
#include "platform/Rdzen.h"

// The form's value of a field, by the field's name.
using PoleFormy = std::function<Wartosc(const std::string&)>;

// One field of a card file: shown as a column and edited in the form. The
// field's type in the catalog decides the form's field: text, number (with
// the catalog's digits and decimals), a tick, or a list of `wybory`.
struct PoleKartoteki {
  std::string pole;      // the table's field
  std::string etykieta;  // column title and the form's caption
  int szerokosc = 20;    // column width in characters
  bool wymagane = false;
  std::vector<std::pair<std::string, int>> wybory = {};  // caption, stored number
  // The field's own check: the message when the value cannot be kept (the
  // form's other fields read through `pole`), empty when it is right.
  std::string (*sprawdz)(const Wartosc& w, const PoleFormy& pole) = nullptr;
  bool wielkieLitery = false;  // kept upper-case, as everything that looks it up writes it
  // Choices that depend on the company and its year, asked when shown
  // (instead of `wybory`).
  std::vector<std::pair<std::string, int>> (*wyboryFirmy)() = nullptr;
  std::vector<std::pair<std::string, int>> pozycje() const { return wyboryFirmy ? wyboryFirmy() : wybory; }
};

struct OpisKartoteki {
  std::string tabela;
  std::string tytul;         // the list's title
  std::string tytulEdycji;   // the form's title
  std::vector<PoleKartoteki> pola;  // the first is the card's key
  // Whether a card of that key is on file already (two cards of one key
  // would be read as one by everything that looks them up).
  std::function<bool(const std::string&)> istnieje;
  // The card file's own reading and saving (its rules live there): the
  // card of a key by the form's field names, and the form saved over the
  // card of the key it had ("" for a new card). Without `wczytaj` the form
  // shows the list's row.
  std::function<std::map<std::string, Wartosc>(const std::string& klucz)> wczytaj;
  std::function<void(const std::string& kluczWejscia, const PoleFormy& pole)> zapisz;
  // Deletes the card of the key; throws (the user's message) when it may not go.
  std::function<void(const std::string&)> usun = {};
  std::string biernik = {};  // "kontrahenta", "konto"…: what "Czy usunąć …?" names
  // A field another card may share only when the user agrees (a partner's
  // NIP: a branch's second card), and the question for the value typed,
  // given the key the form edits ("" for a new card) and the key typed; ""
  // when no other card has it.
  std::string poleWspolne = {};
  std::function<std::string(const std::string& wartosc, const std::string& kluczWejscia, const std::string& klucz)> pytanieOWspolne = {};
};

class EdycjaKartoteki : public OknoEdycji {
 public:
  explicit EdycjaKartoteki(const OpisKartoteki& o);
  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The card file appends a new card itself.
  void recAppend() override { Rekord = -1; }
  // The description's fields fill the slots in their order, its key first.
  enum Slot { Klucz = 1 };

 private:
  static int slotPola(size_t i) { return Klucz + static_cast<int>(i); }
  Wartosc wartosc(const std::string& pole) const;
  const OpisKartoteki& opis_;
  std::string kluczWejscia_;  // the key the card had when the form opened ("" for a new card)
};

// A card-file list: the table's rows with "Dodaj" (Insert) and "Popraw"
// (Enter or a double click on a row) opening the form.
class Kartoteka : public Plan {
 public:
  explicit Kartoteka(const OpisKartoteki& o);
  // Opens the table and builds the window; false when the table cannot be opened.
  bool otworz();
  std::shared_ptr<OknoEdycji> utworzOknoEdycji() override;
  const OpisKartoteki& opis() const { return opis_; }
  // "Usuń" (Delete): asks, then deletes the current card; a card in use stays
  // and the user is told where it is used.
  void usun();
  // Only the cards whose texts contain `tekst` (all for an empty one).
  void szukaj(const std::string& tekst);
  // Sorts by the field of column k (1-based); letters typed jump in that column.
  void sortuj(int k);
  void drawingAreaResize(Rozmiar r) override;
  std::shared_ptr<PoleTekstowe> pSzukaj;

 private:
  const OpisKartoteki& opis_;
  std::shared_ptr<Napis> lSzukaj_;
};

// The card files by class name, as the menus open them.
class KartotekaKontrahentow : public Kartoteka {
 public:
  KartotekaKontrahentow();
};
class KartotekaKont : public Kartoteka {
 public:
  KartotekaKont();
};
class KartotekaFormPlatnosci : public Kartoteka {
 public:
  KartotekaFormPlatnosci();
};
class KartotekaWalut : public Kartoteka {
 public:
  KartotekaWalut();
};
// The vehicles, edited in the vehicle card (EdycjaPojazdu).
class KartotekaPojazdow : public Kartoteka {
 public:
  KartotekaPojazdow();
  std::shared_ptr<OknoEdycji> utworzOknoEdycji() override;
};
class KartotekaTras : public Kartoteka {
 public:
  KartotekaTras();
};
class KartotekaCelowWyjazdu : public Kartoteka {
 public:
  KartotekaCelowWyjazdu();
};
// The partners of the business, edited in the partner's card (EdycjaWspolnika).
class KartotekaWspolnikow : public Kartoteka {
 public:
  KartotekaWspolnikow();
  std::shared_ptr<OknoEdycji> utworzOknoEdycji() override;
};
// The exchange rates imported (or typed), to see and correct.
class KartotekaKursow : public Kartoteka {
 public:
  KartotekaKursow();
};
const OpisKartoteki& OpisKontrahentow();
const OpisKartoteki& OpisKont();
const OpisKartoteki& OpisFormPlatnosci();
const OpisKartoteki& OpisWalut();
const OpisKartoteki& OpisKursow();
const OpisKartoteki& OpisPojazdow();
const OpisKartoteki& OpisTras();
const OpisKartoteki& OpisCelowWyjazdu();
const OpisKartoteki& OpisWspolnikow();

// "Nowa firma": name, NIP, the form of income tax, VAT, the address, year and
// storage of a company to create.
class NowaFirma : public OknoModalne {
 public:
  explicit NowaFirma(int rok);
  // Creates the window with its fields (then showModal).
  static std::shared_ptr<NowaFirma> utworz(int rok);
  void zatwierdz() override;
  std::string nazwaFirmy() const;
  std::string nip() const;
  // Everything the form says of the company itself.
  DaneFirmy dane() const;
  int rok() const;
  bool dbf() const;  // DBF files rather than the SQLite database
  bool postgresql() const;  // a database on a PostgreSQL server
  // The PostgreSQL connection with the password typed apart (empty for the other storages).
  std::string polaczenie() const;
  // Run on a confirmed form; false (the user told why) keeps the window open
  // with everything typed.
  std::function<bool()> bUtworz;
  std::shared_ptr<PoleTekstowe> pNazwa, pNip;
  std::shared_ptr<PoleZwijane> pOpodatkowanie, pVat;
  std::shared_ptr<PoleTekstowe> pUlica, pNrDomu, pNrLokalu, pKod, pMiejscowosc;
  std::shared_ptr<PoleLiczby> pRok;
  std::shared_ptr<PoleZwijane> pDane;
  std::shared_ptr<PoleTekstowe> pPolaczenie, pHaslo;

 private:
  void zbuduj();
  int rok_;
};

// "Rok obrachunkowy": one of the company's years.
class WyborRoku : public OknoModalne {
 public:
  WyborRoku(const std::vector<int>& lata, int biezacy);
  static std::shared_ptr<WyborRoku> utworz(const std::vector<int>& lata, int biezacy);
  int rok() const;
  std::shared_ptr<PoleZwijane> pRok;

 private:
  void zbuduj();
  std::vector<int> lata_;
  int biezacy_;
};

// The password of a company's PostgreSQL server, asked when the server wants
// one the user's pgpass file does not have (or has wrong); `powod` says so.
class HasloPostgreSQL : public OknoModalne {
 public:
  explicit HasloPostgreSQL(std::string powod);
  static std::shared_ptr<HasloPostgreSQL> utworz(const std::string& powod);
  std::string haslo() const;
  std::shared_ptr<PoleTekstowe> pHaslo;

 private:
  void zbuduj();
  std::string powod_;
};

// Referenced by the host so the registrations of this file are linked in.
void ZarejestrujOknaPulpitu();
