#include "KosztyPojazdow.h"

#include <algorithm>

#include "KomunikatyPolecenia.h"
#include "Ustawienia.h"
#include "Wypis.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/side/PlanKosztowPojazdow.h"
#include "ksiegi/side/RozliczKosztyPojazdow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/kartoteki/pola/PolaPojazdow.h"
#include "ZamkniecieOkna.h"

namespace {

const char* kUzycie =
    "Użyj: koszty-pojazdow lista|drukuj|rozlicz|ksieguj --katalog FOLDER [--rok R] [--miesiac M] NUMER_REJESTRACYJNY "
    "[MIESIĄC] [--udzial 20|75|100] [--wszystkie] [--dw] [--kontrahent SKRÓT] [--konto K] [--ponownie].";

using Wypis::kwota;

// The vehicle as the card file keeps it; an unknown one is the command's error.
std::string pojazd(const WywolanieHosta& w) {
  if (w.slowa.size() < 2) throw BladWykonania("Podaj numer rejestracyjny pojazdu. " + std::string(kUzycie));
  const std::string n = Upper(AllTrim(w.slowa[1]));
  if (!Pojazdy::znajdz(n)) throw BladWykonania("Nie ma pojazdu „" + n + "” w kartotece pojazdów (dodaj go poleceniem pojazd dodaj).");
  return n;
}

int lista(const WywolanieHosta& w, std::ostream& out, bool drukuj) {
  const std::string rej = pojazd(w);
  KomunikatyPolecenia k;
  auto p = std::make_shared<PlanKosztowPojazdow>();
  if (!p->init()) throw BladWykonania("Nie można otworzyć ewidencji kosztów pojazdów.");
  struct Zamknij {
    std::shared_ptr<PlanKosztowPojazdow> p;
    ~Zamknij() { ZamknijOknoPolecenia(p); }
  } z{p};
  SterownikOkien s;
  s.wybierz(*p->oPolePojazdu, rej);
  p->setInputFocus();
  out << Wypis::lista(*p);
  if (p->Przegladarka_->ileWierszy() == 0) out << "Brak kosztów pojazdu w tym miesiącu.\n";
  if (drukuj) p->drukuj();
  return 0;
}

// The settlement as the window shows it, with the share and the months asked for.
std::shared_ptr<RozliczKosztyPojazdow> rozliczenie(const WywolanieHosta& w, const std::string& rej) {
  auto r = std::make_shared<RozliczKosztyPojazdow>();
  r->bezOkna = true;
  r->init(rej);
  SterownikOkien s;
  if (w.ma("udzial")) {
    const std::string u = AllTrim(w.opcja("udzial"));
    const auto& el = r->oKUP->elementy();
    auto it = std::find_if(el.begin(), el.end(), [&](const PoleZwijane::Element& e) { return e.tekst == u + "%"; });
    if (it == el.end()) {
      r->destroy();
      throw BladWykonania(RozliczKosztyPojazdow::przed2019() ? "Przed 2019 rokiem koszty pojazdu rozlicza się w 100% (--udzial 100)."
                                                             : "Udział kosztów uzyskania przychodu podaj jako 20, 75 lub 100 (procent), podano: \"" +
                                                                   u + "\".");
    }
    s.wybierz(*r->oKUP, it->tekst);
  }
  if (w.ma("wszystkie")) s.zaznacz(*r->oWszystkieMiesiace, true);
  return r;
}

void wypisz(RozliczKosztyPojazdow& r, std::ostream& out) {
  out << r.title() << "\n";
  auto& p = *r.oPrzegladarka;
  std::string naglowek;
  for (const auto& k : p.kolumny()) {
    std::string t = k->tytul;
    std::replace(t.begin(), t.end(), '\r', ' ');
    naglowek += (naglowek.empty() ? "" : " | ") + t;
  }
  out << naglowek << "\n";
  const size_t ile = RozliczKosztyPojazdow::kolumnaKsiegowana();
  for (int m = 1; m <= 12; ++m) {
    out << Host().zmienna("Miesiace")[static_cast<size_t>(m)].tekstLub("");
    for (size_t c = 2; c <= ile; ++c) out << " | " << kwota(r.aTabela[static_cast<size_t>(m - 1)][c]);
    out << "\n";
  }
}

int ksieguj(const WywolanieHosta& w, std::ostream& out, const std::string& rej) {
  const std::string m = w.slowa.size() > 2 ? AllTrim(w.slowa[2]) : "";
  const int miesiac = m.empty() || m.find_first_not_of("0123456789") != std::string::npos || m.size() > 2 ? 0 : std::stoi(m);
  if (miesiac < 1 || miesiac > 12) throw BladWykonania("Podaj miesiąc do zaksięgowania (1–12) po numerze rejestracyjnym, podano: \"" + m + "\".");
  std::vector<std::string> tak;
  if (w.ma("ponownie")) tak.push_back("Koszty pojazdu " + rej + " za ");
  PotwierdzonePolecenie k(tak);
  auto r = rozliczenie(w, rej);
  struct Zamknij {
    std::shared_ptr<RozliczKosztyPojazdow> r;
    ~Zamknij() {
      if (auto e = r->oKsiegowanie; e && e->status() == 1) e->anuluj();
      r->destroy();
    }
  } z{r};
  SterownikOkien s;
  s.wiersz(*r->oPrzegladarka, miesiac);
  s.wybierzZMenu(w.ma("dw") ? "Księguj z DW" : "Księguj bez DW");
  s.nacisnij(*r->oKsieguj);
  auto e = r->oKsiegowanie;
  if (!e || e->status() != 1) {
    if (!k.ostatni.empty()) throw BladWykonania(k.ostatni);
    throw BladWykonania(k.powiadomienie.empty() ? "Nie otwarto księgowania kosztów pojazdu." : k.powiadomienie);
  }
  if (w.ma("kontrahent")) e->ustawKontrahenta(Wartosc(AllTrim(w.opcja("kontrahent"))));
  // The ledger account (with its book column) is the bookkeeper's part of the entry.
  if (w.ma("konto")) {
    e->ustawKonto(Wartosc(AllTrim(w.opcja("konto"))));
    e->ZmianaKonta();
  }
  const std::string numer = e->numerDokumentu();
  k.ostatni.clear();
  if (!e->Ok()) throw BladWykonania("Nie zaksięgowano kosztów pojazdu. " + k.ostatni);
  if (k.ostatni.rfind("Dokument zapisano, ale", 0) == 0) throw BladWykonania(k.ostatni);
  out << "Zapisano dokument „" << numer << "” na " << kwota(e->razem()) << " zł: koszty pojazdu " << rej << " za "
      << Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(miesiac)].tekstLub("")) << " " << RokKsiegowy() << ".\n";
  return 0;
}

}  // namespace

int PolecenieKosztyPojazdow(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co != "lista" && co != "drukuj" && co != "rozlicz" && co != "ksieguj") throw BladWykonania(kUzycie);
  auto f = OtworzFirmeHosta(w);
  if (co == "lista" || co == "drukuj") return lista(w, out, co == "drukuj" || DrukowacWydruki(w));
  const std::string rej = pojazd(w);
  if (co == "ksieguj") return ksieguj(w, out, rej);
  KomunikatyPolecenia k;
  // The printout is the mileage allowance's, as in the window: none from 2019.
  if (DrukowacWydruki(w) && !RozliczKosztyPojazdow::przed2019())
    throw BladWykonania("Rozliczenie kosztów pojazdu drukuje się tylko za lata przed 2019 (rozliczenie do limitu z ewidencji przebiegu).");
  auto r = rozliczenie(w, rej);
  wypisz(*r, out);
  if (DrukowacWydruki(w)) {
    SterownikOkien s;
    s.nacisnij(*r->oDrukuj);
  }
  r->destroy();
  return 0;
}
