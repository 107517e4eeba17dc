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
  const size_t n = kolumny_ ? kolumny_->size() : nazwy_.size();
  const size_t od = wartosci_.size();
  for (size_t j = 0; j < n; ++j) wartosci_.push_back(r.kolumna(static_cast<int>(j)));
  const int64_t id = wartosci_[od + static_cast<size_t>(pozycje_[static_cast<size_t>(id_)])].liczba().calkowita();
  // Every batch starts empty (wyczysc) and is one query's result, whose rows
  // have IDs of their own: no row stored before has this one's ID, and a
  // page of a thousand rows is not searched again for every row it adds.
  wiersze_.push_back({id, od, kolumny_});
  ++ile_;
}

size_t WierszeNaprzod::znajdz(int64_t id) const {
  const size_t n = wiersze_.size();
  for (size_t k = nastepny_; k < n; ++k)
    if (wiersze_[k].id == id && !wiersze_[k].wziety) return k;
  for (size_t k = 0; k < nastepny_ && k < n; ++k)
    if (wiersze_[k].id == id && !wiersze_[k].wziety) return k;
  return kBrak;
}

bool WierszeNaprzod::wez(int64_t id, std::vector<Wartosc>& w, std::vector<char>& brak) {
  const size_t k = znajdz(id);
  if (k == kBrak) return false;
  Wiersz& x = wiersze_[k];
  Wartosc* v = wartosci_.data() + x.od;
  if (x.kolumny) {
    w.resize(nazwy_.size());
    brak.assign(nazwy_.size(), 1);
    const std::vector<int>& kol = *x.kolumny;
    for (size_t j = 0; j < kol.size(); ++j) {
      w[static_cast<size_t>(kol[j])] = std::move(v[j]);
      brak[static_cast<size_t>(kol[j])] = 0;
    }
  } else {
    w.resize(nazwy_.size());
    for (size_t j = 0; j < nazwy_.size(); ++j) w[j] = std::move(v[j]);
    brak.assign(w.size(), 0);
  }
  x.wziety = true;
  --ile_;
  nastepny_ = k + 1;
  return true;
}
