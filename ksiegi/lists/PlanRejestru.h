#pragma once
// "Rejestry VAT": the VAT register of the accounting year (sales and
// purchases together) narrowed by a filter to a month, a quarter, registers,
// a partner, accounts and the like; one net and one VAT column per rate in
// force in the chosen month; the sums of the rows shown by register and kind
// of supply, with the input VAT not deducted because of exempt sales, which
// can be posted as a cost.
#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "PlanDokumentu.h"
#include "ksiegi/registers/SumyEwidencjiVat.h"
#include "ksiegi/registers/SumyRejestruVat.h"

// The sums by rate of both registers as the list and its printout show
// them: a row per rate {rate, sales net, output VAT, "", purchases net, input
// VAT, "", ""}, then "Razem" with the purchases without deduction and the gross.
Wartosc TabelaSumStawek(const SumyStawekRejestrow& s, const Data& dzien);
// The captions of the table's columns, lines joined by a carriage return.
std::vector<std::string> NaglowkiSumStawek();
// {the captions, the table} for the registers' printout; of one register
// {captions, a row per rate {rate, net, VAT, "", ""} and "Razem" {net, VAT,
// without deduction, gross}, true}.
Wartosc SumyStawekDoDruku(const SumyStawekRejestrow& s, const Data& dzien);
Wartosc SumaStawekDoDruku(const SumaStawekVat& s, const Data& dzien);

// The VAT registers filter's criteria, by their index in Zaznacznik and
// Filtr; the condition's placeholders and the dialog count them from 1.
// Outside the window class, whose base list's slots share some names.
struct KryteriumRejestru {
  enum Indeks : int {
    MiesiacVat = 0,
    KwartalVat = 1,
    RejestrVat = 2,
    Korekta = 3,
    RejestrVat2 = 4,  // "lub": a second and a third register
    RejestrVat3 = 5,
    Kontrahent = 6,
    Transakcja = 7,
    ZlyDlug = 8,
    KontoKsiegowe = 9,
    FormatKonta = 10,
    OznaczenieDokumentu = 11,
    KontoKsiegowe2 = 12,  // "lub": a second and a third account
    KontoKsiegowe3 = 13,
  };
};

class PlanRejestru : public PlanDokumentu {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocPodglad = 240;
  static constexpr int kPomocDrukuj = 241;
  static constexpr int kPomocFiltry = 242;
  static constexpr int kPomocSuma = 243;
  static constexpr int kPomocStruktura = 244;
  static constexpr int kPomocEwidencja = 1536;

  explicit PlanRejestru(Kontrolka* wlasciciel = nullptr);
  // Builds the window; with `pokaz` shows it with the register of the year.
  bool init(bool pokaz = true);

  std::array<Wartosc, 14> Filtr;
  std::array<bool, 15> Zaznacznik{};
  int nIloscKolumn = 0;
  std::vector<std::pair<int, Liczba>> aStawkiVAT;
  // The company's switches of the rows' net sums (net outside VAT, exempt net),
  // read when the columns are made and on each rebuild, never per cell.
  bool nettoNiePodlegaVat = false, nettoZwolnioneVat = false;
  void wczytajOpcjeSum();
  bool lFiltrKwartaly = false;
  std::shared_ptr<Ramka> Pasek;
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> aPrzyciskKwartal{}, aPrzyciskMiesiac{};
  std::string cTyp;

  bool potrzebnyWiekszyPasek() const;
  void utworzPasek(bool kwartaly = true, bool zawszeKwartaly = false);
  void drawingAreaResize(Rozmiar r) override;
  // The period bar stands above the pane.
  int nadZbiornikiem() const override { return Pasek ? Pasek->currentSize().wys + 5 : 0; }

  // ---- the filter
  // The dialog "Wybierz filtr"; `okno` holds it while it is open.
  void UstawFiltr();
  std::shared_ptr<OknoModalne> oknoFiltru;
  // Remembers the criteria given (none: those remembered) and applies them.
  void AktualizujFiltr(std::optional<std::array<bool, 14>> zaznaczone = std::nullopt,
                       std::optional<std::array<Wartosc, 14>> wartosci = std::nullopt);
  // The record filter of the remembered criteria: outside values only as literals.
  std::string wyrazenieFiltru() const;
  // The rows every VAT register list shows: those marked for the JPK_VAT
  // file, or without the marking those of a register (distance sales aside).
  static std::string warunekPodstawowy();
  // The partner card's full name and address for the selected area's NAZWA_SKR (hidden columns, shown at will).
  static Wartosc nazwaKontrahenta();
  static Wartosc adresKontrahenta();
  // Kod, NIP, the partner (with its hidden name and address) and the extra information, in this order.
  void kolumnyKontrahenta();
  // A month (with `kwartal`, its quarter) for the period bar; none rebuilds the register.
  // The register lists by kind rebuild their own register here.
  virtual void filtruj(std::optional<int> miesiac, bool kwartal = true);
  using PlanDokumentu::filtruj;
  void przebuduj() override { filtruj(std::nullopt); }

  // ---- columns, sums, posting
  void UtworzStawkiVAT();
  // The period the filter shows: "od 01.03.2025 do 31.03.2025" for a month or
  // a quarter, the whole year without either.
  std::string okres() const;
  std::pair<Data, Data> zakresOkresu() const;
  // Under the list of both registers: its rows summed by rate, sales and
  // purchases apart (none in a list of one register, whose footer sums it).
  std::shared_ptr<Przegladarka> oSumy;
  SumyStawekRejestrow aSumyStawek;  // what the pane shows
  void odswiezSumy();
  // The totals of the rows the list shows (what its footer and printout show);
  // `opcjeEuro`: the choices of the net of the rows turned into euro.
  SumyEwidencjiVat sumyListy(const OpcjeSumyVAT& opcjeEuro = {});
  std::map<std::tuple<uint64_t, bool, bool, bool, bool>, SumyEwidencjiVat> sumyListy_;
  // The choices of the net and gross columns: the company's switches, the
  // amount without deduction apart.
  OpcjeSumyVAT opcjeSum() const;
  // The sums window "Sumy"; nullptr when the list shows no row.
  std::shared_ptr<OknoModalne> Zestawienie();
  std::shared_ptr<OknoModalne> oknoSum;
  virtual void Drukuj();
  std::string drukuj() override;
  void KsiegujMenu(Kontrolka* przycisk, const Liczba& kwota);
  // The entry editor filled with the cost document of the VAT not deducted.
  ObiektPtr Ksieguj(const Liczba& kwota, bool zDowodem);
  void Edytuj();
  void Usun();
  Wartosc jpk();

 protected:
  void dodajKolumny();
  void dodajPrzyciski();
};
