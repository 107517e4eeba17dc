#include "SrodkiTrwale.h"

#include "KomunikatyPolecenia.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"

namespace {

std::string kwota(const Liczba& x) { return Zaokraglij(x, 2).format(2, false, '.'); }

// The user's entry of one field, named by its caption: a box is ticked with
// "tak", a drop-down item chosen by its text, any other field typed into.
void wpisz(SterownikOkien& s, Okno& okno, const std::string& nazwa, const std::string& wartosc) {
  Kontrolka* k = nullptr;
  DlaKazdej(okno, [&](Kontrolka& x) {
    if (auto* p = dynamic_cast<Pole*>(&x); !k && p && p->etykieta == nazwa) k = p;
  });
  if (!k) throw BladWykonania("Karta środka trwałego nie ma pola „" + nazwa + "”.");
  if (!k->isEnabled() || !k->isVisible()) throw BladWykonania("Pole „" + nazwa + "” jest teraz niedostępne.");
  try {
    if (dynamic_cast<PoleZaznaczenia*>(k)) {
      std::string t = Upper(AllTrim(wartosc));
      s.zaznacz(*k, t == "TAK" || t == "T" || t == "1");
    } else if (dynamic_cast<PoleZwijane*>(k)) {
      s.wybierz(*k, wartosc);
    } else {
      s.wpisz(*k, wartosc);
    }
  } catch (const BladSterownika& b) {
    // The driver's own message names the field and the value refused.
    throw BladWykonania(b.pelnyOpis());
  }
}

// The card of the accounting year with the number, or 0.
long rekordKarty(ZrodloWierszy& obszar, const std::string& nr) {
  KontekstZbioru k;
  obszar.wybierz();
  UstawFiltrSQL("ROK={1} AND NR_INWEN={2}", {Wartosc(RokKsiegowy()), Wartosc(nr)});
  DbGoTop();
  long r = Eof() ? 0 : RecNo();
  UstawFiltrSQL("");
  return r;
}

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  std::vector<std::pair<std::string, std::string>> pary;
  for (size_t i = 1; i < w.slowa.size(); ++i) {
    auto p = w.slowa[i].find('=');
    if (p == std::string::npos) throw BladWykonania("Pole karty podaj jako POLE=WARTOŚĆ, podano: \"" + w.slowa[i] + "\".");
    pary.emplace_back(AllTrim(w.slowa[i].substr(0, p)), w.slowa[i].substr(p + 1));
  }
  if (pary.empty())
    throw BladWykonania("Podaj pola karty: srodek dodaj --katalog FOLDER \"Numer inwentarzowy=…\" \"Symbol klasyfikacji=…\" …");
  KomunikatyPolecenia komunikaty;
  // Not hidden: the driver enters only what a user could reach.
  auto e = std::make_shared<EdycjaSrodkaTrwalego>();
  e->delayDestroy();
  e->Init(EdycjaSrodkaTrwalego::kTytulNowego);
  struct Zamknij {
    std::shared_ptr<EdycjaSrodkaTrwalego> e;
    ~Zamknij() { e->destroy(); }
  } zamknij{e};
  SterownikOkien s;
  for (auto& [n, v] : pary) wpisz(s, *e, n, v);
  if (!e->Ok()) throw BladWykonania("Nie zapisano karty środka trwałego. " + komunikaty.ostatni);
  out << "Zapisano środek trwały " << AllTrim(e->numerInwentarzowy()) << ": " << AllTrim(e->pDane->oNazwa->PobierzDana().tekstLub(""))
      << ", wartość początkowa " << kwota(e->pWartosc->wartoscPoczatkowa()) << ", miesięczny odpis " << kwota(e->miesiecznyOdpis())
      << ".\n";
  return 0;
}

int pokaz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer inwentarzowy: srodek pokaz --katalog FOLDER NUMER.");
  const std::string nr = AllTrim(w.slowa[1]);
  auto obszar = ZrodloObszaru::otworz("SRODKI");
  long rekord = rekordKarty(*obszar, nr);
  if (rekord == 0) {
    obszar->zamknij();
    throw BladWykonania("Nie ma środka trwałego o numerze inwentarzowym " + nr + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  auto p = std::make_shared<PodgladSrodkaTrwalego>();
  p->lUkryj = true;
  p->Init(PodgladSrodkaTrwalego::kTytul, obszar, rekord);
  // Every captioned field the preview shows, in the window's order.
  DlaKazdej(*p, [&out](Kontrolka& k) {
    auto* f = dynamic_cast<Pole*>(&k);
    if (!f || f->etykieta.empty() || !k.isVisible() || (k.rodzic() && !k.rodzic()->isVisible())) return;
    if (f->PobierzDana().jestData() && f->PobierzDana().dataLub().pusta()) return;
    std::string t = AllTrim(f->PobierzZawartosc());
    if (!t.empty() && t != "[ ]") out << PadR(f->etykieta + ":", 34) << t << "\n";
  });
  p->destroy();
  obszar->zamknij();
  return 0;
}
}  // namespace

int PolecenieSrodek(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return dodaj(w, out);
  if (co == "pokaz") return pokaz(w, out);
  throw BladWykonania("Użyj: srodek dodaj|pokaz --katalog FOLDER …");
}
