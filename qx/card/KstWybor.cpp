// The two modal dialogs over the classification: the symbol chooser and the
// refinement of a kind's rate.
#include "Kst.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/PoszerzanieOkna.h"

namespace {

const KstWezel* wezel(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<const KstWezel*>(w.obiekt().get()) : nullptr; }
const KstDoprecyzowanie* doprecyzowanie(const Wartosc& w) {
  return w.jestObiekt() ? dynamic_cast<const KstDoprecyzowanie*>(w.obiekt().get()) : nullptr;
}

Wartosc tablicaZ(const std::vector<ObiektPtr>& l) {
  Tablica t;
  for (auto& o : l) t.push_back(Wartosc(o));
  return Wartosc(std::move(t));
}

// The dialogs' window: it widens, with its list, for the list's columns.
class OknoListy : public OknoModalne {
 public:
  OknoListy(Rozmiar r, const std::string& tytul) : OknoModalne(nullptr, r, tytul) {}
  void poszerz(int szerokosc) override { PoszerzOkno(*this, szerokosc, {lista}); }
  Kontrolka* lista = nullptr;
};

// The frame both dialogs share: the window, the browser over `lista`, "OK"
// running the row choice and "Anuluj", and the search field that narrows
// the rows to a symbol or to words of the name.
struct Dialog {
  std::shared_ptr<OknoListy> okno;
  std::shared_ptr<Przegladarka> p;
  std::vector<ObiektPtr> lista;

  Dialog(const std::string& tytul, std::vector<ObiektPtr> l) : lista(std::move(l)) {
    okno = std::make_shared<OknoListy>(Rozmiar{780, 580}, tytul);
    okno->create();
    Rozmiar r = okno->drawingAreaCurrentSize();
    p = Nowy<Przegladarka>(okno->drawingArea(), Punkt{10, 50}, Rozmiar{r.szer - 20, r.wys - 60});
    okno->lista = p.get();
    p->nazwa = "Lista";
    p->aArray = tablicaZ(lista);
  }

  Wartosc biezacy() const { return p->wiersz(); }

