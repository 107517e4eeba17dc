#include "Wyposazenie.h"
#include "WejsciePolecen.h"

#include "KomunikatyPolecenia.h"
#include "Wypis.h"
#include "Ustawienia.h"
#include "ksiegi/lists/PlanWyposazenia.h"
#include "ksiegi/side/EdycjaWyposazenia.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ZamkniecieOkna.h"

namespace {

const char* kUzycie =
    "Użyj: wyposazenie lista|dodaj|edytuj|likwiduj|usun --katalog FOLDER [LP] [\"POLE=WARTOŚĆ\" …] (LP: pozycja na liście wyposażenia).";

// The fields as the window's captions name them: "Nazwa wyposażenia=Biurko".
std::vector<std::pair<std::string, std::string>> pola(const WywolanieHosta& w, size_t od) { return ParyPol(w.slowa, od, "wyposażenia"); }

// The list's row of the position given as the command's second word.
void wybierzPozycje(PlanWyposazenia& p, const WywolanieHosta& w) {
  const std::string lp = w.slowa.size() > 1 ? AllTrim(w.slowa[1]) : "";
  const long n = lp.empty() || lp.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stol(lp);
  if (n < 1 || n > p.Przegladarka_->ileWierszy())
    throw BladWykonania("Nie ma pozycji \"" + lp + "\" na liście wyposażenia (pozycji: " + std::to_string(p.Przegladarka_->ileWierszy()) + ").");
  SterownikOkien s;
  s.wiersz(*p.Przegladarka_, n);
}

// Fills the window as a user types and confirms it; a refusal becomes the command's error.
void wypelnijIZatwierdz(OknoEdycji& okno, const std::vector<std::pair<std::string, std::string>>& p, KomunikatyPolecenia& k,
                        const std::string& co) {
  SterownikOkien s;
  for (const auto& [nazwa, wartosc] : p) {
    Kontrolka* pole = nullptr;
    DlaKazdej(okno, [&, &nazwa = nazwa](Kontrolka& x) {
      if (auto* f = dynamic_cast<Pole*>(&x); !pole && f && f->etykieta == nazwa) pole = f;
    });
    if (!pole) throw BladWykonania(BrakPola("Okno „" + okno.title() + "”", nazwa, okno));
    if (!pole->isEnabled()) throw BladWykonania("Pole „" + nazwa + "” jest teraz niedostępne.");
    try {
      s.wpisz(*pole, wartosc);
    } catch (const BladSterownika& b) {
      throw BladWykonania(b.pelnyOpis());
    }
  }
  if (!okno.Ok()) throw BladWykonania("Nie zapisano " + co + ". " + OdmowaZPolem(okno, k.ostatni));
}

// The list as it shows, without a print job.
void wypisz(PlanWyposazenia& p, std::ostream& out) { out << Wypis::lista(p); }

}  // namespace

int PolecenieWyposazenie(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co != "lista" && co != "dodaj" && co != "edytuj" && co != "likwiduj" && co != "usun") throw BladWykonania(kUzycie);
  auto f = OtworzFirmeHosta(w);
  KomunikatyPolecenia komunikaty;
  auto p = std::make_shared<PlanWyposazenia>();
  if (!p->init()) throw BladWykonania("Nie można otworzyć ewidencji wyposażenia.");
  struct Zamknij {
    std::shared_ptr<PlanWyposazenia> p;
    ~Zamknij() { ZamknijOknoPolecenia(p); }
  } zamknij{p};
  if (co == "lista") {
    wypisz(*p, out);
    if (DrukowacWydruki(w)) p->drukuj();
    return 0;
  }
  if (co == "usun") {
    wybierzPozycje(*p, w);
    const long przed = p->Przegladarka_->ileWierszy();
    p->usun();
    p->WorkSpace->odswiez();
    if (p->Przegladarka_->ileWierszy() == przed) throw BladWykonania("Nie usunięto wyposażenia. " + komunikaty.ostatni);
    out << "Usunięto wyposażenie z ewidencji.\n";
    return 0;
  }
  if (co == "likwiduj") {
    wybierzPozycje(*p, w);
    p->oknoLikwidacji.reset();
    p->likwiduj();
    if (!p->oknoLikwidacji) throw BladWykonania(komunikaty.ostatni.empty() ? "Nie otwarto okna likwidacji." : komunikaty.ostatni);
    auto okno = p->oknoLikwidacji;
    struct Zamknij2 {
      std::shared_ptr<EdycjaWyposazeniaLikwiduj> o;
      ~Zamknij2() {
        if (o->status() == 1) o->destroy();
      }
    } z2{okno};
    wypelnijIZatwierdz(*okno, pola(w, 2), komunikaty, "likwidacji wyposażenia");
    out << "Zapisano likwidację wyposażenia.\n";
    return 0;
  }
  if (co == "edytuj") {
    wybierzPozycje(*p, w);
    p->Edytuj("Edycja wprowadzonego wyposażenia");
  } else {
    p->nowy("Wprowadzanie nowego wyposażenia");
  }
  auto okno = p->oknoEdycji;
  if (!okno) throw BladWykonania("Nie otwarto okna wyposażenia.");
  struct Zamknij3 {
    std::shared_ptr<OknoEdycji> o;
    ~Zamknij3() {
      if (o->status() == 1) o->destroy();
    }
  } z3{okno};
  wypelnijIZatwierdz(*okno, pola(w, co == "edytuj" ? 2 : 1), komunikaty, "wyposażenia");
  out << "Zapisano wyposażenie.\n";
  return 0;
}
