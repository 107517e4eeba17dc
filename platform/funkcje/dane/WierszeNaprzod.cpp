#include "WierszeNaprzod.h"

#include <algorithm>

#include "SQLWartosci.h"

WierszeNaprzod::WierszeNaprzod(std::vector<std::string> kolumny)
    : nazwy_(std::move(kolumny)), id_(static_cast<int>(std::find(nazwy_.begin(), nazwy_.end(), "ID") - nazwy_.begin())), uzywane_(nazwy_.size(), 0) {
  for (size_t i = 0; i < nazwy_.size(); ++i) wszystkie_ += (i ? ", " : "") + KolumnaSQL(nazwy_[i]);
  wszystkieKolumny();
}

const std::string& WierszeNaprzod::lista(const std::vector<int>& zawsze) {
  // Rows are read whole until the walk has asked for a field: nothing is known yet of what it reads.
  if (!uczony_) {
    wszystkieKolumny();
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
    wszystkieKolumny();
    return wszystkie_;
  }
  lista_.clear();
  pozycje_.assign(nazwy_.size(), -1);
  for (size_t j = 0; j < k->size(); ++j) {
    lista_ += (j ? ", " : "") + KolumnaSQL(nazwy_[static_cast<size_t>((*k)[j])]);
    pozycje_[static_cast<size_t>((*k)[j])] = static_cast<int>(j);
  }
  kolumny_ = std::move(k);
  return lista_;
}

void WierszeNaprzod::wszystkieKolumny() {
  kolumny_.reset();
  pozycje_.resize(nazwy_.size());
  for (size_t i = 0; i < pozycje_.size(); ++i) pozycje_[i] = static_cast<int>(i);
}

void WierszeNaprzod::przechowaj(const WynikSQL& r) {
  Wiersz x;
  size_t n = kolumny_ ? kolumny_->size() : nazwy_.size();
  x.w.reserve(n);
  for (size_t j = 0; j < n; ++j) x.w.push_back(r.kolumna(static_cast<int>(j)));
  x.kolumny = kolumny_;
  int64_t id = x.w[static_cast<size_t>(pozycje_[static_cast<size_t>(id_)])].liczba().calkowita();
  auto [it, nowy] = w_.insert_or_assign(id, std::move(x));
  ostatni_ = &it->second;
}

bool WierszeNaprzod::wez(int64_t id, std::vector<Wartosc>& w, std::vector<char>& brak) {
  auto it = w_.find(id);
  if (it == w_.end()) return false;
  Wiersz& x = it->second;
  if (x.kolumny) {
    w.resize(nazwy_.size());
    brak.assign(nazwy_.size(), 1);
    const std::vector<int>& k = *x.kolumny;
    for (size_t j = 0; j < k.size(); ++j) {
      w[static_cast<size_t>(k[j])] = std::move(x.w[j]);
      brak[static_cast<size_t>(k[j])] = 0;
    }
  } else {
    w = std::move(x.w);
    brak.assign(w.size(), 0);
  }
  if (ostatni_ == &x) ostatni_ = nullptr;
  w_.erase(it);
  return true;
}
