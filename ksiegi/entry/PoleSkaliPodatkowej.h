#pragma once
// One year's progressive income-tax scale (art. 27 ust. 1 ustawy o podatku
// dochodowym od osób fizycznych): brackets, rates, the tax-free and the
// tax-reducing amount, with each bracket's formula shown beside it.
#include <array>
#include <filesystem>

#include "platform/Rdzen.h"

class PoleSkaliPodatkowej : public PanelSkalowalny {
 public:
  PoleSkaliPodatkowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;

  // The year whose scale is shown; the accounting year unless the creator says otherwise.
  BlokPtr bRok;
  int rok() const;
  int iloscStawek() const;

  void WypelnijPola();
  bool SaZmiany() const;
  void ZapiszZmiany();
  bool PolaWypelnione();
  void pobierz();
  void Obliczenia(int pole = 0);
  void zmianaIlosciStawek();
  static std::string formatuj(const Liczba& kwota);

  // The statutory scales by year: records of {name, value} pairs.
  static Wartosc daneRoczne();
  static std::filesystem::path plikDanychRocznych();
  // The tax-reducing amount: the tax at the first rate on the tax-free amount.
  static Liczba obliczKwoteZmniejszajacaPodatek(int rok, const Liczba& wolna, const Liczba& stawka);

  // Pole[1..23] as the group numbers its widgets (element 0 unused). Each
  // of the four brackets takes five slots in a row, "Od", "do", "Stawka",
  // "Kwota wolna" and its tax ("Podatek"), bracket k's from 5k-3.
  enum Slot : int {
    KwotaWolnaOdPodatku = 1,
    Od1 = 2, Do1 = 3, Stawka1 = 4, KwotaWolna1 = 5, Podatek1 = 6,
    Od2 = 7, Do2 = 8, Stawka2 = 9, KwotaWolna2 = 10, Podatek2 = 11,
    Od3 = 12, Do3 = 13, Stawka3 = 14, KwotaWolna3 = 15, Podatek3 = 16,
    Od4 = 17, Do4 = 18, Stawka4 = 19, KwotaWolna4 = 20, Podatek4 = 21,
    LiczbaProgow = 22,
    KwotaZmniejszajacaPodatek = 23,
  };
  // Bracket k's slot of the field that is `pierwszy` in the first bracket (Od1 … Podatek1).
  static constexpr int slotProgu(Slot pierwszy, int k) { return pierwszy + 5 * (k - 1); }
  // The help topics; a bracket's upper bound, rate and check box each have their own.
  enum Pomoc : int {
    PomocKwot = 70,  // the tax-free and the tax-reducing amount
    PomocLiczbyProgow = 77,
    PomocDo1 = 68, PomocStawki1 = 69, PomocKwotyWolnej1 = 1822,
    PomocDo2 = 71, PomocStawki2 = 72, PomocKwotyWolnej2 = 1823,
    PomocDo3 = 73, PomocStawki3 = 74, PomocKwotyWolnej3 = 1824,
    PomocDo4 = 75, PomocStawki4 = 76, PomocKwotyWolnej4 = 1825,
  };
  std::array<std::shared_ptr<Pole>, 24> Pole_;

 private:
  Liczba liczba(int i) const { return Pole_[i]->PobierzDana().liczbaLub(0); }
  bool zaznaczone(int i) const { return Pole_[i]->PobierzDana().logicznaLub(false); }
  // Sets the widget that stands for a record field, as filling does.
  void ustawPole(const std::string& nazwa, const Wartosc& w);
};
