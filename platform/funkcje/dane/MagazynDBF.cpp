// DBF storage: the company's own tables in its folder, the tables of each
// accounting year in the year folder (KatalogKorzenia/<year>/NAME.dbf).
// Each file is opened once per process and shared by the work areas, so
// that their locks are the process's locks.
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "../../runtime/Blad.h"
#include "../../runtime/Tekst.h"
#include "../../runtime/Zegar.h"
#include "../dbf/PlikDBF.h"
#include "Magazyn.h"

namespace fs = std::filesystem;

namespace {
std::vector<PoleDBF> polaDBF(const DefinicjaTabeli& d) {
  std::vector<PoleDBF> w;
  for (const auto& p : d.pola) w.push_back({p.nazwa, p.typ, p.dlugosc, p.miejsca});
  return w;
}

class TabelaDBF : public TabelaFizyczna {
 public:
  TabelaDBF(DefinicjaTabeli d, int rok, std::shared_ptr<PlikDBF> plik) : TabelaFizyczna(std::move(d), rok), plik_(std::move(plik)) {
    for (const auto& p : def_.pola) mapa_.push_back(plik_->indeksPola(p.nazwa));
    id_ = def_.indeksPola("ID");
  }

  std::vector<int64_t> rekordy(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&) override {
    uint32_t n = plik_->liczbaRekordow();
    std::vector<int64_t> w;
    w.reserve(n);
    for (uint32_t i = 1; i <= n; ++i)
      if (!plik_->usuniety(i)) w.push_back(i);
    return w;
  }

  std::vector<Wartosc> czytaj(int64_t nr) override {
    bool usuniety = false;
    std::vector<Wartosc> z = plik_->czytaj(numer(nr), &usuniety);
    std::vector<Wartosc> w(def_.pola.size());
    for (size_t i = 0; i < w.size(); ++i) w[i] = mapa_[i] >= 0 ? z[static_cast<size_t>(mapa_[i])] : PustaWartosc(def_.pola[i]);
    if (id_ >= 0) w[static_cast<size_t>(id_)] = Wartosc(static_cast<long long>(nr));
    return w;
  }

  Wartosc czytajPole(int64_t nr, int i) override {
    if (i == id_) return Wartosc(static_cast<long long>(nr));
    int k = mapa_[static_cast<size_t>(i)];
    return k >= 0 ? plik_->czytajPole(numer(nr), k) : PustaWartosc(def_.pola[static_cast<size_t>(i)]);
  }

  void zapisz(int64_t nr, const std::vector<Wartosc>& w, const std::vector<int>& zm) override {
    if (zm.empty()) return;
    if (zm.size() == 1) {
      int k = mapa_[static_cast<size_t>(zm[0])];
      if (k >= 0 && zm[0] != id_) plik_->zapiszPole(numer(nr), k, w[static_cast<size_t>(zm[0])]);
      return;
    }
    // The whole record in one write: all fields or none.
    std::vector<Wartosc> z = plik_->czytaj(numer(nr));
    for (int i : zm) {
      int k = mapa_[static_cast<size_t>(i)];
      if (k >= 0 && i != id_) z[static_cast<size_t>(k)] = w[static_cast<size_t>(i)];
    }
    plik_->zapisz(numer(nr), z);
  }

  int64_t dopisz(std::vector<Wartosc> w) override {
    std::vector<Wartosc> z(plik_->pola().size());
    for (size_t i = 0; i < w.size(); ++i)
      if (mapa_[i] >= 0) z[static_cast<size_t>(mapa_[i])] = w[i];
    if (id_ >= 0 && mapa_[static_cast<size_t>(id_)] >= 0) z[static_cast<size_t>(mapa_[static_cast<size_t>(id_)])] = Wartosc();
    uint32_t nr = plik_->dopisz(z);
    // ID mirrors the record number, so that queries and orders see the same identity on both storages.
    if (id_ >= 0 && mapa_[static_cast<size_t>(id_)] >= 0) plik_->zapiszPole(nr, mapa_[static_cast<size_t>(id_)], Wartosc(static_cast<long long>(nr)));
    return nr;
  }

  void usun(int64_t nr) override { plik_->oznaczUsuniety(numer(nr), true); }
  void zap() override { plik_->zap(); }
  int64_t liczbaRekordow() override { return plik_->liczbaRekordow(); }

  bool zablokujRekord(int64_t nr) override { return !OdmowyBlokad() && plik_->zablokujRekord(numer(nr)); }
  void odblokujRekord(int64_t nr) override { plik_->odblokujRekord(numer(nr)); }
  bool zablokujPlik() override { return !OdmowyBlokad() && plik_->zablokujPlik(); }
  void odblokujPlik() override { plik_->odblokujPlik(); }

