#include "Kst.h"

#include <algorithm>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/xml/XmlDocument.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
std::string atrybut(const XmlElement& el, const char* nazwa) { return el.selectTextValue(std::string("/@") + nazwa); }

const char* kPlik = "Klasyfikacje/Kst2016.xml";
}  // namespace

Liczba StawkaKst(const std::string& tekst) { return Val(tekst); }

KstDoprecyzowanie::KstDoprecyzowanie(KstWyszczegolnienie* rodzic, const XmlElement* el) : oWyszczegolnienie(rodzic) {
  if (!el) return;
  cNazwa = atrybut(*el, "nazwa");
  nStawka = StawkaKst(atrybut(*el, "stawka"));
}

KstWyszczegolnienie::KstWyszczegolnienie(KstPodgrupa* rodzic, const XmlElement* el) {
  if (!el) return;
  oPodgrupa = rodzic;
  cNazwa = atrybut(*el, "nazwa");
  cNazwaPokazywana = "        " + cNazwa;
  cKod = atrybut(*el, "kod");
  nStawka = StawkaKst(atrybut(*el, "stawka"));
  if (nStawka.zero() && rodzic) nStawka = rodzic->nStawka;
  cPKWiU = atrybut(*el, "pkwiu");
  cPKOB = atrybut(*el, "pkob");
  for (auto& d : el->select("/doprecyzowanie")) aDoprecyzowanie.push_back(std::make_shared<KstDoprecyzowanie>(this, d.get()));
}

KstPodgrupa::KstPodgrupa(KstGrupa* rodzic, const XmlElement& el) : oGrupa(rodzic) {
  cNazwa = atrybut(el, "nazwa");
  cNazwaPokazywana = Upper("    " + cNazwa);
  cKod = atrybut(el, "kod");
  nStawka = StawkaKst(atrybut(el, "stawka"));
  if (nStawka.zero()) nStawka = rodzic->nStawka;
  for (auto& w : el.select("/wyszczegolnienie"))
    aWyszczegolnienie.push_back(std::make_shared<KstWyszczegolnienie>(this, w.get()));
}

void KstPodgrupa::toList(std::vector<ObiektPtr>& lista) {
  lista.push_back(self());
  for (auto& w : aWyszczegolnienie) lista.push_back(w);
}

KstGrupa::KstGrupa(Kst* rodzic, const XmlElement& el) : oKst(rodzic) {
  cNazwa = atrybut(el, "nazwa");
  cNazwaPokazywana = Upper(cNazwa);
  cKod = atrybut(el, "kod");
  nStawka = StawkaKst(atrybut(el, "stawka"));
  for (auto& p : el.select("/podgrupa")) aPodgrupa.push_back(std::make_shared<KstPodgrupa>(this, *p));
}

void KstGrupa::toList(std::vector<ObiektPtr>& lista) {
  lista.push_back(self());
  for (auto& p : aPodgrupa) p->toList(lista);
}

std::filesystem::path Kst::plikKlasyfikacji() { return Host().KatalogDanychProgramu(kPlik) / kPlik; }

Kst::Kst() { wczytaj(plikKlasyfikacji()); }
Kst::Kst(const std::filesystem::path& plik) { wczytaj(plik); }

// A missing or faulty file leaves the classification empty with the reason
// kept, so that the chooser can say why instead of showing an empty list.
void Kst::wczytaj(const std::filesystem::path& plik) {
  std::error_code e;
  if (!std::filesystem::is_regular_file(plik, e)) {
    cBlad = "Brak pliku " + plik.string() + ".";
    return;
  }
  try {
    XmlDocument d;
    d.load(plik);
    auto kst = d.selectSingleNode("/kst");
    if (!kst) {
      cBlad = "Plik " + plik.string() + " nie zawiera klasyfikacji (brak elementu kst).";
      return;
    }
    for (auto& g : kst->select("/grupa")) aGrupa.push_back(std::make_shared<KstGrupa>(this, *g));
  } catch (const BladWykonania& b) {
    aGrupa.clear();
    cBlad = b.pelnyOpis();
  }
}

std::vector<ObiektPtr> Kst::toList() {
  std::vector<ObiektPtr> w;
  for (auto& g : aGrupa) g->toList(w);
  return w;
}

ObiektPtr Kst::znajdz(const std::string& kod) {
  for (auto& o : toList())
    if (static_cast<KstWezel&>(*o).cKod == kod) return o;
  return nullptr;
}

