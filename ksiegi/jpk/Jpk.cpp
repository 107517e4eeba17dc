#include "Jpk.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Funkcje.h"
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

DecyzjaJpkVat::DecyzjaJpkVat(const DecisionMatrix& dm) : dm_(dm), fakty_(dm.fakty()) {}

std::vector<std::string> DecyzjaJpkVat::wymagane(const std::map<std::string, Wartosc>& fakty) const {
  // Each fact by its name, kind and value: two facts alike in all three get the same answer.
  std::string klucz;
  for (const auto& [n, w] : fakty) {
    klucz += n;
    klucz += '\x1f';
    klucz += static_cast<char>('0' + static_cast<int>(w.typ()));
    if (w.jestData()) klucz += w.data().dtos();
    else if (w.nil() || w.jestLogiczna() || w.jestLiczba() || w.jestTekst()) klucz += w.opis();
    else return dm_.wymagane(fakty);  // not a field's value: asked afresh
    klucz += '\x1e';
  }
  auto it = odpowiedzi_.find(klucz);
  if (it == odpowiedzi_.end()) it = odpowiedzi_.emplace(std::move(klucz), dm_.wymagane(fakty)).first;
  return it->second;
}

void DecyzjaJpkVat::execute() {
  std::map<std::string, Wartosc> f;
  for (const auto& n : fakty_)
    if (PoleIstnieje(n)) f[n] = FieldGet(n);
  auto w = wymagane(f);
  ewidencjaSprzedazy = zawiera(w, "JPK_SPRZ");
  ewidencjaZakupow = zawiera(w, "JPK_ZAK");
}

bool JPK_VAT::ZaliczycDoSprzedazy(const DecyzjaJpkVat& dm, const Data& data, int typFakt, int rejestr) {
  return !zawiera(dm.wymagane({{"TYP_FAKT", Wartosc(typFakt)}, {"REJESTR", Wartosc(rejestr)}, {"DATA", Wartosc(data)}}), "POMIN_SPRZ");
}

bool JPK_VAT::ZaliczycDoZakupu(const DecyzjaJpkVat& dm, const Data& data, int typFakt) {
  return !zawiera(dm.wymagane({{"TYP_FAKT", Wartosc(typFakt)}, {"DATA", Wartosc(data)}}), "POMIN_ZAK");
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