 private:
  uint32_t numer(int64_t nr) const {
    if (nr < 1 || nr > 0xFFFFFFFFLL) throw BladWykonania("Tabela " + def_.nazwa + " nie ma rekordu " + std::to_string(nr) + ".");
    return static_cast<uint32_t>(nr);
  }
  std::shared_ptr<PlikDBF> plik_;
  std::vector<int> mapa_;  // catalog field -> file field
  int id_ = -1;
};

class MagazynDBF : public Magazyn {
 public:
  MagazynDBF(const fs::path& k, bool utworz) : Magazyn(k) {
    if (!utworz && !fs::exists(plik(KatalogTabel::instancja().definicja("FIRMA"), 0)))
      throw BladWykonania("W folderze " + k.string() + " nie ma danych firmy.");
  }
  bool sql() const override { return false; }

  fs::path plik(const DefinicjaTabeli& d, int rok) const {
    return (d.zakres == ZakresTabeli::Rok ? katalog_ / std::to_string(rok) : katalog_) / (d.nazwa + ".dbf");
  }

  std::shared_ptr<PlikDBF> otwarty(const fs::path& p) {
    auto& w = pliki_[p.string()];
    if (!w) w = std::shared_ptr<PlikDBF>(PlikDBF::otworz(p));
    return w;
  }

  std::shared_ptr<TabelaFizyczna> tabela(const DefinicjaTabeli& d, int rok) override {
    int r = d.zakres == ZakresTabeli::Rok ? rok : 0;
    fs::path p = plik(d, r);
    if (!fs::exists(p))
      throw BladWykonania("Nie ma tabeli " + d.nazwa + (r ? " roku " + std::to_string(r) : std::string()) + " (plik " + p.string() + ").");
    return std::make_shared<TabelaDBF>(d, r, otwarty(p));
  }
  bool maTabele(const DefinicjaTabeli& d, int rok) override { return fs::exists(plik(d, d.zakres == ZakresTabeli::Rok ? rok : 0)); }

  void przygotuj(int rok) override {
    if (rok > 0) {
      std::error_code ec;
      fs::create_directories(katalog_ / std::to_string(rok), ec);
      if (ec) throw BladWykonania("Nie można utworzyć folderu roku " + std::to_string(rok) + ": " + ec.message() + ".");
    }
    for (const DefinicjaTabeli* d : KatalogTabel::instancja().tabele()) {
      if (d->zakres == ZakresTabeli::Robocza || (d->zakres == ZakresTabeli::Rok) != (rok > 0)) continue;
      fs::path p = plik(*d, rok);
      if (!fs::exists(p)) {
        PlikDBF::utworz(p, polaDBF(*d));
        continue;
      }
      std::vector<PoleDBF> brak;
      {
        auto f = pliki_.count(p.string()) ? pliki_[p.string()] : std::shared_ptr<PlikDBF>(PlikDBF::otworz(p, true));
        for (const auto& x : polaDBF(*d))
          if (f->indeksPola(x.nazwa) < 0) brak.push_back(x);
      }
      if (!brak.empty()) {
        pliki_.erase(p.string());
        PlikDBF::otworz(p)->dodajPola(brak);
      }
    }
  }

  std::vector<int> lata() override {
    std::vector<int> w;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(katalog_, ec)) {
      std::string n = e.path().filename().string();
      if (e.is_directory() && n.size() == 4 && std::all_of(n.begin(), n.end(), ::isdigit)) w.push_back(std::stoi(n));
    }
    std::sort(w.begin(), w.end());
    return w;
  }

  void oznaczZmiane() override {
    PlikBlokad b(katalog_ / "zmiany.lck");
    while (!b.zablokujWszystko()) usleep(10000);
    auto [n, czas] = znacznikZmian();
    fs::path tmp = katalog_ / "zmiany.tmp";
    {
      std::ofstream f(tmp, std::ios::trunc);
      f << (n + 1) << "\n" << Zegar::dzis().iso() << " " << Zegar::czas() << "\n";
      if (!f) throw BladWykonania("Nie można zapisać znacznika zmian w folderze " + katalog_.string() + ".");
    }
    fs::rename(tmp, katalog_ / "zmiany.dat");
    b.odblokujWszystko();
  }
  std::pair<int64_t, std::string> znacznikZmian() override {
    std::ifstream f(katalog_ / "zmiany.dat");
    long long n = 0;
    std::string czas;
    if (f >> n) {
      std::getline(f, czas);
      std::getline(f, czas);
    }
    return {n, czas};
  }

 private:
  std::map<std::string, std::shared_ptr<PlikDBF>> pliki_;
};
}  // namespace

std::unique_ptr<Magazyn> OtworzMagazynDBF(const fs::path& katalog, bool utworz) { return std::make_unique<MagazynDBF>(katalog, utworz); }
bool DostepnyMagazynDBF() { return true; }
