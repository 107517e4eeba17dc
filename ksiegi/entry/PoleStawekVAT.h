#pragma once
// The entry editor's VAT amounts panel: one row per VAT rate offered for the
// document, the totals line, and the marking of the amounts the JPK_VAT file
// needs. The editor drives it through the code blocks it hands over.
#include <filesystem>
#include <optional>
#include <vector>

#include "PolaRekordu.h"
#include "PozycjeStawkiVAT.h"

// One rate entry the rows are built from (a list of 2, 3, 4 or 6 elements).
// Besides the rate slots an entry may stand for a row that is no rate; its
// code says which, and the panel builds that row's own class.
struct WpisStawkiVAT {
  static constexpr int KursEuro = -97;       // the EUR rate of an OSS document
  static constexpr int BrakKoduKraju = -98;  // no rates known for the partner's country
  static constexpr int BezOdliczen = StawkiVAT::BezOdliczen;
  int dlugosc = 2;
  int kod = 0;
  Liczba stawka;  // in percent
  std::string opis, poleNetto, poleVat;
  std::optional<Liczba> ulamek;  // the fixed rate of a country entry
  friend bool operator==(const WpisStawkiVAT&, const WpisStawkiVAT&) = default;
};

class PoleStawekVAT : public PanelSkalowalny {
 public:
  PoleStawekVAT(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, BlokPtr bData, BlokPtr bWaluta);

  // ---- the owner's blocks and flags
  BlokPtr bSumuj, bTypTransakcji, bKraj, bPodglad;
  bool lSprzedaz = true, lZakup = true;
  int skrotKlawiszowyPanelu = 0;
  RekordPanelu rekordWpisu;

  // ---- rows and totals
  void UtworzStawkiVAT();
  void Sumuj();
  void Zeruj();
  void WypelnijPola();
  bool SaZmiany() const;
  void ZapiszZmiany();
  bool Wypelnione() const;
  bool WpiszKwoty(std::optional<std::vector<std::vector<Wartosc>>> kwoty = std::nullopt);
  void WlaczeniePol(int rodzaj);
  void Disable();
  bool wlaczony() const;
  void SetInputFocus();
  Wartosc pobierz(const std::string& nazwa) const;
  int scroll();
  void ensureVisible(Kontrolka& k);
  void pokazOdliczenia(std::optional<bool> pokaz, const Wartosc& edytor);
  void pokazOdliczeniaWlacz();
  bool okresPrzejsciowy() const { return lOkresPrzejsciowy_; }
  void ustawOkresPrzejsciowy(bool tak);
  Liczba RazemNetto() const { return aPole[SumaNetto]->PobierzDana().liczbaLub(0); }
  Liczba RazemVat() const { return aPole[SumaVat]->PobierzDana().liczbaLub(0); }
  Liczba RazemBrutto() const { return aPole[SumaBrutto]->PobierzDana().liczbaLub(0); }
  // Amount entries {code, net, VAT}.
  void Kwoty(std::vector<std::vector<Wartosc>> k) { aKwoty_ = std::move(k); }
  const std::vector<std::vector<Wartosc>>& Kwoty() const { return aKwoty_; }
  void UstawNetto(int kod, const Liczba& kwota);
  void UstawBrutto(int kod, const Liczba& kwota);
  Liczba PobierzNetto(std::optional<int> kod = std::nullopt) const;
  Liczba PobierzBrutto(std::optional<int> kod = std::nullopt) const;
  // facts: {{key, value}, ...}; false when there is no decision table.
  bool podswietlIstotnePola(const Wartosc& fakty);

  const std::vector<std::shared_ptr<PozycjaStawki>>& PozycjaStawkiVAT() const { return aPozycjaStawkiVAT_; }
  const std::vector<WpisStawkiVAT>& wpisy() const { return aVAT_; }
  // The slots of the totals' line ("RAZEM") in aPole.
  enum Slot : int { SumaNetto = 0, SumaVat = 1, SumaBrutto = 2 };
  // The help topics of the totals: net, VAT and gross are 23, 24 and 25.
  enum Pomoc : int { PomocSum = 23 };
  std::array<std::shared_ptr<PoleLiczby>, 3> aPole;
  std::shared_ptr<ProstyPrzycisk> oPrzycisk;
  std::shared_ptr<PanelSkalowalny> oStatic, oScrollArea;
  std::shared_ptr<PasekPrzewijaniaSkalowalny> oScroll;

  // The decision-table file of an accounting year, and the table in force.
  static std::string plikTablicyJPK(int rok);
  static std::filesystem::path katalogRdzenia();
  static const DecisionMatrix* tablicaJPK();

 private:
  std::vector<WpisStawkiVAT> wpisyDokumentu(bool& przejsciowy) const;
  void sumy(bool zapamietaj);
  std::vector<std::shared_ptr<PozycjaStawki>> aPozycjaStawkiVAT_;
  std::vector<WpisStawkiVAT> aVAT_;
  bool pierwszaBudowa_ = true;
  BlokPtr bData_, bWaluta_;
  bool lOkresPrzejsciowy_ = false;
  bool lPokazOdliczenia_ = false;
  std::vector<std::vector<Wartosc>> aKwoty_;
};

// Whether a transaction type keeps the document's values in a foreign currency.
bool WartosciDokumentuZapisaneWWalucieObcej(int typ);
