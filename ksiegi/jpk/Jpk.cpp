#include "Jpk.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Funkcje.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/Host.h"
#include "platform/rdzen/DecisionMatrix.h"
#include "platform/runtime/Adaptery.h"

namespace {
const char* const kLista = "Formularze.text";

// The list of forms, read again when the folder changes (another installation, a test).
struct ListaFormularzy {
  std::filesystem::path plik;
  std::vector<FormularzJpk> f;
};

const std::vector<FormularzJpk>& formularze() {
  static ListaFormularzy l;
  auto plik = Jpk::katalog() / kLista;
  if (l.plik == plik && !l.f.empty()) return l.f;
  l.plik = plik;
  l.f.clear();
  std::ifstream in(plik);
  std::string linia;
  while (std::getline(in, linia)) {
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    if (linia.empty() || linia[0] == '#') continue;
    std::istringstream s(linia);
    FormularzJpk f;
    std::string od;
    if (!(s >> f.kod >> od >> f.plik)) continue;
    s >> f.nazwa;
    f.od = Data::zIso(od);
    if (f.od.pusta()) continue;
    l.f.push_back(std::move(f));
  }
  std::stable_sort(l.f.begin(), l.f.end(), [](const FormularzJpk& a, const FormularzJpk& b) { return a.od < b.od; });
  return l.f;
}

struct Tablice {
  std::map<std::filesystem::path, std::unique_ptr<DecisionMatrix>> t;
};
Tablice& tablice() {
  static Tablice t;
  return t;
}

bool zawiera(const std::vector<std::string>& v, const char* n) { return std::find(v.begin(), v.end(), n) != v.end(); }
}  // namespace

std::filesystem::path Jpk::katalog() { return Host().KatalogDanychProgramu(std::filesystem::path("Jpk") / kLista) / "Jpk"; }

std::optional<FormularzJpk> Jpk::formularz(std::string_view kod, const Data& dzien) {
  if (dzien.pusta()) return std::nullopt;
  std::optional<FormularzJpk> w;
  for (const auto& f : formularze())
    if (f.kod == kod && f.od <= dzien) w = f;
  return w;
}

const DecisionMatrix* Jpk::tablica(std::string_view kod, const Data& dzien) {
  auto f = formularz(kod, dzien);
  if (!f) return nullptr;
  auto plik = katalog() / f->plik;
  auto& t = tablice().t;
  auto it = t.find(plik);
  if (it == t.end()) {
    auto dm = std::make_unique<DecisionMatrix>();
    if (!dm->load(plik, true)) dm.reset();
    else {
      dm->defaultValue = Liczba(0);
      dm->ustawZmienna("WSP_SPVAT", Liczba(0));
    }
    it = t.emplace(plik, std::move(dm)).first;
  }
  return it->second.get();
}

namespace {
// One fact's part of a key: its name, kind and value, so that two facts alike
// in all three get the same answer. False for a value no field holds.
bool dopiszFakt(std::string& k, std::string_view nazwa, const Wartosc* w) {
  k += nazwa;
  k += '\x1f';
  if (!w) {
    k += '-';  // not given: the table's default value stands in
  } else {
    k += static_cast<char>('0' + static_cast<int>(w->typ()));
    if (w->jestData()) k += w->data().dtos();
    else if (w->nil() || w->jestLogiczna() || w->jestLiczba() || w->jestTekst()) k += w->opis();
    else return false;
  }
  k += '\x1e';
  return true;
}
}  // namespace

DecyzjaJpkVat::DecyzjaJpkVat(const DecisionMatrix& dm)
    : dm_(dm), fakty_(dm.fakty()), pola_(std::make_unique<PolaRekordu>(fakty_)) {}

DecyzjaJpkVat::~DecyzjaJpkVat() = default;

const DecyzjaJpkVat::Odpowiedz& DecyzjaJpkVat::zapamietaj(const std::map<std::string, Wartosc>& fakty) const {
  Odpowiedz o{dm_.wymagane(fakty), false, false, false, false};
  o.sprzedaz = zawiera(o.wymagane, "JPK_SPRZ");
  o.zakup = zawiera(o.wymagane, "JPK_ZAK");
  o.pominSprzedaz = zawiera(o.wymagane, "POMIN_SPRZ");
  o.pominZakup = zawiera(o.wymagane, "POMIN_ZAK");
  return odpowiedzi_.insert_or_assign(klucz_, std::move(o)).first->second;
}

std::vector<std::string> DecyzjaJpkVat::wymagane(const std::map<std::string, Wartosc>& fakty) const {
  klucz_.clear();
  for (const auto& n : fakty_) {
    auto it = fakty.find(n);
    if (!dopiszFakt(klucz_, n, it == fakty.end() ? nullptr : &it->second)) return dm_.wymagane(fakty);  // asked afresh
  }
  auto it = odpowiedzi_.find(klucz_);
  return it != odpowiedzi_.end() ? it->second.wymagane : zapamietaj(fakty).wymagane;
}

const DecyzjaJpkVat::Odpowiedz& DecyzjaJpkVat::odpowiedz(std::initializer_list<std::pair<std::string_view, Wartosc>> fakty) const {
  klucz_.clear();
  bool zwykle = true;
  for (const auto& n : fakty_) {
    const Wartosc* w = nullptr;
    for (const auto& f : fakty)
      if (f.first == n) w = &f.second;
    zwykle = zwykle && dopiszFakt(klucz_, n, w);
  }
  if (zwykle)
    if (auto it = odpowiedzi_.find(klucz_); it != odpowiedzi_.end()) return it->second;
  std::map<std::string, Wartosc> m;
  for (const auto& [n, w] : fakty) m.emplace(std::string(n), w);
  if (!zwykle) klucz_ = "\x1d";  // not kept: asked afresh each time
  return zapamietaj(m);
}

