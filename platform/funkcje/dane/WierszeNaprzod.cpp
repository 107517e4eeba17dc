#include "WierszeNaprzod.h"

#include <algorithm>

#include "SQLWartosci.h"

WierszeNaprzod::WierszeNaprzod(std::vector<std::string> kolumny)
    : nazwy_(std::move(kolumny)), id_(static_cast<int>(std::find(nazwy_.begin(), nazwy_.end(), "ID") - nazwy_.begin())), uzywane_(nazwy_.size(), 0) {
  for (size_t i = 0; i < nazwy_.size(); ++i) wszystkie_ += (i ? ", " : "") + KolumnaSQL(nazwy_[i]);
}

const std::string& WierszeNaprzod::lista(const std::vector<int>& zawsze) {
  // Rows are read whole until the walk has asked for a field: nothing is known yet of what it reads.
  if (!uczony_) {
    kolumny_.reset();
    return wszystkie_;
  }
  if (!zmiana_ && zawsze == zawsze_) return kolumny_ ? lista_ : wszystkie_;
  zmiana_ = false;
  zawsze_ = zawsze;
  std::vector<char> czy = uzywane_;
  czy[static_cast<size_t>(id_)] = 1;
  for (int i : zawsze) czy[static_cast<size_t>(i)] = 1;
  auto k = std::make_shared<std::vector<int>>();
  for (size_t i = 0; i < czy.size(); ++i)
    if (czy[i]) k->push_back(static_cast<int>(i));
  if (k->size() == nazwy_.size()) {
    kolumny_.reset();
    return wszystkie_;
  }
  lista_.clear();
  for (size_t j = 0; j < k->size(); ++j) lista_ += (j ? ", " : "") + KolumnaSQL(nazwy_[static_cast<size_t>((*k)[j])]);
  kolumny_ = std::move(k);
  return lista_;
}

const std::vector<Wartosc>& WierszeNaprzod::przechowaj(const WynikSQL& r) {
  Wiersz x;
  x.w.resize(nazwy_.size());
  if (kolumny_) {
    const std::vector<int>& k = *kolumny_;
    for (size_t j = 0; j < k.size(); ++j) x.w[static_cast<size_t>(k[j])] = r.kolumna(static_cast<int>(j));
    x.kolumny = kolumny_;
  } else {
    for (size_t i = 0; i < x.w.size(); ++i) x.w[i] = r.kolumna(static_cast<int>(i));
  }
  int64_t id = x.w[static_cast<size_t>(id_)].liczba().calkowita();
  auto [it, nowy] = w_.insert_or_assign(id, std::move(x));
  return it->second.w;
}

bool WierszeNaprzod::wez(int64_t id, std::vector<Wartosc>& w, std::vector<char>& brak) {
  auto it = w_.find(id);
  if (it == w_.end()) return false;
  w = std::move(it->second.w);
  if (it->second.kolumny) {
    brak.assign(w.size(), 1);
    for (int i : *it->second.kolumny) brak[static_cast<size_t>(i)] = 0;
  } else {
    brak.assign(w.size(), 0);
  }
  w_.erase(it);
  return true;
}
