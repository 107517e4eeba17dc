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

  // Pole[1..23] as the group numbers its widgets (element 0 unused).
  std::array<std::shared_ptr<Pole>, 24> Pole_;

 private:
  Liczba liczba(int i) const { return Pole_[i]->PobierzDana().liczbaLub(0); }
  bool zaznaczone(int i) const { return Pole_[i]->PobierzDana().logicznaLub(false); }
  // Sets the widget that stands for a record field, as filling does.
  void ustawPole(const std::string& nazwa, const Wartosc& w);
};