void DecyzjaJpkVat::execute() {
  // The named facts by position: no map of the record's fields for every row.
  klucz_.clear();
  bool zwykle = true;
  for (size_t i = 0; i < fakty_.size() && zwykle; ++i) zwykle = dopiszFakt(klucz_, fakty_[i], pola_->jest(i) ? &(*pola_)[i] : nullptr);
  const Odpowiedz* o = nullptr;
  if (zwykle)
    if (auto it = odpowiedzi_.find(klucz_); it != odpowiedzi_.end()) o = &it->second;
  if (!o) {
    std::map<std::string, Wartosc> f;
    for (size_t i = 0; i < fakty_.size(); ++i)
      if (pola_->jest(i)) f[fakty_[i]] = (*pola_)[i];
    if (!zwykle) klucz_ = "\x1d";
    o = &zapamietaj(f);
  }
  ewidencjaSprzedazy = o->sprzedaz;
  ewidencjaZakupow = o->zakup;
}

bool JPK_VAT::ZaliczycDoSprzedazy(const DecyzjaJpkVat& dm, const Data& data, int typFakt, int rejestr) {
  return !dm.odpowiedz({{"TYP_FAKT", Wartosc(typFakt)}, {"REJESTR", Wartosc(rejestr)}, {"DATA", Wartosc(data)}}).pominSprzedaz;
}

bool JPK_VAT::ZaliczycDoZakupu(const DecyzjaJpkVat& dm, const Data& data, int typFakt) {
  return !dm.odpowiedz({{"TYP_FAKT", Wartosc(typFakt)}, {"DATA", Wartosc(data)}}).pominZakup;
}

// ---- by name: Jpk():formularz("JPK_VAT", NIL, date):new():decisionMatrix(), and JPK_VAT()
//
// "Jpk()" is evaluated as a function: the module object. The class JPK is
// the host's JPK module (the files it makes and reads), looked up as a class
// by that name. Names match without regard to case, so the module object's
// class has a name of its own and never takes the host's.

namespace {
class FormularzJpkVat : public Obiekt {
 public:
  const DecisionMatrix* dm = nullptr;
  std::shared_ptr<DecyzjaJpkVat> decisionMatrix() const { return dm ? std::make_shared<DecyzjaJpkVat>(*dm) : nullptr; }
};

class DefinicjaFormularza : public Obiekt {
 public:
  explicit DefinicjaFormularza(FormularzJpk f) : f(std::move(f)) {}
  FormularzJpk f;
  std::shared_ptr<FormularzJpkVat> nowy() const {
    auto w = std::make_shared<FormularzJpkVat>();
    w->dm = Jpk::tablica(f.kod, f.od);
    return w;
  }
  std::string nazwa() const { return f.nazwa; }
};

class ModulJpk : public Obiekt {
 public:
  // The second argument is not used.
  std::shared_ptr<DefinicjaFormularza> formularz(const std::string& kod, const Wartosc&, const Data& dzien) const {
    auto f = Jpk::formularz(kod, dzien);
    return f ? std::make_shared<DefinicjaFormularza>(*f) : nullptr;
  }
};

struct KlasaJPK_VAT : Obiekt {};

bool zaliczycDoSprzedazy(DecyzjaJpkVat* dm, Data data, int typFakt, int rejestr) {
  return dm && JPK_VAT::ZaliczycDoSprzedazy(*dm, data, typFakt, rejestr);
}
bool zaliczycDoZakupu(DecyzjaJpkVat* dm, Data data, int typFakt) { return dm && JPK_VAT::ZaliczycDoZakupu(*dm, data, typFakt); }

RejestracjaFunkcji fJpk("Jpk", "Ksiegi", [](Argumenty) { return Wartosc(ObiektPtr(std::make_shared<ModulJpk>())); });
Rejestracja<ModulJpk> rModul("ModulJpk", "", "Ksiegi", [](Definicja<ModulJpk>& d) { d.metoda("formularz", &ModulJpk::formularz); });
Rejestracja<DefinicjaFormularza> rDef("DefinicjaFormularzaJpk", "", "Ksiegi", [](Definicja<DefinicjaFormularza>& d) {
  d.metoda("new", &DefinicjaFormularza::nowy).metoda("nazwa", &DefinicjaFormularza::nazwa);
});
Rejestracja<FormularzJpkVat> rForm("FormularzJpkVat", "", "Ksiegi", [](Definicja<FormularzJpkVat>& d) {
  d.metoda("decisionMatrix", &FormularzJpkVat::decisionMatrix);
});
Rejestracja<DecyzjaJpkVat> rDec("DecyzjaJpkVat", "", "Ksiegi", [](Definicja<DecyzjaJpkVat>& d) {
  d.pole("ewidencjaSprzedazy", &DecyzjaJpkVat::ewidencjaSprzedazy)
      .pole("ewidencjaZakupow", &DecyzjaJpkVat::ewidencjaZakupow)
      .metoda("execute", &DecyzjaJpkVat::execute, odpowiadaSoba);
});
Rejestracja<KlasaJPK_VAT> rKlas("JPK_VAT", "", "Ksiegi", [](Definicja<KlasaJPK_VAT>& d) {
  d.metodaKlasy("ZaliczycDoSprzedazy", &zaliczycDoSprzedazy).metodaKlasy("ZaliczycDoZakupu", &zaliczycDoZakupu);
});
}  // namespace
