#include "WierszeNaprzod.h"

#include <algorithm>

#include "SQLWartosci.h"

std::shared_ptr<const WierszeNaprzod::Kolumny> WierszeNaprzod::kolumny(const std::vector<std::string>& nazwy) {
  auto k = std::make_shared<Kolumny>();
  k->id = static_cast<int>(std::find(nazwy.begin(), nazwy.end(), "ID") - nazwy.begin());
  k->sql.reserve(nazwy.size());
  for (size_t i = 0; i < nazwy.size(); ++i) {
    k->sql.push_back(KolumnaSQL(nazwy[i]));
    k->wszystkie += (i ? ", " : "") + k->sql.back();
  }
  return k;
}

WierszeNaprzod::WierszeNaprzod(std::shared_ptr<const Kolumny> kolumny)
    : k_(std::move(kolumny)), pol_(k_->sql.size()), id_(k_->id), uzywane_(pol_, 0) {
  wszystkieKolumny();
}

void WierszeNaprzod::zarezerwuj(size_t wierszy) {
  wiersze_.reserve(wiersze_.size() + wierszy);
  // The engine of the last batch reads this one too.
  if (odczyt_) surowe_.reserve(surowe_.size() + wierszy * szerokosc_);
}

const std::string& WierszeNaprzod::lista(const std::vector<int>& zawsze) {
  // Rows are read whole until the walk has asked for a field: nothing is known yet of what it reads.
  if (!uczony_) {
    wszystkieKolumny();
    return k_->wszystkie;
  }
  if (!zmiana_ && zawsze == zawsze_) return szerokosc_ < pol_ ? lista_ : k_->wszystkie;
  zmiana_ = false;
  zawsze_ = zawsze;
  std::vector<char> czy = uzywane_;
  czy[static_cast<size_t>(id_)] = 1;
  for (int i : zawsze) czy[static_cast<size_t>(i)] = 1;
  std::vector<int> k;
  for (size_t i = 0; i < czy.size(); ++i)
    if (czy[i]) k.push_back(static_cast<int>(i));
  if (k.size() == pol_) {
    wszystkieKolumny();
    return k_->wszystkie;
  }
  lista_.clear();
  pozycje_.assign(pol_, -1);
  for (size_t j = 0; j < k.size(); ++j) {
    lista_ += (j ? ", " : "") + k_->sql[static_cast<size_t>(k[j])];
    pozycje_[static_cast<size_t>(k[j])] = static_cast<int>(j);
  }
  szerokosc_ = k.size();
  return lista_;
}

void WierszeNaprzod::wszystkieKolumny() {
  szerokosc_ = pol_;
  pozycje_.resize(pol_);
  for (size_t i = 0; i < pozycje_.size(); ++i) pozycje_[i] = static_cast<int>(i);
}

void WierszeNaprzod::przechowaj(const WynikSQL& r) {
  // Every row of a batch comes from one result: its engine is asked once.
  if (wiersze_.empty()) odczyt_ = dynamic_cast<const OdczytSurowy*>(&r);
  const size_t od = odczyt_ ? surowe_.size() : gotowe_.size();
  if (odczyt_) {
    odczyt_->dopiszSurowe(static_cast<int>(szerokosc_), surowe_, teksty_);
  } else {
    for (size_t j = 0; j < szerokosc_; ++j) gotowe_.push_back(r.kolumna(static_cast<int>(j)));
  }
  const int64_t id = wartosc(od + static_cast<size_t>(pozycje_[static_cast<size_t>(id_)])).liczba().calkowita();
  // Every batch starts empty (wyczysc) and is one query's result, whose rows
  // have IDs of their own: no row stored before has this one's ID, and a
  // page of a thousand rows is not searched again for every row it adds.
  wiersze_.push_back({id, od});
  ++ile_;
}

Wartosc WierszeNaprzod::wartosc(size_t k) const {
  if (!odczyt_) return gotowe_[k];
  const WartoscSurowa& s = surowe_[k];
  switch (s.rodzaj) {
    case WartoscSurowa::Nil: return Wartosc();
    case WartoscSurowa::Calkowita: return Wartosc(static_cast<long long>(s.v));
    case WartoscSurowa::Ulamek: return Wartosc(Liczba::z(std::string_view(teksty_.data() + s.v, s.dlugosc)));
    default: return Wartosc(std::string(teksty_.data() + s.v, s.dlugosc));
  }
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
  w.resize(pol_);
  brak.assign(pol_, 1);
  wiersze_[k].wziety = true;
  wziety_ = k;
  --ile_;
  nastepny_ = k + 1;
  return true;
}

bool WierszeNaprzod::poleSurowe(const PoleTabeli& f, int64_t id, int i, PoleSurowe& p) {
  const WartoscSurowa* s = surowa(id, i);
  if (!s || !ZSQLSurowe(f, *s, tekst(*s), p)) return false;
  uzyto(i);
  return true;
}

bool WierszeNaprzod::tekstSurowy(const PoleTabeli& f, int64_t id, int i, std::string_view& t) {
  const WartoscSurowa* s = surowa(id, i);
  if (!s) return false;
  t = TekstZSQLSurowy(f, *s, tekst(*s));
  uzyto(i);
  return true;
}
