#pragma once
// The host's company objects: oFirma over the company table FIRMA (one row
// per accounting year), oUstawieniaFirmy over USTAW, and Opcje, the program
// options of this installation. OtworzObiektyFirmy publishes them as host
// variables when a company is opened.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../runtime/Obiekt.h"
#include "../funkcje/IniFile.h"

// The company row of a year. Every field of FIRMA is a member by its name;
// the methods below give the meanings the program asks for.
class FirmaHosta : public Obiekt {
 public:
  Wartosc wyslij(std::string_view metoda, Argumenty args = {}) override;
  bool rozumie(std::string_view metoda) const override;

  // The field of the year's row (0: RokKsiegowy); NIL when the year has no row.
  Wartosc pole(std::string_view nazwa, int rok = 0);
  bool istniejeRok(int rok);
  // Writes a field of the year's row (the row is appended when missing).
  bool zapisz(std::string_view nazwa, const Wartosc& w, int rok = 0);
  // Writes several fields under one lock: all or nothing.
  bool zapisz(const std::vector<std::pair<std::string, Wartosc>>& pola, int rok = 0);
  void odswiez() { wiersze_.clear(); }

  bool pkpir(int rok = 0);
  bool ryczalt(int rok = 0);
  bool powrotNaPKPiR(int rok = 0);
  // The year has its row and keeps neither the book nor the lump sum here.
  bool bezFormyOpodatkowania(int rok = 0);
  // The company settles by the lump-sum register in that month of the year.
  bool ryczaltWMiesiacu(int miesiac, int rok = 0);
  Data dataPowrotuNaPKPiR(int rok = 0);
  bool CzyWVAT(int rok = 0);
  // Months of suspended business of the year: twelve characters, "X" for a suspended month.
  std::string ZAWIESZONA(int rok = 0);
  bool zawieszona(int miesiac, int rok = 0);
  int iloscWspolnikow();
  Wartosc aWspolnik();
  int PobierzRodzajPKPiR(int rok = 0);

 private:
  const std::map<std::string, Wartosc>* wiersz(int rok);
  // The rows read, kept until this program writes FIRMA again (whichever window or command).
  std::map<int, std::map<std::string, Wartosc>> wiersze_;
  uint64_t stanWierszy_ = 0;
};

// The company's settings (one row of USTAW); every field is a member.
class UstawieniaFirmy : public Obiekt {
 public:
  Wartosc wyslij(std::string_view metoda, Argumenty args = {}) override;
  bool rozumie(std::string_view metoda) const override;
  Wartosc pole(std::string_view nazwa);
  // Several fields of the one row, read together.
  std::vector<Wartosc> pola(const std::vector<std::string>& nazwy);
  // Writes one field; false when the row is in use on another workstation.
  bool zapisz(std::string_view nazwa, const Wartosc& w);
  // Writes several fields under one lock: all or nothing.
  bool zapisz(const std::vector<std::pair<std::string, Wartosc>>& pola);
};

// Program options of this installation, kept in Opcje.ini in the program
// folder. Every declared option (OpcjeProgramu) is a member by its name, of
// its type; assigning one saves it; another name is refused.
class Opcje : public Obiekt {
 public:
  explicit Opcje(std::filesystem::path plik);
  Wartosc wyslij(std::string_view metoda, Argumenty args = {}) override;
  // A declared option (or its assignment): one the file does not set answers its default.
  bool rozumie(std::string_view metoda) const override;
  Wartosc pobierz(std::string_view nazwa) const;
  void ustaw(std::string_view nazwa, const Wartosc& w);

 private:
  IniFile ini_;
};

// Publishes the program options (Opcje, from Opcje.ini in KatalogProgramu)
// when they are not yet: before a company is opened, whose storage waits for
// other workstations as long as they say.
void UzyjOpcjiProgramu();
// Publishes oFirma, oUstawieniaFirmy and Opcje for the opened company, the
// variables Ryczalt and WVat of its current year, and makes the company's
// rate table the store of exchange rates.
void OtworzObiektyFirmy();
// After the company's data changed: oFirma reads its rows again and the
// variables of the year (Ryczalt, WVat, Vat_KW, Ryczalt_KW) follow them.
void OdswiezZmienneFirmy();
// The year's FIRMA row and the USTAW row written together: both rows are
// locked before either is written, so a row in use on another workstation
// leaves both as they were (false).
bool ZapiszDaneFirmy(const std::vector<std::pair<std::string, Wartosc>>& firma,
                     const std::vector<std::pair<std::string, Wartosc>>& ustawienia, int rok = 0);
std::shared_ptr<FirmaHosta> BiezacaFirma();

// What the open company keeps in the accounting year: the menus show, the
// windows offer and the actions do only that. Without an open company every
// answer is yes (nothing is hidden from a caller that has none).
namespace ZakresFirmy {
// VAT registers: a VAT payer, or registers kept all the same (rejestryVatBezPodatnika).
bool vat();
// VAT registers kept by a company that pays no VAT: the host's own flag
// (RejestryNVat), which no company data sets. Its one reader; the books'
// settings ask it here.
bool rejestryVatBezPodatnika();
// A VAT payer in the year: one outside VAT (podmiotowo zwolniony, art. 113
// ustawy o VAT) issues its invoices without the tax.
bool podatnikVat();
// The revenue-and-expense book: kept, or returned to from the lump sum.
bool ksiega();
// The lump-sum register.
bool ryczalt();
// The lump sum and no book: no tax costs at all (a company of neither keeps its cost fields).
bool ryczaltBezKsiegi();
// A rural housewives' circle keeping the book (KGW): its revenue and cost statement.
bool koloGospodynWiejskich();
}  // namespace ZakresFirmy
// The USTAW field of a month's start number in the lump-sum register (NUM_M01…NUM_M12).
std::string PoleNumeracjiMiesiaca(int miesiac);
std::shared_ptr<UstawieniaFirmy> BiezaceUstawieniaFirmy();