  void przyciski(std::function<void()> wybor) {
    auto* da = okno->drawingArea();
    p->ustawSlot("itemSelected", UtworzBlok([wybor](Argumenty) {
      wybor();
      return Wartosc();
    }));
    auto ok = Nowy<PrzyciskZIkona>(da, Punkt{285, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
    ok->create();
    ok->ustawSlot("activate", UtworzBlok([wybor](Argumenty) {
      wybor();
      return Wartosc();
    }));
    auto anuluj = Nowy<PrzyciskZIkona>(da, Punkt{395, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
    anuluj->create();
    auto* o = okno.get();
    anuluj->ustawSlot("activate", UtworzBlok([o](Argumenty) {
      o->anuluj();
      return Wartosc();
    }));
    Nowy<Napis>(da, Punkt{515, 14}, "Szukaj:")->create();
    auto szukaj = Nowy<PoleTekstowe>(da, Punkt{565, 12}, Rozmiar{195, 20});
    szukaj->nazwa = "Szukaj";
    szukaj->etykieta = "Szukaj:";
    szukaj->create();
    auto* przegl = p.get();
    auto* wszystkie = &lista;
    // The rows narrowed to a symbol or words of the name.
    auto filtruj = [przegl, wszystkie](const std::string& tekst) {
      auto w = Kst::filtruj(*wszystkie, tekst);
      przegl->aArray = tablicaZ(w);
      przegl->nPos = w.empty() ? 0 : 1;
      przegl->refreshAll();
      return w.size();
    };
    szukaj->ustawSlot("bZmiana", UtworzBlok([filtruj](Argumenty a) {
      filtruj(arg(a, 0).tekstLub(""));
      return Wartosc();
    }));
    // Enter in the search is no "OK" on whatever row the list held before:
    // the rows are narrowed to what is typed, the one row found is chosen,
    // of several the keys go to the first for the user to pick.
    auto* pole = szukaj.get();
    okno->ustawSlot("keyBoard", UtworzBlok([o, pole, przegl, filtruj, wybor](Argumenty a) {
      if (!klawisz::jestEnter(arg(a, 0).calkowitaLub(0)) || o->fokus() != pole) return Wartosc(false);
      const size_t n = filtruj(pole->PobierzDana().tekstLub(""));
      if (n == 1) wybor();
      else if (n > 1) przegl->setInputFocus();
      return Wartosc(true);
    }));
  }

  void pokaz() {
    okno->show();
    p->setInputFocus();
    p->refreshAll();
    EVENTLOOP(*okno);
  }
};

std::string komorkaStawki(const Liczba& s) { return StrTrim(Wartosc(s)) + "%"; }

}  // namespace

std::string Kst::wybierz(const std::string& cKst) {
  Kst kst;
  if (!kst.cBlad.empty()) {
    Niepowodzenie("Nie można odczytać klasyfikacji środków trwałych. " + kst.cBlad);
    return "";
  }
  auto lista = kst.toList();
  Dialog o("Wybierz symbol klasyfikacji środków trwałych", lista);
  auto* p = o.p.get();
  auto kol = [p](auto pole) {
    return UtworzBlok([p, pole](Argumenty) {
      auto* n = wezel(p->wiersz());
      return n ? Wartosc(pole(*n)) : Wartosc("");
    });
  };
  p->addColumn(kol([](const KstWezel& n) { return n.cKod; }), 10, "Kod", "C");
  p->addColumn(kol([](const KstWezel& n) { return n.cNazwaPokazywana; }), 100, "Nazwa", "C");
  p->addColumn(kol([](const KstWezel& n) { return n.cPKWiU; }), 50, "PKWiU", "C");
  p->addColumn(kol([](const KstWezel& n) { return komorkaStawki(n.nStawka); }), 10, "Stawka\ramortyzacji", "N");
  p->create();
  p->setLeftFrozen(1);
  std::string wynik;
  auto* okno = o.okno.get();
  o.przyciski([p, okno, &wynik] {
    auto* n = wezel(p->wiersz());
    if (!n) return;
    wynik = n->cKod;
    okno->zatwierdz();
  });
  if (!lista.empty()) {
    long poz = 1;
    if (!cKst.empty())
      for (size_t i = 0; i < lista.size(); ++i)
        if (static_cast<KstWezel&>(*lista[i]).cKod == cKst) {
          poz = static_cast<long>(i) + 1;
          break;
        }
    p->nPos = poz;
  }
  wynik.clear();
  o.pokaz();
  return wynik;
}

Wartosc Kst::stawkaAmortyzacji(const std::string& cKst) {
  Kst kst;
  auto o = kst.znajdz(cKst);
  if (!o) return Wartosc(Liczba(0));
  auto* w = dynamic_cast<KstWyszczegolnienie*>(o.get());
  if (!w || w->aDoprecyzowanie.empty()) return Wartosc(static_cast<KstWezel&>(*o).nStawka);
  std::vector<ObiektPtr> lista(w->aDoprecyzowanie.begin(), w->aDoprecyzowanie.end());
  // "Inne": the kind's own effective rate, for a case no refinement names.
  auto inne = std::make_shared<KstDoprecyzowanie>();
  inne->cNazwa = "Inne";
  inne->nStawka = w->nStawka;
  lista.push_back(inne);
  Dialog okno("Doprecyzuj klasyfikacje środka trwałego w celu określenia stawki amortyzacyjnej", lista);
  auto* p = okno.p.get();
  p->addColumn(UtworzBlok([p](Argumenty) {
                 auto* d = doprecyzowanie(p->wiersz());
                 return Wartosc(d ? d->cNazwa : std::string());
               }),
               100, "Nazwa", "C");
  p->addColumn(UtworzBlok([p](Argumenty) {
                 auto* d = doprecyzowanie(p->wiersz());
                 return Wartosc(d ? komorkaStawki(d->nStawka) : std::string());
               }),
               10, "Stawka amortyzacyjna", "N");
  p->create();
  p->nPos = 1;
  Wartosc wynik;
  auto* ok = okno.okno.get();
  okno.przyciski([p, ok, &wynik] {
    auto* d = doprecyzowanie(p->wiersz());
    if (!d) return;
    wynik = Wartosc(d->nStawka);
    ok->zatwierdz();
  });
  okno.pokaz();
  return wynik;
}
