#pragma once
// The list windows of the registers built for a month of the accounting
// year (or a range of dates): the bad-debt relief of the book and of the
// lump-sum register, and the invoices settled by the cash method. Each
// builds its register again at every filter and shows it with a month bar;
// preview, edit and delete act on the row's source document.
#include <array>

#include "PlanDokumentuZaksiegowanego.h"

class PlanRejestruMiesiecznego : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocEwidencja = 1536;
  static constexpr int kPomocMiesiac = 195;
  static constexpr int kPomocPodglad = 196;
  static constexpr int kPomocDrukuj = 600;
  static constexpr int kPomocMiesiacKasowy = 277;
  static constexpr int kPomocPodgladKasowy = 278;
  static constexpr int kPomocDrukujKasowy = 241;

  using PlanDokumentuZaksiegowanego::PlanDokumentuZaksiegowanego;

  // A month number, {first day, last day}, a month button, or nothing (the
  // filter in force; without one, `domyslny()`).
  void Filtruj(const Wartosc& filtr = {});
  void przebuduj() override { Filtruj(); }
  void drawingAreaResize(Rozmiar r) override;
  // The framework's printout of the list as it shows.
  std::string drukuj() override;

  Wartosc UstawionyFiltr;
  std::shared_ptr<Ramka> Pasek;
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> aPrzyciskMiesiac{};

 protected:
  // Builds the window with its browser over `tabela`, the bar and the
  // buttons; shows it and filters the accounting month when `pokaz`.
  bool zbuduj(const std::string& tytul, const std::string& tabela, int wierszeNaglowka, int pomocMiesiaca, bool pokaz);
  void tworzPrzegladarke() override;
  virtual void dodajKolumny() = 0;
  virtual void dodajPrzyciski() = 0;
  // Builds the register of the range and gives its work area.
  virtual int zbudujRejestr(const Data& od, const Data& doDnia) = 0;
  // The title before the month's or the range's name.
  virtual std::string przedrostekTytulu(bool miesiac) const = 0;
  // The filter used when none was ever set: none (nothing happens) or a month.
  virtual Wartosc domyslny() const { return Wartosc(); }
  void przyciskiPodstawowe(int pomocPodgladu, int pomocDrukuj);
  void przyciskEwidencji();
  int wierszeNaglowka_ = 4;
};

// "Ulga na złe długi w podatku dochodowym": the relief entries of the book.
class PlanUlgiNaZleDlugi : public PlanRejestruMiesiecznego {
 public:
  using PlanRejestruMiesiecznego::PlanRejestruMiesiecznego;
  bool init(bool pokaz = true);

 protected:
  void dodajKolumny() override;
  void dodajPrzyciski() override;
  int zbudujRejestr(const Data& od, const Data& doDnia) override;
  std::string przedrostekTytulu(bool) const override { return "Ulga na złe długi w podatku dochodowym "; }
};

// "Ulga na złe długi w ewidencji przychodów": the relief entries of the lump-sum register.
class PlanUlgiNaZleDlugiRyczalt : public PlanUlgiNaZleDlugi {
 public:
  using PlanUlgiNaZleDlugi::PlanUlgiNaZleDlugi;
  bool init(bool pokaz = true);

 protected:
  void dodajKolumny() override;
  int zbudujRejestr(const Data& od, const Data& doDnia) override;
  std::string przedrostekTytulu(bool) const override { return "Ulga na złe długi w ewidencji przychodów "; }
};

// "Ewidencja faktur dokumentujących przychody rozliczane metodą kasową".
class PlanKasowyPIT : public PlanRejestruMiesiecznego {
 public:
  using PlanRejestruMiesiecznego::PlanRejestruMiesiecznego;
  bool init(bool pokaz = true);
  void Inne(Kontrolka* przycisk);
  void NiestandardowyZakres();
  std::shared_ptr<OknoModalne> oknoZakresu;  // the range dialog while it is open

 protected:
  void dodajKolumny() override;
  void dodajPrzyciski() override;
  int zbudujRejestr(const Data& od, const Data& doDnia) override;
  std::string przedrostekTytulu(bool miesiac) const override;
  Wartosc domyslny() const override { return Wartosc(1); }
};