Liczba Kst::najwyzszaStawka(const std::string& cKst) {
  Kst kst;
  auto o = kst.znajdz(AllTrim(cKst));
  if (!o) return Liczba(0);
  Liczba s = static_cast<KstWezel&>(*o).nStawka;
  if (auto* w = dynamic_cast<KstWyszczegolnienie*>(o.get()))
    for (const auto& d : w->aDoprecyzowanie) s = std::max(s, d->nStawka);
  return s;
}

std::vector<ObiektPtr> Kst::filtruj(const std::vector<ObiektPtr>& lista, const std::string& tekst) {
  std::string t = AllTrim(tekst);
  if (t.empty()) return lista;
  std::vector<std::string> slowa;
  for (auto& s : Podziel(Lower(t), " "))
    if (!s.empty()) slowa.push_back(s);
  std::vector<ObiektPtr> w;
  for (auto& o : lista) {
    std::string kod, nazwa;
    if (auto* n = dynamic_cast<KstWezel*>(o.get())) {
      kod = n->cKod;
      nazwa = n->cNazwa;
    } else if (auto* d = dynamic_cast<KstDoprecyzowanie*>(o.get())) {
      nazwa = d->cNazwa;
    }
    bool pasuje = !kod.empty() && ZaczynaSieOd(kod, t);
    if (!pasuje) {
      std::string n = Lower(nazwa);
      pasuje = true;
      for (auto& s : slowa)
        if (n.find(s) == std::string::npos) pasuje = false;
    }
    if (pasuje) w.push_back(o);
  }
  return w;
}

namespace {
const char* const Biblioteka = "Qx";

template <class T>
void wezel(Definicja<T>& d) {
  d.odczyt("cNazwa", &T::cNazwa)
      .odczyt("cNazwaPokazywana", &T::cNazwaPokazywana)
      .odczyt("cKod", &T::cKod)
      .odczyt("cPKWiU", &T::cPKWiU)
      .odczyt("nStawka", &T::nStawka);
}
// A node's own list of the nodes below it, in the order of the file.
template <class T>
Wartosc listaWezlow(T& w) {
  std::vector<ObiektPtr> l;
  w.toList(l);
  return adaptery::wynik(w, l);
}

Rejestracja<Kst> rKst("Kst", "", Biblioteka, [](Definicja<Kst>& d) {
  d.konstruktor<>()
      .odczyt("aGrupa", &Kst::aGrupa)
      .metoda("toList", static_cast<std::vector<ObiektPtr> (Kst::*)()>(&Kst::toList))
      .metodaKlasy("wybierz", &Kst::wybierz)
      .metodaKlasy("stawkaAmortyzacji", &Kst::stawkaAmortyzacji);
});
Rejestracja<KstGrupa> rKstGrupa("KstGrupa", "", Biblioteka, [](Definicja<KstGrupa>& d) {
  wezel(d);
  d.odczyt("oKst", &KstGrupa::oKst)
      .odczyt("aPodgrupa", &KstGrupa::aPodgrupa)
      .metoda("toList", [](KstGrupa& g, Argumenty) { return listaWezlow(g); });
});
Rejestracja<KstPodgrupa> rKstPodgrupa("KstPodgrupa", "", Biblioteka, [](Definicja<KstPodgrupa>& d) {
  wezel(d);
  d.odczyt("oGrupa", &KstPodgrupa::oGrupa)
      .odczyt("aWyszczegolnienie", &KstPodgrupa::aWyszczegolnienie)
      .metoda("toList", [](KstPodgrupa& p, Argumenty) { return listaWezlow(p); });
});
Rejestracja<KstWyszczegolnienie> rKstWyszczegolnienie("KstWyszczegolnienie", "", Biblioteka, [](Definicja<KstWyszczegolnienie>& d) {
  d.konstruktor<>();
  wezel(d);
  d.odczyt("oPodgrupa", &KstWyszczegolnienie::oPodgrupa)
      .odczyt("cPKOB", &KstWyszczegolnienie::cPKOB)
      .odczyt("aDoprecyzowanie", &KstWyszczegolnienie::aDoprecyzowanie);
});
Rejestracja<KstDoprecyzowanie> rKstDoprecyzowanie("KstDoprecyzowanie", "", Biblioteka, [](Definicja<KstDoprecyzowanie>& d) {
  d.konstruktor<>()
      .odczyt("oWyszczegolnienie", &KstDoprecyzowanie::oWyszczegolnienie)
      .pole("cNazwa", &KstDoprecyzowanie::cNazwa)
      .pole("nStawka", &KstDoprecyzowanie::nStawka);
});
}  // namespace
