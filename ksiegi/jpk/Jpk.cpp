#include "Jpk.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/DecisionMatrix.h"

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

namespace {
struct KlasaJpk : Obiekt {};
struct KlasaJPK_VAT : Obiekt {};

class DefinicjaFormularza : public Obiekt {
 public:
  explicit DefinicjaFormularza(FormularzJpk f) : f(std::move(f)) {}
  FormularzJpk f;
};
class FormularzJpkVat : public Obiekt {
 public:
  const DecisionMatrix* dm = nullptr;
};

std::shared_ptr<DecyzjaJpkVat> decyzja(const Wartosc& w) {
  return w.jestObiekt() ? std::dynamic_pointer_cast<DecyzjaJpkVat>(w.obiekt()) : nullptr;
}

RejestracjaKlasy<KlasaJpk> rJpk("Jpk", "", "Ksiegi", [](DefinicjaKlasy<KlasaJpk>& d) {
  d.metodaKlasy("formularz", [](Klasa&, Argumenty a) {
    auto f = Jpk::formularz(arg(a, 0).tekstLub(""), arg(a, 2).dataLub());
    return f ? Wartosc(ObiektPtr(std::make_shared<DefinicjaFormularza>(*f))) : Wartosc();
  });
});
RejestracjaKlasy<DefinicjaFormularza> rDef("DefinicjaFormularzaJpk", "", "Ksiegi", [](DefinicjaKlasy<DefinicjaFormularza>& d) {
  d.metoda("new", [](DefinicjaFormularza& o, Argumenty) {
     auto f = std::make_shared<FormularzJpkVat>();
     f->dm = Jpk::tablica(o.f.kod, o.f.od);
     return Wartosc(ObiektPtr(f));
   }).metoda("nazwa", [](DefinicjaFormularza& o, Argumenty) { return Wartosc(o.f.nazwa); });
});
RejestracjaKlasy<FormularzJpkVat> rForm("FormularzJpkVat", "", "Ksiegi", [](DefinicjaKlasy<FormularzJpkVat>& d) {
  d.metoda("decisionMatrix", [](FormularzJpkVat& o, Argumenty) {
    return o.dm ? Wartosc(ObiektPtr(std::make_shared<DecyzjaJpkVat>(*o.dm))) : Wartosc();
  });
});
RejestracjaKlasy<DecyzjaJpkVat> rDec("DecyzjaJpkVat", "", "Ksiegi", [](DefinicjaKlasy<DecyzjaJpkVat>& d) {
  d.pole("ewidencjaSprzedazy", [](DecyzjaJpkVat& o) { return Wartosc(o.ewidencjaSprzedazy); },
         [](DecyzjaJpkVat& o, const Wartosc& w) { o.ewidencjaSprzedazy = w.logicznaLub(false); })
      .pole("ewidencjaZakupow", [](DecyzjaJpkVat& o) { return Wartosc(o.ewidencjaZakupow); },
            [](DecyzjaJpkVat& o, const Wartosc& w) { o.ewidencjaZakupow = w.logicznaLub(false); })
      .metoda("execute", [](DecyzjaJpkVat& o, Argumenty) {
        o.execute();
        return Wartosc(o.self());
      });
});
RejestracjaKlasy<KlasaJPK_VAT> rKlas("JPK_VAT", "", "Ksiegi", [](DefinicjaKlasy<KlasaJPK_VAT>& d) {
  d.metodaKlasy("ZaliczycDoSprzedazy", [](Klasa&, Argumenty a) {
     auto dm = decyzja(arg(a, 0));
     return Wartosc(dm && JPK_VAT::ZaliczycDoSprzedazy(*dm, arg(a, 1).dataLub(), arg(a, 2).calkowitaLub(0), arg(a, 3).calkowitaLub(0)));
   }).metodaKlasy("ZaliczycDoZakupu", [](Klasa&, Argumenty a) {
    auto dm = decyzja(arg(a, 0));
    return Wartosc(dm && JPK_VAT::ZaliczycDoZakupu(*dm, arg(a, 1).dataLub(), arg(a, 2).calkowitaLub(0)));
  });
});
}  // namespace
